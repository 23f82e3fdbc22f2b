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

// The address every message that asks the user to send us a case names
// (the run header's error, the estimation's warnings).
inline constexpr std::string_view HVCONT = "halvo-support@example.org";

// Write one message line, behind one blank and cut to 131 characters, to
// unit1 and then unit2 (a unit of 0 or below is skipped); with `blank` a
// line of two blanks goes before it on each unit.  The error-file heading
// of a re-run is written first when either unit is the error file.
void writln(std::string_view msg, int unit1, int unit2, bool blank);

// Write the heading or closing rule of a sliding-span or history section of
// the error file, when the re-run state calls for one.
void errhdr();

// The kinds of an input-error report: odd kinds are errors, even kinds
// warnings; kinds 1 and 2 echo the line of the specification (the reader's
// inpter), kinds 3 and 4 do not.
inline constexpr int PERROR = 1;   // error, with the line echoed and a caret
inline constexpr int PWARN = 2;    // warning, with the line echoed and a caret
inline constexpr int PERRNP = 3;   // error without the echo
inline constexpr int PWRNNP = 4;   // warning without the echo

// inpmsg: the text of an input-error report of `kind`, on the screen and
// then in the error file (its re-run heading first), whatever -q says:
// with `blank` an empty record first, then " ERROR:  " or " WARNING:  " and
// msg, folded once at the last blank at or before column 70 (121 with -w)
// when longer.  Routines below the reader report their input errors of
// kinds 3 and 4 with it; the reader's inpter writes its echo before it.
void inpmsg(int kind, std::string_view msg, bool blank);

// Abnormal end of a specification: failure keys to the diagnostics file and
// the log, every pooled file closed, the pool shut, errflg set.
void abend();

// notbld: the one refusal of a stage this build does not have yet.  For
// each of the n entries of what (n >= 1, caller's promise), in order, the
// line " ERROR: This build cannot yet do <what>." on the screen and the
// error file, a line of two blanks before it; then the line
// "       Remove the request and rerun." and abend, so that the
// specification ends with status 1.  The one-entry form is for a single
// stage.
void notbld(const std::string_view* what, int n);
inline void notbld(std::string_view what) { notbld(&what, 1); }

// The units a WARNING or NOTE goes to first: the screen unless -q.
int wrnunt();

// cputky: with -t, the diagnostics line of a timing key and the CPU
// seconds now ("(a,e15.8)", single precision as the diagnostics show it).
void cputky(std::string_view key);

}  // namespace hv
