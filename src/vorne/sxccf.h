/*
** The crosscorrelations of the component estimators and the moment tests,
** the final estimation errors, the concurrent filters and the standard
** errors of the component estimates (stages 5 to 7 of sigex).
**
** Stage 5 (sxcrs) sets the model's crosscorrelations of the estimators of
** six pairs of components (lags -1000..1000, from the psi-weights of the
** stationary transformations) beside the sample crosscorrelations of the
** estimates, writes "ccfes.m", derives the standard errors of the lag-0
** estimator values (mom2cm); then either the finite-sample tables (ccovar,
** ccstat) with the moment-test page (prmom2), or the under- and
** over-estimation test.  Stage 6 (sxfilt) gives the ARMA model and the
** autocorrelations of the final estimation error of the trend-cycle,
** transitory and SA estimators, and the concurrent (semi-infinite)
** filters of the trend-cycle and the SA series with their transfer
** functions and phase delays, the phase diagrams and the finite filters.
** Stage 7 (sxster) gives the standard error of each component estimate.
**
** The record sxccf keeps what later stages read.  Lifetime: one call of
** sigex from stage 5 on (ccfrst, called at the start of stage 5, clears
** it in place).  Invariants: a crosscorrelation array holds lag k at
** index k + PVCCL + 1 (1 .. PVCCN; slot 0 unused, the layout estccr
** writes), so that ccfat(a, 0) is its lag-0 value; the six standard
** errors are -1 until mom2cm fills them; a final-error record of an
** absent component is 13 zeros; a standard-error series not computed is
** zeros with its flag false.
*/
#pragma once

#include <array>
#include <string>
#include <string_view>

#include "vorne/sigex.h"
#include "vorne/vrnstr.h"
#include "vorne/wkest.h"

