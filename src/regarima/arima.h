/*
** The regARIMA stage of the analysis of one series: the driver that the
** analysis sequence calls once per run and again in every sliding-spans
** or history re-run.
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
// once, without further output.  A specification that asks for a stage
// this build does not have (automatic identification or selection,
// AIC tests, automatic transformation, the
// identify spec) is refused with an ERROR naming it.
void arima(bool lmodel, bool& mdlok, bool& extok, bool& mvadj, bool& sxadj, bool lgraph);

}  // namespace hv
