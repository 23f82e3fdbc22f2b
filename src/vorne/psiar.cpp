/*
** The weights of the inverse of a full-form AR polynomial with the cut of
** vanishing factors (psiar), and the full form of a sign-reduced vector
** (arpoly); see vrnpoly.h.  Invariant: psi(0) is always 1, and no product
** with a factor below 1e-30 in magnitude enters a weight.
*/
#include <algorithm>
#include <cassert>
#include <cmath>

#include "vorne/vrnpoly.h"

namespace hv {

void psiar(const double* phi, int np, int n, double* psi) {
  assert(np >= 0 && np <= PVDEN);
  assert(phi[0] == 1.0);
  constexpr double tiny = 1e-30;
  const auto live = [](double v) { return std::fabs(v) >= tiny; };
  psi[0] = 1.0;
  for (int i = 1; i <= n; ++i) {
    double s = i <= np ? -phi[i] : 0.0;
    const int m = std::min(i - 1, np);
    for (int j = 1; j <= m; ++j) {
      if (live(phi[j]) && live(psi[i - j])) s -= phi[j] * psi[i - j];
    }
    psi[i] = s;
  }
}

void arpoly(const double* phi, int n, double* out) {
  out[0] = 1.0;
  for (int k = 1; k <= n; ++k) out[k] = -phi[k];
}

}  // namespace hv
