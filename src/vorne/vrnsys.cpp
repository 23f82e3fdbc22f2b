/*
** The dense linear systems of the module's polynomial kernel: the
** Gauss-Jordan solver, the ARMA autocovariances and the two-sided split
** that are built on it.  Systems are laid out by columns with leading
** dimension PVSYS, slot 0 unused.
*/
#include <algorithm>
#include <array>
#include <cassert>
#include <cmath>

#include "regarima/lagply.h"
#include "vorne/vrnpoly.h"

namespace hv {

/*
** mtxinv: the marker of a column is the row that pivoted on it.  Eliminating
** a row only touches the columns still unmarked, so each marked column keeps
** the pivot row's entry; at the end the solution component of column j sits
** in the pivot row of j.
*/
void mtxinv(double* a, int n, int m, int ld) {
  assert(n >= 1 && n <= PVMTX && ld >= n && m >= 0 && n + m <= 2 * PVMTX);
  auto at = [a, ld](int i, int j) -> double& { return a[i + (j - 1) * ld]; };
  std::array<int, PVMTX + 1> mark{};
  // The columns a pivot row updates (offsets of their element 0) and its
  // entries there: the same for every row it eliminates, so gathered once
  // per pivot instead of tested again for every row.
  std::array<int, 2 * PVMTX> off;
  std::array<double, 2 * PVMTX> val;
  const int ncol = n + m;
  for (int i = n; i >= 1; --i) {
    int c = 0;
    double big = 1e-29;
    for (int j = 1; j <= n; ++j) {
      if (mark[j] == 0 && std::fabs(at(i, j)) > big) {
        big = std::fabs(at(i, j));
        c = j;
      }
    }
    // A row with nothing left to pivot on takes no pivot: its unknowns stay
    // 0, as every unmarked column's do.
    if (c == 0) continue;
    mark[c] = i;
    double r = 1.0 / at(i, c);
    if (r >= -1e-15 && r <= 1e-15) r = 0.0;
    // The pivot row's negligible entries are cleared when it first
    // eliminates a row (not when it eliminates none); the columns it then
    // updates are the unmarked ones and the right-hand sides where its
    // entry is not negligible.
    int na = -1;
    for (int l = 1; l <= n; ++l) {
      if (l == i || std::fabs(at(l, c)) < 1e-13) continue;
      if (na < 0) {
        na = 0;
        for (int k = 1; k <= ncol; ++k) {
          double& x = at(i, k);
          if (x >= -1e-15 && x <= 1e-15) {
            x = 0.0;
          } else if (k > n || mark[k] == 0) {
            off[static_cast<std::size_t>(na)] = (k - 1) * ld;
            val[static_cast<std::size_t>(na)] = x;
            ++na;
          }
        }
      }
      const double f = at(l, c) * r;
      double* al = a + l;
      for (int t = 0; t < na; ++t)
        al[off[static_cast<std::size_t>(t)]] -= val[static_cast<std::size_t>(t)] * f;
    }
    for (int k = 1; k <= ncol; ++k) {
      if (k > n || mark[k] == 0) at(i, k) *= r;
    }
  }
  std::array<double, PVMTX + 1> sol;
  for (int k = n + 1; k <= ncol; ++k) {
    for (int j = 1; j <= n; ++j) sol[j] = mark[j] != 0 ? at(mark[j], k) : 0.0;
    for (int j = 1; j <= n; ++j) at(j, k) = sol[j];
  }
}

void armacv(const double* phi, const double* theta, int p, int q, int nlag, double* acov,
            double* acor, double& acov0, double v, int nacor) {
  assert(p >= 0 && p <= PVACV && q >= 0 && q <= PVACV);
  for (int k = 1; k <= nlag; ++k) acov[k] = 0.0;
  std::array<double, PVACV + 2> fa{};
  std::array<double, PVACV + 2> fc{};
  fa[0] = 1.0;
  fc[0] = 1.0;
  for (int j = 1; j <= p; ++j) fa[j] = -phi[j];
  for (int j = 1; j <= q; ++j) fc[j] = -theta[j];
  const bool novar = std::fabs(v) < 1e-13;

  if (p == 0) {
    std::array<double, PVACV + 1> g;
    maacv(fc.data(), q, g.data());
    const int kmax = std::min(nlag, q);
    for (int k = 0; k <= kmax; ++k) {
      acov[k] = v * g[k];
      if (k <= nacor) acor[k] = novar ? 0.0 : acov[k] / acov[0];
    }
    acov0 = acov[0];
    for (int k = kmax + 1; k <= nacor; ++k) acor[k] = 0.0;
    return;
  }

  // theta(B) theta(F) with lag k at index dm - k, dm = max(p, q).
  const int d = std::max(p, q) + 1;
  assert(d <= PVSYS);
  std::array<double, 2 * PVACV + 2> g{};
  polcrs(fc.data(), fc.data(), q, q, g.data());
  if (p > q) {
    const int sh = p - q;
    for (int k = 2 * q; k >= 0; --k) g[k + sh] = g[k];
    for (int k = 0; k < sh; ++k) g[k] = 0.0;
  }
  auto arc = [&fa, p](int j) { return j >= 0 && j <= p ? fa[j] : 0.0; };
  // Row i stands for lag d - i, column j for x(d - j).
  std::array<double, PVSYS * (PVSYS + 1) + 1> sys;
  auto at = [&sys](int i, int j) -> double& { return sys[i + (j - 1) * PVSYS]; };
  for (int i = 1; i <= d; ++i) {
    for (int j = 1; j <= d; ++j) at(i, j) = arc(i - j) + arc(2 * d - i - j);
    at(i, d + 1) = g[i - 1];
  }
  mtxinv(sys.data(), d, 1, PVSYS);
  std::array<double, PVSYS> x;
  for (int u = 0; u < d; ++u) x[u] = at(d - u, d + 1);
  psiwgt(x.data(), d - 1, fa.data(), p, v, nlag + 1, acov);
  acov[0] *= 2.0;
  acov0 = acov[0];
  for (int k = 1; k <= std::min(nlag, nacor); ++k) acor[k] = novar ? 0.0 : acov[k] / acov[0];
}

void plyspl(const double* a, int na, const double* b, int nb, const double* c, int nc,
            const double* e, int ne, double* x, int& dx, double* y, int& dy) {
  dx = nc > na ? nc - 1 : na;
  dy = std::max(ne, nb);
  const int nu = dx + dy + 2;
  assert(nu <= PVSYS);
  // rhs(na + r): the coefficient of B^r in b(B) a(F), r = -na .. nb.
  std::array<double, 2 * PVSYS + 1> rhs;
  polcrs(b, a, nb, na, rhs.data());
  auto rcoef = [&rhs, na, nb](int r) { return r >= -na && r <= nb ? rhs[r + na] : 0.0; };
  auto ecoef = [e, ne](int j) { return j >= 0 && j <= ne ? e[j] : 0.0; };
  auto ccoef = [c, nc](int j) { return j >= 0 && j <= nc ? c[j] : 0.0; };
  std::array<double, PVSYS * (PVSYS + 1) + 1> sys;
  auto at = [&sys](int i, int j) -> double& { return sys[i + (j - 1) * PVSYS]; };
  for (int r = -dx; r <= dy + 1; ++r) {
    const int row = r + dx + 1;
    for (int k = 0; k <= dx; ++k) at(row, k + 1) = ecoef(r + k);
    for (int mm = 0; mm <= dy; ++mm) at(row, dx + 2 + mm) = ccoef(mm - r);
    at(row, nu + 1) = rcoef(r);
  }
  at(nu, dx + 2) = 1.0;
  mtxinv(sys.data(), nu, 1, PVSYS);
  for (int k = 0; k <= dx; ++k) x[k] = at(k + 1, nu + 1);
  for (int mm = 0; mm <= dy; ++mm) y[mm] = at(dx + 2 + mm, nu + 1);
}

}  // namespace hv
