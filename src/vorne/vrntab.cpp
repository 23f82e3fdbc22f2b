/*
** The fill routines of the decomposition's frequency-grid tables (see
** vrntab.h).  The program that makes the built tables compiles this file
** as it is, so that a built entry and one evaluated at run time come from
** the same code.
**
** Invariants: every entry is one library call on an argument evaluated
** in the order the contract gives; nothing is kept between calls.
*/
#include "vorne/vrntab.h"

#include <cmath>

namespace hv {

namespace {

constexpr double PI = 3.14159265358979323846;

}  // namespace

void frqgrd(double* frq) {
  for (int i = 0; i < PVFRQ; ++i) frq[i] = i * PI / PVFRQ;
  frq[PVFRQ] = PI;
}

void frqfill(const double* frq, int j, double* cs, double* sn) {
  for (int i = 0; i <= PVFRQ; ++i) {
    cs[i] = std::cos(j * frq[i]);
    sn[i] = std::sin(j * frq[i]);
  }
}

void evlfill(int nl, double* cs) {
  for (int i = 1; i <= PVGRD; ++i) {
    const double lam = i * PVGSTP;
    double ang = lam;
    for (int l = 1; l <= nl; ++l) {
      cs[(l - 1) * PVGRD + i] = std::cos(ang);
      ang += lam;
    }
  }
}

}  // namespace hv
