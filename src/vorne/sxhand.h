/*
** The long-term trend and cycle of the signal extraction, its Part 4
** tables of the components in levels with the real-time estimates, and
** the hand-over of the components to the host (stages 10, 12 and 13 of
** sigex), with the printers of the final decomposition's forecast table,
** one-year period row and standard errors of revision (prfctb, prprow,
** prsrev) and the models of the split's estimators (sxcmp1, sxcmp2).
**
** The record sxhnd keeps what the later stages read: the split (filter,
** models, long-term trend, cycle, their level forms and revision standard
** errors, the cycle report's status), the preadjustment component and the
** real-time estimates the component table file writes, and the presence
** tests the hand-over made.  Lifetime: series (hndrst, called by vrnrst);
** the cycle stage rewrites the split's part at its start, the Part 4
** stage the real-time part.  Series are 1-based over the observations and
** the forecasts (nz + fh values), polynomials full forms from 0 with
** their lengths.
**
** Invariants: 0 <= nrt <= PVRTM; every stored polynomial length is within
** PVMUL; hpcycle is the value the cycle stage ended with (0: no split).
*/
#pragma once

#include <array>

#include "vorne/sigex.h"
#include "vorne/vrnpoly.h"
#include "vorne/vrnreg.h"
#include "vorne/vrnstr.h"

