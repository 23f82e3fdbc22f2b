// halvo's regARIMA stage from the specification to the files: the exact
// log likelihood and estimates of reference fits, the sections of the
// model output in their order, the diagnostics keys, the residual checks
// recomputed from the saved residuals, and the stages this build refuses.
#include <gtest/gtest.h>

#include <algorithm>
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
// The coefficients are in the sign convention of the model store (a
// positive MA value is 1 - theta B), keyed as the diagnostics file keys
// them; sigma2 is the innovation variance.
struct Coef {
  const char* key;
  double value;
};
struct Ref {
  const char* file;
  const char* start;
  int period;
  const char* model;
  std::vector<Coef> coefs;
  double sigma2;
  double loglik;
};

const char* const MA1 = "MA$Nonseasonal$01$01";
const char* const AR1 = "AR$Nonseasonal$01$01";
const char* const AR2 = "AR$Nonseasonal$01$02";

const Ref refs[] = {
    {"ukdriverdeaths.dat", "1969.1", 12, "(0 1 1)(0 1 1)", {{MA1, 0.587542}, {"MA$Seasonal$12$12", 0.896817}},
     0.006361317626, 188.849029},
    {"ukdriverdeaths.dat", "1969.1", 12, "(2 1 0)(0 1 1)",
     {{AR1, -0.507588}, {AR2, -0.167199}, {"MA$Seasonal$12$12", 0.885840}}, 0.006615683746, 185.929295},
    {"ukdriverdeaths.dat", "1969.1", 12, "(1 0 1)(0 1 1)",
     {{AR1, 0.955578}, {MA1, 0.549773}, {"MA$Seasonal$12$12", 0.871656}}, 0.006283871896, 192.431493},
    {"usaccdeaths.dat", "1973.1", 12, "(0 1 1)(0 1 1)", {{MA1, 0.471319}, {"MA$Seasonal$12$12", 0.591999}},
     0.001313973316, 109.304476},
    {"usaccdeaths.dat", "1973.1", 12, "(2 1 0)(0 1 1)",
     {{AR1, -0.408861}, {AR2, -0.247557}, {"MA$Seasonal$12$12", 0.588516}}, 0.001310667229, 109.421550},
    {"usaccdeaths.dat", "1973.1", 12, "(1 0 1)(0 1 1)",
     {{AR1, 0.972808}, {MA1, 0.453528}, {"MA$Seasonal$12$12", 0.672627}}, 0.001252099324, 111.453447},
    {"ukgas.dat", "1960.1", 4, "(0 1 1)(0 1 1)", {{MA1, 0.919167}, {"MA$Seasonal$04$04", 0.235324}},
     0.01097287625, 85.004693},
    {"ukgas.dat", "1960.1", 4, "(1 1 0)(1 1 0)", {{AR1, -0.549626}, {"AR$Seasonal$04$04", -0.212922}},
     0.01677494783, 64.121191},
};

