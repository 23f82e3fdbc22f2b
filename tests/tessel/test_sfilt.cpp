// Moving averages and seasonal filters: impulse responses of the centred
// averages, the end formulas of each filter against their published
// weights, the short-series rules of the seasonal filter, the centring
// and the extension by seasonal differences.
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <vector>

#include "hvlimits.h"
#include "records/adjopt.h"
#include "tessel/sfilt.h"
#include "tslfix.h"

namespace {

using namespace hv;
using tslfix::Series;

// A value of some variety for position t (no pattern a filter keeps).
double wiggle(int t) { return std::sin(0.7 * t) + 0.3 * std::cos(2.3 * t) + 0.01 * t * t; }

struct Response {
  const char* name;
  int a, b;
  std::vector<double> w;  // the weights, symmetric, over den
  double den;
};

// The response of the a x b average to an impulse is its weight vector:
// 3x3 (1 2 3 2 1)/9, 3x5 (1 2 3 3 3 2 1)/15, 3x9 (1 2 3x7 2 1)/27,
// 3x1 (1 1 1)/3, 7-term 1/7, 2x12 (1 2x11 1)/24, 2x4 (1 2 2 2 1)/8.
TEST(Cmaxb, ImpulseResponsesAreTheFilterWeights) {
  const std::vector<Response> cases = {
      {"3x3", 3, 3, {1, 2, 3, 2, 1}, 9},
      {"3x5", 3, 5, {1, 2, 3, 3, 3, 2, 1}, 15},
      {"3x9", 3, 9, {1, 2, 3, 3, 3, 3, 3, 3, 3, 2, 1}, 27},
      {"3x15", 3, 15, {1, 2, 3, 3, 3, 3, 3, 3, 3, 3, 3, 3, 3, 3, 3, 2, 1}, 45},
      {"3x1", 1, 3, {1, 1, 1}, 3},
      {"7-term", 1, 7, {1, 1, 1, 1, 1, 1, 1}, 7},
      {"2x12", 2, 12, {1, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 1}, 24},
      {"2x4", 2, 4, {1, 2, 2, 2, 1}, 8},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Series x = tslfix::series(0.0), y = tslfix::series(-1.0);
    x[50] = 1.0;
    cmaxb(x.data(), y.data(), 1, 100, c.a, c.b);
    const int h = static_cast<int>(c.w.size()) / 2;
    for (int k = -h; k <= h; ++k) EXPECT_NEAR(y[50 + k], c.w[k + h] / c.den, 1e-15) << k;
    EXPECT_EQ(y[50 + h + 1], 0.0);
    EXPECT_EQ(y[50 - h - 1], 0.0);
    // Positions nearer the ends than half the filter are not written.
    const int m = (c.a + c.b) / 2;
    EXPECT_EQ(y[m - 1], -1.0);
    EXPECT_EQ(y[101 - m + 1], -1.0);
    EXPECT_NE(y[m], -1.0);
    EXPECT_NE(y[101 - m], -1.0);
  }
}

// The 2x12 and 2x4 trends keep a line and remove a pattern that sums to 0
// over the year.
TEST(Cmaxb, TrendAveragesKeepALineAndRemoveASeasonalPattern) {
  for (int sp : {4, 12}) {
    SCOPED_TRACE(sp);
    Series x = tslfix::series(), y = tslfix::series();
    for (int t = 1; t <= 96; ++t) {
      const int p = (t - 1) % sp;  // pattern: p - (sp - 1)/2 sums to 0
      x[t] = 10.0 + 0.5 * t + (p - (sp - 1) / 2.0);
    }
    cmaxb(x.data(), y.data(), 1, 96, 2, sp);
    for (int t = 1 + sp / 2; t <= 96 - sp / 2; ++t) EXPECT_NEAR(y[t], 10.0 + 0.5 * t, 1e-12) << t;
  }
}

// cmaxb against the one-position sum it replaces (the terms of y(t)
// added in the order of j, then l), bit for bit, on spans whose number of
// positions leaves each remainder by four (the last ones then averaged
// two or one at a time), one position and none; positions outside stay
// unwritten.
TEST(Cmaxb, SameAsOnePositionSum) {
  struct Case {
    int a, b, i1, i2;
  } cases[] = {
      {2, 12, 1, 100}, {2, 12, 3, 101}, {3, 3, 1, 100},  {3, 3, 2, 100}, {3, 5, 5, 60},
      {3, 9, 1, 40},   {3, 15, 2, 61},  {1, 3, 1, 6},    {1, 7, 1, 8},   {2, 4, 1, 5},
      {2, 4, 4, 7},    {3, 3, 1, 4},    {1, 1, 1, 1},    {1, 1, 1, 2},   {2, 12, 10, 22},
      {3, 3, 1, 9},    {2, 12, 1, 97},
  };
  auto bits = [](double v) { return std::bit_cast<std::uint64_t>(v); };
  Series x = tslfix::series();
  // A level far from zero with variety, so that another order of the
  // terms shows in the last bits.
  for (int t = 1; t <= PLEN; ++t) x[static_cast<std::size_t>(t)] = 1.0e3 + 7.0 * wiggle(t);
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.a << "x" << c.b << " over " << c.i1 << ".." << c.i2);
    Series y = tslfix::series(-1.0);
    cmaxb(x.data(), y.data(), c.i1, c.i2, c.a, c.b);
    const int m = (c.a + c.b) / 2;
    const double scale = 1.0 / (static_cast<double>(c.a) * c.b);
    for (int t = 1; t <= PLEN; ++t) {
      const auto ts = static_cast<std::size_t>(t);
      if (t < c.i1 + m - 1 || t > c.i2 - m + 1) {
        EXPECT_EQ(y[ts], -1.0) << t;
        continue;
      }
      double sum = 0.0;
      for (int j = t - m + 1; j <= t - m + c.a; ++j)
        for (int l = 0; l < c.b; ++l) sum += x[static_cast<std::size_t>(j + l)];
      EXPECT_EQ(bits(y[ts]), bits(scale * sum)) << t;
    }
  }
}

