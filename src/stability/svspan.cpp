/*
** svspan: the save file of one sliding-spans list (contract in ssap.h):
** a heading of TAB-separated column names, a line of dashes, then for
** every row of the spans its date (year x 100 + period), each span's
** value and the maximum difference in the save number format, DNOTST
** (-999) where a span does not cover the row or nothing was compared.
*/
#include <string>

#include "core/dates.h"
#include "core/filpool.h"
#include "core/messages.h"
#include "core/runrec.h"
#include "output/savtbl.h"
#include "results/savlin.h"
#include "stability/ssap.h"

namespace hv {

void svspan(const Ssmat& x, int k, const Sskmat& md, int tbl, int nspan, bool lgraph) {
  const Sscom& s = sscom;
  // 1.
  int fh = 0;
  bool lok = false;
  opnfil(true, lgraph, tbl, fh, lok);
  if (runctl.errflg) return;
  if (!lok) {
    abend();
    return;
  }
  // 2.
  const char tab = spchar.tabch;
  std::string head = "date", dash = "------";
  for (int j = 1; j <= nspan; ++j) {
    head += tab;
    head += "Span";
    head += static_cast<char>('0' + j);
    dash += tab;
    dash.append(23, '-');
  }
  head += tab;
  head += "Max_%_DIFF";
  dash += tab;
  dash.append(23, '-');
  putlin(fh, head);
  putlin(fh, dash);
  // 3. The rows of the spans.
  const Date d0{s.ssyr, s.ssper};
  std::string line;
  for (int r = s.ssper; r <= s.ssper + s.ssntot - 1; ++r) {
    Date d;
    if (!addate(d0, s.ssny, r - s.ssper, d)) {
      abend();
      return;
    }
    line.clear();
    addint(line, d.year * 100 + d.period);
    if (runctl.errflg) return;
    const auto rr = static_cast<std::size_t>(r);
    for (int j = 1; j <= nspan; ++j) {
      line += tab;
      addnum(line, x[static_cast<std::size_t>(j)][rr]);
    }
    line += tab;
    addnum(line, md[static_cast<std::size_t>(k)][rr]);
    if (runctl.errflg) return;
    putlin(fh, line);
  }
  // 4.
  fclose(fh);
}

}  // namespace hv
