// Forecasts appended to the series of a run that only models it, when the
// forecast origin is moved back by exclude, end to end.  The logged UK
// driver deaths (1969.Jan to 1984.Dec) under an airline model with fixed
// coefficients: run A forecasts from the origin moved back `exclude`
// months; run B ends its span at that origin and forecasts as far.  With
// the coefficients fixed, the forecasts of both depend only on the data
// up to the origin, so run B's dated forecasts are an independent
// computation of the ones run A must append after its last observation
// (table B 1 and its forecast part B 1.A): those dated 1985 on, never the
// forecasts of the excluded months.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "e2e_util.h"

namespace {

// Date (year * 100 + month) to the first value of each row of a save file.
std::map<int, double> dated(const std::string& text) {
  std::map<int, double> m;
  for (const std::vector<std::string>& f : hvtest::fields(text, 2))
    if (f.size() >= 2) m[std::stoi(f[0])] = std::stod(f[1]);
  return m;
}

// The numbers printed in the year rows of the forecast part of table B 1
// (the two lines of one year), the row total last.
std::vector<double> printed_forecasts(const std::string& out) {
  const std::vector<std::string> l = hvtest::lines(out);
  std::vector<double> v;
  for (std::size_t i = 0; i < l.size(); ++i) {
    if (l[i].find("B 1.A  Forecasts of (prior adjusted) original series") == std::string::npos) continue;
    // Title, span, count, rule, two heading lines, rule, then the year.
    for (std::size_t k = i + 7; k < l.size() && k <= i + 8; ++k) {
      std::istringstream s(l[k]);
      std::string w;
      bool first = k == i + 7;
      while (s >> w) {
        if (first) {  // the year
          first = false;
          continue;
        }
        v.push_back(std::strtod(w.c_str(), nullptr));
      }
    }
    break;
  }
  return v;
}

TEST(ForecastExcludeE2E, AppendedForecastsAreThoseDatedAfterTheLastObservation) {
  struct Case {
    const char* exclude;
    const char* maxlead;  // of run A: exclude + 12, so one year is appended
    const char* origin;   // run B's span end
    int nlead;            // run B's forecasts
  } cases[] = {{"24", "36", "1982.12", 36}, {"6", "18", "1984.6", 18}};
  const std::string model =
      "transform{ function=log }\narima{ model=(0 1 1)(0 1 1) ma=(0.45f 0.6f) }\n";
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string("exclude ") + c.exclude);
    hvtest::TempDir dir;
    dir.fixture("series/ukdriverdeaths.dat", "u.dat");
    dir.write("a.spc", std::string("series{ start=1969.1 period=12 file=\"u.dat\" save=(b1) }\n") + model +
                           "forecast{ maxlead=" + c.maxlead + " exclude=" + c.exclude +
                           " appendfcst=yes }\n");
    dir.write("b.spc", std::string("series{ start=1969.1 period=12 file=\"u.dat\" span=(1969.1,") +
                           c.origin + ") }\n" + model + "forecast{ maxlead=" + std::to_string(c.nlead) +
                           " save=(fct) }\n");
    const hvtest::RunResult ra = dir.run({"a"});
    ASSERT_EQ(ra.status, 0) << dir.read("a.err");
    const hvtest::RunResult rb = dir.run({"b"});
    ASSERT_EQ(rb.status, 0) << dir.read("b.err");

    const std::map<int, double> b1 = dated(dir.read("a.b1")), want = dated(dir.read("b.fct"));
    ASSERT_EQ(b1.size(), 192u + 12u);
    EXPECT_EQ(b1.begin()->first, 196901);
    EXPECT_EQ(b1.rbegin()->first, 198512);
    ASSERT_EQ(want.rbegin()->first, 198512);
    // The observations stay the data; the appended year holds the
    // forecasts of its own months.
    EXPECT_DOUBLE_EQ(b1.at(198412), 1763.0);
    std::vector<double> year;
    for (int m = 1; m <= 12; ++m) {
      const int d = 198500 + m;
      ASSERT_EQ(b1.count(d), 1u) << d;
      EXPECT_NEAR(b1.at(d), want.at(d), 1e-8 * want.at(d)) << d;
      year.push_back(want.at(d));
    }
    // The printed table shows the same year, to its decimals (none).
    const std::vector<double> shown = printed_forecasts(dir.read("a.out"));
    ASSERT_EQ(shown.size(), 13u) << dir.read("a.out");
    double total = 0.0;
    for (int m = 0; m < 12; ++m) {
      EXPECT_NEAR(shown[static_cast<std::size_t>(m)], year[static_cast<std::size_t>(m)], 0.5) << m + 1;
      total += year[static_cast<std::size_t>(m)];
    }
    EXPECT_NEAR(shown[12], total, 0.5);
  }
}

}  // namespace
