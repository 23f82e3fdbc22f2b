/*
** Stages 8 and 9 of sigex (sigsub.h): the spectral checks of the
** estimates, and the error analysis with the inputs it is handed and the
** summary fields it feeds.
**
** Invariant: the stages read the estimates, psi-weights and final errors
** of the stages before them (sxest, sxccf, sxdcm) and change nothing of
** them but what sigsub's forecast stage changes in the SA series.
*/
#include <cassert>
#include <cmath>

#include "core/runrec.h"
#include "vorne/dcmstg.h"
#include "vorne/sigsub.h"
#include "vorne/sxccf.h"
#include "vorne/sxdcmp.h"
#include "vorne/sxest.h"
#include "vorne/vrnpar.h"
#include "vorne/vrnspc.h"
#include "vorne/vssum.h"
#include "vorne/wkest.h"

namespace hv {

namespace {

// Peak codes into module storage row k (1 SA series, 2 trend-cycle, 3
// irregular), two characters a code.
void pkcput(const Pkcodes& p, int k) {
  std::string& s = vrnstr.pkcode[static_cast<std::size_t>(k)];
  s.clear();
  for (int i = 1; i <= PVPKC; ++i) {
    std::string c = p[static_cast<std::size_t>(i)];
    c.resize(2, ' ');
    s += c;
  }
}

// The revision error of the concurrent estimator whose psi-weights are w:
// the variance of the weights of the future innovations (lags -1..-PVNCW)
// and its autocorrelations at lags 1..mq.
void reverr(const Psiw& w, int mq, Errvec& v) {
  v.fill(0.0);
  double s = 0.0;
  for (int k = 1; k <= PVNCW; ++k) s += psiat(w, -k) * psiat(w, -k);
  v[0] = s;
  if (!(s > 0.0)) return;
  for (int j = 1; j <= mq; ++j) {
    double r = 0.0;
    for (int k = 1; k + j <= PVNCW; ++k) r += psiat(w, -k) * psiat(w, -k - j);
    v[static_cast<std::size_t>(j)] = r / s;
  }
}

}  // namespace

void spchks(Sxctx& c, const double* tc, const double* sa, const double* ir, int nz, bool tcpres) {
  assert(nz >= 1 && nz <= PVOBS);
  Pkcodes ptc{}, psa{}, pir{};
  pkcget(psa, ptc, pir);
  if (tcpres) {
    vornsp(tc, nz, c.mq, 1, ptc, c.ntc);
    pkcput(ptc, 2);
  }
  vornsp(sa, nz, c.mq, 1, psa, c.nsa);
  pkcput(psa, 1);
  vornsp(ir, nz, c.mq, 0, pir, c.nir);
  pkcput(pir, 3);
  const int u = vrnstr.prtunt;
  if (c.out == 0) prspdg(u, psa, ptc, pir, c.mq, c.ntc, c.nsa, c.nir, true);
  // The verdict on residual seasonality is made whatever the print level:
  // the summary file reports it and the run's counts add it up, and a
  // test left out would read there as "no residual seasonality".
  c.rsslev = rsdseas(c.d, c.bd, c.rssacf, c.rssnp, c.rssspc, nz, sa, psa, c.mq, c.out == 0 ? 1 : 0, u);
}

void spchk(Sxctx& c) {
  const Sxest& e = sxest;
  spchks(c, e.trend.data(), e.sa.data(), e.irr.data(), vrnstr.nz, sxdcm.ntc >= 2);
}

void erranx(Sxctx& c, Sglvfn lvl) {
  sgsrst();
  Sgsrec& g = sgsrec;
  Sxest& e = sxest;
  const int nz = vrnstr.nz, nf = c.fh;
  // The transitory estimate as the error analysis finds it.
  for (int t = 1; t <= nz + nf; ++t) g.trcpy[static_cast<std::size_t>(t)] = e.trans[static_cast<std::size_t>(t)];
  // The revision weights are the psi-weight tables themselves: lag l at
  // position l + PVNCW + 1.
  static_assert(PVWRV == PVPSN && PVNCW == PVPSH);
  g.wrtc = e.psiep;
  g.wrsa = e.psiea;
  g.wrs = e.psies;
  g.wrtr = e.psiec;
  g.psi = e.psix;
  reverr(e.psiep, c.mq, g.vrtc);
  reverr(e.psiea, c.mq, g.vrsa);
  Errvec vr{};
  reverr(e.psiec, c.mq, vr);
  g.vrtr = vr[0];

  const Sxdcm& x = sxdcm;
  Sgsin a;
  a.mq = c.mq;
  a.nobs = nz;
  a.nf = nf;
  a.lam = c.lam;
  a.out = c.out;
  a.iter = c.iter;
  a.noserie = c.noserie;
  a.bias = vrnpar.bias;
  a.tdstoc = c.tdstoc;
  a.trsw = x.hr.trsw;
  a.trnum = x.ntr;
  a.seasin = x.nse;
  a.finite = c.finite;
  a.unit = vrnstr.prtunt;
  a.sda = c.sdinno;
  a.trvar = x.cm.varc;
  a.vftc = sxccf.fetc.data();
  a.vfsa = sxccf.fesa.data();
  a.vftr = sxccf.fetr[0];
  a.xser = c.x;
  a.tcmp = e.trend.data();
  a.sacmp = e.sa.data();
  a.trcmp = e.trans.data();
  a.scmp = e.seas.data();
  a.icmp = e.irr.data();
  a.fx59 = e.f120.data();
  a.fs59 = e.sf120.data();
  a.ft59 = e.tf120.data();
  a.per = vrnstr.nper;
  a.levels = lvl;
  sigsub(a);
  if (runctl.errflg) return;
  const double s = c.sdinno;
  vssum.setc = s * sqrtnn(g.vttc[0]);
  vssum.sesa = s * sqrtnn(g.vtsa[0]);
  vssum.rvtc = s * sqrtnn(g.vrtc[0]);
  vssum.rvsa = s * sqrtnn(g.vrsa[0]);
}

void errana(Sxctx& c) { erranx(c, sgslvl); }

}  // namespace hv
