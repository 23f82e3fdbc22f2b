// Henderson trend filters: the published weights, their sums and the
// cubic they pass, the end weights for an I/C ratio against published
// values and the closed form of their error on a line, the 7-term end
// treatment, the length check, and the choice of the length by hendic.
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "core/runrec.h"
#include "hvlimits.h"
#include "records/adjopt.h"
#include "tessel/hender.h"
#include "tslfix.h"

namespace {

using namespace hv;
using tslfix::Series;

constexpr double PI = 3.14159265358979;
double dfor(double r) { return 4.0 / (PI * r * r); }

// Published symmetric weights: 5-term 0.55944 0.29371 -0.07343; the centre
// of the 23-term filter 0.14406.
TEST(Hndwts, PublishedWeights) {
  std::vector<double> w(PHEND + 1);
  hndwts(w.data(), 5);
  EXPECT_NEAR(w[1], 0.55944, 5e-6);
  EXPECT_NEAR(w[2], 0.29371, 5e-6);
  EXPECT_NEAR(w[3], -0.07343, 5e-6);
  hndwts(w.data(), 23);
  EXPECT_NEAR(w[1], 0.14406, 5e-6);
}

// Each filter sums to 1 and reproduces a cubic exactly.
TEST(Hndwts, SumToOneAndPassACubic) {
  for (int L : {3, 5, 7, 9, 13, 17, 23, 101}) {
    SCOPED_TRACE(L);
    std::vector<double> w(PHEND + 1);
    hndwts(w.data(), L);
    double sum = w[1];
    for (int j = 1; j <= (L - 1) / 2; ++j) sum += 2 * w[static_cast<std::size_t>(j + 1)];
    EXPECT_NEAR(sum, 1.0, 1e-13);
    Series x = tslfix::series();
    auto cubic = [](double t) { return 2.0 - 0.5 * t + 0.03 * t * t - 0.001 * t * t * t; };
    for (int t = 1; t <= 200; ++t) x[t] = cubic(t);
    EXPECT_NEAR(symflt(x.data(), 100, w.data(), L), cubic(100), 1e-9);
  }
}

// The 13-term end point at I/C 3.5, end value first, and the 5-term at
// R = 0.001.
TEST(Hndasy, PublishedEndWeights) {
  std::vector<double> w(PHEND + 1), a(PHEND + 1);
  hndwts(w.data(), 13);
  hndasy(7, 13, w.data(), a.data(), dfor(3.5));
  const double want[] = {0.42113, 0.35315, 0.24390, 0.11977, 0.01202, -0.05811, -0.09186};
  for (int i = 0; i < 7; ++i) EXPECT_NEAR(a[static_cast<std::size_t>(7 - i)], want[i], 5e-6) << i;
  hndwts(w.data(), 5);
  hndasy(3, 5, w.data(), a.data(), dfor(0.001));
  EXPECT_NEAR(a[3], 0.81643, 5e-6);
  EXPECT_NEAR(a[2], 0.36713, 5e-6);
  EXPECT_NEAR(a[1], -0.18357, 5e-6);
}

// Every end set sums to 1; on a line of slope g the k-th end value misses
// by g K / (1 + M (M^2 - 1) D / 12), K = sum_{j > M} (j - c) u(j).
TEST(Endflt, EndSetsSumToOneAndMissALineByTheClosedForm) {
  for (int L : {5, 7, 9, 13, 23}) {
    for (double R : {0.001, 1.0, 3.5, 4.5}) {
      SCOPED_TRACE(std::to_string(L) + " " + std::to_string(R));
      const double D = dfor(R);
      std::vector<double> w(PHEND + 1), a(PHEND + 1);
      hndwts(w.data(), L);
      const int mid = (L + 1) / 2;
      const double g = 0.7;
      Series x = tslfix::series(), y = tslfix::series();
      for (int t = 1; t <= 60; ++t) x[t] = 3.0 + g * t;
      endflt(y.data(), x.data(), 1, 60, L, D);
      double worst = 0.0;
      for (int k = 1; k <= (L - 1) / 2; ++k) {
        const int M = (L - 1) / 2 + k;
        hndasy(M, L, w.data(), a.data(), D);
        double sum = 0;
        for (int i = 1; i <= M; ++i) sum += a[static_cast<std::size_t>(i)];
        EXPECT_NEAR(sum, 1.0, 1e-12) << k;
        const double c = (M + 1) / 2.0;
        double K = 0;
        for (int j = M + 1; j <= L; ++j) K += (j - c) * w[static_cast<std::size_t>(std::abs(j - mid) + 1)];
        const double miss = g * K / (1.0 + M * (M * M - 1.0) * D / 12.0);
        // The k-th value from the end, at 61 - k; from the start, at k.
        EXPECT_NEAR(x[61 - k] - y[61 - k], miss, 1e-12) << k;
        EXPECT_NEAR(y[k] - x[k], miss, 1e-12) << k;
        worst = std::max(worst, std::fabs(miss / g));
      }
      if (R == 0.001 && L == 5) {
        EXPECT_NEAR(worst, 1.44e-7, 0.005e-7);
      }
      if (R == 0.001 && L == 13) {
        EXPECT_LE(worst, 4.5e-8);
      }
    }
  }
}

// The symmetric part of hndflt against symflt at each point, bit for bit,
// for lengths and spans whose number of points leaves each remainder by
// four (the last ones then filtered two or one at a time) and a single
// point; the ends, left to the end treatment, stay unwritten without
// lends.
TEST(Hndflt, SymmetricPartIsSymfltAtEachPoint) {
  struct Case {
    int L, i1, i2;
  } cases[] = {{5, 1, 40},   {5, 1, 41},   {7, 3, 60},   {9, 1, 100}, {13, 2, 150}, {13, 1, 150},
               {23, 1, 192}, {23, 5, 190}, {9, 1, 103}, {5, 1, 7},   {3, 1, 3},    {13, 1, 13}};
  auto bits = [](double v) { return std::bit_cast<std::uint64_t>(v); };
  Series x = tslfix::series();
  // A level far from zero with variety, so that another order of the
  // terms shows in the last bits.
  for (int t = 1; t <= PLEN; ++t) x[static_cast<std::size_t>(t)] = 1.0e3 + 5.0 * std::sin(0.9 * t) + 0.05 * t;
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.L << " terms over " << c.i1 << ".." << c.i2);
    tslfix::reset(12, c.i2, 0);
    Series y = tslfix::series(-1.0);
    std::vector<double> w(PHEND + 1);
    hndwts(w.data(), c.L);
    double ratio = 1.0;
    hndflt(y.data(), x.data(), c.i1, c.i2, c.L, ratio, false, false);
    for (int t = 1; t <= PLEN; ++t) {
      const auto ts = static_cast<std::size_t>(t);
      if (t < c.i1 + c.L / 2 || t > c.i2 - c.L / 2)
        EXPECT_EQ(y[ts], -1.0) << t;
      else
        EXPECT_EQ(bits(y[ts]), bits(symflt(x.data(), t, w.data(), c.L))) << t;
    }
  }
}

