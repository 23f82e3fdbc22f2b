/*
** prtmsr: the seasonal filters the history runs chose, table 242
** (contract in revtbl.h).  The print lays the codes of runs 1 .. N - 1 out
** year by period in the run's table layout (tblfmt), each code as a text
** in a number's field; the save file holds one end point a line.  The run
** on the whole series (run N) is in neither.
*/
#include <string>

#include "core/filpool.h"
#include "core/runrec.h"
#include "output/caption.h"
#include "output/tblcat.h"
#include "output/tblprt.h"
#include "platform/fmtio.h"
#include "records/hstopt.h"
#include "results/savlin.h"
#include "stability/revtbl.h"

namespace hv {

namespace {

// The three-character text of a filter code; three blanks for a code the
// moving seasonality ratio cannot choose.
std::string_view fltnam(int code) {
  static constexpr std::array<std::string_view, 4> NAMES{"   ", "3x3", "3x5", "3x9"};
  return code >= 1 && code <= 3 ? NAMES[static_cast<std::size_t>(code)] : NAMES[0];
}

}  // namespace

void prtmsr(const int* codes, const Date& date, int sp, int tbl) {
  Hstopt& h = hstopt;
  const bool lprt = tblflg.prttab[static_cast<std::size_t>(tbl)];
  const bool lsav = tblflg.savtab[static_cast<std::size_t>(tbl)];
  if (!lprt && !lsav) return;
  const int n = h.hend - h.hbeg;

  if (lprt) {
    const int o = iounit.outunt;
    h.run = 1;
    // 1. The caption of the table itself, from the catalogue.
    std::string title;
    if (!rvcapt(tbl, title)) return;
    prtshd(title, date, sp, n, true);
    if (runctl.errflg) return;
    // 2 to 4. The headings between two rules.
    const int w = tblfmt.tbwid;
    std::string rule(static_cast<std::size_t>((w + 1) * tblfmt.tbncol + 10), '-');
    rule[0] = ' ';
    wrtfmt(o, "(a)", rule);
    std::string text(static_cast<std::size_t>(PTHDR), ' ');
    text.replace(0, 5, " Year");
    text.append(tblfmt.tbchdr, static_cast<std::size_t>(PTHDR),
                static_cast<std::size_t>(sp * PTHDR));
    wrtfmt(o, std::string_view(tblfmt.tbhfmt), TxtArr{text.data(), sp + 1, PTHDR});
    wrtfmt(o, "(a)", rule);
    // 5. The row template, every number a text of w characters.
    const std::string_view yt = rowtpl(tblfmt.tbtmpl);
    const std::string s1 = w < 10 ? fmtstr("('a',i1)", w) : fmtstr("('a',i2)", w);
    const std::string s2 = fmtstr("('a',i2)", w + 2);
    std::string rfmt;
    int nout = 0;
    tmplfl(yt, rfmt, s1, s2, static_cast<int>(yt.size()), nout);
    rfmt.resize(static_cast<std::size_t>(nout));
    // 6. The rows, one a year; the first starts at the period of date.
    const std::string blank(static_cast<std::size_t>(w), ' ');
    int year = date.year;
    int k = 1;
    int p = date.period;
    while (k <= n) {
      FmtItems<PTCOL + 2> it;
      it.integer(year);
      for (int i = 1; i < p; ++i) it.text(blank);
      for (int i = p; i <= sp && k <= n; ++i, ++k) it.text(fltnam(codes[k]));
      wrtitm(o, rfmt, it);
      wrtfmt(o, "(a)", " ");
      p = 1;
      ++year;
    }
  }

  if (lsav) {
    int fh = 0;
    if (!rvopen(tbl, false, fh)) return;
    const char tc = spchar.tabch;
    putlin(fh, std::string("date") + tc + "sf");
    putlin(fh, std::string("----") + tc + "---");
    std::string line;
    for (int t = 1; t <= n; ++t) {
      h.run = t;
      line.clear();
      if (!rvdcod(date, sp, t, line)) return;
      line += tc;
      line += fltnam(codes[t]);
      putlin(fh, line);
    }
    fclose(fh);
  }
}

}  // namespace hv
