/*
** Outlier patterns and their test statistics (see otltst.h).  The
** statistic of a pattern x is found from the Cholesky factor R of the
** cross products of [X y] without refitting: with w = R_X'^-1 X'x,
** x'Mx = x'x - w'w and y'Mx = y'x - r_Xy'w, r_Xy the last column of R
** above its diagonal.  Nothing is allocated: the work vectors are sized
** by the column limit.
*/
#include "automdl/otltst.h"

#include <array>
#include <cassert>
#include <cmath>
#include <cstddef>

#include "hvlimits.h"
#include "util/numlib.h"

namespace hv {

int otlpat(int t, int n, const int* types, double* x, double rate) {
  assert(t >= 1 && t <= n);  // caller's promise
  int m = 0;
  for (int k = 1; k <= 3; ++k) m += types[k] == 1 ? 1 : 0;
  int j = 0;
  for (int k = 1; k <= 3; ++k) {
    if (types[k] != 1) continue;
    ++j;
    double prev = 0.0;
    for (int i = 1; i <= n; ++i) {
      double v = 0.0;
      if (k == 1)
        v = i == t ? 1.0 : 0.0;
      else if (k == 2)
        v = i < t ? -1.0 : 0.0;
      else
        v = i < t ? 0.0 : (i == t ? 1.0 : prev * rate);
      prev = v;
      x[(i - 1) * m + j] = v;
    }
  }
  return m;
}

void otltst(const double* a, int nrow, int ncol, const double* r, const double* x,
            const int* types, int* order, double* stat, int* singular) {
  assert(ncol >= 1 && ncol <= PB + 1 && nrow >= 1);  // caller's promise
  int incl[4] = {0, 0, 0, 0};
  int m = 0;
  for (int k = 1; k <= 3; ++k)
    if (types[k] == 1) incl[++m] = k;
  if (m == 0) return;
  const double tiny = std::sqrt(dpmpar(1));
  auto rr = [r](int i, int j) { return r[i + j * (j - 1) / 2]; };
  std::array<double, PB + 2> z{}, w{};
  int no = 0;
  for (int j = 1; j <= m; ++j) {
    const int k = incl[j];
    double s = 0.0;
    for (int i = 1; i <= nrow; ++i) {
      const double v = x[(i - 1) * m + j];
      if (std::abs(v) > tiny) s += v * v;
    }
    for (int c = 1; c <= ncol; ++c) z[static_cast<std::size_t>(c)] = 0.0;
    for (int i = 1; i <= nrow; ++i) {
      const double v = x[(i - 1) * m + j];
      if (v == 0.0) continue;
      const double* row = a + (i - 1) * ncol;
      for (int c = 1; c <= ncol; ++c) z[static_cast<std::size_t>(c)] += row[c] * v;
    }
    double e = z[static_cast<std::size_t>(ncol)];
    for (int c = 1; c <= ncol - 1; ++c) {
      const auto uc = static_cast<std::size_t>(c);
      const double dot = ddot(c - 1, r + c * (c - 1) / 2, 1, w.data(), 1);
      w[uc] = (z[uc] - dot) / rr(c, c);
      e -= rr(c, ncol) * w[uc];
      s -= w[uc] * w[uc];
    }
    if (s <= 0.0) {
      singular[k] = 1;
      stat[k] = 0.0;
    } else {
      singular[k] = 0;
      stat[k] = e / std::sqrt(s);
    }
    // Insertion by decreasing absolute statistic.
    int p = ++no;
    while (p > 1 && std::abs(stat[order[p - 1]]) < std::abs(stat[k])) {
      order[p] = order[p - 1];
      --p;
    }
    order[p] = k;
  }
}

}  // namespace hv
