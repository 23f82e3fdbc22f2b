/*
** tesselpt1: the A tables of the moving-average adjustment: the series
** A 1 (without the transform constant) and A 1.C (with it) with their
** charts (monthly and quarterly series only), the prior
** factors A 2, A 2.T and A 2.P, the prior-adjusted series A 3 and A 3.P,
** and the series that enters the iterations.
**
** Invariants: the A tables work multiplicatively (a log-additive working
** mode becomes 0 here and the B iteration sets it back), so prior factors
** are ratios here in every mode but the additive one; adjopt.tblprt is
** TPPRIO while they print; serarr.a1 holds the series with the constant
** on return, serarr.a3 the prior-adjusted series from the first
** observation through the forecasts appended to the data, serarr.b1 the
** prior-adjusted series over the observations; missing observations keep
** the missing-value code in every series made here.
*/
#include <algorithm>
#include <array>

#include "core/runrec.h"
#include "core/vecutl.h"
#include "output/chart.h"
#include "output/savtbl.h"
#include "output/tblcat.h"
#include "output/tblprt.h"
#include "records/adjopt.h"
#include "records/cmpst.h"
#include "records/optrec.h"
#include "records/serarr.h"
#include "records/serspn.h"
#include "tessel/calfac.h"
#include "tessel/stbhks.h"
#include "tessel/tesselpt.h"

