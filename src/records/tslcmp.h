/*
** The final components of the moving-average adjustment that the
** diagnostics read: seasonal factors (D 10), seasonally adjusted series
** (D 11), irregular (D 13) and trend-cycle, the seasonally adjusted series
** and irregular modified for extreme values (E 2, E 3) and the
** extreme-value factors.  Indexed by position in the series arrays
** (records/serspn.h: extpos), slot 0 unused.  After the indirect
** adjustment of a composite aggregate they hold the indirect components.
**
** Lifetime: series (inifac clears them before every analysis that
** follows a write, tslewr below; the moving-average adjustment writes
** them).
*/
#pragma once

#include <array>

#include "records/serarr.h"

namespace hv {

// During the iterations the same arrays hold the components of the
// iteration under way; the D iteration leaves the final ones.
struct Tslcmp {
  Serbuf d10{};  // final seasonal factors
  Serbuf d11{};  // final seasonally adjusted series
  Serbuf d13{};  // final irregular
  Serbuf tal{};  // final trend-cycle (without the effects that belong to it)
  Serbuf si{};   // SI ratios (differences in additive mode) of the iteration
  Serbuf d12{};  // final trend-cycle with the effects that belong to it
  Serbuf d8{};   // SI ratios before extreme-value replacement (D 8)
  Serbuf d9{};   // replacement values of D 9 (-999 where none)
  Serbuf d16{};  // combined adjustment factors
  Serbuf bias{}; // bias factors of the log-additive trend-cycle
  Serbuf psa{};  // the preliminary adjusted series (b1 less D 10)
  Serbuf sns{};  // D 10 before shrinkage
  std::array<char, PLEN + 1> trnmrk{};  // marks of replaced trend-cycle values
  // The built-in prior adjustment (transform adjust: 2 lom, 3 loq, 4
  // lpyear, 1 or 0 none) as the adjustment of this run uses it: negated
  // once it has been moved into the regARIMA trading-day factors, 0 once
  // it has been put back into the series.  Set by tesselpt2.
  int prkind = 0;
};

extern Tslcmp tslcmp;

// The final series of the E and F tables besides modsa and modirr below.
// Lifetime: series, like tslcmp.
struct Tslfin {
  Serbuf e1{};     // original series modified for extremes (E 1)
  Serbuf safin{};  // final adjusted series (forced when forcing is on)
  Serbuf sarnd{};  // rounded adjusted series
  // Written by the E and F tables:
  Serbuf e11{};    // robust adjusted series (E 11)
  Serbuf e18{};    // final adjustment ratios (E 18)
  Serbuf f1{};     // MCD moving average of the adjusted series (F 1)
};

extern Tslfin tslfin;
// One scratch series shared by the seasonality tests and the replacement
// of extreme SI ratios; no caller keeps data in it across those calls.
extern Serbuf tslwrk;
extern Serbuf modsa;   // seasonally adjusted series modified for extreme values (E 2)
extern Serbuf modirr;  // irregular modified for extreme values (E 3)
extern Serbuf xevfac;  // extreme-value factors (B 20, C 20 of the iteration; 0 until set)

// tslewr: set by every writer of the arrays of tslcmp, tslfin.e11, e18,
// f1, modsa, modirr and xevfac as it takes hold of them (the first pass's
// holiday factors, the B, C and D iterations, the E and F tables, the
// indirect adjustment of a composite).  While it is false they hold what
// their last reset left, so inifac's reset skips them; the reset clears
// the mark.  tslcmp.prkind, which every run's first steps set, is not
// covered: inifac resets it every time.  (tslfin's e1, safin and sarnd are
// not reset by inifac, and not covered.)
extern bool tslewr;

}  // namespace hv
