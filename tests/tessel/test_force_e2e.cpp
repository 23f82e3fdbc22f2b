// halvo with a force spec on real series: the forced series' yearly
// totals against those of the original series (read back from the save
// files), the change tables of the regression method recomputed from D 11
// and the targets, the rounded series' calendar-year totals, and the notes
// and re-forcing of nonpositive forced values under a transform constant.
#include <gtest/gtest.h>

#include <cmath>
#include <sstream>
#include <string>
#include <vector>

#include "e2e_util.h"

namespace {

using hvtest::values;

double sum(const std::vector<double>& v, std::size_t b, std::size_t e) {
  double s = 0;
  for (std::size_t k = b; k < e; ++k) s += v[k];
  return s;
}

const char* SERIES =
    "series{ title=\"UK driver deaths\" start=1969.1 period=12 file=\"u.dat\" save=(a1) }\n";

TEST(ForceE2E, ForcedYearsMeetTheOriginalsTotals) {
  struct Case {
    const char* force;
    std::size_t first;  // index of the first month of a forcing year (0 = January)
  } cases[] = {
      {"force{ type=denton start=apr round=yes save=(saa rnd ffc) print=all }", 3},
      {"force{ type=regress round=yes save=(saa rnd ffc cr rr) print=all }", 0},
      {"force{ type=regress rho=1 lambda=1 mode=diff save=(saa cr rr) }", 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.force);
    hvtest::TempDir dir;
    dir.fixture("series/ukdriverdeaths.dat", "u.dat");
    dir.write("u.spc", std::string(SERIES) + "tessel{ mode=mult save=(d11) }\n" + c.force + "\n");
    hvtest::RunResult r = dir.run({"u"});
    ASSERT_EQ(r.status, 0) << r.screen;
    const auto a1 = values(dir.read("u.a1")), d11 = values(dir.read("u.d11")),
               saa = values(dir.read("u.saa"));
    ASSERT_EQ(a1.size(), 192u);
    ASSERT_EQ(saa.size(), 192u);
    // Every complete forcing year meets the original's total.
    int years = 0;
    for (std::size_t b = c.first; b + 12 <= a1.size(); b += 12, ++years) {
      const double ta = sum(a1, b, b + 12);
      EXPECT_NEAR(sum(saa, b, b + 12), ta, 1e-6 * ta) << "year from " << b;
    }
    EXPECT_EQ(years, c.first == 0 ? 16 : 15);
    if (c.first > 0) {
      // Outside the complete years the forced series carries the nearest
      // forced correction.
      for (std::size_t k = 0; k < c.first; ++k)
        EXPECT_NEAR(saa[k] - d11[k], saa[c.first] - d11[c.first], 1e-6) << k;
      for (std::size_t k = c.first + 12 * years; k < 192; ++k)
        EXPECT_NEAR(saa[k] - d11[k], saa[c.first + 12 * years - 1] - d11[c.first + 12 * years - 1], 1e-6) << k;
    }
    const std::string out = dir.read("u.out");
    if (dir.exists("u.ffc")) {
      // The forcing factors: D 11 over the forced series.
      const auto ffc = values(dir.read("u.ffc"));
      ASSERT_EQ(ffc.size(), 192u);
      for (std::size_t k = 0; k < 192; ++k) EXPECT_NEAR(ffc[k], d11[k] / saa[k], 1e-9) << k;
    }
    if (dir.exists("u.cr")) {
      // The change per position and per year, recomputed from D 11 and A 1.
      const bool diff = std::string(c.force).find("diff") != std::string::npos;
      const auto cr = values(dir.read("u.cr")), rr = values(dir.read("u.rr"));
      ASSERT_EQ(cr.size(), 192u);
      ASSERT_EQ(rr.size(), 192u);
      for (std::size_t k = 0; k < 192; ++k) {
        EXPECT_NEAR(cr[k], diff ? saa[k] - d11[k] : saa[k] / d11[k] - 1.0, 1e-9) << k;
        const std::size_t b = k / 12 * 12;
        const double t = sum(a1, b, b + 12), x = sum(d11, b, b + 12);
        EXPECT_NEAR(rr[k], diff ? (t - x) / 12.0 : t / x - 1.0, 1e-9) << k;
      }
    }
    if (dir.exists("u.rnd")) {
      // Each calendar year of the rounded series sums to the rounded total
      // of the forced values it rounds, and every value is whole.
      const auto rnd = values(dir.read("u.rnd"));
      ASSERT_EQ(rnd.size(), 192u);
      for (std::size_t b = 0; b < 192; b += 12) {
        EXPECT_DOUBLE_EQ(sum(rnd, b, b + 12), std::round(sum(saa, b, b + 12))) << b;
        for (std::size_t k = b; k < b + 12; ++k) {
          EXPECT_EQ(rnd[k], std::round(rnd[k]));
          EXPECT_LE(std::fabs(rnd[k] - saa[k]), 1.5);
        }
      }
      for (const char* cap : {"\n D 11.A ", "\n D 11.R ", "\n E 6.A ", "\n E 6.R "})
        EXPECT_NE(out.find(cap), std::string::npos) << cap;
    }
  }
}

TEST(ForceE2E, NonpositiveForcedValuesAreZeroedAndForcedAgain) {
  hvtest::TempDir dir;
  dir.fixture("series/nearzero.dat", "z.dat");
  dir.write("z.spc",
            "series{ title=\"Near zero\" start=2001.1 period=12 file=\"z.dat\" save=(a1) }\n"
            "transform{ constant=10 }\n"
            "tessel{ mode=mult }\n"
            "force{ type=denton save=(saa ffc) }\n");
  hvtest::RunResult r = dir.run({"z"});
  ASSERT_EQ(r.status, 0) << r.screen;
  const std::string out = dir.read("z.out");
  for (const char* line :
       {"NOTE: Negative values were created in the seasonally adjusted series when",
        "      zero before forcing annual totals.",
        "NOTE: Values <= 0 were found in the forced seasonally adjusted series.",
        "      and prorating the modified forced seasonallyadjusted series with",
        "NOTE: Values <= 0 were found in the final forced seasonally adjusted series.",
        "      Forcing factors for these observations were set to -999."})
    EXPECT_NE(out.find(line), std::string::npos) << line;
  EXPECT_NE(dir.read("z.err").find("NOTE: Values <= 0 were found in the forced"), std::string::npos);
  // The target is the original series (A 1 as saved, without the
  // constant): the re-forced series meets its totals.
  const auto a1 = values(dir.read("z.a1")), saa = values(dir.read("z.saa")),
             ffc = values(dir.read("z.ffc"));
  ASSERT_EQ(saa.size(), 96u);
  ASSERT_EQ(ffc.size(), 96u);
  int zeros = 0;
  for (std::size_t k = 0; k < 96; ++k) {
    EXPECT_GE(saa[k], 0.0) << k;
    if (saa[k] <= 0.0) {
      ++zeros;
      EXPECT_EQ(ffc[k], -999.0) << k;
    }
  }
  EXPECT_GT(zeros, 0);
  for (std::size_t b = 0; b < 96; b += 12) {
    double t = 0;
    for (std::size_t k = b; k < b + 12; ++k) t += a1[k];
    EXPECT_NEAR(sum(saa, b, b + 12), t, 1e-6 * std::fabs(t) + 1e-9) << b;
  }
}

}  // namespace
