/*
** The change-of-regime marks and notes of the regression reports (the
** regARIMA model report and the irregular-component regression report)
** and the variance of a derived coefficient: one copy, so that both
** reports mark and explain a regime column the same way.
**
** A mark is one of four: 0 "&" (values for the span before the change
** date), 1 "&&" (early values as differences, change for before), 2 "@"
** (values from the change date), 3 "@@" (change for after).  kinds[mark]
** keeps the kind of effect the mark met (1 .. 8, 9 several), 0 unused.
*/
#pragma once

#include <array>
#include <string>
#include <string_view>

#include "hvlimits.h"

namespace hv {

// The derived coefficients of one report, kept for its keys: at most PDRV
// of them, each keyed by group title, "$" and its name, with estimate,
// standard error, t-value and whether it is fixed.  Lifetime: one report.
inline constexpr int PDRV = 4;
inline constexpr int PDRVCH = PDRV * (PGRPTL + 16);  // characters of their keys
struct Drvsto {
  std::string keys = std::string(PDRVCH, ' ');
  std::array<int, PDRV + 1> ptrs{1, 1, 1, 1, 1};
  int n = 0;
  std::array<double, PDRV + 1> e{}, se{}, t{};
  std::array<bool, PDRV + 1> fixed{};
};

// drvadd: the derived coefficient key (title "$" name) with its values as
// the next entry of d; a fifth ends the run with the list's capacity
// error (abort flag).
void drvadd(Drvsto& d, std::string_view key, double e, double se, double t, bool fixed);

// drvkey: the count line (count key and the number, "(a,i3)" layout of
// "('<key>',i3)") and one line per derived coefficient on unit: key, ": ",
// estimate, standard error and t-value (sp, e22.15) and the tag
// "(fixed)" or seven blanks.  Nothing when d is empty.  False when a key
// cannot be read (abort flag set).
bool drvkey(int unit, std::string_view cntkey, const Drvsto& d);

// rgrule: a rule of w dashes (0 .. 120) after one blank on unit.
void rgrule(int unit, int w);

// rgmreg: the column type is a change-of-regime variant (seasonal,
// trigonometric, trading day, length of period, leap year, stock trading
// day and stock length of month regimes, the one-coefficient trading-day
// and stock trading-day regimes).
bool rgmreg(int ty);

// rgmmrk: the three-character indent that marks a change-of-regime column
// of type ty (rgmreg(ty) true, caller's promise) in the group titled
// title: the regime words stand in the title ("Trading Day (starting
// 1990.Jan)").  The kind of effect is recorded under its mark in kinds.
std::string_view rgmmrk(std::string_view title, int ty, std::array<int, 4>& kinds);

// prtrgn: the note of every mark that kinds records, in the order &, &&,
// @, @@, with its kind's word, on unit.  lsep: a blank line before each
// note; otherwise one blank line before the first.  Returns whether a
// note was printed.
bool prtrgn(int unit, const std::array<int, 4>& kinds, bool lsep);

// grpvar: the sum of the covariance entries v(a, b) over every pair of the
// estimated columns of c0 .. c1.
//   cov     in   packed upper triangle over the estimated columns
//               (element (i, j), i <= j, at i + j(j-1)/2, slot 0 unused)
//   idx     in   each column's position among the estimated ones, NOTSET
//                for a fixed column
//   anyest  out  some column of c0 .. c1 is estimated (the sum is 0 when
//                none is)
double grpvar(const double* cov, const int* idx, int c0, int c1, bool& anyest);

}  // namespace hv
