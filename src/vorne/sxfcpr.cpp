/*
** sxfcpr, the printing variant of the module's forecasts (see sxfcst.h):
** forecasts of the module's model with their limits at mult standard
** errors, printed as the tables of the transformed and the actual series.
**
** Invariant: it writes what sxfcst's mode -1 writes of the series and the
** residuals and only fcvar of the forecast record (no psi-weights or
** standard errors are kept).
*/
#include <algorithm>
#include <array>
#include <cassert>
#include <cmath>

#include "platform/fmtio.h"
#include "vorne/armest.h"
#include "vorne/sxfcst.h"
#include "vorne/vrnpar.h"

namespace hv {

// The count of forecasts is the one asked for (the variant has no rule of
// its own), cut to the 45 rows its table holds.
void sxfcpr(const double* phist, const double* thst, double* z, int n, double mean, double* a,
            int na, double V, int lam, int d, int bd, int imean, int L, int silent, double mult,
            int unit, int& nf) {
  const int pstar = armsto.pstar, qstar = armsto.qstar, mq = vrnpar.mq;
  const bool print = silent != 2;
  vrnfcs.fcvar = V;
  std::array<double, PVGEN + 1> gen{};
  const int K = genpol(phist, pstar, d, bd, mq, gen.data());
  nf = std::max(L, 0);
  if (nf > PVFPR) {
    if (print)
      wrtfmt(unit,
             "(2x,                                                 'MAXIMUM ALLOWED VALUE FOR L IS ',i2,/,2x,'L CHANGED TO '             ,i2,/)",
             PVFPR, PVFPR);
    nf = PVFPR;
  }
  assert(n >= K && na >= qstar && n + nf <= PVSER && na + nf <= PVSER);
  double cnst = 0.0;
  if (imean != 0) {
    double s = 0.0;
    for (int i = 1; i <= pstar; ++i) s += phist[i];
    cnst = mean * (1.0 - s);
  }
  fcsrec(thst, qstar, gen.data(), K, cnst, z, n, a, na, nf);
  if (!print || nf == 0) return;
  std::array<double, PVFPR + 1> psi{}, lo{}, up{};
  psiarm(thst, qstar, gen.data(), K, psi.data(), nf);
  double ss = 0.0;
  for (int k = 1; k <= nf; ++k) {
    ss += psi[static_cast<std::size_t>(k)] * psi[static_cast<std::size_t>(k)];
    const double m = mult * std::sqrt(V * ss);
    lo[static_cast<std::size_t>(k)] = z[n + k] - m;
    up[static_cast<std::size_t>(k)] = z[n + k] + m;
  }
  auto table = [&](bool expo) {
    wrtfmt(unit,
           "(//' ',16x,'LOWER LIMIT',19x,'FORECAST',16x,                          'UPPER LIMIT')");
    for (int k = 1; k <= nf; ++k) {
      const std::size_t kk = static_cast<std::size_t>(k);
      if (expo)
        wrtfmt(unit, "(/,' ',3f27.6)", std::exp(lo[kk]), std::exp(z[n + k]), std::exp(up[kk]));
      else
        wrtfmt(unit, "(/,' ',3f27.6)", lo[kk], z[n + k], up[kk]);
    }
  };
  if (lam == 0) {
    wrtfmt(unit, "(//37x,' FORECAST OF TRANSFORMED SERIES')");
    table(false);
  }
  wrtfmt(unit, "('1',37x,'FORECAST OF ACTUAL SERIES')");
  table(lam == 0);
}

}  // namespace hv
