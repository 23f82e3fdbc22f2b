// rmatot, rmotrv, chkorv and rvrghd: the outlier regressors of the model
// the history runs start from and table 241 of their actions, printed and
// saved.  A monthly model from 1990.Jan; position 96 is 1997.Dec.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "capture.h"
#include "core/filpool.h"
#include "core/runrec.h"
#include "output/tblcat.h"
#include "records/rgmodel.h"
#include "regarima/rgvars.h"
#include "regarima/snaps.h"
#include "results/savfix.h"
#include "stability/history.h"

namespace {

using namespace hv;
using Strs = std::vector<std::string>;

class Rvotl_ : public savfix::SaveTest {
 protected:
  void SetUp() override {
    SaveTest::SetUp();
    rgmdsc = Rgmdsc{};
    rgmnum.nrxy = 0;
    rgmnum.regcof.fill(DNOTST);
    rgmdsc.mspbeg = Date{1990, 1};
    rgmdsc.nspobs = 120;
    rgmsto().mdl = Mdlpart{};
    rvotl = Rvotl{};
    iounit.outunt = out.unit();
    pgctl.pgflag = false;
  }
  void TearDown() override {
    rgmdsc = Rgmdsc{};
    rvotl = Rvotl{};
    SaveTest::TearDown();
  }
  static void add(const char* name, int type, double b, bool fix = false) {
    adrgef(b, name, type >= 16 && type != 55 ? "Automatically Identified Outliers" : "User-defined Outliers",
           type, fix, true);
    ASSERT_FALSE(runctl.errflg);
  }
  static Strs cols() {
    Strs v;
    for (int i = 1; i <= rgmdsc.ncolnm; ++i) v.emplace_back(column_name(i));
    return v;
  }
  Strs saved() {
    fclose(su);
    su = 0;
    return lines("out.rot");
  }
  std::string printed() const { return out.text(); }
  hvtest::Capture out{42};
  int su = 0;
  bool hdpend = true, lnone = true;
  const Date beg{1990, 1};
};

const std::string HEAD =
    "\n\n Actions on regARIMA outlier regressors from full data span\n\n"
    "    Ending Date     Action         Outliers\n"
    "    -----------     ------         --------\n";
const Strs SHEAD{"date\taction\tregressors", "----\t------\t----------"};

TEST_F(Rvotl_, AutoKeepsTheEarlyOutliers) {
  add("LS1996.Apr", 17, 0.25);  // 20 periods before 1997.Dec
  add("LS1997.Jun", 17, 0.5);   // 6 periods before
  rmatot(0, HOTAUT, 12, 96, beg, su, false, true, true, hdpend, lnone);
  ASSERT_FALSE(runctl.errflg);
  EXPECT_EQ(cols(), (Strs{"LS1996.Apr"}));
  EXPECT_EQ(rgmdsc.coltyp[1], 14);
  EXPECT_DOUBLE_EQ(rgmnum.regcof[1], 0.25);
  // The model the runs start from holds it too.
  EXPECT_EQ(rgmsto().mdl.nb, 1);
  EXPECT_EQ(rgmsto().mdl.coltyp[1], 14);
  EXPECT_FALSE(hdpend);
  EXPECT_FALSE(lnone);
  EXPECT_EQ(printed(), HEAD + "    1997.Dec        kept           LS1996.Apr\n"
                              "    1997.Dec        deleted(auto)  LS1997.Jun\n");
  Strs want = SHEAD;
  want.insert(want.end(), {"1997.Dec\tkept\tLS1996.Apr", "1997.Dec\tdeleted(auto)\tLS1997.Jun"});
  EXPECT_EQ(saved(), want);
}

TEST_F(Rvotl_, RemoveDeletesEveryAutomaticOutlier) {
  add("AO1992.Mar", 13, 0.1);  // not automatic: stays
  add("LS1996.Apr", 17, 0.25);
  add("TC1997.Jun", 40, 0.5);
  rmatot(0, HOTRMV, 12, 96, beg, su, false, false, true, hdpend, lnone);
  EXPECT_EQ(cols(), (Strs{"AO1992.Mar"}));
  Strs want = SHEAD;
  want.insert(want.end(), {"1997.Dec\tkept\tnone", "1997.Dec\tdeleted(auto)\tTC1997.Jun+LS1996.Apr"});
  EXPECT_EQ(saved(), want);
  EXPECT_EQ(printed(), "");
  // No automatic outlier: nothing at all.
  hdpend = lnone = true;
  rmatot(0, HOTRMV, 12, 96, beg, su, false, true, true, hdpend, lnone);
  EXPECT_TRUE(hdpend);
  EXPECT_TRUE(lnone);
}

TEST_F(Rvotl_, LongListsContinue) {
  // Six names of 10 characters: four fit the 80 columns with room for the
  // first two fields, the rest continue with those fields blank.
  for (const char* n : {"LS1991.Jan", "LS1991.Feb", "LS1991.Mar", "LS1991.Apr", "LS1991.May", "LS1991.Jun"})
    add(n, 17, 0.1);
  rmatot(0, HOTRMV, 12, 96, beg, su, false, true, false, hdpend, lnone);
  EXPECT_EQ(printed(), HEAD + "    1997.Dec        deleted(auto)  LS1991.Jun+LS1991.May+LS1991.Apr+LS1991.Mar+\n" +
                           std::string(35, ' ') + "LS1991.Feb+LS1991.Jan\n");
}

TEST_F(Rvotl_, LaterOutliersRemovedAndStored) {
  add("AO1995.Jan", 13, 0.1);
  add("rp1997.Jun-1998.Jun", 15, 0.3, true);  // crosses 1997.Dec
  add("LS1998.Mar", 14, 0.2);
  rmotrv(beg, 96, 0, rvotl, true, su, true, true, hdpend, lnone);
  EXPECT_EQ(cols(), (Strs{"AO1995.Jan"}));
  ASSERT_EQ(rvotl.rvonum, 2);
  // Visited from the last column: the level shift first.
  const std::string names = rvotl.rvonam.substr(0, static_cast<std::size_t>(rvotl.rvoptr[2] - 1));
  EXPECT_EQ(names, "LS1998.Mar" "rp1997.Jun-1998.Jun");
  EXPECT_DOUBLE_EQ(rvotl.rvocof[1], 0.2);
  EXPECT_FALSE(rvotl.rvofix[1]);
  EXPECT_DOUBLE_EQ(rvotl.rvocof[2], 0.3);
  EXPECT_TRUE(rvotl.rvofix[2]);
  EXPECT_FALSE(lnone);
  EXPECT_EQ(printed(), HEAD + "    1997.Dec        deleted        LS1998.Mar+rp1997.Jun-1998.Jun\n");
  Strs want = SHEAD;
  want.push_back("1997.Dec\tdeleted\tLS1998.Mar+rp1997.Jun-1998.Jun");
  EXPECT_EQ(saved(), want);
}

TEST_F(Rvotl_, NothingAfterTheFirstRun) {
  add("AO1995.Jan", 13, 0.1);
  rmotrv(beg, 96, 0, rvotl, true, su, true, true, hdpend, lnone);
  EXPECT_EQ(cols(), (Strs{"AO1995.Jan"}));
  EXPECT_EQ(rvotl.rvonum, 0);
  EXPECT_TRUE(lnone);
  EXPECT_EQ(printed().find("deleted"), std::string::npos);
  Strs want = SHEAD;
  want.push_back("1997.Dec\tdeleted\tnone");
  EXPECT_EQ(saved(), want);
}

TEST_F(Rvotl_, PutBackWhenTheRunReachesThem) {
  add("LS1998.Mar", 14, 0.2);
  add("TC1998.Jun", 39, 0.4);
  rmotrv(beg, 96, 0, rvotl, true, su, false, false, hdpend, lnone);
  ASSERT_EQ(rvotl.rvonum, 2);
  // The run ending 1998.Apr (100) reaches the level shift.
  rgmdsc.regset = 3;
  chkorv(beg, 100, rvotl, su, false, 0, true, true, hdpend, true);
  EXPECT_EQ(cols(), (Strs{"LS1998.Mar"}));
  EXPECT_EQ(rgmdsc.coltyp[1], 14);
  EXPECT_DOUBLE_EQ(rgmnum.regcof[1], 0.2);
  EXPECT_EQ(rgmdsc.regset, 2);
  EXPECT_EQ(rgmsto().mdl.nb, 1);
  EXPECT_EQ(rvotl.rvonum, 1);
  EXPECT_EQ(printed(), HEAD + "    1998.Apr        added          LS1998.Mar\n");
  Strs want = SHEAD;
  want.push_back("1998.Apr\tadded\tLS1998.Mar");
  EXPECT_EQ(saved(), want);
}

TEST_F(Rvotl_, AnAdditiveOutlierAtTheRunsEndWins) {
  // A stored TC and a model AO at 1998.Mar (99), the end of the run.
  add("TC1998.Mar", 39, 0.4);
  rmotrv(beg, 96, 0, rvotl, true, su, false, false, hdpend, lnone);
  add("AO1998.Mar", 13, 0.7);
  chkorv(beg, 99, rvotl, su, false, 0, true, false, hdpend, false);
  ASSERT_FALSE(runctl.errflg);
  EXPECT_EQ(cols(), (Strs{"AO1998.Mar"}));
  EXPECT_DOUBLE_EQ(rgmnum.regcof[1], 0.7);
  // The TC waits in the store; nothing was added to the table.
  EXPECT_EQ(rvotl.rvonum, 1);
  EXPECT_EQ(printed(), "");
}

TEST_F(Rvotl_, UnreadableNameEndsTheRun) {
  add("LS1998.Mar", 17, 0.2);
  // Letters that name no outlier kind.
  rgmdsc.colchr.replace(0, 2, "XX");
  rmatot(0, HOTRMV, 12, 96, beg, su, false, false, false, hdpend, lnone);
  EXPECT_TRUE(runctl.errflg);
}

}  // namespace
