/*
** The tests for cancellation of runs of level shifts of the estimated
** model, which the model report prints with the coefficients.  They read
** only the model store and the covariance the report hands over.
*/
#pragma once

namespace hv {

// templs: the tests for cancellation of level shifts of the estimated
// model: for every run of k = 2 .. min(lsrun, L) consecutive level shifts
// (the columns named "ls..." that read as LS outliers, coefficient
// estimated, by date; L of them) the t-value of their summed
// coefficients, sum / (sqrt(var) sqrtsig), var the sum of their block of
// the unscaled covariance cov (packed upper, element (i, j), i <= j, at
// i + j(j-1)/2; idx[col] the column's place in it, NOTSET when fixed).
// lprt prints the table "Tests for Cancellation of Level Shifts" (label
// of the dates joined by "+", span, t), an empty line between the sizes;
// ludg writes "lsrun:", "nlsrun:" (the number of sets) and "lsspanNN: "
// per set (the counter in full past 99).  Without a standard error (a
// variance or sqrtsig not above 0) the t-value prints as asterisks and is
// keyed -999.  A name beginning "ls" that does not read is left out after
// its input-error message.
void templs(int lsrun, double sqrtsig, const double* cov, const int* idx, bool lprt, bool ludg);

}  // namespace hv
