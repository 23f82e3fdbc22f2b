/*
** The likelihood statistics of the last fitted regARIMA model, written
** only by prlkhd and read by every model comparison (the AIC tests, the
** automatic transformation choice and model identification, the model
** reports).
**
** Lifetime: file (set_defaults).  A criterion that could not be computed
** for the last fit keeps the value of the fit before it, or DNOTST when
** the estimation failed; eic is DNOTST when the EIC penalty is not set.
*/
#pragma once

#include "hvlimits.h"

namespace hv {

struct Lkstat {
  double aic = DNOTST;
  double aicc = DNOTST;   // F-corrected AIC, read by every AIC test
  double bic = DNOTST;
  double bicn = DNOTST;   // BIC per effective observation, unadjusted log likelihood
  double hq = DNOTST;     // Hannan-Quinn
  double lladj = DNOTST;  // log likelihood adjusted to the scale of the series as read
  double eic = DNOTST;
};

extern Lkstat lkstat;

}  // namespace hv
