/*
** amidot (see amdid.h).
*/
#include <string>

#include "automdl/amdfit.h"
#include "automdl/amdid.h"
#include "core/filpool.h"
#include "core/messages.h"
#include "core/runrec.h"
#include "core/txtutl.h"
#include "output/tblcat.h"
#include "platform/fmtio.h"
#include "records/amdtxt.h"
#include "records/optrec.h"
#include "records/rgmodel.h"
#include "regarima/arimwk.h"
#include "automdl/amdsvc.h"

namespace hv {

namespace {

// Runs the outlier search on the model in the store with the print and save switches of tables 48
// to 50, then sorts its outcome. An abort, a failed estimation and a missing convergence each
// leave early, and only a clean finish reaches the rebuilding of the regression matrix.
bool prt(int t) { return tblflg.prttab[static_cast<std::size_t>(t)] && !runctl.auxpas; }
bool sav(int t) { return tblflg.savtab[static_cast<std::size_t>(t)] && !runctl.auxpas; }

}  // namespace

void amidot(double* a, int& na, double* y, int ny, int& nrow, int& nobs, bool& lout, bool& lok,
            std::string* udgbuf) {
  // 1. The search.
  Otlcall c;
  // otlset leaves the print, save and key switches alone, so they are filled in afterwards.
  otlset(c, y, mdlopt.outofs);
  c.prtst = prt(49);
  c.pritr = prt(48);
  c.svitr = sav(48);
  c.prfin = prt(50);
  c.svfin = sav(50);
  c.ludg = arwork.keys;
  if (udgbuf != nullptr) udgbuf->clear();
  c.udgbuf = udgbuf;
  // lok is passed as the search's lfret: a failed estimation clears it and hands the reporting to
  // this routine.
  idotlr(c, otlrea.critical.data(), nobs, a, na, lok, lout);
  // 2, 3.
  bool fail = false;
  if (runctl.errflg) {
    // An abort with lok still set did not come from a failed estimation, so the message below
    // would not fit.
    if (lok) return;
    fail = true;
  } else if (!rgmnum.estok) {
    if (prt(48))
      wrtfmt(iounit.outunt, "('        Rerun program trying one of the following:',/,           '          (1) Allow more iterations (set a larger ',             'value of maxiter).',/,                                           '          (2) Lower one of the values of maxorder.',             '        See ',a,' of the ',a,' ',a,' for more',/,                ' discussion.')",
             "Section 5", "Halvorix-Vornes", "Reference Manual");
    if (prt(43))
      wrtfmt(iounit.outunt, "(/,3x,'No models have been selected due to errors in model',         ' estimation.')");
    setamt("none");
    abend();
    return;
  } else {
    // The last estimation may count as converged although the search cleared lok; that is still a
    // failure.
    fail = !lok;
  }
  // 4.
  if (fail) {
    const int scr = filpool.scrunt, out = iounit.outunt;
    writln("ERROR: A model estimation error has occurred during outlier identification", scr, out, true);
    writln("       within the automatic model identification procedure; for more details,", scr, out,
           false);
    const std::string base = fnames.outnm.substr(0, static_cast<std::size_t>(lentrm(fnames.outnm)));
    writln("       check the error file (" + base + ").", scr, out, false);
    abend();
    return;
  }
  // 5.
  amdmat(y, ny, nrow);
}

}  // namespace hv
