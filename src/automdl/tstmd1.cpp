/*
** tstmd1 and pass2 (see automd.h): the comparison of an identified model
** with the default model or with the model of the previous pass, and the
** services they share (the orders line, the return to a kept model).
*/
#include <algorithm>
#include <array>
#include <cmath>
#include <string>

#include "automdl/amdfit.h"
#include "automdl/automd.h"
#include "automdl/pass0.h"
#include "core/filpool.h"
#include "core/messages.h"
#include "core/runrec.h"
#include "core/vecutl.h"
#include "output/tblcat.h"
#include "platform/fmtio.h"
#include "records/amdtxt.h"
#include "records/optrec.h"
#include "records/rgmodel.h"
#include "records/serarr.h"
#include "records/serspn.h"
#include "regarima/armops.h"
#include "regarima/estim.h"
#include "regarima/prterr.h"
#include "regarima/rgvars.h"
#include "regarima/snaps.h"

namespace hv {

namespace {

// The mean counts as part of the model: equal orders with and without a constant are different
// models.
bool sameord(const Amdord& a, const Amdord& b) {
  return a.p == b.p && a.d == b.d && a.q == b.q && a.bp == b.bp && a.bd == b.bd && a.bq == b.bq &&
         a.mu == b.mu;
}

// The two coefficient rules of a return: an AR(1) near a difference in
// front of a seasonal difference, or a seasonal AR(1) near a seasonal
// difference in front of a regular one.
bool coefrule(const Amdord& c) {
  // The seasonal AR slots follow the nonseasonal ones, so with p = 0 and bp = 1 this first slot
  // holds the seasonal coefficient and one read serves both rules. The sign matters: 0.85 meets
  // the first limit, -0.85 does not. It must run while the estimates of the model judged are still
  // in the store.
  const double phi = rgmnum.armcof[static_cast<std::size_t>(armoff() + 1)];
  if (c.d == 0 && c.bd == 1 && c.p == 1 && c.bp == 0 && c.q <= 1 && c.bq == 1 && phi >= 0.82)
    return true;
  return c.d == 1 && c.bd == 0 && c.p == 0 && c.bp == 1 && c.q == 1 && c.bq <= 1 && phi >= 0.65;
}

// Set up the model of orders o in an emptied store; false (abort flag)
// when setarm refuses it.
bool setup(const Amdord& o) {
  clrarm();
  bool lok = true;
  setarm(o.p, o.d, o.q, o.bp, o.bd, o.bq, lok);
  if (runctl.errflg) return false;
  if (!lok) {
    abend();
    return false;
  }
  return true;
}

}  // namespace

void prtord(const Amdord& o, const char* tail) {
  wrtfmt(iounit.outunt, "('  ',2(' (',i2,',',i2,',',i2,')'),a)", o.p, o.d, o.q, o.bp, o.bd, o.bq,
         tail);
}

// Reads the orders back from the model store, so it reflects what was set up last and not what a
// caller holds. The totals mdlord also returns are dropped here.
Amdord curord() {
  Amdord o;
  int dfull = 0, pfull = 0, qfull = 0, nar = 0, nma = 0, npar = 0;
  mdlord(o.p, o.bp, o.d, o.bd, o.q, o.bq, dfull, pfull, qfull, nar, nma, npar);
  o.mu = amdcon(false) > 0;
  return o;
}

namespace {

// The AIC-test figures of the default model with it: its AICC
// differences and the keys of its tests and outlier search.
void aicres(Amdwrk& w, const Amdkep& k) {
  aicopt.aidltd = k.aidl[1];
  aicopt.aidllm = k.aidl[2];
  aicopt.aidlea = k.aidl[3];
  aicopt.aidlus = k.aidl[4];
  // Both key stores are optional; a null pointer means the caller keeps none.
  if (w.aicudg != nullptr) *w.aicudg = k.aicudg;
  if (w.otludg != nullptr) *w.otludg = k.otludg;
}

}  // namespace

// Callers run setup first, because this puts back the data, settings and AIC figures around the
// model but not its ARMA orders. They must test the abort flag afterwards, as the matrix is built
// last.
void rstdef(Amdwrk& w, const Amdkep& k) {
  Priadj& pa = priadj;
  Trnopt& t = trnopt;
  // A change of leap-year handling goes with other prior factors and another working series, so
  // both are put back together. If the handling is the same, they are left alone.
  if (pa.tdlpyr != k.lpytd) {
    rngend(pa.prfend, PLEN);  // written whole
    std::copy(k.prf.begin(), k.prf.end(), pa.prfact.begin());
    for (int i = 1; i <= PLEN; ++i) w.y[i] = k.y[static_cast<std::size_t>(i)];
    // The A 2 factors are the prior factors shifted to the first backcast: with f = 13, a2[13]
    // takes prfact[1] and a2[14] takes prfact[2]. A position below 1 means there is nowhere to put
    // them.
    const int f = extpos.fbcpos;
    if (f >= 1)
      for (int i = PLEN; i >= f; --i)
        serarr.a2[static_cast<std::size_t>(i)] = pa.prfact[static_cast<std::size_t>(i - f + 1)];
    // Only a transformed series carries the leap year as prior factors; an untransformed one has
    // it as a regressor, so these switches do not concern it.
    if (t.trnfun != 4 && !fpeq(t.trnpow, 1.0)) {
      if (k.lpytd) {
        t.lpyprs = true;
        t.lpypnd = true;
      } else if (!pa.lprgm && pa.lprgkd == 0) {
        t.lpyprs = false;
        t.lpypnd = false;
      }
    }
  }
  aicopt.aiearz = k.aiearz;
  aicres(w, k);
  svrsmd(false);
  amdmat(w.y, w.ny, *w.nrow);
}

void tstmd1(Amdwrk& w, const Amdrst& def, Amdord& cur, bool lprt, const Amdkep& k) {
  const Rgmdsc& m = rgmdsc;
  const int out = iounit.outunt;
  // 1., 2.
  cur = curord();
  // The default is (0 1 1)(0 1 1), or (0 1 1) alone for a nonseasonal period or when hassrg is
  // set. Its mean is copied from the current model so that the comparison below turns on the
  // orders only.
  Amdord dflt;
  dflt.d = 1;
  dflt.q = 1;
  if (m.sp > 1 && !m.hassrg) {
    dflt.bd = 1;
    dflt.bq = 1;
  }
  dflt.mu = cur.mu;
  if (sameord(cur, dflt)) return;
  // The default model is a rival only if at least one of its tested coefficients reaches 1.96;
  // otherwise the identified model stays as it is.
  if (!(std::fabs(k.tdef[1]) >= 1.96 || (m.sp > 1 && std::fabs(k.tdef[2]) >= 1.96))) return;
  // 3. One insignificant highest-lag coefficient.
  amdest(true, w.a, *w.na, *w.nobs);
  if (runctl.errflg) return;
  std::array<double, PLAG + 1> t{};
  armtst(t.data());
  if (runctl.errflg) return;
  const int ord[4] = {cur.p, cur.bp, cur.q, cur.bq};
  int run[4] = {0, 0, 0, 0};
  int first = 0;
  // Counts, from the highest lag of each operator downwards, the t values below 1.8, stopping at
  // the first larger one. AR(2) values of 2.5 and 1.1 give a run of 1; 1.1 and 2.5 give 0, because
  // a weak lower lag cannot be cut by lowering the order.
  for (int j = 0; j < 4; ++j) {
    const int top = first + ord[j];
    for (int i = top; i > first && std::fabs(t[static_cast<std::size_t>(i)]) < 1.8; --i) ++run[j];
    first = top;
  }
  // Just one weak coefficient in all four operators leads to a cut. The reduced model is then
  // final here: it is neither compared with the default nor tested for a mean.
  if (run[0] + run[1] + run[2] + run[3] == 1 && first >= 1) {
    Amdord n = cur;
    if (run[0] == 1)
      --n.p;
    else if (run[1] == 1)
      --n.bp;
    else if (run[2] == 1)
      --n.q;
    else
      --n.bq;
    if (!setup(n)) return;
    amdest(true, w.a, *w.na, *w.nobs);
    if (runctl.errflg) return;
    stormdl(true, false, false);
    if (lprt) {
      wrtfmt(out, "(' ',a)", "  Due to insignificant ARMA coefficients, model changed to");
      prtord(n);
    }
    amdset(n);
    cur = n;
    return;
  }
  // 4., 5.
  Amdrst s;
  amdrsd(w.a, *w.na, *w.nobs, s);
  // A lower confidence means residuals closer to white noise. With confidences of 0.70 here and
  // 0.60 for the default and a sigma of 1.00, a default sigma of 1.02 brings the default back,
  // since 1.025 exceeds it; 1.03 does not. coefrule has to be asked before setup empties the
  // store.
  const bool back = (s.conf < 0.95 && def.conf < 0.75 &&
                     (s.sigma > def.sigma || (s.conf > def.conf && 1.025 * s.sigma > def.sigma))) ||
                    (s.conf >= 0.95 && def.conf < 0.95 && s.sigma > def.sigma) || coefrule(cur);
  if (back) {
    // 6. The default model again, with the residuals it left.
    cur.p = cur.bp = 0;
    cur.d = cur.q = 1;
    cur.bd = cur.bq = m.sp > 1 ? 1 : 0;
    if (m.sp > 1 && m.hassrg) cur.bd = cur.bq = 0;
    if (!setup(cur)) return;
    rstdef(w, k);
    if (runctl.errflg) return;
    // The default model is not estimated again, so its kept residuals and their counts must
    // replace those of the rejected model.
    std::copy(k.res.begin(), k.res.end(), w.a);
    *w.na = k.nres;
      *w.nobs = k.nobs;
    if (lprt) {
      wrtfmt(out, "(' ',a)", "  Model changed to default model");
      prtord(cur);
    }
    amdset(cur);
  }
  // 7. A significant mean of the default model.
  cur.mu = amdcon(false) > 0;
  // cur.mu is read anew because the regression may have been put back above. The t value is the
  // default model's even when the identified model was kept.
  if (cur.mu || !(def.tmean > 1.96)) return;
  if (lprt) wrtfmt(out, "(' ',a)", "  Mean is signficant.");
  if (amdopt.amchmu) {
    cur.mu = true;
    adrgef(DNOTST, "Constant", "Constant", 1, false, false);
    if (runctl.errflg) return;
    amdmat(w.y, w.ny, *w.nrow);
    if (runctl.errflg) return;
    amdest(true, w.a, *w.na, *w.nobs);
    if (runctl.errflg) return;
  } else {
    // The warning goes to the error unit in any case, to the output only when printing is on.
    const int u = lprt ? out : 0;
    writln("WARNING: A significant mean term will not be added to the model since", u,
           iounit.errunt, false);
    writln("         the automdl argument checkmu was set to no in the input", u, iounit.errunt,
           false);
    writln("         specification file.", u, iounit.errunt, false);
  }
  stormdl(true, false, false);
}

// ps.action carries the verdict: 0 when the Ljung-Box check is passed, 1 or 3 for another pass, 2
// when the reference model was taken again or the fallback was set. An abort or a failed
// estimation can also leave 0, so errflg and amdon have to be looked at first.
void pass2(Amdwrk& w, Amdord& cur, Amdord& ref, int& nref, const Amdrst& s, Amdrst& sref,
           const Amdkep& k, bool lprt43, bool lprt52, Amdpas& ps) {
  Amdopt& o = amdopt;
  Rgmdsc& m = rgmdsc;
  const int out = iounit.outunt;
  // A copy, because a return to the reference model replaces these figures by those of sref for
  // the checks that follow.
  Amdrst cs = s;
  // 1., 2. The reference model again when the current one is not clearly
  // better.
  ps.action = 0;
  // The reference is considered only when the current model needs at least as many automatic
  // regressors; fewer of them speak for the current one.
  if (m.nautol >= nref && !sameord(cur, ref)) {
    // On the first pass a confidence of 0.97 against 0.90 is enough to go back, whatever the
    // sigmas. On later passes the current sigma times ps.r must also exceed the reference's.
    const bool back =
        (cs.conf < 0.95 && sref.conf < 0.75 &&
         (cs.sigma > sref.sigma || (cs.conf > sref.conf && o.amprse * cs.sigma > sref.sigma))) ||
        (cs.conf >= 0.95 && sref.conf < 0.95 && (ps.pass == 1 || ps.r * cs.sigma > sref.sigma)) ||
        coefrule(cur);
    if (back) {
      if (!setup(ref)) return;
      rstdef(w, k);
      if (runctl.errflg) return;
      rgarma(true, estopt.maxitr, estopt.mxnlit, false, w.a, *w.na, *w.nobs, o.amdon);
      if (runctl.errflg) return;
      prterr(*w.nobs, true);
      if (runctl.errflg || !o.amdon) return;
      if (lprt43) {
        wrtfmt(out, "(' ',a)", "  Model changed to ");
        if (cur.mu == ref.mu)
          prtord(ref);
        else
          prtord(ref, ref.mu ? " with constant term" : " without constant term");
      }
      ps.same = true;
      cs = sref;
      cur = ref;
      aicopt.aiearz = k.aiearz;
      aicopt.aictdc = k.aitdrz;
      aicres(w, k);
      amdset(ref);
      // Whatever the estimation above left in w.a, the kept residuals and counts are the ones
      // handed on.
      std::copy(k.res.begin(), k.res.end(), w.a);
      *w.na = k.nres;
      *w.nobs = k.nobs;
    }
  }
  // 3., 4. The Ljung-Box check against the raised limit.
  nref = m.nautol;
  sref.conf = cs.conf;
  sref.sigma = cs.sigma;
  // The raise stays in the shared options and adds up over calls: a limit of 0.95 becomes 0.975 on
  // the first pass and 0.99 on the next.
  o.amljbx += ps.pass == 1 ? 0.025 : 0.015;
  if (cs.conf <= o.amljbx) return;
  // 5.
  if (lprt52) {
    wrtfmt(out, "()");
    wrtfmt(out, "(a,i3,a,f10.4,a)", "  Confidence coefficient for Ljung-Box Q at lag ", cs.nlag, " = ",
           cs.conf, ",");
    wrtfmt(out, "(a,f10.4,a)", "  which is greater than the acceptance limit, ", o.amljbx, ".");
  }
  // 6. Lower critical values for a second pass.
  const bool on[4] = {false, mdlopt.otlao, mdlopt.otlls, mdlopt.otltc};
  bool lowered = false;
  if (ps.pass == 1 && !o.amnoao) {
    bool above = false;
    // Lowering is tried only while some type in use still stands above 2.8.
    for (int t = 1; t <= 3; ++t)
      if (on[t] && otlrea.critical[static_cast<std::size_t>(t)] > 2.8) above = true;
    if (above) {
      if (lprt52) wrtfmt(out, "(/,'  Automatic outlier identification will be redone.',/)");
      lowered = lowcv(false, lprt52);
    }
  }
  // 7., 8.
  ++ps.pass;
  // The next call compares its model with this one, whose confidence, sigma and regressor count
  // were stored above.
  ref = cur;
  // pass has just been raised, so a call entered on pass 1 with outlier identification on leaves
  // here. One entered on pass 2, or with amnoao set, goes on to the fallback.
  if (ps.pass <= 2 && (!o.amnoao || lowered)) {
    if (ps.same) {
      ps.same = false;
      ps.action = 2;
    } else {
      ps.action = o.amsrch && o.amdon ? 1 : 3;
    }
    return;
  }
  // 9. A fallback model.
  Amdord f = cur;
  // The differencing is kept. With mixed models allowed and ammxor[2] above 0, a seasonal (0 1
  // 1)(1 1 1) becomes (3 1 1)(0 1 1); without mixed models it becomes (3 1 0)(0 1 1).
  f.p = 3;
  if (f.bd > 0) f.bp = 0;
  f.q = o.ammixd ? 1 : 0;
  if (m.sp > 1 && o.ammxor[2] > 0 && (o.ammixd || f.bp == 0)) f.bq = 1;
  amdset(f);
  if (lprt52)
    wrtfmt(out, "(/,a,a,a,/,a)", "  Model changed to ", amdtxt.txt.substr(0, static_cast<std::size_t>(amdtxt.len)),
           " due to unacceptable Ljung-Box Q statistics", "  for previously identified models.");
  // Tries AR orders 3, 2, 1 and 0 until one can be estimated, emptying the store each time.
  // Failure at 0 ends the run.
  for (;;) {
    if (!setup(f)) return;
    amdmat(w.y, w.ny, *w.nrow);
    if (runctl.errflg) return;
    rgarma(true, estopt.maxitr, estopt.mxnlit, false, w.a, *w.na, *w.nobs, o.amdon);
    if (runctl.errflg || !o.amdon) return;
    if (rgmnum.estok) {
      prterr(*w.nobs, true);
      if (runctl.errflg) return;
      break;
    }
    if (f.p == 0) {
      // The fallback cannot be estimated at all: say why the run ends.
      const char* t = "(/,' ERROR: Estimation failed to converge during the ',              'automatic model',/                                               '        identification procedure.')";
      wrtfmt(filpool.scrunt, t);
      wrtfmt(out, t);
      errhdr();
      wrtfmt(iounit.errunt, t);
      abend();
      return;
    }
    --f.p;
  }
  // The orders text still names the AR(3) model, so it is set again when the loop had to go lower.
  if (f.p < 3) {
    amdset(f);
    if (lprt52)
      wrtfmt(out, "(/,'  Model changed to ',a,' due to estimation errors.')",
             amdtxt.txt.substr(0, static_cast<std::size_t>(amdtxt.len)));
  }
  cur = f;
  cur.mu = amdcon(false) > 0;
  if (o.amnoao || (ps.pass == 2 && !lowered)) {
    ps.pass = 3;
  } else {
    // The critical values in use return to the kept ones. If automatic regressors are present,
    // dlsreg runs and the matrix is rebuilt to match the regression it leaves.
    for (int t = 1; t <= 3; ++t)
      if (on[t]) otlrea.critical[static_cast<std::size_t>(t)] = k.cvdef[static_cast<std::size_t>(t)];
    if (m.nautol > 0) {
      dlsreg(*w.nrow);
      if (runctl.errflg) return;
      amdmat(w.y, w.ny, *w.nrow);
      if (runctl.errflg) return;
    }
  }
  ps.action = 2;
}

}  // namespace hv
