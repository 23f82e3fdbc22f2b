/*
** The estimation lines of the model report: the transformation, the
** estimation method with its limits and tolerances, and the model span;
** the "(fixed)" tags of the ARMA coefficients; the correlation matrices of
** the estimates and the labelled matrix printer the reports share.
**
** Everything prints on the main output (iounit.outunt) or writes keys to
** the diagnostics file (iounit.udgunt); none of these routines changes the
** model.  fxdtag keeps between calls whether the whole model and the
** factor tagged last are fixed (not reentrant).
*/
#pragma once

#include <string>
#include <string_view>

#include "records/date.h"

namespace hv {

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
