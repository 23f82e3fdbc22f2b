/*
** Adding one regression column to the model store.
**
** The column's group is found by its title or made at the place its type
** gives it, and the column takes its place inside the group; the group
** order and column order are those every reader of the model relies on
** (see rgvars.h).  Nothing here touches the regression matrix.
*/
#include <array>
#include <string>

#include "core/runrec.h"
#include "core/strlst.h"
#include "core/txtutl.h"
#include "records/rgmodel.h"
#include "regarima/rgmsg.h"
#include "regarima/rgtype.h"
#include "regarima/rgvars.h"

namespace hv {

std::string_view column_name(int i) {
  const Rgmdsc& m = rgmdsc;
  const int a = m.colptr[static_cast<std::size_t>(i - 1)];
  const int b = m.colptr[static_cast<std::size_t>(i)];
  return std::string_view(m.colchr).substr(static_cast<std::size_t>(a - 1),
                                           static_cast<std::size_t>(b - a));
}

std::string_view group_title(int g) {
  const Rgmdsc& m = rgmdsc;
  const int a = m.gttptr[static_cast<std::size_t>(g - 1)];
  const int b = m.gttptr[static_cast<std::size_t>(g)];
  return std::string_view(m.gttchr).substr(static_cast<std::size_t>(a - 1),
                                           static_cast<std::size_t>(b - a));
}

namespace {

int first_type(int g) {
  return rgmdsc.coltyp[static_cast<std::size_t>(rgmdsc.grpptr[static_cast<std::size_t>(g - 1)])];
}

void dup_name(std::string_view name) {
  rgfail("(/,' ERROR: ',a,' is already in the regression.')", name);
}

void dup_entry(std::string_view name) { rgfail("(/,' ERROR: ',a,' already exists.')", name); }

bool is_regime_family(int t) {
  switch (t) {
    case 2: case 3: case 4: case 8: case 9:
    case 19: case 20: case 21: case 25: case 26:
    case 30: case 31: case 32: case 36: case 37:
    case 41: case 42: case 43: case 46: case 47: case 48:
      return true;
    default:
      return false;
  }
}

int regime_base(int irgm) { return irgm == 0 ? 2 : irgm == 1 ? 19 : 30; }

// The place of a new outlier group: before the first outlier group it
// precedes by date and kind, or before the first other group after the
// outlier block, or last.  0 after a refusal.
int outlier_place(std::string_view effnam) {
  const Rgmdsc& m = rgmdsc;
  int k = 0, s = 0, e = 0;
  bool lok = true;
  rdotlr(effnam, m.mspbeg, m.sp, k, s, e, lok);
  if (!lok) {
    abend();
    return 0;
  }
  bool seen = false;
  for (int g = 1; g <= m.ngrp; ++g) {
    if (!isotlt(first_type(g))) {
      if (seen) return g;
      continue;
    }
    seen = true;
    int kg = 0, sg = 0;
    rdotlr(column_name(m.grpptr[static_cast<std::size_t>(g - 1)]), m.mspbeg, m.sp, kg, sg, e, lok);
    if (!lok) {
      abend();
      return 0;
    }
    if (sg == s && kg == k) {
      dup_entry(effnam);
      return 0;
    }
    if (s < sg || (s == sg && k < kg)) return g;
  }
  return m.ngrp + 1;
}

// The place of a new group of a change-of-regime family: next to the
// groups of the same regressor in the other regimes.
int regime_place(std::string_view effnam, std::string_view grpnam, int itype) {
  const Rgmdsc& m = rgmdsc;
  int inew = 0, iobs = 0;
  bool lok = true;
  rdregm(grpnam, m.mspbeg, m.sp, inew, iobs, lok);
  if (!lok) {
    abend();
    return 0;
  }
  bool matched = false;
  for (int g = 1; g <= m.ngrp; ++g) {
    int ig = 0;
    rdregm(group_title(g), m.mspbeg, m.sp, ig, iobs, lok);
    if (!lok) {
      abend();
      return 0;
    }
    const bool same = first_type(g) == regime_base(ig) + itype - regime_base(inew);
    if (same) {
      if (ig == inew) {
        dup_name(effnam);
        return 0;
      }
      if (inew == 0 || (inew == 1 && ig == -1)) return g;
      matched = true;
    } else if (matched) {
      return g;
    }
  }
  return m.ngrp + 1;
}

// The place of a new length-of-period group: after the last trading-day
// group of its regime, else last.
int period_place(int itype) {
  const Rgmdsc& m = rgmdsc;
  int a = 4, b = 41;
  if (itype >= 22 && itype <= 24) {
    a = 21;
    b = 42;
  } else if (itype >= 33 && itype <= 35) {
    a = 32;
    b = 43;
  }
  int place = m.ngrp + 1;
  for (int g = 1; g <= m.ngrp; ++g) {
    const int t = first_type(g);
    if (t == a || t == b) place = g + 1;
  }
  return place;
}

bool is_length_of_period(int t) {
  return (t >= 5 && t <= 7) || (t >= 22 && t <= 24) || (t >= 33 && t <= 35);
}

// The ordering key of a column inside its group (type gtype): the day,
// month, period or observation and kind; 0 when the group keeps the
// order of addition or the name gives no key.  false after a refusal.
bool column_key(std::string_view name, int gtype, long long& key) {
  const Rgmdsc& m = rgmdsc;
  key = 0;
  static constexpr int kPtr[13] = {1, 4, 7, 10, 13, 16, 19, 22, 25, 28, 31, 34, 37};
  switch (gtype) {
    case 4: case 8: case 21: case 25: case 32: case 36:
      if (name.size() >= 3) key = fndnam(false, "montuewedthufrisat", kPtr, 1, 6, name.substr(0, 3));
      return true;
    case 2: case 19: case 30:
      if (m.sp == 12) {
        if (name.size() >= 3)
          key = fndnam(false, "janfebmaraprmayjunjulaugsepoctnov", kPtr, 1, 11, name.substr(0, 3));
      } else {
        int p = 1;
        const int v = ctoi(name, p, static_cast<int>(name.size()));
        key = p > 1 ? v : 0;
      }
      return true;
    case 16: case 17: case 40: {
      int k = 0, s = 0, e = 0;
      bool lok = true;
      rdotlr(name, m.mspbeg, m.sp, k, s, e, lok);
      if (!lok) {
        abend();
        return false;
      }
      key = static_cast<long long>(s) * 16 + k;
      return true;
    }
    default:
      return true;
  }
}

}  // namespace

void adrgef(double b, std::string_view effnam, std::string_view grpnam, int itype, bool lfix,
            bool lflag) {
  Rgmdsc& m = rgmdsc;
  int g = fndnam(false, m.gttchr, m.gttptr.data(), 1, m.ngttl, grpnam);
  const bool newgrp = g == 0;
  if (newgrp) {
    if (isotlt(itype) && !lflag) {
      g = outlier_place(effnam);
    } else if (is_regime_family(itype)) {
      g = regime_place(effnam, grpnam, itype);
    } else if (is_length_of_period(itype)) {
      g = period_place(itype);
    } else {
      g = m.ngrp + 1;
    }
    if (runctl.errflg) return;
    inselt(grpnam, g, PGRP, m.gttchr, m.gttptr.data(), m.ngttl);
    if (runctl.errflg) return;
  }

  if (m.nb >= PB) {
    std::string lim(4, ' ');
    int ip = 1;
    itoc(PB, lim, ip);
    rgfail("(/,' ERROR: Adding ',a,' exceeds the number of regression ','effects allowed',/,"
           "'        in the model (',a,').',/,/,"
           "'        Check the regression model, change the ','automatic outlier options,',/,"
           "'        (e.g. method to ADDONE, raise the critical ','value, or change types',/,"
           "'        to identify AOs only), or change the program ','limits (see ',"
           "'Section 2.7',/,'        of the ','Halvorix-Vornes',' ','Reference Manual',').')",
           effnam, std::string_view(lim).substr(0, static_cast<std::size_t>(ip - 1)));
    return;
  }
  if (m.ncolnm > 0 && fndnam(false, m.colchr, m.colptr.data(), 1, m.ncolnm, effnam) > 0) {
    dup_name(effnam);
    return;
  }

  // The column's place: before the first column of the group that it
  // precedes, else at the group's end.
  int place = 0;
  if (newgrp) {
    place = m.grpptr[static_cast<std::size_t>(g - 1)];
  } else {
    const int c1 = m.grpptr[static_cast<std::size_t>(g - 1)];
    const int c2 = m.grpptr[static_cast<std::size_t>(g)] - 1;
    place = c2 + 1;
    long long knew = 0;
    if (!column_key(effnam, m.coltyp[static_cast<std::size_t>(c1)], knew)) return;
    if (knew != 0) {
      for (int c = c1; c <= c2; ++c) {
        long long kc = 0;
        if (!column_key(column_name(c), m.coltyp[static_cast<std::size_t>(c1)], kc)) return;
        if (kc == knew) {
          dup_entry(effnam);
          return;
        }
        if (kc != 0 && knew < kc) {
          place = c;
          break;
        }
      }
    }
  }

  inselt(effnam, place, PB, m.colchr, m.colptr.data(), m.ncolnm);
  if (runctl.errflg) return;

  // The group gains the column: a new group is opened at g with one
  // column, an existing one ends one column later; later groups move up.
  if (newgrp) {
    for (int j = m.ngrp; j >= g; --j)
      m.grpptr[static_cast<std::size_t>(j + 1)] = m.grpptr[static_cast<std::size_t>(j)] + 1;
    m.grpptr[static_cast<std::size_t>(g)] = m.grpptr[static_cast<std::size_t>(g - 1)] + 1;
    ++m.ngrp;
  } else {
    for (int j = g; j <= m.ngrp; ++j) ++m.grpptr[static_cast<std::size_t>(j)];
  }

  for (int j = m.nb; j >= place; --j) {
    const auto d = static_cast<std::size_t>(j + 1), s = static_cast<std::size_t>(j);
    rgmnum.regcof[d] = rgmnum.regcof[s];
    m.coltyp[d] = m.coltyp[s];
    m.colfix[d] = m.colfix[s];
  }
  const auto p = static_cast<std::size_t>(place);
  rgmnum.regcof[p] = b;
  m.coltyp[p] = itype;
  m.colfix[p] = lfix;
  m.nb = m.ncolnm;
  m.ncxy = m.nb + 1;
}

}  // namespace hv
