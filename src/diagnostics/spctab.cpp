/*
** The fill routines of the spectral cosine tables and the lag windows
** (see spctab.h and spcest.h).  The program that makes the built tables
** compiles this file as it is, so that a built entry and one filled at
** run time come from the same code.
**
** Invariants: every entry is one library call on an argument evaluated
** in the order the contract gives; nothing is kept between calls.
*/
#include "diagnostics/spctab.h"

#include <cmath>
#include <cstddef>

#include "diagnostics/spcest.h"

namespace hv {

void arfill(const double* freq, int nfreq, int p, double* cs, double* sn) {
  for (int i = 1; i <= nfreq; ++i) {
    const double f = freq[i];
    for (int j = 1; j <= p; ++j) {
      double arg = SPC2PI * j * f;
      cs[(j - 1) * nfreq + i] = std::cos(arg);
      sn[(j - 1) * nfreq + i] = std::sin(arg);
    }
  }
}

void smofill(int m, double* cs) {
  for (int j = 2; j <= m / 2 + 2; ++j)
    for (int k = 1; k <= m; ++k) cs[static_cast<std::size_t>((j - 2) * m + k)] = std::cos(SPC2PI * k * (j - 1) / m);
}

void lagwgt(int type, int m, double* w) {
  if (m < 0) return;
  w[0] = 1.0;
  for (int k = 1; k <= m; ++k) {
    const double r = static_cast<double>(k) / m;
    switch (type) {
      case 1: w[k] = 1.0 - r * r; break;
      case 2: w[k] = (1.0 + std::cos(SPCPI * r)) / 2.0; break;
      case 3: w[k] = 1.0 - r; break;
      case 4: w[k] = 0.54 + 0.46 * std::cos(SPCPI * r); break;
      case 5:
        w[k] = k <= m / 2 ? 1.0 - 6.0 * r * r + 6.0 * r * r * r : 2.0 * std::pow(1.0 - r, 3);
        break;
      default: w[k] = 1.0; break;
    }
  }
}

}  // namespace hv
