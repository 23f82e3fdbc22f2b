/*
** The error analysis of the signal-extraction module ("PART 3 : ERROR
** ANALYSIS") and the two sigex stages around it:
**   spchk   stage 8: the spectral checks of the trend-cycle, SA series
**           and irregular estimates (vornsp), the spectral diagnostics
**           and the residual-seasonality test of the SA series;
**   errana  stage 9: the saved copy of the transitory estimate, the
**           revision-error inputs built from the psi-weights, sigsub and
**           summary fields 25 to 28;
**   sigsub  the error analysis itself: total and revision errors of the
**           concurrent trend-cycle and SA estimators, the revision
**           variance after further years and the convergence, the
**           seasonal revision one year ahead, the standard errors of the
**           recent estimates and forecasts (sestor) with their tables, the
**           significance of seasonality (sigseas, sigver), the sample
**           means, and then the levels (stage 10, a routine of its own).
**
** Records:
**   sestor  standard errors around the end of the series, positions
**           -PVFH..PVFH (sesa, setc, sesea, setr, srsa, srtc, srtr, srs:
**           position k at index k + PVFH) and horizons 1..PVFH (sefx, slot
**           0 unused).  Lifetime: series (sesrst, called by vrnrst);
**           sigsub rewrites positions -nf..nf, the others hold 0.
**   sgsrec  what one call of the error analysis leaves for the later
**           stages: the revision-error inputs, the total-error vectors,
**           the revision variances after k years, the convergence, the
**           seasonality verdicts (NOTSET until the test runs).  Lifetime:
**           one call of stage 9 (sgsrst at its start).
**
** Units: variances in units of the innovation variance Var(a); standard
** errors in the units of the series (logs for a log decomposition).
** Invariants: nf <= PVFH; mq <= PVVLG; revision weights w(1..PVWRV) with
** the concurrent estimator at PVNCW: w(PVNCW - k + 1) is the psi-weight
** of lag -k (k = 1..PVNCW), w(PVNCW + 1 + j) that of lag j.
*/
#pragma once

#include <array>

#include "hvlimits.h"
#include "vorne/sigex.h"
#include "vorne/vrnstr.h"

