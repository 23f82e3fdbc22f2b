/*
** prtxrg: the report of the irregular-component regression (see
** xrgreg.h): the table of estimates by group with the derived trading-day
** coefficient and the change-of-regime marks, their notes, the chi-squared
** tests of the groups, the correlation matrix and covariance file, the
** variance; the estimates save file of table B 15 or C 15 and the keys of
** the diagnostics file.
**
** The covariance of the estimates, (X'X)^-1 over the estimated columns,
** is made here for one call from the factor regtessel left in xpxpk.  The
** save file's unit lives in the caller's cell between the passes of a
** sliding-spans or history analysis, which append their blocks to it.
*/
#include <array>
#include <cassert>
#include <cmath>
#include <cstddef>
#include <string>
#include <string_view>

#include "core/dates.h"
#include "core/filpool.h"
#include "core/messages.h"
#include "core/runrec.h"
#include "core/strlst.h"
#include "hvlimits.h"
#include "output/savtbl.h"
#include "output/tblcat.h"
#include "platform/fmtio.h"
#include "records/optrec.h"
#include "records/rgmodel.h"
#include "regarima/chitst.h"
#include "regarima/estrpt.h"
#include "regarima/rgnote.h"
#include "results/savcm.h"
#include "results/tstkey.h"
#include "tessel/calmon.h"
#include "tessel/xrgreg.h"
#include "util/numlib.h"

