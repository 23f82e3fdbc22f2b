/*
** Spectrum estimators: the autoregressive-model spectrum with its data
** preparation (mean removal, split cosine-bell taper, lag products and
** the Levinson-Durbin fit), the periodogram, the decibel conversion, the
** two series preparations taken before a spectrum (logarithms with
** repeated differences, logarithms with seasonal sums), and the smoothed
** (Blackman-Tukey) spectrum with its Tukey lag window and peak
** probabilities.
**
** Invariants kept by every routine here:
**   - series are 1-based (a pointer to slot 0, x[1] the first element) and
**     at most PLEN values; a span is given by its first and last index;
**   - frequencies are in cycles per observation; pi is 3.14159265358979
**     and 2 pi 6.28318530717958 in every formula;
**   - they print nothing, write no file and keep nothing between calls
**     but tables of the cosines and sines they evaluate, by frequency
**     grid and AR order (spcarm) and by window length (spcsmo), which
**     every later spectrum on the same grid reads instead of computing
**     them again (so these two are not reentrant); the grids and window
**     lengths no option or series changes have their tables built with
**     the program (spctab.h), equal to the last bit; spctky reads the
**     spectrum spec's tukey120 setting; the work arrays are fixed and
**     sized by the limits below;
**   - what a caller promises (a span within the series limit, an order
**     the work arrays hold) is asserted.
*/
#pragma once

