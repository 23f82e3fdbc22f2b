/*
** prtd9a: the moving seasonality ratios by period (table D 9.A) and their
** diagnostics keys.  See tessel/d8brpt.h.
*/
#include <algorithm>
#include <array>
#include <string>

#include "core/runrec.h"
#include "output/tblprt.h"
#include "platform/fmtio.h"
#include "records/adjopt.h"
#include "records/serspn.h"
#include "tessel/d8brpt.h"

namespace hv {

// Writes three values per period, taken from one flat table, first as diagnostics keys and then as
// printed rows split into column blocks. The keys depend only on the diagnostics level, so they
// appear even when print is false; an auxiliary pass writes neither.
void prtd9a(bool print) {
  if (runctl.auxpas) return;
  const int sp = sermap.speriod;
  const auto& m = adjrea.msrtab;
  if (runctl.dglvl > 0)
    for (int j = 1; j <= sp; ++j)
      wrtfmt(iounit.udgunt, "('d9a.',i2.2,':',3(1x,E17.10))", j, m[static_cast<std::size_t>(j)],
             m[static_cast<std::size_t>(sp + j)], m[static_cast<std::size_t>(2 * sp + j)]);
  if (!print) return;

  const int unit = iounit.outunt;
  const int w = tblfmt.tbwid;
  const int ncol = tblfmt.tbncol;
  // The width's digit count picks the edit descriptor, so 9 gives f9.3 and 10 gives f10.3 with no
  // padding blank.
  std::string s1 = w < 10 ? fmtstr("('f',i1,'.3')", w) : fmtstr("('f',i2,'.3')", w);
  std::string s2 = fmtstr("('f',i2,'.3')", w + 2);
  std::string sfmt;
  int nout = 0;
  std::string_view st = rowtpl(tblfmt.tbtmpl + 1);
  tmplfl(st, sfmt, s1, s2, static_cast<int>(st.size()), nout);
  sfmt.resize(static_cast<std::size_t>(nout));

  // Rounds up so that a partial last block is kept: 12 periods in 5 columns give 3 blocks,
  // covering 1-5, 6-10 and 11-12.
  const int nblk = (sp + ncol - 1) / ncol;
  std::array<double, PTCOL + 1> row{};
  static constexpr std::string_view label[] = {"  I  ", "  S  ", "RATIO"};
  for (int b = 1; b <= nblk; ++b) {
    const int lo = (b - 1) * ncol + 1, hi = std::min(b * ncol, sp);
    prtcol(sp + 1, nblk == 1 ? 0 : b, ncol, w, sp, unit, 5, "     ", tblfmt.tbgval,
           tblfmt.tbgtot, std::string_view(tblfmt.tbhfmt), tblfmt.tbchdr);
    if (runctl.errflg) return;
    for (int r = 0; r < 3; ++r) {
      // Row r starts after r * sp values, and slot 0 of row stays unused because positions count
      // from 1.
      for (int j = lo; j <= hi; ++j)
        row[static_cast<std::size_t>(j - lo + 1)] = m[static_cast<std::size_t>(r * sp + j)];
      wrttbl(row.data(), 0, label[r], hi - lo + 1, 3, unit, sfmt, w, ncol, tblfmt.tbgyr,
             tblfmt.tbgval, tblfmt.tbgtot, 0, 0, 0, false);
      if (runctl.errflg) return;
    }
    wrtfmt(unit, "(//)");
  }
}

}  // namespace hv
