/*
** chkvmd: the refusal of a regARIMA model the signal-extraction module
** cannot take, before the module is entered (see mdltrn.h).
*/
#include <string>

#include "core/filpool.h"
#include "core/messages.h"
#include "core/runrec.h"
#include "hvlimits.h"
#include "platform/fmtio.h"
#include "records/rgmodel.h"
#include "vorne/mdltrn.h"

namespace hv {

namespace {

// The refusals of a factor, on the output file, the error file and the
// screen, in that order: ERRORs, since they end the run (so the screen
// has them under -q too).  The line that the run stops follows the last
// of them, once.
void note_terms(int limit, const std::string& label) {
  errhdr();
  for (int unit : {iounit.outunt, iounit.errunt, filpool.scrunt})
    wrtfmt(unit,
           "(/,' ERROR: The VORNE signal extraction routines cannot',          ' process more than ',i3,/,'        ',a,' terms.')",
           limit, label);
}

void note_lags() {
  errhdr();
  for (int unit : {iounit.outunt, iounit.errunt, filpool.scrunt})
    wrtfmt(unit,
           "(/,' ERROR: The VORNE signal extraction routines cannot',          ' process missing lag models.')");
}

void note_stop() {
  for (int unit : {iounit.outunt, iounit.errunt, filpool.scrunt})
    wrtfmt(unit,
           "('        The program will stop executing; try specifying',        ' another ARIMA model.',/)");
}

}  // namespace

void chkvmd(int limit) {
  const Rgmdsc& m = rgmdsc;
  std::string lab;
  for (int f = m.kptr[1]; f <= m.kptr[3] - 1; ++f) {
    int s = 0, n = 0, step = 0;
    if (!mdlfct(f, lab, s, n, step)) return;
    // The refusal is made once the factor's lags have been looked at, so
    // that both NOTEs of one factor reach the files before they close.
    bool fail = false;
    if (n > limit) {
      note_terms(limit, lab);
      fail = true;
    }
    if (step > 0) {
      for (int j = 1; j <= n; ++j) {
        if (m.armlag[static_cast<std::size_t>(s + j - 1)] != j * step) {
          note_lags();
          fail = true;
        }
        if (fail) break;
      }
    }
    if (fail) {
      note_stop();
      abend();
      return;
    }
  }
}

}  // namespace hv
