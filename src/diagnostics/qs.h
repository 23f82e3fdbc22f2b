/*
** The QS seasonality statistic and the QS diagnostics of a run: the
** statistic of a span (qsstat), of a work vector with its
** under-differencing check (qschk), of a differenced span (qsdiff); the
** QS table of the run's series (genqs) and the quarterly check of a
** monthly series (chqsea, with its quarterly sums qtrsum).
**
** Invariants: no routine here changes a series of the run; every QS value
** not computed is DNOTST; p-values are chiprb(QS, 2).
*/
#pragma once

#include "records/date.h"

namespace hv {

// The QS values of the regARIMA residuals (whole span; from the spectrum
// start), stored by the regARIMA driver with qsstat, DNOTST when not
// computed.  Lifetime: series (inifac gives DNOTST back before every
// analysis, so a series without an estimated model has none).
struct Rsdqs {
  double whole = -999.0;
  double start = -999.0;
};

extern Rsdqs rsdqs;

// qsstat: QS of the span x(first0 + 1) .. x(last), taken as it is (no
// differencing, no mean removal), for seasonal period s.
//   x        in  series, slot 0 unused
//   first0   in  the index before the first value used
//   last     in  the last value used (n = last - first0 values)
//   s        in  seasonal period, 1 .. PSP (caller's promise)
// Returns QS >= 0: 0 when s = 1, when the span is empty, when r(s) is not
// positive (or not a number, as for a span of zeros).
double qsstat(const double* x, int first0, int last, int s);

// qschk: QS of y(1 .. n) and whether its low-lag autocorrelations are all
// positive (a sign that y is under-differenced).
//   y     in   work vector, slot 0 unused
//   n     in   its length (0 or less gives qs 0, flag 0)
//   s     in   seasonal period, 1 .. PSP (caller's promise)
//   qs    out  QS (0 when r(s) is not positive, and for s = 1)
//   flag  out  1 when r(1) .. r(4) are positive (s > 4, r(s) positive) or
//              r(1) .. r(s) exceed 0.2 (s <= 4); else 0.  Autocorrelations
//              that are not numbers (a zero vector) do not lower it.
void qschk(const double* y, int n, int s, double& qs, int& flag);

// qsdiff: QS of the span x(first) .. x(last) differenced at lag 1 once, or
// twice when the model's orders (lmodel set, d + sd > 1) or the
// under-differencing check of the once-differenced, demeaned span ask for
// it; the mean is removed after the last difference a model asks for and
// after the first difference otherwise.
//   x      in   series, slot 0 unused; not changed
//   first, last in the span, 1 <= first, last <= PLEN (caller's promise)
//   lmodel in   a regARIMA model is in use
//   d, sd  in   its nonseasonal and seasonal differencing orders
//   s      in   seasonal period, 1 .. PSP (caller's promise)
//   qs     out  QS (0 for a span of fewer than two values)
void qsdiff(const double* x, int first, int last, bool lmodel, int d, int sd, int s, double& qs);

// qtrsum: the complete calendar quarters of the monthly span
// x(pos1 .. pos2), whose first value falls in the month of date: the sum
// of the three months (flow) or the third month (stock, sertyp > 1) of
// each, from the first quarter that begins at or after pos1.
//   q       out  q(1 .. nq), slot 0 unused; room for PLEN values
//   qfirst  out  1
//   nq      out  quarters used (0 when none)
//   qdate   out  (year, quarter) of q(1)
void qtrsum(const double* x, double* q, int pos1, int pos2, int& qfirst, int& nq, const Date& date,
            Date& qdate, int sertyp);

// genqs: the QS statistics of the original series, the original modified
// for extreme values, the model residuals (rsdqs), the seasonally adjusted
// series, its modified version, the irregular and its modified version,
// over the observations and from the spectrum start, printed (print
// request of table), keyed (its save request) and logged (logreq).
//   lmodel  a regARIMA model is in use; vrnreq the signal-extraction module
//   adjusted the series; tslreq the moving-average method did; cmpind the
//   indirect adjustment is by the moving-average method; psadd, tslmod,
//   adjtyp the moving-average options; cmpsta the composite state (4 the
//   indirect analysis); speriod the seasonal period (1 .. PSP); table the
//   catalogue table (qs or qsind); sw2 include the original series (and
//   the direct headings).
// Writes only; every result is local to the call.
void genqs(bool lmodel, bool vrnreq, bool tslreq, bool cmpind, bool psadd, int tslmod, int adjtyp,
           int cmpsta, int speriod, int table, bool logreq, bool sw2);

// chqsea: QS, with period 4, of the quarterly sums of the original series,
// the original modified for extreme values, the seasonally adjusted series
// and its modified version of a monthly series, whole and from the quarter
// of the spectrum start; printed when prtflag, logged when logsw, keyed
// when dglvl > 0.  lmodel, vrnreq, tslreq as for genqs.
void chqsea(bool lmodel, bool vrnreq, bool tslreq, bool prtflag, bool logsw, int dglvl);

}  // namespace hv
