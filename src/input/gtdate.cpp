/*
** Dates and spans in specifications.
*/
#include "input/gtdate.h"

#include <string>

#include "input/argval.h"
#include "input/inpter.h"
#include "input/lexst.h"
#include "hvlimits.h"
#include "platform/fmtio.h"
#include "core/messages.h"
#include "core/runrec.h"
#include "core/strlst.h"

namespace hv {

namespace {

constexpr int DATLEN = 11;  // characters of the text of one date

std::string quoted(std::string_view s) { return "\"" + std::string(s) + "\""; }

}  // namespace

void tokdat(bool& perfix, int& sp, Date& date, bool& dateok, bool& inok) {
  dateok = true;
  const std::array<int, 2> pos = lexst.cpos;
  const int t = lexst.toktyp;
  std::string text;
  int usesp = sp;
  bool skip = false;
  if (t == TINT) {
    if (!perfix) {
      perfix = true;
      sp = 1;
      usesp = 1;
    } else if (sp != 1) {
      inpter(PERRNP, pos, "Invalid date, seasonal period of data not annual.");
      dateok = false;
      skip = true;
    }
    text = toktext();
  } else if (t == TDBL && lexst.toklen > 0 && toktext().back() == '.') {
    if (!perfix) {
      perfix = true;
      sp = 12;
      usesp = 12;
    } else if (sp != 12) {
      inpter(PERROR, pos, "Invalid date, seasonal period of data not monthly.");
      dateok = false;
      skip = true;
      // The month name belongs to the date: it is consumed with it.
      nxttok();
      if (lexst.toktyp != TNAME) {
        inok = false;
        return;
      }
    }
    if (!skip) {
      text = toktext();
      nxttok();
      if (lexst.toktyp != TNAME) {
        inpter(PERROR, pos, "Invalid date, expected a monthly abbreviation");
        dateok = false;
        skip = true;
      } else {
        text += toktext();
      }
    }
  } else if (t == TDBL) {
    if (!perfix) {
      usesp = PSP;  // any period number passes; the period is not fixed
    } else if (sp == 1) {
      inpter(PERROR, pos, "Invalid date, no period for nonseasonal data");
      dateok = false;
    }
    text = toktext();
  }
  if (!skip) {
    if (static_cast<int>(text.size()) > DATLEN) text.resize(DATLEN);
    if (dateok) {
      int p = 1;
      bool lok = false;
      Date d;
      ctodat(text, usesp, p, d, lok, static_cast<int>(text.size()));
      if (lok) {
        date = d;
      } else {
        inpter(PERROR, lexst.cpos,
               lexst.toktyp == TQUOTE ? "Not a valid date - remove quotes." : "Not a valid date");
        dateok = false;
      }
    }
  }
  nxttok();
  inok = inok && dateok;
}

void gtdatv(bool& perfix, int& sp, int lparen, bool lnull, int maxn, Date* dates, int& n, bool& ok,
            bool& inok) {
  ok = true;
  n = 0;
  const int t0 = lexst.toktyp;
  bool dateok = false;
  if (t0 == TEOF) {
    ok = false;
  } else if (t0 == lparen) {
    const int close = clsbrk(lparen);
    nxttok();
    bool expect = true, comma = false;
    auto full = [&]() {
      if (n < maxn) return false;
      inpter(PERROR, lexst.ppos,
             "Date vector exceeds " + std::to_string(maxn) + ", the maximum number of elements.");
      ok = false;
      return true;
    };
    // An empty element: refused, or the unset date.
    auto empty_elt = [&]() {
      if (lnull) {
        inpter(PERROR, lexst.ppos, "Found a NULL date; check your commas.");
        ok = false;
        return true;
      }
      if (full()) return false;
      dates[++n] = Date{};
      return true;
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
      if (full()) {
        skpto(close);
        break;
      }
      Date d;
      tokdat(perfix, sp, d, dateok, ok);
      if (!dateok) {
        inpter(PERROR, lexst.ppos, "Expected a date not " + quoted(toktext()));
        skpto(close);
        break;
      }
      dates[++n] = d;
      expect = comma = false;
    }
  } else {
    Date d;
    tokdat(perfix, sp, d, dateok, ok);
    if (dateok) {
      if (maxn >= 1) {
        n = 1;
        dates[1] = d;
      }
    } else {
      inpter(PERROR, lexst.ppos, "Expected a date or a list of dates");
    }
  }
  inok = inok && ok;
}

}  // namespace hv
