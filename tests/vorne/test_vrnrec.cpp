// The module's records at their start values: the parameter set's defaults,
// module storage after its reset, the cross-series record.
#include <gtest/gtest.h>

#include "records/optrec.h"
#include "records/vornsum.h"
#include "vorne/vrnpar.h"
#include "vorne/vrnstr.h"
#include "vpdeft.h"

namespace {

using namespace hv;

TEST(VrnparDefaults, EveryParameterStartsAtItsDefault) {
  const std::vector<vpdeft::Row> rows = vpdeft::table();
  EXPECT_EQ(rows.size(), 81u);
  const Vrnpar v{};
  for (const vpdeft::Row& r : rows) EXPECT_TRUE(r.isdef(v)) << r.name;
  EXPECT_EQ(v.tabtables.size(), 100u);
}

TEST(VrnparDefaults, TheTableTellsAChangedValue) {
  // The table would pass anything if its checks were empty: a changed
  // parameter of each kind must show.
  Vrnpar v{};
  v.xl = 0.95;
  v.th[3] = 0.1;
  v.odate = "01-2000";
  v.detseas[12] = 1.0;
  int changed = 0;
  for (const vpdeft::Row& r : vpdeft::table()) changed += r.isdef(v) ? 0 : 1;
  EXPECT_EQ(changed, 4);
}

TEST(VrnstrReset, StartValues) {
  vrnstr.prtunt = 7;
  vrnstr.nser = 4;
  vrnstr.reentr = true;
  vrnstr.sumopn = true;
  vrnstr.ser[PVSER] = 1.0;
  vrnstr.pkcode[2] = "x";
  vrnrst();
  EXPECT_EQ(vrnstr.prtunt, 0);
  EXPECT_EQ(vrnstr.nser, 1);
  EXPECT_FALSE(vrnstr.reentr);
  EXPECT_FALSE(vrnstr.sumopn);
  EXPECT_EQ(vrnstr.ser[PVSER], 0.0);
  EXPECT_EQ(vrnstr.outdir, std::string(512, ' '));
  for (int k = 1; k <= 3; ++k) EXPECT_EQ(vrnstr.pkcode[k], std::string(14, '-')) << k;
}

TEST(Vornsum, StartValuesAndVornoptWord) {
  const Vornsum s{};
  EXPECT_EQ(s.nvorn, 0);
  EXPECT_EQ(s.nvfail, 0);
  EXPECT_TRUE(Vornopt{}.vrnvis);
}

}  // namespace
