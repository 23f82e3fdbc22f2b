/*
** Argument names and values of the specification language.
**
** List conventions shared by the readers: an empty element is a comma
** right after the opening bracket, a comma right after another comma, or
** a comma right before the closing bracket; "()" is an empty list, not an
** empty element.  Values may be separated by blanks instead of commas.
*/
#include "input/argval.h"

#include <cmath>
#include <limits>
#include <string>

#include "input/inpter.h"
#include "input/lexst.h"
#include "hvlimits.h"
#include "core/runrec.h"
#include "core/strlst.h"
#include "core/txtutl.h"

namespace hv {

namespace {

bool is_digit(char c) { return c >= '0' && c <= '9'; }

std::string quoted(std::string_view s) { return "\"" + std::string(s) + "\""; }

// An error at the current token.
void err(const std::string& msg) { inpter(PERROR, lexst.cpos, msg); }

bool is_text_token(int t) { return t == TNAME || t == TQUOTE; }

}  // namespace

Kwtab kwtab(std::initializer_list<std::string_view> names) {
  Kwtab t;
  t.ptrs.push_back(1);
  for (std::string_view s : names) {
    t.list += s;
    t.ptrs.push_back(static_cast<int>(t.list.size()) + 1);
  }
  t.n = static_cast<int>(names.size());
  return t;
}

void kwmtch(const Kwtab& tab, int& idx, bool& isname) {
  idx = 0;
  isname = lexst.toktyp == TNAME || lexst.toktyp == TEOF;
  if (lexst.toktyp != TNAME) return;
  idx = fndnam(false, tab.list, tab.ptrs.data(), 1, tab.n, toktext());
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
      int q = p + 1;
      int ex = ctoi(text, q, len);
      if (q != p + 1) {
        e10 += ex;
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
bool tokdbl(double& value) { return reparse(value, ctod); }

void gtintv(int lparen, bool lnull, int maxn, int* ivec, int& n, bool& ok, bool& inok) {
  ok = true;
  n = 0;
  const int t0 = lexst.toktyp;
  int v = 0;
  if (t0 == TEOF) {
    ok = false;
  } else if (t0 == TINT && tokint(v)) {
    if (maxn >= 1) {
      n = 1;
      ivec[1] = v;
    }
  } else if (t0 == lparen) {
    const int close = clsbrk(lparen);
    nxttok();
    if (lexst.toktyp == close) {
      if (lnull) {
        err("Found a NULL value; check for null list.");
        ok = false;
      }
      nxttok();
    } else {
      bool expect = true, comma = false;
      // Store one element; false (after the report) when the list is full
      // or an empty element is refused.
      auto store = [&](int val, bool empty) {
        if (empty && lnull) {
          err("Found a NULL value; check your commas.");
          return false;
        }
        if (n >= maxn) {
          err("Integer vector exceeds " + std::to_string(maxn) + ", the maximum number of elements.");
          return false;
        }
        ivec[++n] = val;
        return true;
      };
      for (;;) {
        const int t = lexst.toktyp;
        if (t == close) {
          if (comma && !store(NOTSET, true)) {
            ok = false;
            skpto(close);
            break;
          }
          nxttok();
          break;
        }
        if (t == TCOMMA) {
          if (expect && !store(NOTSET, true)) {
            ok = false;
            skpto(close);
            break;
          }
          expect = comma = true;
          nxttok();
          continue;
        }
        if (t == TINT && tokint(v)) {
          if (!store(v, false)) {
            ok = false;
            skpto(close);
            break;
          }
          expect = comma = false;
          continue;
        }
        err("Expected an integer not " + quoted(toktext()));
        ok = false;
        skpto(close);
        break;
      }
    }
  } else {
    err("Expected an integer or an integer list, not " + quoted(toktext()));
    ok = false;
    nxttok();
  }
  inok = inok && ok;
}

void gtdblv(int lparen, bool lnull, int maxn, double* dvec, int& n, bool& ok, bool& inok) {
  ok = true;
  n = 0;
  const int t0 = lexst.toktyp;
  double v = 0.0;
  if (t0 == TEOF) {
    ok = false;
  } else if ((t0 == TINT || t0 == TDBL) && tokdbl(v)) {
    if (maxn >= 1) {
      n = 1;
      dvec[1] = v;
    }
  } else if (t0 == lparen) {
    const int close = clsbrk(lparen);
    nxttok();
    bool expect = true, comma = false;
    auto store = [&](double val, bool empty) {
      if (empty && lnull) {
        err("Found a NULL value; check your commas.");
        return false;
      }
      if (n >= maxn) {
        err("Real vector exceeds " + std::to_string(maxn) + ", the maximum number of elements.");
        return false;
      }
      dvec[++n] = val;
      return true;
    };
    for (;;) {
      const int t = lexst.toktyp;
      if (t == close) {
        if (comma && !store(DNOTST, true)) {
          ok = false;
          skpto(close);
          break;
        }
        nxttok();
        break;
      }
      if (t == TCOMMA) {
        if (expect && !store(DNOTST, true)) {
          ok = false;
          skpto(close);
          break;
        }
        expect = comma = true;
        nxttok();
        continue;
      }
      if ((t == TINT || t == TDBL) && tokdbl(v)) {
        if (!store(v, false)) {
          ok = false;
          skpto(close);
          break;
        }
        expect = comma = false;
        continue;
      }
      err("Expected an real number not " + quoted(toktext()));
      ok = false;
      skpto(close);
      break;
    }
  } else {
    err("Expected a real number or a list of real numbers, not " + quoted(toktext()));
    ok = false;
    nxttok();
  }
  inok = inok && ok;
}

void gtnamv(int lparen, bool lnull, int maxn, std::string& data, int* ptrs, int& n, bool& ok,
            bool& inok) {
  ok = true;
  clrlst(data, ptrs, n);
  const int t0 = lexst.toktyp;
  const std::string exceeds =
      "List of names exceeds " + std::to_string(maxn) + ", the maximum number of elements.";
  if (t0 == TEOF) {
    ok = false;
  } else if (is_text_token(t0)) {
    if (lexst.toklen == 0) {
      ok = false;
    } else {
      std::string_view text = toktext();
      const int room = static_cast<int>(data.size());
      if (maxn == 1 && static_cast<int>(text.size()) > room) {
        inpter(PWARN, lexst.cpos,
               "This title will be truncated at the first " + std::to_string(room) + " characters.");
        text = text.substr(0, static_cast<std::size_t>(room));
      }
      addstr(text, maxn, data, ptrs, n);
      if (runctl.errflg) return;
    }
    nxttok();
  } else if (t0 == lparen) {
    const int close = clsbrk(lparen);
    nxttok();
    bool expect = true, comma = false;
    auto empty_elt = [&]() {
      if (lnull) {
        err("Found a NULL value; check your commas.");
        ok = false;
        return true;
      }
      if (n >= maxn) {
        err(exceeds);
        ok = false;
        return false;
      }
      addstr("?", maxn, data, ptrs, n);
      return !runctl.errflg;
    };
    for (;;) {
      const int t = lexst.toktyp;
      if (t == close) {
        if (comma && !empty_elt()) {
          skpto(close);
          break;
        }
        nxttok();
        break;
      }
      if (t == TCOMMA) {
        if (expect && !empty_elt()) {
          skpto(close);
          break;
        }
        expect = comma = true;
        nxttok();
        continue;
      }
      if (is_text_token(t)) {
        if (n >= maxn) {
          err(exceeds);
          ok = false;
          skpto(close);
          break;
        }
        if (lexst.toklen == 0) {
          ok = false;
        } else {
          addstr(toktext(), maxn, data, ptrs, n);
          if (runctl.errflg) return;
        }
        expect = comma = false;
        nxttok();
        continue;
      }
      err("Expected a NAME or QUOTE not " + quoted(toktext()));
      ok = false;
      skpto(close);
      break;
    }
  } else {
    err("Expected a NAME or a QUOTE or a list of either, not " + quoted(toktext()));
    ok = false;
    nxttok();
  }
  inok = inok && ok;
}

void gtchoi(int lparen, bool lnull, int maxn, const Kwtab& opts, std::string_view msg, int* values,
            int& n, bool& ok, bool& inok) {
  ok = true;
  n = 0;
  const int t0 = lexst.toktyp;
  int idx = 0;
  bool isname = false;
  if (is_text_token(t0)) {
    if (t0 == TNAME) kwmtch(opts, idx, isname);
    if (idx > 0 && maxn >= 1) {
      n = 1;
      values[1] = idx;
    } else {
      // Not a choice: the token stays current for the argument loop.
      err(std::string(msg));
      ok = false;
    }
  } else if (t0 == TEOF) {
    ok = false;
  } else if (t0 == lparen) {
    const int close = clsbrk(lparen);
    const std::string exceeds =
        "List of names exceeds " + std::to_string(maxn) + ", the maximum number of elements.";
    nxttok();
    bool expect = true, comma = false;
    // An empty element is never a choice.
    auto empty_elt = [&]() {
      err(lnull ? std::string("Found a NULL value; check your commas.") : std::string(msg));
      ok = false;
    };
    for (;;) {
      const int t = lexst.toktyp;
      if (t == close) {
        if (comma) empty_elt();
        nxttok();
        break;
      }
      if (t == TCOMMA) {
        if (expect) empty_elt();
        expect = comma = true;
        nxttok();
        continue;
      }
      if (is_text_token(t)) {
        if (n >= maxn) {
          err(exceeds);
          ok = false;
          skpto(close);
          break;
        }
        idx = 0;
        if (t == TNAME) kwmtch(opts, idx, isname);
        if (idx == 0) {
          err(std::string(msg));
          ok = false;
          nxttok();
        }
        values[++n] = idx;
        expect = comma = false;
        continue;
      }
      err("Expected a NAME or QUOTE not " + quoted(toktext()));
      ok = false;
      skpto(close);
      break;
    }
  } else {
    err("Expected a name or a quote or a list of names or quotes, not " + quoted(toktext()));
    ok = false;
    nxttok();
  }
  inok = inok && ok;
}

void gtstrv(int lparen, bool nonull, int maxn, std::string& data, int* ptrs, int& n, int maxlen,
            bool& ok, bool& inok) {
  ok = true;
  clrlst(data, ptrs, n);
  const int t0 = lexst.toktyp;
  const std::string exceeds =
      "List of names exceeds " + std::to_string(maxn) + ", the maximum number of elements.";
  if (t0 == TEOF) {
    ok = false;
  } else if (is_text_token(t0)) {
    const int dlen = static_cast<int>(data.size());
    if (lexst.toklen == 0) {
      ok = false;
    } else if (maxn == 1 && lexst.toklen > dlen) {
      err("Values for this argument cannot be longer than " + std::to_string(dlen) + " characters.");
      ok = false;
    } else {
      addstr(toktext(), maxn, data, ptrs, n);
      if (runctl.errflg) return;
    }
    nxttok();
  } else if (t0 == lparen) {
    const int close = clsbrk(lparen);
    nxttok();
    bool expect = true, comma = false;
    // An empty element: refused, or "?" while there is room; reading goes on.
    auto empty_elt = [&]() {
      if (nonull) {
        err("Found a NULL value; check your commas.");
        ok = false;
      } else if (n < maxn) {
        addstr("?", maxn, data, ptrs, n);
      } else {
        err(exceeds);
        ok = false;
      }
    };
    for (;;) {
      const int t = lexst.toktyp;
      if (t == close) {
        if (comma) empty_elt();
        if (runctl.errflg) return;
        nxttok();
        break;
      }
      if (t == TCOMMA) {
        if (expect) empty_elt();
        if (runctl.errflg) return;
        expect = comma = true;
        nxttok();
        continue;
      }
      if (is_text_token(t)) {
        if (n >= maxn) {
          err(exceeds);
          ok = false;
          skpto(close);
          break;
        }
        if (lexst.toklen == 0) {
          ok = false;
        } else if (maxn > 1 && lexst.toklen > maxlen) {
          err("Values for this argument cannot be longer than " + std::to_string(maxlen) +
              " characters.");
          ok = false;
        } else {
          addstr(toktext(), maxn, data, ptrs, n);
          if (runctl.errflg) return;
        }
        expect = comma = false;
        nxttok();
        continue;
      }
      err("Expected a NAME or QUOTE not " + quoted(toktext()));
      ok = false;
      skpto(close);
      break;
    }
  } else {
    err("Expected a NAME or a QUOTE or a list of either, not " + quoted(toktext()));
    ok = false;
    nxttok();
  }
  inok = inok && ok;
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
