// The estimators of the components end to end on the log airline model
// with fixed coefficients (0 1 1)(0 1 1), theta 0.4 and 0.6: the
// moving-average table of the estimators, the deterministic components,
// the filter check and the Wiener-Kolmogorov page, as printed before the
// stages after them.  The figures are those the routine tests
// check against the direct expansion and the spectral integrals.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "e2e_util.h"

namespace {

std::string rtrim(std::string s) {
  while (!s.empty() && (s.back() == ' ' || s.back() == '\r')) s.pop_back();
  return s;
}

std::vector<std::string> trimmed(const std::string& t) {
  std::vector<std::string> l = hvtest::lines(t);
  for (auto& s : l) s = rtrim(s);
  return l;
}

std::size_t at(const std::vector<std::string>& l, const std::string& s, std::size_t from = 0) {
  return static_cast<std::size_t>(std::find(l.begin() + static_cast<std::ptrdiff_t>(from), l.end(), s) - l.begin());
}

const char* const spec =
    "series{ title=\"Vorne airline\" start=1990.1 period=12 file=\"vorne_airline.dat\" }\n"
    "transform{ function=log }\n%s"
    "arima{ model=(0 1 1)(0 1 1) ma=(0.4f 0.6f) }\nvorne{ }\n";

std::string spc(const std::string& reg) {
  std::string s = spec;
  s.replace(s.find("%s"), 2, reg);
  return s;
}

TEST(SxestE2E, EstimatorsAndFiltersOfTheAirlineModel) {
  hvtest::TempDir dir;
  dir.fixture("series/vorne_airline.dat", "vorne_airline.dat");
  dir.write("a.spc", spc(""));
  dir.run({"a"});
  const auto l = trimmed(dir.read("a.out"));
  // The table of the estimators' weights.
  const std::size_t hd = at(l, "    LAG      PSIEP       PSIES       PSIEC       PSIEA       PSIUE             PSIX");
  ASSERT_LT(hd + 30, l.size());
  EXPECT_EQ(l[hd + 25], "     -1      0.2953     -0.1071      0.0000      0.1071     -0.1882           0.0000");
  EXPECT_EQ(l[hd + 26], "");
  EXPECT_EQ(l[hd + 27], "      0      0.4480      0.2384      0.0000      0.7616      0.3136           1.0000");
  EXPECT_EQ(l[hd + 28], "");
  EXPECT_EQ(l[hd + 29], "      1      0.5233      0.0767      0.0000      0.5233      0.0000           0.6000");
  EXPECT_EQ(l[hd + 40], "     12      0.7433      0.2567      0.0000      0.7433      0.0000           1.0000");
  const std::size_t d = at(l, "  DETERMINISTIC COMPONENT FROM regARIMA", hd);
  ASSERT_EQ(d, hd + 55);
  EXPECT_EQ(l[d + 2], "              NONE");
  EXPECT_EQ(l[d + 3], "      DERIVATION OF THE FILTERS :  OK");
  // The Wiener-Kolmogorov page.
  const std::size_t w = at(l, "    WIENER-KOLMOGOROV FILTERS (ONE SIDE)", d);
  ASSERT_LT(w, l.size());
  const std::size_t ft = at(l, "    LAG           TREND-CYCLE           SA SERIES           SEASONAL           "
                               "TRANSITORY           IRREGULAR", w);
  ASSERT_LT(ft + 14, l.size());
  EXPECT_EQ(l[ft + 2], "     0            0.2506            0.8106            0.1894            0.0000            0.5601");
  EXPECT_EQ(l[ft + 14], "    12           -0.0334           -0.1455            0.1455            0.0000           -0.1120");
  EXPECT_LT(at(l, "    LAST PERIOD               0.251          0.448             0.189          0.238"
                  "             0.560          0.314", ft),
            l.size());
  // The variances of component and estimator, then the estimate's.
  const std::size_t tc = at(l, "                               TREND-CYCLE", ft);
  ASSERT_LT(tc + 19, l.size());
  EXPECT_EQ(l[tc + 19].substr(0, 34), " VAR.(*)        0.111        0.019");
  EXPECT_LT(at(l, "  (*) IN UNITS OF VAR(A)", tc), l.size());
}

TEST(SxestE2E, DeterministicComponentsOfTheRegression) {
  hvtest::TempDir dir;
  dir.fixture("series/vorne_airline.dat", "vorne_airline.dat");
  dir.write("r.spc", spc("regression{ variables=(td ls1995.Jan) }\n"));
  dir.run({"r"});
  const auto l = trimmed(dir.read("r.out"));
  const std::size_t d = at(l, "  DETERMINISTIC COMPONENT FROM regARIMA");
  ASSERT_LT(d + 4, l.size());
  EXPECT_EQ(l[d + 1], "  " + std::string(37, '-'));
  EXPECT_EQ(l[d + 2], "      LS (TREND-CYCLE)");
  EXPECT_EQ(l[d + 3], "      TRADING DAY EFFECT");
  EXPECT_EQ(l[d + 4], "      DERIVATION OF THE FILTERS :  OK");
}

}  // namespace
