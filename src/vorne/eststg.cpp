/*
** The driver's estimation stage: estvrn from its start.  It has a file of
** its own so that the tests of the driver can link a recording stage in
** its place.
*/
#include "vorne/vrndrv.h"
#include "vorne/estvrn.h"

namespace hv {

Vstep estimation_stage(int& status, std::string& msg) { return estvrn(Estent::first, status, msg); }

}  // namespace hv
