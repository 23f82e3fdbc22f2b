// The comparison of the sliding spans on stores set directly: the
// maximum difference of one row with its classes, turning point and sign
// change (ssmxpd), the tallies of a kind (ssstat), the percentages of S 2
// (pctrit), the breakdowns of S 3 (btrit, sshist), the S 7 list with its
// footnotes and key (mlist, wrtmss, ssfnot, mkssky) and S 1 (ssrng).
// Expected values are worked by hand from the definitions in each case.
#include <gtest/gtest.h>

#include <unistd.h>

#include <array>
#include <cmath>
#include <filesystem>
#include <string>

#include "capture.h"
#include "core/runrec.h"
#include "core/vecutl.h"
#include "input/gtinpt.h"
#include "output/tblcat.h"
#include "output/ttlwrd.h"
#include "records/adjopt.h"
#include "records/logsw.h"
#include "records/optrec.h"
#include "stability/ssap.h"

namespace {

using namespace hv;

bool has(const std::string& text, const std::string& piece) { return text.find(piece) != std::string::npos; }
int count(const std::string& text, const std::string& piece) {
  int n = 0;
  for (std::size_t p = text.find(piece); p != std::string::npos; p = text.find(piece, p + 1)) ++n;
  return n;
}

// Three spans of 96 months from 1990.Jan (rows 1 .. 120), compared from
// row 13 to row 108; the cut-offs of the defaults with their levels.
class Ssap : public hvtest::MessageTest {
 protected:
  void SetUp() override {
    MessageTest::SetUp();
    set_defaults();
    iounit.outunt = out.unit();
    iounit.udgunt = udg.unit();
    iounit.logunt = log.unit();
    pgctl.pgflag = false;
    ssdiff = Ssdiff{};
    layout(1990, 1, 12, 3, 96);
    for (std::size_t c = 1; c <= 5; ++c)
      for (std::size_t l = 0; l < 4; ++l)
        sspopt.sscutt[c][l] = SSCUT0[c] + static_cast<double>(c == 4 ? 2 * l : l) + (c == 4 && l == 3 ? 1.0 : 0.0);
    adjopt.tslmod = 0;
    for (auto& col : x) col.fill(DNOTST);
    for (auto& row : md) row.fill(DNOTST);
  }
  void TearDown() override {
    set_defaults();
    sscom = Sscom{};
    ssdiff = Ssdiff{};
    MessageTest::TearDown();
  }
  void layout(int yr, int per, int ny, int ns, int len) {
    sscom = Sscom{};
    sscom.ssyr = yr;
    sscom.ssper = per;
    sscom.ssny = ny;
    sscom.ssntot = (ns - 1) * ny + len;
    sscom.ssfrow = ny + per;
    sscom.ssfyr = yr + 1;
    sscom.ssfper = per;
    const int v = sscom.ssntot - ny - ny;  // rows ssfrow .. sslim - 1
    sscom.ssncmp = {0, v, v, v, v - 1, v - ny};
    ssdiff.sslim = sscom.ssntot + per - ny;
  }
  // Every span covers its own rows with the value v.
  void cover(int ns, int len, double v) {
    for (int j = 1; j <= ns; ++j)
      for (int r = sscom.ssper + (j - 1) * sscom.ssny; r <= sscom.ssper + (j - 1) * sscom.ssny + len - 1; ++r)
        x[static_cast<std::size_t>(j)][static_cast<std::size_t>(r)] = v;
  }
  hvtest::Capture out{42};
  hvtest::Capture udg{43};
  hvtest::Capture log{44};
  Ssmat x{};
  Sskmat md{};
};

// One row, by hand: md from the smallest and largest span value, the
// levels reached against 3 4 5 6 (kind 1) or 3 5 7 10 (kind 4), a
// reversal larger than 1 (percent of the earlier value for levels) and
// values on both sides of 100 (0 for changes).
TEST_F(Ssap, OneRow) {
  struct Case {
    const char* what;
    std::array<double, 4> v;
    int nspan, k, chgtyp;
    bool sanpos;
    double saabmn;
    double md;  // DNOTST: not computable
    int lev, tp, sgn;
  };
  const double D = DNOTST;
  const Case cases[] = {
      // 4 / 99 = 4.04 %: class 2; the reversal -4 is 3.88 % of 103.
      {"100 103 99", {100, 103, 99, D}, 3, 1, 0, false, 0, 400.0 / 99.0, 2, 1, 1},
      // 0.5 %; the reversal -0.3 is 0.30 % of 100.5; all on one side of 100.
      {"100 100.5 100.2", {100, 100.5, 100.2, D}, 3, 1, 0, false, 0, 0.5, 0, 0, 0},
      // The smallest value not positive: against |max| = 5.
      {"min <= 0", {-2, 5, 3, D}, 3, 1, 0, false, 0, 140.0, 4, 1, 0},
      // Straddling zero in an additive adjustment: against saabmn = 50.
      {"straddles", {-10, 10, 5, D}, 3, 3, 0, true, 50.0, 40.0, 4, 1, 0},
      // Two spans: no turning point can be seen.
      {"two spans", {100, 105, D, D}, 2, 1, 0, false, 0, 5.0, 3, 0, 0},
      // The adjusted series has no sign change, even across 100.
      {"kind 3", {90, 110, 95, D}, 3, 3, 0, false, 0, 20.0 / 90.0 * 100.0, 4, 1, 0},
      // Equal values: 0, never unstable.
      {"equal", {101, 101, 101, D}, 3, 1, 0, false, 0, 0.0, 0, 0, 0},
      // Changes: differences, sign against 0; 4 reaches 3 only (3 5 7 10).
      {"changes", {-1, 3, 2, D}, 3, 4, 1, false, 0, 4.0, 1, 0, 1},
      // Nothing to divide by: max 0, or saabmn 0.
      {"max 0", {0, -1, -1, D}, 3, 1, 0, false, 0, D, 0, 0, 0},
      {"saabmn 0", {-1, 1, 1, D}, 3, 3, 0, true, 0.0, D, 0, 0, 0},
  };
  const int r = 50;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ssdiff = Ssdiff{};
    layout(1990, 1, 12, 3, 96);
    ssdiff.sanpos = c.sanpos;
    ssdiff.saabmn = c.saabmn;
    for (int j = 1; j <= 4; ++j) x[static_cast<std::size_t>(j)][r] = c.v[static_cast<std::size_t>(j - 1)];
    std::array<int, PSSYR + 1> nyr{};
    std::array<int, PSP + 1> nper{};
    double m = 0.0;
    ssmxpd(x, r, c.k, c.chgtyp, m, nyr.data(), nper.data(), c.nspan, false);
    const auto k = static_cast<std::size_t>(c.k);
    if (c.md == D)
      EXPECT_EQ(m, D);
    else
      EXPECT_NEAR(m, c.md, 1e-12);
    EXPECT_EQ(ssdiff.unslev[k][r], c.lev);
    EXPECT_EQ(ssdiff.tpflg[k][r], c.tp);
    EXPECT_EQ(ssdiff.sgnflg[k][r], c.sgn);
    EXPECT_EQ(ssdiff.ssnun[k], c.lev > 0 ? 1 : 0);
    // The row is compared (February 1994: year index 4, period 2).
    EXPECT_EQ(nyr[4], 1);
    EXPECT_EQ(nper[2], 1);
  }
}

