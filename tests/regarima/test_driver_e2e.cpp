// halvo's regARIMA stage from the specification to the files: the exact
// log likelihood and estimates of reference fits, the sections of the
// model output in their order, the diagnostics keys, the residual checks
// recomputed from the saved residuals, and the stages this build refuses.
#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "e2e_util.h"

namespace {

bool has(const std::string& text, const std::string& what) { return text.find(what) != std::string::npos; }

// The number after the label on the first line of text that starts with
// label; NAN when none.
double after(const std::string& text, const std::string& label) {
  for (const std::string& l : hvtest::lines(text)) {
    if (l.rfind(label, 0) != 0) continue;
    std::istringstream s(l.substr(label.size()));
    double v = NAN;
    s >> v;
    return v;
  }
  return NAN;
}

// The value of a diagnostics key ("key: value ..."), as text; empty when
// the key is not there.
std::string key(const std::string& udg, const std::string& k) {
  for (const std::string& l : hvtest::lines(udg))
    if (l.rfind(k + ":", 0) == 0) return l.substr(k.size() + 1);
  return "";
}

// The values of a save file of one series (two heading lines, then date
// TAB value).
std::vector<double> saved(const std::string& text) {
  std::vector<double> v;
  int n = 0;
  for (const std::string& l : hvtest::lines(text)) {
    if (++n <= 2) continue;
    const std::size_t tab = l.find('\t');
    if (tab != std::string::npos) v.push_back(std::stod(l.substr(tab + 1)));
  }
  return v;
}

std::string series_spec(const std::string& file, const std::string& start, int period) {
  return "series{ title=\"reference\" start=" + start + " period=" + std::to_string(period) +
         " file=\"" + file + "\" }\n";
}

// Exact maximum-likelihood fits of ARIMA models to the logarithm of each
// series, no regressors, by an independent exact-likelihood ARMA program
// (Kalman filter) on the explicitly differenced series: the table of the
// project's data README (tests/fixtures/series/README.md names the
// series).  loglik is the log likelihood of the differenced series, the
// value before the transformation adjustment.
struct Ref {
  const char* file;
  const char* start;
  int period;
  const char* model;
  double loglik;
};

const Ref refs[] = {
    {"ukdriverdeaths.dat", "1969.1", 12, "(0 1 1)(0 1 1)", 188.849029},
    {"ukdriverdeaths.dat", "1969.1", 12, "(2 1 0)(0 1 1)", 185.929295},
    {"ukdriverdeaths.dat", "1969.1", 12, "(1 0 1)(0 1 1)", 192.431493},
    {"usaccdeaths.dat", "1973.1", 12, "(0 1 1)(0 1 1)", 109.304476},
    {"usaccdeaths.dat", "1973.1", 12, "(2 1 0)(0 1 1)", 109.421550},
    {"usaccdeaths.dat", "1973.1", 12, "(1 0 1)(0 1 1)", 111.453447},
    {"ukgas.dat", "1960.1", 4, "(0 1 1)(0 1 1)", 85.004693},
    {"ukgas.dat", "1960.1", 4, "(1 1 0)(1 1 0)", 64.121191},
};

TEST(DriverE2E, ExactLikelihoodAgreesWithReferenceFits) {
  for (const Ref& ref : refs) {
    SCOPED_TRACE(std::string(ref.file) + " " + ref.model);
    hvtest::TempDir dir;
    dir.fixture(std::string("series/") + ref.file, ref.file);
    dir.write("r.spc", series_spec(ref.file, ref.start, ref.period) +
                           "transform{ function=log }\narima{ model=" + ref.model + " }\nestimate{ }\n");
    hvtest::RunResult r = dir.run({"r"});
    ASSERT_EQ(r.status, 0) << dir.read("r.err");
    const std::string out = dir.read("r.out");
    EXPECT_NEAR(after(out, " Log likelihood"), ref.loglik, 1e-4) << out;
  }
}

// The airline model with trading day and Easter on the logged monthly
// series, checked and forecast: the sections of the output in order.
const char* const AIRLINE =
    "series{ title=\"UK driver deaths\" start=1969.1 period=12 file=\"u.dat\" }\n"
    "transform{ function=log }\n"
    "regression{ variables=(td easter[1]) }\n"
    "arima{ model=(0 1 1)(0 1 1) }\n"
    "estimate{ save=(residuals) }\n"
    "check{ print=(all) }\n"
    "forecast{ maxlead=12 }\n";

TEST(DriverE2E, AirlineModelOutputInOrder) {
  hvtest::TempDir dir;
  dir.fixture("series/ukdriverdeaths.dat", "u.dat");
  dir.write("u.spc", AIRLINE);
  hvtest::RunResult r = dir.run({"u", "-s"});
  ASSERT_EQ(r.status, 0) << dir.read("u.err");
  const std::string out = dir.read("u.out");
  const char* const heads[] = {" MODEL DEFINITION", " MODEL ESTIMATION/EVALUATION",
                               " Likelihood Statistics", " DIAGNOSTIC CHECKING", " FORECASTING"};
  std::size_t at = 0;
  for (const char* h : heads) {
    const std::size_t p = out.find(std::string("\n") + h + "\n", at);
    ASSERT_NE(p, std::string::npos) << h;
    at = p + 1;
  }
  // The definition names the groups and the model and its span.
  EXPECT_TRUE(has(out, "\n Regression Model\n  Trading Day + Easter\n")) << out;
  EXPECT_TRUE(has(out, "\n ARIMA Model\n  (0 1 1)(0 1 1)\n")) << out;
  EXPECT_TRUE(has(out, "\n regARIMA Model Span\n  From  1969.Jan to 1984.Dec\n")) << out;
  // Twelve forecasts from 1985.Jan.
  EXPECT_TRUE(has(out, "\n  Origin1984.Dec  \n  Number        12\n")) << out;
  EXPECT_TRUE(has(out, "\n 1985.Jan ")) << out;
  EXPECT_TRUE(has(out, "\n 1985.Dec ")) << out;
}

// The Durbin-Watson statistic recomputed from the saved residuals, and
// the Friedman statistic's degrees of freedom and p-value.
TEST(DriverE2E, ResidualChecksAgreeWithTheSavedResiduals) {
  hvtest::TempDir dir;
  dir.fixture("series/ukdriverdeaths.dat", "u.dat");
  dir.write("u.spc", AIRLINE);
  hvtest::RunResult r = dir.run({"u", "-s"});
  ASSERT_EQ(r.status, 0) << dir.read("u.err");
  const std::vector<double> e = saved(dir.read("u.rsd"));
  const std::string udg = dir.read("u.udg");
  const int nobs = std::stoi(key(udg, "nefobs"));
  ASSERT_GE(static_cast<int>(e.size()), nobs);
  double num = 0.0, den = 0.0;
  for (std::size_t t = e.size() - static_cast<std::size_t>(nobs); t < e.size(); ++t) {
    den += e[t] * e[t];
    if (t > e.size() - static_cast<std::size_t>(nobs)) num += (e[t] - e[t - 1]) * (e[t] - e[t - 1]);
  }
  EXPECT_NEAR(std::stod(key(udg, "durbinwatson")), num / den, 1e-6);
  std::istringstream f(key(udg, "friedman"));
  double stat = 0.0, p = 0.0;
  int df = 0;
  f >> stat >> df >> p;
  EXPECT_EQ(df, 11);
  EXPECT_GT(stat, 0.0);
  EXPECT_GT(p, 0.0);
  EXPECT_LT(p, 1.0);
  // The span keys of the run.
  EXPECT_EQ(key(udg, "modelspan"), "  1st month,1969 to 12th month,1984");
  EXPECT_EQ(key(udg, "nobsmodelspan"), "    192");
  EXPECT_EQ(key(udg, "aictest"), " none");
  EXPECT_EQ(key(udg, "finalreg01"), " Trading Day + Easter");
}

// A model span shorter than the series: the model is fitted on the span,
// the forecasts still start after the last observation.
TEST(DriverE2E, ModelSpanInsideTheSeries) {
  hvtest::TempDir dir;
  dir.fixture("series/ukdriverdeaths.dat", "u.dat");
  dir.write("u.spc", "series{ start=1969.1 period=12 file=\"u.dat\" modelspan=(1970.1, 1983.12) }\n"
                     "transform{ function=log }\narima{ model=(0 1 1)(0 1 1) }\n"
                     "estimate{ }\nforecast{ maxlead=6 }\n");
  hvtest::RunResult r = dir.run({"u", "-s"});
  ASSERT_EQ(r.status, 0) << dir.read("u.err");
  const std::string udg = dir.read("u.udg"), out = dir.read("u.out");
  EXPECT_EQ(key(udg, "modelspan"), "  1st month,1970 to 12th month,1983");
  EXPECT_EQ(key(udg, "nobsmodelspan"), "    168");
  EXPECT_EQ(key(udg, "nefobs"), "    155");
  EXPECT_TRUE(has(out, "\n  Origin1984.Dec  \n")) << out;
}

// The stages this build does not have stop the run with an ERROR that
// names them.
TEST(DriverE2E, UnbuiltStagesAreRefusedByName) {
  struct Row {
    const char* spec;
    const char* names;
  } rows[] = {
      {"automdl{ }\n", "automatic ARIMA model identification (the automdl spec)"},
      {"pickmdl{ }\n", "automatic model selection from a model list (the pickmdl spec)"},
      {"arima{ model=(0 1 1)(0 1 1) }\noutlier{ }\n", "automatic outlier identification"},
      {"regression{ aictest=td }\narima{ model=(0 1 1)(0 1 1) }\n", "AIC tests of regression effects"},
      {"transform{ function=auto }\narima{ model=(0 1 1)(0 1 1) }\n",
       "automatic transformation selection (function=auto)"},
      {"identify{ diff=(1) sdiff=(1) }\narima{ model=(0 1 1)(0 1 1) }\n",
       "model identification (the identify spec)"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.spec);
    hvtest::TempDir dir;
    dir.fixture("series/ukdriverdeaths.dat", "u.dat");
    dir.write("u.spc", series_spec("u.dat", "1969.1", 12) + row.spec);
    hvtest::RunResult r = dir.run({"u"});
    EXPECT_EQ(r.status, 1);
    const std::string err = dir.read("u.err");
    EXPECT_TRUE(has(err, std::string("ERROR: This build cannot yet do ") + row.names)) << err;
  }
}

}  // namespace
