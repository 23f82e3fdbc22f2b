// The crosscorrelations of the estimators, the moment tests and the
// concurrent filters of the signal extraction end to end, on the airline
// fixture (exp of a log airline series, the fixed model (0 1 1)(0 1 1)
// with theta 0.4, Theta 0.6; tests/fixtures/series/README.md) and on the
// driver deaths with a transitory component.  The figures are those of the
// in-process tests (test_sxcrs, test_sxfilt), which check them against
// integrals of the component models' spectra.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "e2e_util.h"

namespace {

bool has(const std::string& text, const std::string& piece) { return text.find(piece) != std::string::npos; }

bool has_line(const std::string& text, const std::string& line) {
  for (const std::string& l : hvtest::lines(text)) {
    std::string s = l;
    while (!s.empty() && s.back() == ' ') s.pop_back();
    if (s == line) return true;
  }
  return false;
}

std::string airline(const std::string& series, const std::string& vorne) {
  return "series{ start=1990.1 period=12 file=\"a.dat\" " + series +
         " }\ntransform{ function=log }\narima{ model=(0 1 1)(0 1 1) ma=(0.4f 0.6f) }\nvorne{ " + vorne + " }\n";
}

TEST(SxccfE2E, AirlineTablesAndFilters) {
  hvtest::TempDir dir;
  dir.fixture("series/vorne_airline.dat", "a.dat");
  dir.write("a.spc", airline("", "finite=yes printphtrf=1"));
  dir.run({"a"});
  const std::string out = dir.read("a.out"), err = dir.read("a.err");
  EXPECT_FALSE(has(err, "crosscorrelations of the component estimators")) << err;
  // The estimators' lag-0 crosscorrelations beside the estimates'.
  for (const char* row : {"    TREND-CYCLE/SEASONAL                 -0.120",
                          "    SEASONAL/IRREGULAR                    0.053",
                          "    TREND-CYCLE/IRREGULAR                -0.154"})
    EXPECT_TRUE(has(out, std::string("\n") + row + " ")) << row;
  for (const char* line :
       {"    TREND-CYCLE and SEASONAL component estimators can be seen as approximately uncorrelated.",
        "    COMPARISON BETWEEN THEORETICAL AND EMPIRICAL CROSSCORRELATION",
        "  SECOND ORDER MOMENTS OF THE (STATIONARY) COMPONENTS OVER / UNDER ESTIMATION TESTS",
        "            Crosscovariance Between Stationary Transformation Of Estimators In Units Of Var(A)",
        "  WEIGHTS FOR ASYMMETRIC TREND CONCURRENT ESTIMATOR FILTER (semi-infinite realization)",
        "        0         0.448006        1         0.254530        2         0.121812",
        "        0         0.761644        1         0.066347        2         0.046539",
        "              0.000      1.00000000      0.00000000",
        "  WEIGHTS FOR ASYMMETRIC SA CONCURRENT ESTIMATOR FILTER (finite realization)",
        " SQUARED GAIN AND TIME SHIFT OF ASYMMETRIC TREND FILTER (finite realization)",
        "         CONCURRENT ESTIMATOR:PHASE DIAGRAM"})
    EXPECT_TRUE(has_line(out, line)) << line;
  // 144 observations: the semi-infinite diagram alone.
  EXPECT_FALSE(has(out, "Semi-infinite")) << out.substr(out.find("PHASE DIAGRAM"), 600);
}

TEST(SxccfE2E, SideBySideDiagramBelowTenYears) {
  struct Case {
    const char* span;
    bool side;
  } cases[] = {{"span=(1990.1,1999.11)", true}, {"span=(1990.1,1999.12)", false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.span);
    hvtest::TempDir dir;
    dir.fixture("series/vorne_airline.dat", "a.dat");
    dir.write("a.spc", airline(c.span, ""));
    const hvtest::RunResult r = dir.run({"a"});
    EXPECT_EQ(r.status, 0) << dir.read("a.err");
    const std::string out = dir.read("a.out");
    EXPECT_TRUE(has_line(out, "         CONCURRENT ESTIMATOR:PHASE DIAGRAM"));
    EXPECT_EQ(has_line(out, "                       Semi-infinite   finite   semi-infinite   finite"), c.side);
    // Without the finite-sample diagnostics: the under- and
    // over-estimation test, not the finite tables.
    EXPECT_FALSE(has(out, "CROSSCORRELATION BETWEEN STATIONARY"));
    EXPECT_FALSE(has(out, "(finite realization)"));
  }
}

// An annual series of 60 values: its two-year cycle is the frequency pi,
// beyond the last point of the finite estimators' grid, and takes the
// nearest one.
TEST(SxccfE2E, AnnualSideBySideDiagram) {
  hvtest::TempDir dir;
  std::string dat;
  for (int t = 1; t <= 60; ++t) dat += std::to_string(100.0 + t + 3.0 * std::sin(1.3 * t)) + "\n";
  dir.write("y.dat", dat);
  dir.write("y.spc", "series{ start=1901 period=1 file=\"y.dat\" }\narima{ model=(0 1 1) }\nvorne{ }\n");
  const hvtest::RunResult r = dir.run({"y"});
  EXPECT_EQ(r.status, 0) << dir.read("y.err");
  const std::string out = dir.read("y.out");
  EXPECT_TRUE(has_line(out, "                       Semi-infinite   finite   semi-infinite   finite"));
  EXPECT_TRUE(has(out, "\n        2 years cycle  ")) << out.substr(out.find("PHASE DIAGRAM"), 800);
}

TEST(SxccfE2E, TransitoryPairs) {
  hvtest::TempDir dir;
  dir.fixture("series/ukdriverdeaths.dat", "u.dat");
  dir.write("u.spc",
            "series{ start=1969.1 period=12 file=\"u.dat\" }\ntransform{ function=log }\n"
            "arima{ model=(2 1 1)(0 1 1) ar=(0.5f 0.2f) ma=(0.3f 0.7f) }\nvorne{ finite=yes }\n");
  dir.run({"u"});
  const std::string out = dir.read("u.out");
  // Fixed coefficients whose AR factor (inverse roots 0.76 and -0.26) gives
  // the model a transitory component.  Six pairs in the first table (the irregular first in its transitory
  // label), the comparison with 26-character labels and the transitory
  // column of the moment tests.
  for (const char* p : {"    SEASONAL/TRANSITORY  ", "    TREND-CYCLE/TRANSITORY  ", "    irregular/TRANSITORY  "})
    EXPECT_TRUE(has(out, std::string("\n") + p)) << p;
  for (const char* line : {"    TRANSITORY/IRREGULAR       : OK", "    SEASONAL/TRANSITORY        : OK",
                           "                      SEASONAL    TRANSITORY    IRREGULAR"})
    EXPECT_TRUE(has_line(out, line)) << line;
  EXPECT_TRUE(has(out, "\n      TRANSITORY                                ")) << "the transitory row";
}

// Without the finite-sample diagnostics no moment statistic of the
// estimates is computed, so no under- and over-estimation test runs: after
// the explanation of the moment tests the report holds one line saying
// so, not a section of heads and legends without rows (a cleared 0 taken
// for a statistic would print every entry "OK"), and the diagnostics file
// counts nothing and lists nothing.
TEST(SxccfE2E, DefaultRunTestsNothingItDidNotCompute) {
  hvtest::TempDir dir;
  dir.fixture("series/vorne_airline.dat", "a.dat");
  dir.write("a.spc", airline("", ""));
  const hvtest::RunResult r = dir.run({"a", "-s"});
  ASSERT_EQ(r.status, 0) << dir.read("a.err");
  const std::string out = dir.read("a.out"), udg = dir.read("a.udg");
  const std::string head = "    * If Var(Estimator) << Var(Estimate), the component has been OVERESTIMATED.";
  const std::size_t b = out.find(head), e = out.find("  WEIGHTS FOR ASYMMETRIC TREND CONCURRENT", b);
  ASSERT_NE(b, std::string::npos);
  ASSERT_NE(e, std::string::npos);
  std::vector<std::string> got;
  for (const std::string& l : hvtest::lines(out.substr(b, e - b)))
    if (l.find_first_not_of(' ') != std::string::npos) got.push_back(l);
  const std::vector<std::string> want = {
      head, "  OVER / UNDER ESTIMATION TESTS: not run; they need finite=yes in the vorne spec."};
  EXPECT_EQ(got, want);
  EXPECT_FALSE(has(out, "  SECOND ORDER MOMENTS OF THE (STATIONARY) COMPONENTS OVER / UNDER ESTIMATION TESTS"));
  EXPECT_FALSE(has(udg, "nsigoustat")) << udg;
  EXPECT_FALSE(has(udg, "\noustat")) << udg;
}

}  // namespace
