// Test-result keys.  Expected lines from their layouts: the chi-squared
// line is the key, the label, ": ", df in i4 and the statistic and p-value
// each after a blank in e22.15; the final groups are "n" key ": " and the
// count in i3, then key, the line number in two digits, ": " and the
// titles joined by " + ", a line closed by " + " when the next title does
// not fit below 78 characters.
#include <array>
#include <string>
#include <vector>

#include "capture.h"
#include "core/runrec.h"
#include "core/strlst.h"
#include "hvlimits.h"
#include "output/prtfix.h"
#include "results/tstkey.h"

namespace {

using namespace hv;

class Tstkey : public ::testing::Test {
 protected:
  void SetUp() override {
    prtfix::reset_records();
    iounit.udgunt = udg.unit();
    iounit.logunt = log.unit();
    iounit.errunt = err.unit();
    filpool.scrunt = err.unit();
  }
  void TearDown() override { prtfix::reset_records(); }
  hvtest::Capture udg{60};
  hvtest::Capture err{61};
  hvtest::Capture log{62};
};

// The number of lines of a text.
int nlines(const std::string& t) {
  int n = 0;
  for (char c : t) n += c == '\n';
  return n;
}

TEST_F(Tstkey, ChiLineAndTheLogCopy) {
  bool hdr = true;
  savchi(true, true, hdr, 63, 1, "Trading Day", false, 6, 12.5, 0.05, "Regressors", "chi$");
  EXPECT_EQ(udg.text(), "chi$Trading Day:    6  0.125000000000000E+02  0.500000000000000E-01\n");
  // The log copy: the heading asked for (a blank line, the title line
  // after its own blank line, rules of 63 dashes round the column heads),
  // then the line, df in columns 35-38, the statistic in 39-54, the
  // p-value in 55-67.
  const std::string rule = " " + std::string(63, '-') + "\n";
  const std::string heads = " Regression Effect" + std::string(18, ' ') + "df" +
                            std::string(6, ' ') + "Chi-Square" + std::string(6, ' ') + "P-Value\n";
  EXPECT_EQ(log.text(), "\n\n Chi-squared Tests for Groups of Regressors\n" + rule + heads + rule +
                            " Trading Day" + std::string(22, ' ') + "   6" +
                            std::string(11, ' ') + "12.50" + std::string(9, ' ') + "0.05\n");
  EXPECT_TRUE(hdr);  // the copy does not clear it
}

struct ChiCase {
  const char* what;
  bool lsav, llog;
  int idf;
  bool line;
  int logcalls;
};

class TstkeyChi : public Tstkey, public ::testing::WithParamInterface<ChiCase> {};

TEST_P(TstkeyChi, WhenTheLineIsWritten) {
  const ChiCase& c = GetParam();
  bool hdr = false;
  savchi(c.lsav, c.llog, hdr, 60, c.idf, "User-defined", false, 2, 1.0, 0.5, "Regressors",
         "chitst$");
  EXPECT_EQ(!udg.text().empty(), c.line) << c.what;
  // Each log copy is one line: no heading asked, and "All coefficients
  // fixed" for a test not computed.
  EXPECT_EQ(nlines(log.text()), c.logcalls) << c.what;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, TstkeyChi,
    ::testing::Values(ChiCase{"not computed (or all fixed): no key line", true, false, NOTSET, false, 0},
                      ChiCase{"not computed, still the log's line", true, true, NOTSET, false, 1},
                      ChiCase{"no diagnostics switch", false, false, 1, false, 0},
                      ChiCase{"keys and no log", true, false, 3, true, 0}));

struct GrpCase {
  const char* what;
  std::vector<std::string> titles;
  std::vector<std::string> want;
};

class TstkeyFnrg : public Tstkey, public ::testing::WithParamInterface<GrpCase> {};

TEST_P(TstkeyFnrg, Lines) {
  const GrpCase& c = GetParam();
  std::string list(PGRPCR, ' ');
  std::array<int, PGRP + 1> ptrs{};
  ptrs[0] = 1;
  int n = 0;
  for (const auto& t : c.titles) addstr(t, PGRP, list, ptrs.data(), n);
  svfnrg("finalreg", n, list, ptrs.data(), n);
  EXPECT_FALSE(runctl.errflg);
  std::string want;
  for (const auto& l : c.want) want += l + "\n";
  EXPECT_EQ(udg.text(), want) << c.what;
}

const std::string T40(40, 'a'), T34(34, 'b'), T35(35, 'c');

INSTANTIATE_TEST_SUITE_P(
    Cases, TstkeyFnrg,
    ::testing::Values(
        GrpCase{"one group", {"Trading Day"}, {"nfinalreg:   1", "finalreg01: Trading Day"}},
        GrpCase{"no group: count 1 and one empty line", {}, {"nfinalreg:   1", "finalreg01: "}},
        GrpCase{"two on one line",
                {"Trading Day", "Easter[8]"},
                {"nfinalreg:   1", "finalreg01: Trading Day + Easter[8]"}},
        // 40 + 3 + 34 = 77 stays below 78; 40 + 3 + 35 = 78 does not.
        GrpCase{"just fits", {T40, T34}, {"nfinalreg:   1", "finalreg01: " + T40 + " + " + T34}},
        GrpCase{"wraps with a trailing ' + '",
                {T40, T35, "Easter[8]"},
                {"nfinalreg:   2", "finalreg01: " + T40 + " + ", "finalreg02: " + T35 + " + Easter[8]"}}));

}  // namespace
