/*
** The model definition and estimation stage of the regARIMA driver
** (arimwk.h): for a model that is not chosen automatically, the printed
** model definition, the estimation heading and options, and the
** estimation itself with its failure report.  The AIC tests and the
** chi-square test of holiday regressors that stand in place of the single
** estimation belong to the automatic modelling; the driver refuses them
** until it is built, so here the model is always estimated once.
**
** Invariant on return (abort flag clear): mdlok is true, the residuals of
** the estimation are in arwork and the save request of the iterations
** table is cleared.
*/
#include <string>

#include "core/messages.h"
#include "core/runrec.h"
#include "output/tblcat.h"
#include "platform/fmtio.h"
#include "records/optrec.h"
#include "records/rgmodel.h"
#include "regarima/arimwk.h"
#include "regarima/armops.h"
#include "regarima/estim.h"
#include "regarima/estrpt.h"
#include "regarima/prterr.h"
#include "regarima/rgeff.h"
#include "regarima/trnfcn.h"

namespace hv {

namespace {

bool prt(int t) { return tblflg.prttab[static_cast<std::size_t>(t)]; }
bool sav(int t) { return tblflg.savtab[static_cast<std::size_t>(t)]; }

// The regression group titles, and those of the groups held out of the
// model, each list under its heading.
void groups() {
  const Rgmdsc& m = rgmdsc;
  if (m.ngrp > 0) desreg("Regression Model", m.ngrp, m.gttchr, m.gttptr.data(), m.ngttl);
  if (runctl.errflg) return;
  const Rgmhld& h = rgmhld;
  if (h.nhgtl > 0) desreg("Regression Model (fixed)", h.nhgtl, h.hgttch, h.hgtptr.data(), h.nhgtl);
}

}  // namespace

void armdef(bool& mdlok, bool lgraph) {
  (void)lgraph;
  Arwork& w = arwork;
  Rgmdsc& m = rgmdsc;
  const int out = iounit.outunt, udg = iounit.udgunt;

  // A. The model definition.
  if (w.keys) wrtfmt(udg, "(a,a)", "automodeltype: ", "none");
  if (prt(TBLMDL) && !runctl.auxpas) {
    if (!pgctl.rflag) wrtfmt(out, "()");
    wrtfmt(out, "(/,' MODEL DEFINITION')");
    prprad(trnopt.trnttl, trnopt.trntln, priadj.ntmp, priadj.nprm, trnopt.pradj, mdlopt.adjreg);
    if (runctl.errflg) return;
    if (trnopt.pradj > 0) wrtfmt(out, "()");
    prtnfn(trnopt.trnfun, trnopt.trnpow, 0);
    groups();
    if (runctl.errflg) return;
    dsarma(pgctl.rflag);
    prtmsp(m.mspbeg, m.mspend, m.sp, false);
    if (runctl.errflg) return;
  }
  if (w.keys) {
    const std::string text = m.nmdef > 0 ? m.mdltxt.substr(0, static_cast<std::size_t>(m.mstlen))
                                          : std::string("(0 0 0)");
    wrtfmt(udg, "(a,a)", "arimamdl: ", text);
    wrtfmt(udg, "(a,i6)", "maxiter: ", estopt.maxitr);
    wrtfmt(udg, "(a,e13.6)", "tol: ", m.tol);
  }

  // B. The estimation heading and options.
  if (!runctl.auxpas) {
    bool any = false;
    for (int t = TBLOPT; t <= TBLRSD; ++t) any = any || prt(t);
    if (any) wrtfmt(out, "(//,' MODEL ESTIMATION/EVALUATION')");
    if (prt(TBLOPT)) prtopt(mdlopt.estprm, estopt.maxitr, estopt.mxnlit);
    if (runctl.errflg) return;
  }

  // C. The estimation.
  bool lerr = false;
  rgarma(mdlopt.estprm, estopt.maxitr, estopt.mxnlit, prt(TBLITR) || sav(TBLITR), w.res.data(),
         w.nres, w.nobs, lerr);
  if (runctl.errflg) return;
  prterr(w.nobs, false);
  if (runctl.errflg) return;
  tblflg.savtab[TBLITR] = false;
  mdlok = true;
}

}  // namespace hv
