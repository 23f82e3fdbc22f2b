/*
** What the stages of the automatic model selection share: the regression
** matrix of the model in the store built from the working series, the
** estimation tolerances raised for a search and put back after it, the
** estimation of the model with its quiet report, the likelihood
** statistics without printing, and the place of the ARMA coefficients in
** the model store.
**
** Every routine returns at once when the abort flag is set.
*/
#pragma once

namespace hv {

// amdmat: the regression matrix (regmat, nrxy, begxy) of the model in
// the store from y(1 .. ny) (pointer to slot 0), with the forecast rows
// and no backcast rows; nrow := its row count.  Failure: the abort flag.
void amdmat(const double* y, int ny, int& nrow);

// The estimation tolerances of a search: raise sets tol and nltol to
// 0.001 and nltolc to 0.1 when tol is below 0.001; restore puts tol and
// nltol back and nltolc to 100 tol (once; nothing when not raised).
struct Amdtol {
  bool raised = false;
  double tol = 0.0, nltol = 0.0;
  void raise();
  void restore();
};

// amdest: estimate the model of the store (rgarma with lest, the estimate
// spec's iteration limits, no iterations printed, a, na, nobs; the
// automatic selection's failure switch set first), then, with lrep,
// prterr(nobs) quietly.  Returns the failure switch as rgarma left it
// (false: the estimation failed in a way that would end the run).
// Converged or not is rgmnum.estok.
bool amdest(bool lest, double* a, int& na, int& nobs, bool lrep = true);

// amdlik: the likelihood statistics of the last estimation into lkstat,
// nothing printed or saved.
void amdlik();

// armoff: the number of differencing slots that precede the first AR
// slot of armcof (the ARMA coefficient k is armcof[armoff() + k]).
int armoff();

}  // namespace hv
