/*
** Moving averages and seasonal filters of the moving-average adjustment:
** the centred composite average cmaxb, the seasonal filter sfilt that
** smooths the SI ratios of each period with that period's filter, the end
** weights mawend of the 3x9 and 3x15 filters, the centring sfstbl of the
** seasonal factors, and the extension extsea of a series by seasonal
** differences.
**
** Invariants: series are indexed by position in the year-aligned arrays
** (position 1 is the first period of a year, the period of position t is
** t mod sp with 0 read as sp), passed as a pointer to slot 0; every
** position a routine writes lies in 1 .. PLEN; nothing allocates.
*/
#pragma once

namespace hv {

// Seasonal filter codes (sfsum, sfper, msrfix) and the filter types of
// sfcur (code + 1 before a default is resolved).
inline constexpr int SFDEF = 0, SF3X3 = 1, SF3X5 = 2, SF3X9 = 3, SF3X15 = 4, SFSTBL = 5,
                     SFMSR = 6, SF3X1 = 7;

// cmaxb: the centred a x b moving average.  With m = (a + b)/2, for
// t = i1 + m - 1 .. i2 - m + 1,
//   y(t) = (1/(a b)) sum_{j = t-m+1 .. t-m+a} (x(j) + ... + x(j+b-1)).
// Positions nearer the ends are not written.  y may not be x.
void cmaxb(const double* x, double* y, int i1, int i2, int a, int b);

// mawend: the m end values at each end of out(1..n), the smoothed values
// of one period v(1..n), from the packed end-weight table w (row k holds
// m + k weights, rows one after the other, slot 0 unused).  Row k gives
// out(k) = sum_j w_j v(j) / sum_j w_j and, mirrored, out(n-k+1); when
// n < m + k both are the mean of v (values of -999 left out).  Stops when
// k passes n - k + 1.
void mawend(const double* v, double* out, int n, const double* w, int m);

// filter_period: the values v(1..n) of one period smoothed into
// out(1..n) by the filter of type `type` (2 3x3, 3 3x5, 4 3x9, 5 3x15 (the
// stable filter for n <= 19), 6 stable, 7 3x1) with its end weights.
// Needs n >= 3 for 3x3, n >= 4 for 3x5, n >= 2 for 3x1, n >= 1 otherwise.
void filter_period(int type, const double* v, double* out, int n);

// sfilt: seasonal factors s(i1..i2) from the SI ratios (or differences)
// si(i1..i2), each period smoothed by the filter of its code in
// adjopt.sfper (or the stable filter for fewer than five years without
// sfshort), then centred by sfstbl.  Writes adjopt.sfcur: the type of the
// last period filtered.  Needs i2 - i1 + 1 >= 2 sp.
void sfilt(double* s, const double* si, int i1, int i2, int sp);

// sfstbl: centring of the seasonal factors s(i1..i2) by their 2 x sp
// centred average (near the ends the nearest average written, or for a
// period whose code in codes(1..sp) is stable the average one year
// further in); divides in working mode 0 (adjopt.tslmod), else subtracts.
// Needs i2 - i1 + 1 >= 2 sp.
void sfstbl(double* s, int i1, int i2, int sp, const int* codes);

// extsea: extension of x forwards from last+1 to end and then (when
// first > 1) backwards from first-1 by as many positions, each value the
// value one year nearer the data plus the weighted seasonal differences
// c r^(k-1), ..., c r, c of the k years before (after) it; for r != 1 c is
// first scaled by (r - 1)/(r^k - 1) so that the weights sum to c.
// Nothing when end <= last.  Positions outside 1 .. PLEN are never written:
// the forward fill stops at PLEN, the backward fill at position 1.
void extsea(double* x, int first, int last, int end, int sp, int k, double c, double r);

}  // namespace hv