// Each end formula, written out by hand from its published weights.
TEST(FilterPeriod, EndFormulasOfThe3x3And3x5And3x1Filters) {
  Series v = tslfix::series(), out = tslfix::series();
  const int n = 9;
  for (int k = 1; k <= n; ++k) v[k] = wiggle(k);
  filter_period(2, v.data(), out.data(), n);
  EXPECT_NEAR(out[1], (11 * (v[1] + v[2]) + 5 * v[3]) / 27, 1e-14);
  EXPECT_NEAR(out[2], (0.7 * (v[1] + v[3]) + v[2] + 0.3 * v[4]) / 2.7, 1e-14);
  EXPECT_NEAR(out[5], (v[3] + 2 * v[4] + 3 * v[5] + 2 * v[6] + v[7]) / 9, 1e-14);
  EXPECT_NEAR(out[8], (0.7 * (v[9] + v[7]) + v[8] + 0.3 * v[6]) / 2.7, 1e-14);
  EXPECT_NEAR(out[9], (11 * (v[9] + v[8]) + 5 * v[7]) / 27, 1e-14);

  filter_period(3, v.data(), out.data(), n);
  EXPECT_NEAR(out[1], (17 * (v[1] + v[2] + v[3]) + 9 * v[4]) / 60, 1e-14);
  EXPECT_NEAR(out[2], (15 * (v[1] + v[2] + v[3]) + 11 * v[4] + 4 * v[5]) / 60, 1e-14);
  EXPECT_NEAR(out[3], (9 * v[1] + 13 * (v[2] + v[3] + v[4]) + 8 * v[5] + 4 * v[6]) / 60, 1e-14);
  EXPECT_NEAR(out[5], (v[2] + 2 * v[3] + 3 * (v[4] + v[5] + v[6]) + 2 * v[7] + v[8]) / 15, 1e-14);
  EXPECT_NEAR(out[7], (9 * v[9] + 13 * (v[8] + v[7] + v[6]) + 8 * v[5] + 4 * v[4]) / 60, 1e-14);
  EXPECT_NEAR(out[9], (17 * (v[9] + v[8] + v[7]) + 9 * v[6]) / 60, 1e-14);

  filter_period(7, v.data(), out.data(), n);
  EXPECT_NEAR(out[1], 0.61 * v[1] + 0.39 * v[2], 1e-14);
  EXPECT_NEAR(out[4], (v[3] + v[4] + v[5]) / 3, 1e-14);
  EXPECT_NEAR(out[9], 0.39 * v[8] + 0.61 * v[9], 1e-14);
}

