/*
** The signal-extraction module's components in the program's tables:
** vornsc brings the results the module handed over (records/vrnres.h) to
** the program's scale and completes their forecast stretch; vorntb prints
** and saves the vorne spec's tables 349 to 396, the force spec's tables
** 209, 210 and 217 and the spectrum of the module's extended residuals.
**
** Invariants: vornsc runs once per run of the module, on the held results
** in place; vorntb changes no held result but the SA series and the
** trend-cycle, from which it removes the series constant, and it leaves
** adjopt.tblprt as it found it, also when a print or save fails.
*/
#pragma once

namespace hv {

/*
** vornsc: in place on vrnres, from the first backcast to the last
** forecast: the seasonal, irregular, combined-factor and transitory
** results (in percent) divided by 100 unless the adjustment is additive
** (tslmod 1); the forecasts of the trend-cycle, SA series, irregular and
** transitory copied after the last observation (forecast k at position
** L + k; those of factors divided by 100 the same way), the seasonal
** keeping its own; the model's seasonal regression effects combined
** into the seasonal and combined factors and removed from the SA series.
**   tslmod  in  0 multiplicative, 1 additive, 2 log-additive
**   sp      in  periods a year (not read: the positions hold the calendar)
** Caller's promise: each component's forecasts cover the run's (asserted).
*/
void vornsc(int tslmod, int sp);

/*
** vorntb: the tables of the model-based adjustment, as their print and
** save requests ask (with lgraf the graphics copies but those of 352, 354,
** 358, 360, 368 to 373, 388, 389 and 396), over the saved span (from the
** first backcast or observation to the last forecast or observation, as
** the append switches say).  Reads vrnres, vrnhst, vssum, extpos,
** rgmdsc (span), sermap.speriod, adjopt.tslmod, serdsc.decpl,
** trnopt.trnpow, priadj.prcnst, mdlopt.trndtc, frcopt, rgefkd and the
** effect series serarr.rgfac, serarr.a1.  Copies the SA series over the
** observations and forecasts into tslfin.safin.  Fails through the abort
** flag (a save or print that fails), returning at once.
*/
void vorntb(bool lgraf);

}  // namespace hv
