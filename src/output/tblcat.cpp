/*
** Routines of the table catalogue (see tblcat.h); the catalogue itself is
** the constant data of tblcat_data.cpp.
*/
#include "output/tblcat.h"

#include <cassert>

#include "output/caption.h"
#include "output/tblprt.h"
#include "output/ttlwrd.h"
#include "core/txtutl.h"

namespace hv {

std::string_view tblsvn(int t) {
  assert(t >= 1 && t <= NTBL);
  const Tblent& e = tblcat[static_cast<std::size_t>(t)];
  if (e.file != Tblfil::save) return {};
  // Rows 372 and 373 are the only ones with a save spelling of their own, so table 372 is saved as
  // "pseudoinnovtransitory" although its name starts with "psuedo".
  return e.savspl.empty() ? e.name : e.savspl;
}

std::string_view tblspc(int t) {
  assert(t >= 1 && t <= NTBL);
  // The blocks ascend without gaps, so the first end that reaches t marks the owner: 21 stops at
  // transform (10 + 11), 22 goes on to regression.
  for (const Tblblk& b : tblblk)
    if (t <= b.base + b.n) return b.spec;
  return {};
}

bool table_block(std::string_view spec, int& base, int& n) {
  for (const Tblblk& b : tblblk) {
    if (b.spec == spec) {
      base = b.base;
      n = b.n;
      return true;
    }
  }
  base = 0;
  n = 0;
  return false;
}

int find_table(bool lsave, int base, int n, std::string_view name) {
  assert(base >= 0 && n >= 0 && base + n <= NTBL);
  if (name.empty()) return 0;
  // The search stays inside one block because names repeat between specs; "header" is table 1, 41
  // and 54, among others.
  for (int t = base + 1; t <= base + n; ++t) {
    const Tblent& e = tblcat[static_cast<std::size_t>(t)];
    if (lsave && e.file != Tblfil::save) continue;  // no save file: never named by save
    std::string_view nm = lsave ? tblsvn(t) : e.name;
    if (streqc(31, name, nm) || streqc(31, name, e.code)) return t;
  }
  return 0;
}

void set_table_defaults(bool noprnt, int dglvl) {
  // Fresh records clear every flag first, including appfct and appbct, which the loop below does
  // not touch.
  tblflg = Tblflg{};
  ttlwrd = Ttlwrd{};
  tblfmt = Tblfmt{};
  for (int t = 1; t <= NTBL; ++t) {
    std::size_t i = static_cast<std::size_t>(t);
    tblflg.prttab[i] = !noprnt && prtlvl[i][LVLDEF];
    tblflg.savtab[i] = dglvl > 0 && svdflt[i];
  }
}

void tbldsc(int itbl, std::string& desc, int& ndesc, bool lcap) {
  mklbl(tblttl.list, tblttl.ptrs, tblttl.n, itbl, 0, desc, ndesc, lcap, false);
}

}  // namespace hv

namespace hv {

// The records of tblcat.h, defined once here.
Tblflg tblflg;

}  // namespace hv
