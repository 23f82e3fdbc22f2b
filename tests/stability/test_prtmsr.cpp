// prtmsr: table 242, the seasonal filters the history runs chose, on
// codes set directly.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <string>

#include "output/tblprt.h"
#include "revfix.h"
#include "stability/revtbl.h"

namespace {

using namespace hv;
using revfix::count;
using revfix::fields;
using revfix::has;
using revfix::lines;

class Prtmsr : public revfix::RevTest {
 protected:
  void SetUp() override {
    RevTest::SetUp();
    bool ok = false;
    tfmts(12, 1, 120.0, 90.0, 0, false, ok);
    ASSERT_TRUE(ok);
  }
  std::array<int, PHRUN + 1> codes{};
};

// Fifteen runs from 1998.Nov: the table shows runs 1 .. 14, the first row
// from November, the whole-series run 15 in neither table nor file.
TEST_F(Prtmsr, FiltersByYearAndPeriod) {
  positions(100, 14, 114, 114, Date{1998, 11});
  const int c[] = {1, 2, 3, 1, 2, 3, 1, 2, 3, 7, 1, 2, 3, 1, 2};
  for (int t = 1; t <= 15; ++t) codes[static_cast<std::size_t>(t)] = c[t - 1];
  print({242});
  save({242});
  prtmsr(codes.data(), hstopt.hstart, 12, 242);
  ASSERT_FALSE(runctl.errflg) << err.text();
  const std::string o = out.text();
  // The caption comes from the catalogue.
  EXPECT_TRUE(has(o, "\n R MSR  Revision history of the Moving Seasonality Ratio\n")) << o;
  EXPECT_TRUE(has(o, "\n  From  1998.Nov to 1999.Dec\n  Observations         14\n"));
  // The 80-column layout of these values: six fields of w + 1 columns to
  // a line, "(2x,i4,4x,6(1x,@):,/,10x,6(1x,@),4x,#)".
  ASSERT_EQ(tblfmt.tbncol, 6);
  const int w = tblfmt.tbwid;
  auto field = [w](const char* s) {
    return std::string(static_cast<std::size_t>(w + 1) - std::string(s).size(), ' ') + s;
  };
  auto row = [&](const char* year, std::initializer_list<const char*> f) {
    std::string r = std::string("  ") + year + "    ";
    int k = 0;
    for (const char* x : f) {
      if (k++ == 6) r += "\n" + std::string(10, ' ');
      r += field(x);
    }
    return r;
  };
  // 1998: ten blank fields, then 3x3 and 3x5.
  EXPECT_TRUE(has(o, "\n" + row("1998", {"", "", "", "", "", "", "", "", "", "", "3x3", "3x5"}) + "\n \n")) << o;
  // 1999: code 7 has no text, three blanks in its field.
  EXPECT_TRUE(has(o, "\n" + row("1999", {"3x9", "3x3", "3x5", "3x9", "3x3", "3x5", "3x9", "   ", "3x3", "3x5", "3x9", "3x3"}) + "\n \n")) << o;
  EXPECT_EQ(hstopt.run, 14);
  const auto sfh = lines(file("sfh"));
  ASSERT_EQ(sfh.size(), 16u);
  EXPECT_EQ(sfh[0], "date\tsf");
  EXPECT_EQ(sfh[1], "----\t---");
  EXPECT_EQ(sfh[2], "199811\t3x3");
  EXPECT_EQ(sfh[11], "199908\t   ");
  EXPECT_EQ(sfh[15], "199912\t3x3");
}

TEST_F(Prtmsr, SingleRunHasHeadersOnly) {
  positions(100, 0, 100, 100, Date{1998, 1});
  codes[1] = 2;
  print({242});
  save({242});
  prtmsr(codes.data(), hstopt.hstart, 12, 242);
  ASSERT_FALSE(runctl.errflg);
  EXPECT_FALSE(has(out.text(), "3x5"));
  EXPECT_TRUE(has(out.text(), " Year"));
  EXPECT_EQ(lines(file("sfh")).size(), 2u);
}

TEST_F(Prtmsr, NeitherPrintedNorSaved) {
  positions(100, 3, 103, 103, Date{1998, 1});
  prtmsr(codes.data(), hstopt.hstart, 12, 242);
  EXPECT_EQ(out.text(), "");
  EXPECT_FALSE(exists("sfh"));
}

}  // namespace