// The search runs to a tight tolerance: near a unit root the likelihood is
// flat, and at the default tolerance the seasonal MA of the (1 0 1) model
// of usaccdeaths stops 1.3e-3 short of the optimum.
TEST(DriverE2E, ExactLikelihoodAgreesWithReferenceFits) {
  for (const Ref& ref : refs) {
    SCOPED_TRACE(std::string(ref.file) + " " + ref.model);
    hvtest::TempDir dir;
    dir.fixture(std::string("series/") + ref.file, ref.file);
    dir.write("r.spc", series_spec(ref.file, ref.start, ref.period) +
                           "transform{ function=log }\narima{ model=" + ref.model +
                           " }\nestimate{ tol=1e-8 }\n");
    hvtest::RunResult r = dir.run({"r", "-s"});
    ASSERT_EQ(r.status, 0) << dir.read("r.err");
    const std::string out = dir.read("r.out"), udg = dir.read("r.udg");
    EXPECT_NEAR(after(out, " Log likelihood"), ref.loglik, 1e-4) << out;
    for (const Coef& c : ref.coefs) {
      const std::string v = key(udg, c.key);
      ASSERT_FALSE(v.empty()) << c.key << "\n" << udg;
      EXPECT_NEAR(std::stod(v), c.value, 1e-3) << c.key;
    }
    EXPECT_NEAR(std::stod(key(udg, "variance$mle")) / ref.sigma2, 1.0, 1e-3);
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
  EXPECT_TRUE(has(out, "\n Regression Model\n  Trading Day + Easter[1]\n")) << out;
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
  EXPECT_EQ(key(udg, "finalreg01"), " Trading Day + Easter[1]");
  // The estimation's keys.
  EXPECT_EQ(key(udg, "converged"), " yes");
  EXPECT_GT(std::stoi(key(udg, "niter")), 0);
  EXPECT_EQ(key(udg, "nreg"), "   7");
  EXPECT_FALSE(key(udg, "loglikelihood").empty());
  EXPECT_FALSE(key(udg, "aic").empty());
  EXPECT_FALSE(key(udg, "Trading Day$Mon").empty());
  EXPECT_FALSE(key(udg, "Trading Day$Sun").empty());  // the derived coefficient
  EXPECT_FALSE(key(udg, "Easter[1]$Easter[1]").empty());
  EXPECT_FALSE(key(udg, "MA$Seasonal$12$12").empty());
}

// The chi-square of the trading-day group, b' V^-1 b with b the printed
// estimates and V their covariance, recomputed from the save files: the
// regression covariance file holds sigma^2 (X'X)^-1 scaled by n / (n - p).
TEST(DriverE2E, TradingDayChiSquareFromTheSavedCovariance) {
  hvtest::TempDir dir;
  dir.fixture("series/ukdriverdeaths.dat", "u.dat");
  dir.write("u.spc", "series{ start=1969.1 period=12 file=\"u.dat\" }\ntransform{ function=log }\n"
                     "regression{ variables=(td easter[1]) }\narima{ model=(0 1 1)(0 1 1) }\n"
                     "estimate{ save=(estimates regcmatrix) }\n");
  hvtest::RunResult r = dir.run({"u", "-s"});
  ASSERT_EQ(r.status, 0) << dir.read("u.err");
  const auto est = hvtest::fields(dir.read("u.est"), 4);
  const auto rcm = hvtest::fields(dir.read("u.rcm"), 2);
  const std::string udg = dir.read("u.udg");
  constexpr int K = 6, P = 7;
  const int n = std::stoi(key(udg, "nefobs"));
  ASSERT_GE(est.size(), static_cast<std::size_t>(K));
  ASSERT_GE(rcm.size(), static_cast<std::size_t>(K));
  double a[K][K + 1];
  for (int i = 0; i < K; ++i) {
    for (int j = 0; j < K; ++j) a[i][j] = std::stod(rcm[i][j + 1]) * (n - P) / n;
    a[i][K] = std::stod(est[i][2]);
  }
  // Gauss elimination for V^-1 b; V is positive definite, no pivoting.
  double b[K];
  for (int i = 0; i < K; ++i) b[i] = a[i][K];
  for (int c = 0; c < K; ++c)
    for (int i = c + 1; i < K; ++i) {
      const double f = a[i][c] / a[c][c];
      for (int j = c; j <= K; ++j) a[i][j] -= f * a[c][j];
    }
  double x[K];
  for (int i = K - 1; i >= 0; --i) {
    double t = a[i][K];
    for (int j = i + 1; j < K; ++j) t -= a[i][j] * x[j];
    x[i] = t / a[i][i];
  }
  double chi2 = 0.0;
  for (int i = 0; i < K; ++i) chi2 += b[i] * x[i];
  std::istringstream k(key(udg, "chi$Trading Day"));
  int df = 0;
  double stat = 0.0, p = 0.0;
  k >> df >> stat >> p;
  EXPECT_EQ(df, 6);
  EXPECT_NEAR(stat, chi2, 1e-6 * chi2);
  // The upper tail of the chi-square with 6 degrees of freedom in closed
  // form: exp(-x/2) (1 + x/2 + (x/2)^2 / 2).
  const double h = stat / 2.0;
  EXPECT_NEAR(p, std::exp(-h) * (1.0 + h + h * h / 2.0), 1e-8);
}

// The saved model file read back through the estimate spec: the same
// model; with every coefficient fixed the same estimates and likelihood,
// re-estimated from them the same estimates to the search's tolerance.
TEST(DriverE2E, SavedModelReadsBackToTheSameModel) {
  hvtest::TempDir dir;
  dir.fixture("series/ukdriverdeaths.dat", "u.dat");
  const std::string series = "series{ start=1969.1 period=12 file=\"u.dat\" }\ntransform{ function=log }\n";
  dir.write("m.spc", series + "regression{ variables=(td easter[1]) }\narima{ model=(0 1 1)(0 1 1) }\n"
                              "estimate{ save=(model) }\n");
  dir.write("f.spc", series + "estimate{ file=\"m.mdl\" fix=all }\n");
  dir.write("e.spc", series + "estimate{ file=\"m.mdl\" }\n");
  for (const char* s : {"m", "f", "e"}) {
    hvtest::RunResult r = dir.run({s, "-s"});
    ASSERT_EQ(r.status, 0) << s << "\n" << dir.read(std::string(s) + ".err");
  }
  ASSERT_TRUE(dir.exists("m.mdl"));
  const std::string m = dir.read("m.udg"), f = dir.read("f.udg"), e = dir.read("e.udg");
  const char* const keys[] = {"Trading Day$Mon", "Trading Day$Tue", "Trading Day$Wed", "Trading Day$Thu",
                              "Trading Day$Fri", "Trading Day$Sat", "Easter[1]$Easter[1]",
                              "MA$Nonseasonal$01$01", "MA$Seasonal$12$12"};
  for (const char* k : keys) {
    SCOPED_TRACE(k);
    ASSERT_FALSE(key(f, k).empty());
    const double vm = std::stod(key(m, k)), vf = std::stod(key(f, k)), ve = std::stod(key(e, k));
    // Written with ten significant digits.
    EXPECT_NEAR(vf, vm, 1e-9 * std::max(1.0, std::fabs(vm)));
    EXPECT_NEAR(ve, vm, 1e-3);
  }
  EXPECT_EQ(key(f, "finalreg01"), key(m, "finalreg01"));
  EXPECT_EQ(key(f, "arimamdl"), key(m, "arimamdl"));
  EXPECT_NEAR(std::stod(key(f, "variance$mle")) / std::stod(key(m, "variance$mle")), 1.0, 1e-8);
  EXPECT_EQ(key(f, "loglikelihood"), key(m, "loglikelihood"));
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

// The model-list selection's paths that this driver once refused run:
// the backcast check (within and out of sample) and the trading-day test
// of every candidate, each through its report of the backcasts or the
// choice, with no ERROR.
TEST(DriverE2E, ModelListPathsOnceRefusedRun) {
  struct Row {
    const char* spec;
    const char* line;  // a line of the output the path writes
  } rows[] = {
      {"pickmdl{ }\nforecast{ maxback=12 }\n", " Average absolute percentage error in within-sample backcasts:"},
      {"pickmdl{ outofsample=yes }\nforecast{ maxback=12 }\n",
       " Average absolute percentage error in out-of-sample backcasts:"},
      {"regression{ aictest=td }\npickmdl{ identify=all }\n", "The model chosen is "},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.spec);
    hvtest::TempDir dir;
    dir.fixture("series/ukdriverdeaths.dat", "u.dat");
    dir.write("u.spc", series_spec("u.dat", "1969.1", 12) + "transform{ function=log }\n" + row.spec);
    hvtest::RunResult r = dir.run({"u"});
    EXPECT_EQ(r.status, 0) << r.screen;
    EXPECT_FALSE(has(dir.read("u.err"), "ERROR")) << dir.read("u.err");
    EXPECT_TRUE(has(dir.read("u.out"), row.line)) << dir.read("u.out");
  }
}

}  // namespace

