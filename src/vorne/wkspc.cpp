/*
** Spectra of models and estimators on the 300-point grid, the evaluator of
** a ratio of cosine series they share, the full AR polynomial of a model,
** and the standard errors of estimates from cumulative squared weights
** (see wkest.h).  Invariant: the evaluation storage of vrnwk holds the two
** cosine series of the last spectrum asked for; nothing else is kept.
** The spectra on the grid read their cosines from the table built with
** the program (vrntab.h), which holds the very values acgevl computes.
*/
#include <algorithm>
#include <cassert>
#include <cmath>

#include "vorne/vrnpoly.h"
#include "vorne/vrntab.h"
#include "vorne/wkest.h"

namespace hv {

Vrnwk vrnwk;

void wkrst() { vrnwk = Vrnwk{}; }

namespace {

constexpr double TWOPI = 6.28318530717958;

// The ratio of acgevl at lam, cos(ang(l)) given by cosl(l, ang(l)) for the
// running-sum angle ang(l) = ang(l - 1) + lam, ang(1) = lam.
template <class Cos>
double acgsum(double lam, Cos cosl) {
  const Vrnwk& w = vrnwk;
  const int a = w.nevn, b = w.nevd;
  const int nl = std::max(a, b);
  assert(a <= PVEVL && b <= PVEVL);
  // The sums open with their lag-0 terms, so that a denominator of one
  // negative zero keeps its sign.
  double num = a > 0 ? w.evn[0] : 0.0, den = b > 0 ? w.evd[0] : 0.0, ang = lam;
  for (int l = 1; l < nl; ++l) {
    const double c = cosl(l, ang);
    if (l < a) num += w.evn[static_cast<std::size_t>(l)] * c;
    if (l < b) den += w.evd[static_cast<std::size_t>(l)] * c;
    ang += lam;
  }
  if (b <= 0) den = 1e-13;
  if (std::fabs(den) < 1e-13) den = std::copysign(1e-13, den);
  return num / den;
}

}  // namespace

double acgevl(double lam) {
  return acgsum(lam, [](int, double ang) { return std::cos(ang); });
}

double acgevi(int i) {
  assert(i >= 1 && i <= PVGRD);
  // The built cosines of point i, term l at t[(l - 1) PVGRD]; the angle
  // is still summed, for the terms beyond the table.
  const double* t = vrnevt + i;
  return acgsum(i * PVGSTP, [t](int l, double ang) {
    return l <= PVEVB ? t[(l - 1) * PVGRD] : std::cos(ang);
  });
}

void mdlspg(const double* num, int nnum, const double* den, int nden, double* spec) {
  Vrnwk& w = vrnwk;
  assert(nnum >= 1 && nnum <= PVEVL && nden >= 1 && nden <= PVEVL);
  acgfml(num, nnum, num, nnum, w.evn.data(), w.nevn);
  acgfml(den, nden, den, nden, w.evd.data(), w.nevd);
  for (int i = 1; i <= PVGRD; ++i) {
    const double v = acgevi(i);
    spec[i] = v < -0.01 ? 1e11 : std::fabs(v);
  }
}

void mdlsps(const double* num, int nn, const double* den, int nd, double var, double* spec) {
  Vrnwk& w = vrnwk;
  assert(nn >= 0 && nn <= PVEVL && nd >= 0 && nd <= PVEVL);
  std::copy(num, num + nn, w.evn.begin());
  std::copy(den, den + nd, w.evd.begin());
  w.nevn = nn;
  w.nevd = nd;
  for (int i = 1; i <= PVGRD; ++i) {
    double v = acgevi(i);
    if (v < -0.01) v = 1000.0;
    spec[i] = v * var / TWOPI;
  }
}

void fulpol(const double* phi, int p, int d, const double* sphi, int bp, int bd, int s,
            double* res, int& nres) {
  assert(p >= 0 && d >= 0 && bp >= 0 && bd >= 0 && s >= 1);
  assert(p + d + bp * s + bd * s + 1 <= PVMUL);
  std::array<double, PVMUL> t{};
  const double dif[2] = {1.0, -1.0};
  std::array<double, PVMUL> sdif{};
  sdif[0] = 1.0;
  sdif[static_cast<std::size_t>(s)] = -1.0;
  nres = p + 1;
  std::copy(phi, phi + nres, res);
  int nt = 0;
  for (int i = 1; i <= d; ++i) {
    polmul(dif, 2, res, nres, t.data(), nt);
    std::copy(t.begin(), t.begin() + nt, res);
    nres = nt;
  }
  if (bp > 0) {
    polmul(sphi, bp * s + 1, res, nres, t.data(), nt);
    std::copy(t.begin(), t.begin() + nt, res);
    nres = nt;
  }
  for (int i = 1; i <= bd; ++i) {
    polmul(sdif.data(), s + 1, res, nres, t.data(), nt);
    std::copy(t.begin(), t.begin() + nt, res);
    nres = nt;
  }
}

void cmpspg(const double* ar1, int nar1, const double* ma1, int nma1, double k1,
            const double* ar2, int nar2, const double* ma2, int nma2, double k2,
            const double* mas, int nmas, const double* phi, int p, int d, const double* sphi,
            int bp, int bd, int s) {
  Vrnwk& w = vrnwk;
  std::array<double, PVGRD + 1> s1{}, s2{}, sx{};
  std::array<double, PVMUL> ars{};
  int nars = 0;
  mdlspg(ma1, nma1, ar1, nar1, s1.data());
  mdlspg(ma2, nma2, ar2, nar2, s2.data());
  fulpol(phi, p, d, sphi, bp, bd, s, ars.data(), nars);
  mdlspg(mas, nmas, ars.data(), nars, sx.data());
  for (int i = 1; i <= PVGRD; ++i) {
    const double a = k1 * s1[static_cast<std::size_t>(i)];
    const double b = k2 * s2[static_cast<std::size_t>(i)];
    const double x = sx[static_cast<std::size_t>(i)];
    w.spc[1][static_cast<std::size_t>(i)] = a / TWOPI;
    w.spc[2][static_cast<std::size_t>(i)] = b / TWOPI;
    w.spc[3][static_cast<std::size_t>(i)] = a * a / (TWOPI * x);
    w.spc[4][static_cast<std::size_t>(i)] = b * b / (TWOPI * x);
  }
}

namespace {

// The standard error as the half-width of the 95 per cent interval in
// levels over 1.96, for an estimate l in logarithms.
void tolvls(double* se, int n, const double* l) {
  for (int t = 1; t <= n; ++t)
    se[t] = (std::exp(l[t] + 1.96 * se[t]) - std::exp(l[t] - 1.96 * se[t])) / 3.92;
}

}  // namespace

void secum1(double* se, int n, const double* psi, int m, double vadd, double sigma,
            const double* l, bool nolog) {
  const int ih = (n + 1) / 2;
  assert(n >= 1 && m >= ih);
  double sum = 0.0;
  for (int j = 1; j <= m - ih; ++j) sum += psi[j] * psi[j];
  se[ih] = sigma * std::sqrt(vadd + sum);
  for (int t = ih + 1; t <= n; ++t) {
    const double v = psi[m - 2 * ih + t];
    sum += v * v;
    se[t] = sigma * std::sqrt(vadd + sum);
  }
  for (int t = 1; t < ih; ++t) se[t] = se[n + 1 - t];
  if (!nolog) tolvls(se, n, l);
}

void secum2(double* se, int n, int h, const double* psi, int m, int nwt, double vadd,
            double sigma, const double* l, bool nolog) {
  const int jh = n / 2;
  assert(n >= 1 && h >= 0 && m >= jh + 1 && m <= nwt && m - 2 * jh + n + h - 2 <= nwt);
  static_cast<void>(nwt);
  double sum = 0.0;
  for (int j = 1; j <= m - jh - 1; ++j) sum += psi[j] * psi[j];
  se[jh + 1] = sigma * std::sqrt(vadd + sum);
  for (int t = jh + 2; t <= n + h; ++t) {
    const double v = psi[m - 2 * jh + t - 2];
    sum += v * v;
    se[t] = sigma * std::sqrt(vadd + sum);
  }
  for (int t = 1; t <= jh; ++t) se[t] = se[n + 1 - t];
  if (!nolog) tolvls(se, n + h, l);
}

}  // namespace hv
