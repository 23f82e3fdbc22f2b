/*
** The AR-model spectrum, its data preparation, the periodogram, the
** decibel conversion and the two series preparations (see spcest.h).
**
** Invariants: every work array is fixed (a copy of the span within PLEN
** values, autocovariances and coefficients within PSPAR lags); nothing is
** allocated.
*/
#include "diagnostics/spcest.h"

#include <algorithm>
#include <array>
#include <cassert>
#include <cmath>
#include <cstddef>
#include <cstring>

#include "hvlimits.h"
#include "core/vecutl.h"
#include "diagnostics/spctab.h"
#include "util/lane2.h"
#include "util/numlib.h"

namespace hv {

namespace {

// Several sums side by side, two in each Lane2 (util/lane2.h).

// The cosines and sines of 2 pi j f, j = 1 .. p, at each frequency f of a
// grid, order by order (the frequencies of an order side by side, so
// that several frequencies' sums read them in one load), made by arfill (the expressions of ar_density), so that the
// density from them is the same to the last bit.  The grids no option
// changes have tables built with the program (spctab.h); a run has a few
// others at most (the full and the display grid of other spectrum
// options), each read by every spectrum of the run: a few tables made at
// run time, the oldest replaced when a new grid comes.
constexpr int NARTAB = 4;    // tables kept
constexpr int PARTFQ = 128;  // frequencies of a grid a table holds
struct Artab {
  int nfreq = 0;  // frequencies of the grid (0: the table is free)
  int p = 0;      // orders held: the values of (i, j) at (j - 1) nfreq + i
  // Zero to start with, so that the tables are left to the loader and
  // cost no page until a spectrum uses them.
  std::array<double, PARTFQ + 1> freq{};
  // The cosines from slot 1, then the sines right after the nfreq p
  // cosines: the two halves of a table share its pages instead of
  // starting each an array of the largest size.
  std::array<double, 2 * PARTFQ * PSPAR + 1> cssn{};
};
std::array<Artab, NARTAB> artabs;
int arnext = 0;  // the table replaced next
int arused = 0;  // tables made so far (at most NARTAB): the others are free

// Where a table's values are read: cs[(j - 1) nfreq + i] and sn[the
// same] the cosine and sine of order j at frequency i.
struct Arview {
  const double* cs;  // slot 0 of the cosines
  const double* sn;  // slot 0 of the sines
};

// The table of freq(1 .. nfreq) with orders up to p: a built one that
// holds the grid bit for bit, else one made at run time when no table
// holds that grid with at least p orders; cs nullptr when the grid is
// larger than a table.
Arview artab(const double* freq, int nfreq, int p) {
  const auto bytes = static_cast<std::size_t>(nfreq) * sizeof(double);
  for (int k = 0; k < nartbl; ++k) {
    const Artbl& b = artbls[k];
    if (b.nfreq != nfreq || b.p < p || std::memcmp(spcbdt + b.frq + 1, freq + 1, bytes) != 0) continue;
    return {spcbdt + b.cs, spcbdt + b.cs + static_cast<std::ptrdiff_t>(nfreq) * b.p};
  }
  if (nfreq > PARTFQ || p > PSPAR) return {nullptr, nullptr};
  // Only the tables made are looked at: a free one never matches, and
  // reading it would cost its page.
  for (int k = 0; k < arused; ++k) {
    const Artab& t = artabs[static_cast<std::size_t>(k)];
    if (t.nfreq != nfreq || t.p < p || std::memcmp(&t.freq[1], freq + 1, bytes) != 0) continue;
    return {t.cssn.data(), t.cssn.data() + static_cast<std::ptrdiff_t>(nfreq) * t.p};
  }
  Artab& t = artabs[static_cast<std::size_t>(arnext)];
  arnext = (arnext + 1) % NARTAB;
  arused = std::min(arused + 1, NARTAB);
  t.nfreq = nfreq;
  t.p = p;
  for (int i = 1; i <= nfreq; ++i) t.freq[static_cast<std::size_t>(i)] = freq[i];
  double* cs = t.cssn.data();
  double* sn = cs + static_cast<std::ptrdiff_t>(nfreq) * p;
  arfill(freq, nfreq, p, cs, sn);
  return {cs, sn};
}

}  // namespace

/*
** spcarm: only the lags the fit reads (0 .. p) are computed; every lag
** is a sum of its own, so they equal the first p + 1 of the lags up to
** nfreq - 1.
*/
void spcarm(const double* x, double* spec, const double* freq, double taperfrac, int first,
            int last, int nfreq, int period, int order, bool decibel, bool& ok) {
  std::array<double, PSPAR + 1> a{};
  double v = 0.0;
  int pfit = 0;
  if (!ar_fit(x, taperfrac, first, last, nfreq, period, order, a.data(), pfit, v)) {
    ok = false;
    return;
  }
  ar_spectrum(a.data(), pfit, v, freq, nfreq, decibel, spec);
}

bool ar_fit(const double* x, double taperfrac, int first, int last, int nfreq, int period,
            int order, double* a, int& pfit, double& v) {
  assert(first >= 1 && last <= PLEN);
  int n = last - first + 1;
  if (n < 1) return false;
  int ord = order == NOTSET ? period * 30 / 12 : order;
  int p = std::min(n - 1, ord);
  assert(p <= nfreq - 1 && p <= PSPAR);
  (void)nfreq;
  p = std::max(p, 0);
  std::array<double, PLEN + 1> w;
  for (int t = first; t <= last; ++t) w[t] = x[t];
  std::array<double, PSPAR + 2> c{};
  bool ok = true;
  spcacf(w.data(), c.data(), first, last, n, p + 1, taperfrac, ok);
  if (!ok) return false;
  v = 0.0;
  pfit = 0;
  arlevd(c.data(), p + 1, a, pfit, v);
  return true;
}

// ar_density with the cosines and sines read from the table, four
// frequencies at a time in the lanes of two vectors each for the two
// sums (every lane the chain of its own frequency, in the order of j),
// the rest one by one.
void ar_spectrum(const double* a, int pfit, double v, const double* freq, int nfreq, bool decibel,
                 double* spec) {
  const Arview t = pfit > 0 ? artab(freq, nfreq, pfit) : Arview{nullptr, nullptr};
  auto put = [&](int i, double s) { spec[i] = decibel ? todb(std::fabs(s)) : s; };
  if (t.cs == nullptr) {
    for (int i = 1; i <= nfreq; ++i) put(i, ar_density(a, pfit, v, freq[i]));
    return;
  }
  int i = 1;
  for (; !plain_kernels && i + 3 <= nfreq; i += 4) {
    Lane2 re0 = {1.0, 1.0}, re1 = re0, im0 = {0.0, 0.0}, im1 = im0;
    for (int j = 1; j <= pfit; ++j) {
      const Lane2 aj = {a[j], a[j]};
      const std::ptrdiff_t at = static_cast<std::ptrdiff_t>(j - 1) * nfreq + i;
      re0 += aj * load2(t.cs + at);
      re1 += aj * load2(t.cs + at + 2);
      im0 += aj * load2(t.sn + at);
      im1 += aj * load2(t.sn + at + 2);
    }
    put(i, v / (re0[0] * re0[0] + im0[0] * im0[0]));
    put(i + 1, v / (re0[1] * re0[1] + im0[1] * im0[1]));
    put(i + 2, v / (re1[0] * re1[0] + im1[0] * im1[0]));
    put(i + 3, v / (re1[1] * re1[1] + im1[1] * im1[1]));
  }
  for (; i <= nfreq; ++i) {
    double re = 1.0;
    double im = 0.0;
    for (int j = 1; j <= pfit; ++j) {
      const std::ptrdiff_t at = static_cast<std::ptrdiff_t>(j - 1) * nfreq + i;
      re += a[j] * t.cs[at];
      im += a[j] * t.sn[at];
    }
    put(i, v / (re * re + im * im));
  }
}

double ar_density(const double* a, int p, double v, double f) {
  if (p <= 0) return v;
  double re = 1.0;
  double im = 0.0;
  for (int j = 1; j <= p; ++j) {
    double arg = SPC2PI * j * f;
    re += a[j] * std::cos(arg);
    im += a[j] * std::sin(arg);
  }
  return v / (re * re + im * im);
}

void spcacf(double* w, double* c, int first, int last, int n, int nlag, double taperfrac,
            bool& ok) {
  assert(n >= 1);
  double mean = 0.0;
  submean(w, first, last, n, mean);
  if (taperfrac > 0.0) taper(w, first, last, taperfrac);
  ccvlag(w, w, first, last, n, c, nlag);
  // A variance of 0, or one that is not a number (a series that overflowed),
  // has no spectrum.
  if (nlag >= 1 && (fpeq(c[1], 0.0) || !(c[1] > 0.0))) ok = false;
}

void taper(double* x, int first, int last, double frac) {
  if (last < first) return;
  int n = last - first + 1;
  for (int i = 1; i <= n; ++i) {
    double t = (i - 0.5) / n;
    double wt = 1.0;
    if (t < frac / 2.0)
      wt = 0.5 * (1.0 - std::cos(SPC2PI * t / frac));
    else if (t > 1.0 - frac / 2.0)
      wt = 0.5 * (1.0 - std::cos(SPC2PI * (1.0 - t) / frac));
    x[first + i - 1] *= wt;
  }
}

// Each lag's sum is a chain of additions in the order of t.
void ccvlag(const double* x, const double* y, int first, int last, int divisor, double* c,
            int nlag) {
  assert(divisor > 0 || nlag <= 0);
  for (int k = 0; k < nlag; ++k) {
    double s = 0.0;
    for (int t = first; t <= last - k; ++t) s += x[t + k] * y[t];
    c[k + 1] = s / divisor;
  }
}

void arlevd(const double* c, int p1, double* a, int& p, double& v) {
  int m = p1 - 1;
  double c0 = c[1];
  v = c0;
  p = m;
  if (m <= 0) return;
  assert(c0 > 0.0 && m <= PSPAR);
  std::array<double, PSPAR + 1> phi{};
  std::array<double, PSPAR + 1> prev{};
  for (int k = 1; k <= m; ++k) {
    if (v / c0 < 1e-5) break;
    double g = c[k + 1];
    for (int j = 1; j <= k - 1; ++j) g -= phi[j] * c[k + 1 - j];
    double pkk = g / v;
    v *= 1.0 - pkk * pkk;
    for (int j = 1; j <= k - 1; ++j) prev[j] = phi[j];
    for (int j = 1; j <= k - 1; ++j) phi[j] = prev[j] - pkk * prev[k - j];
    phi[k] = pkk;
  }
  for (int j = 1; j <= m; ++j) a[j] = -phi[j];
}

void spcprd(const double* x, double* spec, const double* freq, int first, int last, int nfreq,
            bool decibel) {
  int n = last - first + 1;
  assert(n >= 1);
  double rootn = std::sqrt(static_cast<double>(n));
  for (int i = 1; i <= nfreq; ++i) {
    double cs = 0.0;
    double sn = 0.0;
    for (int t = 0; t < n; ++t) {
      double arg = SPC2PI * freq[i] * t;
      cs += x[first + t] * std::cos(arg);
      sn += x[first + t] * std::sin(arg);
    }
    double pg = (cs / rootn) * (cs / rootn) + (sn / rootn) * (sn / rootn);
    spec[i] = decibel ? todb(pg) : pg;
  }
}

double todb(double x) { return 10.0 * std::log10(x); }

void lgdiff(const double* x, int first, int last, double* y, int& newfirst, bool uselog,
            bool base10, int nd) {
  for (int t = first; t <= last; ++t)
    y[t] = !uselog ? x[t] : base10 ? std::log10(x[t]) : std::log(x[t]);
  for (int d = 1; d <= nd; ++d)
    for (int t = last; t >= first + d; --t) y[t] -= y[t - 1];
  newfirst = first + std::max(nd, 0);
}

void lgsum(const double* x, int first, int last, double* y, int& newfirst, int k, double power,
           int nsum) {
  bool lg = fpeq(power, 0.0);
  for (int t = first; t <= last; ++t) y[t] = lg ? std::log10(x[t]) : x[t];
  if (nsum == 0) {
    newfirst = first;
    return;
  }
  if (nsum == 1) {
    newfirst = first + k - 1;
    if (newfirst > last) return;
    // From the top down, so that every sum reads values not yet summed.
    for (int t = last; t >= newfirst; --t) {
      double s = 0.0;
      for (int e = 0; e <= k - 1; ++e) s += y[t - e];
      y[t] = s;
    }
    return;
  }
  newfirst = first + 2 * k - 2;
  if (newfirst > last || k <= 0) return;
  for (int t = last; t >= newfirst; --t) {
    double s = 0.0;
    for (int r = 0; r <= k - 1; ++r)
      for (int e = r; e <= r + k - 1; ++e) s += y[t - e];
    y[t] = s;
  }
}

}  // namespace hv
