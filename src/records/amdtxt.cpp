/*
** The one definition of the record that amdtxt.h declares, and its
** writer.  A record is defined in a source file, never inline in its
** header, so that the address sanitizer gives it redzones and sees a
** write past its end.
*/
#include "records/amdtxt.h"

#include <string_view>

#include "hvlimits.h"

namespace hv {

HV_CONSTINIT Amdtxt amdtxt;

void setamt(const std::string& text) {
  const std::size_t n = text.size() < static_cast<std::size_t>(PAMDTX) ? text.size() : PAMDTX;
  amdtxt.txt.assign(PAMDTX, ' ');
  amdtxt.txt.replace(0, n, std::string_view(text).substr(0, n));
  amdtxt.len = static_cast<int>(n);
}

}  // namespace hv
