/*
** The span store of the sliding spans, as the adjustment calls it while a
** span is re-run (runctl.sspst SSPRUN), and the collector of the revision
** history, as it calls it while an end point is re-run (runctl.histst
** HSTRUN).  Both belong to the stability analyses, a floor above the
** moving-average method, the module and the composite that hand them each
** run's series, so these call them through the table stbhks, which the
** stability folder fills (stbhki, stability/stbhki.h) when a run of
** specifications starts; the routines and their contracts are
** stability's (ssstor in stability/sspans.h, rvstor in
** stability/history.h).
**
** Invariant: the table is filled once per process, before any re-run
** sets SSPRUN or HSTRUN, and never changes after; it is not state of a
** specification and has no reset.  A call through an empty entry must
** never happen.
*/
#pragma once

namespace hv {

// The kinds of series a span run stores.
inline constexpr int SSKTD = 1;  // trading-day factors
inline constexpr int SSKSF = 2;  // seasonal factors
inline constexpr int SSKSA = 3;  // seasonally adjusted series

// The kinds of series a history run hands to the collector.
inline constexpr int RVKSF = 0;  // seasonal factors
inline constexpr int RVKSA = 1;  // seasonally adjusted series
inline constexpr int RVKTR = 2;  // trend

struct Stbhks {
  void (*ssstor)(const double* x, int first, int last, int kind, const double* y) = nullptr;
  void (*rvstor)(const double* x, int pos, int mode, int kind, int sp, int cmpop, int cmpsta) = nullptr;
};
extern Stbhks stbhks;

}  // namespace hv
