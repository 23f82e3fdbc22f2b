/*
** Empty stages of the subsystems still to be built (see stages.h).  Each
** is weak, so that a test program may link a recording stage in its place.
*/
#include "run/stages.h"

#define WAITING [[gnu::weak]]

namespace hv {

WAITING void trnaic(bool, bool&) {}  // waits for automatic modelling

WAITING void vornadj(bool) {}  // waits for the signal-extraction module

WAITING void agr3() {}  // waits for the composite adjustment
WAITING void agr3s(bool, const Date&, bool) {}  // waits for the composite adjustment
WAITING void agr2(int, int, bool, const Date&, bool, bool) {}  // waits for the composite adjustment

WAITING void sspdrv(int, bool&, bool, bool, bool, bool, bool) {}  // waits for the stability analyses
WAITING void revdrv(int, bool&, bool, bool, bool, bool, bool) {}  // waits for the stability analyses

WAITING void svtukp(int, int) {}  // waits for the result files
WAITING void savpk(int, int, int, int) {}  // waits for the result files
WAITING void savtpk(int, int) {}  // waits for the result files

}  // namespace hv
