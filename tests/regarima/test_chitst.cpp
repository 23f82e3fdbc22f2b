// Tests of groups of regression coefficients: the Wald chi-square of
// wldchi against a hand computation on a small regression, the t-value of
// a group's derived coefficient (grpchi) against the closed-form inverse
// of its cross products, and the combined-group tests of chigrp (which
// tests run, over which columns, with which labels) with their printed
// lines laid out column by column from the line templates and their key
// lines read back.
//
// The chi-square tail probabilities expected are the closed forms for
// integer degrees of freedom (Abramowitz and Stegun, 26.4): Q(x; 1) =
// erfc(sqrt(x/2)), Q(x; 2) = exp(-x/2), Q(x; k+2) = Q(x; k) +
// (x/2)^(k/2) exp(-x/2) / Gamma(k/2 + 1).  For odd degrees of freedom the
// program takes the normal tail from a polynomial approximation good to
// about 1e-9, hence the tolerance PTOL of those p-values.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <sstream>
#include <string>
#include <vector>

#include "../output/prtfix.h"
#include "core/runrec.h"
#include "core/strlst.h"
#include "hvlimits.h"
#include "records/optrec.h"
#include "records/rgmodel.h"
#include "regarima/chitst.h"
#include "util/numlib.h"

namespace {

using namespace hv;

constexpr double PTOL = 1e-8;

double qchi(double x, int k) {
  double q = k % 2 == 1 ? std::erfc(std::sqrt(x / 2.0)) : std::exp(-x / 2.0);
  for (int j = k % 2 == 1 ? 1 : 2; j < k; j += 2)
    q += std::pow(x / 2.0, j / 2.0) * std::exp(-x / 2.0) / std::tgamma(j / 2.0 + 1.0);
  return q;
}

std::string fmtnum(const char* f, double v) {
  char b[64];
  std::snprintf(b, sizeof b, f, v);
  return b;
}
std::string i4(int v) {
  char b[32];
  std::snprintf(b, sizeof b, "%4d", v);
  return b;
}
// s made col - 1 characters long, so that the next field starts at
// column col (a tab back over the end of s overwrites it).
std::string at(std::string s, int col) {
  s.resize(static_cast<std::size_t>(col - 1), ' ');
  return s;
}

std::vector<std::string> lines(const std::string& t) {
  std::vector<std::string> v;
  std::istringstream s(t);
  std::string l;
  while (std::getline(s, l)) v.push_back(l);
  return v;
}

// A group of the model: its title, the type code of its columns, their
// number and whether their coefficients are fixed.
struct Grp {
  const char* title;
  int type;
  int ncol;
  bool fix = false;
};

class ChiTest : public prtfix::PrintTest {
 protected:
  void SetUp() override {
    PrintTest::SetUp();
    reset();
    iounit.udgunt = udg.unit();
  }
  void TearDown() override {
    reset();
    PrintTest::TearDown();
  }
  static void reset() {
    rgmdsc = Rgmdsc{};
    rgmnum = Rgmnum{};
    priadj = Priadj{};
    usrrgr.nusr = 0;
    usrrgr.usrtyp.fill(0);
    xrgusr.nxu = 0;
    xrgusr.xutyp.fill(0);
  }

  // The regression of the groups in order, column j with coefficient
  // 0.1 j; colmap the estimated index of each column; m estimated.
  void build(const std::vector<Grp>& gs) {
    Rgmdsc& md = rgmdsc;
    int j = 0;
    for (const Grp& g : gs) {
      for (int c = 1; c <= g.ncol; ++c) {
        ++j;
        md.coltyp[static_cast<std::size_t>(j)] = g.type;
        md.colfix[static_cast<std::size_t>(j)] = g.fix;
        rgmnum.regcof[static_cast<std::size_t>(j)] = 0.1 * j;
        addstr("c" + std::to_string(j), PB, md.colchr, md.colptr.data(), md.ncolnm);
      }
      addstr(g.title, PGRP, md.gttchr, md.gttptr.data(), md.ngttl);
      ++md.ngrp;
      md.grpptr[static_cast<std::size_t>(md.ngrp)] = j + 1;
    }
    md.nb = j;
    md.ncxy = j + 1;
    m = 0;
    colmap.fill(NOTSET);
    for (int c = 1; c <= md.nb; ++c)
      if (!md.colfix[static_cast<std::size_t>(c)]) colmap[static_cast<std::size_t>(c)] = ++m;
  }
  // cov the identity over the m estimated coefficients, so that a test's
  // statistic is the sum of the squares of the coefficients it includes
  // over sigsq.
  void identity() {
    cov.fill(0.0);
    for (int i = 1; i <= m; ++i) cov[static_cast<std::size_t>(i + i * (i - 1) / 2)] = 1.0;
  }

