/*
** sxfcst, the forecasts of the signal-extraction module, and the forecast
** record it fills (see sxfcst.h).
*/
#include "vorne/sxfcst.h"

#include <algorithm>
#include <cassert>
#include <cmath>

#include "vorne/armest.h"
#include "vorne/vrnpar.h"

namespace hv {

Vrnfcs vrnfcs;

void fcsrst() { vrnfcs = Vrnfcs{}; }

int fcsnxt(int mq) { return std::clamp(120 + 3 * mq, PVEXT0, PVEXT); }

int genpol(const double* phist, int pstar, int d, int bd, int mq, double* gen) {
  std::array<double, PVGEN + 1> c{};  // full form, c[0] = 1
  c[0] = 1.0;
  for (int i = 1; i <= pstar; ++i) c[static_cast<std::size_t>(i)] = -phist[i];
  int deg = pstar;
  auto times = [&](int lag) {  // c := c (1 - B^lag)
    assert(deg + lag <= PVGEN);
    // Runs from the top down because the product is formed in place: each c[i - lag] must still
    // hold its value from before this factor. With pstar 0, d = bd = 1 and mq 12, c becomes 1 - B
    // - B^12 + B^13, so gen(1) = gen(12) = 1 and gen(13) = -1.
    for (int i = deg + lag; i >= lag; --i)
      c[static_cast<std::size_t>(i)] -= c[static_cast<std::size_t>(i - lag)];
    deg += lag;
  };
  for (int i = 0; i < d; ++i) times(1);
  for (int i = 0; i < bd; ++i) times(mq);
  for (int k = 1; k <= deg; ++k) gen[k] = -c[static_cast<std::size_t>(k)];
  return deg;
}

void fcsrec(const double* thst, int qstar, const double* gen, int K, double cnst, double* z, int n, double* a,
            int na, int nf) {
  // Horizons must go in ascending order, since step s reads the forecasts and zeroed residuals of
  // the steps before it. Beyond s = qstar the MA sum adds nothing.
  for (int s = 1; s <= nf; ++s) {
    a[na + s] = 0.0;
    double f = cnst;
    for (int j = 1; j <= qstar; ++j) f -= thst[j] * a[na + s - j];
    for (int k = 1; k <= K; ++k) f += gen[k] * z[n + s - k];
    z[n + s] = f;
  }
}

void sxfcst(const double* phist, const double* thst, double* gen, int& K, double* z, int n,
            double mean, double* a, int na, int mode, double V, int lam, int d, int bd, int imean,
            double& cnst, int& L, int tag, double* ext, int sewant, int& nf) {
  assert(mode == -1 || mode == -2);
  const int pstar = armsto.pstar, qstar = armsto.qstar, mq = vrnpar.mq;
  vrnfcs.fcvar = V;
  // 2. The generalised AR polynomial.
  if (mode == -1) K = genpol(phist, pstar, d, bd, mq, gen);
  assert(K <= PVGEN && n >= K && na >= qstar);
  // 3. The number of forecasts.
  const int nmin = std::max(std::max(K, qstar) + qstar, 2 * mq);
  // With mq 12 and K = qstar = 13, nmin is 26: L = 24 stays 24 but gives nf = 26, while L = 30
  // gives nf = 30.
  if (L >= nmin) {
    nf = L;
  } else {
    L = std::max({2 * mq, L, 8});
    nf = std::max(nmin, L);
  }
  assert(n + nf <= PVSER && na + nf <= PVSER);
  // 4. The constant.
  if (mode == -1) {
    if (imean == 0) {
      cnst = 0.0;
    } else if (pstar == 0) {
      cnst = mean;
    } else {
      double s = 0.0;
      for (int i = 1; i <= pstar; ++i) s += phist[i];
      cnst = mean * (1.0 - s);
    }
  }
  // 5. The forecast recursion (future innovations 0).
  fcsrec(thst, qstar, gen, K, cnst, z, n, a, na, nf);
  // 6. The extended forecasts, apart from z.
  if (lam == 0 && tag != -300) {
    const int nx = fcsnxt(mq);
    for (int l = 1; l <= nx; ++l) {
      double f = cnst;
      // Starting at j = l skips the future innovations, which are 0. The AR sum takes observed z
      // for k >= l and earlier ext values below that; l = 3 reads ext[2], ext[1], then z[n].
      for (int j = l; j <= qstar; ++j) f -= thst[j] * a[na + l - j];
      for (int k = 1; k <= K; ++k) f += gen[k] * (k >= l ? z[n + l - k] : ext[l - k]);
      ext[l] = f;
    }
  }
  // Mode -2 leaves the standard errors, psi-weights and their counts as they were; only fcvar has
  // changed.
  if (mode == -2) return;
  // 7. The standard errors of the forecasts.
  std::array<double, PVPSI + 1> psi{};
  if (sewant == 1) {
    const int n1 = std::min(std::max({2 * mq, 8, L}), PVPSI);
    psiarm(thst, qstar, gen, K, psi.data(), n1);
    double s = 0.0;
    for (int k = 1; k <= n1; ++k) {
      // The sum runs on over the horizons: V = 4 with weights 1 and 0.5 gives errors 2 and
      // sqrt(5).
      s += psi[static_cast<std::size_t>(k)] * psi[static_cast<std::size_t>(k)];
      vrnfcs.fcse[static_cast<std::size_t>(k)] = std::sqrt(V * s);
    }
    vrnfcs.nfcse = n1;
  }
  // 8. The psi-weights.
  const int n2 = std::min(std::max(qstar + 1, nf), PVPSI);
  psiarm(thst, qstar, gen, K, vrnfcs.fcpsi.data(), n2);
  vrnfcs.nfpsi = n2;
}

}  // namespace hv
