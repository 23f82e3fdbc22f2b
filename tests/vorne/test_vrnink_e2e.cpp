// The signal-extraction module's series intake and the opening of its
// report end to end: the series summary file's head, the rates-of-growth
// and component table files, the opening lines of PART 1 and the changes
// the opening makes to the parameters, up to where the estimation stage
// (still to be built) refuses the series.
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "e2e_util.h"

namespace {

bool has(const std::string& text, const std::string& piece) {
  return text.find(piece) != std::string::npos;
}

std::vector<std::string> lines(const std::string& t) {
  std::vector<std::string> l;
  std::istringstream s(t);
  for (std::string x; std::getline(s, x);) l.push_back(x);
  return l;
}

bool has_line(const std::string& text, const std::string& line) {
  for (const std::string& l : lines(text))
    if (l == line) return true;
  return false;
}

const char* BANNER = "  *** Vorne Build date :";
// A stage refused as not built (none is any longer).
bool refused(const std::string& text) { return has(text, " ERROR: This build cannot yet do the "); }

// The log airline model of the UK driver deaths with a vorne spec of the
// given arguments.
std::string ukspec(const std::string& vorne, const std::string& more = "") {
  return "series{ title=\"U.K. driver deaths\" start=1969.1 period=12 file=\"u.dat\" }\n"
         "transform{ function=log }\narima{ model=(0 1 1)(0 1 1) }\n" +
         more + "vorne{ " + vorne + " }\n";
}

TEST(VrninkE2E, SummaryFileAndOpeningOfTheReport) {
  hvtest::TempDir dir;
  dir.fixture("series/ukdriverdeaths.dat", "u.dat");
  dir.write("X.spc", ukspec(""));
  const hvtest::RunResult r = dir.run({"X"});
  EXPECT_EQ(r.status, 0);
  EXPECT_FALSE(refused(dir.read("X.err")));
  // The summary file opens with the banner, name, span, the parameters
  // that differ from their defaults and an empty line (the tables of the
  // decomposition follow).
  const std::vector<std::string> sum = lines(dir.read("X.sum"));
  ASSERT_GE(sum.size(), 9u) << dir.read("X.sum");
  EXPECT_EQ(sum[0].rfind(BANNER, 0), 0u) << sum[0];
  EXPECT_EQ(sum[1], "   \"U_K_ driver deaths\"  ");
  EXPECT_EQ(sum[2], "   NZ =192;   PERIOD=01-1969/12-1984;   MQ=12;");
  EXPECT_EQ(sum[3], "");
  EXPECT_EQ(sum[4], "   INPUT ");
  EXPECT_EQ(sum[5], "   bias= 1   fh=36   imean= 0   init= 2   lam= 0");
  EXPECT_EQ(sum[6].rfind("   noadmiss= 0   zindo= 1   blqt=", 0), 0u) << sum[6];
  EXPECT_EQ(sum[8], "");
  // The rates-of-growth and component table files are open for the series.
  for (const char* f : {"X.rog", "X.tbs"}) {
    ASSERT_TRUE(dir.exists(f)) << f;
    EXPECT_EQ(dir.read(f).rfind(BANNER, 0), 0u) << f;
  }
  const std::string out = dir.read("X.out");
  const std::vector<std::string> want = {
      " PART 1 : ARIMA ESTIMATION",
      " -------------------------",
      " METHOD: MAXIMUM LIKELIHOOD",
      " NO OF OBSERVATIONS =192",
      " ORIGINAL UNCORRECTED SERIES (from regARIMA)",
      " PREADJUSTMENT FACTORS",
      " Outliers and Other Deterministic Effects",
      " ARIMA SERIES",
      " (Corrected by regARIMA)",
      " \"Original Series\" FOR VORNE",
  };
  std::size_t at = 0;
  for (const std::string& w : want) {
    // In this order.
    const std::size_t p = out.find("\n" + w + "\n", at);
    ASSERT_NE(p, std::string::npos) << w;
    at = p + 1;
  }
  EXPECT_TRUE(has(out, " PREADJUSTED WITH regARIMA :  YES"));
  // Nothing corrected the series: its factors are all 100, the series of
  // the model is the series itself (January 1969, 1687 deaths).
  EXPECT_TRUE(has(out, "\n 1969     100.000   100.000   100.000"));
  EXPECT_TRUE(has(out, "\n 1969    1687.000  1508.000  1507.000"));
  EXPECT_FALSE(has(out, "BIAS SET EQUAL TO 1"));
  EXPECT_FALSE(has(out, "FORECAST HORIZON"));
  EXPECT_FALSE(has(out, "Wrong value for the parameter"));
}

TEST(VrninkE2E, ParametersSettledByTheOpening) {
  struct Row {
    const char* what;
    std::string spec;
    std::vector<std::string> in, out;  // lines X.out holds, and does not
  } rows[] = {
      {"bias 0 becomes 1", ukspec("bias=0"), {"  BIAS SET EQUAL TO 1"}, {}},
      {"hplan below its range", ukspec("hplan=0.01"),
       {"  Wrong value for the parameter \"HPLAN\"", "  HPLAN set to the default value."},
       {"  BIAS SET EQUAL TO 1"}},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.what);
    hvtest::TempDir dir;
    dir.fixture("series/ukdriverdeaths.dat", "u.dat");
    dir.write("X.spc", row.spec);
    EXPECT_EQ(dir.run({"X"}).status, 0);
    const std::string out = dir.read("X.out");
    for (const std::string& l : row.in) EXPECT_TRUE(has_line(out, l)) << l;
    for (const std::string& l : row.out) EXPECT_FALSE(has_line(out, l)) << l;
    EXPECT_TRUE(has(out, " PART 1 : ARIMA ESTIMATION"));
  }
}

