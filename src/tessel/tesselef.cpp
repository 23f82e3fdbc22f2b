/*
** tesselef: the last stage of the moving-average adjustment: the E tables
** (series modified for extremes, yearly totals, period-to-period changes,
** robust adjusted series, adjustment ratios), the MCD moving average F 1,
** every input of the F 2 summary measures, then the M and Q statistics,
** the F 2 and F 3 printout, their diagnostics keys and the F 4 stage;
** the charts of the series with its adjusted series (first) and of the
** ratios of E 1 and E 2 (last).
** In a composite run it runs a second time for the indirect adjustment
** (cmpst.cmpsta 4), with every table number the indirect one.
**
** Invariants: the series it reads (A 1, D 11, the trend-cycle, E 1, E 2)
** are never changed: every series with effects removed, every logarithm
** and every change table is made in a scratch copy, so that nothing
** comes back altered by a round trip; the observation flags copied aside
** for a given transform constant are restored; tblprt is TPREST on
** return unless the abort flag ended the stage.
*/
#include <algorithm>
#include <array>
#include <cmath>
#include <string_view>
#include <utility>

#include "core/messages.h"
#include "core/runrec.h"
#include "core/vecutl.h"
#include "output/chart.h"
#include "output/savtbl.h"
#include "output/tblcat.h"
#include "output/tblprt.h"
#include "records/adjopt.h"
#include "records/cmpst.h"
#include "records/f2rec.h"
#include "records/frcopt.h"
#include "records/mastat.h"
#include "records/mqrec.h"
#include "records/optrec.h"
#include "records/serarr.h"
#include "records/serspn.h"
#include "records/tslcmp.h"
#include "results/savf2.h"
#include "tessel/f2stat.h"
#include "tessel/seatst.h"
#include "tessel/sfilt.h"
#include "tessel/tesselpt.h"

