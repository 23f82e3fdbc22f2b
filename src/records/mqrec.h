/*
** The quality-statistics record of the moving-average adjustment: the
** monitoring statistics M1 to M11, Q with and without M2, their counts,
** and the two filter switches that decide which of them enter Q.  Read by
** the F 3 printout and the diagnostics writers.
**
** Lifetime: file (set_defaults gives the start values again before each
** specification).  The input validation sets stbsw and fsb35; the
** seasonal filter choice by global MSR may set or clear fsb35 again;
** mstats fills the rest for every direct and indirect adjustment.
**
** Invariants: mstat is indexed 1 .. 11 (slot 0 unused); after mstats the
** first nmstat values lie in [0, 3]; statistics not computed by the last
** call (M6 for the trend type, M8 to M11 when nmstat is 7) keep older
** values and are neither printed nor weighted.
*/
#pragma once

#include <array>

namespace hv {

inline constexpr int NMSTAT = 11;  // monitoring statistics M1 .. M11

struct Mqrec {
  std::array<double, NMSTAT + 1> mstat{};  // M1 .. M11, clipped to [0, 3]
  double q2stat = 0.0;  // Q without M2
  double qstat = 0.0;   // Q
  int nmstat = 0;       // statistics computed: 11, or 7 without M8 .. M11
  int nmfail = 0;       // statistics of 1 or more
  int nyrs = 0;         // years of the span (positions / period)
  // 1 when some period's seasonal filter is the stable one (a 3x15
  // replaced by it for a short series included): M8 .. M11 not computed.
  int stbsw = 0;
  // 1 when the final seasonal factors come from the 3x5 filter in every
  // period: M6 enters Q.
  int fsb35 = 0;
};

extern Mqrec mqrec;

}  // namespace hv
