/*
** estagn: the estimation stage entered again for a model the
** decomposition changed (see dcmstg.h).  A file of its own, so that the
** tests of the decomposition stage can link one of their own in its place.
*/
#include "vorne/dcmstg.h"
#include "vorne/estvrn.h"

namespace hv {

Vstep estagn(int from, int& status, std::string& msg) {
  return estvrn(from == 1 ? Estent::head : Estent::estim, status, msg);
}

}  // namespace hv
