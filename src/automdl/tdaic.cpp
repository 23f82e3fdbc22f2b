/*
** tdaic: the trading-day AIC test (see automdl/amdsvc.h).  The kinds
** of aicopt.aictdl are fitted in turn: no trading day, the kind asked
** and, when the validation added it, its one-coefficient form, which
** replaces the kind asked unless its AICC is higher by more than the
** critical value.  The model with trading day is kept only when it beats
** the model without by more than the critical value.
**
** A trading-day kind that carries the leap year (td, td1coef) brings the
** leap year with it: as a "Leap Year" regressor of an untransformed
** series, as leap-year prior factors of a transformed one (the working
** series is then divided by them before it is transformed again).  The
** prior-adjustment settings follow the choice.
*/
#include <array>
#include <string>

#include "automdl/aicfit.h"
#include "core/messages.h"
#include "core/runrec.h"
#include "core/spnset.h"
#include "core/strlst.h"
#include "core/vecutl.h"
#include "hvlimits.h"
#include "platform/fmtio.h"
#include "records/optrec.h"
#include "records/rgmodel.h"
#include "records/serarr.h"
#include "records/serspn.h"
#include "regarima/regvar.h"
#include "regarima/rgvars.h"
#include "automdl/amdsvc.h"
#include "regarima/trnfcn.h"
#include "results/aicnam.h"

