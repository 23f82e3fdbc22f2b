/*
** Sample moments of the signal-extraction module's estimation: the
** autocorrelations of a series with their standard errors and portmanteau
** statistics (autcor), the partial autocorrelations (partau over durlev),
** the starting values of the ARMA factors from the autocorrelations of the
** differenced series (stvacf, with stgacf, the call of autcor that feeds
** it), the standard error of the mean of that series under the fitted
** model (semean) and the variance of a series (varian).
**
** Arrays are pointers to slot 0; coefficients are in the 1 - c B form of
** vrnpar; the portmanteau results go to armsto (qlb, qdf, qsea, qseadf).
*/
#pragma once

#include <string>

namespace hv {

// autcor: the autocorrelations r(1 .. nlag) of x(1 .. n) about zero, or
// about the mean when demean (x is centred for the computation and the
// mean added back, also on failure), with the standard errors se(1 ..
// nlag) (1 / sqrt(n), then sqrt((1 + 2 sum of the earlier r^2) / n)).  r
// and se are zero from nlag + 1 up to the next multiple of 12, so they
// must hold that many values.  With m 0: q := -1.0 and no statistic
// (qlb, qdf, qsea untouched); else the Ljung-Box q over lags 1 .. m with
// nq observations (qlb := q), df := m - np (qdf := df), and, when s != 1,
// 2s < nlag and 2s < nq, the seasonal statistic on lags s and 2s (qsea,
// qseadf := 2).  A series of zeros: ier := 1, errtext := "AUTO: Cannot
// generate autocorrelations from a series of zeros." padded to 180, no
// statistics.  The sums are diagnostics' acfcor, shared with acf, whose
// own store, p-values and notes the module must not touch.
// Caller's promise: 1 <= nlag <= 50, m <= nlag, n >= 1.
void autcor(int n, double* x, int nlag, double* r, int m, int nq, int np, int s, bool demean,
            double& q, double& df, double* se, int& ier, std::string& errtext);

// durlev: the partial autocorrelations pacf(1 .. nlag) of the
// autocorrelations r(1 .. nlag) (diagnostics' Durbin-Levinson recursion,
// which equals the reduction of the Toeplitz system in order), and se :=
// 1 / sqrt(n) in single precision.  status := -1 when nlag > 50 (nothing
// else done); else 1 + the lags computed: the recursion stops before a
// lag whose pivot (the prediction-error variance of the order below) is
// not positive.
void durlev(int n, int nlag, const double* r, double* pacf, double& se, int& status);

// partau: durlev's partial autocorrelations, with 1000.0 in pacf from the
// first lag not computed on and in se; more than 50 lags print "!!!!Error
// en PartAuto aumentar maxAutoCorr" on the print unit unless silent and
// leave pacf and se untouched.
void partau(int n, int nlag, const double* r, bool silent, double* pacf, double& se);

// stvacf: starting values of phi(1 .. p), th(1 .. q), bphi(1 .. bp) and
// bth(1 .. bq) from the autocorrelations r of the differenced series, s
// the period mq and s2 = 2 mq.  With p > 0, r(1), r(2) (and r(s) when bq >
// 0) are replaced by the autocorrelations of the series filtered by the
// AR starting value; the MA rules may move r(1), r(2) into their ranges.
// It reads r up to lag q + s2 + 2: lags the caller did not compute must be
// 0 (stgacf clears them).
void stvacf(int p, int q, int bp, int bq, double* phi, double* th, double* bphi, double* bth,
            double* r, int s, int s2);

// stgacf: the estimation stage's autocorrelations of w(1 .. nw): r(1 ..
// 50) cleared, then autcor over m lags without a statistic or a mean, so
// that the lags past m that stvacf reads are 0 rather than an earlier
// series' values.  ier, errtext as autcor's.  Caller's promise: 1 <= m <=
// 48; r and se hold 50 values.
void stgacf(int nw, double* w, int m, double* r, double* se, int np, int mq, int& ier,
            std::string& errtext);

// semean: the variance of the mean of n values of the series with
// variance var under the ARMA model phi(B) bphi(B^s) w = th(B) bth(B^s) a:
// var / n (1 + 2 sum over k = 1 .. 24 of (1 - k / n) rho(k)), rho the
// model's autocorrelations; se := its square root when it is positive,
// else se is left as the caller set it.  Caller's promise: p + bp s and
// q + bq s at most 27.
double semean(double var, int n, const double* phi, int p, const double* bphi, int bp,
              const double* th, int q, const double* bth, int bq, int s, double& se);

// varian: the mean of the squares of x(1 .. n) less the squared mean,
// floored at 0.
double varian(int n, const double* x);

// vardev: the mean of the squared deviations of x(1 .. n) from their mean
// (srmean), the deviations formed in a second pass, so that a large level
// costs no digits.  Caller's promise: n >= 1.
double vardev(int n, const double* x);

}  // namespace hv
