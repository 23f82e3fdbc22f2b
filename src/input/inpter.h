/*
** Input error reports and the recovery of the readers.
**
** inpter reports an ERROR (odd kinds) or WARNING (even kinds) about the
** file the lexer is reading, on the screen and then in the error file,
** whatever -q says.  Kinds 1 and 2 echo the line of the position with a
** caret under its column, while the ring buffer still holds that line.
** The report changes no switch: the caller marks the input as faulty and
** decides whether the run ends.
**
** The skipping routines let a parser step over a bad argument or a bad
** spec and go on, so that one run reports as many input errors as it can.
** None of them reads past the end-of-file token.
*/
#pragma once

#include <array>
#include <string_view>

#include "core/messages.h"

namespace hv {

// The kinds PERROR, PWARN, PERRNP and PWRNNP are those of core/messages.h.

// inpter: write the report.
//   kind  in  one of the four kinds above
//   pos   in  (line, column) of the problem; read for kinds 1 and 2 only
//   msg   in  the message, folded once at the last blank at or before
//             column 70 (121 with -w) when longer
// A line the ring no longer holds is reported by its position instead of
// the echo.
void inpter(int kind, const std::array<int, 2>& pos, std::string_view msg);

// gtnverr: skip the value of an argument whose name was refused; the
// current token is the one after the name.  An "=" is passed over, then one
// NAME, QUOTE or number, or a list opened by "(" or "[" up to the first
// closing bracket of its kind.  Anything else is not a value: reported, and
// the run ends through abend.
void gtnverr();

// skpto: skip tokens up to and including the next one of type target; at
// the end of the file the end-of-file token stays current.
void skpto(int target);

// skptok: skip tokens until the current one is a NAME, a QUOTE, "}", the
// end of file or, with star, "*".  Returns the type it stopped at.
int skptok(bool star);

// skpbrc: skip to the token after the next "}".  When the file ends first,
// reports that the spec `name` has no closing brace (an ERROR the caller
// goes on from; the end-of-file token stays current).
void skpbrc(std::string_view name);

// out := str with every character found in `from` replaced by the one at the
// same position in `to`, blank-padded to out's length.  Sets of
// different lengths, or an out shorter than str, are input errors
// reported through inpter at the current token.
void mapchr(std::string_view from, std::string_view to, std::string_view str, std::string& out);

}  // namespace hv
