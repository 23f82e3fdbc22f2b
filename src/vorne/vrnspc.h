/*
** Spectral checks of the signal-extraction module's components: the peak
** codes of one series at the seasonal and trading-day frequencies
** (vornsp), the overall test for residual seasonality of the SA series
** (rsdseas), and the table of the components' peak codes in the report
** and in the summary file (prspdg).
**
** Series are indexed from 1; the routines work on private copies and
** leave the caller's series as they were.
*/
#pragma once

#include "diagnostics/spcpks.h"

namespace hv {

/*
** vornsp: the peak codes of x(1..n), period periods a year, after ndiff
** regular differences (m = n - ndiff values).  With m >= 60 (80 for a
** monthly series) the AR-spectrum and Tukey peak probabilities give the
** seven codes through pkcode, and npeak is the number of strong cells
** ("A" first or "T" second); otherwise every code is "nc" and npeak 0.
** The Tukey spectrum is computed either way.  n - ndiff <= PLEN (caller's
** promise, asserted).
*/
void vornsp(const double* x, int n, int period, int ndiff, Pkcodes& codes, int& npeak);

/*
** rsdseas: the residual-seasonality evidence of the SA series x(1..n):
** after k = d + bd regular differences (1 when 0, 2 when 3 or more) and
** the mean removed, acfev = 1 when QS > 9.21, npev = 1 when the Friedman
** statistic exceeds 24.73 (monthly) or 11.35 (quarterly), spev = 1 when
** the peak codes of the SA series show it (chkpkc).  With prt > 0 the
** verdict is printed on unit (prtrss).  Returns acfev + npev + spev.
** n <= 1680 (asserted: the module's series hold at most 1560).
*/
int rsdseas(int d, int bd, int& acfev, int& npev, int& spev, int n, const double* x,
            const Pkcodes& codes, int period, int prt, int unit);

/*
** prspdg: for a monthly series, the table of the stochastic seasonal and
** trading-day peaks of the SA series, trend-cycle and irregular on unit,
** with the legend of the codes; in the long form (long_form, the report
** on the module's print unit) the spectral evidence of residual
** seasonality (count above 4) and of a residual trading-day effect ("AT"
** in the trading-day cell) follows.  Nothing for another period.
*/
void prspdg(int unit, const Pkcodes& sa, const Pkcodes& tc, const Pkcodes& ir, int period, int ntc, int nsa,
            int nir, bool long_form);

}  // namespace hv
