/*
** Model spectra on the 300-point grid, the full AR polynomial of a model,
** the standard errors from cumulative squared weights and the
** Hodrick-Prescott parameterisation, against closed forms: |p(e^iw)|^2 of
** short polynomials written out by hand, the sums of squared weights
** counted by hand, and the filter's defining identity sigma^2 th(B) th(F)
** = 1 + lam (1 - B)^2 (1 - F)^2 (Hodrick and Prescott, 1997; lam from the
** half-gain period as in Ravn and Uhlig, 2002).
*/
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <vector>

#include "vorne/wkest.h"

namespace {

using namespace hv;
constexpr double STEP = 0.010471975511965968;
constexpr double PI = 3.14159265358979323846;

TEST(WkSpc, ModelSpectraOnTheGrid) {
  std::array<double, PVGRD + 1> sp{};
  const double one[1] = {1.0}, dif[2] = {1.0, -1.0};
  mdlspg(one, 1, one, 1, sp.data());
  for (int i = 1; i <= PVGRD; ++i) EXPECT_DOUBLE_EQ(sp[static_cast<std::size_t>(i)], 1.0);
  mdlspg(dif, 2, one, 1, sp.data());
  for (int i = 1; i <= PVGRD; ++i)
    EXPECT_NEAR(sp[static_cast<std::size_t>(i)], 2.0 - 2.0 * std::cos(i * STEP), 1e-12) << i;
  EXPECT_NEAR(sp[PVGRD], 4.0, 1e-12);
  // A random walk's pseudo-spectrum 1/|1 - e^iw|^2 over a local level's
  // MA: (1.25 - cos w) / (2 - 2 cos w).
  const double th[2] = {1.0, -0.5};
  mdlspg(th, 2, dif, 2, sp.data());
  for (int i : {1, 77, 150, 300})
    EXPECT_NEAR(sp[static_cast<std::size_t>(i)],
                (1.25 - std::cos(i * STEP)) / (2.0 - 2.0 * std::cos(i * STEP)), 1e-9)
        << i;
}

TEST(WkSpc, MarkersOfNegativeValues) {
  // mdlsps takes its cosine series as given: -0.5 + cos w is above 0 below
  // w = pi/3 (grid point 100) and below -0.01 beyond it, where the marker
  // 1000 is scaled like any value.
  std::array<double, PVGRD + 1> sp{};
  const double num[2] = {-0.5, 1.0}, den[1] = {1.0};
  mdlsps(num, 2, den, 1, 3.0, sp.data());
  const double tp = 6.28318530717958;
  EXPECT_NEAR(sp[1], (-0.5 + std::cos(STEP)) * 3.0 / tp, 1e-12);
  EXPECT_DOUBLE_EQ(sp[150], 1000.0 * 3.0 / tp);
  EXPECT_DOUBLE_EQ(sp[300], 1000.0 * 3.0 / tp);
  // Just past the crossing the value is between -0.01 and 0 and kept.
  EXPECT_LT(sp[101], 0.0);
  EXPECT_NEAR(sp[101], (-0.5 + std::cos(101 * STEP)) * 3.0 / tp, 1e-12);
}

TEST(WkSpc, EvaluatorKeepsTheDenominatorAwayFromZero) {
  struct Row {
    const char* name;
    int nd;
    double d0;
    double want;
  } rows[] = {
      {"no denominator terms", 0, 0.0, 2.0 / 1e-13},
      {"zero", 1, 0.0, 2.0 / 1e-13},
      {"negative zero", 1, -0.0, -2.0 / 1e-13},
      {"small negative", 1, -1e-20, -2.0 / 1e-13},
      {"small positive", 1, 5e-14, 2.0 / 1e-13},
      {"regular", 1, 4.0, 0.5},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.name);
    wkrst();
    vrnwk.evn[0] = 2.0;
    vrnwk.nevn = 1;
    vrnwk.evd[0] = r.d0;
    vrnwk.nevd = r.nd;
    EXPECT_DOUBLE_EQ(acgevl(0.3), r.want);
  }
  // Both series are read to the longer count: (1 + cos w) / (2 + cos 2w).
  wkrst();
  vrnwk.evn = {1.0, 1.0};
  vrnwk.nevn = 2;
  vrnwk.evd = {2.0, 0.0, 1.0};
  vrnwk.nevd = 3;
  EXPECT_NEAR(acgevl(0.7), (1.0 + std::cos(0.7)) / (2.0 + std::cos(1.4)), 1e-14);
}

