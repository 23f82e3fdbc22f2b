/*
** tesselpt2: the B and C iterations of the moving-average adjustment and
** the D iteration up to the D 7 trend-cycle; tslp2h, the seasonal half of
** the B iteration.
**
** Invariants: the iterations run over the extended series p1..p4 of
** extpos; h = sp/2 positions at each end have no centred average and get
** their seasonal factors by repeating the factor one year nearer; the
** working mode adjopt.tslmod comes from the mode in force (tslmdf) at the
** start and log-additive iterations work on logarithms of serarr.b1;
** adjopt.tblprt is TPITER, TPITC and TPITD in the three iterations, so
** that hendic takes its B branch only in the B iteration.
*/
#include <algorithm>
#include <cmath>
#include <string>

#include "core/messages.h"
#include "core/runrec.h"
#include "core/vecutl.h"
#include "output/chart.h"
#include "output/savtbl.h"
#include "output/tblcat.h"
#include "output/tblprt.h"
#include "platform/fmtio.h"
#include "records/adjopt.h"
#include "records/cmpst.h"
#include "records/optrec.h"
#include "records/serarr.h"
#include "records/rgmodel.h"
#include "records/serspn.h"
#include "tessel/chktrn.h"
#include "tessel/extval.h"
#include "tessel/hender.h"
#include "tessel/msr.h"
#include "tessel/seatst.h"
#include "tessel/sfilt.h"
#include "tessel/stbhks.h"
#include "tessel/tesselpt.h"
#include "tessel/xrgreg.h"
#include "regarima/snaps.h"

