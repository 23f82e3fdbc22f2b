/*
** Spectral utilities of the signal-extraction module that no stage of the
** module runs yet: the real discrete Fourier transform (dftrl, its
** forwarding twin dftfwd, the table of its cosines and sines dfttab and
** the transform after the table dfttbr), the periodogram on the Fourier
** frequencies (prdgrm), the sample variance (smpvar), the Parzen weight of
** one lag (przwgt), the window names (wndnam, wndlbl), the autoregressive
** spectrum of a least-squares fit (arspc), the flag string of the seasonal
** and trading-day peaks (pkflag) and the peak finder of a spectrum
** (spcpks).
**
** The module's own rules, beside the spectral diagnostics' copies they
** call (diagnostics/spcest.h): frequencies in cycles per observation;
** the transform's angles are 2 pi i j / n with 2 pi = 6.28318530717959,
** reduced to i j mod n so that a grid angle is formed exactly; the
** periodogram is the diagnostics' one (spcprd) on the n/2 + 1 Fourier
** frequencies k/n, with divisor n, no mean removed and no taper; the AR
** spectrum is the diagnostics' density (ar_density) of a least-squares fit
** without mean (arlsq), scaled by the sample variance of the series (not
** the fit's innovation variance).
**
** Series are 1-based (slot 0 unused); transforms, periodograms and window
** weights are indexed from 0 (entry k for frequency index or lag k).  Only
** dfttab keeps anything between calls (its table, vrndft, lifetime series,
** reset by dftrst with the module storage); nothing here prints.
*/
#pragma once

#include <array>
#include <string>

#include "vorne/vrnstr.h"

namespace hv {

// The table of cos(2 pi i / n) and sin(2 pi i / n), i = 0 .. n - 1, that
// dfttab builds (0-based; n = 0 when none is built; zero beyond n).
// Lifetime: series (dftrst, which clears the range 0 .. n-1 written).
struct Vrndft {
  int n = 0;
  std::array<double, PVSER> cs{}, sn{};
};

extern Vrndft vrndft;

// dftrst: vrndft at its start values (called by vrnrst).
void dftrst();

// dftrl: a(i) = sum over j = 0 .. n-1 of x(j+1) cos(2 pi i j / n) and
// b(i) the same with sin, i = 0 .. floor((n - 1)/2) (a, b from 0); the
// index n/2 of an even n is not computed.  n = 0 gives a(0) = b(0) = 0;
// nothing is written for n < 0.  Caller's promise: n <= PVSER.
void dftrl(const double* x, int n, double* a, double* b);

// dftfwd: dftrl under a second name (same arguments, same results).
void dftfwd(const double* x, int n, double* a, double* b);

// dfttab: vrndft := the n cosines and sines of the angles 2 pi i / n,
// i = 0 .. n-1; for n < 1 the table is emptied (vrndft.n = 0).  Caller's
// promise: n <= PVSER.  Not reentrant (writes vrndft).
void dfttab(int n);

// dfttbr: dfttab(n), then dftrl(x, n, a, b), which does not read the
// table.  Not reentrant (writes vrndft).
void dfttbr(const double* x, int n, double* a, double* b);

// prdgrm: p(k) = (a(k)^2 + b(k)^2) / n, k = 0 .. floor(n/2) (p from 0),
// with a, b the transform sums of dftrl; at k = n/2 of an even n, which
// dftrl leaves out, the same sums at frequency 1/2 (a = the alternating
// sum, b = 0 up to rounding).  Nothing is written for n < 1 (no
// periodogram of an empty series).  Caller's promise: n <= PVSER.
void prdgrm(const double* x, int n, double* p);

// smpvar: the sum of squared deviations of x(1..n) from their mean,
// divided by n; 0 for n < 1.
double smpvar(const double* x, int n);

// przwgt: the Parzen weight of lag k in a window of length m, with r = k/m
// a real: 1 - 6 r^2 + 6 r^3 for k <= m/2 (integer half), 2 (1 - r)^3
// above (lagwgt's type 5).  1 for m < 1.
double przwgt(int k, int m);

// wndnam: the name of the lag window of type code, "square" (0 and any code
// outside 1..5), "Welch", "Tukey", "Bartlett", "Hamming", "Parzen", as a
// text of len characters, blank-padded or cut (empty for len < 1).
std::string wndnam(int code, int len);

// wndlbl: "windCovar" when cov is not 0, "windData" otherwise, as a text
// of len characters, blank-padded or cut.
std::string wndlbl(int cov, int len);

// arspc: the autoregressive spectrum of x(1..n) at freq(1..nf) into
// spec(1..nf): the order-r least-squares fit x(t) = sum a(j) x(t-j) + e(t)
// (arlsq, no mean), and spec(i) = v / ((1 - sum a(j) cos(2 pi j f))^2 +
// (sum a(j) sin(2 pi j f))^2), v = smpvar(x, n); r = 0 gives v at every
// frequency.  Returns false, spec not written, when r < 0, r >= n or the
// fit fails (dependent lagged regressors).  Caller's promise: r <= PVSER.
bool arspc(const double* x, int n, const double* freq, int nf, int r, double* spec);

// pkflag: flg := 16 characters, "-" where no peak is listed and "Y" where
// one is: positions 1..6 for the codes 11, 21, 31, 41, 51, 61 of c1(1..n1),
// 7 for 6 or 43 and 8 for 12 or 53 of c2(1..n2), 9..14 for 11 .. 61 of
// c3(1..n3), 15 for 6 or 43 and 16 for 12 or 53 of c4(1..n4).  Other codes
// and counts below 1 set nothing.
void pkflag(const int* c1, int n1, const int* c2, int n2, const int* c3, int n3, const int* c4,
            int n4, std::string& flg);

// spcpks: the peaks among nc candidate indices of the spectrum spec (all
// 1-based).  Candidate i has index c = idx(i) and neighbours low(i) and
// upp(i); with monthly = (flag != 0 and period = 12) the last candidate is
// left out (and nc < 2 gives no peak).  A candidate with v = spec(c) > s
// qualifies unless some index j of the band low(i)+1 .. upp(i)-1 (low(i)+1
// .. c-1 when monthly), j != c, with freq(j) more than tol from freq(c),
// has spec(j) > v.  A qualifying candidate is a peak when mode = 1 and
// spec(low(i)) < v - h and spec(upp(i)) < v - h, or for any other mode when
// v / spec(low(i)) >= h and v / spec(upp(i)) >= h; the last candidate
// (i = nc) with an odd flag is compared with its lower neighbour only.
// pks(1..) := the peaks' indices in candidate order; returns their number.
int spcpks(const double* spec, int flag, const int* idx, const int* low, const int* upp, int nc,
           double h, double s, int period, const double* freq, double tol, int mode, int* pks);

}  // namespace hv