// Few values: 3x3 with 3 values averages the middle; 3x5 with 4 values
// gives the mean at 2 and 3, with 5 values the mean at 3.
TEST(FilterPeriod, ShortPeriodRules) {
  Series v = tslfix::series(), out = tslfix::series();
  for (int k = 1; k <= 6; ++k) v[k] = wiggle(k);
  filter_period(2, v.data(), out.data(), 3);
  EXPECT_NEAR(out[1], (11 * (v[1] + v[2]) + 5 * v[3]) / 27, 1e-14);
  EXPECT_NEAR(out[2], (v[1] + v[2] + v[3]) / 3, 1e-14);
  EXPECT_NEAR(out[3], (11 * (v[3] + v[2]) + 5 * v[1]) / 27, 1e-14);

  filter_period(3, v.data(), out.data(), 4);
  const double m4 = (v[1] + v[2] + v[3] + v[4]) / 4;
  EXPECT_NEAR(out[1], (17 * (v[1] + v[2] + v[3]) + 9 * v[4]) / 60, 1e-14);
  EXPECT_NEAR(out[2], m4, 1e-14);
  EXPECT_NEAR(out[3], m4, 1e-14);
  EXPECT_NEAR(out[4], (17 * (v[4] + v[3] + v[2]) + 9 * v[1]) / 60, 1e-14);

  filter_period(3, v.data(), out.data(), 5);
  EXPECT_NEAR(out[2], (15 * (v[1] + v[2] + v[3]) + 11 * v[4] + 4 * v[5]) / 60, 1e-14);
  EXPECT_NEAR(out[3], (v[1] + v[2] + v[3] + v[4] + v[5]) / 5, 1e-14);
  EXPECT_NEAR(out[4], (15 * (v[5] + v[4] + v[3]) + 11 * v[2] + 4 * v[1]) / 60, 1e-14);
}

// Every filter, end value and table row keeps a constant (each set of
// weights sums to 1), for every length from the shortest allowed.
TEST(FilterPeriod, EveryWeightSetSumsToOne) {
  struct Case { int type, nmin; };
  for (Case c : {Case{2, 3}, Case{3, 4}, Case{4, 1}, Case{5, 1}, Case{6, 1}, Case{7, 2}}) {
    for (int n = c.nmin; n <= 40; ++n) {
      Series v = tslfix::series(2.5), out = tslfix::series(-1.0);
      filter_period(c.type, v.data(), out.data(), n);
      for (int k = 1; k <= n; ++k)
        ASSERT_NEAR(out[k], 2.5, 1e-12) << "type " << c.type << " n " << n << " k " << k;
      EXPECT_EQ(out[n + 1], -1.0);
    }
  }
}

// 3x9 and 3x15 end values from the first and last rows of their tables;
// with fewer than m + k values the k-th end values are the period mean.
TEST(FilterPeriod, TableEndWeightsAndTheirShortRule) {
  Series v = tslfix::series(), out = tslfix::series();
  for (int k = 1; k <= 30; ++k) v[k] = wiggle(k);
  const double r1[] = {0.246, 0.221, 0.197, 0.173, 0.112, 0.051};
  double num = 0, den = 0, numr = 0;
  for (int j = 1; j <= 6; ++j) {
    num += r1[j - 1] * v[j];
    numr += r1[j - 1] * v[15 + 1 - j];
    den += r1[j - 1];
  }
  filter_period(4, v.data(), out.data(), 15);
  EXPECT_NEAR(out[1], num / den, 1e-14);
  EXPECT_NEAR(out[15], numr / den, 1e-14);
  EXPECT_NEAR(out[8], [&] {
    double s = v[3] + 2 * v[4] + 2 * v[12] + v[13];
    for (int j = 5; j <= 11; ++j) s += 3 * v[j];
    return s / 27;
  }(), 1e-14);
  // n = 8: rows 1 to 3 fit (6, 7, 8 weights), row 4 (9 weights) does not.
  filter_period(4, v.data(), out.data(), 8);
  double mean8 = 0;
  for (int k = 1; k <= 8; ++k) mean8 += v[k] / 8;
  EXPECT_NEAR(out[1], num / den, 1e-14);
  EXPECT_NEAR(out[4], mean8, 1e-14);
  EXPECT_NEAR(out[5], mean8, 1e-14);
  EXPECT_NE(out[3], mean8);

  // 3x15, row 8: 0.04889, 0.07111 x4, 0.06667 x9, 0.04444, 0.0222.
  std::vector<double> r8 = {0.04889, 0.07111, 0.07111, 0.07111, 0.07111};
  for (int i = 0; i < 9; ++i) r8.push_back(0.06667);
  r8.push_back(0.04444);
  r8.push_back(0.0222);
  num = den = 0;
  for (int j = 1; j <= 16; ++j) {
    num += r8[static_cast<std::size_t>(j - 1)] * v[j];
    den += r8[static_cast<std::size_t>(j - 1)];
  }
  filter_period(5, v.data(), out.data(), 30);
  EXPECT_NEAR(out[8], num / den, 1e-14);
  // 19 values: the stable filter.
  filter_period(5, v.data(), out.data(), 19);
  double mean19 = 0;
  for (int k = 1; k <= 19; ++k) mean19 += v[k] / 19;
  for (int k = 1; k <= 19; ++k) EXPECT_NEAR(out[k], mean19, 1e-14);
}

