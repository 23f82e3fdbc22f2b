// Table headers: the second title lines and the notes chosen by the table
// part, class and option code.  The expected texts are those the header
// must print for the settings of each case.
#include <gtest/gtest.h>

#include <array>
#include <functional>
#include <string>

#include "capture.h"
#include "prtfix.h"
#include "output/tblprt.h"

namespace {

using namespace hv;

// Fixture for the header routines, which take most of their input from global records such as
// adjopt, rgefkd and trnopt, not from arguments. Each test sets those records, calls tblsub or
// tblhdr, and compares the text returned or captured. Settings stay in the records until the next
// reset, so their order in a test matters.
class Header : public prtfix::PrintTest {
 protected:
  void SetUp() override {
    PrintTest::SetUp();
    pgctl.pgflag = false;
    vec.fill(DNOTST);
  }
  // Returns the second title line for one part, class and option. The part goes in through
  // adjopt.tblprt, the other two as arguments. It is written here, after a case's own settings, so
  // a case cannot change the part by its set function.
  std::string sub(int part, int cls, int opt) {
    adjopt.tblprt = part;
    std::string line;
    // Starting at -1 means that a line reported as made without its length being set fails the
    // check below.
    int len = -1;
    bool made = false;
    tblsub(line, len, cls, opt, made);
    EXPECT_EQ(made, len > 0);
    return made ? line.substr(0, static_cast<std::size_t>(len)) : "<none>";
  }
  // Stands in for the daily weights wherever a test is not about them.
  std::array<double, 8> vec{};
};

TEST_F(Header, SecondTitleLines) {
  struct Case {
    std::function<void()> set;
    int part, cls, opt;
    const char* want;
  };
  // The order of the rows matters: the length check after the loop picks the longest line by its
  // index.
  const Case cases[] = {
      {[] {}, 1, 5, 1, "<none>"},
      {[] { trnopt.pradj = 2; }, 1, 2, 1, "     Length of month adjustments."},
      {[] { trnopt.pradj = 3; trnopt.nprtyp = 1; }, 1, 2, 1,
       "     Length of quarter  and prior adjustments."},
      {[] { trnopt.pradj = 2; xrgopt.xregst = 1; xrgopt.xhastd = true; adjopt.maeast = 2; }, 1, 3,
       1, "     (Prior, irregular regression, Tessel Easter adjustments applied to A1)"},
      {[] { adjopt.maeast = 2; }, 1, 3, 1, "     ( Tessel Easter adjustments applied to A1)"},
      {[] { rgefkd.rgnlom = 1; sermap.speriod = 4; }, 1, 5, 1,
       "     (includes length of quarter regressor)"},
      {[] { rgefkd.rgao = 1; rgefkd.rgls = 1; rgefkd.rgnls = 2; rgefkd.rgnrmp = 1; }, 1, 8, 1,
       "     (AO, LS, ramp outliers included)"},
      {[] { rgefkd.rgnrmp = 1; rgefkd.rgnls = 1; }, 1, 12, 1, "      ( ramp outliers included)"},
      {[] {}, 1, 18, 1, "      (regARIMA holiday factors applied to A1)"},
      {[] { rgefkd.rgtd = 1; adjopt.pritd = 1; }, 2, 1, 1,
       "     (adjusted for regARIMA, prior trading day factors)"},
      {[] { adjopt.pritd = 1; }, 2, 1, 1, "<none>"},
      {[] { xrgopt.xregst = 2; adjopt.maeast = 1; }, 2, 15, 1,
       "  First pass - Estimating irregular regression and Tessel Easter effects"},
      // The longest line: eight blanks, combined trading day, holiday, the
      // four outlier kinds and user-defined effects: 105 characters.
      {[] {
         // Trading day is "combined" because both rgtd and pritd are set. With rgnls at 2 and
         // rgnrmp at 1, both LS and ramp are named.
         rgefkd.rgtd = 1; adjopt.pritd = 1; rgefkd.hlrmv = true; rgefkd.rghol = 1;
         tslopt.fnlls = tslopt.fnltc = tslopt.fnlao = tslopt.fnlusr = true;
         rgefkd.rgnls = 2; rgefkd.rgnrmp = 1;
       },
       4, 11, 2,
       "        (also adjusted for combined trading day, holiday, LS, ramp, TC, AO outlier, "
       "user-defined effects)"},
      {[] { tslopt.fnltc = true; }, 4, 11, 1, "      (also adjusted for TC outlier)"},
      {[] { tslopt.fnlls = true; }, 4, 11, 1, "<none>"},
      {[] { adjopt.tslmod = 1; }, 5, 3, 1, "     (D13 with 0.0 substituted whenever C17 = 0)"},
      {[] { adjopt.tslmod = 0; }, 5, 3, 1, "     (D13 with 1.0 substituted whenever C17 = 0)"},
      {[] {}, 6, 1, 1, "<none>"},
      // Items are joined with a comma, each with its own leading blank.
      {[] { adjopt.maeast = 2; rgefkd.rghol = 1; }, 1, 16, 1,
       "      (includes Tessel Easter, regARIMA holiday)"},
      {[] { rgefkd.rghol = 1; }, 1, 16, 1, "      (includes regARIMA holiday)"},
      {[] { trnopt.pradj = 2; rgefkd.rgao = 1; adjopt.maeast = 2; }, 2, 1, 1,
       "     (adjusted for prior, regARIMA, Tessel Easter factors)"},
  };
  for (const Case& c : cases) {
    // Reset before set, so that nothing a previous row switched on adds words to this row's line.
    prtfix::reset_records();
    c.set();
    EXPECT_EQ(sub(c.part, c.cls, c.opt), c.want) << "part " << c.part << " class " << c.cls;
  }
  // Guards the expected text itself: row 12, counting from 0, must stay the 105-character one. A
  // row inserted before it shifts the index.
  EXPECT_EQ(std::string_view(cases[12].want).size(), 105u);
}

TEST_F(Header, Notes) {
  struct Case {
    std::function<void()> set;
    int part, cls, opt, sp;
    const char* want;  // the lines after the span lines
  };
  const Case cases[] = {
      {[] { adjopt.sfcur = 3; }, 2, 10, 1, 12, "  Seasonal filter    3 x 5 moving average\n"},
      {[] { adjopt.sfsum = 2; adjopt.sfper[5] = 3; }, 2, 5, 1, 12,
       "  Seasonal filter    Different moving averages used for each month\n"},
      // The first period's own code takes no part; a period of 1 names the
      // filter in use.
      {[] { adjopt.sfsum = 2; adjopt.sfper[1] = 3; adjopt.sfcur = 3; }, 2, 5, 1, 12,
       "  Seasonal filter    3 x 5 moving average\n"},
      {[] { adjopt.sfcur = 9; }, 2, 10, 1, 12, "  Seasonal filter     moving average\n"},
      {[] { adjopt.sfcur = 2; adjopt.shrink = 2; }, 4, 10, 1, 12,
       "  Seasonal filter    3 x 3 moving average\n"
       "  Local shrinkage technique applied to seasonal.\n"},
      {[] {}, 4, 10, 2, 12, ""},
      {[] { adjopt.sglow = 1.5; adjopt.sgupp = 2.5; }, 2, 17, 1, 12,
       "  Lower sigma limit    1.50\n  Upper sigma limit    2.50\n"},
      {[] { serspn.nbcst = 12; }, 2, 1, 1, 12, "  Includes 12 backcasts.\n"},
      {[] { adjopt.mcdval = 3; }, 6, 1, 1, 12, "  MCD filter         3 x 1 moving average\n"},
      {[] { adjopt.mcdval = 9; }, 6, 1, 1, 12, "  MCD filter         6 x 2 moving average\n"},
      {[] { rgefkd.rgao = 1; rgefkd.rgtc = 1; }, 5, 2, 1, 12, "  AO & TC outliers removed\n"},
      {[] { frcopt.frctyp = 2; frcopt.frclam = 1.0; frcopt.frcrho = 0.5; }, 4, 11, 2, 12,
       "  Regression method used, with lambda =  1.0000000, rho =  0.5000000.\n"},
      {[] { hstopt.revpct = false; frcopt.frcrnd = true; }, 7, 9, 1, 12,
       "  Type of revision: Difference\n"
       "  Rounded indirect seasonally adjusted series used in this analysis.\n"},
      {[] { adjopt.maeast = 1; }, 1, 1, 1, 12, ""},
      {[] { adjopt.maeast = 1; }, 0, 1, 1, 12, "  First pass - Estimating Tessel Easter effects\n"},
  };
  for (const Case& c : cases) {
    prtfix::reset_records();
    // Assigned after the reset, as is the output unit below, so both hold whatever the reset puts
    // in the records.
    pgctl.pgflag = false;
    // A new capture for each row keeps the output of earlier rows out of the comparison.
    hvtest::Capture o(57);
    iounit.outunt = o.unit();
    c.set();
    adjopt.tblprt = c.part;
    tblhdr(c.cls, c.opt, xrgopt.xregst, 12, Date{1990, 1}, c.sp, vec.data(), "Title");
    std::string t = o.text();
    // Twelve monthly observations from January 1990 end in December 1990.
    std::string span = "  From  1990.Jan to 1990.Dec\n  Observations         12\n";
    std::size_t at = t.find(span);
    // Must stop here on failure: npos plus the span's length would wrap round to a small offset
    // and compare unrelated text.
    ASSERT_NE(at, std::string::npos) << t;
    // Compares everything up to the end of the output, so an empty want demands that no note
    // follows the span.
    EXPECT_EQ(t.substr(at + span.size()), c.want) << "part " << c.part << " class " << c.cls;
  }
}

TEST_F(Header, DailyWeightsAndPriorPageHeadings) {
  adjopt.tblprt = 1;
  // Weights are read from index 1, Monday, to index 7, Sunday; the leading 0 is not printed.
  std::array<double, 8> w{0, 1.1, 1.0, 1.0, 1.0, 1.0, 0.95, 0.95};
  tblhdr(4, 1, 0, 12, Date{1990, 1}, 12, w.data(), "T");
  std::string t = out.text();
  EXPECT_NE(t.find("  Prior daily weights   Mon     Tue     Wed    Thur     Fri     Sat     Sun\n"
                   "                      1.100   1.000   1.000   1.000   1.000   0.950   0.950\n"),
            std::string::npos)
      << t;
  // (19 blanks, then each weight in eight columns.)
  // The temporary prior-adjustment table opens its own page, named by the
  // prior series; with -r no heading, but the page number still grows.
  pgctl.pgflag = true;
  // The name is padded to 64 characters, and tmplen marks the 6 in use. The heading must end right
  // after "tmpser", without the padding.
  priadj.tmpnam = "tmpser" + std::string(58, ' ');
  priadj.tmplen = 6;
  hvtest::Capture o(58);
  iounit.outunt = o.unit();
  tblhdr(2, 2, 0, 12, Date{1990, 1}, 12, vec.data(), "T");
  EXPECT_EQ(o.text().substr(0, 56), "1        Test series            PAGE   1, SERIES tmpser\n");
  // The heading shows page 1 and the counter then stands at 2, so it moves on once the number is
  // taken.
  EXPECT_EQ(pgctl.pagen, 2);
  pgctl.rflag = true;
  tblhdr(2, 3, 0, 12, Date{1990, 1}, 12, vec.data(), "T");
  EXPECT_EQ(pgctl.pagen, 3);
  // The first heading fills characters 0 to 55, with its own "SERIES" at 42. Searching from 60
  // skips it and finds only a heading written by the second call.
  EXPECT_EQ(o.text().find("SERIES", 60), std::string::npos);
}

}  // namespace
