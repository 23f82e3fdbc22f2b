// The estimated model report on small models set up in the store: the
// printed lines are written out here from the report's layout, column by
// column (values from column 25 in F14.4, standard errors in F16.5,
// t-values in F13.2; ARMA values in F29.4 and F16.5 after "   Lag" and the
// lag in I3; rules of one blank and 78, 53 or 37 dashes); the save-file
// and key lines field by field (TAB-separated, signed E22.15 and E21.14).
// Standard errors come from (X'X)^-1 worked out by hand for the given X'X
// and its hand-made Cholesky factor.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "capture.h"
#include "core/filpool.h"
#include "core/runrec.h"
#include "core/strlst.h"
#include "hvlimits.h"
#include "output/tblcat.h"
#include "records/hstopt.h"
#include "records/optrec.h"
#include "records/rgmodel.h"
#include "regarima/armops.h"
#include "regarima/estim.h"
#include "regarima/estrpt.h"
#include "results/savfix.h"

namespace {

using namespace hv;

const std::string R78 = " " + std::string(78, '-');
const std::string R53 = " " + std::string(53, '-');
const std::string R37 = " " + std::string(37, '-');
const std::string B7(7, ' ');

// s blank-padded so that the next character stands in column col.
std::string at(std::string s, int col) {
  s.resize(static_cast<std::size_t>(col - 1), ' ');
  return s;
}

std::vector<std::string> split_lines(const std::string& s) {
  std::vector<std::string> v;
  std::istringstream in(s);
  std::string l;
  while (std::getline(in, l)) v.push_back(l);
  return v;
}

// A signed or unsigned E field of d digits: "+0.dddE+xx".
bool efield(const std::string& f, int d, bool sp) {
  const std::string re = std::string(sp ? "[+-]" : "[ -]") + "0\\.[0-9]{" + std::to_string(d) +
                         "}E[+-][0-9]{2}";
  return std::regex_match(f, std::regex(re));
}

// A key line: head, ": ", three signed E22.15 values each after a blank
// but the first, then a blank and the 7-character tag.
void expect_key(const std::string& line, const std::string& head, double e, double se, double t,
                const std::string& tag) {
  SCOPED_TRACE(line);
  const std::string h = head + ": ";
  ASSERT_EQ(line.substr(0, h.size()), h);
  ASSERT_EQ(line.size(), h.size() + 3 * 22 + 2 + 1 + 7);
  const double want[] = {e, se, t};
  for (int k = 0; k < 3; ++k) {
    const std::string f = line.substr(h.size() + static_cast<std::size_t>(k) * 23, 22);
    EXPECT_TRUE(efield(f, 15, true)) << f;
    EXPECT_NEAR(std::strtod(f.c_str(), nullptr), want[k], 1e-13 * (1.0 + std::abs(want[k])));
    if (k < 2) {
      EXPECT_EQ(line[h.size() + static_cast<std::size_t>(k) * 23 + 22], ' ');
    }
  }
  EXPECT_EQ(line.substr(h.size() + 3 * 23), tag);
}

class Prtmdl : public savfix::SaveTest {
 protected:
  void SetUp() override {
    SaveTest::SetUp();
    iounit.outunt = out.unit();
    iounit.udgunt = udg.unit();
    clrest();
    rgmdsc.sp = 12;
    rgmdsc.nspobs = 213;
    rgmnum.sigsq = 0.0004;
    rgmnum.estok = true;
    rgmdsc.stepsz = 0.001;
  }
  void TearDown() override {
    clrest();
    SaveTest::TearDown();
  }

  struct Col {
    const char* name;
    double b;
    bool fix = false;
  };
  // A group of columns of one type at the end of the regression.
  static void group(const std::string& title, int type, std::initializer_list<Col> cols) {
    Rgmdsc& m = rgmdsc;
    for (const Col& c : cols) {
      addstr(c.name, PB, m.colchr, m.colptr.data(), m.ncolnm);
      ++m.nb;
      const auto k = static_cast<std::size_t>(m.nb);
      m.coltyp[k] = type;
      m.colfix[k] = c.fix;
      rgmnum.regcof[k] = c.b;
    }
    addstr(title, PGRP, m.gttchr, m.gttptr.data(), m.ngttl);
    ++m.ngrp;
    m.grpptr[static_cast<std::size_t>(m.ngrp)] = m.nb + 1;
    m.ncxy = m.nb + 1;
  }
  // The factor R of [X y]'[X y] over the estimated columns, upper
  // triangle by rows: r[i][j], j >= i (the last row and column the
  // series).
  static void factor(const std::vector<std::vector<double>>& r) {
    const int n = static_cast<int>(r.size());
    for (int j = 1; j <= n; ++j)
      for (int i = 1; i <= j; ++i)
        rgmnum.xpxpk[static_cast<std::size_t>(i + j * (j - 1) / 2)] =
            r[static_cast<std::size_t>(i - 1)][static_cast<std::size_t>(j - 1)];
  }
  // X'X = diag(d): R = diag(sqrt d), the series orthogonal to X.
  static void diagonal(const std::vector<double>& d) {
    std::vector<std::vector<double>> r(d.size() + 1, std::vector<double>(d.size() + 1, 0.0));
    for (std::size_t i = 0; i < d.size(); ++i) r[i][i] = std::sqrt(d[i]);
    r[d.size()][d.size()] = 1.0;
    factor(r);
  }
  // The (0 1 1)(0 1 1)12 model: MA 0.4 at lag 1, 0.6 at lag 12, their
  // covariances 25 and 100 in units of sigsq (standard errors 0.1, 0.2).
  static void airline() {
    clrarm();
    bool lok = true;
    setarm(0, 1, 1, 0, 1, 1, lok);
    ASSERT_TRUE(lok);
    Rgmdsc& m = rgmdsc;
    m.nlost = 13;
    m.nestpa = 2;
    for (int s = 1; s < m.fptr[static_cast<std::size_t>(m.nfct)]; ++s) {
      const auto us = static_cast<std::size_t>(s);
      if (m.armfix[us]) continue;
      rgmnum.armcof[us] = m.armlag[us] == 1 ? 0.4 : 0.6;
    }
    jacmat[1] = 25.0;
    jacmat[static_cast<std::size_t>(2 + LDJAC)] = 100.0;
  }
  // The report with every switch off but those named.
  struct Sw {
    bool lest = true, lprt = true, lcvok = true, lsav = false, lgraph = false, ludg = false;
    bool lprcm = false, lsvcm = false, lprchi = false, lprvar = true, lprtls = false, lpritr = false;
  };
  static void report(const Sw& s, int& lsrun) {
    prtmdl(s.lest, s.lprt, s.lcvok, s.lsav, s.lgraph, s.ludg, s.lprcm, s.lsvcm, s.lprchi, lsrun,
           s.lprvar, s.lprtls, s.lpritr);
  }
  static void report(const Sw& s) {
    int lsrun = 0;
    report(s, lsrun);
  }
  // The monthly model of the main case: a constant, trading day, an AO
  // and an LS, X'X diagonal.
  static void main_model() {
    group("Constant", 1, {{"Constant", 0.5}});
    group("Trading Day", 4,
          {{"Mon", 0.01}, {"Tue", -0.02}, {"Wed", 0.003}, {"Thu", 0.004}, {"Fri", -0.005}, {"Sat", 0.006}});
    group("AO1995.Jan", 13, {{"AO1995.Jan", 0.12}});
    group("LS2000.Jan", 14, {{"LS2000.Jan", -0.08}});
    diagonal({100, 64, 64, 64, 64, 64, 64, 25, 16});
  }
  std::vector<std::string> out_lines() const { return split_lines(out.text()); }
  std::vector<std::string> udg_lines() const { return split_lines(udg.text()); }

