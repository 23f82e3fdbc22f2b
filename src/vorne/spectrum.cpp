/*
** The canonical decomposition driver spectrum (see sxdcmp.h): harmfn's
** irregular variance decides; a negative one is approximated (aprxmd),
** the numerator approximated anew after a restore, or the decomposition
** declared invalid.
**
** The report blocks around the decomposition (the model part with the
** estimation stage's figures, the derivation, the factors of the AR
** polynomial, the note on a model without admissible decomposition) are
** printed by their own routines.  The component models of a rejected decomposition (cmpmdi)
** are printed only: they never reach the host's results.
*/
#include <algorithm>
#include <cmath>
#include <string>

#include "core/runrec.h"
#include "platform/fmtio.h"
#include "records/optrec.h"
#include "vorne/estvrn.h"
#include "vorne/sxdcmp.h"
#include "vorne/vrndcm.h"
#include "vorne/vrnfrm.h"
#include "vorne/vrncyc.h"
#include "vorne/vrnest.h"
#include "vorne/vrnhost.h"
#include "vorne/vrnmrp.h"
#include "vorne/vrnpar.h"
#include "vorne/vrnpoly.h"
#include "vorne/vrnstr.h"
#include "vorne/vssum.h"

namespace hv {

namespace {

void runharm(const Sxctx& c) {
  Sxdcm& x = sxdcm;
  harmfn(x.th.data(), x.nth, x.tc.data(), x.ntc, x.tr.data(), x.ntr, x.se.data(), x.nse, c.mq, c.bd,
         c.d, c.out, vrnpar.har, x.allre, x.third, x.hr);
}

// The coefficients are the regARIMA model's: the series was preadjusted
// by it and the module kept its fixed coefficients (init 2; the
// Ljung-Box rule sets init 0 when the module estimates its own).
bool byrega(const Sxctx& c) { return vrnpar.zindo == 1 && c.init == 2; }

// The model that enters the decomposition, with its coefficients from
// slot 2 as the printer reads them (the seasonal ones at lag mq).
void selmdl(const Sxctx& c) {
  const Sxdcm& x = sxdcm;
  std::array<double, PVFCT + 1> ma{}, sma{}, ar{}, sar{};
  std::copy(x.ma.begin(), x.ma.begin() + x.nma, ma.begin() + 1);
  std::copy(x.sma.begin(), x.sma.begin() + x.nsma, sma.begin() + 1);
  std::copy(x.ar.begin(), x.ar.begin() + x.nar, ar.begin() + 1);
  std::copy(x.sar.begin(), x.sar.begin() + x.nsar, sar.begin() + 1);
  // Out 2 or more silences the whole report of the module.
  prmsel(vrnstr.prtunt, vornopt.vrnvis && c.out < 2 ? 1 : 0, c.p, c.d, c.q, c.bp, c.bd, c.bq, ma.data(), sma.data(),
         c.mq + 1, ar.data(), sar.data(), c.mq + 1, c.imean == 0 ? 1 : 0, byrega(c) ? 1 : 0);
}

// The model part of the report as the estimation stage left it, with the
// model as the decomposition holds it (orders changed by a numerator
// approximated anew, whose residual statistics then replace the
// estimation's): the note on fixed parameters, the model with its
// estimates and roots, and the tests on the extended residuals unless
// the module works on the model alone.
void estprt(const Sxctx& c) {
  const Sxdcm& x = sxdcm;
  const int u = vrnstr.prtunt;
  std::array<int, PVFIXM + 1> fix{};
  int nfx = 0;
  estfix(fix, nfx);
  prpfix(u, c.out, 1, nfx, fix.data());
  Vpest m;
  estrpt(m);
  m.p = c.p, m.d = c.d, m.q = c.q, m.bp = c.bp, m.bd = c.bd, m.bq = c.bq, m.mq = c.mq;
  m.imean = c.imean;
  m.init = c.init;
  m.approx = x.napx ? 1 : 0;
  prpest(m);
  if (c.noserie == 1) return;
  Vxrsd r;
  estrxs(r);
  if (x.napx) {
    const Amdrs& a = x.amd;
    r.e = a.res.data();
    r.n = a.nres;
    r.sigma = a.sdr;
    r.o2 = a.nres;
    r.dfr = static_cast<int>(a.qdf);
    r.dfs = static_cast<int>(a.qdfsq);
    r.qr = a.qlb;
    r.qs = a.qsq;
    int k = vrnstr.nper + vrnstr.nz - a.nres, yr = vrnstr.nyer;
    while (k > c.mq) k -= c.mq, ++yr;
    while (k < 1) k += c.mq, --yr;
    r.syear = yr;
    r.sper = k;
  }
  prxrsd(r);
}

// The model part of the report that the decomposition prints: the
// estimation's part, then the derivation's opening with the model's
// polynomials.
void mdlrpt(const Sxctx& c) {
  const Sxdcm& x = sxdcm;
  estprt(c);
  static std::array<double, PVFCT + 2> ma, sma, ar, sar;
  auto put = [](const Fpoly& f, int n, std::array<double, PVFCT + 2>& a) {
    a.fill(0.0);
    std::copy(f.begin(), f.begin() + n, a.begin() + 1);
    return Vpoly{a.data(), n};
  };
  prdrvm(c.out, vrnstr.prtunt, vrnstr.title, c.p, c.d, c.q, c.bp, c.bd, c.bq, put(x.ma, x.nma, ma),
         put(x.sma, x.nsma, sma), put(x.ar, x.nar, ar), put(x.sar, x.nsar, sar));
  if (!vornopt.vrnvis) return;
  static std::array<std::array<double, PVFCT + 2>, 14> w;
  const Vfact tc{put(x.tcst, x.ntcst, w[0]), put(x.tcum, x.ntcum, w[1]), put(x.tc, x.ntc, w[2])};
  const Vfact tr{put(x.trst, x.ntrst, w[3]), put(x.trum, x.ntrum, w[4]), put(x.tr, x.ntr, w[5])};
  const Vfact se{put(x.sest, x.nsest, w[6]), put(x.seum, x.nseum, w[7]), put(x.se, x.nse, w[8])};
  const Vfact sa{put(x.sast, x.nsast, w[9]), put(x.saum, x.nsaum, w[10]), put(x.sa, x.nsa, w[11])};
  const int nexp = c.p + c.d + c.mq * (c.bp + c.bd) + 1;
  prarfc(c.out, vrnstr.prtunt, c.init, nexp, put(x.th, x.nth, w[12]), tc, tr, se, sa,
         put(x.all, x.nall, w[13]), x.trname);
}

// The two notices of a numerator approximated anew, on unit u.
void apxnot(int u) {
  const std::string st10 = std::string(10, ' ') + std::string(29, '*');
  wrtfmt(u, "(////,a)", " DECOMPOSITION INVALID,SOME SPECTRUM NEGATIVE");
  wrtfmt(u, "()");
  wrtfmt(u, "(a)", st10);
  wrtfmt(u, "(a)", std::string(12, ' ') + "THE MODEL IS APPROXIMATED");
  wrtfmt(u, "(a)", st10);
  wrtfmt(u, "()");
  const std::string st68 = " " + std::string(68, '*');
  wrtfmt(u, "(/,a)", st68);
  wrtfmt(u, "(a)", " NUMERATOR OF THE MODEL IS NEW-APPROXIMATED AND THE RESIDUALS RE-COMPUTED");
  wrtfmt(u, "(a)", st68);
}

// The statistics of the residuals under the new numerator replace those
// of the estimated model, which the model part of the report prints.
void keepst(const Amdrs& r) {
  Vrnest& e = vrnest;
  e.amean = r.rmean;
  e.avar = r.rvar;
  e.ase = r.rms;
  e.at = r.tmean;
  e.skew = r.skew;
  e.kurt = r.kurt;
  e.seskew = r.seskew;
  e.sekurt = r.sekurt;
  e.norm = r.normt;
  e.frd = r.frd;
  e.dw = r.dw;
  e.ssq = r.ssq;
  e.qlb = r.qlb;
  e.qlb2 = r.qsq;
  e.runs = r.zruns;
  e.rnabv = r.nabove;
  e.rnblw = r.nbelow;
  for (int k = 1; k <= PVACF; ++k) {
    const auto i = static_cast<std::size_t>(k);
    e.ra[i] = r.acfr[i];
    e.rase[i] = r.seacf[i];
    e.ra2[i] = r.acfsq[i];
    e.ra2se[i] = r.seacsq[i];
  }
}

// The numerator approximated anew: the irregular spectrum lifted by |v| +
// 1e-9, factorised into the new total MA, the residuals recomputed.
void newnum(Sxctx& c, double v) {
  Sxdcm& x = sxdcm;
  if (c.out == 0) {
    apxnot(vrnstr.prtunt);
    apxnot(iounit.errunt);
  }
  std::array<double, PVFCT> f{}, a{};
  int nf = 0, na = 0;
  acgfml(x.th.data(), x.nth, x.th.data(), x.nth, f.data(), nf);
  acgfml(x.all.data(), x.nall, x.all.data(), x.nall, a.data(), na);
  nf = std::max(nf, na);
  for (int k = 0; k < na; ++k) f[static_cast<std::size_t>(k)] += (1e-9 - v) * a[static_cast<std::size_t>(k)];
  double tse = 0.0;
  int nth = 0;
  Fpoly th{};
  spcfac(f.data(), nf, th.data(), nth, x.hr.vu, 0, 0, "APPROXIMATED MODEL MA", 21, tse);
  if (runctl.errflg) return;
  x.th = th;
  x.nth = nth;
  c.q = nth - 1;
  c.bq = 0;
  vssum.q = c.q;
  vssum.bq = 0;
  x.napx = true;
  const int u = vrnstr.prtunt;
  wrtfmt(u, "(///,a)", "MA APPROXIMATE MODEL");
  std::string text, line;
  std::array<double, PVFCT + 1> c1{};
  for (int k = 0; k < nth; ++k) c1[static_cast<std::size_t>(k + 1)] = th[static_cast<std::size_t>(k)];
  polytx("B", c1.data(), nth, 1e-6, text, line);
  std::string buf;
  AppendLine(buf, text);
  AppendLine(buf, line);
  const auto e = buf.find_last_not_of(' ');
  wrtfmt(u, "(A,///)", buf.substr(0, e == std::string::npos ? 0 : e + 1));
  if (c.noserie != 1 && c.x != nullptr) {
    amdres(nullptr, 0, nullptr, 0, nullptr, 0, 0, x.all.data(), x.nall, x.th.data(), x.nth, c.x,
           vrnstr.nz, std::clamp(vrnpar.m, 1, PVACF), c.mq, c.d, c.bd, x.amd);
    keepst(x.amd);
  }
  runharm(c);
  vsst18('Y');
  vssum.mdlchg = 'Y';
}

// The failure of a decomposition that cannot be approximated.
void invmsg() {
  for (const int u : {vrnstr.prtunt, iounit.errunt}) {
    wrtfmt(u, "(////,a)", " DECOMPOSITION INVALID,IRREGULAR SPECTRUM NEGATIVE");
    wrtfmt(u, "(a)", " TRY ANOTHER MODEL OR, FOR AN APPROXIMATION, SET NOADMISS=YES.");
  }
  wrtfmt(filpool.scrunt, "(/,a)", "  WARNING: Decomposition invalid, irregular spectrum negative.");
  wrtfmt(filpool.scrunt, "(a)",
         "           Try another model or, for an approximation, set NOADMISS=YES.");
}

}  // namespace

int spectrum(Sxctx& c) {
  Sxdcm& x = sxdcm;
  Vrnpar& vp = vrnpar;
  x.hr = Hrmres{};
  x.hr.noadm = false;
  const bool dgsw = runctl.dglvl > 0;
  x.napx = false;
  runharm(c);
  selmdl(c);
  double v = x.hr.vu;
  bool accept = v >= 0.0;
  if (v < 0.0 && vp.noadmiss != 0) {
    x.apxres = aprxmd(c.p, c.q, c.d, c.bd, c.bp, c.bq, c.init, vp.noadmiss, vp.th, vp.bth, vp.phi,
                      vp.bphi, c.mq, c.chgltr);
    v = x.hr.vu;
    if (vp.noadmiss == -1 && x.hr.noadm && x.apxres == 0) {
      newnum(c, v);
      if (runctl.errflg) {
        x.hr.noadm = false;
        return 0;
      }
      if (std::fabs(x.hr.vu) <= 0.01) x.hr.vu = 0.0;
      v = x.hr.vu;
      accept = v >= 0.0;
    }
  }
  if (accept) {
    if (vp.noadmiss == -1) {
      const double one = 1.0;
      putres(&one, 1, 1, 1, 1, 1019);
    }
    x.hr.noadm = false;
    mdlrpt(c);
    x.cmpflg = "OK";
    x.cmpflg.resize(80, ' ');
    const Cmpden den{x.tc.data(), x.ntc, x.se.data(), x.nse, x.tr.data(), x.ntr,
                     x.sa.data(), x.nsa, x.th.data(), x.nth};
    bool diagsw = dgsw;
    const int na = vp.noadmiss;
    const int r = cmpmdl(vp.noadmiss, c.out, den, x.hr, c.tdstoc, vornopt.vrnvis, x.trname, x.cmpflg, diagsw,
                         x.cm);
    if (runctl.errflg) return 0;
    // The formula texts of the summary file, for a model the decomposition
    // accepted (noadmiss 3: the transitory forces an approximation).
    const bool frm = na == -1 || na == 1 || na == 2 || (na == 0 && c.noserie == 1);
    if (r == 0 && frm && vp.noadmiss != 3 && vrnstr.sumopn) {
      const Cmpfac f{x.tcst.data(), x.ntcst, x.sest.data(), x.nsest, x.tr.data(), x.ntr, x.sast.data(), x.nsast};
      cmptxt(f, c.d, c.bd, x.cm, x.hr.vu, c.sdinno, c.mdtc, c.mds, c.mdsa, c.mdtr, c.mdir);
      if (runctl.errflg) return 0;
    }
    return r == 1 ? 1 : 0;
  }
  x.hr.noadm = false;
  if (c.outna == 1)
    mdlrpt(c);
  else if (c.out == 0)
    prnadm(vrnstr.prtunt, c.nchg);
  // The models of the inadmissible decomposition, for the report only.
  auto models = [&] {
    const Cmpden den{x.tc.data(), x.ntc, x.se.data(), x.nse, x.tr.data(), x.ntr,
                     x.sa.data(), x.nsa, x.th.data(), x.nth};
    bool diagsw = dgsw;
    cmpmdi(c.out, den, x.hr, c.tdstoc, vornopt.vrnvis, x.trname, x.cmpflg, diagsw, x.cm);
  };
  if (vp.noadmiss == 1 || vp.noadmiss == 2) {
    if (c.outna == 1) {
      models();
      if (runctl.errflg) return 0;
    }
    c.nchg += 1;
    if (x.apxres == 0) vp.noadmiss = 3;
    return 0;
  }
  models();
  if (runctl.errflg) return 0;
  invmsg();
  return 1;
}

}  // namespace hv
