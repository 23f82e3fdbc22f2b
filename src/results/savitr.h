/*
** Save files of the estimation's iterations (the estimate spec's
** "iterations" table).
*/
#pragma once

namespace hv {

// savitr: with lclose, close the iterations save file; otherwise append
// the line of overall iteration iovr (with regressors), nonlinear
// iteration inlin, the log likelihood and par(1..npar) (pointer to slot
// 0), the heading first on the file's first use.
void savitr(bool lclose, int iovr, int inlin, double loglik, const double* par, int npar);

}  // namespace hv
