/*
** The truncated weights of an inverse AR polynomial times a scaled MA
** factor (psimlt; see wkest.h).  Invariant: c is the exact product of the
** two cleaned factors, with only its terms beyond the constant cleaned
** again below 1e-28.
*/
#include <array>
#include <cassert>

#include "vorne/vrnpoly.h"
#include "vorne/wkest.h"

namespace hv {

void psimlt(const double* p, int np, double x, const double* v, int nv, int n, double* c) {
  assert(np >= 0 && np <= PVDEN);
  assert(n >= 0 && n <= PVMLT && nv >= 0 && nv <= PVMLT);
  assert(c != p && c != v);
  std::array<double, PVDEN + 1> ar;
  arpoly(p, np, ar.data());
  psiar(ar.data(), np, n, c);
  std::array<double, PVMLT + 1> ma;
  arpoly(v, nv, ma.data());
  for (int k = 0; k <= nv; ++k) ma[k] *= x;
  polmlt(c, ma.data(), n, nv, c);
}

}  // namespace hv
