/*
** The automatic choice of the transformation (function=auto): logs or
** none, by the AICC of one regARIMA model fitted to the series and to its
** logarithm, and the run set up for the choice.
*/
#pragma once

namespace hv {

// trnaic: choose trnopt.trnfun 1 (log, trnpow 0) or 4 (none, trnpow 1)
// for a specification whose function is auto (code 0 on entry, the run
// prepared as an additive one).  The model over the model span is the
// specification's (the airline model, or (0 1 1) when the regression
// has seasonal effects, under automatic identification or without a
// model); the log is chosen when AICC(no log) > AICC(log) + the transform
// aicdiff (aicopt.traicd); equality, or a fit without a fresh AICC,
// chooses none.  Prints under the aictransform table (the likelihood
// formulas under lformulas too), logs under the savelog switch
// autotransform, keys "aictest.trans.aicc.", "aictrans" and "finmode".
//   tslreq  in  the moving-average adjustment is requested (its mode
//               becomes multiplicative with the log)
//   lmodel  in  a regARIMA model is specified
// With the log: the adjustment modes, title words, print format, ratio
// prior factors (the leap year of td as "LPY" factors, the "Leap Year"
// regressor out) and neutral factor arrays of a multiplicative run.
// With none: prior factors 0 (or those of entry with the leap-year
// handling, the regressor back), adjust none.  Failure: an estimation
// error (its lines, the estimation's report, abend), a model that cannot
// be set up (its ERROR, abend), or a callee's abort flag.
void trnaic(bool tslreq, bool& lmodel);

}  // namespace hv
