// The model-list selection from the specification to the files, on log
// usaccdeaths and log ukdriverdeaths (tests/fixtures/series).  Independent
// figures: the exact ML fit of (0 1 1)(0 1 1)12 on log usaccdeaths in
// tests/fixtures/series/README.md's source data (ma1 0.4713, sma1 0.5920)
// and the Ljung-Box Q of its 59 residuals about their mean at lag 24, 22
// degrees of freedom, computed by an independent statistics package
// (Q about 25.9, probability about 25.8 %); its three-year forecast error
// 4.0836 from forecasts of each origin with the exact MA predictor.
#include <gtest/gtest.h>

#include <string>

#include "e2e_util.h"

namespace {

bool has(const std::string& text, const std::string& what) { return text.find(what) != std::string::npos; }

std::string key(const std::string& udg, const std::string& k) {
  for (const std::string& l : hvtest::lines(udg))
    if (l.rfind(k + ": ", 0) == 0) return l.substr(k.size() + 2);
  return "?";
}

struct Pkrun {
  int status = 0;
  std::string out, err, udg, log;
};

Pkrun run(const std::string& pick, const std::string& mdl = "", bool uk = false) {
  hvtest::TempDir dir;
  if (uk) {
    dir.fixture("series/ukdriverdeaths.dat", "s.dat");
    dir.write("p.spc", "series{ start=1969.1 file=\"s.dat\" }\ntransform{ function=log }\n" + pick);
  } else {
    dir.fixture("series/usaccdeaths.dat", "s.dat");
    dir.write("p.spc", "series{ start=1973.1 file=\"s.dat\" }\ntransform{ function=log }\n" + pick);
  }
  if (!mdl.empty()) dir.write("m.mdl", mdl);
  const hvtest::RunResult r = dir.run({"p", "-s"});
  Pkrun x;
  x.status = r.status;
  x.out = dir.read("p.out");
  x.err = dir.read("p.err");
  if (dir.exists("p.udg")) x.udg = dir.read("p.udg");
  if (dir.exists("p.log")) x.log = dir.read("p.log");
  return x;
}

// Built-in models, method=first: the airline model is accepted at once.
TEST(AutomxE2E, FirstBuiltInModelIsChosen) {
  const Pkrun r = run("pickmdl{ savelog=automodel }\n");
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_TRUE(has(r.out, "\n Model   1: (0 1 1)(0 1 1)\n")) << r.out;
  EXPECT_FALSE(has(r.out, " Model   2:")) << r.out;
  EXPECT_TRUE(has(r.out, "  Last three years:    4.08\n")) << r.out;
  EXPECT_TRUE(has(r.out, "  Chi Square Probability:    25.84 %  (Q =      25.8459,   22 DF)")) << r.out;
  EXPECT_TRUE(has(r.out, "The model chosen is (0 1 1)(0 1 1)\n")) << r.out;
  EXPECT_EQ(key(r.udg, "automodeltype"), "pickmdl");
  EXPECT_EQ(key(r.udg, "pickfirst"), "yes");
  EXPECT_EQ(key(r.udg, "idfirst"), "yes");
  EXPECT_EQ(key(r.udg, "mdlfile"), "no");
  EXPECT_EQ(key(r.udg, "fcstlimit"), "   15.000000");
  EXPECT_EQ(key(r.udg, "qlim"), "    5.000000");
  EXPECT_EQ(key(r.udg, "overdiff"), "    0.900000");
  EXPECT_EQ(key(r.udg, "automdl"), "(0 1 1)(0 1 1)");
  EXPECT_TRUE(has(r.log, "     Automatic model chosen : (0 1 1)(0 1 1)\n")) << r.log;
}

// method=best runs the list to its end; (0 2 2)(0 1 1), whose nonseasonal
// MA sum reaches 1 in the exact fit, has the lowest error but is rejected
// for overdifferencing, so (2 1 0)(0 1 1) is chosen.
TEST(AutomxE2E, BestModelSkipsTheOverdifferencedOne) {
  const Pkrun r = run("pickmdl{ method=best }\n");
  ASSERT_EQ(r.status, 0) << r.err;
  for (const char* m : {" Model   1: (0 1 1)(0 1 1)", " Model   2: (0 1 2)(0 1 1)", " Model   3: (2 1 0)(0 1 1)",
                        " Model   4: (0 2 2)(0 1 1)", " Model   5: (2 1 2)(0 1 1)"})
    EXPECT_TRUE(has(r.out, m)) << m;
  EXPECT_TRUE(has(r.out, " MODEL   4 REJECTED: ")) << r.out;
  EXPECT_TRUE(has(r.out, "The model chosen is (2 1 0)(0 1 1)\n")) << r.out;
  EXPECT_EQ(key(r.udg, "pickfirst"), "no");
}

// On log ukdriverdeaths the airline model misses the 15 % limit.
TEST(AutomxE2E, ForecastErrorAboveTheLimitRejects) {
  const Pkrun r = run("pickmdl{ }\n", "", true);
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_TRUE(has(r.out, " MODEL   1 REJECTED: \n  Average forecast error >  15.00%\n")) << r.out;
  EXPECT_TRUE(has(r.out, "  Last three years:   15.76\n")) << r.out;
}

// Model files: the first "*" marks the default, a second gets the NOTE;
// a file without a model and a missing file stop the run.
TEST(AutomxE2E, ModelFileCases) {
  {
    const Pkrun r = run("pickmdl{ file=\"m.mdl\" method=best }\n", "(0 1 1)(0 1 1) *\n(2 1 0)(0 1 1) *\n");
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_TRUE(has(r.err, " NOTE: Default model already specified.\n       Check the model file m.mdl.")) << r.err;
    EXPECT_TRUE(has(r.out, " Model   2: (2 1 0)(0 1 1)")) << r.out;
    EXPECT_TRUE(has(r.out, "The model chosen is (2 1 0)(0 1 1)\n")) << r.out;
    EXPECT_EQ(key(r.udg, "mdlfile"), "yes");
    EXPECT_EQ(key(r.udg, "mdlfilename"), "m.mdl");
  }
  {
    // A "*" after a model that cannot be read marks nothing: the next
    // marked model is the default, without the NOTE.  The ERROR of the
    // line fails the specification once the list is read: the models
    // tested stay in the output, and none is chosen.
    const Pkrun r = run("pickmdl{ file=\"m.mdl\" method=best }\n", "(0 1 x)(0 1 1) *\n(2 1 0)(0 1 1) *\n");
    ASSERT_EQ(r.status, 1) << r.err;
    EXPECT_TRUE(has(r.err, " ERROR:  Expected an INTEGER or \"[\" not \"x\"")) << r.err;
    EXPECT_TRUE(has(r.err, " WARNING: Unable to process at least one of the ARIMA models stored in \n"
                           "          m.mdl.\n          Check contents of this file and try again."))
        << r.err;
    EXPECT_FALSE(has(r.err, "Default model already specified")) << r.err;
    EXPECT_FALSE(has(r.out, " Model   1:")) << r.out;
    EXPECT_TRUE(has(r.out, " Model   2: (2 1 0)(0 1 1)")) << r.out;
    EXPECT_FALSE(has(r.out, "The model chosen is")) << r.out;
  }
  {
    const Pkrun r = run("pickmdl{ file=\"m.mdl\" }\n", "no models here\n");
    EXPECT_EQ(r.status, 1);
    EXPECT_TRUE(has(r.err, " ERROR: No ARIMA models stored in m.mdl.")) << r.err;
  }
  {
    const Pkrun r = run("pickmdl{ file=\"m.mdl\" }\n");
    EXPECT_EQ(r.status, 1);
    EXPECT_TRUE(has(r.err, "ERROR: Must have user supplied models stored in m.mdl.")) << r.err;
  }
}

// The outlier rows of the chosen model's estimates.
std::string lsrows(const std::string& out) {
  std::string rows;
  for (const std::string& l : hvtest::lines(out))
    if (l.rfind("   LS19", 0) == 0 || l.rfind("   AO19", 0) == 0) rows += l + "\n";
  return rows;
}

// identify=first: only candidate 1 gets the outlier search; when a later
// candidate is chosen the search runs again for it from the regression of
// entry, so that it ends with the outliers it finds when it is candidate 1
// itself (invariant of the two runs).
TEST(AutomxE2E, ChosenLaterCandidateGetsItsOwnOutliers) {
  const std::string otl = "outlier{ types=(ao ls) critical=3 }\n";
  const Pkrun later = run(otl + "pickmdl{ file=\"m.mdl\" fcstlim=20 qlim=1 }\n",
                          "(0 1 0)(0 0 0) X\n(0 1 1)(0 1 1) X\n", true);
  ASSERT_EQ(later.status, 0) << later.err;
  EXPECT_TRUE(has(later.out, "The model chosen is (0 1 1)(0 1 1)\n")) << later.out;
  const Pkrun first = run(otl + "pickmdl{ file=\"m.mdl\" fcstlim=20 qlim=1 }\n", "(0 1 1)(0 1 1) X\n", true);
  ASSERT_EQ(first.status, 0) << first.err;
  const std::string rows = lsrows(first.out);
  EXPECT_TRUE(has(rows, "LS1983.Feb")) << rows;
  EXPECT_EQ(lsrows(later.out), rows);
}

// A quarterly series takes the Ljung-Box Q at lag 12: 12 lags less the two
// estimated MA coefficients of the airline model leave 10 degrees of
// freedom (24 and 22 for a monthly one, above).
TEST(AutomxE2E, QuarterlySeriesUsesLag12) {
  hvtest::TempDir dir;
  dir.fixture("series/ukgas.dat", "g.dat");
  dir.write("g.spc", "series{ start=1960.1 period=4 file=\"g.dat\" }\ntransform{ function=log }\npickmdl{ }\n");
  const hvtest::RunResult r = dir.run({"g", "-s"});
  ASSERT_EQ(r.status, 0) << dir.read("g.err");
  const std::string out = dir.read("g.out");
  EXPECT_TRUE(has(out, "\n Model   1: (0 1 1)(0 1 1)\n")) << out;
  EXPECT_TRUE(has(out, ",   10 DF)")) << out;
}

// Seasonal regressors take the seasonal part off the built-in models.
TEST(AutomxE2E, SeasonalRegressorsDropTheSeasonalPart) {
  const Pkrun r = run("regression{ variables=seasonal }\npickmdl{ }\n");
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_TRUE(has(r.out, "\n Model   1: (0 1 1)\n")) << r.out;
  EXPECT_TRUE(has(r.out, "The model chosen is (0 1 1)\n")) << r.out;
}

// No candidate meets fcstlim=5 on log ukdriverdeaths: with an AO in the
// model the default model still makes the preadjustment factors; without
// any such effect the run goes on without a model (the adjustment too).
TEST(AutomxE2E, NoModelChosen) {
  {
    const Pkrun r = run("regression{ variables=(ao1983.1) }\npickmdl{ fcstlim=5 savelog=automodel }\n", "", true);
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_TRUE(has(r.out, "None of the models were chosen.\n\n               A default model specified by the "
                           "user, (0 1 1)(0 1 1),\n               will be used to generate regARIMA "
                           "preadjustment factors\n"))
        << r.out;
    EXPECT_EQ(key(r.udg, "automdl(default)"), "(0 1 1)(0 1 1)");
    EXPECT_TRUE(has(r.log, "     Default model used : (0 1 1)(0 1 1) (no model selected)\n")) << r.log;
  }
  {
    const Pkrun r = run("pickmdl{ fcstlim=5 }\ntessel{ }\n", "", true);
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_TRUE(has(r.out, "None of the models were chosen.")) << r.out;
    EXPECT_FALSE(has(r.out, "A default model specified")) << r.out;
    EXPECT_EQ(key(r.udg, "automdl"), "none");
    EXPECT_TRUE(has(r.out, "D 11")) << r.out;
  }
}

}  // namespace
