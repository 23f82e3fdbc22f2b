/*
** The F tests of the trading-day regressors of an estimated regARIMA
** model (tdftest, see chitst.h): one per trading-day group, one per
** regime family of trading-day and length-of-period groups, the combined
** tests over the whole trading-day range and one over the user-defined
** trading-day regressors, each presented by prtft under " F Tests for
** Trading Day Regressors".
**
** Invariant: the model store is only read and nothing is kept.  The
** column maps of the joint tests are local copies of the caller's, with
** every column a test leaves out set to NOTSET.  The kind of a
** user-defined column is the user type of its regressor, counted from
** the first user-defined column of the regression.
*/
#include <array>
#include <cassert>
#include <cstddef>
#include <initializer_list>
#include <string>
#include <string_view>

#include "core/runrec.h"
#include "core/strlst.h"
#include "core/txtutl.h"
#include "hvlimits.h"
#include "platform/fmtio.h"
#include "records/optrec.h"
#include "records/rgmodel.h"
#include "regarima/chitst.h"
#include "regarima/rgtype.h"
#include "util/numlib.h"

namespace hv {

namespace {

constexpr int TDWID = 71;  // the width of the table's rules

bool in(int t, std::initializer_list<int> set) {
  for (int s : set)
    if (s == t) return true;
  return false;
}

// The families of the type codes.
bool isown(int t) { return in(t, {4, 8, 41, 46, 21, 25, 32, 36, 42, 43, 47, 48}); }
bool isbase(int t) { return in(t, {4, 5, 6, 7, 8, 9, 41, 46}); }
bool isbef(int t) { return in(t, {21, 22, 23, 24, 25, 26, 42, 47}); }
bool isaft(int t) { return in(t, {32, 33, 34, 35, 36, 37, 43, 48}); }
bool isutd(int t) { return t >= 57 && t <= 60; }
bool isleap(int t) { return in(t, {7, 24, 35, 60}); }
bool islop(int t) { return in(t, {5, 6, 9, 22, 23, 26, 33, 34, 37, 58, 59}); }

// The groups of one family: their number, the first column of the first
// group to the last column of the last, and the title of the last one.
struct Family {
  int n = 0, lo = 0, hi = 0;
  std::string ttl;
  void add(int a, int z) {
    if (n == 0) lo = a;
    hi = z;
    ++n;
  }
};

// The state of one call: the caller's arguments, the degrees of freedom
// shared by every test and the heading switch of the table.
struct Tdctx {
  const double* cov;
  const int* idx;
  bool lprt, ludg, llog;
  int nobs;  // nspobs - dford
  int df2;   // nobs less the estimated coefficients of the regression
  bool lhdr;
  const int* utyp;  // user types, slot 0 unused
  int nutyp;
  int usr1;  // first user-defined column, 0 when none

  // The kind of column j: its user type for a user-defined column (0
  // when it has no user regressor), its type code otherwise.
  int ctype(int j) const { return colknd(j, utyp, nutyp, usr1); }

