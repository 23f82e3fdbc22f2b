/*
** Dense non-symmetric solvers: Gauss-Jordan complete elimination with the
** maximum pivot strategy (simul), and Gaussian elimination with row scaling
** and partial pivoting for systems of up to three equations (gausel).
**
** Invariants: simul keeps its pivot bookkeeping in work vectors of PSIMUL
** entries, local to the call, and refuses a larger order before touching
** anything; gausel works on a copy of its equations in a 3 x 4 matrix and
** never writes x when it reports singularity.  The contracts are in
** util/numlib.h.
*/
#include <array>
#include <cmath>
#include <utility>

#include "platform/fmtio.h"
#include "core/vecutl.h"
#include "util/numlib.h"

namespace hv {

// simul: at each step the largest remaining element is the pivot; the
// pivot rows and columns are recorded, the solution read from the pivot
// rows and the inverse unscrambled at the end.
double simul(int n, double* a, double* x, double eps, int indic, int nrc, int unit) {
  auto at = [&](int i, int j) -> double& { return a[i + (j - 1) * nrc]; };
  if (n < 1) return 1.0;
  if (n > PSIMUL) {
    wrtfmt(unit, "('ON TOO BIG')");
    return 0.0;
  }
  std::array<int, PSIMUL + 1> irow, jcol, jord;
  std::array<double, PSIMUL + 1> y;
  std::array<bool, PSIMUL + 1> rused, cused;
  for (int i = 1; i <= n; ++i) {
    rused[i] = false;
    cused[i] = false;
  }
  int max = indic >= 0 ? n + 1 : n;
  double deter = 1.0;
  for (int k = 1; k <= n; ++k) {
    // The pivot: the largest magnitude among rows and columns not yet used,
    // searched row by row; the first one met wins a tie.
    double pivot = 0.0;
    irow[k] = 0;
    jcol[k] = 0;
    for (int i = 1; i <= n; ++i) {
      if (rused[i]) continue;
      for (int j = 1; j <= n; ++j) {
        if (cused[j]) continue;
        if (std::fabs(at(i, j)) > std::fabs(pivot)) {
          pivot = at(i, j);
          irow[k] = i;
          jcol[k] = j;
        }
      }
    }
    // (irow[k] = 0: every candidate is zero, which only a negative eps
    // would let through.)
    if (irow[k] == 0 || !(std::fabs(pivot) > eps)) return 0.0;
    int irowk = irow[k];
    int jcolk = jcol[k];
    rused[irowk] = true;
    cused[jcolk] = true;
    deter *= pivot;
    for (int j = 1; j <= max; ++j) at(irowk, j) /= pivot;
    at(irowk, jcolk) = 1.0 / pivot;
    for (int i = 1; i <= n; ++i) {
      if (i == irowk) continue;
      double aijck = at(i, jcolk);
      at(i, jcolk) = -aijck / pivot;
      for (int j = 1; j <= max; ++j)
        if (j != jcolk) at(i, j) -= aijck * at(irowk, j);
    }
  }
  for (int i = 1; i <= n; ++i) {
    jord[irow[i]] = jcol[i];
    if (indic >= 0) x[jcol[i]] = at(irow[i], max);
  }
  // The sign of the determinant follows the parity of the column order.
  int intch = 0;
  for (int i = 1; i <= n - 1; ++i) {
    for (int j = i + 1; j <= n; ++j) {
      if (jord[j] >= jord[i]) continue;
      int t = jord[j];
      jord[j] = jord[i];
      jord[i] = t;
      ++intch;
    }
  }
  if (intch % 2 != 0) deter = -deter;
  if (indic > 0) return deter;
  // Unscramble the inverse: each column from pivot rows to pivot columns,
  // then each row from pivot columns to pivot rows.
  for (int j = 1; j <= n; ++j) {
    for (int i = 1; i <= n; ++i) y[jcol[i]] = at(irow[i], j);
    for (int i = 1; i <= n; ++i) at(i, j) = y[i];
  }
  for (int i = 1; i <= n; ++i) {
    for (int j = 1; j <= n; ++j) y[irow[j]] = at(i, jcol[j]);
    for (int j = 1; j <= n; ++j) at(i, j) = y[j];
  }
  return deter;
}

// gausel: each equation is first divided by its largest coefficient
// magnitude, then eliminated with partial pivoting and solved backward.
void gausel(int n, const double* a, const double* b, int lda, double* x, int& ierr) {
  if (n < 1 || n > PGAUSL) {  // beyond the work matrix: nothing is solved
    ierr = 2;
    return;
  }
  double w[PGAUSL + 1][PGAUSL + 2];
  for (int j = 1; j <= n; ++j) {
    double big = 0.0;
    for (int k = 1; k <= n; ++k) big = std::fmax(big, std::fabs(a[j + (k - 1) * lda]));
    // An equation without a non-zero coefficient makes the system singular
    // (its scale would be infinite and the elimination would only spread
    // non-finite values).
    if (!(big > 0.0)) {
      ierr = 2;
      return;
    }
    double s = 1.0 / big;
    for (int k = 1; k <= n; ++k) w[j][k] = a[j + (k - 1) * lda] * s;
    w[j][n + 1] = b[j] * s;
  }
  for (int g = 1; g <= n - 1; ++g) {
    int m = g;
    for (int r = g + 1; r <= n; ++r)
      if (std::fabs(w[r][g]) > std::fabs(w[m][g])) m = r;
    if (fpeq(w[m][g], 0.0)) {
      ierr = 2;
      return;
    }
    if (m != g)
      for (int k = g; k <= n + 1; ++k) std::swap(w[g][k], w[m][k]);
    for (int r = g + 1; r <= n; ++r) {
      double f = w[r][g] / w[g][g];
      for (int k = g; k <= n + 1; ++k) w[r][k] -= f * w[g][k];
    }
  }
  if (fpeq(w[n][n], 0.0)) {
    ierr = 2;
    return;
  }
  x[n] = w[n][n + 1] / w[n][n];
  for (int i = n - 1; i >= 1; --i) {
    double s = w[i][n + 1];
    for (int k = i + 1; k <= n; ++k) s -= w[i][k] * x[k];
    x[i] = s / w[i][i];
  }
  ierr = 1;
}

}  // namespace hv