// Every row of the 3x9 and 3x15 end-weight tables, as published (a run of
// equal weights written as value x count), against the response of the
// filter to an impulse at each of the first and last 16 values of a period
// of 30: out(k) and out(n + 1 - k) are w_j / sum(w) of row k at value j
// (mirrored at the last end) and 0 beyond the row.  The 3x15 rows 1 to 7
// are also the closed form of their design: five weights (13 - k)/75,
// k + 1 weights 1/15 (the 3x15 average's 3/45) and its tail 2/45, 1/45,
// to the five decimals published.
struct Run {
  double w;
  int count;
};
std::vector<double> expand(std::initializer_list<Run> runs) {
  std::vector<double> w;
  for (const Run& r : runs) w.insert(w.end(), static_cast<std::size_t>(r.count), r.w);
  return w;
}

TEST(FilterPeriod, EveryRowOfThe3x9And3x15EndWeights) {
  const std::vector<std::vector<double>> t3x9 = {
      {0.246, 0.221, 0.197, 0.173, 0.112, 0.051},
      {0.208, 0.192, 0.176, 0.16, 0.144, 0.092, 0.028},
      {0.173, 0.163, 0.154, 0.143, 0.133, 0.123, 0.079, 0.032},
      {0.141, 0.137, 0.132, 0.128, 0.123, 0.117, 0.113, 0.075, 0.034},
      {0.084, 0.12, 0.118, 0.117, 0.116, 0.114, 0.113, 0.111, 0.073, 0.034},
  };
  const std::vector<std::vector<double>> t3x15 = {
      expand({{0.16, 5}, {0.06667, 2}, {0.04444, 1}, {0.02222, 1}}),
      expand({{0.14667, 5}, {0.06667, 3}, {0.04444, 1}, {0.0222, 1}}),
      expand({{0.13333, 5}, {0.06667, 4}, {0.04444, 1}, {0.02223, 1}}),
      expand({{0.12, 5}, {0.06667, 5}, {0.04444, 1}, {0.02221, 1}}),
      expand({{0.10667, 5}, {0.06667, 6}, {0.04444, 1}, {0.02219, 1}}),
      expand({{0.09333, 5}, {0.06667, 7}, {0.04444, 1}, {0.02222, 1}}),
      expand({{0.08, 5}, {0.06667, 8}, {0.04444, 1}, {0.0222, 1}}),
      expand({{0.04889, 1}, {0.07111, 4}, {0.06667, 9}, {0.04444, 1}, {0.0222, 1}}),
  };
  for (int k = 1; k <= 7; ++k) {
    const std::vector<double>& r = t3x15[static_cast<std::size_t>(k - 1)];
    ASSERT_EQ(r.size(), static_cast<std::size_t>(8 + k));
    for (int j = 1; j <= 5; ++j) EXPECT_NEAR(r[static_cast<std::size_t>(j - 1)], (13.0 - k) / 75, 5e-6);
    for (int j = 6; j <= 6 + k; ++j) EXPECT_NEAR(r[static_cast<std::size_t>(j - 1)], 1.0 / 15, 5e-6);
    EXPECT_NEAR(r[static_cast<std::size_t>(6 + k)], 2.0 / 45, 5e-6);
    EXPECT_NEAR(r[static_cast<std::size_t>(7 + k)], 1.0 / 45, 4e-5);
  }
  struct Filter {
    int type, m;
    const std::vector<std::vector<double>>* rows;
  } filters[] = {{4, 5, &t3x9}, {5, 8, &t3x15}};
  const int n = 30;
  for (const Filter& f : filters) {
    ASSERT_EQ(f.rows->size(), static_cast<std::size_t>(f.m));
    for (int j = 1; j <= 16; ++j) {
      for (int end = 0; end < 2; ++end) {
        Series v = tslfix::series(), out = tslfix::series();
        v[end == 0 ? j : n + 1 - j] = 1.0;
        filter_period(f.type, v.data(), out.data(), n);
        for (int k = 1; k <= f.m; ++k) {
          const std::vector<double>& r = (*f.rows)[static_cast<std::size_t>(k - 1)];
          ASSERT_EQ(r.size(), static_cast<std::size_t>(f.m + k));
          double sum = 0.0;
          for (double w : r) sum += w;
          const double want = j <= f.m + k ? r[static_cast<std::size_t>(j - 1)] / sum : 0.0;
          EXPECT_NEAR(out[end == 0 ? k : n + 1 - k], want, 1e-15)
              << "type " << f.type << " row " << k << " weight " << j << (end ? " last end" : "");
        }
      }
    }
  }
}