TEST(WkSpc, MdlspgOverAZeroDenominator) {
  // Squared polynomials are never negative: what mdlspg can meet is a
  // denominator at the evaluator's floor, num / 1e-13.
  std::array<double, PVGRD + 1> sp{};
  const double one[1] = {1.0}, zero[1] = {0.0};
  mdlspg(one, 1, zero, 1, sp.data());
  EXPECT_DOUBLE_EQ(sp[5], 1e13);
  // A denominator with a unit root at a grid frequency, 1 - 2 cos(w_i) B +
  // B^2, is 0 there up to rounding; where the rounding leaves it negative
  // the floor is -1e-13: a numerator of 1 gives a value below -0.01 (the
  // marker 1e11), one of 1e-8 (1e-16 squared) a value between -0.01 and 0,
  // -1e-3, kept as its magnitude.
  int found = 0;
  for (int i = 1; i < PVGRD && found == 0; ++i) {
    const double p[3] = {1.0, -2.0 * std::cos(i * STEP), 1.0};
    mdlspg(one, 1, p, 3, sp.data());
    if (sp[static_cast<std::size_t>(i)] == 1e11) found = i;
  }
  ASSERT_GT(found, 0) << "no grid point where the rounding leaves the denominator negative";
  const double p[3] = {1.0, -2.0 * std::cos(found * STEP), 1.0}, tiny[1] = {1e-8};
  mdlspg(tiny, 1, p, 3, sp.data());
  EXPECT_NEAR(sp[static_cast<std::size_t>(found)], 1e-3, 1e-15);
}

TEST(WkSpc, FullArPolynomial) {
  const double one[1] = {1.0};
  std::array<double, 64> r{};
  int nr = 0;
  fulpol(one, 0, 1, one, 0, 1, 12, r.data(), nr);
  ASSERT_EQ(nr, 14);
  for (int k = 0; k < nr; ++k) {
    const double want = k == 0 || k == 13 ? 1.0 : (k == 1 || k == 12 ? -1.0 : 0.0);
    EXPECT_DOUBLE_EQ(r[static_cast<std::size_t>(k)], want) << k;
  }
  // (1 - 0.5B)(1 - B)^2 (1 - 0.3B^4)(1 - B^4) for s = 4, evaluated at
  // B = 0.5 against the product of its factors there.
  const double phi[2] = {1.0, -0.5}, sphi[5] = {1.0, 0.0, 0.0, 0.0, -0.3};
  fulpol(phi, 1, 2, sphi, 1, 1, 4, r.data(), nr);
  ASSERT_EQ(nr, 1 + 2 + 4 + 4 + 1);
  double v = 0.0, b = 0.5;
  for (int k = nr - 1; k >= 0; --k) v = v * b + r[static_cast<std::size_t>(k)];
  EXPECT_NEAR(v, 0.75 * 0.25 * (1.0 - 0.3 * std::pow(b, 4)) * (1.0 - std::pow(b, 4)), 1e-14);
}

