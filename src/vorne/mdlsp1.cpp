/*
** The spectra of a model and of the model with a second difference in its
** numerator on the grid of 121 points from 0 to pi (see wkest.h).
** Invariant: both spectra are divided by the same 2 pi and multiplied by
** the same variance, so their ratio is the squared gain of (1 - B)^2.
*/
#include <array>
#include <cassert>

#include "vorne/vrnpoly.h"
#include "vorne/wkest.h"

namespace hv {

namespace {

constexpr double PI = 3.14159265358979;
constexpr double TWOPI = 6.28318530717958;

// spec(0..PVG120) := var acgevl(i pi/120) / (2 pi) for the evaluation
// storage as it stands.
void grid120(double var, double* spec) {
  for (int i = 0; i <= PVG120; ++i) spec[i] = var * acgevl(i * PI / PVG120) / TWOPI;
}

}  // namespace

void mdlsp1(const double* num, int nnum, const double* den, int nden, double var, double* spec,
            double* spec2) {
  Vrnwk& w = vrnwk;
  assert(nnum >= 1 && nnum <= PVEVL - 2 && nden >= 1 && nden <= PVEVL);
  acgfml(num, nnum, num, nnum, w.evn.data(), w.nevn);
  acgfml(den, nden, den, nden, w.evd.data(), w.nevd);
  grid120(var, spec);
  constexpr std::array<double, 3> d2{1.0, -2.0, 1.0};
  std::array<double, PVEVL> nd{};
  int n2 = 0;
  polmul(num, nnum, d2.data(), 3, nd.data(), n2);
  acgfml(nd.data(), n2, nd.data(), n2, w.evn.data(), w.nevn);
  grid120(var, spec2);
}

}  // namespace hv
