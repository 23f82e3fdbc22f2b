// The components in levels, the hand-over and the long-term trend and
// cycle end to end: the airline fixture through halvo, in levels and in
// logs with the filter's lambda given; the run completes, Part 4 shows
// the tables of the model's kind and the cycle report the period of
// lambda 1600 (2 pi / acos(1 - 0.5 / 40) = 39.697); the automatic split
// of a quarterly series from 48 observations on, with the default period
// of ten years and its lambda 0.25 / (1 - cos(2 pi / 40))^2 = 1649.3272.
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

#include "e2e_util.h"

namespace {

bool has(const std::string& text, const std::string& piece) {
  return text.find(piece) != std::string::npos;
}

TEST(SxhandE2E, AirlineInLevelsAndInLogs) {
  struct Case {
    const char* what;
    const char* transform;
    const char* vorne;
    std::vector<std::string> part4;  // in this order after the heading
    std::vector<std::string> absent;
  } cases[] = {
      {"levels", "", "vorne{ }",
       {"\n PREADJUSTMENT COMPONENT\n", "\n ARIMA SERIES\n", "\n SEASONAL COMPONENT \n",
        "\n STANDARD ERROR OF SEASONAL\n", "\n TREND-CYCLE\n", "\n SEASONALLY ADJUSTED SERIES\n",
        "\n IRREGULAR COMPONENT\n"},
       {"STOCHASTIC COMPONENT", "TRANSITORY COMPONENT"}},
      {"logs", "transform{ function=log }\n", "vorne{ hplan=1600 }",
       {"\n PREADJUSTMENT COMPONENT\n", "\n ARIMA SERIES\n", "\n    STOCHASTIC COMPONENT\n",
        "\n SEASONAL FACTORS (X 100)\n", "\n STANDARD ERROR OF SEASONAL FACTORS (X 100)\n",
        "\n IRREGULAR FACTORS (X 100)\n", " PART 6 : ESTIMATION OF THE CYCLE",
        "      Period associated with a 50% gain of filter:      39.7\n",
        "      Implied value for HP LAMBDA=      1600.0000\n"},
       {"TRANSITORY FACTORS"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    hvtest::TempDir dir;
    dir.fixture("series/vorne_airline.dat", "a.dat");
    dir.write("a.spc", std::string("series{ start=1990.1 period=12 file=\"a.dat\" }\n") + c.transform +
                           "arima{ model=(0 1 1)(0 1 1) ma=(0.4f 0.6f) }\n" + c.vorne + "\n");
    const hvtest::RunResult r = dir.run({"a", "-s"});
    EXPECT_EQ(r.status, 0) << dir.read("a.err");
    const std::string out = dir.read("a.out");
    std::size_t at = out.find("PART 4 : ESTIMATES OF THE COMPONENTS (LEVELS)");
    ASSERT_NE(at, std::string::npos);
    const std::size_t p4 = at;
    for (const std::string& t : c.part4) {
      const std::size_t k = out.find(t, at);
      ASSERT_NE(k, std::string::npos) << t;
      at = k;
    }
    const std::string part4 = out.substr(p4, out.find("PART 5", p4) - p4);
    for (const std::string& t : c.absent) EXPECT_FALSE(has(part4, t)) << t;
    // The preadjustment component of a series without regressors: 100 in
    // logs, 0 in levels.
    const std::size_t pr = out.find(" PREADJUSTMENT COMPONENT\n", p4);
    const std::string row = out.substr(out.find("\n 1990 ", pr), 30);
    EXPECT_TRUE(has(row, std::string(" 1990 ") + (c.transform[0] ? "    100.000" : "      0.000"))) << row;
  }
}

// The airline fixture summed by quarters: 48 quarters are enough for the
// automatic split (the cycle's page), 47 are not.
TEST(SxhandE2E, QuarterlyAutomaticSplit) {
  std::ifstream f(std::string(HV_FIXTURES) + "/series/vorne_airline.dat");
  std::vector<double> m;
  for (double v = 0.0; f >> v;) m.push_back(v);
  ASSERT_EQ(m.size(), 144U);
  for (int n : {48, 47}) {
    SCOPED_TRACE(n);
    std::string data;
    for (int q = 0; q < n; ++q) {
      char b[32];
      std::snprintf(b, sizeof b, "%.4f\n", m[3 * q] + m[3 * q + 1] + m[3 * q + 2]);
      data += b;
    }
    hvtest::TempDir dir;
    dir.write("q.dat", data);
    dir.write("q.spc",
              "series{ start=1990.1 period=4 file=\"q.dat\" }\ntransform{ function=log }\n"
              "arima{ model=(0 1 1)(0 1 1) }\nvorne{ }\n");
    const hvtest::RunResult r = dir.run({"q", "-s"});
    ASSERT_EQ(r.status, 0) << dir.read("q.err");
    const std::string out = dir.read("q.out");
    EXPECT_TRUE(has(out, "PART 4 : ESTIMATES OF THE COMPONENTS (LEVELS)"));
    if (n == 48) {
      EXPECT_TRUE(has(out, " PART 6 : ESTIMATION OF THE CYCLE"));
      EXPECT_TRUE(has(out, "      Period associated with a 50% gain of filter:      40.0 (Default value)\n"));
      EXPECT_TRUE(has(out, "      Implied value for HP LAMBDA=      1649.3272\n"));
    } else {
      EXPECT_FALSE(has(out, "PART 6"));
      EXPECT_FALSE(has(out, "HP LAMBDA"));
    }
  }
}

}  // namespace
