/*
** agr3: the indirect seasonal adjustment of a composite aggregate by the
** moving-average method, from the accumulators of the composite store:
** the heading page, the indirect A 3, D 8 to D 13, D 16, D 18 and A 8
** tables with the charts D 10.G to D 13.G and the seasonality tests of
** the SI ratios, the forcing and
** rounding of the indirect adjusted series, and the arrays the indirect E
** and F tables (tesselef, state 4) and the comparison (agr2) read.
**
** Invariants: on return without the abort flag the composite state is 4,
** the run's extended span is the composite extents (agr2 puts the run's
** own back), serarr.srsext holds the direct final adjusted series and
** cmpdtr the direct trend; tslcmp holds the indirect components (d11 the
** indirect adjusted series, tal its trend without outlier effects, d12
** with them); the user's Henderson length (adjopt.hendl) is given back.
*/
#include <algorithm>
#include <cmath>
#include <string>

#include "composite/composite.h"
#include "composite/indtab.h"
#include "core/dates.h"
#include "core/runrec.h"
#include "core/txtutl.h"
#include "core/vecutl.h"
#include "output/chart.h"
#include "output/savtbl.h"
#include "output/tblcat.h"
#include "output/tblprt.h"
#include "platform/fmtio.h"
#include "records/adjopt.h"
#include "records/cmpst.h"
#include "records/frcopt.h"
#include "records/serarr.h"
#include "records/serspn.h"
#include "records/tslcmp.h"
#include "records/vrnres.h"
#include "tessel/chktrn.h"
#include "tessel/force.h"
#include "tessel/hender.h"
#include "tessel/msr.h"
#include "tessel/seatst.h"
#include "tessel/stbhks.h"

