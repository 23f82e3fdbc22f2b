/*
** Operations of the estimation numerics (wkest.h) that no stage of the
** module runs yet: the spectrum of a ratio of symmetric polynomials on the
** 300-point grid (symspg), the largest value of a vector (vmaxel), the
** clipping of a spectrum towards an index and around the seasonal
** harmonics (spcclp, hrmclp); the autocovariance-generating function of a
** signal-plus-noise model (acgsnm) and the centred moving average with
** half weights at its ends (cenmav); the product of two polynomials with
** complex coefficients (cpxmul), the one of smaller modulus of two complex
** numbers (cpxmin) and the variance of an ARMA model whose AR polynomial
** takes a further factor of three coefficients (arvar3).
**
** Forms as in wkest.h: full-form polynomials and cosine series from 0,
** spectra on the grid from 1 (slot 0 unused).  symspg writes the
** evaluation storage of vrnwk, as mdlspg does; nothing else here keeps
** state or prints.
*/
#pragma once

#include <complex>

namespace hv {

inline constexpr int PVACG = 600;  // acgsnm: largest lag of the generating function
inline constexpr int PVQWT = 300;  // acgsnm: weights of 1/Q(B)

// symspg: spec(1..300) := v / (2 pi) on the grid, v the ratio of the
// cosine series a a b1 (times e unless ne = 1) to the cosine series c d,
// the products by symmul, evaluated by acgevl; a v below -0.01 is the
// marker 1e11 (so 1e11 / (2 pi) = 15915494309.18955 is stored).  Counts
// na, nb1, ne, nc, nd >= 1; the numerator's terms 2 na + nb1 + ne - 3 (ne
// counted only when it is not 1) and the denominator's nc + nd - 1 at most
// PVSYM (caller's promise).  Writes the evaluation storage (vrnwk.evn,
// evd).
void symspg(const double* a, int na, const double* b1, int nb1, const double* e, int ne,
            const double* c, int nc, const double* d, int nd, double* spec);

// vmaxel: the largest of x(1..n), starting from -1e30 (so -1e30 for n < 1).
double vmaxel(const double* x, int n);

// spcclp: walking from index i0 towards i1 (either direction, both
// included), from the first value of spec above lev onward every value up
// to i1 is set to lev.  Nothing when no value on the way exceeds lev.
void spcclp(double* spec, int i0, int i1, double lev);

// hrmclp: spcclp around each seasonal harmonic k = 1 .. s/2 of the grid,
// whose index is 2k (300/s): from (2k - 1)(300/s) up to it and from (2k +
// 1)(300/s) down to it, the last start cut to the grid's end 300.  Nothing
// for s < 2.  Caller's promise: s <= PVGRD.
void hrmclp(double* spec, int s, double lev);

// acgsnm: g(-600..600), stored g[k + 600], the autocovariance-generating
// function of p^2 A(B)A(F)/(Q(B)Q(F)) + p s C(B)C(F)D(B)D(F)/(Q(B)Q(F)),
// with 1/Q(B) expanded to its first 300 weights and the two filters
// A(B)/Q(B), C(B)D(B)/Q(B) so truncated: g(k) = g(-k) = p^2 sum of h1(j)
// h1(j+k) + p s sum of h2(j) h2(j+k).  A, C, D, Q full form with degrees
// da, dc, dd, dq; Q(0) != 0, dq <= PVDEN, da <= 300 and dc + dd <= 300
// (caller's promise).
void acgsnm(const double* A, int da, const double* C, int dc, const double* D, int dd,
            const double* Q, int dq, double p, double s, double* g);

// cenmav: y(1..n) the centred moving average of x(1..n) of half-width m:
// weights 1 at lags -(m-1) .. m-1 and 1/2 at -m and m, divided by their
// total 2m; near the ends only the observations that exist enter, divided
// by the sum of the weights used.  m < 1 copies x.  y must not be x.
void cenmav(const double* x, int n, int m, double* y);

// cpxmul: c(0..na+nb) := a(z) b(z) for the complex coefficients a(0..na)
// and b(0..nb); nothing for a negative degree.  c must not be a or b.
void cpxmul(const std::complex<double>* a, int na, const std::complex<double>* b, int nb,
            std::complex<double>* c);

// cpxmin: of u and v the one of smaller modulus, u on a tie.
std::complex<double> cpxmin(std::complex<double> u, std::complex<double> v);

// arvar3: add + the variance of the ARMA model with AR polynomial P(B) t(B)
// (P of np coefficients, t of three: t(0), t(1), t(2)), MA polynomial
// ma (nma coefficients) and innovation variance r1 r2 r3 (armacv); all
// full form with leading 1.  Caller's promise: np >= 1, nma >= 1, np + 2
// and nma within armacv's orders, P t stationary.
double arvar3(const double* P, int np, const double* t, const double* ma, int nma, double r1,
              double r2, double r3, double add);

}  // namespace hv
