/*
** The checking stage of the regARIMA driver (arimwk.h): the printed and
** saved regression matrix, the trading-day weights, the saved model file,
** the table of model residuals, and the diagnostic checks of the
** residuals that the check spec asks for (autocorrelations, histogram,
** normality, Durbin-Watson, Friedman, QS, the residual spectrum).
**
** The checks read the last nobs residuals of the last estimation; the
** first residual is dated mspbeg + (nspobs - nres) periods.  Nothing here
** changes the model.  A failed last estimation ends the run after the
** residual table.
*/
#include <algorithm>
#include <cassert>
#include <string>

#include "core/dates.h"
#include "core/messages.h"
#include "core/runrec.h"
#include "diagnostics/hist.h"
#include "diagnostics/npsa.h"
#include "diagnostics/nrmtst.h"
#include "diagnostics/prtacf.h"
#include "diagnostics/qs.h"
#include "diagnostics/spcdgn.h"
#include "output/caption.h"
#include "output/savtbl.h"
#include "output/tblcat.h"
#include "output/tblprt.h"
#include "platform/fmtio.h"
#include "records/acfst.h"
#include "records/adjopt.h"
#include "records/logsw.h"
#include "records/optrec.h"
#include "records/rgmodel.h"
#include "records/serdsc.h"
#include "regarima/arimwk.h"
#include "regarima/estrpt.h"
#include "regarima/rgeff.h"
#include "results/savmdl.h"
#include "results/savmtx.h"
#include "util/numlib.h"

