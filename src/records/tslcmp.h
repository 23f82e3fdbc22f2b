/*
** The final components of the moving-average adjustment that the
** diagnostics read: seasonal factors (D 10), seasonally adjusted series
** (D 11), irregular (D 13) and trend-cycle, the seasonally adjusted series
** and irregular modified for extreme values (E 2, E 3) and the
** extreme-value factors.  Indexed by position in the series arrays
** (records/serspn.h: extpos), slot 0 unused.  After the indirect
** adjustment of a composite aggregate they hold the indirect components.
**
** Lifetime: series (inifac clears them before every analysis; the
** moving-average adjustment writes them).
*/
#pragma once

#include "records/serarr.h"

namespace hv {

struct Tslcmp {
  Serbuf d10{};  // final seasonal factors
  Serbuf d11{};  // final seasonally adjusted series
  Serbuf d13{};  // final irregular
  Serbuf tal{};  // final trend-cycle
};

inline Tslcmp tslcmp;
inline Serbuf modsa{};   // seasonally adjusted series modified for extreme values (E 2)
inline Serbuf modirr{};  // irregular modified for extreme values (E 3)
inline Serbuf xevfac{};  // extreme-value factors (0 until the method sets them)

}  // namespace hv
