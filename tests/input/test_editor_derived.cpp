/*
** Settings the input checks derive for later stages, read back after the
** real reader and the checks ran on a small specification (as with -v).
*/
#include <gtest/gtest.h>

#include "input/editor.h"
#include "records/adjopt.h"
#include "records/logsw.h"
#include "records/optrec.h"
#include "specfix.h"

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
  ASSERT_TRUE(check(hvtest::SERIES + "tessel{}\ntesselregression{ variables=td aictest=(td easter) }\n"));
  EXPECT_EQ(hv::xrgopt.xneasw, 4);
  EXPECT_EQ(hv::xrgopt.xeaswn[3], 8);
  EXPECT_EQ(hv::xrgopt.xeaswn[4], 15);
  ASSERT_TRUE(check(hvtest::SERIES + "tessel{}\ntesselregression{ variables=td }\n"));
  EXPECT_DOUBLE_EQ(hv::xrgopt.sigxrg, 2.5);  // flow trading day only
  EXPECT_FALSE(hv::xrgopt.xrcrit);
}

}  // namespace
