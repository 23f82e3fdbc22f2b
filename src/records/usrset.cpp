/*
** The one definition of each record that usrset.h declares.  A record is
** defined in a source file, never inline in its header, so that the
** address sanitizer gives it redzones and sees a write past its end.
*/
#include "records/usrset.h"

namespace hv {

Usrset& usrset() {
  static Usrset s;
  return s;
}

}  // namespace hv