namespace hv {

inline constexpr int PSPAR = 75;    // largest AR order of a spectrum
inline constexpr int PTKYM = 120;   // largest Tukey window length
inline constexpr int PTKYSP = PTKYM / 2 + 2;  // values of a Tukey spectrum

inline constexpr double SPCPI = 3.14159265358979;
inline constexpr double SPC2PI = 6.28318530717958;

// spcarm: the AR-model spectrum of x(first .. last) at freq(1 .. nfreq)
// into spec(1 .. nfreq).
//   taperfrac  fraction of the span tapered (0: none)
//   period     seasonal period, for the default order period * 30 / 12
//   order      AR order, NOTSET for the default; the fit has order
//              p = min(n - 1, order), n = last - first + 1
//   decibel    spec holds 10 log10 |S(f)| rather than S(f)
//   ok         in true; set false when the demeaned (tapered) span has no
//              variance (also for fewer than two values), and spec is then
//              left as it was
// S(f) = v / |1 + a(1) e^(i 2 pi f) + ... + a(p) e^(i 2 pi p f)|^2 with a, v
// the Levinson-Durbin fit to the autocovariances of the demeaned span, in
// the units of its variance.  x is not altered.  Caller's promise:
// 1 <= first, last <= PLEN, p <= nfreq - 1 (the autocovariances reach lag
// nfreq - 1 only) and p <= PSPAR.
void spcarm(const double* x, double* spec, const double* freq, double taperfrac, int first,
            int last, int nfreq, int period, int order, bool decibel, bool& ok);

// ar_fit: the fit spcarm evaluates, of x(first .. last) with the same
// taperfrac, period, order and promises (nfreq is read for the promise
// p <= nfreq - 1 only): the polynomial a(1 .. pfit) of the order pfit = p
// asked for and the innovation variance v.  a has room for PSPAR + 1
// values.  Returns false (a, pfit and v as they were) when spcarm would
// set ok false.  x is not altered.
bool ar_fit(const double* x, double taperfrac, int first, int last, int nfreq, int period,
            int order, double* a, int& pfit, double& v);

// ar_spectrum: spec(i) = the density of the fit (a, pfit, v) at freq(i),
// i = 1 .. nfreq, or 10 log10 of its magnitude when decibel: the values
// spcarm gives, each a function of its own frequency alone (its cosines
// and sines read from the grid's table), so that a frequency shared by
// two grids has the same value to the last bit on both.
void ar_spectrum(const double* a, int pfit, double v, const double* freq, int nfreq, bool decibel,
                 double* spec);

// The AR spectral density v / (A^2 + B^2) at f, with A = 1 + sum of
// a(j) cos(2 pi j f) and B = sum of a(j) sin(2 pi j f), j = 1 .. p; v when
// p <= 0.  The formula spcarm evaluates at each frequency.
double ar_density(const double* a, int p, double v, double f);

// spcacf: in place on w(first .. last), subtract the mean (divisor n),
// taper by taperfrac when it is positive, and return the autocovariances
// c(1 .. nlag) at lags 0 .. nlag - 1 (divisor n).  ok is set false when
// c(1) is zero (fpeq) or not positive (a NaN too) and left as it was
// otherwise.  n >= 1 (caller's
// promise).
void spcacf(double* w, double* c, int first, int last, int n, int nlag, double taperfrac,
            bool& ok);

// taper: multiply x(first .. last) in place by the split cosine bell of
// fraction frac: with t = (i - 0.5) / n for the i-th value, weight
// (1 - cos(2 pi t / frac)) / 2 for t < frac / 2, the same in 1 - t for
// t > 1 - frac / 2, and 1 between.  Nothing when last < first.
void taper(double* x, int first, int last, double frac);

// ccvlag: c(k + 1) = (1 / divisor) * sum over t = first .. last - k of
// x(t + k) y(t), k = 0 .. nlag - 1; nothing when nlag <= 0.  With y = x
// the autocovariances.  divisor > 0 (caller's promise).
void ccvlag(const double* x, const double* y, int first, int last, int divisor, double* c,
            int nlag);

// arlevd: Levinson-Durbin fit of the AR model of order m = p1 - 1 to the
// autocovariances c(1 .. p1) (c(1) at lag 0).
//   a  out  a(1 .. m): the polynomial 1 + a(1) B + ... + a(m) B^m, that is
//           minus the AR coefficients phi; untouched when m <= 0
//   p  out  m, the order asked for
//   v  out  the innovation variance of the fit (c(1) when m <= 0)
// The recursion stops when v falls below 1e-5 of c(1) (a nearly perfect
// fit); the coefficients of the orders not reached are 0, so that a is
// the fit of the last order reached.  When m > 0: c(1) > 0 and
// m <= PSPAR (caller's promise).
void arlevd(const double* c, int p1, double* a, int& p, double& v);

// spcprd: the periodogram (C^2 + D^2) / n of x(first .. last) at
// freq(1 .. nfreq), C and D the sums of x(first + t) cos(2 pi f t) and
// sin(2 pi f t), t = 0 .. n - 1; 10 log10 of it when decibel.  No mean is
// removed and no taper applied.  n >= 1 (caller's promise).
void spcprd(const double* x, double* spec, const double* freq, int first, int last, int nfreq,
            bool decibel);

// 10 log10 x.
double todb(double x);

// lgdiff: y(t) = x(t), log10 x(t) (base10) or ln x(t) (uselog) for
// t = first .. last, then differenced nd times (t from last down to
// first + d at pass d); newfirst = first + max(nd, 0), the first valid
// index.  Values of y below newfirst keep the first stage's values or
// their earlier contents.  y may be x.
void lgdiff(const double* x, int first, int last, double* y, int& newfirst, bool uselog,
            bool base10, int nd);

// lgsum: y(t) = log10 x(t) when power is 0 (fpeq), else x(t), for
// t = first .. last; then the k-term seasonal sum 1 + B + ... + B^(k-1)
// applied nsum times: nsum 0 nothing (newfirst = first); 1 once
// (newfirst = first + k - 1); any other value twice (newfirst =
// first + 2k - 2, weights 1, 2, ..., k, ..., 2, 1), each only when
// newfirst <= last (and k > 0 for two sums).  nsum is the seasonal
// differencing order of the signal-extraction module's final model (its
// own setting when the final model leaves it unset), which the caller
// reads.  y may be x.
void lgsum(const double* x, int first, int last, double* y, int& newfirst, int k, double power,
           int nsum);

// lagwgt: the lag-window weights w[0 .. m] (index 0 in use: the weight of
// lag 0, always 1), r = k / m a real:
//   1 Welch 1 - r^2; 2 Tukey (1 + cos(pi r)) / 2; 3 Bartlett 1 - r;
//   4 Hamming 0.54 + 0.46 cos(pi r); 5 Parzen 1 - 6 r^2 + 6 r^3 for
//   k <= m / 2 (integer half), 2 (1 - r)^3 above; any other type (0, the
//   square window) 1.
// Nothing when m < 0; w[0] only when m is 0.
void lagwgt(int type, int m, double* w);

// spcsmo: the smoothed spectrum of x(1 .. n) with the lag window
// w[0 .. m]: c(0 .. m) the lag products of x (divisor n, no mean removed);
// spec(j) = c(0) w(0) + 2 sum over k = 1 .. m of c(k) w(k)
// cos(2 pi k (j - 1) / m), the estimate at frequency (j - 1) / m, for
// j = 2 .. m / 2 + 2; spec(1) = sum over k = 0 .. min(m, lim) of
// c(k) w(k); spec(m / 2 + 3 .. PTKYSP) := 0.  spec has room for PTKYSP
// values, 1 <= m <= PTKYM and n >= 1 (caller's promise).
void spcsmo(double* spec, int m, const double* x, int n, const double* w, int lim);

// spctky: the Tukey spectrum of x(1 .. n) (no mean removed) for a series
// of the given seasonal period, and its peak probabilities.
//   spec   out  spec(1 .. m / 2 + 2), room for PTKYSP values; not written
//               when there is no window
//   m      out  the window length: monthly 120 for n >= 120 (112 when the
//               spectrum spec's tukey120 is off), 79 for n of 80 to 119;
//               44 for any other period with n >= 60; -1 when n is shorter
//   ptd, pseas  out  the trading-day and the seasonal peak probabilities
//               (tkypks); all 0 without a window
void spctky(const double* x, int n, int period, double* spec, int& m, double& ptd,
            double* pseas);

// tkypks: the peak probabilities P(F <= R) of the Tukey spectrum
// spec(1 .. m / 2 + 2) of a series of n observations: pseas(i) at the
// seasonal frequencies of window length m, pseas(period / 2) at the last
// frequency, ptd at the trading-day frequency; R is the ordinate over the
// mean of its two neighbours (over its left neighbour at the last
// frequency).  Probabilities not tested are 0; with period 1 all are.
// A last frequency whose slot period / 2 lies beyond pseas(6) is not
// tested.
void tkypks(const double* spec, int m, int period, int n, double& ptd, double* pseas);

// tkydof: the degrees of freedom of the peak test for window length m and
// n observations: df1, df2 at the interior frequencies, df3, df4 at the
// last frequency.  Nothing is set for a window length other than 120,
// 112, 79 and 44.
void tkydof(int m, int n, double& df1, double& df2, double& df3, double& df4);

}  // namespace hv
