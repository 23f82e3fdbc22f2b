// The AIC tests of the regression effects, run by halvo on a real series
// with a fixed airline model: the AICC of every competing model, the
// decision by aicdiff and by pvaictest, the keys and log lines of the
// result, and the failure of a test.
//
// References (log ukdriverdeaths, (0 1 1)(0 1 1)12): exact maximum
// likelihood of the same model on the same explicitly differenced series
// and regressors by an independent statistics package: AICC 2279.6711
// without trading day (np 3), 2284.8090 with the six weekday-minus-Sunday
// counts (np 9) and 2277.4672 with the one-coefficient contrast (weekdays
// less 2.5 times the weekend days, np 4), both trading-day fits on the
// series divided by February's 29/28.25 and 28/28.25 leap-year factors;
// AICC = -2(L + A) + 2 np nefobs / (nefobs - np - 1), A = -sum ln y over
// the last 179 values, nefobs 179.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "e2e_util.h"

namespace {

bool has(const std::string& text, const std::string& what) { return text.find(what) != std::string::npos; }

std::string key(const std::string& udg, const std::string& k) {
  for (const std::string& l : hvtest::lines(udg))
    if (l.rfind(k + ":", 0) == 0) return l.substr(k.size() + 1);
  return "";
}

double number(const std::string& s) {
  std::istringstream in(s);
  double v = NAN;
  in >> v;
  return v;
}

// The number at the end of a printed statistics line.
double tail(const std::string& l) {
  const std::size_t p = l.find_last_of("0123456789");
  if (p == std::string::npos) return NAN;
  std::size_t b = l.find_last_of(' ', p);
  return number(l.substr(b + 1));
}

struct Fit {
  int nefobs = 0, np = 0;
  double l = NAN, aicc = NAN;
};

// Every likelihood-statistics block of the output, in order.
std::vector<Fit> fits(const std::string& out) {
  std::vector<Fit> v;
  for (const std::string& l : hvtest::lines(out)) {
    if (l.rfind(" Likelihood Statistics", 0) == 0) v.emplace_back();
    if (v.empty()) continue;
    Fit& f = v.back();
    if (l.rfind(" Effective number of observations", 0) == 0) f.nefobs = static_cast<int>(tail(l));
    if (l.rfind(" Number of parameters estimated", 0) == 0) f.np = static_cast<int>(tail(l));
    if (l.rfind(" Log likelihood (L)", 0) == 0 || l.rfind(" Adjusted Log likelihood (L)", 0) == 0) f.l = tail(l);
    if (l.rfind(" AICC", 0) == 0) f.aicc = tail(l);
  }
  return v;
}

// Each AICC printed agrees with the counts and the likelihood above it.
void check_formula(const std::string& out) {
  for (const Fit& f : fits(out)) {
    const double n = f.nefobs, p = f.np;
    EXPECT_NEAR(f.aicc, -2.0 * f.l + 2.0 * p * n / (n - p - 1.0), 2e-4);
  }
}

std::string run_spec(hvtest::TempDir& dir, const std::string& body, std::string* udg = nullptr,
                     std::string* log = nullptr) {
  dir.fixture("series/ukdriverdeaths.dat", "u.dat");
  dir.write("u.spc", "series{ title=\"uk\" start=1969.1 period=12 file=\"u.dat\" }\n" + body);
  hvtest::RunResult r = dir.run({"u", "-s"});
  EXPECT_EQ(r.status, 0) << dir.read("u.err");
  if (udg) *udg = dir.read("u.udg");
  if (log) *log = dir.read("u.log");
  return dir.read("u.out");
}

const char* const TDLOG = "transform{ function=log }\narima{ model=(0 1 1)(0 1 1) }\nestimate{ tol=1e-10 }\n";

TEST(AictestE2E, TradingDayCandidatesAgreeWithReferenceFits) {
  hvtest::TempDir dir;
  std::string udg, log;
  const std::string out =
      run_spec(dir, std::string(TDLOG) + "regression{ aictest=td savelog=aictest }\n", &udg, &log);
  const std::vector<Fit> f = fits(out);
  ASSERT_GE(f.size(), 3u) << out;
  const double ref[3] = {2279.6711, 2284.8090, 2277.4672};
  const int np[3] = {3, 9, 4};
  for (int i = 0; i < 3; ++i) {
    EXPECT_NEAR(f[static_cast<std::size_t>(i)].aicc, ref[i], 1e-3) << i;
    EXPECT_EQ(f[static_cast<std::size_t>(i)].np, np[i]) << i;
  }
  check_formula(out);
  EXPECT_TRUE(has(out, " Likelihood statistics for model without td\n")) << out;
  EXPECT_TRUE(has(out, " Likelihood statistics for model with td1coef\n")) << out;
  EXPECT_TRUE(has(out, "   *****   AICC (with aicdiff= 0.0000) prefers model with td1coef   *****")) << out;
  EXPECT_EQ(key(udg, "aictest.td.num"), "      2");
  EXPECT_EQ(key(udg, "aictest.td.reg"), " td");
  EXPECT_EQ(key(udg, "aictest.td.reg2"), " td1coef");
  EXPECT_NEAR(number(key(udg, "aictest.td.aicc.notd")), 2279.6711, 1e-3);
  EXPECT_NEAR(number(key(udg, "aictest.td.aicc.td")), 2284.8090, 1e-3);
  EXPECT_NEAR(number(key(udg, "aictest.td.aicc.td1coef")), 2277.4672, 1e-3);
  EXPECT_EQ(key(udg, "aictest.td"), " td1coef");
  EXPECT_NEAR(number(key(udg, "aictest.diff.td")), 2.2039, 1e-3);
  EXPECT_EQ(key(udg, "aictest.cvaic.td"), "");  // no critical value above 0 was used
  // The kept model: one trading-day coefficient, no leap-year regressor
  // (the log series carries leap-year prior factors instead).
  EXPECT_TRUE(has(out, "Weekday")) << out;
  EXPECT_FALSE(has(out, " Leap Year ")) << out;
  EXPECT_TRUE(has(log, "   AICtd : td1coef\n")) << log;
  EXPECT_TRUE(has(log, " AICC(no td)")) << log;
}

// The decision by aicdiff and by pvaictest: the printed critical values
// are the chi-square percent points less twice the degrees of freedom
// (0.95: 11.0705 at 5 df, 3.8415 at 1; 0.99: 15.0863, 6.6349).
TEST(AictestE2E, TradingDayDecisionByCriticalValue) {
  struct Row {
    const char* arg;
    const char* line;
    const char* kept;
  } rows[] = {
      {"aicdiff=3.0", "   *****   AICC (with aicdiff= 3.0000) prefers model without td   *****", " no"},
      {"pvaictest=0.05",
       "   *****   AICC (with p-value=0.05000 and aicdiff= 1.8415) prefers model with td1coef   *****", " td1coef"},
      {"pvaictest=0.01",
       "   *****   AICC (with p-value=0.01000 and aicdiff= 4.6349) prefers model without td   *****", " no"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.arg);
    hvtest::TempDir dir;
    std::string udg;
    const std::string out =
        run_spec(dir, std::string(TDLOG) + "regression{ aictest=td " + row.arg + " }\n", &udg);
    EXPECT_TRUE(has(out, row.line)) << out;
    EXPECT_EQ(key(udg, "aictest.td"), row.kept);
    EXPECT_NEAR(number(key(udg, "aictest.diff.td")), 2.2039, 1e-3);
    if (std::string(row.arg).rfind("pv", 0) == 0) {
      EXPECT_NE(key(udg, "aictest.cvaic.td"), "");
      EXPECT_EQ(key(udg, "aictest.pv"), row.arg[13] == '5' ? "  0.950000E+00" : "  0.990000E+00");
    } else {
      EXPECT_EQ(key(udg, "aictest.pv"), "");
    }
    check_formula(out);
  }
}

}  // namespace