// The tallies of a kind: exact classes, the rows before a later first
// comparison date, the trading-day Februaries, a period without rows.
TEST_F(Ssap, KindTallies) {
  // Span values 100, 100, 104.5 (4.5 %: class 2) in every row of 1994,
  // equal elsewhere.
  cover(3, 96, 100.0);
  for (int r = 49; r <= 60; ++r) x[3][static_cast<std::size_t>(r)] = 104.5;
  ssstat(x, 1, 0, 12, md, 3, false);
  EXPECT_EQ(ssdiff.ssnun[1], 12);
  EXPECT_EQ(ssdiff.ssncls[1][1], 0);
  EXPECT_EQ(ssdiff.ssncls[1][2], 12);
  EXPECT_EQ(ssdiff.ssncls[1][3], 0);
  EXPECT_EQ(ssdiff.nuny[1][4], 12);
  EXPECT_NEAR(ssdiff.avgyr[1][4], 4.5, 1e-12);
  // Each period: 8 compared years, one of them at 4.5.
  EXPECT_NEAR(ssdiff.avgper[1][1], 4.5 / 8.0, 1e-12);
  EXPECT_NEAR(ssdiff.mxavy[1], 4.5, 1e-12);
  EXPECT_EQ(md[1][12], DNOTST);
  EXPECT_EQ(md[1][109], DNOTST);
  EXPECT_EQ(md[1][13], 0.0);

  // A first comparison date two years after span 1's start: 1991 is
  // not compared (NT) yet has its difference.
  sscom.ssfrow = 25;
  x[2][14] = 106.0;
  ssstat(x, 1, 0, 12, md, 3, false);
  EXPECT_EQ(ssdiff.unslev[1][14], -1);
  EXPECT_NEAR(md[1][14], 6.0, 1e-12);
  EXPECT_EQ(ssdiff.nuny[1][1], 0);
  EXPECT_EQ(ssdiff.avgyr[1][1], 0.0);  // a year without compared rows averages 0

  // A period whose rows no span holds averages 0.
  for (int j = 1; j <= 3; ++j)
    for (int r = 1; r <= 120; r += 12) x[static_cast<std::size_t>(j)][static_cast<std::size_t>(r)] = DNOTST;
  ssstat(x, 1, 0, 12, md, 3, false);
  EXPECT_EQ(ssdiff.avgper[1][1], 0.0);

  // Trading-day Februaries of 2001 .. 2008 not divisible by 4 are left out
  // of the compared count (2001, 2002, 2003, 2005, 2006, 2007); 2004 is
  // kept.
  layout(2000, 1, 12, 3, 96);
  cover(3, 96, 100.0);
  x[2][50] = 105.0;  // February 2004: 5 %, trading-day levels 2 3 4 5
  ssstat(x, 2, 0, 12, md, 3, false);
  EXPECT_EQ(sscom.ssncmp[2], 96 - 6);
  EXPECT_EQ(ssdiff.ssnun[2], 1);
  EXPECT_EQ(ssdiff.ssncls[2][4], 1);
  EXPECT_EQ(ssdiff.nunp[2][2], 1);
}

