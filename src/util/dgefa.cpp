/*
** LU factorisation of a general square matrix with partial pivoting and
** its solver (LINPACK dgefa and dgesl).
**
** Invariants: the factorisation never stops at a zero pivot (one whose
** magnitude is below 3.834e-20): it records the column in info and goes on
** with the next one; all column work goes through the level-1 kernels.
*/
#include "core/vecutl.h"
#include "util/numlib.h"

namespace hv {

/*
** dgefa: factor a = P L U in place.
**   a     in/out  n x n by columns, leading dimension lda; on return U in
**                 the upper triangle and the negated multipliers below it
**   ipvt  out     ipvt[k] the pivot row of step k, ipvt[n] = n
**   info  out     0, or the last column whose pivot counted as zero; the
**                 solver must not be used then
*/
void dgefa(double* a, int lda, int n, int* ipvt, int& info) {
  auto at = [&](int i, int j) -> double& { return a[i + (j - 1) * lda]; };
  info = 0;
  for (int k = 1; k <= n - 1; ++k) {
    // The pivot: the largest magnitude in column k from the diagonal down.
    int l = idamax(n - k + 1, a + (k + (k - 1) * lda) - 1, 1) + k - 1;
    ipvt[k] = l;
    if (fpeq(at(l, k), 0.0)) {
      info = k;
      continue;
    }
    if (l != k) {
      double t = at(l, k);
      at(l, k) = at(k, k);
      at(k, k) = t;
    }
    dscal(n - k, -1.0 / at(k, k), a + (k + 1 + (k - 1) * lda) - 1, 1);
    for (int j = k + 1; j <= n; ++j) {
      double t = at(l, j);
      if (l != k) {
        at(l, j) = at(k, j);
        at(k, j) = t;
      }
      daxpy(n - k, t, a + (k + 1 + (k - 1) * lda) - 1, 1, a + (k + 1 + (j - 1) * lda) - 1, 1);
    }
  }
  if (n >= 1) {
    ipvt[n] = n;
    if (fpeq(at(n, n), 0.0)) info = n;
  }
}

/*
** dgesl: solve with the factors of dgefa.
**   a, lda, n, ipvt  in   the factors
**   b                in/out  right-hand side, replaced by the solution
**   job              in   0: A x = b; otherwise A' x = b
** No test of its own: it divides by the diagonal of U.
*/
void dgesl(const double* a, int lda, int n, const int* ipvt, double* b, int job) {
  auto at = [&](int i, int j) { return a[i + (j - 1) * lda]; };
  if (job == 0) {
    // L y = b, applying the interchanges as they were made.
    for (int k = 1; k <= n - 1; ++k) {
      int l = ipvt[k];
      double t = b[l];
      if (l != k) {
        b[l] = b[k];
        b[k] = t;
      }
      daxpy(n - k, t, a + (k + 1 + (k - 1) * lda) - 1, 1, b + k, 1);
    }
    // U x = y.
    for (int k = n; k >= 1; --k) {
      b[k] = b[k] / at(k, k);
      daxpy(k - 1, -b[k], a + (1 + (k - 1) * lda) - 1, 1, b, 1);
    }
    return;
  }
  // U' y = b.
  for (int k = 1; k <= n; ++k) {
    double t = ddot(k - 1, a + (1 + (k - 1) * lda) - 1, 1, b, 1);
    b[k] = (b[k] - t) / at(k, k);
  }
  // L' x = y, undoing the interchanges from the last one back.
  for (int k = n - 1; k >= 1; --k) {
    b[k] += ddot(n - k, a + (k + 1 + (k - 1) * lda) - 1, 1, b + k, 1);
    int l = ipvt[k];
    if (l != k) {
      double t = b[l];
      b[l] = b[k];
      b[k] = t;
    }
  }
}

}  // namespace hv
