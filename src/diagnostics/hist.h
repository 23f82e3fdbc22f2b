/*
** Histograms and five-number summaries: the histogram of the standardized
** regARIMA residuals with its tabular form, extremes and summary, and the
** five-number summary of a vector with one upper percentile.
*/
#pragma once

#include "records/date.h"

namespace hv {

// fivnum: sort x(1 .. n) ascending in place and return summ(1 .. 5) =
// minimum, lower hinge, median, upper hinge, maximum; with kind > 0 also
// extra = x(n - int(n f + 0.5)), f 0.15 (kind <= 3), 0.4 (kind 4) or 0.1
// (kind >= 5).  n >= 1 (caller's promise).
void fivnum(double* x, int n, double* summ, double& extra, int kind);

// hist: the histogram of e(1 .. n) standardized by the median and the
// robust standard deviation 1.49 x the median absolute residual, on the
// output file: the chart, the tabular histogram (bins 2 to 14), the
// residuals with |t| > 3.25 dated from start (the first 450), and the
// summary statistics.  offset is kept with each extreme (it cancels out of
// the dates); mode the adjustment mode (1 additive: F7.1 midpoints).  A
// work vector too small for n ends in abend.  e is not altered.
void hist(const double* e, const Date& start, int sp, int n, int offset, int mode);

}  // namespace hv
