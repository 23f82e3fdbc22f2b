/*
** estpst: the parameter estimates and the roots of a model that gets no
** stochastic decomposition (see dcmstg.h).  A file of its own, so that
** the tests of the decomposition stage can link a routine of their own in
** its place.
*/
#include "vorne/dcmstg.h"
#include "vorne/estvrn.h"
#include "vorne/vrnmrp.h"

namespace hv {

void estpst() {
  Vpest m;
  estrpt(m);
  prpest(m);
}

}  // namespace hv
