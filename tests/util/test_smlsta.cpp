// Machine constants, the sorts and the small statistics of the library.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <utility>
#include <vector>

#include "capture.h"
#include "core/runrec.h"
#include "util/numfix.h"
#include "util/numlib.h"

namespace {

using namespace hv;

using numfix::v1;

TEST(Machine, LiteralsAndExactValues) {
  EXPECT_EQ(dpmpar(1), 2.220446e-16);
  EXPECT_LT(dpmpar(1), std::ldexp(1.0, -52));
  EXPECT_EQ(dpmpar(2), 2.225074e-308);
  EXPECT_EQ(dpmpar(3), 1.797693e+308);
  EXPECT_EQ(mchcon(1), std::ldexp(1.0, -52));
  EXPECT_EQ(mchcon(0), std::ldexp(1.0, -52));
  EXPECT_EQ(mchcon(2), std::numeric_limits<double>::min());
  EXPECT_EQ(mchcon(3), std::numeric_limits<double>::max());
  EXPECT_EQ(mchcon(9), std::numeric_limits<double>::max());
  int want[] = {2, 31, 2147483647, 2, 24, -125, 128, 53, -1021, 1024};
  for (int i = 1; i <= 10; ++i) EXPECT_EQ(imchcn(i), want[i - 1]);
}

TEST(Sorts, ShellSortOfIntegers) {
  std::vector<int> a = {0, 3, 1, 2};
  shlsrt(3, a.data());
  EXPECT_EQ(a, (std::vector<int>{0, 1, 2, 3}));
  std::vector<int> one = {0, 5};
  shlsrt(1, one.data());
  EXPECT_EQ(one[1], 5);
  std::vector<int> b = {0, 12, -1, 24, 12, 1, 0, 7, 3, 2, 11, -5};
  std::vector<int> sorted(b.begin() + 1, b.end());
  std::sort(sorted.begin(), sorted.end());
  shlsrt(11, b.data());
  EXPECT_EQ(std::vector<int>(b.begin() + 1, b.end()), sorted);
}

TEST(Sorts, QuicksortCarriesTheCompanion) {
  auto x = v1({3, 1, 2});
  auto y = v1({30, 10, 20});
  srtpair(x.data(), y.data(), 3, 2);
  EXPECT_EQ(x, v1({1, 2, 3}));
  EXPECT_EQ(y, v1({10, 20, 30}));
  // Longer vectors with ties, both directions: the result is ordered and
  // every (x, y) pair survives.
  for (int kflag : {2, -2, 1}) {
    std::vector<double> a(1), b(1);
    std::vector<std::pair<double, double>> pairs;
    for (int i = 1; i <= 200; ++i) {
      a.push_back(std::fmod(i * 37.0, 101.0) - 50.0 + (i % 3 == 0 ? 0.0 : 0.5));
      b.push_back(i);
      pairs.emplace_back(a.back(), b.back());
    }
    srtpair(a.data(), b.data(), 200, kflag);
    for (int i = 1; i < 200; ++i) {
      if (kflag > 0)
        EXPECT_LE(a[i], a[i + 1]);
      else
        EXPECT_GE(a[i], a[i + 1]);
    }
    if (kflag != 1) {
      std::vector<std::pair<double, double>> got;
      for (int i = 1; i <= 200; ++i) got.emplace_back(a[i], b[i]);
      std::sort(got.begin(), got.end());
      std::sort(pairs.begin(), pairs.end());
      EXPECT_EQ(got, pairs);
    }
  }
}

class Medabs : public hvtest::MessageTest {};

TEST_F(Medabs, MedianOfMagnitudes) {
  double m = -1;
  auto a = v1({-3, 1, 2});
  EXPECT_TRUE(medabs(a.data(), 3, m, filpool.scrunt, iounit.errunt));
  EXPECT_EQ(m, 2.0);
  auto b = v1({-4, 1, 2, 3});
  EXPECT_TRUE(medabs(b.data(), 4, m, filpool.scrunt, iounit.errunt));
  EXPECT_EQ(m, 2.5);
  std::vector<double> c(PMDABS + 1);
  for (int i = 1; i <= PMDABS; ++i) c[i] = (i % 2 ? -1.0 : 1.0) * i;
  EXPECT_TRUE(medabs(c.data(), PMDABS, m, filpool.scrunt, iounit.errunt));
  EXPECT_EQ(m, (972 + 973) / 2.0);
  EXPECT_EQ(screen.text(), "");
  EXPECT_EQ(err.text(), "");
}

// Too many values: the message on the screen and then in the error file,
// false returned, xmed untouched; the caller ends the run.
TEST_F(Medabs, TooManyValuesAreReportedToTheCaller) {
  std::vector<double> c(PMDABS + 2, 1.0);
  double m = -1;
  EXPECT_FALSE(medabs(c.data(), PMDABS + 1, m, filpool.scrunt, iounit.errunt));
  EXPECT_FALSE(runctl.errflg);
  EXPECT_EQ(m, -1.0);
  EXPECT_EQ(screen.text(), "\n Work array too small  1944 <  1945\n");
  EXPECT_EQ(err.text(), "\n Work array too small  1944 <  1945\n");
}

// In a sliding-span re-run the error file's section heading comes before
// the message there, as before every message line of the program; the
// screen gets the message alone.
TEST_F(Medabs, TheReRunHeadingPrecedesTheMessageInTheErrorFile) {
  runctl.sspst = 2;
  runctl.spanno = 3;
  std::vector<double> c(PMDABS + 2, 1.0);
  double m = -1;
  EXPECT_FALSE(medabs(c.data(), PMDABS + 1, m, filpool.scrunt, iounit.errunt));
  std::string rule;
  for (int i = 0; i < 40; ++i) rule += "*-";
  EXPECT_EQ(screen.text(), "\n Work array too small  1944 <  1945\n");
  EXPECT_EQ(err.text(), rule + "\n  Error/Warning Messages for sliding span # 3:\n" +
                            "\n Work array too small  1944 <  1945\n");
}

TEST(Tables, InterpolationAndPosition) {
  auto y = v1({10, 20, 40, 80});
  int g[] = {0, 5, 10, 15, 20};
  EXPECT_EQ(tblint(y.data(), g, 10, 2, 4, true), 20.0);  // on a grid point
  EXPECT_EQ(tblint(y.data(), g, 12, 2, 4, false), 28.0);
  // Quadratic term: c = 0.4, c(c-1)/2 = -0.12, second difference 20.
  EXPECT_NEAR(tblint(y.data(), g, 12, 2, 4, true), 28.0 - 0.12 * 20, 1e-14);
  auto t = v1({1, 2, 2, 5});
  EXPECT_EQ(tblpos(0.5, t.data(), 4), 0);
  EXPECT_EQ(tblpos(2.0, t.data(), 4), 3);  // equal values count as not greater
  EXPECT_EQ(tblpos(5.0, t.data(), 4), 4);
  EXPECT_EQ(tblpos(9.0, t.data(), 4), 4);
}

TEST(Stats, MedianIndex) {
  auto a = v1({1, 1, 1, 1});
  EXPECT_EQ(medidx(a.data(), 4), 2);
  auto b = v1({3, 1});
  EXPECT_EQ(medidx(b.data(), 2), 0);
  auto c = v1({0, 0, 0});
  EXPECT_EQ(medidx(c.data(), 3), 3);  // no sum exceeds half of 0
}

TEST(Stats, SpansSumsAndMeans) {
  auto x = v1({1, 2, 3, 4, 5});
  EXPECT_EQ(rngsum(x.data(), 2, 4), 9.0);
  EXPECT_EQ(rngsum(x.data(), 4, 2), 0.0);
  EXPECT_EQ(rngssq(x.data(), 1, 3), 14.0);
  EXPECT_EQ(rngssq(x.data(), 3, 1), 0.0);
  // A span of 4 values with n = 2 subtracts twice their mean.
  double mean = 0;
  submean(x.data(), 1, 4, 2, mean);
  EXPECT_EQ(mean, 5.0);
  EXPECT_EQ(x, v1({-4, -3, -2, -1, 5}));
  double xmax = -1;
  dmaxab(x.data(), 5, xmax);
  EXPECT_EQ(xmax, 5.0);
  dmaxab(x.data(), 0, xmax);
  EXPECT_EQ(xmax, 0.0);
  auto e = v1({1, std::exp(2.0)});
  logvec(e.data(), 1, 2);
  EXPECT_EQ(e[1], 0.0);
  EXPECT_DOUBLE_EQ(e[2], 2.0);
}

TEST(Stats, LargestIntegerMagnitude) {
  std::vector<int> ix = {0, 3, -5, 5};
  int imax = -1, m = -1;
  imaxab(ix.data(), 3, imax, m);
  EXPECT_EQ(imax, 2);
  EXPECT_EQ(m, 5);
  imaxab(ix.data(), 0, imax, m);
  EXPECT_EQ(imax, 0);
  EXPECT_EQ(m, 5);  // untouched
}

TEST(Stats, ColumnOfTheRowWiseMatrix) {
  // Three rows of ldx = 3.
  std::vector<double> x = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9};
  auto y = v1({0, 0});
  getcol(x.data(), 3, 3, 2, 3, 1, 3, y.data());
  EXPECT_EQ(y, v1({6, 9}));
  auto z = v1({-1, -1});
  getcol(x.data(), 3, 3, 2, 3, 4, 3, z.data());  // j < jmin: nothing
  EXPECT_EQ(z, v1({-1, -1}));
}

