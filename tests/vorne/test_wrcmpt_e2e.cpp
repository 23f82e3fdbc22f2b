// The component table file end to end, on the path without stochastic
// decomposition: a log pure moving average with trading day on the US
// accidental deaths writes ".tbs" with the default columns its settings
// allow, one row per observation and forecast; the linearised series
// times the calendar factor gives back the data, and the irregular is the
// SA series over the trend-cycle.  A levels run with "p,n" has the two
// columns and the DATE spacing of its first name.
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "e2e_util.h"

namespace {

std::vector<double> values(const std::string& row) {
  std::istringstream in(row.substr(7));
  std::vector<double> v;
  for (double x; in >> x;) v.push_back(x);
  return v;
}

std::string rtrim(std::string s) {
  while (!s.empty() && s.back() == ' ') s.pop_back();
  return s;
}

TEST(WrcmptE2E, TableFileOfAModelNotDecomposed) {
  hvtest::TempDir dir;
  dir.fixture("series/usaccdeaths.dat", "u.dat");
  dir.write("Y.spc",
            "series{ start=1973.1 period=12 file=\"u.dat\" title=\"US deaths\" }\ntransform{ function=log }\n"
            "regression{ variables=(const td) }\narima{ model=(0 0 1)(0 0 1) }\nvorne{ }\n");
  const hvtest::RunResult r = dir.run({"Y"});
  ASSERT_EQ(r.status, 0) << dir.read("Y.err");
  const std::vector<std::string> l = hvtest::lines(dir.read("Y.tbs"));
  std::vector<double> data;
  {
    std::ifstream f(dir.path() / "u.dat");
    for (double v; f >> v;) data.push_back(v);
  }
  ASSERT_EQ(data.size(), 72u);
  // The module's banner, the title, the columns, 72 observations and the
  // forecasts after them.
  ASSERT_GT(l.size(), 3u + 72u);
  EXPECT_EQ(l[0].rfind("  *** Vorne Build date :", 0), 0u) << l[0];
  EXPECT_EQ(rtrim(l[1]), " \"US deaths\"");
  EXPECT_EQ(rtrim(l[2]),
            "  DATE           Series          TrendCycle           SA Series            Seasonal"
            "            Calendar           Irregular          Transitory           Preadjust"
            "             E-Resid      Sep. REG Comp.    REG Comp. in SA    Stoch TrendCycle"
            "     Stoch. SASeries");
  EXPECT_EQ(l[3].substr(0, 7), " 1-1973");
  EXPECT_EQ(l[3 + 72].substr(0, 7), " 1-1979");
  for (std::size_t t = 0; t < l.size() - 3; ++t) {
    SCOPED_TRACE(t + 1);
    const auto v = values(l[3 + t]);
    ASSERT_EQ(v.size(), 13u);
    if (t < 72) {
      EXPECT_NEAR(v[0] * v[4] / 100.0, data[t], 1e-8 * data[t]);
    }
    EXPECT_NEAR(v[5], v[2] / v[1], 1e-8 * v[5]);
    EXPECT_EQ(v[7], 100.0);  // no preadjustment column of its own
  }
}

TEST(WrcmptE2E, TwoColumnsInLevels) {
  hvtest::TempDir dir;
  dir.fixture("series/usaccdeaths.dat", "u.dat");
  dir.write("X.spc",
            "series{ start=1973.1 period=12 file=\"u.dat\" }\nregression{ variables=const }\n"
            "arima{ model=(0 0 1)(0 0 1) }\nvorne{ tabtables=\"p,n\" }\n");
  const hvtest::RunResult r = dir.run({"X"});
  ASSERT_EQ(r.status, 0) << dir.read("X.err");
  const std::vector<std::string> l = hvtest::lines(dir.read("X.tbs"));
  ASSERT_GT(l.size(), 3u + 72u);
  EXPECT_EQ(rtrim(l[2]), "  DATE       TrendCycle           SA Series");
  for (std::size_t t = 3; t < l.size(); ++t) EXPECT_EQ(values(l[t]).size(), 2u) << t;
}

}  // namespace
