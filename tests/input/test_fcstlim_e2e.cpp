// The limits of the forecast spec's counts and of the estimate spec's
// iteration limits end to end: each refused value stops the specification
// with its ERROR, status 1 and no table of the analysis written; the
// largest exclude a model allows still forecasts, from the origin it
// names.  The logged UK driver deaths (192 months) and their first 144
// months, under the airline model and an AR model, and under the models
// automdl and pickmdl choose.
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "e2e_util.h"

namespace {

bool has(const std::string& text, const std::string& piece) { return text.find(piece) != std::string::npos; }

std::string spec(const std::string& file, const std::string& model, const std::string& rest) {
  return "series{ start=1969.1 period=12 file=\"" + file + "\" }\ntransform{ function=log }\n" + model + rest;
}

const std::string AIRLINE = "arima{ model=(0 1 1)(0 1 1) }\n";
const std::string AR2 = "arima{ model=(2 1 0)(0 1 1) }\n";

struct Row {
  const char* what;
  std::string spc;
  std::vector<std::string> message;  // lines of the ERROR, on the screen and in the error file
};

// Limits: exclude leaves at least d + p + 1 observations up to the origin
// (13 + 0 + 1 for the airline model, 13 + 2 + 1 for the AR one; without
// a model of known orders, 1); the counts are not negative; an iteration
// limit is at least 1.
TEST(ForecastLimitsE2E, RefusedWithTheArgumentAndItsLimit) {
  const std::string lead = "ERROR: Value of exclude must be less than or equal to ";
  auto origin = [&](int lim, int need) {
    return std::vector<std::string>{
        " " + lead + std::to_string(lim) + ": at least",
        "        " + std::to_string(need) + " observations (the differencing and AR orders plus one)",
        "        must lie up to the forecast origin."};
  };
  const Row rows[] = {
      {"maxback -12", spec("u.dat", AIRLINE, "forecast{ maxback=-12 }\n"),
       {" ERROR:  Value of maxback must be greater than or equal to 0."}},
      {"maxback -24", spec("u.dat", AIRLINE, "forecast{ maxback=-24 }\n"),
       {" ERROR:  Value of maxback must be greater than or equal to 0."}},
      {"maxlead -3", spec("u.dat", AIRLINE, "forecast{ maxlead=-3 }\n"),
       {" ERROR:  Value of maxlead must be greater than or equal to 0."}},
      {"exclude -3", spec("u.dat", AIRLINE, "forecast{ exclude=-3 }\n"),
       {" ERROR:  Value of exclude must be greater than or equal to 0."}},
      {"exclude past the series start", spec("u.dat", AIRLINE, "forecast{ exclude=200 }\n"), origin(178, 14)},
      {"exclude one past the limit", spec("u.dat", AIRLINE, "forecast{ exclude=179 }\n"), origin(178, 14)},
      {"144 months, exclude 150", spec("s.dat", AIRLINE, "forecast{ exclude=150 }\n"), origin(130, 14)},
      {"144 months, exclude 144", spec("s.dat", AIRLINE, "forecast{ exclude=144 }\n"), origin(130, 14)},
      {"144 months, exclude 143", spec("s.dat", AIRLINE, "forecast{ exclude=143 }\n"), origin(130, 14)},
      {"144 months, exclude 131", spec("s.dat", AIRLINE, "forecast{ exclude=131 }\n"), origin(130, 14)},
      {"AR orders count", spec("s.dat", AR2, "forecast{ exclude=129 }\n"), origin(128, 16)},
      {"model not yet known", spec("s.dat", "automdl{ }\n", "forecast{ exclude=144 }\n"),
       {" " + lead + "143, so that", "        the forecast origin lies in the series span."}},
      {"maxiter -5", spec("u.dat", AIRLINE, "estimate{ maxiter=-5 }\n"),
       {" ERROR:  Value of maxiter must be greater than 0."}},
      {"maxnliter 0", spec("u.dat", AIRLINE, "estimate{ maxnliter=0 }\n"),
       {" ERROR:  Value of maxnliter must be greater than 0."}},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.what);
    hvtest::TempDir dir;
    dir.fixture("series/ukdriverdeaths.dat", "u.dat");
    const std::vector<std::string> all = hvtest::lines(dir.read("u.dat"));
    std::string first;
    for (std::size_t i = 0; i < 144; ++i) first += all[i] + "\n";
    dir.write("s.dat", first);
    dir.write("t.spc", r.spc);
    const hvtest::RunResult res = dir.run({"t"});
    EXPECT_EQ(res.status, 1) << res.screen;
    std::string want;
    for (const std::string& l : r.message) want += l + "\n";
    EXPECT_TRUE(has(res.screen, want)) << res.screen;
    EXPECT_TRUE(has(dir.read("t.err"), want)) << dir.read("t.err");
    EXPECT_TRUE(has(res.screen, "**Correct input and rerun t.spc**")) << res.screen;
    EXPECT_FALSE(has(res.screen, "Execution complete")) << res.screen;
    // Nothing of the analysis: no table in the output, no save file.
    EXPECT_FALSE(has(dir.read("t.out"), "FORECASTING"));
    EXPECT_FALSE(has(dir.read("t.out"), "MODEL ESTIMATION"));
  }
}

