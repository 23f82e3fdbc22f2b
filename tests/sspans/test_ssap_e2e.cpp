// The comparison of the sliding spans end to end, through the halvo
// binary: a pure seasonal pattern repeated ten years (every span then
// estimates the pattern itself, so S 1 holds the pattern in every span
// and every maximum difference is zero up to rounding), the same pattern
// with a range too small for the summary measures, and an additive
// adjustment compared by differences.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "e2e_util.h"

namespace {

bool has(const std::string& text, const std::string& piece) { return text.find(piece) != std::string::npos; }
int count(const std::string& text, const std::string& piece) {
  int n = 0;
  for (std::size_t p = text.find(piece); p != std::string::npos; p = text.find(piece, p + 1)) ++n;
  return n;
}
std::vector<std::string> lines(const std::string& text) {
  std::vector<std::string> v;
  std::istringstream s(text);
  for (std::string l; std::getline(s, l);) v.push_back(l);
  return v;
}
std::vector<std::string> fields(const std::string& line) {
  std::vector<std::string> v;
  std::size_t a = 0;
  for (std::size_t b; (b = line.find('\t', a)) != std::string::npos; a = b + 1) v.push_back(line.substr(a, b - a));
  v.push_back(line.substr(a));
  return v;
}

struct Spans {
  hvtest::TempDir dir;
  hvtest::RunResult r;
  std::string out, err, udg, log;
  Spans(const std::string& data, const std::string& spec) {
    dir.fixture("series/" + data, "p.dat");
    dir.write("p.spc", "series{ start=1990.1 period=12 file=\"p.dat\" }\n" + spec);
    r = dir.run({"p", "-s"});
    out = dir.read("p.out");
    err = dir.read("p.err");
    udg = dir.exists("p.udg") ? dir.read("p.udg") : "";
    log = dir.exists("p.log") ? dir.read("p.log") : "";
  }
};

// The save file of a list: the header, the rule, 120 rows dated 199001 ..
// 199912, -999 where a span does not cover a row or nothing was compared
// (rows before `from` and after 108), every difference below 1e-9; a
// span's first lag rows hold no change.
void check_save(const std::string& text, int from, int lag) {
  const auto v = lines(text);
  ASSERT_EQ(v.size(), 122u);
  EXPECT_EQ(v[0], "date\tSpan1\tSpan2\tSpan3\tMax_%_DIFF");
  const std::string d23(23, '-');
  EXPECT_EQ(v[1], "------\t" + d23 + "\t" + d23 + "\t" + d23 + "\t" + d23);
  for (int r = 1; r <= 120; ++r) {
    SCOPED_TRACE(r);
    const auto f = fields(v[static_cast<std::size_t>(r + 1)]);
    ASSERT_EQ(f.size(), 5u);
    EXPECT_EQ(std::atoi(f[0].c_str()), (1990 + (r - 1) / 12) * 100 + (r - 1) % 12 + 1);
    for (int j = 1; j <= 3; ++j) {
      const bool covers = r >= 1 + 12 * (j - 1) + lag && r <= 96 + 12 * (j - 1);
      EXPECT_EQ(std::strtod(f[static_cast<std::size_t>(j)].c_str(), nullptr) == -999.0, !covers);
    }
    const double md = std::strtod(f[4].c_str(), nullptr);
    if (r < from || r > 108)
      EXPECT_EQ(md, -999.0);
    else
      EXPECT_LT(std::abs(md), 1e-9);
  }
}

TEST(SsapE2E, PatternOfRangeTwenty) {
  Spans x("pattern12.dat",
        "tessel{ mode=mult seasonalma=s3x5 }\n"
        "slidingspans{ print=all save=(sfs chs ycs) savelog=percent }\n");
  EXPECT_EQ(x.r.status, 0) << x.err;
  const std::string& o = x.out;
  // S 1: the pattern in every span and over all spans.
  EXPECT_TRUE(has(o, "\n S  1.  Monthly means of Seasonal Factors for p.\n"
                     "        (movements within a month should be small)\n"))
      << o;
  EXPECT_TRUE(has(o, "\n January     110.00 max  110.00 max  110.00 max   0.00  110.00 max\n")) << o;
  EXPECT_TRUE(has(o, "\n July         90.00 min   90.00 min   90.00 min   0.00   90.00 min\n")) << o;
  EXPECT_TRUE(has(o, "\n    Span 1          90.00         110.00          20.00\n")) << o;
  EXPECT_TRUE(has(o, "\n  All spans         90.00         110.00          20.00\n")) << o;
  EXPECT_TRUE(has(x.udg, "\nssran.p01: Jan       110.00      110.00      110.00        0.00      110.00\n")) << x.udg;
  EXPECT_TRUE(has(x.udg, "\nssran.s1:       90.00      110.00       20.00\n"));
  EXPECT_TRUE(has(x.udg, "\nssran.all:       90.00      110.00       20.00\n"));
  // S 2: nothing unstable; the counts at column 50.
  EXPECT_TRUE(has(o, "\n S  2.  Percentage of months flagged as unstable.\n")) << o;
  EXPECT_TRUE(has(o, "\n  Seasonal Factors" + std::string(31, ' ') + "  0 out of  96 (  0.0 %)\n")) << o;
  EXPECT_TRUE(has(o, "\n  Month-to-Month Changes in SA Series" + std::string(12, ' ') + "  0 out of  95 (  0.0 %)\n"));
  EXPECT_TRUE(has(o, "\n     Year-to-Year Changes in SA Series                10% is usually too high\n"));
  EXPECT_TRUE(has(o, "\n     Seasonal Factors                                 Threshold =   3.0 %\n"));
  EXPECT_TRUE(has(x.udg, "\ns2.pct: yes\ns2.a.per:   0   96    0.000\ns2.d.per:   0   95    0.000\n"
                         "s2.e.per:   0   84    0.000\n"))
      << x.udg;
  EXPECT_TRUE(has(x.log, "\nSliding Spans: Percentage of months flagged as unstable.\n"
                         "  Seasonal Factors :                               0 out of  96 (  0.0 %)\n"))
      << x.log;
  // S 3: no unstable month in any class; the hinge key.
  EXPECT_TRUE(has(x.udg, "\ns3.a.thist1:   3.0   4.0    0\ns3.a.thist2:   4.0   5.0    0\n"
                         "s3.a.thist3:   5.0   6.0    0\ns3.a.thist4:   6.0          0\n"))
      << x.udg;
  EXPECT_TRUE(has(x.udg, "\ns3.a.hinge:"));
  EXPECT_TRUE(has(x.udg, "\ns3.a.brk.y08: 1998   0 "));
  EXPECT_FALSE(has(x.udg, "s3.a.brk.y09"));
  // S 7 of the three kinds, 120 rows in three pages each.
  EXPECT_EQ(count(o, " S  7.a   Sliding spans analysis of Seasonal Factors for p.\n"), 3);
  EXPECT_EQ(count(o, " S  7.d   Sliding spans analysis of Month-to-Month Changes in SA Series for p.\n"), 3);
  EXPECT_EQ(count(o, " S  7.e   Sliding spans analysis of Year-to-Year Changes in SA Series for p.\n"), 3);
  EXPECT_TRUE(has(o, "\n             1/1990 -   1/1991 -   1/1992 -     MAXIMUM           \n"
                     "            12/1997    12/1998    12/1999        % DIFF   Footnote\n"))
      << o;
  EXPECT_TRUE(has(o, "\n  1-1990     110.00  *********  *********     *********            \n"));
  EXPECT_TRUE(has(o, "\n 12-1999  *********  *********     108.00     *********            \n"));
  // The save files.
  check_save(x.dir.read("p.sfs"), 13, 0);
  check_save(x.dir.read("p.chs"), 14, 1);
  check_save(x.dir.read("p.ycs"), 25, 12);
  EXPECT_FALSE(x.dir.exists("p.ads"));  // the adjusted series is not compared
}

TEST(SsapE2E, PatternOfRangeEight) {
  Spans x("pattern12low.dat",
        "tessel{ mode=mult seasonalma=s3x5 }\n"
        "slidingspans{ print=all savelog=percent }\n");
  EXPECT_EQ(x.r.status, 0) << x.err;
  const std::string& o = x.out;
  EXPECT_TRUE(has(o, "\n August       96.00 min   96.00 min   96.00 min   0.00   96.00 min\n")) << o;
  EXPECT_TRUE(has(o, "\n     WARNING: Range of seasonal factors is too low for summary sliding spans measures to be reliable.\n"
                     "              Summary sliding spans statistics not printed out\n"));
  EXPECT_FALSE(has(o, " S  2.  "));
  EXPECT_TRUE(has(x.udg, "\ns2.pct: no\n")) << x.udg;
  EXPECT_FALSE(has(x.udg, "s2.a.per"));
  EXPECT_TRUE(has(x.log, "\n     Range of seasonal factors is too low for summary sliding spans measures to be reliable.\n"
                         "     Summary sliding spans statistics not computed.\n"))
      << x.log;
  // S 3 shows averages only; the class keys stay.
  EXPECT_TRUE(has(o, " S  3.a   Breakdown of the Average Maximum Percent Differences across spans for \n"));
  EXPECT_FALSE(has(o, "Greater than or equal"));
  EXPECT_TRUE(has(x.udg, "\ns3.a.thist4:   6.0          0\n"));
  EXPECT_EQ(count(o, " S  7.a   Sliding spans analysis of Seasonal Factors for p.\n"), 3);
}

// Without print=all the low range alone forces the lists on.
TEST(SsapE2E, LowRangeForcesTheLists) {
  Spans x("pattern12low.dat", "tessel{ mode=mult seasonalma=s3x5 }\nslidingspans{ }\n");
  EXPECT_EQ(x.r.status, 0) << x.err;
  EXPECT_TRUE(has(x.out, " S  7.a   Sliding spans analysis of Seasonal Factors for p.\n"));
  EXPECT_TRUE(has(x.out, " S  7.d   Sliding spans analysis of Month-to-Month"));
}

// An additive adjustment compared by differences (additivesa's default):
// the NOTEs, the lists forced, S 3 of absolute differences, no S 2.
TEST(SsapE2E, AdditiveByDifferences) {
  Spans x("pattern12.dat", "tessel{ mode=add seasonalma=s3x5 }\nslidingspans{ print=all savelog=percent }\n");
  EXPECT_EQ(x.r.status, 0) << x.err;
  const std::string notes =
      "\n NOTE: Sliding spans percentages cannot be stored in a separate diagonstics\n"
      "       file when absolute differences of additive adjustments are analyzed.\n"
      "  \n"
      " NOTE: Sliding spans percentages cannot be saved to a log file when absolute\n"
      "       differences of additive adjustments are analyzed.\n";
  EXPECT_TRUE(has(x.err, notes)) << x.err;
  EXPECT_TRUE(has(x.r.screen, notes)) << x.r.screen;
  EXPECT_TRUE(has(x.udg, "\nssdiff: yes\n"));
  EXPECT_TRUE(has(x.udg, "\ns2.pct: no\n")) << x.udg;
  EXPECT_FALSE(has(x.out, " S  1.  "));
  EXPECT_FALSE(has(x.out, " S  2.  "));
  EXPECT_TRUE(has(x.out, " S  3.a   Breakdown of the Average Maximum Absolute Differences across spans for \n")) << x.out;
  EXPECT_TRUE(has(x.udg, "\ns3.a.brk.p01: Jan   0 "));
  EXPECT_FALSE(has(x.udg, "thist"));
  EXPECT_TRUE(has(x.out, "            12/1997    12/1998    12/1999          DIFF   Footnote\n")) << x.out;
  EXPECT_FALSE(has(x.log, "Sliding Spans: Percentage"));
}

}  // namespace

