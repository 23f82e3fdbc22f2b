/*
** The test step of the backward deletion of automatically identified
** outliers, shared by the outlier identification of the regARIMA model
** and of the irregular-component regression: the ordinary t-value of
** every outlier column of a range, from the last estimate in the model
** store, the weakest outlier of each type and the types ordered by it.
**
** Types are indexed 1 AO, 2 LS, 3 TC in every output.
*/
#pragma once

namespace hv {

// deltst: the weakest outlier of each type among columns icol1 .. icol2.
//   n       in   residuals of the last estimate (the t-values scale the
//                root residual sum of squares by sqrt(n))
//   tval    out  tval(1 .. 3): the smallest absolute t-value of the type,
//                written only for a type found (pointer to slot 0)
//   cols    out  cols(1 .. 3): its column, NOTSET when the range has no
//                outlier of the type (among equal absolute values the
//                later column)
//   order   out  order(1 .. 3): the types found by increasing absolute
//                t-value, then NOTSET
//   lfret   in   the caller handles a failure itself: no hint after the
//                message of a zero residual sum of squares
//   lxrg    in   called for the irregular regression (its hint names the
//                tesselregression options)
// Reads regcof, xpxpk (the packed factor of [X y]'[X y], its last
// diagonal element the root residual sum of squares), nb, ncxy, the
// column names, mspbeg and sp.  A zero residual sum of squares ends the
// run (message on the screen and the main output unless auxpas, and in
// the error file; abend); so does a column whose name is no outlier name
// (rdotlr's message).  Columns of other outlier kinds (ramps, ...) are
// not tested.  Caller's promise: 1 <= icol1, icol2 <= nb <= PB.
void deltst(int n, int icol1, int icol2, double* tval, int* cols, int* order, bool lfret, bool lxrg);

}  // namespace hv