namespace hv {

inline constexpr int PVNCW = 550;            // position of the concurrent estimator in a weight sequence
inline constexpr int PVWRV = 2 * PVNCW + 1;  // weights of a revision-weight sequence (lags -550..550)
inline constexpr int PVVLG = 12;             // lags of an error-variance vector (mq at most 12)
inline constexpr int PVSE = 2 * PVFH + 1;    // positions -PVFH..PVFH of a standard-error row

using Servec = std::array<double, PVSE>;     // position k at index k + PVFH

// Index of position k (-PVFH..PVFH) in a standard-error row.
inline constexpr std::size_t sek(int k) { return static_cast<std::size_t>(k + PVFH); }

struct Sestor {
  Servec sesa{};    // total standard error of the SA-series estimator at position k
  Servec setc{};    // the same, trend-cycle
  Servec sesea{};   // the same, seasonal component
  Servec setr{};    // the same, transitory component
  std::array<double, PVFH + 1> sefx{};  // standard error of the h-step forecast of the series
  double sefsa = 0.0;                   // standard error of the final SA (and seasonal) estimator
  Servec srsa{};    // standard error of the revision of the SA-series estimator at k
  Servec srtc{};    // the same, trend-cycle
  Servec srtr{};    // the same, transitory component
  Servec srs{};     // the same, seasonal component
};

extern Sestor sestor;

// sesrst: sestor := 0 everywhere (series lifetime; called by vrnrst).
void sesrst();

using Errvec = std::array<double, PVVLG + 1>;  // 0 the variance, 1..mq the autocorrelations
using Wrvec = std::array<double, PVWRV + 1>;   // a weight sequence, from 1

struct Sgsrec {
  // In (formed by errana from the psi-weights): the revision weight
  // sequences of the trend-cycle, SA series, seasonal and transitory
  // estimators, the series model's psi-weights in the same arrangement,
  // and the revision errors of the concurrent trend-cycle and SA
  // estimators (0 the variance, 1..mq the autocorrelations) and the
  // transitory one's variance.
  Wrvec wrtc{}, wrsa{}, wrs{}, wrtr{}, psi{};
  Errvec vrtc{}, vrsa{};
  double vrtr = 0.0;
  // Out: the total error of the concurrent estimators (same layout).
  Errvec vttc{}, vtsa{};
  int nlag = 0;                  // mq, the lags of the vectors above
  int nfo = 0;                   // nf, the positions of sestor set
  // Revision variance after k = 0..5 further years (0 the concurrent one).
  std::array<double, 5 + 1> rvtc{}, rvsa{}, rvtr{};
  // Convergence in percent after y = 1..5 further years (slot 0 unused).
  std::array<double, 5 + 1> cvtc{}, cvsa{};
  // Seasonal revision variance i = 0..mq periods ahead of a projection
  // one year ahead, and the average percentage reduction in the RMSE.
  Errvec csea{};
  double pcsea = 0.0;
  // Final standard errors: trend-cycle, SA series, transitory.
  double sftc = 0.0, sfsa = 0.0, sftr = 0.0;
  // Seasonality verdicts of the historical, preliminary and forecast
  // estimators: -1 clearly significant, 0 borderline, 1 not significant;
  // NOTSET when the test did not run (no seasonal component, a final
  // standard error of zero, or a model-only run).
  int vhist = NOTSET, vprel = NOTSET, vfcst = NOTSET;
  // The transitory component: estimated (its forecasts go to the host),
  // shown in the seasonal tables, absent (read by the levels).
  bool trest = false, trshow = false, trabs = true;
  // The transitory estimate as stage 9 found it, observations then
  // forecasts (Part 4 of the report prints it for a levels model).
  std::array<double, PVSER + 1> trcpy{};
};

extern Sgsrec sgsrec;

// sgsrst: sgsrec at its start values (one call of stage 9).
void sgsrst();

// The arguments of sigsub that are not in sgsrec.  Series are indexed
// from 1: observations 1..nobs, forecasts nobs+1..nobs+nf; in logs for a
// log decomposition.
struct Sgsin;
// The levels stage of the error analysis (its stage 10), on its arguments.
using Sglvfn = void (*)(const Sgsin& a);

struct Sgsin {
  int mq = 12;          // periods per year, 1..12
  int nobs = 0;         // observations
  int nf = 0;           // forecasts held: max(8, 2 mq) <= nf <= PVFH
  int lam = 1;          // 1 additive decomposition, 0 log decomposition
  int out = 0;          // output level: lines are printed only with 0
  int iter = 0;         // several-series switch
  int noserie = 0;      // 1: the model alone; sigsub stops after sestor
  int bias = 0;         // bias-correction parameter (levels)
  int tdstoc = 0;       // 1: the fourth component is a stochastic trading day
  int trsw = 0;         // transitory switch of the decomposition
  int trnum = 1;        // coefficients of the transitory AR polynomial
  int seasin = 1;       // coefficients of the seasonal AR polynomial (1: no seasonal)
  bool finite = false;  // finite-sample diagnostics: their variances and percentages
  int unit = 0;         // print unit
  double sda = 1.0;     // standard deviation of the innovations
  double trvar = 0.0;   // transitory innovation variance (units of Var(a))
  double zq = 1.645;    // normal quantile of the outer confidence interval
  const double* vftc = nullptr;  // final error of the trend-cycle, 0..mq
  const double* vfsa = nullptr;  // final error of the SA series, 0..mq
  double vftr = 0.0;             // final error variance of the transitory
  const double* xser = nullptr;  // extended series (not changed)
  double* tcmp = nullptr;        // trend-cycle        (in/out)
  double* sacmp = nullptr;       // SA series          (in/out: forecasts)
  double* trcmp = nullptr;       // transitory         (in/out)
  double* scmp = nullptr;        // seasonal           (in/out)
  // Read by the levels (stage 10) only.
  double* icmp = nullptr;        // irregular, 1..nobs
  const double* xorig = nullptr; // series the additive SA series is formed from
  double* fx59 = nullptr;        // 120 forecasts of the series, seasonal, trend-cycle
  double* fs59 = nullptr;
  double* ft59 = nullptr;
  int nfc = 120;                 // forecasts filled in each of them (at most PVEXT)
  int per = 1;                   // period of the first observation
  Sglvfn levels = nullptr;       // stage 10 (sgslvl unless a test records it)
};

/*
** sgslvl: stage 10 of sigsub, the standard errors of the rates of growth
** and the components in levels: sxlvls (vorne/sxlvl.h) on a and the
** vectors of sgsrec, the weights at PVNCW; without a.xorig the levels
** of a.xser (a.lam 0: its exponential) serve as the series in levels.
*/
void sgslvl(const Sgsin& a);

/*
** sigsub: the error analysis of the component estimators, from the
** revision inputs of sgsrec (wrtc, wrsa, wrs, wrtr, psi, vrtc, vrsa, vrtr,
** weights at concurrent position PVNCW) and the arguments a.
** Stages: 1 total error of the concurrent estimators (sgsrec.vttc, vtsa),
** codes 1103, 1106, nlag := mq; 2 the heading " PART 3 : ERROR ANALYSIS";
** 3 the autocorrelation tables, or with a.finite the finite-sample
** variance table (fsdrev); 4 the revision variance after 0..5 further
** years (rvtc, rvsa, rvtr) and the convergence (cvtc, cvsa; fsdrev's with
** finite), fields 29 to 32, codes 1517, 1518; 5 the seasonal revision one
** year ahead (csea, pcsea; skipped when seasin is 1); 6 sestor over
** -nf..nf and the final standard errors (the return of a model-only run);
** 7 the recent-estimate tables and the forecast stage (the SA forecasts of
** a.sacmp, codes 1133 to 1143 and 1170 to 1172); 8 sigseas (verdicts in
** sgsrec, fields 40 to 43); 9 the sample means; 10 the levels.  Every line
** goes to a.unit when a.out is 0; nothing else depends on a.out but the
** forecast stage (printing off: only with lam 1 or iter not 0).  Stage 10
** is a.levels (sgslvl when not set).
** Caller's promises (asserted): 1 <= mq <= PVVLG, max(2 mq, 8) <= nf <=
** PVFH, nobs >= 3 mq (12 with mq 1) and nobs > max(2 mq, 8), the vectors
** and, unless noserie is 1, the series set.
*/
void sigsub(const Sgsin& a);

/*
** sigseas: the significance of seasonality of the historical, preliminary
** and forecast seasonal estimators from the t-values |scmp| / se (se the
** final standard error sefin for the historical estimator, sesea(k) of
** positions k = -mq+1..0 and 1..mq for the others; sesea as a sestor row,
** position k at sek(k)); the verdicts by sigver made consistent (an
** estimator never less significant than a less accurate one); fields 40
** to 42 := the 95% counts, 43 := vsfl43.  Skipped (counts 0, verdicts
** NOTSET, so that no verdict of an earlier series survives) when seasin
** <= 1 or |sefin| < 1e-8, the second with its note.
** With out 0 the section "SIGNIFICANCE OF SEASONALITY" and the confidence
** intervals around a seasonal factor of 100 (lam 0) or a component of 0.
** The historical periods are the mq from nf before the last observation,
** or the first mq when the series has no more than nf observations.
** Caller's promise: nf >= 2 mq, 1 <= mq <= PVVLG, nobs >= 3 mq (asserted).
*/
void sigseas(int seasin, int lam, double zq, const double* scmp, const double* sesea, double sefin,
             int nobs, int nf, int mq, int& vhist, int& vprel, int& vfcst, int out, int unit);

/*
** sigver: the verdict on t(1..n) (non-negative t-values) for mq periods a
** year: -1 clearly significant, 0 borderline, 1 not significant, by the
** counts of t-values strictly above the thresholds of mq (2, 3, 4, 6 or
** 12); 1 for any other mq or n < 1.
*/
int sigver(const double* t, int n, int mq);

/*
** spchk: stage 8 of sigex (with a series, mq 4 or 12): the peak codes of
** the trend-cycle (one difference; only when tcpres, the trend-cycle
** present), the SA series (one difference) and the irregular (none), each
** over nz values from 1, into module storage (vrnstr.pkcode 2, 1, 3) and
** c.ntc, c.nsa, c.nir; the residual-seasonality test of the SA series
** (c.rsslev, rssacf, rssnp, rssspc); with c.out 0 the spectral diagnostics
** (prspdg) and the test's verdict printed.  Caller's promise:
** 1 <= nz <= PVOBS.
*/
void spchks(Sxctx& c, const double* tc, const double* sa, const double* ir, int nz, bool tcpres);

/*
** errana: stage 9 of sigex: sgsrst, the copy of the transitory estimate
** (observations and forecasts) into sgsrec.trcpy, the revision inputs of
** sgsrec from the psi-weights of the estimators (weights by the layout of
** the file head; vrtc(0) the sum of the squared weights of lags -1..-550,
** vrtc(j) their lag-j products over vrtc(0), likewise SA, seasonal and
** transitory), sigsub, and summary fields 25 to 28 := sdinno sqrt(vttc(0),
** vtsa(0), vrtc(0), vrsa(0)).
*/
void errana(Sxctx& c);

// erranx: errana with lvl as sigsub's stage 10.
void erranx(Sxctx& c, Sglvfn lvl);

// spchk: stage 8 of sigex on the estimates of sxest (spchks over vrnstr.nz
// observations, the trend-cycle present when its AR polynomial has two
// coefficients or more).
void spchk(Sxctx& c);

}  // namespace hv
