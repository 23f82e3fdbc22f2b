/*
** The one definition of each record that f2rec.h declares.  A record is
** defined in a source file, never inline in its header, so that the
** address sanitizer gives it redzones and sees a write past its end.
*/
#include "records/f2rec.h"

namespace hv {

F2rec f2rec;

}  // namespace hv
