// The dense forms of the finite-sample diagnostics, kept as the
// reference of the comparison tests: the estimators' covariances as full
// products of n x n matrices, the weighted statistics and
// crosscovariances through Sigma_W^-1 itself, the revision study through
// the full inverses of each length.
// Their values are the definitions the structured computation of
// vorne/fsdmom.cpp and vorne/fsdrun.cpp must reproduce (within
// rounding); they take cubic time and are only for tests.
#pragma once

#include "vorne/fsdgrw.h"
#include "vorne/fsdmat.h"

namespace fsdref {

// fsdsig with its inverses as their definition forms them: the matrices
// as hv::fsdsig builds them, every inverse asked for by the Cholesky
// inverse of the full matrix.
void fsdsig(int n, int ds, int dn, int s, bool seasonal, bool extend, const hv::Fsdwant& want,
            const hv::Fsdmdl& mdl, const hv::Fsddif& dif, hv::Fsdcvm& cov);

// fsdprd: the error covariance matrices (n x n) of the seasonal (also that
// of the SA series), msi, and of the trend-cycle estimate, mti.
//   seasonal  in   without a seasonal part msi is the n x n zero matrix
//   wantt     in   mti from the trend-cycle's own matrices (Sigma_v^-1,
//                  Sigma_uR^-1); otherwise from msi and Sigma_CI, Sigma_u^-1,
//                  Sigma_vSA^-1, which then suffice
// The full inverses of MS and MT (or the product form).  An empty matrix
// leaves the products built on it empty.  Not reentrant.
void fsdprd(int n, int ds, int dn, bool seasonal, const hv::Fsddif& dif, const hv::Fsdcvm& cov,
            bool wantt, hv::Fsmat& msi, hv::Fsmat& mti);
// fsderr as the estimates are defined: MS and MT as the full sums of
// products, their Cholesky inverses msi and mti (n x n), the estimates
// and weights as the products through them.  Empty operands as for
// hv::fsderr; msi is the zero matrix without a seasonal part.  Not
// reentrant.
void fsderr(int n, int ds, int dn, bool seasonal, const double* y, const hv::Fsddif& dif,
            const hv::Fsdcvm& cov, hv::Fsdest& est, hv::Fsmat& msi, hv::Fsmat& mti);

// dgcalc with the full error covariance matrices msi and mti (as fsderr
// above makes them): G E G' and G E as products of dense matrices.
void dgcalc(int n, int ds, int dn, int s, int pos, const hv::Fsddif& dif, const hv::Fsdcvm& cov,
            const hv::Fsmat& msi, const hv::Fsmat& mti, const hv::Fsdlag& lag, double sda,
            hv::Fsdgrw& out);

// est.vci, est.vs, est.vt, est.vsa from the full products: Sigma_CI
// Delta' Sigma_W^-1 Delta Sigma_CI and, with Q = D' Sigma_W^-1 D for the
// differencing D to W, Sigma_u Q Sigma_u, Sigma_v Q Sigma_v, Sigma_vSA Q
// Sigma_vSA.  An empty operand leaves the product empty.
void vcv(const hv::Fsddif& dif, const hv::Fsdcvm& cov, hv::Fsdest& est);

// The moment statistics of the lags 0, 1 and s and the crosscovariances
// into momtst and fsdres, as moment_tests stores them, from the dense
// forms (the covariances est.v* as vcv makes them).
void moment_tests(int n, int ds, int dn, int s, double b, double sda, const double* y,
                  const hv::Fsddif& dif, const hv::Fsdcvm& cov, const hv::Fsdest& est);

// The revision study as its definition computes it: for k = 1 .. 5 the
// matrices of length n + k s (fsdcov, fsdsig) and the full inverses of
// fsdprd, read at (n, n); the trend-cycle's from the seasonal one when
// both component variances are positive.  rev as fsdrun sets it.
void fsdrun(int ds, int dn, int n, int s, bool seasonal, const hv::Fsdmdl& mdl, hv::Fsdrev& rev);

}  // namespace fsdref
