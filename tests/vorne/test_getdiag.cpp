/*
** The finite-sample diagnostics driver and the growth-rate errors on the
** local level model y = T + I, (1 - B) T = aT (Var 0.25), Var I = 0.5,
** taken as a series model (1 - B) y = (1 - 0.5B) a, Var a = 1, without a
** seasonal.  Its closed forms, for n = 100 observations: the concurrent
** trend error P = 0.25 (the Kalman filter's steady state, P^2 + 0.25 P -
** 0.125 = 0), the final error 1/6 with autocovariances 0.5^j / 6, the
** error at n - j of the estimate from n observations 1/6 + 4^(-j) / 12
** (the smoother's steady state and its decaying end term), the series'
** forecast error variance 1 + (h - 1) 0.25 at horizon h.  A rate's total
** error V(a, a) + V(b, b) - 2 V(a, b) takes the error covariance of the
** smoothed trend at two end-points, (1/12) 0.5^(j) ... summed by hand for
** each expected value below.
*/
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "capture.h"
#include "records/vrndgn.h"
#include "vorne/fsdgrw.h"
#include "vorne/fsdmat.h"
#include "vorne/getdiag.h"
#include "vorne/gphtab.h"
#include "core/runrec.h"
#include "vorne/vrnhost.h"
#include "vorne/vrnstr.h"
#include "vorne/vssum.h"

