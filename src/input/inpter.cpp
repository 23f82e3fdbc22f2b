/*
** Input error reports and the recovery of the readers.
*/
#include "input/inpter.h"

#include <string>

#include "input/argval.h"
#include "input/lexst.h"
#include "input/rngbuf.h"
#include "platform/fmtio.h"
#include "core/messages.h"
#include "core/runrec.h"

namespace hv {

namespace {

// Write one record of the report on the screen and then in the error file
// (the re-run heading of the error file before its first line).
template <class... T>
void both(bool& hdr, std::string_view tmpl, const T&... items) {
  wrtfmt(filpool.scrunt, tmpl, items...);
  if (iounit.errunt > 0) {
    // The flag lives in the caller for one report, so its later records go under the same heading.
    if (!hdr) {
      errhdr();
      hdr = true;
    }
    wrtfmt(iounit.errunt, tmpl, items...);
  }
}

// A negative count gives an empty string; cast unclamped, it would become a huge size.
std::string blanks(int n) { return std::string(static_cast<std::size_t>(n > 0 ? n : 0), ' '); }

}  // namespace

void inpter(int kind, const std::array<int, 2>& pos, std::string_view msg) {
  const int w = pgctl.wide ? 121 : 70;
  const bool echo = kind == PERROR || kind == PWARN;
  const std::string_view label = (kind % 2 != 0) ? "ERROR" : "WARNING";
  bool hdr = false;

  bool held = false;
  if (echo) {
    std::string line(static_cast<std::size_t>(RNGLEN), ' ');
    int lineno = pos[0], len = 0;
    held = rngbuf(RNGGET, lineno, line, len);
    if (held) {
      // The stored length counts the end-of-line character, which must not be printed.
      int n = len > 0 ? len - 1 : 0;
      if (n <= w) {
        both(hdr, "(/,' Line',i5,':  ',a)", pos[0], std::string_view(line).substr(0, static_cast<std::size_t>(n)));
        // The echo puts 13 characters before the text (5 for " Line", 5 for the number, 3 for ":
        // "), so column 1 needs 13 blanks before its caret.
        both(hdr, "(a)", blanks(pos[1] + 12) + "^");
      } else {
        // A long line starts on its own record and is cut at 80 characters, or 131 when wide.
        int cut = n < w + 10 ? n : w + 10;
        both(hdr, "(/,' Line',i5,':  ',/,' ',a)", pos[0],
             std::string_view(line).substr(0, static_cast<std::size_t>(cut)));
        // Only one blank precedes the text here, so the column itself is the number of blanks.
        both(hdr, "(a)", blanks(pos[1]) + "^");
      }
    }
  }
  inpmsg(kind, msg, !held);

  // The label serves only for its length: 8 blanks for ERROR, 10 for WARNING.
  if (echo && !held)
    both(hdr, "(a,' Problem was discovered on line',i5,', column ',i4,'.')",
         blanks(static_cast<int>(label.size()) + 3), pos[0], pos[1]);
}

void gtnverr() {
  if (lexst.toktyp == TEQUAL) nxttok();
  switch (lexst.toktyp) {
    case TNAME:
    case TQUOTE:
    case TINT:
    case TDBL:
      nxttok();
      return;
    case TLPAR:
    case TLBRK:
      skpto(clsbrk(lexst.toktyp));
      return;
    default:
      inpter(PERROR, lexst.cpos,
             "Expected NAME=VALUE or NAME=(LIST) not \"" + std::string(toktext()) + "\"");
      abend();
  }
}

// Nesting is not counted: the first token of the target type ends the skip, even inside an inner
// list.
void skpto(int target) {
  while (lexst.toktyp != target && lexst.toktyp != TEOF) nxttok();
  // At the end of the file this call just delivers the end-of-file token again.
  nxttok();
}

// A current token that already qualifies is returned at once, and the stopping token is left for
// the caller.
int skptok(bool star) {
  for (;;) {
    int t = lexst.toktyp;
    if (t == TNAME || t == TQUOTE || t == TRBRC || t == TEOF || (star && t == TSTAR)) return t;
    nxttok();
  }
}

void skpbrc(std::string_view name) {
  while (lexst.toktyp != TRBRC && lexst.toktyp != TEOF && !runctl.errflg) nxttok();
  if (runctl.errflg) return;  // a line refused as too long ended the run
  if (lexst.toktyp == TRBRC) {
    nxttok();
    return;
  }
  inpter(PERROR, lexst.cpos,
         "No closing brace \"}\" on specification, \"" + std::string(name) + "\"");
}

}  // namespace hv
