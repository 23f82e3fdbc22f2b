// The input validation end to end: one small specification per kind of
// check, with the message the user sees and whether the input passes;
// the program limits at the edge of the series arrays.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "e2e_util.h"

namespace {

bool has(const std::string& text, const std::string& piece) {
  return text.find(piece) != std::string::npos;
}

// A monthly series of n values from `start`, 12 to a line, the values
// cycling over 100 .. 106 (never constant, never zero).
std::string series(int n, const std::string& start = "1990.1", const std::string& extra = "",
                   int period = 12) {
  std::string s = "series{ title=\"Validation\" name=\"VAL\" start=" + start +
                  " period=" + std::to_string(period) + extra + "\n data=(\n";
  for (int i = 0; i < n; ++i) s += std::to_string(100 + i % 7) + (i % 12 == 11 ? "\n" : " ");
  return s + ") }\n";
}

std::string constant(int n) {
  std::string s = "series{ start=1990.1 period=12\n data=(\n";
  for (int i = 0; i < n; ++i) s += std::string("5") + (i % 12 == 11 ? "\n" : " ");
  return s + ") }\n";
}

std::string zeros(int n) {
  std::string s = "series{ start=1990.1 period=12\n data=(\n";
  for (int i = 0; i < n; ++i) s += std::string("0") + (i % 12 == 11 ? "\n" : " ");
  return s + ") }\n";
}

// An irregular regression of trading day and a user-defined holiday
// regressor with a user-defined mean, 60 months of each.
std::string user_mean_xreg() {
  std::string s = "tesselregression{ variables=td user=(x1) usertype=holiday data=(\n";
  for (int i = 0; i < 60; ++i) s += std::string(i % 12 == 3 ? "1" : "0") + (i % 12 == 11 ? "\n" : " ");
  s += ")\n umdata=(\n";
  for (int i = 0; i < 60; ++i) s += std::string("0.1") + (i % 12 == 11 ? "\n" : " ");
  return s + ") }\n";
}

struct Row {
  const char* what;
  std::string spec;
  std::vector<std::string> opts;  // -v, or -s for checks made only in a full run
  std::string message;            // expected in the error file
  bool passes;
};

const char* const FAIL = " **Correct input and rerun v.spc";
const char* const DONE = " Input checking complete for v.spc";

std::vector<Row> rows() {
  return {
      {"valid monthly series", series(36), {"-v"}, "", true},
      {"35 values: less than three years", series(35), {"-v"}, "       least 3 complete years of data.",
       false},
      {"three years pass", series(36), {"-v"}, "", true},
      {"all values equal", constant(36), {"-v"},
       "WARNING: All data values read into Halvorix-Vornes are the same.", true},
      {"all values zero", zeros(36), {"-v"},
       "ERROR: All data values read into Halvorix-Vornes are equal to zero.", false},
      {"Henderson longer than 101", series(48) + "tessel{ trendma=103 }\n", {"-v"},
       "ERROR: Length of Henderson filter cannot exceed 101.", false},
      {"Henderson of 101 passes", series(120) + "tessel{ trendma=101 }\n", {"-v"}, "", true},
      {"Henderson longer than the series", series(48) + "tessel{ trendma=49 }\n", {"-v"},
       "ERROR: Not enough observations in the series to apply a Henderson filter", false},
      {"I/C ratio with the automatic trend filter", series(48) + "tessel{ trendic=2.0 }\n", {"-v"},
       "ERROR: I/C ratio cannot be specified when the automatic trend", false},
      {"I/C ratio with a fixed trend filter", series(48) + "tessel{ trendic=2.0 trendma=13 }\n", {"-v"}, "", true},
      {"trend estimation without a seasonal filter", series(48) + "tessel{ type=trend }\n", {"-v"}, "", true},
      {"trend estimation with a seasonal filter", series(48) + "tessel{ type=trend seasonalma=s3x5 }\n", {"-v"},
       "ERROR: Cannot specify a seasonal filter when type=trend.", false},
      {"3x15 filter on a short series", series(48) + "tessel{ seasonalma=s3x15 }\n", {"-v"},
       "WARNING: The program will not use a 3x15 seasonal filter for", true},
      // The log methods of the sigmas take logarithms of the irregular,
      // which only a multiplicative or pseudo-additive adjustment centres
      // on 1.
      {"wmadlog with an additive adjustment", series(48) + "tessel{ mode=add extremeadj=wmadlog }\n", {"-v"},
       "ERROR: extremeadj=wmadlog cannot be used with mode=add in the tessel spec.", false},
      {"taulog with the additive mode of an untransformed series",
       series(48) + "transform{ function=none }\ntessel{ extremeadj=taulog }\n", {"-v"},
       "ERROR: extremeadj=taulog cannot be used with mode=add in the tessel spec.", false},
      {"taulog with a log-additive adjustment",
       series(48) + "transform{ function=log }\ntessel{ mode=logadd extremeadj=taulog }\n", {"-v"},
       "ERROR: extremeadj=taulog cannot be used with mode=logadd in the tessel spec.", false},
      {"wmadlog with a log-additive adjustment",
       series(48) + "transform{ function=log }\ntessel{ mode=logadd extremeadj=wmadlog }\n", {"-v"},
       "       The log methods of the sigmas need a multiplicative or pseudo-additive", false},
      {"wmadlog with a multiplicative adjustment",
       series(48) + "transform{ function=log }\ntessel{ extremeadj=wmadlog }\n", {"-v"}, "", true},
      {"taulog with a pseudo-additive adjustment",
       series(48) + "transform{ function=log }\ntessel{ mode=pseudoadd extremeadj=taulog }\n", {"-v"}, "", true},
      {"tau with an additive adjustment", series(48) + "tessel{ mode=add extremeadj=tau }\n", {"-v"}, "", true},
      {"forcing with four complete years",
       series(59, "2001.2") + "tessel{}\nforce{ type=denton }\n", {"-v"},
       "ERROR: The series must have at least five complete years to force the", false},
      {"automatic modelling without exact likelihood",
       series(60) + "automdl{}\nestimate{ exact=none }\n", {"-v"},
       "ERROR: Exact maximum likelihood estimation must be selected when", false},
      {"1,795 values and a year of prior factors past them",
       series(1795, "1850.1") + "arima{ model=(0 1 1) }\n", {"-v"},
       "ERROR: Length of forecast augmented series (1807) exceeds program", false},
      {"1,788 values and their year of prior factors fit", series(1788, "1850.1") + "arima{ model=(0 1 1) }\n",
       {"-v"}, "", true},
      {"1,789 values and a year of prior factors: one position past the arrays",
       series(1789, "1850.1") + "arima{ model=(0 1 1) }\n", {"-v"},
       "ERROR: Length of forecast augmented series (1801) exceeds program", false},
      {"1,800 values from March with backcasts",
       series(1800, "1850.3") + "arima{ model=(0 1 1) }\nforecast{ maxback=12 maxlead=0 }\n", {"-v"},
       "ERROR: Length of forecast augmented series (1826) exceeds program", false},
      {"more than 85 years adjusted", series(1032, "1850.1") + "tessel{}\n", {"-v"},
       "ERROR: Number of years spanned by the forecast augmented series (86)", false},
      // The series-type conflict of the trading-day test fails the input
      // like every other ERROR.
      {"stock trading-day test on a flow series",
       series(60, "1990.1", " type=flow") + "regression{ aictest=tdstock }\narima{ model=(0 1 1) }\n",
       {"-v"}, "        regressors on a flow time series.", false},
      {"trading-day test before 1776",
       series(60, "1700.1") + "regression{ aictest=td }\narima{ model=(0 1 1) }\n", {"-v"},
       "ERROR: Cannot generate trading variables for aictest before 1776.", false},
      {"trading-day test from 1776", series(60, "1776.1") + "regression{ aictest=td }\narima{ model=(0 1 1) }\n",
       {"-v"}, "", true},
      {"trading-day test with a length-of-month prior adjustment",
       series(60) + "transform{ function=log adjust=lom }\nregression{ aictest=td }\narima{ model=(0 1 1) }\n",
       {"-v"}, " ERROR: Length-of-month prior adjustment (adjust=lom) cannot be specified", false},
      {"Easter regressor with the stock Easter test",
       series(60) + "regression{ variables=easter[8] aictest=easterstock }\narima{ model=(0 1 1) }\n",
       {"-v"}, "        spec but easterstock is given in the aictest argument.", false},
      {"length-of-month regressor with the leap-year test",
       series(60) + "regression{ variables=lom aictest=lpyear }\narima{ model=(0 1 1) }\n", {"-v"},
       "        spec but lpyear is given in the aictest argument.", false},
      {"length-of-month test with the td test",
       series(60) + "regression{ aictest=(td lom) }\narima{ model=(0 1 1) }\n", {"-v"},
       "       the td or td1coef option is given in the aictest argument.", false},
      {"td1coef test with a stock trading-day regressor",
       series(60) + "regression{ variables=tdstock[31] aictest=td1coef }\narima{ model=(0 1 1) }\n", {"-v"},
       " ERROR: tdstock was specified in the variables argument of the regression", false},
      {"length-of-month regressor with the td test of a log series",
       series(60) + "transform{ function=log }\nregression{ variables=lom aictest=td }\narima{ model=(0 1 1) }\n",
       {"-v"}, "ERROR: Can't specify a length of month, quarter, or leap year variable when", false},
      {"stock Easter regressor with a mid-month stock trading day",
       series(60, "1990.1", " type=stock") +
           "regression{ variables=(tdstock[15] easterstock[8]) }\narima{ model=(0 1 1) }\n",
       {"-v"}, "ERROR: Must use end-of-month stock trading day with current stock Easter", false},
      {"stock Easter regressor with an end-of-month stock trading day",
       series(60, "1990.1", " type=stock") +
           "regression{ variables=(tdstock[31] easterstock[8]) }\narima{ model=(0 1 1) }\n",
       {"-v"}, "", true},
      {"Easter test whose forecasts reach 2101",
       series(60, "2096.1") + "regression{ aictest=easter }\narima{ model=(0 1 1) }\nforecast{ maxlead=12 }\n",
       {"-v"}, "ERROR: Cannot generate Easter variables for aictest after 2100.", false},
      {"trading-day test of a model estimated without exact likelihood",
       series(60) + "regression{ variables=td aictest=td }\narima{ model=(0 1 1) }\nestimate{ exact=none }\n",
       {"-v"}, "ERROR: The aictest argument can only be specified when the model is", false},
      {"four Easter regressors",
       series(60) + "regression{ variables=(easter[1] easter[8] easter[15] easter[22]) }\narima{ model=(0 1 1) }\n",
       {"-v"}, "ERROR: Too many Easter regressors specified in variables argument.", false},
      {"stable seasonal regressors with automatic identification",
       series(60) + "regression{ variables=seasonal }\nautomdl{}\n", {"-v"},
       "      Maximum seasonal difference in automatic model identification procedure set to zero.", true},
      {"Tessel Easter adjustment of a quarterly series",
       series(24, "1990.1", "", 4) + "tessel{ tesseleaster=yes }\n", {"-v"},
       "ERROR: Cannot calculate Tessel holiday adjustment for a quarterly series.", false},
      {"Tessel Easter adjustment of an additive adjustment", series(60) + "tessel{ mode=add tesseleaster=yes }\n",
       {"-v"}, "       multiplicative seasonal adjustment option is chosen.", false},
      {"Tessel Easter adjustment of a monthly multiplicative adjustment",
       series(60) + "tessel{ tesseleaster=yes }\n", {"-v"}, "", true},
      {"Easter test before 1901",
       series(60, "1890.1") + "regression{ aictest=easter }\narima{ model=(0 1 1) }\n", {"-v"},
       "ERROR: Cannot generate Easter variables for aictest before 1901.", false},
      {"qcheck on a quarterly series", series(24, "1990.1", "", 4) + "spectrum{ qcheck=yes }\n", {"-v"},
       "WARNING: Can only use qcheck option with monthly series.", true},
      {"negative prior trading-day weight in a multiplicative adjustment",
       series(60) + "tessel{}\ntesselregression{ variables=td tdprior=(1 1 1 1 1 -1 1) }\n", {"-v"},
       "ERROR: Prior Trading Day weights cannot be less than zero for a", false},
      {"prior trading-day weights in an additive adjustment",
       series(60) + "tessel{ mode=add }\ntesselregression{ variables=td tdprior=(1 1 1 1 1 2 1) }\n", {"-v"},
       "       multiplicative or log-additive seasonal adjustment.", false},
      {"prior trading-day weights in a multiplicative adjustment",
       series(60) + "tessel{}\ntesselregression{ variables=td tdprior=(1 1 1 1 1 2 1) }\n", {"-v"}, "", true},
      {"stock trading day and Easter in the irregular regression",
       series(60) + "tessel{}\ntesselregression{ variables=(tdstock[31] easter[8]) }\n", {"-v"},
       "ERROR: Stock trading day and holiday irregular component regression", false},
      {"irregular-regression sigma with an Easter regressor",
       series(60) + "tessel{}\ntesselregression{ variables=(td easter[8]) sigma=2.0 }\n", {"-v"},
       "ERROR: The sigma argument of the tesselregression spec can only be", false},
      {"irregular-regression sigma with trading day only",
       series(60) + "tessel{}\ntesselregression{ variables=td sigma=2.0 }\n", {"-v"}, "", true},
      {"td1coef test of a td irregular regression",
       series(60) + "tessel{}\ntesselregression{ variables=td aictest=td1coef }\n", {"-v"},
       "       tesselregression but td1coef is given in th e aictest argument.", false},
      {"td1coef test of a stock irregular regression",
       series(60) + "tessel{}\ntesselregression{ variables=tdstock[31] aictest=td1coef }\n", {"-v"},
       "ERROR: A stocktd regressor has been specified in the variables argument", false},
      {"fixed trading-day coefficient below -1 with reweighting",
       series(60) + "tessel{}\ntesselregression{ variables=td b=(-1.5f 0.1f 0.1f 0.1f 0.1f 0.1f) reweight=yes }\n",
       {"-v"}, "ERROR: Cannot specify fixed coefficients for the trading day regressors", false},
      {"every trading-day coefficient fixed with reweighting",
       series(60) + "tessel{}\ntesselregression{ variables=td b=(0.5f 0.1f 0.1f 0.1f 0.1f 0.1f) reweight=yes }\n",
       {"-v"}, "NOTE: Cannot reweight trading day coefficients if all trading day", true},
      {"fixed stock trading-day coefficient of a nonpositive factor",
       series(60) + "tessel{}\ntesselregression{ variables=tdstock[31] b=(-1.5f 0.1f 0.1f 0.1f 0.1f 0.1f) }\n",
       {"-v"}, "ERROR: Cannot specify fixed coefficients for stock trading day", false},
      {"Tessel Easter adjustment with a user-defined mean",
       series(60) + "tessel{ tesseleaster=yes }\n" + user_mean_xreg(), {"-v"},
       "NOTE: An Tessel holiday adjustment cannot be performed when a user-defined", true},
      {"user-defined mean with the holiday effect kept",
       series(60) + "tessel{ keepholiday=yes }\n" + user_mean_xreg(), {"-v"},
       "ERROR: Must remove both trading day and holiday from final seasonally", false},
      {"trading day in both the irregular regression and the model",
       series(60) + "tessel{}\nregression{ variables=td }\narima{ model=(0 1 1) }\ntesselregression{ variables=td }\n",
       {"-v"}, "ERROR: Irregular component regression and regARIMA model-based trading", false},
      {"Tessel Easter adjustment with an Easter irregular regressor",
       series(60) + "tessel{ tesseleaster=yes }\ntesselregression{ variables=(td easter[8]) }\n", {"-v"},
       "ERROR: Tessel and irregular component regression-based Easter adjustment", false},
      {"pseudo-additive adjustment with a trading-day regressor",
       series(60) + "tessel{ mode=pseudoadd }\nregression{ variables=td }\narima{ model=(0 1 1) }\n", {"-v"},
       "ERROR: Pseudo-additive seasonal adjustment cannot be performed when", false},
      {"pseudo-additive adjustment with an irregular regression",
       series(60) + "tessel{ mode=pseudoadd }\ntesselregression{ variables=td }\n", {"-v"},
       "ERROR: Pseudo-additive seasonal adjustment and irregular component", false},
      {"pseudo-additive adjustment without forecasts", series(60) + "tessel{ mode=pseudoadd }\n", {"-v"},
       "WARNING: Pseudo-additive seasonal adjustment will not produce forecasts", true},
      {"pseudo-additive adjustment with a forecast extension",
       series(60) + "tessel{ mode=pseudoadd }\narima{ model=(0 1 1) }\nforecast{ maxlead=12 }\n", {"-v"}, "",
       true},
  };
}

TEST(EditorE2E, EveryCheckReportsItsMessage) {
  for (const Row& row : rows()) {
    SCOPED_TRACE(row.what);
    hvtest::TempDir dir;
    dir.write("v.spc", row.spec);
    std::vector<std::string> args{"v"};
    args.insert(args.end(), row.opts.begin(), row.opts.end());
    hvtest::RunResult r = dir.run(args);
    const std::string err = dir.read("v.err");
    if (!row.message.empty()) {
      EXPECT_TRUE(has(err, row.message)) << err;
    }
    if (row.passes) {
      EXPECT_FALSE(has(err, "ERROR")) << err;
      if (row.opts[0] == "-v") {
        EXPECT_TRUE(has(r.screen, DONE)) << r.screen;
      }
      EXPECT_FALSE(has(r.screen, FAIL)) << r.screen;
    } else {
      EXPECT_TRUE(has(r.screen, FAIL)) << r.screen;
      EXPECT_EQ(r.status, 1);
    }
  }
}

// Made only in a full run: the signal extraction lowers the largest
// regular order of the automatic identification.  The run then stops in
// the module: the seasonal innovation variance of this made-up series'
// model is above one, which ends the series.
TEST(EditorE2E, VorneLowersTheAutomaticRegularOrder) {
  hvtest::TempDir dir;
  dir.write("v.spc", series(60) + "automdl{ maxorder=(4 1) }\nvorne{}\n");
  hvtest::RunResult r = dir.run({"v", "-s"});
  const std::string err = dir.read("v.err");
  EXPECT_TRUE(has(err, "NOTE: The maximum regular ARIMA order that the automatic model selection"))
      << err;
  EXPECT_TRUE(has(err, "  The innovation variance of the seasonal is greater than one,")) << err;
  EXPECT_EQ(r.status, 1);
}

// A missing value inside the span without a model: the error of the
// missing-value procedure; with a model the value becomes a regressor.
TEST(EditorE2E, MissingValuesNeedAModel) {
  std::string spec = series(36);
  spec.replace(spec.find("103"), 3, "-99999");
  hvtest::TempDir dir;
  dir.write("v.spc", spec);
  hvtest::RunResult r = dir.run({"v", "-v"});
  EXPECT_TRUE(has(dir.read("v.err"),
                  "ERROR: Must specify a regARIMA model when the Missing Value procedure is used."));
  EXPECT_TRUE(has(r.screen, FAIL));

  hvtest::TempDir ok;
  ok.write("v.spc", spec + "arima{ model=(0 1 1) }\n");
  r = ok.run({"v", "-v"});
  EXPECT_TRUE(has(r.screen, DONE)) << r.screen << ok.read("v.err");
}

// The missing values are counted by their month from the span's first
// month on, across the year ends: in a span from April 1990 to December
// 1993 three of the four Junes missing give the warning for one month,
// and no month is left without a value (which would be an error).
TEST(EditorE2E, MissingValuesAreCountedByTheirMonth) {
  std::string spec = "series{ start=1990.1 period=12 span=(1990.4, 1993.12)\n data=(\n";
  for (int i = 0; i < 48; ++i) {
    const bool june = i % 12 == 5 && i < 36;
    spec += (june ? std::string("-99999") : std::to_string(100 + i % 7)) + (i % 12 == 11 ? "\n" : " ");
  }
  spec += ") }\narima{ model=(0 1 1) }\n";
  hvtest::TempDir dir;
  dir.write("v.spc", spec);
  hvtest::RunResult r = dir.run({"v", "-v"});
  const std::string err = dir.read("v.err");
  EXPECT_TRUE(has(err, " WARNING: For  1 months the number of missing values for the month is")) << err;
  EXPECT_FALSE(has(err, "ERROR")) << err;
  EXPECT_TRUE(has(r.screen, DONE)) << r.screen;
}

// The transform spec's constant is added to the values before the scan
// (a series of zeros plus 10 is no longer all zero) and named in the
// header and the diagnostics file.
// The run header names the irregular regression, its start, how its
// extreme values are treated and whether each estimate is applied; the
// 80-column page breaks after the start, the wide one after "using a".
TEST(EditorE2E, TheHeaderDescribesTheIrregularRegression) {
  hvtest::TempDir dir;
  dir.write("v.spc", series(60) + "tessel{}\ntesselregression{ variables=(td easter[8]) critical=3.8 noapply=holiday }\n");
  dir.run({"v", "-s"});
  const std::string ind(8, ' ');
  std::string out = dir.read("v.out");
  EXPECT_TRUE(has(out, ind + "-Trading day and holiday irregular regression computed starting 1990.Jan\n" + ind +
                           "with AO outliers identified using a critical value of  3.80.\n" + ind +
                           "-Trading day irregular regression estimates applied.\n" + ind +
                           "-Holiday irregular regression estimates not applied.\n"))
      << out;
  dir.run({"v", "-s", "-w"});
  out = dir.read("v.out");
  const std::string wide(13, ' ');
  EXPECT_TRUE(has(out, wide + "-Trading day and holiday irregular regression computed starting 1990.Jan with AO " +
                           "outliers identified using a\n" + wide + "critical value of  3.80.\n"))
      << out;
  dir.write("v.spc", series(60) + "tessel{}\ntesselregression{ variables=td }\n");
  dir.run({"v", "-s"});
  out = dir.read("v.out");
  EXPECT_TRUE(has(out, ind + "-Trading day irregular regression computed starting 1990.Jan\n" + ind +
                           "excluding irregular values outside  2.50-sigma limits.\n"))
      << out;
}

TEST(EditorE2E, TheConstantIsAddedBeforeTheScan) {
  hvtest::TempDir dir;
  dir.write("v.spc", zeros(36) + "transform{ constant=10 }\n");
  hvtest::RunResult r = dir.run({"v", "-s"});
  EXPECT_EQ(r.status, 0) << r.screen << dir.read("v.err");
  EXPECT_TRUE(has(dir.read("v.err"), "WARNING: All data values read into Halvorix-Vornes are the same."));
  EXPECT_TRUE(has(dir.read("v.out"), "        -Constant value added to series (")) << dir.read("v.out");
  EXPECT_TRUE(has(dir.read("v.udg"), "constant:     0.1000000000E+02")) << dir.read("v.udg");
}

// An input error with -s: the diagnostics file is opened and announced,
// then the validation ends without header, listing or echo.
TEST(EditorE2E, AnInputErrorEndsBeforeTheHeader) {
  hvtest::TempDir dir;
  dir.write("v.spc", series(35));
  hvtest::RunResult r = dir.run({"v", "-s"});
  EXPECT_TRUE(has(r.screen, "  Storing any diagnostics output into v.udg")) << r.screen;
  EXPECT_TRUE(has(r.screen, " No seasonal adjustment this run")) << r.screen;
  EXPECT_TRUE(has(r.screen, FAIL));
  EXPECT_FALSE(has(dir.read("v.out"), "Contents of spc file"));
  EXPECT_FALSE(has(dir.read("v.out"), "-Period covered-"));
}

// A second run in the same folder: the output and error files exist, so
// the listing marks them; with -n (and a table saved, so that something
// is asked for) the warning goes to the screen and the listing into the
// error file.
TEST(EditorE2E, ExistingFilesAreListed) {
  hvtest::TempDir dir;
  dir.write("v.spc", series(36, "1990.1", " save=(span)"));
  dir.run({"v"});
  dir.run({"v"});
  const std::string out = dir.read("v.out");
  EXPECT_TRUE(has(out, " FILE SAVE REQUESTS (* indicates file exists and will be overwritten)")) << out;
  EXPECT_TRUE(has(out, "  v.out* program output file")) << out;
  EXPECT_TRUE(has(out, "  v.err* program error file")) << out;

  hvtest::RunResult r = dir.run({"v", "-n"});
  EXPECT_TRUE(has(r.screen, " WARNING: Existing files will be overwritten by this run of Halvorix-Vornes."))
      << r.screen;
  EXPECT_TRUE(has(r.screen, "          can be found in v.err")) << r.screen;
  EXPECT_TRUE(has(dir.read("v.err"), "  v.out* program output file"));
}

// A run without -s, -g or -t writes no diagnostics file.
TEST(EditorE2E, NoDiagnosticsFileWithoutTheOptions) {
  hvtest::TempDir dir;
  dir.write("v.spc", series(36));
  hvtest::RunResult r = dir.run({"v"});
  EXPECT_EQ(r.status, 0) << r.screen;
  EXPECT_FALSE(dir.exists("v.udg"));
}

// With -t the CPU-time keys reach the diagnostics file after its header.
TEST(EditorE2E, TimerKeysReachTheDiagnosticsFile) {
  hvtest::TempDir dir;
  dir.write("v.spc", series(36));
  hvtest::RunResult r = dir.run({"v", "-t"});
  EXPECT_EQ(r.status, 0) << r.screen;
  EXPECT_TRUE(has(r.screen, "since the timer (-t) option was specified.")) << r.screen;
  const std::string udg = dir.read("v.udg");
  EXPECT_EQ(udg.rfind("date: ", 0), 0u) << udg;
  for (const char* key : {"btarnorun:", "btesselari:", "etesselari:", "etarnorun:", "run.time:"})
    EXPECT_TRUE(has(udg, key)) << key << "\n" << udg;
}

// The run date and time ("Dec 26, 2026" and "21.48.28") as marks.
std::string masked(const std::string& text) {
  static const std::regex day(R"([A-Z][a-z]{2} [ 1-3][0-9], [0-9]{4})");
  static const std::regex hms(R"([0-2][0-9]\.[0-5][0-9]\.[0-6][0-9])");
  return std::regex_replace(std::regex_replace(text, day, "<day>"), hms, "<hms>");
}

std::string golden(const std::string& name) {
  std::ifstream f(std::string(HV_GOLDEN) + "/input/" + name, std::ios::binary);
  std::ostringstream s;
  s << f.rdbuf();
  return s.str();
}

void expect_lines(const std::string& got, const std::string& want, const std::string& what) {
  const std::vector<std::string> g = hvtest::lines(got), w = hvtest::lines(want);
  for (std::size_t i = 0; i < g.size() && i < w.size(); ++i)
    ASSERT_EQ(g[i], w[i]) << what << ": line " << i + 1;
  EXPECT_EQ(g.size(), w.size()) << what;
}

// halvo -s on a valid monthly specification with a tessel spec: the run
// header, the save-request listing and the echo in the output file, the
// header keys in the diagnostics file (the frequency keys of the spectral
// diagnostics are not written yet).
TEST(EditorE2E, HeaderListingAndEchoMatchTheGoldenFiles) {
  hvtest::TempDir dir;
  dir.fixture("input/hdrgold.spc", "hdrgold.spc");
  hvtest::RunResult r = dir.run({"hdrgold", "-s"});
  ASSERT_EQ(r.status, 0) << r.screen;
  // The analysis follows the echo: its tables from page 2 on, and the QS
  // table (which reads the moving-average tables); the comparison stops at
  // whichever comes first.
  std::string out = masked(dir.read("hdrgold.out"));
  // The QS table, after the final tables: its empty line, heading and six
  // lines.  The spectrum starts at the first observation, so there is no
  // table of starting values.  Every value is 0.00: the lag-12
  // autocorrelation of each tested series is negative (checked on the
  // saved D 11, E 2, D 13, E 3 and C 20 tables of the same adjustment:
  // between -0.40 and -0.12).
  {
    const std::size_t q = out.find("\n\n  QS statistic for seasonality:");
    ASSERT_NE(q, std::string::npos) << out;
    std::string qs = out.substr(q + 1);
    std::size_t e = 0;
    for (int i = 0; i < 8 && e != std::string::npos; ++i) e = qs.find('\n', e + (i ? 1 : 0));
    qs = qs.substr(0, e + 1);
    expect_lines(qs, golden("hdrgold_qs.out"), "hdrgold_qs.out");
    EXPECT_EQ(out.find("QS statistic for seasonality (starting"), std::string::npos);
  }
  std::size_t cut = out.find("\n\n  QS statistic for seasonality:");
  cut = cut == std::string::npos ? out.size() : cut + 1;
  const std::size_t p2 = out.find("PAGE   2,");
  if (p2 != std::string::npos) cut = std::min(cut, out.rfind('\n', p2) + 1);
  out = out.substr(0, cut);
  expect_lines(out, golden("hdrgold.out"), "hdrgold.out");
  // The keys that the analyses write after the header are not the header's.
  std::string udg = masked(dir.read("hdrgold.udg"));
  udg = udg.substr(0, udg.find("mdg: "));
  expect_lines(udg, golden("hdrgold.udg"), "hdrgold.udg");
}

}  // namespace
