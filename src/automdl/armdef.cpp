/*
** The model definition and estimation stage of the regARIMA driver
** (arima.h): for a model that is not chosen automatically, the printed
** model definition, the estimation heading and options, and the
** estimation itself with its failure report, or in its place the AIC
** tests of the regression effects and the chi-square test of the user-
** defined holiday groups (services of the automatic modelling), each of
** which leaves its preferred model estimated.
**
** Invariant on return (abort flag clear): mdlok is true and the residuals
** of the last estimation are in arwork; without tests the save request of
** the iterations table is cleared; after the tests their requests are
** off (a re-run estimates the model they chose), and arwork.tsterr tells
** that one of them failed.
*/
#include <string>

#include "core/filpool.h"
#include "core/messages.h"
#include "core/runrec.h"
#include "core/vecutl.h"
#include "output/tblcat.h"
#include "platform/fmtio.h"
#include "records/adjopt.h"
#include "records/logsw.h"
#include "records/optrec.h"
#include "records/rgmodel.h"
#include "automdl/arima.h"
#include "regarima/arimwk.h"
#include "regarima/armops.h"
#include "regarima/estim.h"
#include "regarima/estrpt.h"
#include "regarima/prterr.h"
#include "regarima/rgeff.h"
#include "regarima/snaps.h"
#include "automdl/amdsvc.h"
#include "regarima/trnfcn.h"
#include "results/tstkey.h"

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

// The two ERROR lines of a test whose estimation failed, then the
// estimation's own report.
void failed(const char* during, const char* what) {
  writln(during, filpool.scrunt, iounit.errunt, true);
  writln(what, filpool.scrunt, iounit.errunt, false);
  prterr(arwork.nobs, false);
}

// C. The AIC tests in their order, then the chi-square test of the user-
// defined holiday groups; a failed test stops the rest and the outlier
// stage.
void tests() {
  Arwork& w = arwork;
  Aicopt& o = aicopt;
  const bool llog = logsw[LSWATS];
  const bool anyaic = o.aictd > 0 || o.aiclom > 0 || o.aiceas || o.aicusr;
  if (w.keys && anyaic && !fpeq(otlrea.pvaic, DNOTST))
    wrtfmt(iounit.udgunt, "(a,e13.6)", "aictest.pv: ", otlrea.pvaic);
  Aicarg a;
  a.y = w.y.data();
  a.ny = w.ny;
  a.nobs = &w.nobs;
  a.res = w.res.data();
  a.nres = &w.nres;
  a.litr = prt(TBLITR) || sav(TBLITR);
  a.lprt = prt(TBLAIC) && !runctl.auxpas;
  a.lform = a.lprt && prt(TBLLKF);
  a.llog = llog;
  a.ludg = w.keys;
  const bool lsav = llog || w.keys;
  const char* during = "ERROR: An model estimation error has occurred during the AIC testing of";
  bool fail = false;
  auto end = [&](const char* what) {
    failed(during, what);
    if (runctl.errflg) return;
    stormdl(true, false, false);
    w.tsterr = true;
  };
  if (o.aictd > 0) {
    int tdind = 0;
    tdaic(a, fail, tdind, adjopt.adjtyp == 2);
    if (runctl.errflg) return;
    if (fail) return end("       trading day regressor(s).  The error message appears below.");
    if (lsav) svaict(true, false, false, false, llog, true, w.keys, "estimated");
    if (tdind > 0) stormdl(true, false, false);
  }
  if (o.aiclom > 0) {
    lomaic(a, fail);
    if (runctl.errflg) return;
    if (fail) return end("       lom/loq/lpyear regressor(s).  The error message appears below.");
    if (lsav) svaict(false, true, false, false, llog, true, w.keys, "estimated");
    stormdl(true, false, false);
  }
  if (o.aiceas) {
    easaic(a, fail);
    if (runctl.errflg) return;
    if (fail) return end("       an Easter regressor.  The error message appears below.");
    if (lsav) svaict(false, false, true, false, llog, true, w.keys, "estimated");
    stormdl(true, false, false);
  }
  if (o.aicusr && usrrgr.nusr > 0) {
    usraic(a, fail);
    if (runctl.errflg) return;
    if (fail) return end("       user defined regressor(s).  The error message appears below.");
    if (lsav) svaict(false, false, false, true, llog, true, w.keys, "estimated");
    stormdl(true, false, false);
  }
  if (mdlopt.chi2ts) {
    if (usrrgr.nusr == 0) {
      mdlopt.chi2ts = false;
      usrrgr.nusrhg = 0;
      const char* line = "    All user-defined regressors deleted; no chi-square testing will be performed. ";
      if (prt(TBLCHI) && !runctl.auxpas) {
        wrtfmt(iounit.outunt, "(a)", line);
        if (!pgctl.rflag) wrtfmt(iounit.outunt, "()");
      }
      if (logsw[LSWCTS]) {
        wrtfmt(iounit.logunt, "(a)", line);
        if (!pgctl.rflag) wrtfmt(iounit.logunt, "()");
      }
    } else if (usrrgr.nusrhg > 0) {
      Aicarg c = a;
      c.lprt = prt(TBLCHI) && !runctl.auxpas;
      c.lform = false;
      c.llog = logsw[LSWCTS];
      chkchi(c, fail);
      if (runctl.errflg) return;
      if (fail) {
        failed("ERROR: An model estimation error has occurred during the testing of",
               "       a user-defined holiday regressor.  The error message appears below.");
        if (runctl.errflg) return;
        w.tsterr = true;
      }
      stormdl(true, false, false);
    }
  }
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

  // C. The AIC tests and the chi-square test, or the estimation.
  Aicopt& o = aicopt;
  if (o.aictd > 0 || o.aiclom > 0 || o.aiceas || (o.aicusr && usrrgr.nusr > 0) ||
      (mdlopt.chi2ts && usrrgr.nusrhg > 0)) {
    tests();
    if (runctl.errflg) return;
    o.aictd = 0;
    o.aiclom = 0;
    o.aiceas = o.aicusr = false;
    mdlopt.chi2ts = false;
    mdlok = true;
    return;
  }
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
