/*
** Outlier regressors in time order: after a spec has added its variables
** in the order the user named them, the outliers are gathered into one
** block ordered by date and kind, wherever they stood in the list.
*/
#include <string>
#include <vector>

#include "core/runrec.h"
#include "input/predrg.h"
#include "records/rgmodel.h"
#include "regarima/rgtype.h"
#include "regarima/rgvars.h"

namespace hv {

void regusr() {
  Rgmdsc& m = rgmdsc;
  int c0 = 0;
  for (int g = 1; g <= m.ngrp && c0 == 0; ++g) {
    const int c = m.grpptr[static_cast<std::size_t>(g - 1)];
    if (isotlt(m.coltyp[static_cast<std::size_t>(c)])) c0 = c;
  }
  if (c0 == 0) return;
  struct Held {
    std::string name;
    double coef;
    bool fix;
    int type;
  };
  std::vector<Held> held;
  // Every outlier after the first outlier group comes out, last first; the
  // store then places each among the outlier groups by its date.
  for (int c = m.nb; c > c0; --c) {
    const auto k = static_cast<std::size_t>(c);
    if (!isotlt(m.coltyp[k])) continue;
    held.push_back({std::string(column_name(c)), rgmnum.regcof[k], m.colfix[k], m.coltyp[k]});
    dlrgef(c, rgmnum.nrxy, 1);
    if (runctl.errflg) return;
  }
  for (const Held& h : held) {
    adrgef(h.coef, h.name, h.name, h.type, h.fix, false);
    if (runctl.errflg) return;
  }
}

}  // namespace hv
