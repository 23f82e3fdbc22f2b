/*
** Empty stages of the spec parsers and the routines of other subsystems
** that the specification reader calls (see specs.h).
*/
#include "input/specs.h"

namespace hv {

void gttrns(bool&) {}    // waits for the transform spec
void gtiden(bool&) {}    // waits for the identify spec
void getreg(bool&) {}    // waits for the regression spec
void gtauto(bool&) {}    // waits for the automdl spec
void gtotlr(bool&) {}    // waits for the outlier spec
void gtchck(bool&) {}    // waits for the check spec
void gtfcst(bool&) {}    // waits for the forecast spec
void gttessel(bool&) {}  // waits for the tessel spec
void gtrvst(bool&) {}    // waits for the history spec
void gtsspn(bool&) {}    // waits for the slidingspans spec
void gtcomp(bool&) {}    // waits for the composite spec
void gtxreg(bool&) {}    // waits for the tesselregression spec
void gtvorne(bool&) {}   // waits for the vorne spec
void gtpick(bool&) {}    // waits for the pickmdl spec
void gtfrce(bool&) {}    // waits for the force spec
void gtmeta(bool&) {}    // waits for the metadata spec
void gtspct(bool&) {}    // waits for the spectrum spec

// The parsers built so far: series (1), arima (5), estimate (7).
bool spec_waiting(int idx) { return idx != 1 && idx != 5 && idx != 7; }

void gtmdfl(bool&) {}                 // waits for the saved model file
void stormdl(int, int, int) {}        // waits for the model snapshots
void rstmdl(int, int, int) {}         // waits for the model snapshots
void mdlbak(bool) {}                  // waits for the model snapshots
void lomrgm() {}                      // waits for the change-of-regime regressors
void agrini(const double*, int) {}    // waits for the composite adjustment

}  // namespace hv
