/*
** Henderson trend filters: the symmetric weights, their asymmetric end
** weights for a given I/C ratio, the filter over a span, and hendic, the
** trend-cycle of an iteration with its length chosen from the measured
** I/C ratio.
**
** Invariants: series are indexed by position (slot 0 unused); a filter of
** L terms (L odd, L >= 3) is applied only to a span of at least L values,
** so no position outside the span is read or written; weight vectors are
** 1-based, w(1) the centre weight.
*/
#pragma once

namespace hv {

// The most terms of a Henderson filter the work vectors hold.
inline constexpr int PHEND = 1799;

// hndwts: the (L+1)/2 symmetric weights of the L-term Henderson filter,
// w(1) the centre weight and w(j+1) that of lags -j and +j.
void hndwts(double* w, int L);

// symflt: w(1) x(t) + sum_{j=1..(L-1)/2} w(j+1) (x(t-j) + x(t+j)).
double symflt(const double* x, int t, const double* w, int L);

// hndasy: the M asymmetric weights a(1..M) of a point with M usable values
// of the L-term filter whose symmetric weights are w (from hndwts), for
// D = 4/(pi R^2); a(M) weighs the value at the end of the series.  The
// weights sum to 1 and reproduce a line exactly when D is 0.
void hndasy(int M, int L, const double* w, double* a, double D);

// endflt: the (L-1)/2 values at each end of y(i1..i2) by the asymmetric
// weights for D; needs i2 - i1 + 1 >= L.
void endflt(double* y, const double* x, int i1, int i2, int L, double D);

// hndflt: the L-term Henderson filter of x over i1..i2 into y.  Unless
// lmid, the symmetric filter at i1 + L/2 .. i2 - L/2; with lends, the end
// values for the I/C ratio `ratio` (> 0).  A 7-term filter without
// true7term takes the 5-term end treatment at R = 0.001 and sets ratio to
// 0.001.  L > i2 - i1 + 1: the ERROR naming both lengths and abend.
// y may not be x (caller's promise).
void hndflt(double* y, const double* x, int i1, int i2, int L, double& ratio, bool lends,
            bool lmid);

// hendic: the trend-cycle of x from the first backcast to the last
// forecast (extpos).  Measures the I/C ratio with the preliminary filter
// (sp + 1 terms), chooses the length (trendma when given), filters with
// end weights for adjrea.trendic.  Sets adjopt.hlenus (the length in use),
// adjopt.icrat and possibly adjrea.trendic; the iteration is read from
// adjopt.tblprt (2: the B iteration).  Fails as hndflt does.
void hendic(double* trend, const double* x);

}  // namespace hv
