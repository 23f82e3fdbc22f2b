/*
** The numerical library: level-1 vector kernels, LU, packed Cholesky and
** least squares, dense and band matrix products, QR and norms, Gauss-Jordan
** and Gaussian elimination, real polynomial roots, probability
** distributions, machine constants, sorting and small statistics.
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
**     sized by the limits below, which callers keep within.
*/
#pragma once

namespace hv {

// Fixed work-array sizes of the library.  Callers keep within them.
inline constexpr int PSIMUL = 396;      // order accepted by simul
inline constexpr int PGAUSL = 3;        // equations of gausel
inline constexpr int PMDABS = 1944;     // values of medabs
inline constexpr int PMDIDX = 301;      // weights of medidx
inline constexpr int PQSRSD = 25;       // autocorrelations of qsrsd (2 sp <= 25)
inline constexpr int PMXSCR = 2433600;  // intermediate of the quadratic forms (reals)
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
// for which dotufl holds (so no underflowing product is formed and a zero
// element never meets an infinite partner); 0 when n <= 0.
double ddot(int n, const double* x, int incx, const double* y, int incy);

// True when x*y is negligible: x = 0, y = 0, or
// log10(2.225074e-308) >= log10|x| + log10|y|.
bool dotufl(double x, double y);

// x := a*x over n elements; nothing when n < 1 or incx = 0.  A negative
// increment scales the same n elements as its magnitude.
void dscal(int n, double a, double* x, int incx);

// Element number of the first element of largest magnitude; 0 when n <= 0
// or incx <= 0; 1 when n = 1.
int idamax(int n, const double* x, int incx);

// ---------------------------------------------------------------------------
// LU factorisation (LINPACK)

// LU factorisation with partial pivoting of the n x n matrix a (leading
// dimension lda) in place: U in the upper triangle, the negated multipliers
// of L below it, ipvt[k] the row exchanged with row k at step k (ipvt[n] =
// n).  info = 0, or the last column whose pivot counted as zero (fpeq).
// Never stops early.
void dgefa(double* a, int lda, int n, int* ipvt, int& info);

// Solve A x = b (job = 0) or A' x = b (any other job) with the factors of
// dgefa (info = 0 expected; no test made); b is replaced by x.
void dgesl(const double* a, int lda, int n, const int* ipvt, double* b, int job);

// ---------------------------------------------------------------------------
// Packed Cholesky factorisation and least squares

// Cholesky factor R (A = R'R, R upper) of the packed matrix ap of order n in
// place.  info = 0 on success, else the column j whose pivot s was not
// positive; when s lies in [-dpmpar(1), 0] r(j,j) is first set to 0,
// otherwise it keeps its value.  The tolerance is absolute.
void dppfa(double* ap, int n, int& info);

// Solve with the factor of dppfa: A x = b when !fwdonly; when fwdonly only
// the forward substitution, leaving y = R'^-1 b in b.
void dppsl(const double* ap, int n, double* b, bool fwdonly);

// Solve for nrhs right-hand sides stored by equation: the value of equation
// k for right-hand side j at b[j + (k-1)*nrhs].  Always the forward
// substitution R'y = b; with both also the backward R x = y.
void dppslm(const double* ap, int n, int nrhs, bool both, double* b);

// From the factor of dppfa: when job/10 != 0, det[1] and det[2] (slot 0
// unused) receive the mantissa and power of ten of det A (a mantissa that
// became negligible by fpeq is left unnormalised); when job%10 != 0, A^-1
// replaces the factor in packed form.
void dppdi(double* ap, int n, double* det, int job);

// ldet = sum over j of 2 ln r(j,j), in order of j, from the factor.
void lgdetc(const double* ap, int n, double& ldet);

// Inverse of the symmetric positive definite n x n matrix a (by columns,
// pair dima).  On success ainv holds the full symmetric inverse and diminv =
// (n, n); when a is not square, empty or not positive definite, diminv =
// (0, 0) and ainv is not touched.  No message.
void chlinv(const double* a, const int* dima, double* ainv, int* diminv);

// Right pseudo-inverse C = X'(XX')^-1 of the m x n matrix x (pair dimx) of
// full row rank (m > 0); dimc = (n, m), or (0, 0) when XX' cannot be
// inverted.
void mxpinv(const double* x, const int* dimx, double* c, int* dimc);

// Packed cross products of columns 1..ncol of the row-wise matrix x (nrow
// rows of ldx reals): xpx[i + j(j-1)/2] = column i . column j.  When ncol <
// ldx, the products with column ldx follow as column ncol+1 of the triangle.
void xtxmat(const double* x, int nrow, int ncol, int ldx, double* xpx);

// Least squares of column ncol of the row-wise matrix x on columns
// 1..ncol-1 through the Cholesky factor of the packed [X:y]'[X:y] in xpx
// (room nxpx).  info = 0 and b[1..ncol-1] set on success (also when only
// the last pivot, the residual sum of squares, was not positive, as for an
// exact fit); info = j > 0, j != ncol, when the regressors are dependent at
// column j (b not written).  On return xpx holds the factor.  Too little
// room writes the fatal message on unit1 and unit2 and returns false.
[[nodiscard]] bool olsreg(const double* x, int nrow, int ncol, int ldx, double* b, double* xpx,
                          int nxpx, int& info, int unit1, int unit2);

// Autoregression of order `order` fitted to x[1..n] by least squares on the
// lagged design (rows t = order+1..n): x_t = sum_j coef[j] x_(t-j) + e_t.
// s = residual sum of squares / (n - order).  flag is set, and coef not
// written, when the normal equations are singular or n <= order; order 0
// gives s = sum of squares / n.
void arlsq(const double* x, int n, int order, double* coef, double& s, bool& flag);

// ---------------------------------------------------------------------------
// Dense matrix products.  Operands are stored by columns with their number
// of rows as leading dimension.  A band matrix F of shape (m, n), m <= n, is
// its coefficient vector f of n-m+1 reals with F(i, i+k-1) = f(k).  Left,
// right and result must be distinct storage.  Every element is one ddot.

void mxab(const double* a, const int* dima, const double* b, const int* dimb, double* c,
          int* dimc);  // C = A B
void mxabt(const double* a, const int* dima, const double* b, const int* dimb, double* c,
           int* dimc);  // C = A B'
void mxatb(const double* a, const int* dima, const double* b, const int* dimb, double* c,
           int* dimc);  // C = A' B
void mxfb(const double* f, const int* dimf, const double* b, const int* dimb, double* c,
          int* dimc);  // C = F B
void mxaft(const double* a, const int* dima, const double* f, const int* dimf, double* c,
           int* dimc);  // C = A F'
void mxftb(const double* f, const int* dimf, const double* b, const int* dimb, double* c,
           int* dimc);  // C = F' B
void mxaf(const double* a, const int* dima, const double* f, const int* dimf, double* c,
          int* dimc);  // C = A F
// Quadratic forms; their intermediate product is kept in a scratch area of
// PMXSCR reals.  An intermediate that would not fit gives dimc = (0, 0).
void mxabat(const double* a, const int* dima, const double* b, const int* dimb, double* c,
            int* dimc);  // C = A B A'
void mxatba(const double* a, const int* dima, const double* b, const int* dimb, double* c,
            int* dimc);  // C = A' B A
void mxfbft(const double* f, const int* dimf, const double* b, const int* dimb, double* c,
            int* dimc);  // C = F B F'
void mxftbf(const double* f, const int* dimf, const double* b, const int* dimb, double* c,
            int* dimc);  // C = F' B F

// A := s A over dima[1] x dima[2]; nothing when either is 0 or less.
void mxscl(double s, double* a, const int* dima);

// c(i,j) := sum over l = 1..k of a(i,l) b(l,j), i = 1..m, j = 1..n, with
// explicit leading dimensions (a negative one counts as 0), summed in order
// of l; zeros when k <= 0; nothing when m <= 0 or n <= 0.
void mxprds(const double* a, const double* b, double* c, int m, int k, int n, int lda, int ldb,
            int ldc);

// ---------------------------------------------------------------------------
// QR factorisation and norms (MINPACK)

// Euclidean norm of x[1..n], safe against overflow and underflow (MINPACK
// enorm with fpeq zero tests); 0 for n <= 0.
double enorm(int n, const double* x);

// ss = x(1)^2 + ... + x(n)^2 in index order; 0 for n <= 0.
void sumsq(const double* x, int n, double& ss);

// Householder QR of the m x n matrix a with optional column pivoting
// (MINPACK qrfac): A P = Q R.  On return the strict upper triangle of a
// holds R, the lower trapezoid the Householder vectors, rdiag[1..n] the
// diagonal of R, acnorm[1..n] the norms of the input columns and, when
// pivot, ipvt[1..n] the permutation.  lipvt is not used; wa is n reals of
// work.  Rank deficiency shows only in rdiag.
void qrfac(int m, int n, double* a, int lda, bool pivot, int* ipvt, int lipvt, double* rdiag,
           double* acnorm, double* wa);

// Given the QR factors of A (R in r, Q'b in qtb, permutation ipvt) and a
// diagonal D, x solves A x = b, D x = 0 in the least-squares sense (MINPACK
// qrsolv).  The strict lower triangle of r receives S (S'S = P'(A'A+DD)P),
// sdiag its diagonal; wa is n reals of work.  Singularity gives zero
// components; no error is reported.
void qrsolv(int n, double* r, int ldr, const int* ipvt, const double* diag, const double* qtb,
            double* x, double* sdiag, double* wa);

// ---------------------------------------------------------------------------
// Gauss-Jordan and Gaussian elimination

// Gauss-Jordan complete elimination with the maximum pivot strategy on the
// n x (n+1) matrix a (leading dimension nrc).  indic < 0: invert the n x n
// part in place; indic = 0: solve for column n+1 into x[1..n] and invert in
// place; indic > 0: solve only (a left transformed).  Returns det A; 0 when
// a pivot is not larger than eps in magnitude (a partly transformed) or
// when n > PSIMUL ("ON TOO BIG" on the screen, a untouched); 1 when n < 1.
double simul(int n, double* a, double* x, double eps, int indic, int nrc, int unit);

// Solve the system a x = b of n <= 3 equations (a by columns, leading
// dimension lda) by Gaussian elimination on row-scaled equations with
// partial pivoting.  ierr = 1 and x set on success; ierr = 2 when singular
// to working precision (x not written).
void gausel(int n, const double* a, const double* b, int lda, double* x, int& ierr);

// ---------------------------------------------------------------------------
// Real polynomial roots (three-stage Jenkins-Traub)

// Zeros of op[1]*x^degree + ... + op[degree+1] (op not changed).  On success
// fail = false and zeror, zeroi [1..degree] hold the zeros in the order
// found.  fail = true when the leading coefficient counts as zero (degree :=
// 0), when degree exceeds PRPOLY (degree := 0, nothing found), or when the
// iteration did not converge (degree := the number of zeros found, which
// stay in zeror, zeroi).
void rpoly(const double* op, int& degree, double* zeror, double* zeroi, bool& fail);

// ---------------------------------------------------------------------------
// Probability distributions

// P(chi-square(df) > x) by the exact finite series; 1 for x <= 0 and 0 for
// x >= 90, whatever df.
double chiprb(double x, int df);

// ppf: the x with P(chi-square(nu) <= x) = p, by bisection.  p outside
// [0, 1), nu <= 0, or a series that does not converge write their lines on
// `unit` and give ppf = 0; the run goes on.
void chsppf(double p, int nu, double& ppf, int unit);

// cum = P(Z <= x), ccum = 1 - cum; each set to 0 when below 2^-1022.
void nrmcdf(double x, double& cum, double& ccum);

// P(|Z| <= |x|): 0 when fpeq(x, 0), 1 when |x| >= 6.
double nrmcd2(double x);

// The standard normal quantile z with P(Z <= z) = p, q = 1 - p given.
double nrmqnt(double p, double q);

// A starting approximation of the normal quantile of p.
double ppnorm(double p);

// The normal quantile of p; ifault = 1 and 0 returned when p <= 0 or p >= 1.
double invnrm(double p, int& ifault);

// P(F(df1, df2) > f) for integer degrees of freedom.  f <= 0: f := 0 and 1
// returned; f > 90, or f > 40 when df2 > 150: 0.  A series that gives no
// positive lower tail also sets f := 0 and returns 1.
double fprob(double& f, int df1, int df2);

// P(F(df1, df2) <= f) through the incomplete beta function.
double fdist(double f, double df1, double df2, int unit);

// The regularised incomplete beta function I_x(a, b); 0 for x <= 0, 1 for
// x >= 1.
double incbet(double x, double a, double b, int unit);

// The continued fraction of incbet (relative tolerance 1e-7, at most 1000
// iterations; beyond them a line on the screen and the last value).
double betacfra(double a, double b, double x, int unit);

// ln Gamma(x), x > 0.
double lngam(double x);

// a[1] + a[2] x + ... + a[n] x^(n-1) by Horner's rule.
double polevl(const double* a, int n, double x);

// ---------------------------------------------------------------------------
// Machine constants

// 1: precision 2.220446e-16; 2: smallest normalised 2.225074e-308; 3:
// largest 1.797693e+308 (rounded decimal literals).  Callers pass 1..3.
double dpmpar(int i);

// The same three constants computed exactly from imchcn: i <= 1 precision,
// 2 smallest, >= 3 largest.
double mchcon(int i);

// The integer machine-parameter table of IEEE arithmetic, entries 1..10.
int imchcn(int i);

// ---------------------------------------------------------------------------
// Sorting and small statistics

// Sort ix[1..n] ascending (Shell's method); nothing for n < 2.
void shlsrt(int n, int* ix);

// Sort x[1..n] ascending (kflag > 0) or descending (kflag <= 0) by
// Singleton's quicksort; when |kflag| = 2 y moves with x.  Equal keys keep
// no particular order.
void srtpair(double* x, double* y, int n, int kflag);

// xmed = the median of |x(1)|..|x(n)|.  n > PMDABS writes the fatal message
// on unit1 and unit2 and returns false (xmed not set).
[[nodiscard]] bool medabs(const double* x, int n, double& xmed, int unit1, int unit2);

// Interpolation in the table y over the evenly spaced integer grid xgrid at
// xval from entry i: y[i] when xgrid[i] = xval, else linear, plus the
// quadratic forward-difference term when lquad.  size is not used.
double tblint(const double* y, const int* xgrid, int xval, int i, int size, bool lquad);

// Number of leading entries of the ascending tbl[1..n] not greater than x.
int tblpos(double x, const double* tbl, int n);

// Number of leading cumulative sums of w[1..n] not exceeding half the
// total (n when none exceeds it).  1 <= n <= PMDIDX.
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

// Add coef at lag to the sparse lag polynomial (n terms, lags ascending,
// each at most once): added to an equal lag's coefficient, else inserted in
// lag order and n grows by one.  coefs and lags hold cap terms: a new lag
// when n = cap is refused (false, nothing changed).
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

// QS statistic of x[1..n] about zero for sp periods a year (2 sp <=
// PQSRSD): n(n+2)(r(sp)^2/(n-sp) + r(2sp)^2/(n-2sp)), the second term only
// when r(2sp) > 0; 0 when sp = 1 or r(sp) <= 0.
double qsrsd(const double* x, int n, int sp);

}  // namespace hv
