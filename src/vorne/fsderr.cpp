/*
** The exact estimators of the components of a finite sample, their
** filter weights and the error covariances of the seasonal and
** trend-cycle estimates.  MS and MT are never formed: each is a sum of
** two quadratic forms in Toeplitz covariance inverses, whose inverse is
** applied by solves of a banded saddle-point system factored once
** (fsdtop.h); the rest are products of vectors with the differencing
** bands and the covariance matrices.  Nothing here is an n x n matrix
** but the inputs.  The inverses of fsdsig are exactly symmetric, as are
** Sigma_CI and the Toeplitz matrices, so a row of one of them is taken
** as its column.
*/
#include <algorithm>
#include <cassert>
#include <cstddef>
#include <vector>

#include "util/numlib.h"
#include "vorne/fsdmat.h"
#include "vorne/fsdtop.h"

namespace hv {

namespace {

inline std::size_t ux(int i) { return static_cast<std::size_t>(i); }

// Work vectors and factors, kept from call to call (grow-once).
struct Fsderrw {
  Fsmat yv, t1, t2, t3;  // y as a matrix, intermediate vectors
  Fsmat cols, cwp;       // two columns, a weight pair
  Fsdtop a, b;           // the two Toeplitz matrices of MS or MT, not factored
  Fsdtop f;              // the Toeplitz matrix of a right-hand side's solves, factored
  std::vector<double> x;  // a right-hand side of n + 1
};
// Made on first use: built at start-up, its empty matrices would take
// heap blocks and write its pages in every run that never needs them.
Fsderrw& fsderrw() {
  static Fsderrw w;
  return w;
}

// op := the factors of the Toeplitz matrix sig, not factored; false when
// sig is empty or is not positive definite.
bool mkpd(const Fsmat& sig, const std::vector<double>& phi, int q, Fsdtop& op) {
  mktopm(sig, phi, q, false, op);
  return op.ok && fspd(op);
}

// e := M^-1 for M = Da' Sa^-1 Da + Db' Sb^-1 Db (sa, sb the Toeplitz
// matrices with their polynomials and MA bounds): the factored system
// and the block of the last min(n, 60) rows and columns.  Not formed
// (e.ok false) when a matrix is empty or not positive definite or the
// system is singular.
void mkerc(int n, const Fsmat& sa, const std::vector<double>& pa, int qa, const Fsband& da,
           const Fsmat& sb, const std::vector<double>& pb, int qb, const Fsband& db, Fsderc& e) {
  Fsderrw& w = fsderrw();
  e.ok = e.zero = false;
  e.n = n;
  e.t0 = n - std::min(n, 60) + 1;
  e.blk.dim = {0, 0, 0};
  if (!mkpd(sa, pa, qa, w.a) || !mkpd(sb, pb, qb, w.b) || da.dim[2] != n || db.dim[2] != n) return;
  if (!fssfac(w.a, da, w.b, db, e.sad)) return;
  const int m = n - e.t0 + 1;
  fsfit(e.blk, m, m);
  e.blk.dim = {0, m, m};
  w.x.assign(ux(n) + 1, 0.0);
  for (int j = 1; j <= m; ++j) {
    std::fill(w.x.begin(), w.x.end(), 0.0);
    w.x[ux(e.t0 + j - 1)] = 1.0;
    fsssol(e.sad, w.x.data());
    for (int i = 1; i <= m; ++i) fsat(e.blk, i, j) = w.x[ux(e.t0 + i - 1)];
  }
  // E is symmetric: the block is made exactly so, as a Cholesky inverse was.
  for (int j = 1; j <= m; ++j)
    for (int i = j + 1; i <= m; ++i) fsat(e.blk, j, i) = fsat(e.blk, i, j);
  e.ok = true;
}

// e := the n x n zero matrix.
void zerc(int n, Fsderc& e) {
  e.ok = e.zero = true;
  e.n = n;
  e.t0 = n - std::min(n, 60) + 1;
  const int m = n - e.t0 + 1;
  fsfit(e.blk, m, m);
  e.blk.dim = {0, m, m};
  std::fill(e.blk.a.begin(), e.blk.a.begin() + m * m + 1, 0.0);
}

// b := Sigma^-1 a, column by column, for op factored (op.ok, op.m the
// rows of a); empty when a is.
void solcols(const Fsdtop& op, const Fsmat& a, Fsmat& b) {
  b.dim = {0, 0, 0};
  if (fsempty(a) || a.dim[1] != op.m) return;
  fsfit(b, a.dim[1], a.dim[2]);
  b.dim = a.dim;
  const int m = a.dim[1];
  for (int j = 1; j <= a.dim[2]; ++j) {
    double* col = b.a.data() + ux(j - 1) * ux(m);
    const double* src = a.a.data() + ux(j - 1) * ux(m);
    for (int i = 1; i <= m; ++i) col[i] = src[i];
    sigsol(op, col);
  }
}

// op := the factors of the Toeplitz matrix sig, factored; false when sig
// is empty or is not positive definite.
bool mkfac(const Fsmat& sig, const std::vector<double>& phi, int q, Fsdtop& op) {
  mktopm(sig, phi, q, true, op);
  return op.ok;
}

// est = E r (n x 1) for r = X y, X = D' Sigma^-1 D (d the differencing
// band, Sigma the Toeplitz matrix sig of the polynomial phi and MA bound
// q), and the weight pair Sigma^-1 D [E e_mid, E e_n]; both empty when e
// is not formed or Sigma is empty or not positive definite.
void estimate(Fsderc& e, const Fsband& d, const Fsmat& sig, const std::vector<double>& phi, int q,
              int mid, int n, Fsmat& est, Fsmat& pair) {
  Fsderrw& w = fsderrw();
  est.dim = {0, 0, 0};
  pair.dim = {0, 0, 0};
  if (!e.ok || !mkfac(sig, phi, q, w.f)) return;
  mul_fb(d, w.yv, w.t1);
  solcols(w.f, w.t1, w.t2);
  mul_ftb(d, w.t2, w.t3);
  if (w.t3.dim[1] != n || w.t3.dim[2] != 1) return;
  fsfit(est, n, 1);
  est.dim = {0, n, 1};
  for (int i = 1; i <= n; ++i) est.a[ux(i)] = w.t3.a[ux(i)];
  ersol(e, est.a.data());
  fsfit(w.cols, n, 2);
  w.cols.dim = {0, n, 2};
  for (int c = 1; c <= 2; ++c) {
    double* col = w.cols.a.data() + ux(c - 1) * ux(n);
    std::fill(col + 1, col + n + 1, 0.0);
    col[c == 1 ? mid : n] = 1.0;
    ersol(e, col);
  }
  mul_fb(d, w.cols, w.t1);
  solcols(w.f, w.t1, pair);
}

}  // namespace

void ersol(Fsderc& e, double* x) {
  assert(e.ok);
  if (e.zero) {
    std::fill(x + 1, x + e.n + 1, 0.0);
    return;
  }
  fsssol(e.sad, x);
}

void fsderr(int n, int ds, int dn, bool seasonal, const double* y, const Fsdmdl& mdl,
            const Fsddif& dif, const Fsdcvm& cov, Fsdest& est, Fsderc& ers, Fsderc& ert) {
  assert(n <= PFSOBS);
  Fsderrw& w = fsderrw();
  const int mid = (n + 1) / 2;
  fsfit(w.yv, n, 1);
  w.yv.dim = {0, n, 1};
  for (int i = 1; i <= n; ++i) w.yv.a[ux(i)] = y[i];
  Fsdpq pq;
  fsdpq(mdl, ds, dn, pq);

  // C + I: Sigma_CI Delta' Sigma_W^-1 Delta y, weights Sigma_W^-1 Delta
  // times the columns mid and n of Sigma_CI; Sigma_W^-1 by its banded
  // factors.
  est.ci.dim = {0, 0, 0};
  est.wci.dim = {0, 0, 0};
  if (mkfac(cov.sw, pq.w, pq.qw, w.f)) {
    mul_fb(dif.dl, w.yv, w.t1);
    solcols(w.f, w.t1, w.t2);
    mul_ftb(dif.dl, w.t2, w.t3);
    mul_ab(cov.sci, w.t3, est.ci);
    if (cov.sci.dim[1] == n && cov.sci.dim[2] == n) {
      fsfit(w.cols, n, 2);
      w.cols.dim = {0, n, 2};
      for (int i = 1; i <= n; ++i) {
        fsat(w.cols, i, 1) = fsat(cov.sci, i, mid);
        fsat(w.cols, i, 2) = fsat(cov.sci, i, n);
      }
      mul_fb(dif.dl, w.cols, w.t1);
      solcols(w.f, w.t1, est.wci);
    }
  }
  // Seasonal: MS^-1 DeltaN' Sigma_vSA^-1 DeltaN y.  Without a seasonal
  // part MS = DeltaN' Sigma_vSA^-1 DeltaN is singular: no estimate (an
  // inverse of it would be rounding alone).
  if (seasonal) {
    mkerc(n, cov.su, pq.u, pq.qu, dif.ds, cov.svsa, pq.sa, pq.qsa, dif.dn, ers);
    estimate(ers, dif.dn, cov.svsa, pq.sa, pq.qsa, mid, n, est.sh, est.ws);
  } else {
    est.sh.dim = {0, 0, 0};
    est.ws.dim = {0, 0, 0};
    zerc(n, ers);
  }
  // Trend-cycle: MT^-1 DeltaS' Sigma_uR^-1 DeltaS y.
  mkerc(n, cov.sv, pq.v, pq.qv, dif.dn, cov.sur, pq.ur, pq.qur, dif.ds, ert);
  estimate(ert, dif.ds, cov.sur, pq.ur, pq.qur, mid, n, est.th, est.wt);
  // SA weights on deltaS(B) y: those of C + I carried from W, plus the
  // trend-cycle's.
  mul_ftb(dif.dnu, est.wci, w.cwp);
  add_mat(w.cwp, est.wt, est.wsa);
}

}  // namespace hv
