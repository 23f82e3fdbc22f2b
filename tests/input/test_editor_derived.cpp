/*
** Settings the input checks derive for later stages, read back after the
** real reader and the checks ran on a small specification (as with -v).
*/
#include <gtest/gtest.h>

#include "input/editor.h"
#include "records/adjopt.h"
#include "records/logsw.h"
#include "records/mastat.h"
#include "records/cmpst.h"
#include "records/optrec.h"
#include "records/serspn.h"
#include "records/rgmodel.h"
#include "specfix.h"
#include "vorne/vssum.h"

namespace {

class EditorDerived : public hvtest::SpecRead {
 protected:
  // Read `text` and run the checks on it; true when the input passed.
  bool check(const std::string& text) {
    if (!read_text(text)) return false;
    hv::Edtarg a;
    a.sscut = sscut;
    a.lchkin = true;
    a.tslreq = tslreq;
    a.vrnreq = vrnreq;
    a.lmodel = lmodel;
    hv::editor(a, inptok);
    return inptok;
  }
};

TEST_F(EditorDerived, SlidingSpansThresholdsWidenByLevel) {
  ASSERT_TRUE(check(hvtest::SERIES + "tessel{}\nslidingspans{ cutseas=3.0 cutchng=3.0 cuttd=2.0 }\n"));
  const auto& t = hv::sspopt.sscutt;
  // The fourth threshold of 3.0 gives 3, 5, 7 and 10; the others one step a level.
  EXPECT_DOUBLE_EQ(t[4][0], 3.0);
  EXPECT_DOUBLE_EQ(t[4][1], 5.0);
  EXPECT_DOUBLE_EQ(t[4][2], 7.0);
  EXPECT_DOUBLE_EQ(t[4][3], 10.0);
  EXPECT_DOUBLE_EQ(t[1][0], 3.0);
  EXPECT_DOUBLE_EQ(t[1][3], 6.0);
  EXPECT_DOUBLE_EQ(t[2][2], 4.0);
  EXPECT_EQ(hv::sspopt.sscurs, 1);
  EXPECT_EQ(hv::sspopt.ssyr1, 1990);
}

TEST_F(EditorDerived, AllDiagnosticsSetTheirGroup) {
  ASSERT_TRUE(check(hvtest::SERIES + "tessel{ savelog=alldiagnostics }\n"));
  for (int k = 29; k <= 47; ++k) EXPECT_TRUE(hv::logsw[static_cast<std::size_t>(k)]) << k;
}

// Given prior trading-day weights are scaled to sum 7 for a ratio
// adjustment; without them a multiplicative adjustment has neutral ones.
TEST_F(EditorDerived, PriorTradingDayWeightsSumToSeven) {
  ASSERT_TRUE(check(hvtest::SERIES + "tessel{}\ntesselregression{ variables=td tdprior=(1 1 1 1 1 2 1) }\n"));
  EXPECT_EQ(hv::adjopt.pritd, 1);
  double s = 0.0;
  for (std::size_t i = 1; i <= 7; ++i) s += hv::xrgopt.tdprxr[i];
  EXPECT_DOUBLE_EQ(s, 7.0);
  EXPECT_DOUBLE_EQ(hv::xrgopt.tdprxr[6], 1.75);
  EXPECT_DOUBLE_EQ(hv::xrgopt.tdprsc, 0.875);
  // Reweighting in a log-additive adjustment: the negative weight counts
  // as 0 before the others are scaled.
  ASSERT_TRUE(check(hvtest::SERIES +
                    "tessel{ mode=logadd }\ntesselregression{ variables=td tdprior=(1 1 1 1 1 -1 1) reweight=yes }\n"));
  EXPECT_DOUBLE_EQ(hv::xrgopt.tdprxr[6], 0.0);
  EXPECT_DOUBLE_EQ(hv::xrgopt.tdprxr[1], 7.0 / 6.0);
  ASSERT_TRUE(check(hvtest::SERIES + "tessel{}\ntesselregression{ variables=td }\n"));
  EXPECT_EQ(hv::adjopt.pritd, 0);
  EXPECT_DOUBLE_EQ(hv::xrgopt.tdprxr[1], 1.0);
  EXPECT_DOUBLE_EQ(hv::xrgopt.tdprxr[7], 1.0);
}

// The irregular regression's trading-day test follows its variables: a
// stock regressor makes the test a stock one, with its day; its Easter
// test compares the windows of its Easter regressors.
TEST_F(EditorDerived, IrregularRegressionTestsFollowTheirVariables) {
  ASSERT_TRUE(check(hvtest::SERIES + "tessel{}\ntesselregression{ variables=tdstock[15] aictest=td }\n"));
  EXPECT_EQ(hv::xrgopt.xaictd, 2);
  EXPECT_EQ(hv::xrgopt.xstkdy, 15);
  ASSERT_TRUE(check(hvtest::SERIES + "tessel{}\ntesselregression{ variables=(td easter[8]) aictest=easter }\n"));
  EXPECT_EQ(hv::xrgopt.xneasw, 2);
  EXPECT_EQ(hv::xrgopt.xeaswn[2], 8);
  EXPECT_TRUE(hv::xrgopt.xrcrit);  // an Easter regressor needs a critical value
  // ... derived from the 60 months of the regression's span: 3.686390 by
  // the corrected curve (its closed form, computed apart in Python 3).
  EXPECT_NEAR(hv::xrgopt.critxr, 3.686390, 5e-6);
  // A one-month span: the corrected value is the normal point 1.96; the
  // Ljung value cannot be derived and the input fails.
  ASSERT_TRUE(check(hvtest::SERIES +
                    "tessel{}\ntesselregression{ variables=(td easter[8]) span=(1991.3,1991.3) }\n"));
  EXPECT_NEAR(hv::xrgopt.critxr, 1.959964, 5e-6);
  EXPECT_FALSE(check(hvtest::SERIES +
                     "tessel{}\ntesselregression{ variables=(td easter[8]) span=(1991.3,1991.3) "
                     "defaultcritical=ljung }\n"));
  ASSERT_TRUE(check(hvtest::SERIES + "tessel{}\ntesselregression{ variables=td aictest=(td easter) }\n"));
  EXPECT_EQ(hv::xrgopt.xneasw, 4);
  EXPECT_EQ(hv::xrgopt.xeaswn[3], 8);
  EXPECT_EQ(hv::xrgopt.xeaswn[4], 15);
  ASSERT_TRUE(check(hvtest::SERIES + "tessel{}\ntesselregression{ variables=td }\n"));
  EXPECT_DOUBLE_EQ(hv::xrgopt.sigxrg, 2.5);  // flow trading day only
  EXPECT_FALSE(hv::xrgopt.xrcrit);
}

// The regARIMA model's AIC tests: a td test takes the kind of the
// model's stock trading day with its day; a generated td test compares
// no trading day, td and td1coef; the Easter test compares no Easter
// effect, the model's windows and, with testalleaster, all of them; a
// one-column Easter group is named after its column.
TEST_F(EditorDerived, AicTestListsFollowTheModel) {
  const std::string arima = "arima{ model=(0 1 1) }\n";
  ASSERT_TRUE(check(hvtest::SERIES + "regression{ variables=tdstock[31] aictest=td }\n" + arima));
  EXPECT_EQ(hv::aicopt.aictd, 3);
  EXPECT_EQ(hv::aicopt.aicstk, 31);
  EXPECT_EQ(hv::aicopt.naictd, 2);
  EXPECT_EQ(hv::aicopt.aictdl[2], 3);

  std::string q = "series{ start=1776.1 period=4 data=(";
  for (int i = 0; i < 24; ++i) q += std::to_string(100 + i % 5) + (i % 4 == 3 ? "\n" : " ");
  ASSERT_TRUE(check(q + ") }\nregression{ aictest=td }\n" + arima));
  EXPECT_EQ(hv::aicopt.naictd, 3);
  EXPECT_EQ(hv::aicopt.aictdl[1], 0);
  EXPECT_EQ(hv::aicopt.aictdl[2], 1);
  EXPECT_EQ(hv::aicopt.aictdl[3], 4);

  ASSERT_TRUE(check(hvtest::SERIES + "regression{ variables=easter[8] aictest=easter testalleaster=yes }\n" + arima));
  EXPECT_EQ(hv::aicopt.naiceas, 3);
  EXPECT_EQ(hv::aicopt.aiceaw[1], -1);
  EXPECT_EQ(hv::aicopt.aiceaw[2], 8);
  EXPECT_EQ(hv::aicopt.aiceaw[3], 99);
  EXPECT_EQ(hv::rgmdsc.gttchr.substr(0, 9), "Easter[8]");

  ASSERT_TRUE(check(hvtest::SERIES + "regression{ aictest=easter }\n" + arima));
  EXPECT_EQ(hv::aicopt.naiceas, 4);
  EXPECT_EQ(hv::aicopt.aiceaw[2], 1);
  EXPECT_EQ(hv::aicopt.aiceaw[4], 15);
}

// The sliding spans compare the calendar factors that can differ from
// span to span; their first year is the span's.
TEST_F(EditorDerived, SlidingSpansCompareWhatTheSpansRefit) {
  const std::string ss = "slidingspans{ fixmdl=no }\n";
  ASSERT_TRUE(check(hvtest::SERIES + "tessel{}\nregression{ variables=td }\narima{ model=(0 1 1) }\n" + ss));
  EXPECT_TRUE(hv::sspopt.sstdcm);
  ASSERT_TRUE(check(hvtest::SERIES + "tessel{}\nregression{ variables=td }\narima{ model=(0 1 1) }\n" +
                    "slidingspans{ fixmdl=yes }\n"));
  EXPECT_FALSE(hv::sspopt.sstdcm);
  ASSERT_TRUE(check(hvtest::SERIES + "tessel{}\ntesselregression{ variables=td }\n" + ss));
  EXPECT_TRUE(hv::sspopt.sstdcm);
  ASSERT_TRUE(check(hvtest::SERIES + "tessel{ tesseleaster=yes }\n" + ss));
  EXPECT_TRUE(hv::sspopt.sshlcm);
  EXPECT_FALSE(hv::sspopt.sstdcm);
  // Backcasts into the year before: the spans start in the span's year.
  std::string s = hvtest::SERIES;
  s.replace(s.find("1990.1"), 6, "1990.3");
  ASSERT_TRUE(check(s + "tessel{}\narima{ model=(0 1 1) }\nforecast{ maxback=12 }\n" + ss));
  EXPECT_EQ(hv::serspn.xoff, 14);
  EXPECT_EQ(hv::sspopt.ssyr1, 1990);
}

// A component checked alone records its span; a later component of
// another span fails and stops the aggregation.
TEST_F(EditorDerived, ComponentsMustShareTheirSpan) {
  hv::cmpst.cmpsta = hv::CMPSPN;
  hv::cmpst.cmpbeg = hv::Date{1990, 1};
  hv::cmpst.cmpend = hv::Date{1994, 11};
  EXPECT_FALSE(check(hvtest::SERIES + "tessel{}\n"));
  EXPECT_EQ(hv::cmpst.cmpsta, hv::CMPMIS);
  EXPECT_TRUE(said("       time span.  Aggregation will not be computed.")) << scr_since();
  hv::cmpst.cmpsta = hv::CMPACC;
  EXPECT_TRUE(check(hvtest::SERIES + "tessel{}\n"));
  EXPECT_EQ(hv::cmpst.cmpsta, hv::CMPSPN);
  EXPECT_EQ(hv::cmpst.cmpend.year, 1994);
  EXPECT_EQ(hv::cmpst.cmpend.period, 12);
  hv::cmpst = hv::Cmpst{};
}

// Without seasonalma every period's filter is chosen by the moving
// seasonality ratio; a given one stays.
TEST_F(EditorDerived, SeasonalFilterNotGivenIsChosenByTheRatio) {
  ASSERT_TRUE(check(hvtest::SERIES + "tessel{}\n"));
  EXPECT_EQ(hv::adjopt.sfsum, 6);
  for (std::size_t k = 1; k <= 12; ++k) EXPECT_EQ(hv::adjopt.sfper[k], 6) << k;
  ASSERT_TRUE(check(hvtest::SERIES + "tessel{ seasonalma=s3x9 }\n"));
  EXPECT_EQ(hv::adjopt.sfsum, 3);
  EXPECT_EQ(hv::adjopt.sfper[5], 3);
}

}  // namespace