// Four spans of 23 years from period 12: the year index of the last
// compared row is 25.
TEST_F(Ssap, TwentyThreeYearSpans) {
  layout(1950, 12, 12, 4, 276);
  cover(4, 276, 100.0);
  EXPECT_EQ(ssdiff.sslim, 312);
  x[4][311] = 110.0;  // spans 3 and 4 hold row 311
  ssstat(x, 1, 0, 12 + 12 - 1, md, 4, false);
  EXPECT_EQ(ssdiff.nuny[1][25], 1);
  // Rows 301 .. 311 of year index 25 are compared.
  EXPECT_NEAR(ssdiff.avgyr[1][25], 10.0 / 11.0, 1e-12);
  EXPECT_NEAR(ssdiff.mxavy[1], 10.0 / 11.0, 1e-12);
}

TEST_F(Ssap, Changes) {
  cover(3, 96, 100.0);
  x[2][30] = 110.0;
  Ssmat c{};
  sschng(x, c, 3, 1, 120, 1, false);
  EXPECT_EQ(c[1][1], DNOTST);    // no row before the first
  EXPECT_EQ(c[2][13], DNOTST);   // span 2's first row has no change
  EXPECT_NEAR(c[2][30], 10.0, 1e-12);
  EXPECT_NEAR(c[2][31], -100.0 / 11.0, 1e-12);
  sschng(x, c, 3, 1, 120, 12, true);
  EXPECT_EQ(c[1][12], DNOTST);
  EXPECT_NEAR(c[2][42], -10.0, 1e-12);
}

