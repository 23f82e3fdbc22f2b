// The printed line of an F test of a group of regressors, with given
// values: the heading on the output file and in the log, the line in its
// columns (df1, a comma and df2 in columns 35 to 43, F in 16 columns and
// the p-value in 13, two decimals each), the 34/35-character label, the
// lines of a test not computed or all fixed, the diagnostics key, and the
// heading held back under -n.  Expected lines are laid out from the line
// templates, column by column.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "../output/prtfix.h"
#include "core/runrec.h"
#include "hvlimits.h"
#include "regarima/chitst.h"

namespace {

using namespace hv;

// s made col - 1 characters long, so that the next field starts at
// column col (a tab back over the end of s overwrites it).
std::string at(std::string s, int col) {
  s.resize(static_cast<std::size_t>(col - 1), ' ');
  return s;
}

const std::string HEADS =
    at(at(at(" Regression Effect", 40) + "df", 51) + "F-statistic", 66) + "P-Value\n";
// The output heading with rules of 71 dashes, after the blank line that -r
// leaves out and the blank line of the title's record.
const std::string OUTHDR = "\n\n F Tests for Trading Day Regressors \n " + std::string(71, '-') +
                           "\n" + HEADS + " " + std::string(71, '-') + "\n";
// The log's heading: the title closed by a colon, the column heads, and a
// rule broken under each column head.
const std::string LOGHDR = "\n F Tests for Trading Day Regressors:\n" + HEADS + " " +
                           std::string(17, '-') + std::string(18, ' ') + std::string(7, '-') +
                           std::string(7, ' ') + std::string(11, '-') + std::string(4, ' ') +
                           std::string(7, '-') + "\n";
// "   6, 150" in columns 35-43, F 2.50 in 44-59, p 0.03 in 60-72.
const std::string NUMS = "   6, 150" + std::string(12, ' ') + "2.50" + std::string(9, ' ') + "0.03\n";
// The key: "ftest$", the label, ": ", then df1 and df2 each after a blank
// in four columns (29 characters in all for this label), then F and p.
const std::string KEY = std::string("ftest$Trading Day: ") + " " + "   6" + " " + " 150";

class Prtft : public prtfix::PrintTest {
 protected:
  void SetUp() override {
    PrintTest::SetUp();
    iounit.udgunt = udg.unit();
    iounit.logunt = log.unit();
  }
  void call(bool lprt, bool& lhdr, bool lsav, bool llog, int idf, const std::string& label,
            int info = 0) {
    prtft(lprt, lhdr, 71, lsav, llog, idf, label, "Trading Day", info, 6, 150, 2.5, 0.0312);
  }
  hvtest::Capture udg{52};
  hvtest::Capture log{53};
};

TEST_F(Prtft, HeadingLineKeyAndLogCopy) {
  bool lhdr = true;
  call(true, lhdr, true, true, 3, "Trading Day");
  EXPECT_FALSE(lhdr);
  const std::string line = at(" Trading Day", 35) + NUMS;
  EXPECT_EQ(out.text(), OUTHDR + line);
  EXPECT_EQ(log.text(), LOGHDR + line);
  const std::string key = udg.text();
  ASSERT_EQ(key.substr(0, 29), KEY);
  ASSERT_EQ(key.size(), 29u + 46u + 1u);
  EXPECT_EQ(key[29], ' ');
  EXPECT_EQ(key[52], ' ');
  EXPECT_DOUBLE_EQ(std::strtod(key.substr(29, 23).c_str(), nullptr), 2.5);
  EXPECT_DOUBLE_EQ(std::strtod(key.substr(52).c_str(), nullptr), 0.0312);
  // A second test: no heading again.
  call(true, lhdr, false, false, 3, "Stock Trading Day");
  EXPECT_EQ(out.text(), OUTHDR + line + at(" Stock Trading Day", 35) + NUMS);
}

struct LineCase {
  const char* what;
  std::string label;
  int idf, info;
  std::string line;  // the output file's line(s)
  bool key;
};

class PrtftLine : public Prtft, public ::testing::WithParamInterface<LineCase> {};

TEST_P(PrtftLine, Layout) {
  const LineCase& c = GetParam();
  bool lhdr = false;
  call(true, lhdr, true, true, c.idf, c.label, c.info);
  EXPECT_EQ(out.text(), c.line) << c.what;
  EXPECT_EQ(log.text(), c.line) << c.what;
  EXPECT_EQ(!udg.text().empty(), c.key) << c.what;
}

const std::string L34(34, 'x'), L35(35, 'y');

INSTANTIATE_TEST_SUITE_P(
    Cases, PrtftLine,
    ::testing::Values(
        // The numbers start in column 35, over the label's last character.
        LineCase{"a label of 34 characters stays on its line", L34, 1,
                 0, " " + L34.substr(0, 33) + NUMS, true},
        LineCase{"a label of 35 characters puts the numbers on the next line", L35, 1, 0,
                 " " + L35 + "\n" + at("", 35) + NUMS, true},
        LineCase{"every coefficient fixed", "Trading Day", NOTSET, 0,
                 at(" Trading Day", 41) + "All coefficients fixed\n", false},
        LineCase{"not computed: no statistic to save", "Trading Day", 1, 2,
                 at(" Trading Day", 52) + "Not tested\n", false}));

// Under -n the heading is held back and lhdr stays set, so that a later
// test without -n still has it.
TEST_F(Prtft, HeadingHeldBackUnderN) {
  runctl.noprnt = true;
  bool lhdr = true;
  call(true, lhdr, false, true, 1, "Trading Day");
  EXPECT_TRUE(lhdr);
  const std::string line = at(" Trading Day", 35) + NUMS;
  EXPECT_EQ(out.text(), line);
  EXPECT_EQ(log.text(), line);
  runctl.noprnt = false;
  pgctl.rflag = true;
  call(true, lhdr, false, false, 1, "Trading Day");
  EXPECT_FALSE(lhdr);
  EXPECT_EQ(out.text(), line + OUTHDR.substr(1) + line);
  EXPECT_EQ(log.text(), line);
}

// Without lprt only the heading (still printed while lhdr) and the key.
TEST_F(Prtft, HeadingWithoutTheLine) {
  bool lhdr = true;
  call(false, lhdr, true, false, 1, "Trading Day");
  EXPECT_FALSE(lhdr);
  EXPECT_EQ(out.text(), OUTHDR);
  EXPECT_EQ(log.text(), "");
  EXPECT_EQ(udg.text().substr(0, 29), KEY);
}

}  // namespace
