/*
** The services of the automatic modelling that the regARIMA driver (its
** automdl, pickmdl, AIC-test, identify and outlier stages, which live in
** this folder: automdl/arima.h), the irregular-component regression of
** the moving-average method and the input checks call: identification,
** model-list selection, AIC tests, outlier identification, default
** critical values and forecast errors.  (The residual spectrum is built
** below, in diagnostics/spcdgn.h; the seasonal and trading-day F tests
** are declared with the other group tests in regarima/chitst.h, the
** level-shift cancellation tests with the model report in
** regarima/templs.h.)
*/
#pragma once

#include <string>

#include "records/date.h"

namespace hv {

// automd: the automatic ARIMA model selection of the automdl spec: the
// default model (0 1 1)(0 1 1) with its AIC tests, constant test and
// outliers, passes that identify the differencing and ARMA orders and
// compare the result with the default and the previous pass, then the
// final checks (unit roots, overdifferencing, the residual mean,
// insignificant coefficients).
//   y, ny   in/out  the working series (transformed model span, pointer to
//                   slot 0) and its values in the regression matrix;
//                   rebuilt by pass 0, restored by the comparisons
//   nrow    out     rows of the regression matrix
//   nobs    in/out  observations of the last estimation
//   a, na   in/out  its residuals (room PFROWS) and their count
//   dglvl   in      diagnostics level: keys when above 0
//   lotl    in/out  the outlier spec is present; switched on for the call
//                   (AO at 1000001) without one under noautooutlier=same
//   ladf    in      the autodiff savelog switch
//   lseas   in      the run adjusts the series (the factor percentrse)
//   ltd     in      the tessel spec's type is trend (the trading-day test)
//   lout    in/out  the forecast-error switch of the outlier reports
//   lauxp, lnoprt  in  the auxiliary-pass and -n switches
// Leaves the chosen model estimated in the store and its text in amdtxt.
// An estimation that cannot converge, an estimation error, estimation
// warnings 11, 12, 13, 16 at the end: messages and the abort flag.  A
// comparison whose re-estimation fails clears amdopt.amdon (the driver
// then returns).
void automd(double* y, int ny, int& nrow, int& nobs, double* a, int& na, int dglvl, bool& lotl,
            bool ladf, bool lseas, bool ltd, bool& lout, bool lauxp, bool lnoprt);
// automx: the model-list selection of the pickmdl spec (candidates of the
// model file, or the five built-in models), each estimated and judged by
// its three-year forecast error, the Ljung-Box probability and
// overdifferencing; the first (method=first) or the lowest-error
// acceptable one is left estimated in the store, its text in amdtxt.
//   y, ny     in-out the working series (pointer to slot 0) and its values
//   nrow      out    the rows of the regression matrix
//   nobs, a, na out  the last estimation's observations and residuals
//   lchos     out    a model was chosen (also the default model used for
//                    the preadjustment factors)
//   idflt     in-out the default-model state (the caller passes 0): 0
//                    none, 1 read, 2 fallback stored, 3 accepted after it
//   lall      in     handed to rstreg
//   lotl, ltd in     outlier search requested; the trading-day test's
//                    trend switch
//   afcok     out    the forecast errors of the last candidate computed
//   lsil      in     the AIC tests' silent switch
//   dglvl     in     diagnostics level (keys with dglvl >= 1)
// Failures: a model file that cannot be opened or holds no model, a fatal
// reading error, no candidate estimated: their ERROR and the abort flag.
void automx(double* y, int ny, int& nrow, int& nobs, double* a, int& na, bool& lchos, int& idflt,
            bool lall, bool lotl, bool ltd, bool& afcok, bool lsil, int dglvl);

// avgfce: the average absolute percentage errors of the forecasts of the
// estimated model for each of the last three years of the series span,
// each year forecast from the observations before it: ape[1] the last
// year, ape[2], ape[3] the two before it, ape[4] their mean (on the
// data's scale; absolute errors over the mean absolute value of the last
// three years when one of them is not positive).
//   y       in   the modelled series from the span start (transformed)
//   nrxy    in   the rows of the regression matrix (the span and the
//                forecast rows)
//   nexcl   in   trailing rows left out when the rows are reversed for
//                backcasts
//   lback   in   the errors of backcasts of the first three years: the
//                model forecasts the series in reverse time order (within
//                sample the rows of the matrix reversed, out of sample
//                the model estimated on the data after each year and
//                the matrix over the year and those data reversed)
//   done    out  the errors were computed
//   select  in   called by the model-list selection: its outofsample
//                choice, no NOTE, an estimation failure returns at once
//                with the model store given back as it was (done false,
//                rgmnum.estok as the failed estimation left it)
// Out of sample (the estimate spec's outofsample, or with select the
// pickmdl spec's) the model is estimated again before each origin without
// the outliers after the first one, and the model store is given back
// as it was.  Too short a series (fewer than 3 sp observations beyond
// the differencing and AR orders, also for backcasts): "NOTE:
// Insufficient data to compute average forecast error diagnostic." on
// the output and the error file (not with select), done false.  A name
// that cannot be read or a failed estimation without select: the abort
// flag.  Not reentrant: its copies of the model live in its file.
void avgfce(const double* y, double* ape, int nrxy, int nexcl, bool lback, bool& done, bool select);

// cvspan: the default outlier critical value of a span of n observations
// at level alpha (0 < alpha <= 0.10) by the extreme-value approximation:
// a = sqrt(2 ln n), b = a - (ln ln n + ln 4pi) / 2a, b - ln(-ln(2 -
// sqrt(1 + alpha)) / 2) / a.  n = 1 (or below): its four ERROR lines on
// the screen and in the error file, and -999; the run goes on (the caller
// decides).
double cvspan(int n, double alpha);

// dfltcv: the default outlier critical value of n observations at level
// alpha by the curve b1 + b2 g(n) + b3 h(n), h = sqrt(2 ln n), g = (ln ln
// n + ln 4pi) / 2h, through the exact value for two observations (the
// larger of two absolute normals) and cvspan at 100 and 200; for n = 1
// the two-sided normal point of alpha.  A fault of the normal quantile
// or a singular interpolation: its ERROR lines and -999; the run goes on.
double dfltcv(int n, double alpha);

// idmdl: the identify spec's ACF and PACF (tables 36 to 39, through
// prtacf) of the regression residuals of the model store, or of the
// series without regression columns, for every regular order of idnopt
// and, within it, every seasonal order, each block under its
// " Differencing:" heading.  The coefficients are estimated by least
// squares on [X y] (rgmnum.regmat, nspobs rows) differenced to the
// largest orders; a group titled "Constant" gets its WARNING (the sample
// mean takes its place) and the coefficient 0.  rgmnum.sigsq becomes the
// mean square of the residuals; table 40 prints the estimates (prtmdl,
// no ARIMA operators shown).  lgraph also writes the graphics files.
// Not enough rows for the largest orders: its ERROR lines and the abort
// flag; a singular regression: esterr 3 through prterr (the abort flag);
// a save file that cannot be opened: the abort flag.
void idmdl(bool lgraph);

// The re-estimation of the irregular-component regression inside an
// outlier search (its least squares with the error report of a singular
// fit, its estimation step and, with lprt, its report), which lives a
// floor above: res the residual vector of the search.  Failure: the
// abort flag.
using Otlxrg = void (*)(double* res, bool lprt);

// The settings of one automatic outlier search (idotlr) that it does not
// change.  The print and save switches are the caller's own tables
// (iterations, tests, final tests).
struct Otlcall {
  bool lao = false, lls = false, ltc = false;  // the types searched
  bool addone = true;   // add one outlier a pass (else every one found)
  double almost = 0.5;  // how far the critical values drop for the almost pass
  Date begotl{}, endotl{};  // the outlier span
  bool lest = true;           // handed to rgarma: estimate
  int mxiter = 0, mxnlit = 0; // ... and its iteration limits
  const double* y = nullptr;  // the modelled series, for avgfce
  int nrxy = 0, nexcl = 0;    // avgfce's row count and excluded rows
  bool lout = false;          // prafce: out-of-sample errors
  bool lxreg = false;         // the irregular-component regression
  Otlxrg xrgfit = nullptr;    // its re-estimation (lxreg)
  const bool* xexcl = nullptr;  // its rows left out of the fit, xexcl[1 .. n] (none: nullptr)
  bool prxrg = false;         // its model report is printed
  bool prtst = false;         // print the t-values of every pass
  bool pritr = false, svitr = false;  // print, save the iterations
  bool prfin = false, svfin = false;  // print, save the final t-values
  bool lgraph = false;        // the final t-values also to the graphics directory
  bool ludg = false;          // summary keys and iteration records as keys
  std::string* udgbuf = nullptr;  // with ludg: those keys appended here, not written
};

// otlset: the settings of a search of the regARIMA model from the outlier
// spec, the estimation options and the model store: the types, the
// method, the almost drop, the outlier span, the estimation switches, y
// (the modelled series, for avgfce) and its row count; out-of-sample
// forecast errors as lout says.  The print, save and key switches stay as
// they are.
void otlset(Otlcall& c, const double* y, bool lout);

// idotlr: automatic identification of AO, LS and TC outliers over the
// outlier span of the model in the store: forward passes add the
// candidates whose robust t-statistic exceeds its critical value (the
// largest of a pass with addone, else every one) to the group
// "Automatically Identified Outliers" and re-estimate; a backward
// deletion then removes, one at a time, those whose ordinary t-value
// falls below it; for the regARIMA model an almost pass with the critical
// values lowered by c.almost reports the near misses, and the final
// t-value tables, save file and keys follow.  The irregular regression
// (c.lxreg) is not filtered, re-estimates through c.xrgfit, has no almost
// pass and no final tables; a row its fit leaves out (c.xexcl) is no
// candidate, as an outlier there would be a column of zeros in the fit.
//   crit   in-out  crit[1 .. 3] the critical values AO, LS, TC (DNOTST for
//                  a type not searched); lowered during the almost pass and
//                  restored when the search does not abort
//   nobs   in-out  the residual count of the last estimation (rgarma's nobs)
//   res    in-out  its residuals (room PFROWS), nres their filtered count
//   lfret  in-out  the caller handles a failed estimation itself: it is
//                  cleared and the search returns at once; also no almost
//                  pass and no nothing-found report
//   afcok  out     the forecast errors of an iteration report were computed
// Leaves rgmdsc.nautol the count of the group; a coefficient state of 3
// (all fixed) on entry is 3 again when no outlier of the search is left,
// else 2.  A fatal error (the ARMA
// filter, a robust error of zero, a name that cannot be read, a file)
// sets the abort flag and returns at once; a re-estimation that does not
// converge without lfret writes its ERROR and returns without it (the
// caller ends the run through prterr).  Not reentrant: the filtered
// matrix lives between the calls of a pass in a work area of the file.
void idotlr(const Otlcall& c, double* crit, int& nobs, double* res, int& nres, bool& lfret,
            bool& afcok);

// prothd: the "OUTLIER DETECTION" sub-header of an outlier search over
// begotl .. endotl (cut to the series span of the model store), with the
// types, the method (addone, else add all) and the critical values
// crit[1 .. 3] of the requested types.  lls is cleared for a span of
// fewer than two observations, every type for an empty one (no types
// line then).  A date label that cannot be written: the abort flag.
void prothd(const Date& begotl, const Date& endotl, bool& lao, bool& lls, bool& ltc, bool addone,
            const double* crit);

// ---------------------------------------------------------------------------
// The AIC tests of the regression effects and the chi-square test of the
// user-defined holiday groups (src/automdl).  Each fits the competing
// models in turn and leaves the preferred one estimated in the model
// store; fail is set when an estimation ends in an error outcome (or,
// under automatic selection, fails), and the test then returns at once
// with the model as that fit left it: the caller reports it.  The
// critical value is the test's aicdiff (aicopt.aicdif), or under
// pvaictest the chi-square percent point at 1 - p less twice the
// degrees of freedom, which then replaces it.  A fit without a fresh
// AICC keeps the model without the effect.  A callee's abort flag ends a
// test at once.

// What a test is handed by its caller.
struct Aicarg {
  double* y = nullptr;    // working series, transformed (pointer to slot 0)
  int ny = 0;             // its values in the regression matrix
  int* nobs = nullptr;    // observations of the last fit
  double* res = nullptr;  // residuals of the last fit (room PFROWS)
  int* nres = nullptr;    // their count
  bool litr = false;      // print the iterations (table iterations printed or saved)
  bool lprt = false;      // the aictest (chkchi: chi2test) table is printed
  bool lform = false;     // ... and the likelihood formulas (lformulas) too
  bool llog = false;      // the savelog switch of aictest (chkchi: chi2test)
  bool ludg = false;      // diagnostics keys are written (dglvl > 0)
  std::string* udgbuf = nullptr;  // with ludg: the keys appended here, not written
};

// tdaic: trading day: the kinds aicopt.aictdl(1 .. naictd) (none, the
// kind asked, its one-coefficient form).  Sets aictdc (0 none), aidltd
// and the leap-year prior settings of the choice (trnopt.pradj, lpyprs,
// lpypnd, priadj prfact, tdlpyr, the title "LPY", serarr.a2); a.y follows
// the prior factors.  tdind := 2 when the one-coefficient third
// candidate was chosen, 1 when trading day was dropped from a model that
// held it on entry, else 0.  ltrend: the tessel spec's type is trend
// (length-of-period factors or regressors stand for the leap year).
void tdaic(Aicarg& a, bool& fail, int& tdind, bool ltrend);

// lomaic: the length-of-month, length-of-quarter or leap-year regressor
// of aicopt.aiclom, with and without.  Sets aidllm.
void lomaic(Aicarg& a, bool& fail);

// easaic: the Easter windows aicopt.aiceaw(1 .. naiceas) (-1 none, 99
// every window together).  Sets aiearz and aidlea.
void easaic(Aicarg& a, bool& fail);

// usraic: all the user-defined regressors together, with and without.
// Sets aidlus; without them usrrgr is left empty.
void usraic(Aicarg& a, bool& fail);

// chkchi: the Wald chi-square test of each user-defined holiday group
// (first column of type 49 to 53); the groups whose p-value is not
// strictly below otlrea.chi2cv leave the model and usrrgr, nusrhg drops
// by the groups tested, and the model is estimated again.
void chkchi(Aicarg& a, bool& fail);

}  // namespace hv
