/*
** The driver's decomposition and summary-file stages (vrndrv.h).  The
** decomposition stage takes the final model of the estimation either to
** the decomposition (sigex, until its outcome is 0, counted then) or, for
** a model with no autoregressive or differencing term, to the components
** built from the deterministic effects alone; the summary-file stage then
** writes the block of the series into ".sum" and the units warning.
**
** The stage's outcome (vdcst) lives from the start of the decomposition
** stage to the end of the series.
*/
#include <algorithm>
#include "hvlimits.h"
#include <array>
#include <cmath>

#include "core/runrec.h"
#include "core/txtutl.h"
#include "platform/fmtio.h"
#include "records/optrec.h"
#include "vorne/dcmstg.h"
#include "vorne/estvrn.h"
#include "vorne/vrndrv.h"
#include "vorne/vrnfil.h"
#include "vorne/vrnpar.h"
#include "vorne/vrnreg.h"
#include "vorne/vrnstr.h"
#include "vorne/wrcmpt.h"

namespace hv {

HV_CONSTINIT Vdcst vdcst;

void dcmrst() { vdcst = Vdcst{}; }

namespace {

// The context of a decomposition call from the parameter set and module
// storage.
void sxset(Sxctx& c, bool lgraf) {
  const Vrnpar& v = vrnpar;
  c.x = vrnstr.ser.data();
  c.cmps = vrnest.zrev.data();
  c.lam = v.lam;
  c.p = v.p, c.d = v.d, c.q = v.q, c.bp = v.bp, c.bd = v.bd, c.bq = v.bq;
  c.mq = v.mq;
  c.imean = v.imean;
  c.init = v.init;
  c.fh = v.fh;
  c.noserie = v.noserie;
  c.out = v.out;
  c.hpcycle = v.hpcycle;
  c.rogtable = v.rogtable;
  c.tabtables = v.tabtables.view();
  c.iter = v.iter;
  // A re-run of a span or of a history end point stores only the
  // estimates, never the finite-sample diagnostics: it runs as without
  // them (their cost grows with the length, the estimates' does not).
  c.finite = vornopt.finite && runctl.sspst != SSPRUN && runctl.histst != HSTRUN;
  c.acfe = v.acfe;
  c.hplan = v.hplan, c.hpper = v.hpper, c.maxspect = v.maxspect;
  c.posbphi = v.posbphi, c.printphtrf = v.printphtrf;
  c.model = v.model, c.outna = v.outna, c.stochtd = v.stochtd;
  c.lgraf = lgraf;
}

// The orders the decomposition may have changed, back into the parameter
// set for the next estimation.
void sxget(const Sxctx& c) {
  Vrnpar& v = vrnpar;
  v.p = c.p, v.d = c.d, v.q = c.q, v.bp = c.bp, v.bd = c.bd, v.bq = c.bq;
  v.imean = c.imean;
  v.init = c.init;
}

// After a round trip the context is set afresh from the new estimate.
Vstep reest(int from, Sxctx& c, int& status, std::string& msg) {
  sxget(c);
  const Vstep s = estagn(from, status, msg);
  sxset(c, c.lgraf);
  Vestv e;
  estval(e);
  c.sdinno = e.sda;
  return s;
}

// The linearised series of a model not decomposed in the units of the
// series: the observations as the estimation received them (it takes the
// logarithm of its own copy in place), the forecasts after them as the
// module holds them.
std::array<double, PVSER + 1> ndlin;

// The components of the path for the component table file only.
void ndkeep(const double*, int, int, int, int, int) {}

// The component table file of the path: the rows nodcmp made (as the
// host receives them), the linearised series with its forecasts, no
// preadjustment, cycle or revision.  The table takes the series in the
// model's scale and the calendar as a factor in logs.
std::array<double, PVSER + 1> ndcal, ndser;
void ndtbs(int n) {
  const Vrnpar& v = vrnpar;
  const Ndwrk& w = ndwrk;
  const bool logs = v.lam == 0;
  for (int t = 1; t <= n; ++t) {
    const auto i = static_cast<std::size_t>(t);
    ndcal[i] = logs ? w.cal[i] * 0.01 : w.cal[i];
    ndser[i] = logs ? std::log(w.lin[i]) : w.lin[i];
  }
  Tbsin in;
  in.title = vrnstr.title;
  in.ser = ndser.data();
  in.tc = w.tc.data(), in.sa = w.sa.data(), in.s = w.s.data(), in.ir = w.ir.data(), in.tr = w.tr.data();
  in.pa = w.s.data();
  in.cal = ndcal.data();
  in.res = vrnest.a.data();
  in.nres = std::min(vrnest.nres, PVSER);
  in.stc = w.tc.data(), in.ssa = w.sa.data(), in.rsa = w.sa.data();
  in.hpcycle = 0;
  in.lam = v.lam;
  in.nz = vrnstr.nz;
  in.sp = v.mq;
  in.fmode = 1;
  in.kunits = v.kunits;
  in.nf = n - vrnstr.nz;
  wrcmpt(in);
}

// The path without stochastic decomposition.
void nodpth(const Vestv& e) {
  const Vrnpar& v = vrnpar;
  estpst();
  const int n = vrnstr.nz + vrnstr.nfpos;
  Vndin in;
  in.n = n;
  in.lam = v.lam;
  in.kunits = v.kunits;
  in.out = v.out;
  in.unit = vrnstr.prtunt;
  in.mu = e.wmean;
  const int nz = vrnstr.nz;
  std::copy_n(vrnest.zin.begin() + 1, nz, ndlin.begin() + 1);
  std::copy(vrnstr.ser.begin() + nz + 1, vrnstr.ser.begin() + n + 1, ndlin.begin() + nz + 1);
  in.lin = ndlin.data();
  in.y = vrnreg.row(VRY), in.ls = vrnreg.row(VRLS), in.so = vrnreg.row(VRSO);
  in.cal = vrnreg.row(VRCAL), in.ee = vrnreg.row(VREE), in.td = vrnreg.row(VRTD);
  in.tcr = vrnreg.row(VRTCR), in.bcr = vrnreg.row(VRBCR), in.trr = vrnreg.row(VRTRR);
  // A series the host did not preadjust (never in a host call) gets its
  // components from the mean alone and keeps them out of the host.
  const bool tbs = trmlen(v.tabtables, static_cast<int>(v.tabtables.size())) > 0;
  if (v.zindo > 0) {
    nodcmp(in);
  } else if (tbs) {
    Vndin q = in;
    q.out = 1;
    nodcmp(q, ndkeep);
  }
  if (tbs) ndtbs(n);
  Vndsm& s = vdcst.nd;
  s.pread = vssum.pread;
  s.mdlchg = vssum.mdlchg;
  s.m = v.imean, s.p = v.p, s.d = v.d, s.q = v.q, s.bp = v.bp, s.bd = v.bd, s.bq = v.bq;
  s.sda = e.sda;
  s.seasnp = e.seasnp;
  vdcst.path = 2;
}

}  // namespace

Vstep decomposition_stage(bool lgraf, int& status, std::string& msg) {
  dcmrst();
  Vestv e;
  estval(e);
  const Vrnpar& v = vrnpar;
  if (v.p + v.d + v.bp + v.bd == 0) {
    nodpth(e);
    return Vstep::go;
  }
  Sxctx c;
  sxset(c, lgraf);
  c.sdinno = e.sda;
  c.res = vrnest.a.data();
  const Vstep r = dcmlop(c, sxstgs, reest, status, msg);
  if (r != Vstep::go) return r;
  sxget(c);
  Vdcsm& s = vdcst.sum;
  s.mq = v.mq;
  s.seasnp = e.seasnp;
  s.tdstoc = c.tdstoc;
  pkcget(s.pksa, s.pktc, s.pkir);
  s.nsa = c.nsa, s.ntc = c.ntc, s.nir = c.nir;
  s.rsslev = c.rsslev, s.rssacf = c.rssacf, s.rssnp = c.rssnp, s.rssspc = c.rssspc;
  s.mdtc = c.mdtc, s.mds = c.mds, s.mdsa = c.mdsa, s.mdtr = c.mdtr, s.mdir = c.mdir;
  vdcst.path = 1;
  dcmcnt(s);
  return Vstep::go;
}

Vstep summary_stage(int&, std::string&) {
  const Vrnpar& v = vrnpar;
  if (vdcst.path == 1) {
    dcmsum(vdcst.sum, v.out, v.kunits);
  } else if (vdcst.path == 2 && vrnstr.sumopn) {
    wrsmnd(VUSUM, vdcst.nd);
  }
  return Vstep::go;
}

}  // namespace hv