// trendma = 7 without true7term: the two outermost values take the 5-term
// end weights at R = 0.001, the third the 5-term average; the ratio is
// set to 0.001.  With true7term the 7-term ends at the given ratio.
TEST(Hndflt, SevenTermsWithoutTrue7term) {
  tslfix::reset(12, 40, 0);
  Series x = tslfix::series(), y = tslfix::series(), e5 = tslfix::series(), e7 = tslfix::series();
  for (int t = 1; t <= 40; ++t) x[t] = 10 + std::sin(0.9 * t) + 0.05 * t;
  double ratio = 3.5;
  hndflt(y.data(), x.data(), 1, 40, 7, ratio, true, false);
  EXPECT_EQ(ratio, 0.001);
  endflt(e5.data(), x.data(), 1, 40, 5, dfor(0.001));
  std::vector<double> w5(PHEND + 1), w7(PHEND + 1);
  hndwts(w5.data(), 5);
  hndwts(w7.data(), 7);
  for (int t : {1, 2, 39, 40}) EXPECT_NEAR(y[t], e5[t], 1e-14) << t;
  EXPECT_NEAR(y[3], symflt(x.data(), 3, w5.data(), 5), 1e-14);
  EXPECT_NEAR(y[38], symflt(x.data(), 38, w5.data(), 5), 1e-14);
  for (int t = 4; t <= 37; ++t) EXPECT_NEAR(y[t], symflt(x.data(), t, w7.data(), 7), 1e-14);

  adjopt.true7term = true;
  ratio = 3.5;
  hndflt(y.data(), x.data(), 1, 40, 7, ratio, true, false);
  EXPECT_EQ(ratio, 3.5);
  endflt(e7.data(), x.data(), 1, 40, 7, dfor(3.5));
  for (int t : {1, 2, 3, 38, 39, 40}) EXPECT_NEAR(y[t], e7[t], 1e-14) << t;
  tslfix::reset(12, 0, NOTSET);
}

class HenderMsg : public tslfix::KernelTest {};

// A filter longer than the span is an ERROR naming both, and nothing is
// written.
TEST_F(HenderMsg, FilterLongerThanTheSeriesIsAnError) {
  Series x = tslfix::series(1.0), y = tslfix::series(-5.0);
  double ratio = 4.5;
  hndflt(y.data(), x.data(), 1, 20, 23, ratio, true, false);
  EXPECT_TRUE(runctl.errflg);
  for (int t = 0; t <= 21; ++t) ASSERT_EQ(y[static_cast<std::size_t>(t)], -5.0);
  const std::string want =
      "  \n ERROR: The 23-term Henderson filter is longer than the 20 values\n"
      "        of the series with its backcasts and forecasts.\n";
  EXPECT_EQ(err.text(), want);
  EXPECT_EQ(screen.text(), want);
}

