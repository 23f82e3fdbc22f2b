/*
** Spectral peaks: the frequency grids of monthly series and their peak
** positions (spcgrd, records/spcgrd.h), the visually significant peaks of
** a spectrum and its dominant peak, the AR-spectrum peak test of the last
** 120 observations, the two-letter peak codes and the two rules that read
** them.
**
** Invariants kept here:
**   - spectra and frequency grids are 1-based (pointer to slot 0); the
**     positions of the lists (idx, low, upp) are 1-based positions in the
**     full grid;
**   - a peak-code set has seven cells of two characters, cells 1 to 6 for
**     the seasonal frequencies k/period, k = 1 .. 6, cell 7 for trading
**     day (slot 0 unused); a cell's first letter is the AR-spectrum
**     verdict ("A" at probability 0.99 or more, "a" at 0.90), its second
**     the Tukey verdict ("T", "t"), "-" without evidence; "nc" in every
**     cell when the series could not be tested;
**   - only mxpeak writes (one line on the unit it is given); the others
**     print nothing and keep nothing between calls.
*/
#pragma once

#include <array>
#include <string>
#include <string_view>

namespace hv {

inline constexpr int PARFRQ = 61;  // frequencies of the AR peak test's grid

// The seven two-letter peak codes of one series (slot 0 unused).
using Pkcodes = std::array<std::string, 8>;

// ---------------------------------------------------------------------------
// Frequency grids (spcgrd)

// spcidx: the seasonal frequencies (five, k/12 to nine decimals), the
// trading-day frequencies (0.3482, 0.432; 0.3036 first with altfreq) and
// their counts; for peakwidth 1 to 4 also nspecfreq and the full-grid
// positions of every seasonal and trading-day frequency and of its
// neighbours at peakwidth / 120 below and above.  Called before spcfrq.
void spcidx(int peakwidth, bool altfreq);

// spcfrq: the display grid dspfrq (k / 120, with the trading-day
// frequencies and their neighbours put in place of the nearest points
// unless showseasonalfreq) and the full grid allfrq (the ascending union
// of k / 120 and the trading-day triples), from what spcidx set for the
// same peakwidth and altfreq.  1 <= peakwidth <= 4 (caller's promise: the
// reader refuses other values).
void spcfrq(int peakwidth, bool altfreq, bool showseasonalfreq);

// arfrq: the grid of the AR peak test in freq(1 .. PARFRQ): (j - 1) / 120
// at j = 1 .. 60 and 0.5 at 61, with each trading-day frequency t of the
// period (0.3482 and 0.432 for 12, 0.29465 and 0.3393 otherwise, each in
// single precision) and t - 1/120, t + 1/120 in place of the points
// 42 .. 44 and 52 .. 54 (monthly) or 35 .. 37 and 41 .. 43.
void arfrq(int period, double* freq);

// ---------------------------------------------------------------------------
// Visually significant peaks

// medsrt: the median of the ascending x(1 .. n): the middle value for odd
// n; for even n the mean of the two middle values when arith, else their
// geometric mean.  n >= 1 (caller's promise).
double medsrt(const double* x, int n, bool arith);

// spkchk: the visually significant peaks of one spectrum, given on the
// display grid (spec61(1 .. 61)) and on the full grid (specall, with its
// frequencies freq).  The threshold h is siglevel stars of the 52-star
// plot of spec61: (max - min) * siglevel / 52 in decibels, else
// (max / min)^(siglevel / 52).
//   ntdpk  out  the trading-day peaks among tdidx/tdlow/tdupp(1 .. ntd),
//               set only when tdcheck
//   nspk   out  the seasonal peaks among sidx/slow/supp(1 .. ns)
// Returns nspk.
int spkchk(const double* spec61, const double* specall, double siglevel, int period,
           const int* tdidx, const int* tdlow, const int* tdupp, int ntd, const int* sidx,
           const int* slow, const int* supp, int ns, int& ntdpk, int& nspk, const double* freq,
           double localpeak, bool decibel, bool tdcheck);

// cntpks: the number of visually significant peaks among the n
// frequencies of a list (idx, low, upp: the positions of the frequency and
// of its neighbours) in the full-grid spectrum spec with frequencies freq.
// A frequency k is a peak when spec(k) > median, no value of the
// comparison band (low + 1 .. k - 1 for a monthly seasonal list, else
// low + 1 .. upp - 1) outside freq(k) -+ localpeak is above it, and it
// exceeds its lower neighbour, and, unless it is the last of a seasonal
// list, its upper neighbour, by h: strictly by the difference in
// decibels, by a ratio of at least h otherwise.  A monthly seasonal list
// leaves out its last frequency (5/12, next to the trading-day frequency).
int cntpks(const double* spec, bool seasonal, const int* idx, const int* low, const int* upp,
           int n, double h, double median, int period, const double* freq, double localpeak,
           bool decibel);

// mxpeak: write "name.dom: label" on unit, the label of the dominant peak
// of the spectrum spec (full grid): s_i or t_i (the place of spk in sidx,
// of tdpk in tdidx) when that peak's value equals smax, the largest value
// of the display grid, and beats the other group's peak; "no" otherwise.
// tdpk and spk are full-grid positions, NOTSET when there is none.
void mxpeak(const double* spec, const int* tdidx, int tdpk, int ntd, const int* sidx, int spk,
            int ns, double smax, int unit, std::string_view name);

// ---------------------------------------------------------------------------
// AR-spectrum peak test

// spcarp: the AR-spectrum peak test of the last 120 values of x(1 .. n)
// (of their first differences when diff).
//   spec, freq          work arrays of PARFRQ values
//   tdpks, ntdpk, tdprob  out  trading-day peaks: grid positions (1 .. 6),
//                       count and the probability of each tested frequency
//   sepks, nsepk, seprob  out  the same for the seasonal frequencies
// Every output is cleared first; periods other than 12, 6, 4, 3 and 2 test
// nothing.  1 <= n <= PLEN (caller's promise).
void spcarp(const double* x, int n, int period, double* spec, double* freq, int* tdpks,
            int& ntdpk, double* tdprob, int* sepks, int& nsepk, double* seprob, bool diff);

// arpks: the AR spectrum of x(1 .. n) (the spectrum spec's maxar and
// decibel, no taper) on the 61-point grid k/120 with the trading-day
// frequencies of the period in place, and the test of the rows of
// frequencies that belong to the period (outputs as spcarp).  A constant
// series leaves spec as the caller set it.
void arpks(const double* x, int n, int period, double* spec, double* freq, int* tdpks,
           int& ntdpk, double* tdprob, int* sepks, int& nsepk, double* seprob);

// arpkpr: test the frequencies of row (1 .. 7) of the AR frequency table
// in spec(1 .. 61): prob(i) = 0.8 + 0.002 m (single precision) for the
// i-th frequency when it lies above median and above both neighbours
// (its left one at the last grid point), m the count of critical values
// not above d, its smallest excess over a neighbour in units of range;
// 0 otherwise.  pks(1 ..) receives the frequencies of probability 0.9 or
// more; their count is returned.  range > 0 whenever a value exceeds the
// median (caller's promise).
int arpkpr(const double* spec, int row, double range, double median, double* prob, int* pks);

// pkcode: the seven codes from the AR seasonal probabilities arsep(1 .. 6),
// the AR trading-day probability artdp(1), the Tukey seasonal
// probabilities tksep(1 .. 6) and the Tukey trading-day probability tktd.
void pkcode(const double* arsep, const double* artdp, const double* tksep, double tktd,
            Pkcodes& codes);

// chkpkc: 1 when the codes show spectral evidence of residual seasonality
// for the period (12 or 4; 0 for any other), else 0.
int chkpkc(const Pkcodes& codes, int period);

// chkatc: true exactly when cell 7 (trading day) is "AT".
bool chkatc(const Pkcodes& codes);

}  // namespace hv
