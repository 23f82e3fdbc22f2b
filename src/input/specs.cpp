/*
** Empty stages of the spec parsers and the routines of other subsystems
** that the specification reader calls (see specs.h).
*/
#include "input/specs.h"

namespace hv {

// No spec parser is still to be built.
bool spec_waiting(int) { return false; }

void agrini(const double*, int) {}    // waits for the composite adjustment

}  // namespace hv