struct HendicCase {
  const char* name;
  int sp, part, hendl;
  double amp;      // amplitude of the alternating irregular (0: constant series)
  int henuse;      // the length chosen
  double trendic;  // trendic afterwards (starting from 3.5)
  double rlo, rhi; // the range r = icrat 12/sp must fall in
};

// Irregular x = level + slope t + amp (-1)^t: the preliminary trend is the
// line, the I/C ratio grows with amp.
TEST_F(HenderMsg, HendicChoosesTheLength) {
  const std::vector<HendicCase> cases = {
      {"monthly r<1, C", 12, 3, 0, 0.001, 9, 1.0, 0, 1},
      {"monthly r<1, B", 12, 2, 0, 0.001, 9, 1.0, 0, 1},
      {"monthly middle, C", 12, 3, 0, 0.6, 13, 3.5, 1, 3.5},
      {"monthly r>=3.5, C", 12, 3, 0, 5.0, 23, 4.5, 3.5, 1e9},
      {"monthly r>=3.5, B keeps 13", 12, 2, 0, 5.0, 13, 3.5, 3.5, 1e9},
      {"constant, C: 23 terms", 12, 3, 0, 0.0, 23, 4.5, 0, 0},
      {"constant, B: 13 terms", 12, 2, 0, 0.0, 13, 3.5, 0, 0},
      {"trendma overrides", 12, 3, 17, 5.0, 17, 3.5, 3.5, 1e9},
      {"quarterly icrat 0.4 (r 1.2): 5 terms", 4, 3, 0, 0.068, 5, 3.5, 1.19, 1.21},
      {"quarterly icrat 0.3 (r 0.9): 5 terms", 4, 3, 0, 0.051, 5, 3.5, 0.89, 0.91},
      {"quarterly r>=3.5: 7 terms", 4, 3, 0, 2.0, 7, 0.001, 3.5, 1e9},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const int n = c.sp * 8;
    tslfix::reset(c.sp, n, 1);
    adjopt.tblprt = c.part;
    adjopt.hendl = c.hendl;
    Series x = tslfix::series(), tr = tslfix::series(std::nan(""));
    for (int t = 1; t <= n; ++t)
      x[t] = c.amp == 0.0 ? 50.0 : 50.0 + 0.4 * t + c.amp * (t % 2 == 0 ? 1 : -1);
    hendic(tr.data(), x.data());
    ASSERT_FALSE(runctl.errflg);
    EXPECT_EQ(adjopt.hlenus, c.henuse);
    EXPECT_DOUBLE_EQ(adjrea.trendic, c.trendic);
    if (c.amp == 0.0) {
      EXPECT_EQ(adjopt.icrat, 999.0);
    } else {
      const double r = adjopt.icrat * 12.0 / c.sp;
      EXPECT_GE(r, c.rlo);
      EXPECT_LT(r, c.rhi);
    }
    for (int t = 1; t <= n; ++t) ASSERT_TRUE(std::isfinite(tr[t])) << t;
    // The interior is the symmetric filter of the chosen length.
    std::vector<double> w(PHEND + 1);
    hndwts(w.data(), c.henuse);
    for (int t = 1 + c.henuse / 2; t <= n - c.henuse / 2; ++t)
      ASSERT_NEAR(tr[t], symflt(x.data(), t, w.data(), c.henuse), 1e-12) << t;
  }
}

// The I/C ratio is the ratio of the mean absolute changes of the
// irregular and of the preliminary trend, computed here from the 13-term
// weights alone (additive mode).
TEST_F(HenderMsg, HendicMeasuresTheRatioOfMeanChanges) {
  tslfix::reset(12, 96, 1);
  adjopt.tblprt = 3;
  Series x = tslfix::series(), tr = tslfix::series();
  for (int t = 1; t <= 96; ++t) x[t] = 50.0 + 0.4 * t;
  x[40] += 1.0;  // one bump: the irregular is x - line filtered
  hendic(tr.data(), x.data());
  // Independently: preliminary 13-term trend and its irregular.
  std::vector<double> w(PHEND + 1);
  hndwts(w.data(), 13);
  Series c = tslfix::series();
  for (int t = 7; t <= 90; ++t) c[t] = symflt(x.data(), t, w.data(), 13);
  double cb = 0, ib = 0;
  for (int t = 8; t <= 90; ++t) {
    cb += std::fabs(c[t] - c[t - 1]);
    ib += std::fabs((x[t] - c[t]) - (x[t - 1] - c[t - 1]));
  }
  EXPECT_NEAR(adjopt.icrat, ib / cb, 1e-12);
}

}  // namespace
