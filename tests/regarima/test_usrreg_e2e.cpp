// User-defined regressors of the regARIMA model end to end, fixed and
// estimated: they stay in the model through the estimation, are reported
// and keyed, and the saved model carries them and reads back to the same
// model.  The reference is independent of the user-regressor path: a user
// regressor that is 1 at one month and 0 elsewhere is the additive
// outlier of that month, so the model with the built-in AO regressors and
// the same coefficients (fixed or estimated) must give the same fit.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "e2e_util.h"

namespace {

bool has(const std::string& text, const std::string& what) { return text.find(what) != std::string::npos; }

// The value of a diagnostics key ("key: value ..."), as text; empty when
// the key is not there.
std::string key(const std::string& udg, const std::string& k) {
  for (const std::string& l : hvtest::lines(udg))
    if (l.rfind(k + ":", 0) == 0) return l.substr(k.size() + 1);
  return "";
}

// The first number of a key's value; NAN when the key is missing.
double num(const std::string& udg, const std::string& k) {
  const std::string v = key(udg, k);
  return v.empty() ? NAN : std::stod(v);
}

// Two user regressors over the series and two years of forecasts: x the
// indicator of 1975.Jun (row 78), z that of 1980.Mar (row 135).
std::string xz_data() {
  std::string s;
  for (int i = 1; i <= 216; ++i) s += std::string(i == 78 ? "1" : "0") + " " + (i == 135 ? "1" : "0") + "\n";
  return s;
}

const char* const SERIES = "series{ start=1969.1 period=12 file=\"u.dat\" }\ntransform{ function=log }\n";
const char* const MODEL = "arima{ model=(0 1 1)(0 1 1) }\n";

struct Case {
  const char* name;
  const char* b;      // the b argument, the same for both models
  bool xfixed;        // x's coefficient is fixed
};

const Case cases[] = {
    {"x fixed, z estimated", "b=(0.05f 0.0)", true},
    {"both estimated", "", false},
    {"both fixed", "b=(0.05f -0.02f)", true},
};

TEST(UserRegressorsE2E, KeptThroughTheEstimationAsTheEquivalentOutliers) {
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    hvtest::TempDir dir;
    dir.fixture("series/ukdriverdeaths.dat", "u.dat");
    dir.write("xz.dat", xz_data());
    dir.write("usr.spc", std::string(SERIES) + "regression{ user=(x z) file=\"xz.dat\" start=1969.1 " + c.b +
                             " }\n" + MODEL + "estimate{ save=(model) }\n");
    dir.write("ao.spc", std::string(SERIES) + "regression{ variables=(ao1975.jun ao1980.mar) " + c.b + " }\n" +
                            MODEL);
    for (const char* s : {"usr", "ao"}) {
      const hvtest::RunResult r = dir.run({s, "-s"});
      ASSERT_EQ(r.status, 0) << s << "\n" << dir.read(std::string(s) + ".err");
    }
    const std::string u = dir.read("usr.udg"), a = dir.read("ao.udg"), out = dir.read("usr.out");
    EXPECT_EQ(key(u, "nreg"), "   2");
    EXPECT_EQ(key(u, "finalreg01"), " User-defined");
    EXPECT_NEAR(num(u, "User-defined$x"), num(a, "Outlier$AO1975.jun"), 1e-10);
    EXPECT_NEAR(num(u, "User-defined$z"), num(a, "Outlier$AO1980.mar"), 1e-10);
    EXPECT_EQ(has(key(u, "User-defined$x"), "(fixed)"), c.xfixed);
    for (const char* k : {"MA$Nonseasonal$01$01", "MA$Seasonal$12$12", "variance$mle"})
      EXPECT_NEAR(num(u, k), num(a, k), 1e-10) << k;
    EXPECT_EQ(key(u, "loglikelihood"), key(a, "loglikelihood"));
    // The estimates table names both, the fixed one marked.
    EXPECT_EQ(has(out, "   x                            0.0500         (fixed)"), c.xfixed) << out;
    // The saved model holds the user regressors and their coefficients.
    const std::string mdl = dir.read("usr.mdl");
    EXPECT_TRUE(has(mdl, "  user=(\n   x\n   z\n     )\n")) << mdl;
    EXPECT_EQ(has(mdl, "            0.5000000000E-01f\n"), c.xfixed) << mdl;
  }
}

// The saved model read back: with fix=nochange the file's fixed marks
// hold and the free coefficients are estimated again to the same values
// (to the search's tolerance); with fix=all everything is as saved.
TEST(UserRegressorsE2E, SavedModelReadsBack) {
  hvtest::TempDir dir;
  dir.fixture("series/ukdriverdeaths.dat", "u.dat");
  dir.write("xz.dat", xz_data());
  dir.write("m.spc", std::string(SERIES) + "regression{ user=(x z) file=\"xz.dat\" start=1969.1 b=(0.05f 0.0) }\n" +
                         MODEL + "estimate{ save=(model) }\n");
  dir.write("n.spc", std::string(SERIES) + "estimate{ file=\"m.mdl\" fix=nochange }\n");
  dir.write("f.spc", std::string(SERIES) + "estimate{ file=\"m.mdl\" fix=all }\n");
  for (const char* s : {"m", "n", "f"}) {
    const hvtest::RunResult r = dir.run({s, "-s"});
    ASSERT_EQ(r.status, 0) << s << "\n" << dir.read(std::string(s) + ".err");
  }
  const std::string m = dir.read("m.udg"), n = dir.read("n.udg"), f = dir.read("f.udg");
  for (const std::string* u : {&n, &f}) {
    EXPECT_EQ(key(*u, "nreg"), "   2");
    EXPECT_EQ(key(*u, "finalreg01"), " User-defined");
    EXPECT_TRUE(has(key(*u, "User-defined$x"), "(fixed)"));
    EXPECT_DOUBLE_EQ(num(*u, "User-defined$x"), 0.05);
  }
  EXPECT_FALSE(has(key(n, "User-defined$z"), "(fixed)"));
  EXPECT_TRUE(has(key(f, "User-defined$z"), "(fixed)"));
  for (const char* k : {"User-defined$z", "MA$Nonseasonal$01$01", "MA$Seasonal$12$12"}) {
    SCOPED_TRACE(k);
    // Written with ten significant digits into the model file.
    EXPECT_NEAR(num(f, k), num(m, k), 1e-9);
    EXPECT_NEAR(num(n, k), num(m, k), 1e-3);
  }
  EXPECT_NEAR(num(f, "variance$mle") / num(m, "variance$mle"), 1.0, 1e-8);
}

}  // namespace
