/*
** Residual statistics of the approximated model (see amdres.h).  The work
** series live in file storage so that no call allocates; the module is
** single-threaded.
*/
#include "vorne/amdres.h"

#include <algorithm>
#include <cassert>
#include <cmath>
#include <string>

#include "diagnostics/npsa.h"
#include "vorne/autcor.h"
#include "vorne/vrnpar.h"
#include "vorne/vrnpoly.h"
#include "vorne/vrnsml.h"
#include "vorne/vssum.h"

namespace hv {

namespace {

std::array<double, PVSER + 1> zrev, wfw, wbw, asq;
std::array<double, 2 * PVMUL + 1> pprd;

// w(j) := x(k) + p(1) x(k-1) + ... + p(n-1) x(k-n+1), k = k0 .. k0 + m - 1,
// j = k - k0 + 1.
void arfilt(const double* x, const double* p, int n, int k0, int m, double* w) {
  for (int j = 1; j <= m; ++j) {
    const int k = k0 + j - 1;
    double s = x[k];
    for (int i = 1; i < n; ++i) s += p[i] * x[k - i];
    w[j] = s;
  }
}

// a(1 .. V-1) := 0, a(k) := w(k - V + 1) - th(1) a(k-1) - ... for k = V ..
// min(m + V - 1, last); the positions after that up to last := 0.
void mafilt(const double* w, int m, const double* th, int v, int last, double* a) {
  for (int k = 1; k <= last; ++k) a[k] = 0.0;
  const int top = std::min(m + v - 1, last);
  for (int k = v; k <= top; ++k) {
    double s = w[k - v + 1];
    for (int i = 1; i < v; ++i) s -= th[i] * a[k - i];
    a[k] = s;
  }
}

}  // namespace

void amdres(const double* pa, int npa, const double* pb, int npb, const double* zs, int nzs,
            int prdsw, const double* php, int nphp, const double* thm, int nthm, const double* zz,
            int nzz, int nlagr, int mq, int nd, int nbd, Amdrs& r) {
  assert(nthm >= 1 && nzz >= 0 && nzz <= PVSER && nlagr >= 1 && nlagr <= PVACF);
  r = Amdrs{};
  int m = 0, np = 0;
  if (prdsw == 0) {
    np = nphp;
    m = nzz - nphp + 1;
    if (m >= 1) {
      arfilt(zz, php, nphp, nphp, m, wfw.data());
      for (int j = 1; j <= nzz; ++j) zrev[j] = zz[nzz + 1 - j];
      arfilt(zrev.data(), php, nphp, nphp, m, wbw.data());
    }
  } else {
    polmul(pa, npa, pb, npb, pprd.data(), np);
    m = nzs;
    if (m >= 1) {
      assert(np + m - 1 <= PVSER);
      arfilt(zs, pprd.data(), np, np, m, wfw.data());
      // The reversed series has m values; the filter's reach past them reads 0.
      const double s = (nd + nbd) % 2 == 0 ? 1.0 : -1.0;
      std::fill(zrev.begin(), zrev.end(), 0.0);
      for (int j = 1; j <= m; ++j) zrev[j] = s * zs[m + 1 - j];
      arfilt(zrev.data(), pprd.data(), np, np, m, wbw.data());
    }
  }
  if (m < 1) return;
  const int v = nthm;
  mafilt(wfw.data(), m, thm, v, nzz, r.res.data());
  mafilt(wbw.data(), m, thm, v, nzz, r.resb.data());
  r.nres = m;
  const int c = m - v + 1;
  if (c < 1 || m > nzz) return;  // no residual past the starting values
  const double* a = r.res.data();

  double sum = 0.0, ssq = 0.0;
  for (int k = v; k <= m; ++k) {
    sum += a[k];
    ssq += a[k] * a[k];
  }
  r.ssq = ssq;
  r.rmean = sum / c;
  r.rvar = ssq / c;
  r.sdr = std::sqrt(r.rvar);
  vssum.sda = r.sdr;
  r.rms = std::sqrt(r.rvar / c);
  r.tmean = r.rms > 0.0 ? r.rmean / r.rms : 0.0;

  double s3 = 0.0, s4 = 0.0;
  for (int k = 1; k <= m; ++k) {
    const double e = a[k] - r.rmean;
    s3 += e * e * e;
    s4 += e * e * e * e;
  }
  const int dv = m - np + 1;
  if (r.rvar > 0.0 && dv > 0) {
    r.skew = s3 / (std::pow(r.rvar, 1.5) * dv);
    r.kurt = s4 / (r.rvar * r.rvar * dv);
  }
  r.seskew = std::sqrt(6.0 / m);
  r.sekurt = std::sqrt(24.0 / m);
  r.normt = r.skew * r.skew / (r.seskew * r.seskew) +
            (r.kurt - 3.0) * (r.kurt - 3.0) / (r.sekurt * r.sekurt);

  if (m > 1 && ssq > 0.0) {
    double sd = 0.0;
    for (int k = 2; k <= m; ++k) sd += (a[k] - a[k - 1]) * (a[k] - a[k - 1]);
    r.dw = sd / ssq;
  }

  r.frd = frdmst(a, m, mq);

  const int nlb = std::min(vrnpar.iqm, nlagr);
  const int neff = nzz - nd - mq * nbd;
  int ier = 0;
  std::string msg;
  autcor(m, r.res.data(), nlagr, r.acfr.data(), nlb, neff, 0, mq, true, r.qlb, r.qdf,
         r.seacf.data(), ier, msg);
  for (int k = 1; k <= m; ++k) asq[k] = a[k] * a[k];
  autcor(m, asq.data(), nlagr, r.acfsq.data(), nlb, neff, 0, mq, true, r.qsq, r.qdfsq,
         r.seacsq.data(), ier, msg);

  const double med = medvec(a, m);
  runtst(a, m, med, 1, r.zruns, r.nabove, r.nbelow);
}

}  // namespace hv
