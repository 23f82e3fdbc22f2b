/*
** tesselpt3: the D iteration from D 8 on and the final tables: the SI
** ratios D 8, their tests, the replacement values D 9, the seasonal
** factors D 10 (filter chosen by the global MSR, optional shrinkage), the
** adjusted series D 11, the trend-cycle D 12 (bias-corrected in the
** log-additive mode), the irregular D 13, their charts D 10.G to D 13.G,
** the combined factors D 16 and the series of tslfin the E and F tables
** read.
**
** Invariants: positions pB..pE of extpos (D 10 and D 16 one year beyond);
** u, the neutral value, is 1 in working mode 0 and 0 otherwise; a
** log-additive run leaves tslmod 0 and serarr.b1 exponentiated; the
** calendarsigma choice as read (adjopt.calopt) decides where D 10 is made,
** the treatment in force (adjopt.calsig) what extval does; tblprt is
** TPFINL on return.
*/
#include <cmath>

#include "core/dates.h"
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
#include "records/frcopt.h"
#include "records/hstopt.h"
#include "records/optrec.h"
#include "records/serarr.h"
#include "records/serdsc.h"
#include "records/serspn.h"
#include "tessel/chktrn.h"
#include "tessel/d8brpt.h"
#include "tessel/extval.h"
#include "tessel/force.h"
#include "tessel/hender.h"
#include "tessel/msr.h"
#include "tessel/seatst.h"
#include "tessel/sfilt.h"
#include "tessel/stbhks.h"
#include "tessel/shrink.h"
#include "tessel/tesselpt.h"

