/*
** The one definition of each record that rgmodel.h declares.  A record is
** defined in a source file, never inline in its header, so that the
** address sanitizer gives it redzones and sees a write past its end.
*/
#include "records/rgmodel.h"

namespace hv {

HV_CONSTINIT Rgmdsc rgmdsc;
Rgmnum rgmnum;
HV_CONSTINIT Rgmhld rgmhld;
HV_CONSTINIT Rgmbak rgmbak;

}  // namespace hv
