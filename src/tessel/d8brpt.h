/*
** The D 8.B and D 9.A reports of the D iteration: the final SI ratios
** marked for extreme values and regARIMA outliers, with the key to the
** marks, the diagnostics keys "d8b.NN:" and the save file (prtd8b, with
** d8bcls for the reach of a level shift); and the moving seasonality
** ratios by period with the keys "d9a.NN:" (prtd9a).
**
** Invariants: the caller's series are not changed; marks are counted in
** locals over the positions 1 .. PLEN and reported over first .. last
** only; a d8b key line holds at most PD8BLN characters of its list, and a
** longer list goes on in continuation lines "d8b.NNc:" without losing an
** entry.
*/
#pragma once

namespace hv {

inline constexpr int PD8BLN = 400;  // characters of the list of one d8b key line

// d8bcls: the number of positions on each side of a level shift, of
// coefficient b, that the shift is likely to influence: 1 in additive
// mode (tslmod 1); otherwise from the size of the shift in percent,
// |1/e^b - 1| * 100, and the Henderson length hlen in use (0 for a shift
// of at most 1.1 percent, up to 5 above 5.5 percent with hlen >= 23).
int d8bcls(double b, int mode, int hlen);

// prtd8b: table D 8.B of the SI ratios x(first..last) with the extreme-
// value weights wt (extrec.xwgt); itbl its table number (149).  Marks:
// "*" a weight other than 1, "#" one regARIMA outlier of a kind removed
// before the adjustment, "@" both, "&" more than one outlier; "-" beside
// the values a level shift is likely to influence.
//   print  in  print the table and its key to the output file
//   save   in  write the save file; lgraph the same file to the graphics
//              directory
//   ldiag  in  write the diagnostics keys (the caller's gate: none in
//              the first pass, whose table the final pass's replaces)
// Diagnostics keys (ldiag and runctl.dglvl > 0): one line "d8b.NN: list" per chain
// of a period, the marked years with their marks ("z" for a weight of 0),
// "none" for a chain without marks.  Nothing is printed or saved while
// runctl.auxpas is set.  An outlier name that cannot be read ends in abend.
void prtd8b(const double* x, const double* wt, int first, int last, int itbl, bool print,
            bool save, bool lgraph, bool ldiag);

// prtd9a: the keys "d9a.NN:" of adjrea.msrtab (runctl.dglvl > 0) and,
// with print, table D 9.A in blocks of as many periods as a line of the
// run's table layout holds.  Nothing while runctl.auxpas is set.
void prtd9a(bool print);

}  // namespace hv
