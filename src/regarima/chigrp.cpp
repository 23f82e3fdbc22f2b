/*
** The chi-square tests of combined groups of regressors (chigrp, see
** chitst.h): the groups of the regression are sorted into families by
** the type code of their first column (user-defined, with their holiday
** and trading-day kinds; trading day and length of period, with the
** plain, "before" and "after" regimes; seasonal), and each family that
** spans more than one group (or more than one column, for some user
** kinds) gets one Wald test over its columns, in a fixed order.
**
** Invariant: the model store is only read.  The kind of a user-defined
** column is the user type of its regressor, counted from the first
** user-defined column of the regression.
*/
#include <array>
#include <cassert>
#include <cstddef>
#include <initializer_list>
#include <string>
#include <string_view>

#include "core/runrec.h"
#include "hvlimits.h"
#include "records/optrec.h"
#include "records/rgmodel.h"
#include "regarima/chitst.h"
#include "regarima/rgtype.h"
#include "regarima/rgvars.h"
#include "results/tstkey.h"

namespace hv {

namespace {

// The groups of one family: their number and the first column of the
// first group to the last column of the last.
struct Family {
  int n = 0, lo = 0, hi = 0;
  void add(int a, int z) {
    if (n == 0) lo = a;
    hi = z;
    ++n;
  }
  int ncol() const { return n > 0 ? hi - lo + 1 : 0; }
  bool same(const Family& o) const { return lo == o.lo && hi == o.hi; }
};

bool in(int t, std::initializer_list<int> set) {
  for (int s : set)
    if (s == t) return true;
  return false;
}

bool alltdt(int t) {
  return in(t, {4, 8, 21, 25, 32, 36, 5, 6, 7, 9, 22, 23, 24, 26, 33, 34, 35, 37, 41, 42, 43, 46,
                47, 48});
}

// The state of one call: the user kinds in use and the switches of the
// key and printed lines.
struct Chictx {
  const double* cov;
  const int* colmap;
  bool lsav, lprt;
  bool& lhdr;
  int nwidth;
  const int* utyp;  // user types, slot 0 unused
  int nutyp;        // their count
  int usr1;         // first user-defined column, 0 when none

  // The kind of column j: its user type for a user-defined column (0
  // when it has no user regressor), its type code otherwise.
  int ctype(int j) const { return colknd(j, utyp, nutyp, usr1); }

