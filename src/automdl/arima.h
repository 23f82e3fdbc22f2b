/*
** The regARIMA stage of the analysis of one series: the driver that the
** analysis sequence calls once per run and again in every sliding-spans
** or history re-run.  It lives with the automatic modelling, one floor
** above the model's own routines, because its automdl, pickmdl, AIC-test
** and outlier stages call that modelling; the routines below it
** (regarima) never call back up.
*/
#pragma once

namespace hv {

// arima: transform the prior-adjusted series, build the regression
// matrix, define, estimate and report the model, check its residuals,
// forecast and backcast, and hand the extended series and the regression
// effects (as factor series) to the adjustment; store the final model's
// snapshot.
//   lmodel  in      the specification uses the regARIMA model
//   mdlok   out     a model was estimated (false: none could be)
//   extok   in-out  the series could be extended by forecasts and
//                   backcasts (the caller sets it before the call)
//   mvadj   in-out  the moving-average adjustment is requested; cleared
//                   when it cannot be done
//   sxadj   in-out  the signal-extraction adjustment is requested; cleared
//                   with mvadj
//   lgraph  in      graphics output is requested
// A fatal error sets the abort flag (abend) and the driver returns at
// once, without further output.
void arima(bool lmodel, bool& mdlok, bool& extok, bool& mvadj, bool& sxadj, bool lgraph);

// The stages of the driver, in the order it runs them; each returns at
// once when the abort flag is set.
//   armdef  model definition and estimation (model not chosen
//           automatically): mdlok := true after the estimation
//   armrpt  sequence-outlier pruning and the model reports
// then the checks and forecasts, archck and arfcst (regarima/arimwk.h).
void armdef(bool& mdlok, bool lgraph);

// armaut: the automdl branch in place of armdef: the selection (automd)
// with its keys, the forecast check of rejectfcst, the log line, then
// amdend.  mdlok := a model was chosen; false when the selection switched
// itself off (the driver then returns).  sxadj: the run adjusts the
// series.
void armaut(bool& mdlok, bool sxadj);

// armpck: the pickmdl branch in place of armdef: the selection from the
// model list (automx) with its keys and log line, then amdend.  mdlok :=
// a model was chosen (or the default model serves for the preadjustment
// factors).
void armpck(bool& mdlok, bool sxadj);

// nochos: no model chosen by the model-list selection: no regression
// effect reaches the adjustment as a factor, no forecasts, the model span
// back to the series span (mdlspn), no model histories in the run's
// history and no history at all without an adjustment or an adjustment
// history to collect (runctl.histst cleared); with missing-value
// regressors and an adjustment requested its ERROR and no adjustment
// (mvadj, sxadj cleared); a failed last estimation ends the run.
void nochos(bool& mvadj, bool& sxadj);

// amdend: after an automatic choice: the AIC-test results with the
// status "selected " (keys, log), the trading-day, Easter and user AIC
// tests switched off, and with mdlok the snapshot of the chosen model.
// (The branch of no model chosen belongs to the model-list selection.)
void amdend(bool mdlok);
void armrpt(bool lgraph);

// arspky: the key line of a span from (y1, p1) to (y2, p2): for sp 1
// the years, otherwise "1st month,1990 to 12th month,1995" style with the
// period word of the titles ("period" for a period other than 4 or 12).
void arspky(const char* key, int y1, int p1, int y2, int p2, int sp);

}  // namespace hv
