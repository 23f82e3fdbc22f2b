/*
** sigex: the signal-extraction sequence of the module.  Once the module's
** driver has its ARIMA model of the series, sigex decomposes the model
** into component models, estimates the components, works out their
** errors, tests and levels, and hands the results to the host, in fifteen
** stages of fixed order.  Each stage is a routine of its own (the stage
** table Sxstg); the conditions that skip a stage are sigex's.
**
** The stages still to be built refuse themselves by name (the program's
** one refusal: an ERROR on the error file and the screen, the abort flag,
** status 1), so a specification that reaches one fails instead of passing
** an adjustment never made; the pages printed before stay in the report.
**
** Invariants: the forecast horizon of the context is at least
** max(8, 2 mq) once sigex has started, at most PVFH, and the observations
** with the forecasts fit the module's series arrays; a stage that sets the
** abort flag ends the sequence at once with result 0.
*/
#pragma once

#include <string>

namespace hv {

inline constexpr int PVFH = 120;  // forecasts the module's arrays hold (-120..120 around the end)

// The context of one call of sigex: the series, the model and the
// settings the driver hands over, and what the sequence hands back.
struct Sxctx {
  // In: the series.  Extended series (observations, then forecasts),
  // companion series and extended residuals, from index 1.
  const double* x = nullptr;
  const double* cmps = nullptr;
  const double* res = nullptr;
  // In/out: the model; the decomposition changes orders in place.
  int lam = 1;                      // 0 the model is in logs (multiplicative), 1 levels
  int p = 0, d = 1, q = 1, bp = 0, bd = 1, bq = 1;
  int mq = 12;                      // periods per year
  int imean = 0;
  int init = 0;                     // 2: the ARMA parameters are printed
  char chgltr = ' ';                // how the model was changed ('X', 'Y', 'Z')
  int nchg = 0;                     // model changes made for the series
  // In: the settings.
  int fh = 8;                       // forecast horizon (raised at entry)
  int noserie = 0;                  // 1: the model alone, no series
  int out = 0;                      // output level: 0 full report, 2 none
  bool finite = false;              // finite-sample diagnostics (vorne spec finite)
  int acfe = 0;                     // lags of the moments files (0: none)
  int hpcycle = -1;                 // long-term trend and cycle: >= 1 on, -1 automatic
  int rogtable = 1;
  double hplan = -1.0, hpper = -1.0, maxspect = 100.0;
  int posbphi = 0, printphtrf = 0;
  std::string tabtables;
  int model = 0, outna = 0, stochtd = -1;
  int iter = 0;                     // several-series mode: always 0 here
  double sdinno = 1.0;              // standard deviation of the innovations
  bool lgraf = false;               // the driver's -g flag
  // Out.
  int tdstoc = 0;                   // the fourth component is a stochastic trading day
  double trvar = 0.0;               // transitory innovation variance
  // Residual seasonality of the SA series: the verdict, then the
  // autocorrelation, non-parametric and spectral evidence (1 yes); the
  // spectral-evidence flags of the SA series, trend-cycle and irregular.
  int rsslev = 0, rssacf = 0, rssnp = 0, rssspc = 0;
  int nsa = 0, ntc = 0, nir = 0;
  // Component-model texts of the trend-cycle, seasonal, SA series,
  // transitory (or stochastic trading day) and irregular; blank or empty
  // when the component is absent.
  std::string mdtc, mds, mdsa, mdtr, mdir;
  // Starting values and their markers for the re-estimation after the
  // stochastic trading-day change: the AR(2) of the kept pair.
  double arini[2] = {0.0, 0.0};
  int armrk[2] = {0, 0};
};

// The stage table.  decomp returns 0 to go on, 1 or 2 for sigex to
// return (the model changed: estimate again, or approximated: evaluate
// again), 3 to end the sequence with result 0 (a failure already
// reported).
struct Sxstg {
  int (*decomp)(Sxctx&);   //  1 canonical decomposition and its admissibility
  void (*estmod)(Sxctx&);  //  2 estimator models and psi-weights
  void (*wkest)(Sxctx&);   //  3 finite-sample estimation of the components (with a series)
  void (*getdg)(Sxctx&);   //  3 finite-sample diagnostics (finite)
  void (*prwkfl)(Sxctx&);  //  3 the Wiener-Kolmogorov filters page
  void (*moments)(Sxctx&); //  4 moments files (acfe >= 1)
  void (*ccf)(Sxctx&);     //  5 crosscorrelations of the estimators, moment tests
  void (*fsdtbl)(Sxctx&);  //  5 finite-sample crosscorrelation tables and moment-test page (finite)
  void (*altund)(Sxctx&);  //  5 under- and over-estimation test (finite, or out 0)
  void (*filters)(Sxctx&); //  6 autocorrelations of the final estimators, concurrent filters
  void (*sterr)(Sxctx&);   //  7 standard errors of the estimates (with a series, out < 2)
  void (*spchk)(Sxctx&);   //  8 spectral checks and residual seasonality (with a series, mq 4 or 12)
  void (*sigsub)(Sxctx&);  //  9 error analysis
  void (*cycle)(Sxctx&);   // 10 long-term trend and cycle (hpcycle >= 1 or -1)
  void (*bias)(Sxctx&);    // 11 bias notes, annual averages, the Part 4 heading
  void (*part4)(Sxctx&);   // 12 Part 4 tables of the components
  void (*handov)(Sxctx&);  // 13 forecasts in levels and the hand-over to the host
  void (*forcng)(Sxctx&);  // 14 forcing of yearly totals and the component table file
  void (*closng)(Sxctx&);  // 15 rates of growth, final decomposition, cycle tables
};

// The stages as built (those still to come refuse themselves).
extern const Sxstg sxstgs;

/*
** sigex: run the sequence on c with the stages st.
** At entry: c.fh := max(c.fh, 8, 2 mq); with noserie 1, c.sdinno := 1.0;
** summary fields 1 to 8 (vssum.sda, mcol, p .. bq) := sdinno, imean and
** the orders.  Then the stages in order, each skipped by its condition
** (see Sxstg); a model-only run (noserie 1) ends after stage 10.  Returns
** 0 when the sequence ran to its end or was ended by
** a failure (the abort flag, already reported), 1 or 2 as decomp returns
** them.  Caller's promises: 1 <= mq <= 12, iter 0, fh <= PVFH and
** vrnstr.nz + fh within the module's series arrays (asserted).
*/
int sigex(Sxctx& c, const Sxstg& st = sxstgs);

}  // namespace hv
