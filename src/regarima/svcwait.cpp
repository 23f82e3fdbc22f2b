/*
** Empty stages of the later subsystems that the regARIMA stages call (see
** svcwait.h).  Each is weak, so that a test program may link a recording
** stage in its place; the subsystem that builds a stage removes it here.
** A stage with results returns the value that means "not available".
*/
#include "regarima/svcwait.h"

#define WAITING [[gnu::weak]]

namespace hv {


}  // namespace hv
