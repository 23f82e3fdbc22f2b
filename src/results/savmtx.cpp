/*
** The matrix save file (see savmtx.h).  Each line is built as one text,
** so that a matrix of any number of columns keeps one line per row.
*/
#include "results/savmtx.h"

#include <cassert>
#include <string>

#include "core/dates.h"
#include "core/filpool.h"
#include "core/messages.h"
#include "core/runrec.h"
#include "core/strlst.h"
#include "output/savtbl.h"
#include "results/savlin.h"

namespace hv {

void savmtx(int itbl, const Date& begdate, int sp, const double* x, int nrows, int stride,
            std::string_view labels, const int* ptrs, int ncol) {
  assert(sp >= 1 && nrows >= 0 && ncol >= 0 && stride >= ncol);  // caller's promise
  int fh = 0;
  bool lok = false;
  opnfil(true, false, itbl, fh, lok);
  if (runctl.errflg) return;
  if (!lok) {
    abend();
    return;
  }
  const char tab = spchar.tabch;
  std::string line = "Date", dash = "----";
  std::string name(labels.size() > 0 ? labels.size() : 1, ' ');
  for (int j = 1; j <= ncol; ++j) {
    int len = 0;
    strlel(labels, ptrs, ncol, j, name, len);
    if (runctl.errflg) return;
    line += tab;
    line.append(name, 0, static_cast<std::size_t>(len));
    dash += tab;
    adddsh(dash);
  }
  putlin(fh, line);
  putlin(fh, dash);
  for (int r = 1; r <= nrows; ++r) {
    Date d;
    if (!addate(begdate, sp, r - 1, d)) {
      abend();
      return;
    }
    line.clear();
    addint(line, sp > 1 ? d.year * 100 + d.period : d.year);
    for (int j = 1; j <= ncol; ++j) {
      line += tab;
      addnum(line, x[static_cast<std::size_t>((r - 1) * stride + j)]);
    }
    if (runctl.errflg) return;
    putlin(fh, line);
  }
  fclose(fh);
}

}  // namespace hv
