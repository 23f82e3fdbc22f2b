/*
** tslref: the refusal of what this build of the moving-average
** adjustment does not do yet.  Kept in a file of its own so that the
** tests of the analysis sequence can put a stand-in in its place.
*/
#include <string>

#include "core/messages.h"
#include "core/runrec.h"
#include "records/frcopt.h"
#include "records/optrec.h"
#include "tessel/tesselpt.h"

namespace hv {

/*
** tslref: see tslcmp.h.  The refusal is one ERROR line on the screen and
** the error file, made before the first pass and A 1 so that a run with
** -v (which never adjusts) is not affected.
*/
bool tslref() {
  const char* what = nullptr;
  if (xrgopt.xregst != XRGNON)
    what = "the irregular-component regression (tesselregression spec)";
  else if (frcopt.frctyp > 0)
    what = "forcing of yearly totals (force spec type)";
  else if (frcopt.frcrnd)
    what = "rounding of the seasonally adjusted series (force spec round)";
  if (what == nullptr) return false;
  errhdr();
  std::string msg = "ERROR: This version of the program cannot yet do ";
  msg += what;
  msg += ".";
  writln(msg, filpool.scrunt, iounit.errunt, true);
  abend();
  return true;
}

}  // namespace hv
