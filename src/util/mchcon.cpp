/*
** Machine constants: the rounded decimal literals of dpmpar, and the exact
** values of mchcon derived from the integer parameter table imchcn of IEEE
** arithmetic.
**
** Invariant: dpmpar(1) = 2.220446e-16 is slightly below 2^-52 = mchcon(1);
** the library's tolerances use the literal.  The contracts are in
** util/numlib.h.
*/
#include <cassert>

#include "util/numlib.h"

namespace hv {

namespace {

// b^e by repeated multiplication (exact for the powers of 2 used here).
double ipow(double b, int e) {
  double r = 1.0;
  if (e >= 0) {
    for (int i = 0; i < e; ++i) r *= b;
  } else {
    for (int i = 0; i < -e; ++i) r /= b;
  }
  return r;
}

}  // namespace

double dpmpar(int i) {
  static const double v[4] = {0.0, 2.220446e-16, 2.225074e-308, 1.797693e+308};
  assert(i >= 1 && i <= 3);
  return v[i];
}

int imchcn(int i) {
  static const int v[11] = {0, 2, 31, 2147483647, 2, 24, -125, 128, 53, -1021, 1024};
  assert(i >= 1 && i <= 10);
  return v[i];
}

double mchcon(int i) {
  double b = imchcn(4);
  int m = imchcn(8);
  int emin = imchcn(9);
  int emax = imchcn(10);
  if (i <= 1) return ipow(b, 1 - m);
  if (i == 2) return ipow(b, emin + 2) / ipow(b, 3);
  double x = (ipow(b, m - 1) - 1.0) * b + b - 1.0;
  x /= ipow(b, m);
  x *= ipow(b, emax - 2);
  return x * b * b;
}

}  // namespace hv
