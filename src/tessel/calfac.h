/*
** Calendar factors from regression effects: calfac turns the summed
** trading-day and holiday effects of a set of regressors into trading-day,
** holiday and combined calendar factors (the irregular-component
** regression and the prior trading-day factors share it), sercmb divides
** an effect by a length series or a constant, and mavprp makes the prior
** trading-day factors A 4 from seven daily weights.
**
** Invariants: the factors are ratios (neutral 1) in the multiplicative
** and log-additive modes, differences (neutral 0) in the additive mode;
** month lengths come from the type-of-month set-up (mntarr), read by
** place p = first + i - 1 of row i, which the caller keeps within 1 ..
** PLEN.
*/
#pragma once

#include "records/date.h"
#include "records/serspn.h"

namespace hv {

// Where a user-defined mean enters calfac: none, into every factor, or
// into the combined calendar factors only (a mean given with both
// trading-day and holiday regressors).
struct Umean {
  bool flag = false;        // a user-defined mean is given (umflag)
  bool comb = false;        // it enters the combined factors only (umcomb)
  const double* val = nullptr;  // its values (pointer to slot 0)
  int nval = 0;             // their count
  int sp = 12;              // periods a year (for rows past its values)
};

// umean_at: the user-defined mean at index k of its values; an index it
// has no value for reads the same period of the nearest year it covers
// (the nearest value when it holds less than a year, 0 when it holds
// none), so nothing outside its values is read.
double umean_at(const Umean& um, int k);

// calfac: the calendar factors of n rows.
//   comb, tdf, hol  out  combined, trading-day and holiday factors of rows
//                        1 .. n (pointers to slot 0; all PLEN values are
//                        zeroed first)
//   first   in  place of row 1 in the month-length series
//   mode    in  0 multiplicative, 1 additive, 2 log-additive
//   psadd   in  pseudo-additive adjustment
//   tdpres  in  trading-day columns are present
//   tdwant  in  trading-day factors are wanted without such columns
//   holpres in  holiday columns are present
//   sup1, sup2  in  the two suppressing switches of the holiday scale
//   umoff   in  offset of row 1 in the user-defined mean
//   types   in  regression type code of each column (pointer to slot 0)
//   ldx     in  row stride of x: element (i, j) at x[(i - 1) ldx + j]
//   b       in  coefficients b(1 .. ncol)
//   ptdsta  in  prior trading-day state; 3 takes L for L* in the
//               multiplicative length ratio (r = 1)
//   prod    in  combined := holiday x trading day (forcecal)
//   holscl  in  holiday factors divided by the holiday scale serarr.xrghol
//               (holidaynonlin)
//   um      in  the user-defined mean; rows it has no value for take the
//               value of the same period of its nearest year, and the
//               nearest value when it holds less than a year
// Type codes 4, 7, 8, 21, 24, 25, 32, 35, 36, 41-43, 46-48, 57-60 make the
// trading-day effect, 10, 11, 12, 29, 49 the holiday effect; the others
// are ignored.  Caller's promise: n <= PLEN, first >= 1, first + n - 1 <=
// PLEN.
void calfac(double* comb, double* tdf, double* hol, int first, int mode, bool psadd, bool tdpres,
            bool tdwant, bool holpres, bool sup1, int umoff, const int* types, int n, int ldx,
            const double* b, const double* x, int ncol, bool sup2, int ptdsta, bool prod,
            bool holscl, const Umean& um);

// sercmb: y(i) = x(i) / lenconst when lenconst > 0, else x(i) /
// lenser(pos + i - 1); out(i) := y(i) with replace, else out(i) += y(i);
// i = 1 .. n (pointers to slot 0).
void sercmb(int n, double* out, const double* x, int pos, const double* lenser, double lenconst,
            bool replace);

// mavprp: the prior trading-day factors of the seven daily weights w(1 ..
// 7) (Monday to Sunday) into a4, n positions from the first backcast (or
// position 1 when that lies before it): six trading-day contrasts with
// coefficients w(i) - 1, made into factors by calfac with the mode, the
// pseudo-additive switch and the prior trading-day state.  The weights
// sum to 7 (the input validation scales them), so that the six contrasts
// with Sunday carry the Sunday weight too: a factor is sum_d w_d n_d /
// L* in the multiplicative mode.  d1 is the date of array position 1.
// Not reentrant (the contrasts are kept in this routine).  Caller's
// promise: first backcast + n - 1 <= PLEN.
void mavprp(const double* w, double* a4, int n, int sp, const Date& d1, int mode, bool psadd,
            int ptdsta, const Extpos& ext);

}  // namespace hv
