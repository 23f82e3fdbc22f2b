/*
** Calendar regressors put back into the model with the names and group
** titles their settings give (Easter-type holidays, length of period and
** leap year, trading day, with their change-of-regime forms), stored
** outlier names put back within a span, and the leap-year columns turned
** into length-of-period columns.
**
** Every column goes through adrgef with lflag false (the store orders it)
** and is deleted through dlrgef, so the invariants of rgmdsc hold; the
** store's refusals end the run through abend and these routines return
** at once.
*/
#include <string>
#include <vector>

#include "core/dates.h"
#include "core/runrec.h"
#include "core/strlst.h"
#include "core/txtutl.h"
#include "hvlimits.h"
#include "records/optrec.h"
#include "records/rgmodel.h"
#include "regarima/rgtype.h"
#include "regarima/rgvars.h"

namespace hv {

namespace {

constexpr const char* DAYS[] = {"Mon", "Tue", "Wed", "Thu", "Fri", "Sat"};

bool add(std::string_view col, std::string_view grp, int code) {
  adrgef(DNOTST, col, grp, code, false, false);
  return !runctl.errflg;
}

// The label of a regime date; empty when no date is set.
std::string regime_label(const Date& rgdat, int sp) {
  if (rgdat.year == NOTSET) return {};
  std::string s(10, ' ');
  int n = 0;
  datlbl(rgdat, sp, s, n);
  return s.substr(0, static_cast<std::size_t>(n));
}

}  // namespace

void addeas(int w, int w2, int ktype) {
  std::string s(PGRPTL, ' ');
  int p = 1;
  std::string base;
  int code = 0;
  int v = w;
  if (w2 != 0) {
    base = "RaviDuzOrezad[";
    code = 29;
    v = w - w2;
  } else if (ktype == 1) {
    base = "Easter[";
    code = 10;
  } else {
    base = "StockEaster[";
    code = 27;
  }
  s.replace(0, base.size(), base);
  p = static_cast<int>(base.size()) + 1;
  itoc(v, s, p);
  if (runctl.errflg) return;
  const std::string name = s.substr(0, static_cast<std::size_t>(p - 1)) + "]";
  add(name, name, code);
}

void addlom(const Date& rgdat, int irgm, int sp, int kind) {
  if (kind < 1 || kind > 3) return;
  static constexpr const char* BASE[] = {"", "Length-of-Month", "Length-of-Quarter", "Leap Year"};
  static constexpr int PLAIN[] = {0, 5, 6, 7};
  const std::string base = BASE[kind];
  const int plain = PLAIN[kind];
  const std::string d = regime_label(rgdat, sp);
  if (runctl.errflg) return;
  if (irgm == 0 && !add(base, d.empty() ? base : base + " (after " + d + ")", plain)) return;
  if (d.empty()) return;
  if (irgm == -1) {
    add(base + " II", base + " (starting " + d + ")", plain + 28);
  } else if (irgm >= 0 && irgm <= 2) {
    add(base + " I",
        base + (irgm == 0 ? " (change for before " : " (before ") + d + ")", plain + 17);
  }
}

void addtd(int sday, const Date& rgdat, int irgm, int sp, int kind) {
  if (kind < 1 || kind > 6) return;
  const bool stock = kind == 3 || kind == 6;
  const bool one = kind >= 4;
  const int plain = kind <= 2 ? 4 : kind == 3 ? 8 : kind <= 5 ? 41 : 46;
  const int bf = kind <= 2 ? 21 : kind == 3 ? 25 : kind <= 5 ? 42 : 47;
  const int af = kind <= 2 ? 32 : kind == 3 ? 36 : kind <= 5 ? 43 : 48;
  const std::string base =
      stock ? "Stock Trading Day[" + std::to_string(sday) + "]" : std::string("Trading Day");
  const std::string d = regime_label(rgdat, sp);
  if (runctl.errflg) return;
  auto group = [&](const std::string& title, const std::string& sfx, int code) {
    if (one) return add("Weekday" + sfx, "1-Coefficient " + title, code);
    for (const char* day : DAYS)
      if (!add(std::string(day) + sfx, title, code)) return false;
    return true;
  };
  if (irgm == 0 && !group(d.empty() ? base : base + " (after " + d + ")", "", plain)) return;
  if (d.empty()) return;
  if (irgm == -1) {
    group(base + " (starting " + d + ")", " II", af);
  } else if (irgm >= 0 && irgm <= 2) {
    group(base + (irgm == 0 ? " (change for before " : " (before ") + d + ")", " I", bf);
  }
}

void addots(const double* coef, const int* ptrs, int n, const bool* fix, std::string_view names,
            int lastob, bool deffix) {
  Rgmdsc& m = rgmdsc;
  const int first = estopt.spnidx;
  int atlast = 0;
  for (int i = 1; i <= n; ++i) {
    std::string nm(static_cast<std::size_t>(PGRPTL), ' ');
    int len = 0;
    strlel(names, ptrs, n, i, nm, len);
    if (runctl.errflg) return;
    nm.resize(static_cast<std::size_t>(len));
    // Already in the model under a group of that name.
    bool have = false;
    for (int g = 1; g <= m.ngttl && !have; ++g) {
      const std::string_view t = group_title(g);
      have = t.size() >= nm.size() && streqc(0, t.substr(0, nm.size()), nm);
    }
    if (have) continue;
    int itype = 0, iobs = 0, iobs2 = 0;
    bool lok = true;
    rdotlr(nm, estopt.sbeg, m.sp, itype, iobs, iobs2, lok);
    if (!lok || itype == 0 || itype == OTLMV) continue;
    bool in = false;
    int code = 0;
    switch (itype) {
      case OTLAO: in = iobs >= first; code = 13; break;
      case OTLTC: in = iobs >= first; code = 39; break;
      case OTLLS: in = iobs > first; code = 14; break;
      case OTLSO: in = iobs > first; code = 55; break;
      case OTLRP: in = iobs >= first; code = 15; break;
      case OTLTL: in = iobs >= first; code = 54; break;
      case OTLQI: in = iobs >= first; code = 44; break;
      default: in = iobs >= first; code = 45; break;
    }
    const int lastused = (itype == OTLRP || itype == OTLTL || itype == OTLQI || itype == OTLQD)
                             ? iobs2
                             : iobs;
    if (!in || lastused > lastob) continue;
    const bool f = fix[i] ? true : deffix;
    adrgef(coef[i], nm, nm, code, f, false);
    if (runctl.errflg) return;
    if (m.regset == 3 && !f) m.regset = 2;
    if (iobs == lastob) ++atlast;
  }
  if (atlast < 2) return;
  // One outlier on the last date: AO before TC before SO before LS.
  auto prec = [](int code) {
    switch (code) {
      case 13: case 16: return 1;
      case 39: case 40: return 2;
      case 55: return 3;
      default: return 4;
    }
  };
  int kept = 0;
  for (int c = m.nb; c >= 1; --c) {
    const int t = m.coltyp[static_cast<std::size_t>(c)];
    if (t != 13 && t != 14 && t != 16 && t != 17 && t != 39 && t != 40 && t != 55) continue;
    int itype = 0, iobs = 0, iobs2 = 0;
    bool lok = true;
    rdotlr(column_name(c), estopt.sbeg, m.sp, itype, iobs, iobs2, lok);
    if (!lok || iobs != lastob) continue;
    if (kept == 0) {
      kept = c;
      continue;
    }
    const int tk = m.coltyp[static_cast<std::size_t>(kept)];
    if (prec(t) < prec(tk)) {
      dlrgef(kept, rgmnum.nrxy, 1);
      if (runctl.errflg) return;
      // The kept column was after c: c keeps its place.
      kept = c;
    } else {
      dlrgef(c, rgmnum.nrxy, 1);
      if (runctl.errflg) return;
      --kept;
    }
  }
}

void lomrgm() {
  Rgmdsc& m = rgmdsc;
  const bool q = m.sp == 4;
  const std::string base = std::string("Length-of-") + (q ? "Quarter" : "Month");
  // Each pass replaces the last leap-year column of the first group that
  // has one; the replacement has another code, so the passes end.
  for (;;) {
    int c = 0, g = 0;
    for (int k = 1; k <= m.ngrp && c == 0; ++k)
      for (int j = m.grpptr[static_cast<std::size_t>(k)] - 1;
           j >= m.grpptr[static_cast<std::size_t>(k - 1)] && c == 0; --j) {
        const int t = m.coltyp[static_cast<std::size_t>(j)];
        if (t == 7 || t == 24 || t == 35) {
          c = j;
          g = k;
        }
      }
    if (c == 0) return;
    const int t = m.coltyp[static_cast<std::size_t>(c)];
    const double b = rgmnum.regcof[static_cast<std::size_t>(c)];
    const bool f = m.colfix[static_cast<std::size_t>(c)];
    const std::string title(group_title(g));
    dlrgef(c, m.nspobs, 1);
    if (runctl.errflg) return;
    if (t == 7) {
      adrgef(b, base, base, q ? 6 : 5, f, false);
    } else {
      // "Leap Year (before D)" becomes "Length-of-Month (before D)".
      const std::string rest = title.size() > 9 ? title.substr(9) : std::string();
      adrgef(b, base + (t == 24 ? " I" : " II"), base + rest,
             t == 24 ? (q ? 23 : 22) : (q ? 34 : 33), f, false);
    }
    if (runctl.errflg) return;
  }
}

}  // namespace hv
