/*
** The prior factors of the moving-average adjustment: the user's
** temporary and permanent prior factors at a position of the series
** arrays (prifct), their combination (prifac), the move of a built-in
** length-of-period or leap-year prior adjustment between the prior and the
** trading-day factors (prtdmv), and the removal of prior factors from a
** series (rmfctr).
**
** Invariant: a user prior series is read only within the values it holds
** (its own values and the neutral values it was extended with); a position
** outside them ends the run with a message naming the series, never an
** out-of-bounds read.
*/
#include <algorithm>
#include <cstdlib>
#include <string>

#include "core/filpool.h"
#include "core/messages.h"
#include "core/runrec.h"
#include "core/vecutl.h"
#include "platform/fmtio.h"
#include "records/adjopt.h"
#include "records/optrec.h"
#include "records/serarr.h"
#include "records/serspn.h"
#include "tessel/tesselpt.h"

namespace hv {

namespace {

// The number of values a user prior series holds from its first index:
// its own values and the neutral ones the set-up ran it out with.
int held(int idx, int n) { return std::max(n, idx - 1 + priadj.prfnob); }

}  // namespace

bool prifct(bool tmp, int t, double& f) {
  const int idx = tmp ? priadj.tmpidx : priadj.prmidx;
  const int n = tmp ? priadj.ntmp : priadj.nprm;
  const int k = idx + t - extpos.fbcpos;
  if (idx >= 1 && k >= 1 && k <= PLEN && k <= held(idx, n)) {
    f = tmp ? priadj.prtmp[static_cast<std::size_t>(k)] : priadj.prprm[static_cast<std::size_t>(k)];
    return true;
  }
  const std::string& nm = tmp ? priadj.tmpnam : priadj.prmnam;
  const int ln = tmp ? priadj.tmplen : priadj.prmlen;
  std::string what = tmp ? "temporary" : "permanent";
  if (ln > 0) what += " (" + nm.substr(0, static_cast<std::size_t>(ln)) + ")";
  for (int u : {filpool.scrunt, iounit.errunt}) {
    if (u <= 0) continue;
    if (u == iounit.errunt) errhdr();
    writln("ERROR: The " + what + " prior adjustment factors hold no value for", u, 0, true);
    writln("       position " + std::to_string(t) + " of the series being adjusted.", u, 0, false);
  }
  abend();
  f = 1.0;
  return false;
}

bool prifac(double* out, int i1, int i2, int mode) {
  const bool add = mode == 1 || priadj.prmode >= 2;
  const double neutral = add ? 0.0 : 1.0;
  for (int t = i1; t <= i2; ++t) out[t] = neutral;
  for (int kind = 0; kind < 2; ++kind) {
    const bool tmp = kind == 0;
    if ((tmp ? priadj.ntmp : priadj.nprm) <= 0 || (tmp ? priadj.tmpidx : priadj.prmidx) < 1) continue;
    if (!tmp && trnopt.nprtyp == 0) continue;  // built-in factors only
    for (int t = i1; t <= i2; ++t) {
      double f = neutral;
      if (!prifct(tmp, t, f)) return false;
      out[t] = add ? out[t] + f : out[t] * f;
    }
  }
  return true;
}

void prtdmv(double* b1, double* a18, double* a2, double* td, int i1, int i2, int mode, bool tdpres,
            const double* p, int j1, int j2) {
  if (tdpres) {
    // The built-in factors go into the trading-day factors.
    for (int t = i1; t <= i2; ++t) {
      const double a = a2[t], q = p[t];
      td[t] = mode == 1 ? td[t] + a - q : td[t] * a / q;
      a18[t] = mode == 1 ? a18[t] - a + q : a18[t] / a * q;
    }
    for (int t = j1; t <= j2; ++t) a2[t] = p[t];
    tslcmp.prkind = -std::abs(tslcmp.prkind);
  } else {
    // The built-in factors go back into the series.
    for (int t = i1; t <= i2; ++t) {
      const double a = a2[t], q = p[t];
      b1[t] = mode == 1 ? b1[t] + a - q : b1[t] * a / q;
      a18[t] = mode == 1 ? a18[t] + a - q : a18[t] * a / q;
    }
    for (int t = j1; t <= j2; ++t) a2[t] = p[t];
    tslcmp.prkind = 0;
  }
}

void rmfctr(double* x, const double* fac, int first, int last, int mode) {
  for (int t = first; t <= last; ++t) {
    double e = 0.0;
    if (tslcmp.prkind > 1) {
      e = fac[t];
      if (priadj.ntmp > 0) {
        double f = 1.0;
        if (!prifct(true, t, f)) return;
        e = mode == 1 ? e - f : e / f;
      }
    } else {
      if (!prifct(false, t, e)) return;
    }
    x[t] = mode == 1 ? x[t] - e : x[t] / e;
  }
}

}  // namespace hv