namespace hv {

namespace {

inline constexpr int PCOLNM = 23;  // characters of a column name

// Constants, so that no start-up constructor writes them.
constexpr std::string_view BLANK7 = "       ";
constexpr std::string_view FIXED = "(fixed)";

inline std::size_t pk(int i, int j) { return static_cast<std::size_t>(i + j * (j - 1) / 2); }
inline bool has(std::string_view s, std::string_view p) { return s.find(p) != std::string_view::npos; }

// The class of a group for its blank line: 1 a single holiday, 2 an AO
// group, 0 any other.
int grpcls(int t0, bool one) {
  if (t0 == 11 || t0 == 12 || ((t0 == 10 || t0 == 29) && one)) return 1;
  return t0 == 13 ? 2 : 0;
}

// A date label, cut at 10 characters.
std::string label(const Date& d, int sp) {
  std::string s(10, ' ');
  int n = 0;
  datlbl(d, sp, s, n);
  if (n > 10) n = 10;
  if (n < 0) n = 0;
  return s.substr(0, static_cast<std::size_t>(n));
}

}  // namespace

void prtxrg(bool lest, bool lprt, bool lsav, bool lprcm, bool lsvcm, int itbl, int& fhsav,
            bool ludg) {
  const Rgmdsc& m = rgmdsc;
  const Rgmnum& r = rgmnum;
  const int out = iounit.outunt, udg = iounit.udgunt;
  const char tab = spchar.tabch;
  assert(m.nb <= PB);

  if (ludg) wrtfmt(udg, "(a,i3)", "nxreg: ", m.nb);
  if (lsav && runctl.histst < 2 && runctl.sspst < 2) {
    int fh = 0;
    bool lok = false;
    opnfil(true, false, itbl, fh, lok);
    if (runctl.errflg) return;
    if (!lok) {
      abend();
      return;
    }
    fhsav = fh;
  }
  const int sunit = lsav ? fhsav : 0;
  if (lprt && lest && m.nestpa >= 1 && !runctl.auxpas)
    wrtfmt(out, "(' Estimation converged in',i5,' ARMA iterations,',i5,' function evaluations.')",
           r.nlitr, r.nfeval);

  // The covariance of the estimated coefficients.  Filled, or cleared
  // without one, over the packed triangle of the nbe estimated columns
  // only: every reader reaches it through idx, whose values lie in
  // 1 .. nbe (or NOTSET).
  std::array<double, PXPX + 1> cov;
  std::array<int, PB + 1> idx{};
  int nfix = 0;
  for (int i = 1; i <= m.nb; ++i) {
    const auto ui = static_cast<std::size_t>(i);
    if (m.colfix[ui]) {
      ++nfix;
      idx[ui] = NOTSET;
    } else {
      idx[ui] = i - nfix;
    }
  }
  const int nbe = m.regset >= 2 ? m.nb - nfix : m.nb;
  const bool shse = r.estok && r.sigsq > 2.0 * dpmpar(1) && nbe >= 1;
  double sqrtsig = 0.0;
  assert((nbe + 1) * (nbe + 2) / 2 <= PXPX);
  if (shse) sqrtsig = std::sqrt(r.sigsq);
  regcov(shse, r.xpxpk.data(), nbe, cov.data());
  const int w = shse ? 78 : 37;

  if (lprt) {
    wrtfmt(out, "(/,' Regression Model')");
    rgrule(out, w);
    if (shse)
      wrtfmt(out, "(t30,'Parameter',t47,'Standard',/,' Variable',t31,'Estimate',t50,'Error',t61,'t-value')");
    else
      wrtfmt(out, "(t30,'Parameter',/,' Variable',t34,'Value')");
    rgrule(out, w);
  }
  if (sunit > 0)
    wrtfmt(sunit, "('$regression:',/,'$regression$estimates:',/,'group',a,'variable',a,'estimate',a,'standard error',/,'-----',a,'--------',a,'-----------',a,'--------------')",
           tab, tab, tab, tab, tab, tab);

  std::string title(PGRPTL, ' '), name(PCOLNM, ' ');
  std::array<int, 4> kinds{};
  bool anyrgm = false, fullnt = false, onent = false;
  Drvsto drv;
  int prvcls = -1;
  for (int g = 1; g <= m.ngrp; ++g) {
    const int c0 = m.grpptr[static_cast<std::size_t>(g - 1)];
    const int c1 = m.grpptr[static_cast<std::size_t>(g)] - 1;
    const int t0 = m.coltyp[static_cast<std::size_t>(c0)];
    int tlen = 0;
    strlel(m.gttchr, m.gttptr.data(), m.ngttl, g, title, tlen);
    if (runctl.errflg) return;
    const std::string_view T(title.data(), static_cast<std::size_t>(tlen));
    const int cls = grpcls(t0, c0 == c1);
    int plen = 1;
    for (int i = c0; i <= c1; ++i) {
      const auto ui = static_cast<std::size_t>(i);
      const bool fixd = m.colfix[ui];
      double se = 0.0, t = 0.0;
      if (!fixd && shse) {
        const int k = idx[ui];
        se = std::sqrt(cov[pk(k, k)]) * sqrtsig;
        t = se > 0.0 ? r.regcof[ui] / se : 0.0;
      }
      int nlen = 0;
      strlel(m.colchr, m.colptr.data(), m.ncolnm, i, name, nlen);
      if (runctl.errflg) return;
      const std::string_view nm(name.data(), static_cast<std::size_t>(nlen));
      const double b = r.regcof[ui];
      if (i == c0 && T != nm) plen = 3;
      std::string_view pfx = "   ";
      const int ty = m.coltyp[ui];
      if (rgmreg(ty)) {
        pfx = rgmmrk(T, ty, kinds);
        anyrgm = true;
      }
      pfx = pfx.substr(0, static_cast<std::size_t>(plen));
      if (lprt) {
        if (i == c0) {
          if (g > 1 && !(cls != 0 && cls == prvcls)) wrtfmt(out, "()");
          if (T != nm) wrtfmt(out, "(' ',a)", T);
        }
        if (fixd)
          wrtfmt(out, "(a,a,t25,f14.4,a16)", pfx, nm, b, "         (fixed)");
        else if (shse)
          wrtfmt(out, "(a,a,t25,f14.4,:f16.5,:f13.2)", pfx, nm, b, se, t);
        else
          wrtfmt(out, "(a,a,t25,f14.4,:f16.5,:f13.2)", pfx, nm, b);
      }
      const std::string_view tag = fixd ? FIXED : BLANK7;
      if (sunit > 0) wrtfmt(sunit, "(sp,a,a,a,a,e22.15,a,e22.15,a,a)", T, tab, nm, tab, b, tab, se, tab, tag);
      if (ludg) wrtfmt(udg, "(sp,a,a,a,3(a,e22.15),a,a)", T, "$", nm, ": ", b, " ", se, " ", t, " ", tag);
    }
    prvcls = cls;

    // The derived coefficient of a trading-day group.
    if (!(shse && lprt)) continue;
    // The one-coefficient groups carry their kind behind "1-Coefficient ".
    const std::string_view T1 = T.starts_with("1-Coefficient ") ? T.substr(14) : T;
    std::string dn;
    if (T1.starts_with("Trading Day"))
      dn = "Sun";
    else if (T1.starts_with("Stock Trading Day"))
      dn = "Sat/Sun";
    else
      continue;
    if ((has(T, "(before") && !priadj.tdpres) || has(T, "(change for before"))
      dn += " I";
    else if (has(T, "(starting") || has(T, "(change for after"))
      dn += " II";
    const bool one = c0 == c1;
    double e = 0.0;
    if (one) {
      e = -2.5 * r.regcof[static_cast<std::size_t>(c0)];
    } else {
      for (int j = c0; j <= c1; ++j) e -= r.regcof[static_cast<std::size_t>(j)];
    }
    const std::string lpfx = std::string(static_cast<std::size_t>(plen > 2 ? plen - 2 : 0), ' ') +
                             (one ? "**" : " *");
    const std::string dlbl = dn + " (derived)";
    bool anyest = false;
    const double v = grpvar(cov.data(), idx.data(), c0, c1, anyest);
    double se = 0.0, t = 0.0;
    if (!anyest) {
      wrtfmt(out, "(a,a,t25,f14.4,a16)", lpfx, dlbl, e, "         (fixed)");
    } else {
      se = (v > 0.0 ? std::sqrt(v) : 0.0) * sqrtsig * (one ? 2.5 : 1.0);
      t = se > 0.0 ? e / se : 0.0;
      wrtfmt(out, "(a,a,t25,f14.4,:f16.5,:f13.2)", lpfx, dlbl, e, se, t);
    }
    (one ? onent : fullnt) = true;
    if (ludg) {
      std::string key(T);
      key += '$';
      key += dn;
      drvadd(drv, key, e, se, t, !anyest);
      if (runctl.errflg) return;
    }
  }

  if (lprt) {
    rgrule(out, w);
    if (anyrgm) prtrgn(out, kinds, true);
    if (shse && fullnt) {
      wrtfmt(out, "()");
      wrtfmt(out, "('  *For full trading-day effects, the derived ','parameter estimate',/,'   is obtained indirectly as minus the sum of the',' directly estimated',/,'   parameters that define the effect.')");
    }
    if (shse && onent) {
      wrtfmt(out, "()");
      wrtfmt(out, "(' **For the one coefficient trading-day effect, the ','derived',/,'   parameter estimate is obtained indirectly as minus ','-2.5 times',/,'   the directly estimated parameter that defines ','the effect.')");
    }
  }

  if (ludg && !drvkey(udg, "nxregderived: ", drv)) return;

  // The tests of the groups.
  if (shse && m.regset <= 2 && (lprt || ludg)) {
    bool lhdr = true;
    for (int g = 1; g <= m.ngrp; ++g) {
      const int c0 = m.grpptr[static_cast<std::size_t>(g - 1)];
      const int c1 = m.grpptr[static_cast<std::size_t>(g)] - 1;
      if (c1 <= c0 || m.coltyp[static_cast<std::size_t>(c0)] == 16) continue;
      int tlen = 0;
      strlel(m.gttchr, m.gttptr.data(), m.ngttl, g, title, tlen);
      if (runctl.errflg) return;
      const std::string_view T(title.data(), static_cast<std::size_t>(tlen));
      int df = c1 - c0 + 1, nest = 0, idf = NOTSET;
      for (int i = c0; i <= c1; ++i) {
        const int k = idx[static_cast<std::size_t>(i)];
        if (k == NOTSET) continue;
        ++nest;
        if (idf == NOTSET) idf = k;
      }
      if (m.regset == 2) df = nest;
      double chi2 = 0.0, pval = 0.0;
      int info = 0;
      if (idf != NOTSET) wldchi(cov.data(), c0, c1, chi2, pval, idx.data(), true, info);
      if (runctl.errflg) return;
      savchi(ludg && info == 0, false, lhdr, w, idf, T, info != 0, df, chi2, pval, "Regressors", "chi$");
      if (runctl.errflg) return;
      if (lprt) {
        prtchi(out, lhdr, w, idf, T, info != 0, df, chi2, pval, "Regressors");
        if (runctl.errflg) return;
        lhdr = false;
      }
    }
    chigrp(cov.data(), idx.data(), ludg, lprt, lhdr, w, true);
    if (runctl.errflg) return;
    if (lprt && !lhdr) rgrule(out, w);
  }

  if (shse) {
    if (lsvcm) {
      svrgcm(TBLXRC, m.nspobs - m.nlost - xrgexc.nxexcl, cov.data(), idx.data());
      if (runctl.errflg) return;
    }
    if (lprcm && m.regset < 3) {
      cormtx(cov.data(), idx.data());
      if (runctl.errflg) return;
    }
  }

  if (lprt) wrtfmt(out, "(/, ' Variance',e33.5)", r.sigsq);
  if (sunit > 0) {
    wrtfmt(sunit, "(sp,'$variance:',/,'ols',a,e21.14)", tab, r.sigsq);
    if (runctl.sspst == SSPNON && runctl.histst == HSTNON) {
      fclose(sunit);
      fhsav = 0;
    } else {
      wrtfmt(sunit, "('$tesselregression$span: ',a,' to ',a)", label(xrgopt.xspbeg, m.sp),
             label(xrgopt.xspend, m.sp));
      wrtfmt(sunit, "(1x,a)", "-----");
    }
  }
}

}  // namespace hv