  // One test over the columns lo..hi whose kind inc selects: k counts
  // the estimated ones, the first of them is the reference entry.
  template <class Inc>
  void test(int lo, int hi, Inc inc, bool lall, std::string_view label) {
    std::array<int, PB + 1> map;
    map.fill(NOTSET);
    int k = 0, r = NOTSET;
    for (int j = lo; j <= hi; ++j) {
      if (!inc(ctype(j)) || idx[j] == NOTSET) continue;
      map[static_cast<std::size_t>(j)] = idx[j];
      if (k++ == 0) r = idx[j];
    }
    double chi2 = 0.0, pchi = 0.0, f = 0.0, p = 0.0;
    int info = 0;
    if (r != NOTSET) {
      wldchi(cov, lo, hi, chi2, pchi, map.data(), lall, info);
      if (info == 0) {
        f = (chi2 / static_cast<double>(k)) * static_cast<double>(df2) / static_cast<double>(nobs);
        p = fprob(f, k, df2);
      }
    }
    prtft(lprt, lhdr, TDWID, ludg, llog, r, label, "Trading Day", info, k, df2, f, p);
  }
};


}  // namespace

void tdftest(const double* cov, const int* idx, bool lprt, bool ludg, bool llog) {
  const Rgmdsc& m = rgmdsc;

  // The residual degrees of freedom.
  int nest = m.nb;
  if (m.regset == 2)
    for (int j = 1; j <= m.nb; ++j)
      if (idx[j] == NOTSET) --nest;
  Tdctx x{cov,  idx,  lprt, ludg, llog, m.nspobs - m.dford, m.nspobs - m.dford - nest,
          lprt, usrrgr.usrtyp.data(), usrrgr.nusr, 0};

  // 1. The families, and each trading-day group's own test.
  Family base, bef, aft, utd, alltd;
  bool anyusr = false;
  int nown = 0;
  std::string label(static_cast<std::size_t>(PGRPTL), ' ');
  for (int g = 1; g <= m.ngrp; ++g) {
    const int a = m.grpptr[static_cast<std::size_t>(g - 1)];
    const int z = m.grpptr[static_cast<std::size_t>(g)] - 1;
    if (isusrt(m.coltyp[static_cast<std::size_t>(a)])) {
      anyusr = true;
      if (x.usr1 == 0) x.usr1 = a;
    }
    const int t = x.ctype(a);
    Family* fam = isbase(t) ? &base : isbef(t) ? &bef : isaft(t) ? &aft : nullptr;
    if (fam == nullptr && !isutd(t)) continue;
    alltd.add(a, z);
    if (isutd(t)) {
      if (t == 57) utd.add(a, z);
      continue;
    }
    int len = 0;
    strlel(m.gttchr, m.gttptr.data(), m.ngttl, g, label, len);
    if (runctl.errflg) return;
    const std::string_view ttl = std::string_view(label).substr(0, static_cast<std::size_t>(len));
    fam->add(a, z);
    fam->ttl = ttl;
    if (isown(t)) {
      ++nown;
      x.test(a, z, [](int) { return true; }, true, ttl);
    }
  }
  const int j = base.n, k = bef.n, l = aft.n, mu = utd.n, i = alltd.n;

  // Whether a column of lo..hi of a kind that inc selects is also of a
  // kind that is selects.
  auto any = [&x](int lo, int hi, auto inc, auto is) {
    for (int c = lo; c <= hi; ++c) {
      const int t = x.ctype(c);
      if (inc(t) && is(t)) return true;
    }
    return false;
  };
  auto family = [&](const Family& f, auto inc) {
    x.test(f.lo, f.hi, inc, false,
           tdlbl(any(f.lo, f.hi, inc, isleap), any(f.lo, f.hi, inc, islop), f.ttl));
  };
  auto alltdk = [](int t) { return isbase(t) || isbef(t) || isaft(t) || isutd(t); };
  auto combined = [&] {
    std::string s = "Combined Trading Day ";
    if (any(alltd.lo, alltd.hi, alltdk, isleap))
      s += "and Leap Year ";
    else if (any(alltd.lo, alltd.hi, alltdk, islop))
      s += m.sp == 4 ? "and Length of Quarter " : "and Length of Month ";
    x.test(alltd.lo, alltd.hi, alltdk, false, s + "Regressors");
  };

  // 3 to 5. The regime families, and the user-defined trading-day columns
  // of the range when the plain family has no joint test.
  if (j >= 2 && base.hi < alltd.hi)
    family(base, isbase);
  else if (mu > 0 && (k > 0 || l > 0 || j > 0))
    x.test(alltd.lo, alltd.hi, isutd, false, "Combined Trading Day Regressors");
  if (k >= 2 && (bef.lo != alltd.lo || bef.hi != alltd.hi)) family(bef, isbef);
  if (l >= 2 && (aft.lo != alltd.lo || aft.hi != alltd.hi)) family(aft, isaft);

  // 6, 7. The full combined test; without user-defined regressors of any
  // kind nothing follows it (the table then has no closing rule).
  if (i > 1 && mu > 0 && mu < i) combined();
  if (!anyusr) {
    if ((j > 0) + (k > 0) + (l > 0) >= 2) combined();
    return;
  }

  // 8. The user-defined trading-day regressors.
  if (mu > 0 && utd.hi > utd.lo) {
    std::string s = "User-defined Trading Day ";
    if (any(utd.lo, utd.hi, isutd, isleap))
      s += "and Leap Year ";
    else if (any(utd.lo, utd.hi, isutd, islop))
      s += m.sp == 4 ? "and Length of Quarter " : "and Length of Month ";
    x.test(utd.lo, utd.hi, isutd, true, s + "Regressors");
  }

  // 9. The closing rule, and the log's blank line.
  if (lprt && nown > 0) {
    wrtfmt(iounit.outunt, "(' ',120(a))", TxtArr{DASHES.data(), TDWID, 1});
  }
  if (llog) wrtfmt(iounit.logunt, "(' ',120(a))", TxtArr{" ", 1, 1});
}

}  // namespace hv
