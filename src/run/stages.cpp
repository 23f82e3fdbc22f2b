/*
** Empty stages of the subsystems still to be built (see stages.h).  Each
** is weak, so that a test program may link a recording stage in its place.
*/
#include "run/stages.h"

#include "core/messages.h"

#define WAITING [[gnu::weak]]

namespace hv {

WAITING void vorndg() {}  // waits for the signal-extraction module's diagnostics
WAITING bool vornwt() { return true; }

}  // namespace hv
