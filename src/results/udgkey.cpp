/*
** The run header's keys of the diagnostics file written by the result
** files.  svfreq reads the frequency grids the input validation built
** (spcgrd) and writes nothing else.
*/
#include "results/udgkey.h"

#include <array>
#include <string>

#include "core/runrec.h"
#include "records/spcgrd.h"

#include "platform/fmtio.h"

namespace hv {

void svdttm(int unit, std::string_view dattim) {
  std::string d(dattim);
  d.resize(24, ' ');
  wrtfmt(unit, "('date:',a)", d.substr(0, 15));
  wrtfmt(unit, "('time:',a)", d.substr(14, 10));
}

// svfreq: the frequency grid as the spectrum save files number it, so
// that a position of those files can be matched with its frequency.
// The record's positions count from 1, the keys from 0.
void svfreq(int sp, bool lsaveall) {
  const int u = iounit.udgunt;
  const Spcgrd& g = spcgrd;
  const bool monthly = sp == 12;
  wrtfmt(u, "(a,': ',i5)", "nspecfreq", lsaveall ? g.nspecfreq : PDSPFQ);
  wrtfmt(u, "(a,': ',i5)", "ntdfreq", g.ntdfreq);
  // Positions on the 61-point display grid: a monthly grid puts the
  // trading-day frequencies at 36 (the third, alternative one), 42 and 52.
  constexpr std::array<int, 2> tdmon{42, 52};
  constexpr std::array<int, 3> tdalt{36, 42, 52};
  constexpr std::array<int, 5> tdoth{5, 11, 35, 41, 46};
  for (int i = 1; i <= g.ntdfreq; ++i) {
    const auto k = static_cast<std::size_t>(i);
    wrtfmt(u, "(a,i1,'.',a,': ',f12.8)", "t", i, "freq", g.tdfreq[k]);
    if (lsaveall) {
      wrtfmt(u, "(a,i1,'.',a,': ',i5)", "t", i, "index", g.tdidx[k] - 1);
      wrtfmt(u, "(a,i1,'.',a,': ',i5)", "t", i, "index.lower", g.tdlow[k] - 1);
      wrtfmt(u, "(a,i1,'.',a,': ',i5)", "t", i, "index.upper", g.tdupp[k] - 1);
    } else {
      const int p = !monthly ? tdoth[k - 1] : g.ntdfreq == 3 ? tdalt[k - 1] : tdmon[k - 1];
      wrtfmt(u, "(a,i1,'.',a,': ',i5)", "t", i, "index", p);
    }
  }
  wrtfmt(u, "(a,': ',i5)", "nsfreqs", g.nsfreq);
  for (int i = 1; i <= g.nsfreq; ++i) {
    const auto k = static_cast<std::size_t>(i);
    wrtfmt(u, "(a,i1,'.',a,': ',f12.8)", "s", i, "freq", g.sfreq[k]);
    if (lsaveall) {
      wrtfmt(u, "(a,i1,'.',a,': ',i5)", "s", i, "index", g.sidx[k] - 1);
      wrtfmt(u, "(a,i1,'.',a,': ',i5)", "s", i, "index.lower", g.slow[k] - 1);
      if (i < g.nsfreq) wrtfmt(u, "(a,i1,'.',a,': ',i5)", "s", i, "index.upper", g.supp[k] - 1);
    } else if (monthly) {
      wrtfmt(u, "(a,i1,'.',a,': ',i5)", "s", i, "index", 10 * i);
    } else if (i <= 2) {
      wrtfmt(u, "(a,i1,'.',a,': ',i5)", "s", i, "index", 30 * i);
    }
  }
}

}  // namespace hv
