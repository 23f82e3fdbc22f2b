/*
** Messages, the error file's sections and the abnormal end.
**
** A message is one or more lines whose first begins "ERROR: ", "WARNING: "
** or "NOTE: ", written to the screen and to the error file of the current
** specification.  A fatal error is written by its routine, which then calls
** abend and returns; every caller returns when runctl.errflg is set.
*/
#pragma once

#include <string_view>

namespace hv {

// Write one message line, behind one blank and cut to 131 characters, to
// unit1 and then unit2 (a unit of 0 or below is skipped); with `blank` a
// line of two blanks goes before it on each unit.  The error-file heading
// of a re-run is written first when either unit is the error file.
void writln(std::string_view msg, int unit1, int unit2, bool blank);

// Write the heading or closing rule of a sliding-span or history section of
// the error file, when the re-run state calls for one.
void errhdr();

// Abnormal end of a specification: failure keys to the diagnostics file and
// the log, every pooled file closed, the pool shut, errflg set.
void abend();

// The units a WARNING or NOTE goes to first: the screen unless -q.
int wrnunt();

}  // namespace hv
