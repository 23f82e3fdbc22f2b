// The final decomposition end to end.  The log car-driver casualties with
// trading day and a level shift in February 1983 under the airline model:
// the effect tables and the final pages in the report, the summary
// fields of the modified components in the summary file, and the
// component table file whose columns recompose the series row by row
// (multiplicative: Series = SA x Seasonal/100 x Sep. REG/100; on the
// observations SA = TrendCycle x Irregular/100 x Transitory/100 x REG in
// SA/100, on the forecasts without the last factor).  The airline fixture
// with "p,n" has the two columns over its observations and forecasts.
// The summary file marks the components the effects modified.
#include <gtest/gtest.h>

#include <cmath>
#include <sstream>
#include <string>
#include <vector>

#include "e2e_util.h"

namespace {

bool has(const std::string& text, const std::string& line) { return text.find("\n" + line + "\n") != std::string::npos; }

std::vector<double> values(const std::string& row) {
  std::istringstream in(row.substr(7));
  std::vector<double> v;
  for (double x; in >> x;) v.push_back(x);
  return v;
}

std::string rtrim(std::string s) {
  while (!s.empty() && s.back() == ' ') s.pop_back();
  return s;
}

TEST(FindecE2E, CarDriverCasualtiesWithTradingDayAndALevelShift) {
  hvtest::TempDir dir;
  dir.fixture("series/ukdriverdeaths.dat", "u.dat");
  dir.write("u.spc",
            "series{ start=1969.1 period=12 file=\"u.dat\" }\ntransform{ function=log }\n"
            "regression{ variables=(td ls1983.Feb) }\narima{ model=(0 1 1)(0 1 1) }\ncheck{ }\n"
            "vorne{ tabtables=\"xo,p,n,s,u,c,rg0,rgsa\" }\n");
  const hvtest::RunResult r = dir.run({"u"});
  const std::string out = dir.read("u.out");
  for (const char* l : {"    DETERMINISTIC COMPONENT (from regARIMA)", "  LEVEL SHIFT (X100)",
                        "  TRADING DAY EFFECT (X100)", "  FINAL DECOMPOSITION", "  FINAL COMPONENT",
                        "  FINAL SEASONALLY ADJUSTED SERIES", "  FINAL TREND-CYCLE", "  FINAL SEASONAL FACTORS",
                        "  FINAL IRREGULAR FACTORS", "    The same as the stochastic irregular.",
                        " FORECAST OF FINAL COMPONENT"})
    EXPECT_TRUE(has(out, l)) << l;
  EXPECT_FALSE(has(out, "  FINAL TRANSITORY-IRREGULAR COMPONENT"));
  // The table file: 192 observations and 36 forecasts (the monthly
  // default horizon).
  const std::vector<std::string> l = hvtest::lines(dir.read("u.tbs"));
  ASSERT_EQ(l.size(), 3u + 192u + 36u) << dir.read("u.err");
  EXPECT_EQ(rtrim(l[2]),
            "  DATE           Series          TrendCycle           SA Series            Seasonal"
            "           Irregular          Transitory      Sep. REG Comp.    REG Comp. in SA");
  EXPECT_EQ(l[3].substr(0, 7), " 1-1969");
  EXPECT_EQ(l[3 + 192].substr(0, 7), " 1-1985");
  auto near = [](double a, double b) { return std::fabs(a - b) <= 1e-8 * std::fabs(b); };
  for (std::size_t t = 0; t < 192u + 36u; ++t) {
    SCOPED_TRACE(t + 1);
    const auto v = values(l[3 + t]);
    ASSERT_EQ(v.size(), 8u);
    EXPECT_PRED2(near, v[2] * v[3] / 100.0 * v[6] / 100.0, v[0]);
    if (t < 192) {
      EXPECT_PRED2(near, v[1] * v[4] / 100.0 * v[5] / 100.0 * v[7] / 100.0, v[2]);
    } else {
      EXPECT_PRED2(near, v[1] * v[4] / 100.0 * v[5] / 100.0, v[2]);
    }
  }
  // Summary fields 11 to 15: trend-cycle (the level shift) and seasonal
  // (trading day) modified, irregular and transitory not, the SA series
  // modified (it carries the level shift).
  const std::vector<std::string> sl = hvtest::lines(dir.read("u.sum"));
  std::size_t h = 0;
  while (h < sl.size() && sl[h].find("TC S U TRANS SA") == std::string::npos) ++h;
  ASSERT_LT(h + 1, sl.size()) << dir.read("u.sum");
  std::istringstream row(sl[h + 1]);
  std::vector<std::string> w;
  for (std::string x; row >> x;) w.push_back(x);
  ASSERT_GE(w.size(), 5u);
  EXPECT_EQ(std::vector<std::string>(w.end() - 5, w.end()), (std::vector<std::string>{"Y", "Y", "N", "N", "Y"}));
  EXPECT_EQ(r.status, 0) << dir.read("u.err");
}

TEST(FindecE2E, LevelsColumnsRecomposeTheSeries) {
  // The same series in levels: the identities with sums and differences.
  hvtest::TempDir dir;
  dir.fixture("series/ukdriverdeaths.dat", "u.dat");
  dir.write("u.spc",
            "series{ start=1969.1 period=12 file=\"u.dat\" }\n"
            "regression{ variables=(td ls1983.Feb) }\narima{ model=(0 1 1)(0 1 1) }\n"
            "vorne{ tabtables=\"xo,p,n,s,u,c,rg0,rgsa\" }\n");
  dir.run({"u"});
  const std::vector<std::string> l = hvtest::lines(dir.read("u.tbs"));
  ASSERT_EQ(l.size(), 3u + 192u + 36u) << dir.read("u.err");
  auto near = [](double a, double b) { return std::fabs(a - b) <= 1e-8 * std::fabs(b); };
  for (std::size_t t = 0; t < 192u + 36u; ++t) {
    SCOPED_TRACE(t + 1);
    const auto v = values(l[3 + t]);
    ASSERT_EQ(v.size(), 8u);
    EXPECT_PRED2(near, v[2] + v[3] + v[6], v[0]);
    EXPECT_PRED2(near, v[1] + v[4] + v[5] + (t < 192 ? v[7] : 0.0), v[2]);
  }
}

TEST(FindecE2E, AirlineTwoColumns) {
  hvtest::TempDir dir;
  dir.fixture("series/vorne_airline.dat", "a.dat");
  dir.write("a.spc",
            "series{ start=1990.1 period=12 file=\"a.dat\" }\ntransform{ function=log }\n"
            "arima{ model=(0 1 1)(0 1 1) ma=(0.4f 0.6f) }\nvorne{ tabtables=\"p,n\" }\n");
  dir.run({"a"});
  const std::vector<std::string> l = hvtest::lines(dir.read("a.tbs"));
  ASSERT_EQ(l.size(), 3u + 144u + 36u) << dir.read("a.err");
  EXPECT_EQ(rtrim(l[2]), "  DATE       TrendCycle           SA Series");
  EXPECT_EQ(l[3].substr(0, 7), " 1-1990");
  EXPECT_EQ(l[3 + 144].substr(0, 7), " 1-2002");
  for (std::size_t t = 3; t < l.size(); ++t) EXPECT_EQ(values(l[t]).size(), 2u) << t;
}

// A list the parameter check rejects gives the whole default table file,
// as its message says; the codes of the real-time columns pass the check,
// and with "RealTimeTrendCycle" first the DATE line keeps one blank.
TEST(FindecE2E, TableListsTheCheckRejectsAndTheRealTimeColumns) {
  hvtest::TempDir dir;
  dir.fixture("series/vorne_airline.dat", "a.dat");
  const std::string head =
      "series{ title=\"Airline\" start=1990.1 period=12 file=\"a.dat\" }\ntransform{ function=log }\n"
      "arima{ model=(0 1 1)(0 1 1) ma=(0.4f 0.6f) }\n";
  const char* const message = "  Wrong value for the parameter \"TABTABLES\"";
  dir.write("d.spc", head + "vorne{ }\n");
  dir.write("b.spc", head + "vorne{ tabtables=\"p,bogus\" }\n");
  dir.write("r.spc", head + "vorne{ tabtables=\"rtp,n\" }\n");
  for (const char* s : {"d", "b", "r"}) dir.run({s});
  EXPECT_EQ(dir.read("d.out").find(message), std::string::npos);
  EXPECT_NE(dir.read("b.out").find(message), std::string::npos);
  EXPECT_EQ(dir.read("r.out").find(message), std::string::npos);
  const std::string d = dir.read("d.tbs");
  ASSERT_FALSE(d.empty()) << dir.read("d.err");
  EXPECT_TRUE(dir.read("b.tbs") == d);
  const std::vector<std::string> l = hvtest::lines(dir.read("r.tbs"));
  ASSERT_EQ(l.size(), 3u + 144u + 36u) << dir.read("r.err");
  EXPECT_EQ(rtrim(l[2]), "  DATE RealTimeTrendCycle           SA Series");
  // Zeros from the last observation on; real-time values before it.
  int nonzero = 0;
  for (std::size_t t = 3; t < l.size(); ++t) {
    const auto v = values(l[t]);
    ASSERT_EQ(v.size(), 2u) << t;
    if (t >= 3 + 143) EXPECT_EQ(v[0], 0.0) << t;
    else if (v[0] != 0.0) ++nonzero;
  }
  EXPECT_GT(nonzero, 0);
  EXPECT_NE(values(l[3 + 142])[0], 0.0);
}

}  // namespace
