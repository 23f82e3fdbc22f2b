/*
** Observation flags of a change of regime and the positions of the
** forecast-extended series (contracts in spnset.h).
**
** Invariant kept: the positions satisfy fbcpos <= fobpos <= lobpos <=
** lfcpos whenever the span record does.
*/
#include "core/spnset.h"

#include <cassert>

#include "core/dates.h"
#include "core/vecutl.h"
#include "records/optrec.h"
#include "records/serspn.h"

namespace hv {

void setspf(const Date& begdate, const Date& chgdate, int mode, bool* lflags, int n) {
  assert(n <= PLEN);
  filllg(false, PLEN, lflags);
  int d = 0;
  dtdiff(chgdate, begdate, rgmdsc.sp, d);
  if (mode == 1) {
    for (int i = 1; i <= d && i <= PLEN; ++i) lflags[i] = true;
  } else {
    for (int i = d + 1 > 1 ? d + 1 : 1; i <= n; ++i) lflags[i] = true;
  }
}

void setspn(int nfx, bool lall, int ndrop) {
  const int b = sspopt.spnbas;
  extpos.fbcpos = serspn.xoff - serspn.nbcst + b;
  extpos.fobpos = serspn.xoff + b;
  extpos.lobpos = serspn.xoff + b + (serspn.nobfc - nfx) - 1;
  if (lall || ndrop <= 0) {
    extpos.lfcpos = extpos.lobpos + serspn.nfcst;
  } else {
    int last = extpos.lobpos + serspn.nfcst - ndrop;
    extpos.lfcpos = last < extpos.lobpos ? extpos.lobpos : last;
  }
}

}  // namespace hv
