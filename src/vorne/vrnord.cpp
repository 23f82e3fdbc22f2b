/*
** vrnord (vorndg.h): the orders of the model the module used, from the
** results its decomposition handed over.  A file of its own, so that the
** history driver reads them without the module's diagnostics writer,
** whose place the tests of the analysis sequence take with a recording
** stage.
*/
#include <cassert>

#include "hvlimits.h"
#include "records/vrnres.h"
#include "vorne/vorndg.h"

namespace hv {

bool vrnord(int sp, int& p, int& d, int& q, int& bp, int& bd, int& bq) {
  assert(sp >= 1 && sp <= PSP);
  const Vrnres& r = vrnres;
  if (r.i1010 == NOTSET || r.i1011 == NOTSET || r.i1012 == NOTSET || r.i1013 == NOTSET ||
      r.i1016 == NOTSET || r.i1017 == NOTSET)
    return false;
  p = r.i1010, q = r.i1011, bp = r.i1012 / sp, bq = r.i1013 / sp, d = r.i1016, bd = r.i1017;
  return true;
}

}  // namespace hv
