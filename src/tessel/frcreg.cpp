/*
** frcreg: regression benchmarking of yearly totals.  The adjusted series
** is moved as little as possible in the metric of the level weights W
** (lambda) and the correlation of neighbouring movements (rho), subject to
** every complete forcing year summing to the target's total.
**
** How it works.  Nothing of order n x n is formed.  For rho up to 0.99999
** the columns of V J' (V = W Omega W) come from two first-order
** recursions, since Omega z, Omega(i,j) = rho^|i-j|, is the sum of a
** forward and a backward geometric filter of z less z itself; the m x m
** system J V J' nu = J t - J a is solved by Gauss-Jordan elimination.  For
** rho above 0.99999 the bordered system [[A, J'], [J, 0]] (A = W^-1 D'D
** W^-1, D the first differences) is solved through K = A + J'J, which is
** banded with half-bandwidth sp - 1 and positive definite once one year
** is constrained: c = K^-1 J' nu with J K^-1 J' nu = J t - J a is the
** bordered system's solution (A c + J' (r - nu) = 0, J c = r), so no
** order limit of the dense solver applies.
**
** Invariants: only positions first..last of out and of the change tables
** are written; work arrays are file scope (not reentrant) and sized by
** PLEN positions and PYRS forcing years; a weight is finite and, where its
** inverse is used, positive, or the forcing is refused.
*/
#include <cassert>
#include <cmath>

#include "core/messages.h"
#include "core/runrec.h"
#include "hvlimits.h"
#include "output/savtbl.h"
#include "output/tblcat.h"
#include "records/frcopt.h"
#include "tessel/force.h"
#include "util/numlib.h"

