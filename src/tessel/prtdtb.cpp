/*
** prtdtb: table F 4, the trading-day factors by type of month.  It needs
** the month-type tables, which are not built yet; the stage is empty and
** weak, so that their subsystem replaces it.
*/
#include "tessel/tesselpt.h"

namespace hv {

[[gnu::weak]] void prtdtb() {
  // waits for the month types
}

}  // namespace hv
