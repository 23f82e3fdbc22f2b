/*
** The stages of a run that belong to subsystems still to be built.  Each
** is an empty routine that produces nothing until its subsystem replaces
** it; the calls already stand where the run makes them, with the arguments
** the run hands over.
**
** Every waiting stage is defined weak (WAITING), so that the tests of the
** analysis sequence can link recording stages in their place; a subsystem
** that builds a stage removes it from stages.cpp.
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

namespace hv {

// Signal-extraction module: the transfer of its components into the
// program's tables (vornsc), the tables (vorntb) and its diagnostics
// (initdg, vorndg) are built (vorne/vorntb.h, vorne/vorndg.h, included
// here for the sequence).  The forcing of its adjusted series (vornfr) is
// built (composite/composite.h).

// Spectral and residual diagnostics (the peak summaries svtukp, savtpk and
// savpk are built: results/peaks.h, included here for the sequence).  table is the catalogue table the
// results print under (qs or qsind, npsa or npsaind); logreq asks for the
// log lines.  genqs, chqsea, gennpsa, spcdrv and prtukp are built
// (diagnostics/qs.h, diagnostics/npsa.h, diagnostics/spcdgn.h, included
// here for the sequence).

// Composite adjustment: both indirect adjustments of the aggregate (agr3,
// agr3s), the accumulation and the comparison (agr2) are built
// (composite/composite.h, included here for the sequence).

// Stability analyses: the sliding spans (run/sspdrv.h, their comparison
// in stability/ssap.h) and the revision history (run/revdrv.h, its
// tables in stability/revtbl.h) are built.


}  // namespace hv