namespace {

// The month types are set up by the checks when some trading-day factor
// needs them: the model's trading-day effect removed before the
// adjustment (flag 2), the irregular regression's trading-day regressors
// (flag 1; the checks refuse both at once); the codes run from the first position (January 1990,
// a Monday, 31 days: 8) to a year past the observations; the accepted
// Easter request sets the fill switch of the Easter counts.
TEST_F(EditorDerived, MonthTypesForTheTradingDayFactors) {
  struct Case {
    const char* name;
    std::string spec;
    int flag;
  } cases[] = {
      {"model td", "tessel{}\nregression{ variables=td }\narima{ model=(0 1 1) }\n", 2},
      {"irregular td", "tessel{}\ntesselregression{ variables=td }\n", 1},
      {"none", "tessel{}\n", 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ASSERT_TRUE(check(hvtest::SERIES + c.spec));
    EXPECT_EQ(hv::mntarr.mtflag, c.flag);
    if (c.flag == 0) {
      EXPECT_EQ(hv::mntarr.mtcode[1], 0);
      continue;
    }
    const int p = hv::extpos.fbcpos;
    EXPECT_EQ(hv::mntarr.mtcode[static_cast<std::size_t>(p)], 8);
    EXPECT_EQ(hv::mntarr.mtcode[static_cast<std::size_t>(p + 1)], 18);  // February 1990, a Thursday
    EXPECT_EQ(hv::mntarr.mtcode[static_cast<std::size_t>(p + 25)], 27);  // February 1992, a Saturday, 29 days
    EXPECT_EQ(hv::mntarr.mtcode[static_cast<std::size_t>(p + 61)], 17);  // February 1995, past the data
  }
  ASSERT_TRUE(check(hvtest::SERIES + "tessel{ tesseleaster=yes }\n"));
  EXPECT_TRUE(hv::eascnt.eafill);
  ASSERT_TRUE(check(hvtest::SERIES + "tessel{}\n"));
  EXPECT_FALSE(hv::eascnt.eafill);
}

}  // namespace

// Each specification the checks pass through counts once in the run's
// counters of the adjustment method: model-based, moving-average, none.
TEST_F(EditorDerived, SeriesCountedByAdjustmentMethod) {
  hv::vscnt0();
  ASSERT_TRUE(check(hvtest::SERIES + "tessel{}\n"));
  ASSERT_TRUE(check(hvtest::SERIES + "arima{ model=(0 1 1)(0 1 1) }\nvorne{}\n"));
  ASSERT_TRUE(check(hvtest::SERIES + "arima{ model=(0 1 1)(0 1 1) }\nvorne{}\n"));
  ASSERT_TRUE(check(hvtest::SERIES));
  const auto& c = hv::vscnts.cnt;
  EXPECT_EQ(c[hv::VSCMB], 2);
  EXPECT_EQ(c[hv::VSCMA], 1);
  EXPECT_EQ(c[hv::VSCNSA], 1);
  hv::vscnt0();
}
