/*
** The stages of the signal-extraction module that are still to be built.
** Each is weak, so that the subsystem that builds it replaces it (and
** removes it from here) and a test program may link a stage of its own.
** While they wait, stages_wait is true and the driver refuses the series
** before any of them runs; their waiting forms end the series.
*/
#include "vorne/dcmstg.h"
#include "vorne/vrndrv.h"

#define WAITING [[gnu::weak]]

namespace hv {

WAITING bool stages_wait() { return true; }

}  // namespace hv
