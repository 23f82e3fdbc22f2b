/*
** Finite-sample Wiener-Kolmogorov estimation on the local-level model
** (1 - B) z = (1 - 0.5B) a, trend (1 - B) p = b with Var(b) = 0.25 Var(a)
** and an irregular of 0.5 Var(a) (Harvey, Forecasting, Structural Time
** Series Models and the Kalman Filter, 4.1): the trend filter 0.25 /
** ((1 - 0.5B)(1 - 0.5F)) has the partial fractions g(B) = 1/6 + B/12,
** passes a constant, and a numerator equal to th(B) th(F) is the identity.
** Checks: those closed forms, the invariants of the estimate (linearity
** in the mean, components adding up to the series) and the forecast
** discrepancy's moving average counted here by hand.
*/
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "vorne/vrnpar.h"
#include "vorne/vrnstr.h"
#include "vorne/wkest.h"

namespace {

using namespace hv;
using Vec = std::vector<double>;

// One estimation's inputs and outputs, 1-based series.
struct Wrun {
  int n = 60, nf = 12, s = 4, nsar = 1, d = 1, bd = 0, trsw = 0, imean = 0, tdstoc = 0;
  double vthird = 0.0, ctf = 0.0, ctr = 0.0;
  Vec phi{1.0, -1.0}, th{1.0, -0.5, 0.0, 0.0};
  int nb = 2;
  Vec ctc{0.25, 0.0}, cs{0.0, 0.0}, ct{0.0, 0.0};
  Vec z = Vec(PVSER + 1), zr = Vec(PVSER + 1), trend = Vec(PVSER + 1), seas = Vec(PVSER + 1),
      third = Vec(PVSER + 1), sa = Vec(PVSER + 1), irr = Vec(PVSER + 1);
  Vec f120 = Vec(PVWKF + 1), tf = Vec(PVWKF + 1), sf = Vec(PVWKF + 1);

