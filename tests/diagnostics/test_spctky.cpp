// The Tukey spectrum: the window lengths by period and length, the lag
// window, the smoothed spectrum worked by hand, the degrees of freedom and
// the frequencies each window length tests.
#include <gtest/gtest.h>

#include <array>
#include <cmath>

#include "diagnostics/spcest.h"
#include "hvlimits.h"
#include "records/optrec.h"
#include "util/numlib.h"

namespace {

using namespace hv;

class Tukey : public ::testing::Test {
 protected:
  void SetUp() override { spcopt = Spcopt{}; }
  void TearDown() override { spcopt = Spcopt{}; }
};

// A series with some variation at every lag.
std::array<double, PLEN + 1> wobble() {
  std::array<double, PLEN + 1> x{};
  for (int t = 1; t <= PLEN; ++t) x[t] = std::sin(0.7 * t) + 0.3 * std::cos(2.3 * t * t);
  return x;
}

TEST_F(Tukey, WindowLengths) {
  struct Case {
    int period, n;
    bool t120;
    int m;
  };
  const std::array<Case, 9> cases{{{12, 79, true, -1},
                                   {12, 80, true, 79},
                                   {12, 119, true, 79},
                                   {12, 120, true, 120},
                                   {12, 120, false, 112},
                                   {12, 300, false, 112},
                                   {4, 59, true, -1},
                                   {4, 60, true, 44},
                                   {1, 60, true, 44}}};
  std::array<double, PLEN + 1> x = wobble();
  for (const Case& c : cases) {
    spcopt.spct12 = c.t120;
    std::array<double, PTKYSP + 2> spec;  // one slot more, to see nothing goes past
    spec.fill(-5.0);
    int m = 0;
    double ptd = -1.0;
    std::array<double, 7> ps;
    ps.fill(-1.0);
    spctky(x.data(), c.n, c.period, spec.data(), m, ptd, ps.data());
    EXPECT_EQ(m, c.m) << c.period << " " << c.n;
    if (c.m < 0) {
      EXPECT_DOUBLE_EQ(ptd, 0.0);
      for (int i = 1; i <= 6; ++i) EXPECT_DOUBLE_EQ(ps[i], 0.0);
      EXPECT_DOUBLE_EQ(spec[2], -5.0);  // not written
    } else {
      EXPECT_NE(spec[c.m / 2 + 2], -5.0);
      for (int j = c.m / 2 + 3; j <= PTKYSP; ++j) EXPECT_DOUBLE_EQ(spec[j], 0.0);  // cleared
      EXPECT_DOUBLE_EQ(spec[PTKYSP + 1], -5.0);  // nothing past the vector's room
    }
    if (c.period == 1) {  // an annual spectrum, but no probability
      EXPECT_DOUBLE_EQ(ptd, 0.0);
      for (int i = 1; i <= 6; ++i) EXPECT_DOUBLE_EQ(ps[i], 0.0);
    }
  }
}

TEST_F(Tukey, LagWindow) {
  std::array<double, 121> w{};
  lagwgt(2, 120, w.data());
  EXPECT_DOUBLE_EQ(w[0], 1.0);
  EXPECT_NEAR(w[60], 0.5, 1e-15);
  EXPECT_NEAR(w[120], 0.0, 1e-15);
  EXPECT_NEAR(w[40], 0.75, 1e-14);  // (1 + cos(pi / 3)) / 2
}

// x = 1, 2, 3 with m = 2: c0 = 14/3, c1 = 8/3, c2 = 1; weights 1, 0.5, 0.
// spec(2) (frequency 1/2) = c0 - 2 c1 w1 = 2, spec(3) (frequency 1) =
// c0 + 2 c1 w1 = 22/3, spec(1) = c0 + c1 w1 + c2 w2 = 6.
TEST_F(Tukey, SmoothedSpectrumByHand) {
  std::array<double, 4> x{0.0, 1.0, 2.0, 3.0};
  std::array<double, 3> w{};
  lagwgt(2, 2, w.data());
  std::array<double, PTKYSP + 1> s;
  s.fill(-9.0);
  spcsmo(s.data(), 2, x.data(), 3, w.data(), 600);
  EXPECT_NEAR(s[1], 6.0, 1e-14);
  EXPECT_NEAR(s[2], 2.0, 1e-14);
  EXPECT_NEAR(s[3], 22.0 / 3.0, 1e-14);
  EXPECT_DOUBLE_EQ(s[4], 0.0);  // past the last frequency: cleared
  spcsmo(s.data(), 2, x.data(), 3, w.data(), 0);  // frequency 0 from lag 0 only
  EXPECT_NEAR(s[1], 14.0 / 3.0, 1e-14);
}

TEST_F(Tukey, DegreesOfFreedom) {
  double d1 = 0, d2 = 0, d3 = 0, d4 = 0;
  tkydof(120, 100, d1, d2, d3, d4);
  EXPECT_NEAR(d1, 5.7392, 1e-12);
  EXPECT_NEAR(d2, 19.6615, 1e-12);
  EXPECT_NEAR(d3, 4.0795, 1e-12);
  EXPECT_NEAR(d4, 12.2376, 1e-12);
  for (int n : {80, 119}) {
    tkydof(79, n, d1, d2, d3, d4);
    EXPECT_DOUBLE_EQ(d1, 6.35251);
    EXPECT_DOUBLE_EQ(d2, 19.6308);
    EXPECT_DOUBLE_EQ(d3, 2.29316);
    EXPECT_DOUBLE_EQ(d4, 6.55412);
  }
  tkydof(112, 200, d1, d2, d3, d4);  // u = 2, v = 0.5
  EXPECT_NEAR(d1, 2 * 2.9303 + 0.5463 + 0.5 * 2.2042, 1e-12);
  tkydof(44, 50, d1, d2, d3, d4);  // u = 0.5, v = 2
  EXPECT_NEAR(d4, 0.5 * 9.7201 + 0.504 + 2 * 3.0605, 1e-12);
  d1 = d2 = d3 = d4 = -1.0;
  tkydof(60, 100, d1, d2, d3, d4);
  EXPECT_DOUBLE_EQ(d1, -1.0);
  EXPECT_DOUBLE_EQ(d4, -1.0);
}

// Which frequencies each window length (and period) tests: a flat
// spectrum with one ordinate raised moves exactly the probability of
// that frequency, and a flat spectrum gives R = 1 at every interior
// frequency (P(F <= 1)) and at the last one.
TEST_F(Tukey, FrequenciesTested) {
  struct Case {
    int m, period;
    std::array<int, 6> seas;  // spec index of pseas(1 .. 6), 0 not tested
    int td;
  };
  const std::array<Case, 8> cases{{
      {120, 12, {11, 21, 31, 41, 51, 61}, 43},
      {112, 12, {10, 20, 29, 38, 48, 57}, 40},
      {79, 12, {8, 14, 21, 27, 34, 40}, 29},
      {44, 4, {12, 22, 0, 0, 0, 0}, 14},
      {44, 6, {8, 15, 22, 0, 0, 0}, 0},
      {44, 3, {15, 0, 0, 0, 0, 0}, 0},
      {44, 2, {22, 0, 0, 0, 0, 0}, 0},
      {44, 1, {0, 0, 0, 0, 0, 0}, 0},
  }};
  const int n = 150;
  for (const Case& c : cases) {
    double d1 = 0, d2 = 0, d3 = 0, d4 = 0;
    tkydof(c.m, n, d1, d2, d3, d4);
    std::array<double, PTKYSP + 1> flat;
    flat.fill(2.0);
    double ptd = -1.0;
    std::array<double, 7> ps{};
    tkypks(flat.data(), c.m, c.period, n, ptd, ps.data());
    int last = c.m == 44 ? 22 : c.m / 2 + 1;  // the last frequency tested (21/44 for 44)
    for (int i = 1; i <= 6; ++i) {
      int k = c.seas[static_cast<std::size_t>(i - 1)];
      double want = k == 0 ? 0.0 : k == last ? fdist(1.0, d3, d4, 0) : fdist(1.0, d1, d2, 0);
      EXPECT_NEAR(ps[i], want, 1e-12) << c.m << "/" << c.period << " slot " << i;
    }
    EXPECT_NEAR(ptd, c.td == 0 ? 0.0 : fdist(1.0, d1, d2, 0), 1e-12);
    for (int i = 1; i <= 7; ++i) {
      int k = i <= 6 ? c.seas[static_cast<std::size_t>(i - 1)] : c.td;
      if (k == 0) continue;
      std::array<double, PTKYSP + 1> s = flat;
      s[k] = 6.0;
      double ptd2 = 0.0;
      std::array<double, 7> ps2{};
      tkypks(s.data(), c.m, c.period, n, ptd2, ps2.data());
      for (int j = 1; j <= 6; ++j) {
        if (j == i) {
          EXPECT_GT(ps2[j], ps[j] + 0.01) << c.m << "/" << c.period << " slot " << j;
        } else {
          EXPECT_DOUBLE_EQ(ps2[j], ps[j]) << c.m << "/" << c.period << " slot " << j;
        }
      }
      if (i == 7) {
        EXPECT_GT(ptd2, ptd + 0.01);
      } else {
        EXPECT_DOUBLE_EQ(ptd2, ptd);
      }
    }
  }
}

// The quarterly spectrum of 60 values: M = 44 with pseas(1), pseas(2)
// and ptd from spec(12), spec(22) and spec(14); for period 6 ptd stays 0
// and pseas(3) holds the last-frequency probability.
TEST_F(Tukey, QuarterlyAndPeriodSixThroughSpctky) {
  std::array<double, PLEN + 1> x = wobble();
  std::array<double, PTKYSP + 1> s{};
  int m = 0;
  double ptd = 0.0;
  std::array<double, 7> ps{};
  spctky(x.data(), 60, 4, s.data(), m, ptd, ps.data());
  ASSERT_EQ(m, 44);
  double d1 = 0, d2 = 0, d3 = 0, d4 = 0;
  tkydof(44, 60, d1, d2, d3, d4);
  EXPECT_NEAR(ps[1], fdist(2.0 * s[12] / (s[11] + s[13]), d1, d2, 0), 1e-12);
  EXPECT_NEAR(ps[2], fdist(s[22] / s[21], d3, d4, 0), 1e-12);
  EXPECT_NEAR(ptd, fdist(2.0 * s[14] / (s[13] + s[15]), d1, d2, 0), 1e-12);
  spctky(x.data(), 60, 6, s.data(), m, ptd, ps.data());
  EXPECT_DOUBLE_EQ(ptd, 0.0);
  EXPECT_NEAR(ps[3], fdist(s[22] / s[21], d3, d4, 0), 1e-12);
  EXPECT_DOUBLE_EQ(ps[4], 0.0);
}

// A period whose last-frequency slot lies beyond the six held is not
// tested (it would write past the probabilities).
TEST_F(Tukey, LongPeriodKeepsToSixSlots) {
  std::array<double, PLEN + 1> x = wobble();
  std::array<double, PTKYSP + 1> s{};
  int m = 0;
  double ptd = 0.0;
  std::array<double, 8> ps;
  ps.fill(0.0);
  ps[7] = -3.0;
  spctky(x.data(), 200, 24, s.data(), m, ptd, ps.data());
  EXPECT_EQ(m, 44);
  EXPECT_DOUBLE_EQ(ps[7], -3.0);
  for (int i = 1; i <= 6; ++i) EXPECT_DOUBLE_EQ(ps[i], 0.0);
}

}  // namespace

