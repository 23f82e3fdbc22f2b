/*
** The moving seasonality ratio and the seasonal filter chosen from it:
** msrcal (ratios by period and the global ratio), mavrat (the length
** factors of the averages of changes), sfmsr (the choice of one filter for
** the periods marked msr, then the final seasonal factors) and sfcode (one
** summary code for the per-period codes).
**
** Invariants: the ratios go to adjrea.msrtab by calendar period (the mean
** irregular change at 1..sp, the mean seasonal change at sp+1..2sp, their
** ratio at 2sp+1..3sp) and the global ratio to adjrea.msrglb; 999.99
** marks an undefined ratio; a period with fewer than three values keeps
** 999.99 and adds nothing to the totals.
*/
#pragma once

namespace hv {

inline constexpr double MSRUND = 999.99;  // an undefined moving seasonality ratio

// mavrat: for N >= 2 year-to-year changes, returns fI and sets fS, the
// factors that make the averages of changes of the irregular and of a
// 7-term average comparable across series lengths.  N < 2 is never passed.
double mavrat(double& fs, int N);

// msrband: the filter code the global MSR x selects: 1 (3x3) for
// x <= 2.5, 2 (3x5) for 3.5 <= x <= 5.5, 3 (3x9) for x >= 6.5; 0 in the
// gaps between.
int msrband(double x);

// msrcal: adjrea.msrtab and adjrea.msrglb from the SI ratios (differences
// in additive mode) si(i1..i2), sp periods a year.  Working mode from
// adjopt.tslmod (0 multiplicative) and adjopt.psadd.
void msrcal(const double* si, int i1, int i2, int sp);

// sfmsr: the final seasonal factors sf (D 10) from the SI ratios si.
// When the summary code is msr, the filter of the periods marked msr is
// chosen from the global MSR of pb .. the last complete year before pl,
// dropping a year while the ratio falls in a gap (3x5 once fewer than five
// years are left), or taken from msrfix in a stability re-run.  A 3x5
// choice sets mqrec.fsb35 (M6 enters Q), the fallback only when sfilt
// then applies 3x5 rather than the stable filter (five years in pb..pe,
// or sfshort with four values in every period); a period left with
// another filter clears it.  lprt
// writes the selection report to the output file, ldiag the keys
// "autosf.msrNN: " and "sfmsr: " to the diagnostics file.  Then msrcal
// over pb..pl and sfilt over pb..pe.
void sfmsr(double* sf, const double* si, int pb, int pl, int pe, bool lprt, bool ldiag);

// sfcode: one filter code for the run, from the summary code code1 and the
// codes(2..n) of the further periods: 5 when n <= 1 or every further
// period is stable, else the longest 3xL code met (code 0 counts as 3x5
// where nothing longer was met; code1 stable or msr counts as 0, 3x1 as
// below any code).
int sfcode(int code1, const int* codes, int n);

}  // namespace hv
