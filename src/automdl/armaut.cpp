/*
** The automatic model choice of the regARIMA driver (arima.h): the
** automdl branch around the automatic selection (its keys, timer keys,
** the forecast check and the log line) and the block that follows an
** automatic choice (the AIC-test results as selected, the tests switched
** off, the snapshot of the chosen model).
**
** Invariant on return (abort flag clear): with mdlok the chosen model is
** estimated in the store and stored by stormdl; without it the automatic
** procedure switched itself off and the driver stops.
*/
#include <algorithm>
#include <array>
#include <string>

#include "core/messages.h"
#include "core/runrec.h"
#include "core/vecutl.h"
#include "platform/fmtio.h"
#include "records/adjopt.h"
#include "records/amdtxt.h"
#include "records/hstopt.h"
#include "records/logsw.h"
#include "records/optrec.h"
#include "records/rgmodel.h"
#include "records/serspn.h"
#include "records/serarr.h"
#include "core/filpool.h"
#include "automdl/arima.h"
#include "regarima/arimwk.h"
#include "regarima/fcst.h"
#include "regarima/regvar.h"
#include "regarima/snaps.h"
#include "automdl/amdsvc.h"
#include "results/tstkey.h"

namespace hv {

namespace {

constexpr int LSWAMD = 2;  // automdl savelog: automodel
constexpr int LSWPMD = 8;  // pickmdl savelog: automodel

std::string chosen() { return amdtxt.txt.substr(0, static_cast<std::size_t>(amdtxt.len)); }

// The forecast check of rejectfcst: no forecasts or backcasts when the
// three-year error of the chosen model exceeds fcstlim.
void rejfct() {
  Arwork& w = arwork;
  const int out = iounit.outunt, udg = iounit.udgunt;
  std::array<double, 5> ape{};
  bool done = false;
  avgfce(w.y.data(), ape.data(), rgmnum.nrxy, 0, false, done, false);
  if (runctl.errflg) return;
  const double lim = amdopt.amfcsl;
  const bool rej = done && ape[4] > lim;
  if (rej) {
    int ibeg = 0;
    rstreg(w.y.data(), ibeg, false);
    if (runctl.errflg) return;
    wrtfmt(out, "(2x,a,a)", "Number of forecasts/backcasts set to zero because ", "forecast error for the");
    wrtfmt(out, "(2x,a,f10.3,a,f10.3,a)", " model identified, ", ape[4], ", is greater than ", lim, ".");
  }
  if (w.keys) {
    wrtfmt(udg, "(a,a)", "rejectfcst: ", "yes");
    wrtfmt(udg, "(a,f12.4)", "fcstlim: ", lim);
    if (done) wrtfmt(udg, "(a,f12.4)", "mape3yr: ", ape[4]);
    wrtfmt(udg, "(a,a)", "fcstrejected: ", rej ? "yes" : "no");
  }
}

}  // namespace

void armaut(bool& mdlok, bool sxadj) {
  Arwork& w = arwork;
  const int udg = iounit.udgunt;
  mdlok = false;
  // 1. - 3.
  if (w.keys) wrtfmt(udg, "(a,a)", "automodeltype: ", "automdl");
  const bool lotl = w.lotl;
  const std::array<double, 4> cv0 = otlrea.critical;
  cputky(w.rerun ? "bautomd.diag:" : "bautomd:");
  // 4.
  int nrow = 0;
  bool lotlw = w.lotl, lout = false;
  automd(w.y.data(), w.ny, nrow, w.nobs, w.res.data(), w.nres, w.keys ? runctl.dglvl : 0, lotlw,
         logsw[3], sxadj, adjopt.adjtyp == 2, lout, runctl.auxpas, runctl.noprnt);
  if (runctl.errflg || !amdopt.amdon) return;
  mdlok = true;
  cputky(w.rerun ? "eautomd.diag:" : "eautomd:");
  // 5.
  if (amdopt.amrjfc) {
    rejfct();
    if (runctl.errflg) return;
  }
  // 6.
  if (w.keys) {
    wrtfmt(udg, "(a,f10.6)", "tcrate: ", rgmdsc.tcrate);
    if (lotl) {
      const bool on[4] = {false, mdlopt.otlao, mdlopt.otlls, mdlopt.otltc};
      const char* key[4] = {"", "aocrit: ", "lscrit: ", "tccrit: "};
      for (int t = 1; t <= 3; ++t) {
        if (!on[t]) continue;
        const double c = otlrea.critical[static_cast<std::size_t>(t)];
        const char* mark = " ";
        if (fpeq(c, w.dflcv)) mark = "*";
        if (!fpeq(c, cv0[static_cast<std::size_t>(t)])) mark = "-";
        wrtfmt(udg, "(a,f6.3,1x,a)", key[t], c, mark);
      }
      wrtfmt(udg, "(a,f10.6)", "reducecv: ", amdopt.amrdcv);
    }
    wrtfmt(udg, "(a,a)", "automdl: ", chosen());
    wrtfmt(udg, "(a,a)", "arimamdl: ", chosen());
    wrtfmt(udg, "(a,i6)", "maxiter: ", estopt.maxitr);
    wrtfmt(udg, "(a,e13.6)", "tol: ", rgmdsc.tol);
  }
  // 7.
  if (logsw[LSWAMD]) wrtfmt(iounit.logunt, "(5x,'Automatic model chosen : ',a,/)", chosen());
  amdend(mdlok);
}

void armpck(bool& mdlok, bool sxadj) {
  Arwork& w = arwork;
  const int udg = iounit.udgunt;
  mdlok = false;
  // 1., 2.
  if (w.keys) wrtfmt(udg, "(a,a)", "automodeltype: ", "pickmdl");
  int nrow = 0, idflt = 0;
  bool afcok = false;
  automx(w.y.data(), w.ny, nrow, w.nobs, w.res.data(), w.nres, mdlok, idflt, false, w.lotl,
         adjopt.adjtyp == 2, afcok, runctl.noprnt, w.keys ? runctl.dglvl : 0);
  if (runctl.errflg) return;
  // 3.
  if (w.keys) {
    wrtfmt(udg, "(a,f10.6)", "tcrate: ", rgmdsc.tcrate);
    if (w.lotl) {
      const bool on[4] = {false, mdlopt.otlao, mdlopt.otlls, mdlopt.otltc};
      const char* key[4] = {"", "aocrit: ", "lscrit: ", "tccrit: "};
      for (int t = 1; t <= 3; ++t) {
        if (!on[t]) continue;
        const double c = otlrea.critical[static_cast<std::size_t>(t)];
        wrtfmt(udg, "(a,f6.3,1x,a)", key[t], c, fpeq(c, w.dflcv) ? "*" : " ");
      }
    }
    wrtfmt(udg, "(a,a)", mdlok && idflt == 2 ? "automdl(default): " : "automdl: ", chosen());
    wrtfmt(udg, "(a,a)", "arimamdl: ", chosen());
    wrtfmt(udg, "(a,i6)", "maxiter: ", estopt.maxitr);
    wrtfmt(udg, "(a,e13.6)", "tol: ", rgmdsc.tol);
  }
  // 4.
  if (logsw[LSWPMD]) {
    // The default model is "used" only when it serves for the
    // preadjustment factors; a fallback dropped for want of such effects
    // leaves no model ("none").
    if (mdlok && idflt == 2)
      wrtfmt(iounit.logunt, "(5x,'Default model used : ',a,' (no model selected)',/)", chosen());
    else
      wrtfmt(iounit.logunt, "(5x,'Automatic model chosen : ',a,/)", chosen());
  }
  (void)sxadj;
  amdend(mdlok);
}

void nochos(bool& mvadj, bool& sxadj) {
  Arwork& w = arwork;
  Rgmdsc& m = rgmdsc;
  // No regression effect of the model reaches the adjustment as a factor.
  // The holiday kind also carries the irregular regression's effects and
  // the moving-average Easter effect: it is cleared only without them.
  Rgefkd& k = rgefkd;
  const bool holoff = !xrgopt.xhastd && !xrgopt.xhashl && adjopt.maeast == 0;
  const int cmp[10] = {0, 0, 1, 2, 3, 4, 0, 0, 0, 5};  // companion word of each kind
  for (int i = 1; i <= 9; ++i) {
    auto& f = k.kind[static_cast<std::size_t>(i)];
    if (f != 1 || (i == EKHOL && !holoff)) continue;
    f = 0;
    if (cmp[i] > 0) k.cmpn[static_cast<std::size_t>(cmp[i])] = 0;
  }
  k.rgtd = k.rgao = k.rgls = k.rgtc = k.rgso = k.rgusea = k.rgusr = 0;
  if (holoff) k.rghol = 0;
  if (serspn.nfcst > 0) {
    extpos.lfcpos = extpos.lobpos;
    serspn.nfcuse = 0;
  }
  // The adjustment runs on the whole series span: a model span is given
  // back to it.
  if (w.d1 > 0 || w.d2 > 0) {
    int nspdat = 0;
    mdlspn(m.sp, w.d2, w.d1, m.mspbeg, m.mspend, estopt.mdlbeg, estopt.mdlend, m.nspobs, estopt.spnidx,
           serspn.nfdat, estopt.sbeg, estopt.nread, std::max(serspn.nfcst, 0), estopt.nfcexc, nspdat,
           priadj.prfdat, priadj.prfbeg);
    if (runctl.errflg) return;
  }
  // The history of the run (its re-runs estimate the model of this one)
  // collects nothing of a model, and nothing at all without an
  // adjustment history.
  if (runctl.histst > HSTNON && !w.rerun) {
    Hstopt& h = hstopt;
    h.hstaic = h.hstfc = h.hstarm = h.hsttd = false;
    const bool adjhst = h.hstsa || h.hstsf || h.hstsac || h.hsttr || h.hsttrc;
    if (!(mvadj || sxadj) || !adjhst) runctl.histst = HSTNON;
  }
  if (sermap.misflg && (mvadj || sxadj)) {
    mvadj = sxadj = false;
    const int scr = filpool.scrunt, err = iounit.errunt;
    writln("ERROR: Cannot perform seasonal adjustment if the automatic model", scr, err, true);
    writln("       selection procedure cannot select an ARIMA model and missing", scr, err, false);
    writln("       value regressors are part of the model.", scr, err, false);
  }
  if (!rgmnum.estok) abend();
}

void amdend(bool mdlok) {
  Arwork& w = arwork;
  Aicopt& o = aicopt;
  // 1. The AIC tests of the automatic procedure.
  const bool llog = logsw[LSWATS];
  if (llog || w.keys) {
    const bool anyaic = o.aictd > 0 || o.aiclom > 0 || o.aiceas || o.aicusr;
    if (w.keys && anyaic && !fpeq(otlrea.pvaic, DNOTST))
      wrtfmt(iounit.udgunt, "(a,e13.6)", "aictest.pv: ", 1.0 - otlrea.pvaic);
    svaict(o.aictd > 0, o.aiclom > 0, o.aiceas, o.aicusr, llog, rgmnum.estok, w.keys, "selected ");
    if (runctl.errflg) return;
  }
  // 2., 3.
  o.aictd = 0;
  o.aiceas = o.aicusr = false;
  if (mdlok) stormdl(true, false, false);
}

}  // namespace hv
