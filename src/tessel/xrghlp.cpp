/*
** The small steps of the irregular-component regression (see xrgreg.h):
** the dependent variable from the irregular (lomirr), the residuals of
** the nonlinear holiday model (xrgeff) and the AICC of a fit (irraic).
** Month lengths are read from mntarr by position; nothing is kept.
*/
#include <cassert>
#include <cstddef>

#include "hvlimits.h"
#include "records/mastat.h"
#include "records/rgmodel.h"
#include "records/serarr.h"
#include "tessel/xrgreg.h"
#include "util/numlib.h"

namespace hv {

void lomirr(double* y, int first, int last, bool psadd, int mode, int tdgrp, bool umflag,
            const double* umean, int offset, int ptdsta) {
  assert(first >= 1 && last <= PLEN && first <= last);
  const Mntarr& mt = mntarr;
  const bool td = tdgrp > 0;
  for (int i = 1; i <= last - first + 1; ++i) {
    const auto t = static_cast<std::size_t>(first + i - 1);
    double& v = y[i];
    if (umflag) {
      v -= umean[offset + i];
      continue;
    }
    if (psadd) {
      v = td ? (v - 1.0) * mt.mlenm - mt.mlend[t] : v - 1.0;
    } else if (mode == 0) {
      if (!td)
        v -= 1.0;
      else
        v = v * mt.mlenc[t] - (ptdsta == 3 ? mt.mlenc[t] : mt.mlen[t]);
    } else if (mode == 2 && td) {
      v = (1.0 + v) * mt.mlenc[t] - mt.mlen[t];
    }
  }
}

void xrgeff(const double* x, int nrow, int ldx, int nb, int first, const double* b, double* res,
            const double* irr) {
  assert(nrow <= PLEN && first >= 1 && first + nrow - 1 <= PLEN);
  // The fit is accumulated in res itself, column by column.
  for (int i = 1; i <= nrow; ++i) res[i] = 0.0;
  for (int j = 1; j <= nb; ++j) daxpy(nrow, b[j], x + (j - 1), ldx, res, 1);
  const Mntarr& mt = mntarr;
  for (int i = 1; i <= nrow; ++i) {
    const auto t = static_cast<std::size_t>(first + i - 1);
    res[i] = irr[t] * mt.mlenc[t] - (res[i] + mt.mlen[t]) / serarr.xrghol[static_cast<std::size_t>(i)];
  }
}

void irraic(double& aicc, int nexcl) {
  const Rgmdsc& m = rgmdsc;
  const Rgmnum& r = rgmnum;
  int p = m.ncxy;
  for (int j = 1; j <= m.nb; ++j)
    if (m.colfix[static_cast<std::size_t>(j)]) --p;
  const int n = m.nspobs - nexcl;
  if (r.sigsq > 0.0 && r.estok && n > p + 1) {
    const double dn = n, dp = p;
    aicc = -2.0 * (r.loglik - dp * dn / (dn - dp - 1.0));
  } else {
    aicc = DNOTST;
  }
}

}  // namespace hv
