/*
** The ACF and PACF save files: the autocorrelations (tables 36, 77 and
** 81, with the portmanteau columns read from acfsto) or the partial
** autocorrelations (tables 38 and 79) of a series, TAB-separated.
**
** Invariant: a number that cannot be written sets runctl.errflg (through
** the routine that failed) and nothing more is written.
*/
#pragma once

namespace hv {

// savacf: write table itbl to the open save unit: "$diff=" d and "$sdiff="
// ds (I2) when each is not NOTSET; the heading and its dash line; then per
// lag k = 1 .. nlag the lag (two digits at least), r(k), se(k) and, for
// the ACF tables, acfsto's qstat(k), qdf(k) (two digits at least) and
// qpval(k), numbers in the save number format.  The unit is not closed.
void savacf(int unit, int itbl, const double* r, const double* se, int nlag, int d, int ds);

}  // namespace hv