TEST_F(Ssap, Percentages) {
  std::array<std::string, 6> names{"", "Seasonal Factors", "", "Final Seasonally Adjusted Series",
                                   "Month-to-Month Changes in SA Series", "Year-to-Year Changes in SA Series"};
  ssdiff.ssnun = {0, 3, NOTSET, 2, 19, NOTSET};
  sscom.ssncmp = {0, 96, 96, 96, 95, 84};
  // Only the savelog switch: the log alone.
  logsw[LSWSSP] = true;
  pctrit(0, 0, 12, names, "month", ".", false, false, false, false);
  EXPECT_EQ(out.text(), "");
  EXPECT_EQ(udg.text(), "");
  EXPECT_EQ(log.text(),
            "\nSliding Spans: Percentage of months flagged as unstable.\n"
            "  Seasonal Factors :                               3 out of  96 (  3.1 %)\n"
            "  Final Seasonally Adjusted Series :               2 out of  96 (  2.1 %)\n"
            "  Month-to-Month Changes in SA Series :           19 out of  95 ( 20.0 %)\n");
  logsw[LSWSSP] = false;
  // The indirect keys carry two letters.
  pctrit(1, 0, 12, names, "month", ": Indirect seasonal adjustment.", false, true, false, false);
  EXPECT_TRUE(has(udg.text(), "s2.a.per") == false);
  EXPECT_TRUE(has(udg.text(), "s2.ai.per:   3   96    3.125\ns2.ci.per:   2   96    2.083\n")) << udg.text();
  // Quarterly: "quarters"; without seasonal factors (a trend adjustment)
  // only the period-to-period limit.
  ssdiff.ssnun = {0, NOTSET, NOTSET, NOTSET, 1, NOTSET};
  pctrit(0, 0, 4, names, "quarter", ".", true, false, false, false);
  const std::string o = out.text();
  EXPECT_TRUE(has(o, "flag quarters\n      as unstable\n")) << o;
  EXPECT_FALSE(has(o, "15% is too high"));
  EXPECT_TRUE(has(o, "     Month-to-Month Changes in SA Series              35% is too high\n"
                     "                                                      40% is much too high\n"));
  EXPECT_FALSE(has(o, "10% is usually too high"));
}

TEST_F(Ssap, Breakdowns) {
  pgtext.sername.replace(0, 4, "ser1");
  ssdiff.mxavp[1] = 2.0;
  ssdiff.mxavy[1] = 2.0;
  ssdiff.avgper[1][1] = 2.0;
  ssdiff.nunp[1][1] = 3;
  ssdiff.ssncls[1] = {0, 1, 2, 0, 0};
  // Differences: averages under the Absolute Differences heading, keys
  // with the count 0, no class lines or keys.
  btrit(8, 1, 0, "a ", "Seasonal Factors", true, true, true, true);
  sshist(md, 1, 0, "a ", 1, "Seasonal Factors", true, true, true, false, false, true);
  std::string o = out.text(), u = udg.text();
  EXPECT_TRUE(has(o, " S  3.a   Breakdown of the Average Maximum Absolute Differences across spans for \n"
                     "          Seasonal Factors of ser1.\n"))
      << o;
  EXPECT_TRUE(has(o, "          January   :   2.00\n")) << o;
  EXPECT_FALSE(has(o, "AMPD"));
  EXPECT_FALSE(has(o, "Greater than"));
  EXPECT_TRUE(has(u, "s3.a.brk.p01: Jan   0   0.2000000000E+01\n")) << u;
  EXPECT_TRUE(has(u, "s3.a.brk.y01: 1991   0   0.0000000000E+00\n")) << u;
  EXPECT_FALSE(has(u, "thist"));
}

