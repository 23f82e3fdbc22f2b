/*
** findec: the final decomposition of a preadjusted series (see findec.h).
**
** Every formula has an additive form (levels: effects are amounts, 0 none)
** and a multiplicative one (logs: effects are ratios, 1 none; the
** stochastic seasonal, irregular and transitory are factors times 100).
** The effect rows of vrnreg always hold their neutral value where a kind
** of effect is absent, so the formulas take every row; the flags decide
** only what is printed, stored and marked in the summary.  There is no row
** of calendar effects other than Easter and trading day: that part of
** the calendar effect is neutral.
**
** The work series of one call live in one file-scope record (not
** reentrant: fdwk), so that nothing is allocated per call.
*/
#include "vorne/findec.h"

#include <algorithm>
#include <cassert>
#include <cmath>

#include "records/frcopt.h"
#include "records/optrec.h"
#include "records/serspn.h"
#include "tessel/force.h"
#include "platform/fmtio.h"
#include "core/runrec.h"
#include "vorne/sxhand.h"
#include "vorne/sxrpt.h"
#include "vorne/vrnpar.h"
#include "vorne/vrnreg.h"
#include "vorne/vrntxt.h"
#include "vorne/vssum.h"
#include "vorne/wrcmpt.h"

namespace hv {

Fdres fdres;

void fdrst() { fdres = Fdres{}; }

namespace {

// The final seasonal, transitory and irregular, the calendar column, a
// printing copy, the permanent prior factors and the target of the
// forcing; the windows of the seasonal, irregular, transitory, separate
// regression effect and series; the standard errors of revision.
struct Fdwk {
  Fdser fs, fu, fi, cal, prt, p, tgt;
  Fdwin seawin, irwin, trawin, sepwin, orgwin;
  std::array<double, PVFH + 1> r1, r2, r3, r4;
};
Fdwk fdwk;

// The regression flags of vrnreg, each enabled by npareg 1.
struct Rgf {
  bool sep, tc, cal, irr, sa, tra, bc;
};
Rgf rgflags() {
  const auto& f = vrnreg.rgflg;
  const bool on = vrnpar.npareg == 1;
  auto g = [&](int row) { return on && f[static_cast<std::size_t>(row - VRSEP + 1)] == 1; };
  return {g(VRSEP), g(VRTCR), g(VRCAL), g(VRIRR), g(VROSA), g(VRTRR), g(VRBCR)};
}

// Print x(1 .. nz) under a template, times 100 in logs.
void prtab(std::string_view tmpl, const double* x, int n, double f) {
  double* w = fdwk.prt.data();
  for (int t = 1; t <= n; ++t) w[t] = x[t] * f;
  wrtfmt(vrnstr.prtunt, tmpl);
  prytbl(w);
}

// An effect series into the host's store, over 1 .. n, times f.
void puteff(Putfn put, const double* x, int n, double f, int code) {
  double* w = fdwk.prt.data();
  for (int t = 1; t <= n; ++t) w[t] = x[t] * f;
  put(w, 1, n, 0, 0, code);
}

// The permanent prior factors at the module's positions 1 .. n (neutral
// where the record holds none).
void prmfac(double* p, int n, bool add) {
  const double neu = add ? 0.0 : 1.0;
  const bool has = priadj.nprm > 0;
  const int s = priadj.prmidx + extpos.fobpos - extpos.fbcpos;
  for (int t = 1; t <= n; ++t) {
    const int i = s + t - 1;
    p[t] = has && i >= 1 && i <= PLEN ? priadj.prprm[static_cast<std::size_t>(i)] : neu;
  }
}

}  // namespace

void findec(const Fdin& in, Putfn put) {
  const int nz = in.nz, fh = in.fh, mq = in.mq, n = nz + fh;
  assert(nz >= 1 && fh >= 0 && fh <= PVFH && n <= PVSER && vrnstr.nz == nz);
  assert(in.t && in.a && in.s && in.ir && in.u && in.l);
  const Vrnpar& v = vrnpar;
  Fdres& r = fdres;
  Fdwk& w = fdwk;
  // 1, 2. The irregular's forecasts stay as the decomposition gave them;
  // only a preadjusted series has a final decomposition.
  if (v.zindo != 1) return;
  const bool add = in.lam != 0;
  const bool prt = in.out == 0;
  const double pc = add ? 1.0 : 100.0;
  const int u = vrnstr.prtunt;
  const Rgf g = rgflags();
  double* o = vrnreg.row(VRY);
  const double *ls = vrnreg.row(VRLS), *so = vrnreg.row(VRSO), *to = vrnreg.row(VRTO),
               *ee = vrnreg.row(VREE), *td = vrnreg.row(VRTD), *sep = vrnreg.row(VRSEP),
               *rtc = vrnreg.row(VRTCR), *rcal = vrnreg.row(VRCAL), *rirr = vrnreg.row(VRIRR),
               *rsa = vrnreg.row(VROSA), *rtra = vrnreg.row(VRTRR), *rbc = vrnreg.row(VRBCR);
  const double *T = in.t, *A = in.a, *S = in.s, *I = in.ir, *U = in.u, *L = in.l;
  const bool noutr = v.noutr == 1, nouir = v.nouir == 1, nous = v.nous == 1, neast = v.neast == 1;
  const bool tdreg = v.npatd > 0, tds = in.tdstoc != 0;
  const bool trpres = in.vu > 1e-10 && (in.trsw == 1 || in.ntrd > 1);
  // 3.
  if (prt)
    wrtfmt(u, "(//,4x,'DETERMINISTIC COMPONENT (from regARIMA)',    /,4x,'------------------------------------')");
  // 4. The series' forecasts rebuilt from their parts.
  if (in.frcb == 1) {
    const int h0 = std::min(std::max({2 * mq, 8, fh}), PVSER - nz);
    for (int t = nz + 1; t <= nz + h0; ++t) {
      if (add)
        o[t] = L[t] + ls[t] + to[t] + so[t] + ee[t] + td[t] + sep[t] + rtc[t] + rcal[t] + rirr[t] + rsa[t] +
               rtra[t] + rbc[t];
      else
        o[t] = std::exp(L[t]) * ls[t] * to[t] * so[t] * ee[t] * td[t] * sep[t] * rtc[t] * rcal[t] * rirr[t] *
               rsa[t] * rtra[t] * rbc[t];
    }
  }
  // 5. The deterministic effects.
  if (noutr) {
    if (prt) prtab(add ? "(//,2X,'LEVEL SHIFT',/)" : "(//,2X,'LEVEL SHIFT (X100)',/)", ls, nz, pc);
    puteff(put, ls, n, pc, 1300);
  }
  if (nouir) {
    if (prt)
      prtab(add ? "(//,2X,'TRANSITORY OUTLIERS',/)" : "(//,2X,'TRANSITORY OUTLIERS (X100)',/)", to, nz, pc);
    puteff(put, to, n, pc, 1301);
  }
  if (nous && add) {
    if (prt) prtab("(//,2X,'SEASONAL OUTLIERS',/)", so, nz, pc);
    puteff(put, so, n, pc, 1298);
  }
  if (neast) {
    if (prt) prtab(add ? "(//,2X,'EASTER EFFECT',/)" : "(//,2X,'EASTER EFFECT (X100)',/)", ee, nz, pc);
    puteff(put, ee, n, pc, 1302);
  }
  if (tdreg) {
    if (prt)
      prtab(add ? "(//,2X,'DETERMINISTIC TRADING DAY EFFECT',/)" : "(//,2X,'TRADING DAY EFFECT (X100)',/)", td,
            nz, pc);
    puteff(put, td, n, pc, 1303);
  }
  if (v.nds > 0 && prt) {
    wrtfmt(u, "(/,2x,A)", add ? "DETERMINISTIC SEASONAL COMPONENT" : "DETERMINISTIC SEASONAL FACTORS");
    prprow(u, mq, v.detseas.data(), in.lam);
  }
  // 6. The regression effects, in the order of each case.
  if (v.npareg == 1) {
    struct Eff {
      bool on;
      const double* x;
      std::string_view ta, tm;
      int code;
    };
    const Eff cal{g.cal, rcal, "(//,2x,'CALENDAR REGRESSION EFFECT',/)",
                  "(//,2x,'SEASONAL REGRESSION EFFECT FACTORS (X100)',/)", 1304};
    const Eff tc{g.tc, rtc, "(//,2x,'TREND-CYCLE REGRESSION EFFECT',/)",
                 "(//,2x,'TREND-CYCLE REGRESSION EFFECT FACTORS (X100)',/)", 1305};
    const Eff bc{g.bc, rbc, "(//,2x,'BUSINESS CYCLE REGRESSION EFFECT',/)",
                 "(//,2x,'BUSINESS CYCLE REGRESSION EFFECT FACTORS (X100)',/)", 1315};
    const Eff ir{g.irr, rirr, "(//,2x,'IRREGULAR REGRESSION EFFECT',/)",
                 "(//,2x,'IRREGULAR REGRESSION EFFECT FACTORS (X100)',/)", 1306};
    const Eff tr{g.tra, rtra, "(//,2x,'TRANS. COMPONENT REGRESSION ',                                'EFFECT',/)",
                 "(//,2x,'TRANSITORY REGRESSION EFFECT FACTORS',/)", 1307};
    const Eff sa{g.sa, rsa, "(//,2x,'OTHER REGRESSION EFFECT IN SA SERIES',/)",
                 "(//,2x,'OTHER REGRESSION EFFECT FACTORS ',           'IN SA SERIES (X100)',/)", 1308};
    const Eff ord[6] = {cal, tc, bc, ir, add ? tr : sa, add ? sa : tr};
    for (const Eff& e : ord) {
      if (!e.on) continue;
      if (prt) prtab(add ? e.ta : e.tm, e.x, nz, pc);
      puteff(put, e.x, n, pc, e.code);
    }
  }
  // 7. The stochastic estimates.
  if (prt) wrtfmt(u, "(//,2x,'FINAL DECOMPOSITION',/,2x,'-------------------')");
  put(A, 1, nz, 0, 0, 1309);
  put(T, 1, nz, 0, 0, 1310);
  put(S, 1, n, 0, 0, 1311);
  put(I, 1, nz, 0, 0, 1312);
  if ((in.trsw == 1 || in.ntrd > 1) && (add || in.vu > 1e-10)) put(U, 1, nz, 0, 0, 1313);
  // 8.
  if (g.sep && prt)
    prtab(add ? "(//2x,'SEPARATE REGRESSION EFFECT',/)" : "(//2x,'SEPARATE REGRESSION EFFECT FACTORS (X100)',/)",
          sep, nz, pc);
  if (prt) wrtfmt(u, "(//,2x,'FINAL COMPONENT',/,2x,                       '---------------')");
  // 9. The final SA series.
  double* fa = r.fa.data();
  double* ra = r.ra.data();
  prmfac(w.p.data(), n, add);
  const bool prior = priadj.nprm > 0;
  r.forced = false;
  if (in.nsed == 1 && !noutr && !nouir && !g.tc && !g.irr && !g.sa && !g.tra && !prior) {
    std::fill(r.fa.begin(), r.fa.end(), 0.0);
    std::copy(o + 1, o + nz + 1, fa + 1);
    put(fa, 1, nz, 0, 0, 1309);
  } else {
    const double* P = w.p.data();
    for (int t = 1; t <= n; ++t) {
      if (add) {
        fa[t] = o[t] - (S[t] + ee[t] + so[t] + td[t] + rcal[t] + P[t] + sep[t]);
        if (tds) fa[t] -= U[t] + rtra[t];
      } else {
        fa[t] = o[t] / ((S[t] / 100.0) * ee[t] * so[t] * td[t] * rcal[t] * P[t] * sep[t]);
        if (tds) fa[t] /= U[t] * rtra[t] / 100.0;
      }
    }
    put(fa, 1, nz, 0, 0, 1309);
    if (prt) {
      wrtfmt(u, "(//,2X,'FINAL SEASONALLY ADJUSTED SERIES',/)");
      prytbl(fa);
    }
    // 10. Forcing of the yearly totals.
    if ((mq == 4 || mq == 12) && v.bcmark == 1) {
      frcopt.frclam = v.blamda;
      frcopt.frcrho = v.brol > 0.99999 ? (mq == 12 ? 0.9 : 0.729) : v.brol;
      frcopt.frcmod = v.bmid;
      frcopt.frctgt = v.bserie;
      frcopt.frcbeg = 1;
      // The target in levels: the linearised series is in logs in a
      // multiplicative run, so it is taken through its exponential.
      double* y = w.tgt.data();
      for (int t = 1; t <= n; ++t) {
        const double lv = add ? L[t] : std::exp(L[t]);
        switch (v.bserie) {
          case 1: y[t] = add ? o[t] - (ee[t] + td[t]) : o[t] / (ee[t] * td[t]); break;
          case 2: y[t] = add ? lv + ee[t] + td[t] : lv * ee[t] * td[t]; break;
          case 3: y[t] = lv; break;
          default: y[t] = o[t]; break;
        }
      }
      if (!frcreg(y, fa, ra, 1, n, mq, 0)) return;
      r.forced = true;
      if (prt) {
        wrtfmt(u, "(//,2X,                                                'FINAL SA SERIES WITH REVISED YEARLY',/)");
        prytbl(ra);
      }
      put(ra, 1, nz, 0, 0, 1314);
    }
  }
  // 11. The final trend-cycle.
  Vssum& sm = vssum;
  double* ft = r.ft.data();
  std::fill(r.ft.begin(), r.ft.end(), 0.0);
  if (noutr || g.tc || g.bc) sm.dettc = 'Y';
  if (noutr || g.tc || g.bc || in.ntcd > 1) {
    for (int t = 1; t <= nz; ++t) ft[t] = add ? T[t] + ls[t] + rtc[t] + rbc[t] : T[t] * ls[t] * rtc[t] * rbc[t];
    put(ft, 1, nz, 0, 0, 1310);
    if (prt) {
      wrtfmt(u, "(//,2X,'FINAL TREND-CYCLE',/)");
      prytbl(ft);
    }
  } else {
    for (int t = 1; t <= nz; ++t) ft[t] = add ? 0.0 : 1.0;
  }
  // 12. The final seasonal.
  double* fs = w.fs.data();
  const bool seff = neast || g.cal || tdreg || nous;
  if (seff || (tds && g.tra)) sm.dets = 'Y';
  if (in.nsed > 1 || seff || tds) {
    for (int t = 1; t <= n; ++t) {
      if (add) {
        fs[t] = S[t] + ee[t] + td[t] + so[t] + rcal[t];
        if (tds) fs[t] += U[t] + rtra[t];
      } else {
        fs[t] = S[t] * ee[t] * td[t] * so[t] * rcal[t];
        if (tds) fs[t] *= U[t] * rtra[t] / 100.0;
      }
    }
    put(fs, 1, n, 0, 0, 1311);
    if (prt && !add) {
      wrtfmt(u, "(//,2X,'FINAL SEASONAL FACTORS',/)");
      prytbl(fs);
    } else if (prt && in.nsed > 1 && (seff || tds)) {
      wrtfmt(u, "(//,2X,'FINAL SEASONAL',/)");
      prytbl(fs);
    }
  } else {
    for (int t = 1; t <= nz; ++t) fs[t] = add ? 0.0 : 100.0;
  }
  // 13. The final transitory.
  double* fu = w.fu.data();
  for (int t = 1; t <= nz; ++t) {
    fu[t] = add ? U[t] + rtra[t] : U[t] * rtra[t];
    if (tds) fu[t] = add ? fu[t] + td[t] : fu[t] * td[t];
  }
  if (g.tra || (add && tds && v.npatd != 0)) sm.dettr = 'Y';
  if (!tds) {
    if (trpres || g.tra) put(fu, 1, nz, 0, 0, 1313);
  } else if (trpres || g.tra || v.npatd != 0) {
    put(fu, 1, nz, 0, 0, 1316);
  }
  // 14. The final irregular.
  double* fi = w.fi.data();
  for (int t = 1; t <= nz; ++t) fi[t] = add ? I[t] + to[t] + rirr[t] : I[t] * to[t] * rirr[t];
  put(fi, 1, nz, 0, 0, 1312);
  if (nouir || g.irr) sm.detu = 'Y';
  // The SA series differs from the stochastic one whenever an effect
  // outside the seasonal went into the trend-cycle, the irregular or the
  // transitory, or one was left in the SA series.
  if (sm.dettc == 'Y' || sm.detu == 'Y' || sm.dettr == 'Y' || g.sa) sm.detsa = 'Y';
  // 15. The transitory-irregular page.
  if (prt) {
    if (trpres || g.tra || nouir || g.irr || (tds && v.npatd != 0)) {
      double* x = w.prt.data();
      for (int t = 1; t <= nz; ++t) x[t] = add ? fu[t] + fi[t] : fi[t] * fu[t] / 100.0;
      wrtfmt(u, add ? "(//,2X,'FINAL TRANSITORY-IRREGULAR',/)" : "(//,2x,'FINAL TRANSITORY-IRREGULAR COMPONENT',/)");
      prytbl(x);
    } else {
      wrtfmt(u, add ? "(//,2X,'FINAL IRREGULAR COMPONENT',/)" : "(//,2X,'FINAL IRREGULAR FACTORS',/)");
      wrtfmt(u, "(4x,'The same as the stochastic irregular.')");
    }
  }

  // The end-of-series window: k = -h .. h stands for position nz + k.
  const int h = fh;
  r.h = h;
  Fdwin &trw = r.trwin, &saw = r.sawin;
  trw.fill(0.0), saw.fill(0.0);
  w.seawin.fill(0.0), w.irwin.fill(0.0), w.trawin.fill(0.0), w.sepwin.fill(0.0), w.orgwin.fill(0.0);
  for (int k = -h; k <= h; ++k) {
    const int t = nz + k;
    if (t < 1) continue;  // a series shorter than the window
    double &tw = fdw(trw, k), &iw = fdw(w.irwin, k), &uw = fdw(w.trawin, k), &sw = fdw(saw, k),
           &ew = fdw(w.seawin, k);
    if (add) {
      tw = T[t] + ls[t] + rtc[t] + rbc[t];
      iw = I[t] + to[t] + rirr[t];
      uw = U[t] + rtra[t] + (tds ? td[t] : 0.0);
      sw = o[t] - (S[t] + ee[t] + td[t] + rcal[t] + sep[t] + so[t]);
      if (tds) sw -= U[t] + rtra[t];
      ew = S[t] + ee[t] + td[t] + so[t] + rcal[t];
      if (tds) ew += U[t] + rtra[t];
    } else {
      tw = T[t] * ls[t] * rtc[t] * rbc[t];
      // The irregular has no forecast of its own: only its effects.
      iw = k <= 0 ? I[t] * to[t] * rirr[t] : to[t] * rirr[t];
      uw = U[t] * rtra[t] * (tds ? td[t] : 1.0);
      sw = o[t] / ((S[t] / 100.0) * ee[t] * td[t] * rcal[t] * so[t] * sep[t]);
      if (tds) sw /= rtra[t] * U[t] / 100.0;
      ew = S[t] * ee[t] * td[t] * so[t] * rcal[t];
      if (tds) ew *= rtra[t] * U[t] / 100.0;
    }
    fdw(w.sepwin, k) = sep[t];
    fdw(w.orgwin, k) = o[t];
  }
  // The trend-cycle's forecasts from the SA series' (in logs from the
  // irregular's effects before they become percent).
  if (v.fortr == 1) {
    for (int k = 1; k <= h; ++k) {
      double& tw = fdw(trw, k);
      if (add)
        tw = fdw(saw, k) - fdw(w.irwin, k) - (tds ? 0.0 : fdw(w.trawin, k));
      else
        tw = fdw(saw, k) / fdw(w.irwin, k) / (tds ? 1.0 : fdw(w.trawin, k) / 100.0);
    }
  }
  const double* w0tr = trw.data() + PVFH;
  const double* w0sa = saw.data() + PVFH;
  const double* w0se = w.seawin.data() + PVFH;
  const double* w0ir = w.irwin.data() + PVFH;
  const double* w0ta = w.trawin.data() + PVFH;
  auto putwin = [&](bool u13) {
    put(w0sa, 1, h, 0, 0, 1409);
    put(w0tr, 1, h, 0, 0, 1410);
    put(w0se, 1, h, 0, 0, 1411);
    put(w0ir, 1, h, 0, 0, 1412);
    if (u13) put(w0ta, 1, h, 0, 0, 1413);
  };
  // Without forcing the revised series is the final one, its forecasts
  // included.
  if (!r.forced) {
    r.ra = r.fa;
    for (int k = 1; k <= h; ++k) ra[nz + k] = fdw(saw, k);
  }
  if (!add) {
    for (int k = 1; k <= h; ++k) fdw(w.irwin, k) *= 100.0;
    putwin(in.trsw == 1 || in.ntrd > 1);
  }
  // The component table file: observations, then the window's forecasts.
  if (in.cmptab) {
    double* c = w.cal.data();
    for (int t = 1; t <= n; ++t) c[t] = add ? ee[t] + td[t] : ee[t] * td[t];
    if (v.iter > 2) tabcod(v.tabtables, PVTABT);
    Tbsin tb;
    tb.title = vrnstr.title;
    tb.ser = o, tb.tc = ft, tb.sa = fa, tb.s = fs, tb.ir = fi, tb.tr = fu, tb.pa = in.pa, tb.cal = c;
    tb.res = in.res, tb.nres = in.nres, tb.cy = in.cy, tb.ltp = in.ltp;
    tb.stc = T, tb.ssa = A, tb.rsa = ra;
    tb.nrt = in.nrt, tb.rtp = in.rttc, tb.rtsa = in.rtsa;
    tb.hpcycle = in.hpcycle, tb.lam = in.lam, tb.first = 1, tb.nz = nz, tb.sp = mq, tb.fmode = 2;
    tb.kunits = v.kunits, tb.nf = h, tb.tdsw = in.tdstoc;
    wrcmpt(tb);
    Tbsfc fc;
    fc.tcw = w0tr, fc.saw = w0sa, fc.sw = w0se, fc.irw = w0ir, fc.trw = w0ta;
    fc.pa = in.pa, fc.cal = c, fc.cy = in.cy, fc.ltp = in.ltp;
    fc.stc = T, fc.ssa = A, fc.rsa = ra;
    fc.hpcycle = in.hpcycle, fc.lam = in.lam, fc.first = 1, fc.last = h, fc.nz = nz, fc.sp = mq;
    wrcmpr(fc);
  }
  // The forecast page, printed only in the full report; its standard
  // errors of the component forecasts are handed over at every level, for
  // the saved tables.
  prsrev(in.psitc, in.psisa, T, A, w.r1.data(), w.r2.data(), w.r3.data(), w.r4.data(), in.sdinno, in.nw, mq, fh,
         in.lam, in.ftc, in.fsa, prt);
  if (prt) wrtfmt(u, "(//,1X,'FORECAST OF FINAL COMPONENT')");
  prfctb(w.orgwin.data() + PVFH, w.sepwin.data() + PVFH, w0tr, w0sa, w0se, w0ta, w0ir, in.sef, w.r1.data(),
         w.r2.data(), w.r3.data(), w.r4.data(), vrnreg.rgflg.data(), mq, v.nouir, v.noutr, v.npatd, v.neast,
         in.ntcd, in.nsed, in.ntrd, in.trsw, in.lam, in.begper, in.begyr, nz, h, in.tdstoc, in.vu, prt);
  // The window's values are what the codes hold in the end (the forecast
  // page stores some of them too).
  putwin(trpres);
  // The forecasts handed back: the series in levels, the final SA series
  // and trend-cycle.  The series' forecasts are the uncorrected ones, with
  // the regression effects its observations have, so that its rates of
  // growth across the forecast origin compare like with like.
  double* of = r.ofc.data();
  std::copy(o + 1, o + nz + 1, of + 1);
  for (int k = 1; k <= fh; ++k) {
    of[nz + k] = o[nz + k];
    fa[nz + k] = fdw(saw, k);
    ft[nz + k] = fdw(trw, k);
  }
  r.done = true;
}

}  // namespace hv
