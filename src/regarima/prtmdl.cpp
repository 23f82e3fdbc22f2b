/*
** The estimated model report (see estrpt.h): the convergence lines, the
** regression coefficients by group with their derived coefficients, notes
** and group tests, the ARIMA coefficients by factor and lag, and the
** innovation variance, printed on the main output, written as the
** estimates save file (table 63) with its graphics copy, and as keys of
** the diagnostics file.
**
** The covariance of the regression estimates, (X'X)^-1 over the estimated
** columns, is made here for one call from the factor the estimation left
** in rgmnum.xpxpk, and handed to the group tests, the F tests, the
** correlation matrix and its save file.  The t-values of the report are
** left in rgmnum.rgtval for the F tests.
**
** The estimates save file lives across calls while a sliding-spans or
** history analysis is under way: its first pass opens it, later passes
** append to it.  Its unit is trusted only while the pool still has the
** same file open on it, so that a report of a later series or
** specification never writes into a unit the pool has since closed or
** handed to another file (not reentrant).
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
#include "platform/units.h"
#include "records/hstopt.h"
#include "records/logsw.h"
#include "records/optrec.h"
#include "records/rgmodel.h"
#include "regarima/chitst.h"
#include "regarima/estim.h"
#include "regarima/estrpt.h"
#include "regarima/rgnote.h"
#include "regarima/rgtype.h"
#include "regarima/templs.h"
#include "results/savcm.h"
#include "results/tstkey.h"
#include "util/numlib.h"

namespace hv {

namespace {

inline constexpr int PCOLNM = 23;   // characters of a column name the report shows

// Constants, so that no start-up constructor writes them.
constexpr std::string_view BLANK7 = "       ";
constexpr std::string_view FIXED = "(fixed)";

// The estimates save file kept open between the passes of a re-run.
struct Estsav {
  int unit = 0;
  std::string name;
};
HV_CONSTINIT Estsav estunt;

// The unit of the estimates save file, or 0 when the file it was opened
// on is no longer open there.
int est_unit() {
  if (fisopn(estunt.unit, estunt.name)) return estunt.unit;
  estunt = Estsav{};
  return 0;
}

// A count as a key in three columns; a count too wide for them (the
// evaluations of a long search) is written whole rather than as stars.
void count_key(int unit, std::string_view key, int n) {
  if (n >= -99 && n <= 999)
    wrtfmt(unit, "(a,i3)", key, n);
  else
    wrtfmt(unit, "(a,i0)", key, n);
}

inline std::size_t pk(int i, int j) { return static_cast<std::size_t>(i + j * (j - 1) / 2); }

inline bool has(std::string_view s, std::string_view p) { return s.find(p) != std::string_view::npos; }

// The class of a group for its blank line: 1 a single holiday column, 2
// outliers, 0 any other.
int grpcls(int t0, bool one) {
  if (t0 == 11 || t0 == 12 || ((t0 == 10 || t0 == 27 || t0 == 29) && one)) return 1;
  switch (t0) {
    case 13: case 14: case 15: case 39: case 44: case 45: case 54: case 55: case 113: case 114:
      return 2;
    default:
      return 0;
  }
}

// The period of the last seasonal coefficient in words: "Dec" for a
// monthly series, else the number and its ordinal suffix.
std::string last_period(int sp) {
  if (sp == 12) return "Dec";
  std::string s = std::to_string(sp);
  const int r = sp % 100;
  if (r >= 11 && r <= 13) return s + "th";
  switch (sp % 10) {
    case 1: return s + "st";
    case 2: return s + "nd";
    case 3: return s + "rd";
    default: return s + "th";
  }
}

// What one call works with.
struct Call {
  // The covariance of the estimated coefficients, packed.  It lives in
  // prtmdl as a local of its own, not cleared there: regression_part fills
  // or clears the packed triangle of the nbe estimated columns (slots
  // 1 .. (nbe + 1)(nbe + 2)/2) before anything reads it, and every reader
  // reaches it through idx, whose values lie in 1 .. nbe (or NOTSET).
  // A member array would be zeroed whole, 26 KB, by the aggregate
  // initialisation.
  std::array<double, PXPX + 1>& cov;
  bool lest, lprt, lcvok, lsav, lgraph, ludg, lprcm, lsvcm, lprchi, lprvar, lprtls;
  bool chiudg;      // keys of the group tests
  int sunit = 0;    // the estimates save file (0: not written)
  int gunit = 0;    // its graphics copy (0: not written, or the save file itself)
  int neff = 0;     // observations of the likelihood
  std::array<int, PB + 1> idx{};
  double sqrtsig = 0.0;
  bool shse = false;
  int w = 37;
};

// The regression part: the coefficient table with derived coefficients and
// notes, the save lines and keys, the group tests and the services that
// take the covariance.  False when the abort flag was set.
bool regression_part(Call& c, int& lsrun) {
  const Rgmdsc& m = rgmdsc;
  Rgmnum& r = rgmnum;
  const int out = iounit.outunt, udg = iounit.udgunt;
  const char tab = spchar.tabch;
  const double eps = dpmpar(1);

  // The covariance of the estimated coefficients, in model column order.
  int nbe = m.nb;
  int nfix = 0;
  for (int i = 1; i <= m.nb; ++i) {
    const auto ui = static_cast<std::size_t>(i);
    if (m.colfix[ui]) {
      ++nfix;
      c.idx[ui] = NOTSET;
    } else {
      c.idx[ui] = i - nfix;
    }
  }
  if (m.regset >= 2) nbe -= nfix;
  c.sqrtsig = 0.0;
  assert((nbe + 1) * (nbe + 2) / 2 <= PXPX);
  // Without a covariance the standard errors and tests below read zeros.
  const bool have = nbe >= 1 && r.sigsq > 2.0 * eps;
  if (have) c.sqrtsig = std::sqrt(r.sigsq);
  regcov(have, r.xpxpk.data(), nbe, c.cov.data());
  r.rgtval.fill(0.0);

  if (c.lprt) {
    wrtfmt(out, "(/,' Regression Model')");
    rgrule(out, c.w);
    if (c.shse && nbe >= 1)
      wrtfmt(out, "(t30,'Parameter',t47,'Standard',/,' Variable',t31,'Estimate',t50,'Error',t61,'t-value')");
    else
      wrtfmt(out, "(t30,'Parameter',/,' Variable',t34,'Value')");
    rgrule(out, c.w);
  }
  for (int u : {c.sunit, c.gunit}) {
    if (u == 0) continue;
    wrtfmt(u, "('$regression:',/,'$regression$estimates:')");
    wrtfmt(u, "(a,a,a,a,a,a,a,a,a)", "group", tab, "variable", tab, "estimate", tab,
           "standard error", tab, "fixed");
    wrtfmt(u, "(a,a,a,a,a,a,a,a,a)", "-----", tab, "--------", tab, "-----------", tab,
           "--------------", tab, "-----");
  }

  std::string title(PGRPTL, ' '), name(PCOLNM, ' '), label(PGRPTL, ' ');
  std::array<int, 4> kinds{};  // kind of each regime mark, 9 several
  bool anyrgm = false, fullnt = false, onent = false;
  Drvsto drv;
  int prvcls = -1;
  for (int g = 1; g <= m.ngrp; ++g) {
    const int c0 = m.grpptr[static_cast<std::size_t>(g - 1)];
    const int c1 = m.grpptr[static_cast<std::size_t>(g)] - 1;
    const int t0 = m.coltyp[static_cast<std::size_t>(c0)];
    int tlen = 0;
    strlel(m.gttchr, m.gttptr.data(), m.ngttl, g, title, tlen);
    if (runctl.errflg) return false;
    const std::string_view T(title.data(), static_cast<std::size_t>(tlen));
    const int cls = grpcls(t0, c0 == c1);
    int plen = 1;
    for (int i = c0; i <= c1; ++i) {
      const auto ui = static_cast<std::size_t>(i);
      const bool fixd = m.colfix[ui];
      double se = 0.0, t = 0.0;
      if (!fixd) {
        const int k = c.idx[ui];
        se = std::sqrt(c.cov[pk(k, k)]) * c.sqrtsig;
        t = se > 0.0 ? r.regcof[ui] / se : 0.0;
      }
      r.rgtval[ui] = t;
      int nlen = 0;
      strlel(m.colchr, m.colptr.data(), m.ncolnm, i, name, nlen);
      if (runctl.errflg) return false;
      const std::string_view nm(name.data(), static_cast<std::size_t>(nlen));
      const double b = r.regcof[ui];

      if (c.lprt) {
        if (i == c0) {
          if (g > 1 && !(cls != 0 && cls == prvcls)) wrtfmt(out, "()");
          if (T != nm) {
            wrtfmt(out, "(' ',a)", T);
            plen = 3;
          }
        }
        std::string_view pfx = "   ";
        const int ty = m.coltyp[ui];
        if (rgmreg(ty)) {
          pfx = rgmmrk(T, ty, kinds);
          anyrgm = true;
        }
        const std::string_view p(pfx.data(), static_cast<std::size_t>(plen));
        if (fixd)
          wrtfmt(out, "(a,a,t25,f14.4,a16)", p, nm, b, "         (fixed)");
        else if (c.shse)
          wrtfmt(out, "(a,a,t25,f14.4,:f16.5,:f13.2)", p, nm, b, se, t);
        else
          wrtfmt(out, "(a,a,t25,f14.4,:f16.5,:f13.2)", p, nm, b);
      }
      const std::string_view tag = fixd ? FIXED : BLANK7;
      const double sesh = c.shse ? se : 0.0, tsh = c.shse ? t : 0.0;
      for (int u : {c.sunit, c.gunit})
        if (u != 0) wrtfmt(u, "(sp,a,a,a,a,e22.15,a,e22.15,a,a)", T, tab, nm, tab, b, tab, sesh, tab, tag);
      if (c.ludg) {
        int llen = 0;
        grplbl(T, tlen, label, llen, m.coltyp[ui]);
        const std::string_view L(label.data(), static_cast<std::size_t>(llen));
        wrtfmt(udg, "(sp,a,a,a,3(a,e22.15),a,a)", L, "$", nm, ": ", b, " ", sesh, " ", tsh, " ", tag);
      }
    }
    prvcls = cls;

    // The derived coefficient of a full trading-day or seasonal effect, or
    // of a one-coefficient trading-day effect.
    if (!((c.lprt && c.shse) || c.ludg)) continue;
    std::string dn;
    bool one = false, tdname = true;
    if ((T.starts_with("Trading Day") || T.starts_with("Stock Trading Day")) && c1 > c0) {
      dn = "Sun";
    } else if ((T.starts_with("1-Coefficient Trading Day") || T.starts_with("1-Coefficient Stock Trading Day")) &&
               c0 == c1) {
      dn = "Sat/Sun";
      one = true;
    } else if (T.starts_with("Seasonal")) {
      dn = last_period(m.sp);
      tdname = false;
    } else {
      continue;
    }
    const bool plain = tdname ? priadj.tdpres : m.hassrg;
    if ((has(T, "(before") && !plain) || has(T, "(change for before"))
      dn += " I";
    else if (has(T, "(starting") || has(T, "(change for after"))
      dn += " II";
    double e = 0.0;
    if (one) {
      e = -2.5 * r.regcof[static_cast<std::size_t>(c0)];
    } else {
      for (int j = c0; j <= c1; ++j) e -= r.regcof[static_cast<std::size_t>(j)];
    }
    const std::string lpfx = std::string(static_cast<std::size_t>(plen > 2 ? plen - 2 : 0), ' ') +
                             (one ? "**" : " *");
    const std::string dlbl = dn + " (derived)";
    double se = 0.0, t = 0.0;
    bool dfix = false;
    if (r.sigsq > 0.0) {
      bool anyest = false;
      const double v = grpvar(c.cov.data(), c.idx.data(), c0, c1, anyest);
      if (!anyest) {
        dfix = true;
        if (c.lprt) wrtfmt(out, "(a,a,t25,f14.4,a16)", lpfx, dlbl, e, "         (fixed)");
      } else {
        se = (v > 0.0 ? std::sqrt(v) : 0.0) * c.sqrtsig * (one ? 2.5 : 1.0);
        t = se > 0.0 ? e / se : 0.0;
        if (c.lprt) wrtfmt(out, "(a,a,t25,f14.4,:f16.5,:f13.2)", lpfx, dlbl, e, se, t);
      }
    } else if (c.lprt) {
      wrtfmt(out, "(a,a,t25,f14.4,:f16.5,:f13.2)", lpfx, dlbl, e, se);
    }
    (one ? onent : fullnt) = true;
    if (c.ludg) {
      std::string key(T);
      key += '$';
      key += dn;
      drvadd(drv, key, e, se, t, dfix);
      if (runctl.errflg) return false;
    }
  }

  if (c.ludg && !drvkey(udg, "nregderived: ", drv)) return false;

  if (c.lprt) {
    rgrule(out, c.w);
    const bool notes = anyrgm && prtrgn(out, kinds, false);
    if (c.shse && (fullnt || onent)) {
      if (notes) wrtfmt(out, "()");
      if (fullnt)
        wrtfmt(out, "('  *For full trading-day and stable seasonal effects, ','the derived',/,'   parameter estimate is obtained indirectly as minus ','the sum',/,'   of the directly estimated parameters that define the ','effect.')");
      if (onent) {
        if (fullnt) wrtfmt(out, "()");
        wrtfmt(out, "(' **For the one coefficient trading-day effect, the ','derived',/,'   parameter estimate is obtained indirectly as minus ','-2.5 times',/,'   the directly estimated parameter that defines ','the effect.')");
      }
    }
  }

  // The tests of the regression groups.
  if ((c.lprchi || c.chiudg) && m.regset <= 2) {
    bool lhdr = true;
    for (int g = 1; g <= m.ngrp; ++g) {
      const int c0 = m.grpptr[static_cast<std::size_t>(g - 1)];
      const int c1 = m.grpptr[static_cast<std::size_t>(g)] - 1;
      if (c1 <= c0) continue;
      switch (m.coltyp[static_cast<std::size_t>(c0)]) {
        case 16: case 17: case 18: case 40: case 58: case 59: case 60:
          continue;
        default:
          break;
      }
      int tlen = 0;
      strlel(m.gttchr, m.gttptr.data(), m.ngttl, g, title, tlen);
      if (runctl.errflg) return false;
      const std::string_view T(title.data(), static_cast<std::size_t>(tlen));
      int df = c1 - c0 + 1, nest = 0, idf = NOTSET;
      for (int i = c0; i <= c1; ++i) {
        const int k = c.idx[static_cast<std::size_t>(i)];
        if (k == NOTSET) continue;
        ++nest;
        if (idf == NOTSET) idf = k;
      }
      if (m.regset == 2) df = nest;
      double chi2 = 0.0, pval = 0.0;
      int info = 0;
      if (idf != NOTSET) wldchi(c.cov.data(), c0, c1, chi2, pval, c.idx.data(), true, info);
      if (runctl.errflg) return false;
      savchi(c.chiudg && info == 0, false, lhdr, c.w, idf, T, info != 0, df, chi2, pval,
             "Regressors", "chi$");
      if (runctl.errflg) return false;
      if (c.lprchi) {
        prtchi(out, lhdr, c.w, idf, T, info != 0, df, chi2, pval, "Regressors");
        if (runctl.errflg) return false;
        lhdr = false;
      }
    }
    chigrp(c.cov.data(), c.idx.data(), c.chiudg, c.lprchi, lhdr, c.w, false);
    if (runctl.errflg) return false;
    if (c.lprchi && !lhdr) rgrule(out, c.w);
    sftest(c.cov.data(), c.idx.data(), c.lprchi, c.chiudg, logsw[LSWSFT]);
    if (runctl.errflg) return false;
    tdftest(c.cov.data(), c.idx.data(), c.lprchi, c.chiudg, logsw[LSWTFT]);
    if (runctl.errflg) return false;
  }

  if (c.shse) {
    if (c.lsvcm && m.regset <= 2) {
      svrgcm(TBLRCM, c.neff, c.cov.data(), c.idx.data());
      if (runctl.errflg) return false;
    }
    if (c.lprcm && m.regset <= 2) {
      cormtx(c.cov.data(), c.idx.data());
      if (runctl.errflg) return false;
    }
    if (lsrun > 1 && (c.lprtls || c.ludg) && m.regset <= 2) {
      templs(lsrun, c.sqrtsig, c.cov.data(), c.idx.data(), c.lprtls, c.ludg);
      if (runctl.errflg) return false;
    }
  }
  return true;
}

// The ARIMA part and the variance, and the end of the save files.  False
// when the abort flag was set.
bool arima_part(Call& c) {
  const Rgmdsc& m = rgmdsc;
  const Rgmnum& r = rgmnum;
  const int out = iounit.outunt, udg = iounit.udgunt;
  const char tab = spchar.tabch;
  const double eps = dpmpar(1);
  const int nf = m.kptr[3] - 1;
  const auto fp = [](int f) { return rgmdsc.fptr[static_cast<std::size_t>(f)]; };

  if (c.ludg) {
    wrtfmt(udg, "(a,i3)", "nonseasonaldiff: ", m.dnsea);
    wrtfmt(udg, "(a,i3)", "seasonaldiff: ", m.dsea);
    wrtfmt(udg, "(a,i3)", "nmodel: ", fp(nf) - fp(m.kptr[1] - 1));
  }
  const bool cvok = c.lcvok && r.estok && r.sigsq > 2.0 * eps;
  bool armse = cvok;
  const int w2 = cvok ? 53 : 37;
  std::string t1;
  fxdtag(1, m.armfix.data(), fp(m.kptr[0] - 1), fp(nf) - 1, t1);
  const bool allfx = t1 == FIXED;
  if (c.lest && allfx) armse = false;

  const bool phead = c.lprt && (nf > 0 || c.lprvar);
  if (phead) {
    if (m.nb > 0) wrtfmt(out, "()");
    if (!pgctl.rflag) wrtfmt(out, "()");
    wrtfmt(out, "(' ',a,':  ',a)", std::string_view(m.mdlttl.data(), static_cast<std::size_t>(m.mttlen)),
           std::string_view(m.mdltxt.data(), static_cast<std::size_t>(m.mstlen)));
    if (!m.armgiv) {
      if (m.dnsea >= 1) wrtfmt(out, "('   ',a,':',t28,i2)", "Nonseasonal differences", m.dnsea);
      if (m.dsea >= 1) wrtfmt(out, "('   ',a,':',t28,i2)", "Seasonal differences", m.dsea);
    }
    if (armse)
      wrtfmt(out, "(t47,'Standard',/,' Parameter',t31,'Estimate',t49,'Errors')");
    else if (c.lest && allfx)
      wrtfmt(out, "(/,' Parameter',t26,'Value (fixed)')");
    else
      wrtfmt(out, "(/,' Parameter',t34,'Value')");
    rgrule(out, w2);
  }

  if (nf > 0) {
    for (int u : {c.sunit, c.gunit}) {
      if (u == 0) continue;
      wrtfmt(u, "('$arima:',/,'$arima$estimates:')");
      if (armse) {
        wrtfmt(u, "(a,a,a,a,a,a,a,a,a,a,a,a,a)", "operator", tab, "factor", tab, "period", tab, "lag",
               tab, "estimate", tab, "standard error", tab, "fixed");
        wrtfmt(u, "(a,a,a,a,a,a,a,a,a,a,a,a,a)", "--------", tab, "------", tab, "------", tab, "---",
               tab, "--------", tab, "--------------", tab, "-----");
      } else {
        wrtfmt(u, "(a,a,a,a,a,a,a,a,a,a,a)", "operator", tab, "factor", tab, "period", tab, "lag", tab,
               "estimate", tab, "fixed");
        wrtfmt(u, "(a,a,a,a,a,a,a,a,a,a,a)", "--------", tab, "------", tab, "------", tab, "---", tab,
               "--------", tab, "-----");
      }
    }
    std::string lbl(PFCLBL, ' '), ftag, ltag;
    int n = 0;
    bool first = true;
    for (int k = m.armgiv ? 1 : 2; k <= 3; ++k) {
      for (int f = m.kptr[static_cast<std::size_t>(k - 1)]; f <= m.kptr[static_cast<std::size_t>(k)] - 1; ++f) {
        const int s1 = fp(f - 1), s2 = fp(f) - 1;
        fxdtag(2, m.armfix.data(), s1, s2, ftag);
        int len = 0;
        strlel(m.lblchr, m.lblptr.data(), m.nlbl, f, lbl, len);
        if (runctl.errflg) return false;
        const std::string_view label(lbl.data(), static_cast<std::size_t>(len));
        // The operator is the last word of the label, the factor word what
        // stands before it.
        const std::size_t bl = label.rfind(' ');
        const std::string_view oper = bl == std::string_view::npos ? label.substr(label.empty() ? 0 : 1)
                                                                    : label.substr(bl + 1);
        const std::string_view fwrd = bl == std::string_view::npos ? std::string_view() : label.substr(0, bl);
        const int per = m.fctper[static_cast<std::size_t>(f)];
        if (c.lprt) {
          if (!first) wrtfmt(out, "()");
          if (armse)
            wrtfmt(out, "(' ',a,t45,a)", label, ftag);
          else
            wrtfmt(out, "(' ',a,' ',a)", label, ftag);
        }
        first = false;
        for (int j = s1; j <= s2; ++j) {
          const auto uj = static_cast<std::size_t>(j);
          const int lag = m.armlag[uj];
          const double cf = r.armcof[uj];
          fxdtag(3, m.armfix.data(), j, j, ltag);
          const bool fixd = m.armfix[uj];
          double se = 0.0;
          if (!fixd) {
            ++n;
            if (armse) {
              const double d = jacmat[static_cast<std::size_t>(n + (n - 1) * LDJAC)] * r.sigsq;
              se = d > 0.0 ? std::sqrt(d) : 0.0;
            }
          }
          if (c.lprt) {
            if (!armse)
              wrtfmt(out, "('   Lag',i3,' ',a,t19,f20.4)", lag, ltag, cf);
            else if (fixd)
              wrtfmt(out, "('   Lag',i3,f29.4,'         ',a)", lag, cf, ltag);
            else
              wrtfmt(out, "('   Lag',i3,f29.4,f16.5)", lag, cf, se);
          }
          for (int u : {c.sunit, c.gunit}) {
            if (u == 0) continue;
            if (armse)
              wrtfmt(u, "(a,a,a,a,i2.2,a,i2.2,a,sp,e21.14,a,e21.14,a,a)", oper, tab, fwrd, tab, per, tab,
                     lag, tab, cf, tab, se, tab, ltag);
            else
              wrtfmt(u, "(a,a,a,a,i2.2,a,i2.2,a,sp,e21.14,a,a)", oper, tab, fwrd, tab, per, tab, lag, tab,
                     cf, tab, ltag);
          }
          if (c.ludg) {
            const double tv = !fixd && armse && se > 0.0 ? cf / se : 0.0;
            wrtfmt(udg, "(a,a,a,a,i2.2,a,i2.2,a,sp,3(e21.14,a),a)", oper, "$", fwrd, "$", per, "$", lag,
                   ": ", cf, " ", se, " ", tv, " ", ltag);
          }
        }
      }
    }
  }

  // The variance.
  const double sevar = c.neff > 0 ? r.sigsq * std::sqrt(2.0 / c.neff) : 0.0;
  if (phead && c.lprvar) {
    if (nf > 0) wrtfmt(out, "()");
    wrtfmt(out, "(a,e33.5)", " Variance ", r.sigsq);
    wrtfmt(out, "(a,e33.5)", " SE of Var", sevar);
    if (nf > 0) rgrule(out, w2);
  }
  for (int u : {c.sunit, c.gunit})
    if (u != 0) wrtfmt(u, "(sp,'$variance:',//,'mle',a,e21.14,/,'se',a,e21.14)", tab, r.sigsq, tab, sevar);
  if (c.lsav) {
    if (runctl.histst == HSTNON && runctl.sspst == SSPNON) {
      if (c.sunit != 0) fclose(c.sunit);
      estunt = Estsav{};
    } else {
      std::string b(10, ' '), e(10, ' ');
      int nb = 0, ne = 0;
      datlbl(estopt.mdlbeg, m.sp, b, nb);
      if (runctl.errflg) return false;
      datlbl(estopt.mdlend, m.sp, e, ne);
      if (runctl.errflg) return false;
      wrtfmt(c.sunit, "('$modelspan: ',a,' to ',a)", std::string_view(b.data(), static_cast<std::size_t>(nb)),
             std::string_view(e.data(), static_cast<std::size_t>(ne)));
      if ((!hstopt.hsttrn && runctl.histst > HSTNON) || (!sspopt.sstrns && runctl.sspst > SSPNON))
        wrtfmt(c.sunit, "(1x,a)", "-----");
    }
  }
  if (c.gunit != 0) fclose(c.gunit);
  if (c.ludg) {
    const double mle = r.estok ? r.sigsq : 0.0, sev = r.estok ? sevar : 0.0;
    wrtfmt(udg, "(a,e21.14)", "variance$mle: ", mle);
    wrtfmt(udg, "(a,e21.14)", "variance$se: ", sev);
  }
  return true;
}

}  // namespace

void prtmdl(bool lest, bool lprt, bool lcvok, bool lsav, bool lgraph, bool ludg, bool lprcm,
            bool lsvcm, bool lprchi, int& lsrun, bool lprvar, bool lprtls, bool lpritr) {
  const Rgmdsc& m = rgmdsc;
  const Rgmnum& r = rgmnum;
  const int out = iounit.outunt, udg = iounit.udgunt;
  const double eps = dpmpar(1);
  std::array<double, PXPX + 1> cov;  // filled or cleared by regression_part (see Call)
  Call c{cov, lest, lprt, lcvok, lsav, lgraph, ludg, lprcm, lsvcm, lprchi, lprvar, lprtls, ludg};

  // The save file and its graphics copy.
  if (lsav) {
    if (runctl.histst <= HSTREQ && runctl.sspst <= SSPREQ) {
      int fh = 0;
      bool lok = false;
      opnfil(true, false, TBLEST, fh, lok);
      if (runctl.errflg) return;
      if (!lok) {
        abend();
        return;
      }
      estunt.unit = fh;
      estunt.name = uname(fh);
    }
    c.sunit = est_unit();
  }
  if (lgraph) {
    int fh = 0;
    bool lok = false;
    opnfil(true, true, TBLEST, fh, lok);
    if (runctl.errflg) return;
    if (!lok) {
      abend();
      return;
    }
    // The graphics copy may be the save file itself (the same name): its
    // lines are then not written twice, nor is the file closed with it.
    c.gunit = fh == c.sunit || fh == est_unit() ? 0 : fh;
  }
  c.neff = m.nspobs - m.nlost;

  // The convergence lines.
  if (!runctl.auxpas) {
    if (ludg) {
      wrtfmt(udg, "(a,e21.14)", "steplength: ", m.stepsz);
      wrtfmt(udg, "('converged: ',a)", r.estok ? "yes" : "no");
    }
    if (r.estok && lest && m.nestpa > 0) {
      if (lpritr)
        wrtfmt(out, "(/,' Estimation converged in',i5,' ARMA iterations,',i5,' function evaluations.')",
               r.nlitr, r.nfeval);
      else if (lprt)
        wrtfmt(out, "(' Estimation converged in',i5,' ARMA iterations,',i5,' function evaluations.')",
               r.nlitr, r.nfeval);
      if (r.nlitr > 200) {
        const int units[] = {runctl.noprnt ? 0 : out, iounit.errunt};
        for (int u : units)
          wrtfmt(u, "(' NOTE: Maximization of the AR(I)MA model likelihood',' has required more',/,'       than 200 iterations.  This could indicate that',' the model is',/,'       inadequate for the data.')");
      }
      if (ludg) {
        count_key(udg, "niter: ", r.nlitr);
        count_key(udg, "nfev: ", r.nfeval);
      }
    }
  }

  // Standard errors exist only for a successful estimation with a
  // positive variance, and are not shown while differencing orders are
  // being identified.
  const bool seok = r.estok && r.sigsq > 2.0 * eps;
  c.shse = seok && idnopt.ndiff <= 0 && idnopt.nsdiff <= 0;
  c.w = seok ? 78 : 37;
  if (!seok) {
    c.lprchi = false;
    c.chiudg = false;
    lsrun = 0;
  }
  if (ludg) wrtfmt(udg, "(a,i3)", "nreg: ", m.nb);
  if (m.ngrp > 0 && !regression_part(c, lsrun)) return;
  arima_part(c);
}

}  // namespace hv
