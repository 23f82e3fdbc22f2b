/*
** Lines of the tab-separated save files, each built as one text and
** written as one record, so that no repeat count of a template can split
** a line and no counter is written as asterisks.  Numbers take the save
** number format (savfmt) through dtoc, integers their decimal digits
** through itoc; a failure of either sets the abort flag (its message
** written there) and leaves the line as it was.
*/
#pragma once

#include <string>

namespace hv {

// addint: append ival's decimal digits to line.
void addint(std::string& line, int ival);

// addnum: append x in the save number format to line.
void addnum(std::string& line, double x);

// addcnt: append ival in at least two digits (a leading zero below 10),
// in full above 99.
void addcnt(std::string& line, int ival);

// adddsh: append savfmt.width dashes, the dash field of a number column.
void adddsh(std::string& line);

// putlin: write line as one record on unit.
void putlin(int unit, const std::string& line);

}  // namespace hv
