/*
** The one definition of the module's preadjustment record (vrnreg.h) and
** its reset.
*/
#include "vorne/vrnreg.h"

namespace hv {

Vrnreg vrnreg;

void vrgrst() {
  vrnreg.eff.fill(0.0);
  vrnreg.rgflg.fill(0);
}

}  // namespace hv