namespace {

// The trading day the test keeps on the log series runs as if given:
// the same final model and the same seasonally adjusted series as
// variables=td1coef, its leap year in the prior factors.
TEST(AictestE2E, KeptTradingDayRunsAsGiven) {
  const std::string rest = std::string(TDLOG) + "tessel{ save=d11 }\n";
  hvtest::TempDir t, g;
  std::string udgt, udgg;
  run_spec(t, rest + "regression{ aictest=td }\n", &udgt);
  run_spec(g, rest + "regression{ variables=td1coef }\n", &udgg);
  EXPECT_EQ(key(udgt, "finalreg01"), " 1-Coefficient Trading Day");
  EXPECT_EQ(key(udgt, "finalreg01"), key(udgg, "finalreg01"));
  EXPECT_EQ(key(udgt, "aicc"), key(udgg, "aicc"));
  EXPECT_EQ(key(udgt, "prioradj"), key(udgg, "prioradj"));
  EXPECT_EQ(t.read("u.d11"), g.read("u.d11"));
  EXPECT_FALSE(t.read("u.d11").empty());
}

// An untransformed series takes the leap year of td and td1coef as a
// "Leap Year" regressor (one parameter more than on the log series:
// np 10 and 5), kept with trading day.
TEST(AictestE2E, UntransformedTradingDayCarriesLeapYearRegressor) {
  hvtest::TempDir dir;
  std::string udg;
  const std::string out = run_spec(
      dir, "arima{ model=(0 1 1)(0 1 1) }\nestimate{ tol=1e-10 }\nregression{ aictest=td aicdiff=-8 }\n", &udg);
  const std::vector<Fit> f = fits(out);
  ASSERT_GE(f.size(), 3u) << out;
  EXPECT_EQ(f[0].np, 3);
  EXPECT_EQ(f[1].np, 10);
  EXPECT_EQ(f[2].np, 5);
  EXPECT_EQ(key(udg, "aictest.td"), " td");
  // The model kept is the one variables=td gives, groups in its order.
  EXPECT_EQ(key(udg, "finalreg01"), " Trading Day + Leap Year");
  hvtest::TempDir given;
  std::string udgg;
  run_spec(given, "arima{ model=(0 1 1)(0 1 1) }\nestimate{ tol=1e-10 }\nregression{ variables=td }\n", &udgg);
  EXPECT_EQ(key(udgg, "finalreg01"), " Trading Day + Leap Year");
  EXPECT_EQ(key(udg, "aicc"), key(udgg, "aicc"));
  EXPECT_TRUE(has(out, "   *****   AICC (with aicdiff=-8.0000) prefers model with td   *****")) << out;
  check_formula(out);
}

}  // namespace