TEST(WkSpc, ComponentAndEstimatorSpectra) {
  // Local level: trend (1 - B) p = b, k1 0.25; irregular white noise, k2
  // 0.5; the series (1 - B) z = (1 - 0.5B) a, 0.25/(2-2c) + 0.5 =
  // (1.25 - c)/(2 - 2c).
  const double one[1] = {1.0}, dif[2] = {1.0, -1.0}, th[2] = {1.0, -0.5};
  cmpspg(dif, 2, one, 1, 0.25, one, 1, one, 1, 0.5, th, 2, one, 0, 1, one, 0, 0, 12);
  const double tp = 6.28318530717958;
  for (int i : {1, 100, 300}) {
    const double c = std::cos(i * STEP), s1 = 1.0 / (2.0 - 2.0 * c);
    const double sx = (1.25 - c) / (2.0 - 2.0 * c);
    const auto u = static_cast<std::size_t>(i);
    EXPECT_NEAR(vrnwk.spc[1][u], 0.25 * s1 / tp, 1e-9 * s1);
    EXPECT_NEAR(vrnwk.spc[2][u], 0.5 / tp, 1e-12);
    EXPECT_NEAR(vrnwk.spc[3][u], 0.0625 * s1 * s1 / (tp * sx), 1e-9 * s1 * s1);
    EXPECT_NEAR(vrnwk.spc[4][u], 0.25 / (tp * sx), 1e-9);
    // The two estimators' spectra add up to less than the series' (the
    // estimation error's share is left out).
    EXPECT_LT(vrnwk.spc[3][u] + vrnwk.spc[4][u], sx / tp);
  }
}

TEST(WkSpc, StandardErrorsFromCumulativeWeights) {
  std::vector<double> psi(6, 1.0), l{0.0, 0.1, -0.2, 0.3};
  std::array<double, 8> se{};
  secum1(se.data(), 3, psi.data(), 5, 0.0, 1.0, l.data(), true);
  EXPECT_DOUBLE_EQ(se[1], 2.0);
  EXPECT_DOUBLE_EQ(se[2], std::sqrt(3.0));
  EXPECT_DOUBLE_EQ(se[3], 2.0);
  secum1(se.data(), 3, psi.data(), 5, 0.0, 1.0, l.data(), false);
  const double raw[4] = {0.0, 2.0, std::sqrt(3.0), 2.0};
  for (int t = 1; t <= 3; ++t)
    EXPECT_NEAR(se[static_cast<std::size_t>(t)],
                (std::exp(l[static_cast<std::size_t>(t)] + 1.96 * raw[t]) -
                 std::exp(l[static_cast<std::size_t>(t)] - 1.96 * raw[t])) /
                    3.92,
                1e-14)
        << t;
  // Weights 1, 2, 3, 4, 5, the added variance 1 and sigma 2 for n = 4: I =
  // 2, S(2) = 1 + 4 + 9 = 14, S(3) = 14 + 16, S(4) = 30 + 25; the first
  // half mirrors the second.
  std::vector<double> w{0.0, 1.0, 2.0, 3.0, 4.0, 5.0};
  secum1(se.data(), 4, w.data(), 5, 1.0, 2.0, nullptr, true);
  EXPECT_DOUBLE_EQ(se[2], 2.0 * std::sqrt(15.0));
  EXPECT_DOUBLE_EQ(se[3], 2.0 * std::sqrt(31.0));
  EXPECT_DOUBLE_EQ(se[4], 2.0 * std::sqrt(56.0));
  EXPECT_DOUBLE_EQ(se[1], se[4]);
  // secum2, n 4 and two positions after: J = 2, S(3) = psi1^2 + psi2^2,
  // then psi3^2, psi4^2, psi5^2 at t = 4, 5, 6; t = 1, 2 mirror 4, 3.
  secum2(se.data(), 4, 2, w.data(), 5, 5, 0.0, 1.0, nullptr, true);
  EXPECT_DOUBLE_EQ(se[3], std::sqrt(5.0));
  EXPECT_DOUBLE_EQ(se[4], std::sqrt(14.0));
  EXPECT_DOUBLE_EQ(se[5], std::sqrt(30.0));
  EXPECT_DOUBLE_EQ(se[6], std::sqrt(55.0));
  EXPECT_DOUBLE_EQ(se[1], se[4]);
  EXPECT_DOUBLE_EQ(se[2], se[3]);
}

