/*
** The iterations save file of the estimation (the estimate spec's
** "iterations" table, extension "itr"): one tab-separated line per
** nonlinear (ARMA) iteration, every field and the heading's included
** followed by a TAB.
**
** Invariant: the file is open exactly while an estimation writes it.  Its
** first call opens it under the current output base and writes the
** heading; the close call closes it and arms the next first call, so a
** later estimation (of the same specification, which rewrites the file,
** or of the next one in a metafile) opens its own file.
*/
#pragma once

namespace hv {

// savitr: the iterations file of the model in rgmdsc (nb regression
// columns, their coefficients rgmnum.regcof).
//   lclose in  close the file (after writing the heading when this is the
//              estimation's first call) and arm the next first call
//   iovr   in  the overall (IGLS) iteration, written only with regressors
//   inlin  in  the nonlinear iteration
//   loglik in  the log likelihood
//   par    in  par(1..npar), the ARMA parameters (pointer to slot 0)
// The first call of an estimation writes the heading "overall",
// "nonlinear", "loglikelihood", "arma01" .. and "reg01" .. (without the
// overall and reg columns when nb is 0) over its dash line.  A file that
// cannot be opened, or a field that does not fit, ends in abend.  Not
// reentrant: the unit and the first-call switch live between calls.
void savitr(bool lclose, int iovr, int inlin, double loglik, const double* par, int npar);

// savitr_reset: close a file an aborted estimation left open and arm the
// first call.  Called at the start of each specification's run.
void savitr_reset();

}  // namespace hv