TEST(VrninkE2E, TableOfTheModuleKeepsTheReport) {
  // A table of the module to be printed changes nothing else: the report
  // (PART 1) stays in the output, the rates-of-growth file is written, and
  // the summary file too.
  hvtest::TempDir dir;
  dir.fixture("series/ukdriverdeaths.dat", "u.dat");
  dir.write("X.spc", ukspec("print=(diffseasonaladj)"));
  EXPECT_EQ(dir.run({"X"}).status, 0);
  EXPECT_TRUE(has(dir.read("X.out"), "PART 1 : ARIMA ESTIMATION"));
  EXPECT_TRUE(dir.exists("X.rog"));
  ASSERT_TRUE(dir.exists("X.sum"));
  EXPECT_TRUE(has(dir.read("X.sum"), "   NZ =192;"));
}

TEST(VrninkE2E, ForecastHorizonOfAShortSeries) {
  // Twelve annual values and twelve forecasts: the horizon is cut to
  // nz - 2.
  hvtest::TempDir dir;
  dir.write("a.dat", "1 2 3 5 4 6 7 9 8 10 12 11\n");
  dir.write("A.spc",
            "series{ start=1990 period=1 file=\"a.dat\" }\narima{ model=(0 1 1) }\n"
            "forecast{ maxlead=12 }\nvorne{ }\n");
  EXPECT_EQ(dir.run({"A"}).status, 0);
  const std::string out = dir.read("A.out");
  EXPECT_TRUE(has(out, "\n\n  FORECAST HORIZON > NZ. FH set to 10.\n\n")) << out.substr(out.size() - 800);
  EXPECT_TRUE(has(dir.read("A.sum"), "   NZ =012;   PERIOD=01-1990/01-2001;   MQ=01;"));
}

}  // namespace

namespace {

// The values of a save file of the regARIMA stage (date, value), in order.
std::vector<double> saved(const std::string& text) {
  std::vector<double> v;
  const std::vector<std::string> l = lines(text);
  for (std::size_t i = 2; i < l.size(); ++i) {
    std::istringstream s(l[i]);
    std::string date;
    double x = 0.0;
    if (s >> date >> x) v.push_back(x);
  }
  return v;
}

// The values of the year-by-period table that follows the heading line.
std::vector<double> table(const std::string& out, const std::string& heading) {
  std::vector<double> v;
  const std::vector<std::string> l = lines(out);
  std::size_t i = 0;
  while (i < l.size() && l[i] != heading) ++i;
  for (++i; i < l.size(); ++i) {
    if (l[i].rfind(" YEAR", 0) == 0 || l[i].empty()) {
      if (!v.empty()) break;
      continue;
    }
    if (l[i].find_first_not_of(' ') == std::string::npos || l[i].find('(') != std::string::npos ||
        l[i].find('"') != std::string::npos)
      continue;
    std::istringstream s(l[i]);
    int year = 0;
    if (!(s >> year)) break;
    for (double x; s >> x;) v.push_back(x);
  }
  return v;
}

TEST(VrninkE2E, SeriesOfTheModelIsTheLinearisedSeries) {
  // With trading-day and additive-outlier effects and no prior
  // adjustment, the series the module models is the data without the
  // regARIMA effects, as the effects' own save files give them: divided
  // by the factors in logs, less the amounts in levels.
  for (const bool logs : {true, false}) {
    SCOPED_TRACE(logs);
    hvtest::TempDir dir;
    dir.fixture("series/ukdriverdeaths.dat", "u.dat");
    dir.write("R.spc", std::string("series{ title=\"U.K. driver deaths\" start=1969.1 period=12 file=\"u.dat\" }\n") +
                           (logs ? "transform{ function=log }\n" : "") +
                           "regression{ variables=(td ao1974.jan) save=(td ao) }\n"
                           "arima{ model=(0 1 1)(0 1 1) }\nvorne{ }\n");
    EXPECT_EQ(dir.run({"R"}).status, 0);
    const std::vector<double> td = saved(dir.read("R.td")), ao = saved(dir.read("R.ao"));
    std::vector<double> data;
    std::istringstream d(dir.read("u.dat"));
    for (double v; d >> v;) data.push_back(v);
    ASSERT_EQ(data.size(), 192u);
    const std::vector<double> x = table(dir.read("R.out"), " \"Original Series\" FOR VORNE");
    ASSERT_EQ(x.size(), 192u);
    ASSERT_GE(td.size(), 192u);
    ASSERT_GE(ao.size(), 192u);
    // The outlier of January 1974 is an effect of its own.
    EXPECT_NE(ao[60], logs ? 1.0 : 0.0);
    for (std::size_t i = 0; i < 192; ++i) {
      const double want = logs ? data[i] / (td[i] * ao[i]) : data[i] - td[i] - ao[i];
      EXPECT_NEAR(x[i], want, 0.0006) << i;
    }
  }
}

}  // namespace
