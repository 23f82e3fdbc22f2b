/*
** The saved model file and the arima spec's coefficient lists (see
** savmdl.h).
**
** The variables list is written group by group, each group as the
** keyword that makes it again; a change of regime is written in the
** reader's slash forms, read from the marker of the group title:
**   plain + "(change for before D)"   K/D      (one entry for both)
**   "(before D)" alone                K/D/
**   "(before D)" + "(starting D)"     K//D/    (one entry for both)
**   "(starting D)", "(change for after D)"   K//D
** A companion is looked for among all the later groups: the store may
** put a length-of-period group between the two.  With a trading day that
** carries its leap year (tdlpyr) the length-of-period and leap-year
** groups write nothing, as the td entry makes them again, but keep their
** coefficients.  Missing-value outliers are
** made by the input validation, not by the list: they write nothing, and
** neither does their coefficient.
*/
#include "results/savmdl.h"

#include <algorithm>
#include <array>
#include <cassert>
#include <string>
#include <string_view>

#include "core/dates.h"
#include "core/filpool.h"
#include "core/messages.h"
#include "core/runrec.h"
#include "core/strlst.h"
#include "core/txtutl.h"
#include "core/vecutl.h"
#include "hvlimits.h"
#include "output/savtbl.h"
#include "output/tblcat.h"
#include "platform/fmtio.h"
#include "records/optrec.h"
#include "records/rgmodel.h"
#include "records/serarr.h"