namespace hv {

inline constexpr int PVRTM = 48;   // real-time estimates kept (4 mq for mq 12)
inline constexpr int PVHPW = PVOBS + 1;  // weights of an estimator of the split (2 nw + 1, nw PVOBS / 2)

using Sxser = std::array<double, PVSER + 1>;
using Hpoly = std::array<double, PVMUL>;

struct Sxhnd {
  // The split.  hpcycle as the automatic choice left it (0: none made);
  // the filter: its origin (1 lambda from the period, 0 from the default
  // period, 2 the period from lambda), lambda, period, MA (1, th1, th2),
  // the variance ratios of the long-term trend and of the cycle and the
  // partial-fraction numerator g(0..2).
  int hpcycle = 0;
  int hpmode = 0;
  double hplan = 0.0, hpper = 0.0;
  std::array<double, 3> hpth{1.0, 0.0, 0.0};
  double hprl = 0.0, hprc = 0.0;
  std::array<double, 3> hpg{};
  // Models of the long-term trend and of the cycle (units of Var(a)):
  // AR, MA with their lengths, innovation variance; flag 1 when the
  // target's differencing exceeds 2 or it carries seasonal differences.
  Hpoly ltar{}, ltma{}, cyar{}, cyma{};
  int nltar = 1, nltma = 1, ncyar = 1, ncyma = 1;
  double ltvar = 0.0, cyvar = 0.0;
  int hpflag = 0;
  // The cycle report's status: 0, 1 (unit AR roots of the cycle), 3 (a
  // log model whose cycle variance sdinno^2 V passes 138).
  int cycst = 0;
  // Final-error variances of the cycle and of the long-term trend from
  // sxcmp2 (units of Var(a); 0 and flag 2 when one came out negative).
  double fevc = 0.0, fevl = 0.0;
  int fevflg = 0;
  // The cycle's spectrum on the module's 300-point grid (1..300), for the
  // cycle report.
  std::array<double, 300 + 1> spcy{};
  // Series of the split, 1..nz+fh: long-term trend and cycle as the
  // filter gives them (in logs for a log model), their level forms
  // (exp(t) and 100 exp(c) in logs), the series the cycle was taken from
  // (t + c, exp(t + c) in logs), the regression parts of the long-term
  // trend and of the cycle (0 in levels, 1 in logs) and the revision
  // standard errors of both (the cycle's times 100 in logs).
  Sxser lt{}, cy{}, ltl{}, cyl{}, hpsrc{}, ltreg{}, cyreg{}, selt{}, secy{};
  // The preadjustment component (1..nz+fh; made when zindo is 1).
  Sxser pradj{};
  bool haspr = false;
  // Real-time estimates of the trend-cycle and the SA series at the
  // observations nz - nrt .. nz - 1, oldest first (element 1), and nrt.
  std::array<double, PVRTM + 1> rttc{}, rtsa{};
  int nrt = 0;
  // The presence tests of the hand-over: the seasonal (AR of at least two
  // coefficients), the transitory ((variance > 1e-10 and trsw >= 1) or AR
  // of at least two coefficients); set when the hand-over ran.
  bool sepres = false, trpres = false, handed = false;
};

extern Sxhnd sxhnd;

// hndrst: sxhnd at its start values (series lifetime; called by vrnrst).
void hndrst();

// ---------------------------------------------------------------------------
// What the three stages read of the components.  The earlier stages'
// records fill it; every pointer addresses slot 0 of a 1-based array
// unless said otherwise, and may be null only where said.
struct Sxcvw {
  // Final components over 1..nz+fh (the irregular over 1..nz): in a log
  // model the seasonal, transitory and irregular are factors times 100
  // and the trend-cycle and SA series in levels.
  const double *tc = nullptr, *se = nullptr, *tr = nullptr, *sa = nullptr, *ir = nullptr;
  // The transitory copy taken before the error analysis (levels model;
  // null: tr itself).
  const double* trcp = nullptr;
  // Standard errors of the estimates over 1..nz (null: not computed, zeros
  // are handed over).
  const double *setc = nullptr, *sese = nullptr, *setr = nullptr, *sesa = nullptr;
  // Forecast standard errors by lead: element k at [k], k = 1..fh (null:
  // zeros).  fser: the series' forecasts (levels model).
  const double *ftc = nullptr, *fsa = nullptr, *fse = nullptr, *ftr = nullptr, *fser = nullptr;
  // Psi-weights of the trend-cycle and SA estimators, pointers to lag 0:
  // the weight of the innovation j periods after t at [-j] (the lags the
  // estimator models keep on either side).
  const double *psitc = nullptr, *psisa = nullptr;
  // The model's residuals res(1..nres), the last one that of observation
  // nz.
  const double* res = nullptr;
  int nres = 0;
  // The trend-cycle and SA estimates in the model's units (logs in a log
  // model; null: tc and sa), on which the real-time estimates are formed.
  const double *tcm = nullptr, *sam = nullptr;
  // The seasonality verdicts of the error analysis.
  int vhist = 0, vprel = 0, vfcst = 0;
};

// sxcvw: the view of the components as the earlier stages left them: in
// levels from the levels stage's record (when it ran, else the estimates
// as they are), the standard errors that were computed, the forecast
// errors of the error analysis, the psi-weights, the driver's residuals
// and the seasonality verdicts.
Sxcvw sxcvw(const Sxctx& c);

// ---------------------------------------------------------------------------
// Stage 10: the long-term trend and cycle

/*
** hpchus: the automatic choice of the split.  Returns the split to make:
** 0 when nz is below the threshold of mq (120 for 12, 60 for 6, 48 for 4,
** 45 for 3, 30 for 2, 15 for 1), else hptarget (1 trend-cycle, 2 SA
** series, 3 the series), or 1 when hptarget is NOTSET.
*/
int hpchus(int nz, int mq, int hptarget);

/*
** hptgt: the target of the split over 1..n (n = nz + fh) into t: for
** kind 1 the trend-cycle x plus the trend-cycle regression effect; for 2
** x (the SA series) plus the trend-cycle, irregular, other-SA and
** business-cycle regression effects, the transitory outliers and (unless
** tdstoc) the transitory regression effect; for 3 x (the linearised
** series) plus every effect row but the series and the seasonal
** regression row; level shifts added unless rmls.  In levels (lam 1) the
** effects are added; in logs x is in logs and the logarithms of the
** effect factors are added.  eff: the preadjustment record.
** Caller's promise: kind 1..3, n <= PVSER, factors positive in logs.
*/
void hptgt(int kind, const double* x, int n, int lam, bool rmls, int tdstoc, const Vrnreg& eff,
           double* t);

/*
** sxcycl: stage 10 of sigex.  The automatic choice (c.hpcycle -1), the
** filter (hpparm; codes 1073, 1075 to 1077, 1083), the target (hptgt
** for a preadjusted series, vrnpar.zindo 1; else the estimate alone) and
** its split (hpwgts, over at most PVSER - PVEXT0 values; a failed
** extension leaves no split), the models (sxcmp3; codes 1070 to 1072, 1080 to 1082),
** the level shifts put back with hprmls, the level forms (codes 1320,
** 1321, 1330, 1331), the estimators' models (sxcmp1, sxcmp2), the
** revision standard errors (secum2 over the weights of the innovations
** after the last observation, whatever the parity of nz; codes 1322,
** 1332) and, in a
** model-only run with out 0, the cycle report.  c.hpcycle and
** sxhnd.hpcycle end with the split made (0: none).
*/
void sxcycl(Sxctx& c);

// ---------------------------------------------------------------------------
// Stage 12: the Part 4 tables

/*
** prdjcp: the preadjustment component over 1..n from the effect rows: in
** levels LS + TC outliers + Easter + trading day (+ the six regression
** rows times the business-cycle row when npareg is 1); in logs 100 LS TC
** Easter TD (times the six regression rows and the business-cycle row
** when npareg is 1).
*/
void prdjcp(const Vrnreg& eff, int n, int lam, int npareg, double* pr);

/*
** rltime: the real-time estimates of a component: for k = 1..l, at t = nz
** - k, rt(l + 1 - k) = fin(t) - sum over j = 1..k of psi[-j] a(t + j)
** (rt oldest first), a(t) = res(nres - nz + t): the residuals aligned on
** the last observation.  Caller's promise: l <= nres, l < nz.
*/
void rltime(const double* fin, const double* psi, const double* res, int nres, int nz, int l,
            double* rt);

// rtlen: L = min(max(5 mq when mq < 6, else 4 mq; 16), nres, nz - 1),
// never below 0.
int rtlen(int mq, int nres, int nz);

/*
** sxpt4: stage 12 of sigex on the components v: the preadjustment
** component (zindo 1; code 1299), the ARIMA series, the real-time
** estimates into sxhnd, and the tables of the seasonal, transitory or
** stochastic trading-day component (code 1207 with tdstoc), trend-cycle,
** SA series and irregular with their standard errors, printed when out is
** 0 on the module's print unit.  The real-time estimates are formed on
** tcm, sam when given (and returned to levels by exp in a log model).
*/
void sxpt4(Sxctx& c, const Sxcvw& v);

// sxlvtb: stage 12 of sigex: sxpt4 on the components of sxcvw.
void sxlvtb(Sxctx& c);

// ---------------------------------------------------------------------------
// Stage 13: the hand-over

/*
** sxhndo: stage 13 of sigex on the components v: the standard errors of
** the estimates (2200 to 2203), then in a levels model the forecasts of
** the series and their standard errors and the forecast standard errors
** of the components (1205, 1206, 1256 to 1259, which extend the
** estimates' standard errors past the observations; in logs they come
** from the forecasts in levels, called after), the components (1200 to
** 1204) and without preadjustment (zindo < 1) the final components (1309
** to 1313, 1409 to 1413; 1412 an empty range).  Absent components and
** standard errors not computed go over as zeros.
*/
void sxhndo(Sxctx& c, const Sxcvw& v);

// sxhand: stage 13 of sigex: sxhndo on the components of sxcvw, then in a
// log model the forecasts in levels (fcstcm, interval multiplier 1.645).
void sxhand(Sxctx& c);

// ---------------------------------------------------------------------------
// Printers of the final decomposition

/*
** prfctb: the table of forecasts of the original series and of the final
** components on the module's print unit, and their hand-over (1256,
** 1410, 1257, 1409, 1411, 1412, each with its column).  Windows indexed
** -120..120 around the last observation (pointer to element 0; element h
** the forecast h periods ahead): orig, sep (separate regression effect),
** tc, sa, seas, tran, irr.  sef(1..) the standard errors of the series
** forecasts; sertca/sertcm and sersaa/sersam the SER of the trend-cycle
** and SA series in the additive and multiplicative case (from 1).
** rgflg(1..8) the preadjustment flags of vrnreg.  ntcd, nsed, ntrd the
** lengths of the trend-cycle, seasonal and transitory denominators.
** additive 1 additive, 0 multiplicative; begper, begyr the first
** observation's date; nz observations; nf the caller's forecast count.
** Rows max(nf, 8, 2 mq), caller's promise at most 120.  With prt false
** only the hand-over is made and nothing is printed (below the full
** report the saved tables still take these results).
*/
void prfctb(const double* orig, const double* sep, const double* tc, const double* sa,
            const double* seas, const double* tran, const double* irr, const double* sef,
            const double* sertca, const double* sertcm, const double* sersaa,
            const double* sersam, const int* rgflg, int mq, int nouir, int noutr, int npatd,
            int neast, int ntcd, int nsed, int ntrd, int trsw, int additive, int begper,
            int begyr, int nz, int nf, int tdstoc, double vu, bool prt = true);

// prprow: one year of values x(1..mq) on unit under the period labels
// ("Jan" .. "Dec" for 12, "1st" .. otherwise), F9.3 each; 100 exp(x)
// unless additive is 1.
void prprow(int unit, int mq, const double* x, int additive);

/*
** prsrev: the standard errors of revision of the trend-cycle (weights
** a(0..)) and SA (b(0..)) estimators, printed for the last min(5 period,
** nz) observations (vrnstr.nz) as two year-by-period tables, and for the
** horizons: p(1..m), q(1..m) sigma times the roots of the running sums;
** unless additive is 1, pl(k) = t(nz + k) p(k), ql(k) = s(nz + k) q(k)
** and the printed values are times the level t, s (1-based series).  n
** weights make the last observation's error.  With vornopt.finite the
** tables show ftc(1..), fsa(1..) (finite-sample values in time order,
** caller's promise: non-null then, when prt) under "FINITE SAMPLE ".  The series
** description (vrnstr.nz, nyer, nper, vrnpar.mq) is the same on return.
** With prt false the horizons' values are made and nothing is printed.
*/
void prsrev(const double* a, const double* b, const double* t, const double* s, double* p,
            double* pl, double* q, double* ql, double sigma, int n, int period, int m,
            int additive, const double* ftc, const double* fsa, bool prt = true);

// ---------------------------------------------------------------------------
// Models of the split's estimators

// The other components of the model that sxcmp1 and sxcmp2 put beside the
// two of the split: mode 1 (a split of the trend-cycle) the seasonal, a
// white noise of the irregular's variance and the transitory; mode 2 (of
// the SA series) the seasonal; other modes none.  Full forms with lengths.
struct Hpoth {
  const double *sear = nullptr, *sema = nullptr, *trar = nullptr, *trma = nullptr;
  int nsear = 1, nsema = 1, ntrar = 1, ntrma = 1;
  double sevar = 0.0, trvar = 0.0, vu = 0.0;
};

// One component given to sxcmp1, sxcmp2: AR, MA (full forms, lengths) and
// innovation variance; out: the estimator's weights w(1..2nw+1) (lags
// -nw..nw), autocorrelations acf(1..13) and the variance of its model.
struct Hpcmp {
  const double *ar = nullptr, *ma = nullptr;
  int nar = 1, nma = 1;
  double var = 0.0;
  double* w = nullptr;
  double* acf = nullptr;
  double vest = 0.0;
};

/*
** sxcmp1: the models of the estimators of the two components c1, c2 of
** the split.  The other components of mode (Hpoth) are combined (addcmp,
** cmbcmp) into the rest R; the series' MA thx (nthx coefficients) times
** the filter's th (3) is the MA of the series; estmdl gives c1's
** estimator against R, then c2's against R (1 - B)^ndif (ndif 0..2), and
** armacv the variance of each estimator's model (vest).  nw the lags of
** the weights (<= PVHPW / 2; c1.w and c2.w hold 2 nw + 1 values from 1, c1.acf
** and c2.acf 13).  Returns at once when the abort flag is set (the
** store's overflow).  Caller's promise: the products within the kernel's
** limits (estmdl, armacv).
*/
void sxcmp1(int mode, const Hpoth& o, const double* thx, int nthx, const double* th,
            Hpcmp& c1, Hpcmp& c2, int ndif, int nw);

/*
** sxcmp2: the same estimators against a base table of the other
** components of mode, with the final-error variances of the two: two
** extended tables take the base and c1, the base and c2 (cpycmp,
** addcmp); unless flag is set on entry, v1 := armacv variance of the
** model AR (thx th) c2.ar, MA c1.ma times the second table's combined
** MA, innovation variance c1.var times its variance, and v2 := the same
** with c2.ma, the first table's MA and variance; either negative gives v1
** = v2 = 0 and flag 2; a set flag gives v1 = v2 = 0.  rar(0..nrar-1) the
** base's combined AR (PVCMBP coefficients).  Then the estimators as
** sxcmp1.
*/
void sxcmp2(int mode, const Hpoth& o, const double* thx, int nthx, const double* th,
            Hpcmp& c1, Hpcmp& c2, int ndif, int nw, int& flag, double& v1, double& v2,
            double* rar, int& nrar);

}  // namespace hv
