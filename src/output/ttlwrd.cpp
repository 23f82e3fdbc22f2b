/*
** The one definition of each record that ttlwrd.h declares.  A record is
** defined in a source file, never inline in its header, so that the
** address sanitizer gives it redzones and sees a write past its end.
*/
#include "output/ttlwrd.h"
#include "hvlimits.h"

namespace hv {

HV_CONSTINIT Ttlwrd ttlwrd;

}  // namespace hv