namespace hv {

namespace {

using Series = std::array<double, PLEN + 1>;

bool is_td(int t) {
  for (int k : {4, 8, 21, 25, 32, 36, 37, 41, 42, 43, 46, 47, 48})
    if (t == k) return true;
  return false;
}
bool is_lom(int t) {
  for (int k : {5, 6, 7, 9, 22, 23, 24, 26, 33, 34, 35})
    if (t == k) return true;
  return false;
}

// Delete, from the last group, every group whose first column is of a
// trading-day type and, with llom, of a length-of-period type.
void deltd(bool llom) {
  Rgmdsc& m = rgmdsc;
  for (int g = m.ngrp; g >= 1; --g) {
    const int c1 = m.grpptr[static_cast<std::size_t>(g - 1)];
    const int nc = m.grpptr[static_cast<std::size_t>(g)] - c1;
    const int t = m.coltyp[static_cast<std::size_t>(c1)];
    if (is_td(t) || (llom && is_lom(t))) {
      dlrgef(c1, rgmnum.nrxy, nc);
      if (runctl.errflg) return;
    }
  }
}

bool has_td() {
  const Rgmdsc& m = rgmdsc;
  for (int g = 1; g <= m.ngrp; ++g)
    if (is_td(m.coltyp[static_cast<std::size_t>(m.grpptr[static_cast<std::size_t>(g - 1)])])) return true;
  return false;
}

// The leap-year regressor of an untransformed series (length of month or
// quarter under a trend adjustment), unless the model holds it already.
void addlpy(bool ltrend) {
  const Rgmdsc& m = rgmdsc;
  const char* name = "Leap Year";
  int type = 7;
  if (ltrend && m.sp == 12) {
    name = "Length-of-Month";
    type = 5;
  } else if (ltrend && m.sp == 4) {
    name = "Length-of-Quarter";
    type = 6;
  }
  if (m.ncolnm > 0 && fndnam(false, m.colchr, m.colptr.data(), 1, m.ncolnm, name) > 0) return;
  adrgef(DNOTST, name, name, type, false, false);
}

// The working series again from the series as read divided by the prior
// factors f (from their first index), transformed.
void rebuild(Aicarg& a, const Series& f) {
  const int i0 = estopt.spnidx - 1, p0 = priadj.prfbeg - 1;
  for (int i = 1; i <= a.ny; ++i) a.y[i] = serorg[static_cast<std::size_t>(i0 + i)] / f[static_cast<std::size_t>(p0 + i)];
  const int n = (rgmdsc.lfcmv || rgmdsc.lfcneg) ? rgmdsc.nspobs : a.ny;
  trnfcn(a.y, n, trnopt.trnfun, trnopt.trnpow, a.y);
}

// The combined prior factors into the A 2 factors from the first backcast.
void to_a2() {
  const int k = extpos.fbcpos;
  if (priadj.prfnob <= 0 || k < 1) return;
  for (int i = k; i <= PLEN && i - k + 1 <= PLEN; ++i)
    serarr.a2[static_cast<std::size_t>(i)] = priadj.prfact[static_cast<std::size_t>(i - k + 1)];
}

}  // namespace

void tdaic(Aicarg& a, bool& fail, int& tdind, bool ltrend) {
  Aicopt& o = aicopt;
  Priadj& pa = priadj;
  Trnopt& t = trnopt;
  Rgmdsc& m = rgmdsc;
  const int sp = m.sp;
  const int lgu = iounit.logunt;
  tdind = 0;
  Aicsil sil;
  sil.hold(a.lprt);

  // 1. What the test may have to give back.
  const Series prf0 = pa.prfact;
  Series y0{};
  for (int i = 1; i <= PLEN; ++i) y0[static_cast<std::size_t>(i)] = a.y[i];
  Series lpy;  // filled whole at once
  lpy.fill(1.0);
  const bool lpytd0 = pa.tdlpyr, lpyprs0 = t.lpyprs;
  const int adj0 = t.pradj, regset0 = m.regset;
  int itd = 0;
  if (m.ngttl > 0)
    for (std::string_view ttl : {"Trading Day", "Stock Trading Day", "1-Coefficient Trading Day",
                                 "1-Coefficient Stock Trading Day"})
      if (itd == 0) itd = fndnam(true, m.gttchr, m.gttptr.data(), 1, m.ngttl, ttl);
  const bool trn = t.trnfun != 4 && !fpeq(t.trnpow, 1.0);
  const bool logtrn = t.trnfun == 1;
  const int ncand = o.naictd;
  auto kind = [&](int i) { return o.aictdl[static_cast<std::size_t>(i)]; };
  auto name = [&](int k) { return tdnam(k, o.aicstk, pa.tdrgdt, pa.tdrgkd, sp); };

  // 2. Names, the log template and the keys of the candidates.
  const std::string last = name(kind(ncand)), asked = name(o.aictd);
  const int nn = (static_cast<int>(last.size()) > 4 ? static_cast<int>(last.size()) : 4) + 10;
  std::string tmpl = fmtstr("('(1x,a,t',i2,',a,1x,f15.4)')", nn);
  aickey(a, "(a,1x,i6)", "aictest.td.num:", ncand - 1);
  aickey(a, "(a,1x,a)", "aictest.td.reg:", asked);
  if (ncand == 3) aickey(a, "(a,1x,a)", "aictest.td.reg2:", last);

  // 3. The leap-year factors over the prior-factor span: those of the
  // prior adjustment a candidate brings (length of period under a trend
  // adjustment), within the regime of a trading-day change of regime
  // that carries the leap year.
  {
    std::array<bool, PLEN + 1> flags{};
    const int n = pa.prfnob < PLEN ? pa.prfnob : PLEN;
    for (int i = 1; i <= n; ++i) flags[static_cast<std::size_t>(i)] = true;
    if (pa.tdrgm && pa.tdlpyr && pa.tdrgkd % 2 != 0 && !pa.tdpres)
      setspf(pa.prfdat, pa.tdrgdt, pa.tdrgkd, flags.data(), n);
    const bool lday = adj0 == 2 || adj0 == 3 || (adj0 < 2 && ltrend && (sp == 12 || sp == 4));
    if (n > 0) lomreg(pa.prfdat, sp, n, 1, 1, lday, false, true, lpy.data(), flags.data());
  }
  // Prior factors without (lpyprs0: divided out) or with the leap year.
  Series prfno = prf0, prfwith = prf0;
  for (int i = 1; i <= PLEN; ++i) {
    const std::size_t k = static_cast<std::size_t>(i);
    if (lpyprs0) prfno[k] = prf0[k] / lpy[k];
    prfwith[k] = lpyprs0 ? prf0[k] : prf0[k] * lpy[k];
  }

  // 4. The candidates.
  double aicc0 = DNOTST, best = DNOTST;
  int ncol0 = 0, nbest = 0, ibest = 0;
  for (int i = 1; i <= ncand; ++i) {
    const int c = kind(i);
    bool lpyreg = false;
    if (has_td()) deltd(o.aiclom == 0);
    if (runctl.errflg) return;
    if (i == 1) {
      if (lpytd0) {
        t.pradj = 1;
        pa.tdlpyr = false;
        if (logtrn) {
          rngend(pa.prfend, PLEN);  // written whole
          pa.prfact = prfno;
          rebuild(a, pa.prfact);
          if (runctl.errflg) return;
        }
      }
    } else if (i == 2 && itd == 0) {
      if (c == 1 || c == 4) {
        pa.tdlpyr = true;
        if (trn)
          t.pradj = ltrend ? (sp == 12 ? 2 : 3) : 4;
        else
          lpyreg = true;
      }
      m.regset = 0;
      if (adj0 < 2 && pa.tdlpyr && trn) {
        rngend(pa.prfend, PLEN);  // written whole
        pa.prfact = prfwith;
        rebuild(a, pa.prfact);
        if (runctl.errflg) return;
        t.lpyprs = true;
      }
    } else if (i == 2) {
      rngend(pa.prfend, PLEN);  // written whole
      pa.prfact = prf0;
      pa.tdlpyr = lpytd0;
      t.lpyprs = lpyprs0;
      t.pradj = adj0;
      for (int k = 1; k <= PLEN; ++k) a.y[k] = y0[static_cast<std::size_t>(k)];
      if ((c == 1 || c == 4) && pa.tdlpyr && !trn) lpyreg = true;
    } else if (i == 3 && c == 4 && !trn) {
      lpyreg = true;
    }
    const std::string nm = name(c);
    addtd(o.aicstk, pa.tdrgdt, pa.tdrgkd, sp, c);
    if (runctl.errflg) return;
    // The leap-year regressor after the trading day, where the model of a
    // specification that gives td holds it.
    if (lpyreg) addlpy(ltrend);
    if (runctl.errflg) return;

    const bool ok = aicfit(a, true, fail, Aicfail::flag);
    if (!ok) {
      sil.restore();
      return;
    }
    if (a.lprt && !runctl.auxpas)
      wrtfmt(iounit.outunt, "(//,' Likelihood statistics for model ',a,' ',a)", i == 1 ? "without" : "with",
             i == 1 ? asked : nm);
    const double aicc = aiclik(a, a.lform && i == ncand);
    if (runctl.errflg) return;
    if (i == 1) {
      aicc0 = aicc;
      ncol0 = m.nb;
      if (a.llog) wrtfmt(lgu, tmpl, "AICC(no td)", ":", aicc);
      aickey(a, "('aictest.td.aicc.',a,': ',e29.15)", "notd", aicc);
      continue;
    }
    if (a.llog) wrtfmt(lgu, tmpl, "AICC(" + nm + ")", ":", aicc);
    aickey(a, "('aictest.td.aicc.',a,': ',e29.15)", nm, aicc);
    if (i == 2) {
      ibest = 2;
      o.aictdc = c;
      best = aicc;
      nbest = m.nb;
    } else {
      const double cv = aiccv(nbest - m.nb, o.aicdif[1]);
      if (!fpeq(otlrea.pvaic, DNOTST)) o.aicdif[1] = cv;
      // The simpler form wins unless its AICC is higher by more than the
      // critical value.
      const bool fresh = !fpeq(aicc, DNOTST);
      if (fresh) o.aidltd = fpeq(best, DNOTST) ? 0.0 : aicc - best;
      if (fresh && (fpeq(best, DNOTST) || o.aidltd <= o.aicdif[1])) {
        ibest = 3;
        o.aictdc = c;
        best = aicc;
        nbest = m.nb;
      }
    }
  }

  // 5. Trading day against none.
  o.aidltd = fpeq(aicc0, DNOTST) || fpeq(best, DNOTST) ? 0.0 : aicc0 - best;
  const double cv = aiccv(nbest - ncol0, o.aicdif[1]);
  if (!fpeq(otlrea.pvaic, DNOTST)) o.aicdif[1] = cv;
  const bool keep = aicwin(aicc0, best, o.aicdif[1]);

  if (keep) {
    // 6. Trading day kept.
    const std::string bname = name(o.aictdc);
    if (a.lprt) aicdec(o.aicdif[1], "with " + bname);
    sil.restore();
    if (ibest != ncand) {
      deltd(o.aiclom == 0);
      if (runctl.errflg) return;
      addtd(o.aicstk, pa.tdrgdt, pa.tdrgkd, sp, o.aictdc);
      if (runctl.errflg) return;
      if ((o.aictdc == 1 || o.aictdc == 4) && pa.tdlpyr && !trn) addlpy(ltrend);
      if (runctl.errflg) return;
      if (!aicfit(a, true, fail, Aicfail::abend)) return;
    }
    if (t.lpyprs) t.lpypnd = true;
    if (pa.tdlpyr && !lpytd0 && trn) {
      // The A tables ran without prior factors: the hand-over and the
      // final tables take these from the A 2 factors.
      to_a2();
      t.prflag = t.prflg2 = true;
      if (pa.prfuse < 1) pa.prfuse = 1;
      t.lpyprs = true;
      if (pa.nprm == 0 || pa.prtlen == 0) {
        pa.prttl.assign(64, ' ');
        pa.prttl.replace(0, 3, "LPY");
        pa.prtlen = 3;
      }
    }
    if (ncand == 3 && ibest == 3) tdind = 2;
    return;
  }

  // 7. Trading day dropped.
  o.aictdc = 0;
  if (a.lprt) aicdec(o.aicdif[1], "without " + name(kind(2)));
  sil.restore();
  if (!lpytd0) {
    rngend(pa.prfend, PLEN);  // written whole
    pa.prfact = prf0;
    t.lpyprs = lpyprs0;
    m.regset = regset0;
    pa.tdlpyr = false;
    if (adj0 < 2) {
      t.pradj = adj0;
      for (int k = 1; k <= PLEN; ++k) a.y[k] = y0[static_cast<std::size_t>(k)];
    }
  } else {
    pa.tdlpyr = false;
    t.pradj = 1;
    if (logtrn) {
      rngend(pa.prfend, PLEN);  // written whole
      pa.prfact = prfno;
      rebuild(a, pa.prfact);
      if (runctl.errflg) return;
    }
  }
  deltd(o.aiclom == 0);
  if (runctl.errflg) return;
  if (!aicfit(a, true, fail, Aicfail::abend)) return;
  if (lpytd0) {
    to_a2();
    if ((pa.ntmp == 0 || pa.nprm == 0) && t.lpyprs) t.lpyprs = false;
  }
  if (itd > 0) tdind = 1;
}

}  // namespace hv