// The lag windows by type at the points their formulas fix: w_0 = 1 for
// every type, the square window (0 and any code outside 1 .. 5) all 1,
// Parzen 0.25 at m / 2 and 0 at m, Bartlett 0 at m, Welch 0.75 at m / 2,
// Hamming 0.54 + 0.46 cos(pi / 2) = 0.54 at m / 2 and 0.08 at m.
TEST(LagWindows, ByType) {
  const int m = 112;
  struct Case {
    int type;
    double half, end;
  };
  const std::array<Case, 8> cases{{{0, 1.0, 1.0},
                                   {6, 1.0, 1.0},
                                   {-1, 1.0, 1.0},
                                   {1, 0.75, 0.0},
                                   {2, 0.5, 0.0},
                                   {3, 0.5, 0.0},
                                   {4, 0.54, 0.08},
                                   {5, 0.25, 0.0}}};
  for (const Case& c : cases) {
    std::array<double, PTKYM + 1> w;
    w.fill(-3.0);
    lagwgt(c.type, m, w.data());
    EXPECT_DOUBLE_EQ(w[0], 1.0) << c.type;
    EXPECT_NEAR(w[m / 2], c.half, 1e-14) << c.type;
    EXPECT_NEAR(w[m], c.end, 1e-14) << c.type;
    if (c.type == 0 || c.type == 6 || c.type == -1) {
      for (int k = 0; k <= m; ++k) EXPECT_DOUBLE_EQ(w[k], 1.0);
    }
    EXPECT_DOUBLE_EQ(w[m + 1], -3.0) << c.type;  // nothing past lag m
  }
  // Parzen on both sides of the half: 1 - 6 r^2 + 6 r^3 at k = 28 (r 1/4),
  // 2 (1 - r)^3 at k = 84 (r 3/4).
  std::array<double, PTKYM + 1> w{};
  lagwgt(5, m, w.data());
  EXPECT_NEAR(w[28], 1.0 - 6.0 / 16.0 + 6.0 / 64.0, 1e-14);
  EXPECT_NEAR(w[84], 2.0 / 64.0, 1e-14);
  std::array<double, 2> none{-3.0, -3.0};
  lagwgt(2, -1, none.data());
  EXPECT_DOUBLE_EQ(none[0], -3.0);  // m < 0: nothing
}

