// The irregular-regression report on small models set up in the store,
// X'X diagonal so that (X'X)^-1 and the standard errors are worked out by
// hand: se = sqrt(sigsq / d), the derived Sun of a six-day group minus the
// sum with variance 6 sigsq / d, the one-coefficient derived -2.5 b.  The
// golden files (tests/golden/tessel/xrg_*.txt) were written from the
// report's layout line by line: rules of one blank and 78 or 37 dashes,
// values from column 25 in F14.4, standard errors F16.5, t-values F13.2,
// the save file and keys TAB- or blank-separated signed E22.15 fields.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <string>
#include <vector>

#include "core/filpool.h"
#include "core/runrec.h"
#include "hvlimits.h"
#include "output/prtfix.h"
#include "output/tblcat.h"
#include "records/optrec.h"
#include "records/rgmodel.h"
#include "tessel/xrgfix.h"
#include "tessel/xrgreg.h"

namespace {

using namespace hv;

constexpr int TBLC15 = 222;  // tesselreg

class Prtxrg : public xrgfix::XrgTest {
 protected:
  void SetUp() override {
    XrgTest::SetUp();
    rgmdsc.nspobs = 120;
    rgmnum.sigsq = 0.0004;
    rgmnum.estok = true;
    xrgopt.xspbeg = {1990, 1};
    xrgopt.xspend = {1999, 12};
  }
  // X'X = diag(d), the series orthogonal to X with unit RSS: the factor is
  // diag(sqrt d, 1).
  static void diagonal(const std::vector<double>& d) {
    const int n = static_cast<int>(d.size()) + 1;
    for (int j = 1; j <= n; ++j)
      for (int i = 1; i <= j; ++i)
        rgmnum.xpxpk[static_cast<std::size_t>(i + j * (j - 1) / 2)] =
            i != j ? 0.0 : j < n ? std::sqrt(d[static_cast<std::size_t>(j - 1)]) : 1.0;
  }
  // Trading day, two single holidays, two AOs.
  static void main_model() {
    group("Trading Day", 4,
          {{"Mon", 0.01}, {"Tue", -0.02}, {"Wed", 0.003}, {"Thu", 0.004}, {"Fri", -0.005}, {"Sat", 0.006}});
    group("Easter[8]", 10, {{"Easter[8]", 0.03}});
    group("Labor[8]", 11, {{"Labor[8]", -0.012}});
    group("AO1995.Jan", 13, {{"AO1995.Jan", 0.12}});
    group("AO1996.Mar", 13, {{"AO1996.Mar", -0.05}});
    diagonal({64, 64, 64, 64, 64, 64, 25, 16, 100, 100});
  }
  std::string saved() const { return file("out.c15"); }
};

TEST_F(Prtxrg, StandardErrorsDerivedSunAndGroupTest) {
  main_model();
  int fh = 0;
  prtxrg(false, true, true, false, false, TBLC15, fh, true);
  ASSERT_FALSE(runctl.errflg);
  prtfix::expect_golden(out.text(), "xrg_main.txt", "tessel");
  prtfix::expect_golden(saved(), "xrg_main.c15", "tessel");
  EXPECT_EQ(fh, 0);  // closed in a plain run
  // The keys; the chi-squared line carries the upper tail of 6
  // degrees of freedom at 93.76, e^(-x/2) (1 + x/2 + (x/2)^2 / 2).
  const std::string k = udg.text();
  const std::size_t c = k.find("chi$Trading Day: ");
  ASSERT_NE(c, std::string::npos);
  prtfix::expect_golden(k.substr(0, c), "xrg_main.udg", "tessel");
  const std::string line = k.substr(c, k.find('\n', c) - c);
  ASSERT_EQ(line.size(), 17u + 4 + 2 * 23);
  EXPECT_EQ(line.substr(17, 4), "   6");
  const double x = 93.76, h = x / 2.0;
  EXPECT_NEAR(std::strtod(line.substr(22, 22).c_str(), nullptr), x, 1e-9);
  EXPECT_NEAR(std::strtod(line.substr(45, 22).c_str(), nullptr), std::exp(-h) * (1 + h + h * h / 2),
              1e-12);  // the tail itself is chiprb's, tested with it
  EXPECT_EQ(line.substr(21, 1), " ");
}

TEST_F(Prtxrg, SingularFitHasTheNarrowTableOnly) {
  main_model();
  rgmnum.estok = false;
  rgmnum.sigsq = 0.0;
  int fh = 0;
  prtxrg(false, true, false, false, false, TBLC15, fh, false);
  ASSERT_FALSE(runctl.errflg);
  prtfix::expect_golden(out.text(), "xrg_singular.txt", "tessel");
}

TEST_F(Prtxrg, OneCoefficientRegimesAndFixedColumns) {
  group("1-Coefficient Trading Day", 41, {{"Weekday", 0.004}});
  group("Trading Day (before 1995.Jan)", 21,
        {{"Mon I", 0.01}, {"Tue I", -0.02}, {"Wed I", 0.003}, {"Thu I", 0.004}, {"Fri I", -0.005},
         {"Sat I", 0.006}});
  group("Trading Day (change for after 1995.Jan)", 32,
        {{"Mon II", 0.002}, {"Tue II", 0.001}, {"Wed II", -0.001}, {"Thu II", 0.0}, {"Fri II", 0.003},
         {"Sat II", -0.004}});
  group("User-defined", 18, {{"x1", 1.5, true}, {"x2", -0.25}});
  rgmdsc.regset = 2;
  // The fixed column has no row in (X'X)^-1: 15 estimated columns.
  diagonal({64, 64, 64, 64, 64, 64, 64, 64, 64, 64, 64, 64, 64, 16});
  int fh = 0;
  prtxrg(false, true, false, false, false, TBLC15, fh, false);
  ASSERT_FALSE(runctl.errflg);
  prtfix::expect_golden(out.text(), "xrg_regimes.txt", "tessel");
}

// With sliding spans requested the block ends with its span and stays open.
TEST_F(Prtxrg, SlidingSpansLeaveTheSaveFileOpen) {
  main_model();
  runctl.sspst = SSPREQ;
  int fh = 0;
  prtxrg(false, false, true, false, false, TBLC15, fh, false);
  ASSERT_FALSE(runctl.errflg);
  EXPECT_GT(fh, 0);
  EXPECT_TRUE(out.text().empty());
  // A span's re-run appends its own block to the open file.
  runctl.sspst = SSPRUN;
  xrgopt.xspbeg = {1990, 1};
  xrgopt.xspend = {1996, 12};
  const int fh1 = fh;
  prtxrg(false, false, true, false, false, TBLC15, fh, false);
  ASSERT_FALSE(runctl.errflg);
  EXPECT_EQ(fh, fh1);
  hv::fclose(fh);
  const std::vector<std::string> l = lines("out.c15");
  const std::size_t nblk = 14 + 2 + 2;  // estimates, variance, span lines
  ASSERT_EQ(l.size(), 2 * nblk);
  EXPECT_EQ(l[0], "$regression:");
  EXPECT_EQ(l[nblk - 2], "$tesselregression$span: 1990.Jan to 1999.Dec");
  EXPECT_EQ(l[nblk - 1], " -----");
  EXPECT_EQ(l[nblk], "$regression:");
  EXPECT_EQ(l[l.size() - 2], "$tesselregression$span: 1990.Jan to 1996.Dec");
  EXPECT_EQ(l.back(), " -----");
  EXPECT_EQ(l[l.size() - 3].substr(0, 4), "ols\t");
}

// The covariance file of the irregular regression: column 2 fixed, the
// heading names var1 and var3; under two columns no file.
TEST_F(Prtxrg, CovarianceFile) {
  group("User-defined", 18, {{"x1", 1.0}, {"x2", 2.0, true}, {"x3", 3.0}});
  rgmdsc.regset = 2;
  diagonal({4, 16});
  int fh = 0;
  prtxrg(false, false, false, false, true, TBLC15, fh, false);
  ASSERT_FALSE(runctl.errflg);
  const std::vector<std::string> l = lines("out.xrc");
  ASSERT_EQ(l.size(), 4u);
  EXPECT_EQ(l[0], "variable\tvar1\tvar3");
  // s = n sigsq / (n - p) with n = 120, p = 2: the rows cov / d times s.
  const double s = 120.0 * 0.0004 / 118.0;
  const std::string r1 = l[2];
  EXPECT_EQ(r1.substr(0, 3), "x1\t");
  EXPECT_NEAR(std::strtod(r1.substr(3).c_str(), nullptr), s / 4.0, 1e-15);
  TearDown();
  SetUp();
  group("User-defined", 18, {{"x1", 1.0}});
  diagonal({4});
  prtxrg(false, false, false, false, true, TBLC15, fh, false);
  EXPECT_FALSE(exists("out.xrc"));
}

}  // namespace
