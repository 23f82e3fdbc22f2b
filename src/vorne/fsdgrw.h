/*
** Standard errors of the rates of growth of the signal-extraction
** module's trend-cycle and SA estimates: the period-to-period rate x(t) -
** x(t-1), the annual rate x(t) - x(t-s), the centred annual rate, the rate
** accumulated in the present year and the rates that reach into the next
** year's forecasts.  Each rate's total error variance comes from the
** finite-sample error covariances (and, beyond the last observation, from
** the forecast-error covariances), its final part from the error models'
** autocovariances; the revision is their difference.
**
** Times: the sample is t = 1 .. n, the forecasts n + 1 .. n + s; m =
** min(n, 60).  Variances and standard errors are in the units of the
** series (times SD(a)^2 and SD(a)).  Arrays count from 1, slot 0 unused.
** A rate that would reach before the first period the error models cover
** (n < s + 1, or the centred rates with s < 4) is stored as 0, and a table
** that would need such pairs has the count 0.
*/
#pragma once

#include <array>

#include "vorne/fsdmat.h"
#include "vorne/fsdpol.h"
#include "vorne/fsdtop.h"

namespace hv {

// The error models' autocovariances at lags 0, 1, s and pos, index j for
// time t = n - m + 1 + j; column 0 the SA series, column 1 the
// trend-cycle.
struct Fsdlag {
  std::array<std::array<double, PFSDPL>, 2> g0{}, g1{}, gs{}, gp{};
};
inline constexpr int FLSA = 0, FLTRN = 1;

// fsdgrw.  Lifetime: series (clrgrw, from the module's diagnostics reset;
// dgcalc overwrites all of it).
struct Fsdgrw {
  // (n - 1, n): Vfin T, Vfin SA, Vrev T, Vrev SA, Vtot T, Vtot SA.
  std::array<double, 7> r11{};
  // SER of (n - j - 1, n - j) at j + 1, j = 0 .. k1 - 1.
  std::array<double, PFSOBS + 1> s11sa{}, s11t{};
  int k1 = 0;
  std::array<double, 3> acc{};  // (n - pos, n): 1 SER of T, 2 SER of SA
  std::array<double, 7> r1s{};  // (n - s, n), as r11
  // SER of (n - j - s, n - j) at j + 1, j = 0 .. k2 - 1.
  std::array<double, PFSOBS + 1> s1ssa{}, s1st{};
  int k2 = 0;
  // Centred annual rate, h1 = s / 2 (pair (n - h1, n + h1)) and h2 = h1 - 1
  // (pair (n - h1 - 1, n + h2), one year apart like the first): 1, 2
  // forecast SE of the series at horizons h1, h2; 3, 4 SER of T; 5, 6 SER
  // of SA; 7, 8 the forecast SEs again; 9, 10 TSE of T; 11, 12 TSE of SA.
  std::array<double, 13> cen{};
  // 1 .. 3 forecast SE of the series at horizons 1, s, s - pos (0 when
  // pos = s); 4 .. 6 SER of T for (n, n + 1), (n, n + s) and the present
  // year (n - pos, n + s - pos); 7 .. 9 the same of SA.
  std::array<double, 10> fct{};
};

extern Fsdgrw fsdgrw;

// clrgrw: fsdgrw := all 0, counts 0 (in place).
void clrgrw();

// dgmat1: forecast-error covariances of a component at n + 1 .. n + s.
//   n, k, s  in   observations, degree of the component's differencing
//                 (rdel[1 .. k+1] its polynomial reversed, the band vector
//                 of its differencing matrix dl, (n - k) x n), periods
//   e        in   the n x n error covariance of the component's estimate,
//                 by its factored system (fsderr); E G' takes one solve
//                 for each of the s rows of the forecasts' weights G
//   sg       in   the covariance of the differenced component, (n - k)^2,
//                 by its banded factors, factored (fsdtop.h): its solves
//                 one a row of the forecast weights and of the cross block
//   f, c     in   its one-year blocks: the s x s future block and the s x
//                 (n - k) cross block
//   fc, x    out  the s x s covariance of the forecast errors and the s x n
//                 covariance of them with the in-sample errors; (0, 0) when
//                 an operand is empty or the extended differencing cannot
//                 be inverted
// Not reentrant (matrix products share scratch).
void dgmat1(int n, int k, int s, const Fsband& dl, Fsderc& e, const Fsdtop& sg,
            const Fsmat& f, const Fsmat& c, Fsmat& fc, Fsmat& x);

// dgmat2: the s x s covariance of the series' own forecast errors, from
// the full differencing dl (degree d), Sigma_W by its factors (sw) and
// its blocks: as dgmat1 without an estimation error.
void dgmat2(int n, int d, int s, const Fsband& dl, const Fsdtop& sw, const Fsmat& fw,
            const Fsmat& cw, Fsmat& fc);

// dgcalc: fsdgrw for a series of n observations, s periods a year, its
// last observation at position pos (1 .. s) of its year.
//   mat   in   the finite-sample matrices of the series (fsdcov, fsdsig
//              with the one-year extension, fsderr): dif, cov, ers, ert
//              (their solves' work vectors are used)
//   mdl   in   the component models (the polynomials of the factors)
//   lag   in   the error models' autocovariances for m = min(n, 60)
//   ds, dn     degrees of the seasonal and nonseasonal differencing
//   sda   in   SD(a)
// 1 <= n <= PFSOBS, 1 <= s <= PFSSP (caller's promise).  Not reentrant.
void dgcalc(int n, int ds, int dn, int s, int pos, const Fsdmdl& mdl, Fsdmat& mat,
            const Fsdlag& lag, double sda, Fsdgrw& out);

}  // namespace hv
