// halvo with prior trading-day weights (tdprior of the tesselregression
// spec): the factors A 4, their save file a year past the data under
// appendfcst with no forecasts, and the calendar factors D 18 and the
// adjustment that carry them.  The expected factors are computed here
// from a calendar of our own (Sakamoto's weekday rule): a month's factor
// is sum_d w_d n_d / L*, the weights scaled to sum 7, n_d the count of
// weekday d in the month, L* its leap-year-corrected length (28.25 for
// every February).
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <string>
#include <vector>

#include "e2e_util.h"

namespace {

// Weekday of a date, 0 Sunday .. 6 Saturday (Sakamoto).
int weekday(int y, int m, int d) {
  static constexpr int t[12] = {0, 3, 2, 5, 0, 3, 5, 1, 4, 6, 2, 4};
  if (m < 3) y -= 1;
  return (y + y / 4 - y / 100 + y / 400 + t[m - 1] + d) % 7;
}

bool leap(int y) { return (y % 4 == 0 && y % 100 != 0) || y % 400 == 0; }

int mdays(int y, int m) {
  static constexpr int n[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  return n[m - 1] + (m == 2 && leap(y) ? 1 : 0);
}

// The factor of month m of year y for the weights w (Monday .. Sunday).
double factor(int y, int m, const std::array<double, 7>& w) {
  double s = 0.0, tot = 0.0;
  for (double v : w) tot += v;
  for (int d = 1; d <= mdays(y, m); ++d) {
    const int k = (weekday(y, m, d) + 6) % 7;  // 0 Monday .. 6 Sunday
    s += w[static_cast<std::size_t>(k)] * 7.0 / tot;
  }
  return s / (m == 2 ? 28.25 : mdays(y, m));
}

TEST(TdpriorE2E, PriorFactorsSavedAndCarriedByD18) {
  struct Case {
    const char* weights;
    std::array<double, 7> w;
  } cases[] = {
      {"1 1 1 1 1 1 1", {1, 1, 1, 1, 1, 1, 1}},
      {"1 1 1 1 1 0.9 0.8", {1, 1, 1, 1, 1, 0.9, 0.8}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.weights);
    hvtest::TempDir dir;
    dir.fixture("series/nottem.dat", "n.dat");
    dir.write("n.spc", std::string("series{ title=\"nottem\" start=1920.1 period=12 file=\"n.dat\" }\n"
                                   "tessel{ appendfcst=yes save=(d18 d16 d11) print=(d18) }\n"
                                   "tesselregression{ tdprior=(") +
                           c.weights + ") save=a4 print=a4 }\n");
    const hvtest::RunResult r = dir.run({"n", "-s"});
    ASSERT_EQ(r.status, 0) << r.screen;
    const std::string out = dir.read("n.out");
    EXPECT_NE(out.find("A 4  Prior trading day factors"), std::string::npos);
    const auto a4 = hvtest::fields(dir.read("n.a4"), 2);
    const auto d18 = hvtest::fields(dir.read("n.d18"), 2);
    const auto d16 = hvtest::fields(dir.read("n.d16"), 2);
    const auto d11 = hvtest::fields(dir.read("n.d11"), 2);
    // Twenty years of data and the year after them.
    ASSERT_EQ(a4.size(), 252u);
    ASSERT_EQ(d18.size(), 252u);
    EXPECT_EQ(a4.front()[0], "192001");
    EXPECT_EQ(a4.back()[0], "194012");
    const std::vector<std::string> data = hvtest::lines(dir.read("n.dat"));
    std::vector<double> x;
    for (const std::string& l : data)
      for (std::size_t p = 0; p < l.size();) {
        const std::size_t q = l.find_first_not_of(" \t", p);
        if (q == std::string::npos) break;
        std::size_t e = 0;
        x.push_back(std::stod(l.substr(q), &e));
        p = q + e;
      }
    ASSERT_EQ(x.size(), 240u);
    for (std::size_t t = 0; t < 252; ++t) {
      const int y = 1920 + static_cast<int>(t / 12), m = static_cast<int>(t % 12) + 1;
      const double want = factor(y, m, c.w);
      const double got = std::stod(a4[t].at(1));
      EXPECT_NEAR(got, want, 1e-12) << a4[t][0];
      EXPECT_EQ(d18[t].at(1), a4[t].at(1)) << d18[t][0];
      if (t < 240) {
        // The adjusted series is the series over the combined factors.
        const double f = std::stod(d16[t].at(1));
        EXPECT_NEAR(std::stod(d11[t].at(1)), x[t] / f, 1e-9 * x[t]) << d11[t][0];
      }
    }
    // Seven equal weights leave every month but February at 1.
    if (c.w[5] == 1.0) {
      EXPECT_NEAR(std::stod(a4[1].at(1)), 29.0 / 28.25, 1e-13);   // 1920 a leap year
      EXPECT_NEAR(std::stod(a4[13].at(1)), 28.0 / 28.25, 1e-13);  // 1921
      EXPECT_NEAR(std::stod(a4[0].at(1)), 1.0, 1e-13);
    }
  }
}

}  // namespace
