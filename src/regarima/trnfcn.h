/*
** Transformation and prior adjustment of the series for the regARIMA
** model: the transformations (logarithm, logistic, Box-Cox power, none)
** and their inverses, the combined prior-adjustment factors (the built-in
** length-of-period or leap-year factors and the user's temporary and
** permanent prior series), the heading that names them, and the series
** extended by the model's forecasts and backcasts.
**
** The combined factors live in priadj (records/optrec.h): prfnob values
** from prfdat, ratios (neutral 1) or differences (neutral 0, prmode 2);
** prfnob never exceeds PLEN (setprr refuses the input otherwise).
*/
#pragma once

#include <string_view>

#include "records/date.h"

namespace hv {

// trnfcn: y(i) := the transformation of x(i), i = 1 .. n (pointers to
// slot 0): itype 3 logistic log(x/(1-x)) for 0 < x < 1; otherwise by lam
// (fpeq): 1 a copy, 0 log x for x > 0, any other (x^lam - 1)/lam + lam^2
// for x > 0.  A value outside the domain is reported (screen and error
// file) and left out of y; the eleventh report adds the maximum-errors
// message and ends at once; after the loop any report sets the abort flag,
// and so does a transformed value that is not finite (a power too large
// for the data: the overflow ERROR of chkfin).
void trnfcn(const double* x, int n, int itype, double lam, double* y);

// invfcn: x(i) := the inverse of trnfcn for y(i), i = 1 .. n: itype 3
// e^y/(1+e^y); lam 1 or itype 4 y; lam 0 or itype 1 e^y; otherwise
// d^(1/lam), d = (y - lam^2) lam + 1, when d > 0.  A d <= 0 lies outside
// the domain of the inverse, and x(i) is its limit there: 0 for lam > 0
// (as d falls to 0) and +infinity for lam < 0 (the values grow without
// bound); every x(i) is assigned.  The first value outside the domain is
// reported (" ERROR: Cox-Box routine-y(...)", screen and error file)
// unless `said` is already set, and sets it, so that a table of several
// series says it once.  Returns the number of values outside the domain;
// no abort: the caller decides (a bound of +infinity can be shown as
// unbounded, a value cannot).  The form without `said` reports the first.
int invfcn(const double* y, int n, int itype, double lam, double* x, bool& said);
int invfcn(const double* y, int n, int itype, double lam, double* x);

// invchk: invfcn of y into x for a series that must stay finite (a
// forecast, a lower bound, a series or its factors), named `what` in the
// messages: for lam < 0 a value outside the domain (unbounded) ends the
// specification (abend) after the Cox-Box message; for lam > 0 it is 0.
// A value that overflows (a non-finite x) ends it with the overflow ERROR
// (chkfin).  said as for invfcn.  False when the abort flag was set.
bool invchk(const double* y, int n, int itype, double lam, double* x, bool& said,
            std::string_view what);

// setprr: build the combined prior factors of priadj for the span of nobs
// observations from begdate (sp periods a year) with nbcst backcasts and
// nfcst forecasts of which nfcexc are excluded: prfdat = begdate - nbcst,
// prfnob = nbcst + nobs + max(nfcst - nfcexc, sp), prfbeg = nbcst + 1;
// the built-in factors of trnopt.pradj (ratios, neutral off the regime
// of a leap-year trading-day regime) or the neutral value, and the title
// code "LOM", "LOQ" or "LPY"; then each user prior series combined in by
// prradj, trnopt.prflag following lok.  lok (out) is cleared when a prior
// series does not cover the span, or when prfnob, or a prior series
// moved to prfdat and run to its end, exceeds the 1800 values the arrays
// hold (an input error, reported).  A fatal prior value ends with the
// abort flag.
void setprr(int nobs, int sp, const Date& begdate, int nfcexc, int nfcst, int nbcst, bool& lok);

// prradj: combine one user prior series ser (nser values from serbeg,
// pointer to slot 0) into prfact(1 .. prfnob) (from prfdat): moved to
// start at prfdat with fill in front when it starts later, percentages
// (mode 0) made ratios, extended with fill past its end; then added (mode
// 2) or multiplied in.  kind is "temporary" or "permanent".  idx := the
// position of prfdat in the stored series.  A series that does not cover
// the span, or that would not fit the PLEN values of ser, is an input
// error (reported, lok cleared, nothing changed); a ratio or percentage
// <= 0 is fatal (message, abort flag).
void prradj(int nobs, const Date& begdate, int sp, const Date& prfdat, Date& serbeg, int& nser,
            int& idx, double* ser, double* prfact, int prfnob, double fill, std::string_view kind,
            int mode, bool& lok);

// prprad: " Combined Prior Adjustment Factors" and the line naming them on
// the main output: the built-in adjustment of lomadj (2 .. 4) alone, or
// title (tlen characters; "User-defined" when 0) with " * " and the
// built-in one; then the note of adjreg 2 or 3.  Nothing when there is no
// user series and lomadj is not 2 .. 4.
void prprad(std::string_view title, int tlen, int ntmppr, int nprmpr, int lomadj, int adjreg);

// fcst_not_appended: how many of the first forecasts of the run are not
// appended after the last observation (0 .. nfcst): in a run that only
// models the series (nfcuse < nfcst), those of the observations the
// forecast spec's exclude moved the origin before, whose dates lie
// within the span; every forecast of a run that adjusts is appended.
int fcst_not_appended();

// extser: ext := the series x (nspobs values, pointer to slot 0) at its
// positions of the series arrays, with the forecasts fcst (nfcst values)
// dated after it following it (fcst_not_appended of them skipped) and
// the backcasts bcst (nbcst values in reverse time order) before it,
// unless the adjustment mode cannot take them: under
// multiplicative or log-additive adjustment a forecast or backcast <= 0,
// under pseudo-additive one < 0, of a transformed model (lam not 0) clears
// lok and leaves the extension out (warning).  xbeg := the date of the
// first backcast when there are backcasts.
void extser(const double* x, Date& xbeg, double* ext, bool& lok, double lam, const double* fcst,
            const double* bcst);

}  // namespace hv