TEST_F(Ssap, BreakdownsForms) {
  pgtext.sername.replace(0, 4, "ser1");
  ssdiff.ssncls[1] = {0, 1, 2, 0, 0};
  // Range too low: averages under the Percent heading, class keys kept.
  btrit(8, 1, 0, "a ", "Seasonal Factors", false, false, true, true);
  sshist(md, 1, 0, "a ", 1, "Seasonal Factors", false, true, true, true, false, false);
  std::string o = out.text(), u = udg.text();
  EXPECT_TRUE(has(o, " S  3.a   Breakdown of the Average Maximum Percent Differences across spans for \n")) << o;
  EXPECT_FALSE(has(o, "Greater than"));
  EXPECT_TRUE(has(u, "s3.a.thist1:   3.0   4.0    1\ns3.a.thist2:   4.0   5.0    2\n"
                     "s3.a.thist3:   5.0   6.0    0\ns3.a.thist4:   6.0          0\n"))
      << u;
}

TEST_F(Ssap, BreakdownsWideAndQuarterlyAndIndirect) {
  // A largest period average of 1234.5: a field of width 6, one decimal.
  ssdiff.mxavp[1] = 1234.5;
  ssdiff.avgper[1][1] = 1234.5;
  btrit(8, 1, 0, "a ", "Seasonal Factors", true, false, true, false);
  EXPECT_TRUE(has(out.text(), "          January   :   0     (AMPD = 1234.5)\n")) << out.text();
  // Quarterly names and keys; the indirect keys carry two letters.
  ssdiff.mxavp[1] = ssdiff.avgper[1][1] = 0.0;
  layout(1990, 1, 4, 3, 32);
  btrit(8, 1, 6, "ai", "Seasonal Factors", true, false, true, true);
  EXPECT_TRUE(has(out.text(), "          Fourth    :   0     (AMPD =   0.0)\n")) << out.text();
  EXPECT_TRUE(has(out.text(), "          Indirect seasonal adjustment\n"));
  EXPECT_TRUE(has(udg.text(), "s3.ai.brk.p04: 4th   0   0.0000000000E+00\n")) << udg.text();
}

// S 7 by hand on four spans of 36 months from 1990.Jan (rows 1 .. 72).
TEST_F(Ssap, List) {
  pgtext.sername.replace(0, 4, "ser1");
  layout(1990, 1, 12, 4, 36);
  cover(4, 36, 100.0);
  x[2][20] = 102.5;  // 2.5 %: level 1 of the trading day (2 3 4 5)
  ssstat(x, 2, 0, 12, md, 4, false);
  // Spans 1 and 2 only (row 13 .. 24 hold spans 1 to 2; pattern 0011).
  std::array<int, 2 * PSPAN + 1> yr{0, 1990, 1991, 1992, 1993, 1992, 1993, 1994, 1995};
  std::array<int, 2 * PSPAN + 1> per{0, 1, 1, 1, 1, 12, 12, 12, 12};
  mlist(x, 2, 0, md, 2, 0, "b ", "Trading Day Factors", 4, yr.data(), per.data(), false);
  const std::string o = out.text();
  EXPECT_TRUE(has(o, " S  7.b   Sliding spans analysis of Trading Day Factors for ser1.\n \n"
                     "             1/1990 -   1/1991 -   1/1992 -   1/1993 -     MAXIMUM           \n"
                     "            12/1992    12/1993    12/1994    12/1995        % DIFF   Footnote\n \n"))
      << o;
  EXPECT_TRUE(has(o, "\n  8-1991     100.00     102.50  *********  *********          2.50      1+    \n")) << o;
  // Span 4 only: three asterisk fields, its value, nine asterisks.
  EXPECT_TRUE(has(o, "\n 12-1995  *********  *********  *********     100.00     *********            \n")) << o;
  // Two pages of 48 rows: the title twice; the key lists level 1 only.
  EXPECT_EQ(count(o, " S  7.b   Sliding"), 2);
  EXPECT_TRUE(has(o, "  Footnotes for Table S7.b :\n  Sliding spans analysis of Trading Day Factors for ser1.\n\n"
                     "    1+ - The maximum percentage difference is greater than or equal to  2.0%\n"
                     "         but less than  3.0%.\n"))
      << o;
  EXPECT_FALSE(has(o, "NT - "));
  EXPECT_FALSE(has(o, "TP - "));
}