// m 112 fills entries 1 .. 57 of the spectrum (slots 2 .. 58) and clears
// slots 59 .. PTKYSP over a dirty vector; a constant series of ones has c_j = (n - j) / n, so the smoothed spectrum at any
// frequency can be summed here directly.
TEST(LagWindows, SmoothedSpectrumClearsPastItsLength) {
  const int n = 200, m = 112;
  std::array<double, PLEN + 1> x{};
  for (int t = 1; t <= n; ++t) x[t] = 1.0;
  std::array<double, PTKYM + 1> w{};
  lagwgt(3, m, w.data());
  std::array<double, PTKYSP + 2> s;
  s.fill(-9.0);
  spcsmo(s.data(), m, x.data(), n, w.data(), 600);
  for (int j : {2, 30, 58}) {
    double e = 1.0;
    for (int k = 1; k <= m; ++k)
      e += 2.0 * (n - k) / n * (1.0 - static_cast<double>(k) / m) * std::cos(SPC2PI * k * (j - 1) / m);
    EXPECT_NEAR(s[j], e, 1e-10) << j;
  }
  for (int j = 59; j <= PTKYSP; ++j) EXPECT_DOUBLE_EQ(s[j], 0.0) << j;
  EXPECT_DOUBLE_EQ(s[PTKYSP + 1], -9.0);
}
