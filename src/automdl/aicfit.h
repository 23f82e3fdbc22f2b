/*
** The scheme the AIC tests of the regression effects share: the work
** they are handed, the silent switch held while their table is not
** printed, one fit of a competing model with its likelihood statistics,
** the critical value of a comparison and the lines of a fit's AICC.
**
** A fit leaves the model store estimated; its AICC is DNOTST when the
** likelihood statistics could not give a fresh one (too few effective
** observations, a conditional likelihood, a failed estimation), and a
** comparison with a missing AICC keeps the model without the effect.
*/
#pragma once

#include <string_view>

#include "core/runrec.h"
#include "platform/fmtio.h"
#include "automdl/amdsvc.h"

namespace hv {

// aickey: a diagnostics key of a test (nothing without a.ludg), written
// to the diagnostics file or, when the caller keeps the keys of its last
// tests, appended to a.udgbuf.
template <class... T>
void aickey(const Aicarg& a, std::string_view tmpl, const T&... items) {
  if (!a.ludg) return;
  if (a.udgbuf != nullptr)
    fmtapp(*a.udgbuf, tmpl, items...);
  else
    wrtfmt(iounit.udgunt, tmpl, items...);
}

// The silent switch of a test: set while its table is not printed, so
// that the likelihood reports print nothing; restore gives the value it
// had (once; a second call does nothing).
struct Aicsil {
  bool saved = false, held = false;
  void hold(bool lprt);
  void restore();
};

// What an estimation's failure does inside a test.
enum class Aicfail {
  flag,   // automatic selection's failure sets the failure flag
  abend,  // ... ends the run (abend)
};

// aicfit: one fit of the model in the store: the free ARIMA slots take
// their starting values (armsav) when lsvarm, the regression matrix is
// built from a.y and the model estimated.  False when the test must end:
// the abort flag, or fail set (an error outcome of the estimation, codes
// 2, 3, 5, 9, 10, 14, 19 or negative; or a failed estimation under
// automatic selection when onauto is Aicfail::flag, otherwise that ends
// the run).  Any other outcome code is cleared and the fit counts.
bool aicfit(Aicarg& a, bool lsvarm, bool& fail, Aicfail onauto);

// aiclik: the likelihood statistics of the fit (printed under a.lprt,
// the formulas when lform); returns its AICC, DNOTST when none fresh.
double aiclik(const Aicarg& a, bool lform);

// aiccv: the critical value of a comparison of models df regression
// columns apart: under pvaictest the chi-square percent point at 1 - p
// less 2 df (0 for df < 1), else dflt.
double aiccv(int df, double dflt);

// True when the model with the effect is preferred: both AICCs present
// and their difference (without less with) strictly above cv.
bool aicwin(double without, double with, double cv);

// The decision line of a test under the aictest table: "(with aicdiff=
// cv) prefers model " what, or its p-value form, with the frame of
// asterisks.
void aicdec(double cv, std::string_view what);

}  // namespace hv