namespace hv {

inline constexpr int PVCCL = 1000;            // last lag of a crosscorrelation array
inline constexpr int PVCCN = 2 * PVCCL + 1;   // its values (lags -1000 .. 1000)
inline constexpr int PVFER = 12;              // last element of a final-error record (lags 1..mq)

// The twelve arrays of the crosscorrelation store, in pairs (estimates,
// estimators); in each pair the first-named component is A, the second B.
inline constexpr int CCUIE = 0, CCUIR = 1;    // transitory / irregular
inline constexpr int CCTUE = 2, CCTUR = 3;    // trend-cycle / transitory
inline constexpr int CCTIE = 4, CCTIR = 5;    // trend-cycle / irregular
inline constexpr int CCTSE = 6, CCTSR = 7;    // trend-cycle / seasonal
inline constexpr int CCSUE = 8, CCSUR = 9;    // seasonal / transitory
inline constexpr int CCSIE = 10, CCSIR = 11;  // seasonal / irregular

// The six pairs of the moment tests, in the order of their standard
// errors (mom2cm, ccstat, prmom2): slot 1..6.
inline constexpr int MPTS = 1, MPTU = 2, MPTI = 3, MPSU = 4, MPSI = 5, MPUI = 6;

using Ccfarr = std::array<double, PVCCN + 1>;

// ccfat: the value of lag k (-PVCCL .. PVCCL) of a crosscorrelation array.
inline double ccfat(const Ccfarr& a, int k) { return a[static_cast<std::size_t>(k + PVCCL + 1)]; }
inline double& ccfat(Ccfarr& a, int k) { return a[static_cast<std::size_t>(k + PVCCL + 1)]; }

struct Sxccf {
  // The crosscorrelation store (CCUIE .. CCSIR).
  std::array<Ccfarr, 12> cc{};
  // Standard errors of the lag-0 estimator crosscorrelations, by pair
  // MPTS .. MPUI (-1: not computed; -9999: imaginary).
  std::array<double, 6 + 1> ccse{};
  // Final-error records of the trend-cycle, transitory and SA estimators:
  // element 0 the variance of the final estimation error (units of
  // Var(a)), 1..mq its autocorrelations.
  std::array<double, PVFER + 1> fetc{}, fetr{}, fesa{};
  // Concurrent filters of the trend-cycle and of the SA series for a
  // semi-infinite realization: weights of lags 0..600 (times the
  // component's innovation variance); on the grid frq(j) = j pi/1200, j =
  // 0..1200, the gain, phase and phase delay (0 at frq(0)).  Zeros for a
  // model without trend-cycle.
  std::array<double, PVFWT + 1> cwtc{}, cwsa{};
  std::array<double, PVFRQ + 1> frq{}, gtc{}, phtc{}, dltc{}, gsa{}, phsa{}, dlsa{};
  // Phase delays of the finite concurrent trend-cycle and SA estimators at
  // (k - 1) pi/1200, k = 1..1200 (cncgph; cncd when it ran); element 1201
  // stands for pi, which the grid does not reach (the two-year cycle of an
  // annual series): it repeats element 1200.
  std::array<double, PVFRQ + 2> fdtc{}, fdsa{};
  bool cncd = false;
  // Standard errors of the estimates over 1..nz, in the units of the
  // printed component (levels in a log model, the seasonal times 100):
  // seasonal, transitory, trend-cycle, SA series; each flag set when its
  // series was computed.
  std::array<double, PVSER + 1> sese{}, setr{}, setc{}, sesa{};
  bool hsese = false, hsetr = false, hsetc = false, hsesa = false;
};

extern Sxccf sxccf;

// ccfrst: sxccf at its start values (the six standard errors -1), cleared
// in place.
void ccfrst();

// ---------------------------------------------------------------------------
// Stage 5: crosscorrelations and the moment tests

/*
** estcrv: the estimator crosscovariances of the pairs from the psi-weights
** of the stationary estimators pt (trend-cycle), ps (seasonal), pc
** (transitory) and pu (irregular), each over the window w(1..nw) (nw =
** 1101: lags -550..550): for every lag k = 0 .. min(PVCCL, nw - 1) the
** array of pair (A, B) gets at lag k the sum over i of A(i+k) B(i) and at
** lag -k the sum of A(i) B(i+k), i and i + k within the window: CCTSR
** (pt, ps), CCTIR (pt, pu), CCSIR (ps, pu), CCTUR (pt, pc), CCSUR (ps,
** pc), CCUIR (pc, pu).  Every other lag of the six arrays is 0.  Then each
** is divided at every lag by sqrt(Va Vb) of its pair (vt, vs, vc, vi the
** estimator variances) when that product is positive; else it keeps its
** raw covariances.  The six estimate arrays are not touched.
*/
void estcrv(const double* pt, const double* ps, const double* pc, const double* pu, int nw,
            double vt, double vs, double vc, double vi, Sxccf& s);

/*
** momflg: the verdict of a sample value x against its model value x0 with
** standard error se, d = x - x0: se < 0 " (**) " (count + 1); |d| <=
** 2 se " OK   "; 2 se < d <= 3 se "  +   ", beyond "  ++  "; -3 se <= d <
** -2 se "  -   ", beyond "  --  ".  A d that is not a number leaves the
** verdict as it was.  verdict holds 6 characters on return when it was
** set.
*/
void momflg(int& count, double x, double x0, double se, std::string& verdict);

/*
** mom2cm: the large-sample standard errors of the lag-0 crosscorrelations
** of the estimators of the six pairs (Bartlett's formula over lags -m..m):
** S = sum of ra(k) rb(k) + rab(k) rab(-k) + rab(0)^2 (ra(k)^2/2 + rab(k)^2
** + rb(k)^2/2) - 2 rab(0) (ra(k) rab(k) + rab(-k) rb(k)), se = sqrt(S/n),
** -9999 when S < 0.
**   n           observations behind the sample values (>= 1)
**   m           lags summed (<= PVCCL)
**   rt, rs, ru, ri  the estimators' autocorrelations of trend-cycle,
**               seasonal, transitory and irregular: element k the lag-k
**               value, k = 1..m (element 0 is not read: rho(0) = 1)
**   r           the estimator arrays of the six pairs MPTS .. MPUI
**               (r[1] .. r[6]; r[0] not read)
**   se          out se(1..6): 0 first, then each pair computed: 1 (lc > 1,
**               ls > 1), 2 (lc > 1, lu > 1), 3 (lc > 1, vi != 0), 4 (ls >
**               1, lu > 1), 5 (ls > 1, vi != 0), 6 (lu > 1, vi != 0)
**   lc, ls, lu  numerator lengths of trend-cycle, seasonal, transitory
*/
void mom2cm(int n, int m, const double* rt, const double* rs, const double* ru, const double* ri,
            const std::array<const Ccfarr*, 6 + 1>& r, double* se, double vi, int lc, int ls,
            int lu);

// The moments prmom2 compares, per component slot 1 trend-cycle, 2
// seasonal, 3 transitory, 4 irregular: the estimate's and the
// estimator's variance and the standard error of the former, the same at
// lag 1 and at lag mq; the numerator lengths, the irregular variance, the
// transitory name; the lag-0 crosscorrelations of estimates and
// estimators and the standard errors of the six pairs MPTS .. MPUI.
struct Mom2in {
  std::array<double, 4 + 1> ev{}, rv{}, sv{};   // variance: estimate, estimator, SE
  std::array<double, 4 + 1> e1{}, r1{}, s1{};   // lag 1
  std::array<double, 4 + 1> eq{}, rq{}, sq{};   // lag mq
  int lc = 1, ls = 1, lu = 1;
  double vi = 0.0;
  std::string trname = "TRANSITORY";
  std::array<double, 6 + 1> ce{}, cr{}, cse{};
};

/*
** prmom2: the page of the second-order moments of the stationary
** components with its three tables of verdicts (variance,
** autocorrelation, crosscorrelation) on the module's print unit.  A
** component counts as present when its numerator has more than one
** coefficient, the irregular when vi is not 0; the crosscorrelation table
** always has the transitory column when the transitory is present.
*/
void prmom2(const Mom2in& m);

// ccrow: one row "label  estimator  estimate  se" (se < 0: " (**) " and
// count + 1); estimator and estimate above 0.1 in size with opposite
// signs set summary field 10 to 'E'.
void ccrow(double se, int& count, double estor, double estim, std::string_view label);

// ccok: the comparison line of one pair: "label : OK" when |estor -
// estim| < tol, else " : NOT IN AGREEMENT" and the misspecification note.
void ccok(double estor, double estim, double tol, std::string_view label);

// ccverd: the verdict on how much MMSE estimation correlates the
// estimators of name1 and name2, by |value| against threshold t (below:
// uncorrelated; up to 0.5: mildly correlated; above: substantial);
// nothing for a value that is not a number.
void ccverd(double value, std::string_view name1, std::string_view name2, double t);

/*
** ccovar: the crosscovariances of the estimators and of the estimates of
** trend-cycle/seasonal, seasonal/irregular (both with a seasonal) and
** trend-cycle/irregular from fsdres, with the standard errors
** sqrt(variance) (-1, so " (**) ", for a negative variance).  seas: the
** seasonal component is present.
*/
void ccovar(bool seas);

// The presence tests and the values ccstat prints.  Lag-0 values as
// (estimate, estimator) pairs by pair MPTS .. MPUI; se the standard
// errors in the same order.
struct Ccsin {
  std::array<double, 6 + 1> ce{}, cr{}, se{};
  bool seas = false;       // the seasonal's unit-root polynomial has more than one coefficient
  int trsw = 0;
  int noserie = 0;
  int ntrar = 1;           // coefficients of the transitory polynomial
  double vtr = 0.0, vi = 0.0;
  int nz = 0;
  std::string trname = "TRANSITORY";
};

/*
** ccstat: the lag-0 crosscorrelations of the stationary estimators and
** estimates with their standard errors; with a series, the comparison
** (tolerance 2.5/sqrt(nz)) and the verdicts (threshold 0.25 on the
** estimator value).  Summary field 10 by ccrow.
*/
void ccstat(const Ccsin& in);

// sxcrs: stage 5 of sigex (the crosscorrelations, "ccfes.m", mom2cm).
void sxcrs(Sxctx& c);
// sxfstb: stage 5 with finite: ccovar, ccstat and prmom2.
void sxfstb(Sxctx& c);
// sxaltu: stage 5's under- and over-estimation test.  With finite, after
// sxfstb, the test of the finite-sample statistics (altundovrtst: flags
// at every output level, the section printed at out 0 and 2); without
// finite, with out 0 or 2, one line on the print unit saying that the
// test needs finite=yes, and no section (the statistics it tests come
// only from the finite-sample diagnostics).
void sxaltu(Sxctx& c);

// ---------------------------------------------------------------------------
// Stage 6: final errors and the concurrent filters

/*
** fnlerr: the final-error record r(0..PVFER) of a component c whose
** complement has the MA bt(0..nbt-1) and variance vb: the ARMA model
** th(B) e = thc(B) bt(B) b, Var(b) = vc vb (th the model's MA, full forms
** with lengths); r(0) its variance, r(1..mq) its autocorrelations
** (armacv); r(mq+1..PVFER) 0.
*/
void fnlerr(const double* th, int nth, const double* thc, int nthc, double vc, const double* bt,
            int nbt, double vb, int mq, double* r);

// sxfilt: stage 6 of sigex.  A failure of the spectral factorisation
// (the abort flag) ends it at once.
void sxfilt(Sxctx& c);

// ---------------------------------------------------------------------------
// Stage 7: standard errors of the estimates

/*
** sesrs: the standard errors se(1..n) of an estimate x(1..n) (in logs when
** lam is 0) from the weights of its estimator's future innovations,
** psi(1..550) those of lags -550 .. -1 (psi(550) the weight of the
** innovation one period after the period estimated: the layout of a
** psi-weight table from its slot 1), and the final-error variance vf:
** sdinno sqrt(vf + R), R the sum of the squared weights of lags -550 ..
** -(m+1) at distance m from the end (0 when none remains), for the second
** half (from ceil(n/2) on), the first half mirrored; in logs (exp(x +
** 1.96 s) - exp(x - 1.96 s))/3.92.  1 <= n <= PVOBS (caller's promise).
*/
void sesrs(double* se, int n, const double* psi, double vf, double sdinno, const double* x, int lam);

// sxster: stage 7 of sigex.
void sxster(Sxctx& c);

}  // namespace hv
