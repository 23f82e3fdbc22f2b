/*
** ssstat, ssmxpd and sschng: the observation-by-observation comparison of
** the spans (contracts in ssap.h), and the one definition of ssdiff.
**
** A value is missing when it is DNOTST (fpeq).  A maximum difference that
** would divide by zero is DNOTST: the row is still counted as compared,
** but it is neither unstable nor part of the averages.
*/
#include <cassert>
#include <cmath>

#include "core/vecutl.h"
#include "records/optrec.h"
#include "stability/ssap.h"

namespace hv {

Ssdiff ssdiff;

namespace {
bool miss(double v) { return fpeq(v, DNOTST); }
}  // namespace

void sschng(const Ssmat& x, Ssmat& c, int nspan, int sbper, int ntot, int lag, bool ldiff) {
  const int nr = sbper + ntot - 1;
  assert(nr <= PSSROW && nspan <= PSPAN);
  for (int j = 1; j <= nspan; ++j) {
    const auto& xj = x[static_cast<std::size_t>(j)];
    auto& cj = c[static_cast<std::size_t>(j)];
    for (int i = 1; i <= nr; ++i) {
      const auto ii = static_cast<std::size_t>(i);
      cj[ii] = DNOTST;
      if (i <= lag) continue;
      const double a = xj[ii], b = xj[ii - static_cast<std::size_t>(lag)];
      if (miss(a) || miss(b)) continue;
      if (ldiff)
        cj[ii] = a - b;
      else if (b != 0.0)
        cj[ii] = (a - b) / std::fabs(b) * 100.0;
    }
  }
}

void ssmxpd(const Ssmat& x, int r, int k, int chgtyp, double& mdval, int* nyr, int* nper, int nspan,
            bool ldiff) {
  Ssdiff& d = ssdiff;
  const Sscom& s = sscom;
  const auto kk = static_cast<std::size_t>(k), rr = static_cast<std::size_t>(r);
  auto v = [&](int j) { return x[static_cast<std::size_t>(j)][rr]; };
  // 1. The spans that hold the row, their smallest and largest value.
  d.sgnflg[kk][rr] = 0;
  int f = 0, l = 0;
  double mn = 0.0, mx = 0.0;
  for (int j = 1; j <= nspan; ++j) {
    if (miss(v(j))) continue;
    if (f == 0) {
      f = j;
      mn = mx = v(j);
    }
    l = j;
    mn = std::min(mn, v(j));
    mx = std::max(mx, v(j));
  }
  d.tpflg[kk][rr] = 0;
  if (f == 0) {  // no span holds the row: nothing to compare
    mdval = DNOTST;
    return;
  }
  // 2. The maximum difference; for levels a percentage.
  const bool pct = chgtyp == 0 && !ldiff;
  double md = mx - mn;
  if (pct) {
    double base;
    if (d.sanpos && mx > 0.0 && mn < 0.0)
      base = d.saabmn;
    else if (mn > 0.0)
      base = mn;
    else
      base = std::fabs(mx);
    md = base > 0.0 ? md / base * 100.0 : DNOTST;
  }
  mdval = md;
  // 3. A row before the first comparison date is not compared.
  if (r < s.ssfrow) {
    d.unslev[kk][rr] = -1;
    return;
  }
  // 4. The compared counts; the trading-day Februaries of years not
  // divisible by 4 hold the same factor in every span and are left out.
  const int yi = (r - 1) / s.ssny;
  int p = r % s.ssny;
  if (p == 0) p = s.ssny;
  assert(yi >= 0 && yi <= PSSYR);
  const auto yy = static_cast<std::size_t>(yi), pp = static_cast<std::size_t>(p);
  if (k == 2 && s.ssny == 12 && p == 2 && (s.ssyr + yi) % 4 != 0) {
    --sscom.ssncmp[2];
  } else {
    ++nper[p];
    ++nyr[yi];
  }
  const bool known = !fpeq(md, DNOTST);
  // 5. Unstable at the levels reached.
  if (!ldiff && known && md >= sspopt.sscutt[kk][0]) {
    int nl = 0;
    for (int lev = 1; lev <= 4; ++lev)
      if (md >= sspopt.sscutt[kk][static_cast<std::size_t>(lev - 1)]) {
        ++d.ssncls[kk][static_cast<std::size_t>(lev)];
        ++nl;
      }
    ++d.nuny[kk][yy];
    ++d.nunp[kk][pp];
    ++d.ssnun[kk];
    d.unslev[kk][rr] = nl;
  }
  // 6. The sums of the averages.
  if (known) {
    d.avgper[kk][pp] += md;
    d.avgyr[kk][yy] += md;
  }
  // 7. A turning point: a reversal of direction larger than 1 (percent
  // of the earlier value for levels).
  if (l - f > 1) {
    int dir = 0;
    for (int j = f; j < l; ++j) {
      if (miss(v(j)) || miss(v(j + 1))) continue;
      const double e = v(j + 1) - v(j);
      if (e == 0.0) continue;
      const int nd = e > 0.0 ? 1 : -1;
      if (dir != 0 && nd != dir) {
        const double step = pct ? (v(j) != 0.0 ? e / v(j) * 100.0 : 0.0) : e;
        if (std::fabs(step) > 1.0) {
          ++d.ntp[kk];
          d.tpflg[kk][rr] = 1;
          break;
        }
      }
      dir = nd;
    }
  }
  // 8. A sign change (not for the adjusted series): values on both sides
  // of the reference.
  if (k != 3) {
    const double ref = pct ? 100.0 : 0.0;
    int side = 0;
    for (int j = f; j <= l; ++j) {
      if (miss(v(j)) || v(j) == ref) continue;
      const int sd = v(j) < ref ? -1 : 1;
      if (side != 0 && sd != side) {
        ++d.nsgn[kk];
        d.sgnflg[kk][rr] = 1;
        break;
      }
      side = sd;
    }
  }
}

void ssstat(const Ssmat& x, int k, int chgtyp, int first, Sskmat& md, int nspan, bool ldiff) {
  Ssdiff& d = ssdiff;
  const Sscom& s = sscom;
  const auto kk = static_cast<std::size_t>(k);
  assert(k >= 1 && k <= 5 && s.ssny >= 1 && s.ssny <= PSP);
  // 1. The kind's statistics start at 0.
  d.ssnun[kk] = 0;
  d.nsgn[kk] = d.ntp[kk] = 0;
  d.mxavp[kk] = d.mxavy[kk] = 0.0;
  d.avgper[kk].fill(0.0);
  d.avgyr[kk].fill(0.0);
  d.nunp[kk].fill(0);
  d.nuny[kk].fill(0);
  d.ssncls[kk].fill(0);
  std::array<int, PSSYR + 1> nyr{};
  std::array<int, PSP + 1> nper{};
  // 2. Every row of the spans.
  const int nr = s.ssper + s.ssntot - 1;
  assert(nr <= PSSROW);
  for (int r = 1; r <= nr; ++r) {
    const auto rr = static_cast<std::size_t>(r);
    d.unslev[kk][rr] = d.sgnflg[kk][rr] = d.tpflg[kk][rr] = 0;
    if (first < r && r < d.sslim)
      ssmxpd(x, r, k, chgtyp, md[kk][rr], nyr.data(), nper.data(), nspan, ldiff);
    else
      md[kk][rr] = DNOTST;
  }
  // 3. Exact classes from the cumulative counts.
  if (!ldiff) {
    auto& c = d.ssncls[kk];
    c[1] -= c[2];
    c[2] -= c[3];
    c[3] -= c[4];
  }
  // 4, 5. The averages by year and by period and their largest.
  const int ly = std::min((d.sslim - 2) / s.ssny, PSSYR);
  for (int i = 1; i <= ly; ++i) {
    const auto ii = static_cast<std::size_t>(i);
    d.avgyr[kk][ii] = nyr[ii] > 0 ? d.avgyr[kk][ii] / nyr[ii] : 0.0;
    if (d.avgyr[kk][ii] > d.mxavy[kk]) d.mxavy[kk] = d.avgyr[kk][ii];
  }
  for (int p = 1; p <= s.ssny; ++p) {
    const auto pp = static_cast<std::size_t>(p);
    d.avgper[kk][pp] = nper[pp] > 0 ? d.avgper[kk][pp] / nper[pp] : 0.0;
    if (d.avgper[kk][pp] > d.mxavp[kk]) d.mxavp[kk] = d.avgper[kk][pp];
  }
}

}  // namespace hv
