/*
** The analysis sequence of one series, and the reset of its factor and
** component arrays before each analysis.
**
** The stages run in a fixed order, each under its condition; after every
** stage the sequence returns at once when runctl.errflg is set.  Re-runs of
** the sliding spans and the history stop after the final adjustment tables.
*/
#include "records/cmpst.h"
#include "records/adjopt.h"
#include "records/optrec.h"
#include "core/messages.h"
#include "run/runloop.h"
#include "core/runrec.h"
#include "run/stages.h"

namespace hv {

void inifac() {
  // waits for the series and component arrays of the modelling and the
  // moving-average adjustment, which are reset here before every analysis.
}

/*
** tesselari: run the analysis of the current series.  lmodel (a regARIMA
** model is built; cleared when the model is dropped), tslreq (moving-average
** adjustment), cmpind (composite switch), vrnreq (model-based adjustment),
** lcomp (-c: a component only contributes its series) and lgraf (graphics
** output).  Returns with runctl.errflg set when a stage failed fatally.
*/
void tesselari(bool& lmodel, bool tslreq, bool cmpind, bool vrnreq, bool lcomp, bool lgraf) {
  const bool rerun = runctl.sspst == 2 || runctl.histst == 4;
  // Inside a sliding-spans or history re-run the timing keys say so.
  const bool diag = runctl.sspst > 1 || runctl.histst > 3;
  bool mdlgvn = lmodel;
  bool extok = true;
  const bool sadjrq = tslreq || vrnreq;

  if (trnopt.trnfun == 0) {
    trnaic(tslreq, lmodel);
    if (runctl.errflg) return;
  }
  if (tslreq && (xrgopt.xregst == 2 || adjopt.maeast == 1)) {
    tesselfp(lmodel, tslreq, lgraf, lcomp);
    if (runctl.errflg) return;
  }
  tesselpt1(lmodel, lgraf, lcomp);
  if (runctl.errflg) return;
  if (lcomp && cmpst.cmpsta != 3) return;

  if (lmodel) {
    if (!sercnst()) {
      cputky(diag ? "barima.diag:" : "barima:");
      arima(mdlgvn, extok, tslreq, vrnreq, lgraf);
      if (runctl.errflg) return;
      cputky(diag ? "earima.diag:" : "earima:");
    } else {
      writln("The program will not estimate a regARIMA model for a constant series.", filpool.scrunt,
             iounit.errunt, true);
    }
    if (sercnst() || !mdlgvn || !extok) {
      if (!mdlgvn) lmodel = false;
    }
    const int sp = rgmdsc.sp;
    if (tslreq && sp != 4 && sp != 12) {
      writln("NOTE: The program will only generate an Tessel seasonal adjustment for ", filpool.scrunt,
             iounit.errunt, true);
      writln("      monthly or quarterly series.", filpool.scrunt, iounit.errunt, false);
      return;
    }
    if (!tslreq && vrnreq && sp != 12 && sp != 6 && sp != 4 && sp != 2 && sp != 1) {
      writln("NOTE: The program will only generate a VORNE adjustment for ", filpool.scrunt,
             iounit.errunt, true);
      writln("      monthly, bimonthly, quarterly, biannual or annual.", filpool.scrunt, iounit.errunt,
             false);
      return;
    }
  }
  if (runctl.histst == 4 && !sadjrq) return;

  if (!(pgctl.rflag && !tslreq)) {
    if (tslreq) cputky(diag ? "btessel.diag:" : "btessel:");
    tesselpt2(lmodel, tslreq, vrnreq, lgraf);
    if (runctl.errflg) return;
  }
  if (!vrnreq && tslreq) {
    tesselpt3(lgraf);
    if (runctl.errflg || rerun) return;
    tesselef(lgraf);
    if (runctl.errflg) return;
    cputky(diag ? "etessel.diag:" : "etessel:");
  } else if (vrnreq) {
    cputky(diag ? "bvorne.diag:" : "bvorne:");
    runlst.nvorn++;
    vornadj(lgraf);
    if (runctl.errflg) return;
    cputky(diag ? "evorne.diag:" : "evorne:");
    if (runctl.sspst == 2 || runctl.sspst == -2 || runctl.histst == 4 || runctl.histst == -4) return;
  }
  if (!sercnst()) {
    genqs(lmodel, vrnreq, tslreq, cmpind);
    if (runctl.errflg) return;
    if (rgmdsc.sp == 12) {
      cputky("bspectrum:");
      spcdrv(lmodel, vrnreq, tslreq, cmpind, lgraf);
      if (runctl.errflg) return;
      cputky("espectrum:");
    }
    gennpsa(lmodel, vrnreq, tslreq, cmpind);
    if (runctl.errflg) return;
  }
  if (!lcomp && cmpst.cmpsta >= 1) {
    cmpind_steps(tslreq, cmpind, lgraf);
    if (runctl.errflg) return;
  }
  pksumm();
  if (runctl.sspst == 0 && runctl.histst == 0 && cmpst.cmpsta > 3) cmpst.cmpsta = 0;
}

}  // namespace hv
