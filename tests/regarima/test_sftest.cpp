// Tests of the F tests of the seasonal regressors (sftest) on small models
// whose estimates are set directly in the model store: which tests run,
// over which columns and with which labels (a seasonal group, two regime
// groups and their combined test, the trigonometric regime variants, the
// user-defined seasonal regressors), fixed coefficients left out of k and
// of the residual degrees of freedom, "All coefficients fixed" and "Not
// tested" without keys, the printed rows under the heading, the closing
// rule of 71 dashes, the log's copy and its closing blank line, the key
// lines read back, and the statistics left in sftres.
//
// Every statistic is worked by hand: the covariance is diagonal, element
// c of it c / 2 (c the estimated index), so that the Wald statistic of a
// set of columns is the sum of b^2 / ((c / 2) sigsq) over them; F =
// (df2 / (nspobs - dford)) chi2 / k; the F tail is the closed form for an
// even numerator or an even denominator (Abramowitz and Stegun 26.6.4,
// 26.6.5): with x = df2 / (df2 + df1 F), Q = x^(df2/2) sum_{j < df1/2}
// C(df2/2 + j - 1, j) (1 - x)^j for even df1, and Q = 1 - (1 - x)^(df1/2)
// sum_{j < df2/2} C(df1/2 + j - 1, j) x^j for even df2.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstdio>
#include <sstream>
#include <string>
#include <vector>

#include "../output/prtfix.h"
#include "core/runrec.h"
#include "core/strlst.h"
#include "hvlimits.h"
#include "records/optrec.h"
#include "records/rgmodel.h"
#include "records/sftres.h"
#include "regarima/chitst.h"

