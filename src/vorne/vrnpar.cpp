/*
** The one definition of the module's parameter set (vrnpar.h).
*/
#include "vorne/vrnpar.h"

namespace hv {

Vrnpar vrnpar;

}  // namespace hv
