// prtrev: the revisions of the adjusted series and the trend, on stores
// set directly.  The revisions, averages and hinges are worked by hand
// from their definitions (percent revision 100 (later - base) / base;
// Tukey's hinges of the absolute revisions); the golden files are written
// from the layouts of the tables, not from the program's output.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <string>

#include "platform/fmtio.h"
#include "revfix.h"
#include "stability/revtbl.h"

namespace {

using namespace hv;
using revfix::count;
using revfix::fields;
using revfix::has;
using revfix::lines;

// Three end points from 1998.Jan at positions 100 .. 102: concurrent 100,
// 102, 104, final 101, 102, 103, the estimate one period later 100.5 and
// 102 (the run ending at 103 is the last, so end point 3 has none).
class Prtrev : public revfix::RevTest {
 protected:
  void SetUp() override {
    RevTest::SetUp();
    positions(100, 3, 103, 103, Date{1998, 1});
    set3(rvarr.sacon, 100.0, 102.0, 104.0);
    for (int t = 1; t <= 3; ++t) rvarr.salat[static_cast<std::size_t>(t)][0] = 100.0 + t;
    rvarr.salat[1][1] = 100.5;
    rvarr.salat[2][1] = 102.0;
    lags[1] = 1;
  }
  // The concurrent values of the three rows; the last run's own (end
  // point 4) is positive.
  static void set3(Rvser& x, double a, double b, double c) {
    x[1] = a;
    x[2] = b;
    x[3] = c;
    x[4] = 105.0;
  }
  void run(int kind = 1, int t0 = 243, int nlag = 1, bool lgraf = false, bool lyr = false,
           int dglvl = 2) {
    const Rvlag& l = kind == 2 ? rvarr.chlat : kind == 4 ? rvarr.trlat : rvarr.salat;
    const Rvser& c = kind == 2 ? rvarr.chcon : kind == 4 ? rvarr.trcon : rvarr.sacon;
    prtrev(l, c, hstopt.hstart, kind, t0, nlag, lags.data(), dglvl, lgraf, lyr);
    ASSERT_FALSE(runctl.errflg) << err.text();
  }
  std::array<int, 6> lags{};
};

TEST_F(Prtrev, RevisionsAveragesHingesKeysAndLog) {
  print({243, 244});
  logsw[LSWREV1] = true;
  run();
  const std::string o = out.text(), u = udg.text();
  EXPECT_TRUE(has(o, "\n  Jan        1.00      0.50\n  Feb        0.00      0.00\n  Mar       -0.96     XXXXX\n")) << o;
  EXPECT_TRUE(hstopt.revpct);
  EXPECT_EQ(hstopt.run, 3);
  for (const char* key :
       {"r01.aarmode: percent\n", "r01.lag00.aar.all:  0.6538461538E+00\n",
        "r01.lag01.aar.all:  0.2487562189E+00\n", "r01.lag00.aar.p01: Jan  0.1000000000E+01\n",
        "r01.lag00.aar.p03: Mar  0.9615384615E+00\n", "r01.lag01.aar.p02: Feb  0.0000000000E+00\n",
        "r01.lag00.aar.y01: 1998  0.6538461538E+00\n", "r01.lag01.aar.y01: 1998  0.2487562189E+00\n",
        "r01.lag00.hinge.min:  0.0000000000E+00\n", "r01.lag00.hinge.25p:  0.4807692308E+00\n",
        "r01.lag00.hinge.med:  0.9615384615E+00\n", "r01.lag00.hinge.75p:  0.9807692308E+00\n",
        "r01.lag00.hinge.max:  0.1000000000E+01\n", "r01.lag01.hinge.min:  0.0000000000E+00\n",
        "r01.lag01.hinge.25p:  0.0000000000E+00\n", "r01.lag01.hinge.med:  0.2487562189E+00\n",
        "r01.lag01.hinge.75p:  0.4975124378E+00\n", "r01.lag01.hinge.max:  0.4975124378E+00\n"})
    EXPECT_TRUE(has(u, key)) << key << u;
  // An average without any revision prints XXXXX and has no key: the lag
  // has no revision of March, no period has one after March, and one year
  // is one year key.
  EXPECT_TRUE(has(o, "\n  Mar        0.96     XXXXX\n  Apr       XXXXX     XXXXX\n"));
  EXPECT_FALSE(has(u, "r01.lag01.aar.p03"));
  EXPECT_FALSE(has(u, "aar.p04"));
  EXPECT_FALSE(has(u, "aar.y02"));
  const std::string lg = log.text();
  const std::size_t k = lg.find(" AveAbsRev of Seasonal Adj. : ");
  ASSERT_NE(k, std::string::npos) << lg;
  EXPECT_EQ(lg.substr(k, 49), " AveAbsRev of Seasonal Adj. :          " "     0.654");
}

TEST_F(Prtrev, TargetConcurrentRevisesTheLastRowOfALag) {
  hstopt.htargt = 1;
  rvarr.salat[3][1] = 104.5;
  print({243});
  run();
  const std::string o = out.text();
  // (100.5 - 100) / 100, (102 - 102) / 102, (104.5 - 104) / 104 in percent.
  EXPECT_TRUE(has(o, "\n  Jan        1.00      0.50\n  Feb        0.00      0.00\n  Mar       -0.96      0.48\n")) << o;
  EXPECT_TRUE(has(o, "\n  Date     Conc -    Conc -\n           Final   1 later \n")) << o;
}

// Which revisions are differences: the changes always, an additive
// adjustment when additivesa asks for them or a concurrent value is not
// positive.
TEST_F(Prtrev, PercentOrDifference) {
  struct Case {
    const char* what;
    int kind, mode, addsa;
    double c2;
    bool pct;
  } cases[] = {{"changes of the adjusted series", 2, 0, 2, 102.0, false},
               {"changes of the trend", 5, 0, 2, 102.0, false},
               {"multiplicative, a zero value", 1, 0, 2, 0.0, true},
               {"additive, positive", 1, 1, 2, 102.0, true},
               {"additive, a zero value", 1, 1, 2, 0.0, false},
               {"additive, additivesa=difference", 4, 1, 1, 102.0, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const std::size_t u0 = udg.text().size();
    adjopt.tslmod = c.mode;
    hstopt.haddsa = c.addsa;
    for (Rvser* x : {&rvarr.sacon, &rvarr.chcon, &rvarr.trcon}) set3(*x, 100.0, c.c2, 104.0);
    for (Rvlag* l : {&rvarr.salat, &rvarr.chlat, &rvarr.trlat, &rvarr.tclat})
      for (int t = 1; t <= 3; ++t) (*l)[static_cast<std::size_t>(t)][0] = 100.0 + t;
    const int t0 = c.kind == 2 ? 246 : c.kind == 5 ? 255 : c.kind == 4 ? 252 : 243;
    if (c.kind == 5)
      prtrev(rvarr.tclat, rvarr.trcon, hstopt.hstart, 5, t0, 1, lags.data(), 2, false, false);
    else
      run(c.kind, t0);
    const std::string u = udg.text().substr(u0);
    EXPECT_EQ(hstopt.revpct, c.pct);
    const std::string mode = fmtstr("('r',i2.2,'.aarmode: ')", c.kind);
    if (c.kind == 2 || c.kind == 5)
      EXPECT_FALSE(has(u, "aarmode")) << u;
    else
      EXPECT_TRUE(has(u, mode + (c.pct ? "percent\n" : "difference\n"))) << u;
    // Row 3: final 103 against concurrent 104.
    const double want = c.pct ? -100.0 / 104.0 : -1.0;
    const std::string key = fmtstr("('r0',i1,'.lag00.aar.p03: Mar ')", c.kind);
    const std::size_t k = u.find(key);
    ASSERT_NE(k, std::string::npos) << u;
    EXPECT_NEAR(std::atof(u.c_str() + k + key.size()), std::fabs(want), 1e-9);
  }
}

// Lags 1, 12 and 24 with the one-year column: five columns; the last
// revises the estimate a year later to the one two years later.
TEST_F(Prtrev, OneYearColumn) {
  positions(100, 12, 136, 136, Date{1998, 1});
  for (int t = 1; t <= 12; ++t) {
    auto& r = rvarr.salat[static_cast<std::size_t>(t)];
    rvarr.sacon[static_cast<std::size_t>(t)] = 100.0;
    r[0] = 110.0;
    r[1] = 101.0;
    r[2] = 105.0;
    r[3] = 108.0;
  }
  lags = {0, 1, 12, 24, 0, 0};
  print({243});
  save({243});
  run(1, 243, 3, false, true);
  const std::string o = out.text(), u = udg.text();
  EXPECT_TRUE(has(o, "\n  Date     Conc -  1 later- 12 later- 24 later- 12 later-\n"
                     "           Final     Final     Final     Final  24 later \n")) << o;
  // 10 %, (110 - 101) / 101, (110 - 105) / 105, (110 - 108) / 108, (108 - 105) / 105.
  EXPECT_TRUE(has(o, "\n  Jan       10.00      8.91      4.76      1.85      2.86\n")) << o;
  EXPECT_TRUE(has(u, "r01.d2y1y.aar.all:  0.2857142857E+01\n")) << u;
  EXPECT_TRUE(has(u, "r01.lag24.aar.all:  0.1851851852E+01\n"));
  const auto sar = lines(file("sar"));
  ASSERT_EQ(sar.size(), 14u);
  EXPECT_EQ(sar[0], "date\tSA_revision\tSA_rev(1)\tSA_rev(12)\tSA_rev(24)\tSA_rev(1yr-2yr)");
  std::string dash = "----";
  for (int j = 0; j < 5; ++j) dash += "\t" + std::string(23, '-');
  EXPECT_EQ(sar[1], dash);
  const auto f = fields(sar[13]);
  ASSERT_EQ(f.size(), 6u);
  EXPECT_EQ(f[0], "199812");
  EXPECT_NEAR(std::atof(f[5].c_str()), 300.0 / 105.0, 1e-12);
}

TEST_F(Prtrev, QuarterlySummary) {
  sermap.speriod = 4;
  positions(100, 3, 103, 103, Date{1998, 2});
  print({244});
  run();
  const std::string o = out.text(), u = udg.text();
  EXPECT_TRUE(has(o, "\n  Quarters:\n  1st       XXXXX     XXXXX\n  2nd        1.00      0.50\n")) << o;
  EXPECT_FALSE(has(o, "Months:"));
  EXPECT_TRUE(has(u, "r01.lag00.aar.p02: 2nd  0.1000000000E+01\n")) << u;
  EXPECT_TRUE(has(u, "r01.lag00.aar.p04: 4th  0.9615384615E+00\n"));
}

TEST_F(Prtrev, HingesOfAColumnWithoutRevisions) {
  lags[2] = 3;  // no run three periods later: nothing to revise
  print({244});
  run(1, 243, 2);
  const std::string o = out.text(), u = udg.text();
  EXPECT_TRUE(has(u, "r01.lag03.aar.all: -0.9990000000E+03\n")) << u;
  EXPECT_TRUE(has(u, "r01.lag03.hinge.min: -0.9990000000E+03\n"));
  EXPECT_TRUE(has(u, "r01.lag03.hinge.max: -0.9990000000E+03\n"));
  EXPECT_TRUE(has(o, "\n  Min        0.00      0.00     XXXXX\n")) << o;
}

// The three tables against their layouts, each on a page of its own.
TEST_F(Prtrev, GoldenTables) {
  print({243, 244, 245});
  run();
  prtfix::expect_golden(out.text(), "r1_tables.txt", "../golden/stability");
}

// Without page headers the headings still open each table.
TEST_F(Prtrev, HeadingsWithoutPageHeaders) {
  pgctl.pgflag = false;
  print({243, 244, 245});
  run();
  const std::string o = out.text();
  EXPECT_EQ(count(o, "  Date     Conc -  1 later-\n"), 2) << o;  // R 1 and R 1.S
  EXPECT_EQ(count(o, "  Date  Concurrent      Final   Revision\n"), 1);
  EXPECT_EQ(count(o, "  Date       Final    1 later   Revision\n"), 1);
  EXPECT_FALSE(has(o, "PAGE"));
}

TEST_F(Prtrev, SaveFiles) {
  save({243, 245});
  run(1, 243, 1, true);
  const std::string tab(1, '\t'), d23(23, '-');
  const auto sar = lines(file("sar"));
  ASSERT_EQ(sar.size(), 5u);
  EXPECT_EQ(sar[0], "date\tSA_revision\tSA_rev(1)");
  EXPECT_EQ(sar[1], "----" + tab + d23 + tab + d23);
  const double want[3][2] = {{1.0, 50.0 / 100.5}, {0.0, 0.0}, {-100.0 / 104.0, -999.0}};
  for (int t = 0; t < 3; ++t) {
    const auto f = fields(sar[static_cast<std::size_t>(t + 2)]);
    ASSERT_EQ(f.size(), 3u);
    EXPECT_EQ(f[0], std::to_string(199801 + t));
    for (int j = 0; j < 2; ++j) EXPECT_NEAR(std::atof(f[static_cast<std::size_t>(j + 1)].c_str()), want[t][j], 1e-12);
  }
  for (bool g : {false, true}) {
    SCOPED_TRACE(g ? "graphics copy" : "save file");
    const auto sae = lines(file("sae", g));
    ASSERT_EQ(sae.size(), 5u);
    EXPECT_EQ(sae[0], "date\tConc_SA\tFinal_SA\tConc(01)_SA");
    EXPECT_EQ(sae[1], "----" + tab + d23 + tab + d23 + tab + d23);
    const auto f = fields(sae[2]);
    ASSERT_EQ(f.size(), 4u);
    EXPECT_EQ(f[0], "199801");
    EXPECT_NEAR(std::atof(f[1].c_str()), 100.0, 1e-12);
    EXPECT_NEAR(std::atof(f[2].c_str()), 101.0, 1e-12);
    EXPECT_NEAR(std::atof(f[3].c_str()), 100.5, 1e-12);
  }
  EXPECT_FALSE(exists("sar", true));  // the revision file never goes to the graphics
}

// An estimate lag k later exists only for an end point l with l + k at
// most the last adjusted end point (adjend 103): with lags 1 and 2 the
// estimates file holds the stored values where a run reached, and -999.0
// (missing), not the store's empty 0.0, where none did: lag 2 of the
// third end point (102 + 2 > 103).
TEST_F(Prtrev, EstimatesThatNoRunMadeAreSavedAsMissing) {
  save({245});
  lags[2] = 2;
  rvarr.salat[1][2] = 100.25;
  rvarr.salat[2][2] = 102.5;
  rvarr.salat[3][1] = 103.5;
  run(1, 243, 2);
  const auto sae = lines(file("sae"));
  ASSERT_EQ(sae.size(), 5u);
  EXPECT_EQ(sae[0], "date\tConc_SA\tFinal_SA\tConc(01)_SA\tConc(02)_SA");
  const double want[3][4] = {{100.0, 101.0, 100.5, 100.25}, {102.0, 102.0, 102.0, 102.5}, {104.0, 103.0, 103.5, -999.0}};
  for (int t = 0; t < 3; ++t) {
    const auto f = fields(sae[static_cast<std::size_t>(t + 2)]);
    ASSERT_EQ(f.size(), 5u);
    EXPECT_EQ(f[0], std::to_string(199801 + t));
    for (int j = 0; j < 4; ++j)
      EXPECT_NEAR(std::atof(f[static_cast<std::size_t>(j + 1)].c_str()), want[t][j], 1e-12) << t << " " << j;
  }
}

TEST_F(Prtrev, GraphicsCopyWithoutASaveRequest) {
  run(1, 243, 1, true);
  EXPECT_FALSE(exists("sae"));
  EXPECT_FALSE(exists("sar"));
  EXPECT_TRUE(has(file("sae", true), "date\tConc_SA\tFinal_SA\tConc(01)_SA\n"));
  EXPECT_TRUE(has(grf.text(), "ahst")) << grf.text();
}

TEST_F(Prtrev, UnopenableSaveFileEndsTheRun) {
  save({243});
  std::filesystem::remove_all(dir_);
  prtrev(rvarr.salat, rvarr.sacon, hstopt.hstart, 1, 243, 1, lags.data(), 0, false, false);
  EXPECT_TRUE(runctl.errflg);
}

}  // namespace
