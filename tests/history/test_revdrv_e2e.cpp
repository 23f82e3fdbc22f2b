// The revision-history driver end to end, through the test-only path of
// hstrun.h: the runs made and skipped, the history stores they leave
// against the closed form of a pure seasonal series, the silencing of
// the runs, the notes and messages of the set-up and the keys.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstddef>
#include <string>

#include "hstrun.h"
#include "records/hstopt.h"
#include "records/rvarr.h"

namespace {

using hv::rvarr;

bool has(const std::string& text, const std::string& piece) { return text.find(piece) != std::string::npos; }
int count(const std::string& text, const std::string& piece) {
  int n = 0;
  for (std::size_t p = text.find(piece); p != std::string::npos; p = text.find(piece, p + 1)) ++n;
  return n;
}
inline std::size_t ix(int i) { return static_cast<std::size_t>(i); }

// tests/fixtures/series/pattern12.dat: 1990.Jan to 1999.Dec, the year's
// pattern below repeated.  Its mean is 100, so a multiplicative
// adjustment has the factors pattern / 100 exactly (stored x 100: the
// pattern itself), the adjusted series and the trend 100, the changes 0.
constexpr std::array<double, 12> PATTERN{110, 108, 104, 101, 96, 92, 90, 92, 96, 99, 104, 108};
const char* const SERIES12 = "series{ start=1990.1 period=12 file=\"p.dat\" }\n";

struct Spec {
  hvtest::TempDir dir;
  hstt::Result r;
  explicit Spec(const std::string& spec, bool keys = true, const std::string& series = SERIES12,
                const std::string& data = "series/pattern12.dat") {
    dir.fixture(data, "p.dat");
    dir.write("p.spc", series + spec);
    r = hstt::run(dir, "p", keys);
  }
};

TEST(RevdrvE2E, StoresOfAPureSeasonalSeries) {
  Spec x("tessel{ mode=mult seasonalma=s3x5 }\n"
         "history{ estimates=(sadj sadjchng seasonal trend) }\n");
  ASSERT_FALSE(x.r.failed) << x.r.err;
  const hv::Hstopt& h = hv::hstopt;
  // Start 1998.Jan (8 years for the 3x5 filter): end points 97 .. 120,
  // the preliminary run at 1997.Dec.
  EXPECT_EQ(h.hbeg, 97);
  EXPECT_EQ(h.hend, 120);
  EXPECT_EQ(h.prend, 96);
  // The default start needs no NOTE of the options check.
  EXPECT_FALSE(has(x.r.err, "starting date")) << x.r.err;
  const int n = 24;
  for (int t = 1; t <= n; ++t) {
    SCOPED_TRACE(t);
    const double f = PATTERN[ix((t - 1) % 12)];
    EXPECT_NEAR(rvarr.sfcon[ix(t)], f, 1e-9);
    EXPECT_NEAR(rvarr.sffin[ix(t)], f, 1e-9);
    // The year-ahead factors: from the runs ending 1997.Dec and 1998.Dec.
    EXPECT_NEAR(rvarr.sfprj[ix(t)], f, 1e-9);
    EXPECT_NEAR(rvarr.sacon[ix(t)], 100.0, 1e-9);
    EXPECT_NEAR(rvarr.salat[ix(t)][0], 100.0, 1e-9);
    EXPECT_NEAR(rvarr.chcon[ix(t)], 0.0, 1e-9);
    EXPECT_NEAR(rvarr.chlat[ix(t)][0], 0.0, 1e-9);
    EXPECT_NEAR(rvarr.trcon[ix(t)], 100.0, 1e-9);
    EXPECT_NEAR(rvarr.trlat[ix(t)][0], 100.0, 1e-9);
  }
  // The last run projects the year after the series too.
  for (int t = n + 1; t <= n + 12; ++t) EXPECT_NEAR(rvarr.sfprj[ix(t)], PATTERN[ix((t - 1) % 12)], 1e-9) << t;
  EXPECT_TRUE(has(x.r.udg, "\nhistory: yes\n")) << x.r.udg;
  EXPECT_TRUE(has(x.r.udg, "\nhistorysa: yes\n")) << x.r.udg;
  EXPECT_TRUE(has(x.r.udg, "\nrevspan:  1st month,1998 to 11th month,1999\n")) << x.r.udg;
  EXPECT_EQ(count(x.r.udg, "history: "), 1);
  // R 0 is printed; the runs are silent (one D 10 table: the full run's).
  EXPECT_TRUE(has(x.r.out, " R 0")) << x.r.out;
  EXPECT_EQ(count(x.r.out, " D 10  Final seasonal factors"), 1) << x.r.out;
}

}  // namespace
