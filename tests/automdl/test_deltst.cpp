// The t-values of the backward deletion of outliers on a ten-row fit
// worked out by hand: AO columns at rows 2 and 5 fit their rows exactly
// (b = y, (X'X)^-1 = 1), the LS from row 7 the mean of rows 7 to 10
// ((X'X)^-1 = 1/4), the residual sum of squares that of the other rows;
// t = b / sqrt(v) / sqrt(RSS / n).  Then the fatal cases and their texts.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <string>
#include <vector>

#include "automdl/deltst.h"
#include "core/runrec.h"
#include "hvlimits.h"
#include "records/rgmodel.h"
#include "tessel/xrgfix.h"
#include "tessel/xrgreg.h"

namespace {

using namespace hv;

class Deltst : public xrgfix::XrgTest {
 protected:
  // AO1990.Feb, AO1990.May and LS1990.Jul on ten months from 1990.Jan.
  void fit(const std::vector<double>& y) {
    group("Automatically Identified Outliers", 16, {{"AO1990.Feb"}, {"AO1990.May"}});
    rgmdsc.coltyp[3] = 17;
    hv::addstr("LS1990.Jul", PB, rgmdsc.colchr, rgmdsc.colptr.data(), rgmdsc.ncolnm);
    ++rgmdsc.nb;
    rgmdsc.coltyp[3] = 17;
    rgmdsc.grpptr[1] = 4;
    rgmdsc.ncxy = 4;
    std::vector<std::vector<double>> xy;
    for (int i = 1; i <= 10; ++i)
      xy.push_back({i == 2 ? 1.0 : 0.0, i == 5 ? 1.0 : 0.0, i >= 7 ? 1.0 : 0.0,
                    y[static_cast<std::size_t>(i - 1)]});
    rows(xy);
    std::array<double, PLEN + 1> res{};
    regtessel(res.data());
    ASSERT_FALSE(runctl.errflg);
  }
  std::array<double, 4> tval{}, cols{};
  std::array<int, 4> col{}, order{};
};

TEST_F(Deltst, WeakestOutlierOfEachTypeAndTheirOrder) {
  fit({1, 3, -1, 1, -3, -1, 5, 4, 6, 5});
  EXPECT_NEAR(rgmnum.regcof[1], 3.0, 1e-12);
  EXPECT_NEAR(rgmnum.regcof[2], -3.0, 1e-12);
  EXPECT_NEAR(rgmnum.regcof[3], 5.0, 1e-12);
  EXPECT_NEAR(rgmnum.xpxpk[10] * rgmnum.xpxpk[10], 6.0, 1e-12);  // RSS
  deltst(10, 1, 3, tval.data(), col.data(), order.data(), false, true);
  ASSERT_FALSE(runctl.errflg);
  const double s = std::sqrt(6.0 / 10.0);
  // The two AOs tie in absolute value: the later column is kept.
  EXPECT_EQ(col[1], 2);
  EXPECT_NEAR(tval[1], -3.0 / s, 1e-9);
  EXPECT_NEAR(tval[1], -3.872983, 1e-6);
  EXPECT_EQ(col[2], 3);
  EXPECT_NEAR(tval[2], 5.0 / 0.5 / s, 1e-9);
  EXPECT_NEAR(tval[2], 12.909944, 1e-6);
  EXPECT_EQ(col[3], NOTSET);
  EXPECT_EQ(order[1], 1);
  EXPECT_EQ(order[2], 2);
  EXPECT_EQ(order[3], NOTSET);
  // The first AO alone: t = 3 / s.
  deltst(10, 1, 1, tval.data(), col.data(), order.data(), false, true);
  EXPECT_NEAR(tval[1], 3.872983, 1e-6);
  // The LS alone: only type 2.
  deltst(10, 3, 3, tval.data(), col.data(), order.data(), false, true);
  EXPECT_EQ(col[1], NOTSET);
  EXPECT_EQ(col[2], 3);
  EXPECT_EQ(col[3], NOTSET);
  EXPECT_EQ(order[1], 2);
  EXPECT_EQ(order[2], NOTSET);
}

// A weaker LS comes first in the order.
TEST_F(Deltst, OrderByIncreasingAbsoluteT) {
  fit({1, 9, -1, 1, -3, -1, 1, 0, 2, 1});
  deltst(10, 1, 3, tval.data(), col.data(), order.data(), false, true);
  ASSERT_FALSE(runctl.errflg);
  EXPECT_EQ(col[1], 2);  // |-3| < |9|
  EXPECT_NEAR(rgmnum.regcof[3], 1.0, 1e-12);
  EXPECT_EQ(order[1], 2);  // LS t = 1 / 0.5 / s = 2 / s < 3 / s
  EXPECT_EQ(order[2], 1);
  EXPECT_EQ(order[3], NOTSET);
}

TEST_F(Deltst, ColumnThatIsNoOutlierEndsTheRun) {
  fit({1, 3, -1, 1, -3, -1, 5, 4, 6, 5});
  hv::Rgmdsc& m = rgmdsc;
  m.colchr.replace(0, 10, "Constant  ");  // the first name is no outlier
  m.colptr[1] = 9;
  m.colchr.replace(0, 28, "ConstantAO1990.MayLS1990.Jul");
  deltst(10, 1, 3, tval.data(), col.data(), order.data(), false, true);
  EXPECT_TRUE(runctl.errflg);
  EXPECT_NE(err.text().find("Constant"), std::string::npos);
}

TEST_F(Deltst, ZeroResidualsEndTheRunWithTheirHint) {
  const std::string msg =
      "\n ERROR: Cannot compute outlier t-statistic for outlier backward deletion - \n"
      "        the residual root mean square error is zero.\n";
  const std::string xrg =
      "\n        Check the tesselregression options specified in the input specification\n"
      "        file.\n\n";
  const std::string arima =
      "\n        Check the regARIMA model specified in the input specification\n        file.\n\n";
  struct Case {
    bool lfret, lxrg;
    std::string hint;
  };
  const Case cases[] = {{false, true, xrg}, {false, false, arima}, {true, true, ""}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.hint);
    TearDown();
    SetUp();
    fit({0, 3, 0, 0, -3, 0, 5, 5, 5, 5});
    const std::size_t o0 = out.text().size(), e0 = err.text().size();
    deltst(10, 1, 3, tval.data(), col.data(), order.data(), c.lfret, c.lxrg);
    EXPECT_TRUE(runctl.errflg);
    EXPECT_EQ(out.text().substr(o0), msg + c.hint);
    // The screen and the error file share one capture here: each line
    // goes to the screen, then to the error file.
    EXPECT_EQ(err.text().substr(e0), msg + msg + c.hint + c.hint);
  }
}

}  // namespace