namespace {

// -g: every analysed kind's list goes into the graphics folder, listed in
// its metafile, though no save was asked.
TEST(SsapE2E, GraphicsCopies) {
  hvtest::TempDir dir;
  dir.fixture("series/pattern12.dat", "p.dat");
  dir.write("p.spc",
            "series{ start=1990.1 period=12 file=\"p.dat\" }\ntessel{ mode=mult seasonalma=s3x5 }\nslidingspans{ }\n");
  std::filesystem::create_directory(dir.path() / "g");
  const hvtest::RunResult r = dir.run({"p", "-g", "g"});
  EXPECT_EQ(r.status, 0) << dir.read("p.err");
  for (const char* f : {"g/p.sfs", "g/p.chs", "g/p.ycs"}) EXPECT_TRUE(dir.exists(f)) << f;
  EXPECT_FALSE(dir.exists("g/p.ads"));
  EXPECT_FALSE(dir.exists("p.sfs"));
  const std::string gmt = dir.read("g/p.gmt");
  EXPECT_TRUE(has(gmt, "sfss       g/p.sfs\n")) << gmt;
  EXPECT_TRUE(has(gmt, "chss       g/p.chs\n")) << gmt;
  check_save(dir.read("g/p.sfs"), 13, 0);
}

}  // namespace

