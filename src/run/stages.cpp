/*
** Empty stages of the subsystems still to be built (see stages.h).  Each
** is weak, so that a test program may link a recording stage in its place.
*/
#include "run/stages.h"

#include "core/messages.h"

#define WAITING [[gnu::weak]]

namespace hv {

WAITING void vornadj(bool) {}  // waits for the signal-extraction module

// The indirect adjustment of a composite aggregate by the module follows
// its direct adjustment in the same analysis, so it is refused where it
// would run: the aggregate's direct tables are written, and the
// specification ends with status 1 instead of passing the missing
// comparison as done.
WAITING void agr3s(bool, const Date&, bool) {
  notbld("the indirect adjustment of a composite (signal extraction)");
}

WAITING void revdrv(int, bool&, bool, bool, bool, bool, bool) {}  // waits for the stability analyses

}  // namespace hv
