/*
** The save file of a matrix of series by date: the regression matrix
** (table 22, "rmx"), the regression effects (table 68, "ref") and the
** irregular-component regression matrix (table 237, "xrm").  The file is
** a heading "Date" and the column names, a dash line, then one dated line
** per row; fields are TAB-separated and no line ends in a TAB.
*/
#pragma once

#include <string_view>

#include "records/date.h"

namespace hv {

// savmtx: nrows rows of ncol values (row r, 0-based, at x(r*stride+1 ..),
// pointer to slot 0) dated from begdate in a year of sp periods (labels
// year * 100 + period, plain years when sp is 1), columns named by the
// packed list labels/ptrs, as the save file of table itbl (opened, written
// and closed here).  A file that cannot be opened, a date that cannot be
// advanced or a field that does not fit ends in abend.
void savmtx(int itbl, const Date& begdate, int sp, const double* x, int nrows, int stride,
            std::string_view labels, const int* ptrs, int ncol);

}  // namespace hv
