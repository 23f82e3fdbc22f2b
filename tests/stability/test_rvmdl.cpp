// The model tables of a revision history, R 7, R 9, R 9.A and R 9.B, with
// their ending dates, on collections set directly.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "revfix.h"
#include "stability/hstreg.h"
#include "stability/revtbl.h"

namespace {

using namespace hv;
using revfix::count;
using revfix::fields;
using revfix::has;
using revfix::lines;

// The model tables: three revision-table rows from 1998.Jan, four runs.
class Rvmdl : public revfix::RevTest {
 protected:
  // The base SetUp() goes first, and the collections are then filled for runs 1 to 4. A test that
  // needs another span calls positions() again.
  void SetUp() override {
    RevTest::SetUp();
    positions(100, 3, 103, 103, Date{1998, 1});
    // Each value carries its run number, so a shifted row shows up: run 1 has -101 and 211, run 4
    // has -104 and 214.
    for (int t = 1; t <= 4; ++t) {
      ll[static_cast<std::size_t>(t)] = -100.0 - t;
      aic[static_cast<std::size_t>(t)] = 210.0 + t;
      mdl[static_cast<std::size_t>(t)] = Vrnmdl{0, 1, 1, 0, 1, 1};
    }
    // Marks run 2 as having no model, which the table shows as "no model" and the saved file as
    // "none".
    mdl[2].p = NOTSET;
  }
  // Options and coefficients reach prhmdl() through the global records, so a test must set them
  // before calling this. A failed ASSERT leaves only this helper; the test body goes on.
  void run(bool lvorne = true, bool lgraf = false) {
    prhmdl(ll.data(), aic.data(), mdl.data(), albl, tlbl, lvorne, lgraf, 2);
    ASSERT_FALSE(runctl.errflg) << err.text();
  }
  // One extra element because runs count from 1; slot 0 is not filled.
  std::array<double, PHRUN + 1> ll{}, aic{};
  std::array<Vrnmdl, PHRUN + 1> mdl{};
  Armlbl albl;
  Tdlbl tlbl;
};

// The ending date of the headings is the last revision-table row,
// 1998.Mar, one period later when the likelihoods or the forecasts are
// asked, also without R 7.
TEST_F(Rvmdl, EndingDates) {
  struct Case {
    const char* what;
    bool aic, fcst;
    const char* ends;
  } cases[] = {{"neither", false, false, "ending dates  1:1998 to  3:1998"},
               {"aic", true, false, "ending dates  1:1998 to  4:1998"},
               {"fcst alone", false, true, "ending dates  1:1998 to  4:1998"}};
  print({261, 264});
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Output of the earlier cases stays in the capture, so each case looks only at what follows
    // this offset.
    const std::size_t o0 = out.text().size();
    hstopt.hstaic = c.aic;
    hstopt.hstfc = c.fcst;
    // The forecast lag is set in all cases, so hstfc alone decides whether forecasts are asked.
    hstopt.nfstep = 1;
    hstopt.hfstep[1] = 1;
    run();
    const std::string o = out.text().substr(o0);
    // With aic the R 7 heading carries the dates as well as the model table's, hence two; without
    // it one heading is left.
    EXPECT_EQ(count(o, c.ends), c.aic ? 2 : 1) << o;
    EXPECT_EQ(has(o, " R 7.  Likelihood statistics"), c.aic);
  }
}

TEST_F(Rvmdl, LikelihoodsAndModels) {
  hstopt.hstaic = true;
  print({261, 264});
  save({261, 264});
  run();
  const std::string o = out.text();
  const std::string b9(9, ' '), b15(15, ' ');
  // The likelihood is right-aligned under its heading: 9 blanks and 14 letters take the same 23
  // columns as 15 blanks and "-101.000".
  EXPECT_TRUE(has(o, "\n   Span End" + b9 + "Log Likelihood" + b15 + "AICC\n"
                     "   --------" + b9 + "--------------" + b15 + "----\n"
                     "   1998.Jan" + b15 + "-101.000" + std::string(11, ' ') + "211.000\n")) << o;
  // The fourth run has its own row, one month past the last revision-table row.
  EXPECT_TRUE(has(o, "\n   1998.Apr" + b15 + "-104.000" + std::string(11, ' ') + "214.000\n"));
  EXPECT_TRUE(has(o, "\n   1998.Jan     (0 1 1)(0 1 1)\n   1998.Feb     no model\n")) << o;
  const auto lkh = lines(file("lkh"));
  // Two heading lines and four runs, so run t is at index t + 1 and lkh[5] is run 4.
  ASSERT_EQ(lkh.size(), 6u);
  EXPECT_EQ(lkh[0], "date\tLog_Likelihood\tAICC");
  EXPECT_EQ(lkh[1], "------\t" + std::string(23, '-') + "\t" + std::string(23, '-'));
  const auto f = fields(lkh[5]);
  EXPECT_EQ(f[0], "199804");
  // Compared as numbers, so the test does not depend on how the file writes its digits.
  EXPECT_NEAR(std::atof(f[1].c_str()), -104.0, 1e-12);
  EXPECT_NEAR(std::atof(f[2].c_str()), 214.0, 1e-12);
  const auto smh = lines(file("smh"));
  ASSERT_EQ(smh.size(), 6u);
  EXPECT_EQ(smh[0], "date\tVORNE_Model");
  // Dates here take the 1998.Jan form, unlike the 199804 form of the likelihood file.
  EXPECT_EQ(smh[2], "1998.Jan\t(0 1 1)(0 1 1)");
  EXPECT_EQ(smh[3], "1998.Feb\tnone");
}

