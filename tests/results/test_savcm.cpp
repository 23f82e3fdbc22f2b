// The covariance save files.  Expected lines from their layout:
//   acm: "parameter", "parm1" .. over 9 dashes and 22-dash fields; a line
//        per estimated ARMA slot (AR then MA factors, lags ascending): the
//        factor label, the lag, the row of M times sigsq;
//   rcm: "variable", "var" j of the estimated columns over 8 dashes and
//        22-dash fields; a line per estimated column: its name and its
//        covariances times n sigsq / (n - p).
// No line ends in a TAB.  The values are chosen so that the products are
// exact in binary.
#include <array>
#include <string>
#include <vector>

#include "core/runrec.h"
#include "core/strlst.h"
#include "hvlimits.h"
#include "records/rgmodel.h"
#include "results/savcm.h"
#include "savfix.h"

namespace {

using namespace hv;
using savfix::D22;
using savfix::tabs;

std::string e(double v) {
  // The save number format of a few exact values used below.
  if (v == 2.0) return "+0.200000000000000E+01";
  if (v == 1.0) return "+0.100000000000000E+01";
  if (v == 0.5) return "+0.500000000000000E+00";
  if (v == -1.0) return "-0.100000000000000E+01";
  if (v == 4.0) return "+0.400000000000000E+01";
  if (v == 6.0) return "+0.600000000000000E+01";
  if (v == 3.0) return "+0.300000000000000E+01";
  ADD_FAILURE() << v;
  return "";
}

// The model: a differencing factor (slot 1), the AR factor
// "AR Nonseasonal" with lags 1 and 2 (slots 2 and 3) and the MA factor
// "MA Seasonal" with lags 12 and 24 (slots 4 and 5; slot 5 fixed unless a
// case says otherwise).
class Svamcm : public savfix::SaveTest {
 protected:
  void SetUp() override {
    SaveTest::SetUp();
    Rgmdsc& m = rgmdsc;
    m.kptr = {1, 2, 3, 4};
    m.nfct = 3;
    m.fptr[0] = 1;
    m.fptr[1] = 2;
    m.fptr[2] = 4;
    m.fptr[3] = 6;
    m.lblptr[0] = 1;
    m.nlbl = 0;
    for (const char* l : {"Nonseasonal differences", "AR Nonseasonal", "MA Seasonal"})
      addstr(l, PFCTR, m.lblchr, m.lblptr.data(), m.nlbl);
    m.armlag[1] = 1;
    m.armlag[2] = 1;
    m.armlag[3] = 2;
    m.armlag[4] = 12;
    m.armlag[5] = 24;
    m.armfix[1] = true;
    m.armfix[5] = true;
    rgmnum.sigsq = 2.0;
  }
  // M(k, j) into a matrix of leading dimension 5.
  void put(int k, int j, double v) { cov[static_cast<std::size_t>(k + (j - 1) * 5)] = v; }
  std::array<double, 26> cov{};
};

TEST_F(Svamcm, OneLinePerEstimatedSlotScaledBySigsq) {
  rgmdsc.nestpa = 3;
  for (int k = 1; k <= 3; ++k)
    for (int j = 1; j <= 3; ++j) put(k, j, k == j ? 1.0 : 0.5);
  put(1, 3, -0.5);
  put(3, 1, -0.5);
  svamcm(cov.data(), 5);
  EXPECT_FALSE(runctl.errflg);
  const std::vector<std::string> want = {
      tabs({"parameter", "parm1", "parm2", "parm3"}),
      tabs({"---------", D22, D22, D22}),
      tabs({"AR Nonseasonal", "1", e(2.0), e(1.0), e(-1.0)}),
      tabs({"AR Nonseasonal", "2", e(1.0), e(2.0), e(1.0)}),
      tabs({"MA Seasonal", "12", e(-1.0), e(1.0), e(2.0)}),
  };
  EXPECT_EQ(lines("out.acm"), want);
}

struct FixCase {
  const char* what;
  std::array<bool, 6> fix;  // armfix of slots 1..5 (slot 0 unused)
  int nestpa;
  std::vector<std::string> rows;  // the first field of each data line and its lag
};

class SvamcmFixed : public Svamcm, public ::testing::WithParamInterface<FixCase> {};

TEST_P(SvamcmFixed, FixedSlotsHaveNoLine) {
  const FixCase& c = GetParam();
  for (int s = 1; s <= 5; ++s) rgmdsc.armfix[static_cast<std::size_t>(s)] = c.fix[static_cast<std::size_t>(s)];
  rgmdsc.nestpa = c.nestpa;
  for (int k = 1; k <= 3; ++k) put(k, k, 1.0);
  svamcm(cov.data(), 5);
  EXPECT_FALSE(runctl.errflg);
  if (c.rows.empty()) {
    EXPECT_FALSE(exists("out.acm")) << c.what;
    return;
  }
  const std::vector<std::string> got = lines("out.acm");
  ASSERT_EQ(got.size(), c.rows.size() + 2) << c.what;
  for (std::size_t i = 0; i < c.rows.size(); ++i)
    EXPECT_EQ(got[i + 2].substr(0, c.rows[i].size() + 1), c.rows[i] + "\t") << c.what;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, SvamcmFixed,
    ::testing::Values(
        FixCase{"a fixed lag of the AR factor", {false, true, false, true, false, true}, 2,
                {"AR Nonseasonal\t1", "MA Seasonal\t12"}},
        FixCase{"the AR factor wholly fixed", {false, true, true, true, false, false}, 2,
                {"MA Seasonal\t12", "MA Seasonal\t24"}},
        FixCase{"the MA factor wholly fixed", {false, true, false, false, true, true}, 2,
                {"AR Nonseasonal\t1", "AR Nonseasonal\t2"}},
        FixCase{"a single estimated coefficient: no file", {false, true, true, false, true, true}, 1,
                {}}));

// The regression model: three columns named a, b, c.
class Svrgcm : public savfix::SaveTest {
 protected:
  void SetUp() override {
    SaveTest::SetUp();
    Rgmdsc& m = rgmdsc;
    m.colptr[0] = 1;
    m.ncolnm = 0;
    for (const char* l : {"Mon", "Tue", "Wed"}) addstr(l, PB, m.colchr, m.colptr.data(), m.ncolnm);
    m.nb = 3;
    rgmnum.sigsq = 0.5;
    iounit.errunt = err.unit();
  }
  std::array<double, 7> cov{};
};

TEST_F(Svrgcm, ScaledSymmetricRows) {
  // Packed: (1,1) (1,2) (2,2) (1,3) (2,3) (3,3) at 1 .. 6.
  cov = {0.0, 2.0, 1.0, 4.0, 0.5, 3.0, 6.0};
  const std::array<int, 4> idx{0, 1, 2, 3};
  // s = n sigsq / (n - p) = 6 * 0.5 / 3 = 1.
  svrgcm(62, 6, cov.data(), idx.data());
  EXPECT_FALSE(runctl.errflg);
  const std::vector<std::string> want = {
      tabs({"variable", "var1", "var2", "var3"}),
      tabs({"--------", D22, D22, D22}),
      tabs({"Mon", e(2.0), e(1.0), e(0.5)}),
      tabs({"Tue", e(1.0), e(4.0), e(3.0)}),
      tabs({"Wed", e(0.5), e(3.0), e(6.0)}),
  };
  EXPECT_EQ(lines("out.rcm"), want);
}

TEST_F(Svrgcm, AFixedColumnKeepsTheOthersNumbers) {
  cov = {0.0, 1.0, 0.5, 2.0, 0.0, 0.0, 0.0};
  const std::array<int, 4> idx{0, 1, NOTSET, 2};
  // s = 4 * 0.5 / (4 - 2) = 1.
  svrgcm(238, 4, cov.data(), idx.data());
  const std::vector<std::string> want = {
      tabs({"variable", "var1", "var3"}),
      tabs({"--------", D22, D22}),
      tabs({"Mon", e(1.0), e(0.5)}),
      tabs({"Wed", e(0.5), e(2.0)}),
  };
  EXPECT_EQ(lines("out.xrc"), want);
}

TEST_F(Svrgcm, FewerThanTwoColumnsNoFile) {
  rgmdsc.nb = 1;
  cov[1] = 1.0;
  const std::array<int, 4> idx{0, 1, 0, 0};
  svrgcm(62, 10, cov.data(), idx.data());
  EXPECT_FALSE(exists("out.rcm"));
  EXPECT_FALSE(runctl.errflg);
}

// No more observations than estimated coefficients: there is no scale.
TEST_F(Svrgcm, NoDegreesOfFreedomNoFileAndAWarning) {
  cov = {0.0, 1.0, 0.0, 1.0, 0.0, 0.0, 1.0};
  const std::array<int, 4> idx{0, 1, 2, 3};
  for (int n : {3, 2}) {
    svrgcm(62, n, cov.data(), idx.data());
    EXPECT_FALSE(exists("out.rcm")) << n;
    EXPECT_FALSE(runctl.errflg);
  }
  const std::string t = err.text();
  EXPECT_NE(t.find(" WARNING: The covariance matrix of the regression estimates is not saved (rcm):"),
            std::string::npos)
      << t;
  EXPECT_NE(t.find("the estimation has 3 observations for 3 estimated regression coefficients."),
            std::string::npos);
}

}  // namespace
