/*
** Polynomial kernel of the signal-extraction module: products of lag
** polynomials and of cosine series, division of cosine series, the
** expansion of a ratio of polynomials into weights, ARMA autocovariances,
** the split of a two-sided ratio into a backward and a forward part, a mean
** and the dense solver the module's linear systems share.
**
** Three forms, each routine saying which it takes:
**   - full form: c[0] .. c[n-1], c[k] the coefficient of B^k (the constant
**     first; model polynomials carry their leading 1: 1 - 0.5B is
**     (1, -0.5)); passed with its length n or its degree n - 1;
**   - sign-reduced form: phi[1] .. phi[p] of 1 - phi1 B - ... - phip B^p
**     (slot 0 unused, the leading 1 not stored);
**   - cosine series: g[0] .. g[n-1] standing for g0 + g1 cos w + ... +
**     g(n-1) cos((n-1) w); the covariance-generating function theta(B)
**     theta(F) is held as g0 = gamma0, gk = 2 gammak (what acgfml returns).
** Full forms and cosine series are indexed from 0 like the dense lag
** polynomials of the regARIMA stage (regarima/lagply.h); vectors of
** observations (srmean) and matrices (mtxinv, by columns, element (i, j)
** at a[i + (j - 1) * ld]) from 1.
**
** The products are dense, on full coefficient arrays (regarima's lagmul
** works on the sparse slot lists of the model store).
**
** Every routine is a plain function on caller-owned arrays: none keeps
** state between calls, prints or reports an error.  The work arrays are
** fixed and local; the sizes below are what the callers promise (the model
** orders keep them) and are asserted.
*/
#pragma once

