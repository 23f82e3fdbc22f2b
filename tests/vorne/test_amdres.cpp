// Residual statistics of a model with a newly approximated MA polynomial:
// the residuals forward and backward, the moments over the residuals past
// the starting values, the shape over all of them, Durbin-Watson, the
// autocorrelations, the runs test, and the short series whose MA leaves no
// residual past its starting values.  Figures are worked by hand from the
// definitions (sums written out in the comments).
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "vorne/amdres.h"
#include "vorne/vrnpar.h"
#include "vorne/vssum.h"

namespace {

using hv::Amdrs;
using hv::amdres;

class Amdres : public ::testing::Test {
 protected:
  void SetUp() override {
    hv::vrnpar = hv::Vrnpar{};
    hv::vssum = hv::Vssum{};
  }
  Amdrs r;
};

// z = 1..5, P = 1 - B, Theta = 1 - 0.5B: w = (1, 1, 1, 1), a = (0, 1, 1.5,
// 1.75); backward w = (-1, -1, -1, -1).
TEST_F(Amdres, DirectModeFigures) {
  const double z[] = {0, 1, 2, 3, 4, 5};
  const double p[] = {1, -1}, th[] = {1, -0.5};
  hv::vrnpar.iqm = 1;
  amdres(nullptr, 0, nullptr, 0, nullptr, 0, 0, p, 2, th, 2, z, 5, 1, 4, 1, 0, r);
  EXPECT_EQ(r.nres, 4);
  const double res[] = {0, 1, 1.5, 1.75}, resb[] = {0, -1, -1.5, -1.75};
  for (int k = 1; k <= 4; ++k) {
    EXPECT_DOUBLE_EQ(r.res[k], res[k - 1]) << k;
    EXPECT_DOUBLE_EQ(r.resb[k], resb[k - 1]) << k;
  }
  // Over a(2..4), c = 3: ssq 1 + 2.25 + 3.0625, mean 4.25 / 3.
  EXPECT_NEAR(r.ssq, 6.3125, 1e-12);
  EXPECT_NEAR(r.rmean, 1.416667, 1e-6);
  EXPECT_NEAR(r.rvar, 2.104167, 1e-6);
  EXPECT_NEAR(r.sdr, 1.450575, 1e-6);
  EXPECT_DOUBLE_EQ(hv::vssum.sda, r.sdr);
  EXPECT_NEAR(r.rms, std::sqrt(2.104167 / 3.0), 1e-6);
  EXPECT_NEAR(r.tmean, r.rmean / r.rms, 1e-12);
  // Over a(1..4), divisor m - N + 1 = 3.
  EXPECT_NEAR(r.skew, -0.314292, 1e-6);
  EXPECT_NEAR(r.kurt, 0.306444, 1e-6);
  EXPECT_NEAR(r.seskew, 1.224745, 1e-6);
  EXPECT_NEAR(r.sekurt, 2.449490, 1e-6);
  EXPECT_NEAR(r.normt, 1.275060, 1e-6);
  // (1 + 0.25 + 0.0625) / 6.3125.
  EXPECT_NEAR(r.dw, 0.207921, 1e-6);
  // a(1..4) about its own mean 1.0625: sum e(t) e(t+1) = 0.33984375 over
  // sum e^2 = 1.796875; the Ljung-Box over 1 lag with 5 - 1 observations:
  // 4 * 6 * r1^2 / 3.
  EXPECT_NEAR(r.acfr[1], 0.33984375 / 1.796875, 1e-12);
  EXPECT_NEAR(r.qlb, 8.0 * r.acfr[1] * r.acfr[1], 1e-9);
  EXPECT_DOUBLE_EQ(r.qdf, 1.0);
  // Median 1.25: two below, then two above, two runs: (2 - 3) / sqrt(2/3).
  EXPECT_EQ(r.nabove, 2);
  EXPECT_EQ(r.nbelow, 2);
  EXPECT_NEAR(r.zruns, -1.0 / std::sqrt(2.0 / 3.0), 1e-9);
}

// Theta = 1: no starting values, the residuals are the filtered series and
// the moments run over all m of them; m = 1 has no Durbin-Watson.
TEST_F(Amdres, NoMaPartAndOneResidual) {
  const double z[] = {0, 1, 3, 6, 10}, p[] = {1, -1}, th[] = {1};
  amdres(nullptr, 0, nullptr, 0, nullptr, 0, 0, p, 2, th, 1, z, 4, 1, 4, 1, 0, r);
  EXPECT_EQ(r.nres, 3);
  EXPECT_DOUBLE_EQ(r.res[1], 2.0);
  EXPECT_DOUBLE_EQ(r.res[2], 3.0);
  EXPECT_DOUBLE_EQ(r.res[3], 4.0);
  EXPECT_DOUBLE_EQ(r.rmean, 3.0);
  EXPECT_DOUBLE_EQ(r.ssq, 29.0);
  EXPECT_DOUBLE_EQ(r.dw, 2.0 / 29.0);

  amdres(nullptr, 0, nullptr, 0, nullptr, 0, 0, p, 2, th, 1, z, 2, 1, 4, 1, 0, r);
  EXPECT_EQ(r.nres, 1);
  EXPECT_DOUBLE_EQ(r.res[1], 2.0);
  EXPECT_DOUBLE_EQ(r.dw, 0.0);
  EXPECT_DOUBLE_EQ(r.sdr, 2.0);
}

// Product mode: P = (1 - B) 1, w from zs(2..5); the backward series is the
// reversed first m values, its sign changed when d + bd is odd (the filter's
// reach past them reads 0).
TEST_F(Amdres, ProductModeBackwardSign) {
  const double zs[] = {0, 1, 2, 3, 4, 5}, pa[] = {1, -1}, pb[] = {1}, th[] = {1};
  struct Row {
    int nd, nbd;
    double resb[4];
  } rows[] = {
      {1, 0, {1, 1, 1, 1}},      // -(4, 3, 2, 1), then 0
      {1, 1, {-1, -1, -1, -1}},  // (4, 3, 2, 1), then 0
  };
  for (const Row& w : rows) {
    amdres(pa, 2, pb, 1, zs, 4, 1, nullptr, 0, th, 1, zs, 5, 1, 4, w.nd, w.nbd, r);
    EXPECT_EQ(r.nres, 4);
    for (int k = 1; k <= 4; ++k) {
      EXPECT_DOUBLE_EQ(r.res[k], 1.0) << k;
      EXPECT_DOUBLE_EQ(r.resb[k], w.resb[k - 1]) << w.nd << w.nbd << k;
    }
  }
}

// 36 observations, the airline's 14 AR coefficients and a new MA of 31:
// m = 23 filtered values, fewer than the 30 starting values.  Nothing is
// divided by the negative count; field 1 keeps its value.
TEST_F(Amdres, ShortSeriesLongMaLeavesStatisticsZero) {
  std::vector<double> z(37), p(14, 0.0), th(31, 0.0);
  for (int t = 1; t <= 36; ++t) z[t] = std::sin(0.3 * t) + 0.01 * t;
  p[0] = 1.0;
  p[1] = -1.0;
  p[12] = -1.0;
  p[13] = 1.0;
  th[0] = 1.0;
  th[30] = 0.2;
  hv::vssum.sda = 0.77;
  amdres(nullptr, 0, nullptr, 0, nullptr, 0, 0, p.data(), 14, th.data(), 31, z.data(), 36, 24,
         12, 1, 1, r);
  EXPECT_EQ(r.nres, 23);
  EXPECT_DOUBLE_EQ(hv::vssum.sda, 0.77);
  for (double x : {r.sdr, r.rmean, r.rms, r.tmean, r.ssq, r.rvar, r.skew, r.kurt, r.normt, r.dw,
                   r.qlb, r.frd, r.zruns})
    EXPECT_EQ(x, 0.0);
  for (int k = 1; k <= 23; ++k) EXPECT_EQ(r.res[k], 0.0) << k;
}

}  // namespace
