// The model-list selection end to end on the UK driver deaths (logged,
// 192 months) where it checks the backcasts of the chosen model, tests
// trading day for every candidate, brings back a chosen model that is not
// the last one read, and goes on without a model.  Each is read against
// an independent run: the same series reversed in time (whose forecasts
// of the last three years are the backcasts of the first three), the
// model given in the arima spec, a run without any model.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "e2e_util.h"

namespace {

bool has(const std::string& text, const std::string& piece) { return text.find(piece) != std::string::npos; }

const char* const SERIES = "series{ start=1969.1 period=12 file=\"u.dat\" }\ntransform{ function=log }\n";

// The two lines of figures after the first heading `head` of an output.
std::string figures(const std::string& out, const std::string& head) {
  const std::size_t at = out.find(head);
  if (at == std::string::npos) return "";
  const std::vector<std::string> ls = hvtest::lines(out.substr(at));
  return ls.size() < 3 ? "" : ls[1] + "\n" + ls[2];
}

// The save file's rows below its two heading lines.
std::string rows(const std::string& save) {
  const std::size_t a = save.find('\n');
  const std::size_t b = a == std::string::npos ? a : save.find('\n', a + 1);
  return b == std::string::npos ? "" : save.substr(b + 1);
}

std::string key(const std::string& udg, const std::string& k) {
  for (const std::string& l : hvtest::lines(udg))
    if (l.rfind(k + ":", 0) == 0) return l.substr(k.size() + 1);
  return "";
}

void files(hvtest::TempDir& dir) {
  dir.fixture("series/ukdriverdeaths.dat", "u.dat");
  std::vector<std::string> v = hvtest::lines(dir.read("u.dat"));
  std::string rev;
  for (auto it = v.rbegin(); it != v.rend(); ++it) rev += *it + "\n";
  dir.write("r.dat", rev);
  dir.write("m.mdl", "(2 1 2)(0 1 1) *\n");
}

// The backcast errors of the chosen model, year by year, within and out
// of sample, are the forecast errors of the same model on the reversed
// series (the exact likelihood of an ARIMA model is the same in either
// time order, so the estimates agree to their tolerance); under
// bcstlim they keep the 12 backcasts (saved from 1968.Jan), above it they
// are dropped and the adjustment is that of a run without backcasts.
TEST(PickmdlPathsE2E, BackcastCheckOfTheChosenModel) {
  hvtest::TempDir dir;
  files(dir);
  const std::string fc = "forecast{ maxback=12 maxlead=12 save=(bct) }\ntessel{ save=(d11) }\n";
  dir.write("b.spc", std::string(SERIES) + "pickmdl{ file=\"m.mdl\" }\n" + fc);
  dir.write("r.spc", "series{ start=1969.1 period=12 file=\"r.dat\" }\ntransform{ function=log }\n"
                     "pickmdl{ file=\"m.mdl\" }\n");
  dir.write("x.spc", std::string(SERIES) + "pickmdl{ file=\"m.mdl\" bcstlim=5 }\n" + fc);
  dir.write("n.spc", std::string(SERIES) + "pickmdl{ file=\"m.mdl\" }\nforecast{ maxlead=12 }\ntessel{ save=(d11) }\n");
  dir.write("bo.spc", std::string(SERIES) + "pickmdl{ file=\"m.mdl\" outofsample=yes }\n" + fc);
  dir.write("ro.spc", "series{ start=1969.1 period=12 file=\"r.dat\" }\ntransform{ function=log }\n"
                      "pickmdl{ file=\"m.mdl\" outofsample=yes }\n");
  for (const char* s : {"b", "r", "x", "n", "bo", "ro"}) {
    const hvtest::RunResult r = dir.run({s});
    ASSERT_EQ(r.status, 0) << s << r.screen;
  }
  const std::string b = dir.read("b.out"), x = dir.read("x.out");
  const std::string back = figures(b, " Average absolute percentage error in within-sample backcasts:");
  ASSERT_FALSE(back.empty()) << b;
  EXPECT_EQ(back, figures(dir.read("r.out"), " Average absolute percentage error in within-sample forecasts:"));
  // Out of sample: the model estimated again after each of the first
  // three years, as the reversed series' before each of its last three.
  const std::string oback =
      figures(dir.read("bo.out"), " Average absolute percentage error in out-of-sample backcasts:");
  ASSERT_FALSE(oback.empty()) << dir.read("bo.out");
  EXPECT_EQ(oback, figures(dir.read("ro.out"), " Average absolute percentage error in out-of-sample forecasts:"));
  EXPECT_NE(oback, back);
  EXPECT_TRUE(has(b, "       ARIMA extrapolation model (backcast)\n")) << b;
  EXPECT_TRUE(has(b.substr(b.find("within-sample backcasts")), "The model chosen is (2 1 2)(0 1 1)\n")) << b;
  const auto bct = hvtest::fields(dir.read("b.bct"), 2);
  ASSERT_EQ(bct.size(), 12u);
  EXPECT_EQ(bct.front().at(0), "196801");
  EXPECT_EQ(bct.back().at(0), "196812");
  // bcstlim 5 is below the error (10.34 over the three years).
  EXPECT_TRUE(has(x, " MODEL   1 REJECTED: \n   Average backcast error >   5.00%\n")) << x;
  EXPECT_TRUE(has(x, "This model was not chosen for backcasting.\n")) << x;
  EXPECT_FALSE(dir.exists("x.bct"));
  EXPECT_EQ(rows(dir.read("x.d11")), rows(dir.read("n.d11")));
  EXPECT_NE(rows(dir.read("b.d11")), rows(dir.read("n.d11")));
}

// The four errors of a figures() block.
std::vector<double> errors(const std::string& block) {
  std::vector<double> v;
  std::size_t p = 0;
  while ((p = block.find(':', p)) != std::string::npos) v.push_back(std::stod(block.substr(++p)));
  return v;
}

// A regression effect held fixed out of the fit (a user regressor with its
// coefficient given) enters every error at the observation it belongs to:
// the backcasts of the untransformed series pair each reversed row with
// its own month, as the forecasts of the reversed series and regressor
// do.  The airline model in both directions, errors to their two
// decimals (the estimates agree to the estimation's tolerance).
TEST(PickmdlPathsE2E, BackcastErrorsWithAFixedRegressionEffect) {
  hvtest::TempDir dir;
  files(dir);
  std::vector<double> z;
  for (int k = 1; k <= 216; ++k) z.push_back(std::sin(0.7 * k) + 0.3 * std::cos(1.9 * k * k));
  std::string zf, zr;
  for (double v : z) zf += std::to_string(v) + "\n";
  for (auto it = z.rbegin(); it != z.rend(); ++it) zr += std::to_string(*it) + "\n";
  dir.write("z.dat", zf);
  dir.write("zr.dat", zr);
  dir.write("a.mdl", "(0 1 1)(0 1 1) *\n");
  const std::string pick = "pickmdl{ file=\"a.mdl\" qlim=0 fcstlim=100 }\n";
  dir.write("b.spc", "series{ start=1969.1 period=12 file=\"u.dat\" }\ntransform{ function=none }\n"
                     "regression{ user=z file=\"z.dat\" start=1968.1 b=(40f) }\n" + pick +
                     "forecast{ maxback=12 maxlead=12 }\n");
  dir.write("r.spc", "series{ start=1969.1 period=12 file=\"r.dat\" }\ntransform{ function=none }\n"
                     "regression{ user=z file=\"zr.dat\" start=1968.1 b=(40f) }\n" + pick);
  for (const char* s : {"b", "r"}) {
    const hvtest::RunResult r = dir.run({s});
    ASSERT_EQ(r.status, 0) << s << r.screen;
  }
  const std::vector<double> back =
      errors(figures(dir.read("b.out"), " Average absolute percentage error in within-sample backcasts:"));
  const std::vector<double> fore =
      errors(figures(dir.read("r.out"), " Average absolute percentage error in within-sample forecasts:"));
  ASSERT_EQ(back.size(), 4u) << dir.read("b.out");
  ASSERT_EQ(fore.size(), 4u) << dir.read("r.out");
  for (std::size_t i = 0; i < 4; ++i) EXPECT_NEAR(back[i], fore[i], 0.015) << i;
}

// identify=all with the trading-day test: each candidate tested from the
// prior adjustment and regression of entry.  (2 1 2)(0 1 1) with method
// best keeps the one-coefficient trading day (with its leap-year prior
// factors) and is chosen whether it is the last model of its file or is
// brought back after a later one; either way the model, its forecasts and
// the adjustment are those of the model given with td1coef.  The same
// bringing back holds a model chosen last by method=best without tests.
TEST(PickmdlPathsE2E, TradingDayTestForEveryCandidate) {
  hvtest::TempDir dir;
  files(dir);
  dir.write("two.mdl", "(2 1 2)(0 1 1) *\n(0 1 1)(0 1 1)\n");
  const std::string rest = "forecast{ maxlead=12 save=(fct) }\ntessel{ save=(d11) }\n";
  struct Run {
    const char* name;
    std::string spc;
  } runs[] = {
      {"last", std::string(SERIES) + "regression{ aictest=td }\npickmdl{ file=\"m.mdl\" method=best identify=all }\n" + rest},
      {"back", std::string(SERIES) + "regression{ aictest=td }\npickmdl{ file=\"two.mdl\" method=best identify=all }\n" + rest},
      {"given", std::string(SERIES) + "regression{ variables=td1coef }\narima{ model=(2 1 2)(0 1 1) }\n" + rest},
      {"plain", std::string(SERIES) + "pickmdl{ file=\"m.mdl\" method=best }\n" + rest},
      {"plaingiven", std::string(SERIES) + "arima{ model=(2 1 2)(0 1 1) }\n" + rest},
  };
  for (const Run& r : runs) {
    dir.write(std::string(r.name) + ".spc", r.spc);
    const hvtest::RunResult res = dir.run({r.name, "-s"});
    ASSERT_EQ(res.status, 0) << r.name << res.screen;
  }
  const std::string given = dir.read("given.udg");
  ASSERT_FALSE(key(given, "aicc").empty());
  for (const char* s : {"last", "back"}) {
    SCOPED_TRACE(s);
    const std::string u = dir.read(std::string(s) + ".udg");
    EXPECT_EQ(key(u, "aictest.td"), " td1coef");
    EXPECT_EQ(key(u, "finalreg01"), key(given, "finalreg01"));
    EXPECT_EQ(key(u, "aicc"), key(given, "aicc"));
    EXPECT_EQ(rows(dir.read(std::string(s) + ".fct")), rows(dir.read("given.fct")));
    EXPECT_EQ(rows(dir.read(std::string(s) + ".d11")), rows(dir.read("given.d11")));
  }
  EXPECT_EQ(key(dir.read("plain.udg"), "aicc"), key(dir.read("plaingiven.udg"), "aicc"));
  EXPECT_EQ(rows(dir.read("plain.fct")), rows(dir.read("plaingiven.fct")));
}

// No candidate accepted (fcstlim 0.1): with a model span the adjustment is
// made over the whole series, with a history it goes on with the
// adjustment history alone; both adjust as a run without a model, and a
// history of model estimates only is dropped.
TEST(PickmdlPathsE2E, NoModelChosenUnderAModelSpanOrAHistory) {
  hvtest::TempDir dir;
  files(dir);
  const std::string none = std::string(SERIES) + "pickmdl{ fcstlim=0.1 }\n";
  const std::string plain = "series{ start=1969.1 period=12 file=\"u.dat\" }\ntessel{ mode=mult save=(d11) }\n";
  const std::string hist = "history{ estimates=(sadj) save=(sar) }\n";
  struct Run {
    const char* name;
    std::string spc;
  } runs[] = {
      {"span", "series{ start=1969.1 period=12 file=\"u.dat\" modelspan=(1972.1, 1983.12) }\n"
               "transform{ function=log }\npickmdl{ fcstlim=0.1 }\ntessel{ save=(d11) }\n"},
      {"hist", none + "tessel{ save=(d11) }\n" + hist},
      {"histall", none + "tessel{ save=(d11) }\nhistory{ estimates=(sadj aic fcst) save=(sar) }\n"},
      {"mdlhist", none + "forecast{ maxlead=12 }\nhistory{ estimates=(aic fcst) }\n"},
      {"plain", plain},
      {"plainhist", plain + hist},
  };
  for (const Run& r : runs) {
    dir.write(std::string(r.name) + ".spc", r.spc);
    const hvtest::RunResult res = dir.run({r.name, "-s"});
    ASSERT_EQ(res.status, 0) << r.name << res.screen;
    if (std::string(r.name).rfind("plain", 0) != 0) {
      EXPECT_TRUE(has(dir.read(std::string(r.name) + ".out"), "None of the models were chosen.")) << r.name;
    }
  }
  const std::string d11 = rows(dir.read("plain.d11"));
  ASSERT_EQ(hvtest::fields(dir.read("plain.d11"), 2).size(), 192u);
  for (const char* s : {"span", "hist", "histall"}) EXPECT_EQ(rows(dir.read(std::string(s) + ".d11")), d11) << s;
  for (const char* s : {"hist", "histall"}) {
    EXPECT_EQ(rows(dir.read(std::string(s) + ".sar")), rows(dir.read("plainhist.sar"))) << s;
    EXPECT_EQ(key(dir.read(std::string(s) + ".udg"), "historysa"), " yes") << s;
  }
  EXPECT_EQ(key(dir.read("mdlhist.udg"), "history"), " no");
  EXPECT_FALSE(has(dir.read("histall.err"), "ERROR")) << dir.read("histall.err");
}

}  // namespace
