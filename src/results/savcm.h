/*
** Save files of the covariance matrices of the estimates: of the ARMA
** coefficients (table 64, "armacmatrix", extension "acm") and of the
** regression coefficients (table 62, "regcmatrix", "rcm"; table 238,
** "xregressioncmatrix", "xrc", for the irregular-component regression).
** Each is a heading, a dash line and one TAB-separated line per estimated
** coefficient, opened, written and closed in one call; no line ends in a
** TAB.  Nothing is written below two coefficients.
*/
#pragma once

namespace hv {

// svamcm: the covariance file of the nestpa estimated ARMA coefficients of
// the model in rgmdsc: heading "parameter", "parm1" ..; one line per
// estimated slot, AR factors then MA factors in store order, lags
// ascending: the factor's label, its lag, then row k of M times
// rgmnum.sigsq.
//   cov   in  M, the covariance of the estimated coefficients in units
//             of sigsq, by columns: M(k, j) at cov[k + (j - 1) * ldcov]
//             (the estimation's jacmat, pointer to slot 0)
//   ldcov in  its leading dimension
// Nothing with fewer than two estimated coefficients.  A file that cannot
// be opened, a label that cannot be read or a field that does not fit
// ends in abend.
void svamcm(const double* cov, int ldcov);

// svrgcm: the covariance file of the estimated regression coefficients of
// the model in rgmdsc as table itbl (62 or 238): heading "variable" and
// "var" j for each estimated column j (fixed columns' numbers missing);
// one line per estimated column: its name, then its row of the
// covariances cov times s = n sigsq / (n - p), p the estimated columns.
//   n     in  observations of the estimation
//   cov   in  the packed triangle of the unscaled covariances over the
//             estimated columns, element (a, b), b <= a, at a(a-1)/2 + b
//             (pointer to slot 0); not changed
//   idx   in  idx(1..nb): each column's position among the estimated
//             ones, NOTSET for a fixed column
// Nothing with fewer than two regression columns.  With n <= p there is
// no scale: no file, a WARNING on the screen and the error file.  Failures
// as svamcm.
void svrgcm(int itbl, int n, const double* cov, const int* idx);

}  // namespace hv