namespace {

// The Easter candidates: the later-window rule applied to the AICCs the
// run printed gives the window it chose (a later window replaces the best
// only when lower by more than aicdiff; the best is kept only when it
// beats the model without Easter the same way).
TEST(AictestE2E, EasterWindowsByTheLaterWindowRule) {
  struct Row {
    const char* body;
    std::vector<std::string> keys;  // the candidates after "noeaster"
    std::vector<std::string> names;
    double aicdiff;
  } rows[] = {
      {"regression{ aictest=easter }\n", {"easter01", "easter08", "easter15"}, {"easter[1]", "easter[8]", "easter[15]"}, 0.0},
      {"regression{ aictest=easter aicdiff=-2.0 }\n", {"easter01", "easter08", "easter15"},
       {"easter[1]", "easter[8]", "easter[15]"}, -2.0},
      {"regression{ variables=(easter[8] easter[15]) aictest=easter testalleaster=yes aicdiff=-2.5 }\n",
       {"easter08", "easter15", "alleaster"}, {"easter[8]", "easter[15]", "easter[8]+easter[15]"}, -2.5},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.body);
    hvtest::TempDir dir;
    std::string udg;
    const std::string out = run_spec(dir, std::string(TDLOG) + row.body, &udg);
    const double a0 = number(key(udg, "aictest.e.aicc.noeaster"));
    ASSERT_FALSE(std::isnan(a0)) << udg;
    double best = NAN;
    std::size_t ib = 0;
    for (std::size_t i = 0; i < row.keys.size(); ++i) {
      const double v = number(key(udg, "aictest.e.aicc." + row.keys[i]));
      ASSERT_FALSE(std::isnan(v)) << row.keys[i] << "\n" << udg;
      EXPECT_TRUE(has(out, " Likelihood statistics for model with " + row.names[i] + "\n")) << out;
      if (i == 0 || row.aicdiff < best - v) {
        best = v;
        ib = i;
      }
    }
    const bool keep = row.aicdiff < a0 - best;
    EXPECT_EQ(key(udg, "aictest.e"), keep ? " yes" : " no");
    EXPECT_NEAR(number(key(udg, "aictest.diff.e")), a0 - best, 1e-6);
    EXPECT_EQ(key(udg, "testalleaster"), row.keys.back() == "alleaster" ? " yes" : " no");
    if (keep && row.keys[ib] != "alleaster") {
      const std::string w = row.names[ib].substr(row.names[ib].find('[') + 1);
      EXPECT_TRUE(has(out, ") prefers model with Easter[" + std::string(w.size() == 2 ? " " : "") + w + "   *****"))
          << out;
    }
    if (!keep) {
      EXPECT_TRUE(has(out, ") prefers model without Easter   *****")) << out;
    }
    check_formula(out);
  }
}

