/*
** The automatic ARIMA model selection (automd, declared in
** automdl/amdsvc.h) and the routines it judges its models with: the
** residual statistics of the current model, the comparison of an
** identified model with the default model (no outlier search) or with the
** previous pass (with one), the overdifferencing test of the final
** checks, the complete copy of the estimated model that a comparison can
** fall back to, and the stop after estimation warnings that make the
** choice unreliable.
**
** Orders are (p d q)(bp bd bq).  Every routine returns at once when the
** abort flag is set.
*/
#pragma once

#include <array>
#include <string>

#include "hvlimits.h"

namespace hv {

// The orders of a model and whether it has a constant.
struct Amdord {
  int p = 0, d = 0, q = 0, bp = 0, bd = 0, bq = 0;
  bool mu = false;
};

// The residual statistics of a model (amdrsd).
struct Amdrst {
  double conf = 0.0;   // 1 - the p-value of the Ljung-Box Q at the last lag
  double q = 0.0;      // that Q
  int nlag = 0;        // its lags
  double sigma = 0.0;  // sqrt(sigsq)
  double tmean = 0.0;  // t-statistic of the residual mean
};

// What automd keeps of the default model (and of the reference model of
// the passes) for the comparisons.  Lifetime: one call of automd.
struct Amdkep {
  std::array<double, PFROWS + 1> res{};  // residuals of the default model
  int nres = 0;
  int nobs = 0;                          // ... and the observations of its fit
  std::array<double, PLEN + 1> y{};      // the working series
  std::array<double, PLEN + 1> prf{};    // the combined prior factors
  bool lpytd = false;                    // priadj.tdlpyr
  int aiearz = -1, aitdrz = 0;           // the AIC-test result words
  std::array<double, 5> aidl{};          // ... the AICC differences (aidltd, aidllm, aidlea, aidlus)
  std::string aicudg;                    // ... and the tests' diagnostics keys
  std::string otludg;                    // the diagnostics keys of its outlier search
  std::array<double, 4> cvdef{};         // critical values AO, LS, TC at the default model
  std::array<double, PLAG + 1> tdef{};   // t-values of the default ARMA coefficients
};

// The work series and matrix of one selection: y(1 .. ny) the working
// series, nrow the rows of the matrix, nobs the observations of the last
// fit, a(1 .. na) its residuals (room PFROWS); aicudg and otludg the
// diagnostics keys of the AIC tests and of the outlier search of the
// model in hand (the last ones run, or the default model's once it is
// put back), written once when the selection ends.
struct Amdwrk {
  double* y = nullptr;
  int ny = 0;
  int* nrow = nullptr;
  int* nobs = nullptr;
  double* a = nullptr;
  int* na = nullptr;
  std::string* aicudg = nullptr;
  std::string* otludg = nullptr;
};

// svrsmd: lsave copies the estimated model (counts, names, titles, types,
// coefficients and fixed flags, cross products, AR covariance work,
// Jacobian work, variance, matrix rows, user regressors, the effect kinds,
// the outlier types, the leap-year and trading-day prior words and the
// prior-adjustment kind) into the copy of this file; false puts it back.
// Neither the ARIMA operator structure nor the regression matrix is kept:
// the caller rebuilds them (setarm, the matrix) around a restore.  Not
// reentrant: the copy lives in its file.
void svrsmd(bool lsave);

// amdrsd: the residual statistics of the current model from the last
// nobs of a(1 .. na): the Ljung-Box Q about the residuals' mean over 24
// lags (sp 12), 8 (sp 1), 6 (sp 4 with 18 <= nobs <= 22), else 4 sp, the
// number halved (integer) when it is at least nobs, except in the 6-lag
// case; the degrees of freedom less the estimated ARMA coefficients.
// A series of residuals without variance leaves conf and q 0.
void amdrsd(const double* a, int na, int nobs, Amdrst& s);

// The model text of (p d q)(bp bd bq) into amdtxt.
void amdset(const Amdord& o);

// tstmd1: the comparison of the identified model cur with the default
// model (no outlier search): one insignificant highest-lag coefficient
// (|t| < 1.8, the four runs adding up to exactly 1) lowers its order and
// returns; otherwise the default model comes back when its residuals are
// not clearly worse (the four rules of conf, sigma and the first ARMA
// coefficient); then a significant default mean (tmean > 1.96) adds the
// constant under checkmu, or writes the WARNING without it.
//   w       in/out  the work series and matrix
//   def     in      the default model's statistics
//   cur     in/out  the current orders and constant state
//   lprt    in      table 43 is printed
//   k       in      what was kept of the default model
// A model that cannot be set up or a failed estimation: the abort flag.
void tstmd1(Amdwrk& w, const Amdrst& def, Amdord& cur, bool lprt, const Amdkep& k);

// The state of the passes with outlier identification that pass2 moves
// forward.
struct Amdpas {
  int pass = 1;       // the pass number
  int action = 0;     // 0 go on, 1 a new pass, 2 outliers again, 3 ARMA orders again
  bool same = false;  // the model is the same as the default
  double r = 1.0;     // the factor on the residual standard error
};

// pass2: the comparison of the current model (cur, its outlier count
// nautol, statistics s) with the reference model (ref, nref, sref): the
// reference comes back when the current one is not clearly better;
// ljungboxlimit is raised (0.025 on pass 1, else 0.015) and a Q below it
// passes; otherwise the critical values are lowered on pass 1 and a new
// pass asked for, or a fallback model (3 d q)(0 D 1) is estimated (p
// lowered while it fails to converge).
//   lprt43, lprt52  in  tables 43 and 52 are printed
// Fails (the abort flag): a model that cannot be set up, an estimation
// that fails, the fallback with p 0 still not converging (after the
// convergence ERROR of the selection).
void pass2(Amdwrk& w, Amdord& cur, Amdord& ref, int& nref, const Amdrst& s, Amdrst& sref,
           const Amdkep& k, bool lprt43, bool lprt52, Amdpas& ps);

// testodf: the overdifferencing test of the final checks: a nonseasonal
// MA operator whose coefficients add up to within 0.001 of 1 removes one
// difference and one MA order and adds the constant (checkmu; else the
// NOTE); with seasonaloverdiff the same for the seasonal part, which adds
// fixed seasonal regressors that stay only when their F test's p-value is
// at most 0.05.  The changed model is estimated.
//   cur     in/out  the orders
//   lpass   in      the later-pass switch of chkmu
//   lotl    in      the outlier search is on
//   lnoprt  in      -n is in force
//   lout    out     amidot's forecast-error switch
//   chg     out     the model changed
//   lprt    in      table 53 is printed
// Fails (the abort flag): an estimation that does not converge (the
// selection's convergence ERROR) or fails.
void testodf(Amdwrk& w, Amdord& cur, bool lpass, bool lotl, bool lnoprt, bool& lout, bool& chg,
             bool lprt);

// amdcnv: step G of the selection: estimate (rgarma with lest, the
// estimate spec's limits), prterr quietly; a fit that does not converge
// writes " ERROR: Estimation failed to converge during the automatic
// model" / "        identification procedure." after a blank line on the
// screen, the error file and (lout) the output file, then abends; a
// failure switch cleared by the estimation abends silently.  True when
// the run goes on.
bool amdcnv(Amdwrk& w, bool lest, bool lout);

// autoer: estimation warnings 11, 12, 13 and 16 end the run after their
// lines (output and error files, the screen's summary line); any other
// code returns at once.
void autoer(int code);

// prtord: the orders of o on the output file, "('  ',2(' (',i2,',',i2,
// ',',i2,')'))", with tail behind them when it is not empty.
void prtord(const Amdord& o, const char* tail = "");

// The orders and constant state of the model in the store.
Amdord curord();

// rstdef: the prior words of the kept model back (the series, the prior
// factors and the leap-year prior switches when priadj.tdlpyr differs
// from the kept one, aiearz always), then the saved model (svrsmd) and
// the regression matrix.  Failure: the abort flag.
void rstdef(Amdwrk& w, const Amdkep& k);

// lowcv: lower the critical value c of each identified outlier type (AO,
// LS, TC, by the switches of mdlopt) to max(c - reducecv c, 2.8), so that
// a value at or below 2.8 becomes 2.8; with lprt a line for each value
// that changed: the pass comparison's "    Critical Value for AO outlier
// id changed to: " (lfinal false) or the final checks' "Critical Value
// for AO outlier CHANGED TO:" between blank lines (lfinal), with the
// value (F12.3).  True when a value changed.
bool lowcv(bool lfinal, bool lprt);

// The group whose title is "Constant" (whole title, case ignored; with
// lpart a title that begins with it), 0 when none.
int amdcon(bool lpart);

}  // namespace hv
