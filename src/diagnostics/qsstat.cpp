/*
** The QS statistic: autocorrelations about zero (both sums divided by the
** number of values) at the seasonal lag and twice it, and the statistic
** m (m + 2) [r(s)^2 / (m - s) + r(2s)^2 / (m - 2s)], the second term only
** when r(2s) is positive, 0 when r(s) is not.
*/
#include <algorithm>
#include <array>
#include <cassert>

#include "diagnostics/qs.h"
#include "diagnostics/spcest.h"
#include "hvlimits.h"
#include "util/numlib.h"

namespace hv {

namespace {

// r(k) of y(1 .. m) about zero, given c0; 0 when the span is not longer
// than the lag.  Not a number when c0 is 0.
double acz(const double* y, int m, int k, double c0) {
  if (m <= k) return 0.0;
  double sum = 0.0;
  for (int t = k + 1; t <= m; ++t) sum += y[t] * y[t - k];
  return (sum / m) / c0;
}

double lag0(const double* y, int m) {
  double sum = 0.0;
  for (int t = 1; t <= m; ++t) sum += y[t] * y[t];
  return sum / m;
}

// The statistic of m values from r(s) and r(2s).  The test "r(s) > 0" is
// false for a value that is not a number.
double qsval(int m, int s, double rs, double r2s) {
  if (!(rs > 0.0)) return 0.0;
  const double mm = static_cast<double>(m);
  double qs = rs * rs / (mm - s);
  if (r2s > 0.0) qs += r2s * r2s / (mm - 2.0 * s);
  return mm * (mm + 2.0) * qs;
}

}  // namespace

double qsstat(const double* x, int first0, int last, int s) {
  assert(s >= 1 && s <= PSP);
  if (s == 1) return 0.0;
  const int m = last - first0;
  if (m <= 0) return 0.0;
  const double* y = x + first0;
  const double c0 = lag0(y, m);
  return qsval(m, s, acz(y, m, s, c0), acz(y, m, 2 * s, c0));
}

void qschk(const double* y, int n, int s, double& qs, int& flag) {
  assert(s >= 1 && s <= PSP);
  qs = 0.0;
  flag = 0;
  if (n <= 0) return;
  // r(1) .. r(2s), sized for every period the model accepts; only the lags
  // the check and the statistic read are made: 1 .. min(s, 4), s and 2s.
  std::array<double, 2 * PSP + 1> r{};
  const double c0 = lag0(y, n);
  // Lags 1 .. 4 in one pass of ccvlag (y shifted by one against y: the
  // sum of lag k in c(k), each in the order of t as acz forms it, over
  // n), the others by acz.
  const int nlow = std::min(2 * s, 4);
  std::array<double, 5> low{};
  ccvlag(y + 1, y, 1, n - 1, n, low.data(), nlow);
  for (int k = 1; k <= nlow; ++k)
    r[static_cast<std::size_t>(k)] = n <= k ? 0.0 : low[static_cast<std::size_t>(k)] / c0;
  for (int k = 5; k <= 2 * s; ++k)
    if (k == s || k == 2 * s) r[static_cast<std::size_t>(k)] = acz(y, n, k, c0);
  flag = 1;
  // The comparisons of the check are written as "<=" so that values that
  // are not numbers leave the flag set; the statistic then gives 0.
  if (s > 4) {
    if (r[static_cast<std::size_t>(s)] <= 0.0) {
      flag = 0;
      return;
    }
    for (int k = 1; k <= 4; ++k)
      if (r[static_cast<std::size_t>(k)] <= 0.0) flag = 0;
  } else {
    for (int k = 1; k <= s; ++k)
      if (r[static_cast<std::size_t>(k)] <= 0.2) flag = 0;
    if (s == 1) return;
  }
  qs = qsval(n, s, r[static_cast<std::size_t>(s)], r[static_cast<std::size_t>(2 * s)]);
}

void qsdiff(const double* x, int first, int last, bool lmodel, int d, int sd, int s, double& qs) {
  assert(first >= 1 && last <= PLEN);
  qs = 0.0;
  int n = last - first;
  if (n < 1) return;
  // Filled over 1 .. n and read only there (the differences, the mean,
  // the check), so it is not cleared first: 14 KB a call.
  std::array<double, PLEN + 1> w;
  for (int k = 1; k <= n; ++k) w[static_cast<std::size_t>(k)] = x[first + k] - x[first + k - 1];
  auto diff = [&] {
    for (int k = 1; k < n; ++k)
      w[static_cast<std::size_t>(k)] = w[static_cast<std::size_t>(k + 1)] - w[static_cast<std::size_t>(k)];
    --n;
  };
  double mean = 0.0;
  int flag = 0;
  if (lmodel && d + sd > 1) {
    diff();
    submean(w.data(), 1, n, n, mean);
    qschk(w.data(), n, s, qs, flag);
    return;
  }
  submean(w.data(), 1, n, n, mean);
  qschk(w.data(), n, s, qs, flag);
  if (flag == 0) return;
  diff();
  qschk(w.data(), n, s, qs, flag);
}

void qtrsum(const double* x, double* q, int pos1, int pos2, int& qfirst, int& nq, const Date& date,
            Date& qdate, int sertyp) {
  const int m = date.period;
  int h = pos1;
  qdate = Date{date.year, (m - 1) / 3 + 1};
  if (m == 2 || m == 3 || m == 5 || m == 6 || m == 8 || m == 9) {
    h = pos1 - m + 3 * ((m - 1) / 3 + 1) + 1;
    qdate.period = (m - 1) / 3 + 2;
  } else if (m == 11 || m == 12) {
    h = pos1 - m + 13;
    qdate = Date{date.year + 1, 1};
  }
  qfirst = 1;
  nq = 0;
  for (int j = 0; h + 3 * j + 2 <= pos2; ++j) {
    const int p = h + 3 * j;
    ++nq;
    q[nq] = sertyp > 1 ? x[p + 2] : x[p] + x[p + 1] + x[p + 2];
  }
}

}  // namespace hv
