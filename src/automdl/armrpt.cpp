/*
** The outlier and report stages of the regARIMA driver (arima.h): the
** automatic outlier identification (a service of the automatic
** modelling), the pruning of AO and LS sequence regressors by their
** t-values, and the model reports: average forecast errors, the
** estimates, the convergence warning, the notes on fixed coefficients,
** the correlation matrix of the ARMA estimates, the likelihood statistics
** with their keys and log lines, and the roots.
**
** Every report reads the model as the last estimation left it; the
** pruning re-estimates the model when it deletes a column.
*/
#include <algorithm>
#include <array>
#include <string>

#include "core/messages.h"
#include "core/runrec.h"
#include "core/strlst.h"
#include "core/vecutl.h"
#include "output/tblcat.h"
#include "platform/fmtio.h"
#include "records/logsw.h"
#include "records/optrec.h"
#include "records/rgmodel.h"
#include "records/lkstat.h"
#include "records/serspn.h"
#include "records/usrset.h"
#include "automdl/arima.h"
#include "regarima/arimwk.h"
#include "regarima/estim.h"
#include "regarima/estrpt.h"
#include "regarima/fcst.h"
#include "regarima/prlkhd.h"
#include "regarima/prterr.h"
#include "regarima/rgvars.h"
#include "regarima/roots.h"
#include "regarima/snaps.h"
#include "automdl/amdsvc.h"
#include "results/savcm.h"
#include "results/tstkey.h"

