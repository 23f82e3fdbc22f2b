/*
** The one definition of each record that tblprt.h declares.  A record is
** defined in a source file, never inline in its header, so that the
** address sanitizer gives it redzones and sees a write past its end.
*/
#include "output/tblprt.h"

namespace hv {

Tblfmt tblfmt;

}  // namespace hv
