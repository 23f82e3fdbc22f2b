// Forecasts of the signal-extraction module (sxfcst): closed forms of the
// forecasts of random walks with and without a seasonal difference, the
// psi-weights of the airline model, the counts of forecasts.
#include <array>
#include <cmath>
#include <vector>

#include <gtest/gtest.h>

#include "vorne/armsto.h"
#include "vorne/sxfcst.h"
#include "vorne/vrnpar.h"
#include "vorne/vrnstr.h"

using namespace hv;

namespace {

struct Fc {
  std::array<double, PVSER + 1> z{}, a{};
  std::array<double, PVGEN + 1> gen{};
  std::array<double, PVEXT + 1> ext{};
  std::array<double, PVSTAR + 1> phist{}, thst{};
  int K = 0, nf = 0;
  double cnst = 0.0;
};

class Sxfcst : public ::testing::Test {
 protected:
  void model(int mq, int pstar, int qstar) {
    vrnrst();
    vrnpar = Vrnpar{};
    vrnpar.mq = mq;
    armsto.pstar = pstar;
    armsto.qstar = qstar;
  }
  // A series of n values (a smooth curve with a seasonal swing) and
  // residuals that are not zero.
  static void fill(Fc& f, int n) {
    for (int t = 1; t <= n; ++t) {
      f.z[t] = 5.0 + 0.01 * t + 0.1 * std::sin(0.5236 * t) + 0.003 * ((t * 7) % 5);
      f.a[t] = 0.01 * (((t * 13) % 7) - 3);
    }
  }
};

// (0 1 0) with a mean mu: z(n) + h mu forward; on the reversed series with
// the constant -mu (mode -2) the backcasts z(1) - h mu; fcse(k) = sqrt(kV).
TEST_F(Sxfcst, RandomWalkWithDrift) {
  model(12, 0, 0);
  Fc f;
  const int n = 40;
  fill(f, n);
  const double mu = 0.25, V = 0.04;
  int L = 10;
  sxfcst(f.phist.data(), f.thst.data(), f.gen.data(), f.K, f.z.data(), n, mu, f.a.data(), n, -1,
         V, 0, 1, 0, 1, f.cnst, L, 0, f.ext.data(), 1, f.nf);
  EXPECT_EQ(f.K, 1);
  EXPECT_DOUBLE_EQ(f.gen[1], 1.0);
  EXPECT_DOUBLE_EQ(f.cnst, mu);
  EXPECT_EQ(f.nf, 24);  // nmin = 2 mq
  for (int h = 1; h <= f.nf; ++h) EXPECT_NEAR(f.z[n + h], f.z[n] + h * mu, 1e-12) << h;
  for (int k = 1; k <= vrnfcs.nfcse; ++k) EXPECT_NEAR(vrnfcs.fcse[k], std::sqrt(k * V), 1e-14);
  EXPECT_DOUBLE_EQ(vrnfcs.fcvar, V);
  for (int h = 1; h <= 72; ++h) EXPECT_NEAR(f.ext[h], f.z[n] + h * mu, 1e-12) << h;

  Fc b;
  for (int t = 1; t <= n; ++t) b.z[t] = f.z[n + 1 - t];
  b.gen = f.gen;
  int Lb = 10;
  double cb = -mu;  // (-1)^(d + bd) times the forward constant
  sxfcst(f.phist.data(), f.thst.data(), b.gen.data(), f.K, b.z.data(), n, mu, b.a.data(), n, -2,
         V, 0, 1, 0, 1, cb, Lb, 0, b.ext.data(), 1, b.nf);
  for (int h = 1; h <= b.nf; ++h) EXPECT_NEAR(b.z[n + h], f.z[1] - h * mu, 1e-12) << h;
}

// imean 0: the constant is 0 whatever the mean; the residuals grow by nf
// zeros; with lam 1 no extended forecasts.
TEST_F(Sxfcst, NoMeanZerosAndLevels) {
  model(4, 0, 1);
  Fc f;
  const int n = 30;
  fill(f, n);
  f.thst[1] = 0.5;
  for (int i = n + 1; i <= n + 40; ++i) f.a[i] = 9.0;
  f.ext.fill(-7.0);
  int L = 3;
  sxfcst(f.phist.data(), f.thst.data(), f.gen.data(), f.K, f.z.data(), n, 3.0, f.a.data(), n, -1,
         1.0, 1, 1, 0, 0, f.cnst, L, 0, f.ext.data(), 0, f.nf);
  EXPECT_DOUBLE_EQ(f.cnst, 0.0);
  EXPECT_EQ(L, 8);  // quarterly: max(2 mq, L, 8)
  EXPECT_EQ(f.nf, 8);
  for (int i = n + 1; i <= n + f.nf; ++i) EXPECT_DOUBLE_EQ(f.a[i], 0.0);
  EXPECT_DOUBLE_EQ(f.a[n + f.nf + 1], 9.0);
  EXPECT_NEAR(f.z[n + 1], f.z[n] - 0.5 * f.a[n], 1e-14);  // (1 - B) z = (1 - 0.5 B) a
  for (int h = 2; h <= f.nf; ++h) EXPECT_DOUBLE_EQ(f.z[n + h], f.z[n + 1]);
  for (int l = 1; l <= PVEXT; ++l) EXPECT_DOUBLE_EQ(f.ext[l], -7.0);
  int L2 = 3;
  Fc g;
  fill(g, n);
  sxfcst(g.phist.data(), g.thst.data(), g.gen.data(), g.K, g.z.data(), n, 0.0, g.a.data(), n, -1,
         1.0, 0, 1, 0, 0, g.cnst, L2, -300, g.ext.data(), 0, g.nf);  // tag -300
  EXPECT_DOUBLE_EQ(g.ext[1], 0.0);
}

// The airline model (0 1 1)(0 1 1)12: K 13, qstar 13, nmin 26 (L 10 becomes
// 24, nf 26); psi(2) = 1 - theta, so fcse(2) = sqrt(V (1 + (1 - theta)^2));
// the extended forecasts are the forecasts of z over the horizons both have.
TEST_F(Sxfcst, Airline) {
  model(12, 0, 13);
  Fc f;
  const int n = 60;
  fill(f, n);
  const double th = 0.4, bth = 0.6, V = 0.0078;
  f.thst[1] = th;
  f.thst[12] = bth;
  f.thst[13] = -th * bth;
  int L = 10;
  sxfcst(f.phist.data(), f.thst.data(), f.gen.data(), f.K, f.z.data(), n, 0.0, f.a.data(), n, -1,
         V, 0, 1, 1, 0, f.cnst, L, 0, f.ext.data(), 1, f.nf);
  EXPECT_EQ(f.K, 13);
  EXPECT_DOUBLE_EQ(f.gen[1], 1.0);
  EXPECT_DOUBLE_EQ(f.gen[12], 1.0);
  EXPECT_DOUBLE_EQ(f.gen[13], -1.0);
  EXPECT_EQ(L, 24);
  EXPECT_EQ(f.nf, 26);
  EXPECT_NEAR(vrnfcs.fcse[1], std::sqrt(V), 1e-15);
  EXPECT_NEAR(vrnfcs.fcse[2], std::sqrt(V * (1.0 + (1.0 - th) * (1.0 - th))), 1e-15);
  EXPECT_EQ(vrnfcs.nfcse, 24);
  EXPECT_EQ(vrnfcs.nfpsi, 26);
  EXPECT_DOUBLE_EQ(vrnfcs.fcpsi[1], 1.0);
  for (int h = 1; h <= f.nf; ++h) EXPECT_NEAR(f.ext[h], f.z[n + h], 1e-12) << h;
}

// The extended forecasts reach 120 + 3 mq horizons (the bias correction of
// the levels reads up to nf + 3 mq): for (1 - B)(1 - B^12) z = 0 the
// forecast at h = 12 (k - 1) + r is z(n - 12 + r) + k (z(n) - z(n - 12)).
TEST_F(Sxfcst, ExtendedForecastsFarHorizons) {
  EXPECT_EQ(fcsnxt(12), 156);
  EXPECT_EQ(fcsnxt(4), 132);
  EXPECT_EQ(fcsnxt(1), 123);
  model(12, 0, 0);
  Fc f;
  const int n = 50;
  fill(f, n);
  int L = 36;
  sxfcst(f.phist.data(), f.thst.data(), f.gen.data(), f.K, f.z.data(), n, 0.0, f.a.data(), n, -1,
         1.0, 0, 1, 1, 0, f.cnst, L, 0, f.ext.data(), 0, f.nf);
  EXPECT_EQ(f.nf, 36);
  const double y = f.z[n] - f.z[n - 12];
  for (int h : {1, 12, 13, 59, 60, 72, 100, 156}) {
    const int k = (h + 11) / 12, r = h - 12 * (k - 1);
    EXPECT_NEAR(f.ext[h], f.z[n - 12 + r] + k * y, 1e-11) << h;
  }
}

}  // namespace
