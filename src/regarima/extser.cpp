/*
** The series extended by the model's forecasts and backcasts for the
** seasonal adjustment, when the adjustment mode can take their values.
*/
#include <cassert>

#include "core/dates.h"
#include "core/messages.h"
#include "core/runrec.h"
#include "core/vecutl.h"
#include "hvlimits.h"
#include "records/adjopt.h"
#include "records/rgmodel.h"
#include "records/serspn.h"
#include "regarima/trnfcn.h"

namespace hv {

namespace {

// The first value the adjustment cannot take, 0 when none: a negative one
// under pseudo-additive adjustment, else one not above zero.
int first_bad(const double* v, int n) {
  for (int i = 1; i <= n; ++i)
    if (adjopt.psadd ? v[i] < 0.0 : v[i] <= 0.0) return i;
  return 0;
}

void warn(bool fcst) {
  const int scr = wrnunt(), err = iounit.errunt;
  if (adjopt.psadd) {
    writln(fcst ? "WARNING: Forecast extension cannot be done for pseudo-additive seasonal"
                : "WARNING: Backcast extension cannot be done for pseudo-additive seasonal",
           scr, err, true);
    writln(fcst ? "         adjustment due to negative values found in forecasts."
                : "         adjustment due to negative values found in backcasts.",
           scr, err, false);
  } else {
    writln(fcst ? "WARNING: Forecast extension cannot be done for multiplicative or log-"
                : "WARNING: Backcast extension cannot be done for multiplicative or log-",
           scr, err, false);
    writln("         additive seasonal adjustment due to negative or zero values", scr, err, false);
    writln(fcst ? "         found in forecasts." : "         found in backcasts.", scr, err, false);
  }
}

}  // namespace

int fcst_not_appended() {
  const int nf = serspn.nfcst > 0 ? serspn.nfcst : 0;
  const int nuse = serspn.nfcuse > 0 ? serspn.nfcuse : 0;
  return nuse < nf ? nf - nuse : 0;
}

void extser(const double* x, Date& xbeg, double* ext, bool& lok, double lam, const double* fcst,
            const double* bcst) {
  lok = true;
  const int nf = serspn.nfcst > 0 ? serspn.nfcst : 0;
  const int nbk = serspn.nbcst > 0 ? serspn.nbcst : 0;
  const bool test = !fpeq(lam, 0.0) && adjopt.tslmod != 1;
  if (nf > 0 && test && first_bad(fcst, nf) > 0) {
    lok = false;
    warn(true);
  }
  if (lok && nbk > 0 && test && first_bad(bcst, nbk) > 0) {
    lok = false;
    warn(false);
  }
  const int fob = extpos.fobpos, nobs = rgmdsc.nspobs;
  assert(fob - nbk >= 1 && fob + nobs - 1 + nf <= PLEN);  // the positions of the run fit the arrays
  for (int i = 1; i <= nobs; ++i) ext[fob + i - 1] = x[i];
  if (!lok) return;
  // Forecast j is dated j periods after the origin, which exclude moves
  // back from the last observation: the position after it takes the
  // first forecast not dated within the span.
  const int nskip = fcst_not_appended();
  for (int i = 1; i <= nf - nskip; ++i) ext[fob + nobs - 1 + i] = fcst[nskip + i];
  for (int i = 1; i <= nbk; ++i) ext[fob - i] = bcst[i];
  if (nbk > 0) addate(rgmdsc.mspbeg, rgmdsc.sp, -nbk, xbeg);
}

}  // namespace hv
