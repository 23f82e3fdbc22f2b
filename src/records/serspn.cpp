/*
** The one definition of each record that serspn.h declares.  A record is
** defined in a source file, never inline in its header, so that the
** address sanitizer gives it redzones and sees a write past its end.
*/
#include "records/serspn.h"

namespace hv {

Extpos extpos;
Serspn serspn;
Sermap sermap;
std::array<double, PLEN + 1> serorg{};

}  // namespace hv
