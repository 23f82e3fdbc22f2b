// The average absolute percentage errors of the forecasts of the last
// three years, from the specification to the diagnostics file.  The
// reference figures of the log airline model of car drivers killed or
// seriously injured (exact maximum likelihood on the full sample, exact
// forecasts from each origin, exponentiated; out of sample the model
// estimated again before each origin) are independent computations
// quoted to four decimals; they are met within 0.01.
#include <gtest/gtest.h>

#include <string>

#include "e2e_util.h"

namespace {

std::string key(const std::string& udg, const std::string& k) {
  for (const std::string& l : hvtest::lines(udg))
    if (l.rfind(k + ":", 0) == 0) return l.substr(k.size() + 1);
  return "";
}

struct Case {
  const char* estimate;
  const char* mode;
  double ape[4];  // aape.0 (the three years), aape.1 .. aape.3
};

TEST(AvgfceE2E, DriversWithinAndOutOfSample) {
  const Case cases[] = {
      {"", "withinsample", {15.7541, 10.5281, 29.2760, 7.4581}},
      {"estimate{ outofsample=yes }\n", "outofsample", {15.2072, 10.6672, 29.0659, 5.8886}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.mode);
    hvtest::TempDir dir;
    dir.fixture("series/ukdriverdeaths.dat", "u.dat");
    dir.write("u.spc", std::string("series{ file=\"u.dat\" start=1969.1 period=12 }\n"
                                   "transform{ function=log }\narima{ model=(0 1 1)(0 1 1) }\n") +
                           c.estimate);
    const hvtest::RunResult r = dir.run({"u", "-s"});
    ASSERT_EQ(r.status, 0) << dir.read("u.err");
    const std::string udg = dir.read("u.udg");
    EXPECT_EQ(key(udg, "aape.mode"), std::string(" ") + c.mode);
    for (int i = 0; i < 4; ++i)
      EXPECT_NEAR(std::stod(key(udg, "aape." + std::to_string(i))), c.ape[i], 0.01) << i;
  }
}

// Three years of forecasts need the differencing orders before the first
// origin: 48 months of an airline model are one short, 49 are enough.
TEST(AvgfceE2E, ShortSeriesNote) {
  const char* note = "NOTE: Insufficient data to compute average forecast error diagnostic.";
  for (const char* end : {"1976.12", "1977.1"}) {
    SCOPED_TRACE(end);
    hvtest::TempDir dir;
    dir.fixture("series/usaccdeaths.dat", "a.dat");
    dir.write("a.spc", std::string("series{ file=\"a.dat\" start=1973.1 period=12 span=(1973.1,") + end +
                           ") }\narima{ model=(0 1 1)(0 1 1) }\nestimate{ print=(+afc) }\n");
    const hvtest::RunResult r = dir.run({"a", "-s"});
    ASSERT_EQ(r.status, 0) << dir.read("a.err");
    const std::string udg = dir.read("a.udg"), out = dir.read("a.out"), err = dir.read("a.err");
    const bool shortspan = std::string(end) == "1976.12";
    EXPECT_EQ(out.find(note) != std::string::npos, shortspan);
    EXPECT_EQ(err.find(note) != std::string::npos, shortspan);
    EXPECT_EQ(key(udg, "aape.mode"), shortspan ? " none" : " withinsample");
    EXPECT_EQ(out.find(" Average absolute percentage error in within-sample forecasts:") != std::string::npos,
              !shortspan);
  }
}

}  // namespace
