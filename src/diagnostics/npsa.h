/*
** The non-parametric (NP) test for residual seasonality: the Friedman rank
** statistic of the complete years of a vector (frdmst, also read by the
** signal-extraction module), the verdict of one span (npstat), one table
** of verdicts (prnpsa) and the NP diagnostics of a run (gennpsa).
**
** Invariants: no series of the run is changed; a verdict is 1 (residual
** seasonality), 0 (none) or NOTSET (not computed).
*/
#pragma once

#include <string_view>

namespace hv {

// frdmst: the Friedman statistic for stable seasonality over the complete
// years of x(1 .. n) ending at x(n) (the first used is x(mod(n, period) +
// 1)): ranks within each year, ties averaged, R(j) their sums by period,
// 12 sum (R(j) - y (k + 1) / 2)^2 / (y k (k + 1)), k = period, y years.
//   x       in  slot 0 unused; period 1 .. PSP (caller's promise)
// Returns 0 when there is no complete year, and for period 1.
double frdmst(const double* x, int n, int period);

// npstat: the NP verdict of x(first .. last): logs when logflag, lag-1
// differences (1 without a model, else d + sd limited to 1 .. 2), the mean
// removed, the Friedman statistic against 24.73 (s = 12) or 11.35 (s = 4).
// Returns 1 when it exceeds the bound; 0 otherwise and always for other
// periods.  1 <= first, last <= PLEN; s 1 .. PSP (caller's promise).
int npstat(const double* x, int first, int last, bool lmodel, int d, int sd, int s, bool logflag);

// prnpsa: one table of verdicts on unit: the heading with subtitle (its
// first len characters), the column head and a row for each verdict that
// is not NOTSET (sa the seasonally adjusted series, samod its modified
// version); logflag chooses the "log(...)" labels.
void prnpsa(int unit, int sa, int samod, std::string_view subtitle, int len, bool logflag);

// gennpsa: the NP verdicts of the seasonally adjusted series and its
// version modified for extreme values, whole and from the spectrum start:
// printed (print request of table), keyed (its save request) and logged
// (logreq).  Arguments as for genqs (diagnostics/qs.h); cmpind is the
// indirect adjustment by the moving-average method.
void gennpsa(bool lmodel, bool vrnreq, bool tslreq, bool cmpind, int tslmod, int adjtyp,
             int cmpsta, int speriod, int table, bool logreq);

}  // namespace hv