namespace hv {

namespace {

constexpr int TD8 = 148, TD8F = 194, TD8B = 149, TD9 = 154, TD9A = 195, TASF = 197;
constexpr int TD10 = 157, TD10P = 158, TARS = 160, TSNS = 161, TD11 = 164, TD11F = 206, TRSF = 196;
constexpr int TD12 = 167, TD12F = 207, TBIAS = 169, TD13 = 173, TD13P = 174, TD16 = 182,
              TD16P = 183;
constexpr int TD11A = 209, TD11R = 210, TFFC = 217;
constexpr int TFSD = 159, TFAD = 184, TD11C = 165, TD12L = 168, TD12C = 170, TD13A = 175, TD18 = 185;
// The charts D 10.G to D 13.G.
constexpr int TD10G = 202, TD11G = 203, TD12G = 204, TD13G = 205;

Serbuf ars{};  // D 10 before the regression seasonal and seasonal-outlier effects
Serbuf wpr{};  // the prior factors with the effects that leave the irregular (W)
Serbuf sac{};  // D 11 with the transform constant
Serbuf tac{};  // D 12 with the transform constant

bool prt(int t) { return tblflg.prttab[static_cast<std::size_t>(t)]; }
bool sav(int t) { return tblflg.savtab[static_cast<std::size_t>(t)]; }

// x (+) y and x (-) y of the working mode: sums unless multiplicative.
double cmb(double x, double y, int mode) { return mode != 0 ? x + y : x * y; }
double rmv(double x, double y, int mode) { return mode != 0 ? x - y : x / y; }

// Table t printed over i1..i2 (with its percent companion tp printing it
// too), saved over s1..s2 and, in percent, as tp; with lgraf the
// graphics copy whatever the save flag says.
void fintab(const double* x, int i1, int i2, int cls, int opt, int styp, int t, int tp, int s1,
            int s2, bool lgraf) {
  if (runctl.auxpas) return;
  if (prt(t) || (tp > 0 && prt(tp))) {
    table(x, i1, i2, cls, opt, styp, nullptr, t);
    if (runctl.errflg) return;
  }
  if (sav(t)) savser(x, s1, s2, t, false, false);
  if (runctl.errflg) return;
  if (tp > 0 && sav(tp)) savser(x, s1, s2, tp, false, adjopt.tslmod != 1);
  if (runctl.errflg) return;
  if (lgraf) savser(x, s1, s2, t, true, false);
}

/*
** frcstp: the forcing of D 11's yearly totals into safin (step 22).
**   d11, a1    in      D 11 and the series as prepared (constant removed)
**   safin      in/out  D 11 in, the forced series over pF..fe out (fe the
**                      last forecast with usefcst, else pL)
**   mode       in      the working mode (0 multiplicative, 1 additive)
**   cnst       in      a transform constant was given: nonpositive forced
**                      values are set to 0 and the series forced again
** Prints and saves D 11.A (209) with its residual-seasonality test and the
** forcing factors (217) with their NOTEs.  Returns with the abort flag set
** when the forcing fails.
*/
void frcstp(const double* d11, const double* a1, double* safin, int pF, int pL, int pE, int mode,
            bool cnst, bool lgraf) {
  const int sp = sermap.speriod;
  const int fe = frcopt.frcufc ? pE : pL;
  static Serbuf tgt{}, wrk{};
  // The target: the original, the series adjusted for calendar effects,
  // for the permanent prior factors, or for both.
  const double* a18 = serarr.a18.data();
  const double* a3p = serarr.a3p.data();
  const double* d18 = serarr.d18.data();
  for (int t = 1; t <= fe; ++t) {
    double v = a1[t];
    if (frcopt.frctgt == 1) v = a18[t];
    if (frcopt.frctgt == 2) v = a3p[t];
    if (frcopt.frctgt == 3) v = rmv(a3p[t], d18[t], mode);
    tgt[static_cast<std::size_t>(t)] = v;
  }
  if (frcopt.frctyp == 1) {
    if (!frcdnx(tgt.data(), d11, safin, pF, fe, sp, frcopt.frcbeg)) return;
  } else {
    if (!frcreg(tgt.data(), d11, safin, pF, fe, sp, cmpst.cmpsta)) return;
  }
  // Nonpositive forced values of a series with a transform constant: set
  // to zero and the corrected series prorated to the same target.
  bool zero = false, still = false;
  if (mode != 1 && cnst) {
    for (int t = pF; t <= fe; ++t) {
      if (safin[t] <= 0.0) {
        safin[t] = 0.0;
        zero = true;
      }
    }
    if (zero) {
      const double lam = frcopt.frclam, rho = frcopt.frcrho;
      frcopt.frclam = 0.5;
      frcopt.frcrho = 0.0;
      for (int t = 1; t <= fe; ++t) wrk[static_cast<std::size_t>(t)] = safin[t];
      const bool ok = frcreg(tgt.data(), wrk.data(), safin, pF, fe, sp, cmpst.cmpsta);
      frcopt.frclam = lam;
      frcopt.frcrho = rho;
      if (!ok) return;
      for (int t = pF; t <= fe; ++t) still = still || safin[t] <= 0.0;
    }
  }
  fintab(safin, pF, pL, 11, 2, 2, TD11A, 0, pF, pL, lgraf);
  if (runctl.errflg) return;
  if (zero && !runctl.auxpas) {
    for (int un : {iounit.outunt, iounit.errunt}) {
      writln("NOTE: Values <= 0 were found in the forced seasonally adjusted series.", un, 0, true);
      writln("      These values were corrected by replacing the negative values with zero", un, 0,
             false);
      writln("      and prorating the modified forced seasonallyadjusted series with", un, 0, false);
      writln("      the target series.", un, 0, false);
    }
  }
  if (!runctl.auxpas) {
    ftest(safin, pF, pL, sp, FTRES, prt(TD11A) && prt(TRSF), false);
    if (runctl.errflg) return;
  }
  // The forcing factors: D 11 against the forced series, -999 where a
  // forced value stayed nonpositive.
  for (int t = pF; t <= fe; ++t) {
    double f = rmv(d11[t], safin[t], mode);
    if (still) f = safin[t] > 0.0 ? d11[t] / safin[t] : DNOTST;
    wrk[static_cast<std::size_t>(t)] = f;
  }
  fintab(wrk.data(), pF, pL, 11, 6, 1, TFFC, 0, pF, fe, lgraf);
  if (runctl.errflg) return;
  if (still && !runctl.auxpas) {
    for (int un : {iounit.outunt, iounit.errunt}) {
      writln("NOTE: Values <= 0 were found in the final forced seasonally adjusted series.", un, 0,
             true);
      writln("      Forcing factors for these observations were set to -999.", un, 0, false);
    }
  }
}

// The seasonal factors a history run projects beyond its last
// observation, to the history's factor-forecast file (table 265): the
// run's end date, then one factor a line.
void sfhist(const double* d10, int pL, int pE, int sp) {
  const int u = hstopt.hunit;
  if (u <= 0 || !tblflg.savtab[265] || pE <= pL) return;
  Date d{};
  addate(hstopt.hstart, sp, hstopt.run - 1, d);
  wrtfmt(u, "(2i5)", d.year, d.period);
  for (int t = pL + 1; t <= pE; ++t) wrtfmt(u, "(1x,e21.14)", d10[t]);
}

}  // namespace

bool prior_carries_effects() {
  const Rgefkd& ef = rgefkd;
  return ef.rgls == 1 || ef.rgao == 1 || ef.rgtc == 1 || ef.rgusr == 1;
}

/*
** tesselpt3: see the file header.
**   lgraf  in  graphics save files are written
** Reads tslcmp.si, tslcmp.tal, xevfac (C 20), tslcmp.d13 (C 13, in
** logarithms in a log-additive run), extrec.xwgt (C 17) and serarr.b1,
** serarr.a1 as tesselpt2 left them, the regARIMA effect factors of
** serarr.rgfac with the flags of rgefkd, the calendar factors serarr.d18,
** the prior factors serarr.a2 and priadj, and the transform constant.
*/
void tesselpt3(bool lgraf) {
  const int sp = sermap.speriod;
  const int pB = extpos.fbcpos, pF = extpos.fobpos, pL = extpos.lobpos, pE = extpos.lfcpos;
  const int nf = pE - pL;
  double u = adjopt.tslmod == 0 ? 1.0 : 0.0;
  const bool dg = runctl.sspst < SSPRUN && runctl.histst < HSTRUN && adjopt.maeast != 1;
  const bool diag = runctl.udgopn && runctl.dglvl > 0;
  // The first pass writes no diagnostics keys: the final pass writes
  // each of them once, with its own values.
  const bool fpkeys = adjopt.maeast != 1;
  const bool ctype = adjopt.adjtyp < 2;
  double* si = tslcmp.si.data();
  double* d8 = tslcmp.d8.data();
  double* d9 = tslcmp.d9.data();
  double* d10 = tslcmp.d10.data();
  double* d11 = tslcmp.d11.data();
  double* d13 = tslcmp.d13.data();
  double* tal = tslcmp.tal.data();
  double* c20 = xevfac.data();
  tslewr = true;  // the D tables, c20, modsa and modirr below
  double* b1 = serarr.b1.data();
  double* a1 = serarr.a1.data();
  const double* c17 = extrec.xwgt.data();
  const int sfe = tblflg.appfct ? (nf > 0 ? pE : pL + sp) : pL;  // end of the factor saves
  const int sfb = tblflg.appbct ? pB : pF;
  const int sse = tblflg.appfct && nf > 0 ? pE : pL;

  // 2. Seasonal factors without calendar sigmas.
  const bool sfdiag = fpkeys && (diag && runctl.histst < HSTRUN ? true : sav(TASF));
  if (ctype && adjopt.calopt == 1) {
    sfmsr(d10, si, pB, pL, pE, prt(TASF) && !runctl.auxpas, sfdiag);
    if (runctl.errflg) return;
  }
  // 3. D 8.
  for (int t = pB; t <= pE; ++t) d8[t] = cmb(si[t], c20[t], adjopt.tslmod);
  fintab(d8, pF, pL, 8, 1, 1, TD8, 0, pF, sse, lgraf);
  if (runctl.errflg) return;
  // 4. The tests of D 8 (the Kruskal-Wallis test reorders its input).  A
  // sliding span's run makes them silent or not: the spans' table of
  // tests reads them.
  const bool spnrun = runctl.sspst == SSPRUN;
  if ((!runctl.auxpas || spnrun) && adjopt.maeast != 1) {
    if (prt(TD8F) && !runctl.auxpas) table(d8, 0, 0, 8, 2, 0, nullptr, TD8F);
    if (runctl.errflg) return;
    ftest(d8, pF, pL, sp, FTSTBL, prt(TD8F), false);
    if (runctl.errflg) return;
    kwtest(d8, pB, pL, sp, prt(TD8F));
    for (int t = pB; t <= pE; ++t) d8[t] = cmb(si[t], c20[t], adjopt.tslmod);
    mstest(d8, pB, pL, sp, prt(TD8F));
    if (runctl.errflg) return;
    combft(prt(TD8F));
    if (runctl.errflg) return;
  }
  // 5. Calendar sigmas: the SI ratios replaced again, then D 10.
  if (adjopt.calopt > 1) {
    for (int t = pB; t <= pL; ++t) si[t] = d8[t];
    tslprd(si, tslwrk.data(), c17, pB, pL, sp);
    if (ctype) {
      sfmsr(d10, si, pB, pL, pE, prt(TASF) && !runctl.auxpas, sfdiag);
      if (runctl.errflg) return;
    }
  }
  // 6. D 8.B.
  if (prt(TD8B) || sav(TD8B) || (diag && dg)) {
    prtd8b(d8, c17, pF, pL, TD8B, prt(TD8B), sav(TD8B), lgraf, fpkeys);
    if (runctl.errflg) return;
  }
  // 7. D 9.
  for (int t = pB; t <= pE; ++t) {
    d9[t] = fpeq(c20[t], u) ? -999.0 : si[t];
    tslcmp.d12[t] = u;
  }
  fintab(d9, pF, pL, 9, 1, 5, TD9, 0, pF, sse, lgraf);
  if (runctl.errflg) return;
  // 8. D 9.A and the factors of the year after the last forecast.
  if (adjopt.maeast != 1 && ctype) {
    if (prt(TD9A) && !runctl.auxpas) {
      table(d9, 0, 0, 9, 2, 5, nullptr, TD9A);
      if (runctl.errflg) return;
      prtd9a(true);
    } else if (diag) {
      prtd9a(false);
    }
    if (runctl.errflg) return;
  }
  if (ctype) extsea(d10, pB, pE, pE + sp, sp, 1, 0.5, 1.0);
  const int nx = pE + sp;
  // 9. D 10 and the preliminary adjusted series.
  if (!ctype) {
    for (int t = 1; t <= pE; ++t) d11[t] = b1[t];
    for (int t = 1; t <= nx; ++t) d10[t] = u;
  } else if (!adjopt.psadd || adjopt.tslmod != 0) {
    for (int t = pB; t <= pE; ++t) d11[t] = rmv(b1[t], d10[t], adjopt.tslmod);
    if (adjopt.tslmod == 2) {
      adjopt.tslmod = 0;
      expvec(d10, pB, nx);
      expvec(si, pB, pE);
      expvec(d8, pB, pE);
      expvec(b1, pB, pE);
      for (int t = pB; t <= pE; ++t) c20[t] = d8[t] / si[t];
    }
  } else {
    for (int t = pB; t <= pE; ++t) {
      d11[t] = b1[t] - (d10[t] - 1.0) * tal[t];
      if (d11[t] <= 0.0) obsflg[static_cast<std::size_t>(t)] = false;
    }
  }
  // The regression seasonal and seasonal-outlier effects of the model
  // belong to the seasonal factors.
  const bool prersa = rgefkd.rgusea == 1, preso = rgefkd.rgso == 1;
  const bool lars = (prersa || preso || (!ctype && sav(TARS))) && !(ctype && adjopt.psadd && adjopt.tslmod == 0);
  if (lars) {
    for (int t = 1; t <= pE; ++t) ars[static_cast<std::size_t>(t)] = d10[t];
    if (prersa) addmul(d10, d10, serarr.rgfac[EKSEAS].data(), pB, pE, adjopt.tslmod);
    if (preso) addmul(d10, d10, serarr.rgfac[EKSO].data(), pB, pE, adjopt.tslmod);
    if (adjopt.censea) sfstbl(d10, pB, pE, sp, adjopt.sfper.data());
  }
  if (ctype && adjopt.shrink > 0) {
    for (int t = 1; t <= pE; ++t) tslcmp.sns[t] = d10[t];
    prsqdf(si, d10, adjopt.sfcur, adjopt.shrink, adjopt.tslmod, sp);
    if (runctl.errflg) return;
  }
  // 10. D 10 output.
  if (!ctype) {
    if (!runctl.auxpas) {
      if (sav(TD10)) savser(d10, sfb, sfe, TD10, false, false);
      if (sav(TD10P)) savser(d10, sfb, sfe, TD10P, false, adjopt.tslmod != 1);
      if ((prersa || preso) && sav(TARS)) savser(ars.data(), pF, pL, TARS, lgraf, false);
      // No D 10, so no chart of it; a request for the chart is answered.
      if (prt(TD10G) && adjopt.maeast != 1 && !runctl.auxpas)
        chart_note(TD10G, " since an adjustment of type trend estimates no seasonal factors.");
    }
  } else {
    fintab(d10, pF, pL, 10, 1, 1, TD10, TD10P, sfb, sfe, lgraf);
    if (runctl.errflg) return;
    // The chart of the factors with the year after the last observation
    // (percentages unless additive; a log-additive run's factors are
    // ratios here).
    if (adjopt.maeast != 1) {
      plttab(d10, d10, pF, pL + sp, TD10G, 0, adjopt.tslmod != 1 ? 1 : 0, 7, 1);
      if (runctl.errflg) return;
    }
    if (prersa || preso) {
      fintab(ars.data(), pF, pL, 10, 1, 1, TARS, 0, pF, pL, lgraf);
      if (runctl.errflg) return;
    }
    // The seasonal differences of a pseudo-additive adjustment.
    if (adjopt.psadd && adjopt.tslmod == 0) {
      static Serbuf fsd{};
      for (int t = pB; t <= pE; ++t) fsd[static_cast<std::size_t>(t)] = (d10[t] - 1.0) * tal[t];
      fintab(fsd.data(), pF, pL, 10, 2, 1, TFSD, 0, sfb, tblflg.appfct ? pE : pL, false);
      if (runctl.errflg) return;
    }
    if (adjopt.shrink > 0 && !runctl.auxpas) {
      // The table before shrinkage carries no shrinkage note.
      const int keep = adjopt.shrink;
      if (prt(TSNS)) {
        adjopt.shrink = -keep;
        table(tslcmp.sns.data(), pF, pL, 10, 1, 1, nullptr, TSNS);
        adjopt.shrink = keep;
        if (runctl.errflg) return;
      }
      if (sav(TSNS)) savser(tslcmp.sns.data(), pF, pL, TSNS, false, false);
      if (runctl.errflg) return;
    }
    adjopt.tslmod = adjopt.tslmdf;
  }
  // A sliding span's seasonal factors.
  if (spnrun) stbhks.ssstor(d10, pF, pL, SSKSF, a1);
  // A history run's seasonal factors end it unless it collects more.
  const Hstopt& hs = hstopt;
  const bool hstrun = runctl.histst == HSTRUN;
  const bool hsa = hstrun && (hs.hstsa || hs.hstsac);
  const bool htr = hstrun && (hs.hsttr || hs.hsttrc);
  if (hstrun && hs.hstsf) {
    stbhks.rvstor(d10, pL, adjopt.tslmod, RVKSF, sp, serdsc.cmpop, cmpst.cmpsta);
    sfhist(d10, pL, pE, sp);
    if (!hsa && !htr) return;
  }
  // 11. The preliminary adjusted series.
  for (int t = pB; t <= pE; ++t) tslcmp.psa[t] = d11[t];
  const int pN = pL + (nf > 0 ? nf : sp);
  // 12. The final trend-cycle.
  double* bias = tslcmp.bias.data();
  if (adjopt.adjtyp == 1) {
    for (int t = pB; t <= pE; ++t) d11[t] = b1[t];
  }
  hendic(tal, d11);
  if (runctl.errflg) return;
  if (adjopt.hendl == 0 && diag && dg)
    wrtfmt(iounit.udgunt, "('finaltrendma: ',i3)", adjopt.hlenus);
  if (adjopt.tslmod == 2) {
    expvec(tal, pB, pE);
    lgbias(tal, d10, d13, pB, pE, bias, sp);
    if (runctl.errflg) return;
    adjopt.tslmod = 0;
    u = 1.0;
  }
  bool trnrep = false, inspan = true;
  if (adjopt.tslmod == 0) {
    bool withf = nf > 0 && prt(TD12F);
    chktrn(tal, adjopt.tblprt, 12, tslcmp.trnmrk.data(), withf, inspan);
    trnrep = withf || !inspan;
    if (runctl.errflg) return;
  }
  const int mode = adjopt.tslmod;
  const Rgefkd& ef = rgefkd;
  const bool pretd = ef.rgtd == 1, prehol = ef.rghol == 1, prels = ef.rgls == 1,
             preao = ef.rgao == 1, pretc = ef.rgtc == 1, preusr = ef.rgusr == 1;
  // The holiday effect leaves the adjusted series (keepholiday=no, or a
  // holiday effect estimated somewhere); off, D 18 carries no holiday.
  const bool holrmv = ef.hlrmv;
  const bool trendtc = mdlopt.trndtc;
  const double* ls = serarr.rgfac[EKLS].data();
  const double* ao = serarr.rgfac[EKAO].data();
  const double* tc = serarr.rgfac[EKTC].data();
  const double* usr = serarr.rgfac[EKUSR].data();
  const double* a2 = serarr.a2.data();
  // 1. (set-up) The work copy of the prior factors, and whether they
  // enter E 2.  Only positions pB .. pE of the copy change, and only they
  // go back (step 33): the rest of the arrays is neither read nor written.
  for (int t = pB; t <= pE; ++t) wpr[static_cast<std::size_t>(t)] = serarr.a2[t];
  const bool e2p = priadj.prfuse > 0 && priadj.prfnob > 0;
  if (prels) addmul(wpr.data(), wpr.data(), ls, pB, pE, mode);
  if (preao) addmul(wpr.data(), wpr.data(), ao, pB, pE, mode);
  if (pretc) addmul(wpr.data(), wpr.data(), tc, pB, pE, mode);
  if (preusr) addmul(wpr.data(), wpr.data(), usr, pB, pE, mode);
  if (adjopt.adjtyp == 2) {
    for (int t = 1; t <= pE; ++t) d11[t] = a1[t];
    for (int t = 1; t <= pN; ++t) tslcmp.d16[t] = u;
  } else {
    for (int t = pB; t <= pE; ++t) {
      if (adjopt.psadd && mode == 0) {
        d11[t] = a1[t] - (d10[t] - 1.0) * tal[t];
        if (d11[t] <= 0.0) obsflg[static_cast<std::size_t>(t)] = false;
      } else {
        d11[t] = rmv(a1[t], d10[t], mode);
      }
    }
    for (int t = pB; t <= pN; ++t) tslcmp.d16[t] = d10[t];
  }
  // 13. The calendar factors D 18: the regARIMA trading-day and holiday
  // factors and those of the irregular regression.  A kept holiday effect
  // stays in the series: its factors leave D 18.  With a user-defined mean
  // the regression's factors hold the mean too and cannot be parted from
  // the holiday, so D 18 is made again of the trading-day factors alone:
  // the regARIMA ones, else the prior ones (A 4).
  double* d18 = serarr.d18.data();
  const bool east = adjopt.maeast == 2;
  const bool xhol = xrgopt.xregst > 0 && xrgopt.xholadj;
  if (!holrmv && (east || xhol || prehol)) {
    if (!xrgopt.umgiv) {
      rmcomp(d18, d18, serarr.rgfac[EKHOL].data(), pB, pN, mode);
    } else {
      for (int t = 1; t <= PLEN; ++t) d18[t] = u;
      if (pretd)
        addmul(d18, d18, serarr.rgfac[EKTD].data(), pB, pN, mode);
      else if (adjopt.pritd > 0)
        addmul(d18, d18, serarr.a4.data(), pB, pN, mode);
    }
  }
  const bool xreg = xrgopt.xregst > 0 && (xrgopt.xtdadj || (xhol && holrmv));
  const bool cal = pretd || prehol || east || adjopt.pritd > 0 || xreg;
  if (cal) {
    if (ctype || adjopt.adjtyp == 2) rmcomp(d11, d11, d18, pB, pE, mode);
    addmul(tslcmp.d16.data(), tslcmp.d16.data(), d18, pB, pN, mode);
  }
  // 14. The prior factors.
  if ((!pretd || adjopt.pritd == 0) && tslcmp.prkind > 1) {
    for (int t = pB; t <= pN; ++t) {
      const int k = t - pB + 1;  // the combined prior factors start at the first backcast
      if (k >= 1 && k <= priadj.prfnob) tslcmp.d16[t] = cmb(tslcmp.d16[t], priadj.prfact[static_cast<std::size_t>(k)], mode);
    }
  }
  const bool perm = priadj.nprm > 0 && trnopt.nprtyp > 0 && priadj.prmidx > 0;
  if (priadj.prfuse > 0 && (perm || tslcmp.prkind > 1)) {
    rmfctr(d11, a2, pB, pE, mode);
    if (runctl.errflg) return;
  }
  // 15. The irregular.
  for (int t = pB; t <= pE; ++t) d13[t] = rmv(d11[t], tal[t], mode);
  // 16. The effects the tessel spec removes from the final adjusted series.
  if (tslopt.fnlao && ef.nao > 0) rmcomp(d11, d11, ao, pB, pE, mode);
  if (tslopt.fnlls && ef.rgnls > 0) rmcomp(d11, d11, ls, pB, pE, mode);
  if (tslopt.fnltc && ef.ntc > 0) rmcomp(d11, d11, tc, pB, pE, mode);
  if (tslopt.fnlusr && ef.rgnusr > 0) rmcomp(d11, d11, usr, pB, pE, mode);
  // 17. The regression effects out of the irregular.
  if (prels && ef.rgnls > 0) rmcomp(d13, d13, ls, pB, pE, mode);
  if (preao && ef.nao > 0) rmcomp(d13, d13, ao, pB, pE, mode);
  if (pretc && ef.ntc > 0) rmcomp(d13, d13, tc, pB, pE, mode);
  if (preusr) rmcomp(d13, d13, usr, pB, pE, mode);
  // 18. The temporary prior factors.
  const bool tmp = priadj.prfuse > 0 && priadj.ntmp > 0 && priadj.tmpidx > 0;
  if (tmp) {
    for (int t = pB; t <= pE; ++t) {
      double f = u;
      if (!prifct(true, t, f)) return;
      d11[t] = rmv(d11[t], f, mode);
    }
  }
  // 19. The transform constant, D 11 and the residual seasonality of it.
  const double c = priadj.prcnst;
  const bool cnst = !fpeq(c, DNOTST);
  const bool frc = frcopt.frctyp > 0;
  if (cnst) {
    bool neg = false;
    for (int t = 1; t <= pE; ++t) sac[static_cast<std::size_t>(t)] = d11[t];
    for (int t = pF; t <= pE; ++t) {
      a1[t] -= c;
      d11[t] -= c;
      if (d11[t] <= 0.0 && mode != 1) {
        if (frc) d11[t] = 0.0;
        if (dg) neg = true;
      }
    }
    fintab(d11, pF, pL, 11, 1, 2, TD11, 0, pF, pL, lgraf);
    if (runctl.errflg) return;
    if (neg && !runctl.auxpas) {
      for (int un : {iounit.outunt, iounit.errunt}) {
        writln("NOTE: Negative values were created in the seasonally adjusted series when ", un, 0, true);
        writln("      removing the temporary constant.", un, 0, false);
        if (frc) {
          writln("      Negative values in the seasonally adjusted series were replaced by ", un, 0, false);
          writln("      zero before forcing annual totals.", un, 0, false);
        }
      }
    }
    if (!runctl.auxpas) {
      ftest(d11, pF, pL, sp, FTRES, prt(TRSF), fpkeys && sav(TRSF));
      if (runctl.errflg) return;
    }
    fintab(sac.data(), pF, pL, 11, 3, 2, TD11C, 0, pF, pL, lgraf);
    if (runctl.errflg) return;
  } else {
    fintab(d11, pF, pL, 11, 1, 2, TD11, 0, pF, pL, lgraf);
    if (runctl.errflg) return;
    if (!runctl.auxpas) {
      ftest(d11, pF, pL, sp, FTRES, prt(TRSF), fpkeys && sav(TRSF));
      if (runctl.errflg) return;
    }
  }
  // 20. A sliding span's adjusted series, when it is neither forced nor
  // rounded, ends its run.
  if (spnrun && !frc && !frcopt.frcrnd) return stbhks.ssstor(d11, pF, pL, SSKSA, a1);
  // A history run keeps the last of D 11, its forced and its rounded
  // version that it makes (one store per run, so that a composite
  // component adds its values to the indirect history once).
  if (hsa && !frc && !frcopt.frcrnd) {
    stbhks.rvstor(d11, pL, mode, RVKSA, sp, serdsc.cmpop, cmpst.cmpsta);
    if (!htr) return;
  }
  // 21. D 11 over the forecasts.
  if (nf > 0) {
    fintab(d11, pL + 1, pE, 11, 1, 2, TD11F, 0, pL + 1, pE, false);
    if (runctl.errflg) return;
  }
  plttab(d11, d11, pF, pL, TD11G, 0, 0, 6, 1);
  if (runctl.errflg) return;
  // 22. Forcing of the yearly totals; without it the final adjusted
  // series is D 11 (as it is outside the forced span).
  double* safin = tslfin.safin.data();
  for (int t = 1; t <= pE; ++t) safin[t] = d11[t];
  if (frc) {
    frcstp(d11, a1, safin, pF, pL, pE, mode, cnst, lgraf);
    if (runctl.errflg) return;
    if (spnrun && !frcopt.frcrnd) return stbhks.ssstor(safin, pF, pL, SSKSA, a1);
    if (hsa && !frcopt.frcrnd) {
      stbhks.rvstor(safin, pL, mode, RVKSA, sp, serdsc.cmpop, cmpst.cmpsta);
      if (!htr) return;
    }
  }
  // 23. Rounding that keeps the yearly totals.
  if (frcopt.frcrnd) {
    double* sarnd = tslfin.sarnd.data();
    for (int t = 1; t <= pE; ++t) sarnd[t] = safin[t];
    bool ok = true;
    rndsa(safin, sarnd, pF, pL, ok);
    fintab(sarnd, pF, pL, 11, 3, 2, TD11R, 0, pF, pL, lgraf);
    if (runctl.errflg) return;
    if (!runctl.auxpas) {
      ftest(sarnd, pF, pL, sp, FTRES, prt(TD11R) && prt(TRSF), false);
      if (runctl.errflg) return;
    }
    if (spnrun) return stbhks.ssstor(sarnd, pF, pL, SSKSA, a1);
    if (hsa) {
      stbhks.rvstor(sarnd, pL, mode, RVKSA, sp, serdsc.cmpop, cmpst.cmpsta);
      if (!htr) return;
    }
  }
  // 24. D 12: the trend-cycle with the effects that belong to it.
  const bool d12ls = !tslopt.fnlls && prels;
  const bool d12tp = tmp && trnopt.tptrnd;
  const bool d12tc = !tslopt.fnltc && trendtc && pretc;
  double* d12 = tslcmp.d12.data();
  for (int t = pB; t <= pE; ++t) d12[t] = tal[t];
  if (d12ls || d12tp || d12tc) {
    if (d12ls) addmul(d12, d12, ls, pB, pE, mode);
    if (d12tc) addmul(d12, d12, tc, pB, pE, mode);
    if (d12tp) {
      for (int t = pB; t <= pE; ++t) {
        double f = u;
        if (!prifct(true, t, f)) return;
        d12[t] = cmb(d12[t], f, mode);
      }
    }
  }
  if (cnst) {
    for (int t = 1; t <= pE; ++t) tac[static_cast<std::size_t>(t)] = d12[t];
    for (int t = pF; t <= pE; ++t) d12[t] -= c;
    if (!(d12ls || d12tp || d12tc))
      for (int t = pF; t <= pE; ++t) tal[t] -= c;
  }
  if (trnrep && !runctl.auxpas && prt(TD12)) {
    prttrn(d12, tslcmp.trnmrk.data(), pF, pL, 12, TD12);
    if (runctl.errflg) return;
    if (sav(TD12)) savser(d12, pF, pL, TD12, false, false);
    if (lgraf) savser(d12, pF, pL, TD12, true, false);
  } else {
    fintab(d12, pF, pL, 12, 1, 2, TD12, 0, pF, pL, lgraf);
  }
  if (runctl.errflg) return;
  if (nf > 0) {
    fintab(d12, pL + 1, pE, 12, 1, 2, TD12F, 0, pL + 1, pE, false);
    if (runctl.errflg) return;
  }
  // The chart's second title names the level shifts D 12 carries.
  plttab(d12, d12, pF, pL, TD12G, d12ls ? 1 : 0, 0, 6, 1);
  if (runctl.errflg) return;
  if (d12ls || d12tp || d12tc) {
    fintab(tal, pF, pL, 12, 1, 2, TD12L, 0, pF, pL, false);
    if (runctl.errflg) return;
  }
  if (cnst) {
    fintab(tac.data(), pF, pL, 12, 1, 2, TD12C, 0, pF, pL, false);
    if (runctl.errflg) return;
  }
  // 25. A history run ends with its trend-cycle.
  if (hstrun) {
    if (htr) stbhks.rvstor(d12ls ? d12 : tal, pL, mode, RVKTR, sp, serdsc.cmpop, cmpst.cmpsta);
    return;
  }
  // 26. The bias factors of a log-additive run.
  if (adjopt.tslmdf == 2) {
    fintab(bias, pF, pL, 12, 3, 1, TBIAS, 0, pF, pL, false);
    if (runctl.errflg) return;
  }
  // 27. D 13, with the AO (and TC) effects when they were taken out.
  const bool irrtc = pretc && !trendtc;
  if (preao || irrtc) {
    static Serbuf irr{};
    for (int t = pB; t <= pE; ++t) {
      double x = d13[t];
      if (preao) x = cmb(x, ao[t], mode);
      if (irrtc) x = cmb(x, tc[t], mode);
      irr[static_cast<std::size_t>(t)] = x;
    }
    fintab(irr.data(), pF, pL, 13, 1, 3, TD13, TD13P, pF, pL, lgraf);
    if (runctl.errflg) return;
    // Bars about 100 (0 in an additive run); the second title names the
    // outliers the charted irregular carries.
    plttab(irr.data(), irr.data(), pF, pL, TD13G, 1, mode != 1 ? 1 : 0, 29, 1);
    if (runctl.errflg) return;
    fintab(d13, pF, pL, 13, 2, 3, TD13A, 0, pF, pL, false);
  } else {
    fintab(d13, pF, pL, 13, 1, 3, TD13, TD13P, pF, pL, lgraf);
    if (runctl.errflg) return;
    plttab(d13, d13, pF, pL, TD13G, 0, mode != 1 ? 1 : 0, 29, 1);
  }
  if (runctl.errflg) return;
  if (adjopt.maeast == 1) return;
  // 29. D 16.
  fintab(tslcmp.d16.data(), pF, pL, 16, 1, 1, TD16, TD16P, sfb, sfe, lgraf);
  if (runctl.errflg) return;
  // The adjustment differences of a pseudo-additive adjustment.
  if (adjopt.psadd && mode == 0 && ctype) {
    static Serbuf fad{};
    for (int t = pB; t <= pE; ++t) fad[static_cast<std::size_t>(t)] = a1[t] - d11[t];
    fintab(fad.data(), pF, pL, 10, 2, 1, TFAD, 0, pF, sse, false);
    if (runctl.errflg) return;
  }
  // 30. D 18.
  if (cal) {
    fintab(d18, pF, pL, 18, 1, 1, TD18, 0, sfb, sfe, lgraf);
    if (runctl.errflg) return;
  }
  // 31. The E and F tables follow.
  adjopt.tblprt = TPFINL;
  // 32. The series modified for extremes.
  const double cc = cnst ? c : 0.0;
  for (int t = pB; t <= pE; ++t) {
    if (c17[t] > 0.0) {
      tslfin.e1[t] = a1[t] + cc;
      modirr[t] = d13[t];
      modsa[t] = d11[t] + cc;
    } else {
      modsa[t] = (d12ls || d12tp ? d12[t] : tal[t]) + cc;
      modirr[t] = u;
      tslfin.e1[t] = rmv(a1[t] + cc, d13[t], mode);
      if (e2p) modsa[t] = cmb(modsa[t], a2[t], mode);
      if (tslopt.fnlls) modsa[t] = rmv(modsa[t], ls[t], mode);
    }
  }
  if (preao) {
    rmcomp(tslfin.e1.data(), tslfin.e1.data(), ao, pB, pE, mode);
    if (!tslopt.fnlao) rmcomp(modsa.data(), modsa.data(), ao, pB, pE, mode);
  }
  if (pretc) {
    rmcomp(tslfin.e1.data(), tslfin.e1.data(), tc, pB, pE, mode);
    if (!tslopt.fnltc) rmcomp(modsa.data(), modsa.data(), tc, pB, pE, mode);
  }
  if (cnst) {
    for (int t = pB; t <= pE; ++t) {
      tslfin.e1[t] -= c;
      modsa[t] -= c;
    }
  }
  // 33. The prior factors the later stages read carry the effects that
  // left the irregular.
  if (prior_carries_effects()) {
    for (int t = pB; t <= pE; ++t) serarr.a2[t] = wpr[static_cast<std::size_t>(t)];
    if (priadj.prfuse == 0) priadj.prfuse = 1;
  }
}

}  // namespace hv