namespace hv {

namespace {

// The indirect tables of the composite block.
constexpr int TIA3 = 290, THDR = 295, TID8 = 297, TID9 = 298, TISF = 299, TIPS = 300, TISD = 301;
constexpr int TISA = 302, TITN = 303, TIIR = 304, TIPI = 305, TIDF = 328, TIRF = 330, TIAA = 331;
constexpr int TIRN = 332, TILS = 341, TIAO = 342, TICA = 343, TIAF = 344, TIPF = 345, TIFF = 348;
constexpr int TISFG = 337, TISAG = 338, TITNG = 339, TIIRG = 340;  // the charts

bool prt(int t) { return tblflg.prttab[static_cast<std::size_t>(t)]; }
bool sav(int t) { return tblflg.savtab[static_cast<std::size_t>(t)]; }

// Work series of the indirect adjustment (file scope: too large for the
// stack of the sequence).
Serbuf xf{}, lsf{}, aof{}, trn{}, si8{}, c16{}, sdf{}, tgt{}, frf{};

bool tab(const double* x, int i1, int i2, int a, int b, int c, int t, int tp, int s1, int s2,
         bool lgraf) {
  return indtab(x, i1, i2, a, b, c, t, tp, s1, s2, lgraf);
}
bool keys_on(int sspmax) { return indkey(sspmax); }

}  // namespace

void agr3(bool lgraf, const Date& date, bool ma, const std::string& stamp) {
  Cmpst& c = cmpst;
  const int sp = sermap.speriod;
  const bool spnrun = runctl.sspst == SSPRUN;
  // 1, 2. The heading page and its key.
  if (prt(THDR) && !runctl.auxpas) indhdr(stamp, 32, 59, "Series Title- ");
  if (runctl.errflg) return;
  if (sav(THDR) && runctl.udgopn) wrtfmt(iounit.udgunt, "('indirect:  ',i5)", c.ncomp);

  // 3. The direct results, over the run's own extended span.  The direct
  // final adjusted series the comparison reads goes to srsext; d11 itself
  // is the copy the D tables made of it.
  double* d10 = tslcmp.d10.data();
  double* d11 = tslcmp.d11.data();
  double* d13 = tslcmp.d13.data();
  double* tal = tslcmp.tal.data();
  tslewr = true;  // the components, modsa and modirr of the indirect adjustment
  double* a1 = serarr.a1.data();
  double* d18 = serarr.d18.data();
  double* e1 = tslfin.e1.data();
  int pB = extpos.fbcpos, pE = extpos.lfcpos;
  const int pF = extpos.fobpos, pL = extpos.lobpos;
  for (int t = pB; t <= pE; ++t) serarr.srsext[t] = ma ? d11[t] : vrnres.r1309[t];

  // 4. The indirect state; the Henderson filters below choose their
  // length automatically, starting from sp + 1 terms (13, or 5 for a
  // quarterly series), whatever trendma the aggregate's own adjustment
  // used.
  c.cmpsta = CMPIND;
  const int hendl = adjopt.hendl;
  adjopt.hendl = 0;
  auto done = [&] { adjopt.hendl = hendl; };

  // 5. The direct trend.
  if (ma) {
    hendic(tal, d11);
    if (runctl.errflg) return done();
    if (keys_on(SSPREQ)) wrtfmt(iounit.udgunt, "('indtrendma: ',i3)", adjopt.hlenus);
    if (adjopt.tslmod == 0) {
      bool withf = false, inspan = true;
      chktrn(tal, adjopt.tblprt, 12, tslcmp.trnmrk.data(), withf, inspan);
      if (runctl.errflg) return done();
    }
  } else {
    adjrea.trendic = sp == 4 ? 0.001 : 3.5;
  }
  // The signal-extraction results carry no trend of their own here: the
  // direct trend is the Henderson trend either way.
  for (int t = pB; t <= pE; ++t) cmpdtr[static_cast<std::size_t>(t)] = tal[t];

  // 6. The composite extents.
  c.cmpsvf = serspn.nfcst;
  c.cmpsvb = serspn.nbcst;
  const int df = c.cmpnf - serspn.nfcst, db = c.cmpnb - serspn.nbcst;
  serspn.nfcst = c.cmpnf;
  serspn.nbcst = c.cmpnb;
  extpos.fbcpos = c.cmppos[1];
  extpos.lfcpos = c.cmppos[4];
  serspn.nobfc += df;
  serspn.nall += df + db;
  addate(date, sp, -c.cmpnb, serspn.xbeg);
  pB = extpos.fbcpos;
  pE = extpos.lfcpos;

  // 7. The indirect adjusted series and the composite modified for
  // extremes; a log-additive adjustment goes on multiplicatively.
  for (int t = pB; t <= pE; ++t) {
    const auto i = static_cast<std::size_t>(t);
    d11[t] = cmpsa[i];
    e1[t] = cmpext[i];
  }
  if (adjopt.tslmdf == 2 || adjopt.tslmod == 2) adjopt.tslmod = 0;
  const int mode = adjopt.tslmod;
  const double u = mode == 1 ? 0.0 : 1.0;
  adjopt.tblprt = TPPRIO;

  // 8. A 3.
  if (!tab(cmppri.data(), pF, pL, 3, 1, 2, TIA3, 0, pF, pL, lgraf)) return done();

  // 9. The extreme-value factors X, and E 2.
  adjopt.tblprt = TPINDR;
  rmcomp(xf.data(), a1, e1, pF, pL, mode);
  for (int t = pF; t <= pL; ++t) cmpext[static_cast<std::size_t>(t)] = xf[static_cast<std::size_t>(t)];
  rmcomp(modsa.data(), d11, xf.data(), pF, pL, mode);
  for (int t = pF; t <= pL; ++t) d11[t] = modsa[t];

  // 10. The outlier factors.
  lsf.fill(u);
  aof.fill(u);
  lsf[0] = aof[0] = 0.0;
  const bool ls = c.cmpiot && c.cmplsf == 1, ao = c.cmpiot && c.cmpaof == 1;
  if (ls) {
    rmcomp(lsf.data(), cmpagg.data(), cmplsa.data(), pB, pE, mode);
    rmcomp(d11, d11, lsf.data(), pB, pE, mode);
  }
  if (ao) rmcomp(aof.data(), cmpagg.data(), cmpaoa.data(), pB, pE, mode);

  // 11. The indirect trend.
  hendic(tal, d11);
  if (runctl.errflg) return done();
  for (int t = pF; t <= pL; ++t) d11[t] = cmpsa[static_cast<std::size_t>(t)];
  for (int t = 0; t <= PLEN; ++t) trn[static_cast<std::size_t>(t)] = tal[t];
  if (ls) addmul(trn.data(), trn.data(), lsf.data(), pB, pE, mode);

  // 12. A 8.IAO and A 8.ILS.
  if (ao && !tab(aof.data(), pF, pL, 8, 1, 1, TIAO, 0, pF, pL, lgraf)) return done();
  if (ls && !tab(lsf.data(), pF, pL, 8, 1, 1, TILS, 0, pF, pL, lgraf)) return done();

  // 13. Nonpositive values of a multiplicative trend.
  bool trnrep = false;
  if (mode == 0) {
    bool withf = false, inspan = true;
    chktrn(tal, adjopt.tblprt, 12, tslcmp.trnmrk.data(), withf, inspan);
    if (runctl.errflg) return done();
    trnrep = withf || !inspan;
  }

  // 14. The irregular and E 3.
  rmcomp(d13, d11, trn.data(), pF, pL, mode);
  rmcomp(modirr.data(), d13, xf.data(), pF, pL, mode);

  // 15, 16. The combined factors, the calendar factors and the seasonal
  // factors.  The indirect adjusted series keeps the regARIMA effects its
  // components' adjusted series keep, so the combined factors are taken
  // from cmpadk, which keeps them too, and the seasonal factors are the
  // combined ones less the calendar factors: neither carries an effect.
  rmcomp(c16.data(), cmpadk.data(), d11, pB, pE, mode);
  rmcomp(d18, cmpadj.data(), cmpcal.data(), pB, pE, mode);
  for (int t = pB; t <= pE; ++t) {
    const auto i = static_cast<std::size_t>(t);
    if (adjopt.psadd) {
      d10[t] = cmpadj[i] / tal[t] - d13[t] + 1.0;
      sdf[i] = (d10[t] - 1.0) * tal[t];
    } else {
      d10[t] = mode == 1 ? c16[i] - d18[t] : c16[i] / d18[t];
    }
  }

  // 17. The SI ratios: as they are (D 8), modified for extremes (the
  // moving-average SI array), and without the additive outliers (S8).
  double* d8 = tslcmp.d8.data();
  double* sim = tslcmp.si.data();
  rmcomp(d8, a1, trn.data(), pF, pL, mode);
  rmcomp(sim, d8, xf.data(), pF, pL, mode);
  if (ao) {
    rmcomp(si8.data(), d8, aof.data(), pB, pE, mode);
  } else {
    for (int t = 0; t <= PLEN; ++t) si8[static_cast<std::size_t>(t)] = d8[t];
  }
  // 18. D 8.
  if (!tab(d8, pF, pL, 8, 1, 1, TID8, 0, pF, pL, lgraf)) return done();

  // 19. The seasonality tests of the SI ratios (the Kruskal-Wallis test
  // sorts its input, so S8 is made again for the moving-seasonality test).
  if (!runctl.auxpas || spnrun) {
    const bool p = prt(TIDF) && !runctl.auxpas;
    if (p) table(d8, 0, 0, 8, 2, 0, nullptr, TIDF);
    if (runctl.errflg) return done();
    ftest(si8.data(), pF, pL, sp, FTSTBL, p, false);
    if (runctl.errflg) return done();
    kwtest(si8.data(), pF, pL, sp, p);
    rmcomp(si8.data(), a1, trn.data(), pF, pL, mode);
    mstest(si8.data(), pF, pL, sp, p);
    if (runctl.errflg) return done();
    combft(p);
    if (runctl.errflg) return done();
    msrcal(sim, pF, pL, sp);
  }

  // 20. D 9: the replacement values where an extreme value was replaced.
  double* d9 = tslcmp.d9.data();
  for (int t = pF; t <= pL; ++t) {
    const double r = xf[static_cast<std::size_t>(t)] - (1.0 - mode);
    d9[t] = r != 0.0 && std::fabs(r / d8[t]) >= 0.0001 ? sim[t] : DNOTST;
  }
  if (!tab(d9, pF, pL, 9, 1, 5, TID9, 0, pF, pL, lgraf)) return done();

  // 21. D 10, saved over the extended range the run appends.
  const int sfb = tblflg.appbct ? pB : pF;
  const int sfe = tblflg.appfct ? pE : pL;
  if (!tab(d10, pF, pL, 10, 3, 1, TISF, TIPS, sfb, sfe, lgraf)) return done();
  // Its chart with the year after the last observation, as far as the
  // factors reach (the last forecast: past it the array holds no
  // indirect factor).
  plttab(d10, d10, pF, std::min(pL + sp, pE), TISFG, 0, mode != 1 ? 1 : 0, 7, 1);
  if (runctl.errflg) return done();
  // 22. D 10.B of a pseudo-additive adjustment.
  if (adjopt.psadd) {
    const int se = tblflg.appfct && pE > pL ? pE : pL;
    if (!tab(sdf.data(), pF, pL, 10, 2, 1, TISD, 0, pF, se, lgraf)) return done();
  }
  // 23. D 11 and its residual seasonality.
  if (!tab(d11, pF, pL, 11, 1, 2, TISA, 0, pF, pL, lgraf)) return done();
  plttab(d11, d11, pF, pL, TISAG, 0, 0, 6, 1);
  if (runctl.errflg) return done();
  if (!runctl.auxpas) {
    ftest(d11, pF, pL, sp, FTRES, prt(TIRF), sav(TIRF));
    if (runctl.errflg) return done();
  }

  // 24. Forcing of the yearly totals, over F..E' (E' the last forecast
  // with usefcst).
  double* frc = tslfin.safin.data();
  for (int t = 1; t <= pE; ++t) frc[t] = d11[t];
  if (frcopt.frctyp == 1 || frcopt.frctyp == 2) {
    const int fe = frcopt.frcufc ? pE : pL;
    if (frcopt.frcind) {
      if (keys_on(SSPNON)) wrtfmt(iounit.udgunt, "('indforce: ',a)", "yes");
      for (int t = pF; t <= fe; ++t) {
        const auto i = static_cast<std::size_t>(t);
        double v = cmpagg[i];
        if (frcopt.frctgt == 1) v = cmpcal[i];
        if (frcopt.frctgt == 2) v = cmppri[i];
        if (frcopt.frctgt == 3) v = mode == 1 ? cmppri[i] - d18[t] : cmppri[i] / d18[t];
        tgt[i] = v;
      }
      if (frcopt.frctyp == 1) {
        // Forecasts that complete no year past the last observation carry
        // the correction of the last complete one.
        if (!frcdnx(tgt.data(), d11, frc, pF, fe, sp, frcopt.frcbeg)) return done();
      } else if (!frcreg(tgt.data(), d11, frc, pF, fe, sp, c.cmpsta)) {
        return done();
      }
    } else {
      for (int t = 1; t <= fe; ++t) frc[t] = cmpfsa[static_cast<std::size_t>(t)];
      if (keys_on(SSPREQ)) wrtfmt(iounit.udgunt, "('indforce: ',a)", "no");
    }
    if (!tab(frc, pF, pL, 11, 2, 2, TIAA, 0, pF, pL, lgraf)) return done();
    if (!runctl.auxpas) {
      ftest(frc, pF, pL, sp, FTRES, prt(TIAA) && prt(TIRF), sav(TIRF));
      if (runctl.errflg) return done();
    }
    if (spnrun && !frcopt.frcrnd) {
      stbhks.ssstor(frc, pF, pL, SSKSA, cmpadj.data());
      return done();
    }
    for (int t = pF; t <= fe; ++t) {
      const auto i = static_cast<std::size_t>(t);
      frf[i] = mode == 1 ? d11[t] - frc[t] : d11[t] / frc[t];
    }
    if (!tab(frf.data(), pF, pL, 11, 6, 1, TIFF, 0, pF, fe, lgraf)) return done();
  }

  // 25. Rounding: the indirect adjusted series itself is rounded.
  if (frcopt.frcrnd) {
    double* rnd = tslfin.sarnd.data();
    for (int t = 1; t <= pE; ++t) rnd[t] = d11[t];
    bool ok = true;
    rndsa(d11, rnd, pF, pL, ok);
    if (!tab(rnd, pF, pL, 11, 2, 2, TIRN, 0, pF, pL, lgraf)) return done();
    if (!runctl.auxpas) {
      ftest(rnd, pF, pL, sp, FTRES, prt(TIRN) && prt(TIRF), false);
      if (runctl.errflg) return done();
    }
    if (spnrun) {
      stbhks.ssstor(rnd, pF, pL, SSKSA, cmpadj.data());
      return done();
    }
  }

  // 26. D 12: the trend, with the note on replaced values when some were.
  if (trnrep && prt(TITN) && !runctl.auxpas) {
    prttrn(trn.data(), tslcmp.trnmrk.data(), pF, pL, 12, TITN);
    if (runctl.errflg) return done();
    if (sav(TITN)) savser(trn.data(), pF, pL, TITN, false, false);
    if (!runctl.errflg && lgraf) savser(trn.data(), pF, pL, TITN, true, false);
    if (runctl.errflg) return done();
  } else if (!tab(trn.data(), pF, pL, 12, 1, 2, TITN, 0, pF, pL, lgraf)) {
    return done();
  }
  plttab(trn.data(), trn.data(), pF, pL, TITNG, 0, 0, 6, 1);
  if (runctl.errflg) return done();
  // 27. D 13, and its chart of bars about 100 (0 when additive).
  if (!tab(d13, pF, pL, 13, 1, 3, TIIR, TIPI, pF, pL, lgraf)) return done();
  plttab(d13, d13, pF, pL, TIIRG, 0, mode != 1 ? 1 : 0, 29, 1);
  if (runctl.errflg) return done();
  // 28. D 16 and D 18 over the extended range.
  if (!tab(c16.data(), pF, pL, 16, 3, 3, TIAF, TIPF, sfb, sfe, lgraf)) return done();
  if (!tab(d18, pF, pL, 18, 3, 3, TICA, 0, sfb, sfe, lgraf)) return done();
  adjopt.tblprt = TPFINL;
  // 29. D 12 of the E tables: the trend with its level shifts.
  for (int t = pE; t >= 1; --t) tslcmp.d12[t] = trn[static_cast<std::size_t>(t)];
  done();
}

}  // namespace hv
