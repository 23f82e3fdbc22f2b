/*
** Sample autocorrelations of a series with their standard errors and the
** portmanteau statistic cumulated over the lags (acf), the bare
** autocorrelations about zero of the initial ARMA estimation (acfzm), the
** partial autocorrelations by the Durbin-Levinson recursion (pacf) and the
** character plot of a correlation table (corplt); their sums and the
** recursion (acfcor, pacfdl) serve the signal-extraction module's own
** autocorrelations too.
**
** Invariants: at most PACFLG lags are computed (asserted: the specs refuse
** a larger maxlag); results besides the caller's arrays go to acfsto
** (records/acfst.h), lags 1 .. nlag only.  Arrays are pointers to slot 0.
*/
#pragma once

namespace hv {

// acf: the autocorrelations r(1 .. nlag) of x(1 .. n) about the sample
// mean (demean) or about zero, their Bartlett standard errors se(1 .. nlag)
// and, in acfsto, c0 (acfvar), the Ljung-Box (qtype 0) or Box-Pierce
// (other qtype) Q over lags 1 .. k with nq observations, its degrees of
// freedom max(0, k - np) and its chi-square p-value (0 without degrees of
// freedom).  nlag below 1 is replaced by min(3 sp, n / 4 rounded up) and
// returned.  With print the six-line blocks of lags go to the output file.
// A series without variance (or n < 1) writes the NOTE to the screen
// (unless -q) and the error file, sets qpval(1 .. PACFLG) to -999.0 and
// returns false with r, se, qstat and qdf unchanged; the run goes on.
// Caller's promise: nlag <= PACFLG after the default, nlag < nq.
bool acf(const double* x, int n, int nq, double* r, double* se, int& nlag, int np, int sp,
         int qtype, bool demean, bool print);

// acfzm: r(1 .. nlag) about zero for the initial ARMA estimation; nlag in:
// the lags asked for, out: max(it, p + q + 1, int(ln(n)^2)) when below n,
// else min(max(it, p + q + 1), n - n / 4).  acfsto.acfvar := the mean
// square of x.  A zero mean square gives zero autocorrelations.
void acfzm(int& nlag, double* r, const double* x, int n, int p, int q);

// acfcor: r(k) := (sum over t = 1 .. n - k of (x(t) - m) (x(t + k) - m)
// / n) / c0 for k = 1 .. nlag (0 when n <= k), se(1) := 1 / sqrt(n) and
// se(k) := sqrt((1 + 2 (r(1)^2 + ... + r(k - 1)^2)) / n).  Caller's
// promise: n >= 1, c0 > 0.
void acfcor(const double* x, int n, double m, double c0, int nlag, double* r, double* se);

// pacfdl: the partial autocorrelations p(1 .. nlag) of the autocorrelations
// r(1 .. nlag) by the Durbin-Levinson recursion.  With stop the recursion
// ends before the first lag whose pivot (the prediction-error variance of
// the order below) is not positive.  Returns the lags computed.
// nlag <= PACFLG.
int pacfdl(const double* r, int nlag, double* p, bool stop);

// pacf: on entry r(1 .. nlag) the autocorrelations; on return the partial
// autocorrelations, with se(k) = 1 / sqrt(n) at every lag; with print the
// blocks go to the output file (the rows as acf's).  nlag <= PACFLG.
void pacf(int n, int sp, double* r, double* se, int nlag, bool print);

// corplt: the bar chart of r(1 .. nlag) with the two-standard-error dots of
// se(1 .. nlag) and the dashed guide on lags that are multiples of sp, on
// the output file.  A value outside [-1, 1) writes its ERROR to the screen
// and the error file and calls abend (the lines already plotted stay).
void corplt(const double* r, const double* se, int nlag, int sp);

}  // namespace hv
