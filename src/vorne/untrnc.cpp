/*
** The constrained parameterisation of one ARMA factor of the
** signal-extraction module (untrnc) and its inverse (transc); see mdltrn.h.
** For three terms the parameters are A, R/(A + 1) - 1 and c3, built from
** the sums (c1 + c2)/(1 - c3) and (c1 - c2)/(1 + c3); two terms give
** c1/(1 - c2) and c2.
*/
#include <cassert>
#include <cmath>
#include <limits>

#include "platform/fmtio.h"
#include "vorne/mdltrn.h"
#include "vorne/vrnstr.h"

namespace hv {

namespace {

// num / den, where a zero divisor (a coefficient set onto the unit circle)
// gives the limit of the quotient: infinite with the sign of num, 0 when
// num is 0 as well (the factor then carries no such term).
double gquot(double num, double den) {
  if (den != 0.0) return num / den;
  if (num == 0.0) return 0.0;
  return std::copysign(std::numeric_limits<double>::infinity(), num);
}

}  // namespace

void untrnc(const double* coef, int n, double* par, int i1, int i2, int i3, double u, double b) {
  const int m = i2 - i1 + 1;
  assert(i1 >= 1 && i2 <= n && m >= 1 && m <= 3);
  (void)n;
  if (m == 1) {
    par[i1] = -coef[i1];
  } else if (m == 2) {
    const double c1 = -coef[i1];
    double c2 = -coef[i2];
    if (std::fabs(1.0 - c2) < 1.0e-9) c2 = u;
    par[i1] = gquot(c1, 1.0 - c2);
    par[i2] = c2;
  } else {
    const double c1 = -coef[i1];
    const double c2 = -coef[i1 + 1];
    double c3 = -coef[i2];
    if (std::fabs(c3 - 1.0) < 1.0e-9) c3 = std::copysign(std::fabs(u), c3);
    double a = (gquot(c1 + c2, 1.0 - c3) + 1.0) / 2.0;
    const double r = gquot(c1 - c2, 1.0 + c3) + 1.0;
    double div = a + 1.0;
    if (std::fabs(a + 1.0) < 1.0e-9) {
      a = -u;
      div = 1.0 - u;
    }
    par[i1] = a;
    par[i1 + 1] = gquot(r, div) - 1.0;
    par[i2] = c3;
  }
  for (int k = i1; k <= i2; ++k) {
    const double t = (par[k] + b) / (2.0 * b);
    if (t < 0.01)
      par[k] = k <= i3 ? -u : -b;
    else if (t > 0.99)
      par[k] = k <= i3 ? u : b;
  }
}

void transc(double* coef, int n, const double* par, int i0, int i1) {
  const int m = i1 - i0;
  assert(m <= 3 && i1 <= n);
  (void)n;
  if (m < 1) return;
  if (m == 1) {
    coef[i1] = -par[i1];
    return;
  }
  const double a = par[i0 + 1];
  const double c = par[i1];
  if (m == 2) {
    coef[i0 + 1] = -a * (1.0 - c);
    coef[i0 + 2] = -c;
    return;
  }
  const double bb = par[i0 + 2];
  const double u1 = (2.0 * a - 1.0) * (1.0 - c);
  const double u2 = ((a + 1.0) * (bb + 1.0) - 1.0) * (c + 1.0);
  const double pp = (u1 + u2) / 2.0;
  const double qq = (u1 - u2) / 2.0;
  coef[i0 + 1] = -pp;
  coef[i0 + 2] = -qq;
  coef[i0 + 3] = -c;
  // The real root of y^3 - E y - C = 0, the depressed form of the cubic.
  const double e = pp * pp / 3.0 + qq;
  const double cc = (2.0 * pp * pp * pp + 9.0 * pp * qq) / 27.0 + c;
  double y = 4.0 * e * e * e - 27.0 * cc * cc > 0.0 ? -cc / e : (cc > 0.0 ? 1.0 : -1.0) - pp / 3.0;
  bool settled = false;
  for (int it = 1; it <= 11 && !settled; ++it) {
    const double der = 3.0 * y * y - e;
    if (der == 0.0) break;  // a flat point: Newton cannot go on
    const double step = (y * y * y - e * y - cc) / der;
    y -= step;
    settled = std::fabs(step) <= 5.0e-5;
  }
  if (!settled) wrtfmt(vrnstr.prtunt, "(/,'  CUBIC ITERATIONS EXCEEDED')");
}

}  // namespace hv
