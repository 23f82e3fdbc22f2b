/*
** The one definition of the record that vornsum.h declares.  A record is
** defined in a source file, never inline in its header, so that the
** address sanitizer gives it redzones and sees a write past its end.
*/
#include "records/vornsum.h"

namespace hv {

Vornsum vornsum;

}  // namespace hv
