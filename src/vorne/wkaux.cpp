/*
** The estimation numerics no stage runs yet (wkaux.h): a symmetric model
** spectrum, the largest value, spectrum clipping, a generating function,
** a centred moving average and three small complex and variance helpers.
**
** Invariant: symspg writes only the evaluation storage of vrnwk; the
** others touch nothing but their arguments.
*/
#include "vorne/wkaux.h"

#include <algorithm>
#include <array>
#include <cassert>
#include <cmath>

#include "vorne/vrnpoly.h"
#include "vorne/sxrpt.h"
#include "vorne/wkest.h"

namespace hv {

namespace {

constexpr double TWOPI = 6.28318530717958;

}  // namespace

void symspg(const double* a, int na, const double* b1, int nb1, const double* e, int ne,
            const double* c, int nc, const double* d, int nd, double* spec) {
  assert(na >= 1 && nb1 >= 1 && ne >= 1 && nc >= 1 && nd >= 1);
  std::array<double, PVSYM> num{}, den{};
  int nn = 0, ndn = 0;
  symmul(a, na, a, na, num.data(), nn);
  symmul(num.data(), nn, b1, nb1, num.data(), nn);
  if (ne != 1) symmul(num.data(), nn, e, ne, num.data(), nn);
  symmul(c, nc, d, nd, den.data(), ndn);
  assert(nn <= PVEVL && ndn <= PVEVL);
  Vrnwk& w = vrnwk;
  std::copy(num.begin(), num.begin() + nn, w.evn.begin());
  std::copy(den.begin(), den.begin() + ndn, w.evd.begin());
  w.nevn = nn;
  w.nevd = ndn;
  for (int i = 1; i <= PVGRD; ++i) {
    double v = acgevi(i);
    if (v < -0.01) v = 1e11;
    spec[i] = v / TWOPI;
  }
}

double vmaxel(const double* x, int n) {
  double m = -1e30;
  for (int i = 1; i <= n; ++i) m = std::max(m, x[i]);
  return m;
}

void spcclp(double* spec, int i0, int i1, double lev) {
  const int step = i1 >= i0 ? 1 : -1;
  bool over = false;
  for (int i = i0;; i += step) {
    over = over || spec[i] > lev;
    if (over) spec[i] = lev;
    if (i == i1) break;
  }
}

// hrmclp: the harmonic k = s/2 lies at the grid's end, and its upper
// midpoint beyond it; that walk starts at 300.
void hrmclp(double* spec, int s, double lev) {
  if (s < 2) return;
  assert(s <= PVGRD);
  const int w = PVGRD / s;
  for (int k = 1; k <= s / 2; ++k) {
    const int h = std::min(2 * k * w, PVGRD);
    spcclp(spec, (2 * k - 1) * w, h, lev);
    spcclp(spec, std::min((2 * k + 1) * w, PVGRD), h, lev);
  }
}

void acgsnm(const double* A, int da, const double* C, int dc, const double* D, int dd,
            const double* Q, int dq, double p, double s, double* g) {
  assert(da >= 0 && da <= PVQWT && dc >= 0 && dd >= 0 && dc + dd <= PVQWT && dq >= 0 &&
         dq <= PVDEN);
  // The weights of 1/Q(B), lags 0 .. 299.
  std::array<double, PVQWT> w{};
  const double one[1] = {1.0};
  psiwgt(one, 0, Q, dq, 1.0, PVQWT, w.data());
  // h1 = A w and h2 = C D w, products of the truncated weights.
  std::array<double, 2 * PVQWT + 1> cd{}, h1{}, h2{};
  lpmulb(C, dc, D, dd, cd.data(), dc + dd);
  lpmulb(A, da, w.data(), PVQWT - 1, h1.data(), da + PVQWT - 1);
  lpmulb(cd.data(), dc + dd, w.data(), PVQWT - 1, h2.data(), dc + dd + PVQWT - 1);
  const int n1 = da + PVQWT - 1, n2 = dc + dd + PVQWT - 1;
  for (int k = 0; k <= PVACG; ++k) {
    double s1 = 0.0, s2 = 0.0;
    for (int j = 0; j + k <= n1; ++j) s1 += h1[static_cast<std::size_t>(j)] * h1[static_cast<std::size_t>(j + k)];
    for (int j = 0; j + k <= n2; ++j) s2 += h2[static_cast<std::size_t>(j)] * h2[static_cast<std::size_t>(j + k)];
    const double v = p * p * s1 + p * s * s2;
    g[PVACG + k] = v;
    g[PVACG - k] = v;
  }
}

void cenmav(const double* x, int n, int m, double* y) {
  if (m < 1) {
    std::copy(x + 1, x + n + 1, y + 1);
    return;
  }
  for (int t = 1; t <= n; ++t) {
    double sum = 0.0, wt = 0.0;
    for (int k = -m; k <= m; ++k) {
      const int j = t + k;
      if (j < 1 || j > n) continue;
      const double c = (k == -m || k == m) ? 0.5 : 1.0;
      sum += c * x[j];
      wt += c;
    }
    y[t] = sum / wt;
  }
}

void cpxmul(const std::complex<double>* a, int na, const std::complex<double>* b, int nb,
            std::complex<double>* c) {
  if (na < 0 || nb < 0) return;
  for (int k = 0; k <= na + nb; ++k) c[k] = 0.0;
  for (int i = 0; i <= na; ++i)
    for (int j = 0; j <= nb; ++j) c[i + j] += a[i] * b[j];
}

std::complex<double> cpxmin(std::complex<double> u, std::complex<double> v) {
  return std::abs(v) < std::abs(u) ? v : u;
}

double arvar3(const double* P, int np, const double* t, const double* ma, int nma, double r1,
              double r2, double r3, double add) {
  assert(np >= 1 && nma >= 1 && np + 1 <= PVACV && nma - 1 <= PVACV &&
         std::max(np + 1, nma - 1) + 1 <= PVSYS);
  std::array<double, PVACV + 2> ar{};
  int nar = 0;
  polmul(P, np, t, 3, ar.data(), nar);
  // armacv takes 1 - c1 B - ...: the coefficients after the leading 1,
  // signs turned, from slot 1.
  std::array<double, PVACV + 2> phi{}, th{};
  for (int k = 1; k < nar; ++k) phi[static_cast<std::size_t>(k)] = -ar[static_cast<std::size_t>(k)];
  for (int k = 1; k < nma; ++k) th[static_cast<std::size_t>(k)] = -ma[k];
  std::array<double, 2> acov{}, acor{};
  double v0 = 0.0;
  armacv(phi.data(), th.data(), nar - 1, nma - 1, 0, acov.data(), acor.data(), v0, r1 * r2 * r3, 0);
  return add + v0;
}

}  // namespace hv
