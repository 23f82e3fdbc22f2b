/*
** iddiff and mucrit (see iddiff.h).
**
** The search keeps its state in one local record: the model number, the
** orders found so far, the count of new roots of the last decision, the
** explosive mark and the root sizes of model 1.  Models 2 to 7 have
** order 1 in each factor, so their coefficients follow the differencing
** slots as phi, Phi, theta, Theta (phi, theta without a seasonal part).
*/
#include <array>
#include <cmath>

#include "automdl/amdfit.h"
#include "automdl/iddiff.h"
#include "core/filpool.h"
#include "core/messages.h"
#include "core/runrec.h"
#include "core/strlst.h"
#include "core/vecutl.h"
#include "hvlimits.h"
#include "output/tblcat.h"
#include "platform/fmtio.h"
#include "records/optrec.h"
#include "records/rgmodel.h"
#include "regarima/armops.h"
#include "regarima/estim.h"
#include "regarima/lagply.h"
#include "regarima/prterr.h"
#include "regarima/rgvars.h"
#include "util/numlib.h"

namespace hv {

namespace {

bool prt(int t) { return tblflg.prttab[static_cast<std::size_t>(t)] && !runctl.auxpas; }

// The state of one search.
struct Urstate {
  int k = 1;           // model number
  int d = 0, bd = 0;   // orders found so far
  int n = 0;           // new roots of the last decision
  bool x = false;      // the last decision saw an explosive estimate
  double r1 = DNOTST, r2 = DNOTST;  // root sizes of model 1 (or forced)
  bool seas = false;   // models 2 to 7 have a seasonal part
};

// The likelihood words that follow from the exact-AR and exact-MA
// switches.
void lkwrds() {
  Rgmdsc& m = rgmdsc;
  // Exact treatment needs coefficients to apply to, so each switch counts only when the model has
  // a lag of its kind.
  m.exarus = m.exctar && m.arord > 0;
  m.exmaus = m.exctma && m.maord > 0;
  m.npresm = (m.exctar ? m.arord : 0) + (m.exctma ? m.maord : 0);
  // Differencing costs observations in either case, the AR lags only when their likelihood is
  // conditional. With dford 13 and arord 13, 26 are lost conditionally and 13 exactly.
  m.nlost = m.dford + (m.exctar ? 0 : m.arord);
}

void header(const char* how, int k) {
  if (prt(44))
    wrtfmt(iounit.outunt, "(/,'  ARIMA Estimates ',a,' for ',a,' Identification : ',            'Model No. ',i2,/)",
           how, "Unit Root", k);
}

// Ends the run after writing to the screen, the main output and the error file, so callers only
// have to return.
void noconv() {
  const char* t = "(/,' ERROR: Estimation failed to converge during the ',              'automatic model',/                                               '        identification procedure.')";
  wrtfmt(filpool.scrunt, t);
  wrtfmt(iounit.outunt, t);
  errhdr();
  wrtfmt(iounit.errunt, t);
  abend();
}

// The decision after model k >= 2: the new orders, count and mark in s.
void decide(Urstate& s, int off) {
  // C1 and C2 judge the two factors separately, C3 settles a double increase, and the rest depends
  // on the model number. A count above 0 on return asks for another model, even if no order rose.
  Amdopt& o = amdopt;
  const double* c = rgmnum.armcof.data() + off;
  const double phi = c[1];
  const double sphi = s.seas ? c[2] : 0.0;
  const double tht = s.seas ? c[3] : c[2];
  const double stht = s.seas ? c[4] : 0.0;
  // The caller sets this code to 0 after the Hannan-Rissanen step, so a nonzero value here comes
  // from the maximum-likelihood fit.
  const int ierr = rgmnum.esterr;
  const int d0 = s.d;
  // The lowered limit stays in amdopt, so every further decision uses a narrower one: from 0.100
  // model 2 works with 0.098 and model 3 with 0.096.
  o.amcncl -= 0.002;
  const double cl = o.amcncl;
  const double band = urband(ierr, o.amub2);

  // C1, the nonseasonal factor.
  if (std::fabs(1.0 - phi) > band) {
    // Away from 1 the estimate is either stationary or explosive. The absolute value makes -1.2
    // explosive too.
    s.x = std::fabs(phi) > 1.12;
    s.n = s.x ? 1 : 0;
  } else if (phi > 1.02) {
    s.x = true;
    // No order rises for an explosive estimate, but the count of 1 keeps the search going, and the
    // mark makes the next model fit by maximum likelihood from fresh starting values.
    s.n = 1;
  } else if (std::fabs(phi - tht) <= cl) {
    // An AR and an MA coefficient this close nearly cancel, so phi 0.95 with theta 0.93 is no
    // evidence of a unit root, although phi is near 1.
    s.x = false;
    s.n = 0;
  } else {
    s.d = d0 + 1;
    s.n = 1;
    s.x = false;
  }
  // C2, the seasonal factor.
  if (rgmdsc.sp > 1 && s.seas) {
    if (std::fabs(1.0 - sphi) > 0.19) {
      if (std::fabs(sphi) > 1.12) {
        s.x = true;
        s.n = 1;
      }
    } else if (sphi > 1.02) {
      s.x = true;
      // This sets the count, it does not add to it, so a difference found by C1 in the same pass
      // stays in s.d while the count remains 1.
      s.n = 1;
    } else if (std::fabs(sphi - stht) > cl && s.bd == 0) {
      // If C1 left an explosive mark, its count of 1 is taken over by this seasonal root and the
      // mark goes. Otherwise the count grows, so 2 means that both orders rose in this pass.
      s.bd = 1;
      if (s.x)
        s.x = false;
      else
        ++s.n;
    }
  }
  // C3: two new differences at once, one taken back.
  auto c3 = [&] {
    // The order with the weaker evidence is taken back: by the stored root sizes after a clean
    // fit, by the coefficients otherwise, with ties going against the regular difference. The
    // count stays 2, so the search continues.
    if (s.n != 2) return;
    if (ierr == 0) {
      if (s.r2 < s.r1)
        --s.bd;
      else
        --s.d;
    } else if (std::fabs(phi) <= std::fabs(sphi)) {
      --s.d;
    } else {
      --s.bd;
    }
  };
  // C4: a difference forced.
  auto force = [&] {
    if (!s.seas) {
      s.d = 1;
      return;
    }
    // The sizes of model 1 are overwritten with the present coefficients, and a later C3 compares
    // these. The count is not raised, so if it is 0 the forced difference ends the search.
    s.r1 = phi;
    s.r2 = sphi;
    if (sphi < phi)
      s.d = 1;
    else
      s.bd = 1;
  };
  // Rule R and the cancelling case of model 2: one more root.
  auto rootr = [&](bool byr1) {
    // An explosive mark already accounts for one root, so it is turned into this one instead of
    // counting twice. The count ends at 1 or more, and the next model tests the new order.
    if (s.n == 1 && s.x) {
      s.x = false;
      s.n = 1;
    } else {
      ++s.n;
    }
    if (byr1)
      s.d = 1;
    else
      s.bd = 1;
  };

  if (s.k >= 3) {
    if (s.d != 0) {
      c3();
    } else if (s.bd == 0) {
      // From model 3 on, a search with no difference yet forces one unless both factors are
      // clearly away from 1. With phi 0.7 and sphi 0.8 the seasonal distance of 0.2 is within
      // 0.25, and the larger sphi makes the difference seasonal.
      if (!(std::fabs(1.0 - phi) > 0.15 && !(s.seas && std::fabs(1.0 - sphi) <= 0.25))) force();
    }
    return;
  }
  // Model 2.
  if (s.d != 0) {
    c3();
    return;
  }
  // Only a model 2 without any difference goes further; a seasonal one found by C2 is accepted as
  // it is.
  if (s.bd != 0) return;
  const bool cancel = std::fabs(phi - tht) <= cl || (s.seas && std::fabs(sphi - stht) <= cl);
  // Cancelling factors hide a root, so the evidence of model 1 is used instead. The regular
  // difference is chosen only if its root size is both large enough and the greater one.
  if (cancel && (s.r1 >= 0.9 || s.r2 >= 0.9)) {
    rootr(s.r1 >= 0.9 && s.r1 > s.r2);
    return;
  }
  const double a1 = std::fabs(1.0 - phi);
  const bool f = s.seas && std::fabs(1.0 - sphi) <= 0.16;
  // A coefficient near 1 and a large root in model 1 together justify a difference at slightly
  // lower limits than the test further down, which looks at the root sizes alone.
  if (a1 <= 0.15 && (s.r1 >= 0.9 || s.r2 >= 0.88)) {
    rootr(s.r2 < s.r1);
  } else if (a1 > 0.15 && f && (s.r1 >= 0.9 || s.r2 >= 0.88)) {
    rootr(s.r2 < s.r1);
  } else if (a1 <= 0.16 || s.seas) {
    if (s.r1 >= 0.91 || s.r2 >= 0.89) {
      rootr(s.r2 < s.r1);
    } else if (s.seas) {
      // The last resort with a seasonal part: phi 0.8 and sphi 0.7 are both too far from 1 and
      // leave the orders at 0, while phi 0.9 is enough to force a difference.
      if (!(a1 > 0.15 && std::fabs(1.0 - sphi) > 0.25)) force();
    } else if (a1 <= 0.15) {
      force();
    }
  }
}

}  // namespace

double mucrit(int nspobs, bool ldiff) {
  // The steps differ between the two cases: 120 observations give 2.0 for an undifferenced series
  // and 1.98 for a differenced one.
  if (!ldiff) return nspobs <= 80 ? 1.96 : nspobs <= 200 ? 2.0 : 2.55;
  if (nspobs <= 80) return 1.96;
  if (nspobs <= 155) return 1.98;
  if (nspobs <= 230) return 2.1;
  if (nspobs <= 350) return 2.3;
  return 2.5;
}

void iddiff(int& d, int& bd, double* y, int ny, int& nobs, int& nrow, double* a, int& na,
            bool lcon, bool& lmu, bool ladf, int dglvl) {
  Rgmdsc& m = rgmdsc;
  Rgmnum& r = rgmnum;
  const Amdopt& o = amdopt;
  const int out = iounit.outunt;
  // The orders come in as the permitted maxima and go out as the result, so the limits are saved
  // before the search.
  const int mxd = d, mxbd = bd;
  const int maxit0 = estopt.maxitr;
  const int sp = m.sp;
  Urstate s;
  s.seas = sp > 1 && !m.hassrg;
  // Model 1's orders.
  int p1 = o.amfrst, bp1 = 1;
  // For short periods the nonseasonal order is cut so that its lags stay below the seasonal one:
  // an amfrst of 4 becomes 3 for period 4 and 2 for period 3.
  if (m.hassrg || sp == 1) {
    bp1 = 0;
  } else if (sp == 2) {
    p1 = 1;
  } else if (sp == 3) {
    p1 = std::min(o.amfrst, 2);
  } else if (sp == 4 && o.amfrst == 4) {
    p1 = 3;
  }
  // Every return after this point goes through here, because a fit may have raised the iteration
  // limit in the shared options.
  auto done = [&] { estopt.maxitr = maxit0; };

  for (;;) {
    // 2. The model.
    header("(H-R)", s.k);
    clrarm();
    bool lok = true;
    if (s.k == 1)
      setarm(p1, 0, 0, bp1, 0, 0, lok);
    else if (s.seas)
      setarm(1, s.d, 1, 1, s.bd, 1, lok);
    else
      setarm(1, s.d, 1, 0, 0, 0, lok);
    if (runctl.errflg) return done();
    nobs = m.nspobs - m.nlost;
    if (!lok) {
      const char* t = "(/,' ERROR: Unable to set up ARIMA model for unit root ',            'testing procedure',/,                                            '        for the reason(s) given above.')";
      wrtfmt(filpool.scrunt, t);
      errhdr();
      wrtfmt(iounit.errunt, t);
      abend();
      return done();
    }
    // Taken anew for each model, since the ARMA slots move when the number of differencing slots
    // changes.
    const int off = armoff();

    // 3. Hannan-Rissanen estimates from the differenced, centred series.
    // Filled over 1 .. nspobs; the filter, the mean and iniarm read only
    // 1 .. nx within it, so it is not cleared first.
    std::array<double, PLEN + 1> x;
    // The filter and the centring work in place, so they get a copy; y must stay undifferenced for
    // the maximum-likelihood fit and for the next model.
    for (int i = 1; i <= m.nspobs; ++i) x[static_cast<std::size_t>(i)] = y[i];
    int nx = m.nspobs;
    if (s.d + sp * s.bd > 0)
      arfilt(m.nspobs, r.armcof.data(), m.armlag.data(), m.fptr.data(), m.kptr[0], m.kptr[1] - 1,
             x.data(), nx);
    double mean = 0.0;
    if (nx > 0) submean(x.data(), 1, nx, nx, mean);
    int status = 1;
    iniarm(x.data(), nx, nobs, off, true, status);
    if (runctl.errflg) return done();
    if (prt(44) && status == 0) amdprt(off, true, false);
    if (r.esterr == 2) {
      // Fatal: an ERROR, with the cause hrinit reports by this code.
      const char* t = "(/,' ERROR: Estimation error found during unit root testing ',           /,'        procedure while fitting inital regARIMA model to the',         ' series.',/,'        The regression of its starting values is singular, as it is',/,'        when the series is too short for the orders tested.')";
      wrtfmt(filpool.scrunt, t);
      errhdr();
      wrtfmt(iounit.errunt, t);
      abend();
      return done();
    }
    // Any other code is dropped, or decide would treat a successful start as a failed fit and
    // choose its band and its C3 rule accordingly.
    r.esterr = 0;

    // 4. Keep the estimates, or fit by maximum likelihood from starting
    // values.
    double* c = r.armcof.data() + off;
    int nr = 0, ns = 0;
    double rr1 = DNOTST, rr2 = DNOTST;
    bool ml = false;
    if (s.k == 1) {
      if (status != 0) {
        ml = true;
      } else {
        bool lin = true;
        urtchk(nr, ns, rr1, rr2, lin, o.amub1);
        // The estimates of model 1 are rejected if the root check fails for an AR order of 2 or
        // more, or if a factor of order 1 has a coefficient beyond 1.02. c[p1 + 1] is the seasonal
        // one.
        ml = (!lin && p1 >= 2) || (p1 == 1 && std::fabs(c[1]) > 1.02) ||
             (bp1 == 1 && std::fabs(c[p1 + 1]) > 1.02);
      }
      if (ml)
        for (int j = 1; j <= p1 + bp1; ++j) c[j] = 0.1;
    } else {
      if (status != 0) {
        ml = true;
        c[1] = 0.1;
        if (s.seas) {
          c[2] = 0.1;
          c[3] = 0.2;
          c[4] = 0.2;
        }
      }
      // Estimates obtained after an explosive decision are not used as a start. Where neither this
      // nor a failed status applies, the fit below starts from the Hannan-Rissanen values.
      if (s.x) {
        ml = true;
        if (s.seas)
          for (int j = 1; j <= 4; ++j) c[j] = 0.1;
      }
      if (s.k >= 3 && s.d == 0 && s.bd == 0) ml = true;
    }

    // 5. The maximum-likelihood fit.
    if (ml) {
      const bool exar0 = m.exctar;
      if (o.amexdf == 0) {
        m.exctar = false;
        lkwrds();
        // lkwrds may have counted MA lags here; the conditional fit has to run without any, so the
        // zero must come after the call.
        m.npresm = 0;
        header("(conditional)", s.k);
      } else {
        m.exctar = true;
        lkwrds();
        if (o.amexdf == 2) estopt.maxitr = 200;
        header("(exact mle)", s.k);
      }
      Amdtol tl;
      tl.raise();
      amdmat(y, ny, nrow);
      if (runctl.errflg) return done();
      // One report (prterr) for the fit that counts, after the refit.
      bool fitok = amdest(mdlopt.estprm, a, na, nobs, false);
      if (runctl.errflg) return done();
      // Only setting 2 has a second chance: the exact fit runs with up to 200 iterations, and if
      // it fails a conditional one follows under the original limit. The matrix is built again
      // before the refit.
      if (!r.estok && o.amexdf == 2) {
        m.exctar = false;
        lkwrds();
        m.npresm = 0;
        estopt.maxitr = maxit0;
        header("(conditional)", s.k);
        amdmat(y, ny, nrow);
        if (runctl.errflg) return done();
        fitok = amdest(mdlopt.estprm, a, na, nobs, false);
        if (runctl.errflg) return done();
      }
      prterr(nobs, true);
      if (runctl.errflg) return done();
      if (!r.estok) {
        noconv();
        return done();
      }
      if (!fitok) {
        abend();
        return done();
      }
      tl.restore();
      estopt.maxitr = maxit0;
      if (prt(44)) amdprt(off, true, false);
      m.exctar = exar0;
      // The derived words must follow the restored switch, or the next use of the store would see
      // those of the conditional or exact fit.
      lkwrds();
      if (s.k == 1) {
        bool lin = true;
        // The roots are counted again from the new estimates, replacing the counts of the rejected
        // start.
        urtchk(nr, ns, rr1, rr2, lin, o.amub1);
      }
    }

    // 6 and 7. The decision.
    if (s.k == 1) {
      s.d += nr;
      s.bd += ns;
      s.r1 = rr1;
      s.r2 = rr2;
      s.n = 0;
    } else {
      decide(s, off);
    }

    // 8. Go on, or end the search.
    ++s.k;
    // The model number has already moved on here, so a value of 2 means that model 1 was just
    // judged. A third regular difference is cut to 2, and the zero count then stops the search
    // unless model 2 is still due.
    if (s.d == 3) {
      s.d = 2;
      s.n = 0;
    }
    bool more = false, regres = false, seares = false;
    // Only the count of model 1 can give 2, because decide never raises the seasonal order above
    // 1.
    if (s.bd == 2) {
      s.bd = 1;
      if (s.d > mxd)
        regres = true;
      else if (mxbd < 1)
        seares = true;
      else
        more = s.k == 2;
    } else if (s.d > mxd) {
      regres = true;
    } else if (s.bd > mxbd) {
      seares = true;
    } else if (s.n == 0) {
      // Model 2 is fitted even when model 1 finds no root; after that, a decision without a new
      // root ends the search.
      more = s.k == 2;
    } else {
      more = s.k <= 7;
    }
    if (regres || seares) {
      int& v = regres ? s.d : s.bd;
      v = regres ? mxd : mxbd;
      wrtfmt(out, "(/,'   ',a,' difference order reset to ',i1,', the limit ',          'specified in the',/,'   maxdiff argument.')",
             regres ? "Regular" : "Seasonal", v);
      break;
    }
    if (!more) break;
  }
  d = s.d;
  bd = s.bd;

  // 9. The results.
  auto result = [&](int u) {
    wrtfmt(u, "(/,'   Results of Unit Root Test for identifying orders',            ' of differencing:')");
    wrtfmt(u, "(  '     ',a,' difference order : ',i3)", "Regular", d);
    if (sp > 1) wrtfmt(u, "(  '     ',a,' difference order : ',i3)", "Seasonal", bd);
  };
  if (prt(42)) result(out);
  if (ladf) result(iounit.logunt);
  if (dglvl > 0) {
    wrtfmt(iounit.udgunt, "(a,': ',i3)", "idnonseasonaldiff.first", d);
    if (sp > 1) wrtfmt(iounit.udgunt, "(a,': ',i3)", "idseasonaldiff.first", bd);
  }

  // 10. The mean test.
  if (!lcon && o.amchmu) {
    // The mean is kept unless its test fails. Without the test, lmu keeps the caller's value.
    lmu = true;
    if (d + sp * bd > 0) {
      // The constant is in the model only for this fit and is deleted again whatever the outcome;
      // the caller learns the result from lmu.
      adrgef(DNOTST, "Constant", "Constant", 1, false, false);
      if (runctl.errflg) return done();
      amdmat(y, ny, nrow);
      if (runctl.errflg) return done();
      const int nslot = m.fptr[static_cast<std::size_t>(m.nfct)] - 1;
      for (int k = 1; k <= nslot; ++k)
        if (!m.armfix[static_cast<std::size_t>(k)]) r.armcof[static_cast<std::size_t>(k)] = 0.1;
      Amdtol tl;
      tl.raise();
      const bool fitok = amdest(mdlopt.estprm, a, na, nobs);
      if (runctl.errflg) return done();
      if (!r.estok) {
        noconv();
        return done();
      }
      if (!fitok) {
        abend();
        return done();
      }
      tl.restore();
      const int g = fndnam(false, m.gttchr, m.gttptr.data(), 1, m.ngttl, "Constant");
      const int col = g > 0 ? m.grpptr[static_cast<std::size_t>(g - 1)] : 1;
      double t = 0.0;
      // With a residual variance of practically zero t stays 0, so the mean counts as not
      // significant.
      if (r.sigsq > 2.0 * dpmpar(1)) {
        std::array<double, PB + 1> tv{};
        regtst(tv.data());
        t = tv[static_cast<std::size_t>(col)];
      }
      const bool sig = std::fabs(t) >= mucrit(m.nspobs, true);
      if (!sig) lmu = false;
      if (prt(42)) wrtfmt(out, "(/,'     Mean ',a,' significant.')", sig ? "is" : "is not");
      dlrgef(col, nrow, 1);
      if (runctl.errflg) return done();
    } else {
      const int n = m.nspobs;
      const double mn = sumspn(y, 1, n, 1, 1);
      const double rms = rmsdev(y, 1, n, 1, 1);
      // Without differencing no model is fitted: 100 observations with mean 0.5 and deviation 2
      // give 10 * 0.5 / 2 = 2.5, above the limit of 2.0. A deviation of 0 gives t 0 and avoids the
      // division.
      const double t = rms > 0.0 ? std::sqrt(static_cast<double>(n)) * mn / rms : 0.0;
      if (std::fabs(t) < mucrit(n, false)) lmu = false;
    }
  }
  done();
}

// With ub2 0.88 the band is 0.136 after a clean fit and 0.125 after an error code; below 0.869 the
// second formula applies to both.
double urband(int ierr, double ub2) { return ierr == 0 && ub2 >= 0.869 ? 0.136 : 1.005 - ub2; }

}  // namespace hv
