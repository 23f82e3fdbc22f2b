/*
** mdlspn and prafce: the span words of a model span, and the average
** absolute percentage forecast errors (see fcst.h).
*/
#include <algorithm>

#include "core/dates.h"
#include "core/messages.h"
#include "core/runrec.h"
#include "platform/fmtio.h"
#include "regarima/fcst.h"

namespace hv {

// An end is moved only when its count is positive; otherwise spnend or mspbeg is used as the
// caller passed it and must already hold a date. A failed date step calls abend and returns,
// leaving the later outputs as they were.
void mdlspn(int sp, int nend, int nbeg, Date& mspbeg, Date& spnend, const Date& mdlbeg,
            const Date& mdlend, int& nspobs, int& spnidx, int& nfdat, const Date& sbeg,
            int nread, int nfcst, int nfcexc, int& nspdat, const Date& prfdat, int& prfbeg) {
  if (nend > 0 && !addate(mdlend, sp, nend, spnend)) {
    abend();
    return;
  }
  if (nbeg > 0 && !addate(mdlbeg, sp, -nbeg, mspbeg)) {
    abend();
    return;
  }
  int d = 0;
  if (!dtdiff(spnend, mspbeg, sp, d)) {
    abend();
    return;
  }
  // The distance is in periods, and adding 1 counts both ends: dates 11 apart make 12
  // observations.
  nspobs = d + 1;
  if (!dtdiff(mspbeg, sbeg, sp, d)) {
    abend();
    return;
  }
  spnidx = d + 1;
  nspdat = nread - spnidx + 1;
  // Forecast periods extend the count, but not past the data read: nread 120 with spnidx 13 gives
  // nspdat 108, so nspobs 100 and nfcst 12 give min(112, 108) = 108.
  nfdat = std::min(nspobs + std::max(nfcst - nfcexc, 0), nspdat);
  if (!dtdiff(mspbeg, prfdat, sp, d)) {
    abend();
    return;
  }
  prfbeg = d + 1;
}

void prafce(int unit, const double* ape, bool lout, bool lfcst) {
  if (!pgctl.rflag) wrtfmt(unit, "()");
  wrtfmt(unit, "(' Average absolute percentage error in ',a,' ',a,':')",
         lout ? "out-of-sample" : "within-sample", lfcst ? "forecasts" : "backcasts");
  if (pgctl.rflag)
    wrtfmt(unit,
           "('   Last year: ',f6.2,'      Last-1 year: ',f6.2,                '     Last-2 year: ',f6.2,/,'   Last three years:  ',f6.2,/)",
           ape[1], ape[2], ape[3], ape[4]);
  else
    wrtfmt(unit,
           "('  Last year: ',f6.2,'      Last-1 year: ',f6.2,                  '     Last-2 year: ',f6.2,/,'  Last three years:  ',f6.2,/)",
           ape[1], ape[2], ape[3], ape[4]);
}

}  // namespace hv
