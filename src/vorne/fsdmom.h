/*
** Moment statistics of the signal-extraction module's component
** estimates: for the lags 0, 1 and s, the sample moment of the stationary
** transformation of each estimate, the value its estimator's model
** implies, the variance of the statistic and the standardised statistic z,
** over the whole sample (Full), without s observations at each end
** (Noend) and as a quadratic form in the differenced series (Weighted);
** and three crosscovariances of pairs of estimates.
**
** Component vectors of the results count from 1 (slot 0 unused) in the
** order FKIRR (the estimate of C + I), FKSEA (deltaS S^), FKTRN (deltaN
** T^), FKSA (deltaN (T^ + C^+I^)).  Sample moments are divided by SD(a)^2,
** so everything is in units of the variance of the model's innovations.
** A statistic whose vector or matrix is empty stays 0; z is formed only
** from a positive variance.
*/
#pragma once

#include <array>

#include "vorne/fsdmat.h"

namespace hv {

inline constexpr int FKIRR = 1, FKSEA = 2, FKTRN = 3, FKSA = 4;

// lagmat: L = the m x m lag matrix of lag h: for h = 0 vdiag times the
// identity; for h > 0 zero but voff at (i + h, i), and with symm also at
// (i, i + h), i = 1 .. m - h.  dimL = (m, m); (0, 0) when m <= 0 or h < 0.
void lagmat(int m, int h, double vdiag, double voff, bool symm, double* l, int* diml);

// mxsym: B = (A + A') / 2 for a square A, dimB = dimA; (0, 0) otherwise.
// B may be A.
void mxsym(const double* a, const int* dima, double* b, int* dimb);

struct Fsdk1out {
  std::array<double, 5> fsam{}, nsam{};  // sample moments: Full, Noend
  std::array<double, 5> fexp{}, nexp{};  // their expected values
  std::array<double, 5> fvar{}, nvar{};  // variances of the statistics
  std::array<double, 5> fz{}, nz{};      // standardised statistics
};

// fsdk1: the Full and Noend moment statistics at lag h (0 <= h < n).
//   n, ds, dn, s  in   observations, degrees of the differencing, period
//   b             in   the degrees-of-freedom ratio; c = (2b - b^2)/(n - d)
//   sda           in   SD(a) > 0 (caller's promise)
//   dif, est      in   the differencing matrices and the estimates with
//                      their covariances (fsderr)
//   out           out  every entry set (0 where not formed)
void fsdk1(int h, int n, int ds, int dn, int s, double b, double sda, const Fsddif& dif,
           const Fsdest& est, Fsdk1out& out);

struct Fsdk2out {
  std::array<double, 5> sam{}, exp{}, var{}, z{};
};

// fsdvcv: the covariance matrices of the differenced estimators, est.vci
// (C^+I^, n x n), est.vs (deltaS S^), est.vt (deltaN T^) and est.vsa
// (deltaN (T^ + C^+I^)): with D the differencing of a component's
// stationary part to W and Sigma its covariance, Sigma D' Sigma_W^-1 D
// Sigma.  Formed column by column from banded factors of the Toeplitz
// matrices (their first columns read from cov) and of Sigma_W, in
// O(n^2 (p + q)) for AR and MA degrees p, q of the processes.  One whose
// Sigma or Sigma_W is empty, or whose Sigma_W is not positive definite,
// is empty.  The other arguments as for fsdsig.  Not reentrant: its
// factors and work vectors are module storage.
void fsdvcv(int n, int ds, int dn, const Fsdmdl& mdl, const Fsddif& dif, const Fsdcvm& cov,
            Fsdest& est);

// moment_tests: the moment statistics of the lags 0, 1 and s into momtst
// at their lag, and the crosscovariances into fsdres (records/vrndgn.h);
// the p-values and flags are not touched; both records' zset := true.
//   Full and Noend: fsdk1 on est.v* (formed here as fsdvcv forms them,
//     over est's).
//   Weighted at lag h: with W = Delta y and K = Sigma_W^-1 D sym(Sigma L)
//     D' ((Sigma, D) the covariance of the component's stationary part and
//     its differencing to W, L with 1 at (i + h, i)), sample = W' K
//     Sigma_W^-1 W / ((n - d) SD(a)^2), expected = tr K / (n - d), its
//     variance 2 (tr K^2 - c tr^2 K) / (n - d)^2.
//   Crosscovariances at lag 0 of deltaS S^ with C^+I^, of deltaS S^ with
//     deltaN T^ (only when ds >= dn) and of deltaN T^ with C^+I^, each over
//     the common end of the two vectors, divided by n SD(a)^2; expected
//     tr K / n with K = Sigma_W^-1 sym(A), A the pair's crosscovariance
//     carried to W, its variance 2 (tr K^2 - c tr^2 K) / n^2.
// Traces are taken from products with banded factors, never from dense
// products of n x n matrices.  A statistic whose matrix is empty stays 0.
//   y         in   the series y[1..n]
//   mdl       in   the component models (the AR polynomials and the MA
//                  degrees of the factors)
//   dif, cov  in   the differencing and covariance matrices (fsdcov, fsdsig)
//   est       in/out  the estimates (fsderr); est.v* := as fsdvcv
// Other arguments as for fsdk1; s <= PMOMLG, n > ds + dn (caller's
// promise).  Not reentrant.
void moment_tests(int n, int ds, int dn, int s, double b, double sda, const double* y,
                  const Fsdmdl& mdl, const Fsddif& dif, const Fsdcvm& cov, Fsdest& est);

}  // namespace hv
