/*
** The save file of table D 8.B: the final SI ratios before their extreme
** values are replaced, with one label column for extreme values and
** regARIMA outliers and one for the values around a level shift.
**
** Invariant: a failed open or field sets runctl.errflg (through abend or
** the routine that failed) and nothing more is written.
*/
#pragma once

#include <array>
#include <string_view>

#include "core/dates.h"

namespace hv {

// savd8b: write the save file of table itbl (into the graphics directory
// with lgraph).
//   start        in  the date of element 1 of values
//   first, last  in  the elements written, 1 <= first <= last <= PLEN
//   sp           in  periods per year (1: rows labelled by the year)
//   values       in  pointer to slot 0 of the values
//   labels       in  pointer to slot 0 of two label characters per element
//   name, nname  in  the series name heading the value column and its length
// The heading line is "date", the name with "." and the table's save
// extension, "Ext&Otl_Label" and "LS_Label", TAB-separated; then a dash
// line of 6, 23, 1 and 1 dashes; then one row per element: the date as
// year * 100 + period, the value in the save number format and the two
// label characters.  A file that cannot be opened ends in abend.
void savd8b(int itbl, const Date& start, int first, int last, int sp, const double* values,
            const std::array<char, 2>* labels, std::string_view name, int nname, bool lgraph);

}  // namespace hv
