/*
** The record of the components in levels (sxlvl.h) and its reset.
*/
#include "vorne/sxlvl.h"

namespace hv {

Sxlvl sxlvl;

void lvlrst() { sxlvl = Sxlvl{}; }

}  // namespace hv
