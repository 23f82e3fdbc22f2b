// Pass 0, the leap-year prior factors it takes out, the constant test and
// the deletion of identified outliers.  The t-values of pass 0 are set by
// hand: with the factor of the cross products the identity and sigsq 1,
// a coefficient's t-value is the coefficient itself and the derived
// coefficient of a group of k columns has t = -(sum of them) / sqrt(k).
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <string_view>

#include "amdfix.h"
#include "automdl/amdfit.h"
#include "automdl/pass0.h"
#include "core/runrec.h"
#include "core/strlst.h"
#include "records/optrec.h"
#include "records/rgmodel.h"
#include "records/serarr.h"
#include "records/serspn.h"
#include "regarima/armops.h"
#include "regarima/rgvars.h"

namespace {

using namespace hv;

class Pass0 : public amdfix::AmdTest {
 protected:
  void SetUp() override {
    AmdTest::SetUp();
    series(amdfix::read_values("series/ukdriverdeaths.dat"), 12, true);
    clrarm();
    bool lok = true;
    setarm(0, 1, 1, 0, 1, 1, lok);
    ASSERT_TRUE(lok);
    aicopt.aictd = 1;
    aicopt.aiceas = true;
  }
  // The regressors: trading day (6), leap year, Easter[8], constant.
  void regressors(bool ltd = true, bool leas = true, bool lcon = true) {
    const Date none{NOTSET, NOTSET};
    if (ltd) {
      addtd(0, none, 0, 12, 1);
      addlom(none, 0, 12, 3);
    }
    if (leas) addeas(8, 0, 1);
    if (lcon) adrgef(DNOTST, "Constant", "Constant", 1, false, false);
    ASSERT_FALSE(runctl.errflg);
    amdmat(y.data(), ny, nrow);
    ASSERT_FALSE(runctl.errflg);
    // The identity factor of [X y]'[X y] and sigsq 1.
    const int n = rgmdsc.nb + 1;
    for (int j = 1; j <= n; ++j)
      for (int i = 1; i <= j; ++i) rgmnum.xpxpk[static_cast<std::size_t>(i + j * (j - 1) / 2)] = i == j ? 1.0 : 0.0;
    rgmnum.sigsq = 1.0;
    for (int c = 1; c <= rgmdsc.nb; ++c) rgmnum.regcof[static_cast<std::size_t>(c)] = 5.0;
  }
  int group(std::string_view t) {
    return fndnam(true, rgmdsc.gttchr, rgmdsc.gttptr.data(), 1, rgmdsc.ngttl, t);
  }
  // The coefficients (t-values) of the group titled t (leading part).
  void tvals(std::string_view t, std::initializer_list<double> v) {
    const int g = group(t);
    ASSERT_GT(g, 0) << t;
    int c = rgmdsc.grpptr[static_cast<std::size_t>(g - 1)];
    for (double x : v) rgmnum.regcof[static_cast<std::size_t>(c++)] = x;
  }
  int run(bool lfinal) {
    int ndel = 0;
    pass0(y.data(), ny, nrow, ndel, lfinal, true);
    return ndel;
  }
  static std::string line(const char* kind) {
    return std::string("     Deleted ") + kind + " regressor(s) due to insignificant t-value.\n";
  }
};

TEST_F(Pass0, NoGroupChangesNothing) {
  nrow = -1;
  EXPECT_EQ(run(false), 0);
  EXPECT_EQ(nrow, -1);  // the matrix is not rebuilt
  EXPECT_EQ(out.text(), "");
}

TEST_F(Pass0, TradingDayFamily) {
  struct Case {
    const char* what;
    double td[6];
    double lpy;
    bool deleted;
  } cases[] = {
      // Every coefficient small, derived t 0: the whole family goes.
      {"all small", {1.0, -1.0, 1.0, -1.0, 0.5, -0.5}, 0.3, true},
      // The leap-year coefficient of the family is significant.
      {"leap year significant", {1.0, -1.0, 1.0, -1.0, 0.5, -0.5}, 2.0, false},
      // The derived coefficient: -6 / sqrt(6) = -2.449.
      {"derived significant", {1.0, 1.0, 1.0, 1.0, 1.0, 1.0}, 0.3, false},
      // One coefficient at exactly 1.96 counts.
      {"one at 1.96", {1.96, -1.0, 0.0, 0.0, 0.0, -0.5}, 0.3, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    SetUp();
    amdopt.amchmu = false;
    aicopt.aictdc = 1;
    regressors(true, false, false);
    tvals("Trading Day", {c.td[0], c.td[1], c.td[2], c.td[3], c.td[4], c.td[5]});
    tvals("Leap Year", {c.lpy});
    const std::size_t at = out.text().size();
    const int ndel = run(false);
    ASSERT_FALSE(runctl.errflg);
    EXPECT_EQ(ndel, c.deleted ? 1 : 0);
    EXPECT_EQ(rgmdsc.nb, c.deleted ? 0 : 7);
    EXPECT_EQ(aicopt.aictdc, c.deleted ? 0 : 1);
    EXPECT_EQ(out.text().substr(at), c.deleted ? line("trading day") : "");
    if (c.deleted) {
      EXPECT_EQ(nrow, rgmnum.nrxy);
    }
  }
}

TEST_F(Pass0, EasterConstantAndTheirSwitches) {
  // Easter |t| 1.5 and a constant of |t| 1.5: the first form deletes both
  // (1.96), the final one only Easter (armalimit 1.0).
  for (bool lfinal : {false, true}) {
    SCOPED_TRACE(lfinal);
    SetUp();
    aicopt.aiearz = 8;
    regressors();
    tvals("Easter", {1.5});
    tvals("Constant", {-1.5});
    const std::size_t at = out.text().size();
    const int ndel = run(lfinal);
    ASSERT_FALSE(runctl.errflg);
    EXPECT_EQ(ndel, lfinal ? 1 : 2);
    EXPECT_EQ(group("Easter"), 0);
    EXPECT_EQ(aicopt.aiearz, 0);
    EXPECT_EQ(group("Constant") > 0, lfinal);
    EXPECT_EQ(group("Trading Day") > 0, true);
    EXPECT_EQ(out.text().substr(at), lfinal ? line("Easter") : line("Easter") + line("constant"));
  }
  // Untested: trading day without aictest, Easter without it, the
  // constant with checkmu=no.
  SetUp();
  aicopt.aictd = 0;
  aicopt.aiceas = false;
  amdopt.amchmu = false;
  regressors();
  tvals("Trading Day", {0, 0, 0, 0, 0, 0});
  tvals("Leap Year", {0});
  tvals("Easter", {0});
  tvals("Constant", {0});
  EXPECT_EQ(run(false), 0);
  EXPECT_EQ(rgmdsc.nb, 9);
}

TEST_F(Pass0, LeapYearPriorFactorsTakenOut) {
  // A log series whose trading day carried the leap year as prior
  // factors (all 1 here): deleting trading day makes the series the log
  // of the data times the leap-year ratio factors, 29/28.25 in a leap
  // February, 28/28.25 in another, 1 elsewhere, and the prior factors
  // their inverses.
  regressors(true, false, false);
  tvals("Trading Day", {0, 0, 0, 0, 0, 0});
  tvals("Leap Year", {0});
  const std::vector<double> v = amdfix::read_values("series/ukdriverdeaths.dat");
  rgmdsc.mspbeg = {1969, 1};
  for (std::size_t i = 1; i < v.size(); ++i) serorg[i] = v[i];
  estopt.spnidx = 1;
  priadj.prfbeg = 1;
  priadj.prfdat = {1969, 1};
  priadj.prfnob = ny;
  rngend(priadj.prfend, PLEN);
  for (int i = 1; i <= PLEN; ++i) priadj.prfact[static_cast<std::size_t>(i)] = 1.0;
  priadj.tdlpyr = true;
  trnopt.trnfun = 1;
  trnopt.trnpow = 0.0;
  trnopt.pradj = 4;
  trnopt.lpyprs = true;
  extpos.fbcpos = 1;
  amdopt.amchmu = false;
  EXPECT_EQ(run(false), 1);
  ASSERT_FALSE(runctl.errflg);
  EXPECT_FALSE(priadj.tdlpyr);
  EXPECT_EQ(trnopt.pradj, 0);
  EXPECT_FALSE(trnopt.lpyprs);
  for (int i = 1; i <= ny; ++i) {
    const int yr = 1969 + (i - 1) / 12, mo = (i - 1) % 12 + 1;
    const bool leap = yr % 4 == 0 && (yr % 100 != 0 || yr % 400 == 0);
    const double f = mo != 2 ? 1.0 : (leap ? 29.0 : 28.0) / 28.25;
    EXPECT_NEAR(y[static_cast<std::size_t>(i)], std::log(v[static_cast<std::size_t>(i)] * f), 1e-12) << i;
    EXPECT_NEAR(priadj.prfact[static_cast<std::size_t>(i)], 1.0 / f, 1e-12) << i;
    EXPECT_NEAR(serarr.a2[static_cast<std::size_t>(i)], 1.0 / f, 1e-12) << i;
  }
}

TEST_F(Pass0, DlsregDeletesOnlyIdentifiedOutliers) {
  adrgef(DNOTST, "AO1990.Mar", "User-defined Outliers", 13, false, false);
  adrgef(DNOTST, "AO1991.Mar", "Automatically Identified Outliers", 16, false, false);
  adrgef(DNOTST, "LS1992.Jun", "Automatically Identified Outliers", 17, false, false);
  adrgef(DNOTST, "TC1993.Jan", "Automatically Identified Outliers", 40, false, false);
  adrgef(DNOTST, "Constant", "Constant", 1, false, false);
  ASSERT_FALSE(runctl.errflg);
  rgmdsc.nautol = 3;
  dlsreg(0);
  ASSERT_FALSE(runctl.errflg);
  EXPECT_EQ(rgmdsc.nb, 2);
  EXPECT_EQ(rgmdsc.nautol, 0);
  for (int c = 1; c <= rgmdsc.nb; ++c) {
    const int t = rgmdsc.coltyp[static_cast<std::size_t>(c)];
    EXPECT_TRUE(t == 13 || t == 1) << t;
  }
}

}  // namespace

namespace {

using namespace hv;

// chkmu on the walk of idrw.dat with a drift of 0.01 added to each
// difference, model (0 1 1): R's stats::arima (ML, explicit first
// differences, with mean) gives the mean 0.1072 with t 1.79, between the
// later-pass limit 1.6 and the first limit 1.96.  The drift walk
// (iddrift.dat) has t 7.66 by the same fit.
class Chkmu : public amdfix::AmdTest {
 protected:
  void walk(const char* file, double drift, bool lcon) {
    set_defaults();
    setmdl_reset();
    series(amdfix::read_values(file), 12, false);
    for (int i = 1; i <= ny; ++i) y[static_cast<std::size_t>(i)] += drift * i;
    clrarm();
    bool lok = true;
    setarm(0, 1, 1, 0, 0, 0, lok);
    ASSERT_TRUE(lok);
    if (lcon) adrgef(DNOTST, "Constant", "Constant", 1, false, false);
  }
  bool has_constant() {
    return rgmdsc.ngttl > 0 && fndnam(false, rgmdsc.gttchr, rgmdsc.gttptr.data(), 1, rgmdsc.ngttl, "Constant") > 0;
  }
};

TEST_F(Chkmu, LimitByPass) {
  struct Case {
    const char* file;
    double drift;
    bool lcon, lpass, kept;
  } cases[] = {
      {"automdl/idrw.dat", 0.01, false, true, true},
      {"automdl/idrw.dat", 0.01, false, false, false},
      {"automdl/idrw.dat", 0.01, true, false, false},
      {"automdl/iddrift.dat", 0.0, false, false, true},
      {"automdl/iddrift.dat", 0.0, true, true, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.file) + (c.lcon ? " with" : " without") + (c.lpass ? " later" : " first"));
    walk(c.file, c.drift, c.lcon);
    const std::size_t at = out.text().size();
    chkmu(y.data(), ny, res.data(), nobs, nres, nrow, c.lpass, true);
    ASSERT_FALSE(runctl.errflg);
    EXPECT_EQ(has_constant(), c.kept);
    EXPECT_EQ(rgmdsc.nb, c.kept ? 1 : 0);
    EXPECT_EQ(nrow, rgmnum.nrxy);
    // The line only for a constant the model had on entry.
    const bool said = out.text().find("  Constant term removed from model\n", at) != std::string::npos;
    EXPECT_EQ(said, c.lcon && !c.kept);
  }
}

TEST_F(Chkmu, NonConvergenceIsANote) {
  walk("automdl/idrw.dat", 0.01, true);
  estopt.maxitr = 1;  // cannot converge in one step
  rgmdsc.tol = 1e-12;
  rgmdsc.nltol = 1e-12;
  rgmdsc.nltolc = 1e-12;
  chkmu(y.data(), ny, res.data(), nobs, nres, nrow, true, true);
  ASSERT_FALSE(runctl.errflg);
  const std::string note =
      "\n NOTE: Cannot perform test for constant term:\n"
      "       Model estimation does not converge when constant term added.\n\n"
      "       Constant term will not be included in regARIMA model\n\n";
  EXPECT_NE(out.text().find(note + "  Constant term removed from model\n"), std::string::npos) << out.text();
  EXPECT_NE(err.text().find(note), std::string::npos) << err.text();
  EXPECT_FALSE(has_constant());
}

}  // namespace
