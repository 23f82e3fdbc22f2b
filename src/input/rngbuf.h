/*
** The input ring buffer: the only reader of the specification file, the
** saved model file and the model list.  It reads the lines of the file on
** lexst.inunit and keeps the last three, so that the lexer can step back
** over a line end and an error report can echo the line of a problem.
** Each line is cleaned as it comes in: its end is marked by the
** end-of-line character after its last non-blank character, and every
** character that is neither printable (codes 32 to 126) nor TAB is
** removed.
**
** Invariants:
**   - slots 1 .. 3 are used in turn; rngold .. rngcur are the lines held
**     behind and at the current one, rngcur .. rngnew those handed back by
**     a step back and delivered again before the file is read further;
**   - a held line has at most PLINE characters followed by the end-of-line
**     character (its length counts it); a slot never holds more than
**     RNGLEN characters;
**   - at the end of the file the delivered line is the end-of-file
**     character alone, length 1.
*/
#pragma once

#include <array>
#include <string>

namespace hv {

inline constexpr int RNGLEN = 133;  // characters of one held line

// Lifetime: file, of the file being read (reset by the request RNGRST).
struct Rngst {
  std::array<std::string, 4> rnglin{};  // the lines held (slots 1..3)
  std::array<int, 4> rnglen{};          // their lengths, end-of-line included
  int rngcur = 3;                       // slot of the current line
  int rngnew = 3;                       // slot of the newest line read
  int rngold = 3;                       // slot of the oldest line held
  int rngcnt = 0;                       // number of the current line in the file
  bool rngeof = false;                  // the end of the file has been met
  std::string rec;                      // the record just read (reused)
};

extern Rngst rngst;

// Buffer requests.
inline constexpr int RNGRST = 1;  // reset for a new file (sets lexst.okflg)
inline constexpr int RNGNXT = 2;  // deliver the next line
inline constexpr int RNGBAK = 3;  // step back: deliver the line before the current one
inline constexpr int RNGGET = 4;  // deliver line number lineno without moving

// rngbuf: serve one request.
//   mode    in      one of the requests above
//   lineno  in/out  the line's number (out for 2 and 3, in for 4)
//   line    out     the caller's buffer; its size L is kept: the line is
//                   stored from position 1, blank-padded (cut to L)
//   len     out     the line's length, its end-of-line character included
// Returns true when a line was delivered; false at the end of the file
// (mode 2, the end-of-file line delivered) or when no such line is held
// (modes 3 and 4, len 0).  A line whose last non-blank character stands
// beyond column PLINE is reported on the screen and ends the run through
// abend (the end-of-file line is delivered in its place).  Any other mode
// is a program fault: reported, abend, false.
bool rngbuf(int mode, int& lineno, std::string& line, int& len);

}  // namespace hv