TEST_F(Ssap, Footnotes) {
  layout(1990, 1, 12, 3, 96);
  auto& d = ssdiff;
  d.unslev[3][13] = 2;  // the adjusted series at level 2
  d.tpflg[4][14] = d.sgnflg[4][14] = 1;
  d.tpflg[1][15] = d.sgnflg[1][15] = 1;
  d.unslev[1][16] = 2;
  d.tpflg[1][16] = d.sgnflg[1][16] = 1;
  d.unslev[1][1] = -1;
  std::array<std::string, PSSROW + 1> fn{};
  std::array<int, 8> fsw{};
  int nfoot = 0;
  ssfnot(3, 0, fn, fsw, nfoot);
  EXPECT_EQ(fn[13], "    2#    ");
  EXPECT_EQ(nfoot, 1);
  ssfnot(4, 1, fn, fsw, nfoot);
  EXPECT_EQ(fn[14], "  SC, TP  ");
  EXPECT_EQ(nfoot, 2);
  ssfnot(1, 0, fn, fsw, nfoot);
  EXPECT_EQ(fn[15], "  IE, TP  ");
  EXPECT_EQ(fn[16], "IE, TP, 2%");
  EXPECT_EQ(fn[1], "    NT    ");
  EXPECT_EQ(fn[17], "          ");
  EXPECT_EQ(nfoot, 4);  // NT, IE, TP, level 2
  mkssky(fsw, 1, 0);
  const std::string o = out.text();
  EXPECT_TRUE(has(o, "    NT - Observation not included in sliding spans comparisons.\n\n"
                     "    IE - The estimates of this effect are inconsistent for this observation;\n"))
      << o;
  EXPECT_TRUE(has(o, "    TP - Span values for this observation have a turning point.\n\n"
                     "    2% - The maximum percentage difference is greater than or equal to  4.0%\n"
                     "         but less than  5.0%.\n\n \n"))
      << o;
  EXPECT_FALSE(has(o, "1% - "));
}

TEST_F(Ssap, WideValues) {
  layout(1990, 1, 12, 2, 24);
  cover(2, 24, 500.0);
  x[1][5] = 2000000.0;
  ssstat(x, 3, 0, 12, md, 2, false);
  std::array<int, 2 * PSPAN + 1> yr{0, 1990, 1991, 1991, 1992};
  std::array<int, 2 * PSPAN + 1> per{0, 1, 1, 12, 12};
  mlist(x, 3, 0, md, 1, 0, "c ", "Final Seasonally Adjusted Series", 2, yr.data(), per.data(), false);
  const std::string o = out.text();
  EXPECT_TRUE(has(o, "\n  5-1990  0.2000E+07 **********    *********            \n")) << o;
  EXPECT_TRUE(has(o, "\n  1-1991  0.5000E+03 0.5000E+03         0.00            \n")) << o;
}

