// The change-of-regime flags and the positions of the extended series.
#include <gtest/gtest.h>

#include <array>

#include "input/gtinpt.h"
#include "records/optrec.h"
#include "records/serspn.h"
#include "core/spnset.h"

namespace {
TEST(Spans, SetspfMarksBeforeOrFromTheChangeDate) {
  using namespace hv;
  // setspf is not passed a period length, so the one in the global record has to be set first.
  rgmdsc.sp = 12;
  std::array<bool, PLEN + 1> flags{};
  // The whole array is compared, not just the range asked for, so marks left from the call before
  // are caught too. A range of 1 .. 0 means that no flag is set.
  auto count = [&](int lo, int hi) {
    for (int i = 1; i <= PLEN; ++i)
      if (flags[i] != (i >= lo && i <= hi)) return false;
    return true;
  };
  // 1992.1 is observation 2 * 12 + 1 = 25: mode 1 marks what comes before it, mode 2 marks from it
  // up to the end at 60.
  setspf({1990, 1}, {1992, 1}, 1, flags.data(), 60);
  EXPECT_TRUE(count(1, 24));
  setspf({1990, 1}, {1992, 1}, 2, flags.data(), 60);
  EXPECT_TRUE(count(25, 60));
  setspf({1990, 1}, {1989, 6}, 2, flags.data(), 60);
  EXPECT_TRUE(count(1, 60));
  setspf({1990, 1}, {1989, 6}, 1, flags.data(), 60);
  EXPECT_TRUE(count(1, 0));
}

TEST(Spans, SetspnPositions) {
  using namespace hv;
  struct Case {
    int xoff, nbcst, nobfc, nfcst, base, nfx;
    bool lall;
    int ndrop;
    int fb, fo, lo, lf;
  } cases[] = {
      {12, 12, 120, 24, 1, 0, true, 0, 1, 13, 132, 156},
      {12, 12, 120, 24, 1, 0, false, 30, 1, 13, 132, 132},  // more dropped than there are
      {12, 12, 120, 24, 1, 0, false, 6, 1, 13, 132, 150},
      {12, 0, 120, 24, 1, 4, false, 0, 13, 13, 128, 152},
      {0, 0, 48, 12, 25, 0, true, 0, 25, 25, 72, 84},  // a sliding span further on
  };
  // In the first case the first observation is at 1 + 12 = 13, the backcasts start 12 earlier at
  // 1, the last observation is at 13 + 120 - 1 = 132 and the last forecast at 156. In the fourth,
  // nfx 4 moves the last observation back to 128. Dropping 6 of 24 forecasts ends at 150, and
  // dropping 30 stops at 132, never before the last observation.
  for (const Case& c : cases) {
    serspn.xoff = c.xoff;
    serspn.nbcst = c.nbcst;
    serspn.nobfc = c.nobfc;
    serspn.nfcst = c.nfcst;
    sspopt.spnbas = c.base;
    setspn(c.nfx, c.lall, c.ndrop);
    EXPECT_EQ(extpos.fbcpos, c.fb);
    EXPECT_EQ(extpos.fobpos, c.fo);
    EXPECT_EQ(extpos.lobpos, c.lo);
    EXPECT_EQ(extpos.lfcpos, c.lf);
  }
  // The records changed here are global, so the defaults are restored for later tests.
  set_defaults();
}

}  // namespace
