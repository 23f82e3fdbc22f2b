// The Easter adjustment of the moving-average method: the offsets of
// Easter for known years and by the Gregorian rule, the normalisation of
// the factors over the distribution of Easter dates, a worked example by
// class, the classes without years, and spans that start in April or end
// in March.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <map>
#include <random>
#include <string>

#include "capture.h"
#include "core/runrec.h"
#include "output/prtfix.h"
#include "records/adjopt.h"
#include "records/mastat.h"
#include "records/serarr.h"
#include "records/serspn.h"
#include "tessel/easter.h"

namespace {

using namespace hv;

TEST(Easofs, KnownYearsAndTheRule) {
  struct Case {
    int year, offset;
  } cases[] = {{2024, 9}, {2018, 10}, {2025, 29}, {2019, 30},
               {2008, 1}, {2011, 33}, {1943, 34}, {2285, 0}};
  for (const Case& c : cases) EXPECT_EQ(easofs(c.year), c.offset) << c.year;
  for (int y = 1901; y <= 2100; ++y) ASSERT_EQ(easofs(y), easrul(y)) << y;
  for (int y = 1583; y <= 4000; ++y) {
    ASSERT_GE(easofs(y), 0) << y;
    ASSERT_LE(easofs(y), 34) << y;
  }
}

// Monthly span y0.Jan (position 1) .. observations fobs .. last, first pass
// (no backcasts): the factors of holday for irregular x.
class Easter : public prtfix::PrintTest {
 protected:
  void SetUp() override {
    prtfix::PrintTest::SetUp();
    sermap.speriod = 12;
    serdsc.decpl = 1;
    bool ok = true;
    tfmts(12, 1, 1.1, 0.9, 0, false, ok);
    tblflg.prttab[TBLH1] = false;
    tblflg.savtab[TBLH1] = false;
    x.fill(1.0);
  }
  void span(int y0, int fobs, int last) {
    sermap.yrpos1 = y0;
    sermap.ybeg = Date{y0, 1};
    extpos = Extpos{fobs, fobs, last, last};
    serarr.h1.fill(1.0);
    adjopt.tsleas = true;
    adjopt.maeast = 1;
    eascnt = Eascnt{};
    eascnt.eafill = true;
  }
  // March and April of year y (positions from y0 = sermap.yrpos1).
  int march(int y) const { return (y - sermap.yrpos1) * 12 + 3; }
  void easter_months(double m1, double a1, double m2, double a2) {
    for (int y = sermap.yrpos1; y < sermap.yrpos1 + 150; ++y) {
      const int c = easofs(y) <= 10 ? 1 : easofs(y) > 24 ? 2 : 0;
      const int p = march(y);
      if (p + 1 > PLEN) break;
      x[static_cast<std::size_t>(p)] = c == 1 ? m1 : c == 2 ? m2 : 1.0;
      x[static_cast<std::size_t>(p + 1)] = c == 1 ? a1 : c == 2 ? a2 : 1.0;
    }
  }
  std::array<double, PLEN + 1> x{};
};

TEST_F(Easter, ExpectedFactorsAre100OverTheEasterDates) {
  // Any irregular: over 1901 .. 2049 every offset but 0 occurs, and 0 is
  // in class 1, whose factor every offset up to 10 shares.
  std::mt19937 gen(7);
  std::normal_distribution<double> e(0.0, 0.02);
  span(1901, 1, 1788);
  for (int t = 1; t <= 1788; ++t) x[static_cast<std::size_t>(t)] = 1.0 + e(gen);
  holday(x.data(), false, 0, 0);
  ASSERT_TRUE(adjopt.tsleas);
  EXPECT_EQ(adjopt.maeast, 2);
  std::map<int, std::pair<double, double>> f;  // offset: March, April
  for (int y = 1901; y <= 2049; ++y) {
    const int p = march(y);
    f[easofs(y)] = {serarr.h1[static_cast<std::size_t>(p)],
                    serarr.h1[static_cast<std::size_t>(p + 1)]};
  }
  ASSERT_EQ(f.count(0), 0u);
  f[0] = f[1];
  ASSERT_EQ(f.size(), 35u);
  double sm = 0.0, sa = 0.0;
  for (int i = 0; i <= 34; ++i) {
    sm += EASWT[static_cast<std::size_t>(i)] * 100.0 * f[i].first;
    sa += EASWT[static_cast<std::size_t>(i)] * 100.0 * f[i].second;
  }
  EXPECT_NEAR(sm, 100.0, 1e-10);
  EXPECT_NEAR(sa, 100.0, 1e-10);
  // Outside March and April the factors are 1, the year after the span too.
  for (int t = 1; t <= PLEN; ++t) {
    const int m = (t - 1) % 12 + 1;
    if (m != 3 && m != 4) {
      ASSERT_EQ(serarr.h1[static_cast<std::size_t>(t)], 1.0) << t;
    }
  }
}

TEST_F(Easter, WorkedExampleByClass) {
  // 2015 .. 2024: class 1 (2016, 2018, 2024) March 1.02 and April 0.98,
  // class 2 (2017, 2019, 2022) 0.99 and 1.01, the others 1.  Every class-1
  // value is 102 (the mirrored Aprils too): with no spread the robust
  // mean is the plain mean.  Class values t = 102, o = 99, u = v = 100.
  span(2015, 1, 120);
  easter_months(1.02, 0.98, 0.99, 1.01);
  holday(x.data(), false, 0, 0);
  ASSERT_TRUE(adjopt.tsleas);
  auto g = [](int i) {
    const double t = 102, o = 99, u = 100, v = 100;
    if (i <= 10) return t;
    if (i <= 14) return u + (14 - i) * (t - u) / 4;
    if (i <= 21) return v + (21 - i) * (u - v) / 7;
    if (i <= 24) return o + (25 - i) * (v - o) / 4;
    return o;
  };
  double s = 0.0;
  for (int i = 0; i <= 34; ++i) s += EASWT[static_cast<std::size_t>(i)] * g(i);
  EXPECT_NEAR(s, 100.32375, 1e-12);
  for (int y : {2016, 2018, 2024}) {
    EXPECT_NEAR(serarr.h1[static_cast<std::size_t>(march(y))], 1.016708, 5e-7) << y;
    EXPECT_NEAR(serarr.h1[static_cast<std::size_t>(march(y) + 1)], 0.983183, 5e-7) << y;
  }
  for (int y = 2015; y <= 2024; ++y) {
    const int d = easofs(y);
    EXPECT_NEAR(serarr.h1[static_cast<std::size_t>(march(y))], g(d) / s, 1e-12) << y;
    EXPECT_NEAR(serarr.h1[static_cast<std::size_t>(march(y) + 1)], (200 - g(d)) / (200 - s), 1e-12)
        << y;
  }
  // The year after the span follows its own Easter (2025: offset 29).
  EXPECT_NEAR(serarr.h1[static_cast<std::size_t>(march(2025))], 99 / s, 1e-12);
  EXPECT_EQ(eascnt.ecount, (std::array<int, 5>{0, 3, 3, 2, 2}));
}

TEST_F(Easter, ClassWithoutYears) {
  // 2019 .. 2023: no Easter on or before 1 April.
  span(2019, 1, 60);
  easter_months(1.02, 0.98, 0.99, 1.01);
  tblflg.prttab[TBLH1] = true;
  holday(x.data(), false, 0, 0);
  EXPECT_FALSE(adjopt.tsleas);
  EXPECT_EQ(adjopt.maeast, 2);
  for (int t = 1; t <= 72; ++t) ASSERT_EQ(serarr.h1[static_cast<std::size_t>(t)], 1.0) << t;
  EXPECT_EQ(out.text(),
            "\n          NO YEARS WITH EASTER BEFORE APRIL 1ST.\n"
            "\n          NO EASTER ADJUSTMENT PERFORMED.\n");
  // Without a request nothing is estimated and the counts are -99.
  span(2015, 1, 120);
  adjopt.tsleas = false;
  holday(x.data(), false, 0, 0);
  EXPECT_EQ(eascnt.ecount, (std::array<int, 5>{0, -99, -99, -99, -99}));
  EXPECT_EQ(serarr.h1[static_cast<std::size_t>(march(2016))], 1.0);
}

TEST_F(Easter, SpansStartingInAprilOrEndingInMarch) {
  const double s = 100.32375;
  // From April 2015: the first March estimated is 2016's; the first April
  // takes its factor from its year's class (2015: offset 14, value u).
  span(2015, 4, 120);
  easter_months(1.02, 0.98, 0.99, 1.01);
  holday(x.data(), false, 0, 0);
  ASSERT_TRUE(adjopt.tsleas);
  EXPECT_NEAR(serarr.h1[4], (200 - 100) / (200 - s), 1e-12);
  EXPECT_EQ(serarr.h1[3], 1.0);  // before the observations
  EXPECT_NEAR(serarr.h1[static_cast<std::size_t>(march(2016))], 102 / s, 1e-12);
  // To March 2024: that April's value is not used, but its factor is made.
  span(2015, 1, 111);
  easter_months(1.02, 0.98, 0.99, 1.01);
  x[112] = 5.0;  // April 2024, after the observations: not read
  holday(x.data(), false, 0, 0);
  EXPECT_NEAR(serarr.h1[static_cast<std::size_t>(march(2024))], 102 / s, 1e-12);
  EXPECT_NEAR(serarr.h1[static_cast<std::size_t>(march(2024) + 1)], 98 / (200 - s), 1e-12);
}

}  // namespace
