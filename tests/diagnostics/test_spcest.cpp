// Spectrum estimators checked against closed forms and hand computation:
// the Levinson-Durbin fit of the theoretical autocovariances of an AR(2)
// model, the AR(1) spectrum of 1, 2, ..., 8 worked by hand, the taper
// weights, the periodogram of a pure cosine, and the worked examples of
// the two series preparations.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstring>
#include <fstream>
#include <string>
#include <vector>

#include "diagnostics/spcest.h"
#include "hvlimits.h"

namespace {

using namespace hv;

std::vector<double> fixture(const std::string& name) {
  std::ifstream f(std::string(HV_FIXTURES) + "/spectrum/" + name);
  std::vector<double> x{0.0};
  double v = 0.0;
  while (f >> v) x.push_back(v);
  return x;
}

// AR(2) x(t) = 0.5 x(t-1) + 0.3 x(t-2) + e(t), Var e = 1: gamma0 =
// (1 - phi2) / ((1 + phi2)((1 - phi2)^2 - phi1^2)) = 0.7 / 0.312, gamma1 =
// gamma0 phi1 / (1 - phi2), then gamma(k) = 0.5 gamma(k-1) + 0.3 gamma(k-2).
TEST(Arlevd, TheoreticalAr2AutocovariancesGiveTheModel) {
  std::array<double, 6> c{};
  c[1] = 0.7 / 0.312;
  c[2] = c[1] * 0.5 / 0.7;
  for (int k = 3; k <= 5; ++k) c[k] = 0.5 * c[k - 1] + 0.3 * c[k - 2];
  EXPECT_NEAR(c[1], 2.24359, 1e-5);
  EXPECT_NEAR(c[2], 1.60256, 1e-5);
  std::array<double, 5> a{};
  int p = 0;
  double v = 0.0;
  arlevd(c.data(), 5, a.data(), p, v);
  EXPECT_EQ(p, 4);
  EXPECT_NEAR(a[1], -0.5, 1e-12);
  EXPECT_NEAR(a[2], -0.3, 1e-12);
  EXPECT_NEAR(a[3], 0.0, 1e-12);
  EXPECT_NEAR(a[4], 0.0, 1e-12);
  EXPECT_NEAR(v, 1.0, 1e-12);
  // The AR(2) spectral density 1 / |1 - 0.5 z - 0.3 z^2|^2: 1 / 0.2^2 at
  // frequency 0 and 1 / 1.2^2 at 0.5.
  EXPECT_NEAR(ar_density(a.data(), p, v, 0.0), 25.0, 1e-10);
  EXPECT_NEAR(todb(ar_density(a.data(), p, v, 0.0)), 13.9794, 5e-5);
  EXPECT_NEAR(ar_density(a.data(), p, v, 0.5), 0.69444, 5e-6);
}

// Autocovariances of a series that repeats itself exactly (all equal):
// the first order already predicts it perfectly, the recursion stops and
// the orders not reached keep 0: the fit of order 1.
TEST(Arlevd, StopsEarlyWithTheFitReached) {
  std::array<double, 5> c{0.0, 2.0, 2.0, 2.0, 2.0};
  std::array<double, 4> a{9.0, 9.0, 9.0, 9.0};
  int p = 0;
  double v = -1.0;
  arlevd(c.data(), 4, a.data(), p, v);
  EXPECT_EQ(p, 3);
  EXPECT_DOUBLE_EQ(a[1], -1.0);
  EXPECT_DOUBLE_EQ(a[2], 0.0);
  EXPECT_DOUBLE_EQ(a[3], 0.0);
  EXPECT_DOUBLE_EQ(v, 0.0);
}

TEST(Arlevd, OrderZeroGivesTheVariance) {
  std::array<double, 2> c{0.0, 3.5};
  std::array<double, 2> a{0.0, 7.0};
  int p = -5;
  double v = 0.0;
  arlevd(c.data(), 1, a.data(), p, v);
  EXPECT_EQ(p, 0);
  EXPECT_DOUBLE_EQ(v, 3.5);
  EXPECT_DOUBLE_EQ(a[1], 7.0);
}

// 1 .. 8 less its mean 4.5: c0 = 42/8 = 5.25, c1 = 26.25/8, r1 = 0.625,
// v = 5.25 (1 - 0.625^2) = 3.19921875; S(0) = v / 0.375^2 = 22.75 and
// S(0.5) = v / 1.625^2.
TEST(Spcarm, OrderOneOnOneToEight) {
  std::array<double, 9> x{};
  for (int t = 1; t <= 8; ++t) x[t] = t;
  std::array<double, 3> f{0.0, 0.0, 0.5};
  std::array<double, 3> s{};
  bool ok = true;
  spcarm(x.data(), s.data(), f.data(), 0.0, 1, 8, 2, 12, 1, false, ok);
  ASSERT_TRUE(ok);
  EXPECT_NEAR(s[1], 22.75, 1e-12);
  EXPECT_NEAR(s[2], 3.19921875 / (1.625 * 1.625), 1e-12);
  EXPECT_NEAR(s[2], 1.211538, 5e-7);
  spcarm(x.data(), s.data(), f.data(), 0.0, 1, 8, 2, 12, 1, true, ok);
  EXPECT_NEAR(s[1], 13.5698, 5e-5);
  EXPECT_DOUBLE_EQ(x[3], 3.0);  // the series is not altered
}

// The span may start anywhere in the array; the spectrum is that of the
// span alone.
TEST(Spcarm, SpanInsideTheArray) {
  std::array<double, 13> x{};
  x.fill(1e6);
  for (int t = 1; t <= 8; ++t) x[t + 3] = t;
  std::array<double, 3> f{0.0, 0.0, 0.5};
  std::array<double, 3> s{};
  bool ok = true;
  spcarm(x.data(), s.data(), f.data(), 0.0, 4, 11, 2, 12, 1, false, ok);
  EXPECT_NEAR(s[1], 22.75, 1e-9);
}

// The default order is period * 30 / 12, capped at n - 1: the spectrum
// with the default equals that of the explicit order and differs from the
// neighbouring orders.
TEST(Spcarm, DefaultOrders) {
  std::vector<double> x = fixture("noise.dat");
  ASSERT_EQ(x.size(), 241u);
  std::array<double, 62> f{};
  for (int k = 0; k <= 60; ++k) f[k + 1] = k / 120.0;
  struct Case {
    int period, n, order;
  };
  for (Case c : {Case{12, 240, 30}, Case{4, 240, 10}, Case{1, 240, 2}, Case{12, 20, 19}}) {
    auto spec = [&](int order) {
      std::array<double, 62> s{};
      bool ok = true;
      spcarm(x.data(), s.data(), f.data(), 0.0, 1, c.n, 61, c.period, order, true, ok);
      EXPECT_TRUE(ok);
      return s;
    };
    std::array<double, 62> dflt = spec(NOTSET);
    EXPECT_EQ(dflt, spec(c.order)) << "period " << c.period << " n " << c.n;
    EXPECT_NE(dflt, spec(c.order - 1)) << "period " << c.period << " n " << c.n;
    if (c.n > c.order + 1) {
      EXPECT_NE(dflt, spec(c.order + 1)) << "period " << c.period;
    } else {
      EXPECT_EQ(dflt, spec(c.order + 6)) << "n " << c.n;  // capped at n - 1
    }
  }
}

TEST(Spcarm, ConstantSpanLeavesSpecUntouched) {
  std::array<double, 31> x{};
  x.fill(4.25);
  std::array<double, 3> f{0.0, 0.0, 0.25};
  for (int n : {1, 30}) {
    std::array<double, 3> s{0.0, -7.0, -8.0};
    bool ok = true;
    spcarm(x.data(), s.data(), f.data(), 0.0, 1, n, 2, 12, 1, true, ok);
    EXPECT_FALSE(ok) << n;
    EXPECT_DOUBLE_EQ(s[1], -7.0);
    EXPECT_DOUBLE_EQ(s[2], -8.0);
  }
}

// A span holding a value that is not a number (a series that overflowed)
// has no variance, hence no spectrum: refused like a constant span.
TEST(Spcarm, SpanWithANaNLeavesSpecUntouched) {
  std::array<double, 31> x{};
  for (int t = 1; t <= 30; ++t) x[static_cast<std::size_t>(t)] = t % 3;
  x[7] = std::nan("");
  std::array<double, 3> f{0.0, 0.0, 0.25};
  std::array<double, 3> s{0.0, -7.0, -8.0};
  bool ok = true;
  spcarm(x.data(), s.data(), f.data(), 0.0, 1, 30, 2, 12, 1, true, ok);
  EXPECT_FALSE(ok);
  EXPECT_DOUBLE_EQ(s[1], -7.0);
  EXPECT_DOUBLE_EQ(s[2], -8.0);
}

// The fitted AR(1) model of a series has the variance c0 of the demeaned
// series (v = c0 (1 - phi^2)), and its spectrum integrates to it:
// 2 times the integral of S over 0 .. 0.5 (trapezoid rule on k/120) is
// the sample variance.  A constant added to the series changes nothing
// (the mean is removed).
TEST(Spcarm, IntegratesToTheVarianceAndIgnoresTheMean) {
  std::vector<double> x = fixture("noise.dat");
  std::vector<double> y(x);
  for (std::size_t t = 1; t < y.size(); ++t) y[t] += 250.0;
  std::array<double, 62> f{};
  for (int k = 0; k <= 60; ++k) f[k + 1] = k / 120.0;
  std::array<double, 62> sx{}, sy{};
  bool ok = true;
  spcarm(x.data(), sx.data(), f.data(), 0.0, 1, 240, 61, 12, 1, false, ok);
  spcarm(y.data(), sy.data(), f.data(), 0.0, 1, 240, 61, 12, 1, false, ok);
  double mean = 0.0;
  for (int t = 1; t <= 240; ++t) mean += x[t] / 240.0;
  double var = 0.0;
  for (int t = 1; t <= 240; ++t) var += (x[t] - mean) * (x[t] - mean) / 240.0;
  double integral = 0.0;
  for (int i = 1; i <= 60; ++i) integral += (sx[i] + sx[i + 1]) / 2.0 / 120.0;
  EXPECT_NEAR(2.0 * integral, var, 1e-4 * var);
  for (int i = 1; i <= 61; ++i) EXPECT_NEAR(sx[i], sy[i], 1e-9 * sx[i]);
}

// Split cosine bell weights: for frac 0.5 and n = 4, t = 0.125 .. 0.875
// gives 0.5, 1, 1, 0.5; for frac 1 there is no flat middle:
// (1 - cos(2 pi t)) / 2 = 0.146447, 0.853553, 0.853553, 0.146447; frac 0
// leaves the values.
TEST(Taper, Weights) {
  struct Case {
    double frac;
    std::array<double, 4> w;
  };
  for (const Case& c : {Case{0.5, {0.5, 1.0, 1.0, 0.5}},
                        Case{1.0, {0.1464466, 0.8535534, 0.8535534, 0.1464466}},
                        Case{0.0, {1.0, 1.0, 1.0, 1.0}}}) {
    std::array<double, 6> x{0.0, 9.0, 2.0, 2.0, 2.0, 2.0};
    taper(x.data() + 1, 1, 4, c.frac);  // values 2 .. 5 of x
    EXPECT_DOUBLE_EQ(x[1], 9.0);
    for (int i = 1; i <= 4; ++i) EXPECT_NEAR(x[i + 1], 2.0 * c.w[i - 1], 1e-7) << c.frac;
  }
  std::array<double, 3> y{0.0, 1.0, 1.0};
  taper(y.data(), 2, 1, 0.5);
  EXPECT_DOUBLE_EQ(y[1], 1.0);
}

// The preparation with taper 1 weights the demeaned span by the full bell:
// its lag products equal those of the demeaned series tapered by hand.
TEST(Spcarm, TaperOneIsTheFullBell) {
  std::vector<double> x = fixture("noise.dat");
  std::array<double, 61> y{};
  double mean = 0.0;
  for (int t = 1; t <= 60; ++t) mean += x[t];
  mean /= 60.0;
  for (int t = 1; t <= 60; ++t) y[t] = x[t] - mean;
  taper(y.data(), 1, 60, 1.0);
  std::array<double, 4> cy{}, cw{};
  ccvlag(y.data(), y.data(), 1, 60, 60, cy.data(), 3);
  std::array<double, 61> w{};
  for (int t = 1; t <= 60; ++t) w[t] = x[t];
  bool ok = true;
  spcacf(w.data(), cw.data(), 1, 60, 60, 3, 1.0, ok);
  EXPECT_TRUE(ok);
  for (int k = 1; k <= 3; ++k) EXPECT_NEAR(cw[k], cy[k], 1e-14);
}

TEST(Ccvlag, LagProducts) {
  std::array<double, 5> x{0.0, 1.0, 2.0, 3.0, 4.0};
  std::array<double, 5> y{0.0, 1.0, -1.0, 1.0, -1.0};
  std::array<double, 4> c{-5.0, -5.0, -5.0, -5.0};
  ccvlag(x.data(), y.data(), 1, 4, 2, c.data(), 3);
  // lag 0: (1 - 2 + 3 - 4) / 2; lag 1: (2 - 3 + 4) / 2; lag 2: (3 - 4) / 2.
  EXPECT_DOUBLE_EQ(c[1], -1.0);
  EXPECT_DOUBLE_EQ(c[2], 1.5);
  EXPECT_DOUBLE_EQ(c[3], -0.5);
  ccvlag(x.data(), y.data(), 1, 4, 2, c.data(), 0);
  EXPECT_DOUBLE_EQ(c[1], -1.0);
}

// Every lag's sum formed term by term in the order of t, as the plain
// double loop forms it, whatever the number of lags against the span
// (lags in groups and alone, lags beyond the span).
TEST(Ccvlag, EverySumIsTheInOrderSum) {
  const int nmax = 100;
  std::vector<double> x(nmax + 40), y(nmax + 40);
  for (int t = 0; t < nmax + 40; ++t) {
    x[static_cast<std::size_t>(t)] = std::sin(0.7 * t) * 1e3 + 1.0 / (t + 1.0);
    y[static_cast<std::size_t>(t)] = std::cos(0.3 * t) - 0.25;
  }
  x[9] = 1e300;
  y[40] = -1e-310;
  const std::vector<std::pair<int, int>> spans = {{1, 1}, {1, 2}, {3, 10}, {1, 97}, {5, 60}};
  for (const auto& [first, last] : spans)
    for (int nlag : {0, 1, 3, 4, 5, 7, 8, 9, 12, 13, 15, 16, 31, last - first + 3}) {
      std::vector<double> c(static_cast<std::size_t>(nlag) + 2, -7.0), r(c);
      ccvlag(x.data(), y.data(), first, last, 13, c.data(), nlag);
      for (int k = 0; k < nlag; ++k) {
        double s = 0.0;
        for (int t = first; t <= last - k; ++t) s += x[static_cast<std::size_t>(t + k)] * y[static_cast<std::size_t>(t)];
        r[static_cast<std::size_t>(k + 1)] = s / 13;
      }
      for (std::size_t k = 0; k < c.size(); ++k)
        EXPECT_EQ(std::memcmp(&c[k], &r[k], sizeof(double)), 0)
            << "span " << first << ".." << last << " lags " << nlag << " element " << k;
    }
}

// The periodogram of cos(2 pi t / 12), t = 1 .. 120: (60^2) / 120 = 30 at
// 10/120 whatever the phase, 0 at every other Fourier frequency k/120.
TEST(Spcprd, CosineAndFrequencyZero) {
  std::array<double, 121> x{};
  for (int t = 1; t <= 120; ++t) x[t] = std::cos(2.0 * 3.14159265358979 * t / 12.0);
  std::array<double, 62> f{}, s{};
  for (int k = 0; k <= 60; ++k) f[k + 1] = k / 120.0;
  spcprd(x.data(), s.data(), f.data(), 1, 120, 61, false);
  for (int k = 0; k <= 60; ++k) {
    if (k == 10) {
      EXPECT_NEAR(s[k + 1], 30.0, 1e-10);
    } else {
      EXPECT_LT(s[k + 1], 1e-20) << k;
    }
  }
  std::array<double, 6> y{0.0, 1.0, 2.0, 4.0, 8.0, 16.0};
  std::array<double, 2> f0{0.0, 0.0}, s0{};
  spcprd(y.data(), s0.data(), f0.data(), 2, 5, 1, false);
  EXPECT_DOUBLE_EQ(s0[1], 30.0 * 30.0 / 4.0);
  spcprd(y.data(), s0.data(), f0.data(), 2, 5, 1, true);
  EXPECT_NEAR(s0[1], 10.0 * std::log10(225.0), 1e-12);
}

TEST(Lgdiff, Examples) {
  std::array<double, 6> x{0.0, 1.0, 4.0, 9.0, 16.0, 25.0};
  std::array<double, 6> y{};
  int nf = 0;
  lgdiff(x.data(), 1, 5, y.data(), nf, false, false, 2);
  EXPECT_EQ(nf, 3);
  for (int t = 3; t <= 5; ++t) EXPECT_DOUBLE_EQ(y[t], 2.0);
  lgdiff(x.data(), 2, 5, y.data(), nf, false, false, 0);
  EXPECT_EQ(nf, 2);
  EXPECT_DOUBLE_EQ(y[5], 25.0);
  std::array<double, 4> z{0.0, 10.0, 100.0, 1000.0};
  lgdiff(z.data(), 1, 3, y.data(), nf, true, true, 1);
  EXPECT_EQ(nf, 2);
  EXPECT_DOUBLE_EQ(y[2], 1.0);
  EXPECT_DOUBLE_EQ(y[3], 1.0);
  lgdiff(z.data(), 1, 3, y.data(), nf, true, false, 1);
  EXPECT_NEAR(y[3], std::log(10.0), 1e-15);
  lgdiff(z.data(), 1, 3, y.data(), nf, true, false, -1);
  EXPECT_EQ(nf, 1);
}

// k = 3 on 1 .. 6: one sum gives 6, 9, 12, 15 from position 3; two sums
// weight 1, 2, 3, 2, 1: 1 + 4 + 9 + 8 + 5 = 27 and 2 + 6 + 12 + 10 + 6 = 36
// from position 5.
TEST(Lgsum, Examples) {
  std::array<double, 7> x{0.0, 1.0, 2.0, 3.0, 4.0, 5.0, 6.0};
  std::array<double, 7> y{};
  int nf = 0;
  lgsum(x.data(), 1, 6, y.data(), nf, 3, 1.0, 1);
  EXPECT_EQ(nf, 3);
  EXPECT_EQ((std::array<double, 4>{y[3], y[4], y[5], y[6]}),
            (std::array<double, 4>{6.0, 9.0, 12.0, 15.0}));
  lgsum(x.data(), 1, 6, y.data(), nf, 3, 1.0, 2);
  EXPECT_EQ(nf, 5);
  EXPECT_DOUBLE_EQ(y[5], 27.0);
  EXPECT_DOUBLE_EQ(y[6], 36.0);
  lgsum(x.data(), 1, 6, y.data(), nf, 3, 1.0, 0);
  EXPECT_EQ(nf, 1);
  EXPECT_DOUBLE_EQ(y[6], 6.0);
  // Power 0: base-10 logarithms first.
  std::array<double, 3> z{0.0, 10.0, 1000.0};
  lgsum(z.data(), 1, 2, y.data(), nf, 2, 0.0, 1);
  EXPECT_EQ(nf, 2);
  EXPECT_DOUBLE_EQ(y[2], 4.0);
  // Too short for the sums: only the first stage.
  lgsum(x.data(), 1, 2, y.data(), nf, 3, 1.0, 1);
  EXPECT_EQ(nf, 3);
  EXPECT_DOUBLE_EQ(y[2], 2.0);
}

}  // namespace