  // z over 1..n with flat extensions at the levels fwd and bwd.
  void series(const Vec& obs, double fwd, double bwd) {
    n = static_cast<int>(obs.size());
    for (int t = 1; t <= PVSER - n; ++t) {
      z[static_cast<std::size_t>(t)] = t <= n ? obs[static_cast<std::size_t>(t - 1)] : fwd;
      zr[static_cast<std::size_t>(t)] = t <= n ? obs[static_cast<std::size_t>(n - t)] : bwd;
    }
    for (int h = 1; h <= PVWKF; ++h) f120[static_cast<std::size_t>(h)] = fwd;
  }
  void run() {
    vrnstr.nz = n;
    wkestm(z.data(), zr.data(), phi.data(), static_cast<int>(phi.size()), th.data(), nb,
           ctc.data(), cs.data(), ct.data(), s, ctf, ctr, trend.data(), seas.data(), third.data(),
           sa.data(), irr.data(), nsar, d, bd, nf, f120.data(), tf.data(), sf.data(), trsw, vthird,
           imean, tdstoc);
  }
};

Vec wiggly(int n) {
  Vec v(static_cast<std::size_t>(n));
  for (int t = 0; t < n; ++t) v[static_cast<std::size_t>(t)] = 10.0 + std::sin(0.7 * t) + 0.05 * t * (t % 3);
  return v;
}

class WkEstm : public ::testing::Test {
 protected:
  void SetUp() override {
    vrnrst();
    vrnpar = Vrnpar{};
    vrnpar.zindo = 0;
    vrnpar.noadmiss = 1;
    vrnwk.ntcar = 2;
    vrnwk.ntrar = 1;
  }
};

TEST_F(WkEstm, LocalLevelTrendOfAConstant) {
  Wrun r;
  r.series(Vec(40, 5.0), 5.0, 5.0);
  r.run();
  EXPECT_EQ(vrnwk.ngnum, 2);
  EXPECT_NEAR(vrnwk.gnum[1][0], 1.0 / 6.0, 1e-14);
  EXPECT_NEAR(vrnwk.gnum[1][1], 1.0 / 12.0, 1e-14);
  for (int t = 1; t <= r.n; ++t) {
    const auto u = static_cast<std::size_t>(t);
    EXPECT_NEAR(r.trend[u], 5.0, 1e-12) << t;
    EXPECT_NEAR(r.irr[u], 0.0, 1e-12) << t;
    EXPECT_EQ(r.seas[u], 0.0);
    EXPECT_EQ(r.sa[u], r.z[u]);
  }
  for (int h = 1; h <= r.nf; ++h) EXPECT_NEAR(r.trend[static_cast<std::size_t>(r.n + h)], 5.0, 1e-12);
  EXPECT_EQ(r.nf, 12);
}

TEST_F(WkEstm, IdentityFilterGivesTheSeries) {
  // c = th(B) th(F) = (1.25, -0.5): the trend is z wherever the
  // extensions are flat, at whatever levels.
  Wrun r;
  r.ctc = {1.25, -0.5};
  r.series(wiggly(50), 11.3, 9.1);
  r.run();
  EXPECT_NEAR(vrnwk.gnum[1][0], 0.5, 1e-14);
  EXPECT_NEAR(vrnwk.gnum[1][1], -0.25, 1e-14);
  for (int t = 1; t <= r.n; ++t) EXPECT_NEAR(r.trend[static_cast<std::size_t>(t)], r.z[static_cast<std::size_t>(t)], 1e-11) << t;
}

TEST_F(WkEstm, WithoutMaNoSystemIsSolved) {
  // A random walk (th = 1, nb 1): c = (1, 0) gives g = (0.5, 0) and the
  // trend is z whatever the extensions (there are no end conditions).
  Wrun r;
  r.th = {1.0, 0.0};
  r.nb = 1;
  r.ctc = {1.0, 0.0};
  Vec obs = wiggly(30);
  r.series(obs, 0.0, 0.0);
  for (int t = r.n + 1; t <= r.n + 20; ++t) r.z[static_cast<std::size_t>(t)] = 100.0 * t;
  r.run();
  for (int t = 1; t <= r.n; ++t) EXPECT_NEAR(r.trend[static_cast<std::size_t>(t)], r.z[static_cast<std::size_t>(t)], 1e-12) << t;
}

TEST_F(WkEstm, MeanOfAStationaryModelStaysWithTheTrend) {
  // (1 - 0.5B) z = a with a mean: two series 10 apart give trends 10 apart
  // and the same seasonal.
  Wrun a, b;
  for (Wrun* r : {&a, &b}) {
    r->phi = {1.0, -0.5};
    r->th = {1.0, 0.0};
    r->nb = 1;
    r->d = 0;
    r->imean = 1;
    r->nsar = 2;
    r->ctc = {0.4, 0.1};
    r->cs = {0.3, -0.1};
  }
  const Vec obs = wiggly(36);
  Vec obs10 = obs;
  for (double& v : obs10) v += 10.0;
  a.series(obs, 10.0, 10.0);
  b.series(obs10, 20.0, 20.0);
  a.run();
  b.run();
  for (int t = 1; t <= a.n + a.nf; ++t) {
    const auto u = static_cast<std::size_t>(t);
    EXPECT_NEAR(b.trend[u] - a.trend[u], 10.0, 1e-10) << t;
    EXPECT_NEAR(b.seas[u], a.seas[u], 1e-10) << t;
  }
  for (int h = 1; h <= PVWKF; ++h) EXPECT_NEAR(b.tf[static_cast<std::size_t>(h)] - a.tf[static_cast<std::size_t>(h)], 10.0, 1e-10);
}

TEST_F(WkEstm, NoAdmissibleDecompositionClearsTheIrregular) {
  Wrun r;
  vrnpar.noadmiss = -1;
  r.series(wiggly(40), 10.0, 10.0);
  r.run();
  for (int t = 1; t <= r.n; ++t) EXPECT_EQ(r.irr[static_cast<std::size_t>(t)], 0.0);
}

TEST_F(WkEstm, ForecastDiscrepancyOfThePreadjustedSeries) {
  struct Row {
    int s;
    bool trendar;
  } rows[] = {{4, true}, {1, true}, {12, true}, {4, false}};
  const Vec obs = wiggly(48);
  for (const Row& w : rows) {
    SCOPED_TRACE(testing::Message() << "s " << w.s << " trend AR " << w.trendar);
    vrnwk.ntcar = w.trendar ? 2 : 1;
    // The component forecasts without the preadjusted series.
    Wrun base;
    base.s = w.s;
    base.nf = 0;
    base.series(obs, 10.5, 9.5);
    vrnpar.zindo = 0;
    base.run();
    Wrun r = base;
    r.nf = 24;
    r.series(obs, 10.5, 9.5);
    for (int t = r.n + 1; t <= r.n + r.nf; ++t) vrnwk.zlev[static_cast<std::size_t>(t)] = 10.5 + 0.1 * (t - r.n) * ((t % 2) ? 1 : -1);
    vrnpar.zindo = 1;
    vrnpar.lam = 1;
    r.run();
    const int h = w.s / 2, n = r.n;
    EXPECT_EQ(r.nf, 24 - h);
    std::vector<double> dd(PVSER + 1, 0.0);
    // The discrepancy is taken from the component forecasts before the
    // trend-cycle's remainder: with a trend-cycle AR part its forecasts
    // (those a run without forecasts leaves in the 120), without one none.
    for (int t = n + 1; t <= n + 24; ++t)
      dd[static_cast<std::size_t>(t)] = vrnwk.zlev[static_cast<std::size_t>(t)] -
                                        (w.trendar ? base.tf[static_cast<std::size_t>(t - n)] : 0.0);
    for (int t = n + 1; t <= n + 24; ++t) {
      const auto u = static_cast<std::size_t>(t);
      double want = 0.0;  // no receiver beyond n + nf - h
      if (t <= n + 24 - h) {
        double mv = (dd[u - h] + dd[u + h]) / (2.0 * w.s);
        for (int k = -h + 1; k <= h - 1; ++k) mv += dd[static_cast<std::size_t>(t + k)] / w.s;
        want = w.trendar ? dd[u] - mv : dd[u];
      }
      EXPECT_NEAR(r.irr[u], want, 1e-12) << t;
      // The trend-cycle is the remainder of the preadjusted forecast.
      EXPECT_NEAR(r.trend[u], vrnwk.zlev[u] - r.irr[u], 1e-12) << t;
      EXPECT_EQ(r.z[u], vrnwk.zlev[u]);
    }
    if (w.s == 1) {
      for (int t = n + 1; t <= n + 24; ++t) EXPECT_NEAR(r.irr[static_cast<std::size_t>(t)], 0.0, 1e-12);
    }
  }
}

TEST_F(WkEstm, TinyTrendForecastsAreStoredAsZero) {
  Wrun r;
  r.series(wiggly(40), 1e-20, 10.0);
  r.ctc = {1.25, -0.5};
  r.run();
  // The trend forecasts are z less the other components (all 0): 1e-20 is
  // below 1e-15 times the largest observation.
  for (int h = 1; h <= r.nf; ++h) {
    EXPECT_EQ(r.trend[static_cast<std::size_t>(r.n + h)], 0.0);
    EXPECT_EQ(r.tf[static_cast<std::size_t>(h)], 0.0);
  }
}

}  // namespace
