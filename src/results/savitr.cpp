/*
** The iterations save file: an empty stage until the result files are
** built.  It is weak, so that a test program may link a recording one.
*/
#include "results/savitr.h"

namespace hv {

[[gnu::weak]] void savitr(bool, int, int, double, const double*, int) {}  // waits for the result files

}  // namespace hv
