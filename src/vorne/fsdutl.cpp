/*
** The matrix utilities of the finite-sample diagnostics, and the products
** of module matrices: each gives its result the room the library routine
** writes, then calls it, so that the matrices grow only to what the series
** needs.  A wrong shape gives the pair (0, 0), as in the library.
*/
#include <cassert>
#include <cmath>
#include <cstddef>

#include "util/numlib.h"
#include "vorne/fsdmat.h"

namespace hv {

namespace {

// Matrices here are stored by columns and counted from 1, with slot 0 of the data unused and rows
// and columns in slots 1 and 2 of the dimension pair. The routines on Fsmat and Fsband first grow
// the result through fsfit and then have a library routine, or a loop here, fill it and set its
// pair. Those on raw pointers allocate nothing, so the caller provides the room, and a shape they
// reject shows only in the returned pair (0, 0) or, for the traces, in a zero.
inline std::size_t at(int i, int j, int ld) { return static_cast<std::size_t>(i + (j - 1) * ld); }

inline void set_pair(int* dim, int r, int c) {
  dim[1] = r;
  dim[2] = c;
}

}  // namespace

void fsfit(Fsmat& m, int r, int c) {
  // The extra entry is the unused slot 0, so a 3 x 2 matrix needs 7. Negative dimensions count as
  // zero before the cast, which would otherwise turn them into huge sizes. Storage never shrinks
  // and m.dim stays as it was, so a.size() says nothing about the current shape.
  const std::size_t need = static_cast<std::size_t>(r > 0 ? r : 0) *
                               static_cast<std::size_t>(c > 0 ? c : 0) +
                           1;
  if (m.a.size() < need) m.a.resize(need, 0.0);
}

void mul_ab(const Fsmat& a, const Fsmat& b, Fsmat& c) {
  // c is resized and written while a and b are operands, so it must be a separate object; a and b
  // may be the same one.
  assert(&c != &a && &c != &b);
  fsfit(c, a.dim[1], b.dim[2]);
  mxab(a.a.data(), a.dim.data(), b.a.data(), b.dim.data(), c.a.data(), c.dim.data());
}

void mul_abt(const Fsmat& a, const Fsmat& b, Fsmat& c) {
  assert(&c != &a && &c != &b);
  fsfit(c, a.dim[1], b.dim[1]);
  mxabt(a.a.data(), a.dim.data(), b.a.data(), b.dim.data(), c.a.data(), c.dim.data());
}

void mul_atb(const Fsmat& a, const Fsmat& b, Fsmat& c) {
  assert(&c != &a && &c != &b);
  fsfit(c, a.dim[2], b.dim[2]);
  mxatb(a.a.data(), a.dim.data(), b.a.data(), b.dim.data(), c.a.data(), c.dim.data());
}

void mul_fb(const Fsband& f, const Fsmat& b, Fsmat& c) {
  assert(&c != &b);
  fsfit(c, f.dim[1], b.dim[2]);
  mxfb(f.f.data(), f.dim.data(), b.a.data(), b.dim.data(), c.a.data(), c.dim.data());
}

void mul_ftb(const Fsband& f, const Fsmat& b, Fsmat& c) {
  assert(&c != &b);
  fsfit(c, f.dim[2], b.dim[2]);
  mxftb(f.f.data(), f.dim.data(), b.a.data(), b.dim.data(), c.a.data(), c.dim.data());
}

void mul_af(const Fsmat& a, const Fsband& f, Fsmat& c) {
  assert(&c != &a);
  fsfit(c, a.dim[1], f.dim[2]);
  mxaf(a.a.data(), a.dim.data(), f.f.data(), f.dim.data(), c.a.data(), c.dim.data());
}

void mul_aft(const Fsmat& a, const Fsband& f, Fsmat& c) {
  assert(&c != &a);
  fsfit(c, a.dim[1], f.dim[1]);
  mxaft(a.a.data(), a.dim.data(), f.f.data(), f.dim.data(), c.a.data(), c.dim.data());
}

void mul_abat(const Fsmat& a, const Fsmat& b, Fsmat& c) {
  assert(&c != &a && &c != &b);
  // The result is square in the rows of a, whatever the shape of b: a 2 x 5 factor gives 2 x 2.
  fsfit(c, a.dim[1], a.dim[1]);
  mxabat(a.a.data(), a.dim.data(), b.a.data(), b.dim.data(), c.a.data(), c.dim.data());
}

void mul_fbft(const Fsband& f, const Fsmat& b, Fsmat& c) {
  assert(&c != &b);
  fsfit(c, f.dim[1], f.dim[1]);
  mxfbft(f.f.data(), f.dim.data(), b.a.data(), b.dim.data(), c.a.data(), c.dim.data());
}

void mul_ftbf(const Fsband& f, const Fsmat& b, Fsmat& c) {
  assert(&c != &b);
  fsfit(c, f.dim[2], f.dim[2]);
  mxftbf(f.f.data(), f.dim.data(), b.a.data(), b.dim.data(), c.a.data(), c.dim.data());
}

void add_mat(const Fsmat& a, const Fsmat& b, Fsmat& c) {
  if (a.dim[1] != b.dim[1] || a.dim[2] != b.dim[2]) {
    // Only the shape is cleared; the old values stay in c.a, so callers must test c.dim.
    c.dim = {0, 0, 0};
    return;
  }
  fsfit(c, a.dim[1], a.dim[2]);
  const std::size_t n = static_cast<std::size_t>(a.dim[1]) * static_cast<std::size_t>(a.dim[2]);
  // Pointers are taken after fsfit, since a resize can move c's storage. The sum goes slot by
  // slot, so c may be a or b.
  const double* pa = a.a.data();
  const double* pb = b.a.data();
  double* pc = c.a.data();
  for (std::size_t k = 1; k <= n; ++k) pc[k] = pa[k] + pb[k];
  c.dim = a.dim;
}

void inv_spd(const Fsmat& a, Fsmat& ainv) {
  assert(&a != &ainv);
  fsfit(ainv, a.dim[1], a.dim[2]);
  chlinv(a.a.data(), a.dim.data(), ainv.a.data(), ainv.dim.data());
}

void cpy_mat(const Fsmat& a, Fsmat& b) {
  if (&a == &b) return;
  fsfit(b, a.dim[1], a.dim[2]);
  // Clamped as in fsfit, so that a negative dimension copies nothing instead of wrapping round to
  // a huge count.
  const std::size_t n = static_cast<std::size_t>(a.dim[1] > 0 ? a.dim[1] : 0) *
                        static_cast<std::size_t>(a.dim[2] > 0 ? a.dim[2] : 0);
  for (std::size_t k = 1; k <= n; ++k) b.a[k] = a.a[k];
  b.dim = a.dim;
}

void idnmat(int n, double* a, int* dima) {
  if (n <= 0) {
    set_pair(dima, 0, 0);
    return;
  }
  for (int j = 1; j <= n; ++j)
    for (int i = 1; i <= n; ++i) a[at(i, j, n)] = i == j ? 1.0 : 0.0;
  set_pair(dima, n, n);
}

void submat(const double* a, const int* dima, int i1, int i2, double* b, int* dimb) {
  subblk(a, dima, i1, i2, i1, i2, b, dimb);
}

void subblk(const double* a, const int* dima, int r1, int r2, int c1, int c2, double* b,
            int* dimb) {
  const int ra = dima[1], ca = dima[2];
  // Empty and reversed ranges are refused along with those outside a; b is then left unwritten.
  if (ra <= 0 || ca <= 0 || r1 < 1 || r2 < r1 || r2 > ra || c1 < 1 || c2 < c1 || c2 > ca) {
    set_pair(dimb, 0, 0);
    return;
  }
  const int rb = r2 - r1 + 1, cb = c2 - c1 + 1;
  // The leading dimension changes from ra to rb. With a 4 x 4 and the block of rows 2 to 3,
  // columns 3 to 4, b's slot 1 comes from slot 2 + 2 * 4 = 10 of a.
  for (int j = 1; j <= cb; ++j)
    for (int i = 1; i <= rb; ++i) b[at(i, j, rb)] = a[at(r1 + i - 1, c1 + j - 1, ra)];
  set_pair(dimb, rb, cb);
}

void subvec(const double* x, const int* dimx, int i1, int i2, double* y, int* dimy) {
  // Only a column vector is accepted; a 1 x n row gives (0, 0).
  if (dimx[2] != 1 || i1 < 1 || i2 < i1 || i2 > dimx[1]) {
    set_pair(dimy, 0, 0);
    return;
  }
  for (int i = i1; i <= i2; ++i) y[i - i1 + 1] = x[i];
  set_pair(dimy, i2 - i1 + 1, 1);
}

void toepmx(const double* g, int l, int m, double* t, int* dimt) {
  if (m <= 0) {
    set_pair(dimt, 0, 0);
    return;
  }
  for (int j = 1; j <= m; ++j)
    for (int i = 1; i <= m; ++i) {
      const int k = i > j ? i - j : j - i;
      // g counts from 1, so lag k is at g[k + 1], and lags from l on are zero. With l = 2, g[1]
      // fills the diagonal, g[2] the two neighbouring diagonals, and the rest is 0.
      t[at(i, j, m)] = k < l ? g[k + 1] : 0.0;
    }
  set_pair(dimt, m, m);
}

void trnsps(const double* a, const int* dima, double* b, int* dimb) {
  // In place, the loop would overwrite entries it has still to read.
  assert(a != b);
  const int r = dima[1], c = dima[2];
  if (r <= 0 || c <= 0) {
    set_pair(dimb, 0, 0);
    return;
  }
  for (int j = 1; j <= c; ++j)
    for (int i = 1; i <= r; ++i) b[at(j, i, c)] = a[at(i, j, r)];
  set_pair(dimb, c, r);
}

double mtrace(const double* a, const int* dima) {
  const int n = dima[1];
  if (n <= 0 || dima[2] != n) return 0.0;
  double s = 0.0;
  for (int i = 1; i <= n; ++i) s += a[at(i, i, n)];
  return s;
}

double trprod(const double* a, const int* dima, const double* b, const int* dimb) {
  const int r = dima[1], c = dima[2];
  // The trace of a b needs b to be c x r. Summing a(i, k) b(k, i) gives it in r c multiplications
  // without forming the product.
  if (r <= 0 || c <= 0 || dimb[1] != c || dimb[2] != r) return 0.0;
  double s = 0.0;
  for (int i = 1; i <= r; ++i)
    for (int k = 1; k <= c; ++k) s += a[at(i, k, r)] * b[at(k, i, c)];
  return s;
}

// Negative arguments, such as a variance rounded just below zero, give 0, and so does a NaN,
// because the comparison is then false.
double sqrtpz(double x) { return x > 0.0 ? std::sqrt(x) : 0.0; }

}  // namespace hv
