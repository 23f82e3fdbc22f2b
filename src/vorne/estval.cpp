/*
** estval: what the decomposition reads of the estimation stage (see
** dcmstg.h).  A file of its own, so that the tests of the decomposition
** stage can link values of their own in its place.
*/
#include "vorne/dcmstg.h"
#include "vorne/estvrn.h"

namespace hv {

void estval(Vestv& e) {
  e.wmean = vrnest.wmean;
  e.sda = vrnest.sda;
  e.seasnp = vrnest.frd;
}

}  // namespace hv
