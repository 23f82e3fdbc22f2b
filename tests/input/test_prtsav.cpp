// The print, save and savelog arguments.
#include <gtest/gtest.h>

#include <string>

#include "records/logsw.h"
#include "input/prtsav.h"
#include "rdrfix.h"
#include "core/runrec.h"
#include "output/tblcat.h"

namespace {

using namespace hv;

class PrintSave : public hvtest::ReaderTest {
 protected:
  void SetUp() override {
    ReaderTest::SetUp();
    ASSERT_TRUE(table_block("tessel", base, n));
    d10 = find_table(false, base, n, "d10");
    d12 = find_table(false, base, n, "d12");
    ASSERT_GT(d10, 0);
    ASSERT_GT(d12, 0);
    set_table_defaults(false, 0);
    logsw.fill(false);
  }
  void TearDown() override {
    set_table_defaults(false, 0);
    logsw.fill(false);
    ReaderTest::TearDown();
  }
  // The piece was written by the case (since open() or mark()), on the
  // screen and in the error file both.
  bool has(const std::string& piece) { return said(piece); }
  // The case wrote exactly one report.
  bool one_report() {
    const std::string t = scr_since();
    return t.find("ERROR") != std::string::npos && t.find("ERROR") == t.rfind("ERROR");
  }
  // Every table of the block but the named ones has the flag of level lvl.
  void expect_level(int lvl, int skip1, int skip2) {
    for (int t = base + 1; t <= base + n; ++t) {
      if (t == skip1 || t == skip2) continue;
      EXPECT_EQ(tblflg.prttab[static_cast<std::size_t>(t)], prtlvl[static_cast<std::size_t>(t)][static_cast<std::size_t>(lvl)]) << t;
    }
  }
  int base = 0, n = 0, d10 = 0, d12 = 0;
};

TEST_F(PrintSave, LevelsApplyAfterTheNames) {
  for (const char* text : {"(brief +d10 -D12)", "(-d12 BRIEF, d10)"}) {
    SCOPED_TRACE(text);
    set_table_defaults(false, 0);
    open(std::string(text) + " next");
    bool lok = true;
    gtprnt(base, n, lok);
    EXPECT_TRUE(lok);
    EXPECT_TRUE(tblflg.prttab[static_cast<std::size_t>(d10)]);
    EXPECT_FALSE(tblflg.prttab[static_cast<std::size_t>(d12)]);
    expect_level(LVLBRF, d10, d12);
    EXPECT_EQ(std::string(toktext()), "next");
    uclose(INUNIT);
  }
  // Under -n a single name prints that table and nothing else of the block.
  runctl.noprnt = true;
  open("d10");
  bool lok = true;
  gtprnt(base, n, lok);
  EXPECT_TRUE(tblflg.prttab[static_cast<std::size_t>(d10)]);
  expect_level(LVLNON, d10, 0);
  uclose(INUNIT);
  runctl.noprnt = false;
  // An empty list sets the block from the starting level.
  open("()");
  gtprnt(base, n, lok);
  expect_level(LVLDEF, 0, 0);
  EXPECT_TRUE(lok);
}

TEST_F(PrintSave, PrintErrorsLeaveTheLevelUnapplied) {
  tblflg.prttab.fill(true);
  open("(,d10) (bogus) = x (d10");
  bool lok = true;
  gtprnt(base, n, lok);
  EXPECT_FALSE(lok);
  expect_level(LVLALL, 0, 0);  // the flags from before stay
  EXPECT_TRUE(has(" ERROR:  Found a NULL value; check your commas.\n"));
  EXPECT_TRUE(one_report()) << scr_since();
  mark();
  gtprnt(base, n, lok);
  EXPECT_TRUE(has(" ERROR:  Print or level argument is not defined.\n"
                  "         Check the available table names and levels for this spec.\n"));
  EXPECT_TRUE(one_report()) << scr_since();
  // A prefix that is neither "+" nor "-" in a single value: reported, and
  // the word after it is then taken for a table.
  mark();
  gtprnt(base, n, lok);
  EXPECT_TRUE(has(" ERROR:  Prefix must be \"+\", \"-\", or nothing.\n"));
  EXPECT_TRUE(has(" ERROR:  Print or level argument is not defined.\n"));
  // The end of the input inside a list.
  mark();
  gtprnt(base, n, lok);
  EXPECT_TRUE(has(" ERROR:  Unexpected EOF\n"));
  EXPECT_TRUE(one_report()) << scr_since();
  EXPECT_FALSE(runctl.errflg);
}

TEST_F(PrintSave, SaveAndSavelogNamesAndCodes) {
  const int d11 = find_table(true, base, n, "d11");
  ASSERT_GT(d11, 0);
  EXPECT_EQ(find_table(true, base, n, "seasadj"), d11);
  tblflg.savtab.fill(false);
  open("(d10 D11 seasadj) (m7, Q) m7 armacmatrix");
  bool lok = true;
  gtsave(base, n, lok);
  EXPECT_TRUE(lok);
  int nset = 0;
  for (bool b : tblflg.savtab) nset += b ? 1 : 0;
  EXPECT_EQ(nset, 2);
  EXPECT_TRUE(tblflg.savtab[static_cast<std::size_t>(d10)]);
  EXPECT_TRUE(tblflg.savtab[static_cast<std::size_t>(d11)]);

  gtsvlg(28, 20, lok);  // the tessel keys
  EXPECT_TRUE(lok);
  for (int k = 1; k <= NLOGSW; ++k) EXPECT_EQ(logsw[static_cast<std::size_t>(k)], k == 35 || k == 40) << k;
  EXPECT_EQ(logkey(35), "m7");
  EXPECT_EQ(logcod(84), "imt");

  EXPECT_EQ(scr_since(), "");
  gtsvlg(74, 20, lok);  // the composite block has indm7, not m7
  EXPECT_FALSE(lok);
  EXPECT_TRUE(one_report()) << scr_since();
  EXPECT_TRUE(has(" ERROR:  Savelog argument is not defined.\n"
                  "         Check the available diagnostics for this spec.\n"));
  lok = true;
  mark();
  gtsave(base, n, lok);  // a table of another spec's block
  EXPECT_FALSE(lok);
  EXPECT_TRUE(one_report()) << scr_since();
  EXPECT_TRUE(has(" ERROR:  Save argument is not defined.\n"
                  "         Check the available table names for this spec.\n"));
}

}  // namespace
