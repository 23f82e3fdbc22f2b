/*
** The work record of the regARIMA driver and its stages (arima.h): the
** working series, the residuals of the last estimation, the model-span
** shifts and the run-level words derived at the driver's entry.
**
** Lifetime: one call of arima (arwini gives the start values at entry).
** Invariants: y holds the transformed series from the first observation
** of the span (y[1]), nfdat values at most; res holds nres residuals of
** the last estimation, the last nobs of them the observations of the fit;
** d1, d2 >= 0.
*/
#pragma once

#include <array>

#include "hvlimits.h"

namespace hv {

struct Arwork {
  std::array<double, PLEN + 1> y{};      // working series
  std::array<double, PFROWS + 1> res{};  // residuals of the last estimation
  int ny = 0;     // values of y in the regression matrix (the span and the data after it)
  int nres = 0;   // their count
  int nobs = 0;   // observations of the fit (nspobs - nlost)
  int d1 = 0;     // periods the model span starts after the series span
  int d2 = 0;     // periods it ends before it
  int lomad0 = 0; // the adjust choice of the transform spec at entry
  double dflcv = DNOTST;  // default outlier critical value, DNOTST when none
  bool lmodel = false;  // the specification uses the regARIMA model
  bool rerun = false;   // a sliding-spans or history re-run
  bool keys = false;    // diagnostics-file keys are written
  bool lauto = false;   // the model is chosen automatically
  bool lauto2 = false;  // ... and this is not a re-run
  bool lotl = false;    // automatic outlier search requested
  bool adjreq = false;  // an adjustment is requested
  bool sxreq = false;   // the signal-extraction module adjusts: it reads the residuals' Q (acfsto.rsdq)
  bool tsterr = false;  // an AIC or chi-square test ended in an estimation error
  // Forecasts and backcasts: transformed scale and the scale of the data.
  std::array<double, PFCST + 1> ftrn{}, forg{}, brev{}, bfwd{};
};

extern Arwork arwork;

// arwini: the start values of arwork.  The working series y is cleared
// whole, except at the first start after inirun(true) (runctl.ldarw, which
// it clears), when it still holds the loader's zeros.
void arwini();

// The stages of the driver, in the order it runs them; each returns at
// once when the abort flag is set.
//   armdef  model definition and estimation (model not chosen
//           automatically): mdlok := true after the estimation
//   armrpt  sequence-outlier pruning and the model reports
//   archck  regression matrix, saved model, residuals, diagnostic checks
//   arfcst  forecasts, backcasts, extension, effects, hand-over, snapshot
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
void archck(bool lgraph);
void arfcst(bool& extok, bool& mvadj, bool& sxadj, bool lgraph);

// armatx: the regression matrix of the current model (rgmnum.regmat,
// nrxy, begxy) from the first ny values of the working series, with the
// forecast rows and nbcst backcast rows.  Failure: the abort flag.
void armatx(int ny, int nbcst);

// arspky: the key line of a span from (y1, p1) to (y2, p2): for sp 1
// the years, otherwise "1st month,1990 to 12th month,1995" style with the
// period word of the titles ("period" for a period other than 4 or 12).
void arspky(const char* key, int y1, int p1, int y2, int p2, int sp);

}  // namespace hv
