/*
** prsrev: the standard errors of revision of the final trend-cycle and SA
** estimators, from their revision weights, for the last observations
** (printed) and for the forecast horizons (returned).
**
** The error of the observation i periods before the end takes the
** weights a(0..n-i): the running sums are formed by taking one weight off
** the end per earlier observation, and a rounding below 0 gives an error
** of 0 (sqrtnn).  Invariant: the module's series description is the same
** on return as on entry.
*/
#include <algorithm>
#include <array>
#include <cassert>
#include <string>

#include "platform/fmtio.h"
#include "records/optrec.h"
#include "vorne/sxhand.h"
#include "vorne/sxrpt.h"
#include "vorne/vrnpar.h"
#include "vorne/vrnstr.h"
#include "vorne/wkest.h"

namespace hv {

namespace {

constexpr int NPR = 5 * 12;  // printed values: five years of a monthly series

// The errors e(1..count) of the observations nz + 1 - i from the weights
// w(0..n-1) and the running sum u := the sum of w(0..n-1)^2.
void obserr(const double* w, int n, int count, double sigma, double* e, double& u) {
  double sum = 0.0;
  for (int j = 0; j <= n - 1; ++j) sum += w[j] * w[j];
  u = sum;
  for (int i = 1; i <= count; ++i) {
    if (i > 1) sum -= w[n + 1 - i] * w[n + 1 - i];
    e[i] = sigma * sqrtnn(sum);
  }
}

// The horizon errors h(1..m) from u (the sum over w(0..n-1)).
void horerr(const double* w, int n, int m, double sigma, double u, double* h) {
  for (int k = 1; k <= m; ++k) {
    u += w[n + k - 1] * w[n + k - 1];
    h[k] = sigma * sqrtnn(u);
  }
}

}  // namespace

void prsrev(const double* a, const double* b, const double* t, const double* s, double* p,
            double* pl, double* q, double* ql, double sigma, int n, int period, int m,
            int additive, const double* ftc, const double* fsa, bool prt) {
  const int nz = vrnstr.nz;
  const int count = std::min(5 * period, nz);
  assert(count <= NPR && n + 1 >= count);
  const bool finite = vornopt.finite;

  // 2 to 4. The errors of the observations and of the horizons.
  std::array<double, NPR + 1> ea{}, eb{};
  double ua = 0.0, ub = 0.0;
  obserr(a, n, count, sigma, ea.data(), ua);
  obserr(b, n, count, sigma, eb.data(), ub);
  horerr(a, n, m, sigma, ua, p);
  horerr(b, n, m, sigma, ub, q);
  if (additive != 1) {
    for (int i = 1; i <= count; ++i) {
      ea[i] *= t[nz + 1 - i];
      eb[i] *= s[nz + 1 - i];
    }
    for (int k = 1; k <= m; ++k) {
      pl[k] = t[nz + k] * p[k];
      ql[k] = s[nz + k] * q[k];
    }
  }

  // 5. In time order, or the finite-sample values as they are.
  if (!prt) return;
  // Only the tables read the finite-sample values: a history's revision
  // runs, which leave those diagnostics out, pass none and print nothing.
  assert(!finite || (ftc != nullptr && fsa != nullptr));

  std::array<double, NPR + 1> vtc{}, vsa{};
  for (int j = 1; j <= count; ++j) {
    vtc[j] = finite ? ftc[j] : ea[count + 1 - j];
    vsa[j] = finite ? fsa[j] : eb[count + 1 - j];
  }

  // 6 to 9. The tables over the last count observations.
  const int unit = vrnstr.prtunt;
  const std::string item = finite ? "FINITE SAMPLE " : "";
  const int snz = nz, syr = vrnstr.nyer, sper = vrnstr.nper, smq = vrnpar.mq;
  const bool five = 5 * period < nz;
  int yr = syr, per = sper;
  for (int k = 0; k < nz - count; ++k) {
    if (++per > period) {
      per = 1;
      ++yr;
    }
  }
  const auto table = [&](const double* v) {
    vrnstr.nz = count;
    vrnstr.nyer = yr;
    vrnstr.nper = per;
    vrnpar.mq = period;
    prytbl(v);
    vrnstr.nz = snz;
    vrnstr.nyer = syr;
    vrnstr.nper = sper;
    vrnpar.mq = smq;
  };
  if (five)
    wrtfmt(unit,
           "(                                                          //,2x,a,'STANDARD ERROR OF "
           "REVISION IN TREND-CYCLE ','ESTIMATOR'  ,/,2x,'LAST 5 YEARS')",
           item);
  else
    wrtfmt(unit,
           "(                                                          //,2x,a,'STANDARD ERROR OF "
           "REVISION IN TREND-CYCLE ','ESTIMATOR'  ,/,2x,'LAST YEARS')",
           item);
  table(vtc.data());
  if (five)
    wrtfmt(unit,
           "(                                                          //,2x,a,'STANDARD ERROR OF "
           "REVISION IN SA SERIES ','ESTIMATOR'    ,/,2x,'LAST 5 YEARS')",
           item);
  else
    wrtfmt(unit,
           "(                                                          //,2x,a,'STANDARD ERROR OF "
           "REVISION IN SA SERIES ','ESTIMATOR'    ,/,2x,'LAST YEARS')",
           item);
  table(vsa.data());
}

}  // namespace hv
