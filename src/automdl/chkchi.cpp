/*
** chkchi: the chi-square test of the user-defined holiday groups (see
** automdl/amdsvc.h).  Each group whose first column is of a user
** holiday type (49 to 53) is tested by the Wald statistic of its
** estimated coefficients; a group stays when its p-value is strictly
** below chi2testcv.  A group whose coefficients are all fixed gets no
** statistic and stays.
**
** A removed group takes its regressors out of usrrgr too, each found by
** its column's name (the store need not hold the holiday regressors
** first, nor in the order of the model's columns); a name that does not
** name a user holiday regressor of the store ends the run rather than
** remove another one.
*/
#include <array>
#include <cassert>
#include <cmath>
#include <string>

#include "automdl/aicfit.h"
#include "core/filpool.h"
#include "core/messages.h"
#include "core/runrec.h"
#include "core/strlst.h"
#include "core/vecutl.h"
#include "hvlimits.h"
#include "platform/fmtio.h"
#include "records/optrec.h"
#include "records/rgmodel.h"
#include "regarima/chitst.h"
#include "regarima/rgvars.h"
#include "automdl/amdsvc.h"
#include "results/tstkey.h"
#include "util/numlib.h"

namespace hv {

namespace {

constexpr int NWIDTH = 78;  // the rule of the chi-squared tests table

bool is_uhol(int t) { return t >= 49 && t <= 53; }

}  // namespace

void chkchi(Aicarg& a, bool& fail) {
  Rgmdsc& m = rgmdsc;
  Rgmnum& r = rgmnum;
  const int out = iounit.outunt, lgu = iounit.logunt;

  // 1. The model as it is.
  if (!aicfit(a, false, fail, Aicfail::flag)) return;

  // 2., 3. The covariance of the estimated coefficients and the map of
  // the columns into it.
  std::array<double, PXPX + 1> cov;  // read only when lcov, after it is filled
  std::array<int, PB + 1> idx{};
  int nbe = m.nb, nfix = 0;
  for (int i = 1; i <= m.nb; ++i) {
    const auto ui = static_cast<std::size_t>(i);
    if (m.colfix[ui]) {
      ++nfix;
      idx[ui] = NOTSET;
    } else {
      idx[ui] = i - nfix;
    }
  }
  if (m.regset >= 2) nbe -= nfix;
  const bool lcov = nbe >= 1 && r.sigsq > 2.0 * dpmpar(1);
  if (lcov) {
    const int len = (nbe + 1) * (nbe + 2) / 2;
    assert(len <= PXPX);  // the factor of [X y]'[X y] fits its store
    for (int i = 1; i <= len; ++i) cov[static_cast<std::size_t>(i)] = r.xpxpk[static_cast<std::size_t>(i)];
    std::array<double, 3> det{};
    dppdi(cov.data(), nbe, det.data(), 1);
  }

  // 4. The holiday groups and their tests.
  std::array<int, PGRP + 1> grp{};
  std::array<bool, PGRP + 1> keep{};
  std::array<std::string, PGRP + 1> ttl;
  int ng = 0;
  std::string title(PGRPCR, ' ');
  bool lhdr = true;
  for (int g = 1; g <= m.ngrp && ng < PGRP; ++g) {
    const int c0 = m.grpptr[static_cast<std::size_t>(g - 1)];
    const int c1 = m.grpptr[static_cast<std::size_t>(g)] - 1;
    if (!is_uhol(m.coltyp[static_cast<std::size_t>(c0)])) continue;
    grp[static_cast<std::size_t>(++ng)] = g;
    int tlen = 0;
    strlel(m.gttchr, m.gttptr.data(), m.ngttl, g, title, tlen);
    if (runctl.errflg) return;
    ttl[static_cast<std::size_t>(ng)] = title.substr(0, static_cast<std::size_t>(tlen < 72 ? tlen : 72));
    const std::string& T = ttl[static_cast<std::size_t>(ng)];
    int df = c1 - c0 + 1, nest = 0, idf = NOTSET;
    for (int i = c0; i <= c1; ++i) {
      const int k = idx[static_cast<std::size_t>(i)];
      if (k == NOTSET) continue;
      ++nest;
      if (idf == NOTSET) idf = k;
    }
    if (m.regset == 2) df = nest;
    double chi2 = 0.0, pval = 1.0;
    int info = 0;
    if (idf != NOTSET && lcov) wldchi(cov.data(), c0, c1, chi2, pval, idx.data(), true, info);
    if (runctl.errflg) return;
    const bool notst = idf != NOTSET && (info != 0 || !lcov);
    bool loghdr = lhdr && a.lprt;
    savchi(a.ludg && !notst, a.llog, loghdr, NWIDTH, idf, T, notst, df, chi2, pval,
           "User-defined Holiday Regressors", "chitst$");
    if (a.lprt) prtchi(out, lhdr, NWIDTH, idf, T, notst, df, chi2, pval, "User-defined Holiday Regressors");
    lhdr = false;
    // A group that could not be tested stays.
    keep[static_cast<std::size_t>(ng)] = idf == NOTSET || notst || pval < otlrea.chi2cv;
  }

  // 5. No holiday group.
  if (ng == 0) {
    if (a.lprt) wrtfmt(out, "(//,' No User-defined Holiday Regression groups removed.')");
    return;
  }

  // 6. The groups removed, on the output and in the log.
  bool first = true;
  for (int k = 1; k <= ng; ++k) {
    if (keep[static_cast<std::size_t>(k)]) continue;
    for (int u : {a.lprt ? out : 0, a.llog ? lgu : 0}) {
      if (u == 0) continue;
      if (first)
        wrtfmt(u, "(//,' User-defined Holiday Regression groups removed (at ',             f12.6,' percent level):')",
               100.0 * otlrea.chi2cv);
      wrtfmt(u, "(5x,a)", ttl[static_cast<std::size_t>(k)]);
    }
    first = false;
  }

  // 7. Their columns leave the model and their regressors usrrgr, from the
  // last group on.
  for (int k = ng; k >= 1; --k) {
    if (keep[static_cast<std::size_t>(k)]) continue;
    const int g = grp[static_cast<std::size_t>(k)];
    const int c0 = m.grpptr[static_cast<std::size_t>(g - 1)];
    const int nc = m.grpptr[static_cast<std::size_t>(g)] - c0;
    for (int c = c0 + nc - 1; c >= c0; --c) {
      Usrrgr& u = usrrgr;
      const int iu = u.nusr > 0 ? fndnam(false, u.usrchr, u.usrptr.data(), 1, u.nusr, column_name(c)) : 0;
      if (iu < 1 || iu > u.nusr || !is_uhol(u.usrtyp[static_cast<std::size_t>(iu)])) {
        writln("ERROR: A user-defined holiday regressor to be removed by the chi-square test",
               filpool.scrunt, iounit.errunt, true);
        writln("       is not among the user-defined holiday regressors.", filpool.scrunt,
               iounit.errunt, false);
        abend();
        return;
      }
      dlusrg(iu);
      if (runctl.errflg) return;
    }
    dlrgef(c0, r.nrxy, nc);
    if (runctl.errflg) return;
  }

  // 8., 9. The test is not repeated in the run; the model estimated again.
  usrrgr.nusrhg -= ng;
  if (usrrgr.nusrhg < 0) usrrgr.nusrhg = 0;
  aicfit(a, false, fail, Aicfail::flag);
}

}  // namespace hv