namespace {

using namespace hv;
using Vec = std::vector<double>;

struct Local {
  Vec one{1}, deln{1, -1}, th{1, -0.5};
  Vec y;
  int ord[4] = {0, 1, 0, 0};
  int dif[2] = {1, 0};
  int n = 100, s = 4, method = 1;
  double vs = 0.0, vt = 0.25, vc = 0.0, vn = 1.0, vr = 0.5, vi = 0.5;
  Local() {
    // A random walk plus noise from a fixed linear congruential sequence:
    // the tested values do not depend on the data.
    y.assign(static_cast<std::size_t>(n) + 1, 0.0);
    unsigned long u = 12345;
    double lev = 10.0;
    for (int t = 1; t <= n; ++t) {
      u = (u * 1103515245UL + 12345UL) % 2147483648UL;
      lev += (double(u) / 2147483648.0 - 0.5);
      y[static_cast<std::size_t>(t)] = lev + 0.3 * std::sin(t);
    }
  }
  void run(int study = 0) const {
    getdiag(0, 1, n, y.data(), study, method, one.data(), 0, one.data(), 0, one.data(), 0,
            one.data(), 0, deln.data(), 1, one.data(), 0, one.data(), 0, one.data(), 0, th.data(),
            1, th.data(), 1, deln.data(), 1, one.data(), 0, one.data(), 0, vs, vt, vc, vn, vr, vi,
            1.0, s, ord, k0, dif);
  }
  int k0 = 0;
};

class Getdiag : public ::testing::Test {
 protected:
  void SetUp() override {
    clrdgv();
    vssum = Vssum{};
    vrnstr.nz = 100;
    vrnstr.nper = 1;
    vrnstr.nyer = 1990;
  }
  void TearDown() override { clrdgv(); }
};

TEST_F(Getdiag, LocalLevelErrorAndRevisionVariances) {
  Local{}.run();
  const Fsdrev& r = fsdrev;
  EXPECT_NEAR(r[2], 0.25, 1e-9);
  EXPECT_NEAR(r[35], 1.0 / 6, 1e-9);
  EXPECT_NEAR(r[38], 1.0 / 12, 1e-9);
  EXPECT_NEAR(r[173], std::sqrt(1.0 / 12), 1e-6);
  for (int j = 1; j < 60; ++j) EXPECT_NEAR(r[173 - j], std::sqrt(1.0 / 12) * std::pow(0.5, j), 1e-6) << j;
  for (int p : {1, 34, 37}) EXPECT_EQ(r[p], 0.0) << p;
  for (int p = 54; p <= 113; ++p) EXPECT_EQ(r[p], 0.0) << p;
  const double pct[5] = {93.75, 99.609375, 99.975586, 99.998474, 99.999905};
  for (int k = 1; k <= 5; ++k) {
    EXPECT_NEAR(r[3 * k + 2], 1.0 / 6 + std::pow(4.0, -4 * k) / 12, 1e-9) << k;
    EXPECT_NEAR(r[39 + 3 * (k - 1)], 100.0, 1e-9) << k;
    EXPECT_NEAR(r[40 + 3 * (k - 1)], 100.0, 1e-9) << k;
    EXPECT_NEAR(r[41 + 3 * (k - 1)], pct[k - 1], 1e-5) << k;
  }
  EXPECT_TRUE(momtst.zset);
  EXPECT_TRUE(fsdres.zset);
}

TEST_F(Getdiag, LocalLevelGrowthRates) {
  Local{}.run();
  const Fsdgrw& g = fsdgrw;
  EXPECT_NEAR(g.r11[1], 1.0 / 6, 1e-9);   // Vfin T
  EXPECT_NEAR(g.r11[3], 1.0 / 48, 1e-9);  // Vrev T
  EXPECT_NEAR(g.r11[5], 3.0 / 16, 1e-9);  // Vtot T
  EXPECT_EQ(g.k1, 12);
  const double s11[4] = {0.144338, 0.072169, 0.036084, 0.018042};
  for (int j = 0; j < 4; ++j) EXPECT_NEAR(g.s11t[j + 1], s11[j], 1e-6) << j;
  EXPECT_NEAR(g.r1s[5], 0.3857421875, 1e-9);
  EXPECT_NEAR(g.r1s[1], 0.3125, 1e-9);
  EXPECT_EQ(g.k2, 9);
  EXPECT_NEAR(g.acc[1], 0.270633, 1e-6);
  EXPECT_NEAR(g.cen[3], 0.695971, 1e-6);
  EXPECT_NEAR(g.cen[9], 0.892679, 1e-6);
  EXPECT_NEAR(g.cen[4], 0.541266, 1e-6);
  EXPECT_NEAR(g.cen[10], 0.778119, 1e-6);
  EXPECT_NEAR(g.fct[1], 1.0, 1e-9);
  EXPECT_NEAR(g.fct[2], 1.322876, 1e-6);
  EXPECT_EQ(g.fct[3], 0.0);  // pos = s
  EXPECT_NEAR(g.fct[4], 0.288675, 1e-6);
  EXPECT_NEAR(g.fct[5], 0.829156, 1e-6);
  for (int i = 1; i <= 6; i += 2) EXPECT_EQ(g.r11[i + 1], 0.0) << i;
  for (int j = 1; j <= 12; ++j) EXPECT_EQ(g.s11sa[j], 0.0) << j;
  EXPECT_EQ(g.acc[2], 0.0);
  // Without a seasonal the SA series is the series: no error in the
  // sample, and past its end the revision of its rate is the series' own
  // forecast error.
  for (int h = 1; h <= 3; ++h) EXPECT_NEAR(g.fct[6 + h], g.fct[h], 1e-9) << h;
  EXPECT_NEAR(g.cen[5], g.cen[1], 1e-9);
  EXPECT_NEAR(g.cen[6], g.cen[2], 1e-9);
  EXPECT_NEAR(g.cen[1], std::sqrt(1.25), 1e-9);
  EXPECT_NEAR(g.cen[2], 1.0, 1e-9);
}

class GetdiagMsg : public hvtest::MessageTest {
 protected:
  void SetUp() override {
    MessageTest::SetUp();
    clrdgv();
    vssum = Vssum{};
    vrnstr.nz = 100;
    vrnstr.nper = 1;
  }
  void TearDown() override {
    clrdgv();
    MessageTest::TearDown();
  }
};

TEST_F(GetdiagMsg, NoDifferencingOnlyTheMessage) {
  const std::string msg =
      " *** No differencing provided, finite sample diagnostic processing aborted. ***\n";
  struct Case {
    int sspst, histst;
    bool screen;
  };
  const Case cases[] = {{SSPNON, HSTNON, true}, {SSPREQ, 3, true}, {SSPRUN, HSTNON, false},
                        {SSPNON, HSTRUN, false}};
  std::string scr, err;
  for (const Case& c : cases) {
    runctl.sspst = c.sspst;
    runctl.histst = c.histst;
    fsdrev[2] = 7.0;
    momtst.z[MTFULL][MTIRR][0] = 3.0;
    fsdgrw.k1 = 5;
    gphtab.freq[3] = 2.0;
    Local l;
    l.dif[0] = 0;
    l.run();
    if (c.screen) scr += msg;
    err += msg;
    EXPECT_EQ(screen.text(), scr) << c.sspst << " " << c.histst;
    EXPECT_EQ(this->err.text(), err);
    EXPECT_FALSE(runctl.errflg);
    EXPECT_EQ(fsdrev[2], 7.0);
    EXPECT_EQ(momtst.z[MTFULL][MTIRR][0], 3.0);
    EXPECT_FALSE(momtst.zset);
    EXPECT_EQ(fsdgrw.k1, 5);
    EXPECT_EQ(gphtab.freq[3], 2.0);
  }
  runctl.sspst = SSPNON;
  runctl.histst = HSTNON;
}

TEST_F(Getdiag, ShortSeriesKeepsTheRestOfTheStore) {
  for (int p = 54; p <= 173; ++p) fsdrev[p] = -5.0;
  Local l;
  l.n = 40;
  vrnstr.nz = 40;
  l.y.resize(41);
  l.run(1);  // no revision study
  for (int p = 54 + 40; p <= 113; ++p) EXPECT_EQ(fsdrev[p], -5.0) << p;
  for (int p = 114 + 40; p <= 173; ++p) EXPECT_EQ(fsdrev[p], -5.0) << p;
  for (int p = 54; p < 94; ++p) EXPECT_EQ(fsdrev[p], 0.0) << p;  // no seasonal
  EXPECT_NEAR(fsdrev[153], std::sqrt(1.0 / 12), 1e-6);
  EXPECT_NEAR(fsdrev[152], std::sqrt(1.0 / 48), 1e-6);
  // Without the study its positions are left alone.
  EXPECT_EQ(fsdrev[5], 0.0);
  EXPECT_EQ(fsdrev[41], 0.0);
}

TEST_F(Getdiag, DegreesOfFreedomRatio) {
  // The ratio scales the moment statistics: a model the module changed
  // or approximated takes nd / (nd - p - s bp - k) whatever the method,
  // like a method other than 2; method 2 alone takes nd / (nd + k0 - k).
  auto zrun = [](int method, int k0, char chg, char apx) {
    vssum = Vssum{};
    vssum.mdlchg = chg;
    vssum.mdlapx = apx;
    Local l;
    l.method = method;
    l.k0 = k0;
    l.run(1);
    return momtst.z[MTFULL][MTIRR][0];
  };
  const double base = zrun(1, 0, 'N', 'N');
  EXPECT_DOUBLE_EQ(zrun(2, 5, 'Y', 'N'), base);
  EXPECT_DOUBLE_EQ(zrun(2, 5, 'N', 'Y'), base);
  // p = bp = 0: nd / (nd - k) equals method 2 with k0 = 0 ...
  EXPECT_DOUBLE_EQ(zrun(2, 0, 'N', 'N'), base);
  // ... and differs with k0 = 5.
  EXPECT_NE(zrun(2, 5, 'N', 'N'), base);
}

TEST_F(Getdiag, MonthlyCountsAndTooShortSeries) {
  Local l;
  l.s = 12;
  l.run(1);
  EXPECT_EQ(fsdgrw.k1, 36);
  EXPECT_EQ(fsdgrw.k2, 25);
  // Fewer observations than a year and one: the period-to-period rates
  // only, no annual, accumulated, centred or forecast rate.
  Local sh;
  sh.n = 10;
  vrnstr.nz = 10;
  sh.y.resize(11);
  sh.s = 12;
  sh.run(1);
  EXPECT_EQ(fsdgrw.k1, 9);  // min(36, n - 1)
  EXPECT_GT(fsdgrw.s11t[1], 0.0);
  EXPECT_EQ(fsdgrw.k2, 0);
  EXPECT_EQ(fsdgrw.acc[1], 0.0);
  EXPECT_EQ(fsdgrw.r1s[5], 0.0);
  EXPECT_EQ(fsdgrw.cen[3], 0.0);
  EXPECT_EQ(fsdgrw.fct[4], 0.0);
}

TEST_F(Getdiag, TwoPeriodsAYearHaveNoCentredRate) {
  Local l;
  l.s = 2;
  l.run(1);
  for (int j = 1; j <= 12; ++j) EXPECT_EQ(fsdgrw.cen[j], 0.0) << j;
  EXPECT_EQ(fsdgrw.k2, 7);  // M = 8 for two periods a year: min(9, n) - 2
  EXPECT_GT(fsdgrw.fct[4], 0.0);
}

TEST_F(Getdiag, TrendWithoutVariance) {
  for (int p = 114; p <= 173; ++p) fsdrev[p] = -5.0;
  Local l;
  l.vt = 0.0;
  l.run(1);
  EXPECT_EQ(fsdrev[35], 0.0);
  EXPECT_EQ(fsdrev[38], 0.0);
  for (int p = 114; p <= 173; ++p) EXPECT_EQ(fsdrev[p], 0.0) << p;
  for (int j = 1; j <= fsdgrw.k1; ++j) EXPECT_EQ(fsdgrw.s11t[j], 0.0) << j;
}

TEST(Dgcalc, OneObservation) {
  Fsdmat mat;
  Fsdlag lag;
  Fsdgrw g;
  g.k1 = 9;
  dgcalc(1, 0, 0, 4, 1, Fsdmdl{}, mat, lag, 1.0, g);
  EXPECT_EQ(g.k1, 0);
  EXPECT_EQ(g.k2, 0);
  EXPECT_EQ(g.r11[5], 0.0);
}

}  // namespace
