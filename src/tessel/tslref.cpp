/*
** tslref: the refusal of what this build of the moving-average
** adjustment does not do yet.  Kept in a file of its own so that the
** tests of the analysis sequence can put a stand-in in its place.
*/
#include <array>
#include <string_view>

#include "core/messages.h"
#include "core/runrec.h"
#include "records/optrec.h"
#include "records/rgmodel.h"
#include "tessel/tesselpt.h"

namespace hv {

/*
** tslref: see tesselpt.h.  The refusal is the program's one form
** (notbld), made before the first pass and A 1 so that a run with -v
** (which never adjusts) is not affected.
*/
bool tslref() {
  // Every part of the method is built now: nothing is refused.
  return false;
}

}  // namespace hv