namespace hv {

namespace {

// Table numbers: direct and indirect.
struct Tbl {
  int dir, ind;
};
constexpr Tbl TE1{121, 306}, TE2{126, 307}, TE3{128, 308}, TE4{193, 327};
constexpr Tbl TE5{135, 309}, TE5P{136, 310}, TE6{140, 311}, TE6P{141, 312};
constexpr Tbl TE6A{211, 313}, TE6AP{212, 314}, TE6R{213, 315}, TE6RP{214, 316};
constexpr Tbl TE7{145, 317}, TE7P{146, 318}, TE8{150, 319}, TE8P{151, 320};
constexpr Tbl TE11{166, 321}, TE18{186, 322}, TTAD{187, 323}, TF1{122, 324};
constexpr Tbl TF2{191, 325}, TF3{192, 326};
// The charts: the series with its adjusted series, the ratios of E 1
// and of E 2.
constexpr Tbl TE0G{199, 334}, TG3{200, 335}, TG4{201, 336};
constexpr int TF4 = 198;

bool prt(int t) { return tblflg.prttab[static_cast<std::size_t>(t)]; }
bool sav(int t) { return tblflg.savtab[static_cast<std::size_t>(t)]; }

double rmv(double x, double y, int mode) { return mode == 1 ? x - y : x / y; }

// The table of the current adjustment, 0 for a composite state beyond
// the indirect adjustment (nothing printed or saved).
int pick(const Tbl& t) {
  const int s = cmpst.cmpsta;
  return s < CMPIND ? t.dir : s == CMPIND ? t.ind : 0;
}

// The save range of a table printed over p1..p2 with extension bounds
// s1, s2.
int save_lo(int p1, int s1) { return tblflg.appbct ? std::min(p1, s1) : p1; }
int save_hi(int p2, int s2) { return tblflg.appfct ? std::max(p2, s2) : p2; }

/*
** prsvt1: the print-and-save of a table with a percent twin: printed
** under the table's number when either print flag is set, saved as the
** table, and as the twin (times 100 unless additive), over the save
** range; with lgraf the graphics copy.  Nothing in a silent pass or for
** a composite state above 4.  The caller tests the abort flag.
*/
void prsvt1(const double* x, int p1, int p2, int s1, int s2, int cls, int opt, int styp,
            const Tbl& tt, const Tbl& tp, int mode, bool lgraf) {
  const int t = pick(tt), p = pick(tp);
  if (t == 0 || runctl.auxpas) return;
  const int lo = save_lo(p1, s1), hi = save_hi(p2, s2);
  if (prt(t) || prt(p)) {
    table(x, p1, p2, cls, opt, styp, nullptr, t);
    if (runctl.errflg) return;
  }
  if (sav(t)) savser(x, lo, hi, t, false, false);
  if (runctl.errflg) return;
  if (sav(p)) savser(x, lo, hi, p, false, mode != 1);
  if (runctl.errflg) return;
  if (lgraf) savser(x, lo, hi, t, true, false);
}

// prsvt3: the same for a table without a percent twin.
void prsvt3(const double* x, int p1, int p2, int s1, int s2, int cls, int opt, int styp,
            const Tbl& tt, bool lgraf) {
  const int t = pick(tt);
  if (t == 0 || runctl.auxpas) return;
  const int lo = save_lo(p1, s1), hi = save_hi(p2, s2);
  if (prt(t)) {
    table(x, p1, p2, cls, opt, styp, nullptr, t);
    if (runctl.errflg) return;
  }
  if (sav(t)) savser(x, lo, hi, t, false, false);
  if (runctl.errflg) return;
  if (lgraf) savser(x, lo, hi, t, true, false);
}

// The zero-variance note: its heading once, before the first item, on
// the screen (not under -q) and the error file.
struct Note {
  bool open = false;
  void item(std::string_view l1, std::string_view l2 = {}) {
    const int scr = runctl.quiet ? 0 : filpool.scrunt;
    if (!open) {
      writln("NOTE: Seasonal adjustment diagnostics cannot be generated because ", scr,
             iounit.errunt, true);
      writln("      the series listed below have either a variance of zero or a ", scr,
             iounit.errunt, false);
      writln("      variance could not be computed:", scr, iounit.errunt, false);
      open = true;
    }
    writln(l1, scr, iounit.errunt, false);
    if (!l2.empty()) writln(l2, scr, iounit.errunt, false);
  }
};

// Scratch series of the stage (large, so kept off the stack; every use
// writes before it reads).
Serbuf wk1, wk2, wk3;
std::array<bool, PLEN + 1> flgsav;

}  // namespace

/*
** tesselef: see the file header.
**   lgraf  in  graphics save files are written
** Reads tslcmp (d10, d11, d12, d13, tal), tslfin (e1, safin, sarnd),
** modsa (E 2), modirr (E 3), serarr (a1, a18, d18, the effect factors),
** cmpagg in the indirect adjustment, the regARIMA effect switches of rgefkd and the final-removal
** switches of tslopt.  Writes tslfin.e11, e18, f1, f2rec, mqrec,
** adjopt.mcdval and adjopt.tblprt.  The prior factors (A 2, with
** priadj.prfuse) and the transform constant are those of the D
** iteration; the prior trading-day state, temporary prior factors and
** the trend-cycle's TC switch are not read.  Not reentrant (file-scope
** scratch series).
*/
void tesselef(bool lgraf) {
  const int sp = sermap.speriod;
  const int pB = extpos.fbcpos, pF = extpos.fobpos, pL = extpos.lobpos, pE = extpos.lfcpos;
  if (pF < 1 || pL <= pF + sp) return;  // no adjustment was made
  const int n = pL - pF + 1;
  const int mode = adjopt.tslmod;
  const bool mult = mode != 1;
  const double c0 = mode == 1 ? 0.0 : 1.0;
  const bool ind = cmpst.cmpsta == CMPIND;
  const bool diag = runctl.udgopn && runctl.dglvl > 0;
  const bool satype = adjopt.adjtyp == 0;
  const int prfuse = priadj.prfuse;
  const double cnst = priadj.prcnst;
  const bool cgiven = !fpeq(cnst, DNOTST);
  const double cval = cgiven ? cnst : 0.0;

  double* a1 = serarr.a1.data();
  double* d10 = tslcmp.d10.data();
  double* d11 = tslcmp.d11.data();
  double* d12 = tslcmp.d12.data();
  double* d13 = tslcmp.d13.data();
  double* tal = tslcmp.tal.data();
  tslewr = true;  // the D and E tables, E 11, E 18 and F 1 below
  double* e1 = tslfin.e1.data();
  double* e2 = modsa.data();
  double* e3 = modirr.data();
  double* d18 = serarr.d18.data();
  double* work = tslwrk.data();
  const double* orig = ind ? cmpagg.data() : a1;
  const Rgefkd& ef = rgefkd;
  const double* ls = serarr.rgfac[EKLS].data();
  const double* ao = serarr.rgfac[EKAO].data();
  const double* tc = serarr.rgfac[EKTC].data();
  const double* usr = serarr.rgfac[EKUSR].data();

  // 2. The chart of the series with its adjusted series.  The series as
  // modelled holds the transform constant, which D 11 no longer does:
  // both are charted without it.
  if (pick(TE0G) > 0 && prt(pick(TE0G))) {
    const double* y = serarr.srsreg.data();
    if (cgiven) {
      for (int t = pF; t <= pL; ++t) wk2[static_cast<std::size_t>(t)] = y[t] - cnst;
      y = wk2.data();
    }
    plttab(y, d11, pF, pL, pick(TE0G), 0, 0, 15, 2);
    if (runctl.errflg) return;
  }

  // 3. E 1, E 2 with its residual-seasonality test, E 3.
  prsvt3(e1, pF, pL, pF, pL, 1, 1, 2, TE1, lgraf);
  if (runctl.errflg) return;
  prsvt3(e2, pF, pL, pF, pL, 2, 1, 2, TE2, lgraf);
  if (runctl.errflg) return;
  if (!runctl.auxpas && pick(TE2) > 0) {
    ftest(e2, pF, pL, sp, FTRES, prt(pick(TE2)), false);
    if (runctl.errflg) return;
  }
  prsvt3(e3, pF, pL, pF, pL, 3, 1, 3, TE3, lgraf);
  if (runctl.errflg) return;

  // 4. E 4 over the complete years of the observations, printed and saved
  // (one line per year: the ratio of the totals of the series and of the
  // modified series to those of their adjusted series).
  if (satype && pick(TE4) > 0 && (prt(pick(TE4)) || sav(pick(TE4))) && !runctl.auxpas) {
    const int k = (pF - 1 + sp - 1) / sp;
    const int s0 = 1 + k * sp;
    const int ny = s0 <= pL ? (pL - s0 + 1) / sp : 0;
    if (ny > 0) {
      for (int y = 1; y <= ny; ++y) {
        double sa = 0.0, sd = 0.0, se1 = 0.0, se2 = 0.0;
        for (int t = s0 + (y - 1) * sp; t < s0 + y * sp; ++t) {
          sa += a1[t];
          sd += d11[t];
          se1 += e1[t];
          se2 += e2[t];
        }
        wk1[static_cast<std::size_t>(y)] = mult ? 100.0 * sa / sd : sa - sd;
        wk2[static_cast<std::size_t>(y)] = mult ? 100.0 * se1 / se2 : se1 - se2;
      }
      if (prt(pick(TE4))) {
        const int keep = sermap.yrpos1;
        sermap.yrpos1 += k;
        table(wk1.data(), 1, ny, 4, 1, 1, wk2.data(), pick(TE4));
        sermap.yrpos1 = keep;
        if (runctl.errflg) return;
      }
      if (sav(pick(TE4))) {
        const double* cols[] = {wk1.data(), wk2.data()};
        static constexpr std::string_view heads[] = {"unmodified", "modified"};
        savcls(pick(TE4), Date{sermap.ybeg.year + k, 1}, 1, ny, 1, cols, heads, 2, false);
        if (runctl.errflg) return;
      }
    }
  }

  // 5. The calendar-adjusted aggregate of the indirect adjustment.
  double* cal = serarr.a18.data();
  if (ind) {
    for (int t = pF; t <= pE; ++t) wk3[static_cast<std::size_t>(t)] = rmv(cmpagg[t], d18[t], mode);
    cal = wk3.data();
  }
  // 6. Positions that cannot serve in ratios.
  if (mult && (adjopt.psadd || cgiven))
    clrflg(a1, d11, tslfin.safin.data(), tslfin.sarnd.data(), cal, pB, pE, adjopt.adjtyp);

  // 7. The change tables.
  auto changes = [&](const double* x, const Tbl& t, const Tbl& tp, int cls, int opt,
                     std::string_view key) {
    relchg(x, work, pF + 1, pL);
    prsvt1(work, pF + 1, pL, pF + 1, pL, cls, opt, 1, t, tp, mode, false);
    if (runctl.errflg) return;
    if (diag && pick(t) > 0) svchsd(work, pF + 1, pL, cmpst.cmpsta, mode, key);
  };
  changes(a1, TE5, TE5P, 5, 1, "e5");
  if (runctl.errflg) return;
  if (satype) {
    changes(d11, TE6, TE6P, 6, 1, "e6");
    if (runctl.errflg) return;
    if (frcopt.frctyp > 0) {
      changes(tslfin.safin.data(), TE6A, TE6AP, 6, 2, "e6a");
      if (runctl.errflg) return;
    }
    if (frcopt.frcrnd) {
      changes(tslfin.sarnd.data(), TE6R, TE6RP, 6, 3, "e6r");
      if (runctl.errflg) return;
    }
  }
  // The indirect trend-cycle carries the level shifts of the components
  // (the composite's indoutlier) in D 12.
  const bool trnls = ind ? cmpst.cmpiot && cmpst.cmplsf == 1 : ef.rgls == 1 && !tslopt.fnlls;
  changes(trnls ? d12 : tal, TE7, TE7P, 7, 3, "e7");
  if (runctl.errflg) return;
  changes(cal, TE8, TE8P, 8, 1, "e8");
  if (runctl.errflg) return;

  // 8. With a transform constant every position serves in E 11 .. F 2.
  if (mult && cgiven) {
    flgsav = obsflg;
    std::fill(obsflg.begin() + 1, obsflg.begin() + std::min(PLEN, 1560) + 1, true);
  }
  auto restore = [&] {
    if (mult && cgiven) obsflg = flgsav;
  };

  // 9. E 11.
  double* e11 = tslfin.e11.data();
  for (int t = pF; t <= pL; ++t) e11[t] = a1[t] - e1[t] + e2[t];
  prsvt3(e11, pF, pL, pF, pL, 11, 1, 2, TE11, false);
  if (runctl.errflg) return restore();

  // 10. E 18 and the total adjustment, from the first backcast so that
  // an extended save holds defined values; the problem flag looks at the
  // observations and forecasts only.
  double* e18 = tslfin.e18.data();
  bool problem = false;
  for (int t = pB; t <= pE; ++t) {
    const double v = orig[t];
    bool bad;
    if (!fpeq(d11[t], 0.0)) {
      e18[t] = v / d11[t];
      bad = fpeq(v, 0.0) || v < 0.0;
    } else if (fpeq(v, 0.0)) {
      e18[t] = 1.0;
      bad = false;
    } else {
      e18[t] = -999.0;
      bad = true;
    }
    if (bad && t >= pF) problem = true;
  }
  prsvt3(e18, pF, pL, pB, pE, 18, 1, 1, TE18, lgraf);
  if (runctl.errflg) return restore();
  if (problem || (pick(TTAD) > 0 && sav(pick(TTAD)))) {
    for (int t = pB; t <= pE; ++t) wk1[static_cast<std::size_t>(t)] = rmv(orig[t], d11[t], mode);
    prsvt3(wk1.data(), pF, pL, pB, pE, 18, 2, 1, TTAD, lgraf && problem);
    if (runctl.errflg) return restore();
  }

  // 11. The F tables.
  adjopt.tblprt = TPREST;
  restore();

  // 16. The ratio charts of E 1 and E 2, period to period from the
  // second backcast (differences in an additive run), as bars about 100
  // (0).  They end the stage, also where a zero variance ends it before
  // F 2.
  auto ratio_charts = [&] {
    const std::pair<const double*, Tbl> charts[] = {{e1, TG3}, {e2, TG4}};
    for (const auto& [x, tt] : charts) {
      const int t = pick(tt);
      if (t == 0 || !prt(t) || runctl.auxpas) continue;
      double* r = wk1.data();
      for (int i = pB + 1; i <= pL; ++i) r[i] = mult ? x[i] / x[i - 1] : x[i] - x[i - 1];
      plttab(r, r, pB + 1, pL, t, 0, mult ? 1 : 0, 29, 1);
      if (runctl.errflg) return;
    }
  };

  // 12. The inputs of F 2.
  F2rec& r = f2rec;
  r = F2rec{};
  // Each avgchg below asks, by its mode, only for the outputs F 2 uses:
  // the means and deviations, the second pass over the changes, only
  // where they are printed.
  F2span sqmo{};
  Note note;
  // x with the effects whose switches are set removed, into out over
  // pB..pE.
  auto strip = [&](const double* x, double* out, bool rls, bool rao, bool rtc, bool rusr) {
    for (int t = pB; t <= pE; ++t) {
      double v = x[t];
      if (rls) v = rmv(v, ls[t], mode);
      if (rao) v = rmv(v, ao[t], mode);
      if (rtc) v = rmv(v, tc[t], mode);
      if (rusr) v = rmv(v, usr[t], mode);
      out[t] = v;
    }
  };
  auto cnstnt = [&](const double* x) { return alleql(x, pF, pL, obsflg.data()); };
  const bool prels = ef.rgls == 1, preao = ef.rgao == 1, pretc = ef.rgtc == 1, preusr = ef.rgusr == 1;

  // P: the prior factors.
  if (prfuse != 0) {
    avgchg(serarr.a2.data(), r.pbar.data(), nullptr, r.pb.data(), nullptr, 2, pF, pL);
  }
  const double vp0 = prfuse != 0 ? ssqdev(serarr.a2.data(), pF, pL, 0, mode) : 0.0;
  // TD&H: the calendar factors.
  const bool xrg = xrgopt.xregst != XRGNON;
  // The indirect adjustment has calendar factors when some component's
  // were not all equal.
  const bool calfac = ind ? cmpst.cmpclf == 1
                          : (xrg && xrgopt.xtdapl) || ef.rgtd >= 1 || ef.rghol == 1 ||
                                adjopt.maeast == 2 || (xrg && xrgopt.xhlapl);
  double vtd0 = 0.0;
  if (calfac) {
    avgchg(d18, r.tdbar.data(), nullptr, r.tdb.data(), nullptr, 2, pF, pL);
    vtd0 = ssqdev(d18, pF, pL, 1, mode);
  }
  // I.
  avgchg(d13, r.ibar.data(), r.imn.data(), nullptr, r.isd.data(), 1, pF, pL);
  avgrun(d13, pF, pL, r.adri);
  // Mod.O.
  strip(e1, wk1.data(), prels, false, false, preusr);
  avgchg(wk1.data(), r.mobar.data(), nullptr, sqmo.data(), nullptr, 2, pF, pL);
  if (cnstnt(wk1.data())) note.item("      - the original series adjusted for extreme values.");
  // Mod.I.
  avgchg(e3, r.mibar.data(), nullptr, r.ib.data(), nullptr, 2, pF, pL);
  double vi0 = ssqdev(e3, pF, pL, 1, mode);
  if (fpeq(vi0, 0.0) || fpeq(vi0, -999.0) || cnstnt(d13)) note.item("      - the irregular component.");
  // S.
  double vs0 = 0.0;
  if (adjopt.adjtyp != 2) {
    avgchg(d10, r.sbar.data(), r.smn.data(), r.sb.data(), r.ssd.data(), 0, pF, pL);
    vs0 = ssqdev(d10, pF, pL, 1, mode);
  }
  // C and the linear trend.
  avgchg(tal, r.cbar.data(), r.cmn.data(), r.cb.data(), r.csd.data(), 0, pF, pL);
  if (cnstnt(tal)) note.item("      - the trend component.");
  const double b = trnslp(tal, pF, pL, mult, cval);
  double* lin = wk2.data();
  double* xdt = wk3.data();
  for (int t = pF; t <= pE; ++t) lin[t] = b * (t - pB + 1);
  if (mult)
    for (int t = pF; t <= pL; ++t) lin[t] = std::exp(lin[t]);
  for (int t = pF; t <= pL; ++t) xdt[t] = rmv(tal[t] + (mult ? cval : 0.0), lin[t], mode);
  if (mult && cgiven)
    for (int t = pF; t <= pL; ++t) lin[t] -= cval;
  avgrun(tal, pF, pL, r.adrc);
  double vc0 = ssqdev(xdt, pF, pL, 0, mode);
  // O.
  strip(orig, wk1.data(), prels, preao, pretc, preusr);
  avgchg(wk1.data(), r.obar.data(), r.omn.data(), nullptr, r.osd.data(), 1, pF, pL);
  if (cnstnt(wk1.data())) {
    const bool otl = prels || preao || pretc;
    if (otl && preusr)
      note.item("      - the original series adjusted for regARIMA outlier and user-defined",
                "        regression effects.");
    else if (otl)
      note.item("      - the original series adjusted for regARIMA outlier effects.");
    else if (preusr)
      note.item("      - the original series adjusted for user-defined regression",
                "        effects.");
    else
      note.item("      - the original series.");
  }
  // Total: the variance of the series about its linear trend.
  for (int t = pF; t <= pL; ++t) wk1[static_cast<std::size_t>(t)] = rmv(e1[t], lin[t], mode);
  double v = ssqdev(wk1.data(), pF, pL, 0, mode);
  if (!fpeq(v, -999.0)) v /= 100.0;
  if (fpeq(v, 0.0) || fpeq(v, -999.0)) {
    note.item("      - the original series with the linear trend removed.");
    return ratio_charts();
  }
  if (note.open) return ratio_charts();
  // F 2.F.
  r.vi = vi0 / v;
  r.vc = vc0 / v;
  r.vs = vs0 / v;
  r.vp = vp0 / v;
  r.vtdh = vtd0 / v;
  r.vtot = r.vi + r.vc + r.vs + r.vp + r.vtdh;
  // F 2.B and F 2.E.
  for (int k = 1; k <= sp; ++k) {
    const auto u = static_cast<std::size_t>(k);
    std::array<double*, 5> sq{&r.ib[u], &r.cb[u], &r.sb[u], &r.pb[u], &r.tdb[u]};
    bool miss = false;
    double sum = 0.0;
    for (double* q : sq) {
      miss = miss || fpeq(*q, -999.0);
      sum += *q;
    }
    if (!miss) {
      for (double* q : sq) *q /= sum;
      r.ratio[u] = sum / sqmo[u];
    } else {
      for (double* q : sq) *q = -999.0;
      r.ratio[u] = -999.0;
    }
    r.icr[u] = fpeq(r.ibar[u], -999.0) || fpeq(r.cbar[u], -999.0) ? -999.0 : r.ibar[u] / r.cbar[u];
  }
  // CI and Mod.CI.
  strip(d11, wk1.data(), prels && !tslopt.fnlls, preao && !tslopt.fnlao, pretc && !tslopt.fnltc,
        preusr && !tslopt.fnlusr);
  avgchg(wk1.data(), r.cibar.data(), r.cimn.data(), nullptr, r.cisd.data(), 1, pF, pL);
  avgrun(wk1.data(), pF, pL, r.adrci);
  strip(e2, wk1.data(), prels && !tslopt.fnlls, false, false, preusr && !tslopt.fnlusr);
  avgchg(wk1.data(), r.mcibar.data(), nullptr, nullptr, nullptr, 3, pF, pL);
  // Months for cyclical dominance and F 1.
  r.mcd = mcdcal(r.icr.data(), sp);
  adjopt.mcdval = r.mcd;
  int aa = 1, bb = 1;
  mcdord(r.mcd, aa, bb);
  double* f1 = tslfin.f1.data();
  cmaxb(d11, f1, pB, pE, aa, bb);
  const int f1a = pF + bb / 2, f1b = pL - bb / 2;
  avgchg(f1, r.mcdbar.data(), r.mcdmn.data(), nullptr, r.mcdsd.data(), 1, f1a, f1b);
  avgrun(f1, f1a, f1b, r.adrmcd);
  prsvt3(f1, f1a, f1b, f1a, f1b, 1, 1, 2, TF1, false);
  if (runctl.errflg) return;
  // F 2.G.
  double q = 0.0;
  for (int t = pF; t <= pL; ++t) q += (d13[t] - c0) * (d13[t] - c0);
  for (int j = 1; j <= sp + 2; ++j) {
    double s = 0.0;
    for (int t = pF + j; t <= pL; ++t) s += (d13[t] - c0) * (d13[t - j] - c0);
    r.acf[static_cast<std::size_t>(j)] = s / ((n - j) * q / n);
  }
  // F 2.H.
  r.icfin = adjopt.icrat;
  r.isfin = adjrea.msrglb;

  // 14. M and Q, F 2 and F 3, their keys.
  int nfail = 0;
  mstats(d10, nfail);
  const int t2 = pick(TF2), t3 = pick(TF3);
  if (t2 == 0) return;
  if (!runctl.auxpas && (prt(t2) || prt(t3)))
    fgen(iounit.outunt, prfuse, prt(t2), prt(t3), ind ? 0 : 1);
  if (runctl.errflg) return;
  svf2f3(iounit.udgunt, iounit.logunt, diag && sav(t2), diag && sav(t3), ind ? "if" : "f");
  // 15. F 4, by month types.
  if (!ind && mntarr.mtflag > 0 && prt(TF4)) prtdtb(mntarr.mtflag);
  if (runctl.errflg) return;
  ratio_charts();
}

}  // namespace hv
