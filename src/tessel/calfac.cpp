/*
** calfac, sercmb, mavprp: calendar factors from regression effects (see
** calfac.h).  The effects are summed column by column into the output
** arrays themselves, which are then scaled by the month lengths and made
** into factors in place; nothing is kept between calls but the work
** matrix of mavprp.
*/
#include "tessel/calfac.h"

#include <algorithm>
#include <array>
#include <cassert>
#include <cmath>
#include <cstddef>

#include "core/dates.h"
#include "hvlimits.h"
#include "records/mastat.h"
#include "records/serarr.h"
#include "regarima/regvar.h"

namespace hv {

namespace {

bool tdtype_code(int t) {
  switch (t) {
    case 4: case 7: case 8: case 21: case 24: case 25: case 32: case 35: case 36:
    case 41: case 42: case 43: case 46: case 47: case 48: case 57: case 58: case 59: case 60:
      return true;
    default:
      return false;
  }
}

bool holtype_code(int t) { return t == 10 || t == 11 || t == 12 || t == 29 || t == 49; }

}  // namespace

// The user-defined mean at index k of its values; an index it has no
// value for reads the same period of the nearest year it covers (the
// nearest value when it holds less than a year), so nothing is read
// outside its values.
double umean_at(const Umean& um, int k) {
  if (um.val == nullptr || um.nval <= 0) return 0.0;
  if (k >= 1 && k <= um.nval) return um.val[k];
  const int sp = std::max(um.sp, 1);
  if (um.nval < sp) return um.val[k < 1 ? 1 : um.nval];
  if (k < 1) k += ((1 - k + sp - 1) / sp) * sp;
  if (k > um.nval) k -= ((k - um.nval + sp - 1) / sp) * sp;
  return um.val[k];
}

void sercmb(int n, double* out, const double* x, int pos, const double* lenser, double lenconst,
            bool replace) {
  for (int i = 1; i <= n; ++i) {
    const double y = lenconst > 0.0 ? x[i] / lenconst : x[i] / lenser[pos + i - 1];
    out[i] = replace ? y : out[i] + y;
  }
}

void calfac(double* comb, double* tdf, double* hol, int first, int mode, bool psadd, bool tdpres,
            bool tdwant, bool holpres, bool sup1, int umoff, const int* types, int n, int ldx,
            const double* b, const double* x, int ncol, bool sup2, int ptdsta, bool prod,
            bool holscl, const Umean& um) {
  assert(n >= 0 && n <= PLEN && first >= 1 && first + n - 1 <= PLEN);
  // 1. Outputs cleared.
  for (int i = 1; i <= PLEN; ++i) comb[i] = tdf[i] = hol[i] = 0.0;
  // 2. The trading-day and holiday effects.
  for (int j = 1; j <= ncol; ++j) {
    const int t = types[j];
    double* e = tdtype_code(t) ? tdf : holtype_code(t) ? hol : nullptr;
    if (e == nullptr) continue;
    const double bj = b[j];
    for (int i = 1; i <= n; ++i) e[i] += bj * x[static_cast<std::size_t>(i - 1) * static_cast<std::size_t>(ldx) + static_cast<std::size_t>(j)];
  }
  const Mntarr& mt = mntarr;
  const double* lstar = mt.mlenc.data();
  if ((mode == 0 || mode == 2) && !um.flag) {
    // 3. Ratios: the effects per day of the leap-year-corrected length.
    const double lc = psadd ? mt.mlenm : 0.0;
    if (tdpres) {
      sercmb(n, comb, tdf, first, lstar, lc, false);
      sercmb(n, tdf, tdf, first, lstar, lc, true);
    }
    if (holpres) {
      if ((mode == 2 || (mode == 0 && !psadd)) && tdpres) {
        sercmb(n, comb, hol, first, lstar, 0.0, false);
        sercmb(n, hol, hol, first, lstar, 0.0, true);
      } else {
        for (int i = 1; i <= n; ++i) comb[i] += hol[i];
      }
    }
    for (int i = 1; i <= n; ++i) {
      const auto p = static_cast<std::size_t>(first + i - 1);
      const double l = mt.mlen[p], ls = mt.mlenc[p];
      if (mode == 0 && psadd) {
        hol[i] += 1.0;
        comb[i] += 1.0;
        if (tdpres || tdwant) tdf[i] += 1.0;
      } else if (mode == 0) {
        hol[i] += 1.0;
        if (!tdpres) {
          comb[i] += 1.0;
          if (tdwant) tdf[i] += 1.0;
        } else {
          const double r = ptdsta == 3 ? 1.0 : l / ls;
          tdf[i] += r;
          comb[i] += r;
        }
        if (holpres) {
          if (!sup1 && !sup2 && holscl) {
            const double h = serarr.xrghol[static_cast<std::size_t>(i)];
            hol[i] /= h;
            if (!prod) comb[i] /= h;
          } else if (prod) {
            comb[i] = hol[i] * tdf[i];
          }
        }
      } else {
        hol[i] += 1.0;
        if (!tdpres) {
          comb[i] = std::exp(comb[i]);
          hol[i] = comb[i];
          if (tdwant) tdf[i] = comb[i];
        } else if (!prod) {
          comb[i] = std::exp((l - ls) / ls + comb[i]);
          tdf[i] = comb[i];
        } else {
          tdf[i] = (tdf[i] + 1.0) * l / ls;
          comb[i] = holpres ? hol[i] * tdf[i] : tdf[i];
        }
      }
    }
    return;
  }
  // 4. Differences, or a user-defined mean: the effects unscaled.
  for (int i = 1; i <= n; ++i) {
    double c = tdf[i] + hol[i];
    if (um.flag) {
      c += umean_at(um, umoff + i);
      if (mode == 2) c = std::exp(c);
      if (!um.comb) {
        if (!tdpres)
          hol[i] = c;
        else
          tdf[i] = c;
      }
    }
    comb[i] = c;
  }
}

void mavprp(const double* w, double* a4, int n, int sp, const Date& d1, int mode, bool psadd,
            int ptdsta, const Extpos& ext) {
  const int start = std::max(ext.fbcpos, 1);
  assert(n >= 1 && start + n - 1 <= PLEN);
  constexpr int NC = 6;
  // The contrasts, rows of six (too large for the stack).
  static std::array<double, static_cast<std::size_t>(PLEN) * NC + 1> x;
  static std::array<bool, PLEN + 1> rows;
  static Serbuf comb, tdf, hol;
  rows.fill(true);
  Date d0{};
  addate(d1, sp, start - 1, d0);
  tdcount(d0, sp, n, NC, 1, NC, 0, x.data(), rows.data(), false);
  std::array<double, NC + 1> b{};
  std::array<int, NC + 1> types{};
  for (int j = 1; j <= NC; ++j) {
    b[static_cast<std::size_t>(j)] = w[j] - 1.0;
    types[static_cast<std::size_t>(j)] = 4;
  }
  calfac(comb.data(), tdf.data(), hol.data(), start, mode, psadd, true, false, false, false, 0,
         types.data(), n, NC, b.data(), x.data(), NC, false, ptdsta, true, false, Umean{});
  for (int i = 1; i <= n; ++i) a4[start + i - 1] = tdf[static_cast<std::size_t>(i)];
}

}  // namespace hv