// S 1 from three spans of one pattern: equal means, the marks, the range.
TEST_F(Ssap, FactorMeans) {
  tblflg.prttab[270] = true;
  tblflg.savtab[270] = true;
  const double pat[13] = {0, 110, 108, 104, 101, 96, 92, 90, 92, 96, 99, 104, 108};
  for (int j = 1; j <= 3; ++j)
    for (int r = 1 + 12 * (j - 1); r <= 96 + 12 * (j - 1); ++r)
      x[static_cast<std::size_t>(j)][static_cast<std::size_t>(r)] = pat[(r - 1) % 12 + 1];
  bool lrange = false;
  ssrng(x, 0, lrange, 3, 0, true);
  EXPECT_TRUE(lrange);
  const std::string o = out.text(), u = udg.text();
  EXPECT_TRUE(has(o, "\n                                                 Max %    All \n"
                     "             Span 1      Span 2      Span 3      Diff.   Spans\n\n"
                     " January     110.00 max  110.00 max  110.00 max   0.00  110.00 max\n\n"))
      << o;
  EXPECT_TRUE(has(o, " July         90.00 min   90.00 min   90.00 min   0.00   90.00 min\n")) << o;
  EXPECT_TRUE(has(o, "    Span 1          90.00         110.00          20.00\n")) << o;
  EXPECT_TRUE(has(o, "  All spans         90.00         110.00          20.00\n")) << o;
  EXPECT_TRUE(has(u, "ssran.p01: Jan       110.00      110.00      110.00        0.00      110.00\n")) << u;
  EXPECT_TRUE(has(u, "ssran.s1:       90.00      110.00       20.00\n"));
  EXPECT_TRUE(has(u, "ssran.all:       90.00      110.00       20.00\n"));
  // A range below 10 (one span's factors squeezed to 95 .. 104.99):
  // the WARNING whether or not S 1 is printed, the lists forced on.
  for (int j = 1; j <= 3; ++j)
    for (auto& v : x[static_cast<std::size_t>(j)])
      if (!fpeq(v, DNOTST)) v = 95.0 + (v - 90.0) * 0.4995;
  tblflg.prttab[270] = false;
  ssrng(x, 6, lrange, 3, 0, true);
  EXPECT_FALSE(lrange);
  EXPECT_TRUE(has(out.text(), "\n     WARNING: Range of seasonal factors is too low for summary sliding spans measures to be reliable.\n"
                              "              Summary sliding spans statistics not printed out\n"));
  EXPECT_TRUE(tblflg.prttab[281] && tblflg.prttab[285] && tblflg.prttab[283] && tblflg.prttab[287]);
  EXPECT_FALSE(has(udg.text(), "issran"));  // 271 not saved
}

// A period that no span holds: its means are DNOTST, unmarked, and the
// spans' difference is not divided by anything.
TEST_F(Ssap, FactorMeansWithoutAPeriod) {
  tblflg.savtab[270] = tblflg.prttab[270] = true;
  for (int j = 1; j <= 3; ++j)
    for (int r = 1 + 12 * (j - 1); r <= 96 + 12 * (j - 1); ++r)
      x[static_cast<std::size_t>(j)][static_cast<std::size_t>(r)] = (r - 1) % 12 == 6 ? DNOTST : 100.0 + (r - 1) % 12;
  bool lrange = true;
  ssrng(x, 0, lrange, 3, 0, true);
  EXPECT_TRUE(lrange);  // 100 .. 111
  const std::string u = udg.text();
  EXPECT_TRUE(has(u, "ssran.p07: Jul      -999.00     -999.00     -999.00     -999.00     -999.00\n")) << u;
  EXPECT_TRUE(has(u, "ssran.p12: Dec       111.00      111.00      111.00        0.00      111.00\n")) << u;
  const std::string o = out.text();
  EXPECT_TRUE(has(o, "\n July         XXXXX       XXXXX       XXXXX      XXXXX   XXXXX    \n")) << o;
  EXPECT_TRUE(has(o, "\n June        105.00      105.00      105.00       0.00  105.00    \n")) << o;
}

}  // namespace