namespace hv {

namespace {

constexpr int LSWDW = 26, LSWFRT = 27;

bool prt(int t) { return tblflg.prttab[static_cast<std::size_t>(t)] && !runctl.auxpas; }
bool sav(int t) { return tblflg.savtab[static_cast<std::size_t>(t)] && !runctl.auxpas; }
bool lsw(int k) { return logsw[static_cast<std::size_t>(k)]; }

// 6.6 The Durbin-Watson statistic of e(1 .. n).
void durbin(const double* e, int n) {
  double num = 0.0, den = 0.0;
  for (int t = 1; t <= n; ++t) {
    den += e[t] * e[t];
    if (t > 1) num += (e[t] - e[t - 1]) * (e[t] - e[t - 1]);
  }
  const double d = den > 0.0 ? num / den : 0.0;
  if (prt(TBLDW)) {
    wrtfmt(iounit.outunt, "(/,' Durbin-Watson Statistic for regARIMA Model Residuals:')");
    wrtfmt(iounit.outunt, "(2x,a,' = ',f12.6)", "dw", d);
  }
  if (lsw(LSWDW)) wrtfmt(iounit.logunt, "(2x,a,' = ',f12.6)", "Durbin-Watson statistic", d);
  if (sav(TBLDW)) wrtfmt(iounit.udgunt, "(a,e15.8)", "durbinwatson: ", d);
}

// 6.7 The Friedman test of e(1 .. n) by period.
void friedman(const double* e, int n, int sp) {
  const double f = frdmst(e, n, sp);
  const int df = sp - 1;
  const double p = chiprb(f, df);
  auto line = [&](int unit, const char* label) {
    wrtfmt(unit, "(2x,a,' = ',f12.6,a,a,i2,a,f12.6,a)", label, f, " ( Asymptotically distributed as ",
           "Chi-Square(", df, "), P-Value = ", p, " )");
  };
  if (prt(TBLFRT)) {
    wrtfmt(iounit.outunt, "()");
    wrtfmt(iounit.outunt, "(a,a)", " Friedman Non-Parametric Test for regARIMA Model", " Residuals:");
    line(iounit.outunt, "ken");
  }
  if (sav(TBLFRT)) wrtfmt(iounit.udgunt, "(a,e15.8,1x,i3,1x,e15.8)", "friedman: ", f, df, p);
  if (lsw(LSWFRT)) line(iounit.logunt, "Friedman test");
}

// 7. The QS statistics of the residuals: the whole span, and from the
// spectrum start when that is later than the first residual.
void qs_resid(const double* e, int nres, int nobs, const Date& first, int sp) {
  const int out = iounit.outunt;
  auto show = [&](const std::string& what, double q) {
    wrtfmt(out, "()");
    wrtfmt(out, "(a,a,a,t65,f10.2)", " QS Statistic for regARIMA Model Residuals (", what, "):", q);
    wrtfmt(out, "(t56,'(P-Value = ',f10.4,')')", chiprb(q, 2));
  };
  rsdqs.whole = qsstat(e, nres - nobs, nres, sp);
  if (prt(TBLQS)) show("full series", rsdqs.whole);
  const Date& sb = spcopt.spcbgn;
  int k = 0;
  if (sb.year != NOTSET && dtdiff(sb, first, sp, k) && k > 0 && k < nres) {
    rsdqs.start = qsstat(e, k, nres, sp);
    if (prt(TBLQS)) {
      std::string lbl(10, ' ');
      int nl = 0;
      datlbl(sb, sp, lbl, nl);
      if (runctl.errflg) return;
      show("starting " + lbl.substr(0, static_cast<std::size_t>(nl)), rsdqs.start);
    }
  }
}

}  // namespace

void archck(bool lgraph) {
  Arwork& w = arwork;
  const Rgmdsc& m = rgmdsc;
  const Rgmnum& r = rgmnum;
  const int sp = m.sp, out = iounit.outunt;

  // 1., 2. The regression matrix and the trading-day weights.
  if (m.nb > 0) {
    if (prt(TBLRMX)) {
      prtshd("Regression Matrix", r.begxy, sp, r.nrxy, true);
      if (runctl.errflg) return;
      prtmtx(r.begxy, sp, r.regmat.data(), r.nrxy, m.ncxy, m.colchr, m.colptr.data(), m.nb);
      if (runctl.errflg) return;
    }
    if (sav(TBLRMX)) {
      savmtx(TBLRMX, r.begxy, sp, r.regmat.data(), r.nrxy, m.ncxy, m.colchr, m.colptr.data(), m.nb);
      if (runctl.errflg) return;
    }
  }
  if (prt(TBLDWT) && m.armcvs) {
    prtdwr();
    if (runctl.errflg) return;
  }
  if (!w.lmodel) return;

  // 3. The saved model file.
  if (sav(TBLMDL)) {
    savmdl(r.begxy, r.nrxy, mdlopt.eastmn);
    if (runctl.errflg) return;
  }

  // 4. The residuals.
  const int nres = w.nres, nobs = w.nobs;
  const double* e = w.res.data();
  Date first{};
  addate(m.mspbeg, sp, m.nspobs - nres, first);
  const int ndec = std::max(serdsc.decpl, 3);
  if (prt(TBLRSD)) {
    prtshd("Model Residuals", first, sp, nres, true);
    if (runctl.errflg) return;
    prttbl(first, sp, e, nres, "Data", ndec);
    if (runctl.errflg) return;
  }
  if (sav(TBLRSD)) {
    savtbl(TBLRSD, first, 1, nres, sp, e, pgtext.sername, pgctl.snmlen, false);
    if (runctl.errflg) return;
    if (lgraph) savtbl(TBLRSD, first, 1, nres, sp, e, pgtext.sername, pgctl.snmlen, true);
    if (runctl.errflg) return;
  }

  // 5. A failed estimation ends the run here.
  if (!r.estok) {
    abend();
    return;
  }

  // 6. The diagnostic checks; e(nres - nobs + 1 .. nres) are the
  // observations of the fit.
  const double* eo = e + (nres - nobs);
  const bool var = r.sigsq > 0.0;
  if (estopt.maxlag > 0) {
    bool any = false;
    for (int t = TBLCK1; t <= TBLNRM; ++t) any = any || prt(t);
    if (any) wrtfmt(out, "(//,' DIAGNOSTIC CHECKING')");
    int nlag = estopt.maxlag;
    // The module's Ljung-Box rule reads the Q of these residuals, so it is
    // computed also when nothing of it is shown (a silent re-run): else
    // rsdq would take the Q an earlier table left, that of another run's
    // residuals or of their squares.
    prtacf(TBLCK1 - 1, nobs, e, nres, nlag, lgraph, w.keys || w.sxreq, NOTSET, NOTSET);
    if (runctl.errflg) return;
    assert(rngzro(acfsto.qstat, acfsto.qsend) && rngzro(acfsto.rsdq, acfsto.rsdend));
    rngcpy(acfsto.qstat, acfsto.qsend, acfsto.rsdq, acfsto.rsdend);
    acfsto.wrt = true;
    if (!w.rerun) {
      const int ns = std::min(estopt.maxlag, 2 * sp);
      if (w.keys || lsw(LSWLBQ) || lsw(LSWBPQ)) {
        nlag = estopt.maxlag;
        acfdgn(nobs, e, nres, nlag, ns, w.keys);
        if (runctl.errflg) return;
      }
      nlag = estopt.maxlag;
      pracf2(nobs, e, nres, nlag, lgraph, w.keys);
      if (runctl.errflg) return;
    }
    if (prt(TBLHST) && var) {
      wrtfmt(out, "(a,a)", " Histogram of the Standardized and Mean-Centered", " Residuals");
      // The extremes are dated from the first residual of the fit.
      Date firsto{};
      addate(first, sp, nres - nobs, firsto);
      hist(eo, firsto, sp, nobs, estopt.nread - nobs, adjopt.tslmod);
      if (runctl.errflg) return;
    }
    if (var && !w.rerun) {
      if (prt(TBLNRM) || sav(TBLNRM) || lsw(LSWNRM)) {
        if (prt(TBLNRM)) wrtfmt(out, "(/,' Normality Statistics for regARIMA Model Residuals:')");
        nrmtst(eo, nobs, prt(TBLNRM), sav(TBLNRM), lsw(LSWNRM));
        if (runctl.errflg) return;
      }
      if (prt(TBLDW) || sav(TBLDW) || lsw(LSWDW)) durbin(eo, nobs);
      if (prt(TBLFRT) || sav(TBLFRT) || lsw(LSWFRT)) friedman(eo, nobs, sp);
    }
  }

  // 7. The QS statistics.
  if ((prt(TBLQS) || sav(TBLQS) || lsw(LSWQS)) && var && !w.rerun && sp > 1) {
    qs_resid(e, nres, nobs, first, sp);
    if (runctl.errflg) return;
  }

  // 8. The spectrum of the residuals.
  if (sp == 12 && !w.rerun && var &&
      (prt(TBLSPR) || sav(TBLSPR) || prt(TBLTPK) || sav(TBLTPK) || w.keys || lgraph)) {
    Date last{};
    addate(first, sp, nres - 1, last);
    spcrsd(e, nres, first, sp, last, TBLSPR, false, w.keys ? 1 : 0, lgraph);
    if (runctl.errflg) return;
  }
}

}  // namespace hv
