/*
** Ordinary least squares through the packed cross-product matrix of the
** regression matrix augmented by its dependent series, and the
** least-squares autoregression.
**
** Invariants: the regression matrix is stored by observations (element j of
** row t at x[j + (t-1)*ldx]) and its last used column is the dependent
** series; the cross products are ddot sums over strided columns; the
** coefficients come from the leading factor of the augmented matrix, whose
** last pivot (the residual sum of squares) may fail without harm.  The
** contracts are in util/numlib.h.
*/
#include <algorithm>
#include <array>
#include <cassert>
#include <cmath>
#include <limits>
#include <cstddef>
#include <vector>

#include "hvlimits.h"
#include "platform/fmtio.h"
#include "core/vecutl.h"
#include "util/fatmsg.h"
#include "util/lane2.h"
#include "util/numlib.h"

namespace hv {

namespace {

// Up to this order the sums are kept in a square (column j's sums in row
// j of it, padded to an even length): every row then adds the pairs of
// each row up to its diagonal, whole pairs without remainders, instead
// of the triangle's columns of lengths 1 .. order.  Only the sums of
// i <= j are read out; the others are never used.
constexpr int XSQ = 16;

// The used values of row r into v[1..order], the dependent one last: true
// when all are finite and each 0 or at least 1e-150 in magnitude (no
// product of two of them is negligible).  The row's leading columns go
// two at a time: each magnitude, a zero counted as 1, enters the lanes' smallest and largest and a sum that is
// NaN only when one of them is; the row is plain when the smallest is at
// least 1e-150, the largest finite and the sum a number.
bool row_values(const double* r, int ncol, int ldx, int order, double* v) {
  const Lane2 one = {1.0, 1.0};
  Lane2 lo = one, hi = one, sum = {0.0, 0.0};
  int j = 1;
  for (; j + 1 <= ncol; j += 2) {
    const Lane2 a = load2(r + j);
    store2(v + j, a);
    const Lane2 m = abs2(a);
    const Lane2 w = m == 0.0 ? one : m;
    lo = w < lo ? w : lo;
    hi = w > hi ? w : hi;
    sum += w;
  }
  const double s = sum[0] + sum[1];
  bool plain = std::min(lo[0], lo[1]) >= 1e-150 &&
               std::max(hi[0], hi[1]) <= std::numeric_limits<double>::max() && s == s;
  for (; j <= order; ++j) {
    const double a = r[j <= ncol ? j : ldx];
    v[j] = a;
    const double m = std::fabs(a);
    plain &= a == 0.0 || (m >= 1e-150 && m <= std::numeric_limits<double>::max());
  }
  return plain;
}

void xtxsquare(const double* x, int nrow, int ncol, int ldx, int order, double* xpx) {
  const int ld = (order + 1) / 2 * 2;
  std::array<double, XSQ * XSQ> sq;
  for (int k = 0; k < order * ld; ++k) sq[static_cast<std::size_t>(k)] = 0.0;
  std::array<double, XSQ + 1> v;  // v[1..order]: the row's values
  std::array<double, XSQ + 1> u;  // the same of the next row
  if (order % 2 == 1) {
    // The pad of an odd order.
    v[static_cast<std::size_t>(order + 1)] = 0.0;
    u[static_cast<std::size_t>(order + 1)] = 0.0;
  }
  const double* __restrict vi = v.data() + 1;  // vi[i]: value i + 1
  const double* __restrict ui = u.data() + 1;
  // One row's products added to the square: row j of it up to its
  // diagonal, in pairs (the pair that holds the diagonal may add one sum
  // beyond it, never read), or with the test of every pair.
  auto add_row = [&](const double* w, bool plain) {
    if (plain) {
      for (int j = 0; j < order; ++j) {
        const double xj = w[j];
        double* acc = sq.data() + j * ld;
        for (int i = 0; i <= j; i += 2) store2(acc + i, load2(acc + i) + load2(w + i) * xj);
      }
      return;
    }
    for (int j = 0; j < order; ++j)
      for (int i = 0; i <= j; ++i)
        if (!dotngl(w[i], w[j])) sq[static_cast<std::size_t>(j * ld + i)] += w[i] * w[j];
  };
  int t = 1;
  for (; t + 1 <= nrow; t += 2) {
    const double* r = x + static_cast<std::ptrdiff_t>(t - 1) * ldx;  // r[j]: column j of row t
    const bool p0 = row_values(r, ncol, ldx, order, v.data());
    const bool p1 = row_values(r + ldx, ncol, ldx, order, u.data());
    if (p0 && p1) {
      // Two plain rows: each sum takes row t's product, then row t + 1's.
      for (int j = 0; j < order; ++j) {
        const double xj = vi[j], yj = ui[j];
        double* acc = sq.data() + j * ld;
        for (int i = 0; i <= j; i += 2)
          store2(acc + i, load2(acc + i) + load2(vi + i) * xj + load2(ui + i) * yj);
      }
      continue;
    }
    add_row(vi, p0);
    add_row(ui, p1);
  }
  if (t == nrow) add_row(vi, row_values(x + static_cast<std::ptrdiff_t>(t - 1) * ldx, ncol, ldx, order, v.data()));
  int ij = 0;
  for (int j = 0; j < order; ++j)
    for (int i = 0; i <= j; ++i) xpx[++ij] = sq[static_cast<std::size_t>(j * ld + i)];
}

}  // namespace

/*
** xtxmat: every cross product is the ddot of its two columns, each pair
** added in row order unless dotngl holds for it; the rows are taken in
** the outer loop, so that the sums of all the pairs advance together
** instead of one long chain of additions after another.
**
** A row whose used values are all finite and each either 0 or at least
** 1e-150 in magnitude adds every product without a test: a pair dotngl
** leaves out there holds a zero, whose product with a finite value is a
** zero, and adding a zero changes no sum (a sum that starts at +0 is
** never -0).  Other rows test every pair.
*/
void xtxmat_plain(const double* x, int nrow, int ncol, int ldx, double* xpx) {
  const int order = ncol < ldx ? ncol + 1 : ncol;
  assert(order >= 0 && order <= PB + 2);
  const int npair = order * (order + 1) / 2;
  for (int k = 1; k <= npair; ++k) xpx[k] = 0.0;
  for (int t = 1; t <= nrow; ++t) {
    const double* r = x + static_cast<std::ptrdiff_t>(t - 1) * ldx;  // r[j]: column j of row t
    int ij = 0;
    for (int j = 1; j <= order; ++j) {
      const double xj = r[j <= ncol ? j : ldx];
      for (int i = 1; i <= j; ++i) {
        const double xi = r[i <= ncol ? i : ldx];
        ++ij;
        if (!dotngl(xi, xj)) xpx[ij] += xi * xj;
      }
    }
  }
}

void xtxmat(const double* x, int nrow, int ncol, int ldx, double* xpx) {
  const int order = ncol < ldx ? ncol + 1 : ncol;
  assert(order >= 0 && order <= PB + 2);
  if constexpr (plain_kernels) {
    xtxmat_plain(x, nrow, ncol, ldx, xpx);
    return;
  }
  if (order <= XSQ) {
    xtxsquare(x, nrow, ncol, ldx, order, xpx);
    return;
  }
  const int npair = order * (order + 1) / 2;
  for (int k = 1; k <= npair; ++k) xpx[k] = 0.0;
  std::array<double, PB + 3> v;  // v[1..order]: the row's values, the dependent one last
  for (int t = 1; t <= nrow; ++t) {
    const double* r = x + static_cast<std::ptrdiff_t>(t - 1) * ldx;  // r[j]: column j of row t
    int ij = 0;
    if (row_values(r, ncol, ldx, order, v.data())) {
      for (int j = 1; j <= order; ++j) {
        const double xj = v[static_cast<std::size_t>(j)];
        double* __restrict acc = xpx + ij + 1;
        const double* __restrict vi = v.data() + 1;
        for (int i = 0; i < j; ++i) acc[i] += vi[i] * xj;
        ij += j;
      }
      continue;
    }
    for (int j = 1; j <= order; ++j) {
      const double xj = v[static_cast<std::size_t>(j)];
      for (int i = 1; i <= j; ++i) {
        const double xi = v[static_cast<std::size_t>(i)];
        ++ij;
        if (!dotngl(xi, xj)) xpx[ij] += xi * xj;
      }
    }
  }
}

/*
** olsreg: the factor of the cross products of [X:y] holds R'^-1 X'y in the
** leading part of its last column; the back substitution with the leading
** factor gives b.  The last pivot, the residual sum of squares, may fail
** without harm (an exact fit).
*/
bool olsreg(const double* x, int nrow, int ncol, int ldx, double* b, double* xpx, int nxpx,
            int& info, int unit1, int unit2) {
  // xtxmat fills a triangle of order ncol + 1 when ncol < ldx: that room is
  // needed too, or it would write past xpx.  The message shows the order
  // whose triangle was counted.
  const int order = ncol < ldx ? ncol + 1 : ncol;
  if (nxpx < order * (order + 1) / 2) {
    fathdr(unit1, unit2);
    const char* tmpl =
        "(/,' Elements needed for [X:y]''[X:y] =',i3,' *(',i3,               '       +1)/2 >',i5)";
    wrtfmt(unit1, tmpl, order, order, nxpx);
    wrtfmt(unit2, tmpl, order, order, nxpx);
    return false;
  }
  xtxmat(x, nrow, ncol, ldx, xpx);
  dppfa(xpx, ncol, info);
  if (info > 0 && info != ncol) return true;
  int nb = ncol - 1;
  int col = ncol * (ncol - 1) / 2;
  cpyvec(xpx + col, nb, 1, b);
  for (int k = nb; k >= 1; --k) {
    b[k] /= xpx[k * (k + 1) / 2];
    daxpy(k - 1, -b[k], xpx + k * (k - 1) / 2, 1, b, 1);
  }
  info = 0;
  return true;
}

// arlsq: the normal equations are formed from the series directly (column
// j of the design is x shifted by j), so no design matrix is built; then
// as olsreg.
void arlsq(const double* x, int n, int order, double* coef, double& s, bool& flag) {
  flag = false;
  int p = order;
  int m = n - p;
  if (p < 0 || m <= 0) {
    flag = true;
    return;
  }
  int nc = p + 1;  // regressors x_(t-1) .. x_(t-p), then x_t
  std::vector<double> xpx(static_cast<std::size_t>(nc * (nc + 1) / 2 + 1));
  // Element t of column j (t = 1..m) is x(p + t - j) for j <= p, x(p + t)
  // for the series column j = nc.
  auto colptr = [&](int j) { return j == nc ? x + p : x + (p - j); };
  int ij = 0;
  for (int j = 1; j <= nc; ++j)
    for (int i = 1; i <= j; ++i) xpx[static_cast<std::size_t>(++ij)] = ddot(m, colptr(i), 1, colptr(j), 1);
  int info = 0;
  dppfa(xpx.data(), nc, info);
  if (info > 0 && info != nc) {
    flag = true;
    return;
  }
  const double* r = xpx.data();
  int col = nc * (nc - 1) / 2;
  for (int k = 1; k <= p; ++k) coef[k] = r[col + k];
  for (int k = p; k >= 1; --k) {
    coef[k] /= r[k * (k + 1) / 2];
    daxpy(k - 1, -coef[k], r + k * (k - 1) / 2, 1, coef, 1);
  }
  double rlast = r[nc * (nc + 1) / 2];
  s = info == 0 ? rlast * rlast / m : 0.0;
}

}  // namespace hv