  hvtest::Capture udg{52};
  std::array<int, PB + 1> colmap{};
  std::array<double, PXPX + 1> cov{};
  int m = 0;
};

// ---------------------------------------------------------------------------
// wldchi

// X = [1 0; 0 1; 1 1] has X'X = [2 1; 1 2] and (X'X)^-1 = [2 -1; -1 2] / 3,
// so that b'((X'X)^-1)^-1 b = |X b|^2: with b = (1, 2), |(1, 2, 3)|^2 = 14.
// With sigsq = 2 the statistic is 7 and its 2-df p-value exp(-3.5).
TEST_F(ChiTest, WaldAgainstHandComputation) {
  build({{"Trading Day", 4, 1}, {"Held", 1, 1, true}, {"Other", 4, 1}});
  rgmnum.regcof = {};
  rgmnum.regcof[1] = 1.0;
  rgmnum.regcof[2] = 5.0;  // fixed: left out
  rgmnum.regcof[3] = 2.0;
  rgmnum.sigsq = 2.0;
  cov[1] = 2.0 / 3.0;
  cov[2] = -1.0 / 3.0;
  cov[3] = 2.0 / 3.0;
  for (bool lall : {true, false}) {
    double chi2 = -1.0, pval = -1.0;
    int info = -1;
    wldchi(cov.data(), 1, 3, chi2, pval, colmap.data(), lall, info);
    EXPECT_EQ(info, 0);
    EXPECT_NEAR(chi2, 7.0, 1e-12) << lall;
    EXPECT_NEAR(pval, std::exp(-3.5), 1e-12) << lall;
  }
}

// The same two coefficients at covariance indices 1 and 3 of a larger
// covariance (the column between them left out of the test): the block is
// taken from rows and columns 1 and 3 only.
TEST_F(ChiTest, WaldGathersABlockWithAGap) {
  build({{"A", 4, 1}, {"B", 4, 1}, {"C", 4, 1}});
  rgmnum.regcof[1] = 1.0;
  rgmnum.regcof[2] = 100.0;
  rgmnum.regcof[3] = 2.0;
  rgmnum.sigsq = 2.0;
  // (1,1) (1,2) (2,2) (1,3) (2,3) (3,3)
  const double c[] = {0.0, 2.0 / 3.0, 0.3, 5.0, -1.0 / 3.0, 0.2, 2.0 / 3.0};
  for (int i = 1; i <= 6; ++i) cov[static_cast<std::size_t>(i)] = c[i];
  std::array<int, PB + 1> map = colmap;
  map[2] = NOTSET;
  double chi2 = 0.0, pval = 0.0;
  int info = -1;
  wldchi(cov.data(), 1, 3, chi2, pval, map.data(), false, info);
  EXPECT_EQ(info, 0);
  EXPECT_NEAR(chi2, 7.0, 1e-12);
  EXPECT_NEAR(pval, std::exp(-3.5), 1e-12);
  // One coefficient: b^2 / (c sigsq) = 4 / (2/3 * 2) = 3 on 1 df.
  wldchi(cov.data(), 3, 3, chi2, pval, colmap.data(), true, info);
  EXPECT_EQ(info, 0);
  EXPECT_NEAR(chi2, 3.0, 1e-12);
  EXPECT_NEAR(pval, std::erfc(std::sqrt(1.5)), PTOL);
}

TEST_F(ChiTest, WaldOfASingularBlockIsNotComputed) {
  build({{"A", 4, 2}});
  rgmnum.sigsq = 1.0;
  cov[1] = 1.0;
  cov[2] = 1.0;
  cov[3] = 1.0;
  double chi2 = -1.0, pval = -2.0;
  int info = 0;
  wldchi(cov.data(), 1, 2, chi2, pval, colmap.data(), true, info);
  EXPECT_NE(info, 0);
  EXPECT_EQ(chi2, -1.0);
  EXPECT_EQ(pval, -2.0);
}

// ---------------------------------------------------------------------------
// grpchi

// The packed Cholesky factor of the cross products of [X y]: the leading
// block a (order n, full, by columns), bordered by a y column.
void factor(const std::vector<double>& a, int n, std::array<double, PXPX + 1>& xpx) {
  xpx.fill(0.0);
  for (int j = 1; j <= n; ++j)
    for (int i = 1; i <= j; ++i)
      xpx[static_cast<std::size_t>(i + j * (j - 1) / 2)] =
          a[static_cast<std::size_t>((i - 1) + (j - 1) * n)];
  for (int i = 1; i <= n; ++i) xpx[static_cast<std::size_t>(i + (n + 1) * n / 2)] = 0.1 * i;
  xpx[static_cast<std::size_t>((n + 1) * (n + 2) / 2)] = 50.0;
  int info = -1;
  dppfa(xpx.data(), n + 1, info);
  ASSERT_EQ(info, 0);
}

// Six free trading-day coefficients whose X'X is I + J: its inverse is
// I - J/7, the sum of its 36 elements 6 - 36/7 = 6/7.  The fixed constant
// before the group is not among the estimated coefficients.
TEST_F(ChiTest, GroupTValueOfSixColumns) {
  build({{"Constant", 1, 1, true}, {"Trading Day", 4, 6}});
  std::vector<double> a(36, 1.0);
  for (int i = 0; i < 6; ++i) a[static_cast<std::size_t>(i * 7)] = 2.0;
  factor(a, 6, rgmnum.xpxpk);
  rgmnum.sigsq = 0.25;
  // d = -(0.2 + 0.3 + ... + 0.7) = -2.7
  EXPECT_NEAR(grpchi(2), -2.7 / (0.5 * std::sqrt(6.0 / 7.0)), 1e-12);
  EXPECT_EQ(grpchi(1), 0.0);  // one column, fixed
}

// A group whose only estimated column is the regression's first estimated
// coefficient: its t-value comes from that coefficient alone, while the
// fixed coefficient still counts in the derived coefficient.  X'X over the
// estimated columns [2 1; 1 2], (X'X)^-1 (1,1) = 2/3.
TEST_F(ChiTest, GroupTValueAtTheFirstEstimatedCoefficient) {
  build({{"Trading Day", 4, 2}, {"Constant", 1, 1}});
  rgmdsc.colfix[1] = true;
  colmap.fill(NOTSET);
  rgmnum.regcof[1] = 0.5;
  factor({2.0, 1.0, 1.0, 2.0}, 2, rgmnum.xpxpk);
  rgmnum.sigsq = 0.04;
  // d = -(0.5 + 0.2); the constant alone: -0.3 over the same deviation.
  EXPECT_NEAR(grpchi(1), -0.7 / (0.2 * std::sqrt(2.0 / 3.0)), 1e-12);
  EXPECT_NEAR(grpchi(2), -0.3 / (0.2 * std::sqrt(2.0 / 3.0)), 1e-12);
}

TEST_F(ChiTest, GroupTValueIsZeroWithoutAVariance) {
  build({{"Trading Day", 4, 2}});
  factor({2.0, 1.0, 1.0, 2.0}, 2, rgmnum.xpxpk);
  rgmnum.sigsq = 2.0 * 2.220446e-16;
  EXPECT_EQ(grpchi(1), 0.0);
  rgmnum.sigsq = 1.0;
  EXPECT_NE(grpchi(1), 0.0);
  rgmdsc.colfix[1] = rgmdsc.colfix[2] = true;
  EXPECT_EQ(grpchi(1), 0.0);
}

// ---------------------------------------------------------------------------
// chigrp

// One test expected: its label, and the columns it includes (those fixed
// among them make no degree of freedom); fixed: every one of them is.
struct Want {
  std::string label;
  std::vector<int> cols;
  bool fixed = false;
};

struct GrpCase {
  const char* what;
  std::vector<Grp> groups;
  std::vector<int> utyp;  // kinds of the user-defined regressors
  std::vector<Want> want;
  int sp = 12;
  bool tdpres = false;
  bool lxrg = false;  // the kinds are the irregular regression's
};

std::vector<int> span(int a, int b) {
  std::vector<int> v;
  for (int i = a; i <= b; ++i) v.push_back(i);
  return v;
}

const std::string W71(71, '-');
const std::string HEAD = "\n\n Chi-squared Tests for Groups of Regressors\n " + W71 + "\n" +
                         at(at(at(" Regression Effect", 37) + "df", 45) + "Chi-Square", 61) +
                         "P-Value\n " + W71 + "\n";

// A before regime of trading day and length of month around the plain
// trading day, then the leap year.
const std::vector<Grp> BEFORE = {{"Trading Day (change for before 1990.Jan)", 21, 6},
                                 {"Trading Day", 4, 6},
                                 {"Length-of-Month (change for before 1990.Jan)", 22, 1},
                                 {"Leap Year", 7, 1}};

class ChiGroups : public ChiTest, public ::testing::WithParamInterface<GrpCase> {};

TEST_P(ChiGroups, TestsLabelsAndLines) {
  const GrpCase& c = GetParam();
  rgmdsc.sp = c.sp;
  priadj.tdpres = c.tdpres;
  build(c.groups);
  identity();
  rgmnum.sigsq = 0.25;
  int* typ = c.lxrg ? xrgusr.xutyp.data() : usrrgr.usrtyp.data();
  for (std::size_t i = 0; i < c.utyp.size(); ++i) {
    typ[i + 1] = c.utyp[i];
    // The other regression's kinds are plain user-defined ones.
    (c.lxrg ? usrrgr.usrtyp.data() : xrgusr.xutyp.data())[i + 1] = 18;
  }
  usrrgr.nusr = xrgusr.nxu = static_cast<int>(c.utyp.size());
  bool lhdr = true;
  chigrp(cov.data(), colmap.data(), true, true, lhdr, 71, c.lxrg);

  std::string want = c.want.empty() ? "" : HEAD;
  struct Key {
    std::string head;
    double chi2, pval;
  };
  std::vector<Key> keys;
  for (const Want& w : c.want) {
    int df = 0;
    double ss = 0.0;
    for (int j : w.cols) {
      if (rgmdsc.colfix[static_cast<std::size_t>(j)]) continue;
      ++df;
      ss += 0.01 * j * j;
    }
    const double chi2 = ss / 0.25, pval = qchi(chi2, df);
    if (w.fixed) {
      want += at(" " + w.label, 41) + "All coefficients fixed\n";
      continue;
    }
    const std::string nums = i4(df) + fmtnum("%16.2f", chi2) + fmtnum("%13.2f", pval) + "\n";
    if (w.label.size() > 34)
      want += " " + w.label + "\n" + at("", 35) + nums;
    else
      want += at(" " + w.label, 35) + nums;
    keys.push_back({"chi$" + w.label + ": " + i4(df), chi2, pval});
  }
  EXPECT_EQ(out.text(), want) << c.what;
  EXPECT_EQ(lhdr, c.want.empty()) << c.what;

  // The key lines: key, label, ": ", df, then the statistic and the
  // p-value each after a blank in 22 columns, read back.
  const std::vector<std::string> got = lines(udg.text());
  ASSERT_EQ(got.size(), keys.size()) << c.what;
  for (std::size_t i = 0; i < got.size(); ++i) {
    const Key& k = keys[i];
    ASSERT_EQ(got[i].substr(0, k.head.size()), k.head) << c.what;
    ASSERT_EQ(got[i].size(), k.head.size() + 46) << got[i];
    EXPECT_EQ(got[i][k.head.size()], ' ');
    EXPECT_EQ(got[i][k.head.size() + 23], ' ');
    const double chi2 = std::strtod(got[i].substr(k.head.size(), 23).c_str(), nullptr);
    const double pval = std::strtod(got[i].substr(k.head.size() + 23).c_str(), nullptr);
    EXPECT_NEAR(chi2, k.chi2, 1e-12 * (1.0 + k.chi2)) << got[i];
    EXPECT_NEAR(pval, k.pval, PTOL) << got[i];
  }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ChiGroups,
    ::testing::Values(
        GrpCase{"td and lpyear with a td change of regime after 1990",
                {{"Trading Day", 4, 6},
                 {"Leap Year", 7, 1},
                 {"Trading Day (change for after 1990.Jan)", 32, 6},
                 {"Leap Year (change for after 1990.Jan)", 35, 1}},
                {},
                {{"Trading Day  + Leap Year ", span(1, 7)},
                 {"Trading Day  + Leap Year (change for after 1990.Jan)", span(8, 14)},
                 {"Combined Trading Day and Leap Year Regressors", span(1, 14)}}},
        GrpCase{"two user holiday groups and one other user group",
                {{"Constant", 1, 1},
                 {"User-defined Holiday", 49, 1},
                 {"User-defined Holiday Group 2", 50, 2},
                 {"User-defined", 18, 2}},
                {49, 50, 50, 18, 18},
                {{"All User-defined Holiday Regressors", span(2, 4)},
                 {"All User-defined Regressors", span(2, 6)}}},
        GrpCase{"two user holiday groups alone",
                {{"User-defined Holiday", 49, 1}, {"User-defined Holiday Group 2", 50, 1}},
                {49, 50},
                {{"All User-defined Regressors", span(1, 2)}}},
        GrpCase{"the kinds of the irregular regression",
                {{"User-defined Holiday", 49, 1},
                 {"User-defined Holiday Group 2", 50, 1},
                 {"User-defined", 18, 1}},
                {49, 50, 18},
                {{"All User-defined Holiday Regressors", span(1, 2)},
                 {"All User-defined Regressors", span(1, 3)}},
                12,
                false,
                true},
        GrpCase{"one other user group, every coefficient fixed",
                {{"Trading Day", 4, 6}, {"User-defined", 18, 2, true}},
                {18, 18},
                {{"User-defined Regressors", span(7, 8), true}}},
        GrpCase{"one other user group of one column: nothing to test",
                {{"Trading Day", 4, 6}, {"User-defined", 18, 1}},
                {18},
                {}},
        GrpCase{"user-defined trading day and leap year",
                {{"User-defined Trading Day", 57, 6}, {"User-defined Leap Year", 60, 1}},
                {57, 57, 57, 57, 57, 57, 60},
                {{"User-defined Trading Day Regressors", span(1, 6)},
                 {"Combined User-Defined  Trading Day and Leap Year Regressors", span(1, 7)},
                 {"All User-defined Regressors", span(1, 7)}}},
        GrpCase{"quarterly, td and length of quarter with a regime before 1990",
                {{"Trading Day (before 1990.1)", 21, 6},
                 {"Length-of-Quarter (before 1990.1)", 23, 1},
                 {"Trading Day", 4, 6},
                 {"Length-of-Quarter", 6, 1}},
                {},
                {{"Trading Day  + Length of Quarter (before 1990.1)", span(1, 7)},
                 {"Combined Trading Day and Length of Quarter Regressors", span(1, 14)}},
                4},
        GrpCase{"a before regime around plain trading day, tdpres off",
                BEFORE,
                {},
                {{"Trading Day  + Length of Month (change for before 1990.Jan)",
                  {1, 2, 3, 4, 5, 6, 13}},
                 {"Combined Trading Day and Leap Year Regressors", span(1, 14)}}},
        GrpCase{"a before regime around plain trading day, tdpres on",
                BEFORE,
                {},
                {{"Trading Day  + Length of Month (change for before 1990.Jan)", span(1, 13)},
                 {"Combined Trading Day and Leap Year Regressors", span(1, 14)}},
                12,
                true},
        GrpCase{"trigonometric seasonal before and after a change",
                {{"Trigonometric Seasonal (before 1990.Jan)", 20, 4},
                 {"Trigonometric Seasonal (starting 1990.Jan)", 31, 4}},
                {},
                {{"Combined Trigonometric Seasonal Regressors", span(1, 8)}}},
        GrpCase{"seasonal with a partial change, an outlier after it",
                {{"Seasonal", 2, 3}, {"Seasonal (change for after 1990.Jan)", 30, 3}, {"AO", 13, 1}},
                {},
                {{"Combined Seasonal Regressors", span(1, 6)}}}));

// A fixed column inside a combined test lowers its degrees of freedom and
// leaves its coefficient out of the statistic.
TEST_F(ChiTest, FixedColumnsLeaveACombinedTest) {
  build({{"Seasonal", 2, 3}, {"Seasonal (change for after 1990.Jan)", 30, 3}});
  rgmdsc.colfix[2] = true;
  colmap.fill(NOTSET);
  m = 0;
  for (int c = 1; c <= 6; ++c)
    if (!rgmdsc.colfix[static_cast<std::size_t>(c)]) colmap[static_cast<std::size_t>(c)] = ++m;
  identity();
  rgmnum.sigsq = 0.25;
  bool lhdr = false;
  chigrp(cov.data(), colmap.data(), true, true, lhdr, 71, false);
  // 0.01 (1 + 9 + 16 + 25 + 36) / 0.25 = 3.48 on 5 df.
  EXPECT_EQ(out.text(), at(" Combined Seasonal Regressors", 35) + i4(5) + fmtnum("%16.2f", 3.48) +
                            fmtnum("%13.2f", qchi(3.48, 5)) + "\n");
  EXPECT_EQ(udg.text().substr(0, 38), "chi$Combined Seasonal Regressors:    5");
}

// A block that is not positive definite prints "Not tested" and saves no
// key; the heading comes once, before the first printed line, and under
// -r without its leading blank line.
TEST_F(ChiTest, NotTestedAndTheHeading) {
  pgctl.rflag = true;
  build({{"Seasonal", 2, 2}, {"Seasonal (change for after 1990.Jan)", 30, 2}});
  identity();
  cov[6] = 0.0;  // (3, 3)
  rgmnum.sigsq = 1.0;
  bool lhdr = true;
  chigrp(cov.data(), colmap.data(), true, true, lhdr, 71, false);
  EXPECT_EQ(out.text(), HEAD.substr(1) + at(" Combined Seasonal Regressors", 52) + "Not tested\n");
  EXPECT_EQ(udg.text(), "");
  EXPECT_FALSE(lhdr);
}

// Without printing only the key lines are written, and lhdr is kept.
TEST_F(ChiTest, KeysWithoutPrinting) {
  build({{"User-defined Holiday", 49, 1}, {"User-defined Holiday Group 2", 50, 1}});
  usrrgr.nusr = 2;
  usrrgr.usrtyp[1] = 49;
  usrrgr.usrtyp[2] = 50;
  identity();
  rgmnum.sigsq = 0.25;
  bool lhdr = true;
  chigrp(cov.data(), colmap.data(), true, false, lhdr, 71, false);
  EXPECT_EQ(out.text(), "");
  EXPECT_TRUE(lhdr);
  EXPECT_EQ(lines(udg.text()).size(), 1u);
  chigrp(cov.data(), colmap.data(), false, false, lhdr, 71, false);
  EXPECT_EQ(lines(udg.text()).size(), 1u);
}

}  // namespace