// No table is requested for printing or saving; lgraf alone brings out the graphics copy of lkh,
// while the ordinary file stays absent. lvorne is off, and no smh copy is expected.
TEST_F(Rvmdl, GraphicsAloneWritesTheLikelihoodCopy) {
  hstopt.hstaic = true;
  run(false, true);
  EXPECT_FALSE(exists("lkh"));
  EXPECT_EQ(lines(file("lkh", true)).size(), 6u);
  EXPECT_FALSE(exists("smh", true));
}

TEST_F(Rvmdl, ArmaCoefficients) {
  hstopt.hstarm = true;
  hstopt.ncoef = 2;
  albl.lbl[1] = "Nonseasonal MA[1]";
  albl.len[1] = 17;
  // Longer than the 25-character print column, so the table shows "A label longer than twent",
  // while the saved heading keeps the full text.
  albl.lbl[2] = "A label longer than twenty-five characters[12]";
  albl.len[2] = static_cast<int>(albl.lbl[2].size());
  for (int t = 1; t <= 4; ++t) {
    // Indexed by run, then by coefficient, both from 1. The first coefficient changes with the run
    // and the second is constant, so swapped columns would be noticed.
    armhst.cof[static_cast<std::size_t>(t)][1] = 0.1 * t;
    armhst.cof[static_cast<std::size_t>(t)][2] = -0.5;
  }
  print({266});
  save({266});
  run(false);
  const std::string o = out.text();
  EXPECT_TRUE(has(o, "\n  Span End" + std::string(11, ' ') + "Nonseasonal MA[1]   A label longer than twent\n"
                     "  --------   " + std::string(25, '-') + "   " + std::string(25, '-') + "\n"
                     "  1998.Jan" + std::string(20, ' ') + "0.100000" + std::string(19, ' ') + "-0.500000\n")) << o;
  const auto amh = lines(file("amh"));
  ASSERT_EQ(amh.size(), 6u);
  EXPECT_EQ(amh[0], "date\tNonseasonal MA[1]\tA label longer than twenty-five characters[12]");
  EXPECT_EQ(amh[1], "------\t" + std::string(23, '-') + "\t" + std::string(23, '-'));
  // Index 4 is run 3 after the two heading lines, hence 0.1 * 3.
  EXPECT_NEAR(std::atof(fields(amh[4])[1].c_str()), 0.3, 1e-12);
}

// Trading-day coefficients group by group, a page every 45 rows.
TEST_F(Rvmdl, TradingDayCoefficients) {
  // Replaces the span from SetUp() with 60 monthly runs, 1995.Jan to 1999.Dec, enough to pass one
  // page of 45 rows.
  positions(100, 59, 159, 159, Date{1995, 1});
  hstopt.hsttd = true;
  tlbl.ngrp = 2;
  tlbl.gname[1] = "Trading Day";
  tlbl.glen[1] = 11;
  // Labels and coefficients run on across the groups: the first two belong to group 1 and the
  // third to group 2. The group counts add up to ncof.
  tlbl.gcnt[1] = 2;
  tlbl.gname[2] = "Leap Year";
  tlbl.glen[2] = 9;
  tlbl.gcnt[2] = 1;
  tlbl.ncof = 3;
  // The empty first entry lets the labels be indexed from 1 like the tables they fill.
  const char* lb[] = {"", "Mon", "A much longer label", "Leap Year"};
  for (std::size_t i = 1; i <= 3; ++i) {
    tlbl.lbl[i] = lb[i];
    tlbl.len[i] = static_cast<int>(tlbl.lbl[i].size());
  }
  // The value depends on the coefficient and not on the run, so each column can be recognised on
  // every page.
  for (int t = 1; t <= 60; ++t)
    for (std::size_t i = 1; i <= 3; ++i) tdhst.cof[static_cast<std::size_t>(t)][i] = 0.01 * static_cast<double>(i);
  print({267});
  save({267});
  run(false);
  const std::string o = out.text();
  // Each group has 45 rows up to 1998.Sep on its first page and the other 15 on its second, so two
  // groups give four headings.
  EXPECT_EQ(count(o, " R 9.B regARIMA trading day coefficients"), 4) << o;  // 60 rows: 2 pages a group
  EXPECT_EQ(count(o, "     Group  1 : Trading Day\n"), 2);
  const std::string b12(12, ' ');
  // Labels are cut to the 17-character column here: "A much longer label" loses its last two
  // letters.
  EXPECT_TRUE(has(o, "\n  Span End" + std::string(17, ' ') + "Mon   A much longer lab\n"
                     "  --------   -----------------   -----------------\n"
                     "  1995.Jan" + b12 + "0.010000" + b12 + "0.020000\n")) << o;
  // Row 46 opens the second page of the group.
  EXPECT_TRUE(has(o, "  1998.Sep" + b12 + "0.010000" + b12 + "0.020000\n1        Test series"));
  const auto tdh = lines(file("tdh"));
  // The saved file is neither paged nor split by group: two heading lines, then one row per run
  // with all three coefficients.
  ASSERT_EQ(tdh.size(), 62u);
  // Each column name joins group and label with a dot, and the label is not cut.
  EXPECT_EQ(tdh[0], "Span End\tTrading Day.Mon\tTrading Day.A much longer label\tLeap Year.Leap Year");
  EXPECT_EQ(tdh[1], "------\t" + std::string(23, '-') + "\t" + std::string(23, '-') + "\t" + std::string(23, '-'));
  // Index 61 is run 60, and field 3 is the one coefficient of the second group, 0.01 * 3.
  const auto f = fields(tdh[61]);
  EXPECT_EQ(f[0], "199912");
  EXPECT_NEAR(std::atof(f[3].c_str()), 0.03, 1e-12);
}

}  // namespace
