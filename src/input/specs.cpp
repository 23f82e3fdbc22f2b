/*
** Empty stages of the spec parsers and the routines of other subsystems
** that the specification reader calls (see specs.h).
*/
#include "input/specs.h"

namespace hv {

void gttrns(bool&) {}    // waits for the transform spec

// The parser still to be built: transform (2).
bool spec_waiting(int idx) { return idx == 2; }

void lomrgm() {}                      // waits for the change-of-regime regressors
void agrini(const double*, int) {}    // waits for the composite adjustment

}  // namespace hv
