/*
** Factor coefficients in the 1 + d1 B convention taken back to bounded
** search parameters (cofprm) and projected onto what those parameters can
** give (prjprm), and a divisor kept off zero (nzguard); see armest.h.
** Invariants: cofprm leaves every parameter of its block at -alt, at alt,
** or with (x + bound) / (2 bound) in [0.01, 0.99]; prjprm's coef is always
** prmcof's image of the parameters it leaves in x.
*/
#include <cassert>
#include <cmath>

#include "vorne/armest.h"

namespace hv {

void cofprm(const double* coef, double* x, int i1, int i2, double bound, double alt) {
  if (i2 < 1) return;
  const int k = i2 - i1;
  assert(k >= 0 && k <= 3);
  assert(bound > 0.0);
  if (k == 0) return;
  double c[3 + 1];
  for (int j = 1; j <= k; ++j) c[j] = -coef[j];
  factor_params(c, k, x, i1 + 1, alt);
  // The same 1 % margins at both ends of the range as the search's fixing
  // at its bounds.
  for (int i = i1 + 1; i <= i2; ++i) {
    const double r = (x[i] + bound) / (2.0 * bound);
    if (r < 0.01)
      x[i] = -alt;
    else if (r > 0.99)
      x[i] = alt;
  }
}

void prjprm(double* coef, double* x, int i1, int i2, double bound, double alt) {
  cofprm(coef, x, i1, i2, bound, alt);
  prmcof(coef, x, i1, i2);
}

double nzguard(double x) { return std::fabs(x) < 1e-9 ? 1e-9 : x; }

}  // namespace hv
