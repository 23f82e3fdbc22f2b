/*
** The numerical library: level-1 vector kernels, LU, packed Cholesky and
** least squares, dense and band matrix products, QR and norms, Gauss-Jordan
** and Gaussian elimination, real polynomial roots, probability
** distributions, machine constants, sorting and small statistics.
**
** This header holds the one contract of every routine of the library; the
** source files say how each one works.
**
** Invariants kept by every routine here:
**   - indices count from 1; a vector argument is a pointer to slot 0 of its
**     array (x[1] is the first element), and a part of an array starting at
**     element k is handed over as x + (k - 1);
**   - a strided vector of n elements with increment inc > 0 has element i at
**     x[1 + (i-1)*inc]; with inc < 0 it is traversed from the far end,
**     element i at x[1 + (n-i)*|inc|];
**   - general matrices are stored by columns, element (i, j) with leading
**     dimension ld at a[i + (j-1)*ld]; a packed symmetric matrix or its
**     Cholesky factor keeps element (i, j), i <= j, at ap[i + j*(j-1)/2];
**     the regression matrix is stored by observations, element j of row t at
**     x[j + (t-1)*ldx];
**   - a dimension pair is a vector of two integers, dim[1] rows and dim[2]
**     columns; a shaped operation whose operands do not fit returns the pair
**     (0, 0) and writes nothing else;
**   - where a published algorithm tests a real for exact zero, this library
**     tests it with fpeq (|value| < 3.834e-20 counts as zero);
**   - nothing allocates in an inner loop; the work arrays of fixed size are
**     sized by the limits below;
**   - no routine ends the run: one that meets a condition its caller must
**     end the run on writes its lines to the units the caller passes (the
**     error file's re-run heading first when one of them is the error
**     file) and returns false; the caller calls abend.  A unit of 0 takes
**     nothing;
**   - a condition a caller promises is asserted and said so in the
**     contract ("caller's promise"); any other is handled as the contract
**     says; never both;
**   - routines keep no state between calls, except where the contract says
**     "not reentrant": the work space it names is shared by every call.
*/
#pragma once

#include <cmath>

