// calfac on three rows whose factors are worked out by hand from the
// formulas of each mode: a trading-day column (type 4) and an Easter
// column (type 10) with coefficients 0.5 and 2, month lengths L = 29, 31,
// 28 and L* = 28.25, 31, 28.25 (a leap and a common February around a
// January); and the user-defined mean read past its values.
#include <gtest/gtest.h>

#include <array>
#include <cmath>

#include "hvlimits.h"
#include "records/mastat.h"
#include "records/serarr.h"
#include "tessel/calfac.h"

namespace {

using namespace hv;

struct Rows {
  std::array<double, 7> x{0, 10, 1, 20, 0, -4, 3};  // rows of (td, Easter)
  std::array<int, 3> types{0, 4, 10};
  std::array<double, 3> b{0, 0.5, 2.0};
  double L[4] = {0, 29, 31, 28}, Ls[4] = {0, 28.25, 31, 28.25};
  Rows() {
    mntarr = Mntarr{};
    for (int t = 1; t <= 3; ++t) {
      mntarr.mlen[static_cast<std::size_t>(t)] = L[t];
      mntarr.mlenc[static_cast<std::size_t>(t)] = Ls[t];
    }
    mntarr.mlenm = 30.4375;
  }
  double td(int i) const { return b[1] * x[static_cast<std::size_t>(2 * i - 1)]; }
  double ea(int i) const { return b[2] * x[static_cast<std::size_t>(2 * i)]; }
};

TEST(Calfac, FactorsOfEachMode) {
  struct Case {
    const char* what;
    int mode;
    bool prod;
  } cases[] = {{"multiplicative", 0, false}, {"forcecal", 0, true}, {"additive", 1, false},
               {"log-additive", 2, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Rows r;
    static Serbuf comb, tdf, hol;
    calfac(comb.data(), tdf.data(), hol.data(), 1, c.mode, false, true, false, true, false, 0,
           r.types.data(), 3, 2, r.b.data(), r.x.data(), 2, false, 0, c.prod, false, Umean{});
    for (int i = 1; i <= 3; ++i) {
      const double L = r.L[i], Ls = r.Ls[i];
      double wc = 0, wt = 0, wh = 0;
      if (c.mode == 1) {
        wt = r.td(i);
        wh = r.ea(i);
        wc = wt + wh;
      } else if (c.mode == 0) {
        wt = r.td(i) / Ls + L / Ls;
        wh = r.ea(i) / Ls + 1.0;
        wc = c.prod ? wt * wh : r.td(i) / Ls + r.ea(i) / Ls + L / Ls;
      } else {
        wc = std::exp((L - Ls) / Ls + r.td(i) / Ls + r.ea(i) / Ls);
        wt = wc;
        wh = r.ea(i) / Ls + 1.0;
      }
      EXPECT_NEAR(comb[static_cast<std::size_t>(i)], wc, 1e-14) << i;
      EXPECT_NEAR(tdf[static_cast<std::size_t>(i)], wt, 1e-14) << i;
      EXPECT_NEAR(hol[static_cast<std::size_t>(i)], wh, 1e-14) << i;
    }
    EXPECT_EQ(comb[4], 0.0);  // rows after n stay cleared
  }
  mntarr = Mntarr{};
}

// A user-defined mean of twelve values (1 .. 12, one year from the start
// of the rows) read from offset 12: its rows past the values take the
// same period of the year it covers, never a value outside it.
TEST(Calfac, UserMeanPastItsValues) {
  Rows r;
  std::array<double, 13> um{};
  for (int k = 1; k <= 12; ++k) um[static_cast<std::size_t>(k)] = k;
  static Serbuf comb, tdf, hol;
  Umean u{true, false, um.data(), 12, 12};
  for (int off : {12, -12, 0}) {
    SCOPED_TRACE(off);
    calfac(comb.data(), tdf.data(), hol.data(), 1, 1, false, true, false, true, false, off,
           r.types.data(), 3, 2, r.b.data(), r.x.data(), 2, false, 0, false, false, u);
    for (int i = 1; i <= 3; ++i) {
      const double want = r.td(i) + r.ea(i) + i;  // period i of the mean
      EXPECT_NEAR(comb[static_cast<std::size_t>(i)], want, 1e-14) << i;
      EXPECT_NEAR(tdf[static_cast<std::size_t>(i)], want, 1e-14) << i;  // the mean enters every factor
    }
  }
  u.comb = true;  // into the combined factors only
  calfac(comb.data(), tdf.data(), hol.data(), 1, 1, false, true, false, true, false, 0,
         r.types.data(), 3, 2, r.b.data(), r.x.data(), 2, false, 0, false, false, u);
  EXPECT_NEAR(tdf[1], r.td(1), 1e-14);
  EXPECT_NEAR(comb[1], r.td(1) + r.ea(1) + 1.0, 1e-14);
  mntarr = Mntarr{};
}

}  // namespace