namespace {

// The forecast rows of an output file: date and forecast of the table of
// the transformed data (their standard errors depend on the variance of
// the span fitted).
std::vector<std::string> forecast_rows(const std::string& out) {
  std::vector<std::string> rows;
  bool in = false;
  for (const std::string& l : hvtest::lines(out)) {
    if (l.find("Forecasts and Standard Errors") != std::string::npos) in = true;
    if (in && l.rfind(" 1985.", 0) == 0) {
      std::istringstream f(l);
      std::string date, fc;
      f >> date >> fc;
      rows.push_back(date + " " + fc);
    }
    if (in && l.rfind("  Confidence intervals", 0) == 0) break;
  }
  return rows;
}

// A model span inside the series at both ends, the coefficients fixed: the
// forecasts start after the last observation and are made from the whole
// series, so they equal those of a model span that only starts later.
// (Refilled from the series start, the forecasts of 1985 were those of
// 1984 made from the data up to 1983.)
TEST(DriverE2E, ForecastsOfAModelSpanInsideAtBothEnds) {
  hvtest::TempDir dir;
  dir.fixture("series/ukdriverdeaths.dat", "u.dat");
  const std::string rest = "transform{ function=log }\narima{ model=(0 1 1)(0 1 1) ma=(0.4f 0.6f) }\n"
                           "estimate{ }\nforecast{ maxlead=6 }\n";
  dir.write("both.spc", "series{ start=1969.1 period=12 file=\"u.dat\" modelspan=(1970.1, 1983.12) }\n" + rest);
  dir.write("start.spc", "series{ start=1969.1 period=12 file=\"u.dat\" modelspan=(1970.1, ) }\n" + rest);
  for (const char* s : {"both", "start"}) {
    hvtest::RunResult r = dir.run({s});
    ASSERT_EQ(r.status, 0) << dir.read(std::string(s) + ".err");
  }
  const std::vector<std::string> both = forecast_rows(dir.read("both.out")),
                                 start = forecast_rows(dir.read("start.out"));
  ASSERT_EQ(both.size(), 6u) << dir.read("both.out");
  EXPECT_EQ(both, start);
}

// A series span that ends before the data: the observations after it are
// the data the forecasts are compared with, and they are transformed with
// the span.
TEST(DriverE2E, SeriesSpanEndingBeforeTheData) {
  hvtest::TempDir dir;
  dir.fixture("series/ukdriverdeaths.dat", "u.dat");
  dir.write("u.spc", "series{ start=1969.1 period=12 file=\"u.dat\" span=(1969.1, 1983.12) }\n"
                     "transform{ function=log }\narima{ model=(0 1 1)(0 1 1) }\nforecast{ maxlead=12 }\n");
  hvtest::RunResult r = dir.run({"u"});
  ASSERT_EQ(r.status, 0) << dir.read("u.err");
  EXPECT_TRUE(has(dir.read("u.out"), "\n  Origin1983.Dec  \n")) << dir.read("u.out");
}

// AO sequence regressors pruned by their t-values: the deleted members
// listed, the model estimated again, and the estimation's keys written
// once, by the final report.
TEST(DriverE2E, SequenceOutliersPrunedByTheirTValues) {
  hvtest::TempDir dir;
  dir.fixture("series/ukdriverdeaths.dat", "u.dat");
  dir.write("u.spc", "series{ start=1969.1 period=12 file=\"u.dat\" }\ntransform{ function=log }\n"
                     "regression{ variables=(aos1983.1-1983.4) tlimit=1.5 }\narima{ model=(0 1 1)(0 1 1) }\n");
  hvtest::RunResult r = dir.run({"u", "-s"});
  ASSERT_EQ(r.status, 0) << dir.read("u.err");
  const std::string out = dir.read("u.out"), udg = dir.read("u.udg");
  EXPECT_TRUE(has(out, "\n  The following sequence outliers have been deleted since the\n"
                       "  absolute value of their t-values are less than      1.500:\n"))
      << out;
  EXPECT_TRUE(has(out, "\n  regARIMA model will be restimated without these regressors.\n")) << out;
  int nconv = 0;
  for (const std::string& l : hvtest::lines(udg)) nconv += l.rfind("converged:", 0) == 0 ? 1 : 0;
  EXPECT_EQ(nconv, 1);
  // The member kept is an ordinary AO now.
  EXPECT_TRUE(has(udg, "\nOutlier$AO1983.Feb: ")) << udg;
}

}  // namespace
