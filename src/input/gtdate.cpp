/*
** Dates and spans in specifications.
*/
#include "input/gtdate.h"

#include <string>

#include "input/argval.h"
#include "input/inpter.h"
#include "input/lexst.h"
#include "input/lstval.h"
#include "hvlimits.h"
#include "platform/fmtio.h"
#include "core/dates.h"
#include "core/messages.h"
#include "core/runrec.h"
#include "core/strlst.h"

namespace hv {

namespace {

// Longer text is cut to this length before it is parsed, so 1990.september reaches ctodat as
// 1990.septem, which still holds the three letters of the month that count.
constexpr int DATLEN = 11;  // characters of the text of one date


}  // namespace

// The token type picks the form of the date. The period is fixed before the text is parsed, so a
// date that ctodat then refuses still leaves perfix and sp changed.
void tokdat(bool& perfix, int& sp, Date& date, bool& dateok, bool& inok) {
  dateok = true;
  // Kept now because nxttok moves lexst.cpos on, while the messages must point at the start of the
  // date.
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
      // The token after the point is already the one that follows the date, so returning here
      // keeps the closing nxttok from swallowing it.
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
      // 1990.4 does not tell the period, so sp stays open and a later 1990.jan can still fix it at
      // 12.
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
      // The caller's date is written only here, after a full parse, which keeps it untouched on
      // every refusal.
      if (lok) {
        date = d;
      } else if (d.year != 0 && !yrokay(d.year)) {
        // A year outside the years every date computation holds.
        inpter(PERROR, lexst.cpos,
               "Not a valid date: the year must be from " + std::to_string(PYRMIN) + " to " +
                   std::to_string(PYRMAX) + ".");
        dateok = false;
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

namespace {

// Dates as a kind of list value: their messages stand at the previous
// token, the date reader having consumed the date.
constexpr Lstkind DATKND{"Expected a date or a list of dates", false, "Expected a date not ",
                         "Date vector exceeds ", "Found a NULL date; check your commas.", "",
                         false, true, false, true, false};

}  // namespace

// All elements share perfix and sp, so an early one binds the rest: with no period fixed, (1990,
// 1995.jan) fixes 1 at the first date and refuses the second.
void gtdatv(bool& perfix, int& sp, int lparen, bool lnull, int maxn, Date* dates, int& n, bool& ok,
            bool& inok) {
  lstval(
      DATKND, lparen, lnull, maxn, {}, n, ok, inok, [](int) { return true; },
      [&](int i, bool) {
        Date d;
        // The flag mine is dropped, since a refusal reaches lstval as LSTNOT.
        bool dateok = false, mine = true;
        tokdat(perfix, sp, d, dateok, mine);
        if (!dateok) return LSTNOT;
        dates[i] = d;
        return LSTOK;
      },
      [&](int i) { dates[i] = Date{}; });
}

void read_span(bool& perfix, int& sp, Date& d1, Date& d2, int& n, bool& inok) {
  // Three places for two dates, because gtdatv fills from slot 1.
  std::array<Date, 3> d{};
  bool ok = true;
  n = 0;
  gtdatv(perfix, sp, TLPAR, false, 2, d.data(), n, ok, inok);
  if (!ok) {
    n = -1;
    return;
  }
  if (n == 2) {
    d1 = d[1];
    d2 = d[2];
  }
}

}  // namespace hv
