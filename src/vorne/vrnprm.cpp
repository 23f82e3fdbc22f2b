/*
** vrnprm: defaults and host copy of the module's parameter set (see
** vrnprm.h).  The host copy reads the vorne spec's option record, where an
** integer is given when it differs from NOTSET and a real when it differs
** from DNOTST (by fpeq).
*/
#include "vorne/vrnprm.h"

#include <algorithm>
#include <string_view>

#include "core/runrec.h"
#include "core/strlst.h"
#include "core/vecutl.h"
#include "hvlimits.h"
#include "records/acfst.h"
#include "records/hstopt.h"
#include "records/optrec.h"
#include "records/rgmodel.h"
#include "records/serspn.h"
#include "vorne/mdltrn.h"

namespace hv {

namespace {

bool given(int v) { return v != NOTSET; }
bool given(double v) { return !fpeq(v, DNOTST); }

// The mean of the series as read over the model span.  A missing value of
// the span holds the missing-value marker by now (the input validation put
// it there), so it is passed over as the unset code is.
double span_mean() {
  const int i1 = estopt.spnidx;
  const int i2 = std::min(estopt.spnidx + rgmdsc.nspobs - 1, PLEN);
  double sum = 0.0;
  int cnt = 0;
  for (int i = std::max(i1, 1); i <= i2; ++i) {
    const double v = serorg[static_cast<std::size_t>(i)];
    if (fpeq(v, DNOTST) || fpeq(v, misopt.misval) || fpeq(v, misopt.miscod)) continue;
    sum += v;
    ++cnt;
  }
  return cnt > 0 ? sum / cnt : DNOTST;
}

void host_copy(Vrnpar& par) {
  const Vornopt& v = vornopt;
  // 1. Logarithms or levels.
  par.lam = fpeq(trnopt.trnpow, 0.0) ? 0 : 1;
  // 2. The model.
  nmlmdl(PVCOEF, par.p, par.bp, par.d, par.bd, par.q, par.bq, par.th, par.bth, par.phi, par.bphi,
         par.xl, par.nfixed);
  if (runctl.errflg) return;
  // 3.
  par.pg = 1;
  par.init = 2;
  // 4. Print level: a transparent re-run prints the short report and hides
  // the decomposition's own output.  A table asked for in the print
  // argument changes nothing here: the print level decides only what the
  // module prints, and a printed table must not take the report, or any
  // result behind a saved table, with it.
  if ((runctl.sspst == SSPRUN && sspopt.sstrns) || (runctl.histst == HSTRUN && hstopt.hsttrn)) {
    par.out = 2;
    vornopt.vrnvis = false;
  } else {
    if (given(v.vout)) par.out = v.vout;
    vornopt.vrnvis = true;
  }
  // 5.
  par.zindo = 1;
  // 6. Regression effects of the model.
  const Rgefkd& k = rgefkd;
  if (k.rgnusr > 0) par.npareg = 1;
  if (k.rgntd > 0) par.npatd = 1;
  if (k.rgnao > 0 || k.ntccol > 0) par.nouir = 1;
  if (k.rgnls > 0) par.noutr = 1;
  if (k.rgnhol > 0) par.neast = 1;
  if (k.rgnso > 0) par.nous = 1;
  // 7. The residuals' Ljung-Box Q.
  const int lag = std::min(2 * rgmdsc.sp, std::min(estopt.maxlag, PACFLG));
  if (lag >= 1) par.blqt = acfsto.rsdq[static_cast<std::size_t>(lag)];
  // 8.
  par.tmu = span_mean();
  // 9.
  par.mq = rgmdsc.sp;
  par.noadmiss = v.noadmiss ? 1 : 0;
  par.outna = 0;
  par.stochtd = -1;
  // 10. The mean: the spec's, else whether the model has a constant.
  if (given(v.imean)) {
    par.imean = v.imean;
  } else {
    par.imean = 0;
    if (fndnam(false, rgmdsc.gttchr, rgmdsc.gttptr.data(), 1, rgmdsc.ngttl, "Constant") > 0)
      par.imean = 1;
  }
  // 11. The Hodrick-Prescott cycle.
  if (v.hpcycle)
    par.hpcycle = !given(v.hplan) ? -1 : (given(v.hptarget) ? v.hptarget : 1);
  else
    par.hpcycle = 0;
  // 12.
  par.statseas = v.statseas ? 1 : 0;
  par.modelsumm = 1;
  // 13. - 15.
  if (given(v.qmax)) par.qmax = v.qmax;
  if (given(v.maxit)) par.maxit = v.maxit;
  if (given(v.printphtrf)) par.printphtrf = v.printphtrf;
  if (!v.tabtbl.empty() && v.tabtbl[0] != '?') {
    const std::string_view t = std::string_view(v.tabtbl).substr(0, PVTABT);
    par.tabtables.assign(PVTABT, ' ');
    par.tabtables.replace(0, t.size(), t);
  }
  if (given(v.epsphi)) par.epsphi = v.epsphi;
  if (given(v.xl)) par.xl = v.xl;
  if (given(v.rmod)) par.rmod = v.rmod;
  if (given(v.epsiv)) par.epsiv = v.epsiv;
  // 16. A given hplan switches the cycle on.
  if (given(v.hplan)) {
    par.hplan = v.hplan;
    if (par.hpcycle == 0) par.hpcycle = given(v.hptarget) ? v.hptarget : 1;
  }
  // 17. - 18.
  par.fh = serspn.nfcst;
  if (given(v.bias))
    par.bias = v.bias;
  else if (par.bias == -2)
    par.bias = 1;
}

}  // namespace

void vrnprm(Vrnpar& par, int mode, int& status) {
  status = 0;
  switch (mode) {
    case 0:
      par = Vrnpar{};
      return;
    case 1:
      host_copy(par);
      return;
    default:
      status = 1;
      return;
  }
}

}  // namespace hv
