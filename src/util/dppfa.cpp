/*
** Packed Cholesky factorisation of symmetric positive definite matrices
** (LINPACK dppfa, dppsl, dppdi) with this library's variants: a solve that
** can stop after the forward substitution, a solve for several right-hand
** sides, the log-determinant, the inverse of a full symmetric matrix and
** the right pseudo-inverse.
**
** Invariants: a packed matrix of order n keeps element (i, j), i <= j, at
** ap[i + j(j-1)/2], and its factor R (A = R'R) overwrites it in the same
** layout; every inner product is a ddot, so negligible products are left
** out; a non-positive pivot is reported, never repaired.  The contracts
** are in util/numlib.h.
*/
#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>
#include <vector>

#include "core/vecutl.h"
#include "hvlimits.h"
#include "util/kernel.h"
#include "util/lane2.h"
#include "util/numlib.h"

namespace hv {

namespace {

// ddot and daxpy for the short columns of a packed factor (x unit stride,
// y stride incy > 0), written here so that they are inlined: the factor of
// the MA covariance is refactored at every evaluation of the likelihood.
// pdot's in-order sum is ddot's whenever every product is at least 1e-300
// in magnitude (ddot's own shortcut); any other vector is ddot's to sum.
// With unit strides the products are formed two at a time and the
// smallest magnitude kept in the lanes (the sum still one product after
// the other): a NaN product enters no comparison, but it makes the sum
// NaN, which goes to ddot as well (a sum NaN of large products alone is
// ddot's own shortcut sum, the same).
inline double pdot(int n, const double* x, const double* y, int incy) {
  if constexpr (plain_kernels) return ddot(n, x, 1, y, incy);
  double s = 0.0;
  if (incy == 1) {
    Lane2 lo = {HUGE_VAL, HUGE_VAL};
    int i = 1;
    for (; i + 1 <= n; i += 2) {
      const Lane2 p = load2(x + i) * load2(y + i);
      const Lane2 a = abs2(p);
      lo = a < lo ? a : lo;
      s += p[0];
      s += p[1];
    }
    double small = std::min(lo[0], lo[1]);
    if (i == n) {
      const double p = x[n] * y[n];
      small = std::min(small, std::fabs(p));
      s += p;
    }
    return small >= 1e-300 && s == s ? s : ddot(n, x, 1, y, 1);
  }
  bool plain = true;
  for (int i = 1; i <= n; ++i) {
    const double p = x[i] * y[1 + (i - 1) * incy];
    plain &= std::fabs(p) >= 1e-300;
    s += p;
  }
  return plain ? s : ddot(n, x, 1, y, incy);
}

inline void paxpy(int n, double a, const double* x, double* y, int incy) {
  if (n <= 0 || fpeq(a, 0.0)) return;
  for (int i = 1; i <= n; ++i) y[1 + (i - 1) * incy] += a * x[i];
}

constexpr int PPAIR = 128;  // orders factored two columns at a time

// The pivot at ap[d] from the sum s of its column's squares: its square
// root, or false when not positive (then 0 when within eps of it).
bool pivot(double* ap, int d, double s, double eps) {
  s = ap[d] - s;
  if (!(s > 0.0)) {
    if (s >= -eps) ap[d] = 0.0;
    return false;
  }
  ap[d] = std::sqrt(s);
  return true;
}

// Column j (its elements at jj+1 .. jj+j) against columns 1 .. j-1:
// false when its pivot is not positive (then 0 when within eps of it).
bool dppcol(double* ap, int j, int jj, double eps) {
  double s = 0.0;
  int kj = jj;
  int kk = 0;
  for (int k = 1; k <= j - 1; ++k) {
    ++kj;
    double t = ap[kj] - pdot(k - 1, ap + kk, ap + jj, 1);
    kk += k;
    t /= ap[kk];
    ap[kj] = t;
    s += t * t;
  }
  return pivot(ap, jj + j, s, eps);
}

}  // namespace

// dppfa: column by column, the off-diagonal elements by forward
// substitution against the columns already factored, then the pivot.
// Each element is a chain (its inner product, then a division): two
// columns j and j+1 take their sweeps over the columns before j side
// by side, which needs nothing of column j until column j+1's last
// off-diagonal element; every element is computed as alone.  Should
// column j fail, column j+1 is given back its values from before.
void dppfa(double* ap, int n, int& info) {
  const double eps = dpmpar(1);
  int jj = 0;  // column j's elements at jj+1 .. jj+j
  int j = 1;
  if (!plain_kernels && n <= PPAIR) {
    std::array<double, PPAIR + 1> keep;
    for (; j + 1 <= n; j += 2) {
      const int j1 = jj + j;  // column j+1's elements at j1+1 .. j1+j+1
      for (int k = 1; k <= j - 1; ++k) keep[static_cast<std::size_t>(k)] = ap[j1 + k];
      info = j;
      double s = 0.0, s1 = 0.0;
      int kk = 0;
      for (int k = 1; k <= j - 1; ++k) {
        // Both columns' inner products with column k in the two lanes,
        // each summed in index order and tested as pdot tests it.
        Lane2 sum = {0.0, 0.0}, lo = {HUGE_VAL, HUGE_VAL};
        for (int i = 1; i <= k - 1; ++i) {
          const Lane2 p = ap[kk + i] * Lane2{ap[jj + i], ap[j1 + i]};
          const Lane2 a = abs2(p);
          lo = a < lo ? a : lo;
          sum += p;
        }
        const double dt = lo[0] >= 1e-300 && sum[0] == sum[0] ? sum[0] : ddot(k - 1, ap + kk, 1, ap + jj, 1);
        const double du = lo[1] >= 1e-300 && sum[1] == sum[1] ? sum[1] : ddot(k - 1, ap + kk, 1, ap + j1, 1);
        double t = ap[jj + k] - dt;
        double u = ap[j1 + k] - du;
        kk += k;
        t /= ap[kk];
        u /= ap[kk];
        ap[jj + k] = t;
        ap[j1 + k] = u;
        s += t * t;
        s1 += u * u;
      }
      if (!pivot(ap, jj + j, s, eps)) {
        for (int k = 1; k <= j - 1; ++k) ap[j1 + k] = keep[static_cast<std::size_t>(k)];
        return;
      }
      // Column j+1's element of row j, against column j, then its pivot.
      info = j + 1;
      double u = ap[j1 + j] - pdot(j - 1, ap + jj, ap + j1, 1);
      u /= ap[jj + j];
      ap[j1 + j] = u;
      s1 += u * u;
      if (!pivot(ap, j1 + j + 1, s1, eps)) return;
      jj = j1 + j + 1;
    }
  }
  for (; j <= n; jj += j, ++j) {
    info = j;
    if (!dppcol(ap, j, jj, eps)) return;
  }
  info = 0;
}

void dppsl(const double* ap, int n, double* b, bool fwdonly) {
  if (n <= 0) return;
  int kk = 0;
  for (int k = 1; k <= n; ++k) {
    double t = pdot(k - 1, ap + kk, b, 1);
    kk += k;
    b[k] = (b[k] - t) / ap[kk];
  }
  if (fwdonly) return;
  for (int k = n; k >= 1; --k) {
    b[k] /= ap[kk];
    kk -= k;
    paxpy(k - 1, -b[k], ap + kk, b, 1);
  }
}

namespace {

constexpr int PRHS = PB + 1;  // right-hand sides the row-wise sweeps take

// dppslm's sweeps for the right-hand sides j0 .. j0 + 2 NP - 1, and j0 +
// 2 NP too when ONE, of b's nrhs (the right-hand sides are independent of
// each other): each equation's sums of the block advance together, row
// by row, in registers (NP pairs in the lanes of a Lane2 and the one
// alone) instead of one strided sum after another, each right-hand
// side's in the order of pdot and paxpy on its own column, with their
// tests: a sum with a product under 1e-300 in magnitude, or a NaN sum,
// is ddot's (as in pdot, the smallest magnitude kept in the lanes); an
// update by a multiplier fpeq to 0 is not made (the lane keeps its
// value; y - (-a) x would be the same sum but for the sign of a NaN).
template <int NP, bool ONE>
void dppslm_block(const double* ap, int n, int nrhs, bool both, double* b, int j0) {
  constexpr int NL = NP > 0 ? NP : 1;  // room for the lanes
  const Lane2 zero = {0.0, 0.0}, huge = {HUGE_VAL, HUGE_VAL};
  double* const b0 = b + 1 + j0;  // row i's first of the block at b0[(i - 1) nrhs]
  auto row = [b0, nrhs](int i) { return b0 + static_cast<std::ptrdiff_t>(i - 1) * nrhs; };
  // The sum t of right-hand side j (of the block) in equation k, or
  // ddot's when t's test fails.
  auto dot = [&](double t, double lo, int k, const double* col, int j) {
    return lo >= 1e-300 && t == t ? t : ddot(k - 1, col, 1, b + j0 + j, nrhs);
  };
  int kk = 0;
  for (int k = 1; k <= n; ++k) {
    const double* col = ap + kk;
    kk += k;
    Lane2 s[NL], lo[NL];
    for (int q = 0; q < NP; ++q) {
      s[q] = zero;
      lo[q] = huge;
    }
    double s1 = 0.0, lo1 = HUGE_VAL;
    for (int i = 1; i <= k - 1; ++i) {
      const double xi = col[i];
      const double* bi = row(i);
      for (int q = 0; q < NP; ++q) {
        const Lane2 p = xi * load2(bi + 2 * q);
        const Lane2 a = abs2(p);
        lo[q] = a < lo[q] ? a : lo[q];
        s[q] += p;
      }
      if (ONE) {
        const double p = xi * bi[2 * NP];
        lo1 = std::min(lo1, std::fabs(p));
        s1 += p;
      }
    }
    double* bk = row(k);
    const double dk = ap[kk];
    for (int q = 0; q < NP; ++q) {
      Lane2 t = s[q];
      t[0] = dot(t[0], lo[q][0], k, col, 2 * q);
      t[1] = dot(t[1], lo[q][1], k, col, 2 * q + 1);
      store2(bk + 2 * q, (load2(bk + 2 * q) - t) / dk);
    }
    if (ONE) bk[2 * NP] = (bk[2 * NP] - dot(s1, lo1, k, col, 2 * NP)) / dk;
  }
  if (!both) return;
  for (int k = n; k >= 1; --k) {
    const double d = ap[kk];
    kk -= k;
    double* bk = row(k);
    Lane2 m[NL];    // the multipliers: the unknowns of equation k negated
    Bits2 use[NL];  // lane masks: the multiplier is not fpeq to 0
    bool any = false;
    for (int q = 0; q < NP; ++q) {
      const Lane2 v = load2(bk + 2 * q) / d;
      store2(bk + 2 * q, v);
      const bool u0 = !fpeq(-v[0], 0.0), u1 = !fpeq(-v[1], 0.0);
      m[q] = -v;
      use[q] = Bits2{u0 ? -1 : 0, u1 ? -1 : 0};
      any = any || u0 || u1;
    }
    double m1 = 0.0;
    bool use1 = false;
    if (ONE) {
      const double v = bk[2 * NP] / d;
      bk[2 * NP] = v;
      use1 = !fpeq(-v, 0.0);
      m1 = -v;
      any = any || use1;
    }
    if (!any) continue;
    for (int i = 1; i <= k - 1; ++i) {
      const double xi = ap[kk + i];
      double* bi = row(i);
      for (int q = 0; q < NP; ++q) {
        const Lane2 v = load2(bi + 2 * q);
        const Lane2 u = v + m[q] * xi;
        const Bits2 vb = reinterpret_cast<Bits2>(v), ub = reinterpret_cast<Bits2>(u);
        store2(bi + 2 * q, reinterpret_cast<Lane2>(vb ^ ((vb ^ ub) & use[q])));
      }
      if (ONE && use1) bi[2 * NP] += m1 * xi;
    }
  }
}

// dppslm's sweeps for 2 .. PRHS right-hand sides, in blocks of eight and
// the rest in one block.
void dppslm_rows(const double* ap, int n, int nrhs, bool both, double* b) {
  int j = 0;
  for (; j + 8 <= nrhs; j += 8) dppslm_block<4, false>(ap, n, nrhs, both, b, j);
  switch (nrhs - j) {
    case 1: dppslm_block<0, true>(ap, n, nrhs, both, b, j); break;
    case 2: dppslm_block<1, false>(ap, n, nrhs, both, b, j); break;
    case 3: dppslm_block<1, true>(ap, n, nrhs, both, b, j); break;
    case 4: dppslm_block<2, false>(ap, n, nrhs, both, b, j); break;
    case 5: dppslm_block<2, true>(ap, n, nrhs, both, b, j); break;
    case 6: dppslm_block<3, false>(ap, n, nrhs, both, b, j); break;
    case 7: dppslm_block<3, true>(ap, n, nrhs, both, b, j); break;
    default: break;
  }
}

}  // namespace

// dppslm: the sweeps of dppsl, equation by equation over all right-hand
// sides (stride nrhs); several right-hand sides row by row.
void dppslm(const double* ap, int n, int nrhs, bool both, double* b) {
  if (n <= 0) return;
  if (!plain_kernels && nrhs >= 2 && nrhs <= PRHS) {
    dppslm_rows(ap, n, nrhs, both, b);
    return;
  }
  if (nrhs == 1) {
    // dppsl's sweeps are these at stride 1 (its inner products in lanes).
    dppsl(ap, n, b, !both);
    return;
  }
  int kk = 0;
  for (int k = 1; k <= n; ++k) {
    const double* col = ap + kk;
    kk += k;
    for (int j = 1; j <= nrhs; ++j) {
      double t = pdot(k - 1, col, b + (j - 1), nrhs);
      int bk = j + (k - 1) * nrhs;
      b[bk] = (b[bk] - t) / ap[kk];
    }
  }
  if (!both) return;
  for (int k = n; k >= 1; --k) {
    double d = ap[kk];
    kk -= k;
    for (int j = 1; j <= nrhs; ++j) {
      int bk = j + (k - 1) * nrhs;
      b[bk] /= d;
      paxpy(k - 1, -b[bk], ap + kk, b + (j - 1), nrhs);
    }
  }
}

// dppdi: the determinant as a running mantissa and power of ten; the
// inverse as R^-1, then R^-1 (R^-1)', both in place.
void dppdi(double* ap, int n, double* det, int job) {
  if (job / 10 != 0) {
    det[1] = 1.0;
    det[2] = 0.0;
    int ii = 0;
    for (int i = 1; i <= n; ++i) {
      ii += i;
      det[1] = ap[ii] * ap[ii] * det[1];
      // A negligible mantissa is left as it is; an infinite one (a pivot
      // whose square overflows) too, since no power of ten brings it below
      // 10 and the normalising loop would never end.
      if (fpeq(det[1], 0.0) || !std::isfinite(det[1])) continue;
      while (det[1] < 1.0) {
        det[1] *= 10.0;
        det[2] -= 1.0;
      }
      while (det[1] >= 10.0) {
        det[1] /= 10.0;
        det[2] += 1.0;
      }
    }
  }
  if (job % 10 == 0) return;
  // R^-1 in place.
  int kk = 0;
  for (int k = 1; k <= n; ++k) {
    int k1 = kk + 1;
    kk += k;
    ap[kk] = 1.0 / ap[kk];
    dscal(k - 1, -ap[kk], ap + (k1 - 1), 1);
    int j1 = kk + 1;
    int kj = kk + k;
    for (int j = k + 1; j <= n; ++j) {
      double t = ap[kj];
      ap[kj] = 0.0;
      daxpy(k, t, ap + (k1 - 1), 1, ap + (j1 - 1), 1);
      j1 += j;
      kj += j;
    }
  }
  // R^-1 (R^-1)' in place.
  int jj = 0;
  for (int j = 1; j <= n; ++j) {
    int j1 = jj + 1;
    jj += j;
    int k1 = 1;
    int kj = j1;
    for (int k = 1; k <= j - 1; ++k) {
      daxpy(k, ap[kj], ap + (j1 - 1), 1, ap + (k1 - 1), 1);
      k1 += k;
      ++kj;
    }
    dscal(j, ap[jj], ap + (j1 - 1), 1);
  }
}

void lgdetc(const double* ap, int n, double& ldet) {
  ldet = 0.0;
  int jj = 0;
  for (int j = 1; j <= n; ++j) {
    jj += j;
    ldet += 2.0 * std::log(ap[jj]);
  }
}

// chlinv: the upper triangle packed into the work array, factored,
// inverted in packed form and written out to both triangles.
void chlinv(const double* a, const int* dima, double* ainv, int* diminv) {
  int n = dima[1];
  if (n <= 0 || dima[2] != n) {
    diminv[1] = 0;
    diminv[2] = 0;
    return;
  }
  static std::vector<double> work;
  std::size_t need = static_cast<std::size_t>(n) * static_cast<std::size_t>(n + 1) / 2 + 1;
  if (work.size() < need) work.resize(need);
  double* ap = work.data();
  for (int j = 1; j <= n; ++j)
    for (int i = 1; i <= j; ++i) ap[i + j * (j - 1) / 2] = a[i + (j - 1) * n];
  int info = 0;
  dppfa(ap, n, info);
  if (info != 0) {
    diminv[1] = 0;
    diminv[2] = 0;
    return;
  }
  double det[3];
  dppdi(ap, n, det, 1);
  for (int j = 1; j <= n; ++j) {
    for (int i = 1; i <= j; ++i) {
      double v = ap[i + j * (j - 1) / 2];
      ainv[i + (j - 1) * n] = v;
      ainv[j + (i - 1) * n] = v;
    }
  }
  diminv[1] = n;
  diminv[2] = dima[2];
}

// mxpinv: P = X X', Q = P^-1, C = X' Q; a failed inverse leaves Q the
// pair (0, 0), which makes the last product refuse its shapes.
void mxpinv(const double* x, const int* dimx, double* c, int* dimc) {
  int m = dimx[1];
  static std::vector<double> pbuf;
  static std::vector<double> qbuf;
  std::size_t need = static_cast<std::size_t>(m > 0 ? m : 0) * static_cast<std::size_t>(m > 0 ? m : 0) + 1;
  if (pbuf.size() < need) pbuf.resize(need);
  if (qbuf.size() < need) qbuf.resize(need);
  int dimp[3] = {0, 0, 0};
  int dimq[3] = {0, 0, 0};
  mxabt(x, dimx, x, dimx, pbuf.data(), dimp);
  chlinv(pbuf.data(), dimp, qbuf.data(), dimq);
  mxatb(x, dimx, qbuf.data(), dimq, c, dimc);
}

void regcov(bool have, const double* xpx, int n, double* cov) {
  const int len = (n + 1) * (n + 2) / 2;
  if (!have) {
    for (int i = 1; i <= len; ++i) cov[i] = 0.0;
    return;
  }
  for (int i = 1; i <= len; ++i) cov[i] = xpx[i];
  double det[3] = {0.0, 0.0, 0.0};
  dppdi(cov, n, det, 1);
}

}  // namespace hv
