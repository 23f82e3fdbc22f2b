// The tessel spec's final=user when the model has no user-defined effect
// to remove (no regression spec, or a user regressor whose usertype makes
// it an outlier): the validation warns and D 11 is that of the same run
// without the argument.  With a user regressor of the user kind the
// effect is removed and nothing is said.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "e2e_util.h"

namespace {

const char* const SERIES = "series{ start=1973.1 period=12 file=\"s.dat\" }\n";
const char* const WARN1 = " WARNING: The final argument of the tessel spec names user-defined effects,";

// A user regressor that is 1 in 1975.Jun and 0 elsewhere, over the span and
// the year of forecasts.
std::string pulse() {
  std::string s;
  for (int t = 1; t <= 84; ++t) s += t == 30 ? "1\n" : "0\n";
  return s;
}

TEST(FinalUserE2E, NothingToRemoveWarnsAndKeepsD11) {
  struct Case {
    const char* name;
    const char* model;  // the specs before tessel
    const char* mode;
  } cases[] = {
      {"no regression spec", "", "mult"},
      {"usertype ao, mult", "transform{ function=log }\nregression{ user=(u1) file=\"u.dat\" start=1973.1 usertype=ao }\narima{ model=(0 1 1)(0 1 1) }\n", "mult"},
      {"usertype ao, logadd", "transform{ function=log }\nregression{ user=(u1) file=\"u.dat\" start=1973.1 usertype=ao }\narima{ model=(0 1 1)(0 1 1) }\n", "logadd"},
      {"usertype ao, pseudoadd", "regression{ user=(u1) file=\"u.dat\" start=1973.1 usertype=ao noapply=ao }\narima{ model=(0 1 1)(0 1 1) }\n", "pseudoadd"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    hvtest::TempDir dir;
    dir.fixture("series/usaccdeaths.dat", "s.dat");
    dir.write("u.dat", pulse());
    const std::string head = std::string(SERIES) + c.model;
    dir.write("f.spc", head + "tessel{ final=user mode=" + c.mode + " save=(d11) }\n");
    dir.write("p.spc", head + "tessel{ mode=" + c.mode + " save=(d11) }\n");
    hvtest::RunResult rf = dir.run({"f"});
    ASSERT_EQ(rf.status, 0) << rf.screen;
    hvtest::RunResult rp = dir.run({"p"});
    ASSERT_EQ(rp.status, 0) << rp.screen;
    EXPECT_NE(dir.read("f.err").find(WARN1), std::string::npos) << dir.read("f.err");
    EXPECT_NE(dir.read("f.err").find("none are removed from the final seasonally adjusted series."),
              std::string::npos);
    EXPECT_EQ(dir.read("p.err").find(WARN1), std::string::npos);
    ASSERT_FALSE(dir.read("f.d11").empty());
    EXPECT_EQ(hvtest::fields(dir.read("f.d11"), 2), hvtest::fields(dir.read("p.d11"), 2));
    const std::string out = dir.read("f.out");
    for (const char* bad : {"NaN", "Infinity", "also adjusted for user-defined"})
      EXPECT_EQ(out.find(bad), std::string::npos) << bad;
  }
}

TEST(FinalUserE2E, UserEffectIsRemovedWithoutWarning) {
  hvtest::TempDir dir;
  dir.fixture("series/usaccdeaths.dat", "s.dat");
  dir.write("u.dat", pulse());
  const std::string head = std::string(SERIES) +
                           "transform{ function=log }\nregression{ user=(u1) file=\"u.dat\" start=1973.1 }\n"
                           "arima{ model=(0 1 1)(0 1 1) }\n";
  dir.write("f.spc", head + "tessel{ final=user save=(d11) }\n");
  dir.write("p.spc", head + "tessel{ save=(d11) }\n");
  ASSERT_EQ(dir.run({"f"}).status, 0);
  ASSERT_EQ(dir.run({"p"}).status, 0);
  EXPECT_EQ(dir.read("f.err").find(WARN1), std::string::npos);
  // The estimated coefficient b of u1, as the model report prints it (four
  // decimals): D 11 differs by the factor exp(b) in 1975.Jun and nowhere else.
  double b = 0.0;
  for (const std::string& l : hvtest::lines(dir.read("f.out")))
    if (l.rfind("   u1 ", 0) == 0) b = std::stod(l.substr(6));
  ASSERT_NE(b, 0.0);
  const auto f = hvtest::fields(dir.read("f.d11"), 2), p = hvtest::fields(dir.read("p.d11"), 2);
  ASSERT_EQ(f.size(), p.size());
  ASSERT_EQ(f.size(), 72u);
  for (std::size_t i = 0; i < f.size(); ++i) {
    SCOPED_TRACE(f[i][0]);
    const double r = std::stod(p[i][1]) / std::stod(f[i][1]);
    if (f[i][0] == "197506")
      EXPECT_NEAR(r, std::exp(b), 1e-4);
    else
      EXPECT_NEAR(r, 1.0, 1e-9);
  }
}

}  // namespace
