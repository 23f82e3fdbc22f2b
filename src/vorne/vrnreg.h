/*
** The signal-extraction module's record of the regARIMA preadjustment of
** the series: the series as the host hands it over (before its
** correction), the effect arrays of each kind of deterministic effect and
** the flags of the preadjustment series that carry an effect.  The intake
** fills it; the opening of the report, the decomposition and the component
** tables read it.
**
** Lifetime: series (vrgrst, called by vrnrst, clears it).  Invariants: the
** rows are indexed like the module's series (observations, then forecast
** positions), at most PVSER values each; in logs an effect is a factor (1
** no effect), in levels an amount (0 no effect).
*/
#pragma once

#include <array>

#include "vorne/vrnhost.h"
#include "vorne/vrnstr.h"

namespace hv {

// The effect rows, in their order: the uncorrected series, level shifts,
// seasonal outliers, transitory outliers (AO and TC), Easter (holidays),
// deterministic trading day, then the eight preadjustment series in the
// order the host hands them over: separate, trend-cycle, calendar (the
// user seasonal), irregular, other SA-series, transitory, seasonal and
// business-cycle regression effects.
inline constexpr int VRY = 0, VRLS = 1, VRSO = 2, VRTO = 3, VREE = 4, VRTD = 5, VRSEP = 6,
                     VRTCR = 7, VRCAL = 8, VRIRR = 9, VROSA = 10, VRTRR = 11, VRSR = 12,
                     VRBCR = 13;
inline constexpr int NVROW = 14;

struct Vrnreg {
  // Row r, value i (1 .. PVSER) at eff[i + r * PVSER]: the eight
  // preadjustment rows are then the columns the host's gtvreg fills.
  std::array<double, NVROW * PVSER + 1> eff{};
  // flags(1 .. 8): 1 when the preadjustment series VRSEP + k - 1 carries
  // an effect.
  std::array<int, NPRAD + 1> rgflg{};

  double* row(int r) { return eff.data() + static_cast<std::ptrdiff_t>(r) * PVSER; }
  const double* row(int r) const { return eff.data() + static_cast<std::ptrdiff_t>(r) * PVSER; }
  bool seas() const { return rgflg[VRCAL - VRSEP + 1] == 1; }  // effects of the seasonal component
  bool trans() const { return rgflg[VRTRR - VRSEP + 1] == 1; }  // of the transitory component
};

extern Vrnreg vrnreg;

// vrgrst: every row and flag 0.
void vrgrst();

}  // namespace hv
