// Tests of the F tests of the trading-day regressors (tdftest) on small
// models whose estimates are set directly in the model store: which
// tests run, over which columns and with which labels (each trading-day
// group, the regime families and their labels, the user-defined columns
// inside the trading-day range, the full combined test and its words,
// the user-defined trading-day test), fixed coefficients left out of k
// and of the residual degrees of freedom, "All coefficients fixed"
// without a key, the closing rule and the log's blank line, which come
// only with user-defined regressors, and the key lines read back.
//
// Every statistic is worked by hand as in the seasonal tests: the
// covariance is diagonal, element c of it c / 2 (c the estimated index),
// so that the Wald statistic of a set of columns is the sum of b^2 /
// ((c / 2) sigsq) over them; F = (df2 / (nspobs - dford)) chi2 / k; the F
// tail is the closed form for an even numerator or an even denominator
// (Abramowitz and Stegun 26.6.4, 26.6.5).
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
const std::string OUTHDR = "\n\n F Tests for Trading Day Regressors \n" + RULE + HEADS + RULE;
const std::string LOGHDR = "\n F Tests for Trading Day Regressors:\n" + HEADS + " " +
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
  bool logend;  // the log's closing blank line
};

constexpr int NSPOBS = 60, DFORD = 2;  // nspobs - dford = 58
constexpr double SIGSQ = 0.02;

class TdTest : public prtfix::PrintTest, public ::testing::WithParamInterface<Case> {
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

TEST_P(TdTest, RowsKeysAndLog) {
  const Case& c = GetParam();
  build(c.groups, c.regset);
  tdftest(cov.data(), idx.data(), true, true, true);
  ASSERT_FALSE(runctl.errflg) << c.what;

  std::string rows;
  for (const Row& r : c.rows) rows += line(r);
  const std::string hdr = c.rows.empty() ? "" : OUTHDR;
  EXPECT_EQ(out.text(), hdr + rows + (c.rule ? RULE : "")) << c.what;
  EXPECT_EQ(log.text(), (c.rows.empty() ? "" : LOGHDR) + rows + (c.logend ? LOGEND : ""))
      << c.what;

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
    double f = 0.0, p = 0.0;
    stat(r, f, p);
    EXPECT_NEAR(std::strtod(rest.substr(10, 23).c_str(), nullptr), f, 1e-12 * f) << c.what;
  }
  EXPECT_EQ(n, keys.size()) << c.what << ": keys beyond the computed rows";
}

