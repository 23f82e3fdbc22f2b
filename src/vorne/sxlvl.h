/*
** The components of the signal extraction in levels: the standard errors
** of the rates of growth of the trend-cycle and the SA series, the return
** of a log decomposition to levels with the bias correction the module's
** bias parameter asks for (every year: errlvl; the overall level, checked
** year by year: erryrs; none), the bias notes and annual averages that
** open Part 4 of the report (stage 11 of sigex), and the forecasts of the
** series and the components in levels with their standard errors
** (fcstcm, called by the hand-over).
**
** The record sxlvl keeps what the later stages read: the growth standard
** errors, the bias factors and check, the components in levels (levels
** model: as estimated, the SA series formed anew), the forecast vectors
** in levels and the level standard errors of the forecasts.  Lifetime:
** series (lvlrst, called by vrnrst); the levels stage (sxlvls, stage 10
** of the error analysis) resets it at its start, fcstcm clears its own
** part on entry.
**
** Layout: series from 1 (slot 0 unused): observations 1..nz, forecasts
** nz+1..nz+nf, and for the corrected SA series of errlvl positions up to
** PVSER; forecast vectors by horizon from 1 (PVEXT values at most, nfc
** of them filled); a multiplicative decomposition holds the trend-cycle
** and the SA series in levels and the seasonal, transitory and irregular
** components as factors times 100.
**
** Invariants: nrow <= PVNROW; nfc <= PVEXT; no routine here writes a
** position past PVSER of a series or past nfc of a forecast vector.
*/
#pragma once

#include <array>
#include <string_view>

#include "vorne/sigex.h"
#include "vorne/sxfcst.h"
#include "vorne/vrnstr.h"

