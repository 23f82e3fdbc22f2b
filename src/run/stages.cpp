/*
** Empty stages of the subsystems still to be built (see stages.h).  Each
** is weak, so that a test program may link a recording stage in its place.
*/
#include "run/stages.h"

#include "core/messages.h"

#define WAITING [[gnu::weak]]

namespace hv {


}  // namespace hv