namespace {

// additivesa=percent, but every adjusted value is 0.0 (the pattern less
// its level): the span store switches to differences, the driver's NOTE
// follows the runs, and the comparison runs by differences.
TEST(SsapE2E, ZeroAdjustedValuesSwitchToDifferences) {
  hvtest::TempDir dir;
  const int a[12] = {10, 8, 4, 1, -4, -8, -10, -8, -4, -1, 4, 8};
  std::string data;
  for (int i = 0; i < 120; ++i) data += std::to_string(a[i % 12]) + "\n";
  dir.write("p.dat", data);
  dir.write("p.spc", "series{ start=1990.1 period=12 file=\"p.dat\" }\ntessel{ mode=add seasonalma=s3x5 }\n"
                     "slidingspans{ additivesa=percent print=all }\n");
  const hvtest::RunResult r = dir.run({"p", "-s"});
  EXPECT_EQ(r.status, 0);
  const std::string out = dir.read("p.out"), udg = dir.read("p.udg"), err = dir.read("p.err");
  EXPECT_TRUE(has(out, "NOTE: Seasonally adjusted values for at least one ofthe spans was")) << out;
  EXPECT_TRUE(has(err, " NOTE: Sliding spans percentages cannot be stored in a separate diagonstics\n")) << err;
  EXPECT_TRUE(has(udg, "\ns2.pct: no\n")) << udg;
  EXPECT_FALSE(has(out, " S  1.  "));
  EXPECT_TRUE(has(out, " S  3.a   Breakdown of the Average Maximum Absolute Differences across spans for \n"));
  EXPECT_EQ(count(out, " S  7.a   Sliding spans analysis of Seasonal Factors for p.\n"), 3);
  EXPECT_TRUE(has(out, "            12/1997    12/1998    12/1999          DIFF   Footnote\n"));
}

}  // namespace

