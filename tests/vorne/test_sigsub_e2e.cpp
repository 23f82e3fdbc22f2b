// The error analysis end to end: Part 3 of the report of the log airline
// fixture, whose figures in units of Var(a) depend on the model alone
// ((0 1 1)(0 1 1), theta 0.4, 0.6; the same figures as the in-process
// test's independent computation in test_sigsub.cpp), and a metafile
// whose second specification skips the significance test after one whose
// test finds seasonality not significant: the second writes what it
// writes alone.  (The note of the report's Part 4 that reads the verdicts
// belongs to a seasonal component, whose test a real model never skips;
// that a skipped test keeps no earlier verdict is tested call by call in
// test_sigseas.cpp and test_sigsub.cpp.)
#include <gtest/gtest.h>

#include <map>
#include <regex>
#include <string>
#include <vector>

#include "e2e_util.h"

namespace {

bool has(const std::string& text, const std::string& piece) { return text.find(piece) != std::string::npos; }

TEST(SigsubE2E, AirlinePart3) {
  hvtest::TempDir dir;
  dir.fixture("series/vorne_airline.dat", "vorne_airline.dat");
  dir.fixture("specs/vorne_airline.spc", "a.spc");
  const hvtest::RunResult r = dir.run({"a"});
  ASSERT_EQ(r.status, 0) << r.screen;
  const std::string out = dir.read("a.out");
  const auto p3 = out.find("\n PART 3 : ERROR ANALYSIS\n -----------------------\n");
  ASSERT_NE(p3, std::string::npos);
  const std::string t = out.substr(p3, out.find("\n PART 4 : ") - p3);
  const char* lines[] = {
      "\n ACF (LAG)             TREND-CYCLE       SA SERIES               TREND-CYCLE      SA SERIES\n",
      "\n       1                 0.736             0.269                    0.613           0.381\n",
      "\n      12                 0.131             0.716                    0.137           0.612\n",
      "\n VAR.(*)                 0.119             0.100                    0.150           0.103\n",
      "\n           1              0.667           0.326\n",
      "\n          12              0.135           0.663\n",
      "\n       VAR.(*)            0.269           0.204\n",
      "\n      0                  0.1500            0.1034    \n",
      "\n     60                  0.1583E-03        0.6517E-03\n",
      "\n   AFTER 1 YEAR         74.93             38.74    \n",
      "\n   AFTER 5 YEAR         96.75             92.06    \n",
      "\n         0                0.1034    \n",
      "\n        12                0.2102    \n",
      "\n AVERAGE PERCENTAGE REDUCTION IN RMSE FROM  CONCURRENT ADJUSTMENT  21.49    \n",
      "\n             LOGS DECOMPOSITION OF THE SERIES: RECENT ESTIMATES\n",
      "\n             FORECAST OF THE STOCHASTIC SERIES AND COMPONENTS (LOGS)\n",
      "\n  SIGNIFICANCE OF SEASONALITY\n",
      "\n CONFIDENCE INTERVAL AROUND A SEASONAL FACTOR OF 100\n",
      "\n SAMPLE MEANS\n ------------\n\n               COMPLETE PERIOD    LAST THREE YEARS\n",
  };
  for (const char* l : lines) EXPECT_TRUE(has(t, l)) << l;
  // The recent rows run from k = -24 to 0; with the 36 forecasts of the
  // monthly default horizon the forecast rows from 1 to 36.
  EXPECT_TRUE(has(t, "\n   -24    ")) << t;
  EXPECT_FALSE(has(t, "\n   -25    "));
  EXPECT_TRUE(has(t, "\n    36    "));
  EXPECT_FALSE(has(t, "\n    37    "));
  // No transitory component: the seasonal tables have no second column.
  EXPECT_FALSE(has(t, "TRANS."));
  // The final standard errors are those of the model times the
  // innovations' SD; their ratio is 0.345621 / 0.316648.
  const std::regex fin(R"(\n STANDARD ERROR OF +(\S+) +(\S+) *\n FINAL ESTIMATOR\n)");
  std::smatch m;
  ASSERT_TRUE(std::regex_search(t, m, fin)) << t;
  EXPECT_NEAR(std::stod(m[1]) / std::stod(m[2]), 0.345621 / 0.316648, 2e-3);
}

// Dates and times of the run as one mark.
std::string masked(const std::string& text) {
  static const std::regex when(R"([A-Z][a-z]{2} [ 1-3][0-9], [0-9]{4}  [0-2][0-9]\.[0-5][0-9]\.[0-6][0-9])");
  return std::regex_replace(text, when, "<date>");
}

std::map<std::string, std::string> written(const hvtest::TempDir& dir, const std::string& base) {
  std::map<std::string, std::string> files;
  for (const char* ext : {".out", ".err"}) files[ext] = masked(dir.read(base + ext));
  return files;
}

// A random walk (tests/fixtures/vorne/rwalk.dat, made by mkrwalk.py
// beside it) under a seasonal airline model: no period is significant
// enough, and the weak-seasonality notes are printed.  The same series
// under a model without seasonal part has no significance test: no
// verdict, so none of these notes, whatever ran before it.
TEST(SigsubE2E, SkippedTestAfterOneThatRan) {
  auto fixtures = [](const hvtest::TempDir& d) {
    d.fixture("vorne/rwalk.dat", "rwalk.dat");
    const std::string head = "series{ title=\"Random walk\" start=1990.1 period=12 file=\"rwalk.dat\" }\n"
                             "transform{ function=log }\n";
    d.write("weak.spc", head + "arima{ model=(0 1 1)(0 1 1) ma=(0.4f 0.9f) }\nvorne{ }\n");
    d.write("noseas.spc", head + "arima{ model=(0 1 1) ma=(0.4f) }\nvorne{ }\n");
  };
  const std::string weak = "\"SEASONALITY IS NOT PRESENT OR IS TOO WEAK TO BE ACCURATELY CAPTURED.";
  const std::string spurious = "COMPONENT ESTIMATE MAY WELL BE SPURIOUS";
  hvtest::TempDir solo;
  fixtures(solo);
  ASSERT_EQ(solo.run({"noseas"}).status, 0);
  ASSERT_EQ(solo.run({"weak"}).status, 0);
  EXPECT_TRUE(has(solo.read("weak.out"), weak));
  EXPECT_TRUE(has(solo.read("weak.out"), spurious));
  const std::string alone = solo.read("noseas.out");
  EXPECT_FALSE(has(alone, "SIGNIFICANCE OF SEASONALITY"));
  EXPECT_FALSE(has(alone, spurious));
  EXPECT_TRUE(has(alone, "\n PART 3 : ERROR ANALYSIS\n"));

  hvtest::TempDir meta;
  fixtures(meta);
  meta.write("two.mta", "weak\nnoseas\n");
  ASSERT_EQ(meta.run({"-m", "two"}).status, 0);
  const auto m = written(meta, "noseas"), s = written(solo, "noseas");
  for (const char* ext : {".out", ".err"}) {
    const std::vector<std::string> a = hvtest::lines(m.at(ext)), c = hvtest::lines(s.at(ext));
    for (std::size_t i = 0; i < a.size() && i < c.size(); ++i) ASSERT_EQ(a[i], c[i]) << ext << " line " << i + 1;
    EXPECT_EQ(a.size(), c.size()) << ext;
  }
}

}  // namespace