namespace hv {

// Fixed work-array sizes of the library.
inline constexpr int PSIMUL = 396;      // order accepted by simul
inline constexpr int PGAUSL = 3;        // equations of gausel
inline constexpr int PMDABS = 1944;     // values of medabs
inline constexpr int PMDIDX = 301;      // weights of medidx
inline constexpr int PQSRSD = 25;       // autocorrelations of qsrsd (2 sp <= 25)
inline constexpr int PMXSCR = 2624400;  // intermediate of the quadratic forms (reals): 1620 x 1620,
                                        // the signal-extraction module's largest matrices
inline constexpr int PRPOLY = 72;       // degree accepted by rpoly (the largest AR or MA order)

// ---------------------------------------------------------------------------
// Level-1 vector kernels (LINPACK BLAS)

// y := a*x + y over n strided elements.  Nothing when n <= 0 or when
// fpeq(a, 0).
void daxpy(int n, double a, const double* x, int incx, double* y, int incy);

// y := x over n strided elements; nothing when n <= 0.  incx = 0 fills y
// with x(1).
void dcopy(int n, const double* x, int incx, double* y, int incy);

// Sum of x(i)*y(i), i = 1..n, added in index order, leaving out every pair
// for which dotufl holds (so no product below the smallest normalised
// number is formed and a zero element never meets an infinite or NaN
// partner); 0 when n <= 0.  The result is that of testing every pair; a
// vector whose products are all at least 1e-300 in magnitude is summed
// without the tests, which cannot change it.
double ddot(int n, const double* x, int incx, const double* y, int incy);

// True when x*y is negligible: x = 0, y = 0, or
// log10(2.225074e-308) >= log10|x| + log10|y| (tested on the logarithms,
// so the product is never formed).
bool dotufl(double x, double y);

// dotufl without the logarithms when they cannot matter: two factors of at
// least 1e-150 have a product of at least 1e-300, far above the threshold
// whatever the rounding of the logarithms, so only smaller factors (and
// zeros and NaNs, which fail the comparison) take the exact test.
inline bool dotngl(double x, double y) {
  if (std::fabs(x) >= 1e-150 && std::fabs(y) >= 1e-150) return false;
  return dotufl(x, y);
}

// x := a*x over n elements; nothing when n < 1 or incx = 0.  A negative
// increment scales the same n elements as its magnitude.
void dscal(int n, double a, double* x, int incx);

// Element number of the first element of largest magnitude; 0 when n <= 0
// or incx <= 0; 1 when n = 1.
int idamax(int n, const double* x, int incx);

// ---------------------------------------------------------------------------
// LU factorisation (LINPACK)

// LU factorisation with partial pivoting of the n x n matrix a (leading
// dimension lda) in place.
//   a     in/out  on return U in the upper triangle and the negated
//                 multipliers of L below it
//   ipvt  out     ipvt[k] the row exchanged with row k at step k; ipvt[n] = n
//   info  out     0, or the last column whose pivot counted as zero (fpeq);
//                 dgesl must not be used then
// Never stops early: a zero pivot's column is skipped and the elimination
// goes on.
void dgefa(double* a, int lda, int n, int* ipvt, int& info);

// Solve with the factors of dgefa (a, lda, n, ipvt): A x = b when job = 0,
// A' x = b for any other job; b is replaced by x.  Expects info = 0 from
// dgefa and makes no test of its own (it divides by the diagonal of U).
void dgesl(const double* a, int lda, int n, const int* ipvt, double* b, int job);

// ---------------------------------------------------------------------------
// Packed Cholesky factorisation and least squares

// Cholesky factor R (A = R'R, R upper) of the packed matrix ap of order n in
// place.
//   info  out  0 on success; else the column j whose pivot s = a(j,j) - the
//              sum of squares above it was not positive: the routine
//              returns at once, with r(j,j) set to 0 when s lies in
//              [-dpmpar(1), 0] (an absolute tolerance) and left as it was
//              otherwise
void dppfa(double* ap, int n, int& info);

// Solve with the factor of dppfa (positive diagonal; no test made); b of
// order n is replaced by the result.
//   fwdonly  in  true: the forward substitution only, b := R'^-1 b;
//                false: the solution of A x = b
// Nothing when n <= 0.
void dppsl(const double* ap, int n, double* b, bool fwdonly);

// dppsl for nrhs right-hand sides held by equation: the value of equation k
// for right-hand side j at b[j + (k-1)*nrhs].  Always the forward
// substitution R'y = b; with both also the backward R x = y (the sense of
// the switch is the opposite of dppsl's).  Nothing when n <= 0.
void dppslm(const double* ap, int n, int nrhs, bool both, double* b);

// From the factor of dppfa (positive diagonal; no test made):
//   det  out     (job/10 != 0) det[1] * 10^det[2] = det A (slot 0 unused),
//                1 <= det[1] < 10, except that a mantissa that became
//                negligible (fpeq with 0) is left unnormalised while the
//                loop goes on, and one that overflowed stays infinite
//   ap   in/out  (job%10 != 0) replaced by A^-1 in packed form
void dppdi(double* ap, int n, double* det, int job);

// The covariance of n estimated regression coefficients (in units of the
// innovation variance) from the packed factor xpx of [X y]'[X y] (olsreg):
// cov[1 .. (n+1)(n+2)/2] := that triangle of xpx, its leading n x n part
// then replaced by its inverse (dppdi); without `have` (no covariance to
// give) zeros over the same triangle.  Caller's promise: (n+1)(n+2)/2 fits
// cov (and xpx, with have).
void regcov(bool have, const double* xpx, int n, double* cov);

// ldet = sum over j of 2 ln r(j,j), in order of j, from the factor of
// dppfa (minus infinity for a zero diagonal element; no test made).
void lgdetc(const double* ap, int n, double& ldet);

// Inverse of the symmetric positive definite n x n matrix a (by columns,
// pair dima; only its upper triangle is read).
//   ainv    out  the full symmetric inverse, when diminv = (n, n)
//   diminv  out  (n, n); or (0, 0) when a is not square, is empty or is not
//                positive definite, and ainv is then not touched
// No message.  Not reentrant: its packed work array is kept from call to
// call (grown to the largest order met), so a caller inverting matrices of
// one size allocates once.
void chlinv(const double* a, const int* dima, double* ainv, int* diminv);

// Right pseudo-inverse C = X'(XX')^-1 of the m x n matrix x (pair dimx) of
// full row rank.
//   c     out  n x m by columns, when dimc = (n, m)
//   dimc  out  (n, m); or (0, 0) when XX' cannot be inverted (m > 0); an
//              empty x (m = 0) gives (n, 0)
// Not reentrant: its two m x m work arrays are kept from call to call, and
// it calls chlinv.
void mxpinv(const double* x, const int* dimx, double* c, int* dimc);

// Packed cross products of the columns of the row-wise matrix x (nrow rows
// of ldx reals): xpx[i + j(j-1)/2] = column i . column j for i <= j <=
// ncol.  When ncol < ldx the products of columns 1..ncol and ldx with
// column ldx follow as column ncol+1, a triangle of order ncol+1.
void xtxmat(const double* x, int nrow, int ncol, int ldx, double* xpx);
// xtxmat_plain: xtxmat pair by pair, each product tested with dotngl,
// the rows in order: xtxmat's result bit for bit (a build with
// HV_PLAIN_KERNELS runs it).
void xtxmat_plain(const double* x, int nrow, int ncol, int ldx, double* xpx);

// Least squares of column ncol of the row-wise matrix x (nrow rows of ldx
// reals) on columns 1..ncol-1, through the Cholesky factor of the packed
// [X:y]'[X:y].
//   b             out  b[1..ncol-1], when info = 0
//   xpx           out  the factor of the cross products (xtxmat); its last
//                      diagonal element is sqrt(RSS) when the residual sum
//                      of squares RSS is positive, 0 when it lies in
//                      [-dpmpar(1), 0], else y'y as formed
//   nxpx          in   room in xpx (elements 1..nxpx)
//   info          out  0 on success, also when only the last pivot (the
//                      RSS) was not positive, as for an exact fit; j in
//                      1..ncol-1 when the regressors are dependent at
//                      column j (b not written)
//   unit1, unit2  in   the units of the message (the screen, then the
//                      error file)
// Returns false when the room is too small: the cross products fill a
// triangle of order m = ncol, or m = ncol+1 when ncol < ldx, so nxpx below
// m(m+1)/2 writes "Elements needed for [X:y]'[X:y] = m *( m +1)/2 > nxpx"
// (after a blank line) on unit1 and unit2, and nothing else is done
// (b, xpx and info untouched); the caller ends the run.
[[nodiscard]] bool olsreg(const double* x, int nrow, int ncol, int ldx, double* b, double* xpx,
                          int nxpx, int& info, int unit1, int unit2);

// Autoregression of order `order` fitted to x[1..n] by least squares on the
// lagged design (rows t = order+1..n), formed from the series directly.
//   coef  out  coef[1..order] of x_t = sum_j coef[j] x_(t-j) + e_t
//   s     out  residual sum of squares / (n - order); order 0 gives the
//              sum of squares / n
//   flag  out  set (coef and s not written) when n <= order, order < 0 or
//              the lagged regressors are linearly dependent
void arlsq(const double* x, int n, int order, double* coef, double& s, bool& flag);

// ---------------------------------------------------------------------------
// Dense matrix products.  Operands are stored by columns with their number
// of rows as leading dimension.  A band matrix F of shape (m, n), m <= n, is
// its coefficient vector f of n-m+1 reals with F(i, i+k-1) = f(k).  Left,
// right and result must be distinct storage.  Every element is one ddot.
// When the shapes fit, the result pair is written and then every element;
// when they do not, the pair is (0, 0) and nothing else is written.

void mxab(const double* a, const int* dima, const double* b, const int* dimb, double* c,
          int* dimc);  // C = A B: cols(A) = rows(B); (rows(A), cols(B))
void mxabt(const double* a, const int* dima, const double* b, const int* dimb, double* c,
           int* dimc);  // C = A B': cols(A) = cols(B); (rows(A), rows(B))
void mxatb(const double* a, const int* dima, const double* b, const int* dimb, double* c,
           int* dimc);  // C = A' B: rows(A) = rows(B); (cols(A), cols(B))
void mxfb(const double* f, const int* dimf, const double* b, const int* dimb, double* c,
          int* dimc);  // C = F B: rows(B) = n; (m, cols(B))
void mxaft(const double* a, const int* dima, const double* f, const int* dimf, double* c,
           int* dimc);  // C = A F': cols(A) = n; (rows(A), m)
void mxftb(const double* f, const int* dimf, const double* b, const int* dimb, double* c,
           int* dimc);  // C = F' B: rows(B) = m; (n, cols(B))
void mxaf(const double* a, const int* dima, const double* f, const int* dimf, double* c,
          int* dimc);  // C = A F: cols(A) = m; (rows(A), n)
// Quadratic forms (B square).  Their intermediate product is kept in one
// scratch area of PMXSCR reals, which neither operand may be; an
// intermediate that would not fit gives dimc = (0, 0).  Not reentrant: the
// four share the scratch area.
void mxabat(const double* a, const int* dima, const double* b, const int* dimb, double* c,
            int* dimc);  // C = A B A': rows(B) = cols(A); (rows(A), rows(A))
void mxatba(const double* a, const int* dima, const double* b, const int* dimb, double* c,
            int* dimc);  // C = A' B A: rows(B) = rows(A); (cols(A), cols(A))
void mxfbft(const double* f, const int* dimf, const double* b, const int* dimb, double* c,
            int* dimc);  // C = F B F': rows(B) = n; (m, m)
void mxftbf(const double* f, const int* dimf, const double* b, const int* dimb, double* c,
            int* dimc);  // C = F' B F: rows(B) = m; (n, n)

// A := s A over dima[1] x dima[2]; nothing when either is 0 or less.
void mxscl(double s, double* a, const int* dima);

// c(i,j) := sum over l = 1..k of a(i,l) b(l,j), i = 1..m, j = 1..n, with
// explicit leading dimensions (a(i,l) at a[i + (l-1)*lda], b(l,j) at
// b[l + (j-1)*ldb], c(i,j) at c[i + (j-1)*ldc]; a negative one counts as
// 0), summed directly in order of l; zeros when k <= 0; nothing when
// m <= 0 or n <= 0.  No pairs, no checks.
void mxprds(const double* a, const double* b, double* c, int m, int k, int n, int lda, int ldb,
            int ldc);

// ---------------------------------------------------------------------------
// QR factorisation and norms (MINPACK)

// Euclidean norm of x[1..n], safe against overflow and underflow (MINPACK
// enorm with fpeq zero tests: a small component not above the running small
// maximum is added only when it does not count as zero, and the small sum
// is used alone when the intermediate sum counts as zero); 0 for n <= 0.
double enorm(int n, const double* x);

// ss = x(1)^2 + ... + x(n)^2 in index order; 0 for n <= 0.
void sumsq(const double* x, int n, double& ss);

// Householder QR of the m x n matrix a (leading dimension lda) with
// optional column pivoting (MINPACK qrfac): A P = Q R.
//   a       in/out  on return the strict upper triangle holds R and the
//                   lower trapezoid the Householder vectors
//   pivot   in      column pivoting wanted
//   ipvt    out     (pivot) ipvt[j] = the original column now at j
//   lipvt   in      not used
//   rdiag   out     rdiag[1..n] the diagonal of R (a step whose remaining
//                   column norm counts as zero is skipped, its rdiag the
//                   norm negated)
//   acnorm  out     acnorm[1..n] the norms of the input columns
//   wa      work    n reals
// Rank deficiency shows only in rdiag; no error is reported.
void qrfac(int m, int n, double* a, int lda, bool pivot, int* ipvt, int lipvt, double* rdiag,
           double* acnorm, double* wa);

// Given the QR factors of A and a diagonal D, x solves A x = b, D x = 0 in
// the least-squares sense (MINPACK qrsolv).
//   r      in/out  n x n (leading dimension ldr): in, R in the upper
//                  triangle; out, that triangle unchanged and the strict
//                  lower triangle holding S' (S'S = P'(A'A + DD)P)
//   ipvt   in      the permutation of qrfac
//   diag   in      the diagonal of D; a row whose element counts as zero
//                  adds nothing
//   qtb    in      the first n elements of Q'b
//   x      out     the solution; from the first diagonal element of S that
//                  counts as zero the system is taken as singular and the
//                  remaining components are 0
//   sdiag  out     the diagonal of S
//   wa     work    n reals
// No error is reported.
void qrsolv(int n, double* r, int ldr, const int* ipvt, const double* diag, const double* qtb,
            double* x, double* sdiag, double* wa);

// ---------------------------------------------------------------------------
// Gauss-Jordan and Gaussian elimination

// Gauss-Jordan complete elimination with the maximum pivot strategy.
//   n      in      order
//   a      in/out  n x (n+1) by columns, leading dimension nrc: the
//                  coefficients and, in column n+1, the right-hand side
//                  (indic >= 0); on return the inverse in place (indic <= 0)
//                  or the transformed matrix, not unscrambled (indic > 0)
//   x      out     x[1..n] the solution (indic >= 0)
//   eps    in      pivot threshold
//   indic  in      < 0 invert; 0 solve and invert; > 0 solve only
//   unit   in      the unit of the order-overflow line (the screen)
// Returns det A; 1 when n < 1; 0 at once when a pivot is not larger than eps
// in magnitude (a singular matrix: a left partly transformed); 0 when
// n > PSIMUL, after writing "ON TOO BIG" on unit, with a untouched.  Neither
// zero ends the run.  Keeps no state between calls.
double simul(int n, double* a, double* x, double eps, int indic, int nrc, int unit);

// Solve the system a x = b of n equations (a by columns, leading dimension
// lda) by Gaussian elimination on equations scaled by their largest
// coefficient magnitude, with partial pivoting.
//   x     out  x[1..n], when ierr = 1
//   ierr  out  1 solved; 2 not solved, x not written: the system is singular
//              to working precision (a pivot that counts as zero by fpeq,
//              or an equation whose coefficients are all zero), or n lies
//              outside 1..PGAUSL, the room of its work matrix
void gausel(int n, const double* a, const double* b, int lda, double* x, int& ierr);

// ---------------------------------------------------------------------------
// Real polynomial roots (three-stage Jenkins-Traub)

// Zeros of op[1]*x^degree + ... + op[degree+1], by the three-stage
// Jenkins-Traub method (rounding error assumed eta = 5e-15).
//   op            in      coefficients by decreasing powers; not changed
//   degree        in/out  the degree; on failure the number of zeros found
//   zeror, zeroi  out     [1..degree] real and imaginary parts of the zeros,
//                         in the order found
//   fail          out     false on success
// Failures: nothing is found, nothing is written and degree := 0 when the
// degree exceeds PRPOLY, when a coefficient is NaN or infinite, or when the
// leading coefficient counts as zero; degree := the number of zeros found
// (which stay in zeror, zeroi) when 20 shifts do not converge or the values
// of the polynomial overflow.  Every loop ends whatever the coefficients.
// Keeps no state between calls.
void rpoly(const double* op, int& degree, double* zeror, double* zeroi, bool& fail);

// ---------------------------------------------------------------------------
// Probability distributions

// P(chi-square(df) > x) by the exact finite series for integer df.  1 for
// x <= 0 and 0 for x >= 90, whatever df; for df < 1 (no degrees of freedom:
// all the mass at 0) 0 when x > 0.
double chiprb(double x, int df);

// ppf: the x with P(chi-square(nu) <= x) = p, by bracketing and bisection
// on the incomplete gamma ratio, computed in logarithms (good for any nu
// whose series fits its term limit).
//   unit  in  the unit of the error lines
// Errors, each a set of lines on unit and ppf = 0; none ends the run:
// p outside [0, 1) (p = 0 gives ppf = 0 without a line); nu <= 0; a series
// that needs more than 10000 terms (from about 155,000 degrees of freedom).
// Otherwise ppf is the percent point to about 1e-10 relative.
void chsppf(double p, int nu, double& ppf, int unit);

// cum = P(Z <= x), ccum = 1 - cum, for the standard normal Z; each set to 0
// when below 2^-1022.
void nrmcdf(double x, double& cum, double& ccum);

// P(|Z| <= |x|): 0 when fpeq(x, 0), 1 when |x| >= 6.
double nrmcd2(double x);

// The standard normal quantile z with P(Z <= z) = p, q = 1 - p given; at
// most 100 Newton steps from ppnorm on the smaller tail, without
// convergence the start value.
double nrmqnt(double p, double q);

// A starting approximation of the normal quantile of p (0 < p < 1).
double ppnorm(double p);

// The normal quantile of p; ifault = 1 and 0 returned when p <= 0 or
// p >= 1, else ifault = 0.
double invnrm(double p, int& ifault);

// P(F(df1, df2) > f) for integer degrees of freedom.
//   f  in/out  set to 0 when f <= 0 or when the series gives no positive
//              lower tail (1 is then returned)
// 0 for f > 90, and for f > 40 when df2 > 150.
double fprob(double& f, int df1, int df2);

// P(F(df1, df2) <= f) through incbet; unit as for betacfra.
double fdist(double f, double df1, double df2, int unit);

// The regularised incomplete beta function I_x(a, b); 0 for x <= 0, 1 for
// x >= 1; unit as for betacfra.
double incbet(double x, double a, double b, int unit);

// The continued fraction of incbet (relative tolerance 1e-7, at most 1000
// iterations).  Without convergence it writes "Error MaxItera too small in
// BetaCfra" (list-directed) on unit (the screen) and returns the last
// value; the run goes on.
double betacfra(double a, double b, double x, int unit);

// ln Gamma(x), x > 0 (caller's promise).
double lngam(double x);

// a[1] + a[2] x + ... + a[n] x^(n-1) by Horner's rule; 0 for n <= 0.
double polevl(const double* a, int n, double x);

// ---------------------------------------------------------------------------
// Machine constants

// 1: precision 2.220446e-16; 2: smallest normalised 2.225074e-308; 3:
// largest 1.797693e+308 (rounded decimal literals).  i in 1..3 (caller's
// promise).
double dpmpar(int i);

// The same three constants computed exactly from imchcn: i <= 1 precision
// 2^-52, 2 smallest 2^-1022, >= 3 largest (1 - 2^-53) 2^1024.
double mchcon(int i);

// The integer machine-parameter table of IEEE arithmetic; i in 1..10
// (caller's promise).
int imchcn(int i);

// ---------------------------------------------------------------------------
// Sorting and small statistics

// Sort ix[1..n] ascending (Shell's method, gaps n/2, n/4, ..., 1); nothing
// for n < 2.
void shlsrt(int n, int* ix);

// Sort x[1..n] ascending (kflag > 0) or descending (kflag <= 0) by
// Singleton's quicksort; when |kflag| = 2 y moves with x.  Equal keys keep
// no particular order.  Nothing for n < 1.
void srtpair(double* x, double* y, int n, int kflag);

// xmed = the median of |x(1)|..|x(n)|, the mean of the two middle values for
// even n; n >= 1 (caller's promise).
//   unit1, unit2  in  the units of the message (the screen, then the error
//                     file)
// Returns false when n > PMDABS, the room of its work vector: "Work array
// too small 1944 < n" (after a blank line) on unit1 and unit2, xmed not
// set; the caller ends the run.
[[nodiscard]] bool medabs(const double* x, int n, double& xmed, int unit1, int unit2);

// Interpolation in the table y over the evenly spaced integer grid xgrid at
// xval from entry i: y[i] when xgrid[i] = xval, else linear, plus the
// quadratic forward-difference term when lquad.  size is not used.
double tblint(const double* y, const int* xgrid, int xval, int i, int size, bool lquad);

// Number of leading entries of the ascending tbl[1..n] not greater than x
// (0..n).
int tblpos(double x, const double* tbl, int n);

// Number of leading cumulative sums of w[1..n] not exceeding half the
// total (n when none exceeds it); 1 <= n <= PMDIDX (caller's promise).
int medidx(const double* w, int n);

// x(i1) + ... + x(i2) in order; 0 when i2 < i1.
double rngsum(const double* x, int i1, int i2);

// x(i1)^2 + ... + x(i2)^2 in order; 0 when i2 < i1.
double rngssq(const double* x, int i1, int i2);

// mean = rngsum(x, i1, i2) / n (the n given, not the span length), then
// subtracted from x(i1..i2).
void submean(double* x, int i1, int i2, int n, double& mean);

// When j >= jmin, y[k] = element j of row i1+k-1 of the row-wise matrix x
// (row length ldx), k = 1..i2-i1+1; otherwise nothing.  nrow is not used.
void getcol(const double* x, int nrow, int ldx, int i1, int i2, int jmin, int j, double* y);

// x(i) := ln x(i), i = i1..i2 (no guard for non-positive values).
void logvec(double* x, int i1, int i2);

// Add coef at lag to the sparse lag polynomial (coefs, lags)[1..n], lags
// ascending and each at most once: added to an equal lag's coefficient,
// else inserted in lag order and n grows by one.  coefs and lags hold cap
// terms: a new lag when n = cap is refused (false, nothing changed).
bool addlag(double coef, int lag, int& n, double* coefs, int* lags, int cap);

// Spread yearly discrepancies: for year i = 1..nyr the sp periods of out
// from (i-1)*sp+1 receive (x(i) - y(i))/sp when ladd, else x(i)/y(i) - 1.
// Nothing when sp < 1.
void prdspr(const double* x, const double* y, double* out, bool ladd, int sp, int nyr);

// xmax = largest |x(i)|; 0 for n <= 0.
void dmaxab(const double* x, int n, double& xmax);

// imax = first index of the largest |ix(i)|, maxabs that magnitude; n <= 0:
// imax = 0, maxabs untouched.
void imaxab(const int* ix, int n, int& imax, int& maxabs);

// QS statistic of x[1..n] about zero for sp periods a year:
// n(n+2)(r(sp)^2/(n-sp) + r(2sp)^2/(n-2sp)), the second term only when
// r(2sp) > 0; 0 when sp = 1 or r(sp) <= 0.  1 <= sp and 2 sp <= PQSRSD
// (caller's promise).
double qsrsd(const double* x, int n, int sp);

}  // namespace hv
