/*
** The D 8.B save file (see results/savd8b.h).
**
** Each data line is built in a 40-character buffer: the date label (six
** digits for the years a series may have), a TAB, the value in at most 22
** columns, and TAB, label, TAB, label.
*/
#include "results/savd8b.h"

#include <algorithm>
#include <cassert>
#include <string>

#include "core/filpool.h"
#include "core/messages.h"
#include "core/runrec.h"
#include "core/txtutl.h"
#include "output/savtbl.h"
#include "output/tblcat.h"
#include "platform/fmtio.h"

namespace hv {

void savd8b(int itbl, const Date& start, int first, int last, int sp, const double* values,
            const std::array<char, 2>* labels, std::string_view name, int nname, bool lgraph) {
  assert(first >= 1 && first <= last && last <= PLEN && sp >= 1);
  int fh = 0;
  bool lok = false;
  opnfil(true, lgraph, itbl, fh, lok);
  if (runctl.errflg) return;
  if (!lok) {
    abend();
    return;
  }
  const char tab = spchar.tabch;
  std::string col(name.substr(0, static_cast<std::size_t>(std::clamp(nname, 0, static_cast<int>(name.size())))));
  col += '.';
  col.append(tblext[static_cast<std::size_t>(itbl)]);
  wrtfmt(fh, "(a:,a,a,a,a,a,a)", "date", tab, col, tab, "Ext&Otl_Label", tab, "LS_Label");
  wrtfmt(fh, "(a:,a,a,a,a,a,a)", "------", tab, std::string(23, '-'), tab, "-", tab, "-");
  constexpr int PSVLN = 40;
  std::string line(PSVLN, ' ');
  for (int i = first; i <= last; ++i) {
    Date d;
    if (!addate(start, sp, i - 1, d)) {
      abend();
      return;
    }
    line.assign(PSVLN, ' ');
    int ipos = 1;
    itoc(sp > 1 ? d.year * 100 + d.period : d.year, line, ipos);
    if (runctl.errflg) return;
    line[static_cast<std::size_t>(ipos - 1)] = tab;
    ++ipos;
    dtoc(values[i], line, ipos);
    if (runctl.errflg) return;
    std::string_view row(line.data(), static_cast<std::size_t>(ipos - 1));
    const std::array<char, 2>& lb = labels[i];
    wrtfmt(fh, "(a:,a,a,a,a)", row, tab, std::string_view(&lb[0], 1), tab,
           std::string_view(&lb[1], 1));
  }
  fclose(fh);
}

}  // namespace hv