// The leap-year test of an untransformed series: the model without and
// with the regressor, the pvaictest critical value at 1 degree of freedom
// (3.8415 less 2), and a regressor of the specification kept with its
// own settings.
TEST(AictestE2E, LeapYearWithAndWithout) {
  struct Row {
    const char* body;
    const char* line;
    const char* kept;
    bool held;
  } rows[] = {
      {"regression{ aictest=lpyear pvaictest=0.05 }\n",
       "   *****   AICC (with p-value=0.05000 and aicdiff= 1.8415) prefers model without lpyear regressor   *****",
       " no", false},
      {"regression{ aictest=lpyear aicdiff=-3.0 }\n",
       "   *****   AICC (with aicdiff=-3.0000) prefers model with lpyear regressor   *****", " yes", false},
      {"regression{ variables=lpyear aictest=lpyear aicdiff=-3.0 }\n",
       "   *****   AICC (with aicdiff=-3.0000) prefers model with lpyear regressor   *****", " yes", true},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.body);
    hvtest::TempDir dir;
    std::string udg;
    const std::string out =
        run_spec(dir, std::string("arima{ model=(0 1 1)(0 1 1) }\nestimate{ tol=1e-10 }\n") + row.body, &udg);
    EXPECT_TRUE(has(out, row.line)) << out;
    EXPECT_EQ(key(udg, "aictest.lpyear"), row.kept);
    EXPECT_EQ(key(udg, "aictest.lpyear.reg"), " lpyear");
    const double wo = number(key(udg, "aictest.lpyear.aicc.nolpyear"));
    const double wi = number(key(udg, "aictest.lpyear.aicc.lpyear"));
    EXPECT_NEAR(number(key(udg, "aictest.diff.lpyear")), wo - wi, 1e-6);
    // The order of the fits: the model as specified first.
    const std::size_t pw = out.find("model with lpyear regressors"), po = out.find("model without lpyear regressors");
    ASSERT_NE(pw, std::string::npos);
    ASSERT_NE(po, std::string::npos);
    EXPECT_EQ(pw < po, row.held);
    // The final model's estimates name the regressor when it was kept.
    const std::string fin = key(udg, "finalreg01");
    EXPECT_EQ(fin.find("Leap Year") != std::string::npos, row.kept == std::string(" yes")) << fin;
    check_formula(out);
  }
}

}  // namespace

