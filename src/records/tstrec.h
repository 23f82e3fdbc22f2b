/*
** The seasonality-test record: the results of the F-tests for stable and
** moving seasonality, the Kruskal-Wallis test and the combined test for
** identifiable seasonality, read by the summary measures, the quality
** statistics, the diagnostics writers and the sliding-spans comparison.
**
** Lifetime: file.  Zero at the start of every specification (the
** reader's set_defaults), so that nothing of one series reaches the next
** in a metafile; within a specification a test that returns early (a zero
** residual mean square, a span re-run) leaves the values of the last test
** in place, and readers take what is there.
**
** Invariants: probability levels are in percent; the span slots are
** indexed by spanix, 1 .. PSPAN, and written only when spanix is in that
** range; t1 and t2 are at most 9; idseas is 1 or 2 once combft has run.
*/
#pragma once

#include <array>

namespace hv {

inline constexpr int PSPAN = 4;  // sliding spans compared at most

struct Tstrec {
  std::array<double, PSPAN + 1> spfsd8{};  // stable-seasonality F of each span
  std::array<double, PSPAN + 1> spfmsf{};  // moving-seasonality F of each span
  std::array<int, PSPAN + 1> spids{};      // identifiable-seasonality verdict code of each span
  int spanix = 0;     // span being re-run (1 .. PSPAN), set by the sliding-spans driver
  double fsd8 = 0.0;  // F for stable seasonality of D 8
  double fmsf = 0.0;  // F for moving seasonality
  double fsb1 = 0.0;  // F for stable seasonality of B 1
  double kwst = 0.0;  // Kruskal-Wallis statistic
  double psd8 = 0.0;  // probability levels (percent) of the four statistics
  double pmsf = 0.0;
  double psb1 = 0.0;
  double pkw = 0.0;
  double t1 = 0.0;    // combined-test ratios, at most 9
  double t2 = 0.0;
  int idseas = 0;     // 1 identifiable seasonality (verdict codes 0, 1), 2 not present (code 2)
};

extern Tstrec tstrec;

}  // namespace hv
