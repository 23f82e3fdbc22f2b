/*
** The shared scheme of the AIC tests of the regression effects (see
** aicfit.h).
*/
#include "automdl/aicfit.h"

#include <algorithm>

#include "core/runrec.h"
#include "core/vecutl.h"
#include "core/messages.h"
#include "hvlimits.h"
#include "output/tblcat.h"
#include "platform/fmtio.h"
#include "records/lkstat.h"
#include "records/optrec.h"
#include "records/rgmodel.h"
#include "records/serarr.h"
#include "records/serspn.h"
#include "regarima/estim.h"
#include "regarima/prlkhd.h"
#include "regarima/regvar.h"
#include "util/numlib.h"

namespace hv {

// With lprt true nothing is saved, so the later restore does nothing. Calls must not nest: a
// second hold before restore would save the true set by the first, and the switch would then stay
// on.
void Aicsil::hold(bool lprt) {
  if (lprt) return;
  saved = runctl.auxpas;
  held = true;
  runctl.auxpas = true;
}

void Aicsil::restore() {
  if (!held) return;
  runctl.auxpas = saved;
  held = false;
}

bool aicfit(Aicarg& a, bool lsvarm, bool& fail, Aicfail onauto) {
  Rgmdsc& m = rgmdsc;
  Rgmnum& r = rgmnum;
  if (lsvarm) {
    // fptr at nfct is one past the last slot in use and slots count from 1, so a value of 4 covers
    // slots 1 to 3. Fixed slots keep their coefficients.
    const int nslot = m.fptr[static_cast<std::size_t>(m.nfct)] - 1;
    for (int s = 1; s <= nslot; ++s)
      if (!m.armfix[static_cast<std::size_t>(s)]) r.armcof[static_cast<std::size_t>(s)] = m.armsav[static_cast<std::size_t>(s)];
  }
  int ifrst = 0;
  regvar(a.y, a.ny, estopt.nfcexc, std::max(serspn.nfcst, 0), 0, usrrgr.usrdat.data(), estopt.usrbeg,
         estopt.nusrob, trnopt.pradj, mdlopt.adjreg, r.nrxy, r.begxy, ifrst, true, mdlopt.eastmn);
  if (runctl.errflg) return false;
  // A fit that leaves no fresh AICC must not be compared with the AICC of
  // the fit before it.
  lkstat.aicc = DNOTST;
  // lok goes into rgarma as the failure switch and comes back as its result. It is read afterwards
  // only under automatic selection.
  const bool lauto = amdopt.amdon || pckopt.pckon;
  bool lok = lauto;
  rgarma(true, estopt.maxitr, estopt.mxnlit, a.litr, a.res, *a.nres, *a.nobs, lok);
  if (runctl.errflg) return false;
  if (lauto && !lok) {
    if (onauto == Aicfail::abend) {
      abend();
      return false;
    }
    fail = true;
    return false;
  }
  const int e = r.esterr;
  if (e == 2 || e == 3 || e == 5 || e == 9 || e == 10 || e == 14 || e == 19 || e < 0) {
    fail = true;
    return false;
  }
  // Reached only by a fit that counts; the failing exit above leaves the code in esterr.
  r.esterr = 0;
  return true;
}

double aiclik(const Aicarg& a, bool lform) {
  prlkhd(serorg.data() + (estopt.spnidx - 1), priadj.prfact.data() + (priadj.prfbeg - 1), priadj.prmode,
         trnopt.trnfun, trnopt.trnpow, false, a.lprt, lform);
  return runctl.errflg ? DNOTST : lkstat.aicc;
}

double aiccv(int df, double dflt) {
  if (fpeq(otlrea.pvaic, DNOTST)) return dflt;
  if (df < 1) return 0.0;
  double x = 0.0;
  // pvaic holds 1 - p. For p = 0.05 one column gives 3.841 - 2 = 1.841, while ten give 18.307 - 20
  // = -1.693, so the value can be negative and the larger model can then win with a slightly
  // higher AICC.
  chsppf(otlrea.pvaic, df, x, iounit.errunt);
  return x - 2.0 * df;
}

bool aicwin(double without, double with, double cv) {
  if (fpeq(without, DNOTST) || fpeq(with, DNOTST)) return false;
  // A difference equal to cv keeps the model without the effect: 100 against 98 with cv 2 is
  // false.
  return cv < without - with;
}

void aicdec(double cv, std::string_view what) {
  const int out = iounit.outunt;
  if (fpeq(otlrea.pvaic, DNOTST))
    wrtfmt(out, "(//,'   *****   AICC (with aicdiff=',F7.4,                            ') prefers model ',a,'   *****')", cv, what);
  else
    wrtfmt(out, "(//,'   *****   AICC (with p-value=',F7.5,' and aicdiff=',            F7.4,') prefers model ',a,'   *****')",
           1.0 - otlrea.pvaic, cv, what);
}

}  // namespace hv
