// The spectrum frequency grids of monthly series.  The positions are
// checked against the ascending union of k/120 (k = 0 .. 60) and the
// trading-day triples t - w/120, t, t + w/120, built here by sorting.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

#include "diagnostics/spcpks.h"
#include "records/spcgrd.h"

namespace {

using namespace hv;

std::vector<double> tdfreqs(bool alt) {
  return alt ? std::vector<double>{0.3036, 0.3482, 0.432} : std::vector<double>{0.3482, 0.432};
}

// The union, sorted, 1-based (slot 0 unused).
std::vector<double> grid_union(int w, bool alt) {
  std::vector<double> u;
  for (int k = 0; k <= 60; ++k) u.push_back(k / 120.0);
  for (double t : tdfreqs(alt))
    for (int s : {-1, 0, 1}) u.push_back(t + s * w / 120.0);
  std::sort(u.begin(), u.end());
  u.insert(u.begin(), 0.0);
  return u;
}

// Position (1-based) of f in the sorted union.
int pos_of(const std::vector<double>& u, double f) {
  for (std::size_t i = 1; i < u.size(); ++i)
    if (std::fabs(u[i] - f) < 1e-9) return static_cast<int>(i);
  return -1;
}

class Grid : public ::testing::TestWithParam<std::tuple<bool, int>> {
 protected:
  void TearDown() override { spcgrd = Spcgrd{}; }
};

// Every row of the position table: counts, lists and the full grid.
TEST_P(Grid, PositionsAreThoseOfTheUnion) {
  auto [alt, w] = GetParam();
  spcidx(w, alt);
  spcfrq(w, alt, false);
  const Spcgrd& g = spcgrd;
  std::vector<double> u = grid_union(w, alt);
  ASSERT_EQ(g.nspecfreq, alt ? 70 : 67);
  ASSERT_EQ(static_cast<int>(u.size()) - 1, g.nspecfreq);
  EXPECT_EQ(g.nsfreq, 5);
  EXPECT_EQ(g.ntdfreq, alt ? 3 : 2);
  for (int k = 1; k <= 5; ++k) {
    EXPECT_NEAR(g.sfreq[k], k / 12.0, 5e-10);
    EXPECT_EQ(g.sidx[k], pos_of(u, 10 * k / 120.0)) << "sidx " << k;
    EXPECT_EQ(g.slow[k], pos_of(u, (10 * k - w) / 120.0)) << "slow " << k;
    EXPECT_EQ(g.supp[k], pos_of(u, (10 * k + w) / 120.0)) << "supp " << k;
  }
  std::vector<double> td = tdfreqs(alt);
  for (int i = 1; i <= g.ntdfreq; ++i) {
    double t = td[static_cast<std::size_t>(i - 1)];
    EXPECT_DOUBLE_EQ(g.tdfreq[i], t);
    EXPECT_EQ(g.tdidx[i], pos_of(u, t)) << "tdidx " << i;
    EXPECT_EQ(g.tdlow[i], pos_of(u, t - w / 120.0)) << "tdlow " << i;
    EXPECT_EQ(g.tdupp[i], pos_of(u, t + w / 120.0)) << "tdupp " << i;
  }
  for (int i = 1; i <= g.nspecfreq; ++i) EXPECT_NEAR(g.allfrq[i], u[static_cast<std::size_t>(i)], 1e-15) << i;
  // The display grid keeps 61 ascending values, starting at 0, ending at 0.5.
  EXPECT_DOUBLE_EQ(g.dspfrq[1], 0.0);
  EXPECT_DOUBLE_EQ(g.dspfrq[61], 0.5);
  for (int i = 2; i <= 61; ++i) EXPECT_LT(g.dspfrq[i - 1], g.dspfrq[i]) << i;
  // No seasonal point k/12 of the display grid is ever replaced.
  for (int k = 1; k <= 6; ++k) EXPECT_DOUBLE_EQ(g.dspfrq[10 * k + 1], 10 * k / 120.0);
  // With showseasonalfreq the display grid is exactly k/120 and the full
  // grid is unchanged.
  std::array<double, PALLFQ + 1> all = g.allfrq;
  spcfrq(w, alt, true);
  for (int k = 0; k <= 60; ++k) EXPECT_EQ(g.dspfrq[k + 1], k / 120.0);
  EXPECT_EQ(g.allfrq, all);
}

INSTANTIATE_TEST_SUITE_P(AllRows, Grid,
                         ::testing::Combine(::testing::Bool(), ::testing::Values(1, 2, 3, 4)));

TEST(GridDefault, TradingDayPointsOnTheDisplayGrid) {
  spcidx(1, false);
  spcfrq(1, false, false);
  const Spcgrd& g = spcgrd;
  const double h = 1.0 / 120.0;
  // g(41 .. 43) at positions 42 .. 44, g(51 .. 53) at 52 .. 54.
  EXPECT_NEAR(g.dspfrq[42], 0.3482 - h, 1e-15);
  EXPECT_NEAR(g.dspfrq[43], 0.3482, 1e-15);
  EXPECT_NEAR(g.dspfrq[44], 0.3482 + h, 1e-15);
  EXPECT_NEAR(g.dspfrq[42], 0.3399, 5e-5);
  EXPECT_NEAR(g.dspfrq[44], 0.3565, 5e-5);
  EXPECT_NEAR(g.dspfrq[52], 0.432 - h, 1e-15);
  EXPECT_NEAR(g.dspfrq[53], 0.432, 1e-15);
  EXPECT_NEAR(g.dspfrq[54], 0.432 + h, 1e-15);
  EXPECT_NEAR(g.dspfrq[52], 0.4237, 5e-5);
  EXPECT_NEAR(g.dspfrq[54], 0.4403, 5e-5);
  // Full-grid positions 42, 44, 46 and 55, 57, 59.
  EXPECT_NEAR(g.allfrq[44], 0.3482, 1e-15);
  EXPECT_NEAR(g.allfrq[46], 0.3482 + h, 1e-15);
  EXPECT_NEAR(g.allfrq[55], 0.432 - h, 1e-15);
  EXPECT_NEAR(g.allfrq[59], 0.432 + h, 1e-15);
  spcgrd = Spcgrd{};
}

// The substitutions that depend on the peakwidth: with 2 only the point
// and its upper neighbour move; with 3 and altfreq the point g(39) gets the
// later value 0.3482 - 3/120; with 4 and altfreq g(40) stays 4/12.
TEST(GridDefault, PeakwidthSubstitutions) {
  const Spcgrd& g = spcgrd;
  auto pt = [&](int k) { return g.dspfrq[k + 1]; };
  spcidx(2, false);
  spcfrq(2, false, false);
  EXPECT_DOUBLE_EQ(pt(40), 40 / 120.0);
  EXPECT_DOUBLE_EQ(pt(42), 0.3482);
  EXPECT_DOUBLE_EQ(pt(44), 0.3482 + 2 / 120.0);
  EXPECT_DOUBLE_EQ(pt(50), 50 / 120.0);
  EXPECT_DOUBLE_EQ(pt(54), 0.432 + 2 / 120.0);
  spcidx(3, true);
  spcfrq(3, true, false);
  EXPECT_DOUBLE_EQ(pt(33), 0.3036 - 3 / 120.0);
  EXPECT_DOUBLE_EQ(pt(36), 0.3036);
  EXPECT_NEAR(pt(39), 0.3232, 1e-12);
  spcidx(4, true);
  spcfrq(4, true, false);
  EXPECT_DOUBLE_EQ(pt(32), 0.3036 - 4 / 120.0);
  EXPECT_DOUBLE_EQ(pt(40), 40 / 120.0);
  EXPECT_DOUBLE_EQ(pt(38), 0.3482 - 4 / 120.0);
  // The upper neighbour of 0.432 lies past 55/120 at position 62.
  spcidx(4, false);
  spcfrq(4, false, false);
  EXPECT_EQ(g.tdupp[2], 62);
  EXPECT_NEAR(g.allfrq[62], 0.432 + 4 / 120.0, 1e-15);
  EXPECT_DOUBLE_EQ(g.allfrq[61], 55 / 120.0);
  spcgrd = Spcgrd{};
}

// A peakwidth outside 1 .. 4 sets the frequencies and counts only.
TEST(GridDefault, OtherPeakwidthSetsOnlyTheFrequencies) {
  spcgrd = Spcgrd{};
  spcidx(5, true);
  EXPECT_EQ(spcgrd.ntdfreq, 3);
  EXPECT_DOUBLE_EQ(spcgrd.tdfreq[1], 0.3036);
  EXPECT_EQ(spcgrd.nspecfreq, 0);
  EXPECT_EQ(spcgrd.sidx[1], 0);
  spcgrd = Spcgrd{};
}

}  // namespace
