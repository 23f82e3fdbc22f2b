/*
** The one definition of the history stores (records/rvarr.h) and their
** two clears.  The record is defined in a source file, never inline in its
** header, so that the address sanitizer gives it redzones and sees a write
** past its end.
*/
#include "records/rvarr.h"

#include <cassert>
#include <cstddef>

namespace hv {

Rvarr rvarr;

void clrrvs(int first, int last) {
  assert(first >= 1 && last <= PHRUN);
  Rvarr& v = rvarr;
  for (int t = first; t <= last; ++t) {
    const auto i = static_cast<std::size_t>(t);
    v.sfcon[i] = v.sfprj[i] = v.sffin[i] = v.sacon[i] = v.chcon[i] = v.trcon[i] = v.tccon[i] = 0.0;
    v.salat[i].fill(0.0);
    v.chlat[i].fill(0.0);
    v.trlat[i].fill(0.0);
    v.tclat[i].fill(0.0);
    v.fcsth[i].fill(0.0);
  }
}

void clrrvi() {
  rvarr.iscon.fill(0.0);
  for (auto& row : rvarr.islat) row.fill(0.0);
}

}  // namespace hv
