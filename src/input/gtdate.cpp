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

const Kwtab& months() {
  static const Kwtab t =
      kwtab({"Jan", "Feb", "Mar", "Apr", "May", "Jun", "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"});
  return t;
}

std::string quoted(std::string_view s) { return "\"" + std::string(s) + "\""; }

}  // namespace

void ctodat(std::string_view text, int sp, int& ipos, Date& date, bool& lok, int len) {
  const int last = len < static_cast<int>(text.size()) ? len : static_cast<int>(text.size());
  const int start = ipos;
  lok = true;
  int p = ipos;
  Date d{ctoi(text, p, last), 0};
  if (p == start) {
    // No year: not a date (a NAME or a QUOTE read as a date).
    date = {0, 0};
    lok = false;
    return;
  }
  if (p <= last && text[static_cast<std::size_t>(p - 1)] == '.') {
    ++p;
    const int q = p;
    int per = ctoi(text, p, last);
    if (p != q) {
      d.period = per;
    } else {
      int idx = 0;
      if (p + 2 <= last)
        idx = fndnam(false, months().list, months().ptrs.data(), 1, 12,
                     text.substr(static_cast<std::size_t>(p - 1), 3));
      if (idx == 0 || sp != 12) {
        ipos = start;
        lok = false;
        date = d;
        return;
      }
      d.period = idx;
      p += 3;
    }
  }
  date = d;
  if (!dtokay(d, sp)) {
    ipos = start;
    lok = false;
    return;
  }
  ipos = p;
}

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

void cvrerr(std::string_view name, const Date& beg, int nobs, std::string_view name2,
            const Date& beg2, int nobs2, int sp) {
  int d = 0;
  dtdiff(beg2, beg, sp, d);
  std::string l1(10, ' '), l2(10, ' ');
  int n1 = 0, n2 = 0;
  // Both units get the record; the error file its re-run heading first.
  auto both = [](std::string_view tmpl, std::string_view a, std::string_view b, std::string_view c,
                 std::string_view e) {
    wrtfmt(filpool.scrunt, tmpl, a, b, c, e);
    if (iounit.errunt > 0) {
      errhdr();
      wrtfmt(iounit.errunt, tmpl, a, b, c, e);
    }
  };
  auto label = [&](const Date& dt, std::string& s, int& k) {
    datlbl(dt, sp, s, k);
    return std::string_view(s).substr(0, static_cast<std::size_t>(k > 0 ? k : 0));
  };
  if (d < 0) {
    std::string_view a = label(beg2, l1, n1);
    std::string_view b = label(beg, l2, n2);
    if (runctl.errflg) return;
    both("(' ERROR: ',a,' start date, ',a,', must begin on or after ',/,'        ',a,' start date, ',a,'.',/)",
         name2, a, name, b);
  }
  bool late = nobs - d < nobs2;
  if (late) {
    Date e2, e1;
    addate(beg2, sp, nobs2 - 1, e2);
    addate(beg, sp, nobs - 1, e1);
    std::string_view a = label(e2, l1, n1);
    std::string_view b = label(e1, l2, n2);
    if (runctl.errflg) return;
    both("(' ERROR: ',a,' end date, ',a,', must end on or before ',/,        '        ',a,' end date, ',a,'.',/)",
         name2, a, name, b);
  } else if (nobs2 <= 0) {
    Date e2;
    addate(beg2, sp, nobs2 - 1, e2);
    std::string_view a = label(e2, l1, n1);
    std::string_view b = label(beg2, l2, n2);
    if (runctl.errflg) return;
    // The template has one text fewer than the others: the third item is
    // the start date.
    wrtfmt(filpool.scrunt,
           "(' ERROR: ',a,' end date, ',a,', must end after ',/,               '        its own start date, ',a,'.',/)",
           name2, a, b);
    if (iounit.errunt > 0) {
      errhdr();
      wrtfmt(iounit.errunt,
             "(' ERROR: ',a,' end date, ',a,', must end after ',/,               '        its own start date, ',a,'.',/)",
             name2, a, b);
    }
  }
}

}  // namespace hv