namespace {

// A composite of two components, each with its sliding spans: the
// aggregate compares its direct adjustment, then its indirect one.
TEST(SsapE2E, CompositeDirectAndIndirect) {
  hvtest::TempDir dir;
  dir.fixture("series/ukdriverdeaths.dat", "u.dat");
  const std::string comp =
      "series{ start=1969.1 period=12 file=\"u.dat\" comptype=add }\ntessel{ seasonalma=s3x5 }\nslidingspans{ }\n";
  dir.write("c1.spc", comp);
  dir.write("c2.spc", comp);
  dir.write("agg.spc",
            "composite{ name=\"total\" }\ntessel{ seasonalma=s3x5 }\nslidingspans{ print=all save=(sfs sis cis yis ais) }\n");
  dir.write("comp.mta", "c1\nc2\nagg\n");
  const hvtest::RunResult r = dir.run({"-m", "comp", "-s"});
  EXPECT_EQ(r.status, 0) << r.screen;
  const std::string out = dir.read("agg.out"), udg = dir.read("agg.udg");
  EXPECT_TRUE(has(out, " S  7.a   Sliding spans analysis of Seasonal Factors for total: Direct seasonal adjustment.\n"));
  EXPECT_TRUE(has(out, "\n  Sliding spans analysis: Indirect seasonal adjustment\n"));
  EXPECT_TRUE(has(out, " S  1.  Monthly means of Seasonal Factors for total: Indirect seasonal adjustment.\n")) << out;
  EXPECT_TRUE(has(out, " S  3.ai  Breakdowns of unstable Seasonal Factors\n"));
  EXPECT_TRUE(has(out, " S  7.ai  Sliding spans analysis of Seasonal Factors for total: Indirect seasonal adjustment.\n"));
  EXPECT_TRUE(has(udg, "\nindsspans: yes\n"));
  EXPECT_TRUE(has(udg, "\nissran.p01: Jan "));
  EXPECT_TRUE(has(udg, "\ns2.ai.per: "));
  EXPECT_TRUE(has(udg, "\ns3.ai.brk.p01: Jan "));
  // Four spans of 8 years from 1974: 132 rows.
  for (const char* f : {"agg.sfs", "agg.sis", "agg.cis", "agg.yis"}) {
    SCOPED_TRACE(f);
    ASSERT_TRUE(dir.exists(f));
    const auto v = lines(dir.read(f));
    ASSERT_EQ(v.size(), 134u);
    EXPECT_EQ(v[0], "date\tSpan1\tSpan2\tSpan3\tSpan4\tMax_%_DIFF");
    EXPECT_EQ(fields(v[2])[0], "197401");
    EXPECT_EQ(fields(v[133])[0], "198412");
  }
  EXPECT_FALSE(dir.exists("agg.ais"));  // the indirect adjusted series: additive only
}

}  // namespace
