/*
** The factor coefficients of a block of search parameters in the
** 1 + d1 B convention (see armest.h): prmrts's map with the signs turned.
** Invariant: coef(j) = -c(j), c(j) the coefficient prmrts gives.
*/
#include <cassert>

#include "vorne/armest.h"

namespace hv {

void prmcof(double* coef, const double* x, int i0, int i1) {
  if (i1 < 1) return;
  const int k = i1 - i0;
  assert(k >= 0 && k <= 3);
  double root[3 + 1];
  int nroot = 0;
  prmrts(x, i0, i1, coef, nroot, root);
  for (int j = 1; j <= k; ++j) coef[j] = -coef[j];
}

}  // namespace hv
