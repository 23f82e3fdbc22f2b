// The long-term trend and cycle stage: the automatic choice by the length
// of the series, the target's rows of effects (distinct powers of two
// show by their sum which rows a target takes), and the split of the
// airline model's trend-cycle after the decomposition stage: the filter
// from lambda 1600, trend plus cycle equal to the target, the level
// shifts kept out of the cycle and put back into the long-term trend, the
// level forms and revision errors of a log model (the exponential
// conversion of the same errors in levels), the status of a large cycle
// variance, a target with seasonal differences, and the cycle report of a
// model-only run.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <string>

#include "capture.h"
#include "core/runrec.h"
#include "records/optrec.h"
#include "records/vrnres.h"
#include "vorne/sigex.h"
#include "vorne/sxdcmp.h"
#include "vorne/sxest.h"
#include "vorne/sxfcst.h"
#include "vorne/sxhand.h"
#include "vorne/vrndcm.h"
#include "vorne/vrnpar.h"
#include "vorne/vrnreg.h"
#include "vorne/vrnstr.h"
#include "vorne/vssum.h"

namespace {

using namespace hv;

TEST(Hpchus, LengthThresholdsAndTarget) {
  struct Case {
    int mq, need;
  } cases[] = {{12, 120}, {6, 60}, {4, 48}, {3, 45}, {2, 30}, {1, 15}};
  for (const Case& c : cases) {
    EXPECT_EQ(hpchus(c.need - 1, c.mq, NOTSET), 0) << c.mq;
    EXPECT_EQ(hpchus(c.need, c.mq, NOTSET), 1) << c.mq;
    EXPECT_EQ(hpchus(c.need, c.mq, 2), 2) << c.mq;
    EXPECT_EQ(hpchus(c.need + 5, c.mq, 3), 3) << c.mq;
  }
}

// Row r holds 2^r at position 3: the sum names the rows taken.
TEST(Hptgt, RowsByTarget) {
  struct Case {
    int kind;
    bool rmls;
    int tdstoc;
    std::vector<int> rows;
  } cases[] = {
      {1, false, 0, {VRTCR, VRLS}},
      {1, true, 0, {VRTCR}},
      {2, false, 0, {VRTCR, VRIRR, VROSA, VRBCR, VRTO, VRTRR, VRLS}},
      {2, false, 1, {VRTCR, VRIRR, VROSA, VRBCR, VRTO, VRLS}},
      {2, true, 0, {VRTCR, VRIRR, VROSA, VRBCR, VRTO, VRTRR}},
      {3, false, 0, {VRSO, VRTO, VREE, VRTD, VRSEP, VRTCR, VRCAL, VRIRR, VROSA, VRTRR, VRBCR, VRLS}},
      {3, true, 1, {VRSO, VRTO, VREE, VRTD, VRSEP, VRTCR, VRCAL, VRIRR, VROSA, VRTRR, VRBCR}},
  };
  static Vrnreg e;
  for (int lam : {1, 0}) {
    for (int r = 0; r < NVROW; ++r)
      e.row(r)[3] = lam == 1 ? std::ldexp(1.0, r) : std::exp(std::ldexp(1.0, r) / 16384.0);
    const std::array<double, 4> x{0.0, 0.0, 0.0, 0.5};
    for (const Case& c : cases) {
      std::array<double, 4> t{};
      hptgt(c.kind, x.data(), 3, lam, c.rmls, c.tdstoc, e, t.data());
      double want = 0.0;
      for (int r : c.rows) want += std::ldexp(1.0, r);
      if (lam == 0) want /= 16384.0;
      EXPECT_NEAR(t[3], 0.5 + want, 1e-12) << "lam " << lam << " kind " << c.kind << " rmls " << c.rmls;
    }
  }
}

class HpSplit : public hvtest::MessageTest {
 protected:
  static constexpr int NZ = 120, FH = 24;
  void SetUp() override {
    MessageTest::SetUp();
    reset();
  }
  void TearDown() override {
    vrndrs();
    vrnrst();
    vrnpar = Vrnpar{};
    vornopt = Vornopt{};
    MessageTest::TearDown();
  }
  // The airline model (0 1 1)(0 1 1), theta 0.4 and 0.6, decomposed; a
  // trend-cycle estimate of a line with a 20-month wave.
  void reset() {
    vrndrs();
    vrnrst();
    vrnpar = Vrnpar{};
    vornopt = Vornopt{};
    vrnstr.prtunt = out.unit();
    vssum = Vssum{};
    vrnres = Vrnres{};
    c = Sxctx{};
    c.p = 0, c.d = 1, c.q = 1, c.bp = 0, c.bd = 1, c.bq = 1, c.mq = 12;
    c.noserie = 1, c.out = 2;
    vrnpar.th[1] = 0.4;
    vrnpar.bth[1] = 0.6;
    vrnpar.out = 2;
    ASSERT_EQ(sxdcmp(c), 0);
    c.noserie = 0;
    c.fh = FH;
    vrnstr.nz = NZ;
    sxerst();
    for (int t = 1; t <= NZ + FH; ++t) sxest.trend[t] = 100.0 + 0.5 * t + 3.0 * std::sin(2.0 * M_PI * t / 20.0);
    c.hpcycle = 1;
    c.hplan = 1600.0;
    c.hpper = -1.0;
    vrnpar.zindo = 1;  // preadjusted: the effect rows count
  }
  void logs() {
    c.lam = 0;
    for (int t = 1; t <= NZ + FH; ++t) sxest.trend[t] = std::log(sxest.trend[t]);
    for (int r = 0; r < NVROW; ++r)
      for (int t = 1; t <= PVSER; ++t) vrnreg.row(r)[t] = 1.0;
  }
  Sxctx c;
  hvtest::Capture out{50};
};

TEST_F(HpSplit, SplitOfTheTrendCycle) {
  sxcycl(c);
  ASSERT_FALSE(runctl.errflg);
  const Sxhnd& h = sxhnd;
  EXPECT_EQ(h.hpcycle, 1);
  EXPECT_EQ(h.hpmode, 2);
  EXPECT_NEAR(h.hpper, 39.697, 5e-4);  // 2 pi / acos(1 - 0.5 / 40)
  EXPECT_EQ(h.hpflag, 0);               // (1 - B)^2: no more than two differences
  EXPECT_EQ(h.cycst, 0);
  for (int t = 1; t <= NZ + FH; ++t) {
    EXPECT_NEAR(h.lt[t] + h.cy[t], sxest.trend[t], 1e-9) << t;
    EXPECT_EQ(h.ltl[t], h.lt[t]);
    EXPECT_EQ(h.hpsrc[t], h.lt[t] + h.cy[t]);
    EXPECT_EQ(h.ltreg[t], 0.0);
  }
  // The wave of 20 months (half the filter's period) is mostly cycle,
  // the line long-term trend.
  EXPECT_GT(h.cy[45], 2.0);
  EXPECT_LT(h.cy[55], -2.0);
  // Revision errors: positive, mirrored about the middle, growing over
  // the forecasts.
  for (int t = 1; t <= NZ / 2; ++t) {
    EXPECT_EQ(h.secy[t], h.secy[NZ + 1 - t]) << t;
    EXPECT_EQ(h.selt[t], h.selt[NZ + 1 - t]) << t;
  }
  EXPECT_GT(h.secy[NZ], 0.0);
  EXPECT_GT(h.selt[NZ + FH], h.selt[NZ]);
  EXPECT_GT(h.fevc, 0.0);
  EXPECT_GT(h.fevl, 0.0);
  // The cycle's spectrum: V_c |th_tc|^2 / |th_h|^2 / (2 pi) at i pi / 300
  // ((1 - B)^2 cancels against the filter's), evaluated here directly.
  const Cmpmod& m = sxdcm.cm;
  for (int i : {1, 30, 150, 299}) {
    const double w = i * M_PI / 300.0;
    double nr = 0.0, ni = 0.0, dr = 0.0, di = 0.0;
    for (int k = 0; k < m.ntht; ++k) nr += m.tht[k] * std::cos(k * w), ni -= m.tht[k] * std::sin(k * w);
    for (int k = 0; k < 3; ++k) dr += h.hpth[k] * std::cos(k * w), di -= h.hpth[k] * std::sin(k * w);
    const double want = h.hprc * m.vart * (nr * nr + ni * ni) / (dr * dr + di * di) / (2.0 * M_PI);
    EXPECT_NEAR(h.spcy[i], want, 1e-9 * want) << i;
  }
}

// The revision error of an estimate is that of the innovations after the
// last observation: the error at the last observation, at each horizon
// and at each observation j periods before the end depends on the
// estimator's weights alone, not on whether the series has an even or an
// odd number of observations (levels: the data do not enter).
TEST_F(HpSplit, RevisionErrorsWhateverTheParityOfTheLength) {
  vrnstr.nz = NZ;
  sxcycl(c);
  ASSERT_FALSE(runctl.errflg);
  const Sxhnd even = sxhnd;
  reset();
  vrnstr.nz = NZ + 1;
  sxcycl(c);
  ASSERT_FALSE(runctl.errflg);
  const Sxhnd& odd = sxhnd;
  for (int j = -FH + 1; j < NZ / 2; ++j) {
    EXPECT_NEAR(even.selt[NZ - j], odd.selt[NZ + 1 - j], 1e-12) << j;
    EXPECT_NEAR(even.secy[NZ - j], odd.secy[NZ + 1 - j], 1e-12) << j;
  }
}

// The filter: lambda and the period invert each other; without either
// the period is ten years.
TEST_F(HpSplit, FilterSettings) {
  sxcycl(c);
  const double per = sxhnd.hpper;
  reset();
  c.hplan = -1.0;
  c.hpper = per;
  sxcycl(c);
  EXPECT_EQ(sxhnd.hpmode, 1);
  EXPECT_NEAR(sxhnd.hplan, 1600.0, 1e-9 * 1600.0);
  reset();
  c.hplan = -1.0;
  sxcycl(c);
  EXPECT_EQ(sxhnd.hpmode, 0);
  EXPECT_EQ(sxhnd.hpper, 120.0);
  EXPECT_NEAR(sxhnd.hplan, 133107.94, 0.01);
}

TEST_F(HpSplit, LevelShiftsOutOfTheCycle) {
  sxcycl(c);
  const Sxhnd base = sxhnd;
  // A level shift of 10 from observation 61: kept out of the target, it
  // goes back into the long-term trend, and the cycle stays the same.
  reset();
  vornopt.hprmls = true;
  for (int t = 61; t <= PVSER; ++t) vrnreg.row(VRLS)[t] = 10.0;
  sxcycl(c);
  for (int t = 1; t <= NZ + FH; ++t) {
    EXPECT_NEAR(sxhnd.cy[t], base.cy[t], 1e-9) << t;
    EXPECT_NEAR(sxhnd.lt[t], base.lt[t] + (t >= 61 ? 10.0 : 0.0), 1e-9) << t;
  }
  // Without hprmls the shift is in the target: the cycle changes.
  reset();
  for (int t = 61; t <= PVSER; ++t) vrnreg.row(VRLS)[t] = 10.0;
  sxcycl(c);
  EXPECT_GT(std::fabs(sxhnd.cy[61] - base.cy[61]), 0.1);
}

TEST_F(HpSplit, LogModel) {
  sxcycl(c);
  const Sxhnd lev = sxhnd;
  reset();
  logs();
  sxcycl(c);
  const Sxhnd& h = sxhnd;
  for (int t = 1; t <= NZ + FH; t += 7) {
    EXPECT_NEAR(h.cyl[t], 100.0 * std::exp(h.cy[t]), 1e-9) << t;
    EXPECT_NEAR(h.ltl[t], std::exp(h.lt[t]), 1e-9) << t;
    EXPECT_NEAR(h.hpsrc[t], std::exp(sxest.trend[t]), 1e-9) << t;
    EXPECT_EQ(h.cyreg[t], 1.0);
  }
  // The errors are those of the levels run's weights (the same models),
  // through the 95 per cent interval in levels, the cycle's times 100.
  for (int t = 1; t <= NZ + FH; t += 11) {
    const double s = lev.secy[t], l = lev.selt[t];
    const double cy = h.cy[t], lt = h.lt[t];
    EXPECT_NEAR(h.secy[t], 100.0 * (std::exp(cy + 1.96 * s) - std::exp(cy - 1.96 * s)) / 3.92, 1e-9) << t;
    EXPECT_NEAR(h.selt[t], (std::exp(lt + 1.96 * l) - std::exp(lt - 1.96 * l)) / 3.92, 1e-9) << t;
  }
  // A large innovation deviation: status 3, the errors still made.
  reset();
  logs();
  c.sdinno = std::sqrt(140.0 / lev.fevc);
  sxcycl(c);
  EXPECT_EQ(sxhnd.cycst, 3);
  EXPECT_GT(sxhnd.secy[NZ], 0.0);
  reset();
  logs();
  c.sdinno = std::sqrt(130.0 / lev.fevc);
  sxcycl(c);
  EXPECT_EQ(sxhnd.cycst, 0);
}

// A series not preadjusted: its effect rows are empty (zeros, also in a
// log model) and take no part, nor do level shifts with hprmls.
TEST_F(HpSplit, NotPreadjusted) {
  logs();
  sxcycl(c);
  const Sxhnd with = sxhnd;
  reset();
  c.lam = 0;
  for (int t = 1; t <= NZ + FH; ++t) sxest.trend[t] = std::log(sxest.trend[t]);
  vrnpar.zindo = 0;
  vornopt.hprmls = true;
  vrgrst();
  sxcycl(c);
  for (int t = 1; t <= NZ + FH; ++t) {
    ASSERT_TRUE(std::isfinite(sxhnd.cy[t])) << t;
    EXPECT_NEAR(sxhnd.cy[t], with.cy[t], 1e-12) << t;
    EXPECT_NEAR(sxhnd.lt[t], with.lt[t], 1e-12) << t;
  }
}

TEST_F(HpSplit, AutomaticChoiceAndTheSeriesTarget) {
  c.hpcycle = -1;
  vrnstr.nz = 119;
  sxcycl(c);
  EXPECT_EQ(c.hpcycle, 0);
  EXPECT_EQ(sxhnd.hpcycle, 0);
  vrnstr.nz = NZ;
  c.hpcycle = -1;
  sxcycl(c);
  EXPECT_EQ(c.hpcycle, 1);
  EXPECT_EQ(sxhnd.hpcycle, 1);
  // The series as the target (hptarget orig): its seasonal difference
  // gives the status 1 and no final-error variances.
  reset();
  c.hpcycle = -1;
  vornopt.hptarget = 3;
  static std::array<double, PVSER + 1> x{};
  for (int t = 1; t <= NZ + FH; ++t) x[t] = sxest.trend[t] + 5.0 * std::cos(2.0 * M_PI * t / 12.0);
  c.x = x.data();
  sxcycl(c);
  EXPECT_EQ(c.hpcycle, 3);
  EXPECT_EQ(sxhnd.hpflag, 1);
  EXPECT_EQ(sxhnd.cycst, 1);
  EXPECT_EQ(sxhnd.fevc, 0.0);
  for (int t = 1; t <= NZ + FH; t += 13) EXPECT_NEAR(sxhnd.lt[t] + sxhnd.cy[t], x[t], 1e-9) << t;
}

// The longest series with the longest horizon: the four values the
// filter adds at each end stay within the module's arrays, the split
// keeping fewer forecasts.
TEST_F(HpSplit, LongestSeries) {
  vrnstr.nz = PVOBS;
  c.fh = PVFH;
  for (int t = 1; t <= PVSER; ++t) sxest.trend[t] = 100.0 + 0.01 * t + std::sin(t / 7.0);
  sxcycl(c);
  ASSERT_FALSE(runctl.errflg);
  const int last = PVSER - PVEXT0;
  for (int t = 1; t <= last; t += 37) EXPECT_NEAR(sxhnd.lt[t] + sxhnd.cy[t], sxest.trend[t], 1e-8) << t;
  EXPECT_NEAR(sxhnd.lt[last] + sxhnd.cy[last], sxest.trend[last], 1e-8);
  EXPECT_EQ(sxhnd.lt[last + 1], 0.0);
  EXPECT_GT(sxhnd.secy[last], 0.0);
}

TEST_F(HpSplit, ModelOnlyReport) {
  c.noserie = 1;
  c.out = 0;
  sxcycl(c);
  ASSERT_FALSE(runctl.errflg);
  const std::string t = out.text();
  EXPECT_NE(t.find(" PART 6 : ESTIMATION OF THE CYCLE"), std::string::npos);
  EXPECT_NE(t.find("(1) DECOMPOSITION OF THE TREND-CYCLE COMPONENT INTO"), std::string::npos);
  EXPECT_NE(t.find("Implied value for HP LAMBDA=      1600.0000"), std::string::npos);
  // Not with a series.
  reset();
  c.out = 0;
  sxcycl(c);
  const std::string u = out.text();
  EXPECT_EQ(u.find(" PART 6", u.find(" PART 6") + 1), std::string::npos);
}

}  // namespace