TEST(FilterPeriod, StableFilterLeavesOutMissingValues) {
  Series v = tslfix::series(), out = tslfix::series();
  v[1] = 1.0; v[2] = -999.0; v[3] = 2.0; v[4] = 6.0;
  filter_period(6, v.data(), out.data(), 4);
  for (int k = 1; k <= 4; ++k) EXPECT_DOUBLE_EQ(out[k], 3.0);
}

class Sfilt : public ::testing::Test {
 protected:
  void TearDown() override { tslfix::reset(12, 0, NOTSET); }
  // True when s(t) = s(t + sp) over the span: every period took the stable
  // filter (a constant by period, whose centring average is constant too).
  static bool periodic(const Series& s, int i1, int i2, int sp) {
    for (int t = i1; t + sp <= i2; ++t)
      if (std::fabs(s[t] - s[t + sp]) > 1e-12) return false;
    return true;
  }
};

// 4 years and 11 months: the stable filter everywhere without sfshort;
// with sfshort the per-period 3x3 applies.
TEST_F(Sfilt, FewerThanFiveYearsTakeTheStableFilterUnlessSfshort) {
  tslfix::reset(12, 59, 1);
  Series si = tslfix::series(), s = tslfix::series();
  for (int t = 1; t <= 59; ++t) si[t] = wiggle(t);
  for (int p = 1; p <= 12; ++p) adjopt.sfper[static_cast<std::size_t>(p)] = SF3X3;
  adjopt.sfsum = SF3X3;
  sfilt(s.data(), si.data(), 1, 59, 12);
  EXPECT_EQ(adjopt.sfcur, 6);
  EXPECT_TRUE(periodic(s, 1, 59, 12));

  adjopt.sfshort = true;
  sfilt(s.data(), si.data(), 1, 59, 12);
  EXPECT_EQ(adjopt.sfcur, 2);
  EXPECT_FALSE(periodic(s, 1, 59, 12));
}

// With sfshort, a 3x5 period with exactly three values is stable.
TEST_F(Sfilt, Sfshort3x5WithThreeValuesIsStable) {
  tslfix::reset(4, 12, 1);
  adjopt.sfshort = true;
  Series si = tslfix::series(), s = tslfix::series();
  for (int t = 1; t <= 12; ++t) si[t] = wiggle(t);
  adjopt.sfsum = SF3X5;
  for (int p = 1; p <= 4; ++p) adjopt.sfper[static_cast<std::size_t>(p)] = SF3X5;
  sfilt(s.data(), si.data(), 1, 12, 4);
  EXPECT_EQ(adjopt.sfcur, 6);
  EXPECT_TRUE(periodic(s, 1, 12, 4));
}

