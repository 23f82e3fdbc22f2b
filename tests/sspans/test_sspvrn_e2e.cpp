// Sliding spans of an adjustment by the signal-extraction module through
// the real halvo: UK driver deaths in logarithms, the airline model held
// at its estimates (estimate file= fix=all), four spans of eight years.
// Each span's seasonal factors and month-to-month changes of the adjusted
// series are those of a standalone run of the span (span=(start,end)):
// factors times 100, changes 100 (sa(t) / sa(t - 1) - 1), the first month
// of a span without one.  The module's Ljung-Box limit qmax=20 lets its
// rule on the held model act in some spans (it compares the residuals'
// Q with the host's Q of the same run), as it does in their standalone
// runs.
#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <string>
#include <vector>

#include "e2e_util.h"

namespace {

const char* const MODEL = "transform{ function=log }\nestimate{ file=\"full.mdl\" fix=all }\n";

// The values of a series save file by date code.
std::map<int, double> by_date(const std::string& text) {
  std::map<int, double> m;
  for (const auto& f : hvtest::fields(text, 2))
    if (f.size() >= 2) m[std::stoi(f[0])] = std::stod(f[1]);
  return m;
}

TEST(SlidingSpansModuleE2E, EachSpanIsAStandaloneRunOfIt) {
  hvtest::TempDir dir;
  dir.fixture("series/ukdriverdeaths.dat", "ukdriverdeaths.dat");
  dir.write("full.spc",
            "series{ file=\"ukdriverdeaths.dat\" start=1969.1 period=12 }\ntransform{ function=log }\n"
            "arima{ model=(0 1 1)(0 1 1) }\nestimate{ save=mdl }\n");
  ASSERT_EQ(dir.run({"full"}).status, 0) << dir.read("full.err");
  dir.write("v.spc", std::string("series{ file=\"ukdriverdeaths.dat\" start=1969.1 period=12 }\n") + MODEL +
                         "vorne{ qmax=20 }\nslidingspans{ length=96 save=(sfs chs) }\n");
  const hvtest::RunResult r = dir.run({"v"});
  ASSERT_EQ(r.status, 0) << r.screen << dir.read("v.err");
  const auto sfs = hvtest::fields(dir.read("v.sfs"), 2), chs = hvtest::fields(dir.read("v.chs"), 2);
  // 1974.Jan to 1984.Dec; span k from 1973 + k for eight years.
  ASSERT_EQ(sfs.size(), 132u);
  ASSERT_EQ(chs.size(), 132u);
  for (int k = 1; k <= 4; ++k) {
    SCOPED_TRACE(k);
    const int y1 = 1973 + k, y2 = y1 + 7;
    const std::string base = "s" + std::to_string(k);
    dir.write(base + ".spc", "series{ file=\"ukdriverdeaths.dat\" start=1969.1 period=12 span=(" +
                                 std::to_string(y1) + ".1," + std::to_string(y2) + ".12) }\n" + MODEL +
                                 "vorne{ qmax=20 save=(s10 s11) }\n");
    ASSERT_EQ(dir.run({base}).status, 0) << dir.read(base + ".err");
    const std::map<int, double> sf = by_date(dir.read(base + ".s10")), sa = by_date(dir.read(base + ".s11"));
    ASSERT_EQ(sf.size(), 96u);
    int inside = 0;
    for (std::size_t i = 0; i < 132; ++i) {
      const int d = std::stoi(sfs[i][0]);
      ASSERT_EQ(std::stoi(chs[i][0]), d);
      const double f = std::stod(sfs[i][static_cast<std::size_t>(k)]);
      const double c = std::stod(chs[i][static_cast<std::size_t>(k)]);
      const auto it = sf.find(d);
      if (it == sf.end()) {
        EXPECT_EQ(f, -999.0) << d;
        EXPECT_EQ(c, -999.0) << d;
        continue;
      }
      ++inside;
      EXPECT_NEAR(f, 100.0 * it->second, 1e-10 * f) << d;
      const auto prev = sa.find(d % 100 == 1 ? d - 89 : d - 1);
      if (prev == sa.end()) {
        EXPECT_EQ(c, -999.0) << d;
      } else {
        const double want = 100.0 * (sa.at(d) / prev->second - 1.0);
        EXPECT_NEAR(c, want, 1e-9 * std::fabs(want) + 1e-11) << d;
      }
    }
    EXPECT_EQ(inside, 96);
  }
}

}  // namespace
