/*
** The signal-extraction module's exchange with the host: putres, the one
** way results leave the module (into records/vrnres.h and the flags,
** lengths and variances of records/vrnhst.h), the getters that hand the
** module the title, span and series of the host and the regARIMA model's
** effects, and clrdgv, the reset of the held flags, lengths and variances
** before the module runs.
**
** Invariant: every flag of vrnhst.vrnflg is 0 or 1 and is the one of its
** result code only (VF... in records/vrnhst.h).
*/
#pragma once

#include <string>

#include "vorne/vrnstr.h"

namespace hv {

// Preadjustment series handed over by gtvreg.
inline constexpr int NPRAD = 8;

// putres: hand the module's result of code `code` to the host.  x is the
// result array whose element x(base) is x[0]; x(first .. last) is the
// result (nothing of x is read for an empty range, last < first, except
// for the codes that keep x(first) itself).  `spare` is not read.
// Codes 1010 to 1013, 1016, 1017, 1201, 1309, 1310 and 1409 to 1413 are
// always stored; the other kept codes only outside a sliding-spans span
// re-run (runctl.sspst 2) and a history end-point re-run (histst 4).  A
// series lands at host position extpos.fobpos + i - 1 for x(i), a forecast
// extension (standard errors 1256 to 1259) at extpos.lobpos + i, a vector
// from element 1 (or element i for the in-place codes 1110 to 1113 and
// 3001).  The flag of a series or vector result is 1 when a stored value is
// not 0 (for 1201 and 1309 values -999.0 do not count), 0 for an empty
// range; a forecast extension keeps the flag 1 of the slot it extends.  A
// code the host does not keep is ignored without a message.
// Caller's promise: the range lies within its slot (1800 positions of the
// series arrays, the capacity of a vector).
void putres(const double* x, int first, int last, int base, int spare, int code);

// gtvtit: title := the page title (80 characters); nobs := the
// observations of the series span; year, period := its first date; sp :=
// the seasonal period; ierr := 0.
void gtvtit(std::string& title, int& nobs, int& year, int& period, int& sp, int& ierr);

// gtvser: x(1 .. n) := the module's input series kept by the regARIMA
// stage (vrnhst.vrnsrs: observations, then forecasts); nothing copied for
// n <= 0; ierr := 0.  Caller's promise: n <= PLEN.
void gtvser(double* x, int n, int& ierr);

// gtvreg: the series and the regARIMA model's effects for a preadjusted
// series, n = nobs + nf values from the first observation (extpos.fobpos)
// on: lin := the module's input series (vrnhst.vrnsrs); td, hol, ls := the
// trading-day, holiday and level-shift effects; aotc := AO + TC effects
// (additive) or AO x TC; so := the seasonal-outlier effects; fcst(1 .. nf)
// := the forecasts of the input series (vrnsrs after the observations).
// flags(1 .. 8) := 0, then 1 for each preadjustment series that carries an
// effect.  prad holds eight series of PVSER values (the length of the
// module's series) by columns (series k,
// value i at prad[i + (k - 1) * PVSER], slot 0 unused): with useprad not 1
// all of them become the neutral value (0 additive, 1 otherwise) over their
// whole length; with useprad 1 and effect kinds kept for the preadjustment
// factors, positions 1 .. n of series 2, 4, 7, 8 become neutral, series 3
// the user-defined seasonal effect, series 6 the transitory effect, and the
// user-defined regression effect goes to series 1 (rgefkd.usrfst) or 5,
// the other of the two neutral.  With no such kinds prad is untouched.
// ierr := 0.  Caller's promise: n <= PVSER and the positions lie within
// the series arrays.
void gtvreg(double* lin, double* ls, double* aotc, double* so, double* hol, double* td,
            int* flags, double* prad, double* fcst, int useprad, int nobs, int nf, bool additive,
            int& ierr);

// gtvflg: the number of specifications of the run (1, or the entries of
// the input metafile).
int gtvflg();

// clrdgv: before the module runs for a series, the flags of the results a
// re-run gives again (1310, 1201, 1312, 1309, 1313, 1409 to 1413, the
// error-analysis vectors, 1203, 1204) := 0, the lengths of 2001 to 2018
// := NOTSET and the component innovation variances := DNOTST; the
// finite-sample stores the diagnostics save and key from (momtst, fsdres
// with their flags "??", fsdrev, gphtab with its availability flags, fsdgrw) := 0,
// so that a series whose diagnostics do not run shows none of an earlier
// series'.
void clrdgv();

}  // namespace hv
