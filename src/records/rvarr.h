/*
** The history stores: every estimate a revision-history run leaves for
** the revision tables, indexed by the end point it belongs to (t = R -
** hbeg + 1 for the run ending at position R; 1 the first history end
** point, N = hend - hbeg + 1 the last).
**
** Lifetime: run.  The stores are written only while the history runs are
** under way (runctl.histst HSTRUN).  The driver clears the end points it
** will use before its loop, except the indirect accumulators iscon and
** islat, which grow over the components of a composite and are cleared
** with the composite's own accumulators (agrini).  A cell no run wrote
** keeps what it held: there is no missing-value marker.
**
** Layout: a series store holds end point t in slot t (slot 0 unused); a
** lag store holds the six slots of end point t side by side in row t,
** slot 0 the final estimate (from the last run) and slot k (1 .. NRVLAG)
** the estimate from the run that ended lag k periods later; fcsth holds
** the leads 1 .. NRVFS of end point t side by side in row t (slot 0
** unused).
**
** Units: seasonal factors times 100 unless the adjustment is additive;
** adjusted values and trends as they are; changes in percent, or as
** differences in an additive adjustment unless percent is asked.
**
** Bound: every end point lies in 1 .. PHRUN.  An adjusting history spans
** at most PYRS years of at most 12 periods (the largest period an
** adjustment accepts), so its end points and the year-ahead factors of
** its last run stay within PHRUN; the driver refuses a history of more
** end points before it runs.
*/
#pragma once

#include <array>

#include "hvlimits.h"

namespace hv {

inline constexpr int NRVLAG = 5;  // revision lags of the adjusted series and of the trend
inline constexpr int NRVFS = 4;   // forecast leads of the forecast history

using Rvser = std::array<double, PHRUN + 1>;
using Rvlag = std::array<std::array<double, NRVLAG + 1>, PHRUN + 1>;
using Rvfcs = std::array<std::array<double, NRVFS + 1>, PHRUN + 1>;

static_assert(PYRS * 12 + 12 <= PHRUN, "the end points of an adjusting history and the year-ahead "
                                       "factors of its last run fit the history stores");
static_assert(PHRUN <= PLEN, "an end point is a position of the series arrays");

struct Rvarr {
  Rvser sfcon;  // concurrent seasonal factor: at t from the run ending at t
  Rvser sfprj;  // projected factor for t: from the run that ended the year before
  Rvser sffin;  // final seasonal factor at t: from the last run
  Rvser sacon;  // concurrent seasonally adjusted value
  Rvlag salat;  // adjusted value: slot 0 final, slot k at lag sadjlags(k)
  Rvser iscon;  // concurrent indirect adjusted value, accumulated over the components
  Rvlag islat;  // indirect: slot 0 final, slot k at lag sadjlags(k)
  Rvser chcon;  // concurrent period change of the adjusted series
  Rvlag chlat;  // its changes: slot 0 final, slot k at lag sadjlags(k)
  Rvfcs fcsth;  // fcsth[t][k]: forecast of t made fstep(k) periods earlier
  Rvser trcon;  // concurrent trend
  Rvlag trlat;  // trend: slot 0 final, slot k at lag trendlags(k)
  Rvser tccon;  // concurrent change of the trend
  Rvlag tclat;  // its changes: slot 0 final, slot k at lag trendlags(k)
};

extern Rvarr rvarr;

/*
** clrrvs: clear end points first .. last of every store except the
** indirect accumulators iscon and islat, which a composite keeps over its
** components.  Caller's promise: 1 <= first, last <= PHRUN (an empty range
** clears nothing).  Cannot fail.
*/
void clrrvs(int first, int last);

// clrrvi: clear the indirect accumulators iscon and islat whole (a
// composite starts).
void clrrvi();

}  // namespace hv
