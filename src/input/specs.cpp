/*
** Empty stages of the spec parsers and the routines of other subsystems
** that the specification reader calls (see specs.h).
*/
#include "input/specs.h"

#include <algorithm>

#include "records/cmpst.h"
#include "records/rvarr.h"
#include "stability/sspans.h"

namespace hv {

// No spec parser is still to be built.
bool spec_waiting(int) { return false; }

void agrini(double* x, int& n) {
  Cmpst& c = cmpst;
  if (c.cmpsta == CMPNON) {
    c.ncomp = 0;
    c.cmplst.clear();
    c.cmpnf = c.cmpnb = NOTSET;
    c.cmpaof = c.cmplsf = c.cmpclf = 0;
    c.ncmphs = 0;
    c.cmpsta = CMPACC;
    for (auto* a : cmparrays())
      if (a != &cmpdtr) a->fill(0.0);
    // The indirect stores of the sliding spans and of the history start
    // with them.
    sscmpi();
    clrrvi();
    return;
  }
  if (c.cmpsta > CMPNON) {
    c.cmpsta = CMPDIR;
    const long long len = static_cast<long long>(c.cmpend.year - c.cmpbeg.year) * c.cmpsp +
                          c.cmpend.period - c.cmpbeg.period + 1;
    n = static_cast<int>(std::clamp<long long>(len, -1, PLEN));
    const int p = c.cmppos[2];
    if (n > 0 && p >= 1)
      for (int i = 1; i <= n && p + i - 1 <= PLEN; ++i) x[i] = cmpagg[static_cast<std::size_t>(p + i - 1)];
    return;
  }
  c.cmpsta = CMPNON;
  c.ncomp = 0;
  c.cmplst.clear();
}

}  // namespace hv
