/*
** Level-1 vector kernels in the form of the LINPACK edition of the BLAS.
**
** Invariants: strided vectors follow the BLAS start convention (a negative
** increment starts at the far end); the unit-increment loops are unrolled
** with the remainder taken first, which changes neither the order in which
** ddot adds its products nor any result; ddot never forms a product whose
** pair dotufl calls negligible.  The contracts are in util/numlib.h.
*/
#include <cmath>

#include "core/vecutl.h"
#include "util/numlib.h"

namespace hv {

namespace {

// log10 of the smallest normalised number, the threshold of dotufl.
const double LGTINY = std::log10(2.225074e-308);

inline int start(int n, int inc) { return inc < 0 ? (-n + 1) * inc + 1 : 1; }

}  // namespace

bool dotufl(double x, double y) {
  if (x == 0.0 || y == 0.0) return true;
  return LGTINY >= std::log10(std::fabs(x)) + std::log10(std::fabs(y));
}

void daxpy(int n, double a, const double* x, int incx, double* y, int incy) {
  if (n <= 0) return;
  if (fpeq(a, 0.0)) return;
  if (incx == 1 && incy == 1) {
    int m = n % 4;
    for (int i = 1; i <= m; ++i) y[i] += a * x[i];
    for (int i = m + 1; i <= n; i += 4) {
      y[i] += a * x[i];
      y[i + 1] += a * x[i + 1];
      y[i + 2] += a * x[i + 2];
      y[i + 3] += a * x[i + 3];
    }
    return;
  }
  int ix = start(n, incx);
  int iy = start(n, incy);
  for (int i = 1; i <= n; ++i) {
    y[iy] += a * x[ix];
    ix += incx;
    iy += incy;
  }
}

void dcopy(int n, const double* x, int incx, double* y, int incy) {
  if (n <= 0) return;
  if (incx == 1 && incy == 1) {
    int m = n % 7;
    for (int i = 1; i <= m; ++i) y[i] = x[i];
    for (int i = m + 1; i <= n; i += 7) {
      y[i] = x[i];
      y[i + 1] = x[i + 1];
      y[i + 2] = x[i + 2];
      y[i + 3] = x[i + 3];
      y[i + 4] = x[i + 4];
      y[i + 5] = x[i + 5];
      y[i + 6] = x[i + 6];
    }
    return;
  }
  int ix = start(n, incx);
  int iy = start(n, incy);
  for (int i = 1; i <= n; ++i) {
    y[iy] = x[ix];
    ix += incx;
    iy += incy;
  }
}

double ddot(int n, const double* x, int incx, const double* y, int incy) {
  double s = 0.0;
  if (n <= 0) return s;
  if (incx == 1 && incy == 1) {
    // A product of magnitude 1e-300 or more (or infinite) is never
    // negligible, so when every product is that large the plain in-order sum
    // is the sum of the tests.  One pass forms it and checks the products;
    // only a vector with a zero, a tiny or a NaN product is summed again with
    // each pair tested.
    bool plain = true;
    for (int i = 1; i <= n; ++i) {
      double p = x[i] * y[i];
      plain &= std::fabs(p) >= 1e-300;
      s += p;
    }
    if (plain) return s;
    s = 0.0;
    int m = n % 5;
    for (int i = 1; i <= m; ++i)
      if (!dotngl(x[i], y[i])) s += x[i] * y[i];
    for (int i = m + 1; i <= n; i += 5) {
      if (!dotngl(x[i], y[i])) s += x[i] * y[i];
      if (!dotngl(x[i + 1], y[i + 1])) s += x[i + 1] * y[i + 1];
      if (!dotngl(x[i + 2], y[i + 2])) s += x[i + 2] * y[i + 2];
      if (!dotngl(x[i + 3], y[i + 3])) s += x[i + 3] * y[i + 3];
      if (!dotngl(x[i + 4], y[i + 4])) s += x[i + 4] * y[i + 4];
    }
    return s;
  }
  int ix = start(n, incx);
  int iy = start(n, incy);
  for (int i = 1; i <= n; ++i) {
    if (!dotngl(x[ix], y[iy])) s += x[ix] * y[iy];
    ix += incx;
    iy += incy;
  }
  return s;
}

void dscal(int n, double a, double* x, int incx) {
  if (n < 1 || incx == 0) return;
  if (incx == 1) {
    int m = n % 5;
    for (int i = 1; i <= m; ++i) x[i] = a * x[i];
    for (int i = m + 1; i <= n; i += 5) {
      x[i] = a * x[i];
      x[i + 1] = a * x[i + 1];
      x[i + 2] = a * x[i + 2];
      x[i + 3] = a * x[i + 3];
      x[i + 4] = a * x[i + 4];
    }
    return;
  }
  // No caller passes a negative increment; scaling does not depend on the
  // order, so it scales the same n elements as its magnitude.
  int inc = incx < 0 ? -incx : incx;
  int last = 1 + (n - 1) * inc;
  for (int i = 1; i <= last; i += inc) x[i] = a * x[i];
}

int idamax(int n, const double* x, int incx) {
  if (n <= 0 || incx <= 0) return 0;
  if (n == 1) return 1;
  int imax = 1;
  double dmax = std::fabs(x[1]);
  int ix = 1 + incx;
  for (int i = 2; i <= n; ++i) {
    double d = std::fabs(x[ix]);
    if (d > dmax) {
      imax = i;
      dmax = d;
    }
    ix += incx;
  }
  return imax;
}

}  // namespace hv
