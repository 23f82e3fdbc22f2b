// Histograms and five-number summaries.  Expected values from the
// definitions: hinges by the depth rule, the percentile x(n - int(n f +
// 0.5)), bins of half a standard deviation closed below, the robust
// standard deviation 1.49 x the median absolute residual.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <sstream>
#include <string>
#include <vector>

#include "capture.h"
#include "core/runrec.h"
#include "diagnostics/hist.h"
#include "hvlimits.h"
#include "output/tblprt.h"
#include "output/prtfix.h"

namespace {

using namespace hv;

std::vector<std::string> lines(const std::string& text) {
  std::vector<std::string> v;
  std::istringstream s(text);
  std::string l;
  while (std::getline(s, l)) v.push_back(l);
  return v;
}

TEST(Fivnum, HingesAndPercentiles) {
  std::array<double, 21> x{};
  std::array<double, 6> s{};
  double extra = 0.0;
  x = {0, 4, 1, 3, 2};
  fivnum(x.data(), 4, s.data(), extra, 0);
  EXPECT_EQ(s, (std::array<double, 6>{0, 1, 1.5, 2.5, 3.5, 4}));
  x = {0, 5, 4, 3, 2, 1};
  fivnum(x.data(), 5, s.data(), extra, 0);
  EXPECT_EQ(s, (std::array<double, 6>{0, 1, 2, 3, 4, 5}));
  for (int i = 1; i <= 20; ++i) x[static_cast<std::size_t>(i)] = 21 - i;
  fivnum(x.data(), 20, s.data(), extra, 5);
  EXPECT_EQ(extra, 18.0);  // m = 20 - int(2.5) = 18
  fivnum(x.data(), 20, s.data(), extra, 4);
  EXPECT_EQ(extra, 12.0);  // m = 20 - int(8.5) = 12
  fivnum(x.data(), 20, s.data(), extra, 1);
  EXPECT_EQ(extra, 17.0);  // m = 20 - int(3.5)
}

class Hist : public prtfix::PrintTest {
 protected:
  std::array<double, PLEN + 1> e{};
  // Residuals whose median is 0 and median absolute value 1 (s = 1.49):
  // pairs of +-1 around the values under test.
  std::vector<std::string> run(int n) {
    hist(e.data(), Date{1990, 1}, 12, n, 0, 1);
    return lines(out.text());
  }
};

TEST_F(Hist, BinEdgesAndOutliers) {
  // 8 values: -1, 1 (twice), 0, 0 and z = -3.25 and +3.25 exactly.
  const double s = 1.49;
  const double v[] = {-1, 1, -1, 1, 0, 0, -3.25 * s, 3.25 * s};
  for (int i = 0; i < 8; ++i) e[static_cast<std::size_t>(i + 1)] = v[i];
  const auto o = run(8);
  // Chart rows: -3 is bin 2, holding z = -3.25; the high outlier row follows.
  EXPECT_EQ(o[0], "  Standard");
  EXPECT_EQ(o[1], "  Deviations     Frequency");
  EXPECT_EQ(o[2], "       -3 +#");
  EXPECT_EQ(o[15], "");
  EXPECT_EQ(o[16], "  Outlier [#");
  EXPECT_EQ(o[17], "");
  EXPECT_EQ(o[18], "  One '#'= 1 observation[s]");
  const std::string t = out.text();
  EXPECT_NE(t.find("  Residuals with |t|>3.25\n\n  Obs       t-value\n  -----------------\n"
                   "  1990.Aug     3.25\n"),
            std::string::npos);
  EXPECT_NE(t.find("\n   -3.0" + std::string(13, ' ') + "   1\n"), std::string::npos);
  EXPECT_NE(t.find("  Robust Std Dev" + std::string(4, ' ') + "          1.490\n"), std::string::npos);
  EXPECT_NE(t.find("  Minimum" + std::string(11, ' ') + "         -4.843\n"), std::string::npos);
}

TEST_F(Hist, ScaleOfTheMarks) {
  for (int big : {69, 70}) {
    SCOPED_TRACE(big);
    prtfix::reset_records();
    hvtest::Capture o{70};
    iounit.outunt = o.unit();
    e.fill(0.0);
    // big zeros in bin 8, then 80 values of +-1 (bins 7 and 9) for a
    // median absolute value of 1.
    for (int i = big + 1; i <= big + 80; ++i) e[static_cast<std::size_t>(i)] = i % 2 ? 1.0 : -1.0;
    hist(e.data(), Date{1990, 1}, 12, big + 80, 0, 2);
    const auto l = lines(o.text());
    const std::string row = l[2 + 6];  // bin 8, the "0 +" row
    EXPECT_EQ(row, "        0 +" + std::string(big == 69 ? 69 : 35, '#'));
    EXPECT_NE(o.text().find(big == 69 ? "  One '#'= 1 observation[s]"
                                      : "  One '#'= 2 observation[s]"),
              std::string::npos);
    EXPECT_NE(o.text().find("\n  0.00" + std::string(14, ' ') + std::string(big == 69 ? "  69" : "  35")),
              std::string::npos);
  }
}

TEST_F(Hist, OnlyThe450FirstExtremes) {
  // 460 huge values among 1000 of +-1: 460 extremes.
  for (int i = 1; i <= 1000; ++i) e[static_cast<std::size_t>(i)] = i % 2 ? 1.0 : -1.0;
  for (int i = 1; i <= 460; ++i) e[static_cast<std::size_t>(2 * i)] = 100.0;
  const auto o = run(1000);
  const std::string t = out.text();
  EXPECT_NE(t.find("\n\n  Only the first 450 of the 460 extreme residuals are shown.\n\n"),
            std::string::npos);
  int listed = 0;
  for (const auto& l : o)
    if (l.size() == 19 && l.substr(0, 2) == "  " && l[6] == '.') ++listed;
  EXPECT_EQ(listed, 450);
}


// histx on the maximum differences across spans.  With x = 1 .. 20 the
// five numbers are 1, 5.5, 10.5, 15.5, 20 (depth 5.5 hinges), the 85th,
// 60th and 90th percentiles x(17), x(12), x(18), and the robust standard
// deviation 10.5 / 0.6745; the bins are a quarter of it (3.8917) wide from
// 0, so they hold 3, 4, 4, 4, 4 and 1 values.
class Histx : public prtfix::PrintTest {
 protected:
  void SetUp() override {
    prtfix::PrintTest::SetUp();
    iounit.udgunt = udg.unit();
    runctl.udgopn = true;
    for (int i = 1; i <= 20; ++i) x[static_cast<std::size_t>(i)] = i;
  }
  std::array<double, PLEN + 1> x{};
  hvtest::Capture udg{60};
  const std::string pct = "Maximum Percent Differences across spans";
  const std::string absl = "Maximum Absolute Differences across spans";
};

std::string pad(std::string s, std::size_t w) {
  s.resize(w, ' ');
  return s;
}

std::string f(const char* fmt, double v) {
  char b[64];
  std::snprintf(b, sizeof b, fmt, v);
  return b;
}

TEST_F(Histx, PercentSummaryChartAndKey) {
  const double sd = 10.5 / 0.6745, w = 0.25 * sd;
  histx(x.data(), 20, 0, 12, 1990, 1, 1, false, true, true, pct);
  const auto o = lines(out.text());
  const std::vector<std::string> want = {
      "",
      " Summary Statistics for the " + pct,
      "",
      pad("     Minimum", 26) + ":       1.00",
      pad("     25th Percentile", 26) + ":       5.50",
      pad("     Median", 26) + ":      10.50",
      pad("     75th Percentile", 26) + ":      15.50",
      pad("   ->85th Percentile", 26) + ":      17.00<-",
      pad("     Maximum", 26) + ":      20.00",
      "",
      pad("     Standard Deviation", 26) + ":      " + f("%10.2f", sd),
      "",
      "",
      "",
      " Histogram of the " + pct,
      "",
      " Percent",
      " Differences      Frequency",
      // Ten regular rows from a "+" row; no outlier row.
      "    " + f("%6.2f", 0.5 * w) + " +###",
      "           |####",
      "    " + f("%6.2f", 2.5 * w) + " +####",
      "           |####",
      "    " + f("%6.2f", 4.5 * w) + " +####",
      "           |#",
      "    " + f("%6.2f", 6.5 * w) + " +",
      "           |",
      "    " + f("%6.2f", 8.5 * w) + " +",
      "           |",
      "",
      "  One '#'= 1 observation[s]",
  };
  ASSERT_EQ(o.size(), want.size()) << out.text();
  for (std::size_t i = 0; i < want.size(); ++i) EXPECT_EQ(o[i], want[i]) << i;
  EXPECT_EQ(udg.text(), "s3.a.hinge:     1.000     5.500    10.500    15.500    17.000    20.000" +
                            f("  %8.3f", sd) + "\n");
}

TEST_F(Histx, PercentilesAndKeyLettersByCode) {
  const struct {
    int code;
    const char* line;  // the marked percentile line
    std::size_t at;    // its index among the lines
    const char* key;
  } rows[] = {
      {7, "   ->60th Percentile", 6, "s3.d.hinge:     1.000     5.500    10.500    12.000    15.500    20.000"},
      {10, "   ->90th Percentile", 7, "s3.ei.hinge:     1.000     5.500    10.500    15.500    18.000    20.000"},
      {4, "   ->85th Percentile", 7, "s3.bi.hinge:     1.000     5.500    10.500    15.500    17.000    20.000"},
  };
  for (const auto& r : rows) {
    SCOPED_TRACE(r.code);
    hvtest::Capture o{71}, u{72};
    iounit.outunt = o.unit();
    iounit.udgunt = u.unit();
    histx(x.data(), 20, 0, 12, 1990, 1, r.code, false, true, true, pct);
    const auto l = lines(o.text());
    const double v = r.code == 7 ? 12.0 : r.code == 10 ? 18.0 : 17.0;
    ASSERT_GT(l.size(), r.at);
    EXPECT_EQ(l[r.at], pad(r.line, 26) + ": " + f("%10.2f", v) + "<-");
    EXPECT_EQ(l[r.code == 7 ? 7 : 6], pad("     75th Percentile", 26) + ":      15.50");
    EXPECT_EQ(u.text(), r.key + f("  %8.3f", 10.5 / 0.6745) + "\n");
  }
  // Without the diagnostics file open, no key.
  hvtest::Capture u{73};
  iounit.udgunt = u.unit();
  runctl.udgopn = false;
  histx(x.data(), 20, 0, 12, 1990, 1, 1, false, false, true, pct);
  EXPECT_EQ(u.text(), "");
}

// Absolute differences: 13 regular rows, "+" rows first and last; the
// layouts by the table field width and the adjustment mode.
TEST_F(Histx, AbsoluteRowsByWidthAndMode) {
  const struct {
    int width, mode;
    const char* head;     // the first heading line
    std::size_t plus;     // the position of the "+" of the rows
    const char* barrow;   // a "|" row without marks
  } rows[] = {
      {10, 1, "  Absolute Differences      Frequency", 21, "                     |"},
      {5, 1, " Absolute", 11, "           |"},
      {10, 0, "  Absolute Differences      Frequency", 11, "           |"},
  };
  for (const auto& r : rows) {
    SCOPED_TRACE(r.width * 10 + r.mode);
    hvtest::Capture o{74};
    iounit.outunt = o.unit();
    tblfmt.tbwid = r.width;
    histx(x.data(), 20, r.mode, 12, 1990, 1, 2, true, true, false, absl);
    const auto l = lines(o.text());
    auto h = std::find(l.begin(), l.end(), " Histogram of the " + absl);
    ASSERT_NE(h, l.end()) << o.text();
    EXPECT_EQ(*(h + 2), r.head);
    const auto first = h + (r.width < 6 ? 4 : 3);
    for (int j = 0; j < 13; ++j) {
      const std::string& row = *(first + j);
      if (j % 2 == 0) {
        ASSERT_GT(row.size(), r.plus) << row;
        EXPECT_EQ(row[r.plus], '+') << row;
      } else {
        EXPECT_EQ(row.substr(0, r.plus + 1), r.barrow) << row;
      }
    }
    EXPECT_EQ(*(first + 13), "");
    EXPECT_EQ(*(first + 14), "  One '#'= 1 observation[s]");
    // The summary: no percentile line, the values after five blanks.
    const std::string mn = pad("     Minimum", 26) + ":      ";
    EXPECT_EQ(l[3].substr(0, mn.size()), mn);
    EXPECT_EQ(std::stod(l[3].substr(mn.size())), 1.0);
    EXPECT_EQ(std::stod(l[6].substr(mn.size())), 15.5) << l[6];
    EXPECT_EQ(l[7].substr(0, 12), "     Maximum");
    EXPECT_EQ(l[8], "");
    EXPECT_EQ(l[9].substr(0, 23), "     Standard Deviation");
  }
}

// 60 negative values and 37 at or past the last regular bin: 97 outliers,
// the first 50 listed with their dates from the 11th period of 1990.
TEST_F(Histx, OutliersListedUpToFifty) {
  for (int i = 1; i <= 60; ++i) x[static_cast<std::size_t>(i)] = -1.0;
  for (int j = 1; j <= 40; ++j) x[static_cast<std::size_t>(60 + j)] = j;
  tblfmt.tbwid = 5;
  histx(x.data(), 100, 0, 12, 1990, 11, 1, false, true, false, pct);
  const auto o = lines(out.text());
  auto h = std::find(o.begin(), o.end(), "  " + pct + " considered to be outliers");
  ASSERT_NE(h, o.end()) << out.text();
  EXPECT_EQ(*(h - 1), "");
  EXPECT_EQ(*(h + 1), "  Time   " + pct);
  EXPECT_EQ(*(h + 2), "  " + std::string(pct.size() + 7, '-'));
  EXPECT_EQ(*(h + 3), " 11:1990   -1.00");
  EXPECT_EQ(*(h + 4), " 12:1990   -1.00");
  EXPECT_EQ(*(h + 5), "  1:1991   -1.00");
  EXPECT_EQ(*(h + 52), " 12:1994   -1.00");  // the 50th: (11 + 48) mod 12 + 1, 1990 + 59 / 12
  EXPECT_EQ(*(h + 53), "");
  EXPECT_EQ(*(h + 54), "  Number of observations considered to be outliers =  97");
  EXPECT_EQ(*(h + 55), "  (only the first 50 were listed above)");
  EXPECT_EQ(h + 56, o.end());
  // The low-outlier row of the chart, its 60 marks and the blank line.
  auto c = std::find(o.begin(), o.end(), "   Outlier [" + std::string(60, '#'));
  ASSERT_NE(c, o.end());
  EXPECT_EQ(*(c - 1), "");
  EXPECT_EQ(*(c + 1), " ");
}

}  // namespace