  hvtest::Capture out{61};
  hvtest::Capture udg{62};
};

// The heading lines with standard errors.
const std::string HEAD1 = at(at("", 30) + "Parameter", 47) + "Standard";
const std::string HEAD2 = at(at(at(" Variable", 31) + "Estimate", 50) + "Error", 61) + "t-value";

TEST_F(Prtmdl, RegressionAndArimaWithStandardErrors) {
  main_model();
  airline();
  rgmnum.nlitr = 12;
  rgmnum.nfeval = 40;
  report(Sw{});
  EXPECT_FALSE(runctl.errflg);
  // se = sqrt(sigsq / d): 0.02 / 10, / 8, / 5, / 4; the derived Sun is
  // minus the sum of the six, with variance 6 / 64 times sigsq.
  const std::vector<std::string> want = {
      " Estimation converged in   12 ARMA iterations,   40 function evaluations.",
      "",
      " Regression Model",
      R78,
      HEAD1,
      HEAD2,
      R78,
      " Constant                       0.5000         0.00200       250.00",
      "",
      " Trading Day",
      "   Mon                          0.0100         0.00250         4.00",
      "   Tue                         -0.0200         0.00250        -8.00",
      "   Wed                          0.0030         0.00250         1.20",
      "   Thu                          0.0040         0.00250         1.60",
      "   Fri                         -0.0050         0.00250        -2.00",
      "   Sat                          0.0060         0.00250         2.40",
      "  *Sun (derived)                0.0020         0.00612         0.33",
      "",
      " AO1995.Jan                     0.1200         0.00400        30.00",
      " LS2000.Jan                    -0.0800         0.00500       -16.00",
      R78,
      "  *For full trading-day and stable seasonal effects, the derived",
      "   parameter estimate is obtained indirectly as minus the sum",
      "   of the directly estimated parameters that define the effect.",
      "",
      "",
      " ARIMA Model:  (0 1 1)(0 1 1)",
      "   Nonseasonal differences: 1",
      "   Seasonal differences:    1",
      at("", 47) + "Standard",
      at(at(" Parameter", 31) + "Estimate", 49) + "Errors",
      R53,
      at(" Nonseasonal MA", 45) + B7,
      "   Lag  1                       0.4000         0.10000",
      "",
      at(" Seasonal MA", 45) + B7,
      "   Lag 12                       0.6000         0.20000",
      "",
      " Variance                       0.40000E-03",
      " SE of Var                      0.40000E-04",
      R53,
  };
  EXPECT_EQ(out_lines(), want);
  // The t-values are kept for the F tests.
  const double tv[] = {0, 250, 4, -8, 1.2, 1.6, -2, 2.4, 30, -16};
  for (int i = 1; i <= 9; ++i) EXPECT_NEAR(rgmnum.rgtval[static_cast<std::size_t>(i)], tv[i], 1e-9) << i;
}

TEST_F(Prtmdl, SaveFileAndKeys) {
  main_model();
  airline();
  rgmnum.nlitr = 12;
  rgmnum.nfeval = 40;
  Sw s;
  s.lprt = false;
  s.lsav = true;
  s.ludg = true;
  report(s);
  EXPECT_FALSE(runctl.errflg);
  EXPECT_EQ(out.text(), "");
  using savfix::tabs;
  const std::vector<std::string> est = {
      "$regression:",
      "$regression$estimates:",
      tabs({"group", "variable", "estimate", "standard error", "fixed"}),
      tabs({"-----", "--------", "-----------", "--------------", "-----"}),
      tabs({"Constant", "Constant", "+0.500000000000000E+00", "+0.200000000000000E-02", B7}),
      tabs({"Trading Day", "Mon", "+0.100000000000000E-01", "+0.250000000000000E-02", B7}),
      tabs({"Trading Day", "Tue", "-0.200000000000000E-01", "+0.250000000000000E-02", B7}),
      tabs({"Trading Day", "Wed", "+0.300000000000000E-02", "+0.250000000000000E-02", B7}),
      tabs({"Trading Day", "Thu", "+0.400000000000000E-02", "+0.250000000000000E-02", B7}),
      tabs({"Trading Day", "Fri", "-0.500000000000000E-02", "+0.250000000000000E-02", B7}),
      tabs({"Trading Day", "Sat", "+0.600000000000000E-02", "+0.250000000000000E-02", B7}),
      tabs({"AO1995.Jan", "AO1995.Jan", "+0.120000000000000E+00", "+0.400000000000000E-02", B7}),
      tabs({"LS2000.Jan", "LS2000.Jan", "-0.800000000000000E-01", "+0.500000000000000E-02", B7}),
      "$arima:",
      "$arima$estimates:",
      tabs({"operator", "factor", "period", "lag", "estimate", "standard error", "fixed"}),
      tabs({"--------", "------", "------", "---", "--------", "--------------", "-----"}),
      tabs({"MA", "Nonseasonal", "01", "01", "+0.40000000000000E+00", "+0.10000000000000E+00", B7}),
      tabs({"MA", "Seasonal", "12", "12", "+0.60000000000000E+00", "+0.20000000000000E+00", B7}),
      "$variance:",
      "",
      tabs({"mle", "+0.40000000000000E-03"}),
      tabs({"se", "+0.40000000000000E-04"}),
  };
  EXPECT_EQ(lines("out.est"), est);
  // A plain run closes the file at the end of the report.
  EXPECT_EQ(uunitof((dir / "out.est").string()), -1);

  const std::vector<std::string> u = udg_lines();
  ASSERT_EQ(u.size(), 25u);
  EXPECT_EQ(u[0], "steplength:  0.10000000000000E-02");
  EXPECT_EQ(u[1], "converged: yes");
  EXPECT_EQ(u[2], "niter:  12");
  EXPECT_EQ(u[3], "nfev:  40");
  EXPECT_EQ(u[4], "nreg:   9");
  expect_key(u[5], "Constant$Constant", 0.5, 0.002, 250.0, B7);
  const char* days[] = {"Mon", "Tue", "Wed", "Thu", "Fri", "Sat"};
  const double b[] = {0.01, -0.02, 0.003, 0.004, -0.005, 0.006};
  for (int i = 0; i < 6; ++i)
    expect_key(u[static_cast<std::size_t>(6 + i)], std::string("Trading Day$") + days[i], b[i], 0.0025,
               b[i] / 0.0025, B7);
  // Outlier columns are keyed under "Outlier".
  expect_key(u[12], "Outlier$AO1995.Jan", 0.12, 0.004, 30.0, B7);
  expect_key(u[13], "Outlier$LS2000.Jan", -0.08, 0.005, -16.0, B7);
  EXPECT_EQ(u[14], "nregderived:   1");
  const double sesun = 0.02 * std::sqrt(6.0 / 64.0);
  expect_key(u[15], "Trading Day$Sun", 0.002, sesun, 0.002 / sesun, B7);
  // The Wald test of the trading-day group: b'(X'X)b / sigsq with X'X =
  // 64 I, and its chi-square tail for 6 degrees of freedom in closed form
  // exp(-x/2) (1 + x/2 + (x/2)^2 / 2).
  std::size_t k = 16;
  ASSERT_EQ(u[k].substr(0, 21), "chi$Trading Day:    6");
  {
    double x = 0.0;
    for (double v : b) x += 64.0 * v * v;
    x /= 0.0004;
    const double h = x / 2.0, p = std::exp(-h) * (1.0 + h + h * h / 2.0);
    const std::string f1 = u[k].substr(22, 22), f2 = u[k].substr(45, 22);
    EXPECT_TRUE(efield(f1, 15, false)) << f1;
    EXPECT_TRUE(efield(f2, 15, false)) << f2;
    EXPECT_NEAR(std::strtod(f1.c_str(), nullptr), x, 1e-10 * x);
    EXPECT_NEAR(std::strtod(f2.c_str(), nullptr), p, 1e-12);
    EXPECT_EQ(u[k].size(), 67u);
    // Its F test: (x / 6) df2 / (df2 + 9), the nine estimated regression
    // coefficients out of the residual degrees of freedom df2.
    ++k;
    ASSERT_EQ(u[k].substr(0, 24), "ftest$Trading Day:     6");
    std::istringstream ks(u[k].substr(24));
    int df2 = 0;
    double f = 0.0;
    ASSERT_TRUE(ks >> df2 >> f) << u[k];
    EXPECT_NEAR(f, x / 6.0 * df2 / (df2 + 9.0), 1e-10 * f);
  }
  ++k;
  EXPECT_EQ(u[k++], "nonseasonaldiff:   1");
  EXPECT_EQ(u[k++], "seasonaldiff:   1");
  EXPECT_EQ(u[k++], "nmodel:   2");
  EXPECT_EQ(u[k++], "MA$Nonseasonal$01$01: +0.40000000000000E+00 +0.10000000000000E+00 "
                    "+0.40000000000000E+01        ");
  EXPECT_EQ(u[k++], "MA$Seasonal$12$12: +0.60000000000000E+00 +0.20000000000000E+00 "
                    "+0.30000000000000E+01        ");
  EXPECT_EQ(u[k++], "variance$mle:  0.40000000000000E-03");
  EXPECT_EQ(u[k++], "variance$se:  0.40000000000000E-04");
  EXPECT_EQ(u.size(), k);
}

// (X'X) = [[4, 10], [10, 30]] (X = [1 1 1 1; 1 2 3 4]'), R = [[2, 5],
// [0, sqrt 5]]; (X'X)^-1 = [[1.5, -0.5], [-0.5, 0.2]].  With sigsq = 4:
// se 2 sqrt 1.5, 2 sqrt 0.2; the derived coefficient's variance 1.5 + 0.2
// - 2 (0.5) = 0.7.
class TwoColumns : public Prtmdl {
 protected:
  void SetUp() override {
    Prtmdl::SetUp();
    rgmnum.sigsq = 4.0;
    factor({{2.0, 5.0, 1.0}, {0.0, std::sqrt(5.0), 1.0}, {0.0, 0.0, 1.0}});
  }
};

TEST_F(TwoColumns, StandardErrorsFromTheInverse) {
  group("Trading Day", 4, {{"Mon", 1.0}, {"Tue", -3.0}});
  Sw s;
  s.lprvar = false;
  s.lprcm = true;
  report(s);
  EXPECT_FALSE(runctl.errflg);
  const double se1 = 2.0 * std::sqrt(1.5), se2 = 2.0 * std::sqrt(0.2), sed = 2.0 * std::sqrt(0.7);
  char l1[100], l2[100], l3[100];
  std::snprintf(l1, sizeof l1, "   Mon%18s%14.4f%16.5f%13.2f", "", 1.0, se1, 1.0 / se1);
  std::snprintf(l2, sizeof l2, "   Tue%18s%14.4f%16.5f%13.2f", "", -3.0, se2, -3.0 / se2);
  std::snprintf(l3, sizeof l3, "  *Sun (derived)%8s%14.4f%16.5f%13.2f", "", 2.0, sed, 2.0 / sed);
  const std::vector<std::string> got = out_lines();
  ASSERT_EQ(got.size(), 20u);
  EXPECT_EQ(got[6], " Trading Day");
  EXPECT_EQ(got[7], l1);
  EXPECT_EQ(got[8], l2);
  EXPECT_EQ(got[9], l3);
  EXPECT_EQ(got[7], at("   Mon", 25) + "        1.0000" + "         2.44949" + "         0.41");
  EXPECT_EQ(got[9], at("  *Sun (derived)", 25) + "        2.0000" + "         1.67332" + "         1.20");
  EXPECT_EQ(got[10], R78);
  // The correlation matrix is made from the same inverse: -0.5 /
  // sqrt(1.5 0.2) = -0.91.
  EXPECT_EQ(got[15], " Correlation matrix");
  EXPECT_EQ(got[19], at("  Tue", 20) + " -0.91  1.00");
}

TEST_F(TwoColumns, CovarianceSaveFile) {
  group("Trading Day", 4, {{"Mon", 1.0}, {"Tue", -3.0}});
  rgmdsc.nspobs = 12;
  Sw s;
  s.lprt = false;
  s.lsvcm = true;
  report(s);
  EXPECT_FALSE(runctl.errflg);
  // The covariances scaled by sigsq n / (n - p) = 4 * 12 / 10.
  const std::vector<std::string> l = lines("out.rcm");
  ASSERT_EQ(l.size(), 4u);
  const double s48 = 4.8;
  auto cell = [](const std::string& line, int k) {
    std::vector<std::string> f;
    std::string x;
    std::istringstream in(line);
    while (std::getline(in, x, '\t')) f.push_back(x);
    return std::strtod(f[static_cast<std::size_t>(k)].c_str(), nullptr);
  };
  EXPECT_NEAR(cell(l[2], 1), 1.5 * s48, 1e-12);
  EXPECT_NEAR(cell(l[2], 2), -0.5 * s48, 1e-12);
  EXPECT_NEAR(cell(l[3], 2), 0.2 * s48, 1e-12);
}

// A fixed column among estimated ones (regset 2): the fixed line, tag and
// zero standard error; the next column takes the covariance position the
// fixed one left.
TEST_F(TwoColumns, FixedColumn) {
  rgmdsc.regset = 2;
  group("Trading Day", 4, {{"Mon", 1.0}, {"Tue", 0.25, true}, {"Wed", -3.0}});
  Sw s;
  s.lsav = true;
  s.ludg = true;
  s.lprvar = false;
  report(s);
  EXPECT_FALSE(runctl.errflg);
  const std::vector<std::string> got = out_lines();
  ASSERT_GE(got.size(), 11u);
  EXPECT_EQ(got[7], at("   Mon", 25) + "        1.0000" + "         2.44949" + "         0.41");
  EXPECT_EQ(got[8], at("   Tue", 25) + "        0.2500" + "         (fixed)");
  EXPECT_EQ(got[9], at("   Wed", 25) + "       -3.0000" + "         0.89443" + "        -3.35");
  // -(1 + 0.25 - 3), the fixed coefficient included; its variance from
  // the two estimated ones only.
  EXPECT_EQ(got[10], at("  *Sun (derived)", 25) + "        1.7500" + "         1.67332" + "         1.05");
  const std::vector<std::string> est = lines("out.est");
  ASSERT_GE(est.size(), 7u);
  EXPECT_EQ(est[5], savfix::tabs({"Trading Day", "Tue", "+0.250000000000000E+00",
                                  "+0.000000000000000E+00", "(fixed)"}));
  const std::vector<std::string> u = udg_lines();
  ASSERT_GE(u.size(), 7u);
  expect_key(u[4], "Trading Day$Tue", 0.25, 0.0, 0.0, "(fixed)");
  EXPECT_DOUBLE_EQ(rgmnum.rgtval[2], 0.0);
  EXPECT_NEAR(rgmnum.rgtval[3], -3.0 / (2.0 * std::sqrt(0.2)), 1e-12);
}

// The group tests: one key per tested group of two or more columns;
// none for a user-defined group (the combined tests that follow test it
// as "User-defined Regressors"), a group of one column or a group whose
// coefficients are all fixed; none at all when every coefficient is fixed.
TEST_F(Prtmdl, GroupTestKeys) {
  rgmnum.sigsq = 1.0;
  rgmdsc.regset = 2;
  group("Trading Day", 4, {{"Mon", 1.0}, {"Tue", 2.0}});
  group("User-defined", 18, {{"u1", 1.0}, {"u2", 2.0}});
  group("Seasonal", 2, {{"S1", 1.0, true}, {"S2", 1.0, true}});
  group("AO1995.Jan", 13, {{"AO1995.Jan", 3.0}});
  diagonal({4, 4, 4, 4, 4});
  Sw s;
  s.lprt = false;
  s.ludg = true;
  s.lprvar = false;
  report(s);
  EXPECT_FALSE(runctl.errflg);
  std::vector<std::string> chi;
  for (const std::string& l : udg_lines())
    if (l.substr(0, 4) == "chi$") chi.push_back(l.substr(0, l.find(':') + 6));
  // (1, 2) with X'X = 4 I and sigsq 1: 4 (1 + 4) = 20 on 2 degrees.
  EXPECT_EQ(chi, (std::vector<std::string>{"chi$Trading Day:    2", "chi$User-defined Regressors:    2"}));

  rgmdsc.regset = 3;
  for (int i = 1; i <= rgmdsc.nb; ++i) rgmdsc.colfix[static_cast<std::size_t>(i)] = true;
  const std::size_t before = udg_lines().size();
  report(s);
  const std::vector<std::string> u = udg_lines();
  for (std::size_t i = before; i < u.size(); ++i) EXPECT_NE(u[i].substr(0, 4), "chi$") << u[i];
}

// The printed group tests: the heading with the first line, a group of
// fixed coefficients, a closing rule of the table's width; then the
// seasonal F tests' table (71-dash rules) with the fixed seasonal group.
// (X'X) as in TwoColumns, b = (1, -3), sigsq 4: b'(X'X)b / sigsq = 214 / 4.
TEST_F(TwoColumns, GroupTestsPrinted) {
  rgmdsc.regset = 2;
  group("Trading Day", 4, {{"Mon", 1.0}, {"Tue", -3.0}});
  group("Seasonal", 2, {{"S1", 0.5, true}, {"S2", 0.5, true}});
  Sw s;
  s.lprvar = false;
  s.lprchi = true;
  report(s);
  EXPECT_FALSE(runctl.errflg);
  const std::vector<std::string> got = out_lines();
  const auto h = std::find(got.begin(), got.end(), " Chi-squared Tests for Groups of Regressors");
  ASSERT_NE(h, got.end());
  ASSERT_GE(h - got.begin(), 2);
  EXPECT_EQ(*(h - 1), "");
  EXPECT_EQ(*(h - 2), "");
  const std::vector<std::string> want = {
      " Chi-squared Tests for Groups of Regressors",
      R78,
      at(at(at(" Regression Effect", 37) + "df", 45) + "Chi-Square", 61) + "P-Value",
      R78,
      at(" Trading Day", 35) + "   2" + "           53.50" + "         0.00",
      at(" Seasonal", 41) + "All coefficients fixed",
      R78,
      "",
      "",
      " F Tests for Seasonal Regressors ",
      " " + std::string(71, '-'),
      at(at(at(" Regression Effect", 40) + "df", 51) + "F-statistic", 66) + "P-Value",
      " " + std::string(71, '-'),
      at(" Seasonal", 41) + "All coefficients fixed",
      " " + std::string(71, '-'),
      "",
      "",
      // F = (53.5 / 2) 211 / 213: the two estimated coefficients leave
      // 211 of the 213 degrees of freedom; no user-defined regressors, no
      // closing rule.
      " F Tests for Trading Day Regressors ",
      " " + std::string(71, '-'),
      at(at(at(" Regression Effect", 40) + "df", 51) + "F-statistic", 66) + "P-Value",
      " " + std::string(71, '-'),
      at(" Trading Day", 35) + "   2, 211" + "           26.50" + "         0.00",
  };
  EXPECT_EQ(std::vector<std::string>(h, got.end()), want);
}

// A failed estimation: 37-dash rules, coefficients alone, no tests,
// lsrun 0, keys with zero standard errors, "converged: no".
TEST_F(Prtmdl, EstimationFailed) {
  main_model();
  airline();
  rgmnum.estok = false;
  Sw s;
  s.ludg = true;
  s.lprchi = true;
  s.lsav = true;
  s.lprcm = true;
  int lsrun = 3;
  report(s, lsrun);
  EXPECT_FALSE(runctl.errflg);
  EXPECT_EQ(lsrun, 0);
  const std::vector<std::string> want = {
      "",
      " Regression Model",
      R37,
      at("", 30) + "Parameter",
      at(" Variable", 34) + "Value",
      R37,
      " Constant                       0.5000",
      "",
      " Trading Day",
      "   Mon                          0.0100",
      "   Tue                         -0.0200",
      "   Wed                          0.0030",
      "   Thu                          0.0040",
      "   Fri                         -0.0050",
      "   Sat                          0.0060",
      "  *Sun (derived)                0.0020         0.00612         0.33",
      "",
      " AO1995.Jan                     0.1200",
      " LS2000.Jan                    -0.0800",
      R37,
      "",
      "",
      " ARIMA Model:  (0 1 1)(0 1 1)",
      "   Nonseasonal differences: 1",
      "   Seasonal differences:    1",
      "",
      at(" Parameter", 34) + "Value",
      R37,
      " Nonseasonal MA " + B7,
      std::string("   Lag  1 ") + B7 + " " + "              0.4000",
      "",
      " Seasonal MA " + B7,
      std::string("   Lag 12 ") + B7 + " " + "              0.6000",
      "",
      " Variance                       0.40000E-03",
      " SE of Var                      0.40000E-04",
      R37,
  };
  EXPECT_EQ(out_lines(), want);
  const std::vector<std::string> u = udg_lines();
  ASSERT_GE(u.size(), 8u);
  EXPECT_EQ(u[1], "converged: no");
  EXPECT_EQ(u[2], "nreg:   9");
  expect_key(u[3], "Constant$Constant", 0.5, 0.0, 0.0, B7);
  for (const std::string& l : u) EXPECT_NE(l.substr(0, 4), "chi$") << l;
  EXPECT_EQ(u.back(), "variance$se:  0.00000000000000E+00");
  EXPECT_EQ(u[u.size() - 2], "variance$mle:  0.00000000000000E+00");
  // The save file has no standard-error column in its ARIMA section, and
  // zeros in the regression one.
  const std::vector<std::string> est = lines("out.est");
  ASSERT_GE(est.size(), 17u);
  EXPECT_EQ(est[4], savfix::tabs({"Constant", "Constant", "+0.500000000000000E+00",
                                  "+0.000000000000000E+00", B7}));
  EXPECT_EQ(est[15], savfix::tabs({"operator", "factor", "period", "lag", "estimate", "fixed"}));
  EXPECT_EQ(est[16], savfix::tabs({"--------", "------", "------", "---", "--------", "-----"}));
  EXPECT_EQ(est[17], savfix::tabs({"MA", "Nonseasonal", "01", "01", "+0.40000000000000E+00", B7}));
}

// While the identify spec lists differencing orders the table has no
// standard errors, under 78-dash rules when the variance is positive.
TEST_F(Prtmdl, IdentifyDifferencingOrders) {
  group("Constant", 1, {{"Constant", 0.5}});
  diagonal({100});
  idnopt.ndiff = 1;
  Sw s;
  s.lprvar = false;
  report(s);
  const std::vector<std::string> got = out_lines();
  ASSERT_GE(got.size(), 7u);
  EXPECT_EQ(got[2], R78);
  EXPECT_EQ(got[3], at("", 30) + "Parameter");
  EXPECT_EQ(got[4], at(" Variable", 34) + "Value");
  EXPECT_EQ(got[6], " Constant                       0.5000");
}

// Regime marks, derived names and notes for the kinds of regime titles.
struct RegimeCase {
  const char* what;
  const char* title1;
  int type1;
  const char* title2;
  int type2;
  bool tdpres;
  std::vector<std::string> want;  // lines from the first group's title on
};

class Regimes : public Prtmdl, public ::testing::WithParamInterface<RegimeCase> {};

// Four columns, X'X = 4 I and sigsq = 4: every standard error 1, the
// derived ones sqrt(2).
TEST_P(Regimes, MarksDerivedNamesAndNotes) {
  const RegimeCase& c = GetParam();
  rgmnum.sigsq = 4.0;
  diagonal({4, 4, 4, 4});
  priadj.tdpres = c.tdpres;
  group(c.title1, c.type1, {{"Mon I", 1.0}, {"Tue I", 2.0}});
  group(c.title2, c.type2, {{"Mon II", 3.0}, {"Tue II", 4.0}});
  Sw s;
  s.lprvar = false;
  report(s);
  const std::vector<std::string> got = out_lines();
  ASSERT_GE(got.size(), 6u);
  EXPECT_EQ(std::vector<std::string>(got.begin() + 6, got.end()), c.want) << c.what;
}

std::string row(const std::string& pn, const char* b, const char* t) {
  return at(pn, 25) + b + "         1.00000" + t;
}
const std::vector<std::string> FULLNT = {
    "  *For full trading-day and stable seasonal effects, the derived",
    "   parameter estimate is obtained indirectly as minus the sum",
    "   of the directly estimated parameters that define the effect."};
std::vector<std::string> cat(std::vector<std::string> a, const std::vector<std::string>& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, Regimes,
    ::testing::Values(
        RegimeCase{"before and starting", "Trading Day (before 1990.Jan)", 21,
                   "Trading Day (starting 1990.Jan)", 32, false,
                   cat({" Trading Day (before 1990.Jan)",
                        row("  &Mon I", "        1.0000", "         1.00"),
                        row("  &Tue I", "        2.0000", "         2.00"),
                        at("  *Sun I (derived)", 25) + "       -3.0000         1.41421        -2.12",
                        "",
                        " Trading Day (starting 1990.Jan)",
                        row("  @Mon II", "        3.0000", "         3.00"),
                        row("  @Tue II", "        4.0000", "         4.00"),
                        at("  *Sun II (derived)", 25) + "       -7.0000         1.41421        -4.95",
                        R78,
                        "",
                        "  &The I values estimate the trading day coefficients",
                        "   for the span of data before the change date.",
                        "  @The II values estimate the trading day coefficients",
                        "   for the span of data starting at the change date.",
                        ""},
                       FULLNT)},
        RegimeCase{"changes for before and after", "Trading Day (change for before 1990.Jan)", 21,
                   "Trading Day (change for after 1990.Jan)", 32, true,
                   cat({" Trading Day (change for before 1990.Jan)",
                        row(" &&Mon I", "        1.0000", "         1.00"),
                        row(" &&Tue I", "        2.0000", "         2.00"),
                        at("  *Sun I (derived)", 25) + "       -3.0000         1.41421        -2.12",
                        "",
                        " Trading Day (change for after 1990.Jan)",
                        row(" @@Mon II", "        3.0000", "         3.00"),
                        row(" @@Tue II", "        4.0000", "         4.00"),
                        at("  *Sun II (derived)", 25) + "       -7.0000         1.41421        -4.95",
                        R78,
                        "",
                        " &&The I values estimate how much the early trading day",
                        "   coefficients differ from those estimated for the span of data",
                        "   starting at the change date.",
                        " @@The II values estimate how much the early trading day",
                        "   coefficients differ from those estimated for the span of data",
                        "   before the change date.",
                        ""},
                       FULLNT)},
        // With the plain effect in the model a "(before" trading-day group
        // takes no suffix; a mark that stands for two kinds names them
        // "regression".
        RegimeCase{"plain effect present, two kinds on one mark", "Trading Day (before 1990.Jan)", 21,
                   "Seasonal (before 1990.Jan)", 19, true,
                   cat({" Trading Day (before 1990.Jan)",
                        row("  &Mon I", "        1.0000", "         1.00"),
                        row("  &Tue I", "        2.0000", "         2.00"),
                        at("  *Sun (derived)", 25) + "       -3.0000         1.41421        -2.12",
                        "",
                        " Seasonal (before 1990.Jan)",
                        row("  &Mon II", "        3.0000", "         3.00"),
                        row("  &Tue II", "        4.0000", "         4.00"),
                        at("  *Dec I (derived)", 25) + "       -7.0000         1.41421        -4.95",
                        R78,
                        "",
                        "  &The I values estimate the regression coefficients",
                        "   for the span of data before the change date.",
                        ""},
                       FULLNT)}));

// The one-coefficient trading-day effect, fixed, and quarterly seasonal
// effects: "Sat/Sun" at -2.5 times the coefficient, "4th".
TEST_F(TwoColumns, OneCoefficientFixedAndQuarterlySeasonal) {
  rgmdsc.sp = 4;
  rgmdsc.regset = 2;
  group("1-Coefficient Trading Day", 41, {{"Weekday", 0.2, true}});
  group("Seasonal", 2, {{"Seas1", 1.0}, {"Seas2", -3.0}});
  Sw s;
  s.lprvar = false;
  s.ludg = true;
  report(s);
  EXPECT_FALSE(runctl.errflg);
  const std::vector<std::string> want = {
      " 1-Coefficient Trading Day",
      at("   Weekday", 25) + "        0.2000" + "         (fixed)",
      at(" **Sat/Sun (derived)", 25) + "       -0.5000" + "         (fixed)",
      "",
      " Seasonal",
      at("   Seas1", 25) + "        1.0000" + "         2.44949" + "         0.41",
      at("   Seas2", 25) + "       -3.0000" + "         0.89443" + "        -3.35",
      at("  *4th (derived)", 25) + "        2.0000" + "         1.67332" + "         1.20",
      R78,
      FULLNT[0],
      FULLNT[1],
      FULLNT[2],
      "",
      " **For the one coefficient trading-day effect, the derived",
      "   parameter estimate is obtained indirectly as minus -2.5 times",
      "   the directly estimated parameter that defines the effect.",
  };
  const std::vector<std::string> got = out_lines();
  ASSERT_EQ(got.size(), 6 + want.size());
  EXPECT_EQ(std::vector<std::string>(got.begin() + 6, got.end()), want);
  const std::vector<std::string> u = udg_lines();
  std::size_t k = 0;
  while (k < u.size() && u[k].substr(0, 13) != "nregderived: ") ++k;
  ASSERT_LT(k + 2, u.size());
  EXPECT_EQ(u[k], "nregderived:   2");
  expect_key(u[k + 1], "1-Coefficient Trading Day$Sat/Sun", -0.5, 0.0, 0.0, "(fixed)");
  const double sed = 2.0 * std::sqrt(0.7);
  expect_key(u[k + 2], "Seasonal$4th", 2.0, sed, 2.0 / sed, B7);
}

// The derived seasonal coefficient is named after the last period.
class Ordinals : public Prtmdl, public ::testing::WithParamInterface<std::pair<int, const char*>> {};

TEST_P(Ordinals, NameOfTheLastPeriod) {
  rgmdsc.sp = GetParam().first;
  group("Seasonal", 2, {{"S1", 1.0}, {"S2", 1.0}});
  diagonal({1, 1});
  Sw s;
  s.lprt = false;
  s.ludg = true;
  s.lprvar = false;
  report(s);
  const std::vector<std::string> u = udg_lines();
  ASSERT_GE(u.size(), 7u);
  EXPECT_EQ(u[5], "nregderived:   1");
  EXPECT_EQ(u[6].substr(0, u[6].find(':')), std::string("Seasonal$") + GetParam().second);
}

INSTANTIATE_TEST_SUITE_P(Cases, Ordinals,
                         ::testing::Values(std::pair{12, "Dec"}, std::pair{4, "4th"}, std::pair{2, "2nd"},
                                           std::pair{3, "3rd"}, std::pair{1, "1st"}, std::pair{11, "11th"},
                                           std::pair{13, "13th"}, std::pair{21, "21st"},
                                           std::pair{6, "6th"}));

// More than four derived coefficients stop the run with the list error.
TEST_F(Prtmdl, FifthDerivedCoefficientStops) {
  for (int g = 0; g < 5; ++g) {
    const std::string t = "Seasonal " + std::to_string(g);
    const std::string c1 = "A" + std::to_string(g), c2 = "B" + std::to_string(g);
    Rgmdsc& m = rgmdsc;
    addstr(c1, PB, m.colchr, m.colptr.data(), m.ncolnm);
    addstr(c2, PB, m.colchr, m.colptr.data(), m.ncolnm);
    m.nb += 2;
    m.coltyp[static_cast<std::size_t>(m.nb - 1)] = m.coltyp[static_cast<std::size_t>(m.nb)] = 2;
    addstr(t, PGRP, m.gttchr, m.gttptr.data(), m.ngttl);
    ++m.ngrp;
    m.grpptr[static_cast<std::size_t>(m.ngrp)] = m.nb + 1;
  }
  rgmdsc.ncxy = rgmdsc.nb + 1;
  diagonal(std::vector<double>(10, 1.0));
  Sw s;
  s.lprt = false;
  s.ludg = true;
  report(s);
  EXPECT_TRUE(runctl.errflg);
  EXPECT_NE(err.text().find("Too many elements for vector."), std::string::npos);
  EXPECT_EQ(udg.text().find("nregderived"), std::string::npos);
}

// A model without ARIMA factors: the title line, the heading "Value
// (fixed)" of an estimation, a rule, the two variance lines and no
// closing rule; the save file has the variance section only.
TEST_F(Prtmdl, NoArimaFactors) {
  clrarm();
  rgmdsc.mdltxt.replace(0, 7, "(0 0 0)");
  rgmdsc.nlost = 13;
  Sw s;
  s.lsav = true;
  report(s);
  EXPECT_FALSE(runctl.errflg);
  const std::vector<std::string> want = {
      "",
      " ARIMA Model:  (0 0 0)",
      "",
      at(" Parameter", 26) + "Value (fixed)",
      R53,
      " Variance                       0.40000E-03",
      " SE of Var                      0.40000E-04",
  };
  EXPECT_EQ(out_lines(), want);
  const std::vector<std::string> est = {"$variance:", "", savfix::tabs({"mle", "+0.40000000000000E-03"}),
                                        savfix::tabs({"se", "+0.40000000000000E-04"})};
  EXPECT_EQ(lines("out.est"), est);
}

// Evaluated rather than estimated: the plain heading; with -r no blank
// line before the title.
TEST_F(Prtmdl, NoArimaFactorsEvaluated) {
  clrarm();
  rgmdsc.mdltxt.replace(0, 7, "(0 0 0)");
  rgmdsc.nlost = 13;
  pgctl.rflag = true;
  Sw s;
  s.lest = false;
  s.lcvok = false;
  report(s);
  const std::vector<std::string> want = {
      " ARIMA Model:  (0 0 0)",
      "",
      at(" Parameter", 34) + "Value",
      R37,
      " Variance                       0.40000E-03",
      " SE of Var                      0.40000E-04",
  };
  EXPECT_EQ(out_lines(), want);
}

// With the diff argument the differencing factors are listed, a one-slot
// factor with its lag tagged, a factor of two slots tagged as a whole; a
// fixed lag among estimated ones carries its own tag.
TEST_F(Prtmdl, DifferencingFactorsAndFixedLags) {
  clrarm();
  bool lok = true;
  setarm(0, 2, 2, 0, 1, 0, lok);
  ASSERT_TRUE(lok);
  Rgmdsc& m = rgmdsc;
  m.armgiv = true;
  m.nlost = 13;
  // Slots: (1 - B)^2 = 1 - 2B + B^2 as lags 1, 2; 1 - B^12; MA lags 1, 2
  // (lag 2 fixed).
  std::vector<int> ma;
  for (int s = 1; s < m.fptr[static_cast<std::size_t>(m.nfct)]; ++s)
    if (!m.armfix[static_cast<std::size_t>(s)]) ma.push_back(s);
  ASSERT_EQ(ma.size(), 2u);
  rgmnum.armcof[static_cast<std::size_t>(ma[0])] = 0.3;
  rgmnum.armcof[static_cast<std::size_t>(ma[1])] = -0.2;
  m.armfix[static_cast<std::size_t>(ma[1])] = true;
  m.nestpa = 1;
  jacmat[1] = 25.0;
  Sw s;
  s.lprvar = false;
  s.lsav = true;
  report(s);
  EXPECT_FALSE(runctl.errflg);
  const std::string fx16(16, ' ');
  const std::vector<std::string> want = {
      " Estimation converged in    0 ARMA iterations,    0 function evaluations.",
      "",
      " ARIMA Model:  (0 2 2)(0 1 0)",
      at("", 47) + "Standard",
      at(at(" Parameter", 31) + "Estimate", 49) + "Errors",
      R53,
      at(" Nonseasonal Difference", 45) + "(fixed)",
      "   Lag  1                       2.0000" + fx16,
      "   Lag  2                      -1.0000" + fx16,
      "",
      at(" Seasonal Difference", 45) + B7,
      "   Lag 12                       1.0000         (fixed)",
      "",
      at(" Nonseasonal MA", 45) + B7,
      "   Lag  1                       0.3000         0.10000",
      "   Lag  2                      -0.2000         (fixed)",
  };
  EXPECT_EQ(out_lines(), want);
  const std::vector<std::string> est = lines("out.est");
  ASSERT_EQ(est.size(), 13u);
  using savfix::tabs;
  EXPECT_EQ(est[5], tabs({"Difference", "Nonseasonal", "01", "02", "-0.10000000000000E+01",
                          "+0.00000000000000E+00", B7}));
  EXPECT_EQ(est[6], tabs({"Difference", "Seasonal", "12", "12", "+0.10000000000000E+01",
                          "+0.00000000000000E+00", "(fixed)"}));
  EXPECT_EQ(est[8], tabs({"MA", "Nonseasonal", "01", "02", "-0.20000000000000E+00",
                          "+0.00000000000000E+00", "(fixed)"}));
}

// The convergence lines: a blank line before them when the iterations
// were printed, the note of more than 200 iterations on the output (not
// with -n) and always on the error file; nothing of them in a silent
// re-run.
struct ConvCase {
  const char* what;
  bool lprt, lpritr, noprnt, auxpas;
  int nlitr;
  std::string out, err;
  bool keys;  // niter and nfev among the keys
};

const std::string NOTE =
    " NOTE: Maximization of the AR(I)MA model likelihood has required more\n"
    "       than 200 iterations.  This could indicate that the model is\n"
    "       inadequate for the data.\n";

class Convergence : public Prtmdl, public ::testing::WithParamInterface<ConvCase> {};

TEST_P(Convergence, Lines) {
  const ConvCase& c = GetParam();
  rgmdsc.nestpa = 1;
  rgmnum.nlitr = c.nlitr;
  rgmnum.nfeval = 1234;
  runctl.noprnt = c.noprnt;
  runctl.auxpas = c.auxpas;
  Sw s;
  s.lprt = c.lprt;
  s.lpritr = c.lpritr;
  s.lprvar = false;
  s.ludg = true;
  report(s);
  EXPECT_EQ(out.text(), c.out) << c.what;
  EXPECT_EQ(err.text(), c.err) << c.what;
  const std::vector<std::string> u = udg_lines();
  const std::vector<std::string> head(u.begin(), u.begin() + std::min<long>(4, static_cast<long>(u.size())));
  if (c.keys) {
    EXPECT_EQ(head, (std::vector<std::string>{"steplength:  0.10000000000000E-02", "converged: yes",
                                              "niter: " + std::to_string(c.nlitr), "nfev: 1234"}));
  } else if (c.auxpas) {
    EXPECT_EQ(u[0], "nreg:   0");
  }
}

const std::string CONV = " Estimation converged in  201 ARMA iterations, 1234 function evaluations.\n";
INSTANTIATE_TEST_SUITE_P(
    Cases, Convergence,
    ::testing::Values(ConvCase{"iterations printed", false, true, false, false, 201, "\n" + CONV + NOTE, NOTE, true},
                      ConvCase{"printed", true, false, false, false, 201, CONV + NOTE, NOTE, true},
                      ConvCase{"-n", false, false, true, false, 201, "", NOTE, true},
                      ConvCase{"silent re-run", true, true, false, true, 201, "", "", false}));

// A history analysis keeps the save file open across its passes: each
// pass appends its sections and its model span, and " -----" when the
// analysis is not transparent.  After the pool closed every unit, a
// later pass writes nowhere.
TEST_F(Prtmdl, SaveFileAcrossHistoryPasses) {
  clrarm();
  rgmdsc.nlost = 13;
  estopt.mdlbeg = {1990, 1};
  estopt.mdlend = {2007, 9};
  hstopt.hsttrn = false;
  Sw s;
  s.lprt = false;
  s.lsav = true;
  runctl.histst = HSTREQ;
  report(s);
  runctl.histst = HSTRUN;
  estopt.mdlend = {2007, 10};
  report(s);
  EXPECT_FALSE(runctl.errflg);
  const std::vector<std::string> var = {"$variance:", "", savfix::tabs({"mle", "+0.40000000000000E-03"}),
                                        savfix::tabs({"se", "+0.40000000000000E-04"})};
  std::vector<std::string> want = var;
  want.push_back("$modelspan: 1990.Jan to 2007.Sep");
  want.push_back(" -----");
  want.insert(want.end(), var.begin(), var.end());
  want.push_back("$modelspan: 1990.Jan to 2007.Oct");
  want.push_back(" -----");
  fclose(-1);
  EXPECT_EQ(lines("out.est"), want);

  // The pool gives the unit to another file: the next pass leaves it alone.
  int u = 0;
  bool ok = false;
  fopen((dir / "other.txt").string(), "other", "UNKNOWN", u, ok);
  ASSERT_TRUE(ok);
  report(s);
  fclose(u);
  EXPECT_EQ(file("other.txt"), "");
  EXPECT_EQ(lines("out.est"), want);
}

// The graphics copy goes to the graphics folder, gets the same sections
// but no model span, and is closed with the call.
TEST_F(Prtmdl, GraphicsCopy) {
  const savfix::fs::path g = dir / "gr";
  savfix::fs::create_directories(g);
  const std::string gb = (g / "out").string();
  fnames.gbase = gb + std::string(PFILNM - gb.size(), ' ');
  filpool.ngbase = static_cast<int>(gb.size());
  clrarm();
  rgmdsc.nlost = 13;
  estopt.mdlbeg = {1990, 1};
  estopt.mdlend = {2007, 9};
  runctl.sspst = SSPREQ;
  Sw s;
  s.lprt = false;
  s.lsav = true;
  s.lgraph = true;
  report(s);
  EXPECT_FALSE(runctl.errflg);
  EXPECT_EQ(uunitof((g / "out.est").string()), -1);
  const std::vector<std::string> var = {"$variance:", "", savfix::tabs({"mle", "+0.40000000000000E-03"}),
                                        savfix::tabs({"se", "+0.40000000000000E-04"})};
  EXPECT_EQ(lines("gr/out.est"), var);
  fclose(-1);
  std::vector<std::string> want = var;
  want.push_back("$modelspan: 1990.Jan to 2007.Sep");
  EXPECT_EQ(lines("out.est"), want);
}

}  // namespace
