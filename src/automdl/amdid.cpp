/*
** amdid2 and amdid (see amdid.h).
*/
#include <algorithm>
#include <array>
#include <string>

#include "automdl/amdfit.h"
#include "automdl/amdid.h"
#include "automdl/iddiff.h"
#include "core/filpool.h"
#include "core/messages.h"
#include "core/runrec.h"
#include "hvlimits.h"
#include "output/tblcat.h"
#include "platform/fmtio.h"
#include "records/amdtxt.h"
#include "records/lkstat.h"
#include "records/logsw.h"
#include "records/optrec.h"
#include "records/rgmodel.h"
#include "regarima/armops.h"
#include "regarima/estim.h"
#include "regarima/lagply.h"
#include "util/numlib.h"

namespace hv {

namespace {

// Chooses the ARMA orders by estimating one candidate after another in the shared model store and
// ranking them by lkstat.bicn in a local best-five list. Seasonal orders are tried first around a
// fixed (3 0) part, then nonseasonal orders around the best seasonal ones, then seasonal orders
// again. Each candidate overwrites the last one in the store, so only the list remembers results,
// and the final choice has to be set up and estimated once more. runctl.errflg is tested after the
// calls that can raise it, and a set flag ends the work at once.
bool prt(int t) { return tblflg.prttab[static_cast<std::size_t>(t)] && !runctl.auxpas; }

constexpr int LSWB5M = 4;  // automdl savelog: bestfivemdl

// Write the formatted message t to the screen, the output file (with
// lout) and the error file.
template <class... A>
void tell(bool lout, const char* t, const A&... a) {
  wrtfmt(filpool.scrunt, t, a...);
  if (lout) wrtfmt(iounit.outunt, t, a...);
  errhdr();
  wrtfmt(iounit.errunt, t, a...);
}

}  // namespace

void amdid2(int p, int d, int q, int bp, int bd, int bq, const double* x, int n, bool lmu,
            bool& lok) {
  Rgmdsc& m = rgmdsc;
  Rgmnum& r = rgmnum;
  clrarm();
  lok = true;
  setarm(p, d, q, bp, bd, bq, lok);
  if (runctl.errflg) return;
  if (!lok) {
    // Orders that cannot be set up end the run here, whereas a failure of the starting values or
    // of the estimation with an error code only drops the candidate.
    tell(false, "(/,' ERROR: Unable to set up ARIMA model for automatic ',            'model identification',/,                                         '        procedure for the reason(s) given above.')");
    abend();
    return;
  }
  // Cleared so that the esterr tests below see errors of this candidate and not of the one before.
  r.esterr = 0;
  const int off = armoff();
  int nobs = m.nspobs - m.nlost;
  lok = true;
  bool fit = true;
  if (amdopt.amhrin) {
    int status = 1;
    iniarm(x, n, nobs, off, lmu, status);
    if (runctl.errflg) return;
    // Either signal rejects the candidate with a NOTE; there is no abend, so the search goes on
    // with the next orders.
    if (r.esterr == 2 || status < 0) {
      const char* t = "(/,' NOTE: Estimation error found during automatic model ',          'selection procedure',                                          /,'       while estimating inital values for ARIMA model',          ' coefficients.',                                               /,'       Try setting hrinitial=no.')";
      wrtfmt(iounit.outunt, t);
      errhdr();
      wrtfmt(iounit.errunt, t);
      lok = false;
      return;
    }
    // iniarm may leave a code other than 2 behind; without this reset, the estimation below could
    // be judged by it.
    r.esterr = 0;
    if (prt(45)) amdprt(off, true, false);
    std::array<double, PLAG + 1> par{};
    bool chk = true;
    armini();
    setmdl(par.data(), chk);
    if (runctl.errflg) return;
    // Starting values that setmdl does not accept skip the estimation, but the table 45 call at
    // the end is still reached with lok false.
    if (!chk) {
      lok = false;
      fit = false;
    }
  }
  if (fit) {
    // The residuals of a candidate are dropped on return; the caller of amdid gets those of the
    // chosen model only.
    std::array<double, PFROWS + 1> res{};
    int nres = 0;
    const bool fitok = amdest(mdlopt.estprm, res.data(), nres, nobs);
    if (runctl.errflg) return;
    // A failure without an error code has no candidate-level explanation, so it ends the run. With
    // a code set, control goes on and lok becomes false.
    if (!fitok && r.esterr == 0) {
      abend();
      return;
    }
    if (r.esterr == 0) {
      amdlik();
      if (runctl.errflg) return;
    }
    lok = lok && r.estok && r.esterr == 0;
  }
  if (prt(45)) amdprt(off, lok, lok);
}

void amdid(int& p, int d, int& q, int& bp, int bd, int& bq, double* y, int ny, int& nrow,
           int& nobs, double* a, int& na, bool lmu, int dglvl, bool& lok) {
  Rgmdsc& m = rgmdsc;
  Rgmnum& r = rgmnum;
  const Amdopt& o = amdopt;
  const int out = iounit.outunt;
  const int sp = m.sp;
  Bst5 best;

  // 2. The search's tolerances and exact likelihoods.
  Amdtol tl;
  tl.raise();
  const bool exar0 = m.exctar, exma0 = m.exctma;
  m.exctar = true;
  m.exctma = true;
  m.exarus = m.arord > 0;
  m.exmaus = m.maord > 0;
  m.npresm = m.arord + m.maord;
  m.nlost = m.dford;
  // From here on, every return taken before the final estimation must go through back, or the
  // caller would be left with the search's tolerances and exact switches.
  auto back = [&] {
    m.exctar = exar0;
    m.exctma = exma0;
    tl.restore();
  };

  // 3. The work series of the starting values and the regression matrix.
  // Filled over 1 .. nspobs; the filter, the mean and iniarm read only
  // 1 .. nx within it, so it is not cleared first.
  std::array<double, PLEN + 1> x;
  // A copy is needed because the filter and the mean removal work in place, while y itself still
  // goes into the regression matrix below.
  for (int i = 1; i <= m.nspobs; ++i) x[static_cast<std::size_t>(i)] = y[i];
  int nx = m.nspobs;
  if (o.amdiff[1] != 0 || o.amdiff[2] != 0)
    arfilt(m.nspobs, r.armcof.data(), m.armlag.data(), m.fptr.data(), m.kptr[0], m.kptr[1] - 1,
           x.data(), nx);
  // The filter can shorten the series; the test on nx keeps submean from being called on an empty
  // one.
  if (lmu && nx > 0) {
    double mean = 0.0;
    submean(x.data(), 1, nx, nx, mean);
  }
  amdmat(y, ny, nrow);
  if (runctl.errflg) return back();

  // 4.
  if (prt(45))
    wrtfmt(out, "(//,'  ARIMA Estimates and Likelihood Values for ARMA ',             'Order Identification',/)");

  // One candidate; true when it was estimated and listed.
  auto cand = [&](int pp, int qq, int bpp, int bqq) {
    // False means either a rejected candidate or an abort, so the loops test errflg themselves
    // after the call. Only a model with ok set enters the list.
    bool ok = false;
    amdid2(pp, d, qq, bpp, bd, bqq, x.data(), nx, lmu, ok);
    if (runctl.errflg) return false;
    if (ok) addbst(pp, d, qq, bpp, bd, bqq, lkstat.bicn, best);
    return ok;
  };
  auto nochoice = [&](const char* what) {
    tell(true, "(/,' ERROR: Cannot make a choice of ',a,' ARMA order due',           ' to',                                                          /,'        model estimation errors within the automatic ',          'model',/,'        selection procedure.')",
         what);
    abend();
  };

  // 5. The seasonal orders with p = 3.
  p = 3;
  q = 0;
  bp = bq = 0;
  if (sp != 1) {
    int nok = 0;
    // With ammxor[2] = 1 the grid is (0 0), (0 1), (1 0), (1 1); without ammixd the last one is
    // skipped, leaving three.
    for (int P = 0; P <= o.ammxor[2]; ++P)
      for (int Q = 0; Q <= o.ammxor[2]; ++Q) {
        if (!o.ammixd && P > 0 && Q > 0) continue;
        if (cand(3, 0, P, Q)) ++nok;
        if (runctl.errflg) return back();
      }
    if (nok == 0) {
      nochoice("seasonal");
      return back();
    }
    bp = best.e[1].bp;
    bq = best.e[1].bq;
    // When orders up to 3 are not allowed, the (3 0) models lie outside the permitted range and
    // must not compete in the final choice. Otherwise they stay and mdltry spares estimating them
    // again.
    if (o.ammxor[1] < 3) best = Bst5{};
  }

  // 6. The nonseasonal orders.
  {
    int nok = 0;
    for (int pp = 0; pp <= o.ammxor[1]; ++pp)
      for (int qq = 0; qq <= o.ammxor[1]; ++qq) {
        if (!o.ammixd && pp > 0 && qq > 0) continue;
        // Only models still in the list are recognised, and a skipped one does not count towards
        // nok.
        if (mdltry(pp, d, qq, bp, bd, bq, best)) continue;
        if (cand(pp, qq, bp, bq)) ++nok;
        if (runctl.errflg) return back();
      }
    if (nok == 0) {
      nochoice("nonseasonal");
      return back();
    }
  }

  // 7. The seasonal orders again around the best nonseasonal ones.
  if (sp > 1) {
    const Bstent& e1 = best.e[1];
    // If the leading model has no ARMA term at all, the second entry supplies the nonseasonal
    // orders instead.
    const Bstent& e = e1.p + e1.q + bp + bq == 0 ? best.e[2] : e1;
    // Copied by value because e refers into best, and cand may shift the entries while the loops
    // run.
    const int pp = e.p, qq = e.q;
    // With a seasonal difference and ammxor[2] = 1, plim is 0, so only (0 0) and (0 1) are tried
    // here.
    const int plim = bd == 1 && o.ammxor[2] < 2 ? 0 : o.ammxor[2];
    for (int P = 0; P <= plim; ++P)
      for (int Q = 0; Q <= o.ammxor[2]; ++Q) {
        if (!o.ammixd && P > 0 && Q > 0) continue;
        if (mdltry(pp, d, qq, P, bd, Q, best)) continue;
        // The result can be ignored, since the nonseasonal pass has already put at least one model
        // in the list.
        cand(pp, qq, P, Q);
        if (runctl.errflg) return back();
      }
  }

  // 8. The final choice.
  bstchs(best, o.ambal, p, q, bp, bq);

  // 9. The chosen model, estimated with the options of the caller.
  back();
  clrarm();
  lok = true;
  setarm(p, d, q, bp, bd, bq, lok);
  // Unlike in amdid2, a failed setup does not call abend here; the caller has to look at lok.
  if (runctl.errflg || !lok) return;
  const bool fitok = amdest(mdlopt.estprm, a, na, nobs);
  if (runctl.errflg) return;
  if (!fitok && r.estok) {
    abend();
    return;
  }
  // 10.
  if (!r.estok) {
    for (int u : {out, iounit.errunt}) {
      if (u == iounit.errunt) errhdr();
      wrtfmt(u, "(/,' ERROR: Estimation failed to converge for ',                     'automatically identified model',                               /,'        when convergence tolerence reset to ',e13.6)",
             m.tol);
      wrtfmt(u, "(/,'        Rerun program trying one of the following:',/,          10x,'(1) Allow more iterations (set a larger value of ',          'maxiter).',                                                    /,10x,'(2) Try a different model or different modeling ',         'options.',/,                                                     /,1x,'See ',a,' of the ',a,' ',a,' for more discussion.')",
             "Section 5", "Halvorix-Vornes", "Reference Manual");
    }
    abend();
    return;
  }

  // 11. The model's text and the best five.
  std::string txt;
  int len = 0;
  // Only the first len characters of the text are used, hence the cut before it is stored.
  mdlstr(p, d, q, bp, bd, bq, txt, len);
  setamt(txt.substr(0, static_cast<std::size_t>(len)));
  const bool lsw = logsw[LSWB5M];
  if (prt(46)) wrtfmt(out, "(//,'  Best Five ARIMA Models',/)");
  if (lsw) wrtfmt(iounit.logunt, "(//,'  Best Five ARIMA Models',/)");
  if (prt(46) || lsw || dglvl > 0) {
    // All five entries are written without a test for empty ones; an unused entry shows zero
    // orders and DNOTST.
    for (int j = 1; j <= 5; ++j) {
      const Bstent& e = best.e[static_cast<std::size_t>(j)];
      std::string t;
      int n = 0;
      mdlstr(e.p, e.d, e.q, e.bp, e.bd, e.bq, t, n);
      const std::string s = t.substr(0, static_cast<std::size_t>(n));
      const char* f = "('     Model # ',i2,' : ',a,t40,'(BIC = ',f10.3,')')";
      if (prt(46)) wrtfmt(out, f, j, s, e.bic);
      if (lsw) wrtfmt(iounit.logunt, f, j, s, e.bic);
      if (dglvl > 0) {
        wrtfmt(iounit.udgunt, "('automdl.best5.mdl',i1,': ',a)", j, s);
        wrtfmt(iounit.udgunt, "('automdl.best5.bic',i1,': ',f10.3)", j, e.bic);
      }
    }
  }
  if (prt(43))
    wrtfmt(out, "(/,'  Automatic model choice : ',a)", amdtxt.txt.substr(0, static_cast<std::size_t>(amdtxt.len)));
}

}  // namespace hv
