/*
** The decomposition stage of sigex: the component factors (dcmfac), the
** model changes before the decomposition, the call of spectrum, the
** admissibility handling of a rejected model and the hand-over of an
** accepted one (see sxdcmp.h).
**
** The stage's approximation flag is vrnstr.dcsw1 and the approximation-
** failure flag vrnstr.dcsw2: the driver clears both when a series starts
** (analts1 does on the re-entry).
*/
#include "vorne/sxdcmp.h"
#include "hvlimits.h"

#include <algorithm>
#include <cassert>
#include <cmath>
#include <string>

#include "core/messages.h"
#include "core/runrec.h"
#include "platform/fmtio.h"
#include "vorne/estvrn.h"
#include "vorne/sxrpt.h"
#include "vorne/vrncyc.h"
#include "vorne/vrndcm.h"
#include "vorne/vrndrv.h"
#include "vorne/vrnhost.h"
#include "vorne/vrnpar.h"
#include "vorne/vrnpoly.h"
#include "vorne/vrnroot.h"
#include "vorne/vrnrpt.h"
#include "vorne/vrnstr.h"
#include "vorne/vssum.h"
#include "vorne/wkest.h"

namespace hv {

HV_CONSTINIT Sxdcm sxdcm;

namespace {

// x := x f, both full form; nx grows by nf - 1.
void mulby(Fpoly& x, int& nx, const double* f, int nf) {
  assert(nx + nf - 1 <= PVFCT);
  polmul(f, nf, x.data(), nx, x.data(), nx);
}

// x := a b.
void prod(const Fpoly& a, int na, const Fpoly& b, int nb, Fpoly& x, int& nx) {
  assert(na + nb - 1 <= PVFCT);
  Fpoly t{};
  int nt = 0;
  polmul(a.data(), na, b.data(), nb, t.data(), nt);
  x = t;
  nx = nt;
}

void one(Fpoly& x, int& n) {
  x.fill(0.0);
  x[0] = 1.0;
  n = 1;
}

// The full form 1 - c1 B^s - c2 B^2s ... of k coefficients c(1..k).
void full(const Vcoef& c, int k, int s, Fpoly& x, int& n) {
  one(x, n);
  for (int i = 1; i <= k; ++i) x[static_cast<std::size_t>(i * s)] = -c[static_cast<std::size_t>(i)];
  n = k * s + 1;
}

// The orders of a changed model: "  ( p,  d,  q, )    ( bp,  bd,  bq )".
std::string ordtxt(const Sxctx& c) {
  std::string s = "  ( ";
  s += std::to_string(c.p) + ",  " + std::to_string(c.d) + ",  " + std::to_string(c.q) + ", )";
  s += "    ( " + std::to_string(c.bp) + ",  " + std::to_string(c.bd) + ",  " +
       std::to_string(c.bq) + " )";
  return s;
}

// Steps 5 and 6 of the admissibility handling: the note of the change.
int chgnote(const Sxctx& c, int res) {
  if (c.out == 0) {
    const int u = vrnstr.prtunt;
    wrtfmt(u, "(2x,a)", "THE MODEL HAS NO ADMISSIBLE DECOMPOSITION");
    wrtfmt(u, "(a)", "  MODEL CHANGED TO :");
    wrtfmt(u, "(a)", ordtxt(c));
  }
  return res;
}

// The hand-over of an accepted decomposition: the model, the component
// models (codes the host does not keep included) and fields 20 to 24.
void handov(const Sxctx& c) {
  Sxdcm& x = sxdcm;
  const double im = c.imean;
  putres(&im, 1, 1, 1, 1, 1023);
  putres(x.ar.data(), 0, x.nar - 1, 0, 0, 1010);
  putres(x.ma.data(), 0, x.nma - 1, 0, 0, 1011);
  putres(x.sar.data(), 0, x.nsar - 1, 0, 0, 1012);
  putres(x.sma.data(), 0, x.nsma - 1, 0, 0, 1013);
  putres(x.th.data(), 0, x.nth - 1, 0, 0, 1014);
  putres(x.all.data(), 0, x.nall - 1, 0, 0, 1015);
  const double dd = c.d, bd = c.bd, mq = c.mq;
  putres(&dd, 1, 1, 1, 1, 1016);
  putres(&bd, 1, 1, 1, 1, 1017);
  putres(&mq, 1, 1, 1, 1, 1018);
  const Cmpmod& m = x.cm;
  putres(m.tht.data(), 0, x.ntc - 1, 0, 0, 1050);
  putres(x.tc.data(), 0, x.ntc - 1, 0, 0, 1051);
  putres(&m.vart, 1, 1, 1, 1, 1063);
  putres(m.ths.data(), 0, x.nse - 1, 0, 0, 1052);
  putres(x.se.data(), 0, x.nse - 1, 0, 0, 1053);
  putres(&m.vars, 1, 1, 1, 1, 1064);
  putres(m.thc.data(), 0, m.nthc - 1, 0, 0, 1054);
  putres(x.tr.data(), 0, x.ntr - 1, 0, 0, 1055);
  putres(&m.varc, 1, 1, 1, 1, 1065);
  putres(m.thsa.data(), 0, m.nthsa - 1, 0, 0, 1056);
  putres(x.sa.data(), 0, x.nsa - 1, 0, 0, 1057);
  putres(&m.varsa, 1, 1, 1, 1, 1066);
  putres(&x.hr.vu, 1, 1, 1, 1, 1067);
  if (c.res != nullptr) putres(c.res, 1, vrnest.nres, 0, 1, 1101);
  auto sd = [&c](double v) { return std::sqrt(std::max(v, 0.0)) * c.sdinno; };
  vssum.sdtc = sd(m.vart);
  vssum.sds = sd(m.vars);
  vssum.sdtr = sd(m.varc);
  vssum.sdsa = sd(m.varsa);
  vssum.sdu = sd(x.hr.vu);
}

}  // namespace

void dcmfac(Sxctx& c) {
  Sxdcm& x = sxdcm;
  const Vrnpar& v = vrnpar;
  full(v.phi, c.p, 1, x.ar, x.nar);
  full(v.th, c.q, 1, x.ma, x.nma);
  full(v.bphi, c.bp, c.mq, x.sar, x.nsar);
  full(v.bth, c.bq, c.mq, x.sma, x.nsma);
  prod(x.ma, x.nma, x.sma, x.nsma, x.th, x.nth);

  // The regular roots in inverse form: ar read highest power first.
  x.rer.fill(0.0);
  x.imr.fill(0.0);
  x.modr.fill(0.0);
  x.argr.fill(0.0);
  if (c.p >= 1) {
    std::array<double, PVCOEF + 2> cf{};
    for (int i = 0; i < x.nar; ++i) cf[static_cast<std::size_t>(i + 1)] = x.ar[static_cast<std::size_t>(i)];
    std::array<double, PVCOEF + 2> per{};
    polrts(cf.data(), x.nar, x.rer.data(), x.imr.data(), x.modr.data(), x.argr.data(), per.data(), 1, 1);
  }

  one(x.tcum, x.ntcum);
  one(x.tcst, x.ntcst);
  one(x.seum, x.nseum);
  one(x.sest, x.nsest);
  one(x.trst, x.ntrst);
  one(x.trum, x.ntrum);
  const double dif[2] = {1.0, -1.0};
  for (int k = 0; k < c.d + c.bd; ++k) mulby(x.tcum, x.ntcum, dif, 2);
  std::array<double, 12> s{};
  for (int k = 0; k < c.mq; ++k) s[static_cast<std::size_t>(k)] = 1.0;
  if (c.bd >= 1) mulby(x.seum, x.nseum, s.data(), c.mq);
  if (c.bd >= 2) mulby(x.seum, x.nseum, s.data(), c.mq);
  const double cs = c.bp >= 1 ? x.sar[static_cast<std::size_t>(c.mq)] : 0.0;
  if (c.bp >= 1 && cs < 0.0) {
    const double u = std::pow(-cs, 1.0 / c.mq);
    const bool unit = std::fabs(1.0 - u) < 1e-13;
    const double f1[2] = {1.0, -u};
    std::array<double, 12> fs{};
    for (int k = 0; k < c.mq; ++k) fs[static_cast<std::size_t>(k)] = std::pow(u, k);
    if (unit) {
      mulby(x.tcum, x.ntcum, f1, 2);
      mulby(x.seum, x.nseum, fs.data(), c.mq);
    } else {
      mulby(x.tcst, x.ntcst, f1, 2);
      mulby(x.sest, x.nsest, fs.data(), c.mq);
    }
  } else if (c.bp >= 1 && cs > 0.0) {
    x.trst = x.sar;
    x.ntrst = x.nsar;
  }

  c.tdstoc = 0;
  x.third = 0;
  x.allre = 0;
  rtcomp(c.p, x.imr[1], x.rer.data(), x.argr[1], v.epsphi, c.mq, x.trum.data(), x.ntrum,
         x.seum.data(), x.nseum, x.trst.data(), x.ntrst, x.tcum.data(), x.ntcum, x.tcst.data(),
         x.ntcst, x.modr[1], x.sest.data(), x.nsest, v.rmod, x.third, x.allre, c.tdstoc);
  if (c.stochtd == 0 || (c.stochtd == -1 && v.npatd == 0)) c.tdstoc = 0;

  prod(x.tcst, x.ntcst, x.tcum, x.ntcum, x.tc, x.ntc);
  prod(x.sest, x.nsest, x.seum, x.nseum, x.se, x.nse);
  prod(x.trst, x.ntrst, x.trum, x.ntrum, x.tr, x.ntr);
  if (c.tdstoc != 0) {
    x.sa = x.tc;
    x.nsa = x.ntc;
    x.sast = x.tcst;
    x.nsast = x.ntcst;
    x.saum = x.tcum;
    x.nsaum = x.ntcum;
  } else {
    prod(x.tc, x.ntc, x.tr, x.ntr, x.sa, x.nsa);
    prod(x.tcst, x.ntcst, x.trst, x.ntrst, x.sast, x.nsast);
    prod(x.tcum, x.ntcum, x.trum, x.ntrum, x.saum, x.nsaum);
  }
  x.trname = c.tdstoc != 0 ? "TD-STOCHASTIC" : "TRANSITORY";
  x.trshrt = c.tdstoc != 0 ? "TD.Stoch" : "TRANS";
  x.ltrnam = static_cast<int>(x.trname.size());
  x.trname.resize(20, ' ');
  prod(x.tc, x.ntc, x.tr, x.ntr, x.all, x.nall);
  prod(x.all, x.nall, x.se, x.nse, x.all, x.nall);
}

int sxdcmp(Sxctx& c) {
  Sxdcm& x = sxdcm;
  Vrnpar& v = vrnpar;
  dcmfac(c);

  // A stochastic trading day needs the pair alone in its component: one
  // AR order less (and one MA order more while q <= 2), estimated again.
  if (c.tdstoc != 0 && x.ntr > 3) {
    if (c.nchg == 1 && c.out < 2) {
      prmrga(vrnstr.prtunt, c.p, c.d, c.q, c.bp, c.bd, c.bq, v.th, v.bth, v.phi, v.bphi, c.imean, 0,
             c.init);
      prmrga(vrnstr.prtunt, c.p, c.d, c.q, c.bp, c.bd, c.bq, v.th, v.bth, v.phi, v.bphi, c.imean, 1,
             c.init);
    }
    c.p -= 1;
    c.chgltr = 'X';
    if (c.q <= 2) {
      c.q += 1;
      c.chgltr = 'Y';
    }
    c.init = 0;
    vssum.mdlchg = 'y';
    const double re = x.rer[1], im = x.imr[1];
    const double m2 = re * re + im * im;
    c.arini[0] = 2.0 * re / (1.0 + m2);
    c.arini[1] = -m2;
    c.armrk[0] = c.armrk[1] = 1;
    if (c.out == 0) prmchg(vrnstr.prtunt, c.nchg, c.p, c.d, c.q, c.bp, c.bd, c.bq);
    c.nchg += 1;
    return 1;
  }

  x.apxres = 0;
  const int sr = spectrum(c);
  if (sr == 1 || runctl.errflg) return 3;

  if (v.noadmiss == 3 || x.apxres == 1 || x.apxres == 2) {
    if (!vrnstr.dcsw1) {
      const int nf = std::max(2 * c.mq, c.fh);
      for (int k = 1; k <= nf && k <= 2 * PVFH; ++k)
        x.fcapx[static_cast<std::size_t>(k)] = c.x != nullptr ? c.x[vrnstr.nz + k] : 0.0;
      vrnstr.dcsw1 = true;
      const char e = vssum.mdlchg == 'C' || vssum.mdlchg == 'X' ? 'X' : 'Y';
      vsst18(e);
      vssum.mdlchg = e;
      x.sdapx = c.sdinno;
    }
    if (x.apxres == 1) return chgnote(c, 1);
    if (x.apxres == 2) return chgnote(c, 2);
    const int r = chgmdl(c.p, c.q, c.d, c.bd, c.bp, c.bq, x.rer.data(), x.imr.data(), c.init,
                         v.noadmiss, c.imean, v.type, v.bphi, c.chgltr, x.rec5.data(), c.tdstoc);
    if (r != 1) {
      const int u = vrnstr.prtunt;
      const std::string stars = "  " + std::string(36, '*');
      wrtfmt(u, "(a)", stars);
      wrtfmt(u, "(a)", "  PROBLEMS IN THE APPROX. ROUTINE ");
      wrtfmt(u, "(a)", "  PLEASE E-MAIL THE INPUT FILE TO ");
      wrtfmt(u, "(a)", std::string("  ").append(HVCONT));
      wrtfmt(u, "(a)", stars);
      vrnstr.dcsw2 = true;
      if (runctl.errflg) return 3;
      vrnstr.reentr = true;
      analts1();
    }
    return chgnote(c, 1);
  }

  // Accepted: the model's spectrum for the later stages, then the host.
  std::array<double, PVMUL + 1> fp{};
  int nfp = 0;
  fulpol(x.ar.data(), c.p, c.d, x.sar.data(), c.bp, c.bd, c.mq, fp.data(), nfp);
  mdlspg(x.th.data(), x.nth, fp.data(), nfp, x.spec.data());
  for (int i = 1; i <= 300; ++i) x.spec[static_cast<std::size_t>(i)] /= 6.283185307179586;
  c.chgltr = 'Z';
  if (v.noadmiss != -1 && !vrnstr.dcsw1) vsst18('N');
  handov(c);
  return 0;
}

}  // namespace hv
