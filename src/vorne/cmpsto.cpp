/*
** The component-model store (see cmpsto.h): append, copy, and the model of
** the sum by the summed covariance-generating functions and one spectral
** factorisation.
*/
#include "vorne/cmpsto.h"

#include <algorithm>
#include <cassert>
#include <cmath>
#include <string>

#include "core/messages.h"
#include "core/runrec.h"
#include "vorne/vrndcm.h"
#include "vorne/vrnpoly.h"

namespace hv {

void addcmp(const double* ar, int nar, const double* ma, int nma, double var, Cmpsto& st) {
  assert(nar >= 1 && nar <= PVCMPC && nma >= 1 && nma <= PVCMPC);
  if (st.n >= PVCMP) {
    inpmsg(PERRNP, "nComp pass the MaxComp components", true);
    abend();
    return;
  }
  if (var <= 0.0) return;
  const auto k = static_cast<std::size_t>(st.n + 1);
  std::copy(ar, ar + nar, st.ar[k].begin());
  std::copy(ma, ma + nma, st.ma[k].begin());
  st.nar[k] = nar;
  st.nma[k] = nma;
  st.var[k] = var;
  st.n = st.n + 1;
}

// Appending starts from the count dst had on entry. With dst.n 3 and n 4, rows 4 and 5 are filled,
// then k = 3 would need row 6 and the copy ends with dst.n 5.
void cpycmp(const Cmpsto& src, int n, Cmpsto& dst) {
  const int c0 = dst.n;
  for (int k = 1; k <= n; ++k) {
    if (c0 + k > PVCMP) {
      dst.n = c0 + k - 1;
      return;
    }
    const auto s = static_cast<std::size_t>(k), d = static_cast<std::size_t>(c0 + k);
    dst.ar[d] = src.ar[s];
    dst.ma[d] = src.ma[s];
    dst.nar[d] = src.nar[s];
    dst.nma[d] = src.nma[s];
    dst.var[d] = src.var[s];
  }
  // The test keeps a negative n from lowering the count.
  if (n > 0) dst.n = c0 + n;
}

void cmbcmp(const Cmpsto& st, double* ar, int& nar, double* ma, int& nma, double& var,
            double& err) {
  err = 0.0;
  if (st.n <= 0) {
    ar[0] = 1.0;
    nar = 1;
    ma[0] = 1.0;
    nma = 1;
    var = 0.0;
    return;
  }
  // A single component skips the factorisation, so its coefficients come back exactly as stored.
  if (st.n == 1) {
    nar = st.nar[1];
    nma = st.nma[1];
    std::copy(st.ar[1].begin(), st.ar[1].begin() + nar, ar);
    std::copy(st.ma[1].begin(), st.ma[1].begin() + nma, ma);
    var = st.var[1];
    return;
  }
  std::array<double, PVCMBS> sum{};
  std::array<double, PVCMBP> p{}, t{}, c{};
  int ls = 0;
  // The sum is put over the product of all AR polynomials as common denominator, so the numerator
  // of component i is its MA times the AR of every other component.
  for (int i = 1; i <= st.n; ++i) {
    const auto ii = static_cast<std::size_t>(i);
    int np = st.nma[ii];
    std::copy(st.ma[ii].begin(), st.ma[ii].begin() + np, p.begin());
    for (int j = 1; j <= st.n; ++j) {
      if (j == i) continue;
      const auto jj = static_cast<std::size_t>(j);
      int nt = 0;
      assert(np + st.nar[jj] - 1 <= PVCMBP);
      // The product goes to t first because p is still being read as a factor.
      polmul(st.ar[jj].data(), st.nar[jj], p.data(), np, t.data(), nt);
      std::copy(t.begin(), t.begin() + nt, p.begin());
      np = nt;
    }
    int nc = 0;
    acgfml(p.data(), np, p.data(), np, c.data(), nc);
    assert(nc <= PVCMBS);
    // c is shared by all components. After one with 5 lags, one with 3 must clear c[3] and c[4],
    // or the earlier values would be added again under this variance.
    for (int l = nc; l < ls; ++l) c[static_cast<std::size_t>(l)] = 0.0;
    ls = std::max(ls, nc);
    for (int l = 0; l < ls; ++l)
      sum[static_cast<std::size_t>(l)] += st.var[ii] * c[static_cast<std::size_t>(l)];
  }
  while (ls > 0 && std::fabs(sum[static_cast<std::size_t>(ls - 1)]) < 1e-20) --ls;
  if (ls == 0) {
    ma[0] = 1.0;
    nma = 0;
    var = 0.0;
  } else {
    spcfac(sum.data(), ls, ma, nma, var, 0, 1, std::string(60, ' '), 0, err);
    // On this return ar and nar have not been written, so the caller must test the flag before
    // reading them.
    if (runctl.errflg) return;
  }
  ar[0] = 1.0;
  nar = 1;
  // Factors shared by several components are not cancelled: AR lengths 2 and 3 always give 4.
  for (int i = 1; i <= st.n; ++i) {
    const auto ii = static_cast<std::size_t>(i);
    int nt = 0;
    assert(nar + st.nar[ii] - 1 <= PVCMBP);
    polmul(st.ar[ii].data(), st.nar[ii], ar, nar, t.data(), nt);
    std::copy(t.begin(), t.begin() + nt, ar);
    nar = nt;
  }
}

}  // namespace hv
