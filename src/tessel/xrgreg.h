/*
** The irregular-component regression of the moving-average adjustment,
** one estimate at a time: the dependent variable made from the irregular
** (lomirr), the least-squares fit with its residuals, variance and log
** likelihood (regtessel), the nonlinear holiday refinement (xrgest, with
** its residuals xrgeff), the AICC of the fit (irraic) and the report of
** the estimates with their save file and keys (prtxrg).
**
** The regression lives in the regARIMA model store (rgmdsc, rgmnum), which
** the irregular regression borrows: regmat holds the rows of [X y] over
** the regression span, the dependent in column ncxy.  Month lengths come
** from the type-of-month set-up (mntarr), the rows left out from xrgexc
** (tessel/calmon.h), the holiday factors from holfac (serarr.xrghol).
** Invariants: nb <= PB, so [X y] fits the PXPX packed cells; a fit leaves
** esterr 0 or 2 (singular, estok cleared).
*/
#pragma once

namespace hv {

// lomirr: the dependent variable of the regression from the irregular.
//   y       in/out  y(1 .. last - first + 1) (pointer to slot 0); row i is
//                   position first + i - 1 of the series arrays, whose
//                   month lengths L, L* and D = L - L* and mean length m
//                   mntarr holds
//   psadd   in      pseudo-additive adjustment
//   mode    in      0 multiplicative, 1 additive, 2 log-additive
//   tdgrp   in      the "Trading Day" group of the regression (> 0 present)
//   umflag  in      a user-defined mean is given: y(i) - umean(offset + i),
//                   and nothing else
//   umean   in      the user-defined mean (pointer to slot 0; read only
//                   with umflag)
//   ptdsta  in      prior trading-day state; 3 (prior daily weights with
//                   the regression's factors) takes L* for L
// Otherwise: pseudo-additive (y - 1) m - D with trading day, else y - 1;
// multiplicative y L* - L with trading day, else y - 1; log-additive with
// trading day (1 + y) L* - L; log-additive without, and additive,
// unchanged.  Caller's promise: 1 <= first <= last <= PLEN.
void lomirr(double* y, int first, int last, bool psadd, int mode, int tdgrp, bool umflag,
            const double* umean, int offset, int ptdsta);

// regtessel: the least-squares fit of the regression held in the store
// over its first nspobs rows of ncxy columns, less the rows xrgexc flags.
//   res  out  res(1 .. n), n the rows used (pointer to slot 0): the
//             dependent less the fitted values
// Leaves regcof, xpxpk (the factor of the packed [X y]'[X y]; with no
// regression column its first cell is the root of y'y), olsrnk, nfeval,
// esterr 0, sigsq = sum res^2 / (n - nlost) (0 below twice the machine
// precision) and loglik (0 with a zero variance).  A singular matrix
// leaves esterr 2, estok false and returns (the caller reports it with
// prterx).  More than PXY cells (nspobs ncxy) is fatal: the message on
// the screen and the error file, abend.  Caller's promise: nb <= PB.  Not
// reentrant: the work copy of the matrix is kept in this routine.
void regtessel(double* res);

// xrgest: the nonlinear holiday step after a fit.  Does nothing unless
// holidaynonlin (xrgopt.xhlnln) is on, psadd is off, mode is 0
// (multiplicative), the model's holiday kind is plain Easter (holknd 0),
// hlapl2 is off and the model has a holiday group (holgrp > 0) and a
// "Trading Day" group (tdgrp > 0).  Then, first = extpos.fobpos + offset
// (offset the periods from the first observation to the regression's
// first row): holiday factors H from the estimates (holfac over the rows
// of the last matrix build, rgmnum.nrxy), the dependent L* H I - L, the
// matrix rebuilt over the span (regvar, no mean correction) with its
// calendar and holiday columns divided by H (rgscal), a new fit
// (regtessel; a singular one reported by prterx, which ends the run),
// new factors H, and res(1 .. nrxy) from xrgeff.
//   irr  in  the irregular of the iteration, by position (pointer to
//            slot 0)
// Returns at once when a callee sets the abort flag.
void xrgest(double* res, int offset, const double* irr, int tdgrp, int holgrp, bool hlapl2,
            bool psadd, int mode);

// xrgeff: the residuals of the nonlinear holiday model,
// res(i) = I(t) L*(t) - (fit(i) + L(t)) / H(i), i = 1 .. nrow,
// t = first + i - 1, fit(i) = sum_{j=1..nb} b(j) X(i, j), H the holiday
// factors in serarr.xrghol.
//   x     in   the row-wise matrix, element (i, j) at x[(i - 1) ldx + j]
//   b     in   b(1 .. nb)
//   irr   in   the irregular by position (pointer to slot 0)
// Caller's promise: nrow <= PLEN and first + nrow - 1 <= PLEN.
void xrgeff(const double* x, int nrow, int ldx, int nb, int first, const double* b, double* res,
            const double* irr);

// irraic: the AICC of the last fit, -2 (loglik - p n / (n - p - 1)) with
// p = ncxy less the fixed columns (the coefficients and the variance)
// and n = nspobs - nexcl; DNOTST when n <= p + 1, sigsq is not positive
// or estok is clear.
void irraic(double& aicc, int nexcl);

// prtxrg: the report of the estimated irregular regression in the store.
//   lest    in      the estimation counts ARMA iterations (the
//                   convergence line when nestpa >= 1)
//   lprt    in      print the report on the main output
//   lsav    in      write the estimates save file of table itbl (B 15 or
//                   C 15): opened here unless a sliding-spans or history
//                   re-run is under way (sspst, histst above 1), whose
//                   blocks go to the file the first pass left open in
//                   fhsav; closed here in a plain run (fhsav := 0), left
//                   open after its span lines when a re-run analysis is
//                   requested or running
//   lprcm   in      print the correlation matrix of the estimates
//   lsvcm   in      save their covariance (table 238)
//   itbl    in      the table of the save file
//   fhsav   in/out  the save file's unit between calls
//   ludg    in      write the diagnostics keys (nxreg, the coefficients,
//                   the derived coefficients, the group tests)
// Standard errors exist when estok is set and sigsq is above twice the
// machine precision.  A save file that cannot be opened ends the run
// (abort flag); so does a failing service; the report then returns.
void prtxrg(bool lest, bool lprt, bool lsav, bool lprcm, bool lsvcm, int itbl, int& fhsav,
            bool ludg);

// tesselaic: the AIC test of the trading-day regressors of the irregular
// regression (B pass): the model without them and with the regressors of
// the requested kind (xrgopt.xaictd; in the additive mode td brings a
// "Leap Year" regressor) are fitted on the rows first .. first + nrow - 1
// of the dependent made from irr (y, res the caller's work vectors), and
// their AICCs compared, that of the model with them less 2 sum ln L* (the
// dependent's scale; plus 2 sum irr in logarithms) over the rows kept.
// The regressors stay when AICC(without) > aicdiff + AICC(with), both
// fits having succeeded (a failed fit keeps the model without them).
//   lsclg   in  multiplicative and not pseudo-additive
//   lprt, llog, ludg  in  the report on the output, the log (savelog
//               aictest) and the diagnostics keys
// On return the chosen model is estimated in the store, xrgopt.tdgrp,
// stkgrp, xtdadj and xhastd say what it kept.  Failures of a callee set
// the abort flag (the model is left as it was).
void tesselaic(int first, int nrow, int mode, bool psadd, double* y, double* res, const double* irr,
               int ptdsta, bool lsclg, bool lprt, bool llog, bool ludg);

// easchs: the Easter window the AIC test keeps, 0 for none: aicc[1] is
// the AICC of the model without Easter, aicc[i] that with window win[i],
// i = 2 .. n.  A window is first taken when the AICC it beats by more than
// aicdiff is the one without Easter, then replaced by any later window of
// a smaller AICC.  A failed fit (DNOTST) is never chosen, and a failed fit
// without Easter keeps none.
int easchs(const double* aicc, const int* win, int n, double aicdiff);

// tesselmdl: the irregular-component regression of one iteration.
//   irr     in/out  the irregular of the iteration by position (pointer to
//                   slot 0); the applied calendar factors are taken out of
//                   it over the observations
//   mode    in/out  the working mode (0 multiplicative, 1 additive, 2
//                   log-additive, whose irregular is in logarithms); set to
//                   0 for a while and given back
//   mdgiv   in      the mode as specified
//   psadd   in      pseudo-additive adjustment
//   pass    in      2 the B iteration, 3 the C iteration
//   ptdsta  in/out  the prior trading-day state (adjopt.pritd): 3 stays 3
//                   after the B pass and becomes 4 after the C pass (the
//                   prior weights combined with the estimated ones); 0
//                   becomes 2 after a C pass of a first pass whose
//                   trading-day factors are applied
//   lgraf   in      graphics saves of the C-pass factor tables
// The model is the one in the store's regression part (the caller loads
// it from the backup); it is estimated over the regression span xspbeg ..
// xspend with the extreme irregulars left out under the sigma limit, and
// its factors are made over the first backcast .. the last forecast (in
// the C pass at least a year past the observations, and xfcext periods
// more after a first pass cut at the end of the regression span) into
// serarr.xtdf, xhlf and xcaf, with the daily weights xrgopt.dwt; tables
// B 14 to B 16 or C 14 to C 16 and the holiday table print and save as
// asked, with the report of the estimates (prtxrg) and, in the C pass, the
// regression matrix and the finalxreg keys.  The span, transformation and
// ARMA count of the store are given back.  Failures (a callee's, a
// reweighting without a positive free weight, a nonpositive stock
// trading-day factor) set the abort flag and return at once.  Not
// reentrant: the dependent, residual and factor work vectors are kept in
// tesselmdl.cpp.
void tesselmdl(double* irr, int& mode, int mdgiv, bool psadd, int pass, int& ptdsta, bool lgraf);

}  // namespace hv