TEST(WkSpc, HodrickPrescottParameters) {
  struct Row {
    const char* name;
    int s;
    double lam, per;
    int mode;
    double wlam, wper;
  } rows[] = {
      {"period 40, quarterly", 4, -999.0, 40.0, 1, 0.25 / std::pow(1.0 - std::cos(PI / 20.0), 2), 40.0},
      {"neither, monthly", 12, -999.0, -999.0, 0, 0.25 / std::pow(1.0 - std::cos(PI / 60.0), 2), 120.0},
      {"lambda 0.0625", 4, 0.0625, -999.0, 2, 0.0625, 2.0},
      {"lambda 1600", 4, 1600.0, -999.0, 2, 1600.0, 2.0 * PI / std::acos(1.0 - 0.5 / 40.0)},
      {"neither, quarterly", 4, -999.0, -999.0, 0, 0.25 / std::pow(1.0 - std::cos(PI / 20.0), 2), 40.0},
      // A period below 2 with a lambda below 0.0625: the ten-year period.
      {"period 1.5, lambda 0.01, quarterly", 4, 0.01, 1.5, 0, 0.25 / std::pow(1.0 - std::cos(PI / 20.0), 2), 40.0},
      {"period 1.5, lambda 0.01, monthly", 12, 0.01, 1.5, 0, 0.25 / std::pow(1.0 - std::cos(PI / 60.0), 2), 120.0},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.name);
    double lam = r.lam, per = r.per, rl = 0, rc = 0;
    int mode = -1;
    double th[3], g[3], em[PVHPM];
    hpparm(r.s, lam, per, mode, th, rl, rc, g, em);
    EXPECT_EQ(mode, r.mode);
    EXPECT_NEAR(lam, r.wlam, 1e-9 * r.wlam);
    EXPECT_NEAR(per, r.wper, 1e-9 * r.wper);
    // sigma^2 th(B) th(F) = (1 + 6 lam, -4 lam, lam) at lags 0, 1, 2.
    const double s2 = 1.0 / rl;
    EXPECT_NEAR(s2 * (1 + th[1] * th[1] + th[2] * th[2]), 1 + 6 * lam, 1e-9 * lam);
    EXPECT_NEAR(s2 * (th[1] + th[1] * th[2]), -4 * lam, 1e-7 * lam);
    EXPECT_NEAR(s2 * th[2], lam, 1e-7 * lam);
    EXPECT_NEAR(rc, lam * rl, 1e-12 * rc);
    EXPECT_LT(th[2], 1.0);  // invertible
    // 1 = th(B) g(F) + th(F) g(B): lags 0, 1, 2.
    EXPECT_NEAR(2 * (g[0] + th[1] * g[1] + th[2] * g[2]), 1.0, 1e-10);
    EXPECT_NEAR(g[1] + th[1] * g[2] + th[1] * g[0] + th[2] * g[1], 0.0, 1e-10);
    EXPECT_NEAR(g[2] + th[2] * g[0], 0.0, 1e-10);
    // The end-condition matrix, by columns.
    const double want[4][4] = {
        {1, -2, 1, 0}, {0, 1, -2, 1}, {1, th[1], th[2], 0}, {0, 1, th[1], th[2]}};
    for (int i = 1; i <= 4; ++i)
      for (int j = 1; j <= 4; ++j) EXPECT_DOUBLE_EQ(em[i + (j - 1) * 4], want[i - 1][j - 1]);
  }
  double lam = 1600.0, per = 0.0, rl, rc, th[3], g[3], em[PVHPM];
  int mode = 0;
  hpparm(4, lam, per, mode, th, rl, rc, g, em);
  EXPECT_NEAR(per, 39.6968854, 1e-6);
  EXPECT_NEAR(th[1], -1.7770908782643398, 1e-14);
  EXPECT_NEAR(th[2], 0.7994437833233493, 1e-14);
  lam = -999.0;
  per = 40.0;
  hpparm(4, lam, per, mode, th, rl, rc, g, em);
  EXPECT_NEAR(lam, 1649.32721, 1e-5);
  lam = -999.0;
  per = -999.0;
  hpparm(12, lam, per, mode, th, rl, rc, g, em);
  EXPECT_NEAR(lam, 133107.938, 1e-3);
}

}  // namespace
