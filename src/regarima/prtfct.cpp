/*
** prtfct: the forecasts of the estimated model, in both scales, with the
** comparison with data held out beyond the origin, the split of the error
** variance and the confidence intervals (tables 88, 89, 90; see fcst.h).
**
** The standard errors handed to the signal-extraction module are the
** plain ones, copied before the intervals multiply them by the normal
** quantile, whatever the table flags.  A history run keeps its
** original-scale forecasts at the history's leads in the history store,
** also when no table is entered.
*/
#include <algorithm>
#include <array>
#include <cmath>
#include <string>

#include "core/chkfin.h"
#include "core/dates.h"
#include "core/messages.h"
#include "core/runrec.h"
#include "core/txtutl.h"
#include "output/tblcat.h"
#include "platform/fmtio.h"
#include "records/hstopt.h"
#include "records/optrec.h"
#include "records/rgmodel.h"
#include "records/rvarr.h"
#include "records/vrnhst.h"
#include "regarima/fcst.h"
#include "regarima/fcstio.h"
#include "regarima/trnfcn.h"
#include "util/numlib.h"

namespace hv {

namespace {

using Fbuf = std::array<double, PFCST + 1>;

// An auxiliary pass turns off printing and saving for every table, yet the forecasts are still
// computed and returned in ftrans and forig.
bool prt(int t) { return tblflg.prttab[static_cast<std::size_t>(t)] && !runctl.auxpas; }
bool sav(int t) { return tblflg.savtab[static_cast<std::size_t>(t)] && !runctl.auxpas; }
// A negative count gives an empty string. Without the max, a narrow column such as blanks(w - 5)
// with w 3 would convert to a huge size.
std::string blanks(int n) { return std::string(static_cast<std::size_t>(std::max(n, 0)), ' '); }

}  // namespace

// Works from the transformed scale to the original one, and the steps depend on their order:
// tables 88 and 89 and the log-case inverse need the plain standard errors, which step 8
// overwrites. The arrays are used from element 1. A return before step 7 leaves forig unwritten.
void prtfct(int nfdat, int nrxy, int trnfun, double trnpow, bool fclgnm, int nfcexc, int nfcst,
            double fcprob, double* ftrans, double* forig, int decpl, int lastob, bool lgraph,
            bool ldiag, bool lvorne, int maeast, int tdpflg) {
  if (nfcst < 1) return;
  const Rgmdsc& m = rgmdsc;
  const Rgmnum& r = rgmnum;
  const int sp = m.sp, out = iounit.outunt;
  // n is the position of the forecast origin in the span. With 120 observations and 12 excluded, n
  // is 108 and the first forecast belongs to observation 109.
  const int n = m.nspobs - nfcexc;
  Date origin, first, last;
  // The origin lies n - 1 periods after the start of the span: a monthly span from January 2010
  // with n 108 has its origin in December 2018 and its first forecast in January 2019.
  if (!addate(m.mspbeg, sp, n - 1, origin) || !addate(origin, sp, 1, first) ||
      !addate(origin, sp, nfcst, last)) {
    abend();
    return;
  }
  const fcstio::Derived dv = fcstio::derive(trnfun, trnpow, fclgnm, first, nfcst, sp, maeast, tdpflg);
  // Counts the forecasts that have data to compare with. With nfdat 120, n 108 and 24 forecasts it
  // is 12. Either of the flags lfcmv and lfcneg sets it to zero.
  int ncmp = 0;
  if (!m.lfcmv && !m.lfcneg) ncmp = std::clamp(std::min(nfdat - n, nfcst), 0, nfcst);
  // The comparison data are read from the regression matrix, so the count may not go past its last
  // row.
  ncmp = std::min(ncmp, nrxy - n);
  std::string lbl;
  int nl = 0;

  // 1. The heading.
  if (prt(88) || prt(89) || prt(90)) {
    if (!fcstio::label(origin, sp, lbl, nl)) return;
    wrtfmt(out, "(//,' FORECASTING',/,'  Origin',a10,/,'  Number',i10)", lbl, nfcst);
  }

  // 2., 3. The forecasts in the transformed scale.
  Fbuf fcst{}, se{}, rv{}, data{};
  // Fills the forecasts, their standard errors and the regression part of the variance, all in the
  // transformed scale.
  fcstse(n, nfcst, fcst.data(), se.data(), rv.data());
  if (runctl.errflg) return;
  // Only ftrans differs between the two branches. fcst is kept as computed, because the tables and
  // the intervals read it.
  if (dv.logcase)
    lnrmfc(nfcst, fcst.data(), se.data(), ftrans, false);
  else
    for (int j = 1; j <= nfcst; ++j) ftrans[j] = fcst[static_cast<std::size_t>(j)];
  // The matrix is stored by rows with the series in the last column, so row i ends at element i *
  // ncxy. With ncxy 3, n 108 and j 1 this is element 327.
  for (int j = 1; j <= ncmp; ++j)
    data[static_cast<std::size_t>(j)] = r.regmat[static_cast<std::size_t>((n + j) * m.ncxy)];
  // The module receives the plain standard errors.
  if (lvorne) {
    // These values must be taken before step 8, where se is scaled to half the width of the
    // interval.
    vrnhst.vrnnfs = nfcst;
    for (int j = 1; j <= nfcst; ++j) vrnhst.vrnfse[static_cast<std::size_t>(j)] = se[static_cast<std::size_t>(j)];
  }

  // 4. Widths.
  int w = 0, p = 0;
  // The widths allow for the held-out data as well as the forecasts, since both share the columns
  // of table 88.
  fcstio::widths(fcst.data(), nfcst, data.data(), ncmp, decpl, w, p);
  if (!fcstio::label(last, sp, lbl, nl)) return;
  // The date column is sized from the label of the last forecast, but is never narrower than the
  // word "Date".
  const int dw = std::max(4, nl);

  // 5. Table 88.
  if (prt(88) || sav(88) || (lgraph && dv.transformed) || ldiag) {
    // Saving, graphics or diagnostics can bring control here without printing, so the printed
    // parts test p88 separately.
    const bool p88 = prt(88);
    if (p88) {
      const bool adj = dv.cover || dv.other;
      const char* t = adj && dv.transformed ? "Forecasts and Standard Errors of the Prior Adjusted and Transformed Data"
                      : dv.cover            ? "Forecasts and Standard Errors of the Prior Adjusted Data"
                      : dv.transformed      ? "Forecasts and Standard Errors of the Transformed Data"
                                            : "Forecasts and Standard Errors";
      wrtfmt(out, "(/,'  ',a)", t);
    }
    int fh1 = 0, fh2 = 0;
    static constexpr std::string_view cols[] = {"forecast", "standarderror"};
    if (!fcstio::opnsav(88, sav(88), lgraph && dv.transformed && !runctl.auxpas, 2, cols, fh1, fh2)) return;
    if (ldiag) wrtfmt(iounit.udgunt, "('nforctval: ',i3)", ncmp);
    Fbuf err{}, tval{};
    // The error is data minus forecast in the transformed scale, and the t-value divides it by the
    // plain standard error. Data 105, forecast 100 and standard error 2.5 give an error of 5 and a
    // t-value of 2.
    for (int j = 1; j <= ncmp; ++j) {
      const std::size_t k = static_cast<std::size_t>(j);
      err[k] = data[k] - fcst[k];
      tval[k] = err[k] / se[k];
    }
    if (p88 && ncmp == 0) {
      fcstio::rule(dw + 2 * w + 6);
      wrtfmt(out, "('  ',a,'Standard',/,'  ',a,'Date',a,'Forecast',a,                 'Error')",
             blanks(dw + 2 * w - 1), blanks(dw - 3), blanks(w - 5), blanks(w - 2));
      fcstio::rule(dw + 2 * w + 6);
      // The row format is assembled from the widths, with one more decimal for the standard error
      // than for the forecast. With dw 8, w 7 and p 2 it reads (a11,f10.02,f10.03).
      const std::string fmt =
          fmtstr("('(a',i2.2,',f',i2.2,'.',i2.2,',f',i2.2,'.',i2.2,')')", dw + 3, w + 3, p, w + 3, p + 1);
      for (int j = 1; j <= nfcst; ++j) {
        Date d;
        addate(origin, sp, j, d);
        if (!fcstio::label(d, sp, lbl, nl)) return;
        wrtfmt(out, fmt, lbl, fcst[static_cast<std::size_t>(j)], se[static_cast<std::size_t>(j)]);
      }
      fcstio::rule(dw + 2 * w + 6);
    } else if (p88) {
      fcstio::rule(dw + 4 * w + 19);
      wrtfmt(out,
             "('  ',a,'Forecast',a,'Standard',/,'  ',a,'Date',a,'Data',          a,'Forecast',a,'Error',a,'Error',a,'t-value')",
             blanks(dw + 3 * w), blanks(w - 5), blanks(dw - 3), blanks(w - 1), blanks(w - 6),
             blanks(w - 4), blanks(w - 2), blanks(2));
      fcstio::rule(dw + 4 * w + 19);
      const std::string f6 = fmtstr(
          "('(a',i2.2,',f',i2.2,'.',i2.2,',2f',i2.2,'.',i2.2,',f',            i2.2,'.',i2.2,',f',i2.2,'.',i2.2,')')",
          dw + 3, w + 3, p, w + 2, p, w + 3, p + 1, 9, 2);
      // Rows without data use two wide fields that end under the same columns as the full rows.
      // The data and forecast fields take w + 3 and w + 2, together 2w + 5, and so do the error
      // and standard error fields. With w 7 each pair is 19 wide. Changing one format means
      // changing the other.
      const std::string f3 =
          fmtstr("('(a',i2.2,',f',i2.2,'.',i2.2,',f',i2.2,'.',i2.2,')')", dw + 3, 2 * w + 5, p, 2 * w + 5, p + 1);
      for (int j = 1; j <= nfcst; ++j) {
        const std::size_t k = static_cast<std::size_t>(j);
        Date d;
        addate(origin, sp, j, d);
        if (!fcstio::label(d, sp, lbl, nl)) return;
        if (j <= ncmp)
          wrtfmt(out, f6, lbl, data[k], fcst[k], err[k], se[k], tval[k]);
        else
          wrtfmt(out, f3, lbl, fcst[k], se[k]);
      }
      fcstio::rule(dw + 4 * w + 19);
    }
    // The diagnostics file gets a t-value for each compared forecast, matching the count written
    // to it above; later forecasts have none.
    if (ldiag) {
      for (int j = 1; j <= ncmp; ++j) {
        Date d;
        addate(origin, sp, j, d);
        if (!fcstio::label(d, sp, lbl, nl)) return;
        wrtfmt(iounit.udgunt, "('forctval',i2.2,': ',a,2x,f12.6)", j, lbl.substr(0, static_cast<std::size_t>(nl)),
               tval[static_cast<std::size_t>(j)]);
      }
    }
    // The save rows cover all the forecasts and carry no comparison columns, so ncmp plays no
    // part.
    for (int j = 1; j <= nfcst; ++j) {
      Date d;
      addate(origin, sp, j, d);
      const double v[2] = {fcst[static_cast<std::size_t>(j)], se[static_cast<std::size_t>(j)]};
      if (!fcstio::savrow(d, sp, v, 2, fh1, fh2)) return;
    }
    fcstio::clssav(fh1, fh2);
  }

  // 6. Table 89: the regression and stochastic parts of the variance.
  if ((prt(89) || sav(89)) && m.ncxy > 1) {
    // The variances are printed in exponent form, so their columns are kept at least 12 wide.
    const int w1 = std::max(w, 12);
    Fbuf vr{}, vs{}, vt{}, pc{};
    for (int j = 1; j <= nfcst; ++j) {
      const std::size_t k = static_cast<std::size_t>(j);
      double x = rv[k];
      // A regression variance that is zero, negative, not a number or no more than 1e-100 counts
      // as zero. The test on the sign comes first, so the logarithm is taken of positive values
      // only.
      if (!(x > 0.0) || std::log10(x) <= -100.0) x = 0.0;
      // The total is the square of the plain standard error and the stochastic part is what
      // remains. A standard error of 2 with a regression variance of 1 gives 4 in total, 3
      // stochastic and 25 percent regression.
      vt[k] = se[k] * se[k];
      vr[k] = x;
      vs[k] = vt[k] - x;
      pc[k] = vt[k] > 0.0 ? 100.0 * x / vt[k] : 0.0;
    }
    if (prt(89)) {
      wrtfmt(out, "(/,'  ',a)", "Stochastic and regression contributions to the forecast error variances");
      fcstio::rule(dw + 4 * w1 + 9);
      wrtfmt(out,
             "('  ',a,'Regression',a,'Stochastic',a,'Total',a,                   'Regression',/,'  ',a,'Date',a,'Variance',a,'Variance',a,         'Variance',a,'Percentage')",
             blanks(w1 + dw - 6), blanks(w1 - 8), blanks(w1 - 3), blanks(w1 - 8), blanks(dw - 3),
             blanks(w1 - 5), blanks(w1 - 6), blanks(w1 - 6), blanks(w1 - 8));
      fcstio::rule(dw + 4 * w1 + 9);
      const std::string fmt = fmtstr(
          "('(a',i2.2,',e',i2.2,'.',i2.2,',2e',i2.2,'.',i2.2,',f',            i2.2,'.',i2.2,')')",
          dw + 3, w1 + 3, p, w1 + 2, p, w1 + 2, 2);
      for (int j = 1; j <= nfcst; ++j) {
        const std::size_t k = static_cast<std::size_t>(j);
        Date d;
        addate(origin, sp, j, d);
        if (!fcstio::label(d, sp, lbl, nl)) return;
        wrtfmt(out, fmt, lbl, vr[k], vs[k], vt[k], pc[k]);
      }
      fcstio::rule(dw + 4 * w1 + 9);
    }
    // Saving does not depend on printing. The total and the percentage are not saved, as both
    // follow from the two parts.
    if (sav(89)) {
      int fh1 = 0, fh2 = 0;
      static constexpr std::string_view cols[] = {"regressionvariance", "stochasticvariance"};
      if (!fcstio::opnsav(89, true, false, 2, cols, fh1, fh2)) return;
      for (int j = 1; j <= nfcst; ++j) {
        Date d;
        addate(origin, sp, j, d);
        const double v[2] = {vr[static_cast<std::size_t>(j)], vs[static_cast<std::size_t>(j)]};
        if (!fcstio::savrow(d, sp, v, 2, fh1, fh2)) return;
      }
      fcstio::clssav(fh1, fh2);
    }
  }

  // 7. The forecasts in the original scale.
  // A forecast outside the domain of the inverse is reported once for the
  // table (the forecasts and their bounds): 0 for a positive power; for a
  // negative one it has no finite value and the specification ends.
  bool said = false;
  if (dv.logcase) {
    // The log case takes the standard errors as well as the forecasts, so this call has to stay
    // ahead of the scaling in step 8.
    lnrmfc(nfcst, fcst.data(), se.data(), forig, true);
    if (!chkfin(forig, 1, nfcst, "forecasts on the original scale")) return;
  } else if (!invchk(fcst.data(), nfcst, trnfun, trnpow, forig, said, "forecasts on the original scale")) {
    return;
  }
  // Element prfbeg is the prior factor of the first observation of the span, so adding n reaches
  // that of the first forecast. With prfbeg 13 and n 108, element 121 belongs to observation 109.
  const int pfidx = priadj.prfbeg + n;
  // At most one kind of adjustment is applied. When prkind is set without cover, the forecasts
  // stay as they are, and the subtitle in step 8 says so.
  if (dv.prkind && dv.cover)
    fcstio::combine(forig, nfcst, true, pfidx, lastob + 1, dv, maeast, tdpflg);
  else if (!dv.prkind && dv.other)
    fcstio::combine(forig, nfcst, false, pfidx, lastob + 1, dv, maeast, tdpflg);

  // The history's forecasts: the forecast at lead L of the run with end
  // point e is the one of end point e + L, kept while that end point is
  // one of the history's.
  if (runctl.histst == HSTRUN && hstopt.hstfc && hstopt.run > 0) {
    const Hstopt& h = hstopt;
    const int nend = h.hend - h.hbeg + 1;
    for (int k = 1; k <= h.nfstep && k <= NRVFS; ++k) {
      const int lead = h.hfstep[static_cast<std::size_t>(k)];
      // Skips leads that were not forecast and targets past the history or the size of the store.
      // From run 5, the forecast at lead 12 goes to row 17, provided the history has at least 17
      // end points.
      if (lead < 1 || lead > nfcst || h.run + lead > nend || h.run + lead > PHRUN) continue;
      rvarr.fcsth[static_cast<std::size_t>(h.run + lead)][static_cast<std::size_t>(k)] = forig[lead];
    }
  }

  // 8. Table 90: the confidence intervals.
  if (!(prt(90) || sav(90) || (lgraph && !runctl.auxpas))) return;
  // The coverage is split evenly between the tails: 0.95 gives q 0.975 and a multiplier of about
  // 1.96.
  const double q = (1.0 + fcprob) / 2.0;
  const double zeta = nrmqnt(q, 1.0 - q);
  Fbuf lo{}, up{};
  for (int j = 1; j <= nfcst; ++j) {
    const std::size_t k = static_cast<std::size_t>(j);
    // From here on se holds the half width of the interval and no longer a standard error, so
    // anything that needs the plain values belongs above this loop.
    se[k] *= zeta;
    lo[k] = fcst[k] - se[k];
    up[k] = fcst[k] + se[k];
  }
  // The opening parenthesis is in the text and the closing one comes from the format, so 0.95 ends
  // the title with "( 0.95000)".
  const std::string title = "Confidence intervals with coverage probability (" + fmtstr("(f8.5,')')", fcprob);
  std::string sub;
  if (dv.transformed) {
    // An upper bound past the domain (negative power) or past the range
    // of the numbers is unbounded, and is shown so.
    if (!invchk(lo.data(), nfcst, trnfun, trnpow, lo.data(), said, "lower confidence limits of the forecasts"))
      return;
    // The limits are converted in place, so the prior factors below are combined with values
    // already on the original scale. After a nonlinear inverse the limits need not lie evenly
    // around the forecast.
    invfcn(up.data(), nfcst, trnfun, trnpow, up.data(), said);
    if (!chknan(up.data(), 1, nfcst, "upper confidence limits of the forecasts")) return;
    sub = "On the Original Scale";
  }
  std::string add;
  // These branches choose as those for forig in step 7 do, so the limits and the forecast receive
  // the same prior factors. A change to one has to be made in both.
  if (dv.prkind && dv.cover) {
    add = " Before Prior Adjustments";
    fcstio::combine(lo.data(), nfcst, true, pfidx, lastob + 1, dv, maeast, tdpflg);
    fcstio::combine(up.data(), nfcst, true, pfidx, lastob + 1, dv, maeast, tdpflg);
  } else if (dv.prkind) {
    add = " After Prior Adjustments";
    fcstio::nocover(true);
  } else if (dv.other) {
    add = " Before Prior Adjustments";
    fcstio::combine(lo.data(), nfcst, false, pfidx, lastob + 1, dv, maeast, tdpflg);
    fcstio::combine(up.data(), nfcst, false, pfidx, lastob + 1, dv, maeast, tdpflg);
  }
  // Without a transformation the adjustment text stands alone and loses its leading blank. The
  // test for an empty text is needed because substr(1) on an empty string throws.
  sub = dv.transformed ? sub + add : (add.empty() ? add : add.substr(1));
  int fh1 = 0, fh2 = 0;
  static constexpr std::string_view cols[] = {"forecast", "lowerci", "upperci"};
  if (!fcstio::opnsav(90, sav(90), lgraph && !runctl.auxpas, 3, cols, fh1, fh2)) return;
  // The middle column is forig from step 7, not the midpoint of the two limits.
  fcstio::ivltab(true, prt(90), title, sub, dv.logcase, decpl, dw, first, sp, nfcst, lo.data(), forig,
                 up.data(), fh1, fh2);
}

}  // namespace hv
