/*
** The headers of the stages the analysis sequence calls after the
** adjustment (the signal-extraction module's tables and diagnostics, the
** spectral and residual diagnostics and their peak summaries, the
** composite adjustment, the sliding spans), gathered for the run's
** drivers (tesselari, tarnorun, sspdrv, revdrv).  It declares nothing of
** its own.
*/
#pragma once

#include "composite/composite.h"
#include "diagnostics/npsa.h"
#include "diagnostics/qs.h"
#include "diagnostics/spcdgn.h"
#include "records/date.h"
#include "results/peaks.h"
#include "stability/sspans.h"
#include "vorne/vorndg.h"
#include "vorne/vorntb.h"
