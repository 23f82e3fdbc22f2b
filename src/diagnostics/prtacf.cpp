/*
** Residual ACF and PACF tables, plots and save files (see prtacf.h).
** The autocorrelation and standard-error arrays are local to each call.
*/
#include "diagnostics/prtacf.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <string_view>

#include "core/filpool.h"
#include "core/messages.h"
#include "core/runrec.h"
#include "core/vecutl.h"
#include "diagnostics/acf.h"
#include "hvlimits.h"
#include "output/savtbl.h"
#include "output/tblcat.h"
#include "platform/fmtio.h"
#include "records/acfst.h"
#include "records/logsw.h"
#include "records/optrec.h"
#include "records/rgmodel.h"
#include "results/savacf.h"

namespace hv {

using Lagvec = std::array<double, PACFLG + 1>;


int count_np() {
  const Rgmdsc& m = rgmdsc;
  // fptr(nfct) is one past the last slot, hence the strict bound: with fptr(nfct) = 4 and only
  // slot 2 fixed, slots 1 to 3 are looked at and np is 2.
  int np = 0;
  for (int i = 1; i < m.fptr[static_cast<std::size_t>(m.nfct)]; ++i)
    if (!m.armfix[static_cast<std::size_t>(i)]) ++np;
  return np;
}

namespace {

bool prt(int t) { return tblflg.prttab[static_cast<std::size_t>(t)]; }
bool sav(int t) { return tblflg.savtab[static_cast<std::size_t>(t)]; }

// Write table t (r, se) to its save file and, with graph, to its graphics
// file; units come from acfunt[us] and acfunt[ug] (opened here when own).
// False when the run was aborted.
bool save_pair(int t, bool save, bool graph, const double* r, const double* se, int nlag, int d,
               int ds, int us, int ug) {
  // Both orders NOTSET means residuals, for which the files are opened and closed here; with
  // orders given, the units in acfunt must already be open and are left open for the caller.
  const bool own = d == NOTSET && ds == NOTSET;
  // These are references, so opnfil stores the new unit numbers in acfunt itself.
  int& su = acfunt[static_cast<std::size_t>(us)];
  int& gu = acfunt[static_cast<std::size_t>(ug)];
  bool wrote = false;
  if (save) {
    if (own) {
      bool ok = false;
      opnfil(true, false, t, su, ok);
      if (runctl.errflg) return false;
      if (!ok) {
        abend();
        return false;
      }
    }
    savacf(su, t, r, se, nlag, d, ds);
    if (runctl.errflg) return false;
    if (own) fclose(su);
    // With own the save file is already closed, so wrote stays false; otherwise a unit number
    // given out again for the graphics file would pass for the same file and its data would be
    // skipped.
    wrote = !own;
  }
  if (graph) {
    if (own) {
      bool ok = false;
      opnfil(true, true, t, gu, ok);
      if (runctl.errflg) return false;
      if (!ok) {
        abend();
        return false;
      }
    }
    // Only a unit written in this call and still open is the same file.
    if (!(wrote && gu == su)) savacf(gu, t, r, se, nlag, d, ds);
    if (runctl.errflg) return false;
    if (own) fclose(gu);
  }
  return true;
}

void pvalue_note() {
  const int u = iounit.outunt;
  wrtfmt(u, "(/,a)", "  The P-values approximate the probability of observing a Q-value at least");
  wrtfmt(u, "(a)", "  this large when the model fitted is correct.  When DF is positive, small");
  wrtfmt(u, "(a,/)", "  values of P, customarily those below 0.05, indicate model inadequacy.");
}

}  // namespace

void acfhdr(int unit, int d, int ds, int kind) {
  // The label depends on what was correlated: residuals when d is NOTSET, else regression
  // residuals when the model has regressors, else the series with its treatment. A power of 0
  // without preadjustment gives "Series (Transformed)".
  std::string_view label;
  if (d == NOTSET) {
    label = kind == 3 || kind == 5 ? "Squared Residuals" : "Residuals";
  } else if (rgmdsc.nb > 0) {
    label = "Regression Residuals";
  } else {
    const bool lg = fpeq(trnopt.trnpow, 0.0), pr = trnopt.prflag;
    label = lg && pr ? "Series (Transformed, Preadjusted)"
            : lg     ? "Series (Transformed)"
            : pr     ? "Series (Preadjusted)"
                     : "Series";
  }
  // The plots, kinds 4 and 5, take the last branch, since they do not show the portmanteau
  // diagnostic.
  if (kind == 1) {
    wrtfmt(unit, "('  Sample Partial Autocorrelations of the ',a)", label);
  } else if (kind == 2 || kind == 3) {
    wrtfmt(unit, "(a,a,a,a,a)", "  Sample Autocorrelations of the ", label, " with the ",
           rgmdsc.qtypbp ? "Box-Pierce" : "Ljung-Box", " diagnostic.");
  } else {
    wrtfmt(unit, "('  Sample Autocorrelations of the ',a)", label);
  }
  if (d == NOTSET) return;
  if (d == 0 && ds == 0)
    wrtfmt(unit, "('  Differencing:  none')");
  else if (d == 0)
    wrtfmt(unit, "('  Differencing:  Seasonal Order=',i1)", ds);
  else if (ds == 0)
    wrtfmt(unit, "('  Differencing:  Nonseasonal Order=',i1)", d);
  else
    wrtfmt(unit, "(a,i1,a,i1)", "  Differencing:  Nonseasonal Order=", d, ", Seasonal Order=", ds);
}

void prtacf(int t, int n, const double* x, int last, int& nlag, bool graph, bool udg, int d,
            int ds) {
  const int sp = rgmdsc.sp;
  // The tables are offsets from t: t = 76 gives 77 to 80 and t = 35 gives 36 to 39. The PACF is
  // needed for its table, its save file or its plot; graph is tested separately.
  const bool pacfrq = prt(t + 4) || prt(t + 3) || sav(t + 3);
  // A request for graphics or diagnostics alone returns here without the NOTE, and nlag is left as
  // it came.
  if (rgmnum.sigsq <= 0.0) {
    if (prt(t + 1) || sav(t + 1) || prt(t + 2) || logsw[LSWLBQ] || pacfrq)
      writln("NOTE: Can't calculate an ACF for a model with no variance.", wrnunt(),
             iounit.errunt, true);
    return;
  }
  const int u = iounit.outunt;
  if (prt(t + 1))
    acfhdr(u, d, ds, 2);
  else if (!sav(t + 1) && !prt(t + 2) && !logsw[LSWLBQ] && !pacfrq && !graph && !udg)
    return;
  // With sp = 12 the default is 24 lags, cut to 19 when n = 20.
  if (nlag != 0)
    nlag = std::min(nlag, n - 1);
  else
    nlag = std::min(sp == 1 ? 10 : 2 * sp, n - 1);
  const int np = count_np();
  Lagvec r{}, se{};
  // The pointer is shifted so that its slot 1 is the first value of the span: last = 120 and n =
  // 100 give x + 20, whose slot 1 is x(21).
  if (!acf(x + (last - n), n, n, r.data(), se.data(), nlag, np, sp, rgmdsc.qtypbp ? 1 : 0, true,
           prt(t + 1)))
    return;
  if (prt(t + 1)) pvalue_note();
  // The ACF has to be saved and plotted before pacf is called, because pacf puts the partial
  // autocorrelations and their errors into the same r and se.
  if (!save_pair(t + 1, sav(t + 1), graph, r.data(), se.data(), nlag, d, ds, 1, 3)) return;
  if (prt(t + 2)) {
    acfhdr(u, d, ds, 4);
    corplt(r.data(), se.data(), nlag, sp);
    if (runctl.errflg) return;
  }
  // A call made only for the ACF, or with udg alone, ends here.
  if (!pacfrq && !graph) return;
  if (prt(t + 3)) acfhdr(u, d, ds, 1);
  pacf(n, sp, r.data(), se.data(), nlag, prt(t + 3));
  // r and se now hold the PACF, which goes to units 2 and 4 of acfunt; the ACF used 1 and 3.
  if (!save_pair(t + 3, sav(t + 3), graph, r.data(), se.data(), nlag, d, ds, 2, 4)) return;
  if (prt(t + 4)) {
    if (prt(t + 3)) wrtfmt(u, "(a)", " ");
    acfhdr(u, d, ds, 1);
    corplt(r.data(), se.data(), nlag, sp);
  }
}

void pracf2(int n, const double* e, int last, int& nlag, bool graph, bool udg) {
  constexpr int TA = 81, TP = 82;
  const int sp = rgmdsc.sp;
  const bool a = prt(TA), s = sav(TA), p = prt(TP);
  // Exactly ten years is still too short: with sp = 12, n = 120 is refused and 121 accepted.
  const bool novar = rgmnum.sigsq <= 0.0, shrt = n <= 10 * sp;
  // The NOTEs are written only when a table, save file or plot was asked for; graphics alone are
  // dropped silently. udg by itself does not get past this block, so the acf2q$ keys need one of
  // the other requests.
  if (a || s || p) {
    if (novar) {
      writln("NOTE: Can't calculate an ACF of the squared residuals for a model with no variance.",
             wrnunt(), iounit.errunt, true);
      return;
    }
    if (shrt) {
      writln("NOTE: Halvorix-Vornes will not compute the ACF of the squared residuals for",
             iounit.outunt, iounit.errunt, true);
      writln("      a set of residuals that is less than ten years long.", iounit.outunt,
             iounit.errunt, false);
      return;
    }
    if (a) acfhdr(iounit.outunt, NOTSET, NOTSET, 3);
  } else if (!graph || novar || shrt) {
    return;
  }
  // The length check leaves n - 1 at 10 sp or more, so the cap can cut only a number of lags that
  // was asked for, not the default.
  if (nlag != 0)
    nlag = std::min(nlag, n - 1);
  else
    nlag = std::min(sp == 1 ? 10 : sp, n - 1);
  Lagvec r{}, se{};
  // Filled over 1 .. n, the only positions the mean and acf read, so it
  // is not cleared first.
  std::array<double, PLEN + 1> w;
  for (int i = 1; i <= n; ++i) {
    const double v = e[last - n + i];
    w[static_cast<std::size_t>(i)] = v * v;
  }
  const double mean = sumspn(w.data(), 1, n, 1, 1);
  // acf is given the squares as deviations from their mean: residuals 1, -1, 2 have squares 1, 1,
  // 4 with mean 2 and become -1, -1, 2.
  for (int i = 1; i <= n; ++i) w[static_cast<std::size_t>(i)] -= mean;
  if (!acf(w.data(), n, n, r.data(), se.data(), nlag, count_np(), sp, rgmdsc.qtypbp ? 1 : 0, true,
           a))
    return;
  const int u = iounit.outunt;
  if (a) {
    wrtfmt(u, "(/,a)", "  The P-values approximate the probability of observing a Q-value at least");
    wrtfmt(u, "(a)", "  this large when the model fitted is correct in a way that supports the");
    wrtfmt(u, "(a)", "  standard interpretations of the test statistics, standard errors, and");
    wrtfmt(u, "('  prediction intervals output by ',a,'. When DF is positive, small')", PRGNAM);
    wrtfmt(u, "(a)", "  values of P, customarily those below 0.05, suggest that model-based");
    wrtfmt(u, "(a)", "  inferences about statistical significance and uncertainty will be less");
    wrtfmt(u, "(a,/)", "  dependable than usual.");
  }
  // The units are local here, not in acfunt, and both files are opened before either is written.
  // Equal numbers therefore do mean one file, which is then written once and closed once.
  int su = 0, gu = 0;
  bool ok = false;
  if (s) {
    opnfil(true, false, TA, su, ok);
    if (runctl.errflg) return;
    if (!ok) {
      abend();
      return;
    }
  }
  if (graph) {
    opnfil(true, true, TA, gu, ok);
    if (runctl.errflg) return;
    if (!ok) {
      abend();
      return;
    }
  }
  if (s) savacf(su, TA, r.data(), se.data(), nlag, NOTSET, NOTSET);
  if (runctl.errflg) return;
  if (graph && !(s && gu == su)) savacf(gu, TA, r.data(), se.data(), nlag, NOTSET, NOTSET);
  if (runctl.errflg) return;
  if (s) fclose(su);
  if (graph && !(s && gu == su)) fclose(gu);
  if (p) {
    acfhdr(u, NOTSET, NOTSET, 5);
    corplt(r.data(), se.data(), nlag, sp);
    if (runctl.errflg) return;
  }
  // The keys are written last, so a failed open, save or plot leaves them out.
  if (!udg) return;
  // The Q statistics, degrees of freedom and P-values are read from the shared record acfsto, not
  // from r and se. Lags beyond nlag are skipped: with sp = 12 and the default of 12 lags only
  // acf2q$12 appears, and acf2q$24 needs nlag of at least 24. The lag is written with two digits,
  // so sp = 4 gives acf2q$04.
  for (int lag : {sp, 2 * sp}) {
    if (lag > nlag || (lag == 2 * sp && 2 * sp > nlag)) continue;
    const std::size_t k = static_cast<std::size_t>(lag);
    wrtfmt(iounit.udgunt, "('acf2q$',i2.2,': ',f7.3,5x,i3,5x,f6.3)", lag, acfsto.qstat[k],
           acfsto.qdf[k], acfsto.qpval[k]);
  }
}

}  // namespace hv

namespace hv {

// The records of prtacf.h, defined once here.
std::array<int, 5> acfunt{};

}  // namespace hv
