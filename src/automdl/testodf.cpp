/*
** testodf (see automd.h): the overdifferencing test of the final checks
** of the automatic selection.
**
** The coefficient slots tested are those of the model as it was estimated
** on entry, counted from the orders before any reduction of this call.
*/
#include <array>
#include <cmath>
#include <string>

#include "automdl/amdfit.h"
#include "automdl/amdid.h"
#include "automdl/automd.h"
#include "automdl/pass0.h"
#include "core/messages.h"
#include "core/runrec.h"
#include "core/strlst.h"
#include "output/tblcat.h"
#include "platform/fmtio.h"
#include "records/optrec.h"
#include "records/rgmodel.h"
#include "records/sftres.h"
#include "regarima/armops.h"
#include "regarima/chitst.h"
#include "regarima/estim.h"
#include "regarima/rgvars.h"
#include "util/numlib.h"

namespace hv {

namespace {

// The sum of an operator's MA coefficients has to lie closer to 1 than this. A sum of 1 puts a
// unit root in the MA polynomial, which cancels a difference of the same kind. A sum of 0.9995 is
// 0.0005 away and counts as overdifferenced, while 0.998 is 0.002 away and passes.
constexpr double ODFTOL = 0.001;

// Zero stands for no such group; testodf skips the F test on it, and seasft needs a number of at
// least 1 to index grpptr.
int seasonal_group() {
  const Rgmdsc& m = rgmdsc;
  if (m.ngttl == 0) return 0;
  return fndnam(true, m.gttchr, m.gttptr.data(), 1, m.ngttl, "Seasonal");
}

// The name of seasonal column k of period sp: a month, else the period
// with its English ordinal suffix.
std::string seasnm(int k, int sp) {
  static const char* mon[12] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
  if (sp == 12) return mon[k - 1];
  // The last two digits single out the teens, which keep "th": 12 and 112 give "12th" and "112th",
  // while 22 gives "22nd".
  const int h = k % 100;
  const char* suf = "th";
  if (h < 11 || h > 13) {
    if (k % 10 == 1) suf = "st";
    if (k % 10 == 2) suf = "nd";
    if (k % 10 == 3) suf = "rd";
  }
  return std::to_string(k) + suf;
}

// The F test of the seasonal group g; its columns go when its p-value is
// above 0.05.  True when they went.
bool seasft(int g, int nrow, bool lprt) {
  const Rgmdsc& m = rgmdsc;
  Rgmnum& r = rgmnum;
  std::array<double, PXPX + 1> cov{};
  std::array<int, PB + 1> idx{};
  int nfix = 0;
  // Maps each regression column to its place among the columns that are not fixed. With four
  // columns and the second fixed, idx becomes 1, NOTSET, 2, 3.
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
  // With no column to estimate, or a residual variance down at rounding level, nothing is inverted
  // and cov stays zero.
  if (nbe >= 1 && r.sigsq > 2.0 * dpmpar(1)) {
    // The packed triangle includes one more row than the regressors: 11 of them give 12 * 13 / 2 =
    // 78 elements. dppdi inverts in place, so it works on a copy and the stored factor survives.
    const int len = (nbe + 1) * (nbe + 2) / 2;
    for (int i = 1; i <= len; ++i) cov[static_cast<std::size_t>(i)] = r.xpxpk[static_cast<std::size_t>(i)];
    std::array<double, 3> det{};
    dppdi(cov.data(), nbe, det.data(), 1);
  }
  // Preset so that a p-value left by an earlier test cannot decide this one. The negated
  // comparison below also keeps the columns when the value is not a number.
  sftres.sfpval = DNOTST;
  sftest(cov.data(), idx.data(), lprt, false, false);
  if (runctl.errflg) return false;
  if (!(sftres.sfpval > 0.05)) return false;
  const int c0 = m.grpptr[static_cast<std::size_t>(g - 1)];
  const int nc = m.grpptr[static_cast<std::size_t>(g)] - c0;
  dlrgef(c0, nrow, nc);
  if (runctl.errflg) return false;
  if (lprt) wrtfmt(iounit.outunt, "(' ',a)", "Seasonal regressors removed from model");
  return true;
}

}  // namespace

void testodf(Amdwrk& w, Amdord& cur, bool lpass, bool lotl, bool lnoprt, bool& lout, bool& chg,
             bool lprt) {
  const Rgmdsc& m = rgmdsc;
  const Amdopt& o = amdopt;
  const int out = iounit.outunt;
  // 1. The slots of the MA operators as estimated.
  chg = false;
  // The slots run nonseasonal AR, seasonal AR, nonseasonal MA, seasonal MA. For (2 1 1)(0 1 1) ma1
  // is off + 2, so the nonseasonal sum reads slot off + 3 and the seasonal one slot off + 4.
  const int off = armoff();
  const int ma1 = off + cur.p + cur.bp;
  const int sma1 = ma1 + cur.q;
  auto sum = [](int from, int n) {
    double s = 0.0;
    for (int i = from + 1; i <= from + n; ++i) s += rgmnum.armcof[static_cast<std::size_t>(i)];
    return s;
  };
  const int q0 = cur.q, bq0 = cur.bq;
  // 2. Nonseasonal.
  if (cur.d >= 1 && q0 >= 1) {
    if (lprt) wrtfmt(out, "(/,' ',a)", " Checking for nonseasonal overdifferencing.");
    if (std::fabs(sum(ma1, q0) - 1.0) < ODFTOL) {
      chg = true;
      if (lprt) wrtfmt(out, "(' ',a)", "  Reduce order of nonseasonal MA, nonseasonal differencing.");
      --cur.d;
      --cur.q;
      if (lprt) prtord(cur);
      // Differencing wipes out a constant, so a model with one difference less may need one of its
      // own. It is added only when checkmu allows it; otherwise the user is told.
      if (amdcon(true) == 0) {
        if (o.amchmu) {
          if (lprt) wrtfmt(out, "(' ',a)", "  Add constant term.");
          adrgef(DNOTST, "Constant", "Constant", 1, false, false);
          if (runctl.errflg) return;
        } else {
          const int u = lnoprt && !lprt ? 0 : out;
          const int e = iounit.errunt;
          writln("NOTE: Due to a reduction in the order of regular differencing, a constant term", u, e,
                 true);
          writln("      should be added to the regARIMA model.", u, e, false);
          writln("      Either rerun the spec file with checkmu = yes in the automdl spec, or", u, e,
                 true);
          writln("      add a constant regressor to the regARIMA model via the regression spec.", u, e,
                 false);
        }
      }
    }
  }
  // 3. Seasonal.
  if (cur.bd >= 1 && bq0 >= 1 && o.amsovd) {
    if (lprt) wrtfmt(out, "(/,' ',a)", " Checking for seasonal overdifferencing.");
    if (std::fabs(sum(sma1, bq0) - 1.0) < ODFTOL) {
      chg = true;
      if (lprt) wrtfmt(out, "(' ',a)", "  Reduce order of seasonal MA, seasonal differencing.");
      --cur.bd;
      --cur.bq;
      if (lprt) {
        prtord(cur);
        wrtfmt(out, "(' ',a)", "  Add seasonal regressors.");
      }
      // One column fewer than the period, since a full set would be collinear with a constant: a
      // monthly series gets Jan to Nov. They take over the fixed seasonal pattern that the dropped
      // seasonal difference used to remove.
      if (m.sp > 1)
        for (int k = 1; k < m.sp; ++k) {
          adrgef(DNOTST, seasnm(k, m.sp), "Seasonal", 2, false, false);
          if (runctl.errflg) return;
        }
    }
  }
  // 4.
  if (!chg) {
    if (lprt)
      wrtfmt(out, "(a,f6.3,a,a)", "   Nonseasonal MA not within ", ODFTOL, " of 1.0 - model ",
             "passes test.");
    return;
  }
  // 5. The changed model.
  clrarm();
  bool lok = true;
  setarm(cur.p, cur.d, cur.q, cur.bp, cur.bd, cur.bq, lok);
  if (runctl.errflg) return;
  if (!lok) {
    abend();
    return;
  }
  amdmat(w.y, w.ny, *w.nrow);
  if (runctl.errflg) return;
  // dlsreg changes the regression, which outdates the matrix just built, so it is built a second
  // time before the fit.
  if (m.nautol > 0) {
    dlsreg(*w.nrow);
    if (runctl.errflg) return;
    amdmat(w.y, w.ny, *w.nrow);
    if (runctl.errflg) return;
  }
  if (!amdcnv(w, mdlopt.estprm, lprt)) return;
  if (lotl && !o.amnoao) {
    bool ok = true;
    amidot(w.a, *w.na, w.y, w.ny, *w.nrow, *w.nobs, lout, ok, w.otludg);
    if (runctl.errflg) return;
  }
  // frome marks the paths where the fit already made stands unless the F test removes the seasonal
  // columns. Without it, chkmu has left no constant and the last fit runs whatever the F test
  // says, or even when there is none.
  bool ftest = false, frome = false;
  if (o.amchmu) {
    chkmu(w.y, w.ny, w.a, *w.nobs, *w.na, *w.nrow, lpass, lprt);
    if (runctl.errflg) return;
    if (amdcon(true) == 0) {
      ftest = o.amsovd && seasonal_group() > 0;
    } else {
      if (!o.amsovd) return;
      frome = true;
    }
  } else {
    if (!o.amsovd) return;
    frome = true;
  }
  if (frome) {
    if (seasonal_group() == 0) return;
    ftest = true;
  }
  if (ftest) {
    const int g = seasonal_group();
    const bool gone = seasft(g, *w.nrow, lprt);
    if (runctl.errflg) return;
    if (gone) {
      amdmat(w.y, w.ny, *w.nrow);
      if (runctl.errflg) return;
    } else if (frome) {
      return;
    }
  }
  // g.
  amdcnv(w, mdlopt.estprm, lprt);
}

}  // namespace hv
