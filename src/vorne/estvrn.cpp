/*
** estvrn, the ARIMA estimation stage of the signal-extraction module (see
** vrnest.h): the parameter list, the order checks, the preparation of the
** differenced series, its autocorrelations, the evaluation or estimation
** of the model with the module's rules for changing it, the innovation
** variance, the standard errors and the roots; then the residual
** diagnostics (rsdvrn), whose Ljung-Box rule may send it back to its loop
** head once.
**
** The loop is bounded: the model-change rules, the trial without the mean
** and the decomposition's returns are counted, and past PVLOOP entries the
** series ends without decomposition with a message, so that no series can
** hold the run.
*/
#include <algorithm>
#include "hvlimits.h"
#include <cassert>
#include <cmath>

#include "core/runrec.h"
#include "platform/fmtio.h"
#include "vorne/armest.h"
#include "vorne/autcor.h"
#include "vorne/estvrn.h"
#include "vorne/vrnfil.h"
#include "vorne/vrnhost.h"
#include "vorne/vrnink.h"
#include "vorne/vrnmch.h"
#include "vorne/vrnroot.h"
#include "vorne/vrnspc.h"
#include "vorne/vrnstr.h"
#include "vorne/vssum.h"

namespace hv {

HV_CONSTINIT Vrnest vrnest;

void estrst() { vrnest = Vrnest{}; }

namespace {

// Step 1: the short parameter list.
void prinpt(int u) {
  const Vrnpar& v = vrnpar;
  wrtfmt(u, "(/,2x,'INPUT PARAMETERS',/2x,                         '----------------')");
  wrtfmt(u, "(/2x,'LAM=',i2,8x,'IMEAN=',i2,8x,                   'RSA=',i2,8x,'MQ=',i2)", v.lam,
         v.imean, v.rsa, v.mq);
  wrtfmt(u, "(2x,'P=',i2,10x,'BP=',i2,11x,'Q=',i2,10x,         'BQ=',i2)", v.p, v.bp, v.q, v.bq);
  wrtfmt(u, "(2x,'D=',i2,10x,'BD=',i2,11x,                        'NOADMISS=',i2,3x,'RMOD=',f8.3)",
         v.d, v.bd, v.noadmiss, v.rmod);
  wrtfmt(u, "(2x,'M=',i2,10x,'QMAX=',i2,9x,                       'BIAS=',i2)", v.m, v.qmax,
         v.bias);
  wrtfmt(u, "(2X,'THLIM=',F7.3,2X,'BTHLIM=',F7.3,                            2x,'IQM=',i3,7x,'OUT=',i3)",
         v.thlim, v.bthlim, v.iqm, v.out);
  wrtfmt(u, "(2X,'EPSPHI=',F6.3,1X,'MAXIT=',i3,7x,                       'XL=',f7.3,4x,'STOCHTD=',i2)",
         v.epsphi, v.maxit, v.xl, v.stochtd);
}

// Steps 6 and 11: the block ends and the degrees of the full polynomials.
void derive() {
  const Vrnpar& v = vrnpar;
  Armsto& s = armsto;
  s.ipbp = v.p + v.bp;
  s.ipbpq = s.ipbp + v.q;
  s.nparm = s.ipbpq + v.bq;
  s.pstar = v.p + v.bp * v.mq;
  s.qstar = v.q + v.bq * v.mq;
}

// The model-change rules of prmdch on the current model.
int chgrul() {
  Vrnpar& v = vrnpar;
  int flag = 1;
  return prmdch(vrnstr.prtunt, flag, v.nochmodel, v.statseas, v.posbphi, v.rmod, v.p, v.d, v.q,
                v.bp, v.bd, v.bq, v.th, v.bth, v.phi, v.bphi, v.imean, 0, v.out != 0, 1,
                v.out == 0 ? 1 : 0);
}

// Step 4: the order limits and the degenerate initial values; false when
// the series ends.
bool ordchk() {
  const Vrnpar& v = vrnpar;
  const int u = vrnstr.prtunt;
  if (v.p > 3) {
    wrtfmt(u, "(/,2X,' P GREATER THAN ',I2)", 3);
    return false;
  }
  if (v.q > 3) {
    wrtfmt(u, "(/,2X,' Q GREATER THAN ',I2)", 3);
    return false;
  }
  if (v.init != 0 && v.p == v.q && v.p != 0) {
    bool eq = true;
    for (int i = 1; i <= v.p; ++i) eq = eq && std::fabs(v.th[i] - v.phi[i]) <= 1e-13;
    if (eq) {
      if (v.out == 0)
        wrtfmt(u, "(                                                            /,'  THE INITIAL VALUES OF THETA AND PHI ARE EQUAL ;',            ' THE MODEL IS DEGENERATE')");
      return false;
    }
  }
  if (v.bp > 2) {
    wrtfmt(u, "(/,2X,' BP GREATER THAN ',I1)", 2);
    return false;
  }
  if (v.bq > 2) {
    wrtfmt(u, "(/,2X,' BQ GREATER THAN ',I1)", 2);
    return false;
  }
  if (v.init != 0 && v.bp == v.bq && v.bp != 0) {
    bool eq = std::fabs(v.bth[1] - v.bphi[1]) <= 1e-13;
    if (v.bp == 2) eq = eq && std::fabs(v.bth[2] - v.bphi[2]) <= 1e-13;
    if (eq) {
      wrtfmt(u, "(                                                             /,'  THE INITIAL VALUES OF BTHETA AND BPHI ARE EQUAL ;',          ' THE MODEL IS DEGENERATE')");
      return false;
    }
  }
  return true;
}

// The end of a series with too few observations.
void shortser() {
  wrtfmt(vrnstr.prtunt, "(4X,'NOT ENOUGH OBSERVATIONS')");
  const int s = filpool.scrunt;
  wrtfmt(s, "(4X,A)", "WARNING : POSSIBLE ERROR IN SERIES LENGTH");
  wrtfmt(s, "(14X,A,/,14X,A)", "PLEASE CHECK SERIES LENGTH", "FOR THE SERIES :");
  wrtfmt(s, "(14X,A)", vrnstr.title);
  const double two = 2.0;
  putres(&two, 1, 1, 1, 0, -3);
}

// Step 9: the lengths; false when there are not enough observations.
bool lenchk() {
  Vrnpar& v = vrnpar;
  const int nw0 = vrnstr.nz - v.d - v.bd * v.mq;
  if (v.m >= nw0) {
    v.m = nw0;
    if (v.iqm >= nw0) v.iqm = nw0 - 2;
    if (v.p + v.bp + v.q + v.bq + v.imean > v.iqm) v.iqm = nw0;
  }
  if (v.m < v.mq || v.iqm <= 0 || vrnstr.nz <= v.d + v.p + (v.bd + v.bp) * v.mq) return false;
  v.iqm = std::min(v.iqm, v.m);
  vrnest.nqlag = v.iqm;
  return true;
}

// Steps 10 to 16: the transform, the differences, the mean, the
// autocorrelations.  leave on a series of zeros.
Vstep prepser(int& status, std::string& msg) {
  Vrnpar& v = vrnpar;
  Armsto& s = armsto;
  Vrnest& e = vrnest;
  const int u = vrnstr.prtunt, nz = vrnstr.nz;
  double* z = vrnstr.ser.data();
  std::copy(e.zin.begin() + 1, e.zin.begin() + nz + 1, z + 1);
  // 10.
  if (v.lam == 0) {
    bool neg = false;
    for (int t = 1; t <= nz; ++t) neg = neg || z[t] <= 0.0;
    if (neg) {
      v.lam = 1;
      wrtfmt(u, "(/4X,'Ilam CHANGED TO 1 SERIES HAS NEGATIVE VALUES',/)                          ");
    } else {
      for (int t = 1; t <= nz; ++t) z[t] = std::log(z[t]);
      if (v.out == 0) wrtfmt(u, "(/' TRANSFORMATION: Z -> LOG Z')");
    }
  }
  // 11, 12.
  derive();
  double* w = s.wser.data();
  s.nw = nz;
  double zbar = 0.0;
  for (int t = 1; t <= nz; ++t) {
    w[t] = z[t];
    zbar += z[t];
  }
  zbar /= nz;
  double zv = 0.0;
  for (int t = 1; t <= nz; ++t) zv += (z[t] - zbar) * (z[t] - zbar);
  e.zvar = zv / nz;
  for (int i = 0; i < v.bd; ++i) {
    s.nw -= v.mq;
    for (int t = 1; t <= s.nw; ++t) w[t] = w[t + v.mq] - w[t];
  }
  for (int i = 0; i < v.d; ++i) {
    s.nw -= 1;
    for (int t = 1; t <= s.nw; ++t) w[t] = w[t + 1] - w[t];
  }
  std::copy(w, w + s.nw + 1, e.wraw.begin());
  // 13.
  int nmu = s.nw;
  if (v.crmean == 1 && s.nw % v.mq != 0) nmu = s.nw - s.nw % v.mq;
  double mu = 0.0;
  for (int t = 1; t <= nmu; ++t) mu += w[t];
  mu = nmu > 0 ? mu / nmu : 0.0;
  e.wmean = mu;
  if (v.imean == 1) {
    for (int t = 1; t <= s.nw; ++t) w[t] -= mu;
    std::copy(w, w + s.nw + 1, e.wcen.begin());
  }
  double ws = 0.0;
  for (int t = 1; t <= s.nw; ++t) ws += w[t] * w[t];
  e.wvar = ws / s.nw;
  if (vrnstr.prtunt == vrnstr.svpunt) putres(&e.wmean, 1, 1, 1, 0, 1024);
  // 14.
  if (v.m > PVACFM) {
    if (v.out == 0)
      wrtfmt(u, "(                                                    /,'  ONLY ALLOWS 48 AUTOCORRELATIONS-',i4,                        ' IS TOO MANY')",
             v.m);
    v.m = PVACFM;
  }
  if (v.imean == 0) e.wmean = 0.0;
  // 15, 16.
  int ier = 0;
  std::string et;
  stgacf(s.nw, w, v.m, e.r.data(), e.rse.data(), s.nparm, v.mq, ier, et);
  if (ier == 1) {
    status = 1;
    msg = et;
    return Vstep::leave;
  }
  if (vrnstr.prtunt == vrnstr.svpunt) putres(e.r.data(), 1, PVACF, 0, 0, 2163);
  partau(s.nw, v.m, e.r.data(), v.out != 0, e.pacf.data(), e.pacse);
  return Vstep::go;
}

// Step 28: the roots of the regular polynomials; false on the abort flag.
bool roots() {
  const Vrnpar& v = vrnpar;
  Vrnest& e = vrnest;
  std::array<double, PVCOEF + 2> ar{}, ma{};
  ar[1] = 1.0;
  ma[1] = 1.0;
  for (int i = 1; i <= v.p; ++i) ar[static_cast<std::size_t>(i + 1)] = -v.phi[i];
  for (int i = 1; i <= v.q; ++i) ma[static_cast<std::size_t>(i + 1)] = -v.th[i];
  const int no = v.out != 0 ? 1 : 0;
  if (v.noserie != 1) {
    if (v.q >= 2) {
      polrts(ma.data(), v.q + 1, e.mare.data(), e.maim.data(), e.mamod.data(), e.maarg.data(),
             e.maper.data(), 1, no);
      if (runctl.errflg) return false;
    }
    polrts(ar.data(), v.p + 1, e.arre.data(), e.arim.data(), e.armod.data(), e.ararg.data(),
           e.arper.data(), 1, no);
  } else if (v.p > 0) {
    polrts(ar.data(), v.p + 1, e.arre.data(), e.arim.data(), e.armod.data(), e.ararg.data(),
           e.arper.data(), 1, no);
  }
  return !runctl.errflg;
}

}  // namespace

Vstep estvrn(Estent entry, int& status, std::string& msg) {
  Vrnpar& v = vrnpar;
  Armsto& s = armsto;
  Vrnest& e = vrnest;
  if (entry == Estent::first) {
    // The series as it came in: every pass of the loop transforms it anew.
    std::copy(vrnstr.ser.begin(), vrnstr.ser.begin() + vrnstr.nz + 1, e.zin.begin());
    // 1, 2.
    if (v.out == 0 || v.noserie == 1) prinpt(vrnstr.prtunt);
    chgrul();
    e.fixmk.fill(0);
    e.mdrop = false;
  }
  bool athead = entry != Estent::estim;
  std::array<double, PVNPAR + 1> lower{}, upper{};
  for (;;) {
    if (++e.nloop > PVLOOP) {
      for (int u : {vrnstr.prtunt, iounit.errunt})
        wrtfmt(u, "(/,2X,A,I4,A)", "THE MODEL WAS CHANGED AND ESTIMATED AGAIN", PVLOOP,
               " TIMES WITHOUT SETTLING; THE SERIES IS NOT DECOMPOSED");
      return Vstep::end;
    }
    for (int i = 1; i <= PVNPAR; ++i) {
      lower[static_cast<std::size_t>(i)] = -v.xl;
      upper[static_cast<std::size_t>(i)] = v.xl;
    }
    if (athead) {
      // 3.
      if (vrnstr.prtunt == VUTRL && v.noadmiss == 2) {
        vrnstr.prtunt = vrnstr.svpunt;
        vrncls(VUTRL);
      }
      // 4 - 6.
      if (!ordchk()) return Vstep::end;
      derive();
      if (v.noserie != 1) {
        // 8.
        if (v.mq != 12 && v.mq != 6 && v.mq > 12) {
          wrtfmt(filpool.scrunt, "(//,8X,A,//)", "FREQUENCY OF OBSERVATIONS NOT APPROPIATE FOR VORNE");
          e.nqlag = 24;
          if (v.iqm == 999) {
            wrtfmt(vrnstr.prtunt, "(//,8X,A,//)", "FREQUENCY OF OBSERVATIONS NOT APPROPIATE FOR VORNE");
            v.iqm = 24;
          }
        }
        v.iqm = iqmdef(v.iqm, v.mq);
        // 9.
        if (!lenchk()) {
          shortser();
          return Vstep::end;
        }
        const Vstep st = prepser(status, msg);
        if (st != Vstep::go) return st;
      }
      // 17.
      if (v.model == 1) vssum.mdlchg = 'Y';
      s.detfac = 1.0;
      if (v.init <= 0)
        stvacf(v.p, v.q, v.bp, v.bq, v.phi.data(), v.th.data(), v.bphi.data(), v.bth.data(),
               e.r.data(), v.mq, 2 * v.mq);
    }
    athead = true;
    // 18.
    if (v.noadmiss == 2) {
      if (v.init == 2) derive();
      if (vrnstr.prtunt == VUTRL) {
        vrnstr.prtunt = vrnstr.svpunt;
        vrncls(VUTRL);
      }
    }
    // 19.  Fixed coefficients (init 2) are evaluated as given: the band
    // that keeps a search's starting values off the bounds would move a
    // coefficient beyond 0.891 (with xl 0.99) and the model evaluated and
    // decomposed would not be the one given.
    std::array<double, PVNPAR + 1> x{};
    const bool sil = v.out != 0;
    const bool band = v.init != 2;
    if (v.p > 0) polprm(v.phi.data(), v.p, x.data(), lower.data(), upper.data(), 1, v.p, sil, band);
    if (v.bp > 0) polprm(v.bphi.data(), v.bp, x.data(), lower.data(), upper.data(), v.p + 1, s.ipbp, sil, band);
    if (v.q > 0) polprm(v.th.data(), v.q, x.data(), lower.data(), upper.data(), s.ipbp + 1, s.ipbpq, sil, band);
    if (v.bq > 0) polprm(v.bth.data(), v.bq, x.data(), lower.data(), upper.data(), s.ipbpq + 1, s.nparm, sil, band);
    for (int i = 1; i <= s.nparm; ++i)
      if (i > PVFIXM || e.fixmk[static_cast<std::size_t>(i)] == 0) e.xsrch[static_cast<std::size_t>(i)] = x[static_cast<std::size_t>(i)];
    std::fill(s.thst.begin(), s.thst.begin() + s.qstar + 1, 0.0);
    std::fill(s.phist.begin(), s.phist.begin() + s.pstar + 1, 0.0);
    int nfix = 0;
    bool evalonly = v.init == 2;
    // The search's flags as it leaves them: 1 for a parameter held fixed
    // (marked, a leading zero, or fixed at a bound by the search), for as
    // many parameters as the search had.
    std::array<int, PVNPAR + 1> flg{};
    int nflg = 0;
    if (v.noserie == 1) {
      // 20: no series: nothing to evaluate; zero standard errors.
      if (!evalonly) return Vstep::end;  // a search needs a series
    } else {
      // 21.
      if (v.mq == 4 || v.mq == 12) {
        int npk = 0;
        vornsp(vrnstr.ser.data(), vrnstr.nz, v.mq, 0, e.lincod, npk);
      }
      int ier = 0;
      std::string et;
      e.nres = s.nw - s.pstar + s.qstar;
      if (evalonly) {
        // 22.
        s.nocfck = true;
        e.dfa = s.nw - s.pstar - s.nparm - v.imean;
        const int cf = calcfx(s.nparm, e.xsrch.data(), e.ssq, e.nres, e.a.data(), ier, et, sil);
        if (ier != 0 && cf != 1) return Vstep::soft;
      } else {
        // 23.
        flg.fill(0);
        for (int i = 1; i <= std::min(s.nparm, PVFIXM); ++i) flg[static_cast<std::size_t>(i)] = e.fixmk[static_cast<std::size_t>(i)] != 0 ? 1 : 0;
        if (v.p >= 2) {
          bool z0 = true;
          for (int i = 1; i <= v.p - 1; ++i) z0 = z0 && std::fabs(v.phi[i]) <= 1e-13;
          if (z0)
            for (int i = 1; i <= v.p - 1; ++i) flg[static_cast<std::size_t>(i)] = 1;
        }
        if (v.q >= 2) {
          bool z0 = true;
          for (int i = 1; i <= v.q - 1; ++i) z0 = z0 && std::fabs(v.th[i]) <= 1e-13;
          if (z0)
            for (int i = 1; i <= v.q - 1; ++i) flg[static_cast<std::size_t>(s.ipbp + i)] = 1;
        }
        std::array<double, PVNPAR + 1> tol{};
        s.cfflag = false;
        s.nocfck = false;
        const int rs = search(s.nparm, e.xsrch.data(), lower.data(), upper.data(), v.epsiv,
                              flg.data(), tol.data(), e.nres, e.a.data(), e.ssq, v.maxit,
                              10 * v.maxit, 0, e.se.data(), e.corr.data(), nfix, s.ipbp, v.p, 1.0,
                              sil, e.niter, v.bd, v.d, ier, et);
        if (rs == 1) return Vstep::end;
        if (ier != 0) return Vstep::soft;
        nflg = s.nparm;
        // 24.
        if (nfix > 0) {
          double mean = e.wmean, var = e.wvar;
          if (mdlchg(e.xsrch.data(), e.se.data(), s.nparm, v.p, v.q, v.bp, v.bq, v.d, v.bd,
                     s.wser.data(), s.nw, mean, var, v.mq, 1.0, v.xl, v.phi, nfix, v.imean,
                     v.seas, s.ipbp, s.ipbpq, s.nparm, s.pstar, vrnstr.ser.data(), vrnstr.nz, sil))
            continue;
          // A difference added in place of an AR parameter changes w:
          // its mean square, and its mean when the model has one.
          if (v.imean == 1) e.wmean = mean;
          e.wvar = var;
          s.ipbp = v.p + v.bp;
          s.ipbpq = s.ipbp + v.q;
          s.nparm = s.ipbpq + v.bq;
          s.pstar = v.p + v.bp * v.mq;
        }
        if (chgrul() > 0) continue;
      }
      // 22, 25: the innovation variance, which needs degrees of freedom:
      // a model with as many parameters as differenced values has none.
      e.dfa = s.nw - s.pstar - s.nparm - v.imean;
      if (e.dfa <= 0.0) {
        shortser();
        return Vstep::end;
      }
      if (!evalonly) {
        e.semu = 0.0;
        if (nfix <= 0)
          semean(e.wvar, s.nw, v.phi.data(), v.p, v.bphi.data(), v.bp, v.th.data(), v.q,
                 v.bth.data(), v.bq, v.mq, e.semu);
      }
      e.ssq /= s.detfac * s.detfac;
      e.innvar = e.ssq / e.dfa;
      e.sda = std::sqrt(e.innvar);
      if (!evalonly) {
        const double f = std::sqrt((s.qstar + e.dfa) / e.dfa) / s.detfac;
        for (int i = 1; i <= s.nparm; ++i) e.se[static_cast<std::size_t>(i)] *= f;
        // A parameter the search held fixed was not estimated: its standard
        // error is 0, and so are its covariances, so that the coefficients'
        // standard errors below take nothing from the search's placeholders
        // of fixed parameters.  (When a model change altered the orders the
        // flags no longer match the parameters and are left alone.)
        if (nflg == s.nparm)
          for (int i = 1; i <= s.nparm; ++i)
            if (flg[static_cast<std::size_t>(i)] == 1) e.se[static_cast<std::size_t>(i)] = 0.0;
        putres(&e.semu, 1, 1, 1, 0, 1025);
        for (int j = 1; j <= s.nparm; ++j)
          for (int i = j; i <= s.nparm; ++i) {
            const std::size_t k = static_cast<std::size_t>(i + (j - 1) * PVNPAR);
            e.corlo[k] = e.corr[k];
            e.corr[k] *= e.se[static_cast<std::size_t>(i)] * e.se[static_cast<std::size_t>(j)];
          }
      }
      // 26.
      double dw = 0.0;
      for (int t = 2; t <= e.nres; ++t) dw += (e.a[static_cast<std::size_t>(t)] - e.a[static_cast<std::size_t>(t - 1)]) * (e.a[static_cast<std::size_t>(t)] - e.a[static_cast<std::size_t>(t - 1)]);
      e.dw = e.nres <= 1 ? 0.0 : dw / (s.detfac * s.detfac) / e.ssq;
    }
    // 27.
    e.sephi.fill(0.0);
    e.seth.fill(0.0);
    e.sebphi.fill(0.0);
    e.sebth.fill(0.0);
    if (!evalonly) {
      if (v.p > 0) polsec(e.xsrch.data(), e.corr.data(), v.p, e.sephi.data(), 1, v.p);
      if (v.bp > 0) polsec(e.xsrch.data(), e.corr.data(), v.bp, e.sebphi.data(), v.p + 1, s.ipbp);
      if (v.q > 0) polsec(e.xsrch.data(), e.corr.data(), v.q, e.seth.data(), s.ipbp + 1, s.ipbpq);
      if (v.bq > 0) polsec(e.xsrch.data(), e.corr.data(), v.bq, e.sebth.data(), s.ipbpq + 1, s.nparm);
    }
    // The host keeps the standard errors of each factor's (at most three)
    // coefficients in place.
    std::array<double, PVNPAR + 1> sv{};
    auto put10 = [&](const Vcoef& c, int k, int code) {
      sv.fill(0.0);
      for (int i = 1; i <= k; ++i) sv[static_cast<std::size_t>(i)] = c[static_cast<std::size_t>(i)];
      putres(sv.data(), 1, PVCOEF, 0, 0, code);
    };
    put10(e.sephi, v.p, 1110);
    put10(e.sebphi, v.bp, 1112);
    put10(e.seth, v.q, 1111);
    put10(e.sebth, v.bq, 1113);
    // 28.
    if (!roots()) return Vstep::leave;
    if (v.noserie == 1) return Vstep::go;
    // 29.
    switch (rsdvrn(status, msg)) {
      case Rsdnxt::go: return Vstep::go;
      case Rsdnxt::head: continue;
      case Rsdnxt::end: return Vstep::end;
      case Rsdnxt::soft: return Vstep::soft;
      case Rsdnxt::leave: return Vstep::leave;
    }
    return Vstep::go;
  }
}

}  // namespace hv
