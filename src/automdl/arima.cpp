/*
** The regARIMA driver (arima.h): the entry, the preparation of the working
** series on the model span and the order of the stages.
**
** The driver moves the series span to the model span for the estimation
** and the stages of arfcst widen it again before forecasting; it changes
** the model store only through the store's own operations.  After every
** call that can fail the abort flag is tested and the driver returns at
** once.
*/
#include "automdl/arima.h"

#include <algorithm>
#include <string>

#include "core/dates.h"
#include "core/filpool.h"
#include "core/messages.h"
#include "core/runrec.h"
#include "core/txtutl.h"
#include "core/vecutl.h"
#include "output/caption.h"
#include "output/savtbl.h"
#include "output/tblcat.h"
#include "output/tblprt.h"
#include "output/ttlwrd.h"
#include "platform/fmtio.h"
#include "records/adjopt.h"
#include "records/optrec.h"
#include "records/rgmodel.h"
#include "records/serarr.h"
#include "records/serdsc.h"
#include "records/serspn.h"
#include "diagnostics/qs.h"
#include "regarima/arimwk.h"
#include "regarima/estrpt.h"
#include "regarima/fcst.h"
#include "regarima/rgeff.h"
#include "regarima/regvar.h"
#include "regarima/rgvars.h"
#include "automdl/amdsvc.h"
#include "regarima/trnfcn.h"

