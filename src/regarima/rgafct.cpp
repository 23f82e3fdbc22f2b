/*
** rgafct and rgatdf: the trading-day factors by type of month (tdftbl)
** from the regARIMA trading-day regressors (tdfac, tdfac2, tdlpf,
** tdlpf2) and from the irregular-component regression (xtdfac, xtdfac2),
** which table F 4 prints side by side (see rgeff.h).
**
** The periods split at a trading-day change of regime: the first part
** fills the tables of the model's regime, the second (used only with a
** plain trading-day regressor beside the change, or regime kind 2) the
** tables of the other regime.  The first period of each type of month
** fills its entry; later periods of the same type leave it.
*/
#include <algorithm>
#include <array>

#include "core/dates.h"
#include "core/runrec.h"
#include "core/strlst.h"
#include "core/vecutl.h"
#include "records/adjopt.h"
#include "records/mastat.h"
#include "records/optrec.h"
#include "records/rgmodel.h"
#include "records/serspn.h"
#include "regarima/rgeff.h"
#include "regarima/rgvars.h"
#include "regarima/trnfcn.h"

namespace hv {

namespace {

// The parts of periods i1..i2 (dates from begdate): part 1 first1..last1,
// part 2 first2..last2 (empty when first > last, or unused).
struct Parts {
  int f1, l1, f2, l2;
};

Parts split(const Date& begdate, int i1, int i2) {
  const Priadj& pa = priadj;
  if (!pa.tdrgm) return {i1, i2, 1, 0};
  int a = 0;
  dtdiff(pa.tdrgdt, begdate, rgmdsc.sp, a);
  a = std::clamp(a, i1 - 1, i2);
  Parts p = pa.tdrgkd == -1 ? Parts{a + 1, i2, i1, a} : Parts{i1, a, a + 1, i2};
  if (!(pa.tdpres || pa.tdrgkd == 2)) {
    p.f2 = 1;
    p.l2 = 0;
  }
  return p;
}

// Sum of coefficient x column over at most six columns of group g into e(1..n).
void group_effect(int g, int n, double* e) {
  const Rgmdsc& m = rgmdsc;
  const int c1 = m.grpptr[static_cast<std::size_t>(g - 1)];
  const int nc = std::min(6, m.grpptr[static_cast<std::size_t>(g)] - c1);
  for (int t = 1; t <= n; ++t)
    for (int j = c1; j < c1 + nc; ++j)
      e[t] += rgmnum.regcof[static_cast<std::size_t>(j)] *
              rgmnum.regmat[static_cast<std::size_t>((t - 1) * m.ncxy + j)];
}

int group_type(int g) {
  return rgmdsc.coltyp[static_cast<std::size_t>(rgmdsc.grpptr[static_cast<std::size_t>(g - 1)])];
}

void fill(int i, double v, std::array<double, NMTYPE + 1>& tab) {
  if (i < 1 || i > PLEN) return;
  const int code = mntarr.mtcode[static_cast<std::size_t>(i)];
  if (code < 1 || code > NMTYPE) return;
  double& e = tab[static_cast<std::size_t>(code)];
  if (fpeq(e, DNOTST)) e = v;
}

void fill_leap(int i, double v, std::array<double, 3>& tab) {
  if (i < 1 || i > PLEN) return;
  const int code = mntarr.mtcode[static_cast<std::size_t>(i)];
  const int k = code >= 22 ? 1 : (code >= 15 ? 2 : 0);  // leap year first, then the common year's
  if (k > 0 && fpeq(tab[static_cast<std::size_t>(k)], DNOTST)) tab[static_cast<std::size_t>(k)] = v;
}

}  // namespace

void rgafct(int igrp, const Date& begdate, int n, int itype, double lam) {
  if (igrp < 1) {
    mntarr.mtcode[1] = 0;
    return;
  }
  const Rgmdsc& m = rgmdsc;
  n = std::min(n, PLEN);
  static std::array<double, PLEN + 1> etd, elp;
  std::fill(etd.begin(), etd.end(), 0.0);
  group_effect(igrp, n, etd.data());
  if (priadj.tdrgm && (priadj.tdpres || priadj.tdrgkd == 2)) {
    for (int g = igrp + 1; g <= m.ngrp; ++g) {
      const int t = group_type(g);
      if (t == 21 || t == 25 || t == 32 || t == 36 || t == 42 || t == 43) {
        group_effect(g, n, etd.data());
        break;
      }
    }
  }
  bool said = false;
  if (!invchk(etd.data(), n, itype, lam, etd.data(), said, "trading-day factors")) return;
  bool leap = false;
  if (!priadj.tdlpyr) {
    for (int g = 1; g <= m.ngrp && !leap; ++g) {
      const int t = group_type(g);
      if (t == 7 || t == 24 || t == 35) {
        std::fill(elp.begin(), elp.end(), 0.0);
        group_effect(g, n, elp.data());
        if (!invchk(elp.data(), n, itype, lam, elp.data(), said, "leap-year factors")) return;
        leap = true;
      }
    }
  }
  if (runctl.errflg) return;
  const double x = adjopt.tslmod == 1 ? 1.0 : 100.0;
  const Parts p = split(begdate, 1, n);
  // Row i of the matrix is the period at array position i + off of the
  // month types, which start at the first backcast.
  int off = 0;
  dtdiff(begdate, serspn.xbeg, m.sp, off);
  off += extpos.fbcpos - 1;
  Tdftbl& tt = tdftbl;
  for (int i = p.f1; i <= p.l1; ++i) {
    fill(i + off, x * etd[static_cast<std::size_t>(i)], tt.tdfac);
    if (leap) fill_leap(i + off, x * elp[static_cast<std::size_t>(i)], tt.tdlpf);
  }
  for (int i = p.f2; i <= p.l2; ++i) {
    fill(i + off, x * etd[static_cast<std::size_t>(i)], tt.tdfac2);
    if (leap) fill_leap(i + off, x * elp[static_cast<std::size_t>(i)], tt.tdlpf2);
  }
}

void rgatdf(const double* tdf, const Date& begdate, int i1, int i2, int mode) {
  const Rgmdsc& m = rgmdsc;
  int g = fndnam(false, m.gttchr, m.gttptr.data(), 1, m.ngttl, "Trading Day");
  if (g == 0) g = fndnam(false, m.gttchr, m.gttptr.data(), 1, m.ngttl, "Stock Trading Day");
  if (g == 0) {
    mntarr.mtcode[1] = 0;
    return;
  }
  i1 = std::max(i1, 1);
  i2 = std::min(i2, PLEN);
  auto value = [&](int i) {
    const std::size_t k = static_cast<std::size_t>(i);
    if (mode == 1 || !(mntarr.mlen[k] > 0.0)) return tdf[i];
    return tdf[i] * 100.0 * mntarr.mlenc[k] / mntarr.mlen[k];
  };
  const Parts p = split(begdate, i1, i2);
  for (int i = p.f1; i <= p.l1; ++i) fill(i, value(i), tdftbl.xtdfac);
  for (int i = p.f2; i <= p.l2; ++i) fill(i, value(i), tdftbl.xtdfac2);
}

}  // namespace hv