namespace {

// The user regressors of tests/fixtures/automdl/ukuser.dat: a holiday
// group (type holiday) and a level shift at 1983.Feb (type ls).
const char* const USER =
    "regression{ user=(hol ls) usertype=(holiday ls) file=\"ukuser.dat\" start=1969.1\n";

std::string run_user(hvtest::TempDir& dir, const std::string& args, std::string* udg, std::string* log,
                     int want = 0) {
  dir.fixture("series/ukdriverdeaths.dat", "u.dat");
  dir.fixture("automdl/ukuser.dat", "ukuser.dat");
  dir.write("u.spc", "series{ title=\"uk\" start=1969.1 period=12 file=\"u.dat\" }\n" + std::string(TDLOG) +
                         USER + args + " }\n");
  hvtest::RunResult r = dir.run({"u", "-s"});
  EXPECT_EQ(r.status, want) << dir.read("u.err");
  if (udg) *udg = dir.read("u.udg");
  if (log) *log = dir.read("u.log");
  return dir.read("u.out");
}

// Kept, the user regressors come back in the groups their types title;
// dropped, the model and the chi-square test are left without them.
TEST(AictestE2E, UserRegressorsAllTogether) {
  struct Row {
    const char* args;
    bool kept;
  } rows[] = {{"aictest=user savelog=aictest", true}, {"aictest=user aicdiff=20 chi2test=yes", false}};
  for (const Row& row : rows) {
    SCOPED_TRACE(row.args);
    hvtest::TempDir dir;
    std::string udg, log;
    const std::string out = run_user(dir, row.args, &udg, &log);
    const double with = number(key(udg, "aictest.u.aicc.user"));
    const double without = number(key(udg, "aictest.u.aicc.nouser"));
    EXPECT_NEAR(number(key(udg, "aictest.diff.u")), without - with, 1e-6);
    EXPECT_EQ(key(udg, "aictest.u"), row.kept ? " yes" : " no");
    EXPECT_TRUE(has(out, " Likelihood statistics for model with user-defined regressors\n")) << out;
    EXPECT_TRUE(has(out, " Likelihood statistics for model without user-defined regressors\n")) << out;
    const std::string fin = key(udg, "finalreg01");
    if (row.kept) {
      EXPECT_EQ(fin, " User-defined Holiday + User-defined LS");
      EXPECT_TRUE(has(out, "   *****   AICC (with aicdiff= 0.0000) prefers model with user-defined regressor   *****"));
      EXPECT_TRUE(has(log, "   AICuser : accepted\n")) << log;
      EXPECT_TRUE(has(log, " AICC(userreg)    : ")) << log;
    } else {
      EXPECT_EQ(fin.find("User-defined"), std::string::npos) << fin;
      EXPECT_TRUE(has(out, "prefers model without user-defined regressor   *****"));
      EXPECT_TRUE(has(out, "    All user-defined regressors deleted; no chi-square testing will be performed. \n"))
          << out;
      EXPECT_EQ(key(udg, "chitst$User-defined Holiday"), "");
    }
    check_formula(out);
  }
}

// The holiday group stays only when its p-value is strictly below
// chi2testcv; the p-value is the upper tail of the chi-square with one
// degree of freedom at the printed statistic, erfc(sqrt(x / 2)).
TEST(AictestE2E, HolidayGroupsByChiSquare) {
  struct Row {
    const char* cv;
    const char* heading;  // the removal heading, empty when the group stays
  } rows[] = {
      {"0.05", " User-defined Holiday Regression groups removed (at     5.000000 percent level):"},
      {"0.4101", " User-defined Holiday Regression groups removed (at    41.010000 percent level):"},
      {"0.4102", ""},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.cv);
    hvtest::TempDir dir;
    std::string udg, log;
    const std::string out =
        run_user(dir, std::string("chi2test=yes chi2testcv=") + row.cv + " savelog=chi2test", &udg, &log);
    std::istringstream in(key(udg, "chitst$User-defined Holiday"));
    int df = 0;
    double chi2 = NAN, p = NAN;
    in >> df >> chi2 >> p;
    EXPECT_EQ(df, 1);
    EXPECT_NEAR(p, std::erfc(std::sqrt(chi2 / 2.0)), 1e-9);
    EXPECT_NEAR(p, 0.41015, 1e-4);  // the boundary the rows straddle
    EXPECT_TRUE(has(out, " Chi-squared Tests for Groups of User-defined Holiday Regressors")) << out;
    EXPECT_TRUE(has(log, " Chi-squared Tests for Groups of User-defined Holiday Regressors")) << log;
    const std::string fin = key(udg, "finalreg01");
    if (*row.heading) {
      EXPECT_TRUE(has(out, std::string(row.heading) + "\n     User-defined Holiday\n")) << out;
      EXPECT_TRUE(has(log, row.heading)) << log;
      EXPECT_EQ(fin, " User-defined LS");
    } else {
      EXPECT_FALSE(has(out, "groups removed")) << out;
      EXPECT_EQ(fin, " User-defined Holiday + User-defined LS");
    }
  }
}