// The cosines of a frequency grid are read from a table of the grid,
// made again when a higher AR order needs it: every use gives the density
// of the fitted model that ar_density gives, to the last bit.  The grid
// is one no other test uses, so that its first use is the first call
// here.
TEST(Spcarm, EveryUseOfAGridGivesTheDirectDensityBitForBit) {
  std::vector<double> x = fixture("noise.dat");
  std::array<double, 41> f{};
  for (int k = 0; k <= 39; ++k) f[k + 1] = (k + 0.25) / 80.0;
  for (int order : {3, 3, 8, 8, 3}) {
    std::array<double, 41> s{};
    bool ok = true;
    spcarm(x.data(), s.data(), f.data(), 0.0, 1, 240, 40, 12, order, false, ok);
    ASSERT_TRUE(ok);
    // The same fit by hand: the autocovariances of the demeaned span and
    // the Levinson-Durbin coefficients.
    std::array<double, PLEN + 1> w{};
    for (int t = 1; t <= 240; ++t) w[t] = x[t];
    std::array<double, PSPAR + 2> c{};
    bool ok2 = true;
    spcacf(w.data(), c.data(), 1, 240, 240, order + 1, 0.0, ok2);
    std::array<double, PSPAR + 1> a{};
    double v = 0.0;
    int pfit = 0;
    arlevd(c.data(), order + 1, a.data(), pfit, v);
    for (int i = 1; i <= 40; ++i) {
      const double d = ar_density(a.data(), pfit, v, f[static_cast<std::size_t>(i)]);
      EXPECT_EQ(std::memcmp(&s[static_cast<std::size_t>(i)], &d, sizeof d), 0) << "order " << order << " at " << i;
    }
  }
}
