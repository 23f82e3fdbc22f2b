/*
** Argument names and values of the specification language.
**
** List conventions shared by the readers: an empty element is a comma
** right after the opening bracket, a comma right after another comma, or
** a comma right before the closing bracket; "()" is an empty list, not an
** empty element.  Values may be separated by blanks instead of commas.
*/
#include "input/argval.h"

#include <array>
#include <cmath>
#include <limits>
#include <string>

#include "input/inpter.h"
#include "input/lexst.h"
#include "input/lstval.h"
#include "input/predrg.h"
#include "hvlimits.h"
#include "core/runrec.h"
#include "core/strlst.h"
#include "core/txtutl.h"

namespace hv {

namespace {

bool is_digit(char c) { return c >= '0' && c <= '9'; }

std::string quoted(std::string_view s) {
  std::string q(1, '"');
  q.append(s).append(1, '"');
  return q;
}

// An error at the current token.
void err(const std::string& msg) { inpter(PERROR, lexst.cpos, msg); }

bool is_text_token(int t) { return t == TNAME || t == TQUOTE; }

}  // namespace

void kwmtch(const Kwtab& tab, int& idx, bool& isname) {
  idx = 0;
  isname = lexst.toktyp == TNAME || lexst.toktyp == TEOF;
  if (lexst.toktyp != TNAME) return;
  idx = fndnam(false, tab.list, tab.ptrs, 1, tab.n, toktext());
  if (idx > 0) nxttok();
}

bool gtargn(const Kwtab& tab, int& idx, Argpos* argpos, bool& inok) {
  for (;;) {
    const std::string name(toktext());
    const Argpos pos = lexst.cpos;
    bool isname = false;
    kwmtch(tab, idx, isname);
    const int t = lexst.toktyp;
    if (t == TEOF) return false;
    if (t == TRBRC) {
      nxttok();
      return false;
    }
    if (!isname) {
      err("Expected argument name or \"}\" but found " + quoted(toktext()));
      inok = false;
      nxttok();
      return false;
    }
    if (idx == 0) {
      inpter(PERROR, pos, "Argument name " + quoted(name) + " not found");
      inok = false;
      nxttok();
    } else if (t == TEQUAL) {
      Argpos& first = argpos[idx];
      if (first[0] == NOTSET) {
        first = pos;
        nxttok();
        return true;
      }
      inpter(PERROR, pos,
             "Argument name " + quoted(name) + " also found on line " + std::to_string(first[0]) +
                 " position " + std::to_string(first[1]) + " of the input file.");
      inok = false;
      nxttok();
    } else {
      err(" Expected \"=\" but found " + quoted(toktext()));
      inok = false;
    }
    gtnverr();
    if (runctl.errflg) return false;
  }
}

double ctod(std::string_view text, int& ipos, int len) {
  const int last = len < static_cast<int>(text.size()) ? len : static_cast<int>(text.size());
  int p = ipos;
  if (p < 1) return 0.0;
  auto at = [&](int q) { return text[static_cast<std::size_t>(q - 1)]; };
  bool neg = false;
  if (p <= last && (at(p) == '+' || at(p) == '-')) {
    neg = at(p) == '-';
    ++p;
  }
  // The digits make one mantissa; the fraction digits and the exponent
  // give the power of ten applied once, which keeps 1.5d-1 at 0.15.
  double m = 0.0;
  int ndig = 0, nfrac = 0;
  while (p <= last && is_digit(at(p))) {
    m = m * 10.0 + (at(p) - '0');
    ++ndig;
    ++p;
  }
  if (p <= last && at(p) == '.') {
    int q = p + 1;
    int nf = 0;
    while (q <= last && is_digit(at(q))) {
      m = m * 10.0 + (at(q) - '0');
      ++nf;
      ++q;
    }
    if (ndig + nf > 0) {
      p = q;
      nfrac = nf;
      ndig += nf;
    }
  }
  if (ndig == 0) return 0.0;
  long long e10 = -nfrac;
  if (p < last) {
    char c = at(p);
    if (c == 'e' || c == 'E' || c == 'd' || c == 'D' || c == '^') {
      // The exponent's digits are read here, held at a bound past which
      // every value is 0 or infinite, so that an exponent beyond the int
      // range still makes one token of the number.
      int q = p + 1;
      bool eneg = false;
      if (q <= last && (at(q) == '+' || at(q) == '-')) {
        eneg = at(q) == '-';
        ++q;
      }
      long long ex = 0;
      const int q0 = q;
      while (q <= last && is_digit(at(q))) {
        if (ex < 100000) ex = ex * 10 + (at(q) - '0');
        ++q;
      }
      if (q != q0) {
        e10 += eneg ? -ex : ex;
        p = q;
      }
    }
  }
  ipos = p;
  // Powers of ten up to 1e22 are exact, so a division by one keeps the
  // nearest value for the usual inputs; beyond that precision is moot.
  double v = m;
  if (e10 > 0) {
    v = m * std::pow(10.0, static_cast<double>(e10 > 400 ? 400 : e10));
  } else if (e10 < 0) {
    v = e10 >= -22 ? m / std::pow(10.0, static_cast<double>(-e10))
                   : m * std::pow(10.0, static_cast<double>(e10 < -800 ? -800 : e10));
  }
  // Below the smallest normal double a value reads as zero, as the data
  // files' reader reads it.
  if (std::fabs(v) < std::numeric_limits<double>::min()) v = 0.0;
  return neg ? -v : v;
}

namespace {

// Parse the current number token again from the line; advance past it.
template <class T, class F>
bool reparse(T& value, F conv) {
  Lexst& L = lexst;
  if (L.toktyp == TEOF || L.cpos[0] != L.lnum) return false;
  int p = L.cpos[1];
  const int start = p;
  T v = conv(std::string_view(L.linbuf), p, L.llen);
  if (p == start) return false;
  value = v;
  L.lcol = p;
  nxttok();
  return true;
}

}  // namespace

bool tokint(int& value) { return reparse(value, ctoi); }
// A number too large for a double (1e309) is not a value: refused as any
// other text that is not a number, with the token left unread.
bool tokdbl(double& value) {
  return reparse(value, [](std::string_view text, int& ipos, int len) {
    int p = ipos;
    const double v = ctod(text, p, len);
    if (std::isfinite(v)) ipos = p;
    return v;
  });
}

// The kinds of value of the list readers: where they differ.
constexpr Lstkind INTKND{"Expected an integer or an integer list, not ", true,
                         "Expected an integer not ", "Integer vector exceeds ",
                         "Found a NULL value; check your commas.",
                         "Found a NULL value; check for null list.", true, true, false, false, false};
constexpr Lstkind DBLKND{"Expected a real number or a list of real numbers, not ", true,
                         "Expected an real number not ", "Real vector exceeds ",
                         "Found a NULL value; check your commas.", "", true, true, false, false, false};
constexpr Lstkind NAMKND{"Expected a NAME or a QUOTE or a list of either, not ", true,
                         "Expected a NAME or QUOTE not ", "List of names exceeds ",
                         "Found a NULL value; check your commas.", "", false, true, false, false, false};
constexpr Lstkind STRKND{"Expected a NAME or a QUOTE or a list of either, not ", true,
                         "Expected a NAME or QUOTE not ", "List of names exceeds ",
                         "Found a NULL value; check your commas.", "", false, false, false, false, false};
constexpr Lstkind CHOKND{"Expected a name or a quote or a list of names or quotes, not ", true,
                         "Expected a NAME or QUOTE not ", "List of names exceeds ",
                         "Found a NULL value; check your commas.", "", false, false, true, false, false};

void gtintv(int lparen, bool lnull, int maxn, int* ivec, int& n, bool& ok, bool& inok) {
  lstval(
      INTKND, lparen, lnull, maxn, {}, n, ok, inok, [](int t) { return t == TINT; },
      [&](int i, bool) {
        int v = 0;
        if (!tokint(v)) return LSTNOT;
        ivec[i] = v;
        return LSTOK;
      },
      [&](int i) { ivec[i] = NOTSET; });
}

void gtdblv(int lparen, bool lnull, int maxn, double* dvec, int& n, bool& ok, bool& inok) {
  lstval(
      DBLKND, lparen, lnull, maxn, {}, n, ok, inok,
      [](int t) { return t == TINT || t == TDBL; },
      [&](int i, bool) {
        double v = 0.0;
        if (!tokdbl(v)) return LSTNOT;
        dvec[i] = v;
        return LSTOK;
      },
      [&](int i) { dvec[i] = DNOTST; });
}

namespace {

// Append text as element i of the packed list data/ptrs (of at most maxn
// elements); addstr ends the run when it finds no room.
void put_name(std::string_view text, int i, int maxn, std::string& data, int* ptrs) {
  int k = i - 1;
  addstr(text, maxn, data, ptrs, k);
}

}  // namespace

void gtnamv(int lparen, bool lnull, int maxn, std::string& data, int* ptrs, int& n, bool& ok,
            bool& inok) {
  clrlst(data, ptrs, n);
  const int room = static_cast<int>(data.size());
  lstval(
      NAMKND, lparen, lnull, maxn, {}, n, ok, inok, is_text_token,
      [&](int i, bool single) {
        // An empty quote was reported by the lexer: refused silently.
        if (lexst.toklen == 0) {
          nxttok();
          return LSTDROP;
        }
        std::string_view text = toktext();
        if (single && maxn == 1 && static_cast<int>(text.size()) > room) {
          inpter(PWARN, lexst.cpos,
                 "This title will be truncated at the first " + std::to_string(room) +
                     " characters.");
          text = text.substr(0, static_cast<std::size_t>(room));
        }
        put_name(text, i, maxn, data, ptrs);
        if (runctl.errflg) return LSTDROP;
        nxttok();
        return LSTOK;
      },
      [&](int i) { put_name("?", i, maxn, data, ptrs); });
}

void gtchoi(int lparen, bool lnull, int maxn, const Kwtab& opts, std::string_view msg, int* values,
            int& n, bool& ok, bool& inok) {
  lstval(
      CHOKND, lparen, lnull, maxn, msg, n, ok, inok, is_text_token,
      [&](int i, bool single) {
        int idx = 0;
        bool isname = false;
        if (lexst.toktyp == TNAME) kwmtch(opts, idx, isname);  // a match moves past it
        if (idx > 0) {
          values[i] = idx;
          return LSTOK;
        }
        err(std::string(msg));
        // A single word that is no choice stays current for the argument
        // loop; in a list it is passed over and kept as 0.
        if (single) return LSTDROP;
        nxttok();
        values[i] = 0;
        return LSTBAD;
      },
      [](int) {});
}

void gtstrv(int lparen, bool nonull, int maxn, std::string& data, int* ptrs, int& n, int maxlen,
            bool& ok, bool& inok) {
  clrlst(data, ptrs, n);
  const int dlen = static_cast<int>(data.size());
  lstval(
      STRKND, lparen, nonull, maxn, {}, n, ok, inok, is_text_token,
      [&](int i, bool single) {
        int st = LSTOK;
        // A single value is bounded by the buffer when it is the only one
        // allowed, a list value by maxlen when several are.
        const int limit = single ? (maxn == 1 ? dlen : -1) : (maxn > 1 ? maxlen : -1);
        if (lexst.toklen == 0) {
          st = LSTDROP;
        } else if (limit >= 0 && lexst.toklen > limit) {
          err("Values for this argument cannot be longer than " + std::to_string(limit) +
              " characters.");
          st = LSTDROP;
        } else {
          put_name(toktext(), i, maxn, data, ptrs);
          if (runctl.errflg) return LSTDROP;
        }
        nxttok();
        return st;
      },
      [&](int i) { put_name("?", i, maxn, data, ptrs); });
}

namespace {

// Regression variables: an empty element is reported and passed over.
constexpr Lstkind RGVKND{"Expected regression variable name or \"(\" but found ", true,
                         "Expected regression variable name or \")\" but found ", "",
                         "Found a NULL value; check your commas.", "", false, false, false, false,
                         false};

}  // namespace

void gtrgvn(const Date& begdat, const Date& enddat, int nobs, bool lser, bool lsp, bool lxreg,
            bool& ltd, bool& lhol, bool& llom, bool& llpy, bool& ok, bool& inok) {
  // The end of the file is no value, and no error of this list.
  if (lexst.toktyp == TEOF) {
    ok = true;
    return;
  }
  int n = 0;
  bool lall = true;
  lstval(
      RGVKND, TLPAR, true, std::numeric_limits<int>::max(), {}, n, ok, inok, is_text_token,
      [&](int, bool) {
        bool lok = true;
        adpdrg(begdat, enddat, nobs, lser, lsp, lxreg, ltd, lhol, llom, llpy, lok, lall);
        return LSTOK;
      },
      [](int) {});
  inok = inok && lall;
}

namespace {

// Initial values of coefficients: the real numbers' messages, an empty
// element counted without a value, and a refused first token left for the
// parser.
constexpr Lstkind COEKND{"Expected a real number or a list of real numbers, not ", true,
                         "Expected an real number not ", "Real vector exceeds ",
                         "Found a NULL value; check your commas.", "", true, true, false, false,
                         true};

// The keyword after an initial value: f fixed, e estimated.
void coef_suffix(bool& fixed) {
  if (lexst.toktyp == TEOF) {
    fixed = false;
    return;
  }
  if (lexst.toktyp != TNAME) return;
  const std::string_view t = toktext();
  if (t.size() == 1 && (t[0] == 'f' || t[0] == 'F')) {
    fixed = true;
    nxttok();
  } else if (t.size() == 1 && (t[0] == 'e' || t[0] == 'E')) {
    fixed = false;
    nxttok();
  } else {
    fixed = false;
  }
}

}  // namespace

void gtcoef(int maxn, int& n, bool* fixed, double* values, bool& ok, bool& inok) {
  lstval(
      COEKND, TLPAR, false, maxn, {}, n, ok, inok,
      [](int t) { return t == TINT || t == TDBL; },
      [&](int i, bool) {
        double v = 0.0;
        if (!tokdbl(v)) return LSTNOT;
        values[i] = v;
        coef_suffix(fixed[i]);
        return LSTOK;
      },
      [](int) {});
}

namespace {

// The position of the current token, where a value begins.
Argpos here() { return lexst.cpos; }

}  // namespace

int read_int(const Intlim& lo, const Intlim& hi, int& v, bool& inok, bool& rngok) {
  const Argpos pos = here();
  std::array<int, 2> iv{};
  int n = 0;
  bool ok = true;
  gtintv(TLPAR, true, 1, iv.data(), n, ok, inok);
  if (!ok || n != 1) return RNGNON;
  v = iv[1];
  int st = RNGOK;
  if (!lo.msg.empty() && v < lo.lim) st = RNGLOW;
  else if (!hi.msg.empty() && v > hi.lim) st = RNGHIG;
  if (st != RNGOK) {
    inpter(PERROR, pos, st == RNGLOW ? lo.msg : hi.msg);
    rngok = false;
  }
  return st;
}

int read_real(const Dbllim& lo, const Dbllim& hi, double& v, bool& inok, bool& rngok) {
  const Argpos pos = here();
  std::array<double, 2> dv{};
  int n = 0;
  bool ok = true;
  gtdblv(TLPAR, true, 1, dv.data(), n, ok, inok);
  if (!ok || n != 1) return RNGNON;
  v = dv[1];
  int st = RNGOK;
  if (!lo.msg.empty() && (v < lo.lim || (!lo.incl && v == lo.lim))) st = RNGLOW;
  else if (!hi.msg.empty() && (v > hi.lim || (!hi.incl && v == hi.lim))) st = RNGHIG;
  if (st != RNGOK) {
    inpter(PERROR, pos, st == RNGLOW ? lo.msg : hi.msg);
    rngok = false;
  }
  return st;
}

namespace {

// One value of a packed-list reader into a fixed field.
template <class Reader>
bool read_one(int maxlen, std::string& text, int& len, Reader reader) {
  std::string data(static_cast<std::size_t>(maxlen), ' ');
  std::array<int, 2> ptrs{1, 1};
  int n = 0;
  bool ok = true;
  reader(data, ptrs.data(), n, ok);
  if (runctl.errflg || !ok || n != 1) return false;
  const std::size_t a = static_cast<std::size_t>(ptrs[0] - 1);
  const std::size_t l = static_cast<std::size_t>(ptrs[1] - ptrs[0]);
  text.assign(text.size(), ' ');
  text.replace(0, l, data, a, l);
  len = static_cast<int>(l);
  return true;
}

}  // namespace

bool read_text(int maxlen, std::string& text, int& len, bool& inok) {
  return read_one(maxlen, text, len, [&](std::string& data, int* ptrs, int& n, bool& ok) {
    gtstrv(TLPAR, true, 1, data, ptrs, n, maxlen, ok, inok);
  });
}

bool read_name(int maxlen, std::string& text, int& len, bool& inok) {
  return read_one(maxlen, text, len, [&](std::string& data, int* ptrs, int& n, bool& ok) {
    gtnamv(TLPAR, true, 1, data, ptrs, n, ok, inok);
  });
}

int read_choice(const Kwtab& opts, std::string_view msg, bool& inok) {
  std::array<int, 2> iv{};
  int n = 0;
  bool ok = true;
  gtchoi(TLPAR, true, 1, opts, msg, iv.data(), n, ok, inok);
  return ok && n == 1 ? iv[1] : 0;
}

void read_yesno(bool& field, std::string_view msg, bool& inok) {
  static constexpr const Kwtab& yesno = kwtab<"yes", "no">;
  const int k = read_choice(yesno, msg, inok);
  if (k > 0) field = k == 1;
}

const Kwtab& prdnam() {
  static constexpr const Kwtab& t =
      kwtab<"jan", "feb", "mar", "apr", "may", "jun", "jul", "aug", "sep", "oct", "nov", "dec",
            "january", "february", "march", "april", "may", "june", "july", "august", "september",
            "october", "november", "december", "q1", "q2", "q3", "q4">;
  return t;
}

void cma2pt(std::string& text, int& n) {
  n = 0;
  const int last = lentrm(text);
  for (int i = 0; i < last; ++i) {
    if (text[static_cast<std::size_t>(i)] == ',') {
      text[static_cast<std::size_t>(i)] = '.';
      ++n;
    }
  }
}

int clsbrk(int t) {
  switch (t) {
    case TLPAR: return TRPAR;
    case TLBRK: return TRBRK;
    case TLBRC: return TRBRC;
    case TSLASH: return TSLASH;
    default: return -1;
  }
}

void cntflg(const int* flags, int& count, bool& gap) {
  count = 0;
  gap = false;
  int i = 1;
  while (i <= 5 && flags[i] != 0) {
    ++count;
    ++i;
  }
  for (; i <= 5; ++i)
    if (flags[i] != 0) gap = true;
}

}  // namespace hv
