/*
** Replacing groups of regressors in the model: the user-defined
** regressors by a stored set (addusr), and the length-of-period and
** leap-year regressors by a prior adjustment (rmlpyr).
*/
#include <cassert>
#include <string>

#include "core/runrec.h"
#include "core/strlst.h"
#include "records/optrec.h"
#include "records/rgmodel.h"
#include "records/usrset.h"
#include "regarima/rgtype.h"
#include "regarima/rgvars.h"

namespace hv {

namespace {

// Entry i of usrptr is one past the end of name i, and positions count from 1: with usrptr[0] = 1
// and usrptr[1] = 6, name 1 is the five characters from offset 0. The view points into u.usrchr,
// so u must outlive it.
std::string_view user_name(const Usrrgr& u, int i) {
  const int a = u.usrptr[static_cast<std::size_t>(i - 1)], b = u.usrptr[static_cast<std::size_t>(i)];
  return std::string_view(u.usrchr).substr(static_cast<std::size_t>(a - 1),
                                           static_cast<std::size_t>(b - a));
}

// True when the name begins with the prefix, case ignored.
bool begins(std::string_view name, std::string_view prefix) {
  if (name.size() < prefix.size()) return false;
  for (std::size_t i = 0; i < prefix.size(); ++i) {
    char a = name[i], b = prefix[i];
    if (a >= 'a' && a <= 'z') a = static_cast<char>(a - 'a' + 'A');
    if (b >= 'a' && b <= 'z') b = static_cast<char>(b - 'a' + 'A');
    if (a != b) return false;
  }
  return true;
}

}  // namespace

void addusr(int iuset) {
  assert(iuset == 0 || iuset == 1);
  Rgmdsc& m = rgmdsc;
  Usrstd& set = usrset().set[static_cast<std::size_t>(iuset)];
  if (usrrgr.nusr > 0 && m.ngrp > 0) {
    // Last group first, so that a deletion does not renumber the groups still to be visited.
    for (int g = m.ngrp; g >= 1; --g) {
      const int c1 = m.grpptr[static_cast<std::size_t>(g - 1)];
      const int c2 = m.grpptr[static_cast<std::size_t>(g)] - 1;
      if (!isusrt(m.coltyp[static_cast<std::size_t>(c1)])) continue;
      for (int c = c1; c <= c2; ++c) {
        const int i = set.rgr.nusr > 0 ? fndnam(false, set.rgr.usrchr, set.rgr.usrptr.data(), 1,
                                                set.rgr.nusr, column_name(c))
                                       : 0;
        // Must precede the deletion, which drops the column's coefficient; the re-adding loop
        // below then starts a regressor of the same name from this value.
        if (i > 0) set.usrcof[static_cast<std::size_t>(i)] = rgmnum.regcof[static_cast<std::size_t>(c)];
      }
      dlrgef(c1, rgmnum.nrxy, c2 - c1 + 1);
      if (runctl.errflg) return;
    }
  }
  // An empty set is copied too: the loop then adds nothing and the model is left without user
  // regressors.
  usrrgr = set.rgr;
  for (int i = 1; i <= usrrgr.nusr; ++i) {
    int code = 0;
    const std::string_view title = usrttl(usrrgr.usrtyp[static_cast<std::size_t>(i)], code);
    adrgef(set.usrcof[static_cast<std::size_t>(i)], user_name(usrrgr, i), title, code,
           set.usrfxd[static_cast<std::size_t>(i)], false);
    if (runctl.errflg) return;
  }
}

void rmlpyr(int& kfac, int ktype, int nrow) {
  const Rgmdsc& m = rgmdsc;
  // A non-zero kfac is kept. With ktype 2 and a period other than 12 or 4 it stays 0.
  if (kfac == 0) {
    if (ktype != 2) kfac = 4;
    else if (m.sp == 12) kfac = 2;
    else if (m.sp == 4) kfac = 3;
  }
  // Deleting a column shifts the later ones and lowers m.nb, so each pass removes one column and
  // searches again from column 1.
  for (;;) {
    int found = 0;
    for (int i = 1; i <= m.nb && found == 0; ++i)
      if (begins(column_name(i), "Length-of-")) found = i;
    for (int i = 1; i <= m.nb && found == 0; ++i)
      if (begins(column_name(i), "Leap Year")) found = i;
    if (found == 0) break;
    dlrgef(found, nrow, 1);
    if (runctl.errflg) return;
  }
  if (priadj.lprgdt.year != NOTSET || priadj.lprgdt.period != NOTSET) {
    priadj.lprgdt = {NOTSET, NOTSET};
    priadj.lprgkd = 0;
  }
}

}  // namespace hv
