/*
** Stage 10 of sigex: the split of a target series (the trend-cycle, the
** SA series or the series, each with its deterministic effects put back)
** into a long-term trend and a cycle by the Hodrick-Prescott filter run as
** a Wiener-Kolmogorov filter, with the models of the two parts, their
** estimators, revision standard errors and the hand-over to the host; in
** a model-only run the cycle report.
**
** The filter works in the model's scale (logs in a log model): the target
** is a sum of logarithms there, and the level forms are exp(t) for the
** long-term trend and 100 exp(c) for the cycle.  Invariant: what the
** stage leaves in sxhnd belongs to the split it made (hpcycle 0: none).
*/
#include <algorithm>
#include <array>
#include <cassert>
#include <cmath>
#include <string>

#include "core/runrec.h"
#include "records/optrec.h"
#include "vorne/cmpsto.h"
#include "vorne/sxdcmp.h"
#include "vorne/sxest.h"
#include "vorne/sxfcst.h"
#include "vorne/sxhand.h"
#include "vorne/vrncyc.h"
#include "vorne/vrnfrm.h"
#include "vorne/vrnhost.h"
#include "vorne/vrnpar.h"
#include "vorne/vrnpoly.h"
#include "vorne/vrnreg.h"
#include "vorne/vrnstr.h"
#include "vorne/wkest.h"

