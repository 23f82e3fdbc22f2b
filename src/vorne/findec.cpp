/*
** findec: the final decomposition of a preadjusted series (see findec.h).
*/
#include "vorne/findec.h"

namespace hv {

Fdres fdres;

void fdrst() { fdres = Fdres{}; }

}  // namespace hv
