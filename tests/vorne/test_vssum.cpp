/*
** The module's summary record of a series and the run's outcome counters.
*/
#include <gtest/gtest.h>

#include "vorne/vssum.h"

namespace {

using namespace hv;

class Vssumt : public ::testing::Test {
 protected:
  void SetUp() override {
    vssum = Vssum{};
    vscnt0();
  }
  void TearDown() override {
    vssum = Vssum{};
    vscnt0();
  }
  static int c(int k) { return vscnts.cnt[static_cast<std::size_t>(k)]; }
};

TEST_F(Vssumt, ResetsGiveTheStartValuesAndKeepField43) {
  Vssum& s = vssum;
  s.sda = 3.0;
  s.p = s.bq = s.mcol = 2;
  s.chkacf = s.chkccf = s.spcfac = 'E';
  s.dettc = s.detsa = s.pread = s.mdlchg = s.mdlapx = 'Y';
  s.sdtc = s.sds = s.daasa = s.colx = 1.5;
  s.cv1sa = s.cv5sa = s.cv1tc = 50.0;
  s.nsigh = s.nsigp = s.nsigf = 4;
  s.sigsea = 1;
  vsrst1();
  // Fields 20 on wait for the second reset.
  EXPECT_EQ(s.sds, 1.5);
  vsrst2();
  EXPECT_EQ(s.sda, 0.0);
  EXPECT_EQ(s.p, 0);
  EXPECT_EQ(s.bq, 0);
  EXPECT_EQ(s.mcol, 0);
  for (char f : {s.chkacf, s.chkccf, s.spcfac}) EXPECT_EQ(f, '0');
  for (char f : {s.dettc, s.dets, s.detu, s.dettr, s.detsa, s.pread, s.mdlchg, s.mdlapx})
    EXPECT_EQ(f, 'N');
  for (double v : {s.sdtc, s.sds, s.sdtr, s.sdu, s.sdsa, s.setc, s.sesa, s.rvtc, s.rvsa, s.cv1tc,
                   s.cv5tc, s.gr1tc, s.gr1sa, s.grytc, s.grysa, s.colx, s.daatc, s.daasa})
    EXPECT_EQ(v, 0.0);
  EXPECT_EQ(s.cv1sa, 100.0);
  EXPECT_EQ(s.cv5sa, 100.0);
  EXPECT_EQ(s.nsigh + s.nsigp + s.nsigf, 0);
  EXPECT_EQ(s.sigsea, 1);
}

// One significant period is enough unless the series is monthly (or of a
// period above 11), where it needs a test statistic of 3.
TEST_F(Vssumt, SignificantSeasonality) {
  struct Case {
    int nsig, nhigh, mq, want;
  } cases[] = {{1, 0, 12, 0}, {1, 0, 4, 1}, {0, 1, 12, 1}, {2, 0, 12, 1},
               {0, 0, 4, 0},  {1, 0, 11, 1}, {1, 0, 24, 0}};
  for (const Case& k : cases) {
    vssum.sigsea = 7;
    EXPECT_EQ(vsfl43(k.nsig, k.nhigh, k.mq), k.want) << k.nsig << ' ' << k.nhigh << ' ' << k.mq;
    EXPECT_EQ(vssum.sigsea, k.want);
  }
}

// The three ratio thresholds count a value strictly above them.
TEST_F(Vssumt, ThresholdsOfTheSeasonalCounters) {
  struct Case {
    double sds, sesa, rvsa;
    int c9, c10, c11;
  } cases[] = {{0.75, 0.95, 0.8, 0, 0, 0},
               {0.750001, 0.950001, 0.800001, 1, 1, 1},
               {0.5, 0.96, 0.7, 0, 1, 0}};
  for (const Case& k : cases) {
    vscnt0();
    vsrst1();
    vsrst2();
    vssum.sda = 1.0;
    vssum.sds = k.sds;
    vssum.sesa = k.sesa;
    vssum.rvsa = k.rvsa;
    vssum.sigsea = 1;
    vscnt(12, -1, 0, 0, 0, 0);
    EXPECT_EQ(c(3), 1);
    EXPECT_EQ(c(9), k.c9) << k.sds;
    EXPECT_EQ(c(10), k.c10) << k.sesa;
    EXPECT_EQ(c(11), k.c11) << k.rvsa;
    EXPECT_EQ(c(12), 0);
  }
}

TEST_F(Vssumt, OutcomesCounted) {
  // Without a seasonal component none of 3 and 9 to 12, whatever else.
  Vssum& s = vssum;
  s.sda = 1.0;
  s.sesa = s.rvsa = 5.0;
  s.sigsea = 0;
  s.sdtr = 0.2;
  s.spcfac = 'e';
  s.chkacf = 'E';
  s.chkccf = 'x';
  s.daasa = 1.01;
  s.mdlchg = 'y';
  vsst18('y');
  EXPECT_EQ(s.mdlapx, 'y');
  vscnt(12, 0, 0, 1, 0, 0);
  for (int k : {3, 9, 10, 11, 12, 5, 8, 14, 16}) EXPECT_EQ(c(k), 0) << k;
  for (int k : {1, 2, 4, 6, 7, 13, 15}) EXPECT_EQ(c(k), 1) << k;
  // A seasonal component that is not significant; stochastic trading day.
  s.sds = 0.1;
  s.daasa = 1.0;
  s.mdlchg = 'N';
  vsst18('N');
  vscnt(4, 1, 1, 0, 1, 0);
  EXPECT_EQ(c(3), 1);
  EXPECT_EQ(c(12), 1);
  EXPECT_EQ(c(5), 1);
  EXPECT_EQ(c(4), 1);
  EXPECT_EQ(c(13), 1);
  EXPECT_EQ(c(1), 1);
  EXPECT_EQ(c(14), 1);
  EXPECT_EQ(c(15), 1);
  EXPECT_EQ(c(16), 1);
}

// A series the module did not treat counts only for its model changes.
TEST_F(Vssumt, SkippedSeriesCountsOnlyModelChanges) {
  Vssum& s = vssum;
  s.mdlchg = s.mdlapx = 'Y';
  s.sda = 1.0;
  s.sds = s.sdtr = s.daasa = 2.0;
  s.spcfac = 'E';
  vscnt(12, 0, 1, 1, 1, 1);
  EXPECT_EQ(c(1), 1);
  EXPECT_EQ(c(2), 1);
  for (int k = 3; k <= 19; ++k) EXPECT_EQ(c(k), 0) << k;
  EXPECT_EQ(vscnts.ntest, 0);  // not tested for residual seasonality
}

// The residual-seasonality counters apply to quarterly and monthly series
// only: after a series of another period they stay -1.
TEST_F(Vssumt, ResidualSeasonalityNotApplicableStays) {
  vscnt(4, 0, 1, 1, 0, 0);
  EXPECT_EQ(vscnts.ntest, 1);
  EXPECT_EQ(c(14), 1);
  EXPECT_EQ(c(15), 1);
  EXPECT_EQ(c(16), 0);
  vscnt(6, 0, 1, 1, 1, 0);
  vscnt(12, 0, 1, 1, 1, 0);
  for (int k = 14; k <= 16; ++k) EXPECT_EQ(c(k), -1) << k;
  vscnt0();
  for (int k = 1; k <= NVSCNT; ++k) EXPECT_EQ(c(k), 0) << k;
  EXPECT_EQ(vscnts.ntest, 0);
}

}  // namespace
