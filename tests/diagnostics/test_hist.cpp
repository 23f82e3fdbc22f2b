// Histograms and five-number summaries.  Expected values from the
// definitions: hinges by the depth rule, the percentile x(n - int(n f +
// 0.5)), bins of half a standard deviation closed below, the robust
// standard deviation 1.49 x the median absolute residual.
#include <gtest/gtest.h>

#include <array>
#include <sstream>
#include <string>
#include <vector>

#include "capture.h"
#include "core/runrec.h"
#include "diagnostics/hist.h"
#include "hvlimits.h"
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

}  // namespace