  // One test over the columns lo..hi that inc selects.
  template <class Inc>
  void test(int lo, int hi, Inc inc, bool lall, std::string_view label) {
    std::array<int, PB + 1> map;
    map.fill(NOTSET);
    int df = 0, idf = NOTSET;
    for (int j = lo; j <= hi; ++j) {
      if (!inc(j)) continue;
      const int c = colmap[j];
      map[static_cast<std::size_t>(j)] = c;
      if (c == NOTSET) continue;
      ++df;
      if (idf == NOTSET) idf = c;
    }
    double chi2 = 0.0, pval = 0.0;
    int info = 0;
    if (idf != NOTSET) wldchi(cov, lo, hi, chi2, pval, map.data(), lall, info);
    const std::string_view lbl = label.substr(0, static_cast<std::size_t>(PGRPTL));
    savchi(lsav && info == 0, false, lhdr, nwidth, idf, lbl, info != 0, df, chi2, pval,
           "Regressors", "chi$");
    if (lprt) {
      prtchi(iounit.outunt, lhdr, nwidth, idf, lbl, info != 0, df, chi2, pval, "Regressors");
      lhdr = false;
    }
  }
};


}  // namespace

void chigrp(const double* cov, const int* colmap, bool lsav, bool lprt, bool& lhdr, int nwidth,
            bool lxrg) {
  const Rgmdsc& m = rgmdsc;
  Chictx x{cov,
           colmap,
           lsav,
           lprt,
           lhdr,
           nwidth,
           lxrg ? xrgusr.xutyp.data() : usrrgr.usrtyp.data(),
           lxrg ? xrgusr.nxu : usrrgr.nusr,
           0};

  // 1. The families.
  Family usr, uhol, utd, alltd, base, bef, aft, seas;
  int nhknd = 0, nothu = 0, prvknd = 0;
  std::string_view bttl, rttl, attl;
  for (int g = 1; g <= m.ngrp; ++g) {
    const int a = m.grpptr[static_cast<std::size_t>(g - 1)];
    const int z = m.grpptr[static_cast<std::size_t>(g)] - 1;
    const int t = m.coltyp[static_cast<std::size_t>(a)];
    if (isusrt(t)) {
      usr.add(a, z);
      if (x.usr1 == 0) x.usr1 = a;
      const int k = x.ctype(a);
      if (k >= 57 && k <= 60) {
        alltd.add(a, z);
        if (k == 57) utd.add(a, z);
      } else if (k >= 49 && k <= 53) {
        uhol.add(a, z);
        if (k != prvknd) ++nhknd;
      } else if (k != 38) {
        ++nothu;
      }
      // Remembered from every user group, wherever it lies.
      prvknd = k;
    } else if (alltdt(t)) {
      alltd.add(a, z);
      if (in(t, {4, 5, 6, 7, 8, 9, 41})) {
        base.add(a, z);
        bttl = group_title(g);
      } else if (in(t, {21, 22, 23, 24, 25, 26, 42})) {
        bef.add(a, z);
        rttl = group_title(g);
      } else if (in(t, {32, 33, 34, 35, 36, 37, 43})) {
        aft.add(a, z);
        attl = group_title(g);
      }
    } else if (in(t, {2, 3, 19, 20, 30, 31})) {
      seas.add(a, z);
    }
  }
  // The titles are views into the store; copied before any test runs.
  const std::string bttls(bttl), rttls(rttl), attls(attl);

  // Whether any column of lo..hi that inc selects has a kind in set.
  auto any = [&x](int lo, int hi, auto inc, std::initializer_list<int> set) {
    for (int j = lo; j <= hi; ++j)
      if (inc(j) && in(x.ctype(j), set)) return true;
    return false;
  };

  // 2. The tests, in order.
  auto isuhol = [&x](int j) {
    const int k = x.ctype(j);
    return isusrt(rgmdsc.coltyp[static_cast<std::size_t>(j)]) && k >= 49 && k <= 53;
  };
  if (uhol.ncol() > 1 && nhknd < usr.n) {
    // Only a test of two or more holiday kinds adds to the tests of the
    // single groups.
    int nknd = 0;
    for (int k = 49; k <= 53; ++k) {
      bool seen = false;
      for (int j = uhol.lo; j <= uhol.hi && !seen; ++j) seen = isuhol(j) && x.ctype(j) == k;
      if (seen) ++nknd;
    }
    if (nknd >= 2) x.test(uhol.lo, uhol.hi, isuhol, nhknd < 2, "All User-defined Holiday Regressors");
  }

  if (base.n > 1 && base.hi < alltd.hi) {
    auto inc = [&x](int j) { return in(x.ctype(j), {4, 5, 6, 7, 8, 9, 41, 46}); };
    const std::string lbl =
        tdlbl(any(base.lo, base.hi, inc, {7}), any(base.lo, base.hi, inc, {5, 6, 9}), bttls);
    x.test(base.lo, base.hi, inc, false, lbl);
  }

  if (bef.n > 1 && !bef.same(alltd)) {
    const bool tdp = priadj.tdpres;
    auto inc = [&x, tdp](int j) {
      const int k = x.ctype(j);
      return in(k, {21, 22, 23, 24, 25, 26, 42, 47, 5, 6, 7, 9}) ||
             (tdp && in(k, {4, 8, 41, 46}));
    };
    const bool lom = any(bef.lo, bef.hi, inc, {22, 23, 26}) ||
                     (tdp && any(bef.lo, bef.hi, inc, {5, 6, 7, 9}));
    const std::string lbl = tdlbl(any(bef.lo, bef.hi, inc, {24}), lom, rttls);
    x.test(bef.lo, bef.hi, inc, false, lbl);
  }

  if (aft.n > 1 && !aft.same(alltd)) {
    auto inc = [&x](int j) { return in(x.ctype(j), {32, 33, 34, 35, 36, 37, 43}); };
    const std::string lbl =
        tdlbl(any(aft.lo, aft.hi, inc, {35}), any(aft.lo, aft.hi, inc, {33, 34, 37}), attls);
    x.test(aft.lo, aft.hi, inc, false, lbl);
  }

  if (usr.n > 0 && utd.ncol() > 1) {
    auto inc = [&x](int j) {
      return isusrt(rgmdsc.coltyp[static_cast<std::size_t>(j)]) && x.ctype(j) == 57;
    };
    x.test(utd.lo, utd.hi, inc, utd.n < 2, "User-defined Trading Day Regressors");
  }

  if (alltd.n > 1) {
    auto inc = [&x](int j) {
      const int k = x.ctype(j);
      return alltdt(k) || (k >= 57 && k <= 60);
    };
    bool user = true;
    for (int j = alltd.lo; j <= alltd.hi; ++j)
      if (inc(j) && !(x.ctype(j) >= 57 && x.ctype(j) <= 60)) user = false;
    std::string lbl = "Combined ";
    if (user) lbl += "User-Defined  ";
    lbl += "Trading Day ";
    if (any(alltd.lo, alltd.hi, inc, {7, 24, 35, 60}))
      lbl += "and Leap Year ";
    else if (any(alltd.lo, alltd.hi, inc, {5, 6, 9, 22, 23, 26, 33, 34, 37, 58, 59}))
      lbl += m.sp == 4 ? "and Length of Quarter " : "and Length of Month ";
    lbl += "Regressors";
    x.test(alltd.lo, alltd.hi, inc, false, lbl);
  }

  if (seas.n > 1) {
    auto inc = [&x](int j) { return in(x.ctype(j), {2, 3, 19, 20, 30, 31}); };
    const int t = m.coltyp[static_cast<std::size_t>(seas.lo)];
    x.test(seas.lo, seas.hi, inc, false,
           t == 20 || t == 31 ? "Combined Trigonometric Seasonal Regressors"
                              : "Combined Seasonal Regressors");
  }

  if (usr.n > 1 || (usr.n == 1 && usr.ncol() - 1 >= nothu)) {
    x.test(usr.lo, usr.hi, [](int) { return true; }, usr.n < 2,
           usr.n > 1 ? "All User-defined Regressors" : "User-defined Regressors");
  }
}

}  // namespace hv
