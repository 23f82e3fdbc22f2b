/*
** The lexer of the specification language, shared by the readers of the
** specification file, the saved model file and the model list.
**
** Its whole state is the record lexst: one token (the current token) is
** available at a time, with the position of the token before it.  Lines
** come from the input ring buffer (rngbuf), characters one at a time
** through nxtchr, and errors are reported through inpter.  A NAME or QUOTE
** that breaks a rule is reported and clears okflg; reading goes on, so that
** further errors are found in the same run.
**
** Invariants:
**   - linbuf position llen holds the end-of-line character spchar.eolch
**     (except at the end of the input, where the line is the end-of-file
**     character spchar.eofch alone, llen 1, delivered again and again);
**   - 1 <= lcol <= llen + 1 once a line is in; lcol > llen makes the next
**     character read bring in the next line;
**   - toktxt(1 .. toklen) is the current token's text, toklen <= TOKLEN;
**   - cpos is the (line, column) of the current token's first character
**     (the opening quote of a QUOTE, the sign of a number), ppos that of
**     the token before it.
*/
#pragma once

#include <array>
#include <string>
#include <string_view>

namespace hv {

// Token types (toktyp).  The single characters ( ) * + - . / = [ ] { }
// are typed by their own character code.
inline constexpr int TEOF = 26;     // end of file
inline constexpr int TNAME = 31;    // NAME
inline constexpr int TQUOTE = 34;   // QUOTE: the text between the quotes
inline constexpr int TCMNT = 35;    // comment (never delivered)
inline constexpr int TINT = 48;     // integer number
inline constexpr int TDBL = 101;    // real number
inline constexpr int TCOMMA = 12;   // ","
inline constexpr int TOTHER = 21;   // any other character
inline constexpr int TLPAR = 40;    // "("
inline constexpr int TRPAR = 41;    // ")"
inline constexpr int TSTAR = 42;    // "*"
inline constexpr int TPLUS = 43;    // "+"
inline constexpr int TMINUS = 45;   // "-"
inline constexpr int TPOINT = 46;   // "."
inline constexpr int TSLASH = 47;   // "/"
inline constexpr int TEQUAL = 61;   // "="
inline constexpr int TLBRK = 91;    // "["
inline constexpr int TRBRK = 93;    // "]"
inline constexpr int TLBRC = 123;   // "{"
inline constexpr int TRBRC = 125;   // "}"

inline constexpr int LINLEN = 134;  // characters of the lexer's line buffer
inline constexpr int TOKLEN = 133;  // characters of a token text

// Lifetime: file, of the file being read: the lexer's start on a file
// (bgnspc, mdlinp) gives the position words again.
struct Lexst {
  int lnum = 0;                   // number of the line in linbuf (0 before the first)
  int lcol = 1;                   // column of the next character of linbuf to read
  int llen = 0;                   // length of the line in linbuf, its end-of-line included
  int lread = 0;                  // number of the last line delivered by rngbuf
  int inunit = 0;                 // unit being read
  std::array<int, 2> ppos{0, 0};  // line and column of the previous token
  std::array<int, 2> cpos{0, 0};  // line and column of the current token
  int toklen = 0;                 // length of the current token's text
  int toktyp = TEOF;              // type of the current token
  bool okflg = true;              // no lexical error so far in the current file
  std::string linbuf = std::string(LINLEN, ' ');  // the current input line
  std::string toktxt = std::string(TOKLEN, ' ');  // the current token's text, as typed
};

extern Lexst lexst;

// The current token's text.
inline std::string_view toktext() {
  return std::string_view(lexst.toktxt).substr(0, static_cast<std::size_t>(lexst.toklen));
}

// nxtchr: the next character of the input.  Past the end of linbuf the
// next line is fetched from the ring buffer (lnum set to its number when one
// came); at the end of the input the end-of-file character comes back at
// every call.
char nxtchr();

// lxback: put c back, so that the next character read is c again.  At the
// start of a line the line before it is taken back from the ring buffer.
// When no earlier line is held, or the character there is not c, the fault
// is reported and the run ends through abend.
void lxback(char c);

// nxttok: read the next token into toktyp, toktxt, toklen and cpos; the
// former cpos moves to ppos.  Blanks, TABs, line ends and comments are
// skipped.  After the end-of-file token every call delivers it again.
void nxttok();

// skpblk: skip blanks, TABs and line ends; 26 at the end-of-file character
// (consumed), else the first other character is put back and 0 returned.
int skpblk();

// The token scanners.  Each reads its first character and, when that
// cannot start its token, puts it back and returns false; otherwise it
// scans the token into text(1 .. len), at most maxlen characters, and
// returns true.  lxnum tells in intnum whether the number is an integer.
bool lxcmnt(std::string& text, int& len, int maxlen);
bool lxquot(std::string& text, int& len, int maxlen);
bool lxname(std::string& text, int& len, int maxlen);
bool lxnum(std::string& text, int& len, bool& intnum, int maxlen);

// lxdig: append a run of decimal digits to text after position len, at most
// maxlen of them stored (further digits are read and dropped); n := the
// number stored.  True when at least one digit was read.  The first
// non-digit is put back.  A negative maxlen reads nothing.
bool lxdig(std::string& text, int& len, int& n, int maxlen);

// lxchar: read one character and make it a one-character token of its
// class; the end-of-file and end-of-line characters are put back and leave
// the token as it was.
void lxchar();

// bgnspc: start reading a specification or saved model file on `unit` and
// read its first token.  An empty file (no token) is reported and the run
// ends through abend.
void bgnspc(int unit);

// mdlinp: open the model list fname through the unit pool, start reading
// it and read its first token; ok false when it could not be opened
// (fopen has reported it).
void mdlinp(std::string_view fname, bool& ok);

}  // namespace hv
