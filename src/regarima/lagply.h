/*
** Sparse lag polynomials: the operations on the ARIMA operators of the
** model store that work on their factored, sparse form.
**
** A factor is 1 - sum c(k) B^l(k) over its slots k; the operations take
** the slots as three arrays (coefficients coef and lags lags, pointers to
** slot 0, and the factor pointers fptr, pointer to fptr[0] = 1: factor f
** holds slots fptr[f-1] .. fptr[f]-1) and a factor range f1..f2, both
** inclusive; a range with f2 < f1 is empty and changes nothing.  Lags
** ascend within a factor.
**
** Dense forms: plyexp and psiflt index their coefficient array from 1
** (a[j] is the coefficient of B^(j-1)); psiwt, maacv and armtcv from 0.
** Underflow guards: plyexp adds a product only when both of its factors
** exceed 1e-150 in magnitude; plyflt stores a result of magnitude at most
** 1e-300 as 0.
**
** Nothing allocates: the work areas of arcovl and mafilt are fixed, sized
** by PFROWS and PFWORK.
*/
#pragma once

namespace hv {

// arfilt: apply factors f1..f2 to x(1..n) in place; each factor shortens
// the series by its largest lag m: x(i) := x(i+m) - sum c(k) x(i+m-l(k)).
// nout := the length left (n for an empty range; it can go negative, and
// no factor writes once it is not positive).
void arfilt(int n, const double* coef, const int* lags, const int* fptr, int f1, int f2,
            double* x, int& nout);

// arfilt_from: arfilt of x(1..n) := src(1..n), the first factor's pass
// reading src (src and x apart): x(1..nout) and nout bit for bit those of
// arfilt; the rows of x past the first factor's length are not written
// (all n are copied for an empty range).
void arfilt_from(int n, const double* coef, const int* lags, const int* fptr, int f1, int f2,
                 const double* src, double* x, int& nout);

// plyflt: divide y(1..n) by factors f1..f2 in the forward shift F, in
// place, by backward recursion: y(i) := y(i) + sum c(k) y(i+l(k)) over the
// slots with i + l(k) <= n, i from n - lmin down to 1 (lmin the factor's
// smallest lag); the last lmin values are left as they are.
void plyflt(int n, const double* coef, const int* lags, const int* fptr, int f1, int f2,
            double* y);

// plyexp: a(1..nnew) := the first nnew coefficients of a(B) / (product of
// factors f1..f2), a(B) being a(1..nold) (nold for the first factor, nnew
// for the later ones).  With nold = nnew = len on data it is the inverse
// MA filter with zeros before the start; with nold = 1, a(1) = 1 the psi
// weights.
void plyexp(int nold, const double* coef, const int* lags, const int* fptr, int f1, int f2,
            int nnew, double* a);

// The plain forms of arfilt, plyflt and plyexp: the same contracts, one
// row and one slot at a time, in the order of the definitions above.  The
// kernels give their results bit for bit; a build with HV_PLAIN_KERNELS
// runs these (see util/kernel.h).
void arfilt_plain(int n, const double* coef, const int* lags, const int* fptr, int f1, int f2,
                  double* x, int& nout);
void plyflt_plain(int n, const double* coef, const int* lags, const int* fptr, int f1, int f2,
                  double* y);
void plyexp_plain(int nold, const double* coef, const int* lags, const int* fptr, int f1,
                  int f2, int nnew, double* a);

// plyexp2: plyexp(cura, ..., n, a) and plyexp(curb, ..., n, b) at once,
// with the same results bit for bit (fastest with cura = 1, curb = n: the
// psi weights and a series side by side).
void plyexp2(int cura, double* a, int curb, double* b, const double* coef, const int* lags,
             const int* fptr, int f1, int f2, int n);

// plyflt2: plyflt(n, ..., a) and plyflt(n, ..., b) at once, bit for bit.
void plyflt2(int n, double* a, double* b, const double* coef, const int* lags, const int* fptr,
             int f1, int f2);

// psiflt: a(1..nnew) := the first nnew coefficients of a(B) times the
// product of factors f1..f2 (a(j) counts 0 beyond nold).
void psiflt(int nold, const double* coef, const int* lags, const int* fptr, int f1, int f2,
            int nnew, double* a);

// lagmul: the product of the polynomials 1 - sum c1 B^l1 (k1 slots) and
// 1 - sum c2 B^l2 (k2 slots), as the slot list (c, l, k) sorted by lag;
// terms that cancel stay as slots with coefficient 0.  All arrays are
// pointers to slot 0; c and l may be c2 and l2.  At most min(cap, PLGMUL)
// slots are written: a product that needs more is refused (false, k := 0,
// c and l untouched).
bool lagmul(const double* c1, const int* l1, int k1, const double* c2, const int* l2, int k2,
            int cap, double* c, int* l, int& k);

// psiwt: x(0..n) := the first n+1 coefficients of x(B) / a(B), a(0..p)
// with a(0) = 1 not read, x(B) being x(0..c) (zero beyond c; c <= nwork).
void psiwt(const double* a, int p, int c, int n, double* x, int nwork);

// maacv: g(k) := t(k) + sum_{j=1..q-k} t(j) t(j+k), k = 0..q: with t(0) = 1
// the autocovariances of the moving average t(B) in units of the
// innovation variance.  Nothing when q < 0.
void maacv(const double* t, int q, double* g);

// armtcv: with a(0..p) the dense AR polynomial (a(0) = 1), m = max(p, q)
// and g(0..m) the output of maacv (zero beyond q), replace g by h(0..m)
// with theta(z)theta(1/z) / (a(z)a(1/z)) = h(z)/a(z) + h(1/z)/a(1/z);
// psiwt(a, p, m, p, h) then gives r with gamma(0) = 2 r(0), gamma(i) =
// r(i).  w1, w2 (1..p, slot 0 unused) are work.  ierr := 1, g left
// incomplete, when a reflection coefficient exceeds 1 in magnitude.
void armtcv(const double* a, double* w1, double* w2, int m, int p, int q, double* g, int& ierr);

// arstat: 1 when a factor of f1..f2 of the model store with a free slot
// has a reflection coefficient of magnitude at least 1 (rgmnum.nsfac :=
// the last such factor), else 0.  Fully fixed factors are not tested.
int arstat(int f1, int f2);

// arcovl: the G'G matrix of the exact MA likelihood from the first nw
// (<= PFROWS) psi weights of the MA part, its Cholesky factor into
// rgmnum.arcovp and its log determinant into rgmnum.lgdet; lgdet := 0
// when the MA part is not exact.  ierr := the pivot that failed (lgdet
// kept), else 0.
void arcovl(int nw, int& ierr);

// arcmaf: arcovl(len + maord) and then mafilt(1, x, len) for one column
// x(1..len) already differenced and AR-filtered, with the same results bit
// for bit (the psi weights' recursions and the series' run side by side).
// The MA part is exact; x holds nw values (the series moved behind its
// presample rows is the work area's start).  On a failed factor (ierr :=
// its pivot) x(1..len) and len are left as they were, the rows after them
// up to nw used as work.
void arcmaf(int nw, double* x, int& len, int& ierr);

// arcmaf2: arcmaf of two models over one structure at once, the results of
// each bit for bit those of arcmaf, their recursions side by side: model b
// the model store's (its arcovp and lgdet left as arcmaf leaves them),
// model a the coefficients ca (slot order of armcof), its log determinant
// into lgdeta.  Each model's work is its own; where one pass of chains
// is the whole of each stage, the two models' work is woven row by row.  xa, xb as arcmaf's x,
// len the common length.  False when either factor fails: then xa, xb,
// len and the store's work are left partly done, for the caller to make
// again one model at a time.
bool arcmaf2(int nw, const double* ca, double* xa, double* xb, int& len, double& lgdeta);

// mafilt: MA filtering of x(1..len) (ncol interleaved columns; len a
// multiple of ncol, at most PFWORK values with its presample rows): with
// the exact MA part the presample innovations are estimated and placed in
// front (len grows by ncol maord); then x is divided by theta(B).  Nothing
// when the model has no factor.  ldim is the capacity of x, not used.
void mafilt(int ncol, double* x, int& len, int ldim);

}  // namespace hv
