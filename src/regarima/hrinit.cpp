/*
** Hannan-Rissanen starting values of the ARMA coefficients (contract in
** estim.h): a long autoregression by the Durbin-Levinson recursion gives
** the innovations; the regression of the series on its own lags and the
** lagged innovations, with the cross terms of the multiplicative seasonal
** model as free columns, gives the AR and MA coefficients.
**
** Not reentrant: the design matrix (up to PLEN rows of PB + 2 values) is
** kept at file scope, too large for the stack.
*/
#include <algorithm>
#include <array>
#include <cassert>

#include "core/filpool.h"
#include "core/runrec.h"
#include "hvlimits.h"
#include "records/acfst.h"
#include "regarima/estim.h"
#include "util/numlib.h"

namespace hv {

namespace {

constexpr int PHRCOL = PB + 2;  // columns of the design matrix
std::array<double, PLEN * PHRCOL + 1> hrx;

}  // namespace

void hrinit(int nl, const double* z, const double* r, double* par, int p, int bp, int q, int bq,
            int lhr, int mpos, int sp, int n, int& nrow, [[maybe_unused]] int lag, int& info) {
  assert(n >= 1 && n <= PLEN);
  info = 0;
  // Innovations: without a long autoregression the series stands for them.
  // Written over 1 .. n; the regression reads a(t - i) for t > h, i <= h,
  // so within 1 .. n: not cleared.
  std::array<double, PLEN + 1> a;
  for (int t = 1; t <= n; ++t) a[static_cast<std::size_t>(t)] = z[t];
  if (lhr >= 1 && nl >= 1) {
    assert(nl <= PLEN);
    const double c0 = acfsto.acfvar;
    // The recursion writes phi(j) at order j and old(1 .. j - 1) before it
    // reads them: not cleared.
    std::array<double, PLEN + 1> phi, old;
    phi[1] = r[1];
    double v = (1.0 - r[1] * r[1]) * c0;
    for (int j = 2; j <= nl; ++j) {
      double s = r[j] * c0;
      for (int k = 1; k <= j - 1; ++k) s -= phi[static_cast<std::size_t>(k)] * r[j - k] * c0;
      const double kappa = s / v;
      for (int k = 1; k <= j - 1; ++k) old[static_cast<std::size_t>(k)] = phi[static_cast<std::size_t>(k)];
      for (int k = 1; k <= j - 1; ++k)
        phi[static_cast<std::size_t>(k)] -= kappa * old[static_cast<std::size_t>(j - k)];
      phi[static_cast<std::size_t>(j)] = kappa;
      v *= 1.0 - kappa * kappa;
    }
    for (int t = 1; t <= n; ++t) {
      double s = z[t];
      for (int k = 1; k <= std::min(t - 1, nl); ++k) s -= phi[static_cast<std::size_t>(k)] * z[t - k];
      a[static_cast<std::size_t>(t)] = s;
    }
  }
  const int h = std::max(p + bp * sp, q + bq * sp);
  const int e = p + bp * (p + 1);
  const int f = e + q + bq * (q + 1) + 1;
  assert(f <= PHRCOL);  // caller's promise: orders of an automatic model
  nrow = n - h;
  if (nrow < 1) {
    info = 2;
    return;
  }
  double* x = hrx.data();
  for (int t = h + 1; t <= n; ++t) {
    double* row = x + (t - h - 1) * f;
    int c = 0;
    for (int i = 1; i <= p; ++i) row[++c] = -z[t - i];
    for (int j = 1; j <= bp; ++j) {
      row[++c] = -z[t - j * sp];
      for (int i = 1; i <= p; ++i) row[++c] = -z[t - j * sp - i];
    }
    for (int i = 1; i <= q; ++i) row[++c] = a[static_cast<std::size_t>(t - i)];
    for (int j = 1; j <= bq; ++j) {
      row[++c] = a[static_cast<std::size_t>(t - j * sp)];
      for (int i = 1; i <= q; ++i) row[++c] = a[static_cast<std::size_t>(t - j * sp - i)];
    }
    row[++c] = z[t];
  }
  std::array<double, PHRCOL + 1> b{};
  std::array<double, PXPX + 1> xpx;  // written whole by olsreg's cross products
  int oinfo = 0;
  const bool room = olsreg(x, nrow, f, f, b.data(), xpx.data(), PXPX, oinfo, filpool.scrunt,
                           iounit.errunt);
  assert(room);
  (void)room;
  if (oinfo > 0) {
    info = 2;
    return;
  }
  for (int i = 1; i <= p; ++i) par[i] = b[static_cast<std::size_t>(i)];
  for (int j = 1; j <= bp; ++j) par[p + j] = b[static_cast<std::size_t>(p + 1 + (j - 1) * (p + 1))];
  for (int i = 1; i <= q; ++i) par[mpos + i] = b[static_cast<std::size_t>(e + i)];
  for (int j = 1; j <= bq; ++j)
    par[mpos + q + j] = b[static_cast<std::size_t>(e + q + 1 + (j - 1) * (q + 1))];
}

}  // namespace hv
