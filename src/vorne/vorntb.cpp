/*
** vornsc and vorntb: the signal-extraction module's components brought
** to the program's scale and printed and saved as the program's tables
** (vorntb.h).
**
** Invariant: a result is read only when its flag says the module stored
** it, and a forecast vector only up to its stored count.
*/
#include "vorne/vorntb.h"

#include <algorithm>
#include <cassert>
#include <string>

#include "core/dates.h"
#include "core/runrec.h"
#include "core/vecutl.h"
#include "diagnostics/spcdgn.h"
#include "diagnostics/spcest.h"
#include "output/caption.h"
#include "output/savtbl.h"
#include "output/tblcat.h"
#include "output/tblprt.h"
#include "records/adjopt.h"
#include "records/frcopt.h"
#include "records/optrec.h"
#include "records/rgmodel.h"
#include "records/serarr.h"
#include "records/serdsc.h"
#include "records/serspn.h"
#include "records/tslcmp.h"
#include "records/vrnhst.h"
#include "records/vrnres.h"
#include "results/savvrn.h"
#include "vorne/vrnpar.h"
#include "vorne/vssum.h"

namespace hv {

namespace {

// The tables of the vorne spec's block and of the force spec.
constexpr int T99 = 99, T209 = 209, T210 = 210, T217 = 217;
constexpr int TTRN = 349, TTRC = 350, TSEA = 351, TSEP = 352, TIRR = 353, TIRP = 354, TSA = 355;
constexpr int TSAC = 356, TTRS = 357, TTRP = 358, TADJ = 359, TADP = 360, TTFD = 361, TSFD = 362;
constexpr int TAFD = 364, TYFD = 365, TRAT = 366, TTOT = 367, TWKF = 368, TMDC = 369, TPIC = 370;
constexpr int TDOR = 384, TDSA = 385, TDTR = 386, TSSM = 387, TCYC = 388, TLTT = 389, TSSE = 390;
constexpr int TASE = 391, TTSE = 392, TCSE = 393, TSAO = 394, TIRO = 395, TTLS = 396;

bool prt(int t) { return tblflg.prttab[static_cast<std::size_t>(t)]; }
bool sav(int t) { return tblflg.savtab[static_cast<std::size_t>(t)]; }

// Work series (file scope: too large for the stack of the sequence).
Serbuf wk1{}, wk2{}, wk3{};

// The graphics copies leave out the percent tables, the filters and
// models, the pseudo-innovations, the cycle tables and table 396.
bool nograf(int t) {
  return t == TSEP || t == TIRP || t == TTRP || t == TADP || (t >= TWKF && t <= TPIC + 3) || t == TCYC ||
         t == TLTT || t == TTLS;
}

struct Span {
  int pB, pF, pL, pE;  // first backcast, first and last observation, last forecast
  int s1, s2;          // the saved span
  int mode;            // 0 multiplicative, 1 additive, 2 log-additive
  bool lgraf;
};

// Save x over s1..s2 as table t (in percent with pct unless additive),
// and its graphics copy.
bool save(const double* x, int s1, int s2, int t, bool pct, const Span& s) {
  const bool x100 = pct && s.mode != 1;
  if (sav(t)) savser(x, s1, s2, t, false, x100);
  if (runctl.errflg) return false;
  if (s.lgraf && !nograf(t)) savser(x, s1, s2, t, true, x100);
  return !runctl.errflg;
}

// Print x over F..L as table t (when t or its twin tp is printed), save it
// over the saved span.
bool tab(const double* x, int t, int tp, int a, int b, int c, const Span& s, bool force = false) {
  if (force || prt(t) || (tp > 0 && prt(tp))) {
    table(x, s.pF, s.pL, a, b, c, nullptr, t);
    if (runctl.errflg) return false;
  }
  return save(x, s.s1, s.s2, t, false, s);
}

// A forecast vector v(1 .. n) saved from the date of the first forecast.
bool fcst(const double* v, int n, int t, const Date& d1, const Span& s) {
  if (n <= 0) return true;
  const int sp = sermap.speriod;
  if (sav(t)) savtbl(t, d1, 1, n, sp, v, pgtext.sername, pgctl.snmlen, false);
  if (runctl.errflg) return false;
  if (s.lgraf && !nograf(t)) savtbl(t, d1, 1, n, sp, v, pgtext.sername, pgctl.snmlen, true);
  return !runctl.errflg;
}

// A compact table of y(1..n) from date d: printed under its caption
// (its catalogue description, capitalised), saved through savtbl.
bool compact(const double* y, int n, const Date& d, int t, int ndec, const Span& s) {
  if (n <= 0) return true;
  const int sp = sermap.speriod;
  if (prt(t)) {
    std::string title;
    int nt = 0;
    tbldsc(t, title, nt, true);
    if (runctl.errflg) return false;
    prtshd(std::string_view(title).substr(0, static_cast<std::size_t>(nt)), d, sp, n, true);
    if (runctl.errflg) return false;
    prttbl(d, sp, y, n, "Data", ndec);
    if (runctl.errflg) return false;
  }
  if (sav(t)) savtbl(t, d, 1, n, sp, y, pgtext.sername, pgctl.snmlen, false);
  if (runctl.errflg) return false;
  if (s.lgraf && !nograf(t)) savtbl(t, d, 1, n, sp, y, pgtext.sername, pgctl.snmlen, true);
  return !runctl.errflg;
}

bool has(int ek) { return rgefkd.kind[static_cast<std::size_t>(ek)] == 1; }
const double* eff(int ek) { return serarr.rgfac[static_cast<std::size_t>(ek)].data(); }
// The second switch of AO (2), LS (3) or TC (4): the effect is kept in
// the component.
bool kept(int c) { return rgefkd.cmpn[static_cast<std::size_t>(c)] != 0; }

// The differencing orders of the module's model (its own setting when
// the transfer left either unset).
int dreg() { return vrnres.i1016 == NOTSET || vrnres.i1017 == NOTSET ? vrnpar.d : vrnres.i1016; }
int dseas() { return vrnres.i1016 == NOTSET || vrnres.i1017 == NOTSET ? vrnpar.bd : vrnres.i1017; }
int ndiff() { return dreg() + dseas(); }
// The periods the differencing takes from the start of the series.
int dstart(int sp) { return dreg() + sp * dseas(); }

}  // namespace

void vornsc(int tslmod, int) {
  Vrnres& r = vrnres;
  const int pB = extpos.fbcpos, pL = extpos.lobpos, pE = extpos.lfcpos;
  const int nf = pE - pL;
  const bool add = tslmod == 1;
  const double f = add ? 1.0 : 0.01;
  const bool seas = has(EKSEAS);
  const double* sr = eff(EKSEAS);
  // 1. Factors from percent.
  for (auto [flag, x] : {std::pair{VF1201, &r.r1201}, {VF1312, &r.r1312}, {VF1311, &r.r1311}, {VF1313, &r.r1313}}) {
    if (!vrnhas(flag) || add) continue;
    for (int t = pB; t <= pE; ++t) (*x)[static_cast<std::size_t>(t)] *= 0.01;
  }
  // The k-th forecast of v (n stored) to position L + k.  The module
  // forecasts at most nz - 2 periods, so a short series can have fewer
  // module forecasts than the run has forecast positions: only those the
  // module made are copied, the later positions keep what the component
  // holds there.
  auto stretch = [&](Serbuf& x, const Vrnvec& v, int n, double g) {
    assert(nf <= PVFCST && n <= PVFCST);
    for (int k = 1; k <= std::min(n, nf); ++k) x[static_cast<std::size_t>(pL + k)] = v[static_cast<std::size_t>(k)] * g;
  };
  // 2. The seasonal.  Its forecasts stay the stochastic seasonal's own,
  // as its observations are: the forecasts of code 1411 hold the calendar
  // effects too, which the combined factors carry, and copied over them
  // they would make the saved seasonal jump at the forecast origin.
  if (vrnhas(VF1201)) {
    if (seas) addmul(r.r1201.data(), r.r1201.data(), sr, pB, pE, tslmod);
  }
  // 3. The SA series.
  if (vrnhas(VF1309)) {
    if (vrnhas(VF1409)) stretch(r.r1309, r.r1409, r.n1409, 1.0);
    if (seas) rmcomp(r.r1309.data(), r.r1309.data(), sr, pB, pE, tslmod);
  }
  // 4, 5. The trend-cycle, irregular and transitory.
  if (vrnhas(VF1310) && vrnhas(VF1410)) stretch(r.r1310, r.r1410, r.n1410, 1.0);
  if (vrnhas(VF1312) && vrnhas(VF1412)) stretch(r.r1312, r.r1412, r.n1412, f);
  if (vrnhas(VF1313) && vrnhas(VF1413)) stretch(r.r1313, r.r1413, r.n1413, f);
  // 6. The combined factors.
  if (vrnhas(VF1311) && seas) addmul(r.r1311.data(), r.r1311.data(), sr, pB, pE, tslmod);
}

void vorntb(bool lgraf) {
  const int tblprt = adjopt.tblprt;
  adjopt.tblprt = TPVORN;
  auto done = [&] { adjopt.tblprt = tblprt; };
  Vrnres& r = vrnres;
  const int sp = sermap.speriod;
  Span s{extpos.fbcpos, extpos.fobpos, extpos.lobpos, extpos.lfcpos, 0, 0, adjopt.tslmod, lgraf};
  // 1. The saved span, the printed decimals, the first forecast's date.
  s.s1 = tblflg.appbct ? s.pB : s.pF;
  s.s2 = tblflg.appfct ? s.pE : s.pL;
  const int pF = s.pF, pL = s.pL, pE = s.pE, pB = s.pB;
  const bool logs = fpeq(trnopt.trnpow, 0.0);
  int ndec = serdsc.decpl;
  if (ndec <= 2 && !logs) ndec = 3;
  const Date beg = rgmdsc.mspbeg;
  Date d1{};
  addate(beg, sp, rgmdsc.nspobs, d1);
  const bool cnst = !fpeq(priadj.prcnst, DNOTST);
  const double c0 = cnst ? priadj.prcnst : 0.0;
  const int mode = s.mode;
  auto rmv = [&](double x, double y) { return mode == 1 ? x - y : x / y; };

  // 2. The component models and the end filters.
  if (sav(TMDC)) {
    bool any = false;
    for (int k = 1; k <= NVRNSM; ++k) any = any || has_model_var(vrnhst.vrnsum[static_cast<std::size_t>(k)]);
    if (any) savmdc(TMDC);
    if (runctl.errflg) return done();
  }
  if (sav(TWKF)) {
    bool any = false;
    for (int k = VL2014; k <= VL2018; ++k) any = any || vrnhst.vrnlen[static_cast<std::size_t>(k)] != NOTSET;
    if (any) savwkf(TWKF);
    if (runctl.errflg) return done();
  }
  // 3. The pseudo-innovations over the observations.
  const Serbuf* pinn[] = {&r.r2021, &r.r2022, &r.r2023, &r.r2024};
  for (int k = 0; k < 4; ++k) {
    if (!sav(TPIC + k) || !vrnhas(VF2021 + k)) continue;
    savser(pinn[k]->data(), pF, pL, TPIC + k, false, false);
    if (runctl.errflg) return done();
  }
  // 4. The differenced series after transformation and prior adjustment.
  if ((prt(TDOR) || sav(TDOR) || lgraf) && r.n3001 > 0) {
    Date d{};
    addate(beg, sp, dstart(sp), d);
    if (!compact(r.r3001.data(), r.n3001, d, TDOR, ndec, s)) return done();
  }
  // 5. The spectrum of the extended residuals of a model the module
  // changed or approximated.
  if ((prt(T99) || sav(T99) || lgraf) && r.n2049 > 0 && (vssum.mdlchg == 'Y' || vssum.mdlapx == 'Y') &&
      sp == 12) {
    Date d{};
    addate(rgmdsc.mspend, sp, -(r.n2049 - 1), d);
    spcrsd(r.r2049.data(), r.n2049, d, sp, rgmdsc.mspend, T99, true,
           runctl.udgopn && runctl.dglvl > 0 ? 1 : 0, lgraf);
    if (runctl.errflg) return done();
  }

  // 6. The seasonal block.
  if (vrnhas(VF1201)) {
    const double* sf = r.r1201.data();
    if (!tab(sf, TSEA, TSEP, 10, 1, 1, s)) return done();
    if (!save(sf, s.s1, s.s2, TSEP, true, s)) return done();
    if (vrnhas(VF2201) && !save(r.r2201.data(), s.s1, std::min(r.n2201, PLEN), TSSE, false, s)) return done();
    if (prt(TSSM) || sav(TSSM) || lgraf) {
      for (int t = pF; t <= pE; ++t) wk1[static_cast<std::size_t>(t)] = has(EKSO) ? rmv(sf[t], eff(EKSO)[t]) : sf[t];
      int nf = pF;
      lgsum(wk1.data(), pF, pE, wk1.data(), nf, sp, trnopt.trnpow, dseas());
      if (nf <= pL) {
        if (prt(TSSM)) {
          table(wk1.data(), nf, pL, 10, 2, 1, nullptr, TSSM);
          if (runctl.errflg) return done();
        }
        if (!save(wk1.data(), nf, std::max(nf, s.s2), TSSM, false, s)) return done();
      }
    }
    if (vrnhas(VF1411) && !fcst(r.r1411.data(), r.n1411, TSFD, d1, s)) return done();
  }

  // 7. The SA block.
  double* sa = r.r1309.data();
  if (vrnhas(VF1309)) {
    if (cnst) {
      for (int t = 1; t <= PLEN; ++t) wk2[static_cast<std::size_t>(t)] = sa[t];
      for (int t = pF; t <= pE; ++t) sa[t] -= c0;
    }
    const bool want394 = prt(TSAO) || sav(TSAO) || lgraf;
    if (want394) {
      for (int t = pB; t <= pE; ++t) {
        double v = sa[t];
        if (has(EKAO) && !kept(2)) v = rmv(v, eff(EKAO)[t]);
        if (has(EKLS) && !kept(3)) v = rmv(v, eff(EKLS)[t]);
        wk1[static_cast<std::size_t>(t)] = v;
      }
    }
    const bool userprior = priadj.ntmp > 0 || priadj.nprm > 0;
    const bool force355 = userprior && vrnpar.out != 2;
    if (!tab(sa, TSA, 0, 11, 1, 1, s, force355)) return done();
    for (int t = pF; t <= pE; ++t) tslfin.safin[t] = sa[t];
    if (want394 && !tab(wk1.data(), TSAO, 0, 11, 1, 1, s, force355)) return done();
    if (vrnhas(VF2203) && !save(r.r2203.data(), s.s1, std::min(r.n2203, PLEN), TASE, false, s)) return done();
    if (cnst && !tab(wk2.data(), TSAC, 0, 11, 1, 1, s)) return done();
    if (prt(TDSA) || sav(TDSA) || lgraf) {
      for (int t = pF; t <= pL; ++t) {
        double v = sa[t];
        for (int ek : {EKAO, EKLS, EKTC, EKSO})
          if (has(ek)) v = rmv(v, eff(ek)[t]);
        wk3[static_cast<std::size_t>(t)] = v;
      }
      int nf = pF;
      lgdiff(wk3.data(), pF, pL, wk3.data(), nf, logs, true, ndiff());
      Date d{};
      addate(beg, sp, nf - pF, d);
      if (!compact(wk3.data() + nf - 1, pL - nf + 1, d, TDSA, ndec, s)) return done();
    }
    // The forced and the rounded series of the forcing step.
    if (frcopt.frctyp > 0) {
      const int fe = frcopt.frcufc ? pE : pL;
      if (prt(T209)) table(r.safin.data(), pF, pL, 11, 2, 2, nullptr, T209);
      if (runctl.errflg || !save(r.safin.data(), pF, pL, T209, false, s)) return done();
      for (int t = pF; t <= fe; ++t)
        wk3[static_cast<std::size_t>(t)] = mode == 0 ? sa[t] / r.safin[t] : sa[t] - r.safin[t];
      if (prt(T217)) table(wk3.data(), pF, pL, 11, 6, 1, nullptr, T217);
      if (runctl.errflg || !save(wk3.data(), pF, fe, T217, false, s)) return done();
    }
    if (frcopt.frcrnd) {
      if (prt(T210)) table(r.sarnd.data(), pF, pL, 11, 3, 2, nullptr, T210);
      if (runctl.errflg || !save(r.sarnd.data(), pF, pL, T210, false, s)) return done();
    }
    if (vrnhas(VF1409) && !fcst(r.r1409.data(), r.n1409, TAFD, d1, s)) return done();
  }

  // 8. The trend block.
  if (vrnhas(VF1310)) {
    double* tc = r.r1310.data();
    for (int t = pF; t <= pL; ++t) wk1[static_cast<std::size_t>(t)] = tc[t];
    if (cnst) {
      for (int t = 1; t <= PLEN; ++t) wk2[static_cast<std::size_t>(t)] = tc[t];
      for (int t = pF; t <= pE; ++t) tc[t] -= c0;
    }
    if (!tab(tc, TTRN, 0, 12, 1, 1, s)) return done();
    if (vrnhas(VF2200) && !save(r.r2200.data(), s.s1, std::min(r.n2200, PLEN), TTSE, false, s)) return done();
    if (cnst && !tab(wk2.data(), TTRC, 0, 11, 1, 1, s)) return done();
    if (prt(TTLS) || sav(TTLS)) {
      for (int t = pF; t <= pL; ++t) {
        double v = wk1[static_cast<std::size_t>(t)];
        if (has(EKLS) && !kept(3)) v = rmv(v, eff(EKLS)[t]);
        if (mdlopt.trndtc && has(EKTC) && !kept(4)) v = rmv(v, eff(EKTC)[t]);
        wk1[static_cast<std::size_t>(t)] = v;
      }
      if (prt(TTLS)) table(wk1.data(), pF, pL, 12, 1, 1, nullptr, TTLS);
      if (runctl.errflg || !save(wk1.data(), pF, pL, TTLS, false, s)) return done();
    }
    if (prt(TDTR) || sav(TDTR) || lgraf) {
      for (int t = pF; t <= pL; ++t)
        wk3[static_cast<std::size_t>(t)] = has(EKLS) ? rmv(tc[t], eff(EKLS)[t]) : tc[t];
      int nf = pF;
      lgdiff(wk3.data(), pF, pL, wk3.data(), nf, logs, true, ndiff());
      Date d{};
      addate(beg, sp, nf - pF, d);
      if (!compact(wk3.data() + nf - 1, pL - nf + 1, d, TDTR, ndec, s)) return done();
    }
    if (vrnhas(VF1410) && !fcst(r.r1410.data(), r.n1410, TTFD, d1, s)) return done();
  }

  // 9. The irregular block.
  if (vrnhas(VF1312)) {
    const double* ir = r.r1312.data();
    for (int t = pB; t <= pE; ++t)
      wk1[static_cast<std::size_t>(t)] = has(EKAO) && !kept(2) ? rmv(ir[t], eff(EKAO)[t]) : ir[t];
    if (!tab(ir, TIRR, TIRP, 13, 1, 1, s)) return done();
    if (!save(ir, s.s1, s.s2, TIRP, true, s)) return done();
    if (!tab(wk1.data(), TIRO, 0, 13, 1, 1, s)) return done();
  }
  // 10. The transitory block.
  if (vrnhas(VF1313)) {
    const double* tr = r.r1313.data();
    if (!tab(tr, TTRS, TTRP, 14, 1, 1, s)) return done();
    if (!save(tr, s.s1, s.s2, TTRP, true, s)) return done();
    if (vrnhas(VF2202) && !save(r.r2202.data(), s.s1, std::min(r.n2202, PLEN), TCSE, false, s)) return done();
    if (vrnhas(VF1413) && !fcst(r.r1413.data(), r.n1413, TYFD, d1, s)) return done();
  }
  // 11. The cycle and the long-term trend.
  if (vrnhas(VF2501) && !tab(r.r2501.data(), TCYC, 0, 14, 2, 1, s)) return done();
  if (vrnhas(VF2502) && !tab(r.r2502.data(), TLTT, 0, 14, 3, 1, s)) return done();
  // 12. The combined factors.
  if (vrnhas(VF1311)) {
    if (!tab(r.r1311.data(), TADJ, TADP, 16, 1, 1, s)) return done();
    if (!save(r.r1311.data(), s.s1, s.s2, TADP, true, s)) return done();
  }
  // 13. The adjustment ratios; the total adjustment factors where a ratio
  // cannot be formed.  y is the prepared series less the constant that
  // was added to it, as the SA series is.
  if (vrnhas(VF1309)) {
    bool problem = false;
    for (int t = pF; t <= pE; ++t) {
      const double y = serarr.a1[t] - c0, x = sa[t];
      double v;
      if (fpeq(x, 0.0)) {
        v = fpeq(y, 0.0) ? 1.0 : -999.0;
        problem = problem || !fpeq(y, 0.0);
      } else {
        v = y / x;
        problem = problem || fpeq(y, 0.0) || y < 0.0;
      }
      wk1[static_cast<std::size_t>(t)] = v;
    }
    if (!tab(wk1.data(), TRAT, 0, 18, 1, 1, s)) return done();
    if (problem) {
      for (int t = pF; t <= pE; ++t)
        wk2[static_cast<std::size_t>(t)] = mode == 0 ? (serarr.a1[t] - c0) / sa[t] : serarr.a1[t] - c0 - sa[t];
      if (!tab(wk2.data(), TTOT, 0, 18, 2, 1, s)) return done();
    }
  }
  done();
}

}  // namespace hv
