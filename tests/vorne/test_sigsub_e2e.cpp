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

#include <cmath>
#include <map>
#include <regex>
#include <sstream>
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

// The numbers of the first row after the line holding `head` that starts
// with `label` (blanks before it allowed), from its end on.
std::vector<double> nums(const std::string& t, const std::string& head, const std::string& label) {
  std::vector<double> v;
  const auto h = t.find(head);
  if (h == std::string::npos) return v;
  const std::regex row("\\n *" + label + "([^\\n]*)\\n");
  std::smatch m;
  const std::string rest = t.substr(h);
  if (!std::regex_search(rest, m, row)) return v;
  std::istringstream in(m[1].str());
  for (std::string w; in >> w;) v.push_back(std::stod(w));
  return v;
}

// Part 3 of a quarterly log model (the UK gas series, (0 1 1)(0 1 1) with
// theta 0.4, 0.6): its tables hold together as their definitions say,
// read from the printed figures alone: the total error is the final one
// plus the revision, its autocorrelations (F0 Fj + R0 Rj) / T0; the
// revision variance falls year by year (4 periods a row) and the
// convergence is 1 - sqrt(R(y) / R(0)); the seasonal one year ahead
// reduces by 1 - sqrt(C(0) / mean C(0..3)); the sample means of the
// series are those of the logs of the data file (computed here), and the
// SA series and the seasonal add up to the series.
TEST(SigsubE2E, QuarterlyTablesHoldTogether) {
  hvtest::TempDir dir;
  dir.fixture("series/ukgas.dat", "g.dat");
  dir.write("q.spc",
            "series{ title=\"Gas\" start=1960.1 period=4 file=\"g.dat\" }\ntransform{ function=log }\n"
            "arima{ model=(0 1 1)(0 1 1) ma=(0.4f 0.6f) }\nvorne{ }\n");
  const hvtest::RunResult r = dir.run({"q"});
  ASSERT_EQ(r.status, 0) << r.screen;
  const std::string out = dir.read("q.out");
  const auto p3 = out.find("\n PART 3 : ERROR ANALYSIS\n");
  ASSERT_NE(p3, std::string::npos);
  const std::string t = out.substr(p3, out.find("\n PART 4 : ") - p3);
  // Stage 8 ran before: the residual-seasonality test of a quarterly SA
  // series.
  EXPECT_TRUE(has(out.substr(0, p3), "\nOverall test for residual seasonality"));

  const std::string fe = "FINAL ESTIMATION ERROR", te = "TOTAL ESTIMATION ERROR (CONCURRENT";
  const std::vector<double> v = nums(t, fe, "VAR\\.\\(\\*\\)"), tv = nums(t, te, "VAR\\.\\(\\*\\)");
  ASSERT_EQ(v.size(), 4u) << t;
  ASSERT_EQ(tv.size(), 2u) << t;
  EXPECT_NEAR(tv[0], v[0] + v[2], 1.5e-3);
  EXPECT_NEAR(tv[1], v[1] + v[3], 1.5e-3);
  for (int j = 1; j <= 4; ++j) {
    SCOPED_TRACE(j);
    const std::vector<double> a = nums(t, fe, std::to_string(j) + " "), b = nums(t, te, std::to_string(j) + " ");
    ASSERT_EQ(a.size(), 4u);
    ASSERT_EQ(b.size(), 2u);
    EXPECT_NEAR(b[0], (v[0] * a[0] + v[2] * a[2]) / tv[0], 4e-3);
    EXPECT_NEAR(b[1], (v[1] * a[1] + v[3] * a[3]) / tv[1], 4e-3);
  }
  // Four lags a table, no fifth.
  EXPECT_FALSE(has(t, "\n       5    "));
  EXPECT_FALSE(has(t, "\n           5    "));

  const std::string rv = "VARIANCE OF THE REVISION ERROR (*)", pc = "PERCENTAGE REDUCTION IN THE STANDARD";
  const std::vector<double> r0 = nums(t, rv, "0 ");
  ASSERT_EQ(r0.size(), 2u) << t;
  double prev[2] = {r0[0], r0[1]};
  for (int y = 1; y <= 5; ++y) {
    SCOPED_TRACE(y);
    const std::vector<double> ry = nums(t, rv, std::to_string(4 * y) + " ");
    const std::vector<double> py = nums(t, pc, "AFTER " + std::to_string(y) + " YEAR");
    ASSERT_EQ(ry.size(), 2u);
    ASSERT_EQ(py.size(), 2u);
    for (int c = 0; c < 2; ++c) {
      EXPECT_LT(ry[c], prev[c]);
      EXPECT_NEAR(py[c], (1.0 - std::sqrt(ry[c] / r0[c])) * 100.0, 0.05) << c;
      prev[c] = ry[c];
    }
  }

  const std::string sh = "SEASONAL COMPONENT (ONE YEAR AHEAD ADJUSTMENT)";
  double c[5];
  for (int i = 0; i <= 4; ++i) {
    const std::vector<double> ci = nums(t, sh, std::to_string(i) + " ");
    ASSERT_EQ(ci.size(), 1u) << i;
    c[i] = ci[0];
  }
  // The one-year-ahead variance at 0 periods is the SA revision variance.
  EXPECT_NEAR(c[0], r0[1], 1e-4 * r0[1]);
  // Rows 0 to mq only.
  const auto s0 = t.find(sh);
  EXPECT_FALSE(has(t.substr(s0, t.find("AVERAGE PERCENTAGE", s0) - s0), "\n         5 "));
  const std::vector<double> p = nums(t, sh, "AVERAGE PERCENTAGE REDUCTION IN RMSE FROM  CONCURRENT ADJUSTMENT");
  ASSERT_EQ(p.size(), 1u);
  EXPECT_NEAR(p[0], (1.0 - std::sqrt(c[0] / ((c[0] + c[1] + c[2] + c[3]) / 4.0))) * 100.0, 0.05);

  // The recent rows k = -8..0 (max(2 mq, 8)).
  EXPECT_TRUE(has(t, "\n    -8    "));
  EXPECT_FALSE(has(t, "\n    -9    "));

  // The sample means against the logs of the data.
  std::istringstream data(dir.read("g.dat"));
  std::vector<double> lx;
  for (double x; data >> x;) lx.push_back(std::log(x));
  ASSERT_EQ(lx.size(), 108u);
  double all = 0.0, last = 0.0;
  for (std::size_t i = 0; i < lx.size(); ++i) {
    all += lx[i];
    if (i >= lx.size() - 12) last += lx[i];
  }
  const std::string sm = " SAMPLE MEANS\n";
  const std::vector<double> mx = nums(t, sm, "SERIES  "), msa = nums(t, sm, "SA SERIES"), ms = nums(t, sm, "SEASONAL");
  ASSERT_EQ(mx.size(), 2u) << t;
  ASSERT_EQ(msa.size(), 2u);
  ASSERT_EQ(ms.size(), 2u);
  EXPECT_NEAR(mx[0], all / 108.0, 6e-4);
  EXPECT_NEAR(mx[1], last / 12.0, 6e-4);
  for (int k = 0; k < 2; ++k) EXPECT_NEAR(msa[k] + ms[k], mx[k], 1.2e-3) << k;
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
    d.write("weak.spc", head + "arima{ model=(0 1 1)(0 1 1) ma=(0.4f 0.8f) }\nvorne{ }\n");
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
