/*
** The one definition of each record that adjopt.h declares.  A record is
** defined in a source file, never inline in its header, so that the
** address sanitizer gives it redzones and sees a write past its end.
*/
#include "records/adjopt.h"

namespace hv {

Adjopt adjopt;
Adjrea adjrea;
std::array<bool, PLEN + 1> obsflg{};

}  // namespace hv
