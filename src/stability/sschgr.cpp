/*
** sschgr and ssotlc: the regARIMA model made estimable in every sliding
** span before the span loop (contracts in sspans.h).
**
** The spans start from the model snapshot rgmsto, so whatever must hold
** in every span (held coefficients, outliers moved to the span-regressor
** list, converted automatic outliers) is written into the snapshot here;
** the span layout then restores the working model from it.
*/
#include <array>
#include <cassert>
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "core/dates.h"
#include "core/messages.h"
#include "core/runrec.h"
#include "core/strlst.h"
#include "records/optrec.h"
#include "records/rgmodel.h"
#include "records/serarr.h"
#include "regarima/rgvars.h"
#include "regarima/snaps.h"
#include "stability/hstreg.h"
#include "stability/sspans.h"
#include "stability/storreg.h"

namespace hv {

namespace {

bool after_rgm(int t) { return (t >= 30 && t <= 37) || t == 43 || t == 48; }
bool before_rgm(int t) { return (t >= 19 && t <= 26) || t == 42 || t == 47; }
bool outlier(int t) { return t == 13 || t == 14 || t == 15 || t == 39 || t == 44 || t == 45 || t == 54 || t == 55; }
bool autootl(int t) { return t == 16 || t == 17 || t == 40; }
bool tdlike(int t) {
  return t == 4 || t == 8 || t == 21 || t == 25 || t == 32 || t == 36 || t == 41 || t == 42 || t == 43 ||
         t == 46 || (t >= 5 && t <= 7) || t == 9 || (t >= 22 && t <= 24) || t == 26 || (t >= 33 && t <= 35) ||
         t == 37 || t == 38 || t == 47 || t == 48 || (t >= 57 && t <= 60);
}
bool holtyp(int t) { return t == 10 || t == 11 || t == 12 || t == 27 || t == 29 || (t >= 49 && t <= 53); }

// Observation number of date d counted from base (1 at base).
int obsno(const Date& d, const Date& base, int sp) {
  int n = 0;
  dtdiff(d, base, sp, n);
  return n + 1;
}

// Every column of the groups of a kind is fixed (false without such a group).
bool groups_fixed(bool (*kind)(int)) {
  const Rgmdsc& m = rgmdsc;
  bool any = false, all = true;
  for (int g = 1; g <= m.ngrp; ++g) {
    const int c1 = m.grpptr[static_cast<std::size_t>(g - 1)], c2 = m.grpptr[static_cast<std::size_t>(g)] - 1;
    if (c2 < c1 || !kind(m.coltyp[static_cast<std::size_t>(c1)])) continue;
    any = true;
    for (int c = c1; c <= c2; ++c) all = all && m.colfix[static_cast<std::size_t>(c)];
  }
  return any && all;
}

bool has_type(std::initializer_list<int> ts) {
  for (int c = 1; c <= rgmdsc.nb; ++c)
    for (int t : ts)
      if (rgmdsc.coltyp[static_cast<std::size_t>(c)] == t) return true;
  return false;
}

// The regime date written after key in a group title.
bool regime_date(std::string_view title, std::string_view key, Date& r) {
  const std::size_t p = title.find(key);
  if (p == std::string_view::npos) return false;
  int ipos = static_cast<int>(p + key.size()) + 1;
  bool lok = false;
  ctodat(title, rgmdsc.sp, ipos, r, lok, static_cast<int>(title.size()));
  return lok;
}

// The regression part of the working model into the snapshot.
void regression_to_snapshot() {
  const Rgmdsc& m = rgmdsc;
  Mdlpart& s = rgmsto().mdl;
  s.nb = m.nb;
  s.ncolnm = m.ncolnm;
  s.ncxy = m.ncxy;
  s.ngrp = m.ngrp;
  s.ngttl = m.ngttl;
  s.colchr = m.colchr;
  s.gttchr = m.gttchr;
  s.colptr = m.colptr;
  s.grpptr = m.grpptr;
  s.gttptr = m.gttptr;
  s.coltyp = m.coltyp;
  s.regcof = rgmnum.regcof;
  s.colfix = m.colfix;
  s.regset = m.regset;
}

void note_list(const std::vector<std::string>& titles, bool fixnote,
               std::initializer_list<const char*> head) {
  bool first = true;
  for (const char* l : head) {
    writln(l, iounit.outunt, iounit.errunt, first);
    first = false;
  }
  for (const auto& t : titles) writln("    " + t, iounit.outunt, iounit.errunt, false);
  if (fixnote) writln("     Change of regime regressor will be fixed.", iounit.outunt, iounit.errunt, true);
}

}  // namespace

void ssotlc(int col, const Date& base, const Date& s1, const Date& sl, const Date& e1, Ssrlst& lst,
            bool fixsw, bool& changed) {
  Rgmdsc& m = rgmdsc;
  const std::string name(column_name(col));
  int kind = 0, obs = 0, obs2 = 0;
  bool lok = true;
  rdotlr(name, base, m.sp, kind, obs, obs2, lok);
  if (runctl.errflg) return;
  if (!lok) {
    abend();
    return;
  }
  const auto ck = static_cast<std::size_t>(col);
  if (obs < obsno(s1, base, m.sp)) {
    changed = true;
    dlrgef(col, rgmnum.nrxy, 1);
    return;
  }
  const int first = obsno(sl, base, m.sp), last = obsno(e1, base, m.sp);
  bool stays = true;
  if (kind == OTLAO || kind == OTLTC)
    stays = first <= obs && obs <= last;
  else if (kind == OTLLS || kind == OTLRP || kind == OTLSO)
    stays = first < obs && obs < last;
  if (stays) return;
  changed = true;
  assert(lst.n < PSSRN && lst.ptr[static_cast<std::size_t>(lst.n)] - 1 + static_cast<int>(name.size()) <= PSSRCR);
  addstr(name, PSSRN, lst.names, lst.ptr.data(), lst.n);
  if (runctl.errflg) return;
  lst.cof[static_cast<std::size_t>(lst.n)] = rgmnum.regcof[ck];
  lst.fix[static_cast<std::size_t>(lst.n)] = m.colfix[ck] ? true : fixsw;
  dlrgef(col, rgmnum.nrxy, 1);
}

void sschgr(bool fixtd, bool fixhol, bool fixotl, bool fixusr, bool& ok) {
  ok = true;
  Rgmdsc& m = rgmdsc;
  Sscom& s = sscom;
  Sspopt& o = sspopt;
  const int sp = m.sp, ns = o.ssnspn;
  // 1. The spans do not repeat the AIC tests of the full run.
  std::vector<std::string> undef, sing;
  bool undnote = false, singnote = false, changed = false;
  aicopt.aictd = 0;
  aicopt.aiclom = 0;
  aicopt.aiceas = false;
  aicopt.aicusr = false;
  bool fixyes = o.ssfxmd == 1;

  // 2. Held regressors.  The flags fixgrp sets go into the snapshot the
  // spans start from (step 9), so the named groups are held in every span.
  bool grpfix = false;
  auto append = [&](int code) {
    if (o.ssnfx2 < 4) o.ssfxr2[static_cast<std::size_t>(++o.ssnfx2)] = code;
  };
  if (m.nb == 0) {
    o.ssnfx2 = 0;
  } else if (o.ssnfxr > 0) {
    fixgrp(fixtd, fixhol, fixotl, fixusr, m.regset, m.colfix.data(), m.nb, m.coltyp.data(), rgefkd.nutyp,
           usrrgr.usrtyp.data(), usrrgr.nusr, m.usrfix);
    grpfix = true;
    if (s.sstd == 1 && fixtd) s.sstd = -1;
    if (s.sshol == 1 && fixhol) s.sshol = -1;
  } else if (m.regset >= 2) {
    const bool tdf = m.regset == 3 || groups_fixed(tdlike);
    const bool holf = m.regset == 3 || groups_fixed(holtyp);
    if (tdf && s.sstd >= 1) {
      s.sstd = -1;
      if (!fixyes) {
        o.ssfxr2.fill(NOTSET);
        o.ssnfx2 = 0;
        append(1);
      }
    }
    if (holf && s.sshol == 1) {
      s.sshol = -1;
      if (!fixyes) append(2);
    }
  }

  // 3. The span-regressor list; with outlier=remove or keep the spans
  // identify no outliers.
  Ssrlst& lst = ssreg.mdl;
  lst = Ssrlst{};
  if (o.ssotlr == 0 || o.ssotlr == 1) mdlopt.otlao = mdlopt.otlls = mdlopt.otltc = false;

  // 4. The spans' dates: the part common to all spans runs from sl to e1.
  const Date s1{s.ssyr, s.ssper};
  Date sl, e1;
  addate(s1, sp, (ns - 1) * sp, sl);
  addate(m.mspend, sp, -(ns - 1) * sp, e1);
  int d = 0;
  dtdiff(e1, sl, sp, d);

  // 5. Change of regime and outliers, from the last group to the first.
  const bool tdfree = has_type({4, 8, 41, 46}), seasfree = has_type({2, 3}),
             lomfree = has_type({5, 6, 9}), lpyfree = has_type({7});
  auto singular = [&](int k) {
    switch (k) {
      case 21: case 25: case 42: case 47: case 32: case 36: case 43: case 48:
        return tdfree;
      case 19: case 20: case 30: case 31:
        return seasfree;
      case 22: case 23: case 26: case 33: case 34: case 37:
        return lomfree;
      case 24: case 35:
        return lpyfree;
      default:
        return false;
    }
  };
  const bool fixsw = fixotl || fixyes;
  for (int g = m.ngrp; g >= 1; --g) {
    const int c1 = m.grpptr[static_cast<std::size_t>(g - 1)], c2 = m.grpptr[static_cast<std::size_t>(g)] - 1;
    if (c2 < c1) continue;
    const int k = m.coltyp[static_cast<std::size_t>(c1)];
    if (after_rgm(k) || before_rgm(k)) {
      const std::string title(group_title(g));
      Date r{};
      int e = 0, list = 0;  // 1 undefined, 2 singular
      if (after_rgm(k)) {
        if (!regime_date(title, "(starting ", r)) continue;
        dtdiff(e1, r, sp, e);
        if (e <= sp) list = 1;
        else if (e >= d - sp && singular(k)) list = 2;
      } else {
        // The program titles a change from the regime-free effect "(change
        // for before"; "(change from before" is read too.
        if (!regime_date(title, "(before ", r) && !regime_date(title, "(change for before ", r) &&
            !regime_date(title, "(change from before ", r))
          continue;
        dtdiff(r, sl, sp, e);
        if (e <= sp) list = 1;
        else if (e >= d && singular(k)) list = 2;
      }
      if (list == 0) continue;
      assert((list == 1 ? undef.size() : sing.size()) < static_cast<std::size_t>(PB));
      (list == 1 ? undef : sing).push_back(title);
      changed = true;
      if (fixyes) continue;
      bool fixed = false;
      for (int c = c1; c <= c2; ++c)
        if (!m.colfix[static_cast<std::size_t>(c)]) {
          m.colfix[static_cast<std::size_t>(c)] = true;
          fixed = true;
        }
      // A held column changes the given-coefficients state as fixgrp does.
      if (fixed && m.regset <= 1) m.regset = 2;
      if (list == 1) undnote = true;
      else if (!undnote) singnote = true;
    } else if (outlier(k)) {
      for (int c = c2; c >= c1; --c) {
        ssotlc(c, estopt.sbeg, s1, sl, e1, lst, fixsw, changed);
        if (runctl.errflg) {
          ok = false;
          return;
        }
      }
    } else if (autootl(k)) {
      for (int c = c2; c >= c1; --c) {
        auto& t = m.coltyp[static_cast<std::size_t>(c)];
        if (o.ssotlr == 1) {
          t = t == 16 ? 13 : t == 17 ? 14 : 39;
          ssotlc(c, estopt.sbeg, s1, sl, e1, lst, fixsw, changed);
        } else {
          dlrgef(c, rgmnum.nrxy, 1);
        }
        if (runctl.errflg) {
          ok = false;
          return;
        }
      }
      changed = true;
    }
  }
  if (m.regset == 2) {
    bool all = true;
    for (int c = 1; c <= m.nb && all; ++c) all = m.colfix[static_cast<std::size_t>(c)];
    if (all) m.regset = 3;
  }

  // 6. The notes.
  if (!undef.empty())
    note_list(undef, undnote,
              {"NOTE: The following change of regime regression variables are not",
               "      defined for at least one year of one of the spans of the", "      sliding spans analysis:"});
  if (!sing.empty())
    note_list(sing, singnote,
              {"NOTE: The following change of regime regression variables could cause",
               "      singularity problems in the regression matrix for at least one",
               "      of the spans of the sliding spans analysis:"});

  // 7. A model span shorter than the series: the model is held fixed.
  if (!fixyes) {
    int db = 0, de = 0;
    if (estopt.mdlbeg.year != NOTSET) dtdiff(estopt.mdlbeg, m.mspbeg, sp, db);
    if (estopt.mdlend.year != NOTSET) dtdiff(m.mspend, estopt.mdlend, sp, de);
    if (db > 0 || de > 0) {
      o.ssfxmd = 1;
      fixyes = true;
      if (s.sstd == 1 && rgefkd.kind[EKTD] == 1) s.sstd = -1;
      if (s.sshol == 1 && rgefkd.kind[EKHOL] == 1) s.sshol = -1;
      writln("NOTE: Since a model span is used, model parameters will be held fixed.", wrnunt(),
             iounit.errunt, true);
    }
  }

  // 8. fixmdl=yes: every coefficient of the spans is the full run's.
  Mdlpart& snap = rgmsto().mdl;
  if (fixyes) {
    snap.armcof = rgmnum.armcof;
    for (int k = 1; k <= PLAG; ++k) snap.armfix[static_cast<std::size_t>(k)] = true;
    if (!changed) snap.regcof = rgmnum.regcof;
    for (int c = 1; c <= PB; ++c) snap.colfix[static_cast<std::size_t>(c)] = true;
    snap.regset = 3;
    if (m.regset <= 2) m.regset = 3;
    for (int c = 1; c <= m.nb; ++c) m.colfix[static_cast<std::size_t>(c)] = true;
    if (!m.usrfix && usrrgr.nusr > 0) {
      m.usrfix = true;
      storreg(USRMDL, true);
    }
  }
  // 9. The snapshot takes the working regression part when it changed.
  if (changed || grpfix) regression_to_snapshot();
}

}  // namespace hv
