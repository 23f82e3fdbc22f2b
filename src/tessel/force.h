/*
** Forcing of yearly totals and rounding that keeps them: the services the
** D iteration, the indirect adjustment of a composite and the
** signal-extraction path share.  frcdnt spreads each forcing year's
** discrepancy by the fixed Denton-type weights of dntcof, frcreg solves
** the regression benchmark (least movement in the metric of lambda and
** rho under exact yearly constraints), rndsa rounds to the series'
** decimals so that each calendar year's rounded values add up to its
** rounded total.
**
** Invariants: positions are those of the year-aligned series arrays
** (position 1 is period 1 of a year); none of the routines writes a
** position outside the span it is given; a failure (a system without a
** pivot, a weight that would be infinite, a period the Denton weights were
** not made for) writes an ERROR naming the forcing and sets the abort
** flag, leaving the output unwritten.
*/
#pragma once

#include <array>
#include <cstdint>

namespace hv {

// The Denton-type weights: rows 1..40 of five coefficients c1..c5 (row 0
// unused).  Rows 1-10 serve quarterly series (1-8 the two end years, 9-10
// the middle years), rows 11-40 monthly series (11-34 the end years, 35-40
// the middle years); every row sums to 1/sp.
inline constexpr int NDNTRW = 40;
extern const std::array<std::array<double, 6>, NDNTRW + 1> dntcof;

// Tables of the regression forcing: per position and per year, direct
// adjustment and the indirect adjustment of a composite.
inline constexpr int TFCR = 215, TFRR = 216, TFCRI = 346, TFRRI = 347;

/*
** frcdnt: force the yearly totals of x to those of target by the
** Denton-type weights.  A forcing year is sp positions from a position
** whose period is start; the discrepancy of a complete forcing year
** (target total less x total) is spread over its positions and, through
** the end and middle rows of dntcof, over the positions of the years
** around it (five yearly discrepancies per row; a year outside the
** complete ones counts 0).
**   target, x  in   positions first..last (x + 0 is slot 0)
**   out        out  positions fy1..fy2 only: the forced series over the
**                   complete forcing years; the caller fills the
**                   positions before fy1 and after fy2
**   first, last in  the span to force, 1 <= first <= last <= PLEN
**   sp         in   periods per year
**   fy1, fy2   out  the first and last positions of the complete
**                   forcing years (fy2 < fy1 when there is none)
**   start      in   the period that begins a forcing year, 1..sp
** Returns false, after an ERROR line and abend, when sp is neither 4 nor
** 12 (the weights were made for those periods only) or fewer than four
** complete forcing years lie in the span; out is then unwritten.  The
** additive correction serves every mode.
*/
bool frcdnt(const double* target, const double* x, double* out, int first, int last, int sp,
            int& fy1, int& fy2, int start);

// frcdnx: frcdnt over first..last, then every position of first..last
// outside the complete forcing years takes x plus the correction of the
// nearest one (out(fy1) - x(fy1) before fy1, out(fy2) - x(fy2) after fy2),
// the fill every caller of the forcing makes.  Fails as frcdnt does.
bool frcdnx(const double* target, const double* x, double* out, int first, int last, int sp, int start);

/*
** frcreg: force the yearly totals of x to those of target by regression
** benchmarking.  With a = x and t = target over first..last (n values),
** J the m x n indicator of the complete forcing years (from the first
** position whose period is frcopt.frcbeg), W the level weights
** |a/mean|a||^lambda and Omega(i,j) = rho^|i-j| (the identity for rho
** below 1e-10): y = a + V J' (J V J')^-1 (J t - J a), V = W Omega W; for
** rho above 0.99999 the first-difference form: y = a + G (J t - J a), G
** the n x m block of the inverse of [[A, J'], [J, 0]],
** A = W^-1 D'D W^-1 (D the first differences), solved through the banded
** matrix A + J'J at any span the series limits allow.
**   target, x  in   positions first..last
**   out        out  positions first..last: the forced series
**   first, last in  the span, 1 <= first <= last <= PLEN
**   sp         in   periods per year
**   kind       in   the composite state: 4 during an indirect adjustment
**                   (tables 346, 347 saved), else tables 215, 216
** Reads frcopt (frclam, frcrho, frcbeg, frcmod).  The change tables are
** saved when their save flags are set (ratio or difference by frcmod).
** With no complete forcing year (or n = 1) out = x and the tables hold 0.
** Returns false, after an ERROR line and abend, when a weight would be
** infinite (a zero adjusted value with lambda < 0, or with lambda > 0 and
** rho above 0.99999) or the system has no pivot above its tolerance;
** out is then unwritten.  Not reentrant: its work arrays are file scope.
*/
bool frcreg(const double* target, const double* x, double* out, int first, int last, int sp,
            int kind);

// rndint: the whole number nearest x, a half rounded towards plus
// infinity (2.5 gives 3, -2.5 gives -2), with approximate equality where
// x lies within rounding of a half.  Whole in 64 bits (caller's promise:
// |x| < 9e18).
std::int64_t rndint(double x);

/*
** rndsa: round x(first..last) to serdsc.decpl decimals into
** out(first..last) so that, within each calendar year of the span, the
** rounded values add up to the rounded total of the values.  A first
** position at the end of a year is rounded alone.  A scaled value above
** 1000 keeps its whole thousands: only the part below them takes part in
** the year's totals.  The d units by which the plain roundings miss the
** rounded total go one each to the d entries with the largest rounding
** errors (stable ascending order, from its end), or are taken one each
** from them when d < 0.
**   ok  out  true (the rounding always succeeds)
** Reads sermap.speriod and serdsc.decpl.
*/
void rndsa(const double* x, double* out, int first, int last, bool& ok);

}  // namespace hv
