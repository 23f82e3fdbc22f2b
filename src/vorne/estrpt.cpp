/*
** The estimation stage's report record (vrnest, armsto, vrnpar) laid out
** for the printers of the model part of the module's report: the model
** and its estimates (prpest), the tests on the extended residuals
** (prxrsd) and the note on fixed parameters (prpfix).  Nothing is
** computed here; the pointers lead into vrnest and vrnstr, which outlive
** every print.
*/
#include <algorithm>

#include "vorne/estvrn.h"
#include "vorne/vrnstr.h"
#include "vorne/vssum.h"

namespace hv {

void estrpt(Vpest& m) {
  const Vrnpar& v = vrnpar;
  const Vrnest& e = vrnest;
  m = Vpest{};
  // The series echo needs a series; a model alone gets the short report.
  m.rmode = v.noserie == 1 ? 1 : 0;
  // Prints follow the output level; what goes to the host does not.
  m.noprint = v.out != 0 ? 1 : 0;
  m.init = v.init;
  // The mean has no standard error when the model has none or its
  // coefficients were only evaluated.
  m.mfix = v.imean == 0 || v.init == 2 ? 1 : 0;
  m.approx = 0;
  // The host's model changed by the module's rules: field 17 'Y' (the
  // printer sets it to 'Y', so the 'y' of a stochastic trading-day change
  // is left to say what it says).
  m.changed = v.zindo > 0 && vssum.mdlchg == 'Y' ? 1 : 0;
  m.p = v.p, m.d = v.d, m.q = v.q, m.bp = v.bp, m.bd = v.bd, m.bq = v.bq, m.mq = v.mq;
  m.lam = v.lam;
  m.imean = v.imean;
  m.trns = vrnstr.ser.data();
  m.w = e.wraw.data();
  m.nw = armsto.nw;
  m.wc = e.wcen.data();
  m.wmean = e.wmean;
  m.zvar = e.zvar;
  m.wvar = e.wvar;
  m.acf = e.r.data();
  m.acfse = e.rse.data();
  // The autocorrelations of w carry no portmanteau statistic.
  m.qlb = 0.0;
  m.qdf = 0;
  m.nlag = std::clamp(v.m, 0, PVACFM);
  m.pacf = e.pacf.data();
  m.pacfse = e.pacse;
  m.mean = e.wmean;
  m.semean = e.semu;
  m.phi = v.phi, m.th = v.th, m.bphi = v.bphi, m.bth = v.bth;
  m.sephi = e.sephi, m.seth = e.seth, m.sebphi = e.sebphi, m.sebth = e.sebth;
  m.mare = e.mare.data(), m.maim = e.maim.data(), m.mamod = e.mamod.data();
  m.maarg = e.maarg.data(), m.maper = e.maper.data();
  m.arre = e.arre.data(), m.arim = e.arim.data(), m.armod = e.armod.data();
  m.ararg = e.ararg.data(), m.arper = e.arper.data();
  m.codes = e.lincod.data();
}

void estrxs(Vxrsd& r) {
  const Vrnpar& v = vrnpar;
  const Vrnest& e = vrnest;
  r = Vxrsd{};
  r.out = v.out;
  r.unit2 = vrnstr.svpunt;
  r.e = e.a.data();
  r.n = e.nres;
  r.sigma = e.sda;
  // Residual i stands at observation nz - nres + i, the first one dated
  // where the diagnostics dated it.
  r.syear = e.ryear;
  r.sper = e.rper;
  r.o1 = vrnstr.nz;
  r.o2 = e.nres;
  r.mq = v.mq;
  r.mean = e.amean, r.sdmean = e.ase, r.tmean = e.at;
  r.norm = e.norm, r.skew = e.skew, r.seskew = e.seskew, r.kurt = e.kurt, r.sekurt = e.sekurt;
  r.ssq = e.ssq, r.dw = e.dw, r.var = e.avar, r.seasnp = e.frd;
  r.npos = e.rnabv, r.nneg = e.rnblw;
  r.trun = e.runs;
  r.acfr = e.ra.data(), r.sear = e.rase.data(), r.acfs = e.ra2.data(), r.seas = e.ra2se.data();
  r.qr = e.qlb, r.qs = e.qlb2;
  r.dfr = r.dfs = e.nqlag - armsto.nparm - v.imean;
  r.nlag = std::clamp(v.m, 0, PVACFM);
  // The seasonal Ljung-Box statistics (lags mq and 2 mq) of the squared
  // residuals against those of the residuals.
  r.ss2 = e.qsea2;
  r.ss1 = e.qsea;
  r.codes = e.rescode.data();
}

void estfix(std::array<int, PVFIXM + 1>& fix, int& count) {
  count = std::min(armsto.nparm, PVFIXM);
  fix.fill(0);
  for (int i = 1; i <= count; ++i)
    fix[static_cast<std::size_t>(i)] = vrnest.fixmk[static_cast<std::size_t>(i)] != 0 ? 1 : 0;
}

}  // namespace hv
