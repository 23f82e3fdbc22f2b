/*
** The Wald chi-square of a set of regression coefficients (wldchi) and the
** t-value of a group's derived coefficient (grpchi), see chitst.h.
**
** Both read the regression of the model store and the variance of the
** last estimation and change nothing in them; their work space is local.
*/
#include <array>
#include <cassert>
#include <cmath>
#include <cstddef>
#include <string>
#include <utility>

#include "hvlimits.h"
#include "records/rgmodel.h"
#include "regarima/chitst.h"
#include "util/numlib.h"

namespace hv {

namespace {

// Position of element (i, j) of a packed upper triangle, either order.
int pkidx(int i, int j) {
  if (i > j) std::swap(i, j);
  return i + j * (j - 1) / 2;
}

}  // namespace

// The block of the included coefficients is gathered element by element,
// so that a gap among their covariance indices (a fixed or left-out
// column inside the range) needs no special case; the quadratic form is
// |R'^-1 b|^2 with V = R'R.
void wldchi(const double* cov, int i1, int i2, double& chi2, double& pval, const int* colmap,
            bool lall, int& info) {
  (void)lall;
  assert(i1 >= 1 && i2 <= PB);  // caller's promise
  std::array<int, PB + 1> e{};
  std::array<double, PB + 1> b{};
  int k = 0;
  for (int j = i1; j <= i2; ++j) {
    const int c = colmap[j];
    if (c == NOTSET) continue;
    assert(c >= 1);  // caller's promise
    ++k;
    e[static_cast<std::size_t>(k)] = c;
    b[static_cast<std::size_t>(k)] = rgmnum.regcof[static_cast<std::size_t>(j)];
  }
  // No initializer: the loop writes the k (k + 1) / 2 entries the factor
  // and the solve read, and clearing the whole triangle (26 KB) would
  // write stack pages no call needs.
  std::array<double, PB * (PB + 1) / 2 + 1> v;
  for (int t = 1; t <= k; ++t)
    for (int s = 1; s <= t; ++s)
      v[static_cast<std::size_t>(s + t * (t - 1) / 2)] =
          cov[pkidx(e[static_cast<std::size_t>(s)], e[static_cast<std::size_t>(t)])];
  info = 0;
  dppfa(v.data(), k, info);
  if (info != 0) return;
  dppsl(v.data(), k, b.data(), true);
  double ss = 0.0;
  for (int s = 1; s <= k; ++s) ss += b[static_cast<std::size_t>(s)] * b[static_cast<std::size_t>(s)];
  chi2 = ss / rgmnum.sigsq;
  pval = chiprb(chi2, k);
}

// The covariance of the estimated coefficients is the inverse of the
// factored cross products the estimation left in xpxpk (its leading m x m
// part: the estimated columns come first there, in model order).  Every
// estimated column of the group counts, the regression's first estimated
// coefficient included, so that a group whose only estimated column is
// that one still gets its t-value.
double grpchi(int g) {
  const Rgmdsc& md = rgmdsc;
  const Rgmnum& r = rgmnum;
  assert(g >= 1 && g <= md.ngrp);  // caller's promise
  std::array<int, PB + 1> map{};
  int m = 0;
  for (int i = 1; i <= md.nb; ++i)
    map[static_cast<std::size_t>(i)] = md.colfix[static_cast<std::size_t>(i)] ? NOTSET : ++m;
  if (m == 0 || !(r.sigsq > 2.0 * dpmpar(1))) return 0.0;
  const double sigma = std::sqrt(r.sigsq);
  // No initializer: the loop writes the m (m + 1) / 2 entries the inverse
  // and the sums read (clearing all of it would write 27 KB of stack).
  std::array<double, PXPX + 1> cov;
  const int len = m * (m + 1) / 2;
  for (int i = 1; i <= len; ++i) cov[static_cast<std::size_t>(i)] = r.xpxpk[static_cast<std::size_t>(i)];
  std::array<double, 3> det{};
  dppdi(cov.data(), m, det.data(), 1);

  const int a = md.grpptr[static_cast<std::size_t>(g - 1)];
  const int z = md.grpptr[static_cast<std::size_t>(g)] - 1;
  double d = 0.0, v = 0.0;
  int nest = 0;
  for (int i = a; i <= z; ++i) {
    d -= r.regcof[static_cast<std::size_t>(i)];
    const int ci = map[static_cast<std::size_t>(i)];
    if (ci == NOTSET) continue;
    ++nest;
    for (int j = a; j <= z; ++j) {
      const int cj = map[static_cast<std::size_t>(j)];
      if (cj != NOTSET) v += cov[static_cast<std::size_t>(pkidx(ci, cj))];
    }
  }
  if (nest == 0 || !(v > 0.0)) return 0.0;
  return d / (std::sqrt(v) * sigma);
}

int colknd(int j, const int* utyp, int nutyp, int usr1) {
  const int t = rgmdsc.coltyp[static_cast<std::size_t>(j)];
  if (!isusrt(t)) return t;
  const int i = usr1 > 0 ? j - usr1 + 1 : 0;
  return i >= 1 && i <= nutyp ? utyp[i] : 0;
}

std::string tdlbl(bool leap, bool lop, std::string_view ttl) {
  std::string s = "Trading Day  ";
  if (leap)
    s += "+ Leap Year ";
  else if (lop)
    s += rgmdsc.sp == 4 ? "+ Length of Quarter " : "+ Length of Month ";
  const std::size_t p = ttl.find('(');
  if (p != std::string_view::npos) s += ttl.substr(p);
  return s;
}

}  // namespace hv
