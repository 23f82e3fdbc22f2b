/*
** Toeplitz covariance matrices of the finite-sample diagnostics as banded
** factors, and the error variances they give without dense inverses.
**
** The m x m autocovariance matrix Sigma of a stationary process x whose AR
** polynomial phi has degree p and for which w = phi(B) x is a moving
** average of degree at most q is K^-1 Omega K^-T: K is unit lower
** triangular, its first p rows those of the identity and row i > p phi
** reversed ending at column i (z = K x keeps x(1..p) and then w(p+1..m)),
** and Omega = Cov(z) is banded of half-width max(p, q) (x(i) is
** uncorrelated with w(j) for j > i + q).  Products with Sigma and solves
** with it are banded triangular sweeps and a banded product or banded
** Cholesky solve, O(m (p + q)) each; Omega needs the autocovariances only
** to lag max(p, q) + p.
**
** Invariants: vectors count from 1 (slot 0 unused); a factor's work
** vector and Omega are its own storage, grown to the largest m met.
*/
#pragma once

#include <vector>

#include "vorne/fsdmat.h"

namespace hv {

struct Fsdtop {
  int m = 0, p = 0, bw = 0;
  bool ok = false;          // formed (and, for a factored one, positive definite)
  std::vector<double> phi;  // phi[0..p], phi[0] = 1
  std::vector<double> g;    // the autocovariances given, g[0 ..]
  std::vector<double> om;   // Omega(i, i - k), or its Cholesky factor, at i (bw + 1) + k
  std::vector<double> t;    // a work vector of m + 1
};

// The AR polynomials (from index 0) and MA degree bounds of the
// processes of the finite-sample diagnostics: the seasonal u, the
// trend-cycle v, C + I, v + deltaN (C + I), u + deltaS (C + I) and W =
// deltaN u + deltaS v + delta (C + I).
struct Fsdpq {
  std::vector<double> u, v, ci, sa, ur, w;  // AR polynomials
  int qu = 0, qv = 0, qci = 0, qsa = 0, qur = 0, qw = 0;
};

// fsdpq: o := the polynomials and bounds of the component models mdl with
// differencing degrees ds and dn.
void fsdpq(const Fsdmdl& mdl, int ds, int dn, Fsdpq& o);

// fsconv: c = a b for coefficient vectors from index 0 (c has
// a.size() + b.size() - 1 entries).
void fsconv(const std::vector<double>& a, const std::vector<double>& b, std::vector<double>& c);

// fsfrom1: a polynomial of the finite-sample layout (slot 1 the
// coefficient of B^0) as coefficients from index 0.
std::vector<double> fsfrom1(const std::vector<double>& a);

// mktop: op := the factors of the m x m Toeplitz matrix of the
// autocovariances g[0 .. ng-1] with the AR polynomial phi (phi[0] = 1) and
// the MA degree bound q of phi(B) x.  ng >= min(m, max(p, q) + p + 1)
// (caller's promise).  With factor Omega is replaced by its Cholesky
// factor and op.ok is false when it is not positive definite; else op.ok
// is true.  m >= 1 (caller's promise).
void mktop(const double* g, int ng, int m, const std::vector<double>& phi, int q, bool factor,
           Fsdtop& op);

// mktopm: mktop on the Toeplitz matrix sig (its first column the
// autocovariances, all m of them); op.ok := false, op untouched else,
// when sig is empty or not square.
void mktopm(const Fsmat& sig, const std::vector<double>& phi, int q, bool factor, Fsdtop& op);

// y[1..m] := Sigma x for op not factored (x and y distinct; uses op.t).
void sigmul(Fsdtop& op, const double* x, double* y);
// x[1..m] := Sigma^-1 x for op factored.
void sigsol(const Fsdtop& op, double* x);

// y[1..r] := F x for the band F (r x c); z[1..c] := F' y.
void bmul(const Fsband& f, const double* x, double* y);
void btmul(const Fsband& f, const double* y, double* z);

// fssfac: f := the saddle-point system of M = Da' Sa^-1 Da + Db' Sb^-1 Db
// (N x N, Sa and Sb the Toeplitz matrices of a and b, not factored, Da and
// Db bands of N columns), (Omega, K D) pairs interleaved by time, a band
// factored by Gaussian elimination with partial pivoting in O(N h^2), h
// the number of unknowns over the longest reach of a factor in time.
// f.ok := false when the system is singular.  Returns f.ok.
bool fssfac(const Fsdtop& a, const Fsband& da, const Fsdtop& b, const Fsband& db, Fsdsad& f);
// fsssol: x[1..N] := M^-1 x for f factored (f.ok, caller's promise), in
// O(N h); the operations on a right-hand side e_t are those of the
// elimination with it.  Uses f.b.
void fsssol(Fsdsad& f, double* x);

// fsdinv: v = (M^-1)(t, t) and x = M^-1 e_t (fssfac, fsssol).  False (v
// and x unset) when the system is singular.  x may be nullptr.  Not
// reentrant: the system is module storage.
bool fsdinv(const Fsdtop& a, const Fsband& da, const Fsdtop& b, const Fsband& db, int t,
            double& v, std::vector<double>* x);

// topinv: x := Sigma^-1 (m x m) for op factored, column by column in
// O(m^2 (p + q)), exactly symmetric (each column from its diagonal down,
// mirrored above it).  Uses op.t.
void topinv(Fsdtop& op, Fsmat& x);

// fspd: whether Sigma of op (not factored) is positive definite (its
// Omega has a Cholesky factor).  Not reentrant.
bool fspd(const Fsdtop& op);

}  // namespace hv
