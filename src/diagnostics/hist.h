/*
** Histograms and five-number summaries: the histogram of the standardized
** regARIMA residuals with its tabular form, extremes and summary, the
** summary, histogram, outliers and hinge key of the maximum differences
** across sliding spans, and the five-number summary of a vector with one
** upper percentile.  None keeps state between calls; the callers' vectors
** are not altered.
*/
#pragma once

#include <string_view>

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

// histx: the maximum differences across sliding spans x(1 .. n) described
// on the output file (print) and by their hinge key on the diagnostics
// file (udg, when that file is open).
//   mode      in  adjustment mode (1 additive)
//   sp        in  periods per year
//   year, first  in  year and position within the year of x(1), for the
//                 dates of the outliers
//   code      in  the statistic's number 1 .. 10; its key letter is a, ai,
//                 b, bi, ... e, ei and its percentile kind (code - 1) / 2 + 1
//   absolute  in  absolute differences (else percent differences)
//   label     in  the statistic's name in the headings
// With print: the summary (five numbers, the kind's upper percentile for
// percent differences, the robust standard deviation median|x| / 0.6745),
// the chart of bins a quarter of that deviation wide (10 regular rows for
// percent differences, 13 for absolute ones, negative values and values
// past the last bin counted as outliers), and the outliers with their
// dates, the first 50.  The layouts of absolute differences follow the
// run's table field width (tblfmt.tbwid).  1 <= n <= PLEN (caller's
// promise); a work vector of medabs too small for n ends in abend.
void histx(const double* x, int n, int mode, int sp, int year, int first, int code, bool absolute,
           bool print, bool udg, std::string_view label);

}  // namespace hv