// At the limit the forecasts start from the last observation the model
// needs: 14 months up to the origin 1970.Feb for the airline model (178
// excluded of 192), 16 up to 1970.Apr for the AR model of 144 months (128
// excluded); each forecast compared with the data it left out.  Forecasts
// that reach past the last observation by more than a year beyond the
// excluded months (36 from 24 before the end) extend the series too.
TEST(ForecastLimitsE2E, LargestExcludeForecastsFromItsOrigin) {
  struct Ok {
    const char* what;
    std::string spc;
    const char* origin;
    const char* first;  // the first forecast row's date
    int lead;           // the forecasts asked for
  } cases[] = {
      {"airline", spec("u.dat", AIRLINE, "forecast{ exclude=178 maxlead=3 }\n"), "1970.Feb", " 1970.Mar ", 3},
      {"AR", spec("s.dat", AR2, "forecast{ exclude=128 maxlead=3 }\n"), "1970.Apr", " 1970.May ", 3},
      {"past the data", spec("u.dat", AIRLINE, "forecast{ exclude=24 maxlead=36 }\n"), "1982.Dec", " 1983.Jan ", 36},
  };
  for (const Ok& c : cases) {
    SCOPED_TRACE(c.what);
    hvtest::TempDir dir;
    dir.fixture("series/ukdriverdeaths.dat", "u.dat");
    const std::vector<std::string> all = hvtest::lines(dir.read("u.dat"));
    std::string first;
    for (std::size_t i = 0; i < 144; ++i) first += all[i] + "\n";
    dir.write("s.dat", first);
    dir.write("t.spc", c.spc);
    const hvtest::RunResult res = dir.run({"t"});
    ASSERT_EQ(res.status, 0) << res.screen << dir.read("t.err");
    const std::string out = dir.read("t.out");
    const std::string lead = std::to_string(c.lead);
    EXPECT_TRUE(has(out, std::string("\n  Origin") + c.origin + "  \n  Number" + std::string(10 - lead.size(), ' ') +
                             lead + "\n"))
        << out;
    // The table with data beside the forecasts: its first row is the month
    // after the origin.
    const std::size_t at = out.find("  Forecasts and Standard Errors of the Transformed Data");
    ASSERT_NE(at, std::string::npos) << out;
    const std::vector<std::string> ls = hvtest::lines(out.substr(at));
    ASSERT_GT(ls.size(), 5u);
    EXPECT_TRUE(has(ls[2], "Forecast")) << ls[2];
    EXPECT_EQ(ls[5].rfind(c.first, 0), 0u) << ls[5];
  }
}

}  // namespace

