/*
** agr3s: the indirect seasonal adjustment of a composite aggregate whose
** indirect adjustment is the signal-extraction one.  The components were
** adjusted by the module, so no moving-average filter is run on the
** aggregate: the indirect adjusted series is the accumulated, weighted
** sum of the components' final adjusted series, and the indirect
** seasonal, calendar and outlier factors are ratios (differences) of the
** accumulators.  The path has its own E tables (changes, adjustment
** ratios), since the moving-average E and F tables do not run here.
**
** Invariants: on return without the abort flag the composite state is 4,
** the run's extended span is the composite extents (agr2 puts the run's
** own back), serarr.srsext holds the direct adjusted series and cmpdtr
** the direct trend over F..E; tslcmp.d10, d11 and serarr.d18 hold the
** indirect seasonal factors, adjusted series and calendar factors,
** tslfin.safin and sarnd the forced and the rounded indirect series; no
** value outside the positions the run holds (1..PLEN) is read or written.
*/
#include <algorithm>
#include <string>

#include "composite/composite.h"
#include "composite/indtab.h"
#include "core/dates.h"
#include "core/runrec.h"
#include "core/vecutl.h"
#include "output/chart.h"
#include "output/tblcat.h"
#include "platform/fmtio.h"
#include "records/adjopt.h"
#include "records/cmpst.h"
#include "records/frcopt.h"
#include "records/optrec.h"
#include "records/serarr.h"
#include "records/serspn.h"
#include "records/tslcmp.h"
#include "records/vrnres.h"
#include "tessel/f2stat.h"
#include "tessel/force.h"
#include "tessel/seatst.h"
#include "tessel/stbhks.h"

