/*
** Positions of a run's series: the observation flags of a change of
** regime and the four positions of the forecast-extended series, set from
** the series span and the model's period for each run and sliding span.
** They read the shared records of the reader, the model and the sliding
** spans, and sit with the date helpers so that the regression matrix and
** the run can both use them.
*/
#pragma once

#include "records/date.h"

namespace hv {

// Mark in lflags(1 .. 1800) the observations of a series starting at
// begdate that lie before chgdate (mode 1) or from chgdate up to
// observation n (other modes), by the model's seasonal period.
void setspf(const Date& begdate, const Date& chgdate, int mode, bool* lflags, int n);

// Set the four positions of the forecast-extended series (first backcast,
// first observation, last observation, last forecast) from the span
// record; nfx forecasts are counted in the observations, lall keeps every
// forecast, ndrop forecasts are dropped otherwise.
void setspn(int nfx, bool lall, int ndrop);

}  // namespace hv
