/*
** Likelihood statistics.  The log likelihood of the fit is that of the
** transformed, prior-adjusted series; the transformation adjustment A
** (the log of the Jacobian of the transformation and the prior factors)
** turns it into the likelihood of the series as read, so that models of
** differently transformed series compare.
*/
#include <cassert>
#include <cmath>
#include <cstddef>
#include <string>

#include "core/dates.h"
#include "core/filpool.h"
#include "core/messages.h"
#include "core/runrec.h"
#include "core/strlst.h"
#include "core/txtutl.h"
#include "core/vecutl.h"
#include "hvlimits.h"
#include "output/savtbl.h"
#include "output/tblcat.h"
#include "platform/fmtio.h"
#include "records/adjopt.h"
#include "records/lkstat.h"
#include "records/mastat.h"
#include "records/optrec.h"
#include "records/rgmodel.h"
#include "records/serarr.h"
#include "records/serspn.h"
#include "regarima/prlkhd.h"

namespace hv {

namespace {

void rule66(int unit) {
  wrtfmt(unit, "(' ',120(a))", TxtArr{DASHES.data(), 66, 1});
}

// The estimated parameters: the regression coefficients and the variance
// less the fixed columns, and every ARIMA slot not fixed.
int nparms() {
  const Rgmdsc& m = rgmdsc;
  // The count starts from all ncxy columns, one more than the regressors, and that extra column
  // stands for the variance. With ncxy 4, one of three regressors fixed and two free ARIMA slots,
  // np is 4 - 1 + 2 = 5.
  int np = m.ncxy;
  for (int c = 1; c <= m.nb; ++c)
    if (m.colfix[static_cast<std::size_t>(c)]) --np;
  // fptr[nfct] is the slot after the last one in use, hence the 1 taken off.
  const int nslot = m.fptr[static_cast<std::size_t>(m.nfct)] - 1;
  for (int s = 1; s <= nslot; ++s)
    if (!m.armfix[static_cast<std::size_t>(s)]) ++np;
  return np;
}

// The transformation adjustment over observations nlost+1 .. nspobs.
double trnadj(const double* x, const double* c, int prmode, int trnfun, double lam) {
  const Rgmdsc& m = rgmdsc;
  double a = 0.0;
  // From prmode 2 on, the factors in c play no part and the sum is the log derivative of the
  // transformation at x alone. For x = 100, lam 0 adds log(1/100) = -4.605 and lam 0.5 adds half
  // of that. With lam 1 each term would be log(1), so the loop is skipped.
  if (prmode >= 2) {
    if (fpeq(lam, 1.0) && trnfun != 3) return 0.0;
    for (int t = m.nlost + 1; t <= m.nspobs; ++t)
      a += trnfun == 3 ? std::log(1.0 / (x[t] - x[t] * x[t])) : std::log(std::pow(std::fabs(x[t]), lam - 1.0));
    return a;
  }
  // Factors of the moving-average adjustment join the prior factors by the
  // date of t in the series arrays.
  int off = 0;
  // off is the distance from ybeg to the start of the span, so that observation t stands at slot
  // off + t: a span beginning 24 periods after ybeg has its first observation at slot 25.
  dtdiff(m.mspbeg, sermap.ybeg, m.sp, off);
  const bool lease = adjopt.maeast > 0;
  const bool lxreg = xrgopt.xregst > 0 && (xrgopt.xtdadj || xrgopt.xholadj);
  for (int t = m.nlost + 1; t <= m.nspobs; ++t) {
    // Zero values and zero factors add nothing to the sum, because the quotients and logs below
    // are not finite for them.
    if (fpeq(x[t], 0.0) || fpeq(c[t], 0.0)) continue;
    double f = c[t];
    if (lease || lxreg) {
      const int p = off + t;
      assert(p >= 1 && p <= PLEN);  // the span lies in the series arrays
      if (lease) f *= serarr.h1[static_cast<std::size_t>(p)];
      // The order matters in the additive case: h1 has already scaled f when d18 is added, giving
      // c * h1 + d18. Any tslmod other than 1 multiplies all the factors.
      if (lxreg) f = adjopt.tslmod == 1 ? f + serarr.d18[static_cast<std::size_t>(p)]
                                        : f * serarr.d18[static_cast<std::size_t>(p)];
    }
    const double v = x[t];
    // Each term is the log derivative, with respect to v, of the transformation of v / f. For the
    // logit that is f / (v * f - v * v): v = 1 and f = 2 give log(2). Without a transformation
    // just the division by f remains. For a power it is |v / f|^(lam - 1) / f, and at lam 0 the
    // factor cancels: v = 200 and f = 2 give log(1/200).
    if (trnfun == 3)
      a += std::log(f / (v * f - v * v));
    else if (trnfun == 4 || fpeq(lam, 1.0))
      a += std::log(1.0 / f);
    else
      a += std::log(std::pow(std::fabs(v / f), lam - 1.0) / f);
  }
  return a;
}

}  // namespace

// Reads the finished fit from rgmdsc and rgmnum, and leaves the statistics in lkstat whether or
// not they are printed or saved. The steps depend on their order: counts and save file first, then
// the variance test, the adjusted likelihood, and last the criteria, which need an exact
// likelihood and a successful estimation. An early return leaves the lkstat fields not yet reached
// with their previous values.
void prlkhd(const double* x, const double* c, int prmode, int trnfun, double trnpow, bool lsave,
            bool lprint, bool lform) {
  const Rgmdsc& m = rgmdsc;
  Rgmnum& r = rgmnum;
  Lkstat& k = lkstat;
  const int out = iounit.outunt;

  // This return comes before the save file is opened, so there is nothing to close, and lkstat is
  // left untouched.
  if (m.fixopt == 3 && fndnam(false, m.gttchr, m.gttptr.data(), 1, m.ngttl,
                              "Automatically Identified Outliers") > 0) {
    wrtfmt(out, "(/,' NOTE: Likelihood statistics are not printed out ',              'when the regARIMA model',                                      /,'       is fixed and automatic outlier ',                         'identification is performed.',/)");
    return;
  }

  const int nobs = m.nspobs;
  const int nefobs = m.nspobs - m.nlost;
  const int np = nparms();
  // kptr holds range starts, so equal neighbours mean that the model has no operators of that
  // kind. A missing kind cannot make the likelihood inexact: a model with neither AR nor MA counts
  // as exact.
  const bool hasar = m.kptr[2] > m.kptr[1], hasma = m.kptr[3] > m.kptr[2];
  const bool exact = (!hasar || m.exarus) && (!hasma || m.exmaus);
  // Auxiliary passes silence the report through lprt, but lsave is not affected by them.
  const bool lprt = lprint && !runctl.auxpas;
  const bool hist = runctl.histst == HSTRUN;

  if (lprt) {
    wrtfmt(out, "(/,' Likelihood Statistics')");
    rule66(out);
    wrtfmt(out, "(' Number of observations (nobs)',t55,i13,/,                       ' Effective number of observations (nefobs)',t55,i13,/,           ' Number of parameters estimated (np)',t55,i13)",
           nobs, nefobs, np);
  }
  int fh = 0;
  if (lsave) {
    bool lok = true;
    opnfil(true, false, TBLLKS, fh, lok);
    if (!lok) {
      abend();
      return;
    }
    wrtfmt(fh, "(a)", "");
    wrtfmt(fh, "(a,' ',i16)", "nobs", nobs);
    wrtfmt(fh, "(a,' ',i16)", "nefobs", nefobs);
    wrtfmt(fh, "(a,' ',i16)", "dnp", m.nlost);
    wrtfmt(fh, "(a,' ',i16)", "np", np);
    wrtfmt(fh, "(a,' ',e29.15)", "lndetcov", r.lgdet);
    // A variance that is not positive is left to the branch below, which writes the key with 0, so
    // that the key is not written twice.
    if (r.sigsq > 0.0) wrtfmt(fh, "(a,' ',e29.15)", "var", r.sigsq);
  }
  // The save file is closed on every way out, the returns of a history
  // re-run included.
  auto close_file = [&] {
    if (lsave && fh > 0) fclose(fh);
  };
  // The history returns call close_file directly instead, and so end without the closing rule.
  auto finish = [&] {
    if (lprt) rule66(out);
    close_file();
  };

  // The log likelihood involves the log of the variance, so nothing further can be computed.
  // lkstat, lladj included, keeps what it held before the call.
  if (r.sigsq <= 0.0) {
    if (iounit.errunt > 0) {
      errhdr();
      wrtfmt(iounit.errunt, "(/,' NOTE:  Can''t calculate a log likelihood for a ',             'model with no variance')");
    }
    if (lprt) wrtfmt(out, "(/,' NOTE:  Can''t calculate a log likelihood for a ',             'model with no variance')");
    if (lsave) wrtfmt(fh, "(a,' ',e29.15)", "var", 0.0);
    finish();
    return;
  }

  const double a = trnadj(x, c, prmode, trnfun, trnpow);
  const double l = r.loglik;
  // Without an adjustment the fit's own value is already L, and no trnadj key is saved.
  if (fpeq(a, 0.0)) {
    if (lprt) wrtfmt(out, "(' Log likelihood (L)',t30,f38.4)", l);
    if (lsave) wrtfmt(fh, "(a,' ',e29.15)", "lnlkhd", l);
    k.lladj = l;
  } else {
    if (lprt)
      wrtfmt(out, "(' Log likelihood',t30,f38.4,/,                                    ' Transformation Adjustment',f41.4,/,                             ' Adjusted Log likelihood (L)',f39.4)",
             l, a, l + a);
    if (lsave) {
      wrtfmt(fh, "(a,' ',e29.15)", "trnadj", a);
      // The saved lnlkhd is the unadjusted value even here, so a reader of the file must add
      // trnadj to get L: -500 and -600 are saved for an lladj of -1100.
      wrtfmt(fh, "(a,' ',e29.15)", "lnlkhd", l);
    }
    k.lladj = l + a;
  }

  // lladj is set by now, but the criteria keep their earlier values. Outside a history run,
  // control still goes on to the legend and the closing rule.
  if (!exact) {
    const char* note = "(/,' NOTE:  AIC and related statistics are printed only ',         'for exact',/,'  maximum likelihood estimation.')";
    if (runctl.sspst <= SSPREQ && runctl.histst <= 3 && iounit.errunt > 0) {
      errhdr();
      wrtfmt(iounit.errunt, note);
    }
    if (lprt) wrtfmt(out, note);
    if (hist) {
      close_file();
      return;
    }
  } else if (!r.estok) {
    k.aic = k.aicc = k.bic = k.hq = k.eic = DNOTST;
    // This overwrites the shared record, so later readers find DNOTST rather than the value of the
    // fit; lladj was computed before it and is kept.
    r.loglik = DNOTST;
    if (hist) {
      close_file();
      return;
    }
  } else {
    const double la = l + a;
    const char* mark = xrgopt.xtdadj || xrgopt.xholadj || mastat.maeprf != 0 ? "*" : " ";
    const double dn = nefobs, dp = np;
    // With la = -1100 and np = 5 this is -2 * (-1105) = 2210.
    k.aic = -2.0 * (la - dp);
    if (lprt) wrtfmt(out, "(' AIC',t30,f38.4,a)", k.aic, mark);
    if (lsave) wrtfmt(fh, "(a,' ',e29.15)", "aic", k.aic);
    // The test keeps the divisor nefobs - np - 1 at 1 or more. For nefobs 107 and np 5 the penalty
    // term is 5 * 107 / 101 = 5.297, so AICC is 2210.59 where AIC is 2210.
    if (nefobs > np + 1) {
      k.aicc = -2.0 * (la - dp * dn / (dn - dp - 1.0));
      // A history run leaves here with lladj, aic and aicc set; hq, bic, bicn and eic are not
      // renewed.
      if (hist) {
        close_file();
        return;
      }
      if (lprt) wrtfmt(out, "(' AICC (F-corrected-AIC)',t30,f38.4,a)", k.aicc, mark);
      if (lsave) wrtfmt(fh, "(a,' ',e29.15)", "Aicc", k.aicc);
    }
    // The double log needs nefobs above 1. At 107 it is 1.542, so each parameter costs 3.08 here,
    // against 2 in AIC and log(107) = 4.67 in BIC.
    k.hq = -2.0 * (la - dp * std::log(std::log(dn)));
    if (lprt) wrtfmt(out, "(' Hannan Quinn ',t30,f38.4,a)", k.hq, mark);
    if (lsave) wrtfmt(fh, "(a,' ',e29.15)", "hnquin", k.hq);
    k.bic = dp * std::log(dn) - 2.0 * la;
    if (lprt) wrtfmt(out, "(' BIC ',t30,f38.4,a)", k.bic, mark);
    if (lsave) wrtfmt(fh, "(a,' ',e29.15)", "bic", k.bic);
    // bicn is taken from the unadjusted l and divided by nefobs, so it is on a different scale
    // from bic; it is stored but neither printed nor saved here.
    k.bicn = (dp * std::log(dn) - 2.0 * l) / dn;
    // eicpen is the cost of one parameter, and a value of 2 would reproduce AIC. Zero or less
    // means that no EIC is wanted, and DNOTST marks it as absent.
    if (r.eicpen > 0.0) {
      k.eic = r.eicpen * dp - 2.0 * la;
      if (lprt) wrtfmt(out, "(' EIC (k=',f6.2,')',t30,f38.4,a)", r.eicpen, k.eic, mark);
      if (lsave) {
        wrtfmt(fh, "(a,' ',e29.15)", "eic", k.eic);
        wrtfmt(fh, "(a,' ',e29.15)", "eick", r.eicpen);
      }
    } else {
      k.eic = DNOTST;
    }
    // Testing the mark itself ties the footnote to the stars printed beside the criteria above.
    if (lprt && *mark == '*') {
      rule66(out);
      if (mastat.maeprf != 0 && xrgopt.xtdadj)
        wrtfmt(out, "(' * NOTE: These statistics do not contain a penalty ',        'for parameters',/,9x,                                            'estimated by the tesselregression and tessel specs to produce ',       'the',/,9x,                                                       'prior adjustment factors because these estimates are not',       /,9x,                                                             'maximum likelihood estimates.  Therefore they cannot be',        /,9x,                                                             'compared to the statistics from models in which ',               'regression',/,9x,                                                'variables in a regARIMA model are used to estimate the',         'same',/,9x,'effects.')");
      else if (mastat.maeprf != 0)
        wrtfmt(out, "(' * NOTE: These statistics do not contain a penalty ',        'for parameters',/,9x,                                            'estimated by Tessel to produce the prior adjustment ',             'factors,',/,9x,                                                  'because the Tessel estimates are not maximum likelihood',          /,9x,                                                             'estimates.  Therefore they cannot be compared to the',           /,9x,                                                             'statistics from models in which regression variables ',          'in a',/,9x,                                                      'regARIMA model are used to estimate the same effects.')");
      else
        wrtfmt(out, "(' * NOTE: These statistics do not contain a penalty ',        'for parameters',/,9x,                                            'estimated by tesselregression to produce the prior ',               'adjustment',/,9x,                                                'factors because the tesselregression estimates are not ',           'maximum',/,9x,                                                   'likelihood estimates.  Therefore they cannot be ',               ' compared to ',/,9x,                                             'the statistics from models in which regression ',                'variables in',/,9x,                                              'a regARIMA model are used to estimate the same effects.')");
    }
  }

  if (lform) {
    rule66(out);
    wrtfmt(out, "(' nobs   = number of observations',/,                            ' nefobs = nobs  - total order of',a,'differencing ',             'operators',/,                                                    ' np     = number of estimated regression and ARIMA model'        ,/,'            parameters including the variance',/,             ' V      = Covariance matrix of z''s',/,                          ' z      = Vector of data - regression values',/,                 ' c      = Vector of prior adjustment factors',/,                 ' Log likelihood =',/,                                            '          -[nefobs*log(2*pi)+log|V|+z''(V-inverse)z]/2')",
           m.exctar ? " " : " AR and ");
    // The formulas of the criteria appear under the same condition as their values, and the
    // adjustment formula only when the adjustment is not zero.
    if (exact && r.estok) {
      if (!fpeq(a, 0.0))
        wrtfmt(out, "(                                                            ' Transformation Adjustment = sum(ln(|(ci*(ci*yi)^(lam-1))|))'    ,/' where the sum is over the last nefobs observations')");
      wrtfmt(out, "(' AIC             = -2*L+2*np',/,                                 ' AICC            = -2*L+2*np*[nefobs/(nefobs-np-1)]',/,          ' Hannan Quinn    = -2*L+2*np*log[log(nefobs)]',/,                ' BIC             = -2*L+  np*log(nefobs)')");
    }
  }
  finish();
}

}  // namespace hv
