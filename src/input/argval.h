/*
** Argument names and values of the specification language: the readers
** every spec parser reads its body with, and the text-to-number
** conversions under them.
**
** A parser loops on gtargn against its own keyword table; for each argument
** found, a value reader reads one value or a bracketed list of values of a
** given kind from the token stream and reports what is wrong with it, at
** the token where it is found.  Every reader leaves current the token that
** follows the value (or the token it stopped at), and follows the
** acceptance convention: its own switch `ok` starts true and is cleared by
** an error in this value; on return the caller's `inok` becomes inok and
** ok; nothing ever sets inok back to true.
**
** Keyword tables are packed string lists (run/strlst.h); names of the
** language are matched whole, ignoring the case of letters.
*/
#pragma once

#include <array>
#include <cstddef>
#include <limits>
#include <string>
#include <string_view>
#include <vector>

#include "core/dates.h"
#include "core/txtutl.h"

namespace hv {

// A keyword table: a packed string list (element i is list(ptrs[i-1] ..
// ptrs[i] - 1), counted from 1) over constant storage.
struct Kwtab {
  std::string_view list;  // the names one after the other
  const int* ptrs;        // positions 0 .. n (ptrs[0] = 1)
  int n;                  // number of names
};

// A name of a keyword table as a template argument (a text literal).
template <std::size_t N>
struct Kwname {
  char s[N]{};  // the name and its closing NUL
  consteval Kwname(const char (&a)[N]) {
    for (std::size_t i = 0; i < N; ++i) s[i] = a[i];
  }
  static constexpr std::size_t size() { return N - 1; }
};

namespace kwdetail {

template <std::size_t L, std::size_t N>
struct Kwstore {
  std::array<char, L + 1> text{};  // one more: a table of empty names has storage
  std::array<int, N + 1> ptrs{};
};

template <Kwname... S>
constexpr auto kwpack() {
  Kwstore<(S.size() + ... + 0), sizeof...(S)> k{};
  std::size_t pos = 0;
  std::size_t i = 0;
  k.ptrs[0] = 1;
  auto add = [&](const auto& name) {
    for (std::size_t c = 0; c < name.size(); ++c) k.text[pos++] = name.s[c];
    k.ptrs[++i] = static_cast<int>(pos) + 1;
  };
  (add(S), ...);
  return k;
}

template <Kwname... S>
inline constexpr auto kwstore = kwpack<S...>();

}  // namespace kwdetail

// kwtab<"a", "b", ...>: the table of the given names, in order (the first
// is number 1).  The tables are laid out by the compiler: nothing is built
// or allocated when a parser first uses one.
template <Kwname... S>
inline constexpr Kwtab kwtab{
    std::string_view(kwdetail::kwstore<S...>.text.data(), (S.size() + ... + 0)),
    kwdetail::kwstore<S...>.ptrs.data(), static_cast<int>(sizeof...(S))};

// An argument-position table: (line, column) of the first use of each
// argument of a spec, indexed from 1; all NOTSET at the start of the body.
using Argpos = std::array<int, 2>;

// kwmtch: when the current token is a NAME, idx := the number of the table
// entry it equals (ignoring case, whole name), 0 when none, and the token
// after a matched NAME is read.  isname := the current token was a NAME or
// the end of the file; nothing is read otherwise.
void kwmtch(const Kwtab& tab, int& idx, bool& isname);

// gtargn: read the next argument of a spec body.  Returns true with idx the
// argument's number when its name and "=" were read (the first token of the
// value current and its position stored in argpos[idx]); false at the
// spec's closing brace (consumed), at the end of the file, or after
// reporting a token that is no argument name.  A name not in the table, a
// name without "=" and an argument given twice are reported and skipped
// with their value (gtnverr), inok cleared, and the next argument read.
bool gtargn(const Kwtab& tab, int& idx, Argpos* argpos, bool& inok);

// tokint, tokdbl: when the current token starts a number, parse it again
// from the line at the token's column, move the read column past it, read
// the next token and return true; otherwise (also at the end of the file)
// return false and read nothing.
bool tokint(int& value);
bool tokdbl(double& value);

// The value readers.  lparen is the token type that opens a list ("(" or
// "["); with lnull an empty element is refused; maxn is the most values the
// list may hold.  n := the number of values (0 for an empty list: store
// nothing then).  Vectors are pointers to slot 0.
//   gtintv  integers; an empty element stores NOTSET
//   gtdblv  reals; an empty element stores DNOTST
//   gtnamv  names or QUOTEs into the packed list data/ptrs (emptied first);
//           an empty element appends "?"; a single value longer than data
//           is cut to it with a warning when maxn is 1
//   gtchoi  NAMEs or QUOTEs matched against the keyword table opts; values
//           get the entry numbers (0 for a name not in the table, reported
//           with the caller's message msg)
void gtintv(int lparen, bool lnull, int maxn, int* ivec, int& n, bool& ok, bool& inok);
void gtdblv(int lparen, bool lnull, int maxn, double* dvec, int& n, bool& ok, bool& inok);
void gtnamv(int lparen, bool lnull, int maxn, std::string& data, int* ptrs, int& n, bool& ok,
            bool& inok);
void gtchoi(int lparen, bool lnull, int maxn, const Kwtab& opts, std::string_view msg, int* values,
            int& n, bool& ok, bool& inok);

// gtstrv: a NAME or QUOTE, or a bracketed list of them, into the packed
// list data/ptrs (emptied first; n := the number of values).  lparen opens
// a list; with nonull an empty element is refused, else it appends "?".  A
// single value is limited to data's size when maxn is 1, each list value to
// maxlen when maxn is above 1.  Runs out of room only through addstr
// (fatal).
void gtstrv(int lparen, bool nonull, int maxn, std::string& data, int* ptrs, int& n, int maxlen,
            bool& ok, bool& inok);

// gtrgvn: regression variables: one NAME or QUOTE, or a "(" list of them,
// each handed to adpdrg (input/predrg.h) with the arguments given here,
// which it reads with its own bracketed argument and regime date.  An
// empty element is reported ("Found a NULL value; check your commas.") and
// reading goes on; "()" adds nothing.  ok, inok: the acceptance convention
// for the list itself; adpdrg's refusals clear lall (and so inok through
// the caller).  Returns at once when adpdrg ends the run.
void gtrgvn(const Date& begdat, const Date& enddat, int nobs, bool lser, bool lsp, bool lxreg,
            bool& ltd, bool& lhol, bool& llom, bool& llpy, bool& ok, bool& inok);

// gtcoef: initial values of regression coefficients: one real number, or
// a "(" list of them, each optionally followed by the keyword f (fixed) or
// e (estimated), matched ignoring case and consumed; after a number any
// other NAME, and the end of the file, leave its flag false and stay
// current, any other token leaves the flag as it was.
//   maxn    in   the capacity of values and fixed (slots 1 .. maxn), at
//                least 1: a list of more elements is refused with
//                "Real vector exceeds " maxn ", the maximum number of
//                elements." and skipped to its closing bracket
//   n       out  the number of elements read: an empty element (a comma
//                after "(" or another comma, or before ")") counts one and
//                leaves its value and flag as they were; "()" gives 0
//   fixed, values  out  pointers to slot 0
//   ok, inok        the acceptance convention; a token that starts no
//                value is reported and stays current
void gtcoef(int maxn, int& n, bool* fixed, double* values, bool& ok, bool& inok);

// The single-value readers the spec parsers read most arguments with.
// Each reads one value with the list reader of its kind (maxn 1, "(" as
// the bracket, empty elements refused), so the reader's messages and the
// acceptance convention hold: inok is cleared by a value the reader
// refuses.  The value's position is taken before it is read, and a range
// message is reported there (ERROR with the line echoed and a caret).

// A limit of a range check.  Integers: a value beyond lim is refused.
// Reals: likewise, and a value equal to lim too unless incl.  An empty
// message stands for no limit on that side.
struct Intlim {
  int lim;
  std::string_view msg;
};
struct Dbllim {
  double lim;
  bool incl;
  std::string_view msg;
};
inline constexpr Intlim NOILO{std::numeric_limits<int>::min(), {}};
inline constexpr Intlim NOIHI{std::numeric_limits<int>::max(), {}};
inline constexpr Dbllim NODLO{-std::numeric_limits<double>::infinity(), true, {}};
inline constexpr Dbllim NODHI{std::numeric_limits<double>::infinity(), true, {}};

// What a range-checked reader found.
inline constexpr int RNGNON = 0;  // no value (the reader refused it, or the end of the file)
inline constexpr int RNGOK = 1;   // a value within the limits
inline constexpr int RNGLOW = 2;  // a value below the lower limit, reported with its message
inline constexpr int RNGHIG = 3;  // a value above the upper limit, reported with its message

// read_int, read_real: one number checked against lo and hi (lo first).
//   v      out     the value whenever one was read (RNGOK, RNGLOW,
//                  RNGHIG), so that an argument stored in any case can
//                  keep it; untouched for RNGNON
//   inok   in/out  cleared by a value the reader refuses
//   rngok  in/out  cleared by a value outside the limits (pass inok again
//                  when the same switch answers for both)
// Returns RNGNON .. RNGHIG.
int read_int(const Intlim& lo, const Intlim& hi, int& v, bool& inok, bool& rngok);
int read_real(const Dbllim& lo, const Dbllim& hi, double& v, bool& inok, bool& rngok);

// read_text: one NAME or QUOTE of at most maxlen characters (gtstrv: a
// longer one is refused) into text from its first character, the rest of
// text blank; len := its length.  read_name: the same through gtnamv: a
// longer value is cut to maxlen with a WARNING and accepted.  Both return
// true when a value was stored; text and len are untouched otherwise.
// Only addstr can end the run (no room), which it cannot for one value.
bool read_text(int maxlen, std::string& text, int& len, bool& inok);
bool read_name(int maxlen, std::string& text, int& len, bool& inok);

// read_choice: one keyword of opts; its number (from 1), or 0 when none was
// accepted (a word not in opts is reported with msg and stays current).
int read_choice(const Kwtab& opts, std::string_view msg, bool& inok);

// read_yesno: one keyword yes or no; field := true for yes, false for no,
// untouched when refused (reported with msg).
void read_yesno(bool& field, std::string_view msg, bool& inok);

// prdnam: the names of a month or a quarter the specs accept: the month
// abbreviations (entries 1 .. 12), the month names (13 .. 24) and q1 to q4
// (25 .. 28).
const Kwtab& prdnam();

// ctod: a real number of text from ipos up to len: sign, digits, a point
// and digits (at least one digit on either side), an exponent letter of
// "eEdD^" with a signed integer (the letter stays unread without digits).
// Without a digit 0 is returned and ipos is left as it was.  A value below
// the smallest normal double is 0 (as the data files' reader reads it).
double ctod(std::string_view text, int& ipos, int len);

// cma2pt: every comma up to the trimmed length of text becomes a point;
// n := how many.
void cma2pt(std::string& text, int& n);

// clsbrk: the type of the bracket closing the one of type t: ")" for "(",
// "]" for "[", "}" for "{", "/" for "/", -1 for anything else.
int clsbrk(int t);

// cntflg: count := the number of set flags at the start of flags(1 .. 5)
// before the first unset one; gap := some later flag is set again.
void cntflg(const int* flags, int& count, bool& gap);

}  // namespace hv
