/*
** The check and repair of nonpositive trend-cycle values (see chktrn.h).
**
** Invariant: replacement runs left to right, so the left neighbour of a
** value is already positive (original or replaced) and its right
** neighbour is the nearest original positive value.
*/
#include "tessel/chktrn.h"

#include <cassert>

#include "core/messages.h"
#include "core/runrec.h"
#include "hvlimits.h"
#include "platform/fmtio.h"
#include "records/serspn.h"

namespace hv {

// Tests the trend over its whole extended range and returns early when nothing needs repair.
// Otherwise it records where the bad values lie before changing any of them, warns, repairs trend
// in place, and ends with a cause chosen from that record. On both early returns inspan and marks
// keep whatever the caller had in them, so they carry meaning only after a repair.
void chktrn(double* trend, int part, int tno, char* marks, bool& withfcst, bool& inspan) {
  const int pb = extpos.fbcpos, pf = extpos.fobpos, pl = extpos.lobpos, pe = extpos.lfcpos;
  assert(pb >= 1 && pb <= pf && pf <= pl && pl <= pe && pe <= PLEN);
  bool allpos = true;
  // The test is written as greater than zero so that a NaN, for which every comparison is false,
  // counts as nonpositive here and in the later loops.
  for (int t = pb; t <= pe; ++t) allpos = allpos && trend[t] > 0.0;
  if (allpos) {
    withfcst = false;
    return;
  }
  // Without one positive value there is nothing to replace the others by
  // (a series of zeros, or values that are not numbers after an overflow).
  bool anypos = false;
  for (int t = pb; t <= pe && !anypos; ++t) anypos = trend[t] > 0.0;
  if (!anypos) {
    const char letter = part >= 1 && part <= 3 ? static_cast<char>('A' + part - 1) : 'D';
    writln(fmtstr("('ERROR: No value of the trend cycle estimates (',a1,i3,') is greater than zero;')",
                  letter, tno),
           filpool.scrunt, iounit.errunt, true);
    writln("       the nonpositive values cannot be replaced.", filpool.scrunt, iounit.errunt, false);
    abend();
    // Going on would be wrong here: with no positive value both searches below fail, and the
    // replacement would read trend[pe + 1].
    return;
  }
  // withfcst widens the tested span to the forecasts; backcasts never count towards inspan.
  const int send = withfcst && pe > pl ? pe : pl;
  inspan = true;
  for (int t = pf; t <= send; ++t) inspan = inspan && trend[t] > 0.0;
  // Marks and inspan must be set before the repair loop, which leaves no nonpositive value to
  // find.
  for (int t = pb; t <= pe; ++t) marks[t] = trend[t] > 0.0 ? ' ' : '*';

  // Only the messages depend on this; the repair runs in either case.
  const bool talk = !runctl.auxpas;
  if (talk) {
    const int scr = wrnunt(), err = iounit.errunt;
    const char letter = part >= 1 && part <= 3 ? static_cast<char>('A' + part - 1) : 'D';
    writln("WARNING: At least one negative value was found in one of the trend", scr, err, true);
    writln(fmtstr("('         cycle estimates (',a1,i3,').  Negative value(s) will be replaced')",
                  letter, tno),
           scr, err, false);
    writln("         either by the mean of its two closest neighbors that are greater", scr, err,
           false);
    writln("         than zero, or by the nearest value that  is greater than zero", scr, err,
           false);
    writln("         (if the value is on either end of the series).", scr, err, false);
  }

  for (int t = pb; t <= pe; ++t) {
    if (trend[t] > 0.0) continue;
    int l = t - 1;
    while (l >= pb && !(trend[l] > 0.0)) --l;
    int r = t + 1;
    while (r <= pe && !(trend[r] > 0.0)) ++r;
    const bool hasl = l >= pb, hasr = r <= pe;  // one at least: a value is positive
    // For 4, -1, 0, 8 the second value becomes (4 + 8) / 2 = 6, and the third then uses that 6,
    // giving (6 + 8) / 2 = 7. A leading run has no left neighbour, so its first value copies the
    // nearest positive on the right.
    trend[t] = hasl && hasr ? (trend[l] + trend[r]) / 2.0 : hasl ? trend[l] : trend[r];
  }

  if (!talk) return;
  const int scr = wrnunt(), err = iounit.errunt;
  if (!inspan) {
    // Forecasts and backcasts are named as a possible cause only when the series was extended at
    // either end.
    if (pf > pb || pe > pl) {
      writln("         These are often caused by substantial outliers in the original", scr, err,
             true);
      writln("         series, or poor forecasts and/or backcasts.  Users should", scr, err, false);
      writln("         fit a regARIMA model to the series using outlier regression", scr, err,
             false);
      writln("         variables to correct for such effects, and check the fit of", scr, err,
             false);
      writln("         any existing regARIMA model, using the diagnostics in the", scr, err, false);
      writln("         check spec.", scr, err, false);
    } else {
      writln("         These are often caused by substantial outliers in the original", scr, err,
             true);
      writln("         series.  Users should fit a regARIMA model to the series", scr, err, false);
      writln("         using outlier regression variables to correct for such effects.", scr, err,
             false);
    }
  } else {
    writln("         These are often caused by poor forecasts and/or backcasts.", scr, err, true);
    writln("         Users should check the fit of any existing regARIMA model,", scr, err, false);
    writln("         using the diagnostics in the check spec.", scr, err, false);
  }
}

}  // namespace hv
