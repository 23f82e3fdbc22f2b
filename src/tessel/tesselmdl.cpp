/*
** tesselmdl: the irregular-component regression of one B or C iteration
** (see xrgreg.h).  The regression borrows the regARIMA model store: its
** regression part holds the irregular regression's model (the caller
** loaded it from the backup), its span, transformation and ARMA count
** are set for the regression and given back before every return but an
** abort.
**
** Invariants: the dependent variable and the residuals are by row of the
** regression span (row 1 = position first); the factors are by position
** of the series arrays, from the first backcast to the last factor
** position, in serarr.xtdf, xhlf and xcaf; neutral factors are 1 (0 in
** the additive mode), in the log-additive mode too.
*/
#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>
#include <string>

#include "core/dates.h"
#include "core/filpool.h"
#include "core/messages.h"
#include "core/runrec.h"
#include "core/strlst.h"
#include "core/vecutl.h"
#include "output/caption.h"
#include "output/savtbl.h"
#include "output/tblcat.h"
#include "output/tblprt.h"
#include "platform/fmtio.h"
#include "records/adjopt.h"
#include "records/mastat.h"
#include "records/optrec.h"
#include "records/rgmodel.h"
#include "records/serarr.h"
#include "records/serspn.h"
#include "records/usrset.h"
#include "regarima/estrpt.h"
#include "regarima/prterr.h"
#include "regarima/regvar.h"
#include "regarima/rgeff.h"
#include "regarima/rgvars.h"
#include "regarima/snaps.h"
#include "automdl/amdsvc.h"
#include "results/svolit.h"
#include "records/logsw.h"
#include "results/aicnam.h"
#include "results/savmtx.h"
#include "results/tstkey.h"
#include "tessel/calfac.h"
#include "tessel/calmon.h"
#include "tessel/tesselpt.h"
#include "tessel/xrgreg.h"

