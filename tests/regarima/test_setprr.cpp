// The combined prior factors, their heading and the extended series.
// Expected factors are counted by hand: February has 28 or 29 days over a
// mean of 28.25, a month n days over 30.4375.
#include <gtest/gtest.h>

#include <array>
#include <string>

#include "../capture.h"
#include "core/runrec.h"
#include "input/gtinpt.h"
#include "records/adjopt.h"
#include "records/optrec.h"
#include "records/rgmodel.h"
#include "records/serspn.h"
#include "regarima/trnfcn.h"

namespace {

using namespace hv;

class Prior : public hvtest::MessageTest {
 protected:
  void SetUp() override {
    MessageTest::SetUp();
    set_defaults();
    iounit.errunt = err.unit();
    filpool.scrunt = screen.unit();
    iounit.outunt = out.unit();
  }
  void TearDown() override {
    set_defaults();
    MessageTest::TearDown();
  }
  // One user prior series of kind (1 temporary, 2 permanent) and mode.
  static void user(int kind, int mode, const Date& beg, int n, double v) {
    trnopt.nprtyp = 1;
    trnopt.prtype[1] = kind;
    trnopt.prmode[1] = mode;
    if (kind == 1) {
      priadj.ntmp = n;
      priadj.tmpbeg = beg;
      priadj.usrwrt = true;
      for (int i = 1; i <= n; ++i) priadj.prtmp[static_cast<std::size_t>(i)] = v;
    } else {
      priadj.nprm = n;
      priadj.prmbeg = beg;
      priadj.usrwrt = true;
      for (int i = 1; i <= n; ++i) priadj.prprm[static_cast<std::size_t>(i)] = v;
    }
  }
  static double f(int j) { return priadj.prfact[static_cast<std::size_t>(j)]; }
  hvtest::Capture out{42};
};

TEST_F(Prior, NeutralFactorsReachAYearPastTheSpan) {
  bool lok = true;
  setprr(24, 12, {1990, 1}, 0, 0, 0, lok);
  EXPECT_TRUE(lok);
  EXPECT_EQ(priadj.prfnob, 36);
  EXPECT_EQ(priadj.prfbeg, 1);
  EXPECT_EQ(priadj.prfdat.year, 1990);
  for (int j = 1; j <= 36; ++j) EXPECT_DOUBLE_EQ(f(j), 1.0);
  // Differences are neutral at 0; forecasts beyond a year set the length;
  // backcasts move the start.
  priadj.prmode = 2;
  setprr(24, 12, {1990, 1}, 2, 20, 3, lok);
  EXPECT_EQ(priadj.prfnob, 3 + 24 + 18);
  EXPECT_EQ(priadj.prfbeg, 4);
  EXPECT_EQ(priadj.prfdat.year, 1989);
  EXPECT_EQ(priadj.prfdat.period, 10);
  EXPECT_DOUBLE_EQ(f(45), 0.0);
}

TEST_F(Prior, LeapYearAlone) {
  trnopt.pradj = 4;
  bool lok = true;
  setprr(36, 12, {1991, 1}, 0, 0, 0, lok);
  EXPECT_TRUE(trnopt.prflag);
  EXPECT_DOUBLE_EQ(f(2), 28.0 / 28.25);
  EXPECT_DOUBLE_EQ(f(14), 29.0 / 28.25);  // 1992.Feb
  EXPECT_DOUBLE_EQ(f(3), 1.0);
  EXPECT_EQ(priadj.prttl.substr(0, static_cast<std::size_t>(priadj.prtlen)), "LPY");
  EXPECT_EQ(priadj.prmidx, 1);
}

TEST_F(Prior, LengthOfMonthJoinsTheTitleOfPermanentFactors) {
  trnopt.pradj = 2;
  user(2, 1, {1990, 1}, 48, 2.0);
  priadj.prttl.replace(0, 6, "Strike");
  priadj.prtlen = 6;
  bool lok = true;
  setprr(24, 12, {1990, 1}, 0, 0, 0, lok);
  EXPECT_TRUE(lok);
  EXPECT_EQ(priadj.prttl.substr(0, static_cast<std::size_t>(priadj.prtlen)), "Strike+LOM");
  EXPECT_DOUBLE_EQ(f(1), 2.0 * 31.0 / 30.4375);
  EXPECT_DOUBLE_EQ(f(4), 2.0 * 30.0 / 30.4375);
  EXPECT_EQ(priadj.prmidx, 1);
  // A quarterly series takes the quarter's code.
  priadj.prtlen = 0;
  setprr(8, 4, {1990, 1}, 0, 0, 0, lok);
  EXPECT_EQ(priadj.prttl.substr(0, 3), "LOQ");
}

TEST_F(Prior, PercentagesBecomeRatios) {
  user(1, 0, {1990, 1}, 36, 101.5);
  bool lok = true;
  setprr(24, 12, {1990, 1}, 0, 0, 0, lok);
  EXPECT_TRUE(lok);
  EXPECT_TRUE(trnopt.prflag);
  EXPECT_DOUBLE_EQ(priadj.prtmp[1], 1.015);
  EXPECT_DOUBLE_EQ(f(1), 1.015);
  EXPECT_DOUBLE_EQ(f(36), 1.015);
  EXPECT_EQ(priadj.tmpidx, 1);
}

TEST_F(Prior, SeriesStartingWithinTheBackcasts) {
  // Backcasts start at 1989.Nov; the series two periods later, and ends
  // with the span: two neutral values in front, fill past its end.
  user(2, 1, {1990, 1}, 24, 0.5);
  bool lok = true;
  setprr(24, 12, {1990, 1}, 0, 0, 2, lok);
  EXPECT_TRUE(lok);
  EXPECT_EQ(priadj.nprm, 26);
  EXPECT_EQ(priadj.prmbeg.year, 1989);
  EXPECT_EQ(priadj.prmbeg.period, 11);
  EXPECT_DOUBLE_EQ(priadj.prprm[1], 1.0);
  EXPECT_DOUBLE_EQ(priadj.prprm[3], 0.5);
  EXPECT_DOUBLE_EQ(f(1), 1.0);
  EXPECT_DOUBLE_EQ(f(3), 0.5);
  EXPECT_DOUBLE_EQ(f(26), 0.5);
  EXPECT_DOUBLE_EQ(f(27), 1.0);  // past the series: unchanged
  EXPECT_DOUBLE_EQ(priadj.prprm[38], 1.0);
  EXPECT_EQ(priadj.prmidx, 1);
}

TEST_F(Prior, DifferencesAreAdded) {
  priadj.prmode = 2;
  user(1, 2, {1989, 1}, 60, -3.0);
  bool lok = true;
  setprr(24, 12, {1990, 1}, 0, 0, 0, lok);
  EXPECT_DOUBLE_EQ(f(1), -3.0);
  EXPECT_EQ(priadj.tmpidx, 13);  // 1990.Jan is value 13 of the series
}

TEST_F(Prior, SeriesNotCoveringTheSpan) {
  user(2, 1, {1990, 6}, 24, 1.0);
  bool lok = true;
  setprr(24, 12, {1990, 1}, 0, 0, 0, lok);
  EXPECT_FALSE(lok);
  EXPECT_FALSE(trnopt.prflag);
  EXPECT_FALSE(runctl.errflg);
  EXPECT_NE(err.text().find("permanent adjustments"), std::string::npos);
}

TEST_F(Prior, NonPositiveRatioIsFatal) {
  user(1, 0, {1990, 1}, 24, 0.0);
  bool lok = true;
  setprr(24, 12, {1990, 1}, 0, 0, 0, lok);
  EXPECT_TRUE(runctl.errflg);
  EXPECT_NE(screen.text().find(
                "  \n ERROR: Prior adjustment factors expressed as percentages cannot have values\n"
                "        less than or equal to zero.\n"
                "  \n        Check the temporary prior adjustment factors given in your spec file.\n"),
            std::string::npos);
}

TEST_F(Prior, LengthsBeyondTheArraysAreRefused) {
  // 1,795 monthly observations reach 1,807 values with the year past the
  // span.
  bool lok = true;
  setprr(1795, 12, {1850, 1}, 0, 0, 0, lok);
  EXPECT_FALSE(lok);
  EXPECT_FALSE(runctl.errflg);
  EXPECT_NE(screen.text().find(" ERROR:  The prior adjustment factors would need 1807 values"),
            std::string::npos);
  // A series that starts 100 periods before the factors and covers the
  // span: read from value 101 on it would run to 1,812.
  user(2, 1, {1850, 1}, 1800, 1.0);
  lok = true;
  setprr(1700, 12, {1858, 5}, 0, 0, 0, lok);
  EXPECT_FALSE(lok);
  EXPECT_NE(screen.text().find("permanent prior adjustment factors"), std::string::npos);
  EXPECT_NE(screen.text().find("1812 values"), std::string::npos);
  // One that starts within the backcasts and would be moved past the end.
  user(1, 1, {1901, 1}, 1800, 1.0);
  lok = true;
  setprr(12, 12, {1901, 1}, 0, 0, 24, lok);
  EXPECT_FALSE(lok);
  EXPECT_NE(screen.text().find("1824 values"), std::string::npos);
}

TEST_F(Prior, Heading) {
  prprad("", 0, 0, 0, 2, 0);
  prprad("", 0, 0, 0, 1, 3);  // nothing at all
  prprad("Strikes and more", 7, 0, 24, 3, 2);
  prprad("", 0, 12, 0, 4, 3);
  EXPECT_EQ(out.text(),
            " Combined Prior Adjustment Factors\n  Length-of-Month\n"
            " Combined Prior Adjustment Factors\n  Strikes * Length-of-Quarter\n"
            "  Trading Day variables adjusted too\n"
            " Combined Prior Adjustment Factors\n  User-defined * Leap Year\n"
            "  All regression variables adjusted too\n");
}

class Extend : public Prior {
 protected:
  void SetUp() override {
    Prior::SetUp();
    rgmdsc.nspobs = 3;
    rgmdsc.sp = 12;
    rgmdsc.mspbeg = {1990, 1};
    serspn.nfcst = 2;
    serspn.nfcuse = 2;
    serspn.nbcst = 2;
    extpos = {1, 3, 5, 7};
    adjopt.tslmod = 0;
  }
  std::array<double, 4> x{0.0, 10.0, 11.0, 12.0};
  std::array<double, 3> fc{0.0, 13.0, 14.0}, bc{0.0, 9.0, 8.0};
  std::array<double, 9> ext{};
  Date xbeg{};
};

TEST_F(Extend, ForecastsAndBackcastsInTimeOrder) {
  bool lok = false;
  extser(x.data(), xbeg, ext.data(), lok, 1.0, fc.data(), bc.data());
  EXPECT_TRUE(lok);
  const std::array<double, 9> want{0.0, 8.0, 9.0, 10.0, 11.0, 12.0, 13.0, 14.0, 0.0};
  EXPECT_EQ(ext, want);
  EXPECT_EQ(xbeg.year, 1989);
  EXPECT_EQ(xbeg.period, 11);
}

// A run that only models the series, with its origin one period before
// the last observation: forecast 1 is dated at that observation, so only
// forecast 2 follows it.
TEST_F(Extend, ForecastsOfExcludedObservationsAreNotAppended) {
  serspn.nfcuse = 1;
  extpos = {1, 3, 5, 6};
  ext.fill(-1.0);
  bool lok = false;
  extser(x.data(), xbeg, ext.data(), lok, 1.0, fc.data(), bc.data());
  EXPECT_TRUE(lok);
  const std::array<double, 9> want{-1.0, 8.0, 9.0, 10.0, 11.0, 12.0, 14.0, -1.0, -1.0};
  EXPECT_EQ(ext, want);
  EXPECT_EQ(fcst_not_appended(), 1);
  // Exclude reaching past every forecast leaves none to append.
  serspn.nfcuse = 0;
  EXPECT_EQ(fcst_not_appended(), 2);
}

TEST_F(Extend, ValuesTheAdjustmentCannotTake) {
  bool lok = true;
  fc[2] = 0.0;
  extser(x.data(), xbeg, ext.data(), lok, 1.0, fc.data(), bc.data());
  EXPECT_FALSE(lok);
  EXPECT_DOUBLE_EQ(ext[6], 0.0);
  EXPECT_DOUBLE_EQ(ext[2], 0.0);  // backcasts left out too
  EXPECT_EQ(xbeg.year, NOTSET);
  EXPECT_EQ(err.text(),
            " WARNING: Forecast extension cannot be done for multiplicative or log-\n"
            "          additive seasonal adjustment due to negative or zero values\n"
            "          found in forecasts.\n");
  // Under a log model a zero forecast is taken.
  extser(x.data(), xbeg, ext.data(), lok, 0.0, fc.data(), bc.data());
  EXPECT_TRUE(lok);
  EXPECT_DOUBLE_EQ(ext[7], 0.0);
  EXPECT_DOUBLE_EQ(ext[6], 13.0);
  // Pseudo-additive: zero passes, a negative backcast does not; -q keeps
  // the warning off the screen.
  adjopt.psadd = true;
  runctl.quiet = true;
  bc[1] = -1.0;
  const std::string before = screen.text();
  extser(x.data(), xbeg, ext.data(), lok, 1.0, fc.data(), bc.data());
  EXPECT_FALSE(lok);
  EXPECT_EQ(screen.text(), before);
  EXPECT_NE(err.text().find("  \n WARNING: Backcast extension cannot be done for pseudo-additive seasonal\n"
                            "          adjustment due to negative values found in backcasts.\n"),
            std::string::npos);
  // Additive adjustment takes anything.
  adjopt.tslmod = 1;
  extser(x.data(), xbeg, ext.data(), lok, 1.0, fc.data(), bc.data());
  EXPECT_TRUE(lok);
}

}  // namespace
