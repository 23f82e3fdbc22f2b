/*
** Lines of the tab-separated save files (see savlin.h).
*/
#include "results/savlin.h"

#include "core/runrec.h"
#include "core/txtutl.h"
#include "platform/fmtio.h"

namespace hv {

void addint(std::string& line, int ival) {
  // Twelve places are enough for the longest 32-bit value, -2147483648, which takes 11.
  std::string buf(12, ' ');
  int ipos = 1;
  itoc(ival, buf, ipos);
  if (runctl.errflg) return;
  // ipos starts at 1 and ends one past the last digit, so ipos - 1 is the length.
  line.append(buf, 0, static_cast<std::size_t>(ipos - 1));
}

void addnum(std::string& line, double x) {
  const int w = savfmt.width > 0 ? savfmt.width : 1;
  std::string buf(static_cast<std::size_t>(w), ' ');
  int ipos = 1;
  dtoc(x, buf, ipos);
  if (runctl.errflg) return;
  line.append(buf, 0, static_cast<std::size_t>(ipos - 1));
}

void addcnt(std::string& line, int ival) {
  // 7 becomes 07; 12 and negative values get no zero.
  if (ival >= 0 && ival < 10) line += '0';
  addint(line, ival);
}

void adddsh(std::string& line) {
  // A negative width would convert to a huge unsigned count, so it adds no dashes.
  line.append(static_cast<std::size_t>(savfmt.width > 0 ? savfmt.width : 0), '-');
}

void putlin(int unit, const std::string& line) { wrtfmt(unit, "(a)", line); }

}  // namespace hv
