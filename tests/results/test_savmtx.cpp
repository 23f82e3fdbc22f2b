// The matrix save file.  Expected lines from its layout: "Date" and the
// column names over "----" and 22-dash fields, then the date label
// (year * 100 + period, plain years with one period a year) and the
// values in the save number format, TAB-separated, no trailing TAB.
#include <algorithm>
#include <array>
#include <string>
#include <vector>

#include "core/runrec.h"
#include "core/strlst.h"
#include "hvlimits.h"
#include "results/savmtx.h"
#include "savfix.h"

namespace {

using namespace hv;
using savfix::D22;
using savfix::tabs;

class Savmtx : public savfix::SaveTest {
 protected:
  void names(const std::vector<std::string>& v) {
    for (const auto& s : v) addstr(s, PB, list, ptrs.data(), n);
  }
  std::string list = std::string(200, ' ');
  std::array<int, PB + 1> ptrs{};
  int n = 0;
};

struct MtxCase {
  const char* what;
  int itbl;
  const char* file;
  Date start;
  int sp;
  std::vector<std::string> dates;
};

class SavmtxCases : public Savmtx, public ::testing::WithParamInterface<MtxCase> {};

TEST_P(SavmtxCases, DatedRowsWithoutTrailingTab) {
  const MtxCase& c = GetParam();
  ptrs[0] = 1;
  names({"Total Reg", "Reg Resids"});
  // Three rows of two values in rows of three (the stride skips a value).
  const std::array<double, 10> x{0.0, 1.0, -0.5, 9.0, 2.0, 0.25, 9.0, 0.0, 100.0, 9.0};
  savmtx(c.itbl, c.start, c.sp, x.data(), 3, 3, list, ptrs.data(), n);
  EXPECT_FALSE(runctl.errflg);
  const std::vector<std::string> want = {
      tabs({"Date", "Total Reg", "Reg Resids"}),
      tabs({"----", D22, D22}),
      tabs({c.dates[0], "+0.100000000000000E+01", "-0.500000000000000E+00"}),
      tabs({c.dates[1], "+0.200000000000000E+01", "+0.250000000000000E+00"}),
      tabs({c.dates[2], "+0.000000000000000E+00", "+0.100000000000000E+03"}),
  };
  EXPECT_EQ(lines(c.file), want) << c.what;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, SavmtxCases,
    ::testing::Values(MtxCase{"monthly across a year end", 68, "out.ref", {1968, 11}, 12,
                              {"196811", "196812", "196901"}},
                      MtxCase{"quarterly, regression matrix", 22, "out.rmx", {2000, 4}, 4,
                              {"200004", "200101", "200102"}},
                      MtxCase{"one period a year: plain years", 237, "out.xrm", {1999, 1}, 1,
                              {"1999", "2000", "2001"}}));

// A matrix of PB columns keeps one line per row.
TEST_F(Savmtx, ManyColumnsOneLinePerRow) {
  ptrs[0] = 1;
  list = std::string(PB * 8, ' ');
  std::vector<std::string> v;
  for (int j = 1; j <= PB; ++j) v.push_back("c" + std::to_string(j));
  names(v);
  std::array<double, PB + 1> x{};
  savmtx(22, Date{1969, 1}, 12, x.data(), 1, PB, list, ptrs.data(), n);
  const std::vector<std::string> got = lines("out.rmx");
  ASSERT_EQ(got.size(), 3u);
  EXPECT_EQ(got[0].rfind("\tc80"), got[0].size() - 4);
  EXPECT_EQ(std::count(got[2].begin(), got[2].end(), '\t'), PB);
}

}  // namespace
