/*
** The run header's keys of the diagnostics file written by the result
** files.  svfreq waits for the spectral diagnostics that own the
** frequencies; it is defined weak so that it is replaced when they land.
*/
#include "results/udgkey.h"

#include <string>

#include "platform/fmtio.h"

namespace hv {

void svdttm(int unit, std::string_view dattim) {
  std::string d(dattim);
  d.resize(24, ' ');
  wrtfmt(unit, "('date:',a)", d.substr(0, 15));
  wrtfmt(unit, "('time:',a)", d.substr(14, 10));
}

[[gnu::weak]] void svfreq(int, bool) {}  // waits for the spectral diagnostics

}  // namespace hv
