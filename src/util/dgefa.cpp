/*
** LU factorisation of a general square matrix with partial pivoting and
** its solver (LINPACK dgefa and dgesl).
**
** Invariants: the factorisation never stops at a zero pivot (one whose
** magnitude is below 3.834e-20): it records the column in info and goes on
** with the next one; all column work goes through the level-1 kernels.
** The contracts are in util/numlib.h.
*/
#include "core/vecutl.h"
#include "util/numlib.h"

namespace hv {

// dgefa: the column-oriented elimination; at step k the pivot row is
// exchanged with row k in column k and in every later column as it is
// updated.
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

// dgesl: two triangular solves, the interchanges applied in the order
// they were made (A x = b) or undone from the last one back (A' x = b).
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
