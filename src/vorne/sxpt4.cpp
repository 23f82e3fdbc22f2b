/*
** The components in levels (sxpt4: the preadjustment component, the
** ARIMA series, the real-time estimates and the tables of the
** components with their standard errors) and the hand-over of the
** components to the host (sxhndo), stages 12 and 13 of sigex.
**
** What the stages print goes to the module's print unit and only with out
** 0; what they hand over and keep is made whatever out is.  A component
** that is absent, or a standard error that was not computed, goes over as
** zeros.  Invariant: nothing is read past nz + fh of a series.
*/
#include <algorithm>
#include <cassert>
#include <cmath>

#include "core/runrec.h"
#include "platform/fmtio.h"
#include "vorne/estvrn.h"
#include "vorne/sigsub.h"
#include "vorne/sxccf.h"
#include "vorne/sxdcmp.h"
#include "vorne/sxest.h"
#include "vorne/sxhand.h"
#include "vorne/sxlvl.h"
#include "vorne/sxrpt.h"
#include "vorne/vrnhost.h"
#include "vorne/vrnpar.h"
#include "vorne/vrnstr.h"

namespace hv {

namespace {

// A series of zeros for what was not computed.
const double* orzero(const double* x) {
  static const Sxser zero{};
  return x != nullptr ? x : zero.data();
}

// The presence tests of the seasonal and transitory components.
bool seaspr() { return sxdcm.nse >= 2; }
bool transpr() { return (sxdcm.cm.varc > 1.0e-10 && sxdcm.hr.trsw >= 1) || sxdcm.ntr >= 2; }

}  // namespace

void prdjcp(const Vrnreg& eff, int n, int lam, int npareg, double* pr) {
  static constexpr int REG[] = {VRSEP, VRTCR, VRCAL, VRIRR, VROSA, VRTRR};
  const double *ls = eff.row(VRLS), *to = eff.row(VRTO), *ee = eff.row(VREE), *td = eff.row(VRTD),
               *bc = eff.row(VRBCR);
  for (int t = 1; t <= n; ++t) {
    if (lam == 1) {
      double v = ls[t] + to[t] + ee[t] + td[t];
      if (npareg == 1) {
        double r = 0.0;
        for (int k : REG) r += eff.row(k)[t];
        v += r * bc[t];
      }
      pr[t] = v;
    } else {
      double v = 100.0 * ls[t] * to[t] * ee[t] * td[t];
      if (npareg == 1) {
        for (int k : REG) v *= eff.row(k)[t];
        v *= bc[t];
      }
      pr[t] = v;
    }
  }
}

int rtlen(int mq, int nres, int nz) {
  const int base = std::max(mq < 6 ? 5 * mq : 4 * mq, 16);
  return std::max(std::min({base, nres, nz - 1}), 0);
}

void rltime(const double* fin, const double* psi, const double* res, int nres, int nz, int l,
            double* rt) {
  assert(l <= nres && l < nz);
  const double* a = res + (nres - nz);  // a[t] the innovation of period t
  for (int k = 1; k <= l; ++k) {
    const int t = nz - k;
    double s = 0.0;
    for (int j = 1; j <= k; ++j) s += psi[-j] * a[t + j];
    rt[l + 1 - k] = fin[t] - s;
  }
}

void sxpt4(Sxctx& c, const Sxcvw& v) {
  Sxhnd& h = sxhnd;
  const int nz = vrnstr.nz, n = nz + c.fh, u = vrnstr.prtunt;
  const bool prt = c.out == 0, logs = c.lam == 0;
  h.nrt = 0;
  h.haspr = false;

  // 1. The preadjustment component.
  if (vrnpar.zindo == 1) {
    prdjcp(vrnreg, n, c.lam, vrnpar.npareg, h.pradj.data());
    h.haspr = true;
    if (prt) {
      wrtfmt(u,
             "(/,' PREADJUSTMENT COMPONENT',                                     /,' Outliers and "
             "Other Deterministic Effects',                   //,' (from regARIMA)')");
      prytbl(h.pradj.data());
    }
    putres(h.pradj.data(), 1, n, 0, 0, 1299);
  }

  // 2. The ARIMA series, in levels.
  if (prt) {
    wrtfmt(u,
           "(                                                           //,' ARIMA SERIES',/,' "
           "(Corrected by regARIMA)',/                 ' \"Original Series\" FOR VORNE')");
    Sxser lin{};
    for (int t = 1; t <= nz; ++t) lin[t] = logs ? std::exp(c.x[t]) : c.x[t];
    prytbl(lin.data());
  }

  // 3. The real-time estimates, in the model's units, then in levels.
  if (v.res != nullptr && v.psitc != nullptr && v.psisa != nullptr) {
    h.nrt = rtlen(c.mq, v.nres, nz);
    rltime(v.tcm != nullptr ? v.tcm : v.tc, v.psitc, v.res, v.nres, nz, h.nrt, h.rttc.data());
    rltime(v.sam != nullptr ? v.sam : v.sa, v.psisa, v.res, v.nres, nz, h.nrt, h.rtsa.data());
    if (logs && v.tcm != nullptr)
      for (int k = 1; k <= h.nrt; ++k) h.rttc[k] = std::exp(h.rttc[k]);
    if (logs && v.sam != nullptr)
      for (int k = 1; k <= h.nrt; ++k) h.rtsa[k] = std::exp(h.rtsa[k]);
  }

  // 4. The stochastic components.
  const auto setab = [&](const char* title, const double* se) {
    if (!prt) return;
    wrtfmt(u, "(/,1X,A,/)", title);
    prytbl(orzero(se));
  };
  if (seaspr()) {
    if (prt) {
      if (logs) {
        wrtfmt(u,
               "(//,4x,'STOCHASTIC COMPONENT',/,                                      "
               "4x,'--------------------')");
        wrtfmt(u,
               "(/,4x,'THE SE ARE THOSE OF THE TOTAL ESTIMATION ERROR =',          /,4x,'REVISION "
               "ERROR AND FINAL ESTIMATION ERROR.')");
        wrtfmt(u, "(/,' SEASONAL FACTORS (X 100)')");
        prytbl(v.se);
        wrtfmt(u, "(/,1X,'STANDARD ERROR OF ',a,/)", "SEASONAL FACTORS (X 100)");
      } else {
        wrtfmt(u, "(/,' SEASONAL COMPONENT ')");
        prytbl(v.se);
        wrtfmt(u, "(/,1X,'STANDARD ERROR OF ',a,/)", "SEASONAL");
      }
      prytbl(orzero(v.sese));
      if (sxdcm.nsa >= 2 && (v.vhist == 0 || v.vhist == 1) && v.vprel == 1 && v.vfcst == 1)
        wrtfmt(u,
               "(/,4x,'GIVEN THAT THE SEASONALITY IS NOT SIGNIFICANT, ',                'THE "
               "SEASONAL',                                              /,4x,'COMPONENT ESTIMATE "
               "MAY WELL BE SPURIOUS')");
    }
    // The transitory or stochastic trading-day component; a levels model
    // shows the copy taken before the error analysis.
    const double* tr = orzero(!logs && v.trcp != nullptr ? v.trcp : v.tr);
    const double vc = sxdcm.cm.varc;
    const int trsw = sxdcm.hr.trsw, ntr = sxdcm.ntr;
    if (prt && transpr()) {
      const char* title = logs ? (c.tdstoc != 0 ? "STOCHASTIC TD FACTOR (X 100)" : "TRANSITORY FACTORS (X 100)")
                               : (c.tdstoc != 0 ? "STOCHASTIC TD COMPONENT" : "TRANSITORY COMPONENT");
      wrtfmt(u, "(/,A)", title);
      prytbl(tr);
      if (((vc > 1.0e-10 && trsw == 1) || ntr >= 2) && c.noserie != 1)
        setab(c.tdstoc != 0 ? "STANDARD ERROR OF STOCHASTIC TD COMP." : "STANDARD ERROR OF TRANSITORY COMP.",
              v.setr);
    }
    if (c.tdstoc != 0) putres(tr, 1, nz, 0, 0, 1207);
  }
  if (!prt) return;
  // The trend-cycle, the SA series (only with a seasonal component) and
  // the irregular.
  wrtfmt(u, "(/,' TREND-CYCLE')");
  prytbl(v.tc);
  setab("STANDARD ERROR OF TREND-CYCLE", v.setc);
  if (seaspr()) {
    wrtfmt(u, "(/,' SEASONALLY ADJUSTED SERIES')");
    prytbl(v.sa);
    setab("STANDARD ERROR OF SEASONALLY ADJUSTED SERIES", v.sesa);
  }
  if (logs)
    wrtfmt(u, "(/,' IRREGULAR FACTORS (X 100)')");
  else
    wrtfmt(u, "(/,' IRREGULAR COMPONENT')");
  prytbl(v.ir);
}

void sxhndo(Sxctx& c, const Sxcvw& v) {
  Sxhnd& h = sxhnd;
  const int nz = vrnstr.nz, fh = c.fh, n = nz + fh;
  h.sepres = seaspr();
  h.trpres = transpr();
  const bool trfc = sxdcm.cm.varc > 1.0e-10 && (sxdcm.hr.trsw == 1 || sxdcm.ntr >= 2);
  const double *tc = orzero(v.tc), *se = orzero(v.se), *tr = orzero(v.tr), *sa = orzero(v.sa),
               *ir = orzero(v.ir);

  // 5 first. The standard errors of the estimates: each result holds the
  // observations' standard errors followed by the forecasts', and handing
  // the observations over sets its length to their end, so they go before
  // the forecasts' (here in levels, after this stage in logs), which then
  // extend it.
  putres(orzero(v.setc), 1, nz, 0, 0, 2200);
  if (h.sepres && c.noserie != 1) putres(orzero(v.sese), 1, nz, 0, 0, 2201);
  if (sxdcm.hr.trsw >= 1 || sxdcm.ntr >= 2) putres(orzero(v.setr), 1, nz, 0, 0, 2202);
  putres(orzero(v.sesa), 1, nz, 0, 0, 2203);

  // 2. In a levels model the forecasts and their standard errors (in logs
  // the forecasts in levels hand them over).
  if (c.lam == 1) {
    putres(c.x, nz + 1, n, 0, 0, 1205);
    putres(orzero(v.fser), 1, fh, 0, 0, 1206);
    putres(orzero(v.ftc), 1, fh, 0, 0, 1256);
    putres(orzero(v.fsa), 1, fh, 0, 0, 1257);
    if (h.sepres) putres(orzero(v.fse), 1, fh, 0, 0, 1258);
    if (trfc) putres(orzero(v.ftr), 1, fh, 0, 0, 1259);
  }

  // 3. The components over the observations and forecasts.
  putres(tc, 1, n, 0, 0, 1200);
  putres(se, 1, n, 0, 0, 1201);
  if (h.trpres) putres(tr, 1, n, 0, 0, 1202);
  putres(sa, 1, n, 0, 0, 1203);
  putres(ir, 1, nz, 0, 0, 1204);

  // 4. Without preadjustment the final components here (findec stores
  // them otherwise).
  if (vrnpar.zindo < 1) {
    putres(tc, 1, nz, 0, 0, 1310);
    putres(se, 1, nz, 0, 0, 1311);
    putres(tr, 1, nz, 0, 0, 1313);
    putres(sa, 1, nz, 0, 0, 1309);
    putres(ir, 1, nz, 0, 0, 1312);
    putres(tc, nz + 1, n, 0, 0, 1410);
    putres(se, nz + 1, n, 0, 0, 1411);
    if (h.trpres) putres(tr, nz + 1, n, 0, 0, 1413);
    putres(sa, nz + 1, n, 0, 0, 1409);
    putres(ir, nz + 1, nz, 0, 0, 1412);
  }
  h.handed = true;
}

Sxcvw sxcvw(const Sxctx& c) {
  Sxcvw v;
  const bool lv = sxlvl.done;
  v.tc = lv ? sxlvl.tc.data() : sxest.trend.data();
  v.se = lv ? sxlvl.se.data() : sxest.seas.data();
  v.tr = lv ? sxlvl.tr.data() : sxest.trans.data();
  v.sa = lv ? sxlvl.sa.data() : sxest.sa.data();
  v.ir = lv ? sxlvl.ir.data() : sxest.irr.data();
  if (lv) v.tcm = sxest.trend.data(), v.sam = sxest.sa.data();
  v.trcp = sgsrec.trcpy.data();
  const Sxccf& e = sxccf;
  v.setc = e.hsetc ? e.setc.data() : nullptr;
  v.sese = e.hsese ? e.sese.data() : nullptr;
  v.setr = e.hsetr ? e.setr.data() : nullptr;
  v.sesa = e.hsesa ? e.sesa.data() : nullptr;
  // Forecast errors by lead: position k of sestor's rows.
  v.ftc = sestor.setc.data() + PVFH;
  v.fsa = sestor.sesa.data() + PVFH;
  v.fse = sestor.sesea.data() + PVFH;
  v.ftr = sestor.setr.data() + PVFH;
  v.fser = sestor.sefx.data();
  v.psitc = sxest.psiep.data() + PVPSH + 1;
  v.psisa = sxest.psiea.data() + PVPSH + 1;
  v.res = c.res;
  v.nres = c.res != nullptr ? vrnest.nres : 0;
  v.vhist = sgsrec.vhist, v.vprel = sgsrec.vprel, v.vfcst = sgsrec.vfcst;
  return v;
}

void sxlvtb(Sxctx& c) { sxpt4(c, sxcvw(c)); }

void sxhand(Sxctx& c) {
  const Sxcvw v = sxcvw(c);
  // The hand-over first: the forecasts in levels then extend the standard
  // errors of the observations it hands over (sxhndo).
  sxhndo(c, v);
  if (c.lam == 0) {
    Fcsse e;
    e.setc = v.ftc, e.sesa = v.fsa, e.sesea = v.fse, e.setr = v.ftr, e.sefx = v.fser;
    fcstcm(c.x, v.tc, v.se, v.tr, v.sa, sxdcm.ntc, sxdcm.nse, sxdcm.ntr, sxdcm.hr.trsw, vrnstr.nz,
           c.fh, 1.645, sxdcm.cm.varc, c.out, e, vrnstr.prtunt, sxdcm.trshrt);
  }
}

}  // namespace hv
