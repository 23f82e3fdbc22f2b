/*
** Save files of the correlation matrices of the estimates: the ARMA
** estimates' (table 64, "armacmatrix") and the regression estimates'
** (table 62, "regcmatrix").
*/
#pragma once

namespace hv {

// svamcm: the save file of the correlation matrix of the ARMA estimates,
// tagged by factor and lag through fxdtag.
void svamcm();

// svrgcm: the save file of the covariances of the regression estimates,
// cov the packed upper triangle over the estimated columns (pointer to
// slot 0), idx their positions (NOTSET for a fixed column), scaled by
// sigsq neff / (neff - the estimated coefficients); nothing with fewer
// than two regression columns.  cov is not changed.
void svrgcm(int neff, const double* cov, const int* idx);

}  // namespace hv
