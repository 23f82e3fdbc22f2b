/*
** Process services: the standard descriptors, the command line, the
** clock, CPU time and the stop.
**
** The command line is handed in once by the entry (set_args) so that tests
** can drive the argument reader without a process of their own.
*/
#pragma once

#include <string>

namespace hv {

// Make sure descriptors 0, 1 and 2 (keyboard, screen, standard error) are
// open, connecting each that is not to the null device.  Called by the
// entry before anything else is opened, so that no file the run opens
// takes the place of the screen (its text would go into that file).  When
// the null device cannot be opened the program ends at once with status 1.
void stdopn();

// Record the command line (argv[0] is the program and is not an argument).
void set_args(int argc, const char* const* argv);
void set_args(int argc, char** argv);

// Argument i (1-based), or the empty text past the last one.
std::string getarg(int i);
int argcount();

// The current local date and time as 24 characters, in the form
// "Wed Mar 07 09:05:30 2026" (weekday, month, day, time, year).
std::string datetime24();

// CPU seconds used by the process so far.
double cpusec();

// End the program: flush and close every unit and exit with `status`
// (handlers of at_quick_exit run; the static records' destructors do not,
// except in the sanitizer builds, whose leak check needs the full exit).
[[noreturn]] void stopprog(int status);

}  // namespace hv