namespace {

using namespace hv;

// C(a + j - 1, j) for real a, built up term by term.
double qfeven(double x, double a, int b) {
  double s = 0.0, c = 1.0;
  for (int j = 0; j < b; ++j) {
    s += c * std::pow(1.0 - x, j);
    c *= (a + j) / (j + 1.0);
  }
  return std::pow(x, a) * s;
}

double ftail(double f, int df1, int df2) {
  const double x = df2 / (df2 + df1 * f);
  if (df1 % 2 == 0) return qfeven(x, df2 / 2.0, df1 / 2);
  EXPECT_EQ(df2 % 2, 0) << "no closed form for two odd degrees of freedom";
  return 1.0 - qfeven(1.0 - x, df1 / 2.0, df2 / 2);
}

std::string fmt(const char* f, double v) {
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

const std::string RULE = " " + std::string(71, '-') + "\n";
const std::string HEADS =
    at(at(at(" Regression Effect", 40) + "df", 51) + "F-statistic", 66) + "P-Value\n";
const std::string OUTHDR = "\n\n F Tests for Seasonal Regressors \n" + RULE + HEADS + RULE;
const std::string LOGHDR = "\n F Tests for Seasonal Regressors:\n" + HEADS + " " +
                           std::string(17, '-') + std::string(18, ' ') + std::string(7, '-') +
                           std::string(7, ' ') + std::string(11, '-') + std::string(4, ' ') +
                           std::string(7, '-') + "\n";
const std::string LOGEND = "  \n";  // the log's closing line: two blanks

// A group of the model: title, type code of its columns, their number,
// the columns whose coefficient is fixed (1-based within the group) and,
// for a user-defined group, the user type of its regressors.
struct Grp {
  const char* title;
  int type;
  int ncol;
  std::vector<int> fixed = {};
  int utype = 0;
};

// A row expected: its label, the model columns whose coefficients it
// tests (none: "All coefficients fixed") and its residual degrees of
// freedom.
struct Row {
  std::string label;
  std::vector<int> cols;
  int df2;
};

struct Case {
  const char* what;
  std::vector<Grp> groups;
  int regset;
  std::vector<Row> rows;
  bool rule;    // the closing rule of the output file
  int sfrow;    // the row whose F and p sftres.sff, sfpval hold (-1: DNOTST)
  int usfrow;   // the same for usff, usfpval
};

constexpr int NSPOBS = 60, DFORD = 2;  // nspobs - dford = 58
constexpr double SIGSQ = 0.02;

class SfTest : public prtfix::PrintTest, public ::testing::WithParamInterface<Case> {
 protected:
  void SetUp() override {
    PrintTest::SetUp();
    iounit.udgunt = udg.unit();
    iounit.logunt = log.unit();
  }

  // The regression of the groups in order, column j with coefficient
  // 0.1 j; idx the estimated index of each column, cov diagonal.
  void build(const std::vector<Grp>& gs, int regset) {
    Rgmdsc& md = rgmdsc;
    md.regset = regset;
    md.nspobs = NSPOBS;
    md.dford = DFORD;
    rgmnum.sigsq = SIGSQ;
    int j = 0;
    for (const Grp& g : gs) {
      for (int c = 1; c <= g.ncol; ++c) {
        ++j;
        md.coltyp[static_cast<std::size_t>(j)] = g.type;
        for (int f : g.fixed)
          if (f == c) md.colfix[static_cast<std::size_t>(j)] = true;
        rgmnum.regcof[static_cast<std::size_t>(j)] = 0.1 * j;
        addstr("c" + std::to_string(j), PB, md.colchr, md.colptr.data(), md.ncolnm);
        if (g.utype != 0) usrrgr.usrtyp[static_cast<std::size_t>(++usrrgr.nusr)] = g.utype;
      }
      addstr(g.title, PGRP, md.gttchr, md.gttptr.data(), md.ngttl);
      ++md.ngrp;
      md.grpptr[static_cast<std::size_t>(md.ngrp)] = j + 1;
    }
    md.nb = j;
    md.ncxy = j + 1;
    idx.fill(NOTSET);
    cov.fill(0.0);
    int m = 0;
    for (int c = 1; c <= md.nb; ++c)
      if (!md.colfix[static_cast<std::size_t>(c)]) {
        idx[static_cast<std::size_t>(c)] = ++m;
        cov[static_cast<std::size_t>(m + m * (m - 1) / 2)] = m / 2.0;
      }
  }

  // F and p of a row, by hand.
  void stat(const Row& r, double& f, double& p) const {
    double chi2 = 0.0;
    for (int c : r.cols) {
      const double b = 0.1 * c;
      chi2 += b * b / ((idx[static_cast<std::size_t>(c)] / 2.0) * SIGSQ);
    }
    const int k = static_cast<int>(r.cols.size());
    f = (r.df2 / 58.0) * chi2 / k;
    p = ftail(f, k, r.df2);
  }

  // The printed row, from the line templates.
  std::string line(const Row& r) const {
    if (r.cols.empty()) return at(" " + r.label, 41) + "All coefficients fixed\n";
    double f = 0.0, p = 0.0;
    stat(r, f, p);
    const std::string nums = i4(static_cast<int>(r.cols.size())) + "," + i4(r.df2) +
                             fmt("%16.2f", f) + fmt("%13.2f", p) + "\n";
    if (r.label.size() > 34) return " " + r.label + "\n" + at("", 35) + nums;
    return at(" " + r.label, 35) + nums;
  }

  hvtest::Capture udg{52};
  hvtest::Capture log{53};
  std::array<int, PB + 1> idx{};
  std::array<double, PXPX + 1> cov{};
};

std::vector<std::string> lines(const std::string& t) {
  std::vector<std::string> v;
  std::istringstream s(t);
  std::string l;
  while (std::getline(s, l)) v.push_back(l);
  return v;
}

TEST_P(SfTest, RowsKeysLogAndStore) {
  const Case& c = GetParam();
  build(c.groups, c.regset);
  sftest(cov.data(), idx.data(), true, true, true);
  ASSERT_FALSE(runctl.errflg) << c.what;

  std::string rows;
  for (const Row& r : c.rows) rows += line(r);
  const std::string hdr = c.rows.empty() ? "" : OUTHDR;
  EXPECT_EQ(out.text(), hdr + rows + (c.rule ? RULE : "")) << c.what;
  EXPECT_EQ(log.text(), (c.rows.empty() ? "" : LOGHDR) + rows + LOGEND) << c.what;

  // One key per computed row, in order: "ftest$" label ": " df1 df2 F p.
  std::vector<std::string> keys = lines(udg.text());
  std::size_t n = 0;
  for (const Row& r : c.rows) {
    if (r.cols.empty()) continue;
    ASSERT_LT(n, keys.size()) << c.what << ": no key for " << r.label;
    const std::string& k = keys[n++];
    const std::string lead = "ftest$" + r.label + ": ";
    ASSERT_EQ(k.substr(0, lead.size()), lead) << c.what;
    const std::string rest = k.substr(lead.size());
    EXPECT_EQ(rest.substr(0, 10), " " + i4(static_cast<int>(r.cols.size())) + " " + i4(r.df2))
        << c.what;
    ASSERT_EQ(rest.size(), 10u + 46u) << c.what;
    double f = 0.0, p = 0.0;
    stat(r, f, p);
    EXPECT_NEAR(std::strtod(rest.substr(10, 23).c_str(), nullptr), f, 1e-12 * f) << c.what;
    EXPECT_NEAR(std::strtod(rest.substr(33).c_str(), nullptr), p, 1e-12) << c.what;
  }
  EXPECT_EQ(n, keys.size()) << c.what << ": keys beyond the computed rows";

  auto held = [&](int row, double sf, double sp) {
    if (row < 0) {
      EXPECT_EQ(sf, DNOTST) << c.what;
      EXPECT_EQ(sp, DNOTST) << c.what;
      return;
    }
    double f = 0.0, p = 0.0;
    stat(c.rows[static_cast<std::size_t>(row)], f, p);
    EXPECT_NEAR(sf, f, 1e-12 * f) << c.what;
    EXPECT_NEAR(sp, p, 1e-12) << c.what;
  };
  held(c.sfrow, sftres.sff, sftres.sfpval);
  held(c.usfrow, sftres.usff, sftres.usfpval);
}

// Columns are numbered through the whole regression; a constant (type 1)
// comes first in most models, so that df2 counts a coefficient that is not
// seasonal.  df2 = 58 less the estimated coefficients.
INSTANTIATE_TEST_SUITE_P(
    Models, SfTest,
    ::testing::Values(
        Case{"one group of seasonal dummies: its row, no combined row",
             {{"Constant", 1, 1}, {"Seasonal", 2, 3}},
             1,
             {{"Seasonal", {2, 3, 4}, 54}},
             true, 0, -1},
        Case{"seasonal dummies before and after a change of regime",
             {{"Constant", 1, 1},
              {"Seasonal", 2, 3},
              {"Leap Year", 7, 1},
              {"Seasonal (change for after 2000.Jan)", 30, 3}},
             1,
             // The combined test skips the leap-year column inside its span.
             {{"Seasonal", {2, 3, 4}, 50},
              {"Seasonal (change for after 2000.Jan)", {6, 7, 8}, 50},
              {"Combined Seasonal Regressors", {2, 3, 4, 6, 7, 8}, 50}},
             true, 2, -1},
        Case{"trigonometric regime variants, before and after",
             {{"Trigonometric Seasonal (before 2000.Jan)", 20, 2},
              {"Trigonometric Seasonal (after 2000.Jan)", 31, 2}},
             1,
             {{"Trigonometric Seasonal (before 2000.Jan)", {1, 2}, 54},
              {"Trigonometric Seasonal (after 2000.Jan)", {3, 4}, 54},
              {"Combined Trigonometric Seasonal Regressors", {1, 2, 3, 4}, 54}},
             true, 2, -1},
        // Only the regime variants make the combined label trigonometric.
        Case{"a plain trigonometric group first",
             {{"Trigonometric Seasonal", 3, 2},
              {"Trigonometric Seasonal (after 2000.Jan)", 31, 2}},
             1,
             {{"Trigonometric Seasonal", {1, 2}, 54},
              {"Trigonometric Seasonal (after 2000.Jan)", {3, 4}, 54},
              {"Combined Seasonal Regressors", {1, 2, 3, 4}, 54}},
             true, 2, -1},
        // Fixed columns leave k and df2 (58 - 3); the fixed group keeps no
        // statistic, so sftres holds the last one computed.
        Case{"some coefficients fixed, one group all fixed",
             {{"Constant", 1, 1},
              {"Seasonal", 2, 3, {2}},
              {"Seasonal (change for after 2000.Jan)", 30, 3, {1, 2, 3}}},
             2,
             {{"Seasonal", {2, 4}, 55},
              {"Seasonal (change for after 2000.Jan)", {}, 55},
              {"Combined Seasonal Regressors", {2, 4}, 55}},
             true, 2, -1},
        Case{"the only seasonal group all fixed: no key, sftres untouched",
             {{"Constant", 1, 1}, {"Seasonal", 2, 3, {1, 2, 3}}},
             2,
             {{"Seasonal", {}, 57}},
             true, -1, -1},
        // User-defined seasonal regressors get no row per group; the
        // other user-defined group is neither tested nor inside the span.
        Case{"two user-defined seasonal columns beside another user group",
             {{"Constant", 1, 1},
              {"User-defined", 18, 1, {}, 18},
              {"User-defined Seasonal", 38, 2, {}, 38}},
             1,
             {{"User-defined Seasonal Regressors", {3, 4}, 54}},
             false, -1, 0},
        Case{"seasonal dummies and user-defined seasonal regressors",
             {{"Constant", 1, 1}, {"Seasonal", 2, 3}, {"User-defined Seasonal", 38, 2, {}, 38}},
             1,
             {{"Seasonal", {2, 3, 4}, 52}, {"User-defined Seasonal Regressors", {5, 6}, 52}},
             true, 0, 1},
        Case{"a single user-defined seasonal column is not tested",
             {{"Constant", 1, 1}, {"User-defined Seasonal", 38, 1, {}, 38}},
             1,
             {},
             false, -1, -1},
        Case{"no seasonal regressors: only the log's blank line",
             {{"Constant", 1, 1}, {"Trading Day", 4, 6}},
             1,
             {},
             false, -1, -1}));

// A covariance block that is not positive definite: "Not tested", no key,
// and sftres keeps the statistic of the test before it.
TEST_F(SfTest, SingularBlockIsNotTested) {
  build({{"Seasonal", 2, 2}, {"Seasonal (change for after 2000.Jan)", 30, 2}}, 1);
  cov[6] = 0.0;  // element (3, 3): the second group's block is singular
  sftest(cov.data(), idx.data(), true, true, false);
  const Row first{"Seasonal", {1, 2}, 54};
  double f = 0.0, p = 0.0;
  stat(first, f, p);
  EXPECT_EQ(out.text(), OUTHDR + line(first) +
                            at(" Seasonal (change for after 2000.Jan)", 52) + "Not tested\n" +
                            at(" Combined Seasonal Regressors", 52) + "Not tested\n" + RULE);
  EXPECT_EQ(lines(udg.text()).size(), 1u);
  EXPECT_NEAR(sftres.sff, f, 1e-12 * f);
  EXPECT_NEAR(sftres.sfpval, p, 1e-12);
  EXPECT_EQ(log.text(), "");
}

// Keys only: no heading, rows or rule on the output file, nothing in the
// log but its closing line; the statistics are kept all the same.
TEST_F(SfTest, KeysWithoutPrinting) {
  build({{"Constant", 1, 1}, {"Seasonal", 2, 3}}, 1);
  sftest(cov.data(), idx.data(), false, true, true);
  EXPECT_EQ(out.text(), "");
  EXPECT_EQ(log.text(), LOGEND);
  ASSERT_EQ(lines(udg.text()).size(), 1u);
  EXPECT_EQ(udg.text().substr(0, 16), "ftest$Seasonal: ");
  double f = 0.0, p = 0.0;
  stat({"Seasonal", {2, 3, 4}, 54}, f, p);
  EXPECT_NEAR(sftres.sff, f, 1e-12 * f);
  EXPECT_NEAR(sftres.sfpval, p, 1e-12);
}

// The automatic modelling's call: no print, no key, no log.
TEST_F(SfTest, SilentCallLeavesOnlyTheStore) {
  build({{"Constant", 1, 1}, {"Seasonal", 2, 3}}, 1);
  sftest(cov.data(), idx.data(), false, false, false);
  EXPECT_EQ(out.text() + udg.text() + log.text(), "");
  double f = 0.0, p = 0.0;
  stat({"Seasonal", {2, 3, 4}, 54}, f, p);
  EXPECT_NEAR(sftres.sfpval, p, 1e-12);
}

}  // namespace
