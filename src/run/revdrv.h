/*
** The revision-history driver: the re-runs of the analysis sequence, one
** per history end point, and what it prints after them.  It lives in run
** because it calls the sequence; its computations are in stability
** (stability/history.h, with the collector that the adjustment calls
** through tessel/stbhks.h; the tables in stability/revtbl.h).
*/
#pragma once

namespace hv {

/*
** revdrv: the revision-history analysis of one series, after its full run
** (and its sliding spans).
**   sfc     in  summary seasonal-filter code of the full run
**   lmodel  in/out  a regARIMA model is specified (the sequence may clear it)
**   tslreq, vrnreq  in  moving-average, model-based adjustment requested;
**           the runs after the last one that needs an adjustment work on
**           copies cleared for them (except the last end point)
**   cmpind, lcomp, lgraf  in  as for tesselari
** Reads the composite state and its component count from cmpst.
** Checks the options (revchk; histst 0 and a return when nothing is left),
** prints R 0, makes the model every run starts from (fixed groups,
** outliers removed until a run reaches their date, change-of-regime
** variables fixed), silences the runs, then re-runs the sequence with
** runctl.histst HSTRUN for every end point from prend to hend, collecting
** each run's estimates (the stores of records/rvarr.h, the likelihoods,
** coefficients and chosen filters), and with histst HSTAFT writes the
** notes, keys and revision tables.  auxpas is clear on every return.  A
** run whose estimation reached its iteration limit ends the run through
** abend; a run that leaves histst negative turns the analysis off
** (histst 0, histsa -1 when it was positive).  A history of more end
** points than the stores hold (PHRUN) ends the run with its ERROR.
** Not reentrant: works on the global records of the run.
*/
void revdrv(int sfc, bool& lmodel, bool tslreq, bool cmpind, bool vrnreq, bool lcomp, bool lgraf);

}  // namespace hv
