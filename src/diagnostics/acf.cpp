/*
** Sample autocorrelations, portmanteau statistics, partial
** autocorrelations and their character plot (see acf.h).
*/
#include "diagnostics/acf.h"

#include <algorithm>
#include <array>
#include <cassert>
#include <cmath>
#include <cstddef>
#include <string>
#include <string_view>

#include "core/messages.h"
#include "core/runrec.h"
#include "core/vecutl.h"
#include "diagnostics/spcest.h"
#include "hvlimits.h"
#include "platform/fmtio.h"
#include "records/acfst.h"
#include "records/rgmodel.h"
#include "util/numlib.h"

namespace hv {

namespace {

// Lags printed a row: 10 for an annual series, else one year up to 12.
int row_width(int sp) { return sp == 1 ? 10 : std::min(sp, 12); }

// The lag numbers first .. last into lag(1 ..).
int lag_row(int first, int last, std::array<int, 13>& lag) {
  int m = 0;
  for (int k = first; k <= last; ++k) lag[static_cast<std::size_t>(++m)] = k;
  return m;
}

}  // namespace

bool acf(const double* x, int n, int nq, double* r, double* se, int& nlag, int np, int sp,
         int qtype, bool demean, bool print) {
  Acfsto& s = acfsto;
  s.wrt = true;
  // The default in single precision: n / 4 rounded up (120 gives 30).
  if (nlag < 1)
    nlag = std::min(3 * sp, static_cast<int>(0.25F * static_cast<float>(n) + 0.99F));
  assert(nlag <= PACFLG);
  se[1] = 1.0 / std::sqrt(static_cast<double>(std::max(n, 1)));
  s.acfvar = 0.0;
  double sum = 0.0;
  double m = 0.0;
  if (n >= 1) {
    if (demean) {
      for (int t = 1; t <= n; ++t) m += x[t];
      m /= n;
    }
    for (int t = 1; t <= n; ++t) sum += (x[t] - m) * (x[t] - m);
  }
  if (n < 1 || sum <= 0.0) {
    s.acfvar = n < 1 ? 0.0 : sum;
    writln("NOTE:  Can't calculate an ACF for a model with no variance", wrnunt(), iounit.errunt,
           true);
    filldp(DNOTST, PACFLG, s.qpval.data());
    return false;
  }
  const double c0 = sum / n;
  s.acfvar = c0;
  acfcor(x, n, m, c0, nlag, r, se);
  rngend(s.qsend, nlag);
  double lb = 0.0;
  for (int k = 1; k <= nlag; ++k) {
    const std::size_t ik = static_cast<std::size_t>(k);
    if (qtype == 0) {
      lb += r[k] * r[k] / static_cast<double>(nq - k);
      s.qstat[ik] = nq * lb * (nq + 2.0);
    } else {
      lb += r[k] * r[k];
      s.qstat[ik] = nq * lb;
    }
    s.qdf[ik] = std::max(0, k - np);
    s.qpval[ik] = s.qdf[ik] >= 1 ? chiprb(s.qstat[ik], s.qdf[ik]) : 0.0;
  }
  if (!print) return true;
  const int w = row_width(sp);
  // The rows made one after the other and written as one piece.
  std::string recs;
  recs.reserve(static_cast<std::size_t>((nlag - 1) / w + 1) * 6 * 82);
  std::array<int, 13> lag{};
  for (int b = 1; b <= (nlag - 1) / w + 1; ++b) {
    const int first = (b - 1) * w + 1;
    const int cnt = lag_row(first, std::min(nlag, b * w), lag);
    fmtapp(recs, "(/,'  Lag ',12I6)", arr(lag.data() + 1, cnt));
    fmtapp(recs, "('  ACF ',12F6.2)", arr(r + first, cnt));
    fmtapp(recs, "('  SE  ',12F6.2)", arr(se + first, cnt));
    fmtapp(recs, "('  Q   ',12F6.2)", arr(s.qstat.data() + first, cnt));
    fmtapp(recs, "('  DF  ',12I6)", arr(s.qdf.data() + first, cnt));
    fmtapp(recs, "('  P   ',12F6.3)", arr(s.qpval.data() + first, cnt));
  }
  putrecs(iounit.outunt, recs);
  return true;
}

void acfzm(int& nlag, double* r, const double* x, int n, int p, int q) {
  const int k = std::max(nlag, p + q + 1);
  const double ln = std::log(static_cast<double>(n));
  const int l = std::max(static_cast<int>(ln * ln), k);
  nlag = l < n ? l : std::min(k, n - n / 4);
  assert(nlag <= PACFLG);
  double ss = 0.0;
  for (int t = 1; t <= n; ++t) ss += x[t] * x[t];
  acfsto.wrt = true;
  acfsto.acfvar = ss / n;
  const double den = n * acfsto.acfvar;
  for (int j = 1; j <= nlag; ++j) {
    double c = 0.0;
    for (int t = 1; t <= n - j; ++t) c += x[t] * x[t + j];
    // A series of zeros has no autocorrelation: zeros rather than 0 / 0.
    r[j] = den > 0.0 ? c / den : 0.0;
  }
}

// The deviations from the mean are formed once, not again for every lag,
// and the lag sums made by ccvlag, each a chain in the order of t: the
// sum of lag k (k = 1 .. nlag) is its c(k) of the deviations shifted by
// one, already over n.
void acfcor(const double* x, int n, double m, double c0, int nlag, double* r, double* se) {
  assert(n >= 1 && n <= PLEN && c0 > 0.0);
  // Filled over 1 .. n, the only positions read.
  std::array<double, PLEN + 1> d;
  for (int t = 1; t <= n; ++t) d[static_cast<std::size_t>(t)] = x[t] - m;
  ccvlag(d.data() + 1, d.data(), 1, n - 1, n, r, nlag);
  for (int k = 1; k <= nlag; ++k) r[k] /= c0;
  se[1] = 1.0 / std::sqrt(static_cast<double>(n));
  double sr = 0.0;
  for (int k = 1; k <= nlag - 1; ++k) {
    sr += r[k] * r[k];
    se[k + 1] = std::sqrt((1.0 + 2.0 * sr) / n);
  }
}

int pacfdl(const double* r, int nlag, double* p, bool stop) {
  assert(nlag <= PACFLG);
  if (nlag < 1) return 0;
  // Two rows of the recursion suffice: the order k - 1 fit and the new one.
  // Order k reads only the k - 1 values of order k - 1, each written before
  // (no clearing of the PACFLG values).
  std::array<double, PACFLG + 1> prev, cur;
  prev[1] = r[1];
  p[1] = r[1];
  for (int k = 2; k <= nlag; ++k) {
    double num = r[k], den = 1.0;
    for (int j = 1; j <= k - 1; ++j) {
      num -= prev[static_cast<std::size_t>(j)] * r[k - j];
      den -= prev[static_cast<std::size_t>(j)] * r[j];
    }
    if (stop && den <= 0.0) return k - 1;
    const double pkk = num / den;
    for (int j = 1; j <= k - 1; ++j)
      cur[static_cast<std::size_t>(j)] =
          prev[static_cast<std::size_t>(j)] - pkk * prev[static_cast<std::size_t>(k - j)];
    cur[static_cast<std::size_t>(k)] = pkk;
    p[k] = pkk;
    for (int j = 1; j <= k; ++j) prev[static_cast<std::size_t>(j)] = cur[static_cast<std::size_t>(j)];
  }
  return nlag;
}

void pacf(int n, int sp, double* r, double* se, int nlag, bool print) {
  assert(nlag <= PACFLG);
  if (nlag < 1) return;
  std::array<double, PACFLG + 1> p;  // 1 .. nlag written by the recursion (no stop)
  pacfdl(r, nlag, p.data(), false);
  const double s1 = 1.0 / std::sqrt(static_cast<double>(n));
  for (int k = 1; k <= nlag; ++k) se[k] = s1;
  if (print) {
    const int w = row_width(sp);
    // The rows made one after the other and written as one piece.
    std::string recs;
    recs.reserve(static_cast<std::size_t>((nlag - 1) / w + 1) * 3 * 82);
    std::array<int, 13> lag{};
    for (int b = 1; b <= (nlag - 1) / w + 1; ++b) {
      const int first = (b - 1) * w + 1;
      const int cnt = lag_row(first, std::min(nlag, b * w), lag);
      fmtapp(recs, "(/,'  Lag ',12I6)", arr(lag.data() + 1, cnt));
      fmtapp(recs, "('  PACF',12F6.2)", arr(p.data() + first, cnt));
      fmtapp(recs, "('  SE  ',12F6.2)", arr(se + first, cnt));
    }
    putrecs(iounit.outunt, recs);
  }
  for (int k = 1; k <= nlag; ++k) r[k] = p[static_cast<std::size_t>(k)];
}

void corplt(const double* r, const double* se, int nlag, int sp) {
  assert(sp >= 1);
  const int u = iounit.outunt;
  // The chart's lines are made one after the other and written as one
  // piece (those before a refused value too), and the lag lines CPLBAT at
  // a time by one formatted write, the template taken again for each line
  // by format reversion, rather than a write for each line.
  constexpr int CPLBAT = 16;
  std::string recs;
  recs.reserve(static_cast<std::size_t>(nlag + 4) * 84);
  fmtapp(recs, "(17x,a)", "-1.0 -0.8 -0.6 -0.4 -0.2  0.0  0.2  0.4  0.6  0.8  1.0");
  fmtapp(recs, "(17x,'  +',10('----+'))");
  // The 51 positions of each line held until its write.
  std::array<std::array<char, 51>, CPLBAT> bars;
  std::array<char, 52> f{};  // positions 1 .. 51 of the line at f[1 .. 51]
  auto put = [&f](int p, char c) { f[static_cast<std::size_t>(p)] = c; };
  FmtItems<4 * CPLBAT> items;
  int nb = 0;
  auto flush = [&] {
    if (nb > 0) fmtapp(recs, "(10x,i3,4x,a2,a,f6.3)", items);
    items.n = 0;  // the list empty again (its slots are never cleared)
    nb = 0;
  };
  for (int k = 1; k <= nlag; ++k) {
    f.fill(' ');
    const double x = r[k];
    if (x < -1.0 || x >= 1.0) {
      flush();
      putrecs(u, recs);
      writln("ERROR: Sample ACF or PACF computations produced values greater than one in norm.",
             filpool.scrunt, iounit.errunt, true);
      abend();
      return;
    }
    const int j = static_cast<int>(std::lround((x + 1.0) / 0.04)) + 1;
    const long mm = std::lround((2.0 * se[k] + 1.0) / 0.04);
    const int m = static_cast<int>(std::min<long>(mm, 51));
    if (m <= 50) {
      put(51 - m, '.');
      put(m + 1, '.');
    }
    const bool seas = k % sp == 0;
    if (sp > 1 && seas)
      for (int p = 2; p <= 48; p += 2)
        if (p < 49 - m || p > m + 3) put(p, '-');
    if (x < 0.0)
      for (int p = j; p <= 26; ++p) put(p, 'X');
    else
      for (int p = 26; p <= j; ++p) put(p, 'X');
    if (seas) {
      if (x < 0.0 && j > 3 && 51 - m > j)
        for (int p = j - 3; p <= j - 1; ++p) put(p, ' ');
      else if (x >= 0.0 && j <= 47 && m + 1 < j)
        for (int p = j + 1; p <= j + 3; ++p) put(p, ' ');
    }
    put(26, '|');
    // The 51 positions as one A item: the characters one A1 item each
    // would write, without the format engine's cost per item.
    std::array<char, 51>& held = bars[static_cast<std::size_t>(nb)];
    std::copy(f.begin() + 1, f.end(), held.begin());
    items.integer(k);
    items.text("  ");
    items.text(std::string_view(held.data(), held.size()));
    items.real(r[k]);
    if (++nb == CPLBAT) flush();
  }
  flush();
  fmtapp(recs, "(a)", "  ");
  putrecs(u, recs);
}

}  // namespace hv
