// ssphdr and ssftst: the S 0 summary of the sliding spans with its keys,
// and the table of the D 8 tests of each span with M7 and the marks of
// identifiable seasonality.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <string>

#include "capture.h"
#include "core/runrec.h"
#include "input/gtinpt.h"
#include "records/adjopt.h"
#include "records/optrec.h"
#include "records/tstrec.h"
#include "stability/sspans.h"

namespace {

using namespace hv;

// Pins one passage of a capture, so a test need not spell out the rest of the output.
bool has(const std::string& text, const std::string& piece) { return text.find(piece) != std::string::npos; }

// ssphdr and ssftst take most of their input from global records and write to unit numbers, so the
// fixture sets those records and points the units at captures. The expected texts start from 1974,
// period 1, with 12 periods a year.
class Ssphdr : public hvtest::MessageTest {
 protected:
  // Some tests call this again midway to get fresh records. The captures are not emptied by it, so
  // text from an earlier summary is still there when the next one is checked.
  void SetUp() override {
    MessageTest::SetUp();
    set_defaults();
    iounit.outunt = out.unit();
    iounit.udgunt = udg.unit();
    sscom = Sscom{};
    sscom.ssny = 12;
    sscom.ssper = 1;
    sscom.ssyr = 1974;
    // Row 13 is January of the second year, one year after the first span starts. With this value
    // the summary prints no comparison date.
    sscom.ssfrow = 13;
    // Slot 0 of the first index is unused; the five cutoffs sit at 1 to 5.
    for (std::size_t k = 1; k <= 5; ++k) sspopt.sscutt[k][0] = SSCUT0[k];
    adjopt.tslmod = 0;
  }
  // The records are global and would carry over into the next test, including the tstrec values
  // that TestsOfEachSpan fills in.
  void TearDown() override {
    set_defaults();
    sscom = Sscom{};
    tstrec = Tstrec{};
    MessageTest::TearDown();
  }
  // The codes are read from element 1, so callers put NOTSET in element 0, and nfix counts the
  // codes after it.
  void header(int numspans, bool lnspan, int fixmdl = 0, const std::array<int, 5>& codes = {},
              int nfix = 0) {
    ssphdr("ukdriver deaths", 0, numspans, 96, codes.data(), nfix, false, false, fixmdl, false, lnspan,
           false, true, true);
  }
  hvtest::Capture out{42};
  hvtest::Capture udg{43};
};

TEST_F(Ssphdr, SummaryAndKeys) {
  header(4, false);
  const std::string o = out.text();
  EXPECT_TRUE(has(o, "\n\n  Sliding spans analysis\n\n  S 0.   Summary of options selected for this run\n\n\n"
                     "  Number of spans :     4                \n"
                     "  Length of spans :    96                \n"
                     "  Month of first observation in first span :     1\n"
                     "  Year  of first observation in first span :  1974\n"
                     "  Name of series being adjusted : ukdriver\n"))
      << o;
  EXPECT_FALSE(has(o, "WARNING"));
  EXPECT_FALSE(has(o, "comparison :"));
  // The ssa key gives number of spans, length, starting period and year, in that order.
  EXPECT_EQ(udg.text(),
            "sspans: yes\nssa:     4   96    1 1974\nsscut:    3.00   2.00   3.00   3.00   3.00\n"
            "sstd: no\nssdiff: no\n");
}

// The same three spans are blamed on the user or on the series length, depending on lnspan alone.
TEST_F(Ssphdr, FewerSpansWarningNamesItsCause) {
  header(3, true);
  EXPECT_TRUE(has(out.text(), "  Number of spans :     3   (set by user)\n"));
  EXPECT_TRUE(has(out.text(), "\n WARNING: By choice of the user, fewer than four spans have been used\n"
                              "          to compile the measures generated below.\n"))
      << out.text();
  SetUp();
  header(3, false);
  EXPECT_TRUE(has(out.text(), "\n WARNING: Due to the series length, fewer than four spans"));
}

TEST_F(Ssphdr, HeldFixedAndLaterComparison) {
  // fixmdl=yes: the model line, and no list of the fixreg codes.
  header(4, false, 1, {NOTSET, 1, 4, NOTSET, NOTSET}, 2);
  EXPECT_TRUE(has(out.text(), "  regARIMA model coefficients held fixed during sliding spans analysis.\n"));
  // This has to be checked before the second summary below, which does print that heading into the
  // same capture.
  EXPECT_FALSE(has(out.text(), "Regressors held fixed"));
  SetUp();
  // Rows count from January 1974: two years of 12 plus 3 gives 27, which agrees with the year and
  // period set next.
  sscom.ssfrow = 27;  // March of the third year
  sscom.ssfyr = 1976;
  sscom.ssfper = 3;
  header(4, false, 0, {NOTSET, 1, 4, NOTSET, NOTSET}, 2);
  const std::string o = out.text();
  EXPECT_TRUE(has(o, "  Regressors held fixed during sliding spans analysis:\n    -  Trading Day\n    -  Outliers\n"))
      << o;
  EXPECT_TRUE(has(o, "  Month of first observation used in sliding spans comparison :     3\n"
                     "  Year  of first observation used in sliding spans comparison :  1976\n"))
      << o;
}

TEST_F(Ssphdr, QuarterlyAndShortSpans) {
  sscom.ssny = 4;
  // With four periods a year, row 5 is again one year after the start.
  sscom.ssfrow = 5;
  sscom.sstd = -2;
  sscom.sshol = -2;
  header(4, false);
  const std::string o = out.text();
  EXPECT_TRUE(has(o, "  Quarter of first observation in first span :     1\n"
                     "  Year    of first observation in first span :  1974\n"));
  EXPECT_TRUE(has(o, "\n ERROR: Length of sliding span is too short for trading day and holiday estimation.\n"
                     "        At least five years of data are needed.\n"))
      << o;
  // Another periodicity: neither the month nor the quarter lines.
  SetUp();
  sscom.ssny = 1;
  header(4, false);
  // (the capture holds both summaries: the quarterly lines once, no month line)
  const std::string o2 = out.text();
  // "Quarter " is 8 characters long, so the first match of the shorter text must lie inside the
  // quarterly line.
  EXPECT_EQ(o2.find("of first observation in first span"), o2.find("Quarter of first observation in first span") + 8);
  // First and last match coincide, so the second summary added no quarterly line.
  EXPECT_EQ(o2.find("Year    of first"), o2.rfind("Year    of first"));
  EXPECT_FALSE(has(o2, "Month of first"));
}

TEST_F(Ssphdr, FixedTradingDayNoteToOutputAndErrorFile) {
  sscom.sstd = -1;
  header(4, false);
  const std::string note = "\n NOTE: Since the trading day coefficients are fixed in the sliding spans\n";
  EXPECT_TRUE(has(out.text(), note)) << out.text();
  EXPECT_TRUE(has(err.text(), note));
}

// M7 is the square root of the mean of 7/Fs and 3Fm/Fs, each capped at 9, where Fs is the first
// argument and Fm the second.
TEST(Ssm7, ClosedForm) {
  // min(7/0.5, 9) = 9 and min(3 x 2 / 0.5, 9) = 9: sqrt(9) = 3.
  EXPECT_DOUBLE_EQ(ssm7(0.5, 2.0), 3.0);
  // 7/10 = 0.7 and 6/10 = 0.6: sqrt(0.65).
  EXPECT_NEAR(ssm7(10.0, 2.0), std::sqrt(0.65), 1e-15);
  // A stable F that is unset or zero gives the unset value; zero could not serve as the divisor.
  EXPECT_DOUBLE_EQ(ssm7(DNOTST, 2.0), DNOTST);
  EXPECT_DOUBLE_EQ(ssm7(0.0, 2.0), DNOTST);
}

TEST_F(Ssphdr, TestsOfEachSpan) {
  const std::array<double, 5> fs{0.0, 0.5, 10.0, 20.0, DNOTST}, fm{0.0, 2.0, 2.0, 1.0, DNOTST};
  const std::array<int, 5> id{0, 0, 1, 2, NOTSET};
  for (std::size_t j = 1; j <= 4; ++j) {
    tstrec.spfsd8[j] = fs[j];
    tstrec.spfmsf[j] = fm[j];
    tstrec.spids[j] = id[j];
  }
  ssftst(4, true, true);
  const std::string o = out.text();
  // (5x,a20,6x,4(2x,f8.2,3x)): the blanks that close a record are not written.
  EXPECT_TRUE(has(o, "     Summary of tests for stable and moving seasonality from table D8 for each span\n\n"
                     "                                   Span 1       Span 2       Span 3       Span 4\n"
                     "     Stable seasonality              0.50        10.00        20.00      -999.00\n \n"
                     "     Moving seasonality              2.00         2.00         1.00      -999.00\n \n"
                     "     m7                              3.00         0.81         0.50      -999.00\n \n"
                     "     Identifiable seasonality?        yes          ???           no             \n \n"
                     "\n          yes = Identifiable seasonality probably present\n"
                     "          ??? = Identifiable seasonality probably not present\n"
                     "           no = Identifiable seasonality not present\n"))
      << o;
  // (a,4(3x,f8.2)) and (a,4(8x,a3)); the fourth span had no test.
  EXPECT_EQ(udg.text(),
            "ssfstab:       0.50      10.00      20.00    -999.00\n"
            "ssfmov:       2.00       2.00       1.00    -999.00\n"
            "ssm7:       3.00       0.81       0.50    -999.00\n"
            "ssident:        yes        ???         no           \n");
}

}  // namespace
