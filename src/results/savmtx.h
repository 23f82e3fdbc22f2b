/*
** The save file of a matrix of series by date (the regression effects,
** table 68).
*/
#pragma once

#include <string_view>

#include "records/date.h"

namespace hv {

// savmtx: nrows rows of ncol values (row r at x(r*stride+1 ..), pointer to
// slot 0) dated from begdate, columns labelled by the packed list
// labels/ptrs, as the save file of table itbl.
void savmtx(int itbl, const Date& begdate, int sp, const double* x, int nrows, int stride,
            std::string_view labels, const int* ptrs, int ncol);

}  // namespace hv
