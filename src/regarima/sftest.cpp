/*
** The F tests of the seasonal regressors of an estimated regARIMA model
** (sftest, see chitst.h): one per seasonal group, one over all seasonal
** groups together, one over the user-defined seasonal regressors, each
** presented by prtft under " F Tests for Seasonal Regressors" and kept in
** sftres for the automatic modelling.
**
** Invariant: the model store is only read; sftres is the only record
** written.  The column maps of the combined tests are local copies of
** the caller's, with every column the test leaves out set to NOTSET.
*/
#include <array>
#include <cassert>
#include <cstddef>
#include <string>
#include <string_view>

#include "core/runrec.h"
#include "core/strlst.h"
#include "core/txtutl.h"
#include "hvlimits.h"
#include "platform/fmtio.h"
#include "records/optrec.h"
#include "records/rgmodel.h"
#include "records/sftres.h"
#include "regarima/chitst.h"
#include "regarima/rgtype.h"
#include "util/numlib.h"

namespace hv {

namespace {

constexpr int SFWID = 71;  // the width of the table's rules

bool isseas(int t) { return t == 2 || t == 3 || t == 19 || t == 20 || t == 30 || t == 31; }

// The state of one call: the caller's arguments, the degrees of freedom
// shared by every test and the heading switch of the table.
struct Sfctx {
  const double* cov;
  bool lprt, ludg, llog;
  int nobs;  // nspobs - dford
  int df2;   // nobs less the estimated coefficients of the regression
  bool lhdr;

  // One test over the columns lo..hi of map, k estimated coefficients,
  // reference entry r (NOTSET: every coefficient fixed).  F and p go to
  // fst and pst only when the statistic was computed.
  void test(int lo, int hi, const int* map, bool lall, int k, int r, std::string_view label,
            double& fst, double& pst) {
    double chi2 = 0.0, pchi = 0.0, f = 0.0, p = 0.0;
    int info = 0;
    if (r != NOTSET) {
      assert(k >= 1);  // a reference entry is one of the k estimated columns
      wldchi(cov, lo, hi, chi2, pchi, map, lall, info);
      if (info == 0) {
        f = (static_cast<double>(df2) / static_cast<double>(nobs)) * (chi2 / static_cast<double>(k));
        p = fprob(f, k, df2);
        fst = f;
        pst = p;
      }
    }
    prtft(lprt, lhdr, SFWID, ludg, llog, r, label, "Seasonal", info, k, df2, f, p);
  }
};

}  // namespace

// The combined tests take the span from the first to the last column of
// their family; the columns of other kinds inside that span are masked
// in a copy of the map, so that wldchi gathers only the family's block.
void sftest(const double* cov, const int* idx, bool lprt, bool ludg, bool llog) {
  const Rgmdsc& m = rgmdsc;
  const bool part = m.regset == 2;

  // 1. The residual degrees of freedom.
  int nest = m.nb;
  if (part)
    for (int j = 1; j <= m.nb; ++j)
      if (idx[j] == NOTSET) --nest;
  Sfctx x{cov, lprt, ludg, llog, m.nspobs - m.dford, m.nspobs - m.dford - nest, lprt};

  // 2. Each seasonal group, and the span of the seasonal and of the
  // user-defined seasonal columns.
  const int* utyp = usrrgr.usrtyp.data();
  const int nutyp = usrrgr.nusr;
  int usr1 = 0;  // first user-defined column
  auto ukind = [&](int j) {
    const int i = j - usr1 + 1;
    return usr1 > 0 && i >= 1 && i <= nutyp ? utyp[i] : 0;
  };
  int nseas = 0, slo = 0, shi = 0;
  int nusg = 0, ulo = 0, uhi = 0;
  std::string label(static_cast<std::size_t>(PGRPTL), ' ');
  for (int g = 1; g <= m.ngrp; ++g) {
    const int c1 = m.grpptr[static_cast<std::size_t>(g - 1)];
    const int c2 = m.grpptr[static_cast<std::size_t>(g)] - 1;
    const int t = m.coltyp[static_cast<std::size_t>(c1)];
    if (isusrt(t)) {
      if (usr1 == 0) usr1 = c1;
      if (ukind(c1) == 38) {
        if (nusg++ == 0) ulo = c1;
        uhi = c2;
      }
      continue;
    }
    if (!isseas(t)) continue;
    if (nseas++ == 0) slo = c1;
    shi = c2;

    int len = 0;
    strlel(m.gttchr, m.gttptr.data(), m.ngttl, g, label, len);
    if (runctl.errflg) return;
    int k = c2 - c1 + 1, r = idx[c1];
    if (part) {
      k = 0;
      r = NOTSET;
      for (int j = c1; j <= c2; ++j)
        if (idx[j] != NOTSET) {
          ++k;
          r = idx[j];
        }
    }
    x.test(c1, c2, idx, true, k, r, std::string_view(label).substr(0, static_cast<std::size_t>(len)),
           sftres.sff, sftres.sfpval);
  }

  // 3, 4. The combined tests: the columns of lo..hi that inc selects.
  auto combined = [&](int lo, int hi, auto inc, bool lall, std::string_view lbl, double& fst,
                      double& pst) {
    std::array<int, PB + 1> map;
    map.fill(NOTSET);
    int k = 0, r = NOTSET;
    for (int j = lo; j <= hi; ++j) {
      if (!inc(j) || idx[j] == NOTSET) continue;
      map[static_cast<std::size_t>(j)] = idx[j];
      if (k++ == 0) r = idx[j];
    }
    x.test(lo, hi, map.data(), lall, k, r, lbl, fst, pst);
  };
  if (nseas > 1) {
    const int t = m.coltyp[static_cast<std::size_t>(slo)];
    combined(
        slo, shi, [](int j) { return isseas(rgmdsc.coltyp[static_cast<std::size_t>(j)]); }, false,
        t == 20 || t == 31 ? "Combined Trigonometric Seasonal Regressors"
                           : "Combined Seasonal Regressors",
        sftres.sff, sftres.sfpval);
  }
  if (nusg > 0 && uhi > ulo) {
    combined(
        ulo, uhi,
        [&](int j) { return isusrt(m.coltyp[static_cast<std::size_t>(j)]) && ukind(j) == 38; },
        nusg == 1, "User-defined Seasonal Regressors", sftres.usff, sftres.usfpval);
  }

  // 5, 6. The table's closing rule, and the log's blank line.
  if (lprt && nseas > 0) {
    wrtfmt(iounit.outunt, "(' ',120(a))", TxtArr{DASHES.data(), SFWID, 1});
  }
  if (llog) wrtfmt(iounit.logunt, "(' ',120(a))", TxtArr{" ", 1, 1});
}

}  // namespace hv
