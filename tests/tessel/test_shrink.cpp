// Shrinkage of the seasonal factors: the variance factor of each filter
// (the sum of squared weights of the 3xL average) recovered from the
// global shrinkage weight, the largest weight when factors do not vary
// beyond the noise, the neutral value by mode, local smoothing with a tiny
// and a huge kernel variance, and the factors that never change.
#include <gtest/gtest.h>

#include <cmath>

#include "records/serspn.h"
#include "tessel/shrink.h"
#include "tslfix.h"

namespace {

using namespace hv;
using tslfix::Series;

class Shrink : public ::testing::Test {
 protected:
  // Backcasts 1..sp, observations sp+1 .. 7 sp, forecasts to 8 sp, the
  // factors extended one more year.
  void setup(int sp, double amp, double eps, double c0) {
    sp_ = sp;
    tslfix::reset(sp, 0, c0 == 0.0 ? 1 : 0);
    extpos = Extpos{1, sp + 1, 7 * sp, 8 * sp};
    sf = tslfix::series();
    si = tslfix::series();
    orig = tslfix::series();
    for (int t = 1; t <= 9 * sp; ++t) {
      const int j = (t - 1) % sp + 1, y = (t - 1) / sp + 1;
      sf[t] = c0 + amp * (j % 2 ? 1.0 : -1.0) * (1.0 + 0.01 * y);
      si[t] = sf[t] + eps * (y % 2 ? 1.0 : -1.0);
      orig[t] = sf[t];
    }
  }
  void TearDown() override { tslfix::reset(12, 0, NOTSET); }
  bool untouched_outside() const {
    for (int t = 1; t <= 9 * sp_; ++t)
      if ((t <= sp_ || t > 7 * sp_) && sf[t] != orig[t]) return false;
    return sf[9 * sp_ + 1] == 0.0;
  }
  int sp_ = 12;
  Series sf = tslfix::series(), si = tslfix::series(), orig = tslfix::series();
};

// Global: year k's factors move by lambda = (9/11) v / raw_k towards 1
// (raw_k = sum (Y - 1)^2 / 11 above v), v = c sigma^2 with sigma^2 the
// mean over periods of the residual sums of squares over n - 1 = 5.
TEST_F(Shrink, VarianceFactorOfEachFilter) {
  struct Case { int ftype; double c; };
  for (Case k : {Case{2, 19.0 / 81}, Case{3, 37.0 / 225}, Case{4, 73.0 / 729},
                 Case{5, 127.0 / 2025}, Case{7, 1.0 / 3}, Case{6, 1.0 / 8}}) {
    SCOPED_TRACE(k.ftype);
    setup(12, 0.1, 0.01, 1.0);
    prsqdf(si.data(), sf.data(), k.ftype, 1, 0, 12);
    const double sigma2 = 0.01 * 0.01 * 6 / 5;
    for (int y = 2; y <= 7; ++y) {
      const int t0 = (y - 1) * 12;
      double raw = 0;
      for (int j = 1; j <= 12; ++j) raw += (orig[t0 + j] - 1) * (orig[t0 + j] - 1) / 11;
      const double lam = (orig[t0 + 3] - sf[t0 + 3]) / (orig[t0 + 3] - 1.0);
      EXPECT_NEAR(lam * raw / (9.0 / 11) / sigma2, k.c, 1e-9) << y;
      for (int j = 1; j <= 12; ++j)
        ASSERT_NEAR(sf[t0 + j], (1 - lam) * orig[t0 + j] + lam, 1e-15);
    }
    EXPECT_TRUE(untouched_outside());
  }
}

// Factors that vary less than the noise (s_k = 0) take the largest weight
// (sp - 3)/(sp - 1): 9/11 monthly, 1/3 quarterly; towards 0 additive.
TEST_F(Shrink, LargestWeightTowardsTheNeutralValue) {
  struct Case { int sp; double c0, lam; };
  for (Case k : {Case{12, 1.0, 9.0 / 11}, Case{4, 1.0, 1.0 / 3}, Case{12, 0.0, 9.0 / 11},
                 Case{4, 0.0, 1.0 / 3}}) {
    SCOPED_TRACE(k.sp * 10 + static_cast<int>(k.c0));
    setup(k.sp, 1e-4, 0.1, k.c0);
    prsqdf(si.data(), sf.data(), 3, 1, k.c0 == 0.0 ? 1 : 0, k.sp);
    for (int t = k.sp + 1; t <= 7 * k.sp; ++t)
      ASSERT_NEAR(sf[t], (1 - k.lam) * orig[t] + k.lam * k.c0, 1e-15) << t;
    EXPECT_TRUE(untouched_outside());
  }
}

// Local: a tiny v puts the kernel on the factor itself (no change); a
// huge one spreads it evenly over the year, leaving about the neutral
// value of a pattern that sums to 0; factors that are all equal stay.
TEST_F(Shrink, LocalSmoothing) {
  setup(12, 0.1, 1e-7, 1.0);
  prsqdf(si.data(), sf.data(), 3, 2, 0, 12);
  for (int t = 13; t <= 84; ++t) ASSERT_NEAR(sf[t], orig[t], 1e-12) << t;
  EXPECT_TRUE(untouched_outside());

  setup(12, 0.1, 1e3, 1.0);
  prsqdf(si.data(), sf.data(), 3, 2, 0, 12);
  for (int t = 13; t <= 84; ++t) ASSERT_NEAR(sf[t], 1.0, 2e-3) << t;
  EXPECT_TRUE(untouched_outside());

  setup(12, 0.0, 0.5, 1.05);
  prsqdf(si.data(), sf.data(), 2, 2, 0, 12);
  for (int t = 13; t <= 84; ++t) ASSERT_NEAR(sf[t], 1.05, 1e-14) << t;
}

// Factors that fit the SI ratios exactly have no noise: nothing moves and
// nothing becomes undefined, globally or locally.
TEST_F(Shrink, NoNoiseNoChange) {
  for (int kind : {1, 2}) {
    setup(12, 0.1, 0.0, 1.0);
    prsqdf(si.data(), sf.data(), 3, kind, 0, 12);
    for (int t = 1; t <= 108; ++t) ASSERT_EQ(sf[t], orig[t]) << kind << " " << t;
  }
}

TEST(Nrmden, NormalDensity) {
  EXPECT_NEAR(nrmden(0.0, 0.0, 1.0), 1.0 / std::sqrt(2 * 3.14159265358979), 1e-15);
  EXPECT_NEAR(nrmden(3.0, 1.0, 4.0), std::exp(-0.5) / std::sqrt(8 * 3.14159265358979), 1e-15);
}

}  // namespace