namespace hv {

namespace {

constexpr int PFRYR = PYRS;          // complete forcing years of an adjusted series
constexpr int PBAND = PSP;           // half-bandwidth of K plus one
constexpr double RHOID = 1e-10;      // below: Omega is the identity
constexpr double RHODIF = 0.99999;   // above: the first-difference form

using Vec = std::array<double, PLEN + 1>;
Vec av{}, tv{}, wv{}, fw{}, yv{}, cr{}, rr{};
std::array<double, PLEN * PFRYR + 1> bm{};                  // n x m by columns
std::array<double, PFRYR * (PFRYR + 1) + 1> mm{};           // m x (m+1), for simul
std::array<double, PFRYR + 1> nu{}, rv{};
std::array<double, PLEN * PBAND + 1> kb{};                  // Cholesky factor of K, band rows

void frcerr(const char* line1, const char* line2) {
  errhdr();
  writln(line1, filpool.scrunt, iounit.errunt, true);
  writln(line2, filpool.scrunt, iounit.errunt, false);
  abend();
}

// (Omega z)(k) = sum_l rho^|k-l| z(l), k = 1..n, in place: the forward
// and backward first-order filters of z added, z counted once.
void omgmul(double* z, int n, double rho) {
  double f = 0.0;
  for (int k = 1; k <= n; ++k) {
    f = z[k] + rho * f;
    fw[static_cast<std::size_t>(k)] = f;
  }
  double b = 0.0;
  for (int k = n; k >= 1; --k) {
    const double zk = z[k];
    b = zk + rho * b;
    z[k] = fw[static_cast<std::size_t>(k)] + b - zk;
  }
}

// Element (k, k - d) of the band store of K or of its factor, d = 0..p.
double& band(int k, int d) { return kb[static_cast<std::size_t>(d + (k - 1) * PBAND + 1)]; }

// Cholesky factor L of the banded K in place (band rows of K in, of L
// out); false when a pivot is not positive beyond rounding.
bool bndfac(int n, int p) {
  for (int k = 1; k <= n; ++k) {
    const int j0 = k - p < 1 ? 1 : k - p;
    for (int j = j0; j <= k; ++j) {
      double s = band(k, k - j);
      const int i0 = (j - p > j0 ? j - p : j0);
      for (int i = i0; i < j; ++i) s -= band(k, k - i) * band(j, j - i);
      if (j < k) {
        band(k, k - j) = s / band(j, 0);
      } else {
        if (!(s > 1e-12 * std::fabs(band(k, 0)) && s > 0.0)) return false;
        band(k, 0) = std::sqrt(s);
      }
    }
  }
  return true;
}

// z := K^-1 z from the factor, z(1..n).
void bndsol(double* z, int n, int p) {
  for (int k = 1; k <= n; ++k) {
    double s = z[k];
    const int j0 = k - p < 1 ? 1 : k - p;
    for (int j = j0; j < k; ++j) s -= band(k, k - j) * z[j];
    z[k] = s / band(k, 0);
  }
  for (int k = n; k >= 1; --k) {
    double s = z[k];
    const int j1 = k + p > n ? n : k + p;
    for (int j = k + 1; j <= j1; ++j) s -= band(j, j - k) * z[j];
    z[k] = s / band(k, 0);
  }
}

}  // namespace

/*
** frcreg: see force.h.  Relative positions k = 1..n stand for positions
** first + k - 1; forcing year j covers h + (j-1) sp .. h + j sp - 1.
*/
bool frcreg(const double* target, const double* x, double* out, int first, int last, int sp,
            int kind) {
  assert(first >= 1 && last <= PLEN && first <= last && sp >= 1);
  const int n = last - first + 1;
  const double lam = frcopt.frclam, rho = frcopt.frcrho;
  // 1. The first forcing-year start and the number of complete years.
  int h = frcopt.frcbeg - first + 1;
  while (h < 1) h += sp;
  const int m = n - h + 1 >= sp ? (n - h + 1) / sp : 0;
  assert(m <= PFRYR);
  // 3. The series as vectors.
  for (int k = 1; k <= n; ++k) {
    av[static_cast<std::size_t>(k)] = x[first + k - 1];
    tv[static_cast<std::size_t>(k)] = target[first + k - 1];
    yv[static_cast<std::size_t>(k)] = av[static_cast<std::size_t>(k)];
  }
  if (m > 0) {
    // J t - J a, the yearly discrepancies.
    for (int j = 1; j <= m; ++j) {
      double s = 0.0;
      for (int k = h + (j - 1) * sp; k < h + j * sp; ++k)
        s += tv[static_cast<std::size_t>(k)] - av[static_cast<std::size_t>(k)];
      rv[static_cast<std::size_t>(j)] = s;
    }
    // 4. The level weights, refused where infinite or, for the
    // first-difference form, zero.
    double mu = 0.0;
    for (int k = 1; k <= n; ++k) mu += std::fabs(av[static_cast<std::size_t>(k)]);
    mu /= n;
    const bool dif = rho > RHODIF;
    for (int k = 1; k <= n; ++k) {
      const double q = mu > 0.0 ? std::fabs(av[static_cast<std::size_t>(k)] / mu) : 0.0;
      const double w = std::pow(q, lam);
      if (!std::isfinite(w) || (dif && !(w > 0.0))) {
        frcerr("ERROR: Regression forcing of yearly totals (force type=regress) cannot weight",
               "       a zero seasonally adjusted value with this lambda and rho.");
        return false;
      }
      wv[static_cast<std::size_t>(k)] = dif ? 1.0 / w : w;
    }
    const std::size_t ldb = static_cast<std::size_t>(n);
    auto bcol = [&](int j) { return bm.data() + (static_cast<std::size_t>(j) - 1) * ldb; };
    double eps = 1e-20;
    if (!dif) {
      // 6. The columns of V J' = W Omega W J'.
      for (int j = 1; j <= m; ++j) {
        double* z = bcol(j);
        for (int k = 1; k <= n; ++k) z[k] = 0.0;
        for (int k = h + (j - 1) * sp; k < h + j * sp; ++k) z[k] = wv[static_cast<std::size_t>(k)];
        if (rho >= RHOID) omgmul(z, n, rho);
        for (int k = 1; k <= n; ++k) z[k] *= wv[static_cast<std::size_t>(k)];
      }
    } else {
      // 7. K = A + J'J in band form, A = W^-1 D'D W^-1 (wv holds W^-1).
      const int p = sp - 1 > 1 ? sp - 1 : 1;
      assert(p < PBAND);
      for (int k = 1; k <= n; ++k)
        for (int d = 0; d <= p; ++d) band(k, d) = 0.0;
      for (int k = 1; k <= n; ++k) {
        const double v = wv[static_cast<std::size_t>(k)];
        const double dd = (k > 1 ? 1.0 : 0.0) + (k < n ? 1.0 : 0.0);
        band(k, 0) = v * v * dd;
        if (k > 1) band(k, 1) = -v * wv[static_cast<std::size_t>(k - 1)];
      }
      for (int j = 1; j <= m; ++j) {
        const int k0 = h + (j - 1) * sp;
        for (int k = k0; k < k0 + sp; ++k)
          for (int l = k0; l <= k; ++l) band(k, k - l) += 1.0;
      }
      if (!bndfac(n, p)) {
        frcerr("ERROR: Regression forcing of yearly totals (force type=regress) met a singular",
               "       system; the yearly totals cannot be forced.");
        return false;
      }
      for (int j = 1; j <= m; ++j) {
        double* z = bcol(j);
        for (int k = 1; k <= n; ++k) z[k] = 0.0;
        for (int k = h + (j - 1) * sp; k < h + j * sp; ++k) z[k] = 1.0;
        bndsol(z, n, p);
      }
      eps = 1e-10;
    }
    // J B nu = J t - J a, the m x m system, with the right-hand side in
    // column m + 1.
    const std::size_t ldm = static_cast<std::size_t>(m);
    for (int i = 1; i <= m; ++i) {
      for (int j = 1; j <= m; ++j) {
        const double* z = bcol(j);
        double s = 0.0;
        for (int k = h + (i - 1) * sp; k < h + i * sp; ++k) s += z[k];
        mm[static_cast<std::size_t>(i) + (static_cast<std::size_t>(j) - 1) * ldm] = s;
      }
      mm[static_cast<std::size_t>(i) + ldm * ldm] = rv[static_cast<std::size_t>(i)];
    }
    const double det = simul(m, mm.data(), nu.data(), eps, 1, m, filpool.scrunt);
    if (det == 0.0) {
      frcerr("ERROR: Regression forcing of yearly totals (force type=regress) met a singular",
             "       system; the yearly totals cannot be forced.");
      return false;
    }
    for (int j = 1; j <= m; ++j) {
      const double* z = bcol(j);
      const double c = nu[static_cast<std::size_t>(j)];
      for (int k = 1; k <= n; ++k) yv[static_cast<std::size_t>(k)] += c * z[k];
    }
  }
  // 8. The forced series.
  for (int k = 1; k <= n; ++k) out[first + k - 1] = yv[static_cast<std::size_t>(k)];
  // 9. The applied change, per position and per forcing year.
  const bool ratio = frcopt.frcmod != 1;
  for (int k = 1; k <= n; ++k) {
    const double a = av[static_cast<std::size_t>(k)], y = yv[static_cast<std::size_t>(k)];
    double v = y - a;
    if (ratio) v = a != 0.0 ? y / a - 1.0 : (y == a ? 0.0 : DNOTST);
    cr[static_cast<std::size_t>(first + k - 1)] = v;
    rr[static_cast<std::size_t>(first + k - 1)] = 0.0;
  }
  for (int j = 1; j <= m; ++j) {
    double tt = 0.0, xx = 0.0;
    for (int k = h + (j - 1) * sp; k < h + j * sp; ++k) {
      tt += tv[static_cast<std::size_t>(k)];
      xx += av[static_cast<std::size_t>(k)];
    }
    double v = (tt - xx) / sp;
    if (ratio) v = xx != 0.0 ? tt / xx - 1.0 : (tt == xx ? 0.0 : DNOTST);
    for (int k = h + (j - 1) * sp; k < h + j * sp; ++k) rr[static_cast<std::size_t>(first + k - 1)] = v;
  }
  const int t1 = kind == 4 ? TFCRI : TFCR, t2 = kind == 4 ? TFRRI : TFRR;
  if (tblflg.savtab[static_cast<std::size_t>(t1)]) savser(cr.data(), first, last, t1, false, false);
  if (!runctl.errflg && tblflg.savtab[static_cast<std::size_t>(t2)])
    savser(rr.data(), first, last, t2, false, false);
  return !runctl.errflg;
}

}  // namespace hv