// With sfshort on two years, a 3x3 period has two values, too few for
// its end weights: the stable filter.  A 3x1 period of two values keeps
// its own end weights (0.61 and 0.39).
TEST_F(Sfilt, TooFewValuesForTheEndWeightsAreStable) {
  tslfix::reset(4, 8, 1);
  adjopt.sfshort = true;
  Series si = tslfix::series(), s = tslfix::series();
  for (int t = 1; t <= 8; ++t) si[t] = wiggle(t);
  for (int p = 1; p <= 4; ++p) adjopt.sfper[static_cast<std::size_t>(p)] = SF3X3;
  sfilt(s.data(), si.data(), 1, 8, 4);
  EXPECT_EQ(adjopt.sfcur, 6);
  EXPECT_TRUE(periodic(s, 1, 8, 4));
  for (int t = 1; t <= 8; ++t) ASSERT_TRUE(std::isfinite(s[t]));
  for (int p = 1; p <= 4; ++p) adjopt.sfper[static_cast<std::size_t>(p)] = SF3X1;
  sfilt(s.data(), si.data(), 1, 8, 4);
  EXPECT_EQ(adjopt.sfcur, 7);
  EXPECT_FALSE(periodic(s, 1, 8, 4));
}

// A 3x15 period with 19 values is stable, with 20 it is not.
TEST_F(Sfilt, The3x15FilterNeedsTwentyValues) {
  for (int years : {19, 20}) {
    tslfix::reset(4, 4 * years, 1);
    Series si = tslfix::series(), s = tslfix::series();
    for (int t = 1; t <= 4 * years; ++t) si[t] = wiggle(t);
    adjopt.sfsum = SF3X15;
    for (int p = 1; p <= 4; ++p) adjopt.sfper[static_cast<std::size_t>(p)] = SF3X15;
    sfilt(s.data(), si.data(), 1, 4 * years, 4);
    EXPECT_EQ(periodic(s, 1, 4 * years, 4), years == 19) << years;
    EXPECT_EQ(adjopt.sfcur, 5);
  }
}

// tesseldefault and msr resolve to 3x3 in the first and 3x5 in the second
// seasonal estimate of an iteration; 3x1 is type 7.
TEST_F(Sfilt, DefaultAndMsrResolveByTheStep) {
  struct Case { int code, step, type; };
  for (Case c : {Case{SFDEF, 1, 2}, Case{SFDEF, 2, 3}, Case{SFMSR, 1, 2}, Case{SFMSR, 2, 3},
                 Case{SF3X1, 1, 7}, Case{SF3X9, 2, 4}, Case{SFSTBL, 1, 6}}) {
    tslfix::reset(12, 96, 1);
    adjopt.sfstep = c.step;
    Series si = tslfix::series(), s = tslfix::series(), want = tslfix::series();
    for (int t = 1; t <= 96; ++t) si[t] = wiggle(t);
    for (int p = 1; p <= 12; ++p) adjopt.sfper[static_cast<std::size_t>(p)] = c.code;
    sfilt(s.data(), si.data(), 1, 96, 12);
    EXPECT_EQ(adjopt.sfcur, c.type) << c.code << " " << c.step;
    // Period 1 filtered alone by the resolved type, before centring.
    Series v = tslfix::series(), out = tslfix::series();
    for (int k = 1; k <= 8; ++k) v[k] = si[1 + (k - 1) * 12];
    filter_period(c.type, v.data(), out.data(), 8);
    Series raw = tslfix::series();
    for (int p = 1; p <= 12; ++p) {
      for (int k = 1; k <= 8; ++k) v[k] = si[p + (k - 1) * 12];
      filter_period(c.type, v.data(), out.data(), 8);
      for (int k = 1; k <= 8; ++k) raw[p + (k - 1) * 12] = out[k];
    }
    // Away from the ends the centred factor is the filtered value less its
    // 2x12 average (additive mode).
    for (int t = 7; t <= 90; ++t) {
      double avg = (raw[t - 6] + raw[t + 6]) / 24;
      for (int j = -5; j <= 5; ++j) avg += raw[t + j] / 12;
      ASSERT_NEAR(s[t], raw[t] - avg, 1e-12) << t;
    }
  }
}