namespace hv {

namespace {

// Tables of the tesselregression spec, B variant (the C one is one more).
constexpr int TB14 = 219, TB15 = 221, TB16 = 223, TBXH = 227, TBXC = 229;
constexpr int TXRM = 237, TXRC = 238, TXAT = 239, TB18C = 226, TBXCC = 232;
constexpr int TXOH = 233, TXOI = 234, TXOT = 235, TXFT = 236;
constexpr int LSWXAI = 49;  // savelog aictest of the tesselregression spec

bool prt(int t) { return tblflg.prttab[static_cast<std::size_t>(t)] && !runctl.auxpas; }
bool sav(int t) { return tblflg.savtab[static_cast<std::size_t>(t)] && !runctl.auxpas; }

int group(std::string_view title) {
  const Rgmdsc& m = rgmdsc;
  return m.ngttl > 0 ? fndnam(true, m.gttchr, m.gttptr.data(), 1, m.ngttl, title) : 0;
}

// User-defined trading-day and holiday regressors of the irregular
// regression stand for the built-in groups they replace: without a
// "Trading Day" or "Stock Trading Day" group a "User-defined Trading Day"
// group is the trading-day group (its effect is a trading-day effect, per
// day of the month length like the built-in one), and without a built-in
// holiday group a "User-defined Holiday" group is the holiday group, with
// hlapl2 marking a user-defined holiday effect (never a nonlinear one).
void usrgrp() {
  Xrgopt& x = xrgopt;
  if (x.tdgrp == 0 && x.stkgrp == 0) x.tdgrp = group("User-defined Trading Day");
  if (x.holgrp == 0) {
    x.holgrp = group("User-defined Holiday");
    x.hlapl2 = x.holgrp > 0 && x.xhlapl;
  }
}

// User-defined kinds of the irregular regression's columns.
bool usrkind(int t) { return t == 18 || t == 49 || (t >= 57 && t <= 61); }

// A user-defined column set aside by the user AIC test: what adrgef
// needs to put it back.
struct Usrcol {
  std::string name, title;
  double b = 0.0;
  int type = 0;
  bool fix = false;
};

// The group indexes the factors are made from, from the model in the
// store.
void set_groups() {
  Xrgopt& x = xrgopt;
  x.tdgrp = group("Trading Day");
  if (x.tdgrp == 0) x.tdgrp = group("1-Coefficient Trading Day");
  x.stkgrp = group("Stock Trading Day");
  x.easidx = group("Easter");
  if (x.easidx == 0) x.easidx = group("RaviDuzOrezad");
  x.holgrp = x.easidx;
  if (x.holgrp == 0) x.holgrp = group("Thanksgiving");
  if (x.holgrp == 0) x.holgrp = group("Labor");
  usrgrp();
}

// The dependent variable: the irregular from position first, adjusted.
// With a user-defined mean (umgiv, held off during the user AIC test)
// only the mean is taken out; row i is the span's date + i - 1, and rows
// the mean has no value for read it as calfac does (same period of the
// nearest year it covers), so nothing outside its values is read.
void dependent(double* y, const double* irr, int first, int n, bool psadd, int mode, int ptdsta) {
  const Xrgopt& x = xrgopt;
  for (int i = 1; i <= n; ++i) y[i] = irr[first + i - 1];
  if (x.umgiv) {
    static Serbuf um{};
    int off = 0;
    dtdiff(rgmdsc.mspbeg, x.umbeg, rgmdsc.sp, off);
    const Umean u{true, x.umuse, x.umval.data(), x.numval, rgmdsc.sp};
    for (int i = 1; i <= n; ++i) um[static_cast<std::size_t>(i)] = umean_at(u, off + i);
    lomirr(y, first, first + n - 1, psadd, mode, x.tdgrp, true, um.data(), 0, ptdsta);
  } else if (mode == 0 || mode == 2) {
    lomirr(y, first, first + n - 1, psadd, mode, x.tdgrp, false, nullptr, 0, ptdsta);
  }
}

// The matrix of the current model over the store's span with the
// dependent y, the columns of fixed coefficients set aside.
void build(const double* y, bool lmean, int nfcst, int nbcst) {
  Rgmnum& r = rgmnum;
  int ifrst = 0;
  regvar(y, rgmdsc.nspobs, 0, nfcst, nbcst, usrrgr.usrdat.data(), estopt.usrbeg, estopt.nusrob,
         trnopt.pradj, mdlopt.adjreg, r.nrxy, r.begxy, ifrst, lmean, xrgopt.xeasmn);
}

// The reweighting NOTE of step 16 and its parameters, on the output and
// the error file.
void reweight_note(bool bpass, const std::array<double, 8>& w, int k) {
  const char* p = bpass ? "B" : "C";
  const char* which = bpass ? "preliminary" : "final";
  const char* note =
      "(' NOTE: At least one of the parameter estimates ',                'above yields a "
      "negative',/,                                      '       daily weight for the ',a,' 16 "
      "table.  The ',              'reweighting done to avoid',/,                                 "
      "   '       negative daily weights in Table ',a,' 16 ',               'produced the "
      "following',/,                                       '       parameter estimates, which "
      "were used to ',                 'obtain the ',a,/,                                         "
      "     '       trading day factors of ',a,' 16:',/)";
  for (int u : {iounit.outunt, iounit.errunt}) {
    if (u <= 0) continue;
    if (u == iounit.errunt) errhdr();
    wrtfmt(u, "(/,' ',a)", "");
    wrtfmt(u, note, p, p, which, p);
    if (k == 6)
      wrtfmt(u,
             "('         Mon      Tue      Wed     Thur      Fri',              '      Sat     "
             "Sun(*)',/,3X,7F9.4,//)",
             w[1] - 1.0, w[2] - 1.0, w[3] - 1.0, w[4] - 1.0, w[5] - 1.0, w[6] - 1.0, w[7] - 1.0);
  }
}

// Trading-day kinds of the regression type codes: flow and stock trading
// day, length of month and quarter, leap year, stock length of month, with
// their change-of-regime variants and the one-coefficient forms.
bool tdkind(int t) {
  return (t >= 4 && t <= 9) || (t >= 21 && t <= 26) || (t >= 32 && t <= 37) || (t >= 41 && t <= 43) ||
         (t >= 46 && t <= 48);
}

// Every column of a trading-day kind out of the model, the last first.
void drop_td() {
  Rgmdsc& m = rgmdsc;
  for (int j = m.nb; j >= 1; --j) {
    if (!tdkind(m.coltyp[static_cast<std::size_t>(j)])) continue;
    dlrgef(j, rgmnum.nrxy, 1);
    if (runctl.errflg) return;
  }
}

// What the re-estimation of the AO search needs of its pass (the search
// calls it through a plain function pointer).
struct Xrgfit {
  const double* irr = nullptr;
  int offset = 0;
  int mode = 0;
  bool psadd = false;
  int itbl = 0;
};
Xrgfit xfit;

// The re-estimation of the irregular regression after the AO search added
// or deleted an outlier, with its report when lprt.
void xrgfit(double* res, bool lprt) {
  regtessel(res);
  if (runctl.errflg) return;
  if (rgmnum.esterr == 2) {
    prterx();
    if (runctl.errflg) return;
  }
  const Xrgopt& x = xrgopt;
  xrgest(res, xfit.offset, xfit.irr, x.tdgrp, x.holgrp, x.hlapl2, xfit.psadd, xfit.mode);
  if (runctl.errflg) return;
  if (lprt) {
    int fh = 0;
    prtxrg(false, true, false, false, false, xfit.itbl, fh, false);
  }
}

}  // namespace

void tesselaic(int first, int nrow, int mode, bool psadd, double* y, double* res, const double* irr,
               int ptdsta, bool lsclg, bool lprt, bool llog, bool ludg) {
  Rgmdsc& m = rgmdsc;
  Rgmnum& r = rgmnum;
  Xrgopt& x = xrgopt;
  const int sp = m.sp;
  const int nexcl = xrgexc.nxexcl;
  // 1. Each test starts from a model without its groups.
  const bool tdtest = x.xaictd > 0, eatest = x.xaceas;
  const bool ustest = x.xacusr && usrrgr.nusr > 0;
  if (tdtest) {
    x.tdgrp = 0;
    x.stkgrp = 0;
  }
  if (eatest) {
    x.holgrp = 0;
    x.easidx = 0;
  }
  // 2. The correction terms over the rows kept: the likelihood of the
  // irregular is that of the dependent made from it, whose scale is L*
  // (and, in logarithms, the irregular itself).
  double sl = 0.0, st = 0.0;
  for (int i = 1; i <= nrow; ++i) {
    if (nexcl > 0 && xrgexc.xexcl[static_cast<std::size_t>(i)]) continue;
    const auto t = static_cast<std::size_t>(first + i - 1);
    if (lsclg || mode == 2) sl += std::log(mntarr.mlenc[t]);
    if (mode == 2) st += irr[t];
  }
  static constexpr int kinds[5] = {0, 1, 3, 4, 6};
  const int kind = kinds[std::clamp(x.xaictd, 1, 4)];
  // 3. The columns tested out.
  if (tdtest) {
    drop_td();
    if (runctl.errflg) return;
  }
  // The user-defined columns set aside, in model order, and the store of
  // their values, which regvar reads by user type.
  static Usrrgr ukeep;
  static std::array<Usrcol, PB + 1> ucols;
  int nucol = 0;
  auto drop_user = [&] {
    for (int j = m.nb; j >= 1; --j) {
      if (!usrkind(m.coltyp[static_cast<std::size_t>(j)])) continue;
      dlrgef(j, r.nrxy, 1);
      if (runctl.errflg) return;
    }
    usrrgr.nusr = 0;
  };
  // While the user regressors are tested the user-defined mean is held
  // off: it belongs with them.
  const bool umkeep = x.umgiv;
  if (ustest) {
    x.umgiv = false;
    ukeep = usrrgr;
    for (int g = 1; g <= m.ngrp; ++g) {
      const int c1 = m.grpptr[static_cast<std::size_t>(g - 1)];
      const int c2 = m.grpptr[static_cast<std::size_t>(g)] - 1;
      for (int c = c1; c <= c2 && nucol < PB; ++c) {
        const int t = m.coltyp[static_cast<std::size_t>(c)];
        if (!usrkind(t)) continue;
        std::string title(PGRPCR, ' ');
        int len = 0;
        strlel(m.gttchr, m.gttptr.data(), m.ngttl, g, title, len);
        if (runctl.errflg) return;
        title.resize(static_cast<std::size_t>(len));
        ucols[static_cast<std::size_t>(++nucol)] = {std::string(column_name(c)), title,
                                                   r.regcof[static_cast<std::size_t>(c)], t,
                                                   m.colfix[static_cast<std::size_t>(c)]};
      }
    }
    drop_user();
    if (runctl.errflg) return;
    // The groups the other tests leave alone, looked up again in the
    // model without the user-defined ones (which no longer stand for a
    // trading-day or holiday group).
    if (!tdtest) {
      x.tdgrp = group("Trading Day");
      if (x.tdgrp == 0) x.tdgrp = group("1-Coefficient Trading Day");
      x.stkgrp = group("Stock Trading Day");
    }
    if (!eatest) {
      x.easidx = group("Easter");
      if (x.easidx == 0) x.easidx = group("RaviDuzOrezad");
      x.holgrp = x.easidx;
      if (x.holgrp == 0) x.holgrp = group("Thanksgiving");
      if (x.holgrp == 0) x.holgrp = group("Labor");
    }
    x.hlapl2 = false;
  }
  bool holpres = false;
  if (eatest) {
    for (int j = m.nb; j >= 1; --j) {
      const int t = m.coltyp[static_cast<std::size_t>(j)];
      if (t == 11 || t == 12) holpres = true;
      if (t != 10 && t != 29) continue;
      dlrgef(j, r.nrxy, 1);
      if (runctl.errflg) return;
    }
    if (holpres) {
      x.holgrp = group("Thanksgiving");
      if (x.holgrp == 0) x.holgrp = group("Labor");
    }
  }
  // The fit of the current model: its AICC, failed as DNOTST, corrected
  // for the scale of the dependent when the model has trading day.
  auto fit = [&](bool lmean, double& aicc) {
    dependent(y, irr, first, nrow, psadd, mode, ptdsta);
    build(y, lmean, 0, 0);
    if (runctl.errflg) return;
    regtessel(res);
    if (runctl.errflg) return;
    if (r.esterr == 2) {
      prterx();
      if (runctl.errflg) return;
    }
    xrgest(res, first - extpos.fobpos, irr, x.tdgrp, x.holgrp, x.hlapl2, psadd, mode);
    if (runctl.errflg) return;
    irraic(aicc, nexcl);
    if (fpeq(aicc, DNOTST)) return;
    if (x.tdgrp > 0) {
      if (lsclg || mode == 2) aicc -= 2.0 * sl;
      if (mode == 2) aicc += 2.0 * st;
    } else if (mode == 2 && x.holgrp > 0) {
      aicc += 2.0 * st;
    }
  };
  // 4. The trading-day test.
  if (tdtest) {
    const Date rgdat = priadj.tdrgm ? priadj.tdrgdt : Date{NOTSET, NOTSET};
    const std::string name = tdnam(kind, x.xstkdy, rgdat, priadj.tdrgkd, sp);
    double without = DNOTST, with = DNOTST;
    fit(true, without);
    if (runctl.errflg) return;
    addtd(x.xstkdy, rgdat, priadj.tdrgkd, sp, kind);
    if (runctl.errflg) return;
    x.tdgrp = group("Trading Day");
    if (x.tdgrp == 0) x.tdgrp = group("1-Coefficient Trading Day");
    if (x.tdgrp == 0 && (kind == 3 || kind == 6)) x.stkgrp = group("Stock Trading Day");
    if (mode == 1 && kind == 1 && group("Leap Year") == 0) {
      adrgef(DNOTST, "Leap Year", "Leap Year", 7, false, false);
      if (runctl.errflg) return;
    }
    fit(true, with);
    if (runctl.errflg) return;
    if (lprt)
      wrtfmt(iounit.outunt,
             "(//,'AICC for model without ',a,t50,f20.4,/,                          'AICC for model "
             "with ',a,t50,f20.4)",
             name, without, name, with);
    if (llog) {
      const int tab = name.size() < 4 ? 14 : static_cast<int>(name.size()) + 10;
      const std::string f = fmtstr("('(1x,a,t',i2,',a,1x,f15.4)')", tab);
      wrtfmt(iounit.logunt, f, "AICC(no td)", ":", without);
      wrtfmt(iounit.logunt, f, "AICC(" + name + ")", ":", with);
    }
    if (ludg) {
      wrtfmt(iounit.udgunt, "('aictest.xtd.aicc.',a,': ',e29.15)", "notd", without);
      wrtfmt(iounit.udgunt, "('aictest.xtd.aicc.',a,': ',e29.15)", "td", with);
      wrtfmt(iounit.udgunt, "('aictest.xtd.reg: ',a)", name);
    }
    // A fit that failed on either side keeps the model without the
    // effect: a failed AICC is no number to compare.
    const bool keep = !fpeq(without, DNOTST) && !fpeq(with, DNOTST) && without > x.xaicdf + with;
    if (lprt)
      wrtfmt(iounit.outunt,
             "(//,'   *****   AICC (with aicdiff=',F5.2,') prefers ',               'model ',a,'   "
             "*****')",
             x.xaicdf, (keep ? "with " : "without ") + name);
    if (keep) {
      x.xtdadj = x.xtdapl;
    } else {
      x.xtdadj = false;
      x.xhastd = false;
      drop_td();
      if (runctl.errflg) return;
      x.tdgrp = 0;
      x.stkgrp = 0;
      dependent(y, irr, first, nrow, psadd, mode, ptdsta);
      build(y, true, 0, 0);
      if (runctl.errflg) return;
    }
  }
  // 5. The Easter test: no Easter, then each window.
  if (eatest) {
    const int n = std::clamp(x.xneasw, 1, 5);
    std::array<double, 6> aicc{};
    aicc.fill(DNOTST);
    const bool scan = m.holknd == 1;
    const char* ename = scan ? "RaviDuzOrezad" : "Easter";
    auto drop_easter = [&] {
      for (int j = m.nb; j >= 1; --j) {
        const int t = m.coltyp[static_cast<std::size_t>(j)];
        if (t != 10 && t != 29) continue;
        dlrgef(j, r.nrxy, 1);
        if (runctl.errflg) return;
      }
    };
    auto add_easter = [&](int w) {
      // The Statistics Canada kind names its window w as w + 1 less 1.
      if (scan)
        addeas(w + 1, 1, 1);
      else
        addeas(w, 0, 1);
      if (runctl.errflg) return;
      x.easidx = group("Easter");
      if (x.easidx == 0) x.easidx = group("RaviDuzOrezad");
      if (x.holgrp == 0) x.holgrp = x.easidx;
    };
    for (int i = 1; i <= n; ++i) {
      const int w = x.xeaswn[static_cast<std::size_t>(i)];
      if (i > 1) {
        if (i > 2) drop_easter();
        if (runctl.errflg) return;
        add_easter(w);
        if (runctl.errflg) return;
      }
      const bool lmean = m.holknd == 0 && !(x.holgrp > 0 && x.tdgrp > 0 && lsclg && x.xhlnln);
      double& a = aicc[static_cast<std::size_t>(i)];
      fit(lmean, a);
      if (runctl.errflg) return;
      if (i == 1) {
        if (lprt) wrtfmt(iounit.outunt, "(//,' AICC for model without Easter',t50,f20.4)", a);
        if (llog) wrtfmt(iounit.logunt, "(' AICC(no easter)  : ',f15.4)", a);
        if (ludg) wrtfmt(iounit.udgunt, "('aictest.xe.aicc.',a,': ',e29.15)", "noeaster", a);
      } else {
        if (lprt) wrtfmt(iounit.outunt, "(' AICC for model with ',a,'[',i2,']',t50,f20.4)", ename, w, a);
        if (llog)
          wrtfmt(iounit.logunt, "(' AICC(',a,'[',i2,']) : ',f15.4)", scan ? "sceaster" : "easter", w, a);
        if (ludg)
          wrtfmt(iounit.udgunt, "('aictest.xe.aicc.',a,i2.2,': ',e29.15)", scan ? "sceaster" : "easter",
                 w, a);
      }
    }
    const int chosen = easchs(aicc.data(), x.xeaswn.data(), n, x.xaicdf);
    aicopt.aiearz = chosen;
    if (chosen > 0) {
      if (lprt)
        wrtfmt(iounit.outunt,
               "(//,'   *****   AICC (with aicdiff=',F5.2,                            ') prefers "
               "model with ',a,'[',i2,']   *****')",
               x.xaicdf, scan ? "Statistics Canada Easter" : "Easter", chosen);
      x.xholadj = x.xhlapl;
    } else {
      if (lprt)
        wrtfmt(iounit.outunt,
               "(//,'   *****   AICC (with aicdiff=',F5.2,                            ') prefers "
               "model without Easter   *****')",
               x.xaicdf);
      x.xholadj = false;
      x.xhashl = false;
    }
    // 6. The chosen model into the store, unless it is the last one fitted.
    if (n == 1 || chosen != x.xeaswn[static_cast<std::size_t>(n)]) {
      drop_easter();
      if (runctl.errflg) return;
      x.easidx = 0;
      x.holgrp = group("Thanksgiving");
      if (x.holgrp == 0) x.holgrp = group("Labor");
      if (chosen > 0) {
        add_easter(chosen);
        if (runctl.errflg) return;
      }
      bool lmean = false;
      if (x.holgrp == 0 || x.tdgrp == 0)
        lmean = m.holknd == 0;
      else if (m.holknd == 0)
        lmean = lsclg ? !x.xhlnln : true;
      dependent(y, irr, first, nrow, psadd, mode, ptdsta);
      build(y, lmean, 0, 0);
      if (runctl.errflg) return;
    }
  }
  // 6. The user-defined test: the model the other tests left, fitted
  // over the span (never on the matrix the store happened to hold), then
  // with the user-defined regressors put back.
  if (ustest) {
    bool lmean = true;
    if (eatest) {
      if (x.holgrp == 0 || x.tdgrp == 0)
        lmean = m.holknd == 0;
      else
        lmean = m.holknd == 0 && (lsclg ? !x.xhlnln : true);
    }
    double without = DNOTST, with = DNOTST;
    fit(lmean, without);
    if (runctl.errflg) return;
    if (lprt)
      wrtfmt(iounit.outunt, "(//,' AICC for model without user-defined regressors',t50,         f20.4)",
             without);
    if (llog) wrtfmt(iounit.logunt, "(' AICC(',a,')    : ',f15.4)", "no userreg", without);
    if (ludg) wrtfmt(iounit.udgunt, "('aictest.xu.aicc.',a,': ',e29.15)", "nouser", without);
    usrrgr = ukeep;
    x.umgiv = umkeep;
    for (int k = 1; k <= nucol; ++k) {
      const Usrcol& c = ucols[static_cast<std::size_t>(k)];
      adrgef(c.b, c.name, c.title, c.type, c.fix, false);
      if (runctl.errflg) return;
    }
    set_groups();
    fit(true, with);
    if (runctl.errflg) return;
    if (lprt)
      wrtfmt(iounit.outunt, "(' AICC for model with user-defined regressor(s)',t50,             f20.4)",
             with);
    if (llog) wrtfmt(iounit.logunt, "(' AICC(',a,')    : ',f15.4)", "userreg", with);
    if (ludg) wrtfmt(iounit.udgunt, "('aictest.xu.aicc.',a,': ',e29.15)", "user", with);
    // A failed fit on either side keeps the model without them.
    const bool keep = !fpeq(without, DNOTST) && !fpeq(with, DNOTST) && without > with + x.xaicdf;
    if (lprt)
      wrtfmt(iounit.outunt,
             "(//,'   *****   AICC (with aicdiff=',F5.2,') prefers ',               'model ',a,'   "
             "*****')",
             x.xaicdf, keep ? "with user-defined regressor(s)" : "without user-defined regressor(s)");
    if (!keep) {
      x.umgiv = false;
      drop_user();
      if (runctl.errflg) return;
      dependent(y, irr, first, nrow, psadd, mode, ptdsta);
      build(y, true, 0, 0);
      if (runctl.errflg) return;
    }
    // The group indexes of the model left, and what it adjusts for.
    set_groups();
    if (x.tdgrp == 0 && x.stkgrp == 0) x.xtdadj = x.xhastd = false;
    if (x.holgrp == 0) x.xholadj = x.xhashl = false;
  }
  // 7. The chosen model estimated.
  regtessel(res);
  if (runctl.errflg) return;
  if (r.esterr == 2) {
    prterx();
    if (runctl.errflg) return;
  }
  xrgest(res, first - extpos.fobpos, irr, x.tdgrp, x.holgrp, x.hlapl2, psadd, mode);
}

int easchs(const double* aicc, const int* win, int n, double aicdiff) {
  int chosen = 0;
  const double none = aicc[1];
  if (fpeq(none, DNOTST)) return 0;  // no model to compare with
  double best = none;
  for (int i = 2; i <= n; ++i) {
    const double a = aicc[i];
    if (fpeq(a, DNOTST)) continue;  // a failed window is never chosen
    if (chosen == 0 ? best > aicdiff + a : a < best) {
      chosen = win[i];
      best = a;
    }
  }
  return chosen;
}

void tesselmdl(double* irr, int& mode, int mdgiv, bool psadd, int pass, int& ptdsta, bool lgraf) {
  Rgmdsc& m = rgmdsc;
  Rgmnum& r = rgmnum;
  Xrgopt& x = xrgopt;
  const bool bpass = pass == 2;
  const int it = bpass ? 0 : 1;
  const int sp = m.sp;
  static std::array<double, PLEN + 1> y, res;  // dependent and residuals by row
  static Serbuf comb, tdf, hol;               // factors by row

  // 1. Set-up.
  rngclr(r.xpxpk, r.xpxend);
  const bool lsclg = mode == 0 && !psadd;
  const bool diag = runctl.dglvl >= 1 && runctl.udgopn && runctl.sspst <= SSPREQ && runctl.histst < HSTRUN;
  const int p1 = extpos.fbcpos, p2 = extpos.fobpos, p3 = extpos.lobpos, p4 = extpos.lfcpos;
  const int s1 = tblflg.appbct ? p1 : p2;
  const int trnfun = trnopt.trnfun;
  const double trnpow = trnopt.trnpow;
  if (trnfun != 4) {
    trnopt.trnfun = 4;
    trnopt.trnpow = 1.0;
  }
  const int nestpa = m.nestpa;
  if (m.nestpa > 0) m.nestpa = 0;
  const Date mspbeg = m.mspbeg, mspend = m.mspend;
  const int nspobs = m.nspobs;
  int d1 = 0, d2 = 0;
  dtdiff(x.xspbeg, m.mspbeg, sp, d1);
  dtdiff(m.mspend, x.xspend, sp, d2);
  if (d1 > 0) m.mspbeg = x.xspbeg;
  if (d2 > 0) m.mspend = x.xspend;
  auto give_back = [&] {
    trnopt.trnfun = trnfun;
    trnopt.trnpow = trnpow;
    m.nestpa = nestpa;
    m.mspbeg = mspbeg;
    m.mspend = mspend;
    m.nspobs = nspobs;
    if (mdgiv == 2) mode = 2;
  };
  set_groups();
  // 2. The trading-day regressors an AIC test compares, when the model has
  // none: td 1, tdstock 3, td1coef 4, tdstock1coef the one-coefficient
  // stock kind 6 (its group is then "Stock Trading Day" too).
  if (bpass && x.xaceas && x.easidx == 0) {
    // The Easter regressor the AIC test compares: its third window.
    const int w = x.xeaswn[3] > 0 ? x.xeaswn[3] : 8;
    if (m.holknd == 1)
      addeas(w + 1, 1, 1);  // Statistics Canada Easter: RaviDuzOrezad[w]
    else
      addeas(w, 0, 1);
    if (runctl.errflg) return;
    set_groups();
    x.xholadj = x.xhlapl;
  }
  if (bpass && x.xaictd > 0 && x.tdgrp == 0 && x.stkgrp == 0) {
    static constexpr int kinds[5] = {0, 1, 3, 4, 6};
    const Date rgdat = priadj.tdrgm ? priadj.tdrgdt : Date{NOTSET, NOTSET};
    addtd(x.xstkdy, rgdat, priadj.tdrgkd, sp, kinds[std::clamp(x.xaictd, 1, 4)]);
    if (runctl.errflg) return;
    set_groups();
    if (x.tdgrp == 0 && x.stkgrp == 0) x.stkgrp = group("1-Coefficient Stock Trading Day");
    x.xtdadj = x.xtdapl;
  }

  // 2. The forecasts and backcasts of the factors: in the C pass the
  // counts stored for the irregular regression (at least a year of
  // forecasts).
  const int nbc = p2 - p1;
  const int nfc = bpass ? p4 - p3 : std::max(rgmbak.nfcst, p4 - p3);
  // Additive mode: the trading-day regressors carry the leap year.
  const bool rerun = runctl.sspst == SSPRUN || runctl.histst == HSTRUN;
  if (mode == 1 && bpass && !rerun && x.tdgrp > 0 && group("Leap Year") == 0) {
    adrgef(DNOTST, "Leap Year", "Leap Year", 7, false, false);
    if (runctl.errflg) return;
  }

  // 3. Rows of the regression span.
  int nobs = 0;
  dtdiff(m.mspend, m.mspbeg, sp, nobs);
  m.nspobs = nobs + 1;
  const int first = p2 + std::max(d1, 0);
  const int nrow = m.nspobs;
  const int last = first + nrow - 1;

  // 4. The dependent variable; the extreme irregulars left out.
  dependent(y.data(), irr, first, nrow, psadd, mode, ptdsta);
  xrgexc.nxexcl = 0;
  xrgexc.xexcl.fill(false);
  if (x.sigxrg > 0.0) {
    if (mode == 2) {
      mode = 0;
      expvec(irr, p2, p3);
    }
    tdtype(irr, serarr.xcaf.data(), mntarr.mtcode.data(), x.sigxrg, pass, mode, TB14 + it, first, last);
    if (runctl.errflg) return;
    if (mdgiv == 2) {
      mode = 2;
      for (int t = p2; t <= p3; ++t) irr[t] = std::log(irr[t]);
    }
  }

  // 5. The model heading.
  const bool lmodtb = prt(TB15 + it);
  if (lmodtb) {
    const int o = iounit.outunt;
    wrtfmt(o, "(/,' ',a)", bpass ? "Preliminary irregular component regression"
                                 : "Final irregular component regression");
    if (m.ngrp > 0) desreg("Irregular Regression Model", m.ngttl, m.gttchr, m.gttptr.data(), m.ngttl);
    if (runctl.errflg) return;
    prtmsp(m.mspbeg, m.mspend, sp, true);
    if (runctl.errflg) return;
    wrtfmt(o, "(/,' ',a)", "Extreme Value Adjustment Method");
    if (x.sigxrg > 0.0) wrtfmt(o, "('  Exclude irregular values outside ',f5.2,' sigma limit')", x.sigxrg);
  }

  // 6. The AIC test of the trading-day regressors (B pass); its request
  // is then cleared, so that the C pass keeps the model it chose.
  const bool aic = bpass && (x.xaictd > 0 || x.xaceas || (x.xacusr && usrrgr.nusr > 0));
  if (aic) {
    const bool llog = logsw[LSWXAI];
    const bool tdt = x.xaictd > 0, eat = x.xaceas, ust = x.xacusr && usrrgr.nusr > 0;
    tesselaic(first, nrow, mode, psadd, y.data(), res.data(), irr, ptdsta, lsclg, prt(TXAT), llog, diag);
    if (runctl.errflg) return;
    const bool acc = x.tdgrp > 0 || x.stkgrp > 0;
    if (tdt) {
      const bool tacc = acc && x.tdgrp != group("User-defined Trading Day");
      if (llog) wrtfmt(iounit.logunt, "(a)", tacc ? "   AICtdX : accepted" : "   AICtdX : rejected");
      if (diag) wrtfmt(iounit.udgunt, "(a)", tacc ? "aictest.xtd: yes" : "aictest.xtd: no");
    }
    if (eat) {
      const bool eacc = group("Easter") > 0 || group("RaviDuzOrezad") > 0;
      if (llog)
        wrtfmt(iounit.logunt, "(a)", eacc ? "   AICeasterX : accepted" : "   AICeasterX : rejected");
      if (diag) {
        wrtfmt(iounit.udgunt, "(a)", eacc ? "aictest.xe: yes" : "aictest.xe: no");
        wrtfmt(iounit.udgunt, "(a,i3)", "aictest.xe.window: ", eacc ? aicopt.aiearz : 0);
      }
    }
    if (ust) {
      const bool uacc = group("User-defined") > 0;
      if (llog) wrtfmt(iounit.logunt, "(a)", uacc ? "   AICuserX : accepted" : "   AICuserX : rejected");
      if (diag) wrtfmt(iounit.udgunt, "(a)", uacc ? "aictest.xu: yes" : "aictest.xu: no");
    }
    x.xaictd = 0;
    x.xaceas = false;
    x.xacusr = false;
    mdlbak(true);
    if (x.holgrp == 0 && !acc) {
      // No calendar regressor is left: an orderly end with neutral
      // factor tables.
      const char* note =
          "(' NOTE: Because of the AIC test result, ',a,' ',                  'has removed any "
          "trading day,',/,7x,                              'stock trading day, or holiday "
          "regressors from the ',             'irregular component',/,7x,                         "
          "              'regression model.  No further model estimation will ',           'be "
          "attempted.',//)";
      if (prt(TXAT)) wrtfmt(iounit.outunt, note, "Halvorix-Vornes");
      errhdr();
      wrtfmt(iounit.errunt, note, "Halvorix-Vornes");
      if (!runctl.quiet) wrtfmt(filpool.scrunt, note, "Halvorix-Vornes");
      if (mntarr.mtflag == 1 || mntarr.mtflag == 3) --mntarr.mtflag;
      const double u = mode == 1 ? 0.0 : 1.0;
      static Serbuf neutral;
      neutral.fill(u);
      const int e2 = tblflg.appfct ? p4 : p3;
      for (int tb : {TB16 + 1, TBXH + 1, TBXC + 1, TB18C, TBXCC}) {
        if (!sav(tb)) continue;
        const bool prior = (tb == TB18C || tb == TBXCC) && ptdsta >= 1;
        savser(prior ? serarr.a4.data() : neutral.data(), s1, e2, tb, false, false);
        if (runctl.errflg) return;
      }
      give_back();
      x.xtdadj = x.xholadj = x.hlapl2 = false;
      if (diag) {
        wrtfmt(iounit.udgunt, "(a)", "nfinalxreg:   1");
        wrtfmt(iounit.udgunt, "(a)", "finalxreg01: none");
      }
      return;
    }
  }

  // 7. The Easter mean correction.
  bool lmean = false;
  if (x.holgrp == 0 || x.tdgrp == 0)
    lmean = m.holknd == 0;
  else if (m.holknd == 0)
    lmean = !lsclg || !x.xhlnln;
  const bool rebuild = x.holgrp > 0 && x.tdgrp > 0;

  // 8. The estimate, the fixed coefficients set aside (the AIC test
  // leaves the model it chose estimated).
  if (!aic) {
  build(y.data(), lmean, 0, 0);
  if (runctl.errflg) return;
  const bool fixed = m.regset > 1;
  if (fixed) {
    rmfix(y.data(), 0, r.nrxy, 1);
    if (runctl.errflg) return;
    build(y.data(), lmean, 0, 0);
    if (runctl.errflg) return;
  }
  regtessel(res.data());
  if (runctl.errflg) return;
  if (r.esterr == 2) {
    prterx();
    if (runctl.errflg) return;
  }
  xrgest(res.data(), first - p2, irr, x.tdgrp, x.holgrp, x.hlapl2, psadd, mode);
  if (runctl.errflg) return;
  if (fixed) {
    addbak(y.data(), 0, USRXRG, 1);
    if (runctl.errflg) return;
  }
  }

  // 9. The AO identification of the irregular regression: AO the only
  // type, the critical value for it.
  if ((x.crxgiv || x.xrcrit) && !fpeq(x.critxr, DNOTST)) {
    xfit = Xrgfit{irr, first - p2, mode, psadd, TB15 + it};
    Otlcall c;
    c.lao = true;
    c.addone = x.xaddon;
    c.almost = x.xalmst;
    c.begotl = x.xotbeg;
    c.endotl = x.xotend;
    c.lxreg = true;
    c.xrgfit = xrgfit;
    c.nrxy = r.nrxy;
    c.nexcl = xrgexc.nxexcl;
    if (xrgexc.nxexcl > 0) c.xexcl = xrgexc.xexcl.data();
    c.prxrg = lmodtb;
    c.prtst = prt(TXOT);
    c.pritr = prt(TXOI);
    c.svitr = sav(TXOI);
    c.prfin = prt(TXFT);
    c.ludg = diag && !bpass;
    std::array<double, 4> crit{0.0, x.critxr, DNOTST, DNOTST};
    if (prt(TXOH) && lmodtb) {
      bool lao = true, lls = false, ltc = false;
      prothd(x.xotbeg, x.xotend, lao, lls, ltc, x.xaddon, crit.data());
      if (runctl.errflg) return;
    }
    int nobs = nrow - xrgexc.nxexcl, nres = nobs;
    bool lfret = false, afcok = false;
    idotlr(c, crit.data(), nobs, res.data(), nres, lfret, afcok);
    if (runctl.errflg) return;
    set_groups();
    if (!bpass && sav(TXOI)) {
      svolit(true, 0, 0, ' ', "", 0.0, 0.0, 0.0, true, true);
      if (runctl.errflg) return;
    }
  }

  // 11. The report.
  {
    static int fhsav = 0;
    prtxrg(false, lmodtb, sav(TB15 + it), prt(TXRC), sav(TXRC), TB15 + it, fhsav, !bpass && diag);
    if (runctl.errflg) return;
  }
  // 12. The nonlinear holiday model rebuilt over the span.
  if (x.xhlnln && lsclg && m.holknd == 0 && !x.hlapl2 && rebuild) {
    dependent(y.data(), irr, first, nrow, psadd, mode, ptdsta);
    build(y.data(), lmean, 0, 0);
    if (runctl.errflg) return;
  }
  // 13. The regression matrix of the C pass.
  if (!bpass && (prt(TXRM) || sav(TXRM))) {
    if (prt(TXRM)) {
      prtshd("Irregular Component Regression Matrix", r.begxy, sp, r.nrxy, false);
      if (runctl.errflg) return;
      prtmtx(r.begxy, sp, r.regmat.data(), r.nrxy, m.ncxy, m.colchr, m.colptr.data(), m.nb);
      if (runctl.errflg) return;
    }
    if (sav(TXRM)) {
      savmtx(TXRM, r.begxy, sp, r.regmat.data(), r.nrxy, m.ncxy, m.colchr, m.colptr.data(), m.nb);
      if (runctl.errflg) return;
    }
  }

  // 14. The factor span: the whole series with its backcasts and the
  // forecasts, and in the C pass the periods past the regression span.
  const int xfc = bpass ? 0 : std::max(x.xfcext, 0);
  const int plast = std::min(p3 + xfc + nfc, PLEN);
  m.mspbeg = mspbeg;
  m.mspend = mspend;
  if (xfc > 0) addate(mspend, sp, xfc, m.mspend);
  m.nspobs = nspobs + xfc;
  static Serbuf yx{};
  for (int i = 1; i <= m.nspobs; ++i) yx[static_cast<std::size_t>(i)] = irr[std::min(p2 + i - 1, PLEN)];
  build(yx.data(), lmean, plast - (p3 + xfc), nbc);
  if (runctl.errflg) return;
  const int nfac = r.nrxy;  // rows from the first backcast
  if (x.xhlnln) {
    holfac(r.begxy, nfac, p1 - 1, x.xeasmn);
    if (runctl.errflg) return;
  }

  // 15. The type of each column.
  std::array<int, PB + 1> types{};
  for (int j = 1; j <= m.nb; ++j) types[static_cast<std::size_t>(j)] = m.coltyp[static_cast<std::size_t>(j)];

  // 16. The daily weights of the "Trading Day" group.
  std::array<double, PB + 1> b{};
  for (int j = 1; j <= m.nb; ++j) b[static_cast<std::size_t>(j)] = r.regcof[static_cast<std::size_t>(j)];
  const bool tdpres = x.tdgrp > 0 || x.stkgrp > 0;
  auto& w = x.dwt;
  // Daily weights come of the built-in trading-day contrasts only: the
  // coefficients of user-defined trading-day regressors are no weights.
  const bool usrtd = x.tdgrp > 0 && x.tdgrp == group("User-defined Trading Day");
  if (tdpres && !x.umgiv) {
    w.fill(DNOTST);
    w[7] = 0.0;
    if (x.tdgrp > 0 && !usrtd) {
      const int c1 = m.grpptr[static_cast<std::size_t>(x.tdgrp - 1)];
      const int k = m.grpptr[static_cast<std::size_t>(x.tdgrp)] - c1;
      const double add = mode == 1 ? 0.0 : 1.0;
      if (k == 1) {
        const double bb = b[static_cast<std::size_t>(c1)];
        for (int d = 1; d <= 5; ++d) w[static_cast<std::size_t>(d)] = add + bb;
        w[6] = w[7] = add - 2.5 * bb;
      } else if (k == 6) {
        double s = 0.0;
        for (int d = 1; d <= 6; ++d) {
          const double bd = b[static_cast<std::size_t>(c1 + d - 1)];
          w[static_cast<std::size_t>(d)] = add + bd;
          s += bd;
        }
        w[7] = add - s;
      }
      if (!bpass && diag)
        wrtfmt(iounit.udgunt, "(a,7(1x,f15.7))", "tesseltdwt:", w[1], w[2], w[3], w[4], w[5], w[6], w[7]);
      // Reweighting: only the six daily weights of a ratio adjustment
      // can be rescaled to a week of 7.
      if (x.xrewgt && k == 6 && mode != 1) {
        double free = 0.0, fix = 0.0;
        bool rew = false;
        for (int d = 1; d <= 6; ++d) {
          double& wd = w[static_cast<std::size_t>(d)];
          const bool f = m.colfix[static_cast<std::size_t>(c1 + d - 1)];
          if (wd >= 0.0) {
            (f ? fix : free) += wd;
          } else if (!f) {
            wd = 0.0;
            rew = true;
          }
        }
        if (w[7] < 0.0) {
          w[7] = 0.0;
          rew = true;
        } else if (rew) {
          free += w[7];
        }
        if (rew) {
          if (!(free > 0.0)) {
            const char* e =
                "(' ERROR: Cannot generate factor necessary to ',                   'reweight "
                "trading day',/,                                         '        daily weights - "
                "none of the unfixed daily ',             'weights are greater',/,'       than "
                "zero.')";
            for (int u : {iounit.outunt, iounit.errunt, filpool.scrunt}) {
              if (u <= 0) continue;
              if (u == iounit.errunt) errhdr();
              wrtfmt(u, e);
            }
            abend();
            return;
          }
          const double f = (7.0 - fix) / free;
          for (int d = 1; d <= 6; ++d) {
            double& wd = w[static_cast<std::size_t>(d)];
            if (wd > 0.0 && !m.colfix[static_cast<std::size_t>(c1 + d - 1)]) wd *= f;
            b[static_cast<std::size_t>(c1 + d - 1)] = wd - 1.0;
          }
          if (w[7] > 0.0) w[7] *= f;
          if (!bpass && diag)
            wrtfmt(iounit.udgunt, "(a,7(1x,f15.7))", "tesseltdwt2:", w[1], w[2], w[3], w[4], w[5], w[6], w[7]);
          if (lmodtb) reweight_note(bpass, w, 6);
        }
      } else if (x.xrewgt && !bpass) {
        for (int u : {iounit.errunt, runctl.quiet ? 0 : filpool.scrunt}) {
          if (u <= 0) continue;
          if (u == iounit.errunt) errhdr();
          wrtfmt(u, "(a)", " NOTE: Daily weights are reweighted only for the six trading day");
          wrtfmt(u, "(a)", "       regressors of a multiplicative or log-additive adjustment;");
          wrtfmt(u, "(a)", "       reweight=yes is ignored for this model.");
        }
      }
    } else {
      w[1] = DNOTST;
      if (mode == 0 && x.stkgrp > 0) {
        const int c1 = m.grpptr[static_cast<std::size_t>(x.stkgrp - 1)];
        const int c2 = m.grpptr[static_cast<std::size_t>(x.stkgrp)] - 1;
        for (int c = c1; c <= c2; ++c) {
          const double v = b[static_cast<std::size_t>(c)];
          if (v < -1.0 || fpeq(v, -1.0)) {
            const char* e =
                "(' ERROR: At least one of the stock trading day ',                 'regression "
                "coefficient',/,                                       '        estimates from the "
                "irregular regression ',               'model produce',/,                          "
                "                      '        nonpositive trading day factors for ',            "
                "       'multiplicative seasonal',/,'        adjustments.',//,            '        "
                "Use the regression spec to estimate the ',               'stock trading day "
                "effect.',//)";
            for (int u : {iounit.outunt, iounit.errunt, filpool.scrunt}) {
              if (u <= 0) continue;
              if (u == iounit.errunt) errhdr();
              wrtfmt(u, e);
            }
            abend();
            return;
          }
        }
      }
    }
  }

  // 17. The factors; a user-defined mean enters them from the date of
  // the first factor row.
  const bool holpres = x.holgrp > 0;
  const Umean um{x.umgiv, x.umuse, x.umval.data(), x.numval, sp};
  int umoff = 0;
  if (x.umgiv) dtdiff(r.begxy, x.umbeg, sp, umoff);
  auto factors = [&](const double* coef, int ptd) {
    calfac(comb.data(), tdf.data(), hol.data(), p1, mode, psadd, x.tdgrp > 0, x.stkgrp > 0, holpres,
           false, umoff, types.data(), nfac, m.ncxy, coef, r.regmat.data(), m.nb, x.hlapl2, ptd,
           x.xfrcal, x.xhlnln, um);
    // A stock trading-day effect is no length-of-month ratio: its
    // factors are the effect itself, 1 + the effect, or its exponential,
    // and they enter the combined factors.
    if (x.tdgrp == 0 && x.stkgrp > 0) {
      const int c1 = m.grpptr[static_cast<std::size_t>(x.stkgrp - 1)];
      const int c2 = m.grpptr[static_cast<std::size_t>(x.stkgrp)] - 1;
      for (int i = 1; i <= nfac; ++i) {
        double e = 0.0;
        for (int c = c1; c <= c2; ++c)
          e += coef[c] * r.regmat[static_cast<std::size_t>(i - 1) * static_cast<std::size_t>(m.ncxy) +
                                  static_cast<std::size_t>(c)];
        double& f = tdf[static_cast<std::size_t>(i)];
        f = mode == 1 ? e : mode == 0 ? 1.0 + e : std::exp(e);
      }
      addmul(comb.data(), hol.data(), tdf.data(), 1, nfac, mode == 1 ? 1 : 0);
    }
    for (int i = 1; i <= nfac; ++i) {
      const auto t = static_cast<std::size_t>(p1 + i - 1);
      serarr.xcaf[t] = comb[static_cast<std::size_t>(i)];
      if (tdpres) serarr.xtdf[t] = tdf[static_cast<std::size_t>(i)];
      if (holpres) serarr.xhlf[t] = hol[static_cast<std::size_t>(i)];
    }
  };
  factors(b.data(), ptdsta);

  // 18. The factor tables.
  const int pe = p1 + nfac - 1;
  const int s2 = tblflg.appfct ? pe : p3;
  auto ftab = [&](const double* f, int itbl) -> bool {
    if (prt(itbl)) {
      table(f, p2, p3, TCXRA, 1, 1, nullptr, itbl);
      if (runctl.errflg) return false;
    }
    if (sav(itbl)) {
      savser(f, s1, s2, itbl, false, false);
      if (runctl.errflg) return false;
    }
    if (!bpass && lgraf && !runctl.auxpas) savser(f, s1, s2, itbl, true, false);
    return !runctl.errflg;
  };
  // With a user-defined mean the trading-day and holiday factors hold the
  // mean too, so they are not shown; with both kinds of regressors the
  // combined calendar factors are the only table.
  if (tdpres && !x.umgiv && !ftab(serarr.xtdf.data(), TB16 + it)) return;
  if (holpres && !x.umgiv && !ftab(serarr.xhlf.data(), TBXH + it)) return;
  if (tdpres && holpres && x.umgiv && !ftab(serarr.xcaf.data(), TBXC + it)) return;

  // 19. The calendar effect out of the irregular.
  if (x.xtdadj || x.xholadj) {
    if (mode == 2) expvec(irr, p2, p3);
    rmcomp(irr, irr, serarr.xcaf.data(), p2, p3, mode == 1 ? 1 : 0);
    if (mode == 2)
      for (int t = p2; t <= p3; ++t) irr[t] = std::log(irr[t]);
  }

  // 20. Prior daily weights combined with the estimated ones.
  if (ptdsta == 3 && x.tdgrp > 0) {
    for (int d = 1; d <= 7; ++d)
      w[static_cast<std::size_t>(d)] += x.tdprxr[static_cast<std::size_t>(d)] - 1.0;
    if (!bpass && diag)
      wrtfmt(iounit.udgunt, "(a,7(1x,f15.7))", "tesselcombtdwt:", w[1], w[2], w[3], w[4], w[5], w[6], w[7]);
    if (x.xfrcal) {
      addmul(serarr.xcaf.data(), serarr.xcaf.data(), serarr.a4.data(), p1, pe, mode == 1 ? 1 : 0);
      addmul(serarr.xtdf.data(), serarr.xtdf.data(), serarr.a4.data(), p1, pe, mode == 1 ? 1 : 0);
    } else {
      std::array<double, PB + 1> bc = b;
      const int c1 = m.grpptr[static_cast<std::size_t>(x.tdgrp - 1)];
      const int k = m.grpptr[static_cast<std::size_t>(x.tdgrp)] - c1;
      for (int d = 1; d <= k; ++d)
        bc[static_cast<std::size_t>(c1 + d - 1)] = w[static_cast<std::size_t>(d)] - 1.0;
      ptdsta = 4;
      factors(bc.data(), ptdsta);
    }
    ptdsta = bpass ? 3 : 4;
  } else if (ptdsta == 0 && !bpass && x.xregst == XRGFST && x.xtdadj) {
    ptdsta = 2;
  }

  // 21. The end of the pass.
  give_back();
  if (bpass) return;
  if (mntarr.mtflag > 0) {
    if (x.xtdadj && runctl.histst < HSTRUN)
      rgatdf(serarr.xtdf.data(), sermap.ybeg, p2, p3, mode);
    else if (mntarr.mtflag == 1 || mntarr.mtflag == 3)
      --mntarr.mtflag;
  }
  // 22. The keys of the final regression groups.
  if (diag) {
    if (m.ngttl > 0) {
      svfnrg("finalxreg", m.ngttl, m.gttchr, m.gttptr.data(), m.ngttl);
    } else {
      wrtfmt(iounit.udgunt, "(a)", "nfinalxreg:   1");
      wrtfmt(iounit.udgunt, "(a)", "finalxreg01: none");
    }
  }
}

}  // namespace hv
