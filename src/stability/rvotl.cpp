/*
** rvrghd, rmatot, rmotrv and chkorv: the outlier regressors of the model
** the history runs start from (contracts in history.h), and the table of
** their actions (241, "outlierhistory", saved as "rot").
**
** Outlier names are read against begxy, the date of the first row of the
** regression matrix, so an outlier's observation number is its row and
** compares directly with prend and a run's end.  The removed-outlier
** stores are bounded by the model's PB columns: a column goes into a store
** only when it leaves the model, and leaves the store only to go back.
*/
#include <cassert>
#include <string>
#include <vector>

#include "core/dates.h"
#include "core/messages.h"
#include "core/runrec.h"
#include "core/strlst.h"
#include "output/savtbl.h"
#include "output/tblcat.h"
#include "platform/fmtio.h"
#include "records/rgmodel.h"
#include "regarima/rgvars.h"
#include "regarima/snaps.h"
#include "stability/history.h"

namespace hv {

HV_CONSTINIT Rvotl rvotl, rvotlx;

namespace {

constexpr int TBL241 = 241;

// The width of a printed line.
int width() { return pgctl.wide ? 132 : 80; }

// Name of column j of the model.
std::string colnam(int j) {
  const Rgmdsc& m = rgmdsc;
  std::string s(PCOLCR, ' ');
  int n = 0;
  strlel(m.colchr, m.colptr.data(), m.ncolnm, j, s, n);
  return s.substr(0, static_cast<std::size_t>(n));
}

// Read an outlier name; false (after abend when rdotlr did not end the
// run itself) when it cannot be read.
bool readnm(std::string_view name, const Date& begxy, int& kind, int& o1, int& o2) {
  bool lok = true;
  kind = o1 = o2 = 0;
  rdotlr(name, begxy, rgmdsc.sp, kind, o1, o2, lok);
  if (!lok || runctl.errflg) {
    if (!runctl.errflg) abend();
    return false;
  }
  return true;
}

// The label of row `row` of the regression matrix.
std::string rowlbl(const Date& begxy, int row) {
  Date d;
  addate(begxy, rgmdsc.sp, row - 1, d);
  std::string s(10, ' ');
  int n = 0;
  datlbl(d, rgmdsc.sp, s, n);
  return s.substr(0, static_cast<std::size_t>(n));
}

// The table's heading, once, before its first line.
void heading(int& su, bool lprint, bool lsave, bool& hdpend) {
  if (!hdpend) return;
  hdpend = false;
  rvrghd(su, lsave, lprint);
}

void prtline(std::string_view date, std::string_view action, std::string_view names) {
  wrtfmt(iounit.outunt, "(4x,a,t21,a,t36,a)", date, action, names);
}

void savline(int su, std::string_view date, std::string_view action, std::string_view names) {
  const std::string tab(1, spchar.tabch);
  wrtfmt(su, "(a,a,a,a,a)", date, tab, action, tab, names);
}

// Names joined by "+".
std::string joined(const std::vector<std::string>& names) {
  std::string s;
  for (const std::string& n : names) s += (s.empty() ? "" : "+") + n;
  return s;
}

// The printed lines of an action: the names joined by "+", a name that
// would bring its line (with room for the two first fields, `room`
// columns) to the width starting the next line, which has the first two
// fields blank.  A line that goes on ends in its "+".
void prtlist(std::string_view date, std::string_view action, const std::vector<std::string>& names,
             int room) {
  std::string cur;
  bool first = true;
  for (const std::string& n : names) {
    const std::string next = cur + n + "+";
    if (!cur.empty() && static_cast<int>(next.size()) + room >= width()) {
      prtline(first ? date : "", first ? action : "", cur);
      first = false;
      cur = n + "+";
    } else {
      cur = next;
    }
  }
  if (!cur.empty()) cur.pop_back();
  prtline(first ? date : "", first ? action : "", cur);
}

// The regression part of the model into the snapshot, so that every later
// run starts from it.
void cpyrgm() {
  const Rgmdsc& m = rgmdsc;
  Mdlpart& s = rgmsto().mdl;
  s.ngrp = m.ngrp;
  s.ngttl = m.ngttl;
  s.nb = m.nb;
  s.ncolnm = m.ncolnm;
  s.ncxy = m.ncxy;
  s.colchr = m.colchr;
  s.gttchr = m.gttchr;
  s.colptr = m.colptr;
  s.grpptr = m.grpptr;
  s.gttptr = m.gttptr;
  s.regcof = rgmnum.regcof;
  s.coltyp = m.coltyp;
  s.colfix = m.colfix;
}

// The type of a regressor put back, by the kind read from its name.
int kind_type(int kind) {
  switch (kind) {
    case OTLAO: return 13;
    case OTLLS: return 14;
    case OTLTC: return 39;
    case OTLRP: return 15;
    case OTLMV: return 13;
    case OTLTL: return 54;
    case OTLSO: return 55;
    case OTLQI: return 44;
    case OTLQD: return 45;
    default: return 13;
  }
}

// The store's entry i taken out (names, coefficients, fixed flags shift).
void drop_entry(Rvotl& st, int i) {
  for (int k = i; k < st.rvonum; ++k) {
    st.rvocof[static_cast<std::size_t>(k)] = st.rvocof[static_cast<std::size_t>(k + 1)];
    st.rvofix[static_cast<std::size_t>(k)] = st.rvofix[static_cast<std::size_t>(k + 1)];
  }
  dlelt(i, st.rvonam, st.rvoptr.data(), st.rvonum);
}

std::string stored(const Rvotl& st, int i) {
  std::string s(PRVOCR, ' ');
  int n = 0;
  strlel(st.rvonam, st.rvoptr.data(), st.rvonum, i, s, n);
  return s.substr(0, static_cast<std::size_t>(n));
}

}  // namespace

void rvrghd(int& su, bool lsave, bool lprint) {
  if (lsave) {
    bool lok = true;
    opnfil(true, false, TBL241, su, lok);
    if (!lok) {
      abend();
      return;
    }
    const std::string tab(1, spchar.tabch);
    wrtfmt(su, "(a,a,a,a,a)", "date", tab, "action", tab, "regressors");
    wrtfmt(su, "(a,a,a,a,a)", "----", tab, "------", tab, "----------");
  }
  if (lprint) {
    const int o = iounit.outunt;
    if (pgctl.pgflag) {
      wrtfmt(o, pgtext.pgfmt, pgctl.ffchar, pgtext.pgtitle.substr(0, static_cast<std::size_t>(pgtext.pttlen)),
             pgctl.pagen, pgtext.sername.substr(0, static_cast<std::size_t>(pgctl.snmlen)));
      ++pgctl.pagen;
    }
    wrtfmt(o, "(//,' Actions on regARIMA outlier regressors from full ',             'data span',//,                                                4x,'Ending Date',5x,'Action',9x,'Outliers',/,                     4x,'-----------',5x,'------',9x,'--------')");
  }
}

void rmatot(int nrxy, int otlopt, int otlwin, int prend, const Date& begxy, int& su, bool dfix,
            bool lprint, bool lsave, bool& hdpend, bool& lnone) {
  Rgmdsc& m = rgmdsc;
  std::vector<std::string> kept, deleted;
  std::array<double, PB + 1> kcof{};
  std::array<int, PB + 1> ktyp{};
  std::array<bool, PB + 1> kfix{};
  const bool lauto = otlopt == HOTAUT || otlopt == HOTRMA;
  // 1, 2.
  for (int j = m.nb; j >= 1; --j) {
    const int t = m.coltyp[static_cast<std::size_t>(j)];
    if (t != 16 && t != 17 && t != 40) continue;
    const std::string name = colnam(j);
    if (runctl.errflg) return;
    int kind = 0, o1 = 0, o2 = 0;
    if (!readnm(name, begxy, kind, o1, o2)) return;
    if (!lauto || o1 > prend - otlwin) {
      assert(deleted.size() < static_cast<std::size_t>(PB));
      deleted.push_back(name);
    } else {
      assert(kept.size() < static_cast<std::size_t>(PB));
      kept.push_back(name);
      const std::size_t k = kept.size();
      kcof[k] = rgmnum.regcof[static_cast<std::size_t>(j)];
      ktyp[k] = t == 40 ? 39 : t - 3;
      kfix[k] = m.colfix[static_cast<std::size_t>(j)] || dfix;
    }
    dlrgef(j, nrxy, 1);
    if (runctl.errflg) return;
  }
  // 3.
  if (kept.empty() && deleted.empty()) return;
  lnone = false;
  // 4.
  if (lauto && !kept.empty()) {
    for (std::size_t k = 1; k <= kept.size(); ++k) {
      adrgef(kcof[k], kept[k - 1], kept[k - 1], ktyp[k], kfix[k], false);
      if (runctl.errflg) return;
    }
    cpyrgm();
  }
  // 5.
  if (!lprint && !lsave) return;
  if ((otlopt == HOTRMV && !deleted.empty()) || otlopt == HOTRMA || !kept.empty()) {
    heading(su, lprint, lsave, hdpend);
    if (runctl.errflg) return;
  }
  // 6, 7.
  const std::string date = rowlbl(begxy, prend);
  if (runctl.errflg) return;
  const struct {
    const std::vector<std::string>& names;
    const char* action;
  } acts[] = {{kept, "kept"}, {deleted, "deleted(auto)"}};
  for (const auto& a : acts) {
    if (a.names.empty() && !lsave) continue;
    heading(su, lprint, lsave, hdpend);
    if (runctl.errflg) return;
    if (a.names.empty()) {
      savline(su, date, a.action, "none");
      continue;
    }
    if (lprint) prtlist(date, a.action, a.names, 35);
    if (lsave) savline(su, date, a.action, joined(a.names));
  }
}

void rmotrv(const Date& begxy, int prend, int nrxy, Rvotl& st, bool lstore, int& su, bool lprint,
            bool lsave, bool& hdpend, bool& lnone) {
  Rgmdsc& m = rgmdsc;
  std::vector<std::string> removed;
  for (int j = m.nb; j >= 1; --j) {
    const int t = m.coltyp[static_cast<std::size_t>(j)];
    if (!(t == 13 || t == 14 || t == 15 || t == 16 || t == 17 || t == 39 || t == 40 || t == 44 ||
          t == 45 || t == 54 || t == 55))
      continue;
    const std::string name = colnam(j);
    if (runctl.errflg) return;
    int kind = 0, o1 = 0, o2 = 0;
    if (!readnm(name, begxy, kind, o1, o2)) return;
    const bool out = o1 > prend || ((kind == OTLRP || kind == OTLTL) && o2 > prend);
    if (!out) continue;
    if (lstore) {
      assert(st.rvonum < PB);
      addstr(name, PB, st.rvonam, st.rvoptr.data(), st.rvonum);
      if (runctl.errflg) return;
      st.rvocof[static_cast<std::size_t>(st.rvonum)] = rgmnum.regcof[static_cast<std::size_t>(j)];
      st.rvofix[static_cast<std::size_t>(st.rvonum)] = m.colfix[static_cast<std::size_t>(j)];
    }
    dlrgef(j, nrxy, 1);
    if (runctl.errflg) return;
    removed.push_back(name);
  }
  if (!removed.empty()) lnone = false;
  if (!lprint && !lsave) return;
  if (removed.empty() && !lsave) return;
  heading(su, lprint, lsave, hdpend);
  if (runctl.errflg) return;
  const std::string date = rowlbl(begxy, prend);
  if (runctl.errflg) return;
  if (removed.empty()) {
    savline(su, date, "deleted", "none");
    return;
  }
  if (lprint) prtlist(date, "deleted", removed, 34);
  if (lsave) savline(su, date, "deleted", joined(removed));
}

void chkorv(const Date& begxy, int curend, Rvotl& st, int& su, bool dfix, int nrxy, bool lprint,
            bool lsave, bool& hdpend, bool lupdt) {
  Rgmdsc& m = rgmdsc;
  std::vector<std::string> added;
  bool any = false, atend = false;
  // 1.
  for (int i = 1; i <= st.rvonum;) {
    const std::string name = stored(st, i);
    if (runctl.errflg) return;
    int kind = 0, o1 = 0, o2 = 0;
    if (!readnm(name, begxy, kind, o1, o2)) return;
    if (o1 > curend) {
      ++i;
      continue;
    }
    const bool fix = st.rvofix[static_cast<std::size_t>(i)] || dfix;
    adrgef(st.rvocof[static_cast<std::size_t>(i)], name, name, kind_type(kind), fix, false);
    if (runctl.errflg) return;
    any = true;
    if (m.regset == 3 && !fix) m.regset = 2;
    const bool point = kind == OTLAO || kind == OTLLS || kind == OTLTC || kind == OTLSO || kind == OTLMV;
    if (point && o1 == curend) {
      atend = true;
      ++i;
      continue;
    }
    drop_entry(st, i);
    added.push_back(name);
  }
  // 2. Of the outliers at the run's end one stays: AO before TC before
  // SO before LS.
  if (atend) {
    int best = 0, rank = 99;
    std::string bestnm;
    for (int j = m.nb; j >= 1; --j) {
      const int t = m.coltyp[static_cast<std::size_t>(j)];
      const int r = (t == 13 || t == 16) ? 1 : (t == 39 || t == 40) ? 2 : t == 55 ? 3
                    : (t == 14 || t == 17) ? 4 : 0;
      if (r == 0) continue;
      const std::string name = colnam(j);
      if (runctl.errflg) return;
      int kind = 0, o1 = 0, o2 = 0;
      if (!readnm(name, begxy, kind, o1, o2)) return;
      if (o1 != curend) continue;
      if (r <= rank) {
        best = j;
        rank = r;
        bestnm = name;
      }
    }
    for (int j = m.nb; j >= 1; --j) {
      if (j == best) continue;
      const int t = m.coltyp[static_cast<std::size_t>(j)];
      if (!(t == 13 || t == 14 || t == 16 || t == 17 || t == 39 || t == 40 || t == 55)) continue;
      const std::string name = colnam(j);
      if (runctl.errflg) return;
      int kind = 0, o1 = 0, o2 = 0;
      if (!readnm(name, begxy, kind, o1, o2)) return;
      if (o1 != curend) continue;
      dlrgef(j, nrxy, 1);
      if (runctl.errflg) return;
      if (j < best) --best;
    }
    for (int i = 1; i <= st.rvonum; ++i) {
      if (stored(st, i) != bestnm) continue;
      drop_entry(st, i);
      added.push_back(bestnm);
      break;
    }
  }
  // 3.
  if (any && lupdt) cpyrgm();
  // 4.
  if (added.empty() || (!lprint && !lsave)) return;
  heading(su, lprint, lsave, hdpend);
  if (runctl.errflg) return;
  const std::string date = rowlbl(begxy, curend);
  if (runctl.errflg) return;
  if (lprint) prtline(date, "added", joined(added));
  if (lsave) savline(su, date, "added", joined(added));
}

}  // namespace hv
