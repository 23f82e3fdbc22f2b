/*
** Line-printer charts of the output file: a frame of 55 lines by up to
** 110 columns, one column per point, the value scale on both sides and
** year labels or a legend below.  pltscl sets up the points, pltdrv draws
** and prints them; tesselplt draws the chart of a table, and plttab, the
** entry of the analyses' chart tables, calls it for a requested one.
**
** Invariants: at most PPLT points (nine years of monthly data); line 2 is
** the top of the value range and line 54 its bottom; nothing is printed
** for a constant range.
*/
#pragma once

#include <array>
#include <string>
#include <string_view>

namespace hv {

inline constexpr int PPLT = 108;   // points of a chart
inline constexpr int PPLTL = 55;   // lines of the frame
inline constexpr int PPLTC = 110;  // columns of the frame
inline constexpr int PPLTY = 61;   // years of the year axis

// The storage of the chart being drawn, shared by pltscl and pltdrv, which
// their callers call as a pair.  Lifetime: one chart: pltscl and the
// start of the drawing set up what the drawing reads, so nothing of one
// chart reaches the next.
struct Lpchart {
  // Lines 1 .. 55 of PPLTC characters, in place rather than texts of
  // their own, so that a chart takes no allocation for its lines.
  std::array<std::array<char, PPLTC>, PPLTL + 1> grid{};
  int n = 0;              // points
  int ib = 0, ie = 0;     // first and last array position plotted
  int f = 1, fe = 1;      // period of the first and of the last point
  int sp = 12;            // periods a year (frequencies a seasonal step for spectra)
  int fyear = 0, lyear = 0, nyear = 0;
  double ymin = 0.0, ymax = 0.0;
  std::array<double, PPLT + 1> x1{}, x2{};
  std::array<double, 15> scale{};           // value of scale line k (lines 2, 6, ..., 54)
  std::array<int, PPLTY + 1> yaxis{};       // years of the axis (0 when none)
  std::array<int, PPLTY + 1> ylab{};        // footer labels
  int nylab = 0;
  std::array<std::array<double, PPLTY + 1>, 13> ptab{};  // values by period and year
  std::array<double, PPLT + 1> work{};      // values of one period (by-period chart)
};

extern Lpchart lpchart;

// tesselplt: chart of table itbl for x1(i1 .. i2) (and x2 with nser 2), at
// most the last nine years; lann 1 gives the second title line of tables
// 204 and 205; lpct 1 plots percentages; kind the chart kind.
void tesselplt(const double* x1, const double* x2, int i1, int i2, int itbl, int lann, int lpct,
               int kind, int nser);

// plttab: chart table itbl of x1(i1 .. i2) (x2 the second series with
// nser 2) by tesselplt, when the table is to be printed
// (tblflg.prttab) and no silent pass is under way (in a first pass
// without print1stpass, the charts of the A tables only): the entry of
// the analyses' chart tables.  A requested chart that shows nothing says
// so: a series neither monthly nor quarterly, a value over the charted
// span that is not finite, or values there that are all equal, give a
// NOTE naming the table's label on the output and error files instead of
// the chart (a bar chart whose reference line lies outside the chart
// gives tesselplt's own NOTE).
//   x1, x2  in  the series, indexed by array position (x2 read only
//               with nser 2)
//   i1, i2  in  first and last position charted (nothing when i2 < i1);
//               the chart holds the last nine years of them
//   itbl    in  the chart table, 1 .. NTBL (caller's promise)
//   lann, lpct, kind, nser  in  as tesselplt's
// The caller tests the abort flag (set by a failed page heading or
// description).
void plttab(const double* x1, const double* x2, int i1, int i2, int itbl, int lann, int lpct,
            int kind, int nser);

// chart_note: "NOTE: Cannot generate plot " with the label of chart
// table itbl and the reason why (its text from its first blank), after a
// blank line, on the output and error files: a requested chart that
// shows nothing.  itbl 1 .. NTBL (caller's promise).
void chart_note(int itbl, std::string_view why);

// pltscl: points of array positions ib .. ie (the last nlast when nlast >
// 0), year0 the year of position 1 (0: no years), sp periods a year.  The
// caller keeps the points to at most PPLT.
void pltscl(int ib, int ie, int year0, const double* x1, const double* x2, int nlast, int sp,
            int lpct);

// pltdrv: draw and print the chart set up by pltscl under two title lines.
void pltdrv(const std::array<std::string, 2>& title, const std::array<int, 2>& tlen, int kind,
            int nser, int sp);

// The line of value v: 54 for ymin, 2 for ymax.
int pltrow(double v);

}  // namespace hv
