/*
** The closing pages of the signal extraction: the rates of growth of the
** series, the trend-cycle and the SA series with their standard errors
** (part 5 of the module report, tables 5.1 to 5.7, and the ".rog" file on
** unit VUROG), and the tables of the cycle and of the long-term part of a
** Hodrick-Prescott split (prcycl, with the cycle report of part 6).
**
** Every printed line goes to the module's print unit (vrnstr.prtunt) and
** only when the output level out is 0; the computations, the summary
** fields 33 to 37 (vssum) and the ".rog" lines run whatever out is (the
** present-annual line of the file excepted, written only with out 0).
** Series are 1-based over the observations and the forecasts; no routine
** here keeps state between calls.
*/
#pragma once

#include <string_view>

#include "vorne/sigex.h"
#include "vorne/vrncyc.h"
#include "vorne/vrnfrm.h"

namespace hv {

inline constexpr int PGRW = 36;  // rates of growth a table holds at most

/*
** grwrat: the most recent rates of x(1..n) over lag periods.  With L 36
** for mq 12, 18 for 6, 12 for 4 and 8 otherwise, and m = min(L, n - 1):
** ng := m - lag + 1 and, for i = 1 .. ng (nothing when ng < 1),
** g(i) := 100 (x(n+1-i) / x(n+1-i-lag) - 1) with diff 0, x(n+1-i) -
** x(n+1-i-lag) otherwise; g(1) is the most recent period.  lag >= 1 and g
** holds PGRW values from 1 (caller's promise).
*/
void grwrat(const double* x, int n, double* g, int& ng, int mq, int diff, int lag);

// What prgrth reads.  Pointers address slot 0 of their arrays.
struct Grwin {
  int mq = 12;                  // periods per year: 1, 2, 4, 6 or 12
  int lam = 1;                  // 0: a decomposition in logs; otherwise levels
  double sdinno = 1.0;          // standard deviation of the innovations
  // The series X (interpolated where missing), the final trend-cycle T
  // and SA series S with their deterministic effects, 1 .. nz + mq at
  // least (observations, then forecasts).
  const double *x = nullptr, *t = nullptr, *s = nullptr;
  int nz = 0;
  int begyr = 0, begper = 1;    // date of the first observation
  // Standard errors of the period-to-period rate from the error
  // analysis, indexed 0 .. nrow + 1: 0 the concurrent estimator, k after
  // k more periods, nrow + 1 the final estimator.
  const double *sgrtc = nullptr, *sgrsa = nullptr;
  int nrow = 0;
  // Centred annual rate, concurrent (1) and final (2) standard errors.
  const double *sactc = nullptr, *sacsa = nullptr;
  // Total estimation error of the concurrent estimators: element 0 the
  // variance (units of Var(a)), element j its autocorrelation at lag j,
  // j = 1 .. mq.
  const double *vttc = nullptr, *vtsa = nullptr;
  // Revision-error weights: position ncw the weight of the first
  // innovation after the last observation, each lower position the next
  // later one; read from 1 to ncw + mq.  psi: the series model's
  // psi-weights, weight j at ncw + 1 + j (weight 0 is 1), read to ncw + mq.
  const double *wrtc = nullptr, *wrsa = nullptr, *psi = nullptr;
  int ncw = 0;
  int rogtable = 0;             // 1: the ".rog" lines are written on VUROG
  int out = 0;                  // module output level (0 prints)
  bool finite = false;          // the finite-sample errors (fsdgrw) are shown
  // Revision-error models of the two estimators: the common denominator in
  // full form (ar[0] = 1, nar coefficients) and each numerator in
  // sign-reduced form (ma[1 .. nma] of 1 - t1 B - ...) with its innovation
  // variance (units of Var(a)).
  const double* ar = nullptr;
  int nar = 1;
  const double* matc = nullptr;
  int nmatc = 0;
  double vartc = 0.0;
  const double* masa = nullptr;
  int nmasa = 0;
  double varsa = 0.0;
};

// What prgrth worked out, for its caller (indices from 1; X, T, S in
// columns 0, 1, 2 where a row holds the three series).
struct Grwres {
  int y = 0, p = 0;                         // date of the last observation
  double r1[3][PGRW + 1]{}, r12[3][PGRW + 1]{};
  int ng1 = 0, nga = 0;                     // counts of the SA series' rates
  double acc[3]{};                          // accumulated rate of the present year
  double accse[3]{};                        // its standard errors (X: none)
  double t51[8]{};                          // table 5.1 before its scale
  double t54[8]{};                          // table 5.4 before its scale
  double c0[3]{}, c1[3]{};                  // centred rates at the last period, the one before
  double ser0[3]{}, ser1[3]{}, tse0[3]{}, tse1[3]{};
  double f1[3]{}, fa[3]{}, fp[3]{};         // forecast rates (also those of the file)
  double fse[3][3]{};                       // their SE: [horizon 1, annual, present][series]
};

/*
** prgrth: part 5 of the module report for a in the order of its
** sections: the introduction, the period-to-period rates (tables 5.1,
** 5.2), the accumulated rate of the present year (5.3), the annual rates
** not centred (5.4, 5.5) and centred (5.6, mq 4, 6 or 12 only) and the
** forecast rates (5.7); mq 1 ends after table 5.2.  Standard errors are
** the model-based ones (sergrw on each revision-error model, the weights
** and psi), or with a.finite those of fsdgrw times the finite factor.
** Summary fields 33 and 34 always; 35 to 37 (model-based) when table 5.6
** is made.  With a.rogtable 1 the block of the ".rog" file on VUROG.  r
** (when not null) receives the figures.  Caller's promises (asserted):
** mq 1, 2, 4, 6 or 12, nz > mq, every array as long as its comment says.
*/
void prgrth(const Grwin& a, Grwres* r = nullptr);

// What prcycl reads.
struct Cycin {
  int lam = 1;                  // 1 levels, 0 logs
  // Target X (levels), long-term trend LT and cycle C (logs in a log
  // decomposition) and the revision errors RC, RL, 1 .. nz + nfor.
  const double *x = nullptr, *lt = nullptr, *c = nullptr, *rc = nullptr, *rl = nullptr;
  double* cycout = nullptr;     // the cycle output array, 1 .. nz + nfor
  int nz = 0, nfor = 0;
  int out = 0;
  int sel = 1;                  // hpcycle: 1 trend-cycle, 2 SA series, 3 the series
  // The formula texts' inputs (cmpfrm): the filter's polynomial hp(1..3),
  // the component models' polynomials and the three variance factors.
  const double* hp = nullptr;
  Vcmpfr cm{};
  double vtrend = 0.0, vratio = 0.0, vscale = 1.0;
  // The cycle report's other inputs (rpcycl): textc, textm, hp and kind
  // are set by prcycl.
  Vcycl rep{};
};

/*
** prcycl: the formula texts (cmpfrm), then with out 0 the cycle report
** (rpcycl), the tables of the cycle and of the long-term part with their
** revision errors (prtbyr, nz + nfor values each) under their headings,
** the cycle into cycout (levels: C over 1 .. nz; logs: the factors F over
** 1 .. nz + nfor) and results 2501 (cycle: C, or F in logs) and 2502 (the
** long-term part: LT, or its level form L in logs) to the host.  In logs
** L = c exp(LT) and F = 100 X / L with c making the sums of L and X over
** 1 .. nz + nfor equal.  With out not 0 nothing is printed, but cycout
** and the two results are made all the same (their saved tables do not
** depend on the print level).  Returns at once on a failure of cmpfrm
** (the abort flag set).  Caller's promise: 1 <= sel <= 3.
*/
void prcycl(const Cycin& a);

/*
** clscol: the cycle and long-term trend columns of the final
** decomposition over 1 .. n: in levels (lam 1) copies of lt and cy; in
** logs, with c = (sum of tgt) / (sum of exp(lt)) over 1 .. n, ltcol =
** c exp(lt) and cycol = 100 tgt / ltcol, tgt the split's target in
** levels (so the columns are those prcycl prints as L and F).
*/
void clscol(int lam, const double* tgt, const double* lt, const double* cy, int n, double* ltcol,
            double* cycol);

// ---------------------------------------------------------------------------
// The closing stage's calls, on the records of the earlier stages.

/*
** clsgrw: prgrth for the series x, the trend-cycle t and the SA series s
** (1 .. nz + mq at least, levels) with the error analysis's figures:
** the growth standard errors of sxlvl.g, the total errors, revision
** weights and psi-weights of sgsrec (concurrent position PVNCW), the
** revision-error models of the trend-cycle and SA estimators (sxest.emd:
** MA and variance over the series' total MA, sxdcm.th), the series date
** of vrnstr and c's mq, lam, sdinno, rogtable, out and finite.  r (when
** not null) receives prgrth's figures.
*/
void clsgrw(const Sxctx& c, const double* x, const double* t, const double* s,
            Grwres* r = nullptr);

/*
** clscyc: prcycl on the split of sxhnd when c.hpcycle is 1 to 3 (nothing
** otherwise): the target, long-term trend, cycle and their revision
** errors over vrnstr.nz + c.fh, the filter (MA, lambda, period, its
** origin, the long-term trend's variance ratio), the innovation variance
** of the target (the trend-cycle's, the SA series', or 1 for the series),
** the final-error variances, the report status and the cycle's spectrum;
** the formula texts from the component models of sxdcm.
*/
void clscyc(const Sxctx& c);

/*
** sxclos: stage 15 of sigex, the closing pages.  For a preadjusted
** series (vrnpar.zindo >= 1): the split's columns in levels (clscol, with
** c.hpcycle >= 1), the final decomposition findec on the components in
** levels (sxlvl), the split (sxhnd) and the estimators' weights (sxest);
** a sliding-spans or history re-run (runctl.sspst SSPRUN, histst HSTRUN)
** returns then; otherwise the rates of growth of the series in levels and
** the final trend-cycle and SA series (fdres).  Without preadjustment the
** rates of growth of fdres.ofc and the stochastic trend-cycle and SA
** series in levels.  Then the cycle tables (clscyc).  With c.finite the
** final decomposition's forecast page shows the finite-sample standard
** errors of revision of fsdrev.  Returns at once when a callee sets the
** abort flag.
*/
void sxclos(Sxctx& c);

}  // namespace hv
