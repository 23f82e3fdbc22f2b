/*
** automd (declared in automdl/amdsvc.h): the automatic ARIMA model
** selection.  The default model (0 1 1)(0 1 1) is estimated with its AIC
** tests, constant test and outliers; passes then identify the
** differencing and ARMA orders and compare the result with the default
** model or the previous pass; the final checks look for unit roots,
** overdifferencing, a residual mean and insignificant coefficients.  The
** chosen model is left estimated in the model store, its text in amdtxt.
**
** The steps of a selection are numbered as the passes re-enter them
** (Step below); every call is followed by a test of the abort flag.
*/
#include <algorithm>
#include <array>
#include <string>

#include "automdl/amdfit.h"
#include "automdl/amdid.h"
#include "automdl/automd.h"
#include "automdl/chkred.h"
#include "automdl/iddiff.h"
#include "automdl/pass0.h"
#include "core/filpool.h"
#include "core/messages.h"
#include "core/runrec.h"
#include "core/vecutl.h"
#include "output/tblcat.h"
#include "platform/fmtio.h"
#include "records/amdtxt.h"
#include "records/logsw.h"
#include "records/optrec.h"
#include "records/rgmodel.h"
#include "records/usrset.h"
#include "regarima/armops.h"
#include "regarima/estim.h"
#include "regarima/estrpt.h"
#include "regarima/prterr.h"
#include "regarima/rgvars.h"
#include "regarima/snaps.h"
#include "automdl/amdsvc.h"

