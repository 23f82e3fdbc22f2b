/*
** The series the QS and NP diagnostics test (see qssrc.h).
*/
#include "diagnostics/qssrc.h"

#include <algorithm>

#include "core/vecutl.h"
#include "records/optrec.h"
#include "records/serspn.h"
#include "records/tslcmp.h"

namespace hv {

bool qslogf(bool tslreq, int tslmod) {
  if (!spcopt.spclqs) return false;
  return tslreq ? tslmod != 1 : fpeq(trnopt.trnpow, 0.0);
}

void qsobs(Serbuf& work, const Serbuf& src) {
  const int f = extpos.fobpos, l = extpos.lobpos;
  if (l >= f) std::copy(src.begin() + f, src.begin() + l + 1, work.begin() + f);
}

void qsevor(Serbuf& work, bool tslreq, bool psadd, int adjtyp) {
  qsobs(work, serarr.b1);
  if (!tslreq) return;
  if (psadd) {
    for (int i = extpos.fobpos; i <= extpos.lobpos; ++i) {
      const double d13 = tslcmp.d13[static_cast<std::size_t>(i)];
      const double tal = tslcmp.tal[static_cast<std::size_t>(i)];
      work[static_cast<std::size_t>(i)] =
          adjtyp == 2 ? d13 * tal : (d13 - 1.0 + tslcmp.d10[static_cast<std::size_t>(i)]) * tal;
    }
  }
  // Otherwise b1 holds D 1 once the iterations are done: B 1 with the C 20
  // extreme-value factors removed.  Combining those factors into it again
  // would give back B 1, the series unmodified.
}

void qsrmtc(Serbuf& work, int tslmod) {
  if (rgefkd.rgtc != 1) return;
  rmcomp(work.data(), work.data(), serarr.rgfac[EKTC].data(), extpos.fobpos, extpos.lobpos, tslmod);
}

}  // namespace hv