// df2 = 58 less the estimated coefficients.
INSTANTIATE_TEST_SUITE_P(
    Models, TdTest,
    ::testing::Values(
        // The plain family covers the whole range: no joint test, and one
        // family alone gives no combined test.
        Case{"td and lom, no regime change",
             {{"Constant", 1, 1}, {"Trading Day", 4, 6}, {"Length-of-Month", 5, 1}},
             1,
             {{"Trading Day", {2, 3, 4, 5, 6, 7}, 50}},
             false, false},
        Case{"td and lom before a change of regime",
             {{"Trading Day", 4, 2},
              {"Length-of-Month", 5, 1},
              {"Trading Day (before 1990.Jan)", 21, 2},
              {"Length-of-Month (before 1990.Jan)", 22, 1}},
             1,
             {{"Trading Day", {1, 2}, 52},
              {"Trading Day (before 1990.Jan)", {4, 5}, 52},
              {"Trading Day  + Length of Month ", {1, 2, 3}, 52},
              {"Trading Day  + Length of Month (before 1990.Jan)", {4, 5, 6}, 52},
              {"Combined Trading Day and Length of Month Regressors", {1, 2, 3, 4, 5, 6}, 52}},
             false, false},
        // The after family ends the range, and a leap-year column names
        // the combined test; the constant inside the range is left out.
        Case{"td with leap year, after-regime td: leap-year words",
             {{"Trading Day", 4, 2},
              {"Leap Year", 7, 1},
              {"Constant", 1, 1},
              {"Trading Day (change for after 1990.Jan)", 32, 2},
              {"Leap Year (change for after 1990.Jan)", 35, 1},
              {"Seasonal", 2, 1}},
             1,
             {{"Trading Day", {1, 2}, 50},
              {"Trading Day (change for after 1990.Jan)", {5, 6}, 50},
              {"Trading Day  + Leap Year ", {1, 2, 3}, 50},
              {"Trading Day  + Leap Year (change for after 1990.Jan)", {5, 6, 7}, 50},
              {"Combined Trading Day and Leap Year Regressors", {1, 2, 3, 5, 6, 7}, 50}},
             false, false},
        Case{"some coefficients fixed, one group all fixed",
             {{"Constant", 1, 1},
              {"Trading Day", 4, 3, {2}},
              {"Trading Day (before 1990.Jan)", 21, 2, {1, 2}}},
             2,
             {{"Trading Day", {2, 4}, 55},
              {"Trading Day (before 1990.Jan)", {}, 55},
              {"Combined Trading Day Regressors", {2, 4}, 55}},
             false, false},
        // User-defined trading-day columns beside a td group: the user
        // columns of the range under the combined label, the whole range,
        // then the user test again; the closing rule and the log line.
        Case{"user-defined trading day beside td",
             {{"Constant", 1, 1},
              {"Trading Day", 4, 2},
              {"User-defined Trading Day", 18, 2, {}, 57},
              {"User-defined LOM", 18, 1, {}, 58}},
             1,
             {{"Trading Day", {2, 3}, 52},
              {"Combined Trading Day Regressors", {4, 5, 6}, 52},
              {"Combined Trading Day and Length of Month Regressors", {2, 3, 4, 5, 6}, 52},
              {"User-defined Trading Day Regressors", {4, 5}, 52}},
             true, true},
        Case{"user-defined trading day only, with a user leap year",
             {{"Constant", 1, 1},
              {"User-defined Trading Day", 18, 2, {}, 57},
              {"User-defined Leap Year", 18, 1, {}, 60}},
             1,
             // Two user groups in the range, one of trading day: the whole
             // range is tested too.  No group of its own: no rule.
             {{"Combined Trading Day and Leap Year Regressors", {2, 3, 4}, 54},
              {"User-defined Trading Day Regressors", {2, 3}, 54}},
             false, true},
        Case{"a user-defined regressor beside td: the rule follows",
             {{"Trading Day", 4, 2}, {"User-defined", 18, 1, {}, 18}},
             1,
             {{"Trading Day", {1, 2}, 55}},
             true, true},
        Case{"no trading-day regressors",
             {{"Constant", 1, 1}, {"Seasonal", 2, 3}},
             1,
             {},
             false, false}));

// The worked example: chi2 = 12.6 over six trading-day coefficients, n =
// 120, d = 13, r = 8 estimated coefficients: F = (12.6 / 6) 99 / 107.
TEST_F(TdTest, WorkedStatistic) {
  build({{"Constant", 1, 1}, {"Trading Day", 4, 6}, {"Length-of-Month", 5, 1}}, 1);
  rgmdsc.nspobs = 120;
  rgmdsc.dford = 13;
  rgmnum.sigsq = 1.0;
  for (int c = 1; c <= 8; ++c) cov[static_cast<std::size_t>(c + c * (c - 1) / 2)] = 1.0;
  for (int c = 2; c <= 7; ++c) rgmnum.regcof[static_cast<std::size_t>(c)] = std::sqrt(2.1);
  tdftest(cov.data(), idx.data(), false, true, false);
  const std::vector<std::string> keys = lines(udg.text());
  ASSERT_EQ(keys.size(), 1u);
  const std::string lead = "ftest$Trading Day: ";
  ASSERT_EQ(keys[0].substr(0, lead.size()), lead);
  const std::string rest = keys[0].substr(lead.size());
  EXPECT_EQ(rest.substr(0, 10), "    6   99");
  EXPECT_NEAR(std::strtod(rest.substr(10, 23).c_str(), nullptr), 1.943, 5e-4);
  EXPECT_NEAR(std::strtod(rest.substr(10, 23).c_str(), nullptr), 2.1 * 99.0 / 107.0, 1e-12);
  EXPECT_EQ(out.text(), "");
}

}  // namespace
