/*
** Change-of-regime regressors: the regime date between slashes after a
** predefined keyword, and the regime columns it splits the plain
** regressor into.
**
** A regime of kind 0 keeps the plain columns (their group then reads
** "(after D)") and adds "before" columns; kinds 1 and 2 replace plain
** columns added by the same keyword with "before" (and for 2 also
** "starting") columns; kind -1 adds "starting" columns, or "change for
** after" ones beside a plain regressor present before.  The before and
** after codes are the plain code plus 17 and plus 28.
*/
#include <string>
#include <vector>

#include "core/dates.h"
#include "core/runrec.h"
#include "core/strlst.h"
#include "hvlimits.h"
#include "input/gtdate.h"
#include "input/inpter.h"
#include "input/lexst.h"
#include "input/predrg.h"
#include "records/optrec.h"
#include "records/rgmodel.h"
#include "regarima/rgvars.h"

namespace hv {

void gtdate(bool& spset, int& sp, Date& date, int& kind, bool& ok, bool& inok) {
  ok = true;
  kind = 0;
  if (lexst.toktyp == TEOF) {
    ok = false;
    inok = inok && ok;
    return;
  }
  nxttok();
  if (lexst.toktyp == TSLASH) {
    kind = -1;
    nxttok();
  }
  const std::string tok(toktext());
  bool dateok = false, rdok = true;
  Date d{};
  if (lexst.toktyp == TINT || lexst.toktyp == TDBL) {
    tokdat(spset, sp, d, dateok, rdok);
  }
  if (!dateok) {
    // tokdat has consumed what it could read; a token that starts no date
    // stays current.
    inpter(PERROR, lexst.ppos, "Expected a date not \"" + tok + "\"");
    ok = false;
  } else {
    date = d;
    if (lexst.toktyp == TSLASH) {
      kind = 1 - kind;
      nxttok();
    }
  }
  inok = inok && ok;
}

namespace {

// Index of the group titled title (whole, case ignored), 0 when none.
int find_group(std::string_view title) {
  const Rgmdsc& m = rgmdsc;
  if (m.ngttl < 1) return 0;
  return fndnam(false, m.gttchr, m.gttptr.data(), 1, m.ngttl, title);
}

// Give group g the title title, keeping its place.
void retitle(int g, const std::string& title) {
  Rgmdsc& m = rgmdsc;
  dlelt(g, m.gttchr, m.gttptr.data(), m.ngttl);
  if (runctl.errflg) return;
  inselt(title, g, PGRP, m.gttchr, m.gttptr.data(), m.ngttl);
}

bool ends_with(std::string_view s, std::string_view tail) {
  return s.size() >= tail.size() && s.substr(s.size() - tail.size()) == tail;
}

}  // namespace

void adrgrm(const Date& begdat, int nobs, bool lsp, std::string_view grpttl, int itypbf,
            int itypaf, int& irgm, bool lnew, bool& lrgm, bool lpres, bool& lok) {
  Rgmdsc& m = rgmdsc;
  Priadj& p = priadj;
  lok = true;
  irgm = 0;
  bool spset = lsp, ok = true;
  int sp = m.sp;
  Date date{};
  gtdate(spset, sp, date, irgm, ok, lok);
  if (!ok) {
    lok = false;
    return;
  }
  // The regime date must leave at least one observation on each side.
  int d = 0;
  if (!dtdiff(date, begdat, m.sp, d) || d < 1 || d > nobs - 1) {
    inpter(PERROR, lexst.cpos, "Date given for change of regime not within the series.");
    lok = false;
    return;
  }
  std::string lbl(10, ' ');
  int nl = 0;
  datlbl(date, m.sp, lbl, nl);
  if (runctl.errflg) return;
  const std::string dl = lbl.substr(0, static_cast<std::size_t>(nl));
  const std::string title(grpttl);
  const bool tdfam = itypbf == 21 || itypbf == 42;

  const int g = find_group(title);
  if (g == 0) {
    lok = false;
    return;
  }
  // The plain columns, read before any column moves.
  const int c0 = m.grpptr[static_cast<std::size_t>(g - 1)];
  const int c1 = m.grpptr[static_cast<std::size_t>(g)] - 1;
  const int plain0 = m.coltyp[static_cast<std::size_t>(c0)];
  std::vector<std::string> names;
  for (int c = c0; c <= c1; ++c) names.emplace_back(column_name(c));

  if (irgm == RGMAFT && tdfam && p.tdlpyr) {
    adrgef(DNOTST, "Leap Year", "Leap Year (after " + dl + ")", 7, false, true);
    if (runctl.errflg) return;
  }
  std::string bfttl, afttl;
  switch (irgm) {
    case RGMAFT: bfttl = title + " (change for before " + dl + ")"; break;
    case RGMBEF: bfttl = title + (lnew ? " (before " : " (change for before ") + dl + ")"; break;
    case RGMBTH:
      bfttl = title + " (before " + dl + ")";
      afttl = title + " (starting " + dl + ")";
      break;
    default: afttl = title + (lnew ? " (starting " : " (change for after ") + dl + ")"; break;
  }
  // Last column first, so that adrgef orders them by day or month.
  for (auto it = names.rbegin(); it != names.rend(); ++it) {
    if (!bfttl.empty()) {
      adrgef(DNOTST, *it + " I", bfttl, itypbf, false, true);
      if (runctl.errflg) return;
    }
    if (!afttl.empty()) {
      adrgef(DNOTST, *it + " II", afttl, itypaf, false, true);
      if (runctl.errflg) return;
    }
  }
  if (lnew && irgm != RGMAFT) {
    const int gp = find_group(title);
    if (gp > 0) {
      const int a = m.grpptr[static_cast<std::size_t>(gp - 1)];
      dlrgef(a, rgmnum.nrxy, m.grpptr[static_cast<std::size_t>(gp)] - a);
      if (runctl.errflg) return;
    }
  }
  if (irgm == RGMAFT || (lpres && irgm != RGMAFT)) {
    int plain = itypbf - 17;
    if (irgm == RGMAFT) plain = plain0;
    else if (itypbf == 42) plain = 41;
    else if (itypbf == 47) plain = 46;
    const std::string sfx = (irgm == RGMSTR ? " (before " : " (after ") + dl + ")";
    for (int k = m.ngrp; k >= 1; --k) {
      if (m.coltyp[static_cast<std::size_t>(m.grpptr[static_cast<std::size_t>(k - 1)])] != plain)
        continue;
      // The suffix is given once: a group made for this regime already
      // carries it.
      const std::string t1(group_title(k));
      if (!ends_with(t1, sfx)) retitle(k, t1 + sfx);
      if (runctl.errflg) return;
      if (k < m.ngrp && plain != 46) {
        const int nt = m.coltyp[static_cast<std::size_t>(m.grpptr[static_cast<std::size_t>(k)])];
        if (nt >= plain + 1 && nt <= plain + 3) {
          const std::string t2(group_title(k + 1));
          if (!ends_with(t2, sfx)) retitle(k + 1, t2 + sfx);
          if (runctl.errflg) return;
        }
      }
      break;
    }
  }
  if (tdfam && p.tdlpyr) {
    switch (irgm) {
      case RGMAFT:
        adrgef(DNOTST, "Leap Year I", "Leap Year (change for before " + dl + ")", 24, false, true);
        break;
      case RGMBEF:
      case RGMBTH:
        adrgef(DNOTST, "Leap Year I", "Leap Year (before " + dl + ")", 24, false, true);
        if (runctl.errflg) return;
        if (irgm == RGMBTH)
          adrgef(DNOTST, "Leap Year II", "Leap Year (starting " + dl + ")", 35, false, true);
        break;
      default:
        adrgef(DNOTST, "Leap Year II",
               (lpres ? "Leap Year (change for after " : "Leap Year (starting ") + dl + ")", 35,
               false, true);
        break;
    }
    if (runctl.errflg) return;
  }
  lrgm = true;
  if (itypbf == 21 || itypbf == 25 || itypbf == 42 || itypbf == 47) {
    p.tdrgdt = date;
    if (tdfam && p.tdlpyr) p.lprgdt = date;
  } else if (itypbf >= 22 && itypbf <= 24) {
    p.lprgdt = date;
  }
}

}  // namespace hv
