/*
** rsdvrn, the residual diagnostics, forecasts and backcasts of the
** module's estimation stage (see vrnest.h): the standardised residuals,
** the correction of a significant mean, the moments and the normality
** statistic, the rank statistic of seasonality, the psi-weights, the
** autocorrelations of the residuals and of their squares, the Ljung-Box
** rule, the runs test, the peak codes, and the series extended by its
** forecasts and backcasts.
**
** The differenced series is reversed only for the evaluation of the
** backcast residuals and put back after it, so that later stages read it
** in time order.
*/
#include <algorithm>
#include <cassert>
#include <cmath>

#include "diagnostics/npsa.h"
#include "platform/fmtio.h"
#include "vorne/armest.h"
#include "vorne/autcor.h"
#include "vorne/sxfcst.h"
#include "vorne/estvrn.h"
#include "vorne/vrnfil.h"
#include "vorne/vrnhost.h"
#include "vorne/vrnpoly.h"
#include "vorne/vrnsml.h"
#include "vorne/vrnspc.h"
#include "vorne/vrnstr.h"

namespace hv {

namespace {

// Step 2: mean, variance, standard error of the mean and t of a(1 .. nres).
void amoms(bool corrected) {
  Vrnest& e = vrnest;
  const double* a = e.a.data();
  if (vrnpar.type == 1) {
    const int q = armsto.qstar, nc = e.nres - q;
    double s = 0.0, s2 = 0.0;
    for (int t = q + 1; t <= e.nres; ++t) {
      s += a[t];
      s2 += a[t] * a[t];
    }
    e.amean = s / nc;
    e.avar = corrected ? (s2 - e.amean * e.amean) / nc : s2 / nc;
  } else {
    e.amean = srmean(e.nres, a);
    e.avar = varian(e.nres, a);
  }
  e.ase = std::sqrt(e.avar / e.nres);
  e.at = e.amean / e.ase;
}

void close42() {
  if (vrnstr.prtunt == VUTRL) vrncls(VUTRL);
  vrnstr.prtunt = vrnstr.svpunt;
}

}  // namespace

Rsdnxt rsdvrn(int& status, std::string& msg) {
  Vrnpar& v = vrnpar;
  Armsto& s = armsto;
  Vrnest& e = vrnest;
  const int u = vrnstr.prtunt, nres = e.nres, nz = vrnstr.nz;
  assert(v.m <= PVACFM && nres <= PVSER);
  double* a = e.a.data();
  // 1, 2.
  for (int t = 1; t <= nres; ++t) a[t] /= s.detfac;
  amoms(false);
  // 3. The one-sided test of the residual mean.
  if (v.imean == 1 && e.at > v.ta) {
    for (int t = 1; t <= nres; ++t) a[t] -= e.amean;
    double sp = 1.0, sq = 1.0;
    for (int i = 1; i <= s.pstar; ++i) sp -= s.phist[static_cast<std::size_t>(i)];
    for (int i = 1; i <= s.qstar; ++i) sq -= s.thst[static_cast<std::size_t>(i)];
    e.wmean += e.amean * sq / sp;
    if (v.out == 0) wrtfmt(u, "(//,/,' CORRECTED MEAN OF DIFF. SERIES =',                          d12.4)", e.wmean);
    amoms(true);
  }
  // 4.
  const double nm = v.type == 1 ? nres - s.pstar : nres;
  double s3 = 0.0, s4 = 0.0;
  for (int t = 1; t <= nres; ++t) {
    const double dv = a[t] - e.amean;
    s3 += dv * dv * dv;
    s4 += dv * dv * dv * dv;
  }
  e.skew = s3 / (nm * std::pow(e.avar, 1.5));
  e.kurt = s4 / (nm * e.avar * e.avar);
  e.seskew = std::sqrt(6.0 / nres);
  e.sekurt = std::sqrt(24.0 / nres);
  e.norm = e.skew * e.skew / (6.0 / nres) + (e.kurt - 3.0) * (e.kurt - 3.0) / (24.0 / nres);
  // 5.
  int k = vrnstr.nper + nz - nres, yr = vrnstr.nyer;
  while (k > v.mq) {
    k -= v.mq;
    ++yr;
  }
  while (k < 1) {
    k += v.mq;
    --yr;
  }
  e.ryear = yr;
  e.rper = k;
  // 6.
  std::copy(a, a + nres + 1, e.resout.begin());
  e.nresout = nres;
  putres(e.resout.data(), 1, nres, 0, 0, 1100);
  // 7, 8.
  e.frd = v.mq >= 1 && v.mq <= PSP ? frdmst(a, nres, v.mq) : 0.0;
  psiarm(s.thst.data(), s.qstar, s.phist.data(), s.pstar, e.psi.data(), std::min(s.qstar + 1, PVPSI));
  // 9.
  int ier = 0;
  std::string et;
  double q = 0.0, df = 0.0;
  autcor(nres, a, v.m, e.ra.data(), e.nqlag, nres, s.nparm, v.mq, true, q, df, e.rase.data(), ier, et);
  if (ier == 1) {
    status = 1;
    msg = et;
    return Rsdnxt::leave;
  }
  e.qlb = s.qlb;
  e.qsea = s.qsea;
  const double dfq = e.nqlag - s.nparm - v.imean;
  putres(&dfq, 1, 1, 1, 0, 1000);
  putres(&e.qlb, 1, 1, 1, 0, 1002);
  putres(&e.qsea, 1, 1, 1, 0, 1003);
  putres(e.ra.data(), 1, v.m, 0, 0, 2161);
  // 10. The Ljung-Box rule on the host's fixed model.
  if (v.zindo != 0 && v.init == 2 && v.noadmiss != 2 && !e.lbdone && v.rsa == 0 && v.nochmodel == 0) {
    if (e.qlb > 1.5 * v.blqt && e.qlb > v.qmax) {
      if (v.imean == 1 && std::fabs(v.tmu) < 1.9 && !e.mdrop) {
        e.mdrop = true;
        v.imean = 0;
        return Rsdnxt::head;
      }
      v.init = 0;
      if (e.mdrop) v.imean = 1;
      close42();
      wrtfmt(vrnstr.prtunt, "(//,2x,'RESETTING INIT = 0 BECAUSE RESIDUAL',                    ' LJUNG-BOX Q (',F12.3,') > QMAX (',I5,')')",
             e.qlb, v.qmax);
      e.lbdone = true;
      e.mdrop = false;
      return Rsdnxt::head;
    }
    close42();
    e.lbdone = true;
    return Rsdnxt::head;
  }
  // 11.
  if (v.out == 0) {
    int na = 0, nb = 0;
    runtst(a, nres, medvec(a, nres), 1, e.runs, na, nb);
    e.rnabv = na;
    e.rnblw = nb;
    const double dn = nres;
    putres(&dn, 1, 1, 1, 0, 1008);
    putres(&e.runs, 1, 1, 1, 0, 1007);
  }
  // 12.
  if (v.mq == 4 || v.mq == 12) {
    int npk = 0;
    vornsp(a, nres, v.mq, 0, e.rescode, npk);
  }
  // 13. The squared residuals.
  std::array<double, PVSER + 1> a2{};
  for (int t = 1; t <= nres; ++t) a2[static_cast<std::size_t>(t)] = a[t] * a[t];
  if (v.m > PVACFM) {
    if (v.out != 2)
      wrtfmt(vrnstr.prtunt, "(                                                    /,'  ONLY ALLOWS 48 AUTOCORRELATIONS-',i4,                        ' IS TOO MANY')",
             v.m);
    v.m = PVACFM;
  }
  autcor(nres, a2.data(), v.m, e.ra2.data(), e.nqlag, s.nw, 0, v.mq, true, q, df, e.ra2se.data(), ier, et);
  if (ier == 1) {
    status = 1;
    msg = et;
    return Rsdnxt::leave;
  }
  e.qlb2 = s.qlb;
  e.qsea2 = s.qsea;
  putres(&dfq, 1, 1, 1, 0, 1001);
  putres(&e.qlb2, 1, 1, 1, 0, 1004);
  putres(&e.qsea2, 1, 1, 1, 0, 1005);
  putres(e.ra2.data(), 1, v.m, 0, 0, 2162);
  // 14.
  if (v.p + v.d + v.bp + v.bd == 0) return Rsdnxt::go;
  // 15. Forecasts.
  auto nwant = [&]() {
    int n = std::max(s.qstar + std::max(s.pstar, s.qstar), v.fh);
    if (v.noadmiss == -1) n = std::max(n, 2 * (v.p + v.d + v.mq * (v.bp + v.bd)));
    return n;
  };
  int L = nwant();
  sxfcst(s.phist.data(), s.thst.data(), e.gen.data(), e.kgen, vrnstr.ser.data(), nz, e.wmean, a,
         nres, -1, e.innvar, v.lam, v.d, v.bd, v.imean, e.cnst, L, 0, e.ext.data(), 1, e.nf);
  assert(nz + e.nf <= PVSER);
  e.fcdone = true;
  // 16.
  if (v.bp == 2) return Rsdnxt::end;
  // 17. Backcasts: the forecasts of the reversed series.
  const double sg = (v.d + v.bd) % 2 == 0 ? 1.0 : -1.0;
  std::array<double, PVSER + 1> wkeep{};
  std::copy(s.wser.begin(), s.wser.begin() + s.nw + 1, wkeep.begin());
  for (int t = 1; t <= s.nw; ++t) s.wser[static_cast<std::size_t>(t)] = sg * wkeep[static_cast<std::size_t>(s.nw + 1 - t)];
  for (int t = 1; t <= nz; ++t) e.zrev[static_cast<std::size_t>(t)] = vrnstr.ser[static_cast<std::size_t>(nz + 1 - t)];
  double cb = sg * e.cnst;
  s.nocfck = true;
  double ssqb = 0.0;
  // The evaluator keeps its filtered series while the parameters stay the
  // same: it is told that the series changed, before the reversed series
  // and again once the series in time order is back.
  s.refilt = true;
  const int cf = calcfx(s.nparm, e.xsrch.data(), ssqb, nres, e.arev.data(), ier, et, v.out != 0);
  std::copy(wkeep.begin(), wkeep.begin() + s.nw + 1, s.wser.begin());
  s.refilt = true;
  if (ier != 0 && cf != 1) return Rsdnxt::soft;
  for (int t = 1; t <= nres; ++t) e.arev[static_cast<std::size_t>(t)] /= s.detfac;
  int Lb = nwant();
  std::array<double, PVEXT + 1> extb{};
  sxfcst(s.phist.data(), s.thst.data(), e.gen.data(), e.kgen, e.zrev.data(), nz, e.wmean,
         e.arev.data(), nres, -2, e.innvar, v.lam, v.d, v.bd, v.imean, cb, Lb, -300, extb.data(), 0,
         e.nb);
  // 18. The coefficients for the decomposition, 1 + c1 B + ... convention.
  e.dphi.fill(0.0);
  e.dth.fill(0.0);
  e.dbphi.fill(0.0);
  e.dbth.fill(0.0);
  e.dphi[0] = e.dth[0] = e.dbphi[0] = e.dbth[0] = 1.0;
  for (int i = 1; i <= v.p; ++i) e.dphi[static_cast<std::size_t>(i)] = -v.phi[i];
  for (int i = 1; i <= v.q; ++i) e.dth[static_cast<std::size_t>(i)] = -v.th[i];
  for (int i = 1; i <= v.bp && i * v.mq <= 2 * PSP; ++i) e.dbphi[static_cast<std::size_t>(i * v.mq)] = -v.bphi[i];
  for (int i = 1; i <= v.bq && i * v.mq <= 2 * PSP; ++i) e.dbth[static_cast<std::size_t>(i * v.mq)] = -v.bth[i];
  return Rsdnxt::go;
}

}  // namespace hv
