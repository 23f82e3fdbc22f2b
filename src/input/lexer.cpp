/*
** The lexer of the specification language: characters from the ring
** buffer into tokens (see lexst.h).
**
** A token never spans lines: a NAME or number stops at the end-of-line
** character, a QUOTE that meets it ends there with an error.  So the line
** of the current token is still in linbuf when the token is delivered, and
** the number readers can parse its text again from linbuf at cpos.
*/
#include <string>

#include "input/inpter.h"
#include "input/lexst.h"
#include "input/rngbuf.h"
#include "platform/units.h"
#include "core/filpool.h"
#include "core/messages.h"
#include "core/runrec.h"
#include "core/txtutl.h"

namespace hv {

namespace {

bool is_digit(char c) { return c >= '0' && c <= '9'; }
bool is_explet(char c) { return c == 'e' || c == 'E' || c == 'd' || c == 'D' || c == '^'; }

// Class of a character that stands for a token by itself.
int chrcls(char c) {
  switch (c) {
    case '(': case ')': case '*': case '+': case '-': case '.': case '/':
    case '=': case '[': case ']': case '{': case '}':
      return static_cast<unsigned char>(c);
    case ',':
      return TCOMMA;
    default:
      return TOTHER;
  }
}

// Store c at text(len + 1) when it is within maxlen and the buffer, and
// count it either way; callers cut len back to maxlen at the end.
void put(std::string& text, int& len, char c, int maxlen) {
  if (len < maxlen && len < static_cast<int>(text.size())) text[static_cast<std::size_t>(len)] = c;
  ++len;
}

std::string limit_msg(std::string_view what, int maxlen) {
  return std::string(what) + " must be shorter than " + std::to_string(maxlen + 1) + " characters.";
}

}  // namespace

char nxtchr() {
  Lexst& L = lexst;
  if (L.lcol > L.llen) {
    int lineno = L.lread;
    if (rngbuf(RNGNXT, lineno, L.linbuf, L.llen)) {
      L.lread = lineno;
      L.lnum = L.lread;
    }
    L.lcol = 1;
  }
  char c = L.linbuf[static_cast<std::size_t>(L.lcol - 1)];
  L.lcol += 1;
  return c;
}

void lxback(char c) {
  Lexst& L = lexst;
  if (L.lcol <= 1) {
    int lineno = 0, len = 0;
    if (!rngbuf(RNGBAK, lineno, L.linbuf, len) || len < 1) {
      inpter(PERROR, {L.lnum, L.lcol}, "Can't push input buffer back anymore");
      abend();
      return;
    }
    L.lnum = lineno;
    L.lread = lineno;
    L.llen = len;
    L.lcol = len;
  } else {
    L.lcol -= 1;
  }
  if (L.linbuf[static_cast<std::size_t>(L.lcol - 1)] != c) {
    inpter(PERROR, {L.lnum, L.lcol}, std::string("\"") + c + "\" is not the last character ");
    abend();
  }
}

int skpblk() {
  for (;;) {
    char c = nxtchr();
    if (c == ' ' || c == spchar.tabch || c == spchar.eolch) continue;
    if (c == spchar.eofch) return TEOF;
    lxback(c);
    return 0;
  }
}

bool lxcmnt(std::string& text, int& len, int maxlen) {
  char c = nxtchr();
  if (c != '#') {
    lxback(c);
    return false;
  }
  const std::array<int, 2> hash{lexst.lnum, lexst.lcol - 1};
  len = 0;
  for (;;) {
    c = nxtchr();
    if (c == spchar.eolch) break;
    if (c == spchar.eofch) {
      lxback(c);
      break;
    }
    if (len >= maxlen || len >= static_cast<int>(text.size())) {
      inpter(PERROR, {hash[0], hash[1] + 2}, limit_msg("COMMENT", maxlen));
      lxback(c);
      break;
    }
    text[static_cast<std::size_t>(len++)] = c;
  }
  return true;
}

bool lxquot(std::string& text, int& len, int maxlen) {
  char q = nxtchr();
  if (q != '"' && q != '\'') {
    lxback(q);
    return false;
  }
  const std::array<int, 2> open{lexst.lnum, lexst.lcol - 1};
  len = 0;
  for (;;) {
    char c = nxtchr();
    if (c == q) break;
    if (c == spchar.eolch || c == spchar.eofch) {
      // The end-of-line character ends the QUOTE; the end-of-file one (which
      // a line never holds) is left for the next token.
      if (c == spchar.eofch) lxback(c);
      inpter(PERROR, open, "Quote can't wrap to next line--end-of-line assumed to be end qu ote");
      lexst.okflg = false;
      break;
    }
    if (len >= maxlen || len >= static_cast<int>(text.size())) {
      inpter(PERROR, {open[0], open[1] + 2}, limit_msg("QUOTE", maxlen));
      lexst.okflg = false;
      break;
    }
    text[static_cast<std::size_t>(len++)] = c;
  }
  if (len == 0) {
    inpter(PERROR, {open[0], open[1] + 1}, "Quotes must contain at least one character.");
    lexst.okflg = false;
  }
  return true;
}

bool lxname(std::string& text, int& len, int maxlen) {
  char c = nxtchr();
  if (!is_letter(c)) {
    lxback(c);
    return false;
  }
  const std::array<int, 2> first{lexst.lnum, lexst.lcol - 1};
  len = 0;
  text[static_cast<std::size_t>(len++)] = c;
  for (;;) {
    c = nxtchr();
    if (!is_namechar(c)) {
      lxback(c);
      break;
    }
    if (len >= maxlen || len >= static_cast<int>(text.size())) {
      inpter(PERROR, first, limit_msg("NAME", maxlen));
      lexst.okflg = false;
      lxback(c);
      break;
    }
    text[static_cast<std::size_t>(len++)] = c;
  }
  // Points at the end belong to what follows: "abc." is abc and ".".
  while (len > 1 && text[static_cast<std::size_t>(len - 1)] == '.') {
    lxback('.');
    --len;
  }
  return true;
}

bool lxdig(std::string& text, int& len, int& n, int maxlen) {
  n = 0;
  if (maxlen < 0) return false;
  bool found = false;
  for (;;) {
    char c = nxtchr();
    if (!is_digit(c)) {
      lxback(c);
      break;
    }
    found = true;
    if (n < maxlen && len < static_cast<int>(text.size())) {
      text[static_cast<std::size_t>(len++)] = c;
      ++n;
    }
  }
  return found;
}

bool lxnum(std::string& text, int& len, bool& intnum, int maxlen) {
  intnum = false;
  len = 0;
  char sign = '\0';
  char c = nxtchr();
  if (c == '+' || c == '-') {
    sign = c;
    put(text, len, c, maxlen);
  } else {
    lxback(c);
  }
  int n = 0;
  bool lead = lxdig(text, len, n, maxlen - len);
  if (lead) intnum = true;

  c = nxtchr();
  if (c == '.') {
    put(text, len, c, maxlen);
    intnum = false;
    bool frac = lxdig(text, len, n, maxlen - len);
    if (!lead && !frac) {
      lxback('.');
      --len;
      if (sign != '\0') {
        lxback(sign);
        len = 0;
      }
      return false;
    }
  } else {
    lxback(c);
    if (!lead) {
      if (sign != '\0') {
        lxback(sign);
        len = 0;
      }
      return false;
    }
  }

  c = nxtchr();
  if (!is_explet(c)) {
    lxback(c);
  } else {
    put(text, len, c, maxlen);
    char s = nxtchr();
    if (s == '+' || s == '-') {
      put(text, len, s, maxlen);
      if (lxdig(text, len, n, maxlen - len)) {
        intnum = false;
      } else {
        lxback(s);
        lxback(c);
        len -= 2;
      }
    } else {
      lxback(s);
      if (lxdig(text, len, n, maxlen - len)) {
        intnum = false;
      } else {
        lxback(c);
        len -= 1;
      }
    }
  }
  if (len > maxlen) len = maxlen;
  return true;
}

void lxchar() {
  char c = nxtchr();
  if (c == spchar.eofch || c == spchar.eolch) {
    lxback(c);
    return;
  }
  lexst.toklen = 1;
  lexst.toktxt[0] = c;
  lexst.toktyp = chrcls(c);
}

void nxttok() {
  Lexst& L = lexst;
  for (;;) {
    if (skpblk() == TEOF) {
      L.toktyp = TEOF;
      L.toktxt[0] = spchar.eofch;
      L.toklen = 1;
      break;
    }
    int len = 0;
    bool intnum = false;
    // The readers are tried in turn, and one that does not apply gives
    // back the one character it read: the first character, in the line
    // after skpblk, tells which can apply, so that the others are not
    // tried (a comment starts with "#", a QUOTE with a quote, a NAME with
    // a letter, a number with a sign, a point or a digit).
    const char c = L.linbuf[static_cast<std::size_t>(L.lcol - 1)];
    if (c == '#' && lxcmnt(L.toktxt, len, TOKLEN)) {
      L.toktyp = TCMNT;  // skipped like a blank
      continue;
    }
    if ((c == '"' || c == '\'') && lxquot(L.toktxt, len, TOKLEN)) {
      L.toktyp = TQUOTE;
      L.toklen = len;
    } else if (is_letter(c) && lxname(L.toktxt, len, TOKLEN)) {
      L.toktyp = TNAME;
      L.toklen = len;
    } else if ((c == '+' || c == '-' || c == '.' || is_digit(c)) &&
               lxnum(L.toktxt, len, intnum, TOKLEN)) {
      L.toktyp = intnum ? TINT : TDBL;
      L.toklen = len;
    } else {
      lxchar();
    }
    break;
  }
  L.ppos = L.cpos;
  L.cpos = {L.lnum, L.lcol - L.toklen - (L.toktyp == TQUOTE ? 2 : 0)};
}

namespace {

void start_file() {
  Lexst& L = lexst;
  L.llen = 0;
  L.lread = 0;
  int lineno = 0, len = 0;
  std::string unused;
  rngbuf(RNGRST, lineno, unused, len);
  L.lnum = 0;
  L.lcol = 1;
  L.ppos = {0, 1};
  L.cpos = {0, 1};
  L.toktyp = TEOF;
  L.toklen = 0;
}

}  // namespace

void bgnspc(int unit) {
  lexst.inunit = unit;
  start_file();
  if (runctl.errflg) return;
  nxttok();
  // A first line refused as too long has ended the run already.
  if (runctl.errflg) return;
  if (lexst.toktyp == TEOF) {
    inpter(PERROR, {lexst.lnum, lexst.lcol}, "Cannot process empty input specifications file.");
    abend();
  }
}

void mdlinp(std::string_view fname, bool& ok) {
  int unit = 0;
  fopen(fname, "model file for automatic model selection", "OLD", unit, ok);
  if (!ok) return;
  lexst.inunit = unit;
  urewind(unit);
  start_file();
  nxttok();
}

}  // namespace hv
