/*
** Autocorrelations, partial autocorrelations, starting values and the
** standard error of the mean of the module's estimation.  References: the
** sample autocorrelations of 1, ..., 8 about their mean, summed here by
** hand (Box and Jenkins, Time Series Analysis, 2.1.5, with the Ljung-Box
** statistic of Ljung and Box, 1978); the partial autocorrelations of an
** AR(1), 0.5^k, which vanish beyond lag 1; the MA(1) autocorrelation
** -theta / (1 + theta^2) inverted by the quadratic's root inside the unit
** circle; Var(mean) = var / n (1 + 2 sum (1 - k/n) rho(k)) for an MA(1)
** 0.5, rho(1) = -0.4.
*/
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <string>
#include <vector>

#include "capture.h"
#include "vorne/armsto.h"
#include "vorne/autcor.h"
#include "vorne/vrnstr.h"

namespace {

using namespace hv;

struct Acf {
  std::array<double, 61> r{}, se{};
  double q = 0.0, df = 0.0;
  int ier = 0;
  std::string txt;
};

// r(k) of x about its mean, summed directly.
double rk(const std::vector<double>& x, int k) {
  double m = 0.0;
  for (double v : x) m += v;
  m /= static_cast<double>(x.size());
  double c0 = 0.0, ck = 0.0;
  for (size_t t = 0; t < x.size(); ++t) c0 += (x[t] - m) * (x[t] - m);
  for (size_t t = 0; t + static_cast<size_t>(k) < x.size(); ++t) ck += (x[t] - m) * (x[t + static_cast<size_t>(k)] - m);
  return ck / c0;
}

TEST(Autcor, OneToEight) {
  std::vector<double> x = {1, 2, 3, 4, 5, 6, 7, 8};
  Acf a;
  armrst();
  std::array<double, 9> xs{};
  for (int t = 1; t <= 8; ++t) xs[static_cast<size_t>(t)] = x[static_cast<size_t>(t - 1)];
  autcor(8, xs.data(), 3, a.r.data(), 3, 8, 1, 1, true, a.q, a.df, a.se.data(), a.ier, a.txt);
  EXPECT_EQ(a.ier, 0);
  const double want[4] = {0, 0.6250, 0.2738, -0.0298};
  const double sew[4] = {0, 0.3536, 0.4719, 0.4913};
  for (int k = 1; k <= 3; ++k) {
    EXPECT_NEAR(a.r[static_cast<size_t>(k)], rk(x, k), 1e-15);
    EXPECT_NEAR(a.r[static_cast<size_t>(k)], want[k], 5e-5);
    EXPECT_NEAR(a.se[static_cast<size_t>(k)], sew[k], 5e-5);
  }
  const double q = 8.0 * 10.0 * (rk(x, 1) * rk(x, 1) / 7 + rk(x, 2) * rk(x, 2) / 6 + rk(x, 3) * rk(x, 3) / 5);
  EXPECT_NEAR(a.q, q, 1e-12);
  EXPECT_NEAR(a.q, 5.4781, 5e-5);
  EXPECT_EQ(armsto.qlb, a.q);
  EXPECT_EQ(a.df, 2.0);
  EXPECT_EQ(armsto.qdf, 2.0);
  EXPECT_EQ(armsto.qseadf, 0.0);  // s 1: no seasonal statistic
  for (int t = 1; t <= 8; ++t) EXPECT_EQ(xs[static_cast<size_t>(t)], t);  // the mean added back
  // Padding to the next multiple of 12.
  for (int k = 4; k <= 12; ++k) EXPECT_EQ(a.r[static_cast<size_t>(k)], 0.0);
}

TEST(Autcor, SeasonalStatisticAndNoStatistic) {
  std::array<double, 9> xs{};
  for (int t = 1; t <= 8; ++t) xs[static_cast<size_t>(t)] = t;
  std::vector<double> x(xs.begin() + 1, xs.end());
  Acf a;
  armrst();
  autcor(8, xs.data(), 5, a.r.data(), 5, 8, 0, 2, true, a.q, a.df, a.se.data(), a.ier, a.txt);
  const double r2 = rk(x, 2), r4 = rk(x, 4);
  EXPECT_NEAR(armsto.qsea, 10.0 * 8.0 * (r4 * r4 / 4 + r2 * r2 / 6), 1e-12);
  EXPECT_NEAR(armsto.qsea, 2.3715, 5e-5);
  EXPECT_EQ(armsto.qseadf, 2.0);
  // m 0: q = -1.0, the stored statistics untouched.
  armsto.qlb = 7.0;
  armsto.qsea = 8.0;
  autcor(8, xs.data(), 5, a.r.data(), 0, 8, 0, 2, true, a.q, a.df, a.se.data(), a.ier, a.txt);
  EXPECT_EQ(a.q, -1.0);
  EXPECT_EQ(armsto.qlb, 7.0);
  EXPECT_EQ(armsto.qsea, 8.0);
}

TEST(Autcor, PaddingToRowsOfTwelve) {
  std::array<double, 41> xs{};
  for (int t = 1; t <= 40; ++t) xs[static_cast<size_t>(t)] = std::sin(0.7 * t);
  for (int nlag : {20, 24}) {
    Acf a;
    a.r.fill(5.0);
    a.se.fill(5.0);
    autcor(40, xs.data(), nlag, a.r.data(), 0, 40, 0, 12, false, a.q, a.df, a.se.data(), a.ier,
           a.txt);
    for (int k = 1; k <= nlag; ++k) EXPECT_NE(a.r[static_cast<size_t>(k)], 5.0);
    for (int k = nlag + 1; k <= 24; ++k) {
      EXPECT_EQ(a.r[static_cast<size_t>(k)], 0.0) << k;
      EXPECT_EQ(a.se[static_cast<size_t>(k)], 0.0) << k;
    }
    EXPECT_EQ(a.r[25], 5.0);  // nothing past the row
  }
}

TEST(Autcor, SeriesOfZeros) {
  for (bool demean : {false, true}) {
    std::array<double, 6> xs{};
    xs.fill(demean ? 3.0 : 0.0);
    Acf a;
    a.r.fill(5.0);
    autcor(5, xs.data(), 3, a.r.data(), 3, 5, 0, 1, demean, a.q, a.df, a.se.data(), a.ier, a.txt);
    EXPECT_EQ(a.ier, 1);
    const std::string m = "AUTO: Cannot generate autocorrelations from a series of zeros.";
    EXPECT_EQ(a.txt, m + std::string(180 - m.size(), ' '));
    EXPECT_EQ(a.r[1], 5.0);
    EXPECT_EQ(xs[1], demean ? 3.0 : 0.0);
  }
}

TEST(Partau, PartialAutocorrelations) {
  // From the autocorrelations of 1, ..., 8: phi(1,1) = r1, phi(2,2) =
  // (r2 - r1^2) / (1 - r1^2), ...
  std::array<double, 9> xs{};
  for (int t = 1; t <= 8; ++t) xs[static_cast<size_t>(t)] = t;
  Acf a;
  autcor(8, xs.data(), 3, a.r.data(), 0, 8, 0, 1, true, a.q, a.df, a.se.data(), a.ier, a.txt);
  std::array<double, 51> p{};
  double se = 0.0;
  partau(8, 3, a.r.data(), true, p.data(), se);
  const double r1 = a.r[1], r2 = a.r[2];
  EXPECT_NEAR(p[1], 0.6250, 5e-5);
  EXPECT_NEAR(p[2], (r2 - r1 * r1) / (1 - r1 * r1), 1e-14);
  EXPECT_NEAR(p[2], -0.1917, 5e-5);
  EXPECT_NEAR(p[3], -0.1940, 5e-5);
  EXPECT_EQ(se, 0.3535533845424652);  // 1 / sqrt(8) in single precision
  // AR(1) 0.5: 0.5, then zeros.
  std::array<double, 4> ar = {0, 0.5, 0.25, 0.125};
  partau(100, 3, ar.data(), true, p.data(), se);
  EXPECT_NEAR(p[1], 0.5, 1e-15);
  EXPECT_NEAR(p[2], 0.0, 1e-15);
  EXPECT_NEAR(p[3], 0.0, 1e-15);
}

TEST(Partau, LimitsAndNegativePivot) {
  hvtest::Capture cap(61);
  vrnstr.prtunt = 61;
  std::array<double, 52> r{}, p{};
  p.fill(7.0);
  double se = 7.0;
  partau(100, 51, r.data(), false, p.data(), se);
  EXPECT_EQ(cap.text(), "!!!!Error en PartAuto aumentar maxAutoCorr\n");
  EXPECT_EQ(p[1], 7.0);
  EXPECT_EQ(se, 7.0);
  int st = 0;
  durlev(100, 51, r.data(), p.data(), se, st);
  EXPECT_EQ(st, -1);
  // r = (0.9, -0.9, ...): the Toeplitz matrix of order 3 has determinant
  // 0.19 - 2 (0.9)(1.71) < 0, the third pivot is negative.
  std::array<double, 5> q = {0, 0.9, -0.9, 0.5, 0.1};
  durlev(100, 4, q.data(), p.data(), se, st);
  EXPECT_EQ(st, 3);
  partau(100, 4, q.data(), false, p.data(), se);
  EXPECT_NEAR(p[1], 0.9, 1e-15);
  EXPECT_NEAR(p[2], (-0.9 - 0.81) / 0.19, 1e-12);
  EXPECT_EQ(p[3], 1000.0);
  EXPECT_EQ(p[4], 1000.0);
  EXPECT_EQ(se, 1000.0);
}

TEST(Stvacf, StartingValues) {
  struct Case {
    const char* what;
    int p, q, bp, bq, s;
    std::vector<std::pair<int, double>> r;  // autocorrelations set (others 0)
    double phi1, th1, bth1;
  };
  const float f02 = 0.2F;
  const std::vector<Case> cases = {
      {"MA(1), r1 -0.4", 0, 1, 0, 0, 12, {{1, -0.4}}, 0.0, 0.5, 0.0},
      {"MA(1), r1 0.4", 0, 1, 0, 0, 12, {{1, 0.4}}, 0.0, -0.5, 0.0},
      {"MA(1), r1 0.6", 0, 1, 0, 0, 12, {{1, 0.6}}, 0.0, -0.9, 0.0},
      {"seasonal MA, r(s) -0.4", 0, 0, 0, 1, 12, {{12, -0.4}}, 0.0, 0.0, 0.7},
      {"seasonal MA, r(s) 0.6", 0, 0, 0, 1, 4, {{4, 0.6}}, 0.0, 0.0, -0.9},
      {"AR ratios of opposite sign", 1, 0, 0, 0, 12, {{1, 0.5}, {2, -0.2}, {3, 0.1}}, f02, 0.0, 0.0},
      {"AR ratios alike", 1, 0, 0, 0, 12, {{1, 0.5}, {2, 0.25}, {3, 0.125}}, 0.5, 0.0, 0.0},
  };
  for (const Case& c : cases) {
    std::array<double, 51> r{};
    for (auto [k, v] : c.r) r[static_cast<size_t>(k)] = v;
    std::array<double, 4> phi{}, th{}, bphi{}, bth{};
    stvacf(c.p, c.q, c.bp, c.bq, phi.data(), th.data(), bphi.data(), bth.data(), r.data(), c.s,
           2 * c.s);
    if (c.p > 0) {
      EXPECT_EQ(phi[1], c.phi1) << c.what;
    }
    if (c.q > 0) {
      EXPECT_NEAR(th[1], c.th1, 1e-15) << c.what;
    }
    if (c.bq > 0) {
      EXPECT_NEAR(bth[1], c.bth1, 1e-15) << c.what;
    }
    if (c.p == 0) {  // r untouched without an AR factor
      for (auto [k, v] : c.r) EXPECT_EQ(r[static_cast<size_t>(k)], v) << c.what;
    }
  }
  EXPECT_EQ(static_cast<double>(f02), 0.20000000298023224);
}

TEST(Stvacf, LagsPastTheComputedOnesReadZero) {
  // mq 6, q 1: stvacf reads r(q + s2 + 1) = r(14) and r(15).  With m = 12
  // lags computed (all positive for w(t) = t about zero) autcor pads
  // nothing, so a previous series' values there (0.7) would give the
  // ratio f = 1 and phi(1) = (d + h + f) / 3; cleared, f = 0 and phi(1)
  // takes the fallback 0.2.  With m = mq the lags past m read 0 as well.
  std::array<double, 31> w{};
  for (int t = 1; t <= 30; ++t) w[static_cast<size_t>(t)] = t;
  auto start = [](std::array<double, 51>& r) {
    std::array<double, 4> phi{}, th{}, bphi{}, bth{};
    stvacf(1, 1, 0, 0, phi.data(), th.data(), bphi.data(), bth.data(), r.data(), 6, 12);
    return phi[1];
  };
  int ier = 0;
  std::string txt;
  std::array<double, 51> r{}, se{};
  r.fill(0.7);
  double q = 0.0, df = 0.0;
  autcor(30, w.data(), 12, r.data(), 0, 30, 2, 6, false, q, df, se.data(), ier, txt);
  const double d = r[2] / r[1], h = r[9] / r[8];
  ASSERT_GT(d, 0.0);
  ASSERT_GT(h, 0.0);
  const double c = (d + h + 1.0) / 3.0;
  EXPECT_NEAR(start(r), c >= 1.0 ? 0.9 : c, 1e-12);
  for (int m : {12, 6}) {
    r.fill(0.7);
    stgacf(30, w.data(), m, r.data(), se.data(), 2, 6, ier, txt);
    EXPECT_EQ(ier, 0);
    for (int k = m + 1; k <= 50; ++k) EXPECT_EQ(r[static_cast<size_t>(k)], 0.0) << k;
    EXPECT_EQ(start(r), static_cast<double>(0.2F)) << m;
  }
}

TEST(Semean, StandardErrorOfTheMean) {
  const double th[2] = {0, 0.5};
  double se = -1.0;
  const double v = semean(1.0, 100, nullptr, 0, nullptr, 0, th, 1, nullptr, 0, 12, se);
  EXPECT_NEAR(v, 0.01 * (1.0 - 2.0 * 0.99 * 0.4), 1e-15);
  EXPECT_NEAR(se, 0.0456070, 5e-8);
  // An implied variance of zero or below leaves se as the caller set it.
  se = -1.0;
  semean(0.0, 100, nullptr, 0, nullptr, 0, th, 1, nullptr, 0, 12, se);
  EXPECT_EQ(se, -1.0);
  semean(-2.0, 100, nullptr, 0, nullptr, 0, th, 1, nullptr, 0, 12, se);
  EXPECT_EQ(se, -1.0);
  // AR(1) 0.5 with a seasonal MA: rho(k) summed from the psi weights.
  const double phi[2] = {0, 0.5}, bth[2] = {0, 0.3};
  se = 0.0;
  const double v2 = semean(2.0, 200, phi, 1, nullptr, 0, nullptr, 0, bth, 1, 4, se);
  std::vector<double> psi(400, 0.0);
  for (size_t j = 0; j < psi.size(); ++j) psi[j] = std::pow(0.5, static_cast<double>(j)) - (j >= 4 ? 0.3 * std::pow(0.5, static_cast<double>(j - 4)) : 0.0);
  auto gam = [&psi](size_t k) {
    double g = 0.0;
    for (size_t j = 0; j + k < psi.size(); ++j) g += psi[j] * psi[j + k];
    return g;
  };
  double s = 0.0;
  for (int k = 1; k <= 24; ++k) s += (1.0 - k / 200.0) * gam(static_cast<size_t>(k)) / gam(0);
  EXPECT_NEAR(v2, 2.0 / 200.0 * (1.0 + 2.0 * s), 1e-12);
}

TEST(Varian, MeanSquareLessSquaredMean) {
  const double x[5] = {0, 1, 2, 3, 4};
  EXPECT_DOUBLE_EQ(varian(4, x), 7.5 - 6.25);
  const double c[4] = {0, 2, 2, 2};
  EXPECT_GE(varian(3, c), 0.0);
}

}  // namespace
