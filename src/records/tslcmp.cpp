/*
** The one definition of each record that tslcmp.h declares.  A record is
** defined in a source file, never inline in its header, so that the
** address sanitizer gives it redzones and sees a write past its end.
*/
#include "records/tslcmp.h"

namespace hv {

Tslcmp tslcmp;
Tslfin tslfin;
Serbuf tslwrk{};
Serbuf modsa{};
Serbuf modirr{};
Serbuf xevfac{};
bool tslewr = false;

}  // namespace hv
