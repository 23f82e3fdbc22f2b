// The components in levels end to end on the log airline model with fixed
// coefficients (0 1 1)(0 1 1), theta 0.4 and 0.6, 144 monthly
// observations from January 1990 and the module's 36 forecasts, under
// each bias correction: the bias line, the notes, the annual averages (16
// years: 12 observed, 3 forecast and one more) and the opening of Part 4.
// A bias of 0 is turned into 1 by the opening of the module's report
// ("BIAS SET EQUAL TO 1"), so the levels carry the overall correction.  Under
// the yearly correction every printed year of the SA series has the
// series' average (the correction makes them equal to 1e-10); the page of
// forecasts in levels follows for every log model.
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

TEST(SxlvlE2E, BiasCorrectionsOfTheAirlineModel) {
  struct Case {
    int bias;
    const char* line;
    const char* note;
  } cases[] = {{-1, "      BIAS PARAMETER =-1", "  BEEN CORRECTED FOR BIAS IN LEVELS FOR EVERY YEAR."},
               {0, "      BIAS PARAMETER = 1", "  BEEN CORRECTED FOR BIAS IN OVERALL LEVEL."},
               {1, "      BIAS PARAMETER = 1", "  BEEN CORRECTED FOR BIAS IN OVERALL LEVEL."}};
  for (const Case& k : cases) {
    SCOPED_TRACE(k.bias);
    hvtest::TempDir dir;
    dir.fixture("series/vorne_airline.dat", "vorne_airline.dat");
    dir.write("a.spc", "series{ title=\"Vorne airline\" start=1990.1 period=12 file=\"vorne_airline.dat\" }\n"
                       "transform{ function=log }\n"
                       "arima{ model=(0 1 1)(0 1 1) ma=(0.4f 0.6f) }\n"
                       "vorne{ bias=" + std::to_string(k.bias) + " }\n");
    const hvtest::RunResult r = dir.run({"a"});
    EXPECT_EQ(r.status, 0) << r.screen;
    const auto l = trimmed(dir.read("a.out"));
    EXPECT_EQ(at(l, "  BIAS SET EQUAL TO 1") < l.size(), k.bias == 0);
    const std::size_t b = at(l, k.line);
    ASSERT_LT(b, l.size()) << dir.read("a.err");
    const std::size_t n = at(l, "  SERIES OF LEVELS (INCLUDING FORECASTS) HAVE", b);
    ASSERT_LT(n + 1, l.size());
    EXPECT_EQ(l[n + 1], k.note);
    EXPECT_EQ(at(l, "  WARNING:", b) < l.size(), k.bias == -1);
    const std::size_t a = at(l, "   ANNUAL AVERAGES", b);
    ASSERT_LT(a + 20, l.size());
    int years = 0;
    for (std::size_t i = a; i < l.size() && l[i].rfind("  FULL PERIOD", 0) != 0; ++i) {
      if (l[i].rfind("    19", 0) != 0 && l[i].rfind("    20", 0) != 0) continue;
      ++years;
      if (k.bias == -1) {
        // Series and SA series columns print alike.
        EXPECT_EQ(l[i].substr(17, 12), l[i].substr(38, 12)) << l[i];
      }
    }
    EXPECT_EQ(years, 16);
    EXPECT_TRUE(std::any_of(l.begin() + static_cast<std::ptrdiff_t>(a), l.end(),
                            [](const std::string& s) { return s.rfind("    1990   ", 0) == 0; }));
    EXPECT_TRUE(std::any_of(l.begin() + static_cast<std::ptrdiff_t>(a), l.end(),
                            [](const std::string& s) { return s.rfind("    ADJUSTED SERIES :", 0) == 0; }));
    // The overall correction leaves the yearly means close: no large-bias note.
    EXPECT_EQ(at(l, "  DIFFERENCES IN ANNUAL AVERAGES OF ORIGINAL SERIES,", a), l.size());
    const std::size_t p4 = at(l, " PART 4 : ESTIMATES OF THE COMPONENTS (LEVELS)", a);
    ASSERT_LT(p4, l.size());
    ASSERT_LT(p4 + 1, l.size());
    EXPECT_EQ(l[p4 + 1], " ---------------------------------------------");
    EXPECT_LT(at(l, "   FORECAST OF STOCHASTIC SERIES AND COMPONENTS (LEVELS)", p4), l.size());
  }
}

}  // namespace
