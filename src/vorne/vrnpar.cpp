/*
** The one definition of the module's parameter set (vrnpar.h).
*/
#include "vorne/vrnpar.h"

#include "hvlimits.h"

namespace hv {

HV_CONSTINIT Vrnpar vrnpar;

}  // namespace hv
