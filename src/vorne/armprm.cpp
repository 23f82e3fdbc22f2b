/*
** The parametrisation of the module's ARMA factors (search parameters to
** coefficients with their real inverse roots, and back inside the bounds),
** psi-weights, the step fraction and the coefficient standard errors of
** the search, and the symmetric Gauss-Jordan pivot that the evaluator and
** the search share (see armest.h).
*/
#include <algorithm>
#include <cassert>
#include <cmath>

#include "platform/fmtio.h"
#include "vorne/armest.h"
#include "vorne/vrnstr.h"

namespace hv {

namespace {

// The coefficients c(1 .. k) of a factor from its search parameters
// y(1 .. k): the map that keeps every factor of degree 2 or 3 inside the
// search bounds stationary (or invertible).
void prmcf(const double* y, int k, double* c) {
  if (k == 1) {
    c[1] = y[1];
  } else if (k == 2) {
    c[1] = y[1] * (1.0 - y[2]);
    c[2] = y[2];
  } else if (k == 3) {
    const double t1 = (2.0 * y[1] - 1.0) * (1.0 - y[3]);
    const double t2 = ((y[1] + 1.0) * (y[2] + 1.0) - 1.0) * (y[3] + 1.0);
    c[1] = (t1 + t2) / 2.0;
    c[2] = (t1 - t2) / 2.0;
    c[3] = y[3];
  }
}

// The real roots of z^3 - c1 z^2 - c2 z - c3 by Newton's method on the
// depressed cubic y^3 - P y - Qc (z = y + c1 / 3).
int cubrts(const double* c, double* root) {
  const double c1 = c[1], c2 = c[2], c3 = c[3];
  const double pp = c1 * c1 / 3.0 + c2;
  const double qc = (2.0 * c1 * c1 * c1 + 9.0 * c1 * c2) / 27.0 + c3;
  const double delta = 4.0 * pp * pp * pp - 27.0 * qc * qc;
  double y = delta > 0.0 ? -qc / pp : (qc > 0.0 ? 1.0 : -1.0) - c1 / 3.0;
  bool done = false;
  for (int it = 1; it <= 11 && !done; ++it) {
    const double step = (y * y * y - pp * y - qc) / (3.0 * y * y - pp);
    y -= step;
    done = std::fabs(step) <= 5e-5;
  }
  if (!done) wrtfmt(vrnstr.prtunt, "(/,'  CUBIC ITERATIONS EXCEEDED')");
  int nroot = 1;
  root[1] = y;
  if (delta >= 0.0) {
    // The other two roots solve y^2 + y1 y + Qc / y1 = 0; with y1 = 0 (Qc
    // = 0) their product is -P instead, which avoids 0 / 0.
    const double s = y != 0.0 ? std::sqrt(y * y - 4.0 * qc / y) : std::sqrt(4.0 * pp);
    root[2] = (s - y) / 2.0;
    root[3] = (-y - s) / 2.0;
    nroot = 3;
  }
  for (int i = 1; i <= nroot; ++i) root[i] += c1 / 3.0;
  return nroot;
}

}  // namespace

void prmrts(const double* x, int i0, int i1, double* coef, int& nroot, double* root) {
  if (i1 < 1) return;
  const int k = i1 - i0;
  assert(k >= 0 && k <= 3);
  nroot = k;
  if (k == 0) return;
  prmcf(x + i0, k, coef);
  if (k == 1) {
    root[1] = coef[1];
  } else if (k == 2) {
    const double dsc = coef[1] * coef[1] + 4.0 * coef[2];
    if (dsc >= 0.0) {
      const double s = std::sqrt(dsc);
      root[1] = (coef[1] + s) / 2.0;
      root[2] = (coef[1] - s) / 2.0;
    } else {
      nroot = 0;
    }
  } else {
    nroot = cubrts(coef, root);
  }
}

void factor_params(double* coef, int k, double* x, int first, double near1) {
  assert(k >= 1 && k <= 3);
  const int last = first + k - 1;
  if (k == 1) {
    x[first] = coef[1];
  } else if (k == 2) {
    double e = 1.0 - coef[2];
    if (std::fabs(e) < 1e-9) {
      coef[2] = near1;
      e = 1.0 - near1;
    }
    x[first] = coef[1] / e;
    x[last] = coef[2];
  } else {
    if (std::fabs(coef[3] - 1.0) < 1e-9) coef[3] = near1;
    x[first] = ((coef[1] + coef[2]) / (1.0 - coef[3]) + 1.0) / 2.0;
    const double r = (coef[1] - coef[2]) / (coef[3] + 1.0) + 1.0;
    double b = x[first] + 1.0;
    if (std::fabs(b) < 1e-9) {
      x[first] = -near1;
      b = 1.0 - near1;
    }
    x[first + 1] = r / b - 1.0;
    x[last] = coef[3];
  }
}

void polprm(double* coef, int k, double* x, const double* lower, const double* upper, int first,
            int last, bool silent, bool band) {
  assert(k >= 1 && k <= 3 && last - first + 1 == k);
  factor_params(coef, k, x, first, 0.9999999);
  if (!band) return;
  // The band's weights are single-precision constants of the design.
  const double w95 = static_cast<double>(0.95F), w05 = static_cast<double>(0.05F);
  for (int i = first; i <= last; ++i) {
    const double lo = w95 * lower[i] + w05 * upper[i];
    const double hi = w05 * lower[i] + w95 * upper[i];
    if (x[i] < lo) {
      x[i] = lo;
      if (!silent) wrtfmt(vrnstr.prtunt, "(' PARAMETER SET AWAY FROM BOUNDARY,I=',i2)", i);
    }
    if (x[i] > hi) x[i] = hi;
  }
}

void psiarm(const double* a, int na, const double* c, int nc, double* psi, int n) {
  if (n < 1) return;
  psi[1] = 1.0;
  for (int j = 1; j <= na && j + 1 <= n; ++j) psi[j + 1] = -a[j];
  for (int i = na + 2; i <= n; ++i) psi[i] = 0.0;
  for (int i = 2; i <= n; ++i) {
    double s = psi[i];
    for (int j = 1; j <= std::min(nc, i - 1); ++j) s += c[j] * psi[i - j];
    psi[i] = s;
  }
}

void stpfrc(int n, const double* xtrial, const double* xcur, const int* flag, const double* lower,
            const double* upper, double& frac) {
  frac = 1.0;
  for (int i = 1; i <= n; ++i) {
    if (flag[i] != 0) continue;
    double t = 1.0;
    if (xtrial[i] > upper[i])
      t = (upper[i] - xcur[i]) / (xtrial[i] - xcur[i]);
    else if (xtrial[i] < lower[i])
      t = (xcur[i] - lower[i]) / (xcur[i] - xtrial[i]);
    frac = std::min(frac, t);
  }
}

void polsec(const double* x, const double* v, int k, double* se, int first, int last) {
  assert(k >= 1 && k <= 3);
  auto vv = [v](int i, int j) { return i >= j ? v[i + (j - 1) * 10] : v[j + (i - 1) * 10]; };
  if (k == 1) {
    se[1] = std::sqrt(std::fabs(vv(first, first)));
  } else if (k == 2) {
    const double x1 = x[first], x2 = x[last];
    const double v1 = (1.0 - x2) * (1.0 - x2) * vv(first, first) + x1 * x1 * vv(last, last) -
                      2.0 * x1 * (1.0 - x2) * vv(last, first);
    se[1] = std::sqrt(std::fabs(v1));
    se[2] = std::sqrt(std::fabs(vv(last, last)));
  } else {
    // The gradients of c1 = (t1 + t2) / 2 and c2 = (t1 - t2) / 2 over the
    // three parameters, t1 = (2 x1 - 1)(1 - x3), t2 = ((x1 + 1)(x2 + 1) -
    // 1)(x3 + 1): the delta method, as for degree 2.
    const double x1 = x[first], x2 = x[first + 1], x3 = x[last];
    const double u1 = 2.0 * (1.0 - x3), w1 = (x2 + 1.0) * (x3 + 1.0);
    const double w2 = (x1 + 1.0) * (x3 + 1.0);
    const double u3 = -(2.0 * x1 - 1.0), w3 = (x1 + 1.0) * (x2 + 1.0) - 1.0;
    const double a[4] = {0.0, (u1 + w1) / 2.0, w2 / 2.0, (u3 + w3) / 2.0};
    const double b[4] = {0.0, (u1 - w1) / 2.0, -w2 / 2.0, (u3 - w3) / 2.0};
    double sa = 0.0, sb = 0.0;
    for (int i = 1; i <= 3; ++i)
      for (int j = 1; j <= 3; ++j) {
        const double c = vv(first + i - 1, first + j - 1);
        sa += a[i] * a[j] * c;
        sb += b[i] * b[j] * c;
      }
    se[1] = std::sqrt(std::fabs(sa));
    se[2] = std::sqrt(std::fabs(sb));
    se[3] = std::sqrt(std::fabs(vv(last, last)));
  }
}

double symgjp(double* a, int ld, int n, int k, double skip) {
  // The sweep of pivot k on the upper triangle: after every pivot the
  // swept block holds minus the inverse of its part of the matrix, so
  // that the signs come right in symlow.
  auto at = [a, ld](int i, int j) -> double& { return i <= j ? a[i + (j - 1) * ld] : a[j + (i - 1) * ld]; };
  const double piv = at(k, k);
  assert(piv != 0.0);
  for (int i = 1; i <= n; ++i) {
    if (i == k) continue;
    const double f = at(i, k);
    if (std::fabs(f) < skip) continue;
    const double fp = f / piv;
    for (int j = i; j <= n; ++j)
      if (j != k) a[i + (j - 1) * ld] -= fp * at(k, j);
  }
  for (int i = 1; i <= n; ++i)
    if (i != k) at(i, k) /= piv;
  at(k, k) = -1.0 / piv;
  return piv;
}

void symlow(double* a, int ld, int n) {
  for (int j = 1; j <= n; ++j)
    for (int i = 1; i <= j; ++i) {
      const double v = -a[i + (j - 1) * ld];
      a[i + (j - 1) * ld] = v;
      a[j + (i - 1) * ld] = v;
    }
}

}  // namespace hv