// The removed holiday regressor leaves the user store by its name, also
// when the store holds it after another user regressor: the model left is
// the one with that other regressor alone.
TEST(AictestE2E, RemovedHolidayLeavesTheStoreByName) {
  struct Run {
    std::string udg, out;
  } two, one;
  for (Run* r : {&two, &one}) {
    hvtest::TempDir dir;
    dir.fixture("series/ukdriverdeaths.dat", "u.dat");
    std::string swapped, ls;
    std::ifstream f(std::string(HV_FIXTURES) + "/automdl/ukuser.dat");
    double h = 0.0, s = 0.0;
    while (f >> h >> s) {
      swapped += std::to_string(s) + " " + std::to_string(h) + "\n";
      ls += std::to_string(s) + "\n";
    }
    dir.write("two.dat", swapped);
    dir.write("one.dat", ls);
    const std::string user = r == &two ? "user=(ls hol) usertype=(ls holiday) file=\"two.dat\" chi2test=yes"
                                       : "user=ls usertype=ls file=\"one.dat\"";
    dir.write("u.spc", "series{ title=\"uk\" start=1969.1 period=12 file=\"u.dat\" }\n" + std::string(TDLOG) +
                           "regression{ " + user + "\n start=1969.1 }\n");
    hvtest::RunResult rr = dir.run({"u", "-s"});
    EXPECT_EQ(rr.status, 0) << dir.read("u.err");
    r->udg = dir.read("u.udg");
  }
  EXPECT_NE(key(two.udg, "chitst$User-defined Holiday"), "");
  EXPECT_EQ(key(two.udg, "finalreg01"), " User-defined LS");
  EXPECT_EQ(key(two.udg, "aicc"), key(one.udg, "aicc"));
  EXPECT_NE(key(one.udg, "aicc"), "");
}

// A test whose estimation fails reports it with its two ERROR lines and
// the estimation's own message: a user regressor that seasonal
// differencing turns into zeros leaves the matrix singular.
TEST(AictestE2E, FailedTestIsReported) {
  hvtest::TempDir dir;
  dir.fixture("series/ukdriverdeaths.dat", "u.dat");
  std::string dummy;
  for (int i = 0; i < 216; ++i) dummy += i % 12 == 3 ? "1\n" : "0\n";
  dir.write("april.dat", dummy);
  dir.write("u.spc", "series{ title=\"uk\" start=1969.1 period=12 file=\"u.dat\" }\n" + std::string(TDLOG) +
                         "regression{ user=apr file=\"april.dat\" start=1969.1 aictest=user }\n");
  hvtest::RunResult r = dir.run({"u", "-s"});
  EXPECT_EQ(r.status, 1);
  const std::string err = dir.read("u.err");
  EXPECT_TRUE(has(err, " ERROR: An model estimation error has occurred during the AIC testing of\n"
                       "        user defined regressor(s).  The error message appears below.\n"))
      << err;
  EXPECT_TRUE(has(err, "Regression matrix singular")) << err;
}

}  // namespace

