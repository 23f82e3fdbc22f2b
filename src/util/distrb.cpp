/*
** Probability distributions: chi-square tail probabilities, the two-sided
** normal probability, the normal quantile by rational approximation, F tail
** probabilities for integer degrees of freedom, the F distribution function
** through the incomplete beta function, its continued fraction, the
** log-gamma function and the polynomial evaluator.
**
** Invariants: the cut-offs are deliberate and callers rely on them:
** chiprb is 0 from x = 90 on whatever the degrees of freedom, fprob is 0
** for f > 90 and for f > 40 when df2 > 150; the continued fraction stops at
** a relative change below 1e-7, which bounds the accuracy of fdist.  The
** contracts are in util/numlib.h; the notes here say how.
*/
#include <algorithm>
#include <cmath>

#include "platform/fmtio.h"
#include "core/vecutl.h"
#include "util/numlib.h"

namespace hv {

/*
** chiprb: the exact finite series for integer df: even df,
** exp(-x/2) sum_{i<df/2} (x/2)^i/i!; odd df, the normal tail plus
** sqrt(2/pi) exp(-x/2) x^-1/2 sum_{i=1}^{(df-1)/2} x^i/(1*3*...*(2i-1)).
*/
double chiprb(double x, int df) {
  if (x <= 0.0) return 1.0;
  if (x >= 90.0) return 0.0;
  // No degrees of freedom (a test with as many parameters as lags): the
  // distribution sits at 0, so nothing lies beyond a positive x.  The even
  // series would give the value of 2 degrees, the odd one a normal tail.
  if (df < 1) return 0.0;
  if (df % 2 == 0) {
    int k = df / 2;
    double half = x / 2.0;
    double t = 1.0;
    double s = 1.0;
    for (int i = 1; i <= k - 1; ++i) {
      t = t * half / i;
      s += t;
    }
    return std::exp(-half) * s;
  }
  int k = (df - 1) / 2;
  double t = 1.0;
  double s = 0.0;
  for (int i = 1; i <= k; ++i) {
    t = t * x / (2 * i - 1);
    s += t;
  }
  return 0.797884560802864 * std::exp(-x / 2.0) * s / std::sqrt(x) +
         (1.0 - nrmcd2(std::sqrt(x)));
}

/*
** nrmcd2: P(|Z| <= |x|) by the polynomial approximations of Gauss's
** integral in y = |x|/2: degree 8 in y^2 (times 2y) below y = 1, degree 14
** in y - 2 up to y = 3.
*/
double nrmcd2(double x) {
  if (fpeq(x, 0.0)) return 0.0;
  double y = std::fabs(x) / 2.0;
  if (y >= 3.0) return 1.0;
  if (y < 1.0) {
    double w = y * y;
    double z = ((((((((0.000124818987 * w - 0.001075204047) * w + 0.005198775019) * w -
                     0.019198292004) * w + 0.059054035642) * w - 0.151968751364) * w +
                  0.319152932694) * w - 0.531923007300) * w + 0.797884560593);
    return z * y * 2.0;
  }
  y -= 2.0;
  return (((((((((((((-0.000045255659 * y + 0.000152529290) * y - 0.000019538132) * y -
                     0.000676904986) * y + 0.001390604284) * y - 0.000794620820) * y -
                  0.002034254874) * y + 0.006549791214) * y - 0.010557625006) * y +
               0.011630447319) * y - 0.009279453341) * y + 0.005353579108) * y -
            0.002141268741) * y + 0.000535310849) * y + 0.999936657524;
}

double polevl(const double* a, int n, double x) {
  if (n <= 0) return 0.0;
  double s = a[n];
  for (int i = n - 1; i >= 1; --i) s = s * x + a[i];
  return s;
}

/*
** ppnorm: starting value of the normal quantile (Odeh and Evans' rational
** approximation in y = sqrt(-2 ln z), z the smaller tail).
*/
double ppnorm(double p) {
  static const double xnum[6] = {0.0, -0.322232431088, -1.0, -0.342242088547, -0.0204231210245,
                                 -4.53642210148e-05};
  static const double xden[6] = {0.0, 0.099348462606, 0.588581570495, 0.531103462366,
                                 0.10353775285, 0.0038560700634};
  double sign, z;
  if (p <= 0.5) {
    sign = -1.0;
    z = p;
  } else {
    sign = 1.0;
    z = 1.0 - p;
  }
  double y = std::sqrt(-2.0 * std::log(z));
  double x = y + polevl(xnum, 5, y) / polevl(xden, 5, y);
  return sign * x;
}

/*
** invnrm: Beasley and Springer's algorithm: a rational form in
** (p - 1/2)^2 for |p - 1/2| <= 0.42, else one in r = sqrt(-ln(min(p, 1-p))).
*/
double invnrm(double p, int& ifault) {
  const double a0 = 2.50662823884, a1 = -18.61500062529, a2 = 41.39119773534,
               a3 = -25.44106049637;
  const double b1 = -8.47351093090, b2 = 23.08336743743, b3 = -21.06224101826,
               b4 = 3.13082909833;
  const double c0 = -2.78718931138, c1 = -2.29796479134, c2 = 4.85014127135,
               c3 = 2.32121276858;
  const double d1 = 3.54388924762, d2 = 1.63706781897;
  ifault = 0;
  double q = p - 0.5;
  if (std::fabs(q) <= 0.42) {
    double r = q * q;
    return q * (((a3 * r + a2) * r + a1) * r + a0) / ((((b4 * r + b3) * r + b2) * r + b1) * r + 1.0);
  }
  double r = q > 0.0 ? 1.0 - p : p;
  if (!(r > 0.0)) {
    ifault = 1;
    return 0.0;
  }
  r = std::sqrt(-std::log(r));
  double z = (((c3 * r + c2) * r + c1) * r + c0) / ((d2 * r + d1) * r + 1.0);
  return q < 0.0 ? -z : z;
}

/*
** fprob: the finite series for integer degrees of freedom.  With
** w = df1 f/df2, z = 1/(1+w) and t = 1 - z, the lower tail is
** I_t(df1/2, df2/2): its value for the parities of df1 and df2 (both odd,
** (2/pi) atan(sqrt w); df1 odd, sqrt t; df2 odd, 1 - sqrt z; both even, t)
** is carried up to df2 in steps of 2, then up to df1.
*/
double fprob(double& f, int df1, int df2) {
  if (f <= 0.0) {
    f = 0.0;
    return 1.0;
  }
  if (f > 90.0) return 0.0;
  if (f > 40.0 && df2 > 150) return 0.0;
  double w = static_cast<double>(df1) * f / static_cast<double>(df2);
  double z = 1.0 / (1.0 + w);
  double t = w * z;
  bool odd1 = df1 % 2 != 0;
  bool odd2 = df2 % 2 != 0;
  double a = odd1 ? 0.5 : 1.0;
  double b = odd2 ? 0.5 : 1.0;
  // p = I_t(a, b) and term = t^a z^b / B(a, b).
  double p, term;
  if (odd1 && odd2) {
    double sw = std::sqrt(w);
    p = 0.63661977236758 * std::atan(sw);
    term = 0.31830988618379 * sw * z;
  } else if (odd1) {
    double st = std::sqrt(t);
    p = st;
    term = 0.5 * st * z;
  } else if (odd2) {
    double sz = std::sqrt(z);
    p = 1.0 - sz;
    term = 0.5 * t * sz;
  } else {
    p = t;
    term = t * z;
  }
  // I_t(a, b+1) = I_t(a, b) + term/b; the term gains z (a+b)/b.
  for (; 2.0 * b < df2; b += 1.0) {
    p += term / b;
    term *= z * (a + b) / b;
  }
  // I_t(a+1, b) = I_t(a, b) - term/a; the term gains t (a+b)/a.
  for (; 2.0 * a < df1; a += 1.0) {
    p -= term / a;
    term *= t * (a + b) / a;
  }
  if (p >= 1.0) return 0.0;
  if (p > 0.0) return 1.0 - p;
  f = 0.0;
  return 1.0;
}

double fdist(double f, double df1, double df2, int unit) {
  return 1.0 - incbet(df2 / (df1 * f + df2), df2 / 2.0, df1 / 2.0, unit);
}

/*
** incbet: from the continued fraction, taken directly below
** x = (a+1)/(a+b+2) and by symmetry above; the exponent of the front
** factor is floored at -500.
*/
double incbet(double x, double a, double b, int unit) {
  if (x <= 0.0) return 0.0;
  if (x >= 1.0) return 1.0;
  double e = lngam(a + b) - lngam(a) - lngam(b) + a * std::log(x) + b * std::log(1.0 - x);
  double front = std::exp(std::max(e, -500.0));
  if (x < (a + 1.0) / (a + b + 2.0)) return front * betacfra(a, b, x, unit) / a;
  return 1.0 - front * betacfra(b, a, 1.0 - x, unit) / b;
}

/*
** betacfra: the modified Lentz method; a denominator of magnitude at most
** 1e-78 is replaced by 1e-78.
*/
double betacfra(double a, double b, double x, int unit) {
  const double tiny = 1e-78;
  const double eps = 1e-7;
  const int maxit = 1000;
  auto guard = [&](double v) { return std::fabs(v) <= tiny ? tiny : v; };
  double qab = a + b;
  double qap = a + 1.0;
  double qam = a - 1.0;
  double c = 1.0;
  double d = 1.0 / guard(1.0 - qab * x / qap);
  double h = d;
  for (int m = 1; m <= maxit; ++m) {
    int m2 = 2 * m;
    double aa = m * (b - m) * x / ((qam + m2) * (a + m2));
    d = 1.0 / guard(1.0 + aa * d);
    c = guard(1.0 + aa / c);
    h *= d * c;
    aa = -(a + m) * (qab + m) * x / ((a + m2) * (qap + m2));
    d = 1.0 / guard(1.0 + aa * d);
    c = guard(1.0 + aa / c);
    double del = d * c;
    h *= del;
    if (std::fabs(del - 1.0) < eps) return h;
  }
  wrtlst(unit, "Error MaxItera too small in BetaCfra");
  return h;
}

/*
** lngam: the Lanczos approximation (gamma = 5, six terms).
*/
double lngam(double x) {
  static const double cof[6] = {76.18009172947146,     -86.50532032941678,
                                24.01409824083091,     -1.231739572450155,
                                0.001208650973866179, -5.395239384953e-06};
  double y = x;
  double tmp = x + 5.5;
  tmp = (x + 0.5) * std::log(tmp) - tmp;
  double ser = 1.000000000190015;
  for (double c : cof) {
    y += 1.0;
    ser += c / y;
  }
  return tmp + std::log(2.5066282746310007 * ser / x);
}

}  // namespace hv
