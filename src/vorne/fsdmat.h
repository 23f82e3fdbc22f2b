/*
** Finite-sample matrices of the signal-extraction module's component
** estimators.
**
** The series y = S + T + C + I of N observations has a seasonal component
** S differenced by deltaS (degree dS), a trend-cycle T differenced by
** deltaN (degree dN), a stationary transitory component C and a white-noise
** irregular I of variance VI.  The differenced components u = deltaS(B) S,
** v = deltaN(B) T and C are stationary ARMA processes; from their Toeplitz
** autocovariance matrices these routines build the covariance matrices of
** the differenced parts of the series and their inverses, the exact
** estimators of S, T and C + I for the sample, their error covariance
** matrices, filter weights and the covariance matrices of the differenced
** estimators.  Everything is in units of the variance of the model's
** innovations.
**
** Invariants:
**   - a matrix is stored by columns with its dimension pair (util/numlib.h):
**     element (i, j) of an r-row matrix at a[i + (j-1)*r], slot 0 unused;
**     a pair (0, 0) is an empty matrix, and every product built on an empty
**     matrix is empty;
**   - a band matrix is held by its coefficient vector with its pair; a
**     differencing matrix's vector is its polynomial reversed (the
**     coefficient of the highest power first), so that (DeltaS x)(i) =
**     deltaS(B) x(i + dS);
**   - polynomials are coefficient vectors in ascending powers of B, the
**     coefficient of B^0 at index 1, signs included (1 - B is (1, -1));
**   - the matrices are module storage that grows to the largest series met
**     and never shrinks (Fsmat); nothing past a matrix's current pair is
**     read, so an earlier, longer series leaves no trace in a result.  The
**     routines that fill them are therefore not reentrant;
**   - the module takes at most PFSOBS observations with at most PFSSP
**     periods a year, so the covariance matrices hold at most PFSMAX =
**     PFSOBS + 5 PFSSP rows (the revision study's five additional years)
**     and the estimator covariances at most PFSOBS.
*/
#pragma once

#include <array>
#include <vector>

#include "vorne/vrnstr.h"

