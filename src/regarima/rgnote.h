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
#include <string_view>

namespace hv {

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
