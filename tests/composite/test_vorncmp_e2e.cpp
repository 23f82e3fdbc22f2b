// A composite whose components and aggregate are adjusted by the
// signal-extraction module, through the real halvo (-m): UK driver deaths
// twice, in logarithms and in levels, airline models, comptype=add.  The
// indirect adjusted series is the sum of the components' final adjusted
// series (S 11), the indirect seasonal factors the aggregate over it (no
// calendar or outlier effects), and the indirect series forced by Denton
// to the aggregate's yearly totals keeps them.  The first component forces
// and rounds its own adjusted series: the forced series keeps the yearly
// totals of the series, and the rounded one, made from the forced one,
// keeps its yearly totals rounded.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "e2e_util.h"

namespace {

std::vector<double> values(const hvtest::TempDir& dir, const std::string& name) {
  return hvtest::values(dir.read(name));
}

double total(const std::vector<double>& x, std::size_t from) {
  double s = 0.0;
  for (std::size_t i = from; i < from + 12; ++i) s += x[i];
  return s;
}

TEST(ModuleCompositeE2E, IndirectSeriesForcingAndRounding) {
  hvtest::TempDir dir;
  dir.fixture("series/ukdriverdeaths.dat", "ukdriverdeaths.dat");
  const std::string series = "series{ file=\"ukdriverdeaths.dat\" start=1969.1 period=12 comptype=add save=a1 }\n";
  const std::string model = "arima{ model=(0 1 1)(0 1 1) }\nvorne{ save=(s10 s11) }\n";
  dir.write("c1.spc", series + "transform{ function=log }\n" + model +
                          "force{ type=denton round=yes save=(saa rnd) }\n");
  dir.write("c2.spc", series + model);
  dir.write("t.spc",
            "composite{ name=\"t\" save=(cms isa isf iaa) }\ntransform{ function=log }\n"
            "arima{ model=(0 1 1)(0 1 1) }\nvorne{ }\nforce{ type=denton }\n");
  dir.write("c.mta", "c1\nc2\nt\n");
  const hvtest::RunResult r = dir.run({"-m", "c"});
  ASSERT_EQ(r.status, 0) << r.screen << dir.read("t.err");
  const std::vector<double> s1 = values(dir, "c1.s11"), s2 = values(dir, "c2.s11");
  const std::vector<double> isa = values(dir, "t.isa"), isf = values(dir, "t.isf");
  const std::vector<double> cms = values(dir, "t.cms"), iaa = values(dir, "t.iaa");
  ASSERT_EQ(s1.size(), 192u);
  ASSERT_EQ(isa.size(), 192u);
  ASSERT_EQ(isf.size(), 192u);
  ASSERT_EQ(iaa.size(), 192u);
  for (std::size_t i = 0; i < 192; ++i) {
    ASSERT_NEAR(isa[i], s1[i] + s2[i], 1e-12 * isa[i]) << i + 1;
    ASSERT_NEAR(isf[i], cms[i] / isa[i], 1e-12) << i + 1;
  }
  // The two components' adjustments differ (else the sum proves little).
  EXPECT_GT(std::fabs(s1[100] - s2[100]), 1.0);
  for (std::size_t y = 0; y < 192; y += 12) {
    EXPECT_NEAR(total(iaa, y), total(cms, y), 1e-8 * total(cms, y)) << "indirect, year from " << y + 1;
    EXPECT_GT(std::fabs(total(isa, y) - total(cms, y)), 1e-3) << "the unforced totals differ";
  }
  // The component's own forcing and rounding.
  const std::vector<double> a1 = values(dir, "c1.a1"), saa = values(dir, "c1.saa"), rnd = values(dir, "c1.rnd");
  ASSERT_EQ(saa.size(), 192u);
  ASSERT_EQ(rnd.size(), 192u);
  for (std::size_t y = 0; y < 192; y += 12) {
    EXPECT_NEAR(total(saa, y), total(a1, y), 1e-8 * total(a1, y)) << "forced, year from " << y + 1;
    EXPECT_NEAR(total(rnd, y), std::floor(total(saa, y) + 0.5), 1e-6) << "rounded, year from " << y + 1;
    for (std::size_t i = y; i < y + 12; ++i) {
      EXPECT_NEAR(rnd[i], std::round(rnd[i]), 1e-9) << i + 1;
      EXPECT_LE(std::fabs(rnd[i] - saa[i]), 1.5) << i + 1;
    }
  }
}

}  // namespace
