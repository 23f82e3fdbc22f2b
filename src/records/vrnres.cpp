/*
** The one definition of each record that vrnres.h declares.  A record is
** defined in a source file, never inline in its header, so that the
** address sanitizer gives it redzones and sees a write past its end.
*/
#include "records/vrnres.h"

namespace hv {

Vrnres vrnres;
bool vrnwrt = false;

}  // namespace hv
