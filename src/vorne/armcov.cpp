/*
** Autocovariances of an ARMA process for the finite-sample matrices: the
** moving average's autocovariances, transformed for the AR polynomial by
** its reflection coefficients, then run through the AR recursion.
*/
#include <algorithm>
#include <cmath>
#include <cstddef>
#include <vector>

#include "regarima/lagply.h"
#include "vorne/fsdmat.h"

namespace hv {

/*
** maacv and armtcv work on lag-indexed vectors (index 0 the lag-0 value),
** psiwt on the same; phi and theta are handed over from their index 1.
** armtcv flags a reflection coefficient above 1 in magnitude; one of
** exactly 1 (a unit root) would leave infinite values, so a result that is
** not finite counts as a non-stationary AR part too.
*/
void armcov(int p, int q, int l, const double* phi, const double* theta, double v, double* acv,
            double* acf, int& ierr) {
  const int m = std::max(p, q);
  const int nw = std::max(m, l);
  std::vector<double> g(static_cast<std::size_t>(nw) + 2, 0.0);
  std::vector<double> w1(static_cast<std::size_t>(std::max(p, 1)) + 1, 0.0);
  std::vector<double> w2(w1.size(), 0.0);
  maacv(theta + 1, q, g.data());
  for (int k = 0; k <= q; ++k) g[static_cast<std::size_t>(k)] *= v;
  armtcv(phi + 1, w1.data(), w2.data(), m, p, q, g.data(), ierr);
  if (ierr == 0) {
    psiwt(phi + 1, p, m, l, g.data(), nw + 1);
    g[0] *= 2.0;
    for (int k = 0; k < l; ++k)
      if (!std::isfinite(g[static_cast<std::size_t>(k)])) ierr = 1;
  }
  if (ierr != 0) {
    ierr = 1;
    for (int k = 1; k <= l; ++k) acv[k] = 0.0;
    for (int k = 1; k < l; ++k) acf[k] = 0.0;
    return;
  }
  for (int k = 0; k < l; ++k) acv[k + 1] = g[static_cast<std::size_t>(k)];
  for (int k = 1; k < l; ++k) acf[k] = acv[1] > 0.0 ? acv[k + 1] / acv[1] : 0.0;
}

}  // namespace hv
