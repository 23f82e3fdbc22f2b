// The names of the regressors the AIC tests compare, the keys of a test
// whose model was not obtained, and the refusal of a transformation
// choice whose model cannot be set up.
#include <gtest/gtest.h>

#include <string>

#include "automdl/aicfit.h"
#include "automdl/trnaic.h"
#include "capture.h"
#include "core/runrec.h"
#include "input/gtinpt.h"
#include "records/optrec.h"
#include "records/rgmodel.h"
#include "results/aicnam.h"
#include "results/tstkey.h"

namespace {

using namespace hv;

TEST(Aicnam, TradingDayNames) {
  struct Row {
    int kind, stk;
    Date d;
    int irgm;
    const char* name;
  } rows[] = {
      {1, 31, {}, 0, "td"},
      {2, 31, {}, 0, "tdnolpyear"},
      {3, 31, {}, 0, "tdstock[31]"},
      {4, 31, {}, 0, "td1coef"},
      {5, 31, {}, 0, "td1nolpyear"},
      {6, 15, {}, 0, "tdstock1coef[15]"},
      {1, 31, {1990, 1}, 0, "td/1990.Jan/"},
      {1, 31, {1990, 1}, 1, "td/1990.Jan//"},
      {1, 31, {1990, 1}, 2, "td//1990.Jan//"},
      {4, 31, {1990, 1}, -1, "td1coef//1990.Jan/"},
  };
  for (const Row& r : rows) EXPECT_EQ(tdnam(r.kind, r.stk, r.d, r.irgm, 12), r.name);
}

TEST(Aicnam, EasterAndLengthNames) {
  EXPECT_EQ(easnam(1, false, 8, false), "easter[8]");
  EXPECT_EQ(easnam(2, false, 15, false), "easterstock[15]");
  EXPECT_EQ(easnam(1, true, 9, false), "raviduzorezad[9]");
  EXPECT_EQ(easnam(1, false, 8, true), "easter");
  std::string name, key;
  lomnam(3, Date{1990, 1}, 0, 12, name, key);
  EXPECT_EQ(name, "lpyear/1990.Jan/");
  EXPECT_EQ(key, "lpyear");
  lomnam(2, Date{}, 0, 4, name, key);
  EXPECT_EQ(name, "loq");
  EXPECT_EQ(key, "loq");
}

// The file records the tests set start afresh and are left so.
class Svaict : public hvtest::MessageTest {
 protected:
  void SetUp() override {
    MessageTest::SetUp();
    set_defaults();
  }
  void TearDown() override {
    set_defaults();
    MessageTest::TearDown();
  }
};

// Without a model every requested test writes its nomodel keys, Easter
// its window -99999, and the log says why.
TEST_F(Svaict, NoModelKeys) {
  hvtest::Capture udg(42), log(43);
  iounit.udgunt = udg.unit();
  iounit.logunt = log.unit();
  aicopt.aiclom = 3;
  aicopt.aicekd = 1;
  svaict(true, true, true, true, true, false, true, "selected");
  EXPECT_EQ(udg.text(),
            "aictest.td: nomodel\n"
            "aictest.lpyear.reg: lpyear\n"
            "aictest.lpyear: nomodel\n"
            "aictest.easter.reg: easter\n"
            "aictest.e: nomodel\n"
            "aictest.e.window: -99999\n"
            "aictest.u: nomodel\n");
  EXPECT_EQ(log.text(),
            "   AICtd : ARIMA model not selected\n\n"
            "   AIClpyear : ARIMA model not selected\n\n"
            "   AICeaster : ARIMA model not selected\n\n"
            "   AICuser : ARIMA model not selected\n\n");
}

// A model without trading day: "no", the difference, and the critical
// value only when one above 0 was used.
TEST_F(Svaict, RejectedTradingDay) {
  hvtest::Capture udg(42);
  iounit.udgunt = udg.unit();
  aicopt.aidltd = -1.5;
  aicopt.aicdif[1] = 0.0;
  svaict(true, false, false, false, false, true, true, "estimated");
  EXPECT_EQ(udg.text(), "aictest.td: no\naictest.diff.td:    -0.1500000000E+01\n");
}

using Trnaic = Svaict;
using Aicfit = Svaict;

// The critical value: the aicdiff, or under pvaictest the chi-square
// percent point at 1 - p less 2 df (0.95: 3.841459 at 1 df, 11.070498 at
// 5; 0.99: 6.634897 at 1, 15.086272 at 5, textbook table values).
TEST_F(Aicfit, CriticalValue) {
  EXPECT_EQ(aiccv(3, -2.5), -2.5);
  otlrea.pvaic = 0.95;
  EXPECT_NEAR(aiccv(1, 0.0), 1.841459, 1e-6);
  EXPECT_NEAR(aiccv(5, 0.0), 1.070498, 1e-6);
  EXPECT_EQ(aiccv(0, 7.0), 0.0);
  otlrea.pvaic = 0.99;
  EXPECT_NEAR(aiccv(1, 0.0), 4.634897, 1e-6);
  EXPECT_NEAR(aiccv(5, 0.0), 5.086272, 1e-6);
}

// The model with the effect wins only by strictly more than the critical
// value, and never on a missing AICC.
TEST_F(Aicfit, MissingOrEqualAiccKeepsTheModelWithout) {
  EXPECT_TRUE(aicwin(100.0, 98.0, 1.0));
  EXPECT_FALSE(aicwin(100.0, 99.0, 1.0));
  EXPECT_FALSE(aicwin(100.0, 100.0, 0.0));
  EXPECT_FALSE(aicwin(DNOTST, 50.0, 0.0));
  EXPECT_FALSE(aicwin(100.0, DNOTST, -1e9));
}

// Seasonal regressors without a model of the specification: the airline
// model cannot be set up, and the run ends rather than go on as if a
// transformation had been chosen.
TEST_F(Trnaic, ModelThatCannotBeSetUpEndsTheRun) {
  rgmdsc.sp = 12;
  rgmdsc.mspbeg = {1990, 1};
  rgmdsc.mspend = {1995, 12};
  rgmdsc.hassrg = true;
  trnopt.trnfun = 0;
  bool lmodel = false;
  trnaic(false, lmodel);
  EXPECT_TRUE(runctl.errflg);
  const std::string s = screen.text();
  EXPECT_NE(s.find(" ERROR: Unable to set up ARIMA model for automatic transformation selection\n"
                   "        procedure for the reason(s) given above."),
            std::string::npos)
      << s;
  EXPECT_NE(err.text().find("Unable to set up ARIMA model"), std::string::npos);
}

}  // namespace