namespace hv {

inline constexpr int PVMUL = 500;    // polmul: coefficients of the second factor
inline constexpr int PVMLT = 3121;   // polmlt, polcrs: degree of either factor
inline constexpr int PVARP = 50;     // arpmul: values of either sign-reduced factor
inline constexpr int PVSYM = 166;    // symmul: terms of the product
inline constexpr int PVDIV = 101;    // symdiv: terms of the numerator
inline constexpr int PVDEN = 60;     // psiwgt: degree of the denominator
inline constexpr int PVACV = 100;    // armacv: degree of the AR or the MA part
inline constexpr int PVSYS = 60;     // armacv, plyspl: equations (leading dimension)
inline constexpr int PVMTX = 600;    // mtxinv: unknowns

// polmul: c := a(B) b(B) in full form; na, nb the lengths, nc := na + nb - 1
// (the lengths are read before nc is written, so nc may be the caller's
// variable of na or nb).  b is copied first, so c may be the array b; c must
// not be a (caller's promise).  nb <= PVMUL (caller's promise).  nb <= 0
// gives nothing but the cleared c; na <= 0 leaves c(0..nc-1) cleared.
void polmul(const double* a, int na, const double* b, int nb, double* c, int& nc);

// polmlt: c(0..da+db) := a(B) b(B) in full form with small values cleaned:
// a coefficient of a or b of magnitude below 1e-30 counts as 0, and every
// product coefficient c(k), k >= 1, of magnitude below 1e-28 is set to 0
// (c(0) is never cleaned).  da, db the degrees, each 0..PVMLT (caller's
// promise).  c may be a or b.
void polmlt(const double* a, const double* b, int da, int db, double* c);

// polcrs: c(0..da+db) := a(B) b(F) B^db, so that c(k) is the coefficient of
// B^(k - db) in a(B) b(F); degrees da, db in 0..PVMLT (caller's promise),
// cleaned as by polmlt.  c may be a or b.
void polcrs(const double* a, const double* b, int da, int db, double* c);

// arpmul: the product of 1 - a1 B - ... - a_na B^na and 1 - b1 B - ... -
// b_nb B^nb in sign-reduced form: c(1..na+nb) (a, b, c from slot 1).  na,
// nb in 0..PVARP (caller's promise).  c may be a or b.
void arpmul(const double* a, const double* b, int na, int nb, double* c);

// acgfml: the cosine series of p(B) q(F): nc := max(np, nq) terms, c(l) the
// sum of p(j) q(m) over |j - m| = l (lags l and -l folded together).  For
// p = q it is the covariance-generating function of p: c(0) = sum p(j)^2,
// c(l) = 2 sum p(j) p(j+l).  p, q full form with lengths np, nq; c a third
// array (caller's promise).
void acgfml(const double* p, int np, const double* q, int nq, double* c, int& nc);

// symmul: c := the product of the cosine series a (na terms) and b (nb
// terms), nc := na + nb - 1 <= PVSYM (caller's promise), by cos(iw) cos(jw)
// = (cos((i+j)w) + cos((i-j)w)) / 2.  c may be a or b.
void symmul(const double* a, int na, const double* b, int nb, double* c, int& nc);

// symdiv: the division of the cosine series num (nn terms, nn <= PVDIV,
// caller's promise) by den (nd >= 1 terms, den(nd-1) != 0): num = quo den +
// rem, the product as in symmul, with nq := nn - nd + 1 quotient terms and
// nr := nd - 1 remainder terms.  nn < nd gives nq := 0 and the remainder num
// padded with zeros to nd - 1 terms; nd = 1 gives quo = num / den(0) and
// nr := 0 with rem(0) := 0.
void symdiv(const double* num, int nn, const double* den, int nd, double* quo, int& nq,
            double* rem, int& nr);

// psiwgt: psi(0..n-1) := the first n weights of v num(B) / den(B); num full
// form of degree dnum, den full form of degree dden in 0..PVDEN with
// den(0) != 0 (caller's promise).  The recursion is regarima's psiwt on
// den / den(0), scaled by v / den(0); it keeps weights of magnitude below
// 1e-60 rather than cutting them to 0 (a difference below 1e-60 in each
// weight).  psi may be num; nothing is written when n <= 0.
void psiwgt(const double* num, int dnum, const double* den, int dden, double v, int n,
            double* psi);

// psiar: psi(0..n) := the weights of 1 / phi(B) up to lag n, phi full
// form of degree np with phi(0) = 1 (caller's promise; np in 0..PVDEN):
// psi(0) = 1, psi(i) = -phi(i) - sum over j = 1..min(i - 1, np) of phi(j)
// psi(i - j), phi(i) counted only for i <= np.  Unlike psiwgt, every
// product with a factor of magnitude below 1e-30 is skipped (counts as 0),
// so weights that have died out add nothing.  Nothing but psi(0) is
// written when n < 1.
void psiar(const double* phi, int np, int n, double* psi);

// arpoly: out(0..n) := the full form 1 - phi1 B - ... - phin B^n of the
// sign-reduced phi(1..n) (slot 0 of phi is not read, so out may be phi).
void arpoly(const double* phi, int n, double* out);

// armacv: autocovariances and autocorrelations of phi(B) z = theta(B) a,
// Var(a) = v; phi(1..p), theta(1..q) in sign-reduced form, p and q in
// 0..PVACV and, with an AR part, max(p, q) + 1 <= PVSYS (caller's promise;
// stationarity is the caller's too: no error is reported).
//   acov  out  acov(0..nlag), the autocovariances
//   acor  out  acor(k) = acov(k) / acov(0), 0 for all k when |v| < 1e-13:
//              pure MA, k = 0..nacor (0 beyond lag q, acor(0) = 1); with an
//              AR part only k = 1..min(nlag, nacor), acor(0) untouched
//   acov0 out  acov(0)
// The AR branch solves X(B) A(F) + X(F) A(B) = theta(B) theta(F) for X
// (mtxinv) and expands v X(B) / A(B) (psiwgt), lag 0 counted from both
// halves: it has no error exit, where regarima's armtcv stops at a
// reflection coefficient above 1.  The pure MA branch is regarima's maacv
// times v.
void armacv(const double* phi, const double* theta, int p, int q, int nlag, double* acov,
            double* acor, double& acov0, double v, int nacor);

// plyspl: the split b(B) a(F) / (c(F) e(B)) = x(F)/c(F) + y(B)/e(B); a, b,
// c, e full form of degrees na, nb, nc, ne.  dx := nc - 1 when nc > na, else
// na; dy := max(ne, nb); x(0..dx), y(0..dy) out, y(0) = 0 (the constant is
// given to the forward part).  dx + dy + 2 <= PVSYS equations (caller's
// promise), solved by mtxinv.
void plyspl(const double* a, int na, const double* b, int nb, const double* c, int nc,
            const double* e, int ne, double* x, int& dx, double* y, int& dy);

// srmean: the mean of x(1..n), summed in order (rngsum) and divided by n;
// 0 when n < 1.
double srmean(int n, const double* x);

// mtxinv: solves A X = R in place for m right-hand sides by Gauss-Jordan
// elimination without row exchanges.  a holds the n-by-(n + m) array by
// columns with leading dimension ld >= n (columns 1..n the matrix, n+1..n+m
// the right-hand sides); 1 <= n <= PVMTX and n + m <= 2 PVMTX (caller's
// promise).  On return rows 1..n of each right-hand-side column hold the
// solution; columns 1..n are of no further use.
// Rows are eliminated from the last to the first, each on its unmarked
// column of largest magnitude above 1e-29; a reciprocal pivot within 1e-15
// of 0 counts as 0, rows whose entry in the pivot column is below 1e-13 are
// left alone, and pivot-row entries within 1e-15 of 0 are set to 0.  A
// singular or nearly singular system shows only as zero components: an
// unknown whose column no row pivoted on is 0, and a row without any
// unmarked entry above 1e-29 takes no pivot.  The rule, thresholds and zero
// unknowns are what armacv, plyspl and the module's other systems rely on,
// hence this solver and not util's simul, which pivots completely and stops
// at a small pivot.
void mtxinv(double* a, int n, int m, int ld);

}  // namespace hv
