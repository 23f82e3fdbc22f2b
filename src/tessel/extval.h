/*
** Extreme values of the irregular: the sigmas (five-year spans, one per
** period, or two groups of periods), the weights between 0 (fully extreme)
** and 1 from the two sigma limits, Cochran's test of equal variances by
** period and the map of the calendarsigma option to the treatment in
** force.
**
** Records kept here: extrec, the weights by position, the sigmas by year
** and the companion word of the calendar-sigma treatment.  The weights of
** the last extval call hold over 1 .. i2 of that call; sigmas by year hold
** -999 under calendar sigmas.  Lifetime of extrec: file (reset by the
** reader's set_defaults): the mapped calendar-sigma treatment holds for
** the later passes and re-runs of one specification, never for the next.
*/
#pragma once

#include <array>
#include <cassert>
#include <new>
#include <type_traits>

#include "hvlimits.h"
#include "records/rgmodel.h"

namespace hv {

inline constexpr int PSIGYR = PYRS + 1;  // years of sigmas by year (a span of 85 years and one)

struct Extrec {
  // The weights have no initializer: the record starts with the loader's
  // zeros, and its reset (extrst) clears what extval wrote, 0 .. xwend;
  // beyond it they are zero.
  std::array<double, PLEN + 1> xwgt;      // extreme-value weight by position
  int xwend = 0;
  std::array<double, PSIGYR + 1> sigyr{};  // sigma by year of the five-year-span method
  int calsg2 = 0;   // companion of calsig in the calendar-sigma map
  int sgyoff = 0;   // years the sigmas by year are shifted by (a sliding span's offset)
};

extern Extrec extrec;

// extrst: the reset of extrec, in place: every field takes its start
// value, the weights are cleared over their written range only (a run
// without the moving-average adjustment leaves their 14 KB alone).
inline void extrst() {
  static_assert(std::is_trivially_destructible_v<Extrec>);
  int xe = extrec.xwend;
  assert(rngzro(extrec.xwgt, xe));
  ::new (static_cast<void*>(&extrec)) Extrec;
  rngclr(extrec.xwgt, xe);
}

// sgwgt: rho(x) of the tau scale, 0.9249x^2 + 0.0812x^4 - 0.0119x^6 for
// |x| <= 2.798, else 6.502.
double sgwgt(double x);

// extwgt: the weight of the irregular x with sigma > 0 about centre in
// pass 1 or 2, w0 its weight so far: z <= upper keeps w0, or in pass 2
// gives (upper - z)/(upper - lower) when z > lower; z > upper gives 0 in
// pass 1 and in pass 2 -1 (newly extreme) when w0 > 0, else w0.
double extwgt(double x, double centre, double sigma, double upper, double lower, int pass,
              double w0);

// sigirr: one sigma of irr(i1), irr(i1 + step), ... <= i2 about centre by
// the extremeadj method xtradj; in pass 2 the values with weight 0 are
// left out; with group 1 (2) only the periods flagged (not flagged) in
// adjopt.sigmavec, when some period is flagged.  0 when no value enters.
double sigirr(const double* irr, double centre, int i1, int i2, int step, int xtradj, int pass,
              int sp, int group);

// extval: the weights extrec.xwgt(i1..i2) of irr (1 over 1 .. i1-1), from
// sigmas computed on j1..j2 by the treatment in adjopt.calsig (0 five-year
// spans, 1 or 2 one sigma per period into adjopt.irrsd, 4 two groups) with
// the limits adjopt.sglow and adjopt.sgupp; the sigmas by year go to
// extrec.sigyr.  Needs 1 <= i1 <= j1 <= j2 <= i2 <= PLEN.
void extval(const double* irr, int i1, int i2, int j1, int j2);

// cochrn: result 1 when Cochran's test rejects equal variances of irr by
// period over i1..i2 (the largest period variance over their sum against
// the table value for the smallest count less one, at most 40), else 0.
// With fewer than two values in some period the test does not reject.
void cochrn(const double* irr, int& result, int i1, int i2);

// fltmap: the calendar-sigma treatment from a = calsg2 and b = calsig as
// they were when the iteration began and the Cochran result c: out1 goes
// to calsg2, out2 to calsig.
void fltmap(int a, int b, int& out1, int& out2, int c);

}  // namespace hv
