/*
** The regression part of the regARIMA model store: the regression columns
** of the model with their names, type codes, fixed flags and coefficients,
** grouped into regression groups, the held-out store rgmhld, and the names
** of outlier regressors from which the kind and dates are read back.
**
** Every change to the column list goes through adrgef and dlrgef, which
** keep the invariants of rgmdsc: the columns of a group are contiguous and
** in the group's order; a column's name, coefficient, type and fixed flag
** move together; ncolnm = nb = ncxy - 1 = grpptr[ngrp] - 1 and ngttl =
** ngrp; no two columns share a name and no two groups a title.  A refusal
** writes its message (a blank line first, on the screen and then, after
** the re-run heading, in the error file) and calls abend; what changed
** before it stays changed, and the caller tests runctl.errflg.
**
** Type codes of the columns (coltyp): see rgtype.h.
*/
#pragma once

#include <string>
#include <string_view>

#include "records/date.h"

namespace hv {

// Outlier kinds read from a name: the index is the order of kinds at one
// date.
inline constexpr int OTLAO = 1, OTLLS = 2, OTLTC = 3, OTLRP = 4, OTLMV = 5, OTLTL = 6,
                     OTLSO = 7, OTLQI = 8, OTLQD = 9;

// rdotlr: read an outlier name: two kind letters (ao, ls, tc, rp, mv, tl,
// so, qi, qd, any case), a date, and for rp, tl, qi and qd "-" and an end
// date.  begdat is observation 1, sp the seasonal period.  Out: itype the
// kind (0 when the letters are none), iobs the observation of the date,
// iobs2 that of the end date (0 for kinds without one), lok false when the
// name cannot be read (reported as an input error without the echo).
void rdotlr(std::string_view name, const Date& begdat, int sp, int& itype, int& iobs, int& iobs2,
            bool& lok);

// rdotsq: the same for an outlier sequence, aos (itype 1) or lss (2), its
// first date, "-" and its last date; when no year follows the "-" the
// sequence runs to enddat.
void rdotsq(std::string_view name, const Date& begdat, const Date& enddat, int sp, int& itype,
            int& iobs, int& iobs2, bool& lok);

// adrgef: add one column named effnam, with coefficient b (DNOTST when
// none), type code itype and fixed flag lfix, to the group titled grpnam
// (whole title, case ignored); a new group is made when no group has that
// title, at the place its type gives it (outliers by date and kind unless
// lflag, change-of-regime families beside their other regimes, length of
// period after the trading day of its regime; else last).  Inside the
// group the column takes its place by day, month, period or date, or goes
// last.  Refused (message, abend): an 81st column, a name already in the
// model, an entry already there, an outlier name that cannot be read.
// The regression matrix is not touched.
void adrgef(double b, std::string_view effnam, std::string_view grpnam, int itype, bool lfix,
            bool lflag);

// dlrgef: delete the ncol columns icol .. icol + ncol - 1: their names,
// coefficients, types and fixed flags, their cells in the first nrow rows
// of the regression matrix (packed again with the shorter row), and from
// their groups; a group left without columns goes with its title.  A range
// outside 1 .. nb is refused (message, abend).
void dlrgef(int icol, int nrow, int ncol);

// coladd: open the columns begcol .. endcol in the matrix xy (pointer to
// slot 0) of nrxy rows of ncxy values, stored row by row in at most mxcell
// values: later columns move right and ncxy grows; the new cells are left
// to the caller.  Refused (message, abend): begcol outside 1 .. ncxy + 1,
// or a matrix that would not fit.
void coladd(int begcol, int endcol, int nrxy, int mxcell, double* xy, int& ncxy);

// cmpcol: x (pointer to slot 0) holds m blocks of n values; keep, packed
// to the front in order, the blocks j whose flags[j] is false.
void cmpcol(double* x, int n, int m, const bool* flags);

// dlusrg: delete user-defined regressor icol of usrrgr: its name, its
// type (later ones move down) and its values (each of the estopt.nusrob
// rows loses it).  icol outside 1 .. nusr is refused (message, abend).
void dlusrg(int icol);

// fixsts: regset from the coefficients and fixed flags: 0 none given,
// 1 some given and none of them fixed, 2 a given one fixed, 3 every one
// given and fixed.
void fixsts();

// rdregm: the regime of a group title: irgm -1 with "(starting ", else 1
// with "(before ", else 0; for -1 and 1 iobs is the observation (from
// begdat, sp) of the date that follows the marker, and lok false when that
// date cannot be read.
void rdregm(std::string_view title, const Date& begdat, int sp, int& irgm, int& iobs, bool& lok);

// rmfix: take columns out of the model into rgmhld, groups from the last,
// columns from the last: mode 1 those with a fixed coefficient, mode 2
// every one.  Their effect (coefficient times column over nrow matrix
// rows; not the constant in mode 2) is summed by mode and subtracted from
// y(1 .. nspobs) (pointer to slot 0), y(i) losing the effect at matrix row
// ipos + i.  A user-defined column also leaves usrrgr.  An effect, or a
// series less the effects, that is not finite ends the specification with
// the overflow ERROR (chkfin) naming the column.
void rmfix(double* y, int ipos, int nrow, int mode);

// addbak: put back the columns held in mode, in their groups and places,
// fixed when mode is 1, and add their effect back to y; user-defined
// columns come back through addusr(iuset).  Nothing when none is held.
void addbak(double* y, int ipos, int iuset, int mode);

// addusr: switch the user-defined regressors of the model to stored set
// iuset (0 or 1): the coefficients of the user-defined columns now in the
// model are recorded in the set under their names and the columns
// deleted; the set is loaded into usrrgr and each of its regressors added
// in the group its user type titles, with the set's coefficient and fixed
// flag.
void addusr(int iuset);

// The name of column i (1 .. ncolnm) and the title of group g (1 .. ngttl)
// of the model, as views into rgmdsc (valid until the lists change).
std::string_view column_name(int i);
std::string_view group_title(int g);

// rmlpyr: delete every column whose name begins "Length-of-" or
// "Leap Year" (any case), with nrow rows of the matrix, and clear the
// length-of-period regime date of priadj.  kfac (in and out): when 0 on
// entry it becomes the prior adjustment that replaces them: 2 (lom) for
// ktype 2 (trend) and a monthly series, 3 (loq) for ktype 2 and a
// quarterly series, 4 (lpyear) for any other ktype; it stays 0 for ktype 2
// and another period.
void rmlpyr(int& kfac, int ktype, int nrow);

// addeas: add one Easter-type column in a group of its own name:
// "RaviDuzOrezad[" w - w2 "]" (code 29) when w2 is not 0, else "Easter["
// w "]" (10) for ktype 1 and "StockEaster[" w "]" (27) otherwise.
void addeas(int w, int w2, int ktype);

// addlom: put back a length-of-period or leap-year regressor: kind 1
// length of month (codes 5, 22, 33), 2 length of quarter (6, 23, 34), 3
// leap year (7, 24, 35), 0 nothing.  rgdat the regime date (NOTSET when
// none) and irgm its kind: 0 adds the plain column (its group "(after D)"
// with a date); with a date, -1 adds the " II" column in "(starting D)",
// 0 the " I" column in "(change for before D)", 1 and 2 the " I" column
// in "(before D)".
void addlom(const Date& rgdat, int irgm, int sp, int kind);

// addtd: put back a trading-day regressor: kind 1, 2 six coefficients
// (4, 21, 32), 3 stock with sample day sday (8, 25, 36), 4, 5 one
// coefficient (41, 42, 43), 6 one-coefficient stock (46, 47, 48), 0
// nothing; regimes as addlom, the columns "Mon" to "Sat" (or "Weekday" in
// "1-Coefficient " + title) with " I" or " II".
void addtd(int sday, const Date& rgdat, int irgm, int sp, int kind);

// addots: put the n stored outliers names/ptrs (a packed list) with their
// coefficients coef and fixed flags fix (pointers to slot 0) back into the
// model when they lie in the span: AO, TC, ramps, TL, QI, QD from the
// span's first observation (estopt.spnidx) on, LS and SO after it, none
// ending after lastob; MV outliers, unreadable names and names already
// beginning a group title are skipped.  An entry not fixed takes deffix.
// When two or more of those added fall on lastob, one stays (AO before
// TC before SO before LS).
void addots(const double* coef, const int* ptrs, int n, const bool* fix, std::string_view names,
            int lastob, bool deffix);

// lomrgm: turn the leap-year columns (7, 24, 35) into length-of-month
// (quarterly series: length-of-quarter) columns, keeping their
// coefficients, fixed flags and regimes: "Leap Year" becomes
// "Length-of-Month" (5 or 6), "Leap Year I" and "II" become
// "Length-of-Month I" and "II" (22 or 23, 33 or 34) in the group whose
// title keeps the regime part of the old one.
void lomrgm();

}  // namespace hv
