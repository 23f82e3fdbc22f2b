/*
** The services of later subsystems that the regARIMA stages call: the
** automatic modelling (identification, model-list selection, AIC tests,
** outlier identification, default critical values, forecast errors, the
** trading-day F test and the level-shift cancellation tests).  (The
** residual spectrum is built below this floor, in diagnostics/spcdgn.h;
** the seasonal F test, built in this folder, is
** declared with the other group tests in regarima/chitst.h.)
**
** Until those subsystems land each is an empty stage in svcwait.cpp,
** marked waiting; the regARIMA driver refuses, with an ERROR naming it,
** every specification that would need one of the automatic stages, so
** that none of them is reached silently.  The forecast-error, F-test,
** and cancellation-test stages are reports only: while they
** wait, a run simply lacks their lines.
*/
#pragma once

#include "records/date.h"

namespace hv {

// Automatic modelling.  y is the working series of the driver (the
// transformed model span); res/nres/nobs the residuals, their count and
// the observations of the fit of the last estimation; err non-zero when
// an estimation failed.
void automd(double* y, int& nobs, double* res, int& nres, bool lprt, bool ludg);
void automx(double* y, int& nobs, double* res, int& nres, bool& mdlok, int& dflt);
void avgfce(const double* y, double* ape, int nrxy, int nexcl, bool lback, bool& done, bool select);
void chkchi(double* y, int& nobs, double* res, int& nres, int& err);

// cvspan: the default outlier critical value of a span of n observations
// at level alpha (0 < alpha <= 0.10) by the extreme-value approximation:
// a = sqrt(2 ln n), b = a - (ln ln n + ln 4pi) / 2a, b - ln(-ln(2 -
// sqrt(1 + alpha)) / 2) / a.  n = 1 (or below): its four ERROR lines on
// the screen and in the error file, and -999; the run goes on (the caller
// decides).
double cvspan(int n, double alpha);

// dfltcv: the default outlier critical value of n observations at level
// alpha by the curve b1 + b2 g(n) + b3 h(n), h = sqrt(2 ln n), g = (ln ln
// n + ln 4pi) / 2h, through the exact value for two observations (the
// larger of two absolute normals) and cvspan at 100 and 200; for n = 1
// the two-sided normal point of alpha.  A fault of the normal quantile
// or a singular interpolation: its ERROR lines and -999; the run goes on.
double dfltcv(int n, double alpha);
void idmdl(double* y, bool lgraph);
void idotlr(double* y, int& nobs, double* res, int& nres, bool lauto, bool lgraph, int& err);

// prothd: the "OUTLIER DETECTION" sub-header of an outlier search over
// begotl .. endotl (cut to the series span of the model store), with the
// types, the method (addone, else add all) and the critical values
// crit[1 .. 3] of the requested types.  lls is cleared for a span of
// fewer than two observations, every type for an empty one (no types
// line then).  A date label that cannot be written: the abort flag.
void prothd(const Date& begotl, const Date& endotl, bool& lao, bool& lls, bool& ltc, bool addone,
            const double* crit);
void tdaic(double* y, int& nobs, double* res, int& nres, int& err, int& code);
void lomaic(double* y, int& nobs, double* res, int& nres, int& err);
void easaic(double* y, int& nobs, double* res, int& nres, int& err);
void usraic(double* y, int& nobs, double* res, int& nres, int& err);
void tdftest(const double* cov, const int* idx, bool lprt, bool ludg, bool llog);
void templs(int lsrun, double sqrtsig, const double* cov, bool lprt, bool ludg);

}  // namespace hv
