/*
** Householder QR factorisation with optional column pivoting, the
** least-squares solve of the triangular system augmented by a diagonal,
** the overflow-safe Euclidean norm (MINPACK qrfac, qrsolv, enorm) and the
** plain sum of squares.
**
** Invariants: the published algorithms and their order of operations are
** kept; every test of the published routines against exact zero is a test
** with fpeq (|value| < 3.834e-20 counts as zero), which is what the
** Levenberg-Marquardt estimation relies on.  The contracts are in
** util/numlib.h.
*/
#include <algorithm>
#include <cmath>

#include "core/vecutl.h"
#include "util/numlib.h"

namespace hv {

/*
** enorm: the components are split into small (<= rdwarf), intermediate
** and large (>= rgiant/n) ones, each sum scaled by its running maximum.
*/
double enorm(int n, const double* x) {
  const double rdwarf = 3.834e-20;
  const double rgiant = 1.304e19;
  if (n <= 0) return 0.0;
  double s1 = 0.0, s2 = 0.0, s3 = 0.0, x1max = 0.0, x3max = 0.0;
  double agiant = rgiant / static_cast<double>(n);
  for (int i = 1; i <= n; ++i) {
    double xabs = std::fabs(x[i]);
    if (xabs > rdwarf && xabs < agiant) {
      s2 += xabs * xabs;
    } else if (xabs <= rdwarf) {
      if (xabs > x3max) {
        double r = x3max / xabs;
        s3 = 1.0 + s3 * r * r;
        x3max = xabs;
      } else if (!fpeq(xabs, 0.0)) {
        double r = xabs / x3max;
        s3 += r * r;
      }
    } else {
      if (xabs > x1max) {
        double r = x1max / xabs;
        s1 = 1.0 + s1 * r * r;
        x1max = xabs;
      } else {
        double r = xabs / x1max;
        s1 += r * r;
      }
    }
  }
  if (!fpeq(s1, 0.0)) return x1max * std::sqrt(s1 + (s2 / x1max) / x1max);
  if (fpeq(s2, 0.0) && s3 > 0.0) return x3max * std::sqrt(s3);
  if (x3max < rdwarf && std::sqrt(s2) < rdwarf) return 0.0;
  if (s2 >= x3max) return std::sqrt(s2 * (1.0 + (x3max / s2) * (x3max * s3)));
  return std::sqrt(x3max * ((s2 / x3max) + (x3max * s3)));
}

void sumsq(const double* x, int n, double& ss) {
  ss = 0.0;
  for (int i = 1; i <= n; ++i) ss += x[i] * x[i];
}

/*
** qrfac: Householder transformations over min(m, n) columns, each vector
** scaled so that its first element is at least 1; with pivoting, the
** remaining column norms are updated and recomputed when they have lost
** too much accuracy.
*/
void qrfac(int m, int n, double* a, int lda, bool pivot, int* ipvt, [[maybe_unused]] int lipvt,
           double* rdiag, double* acnorm, double* wa) {
  auto at = [&](int i, int j) -> double& { return a[i + (j - 1) * lda]; };
  const double epsmch = dpmpar(1);
  for (int j = 1; j <= n; ++j) {
    acnorm[j] = enorm(m, a + (j - 1) * lda);
    rdiag[j] = acnorm[j];
    wa[j] = rdiag[j];
    if (pivot) ipvt[j] = j;
  }
  int minmn = std::min(m, n);
  for (int j = 1; j <= minmn; ++j) {
    if (pivot) {
      // Bring the column of largest remaining norm into the pivot position.
      int kmax = j;
      for (int k = j; k <= n; ++k)
        if (rdiag[k] > rdiag[kmax]) kmax = k;
      if (kmax != j) {
        for (int i = 1; i <= m; ++i) std::swap(at(i, j), at(i, kmax));
        rdiag[kmax] = rdiag[j];
        wa[kmax] = wa[j];
        std::swap(ipvt[j], ipvt[kmax]);
      }
    }
    // The Householder transformation that reduces column j below the
    // diagonal to zero.  The first column is still as given (moved at
    // most): its norm is the one taken at the start.
    double ajnorm = j == 1 ? acnorm[pivot ? ipvt[1] : 1] : enorm(m - j + 1, a + (j + (j - 1) * lda) - 1);
    if (!fpeq(ajnorm, 0.0)) {
      if (at(j, j) < 0.0) ajnorm = -ajnorm;
      for (int i = j; i <= m; ++i) at(i, j) /= ajnorm;
      at(j, j) += 1.0;
      // Apply it to the remaining columns and update their norms.
      for (int k = j + 1; k <= n; ++k) {
        double sum = 0.0;
        for (int i = j; i <= m; ++i) sum += at(i, j) * at(i, k);
        double temp = sum / at(j, j);
        for (int i = j; i <= m; ++i) at(i, k) -= temp * at(i, j);
        if (!pivot || fpeq(rdiag[k], 0.0)) continue;
        temp = at(j, k) / rdiag[k];
        rdiag[k] *= std::sqrt(std::max(0.0, 1.0 - temp * temp));
        double ratio = rdiag[k] / wa[k];
        if (0.05 * ratio * ratio > epsmch) continue;
        rdiag[k] = enorm(m - j, a + (j + 1 + (k - 1) * lda) - 1);
        wa[k] = rdiag[k];
      }
    }
    rdiag[j] = -ajnorm;
  }
}

/*
** qrsolv: each row of D is eliminated into R by Givens rotations, then the
** triangular system S z = the rotated Q'b is solved over its non-singular
** part and permuted back.
*/
void qrsolv(int n, double* r, int ldr, const int* ipvt, const double* diag, const double* qtb,
            double* x, double* sdiag, double* wa) {
  auto at = [&](int i, int j) -> double& { return r[i + (j - 1) * ldr]; };
  // Copy R and Q'b to preserve the input and initialise S; the diagonal of
  // R is kept in x.
  for (int j = 1; j <= n; ++j) {
    for (int i = j; i <= n; ++i) at(i, j) = at(j, i);
    x[j] = at(j, j);
    wa[j] = qtb[j];
  }
  // Eliminate the diagonal matrix D by Givens rotations.
  for (int j = 1; j <= n; ++j) {
    int l = ipvt[j];
    if (!fpeq(diag[l], 0.0)) {
      for (int k = j; k <= n; ++k) sdiag[k] = 0.0;
      sdiag[j] = diag[l];
      // The rotations touch at most one element of Q'b beyond the first n,
      // which is not needed: qtbpj carries it.
      double qtbpj = 0.0;
      for (int k = j; k <= n; ++k) {
        if (fpeq(sdiag[k], 0.0)) continue;
        double sn, cs;
        if (std::fabs(at(k, k)) < std::fabs(sdiag[k])) {
          double cotan = at(k, k) / sdiag[k];
          sn = 0.5 / std::sqrt(0.25 + 0.25 * cotan * cotan);
          cs = sn * cotan;
        } else {
          double tn = sdiag[k] / at(k, k);
          cs = 0.5 / std::sqrt(0.25 + 0.25 * tn * tn);
          sn = cs * tn;
        }
        at(k, k) = cs * at(k, k) + sn * sdiag[k];
        double temp = cs * wa[k] + sn * qtbpj;
        qtbpj = -sn * wa[k] + cs * qtbpj;
        wa[k] = temp;
        for (int i = k + 1; i <= n; ++i) {
          temp = cs * at(i, k) + sn * sdiag[i];
          sdiag[i] = -sn * at(i, k) + cs * sdiag[i];
          at(i, k) = temp;
        }
      }
    }
    // Store the diagonal element of S and restore that of R.
    sdiag[j] = at(j, j);
    at(j, j) = x[j];
  }
  // Solve the triangular system for z; a singular system gets a
  // least-squares solution with zero components.
  int nsing = n;
  for (int j = 1; j <= n; ++j) {
    if (fpeq(sdiag[j], 0.0) && nsing == n) nsing = j - 1;
    if (nsing < n) wa[j] = 0.0;
  }
  for (int k = 1; k <= nsing; ++k) {
    int j = nsing - k + 1;
    double sum = 0.0;
    for (int i = j + 1; i <= nsing; ++i) sum += at(i, j) * wa[i];
    wa[j] = (wa[j] - sum) / sdiag[j];
  }
  // Permute the components of z back to those of x.
  for (int j = 1; j <= n; ++j) x[ipvt[j]] = wa[j];
}

}  // namespace hv
