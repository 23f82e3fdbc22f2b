/*
** The unit pool.  Every file of a specification except the log is opened
** through fopen, which hands out units 11 to 19 (10 after an abort), and
** closed through fclose, which returns the unit to the top of the table.
**
** Invariants: filpool.nopen is 1 when the pool is empty, 2 to 10 in use and
** 0 when abend has shut it; the units handed out are unittab(2..nopen), or
** from position 1 after the shut state.
*/
#pragma once

#include <string_view>

namespace hv {

// Open `name` with status "OLD", "NEW" or "UNKNOWN" on the next pooled unit.
// On failure the message naming `desc` and `name` is written and ok is false.
void fopen(std::string_view name, std::string_view desc, std::string_view status, int& unit,
           bool& ok);

// Close one pooled unit, or every pooled unit when unit is -1.  A file that
// could not be written completely is named on the screen and sets
// filpool.wrfail (fstop the same).
void fclose(int unit);

// Close every pooled unit and shut the pool.
void fstop();

// fclsun: close a unit outside the pool (nothing when it is not open), with
// the report of a pooled close: a file that could not be written
// completely is named on the screen and sets filpool.wrfail.
void fclsun(int unit);

// wrtfail: the ERROR of an output whose writes failed, on unit u: name is
// the file; viatmp its writes went to a temporary (then the file of that
// name is as it was: the previous one kept, or none made when hadfil is
// false); otherwise the file was written in place and is incomplete.
void wrtfail(int u, std::string_view name, bool viatmp, bool hadfil);

// fisopn: unit still has the file `name` open.  A writer that keeps a unit
// between calls asks it first: an abnormal end closes every pooled unit,
// and the pool may since have handed the unit to another file.
bool fisopn(int unit, std::string_view name);

}  // namespace hv
