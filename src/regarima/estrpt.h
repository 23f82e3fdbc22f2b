/*
** The estimated model report (prtmdl) and the estimation lines around
** it: the transformation, the estimation method with its limits and
** tolerances, and the model span; the "(fixed)" tags of the ARMA
** coefficients; the correlation matrices of the estimates and the
** labelled matrix printer the reports share.
**
** Everything prints on the main output (iounit.outunt) or writes keys to
** the diagnostics file (iounit.udgunt); none of these routines changes the
** model, except that prtmdl leaves the t-values of its report in
** rgmnum.rgtval.  fxdtag keeps between calls whether the whole model and
** the factor tagged last are fixed (not reentrant); prtmdl keeps the unit
** of the estimates save file between the passes of a sliding-spans or
** history analysis (not reentrant).
*/
#pragma once

#include <string>
#include <string_view>

#include "records/date.h"

namespace hv {

// prtmdl: the report of the estimated (lest) or evaluated regARIMA model
// of the store: the convergence lines, the regression coefficients with
// standard errors and t-values by group, the derived coefficients of the
// trading-day and seasonal effects with their notes and the notes of the
// change-of-regime coefficients, the chi-squared tests of the groups, then
// the F tests, the correlation matrix and the level-shift cancellation
// tests of the later stages; then the ARIMA coefficients by factor and
// lag and the innovation variance with its standard error.
//   lest    in   the coefficients were estimated (false: evaluated)
//   lprt    in   print the report on the main output
//   lcvok   in   the covariance of the ARMA estimates (jacmat) exists
//   lsav    in   write the estimates save file (table 63, "est"): opened
//                here unless a sliding-spans or history re-run is under
//                way (sspst or histst above 1), whose passes append to the
//                file the first pass left open, each ending with its
//                "$modelspan: " line; closed here in a plain run
//   lgraph  in   write the graphics copy of that file, opened and closed
//                in this call (not written twice when it is the save file)
//   ludg    in   write the diagnostics-file keys of every estimate
//   lprcm   in   print the correlation matrix of the regression estimates
//   lsvcm   in   save their covariance (table 62)
//   lprchi  in   print the chi-squared tests of the regression groups
//   lsrun   in/out  run length of the level-shift cancellation tests;
//                set to 0 when the model has no standard errors (the
//                estimation failed or the variance is not above 2 eps)
//   lprvar  in   print the variance lines
//   lprtls  in   print the level-shift cancellation tests
//   lpritr  in   the iterations were printed (a blank line before the
//                convergence line, printed then even without lprt)
// Nothing of the convergence lines while runctl.auxpas is set.  On return
// rgmnum.rgtval(1..nb) holds the t-value of each column (0 for a fixed
// column or a zero standard error) when the model has groups.  A save
// file that cannot be opened, a name or label that cannot be read, more
// than four derived coefficients with ludg, or a service that fails ends
// the report at once with the abort flag set (the save file stays open).
void prtmdl(bool lest, bool lprt, bool lcvok, bool lsav, bool lgraph, bool ludg, bool lprcm,
            bool lsvcm, bool lprchi, int& lsrun, bool lprvar, bool lprtls, bool lpritr);

// prtnfn: the transformation in words or as its Box-Cox formula.
//   itype in  0 automatic selection, 3 logistic, any other a power
//   lam   in  the power (0 log, 1 none, 0.5 square root, else the formula
//             lam^2+((y^lam)-1)/lam in three F5.2 fields)
//   iudg  in  0 print it; 1 the diagnostics key "transform", any other the
//             key "aictrans" (nothing printed then)
// Printed as " Transformation" and the text on the next line after two
// blanks, or with -r on one line behind ": " and five blanks.
void prtnfn(int itype, double lam, int iudg);

// prtopt: the likelihood method and qualifier line, and for an estimation
// (lest) the iteration limits mxiter, mxnlit (the latter only when
// positive) and the tolerances tol and, when it was given, nltol.
void prtopt(bool lest, int mxiter, int mxnlit);

// prtmsp: the span begspn .. endspn of a year of sp periods, titled as the
// regARIMA model span or, with lirreg, the irregular-component regression
// span.  A date label that cannot be written ends it (abort flag).
void prtmsp(const Date& begspn, const Date& endspn, int sp, bool lirreg);

// fxdtag: tag := "(fixed)" or seven blanks for the slots i1 .. i2 of
// armfix (pointer to slot 0; an empty range counts as fixed).
//   mode 1  the whole model: remembered as fixed or not
//   mode 2  a factor: tagged (and remembered) only when it has two or more
//           slots, all fixed, and the whole model is not fixed
//   mode 3  a lag: never tagged inside a fixed model or a tagged factor
//   other   tagged when every slot is fixed
// Callers walk model, factor, lags in that order.  Not reentrant: the two
// remembered states live between calls and reports.
void fxdtag(int mode, const bool* armfix, int i1, int i2, std::string& tag);

// armacr: the correlation matrix of the estimated ARMA coefficients from
// their covariance in jacmat (estim.h; nestpa of them, AR factors then MA
// factors, slots ascending), labelled by factor and lag; nothing with
// fewer than two.  A factor fxdtag tags as fixed is left out, and so is
// every fixed slot.  Relies on the whole-model state of fxdtag that the
// report of the same model left.  A factor label that cannot be read
// ends the run (abort flag).
void armacr();

// cormtx: the correlation matrix of the estimated regression coefficients,
// labelled by column name, from cov, the packed upper triangle of their
// covariances over the estimated columns (element (i, j), i <= j, at
// i + j(j-1)/2, pointer to slot 0), and idx(1..nb), the position of each
// model column among the estimated ones (NOTSET for a fixed column).  cov
// is not changed.  A column name longer than 23 characters ends the run
// (strlel's message, abort flag).
void cormtx(const double* cov, const int* idx);

// prtmtx: nrows rows of ncol values, row r (0 .. nrows-1) at
// x(r*stride+1 .. r*stride+ncol) (pointer to slot 0), as a table of dates
// (begdate + r periods of a year of sp) by columns labelled with the ncol
// entries of the packed list labels/ptrs; the field width fits the longest
// label and the line fits 70 columns (122 with -w), further columns on
// continuation lines from column 11.  A date label that cannot be
// written ends it (abort flag).
void prtmtx(const Date& begdate, int sp, const double* x, int nrows, int stride,
            std::string_view labels, const int* ptrs, int ncol);

}  // namespace hv