namespace {

// The indirect call (composite state 6): the indirect tables, keys and
// save files; the adjusted series only when the adjustment is additive.
class SsapIndirect : public Ssap {
 protected:
  void SetUp() override {
    Ssap::SetUp();
    dir_ = std::filesystem::temp_directory_path() / ("halvo_ssap_" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir_);
    const std::string p = (dir_ / "out").string();
    fnames.outnm = p + std::string(PFILNM - p.size(), ' ');
    filpool.nout = static_cast<int>(p.size());
    ttlwrd.perwrd = "month  ";
    ttlwrd.peradj = "monthly  ";
    pgtext.sername.replace(0, 4, "agg1");
    const double pat[13] = {0, 110, 108, 104, 101, 96, 92, 90, 92, 96, 99, 104, 108};
    for (Ssmat* m : {&sf, &sa, &af, &td})
      for (auto& col : *m) col.fill(DNOTST);
    for (int j = 1; j <= 3; ++j)
      for (int r = 1 + 12 * (j - 1); r <= 96 + 12 * (j - 1); ++r) {
        const auto jj = static_cast<std::size_t>(j), rr = static_cast<std::size_t>(r);
        sf[jj][rr] = af[jj][rr] = pat[(r - 1) % 12 + 1];
        sa[jj][rr] = 1000.0 + r;
      }
    for (int t = 270; t <= 288; ++t) tblflg.prttab[static_cast<std::size_t>(t)] = tblflg.savtab[static_cast<std::size_t>(t)] = true;
  }
  void TearDown() override {
    std::error_code ec;
    std::filesystem::remove_all(dir_, ec);
    Ssap::TearDown();
  }
  bool saved(const char* ext) const { return std::filesystem::exists(dir_ / (std::string("out.") + ext)); }
  std::filesystem::path dir_;
  Ssmat sf{}, sa{}, af{}, td{};
};

TEST_F(SsapIndirect, Multiplicative) {
  ssap(sf, sa, td, af, 6, 3, 96, 1, true, false, false);
  ASSERT_FALSE(runctl.errflg);
  const std::string o = out.text(), u = udg.text();
  EXPECT_TRUE(has(o, " S  1.  Monthly means of Seasonal Factors for agg1: Indirect seasonal adjustment.\n")) << o;
  EXPECT_TRUE(has(o, " S  2.  Percentage of months flagged as unstable: Indirect seasonal adjustment.\n"));
  EXPECT_TRUE(has(o, " S  3.ai  Breakdowns of unstable Seasonal Factors\n"));
  EXPECT_TRUE(has(o, " S  7.ai  Sliding spans analysis of Seasonal Factors for agg1: Indirect seasonal adjustment.\n"));
  EXPECT_FALSE(has(o, " S  7.ci"));  // no adjusted series in the indirect multiplicative call
  EXPECT_FALSE(has(o, " S  7.b"));
  EXPECT_TRUE(has(u, "issran.p01: Jan       110.00      110.00      110.00        0.00      110.00\n")) << u;
  EXPECT_FALSE(has(u, "\nssran."));
  EXPECT_TRUE(has(u, "\ns2.ai.per:   0   96    0.000\ns2.di.per: ")) << u;
  EXPECT_TRUE(has(u, "\ns2.ei.per: "));
  EXPECT_TRUE(has(u, "\ns3.ai.thist1:"));
  EXPECT_TRUE(saved("sis"));
  EXPECT_TRUE(saved("cis"));
  EXPECT_TRUE(saved("yis"));
  EXPECT_FALSE(saved("ais"));
  EXPECT_FALSE(saved("tds"));
  EXPECT_FALSE(saved("sfs"));
}

TEST_F(SsapIndirect, AdditiveComparesTheAdjustedSeries) {
  adjopt.tslmod = 1;
  ssap(sf, sa, td, af, 6, 3, 96, 1, false, false, false);
  ASSERT_FALSE(runctl.errflg);
  const std::string o = out.text();
  EXPECT_TRUE(has(o, " S  1.  Monthly means of Implied Adjustment Factors for agg1: Indirect seasonal adjustment.\n")) << o;
  EXPECT_TRUE(has(o, "Summary statistics for mean indirect implied adjustment factor\n"));
  EXPECT_TRUE(has(o, " S  7.ci  Sliding spans analysis of Final Seasonally Adjusted Series for agg1"));
  EXPECT_TRUE(saved("ais"));
  EXPECT_FALSE(saved("yis"));  // no year-to-year changes asked
}

}  // namespace
