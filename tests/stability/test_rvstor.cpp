// The history collector: rvstor's concurrent, lagged, final and projected
// cells, the units of factors and changes, the stop of percent changes at
// a non-positive value, the indirect accumulation of a composite
// component; and revdif's forecast errors.  Expected values are worked by
// hand from the series given to each case.
#include <gtest/gtest.h>

#include <array>
#include <cstddef>
#include <memory>

#include "../capture.h"
#include "core/runrec.h"
#include "input/gtinpt.h"
#include "records/cmpst.h"
#include "records/hstopt.h"
#include "records/rvarr.h"
#include "records/serdsc.h"
#include "stability/history.h"
#include "tessel/stbhks.h"

namespace {

using namespace hv;

inline std::size_t ix(int i) { return static_cast<std::size_t>(i); }

// A monthly history of 12 end points, positions 13 .. 24 (N = 12); the
// series is x(p) = p (every value positive) unless a case changes it.
class Rvstor : public hvtest::MessageTest {
 protected:
  void SetUp() override {
    MessageTest::SetUp();
    set_defaults();
    filpool.scrunt = screen.unit();
    iounit.errunt = err.unit();
    clrrvs(1, PHRUN);
    clrrvi();
    hstopt.hbeg = 13;
    hstopt.hend = 24;
    cmpst.ncmphs = 0;
    cmpst.hcmpst = 0;
    serdsc.cmpwt = 1.0;
    for (int p = 1; p <= 40; ++p) x[ix(p)] = p;
  }
  void TearDown() override {
    clrrvs(1, PHRUN);
    clrrvi();
    set_defaults();
    MessageTest::TearDown();
  }
  // The run ending at position pos.
  void store(int pos, int kind, int mode = 0, int cmpop = NOTSET, int cmpsta = CMPNON) {
    hstopt.run = pos - hstopt.hbeg + 1;
    rvstor(x.data(), pos, mode, kind, 12, cmpop, cmpsta);
  }
  std::array<double, PLEN + 1> x{};
};

TEST_F(Rvstor, PreliminaryRunWritesOnlyTheProjectedFactorsOfTheNextYear) {
  hstopt.hstsf = true;
  store(12, RVKSF);  // run 0: the December before the history starts
  for (int j = 1; j <= 12; ++j) EXPECT_DOUBLE_EQ(rvarr.sfprj[ix(j)], 100.0 * (12 + j)) << j;
  EXPECT_DOUBLE_EQ(rvarr.sfprj[13], 0.0);
  for (int t = 0; t <= 13; ++t) {
    EXPECT_DOUBLE_EQ(rvarr.sfcon[ix(t)], 0.0) << t;
    EXPECT_DOUBLE_EQ(rvarr.sffin[ix(t)], 0.0) << t;
  }
}

TEST_F(Rvstor, SeasonalFactorsConcurrentFinalAndScaling) {
  struct Case {
    int mode;
    double scale;
  };
  for (const Case c : {Case{0, 100.0}, Case{1, 1.0}, Case{2, 100.0}}) {
    SCOPED_TRACE(c.mode);
    clrrvs(1, PHRUN);
    hstopt.hstsf = true;
    store(18, RVKSF, c.mode);  // run 6, mid-year: no projection
    EXPECT_DOUBLE_EQ(rvarr.sfcon[6], c.scale * 18);
    for (int t = 1; t <= 12; ++t) EXPECT_DOUBLE_EQ(rvarr.sfprj[ix(t)], 0.0);
    store(24, RVKSF, c.mode);  // the last run ends a year: finals and next year's projection
    EXPECT_DOUBLE_EQ(rvarr.sfcon[12], c.scale * 24);
    for (int i = 1; i <= 12; ++i) EXPECT_DOUBLE_EQ(rvarr.sffin[ix(i)], c.scale * (12 + i)) << i;
    for (int j = 1; j <= 12; ++j) EXPECT_DOUBLE_EQ(rvarr.sfprj[ix(12 + j)], c.scale * (24 + j)) << j;
  }
}

TEST_F(Rvstor, LagsAreStoredOnlyForEarlierEndPoints) {
  hstopt.hstsa = true;
  hstopt.hstsac = true;
  hstopt.nsalag = 2;
  hstopt.hsalag[1] = 1;
  hstopt.hsalag[2] = 3;
  store(15, RVKSA);  // run 3: lag 1 gives row 2; lag 3 (not below 3) nothing
  EXPECT_DOUBLE_EQ(rvarr.sacon[3], 15.0);
  EXPECT_DOUBLE_EQ(rvarr.chcon[3], 100.0 * (15.0 - 14.0) / 14.0);
  EXPECT_DOUBLE_EQ(rvarr.salat[2][1], 14.0);
  EXPECT_DOUBLE_EQ(rvarr.chlat[2][1], 100.0 * (14.0 - 13.0) / 13.0);
  for (int t = 0; t <= 3; ++t) EXPECT_DOUBLE_EQ(rvarr.salat[ix(t)][2], 0.0) << t;
  store(16, RVKSA);  // run 4: lag 3 now reaches row 1
  EXPECT_DOUBLE_EQ(rvarr.salat[1][2], 13.0);
  EXPECT_DOUBLE_EQ(rvarr.salat[3][1], 15.0);
  EXPECT_DOUBLE_EQ(rvarr.salat[1][0], 0.0);  // finals only from the last run
}

TEST_F(Rvstor, AdditiveChangesAreDifferencesOrPercent) {
  x[19] = 5.0;
  x[20] = 8.0;
  hstopt.hsttr = true;
  hstopt.hsttrc = true;
  hstopt.haddsa = 1;  // differences
  store(20, RVKTR, 1);
  EXPECT_DOUBLE_EQ(rvarr.tccon[8], 3.0);
  EXPECT_DOUBLE_EQ(rvarr.trcon[8], 8.0);
  hstopt.haddsa = 2;  // percent, the previous value positive
  store(20, RVKTR, 1);
  EXPECT_DOUBLE_EQ(rvarr.tccon[8], 60.0);
  // Differences never stop, whatever the sign.
  x[19] = -2.0;
  hstopt.haddsa = 1;
  store(20, RVKTR, 1);
  EXPECT_DOUBLE_EQ(rvarr.tccon[8], 10.0);
  EXPECT_TRUE(hstopt.hsttrc);
  EXPECT_EQ(err.text(), "");
}

TEST_F(Rvstor, PercentChangesStopAtANonPositiveValueAndValuesGoOn) {
  hstopt.hstsa = true;
  hstopt.hstsac = true;
  hstopt.haddsa = 2;
  x[16] = 0.0;
  store(16, RVKSA, 1);  // previous value 15: fine
  EXPECT_DOUBLE_EQ(rvarr.chcon[4], 100.0 * (0.0 - 15.0) / 15.0);
  EXPECT_EQ(err.text(), "");
  store(17, RVKSA, 1);  // previous value 0: the change history stops
  EXPECT_FALSE(hstopt.hstsac);
  EXPECT_DOUBLE_EQ(rvarr.sacon[5], 17.0);
  EXPECT_DOUBLE_EQ(rvarr.chcon[5], 17.0);  // the difference is left in the cell
  const std::string w =
      "  \n"
      " WARNING: Revisions history analysis of the percent changes of the\n"
      "          seasonally adjusted series has ceased due to negative values\n"
      "          in the seasonally adjusted series.\n";
  EXPECT_EQ(err.text(), w);
  EXPECT_EQ(screen.text(), w);
  store(18, RVKSA, 1);  // later runs: values only, no second WARNING
  EXPECT_DOUBLE_EQ(rvarr.sacon[6], 18.0);
  EXPECT_DOUBLE_EQ(rvarr.chcon[6], 0.0);
  EXPECT_EQ(err.text(), w);
}

TEST_F(Rvstor, ChangesStoppingInTheLastRunStillLeaveTheFinalValues) {
  // The stop is met by the concurrent change of the last run: the final
  // values of every end point are stored all the same, and the composite
  // component is counted.
  hstopt.hstsa = true;
  hstopt.hstsac = true;
  hstopt.haddsa = 2;
  cmpst.hcmpst = 1;
  x[23] = -1.0;
  store(24, RVKSA, 1, 0, CMPSPN);
  EXPECT_FALSE(hstopt.hstsac);
  for (int i = 1; i <= 12; ++i) {
    if (i == 11) continue;
    EXPECT_DOUBLE_EQ(rvarr.salat[ix(i)][0], 12.0 + i) << i;
  }
  EXPECT_DOUBLE_EQ(rvarr.salat[11][0], -1.0);
  EXPECT_EQ(cmpst.ncmphs, 1);
  // One WARNING only.
  const std::string e = err.text();
  EXPECT_EQ(e.find("WARNING"), e.rfind("WARNING"));
  EXPECT_NE(e.find("WARNING"), std::string::npos);
}

TEST_F(Rvstor, StopMetByTheFinalValuesOfTheLastRun) {
  // Only the final pass meets the non-positive value (the concurrent
  // change of the last run is fine): the WARNING once, the finals of the
  // later end points still stored, their changes no more.
  hstopt.hstsa = true;
  hstopt.hstsac = true;
  hstopt.haddsa = 2;
  x[15] = -3.0;
  store(24, RVKSA, 1);
  EXPECT_FALSE(hstopt.hstsac);
  EXPECT_DOUBLE_EQ(rvarr.chlat[3][0], 100.0 * (-3.0 - 14.0) / 14.0);
  EXPECT_DOUBLE_EQ(rvarr.chlat[4][0], 19.0);  // the difference, left when it stopped
  EXPECT_DOUBLE_EQ(rvarr.chlat[5][0], 0.0);
  EXPECT_DOUBLE_EQ(rvarr.salat[12][0], 24.0);
  const std::string e = err.text();
  EXPECT_EQ(e.find("WARNING"), e.rfind("WARNING"));
  EXPECT_NE(e.find("in the seasonally adjusted series."), std::string::npos);
}

TEST_F(Rvstor, TrendWarningText) {
  hstopt.hsttr = true;
  hstopt.hsttrc = true;
  hstopt.haddsa = 2;
  x[19] = 0.0;
  store(20, RVKTR, 1);
  EXPECT_EQ(err.text(),
            "  \n"
            " WARNING: Revisions history analysis of the percent changes of the\n"
            "          trend has ceased due to negative values in the trend.\n");
}

TEST_F(Rvstor, ComponentAccumulatesIntoTheIndirectStores) {
  struct Case {
    int op;
    double start, expect;  // accumulator before and after the value 20 with weight 0.5
  };
  hstopt.hstsa = true;
  cmpst.hcmpst = 1;
  serdsc.cmpwt = 0.5;
  for (const Case c : {Case{0, 7.0, 17.0}, Case{1, 7.0, -3.0}, Case{2, 3.0, 30.0}, Case{3, 30.0, 3.0}}) {
    SCOPED_TRACE(c.op);
    rvarr.iscon[8] = c.start;
    store(20, RVKSA, 0, c.op, CMPSPN);
    EXPECT_DOUBLE_EQ(rvarr.iscon[8], c.expect);
    EXPECT_DOUBLE_EQ(rvarr.sacon[8], 20.0);  // adjusted values are never scaled
  }
  // Not a component, or no indirect history asked: nothing accumulated.
  rvarr.iscon[8] = 1.0;
  store(20, RVKSA, 0, 0, CMPDIR);
  cmpst.hcmpst = 0;
  store(20, RVKSA, 0, 0, CMPSPN);
  EXPECT_DOUBLE_EQ(rvarr.iscon[8], 1.0);
  EXPECT_EQ(cmpst.ncmphs, 0);
}

TEST_F(Rvstor, ComponentCountedAtItsLastRunOnly) {
  hstopt.hstsa = true;
  cmpst.hcmpst = 1;
  for (int pos = 13; pos <= 24; ++pos) store(pos, RVKSA, 0, 1, CMPSPN);
  EXPECT_EQ(cmpst.ncmphs, 1);
  // The finals of the indirect store: every end point lowered by v w once
  // more.
  EXPECT_DOUBLE_EQ(rvarr.islat[5][0], -17.0);
  EXPECT_DOUBLE_EQ(rvarr.iscon[5], -17.0);
  // A series outside the composite (operator negative) is not counted.
  store(24, RVKSA, 0, -1, CMPSPN);
  EXPECT_EQ(cmpst.ncmphs, 1);
}

TEST_F(Rvstor, ClearKeepsTheIndirectAccumulators) {
  rvarr.sacon[3] = rvarr.iscon[3] = rvarr.islat[3][2] = rvarr.fcsth[3][4] = 5.0;
  clrrvs(1, 10);
  EXPECT_DOUBLE_EQ(rvarr.sacon[3], 0.0);
  EXPECT_DOUBLE_EQ(rvarr.fcsth[3][4], 0.0);
  EXPECT_DOUBLE_EQ(rvarr.iscon[3], 5.0);
  EXPECT_DOUBLE_EQ(rvarr.islat[3][2], 5.0);
  clrrvi();
  EXPECT_DOUBLE_EQ(rvarr.iscon[3], 0.0);
  EXPECT_DOUBLE_EQ(rvarr.islat[3][2], 0.0);
}

TEST_F(Rvstor, RevdifErrorsOfTheStoredForecasts) {
  // Lead 1, four end points: the targets are end points 2 to 4.
  hstopt.hbeg = 50;
  hstopt.hend = 53;
  hstopt.nfstep = 1;
  hstopt.hfstep[1] = 1;
  std::array<double, PLEN + 1> y{};
  y[51] = 100.0;
  y[52] = 110.0;
  y[53] = 105.0;
  rvarr.fcsth[2][1] = 98.0;
  rvarr.fcsth[3][1] = 112.0;
  rvarr.fcsth[4][1] = 105.0;
  auto err = std::make_unique<Rvfcs>(), sq = std::make_unique<Rvfcs>();
  (*err)[9][1] = 7.0;  // cleared first
  revdif(*err, *sq, y.data());
  const double e[] = {2.0, -2.0, 0.0};
  for (int i = 1; i <= 3; ++i) {
    EXPECT_DOUBLE_EQ((*err)[ix(i)][1], e[i - 1]) << i;
    EXPECT_DOUBLE_EQ((*sq)[ix(i)][1], e[i - 1] * e[i - 1]) << i;
  }
  EXPECT_DOUBLE_EQ((*err)[9][1], 0.0);
  EXPECT_EQ(hstopt.run, 4);
  // Two leads (1 and 2): lead 2 enters from the second target on.
  hstopt.nfstep = 2;
  hstopt.hfstep[2] = 2;
  rvarr.fcsth[2][2] = 90.0;
  rvarr.fcsth[3][2] = 111.0;
  revdif(*err, *sq, y.data());
  EXPECT_DOUBLE_EQ((*err)[1][2], 0.0);
  EXPECT_DOUBLE_EQ((*err)[2][2], -1.0);
  // A lead that reaches past the last end point: nothing.
  hstopt.nfstep = 1;
  hstopt.hfstep[1] = 4;
  revdif(*err, *sq, y.data());
  EXPECT_DOUBLE_EQ((*err)[1][1], 0.0);
}

}  // namespace
