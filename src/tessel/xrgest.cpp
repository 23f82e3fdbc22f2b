/*
** xrgest: the nonlinear holiday step of the irregular-component
** regression (see xrgreg.h).
**
** In a multiplicative adjustment with both trading day and Easter in the
** regression, the holiday effect multiplies the irregular rather than
** adding to it: the step rescales the dependent and the calendar columns
** by the holiday factors of the linear fit, estimates again, and measures
** the residuals on the scale of the irregular.  The factors are made over
** the rows of the last build of the matrix (rgmnum.nrxy), which for the
** irregular regression is the regression span.
*/
#include <array>
#include <cstddef>

#include "core/runrec.h"
#include "hvlimits.h"
#include "records/mastat.h"
#include "records/optrec.h"
#include "records/rgmodel.h"
#include "records/serarr.h"
#include "records/serspn.h"
#include "regarima/prterr.h"
#include "regarima/regvar.h"
#include "regarima/rgeff.h"
#include "tessel/xrgreg.h"

namespace hv {

void xrgest(double* res, int offset, const double* irr, int tdgrp, int holgrp, bool hlapl2,
            bool psadd, int mode) {
  const Rgmdsc& m = rgmdsc;
  Rgmnum& r = rgmnum;
  if (!xrgopt.xhlnln || psadd || mode != 0 || m.holknd != 0 || hlapl2 || holgrp <= 0 || tdgrp <= 0)
    return;
  const int first = extpos.fobpos + offset;
  holfac(xrgopt.xspbeg, r.nrxy, first, xrgopt.xeasmn);
  if (runctl.errflg) return;

  std::array<double, PLEN + 1> y{};
  const Mntarr& mt = mntarr;
  for (int i = 1; i <= m.nspobs && first + i - 1 <= PLEN; ++i) {
    const auto t = static_cast<std::size_t>(first + i - 1);
    y[static_cast<std::size_t>(i)] =
        mt.mlenc[t] * serarr.xrghol[static_cast<std::size_t>(i)] * irr[t] - mt.mlen[t];
  }
  int ifrst = 0;
  regvar(y.data(), m.nspobs, 0, 0, 0, usrrgr.usrdat.data(), estopt.usrbeg, estopt.nusrob, trnopt.pradj,
         mdlopt.adjreg, r.nrxy, r.begxy, ifrst, false, xrgopt.xeasmn);
  if (runctl.errflg) return;
  rgscal(serarr.xrghol.data());
  if (runctl.errflg) return;

  regtessel(res);
  if (runctl.errflg) return;
  if (r.esterr == 2) {
    prterx();
    return;
  }
  holfac(xrgopt.xspbeg, r.nrxy, first, xrgopt.xeasmn);
  if (runctl.errflg) return;
  xrgeff(r.regmat.data(), r.nrxy, m.ncxy, m.nb, first, r.regcof.data(), res, irr);
}

}  // namespace hv
