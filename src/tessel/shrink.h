/*
** Shrinkage of the final seasonal factors towards their neutral value
** (global, year by year) or their smoothing across neighbouring periods
** with normal-kernel weights (local), in proportion to the estimation
** noise of the seasonal filter.
**
** Invariants: only the factors of the observations (pF..pL of extpos)
** change; the forecast factors and the one-year extension beyond the last
** forecast are read, never written.  The kernel weights live in a fixed
** work array of PSP x PLEN reals, overwritten at every call.
*/
#pragma once

namespace hv {

// nrmden: exp(-(x - m)^2 / (2v)) / sqrt(2 pi v), v > 0.
double nrmden(double x, double m, double v);

// prsqdf: shrinks sf over pF..pL.  si the SI ratios, ftype the filter
// type of the last period filtered (2 3x3, 3 3x5, 4 3x9, 5 3x15, 6 stable,
// 7 3x1), kind 1 global (else local), mode the working mode (1 additive:
// towards 0, else towards 1), sp the periods a year.  The noise variance is
// the residual variance of si about sf times the sum of squared weights
// of the filter (1/n for the stable mean of n years).  A variance that is
// not positive leaves the factors.
void prsqdf(const double* si, double* sf, int ftype, int kind, int mode, int sp);

// shkglb: global shrinkage of sf over pF..pL with noise variance v.
void shkglb(double* sf, double v, int sp, int mode);

// locshk: local smoothing of sf over pF..pL with kernel variance v.
void locshk(double* sf, double v, int sp);

}  // namespace hv