TEST(Stats, AddLag) {
  struct Case {
    std::vector<int> lags;
    std::vector<double> coefs;
    std::vector<int> want_lags;
    std::vector<double> want_coefs;
  } cases[] = {
      {{0, 1, 12, 0}, {0, 0.3, 0.2, 0}, {0, 1, 12, 0}, {0, 0.3, 0.7, 0}},    // equal lag
      {{0, 1, 24, 0}, {0, 0.3, 0.2, 0}, {0, 1, 12, 24}, {0, 0.3, 0.5, 0.2}}, // between
      {{0, 0, 0, 0}, {0, 0, 0, 0}, {0, 12, 0, 0}, {0, 0.5, 0, 0}},           // empty
  };
  for (auto c : cases) {
    int n = 0;
    for (std::size_t k = 1; k < c.lags.size(); ++k)
      if (c.lags[k] != 0) n = static_cast<int>(k);
    int want_n = 0;
    for (std::size_t k = 1; k < c.want_lags.size(); ++k)
      if (c.want_lags[k] != 0) want_n = static_cast<int>(k);
    EXPECT_TRUE(addlag(0.5, 12, n, c.coefs.data(), c.lags.data(), 3));
    EXPECT_EQ(n, want_n);
    EXPECT_EQ(c.lags, c.want_lags);
    for (std::size_t k = 1; k < c.coefs.size(); ++k) EXPECT_DOUBLE_EQ(c.coefs[k], c.want_coefs[k]);
  }
}

