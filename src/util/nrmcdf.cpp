/*
** The standard normal distribution function with both tails (Cody's
** rational Chebyshev approximations) and its inverse by Newton's method.
**
** Invariants: each tail is set to 0 when it falls below the smallest
** normalised number; the quantile works on the smaller tail, so that its
** relative accuracy holds in both tails.  The contracts are in
** util/numlib.h.
*/
#include <cmath>

#include "util/numlib.h"

namespace hv {

/*
** nrmcdf: three ranges: |x| <= 0.66291 a rational function of x^2; up to
** sqrt(32) one of |x| times exp(-x^2/2); beyond, one of 1/x^2.  The
** exponential is split through trunc(1.6 x)/1.6 to keep its argument
** exact.
*/
void nrmcdf(double x, double& cum, double& ccum) {
  static const double a[6] = {0.0, 2.2352520354606839287e00, 1.6102823106855587881e02,
                              1.0676894854603709582e03, 1.8154981253343561249e04,
                              6.5682337918207449113e-2};
  static const double b[5] = {0.0, 4.7202581904688241870e01, 9.7609855173777669322e02,
                              1.0260932208618978205e04, 4.5507789335026729956e04};
  static const double c[10] = {0.0,
                               3.9894151208813466764e-1,
                               8.8831497943883759412e00,
                               9.3506656132177855979e01,
                               5.9727027639480026226e02,
                               2.4945375852903726711e03,
                               6.8481904505362823326e03,
                               1.1602651437647350124e04,
                               9.8427148383839780218e03,
                               1.0765576773720192317e-8};
  static const double d[9] = {0.0,
                              2.2266688044328115691e01,
                              2.3538790178262499861e02,
                              1.5193775994075548050e03,
                              6.4855582982667607550e03,
                              1.8615571640885098091e04,
                              3.4900952721145977266e04,
                              3.8912003286093271411e04,
                              1.9685429676859990727e04};
  static const double p[7] = {0.0,
                              2.1589853405795699e-1,
                              1.274011611602473639e-1,
                              2.2235277870649807e-2,
                              1.421619193227893466e-3,
                              2.9112874951168792e-5,
                              2.307344176494017303e-2};
  static const double q[6] = {0.0,
                              1.28426009614491121e00,
                              4.68238212480865118e-1,
                              6.59881378689285515e-2,
                              3.78239633202758244e-3,
                              7.29751555083966205e-5};
  const double sixten = 1.6;
  const double sqrpi = 3.9894228040143267794e-1;
  const double thrsh = 0.66291;
  const double root32 = 5.656854248;
  const double eps = mchcon(1) * 0.5;
  const double tiny = mchcon(2);
  double y = std::fabs(x);
  double result;
  if (y <= thrsh) {
    double xsq = 0.0;
    if (y > eps) xsq = x * x;
    double xnum = a[5] * xsq;
    double xden = xsq;
    for (int i = 1; i <= 3; ++i) {
      xnum = (xnum + a[i]) * xsq;
      xden = (xden + b[i]) * xsq;
    }
    result = x * (xnum + a[4]) / (xden + b[4]);
    double temp = result;
    result = 0.5 + temp;
    ccum = 0.5 - temp;
  } else if (y <= root32) {
    double xnum = c[9] * y;
    double xden = y;
    for (int i = 1; i <= 7; ++i) {
      xnum = (xnum + c[i]) * y;
      xden = (xden + d[i]) * y;
    }
    result = (xnum + c[8]) / (xden + d[8]);
    double xsq = std::trunc(y * sixten) / sixten;
    double del = (y - xsq) * (y + xsq);
    result = std::exp(-xsq * xsq * 0.5) * std::exp(-del * 0.5) * result;
    ccum = 1.0 - result;
    if (x > 0.0) {
      double temp = result;
      result = ccum;
      ccum = temp;
    }
  } else {
    double xsq = 1.0 / (x * x);
    double xnum = p[6] * xsq;
    double xden = xsq;
    for (int i = 1; i <= 4; ++i) {
      xnum = (xnum + p[i]) * xsq;
      xden = (xden + q[i]) * xsq;
    }
    result = xsq * (xnum + p[5]) / (xden + q[5]);
    result = (sqrpi - result) / y;
    xsq = std::trunc(x * sixten) / sixten;
    double del = (x - xsq) * (x + xsq);
    result = std::exp(-xsq * xsq * 0.5) * std::exp(-del * 0.5) * result;
    ccum = 1.0 - result;
    if (x > 0.0) {
      double temp = result;
      result = ccum;
      ccum = temp;
    }
  }
  if (result < tiny) result = 0.0;
  if (ccum < tiny) ccum = 0.0;
  cum = result;
}

/*
** nrmqnt: Newton steps from ppnorm on the smaller tail, stopping when the
** relative step is below 1e-13; the sign is reversed when p > q.
*/
double nrmqnt(double p, double q) {
  const double r2pi = 0.3989422804014326;
  double pp = p < q ? p : q;
  bool qporq = p <= q;
  double strtx = ppnorm(pp);
  double xcur = strtx;
  for (int i = 1; i <= 100; ++i) {
    double cum, ccum;
    nrmcdf(xcur, cum, ccum);
    double dx = (cum - pp) / (r2pi * std::exp(-0.5 * xcur * xcur));
    xcur -= dx;
    if (std::fabs(dx / xcur) < 1e-13) return qporq ? xcur : -xcur;
  }
  return qporq ? strtx : -strtx;
}

}  // namespace hv
