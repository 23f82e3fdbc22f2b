/*
** File and text utilities of the signal-extraction module.  The module
** opens its own files on fixed numbered units rather than through the
** program's unit pool, and handles texts that may end in NUL characters as
** well as blanks.  File names are the output base name with a suffix, of
** any length the base name has; nothing is cut.  Every close is checked:
** a file that did not take all that was written to it is named on the
** screen and makes the specification fail (filpool.wrfail).
*/
#pragma once

#include <string>
#include <string_view>

namespace hv {

// The module's identification in the first line of its files in the output
// directory: a text of 100 characters, blank-padded.
std::string vrnbnr();

// trmlen: the position of the last character of text(1..n) that is neither
// blank nor NUL, the text ending at its first NUL; 0 when n = 0 or no such
// character exists.  Caller's promise: n <= text.size().
int trmlen(std::string_view text, int n);

// vrnopn: open the file `name` on `unit`; ierr := 0 on success, 1 when the
// open failed (no message: the caller decides), 2 (mode 1) when no file of
// that name exists.  The name ends at its first NUL and loses its trailing
// blanks.  Mode 0 (every caller's) and mode 1 close the unit first and
// open the file "unknown" (an existing file is replaced when the unit is
// closed, a missing one created); a file whose name contains the trimmed
// output directory of module storage (an empty one is in every name) then
// gets the line "  *** Vorne Build date :<banner> ***" first.  Mode 2
// leaves a connected unit as it is (ierr 0, nothing else done) and opens
// an existing file "old".
void vrnopn(std::string_view name, int unit, int mode, int& ierr);

// opnvfl: open the file `name` on `unit` through vrnopn in mode 0; ierr
// as vrnopn gives it (0, or 1 when the open failed).
void opnvfl(int unit, std::string_view name, int& ierr);

// vrncls: close the unit (nothing when it is not open), checked.
void vrncls(int unit);

// clsifo: close the unit when it is connected, checked.
void clsifo(int unit);

// opnscr: close the unit (checked), then open it as an unnamed scratch file.
void opnscr(int unit);

// ljstr: move the leading blanks of text(1..trmlen(text, n)) to its end.
// Caller's promise: n <= text.size().
void ljstr(std::string& text, int n);

}  // namespace hv
