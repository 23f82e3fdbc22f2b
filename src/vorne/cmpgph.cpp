/*
** Frequency responses of the trend-cycle and SA filters of the
** finite-sample estimators.  The symmetric filters are taken on the series
** itself; the concurrent ones' gains on the seasonally differenced series,
** carried back to the series through the squared gain of the seasonal sum
** 1 + B + ... + B^(s-1), and their time shifts from the phase of their
** weights on the series itself: the seasonal sum's phase is not a constant
** delay (its sign turns between the seasonal frequencies), so no shift of
** the differenced filter's delay gives the series' one.  Where a gain
** vanishes its phase means nothing, so the delay there counts as 0.  The four filters' responses
** are formed in one pass over the grid, each cosine and sine of a lag at
** a point computed once for every filter that has the lag, every sum
** still taken in its own filter's lag order.
*/
#include <algorithm>
#include <array>
#include <cassert>
#include <cmath>
#include <cstddef>
#include <vector>

#include "core/vecutl.h"
#include "vorne/gphtab.h"

namespace hv {

Gphtab gphtab;

namespace {

constexpr double TWOPI = 6.28318530717958;
constexpr double PI = 3.14159265358979;
constexpr double GAIN0 = 1e-10;  // a squared gain below it counts as vanishing

int grid_top(int s) { return 200 * ((s + 1) / 2); }

// The response of one filter, as frqgph leaves it.
struct Resp {
  Gphgrd g2{}, ph{}, delay{};
};

}  // namespace

void frqgph(const double* w, int m, int lag0, int s, Gphgrd& freq, Gphgrd& g2, Gphgrd& ph,
            Gphgrd& delay) {
  const Gphflt one{w, m, lag0, &g2, &ph, &delay};
  frqgph_joint(&one, 1, s, freq);
}

void frqgph_joint(const Gphflt* f, int nf, int s, Gphgrd& freq) {
  assert(s >= 1 && s <= PFSSP && nf >= 1 && nf <= PGPHF);
  const int top = grid_top(s);
  // The lags of any filter, lo .. hi (none when hi < lo).
  int lo = 0, hi = -1;
  for (int k = 0; k < nf; ++k) {
    const Gphflt& r = f[k];
    for (int i = 0; i <= top; ++i) {
      const std::size_t ii = static_cast<std::size_t>(i);
      (*r.g2)[ii] = (*r.ph)[ii] = (*r.delay)[ii] = 0.0;
    }
    if (r.m <= 0) continue;
    if (hi < lo) {
      lo = r.lag0;
      hi = r.lag0 + r.m - 1;
    } else {
      lo = std::min(lo, r.lag0);
      hi = std::max(hi, r.lag0 + r.m - 1);
    }
  }
  // The lags some filter has, found once for the whole grid: a lag in
  // lo .. hi between two filters' spans has no cosine to compute.
  std::vector<char> used(static_cast<std::size_t>(std::max(hi - lo + 1, 0)), 0);
  for (int k = 0; k < nf; ++k)
    for (int lag = f[k].lag0; lag < f[k].lag0 + f[k].m; ++lag) used[static_cast<std::size_t>(lag - lo)] = 1;
  // Each filter sums its terms in the order of its lags, lag0 upward, as
  // a filter alone does: the lags are taken in that order for all.
  std::array<double, PGPHF> s0{}, s1{}, re{}, im{};
  for (int i = 0; i <= top; ++i) {
    const std::size_t ii = static_cast<std::size_t>(i);
    const double fi = i / 200.0;
    const double om = TWOPI * fi / s;
    re.fill(0.0);
    im.fill(0.0);
    for (int lag = lo; lag <= hi; ++lag) {
      if (!used[static_cast<std::size_t>(lag - lo)]) continue;
      const double c = std::cos(om * lag), sn = std::sin(om * lag);
      for (int k = 0; k < nf; ++k) {
        const Gphflt& r = f[k];
        if (lag < r.lag0 || lag >= r.lag0 + r.m) continue;
        const std::size_t kk = static_cast<std::size_t>(k);
        const double wj = r.w[r.m - (lag - r.lag0)];  // w(m + 1 - j), j = lag - lag0 + 1
        re[kk] += wj * c;
        im[kk] -= wj * sn;
        if (i == 0) {
          s0[kk] += wj;
          s1[kk] += lag * wj;
        }
      }
    }
    freq[ii] = fi;
    for (int k = 0; k < nf; ++k) {
      const Gphflt& r = f[k];
      const std::size_t kk = static_cast<std::size_t>(k);
      (*r.g2)[ii] = re[kk] * re[kk] + im[kk] * im[kk];
      if (fpeq(re[kk], 0.0) && fpeq(im[kk], 0.0)) {
        (*r.ph)[ii] = (*r.delay)[ii] = -999.0;
      } else {
        (*r.ph)[ii] = std::atan2(im[kk], re[kk]) * s / TWOPI;
        (*r.delay)[ii] = i > 0 ? -(*r.ph)[ii] / fi : s1[kk] / s0[kk];
      }
    }
  }
}

void cmpgph(int ds, int /*dn*/, int n, int s, const Fsband& dels, const Fsmat& wsa,
            const Fsmat& wt) {
  assert(n <= PFSOBS);
  Gphtab& g = gphtab;
  const int top = grid_top(s);
  for (int k = 1; k <= 12; ++k) g.avail[static_cast<std::size_t>(k)] = true;
  // The weights on y.
  Fsmat psa, pt;
  mul_ftb(dels, wsa, psa);
  mul_ftb(dels, wt, pt);
  const int lags = (n + 1) / 2 - n;
  Gphgrd freq{};
  Resp sasy, sacc, trsy, trcc, sacy, trcy;  // ..cy: the concurrent filters on y
  // One filter: taken into the responses, or its three availability
  // flags cleared.  The four share the grid and most of their lags, so
  // their responses are formed together.
  std::array<Gphflt, PGPHF> fl{};
  int nfl = 0;
  auto filter = [&](const Fsmat& w, int col, int lag0, int base, int conc, Resp& r) {
    if (w.dim[1] > 0 && w.dim[2] >= col) {
      fl[static_cast<std::size_t>(nfl++)] = {w.a.data() + static_cast<std::size_t>((col - 1) * w.dim[1]),
                                             w.dim[1], lag0, &r.g2, &r.ph, &r.delay};
      return true;
    }
    for (int pair : {GPHWGT, GPHGAI, GPHSHF})
      g.avail[static_cast<std::size_t>(base + pair + conc)] = false;
    return false;
  };
  const bool hsasy = filter(psa, 1, lags, GPHSA, 0, sasy);
  const bool hsacc = filter(wsa, 2, 0, GPHSA, 1, sacc);
  const bool htrsy = filter(pt, 1, lags, GPHTRN, 0, trsy);
  const bool htrcc = filter(wt, 2, 0, GPHTRN, 1, trcc);
  // The concurrent weights on y, for the time shifts alone.
  auto ony = [&](const Fsmat& p, bool has, Resp& r) {
    if (has && p.dim[1] > 0 && p.dim[2] >= 2)
      fl[static_cast<std::size_t>(nfl++)] = {p.a.data() + static_cast<std::size_t>(p.dim[1]), p.dim[1], 0,
                                             &r.g2, &r.ph, &r.delay};
    return has && p.dim[1] > 0 && p.dim[2] >= 2;
  };
  const bool hsacy = ony(psa, hsacc, sacy);
  const bool htrcy = ony(pt, htrcc, trcy);
  if (nfl > 0) frqgph_joint(fl.data(), nfl, s, freq);
  g.savan = g.trnvan = false;
  if (!anytru(g.avail.data(), 1, 12)) return;

  for (int i = 0; i <= top; ++i) {
    const std::size_t ii = static_cast<std::size_t>(i);
    const double f = freq[ii];
    double a = 1.0;
    if (ds >= 1)
      a = i == 0 ? static_cast<double>(s) * s
                 : std::pow(std::sin(PI * f) / std::sin(PI * f / s), 2);
    g.freq[ii] = f;
    auto symm = [&](const Resp& r, Gphgrd& gain, Gphgrd& shift) {
      gain[ii] = r.g2[ii];
      shift[ii] = r.g2[ii] < GAIN0 ? 0.0 : -r.delay[ii];
    };
    // The gain of the differenced filter marks where it vanishes; the
    // time shift is the filter on y's, 0 where that one's gain vanishes
    // (at the seasonal frequencies for the SA filter).
    auto conc = [&](const Resp& r, const Resp& y, bool hy, Gphgrd& gain, Gphgrd& shift, bool& van) {
      gain[ii] = r.g2[ii] * a;
      if (r.g2[ii] < GAIN0) van = true;
      shift[ii] = !hy || y.g2[ii] < GAIN0 ? 0.0 : -y.delay[ii];
    };
    if (htrsy) symm(trsy, g.trngsy, g.trntsy);
    if (htrcc) conc(trcc, trcy, htrcy, g.trngcc, g.trntcc, g.trnvan);
    if (hsasy) symm(sasy, g.sagsy, g.satsy);
    if (hsacc) conc(sacc, sacy, hsacy, g.sagcc, g.satcc, g.savan);
  }
  // Weight k is that of observation n + 1 - k.
  auto weights = [&](const Fsmat& p, Gphwgt& sy, Gphwgt& cc) {
    if (p.dim[1] != n || p.dim[2] != 2) return;
    for (int k = 1; k <= n; ++k) {
      sy[static_cast<std::size_t>(k)] = fsat(p, n + 1 - k, 1);
      cc[static_cast<std::size_t>(k)] = fsat(p, n + 1 - k, 2);
    }
  };
  weights(pt, g.trnwsy, g.trnwcc);
  weights(psa, g.sawsy, g.sawcc);
}

}  // namespace hv
