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

// The checks and forecasts of the driver (automdl/arima.h), the last of
// its stages; each returns at once when the abort flag is set.
//   archck  regression matrix, saved model, residuals, diagnostic checks
//   arfcst  forecasts, backcasts, extension, effects, hand-over, snapshot
void archck(bool lgraph);
void arfcst(bool& extok, bool& mvadj, bool& sxadj, bool lgraph);

// armatx: the regression matrix of the current model (rgmnum.regmat,
// nrxy, begxy) from the first ny values of the working series, with the
// forecast rows and nbcst backcast rows.  Failure: the abort flag.
void armatx(int ny, int nbcst);

}  // namespace hv
