/*
** The Hodrick-Prescott filter as a model-based filter: its smoothing
** parameter and the period of the cycle it removes, its MA polynomial,
** variance ratios, partial-fraction numerator and end-condition matrix
** (see wkest.h).  Nothing is kept between calls.
*/
#include <array>
#include <cassert>
#include <cmath>

#include "vorne/vrnpoly.h"
#include "vorne/wkest.h"

namespace hv {

void hpparm(int s, double& lam, double& per, int& mode, double* th, double& rl, double& rc,
            double* g, double* emat) {
  constexpr double twopi = 6.283185307179586;
  if (per >= 2.0) {
    mode = 1;
    const double c = 1.0 - std::cos(twopi / per);
    lam = 0.25 / (c * c);
  } else if (lam < 0.0625) {
    mode = 0;
    per = 10.0 * s;
    const double c = 1.0 - std::cos(twopi / per);
    lam = 0.25 / (c * c);
  } else {
    mode = 2;
    per = twopi / std::acos(1.0 - 0.5 / std::sqrt(lam));
  }
  // The roots of sigma^2 th(z) th(1/z) = 1 + lam (1 - z)^2 (1 - 1/z)^2 come
  // in two conjugate pairs; the MA takes the pair of smaller modulus.
  const double e = std::sqrt((1.0 + std::sqrt(1.0 + 16.0 * lam)) / (2.0 * lam));
  const double f = 1.0 / std::sqrt(lam);
  const double re1 = -1.0 - f / e, im1 = (e + f) / 2.0;
  const double re2 = f / e - 1.0, im2 = (e - f) / 2.0;
  const double m1 = std::hypot(re1, im1), m2 = std::hypot(re2, im2);
  const double c = m1 < m2 ? re1 : re2;
  const double m = m1 < m2 ? m1 : m2;
  th[0] = 1.0;
  th[1] = 2.0 * c;
  th[2] = m * m;
  const double s2 = (1.0 + 6.0 * lam) / (1.0 + th[1] * th[1] + th[2] * th[2]);
  rl = 1.0 / s2;
  rc = lam / s2;
  // g in reversed order (g2, g1, g0), by columns, right-hand side last.
  std::array<double, 3 * 4 + 1> a{};
  auto at = [&a](int i, int j) -> double& { return a[static_cast<std::size_t>(i + (j - 1) * 3)]; };
  at(1, 1) = 1.0;
  at(1, 2) = 0.0;
  at(1, 3) = th[2];
  at(2, 1) = th[1];
  at(2, 2) = 1.0 + th[2];
  at(2, 3) = th[1];
  at(3, 1) = 2.0 * th[2];
  at(3, 2) = 2.0 * th[1];
  at(3, 3) = 2.0;
  at(3, 4) = 1.0;
  mtxinv(a.data(), 3, 1, 3);
  g[2] = at(1, 4);
  g[1] = at(2, 4);
  g[0] = at(3, 4);
  const double rows[4][4] = {
      {1.0, -2.0, 1.0, 0.0}, {0.0, 1.0, -2.0, 1.0}, {1.0, th[1], th[2], 0.0}, {0.0, 1.0, th[1], th[2]}};
  for (int i = 1; i <= 4; ++i) {
    for (int j = 1; j <= 4; ++j) emat[i + (j - 1) * 4] = rows[i - 1][j - 1];
    emat[i + 16] = 0.0;
  }
}

}  // namespace hv