// Centring, multiplicative: s / its 2 x sp average, the first (last)
// average near the ends, or for a stable period the average a year in.
TEST(Sfstbl, CentringNearTheEnds) {
  tslfix::reset(4, 24, 0);
  Series s = tslfix::series(), orig = tslfix::series();
  for (int t = 1; t <= 24; ++t) s[t] = orig[t] = 1.0 + 0.1 * std::sin(1.1 * t) + 0.01 * t;
  std::vector<int> codes = {0, SF3X3, SFSTBL, SF3X3, SF3X3};  // period 2 stable
  sfstbl(s.data(), 1, 24, 4, codes.data());
  auto avg = [&](int t) {  // 2x4 average, (1 2 2 2 1)/8
    return (orig[t - 2] + 2 * (orig[t - 1] + orig[t] + orig[t + 1]) + orig[t + 2]) / 8;
  };
  for (int t = 3; t <= 22; ++t) EXPECT_NEAR(s[t], orig[t] / avg(t), 1e-14) << t;
  EXPECT_NEAR(s[1], orig[1] / avg(3), 1e-14);        // period 1: first average
  EXPECT_NEAR(s[2], orig[2] / avg(6), 1e-14);        // period 2 stable: a year in
  EXPECT_NEAR(s[23], orig[23] / avg(22), 1e-14);     // period 3: last average
  EXPECT_NEAR(s[24], orig[24] / avg(22), 1e-14);     // period 4: last average
  adjopt.tslmod = 1;
  for (int t = 1; t <= 24; ++t) s[t] = orig[t];
  sfstbl(s.data(), 1, 24, 4, codes.data());
  EXPECT_NEAR(s[10], orig[10] - avg(10), 1e-14);
  EXPECT_NEAR(s[2], orig[2] - avg(6), 1e-14);
  tslfix::reset(12, 0, NOTSET);
}

// Extension: c = 0 repeats the value a year nearer the data; weights
// c r^(k-1) .. c sum to c, so on values rising one unit a year each new
// year rises by c.
TEST(Extsea, RepeatsOrExtrapolatesByYear) {
  Series x = tslfix::series(-7.0);
  for (int t = 5; t <= 20; ++t) x[t] = 100.0 + t;
  extsea(x.data(), 5, 20, 24, 4, 1, 0.0, 1.0);
  for (int t = 21; t <= 24; ++t) EXPECT_EQ(x[t], x[t - 4]);
  for (int t = 1; t <= 4; ++t) EXPECT_EQ(x[t], x[t + 4]);
  EXPECT_EQ(x[25], -7.0);
  EXPECT_EQ(x[0], -7.0);

  Series y = tslfix::series(-7.0);
  for (int t = 1; t <= 20; ++t) y[t] = (t - 1) / 4;  // year number less 1
  extsea(y.data(), 1, 20, 28, 4, 3, 0.5, 2.0);
  // c is scaled to 0.5/7: the weights 4/14, 2/14, 1/14 on the differences
  // of the last three years.  The second new year reads the first.
  for (int t = 21; t <= 24; ++t) EXPECT_NEAR(y[t], y[t - 4] + 0.5, 1e-14) << t;
  for (int t = 25; t <= 28; ++t) EXPECT_NEAR(y[t], y[t - 4] + (4 * 0.5 + 2 + 1) / 14.0, 1e-14) << t;
  // r = 1: each of the k weights is c, the rise k c.
  Series z = tslfix::series(-7.0);
  for (int t = 1; t <= 20; ++t) z[t] = (t - 1) / 4;
  extsea(z.data(), 1, 20, 24, 4, 2, 0.25, 1.0);
  for (int t = 21; t <= 24; ++t) EXPECT_NEAR(z[t], z[t - 4] + 0.5, 1e-14) << t;
  // Nothing when end <= last.
  extsea(z.data(), 1, 24, 24, 4, 1, 0.0, 1.0);
  EXPECT_EQ(z[25], -7.0);
}

// Never before position 1 nor past PLEN.
TEST(Extsea, StaysInsideTheArrays) {
  Series x = tslfix::series(-7.0);
  for (int t = 3; t <= 40; ++t) x[t] = t;
  extsea(x.data(), 3, 40, 52, 12, 1, 0.0, 1.0);
  EXPECT_EQ(x[2], x[14]);
  EXPECT_EQ(x[1], x[13]);
  EXPECT_EQ(x[0], -7.0);

  Series y = tslfix::series(-7.0);
  for (int t = PLEN - 40; t <= PLEN - 2; ++t) y[t] = t;
  extsea(y.data(), PLEN - 40, PLEN - 2, PLEN + 10, 12, 1, 0.0, 1.0);
  EXPECT_EQ(y[PLEN], y[PLEN - 12]);
  EXPECT_EQ(y[PLEN + 1], -7.0);
}

}  // namespace