namespace hv {

namespace {

// The tables of the signal-extraction composite path.
constexpr int TIA3 = 290, THDR = 295, TISF = 299, TIPS = 300, TISA = 302, TIE5 = 309, TIP5 = 310;
constexpr int TIE6 = 311, TIP6 = 312, TI6A = 313, TIPA = 314, TI6R = 315, TIPR = 316, TI18 = 322;
constexpr int TITA = 323, TIRF = 330, TIAA = 331, TIRN = 332, TILS = 341;
constexpr int TIAO = 342, TIFF = 348;
constexpr int TISFG = 337, TISAG = 338;  // the charts of D 10 and D 11
// The charts of the moving-average indirect adjustment alone.
constexpr int TIE0G = 334, TIR1G = 335, TIR2G = 336, TITNG = 339, TIIRG = 340;

bool prt(int t) { return tblflg.prttab[static_cast<std::size_t>(t)]; }
bool sav(int t) { return tblflg.savtab[static_cast<std::size_t>(t)]; }

// Work series (file scope: too large for the stack of the sequence).
Serbuf lsf{}, aof{}, tgt{}, frf{}, chg{}, e18b{};

// x with y removed: divided out, subtracted when additive.
double rmv(double x, double y, int mode) { return mode == 1 ? x - y : x / y; }

}  // namespace

int e6astr(int p, int first, int sp) {
  // The period of the first observation (1..sp), so that a first
  // observation at the end of a year counts as period sp, not 0.
  const int pf = (first - 1) % sp + 1;
  const int v = p >= pf ? first - 1 : first + sp - 2;
  return p + 1 + v - v % sp;
}

void agr3s(bool lgraf, const Date& date, bool ma, const std::string& stamp) {
  Cmpst& c = cmpst;
  const int sp = sermap.speriod;
  const int pF = extpos.fobpos, pL = extpos.lobpos;
  int pB = extpos.fbcpos, pE = extpos.lfcpos;
  // The save range of the extended tables, from the run's own positions.
  const int r0 = tblflg.appbct ? pB : pF;
  const int r1 = !tblflg.appfct ? pL : serspn.nfcst > 0 ? pE : pL + sp;

  // 1, 2. The heading page and its key.
  if (prt(THDR) && !runctl.auxpas) indhdr(stamp, 35, 61, "Seires Title- ");
  if (runctl.errflg) return;
  if (sav(THDR) && runctl.udgopn) wrtfmt(iounit.udgunt, "('indirect:  ',i5)", c.ncomp);

  // 3. The indirect state.
  c.cmpsta = CMPIND;

  // 4. The direct results the comparison reads.
  double* d10 = tslcmp.d10.data();
  double* d11 = tslcmp.d11.data();
  tslewr = true;  // the components and E 18 of the indirect adjustment
  double* a1 = serarr.a1.data();
  double* d18 = serarr.d18.data();
  for (int t = pF; t <= pE; ++t) {
    const auto i = static_cast<std::size_t>(t);
    cmpdtr[i] = ma ? tslcmp.tal[t] : vrnres.r1310[t];
    serarr.srsext[t] = ma ? d11[t] : vrnres.r1309[t];
  }

  // 5. The composite extents.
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
  // The extended saves cannot reach past the values the composite holds.
  const int s0 = std::max(r0, pB), s1 = std::min(r1, pE);

  // 6. No irregular regression of its own; a log-additive adjustment
  // goes on multiplicatively.
  xrgopt.xregst = XRGNON;
  adjopt.tblprt = TPPRIO;
  if (adjopt.tslmod == 2) adjopt.tslmod = 0;
  const int mode = adjopt.tslmod;
  const double u = mode == 1 ? 0.0 : 1.0;

  // 7. A 3.
  if (!indtab(cmppri.data(), pF, pL, 8, 1, 1, TIA3, 0, pF, pL, lgraf)) return;

  // 8. The indirect adjusted series and the composite modified for
  // extremes, over every position the composite holds: the seasonal
  // factors below are formed from the first backcast.
  double* e1 = tslfin.e1.data();
  for (int t = pB; t <= pE; ++t) {
    const auto i = static_cast<std::size_t>(t);
    d11[t] = cmpsa[i];
    e1[t] = cmpext[i];
  }

  // 9. The outlier factors of the components; the composite's indoutlier
  // does not apply on this path and d11 keeps its level shifts.
  lsf.fill(u);
  aof.fill(u);
  if (c.cmplsf == 1) rmcomp(lsf.data(), cmpagg.data(), cmplsa.data(), pB, pE, mode);
  if (c.cmpaof == 1) {
    rmcomp(aof.data(), cmpagg.data(), cmpaoa.data(), pB, pE, mode);
    if (!indtab(aof.data(), pF, pL, 8, 1, 1, TIAO, 0, pF, pL, lgraf)) return;
  }
  if (c.cmplsf == 1 && !indtab(lsf.data(), pF, pL, 8, 1, 1, TILS, 0, pF, pL, lgraf)) return;

  // 10. The seasonal and the combined calendar factors.
  adjopt.tblprt = TPINDR;
  rmcomp(d10, cmpcal.data(), d11, pB, pE, mode);
  rmcomp(d18, cmpadj.data(), cmpcal.data(), pB, pE, mode);

  // 11. D 10, saved over the extended range the run appends, and its
  // chart with the year after the last observation, as far as the
  // factors reach (the last forecast).
  if (!indtab(d10, pF, pL, 10, 3, 1, TISF, TIPS, s0, s1, lgraf)) return;
  plttab(d10, d10, pF, std::min(pL + sp, pE), TISFG, 0, mode != 1 ? 1 : 0, 7, 1);
  if (runctl.errflg) return;

  // 12. D 11 with its chart, and its residual seasonality.
  if (!indtab(d11, pF, pL, 11, 1, 2, TISA, 0, pF, pL, lgraf)) return;
  plttab(d11, d11, pF, pL, TISAG, 0, 0, 6, 1);
  if (runctl.errflg) return;
  // The other charts of the composite block chart series that only the
  // moving-average indirect adjustment makes: a request for one is
  // answered, not passed over.
  if (!runctl.auxpas)
    for (int t : {TIE0G, TITNG, TIIRG, TIR1G, TIR2G})
      if (prt(t))
        chart_note(t, " since the indirect adjustment by the signal-extraction method has no such series.");
  if (!runctl.auxpas) {
    ftest(d11, pF, pL, sp, FTRES, prt(TIRF), sav(TIRF));
    if (runctl.errflg) return;
  }

  // 13. Forcing of the yearly totals over F..E' (E' the last forecast
  // with usefcst).
  const bool force = frcopt.frctyp == 1 || frcopt.frctyp == 2;
  const bool spnrun = runctl.sspst == SSPRUN;
  const int fe = frcopt.frcufc ? pE : pL;
  double* frc = tslfin.safin.data();
  const bool fkey = indkey(SSPREQ);
  if (force) {
    // Past E' the forced series is the unforced one, as on the
    // moving-average path.
    for (int t = 1; t <= pE; ++t) frc[t] = d11[t];
    if (frcopt.frcind) {
      if (fkey) wrtfmt(iounit.udgunt, "('indforce: ',a)", "yes");
      for (int t = 1; t <= fe; ++t) {
        const auto i = static_cast<std::size_t>(t);
        double v = cmpagg[i];
        if (frcopt.frctgt == 1) v = cmpcal[i];
        if (frcopt.frctgt == 2 || frcopt.frctgt == 3) v = cmppri[i];
        if (frcopt.frctgt == 3 && t >= pF) v = rmv(v, d18[t], mode);
        tgt[i] = v;
      }
      if (frcopt.frctyp == 1) {
        if (!frcdnx(tgt.data(), d11, frc, pF, fe, sp, frcopt.frcbeg)) return;
      } else if (!frcreg(tgt.data(), d11, frc, pF, fe, sp, c.cmpsta)) {
        return;
      }
    } else {
      for (int t = 1; t <= fe; ++t) frc[t] = cmpfsa[static_cast<std::size_t>(t)];
      if (fkey) wrtfmt(iounit.udgunt, "('indforce: ',a)", "no");
    }
    if (!indtab(frc, pF, pL, 11, 2, 2, TIAA, 0, pF, pL, lgraf)) return;
    if (!runctl.auxpas) {
      ftest(frc, pF, pL, sp, FTRES, prt(TIAA) && prt(TIRF), sav(TIRF));
      if (runctl.errflg) return;
    }
    if (spnrun && !frcopt.frcrnd) {
      stbhks.ssstor(frc, pF, pL, SSKSA, cmpadj.data());
      return;
    }
    for (int t = pF; t <= fe; ++t) frf[static_cast<std::size_t>(t)] = rmv(d11[t], frc[t], mode);
    if (!indtab(frf.data(), pF, pL, 11, 6, 1, TIFF, 0, pF, fe, lgraf)) return;
  }

  // 14. Rounding: the indirect adjusted series itself is rounded, with or
  // without forcing.
  double* rnd = tslfin.sarnd.data();
  if (frcopt.frcrnd) {
    for (int t = 1; t <= pE; ++t) rnd[t] = d11[t];
    bool ok = true;
    rndsa(d11, rnd, pF, pL, ok);
    if (!indtab(rnd, pF, pL, 11, 2, 2, TIRN, 0, pF, pL, lgraf)) return;
    if (ma && !runctl.auxpas) {
      ftest(rnd, pF, pL, sp, FTRES, prt(TIRN) && prt(TIRF), sav(TIRF));
      if (runctl.errflg) return;
    }
    if (spnrun) {
      stbhks.ssstor(rnd, pF, pL, SSKSA, cmpadj.data());
      return;
    }
  }

  // 15, 16. E 5: the changes of the composite's prepared series.
  adjopt.tblprt = TPFINL;
  double* w = chg.data();
  relchg(a1, w, pF + 1, pL);
  if (!indtab(w, pF + 1, pL, 5, 1, 1, TIE5, TIP5, pF + 1, pL, false)) return;

  // 17. E 6, E 6.A and E 6.R: the changes of the indirect adjusted series,
  // forced and rounded.  The forced changes start one period into the
  // first forcing year.
  if (adjopt.adjtyp == 0) {
    relchg(d11, w, pF + 1, pL);
    if (!indtab(w, pF + 1, pL, 6, 1, 1, TIE6, TIP6, pF + 1, pL, lgraf)) return;
    const int pa = force ? std::max(e6astr(frcopt.frcbeg, pF, sp), pF + 1) : pF + 1;
    if (force && pa <= pL) {
      relchg(frc, w, pa, pL);
      if (!indtab(w, pa, pL, 6, 2, 1, TI6A, TIPA, pa, pL, lgraf)) return;
    }
    if (frcopt.frcrnd && pa <= pL) {
      relchg(rnd, w, pa, pL);
      if (!indtab(w, pa, pL, 6, 3, 1, TI6R, TIPR, pa, pL, lgraf)) return;
    }
  }

  // 18. E 18, the final adjustment ratios, to the later of the last
  // observation and the last forecast.  The values before F that an
  // extended save shows are made the same way; the flag looks at the
  // span from F.
  const int pM = std::max(pL, pE);
  const bool want = prt(TI18) || sav(TI18) || prt(TITA) || sav(TITA) || lgraf;
  if (want && !runctl.auxpas) {
    double* e18 = tslfin.e18.data();
    const int m0 = s0;
    bool bad = false;
    for (int t = m0; t <= pM; ++t) {
      const double x = a1[t], s = d11[t];
      bool b;
      if (fpeq(s, 0.0)) {
        e18[t] = fpeq(x, 0.0) ? 1.0 : -999.0;
        b = !fpeq(x, 0.0);
      } else {
        e18[t] = x / s;
        b = fpeq(x, 0.0) || x < 0.0;
      }
      if (b && t >= pF) bad = true;
    }
    if (!indtab(e18, pF, pL, 18, 1, 2, TI18, 0, m0, pM, lgraf)) return;

    // 19. E 18.B, only where a ratio could not be formed.
    if (bad && (prt(TITA) || sav(TITA) || lgraf)) {
      for (int t = m0; t <= pM; ++t) e18b[static_cast<std::size_t>(t)] = rmv(a1[t], d11[t], mode);
      if (!indtab(e18b.data(), pF, pL, 18, 2, 2, TITA, 0, m0, pM, lgraf)) return;
    }
  }
}

}  // namespace hv
