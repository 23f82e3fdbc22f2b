/*
** Error models of the signal-extraction module's estimators as
** polynomials: the autocovariances of the final estimation error of a
** signal (the seasonal component, or the trend-cycle) at each of the last
** periods of the sample and at one year of forecasts, from the component
** models alone.  The error is the sum of two ARMA processes whose AR
** polynomial is the series' MA polynomial theta, one driven by the signal's
** innovations and one by its complement's; their MA polynomials come from
** two partial-fraction identities
**
**     A(B) Bp(F) = X(B) D(F) + Y(F) C(B),   Y(0) = 0,
**
** (F = 1/B) solved once, then moved forward one period at a time.
**
** Polynomials are in full form (vorne/vrnpoly.h): c[0] .. c[n-1], c[k] the
** coefficient of B^k, passed with their lengths n (degree + 1).  The
** routines here keep no state, print nothing and report no error.
*/
#pragma once

namespace hv {

inline constexpr int PFSDPL = 72;  // indices of an error model: 60 periods and one year

// poldiv: a = b quot + rem, long division from the highest powers.
//   a, na       in   dividend and its length (na >= 1)
//   b, nb       in   divisor and its length (nb >= 1, b[nb-1] != 0)
//   quot, nq    out  quotient, nq = na - nb + 1; when na < nb quot[0 ..
//                    nb-1] are 0 and nq = 1
//   rem, nr     out  remainder, nr = nb - 1 coefficients (nb = 1: rem =
//                    (0), nr = 1); when na < nb rem = a, nr = na
// quot has room for max(na - nb + 1, nb), rem for max(na, nb - 1, 1)
// values; neither is a or b (caller's promises).
void poldiv(const double* a, int na, const double* b, int nb, double* quot, int& nq, double* rem,
            int& nr);

// polshf: c = B^k a.  k > 0 puts k zeros in front (nc = na + k); k < 0
// drops the first -k coefficients (nc = na + k), and when -k >= na gives c
// = (0) with nc = 0; k = 0 copies.  c may be a; c has room for max(na + k,
// 1) values (caller's promise).
void polshf(const double* a, int na, int k, double* c, int& nc);

// poladd: c = a + b, the shorter padded with zeros, nc = max(na, nb).  c
// may be a or b and has room for nc values (caller's promise).
void poladd(const double* a, int na, const double* b, int nb, double* c, int& nc);

// polslv: solves A(B) Bp(F) = X(B) D(F) + Y(F) C(B) with Y(0) = 0 by least
// squares on the o x o system of its coefficients, o = w + d - 1, d =
// max(na, nc), w = max(nb, nd).
//   a, na; bp, nb; c, nc; d, nd   in   the four polynomials (lengths >= 1)
//   x, nx   out  X, nx = d coefficients (X = (0), nx = 1 when d = 0)
//   y, ny   out  Y, ny = w coefficients, y[0] = 0 (Y = (0), ny = 1 when w
//                < 2)
// x and y have room for nx and ny values (caller's promise).  A singular
// system gives X and Y of zeros, without a message.  Allocates its o x o
// system (called once per error model, never in a loop).
void polslv(const double* a, int na, const double* bp, int nb, const double* c, int nc,
            const double* d, int nd, double* x, int& nx, double* y, int& ny);

// polpfr: the same identity when A is long: the polynomial part of
// A(B) Bp(F) by division through D(F), the rest by polslv.  Exact when A(B)
// Bp(F) has no negative powers of B (A = B^k A0 with k at least the degree
// of Bp).  Arguments as for polslv; x has room for max(na, nc) + nd values.
void polpfr(const double* a, int na, const double* bp, int nb, const double* c, int nc,
            const double* d, int nd, double* x, int& nx, double* y, int& ny);

// fsdpol: autocovariances at lags 0, 1, s and pos of the final estimation
// error of a signal at the indices i = 0 .. last - k (time t = k + 1 + i).
//   phi, p     in   full AR polynomial of the signal (stationary AR times
//                   differencing) and its degree
//   thc, q     in   MA polynomial of the complement and its degree
//   ths, r     in   MA polynomial of the signal and its degree
//   phc, p2    in   full AR polynomial of the complement and its degree
//   th, p3     in   the series model's full MA polynomial (th[0] = 1) and
//                   its degree
//   s, pos     in   seasonal lag and the position of the last observation
//                   within its year (1 <= pos <= s)
//   vs, vc     in   innovation variances of the signal and the complement
//   k, last    in   the first index's shift (n - m) and the last index (n +
//                   s - 1); 0 <= last - k < PFSDPL
//   out0, out1, outs, outpos  out  [0 .. last - k] the autocovariances at
//                   lags 0, 1, s and pos; 0 at an index where theta is not
//                   stationary as an AR polynomial
// The part driven by the signal has the MA polynomial X1 ths, X1 from
// B^k thc(B) phi(F) thc(F) = X1(B) th(F) + Y1(F) phc(B); the part driven
// by the complement X2 thc, X2 from B^k ths(B) ths(F) phc(F) = X2(B) th(F)
// + Y2(F) phi(B).  Far from the start (k large) their sum is the final
// error of the doubly infinite filter, vs vc ths ths' thc thc' / (th th').
// The first identity goes through polslv when k < p + q, else polpfr; the
// second likewise with r + p2.  Both parts' MA polynomials are normalised
// by their first non-zero coefficient (a shift of an MA polynomial does not
// change its autocovariances); a part whose polynomial is zero adds 0.
void fsdpol(const double* phi, int p, const double* thc, int q, const double* ths, int r,
            const double* phc, int p2, const double* th, int p3, int s, int pos, double vs,
            double vc, int k, int last, double* out0, double* out1, double* outs,
            double* outpos);

}  // namespace hv
