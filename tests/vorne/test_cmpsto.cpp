/*
** The component-model store: the append rules, the copy's cap, and the
** model of a sum of components against the hand-solved factorisation of
** its covariance-generating function (a random walk plus white noise is
** the local-level model: 1 + 4 (1 - B)(1 - F) = v (1 + t B)(1 + t F) with
** 4 t^2 + 9 t + 4 = 0, Harvey, Forecasting, Structural Time Series
** Models and the Kalman Filter, 4.1).
*/
#include <gtest/gtest.h>

#include <cmath>

#include "capture.h"
#include "core/runrec.h"
#include "input/gtinpt.h"
#include "vorne/cmpsto.h"

namespace {

using namespace hv;

class CmpSto : public hvtest::MessageTest {
 protected:
  void SetUp() override {
    MessageTest::SetUp();
    set_defaults();
    runctl.errflg = false;
  }
  void TearDown() override {
    runctl.errflg = false;
    set_defaults();
    MessageTest::TearDown();
  }
};

const double ONE[1] = {1.0}, DIF[2] = {1.0, -1.0};

TEST_F(CmpSto, AppendCopyAndCap) {
  Cmpsto st;
  addcmp(DIF, 2, ONE, 1, 0.0, st);
  addcmp(DIF, 2, ONE, 1, -1.0, st);
  EXPECT_EQ(st.n, 0);
  addcmp(DIF, 2, ONE, 1, 0.5, st);
  ASSERT_EQ(st.n, 1);
  EXPECT_EQ(st.nar[1], 2);
  EXPECT_EQ(st.nma[1], 1);
  EXPECT_DOUBLE_EQ(st.ar[1][1], -1.0);
  EXPECT_DOUBLE_EQ(st.var[1], 0.5);
  // Three components (one of variance 0: the copy makes no variance test)
  // into a store of four: one copied, the count stops at five.
  Cmpsto src;
  src.ar[1] = st.ar[1];
  src.nar = {0, 2, 1, 1};
  src.nma = {0, 1, 1, 1};
  src.var = {0, 0.0, 2.0, 3.0};
  Cmpsto dst;
  for (int i = 0; i < 4; ++i) addcmp(ONE, 1, ONE, 1, 1.0 + i, dst);
  cpycmp(src, 3, dst);
  EXPECT_EQ(dst.n, 5);
  EXPECT_DOUBLE_EQ(dst.var[5], 0.0);
  EXPECT_EQ(dst.nar[5], 2);
  Cmpsto d2;
  cpycmp(src, 0, d2);
  EXPECT_EQ(d2.n, 0);
  cpycmp(src, 3, d2);
  EXPECT_EQ(d2.n, 3);
  EXPECT_FALSE(runctl.errflg);
}

TEST_F(CmpSto, SixthComponentEndsTheSpecification) {
  Cmpsto st;
  for (int i = 0; i < 5; ++i) addcmp(ONE, 1, ONE, 1, 1.0, st);
  ASSERT_FALSE(runctl.errflg);
  const Cmpsto before = st;
  addcmp(ONE, 1, ONE, 1, 0.0, st);  // even with a variance of 0
  EXPECT_TRUE(runctl.errflg);
  EXPECT_EQ(st.n, 5);
  EXPECT_EQ(st.var, before.var);
  EXPECT_NE(screen.text().find("nComp pass the MaxComp components"), std::string::npos);
  EXPECT_NE(err.text().find("nComp pass the MaxComp components"), std::string::npos);
}

TEST_F(CmpSto, ModelOfTheSum) {
  double ar[PVCMBP], ma[PVCMBP], var = -1, err = -1;
  int nar = 0, nma = 0;
  Cmpsto st;
  cmbcmp(st, ar, nar, ma, nma, var, err);
  EXPECT_EQ(nar, 1);
  EXPECT_EQ(nma, 1);
  EXPECT_DOUBLE_EQ(ar[0], 1.0);
  EXPECT_DOUBLE_EQ(ma[0], 1.0);
  EXPECT_DOUBLE_EQ(var, 0.0);
  EXPECT_DOUBLE_EQ(err, 0.0);
  // One component comes back unchanged.
  const double th[2] = {1.0, 0.4};
  addcmp(DIF, 2, th, 2, 0.7, st);
  cmbcmp(st, ar, nar, ma, nma, var, err);
  ASSERT_EQ(nar, 2);
  ASSERT_EQ(nma, 2);
  EXPECT_DOUBLE_EQ(ar[1], -1.0);
  EXPECT_DOUBLE_EQ(ma[1], 0.4);
  EXPECT_DOUBLE_EQ(var, 0.7);
  EXPECT_DOUBLE_EQ(err, 0.0);
  // Two white noises: white noise of the summed variance.
  Cmpsto wn;
  addcmp(ONE, 1, ONE, 1, 0.5, wn);
  addcmp(ONE, 1, ONE, 1, 1.5, wn);
  cmbcmp(wn, ar, nar, ma, nma, var, err);
  EXPECT_EQ(nar, 1);
  EXPECT_EQ(nma, 1);
  EXPECT_NEAR(var, 2.0, 1e-12);
  // Random walk (variance 1) plus white noise (variance 4).
  Cmpsto ll;
  addcmp(DIF, 2, ONE, 1, 1.0, ll);
  addcmp(ONE, 1, ONE, 1, 4.0, ll);
  cmbcmp(ll, ar, nar, ma, nma, var, err);
  const double t = (-9.0 + std::sqrt(17.0)) / 8.0;
  ASSERT_EQ(nar, 2);
  EXPECT_DOUBLE_EQ(ar[1], -1.0);
  ASSERT_EQ(nma, 2);
  EXPECT_NEAR(ma[1], t, 1e-9);
  EXPECT_NEAR(var, -4.0 / t, 1e-8);
  EXPECT_LT(err, 1e-12);
  EXPECT_FALSE(runctl.errflg);
}

}  // namespace
