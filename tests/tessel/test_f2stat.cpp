// The summary measures and quality statistics: the F 2 helpers on small
// series worked by hand, M1 .. M11 and Q on filled records against hand
// computation (the weights 10 11 10 8 11 10 18 7 7 4 4 and the
// redistribution to M7, M1 and M2 without M8 .. M11), the verdict bands,
// and the printed layouts of F 2 and F 3 against their templates.
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include "capture.h"
#include "core/runrec.h"
#include "core/vecutl.h"
#include "e2e_util.h"
#include "output/ttlwrd.h"
#include "records/adjopt.h"
#include "records/f2rec.h"
#include "records/mqrec.h"
#include "records/serspn.h"
#include "records/tslcmp.h"
#include "records/tstrec.h"
#include "tessel/f2stat.h"
#include "tessel/sfilt.h"
#include "tslfix.h"

using namespace hv;

namespace {

class F2Stat : public tslfix::KernelTest {
 protected:
  void SetUp() override {
    tslfix::KernelTest::SetUp();
    f2rec = F2rec{};
    tstrec = Tstrec{};
    obsflg.fill(true);
  }
  void TearDown() override {
    obsflg.fill(false);
    tslfix::KernelTest::TearDown();
  }
};

// avgchg over a span shorter than k + 1 observations: no pair.
TEST_F(F2Stat, AvgchgWithoutPairs) {
  tslfix::reset(4, 3, 1);
  auto x = tslfix::series(5.0);
  F2span avg{}, mean{}, sq{}, sd{};
  avgchg(x.data(), avg.data(), mean.data(), sq.data(), sd.data(), 0, 1, 3);
  for (int k = 3; k <= 4; ++k) {
    EXPECT_EQ(avg[k], -999.0) << k;
    EXPECT_EQ(mean[k], -999.0) << k;
    EXPECT_EQ(sd[k], 0.0) << k;
    EXPECT_EQ(sq[k], -999.0) << k;
  }
  EXPECT_EQ(avg[1], 0.0);
  EXPECT_EQ(sq[1], 0.0);
}

// avgchg by hand: multiplicative percent changes of 100, 110, 99 over
// span 1 are +10 and -10: avg 10, mean 0, sd 10, sq 100; a cleared flag
// drops its pair.
TEST_F(F2Stat, AvgchgByHand) {
  tslfix::reset(4, 3, 0);
  auto x = tslfix::series(1.0);
  x[1] = 100.0, x[2] = 110.0, x[3] = 99.0;
  F2span avg{}, mean{}, sq{}, sd{};
  avgchg(x.data(), avg.data(), mean.data(), sq.data(), sd.data(), 0, 1, 3);
  EXPECT_NEAR(avg[1], 10.0, 1e-12);
  EXPECT_NEAR(mean[1], 0.0, 1e-12);
  EXPECT_NEAR(sd[1], 10.0, 1e-12);
  EXPECT_NEAR(sq[1], 100.0, 1e-10);
  EXPECT_NEAR(avg[2], 1.0, 1e-12);  // 99/100 - 1
  obsflg[2] = false;
  avgchg(x.data(), avg.data(), mean.data(), sq.data(), sd.data(), 0, 1, 3);
  EXPECT_NEAR(avg[1], 10.0, 1e-12);
  EXPECT_NEAR(mean[1], 10.0, 1e-12);
  EXPECT_EQ(sd[1], 0.0);
}

// avgchg against its plain form (avgchg_plain) (the spans taken one at a
// time, each pass in the order of t), bit for bit: every span and mode,
// both working modes, numbers of spans that leave groups of four, two
// and one (12, 4, 7, 5, 3, 1), spans without pairs, and cleared flags,
// among them the flags of the last pairs of a span, which the grouped
// forms add on their own.
TEST_F(F2Stat, AvgchgSameAsOneSpanLoop) {
  struct Case {
    int sp, tslmod, first, last, clear;  // clear: every clear-th flag off (0 none)
    bool clrlast;                        // the flags of the last sp positions off too
  } cases[] = {
      {12, 0, 1, 192, 0, false}, {12, 1, 13, 180, 7, false}, {12, 0, 5, 150, 5, true},
      {4, 1, 1, 60, 3, true},    {4, 0, 2, 9, 0, false},     {3, 0, 1, 40, 4, false},
      {5, 1, 3, 50, 6, true},    {1, 0, 1, 30, 0, false},    {12, 0, 1, 11, 0, false},
      {12, 1, 1, 13, 2, false},  {7, 0, 10, 17, 0, true},
  };
  auto bits = [](double v) { return std::bit_cast<std::uint64_t>(v); };
  for (const Case& c : cases) {
    tslfix::reset(c.sp, c.last, c.tslmod);
    auto x = tslfix::series();
    // A level far from zero with changes of several sizes, so that a sum
    // taken in another order or a rounding skipped shows in the last bits.
    for (int t = 1; t <= PLEN; ++t)
      x[static_cast<std::size_t>(t)] = 1.0e4 + 37.0 * std::sin(0.7 * t) + 0.013 * t * t / 3.0;
    obsflg.fill(true);
    for (int t = 1; t <= PLEN; ++t) {
      if (c.clear > 0 && t % c.clear == 0) obsflg[static_cast<std::size_t>(t)] = false;
      if (c.clrlast && t > c.last - c.sp) obsflg[static_cast<std::size_t>(t)] = false;
    }
    for (int mode = 0; mode <= 3; ++mode) {
      F2span avg{}, mean{}, sq{}, sd{}, avg1{}, mean1{}, sq1{}, sd1{};
      avgchg(x.data(), avg.data(), mean.data(), sq.data(), sd.data(), mode, c.first, c.last);
      avgchg_plain(x.data(), avg1.data(), mean1.data(), sq1.data(), sd1.data(), mode, c.first,
                   c.last);
      for (int k = 1; k <= c.sp; ++k) {
        const auto ks = static_cast<std::size_t>(k);
        SCOPED_TRACE(testing::Message() << "sp " << c.sp << " mode " << mode << " first "
                                        << c.first << " last " << c.last << " span " << k);
        EXPECT_EQ(bits(avg[ks]), bits(avg1[ks]));
        EXPECT_EQ(bits(mean[ks]), bits(mean1[ks]));
        EXPECT_EQ(bits(sq[ks]), bits(sq1[ks]));
        EXPECT_EQ(bits(sd[ks]), bits(sd1[ks]));
      }
    }
  }
}

// avgrun: a strictly increasing series is one run; equal values at the
// start count in (last - first) but start no run; rises and falls
// alternate runs.
TEST_F(F2Stat, Avgrun) {
  struct Case {
    std::vector<double> x;
    double want;
  } cases[] = {
      {{1, 2, 3, 4, 5, 6}, 5.0},
      {{3, 3, 3, 4, 5, 6}, 5.0},
      {{3, 3, 3, 3}, 3.0},
      {{1, 2, 1, 2, 1}, 1.0},
      {{1, 2, 2, 3, 1, 0}, 2.5},
  };
  for (const Case& c : cases) {
    auto x = tslfix::series();
    for (std::size_t i = 0; i < c.x.size(); ++i) x[i + 1] = c.x[i];
    double out = 0.0;
    const int last = static_cast<int>(c.x.size());
    EXPECT_DOUBLE_EQ(avgrun(x.data(), 1, last, out), c.want) << last;
    EXPECT_DOUBLE_EQ(out, c.want);
  }
}

// relchg: additive differences ignore the flags; relative changes give
// -999 after a cleared flag.
TEST_F(F2Stat, Relchg) {
  auto x = tslfix::series();
  x[1] = 100.0, x[2] = 110.0, x[3] = 121.0;
  auto out = tslfix::series();
  obsflg[2] = false;
  adjopt.tslmod = 1;
  relchg(x.data(), out.data(), 2, 3);
  EXPECT_DOUBLE_EQ(out[2], 10.0);
  EXPECT_DOUBLE_EQ(out[3], 11.0);
  adjopt.tslmod = 0;
  relchg(x.data(), out.data(), 2, 3);
  EXPECT_NEAR(out[2], 0.1, 1e-15);
  EXPECT_EQ(out[3], -999.0);
}

// The trend slope of an exactly exponential trend 50 e^(0.01 t) is its
// log growth rate; of a line a + b t in levels, b.
TEST_F(F2Stat, TrendSlope) {
  auto x = tslfix::series();
  for (int t = 1; t <= 60; ++t) x[t] = 50.0 * std::exp(0.01 * t);
  EXPECT_NEAR(trnslp(x.data(), 7, 60, true, 0.0), 0.01, 1e-12);
  for (int t = 1; t <= 60; ++t) x[t] = 3.0 + 0.25 * t;
  EXPECT_NEAR(trnslp(x.data(), 1, 60, false, 0.0), 0.25, 1e-12);
}

// Months for cyclical dominance, and the F 1 average it gives: ratios of
// at least 1 up to span 3 and below 1 from span 4 give mcd 4 and a 2x4
// average (weights 1/8, 1/4, 1/4, 1/4, 1/8).
TEST_F(F2Stat, CyclicalDominanceAndF1) {
  struct Case {
    std::vector<double> icr;
    int mcd;
  } cases[] = {
      {{3.0, 2.0, 1.2, 0.9, 0.7, 0.5, 0.4, 0.3, 0.3, 0.2, 0.2, 0.1}, 4},
      {{0.9, 0.8, 0.7, 0.6, 0.5, 0.4, 0.3, 0.3, 0.3, 0.2, 0.2, 0.1}, 1},
      {{3.0, 2.0, 1.5, 1.4, 1.3, 1.2, 1.1, 1.1, 1.1, 1.0, 1.0, 1.0}, 12},
      {{3.0, -999.0, 0.5, 0.4, 0.3, 0.2, 0.2, 0.2, 0.1, 0.1, 0.1, 0.1}, 2},
      {{3.0, 2.0, 1.5, 1.4, 1.3, 1.2, 1.1, 1.1, 0.9, 0.9, 0.9, 0.9}, 9},
  };
  for (const Case& c : cases) {
    F2span r{};
    for (std::size_t i = 0; i < c.icr.size(); ++i) r[i + 1] = c.icr[i];
    EXPECT_EQ(mcdcal(r.data(), 12), c.mcd);
  }
  int a = 0, b = 0;
  const std::pair<int, std::pair<int, int>> ord[] = {
      {1, {1, 1}}, {2, {2, 2}}, {3, {1, 3}}, {4, {2, 4}}, {5, {1, 5}}, {6, {2, 6}}, {7, {2, 6}},
      {12, {2, 6}}};
  for (const auto& [m, ab] : ord) {
    mcdord(m, a, b);
    EXPECT_EQ(a, ab.first) << m;
    EXPECT_EQ(b, ab.second) << m;
  }
  mcdord(4, a, b);
  auto x = tslfix::series(), y = tslfix::series();
  for (int t = 1; t <= 12; ++t) x[t] = t * t;
  cmaxb(x.data(), y.data(), 1, 12, a, b);
  const double want = (25.0 / 8 + 36.0 / 4 + 49.0 / 4 + 64.0 / 4 + 81.0 / 8);
  EXPECT_NEAR(y[7], want, 1e-12);
}

// The sums of squares of the variance shares.
TEST_F(F2Stat, SumsOfSquares) {
  auto x = tslfix::series();
  x[1] = 1.0, x[2] = 2.0, x[3] = 6.0;
  EXPECT_DOUBLE_EQ(ssqadd(x.data(), 1, 3, 1), 41.0);
  EXPECT_DOUBLE_EQ(ssqadd(x.data(), 1, 3, 2), 26.0);
  EXPECT_DOUBLE_EQ(ssqadd(x.data(), 1, 3, 0), 14.0);
  EXPECT_DOUBLE_EQ(ssqadd(x.data(), 3, 1, 0), 0.0);
  x[1] = std::exp(1.0), x[2] = std::exp(-1.0), x[3] = -4.0;
  EXPECT_NEAR(ssqlog(x.data(), 1, 3, 1), 2.0, 1e-12);  // x(3) <= 0 left out
  EXPECT_NEAR(ssqlog(x.data(), 1, 3, 0), 2.0, 1e-12);
  obsflg[1] = obsflg[2] = false;
  EXPECT_EQ(ssqlog(x.data(), 1, 3, 0), -999.0);
  EXPECT_EQ(ssqlog(x.data(), 1, 3, 1), 0.0);
  EXPECT_EQ(ssqlog(x.data(), 3, 1, 0), -999.0);
}

// The monthly record of the hand computation: n = 120, I_B = 0.05,
// P_B = 0, I_F = 4, P_F = 0, R_IC = 2, ADR = 1.5, mcd 2 with r(1) = 2,
// r(2) = 0.8, R_IS = 3, T1 = 0.5, T2 = 0.3 and a stable filter.
void fill_monthly() {
  tslfix::reset(12, 120, 0);
  f2rec = F2rec{};
  f2rec.ib[3] = 0.05;
  f2rec.pb[3] = 0.0;
  f2rec.vi = 4.0;
  f2rec.vp = 0.0;
  f2rec.icfin = 2.0;
  f2rec.adri = 1.5;
  f2rec.mcd = 2;
  f2rec.icr[1] = 2.0;
  f2rec.icr[2] = 0.8;
  f2rec.isfin = 3.0;
  tstrec.t1 = 0.5;
  tstrec.t2 = 0.3;
  mqrec.stbsw = 1;
}

TEST_F(F2Stat, MstatsByHandMonthly) {
  fill_monthly();
  auto s = tslfix::series(1.0);
  int nfail = -1;
  mstats(s.data(), nfail);
  const auto& m = mqrec.mstat;
  EXPECT_EQ(mqrec.nmstat, 7);
  EXPECT_EQ(mqrec.nyrs, 10);
  EXPECT_NEAR(m[1], 0.5, 1e-12);
  EXPECT_NEAR(m[2], 0.4, 1e-12);
  EXPECT_NEAR(m[3], 0.5, 1e-12);
  EXPECT_NEAR(m[4], 1.0 / (2.577 * std::sqrt(189.1)), 1e-12);  // |238 - 239| / ...
  EXPECT_NEAR(m[5], ((0.8 - 1.0) / 1.2 + 2.0 - 0.5) / 5.0, 1e-12);
  EXPECT_NEAR(m[6], 0.4, 1e-12);
  EXPECT_NEAR(m[7], std::sqrt(0.4), 1e-12);
  // Q: 10 M1 + 11 M2 + 10 M3 + 8 M4 + 11 M5 + 18 M7 + 14 M7 + 4 M1 + 4 M2
  // over 90; M6 left out without the 3x5 switch.
  const double s90 = 14 * m[1] + 15 * m[2] + 10 * m[3] + 8 * m[4] + 11 * m[5] + 32 * m[7];
  EXPECT_NEAR(s90, 41.398, 5e-4);
  EXPECT_NEAR(mqrec.qstat, s90 / 90.0, 1e-12);
  EXPECT_NEAR(mqrec.q2stat, (s90 - 15 * m[2]) / 75.0, 1e-12);
  EXPECT_NEAR(mqrec.qstat, 0.460, 5e-4);
  EXPECT_NEAR(mqrec.q2stat, 0.472, 5e-4);
  EXPECT_EQ(nfail, 0);
  EXPECT_EQ(mqrec.nmfail, 0);

  hvtest::Capture out(42);
  ttlwrd.perwrd = "month  ";
  f3gen(out.unit(), 12, 0, false, false);
  const std::string t = out.text();
  EXPECT_NE(t.find("          *** ACCEPTED *** at the level   0.46\n"), std::string::npos) << t;
  EXPECT_NE(t.find("          *** Q (without M2) =  0.47  ACCEPTED.\n"), std::string::npos);
  EXPECT_EQ(t.find("M8"), std::string::npos);
  EXPECT_EQ(t.find("failed"), std::string::npos);

  // With the 3x5 switch M6 enters Q with weight 10.
  fill_monthly();
  mqrec.fsb35 = 1;
  mstats(s.data(), nfail);
  EXPECT_NEAR(mqrec.qstat, (s90 + 4.0) / 100.0, 1e-12);
  EXPECT_NEAR(mqrec.q2stat, (s90 + 4.0 - 15 * m[2]) / 85.0, 1e-12);
  EXPECT_NEAR(mqrec.qstat, 0.454, 5e-4);
  EXPECT_NEAR(mqrec.q2stat, 0.464, 5e-4);
}

// Quarterly, 6 years, factors 1 +- (0.1 + 0.01 k), signs + - + - by
// quarter in year k: every year-to-year step is 0.01, so M8 = M9 = M10
// = M11 = 10 * 0.01 / sigma with sigma^2 = 0.0955 / 6.
TEST_F(F2Stat, MstatsSeasonalStatisticsQuarterly) {
  tslfix::reset(4, 24, 0);
  f2rec.mcd = 1;
  f2rec.icr[1] = 2.0;
  f2rec.icr[2] = 1.0;
  f2rec.adri = 1.5;
  auto s = tslfix::series(1.0);
  for (int k = 0; k < 6; ++k)
    for (int q = 1; q <= 4; ++q) s[4 * k + q] = 1.0 + (q % 2 == 1 ? 1 : -1) * (0.1 + 0.01 * k);
  int nfail = 0;
  mstats(s.data(), nfail);
  ASSERT_EQ(mqrec.nmstat, 11);
  const double want = 0.1 / std::sqrt(0.0955 / 6.0);
  for (int i = 8; i <= 11; ++i) EXPECT_NEAR(mqrec.mstat[i], want, 1e-12) << i;
  EXPECT_NEAR(want, 0.793, 5e-4);
  // M5 with mcd 1: g = (2 - 1)/(2 - 1) + 1 = 2, limited to 1; f = 3.
  EXPECT_NEAR(mqrec.mstat[5], (3.0 - 0.5) / 5.0, 1e-12);
  // A quarterly M1 reads span 1.
  f2rec.ib[1] = 0.2;
  mstats(s.data(), nfail);
  EXPECT_NEAR(mqrec.mstat[1], 2.0, 1e-12);
}

// The safe forms: a statistic that is not a number counts as 3 (so Q
// stays defined); an infinite g is limited to [0.5, 1] (-inf gives 0.5);
// values above 3 are clipped, and a trend-type run neither computes nor
// counts M6.
TEST_F(F2Stat, MstatsSafeForms) {
  struct Case {
    const char* what;
    double r1, r2, adri;
    double m4, m5;
  } cases[] = {
      {"0/0 in g, no runs", 1.0, 1.0, 0.0, 3.0, 3.0},
      {"+inf g", 2.0, 2.0, 1.5, -1.0, 0.1},
      {"-inf g", 0.5, 0.5, 1.5, -1.0, 0.0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    fill_monthly();
    f2rec.mcd = 1;
    f2rec.icr[1] = c.r1;
    f2rec.icr[2] = c.r2;
    f2rec.adri = c.adri;
    auto s = tslfix::series(1.0);
    int nfail = 0;
    mstats(s.data(), nfail);
    if (c.m4 >= 0.0) {
      EXPECT_EQ(mqrec.mstat[4], c.m4);
    }
    EXPECT_NEAR(mqrec.mstat[5], c.m5, 1e-12);
    EXPECT_FALSE(std::isnan(mqrec.qstat));
    EXPECT_FALSE(std::isnan(mqrec.q2stat));
  }
  fill_monthly();
  f2rec.isfin = 40.0;  // M6 = 14.4
  f2rec.icfin = -5.0;  // M3 negative
  auto s = tslfix::series(1.0);
  int nfail = 0;
  mstats(s.data(), nfail);
  EXPECT_EQ(mqrec.mstat[6], 3.0);
  EXPECT_EQ(mqrec.mstat[3], 0.0);
  EXPECT_EQ(nfail, 1);  // M6 fails though it is not weighted
  fill_monthly();
  f2rec.isfin = 40.0;
  adjopt.adjtyp = 2;
  mqrec.mstat[6] = 7.0;
  mstats(s.data(), nfail);
  EXPECT_EQ(nfail, 0);
  EXPECT_EQ(mqrec.mstat[6], 7.0);  // kept, neither computed nor printed
}

// The verdict bands at their edges, values printed as clipped, the
// failure line, and the -w and -r layouts.
TEST_F(F2Stat, F3Verdicts) {
  struct Case {
    double q;
    const char* line;
  } cases[] = {
      {0.8, "          *** CONDITIONALLY ACCEPTED *** at the level  0.80\n"},
      {1.0, "          *** CONDITIONALLY REJECTED *** at the level  1.00\n"},
      {1.2, "          *** REJECTED *** at the level  1.20\n"},
      {0.79, "          *** ACCEPTED *** at the level   0.79\n"},
  };
  ttlwrd.perwrd = "month  ";
  for (const Case& c : cases) {
    mqrec = Mqrec{};
    mqrec.nmstat = 7;
    mqrec.qstat = c.q;
    mqrec.q2stat = c.q;
    hvtest::Capture out(42);
    f3gen(out.unit(), 12, 0, false, false);
    EXPECT_NE(out.text().find(c.line), std::string::npos) << out.text();
  }
}

TEST_F(F2Stat, F3Layouts) {
  ttlwrd.perwrd = "month  ";
  mqrec = Mqrec{};
  mqrec.nmstat = 11;
  for (int i = 1; i <= 11; ++i) mqrec.mstat[i] = 0.1 * i;
  mqrec.mstat[3] = 3.0;
  mqrec.mstat[5] = 1.0;
  mqrec.nmfail = 2;
  mqrec.qstat = 0.5;
  mqrec.q2stat = 0.55;
  {
    hvtest::Capture out(42);
    f3gen(out.unit(), 12, 0, false, false);
    const auto l = hvtest::lines(out.text());
    ASSERT_GE(l.size(), 10u);
    EXPECT_EQ(l[0], "       All the measures below are in the range from 0 to 3 with an ");
    EXPECT_EQ(l[1], "       acceptance region from 0 to 1.");
    EXPECT_EQ(l[2], "");
    // M1 with its value at column 68 and the span words.
    EXPECT_EQ(l[3], "    1. The relative contribution of the irregular over three       M1  =  0.100");
    EXPECT_EQ(l[4], "       months span (from Table F 2.B).");
    EXPECT_EQ(l[5], "");
    EXPECT_EQ(l[6], "");
    EXPECT_EQ(l[7], "    2. The relative contribution of the irregular component        M2  =  0.200");
    const std::string t = out.text();
    EXPECT_NE(t.find("    3. The amount of month to month change in the irregular        M3  =  3.000\n"
                     "       component as compared to the amount of month to month\n"),
              std::string::npos);
    EXPECT_NE(t.find("   10. Same as 8, calculated for recent years only.                M10 =  1.000\n\n\n\n"
                     "   11. Same as 9, calculated for recent years only.                M11 =  1.100\n"),
              std::string::npos);
    EXPECT_NE(t.find("\n\n          *** Check the  2 above measures which failed.\n\n"
                     "          *** Q (without M2) =  0.55  ACCEPTED.\n\n\n"),
              std::string::npos) << t;
  }
  {
    hvtest::Capture out(42);
    f3gen(out.unit(), 4, 0, true, false);
    const auto l = hvtest::lines(out.text());
    ASSERT_GE(l.size(), 4u);
    EXPECT_EQ(l[0], "       All the measures below are in the range from 0 to 3 with an acceptance region from 0 to 1.");
    EXPECT_EQ(l[1].substr(0, 93),
              "    1. The relative contribution of the irregular over one quarter span (from Table F 2.B).  ");
    EXPECT_EQ(l[1].substr(98), "M1  =  0.100");  // from column 99
    EXPECT_EQ(l[2], "");
    EXPECT_EQ(l[3], "");
    EXPECT_NE(out.text().find("\n                              *** Check the  2 above measures which failed.\n"),
              std::string::npos);
  }
  {
    hvtest::Capture out(42);
    adjopt.adjtyp = 2;
    f3gen(out.unit(), 12, 2, false, true);
    const auto l = hvtest::lines(out.text());
    ASSERT_GE(l.size(), 3u);
    EXPECT_EQ(l[0], "      The measures below are between 0 and 3; acceptance region from 0 to 1.");
    EXPECT_EQ(l[1], "");
    EXPECT_EQ(l[2].substr(0, 10), "    1. The");
    EXPECT_EQ(l[4].substr(0, 10), "    2. The");  // no blank lines with -r
    const std::string t = out.text();
    EXPECT_EQ(t.find("M6"), std::string::npos);
    EXPECT_NE(t.find("\n  *** Check the  2 above measures which failed.\n  *** Q (without M2)"),
              std::string::npos) << t;
  }
}

}  // namespace
