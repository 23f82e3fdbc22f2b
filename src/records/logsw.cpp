/*
** The one definition of each record that logsw.h declares.  A record is
** defined in a source file, never inline in its header, so that the
** address sanitizer gives it redzones and sees a write past its end.
*/
#include "records/logsw.h"

namespace hv {

std::array<bool, NLOGSW + 1> logsw{};

}  // namespace hv
