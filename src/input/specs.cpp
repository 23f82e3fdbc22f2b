/*
** Empty stages of the spec parsers and the routines of other subsystems
** that the specification reader calls (see specs.h).
*/
#include "input/specs.h"

namespace hv {

void gttrns(bool&) {}    // waits for the transform spec
void getreg(bool&) {}    // waits for the regression spec
void gttessel(bool&) {}  // waits for the tessel spec
void gtrvst(bool&) {}    // waits for the history spec
void gtsspn(bool&) {}    // waits for the slidingspans spec
void gtcomp(bool&) {}    // waits for the composite spec
void gtxreg(bool&) {}    // waits for the tesselregression spec
void gtfrce(bool&) {}    // waits for the force spec

// The parsers still to be built: transform (2), regression (4), tessel
// (11), history (12), slidingspans (13), composite (14), tesselregression
// (15), force (18).
bool spec_waiting(int idx) {
  return idx == 2 || idx == 4 || idx == 11 || idx == 12 || idx == 13 || idx == 14 || idx == 15 ||
         idx == 18;
}

void gtmdfl(bool&) {}                 // waits for the saved model file
void lomrgm() {}                      // waits for the change-of-regime regressors
void agrini(const double*, int) {}    // waits for the composite adjustment

}  // namespace hv
