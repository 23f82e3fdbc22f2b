/*
** The Hodrick-Prescott split of a series (see wkest.h): its extension by
** the filter's model, the filter run both ways with exact end conditions,
** and the polynomials of the long-term trend's and the cycle's models.
** hpext borrows the module's model for its call and always gives it back.
*/
#include <algorithm>
#include <array>
#include <cassert>
#include <cmath>
#include <string>

#include "core/vecutl.h"
#include "vorne/armest.h"
#include "vorne/armsto.h"
#include "vorne/sxfcst.h"
#include "vorne/vrnpar.h"
#include "vorne/vrnpoly.h"
#include "vorne/wkest.h"

namespace hv {

namespace {

// The module's model and estimation storage, put back when the scope ends
// whatever the exit.
struct Mdlkeep {
  Vrnpar par = vrnpar;
  Armsto sto = armsto;
  Mdlkeep() = default;
  Mdlkeep(const Mdlkeep&) = delete;
  Mdlkeep& operator=(const Mdlkeep&) = delete;
  ~Mdlkeep() {
    vrnpar = par;
    armsto = sto;
  }
};

// v(1..n) differenced twice into armsto.wser, nw = n - 2.
void dif2(const double* v, int n) {
  Armsto& s = armsto;
  for (int t = 3; t <= n; ++t)
    s.wser[static_cast<std::size_t>(t - 2)] = v[t] - 2.0 * v[t - 1] + v[t - 2];
  s.nw = n - 2;
}

// Residuals of the filter's model on wser (calcfx), then the forecasts of
// z(1..n) by the module's forecasts, k of them at least; c their
// constant.  1 when calcfx's determinant test failed.
int fcst(double* z, int n, int k, const double* x, double& c) {
  Armsto& s = armsto;
  std::array<double, PVSER + 1> res{};
  double ssq = 0.0;
  int ier = 0;
  std::string text(PVTXT, ' ');
  const int nres = s.nw + s.qstar;
  calcfx(2, x, ssq, nres, res.data(), ier, text, false);
  if (ier != 0) return 1;
  for (int t = 1; t <= nres; ++t) res[static_cast<std::size_t>(t)] /= s.detfac;
  const double wmean = srmean(s.nw, s.wser.data());
  std::array<double, PVGEN + 1> gen{};
  std::array<double, PVEXT + 1> ext{};
  int kg = 0, l = k, nf = 0;
  sxfcst(s.phist.data(), s.thst.data(), gen.data(), kg, z, n, wmean, res.data(), nres, -1,
         ssq / s.nw, 1, 2, 0, 0, c, l, -300, ext.data(), 0, nf);
  assert(nf >= k);
  return 0;
}

}  // namespace

int hpext(const double* x, int n, const double* th, int k, double& c, double* ext) {
  assert(n >= 3 && k >= 0 && n + 2 * k <= PVSER);
  for (int t = 1; t <= n; ++t) ext[k + t] = x[t];
  const Mdlkeep keep;
  Vrnpar& v = vrnpar;
  Armsto& s = armsto;
  v.p = 0;
  v.bp = 0;
  v.q = 2;
  v.bq = 0;
  v.init = 2;
  v.imean = 0;
  v.phi = Vcoef{};
  v.bphi = Vcoef{};
  v.bth = Vcoef{};
  s.pstar = 0;
  s.qstar = 2;
  s.ipbp = 0;
  s.ipbpq = 2;
  s.nparm = 2;
  // The search vector of 1 - c1 B - c2 B^2 with c = -(th1, th2).
  const double c1 = -th[1], c2 = -th[2];
  const double xs[3] = {0.0, c1 / (1.0 - c2), c2};
  std::array<double, PVSER + 1> z{};
  std::copy(x + 1, x + n + 1, z.begin() + 1);
  dif2(z.data(), n);
  if (fcst(z.data(), n, k, xs, c) != 0) return 1;
  std::array<double, PVSER + 1> zr{};
  for (int t = 1; t <= n; ++t) zr[static_cast<std::size_t>(t)] = x[n + 1 - t];
  dif2(zr.data(), n);
  double cr = 0.0;
  if (fcst(zr.data(), n, k, xs, cr) != 0) return 1;
  for (int h = 1; h <= k; ++h) {
    ext[k + n + h] = z[static_cast<std::size_t>(n + h)];
    ext[k + 1 - h] = zr[static_cast<std::size_t>(n + h)];
  }
  return 0;
}

int hpwgts(const double* x, int n, int h, double* lt, double* cy, const double* th, double rl,
           const double* g, const double* emat) {
  const int m = n + h;
  constexpr int k = 4;
  std::array<double, PVSER + 1> e{};
  double c = 0.0;
  if (hpext(x, m, th, k, c, e.data()) != 0) return 1;
  // z(t) for t = -3..m+4 at e[t + 4].
  auto z = [&e](int t) { return e[static_cast<std::size_t>(t + k)]; };
  std::array<double, PVSER + 1> wf{}, yf{}, wb{}, yb{};
  auto at = [](std::array<double, PVSER + 1>& v, int t) -> double& {
    return v[static_cast<std::size_t>(t + k)];
  };
  auto solve = [emat](const double r[4], double out[4]) {
    std::array<double, PVHPM> a{};
    std::copy(emat, emat + 17, a.begin());
    for (int i = 1; i <= 4; ++i) a[static_cast<std::size_t>(16 + i)] = r[i - 1];
    mtxinv(a.data(), 4, 1, 4);
    for (int i = 1; i <= 4; ++i) out[i - 1] = a[static_cast<std::size_t>(16 + i)];
  };
  // Forward part.
  for (int t = 1; t <= m + 2; ++t) at(wf, t) = rl * (g[0] * z(t) + g[1] * z(t + 1) + g[2] * z(t + 2));
  double out[4];
  const double rf[4] = {0.0, 0.0, at(wf, m + 1), at(wf, m + 2)};
  solve(rf, out);
  for (int i = 0; i < 4; ++i) at(yf, m + 1 + i) = out[i];
  for (int t = m; t >= 1; --t) at(yf, t) = at(wf, t) - th[1] * at(yf, t + 1) - th[2] * at(yf, t + 2);
  // Backward part.
  for (int t = -1; t <= m; ++t) at(wb, t) = rl * (g[0] * z(t) + g[1] * z(t - 1) + g[2] * z(t - 2));
  const double rb[4] = {c, c, at(wb, 0), at(wb, -1)};
  solve(rb, out);
  for (int i = 0; i < 4; ++i) at(yb, -i) = out[i];
  for (int t = 1; t <= m; ++t) at(yb, t) = at(wb, t) - th[1] * at(yb, t - 1) - th[2] * at(yb, t - 2);
  for (int t = 1; t <= m; ++t) {
    lt[t] = at(yf, t) + at(yb, t);
    cy[t] = x[t] - lt[t];
  }
  return 0;
}

void sxcmp3(int n, int e, int r, const double* p1, int np1, const double* p2, int np2,
            const double* p3, int np3, double v, const double* th, double rl, double rc, int& flag,
            double* q1, int& nq1, double* a, int& na, double* b, int& nb, double* p3c, double& vc,
            double& vl) {
  flag = n > 2 || r != 0 ? 1 : 0;
  std::array<double, PVMUL> t{};
  int nt = 0;
  polmul(th, 3, p1, np1, q1, nq1);
  polmul(th, 3, p2, np2, a, na);
  std::copy(p3, p3 + np3, p3c);
  nb = np3;
  std::copy(p3, p3 + np3, b);
  while (nb > 1 && fpeq(b[nb - 1], 0.0)) --nb;
  const double dif[2] = {1.0, -1.0};
  auto mul = [&t, &nt](const double* f, int nf, double* p, int& np) {
    assert(np + nf - 1 <= PVMUL);
    polmul(f, nf, p, np, t.data(), nt);
    std::copy(t.begin(), t.begin() + nt, p);
    np = nt;
  };
  if (n < 2) {
    for (int i = 0; i < 2 - n; ++i) mul(dif, 2, b, nb);
  } else {
    for (int i = 0; i < n - 2; ++i) mul(dif, 2, a, na);
  }
  if (r > 0) {
    std::array<double, PVMUL> sum{};
    assert(e >= 1 && e <= PVMUL);
    std::fill(sum.begin(), sum.begin() + e, 1.0);
    for (int i = 0; i < r; ++i) mul(sum.data(), e, a, na);
  }
  vc = rc * v;
  vl = rl * v;
}

}  // namespace hv