namespace hv {

namespace {

constexpr int LSWAIC = 9, LSWACC = 10, LSWBIC = 11, LSWHQ = 12, LSWEIC = 13, LSWAFC = 14,
              LSWID = 19;
constexpr int MXNLWN = 500;
constexpr int TBLOTS = 74, TBLFTS = 76;  // the outlier spec's tests and finaltests  // nonlinear iterations beyond which convergence is doubted

bool prt(int t) { return tblflg.prttab[static_cast<std::size_t>(t)]; }
bool sav(int t) { return tblflg.savtab[static_cast<std::size_t>(t)]; }
bool lsw(int k) { return logsw[static_cast<std::size_t>(k)]; }

// The regression matrix of the current model over the observation and
// forecast rows, from the working series as the matrix first took it.
void rebuild() { armatx(arwork.ny, 0); }

// The average absolute percentage errors of the forecasts, on the output
// file; done tells whether they could be computed.
void errors(std::array<double, 5>& ape, bool& done) {
  avgfce(arwork.y.data(), ape.data(), rgmnum.nrxy, 0, false, done, false);
  if (done && prt(TBLAFC)) prafce(iounit.outunt, ape.data(), mdlopt.outofs, true);
}

// The model report with the print and save flags of the estimation
// tables.
void report(bool lgraph) {
  prtmdl(mdlopt.estprm, prt(TBLEST), rgmdsc.armcvs, sav(TBLEST), lgraph, arwork.keys, prt(TBLRCM),
         sav(TBLRCM), prt(TBLEST), estopt.lsrun, prt(TBLEST), prt(TBLTLS), prt(TBLITR));
}

// The estimates printed only, before the outlier search or the pruning of
// sequence outliers: the final report writes the save files and keys.
void preview() {
  int lsrun = estopt.lsrun;
  prtmdl(mdlopt.estprm, prt(TBLEST), rgmdsc.armcvs, false, false, false, prt(TBLRCM), false,
         prt(TBLEST), lsrun, prt(TBLEST), prt(TBLTLS), prt(TBLITR));
}

// The average forecast errors on the output file before the outlier
// search or the pruning, when they are printed and the model has a
// variance.
void preview_errors() {
  if (!(prt(TBLAFC) && rgmnum.sigsq > 0.0)) return;
  std::array<double, 5> ape{};
  bool done = false;
  errors(ape, done);
}

// The likelihood statistics of the model from the span start.
void likelihood() {
  prlkhd(serorg.data() + (estopt.spnidx - 1), priadj.prfact.data() + (priadj.prfbeg - 1),
         priadj.prmode, trnopt.trnfun, trnopt.trnpow, sav(TBLLKS), prt(TBLLKS) && !runctl.auxpas,
         prt(TBLLKF) && !runctl.auxpas);
}

// The keys of the outlier critical values, "*" marking the default.
void critical_keys() {
  const int udg = iounit.udgunt;
  wrtfmt(udg, "(a,f10.6)", "tcrate: ", rgmdsc.tcrate);
  const bool want[4] = {false, mdlopt.otlao, mdlopt.otlls, mdlopt.otltc};
  const char* key[4] = {"", "aocrit: ", "lscrit: ", "tccrit: "};
  for (int k = 1; k <= 3; ++k) {
    if (!want[k]) continue;
    const double cv = otlrea.critical[static_cast<std::size_t>(k)];
    wrtfmt(udg, "(a,f6.3,1x,a)", key[k], cv, fpeq(cv, arwork.dflcv) ? "*" : " ");
  }
}

// A. The automatic outlier identification.
void outliers(bool lgraph) {
  Arwork& w = arwork;
  if (prt(TBLOHD))
    prothd(estopt.otlbeg, estopt.otlend, mdlopt.otlao, mdlopt.otlls, mdlopt.otltc, mdlopt.addone,
           otlrea.critical.data());
  if (runctl.errflg) return;
  if (prt(TBLOIT)) {
    preview_errors();
    if (runctl.errflg) return;
    preview();
    if (runctl.errflg) return;
    likelihood();
    if (runctl.errflg) return;
  }
  cputky(w.rerun ? "bidotlr.diag:" : "bidotlr:");
  Otlcall c;
  otlset(c, w.y.data(), mdlopt.outofs);
  c.prtst = prt(TBLOTS);
  c.pritr = prt(TBLOIT);
  c.svitr = sav(TBLOIT);
  c.prfin = prt(TBLFTS);
  c.svfin = sav(TBLFTS);
  c.lgraph = lgraph;
  c.ludg = w.keys;
  bool lfret = w.lauto2, afcok = false;
  idotlr(c, otlrea.critical.data(), w.nobs, w.res.data(), w.nres, lfret, afcok);
  if (runctl.errflg) return;
  cputky(w.rerun ? "eidotlr.diag:" : "eidotlr:");
  if (!rgmnum.estok) {
    prterr(w.nobs, false);
    if (runctl.errflg) return;
  }
  rebuild();
  if (runctl.errflg) return;
  stormdl(true, false, false);
  if (w.keys) critical_keys();
}

// B. The AO and LS sequence regressors: kept as ordinary outliers when
// their t-values reach tlimit, deleted (and the model re-estimated)
// otherwise.
void sequences() {
  Arwork& w = arwork;
  Rgmdsc& m = rgmdsc;
  bool any = false;
  for (int i = 1; i <= m.nb; ++i) any = any || m.coltyp[static_cast<std::size_t>(i)] == 113 ||
                                         m.coltyp[static_cast<std::size_t>(i)] == 114;
  if (!any) return;
  auto plain = [&](int i) { m.coltyp[static_cast<std::size_t>(i)] -= 100; };
  if (fpeq(otlrea.tlimv, DNOTST)) {
    for (int i = 1; i <= m.nb; ++i)
      if (m.coltyp[static_cast<std::size_t>(i)] == 113 || m.coltyp[static_cast<std::size_t>(i)] == 114)
        plain(i);
    stormdl(true, false, false);
    return;
  }
  const int out = iounit.outunt;
  preview_errors();
  if (runctl.errflg) return;
  preview();
  if (runctl.errflg) return;
  std::array<double, PB + 1> tval{};
  regtst(tval.data());
  if (runctl.errflg) return;
  bool deleted = false;
  std::string name(PCOLCR, ' ');
  int len = 0;
  for (int i = m.nb; i >= 1; --i) {
    const int t = m.coltyp[static_cast<std::size_t>(i)];
    if (t != 113 && t != 114) continue;
    const double tv = tval[static_cast<std::size_t>(i)];
    if (std::abs(tv) < otlrea.tlimv) {
      strlel(m.colchr, m.colptr.data(), m.ncolnm, i, name, len);
      if (runctl.errflg) return;
      if (prt(TBLEST)) {
        if (!deleted) {
          wrtfmt(out, "()");
          wrtfmt(out, "('  ',a,a)", "The following sequence outliers have been ", "deleted since the");
          wrtfmt(out, "('  ',a,f10.3,a)", "absolute value of their t-values are less than ", otlrea.tlimv,
                 ":");
        }
        wrtfmt(out, "(5x,a,'   (t-value = ',f10.3,')')", name.substr(0, static_cast<std::size_t>(len)), tv);
      }
      deleted = true;
      dlrgef(i, rgmnum.nrxy, 1);
      if (runctl.errflg) return;
    } else {
      plain(i);
    }
  }
  if (deleted) {
    if (prt(TBLEST)) {
      wrtfmt(out, "()");
      wrtfmt(out, "('  ',a,a)", "regARIMA model will be restimated without these ", "regressors.");
      wrtfmt(out, "()");
    }
    rebuild();
    if (runctl.errflg) return;
    bool lerr = w.lauto;
    rgarma(mdlopt.estprm, estopt.maxitr, estopt.mxnlit, prt(TBLITR) || sav(TBLITR), w.res.data(),
           w.nres, w.nobs, lerr);
    if (runctl.errflg) return;
    prterr(w.nobs, w.lauto);
    if (runctl.errflg) return;
  }
  stormdl(true, false, false);
}

// C.1 The average forecast errors, with their log lines and keys.
void fcst_errors() {
  const Arwork& w = arwork;
  const bool want = prt(TBLAFC) || lsw(LSWAFC) || w.keys;
  if (!want) return;
  std::array<double, 5> ape{};
  bool done = false;
  if (rgmnum.sigsq > 0.0) {
    errors(ape, done);
    if (runctl.errflg) return;
  }
  const int log = iounit.logunt, udg = iounit.udgunt;
  const bool oos = mdlopt.outofs;
  if (lsw(LSWAFC)) {
    if (done) {
      wrtfmt(log, "(' Average Absolute Percentage Error : ',a)",
             oos ? "out-of-sample forecasts" : "within-sample forecasts");
      wrtfmt(log, "(a,f16.2)", "    AAPE(Last year)   : ", ape[1]);
      wrtfmt(log, "(a,f16.2)", "    AAPE(Last-1 year) : ", ape[2]);
      wrtfmt(log, "(a,f16.2)", "    AAPE(Last-2 year) : ", ape[3]);
      wrtfmt(log, "(a,f16.2)", "    AAPE(Last 3 years): ", ape[4]);
    } else {
      wrtfmt(log, "(' Average Absolute Percentage Error : ',a)", "none");
    }
  }
  if (w.keys) {
    if (done) {
      wrtfmt(udg, "(a)", oos ? "aape.mode: outofsample" : "aape.mode: withinsample");
      wrtfmt(udg, "(a,f12.4)", "aape.0: ", ape[4]);
      wrtfmt(udg, "(a,f12.4)", "aape.1: ", ape[1]);
      wrtfmt(udg, "(a,f12.4)", "aape.2: ", ape[2]);
      wrtfmt(udg, "(a,f12.4)", "aape.3: ", ape[3]);
    } else {
      wrtfmt(udg, "(a)", "aape.mode: none");
    }
  }
}

// C.4 The warning that the search needed many iterations.
void slow_warning() {
  const Rgmnum& r = rgmnum;
  if (!r.estok || !mdlopt.estprm || arwork.rerun || r.nlitr <= MXNLWN) return;
  const int out = iounit.outunt, err = iounit.errunt;
  auto lines = [&](int unit) {
    wrtfmt(unit, "()");
    wrtfmt(unit, "(a,a)", " WARNING: Convergence of the coefficient estimation ", "procedure required");
    wrtfmt(unit, "(a,i3,a,a)", "          more than ", MXNLWN, " iterations. This often ",
           "indicates some inadequacy");
    wrtfmt(unit, "(a)", "          in the model being estimated.");
    wrtfmt(unit, "()");
  };
  if (!runctl.quiet) lines(filpool.scrunt);
  if (prt(TBLITR) || prt(TBLEST)) lines(out);
  errhdr();
  lines(err);
}

// C.5 The notes on fixed coefficients.
void fixed_notes() {
  const Rgmdsc& m = rgmdsc;
  if (!prt(TBLEST) || !mdlopt.estprm || arwork.rerun) return;
  const int s0 = m.fptr[static_cast<std::size_t>(m.kptr[1] - 1)];
  const int s1 = m.fptr[static_cast<std::size_t>(m.nfct)] - 1;
  bool armfx = false, regfx = false;
  for (int j = s0; j <= s1; ++j) armfx = armfx || m.armfix[static_cast<std::size_t>(j)];
  for (int i = 1; i <= m.nb; ++i) regfx = regfx || m.colfix[static_cast<std::size_t>(i)];
  regfx = regfx || rgmhld.nhcol > 0;
  const int units[2] = {iounit.outunt, iounit.errunt};
  for (int u : units) {
    if (armfx) {
      wrtfmt(u, "()");
      wrtfmt(u, "(a)", " NOTE: Fixed values have been assigned to some regression and ARIMA model");
      wrtfmt(u, "(a)", "       coefficients.  If these values are estimates calculated by Halvorix-Vornes,");
      wrtfmt(u, "(a)", "       then the model comparison statistics (AIC, AICC, Hannan Quinn, and BIC)");
      wrtfmt(u, "(a)", "       and the P-values of the Q's of the sample autocorrelations of the");
      wrtfmt(u, "(a)", "       residuals below are invalid and should not be used.");
    } else if (regfx) {
      wrtfmt(u, "()");
      wrtfmt(u, "(a)", " NOTE: Fixed values have been assigned to some regression coefficients.");
      wrtfmt(u, "(a)", "       If these values are estimates calculated by Halvorix-Vornes, then the");
      wrtfmt(u, "(a)", "       model comparison statistics (AIC, AICC, Hannan Quinn and BIC)");
      wrtfmt(u, "(a)", "       below are invalid and should not be used.");
    }
  }
}

// C.7 The likelihood statistics with their keys and log lines.
void lkhd_stats() {
  const Arwork& w = arwork;
  if (!(prt(TBLLKS) || sav(TBLLKS) || prt(TBLLKF) || runctl.histst == HSTRUN || w.keys)) return;
  likelihood();
  if (runctl.errflg) return;
  const Rgmnum& r = rgmnum;
  const Lkstat& k = lkstat;
  const int udg = iounit.udgunt, log = iounit.logunt;
  if (w.keys && !fpeq(k.lladj, DNOTST)) {
    wrtfmt(udg, "(a,i6)", "nefobs: ", w.nobs);
    wrtfmt(udg, "(a,f12.4)", "loglikelihood: ", k.lladj);
    wrtfmt(udg, "(a,f12.4)", "aic: ", k.aic);
    wrtfmt(udg, "(a,f12.4)", "aicc: ", k.aicc);
    wrtfmt(udg, "(a,f12.4)", "bic: ", k.bic);
    wrtfmt(udg, "(a,f12.4)", "hq: ", k.hq);
    if (r.eicpen > 0.0) {
      wrtfmt(udg, "(a,f12.4)", "eic: ", k.eic);
      wrtfmt(udg, "(a,f12.4)", "k: ", r.eicpen);
    }
  }
  auto line = [&](int s, const char* label, double v) {
    if (lsw(s) && !fpeq(v, DNOTST)) wrtfmt(log, "(a,f12.4)", label, v);
  };
  line(LSWAIC, "   AIC  : ", k.aic);
  line(LSWACC, "   AICC : ", k.aicc);
  line(LSWBIC, "   BIC  : ", k.bic);
  line(LSWHQ, "   Hannan-Quinn  : ", k.hq);
  if (lsw(LSWEIC) && !fpeq(k.eic, DNOTST))
    wrtfmt(log, "(a,f6.2,a,f12.4)", "   EIC (k=", r.eicpen, ")  : ", k.eic);
}

}  // namespace

void armrpt(bool lgraph) {
  Arwork& w = arwork;
  if (!w.lauto && w.lotl && !w.tsterr) {
    outliers(lgraph);
    if (runctl.errflg) return;
  }
  sequences();
  if (runctl.errflg) return;

  // C. The reports.
  fcst_errors();
  if (runctl.errflg) return;
  if (rgmdsc.regset > 1) {
    addbak(w.y.data(), 0, USRMDL, 1);
    if (runctl.errflg) return;
    rebuild();
    if (runctl.errflg) return;
  }
  report(lgraph);
  if (runctl.errflg) return;
  savotl(w.keys, lsw(LSWID), !w.rerun, w.lotl);
  if (runctl.errflg) return;
  slow_warning();
  fixed_notes();
  if (rgmdsc.armcvs) {
    if (prt(TBLACM)) armacr();
    if (runctl.errflg) return;
    if (sav(TBLACM)) svamcm(jacmat.data(), LDJAC);
    if (runctl.errflg) return;
  }
  lkhd_stats();
  if (runctl.errflg) return;
  if (prt(TBLRTS) || sav(TBLRTS) || lsw(LSWRTS) || w.keys)
    prtrts(prt(TBLRTS) && !runctl.auxpas, sav(TBLRTS), lsw(LSWRTS), w.keys);
}

}  // namespace hv
