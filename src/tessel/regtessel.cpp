/*
** regtessel: the ordinary least-squares fit of the irregular-component
** regression held in the model store (see xrgreg.h).
**
** The matrix is copied before the fit so that the rows left out as
** extreme irregulars can be dropped without touching regmat, which the
** report and the factors read afterwards.  The copy has room for the
** largest ARMA filter work area (PFWORK cells), more than regmat holds.
*/
#include <algorithm>
#include <array>
#include <cassert>
#include <cmath>
#include <cstddef>

#include "core/filpool.h"
#include "core/messages.h"
#include "core/runrec.h"
#include "core/vecutl.h"
#include "hvlimits.h"
#include "platform/fmtio.h"
#include "records/rgmodel.h"
#include "regarima/estim.h"
#include "tessel/calmon.h"
#include "tessel/xrgreg.h"
#include "util/numlib.h"

namespace hv {

namespace {

// The work copy of [X y], rows of ncxy cells (too large for the stack).
std::array<double, PFWORK + 1> xrgwrk;

}  // namespace

void regtessel(double* res) {
  const Rgmdsc& m = rgmdsc;
  Rgmnum& r = rgmnum;
  int n = m.nspobs;
  const int k = m.ncxy;
  // The size is checked before anything is copied: regmat holds PXY cells.
  if (static_cast<long long>(n) * k > PXY) {
    errhdr();
    for (int u : {filpool.scrunt, iounit.errunt})
      wrtfmt(u, "(/,' ERROR: Work array too small,',i4,'*',i4,'>',i6,'.')", n, k, PXY);
    abend();
    return;
  }
  assert(m.nb <= PB && m.ncxy == m.nb + 1);
  static_assert(PXY <= PFWORK);
  r.nfeval = 0;
  r.esterr = 0;
  int ne = n - m.nlost;

  // The rows kept, in their order.
  int kept = 0;
  for (int i = 1; i <= n; ++i) {
    if (xrgexc.nxexcl > 0 && xrgexc.xexcl[static_cast<std::size_t>(i)]) continue;
    const double* from = r.regmat.data() + static_cast<std::size_t>(i - 1) * static_cast<std::size_t>(k);
    double* to = xrgwrk.data() + static_cast<std::size_t>(kept) * static_cast<std::size_t>(k);
    for (int j = 1; j <= k; ++j) to[j] = from[j];
    ++kept;
  }
  ne -= n - kept;
  n = kept;

  if (m.nb <= 0) {
    double ss = 0.0;
    for (int i = 1; i <= n; ++i) {
      const double y = xrgwrk[static_cast<std::size_t>((i - 1) * k + k)];
      ss += y * y;
    }
    r.xpxpk[1] = std::sqrt(ss);
    rngend(r.xpxend, 1);
  } else {
    int info = 0;
    rngend(r.xpxend, std::min(PXPX, k * (k + 1) / 2));
    if (!olsreg(xrgwrk.data(), n, k, k, r.regcof.data(), r.xpxpk.data(), PXPX, info, filpool.scrunt,
                iounit.errunt)) {
      abend();
      return;
    }
    r.olsrnk = info;
    if (info > 0) {
      r.estok = false;
      r.esterr = 2;
      return;
    }
    r.nfeval += k + 1;
  }
  r.estok = true;

  resid(xrgwrk.data(), n, m.nb, k, 1, m.nb, -1.0, r.regcof.data(), res);
  if (runctl.errflg) return;
  double ss = 0.0;
  for (int i = 1; i <= n; ++i) ss += res[i] * res[i];
  r.sigsq = ne > 0 ? ss / ne : 0.0;
  if (r.sigsq < 2.0 * dpmpar(1)) r.sigsq = 0.0;
  if (fpeq(r.sigsq, 0.0))
    r.loglik = 0.0;
  else
    r.loglik = -(std::log(6.28318530717958 * r.sigsq) + 1.0) * ne / 2.0;
}

}  // namespace hv
