/*
** Vector and series helpers: approximate equality of reals, strided copies,
** fills, element-wise operations, the combination and removal of a
** component by the adjustment mode, span predicates, trimming of trailing
** missing values, scaling, a root-mean-square deviation, row reversal,
** sorting and a real ceiling.
**
** Invariants:
**   - vectors are passed as a pointer to slot 0 (x[1] is the first
**     element); a span i1 .. i2 is empty when i1 > i2;
**   - a dimension pair is a vector of two integers: dim[1] rows, dim[2]
**     columns; matrices are stored by columns, element (i, j) at
**     i + (j - 1) * ld, except for revrow, whose matrix is stored by rows;
**   - a real equal to -999.0 (DNOTST, by fpeq) is a missing value;
**   - none of these routines reports an error and none allocates: they sit
**     in the inner loops of the filters, the regression and the likelihood.
**     What callers promise (a stride other than 0, a non-zero integer
**     divisor) is asserted.
*/
#pragma once

#include <cmath>
#include <span>

namespace hv {

// True when |a - b| < 3.834e-20 (strictly): the program's test for equality
// with the missing and unset codes, for zero and for an unchanged value.
// Inline: it sits in the per-element loops of most routines.
inline bool fpeq(double a, double b) { return std::fabs(a - b) < 3.834e-20; }

// Strided copies y(i) := x(i) over the positions 1, 1+inc, ... up to n
// (inc > 0), or n, n+inc, ... down to 1 (inc < 0); the same positions are
// read and written (the copy does not compact).  Nothing when n < 1.
// inc = -1 with y = x + 1 shifts x(1 .. n) up one place safely.  inc != 0.
void cpyvec(const double* x, int n, int inc, double* y);
void cpyint(const int* ix, int n, int inc, int* iy);
void cpylog(const bool* lx, int n, int inc, bool* ly);

// y(iy + (k-1)*incy) := x(ix + (k-1)*incx), k = 1 .. n: a row or column of
// one matrix into another.  Nothing when n <= 0.
void cpycol(const double* x, int n, int incx, int ix, int incy, int iy, double* y);

// dimb := dima and the dima[1]*dima[2] elements of a copied into b, column
// by column.
void cpyblk(const double* a, const int* dima, double* b, int* dimb);

// Fills.  fillch sets str[0 .. n-1] (positions 1 .. n of the text) to ch;
// nothing when n <= 0; n must not exceed the text's length.  The others set
// x(1 .. n); nothing when n < 1.
void fillch(char ch, int n, std::span<char> str);
void filldp(double val, int n, double* x);
void fillin(int ival, int n, int* ix);
void filllg(bool lval, int n, bool* lx);

// x(i) := val where lmask(i) is set, i = i1 .. i2.
void fillwh(double* x, const bool* lmask, double val, int i1, int i2);

// Combination and removal of a component by the working adjustment mode
// tslmod (the caller passes adjopt.tslmod): out(i) := x(i) + y(i) (addmul) or
// x(i) - comp(i) (rmcomp) when tslmod is not 0 (additive, log-additive,
// undecided); x(i) * y(i) or x(i) / comp(i) when it is 0 (multiplicative,
// pseudo-additive), i = i1 .. i2.  out may be x.
void addmul(double* out, const double* x, const double* y, int i1, int i2, int tslmod);
void rmcomp(double* out, const double* x, const double* comp, int i1, int i2, int tslmod);

// out(i) := x(i) op y(i), i = 1 .. n, with op + - * / for iop 1 .. 4; any
// other iop leaves out unchanged.  tag is not read.
void srsop(int iop, const double* x, const double* y, int n, char tag, double* out);

// iout(i) := ix(i) + ival, ix(i) - ival, ival * ix(i), ix(i) / ival
// (truncated) for iop 1 .. 4, i = 1 .. n; other iop: unchanged.  tag is not
// read; iop 4 needs ival != 0.
void ivop(int iop, int ival, const int* ix, int n, char tag, int* iout);

// c := a + b with dimc := dima when dima and dimb agree in rows and
// columns; otherwise dimc := (0, 0) and c is unchanged.
void addmat(const double* a, const int* dima, const double* b, const int* dimb, double* c,
            int* dimc);

// c(i,j) := a(i,j) + b(i,j) (isign > 0) or a(i,j) - b(i,j) (otherwise) for
// i <= nrow, j <= ncol, with leading dimension ld for all three (a negative
// ld counts as 0).
void addsub(const double* a, const double* b, double* c, int nrow, int ncol, int ld, int isign);

// Span predicates over i1 .. i2.  anyzro: some ix(i) = 0 (false when
// empty); allpos: every x(i) > 0 (true when empty); anytru: some lx(i) set
// (false when empty); alleql: every x(i), i1 < i <= i2, whose observation-
// use flag obsflg(i) is set (the caller passes the flags of
// records/adjopt.h) equals x(i1) by fpeq (x indexed by series
// position).
bool anyzro(const int* ix, int i1, int i2);
bool allpos(const double* x, int i1, int i2);
bool alleql(const double* x, int i1, int i2, const bool* obsflg);
bool anytru(const bool* lx, int i1, int i2);

// nlast := n less the trailing missing values of x(1 .. n); 0 when n <= 0
// or every value is missing.
void trmmsv(const double* x, int n, int& nlast);

// x(i) := s * x(i), i = 1 .. n.
void sclvec(double s, int n, double* x);

// Strided sum, mean, mean of absolute values or count (itype 0 .. 3) of
// the non-missing elements x(i1), x(i1+inc), ... up to (inc > 0) or down
// to (inc < 0) i2.  An empty span, or one whose elements are all missing,
// gives 0 for the sum and the count and -999.0 for the two means.
// inc != 0.
double sumspn(const double* x, int i1, int i2, int inc, int itype);

// Root-mean-square deviation of the non-missing elements of the strided
// span x(i1), x(i1+inc), ... i2 about the span mean (itype <= 0), 0
// (itype 1) or 1 (itype >= 2); -999.0 when the span is empty or all
// missing.  inc != 0.
double rmsdev(const double* x, int i1, int i2, int inc, int itype);

// y := x (stored by rows, ncol per row) with the order of the rows
// reversed; x and y may be the same array.
void revrow(const double* x, int nrow, int ncol, double* y);

// Sort x(1 .. n) ascending in place (Shell's method); nothing when n < 2.
void srtdp(int n, double* x);

// srtmid: the values srtdp would leave at positions n / 2 (mlo, n >= 2;
// mhi when n is 1), n / 2 + 1 (mhi), 1 (xmin) and n (xmax) of x(1 .. n),
// that is the middle pair (the median is mhi for odd n) and the ends of
// the sorted values, for n >= 1 (caller's promise).  x(1 .. n) is
// rearranged, not necessarily sorted.
void srtmid(int n, double* x, double& mlo, double& mhi, double& xmin, double& xmax);

// The smallest whole number not below x (a whole number, or one beyond the
// 64-bit range, is returned as it is).
double ceilr(double x);

}  // namespace hv
