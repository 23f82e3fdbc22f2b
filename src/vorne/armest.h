/*
** The signal-extraction module's own ARMA estimation: the evaluator of the
** exact or conditional criterion with its residuals (calcfx), the map
** between the bounded search parameters and the coefficients of a factor
** (prmrts, polprm), the psi-weights of an ARMA model (psiarm), and the
** Gauss-Newton search with its spiral safeguard, bounds and standard
** errors (search, stpfrc, polsec).
**
** Conventions: a factor of degree k is 1 - c1 B - ... - ck B^k, stored as
** c(1 .. k); the search vector x(1 .. nparm) holds the parameters of phi,
** bphi, th and bth in that order (block ends p, ipbp, ipbpq, nparm).  The
** model's orders and coefficients are those of vrnpar, the sizes, full
** polynomials, counters and retained state those of armsto.  Messages go
** to the module's print unit vrnstr.prtunt.  Arrays are pointers to slot 0.
*/
#pragma once

#include <string>

namespace hv {

// calcfx: the residual vector of the model at the search vector x, whose
// sum of squares the search minimises.  With vrnpar.type 1 the conditional
// sum of squares (pre-sample innovations 0); otherwise the exact criterion
// of the MA part: the pre-sample innovations are estimated by regression
// and the residuals scaled by detfac = det(D)^(0.5 / n), D = I + Z'Z, n =
// nw - pstar, so that ssq is proportional to the exact negative
// log-likelihood concentrated over the innovation variance.
//   npar    in   nparm
//   x       in   x(1 .. npar)
//   ssq     out  sum of squares of res(1 .. nres)
//   nres    in   nw - pstar + qstar
//   res     out  res(1 .. nres)
//   ier     out  1 when the determinant test fails, else unchanged
//   errtext out  180 characters, set with ier only
//   silent  in   no printed messages
// Result 1 when it stops on a common AR and MA factor (the check is made
// when both regular factors have real inverse roots, nocfck is false and
// nfev > 2 npar + 3; out 2 or a common factor already passed over in this
// search let it go on); 0 otherwise.  It sets phi, th, bphi, bth (vrnpar),
// phist, thst, detfac, cfflag, cfrep and its retained state (armsto).  Only
// the factors whose parameters changed since the last completed
// evaluation are recomputed; all of them when nfev < 1 or init is 2.  The
// AR-filtered series is kept with them: a caller that changes armsto.wser
// between evaluations of the same parameters sets armsto.refilt.  A
// failed determinant test leaves ssq, res and detfac unfinished.
// Not reentrant: xprev, malags and the root lists of armsto, the work
// area armwrk.z.  Caller's promise: pstar, qstar <= 27, nres <= 1680,
// npar <= 10, nres >= qstar.
int calcfx(int npar, const double* x, double& ssq, int nres, double* res, int& ier,
           std::string& errtext, bool silent);

// cfxinv: calcfx's inversion of its matrix D = I + Z'Z (qs x qs, upper
// triangle, leading dimension ld) in place, det := the product of the
// pivots.  The determinant test: when the running product falls below
// 10^(-qs-3), " DETB ZERO OR NEGATIVE" is printed unless silent, ier := 1,
// errtext := "CALCFX : Error DET(B) Zero or Negative" padded to 180, and
// the result is false with D unfinished.  With qs 1 the scalar is
// inverted without the test.
bool cfxinv(double* dm, int ld, int qs, double& det, bool silent, int& ier, std::string& errtext);

// prmrts: the coefficients coef(1 .. k) of the factor whose search
// parameters are x(i0 + 1 .. i1), k = i1 - i0, and its real inverse roots
// root(1 .. nroot) (the real z with z^k - c1 z^(k-1) - ... - ck = 0).
// nroot returns k lowered to the number of real roots: a complex pair of a
// quadratic gives none, a cubic with one real root one.  A cubic whose
// Newton iteration does not settle in 11 steps prints "CUBIC ITERATIONS
// EXCEEDED" on the print unit and uses the last iterate.  Nothing is done
// when i1 < 1.  Caller's promise: 0 <= k <= 3.
void prmrts(const double* x, int i0, int i1, double* coef, int& nroot, double* root);

// prmcof: prmrts's coefficients in the 1 + d1 B + ... + dk B^k convention:
// coef(1 .. k) := the negated coefficients of the factor whose search
// parameters are x(i0 + 1 .. i1), k = i1 - i0.  The roots are computed as
// prmrts computes them (a cubic prints its note as there) and not kept.
// Nothing is done when i1 < 1.  Caller's promise: 0 <= k <= 3.
void prmcof(double* coef, const double* x, int i0, int i1);

// factor_params: the inverse of prmrts's map: the search parameters
// x(first .. first + k - 1) of the factor of degree k (1 to 3) with
// coefficients coef(1 .. k), without bounds.  The two divisions that can
// vanish are kept off zero by near1 (just below 1): a top coefficient
// within 1e-9 of 1 (k 2, 3) is replaced by near1, in coef too, and with k
// 3 a first parameter within 1e-9 of -1 by -near1.  polprm passes
// 0.9999999, cofprm its alt.
void factor_params(double* coef, int k, double* x, int first, double near1);

// cofprm: the search parameters x(i1 + 1 .. i2) of the factor of degree k
// = i2 - i1 whose coefficients coef(1 .. k) are given in the 1 + d1 B +
// ... + dk B^k convention (prmcof's), then drawn back from the ends of
// [-bound, bound]: with r = (x + bound) / (2 bound), a parameter with r
// below 0.01 becomes -alt and one with r above 0.99 becomes alt.  The
// map is factor_params's on the coefficients with the signs turned, alt
// keeping its divisions off zero (coef itself is only read).  Nothing is
// done when i2 < 1 or k is 0.  Caller's promise: 0 <= k <= 3, bound > 0.
void cofprm(const double* coef, double* x, int i1, int i2, double bound, double alt);

// prjprm: the factor's coefficients coef(1 .. k) (1 + d B convention)
// projected onto what the bounded parameters can give: cofprm over the
// block x(i1 + 1 .. i2), then prmcof over the same block, so that coef
// returns the coefficients of the parameters x holds on return.  A factor
// whose parameters lie well inside the bounds comes back unchanged (to
// rounding).  Caller's promise: as cofprm's.
void prjprm(double* coef, double* x, int i1, int i2, double bound, double alt);

// nzguard: x, or 1e-9 when |x| < 1e-9 (a divisor kept off zero; a tiny
// negative x becomes +1e-9 too).
double nzguard(double x);

// polprm: the search parameters x(first .. last) of the factor of degree k
// = last - first + 1 (1 to 3) with coefficients coef(1 .. k), moved inside
// the band [0.95 lower + 0.05 upper, 0.05 lower + 0.95 upper] of their
// bounds lower(i), upper(i) when band.  A top coefficient within 1e-9 of 1
// (k 2, 3) is replaced by 0.9999999, in coef too.  A parameter raised to
// the band prints " PARAMETER SET AWAY FROM BOUNDARY,I=" with its index
// unless silent; one lowered to it is lowered silently.  The band keeps a
// search's starting values off its bounds; fixed coefficients, which are
// only evaluated, are mapped without it (band false).
void polprm(double* coef, int k, double* x, const double* lower, const double* upper, int first,
            int last, bool silent, bool band = true);

// psiarm: psi(1 .. n), the first n psi-weights (psi(1) = 1 for lag 0) of
// A(B) / C(B), A(B) = 1 - a1 B - ... - a_na B^na, C(B) = 1 - c1 B - ... -
// c_nc B^nc.  Nothing when n < 1.
void psiarm(const double* a, int na, const double* c, int nc, double* psi, int n);

// search: minimises the sum of squares of calcfx's residuals over the
// search vector by Gauss-Newton steps safeguarded by a spiral between the
// Gauss-Newton point and the steepest-descent direction.
//   npar          in      parameters (<= 10)
//   x             in/out  starting values; the estimates
//   lower, upper  in      bounds (lower < upper)
//   epsiv         in      relative tolerance: tol = epsiv (upper - lower)
//   flag          in/out  0 free within its bounds (fixed at a bound when it
//                         reaches one), 1 fixed, < 0 free without bounds
//                         (its tolerance given in tol)
//   tol           in/out  tolerances (given for flag < 0, made for flag 0)
//   nres, res     in, out residuals at the estimates
//   ssq           out     their sum of squares
//   maxit         in      the search makes at most maxit - 1 iterations
//   maxfev        in      no iteration starts once maxfev evaluations are made
//   prt           in      trace lines on the print unit when > 0
//   se, corr      out     standard errors (npar) and correlations (10 x 10,
//                         column-major) of the free parameters; 100.0 in
//                         the places of the others
//   nfix          in/out  raised by the parameters fixed at the end (by one
//                         when all are fixed)
//   ipbp, p       in      last index of the AR blocks and of the regular AR
//   arlim         in      the value -arlim at which an AR parameter near its
//                         lower bound is fixed
//   silent        in      no printed messages
//   iter          out     1 + the iterations made
//   bd, d         in      seasonal and regular differencing orders
//   ier, errtext  out     as calcfx's; also set on a degenerate normal matrix
// Result 1 when a starting value lies outside its bounds (message unless
// silent, no evaluation); 0 otherwise.  With nres <= npar no statistics
// ("EXACT FIT", se and corr untouched).  A search that ends before its
// first Jacobian (maxit 1, a perfect fit at the start) has no statistics:
// se and corr hold 100.0 and nfix is unchanged.
// Not reentrant: nfev and cfrep of armsto, the work areas of armwrk.
int search(int npar, double* x, const double* lower, const double* upper, double epsiv, int* flag,
           double* tol, int nres, double* res, double& ssq, int maxit, int maxfev, int prt,
           double* se, double* corr, int& nfix, int ipbp, int p, double arlim, bool silent,
           int& iter, int bd, int d, int& ier, std::string& errtext);

// nrminv: search's inversion of its scaled normal matrix as(1 .. nf, 1 ..
// nf) (leading dimension 10, unit diagonal) in place.  After each pivot
// the running product of the pivots is compared with 10^(-nf-3): below it
// and not positive, " MODEL DEGENERATE - DET < 0" unless silent, ier := 1,
// errtext := "SEARCH : Model degenerate DET(A) <=0"; below it and
// positive, " MATRIX SINGULAR " when trace, and on.  A pivot of at most
// 1e-10: " MODEL DEGENERATE - DIAGONAL ELEMENT" with its index and "
// ELEMENT" with each diagonal element of at most 1e-10 unless silent,
// ier := 1, errtext := "SEARCH : Model degenerate Diagonal Element too
// small".  Texts padded to 180.  False on those failures, as unfinished.
bool nrminv(double* as, int nf, bool silent, bool trace, int& ier, std::string& errtext);

// sprmu: mu(k), k = 0 .. 9, of the spiral table: mu(0) = 0, mu(1) = 0.1,
// mu(k + 1) = 2 mu(k) / (mu(k) + 1).
double sprmu(int k);

// stpfrc: frac, the largest t <= 1 such that xcur + t (xtrial - xcur) lies
// within [lower(i), upper(i)] for every parameter i = 1 .. n with flag 0.
void stpfrc(int n, const double* xtrial, const double* xcur, const int* flag, const double* lower,
            const double* upper, double& frac);

// polsec: the standard errors se(1 .. k) of the k (1 to 3) coefficients of
// the factor whose search parameters are x(first .. last), from the
// covariance matrix v of the search parameters (10 x 10, column-major),
// of which only the diagonal and the lower triangle are read.
void polsec(const double* x, const double* v, int k, double* se, int first, int last);

// symgjp: one pivot of the in-place Gauss-Jordan inversion of the
// symmetric matrix a(1 .. n, 1 .. n) (leading dimension ld) without
// pivoting, on its upper triangle: pivot k, rows whose multiplier is below
// skip in magnitude left alone.  After pivots 1 .. n in order, and symlow,
// a holds the inverse.  Returns the pivot.  The callers test the running
// product of the pivots themselves (calcfx fails below its limit; search
// goes on past a small positive product): util's packed Cholesky cannot.
// Caller's promise: the pivot is not 0.
double symgjp(double* a, int ld, int n, int k, double skip);

// symlow: ends the inversion begun by symgjp: the upper triangle (which
// holds minus the inverse after the sweeps) negated and copied into the
// lower one.
void symlow(double* a, int ld, int n);

}  // namespace hv
