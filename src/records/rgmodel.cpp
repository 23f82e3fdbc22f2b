/*
** The one definition of each record that rgmodel.h declares.  A record is
** defined in a source file, never inline in its header, so that the
** address sanitizer gives it redzones and sees a write past its end.
*/
#include "records/rgmodel.h"

namespace hv {

constinit Rgmdsc rgmdsc;
Rgmnum rgmnum;
constinit Rgmhld rgmhld;
constinit Rgmbak rgmbak;

}  // namespace hv
