/*
** The chi-square percent point by bisection on the incomplete gamma ratio.
**
** Invariants: the search works on the half scale (chi-square / 2), where the
** distribution function is the incomplete gamma ratio P(nu/2, x), formed
** as the exponential of its logarithm so that neither x^(nu/2) nor
** Gamma(nu/2) can overflow; its lower end always has P below p; argument
** and convergence errors are reported by lines on the caller's unit and a
** zero result, never by stopping the run, and never by a wrong result.
** The contract is in util/numlib.h.
*/
#include <cmath>

#include "platform/fmtio.h"
#include "util/numlib.h"

namespace hv {

namespace {

// ln Gamma(a) by shifting the argument to 10 or more and the Stirling
// series of ln Gamma with nine terms (B(2k) / (2k (2k-1) z^(2k-1)), k =
// 1..9).  Gamma itself overflows from a = 171.6 (nu = 343), so only its
// logarithm is formed.
double chslgm(double a) {
  static const double d[10] = {0.0,
                               1.0 / 12.0,
                               -1.0 / 360.0,
                               1.0 / 1260.0,
                               -1.0 / 1680.0,
                               1.0 / 1188.0,
                               -691.0 / 360360.0,
                               1.0 / 156.0,
                               -3617.0 / 122400.0,
                               43867.0 / 244188.0};
  double z = a;
  double den = 1.0;
  while (z < 10.0) {
    den *= z;
    z += 1.0;
  }
  double z2 = z * z;
  double zp = z;  // z^(2k-1)
  double sum = (z - 0.5) * std::log(z) - z + 0.9189385332046728;
  for (int k = 1; k <= 9; ++k) {
    sum += d[k] / zp;
    zp *= z2;
  }
  return sum - std::log(den);
}

}  // namespace

/*
** chsppf: the half-scale root is bracketed upwards from (p a Gamma(a))^(1/a),
** which lies below it, in multiples of that start (at most 30000), then
** bisected until the midpoint moves less than 1e-10 or 101 midpoints.
*/
void chsppf(double p, int nu, double& ppf, int unit) {
  ppf = 0.0;
  if (p < 0.0 || p >= 1.0) {
    wrtfmt(unit, "(' ***** FATAL ERROR--THE FIRST  INPUT ARGUMENT TO THE ',    'CHSPPF SUBROUTINE IS OUTSIDE THE ALLOWABLE (0,1) INTERVAL ',     '*****')");
    wrtfmt(unit, "(' ***** THE VALUE OF THE ARGUMENT IS ',E15.8,' *****')", p);
    return;
  }
  if (nu <= 0) {
    wrtfmt(unit, "(' ***** FATAL ERROR--THE SECOND INPUT ARGUMENT TO THE ',    'CHSPPF SUBROUTINE IS NON-POSITIVE *****')");
    wrtfmt(unit, "(' ***** THE VALUE OF THE ARGUMENT IS ',I8   ,' *****')", nu);
    return;
  }
  const int maxit = 10000;
  double a = nu / 2.0;
  double lg = chslgm(a);
  // P(a, x) = x^a e^-x S / Gamma(a), formed as one exponential of its
  // logarithm: x^a alone overflows from about 275 degrees of freedom (and
  // the percent point came out silently wrong), Gamma(a) from 343.  false
  // when the series does not end.
  auto cdf = [&](double x, double& pa) {
    double t = 1.0 / a;
    double s = t;
    int j = 0;
    for (;;) {
      ++j;
      if (j > maxit) return false;
      t = t * x / (a + j);
      s += t;
      if (j > x - a + 1e10 * x * t / s) break;
    }
    pa = x > 0.0 ? std::exp(a * std::log(x) - x - lg + std::log(s)) : 0.0;
    return true;
  };
  auto fault = [&]() {
    wrtfmt(unit, "(' *****ERROR IN INTERNAL OPERATIONS IN THE CHSPPF ',              'SUBROUTINE--THE NUMBER OF ITERATIONS EXCEEDS ',I7)", maxit);
    wrtfmt(unit, "('      THE INPUT VALUE OF P     IS ',E15.8)", p);
    wrtfmt(unit, "('      THE INPUT VALUE OF NU    IS ',I8)", nu);
    wrtfmt(unit, "('      THE OUTPUT VALUE OF PPF HAS BEEN SET TO 0.0')");
    ppf = 0.0;
  };
  // (p a Gamma(a))^(1/a); 0 for p = 0.
  double x0 = p > 0.0 ? std::exp((std::log(p) + std::log(a) + lg) / a) : 0.0;
  double xlo = x0;
  double xhi = x0;
  for (int i = 1; i <= 30000; ++i) {
    xhi = i * x0;
    double pa = 0.0;
    if (!cdf(xhi, pa)) {
      fault();
      return;
    }
    if (!(pa < p)) break;
    xlo = xhi;
  }
  double xmid = (xlo + xhi) / 2.0;
  for (int icount = 1; icount <= 101; ++icount) {
    double pa = 0.0;
    if (!cdf(xmid, pa)) {
      fault();
      return;
    }
    if (pa == p) break;
    if (p > pa)
      xlo = xmid;
    else
      xhi = xmid;
    double xnew = (xlo + xhi) / 2.0;
    xmid = xnew;
    if (std::fabs(xnew - xlo) < 1e-10) break;
  }
  ppf = 2.0 * xmid;
}

}  // namespace hv