namespace hv {

namespace {

bool prt(int t) { return tblflg.prttab[static_cast<std::size_t>(t)] && !runctl.auxpas; }
bool sav(int t) { return tblflg.savtab[static_cast<std::size_t>(t)] && !runctl.auxpas; }

// The forecast origin under the model estimated: the forecasts filter
// its differencing and AR orders' worth of observations up to the origin,
// from the model span's start to the series end (nspobs + d2).  The input
// check could only count from the series start, and without the orders
// of a model still to be chosen only ask that the origin lie in the
// span.  False, with the input check's ERROR and the abort, when exclude
// leaves fewer.
bool origin_ok() {
  const int need = fcneed();
  const int lim = rgmdsc.nspobs + arwork.d2 - need;
  if (estopt.nfcexc <= lim) return true;
  excerr(lim, need, filpool.scrunt, iounit.errunt);
  abend();
  return false;
}

// Step 9: the identify spec's output (its heading, the regression groups,
// the ACFs); the counts cleared so that it happens once.
void identify(bool lgraph) {
  const int out = iounit.outunt;
  prprad(trnopt.trnttl, trnopt.trntln, priadj.ntmp, priadj.nprm, trnopt.pradj, mdlopt.adjreg);
  if (runctl.errflg) return;
  if (trnopt.pradj > 0 || priadj.ntmp > 0 || priadj.nprm > 0) wrtfmt(out, "()");
  if (!runctl.auxpas) {
    prtnfn(trnopt.trnfun, trnopt.trnpow, 0);
    if (!pgctl.rflag) wrtfmt(out, "()");
    wrtfmt(out, rgmdsc.nb > 0 ? "(/,' MODEL IDENTIFICATION (Using regression residuals)')"
                              : "(/,' MODEL IDENTIFICATION')");
  }
  const Rgmdsc& m = rgmdsc;
  if (m.ngrp > 0) desreg("Regression Model", m.ngrp, m.gttchr, m.gttptr.data(), m.ngttl);
  if (runctl.errflg) return;
  const Rgmhld& h = rgmhld;
  if (h.nhgtl > 0) desreg("Regression Model (fixed)", h.nhgtl, h.hgttch, h.hgtptr.data(), h.nhgtl);
  if (runctl.errflg) return;
  idmdl(lgraph);
  idnopt.ndiff = idnopt.nsdiff = 0;
}

// Step 5: the start keys.
void start_keys(int notl) {
  const Date& b = rgmdsc.mspbeg;
  const Date& e = rgmdsc.mspend;
  const int sp = rgmdsc.sp;
  arspky("modelspan: ", b.year, b.period, e.year, e.period, sp);
  wrtfmt(iounit.udgunt, "(a,i6)", "nobsmodelspan: ", rgmdsc.nspobs);
  if (arwork.lotl) {
    arspky("outlierspan: ", estopt.otlbeg.year, estopt.otlbeg.period, estopt.otlend.year,
           estopt.otlend.period, sp);
    wrtfmt(iounit.udgunt, "(a,i6)", "nobsoutlierspan: ", notl);
  }
  std::string line = "aictest:";
  if (aicopt.aictd > 0) line += " td";
  if (aicopt.aiclom > 0) line += aicopt.aiclom == 1 ? " lom" : aicopt.aiclom == 2 ? " loq" : " lpyear";
  if (aicopt.aiceas) line += " easter";
  if (aicopt.aicusr) line += " user";
  if (line.size() == 8)
    line += " none";
  else
    line += "  ";
  wrtfmt(iounit.udgunt, "(a)", line);
}

}  // namespace

void arspky(const char* key, int y1, int p1, int y2, int p2, int sp) {
  if (sp == 1) {
    wrtfmt(iounit.udgunt, "(a,i4,' to ',i4)", key, y1, y2);
    return;
  }
  auto suffix = [](int p) { return p == 1 ? "st" : p == 2 ? "nd" : p == 3 ? "rd" : "th"; };
  std::string word = "period";
  if (sp == 4 || sp == 12) word = ttlwrd.perwrd.substr(0, static_cast<std::size_t>(lentrm(ttlwrd.perwrd)));
  wrtfmt(iounit.udgunt, "(a,i2,a2,1x,a,',',i4,' to ',i2,a2,1x,a,',',i4)", key, p1, suffix(p1), word,
         y1, p2, suffix(p2), word, y2);
}

void arima(bool lmodel, bool& mdlok, bool& extok, bool& mvadj, bool& sxadj, bool lgraph) {
  Arwork& w = arwork;
  Rgmdsc& m = rgmdsc;
  Rgmnum& r = rgmnum;
  const int sp = m.sp;

  // 1. The run-level words.
  arwini();
  w.lmodel = lmodel;
  w.rerun = runctl.sspst > SSPREQ || runctl.histst > 3;
  w.keys = runctl.dglvl > 0 && !w.rerun;
  w.lauto = amdopt.amdon || pckopt.pckon;
  w.lauto2 = w.lauto && !w.rerun;
  w.lotl = mdlopt.otlao || mdlopt.otlls || mdlopt.otltc;
  w.adjreq = mvadj || sxadj;
  w.sxreq = sxadj;
  w.lomad0 = trnopt.pradj;
  rngclr(r.xpxpk, r.xpxend);
  rsdqs.whole = rsdqs.start = DNOTST;

  // 2. The model span.
  if (lmodel) {
    if (estopt.mdlbeg.year != NOTSET) dtdiff(estopt.mdlbeg, m.mspbeg, sp, w.d1);
    if (estopt.mdlend.year != NOTSET) dtdiff(m.mspend, estopt.mdlend, sp, w.d2);
    w.d1 = std::max(w.d1, 0);
    w.d2 = std::max(w.d2, 0);
  }
  if (w.d1 > 0) m.mspbeg = estopt.mdlbeg;
  if (w.d2 > 0) m.mspend = estopt.mdlend;
  int n = 0;
  dtdiff(m.mspend, m.mspbeg, sp, n);
  m.nspobs = n + 1;
  if (w.d1 > 0 || w.d2 > 0 || runctl.sspst == SSPRUN) {
    dtdiff(m.mspbeg, estopt.sbeg, sp, n);
    estopt.spnidx = n + 1;
    const int navail = estopt.nread - estopt.spnidx + 1;
    serspn.nfdat = std::min(navail, m.nspobs + serspn.nfcuse);
    dtdiff(m.mspbeg, priadj.prfdat, sp, n);
    priadj.prfbeg = n + 1;
  }

  // 3. The working series from the prior-adjusted series.
  const int nfdat = serspn.nfdat;
  cpyvec(serarr.a3.data() + (extpos.fobpos + w.d1 - 1), nfdat, 1, w.y.data());

  // 4. The outlier span and the default critical value.
  int notl = 0;
  if (w.lotl) {
    dtdiff(estopt.otlend, estopt.otlbeg, sp, notl);
    ++notl;
    const bool want[4] = {false, mdlopt.otlao, mdlopt.otlls, mdlopt.otltc};
    bool unset = false;
    for (int k = 1; k <= 3; ++k)
      if (want[k] && fpeq(otlrea.critical[static_cast<std::size_t>(k)], DNOTST)) unset = true;
    if (unset) {
      w.dflcv = mdlopt.ljungcv ? cvspan(notl, otlrea.cralph) : dfltcv(notl, otlrea.cralph);
      if (fpeq(w.dflcv, DNOTST)) {
        abend();
        return;
      }
      for (int k = 1; k <= 3; ++k)
        if (want[k] && fpeq(otlrea.critical[static_cast<std::size_t>(k)], DNOTST))
          otlrea.critical[static_cast<std::size_t>(k)] = w.dflcv;
    }
  }

  // 5. The start keys.
  if (w.keys) start_keys(notl);

  // 6. The transformation, over the span alone when the values after it
  // cannot be transformed.
  const int ntrn = (m.lfcmv || m.lfcneg) ? m.nspobs : nfdat;
  w.ny = ntrn;
  trnfcn(w.y.data(), ntrn, trnopt.trnfun, trnopt.trnpow, w.y.data());
  if (runctl.errflg) return;

  // 7. Table 20.
  const int ndec = fpeq(trnopt.trnpow, 1.0) ? serdsc.decpl : std::max(serdsc.decpl, 3);
  if (prt(TBLTRN)) {
    prtshd("Transformed (prior-adjusted) data for regARIMA modeling", m.mspbeg, sp, m.nspobs, true);
    if (runctl.errflg) return;
    prttbl(m.mspbeg, sp, w.y.data(), m.nspobs, "Data", ndec);
    if (runctl.errflg) return;
  }
  if (sav(TBLTRN)) {
    savtbl(TBLTRN, m.mspbeg, 1, m.nspobs, sp, w.y.data(), pgtext.sername, pgctl.snmlen, false);
    if (runctl.errflg) return;
    if (lgraph) savtbl(TBLTRN, m.mspbeg, 1, m.nspobs, sp, w.y.data(), pgtext.sername, pgctl.snmlen, true);
    if (runctl.errflg) return;
  }

  // 8. The regression matrix over the observation and forecast rows (the
  // estimation reads its first nspobs rows; the backcast rows are added
  // where the backcasts and the effects need them), without the columns
  // whose coefficients are fixed.
  armatx(ntrn, 0);
  if (runctl.errflg) return;
  if (m.regset > 1) {
    rmfix(w.y.data(), 0, r.nrxy, 1);
    if (runctl.errflg) return;
    armatx(ntrn, 0);
    if (runctl.errflg) return;
  }

  // 9. The identification of the identify spec, once per specification.
  if (idnopt.ndiff > 0 || idnopt.nsdiff > 0) {
    identify(lgraph);
    if (runctl.errflg) return;
  }

  // 10. The model: chosen automatically, or defined and estimated; then
  // reported.
  if (lmodel) {
    if (amdopt.amdon) {
      armaut(mdlok, sxadj);
      if (runctl.errflg || !mdlok) return;
    } else if (pckopt.pckon) {
      armpck(mdlok, sxadj);
      if (runctl.errflg) return;
      if (!mdlok) return nochos(mvadj, sxadj);
    } else {
      armdef(mdlok, lgraph);
    }
    if (runctl.errflg) return;
    if (!origin_ok()) return;
    armrpt(lgraph);
    if (runctl.errflg) return;
  }

  // 11. The matrix, the saved model, the residuals and the checks.
  archck(lgraph);
  if (runctl.errflg) return;

  // 12., 13. Forecasts, backcasts, the extension and the hand-over.
  arfcst(extok, mvadj, sxadj, lgraph);
}

}  // namespace hv
