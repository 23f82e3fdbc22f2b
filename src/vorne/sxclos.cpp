/*
** The closing stage's calls of the rates of growth and of the cycle
** tables on the records the earlier stages leave: what each routine reads
** is gathered here once, so that the stage itself reads as its steps.
*/
#include <algorithm>
#include <array>

#include "vorne/prgrth.h"
#include "vorne/sigsub.h"
#include "vorne/sxdcmp.h"
#include "vorne/sxest.h"
#include "vorne/sxhand.h"
#include "vorne/sxlvl.h"
#include "vorne/vrnstr.h"

namespace hv {

namespace {

// dst(1 .. n) := src(0 .. n - 1) with n = min(len, VFMCOF): a full-form
// polynomial for the formula texts, which count from 1.  An AR factor
// that is the constant 1 (len 1) is no factor: n = 0 (ar set).
void topol(const double* src, int len, bool ar, std::array<double, VFMCOF + 1>& dst, int& n) {
  n = ar && len <= 1 ? 0 : std::min(len, VFMCOF);
  dst.fill(0.0);
  for (int i = 1; i <= n; ++i) dst[static_cast<std::size_t>(i)] = src[i - 1];
}

}  // namespace

void clsgrw(const Sxctx& c, const double* x, const double* t, const double* s, Grwres* r) {
  const Sgsrec& g = sgsrec;
  const Grwse& e = sxlvl.g;
  const Sxdcm& d = sxdcm;
  const Estmd& mt = sxest.emd[WKTC];
  const Estmd& ms = sxest.emd[WKSA];
  Grwin a;
  a.mq = c.mq;
  a.lam = c.lam;
  a.sdinno = c.sdinno;
  a.x = x;
  a.t = t;
  a.s = s;
  a.nz = vrnstr.nz;
  a.begyr = vrnstr.nyer;
  a.begper = vrnstr.nper;
  a.sgrtc = e.sgrtc.data();
  a.sgrsa = e.sgrsa.data();
  a.nrow = e.nrow;
  a.sactc = e.sactc.data();
  a.sacsa = e.sacsa.data();
  a.vttc = g.vttc.data();
  a.vtsa = g.vtsa.data();
  a.wrtc = g.wrtc.data();
  a.wrsa = g.wrsa.data();
  a.psi = g.psi.data();
  a.ncw = PVNCW;
  a.rogtable = c.rogtable;
  a.out = c.out;
  a.finite = c.finite;
  a.ar = d.th.data();
  a.nar = d.nth;
  a.matc = mt.ma.data();
  a.nmatc = mt.nma;
  a.vartc = mt.vma;
  a.masa = ms.ma.data();
  a.nmasa = ms.nma;
  a.varsa = ms.vma;
  prgrth(a, r);
}

void clscyc(const Sxctx& c) {
  if (c.hpcycle < 1 || c.hpcycle > 3) return;
  const Sxhnd& h = sxhnd;
  const Sxdcm& d = sxdcm;
  std::array<double, PVSER + 1> work{};
  const double hp[4] = {0.0, h.hpth[0], h.hpth[1], h.hpth[2]};
  // The innovation variance of the series split.
  const double vx = c.hpcycle == 1 ? d.cm.vart : c.hpcycle == 2 ? d.cm.varsa : 1.0;
  Cycin a;
  a.lam = c.lam;
  a.x = h.hpsrc.data();
  a.lt = h.lt.data();
  a.c = h.cy.data();
  a.rc = h.secy.data();
  a.rl = h.selt.data();
  a.cycout = work.data();
  a.nz = vrnstr.nz;
  a.nfor = c.fh;
  a.out = c.out;
  a.sel = c.hpcycle;
  a.hp = hp;
  topol(d.tcst.data(), d.ntcst, true, a.cm.trs, a.cm.ntrs);
  topol(d.trst.data(), d.ntrst, true, a.cm.tas, a.cm.ntas);
  topol(d.trum.data(), d.ntrum, true, a.cm.tan, a.cm.ntan);
  topol(d.cm.tht.data(), d.cm.ntht, false, a.cm.thtc, a.cm.nthtc);
  topol(d.cm.thsa.data(), d.cm.nthsa, false, a.cm.thsa, a.cm.nthsa);
  a.vtrend = h.hprl;
  a.vratio = h.hplan;
  a.vscale = vx;
  Vcycl& r = a.rep;
  r.v = h.hprl;
  r.period = h.hpper;
  r.lambda = h.hplan;
  r.pgiven = h.hpmode;
  r.varc = h.fevc;
  r.varm = h.fevl;
  r.errst = h.cycst;
  r.mq = c.mq;
  r.ndif = c.d + c.bd;
  r.w = vx;
  r.sigma = c.sdinno;
  r.spec = h.spcy.data();
  prcycl(a);
}

}  // namespace hv
