/*
** Table save files and the graphics index.  A save file holds one series
** of a table in a fixed tab-separated layout: a header line ("date", TAB,
** the series name, "." and the 3-character extension), a line of dashes,
** then one line per value (the date as year * 100 + period, or the year of
** an annual series, TAB, the value in the save number format).  opnfil
** names, opens or lists the save file of any table and writes its line in
** the graphics metafile.
**
** Invariant: nothing is saved by savser while runctl.auxpas is set; a
** failed open or write sets runctl.errflg.
*/
#pragma once

#include <string_view>

#include "core/dates.h"

namespace hv {

// savser: save x(i1 .. i2), positions of the year-aligned series arrays, as
// the save file of table itbl (lgraph: into the graphics directory; lx100:
// every value times 100, the caller's series unchanged).  Nothing while
// auxpas is set.
void savser(const double* x, int i1, int i2, int itbl, bool lgraph, bool lx100);

// savtbl: write x(i1 .. i2) as the save file of table itbl; position i has
// the date begdate advanced by i - 1 periods of a year of sp periods;
// name(1 .. nname) is the series name of the header line.  A file that
// cannot be opened, or a field that does not fit, ends in abend (the
// message written by the routine that failed).
void savtbl(int itbl, const Date& begdate, int i1, int i2, int sp, const double* x,
            std::string_view name, int nname, bool lgraph);

// savcls: write the save file of table itbl with ncol values on each line:
// for i = i1 .. i2 the date of position i (begdate advanced by i - 1
// periods of a year of sp periods; the year alone when sp is 1), then the
// values cols[0][i] .. cols[ncol-1][i], TAB-separated in the save number
// format, under the header line ("date" and the names heads[0 .. ncol-1])
// and a line of dashes, as savtbl.  1 <= ncol <= 4 (caller's promise).
// Nothing while auxpas is set; failure as savtbl.
void savcls(int itbl, const Date& begdate, int i1, int i2, int sp, const double* const* cols,
            const std::string_view* heads, int ncol, bool lgraph);

// opnfil: the save file of table itbl, named by the output base (gbase with
// lgraph) and the table's extension.  With lgraph its graphics index line
// is written first.  With lopen the file is opened (or its unit found when
// it is already open): fh its unit, lok success.  Without lopen it is
// listed among the save requests: edtsto.srqexs tells whether it exists,
// and lok := the file does not exist yet (unchanged when no listing unit).
void opnfil(bool lopen, bool lgraph, int itbl, int& fh, bool& lok);

}  // namespace hv
