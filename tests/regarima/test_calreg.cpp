// Calendar regressors against values counted by hand or by closed form,
// over spans that reach before 1901 and after 2100.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <string>
#include <vector>

#include "hvlimits.h"
#include "regarima/calndr.h"
#include "regarima/regvar.h"
#include "rgfix.h"

using namespace hv;

namespace {

class Calreg : public rgfix::RegTest {
 protected:
  // Room for the 2500 rows and 6 columns of the longest case.
  std::array<bool, 2601> all = [] {
    std::array<bool, 2601> a{};
    a.fill(true);
    return a;
  }();
  std::vector<double> x = std::vector<double>(6 * 2600 + 1, 0.0);
  double at(int row, int col, int ldx) const { return x[static_cast<std::size_t>((row - 1) * ldx + col)]; }
};

// Days of a month, counted here without the routines under test.
int days(int y, int m) {
  static const int d[] = {0, 31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  const bool leap = (y % 4 == 0 && y % 100 != 0) || y % 400 == 0;
  return m == 2 && leap ? 29 : d[m];
}

TEST_F(Calreg, LengthOfMonthAndQuarter) {
  // 1896 .. 2104 monthly: every row is its month's days less 30.4375;
  // 1900 and 2100 are not leap years, 2000 is.
  const int n = 209 * 12;
  lomreg({1896, 1}, 12, n, 1, 1, true, false, false, x.data(), all.data());
  for (int i = 1; i <= n; ++i) {
    const int y = 1896 + (i - 1) / 12, m = (i - 1) % 12 + 1;
    ASSERT_DOUBLE_EQ(x[static_cast<std::size_t>(i)], days(y, m) - 30.4375) << y << "." << m;
  }
  EXPECT_DOUBLE_EQ(x[(1900 - 1896) * 12 + 2], -2.4375);
  EXPECT_DOUBLE_EQ(x[(2000 - 1896) * 12 + 2], -1.4375);
  // Quarterly: 90 or 91, 91, 92, 92 days less 91.3125.
  lomreg({2099, 1}, 4, 8, 1, 1, true, false, false, x.data(), all.data());
  const double q[] = {0, 90, 91, 92, 92, 90, 91, 92, 92};
  for (int i = 1; i <= 8; ++i) EXPECT_DOUBLE_EQ(x[static_cast<std::size_t>(i)], q[i] - 91.3125);
  lomreg({2000, 1}, 4, 1, 1, 1, true, false, false, x.data(), all.data());
  EXPECT_DOUBLE_EQ(x[1], 91 - 91.3125);
  // Ratio form: n / 30.4375.
  lomreg({1990, 1}, 12, 1, 1, 1, true, false, true, x.data(), all.data());
  EXPECT_DOUBLE_EQ(x[1], 31 / 30.4375);
}

TEST_F(Calreg, LeapYear) {
  lomreg({1899, 1}, 12, 36, 2, 2, false, false, false, x.data(), all.data());
  EXPECT_DOUBLE_EQ(at(2, 2, 2), -0.25);        // 1899
  EXPECT_DOUBLE_EQ(at(14, 2, 2), -0.25);       // 1900: a century year
  EXPECT_DOUBLE_EQ(at(26, 2, 2), -0.25);       // 1901
  EXPECT_DOUBLE_EQ(at(3, 2, 2), 0.0);
  lomreg({2096, 1}, 12, 12, 1, 1, false, false, true, x.data(), all.data());
  EXPECT_DOUBLE_EQ(x[2], 29.0 / 28.25);
  EXPECT_DOUBLE_EQ(x[2], 1.0265486725663717);
  EXPECT_DOUBLE_EQ(x[1], 1.0);
  lomreg({2100, 1}, 12, 12, 1, 1, false, false, true, x.data(), all.data());
  EXPECT_DOUBLE_EQ(x[2], 28.0 / 28.25);
  EXPECT_DOUBLE_EQ(x[2], 0.9911504424778761);
  lomreg({2000, 1}, 4, 2, 1, 1, false, false, true, x.data(), all.data());
  EXPECT_DOUBLE_EQ(x[1], 1.0083102493074791);
  EXPECT_DOUBLE_EQ(x[2], 1.0);
  lomreg({2001, 1}, 4, 1, 1, 1, false, false, false, x.data(), all.data());
  EXPECT_DOUBLE_EQ(x[1], -0.25);
  // Unflagged rows get the neutral value.
  std::array<bool, PLEN + 1> none{};
  lomreg({2000, 1}, 12, 2, 1, 1, false, false, true, x.data(), none.data());
  EXPECT_DOUBLE_EQ(x[2], 1.0);
  lomreg({2000, 1}, 12, 2, 1, 1, false, false, false, x.data(), none.data());
  EXPECT_DOUBLE_EQ(x[2], 0.0);
}

TEST_F(Calreg, StockLengthOfMonth) {
  lomreg({1900, 1}, 12, 48, 1, 1, true, true, false, x.data(), all.data());
  const double jan[] = {-0.375, 0.375, 0.125, -0.125}, rest[] = {0.375, 0.125, -0.125, -0.375};
  for (int k = 0; k < 4; ++k) {
    EXPECT_DOUBLE_EQ(x[static_cast<std::size_t>(12 * k + 1)], jan[k]);  // year mod 4 = k
    EXPECT_DOUBLE_EQ(x[static_cast<std::size_t>(12 * k + 7)], rest[k]);
  }
}

TEST_F(Calreg, TradingDayCounts) {
  // Six columns, rows from Jan 1899 on, the contrasts of every month by
  // counting the weekdays of each day (1 Jan 1899 was a Sunday).
  const int n = 12 * 204;  // to 2102
  tdcount({1899, 1}, 12, n, 6, 1, 6, 0, x.data(), all.data(), false);
  int wd = 0;  // Sunday
  for (int i = 1; i <= n; ++i) {
    const int y = 1899 + (i - 1) / 12, m = (i - 1) % 12 + 1;
    int c[7] = {};
    for (int d = 1; d <= days(y, m); ++d) {
      ++c[wd];
      wd = (wd + 1) % 7;
    }
    for (int k = 1; k <= 6; ++k) ASSERT_DOUBLE_EQ(at(i, k, 6), c[k] - c[0]) << y << "." << m << " " << k;
  }
  // A 28-day February has every contrast 0 (February 2099).
  const int feb = (2099 - 1899) * 12 + 2;
  for (int k = 1; k <= 6; ++k) EXPECT_DOUBLE_EQ(at(feb, k, 6), 0.0);
}

TEST_F(Calreg, TradingDayNamedColumnsInEveryKindOfMonth) {
  // Named columns in every month of 1899 .. 2102, so every first weekday
  // with every month length (counted by hand as above), and in the
  // quarters of the same years.
  const std::string names = "WednesdaySatxyz";
  const int ptr[] = {1, 10, 13, 16};
  for (std::size_t k = 0; k < names.size(); ++k) rgmdsc.colchr[k] = names[k];
  for (int k = 0; k <= 3; ++k) rgmdsc.colptr[static_cast<std::size_t>(k)] = ptr[k];
  const int n = 12 * 204;
  tdcount({1899, 1}, 12, n, 3, 1, 3, 0, x.data(), all.data(), false);
  int wd = 0;  // 1 Jan 1899 was a Sunday
  for (int i = 1; i <= n; ++i) {
    const int y = 1899 + (i - 1) / 12, m = (i - 1) % 12 + 1;
    int c[7] = {};
    for (int d = 1; d <= days(y, m); ++d) {
      ++c[wd];
      wd = (wd + 1) % 7;
    }
    ASSERT_DOUBLE_EQ(at(i, 1, 3), c[3] - c[0]) << y << "." << m;
    ASSERT_DOUBLE_EQ(at(i, 2, 3), c[6] - c[0]) << y << "." << m;
    ASSERT_EQ(at(i, 3, 3), 0.0) << y << "." << m;
  }
  // Quarterly from 1899: the quarter's days counted the same way.
  tdcount({1899, 1}, 4, 816, 3, 1, 3, 0, x.data(), all.data(), false);
  wd = 0;
  for (int i = 1; i <= 816; ++i) {
    const int y = 1899 + (i - 1) / 4, q = (i - 1) % 4 + 1;
    int c[7] = {};
    for (int m = 3 * q - 2; m <= 3 * q; ++m)
      for (int d = 1; d <= days(y, m); ++d) {
        ++c[wd];
        wd = (wd + 1) % 7;
      }
    ASSERT_DOUBLE_EQ(at(i, 1, 3), c[3] - c[0]) << y << ".q" << q;
    ASSERT_DOUBLE_EQ(at(i, 2, 3), c[6] - c[0]) << y << ".q" << q;
    ASSERT_EQ(at(i, 3, 3), 0.0) << y << ".q" << q;
  }
}

TEST_F(Calreg, TradingDayEdgeCases) {
  // March 2019: 31 days from a Friday: Fri, Sat, Sun 5 times.
  tdcount({2019, 3}, 12, 1, 6, 1, 6, 0, x.data(), all.data(), false);
  const double want[] = {0, -1, -1, -1, -1, 0, 0};
  for (int k = 1; k <= 6; ++k) EXPECT_DOUBLE_EQ(at(1, k, 6), want[k]);
  // One coefficient: weekdays less 2.5 times the weekend days.
  tdcount({2019, 3}, 12, 1, 1, 1, 1, 0, x.data(), all.data(), true);
  EXPECT_DOUBLE_EQ(x[1], 21 - 2.5 * 10);
  // Stock day 31 of a 30-day month is the 30th (30 Apr 2019, a Tuesday);
  // in February 2019 the 28th, a Thursday.
  tdcount({2019, 4}, 12, 1, 6, 1, 6, 31, x.data(), all.data(), false);
  const double tue[] = {0, 0, 1, 0, 0, 0, 0};
  for (int k = 1; k <= 6; ++k) EXPECT_DOUBLE_EQ(at(1, k, 6), tue[k]);
  tdcount({2019, 2}, 12, 1, 1, 1, 1, 31, x.data(), all.data(), true);
  EXPECT_DOUBLE_EQ(x[1], 0.6);
  // Quarterly: the first quarter of 2019 (90 days from a Tuesday) has 12
  // Mondays; the third of 2019 (92 days from a Monday) 14.
  tdcount({2019, 1}, 4, 3, 6, 1, 6, 0, x.data(), all.data(), false);
  EXPECT_DOUBLE_EQ(at(1, 1, 6), -1.0);
  EXPECT_DOUBLE_EQ(at(3, 1, 6), 1.0);
  // Unflagged rows are 0.
  std::array<bool, PLEN + 1> none{};
  tdcount({2019, 3}, 12, 1, 6, 1, 6, 0, x.data(), none.data(), false);
  EXPECT_DOUBLE_EQ(at(1, 1, 6), 0.0);
}

// Quarterly rows and monthly stock days over 1899 .. 2102, with every
// third row unflagged (the rows after it keep their own weekdays),
// against the weekdays counted here day by day from 1 Jan 1899, a Sunday.
TEST_F(Calreg, TradingDayQuartersStockDaysAndSkippedRows) {
  std::array<bool, 2601> some{};
  for (std::size_t i = 1; i < some.size(); ++i) some[i] = i % 3 != 2;
  struct Case {
    int sp, stkday;
    bool l1coef;
  };
  const Case cases[] = {{4, 0, false},   {4, 0, true},   {12, 0, false},  {12, 0, true},  {12, 1, false},
                        {12, 15, false}, {12, 29, false}, {12, 30, true}, {12, 31, false}, {12, 31, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.sp) + " " + std::to_string(c.stkday) + (c.l1coef ? " one" : ""));
    const int n = c.sp * 204;
    const int nc = c.l1coef ? 1 : 6;
    tdcount({1899, 1}, c.sp, n, nc, 1, nc, c.stkday, x.data(), some.data(), c.l1coef);
    int wd = 0;  // weekday of the next day, Sunday 0
    for (int i = 1; i <= n; ++i) {
      const int y = 1899 + (i - 1) / c.sp, per = (i - 1) % c.sp + 1;
      int cnt[7] = {};
      const int m1 = c.sp == 12 ? per : 3 * per - 2, m2 = c.sp == 12 ? per : 3 * per;
      for (int m = m1; m <= m2; ++m) {
        const int last = days(y, m), stock = c.stkday < last ? c.stkday : last;
        for (int d = 1; d <= last; ++d) {
          if (c.stkday == 0 || d == stock) ++cnt[wd];
          wd = (wd + 1) % 7;
        }
      }
      double want[7] = {};
      for (int k = 1; k <= 6; ++k) want[k] = cnt[k] - cnt[0];
      if (c.l1coef)
        want[1] = c.stkday == 0 ? (cnt[1] + cnt[2] + cnt[3] + cnt[4] + cnt[5]) - 2.5 * (cnt[0] + cnt[6])
                                : -0.6 * want[1] - 0.2 * want[2] + 0.2 * want[3] + 0.6 * want[4] + want[5];
      for (int k = 1; k <= nc; ++k)
        ASSERT_EQ(at(i, k, nc), some[static_cast<std::size_t>(i)] ? want[k] : 0.0) << y << "." << per << " " << k;
    }
  }
}

// Columns named by weekday outside a full group take their weekday's
// contrast, a name of no weekday 0: "Wed", "Easter", "Sat" over 2019.
TEST_F(Calreg, TradingDayColumnsByName) {
  rgmdsc.colchr.replace(0, 12, "WedEasterSat");
  rgmdsc.colptr[0] = 1;
  rgmdsc.colptr[1] = 4;
  rgmdsc.colptr[2] = 10;
  rgmdsc.colptr[3] = 13;
  tdcount({2019, 1}, 12, 12, 3, 1, 3, 0, x.data(), all.data(), false);
  int wd = 2;  // 1 Jan 2019 was a Tuesday
  for (int i = 1; i <= 12; ++i) {
    int cnt[7] = {};
    for (int d = 1; d <= days(2019, i); ++d) {
      ++cnt[wd];
      wd = (wd + 1) % 7;
    }
    EXPECT_EQ(at(i, 1, 3), cnt[3] - cnt[0]) << i;
    EXPECT_EQ(at(i, 2, 3), 0.0) << i;
    EXPECT_EQ(at(i, 3, 3), cnt[6] - cnt[0]) << i;
  }
}

// Easter Sunday of published years, among them the earliest (22 March)
// and latest (25 April) dates it can fall on; every year from -400 on
// (those before 0 with their remainders floored) in that window.
TEST(Calendar, EasterSundays) {
  struct Case {
    int y, month, day;
  } cases[] = {{1818, 3, 22}, {1900, 4, 15}, {1943, 4, 25}, {1954, 4, 18}, {1961, 4, 2},
               {2000, 4, 23}, {2008, 3, 23}, {2011, 4, 24}, {2019, 4, 21}, {2024, 3, 31},
               {2038, 4, 25}, {2285, 3, 22}};
  for (const Case& c : cases) EXPECT_EQ(cal::easter(c.y), cal::mstart(c.y, c.month) + c.day - 1) << c.y;
  for (int y = -400; y <= 3000; ++y) {
    const int lo = cal::mstart(y, 3) + 21, hi = cal::mstart(y, 4) + 24;  // 22 March .. 25 April
    ASSERT_GE(cal::easter(y), lo) << y;
    ASSERT_LE(cal::easter(y), hi) << y;
  }
}

// The first day of each month in the year, by the days of the months
// before it, in common years and leap years of every rule.
TEST(Calendar, MonthStarts) {
  for (int y : {1899, 1900, 1904, 2000, 2023, 2024, 2100, 2400}) {
    int s = 1;
    for (int m = 1; m <= 12; ++m) {
      EXPECT_EQ(cal::mstart(y, m), s) << y << "." << m;
      s += days(y, m);
    }
  }
}

TEST_F(Calreg, SeasonalAndTrigonometric) {
  rgmdsc.sp = 4;
  addsef({1990, 2}, 4, 4, 1, 3, x.data(), all.data());
  const double want[5][4] = {{}, {0, 0, 1, 0}, {0, 0, 0, 1}, {0, -1, -1, -1}, {0, 1, 0, 0}};
  for (int i = 1; i <= 4; ++i)
    for (int j = 1; j <= 3; ++j) EXPECT_DOUBLE_EQ(at(i, j, 4), want[i][j]) << i << j;
  addsef({1990, 1}, 1, 4, 2, 4, x.data(), all.data());
  EXPECT_TRUE(runctl.errflg);
  EXPECT_EQ(screen.text(), "\n Column error, 1<=begcol<=endcol<=    nb\n" + std::string(26, ' ') +
                              "       2       4       3\n");
  runctl.errflg = false;

  rgmdsc.sp = 12;
  std::string chr = "cos(2pi*1/12)sin(2pi*1/12)sin(2pi*2/12)";
  const int ptr[4] = {1, 14, 27, 40};
  adsncs({1990, 3}, 12, 2, 4, chr, ptr, 1, 3, x.data(), all.data());
  const double w = 6.28318530717958 / 12;
  EXPECT_DOUBLE_EQ(at(1, 1, 4), std::cos(2 * w));  // March is time 2
  EXPECT_DOUBLE_EQ(at(1, 2, 4), std::sin(2 * w));
  EXPECT_DOUBLE_EQ(at(1, 3, 4), std::sin(2 * 2 * w));
  EXPECT_DOUBLE_EQ(at(2, 1, 4), std::cos(3 * w));  // April, time 3
}

TEST_F(Calreg, EasterWindowsAndMeans) {
  // Every window 0 .. 25: the shares of the months of one year sum to 1
  // (before the means), and the means of each window sum to 1 within 1e-6.
  for (int w = 0; w <= 25; ++w) {
    std::array<double, 13> means{};
    easmn({1990, 1}, 12, 12, w, true, means.data(), false);
    EXPECT_NEAR(means[2] + means[3] + means[4], 1.0, 1e-6) << w;
    for (int y : {1890, 1990, 2110}) {
      mkeasr({y, 1}, 12, 1, 12, 1, w, 0, x.data(), false, means.data(), false);
      double s = 0;
      for (int i = 1; i <= 12; ++i) s += x[static_cast<std::size_t>(i)];
      EXPECT_NEAR(s, 1.0, 1e-12) << w << " " << y;
    }
  }
  // Easter 2035 is on March 25 (day 84): a window of 8 days lies in March.
  std::array<double, 13> m8{};
  easmn({2035, 1}, 12, 12, 8, true, m8.data(), false);
  mkeasr({2035, 1}, 12, 1, 12, 1, 8, 0, x.data(), false, m8.data(), false);
  EXPECT_DOUBLE_EQ(x[3], 1.0);
  EXPECT_DOUBLE_EQ(x[4], 0.0);
  mkeasr({2035, 1}, 12, 1, 12, 1, 8, 0, x.data(), true, m8.data(), false);
  EXPECT_DOUBLE_EQ(x[3], 1.0 - 0.382);
  EXPECT_DOUBLE_EQ(x[4], -0.618);
  EXPECT_DOUBLE_EQ(x[1], 0.0);
  // Easter 2000 was on April 23: 8 days, all in April.
  mkeasr({2000, 1}, 12, 1, 12, 1, 8, 0, x.data(), false, m8.data(), false);
  EXPECT_DOUBLE_EQ(x[4], 1.0);
  // Easter 2024 on March 31: the 10 days before it are in March.
  mkeasr({2024, 1}, 12, 1, 12, 1, 10, 0, x.data(), false, m8.data(), false);
  EXPECT_DOUBLE_EQ(x[3], 1.0);
  // Easter 2018 on April 1: 10 days, March 22 .. 31 in March.
  mkeasr({2018, 1}, 12, 1, 12, 1, 10, 0, x.data(), false, m8.data(), false);
  EXPECT_DOUBLE_EQ(x[3], 1.0);
  mkeasr({2018, 1}, 12, 1, 12, 1, 0, 0, x.data(), false, m8.data(), false);
  EXPECT_DOUBLE_EQ(x[4], 1.0);  // the day itself
  // Easter 2021 on April 4: 3 of 10 days in April.
  mkeasr({2021, 1}, 12, 1, 12, 1, 10, 0, x.data(), false, m8.data(), false);
  EXPECT_DOUBLE_EQ(x[3], 0.7);
  EXPECT_DOUBLE_EQ(x[4], 0.3);
  // Quarterly means: first quarter February + March.
  std::array<double, 5> q{};
  easmn({1990, 1}, 4, 4, 25, true, q.data(), false);
  EXPECT_DOUBLE_EQ(q[1], 0.00368 + 0.6576);
  EXPECT_DOUBLE_EQ(q[2], 0.33872);
}

TEST_F(Calreg, EasterStockAndStatisticsCanada) {
  std::array<double, 13> m{};
  // Statistics Canada, w = 8, 2035 (Easter March 25): the window March 18
  // .. 25 ends in March: -1 in April.
  mkeasr({2035, 1}, 12, 1, 12, 1, 8, 1, x.data(), true, m.data(), false);
  EXPECT_DOUBLE_EQ(x[3], 1.0);
  EXPECT_DOUBLE_EQ(x[4], -1.0);
  // 2021 (April 4): window March 28 .. April 4: March 4 of 8 days without
  // Easter itself, 0.5; April (4 - 8) / 8.
  mkeasr({2021, 1}, 12, 1, 12, 1, 8, 1, x.data(), true, m.data(), false);
  EXPECT_DOUBLE_EQ(x[3], 0.5);
  EXPECT_DOUBLE_EQ(x[4], -0.5);
  // Stock Easter: April 0, March adds February.
  mkeasr({2021, 1}, 12, 1, 12, 1, 8, 0, x.data(), false, m.data(), true);
  EXPECT_DOUBLE_EQ(x[4], 0.0);
  EXPECT_DOUBLE_EQ(x[3], 5.0 / 8.0);
  // A March in the first row takes February's value itself.
  mkeasr({2021, 3}, 2, 1, 12, 1, 8, 0, x.data(), false, m.data(), true);
  EXPECT_DOUBLE_EQ(x[1], 5.0 / 8.0);
  EXPECT_DOUBLE_EQ(eastpr(8, 8, true, false), 1.0);
  EXPECT_DOUBLE_EQ(eastpr(8, 3, true, false), 0.375);
  EXPECT_DOUBLE_EQ(eastpr(8, 3, false, false), -0.625);
  EXPECT_DOUBLE_EQ(eastpr(8, 8, false, false), 0.0);
}

TEST_F(Calreg, EasterMeansFromTheCalendar) {
  // Means of w = 1 from the calendar of the years 1990 .. 2018 (29): the
  // share of March is the share of years whose Easter Saturday is in
  // March.
  std::array<double, 13> m{};
  easmn({1990, 1}, 12 * 40, 12, 1, false, m.data(), false);
  int march = 0;
  // Easter dates of 1990 .. 2018 (day of March, > 31 in April).
  const int e[] = {46, 31, 50, 42, 34, 47, 38, 30, 43, 35, 54, 46, 31, 51, 42, 27, 47, 39,
                   23, 43, 35, 55, 39, 31, 51, 36, 27, 47, 32};
  for (int d : e)
    if (d - 1 <= 31) ++march;
  EXPECT_NEAR(m[3], march / 29.0, 1e-12);
  EXPECT_NEAR(m[4], 1.0 - march / 29.0, 1e-12);
  EXPECT_DOUBLE_EQ(m[1], 0.0);
}

TEST_F(Calreg, LaborDayAndThanksgiving) {
  // Labor Day 2014 was September 1: a window of 8 days lies in August.
  mklabr({2014, 8}, 2, 1, 1, 8, x.data(), false);
  EXPECT_DOUBLE_EQ(x[1], 1.0);
  EXPECT_DOUBLE_EQ(x[2], 0.0);
  mklabr({2014, 8}, 2, 1, 1, 8, x.data(), true);
  EXPECT_DOUBLE_EQ(x[1], 1.0 - 0.625);
  EXPECT_DOUBLE_EQ(x[2], -0.375);
  // Labor Day 2015 was September 7: 6 of 8 days in September.
  mklabr({2015, 8}, 2, 1, 1, 8, x.data(), false);
  EXPECT_DOUBLE_EQ(x[1], 0.25);
  EXPECT_DOUBLE_EQ(x[2], 0.75);
  // Thanksgiving 2019 was November 28: w = 1 starts November 27, 4 days
  // in November of 28 to December 24.
  mkthkr({2019, 11}, 2, 1, 1, 1, x.data(), false);
  EXPECT_DOUBLE_EQ(x[1], 4.0 / 28.0);
  EXPECT_DOUBLE_EQ(x[2], 24.0 / 28.0);
  mkthkr({2019, 11}, 2, 1, 1, 1, x.data(), true);
  EXPECT_DOUBLE_EQ(x[1], 4.0 / 28.0 - 0.2226);
  EXPECT_DOUBLE_EQ(x[2], 24.0 / 28.0 - 0.7774);
  // w = -8 after Thanksgiving 2018 (November 22): starts November 30.
  mkthkr({2018, 11}, 2, 1, 1, -8, x.data(), false);
  EXPECT_DOUBLE_EQ(x[1], 1.0 / 25.0);
  // Rows beyond 2100 follow the same rules (Thanksgiving 2101: Nov 24).
  mkthkr({2101, 11}, 1, 1, 1, 1, x.data(), false);
  EXPECT_DOUBLE_EQ(x[1], 8.0 / 32.0);
}

}  // namespace
