/*
** The quality-statistics record of the moving-average adjustment, read by
** the F 3 statistics and the diagnostics writers; only the words in use so
** far are declared.  Start values are those of a run before any
** adjustment; the seasonal filter choice writes fsb35.  Lifetime: file
** (set_defaults gives the start values again before each specification).
*/
#pragma once

namespace hv {

struct Mqrec {
  // 1 when the global moving seasonality ratio chose the 3x5 filter from
  // its middle band and every period then uses code 0 or 2.
  int fsb35 = 0;
};

inline Mqrec mqrec;

}  // namespace hv
