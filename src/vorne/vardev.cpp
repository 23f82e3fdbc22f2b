/*
** The variance of a series about its mean in two passes (see autcor.h).
** Invariant: the result is a mean of squares, never negative.
*/
#include <cassert>

#include "vorne/autcor.h"
#include "vorne/vrnpoly.h"

namespace hv {

double vardev(int n, const double* x) {
  assert(n >= 1);
  const double mean = srmean(n, x);
  double ss = 0.0;
  for (int t = 1; t <= n; ++t) {
    const double d = x[t] - mean;
    ss += d * d;
  }
  return ss / n;
}

}  // namespace hv