namespace hv {

namespace {

constexpr int TA1 = 2, TA1C = 11, TA2 = 13, TA2P = 14, TA2T = 15, TA3 = 16, TA3P = 17;
constexpr int TA4D = 18, TA4P = 19, TA4 = 218;
constexpr int TA1G = 3, TA1CG = 12;  // the charts of A 1 and A 1.C

bool prt(int t) { return tblflg.prttab[static_cast<std::size_t>(t)] && !runctl.auxpas; }
bool sav(int t) { return tblflg.savtab[static_cast<std::size_t>(t)] && !runctl.auxpas; }

std::array<bool, PLEN + 1> mask{};  // observations that are missing

// x(t) := missing code at the masked positions i1..i2.
void remask(double* x, int i1, int i2) {
  if (!sermap.misflg) return;
  for (int t = i1; t <= i2; ++t)
    if (mask[static_cast<std::size_t>(t)]) x[t] = misopt.misval;
}

// Print table itbl of x(i1..i2) under its print flag, save it when its
// save flag says so (and lsave), the graphics copy with lgraf.
void atab(const double* x, int i1, int i2, int cls, int styp, int itbl, bool lprt, bool lsave,
          bool lgraf) {
  if (runctl.auxpas) return;
  if (lprt && prt(itbl)) {
    table(x, i1, i2, cls, 1, styp, nullptr, itbl);
    if (runctl.errflg) return;
  }
  if (lsave && sav(itbl)) {
    savser(x, i1, i2, itbl, false, false);
    if (runctl.errflg) return;
  }
  if (lsave && lgraf) savser(x, i1, i2, itbl, true, false);
}

}  // namespace

/*
** prsvt2: A 2 of a2(i1..i2), and, for each kind of user prior factors
** given, its table (A 2.T, A 2.P) and the series adjusted for it:
** a1cpy := a3 (-) temporary (-) permanent factors, a3p := a3 (-)
** permanent factors, over i1..i2 (n = i2 - i1 + 1 positions).
*/
void prsvt2(const double* a2, int i1, int i2, int n, bool lgraf) {
  (void)n;
  const int mode = adjopt.tslmod;
  atab(a2, i1, i2, TCPRIO, 1, TA2, true, true, lgraf);
  if (runctl.errflg) return;
  static Serbuf f{};
  if (priadj.ntmp > 0) {
    for (int t = i1; t <= i2; ++t)
      if (!prifct(true, t, f[static_cast<std::size_t>(t)])) return;
    rmcomp(serarr.a1cpy.data(), serarr.a3.data(), f.data(), i1, i2, mode);
    atab(f.data(), i1, i2, TCPRIO, 1, TA2T, true, true, lgraf);
    if (runctl.errflg) return;
  }
  if (priadj.nprm > 0 && priadj.prmidx > 0 && trnopt.nprtyp > 0) {
    for (int t = i1; t <= i2; ++t)
      if (!prifct(false, t, f[static_cast<std::size_t>(t)])) return;
    rmcomp(serarr.a3p.data(), serarr.a3.data(), f.data(), i1, i2, mode);
    rmcomp(serarr.a1cpy.data(), serarr.a1cpy.data(), f.data(), i1, i2, mode);
    atab(f.data(), i1, i2, TCPRIO, 1, TA2P, true, true, lgraf);
  }
}

/*
** tesselpt1: the A tables.
**   lmodel  in  a regARIMA model is in use
**   lgraf   in  graphics save files are written
**   lcomp   in  a component of a composite run under -c: only A 1
** The Easter factors of a first pass join the calendar factors D 18 and
** leave the series, as do the calendar factors of a first pass of the
** irregular regression; the prior trading-day factors A 4 of the tdprior
** weights leave the series (and join D 18 unless the irregular
** regression's trading-day factors will be combined with them, prior
** state 3).  A 4 is graphics-saved under lgraf.
*/
void tesselpt1(bool lmodel, bool lgraf, bool lcomp) {
  if (adjopt.tslmod == 2) adjopt.tslmod = 0;
  adjopt.tblprt = TPPRIO;
  const int p2 = extpos.fobpos, p3 = extpos.lobpos;
  if (p2 < 1 || p3 < p2) return;  // no series set up
  const int mode = adjopt.tslmod;
  priadj.prfuse = trnopt.prflag ? 1 : 0;
  // 2. The missing observations.
  if (sermap.misflg)
    for (int t = 1; t <= PLEN; ++t)
      mask[static_cast<std::size_t>(t)] = t >= p2 && t <= p3 && fpeq(serarr.a1[t], misopt.misval);
  // 3. The copies of A 1.
  for (int t = 1; t <= p3; ++t) {
    serarr.a1cpy[t] = serarr.a1[t];
    serarr.a3p[t] = serarr.a1[t];
    serarr.a18[t] = serarr.a1[t];
  }
  const int na = serspn.nobfc > 0 ? serspn.nobfc : p3 - p2 + 1;
  const int pa = std::min(p2 + na - 1, PLEN);  // last position of the data with its forecasts
  for (int t = p2; t <= pa; ++t) serarr.a3[t] = serarr.a1[t];
  // 5. A 1 shows the series without the transform constant.
  const double c = priadj.prcnst;
  const bool cnst = !fpeq(c, DNOTST);
  const int pe = std::max(extpos.lfcpos, p3);
  auto shift = [&](double d) {
    for (int t = p2; t <= pe; ++t)
      if (!(sermap.misflg && mask[static_cast<std::size_t>(t)])) serarr.a1[t] += d;
  };
  if (cnst) shift(-c);
  // 6. A 1, unless a first pass has printed it; the aggregate of a
  // composite prints it as the composite series.
  const bool a1new = !(adjopt.maeast == 2 || xrgopt.xregst == XRGFIN);
  const int ta1 = cmpst.cmpsta == CMPDIR ? TBLCMS : TA1;
  if (a1new) {
    tsltab(serarr.a1.data(), p2, p3, 1, 1, 2, ta1, p2, p3, lgraf);
    if (!runctl.errflg)
      plttab(serarr.a1.data(), serarr.a1.data(), p2, p3, ta1 == TBLCMS ? TBLCMP : TA1G, 0, 0, 6, 1);
  } else if (lgraf && !runctl.auxpas) {
    savser(serarr.a1.data(), p2, p3, ta1, true, false);
  }
  if (cnst) shift(c);
  if (runctl.errflg) return;
  // 7. A component of a composite run under -c contributes A 1 alone.
  if (lcomp && cmpst.cmpsta != CMPDIR) return;
  // 8. A 1.C, the series with the constant.
  if (cnst) {
    atab(serarr.a1.data(), p2, p3, TCORIG, 2, TA1C, true, a1new, lgraf);
    if (runctl.errflg) return;
    if (a1new) plttab(serarr.a1.data(), serarr.a1.data(), p2, p3, TA1CG, 0, 0, 6, 1);
    if (runctl.errflg) return;
  }
  // 9. The prior factors out of the series.
  if (priadj.prfuse > 0) {
    prsvt2(serarr.a2.data(), p2, p3, p3 - p2 + 1, lgraf);
    if (runctl.errflg) return;
    rmcomp(serarr.a3.data(), serarr.a3.data(), serarr.a2.data(), p2, pa, mode);
    remask(serarr.a3.data(), p2, pa);
    remask(serarr.a1cpy.data(), p2, p3);
    remask(serarr.a3p.data(), p2, p3);
  }
  // 10. The Easter factors of a first pass are calendar factors of the
  // final pass: into the combined calendar factors; they and the
  // calendar factors of a first pass of the irregular regression come out
  // of the series.
  const int sp = sermap.speriod;
  const int cend = std::min(extpos.lfcpos > p3 ? extpos.lfcpos : p3 + sp, PLEN);
  const int cbeg = extpos.fbcpos >= 1 ? extpos.fbcpos : p2;
  const bool xfin = xrgopt.xregst == XRGFIN && (xrgopt.xtdadj || xrgopt.xholadj);
  if (adjopt.maeast > 1)
    addmul(serarr.d18.data(), serarr.d18.data(), serarr.h1.data(), cbeg, cend, mode);
  if (adjopt.maeast > 1 || xfin) {
    rmcomp(serarr.a3.data(), serarr.a3.data(), serarr.d18.data(), p2, p3, mode);
    remask(serarr.a3.data(), p2, p3);
  }
  // 11. The prior trading-day factors A 4, after the series before them
  // (A 3 and A 3.P, when A 4.D and A 4.P follow).
  const bool tdx = xrgopt.xtdadj && xrgopt.xregst > XRGSPC;
  const bool perm = priadj.prfuse > 0 && priadj.nprm > 0 && trnopt.nprtyp > 0;
  if (adjopt.pritd != 0 || tdx) {
    if (adjopt.pritd >= 1 && lmodel && (xrgopt.xregst == XRGNON || xrgopt.xregst == XRGFIN) &&
        adjopt.maeast != 1) {
      atab(serarr.a3.data(), p2, p3, TCPADJ, 2, TA3, priadj.prfuse > 0 || adjopt.maeast == 2,
           priadj.prfuse > 0, lgraf);
      if (runctl.errflg) return;
      if (perm) {
        atab(serarr.a3p.data(), p2, p3, TCPADJ, 2, TA3P, true, true, lgraf);
        if (runctl.errflg) return;
      }
    }
    if (adjopt.pritd == 1 && (xfin || adjopt.maeast < 2)) {
      const int p1 = extpos.fbcpos >= 1 ? extpos.fbcpos : p2;
      mavprp(xrgopt.tdprxr.data(), serarr.a4.data(), cend - p1 + 1, sp, sermap.ybeg, mode,
             adjopt.psadd, adjopt.pritd, extpos);
      // The irregular regression's trading-day factors will be combined
      // with these.
      if (xrgopt.xtdadj && xrgopt.xregst >= XRGSPC) adjopt.pritd += 2;
      if (!runctl.auxpas && prt(TA4)) {
        table(serarr.a4.data(), p2, p3, TCPRTD, 1, 1, xrgopt.tdprxr.data(), TA4);
        if (runctl.errflg) return;
      }
      const int s1 = tblflg.appbct ? p1 : p2;
      const int s2 = tblflg.appfct ? cend : p3;
      if (sav(TA4)) {
        savser(serarr.a4.data(), s1, s2, TA4, false, false);
        if (runctl.errflg) return;
      }
      if (lgraf && !runctl.auxpas) {
        savser(serarr.a4.data(), s1, s2, TA4, true, false);
        if (runctl.errflg) return;
      }
      // A sliding span's prior trading-day factors are its trading-day
      // factors, unless the irregular regression is being estimated.
      if (runctl.sspst == SSPRUN && xrgopt.xregst != XRGFST)
        stbhks.ssstor(serarr.a4.data(), p2, p3, SSKTD, serarr.a1.data());
      rmcomp(serarr.a3.data(), serarr.a3.data(), serarr.a4.data(), p2, pa, mode);
      if (adjopt.pritd == 1)
        addmul(serarr.d18.data(), serarr.d18.data(), serarr.a4.data(), cbeg, cend, mode);
      remask(serarr.a3.data(), p2, pa);
    }
  }
  // 12. A 3, the series the model reads, and A 3.P; with prior
  // trading-day factors A 4.D and A 4.P.
  if (lmodel && (xrgopt.xregst == XRGNON || xrgopt.xregst == XRGFIN) && adjopt.maeast != 1) {
    const bool ptd = adjopt.pritd >= 1;
    atab(serarr.a3.data(), p2, p3, TCPADJ, 2, ptd ? TA4D : TA3, priadj.prfuse > 0, true, lgraf);
    if (runctl.errflg) return;
    if (perm) {
      atab(serarr.a3p.data(), p2, p3, TCPADJ, 2, ptd ? TA4P : TA3P, true, true, lgraf);
      if (runctl.errflg) return;
    }
  }
  // 13. The series entering the iterations.
  for (int t = p2; t <= p3; ++t) serarr.b1[t] = serarr.a3[t];
}

}  // namespace hv