namespace hv {

namespace {

constexpr int NWMAX = PVHPW / 2;  // lags of the split's estimator weights

// The split's part of sxhnd at its start values.
void cycrst(Sxhnd& h) {
  h.hpcycle = 0;
  h.hpmode = 0;
  h.hplan = h.hpper = h.hprl = h.hprc = 0.0;
  h.hpth = {1.0, 0.0, 0.0};
  h.hpg = {};
  h.nltar = h.nltma = h.ncyar = h.ncyma = 1;
  h.ltvar = h.cyvar = h.fevc = h.fevl = 0.0;
  h.hpflag = h.cycst = h.fevflg = 0;
  h.spcy.fill(0.0);
  for (Sxser* s : {&h.lt, &h.cy, &h.ltl, &h.cyl, &h.hpsrc, &h.ltreg, &h.cyreg, &h.selt, &h.secy})
    s->fill(0.0);
}

// An effect in the model's scale.
double eff(double e, int lam) { return lam == 1 ? e : std::log(e); }

// The target's model: AR p1 with n differences and r seasonal ones,
// stationary part p2, MA p3, variance v.
struct Tmodel {
  std::array<double, PVMUL> p1{}, p2{}, p3{};
  int np1 = 1, np2 = 1, np3 = 1, n = 0, r = 0;
  double v = 1.0;
};

void copy(const double* src, int n, std::array<double, PVMUL>& dst, int& nd) {
  assert(n >= 1 && n <= PVMUL);
  std::copy(src, src + n, dst.begin());
  nd = n;
}

Tmodel target(const Sxctx& c, int kind) {
  const Sxdcm& x = sxdcm;
  Tmodel m;
  if (kind == 1) {
    copy(x.tc.data(), x.ntc, m.p1, m.np1);
    copy(x.tcst.data(), x.ntcst, m.p2, m.np2);
    copy(x.cm.tht.data(), x.cm.ntht, m.p3, m.np3);
    m.n = x.ntcum - 1;
    m.v = x.cm.vart;
  } else if (kind == 2) {
    copy(x.sa.data(), x.nsa, m.p1, m.np1);
    copy(x.sast.data(), x.nsast, m.p2, m.np2);
    copy(x.cm.thsa.data(), x.cm.nthsa, m.p3, m.np3);
    m.n = x.nsaum - 1;
    m.v = x.cm.varsa;
  } else {
    // The series: the stationary AR (regular times seasonal) and its
    // differences, the seasonal ones counted apart.
    polmul(x.ar.data(), x.nar, x.sar.data(), x.nsar, m.p2.data(), m.np2);
    int nf = 0;
    fulpol(x.ar.data(), c.p, c.d, x.sar.data(), c.bp, c.bd, c.mq, m.p1.data(), nf);
    m.np1 = nf;
    copy(x.th.data(), x.nth, m.p3, m.np3);
    m.n = c.d + c.bd;
    m.r = c.bd;
    m.v = 1.0;
  }
  return m;
}

}  // namespace

int hpchus(int nz, int mq, int hptarget) {
  const int need = mq == 12 ? 120 : mq == 6 ? 60 : mq == 4 ? 48 : mq == 3 ? 45 : mq == 2 ? 30 : 15;
  if (nz < need) return 0;
  return hptarget == NOTSET ? 1 : hptarget;
}

void hptgt(int kind, const double* x, int n, int lam, bool rmls, int tdstoc, const Vrnreg& e,
           double* t) {
  assert(kind >= 1 && kind <= 3 && n <= PVSER);
  int rows[NVROW] = {};
  int nr = 0;
  if (kind == 1) {
    rows[nr++] = VRTCR;
  } else if (kind == 2) {
    for (int r : {VRTCR, VRIRR, VROSA, VRBCR, VRTO}) rows[nr++] = r;
    if (tdstoc == 0) rows[nr++] = VRTRR;
  } else {
    for (int r : {VRSO, VRTO, VREE, VRTD, VRSEP, VRTCR, VRCAL, VRIRR, VROSA, VRTRR, VRBCR}) rows[nr++] = r;
  }
  if (!rmls) rows[nr++] = VRLS;
  for (int i = 1; i <= n; ++i) {
    double v = x[i];
    for (int k = 0; k < nr; ++k) v += eff(e.row(rows[k])[i], lam);
    t[i] = v;
  }
}

void sxcycl(Sxctx& c) {
  Sxhnd& h = sxhnd;
  cycrst(h);
  // The filter's extension forecasts the series under its own model, at
  // least PVEXT0 values past those it splits, within the module's arrays:
  // a longest series keeps fewer forecasts in the split.
  const int nz = vrnstr.nz, fh = std::min(c.fh, PVSER - PVEXT0 - nz), n = nz + fh, lam = c.lam;

  // 1. The automatic choice.
  if (c.hpcycle == -1) c.hpcycle = hpchus(nz, c.mq, vornopt.hptarget);
  if (c.hpcycle < 1) {
    c.hpcycle = std::max(c.hpcycle, 0);
    return;
  }
  const int kind = std::min(c.hpcycle, 3);

  // 2. The filter.
  std::array<double, PVHPM> emat{};
  hpparm(c.mq, c.hplan, c.hpper, h.hpmode, h.hpth.data(), h.hprl, h.hprc, h.hpg.data(), emat.data());
  h.hplan = c.hplan;
  h.hpper = c.hpper;
  putres(&h.hplan, 1, 1, 1, 0, 1075);
  putres(&h.hpper, 1, 1, 1, 0, 1076);
  putres(h.hpth.data(), 1, 3, 1, 0, 1077);
  putres(&h.hprc, 1, 1, 1, 0, 1073);
  putres(&h.hprl, 1, 1, 1, 0, 1083);

  // 3. The regression parts.
  for (int i = 1; i <= n; ++i) h.ltreg[i] = h.cyreg[i] = lam == 1 ? 0.0 : 1.0;

  // 4. The models of the two parts and the target.
  const Tmodel m = target(c, kind);
  std::array<double, PVMUL> ltma{};
  sxcmp3(m.n, c.mq, m.r, m.p1.data(), m.np1, m.p2.data(), m.np2, m.p3.data(), m.np3, m.v,
         h.hpth.data(), h.hprl, h.hprc, h.hpflag, h.ltar.data(), h.nltar, h.cyar.data(), h.ncyar,
         h.cyma.data(), h.ncyma, ltma.data(), h.cyvar, h.ltvar);
  std::copy(ltma.begin(), ltma.end(), h.ltma.begin());
  h.nltma = m.np3;
  // The effects of the preadjustment, only for a preadjusted series (the
  // rows hold nothing else: zeros, no factors, in a log model too).
  const bool pre = vrnpar.zindo == 1;
  const bool rmls = pre && vornopt.hprmls;
  const double* x = kind == 1 ? sxest.trend.data() : kind == 2 ? sxest.sa.data() : c.x;
  Sxser tgt{};
  if (pre)
    hptgt(kind, x, n, lam, rmls, c.tdstoc, vrnreg, tgt.data());
  else
    std::copy(x + 1, x + n + 1, tgt.begin() + 1);

  // 5. The split.  A failed extension (the filter's likelihood, already
  // reported) leaves no split.
  if (hpwgts(tgt.data(), nz, fh, h.lt.data(), h.cy.data(), h.hpth.data(), h.hprl, h.hpg.data(),
             emat.data()) != 0 ||
      runctl.errflg) {
    cycrst(h);
    c.hpcycle = 0;
    return;
  }
  h.hpcycle = c.hpcycle;

  // 6. The models to the host.
  putres(h.cyma.data(), 1, h.ncyma, 1, 0, 1070);
  putres(h.cyar.data(), 1, h.ncyar, 1, 0, 1071);
  putres(&h.cyvar, 1, 1, 1, 0, 1072);
  putres(h.ltma.data(), 1, h.nltma, 1, 0, 1080);
  putres(h.ltar.data(), 1, h.nltar, 1, 0, 1081);
  putres(&h.ltvar, 1, 1, 1, 0, 1082);

  // 7, 8. The level shifts back into the long-term trend; the level forms.
  const double* ls = vrnreg.row(VRLS);
  for (int i = 1; i <= n; ++i) {
    if (rmls) h.lt[i] += eff(ls[i], lam);
    const double t = h.lt[i], cy = h.cy[i];
    if (lam == 1) {
      h.ltl[i] = t, h.cyl[i] = cy, h.hpsrc[i] = t + cy;
    } else {
      h.ltl[i] = std::exp(t), h.cyl[i] = 100.0 * std::exp(cy), h.hpsrc[i] = std::exp(t + cy);
    }
  }
  putres(h.cyl.data(), 1, nz, 0, 0, 1320);
  putres(h.cyl.data(), nz + 1, n, 0, 0, 1321);
  putres(h.ltl.data(), 1, nz, 0, 0, 1330);
  putres(h.ltl.data(), nz + 1, n, 0, 0, 1331);

  // 9. The estimators of the two parts against the other components of
  // the model, with the final-error variances and the spectra.
  const Sxdcm& d = sxdcm;
  static constexpr double one[1] = {1.0};
  Hpoth o;
  o.sear = d.se.data(), o.nsear = d.nse, o.sema = d.cm.ths.data(), o.nsema = d.cm.nths;
  o.sevar = d.cm.vars;
  o.trar = d.tr.data(), o.ntrar = d.ntr, o.trma = d.cm.thc.data(), o.ntrma = d.cm.nthc;
  o.trvar = d.cm.varc;
  o.vu = d.hr.vu;
  if (o.nsear < 2) o.sear = o.sema = one, o.nsear = o.nsema = 1, o.sevar = 0.0;
  // Every lag the sums of secum2 reach: past the middle of the longest
  // series and the forecasts.
  const int nw = NWMAX;
  assert(nw >= nz / 2 && nw >= fh);
  const int ndif = std::clamp(m.n, 0, 2);
  std::array<double, PVHPW + 1> wl{}, wc{};  // weights of the two estimators
  std::array<double, 14> al{}, ac{};
  Hpcmp c1, c2;
  c1.ar = h.ltar.data(), c1.nar = h.nltar, c1.ma = h.ltma.data(), c1.nma = h.nltma, c1.var = h.ltvar;
  c2.ar = h.cyar.data(), c2.nar = h.ncyar, c2.ma = h.cyma.data(), c2.nma = h.ncyma, c2.var = h.cyvar;
  c1.w = wl.data(), c2.w = wc.data(), c1.acf = al.data(), c2.acf = ac.data();
  std::array<double, PVCMBP> rar{};
  int nrar = 1;
  h.fevflg = h.hpflag;
  sxcmp2(kind, o, d.th.data(), d.nth, h.hpth.data(), c1, c2, ndif, nw, h.fevflg, h.fevl, h.fevc,
         rar.data(), nrar);
  if (runctl.errflg) return;
  cmpspg(c1.ar, c1.nar, c1.ma, c1.nma, c1.var, c2.ar, c2.nar, c2.ma, c2.nma, c2.var, d.th.data(),
         d.nth, d.ar.data(), c.p, c.d, d.sar.data(), c.bp, c.bd, c.mq);
  h.spcy = vrnwk.spc[2];  // the cycle's spectrum, for the cycle report
  sxcmp1(kind, o, d.th.data(), d.nth, h.hpth.data(), c1, c2, ndif, nw);
  if (runctl.errflg) return;

  // 10. The cycle report's status.
  h.cycst = h.fevflg;
  if (lam == 0 && c.sdinno * c.sdinno * h.fevc > 138.0) h.cycst = 3;

  // 11. The revision standard errors (the far future weights first, lag
  // 0 at nw + 1).  secum2's sums at t take m - 2 floor(nz/2) + t - 2
  // weights; the innovations after the last observation are the first nw
  // - nz + t of them, so m is nw + 1 for an odd nz and nw + 2 for an even
  // one (with nw + 1 an even series would lose the weight of the
  // innovation next after it at every position).
  const bool nolog = lam == 1;
  const int mw = nw + 2 - nz % 2;
  secum2(h.selt.data(), nz, fh, wl.data(), mw, 2 * nw + 1, 0.0, c.sdinno, h.lt.data(), nolog);
  secum2(h.secy.data(), nz, fh, wc.data(), mw, 2 * nw + 1, 0.0, c.sdinno, h.cy.data(), nolog);
  if (lam == 0)
    for (int i = 1; i <= n; ++i) h.secy[i] *= 100.0;
  putres(h.secy.data(), 1, n, 0, 0, 1322);
  putres(h.selt.data(), 1, n, 0, 0, 1332);

  // The cycle report of a model-only run.
  if (c.noserie == 1 && c.out == 0 && c.hpcycle <= 3) {
    const double w = kind == 1 ? d.cm.vart : kind == 2 ? d.cm.varsa : 1.0;
    Vcmpfr f;
    const auto take = [](const double* p, int np, std::array<double, VFMCOF + 1>& q, int& nq) {
      nq = std::min(np, VFMCOF);
      for (int k = 1; k <= nq; ++k) q[static_cast<std::size_t>(k)] = p[k - 1];
    };
    take(d.tcst.data(), d.ntcst, f.trs, f.ntrs);
    take(d.trst.data(), d.ntrst, f.tas, f.ntas);
    take(d.trum.data(), d.ntrum, f.tan, f.ntan);
    take(d.cm.tht.data(), d.cm.ntht, f.thtc, f.nthtc);
    take(d.cm.thsa.data(), d.cm.nthsa, f.thsa, f.nthsa);
    const std::array<double, 4> hp{0.0, h.hpth[0], h.hpth[1], h.hpth[2]};
    std::string textc = frmtxt(), textm = frmtxt();
    cmpfrm(hp.data(), kind, f, h.hprl, c.hplan, w, textc, textm);
    if (runctl.errflg) return;
    Vcycl r;
    r.textc = textc, r.textm = textm, r.hp = hp.data();
    r.v = h.hprl, r.period = c.hpper, r.lambda = c.hplan, r.pgiven = h.hpmode != 0 ? 1 : 0;
    r.kind = kind, r.varc = h.fevc, r.varm = h.fevl, r.errst = h.cycst, r.mq = c.mq;
    r.ndif = c.d + c.bd, r.w = w, r.sigma = c.sdinno, r.spec = h.spcy.data();
    rpcycl(r);
  }
}

}  // namespace hv
