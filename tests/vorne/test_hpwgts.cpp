/*
** The Hodrick-Prescott split: the filter 1 / (1 + lam (1 - B)^2 (1 -
** F)^2) passes straight lines (its weights sum to 1 and are symmetric,
** Hodrick and Prescott, 1997), so a line extended by the model's own
** forecasts (its twice-differenced series and residuals are 0, so the
** module's forecasts and backcasts continue the line) is its own
** long-term trend; trend and cycle add up to the series;
** the module's model comes back exactly after the extension.
*/
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "vorne/armsto.h"
#include "vorne/vrnpar.h"
#include "vorne/vrnstr.h"
#include "vorne/wkest.h"

namespace {

using namespace hv;
using Vec = std::vector<double>;

struct Hp {
  double lam = 1600.0, per = -999.0, rl = 0, rc = 0, th[3] = {}, g[3] = {}, em[PVHPM] = {};
  int mode = 0;
  explicit Hp(double l = 1600.0, double p = -999.0) : lam(l), per(p) { hpparm(4, lam, per, mode, th, rl, rc, g, em); }
};

class HpWgts : public ::testing::Test {
 protected:
  void SetUp() override {
    vrnrst();
    vrnpar = Vrnpar{};
    // An airline model in the module's storage, to be given back.
    vrnpar.p = 0;
    vrnpar.d = 1;
    vrnpar.q = 1;
    vrnpar.bp = 0;
    vrnpar.bd = 1;
    vrnpar.bq = 1;
    vrnpar.th[1] = 0.4;
    vrnpar.bth[1] = 0.6;
    vrnpar.init = 0;
    vrnpar.imean = 1;
    armsto.pstar = 0;
    armsto.qstar = 13;
    armsto.nparm = 2;
    armsto.ipbpq = 1;
    armsto.nw = 7;
    for (int i = 1; i <= 7; ++i) armsto.wser[static_cast<std::size_t>(i)] = 0.1 * i;
    armsto.thst[1] = 0.4;
    armsto.thst[12] = 0.6;
    armsto.thst[13] = -0.24;
  }
  void expect_model_back() {
    EXPECT_EQ(vrnpar.q, 1);
    EXPECT_EQ(vrnpar.bq, 1);
    EXPECT_EQ(vrnpar.d, 1);
    EXPECT_EQ(vrnpar.init, 0);
    EXPECT_EQ(vrnpar.imean, 1);
    EXPECT_EQ(vrnpar.th[1], 0.4);
    EXPECT_EQ(vrnpar.th[2], 0.0);
    EXPECT_EQ(vrnpar.bth[1], 0.6);
    EXPECT_EQ(armsto.qstar, 13);
    EXPECT_EQ(armsto.nparm, 2);
    EXPECT_EQ(armsto.ipbpq, 1);
    EXPECT_EQ(armsto.nw, 7);
    for (int i = 1; i <= 7; ++i) EXPECT_EQ(armsto.wser[static_cast<std::size_t>(i)], 0.1 * i);
    EXPECT_EQ(armsto.wser[8], 0.0);
    EXPECT_EQ(armsto.thst[13], -0.24);
    EXPECT_EQ(armsto.thst[2], 0.0);
  }
};

TEST_F(HpWgts, LineIsItsOwnLongTermTrend) {
  const Hp f;
  const int n = 40;
  Vec x(PVSER + 1), lt(n + 1), cy(n + 1);
  for (int t = 1; t <= n; ++t) x[static_cast<std::size_t>(t)] = 3.0 + 2.0 * t;
  ASSERT_EQ(hpwgts(x.data(), n, 0, lt.data(), cy.data(), f.th, f.rl, f.g, f.em), 0);
  for (int t = 1; t <= n; ++t) {
    EXPECT_NEAR(lt[static_cast<std::size_t>(t)], x[static_cast<std::size_t>(t)], 1e-9) << t;
    EXPECT_NEAR(cy[static_cast<std::size_t>(t)], 0.0, 1e-9) << t;
  }
  expect_model_back();
}

TEST_F(HpWgts, TrendAndCycleAddUpAndSmooth) {
  const Hp f;
  const int n = 44, h = 4;
  Vec x(PVSER + 1), lt(n + h + 1), cy(n + h + 1);
  for (int t = 1; t <= n + h; ++t)
    x[static_cast<std::size_t>(t)] = 100.0 + 0.5 * t + 3.0 * std::sin(2.0 * 3.14159265358979 * t / 4.0) +
                                      std::cos(0.3 * t * t);
  ASSERT_EQ(hpwgts(x.data(), n, h, lt.data(), cy.data(), f.th, f.rl, f.g, f.em), 0);
  double dl = 0.0, dx = 0.0;
  for (int t = 1; t <= n + h; ++t) {
    const auto u = static_cast<std::size_t>(t);
    EXPECT_DOUBLE_EQ(lt[u] + cy[u], x[u]) << t;
    if (t >= 3) {
      dl += std::fabs(lt[u] - 2 * lt[u - 1] + lt[u - 2]);
      dx += std::fabs(x[u] - 2 * x[u - 1] + x[u - 2]);
    }
  }
  // The long-term trend is far smoother than the series.
  EXPECT_LT(dl, 0.01 * dx);
  expect_model_back();
}

TEST_F(HpWgts, ExtensionAddsBackcastsAndForecasts) {
  const Hp f;
  const int n = 10, k = 3;
  Vec x(n + 1), e(n + 2 * k + 1);
  for (int t = 1; t <= n; ++t) x[static_cast<std::size_t>(t)] = 1.0 - 0.5 * t;
  double c = 7.0;
  ASSERT_EQ(hpext(x.data(), n, f.th, k, c, e.data()), 0);
  EXPECT_EQ(c, 0.0);
  for (int t = 1 - k; t <= n + k; ++t) EXPECT_NEAR(e[static_cast<std::size_t>(t + k)], 1.0 - 0.5 * t, 1e-12) << t;
  expect_model_back();
}

TEST_F(HpWgts, DeterminantFailureGivesTheModelBack) {
  // An MA with a root inside the unit circle, (1 - 1.5B)(1 - 0.5B): the
  // exact criterion's matrix I + Z'Z of the nearly collinear explosive
  // responses loses its determinant to rounding within 60 values.
  const double th[3] = {1.0, -2.0, 0.75};
  const int n = 60;
  Vec x(PVSER + 1), e(PVSER + 1), lt(n + 1, 7.0), cy(n + 1, 7.0);
  for (int t = 1; t <= n; ++t) x[static_cast<std::size_t>(t)] = 3.0 + 2.0 * t;
  double c = 0.0;
  EXPECT_EQ(hpext(x.data(), n, th, 4, c, e.data()), 1);
  expect_model_back();
  const double g[3] = {0.1, 0.1, 0.1};
  double em[PVHPM] = {};
  EXPECT_EQ(hpwgts(x.data(), n, 0, lt.data(), cy.data(), th, 1.0, g, em), 1);
  EXPECT_EQ(lt[5], 7.0);
  expect_model_back();
}

TEST(HpCmp, PolynomialsOfTheSplit) {
  struct Row {
    const char* name;
    int n, r;
    int flag, nq1, na, nb;
  } rows[] = {
      {"one difference", 1, 0, 0, 4, 3, 3},       // b = th_x (1 - B)
      {"two differences", 2, 0, 0, 5, 3, 2},      // nothing moves
      {"three and seasonal", 3, 1, 1, 6, 7, 2},   // a = p2 th (1 - B)(1 + B + B^2 + B^3)
  };
  const double th[3] = {1.0, -1.7, 0.8};
  const double p2[1] = {1.0}, p3[3] = {1.0, -0.4, 0.0};
  for (const Row& w : rows) {
    SCOPED_TRACE(w.name);
    std::vector<double> p1(static_cast<std::size_t>(w.n + 1), 0.0);
    p1[0] = 1.0;
    p1[static_cast<std::size_t>(w.n)] = -1.0;  // any AR of degree n
    double q1[64], a[64], b[64], p3c[64], vc = 0, vl = 0;
    int flag = -1, nq1 = 0, na = 0, nb = 0;
    sxcmp3(w.n, 4, w.r, p1.data(), w.n + 1, p2, 1, p3, 3, 2.0, th, 0.25, 0.75, flag, q1, nq1, a, na, b,
           nb, p3c, vc, vl);
    EXPECT_EQ(flag, w.flag);
    EXPECT_EQ(nq1, w.n + 3);
    EXPECT_EQ(na, w.na);
    EXPECT_EQ(nb, w.nb);
    EXPECT_DOUBLE_EQ(vc, 1.5);
    EXPECT_DOUBLE_EQ(vl, 0.5);
    EXPECT_EQ(p3c[2], 0.0);
    // Values at B = 0.5 against the products of the factors there.
    auto at = [](const double* p, int np, double z) {
      double v = 0.0;
      for (int k = np - 1; k >= 0; --k) v = v * z + p[k];
      return v;
    };
    const double z = 0.5, tz = at(th, 3, z);
    EXPECT_NEAR(at(q1, nq1, z), (1.0 - std::pow(z, w.n)) * tz, 1e-14);
    const double wa = tz * (w.n > 2 ? std::pow(1.0 - z, w.n - 2) : 1.0) *
                      (w.r > 0 ? (1 + z + z * z + z * z * z) : 1.0);
    EXPECT_NEAR(at(a, na, z), wa, 1e-14);
    EXPECT_NEAR(at(b, nb, z), (1.0 - 0.4 * z) * (w.n < 2 ? std::pow(1.0 - z, 2 - w.n) : 1.0), 1e-14);
  }
}

// The long-term trend is the Hodrick-Prescott smoother by its own
// definition: the tau minimising sum (x - tau)^2 + lambda sum (tau(t) -
// 2 tau(t-1) + tau(t-2))^2 over the whole span, i.e. the solution of (I +
// lambda D'D) tau = x, here by Gaussian elimination.  The filter's model,
// its extension and its end conditions give that solution at every
// point, the ends included.
std::vector<double> penalised(const Vec& x, int m, double lam) {
  std::vector<std::vector<double>> a(static_cast<std::size_t>(m), std::vector<double>(static_cast<std::size_t>(m + 1), 0.0));
  for (int i = 0; i < m; ++i) a[i][i] = 1.0, a[i][static_cast<std::size_t>(m)] = x[static_cast<std::size_t>(i + 1)];
  const double d[3] = {1.0, -2.0, 1.0};
  for (int r = 0; r + 2 < m; ++r)
    for (int u = 0; u < 3; ++u)
      for (int v = 0; v < 3; ++v) a[r + u][r + v] += lam * d[u] * d[v];
  for (int k = 0; k < m; ++k)
    for (int i = k + 1; i < m; ++i) {
      const double f = a[i][k] / a[k][k];
      for (int j = k; j <= m; ++j) a[i][j] -= f * a[k][j];
    }
  std::vector<double> tau(static_cast<std::size_t>(m + 1));
  for (int i = m - 1; i >= 0; --i) {
    double s = a[i][static_cast<std::size_t>(m)];
    for (int j = i + 1; j < m; ++j) s -= a[i][j] * tau[static_cast<std::size_t>(j + 1)];
    tau[static_cast<std::size_t>(i + 1)] = s / a[i][i];
  }
  return tau;
}

TEST_F(HpWgts, LongTermTrendIsThePenalisedSmoother) {
  struct Case {
    double lam, per;
    int n, h;
  } cases[] = {
      {1600.0, -999.0, 60, 0},
      {1600.0, -999.0, 13, 0},
      {1600.0, -999.0, 40, 8},     // forecasts at its end: smoothed with the series
      {-999.0, -999.0, 48, 0},     // the quarterly default, lambda 1649.33
      {-999.0, 8.0, 30, 0},        // a short period: lambda 0.25 / (1 - cos(pi / 4))^2
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.n);
    const Hp f(k.lam, k.per);
    const int m = k.n + k.h;
    Vec x(PVSER + 1), lt(static_cast<std::size_t>(m + 1)), cy(static_cast<std::size_t>(m + 1));
    for (int t = 1; t <= m; ++t)
      x[static_cast<std::size_t>(t)] = 100.0 + 0.5 * t + 3.0 * std::sin(t / 3.0) + std::cos(0.3 * t * t);
    ASSERT_EQ(hpwgts(x.data(), k.n, k.h, lt.data(), cy.data(), f.th, f.rl, f.g, f.em), 0);
    const std::vector<double> tau = penalised(x, m, f.lam);
    for (int t = 1; t <= m; ++t) EXPECT_NEAR(lt[static_cast<std::size_t>(t)], tau[static_cast<std::size_t>(t)], 1e-8) << t;
    expect_model_back();
  }
}

}  // namespace
