// The trading-day F test through halvo on the logged UK driver deaths
// (tests/fixtures/series/ukdriverdeaths.dat, 192 months from 1969.Jan)
// with an airline model and the six trading-day contrasts: 192 - 13 - 6
// = 173 residual degrees of freedom.  The F statistic is checked against
// the same run's Wald chi-square of the group (the "chi$Trading Day" key),
// F = (chi2 / 6) 173 / 179, and its p-value against the closed form of
// the F tail for an even numerator (Abramowitz and Stegun 26.6.4; R's
// pf(1.04951417938260, 6, 173, lower.tail = FALSE) gives 0.395110211137).
#include <gtest/gtest.h>

#include <cmath>
#include <sstream>
#include <string>

#include "e2e_util.h"

namespace {

std::string key(const std::string& udg, const std::string& k) {
  for (const std::string& l : hvtest::lines(udg))
    if (l.rfind(k + ":", 0) == 0) return l.substr(k.size() + 1);
  return "";
}

// Q(F; 6, df2) = x^(df2/2) (1 + a (1-x) + a(a+1)/2 (1-x)^2), a = df2/2.
double ftail6(double f, int df2) {
  const double x = df2 / (df2 + 6.0 * f), a = df2 / 2.0;
  return std::pow(x, a) * (1.0 + a * (1.0 - x) + a * (a + 1.0) / 2.0 * (1.0 - x) * (1.0 - x));
}

TEST(TdftestE2E, TradingDayFTestOfTheWaldChiSquare) {
  hvtest::TempDir dir;
  dir.fixture("series/ukdriverdeaths.dat", "u.dat");
  dir.write("u.spc",
            "series{ start=1969.1 period=12 file=\"u.dat\" }\ntransform{ function=log }\n"
            "regression{ variables=td }\narima{ model=(0 1 1)(0 1 1) }\nestimate{ }\n");
  hvtest::RunResult r = dir.run({"u", "-s"});
  ASSERT_EQ(r.status, 0) << dir.read("u.err");
  const std::string udg = dir.read("u.udg");

  int df = 0;
  double chi2 = 0.0, pchi = 0.0;
  std::istringstream c(key(udg, "chi$Trading Day"));
  ASSERT_TRUE(c >> df >> chi2 >> pchi) << udg;
  ASSERT_EQ(df, 6);
  EXPECT_NEAR(chi2, 6.52, 0.01);

  int d1 = 0, d2 = 0;
  double f = 0.0, p = 0.0;
  std::istringstream k(key(udg, "ftest$Trading Day"));
  ASSERT_TRUE(k >> d1 >> d2 >> f >> p) << udg;
  EXPECT_EQ(d1, 6);
  EXPECT_EQ(d2, 173);
  EXPECT_NEAR(f, chi2 / 6.0 * 173.0 / 179.0, 1e-12);
  EXPECT_NEAR(f, 1.05, 0.005);
  EXPECT_NEAR(p, ftail6(f, 173), 1e-12);

  // The printed table: heading and the group's row; without user-defined
  // regressors no closing rule follows it.
  const std::string out = dir.read("u.out");
  const std::size_t h = out.find(" F Tests for Trading Day Regressors \n");
  ASSERT_NE(h, std::string::npos) << out;
  const std::string row = " Trading Day                         6, 173            1.05         0.40\n";
  const std::size_t at = out.find(row, h);
  ASSERT_NE(at, std::string::npos) << out.substr(h, 400);
  EXPECT_EQ(out.substr(at + row.size(), 3), "\n\n ");
}

}  // namespace
