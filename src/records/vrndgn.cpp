/*
** The one definition of each record that vrndgn.h declares.  A record is
** defined in a source file, never inline in its header, so that the
** address sanitizer gives it redzones and sees a write past its end.
*/
#include "records/vrndgn.h"

namespace hv {

Momtst momtst;
Fsdres fsdres;

}  // namespace hv
