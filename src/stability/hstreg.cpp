/*
** fixgrp, hstcoef and tdname: the regression bookkeeping of the re-runs
** (contracts in hstreg.h), and the one definition of the coefficient
** histories.
*/
#include "stability/hstreg.h"

#include <cassert>
#include <cstddef>
#include <string>
#include <string_view>

#include "core/runrec.h"
#include "core/strlst.h"
#include "core/txtutl.h"
#include "records/optrec.h"
#include "records/rgmodel.h"

namespace hv {

Armhst armhst;
Tdhst tdhst;

namespace {

// These ranges take in every code that tdclass names as TDAY, UTDAY or CALCMP, and also 58 to 60.
// A new trading-day code has to be entered in both places, or fixing and history would disagree
// about it.
bool intd(int t) {
  return (t >= 4 && t <= 9) || (t >= 21 && t <= 26) || (t >= 32 && t <= 37) || (t >= 41 && t <= 43) ||
         (t >= 46 && t <= 48) || (t >= 57 && t <= 60);
}
bool inhol(int t) { return t == 10 || t == 11 || t == 12 || t == 27 || t == 29 || (t >= 49 && t <= 53); }
bool inotl(int t) {
  return (t >= 13 && t <= 17) || t == 39 || t == 40 || t == 44 || t == 45 || t == 54 || t == 55 ||
         (t >= 61 && t <= 63);
}

// The classes of tdname's groups.
enum Tdcls { NONE, TDAY, UTDAY, CALCMP, UOTHER };
// The class decides what tdname does with a group: NONE is passed over, TDAY and UTDAY get a
// derived last entry, and CALCMP and UOTHER list just their own columns.
Tdcls tdclass(int d) {
  switch (d) {
    case 4: case 8: case 21: case 25: case 32: case 36: case 41: case 42: case 43: case 46: case 47: case 48:
      return TDAY;
    case 57:
      return UTDAY;
    case 5: case 6: case 7: case 9: case 22: case 23: case 24: case 26: case 33: case 34: case 35: case 37:
      return CALCMP;
    default:
      return isusrt(d) ? UOTHER : NONE;
  }
}

bool begins(std::string_view t, std::string_view p) { return t.size() >= p.size() && t.substr(0, p.size()) == p; }
bool holds(std::string_view t, std::string_view p) { return t.find(p) != std::string_view::npos; }

}  // namespace

void fixgrp(bool fixtd, bool fixhol, bool fixotl, bool fixusr, int& regset, bool* colfix, int nb,
            const int* coltyp, int nusrty, const int* usrtyp, int nusr, bool& usrfix) {
  // k is the next slot of usrtyp and moves only on user columns. For types 18, 49, 18 the first
  // reads usrtyp[1], the 49 uses up slot 2 and the last reads usrtyp[3]; without the step for 38
  // and 49 to 53 it would read the wrong type.
  int k = 1;
  bool all = true;
  for (int i = 1; i <= nb; ++i) {
    int t = coltyp[i];
    if (nusrty > 0) {
      if (t == 18) {
        assert(k <= PUREG);
        t = usrtyp[k];
        ++k;
      } else if (t == 38 || (t >= 49 && t <= 53)) {
        ++k;
      }
    }
    if ((fixtd && intd(t)) || (fixhol && inhol(t)) || (fixotl && inotl(t)) || (fixusr && isusrt(t))) {
      colfix[i] = true;
      // States 2 and 3 are left as they are, so a repeated call does not lower the state.
      if (regset == 0 || regset == 1) regset = 2;
    }
    // Columns that were fixed on entry count too, so all tells whether the whole model is now
    // fixed. With nb 0 it stays true.
    all = all && colfix[i];
  }
  if (all && regset == 2) regset = 3;
  if (!usrfix && fixusr && nusr > 0) usrfix = true;
}

void hstcoef(int run, Armlbl& lbl, int& ncoef) {
  assert(run >= 1 && run <= PHRUN);
  const Rgmdsc& m = rgmdsc;
  auto& row = armhst.cof[static_cast<std::size_t>(run)];
  std::string flab(PARLB, ' ');
  int i = 0;
  for (int kind = KAR; kind <= KMA; ++kind) {
    // kptr gives the factors of a kind and fptr the slots of a factor, both as half-open ranges
    // from one pointer to the next.
    for (int f = m.kptr[static_cast<std::size_t>(kind - 1)]; f < m.kptr[static_cast<std::size_t>(kind)]; ++f) {
      int fl = 0;
      strlel(m.lblchr, m.lblptr.data(), m.nlbl, f, flab, fl);
      if (runctl.errflg) return;
      for (int s = m.fptr[static_cast<std::size_t>(f - 1)]; s < m.fptr[static_cast<std::size_t>(f)]; ++s) {
        const auto sk = static_cast<std::size_t>(s);
        // Fixed slots do not advance i, so entries are packed. Rows match the labels of run 1 only
        // while the same slots stay unfixed in later runs.
        if (m.armfix[sk]) continue;
        ++i;
        row[static_cast<std::size_t>(i)] = rgmnum.armcof[sk];
        if (run != 1) continue;
        std::string lag(3, ' ');
        int ip = 1;
        // itoc leaves ip one past the last digit. For lag 12 ip is 3, so a factor label of 17
        // characters gets "[12]" and length 21. The length is set apart because the label is then
        // padded with blanks.
        itoc(m.armlag[sk], lag, ip);
        if (runctl.errflg) return;
        std::string l = flab.substr(0, static_cast<std::size_t>(fl)) + "[" +
                        lag.substr(0, static_cast<std::size_t>(ip - 1)) + "]";
        lbl.len[static_cast<std::size_t>(i)] = fl + (ip - 1) + 2;
        l.resize(PARLB, ' ');
        lbl.lbl[static_cast<std::size_t>(i)] = l;
        ncoef = i;
      }
    }
  }
}

void tdname(int run, bool tdfull, Tdlbl& out) {
  assert(run >= 1 && run <= PHRUN);
  const Rgmdsc& m = rgmdsc;
  auto& row = tdhst.cof[static_cast<std::size_t>(run)];
  int n = 0, mg = 0, u = 0;
  std::string title(PGRPTL, ' '), cname(PTDLB, ' ');
  for (int g = 1; g <= m.ngrp; ++g) {
    const int c1 = m.grpptr[static_cast<std::size_t>(g - 1)];
    const int c2 = m.grpptr[static_cast<std::size_t>(g)] - 1;
    const int d = m.coltyp[static_cast<std::size_t>(c1)];
    const Tdcls cls = tdclass(d);
    if (cls == NONE) continue;
    const bool user = isusrt(d);
    int kind = d, taken = 0;
    double sum = 0.0;
    for (int c = c1; c <= c2; ++c) {
      const auto ck = static_cast<std::size_t>(c);
      bool take = !m.colfix[ck];
      if (user) {
        // u counts user columns across groups, taken or not, because usrtyp is indexed by that
        // order. Stepping it after the take test would shift the types of later columns.
        ++u;
        assert(u <= PUREG);
        // Once kind has changed from 18 to the user type, it holds for the remaining columns of
        // the group.
        if (kind == 18) kind = usrrgr.usrtyp[static_cast<std::size_t>(u)];
        take = take && kind >= 57 && kind <= 60;
      }
      if (!take) continue;
      int cl = 0;
      cname.assign(PTDLB, ' ');
      strlel(m.colchr, m.colptr.data(), m.ncolnm, c, cname, cl);
      if (runctl.errflg) return;
      ++n;
      assert(n <= PTDH);
      row[static_cast<std::size_t>(n)] = rgmnum.regcof[ck];
      out.lbl[static_cast<std::size_t>(n)] = cname;
      out.len[static_cast<std::size_t>(n)] = cl;
      sum += rgmnum.regcof[ck];
      ++taken;
    }
    // A group with no column taken gets neither a title nor a derived entry.
    if (taken == 0) continue;
    int tl = 0;
    title.assign(PGRPTL, ' ');
    strlel(m.gttchr, m.gttptr.data(), m.ngttl, g, title, tl);
    if (runctl.errflg) return;
    ++mg;
    assert(mg <= PB);
    out.gname[static_cast<std::size_t>(mg)] = title;
    out.glen[static_cast<std::size_t>(mg)] = tl;
    out.gcnt[static_cast<std::size_t>(mg)] = taken;
    if (cls != TDAY && cls != UTDAY) continue;
    // The day the contrasts leave out.
    const std::string_view t = std::string_view(title).substr(0, static_cast<std::size_t>(tl));
    ++n;
    assert(n <= PTDH);
    // The effects of all days add up to zero, so the omitted one is minus the sum: 0.3 and -0.1
    // give -0.2. Subtracting from 0.0 yields plain zero, not negative zero, when the sum is 0.
    row[static_cast<std::size_t>(n)] = 0.0 - sum;
    ++out.gcnt[static_cast<std::size_t>(mg)];
    std::string base;
    if ((begins(t, "Trading Day") || begins(t, "Stock Trading Day")) && c2 > c1)
      base = "Sun";
    else if ((begins(t, "1-Coefficient Trading Day") || begins(t, "1-Coefficient Stock Trading Day")) &&
             c2 == c1)
      base = "Sat/Sun";
    // Without a known title the derived entry repeats the label before it. Entry n - 1 exists
    // because this group took at least one column.
    if (base.empty()) {
      out.lbl[static_cast<std::size_t>(n)] = out.lbl[static_cast<std::size_t>(n - 1)];
      out.len[static_cast<std::size_t>(n)] = out.len[static_cast<std::size_t>(n - 1)];
      continue;
    }
    // The test order matters: a "(before" title gets " I" only when tdfull is off, and otherwise
    // falls through to the " II" test or stays without a suffix.
    if (holds(t, "(change for before") || (holds(t, "(before") && !tdfull))
      base += " I";
    else if (holds(t, "(starting") || holds(t, "(change for after"))
      base += " II";
    // The length is taken before the padding, which would otherwise make it PTDLB.
    out.len[static_cast<std::size_t>(n)] = static_cast<int>(base.size());
    base.resize(PTDLB, ' ');
    out.lbl[static_cast<std::size_t>(n)] = base;
  }
  out.ngrp = mg;
  out.ncof = n;
}

}  // namespace hv
