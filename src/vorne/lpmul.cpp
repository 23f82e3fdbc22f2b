/*
** Products of Laurent polynomials for the module's filter computations:
** a polynomial in F = 1/B times a two-sided one (lpmulf), two ordinary
** polynomials in B (lpmulb).  The sums run in a fixed order (outer factor
** first), so results are the same to the bit wherever they are formed.
*/
#include "vorne/sxrpt.h"

namespace hv {

void lpmulf(const double* a, int na, const double* b, int blo, int lob, int hib, double* c, int loc,
            int hic) {
  for (int p = -loc; p <= hic; ++p) c[p + loc] = 0.0;
  if (na < 0) return;
  for (int i = 0; i <= na; ++i) {
    const double ai = a[i];
    for (int j = -lob; j <= hib; ++j) c[j - i + loc] += ai * b[j + blo];
  }
}

void lpmulb(const double* a, int na, const double* b, int nb, double* c, int nc) {
  for (int k = 0; k <= nc; ++k) c[k] = 0.0;
  if (na < 0) return;
  for (int i = 0; i <= na; ++i)
    for (int j = 0; j <= nb; ++j) c[i + j] += a[i] * b[j];
}

}  // namespace hv