namespace hv {

namespace {

constexpr int LSWMU = 5;   // automdl savelog: mean
constexpr int LSWFUR = 6;  // ... finalunitroot

// Table t prints when its print flag is set and runctl.auxpas is off. The tests for diagnostics
// keys and log lines do not go through prt, so those can still be written when the printed tables
// are suppressed.
bool prt(int t) { return tblflg.prttab[static_cast<std::size_t>(t)] && !runctl.auxpas; }
const char* yesno(bool b) { return b ? "yes" : "no"; }

// The selection's fixed words.
struct Ctx {
  Amdwrk w;
  int dglvl = 0;
  bool ltd = false, lauxp = false;
};

// The diagnostics keys of the AIC tests of the model in hand (Amdwrk).
// The tests run on the default model and again on the identified one; a
// reader that takes the first occurrence of a key must find the figures
// of the model chosen, so each run's keys replace those before them (the
// default model's come back with it) and automd writes them once on
// return.  Not reentrant; cleared at every call of automd.
std::string aicudg;
std::string otludg;  // ... and of the outlier search of the model in hand

// Step H: the AIC tests and the chi-square test of the holiday groups; an
// estimation error stops them with its ERROR and the report of prterr.
void steph(Ctx& c) {
  Aicopt& o = aicopt;
  Amdwrk& w = c.w;
  Aicarg a;
  a.y = w.y;
  a.ny = w.ny;
  a.nobs = w.nobs;
  a.res = w.a;
  a.nres = w.na;
  a.litr = false;
  a.lprt = tblflg.prttab[TBLAIC] && !c.lauxp;
  a.lform = a.lprt && tblflg.prttab[TBLLKF];
  a.llog = logsw[LSWATS];
  a.ludg = c.dglvl > 0;
  // Emptying the buffer first makes this run's keys replace those of the run before; appending
  // would leave two sets for the same keys.
  w.aicudg->clear();
  a.udgbuf = w.aicudg;
  bool fail = false;
  int tdind = 0;
  if (o.aictd > 0) tdaic(a, fail, tdind, c.ltd);
  if (!runctl.errflg && !fail && o.aiclom > 0) lomaic(a, fail);
  if (!runctl.errflg && !fail && o.aiceas) easaic(a, fail);
  bool chi = mdlopt.chi2ts;
  if (!runctl.errflg && !fail && o.aicusr && usrrgr.nusr > 0) {
    usraic(a, fail);
    // When usraic leaves no user regressors in the model, the chi-square test of their holiday
    // groups has nothing to work on. Clearing mdlopt.chi2ts as well as the local flag keeps later
    // calls of steph from trying it again.
    if (!runctl.errflg && !fail && usrrgr.nusr == 0) {
      mdlopt.chi2ts = false;
      chi = false;
    }
  }
  if (!runctl.errflg && !fail && chi && usrrgr.nusrhg > 0) {
    // The chi-square test works on a copy, so its own table and log switches do not disturb the
    // settings in a.
    Aicarg h = a;
    h.lprt = tblflg.prttab[TBLCHI] && !c.lauxp;
    h.lform = false;
    h.llog = logsw[LSWCTS];
    chkchi(h, fail);
  }
  // With errflg set, nrow is left alone because the callers return at once. Otherwise it is
  // refreshed from nrxy even after a failed estimation, since the tests may have changed the
  // regression part.
  if (runctl.errflg) return;
  *w.nrow = rgmnum.nrxy;
  if (!fail) return;
  const int scr = filpool.scrunt, err = iounit.errunt;
  writln("ERROR: A model estimation error has occurred during AIC testing within", scr, err, true);
  writln("       the automatic model identification procedure.  The error message", scr, err, false);
  writln("       appears below.", scr, err, false);
  prterr(*w.nobs, false);
  if (runctl.errflg) return;
  // A failure that still leaves estok true is reported and the selection goes on; abend is called
  // just when estok is false.
  if (!rgmnum.estok) abend();
}

// The outlier search of a pass: its header and model report when tables
// 47 and 48 are printed, then amidot.
void outliers(Ctx& c, bool& lout) {
  Amdwrk& w = c.w;
  if (prt(47)) {
    bool lao = mdlopt.otlao, lls = mdlopt.otlls, ltc = mdlopt.otltc;
    prothd(estopt.otlbeg, estopt.otlend, lao, lls, ltc, mdlopt.addone, otlrea.critical.data());
    if (runctl.errflg) return;
  }
  if (prt(48)) {
    int lsrun = 0;
    prtmdl(mdlopt.estprm, true, rgmdsc.armcvs, false, false, false, false, false, false, lsrun, true,
           false, false);
    if (runctl.errflg) return;
  }
  bool ok = true;
  amidot(w.a, *w.na, w.y, w.ny, *w.nrow, *w.nobs, lout, ok, w.otludg);
}

// Whether an identified outlier type has a critical value above 2.8.
bool above28() {
  const bool on[4] = {false, mdlopt.otlao, mdlopt.otlls, mdlopt.otltc};
  for (int t = 1; t <= 3; ++t)
    if (on[t] && otlrea.critical[static_cast<std::size_t>(t)] > 2.8) return true;
  return false;
}

// Stage A: the banner and the option lines (table 41), the option keys.
void stagea(int dglvl) {
  const Amdopt& o = amdopt;
  const int sp = rgmdsc.sp;
  const int out = iounit.outunt;
  if (prt(41)) {
    // The page heading uses the current page number and then advances it. The max with 0 keeps a
    // negative length from becoming a huge count when it is cast to size_t.
    if (pgctl.pgflag) {
      wrtfmt(out, pgtext.pgfmt, pgctl.ffchar,
             pgtext.pgtitle.substr(0, static_cast<std::size_t>(std::max(pgtext.pttlen, 0))), pgctl.pagen,
             pgtext.sername.substr(0, static_cast<std::size_t>(std::max(pgctl.snmlen, 0))));
      ++pgctl.pagen;
    }
    wrtfmt(out, "(a,a)", std::string(pgctl.wide ? 50 : 24, ' '), "Automatic ARIMA Model Selection");
    wrtfmt(out, "()");
    if (pgctl.wide) {
      wrtfmt(out, "(a)", "  Procedure based closely on Zindo method of automatic ARIMA model identification,");
      wrtfmt(out, "(a)", "  as described in the published documentation of that method.");
    } else {
      wrtfmt(out, "(a)", "  Procedure based closely on Zindo method ");
      wrtfmt(out, "(a)", "  of automatic ARIMA model identification, as described in");
      wrtfmt(out, "(a)", "  the published documentation of that method.");
    }
    wrtfmt(out, "()");
    const char* f = "('     Maximum order for ',a,' : ',i3)";
    wrtfmt(out, f, "regular ARMA parameters", o.ammxor[1]);
    if (sp > 1) wrtfmt(out, f, "seasonal ARMA parameters", o.ammxor[2]);
    // The two differencing options have two meanings. When amsrch is set they are upper limits for
    // the search; otherwise they are the fixed orders, and both the printed text and the key name
    // change accordingly.
    if (o.amsrch) {
      wrtfmt(out, f, "regular differencing", o.amdiff[1]);
      if (sp > 1) wrtfmt(out, f, "seasonal differencing", o.amdiff[2]);
    } else {
      wrtfmt(out, "('     ',a,' set to ',i3)", "Regular differencing", o.amdiff[1]);
      if (sp > 1) wrtfmt(out, "('     ',a,' set to ',i3)", "Seasonal differencing", o.amdiff[2]);
    }
    if (o.amacdf)
      wrtfmt(out, "(5x,a,a)", "Default model will be accepted if residuals pass ", "Ljung-Box test");
  }
  if (dglvl > 0) {
    const int udg = iounit.udgunt;
    wrtfmt(udg, "(a,2i5)", "maxorder: ", o.ammxor[1], o.ammxor[2]);
    // A nonseasonal series writes 0 for the seasonal order, so the key has two numbers either way:
    // sp = 1 with amdiff[1] = 2 gives 2 and 0.
    wrtfmt(udg, "(a,2i5)", o.amsrch ? "maxdiff: " : "diff: ", o.amdiff[1], sp >= 2 ? o.amdiff[2] : 0);
    wrtfmt(udg, "(a,a)", "acceptdefault: ", yesno(o.amacdf));
    wrtfmt(udg, "(a,a)", "checkmu: ", yesno(o.amchmu));
    wrtfmt(udg, "(a,a)", "balanced: ", yesno(o.ambal));
    wrtfmt(udg, "(a,a)", "mixed: ", yesno(o.ammixd));
    if (o.amexdf >= 0 && o.amexdf <= 2)
      wrtfmt(udg, "(a,a)", "exactdiff: ", o.amexdf == 0 ? "no" : o.amexdf == 1 ? "yes" : "first");
  }
}

// The steps a pass re-enters.
enum class Step { pass_start, arma, outliers, stats, final_pass0, checks, report };

}  // namespace

namespace {

void amdrun(double* y, int ny, int& nrow, int& nobs, double* a, int& na, int dglvl, bool& lotl,
            bool ladf, bool lseas, bool ltd, bool& lout, bool lauxp, bool lnoprt) {
  Amdopt& o = amdopt;
  Rgmdsc& m = rgmdsc;
  const int out = iounit.outunt;
  Ctx c;
  // Amdwrk holds the addresses of the caller's nrow, nobs and na and of the two key buffers. A
  // helper that is given w therefore updates the same counts that the direct calls below use.
  c.w = Amdwrk{y, ny, &nrow, &nobs, a, &na, &aicudg, &otludg};
  c.dglvl = dglvl;
  c.ltd = ltd;
  c.lauxp = lauxp;
  Amdwrk& w = c.w;
  const bool lmu = logsw[LSWMU], lfur = logsw[LSWFUR], ldif = ladf;

  // Stage A.
  stagea(dglvl);

  // Stage B. 3.
  if (tblflg.savtab[TBLOIT] || tblflg.savtab[76]) {
    writln("NOTE: Tables associated with the outlier spec cannot be saved during", wrnunt(),
           iounit.errunt, true);
    writln("      automatic model selection.", wrnunt(), iounit.errunt, false);
  }
  // 4.
  const bool lotl0 = lotl;
  bool aoset = false;
  const Date otlb0 = estopt.otlbeg, otle0 = estopt.otlend;
  if (lotl) {
    // Clearing amnoao marks the search as a real one; the check after a unit root change relies on
    // this to decide whether to call amidot.
    o.amnoao = false;
  } else if (o.amnoao) {
    // The search runs with AO alone at a value no outlier reaches, so that
    // the passes keep their course without an outlier spec.
    aoset = true;
    mdlopt.otlao = true;
    lotl = true;
    otlrea.critical[1] = 1000001.0;
    // The outlier span is filled from the model span just where no date was given. The report step
    // puts back otlb0 and otle0, together with the AO switch, lotl and the critical value.
    if (estopt.otlbeg.year == NOTSET) estopt.otlbeg = m.mspbeg;
    if (estopt.otlend.year == NOTSET) estopt.otlend = m.mspend;
    for (int t : {47, 48, 49}) {
      tblflg.prttab[static_cast<std::size_t>(t)] = false;
      tblflg.savtab[static_cast<std::size_t>(t)] = false;
    }
  }
  // 5.
  Amdpas ps;
  ps.r = lseas ? o.amprse : 1.0;
  // Taken before the default model is set up, so iuc > 0 means that the constant was there on
  // entry and was not added by the selection. The value is the constant's group number counted
  // from 1, or not positive without one.
  const int iuc = amdcon(false);

  // Stage C. 6. The default model.
  Amdord def;
  // A seasonal series without seasonal regressors gets (0 1 1)(0 1 1); with sp = 1 or with hassrg
  // set, the default is (0 1 1) alone, so that seasonal regressors and a seasonal difference are
  // not used together.
  def.d = def.q = 1;
  if (m.sp > 1 && !m.hassrg) def.bd = def.bq = 1;
  clrarm();
  bool lok = true;
  // The old orders are cleared before the new ones are set, and amdmat then rebuilds the matrix
  // for them before steph estimates anything.
  setarm(def.p, def.d, def.q, def.bp, def.bd, def.bq, lok);
  if (runctl.errflg) return;
  if (!lok) return abend();
  amdmat(y, ny, nrow);
  if (runctl.errflg) return;
  stormdl(true, false, false);
  // 7., 8.
  steph(c);
  if (runctl.errflg) return;
  if (o.amchmu) {
    chkmu(y, ny, a, nobs, na, nrow, false, prt(51));
    if (runctl.errflg) return;
  }
  // 9.
  if (!amdcnv(w, true, true)) return;
  // 10.
  Amdkep k;
  int notl0 = 0;
  if (lotl) {
    outliers(c, lout);
    if (runctl.errflg) return;
    notl0 = m.nautol;
    // The critical values used for the default model are kept because lowcv may reduce the working
    // ones in later passes.
    for (int t = 1; t <= 3; ++t) k.cvdef[static_cast<std::size_t>(t)] = otlrea.critical[static_cast<std::size_t>(t)];
    int ndel = 0;
    pass0(y, ny, nrow, ndel, false, prt(51));
    if (runctl.errflg) return;
  }
  // 11., 12.
  if (!amdcnv(w, mdlopt.estprm, true)) return;
  Amdrst sdef;
  amdrsd(a, na, nobs, sdef);
  if (!lotl) {
    armtst(k.tdef.data());
    if (runctl.errflg) return;
  }
  def.mu = amdcon(false) > 0;
  Amdord cur = def;
  // 13.
  Step step = Step::pass_start;
  // Early acceptance when the default residuals pass: with amljbx = 0.95 and sdef.conf = 0.80 the
  // step becomes report, and the passes and final checks are skipped. Equal values do not accept.
  if (o.amacdf && o.amljbx > sdef.conf) {
    amdset(def);
    step = Step::report;
  }

  // Stage D. 14.
  std::copy(a, a + (PFROWS + 1), k.res.begin());
  k.nres = na;
  k.nobs = nobs;
  for (int i = 1; i <= PLEN; ++i) k.y[static_cast<std::size_t>(i)] = y[i];
  k.prf = priadj.prfact;
  k.lpytd = priadj.tdlpyr;
  k.aiearz = aicopt.aiearz;
  k.aitdrz = aicopt.aictdc;
  k.aidl = {0.0, aicopt.aidltd, aicopt.aidllm, aicopt.aidlea, aicopt.aidlus};
  k.aicudg = aicudg;
  k.otludg = otludg;
  const bool lpass = true;
  // The reference for the comparison in pass2 starts as the default model, with its residual
  // statistics and its number of automatic outliers.
  Amdord ref = def;
  Amdrst scur = sdef, sref = sdef;
  int nref = m.nautol;
  int nset = 0;
  // Takes the regressors out of the model while the orders are identified, and records their
  // number in nset so that the arma step knows to add them back. A return here leaves the lambda,
  // not amdrun, so each call must be followed by a test of errflg.
  auto setaside = [&]() {
    nset = 0;
    if (m.nb > 0) {
      nset = m.nb;
      rmfix(y, 0, nrow, 2);
      if (runctl.errflg) return;
      amdmat(y, ny, nrow);
    }
  };
  // Brings back the default model's residuals and counts without estimating it again; it goes with
  // rstmdl in the arma step.
  auto keptres = [&]() {
    std::copy(k.res.begin(), k.res.end(), a);
    na = k.nres;
    nobs = k.nobs;
  };
  if (step == Step::pass_start) ps.pass = 1;
  // The normal course is pass_start, arma, outliers, stats, final_pass0, checks, report. Each case
  // sets the next step before it breaks out of the switch, and a step may send control backwards.
  // Apart from the error and stop returns, the loop ends in the report step.
  for (;;) {
    switch (step) {
      case Step::pass_start: {
        // 15., 16.
        stormdl(true, false, false);
        svrsmd(true);
        // With no automatic outliers left after the first pass, the series seen by the
        // identification is not changed by them, so the present orders are kept and control goes
        // straight to the outlier search.
        if (ps.pass > 1 && m.nautol == 0) {
          cur = curord();
          step = Step::outliers;
          break;
        }
        // 17., 18. The differencing.
        setaside();
        if (runctl.errflg) return;
        // Given as limits to iddiff, which returns the chosen orders in the same variables, or
        // used as they stand without a search. For sp = 12 and orders 2 and 1, d = 2 and bd = 1;
        // bd is 0 when sp = 1 or the seasonal order is not set.
        int d = o.amdiff[1], bd = m.sp > 1 && o.amdiff[2] != NOTSET ? o.amdiff[2] : 0;
        if (o.amsrch) {
          bool lm = cur.mu;
          iddiff(d, bd, y, ny, nobs, nrow, a, na, iuc > 0, lm, ldif, dglvl);
          if (runctl.errflg) return;
          cur.mu = lm;
        } else {
          clrarm();
          bool ok = true;
          // Without a search, a model of pure differencing is set up, so that amdid starts from
          // the fixed orders with no ARMA terms left from the previous model.
          setarm(0, d, 0, 0, bd, 0, ok);
          if (runctl.errflg) return;
          if (!ok) return abend();
        }
        cur.d = d;
        cur.bd = bd;
        ps.same = false;
        step = Step::arma;
        break;
      }
      case Step::arma: {
        // 19. The ARMA orders.
        if (ps.pass == 1 || lotl0) {
          // The step can be entered directly from stats with the regressors still in the model.
          // When pass_start has already set them aside, the test on m.nb matters: setaside zeroes
          // nset first, so a second call with nothing to remove would lose the count and addbak
          // would not run.
          if (ps.pass > 1 && m.nb > 0) {
            setaside();
            if (runctl.errflg) return;
          }
          bool ok = true;
          amdid(cur.p, cur.d, cur.q, cur.bp, cur.bd, cur.bq, y, ny, nrow, nobs, a, na, cur.mu, dglvl,
                ok);
          if (runctl.errflg) return;
          if (!ok) return abend();
        }
        // The constant counts as part of the model: equal orders with a different mu are not the
        // same. The seasonal orders are compared just for a seasonal series.
        if (m.sp == 1)
          ps.same = cur.p == def.p && cur.d == def.d && cur.q == def.q && cur.mu == def.mu;
        else
          ps.same = cur.p == def.p && cur.d == def.d && cur.q == def.q && cur.bp == def.bp &&
                    cur.bd == def.bd && cur.bq == def.bq && cur.mu == def.mu;
        // 20. The regression part back.
        bool reest = false;
        if (nset > 0) {
          addbak(y, 0, USRMDL, 2);
          if (runctl.errflg) return;
          nset = 0;
          const int g = amdcon(false);
          // The regressors may bring back a constant that the identification decided against, so
          // its group is removed again. Group numbers count from 1 and grpptr from 0, so group 1
          // starts at grpptr[0].
          if (!cur.mu && g > 0) {
            dlrgef(m.grpptr[static_cast<std::size_t>(g - 1)], nrow, 1);
            if (runctl.errflg) return;
          }
          reest = m.nb > 0;
        }
        // The first pass arrived at the default model. Its stored form and residuals are put back,
        // and control passes over the AIC tests and the outlier search, which have already been
        // run for it.
        if (ps.pass == 1 && ps.same) {
          rstmdl(true, false, false);
          amdmat(y, ny, nrow);
          if (runctl.errflg) return;
          keptres();
          step = Step::stats;
          break;
        }
        // Outliers found under the default model are dropped before the new model is searched,
        // because they depended on the default orders. A nonzero action from pass2 keeps them.
        if (notl0 > 0 && ps.action == 0) {
          dlsreg(nrow);
          if (runctl.errflg) return;
        }
        amdmat(y, ny, nrow);
        if (runctl.errflg) return;
        // A constant is added when the identification wants one, none was there on entry and none
        // is in the model now. Without the last test, a second constant column could enter the
        // regression.
        if (cur.mu && iuc == 0 && amdcon(false) == 0) {
          adrgef(DNOTST, "Constant", "Constant", 1, false, false);
          if (runctl.errflg) return;
          amdmat(y, ny, nrow);
          if (runctl.errflg) return;
          reest = true;
        }
        if (reest && !amdcnv(w, mdlopt.estprm, true)) return;
        stormdl(true, false, false);
        steph(c);
        if (runctl.errflg) return;
        step = Step::outliers;
        break;
      }
      case Step::outliers: {
        // 21. Outliers, or the comparison with the default model.
        if (lotl) {
          outliers(c, lout);
          if (runctl.errflg) return;
        } else if (!ps.same) {
          // Without an outlier search pass2 is not called, so the comparison with the default
          // model is made here, with the data kept in k.
          tstmd1(w, sdef, cur, prt(43), k);
          if (runctl.errflg) return;
          const bool notest = aicopt.aictd <= 0 && !aicopt.aiceas &&
                              (!aicopt.aicusr || usrrgr.nusr == 0);
          // The AIC tests, the constant test and the estimation are repeated on the model that
          // tstmd1 leaves. They are skipped just when no AIC test applies and the constant was
          // given on entry; with no AIC test but iuc = 0 they still run.
          if (!(notest && iuc > 0)) {
            steph(c);
            if (runctl.errflg) return;
            if (o.amchmu) {
              chkmu(y, ny, a, nobs, na, nrow, true, prt(53));
              if (runctl.errflg) return;
            }
            if (!amdcnv(w, mdlopt.estprm, true)) return;
          }
        }
        step = Step::stats;
        break;
      }
      case Step::stats: {
        // 23., 24.
        cur = curord();
        amdrsd(a, na, nobs, scur);
        if (ps.pass == 1 && dglvl > 0) {
          std::string text;
          int len = 0;
          mdlstr(cur.p, cur.d, cur.q, cur.bp, cur.bd, cur.bq, text, len);
          wrtfmt(iounit.udgunt, "(a,a)", "automdl.first: ", text.substr(0, static_cast<std::size_t>(len)));
        }
        step = Step::final_pass0;
        // pass2 compares the model with the reference and steers the loop through ps.action: 1
        // starts a pass again, 2 repeats the outlier search, 3 identifies the ARMA orders again,
        // and other values go on to the final steps. From pass 3 on there is no further
        // comparison.
        if (lotl && ps.pass <= 2) {
          pass2(w, cur, ref, nref, scur, sref, k, prt(43), prt(52), ps);
          if (runctl.errflg || !o.amdon) return;
          if (ps.action == 1) step = Step::pass_start;
          if (ps.action == 2) step = Step::outliers;
          if (ps.action == 3) step = Step::arma;
        }
        break;
      }
      case Step::final_pass0: {
        // 25.
        int ndel = 0;
        pass0(y, ny, nrow, ndel, true, prt(53));
        if (runctl.errflg) return;
        if (ndel > 0) {
          if (!amdcnv(w, mdlopt.estprm, prt(53))) return;
          // Moving the counter to 3 closes the way back: the checks step identifies again just
          // while ps.pass is at most 2.
          if (ps.pass == 1 || ps.pass == 2) ps.pass = 3;
        }
        cur = curord();
        step = Step::checks;
        break;
      }
      case Step::checks: {
        // Stage E. 26., 27. Unit roots.
        const bool p53 = prt(53);
        if (p53) {
          wrtfmt(out, "(//,'  Final Checks for Identified Model',/)");
          wrtfmt(out, "(/,' ',a)", " Checking for Unit Roots.");
        }
        int nr = 0, ns = 0;
        double r1 = 0.0, r2 = 0.0;
        bool rok = true;
        urtchk(nr, ns, r1, r2, rok, o.amurfn);
        if (runctl.errflg) return;
        bool chg = false;
        if (nr == 0 && ns == 0 && p53) wrtfmt(out, "(3x,a,' unit ',a,' found.')", "No", "roots");
        // An AR factor with a unit root is exchanged for a difference, one order at a time: (1 1
        // 1) becomes (0 2 1). The limits let d reach 3 and bd reach 2, and a seasonal difference
        // is not added beside seasonal regressors.
        if (nr > 0 && cur.d <= 2) {
          --cur.p;
          ++cur.d;
          chg = true;
          if (p53) {
            wrtfmt(out, "(3x,a,' unit ',a,' found.')", "Regular", "root");
            prtord(cur);
          }
        }
        if (ns > 0 && cur.bd <= 1 && !m.hassrg) {
          --cur.bp;
          ++cur.bd;
          chg = true;
          if (p53) {
            wrtfmt(out, "(3x,a,' unit ',a,' found.')", "Seasonal", "root");
            prtord(cur);
          }
        }
        const char* ur = nr == 0 ? (ns == 0 ? "none" : "seasonal") : (ns == 0 ? "nonseasonal" : "nonseasonal seasonal");
        if (lfur) wrtfmt(iounit.logunt, "(' Unit roots in final model : ',a)", ur);
        if (dglvl > 0) wrtfmt(iounit.udgunt, "(a,a)", "finalur: ", ur);
        // 28.
        if (chg) {
          clrarm();
          bool ok = true;
          setarm(cur.p, cur.d, cur.q, cur.bp, cur.bd, cur.bq, ok);
          if (runctl.errflg) return;
          if (!ok) return abend();
          amdmat(y, ny, nrow);
          if (runctl.errflg) return;
          // One more difference changes what a constant means, so the constant is tested again.
          // The automatic outliers were found under the old orders and are removed before the new
          // estimation; a requested search then looks for them afresh.
          if (amdcon(false) > 0) {
            chkmu(y, ny, a, nobs, na, nrow, true, p53);
            if (runctl.errflg) return;
          }
          if (m.nautol > 0) {
            dlsreg(nrow);
            if (runctl.errflg) return;
            amdmat(y, ny, nrow);
            if (runctl.errflg) return;
          }
          if (!amdcnv(w, mdlopt.estprm, p53)) return;
          if (lotl && !o.amnoao) {
            bool ok2 = true;
            amidot(a, na, y, ny, nrow, nobs, lout, ok2, w.otludg);
            if (runctl.errflg) return;
          }
          amdrsd(a, na, nobs, scur);
          amdset(cur);
        }
        // 29. Overdifferencing.
        bool ochg = false;
        testodf(w, cur, lpass, lotl, lnoprt, lout, ochg, p53);
        if (runctl.errflg) return;
        if (ochg) {
          // The statistics must match the changed model because the residual mean test below reads
          // scur.tmean.
          amdrsd(a, na, nobs, scur);
          amdset(cur);
        }
        // 30. The residual mean.
        if (amdcon(false) == 0 && o.amsrch && scur.tmean > 2.5) {
          if (p53) wrtfmt(out, "(' ',a)", "  T-statistic for residual mean > 2.5");
          if (o.amchmu) {
            if (p53) wrtfmt(out, "(/,' ',a)", " Checking for Constant term.");
            adrgef(DNOTST, "Constant", "Constant", 1, false, false);
            if (runctl.errflg) return;
            amdmat(y, ny, nrow);
            if (runctl.errflg) return;
            if (!amdcnv(w, mdlopt.estprm, p53)) return;
            if (p53) wrtfmt(out, "(' ',a)", "  constant term added to identified model.");
          } else if (p53) {
            wrtfmt(out, "(' ',a)", "  constant term not added to identified model");
            wrtfmt(out, "(' ',a)", "  since checkmu=no in input specification file.");
          }
        }
        // 31. Insignificant ARMA coefficients.
        step = Step::report;
        for (;;) {
          if (prt(53)) wrtfmt(out, "(/,' ',a,a)", " Checking", " for insignificant ARMA coefficients.");
          int nsig = 0;
          chkred(nsig, nobs, cur.p, cur.q, cur.bp, cur.bq);
          if (runctl.errflg) return;
          if (nsig == 0) break;
          // Several insignificant coefficients may come from undetected outliers. With nsig = 2 in
          // pass 1 and an active critical value of 3.5, the values are lowered and pass 2 begins;
          // with nsig = 1 the model is just estimated again. Raising ps.pass limits how often this
          // can happen.
          if (nsig > 1 && lotl0 && ps.pass <= 2 && above28()) {
            // 32. Lower the critical values and identify again.
            lowcv(true, prt(53));
            if (!amdcnv(w, mdlopt.estprm, prt(53))) return;
            ++ps.pass;
            if (prt(53)) {
              wrtfmt(out, "()");
              wrtfmt(out, "(3x,a,a)", "More than one ARMA coefficient was found to be ", "insignificant.");
            }
            cur = curord();
            // The two messages follow the branch at pass_start: with automatic outliers the
            // differencing is identified again, while without them the present orders go straight
            // to the outlier search.
            if (m.nautol > 0) {
              if (prt(43)) wrtfmt(out, "(' ',a)", "  Identification of model and/or differencing order will be redone.");
            } else {
              if (prt(43)) {
                wrtfmt(out, "(' ',a)", "  Since no outlier were found, model will be changed to");
                prtord(cur);
                wrtfmt(out, "(' ',a)", "  and automatic outlier identification will be redone.");
              }
              amdset(cur);
            }
            step = Step::pass_start;
            break;
          }
          // The model is estimated again before the next round, since removing a coefficient
          // changes the significance of those that remain. The loop ends when chkred finds none.
          if (!amdcnv(w, mdlopt.estprm, prt(53))) return;
          cur = curord();
          if (prt(43)) {
            wrtfmt(out, "(' ',a)", "  Due to insignificant ARMA coefficients, model changed to");
            prtord(cur);
          }
          amdset(cur);
        }
        break;
      }
      case Step::report: {
        // Stage F. 33., 34.
        autoer(rgmnum.esterr);
        if (runctl.errflg) return;
        if (prt(43))
          wrtfmt(out, "(/,'  Final automatic model choice : ',a)",
                 amdtxt.txt.substr(0, static_cast<std::size_t>(amdtxt.len)));
        // 35., 36.
        const bool con = amdcon(false) > 0;
        if (lmu) {
          const int lg = iounit.logunt;
          wrtfmt(lg, "(' ',a)", " ");
          if (!o.amchmu)
            wrtfmt(lg, "(a,a)", "automean: ", "no testing performed");
          else if (iuc > 0)
            wrtfmt(lg, "(a,a)", "automean: ", "constant specified in model");
          else
            wrtfmt(lg, "(/,a,' significant.')", con ? "automean: is" : "automean: not");
        }
        if (dglvl > 0) {
          const int udg = iounit.udgunt;
          wrtfmt(udg, "(a,a)", "automean: ",
                 !o.amchmu ? "nocheck" : iuc > 0 ? "userspecified" : con ? "yes" : "no");
          if (o.amsrch) {
            const Amdord f = curord();
            wrtfmt(udg, "(a,i5)", "idnonseasonaldiff: ", f.d);
            wrtfmt(udg, "(a,i5)", "idseasonaldiff: ", f.bd);
          }
        }
        // 37., 38.
        if (aoset) {
          mdlopt.otlao = false;
          lotl = false;
          otlrea.critical[1] = DNOTST;
          estopt.otlbeg = otlb0;
          estopt.otlend = otle0;
        }
        if (prt(43)) wrtfmt(out, "(' ',a)", "  End of automatic model selection procedure.");
        return;
      }
    }
  }
}

}  // namespace

void automd(double* y, int ny, int& nrow, int& nobs, double* a, int& na, int dglvl, bool& lotl,
            bool ladf, bool lseas, bool ltd, bool& lout, bool lauxp, bool lnoprt) {
  // The buffers outlive a call, so they are emptied first; otherwise keys of an earlier series
  // could be written with this one.
  aicudg.clear();
  otludg.clear();
  amdrun(y, ny, nrow, nobs, a, na, dglvl, lotl, ladf, lseas, ltd, lout, lauxp, lnoprt);
  // On an error the collected keys are not written, since they may belong to a model that was not
  // chosen.
  if (runctl.errflg) return;
  if (!aicudg.empty()) putrecs(iounit.udgunt, aicudg);
  if (!otludg.empty()) putrecs(iounit.udgunt, otludg);
}

}  // namespace hv