namespace hv {

inline constexpr int PFSOBS = PVOBS;               // observations of the module's series
inline constexpr int PFSSP = 12;                   // periods a year of the module's series
inline constexpr int PFSMAX = PFSOBS + 5 * PFSSP;  // rows of the largest covariance matrix

// A matrix with its dimension pair.  a grows (fsfit) and never shrinks.
struct Fsmat {
  std::vector<double> a = std::vector<double>(1, 0.0);
  std::array<int, 3> dim{};  // dim[1] rows, dim[2] columns
};

// Room for an r x c matrix in m (its pair is not changed).
void fsfit(Fsmat& m, int r, int c);

// Element (i, j) of m (within its pair: caller's promise).
inline double& fsat(Fsmat& m, int i, int j) {
  return m.a[static_cast<std::size_t>(i + (j - 1) * m.dim[1])];
}
inline double fsat(const Fsmat& m, int i, int j) {
  return m.a[static_cast<std::size_t>(i + (j - 1) * m.dim[1])];
}
inline bool fsempty(const Fsmat& m) { return m.dim[1] <= 0 || m.dim[2] <= 0; }

// A band matrix: its coefficient vector f[1 .. cols - rows + 1] and its pair.
struct Fsband {
  std::vector<double> f = std::vector<double>(1, 0.0);
  std::array<int, 3> dim{};
};

// ---------------------------------------------------------------------------
// Products of module matrices.  Each gives the result room for what the
// library routine of the same shape (util/numlib.h) writes and calls it:
// the result is (0, 0) when the operands do not fit.  Operands and result
// are distinct matrices (caller's promise).

void mul_ab(const Fsmat& a, const Fsmat& b, Fsmat& c);    // C = A B (mxab)
void mul_abt(const Fsmat& a, const Fsmat& b, Fsmat& c);   // C = A B' (mxabt)
void mul_atb(const Fsmat& a, const Fsmat& b, Fsmat& c);   // C = A' B (mxatb)
void mul_fb(const Fsband& f, const Fsmat& b, Fsmat& c);   // C = F B (mxfb)
void mul_ftb(const Fsband& f, const Fsmat& b, Fsmat& c);  // C = F' B (mxftb)
void mul_af(const Fsmat& a, const Fsband& f, Fsmat& c);   // C = A F (mxaf)
void mul_aft(const Fsmat& a, const Fsband& f, Fsmat& c);  // C = A F' (mxaft)
void mul_abat(const Fsmat& a, const Fsmat& b, Fsmat& c);  // C = A B A' (mxabat)
void mul_fbft(const Fsband& f, const Fsmat& b, Fsmat& c); // C = F B F' (mxfbft)
void mul_ftbf(const Fsband& f, const Fsmat& b, Fsmat& c); // C = F' B F (mxftbf)
// C = A + B (addmat); (0, 0) when the pairs differ.  C may be A or B.
void add_mat(const Fsmat& a, const Fsmat& b, Fsmat& c);
// Ainv = the inverse of the symmetric positive definite A (chlinv); (0, 0)
// when A is not square, is empty or is not positive definite.
void inv_spd(const Fsmat& a, Fsmat& ainv);
// B = a copy of A with its pair.
void cpy_mat(const Fsmat& a, Fsmat& b);

// ---------------------------------------------------------------------------
// Matrix utilities on raw storage (util/numlib.h layout).  The result has
// room for what is written (caller's promise); none fails: a wrong shape
// gives the pair (0, 0).

// A = the n x n identity, dimA = (n, n); (0, 0) when n <= 0.
void idnmat(int n, double* a, int* dima);

// B = A(i1..i2, i1..i2), a square diagonal block of A; (0, 0) when A is
// empty or the block does not lie in A (1 <= i1 <= i2 <= rows and cols).
void submat(const double* a, const int* dima, int i1, int i2, double* b, int* dimb);

// B = A(r1..r2, c1..c2); (0, 0) when the block does not lie in A.
void subblk(const double* a, const int* dima, int r1, int r2, int c1, int c2, double* b,
            int* dimb);

// y = x(i1..i2) of a column vector x (dimx = (m, 1)), dimy = (i2-i1+1, 1);
// (0, 0) when x is not a column vector or the range does not lie in it.
void subvec(const double* x, const int* dimx, int i1, int i2, double* y, int* dimy);

// T = the m x m symmetric Toeplitz matrix T(i, j) = g(|i-j| + 1) for
// |i - j| < L, 0 beyond (g[1] the lag-0 value); (0, 0) when m <= 0.
void toepmx(const double* g, int l, int m, double* t, int* dimt);

// B = A', dimB the swapped pair.  B and A are distinct.
void trnsps(const double* a, const int* dima, double* b, int* dimb);

// Trace of a square matrix; 0 when A is not square or is empty.
double mtrace(const double* a, const int* dima);

// trace(A B) = sum of A(i, k) B(k, i); 0 unless B has the shape of A'.
double trprod(const double* a, const int* dima, const double* b, const int* dimb);

// sqrt(x) for x > 0, else 0.
double sqrtpz(double x);

// ---------------------------------------------------------------------------
// Autocovariances of an ARMA process

// armcov: autocovariances of phi(B) x = theta(B) a, Var(a) = v.
//   p, q   in   degrees of phi and theta (phi[1..p+1], theta[1..q+1], both
//               with the coefficient 1 of B^0 first)
//   l      in   number of lags wanted (l >= 1)
//   acv    out  acv[k+1] = gamma(k), k = 0 .. l-1
//   acf    out  acf[k] = gamma(k) / gamma(0), k = 1 .. l-1 (0 when gamma(0)
//               is not positive)
//   ierr   out  0; 1 when the AR part is not stationary (a root on or
//               inside the unit circle), acv and acf then 0
void armcov(int p, int q, int l, const double* phi, const double* theta, double v, double* acv,
            double* acf, int& ierr);

// ---------------------------------------------------------------------------
// Differencing matrices for a length N (fsdcov)

struct Fsddif {
  Fsband ds;   // DeltaS: (N - dS) x N
  Fsband dn;   // DeltaN: (N - dN) x N
  Fsband dl;   // Delta = DeltaS DeltaN: (N - d) x N, d = dS + dN
  Fsband dsu;  // the top-left block of DeltaS: (N - d) x (N - dN); Delta = dsu DeltaN
  Fsband dnu;  // the top-left block of DeltaN: (N - d) x (N - dS); Delta = dnu DeltaS
};

// fsdcov: the five differencing matrices of length n from deltaS (degree
// ds, dels[1..ds+1]) and deltaN (degree dn, deln[1..dn+1]), delta =
// deltaS deltaN by polmul.  n > ds + dn, ds, dn >= 0 (caller's promise).
void fsdcov(int ds, int dn, int n, const double* dels, const double* deln, Fsddif& dif);

// ---------------------------------------------------------------------------
// Component models and the covariance matrices (fsdsig)

// The component models: phi(B) x = theta(B) a with Var(a) = var; ar and ma
// hold the polynomials from index 1 (the coefficient 1 of B^0), slot 0
// unused, so a polynomial of degree p has p + 2 slots.
struct Fsdcmp {
  std::vector<double> ar = {0.0, 1.0};
  std::vector<double> ma = {0.0, 1.0};
  double var = 0.0;
};
inline int fsdeg(const std::vector<double>& poly) { return static_cast<int>(poly.size()) - 2; }

struct Fsdmdl {
  Fsdcmp sea;  // u = deltaS(B) S: stationary AR phiS, MA thetaS, VS
  Fsdcmp trn;  // v = deltaN(B) T: phiT, thetaT, VT
  Fsdcmp trs;  // C: phiC, thetaC, VC
  double vi = 0.0;                         // variance of the irregular
  std::vector<double> dels = {0.0, 1.0};   // deltaS (degree dS)
  std::vector<double> deln = {0.0, 1.0};   // deltaN (degree dN)
};

// Which inverses fsdsig forms (the revision study asks for fewer).
struct Fsdwant {
  bool su = true, sv = true, sw = true, sur = true, svsa = true;
};

struct Fsdcvm {
  Fsmat su;    // Sigma_u: (N - dS)^2
  Fsmat sv;    // Sigma_v: (N - dN)^2
  Fsmat sci;   // Sigma_CI: N^2, the transitory Toeplitz matrix plus VI I
  Fsmat sur;   // Sigma_uR = Sigma_u + DeltaS Sigma_CI DeltaS'
  Fsmat svsa;  // Sigma_vSA = Sigma_v + DeltaN Sigma_CI DeltaN'
  Fsmat sw;    // Sigma_W of the fully differenced series: (N - d)^2
  // One-year blocks of the matrices built for length N + s (m their size
  // for length N): rows and columns m+1 .. m+s (s x s), rows m+1 .. m+s
  // with columns 1 .. m (s x m).
  Fsmat svss, svsm, svsass, svsasm, swss, swsm;
  Fsmat sui;    // Sigma_u^-1 (the N x N zero matrix without a seasonal part)
  Fsmat svi;    // Sigma_v^-1
  Fsmat suri;   // Sigma_uR^-1
  Fsmat svsai;  // Sigma_vSA^-1
  Fsmat swi;    // Sigma_W^-1
};

// fsdsig: the covariance matrices of length n and their inverses.
//   s         in   periods a year (the extension is one year)
//   seasonal  in   the model has a seasonal part (else Sigma_u^-1 is zero)
//   extend    in   also build the matrices for n + s and cut the one-year
//                  blocks of Sigma_v, Sigma_vSA and Sigma_W from them
//   want      in   which inverses to form (the diagnostics need none: their
//                  solves go through banded factors); Sigma_W is formed
//                  only with its inverse or when extending; one not formed
//                  is left empty
//   mdl       in   the component models
//   dif       in   the differencing matrices of length n (fsdcov)
//   cov       out  the matrices
// A component model whose AR part is not stationary leaves its Toeplitz
// matrix and everything built on it empty; an inverse of a matrix that is
// not positive definite is empty.  Each inverse is that of the Toeplitz
// matrix of a stationary ARMA process, formed from its banded factors
// (fsdtop.h) in O(n^2 (p + q)).  No message.  (extend ? n + s : n) <=
// PFSMAX and s <= PFSSP (caller's promise).  Not reentrant: its extended
// work matrices are module storage.
void fsdsig(int n, int ds, int dn, int s, bool seasonal, bool extend, const Fsdwant& want,
            const Fsdmdl& mdl, const Fsddif& dif, Fsdcvm& cov);

// ---------------------------------------------------------------------------
// Estimators and error covariances (fsderr)

struct Fsdest {
  Fsmat ci, sh, th;  // estimates of C + I, S, T: n x 1 each
  // The covariances of the differenced estimators (fsdvcv, moment_tests):
  Fsmat vci;         // of the estimate of C + I: n^2
  Fsmat vs;          // of DeltaS S^: (n - dS)^2
  Fsmat vt;          // of DeltaN T^: (n - dN)^2
  Fsmat vsa;         // of DeltaN (T^ + C^+I^): (n - dN)^2
  // Filter weights, column 1 the symmetric filter (the estimate at the
  // middle observation (n+1)/2), column 2 the concurrent one (at n):
  Fsmat wci;  // of C + I on W = delta(B) y: (n - d) x 2
  Fsmat ws;   // of S on deltaN(B) y: (n - dN) x 2
  Fsmat wt;   // of T on deltaS(B) y: (n - dS) x 2
  Fsmat wsa;  // of the SA series on deltaS(B) y: (n - dS) x 2
};

// A saddle-point system of M = Da' Sa^-1 Da + Db' Sb^-1 Db (N x N; Sa, Sb
// Toeplitz covariance matrices by their banded factors, Da, Db bands of
// N columns), factored once by Gaussian elimination with partial
// pivoting on its band (fssfac, vorne/fsdtop.h) and then solved for any
// number of right-hand sides (fsssol), each solve O(N h) for h the band's
// width.  Unknowns r = 1 .. nu, three a time.
struct Fsdsad {
  int nn = 0, nu = 0, kl = 0, ku = 0, w = 0;
  bool ok = false;          // factored (the system is not singular)
  std::vector<double> a;    // row r, column c at r w + c - r + kl: U, and L's multipliers below
  std::vector<int> piv;     // the row taken as pivot at each step, piv[1 .. nu]
  std::vector<double> b;    // a work vector of nu + 1
};

// The error covariance E = M^-1 (n x n) of the seasonal (and SA) or of the
// trend-cycle estimate, never formed as a matrix: M's factored
// saddle-point system for the products E x (ersol) and the block of the
// last rows and columns, E(t0 .. n, t0 .. n), t0 = n - min(n, 60) + 1,
// which the error report and the growth rates read.
struct Fsderc {
  bool ok = false;    // E formed (a model not stationary or an M not positive definite leave it not)
  bool zero = false;  // E is the zero matrix (MS^-1 without a seasonal part)
  int n = 0, t0 = 0;
  Fsmat blk;          // E(t0 .. n, t0 .. n), (n - t0 + 1)^2
  Fsdsad sad;         // the factored system (unused when zero)
};

// ersol: x[1..n] := E x for e formed (caller's promise); all 0 when e is
// the zero matrix.  Uses e.sad's work vector.
void ersol(Fsderc& e, double* x);
// erat: E(i, j) for t0 <= i, j <= n (caller's promise).
inline double erat(const Fsderc& e, int i, int j) { return fsat(e.blk, i - e.t0 + 1, j - e.t0 + 1); }

// fsderr: the estimates of S, T and C + I of the series y[1..n] and their
// filter weights (est.v* are fsdvcv's), from the matrices of fsdsig (no
// inverse read: the solves with Sigma_W, Sigma_vSA and Sigma_uR go
// through their banded factors).  An empty matrix leaves what is built on it
// empty (an estimate that cannot be formed has the pair (0, 0)).
// ers and ert := MS^-1 and MT^-1, the error covariances of the seasonal
// (and SA) and the trend-cycle estimates, MS = DeltaS' Sigma_u^-1 DeltaS
// + DeltaN' Sigma_vSA^-1 DeltaN and MT = DeltaN' Sigma_v^-1 DeltaN +
// DeltaS' Sigma_uR^-1 DeltaS, as factored saddle-point systems of the
// banded factors of the Toeplitz matrices (the models' polynomials from
// mdl): the estimates take one solve each, the weights two, the block of
// the last rows sixty; no n x n matrix is formed here.  Without a seasonal
// part (seasonal false) MS is singular: S^ and its weights are empty and
// ers is the zero matrix.  n <= PFSOBS (caller's promise).  Not
// reentrant: its work vectors are module storage.
void fsderr(int n, int ds, int dn, bool seasonal, const double* y, const Fsdmdl& mdl,
            const Fsddif& dif, const Fsdcvm& cov, Fsdest& est, Fsderc& ers, Fsderc& ert);


// ---------------------------------------------------------------------------
// The module storage of the finite-sample diagnostics, and the revision
// study.

// Work space more than a record: nothing in it outlives the computation
// that fills it, and nothing past a matrix's pair is ever read.
struct Fsdmat {
  Fsddif dif;
  Fsdcvm cov;
  Fsdest est;
  Fsderc ers, ert;  // error covariances of the SA (seasonal) and trend-cycle estimates
};

// The one instance, made on first use: built at start-up, its empty
// matrices would take heap blocks and write its pages in every run.
// Not reentrant.
Fsdmat& fsdmat();

// Error and revision variances of the concurrent trend-cycle and SA
// estimates, positions 0 .. 173 as the module's error report reads them:
// 1 and 2 the finite-sample error variances of the concurrent SA and
// trend-cycle estimates; 3 .. 17 five triples (0, SA, trend-cycle) of the
// same with k = 1 .. 5 more years of observations; 18 .. 32 five triples
// (0, SA, trend-cycle) of their reductions; the rest is the error models'.
// Lifetime: series (module storage; each run of the diagnostics overwrites
// what it computes and keeps the rest).
inline constexpr int NFSREV = 174;
using Fsdrev = std::array<double, NFSREV>;
extern Fsdrev fsdrev;

// fsdrun: the revision study.  For k = 1 .. 5, with nk = n + k s
// observations, sets triple k of rev positions 3 .. 17 to (0, MS^-1(n, n),
// MT^-1(n, n)) and of positions 18 .. 32 to (0, rev[1] - MS^-1(n, n),
// rev[2] - MT^-1(n, n)), MS and MT those of length nk (MS^-1 zero without a
// seasonal part).  The one element of each inverse is read from a banded
// saddle-point system of the banded factors of Sigma_u, Sigma_vSA (MS)
// and Sigma_v, Sigma_uR (MT) (fsdtop.h): O(nk) for given model orders,
// no matrix of nk x nk.  A variance that cannot be formed (a model not
// stationary, a covariance matrix not positive definite) gives 0 for it
// and its reduction.
//   ds, dn, s, seasonal, mdl  as for fsdsig; rev[1], rev[2] are read
// n <= PFSOBS, s <= PFSSP (caller's promise).  Not reentrant.
void fsdrun(int ds, int dn, int n, int s, bool seasonal, const Fsdmdl& mdl, Fsdrev& rev);

}  // namespace hv
