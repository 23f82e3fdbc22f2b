/*
** The one definition of each record that mastat.h declares.  A record is
** defined in a source file, never inline in its header, so that the
** address sanitizer gives it redzones and sees a write past its end.
*/
#include "records/mastat.h"

namespace hv {

Mastat mastat;
Mntarr mntarr;
Tdftbl tdftbl;
Eascnt eascnt;

}  // namespace hv
