/*
** The seasonality tests of the moving-average adjustment: the one-way
** analysis of variance for stable seasonality (ftest, also the test for
** residual seasonality on lag-differenced values), the Kruskal-Wallis rank
** test (kwtest), the two-way analysis of variance for moving seasonality
** (mstest) and the combined test for identifiable seasonality (combft).
**
** Invariants: results go to tstrec (records/tstrec.h) and to nothing else;
** probability levels are upper-tail probabilities times 100; in
** multiplicative working mode (adjopt.tslmod 0) sums of squares are in
** squared percent (times 10000); a test whose residual mean square is zero
** stores nothing; the sliding-span slots of tstrec are written only for a
** span number 1 .. PSPAN; nothing is printed while runctl.auxpas is set
** (apart from what a span re-run asks, see ftest); no test ends the run.
** Series are pointers to slot 0 of PLEN + 1 reals indexed by position in
** the year-aligned series (position t is period (t - 1) mod sp + 1).
*/
#pragma once

#include <string_view>

namespace hv {

// Kinds of ftest.
inline constexpr int FTSTBL = 0;  // stable seasonality of the D 8 SI ratios (fsd8, psd8)
inline constexpr int FTRES = 1;   // residual seasonality of an adjusted series (not stored)
inline constexpr int FTSB1 = 2;   // stable seasonality of table B 1 (fsb1, psb1)

// seamrk: the significance marker beside a statistic of probability level
// p (percent): "**" for p <= 0.1, "* " for 0.1 < p <= 1, two blanks above.
std::string_view seamrk(double p);

// ftest: one-way analysis of variance of x(first..last) between the sp
// periods of the year.
//   x            in  the series (not changed)
//   first, last  in  positions; caller's promise: 1 <= first, last <= PLEN
//                    and more than sp values enter each analysis
//   sp           in  periods per year (4 or 12)
//   kind         in  FTSTBL, FTRES or FTSB1
//   print        in  write the report to the output file
//   diag         in  write the keys "d11.f: " and "d11.3y.f: " (FTRES)
// FTSTBL and FTSB1 test x itself and store F and its level in tstrec;
// FTSTBL during a sliding-spans re-run also stores F in spfsd8(spanix).
// FTRES tests x(t) - x(t - sp/4) over the whole span and over the last
// three years, and stores nothing; for a constant series (adjopt.cnstsr)
// it writes the warning that the test cannot be made on both files.  A
// zero residual mean square writes its warning on the output and error
// files and stores nothing.  During a sliding-spans re-run every kind but
// FTSTBL returns at once.
void ftest(const double* x, int first, int last, int sp, int kind, bool print, bool diag);

// kwtest: the Kruskal-Wallis test of x(first..last) for stable
// seasonality; H and its level go to tstrec.kwst and tstrec.pkw.
//   x  in/out  sorted ascending over first..last on return (the caller
//              rebuilds the table it still needs); caller's promise:
//              1 <= first <= last <= PLEN
// Tied values take consecutive ranks in the order of an exchange sort
// that never swaps equal values (no mid-ranks).  print writes the report.
void kwtest(double* x, int first, int last, int sp, bool print);

// mstest: two-way analysis of variance (years by periods) of the absolute
// deviations of the SI ratios x (from 1 in multiplicative mode, from 0
// otherwise) over the whole years inside first..last; the F for moving
// seasonality and its level go to tstrec.fmsf and tstrec.pmsf (and
// spfmsf(spanix) during a span re-run).  Caller's promise: at least two
// whole years inside first..last.  A zero error mean square writes its
// warning on the output and error files and stores nothing.  print writes
// the report.  x is not changed.
void mstest(const double* x, int first, int last, int sp, bool print);

// combft: the combined test for identifiable seasonality from fsd8, psd8,
// fmsf, pmsf and pkw of tstrec (so it follows ftest FTSTBL, mstest and
// kwtest on the same table).  Sets t1, t2 and idseas (2 only for the
// verdict "not present"), and spids(spanix) during a span re-run; returns
// the verdict code: 0 present, 1 probably not present, 2 not present.
// print writes the verdict.
int combft(bool print);

}  // namespace hv
