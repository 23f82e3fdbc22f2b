/*
** The regARIMA estimation driver rgarma, with resid, armtst and regtst
** (contracts in estim.h).
**
** With regressors the driver alternates a GLS regression of the filtered
** series on the filtered regressors at the current ARMA coefficients and
** a Levenberg-Marquardt search of the ARMA coefficients on the residuals
** of that regression (iterative GLS); without regressors one search is
** made.  The filtered copy of [X y] and the search's work vectors share
** the work area nlwrk, which no pass needs at the same time; the Jacobian
** lives in jacmat.  Nothing is allocated per pass or per evaluation.
*/
#include <algorithm>
#include <array>
#include <cassert>
#include <cmath>

#include "core/filpool.h"
#include "core/messages.h"
#include "core/runrec.h"
#include "core/vecutl.h"
#include "hvlimits.h"
#include "output/tblcat.h"
#include "platform/fmtio.h"
#include "records/rgmodel.h"
#include "regarima/armops.h"
#include "regarima/estim.h"
#include "regarima/lagply.h"
#include "regarima/roots.h"
#include "results/savitr.h"
#include "util/numlib.h"

namespace hv {

namespace {

constexpr double TWOPI = 6.28318530717958;

// A message on the screen and then the error file (after its re-run
// heading).
template <class... A>
void both(const char* tmpl, const A&... a) {
  wrtfmt(filpool.scrunt, tmpl, a...);
  errhdr();
  wrtfmt(iounit.errunt, tmpl, a...);
}

// A failure that stops the run unless the caller handles it (lerr).
void fail_or_abend(bool& lerr) {
  if (lerr)
    lerr = false;
  else
    abend();
}

}  // namespace

void resid(const double* xy, int nrow, int ncol, int ldx, int begcol, int endcol, double sign,
           const double* b, double* r) {
  const bool copy = ncol == 0 || endcol == begcol - 1;
  if (!copy && (begcol < 1 || begcol > endcol || endcol > ncol)) {
    both("(/,'  Column error, 1<=begcol<=endcol<=    nc',/,26x,3I8)", begcol, endcol, ncol);
    abend();
    return;
  }
  const double s = std::signbit(sign) ? -1.0 : 1.0;
  for (int t = 1; t <= nrow; ++t) {
    const double* row = xy + (t - 1) * ldx;
    double v = row[ldx];
    if (!copy) {
      double sum = 0.0;
      for (int j = begcol; j <= endcol; ++j) sum += b[j] * row[j];
      v += s * sum;
    }
    r[t] = v;
  }
}

/*
** rgarma: the steps of one estimation.  The outer loop ends after
** printing when there is nothing (more) to estimate or the outer test
** says so, and after a search that failed or accepted no step.
*/
void rgarma(bool lest, int mxiter, int mxnlit, bool lprt, double* res, int& m, int& nobs,
            bool& lerr) {
  Rgmdsc& md = rgmdsc;
  Rgmnum& r = rgmnum;
  const double eps = dpmpar(1);
  if (lprt) armitr();
  const int nspobs = md.nspobs, ncxy = md.ncxy, nb = md.nb;
  if (static_cast<long>(nspobs) * ncxy > PXY) {
    both("(/,' ERROR: Work array too small,',i4,'*',i4,'>',i6,'.')", nspobs, ncxy, PXY);
    fail_or_abend(lerr);
    return;
  }
  int info = 1;
  r.resbig = 1.0e6;
  r.esterr = 0;
  armini();
  std::array<double, PLAG + 1> x{};
  {
    const bool given = lerr;
    setmdl(x.data(), lerr);
    if (runctl.errflg || (given && !lerr)) return;
  }
  nobs = nspobs - md.nlost;
  if (nobs < md.npresm) {
    both("(/,' ERROR: Number of observations after differencing ','and/or conditional AR',/,"
         "'        estimation is',i4,', which is less than the ','minimum series length',/,"
         "'        required for the model estimated,',i4,'.',/)",
         nobs, md.npresm);
    if (lerr) {
      // The advice goes with the model report: the output and the error file.
      for (int u : {iounit.outunt, iounit.errunt}) {
        if (u == iounit.errunt) errhdr();
        wrtfmt(u, "(/,'        Check automatic modeling options (reduce maxorder for automdl, or',/,"
                  "'        check models used with pickmdl) and try again.')");
      }
    }
    fail_or_abend(lerr);
    return;
  }
  r.nefobs = nobs;
  const bool hasdif = md.kptr[1] > md.kptr[0];
  if (hasdif) {
    for (int t = 1; t <= nspobs; ++t) res[t] = r.regmat[static_cast<std::size_t>((t - 1) * ncxy + ncxy)];
    int nd = 0;
    arfilt(nspobs, r.armcof.data(), md.armlag.data(), md.fptr.data(), md.kptr[0], md.kptr[1] - 1,
           res, nd);
    bool allzero = true;
    for (int t = 1; t <= nd && allzero; ++t) allzero = fpeq(res[t], 0.0);
    if (allzero) {
      r.esterr = 19;
      if (lerr) lerr = false;
      return;
    }
  }
  const double tol2n = md.tol * 2.0 / r.nefobs;
  double ftol = (nb > 0 ? md.nltolc : md.tol) * 2.0 / r.nefobs;
  const int slimit = nb > 0 ? mxnlit : mxiter;
  m = nobs + (md.exarus || md.exmaus ? md.maord : 0);
  const int npar = md.nestpa;
  if (npar > 0) {
    const long need = static_cast<long>(npar + 1) * std::max(m, nspobs) + 5L * npar;
    if (need > PNLWRK) {
      both("(/,' ERROR: Non linear work array too small',i6,'>',i6,'.')", static_cast<int>(need),
           PNLWRK);
      fail_or_abend(lerr);
      return;
    }
  }
  r.nlwork = std::max(m, nspobs);
  // What this estimation may write of the work area (the filtered rows
  // with their presample rows, the search's vectors, the residuals and
  // work of the covariance) and of the Jacobian (npar columns of m rows).
  estend(nlwend, std::min(PNLWRK, std::max((nspobs + md.arord + md.maord) * ncxy,
                                           3 * PFROWS + 6 * std::max(npar, 1))));
  if (npar > 0) estend(jacend, (npar - 1) * LDJAC + std::max(m, npar));
  int iter = 0;
  r.nlitr = 0;
  r.nfeval = 0;
  const bool lprtf = runctl.sspst < 2 && runctl.histst < 4;
  std::array<int, PLAG + 1> ipvt{};
  std::array<double, 2> dev{};
  double ss = 0.0;
  bool searched = false;
  int stpcod = 0;  // a code of the outer test that stopped the loop
  double* w = nlwrk.data();
  for (;;) {
    // a. The filtered [X y] (only its rows are read).
    int mr = 0, ierr = 0;
    armflt_from(r.regmat.data(), nspobs, ncxy, true, false, w, mr, PNLWRK, ierr);
    if (ierr != 0) {
      if (md.kptr[3] > md.kptr[1]) {
        bool lout = false;
        chkrt2(false, lout, lerr);
        if (runctl.errflg) return;
      }
      r.sigsq = 0.0;
      r.esterr = ierr;
      return;
    }
    // b., c. GLS and its residuals.
    if (nb == 0) {
      sumsq(w, mr, ss);
      r.xpxpk[1] = std::sqrt(ss);
      rngend(r.xpxend, 1);
    } else {
      rngend(r.xpxend, ncxy * (ncxy + 1) / 2);
      const bool room = olsreg(w, mr, ncxy, ncxy, r.regcof.data(), r.xpxpk.data(), PXPX, r.olsrnk,
                               filpool.scrunt, iounit.errunt);
      assert(room);  // ncxy <= PB + 1 always fits
      (void)room;
      if (r.olsrnk > 0) {
        r.estok = false;
        r.esterr = 2;
        if (lerr) lerr = false;
        return;
      }
      r.nfeval += ncxy + 1;
    }
    resid(w, mr, nb, ncxy, 1, nb, -1.0, r.regcof.data(), res);
    if (runctl.errflg) return;
    sumsq(res, mr, ss);
    dev[1] = std::exp(r.lgdet / r.nefobs) * ss;
    if (iter == 0) {
      double big = 0.0;
      dmaxab(res, mr, big);
      r.resbig = std::exp(0.5 * r.lgdet / r.nefobs) * big;
    }
    // e. Decide, f. print.
    bool leave = false;
    if (!lest || (searched && nb == 0) || npar == 0) {
      ++iter;
      leave = true;
    } else {
      const int go = stpitr(md.itrprt, dev[1], tol2n, iter, r.nlitr, mxiter, r.estok, r.esterr,
                            runctl.auxpas);
      ++iter;
      leave = go == 0;
      if (leave && (r.esterr == 14 || r.esterr == 15)) stpcod = r.esterr;
    }
    if (lprt) {
      if (r.nlitr == 0) prtitr(dev.data(), 1, x.data(), npar, "ARMA", r.nlitr, r.nfeval);
      if (nb > 0) prtitr(dev.data(), 1, r.regcof.data(), nb, "IGLS", iter, r.nfeval);
    }
    if (leave) break;
    // g. The search on the residuals of the undifferenced model span.
    resid(r.regmat.data(), nspobs, nb, ncxy, 1, nb, -1.0, r.regcof.data(), r.zres.data());
    rngend(r.zrsend, nspobs);
    if (runctl.errflg) return;
    if (nb > 0 && iter > 2) ftol = md.nltol * 2.0 / r.nefobs;
    const int k0 = r.nlitr;
    double* diag = w;
    double* qtf = diag + npar;
    double* wa1 = qtf + npar;
    double* wa2 = wa1 + npar;
    double* wa3 = wa2 + npar;
    double* wa4 = wa3 + npar;
    double* wa5 = wa4 + PFROWS;
    lmfit(fcnar, fcnar2, m, npar, x.data(), res, lerr, lprtf, ftol, 0.0, 0.0, slimit + r.nlitr,
          md.stepsz, diag, 1, 100.0, lprt ? 1 : 0, info, r.nlitr, r.nfeval, jacmat.data(), LDJAC,
          ipvt.data(), qtf, wa1, wa2, wa3, wa4, wa5);
    if (runctl.errflg) return;
    searched = true;
    if (info < 1 || info > 8 || r.nlitr == k0) break;
  }
  if (lest && npar > 0) {
    if (nb == 0) {
      if (!(r.estok && info >= 1 && info <= 4)) r.estok = info >= 6 && info <= 8;
    } else if (r.estok) {
      r.estok = info >= 1 && info <= 8;
    }
    if (info < 0) {
      r.sigsq = 0.0;
      r.esterr = 1;
      r.estok = false;
      return;
    }
    if (info == 0)
      r.esterr = 4;
    else if (info == 5)
      r.esterr = r.nlitr < mxiter ? 17 : 5;
    else if (r.nlitr < mxiter || r.estok)
      r.esterr = info <= 4 ? 0 : info;
    else
      r.esterr = 5;
    // The outer test's own findings (tolerance below the machine
    // precision, deviance below it) are kept: the search's code would
    // report them as a success.
    if (stpcod != 0) r.esterr = stpcod;
  }
  r.sigsq = ss / r.nefobs;
  if (r.sigsq < 2.0 * eps) r.sigsq = 0.0;
  r.loglik = fpeq(r.sigsq, 0.0)
                 ? 0.0
                 : -0.5 * ((std::log(TWOPI * r.sigsq) + 1.0) * r.nefobs + r.lgdet);
  // Residuals too large for their squares (a fixed coefficient or a
  // transformation far from the data) leave no model to report.
  if (!std::isfinite(r.sigsq) || !std::isfinite(r.loglik)) {
    writln("ERROR: The innovation variance of the regARIMA model overflowed (it is not a",
           filpool.scrunt, iounit.errunt, true);
    writln("       finite number).  Check the fixed coefficients and the transformation.",
           filpool.scrunt, iounit.errunt, false);
    abend();
    return;
  }
  if (lest && npar > 0 && r.estok) {
    resid(r.regmat.data(), nspobs, nb, ncxy, 1, nb, -1.0, r.regcof.data(), r.zres.data());
    rngend(r.zrsend, nspobs);
    if (runctl.errflg) return;
    double* fv = w;
    double* wa = fv + PFROWS;
    double* rdiag = wa + PFROWS;
    double* acnorm = rdiag + npar;
    double* wq = acnorm + npar;
    int iflag = 1, mc = m;
    fcnar(mc, npar, x.data(), fv, lerr, lprtf, iflag, false);
    // The differences' work vector of two-point evaluations lies where
    // rdiag and what follows go once the differences are made.
    fdjac2(fcnar, fcnar2, m, npar, x.data(), fv, lerr, lprtf, jacmat.data(), LDJAC, iflag, 0.0,
           wa, rdiag, false);
    putprm(x.data());
    // The differences leave the determinant term and the matrices of the
    // exact parts at the last perturbed point; the forecasts and the
    // likelihood statistics read them, so they are made at x again.
    {
      int again = 1;
      fcnar(mc, npar, x.data(), wa, lerr, lprtf, again, false);
    }
    if (iflag < 0) {
      md.armcvs = false;
    } else {
      qrfac(m, npar, jacmat.data(), LDJAC, true, ipvt.data(), npar, rdiag, acnorm, wq);
      for (int j = 1; j <= npar; ++j) jacmat[static_cast<std::size_t>(j + (j - 1) * LDJAC)] = rdiag[j];
      int status = 0;
      covar(npar, jacmat.data(), LDJAC, ipvt.data(), ftol, wq, status);
      md.armcvs = status == 0;
      if (status != 0) r.esterr = 18;
      // The Jacobian is that of the scaled residuals exp(lgdet/2n) e, so
      // (J'J)^-1 is in units of their mean square D/n = exp(lgdet/n)
      // sigsq, not of sigsq: scaled by (D/n)/sigsq, jacmat times sigsq is
      // the covariance of the estimates (their correlations unchanged).
      if (r.sigsq > 0.0) {
        double d = 0.0;
        for (int i = 1; i <= mc; ++i) d += fv[i] * fv[i];
        const double f = d / r.nefobs / r.sigsq;
        for (int j = 1; j <= npar; ++j)
          for (int i = 1; i <= npar; ++i) jacmat[static_cast<std::size_t>(i + (j - 1) * LDJAC)] *= f;
      }
    }
  }
  // The close call names the ARMA columns, so that an estimation without a
  // nonlinear iteration still leaves the file's full heading.
  if (tblflg.savtab[static_cast<std::size_t>(TBLITR)]) savitr(true, iter, r.nlitr, 0.0, x.data(), npar);
}

void armtst(double* tval) {
  const Rgmdsc& md = rgmdsc;
  const Rgmnum& r = rgmnum;
  if (r.esterr == 18) {
    writln("ERROR: The covariance matrix of the ARMA parameters is singular;", filpool.scrunt,
           iounit.errunt, true);
    writln("       cannot compute t-statistics for the ARMA parameters.", filpool.scrunt,
           iounit.errunt, false);
    abend();
    return;
  }
  // Estimated coefficient k pairs with the k-th diagonal element of the
  // covariance, which covar leaves in coefficient order.
  const int s1 = md.fptr[static_cast<std::size_t>(md.kptr[1] - 1)];
  const int s2 = md.fptr[static_cast<std::size_t>(md.kptr[3] - 1)] - 1;
  int k = 0;
  for (int s = s1; s <= s2; ++s) {
    if (md.armfix[static_cast<std::size_t>(s)]) continue;
    ++k;
    tval[k] = r.armcof[static_cast<std::size_t>(s)] /
              std::sqrt(jacmat[static_cast<std::size_t>(k + (k - 1) * LDJAC)] * r.sigsq);
  }
}

void regtst(double* tval) {
  const Rgmdsc& md = rgmdsc;
  const Rgmnum& r = rgmnum;
  int n = md.nb;
  if (md.regset > 1) {
    n = 0;
    for (int j = 1; j <= md.nb; ++j) n += md.colfix[static_cast<std::size_t>(j)] ? 0 : 1;
  }
  std::array<double, PXPX + 1> inv;  // read only when s > 0, after it is filled
  double s = 0.0;
  if (n > 0 && r.sigsq > 2.0 * dpmpar(1)) {
    s = std::sqrt(r.sigsq);
    const int len = (n + 1) * (n + 2) / 2;
    for (int i = 1; i <= len; ++i) inv[static_cast<std::size_t>(i)] = r.xpxpk[static_cast<std::size_t>(i)];
    std::array<double, 3> det{};
    dppdi(inv.data(), n, det.data(), 1);
  }
  if (fpeq(s, 0.0)) return;
  int k = 0;
  for (int g = 1; g <= md.ngrp; ++g) {
    for (int j = md.grpptr[static_cast<std::size_t>(g - 1)]; j < md.grpptr[static_cast<std::size_t>(g)]; ++j) {
      const auto uj = static_cast<std::size_t>(j);
      if (md.colfix[uj]) {
        tval[j] = 0.0;
        continue;
      }
      ++k;
      const double den = s * std::sqrt(inv[static_cast<std::size_t>(k + k * (k - 1) / 2)]);
      tval[j] = den > 0.0 ? r.regcof[uj] / den : 0.0;
    }
  }
}

}  // namespace hv
