/*
** The models and cross-correlations of the component estimators (see
** wkest.h).  Nothing is kept between calls.
*/
#include <algorithm>
#include <array>
#include <cassert>
#include <cmath>
#include <vector>

#include "core/vecutl.h"
#include "vorne/vrnpoly.h"
#include "vorne/wkest.h"

namespace hv {

// With a(B) the component's AR, pn the other components' AR and tc its MA, the filter times the
// series' psi-weights reduces to k tc(B) tc(F) pn(F) / (a(B) th(F)). plyspl splits that into x
// over a, the part in past innovations, and y over th, the part in future ones. Polynomials come
// in sign-reduced, coefficients from index 1.
void estmdl(const double* a, const double* th, int na, int nth, const double* tc,
            const double* pn, int ntc, int npn, double k, double* w, int nw, double* acf,
            double* ma, int& nma, double& vma, double* bnum, int& nbnum) {
  assert(na >= 0 && nth >= 0 && ntc >= 0 && npn >= 0 && nw >= 0);
  std::vector<double> wx(static_cast<std::size_t>(nw + 1)), wy(static_cast<std::size_t>(nw + 1));
  std::array<double, PVARP + PVARP + 2> pt{};
  arpmul(pn, tc, npn, ntc, pt.data());
  const int np = npn + ntc;
  // Full forms with the leading 1.
  std::array<double, PVSYS + 1> fa{}, ft{}, fc{}, fp{};
  auto full = [](const double* c, int n, double* f) {
    assert(n < PVSYS);
    f[0] = 1.0;
    for (int i = 1; i <= n; ++i) f[i] = -c[i];
  };
  full(a, na, fa.data());
  full(th, nth, ft.data());
  full(tc, ntc, fc.data());
  full(pt.data(), np, fp.data());
  std::array<double, PVSYS + 1> x{}, y{};
  int dx = 0, dy = 0;
  plyspl(fc.data(), ntc, fp.data(), np, fa.data(), na, ft.data(), nth, x.data(), dx, y.data(), dy);
  std::copy(x.begin(), x.begin() + dx + 1, bnum);
  nbnum = dx;
  psiwgt(x.data(), dx, fa.data(), na, k, nw + 1, wx.data());
  psiwgt(y.data(), dy, ft.data(), nth, k, nw + 1, wy.data());
  // w needs 2 nw + 1 entries from index 1, with lag 0 at nw + 1. For nw = 3, w(1..3) takes wy(3),
  // wy(2), wy(1) and w(4..7) takes wx(0..3); wy(0) is not stored.
  for (int i = 1; i <= nw; ++i) w[i] = wy[static_cast<std::size_t>(nw + 1 - i)];
  for (int i = 0; i <= nw; ++i) w[nw + 1 + i] = wx[static_cast<std::size_t>(i)];
  // The estimator's MA: y without its leading zeros, normalised.
  int f0 = 0;
  while (f0 <= dy && fpeq(y[static_cast<std::size_t>(f0)], 0.0)) ++f0;
  if (f0 > dy) {
    nma = 0;
    vma = 0.0;
  } else {
    const double v = y[static_cast<std::size_t>(f0)];
    nma = dy - f0;
    // Back to the sign-reduced form: y = (0, 2, -1) gives f0 = 1, v = 2, nma = 1, ma(1) = 0.5 and
    // vma = (2k)^2.
    for (int i = 1; i <= nma; ++i) ma[i] = -y[static_cast<std::size_t>(f0 + i)] / v;
    vma = (std::fabs(v) * k) * (std::fabs(v) * k);
  }
  std::array<double, 13> acov{}, acor{};
  double acov0 = 0.0;
  armacv(th, ma, nth, nma, 12, acov.data(), acor.data(), acov0, vma, 12);
  // acf(1) holds the variance, acf(l + 1) the correlation at lag l; a negligible variance zeroes
  // them all.
  acf[1] = std::fabs(acov0) < 1e-20 ? 0.0 : acov0;
  for (int l = 1; l <= 12; ++l)
    acf[l + 1] = fpeq(acf[1], 0.0) ? 0.0 : acov[static_cast<std::size_t>(l)] / acf[1];
}

// Every early return leaves ccf untouched, so the caller must have set it beforehand.
void estccr(const double* x, const double* y, int nx, int ny, int nlag, double* ccf) {
  if (nx < 1 || ny < 1 || nlag < 0) return;
  auto live = [](const double* v, int n) {
    for (int i = 1; i <= n; ++i)
      if (std::fabs(v[i]) > 1e-15) return true;
    return false;
  };
  if (!live(x, nx) || !live(y, ny)) return;
  const int m = std::min(nx, ny);
  assert(m <= PVSER + PVWKF && nlag <= 1000);
  // Filled over 1 .. m; every lag reads xs(i) and ys(i - k) within 1 .. m,
  // so they are not cleared first (29 KB a call).
  std::array<double, PVSER + PVWKF + 1> xs, ys;
  double mx = 0.0, my = 0.0;
  for (int i = 1; i <= m; ++i) {
    // The series are aligned at their ends: with nx = 5 and ny = 3, x(3..5) pairs with y(1..3).
    xs[static_cast<std::size_t>(i)] = x[nx - m + i];
    ys[static_cast<std::size_t>(i)] = y[ny - m + i];
    mx += xs[static_cast<std::size_t>(i)];
    my += ys[static_cast<std::size_t>(i)];
  }
  mx /= m;
  my /= m;
  double sx = 0.0, sy = 0.0;
  for (int i = 1; i <= m; ++i) {
    xs[static_cast<std::size_t>(i)] -= mx;
    ys[static_cast<std::size_t>(i)] -= my;
    sx += xs[static_cast<std::size_t>(i)] * xs[static_cast<std::size_t>(i)];
    sy += ys[static_cast<std::size_t>(i)] * ys[static_cast<std::size_t>(i)];
  }
  const double den = std::sqrt((sx / m) * (sy / m));
  // A constant series has no spread: its correlations are undefined, and
  // a division by 0 would write infinities or NaN.
  if (!(den > 0.0)) return;
  for (int k = -nlag; k <= nlag; ++k) {
    double sum = 0.0;
    // The bounds keep both indices within 1..m: for m = 10, k = 2 runs i over 3..10 and k = -2
    // over 1..8. A lag of m or more sums nothing and gives 0.
    const int i0 = k >= 0 ? k + 1 : 1, i1 = k >= 0 ? m : m + k;
    for (int i = i0; i <= i1; ++i)
      sum += xs[static_cast<std::size_t>(i)] * ys[static_cast<std::size_t>(i - k)];
    // The divisor stays m at every lag, not the number of pairs, which shrinks long lags towards
    // 0.
    ccf[1001 + k] = sum / m / den;
  }
}

double sqrtnn(double x) { return x < 0.0 ? 0.0 : std::sqrt(x); }

}  // namespace hv