namespace hv {

namespace {

constexpr std::size_t ENTLEN = static_cast<std::size_t>(PGRPTL);  // an entry text is cut here

// The lines of the file: an entry line (three blanks and the text, cut
// at ENTLEN), a sub-entry line (the keyword after eight blanks), a
// closing line and a setting line (two blanks and the text).
void entry(int fh, std::string_view text) {
  wrtfmt(fh, "('   ',a)", text.substr(0, std::min(text.size(), ENTLEN)));
}
void subent(int fh, std::string_view kw) { entry(fh, "     " + std::string(kw)); }
void closing(int fh) { entry(fh, "  )"); }
void setting(int fh, std::string_view text) { wrtfmt(fh, "('  ',a)", text); }

// Element i of a packed list, as the reader's lists hold them; false
// (runctl.errflg set by strlel) when it cannot be taken.
bool element(std::string_view list, const int* ptrs, int n, int i, std::string& out) {
  std::string buf(ENTLEN, ' ');
  int len = 0;
  strlel(list, ptrs, n, i, buf, len);
  if (runctl.errflg) return false;
  out.assign(buf, 0, static_cast<std::size_t>(len));
  return true;
}
bool title_of(int g, std::string& t) {
  const Rgmdsc& m = rgmdsc;
  return element(m.gttchr, m.gttptr.data(), m.ngttl, g, t);
}
bool name_of(int c, std::string& t) {
  const Rgmdsc& m = rgmdsc;
  return element(m.colchr, m.colptr.data(), m.ncolnm, c, t);
}

int first_col(int g) { return rgmdsc.grpptr[static_cast<std::size_t>(g - 1)]; }
int last_col(int g) { return rgmdsc.grpptr[static_cast<std::size_t>(g)] - 1; }
int type_of(int g) { return rgmdsc.coltyp[static_cast<std::size_t>(first_col(g))]; }

// The regime of a type code: base := the plain type, rgm := 0 plain,
// 1 "before" variant, 2 "after" variant.
void regime(int t, int& base, int& rgm) {
  base = t;
  rgm = 0;
  if (t >= 19 && t <= 26) {
    base = t - 17;
    rgm = 1;
  } else if (t >= 30 && t <= 37) {
    base = t - 28;
    rgm = 2;
  } else if (t == 42 || t == 47) {
    base = t - 1;
    rgm = 1;
  } else if (t == 43 || t == 48) {
    base = t - 2;
    rgm = 2;
  }
}
bool has_regimes(int base) { return (base >= 2 && base <= 9) || base == 41 || base == 46; }
int variant(int base, int rgm) {
  if (base == 41 || base == 46) return base + rgm;
  return base + (rgm == 1 ? 17 : 28);
}

bool contains(std::string_view s, std::string_view piece) {
  return s.find(piece) != std::string_view::npos;
}
// The text after the first marker of title that is there, up to the next ")".
std::string after_marker(std::string_view title, std::string_view m1, std::string_view m2) {
  std::size_t at = title.find(m1), skip = m1.size();
  if (at == std::string_view::npos) {
    at = title.find(m2);
    skip = m2.size();
  }
  if (at == std::string_view::npos) return {};
  const std::string_view rest = title.substr(at + skip);
  return std::string(rest.substr(0, rest.find(')')));
}
std::string regime_date(std::string_view title, int rgm) {
  return rgm == 1 ? after_marker(title, "(before ", "(change for before ")
                  : after_marker(title, "(starting ", "(change for after ");
}

// The keyword part of a title: its two letters for an outlier code, else
// what stands before its first "[", else all of it.
std::size_t keyword_part(std::string_view title) {
  for (std::string_view code : {"AO", "LS", "Rp", "TC", "SO", "TL"})
    if (title.substr(0, 2) == code) return 2;
  const std::size_t b = title.find('[');
  return b == std::string_view::npos ? title.size() : b;
}
std::string rest_of(std::string_view title) {
  return std::string(title.substr(keyword_part(title)));
}
std::string lower2(std::string_view s) {
  std::string r(s.substr(0, 2));
  for (char& c : r)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  return r;
}

// The group after g of type t whose title holds marker, 0 when none.  A
// family has one change of regime, so that group is its companion
// wherever the store has put it (a length-of-period group may stand
// between the two).
int companion(int g, int t, std::string_view marker, std::string& title) {
  for (int h = g + 1; h <= rgmdsc.ngrp; ++h) {
    if (type_of(h) != t) continue;
    if (!title_of(h, title)) return 0;
    if (contains(title, marker)) return h;
  }
  return 0;
}

// The entry of base type base (2 .. 9, 41, 46) for group g titled title:
// empty when it writes nothing.  false after a failed list element.
bool base_entry(int base, int g, std::string_view title, std::string& e) {
  const bool one = first_col(g) == last_col(g);
  const bool lpyr = priadj.tdlpyr;
  e.clear();
  switch (base) {
    case 2: e = "seasonal"; break;
    case 3: {
      // The frequency k of each cosine column, in column order, so that the
      // reader makes the columns again in the order of their coefficients.
      e = "sincos[";
      bool first = true;
      for (int c = first_col(g); c <= last_col(g); ++c) {
        std::string nm;
        if (!name_of(c, nm)) return false;
        if (nm.rfind("cos(2pi*", 0) != 0) continue;
        const std::size_t t = nm.find("t/");
        if (!first) e += ',';
        e += nm.substr(8, t == std::string::npos ? std::string::npos : t - 8);
        first = false;
      }
      e += ']';
      break;
    }
    case 4: case 41:
      e = lpyr ? (one ? "td1coef" : "td") : (one ? "td1nolpyear" : "tdnolpyear");
      break;
    case 5: case 6: case 7:
      if (!lpyr) e = base == 5 ? "lom" : base == 6 ? "loq" : "lpyear";
      break;
    case 8: case 46: {
      e = one ? "tdstock1coef" : "tdstock";
      const std::size_t a = title.find('[');
      if (a != std::string_view::npos) {
        const std::size_t b = title.find(']', a);
        e += title.substr(a, b == std::string_view::npos ? std::string_view::npos : b - a + 1);
      }
      break;
    }
    default: e = "lomstock"; break;  // 9
  }
  return true;
}

// The usertype keyword of a user type code.
std::string usrkey(int t) {
  static constexpr std::array<std::string_view, 9> from57{
      "td", "lom", "loq", "lpyear", "ao", "ls", "so", "constant", "transitory"};
  if (t == 38) return "seasonal";
  if (t == 49) return "holiday";
  if (t >= 50 && t <= 53) return "holiday" + std::to_string(t - 48);
  if (t >= 57 && t <= 65) return std::string(from57[static_cast<std::size_t>(t - 57)]);
  return "user";
}

// A user regressor's name as the reader reads it: a NAME stands as it
// is, any other text is quoted.
std::string spec_name(std::string_view nm) {
  if (is_name(nm)) return std::string(nm);
  const char q = contains(nm, "\"") ? '\'' : '"';
  return q + std::string(nm) + q;
}

// The outlier-sequence members of type t from group g on whose dates run
// on period by period: last := the last group of the run (g when alone).
bool sequence_run(int g, int t, int& last) {
  const Rgmdsc& m = rgmdsc;
  last = g;
  std::string title;
  if (!title_of(g, title)) return false;
  Date d{};
  int ipos = 3;
  bool lok = true;
  ctodat(title, m.sp, ipos, d, lok, static_cast<int>(title.size()));
  while (lok && last < m.ngrp && type_of(last + 1) == t) {
    Date want{}, got{};
    if (!addate(d, m.sp, 1, want)) break;
    if (!title_of(last + 1, title)) return false;
    ipos = 3;
    ctodat(title, m.sp, ipos, got, lok, static_cast<int>(title.size()));
    if (!lok || got.year != want.year || got.period != want.period) break;
    d = got;
    ++last;
  }
  return true;
}

// The variables list (steps of the entries).  kept[c] := the coefficient
// of column c belongs to the b list (the list makes its column again);
// usr1 := the first user-defined group, 0 when none.
void write_variables(int fh, std::array<bool, PB + 1>& kept, int& usr1) {
  const Rgmdsc& m = rgmdsc;
  std::array<bool, PGRP + 1> merged{};
  usr1 = 0;
  for (int g = 1; g <= m.ngrp; ++g) {
    const int t = type_of(g);
    const int c1 = first_col(g), c2 = last_col(g);
    auto keep = [&](int a, int b) {
      for (int c = a; c <= b; ++c) kept[static_cast<std::size_t>(c)] = true;
    };
    if (isusrt(t)) {
      if (usr1 == 0) usr1 = g;
      continue;
    }
    if (merged[static_cast<std::size_t>(g)]) {
      keep(c1, c2);
      continue;
    }
    std::string title;
    if (!title_of(g, title)) return;
    int base = 0, rgm = 0;
    regime(t, base, rgm);
    if (has_regimes(base)) {
      std::string e;
      if (!base_entry(base, g, title, e)) return;
      keep(c1, c2);  // an empty entry: made again by the trading day
      if (e.empty()) continue;
      std::string ht;
      const std::string d = rgm == 0 ? std::string() : regime_date(title, rgm);
      if (rgm == 0) {
        const int h = companion(g, variant(base, 1), "(change for before ", ht);
        if (runctl.errflg) return;
        if (h > 0) {
          merged[static_cast<std::size_t>(h)] = true;
          e += "/" + regime_date(ht, 1);
        }
      } else if (rgm == 1 && !contains(title, "(change for before ")) {
        const int h = companion(g, variant(base, 2), "(starting " + d + ")", ht);
        if (runctl.errflg) return;
        if (h > 0) {
          merged[static_cast<std::size_t>(h)] = true;
          e += "//" + d + "/";
        } else {
          e += "/" + d + "/";
        }
      } else {
        e += (rgm == 1 ? "/" : "//") + d;
      }
      entry(fh, e);
      continue;
    }
    switch (t) {
      case 0: case 1:
        entry(fh, "const");
        break;
      case 10: case 27: case 29:
        for (int c = c1; c <= c2; ++c) {
          std::string nm;
          if (!name_of(c, nm)) return;
          const std::size_t b = nm.find('[');
          entry(fh, std::string(t == 10 ? "easter" : t == 27 ? "easterstock" : "sceaster") +
                        (b == std::string::npos ? std::string() : nm.substr(b)));
        }
        break;
      case 11: case 12:
        entry(fh, (t == 11 ? "labor" : "thank") + rest_of(title));
        break;
      case 13: case 14: case 15: case 39: case 54: case 55:
        entry(fh, lower2(title.substr(0, keyword_part(title))) + rest_of(title));
        break;
      case 44: case 45:
        entry(fh, (t == 44 ? "qi" : "qd") + title.substr(std::min<std::size_t>(2, title.size())));
        break;
      case 113: case 114: {
        // A run of members with consecutive dates is one sequence; a member
        // alone is the plain outlier of its kind.
        int last = g;
        if (!sequence_run(g, t, last)) return;
        std::string lt;
        if (!title_of(last, lt)) return;
        const std::string from = title.substr(std::min<std::size_t>(2, title.size()));
        if (last > g)
          entry(fh, (t == 113 ? "aos" : "lss") + from + "-" + lt.substr(2));
        else
          entry(fh, lower2(title) + from);
        for (int h = g + 1; h <= last; ++h) merged[static_cast<std::size_t>(h)] = true;
        break;
      }
      case 16: case 17: case 40:
        for (int c = c1; c <= c2; ++c) {
          std::string nm;
          if (!name_of(c, nm)) return;
          const std::string_view k = std::string_view(nm).substr(0, 2);
          entry(fh, (k == "AO" || k == "LS" || k == "TC") ? lower2(nm) + nm.substr(2) : nm);
        }
        break;
      default:
        // Missing-value outliers (28) and codes without a keyword: nothing,
        // and no coefficient.
        continue;
    }
    keep(c1, c2);
  }
}

}  // namespace

void savmdl(const Date& begxy, int nrxy, bool eastmn) {
  const Rgmdsc& m = rgmdsc;
  assert(nrxy >= 0 && static_cast<long long>(nrxy) * m.ncxy <= PXY);  // caller's promise
  int fh = 0;
  bool lok = false;
  opnfil(true, false, TBLMDL, fh, lok);
  if (runctl.errflg) return;
  if (!lok) {
    abend();
    return;
  }

  if (m.nb > 0) {
    wrtfmt(fh, "(' regression{',/,'  variables=(')");
    std::array<bool, PB + 1> kept{};
    int usr1 = 0;
    write_variables(fh, kept, usr1);
    if (runctl.errflg) return;
    closing(fh);

    // The user-defined regressors: their names, data and types, all in
    // column order, the order in which the reader adds them again.
    std::array<int, PB + 1> ucol{};
    int nu = 0;
    for (int c = 1; c <= m.nb; ++c)
      if (isusrt(m.coltyp[static_cast<std::size_t>(c)])) ucol[static_cast<std::size_t>(++nu)] = c;
    if (usr1 > 0) {
      wrtfmt(fh, "('  user=(')");
      for (int i = 1; i <= nu; ++i) {
        std::string nm;
        if (!name_of(ucol[static_cast<std::size_t>(i)], nm)) return;
        entry(fh, spec_name(nm));
      }
      closing(fh);
      std::string lbl(10, ' ');
      int nl = 0;
      datlbl(begxy, m.sp, lbl, nl);
      if (runctl.errflg) return;
      setting(fh, "start=" + lbl.substr(0, static_cast<std::size_t>(nl)));
      setting(fh, "data=(");
      std::string tmpl(20, ' ');
      wrtint(tmpl, "('(t5,4e',i2.2,'.',i2.2,')')", savfmt.width + 1, savfmt.prec);
      tmpl.resize(static_cast<std::size_t>(lentrm(tmpl)));
      std::array<double, PB + 1> row{};
      for (int r = 1; r <= nrxy; ++r) {
        const long long at = static_cast<long long>(r - 1) * m.ncxy;
        for (int i = 1; i <= nu; ++i)
          row[static_cast<std::size_t>(i)] =
              rgmnum.regmat[static_cast<std::size_t>(at + ucol[static_cast<std::size_t>(i)])];
        wrtfmt(fh, tmpl, arr(row.data() + 1, nu));
      }
      closing(fh);
      if (rgefkd.nutyp > 0) {
        setting(fh, "usertype=(");
        for (int i = 1; i <= nu; ++i)
          subent(fh, usrkey(m.coltyp[static_cast<std::size_t>(ucol[static_cast<std::size_t>(i)])]));
        closing(fh);
      }
    }

    // The effects kept out of the adjustment, in the order of the
    // keywords: td, ao, ls, tc, so, holiday, userseasonal, user.
    static constexpr std::array<int, 8> order{EKTD, EKAO, EKLS, EKTC, EKSO, EKHOL, EKSEAS, EKUSR};
    static constexpr std::array<std::string_view, 8> words{
        "td", "ao", "ls", "tc", "so", "holiday", "userseasonal", "user"};
    bool any = false;
    for (int k : order) any = any || rgefkd.kind[static_cast<std::size_t>(k)] == -1;
    if (any) {
      setting(fh, "noapply=(");
      for (std::size_t i = 0; i < order.size(); ++i)
        if (rgefkd.kind[static_cast<std::size_t>(order[i])] == -1) subent(fh, words[i]);
      closing(fh);
    }

    // The coefficients.  A trading day that carries its leap year under a
    // transformation has the reader put 1.0 in for the "Leap Year" column
    // itself, so its value is not in the list.
    const bool widen = priadj.tdlpyr && trnopt.trnfun != 4 && !fpeq(trnopt.trnpow, 1.0);
    setting(fh, "b=(");
    auto coef = [&](int c) {
      const auto k = static_cast<std::size_t>(c);
      wrtfmt(fh, "('    ',e24.10,a)", rgmnum.regcof[k], m.colfix[k] ? "f" : "");
    };
    for (int c = 1; c <= m.nb; ++c) {
      if (!kept[static_cast<std::size_t>(c)]) continue;
      if (widen) {
        std::string nm;
        if (!name_of(c, nm)) return;
        if (nm == "Leap Year") continue;
      }
      coef(c);
    }
    for (int i = 1; i <= nu; ++i) coef(ucol[static_cast<std::size_t>(i)]);
    closing(fh);
    if (!eastmn) setting(fh, "eastermeans=no");
    // An unset rate (a series of fewer than four periods without TC
    // outliers) is left to the reader's own default.
    if (!fpeq(m.tcrate, DNOTST) && !fpeq(m.tcrate, 0.7))
      wrtfmt(fh, "(a,f14.6)", "  tcrate=", m.tcrate);
    wrtfmt(fh, "(' }')");
  }

  wrtfmt(fh, "(/,' arima{model=',/,'  ',a)",
         std::string_view(m.mdltxt).substr(0, static_cast<std::size_t>(m.mstlen)));
  prarma(fh);
  wrtfmt(fh, "(' }')");
  fclose(fh);
}

void prarma(int unit) {
  const Rgmdsc& m = rgmdsc;
  for (int kind : {KAR, KMA}) {
    const int f1 = m.kptr[static_cast<std::size_t>(kind - 1)];
    const int f2 = m.kptr[static_cast<std::size_t>(kind)] - 1;
    if (f2 < f1) continue;
    wrtfmt(unit, "(3x,a4,'=(')", kind == KAR ? "ar  " : "ma  ");
    for (int k = m.fptr[static_cast<std::size_t>(f1 - 1)]; k < m.fptr[static_cast<std::size_t>(f2)]; ++k)
      wrtfmt(unit, "(4x,e24.10,a)", rgmnum.armcof[static_cast<std::size_t>(k)],
             m.armfix[static_cast<std::size_t>(k)] ? "f" : "");
    wrtfmt(unit, "('   )')");
  }
}

}  // namespace hv
