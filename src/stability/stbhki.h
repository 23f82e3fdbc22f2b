/*
** The filling of the table through which the adjustment hands its
** re-runs' series to the stability analyses (tessel/stbhks.h).
*/
#pragma once

namespace hv {

// stbhki: point stbhks at the span store (ssstor) and the history
// collector (rvstor).  Called when a run of specifications starts, before
// any re-run; calling it again changes nothing.  Cannot fail.
void stbhki();

}  // namespace hv
