/*
** Revision standard errors of one component estimator of the
** signal-extraction module: how far the concurrent estimate may still move
** in its level, its one-period rate of growth and its annual rate after 0
** to n - 1 more periods, from the ARMA model of its revisions and the
** weights with which the estimator loads the observations.
**
** Conventions: the revision model's numerator is in sign-reduced form
** (ma[1 .. nma] of 1 - t1 B - ...), its denominator in full form with the
** leading 1 (den[0 .. nden-1]); weights and outputs are indexed from 1.
** Every running variance that falls below 1e-14 counts as 0, so a standard
** error is never the root of a negative number.  No state, no message.
*/
#pragma once

namespace hv {

inline constexpr int PSGHOR = 36;  // horizons of the revision standard errors
inline constexpr int PSGPSI = 50;  // psi weights of the revision model

// The one-number standard errors of the rates of growth (sergrw).
struct Sergr1 {
  double se_gr1c = 0.0;  // one-period rate of the concurrent estimate
  double se_mqf = 0.0;   // annual rate, all mq weight differences
  double se_mqc = 0.0;   // annual rate centred: differences mq/2 .. mq-1
  double se_mqc2 = 0.0;  // the same from mq/2 + 1
  double se_mqp = 0.0;   // annual rate of the present year: np .. mq-1
};

// sergrw: the revision standard errors of levels and rates of growth.
//   ma, nma    in   numerator, sign-reduced form, order nma (0 .. 49 - mq)
//   den, nden  in   denominator, full form with den[0] = 1, nden >= 1
//                   coefficients (order nden - 1 <= 59)
//   w, iw      in   the estimator's weights w[iw - n + 2 .. iw + mq] and the
//                   position of the concurrent estimate's weight
//   vr         in   innovation variance of the revision model
//   va         in   scale of every squared standard error
//   mq, np     in   periods a year (1 .. 12) and periods of the current
//                   year already observed (1 .. mq)
//   n          in   horizons, 1 .. PSGHOR
//   se_lev, se_gr1, se_grmq  out  [1 .. n]: standard errors of the
//                   revision of the level, of the one-period rate and of
//                   the annual rate after 0 .. n - 1 more periods
//   one        out  the one-number standard errors
// The revision model must be stationary (the caller's promise: its
// autocovariance is taken without a check).
void sergrw(const double* ma, int nma, const double* den, int nden, const double* w, int iw,
            double vr, double va, int mq, int np, int n, double* se_lev, double* se_gr1,
            double* se_grmq, Sergr1& one);

// serates: the results of sergrw on unit: the head "  N   SDRev        SDR1
// SDRmq", one line per horizon i = 1 .. n (I3, then se_lev, se_gr1 and
// se_grmq in G11.3, one blank before each) and the four lines "SDRmqF=",
// "SDRmqC=", "SDRmqC2=", "SDRmqPf=" with se_mqf, se_mqc, se_mqc2 and
// se_mqp in G11.3.
void serates(const double* se_lev, const double* se_gr1, const double* se_grmq,
             const Sergr1& one, int n, int unit);

}  // namespace hv
