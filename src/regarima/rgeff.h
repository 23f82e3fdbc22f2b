/*
** The regression effects of the estimated model: their kinds counted and
** turned into the flags of the preadjustment factors (clsfac), the effect
** series by kind with their table and residuals (prtreg, tables 68 and
** 70), the series and factor arrays of the adjustment (rgefsr), the
** trading-day factors by type of month (rgafct, rgatdf), the holiday
** factors of the irregular-component regression (holfac), the trading-day
** coefficients as daily weights (prtdwr) and the list of regression group
** titles (desreg).
**
** Factors exist only for the logarithm or no transformation.  The flags
** and counts live in rgefkd (records/optrec.h), the arrays in serarr
** (records/serarr.h).  The routines return at once when a callee has set
** runctl.errflg.
*/
#pragma once

#include <string_view>

#include "records/date.h"

namespace hv {

// clsfac: count the model's regressors by kind into rgefkd, ntd := the
// trading-day group's count, and update the kind flags (a flag at 1 whose
// kind is absent becomes 0, one at 0 whose kind is present 1; negative
// flags, the user's exclusions, stay).  lseas counts the seasonal
// regressors; maeast the moving-average Easter effect in use.  A power
// transformation (lam neither 0 nor 1) makes no factors: the warning when
// any would have been made, then every flag at 1 cleared.
void clsfac(int& ntd, int maeast, bool lseas, double lam);

// prtreg: the regression effects by kind over the nrxy rows of regmat
// (table 68, the residual series of table 70) and their sums into the
// component series etd .. etrn (indexed by matrix row, pointers to slot
// 0) under the flags of rgefkd; see the design of the effect kinds.
void prtreg(const Date& begxy, int nrxy, int nfcexc, int nfcst, int nbcst, int ndec, bool lpref,
            bool lsref, double* etd, double* ehol, double* eao, double* els, double* etc,
            double* eso, double* eusr, double* eseas, double* emv, double* etrn, int utyp,
            bool sxadj, bool rmcnst, bool lprrrs, bool lsvrrs, bool lgrrrs);

// of_kind: true when the regression type code t belongs to effect kind k
// of the effects table (1 seasonal, 2 trading day, 3 length of month, 4
// length of quarter, 5 leap year, 6 holiday, 7 AO, 8 LS and ramp, 9 TC,
// 10 user-defined, 11 missing value, 12 SO, 13 constant, 14 transitory).
bool of_kind(int t, int k);

// rglfef: the factors of the AO, LS and TC effects that the user keeps in
// the adjusted series (rgefkd kind -1) and the model holds, for the
// outlier-adjusted accumulations of a composite: the sum of each kind's
// columns of regmat times their coefficients over its nrxy rows (row 1 the
// first backcast), in the scale of the data (itype, lam; factors for the
// logarithm, effects for no transformation), into serarr.aolft, lslft and
// tclft from the first backcast over nfac positions (rows past nrxy give
// the neutral value, as the flagged kinds' factors).  Nothing is made for
// another transformation.  A kind left out keeps its neutral fill.  A
// factor that is not finite ends the run (message, abort flag).
void rglfef(int nrxy, int itype, double lam, int nfac);

// rgefsr: over the n positions from the first backcast (extpos), the
// series y (transformed; i = 1 .. n) less its effects, in the scale of the
// data: ymv (less the missing-value effect), yotl (less the outliers), the
// adjustment's starting series (serarr.b1) and the calendar-adjusted
// series (serarr.a18); y itself returned to the scale of the data; the
// backcasts and forecasts into serarr.a1; for the logarithm or no
// transformation the factor arrays of the flagged kinds over nfac := n
// (plus a year without forecasts) positions, the effect series of those
// kinds made factors in place (the others left as they are).  y, ymv and
// yotl are distinct arrays (a series equal to the one before it takes that
// one's inverse by a copy).  A series too long for a year of factors past
// its end within the arrays ends the run (message, abort flag).
void rgefsr(double* y, double* ymv, double* yotl, double* etd, double* eao, double* els,
            double* etc, double* eso, double* eseas, double* etrn, double* eusr, double* emv,
            double* ehol, int itype, double lam, int n, int& nfac);

// rgafct: the trading-day factors by type of month (tdtype) from the
// regARIMA model: the effect of the first six columns of group igrp (0:
// none, the month-type table is then marked empty), with the later
// change-of-regime group where both regimes are estimated, over n rows
// of regmat from begdate in the scale of the data (itype, lam), times 100
// unless the adjustment is additive; the leap-year factors too when the
// trading-day regressor does not carry the leap year.
void rgafct(int igrp, const Date& begdate, int n, int itype, double lam);

// rgatdf: the same tables from the irregular-component regression's
// trading-day factors tdf(i1 .. i2) (pointer to slot 0): tdf x 100 x L*/L
// for multiplicative adjustment, tdf for additive (mode 1); the leap-year
// entries are not filled.  No "Trading Day" or "Stock Trading Day" group
// (case ignored) marks the month-type table empty.
void rgatdf(const double* tdf, const Date& begdate, int i1, int i2, int mode);

// holfac: the holiday factors of the irregular-component regression into
// serarr.xrghol(1 .. n) (periods from begdate; ioff the offset of period 1
// in the type-of-month set-up): for every Easter, Labor Day and
// Thanksgiving column, 1 + mean x coefficient x M / L* in the months the
// holiday reaches; the factors of several columns are multiplied.
void holfac(const Date& begdate, int n, int ioff, bool leasmn);

// prtdwr: the trading-day coefficients as daily weights on the main
// output, for each trading-day kind of the model.
void prtdwr();

// desreg: title, then the first n entries of the packed list
// list/ptrs joined by " + " in lines of at most 77 characters.
void desreg(std::string_view title, int n, std::string_view list, const int* ptrs, int nlist);

}  // namespace hv