namespace hv {

namespace {

Serbuf sirr{};  // the irregular of the SI ratios (B iteration)
Serbuf sadj{};  // the seasonally adjusted series of the iteration
Serbuf d18b{};  // the calendar factors before the irregular regression's
Serbuf b19{};   // B 19, C 19: the series adjusted by its factors

// Table numbers of the B, C and D variants: base + (iteration - 2).
constexpr int TB2 = 123, TB5 = 132, TB6 = 137, TB7 = 142;
constexpr int TB3 = 127, TB4 = 129, TB8 = 147, TB9 = 152, TC4 = 130, TC9 = 153;
constexpr int TB10 = 155, TB11 = 162, TB13 = 171, TB17 = 176, TB20 = 178;
constexpr int TC1 = 119;
constexpr int TB18 = 225, TB22 = 231, TB19 = 188;
constexpr std::size_t TFSTB1 = 190;  // ftestb1
constexpr int TIRWFC = 208;          // irrwtfcst
// The regression-effect tables and B 1 (composite variants with C).
constexpr int TA6 = 29, TA7 = 30, TA8 = 24, TA8AO = 25, TA8LS = 26, TA8TC = 27, TA8SO = 28;
constexpr int TA9 = 31, TA10 = 32, TA13 = 33, TA16 = 181, TA18 = 7, TA19 = 8, TB1 = 9;
constexpr int TA18C = 293, TA19C = 294, TB1C = 291;
constexpr int TB1G = 10, TB1CG = 292;  // the charts of B 1

bool pseudo() { return adjopt.tslmod == 0 && adjopt.psadd; }

// The irregular of a ratio x about its component c in the working mode.
double rem(double x, double c) { return adjopt.tslmod == 0 ? x / c : x - c; }

/*
** tslp2h: the seasonal half of the B iteration.
**   sfstep  in  1 the first, 2 the second seasonal estimate
**   i1, i2  in  span of the SI ratios; j1, j2 the span of the sigmas
**   sg2, sg in  calsg2 and calsig as they were when the iteration began
** On return tslcmp.d10 holds the seasonal factors from the replaced SI
** ratios over i1..i2 (unless type trend), tslcmp.si the replaced ratios.
*/
void tslp2h(int sfstep, int i1, int i2, int sp, int sg2, int sg, int j1, int j2) {
  const int p2 = extpos.fobpos, p3 = extpos.lobpos, p1 = extpos.fbcpos, p4 = extpos.lfcpos;
  const int h = sp / 2;
  const bool trend = adjopt.adjtyp == 2;
  double* si = tslcmp.si.data();
  double* sf = tslcmp.d10.data();
  tslewr = true;
  if (!trend) {
    if (sfstep == 2) msrcal(si, i1, i2, sp);
    sfilt(sf, si, i1, i2, sp);
  }
  const int m = p3 - p2 + 1;
  int r1 = p2 + h, r2 = p3;
  if (p4 == p3) r2 = p3 - h;
  else if (15 * sp >= m && p1 < p2) r1 = p2;
  if (sfstep == 1) tsltab(si, r1, r2, 3, 1, 1, TB3, r1, r2, false);
  else tsltab(si, p2, p3, 8, 1, 1, TB8, p2, p3, false);
  if (runctl.errflg) return;
  for (int t = i1; t <= i2; ++t)
    sirr[t] = trend ? si[t] : pseudo() ? si[t] - sf[t] + 1.0 : rem(si[t], sf[t]);
  if (sfstep == 1 && adjopt.calsig < 4) {
    int res = 0;
    cochrn(sirr.data(), res, j1, j2);
    fltmap(sg2, sg, extrec.calsg2, adjopt.calsig, res);
  }
  extval(sirr.data(), i1, i2, j1, j2);
  tslprd(si, tslwrk.data(), extrec.xwgt.data(), i1, i2, sp);
  if (sfstep == 1) tsltab(tslwrk.data(), r1, r2, 4, 1, 1, TB4, r1, r2, false);
  else tsltab(tslwrk.data(), p2, p3, 9, 1, 1, TB9, p2, p3, false);
  if (runctl.errflg) return;
  if (!trend) sfilt(sf, si, i1, i2, sp);
}


// The print and save of one regression-effect table: printed over
// i1..i2 when lprt and requested, saved over s1..s2 when requested,
// graphics-saved with lgraf.
void eftab(const double* x, int i1, int i2, int cls, int styp, int itbl, bool lprt, int s1, int s2,
           bool lgraf) {
  if (runctl.auxpas) return;
  const auto k = static_cast<std::size_t>(itbl);
  if (lprt && tblflg.prttab[k]) {
    table(x, i1, i2, cls, 1, styp, nullptr, itbl);
    if (runctl.errflg) return;
  }
  if (tblflg.savtab[k]) {
    savser(x, s1, s2, itbl, false, false);
    if (runctl.errflg) return;
  }
  if (lgraf) savser(x, s1, s2, itbl, true, false);
}

/*
** The start of tesselpt2: the key of the prior adjustment, the move of a
** built-in prior adjustment, the regARIMA effects that enter the
** adjustment (A 6 to A 19) with the combined calendar factors serarr.d18,
** and B 1 with its chart B 1.G.
**   lmodel  in  a regARIMA model is in use
**   vrnreq  in  the signal-extraction module adjusts the series (A 13)
**   lgraf   in  graphics save files are written
**   diag    in  the keys of the iterations are written
** On return rgefkd.rgtd .. rgusr tell which kinds of effect were removed
** from the series before the adjustment (the flags the later tables and
** the E and F tables read).
*/
void p2start(bool lmodel, bool vrnreq, bool lgraf, bool diag, bool spans = true) {
  const int sp = sermap.speriod;
  const int p1 = extpos.fbcpos, p2 = extpos.fobpos, p3 = extpos.lobpos, p4 = extpos.lfcpos;
  const int mode = adjopt.tslmod;  // the A tables' mode: ratios unless additive
  Rgefkd& k = rgefkd;
  auto kd = [&](int e) { return lmodel && k.kind[static_cast<std::size_t>(e)] == 1; };
  k.rgtd = kd(EKTD) && !xrgopt.xtdadj ? 1 : 0;
  k.rghol = kd(EKHOL) && !xrgopt.xholadj ? 1 : 0;
  k.rgao = kd(EKAO) ? 1 : 0;
  k.rgls = kd(EKLS) ? 1 : 0;
  k.rgtc = kd(EKTC) ? 1 : 0;
  k.rgso = kd(EKSO) ? 1 : 0;
  k.rgusea = kd(EKSEAS) ? 1 : 0;
  k.rgusr = kd(EKUSR) ? 1 : 0;
  k.nao = k.rgnao;
  k.ntc = k.ntccol;
  const bool pretd = k.rgtd == 1, prehol = k.rghol == 1, preao = k.rgao == 1, prels = k.rgls == 1,
             pretc = k.rgtc == 1, preso = k.rgso == 1, prersa = k.rgusea == 1, preusr = k.rgusr == 1;
  const Tslopt& fin = tslopt;
  tslcmp.prkind = trnopt.pradj;
  const bool prior = priadj.prfuse > 0;
  const bool xfst = xrgopt.xregst == XRGFST;

  // 1. The prior adjustment in use.
  if (diag) {
    std::string txt;
    if (!prior || xfst) {
      txt = " none";
    } else {
      if (trnopt.pradj == 2) txt += " lom";
      if (trnopt.pradj == 3) txt += " loq";
      if (trnopt.pradj == 4) txt += " lpyear";
      for (int i = 1; i <= trnopt.nprtyp && i <= 2; ++i)
        txt += trnopt.prtype[static_cast<std::size_t>(i)] == 1 ? " temp" : " perm";
      txt.resize(17, ' ');
    }
    wrtfmt(iounit.udgunt, "('prioradj:',a)", txt);
  }

  // 2. The end of the factor series.
  const int nf = p4 - p3;
  const int pend = std::min(nf < sp ? p3 + sp : p4, PLEN);
  const bool lfac = fpeq(trnopt.trnpow, 0.0) || fpeq(trnopt.trnpow, 1.0);
  const bool builtin = !xfst && trnopt.pradj >= 2 && trnopt.pradj <= 4 && lfac && prior;

  // 3. A built-in length-of-period or leap-year adjustment is a calendar
  // effect: out of the calendar-adjusted series, or into the trading-day
  // factors when the model has a trading-day effect.
  if (builtin) {
    static Serbuf pf{};
    if (!prifac(pf.data(), p1, pend, mode)) return;
    double* a2 = serarr.a2.data();
    double* a18 = serarr.a18.data();
    if (k.rgntdc == 0 && !pretd) {
      for (int t = p1; t <= pend; ++t) a18[t] = mode == 1 ? a18[t] - a2[t] + pf[t] : a18[t] / a2[t] * pf[t];
    } else {
      const int j2 = std::min(p1 + priadj.prfnob - 1, PLEN);
      prtdmv(serarr.b1.data(), a18, a2, serarr.rgfac[EKTD].data(), p1, pend, mode, pretd, pf.data(), p1,
             j2);
    }
  }

  // 4. A sliding span's run stores the model's trading-day factors as the
  // span's, while they are compared; they are not when the span has no
  // trading-day effect to estimate (nor holiday factors without a holiday
  // effect that enters the adjustment).
  if (spans && runctl.sspst == SSPRUN) {
    Sspopt& o = sspopt;
    if (!kd(EKTD) && !(xrgopt.xregst > XRGNON && xrgopt.xtdapl)) o.sstdcm = false;
    if (!kd(EKHOL) && k.hlrmv && adjopt.maeast == 0) o.sshlcm = false;
    if (o.sstdcm) stbhks.ssstor(serarr.rgfac[EKTD].data(), p2, p3, SSKTD, serarr.a1.data());
  }

  // 5. The ranges of the tables.
  const int pe = serspn.nfcuse != 0 ? p4 - serspn.nfcuse : p3;
  const int s1 = tblflg.appbct ? p1 : p2;
  const int s2 = tblflg.appfct ? pend : pe;

  // 6. The regression-effect tables.
  const double* td = serarr.rgfac[EKTD].data();
  const double* hol = serarr.rgfac[EKHOL].data();
  double* d18 = serarr.d18.data();
  if (lfac) {
    if (pretd) {
      eftab(td, p2, pe, TCTD, 1, TA6, true, s1, s2, lgraf);
      if (runctl.errflg) return;
      addmul(d18, d18, td, p1, pend, mode);
    }
    if (prehol && adjopt.maeast != 1 && lmodel) {
      eftab(hol, p2, pe, TCHOL, 1, TA7, true, s1, s2, lgraf);
      if (runctl.errflg) return;
      addmul(d18, d18, hol, p1, pend, mode);
    }
    // A 8, the outliers, and its parts.
    const bool ino[4] = {preao || fin.fnlao, prels || fin.fnlls, pretc || fin.fnltc, preso};
    const int ek[4] = {EKAO, EKLS, EKTC, EKSO};
    const int tb[4] = {TA8AO, TA8LS, TA8TC, TA8SO};
    int nin = 0;
    for (bool b : ino) nin += b ? 1 : 0;
    if (nin > 0) {
      static Serbuf otl{};
      const double u = mode == 1 ? 0.0 : 1.0;
      for (int t = 1; t <= PLEN; ++t) otl[static_cast<std::size_t>(t)] = u;
      bool own = false;
      for (int j = 0; j < 4; ++j) {
        if (!ino[j]) continue;
        addmul(otl.data(), otl.data(), serarr.rgfac[static_cast<std::size_t>(ek[j])].data(), p1, pend, mode);
        own = own || (nin == 1 && tblflg.prttab[static_cast<std::size_t>(tb[j])]);
      }
      const bool lp = tblflg.prttab[TA8] || own;
      if (!runctl.auxpas && lp) table(otl.data(), p2, pe, TCOTL, 1, 1, nullptr, TA8);
      if (runctl.errflg) return;
      eftab(otl.data(), p2, pe, TCOTL, 1, TA8, false, s1, s2, lgraf);
      if (runctl.errflg) return;
      for (int j = 0; j < 4; ++j) {
        if (!ino[j]) continue;
        const double* x = serarr.rgfac[static_cast<std::size_t>(ek[j])].data();
        const bool tc = ek[j] == EKTC;
        eftab(x, p2, tc ? pe : p3, TCOTL, 1, tb[j], nin > 1, tc ? s1 : p2, tc ? s2 : p3, lgraf);
        if (runctl.errflg) return;
      }
    }
    if (preusr || (fin.fnlusr && rgefkd.rgnusr > 0)) {
      eftab(serarr.rgfac[EKUSR].data(), p2, pe, TCUSR, 1, TA9, true, s1, s2, lgraf);
      if (runctl.errflg) return;
    }
    if (prersa) {
      eftab(serarr.rgfac[EKSEAS].data(), p2, pe, TCSF, 1, TA10, true, s1, s2, lgraf);
      if (runctl.errflg) return;
    }
    if (vrnreq && kd(EKTRN)) {
      eftab(serarr.rgfac[EKTRN].data(), p2, pe, TCIRR, 1, TA13, true, s1, s2, lgraf);
      if (runctl.errflg) return;
    }
    // A 16: the regARIMA holiday factors combined, in place, with the
    // Easter factors of a first pass (the irregular regression, the third
    // source, is refused); printed only when both entered.
    // Skipped whole when a user-defined mean enters the combined
    // calendar factors only.
    const bool east = adjopt.maeast == 2 && !xrgopt.umuse;
    if (east) {
      double* hf = serarr.rgfac[EKHOL].data();
      const int h2 = nf > 0 ? p4 : std::min(p3 + sp, PLEN);
      addmul(hf, hf, serarr.h1.data(), p1, h2, mode);
    }
    if ((prehol && !xrgopt.umuse) || east) {
      eftab(hol, p2, pe, TCCAF, 1, TA16, prehol && east, s1, s2, lgraf);
      if (runctl.errflg) return;
    }
  }
  const bool comp = cmpst.cmpsta == CMPDIR;
  // A 18, the series adjusted for the calendar effects.
  const bool xcal = xrgopt.xregst >= XRGFIN && (xrgopt.xtdadj || xrgopt.xholadj);
  if (pretd || prehol || adjopt.maeast == 2 || builtin || xcal) {
    eftab(serarr.a18.data(), p2, p3, TCORIG, 2, comp ? TA18C : TA18, true, p2, p3, lgraf);
    if (runctl.errflg) return;
  }
  // A 19, the series adjusted for the outliers.
  if (prels || pretc || preao || preso) {
    static Serbuf a19{};
    for (int t = p2; t <= p3; ++t) a19[static_cast<std::size_t>(t)] = serarr.a1[t];
    for (int e : {EKAO, EKLS, EKTC, EKSO})
      if (k.kind[static_cast<std::size_t>(e)] == 1 && lmodel)
        rmcomp(a19.data(), a19.data(), serarr.rgfac[static_cast<std::size_t>(e)].data(), p2, p3, mode);
    eftab(a19.data(), p2, p3, TCORIG, 2, comp ? TA19C : TA19, true, p2, p3, lgraf);
    if (runctl.errflg) return;
  }
  // B 1, the series entering the iterations.
  if (!xfst && adjopt.maeast != 1) {
    const bool lp = lmodel || prior || adjopt.pritd > 0 || adjopt.maeast == 2 || xrgopt.xregst > XRGFST;
    const int b1e = tblflg.appfct ? p4 : p3;
    eftab(serarr.b1.data(), p1, pe, TCORIG, 2, comp ? TB1C : TB1, lp, s1, b1e, lgraf);
    if (runctl.errflg) return;
    // Its chart, over the backcasts and forecasts too.
    plttab(serarr.b1.data(), serarr.b1.data(), p1, p4, comp ? TB1CG : TB1G, 0, 0, 6, 1);
    if (runctl.errflg) return;
  }
}

}  // namespace

/*
** tesselpt2: the B and C iterations and the D iteration to D 7.
**   lmodel  in  a regARIMA model is in use
**   tslreq  in  the moving-average method adjusts the series
**   vrnreq  in  the signal-extraction module adjusts it (its tables only)
**   lgraf   in  graphics save files are written
** On return (tslreq): serarr.b1 holds D 1, tslcmp.si the SI ratios of the
** D iteration, tslcmp.tal the D 7 trend-cycle, xevfac the C 20
** factors, extrec.xwgt the C 17 weights and tslcmp.d13 the C 13
** irregular; adjopt.tblprt is TPITD.  Returns at once when the abort flag
** is set by a call.  The irregular regression and the moving-average
** Easter adjustment are refused beforehand, so their tables and factors
** never enter here.
*/
void tesselpt2(bool lmodel, bool tslreq, bool vrnreq, bool lgraf) {
  const int sp = sermap.speriod;
  const int p1 = extpos.fbcpos, p2 = extpos.fobpos, p3 = extpos.lobpos, p4 = extpos.lfcpos;
  const int h = sp / 2;
  const bool trend = adjopt.adjtyp == 2;
  const bool dg = runctl.sspst < SSPRUN && runctl.histst < HSTRUN && adjopt.maeast != 1;
  const bool diag = runctl.udgopn && runctl.dglvl > 0 && dg;
  double* b = serarr.b1.data();
  double* T = tslcmp.tal.data();
  double* si = tslcmp.si.data();
  double* S = tslcmp.d10.data();
  double* A = sadj.data();
  double* I = tslcmp.d13.data();
  double* xf = xevfac.data();
  const double* w = extrec.xwgt.data();

  p2start(lmodel, vrnreq, lgraf, diag);
  if (runctl.errflg) return;
  // 7. Without the moving-average adjustment the routine ends here.
  if (!tslreq) return;
  tslewr = true;  // the iterations write the components from here on

  // The filter choice by the global MSR is free outside the sliding-spans
  // re-runs, which fix it for every span.
  if (runctl.sspst != SSPRUN) adjopt.msrfix = SFMSR;

  // Start of the iterations: the working mode and the copy of B 1.
  adjopt.tslmod = adjopt.tslmdf;
  if (adjopt.tslmod == 2)
    for (int t = p1; t <= p4; ++t) b[t] = std::log(b[t]);
  for (int t = p1; t <= p4; ++t) serarr.a3[t] = b[t];
  // The first forecast year of the series carries the prior trading-day
  // factors, as the forecasts of a model without a trading-day effect
  // know nothing of them.
  if (adjopt.pritd > 0 && p4 > p3 && rgefkd.rgtd != 1) {
    const int e = std::min(p3 + sp, PLEN);
    addmul(serarr.a1.data(), serarr.a1.data(), serarr.a4.data(), p3 + 1, e,
           adjopt.tslmdf == 1 ? 1 : 0);
  }
  const int sg2 = extrec.calsg2, sg = adjopt.calsig;
  // The calendar factors of the other sources, which the irregular
  // regression's join after each of its estimates, to the end of the
  // factor series (a year past the observations without forecasts).
  // A first pass cut at the end of the regression span has factors past
  // its last observation up to the end of the series span.
  const int xcut = xrgopt.xregst == XRGFST ? std::max(xrgopt.xfcext, 0) : 0;
  const int pfac = std::min((p4 > p3 ? p4 : p3 + sp) + xcut, PLEN);
  d18b = serarr.d18;
  const double u = adjopt.tslmod == 0 ? 1.0 : 0.0;

  adjopt.tblprt = TPITER;
  adjopt.sfstep = 1;
  for (;;) {
    const int it = adjopt.tblprt - TPITER;  // 0 B, 1 C, 2 D
    // 1-2. The centred 2 x sp average and the SI ratios about it.
    cmaxb(b, T, p1, p4, 2, sp);
    for (int t = p1 + h; t <= p4 - h; ++t) si[t] = rem(b[t], T[t]);
    // 3. Stable seasonality of the SI ratios.
    if (it == 0 && xrgopt.xregst != XRGFST && adjopt.maeast != 1) {
      ftest(si, p2 + h, p3 - h, sp, FTSB1, tblflg.prttab[TFSTB1], false);
      if (runctl.errflg) return;
    }
    // 4. B 2, C 2, D 2.
    {
      const int e = p4 > p3 ? p3 : p3 - h;
      tsltab(T, p2 + h, e, 2, 1, 2, TB2 + it, p2 + h, e, false);
      if (runctl.errflg) return;
    }
    // 5. The first seasonal estimate.
    if (it == 0) {
      const int j1 = adjopt.excludefcst ? p2 + h : p1 + h;
      const int j2 = adjopt.excludefcst ? p3 - h : p4 - h;
      tslp2h(1, p1 + h, p4 - h, sp, sg2, sg, j1, j2);
      if (runctl.errflg) return;
    } else if (!trend) {
      sfilt(S, si, p1 + h, p4 - h, sp);
      const int r1 = p4 > p3 ? (p1 < p2 ? p2 : p2 + h) : p2 + h;
      const int r2 = p4 > p3 ? p3 : p3 - h;
      tsltab(si, r1, r2, 4, 1, 1, TC4 + it - 1, r1, r2, false);
      if (runctl.errflg) return;
    }
    // 6. The factors of the ends, one year nearer.
    if (trend) {
      for (int t = p1; t <= p4; ++t) S[t] = u;
    } else {
      extsea(S, p1 + h, p4 - h, p4, sp, 1, 0.0, 1.0);
    }
    // 7. The preliminary adjusted series.
    if (pseudo()) {
      for (int t = p1; t <= p4; ++t) {
        if (t >= p1 + h && t <= p4 - h) {
          A[t] = b[t] - (S[t] - 1.0) * T[t];
        } else {
          if (S[t] == 0.0) {
            if (!runctl.auxpas) {
              const char* f =
                  "(/,' ERROR: Initial seasonal factor is equal to ',                   'zero - "
                  "cannot continue with',                                  /,'        "
                  "pseudo-additive seasonal adjustment.',/)";
              wrtfmt(filpool.scrunt, f);
              errhdr();
              wrtfmt(iounit.errunt, f);
            }
            abend();
            return;
          }
          A[t] = b[t] / S[t];
        }
      }
    } else {
      for (int t = p1; t <= p4; ++t) A[t] = rem(b[t], S[t]);
    }
    // 8. B 5, B 6 and their C and D variants.
    if (!trend) {
      tsltab(S, p2, p3, 5, 1, 1, TB5 + it, p2, p3, false);
      if (runctl.errflg) return;
    }
    tsltab(A, p2, p3, 6, 1, 2, TB6 + it, p2, p3, false);
    if (runctl.errflg) return;
    // 9. The Henderson trend-cycle of the adjusted series.
    adjopt.sfstep = 2;
    hendic(T, A);
    if (runctl.errflg) return;
    bool repl = false, inspan = false;
    if (adjopt.tslmod == 0) {
      bool withf = true;
      chktrn(T, adjopt.tblprt, 7, tslcmp.trnmrk.data(), withf, inspan);
      repl = withf;
      if (runctl.errflg) return;
    }
    // 10-11. The length in use, and B 7, C 7, D 7.
    if (it == 2 && adjopt.hendl == 0 && diag)
      wrtfmt(iounit.udgunt, "('d7trendma: ',i3)", adjopt.hlenus);
    if (repl && !runctl.auxpas && tblflg.prttab[static_cast<std::size_t>(TB7 + it)]) {
      prttrn(T, tslcmp.trnmrk.data(), p2, p3, 7, TB7 + it);
      if (runctl.errflg) return;
      if (tblflg.savtab[static_cast<std::size_t>(TB7 + it)]) savser(T, p2, p3, TB7 + it, false, false);
    } else {
      tsltab(T, p2, p3, 7, 1, 2, TB7 + it, p2, p3, false);
    }
    if (runctl.errflg) return;
    // 12. The SI ratios about the trend-cycle.
    for (int t = p1; t <= p4; ++t) si[t] = rem(b[t], T[t]);
    // 13. The D iteration goes on in tesselpt3.
    if (it == 2) return;
    // 14. The second seasonal estimate.
    if (it == 0) {
      const int j1 = adjopt.excludefcst ? p2 : p1;
      const int j2 = adjopt.excludefcst ? p3 : p4;
      tslp2h(2, p1, p4, sp, sg2, sg, j1, j2);
      if (runctl.errflg) return;
    } else if (!trend) {
      msrcal(si, p1, p3, sp);
      sfilt(S, si, p1, p4, sp);
      tsltab(si, p2, p3, 9, 1, 1, TC9, p2, p3, false);
      if (runctl.errflg) return;
    }
    // 15-16. Adjusted series of the copy of B 1, and the irregular.
    const double* b1c = serarr.a3.data();
    for (int t = p1; t <= p4; ++t) {
      A[t] = trend ? b1c[t] : pseudo() ? b1c[t] - (S[t] - 1.0) * T[t] : rem(b1c[t], S[t]);
      I[t] = rem(A[t], T[t]);
    }
    // 17. B 10, B 11, B 13 and their C variants.
    if (!trend) {
      tsltab(S, p2, p3, 10, 1, 1, TB10 + it, p2, p3, false);
      if (runctl.errflg) return;
    }
    tsltab(A, p2, p3, 11, 1, 2, TB11 + it, p2, p3, false);
    if (runctl.errflg) return;
    tsltab(I, p2, p3, 13, 1, 3, TB13 + it, p2, p3, false);
    if (runctl.errflg) return;
    // 18. The irregular-component regression on the irregular; its
    // applied factors join the calendar factors of the other sources.
    const int xrs = xrgopt.xregst;
    if (xrs == XRGSPC || xrs == XRGFST) {
      if (xrs == XRGSPC) mdlbak(false);
      tesselmdl(I, adjopt.tslmod, adjopt.tslmdf, adjopt.psadd, adjopt.tblprt, adjopt.pritd, lgraf);
      if (runctl.errflg) return;
      if (xrs == XRGSPC) {
        mdlbak(true);
        if (lmodel) rstmdl(true, false, false);
      }
      const int cm = adjopt.tslmdf == 1 ? 1 : 0;
      for (int t = p1; t <= pfac; ++t) serarr.d18[t] = d18b[static_cast<std::size_t>(t)];
      if (xrgopt.xtdadj || xrgopt.xholadj)
        addmul(serarr.d18.data(), serarr.d18.data(), serarr.xcaf.data(), p1, pfac, cm);
      if (xrs == XRGFST && it == 1 && adjopt.maeast == 0) return;
      if (it == 0 && xrgopt.tdgrp == 0 && xrgopt.stkgrp == 0 && xrgopt.holgrp == 0) {
        xrgopt.xregst = -xrs;
        if (xrs == XRGFST) return;
      }
    }
    // 19. Calendar sigmas decided on the B irregular.
    if (it == 0 && adjopt.calsig < 4) {
      int res = 0;
      cochrn(I, res, p1, p3);
      fltmap(sg2, sg, extrec.calsg2, adjopt.calsig, res);
    }
    // 20-21. Extreme-value weights, B 17 and C 17.
    {
      const int j1 = adjopt.excludefcst ? p2 : p1;
      const int j2 = adjopt.excludefcst ? p3 : p4;
      extval(I, p1, p4, j1, j2);
      // Under the five-year treatment the sigmas by year stand beside the
      // weights (the table reads them from the year of its first row).
      const double* sy = extrec.sigyr.data() + (p2 - 1) / sp;
      const bool byyr = !fpeq(sy[1], DNOTST);
      if (byyr && !runctl.auxpas && tblflg.prttab[static_cast<std::size_t>(TB17 + it)]) {
        table(w, p2, p3, 17, 1, 4, sy, TB17 + it);
        if (runctl.errflg) return;
        if (tblflg.savtab[static_cast<std::size_t>(TB17 + it)]) savser(w, p2, p3, TB17 + it, false, false);
        if (runctl.errflg) return;
        if (it == 1 && lgraf) savser(w, p2, p3, TB17 + it, true, false);
      } else {
        tsltab(w, p2, p3, 17, 1, 1, TB17 + it, p2, p3, it == 1 && lgraf);
      }
      if (runctl.errflg) return;
    }
    // 22. The calendar sigmas in use, one key per period.
    if (it == 1 && diag && (adjopt.calsig == 1 || adjopt.calsig == 2))
      for (int k = 1; k <= sp; ++k)
        wrtfmt(iounit.udgunt, "('calendarsigma.',i2.2,': ',f10.2)", k,
               adjopt.irrsd[static_cast<std::size_t>(k)]);
    if (it == 1 && p4 > p3 && !adjopt.excludefcst) {
      tsltab(w, p3 + 1, p4, 17, 1, 1, TIRWFC, p3 + 1, p4, false);
      if (runctl.errflg) return;
    }
    // 23. The combined trading-day (and calendar) factors of prior daily
    // weights combined with the estimated ones.
    const bool xapl = xrgopt.xtdadj || xrgopt.xholadj;
    const bool xrun = xrgopt.xregst == XRGSPC || xrgopt.xregst == XRGFST;
    // (the state is 3 after the B iteration's combination, 4 after the
    // C iteration's)
    if (xrgopt.xtdadj && adjopt.pritd >= 3) {
      const int c1 = tblflg.appbct ? p1 : p2, c2 = tblflg.appfct ? pfac : p3;
      for (const auto& [f, tb] : {std::pair{serarr.xtdf.data(), TB18}, std::pair{serarr.d18.data(), TB22}}) {
        if (tb == TB22 && !xrgopt.xholadj) continue;
        const int k = tb + it;
        if (!runctl.auxpas && tblflg.prttab[static_cast<std::size_t>(k)]) {
          table(f, p2, p3, TCXRB, tb == TB18 ? 1 : 2, 1, nullptr, k);
          if (runctl.errflg) return;
        }
        if (!runctl.auxpas && tblflg.savtab[static_cast<std::size_t>(k)]) savser(f, c1, c2, k, false, false);
        if (runctl.errflg) return;
        if (it == 1 && lgraf && !runctl.auxpas) savser(f, c1, c2, k, true, false);
        if (runctl.errflg) return;
      }
    }
    // 24. A first pass of the irregular regression ends with the C
    // iteration.
    if (xrgopt.xregst == XRGFST && it == 1 && adjopt.maeast != 1) return;
    // 25. Extreme-value factors.
    for (int t = p1; t <= p4; ++t)
      xf[t] = adjopt.tslmod == 0 ? I[t] / ((I[t] - 1.0) * w[t] + 1.0) : (1.0 - w[t]) * I[t];
    // 26. The series the modified series is made from: B 1, or, when
    // the irregular regression's factors are applied, the series as read
    // adjusted for the regARIMA effects, the prior factors and all the
    // calendar factors (as ratios in a log-additive run).
    const double* bsrc = b1c;
    if (xapl && xrun) {
      double* o = b19.data();
      const int md = adjopt.tslmdf == 1 ? 1 : 0;
      for (int t = p1; t <= p4; ++t) o[t] = serarr.a1[t];
      const Rgefkd& k = rgefkd;
      const std::pair<int, int> pre[] = {{EKLS, k.rgls}, {EKAO, k.rgao}, {EKTC, k.rgtc},
                                         {EKSO, k.rgso}, {EKSEAS, k.rgusea}, {EKUSR, k.rgusr}};
      for (const auto& [e, on] : pre)
        if (on == 1) rmcomp(o, o, serarr.rgfac[static_cast<std::size_t>(e)].data(), p1, p4, md);
      if (priadj.prfuse > 0) rmcomp(o, o, serarr.a2.data(), p2, p3, md);
      if (pseudo()) {
        for (int t = p1; t <= p4; ++t)
          o[t] = trend ? I[t] / serarr.d18[t] * T[t] : (I[t] / serarr.d18[t] + S[t] - 1.0) * T[t];
      } else {
        rmcomp(o, o, serarr.d18.data(), p1, p4, md);
      }
      if (adjopt.tslmod == 2)
        for (int t = p1; t <= p4; ++t) o[t] = std::log(o[t]);
      tsltab(o, p2, p3, 19, 1, 2, TB19 + it, p2, p3, false);
      if (runctl.errflg) return;
      bsrc = o;
    }
    // 27. The series adjusted for the calendar factors.
    if (it == 1 && xrgopt.xregst == XRGSPC)
      rmcomp(serarr.a18.data(), serarr.a1.data(), serarr.d18.data(), p2, p3,
             adjopt.tslmdf == 1 ? 1 : 0);
    // 28. The series modified for extremes.
    for (int t = p1; t <= p4; ++t) {
      const double bt = bsrc[t];
      if (pseudo())
        b[t] = trend ? I[t] / xf[t] * T[t] : (I[t] / xf[t] - 1.0 + S[t]) * T[t];
      else
        b[t] = rem(bt, xf[t]);
    }
    // 29. B 20, C 20.
    tsltab(xf, p2, p3, 20, 1, 1, TB20 + it, p2, p3, it == 1 && lgraf);
    if (runctl.errflg) return;
    // 30. The next iteration.
    adjopt.sfstep = 1;
    adjopt.tblprt += 1;
    tsltab(b, p2, p3, 1, 1, 2, TC1 + it, p2, p3, false);
    if (runctl.errflg) return;
  }
  (void)u;
}

void tslcal(bool lmodel, bool vrnreq) {
  const bool aux = runctl.auxpas;
  runctl.auxpas = true;
  p2start(lmodel, vrnreq, false, false, false);
  runctl.auxpas = aux;
}

}  // namespace hv