// A full polynomial still takes a term at a lag it holds, and refuses a new
// lag without touching its arrays.
TEST(Stats, AddLagFull) {
  std::vector<int> lags{0, 1, 12};
  std::vector<double> coefs{0, 0.3, 0.2};
  int n = 2;
  EXPECT_TRUE(addlag(0.1, 12, n, coefs.data(), lags.data(), 2));
  EXPECT_EQ(n, 2);
  EXPECT_DOUBLE_EQ(coefs[2], 0.3);
  EXPECT_FALSE(addlag(0.1, 13, n, coefs.data(), lags.data(), 2));
  EXPECT_EQ(n, 2);
  EXPECT_EQ(lags, (std::vector<int>{0, 1, 12}));
}

TEST(Stats, SpreadYearlyDiscrepancies) {
  auto x = v1({12, 10});
  auto y = v1({8, 5});
  std::vector<double> out(9, -1.0);
  prdspr(x.data(), y.data(), out.data(), true, 4, 2);
  EXPECT_EQ(out, (std::vector<double>{-1, 1, 1, 1, 1, 1.25, 1.25, 1.25, 1.25}));
  prdspr(x.data(), y.data(), out.data(), false, 2, 2);
  EXPECT_EQ(out[1], 0.5);
  EXPECT_EQ(out[4], 1.0);
  std::vector<double> keep = out;
  prdspr(x.data(), y.data(), out.data(), true, 0, 2);
  EXPECT_EQ(out, keep);
}

TEST(Stats, QsAboutZero) {
  // A pure period-4 pattern of 48 values: r(4) = 44/48 and r(8) = 40/48,
  // so QS = n(n+2)(r4^2/(n-4) + r8^2/(n-8)).
  const int n = 48;
  std::vector<double> x(n + 1);
  double pat[] = {1, -2, 0.5, 3};
  for (int t = 1; t <= n; ++t) x[t] = pat[(t - 1) % 4];
  double r4 = 44.0 / 48, r8 = 40.0 / 48;
  EXPECT_NEAR(qsrsd(x.data(), n, 4), n * (n + 2.0) * (r4 * r4 / 44 + r8 * r8 / 40), 1e-12);
  // Alternating signs at lag 2: r(2) < 0 gives 0; sp = 1 gives 0.
  std::vector<double> alt(n + 1);
  for (int t = 1; t <= n; ++t) alt[t] = ((t - 1) / 2) % 2 ? -1.0 : 1.0;  // 1 1 -1 -1 ...
  EXPECT_EQ(qsrsd(alt.data(), n, 2), 0.0);
  EXPECT_EQ(qsrsd(x.data(), n, 1), 0.0);
  // A cosine of period 12 with sp = 2: r(2) near cos(60 deg) > 0 and r(4)
  // near cos(120 deg) < 0, so only the first term counts.
  std::vector<double> c(n + 1);
  for (int t = 1; t <= n; ++t) c[t] = std::cos(2 * std::acos(-1.0) * t / 12);
  auto r = [&](int k) {
    double num = 0, den = 0;
    for (int t = 1; t <= n - k; ++t) num += c[t] * c[t + k];
    for (int t = 1; t <= n; ++t) den += c[t] * c[t];
    return num / den;
  };
  ASSERT_GT(r(2), 0.4);
  ASSERT_LT(r(4), -0.4);
  EXPECT_NEAR(qsrsd(c.data(), n, 2), n * (n + 2.0) * r(2) * r(2) / (n - 2), 1e-10);
}

}  // namespace