namespace hv {

inline constexpr int PVLMQ = 12;     // periods a year the levels handle at most
inline constexpr int PVNROW = 12;    // revision steps of a period-to-period growth SE (mq or 2 mq)

using Lvser = std::array<double, PVSER + 1>;
using Lvfcs = std::array<double, PVEXT + 1>;

// The standard errors of the rates of growth (percentage points for a
// log decomposition, units of the series for an additive one).
struct Grwse {
  // Period-to-period rate: 0 the concurrent estimator, k after k more
  // periods, nrow + 1 the final estimator; nrow = 2 mq for mq < 6, else mq.
  std::array<double, PVNROW + 2> sgrtc{}, sgrsa{};
  int nrow = 0;
  // Annualised rates over j = 1..mq periods, concurrent and final (mq 4,
  // 6, 12 only; zeros otherwise).
  std::array<double, PVLMQ + 1> sagtc{}, sagsa{}, sagtcf{}, sagsaf{};
  // Annual centred rate: 1 concurrent, 2 final (not for mq 1: zeros); sacx
  // that of the series.
  std::array<double, 3> sactc{}, sacsa{}, sacx{};
};

struct Sxlvl {
  Grwse g;
  // The bias correction: seasonal and trend-cycle factors (1 unless bias
  // is 1), erryrs' check value (percent) and the large-bias flag
  // (chk > 0.5).
  double ba = 1.0, bb = 1.0, chk = 0.0;
  int bigrev = 0;
  bool notr = false;     // the model has no transitory component
  bool done = false;     // the levels stage ran for the series
  // The components in levels over 1..nz+nf (the irregular's forecast
  // positions as the conversion leaves them; errlvl's SA series further,
  // up to PVSER): the series (the levels the decomposition started from),
  // trend-cycle, SA series, seasonal, transitory, irregular.
  Lvser xl{}, tc{}, sa{}, se{}, tr{}, ir{};
  int nz = 0, nf = 0;
  // The forecast vectors by horizon, 1..nfc: the series, the SA series
  // (the seasonal's vector turned into SA forecasts) and the trend-cycle,
  // in levels once the stage ran (in a levels model as given).
  Lvfcs fx{}, fs{}, ft{};
  int nfc = 0;
  // Stage 11: the DAA measures (percent) of the SA series and the
  // trend-cycle, the years of the annual averages plus two and the
  // forecast years plus three.
  double daasa = 0.0, daatc = 0.0;
  int nyr2 = 0, nyf3 = 0;
  // fcstcm: the forecasts of the series in levels and the level standard
  // errors of the series, trend-cycle, SA series, seasonal factor and
  // transitory factor (ratio scale), by horizon 1..nf.
  std::array<double, PVFH + 1> fxl{}, sex{}, setc{}, sesa{}, sese{}, setr{};
};

extern Sxlvl sxlvl;

// lvlrst: sxlvl at its start values (series lifetime; called by vrnrst).
void lvlrst();

// ---------------------------------------------------------------------------
// Rates of growth

/*
** grwses: the standard errors of the rates of growth into g.
**   mq         periods a year (1..PVLMQ)
**   lam        1 additive decomposition (scale 0.01), else log (scale 1)
**   sda        standard deviation of the innovations
**   vttc, vtsa total error of the concurrent trend-cycle and SA estimators,
**              vftc, vfsa final error, vrtc, vrsa revision error: element 0
**              the variance (units of Var(a)), 1..mq the autocorrelations
**   wrtc, wrsa revision-error weights from 1, ncw the concurrent position;
**              read from ncw - nrow to ncw + mq/2
**   psi        the series model's psi-weights, weight j at ncw + 1 + j
** A negative variance expression gives 0.  The annualised values are
** written only for mq 4, 6, 12, the centred ones for mq >= 2; the others
** are 0.  Caller's promise: 1 <= mq <= PVLMQ, ncw > max(mq, nrow).
*/
void grwses(int mq, int lam, double sda, const double* vttc, const double* vtsa,
            const double* vftc, const double* vfsa, const double* vrtc, const double* vrsa,
            const double* wrtc, const double* wrsa, const double* psi, int ncw, Grwse& g);

// ---------------------------------------------------------------------------
// The bias corrections

/*
** errlvl: a log decomposition in levels with every year's mean corrected.
** In place: fx59, fs59, ft59 forecast vectors (1..nfc filled, logs in);
** tcmp, scmp, xser, trcmp, icmp, sacmp series from 1 (logs in; scmp and
** icmp not read) of PVSER values.  On return: fx59, ft59 levels (ft59
** corrected and smoothed); fs59 the corrected SA series beyond nz; tcmp
** levels corrected and smoothed; sacmp levels corrected (up to (K - 1) mq,
** within PVSER); trcmp factors times 100; scmp = 100 X / SA and icmp =
** 100 SA / (U TC / 100) over 1..nz + nf; xser unchanged.
**   mq, nf     periods a year, forecasts (nz + nf <= PVSER)
**   seasin     1: no seasonal component (fs59 then serves as SA forecasts)
**   notr       no transitory component
**   nz, per    observations, period of the first observation (1..mq)
**   nfc        forecasts filled in each vector (<= PVEXT)
** A period whose forecast horizon is past nfc adds nothing to its year's
** mean and is not corrected.  Prints nothing, cannot fail.
*/
void errlvl(double* fx59, double* fs59, double* ft59, double* tcmp, double* scmp,
            const double* xser, double* trcmp, double* icmp, double* sacmp, int mq, int nf,
            int seasin, bool notr, int nz, int per, int nfc);

/*
** erryrs: chk := 100 D / M, the mean absolute difference of the annual
** means of the series xorig (levels) and of the SA series exp(xser) /
** (exp(scmp) / ba) over the complete years from the first period-1
** observation on and floor(nf/mq) + 1 years into the forecasts (fx59,
** fs59 in logs, by horizon, those past min(nfc, 120) adding nothing),
** over the mean M of the SA annual means (1e-6 when |M| < 1e-8).  With
** seasin 1 the forecast SA values are not multiplied by ba.  nobs
** observations, per the period of the first (1..mq).
*/
void erryrs(int mq, int nf, const double* xorig, const double* xser, const double* scmp,
            const double* fx59, const double* fs59, double ba, double& chk, int seasin, int nobs,
            int per, int nfc);

// What the levels stage reads: the error analysis's arguments.  Series
// from 1 (observations 1..nobs, forecasts nobs+1..nobs+nf), in logs for a
// log decomposition; none of them is changed.
struct Lvlin {
  int mq = 12, nobs = 0, nf = 0;
  int lam = 1;            // 1 additive, 0 log decomposition
  int bias = 1;           // -1 every year, 1 overall level, 0 none
  int tdstoc = 0;         // the fourth component is a stochastic trading day
  int seasin = 1;         // seasonal AR coefficients (1: no seasonal)
  int trsw = 0, trnum = 1;
  double trvar = 0.0;     // transitory innovation variance
  int per = 1;            // period of the first observation
  int out = 0, unit = 0;  // output level (the bias line with 0), print unit
  double sda = 1.0;
  const double *vttc = nullptr, *vtsa = nullptr, *vftc = nullptr, *vfsa = nullptr;
  const double *vrtc = nullptr, *vrsa = nullptr;
  const double *wrtc = nullptr, *wrsa = nullptr, *psi = nullptr;
  int ncw = 0;
  const double *xser = nullptr, *tcmp = nullptr, *sacmp = nullptr, *trcmp = nullptr,
               *scmp = nullptr, *icmp = nullptr, *xorig = nullptr;
  // The forecast vectors (series, seasonal, trend-cycle) by horizon,
  // nfc of them filled (at most PVEXT).
  const double *fx59 = nullptr, *fs59 = nullptr, *ft59 = nullptr;
  int nfc = 0;
};

/*
** sxlvls: the levels stage of the error analysis on a: lvlrst; the growth
** standard errors (grwses) into sxlvl.g; the components copied into sxlvl
** and, for a log decomposition, turned into levels by the bias: -1 errlvl,
** 1 the mean factors ba, bb with erryrs' check (bigrev when above 0.5),
** else none; an additive decomposition only forms sa = xorig - S (- U
** with tdstoc) over the observations.  With a.out 0 the line
** "      BIAS PARAMETER =" and the bias on a.unit.  Caller's promises:
** 1 <= mq <= PVLMQ, nobs + nf <= PVSER, nfc <= PVEXT, every pointer set.
*/
void sxlvls(const Lvlin& a);

// ---------------------------------------------------------------------------
// Stage 11 and the forecasts in levels

/*
** sxbias: stage 11 of sigex from sxlvl: with a series, out 0 and a log
** model the bias note of vrnpar.bias; for a log model with mq > 1 the
** annual averages of series, SA series and trend-cycle over the complete
** years from the first period 1 and into the forecasts (printed with out
** 0), the DAA measures into sxlvl, summary fields 38, 39 and codes 1950,
** 1951; with out 0 the large-bias note (sxlvl.bigrev) and the heading of
** Part 4 (with the note on the standard errors for a levels model); with
** bias -1 the SA forecasts nz+1..nz+fh := those of the trend-cycle.
*/
void sxbias(Sxctx& c);

// The standard errors fcstcm reads (sestor's rows, log scale): element h
// the forecast h periods ahead, h = 1..nf.
struct Fcsse {
  const double *setc = nullptr, *sesa = nullptr, *sesea = nullptr, *setr = nullptr,
               *sefx = nullptr;
};

/*
** fcstcm: the forecasts of the series and components in levels with their
** standard errors, g(y, s) = (exp(y + z s) - exp(y - z s)) / (2 z):
**   x          the series, logs, forecasts at nz+1..nz+nf
**   tc, sa     trend-cycle and SA series in levels; se, tr factors x 100
**   ntcd, nsed, ntrd  denominator lengths (1: no such component)
**   trsw       the transitory switch; vu the transitory innovation variance
**   nz, nf     observations, forecasts (nf <= PVFH; nothing for nf <= 0)
**   z          interval multiplier (1.645)
**   out, unit  the page on unit only with out 0; trshrt the transitory's
**              short name ("TRANS", "TD.Stoch")
** sxlvl.fxl, sex, setc, sesa, sese, setr := the forecasts and standard
** errors (cleared first); codes 1205, 1206, 1256, 1257, 1258 (x 100, only
** with a seasonal), 1259 (ratio scale, only with a transitory).
*/
void fcstcm(const double* x, const double* tc, const double* se, const double* tr,
            const double* sa, int ntcd, int nsed, int ntrd, int trsw, int nz, int nf, double z,
            double vu, int out, const Fcsse& e, int unit, std::string_view trshrt);

}  // namespace hv
