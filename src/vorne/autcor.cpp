/*
** Autocorrelations, partial autocorrelations, starting values, the
** standard error of the mean and the variance of the signal-extraction
** module's estimation (see autcor.h).  The sums and the Durbin-Levinson
** recursion are diagnostics' own (acfcor, pacfdl); the rules around them
** (padding to rows of 12, the zeros message, 1000.0 past a pivot that is
** not positive, the single-precision standard error) are the module's.
*/
#include "vorne/autcor.h"

#include <algorithm>
#include <cassert>
#include <cmath>

#include "core/vecutl.h"
#include "diagnostics/acf.h"
#include "platform/fmtio.h"
#include "vorne/armsto.h"
#include "vorne/vrnpoly.h"
#include "vorne/vrnstr.h"

namespace hv {

// Works in both directions between a series and its ARMA description: sample autocorrelations lead
// to partial autocorrelations and rough starting coefficients, while finished coefficients lead
// back to a variance for the mean. The stage's route is stgacf, which fills r through autcor, then
// stvacf, which reads r and overwrites some of its lags, so anyone needing the sample values must
// copy them in between. Only autcor writes shared state, the portmanteau fields of armsto; the
// other results go through arguments or return values.
void autcor(int n, double* x, int nlag, double* r, int m, int nq, int np, int s, bool demean,
            double& q, double& df, double* se, int& ier, std::string& errtext) {
  assert(nlag >= 1 && nlag <= PVACF && m <= nlag && n >= 1);
  // Rounds nlag up to a full row of 12: 13 clears slots 14 to 24, while 12 clears none.
  for (int k = nlag + 1; k <= (nlag + 11) / 12 * 12; ++k) {
    r[k] = 0.0;
    se[k] = 0.0;
  }
  double mean = 0.0;
  if (demean) {
    for (int t = 1; t <= n; ++t) mean += x[t];
    mean /= n;
    for (int t = 1; t <= n; ++t) x[t] -= mean;
  }
  double ss = 0.0;
  for (int t = 1; t <= n; ++t) ss += x[t] * x[t];
  if (fpeq(ss, 0.0)) {
    errtext = "AUTO: Cannot generate autocorrelations from a series of zeros.";
    errtext.resize(PVTXT, ' ');
    ier = 1;
  } else {
    // The mean passed is 0.0 because x is already centred in place when demean is set.
    acfcor(x, n, 0.0, ss / n, nlag, r, se);
    if (m == 0) {
      q = -1.0;
    } else {
      double sum = 0.0;
      for (int k = 1; k <= m; ++k) sum += r[k] * r[k] / (nq - k);
      q = nq * (nq + 2.0) * sum;
      armsto.qlb = q;
      df = m - np;
      armsto.qdf = df;
      // Both lags must have been computed and both divisors nq - s and nq - 2s must stay positive;
      // otherwise qsea and qseadf keep their earlier values.
      if (s != 1 && 2 * s < nlag && 2 * s < nq) {
        armsto.qsea = (nq + 2.0) * nq *
                      (r[2 * s] * r[2 * s] / (nq - 2 * s) + r[s] * r[s] / (nq - s));
        armsto.qseadf = 2.0;
      }
    }
  }
  // Runs after both branches, so a zero series gets its level back too; the values return only up
  // to rounding.
  if (demean)
    for (int t = 1; t <= n; ++t) x[t] += mean;
}

void durlev(int n, int nlag, const double* r, double* pacf, double& se, int& status) {
  if (nlag > PVACF) {
    status = -1;
    return;
  }
  se = static_cast<double>(1.0F / std::sqrt(static_cast<float>(n)));
  status = 1 + pacfdl(r, nlag, pacf, true);
}

void partau(int n, int nlag, const double* r, bool silent, double* pacf, double& se) {
  int status = 0;
  durlev(n, nlag, r, pacf, se, status);
  if (status < 0) {
    if (!silent) wrtfmt(vrnstr.prtunt, "('!!!!Error en PartAuto aumentar maxAutoCorr')");
    return;
  }
  // With nlag 12 and five lags computed, status is 6, so slots 6 to 12 get the marker.
  if (status <= nlag) {
    for (int k = status; k <= nlag; ++k) pacf[k] = 1000.0;
    se = 1000.0;
  }
}

void stgacf(int nw, double* w, int m, double* r, double* se, int np, int mq, int& ier,
            std::string& errtext) {
  // The bound of 48 keeps autcor's padding inside 50 slots; 49 lags would be padded up to 60.
  assert(m >= 1 && m <= 48);
  filldp(0.0, PVACF, r);
  double q = 0.0, df = 0.0;
  autcor(nw, w, m, r, 0, nw, np, mq, false, q, df, se, ier, errtext);
}

namespace {

// A divisor kept away from 0: v, or 1e-9 when |v| < 1e-9.
double nz9(double v) { return std::fabs(v) >= 1e-9 ? v : 1e-9; }

}  // namespace

void stvacf(int p, int q, int bp, int bq, double* phi, double* th, double* bphi, double* bth,
            double* r, int s, int s2) {
  if (p > 0) {
    // Past lag q, the autocorrelations of an AR(1) with MA order q shrink by the factor phi per
    // lag, so d, h and f are three estimates of the same coefficient.
    const double d = q > 0 ? r[q + 1] / r[q] : r[1];
    const double e = r[1];
    double h = 0.0, f = 0.0;
    if (s == 12 || s == 0) {
      h = r[q + 2] / nz9(r[q + 1]);
      f = r[q + 3] / nz9(r[q + 2]);
    } else {
      h = r[q + s + 2] / nz9(r[q + s + 1]);
      f = r[q + s2 + 2] / nz9(r[q + s2 + 1]);
    }
    double c = 0.0;
    // Ratios that differ in sign or vanish give no usable average, so a small fixed value is
    // taken.
    if (d * h <= 0.0 || h * f <= 0.0) {
      c = static_cast<double>(0.2F);
    } else {
      c = (d + h + f) / 3.0;
      if (c >= 1.0) c = 0.9;
    }
    phi[1] = c;
    // Higher orders halve each time: c = 0.6 gives 0.6, 0.3, 0.15.
    for (int k = 2; k <= p; ++k) phi[k] = c / std::pow(2.0, k - 1);
    // The autocorrelations of the series filtered by 1 - c B.
    const double t = 1.0 + c * c;
    // The filtered variance relative to that of the input, the common divisor of the new
    // autocorrelations; r1 and r2 are both formed before either is stored, since each needs old
    // values.
    const double u = nz9(t - 2.0 * c * e);
    const double r1 = (e * t - (1.0 + r[2]) * c) / u;
    const double r2 = (r[2] * t - (e + r[3]) * c) / u;
    r[1] = r1;
    r[2] = r2;
    if (bq > 0) r[s] = (t * r[s] - (r[s - 1] + r[s + 1]) * c) / u;
  }
  if (q == 1) {
    // Inverts r1 = -th / (1 + th^2), taking the root inside the unit circle: r1 = -0.4 gives (0.6
    // - 1) / -0.8 = 0.5. From 0.5 on, no real root lies strictly inside, hence the fixed 0.9.
    const double r1 = r[1];
    if (std::fabs(r1) >= 0.5)
      th[1] = r1 < 0.0 ? 0.9 : -0.9;
    else
      th[1] = (std::sqrt(1.0 - 4.0 * r1 * r1) - 1.0) / nz9(2.0 * r1);
  } else if (q >= 2) {
    double r1 = r[1], r2 = r[2];
    if (std::fabs(r2) >= 0.5) {
      r2 = std::copysign(0.45, r2);
      r[2] = r2;
    }
    // Here l becomes th2 + 1 / th2, from a quadratic in r1 and r2. With r1 = 0, r2 = -0.4: a =
    // -0.8, h = 0.2, l = -2 / -0.8 = 2.5, and th2 = 1.25 (1 - 0.6) = 0.5.
    double a = 2.0 * r2;
    const double h = a + 1.0;
    double l = 0.0;
    if (r2 > 0.16666) {
      const double mm = (1.0 - a) * r2;
      // Beyond this limit the square root below would turn negative; r1 is pulled back to 0.9 of
      // the limit with its sign kept, as in the other branch.
      if (4.0 * mm <= r1 * r1) {
        r1 = std::copysign(1.8 * std::sqrt(mm), r1);
        r[1] = r1;
      }
      l = (a - 1.0) - std::sqrt(h * h - 4.0 * r1 * r1);
    } else {
      if (h / 2.0 <= std::fabs(r1)) {
        r1 = std::copysign(0.45 * h, r1);
        r[1] = r1;
      }
      l = (a - 1.0) - std::sqrt(h * h - 4.0 * r1 * r1);
      a = nz9(a);
    }
    l /= a;
    th[2] = l / 2.0 * (1.0 - std::sqrt(1.0 - 4.0 / std::max(1e-9, l * l)));
    th[1] = th[2] * r1 / nz9((1.0 - th[2]) * r2);
    if (q == 3) th[3] = 0.0;
  }
  if (bq > 0) {
    const double rs = r[s];
    // The MA(1) solution is shrunk by 0.4 and centred on 0.5, so rs = -0.4 gives 0.7 and rs = 0
    // gives 0.5.
    if (std::fabs(rs) >= 0.5)
      bth[1] = rs > 0.0 ? -0.9 : 0.9;
    else
      bth[1] = 0.4 * (std::sqrt(1.0 - 4.0 * rs * rs) - 1.0) / nz9(2.0 * rs) + 0.5;
    if (bq == 2) bth[2] = 0.0;
  }
  if (bp > 0) {
    const double v = r[s2] / nz9(r[s]);
    bphi[1] = v >= 0.8 ? 0.8 : (v > 0.0 ? v : 0.0);
    if (bp != 1) bphi[2] = 0.25;
  }
}

double semean(double var, int n, const double* phi, int p, const double* bphi, int bp,
              const double* th, int q, const double* bth, int bq, int s, double& se) {
  assert(p + bp * s <= PVSTAR && q + bq * s <= PVSTAR);
  // The full AR and MA polynomials in full form, then sign-reduced.
  constexpr int nlag = 24;
  double a[PVSTAR + 2] = {}, b[PVSTAR + 2] = {}, c[PVSTAR + 2] = {};
  // Multiplies the regular factor by the seasonal one, whose terms sit at multiples of s: 0.5 and
  // 0.3 with s = 12 give 1 - 0.5 B - 0.3 B^12 + 0.15 B^13.
  auto full = [s](const double* f, int k, const double* bf, int bk, double* out, int& len) {
    double x[4] = {1.0, 0.0, 0.0, 0.0};
    double y[PVSTAR + 2] = {};
    for (int j = 1; j <= k; ++j) x[j] = -f[j];
    y[0] = 1.0;
    for (int i = 1; i <= bk; ++i) y[i * s] = -bf[i];
    polmul(x, k + 1, y, bk * s + 1, out, len);
  };
  int na = 0, nc = 0;
  full(phi, p, bphi, bp, a, na);
  full(th, q, bth, bq, c, nc);
  const int pp = na - 1, qq = nc - 1;
  for (int j = 1; j <= pp; ++j) b[j] = -a[j];
  double ma[PVSTAR + 2] = {};
  for (int j = 1; j <= qq; ++j) ma[j] = -c[j];
  double acov[nlag + 1] = {}, acor[nlag + 1] = {};
  double acov0 = 0.0;
  armacv(b, ma, pp, qq, nlag, acov, acor, acov0, 1.0, nlag);
  double sum = 0.0;
  for (int k = 1; k <= nlag; ++k) sum += (1.0 - static_cast<double>(k) / n) * acor[k];
  const double v = var / n * (1.0 + 2.0 * sum);
  if (v > 0.0) se = std::sqrt(v);
  return v;
}

double varian(int n, const double* x) {
  const double mean = srmean(n, x);
  double ss = 0.0;
  for (int t = 1; t <= n; ++t) ss += x[t] * x[t];
  // Rounding can push the difference below 0 for a nearly constant series at a large level, hence
  // the floor.
  return std::max(0.0, ss / n - mean * mean);
}

}  // namespace hv
