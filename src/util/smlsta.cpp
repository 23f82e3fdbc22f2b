/*
** Small statistics and vector services of the numerical library: the
** median of absolute values, table interpolation and lookup, the median
** index of a distribution, span sums, sums of squares and means, a column
** of the row-wise regression matrix, logarithms over a span, the sparse
** lag-polynomial update, the spreading of yearly discrepancies, largest
** magnitudes and the QS statistic about zero.
**
** Invariants: spans i1..i2 are inclusive and empty when i2 < i1; sums are
** added in index order; only medabs keeps a work vector (PMDABS reals) and
** refuses a longer input with a fatal message before touching it.  The
** contracts are in util/numlib.h.
*/
#include <array>
#include <cassert>
#include <cmath>
#include <cstdlib>

#include "platform/fmtio.h"
#include "core/strlst.h"
#include "core/vecutl.h"
#include "util/fatmsg.h"
#include "util/numlib.h"

namespace hv {

bool medabs(const double* x, int n, double& xmed, int unit1, int unit2) {
  assert(n >= 1);
  if (n > PMDABS) {
    fathdr(unit1, unit2);
    wrtfmt(unit1, "(/,' Work array too small',i6,' <',i6)", PMDABS, n);
    wrtfmt(unit2, "(/,' Work array too small',i6,' <',i6)", PMDABS, n);
    return false;
  }
  std::array<double, PMDABS + 1> w;
  for (int i = 1; i <= n; ++i) w[i] = std::fabs(x[i]);
  double lo = 0.0, hi = 0.0, wmin = 0.0, wmax = 0.0;
  srtmid(n, w.data(), lo, hi, wmin, wmax);
  xmed = n % 2 != 0 ? hi : (lo + hi) / 2.0;
  return true;
}

double tblint(const double* y, const int* xgrid, int xval, int i, [[maybe_unused]] int size,
              bool lquad) {
  if (xgrid[i] == xval) return y[i];
  double h = xgrid[2] - xgrid[1];
  double c = (xval - xgrid[i]) / h;
  double v = y[i] + c * (y[i + 1] - y[i]);
  if (lquad) v += c * (c - 1.0) / 2.0 * (y[i + 2] - 2.0 * y[i + 1] + y[i]);
  return v;
}

int tblpos(double x, const double* tbl, int n) {
  int k = 0;
  while (k < n && !(tbl[k + 1] > x)) ++k;
  return k;
}

/*
** medidx: with s(k) = w(1) + ... + w(k), the first k (from 0) with
** s(k+1) > s(n)/2; the sums are formed on the fly in that order, so no
** work vector is needed.
*/
int medidx(const double* w, int n) {
  assert(n >= 1 && n <= PMDIDX);
  double total = 0.0;
  for (int k = 1; k <= n; ++k) total += w[k];
  double half = total / 2.0;
  double s = 0.0;
  for (int k = 0; k < n; ++k) {
    s += w[k + 1];
    if (s > half) return k;
  }
  return n;
}

double rngsum(const double* x, int i1, int i2) {
  double s = 0.0;
  for (int i = i1; i <= i2; ++i) s += x[i];
  return s;
}

double rngssq(const double* x, int i1, int i2) {
  double s = 0.0;
  for (int i = i1; i <= i2; ++i) s += x[i] * x[i];
  return s;
}

void submean(double* x, int i1, int i2, int n, double& mean) {
  mean = rngsum(x, i1, i2) / n;
  for (int i = i1; i <= i2; ++i) x[i] -= mean;
}

void getcol(const double* x, [[maybe_unused]] int nrow, int ldx, int i1, int i2, int jmin, int j,
            double* y) {
  if (j < jmin) return;
  for (int k = 1; k <= i2 - i1 + 1; ++k) y[k] = x[j + (i1 + k - 2) * ldx];
}

void logvec(double* x, int i1, int i2) {
  for (int i = i1; i <= i2; ++i) x[i] = std::log(x[i]);
}

bool addlag(double coef, int lag, int& n, double* coefs, int* lags, int cap) {
  int pos = 0;
  while (pos < n && lags[pos + 1] < lag) ++pos;
  if (pos < n && lags[pos + 1] == lag) {
    coefs[pos + 1] += coef;
    return true;
  }
  if (n >= cap) return false;
  srtins(coef, lag, pos, n, coefs, lags);
  return true;
}

void prdspr(const double* x, const double* y, double* out, bool ladd, int sp, int nyr) {
  if (sp < 1) return;
  for (int i = 1; i <= nyr; ++i) {
    double c = ladd ? (x[i] - y[i]) / sp : x[i] / y[i] - 1.0;
    for (int k = (i - 1) * sp + 1; k <= i * sp; ++k) out[k] = c;
  }
}

void dmaxab(const double* x, int n, double& xmax) {
  xmax = 0.0;
  for (int i = 1; i <= n; ++i) {
    double a = std::fabs(x[i]);
    if (i == 1 || a > xmax) xmax = a;
  }
}

void imaxab(const int* ix, int n, int& imax, int& maxabs) {
  if (n <= 0) {
    imax = 0;
    return;
  }
  imax = 1;
  maxabs = std::abs(ix[1]);
  for (int i = 2; i <= n; ++i) {
    int a = std::abs(ix[i]);
    if (a > maxabs) {
      imax = i;
      maxabs = a;
    }
  }
}

/*
** qsrsd: r(k) = (sum_{t<=n-k} x(t) x(t+k))/n / (S/n), S the sum of
** squares; only r(sp) and r(2 sp) enter, so only they are formed.
*/
double qsrsd(const double* x, int n, int sp) {
  assert(sp >= 1 && 2 * sp <= PQSRSD);
  if (sp == 1) return 0.0;
  auto acf = [&](int k) {
    double c = 0.0;
    for (int t = 1; t <= n - k; ++t) c += x[t] * x[t + k];
    return c;
  };
  double s = 0.0;
  for (int t = 1; t <= n; ++t) s += x[t] * x[t];
  double c0 = s / n;
  double r1 = acf(sp) / n / c0;
  if (r1 <= 0.0) return 0.0;
  double q = r1 * r1 / (n - sp);
  double r2 = acf(2 * sp) / n / c0;
  if (r2 > 0.0) q += r2 * r2 / (n - 2 * sp);
  return n * (n + 2.0) * q;
}

}  // namespace hv