namespace {

// The same limit once the model is known: chosen by automdl or pickmdl
// (which the input check cannot count for), or given with a model span
// that starts after the series (the forecasts count from the span's
// start).  Past the limit the specification fails after the estimation
// with the ERROR, status 1 and no forecasts; at the limit the forecasts
// start from the origin it names, each close to the datum it left out (a
// forecast from too few observations was some 7.4 above the logged data).
// automdl chooses (0 1 1)(0 1 1) for the logged UK driver deaths (14
// observations), pickmdl with method=best (2 1 0)(0 1 1) (16).
TEST(ForecastLimitsE2E, ChosenOrSpannedModelLimits) {
  const std::string spanned = "series{ start=1969.1 period=12 file=\"u.dat\" modelspan=(1970.1, ) }\n"
                              "transform{ function=log }\n";
  struct Case {
    const char* what;
    std::string spc;
    int lim, need;     // the ERROR's figures, when refused
    const char* first; // the first forecast row's date, when it forecasts
  } cases[] = {
      {"automdl, past the limit", spec("u.dat", "automdl{ }\n", "forecast{ exclude=180 maxlead=12 }\n"), 178, 14, ""},
      {"automdl, one past", spec("u.dat", "automdl{ }\n", "forecast{ exclude=179 maxlead=12 }\n"), 178, 14, ""},
      {"automdl, at the limit", spec("u.dat", "automdl{ }\n", "forecast{ exclude=178 maxlead=12 }\n"), 0, 0,
       " 1970.Mar "},
      {"pickmdl best, past the limit",
       spec("u.dat", "pickmdl{ mode=fcst method=best }\n", "forecast{ exclude=185 }\n"), 176, 16, ""},
      {"pickmdl best, one past", spec("u.dat", "pickmdl{ mode=fcst method=best }\n", "forecast{ exclude=177 }\n"),
       176, 16, ""},
      {"pickmdl best, at the limit",
       spec("u.dat", "pickmdl{ mode=fcst method=best }\n", "forecast{ exclude=176 }\n"), 0, 0, " 1970.May "},
      {"model span, one past", spanned + AIRLINE + "forecast{ exclude=167 maxlead=12 }\n", 166, 14, ""},
      {"model span, at the limit", spanned + AIRLINE + "forecast{ exclude=166 maxlead=12 }\n", 0, 0, " 1971.Mar "},
      {"automdl and a model span, one past", spanned + "automdl{ }\nforecast{ exclude=167 maxlead=12 }\n", 166, 14,
       ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    hvtest::TempDir dir;
    dir.fixture("series/ukdriverdeaths.dat", "u.dat");
    dir.write("t.spc", c.spc);
    const hvtest::RunResult res = dir.run({"t"});
    const std::string out = dir.read("t.out");
    if (c.lim > 0) {
      EXPECT_EQ(res.status, 1) << res.screen;
      const std::string want = " ERROR: Value of exclude must be less than or equal to " + std::to_string(c.lim) +
                               ": at least\n        " + std::to_string(c.need) +
                               " observations (the differencing and AR orders plus one)\n"
                               "        must lie up to the forecast origin.\n";
      EXPECT_TRUE(has(res.screen, want)) << res.screen;
      EXPECT_TRUE(has(dir.read("t.err"), want)) << dir.read("t.err");
      EXPECT_TRUE(has(res.screen, "Program error(s) halt execution for t.spc")) << res.screen;
      EXPECT_FALSE(has(out, "Forecasts and Standard Errors")) << out;
      continue;
    }
    ASSERT_EQ(res.status, 0) << res.screen << dir.read("t.err");
    const std::size_t at = out.find("  Forecasts and Standard Errors of the Transformed Data");
    ASSERT_NE(at, std::string::npos) << out;
    const std::vector<std::string> ls = hvtest::lines(out.substr(at));
    ASSERT_GT(ls.size(), 8u);
    EXPECT_EQ(ls[5].rfind(c.first, 0), 0u) << ls[5];
    for (std::size_t i = 5; i < 8; ++i) {
      std::istringstream row(ls[i]);
      std::string date;
      double data = 0.0, fcst = 0.0;
      row >> date >> data >> fcst;
      EXPECT_NEAR(fcst, data, 0.5) << ls[i];
    }
  }
}

}  // namespace
