/*
** Residual statistics of a model whose moving-average polynomial has been
** approximated anew (amdres): the series is filtered by the model's
** autoregressive side, the residuals are formed through the new MA
** polynomial with zero starting values, forward and backward in time, and
** the statistics the module reports for a model are recomputed from them.
**
** Nothing is printed and no state is kept; summary field 1 (SD of the
** innovations) is rewritten by every call that can form the statistics.
** Polynomials are full form from slot 0 (the constant 1 there is not read);
** series and residuals are indexed from 1.
*/
#pragma once

#include <array>

#include "vorne/armsto.h"
#include "vorne/vrnstr.h"

namespace hv {

// The results of amdres: the residual statistics of the approximated model.
// acfr, seacf, acfsq, seacsq hold PVACF values from slot 1 (and the padding
// row autcor clears after them).
struct Amdrs {
  std::array<double, PVSER + 1> res{}, resb{};  // residuals and backward residuals, 1..nzz
  int nres = 0;                                 // m, the filtered values
  double sdr = 0.0, rmean = 0.0, rms = 0.0, tmean = 0.0;
  double normt = 0.0, skew = 0.0, seskew = 0.0, kurt = 0.0, sekurt = 0.0;
  double ssq = 0.0, dw = 0.0, rvar = 0.0;
  std::array<double, PVACF + 13> acfr{}, seacf{}, acfsq{}, seacsq{};
  double qlb = 0.0, qdf = 0.0, qsq = 0.0, qdfsq = 0.0;
  double frd = 0.0;
  int nabove = 0, nbelow = 0;
  double zruns = 0.0;
};

/*
** amdres: residual statistics of the model P(B) z = Theta(B) a.
**   pa, npa, pb, npb  in  product mode: P = pa pb (regular and seasonal AR)
**   zs, nzs           in  product mode: the series (slot 1 on), m := nzs
**                         filtered values from positions np .. np + m - 1;
**                         zs must hold np + nzs - 1 values
**   prdsw             in  nonzero selects the product mode
**   php, nphp         in  direct mode: P (the complete AR polynomial)
**   thm, nthm         in  Theta, V := nthm coefficients (>= 1)
**   zz, nzz           in  direct mode: the series 1..nzz; m := nzz - N + 1.
**                         In both modes nzz bounds the residual positions.
**   nlagr, mq         in  autocorrelation lags (1..PVACF), periods per year
**   nd, nbd           in  d and bd: the Ljung-Box length nzz - nd - mq nbd,
**                         and the sign of the backward series in product mode
**   r                 out every result (Amdrs)
** Residuals a(1..V-1) := 0, a(k) := w(k - V + 1) - Theta(1) a(k-1) - ...;
** the backward ones from the series reversed in time (in product mode with
** its sign changed when nd + nbd is odd; reversed positions past m are 0).
** Mean, ssq and variance over a(V..m) (c = m - V + 1 values), rms :=
** sqrt(rvar / c); skewness and kurtosis over a(1..m) with the divisor
** m - N + 1 (np in product mode); Durbin-Watson, Friedman statistic,
** autocorrelations with the Ljung-Box statistic over vrnpar.iqm lags (at
** most nlagr) for a and a^2, and the runs test about the median.
** With c < 1 (a short series with a long MA) or m < 1 the statistics stay
** 0 and field 1 keeps its value; with a zero variance the ratios that
** divide by it are 0.  No failure is reported.
*/
void amdres(const double* pa, int npa, const double* pb, int npb, const double* zs, int nzs,
            int prdsw, const double* php, int nphp, const double* thm, int nthm, const double* zz,
            int nzz, int nlagr, int mq, int nd, int nbd, Amdrs& r);

}  // namespace hv