namespace {

struct Series {
  const char* file;
  const char* start;
};
const Series UK{"ukdriverdeaths.dat", "1969.1"}, US{"usaccdeaths.dat", "1973.1"}, NOT{"nottem.dat", "1920.1"};

std::string run_series(hvtest::TempDir& dir, const Series& s, const std::string& body, std::string* udg,
                       std::string* log = nullptr) {
  dir.fixture(std::string("series/") + s.file, "s.dat");
  dir.write("s.spc", std::string("series{ title=\"s\" start=") + s.start + " period=12 file=\"s.dat\" }\n" + body);
  hvtest::RunResult r = dir.run({"s", "-s"});
  EXPECT_EQ(r.status, 0) << dir.read("s.err");
  if (udg) *udg = dir.read("s.udg");
  if (log) *log = dir.read("s.log");
  return dir.read("s.out");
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

// The choice of the transformation.  References: exact ML of the airline
// model on the same differenced data by an independent statistics
// package; AICC(log) adds A = -sum ln y over the last 179 (59, 227)
// values to the log likelihood, AICC(no log) none: ukdriverdeaths
// 2289.1208 and 2279.6711, usaccdeaths 857.3186 and 856.6867 (difference
// 0.6319), nottem 1069.2316 and 1100.4930.
TEST(AictestE2E, TransformationByAicc) {
  struct Row {
    Series s;
    const char* arg;
    double nolog, log;
    bool uselog;
    const char* line;
  } rows[] = {
      {UK, "", 2289.1208, 2279.6711, true, "   *****   AICC (with aicdiff=-2.00) prefers log transformation   *****"},
      {US, "", 857.3186, 856.6867, true, "   *****   AICC (with aicdiff=-2.00) prefers log transformation   *****"},
      {US, "aicdiff=0.5", 857.3186, 856.6867, true, "   *****   AICC (with aicdiff= 0.50) prefers log transformation   *****"},
      {US, "aicdiff=1.0", 857.3186, 856.6867, false, "   *****   AICC (with aicdiff= 1.00) prefers no transformation   *****"},
      {NOT, "", 1069.2316, 1100.4930, false, "   *****   AICC (with aicdiff=-2.00) prefers no transformation   *****"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(std::string(row.s.file) + " " + row.arg);
    hvtest::TempDir dir;
    std::string udg, log;
    const std::string out = run_series(
        dir, row.s,
        std::string("transform{ function=auto savelog=autotransform ") + row.arg +
            " }\narima{ model=(0 1 1)(0 1 1) }\nestimate{ tol=1e-10 }\ntessel{ }\n",
        &udg, &log);
    EXPECT_NEAR(number(key(udg, "aictest.trans.aicc.nolog")), row.nolog, 1e-3);
    EXPECT_NEAR(number(key(udg, "aictest.trans.aicc.log")), row.log, 1e-3);
    EXPECT_TRUE(has(out, " Likelihood statistics for model fit to untransformed series.\n")) << out;
    EXPECT_TRUE(has(out, " Likelihood statistics for model fit to log transformed series.\n")) << out;
    EXPECT_TRUE(has(out, std::string(row.line) + "\n")) << out;
    EXPECT_TRUE(has(out, row.uselog ? "   *****   Multiplicative seasonal adjustment will be performed.   ****\n"
                                    : "   *****   Additive seasonal adjustment will be performed.   ****\n"));
    EXPECT_EQ(key(udg, "aictrans"), row.uselog ? " Log(y)" : " No transformation");
    EXPECT_EQ(key(udg, "finmode"), row.uselog ? " multiplicative" : " additive");
    EXPECT_TRUE(has(log, " AICC(no log) : ")) << log;
    EXPECT_TRUE(has(log, row.uselog ? "  Automatic transformation test : Log Transformation\n"
                                    : "  Automatic transformation test : No Transformation\n"))
        << log;
    check_formula(out);
  }
}

// Without the aictransform table nothing of the choice is printed, and
// without a tessel spec neither the adjustment lines nor "finmode"; the
// log and the keys still have the choice.
TEST(AictestE2E, TransformationChoiceSilentAndWithoutAdjustment) {
  hvtest::TempDir dir;
  std::string udg, log;
  const std::string out = run_series(
      dir, UK, "transform{ function=auto print=none savelog=autotransform }\narima{ model=(0 1 1)(0 1 1) }\n", &udg,
      &log);
  EXPECT_FALSE(has(out, "Likelihood statistics for model fit")) << out;
  EXPECT_FALSE(has(out, "prefers")) << out;
  EXPECT_EQ(key(udg, "aictrans"), " Log(y)");
  EXPECT_EQ(key(udg, "finmode"), "");
  EXPECT_NE(key(udg, "aictest.trans.aicc.log"), "");
  EXPECT_TRUE(has(log, " AICC(log)    : ")) << log;
  EXPECT_TRUE(has(log, "  Automatic transformation test : Log Transformation\n")) << log;
}

// A choice sets the run up as the specification of the chosen
// transformation would: the same model and the same seasonally adjusted
// series.  With td, a log choice leaves the leap year to prior factors
// (no "Leap Year" regressor); a choice of none keeps the regressor.
TEST(AictestE2E, ChoiceRunsAsTheChosenTransformation) {
  struct Row {
    Series s;
    const char* fixed;  // the function the choice must equal
    const char* finalreg;
  } rows[] = {
      {UK, "log", " Trading Day"},
      {NOT, "none", " Trading Day + Leap Year"},
      {UK, "log", " none"},
  };
  for (std::size_t k = 0; k < 3; ++k) {
    const Row& row = rows[k];
    SCOPED_TRACE(std::string(row.s.file) + " " + std::to_string(k));
    const std::string reg = k < 2 ? "regression{ variables=td }\n" : "";
    const std::string rest = reg + "arima{ model=(0 1 1)(0 1 1) }\nestimate{ tol=1e-10 }\ntessel{ save=d11 }\n";
    hvtest::TempDir a, f;
    std::string udga, udgf;
    const std::string outa = run_series(a, row.s, "transform{ function=auto }\n" + rest, &udga);
    run_series(f, row.s, std::string("transform{ function=") + row.fixed + " }\n" + rest, &udgf);
    EXPECT_EQ(key(udga, "finalreg01"), row.finalreg);
    EXPECT_EQ(key(udgf, "finalreg01"), row.finalreg);
    EXPECT_NE(key(udga, "arimamdl"), "");
    const std::vector<double> da = saved(a.read("s.d11")), df = saved(f.read("s.d11"));
    ASSERT_EQ(da.size(), df.size());
    ASSERT_FALSE(da.empty());
    for (std::size_t i = 0; i < da.size(); ++i) EXPECT_NEAR(da[i], df[i], 1e-6 * std::fabs(df[i]) + 1e-9) << i;
    for (const char* k2 : {"aicc", "loglikelihood"}) EXPECT_EQ(key(udga, k2).substr(0, 12), key(udgf, k2).substr(0, 12)) << k2;
  }
}

// automdl tests the effects on the default model and again on the model
// it identifies; for the logged UK driver deaths it keeps the default
// airline model.  Each key of the diagnostics file is written once (with
// an outlier spec too, whose search also runs for both models), and the
// AIC-test keys hold the figures of the model chosen: the AICCs of the
// airline model without and with trading day of the reference fits
// above, the Easter test's first candidate the model the trading-day test
// kept, and the AICC differences the keys' own.
TEST(AictestE2E, AutomdlWritesEachKeyOnceWithTheChosenModelsFigures) {
  for (const char* extra : {"", "outlier{ }\n"}) {
    SCOPED_TRACE(extra);
    hvtest::TempDir dir;
    std::string udg;
    run_spec(dir, std::string("transform{ function=log }\nregression{ aictest=(td easter) }\nautomdl{ }\n") + extra,
             &udg);
    ASSERT_EQ(key(udg, "automdl"), " (0 1 1)(0 1 1)") << udg;
    std::vector<std::string> seen;
    for (const std::string& l : hvtest::lines(udg)) {
      const std::string k = l.substr(0, l.find(':'));
      EXPECT_EQ(std::count(seen.begin(), seen.end(), k), 0) << k;
      seen.push_back(k);
    }
    const double notd = number(key(udg, "aictest.td.aicc.notd"));
    const double td = number(key(udg, "aictest.td.aicc.td"));
    const double td1 = number(key(udg, "aictest.td.aicc.td1coef"));
    EXPECT_NEAR(notd, 2279.6711, 2e-3);
    EXPECT_NEAR(td, 2284.8090, 2e-3);
    EXPECT_NEAR(td1, 2277.4672, 2e-3);
    EXPECT_NEAR(number(key(udg, "aictest.diff.td")), notd - td1, 1e-6);
    const double noe = number(key(udg, "aictest.e.aicc.noeaster"));
    EXPECT_NEAR(noe, td1, 1e-6);
    double beste = 1e300;
    for (const char* w : {"easter01", "easter08", "easter15"})
      beste = std::min(beste, number(key(udg, std::string("aictest.e.aicc.") + w)));
    EXPECT_NEAR(number(key(udg, "aictest.diff.e")), noe - beste, 1e-6);
  }
}

}  // namespace
