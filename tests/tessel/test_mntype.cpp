// Month types: the weekday of 1 January and the type-of-month code of
// every month and quarter against a calendar computed here by day counts,
// the counts of each code over 28 years, the lengths L, L* and L - L*,
// the month-type flag for each combination of its switches, and the
// extreme irregulars that the irregular regression leaves out (B 14).
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <string>

#include "capture.h"
#include "core/runrec.h"
#include "input/gtinpt.h"
#include "output/prtfix.h"
#include "records/mastat.h"
#include "records/serspn.h"
#include "tessel/calmon.h"

namespace {

using namespace hv;

// Days from 1 January of year 1 (a Monday, proleptic Gregorian) to
// 1 January of year y, and the weekday 1 Monday .. 7 Sunday of a date.
long long days_before(long long y) {
  const long long p = y - 1;
  return 365 * p + p / 4 - p / 100 + p / 400;
}
bool leap(int y) { return (y % 4 == 0 && y % 100 != 0) || y % 400 == 0; }
int mdays(int y, int m) {
  static const int d[13] = {0, 31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  return m == 2 && leap(y) ? 29 : d[m];
}
int weekday(int y, int m) {
  long long n = days_before(y);
  for (int k = 1; k < m; ++k) n += mdays(y, k);
  return static_cast<int>(n % 7) + 1;
}
// The code of a month: weekday plus 0, 7, 14 or 21 for 30, 31, 28, 29 days.
int month_code(int y, int m) {
  const int len = mdays(y, m);
  return weekday(y, m) + (len == 30 ? 0 : len == 31 ? 7 : len == 28 ? 14 : 21);
}
int quarter_code(int y, int q) {
  const int w = weekday(y, 3 * q - 2);
  if (q == 1) return w + (leap(y) ? 21 : 14);
  return w + (q == 2 ? 0 : 7);
}

void setup(int sp, int y0, int nyears) {
  mntype(sp, 0, Date{y0, 1}, 1, sp * nyears, 1, 0, 1, 0, 0, 0);
}

TEST(Mntype, WeekdayOfTheFirstOfJanuary) {
  EXPECT_EQ(mtwday(2024), 1);  // Monday
  EXPECT_EQ(mtwday(2023), 7);  // Sunday
  EXPECT_EQ(mtwday(1700), 5);  // Friday: before 1764 too
  for (int y = 1; y <= 4000; ++y) ASSERT_EQ(mtwday(y), weekday(y, 1)) << y;
}

TEST(Mntype, CodesOfMonthsAndQuarters) {
  // 1601 .. 2100, both sides of 1764, monthly and quarterly.
  setup(12, 1601, 140);
  for (int t = 1; t <= 1680; ++t) {
    const int y = 1601 + (t - 1) / 12, m = (t - 1) % 12 + 1;
    ASSERT_EQ(mntarr.mtcode[static_cast<std::size_t>(t)], month_code(y, m)) << y << " " << m;
  }
  setup(4, 1700, 420);
  for (int t = 1; t <= 1680; ++t) {
    const int y = 1700 + (t - 1) / 4, q = (t - 1) % 4 + 1;
    ASSERT_EQ(mntarr.mtcode[static_cast<std::size_t>(t)], quarter_code(y, q)) << y << " " << q;
  }
  // The codes the calendar gives for these periods.
  setup(12, 2023, 2);
  EXPECT_EQ(mntarr.mtcode[2], 17);   // February 2023: a Wednesday, 28 days
  EXPECT_EQ(mntarr.mtcode[14], 25);  // February 2024: a Thursday, 29 days
  EXPECT_EQ(mntarr.mtcode[1], 14);   // January 2023: a Sunday, 31 days
  setup(4, 2023, 2);
  EXPECT_EQ(mntarr.mtcode[1], 21);  // first quarter 2023: Sunday, 90 days
  EXPECT_EQ(mntarr.mtcode[5], 22);  // first quarter 2024: Monday, 91 days
  EXPECT_EQ(mntarr.mtcode[6], 1);   // second quarter 2024: a Monday, 91 days
}

// Positions from first on, from a date inside a year: the codes step
// with the dates across year ends, 1900 and 2000 among them.
TEST(Mntype, CodesFromADateInsideTheYear) {
  struct Case {
    int sp;
    Date beg;
    int first, last;
  } cases[] = {{12, {1897, 11}, 7, 7 + 1300}, {4, {1899, 3}, 3, 3 + 430}, {12, {2023, 12}, 1, 1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.sp);
    mntype(c.sp, 0, c.beg, c.first, c.last, 1, 0, 1, 0, 0, 0);
    int y = c.beg.year, p = c.beg.period;
    for (int t = c.first; t <= c.last; ++t) {
      const int want = c.sp == 12 ? month_code(y, p) : quarter_code(y, p);
      ASSERT_EQ(mntarr.mtcode[static_cast<std::size_t>(t)], want) << y << " " << p;
      const int len = c.sp == 12 ? mdays(y, p) : mdays(y, 3 * p - 2) + mdays(y, 3 * p - 1) + mdays(y, 3 * p);
      ASSERT_EQ(mntarr.mlen[static_cast<std::size_t>(t)], len) << y << " " << p;
      if (++p > c.sp) {
        p = 1;
        ++y;
      }
    }
  }
}

TEST(Mntype, CountsOfEachCodeOver28Years) {
  struct Case {
    int sp;
    std::array<int, 4> per_code;  // for codes 1-7, 8-14, 15-21, 22-28
  } cases[] = {{12, {16, 28, 3, 1}}, {4, {4, 8, 3, 1}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.sp);
    setup(c.sp, 2001, 28);
    std::array<int, NMTYPE + 1> n{};
    for (int t = 1; t <= 28 * c.sp; ++t)
      ++n[static_cast<std::size_t>(mntarr.mtcode[static_cast<std::size_t>(t)])];
    for (int code = 1; code <= NMTYPE; ++code)
      EXPECT_EQ(n[static_cast<std::size_t>(code)],
                c.per_code[static_cast<std::size_t>((code - 1) / 7)])
          << code;
  }
}

TEST(Mntype, LengthsOfThePeriods) {
  setup(12, 2023, 2);
  EXPECT_EQ(mntarr.mlen[2], 28.0);
  EXPECT_EQ(mntarr.mlenc[2], 28.25);
  EXPECT_EQ(mntarr.mlend[2], -0.25);
  EXPECT_EQ(mntarr.mlen[14], 29.0);
  EXPECT_EQ(mntarr.mlenc[14], 28.25);
  EXPECT_EQ(mntarr.mlend[14], 0.75);
  EXPECT_EQ(mntarr.mlenc[4], 30.0);
  EXPECT_EQ(mntarr.mlend[4], 0.0);
  EXPECT_EQ(mntarr.mlenm, 30.4375);
  double sum = 0.0;
  setup(12, 2001, 28);
  for (int t = 1; t <= 336; ++t) sum += mntarr.mlend[static_cast<std::size_t>(t)];
  EXPECT_NEAR(sum, 0.0, 1e-12);  // L* is L on average over the leap cycle
  setup(4, 2023, 2);
  EXPECT_EQ(mntarr.mlen[1], 90.0);
  EXPECT_EQ(mntarr.mlenc[1], 90.25);
  EXPECT_EQ(mntarr.mlend[1], -0.25);
  EXPECT_EQ(mntarr.mlen[5], 91.0);
  EXPECT_EQ(mntarr.mlend[5], 0.75);
  EXPECT_EQ(mntarr.mlen[7], 92.0);
  EXPECT_EQ(mntarr.mlenm, 91.25);  // as the factors expect (not 365.25/4)
}

TEST(Mntype, FlagAndTheStopWhenNothingNeedsMonthTypes) {
  struct Case {
    int pretd, preusr, tdgrp, rgtd, umcomb, flag;
  } cases[] = {
      {0, 0, 0, 0, 0, 0},  {0, 0, 1, 0, 0, 1},  {0, 0, 1, 2, 0, 3},  {0, 0, 0, 2, 0, 0},
      {0, 0, 1, 2, 1, 0},  {1, 0, 0, 2, 0, 2},  {1, 0, 1, 2, 0, 3},  {1, 0, 1, 2, 1, 2},
      {0, 1, 0, -1, 0, 2}, {0, 1, 1, -1, 0, 3}, {0, 0, 1, -1, 0, 1}, {0, 0, 0, -1, 0, 0},
      {0, 1, 1, -1, 1, 2}, {0, 1, 0, 0, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.pretd << c.preusr << c.tdgrp << c.rgtd << c.umcomb);
    tdftbl.tdfac[3] = 1.5;  // reset by every call
    mntype(12, c.tdgrp, Date{2020, 1}, 1, 24, c.rgtd, 0, c.pretd, c.preusr, 0, c.umcomb);
    EXPECT_EQ(mntarr.mtflag, c.flag);
    EXPECT_EQ(tdftbl.tdfac[3], DNOTST);
    // Flag, xregst and prior state all 0: no set-up.
    EXPECT_EQ(mntarr.mtcode[1] != 0, c.flag != 0);
    EXPECT_EQ(mntarr.mlenc[2] != 0.0, c.flag != 0);
  }
  // The irregular regression or prior daily weights alone need month types.
  mntype(12, 0, Date{2020, 1}, 1, 24, 0, 2, 0, 0, 0, 0);
  EXPECT_EQ(mntarr.mtcode[2], 27);  // February 2020, a Saturday, 29 days
  mntype(12, 0, Date{2020, 1}, 1, 24, 0, 0, 0, 0, 0, 0);
  EXPECT_EQ(mntarr.mtcode[2], 0);
  mntype(12, 0, Date{2020, 1}, 1, 24, 0, 0, 0, 0, 1, 0);
  EXPECT_EQ(mntarr.mtcode[2], 27);
}

// The reader's reset leaves every month-type array zero however far the
// calls since the last reset wrote (a long span, then a shorter one, then
// a call that sets nothing up), and a call after it finds no trace of
// them beyond its own span.
TEST(Mntype, TheReadersResetClearsWhatEveryCallWrote) {
  auto all_zero = [] {
    for (std::size_t t = 0; t <= static_cast<std::size_t>(PLEN); ++t)
      if (mntarr.mtcode[t] != 0 || mntarr.mlen[t] != 0.0 || mntarr.mlenc[t] != 0.0 ||
          mntarr.mlend[t] != 0.0)
        return false;
    return true;
  };
  setup(12, 1901, 100);  // 1,200 months
  setup(4, 2001, 5);     // 20 quarters
  mntype(12, 0, Date{2020, 1}, 1, 24, 0, 0, 0, 0, 0, 0);  // nothing set up
  EXPECT_EQ(mntarr.mlen[1000], 30.0);  // April 1984 from the first call, kept until the reset
  set_defaults();
  EXPECT_TRUE(all_zero());
  EXPECT_EQ(mntarr.mlenm, 0.0);
  setup(12, 2001, 2);
  EXPECT_EQ(mntarr.mtcode[25], 0);
  EXPECT_EQ(mntarr.mlen[25], 0.0);
  EXPECT_EQ(mntarr.mlen[24], 31.0);  // December 2002
  set_defaults();
  EXPECT_TRUE(all_zero());
}

// tdtype: a B pass with one irregular per month over 2001 .. 2008.
class Tdtype : public prtfix::PrintTest {
 protected:
  void SetUp() override {
    prtfix::PrintTest::SetUp();
    sermap.speriod = 12;
    sermap.yrpos1 = 2001;
    sermap.ybeg = Date{2001, 1};
    serdsc.decpl = 3;
    extpos = Extpos{1, 1, 96, 96};
    setup(12, 2001, 8);
    irr.fill(1.0);
    ref.fill(1.0);
    bool ok = true;
    tfmts(12, 3, 2.0, 0.5, 0, false, ok);
    tblflg.prttab[219] = tblflg.prttab[220] = false;
    tblflg.savtab[219] = tblflg.savtab[220] = false;
  }
  std::array<double, PLEN + 1> irr{}, ref{};
};

TEST_F(Tdtype, BPassMeansByMonthType) {
  // Small alternation around each type's level; the 28-day Februaries are
  // one type: a February far from the others' mean stands out only
  // because they are pooled.
  for (int t = 1; t <= 96; ++t)
    irr[static_cast<std::size_t>(t)] = 1.0 + ((t % 2) != 0 ? 0.001 : -0.001);
  for (int y = 0; y < 8; ++y) irr[static_cast<std::size_t>(12 * y + 2)] = 1.0;  // the Februaries
  irr[38] = 1.03;  // February 2004, a leap year's: compared with 1.0
  tdtype(irr.data(), ref.data(), mntarr.mtcode.data(), 2.5, 2, 0, 219, 1, 96);
  EXPECT_EQ(xrgexc.nxexcl, 1);
  EXPECT_TRUE(xrgexc.xexcl[38]);
  // The month types themselves are left as they were.
  EXPECT_EQ(mntarr.mtcode[38], 21 + 7);  // February 2004: a Sunday, 29 days
  // A leap February near 1 is kept; an outlying 30-day month goes.
  irr[38] = 1.0;
  irr[4] = 1.05;  // April 2001
  tdtype(irr.data(), ref.data(), mntarr.mtcode.data(), 2.5, 2, 0, 219, 1, 96);
  EXPECT_EQ(xrgexc.nxexcl, 1);
  EXPECT_TRUE(xrgexc.xexcl[4]);
  EXPECT_FALSE(xrgexc.xexcl[38]);
  // February 2002 is the only February of its type (a Friday): only the
  // pooled mean of the 28-day months shows it apart.
  irr[4] = 1.0;
  irr[14] = 1.05;
  tdtype(irr.data(), ref.data(), mntarr.mtcode.data(), 2.5, 2, 0, 219, 1, 96);
  EXPECT_EQ(xrgexc.nxexcl, 1);
  EXPECT_TRUE(xrgexc.xexcl[14]);
}

// The pooled mean of the 28-day Februaries is the mean of all nine of
// 1990 .. 2001, whatever their weekday (codes 15 to 21).  Every other type
// of month alternates +-a about 1 by occurrence (its mean exactly 1, the
// odd one out at 1), the leap-year Februaries are 1, and the 28-day
// Februaries are 1 except February 1991 (code 19) at 1 + D.  With N = 9
// Februaries the pooled mean is 1 + D/N, February 1991 lies D (1 - 1/N)
// from it, the others D/N, and the squares about the means sum to
// B + D^2 (N - 1)/N over the n months of codes 1 to 21 (B from the +-a).
// D is chosen so that 2.5 sigma lies halfway between D (1 - 1/N) and D:
// February 1991 is kept.  A pooled mean that leaves out some of the
// Februaries (1991's among them), or falls back to 1, puts February 1991 D
// away under a sigma of sqrt((B + D^2)/n), and it is excluded.
TEST_F(Tdtype, PooledMeanOfAllTwentyEightDayFebruaries) {
  constexpr int n12 = 144;
  extpos = Extpos{1, 1, n12, n12};
  setup(12, 1990, 12);
  const int* code = mntarr.mtcode.data();
  ASSERT_EQ(code[14], 19);  // February 1991, a Friday
  ASSERT_EQ(code[38], 15);  // February 1993, a Monday
  const double a = 0.01;
  std::array<int, 15> seen{};
  std::array<int, 15> total{};
  for (int t = 1; t <= n12; ++t)
    if (code[t] <= 14) ++total[static_cast<std::size_t>(code[t])];
  double B = 0.0;
  int n = 0, N = 0;
  for (int t = 1; t <= n12; ++t) {
    const int c = code[t];
    double& x = irr[static_cast<std::size_t>(t)];
    x = 1.0;
    if (c <= 21) ++n;
    if (c >= 15 && c <= 21) ++N;
    if (c <= 14) {
      const int k = ++seen[static_cast<std::size_t>(c)];
      const bool odd_out = total[static_cast<std::size_t>(c)] % 2 == 1 && k == total[static_cast<std::size_t>(c)];
      if (!odd_out) {
        x = 1.0 + (k % 2 ? a : -a);
        B += a * a;
      }
    }
  }
  ASSERT_EQ(N, 9);
  const double h = 1.0 - 0.5 / N;
  const double D = std::sqrt(6.25 * B / n / (h * h - 6.25 * (N - 1) / (1.0 * N * n)));
  const double lim = 2.5 * std::sqrt((B + D * D * (N - 1) / N) / n);
  const double limwrong = 2.5 * std::sqrt((B + D * D) / n);
  ASSERT_LT(D * (1.0 - 1.0 / N), lim);
  ASSERT_GT(D, limwrong);
  ASSERT_LT(a, lim);
  irr[14] = 1.0 + D;
  tdtype(irr.data(), ref.data(), code, 2.5, 2, 0, 219, 1, n12);
  EXPECT_EQ(xrgexc.nxexcl, 0);
  EXPECT_FALSE(xrgexc.xexcl[14]);
  // Further out it goes, alone.
  irr[14] = 1.0 + 1.2 * D;
  tdtype(irr.data(), ref.data(), code, 2.5, 2, 0, 219, 1, n12);
  EXPECT_EQ(xrgexc.nxexcl, 1);
  EXPECT_TRUE(xrgexc.xexcl[14]);
}

TEST_F(Tdtype, SecondCycleWithoutTheFirstCyclesExclusions) {
  // One large and one medium outlier: the large one inflates the first
  // scale so that only it goes; without it the medium one goes in the
  // second cycle.  The row flags count from the first position.
  for (int t = 1; t <= 96; ++t)
    irr[static_cast<std::size_t>(t)] = 1.0 + ((t % 2) != 0 ? 0.002 : -0.002);
  irr[31] = 1.5;
  irr[61] = 1.03;
  tdtype(irr.data(), ref.data(), mntarr.mtcode.data(), 2.5, 3, 0, 220, 13, 96);
  EXPECT_EQ(xrgexc.nxexcl, 2);
  EXPECT_TRUE(xrgexc.xexcl[31 - 12]);
  EXPECT_TRUE(xrgexc.xexcl[61 - 12]);
  // A single cycle would not have found the second one.
  irr[31] = 1.0;
  tdtype(irr.data(), ref.data(), mntarr.mtcode.data(), 2.5, 3, 0, 220, 13, 96);
  EXPECT_EQ(xrgexc.nxexcl, 1);
}

TEST_F(Tdtype, TableB14ListsTheExcluded) {
  for (int t = 1; t <= 96; ++t)
    irr[static_cast<std::size_t>(t)] = 1.0 + ((t % 2) != 0 ? 0.001 : -0.001);
  irr[38] = 1.03;
  tblflg.prttab[219] = true;
  tdtype(irr.data(), ref.data(), mntarr.mtcode.data(), 2.5, 2, 0, 219, 1, 96);
  const std::string o = out.text();
  EXPECT_NE(o.find(" B 14  "), std::string::npos) << o;
  // Only the excluded February 2004 has a value; every other cell is empty.
  const std::size_t y = o.find("\n  2004");
  ASSERT_NE(y, std::string::npos) << o;
  const std::string row = o.substr(y + 1, o.find('\n', y + 1) - y - 1);
  EXPECT_NE(row.find("103.0"), std::string::npos) << row;
}

}  // namespace
