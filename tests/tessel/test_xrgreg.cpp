// The estimation step of the irregular regression on small matrices whose
// fits are worked out by hand: least squares of a straight line and of an
// exact fit, the Gaussian log likelihood -(ln(2 pi s2) + 1) n / 2, the
// AICC -2 (L - p n / (n - p - 1)); the dependent variable of each mode
// from the month lengths of a leap-year February; the residuals of the
// nonlinear holiday model; and the conditions of the nonlinear step.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <string>
#include <vector>

#include "core/runrec.h"
#include "hvlimits.h"
#include "records/mastat.h"
#include "records/optrec.h"
#include "records/rgmodel.h"
#include "records/serarr.h"
#include "records/serspn.h"
#include "regarima/regvar.h"
#include "regarima/rgeff.h"
#include "regarima/rgvars.h"
#include "tessel/calmon.h"
#include "tessel/xrgreg.h"
#include "xrgfix.h"

namespace {

using namespace hv;

class Regtessel : public xrgfix::XrgTest {};

// y = 2 x1 - 3 x2 exactly.
TEST_F(Regtessel, ExactFit) {
  group("x1", 18, {{"x1"}});
  group("x2", 18, {{"x2"}});
  rows({{1, 1, -1}, {2, 0, 4}, {3, 2, 0}, {4, 1, 5}, {5, 3, 1}});
  std::array<double, PLEN + 1> res{};
  regtessel(res.data());
  ASSERT_FALSE(runctl.errflg);
  EXPECT_EQ(rgmnum.esterr, 0);
  EXPECT_NEAR(rgmnum.regcof[1], 2.0, 1e-12);
  EXPECT_NEAR(rgmnum.regcof[2], -3.0, 1e-12);
  for (int i = 1; i <= 5; ++i) EXPECT_NEAR(res[static_cast<std::size_t>(i)], 0.0, 1e-12);
  EXPECT_EQ(rgmnum.sigsq, 0.0);
  EXPECT_EQ(rgmnum.loglik, 0.0);
  double aicc = 0.0;
  irraic(aicc, 0);
  EXPECT_EQ(aicc, DNOTST);  // no variance
}

// y = (1, 2, 4, 3, 5) on a constant and x = 1 .. 5: slope Sxy / Sxx =
// 9 / 10, intercept 3 - 0.9 * 3 = 0.3, residuals (-0.2, -0.1, 1, -0.9,
// 0.2), RSS 1.9, s2 = 1.9 / 5.
TEST_F(Regtessel, StraightLine) {
  group("Constant", 1, {{"Constant"}});
  group("x", 18, {{"x"}});
  rows({{1, 1, 1}, {1, 2, 2}, {1, 3, 4}, {1, 4, 3}, {1, 5, 5}});
  std::array<double, PLEN + 1> res{};
  regtessel(res.data());
  ASSERT_FALSE(runctl.errflg);
  EXPECT_NEAR(rgmnum.regcof[1], 0.3, 1e-12);
  EXPECT_NEAR(rgmnum.regcof[2], 0.9, 1e-12);
  const double want[] = {0, -0.2, -0.1, 1.0, -0.9, 0.2};
  double ss = 0.0;
  for (int i = 1; i <= 5; ++i) {
    EXPECT_NEAR(res[static_cast<std::size_t>(i)], want[i], 1e-12);
    ss += res[static_cast<std::size_t>(i)] * res[static_cast<std::size_t>(i)];
  }
  EXPECT_NEAR(ss, 1.9, 1e-12);
  EXPECT_NEAR(rgmnum.sigsq, 0.38, 1e-12);
  EXPECT_NEAR(rgmnum.loglik, -4.675733, 1e-6);
  EXPECT_NEAR(rgmnum.xpxpk[6], std::sqrt(1.9), 1e-12);  // root RSS
  EXPECT_EQ(rgmnum.nfeval, 4);
  double aicc = 0.0;
  irraic(aicc, 0);
  EXPECT_NEAR(aicc, 39.351465, 1e-6);
  // A fixed coefficient lowers p to 2: -2 (L - 2 * 5 / 2).
  rgmdsc.colfix[2] = true;
  irraic(aicc, 0);
  EXPECT_NEAR(aicc, -2.0 * (rgmnum.loglik - 5.0), 1e-9);
  rgmnum.estok = false;
  irraic(aicc, 0);
  EXPECT_EQ(aicc, DNOTST);
}

// Row 3 (x 3, y 4) excluded: x = (1, 2, 4, 5), y = (1, 2, 3, 5), slope
// 9 / 10, intercept 0.05, RSS 0.65 over n_e = 4.
TEST_F(Regtessel, ExcludedRowShortensTheFit) {
  group("Constant", 1, {{"Constant"}});
  group("x", 18, {{"x"}});
  rows({{1, 1, 1}, {1, 2, 2}, {1, 3, 4}, {1, 4, 3}, {1, 5, 5}});
  xrgexc.nxexcl = 1;
  xrgexc.xexcl[3] = true;
  std::array<double, PLEN + 1> res{};
  regtessel(res.data());
  ASSERT_FALSE(runctl.errflg);
  EXPECT_NEAR(rgmnum.regcof[1], 0.05, 1e-12);
  EXPECT_NEAR(rgmnum.regcof[2], 0.9, 1e-12);
  const double want[] = {0, 0.05, 0.15, -0.65, 0.45};
  for (int i = 1; i <= 4; ++i) EXPECT_NEAR(res[static_cast<std::size_t>(i)], want[i], 1e-12);
  EXPECT_NEAR(rgmnum.sigsq, 0.65 / 4.0, 1e-12);
  EXPECT_NEAR(rgmnum.loglik, -(std::log(2.0 * M_PI * 0.1625) + 1.0) * 2.0, 1e-9);
  // The matrix itself is untouched.
  EXPECT_EQ(rgmnum.regmat[9], 4.0);
  double aicc = 0.0;
  irraic(aicc, 1);  // n = 4 = p + 1
  EXPECT_EQ(aicc, DNOTST);
}

TEST_F(Regtessel, NoRegressorLeavesTheDependent) {
  rgmdsc.nb = 0;
  rgmdsc.ncxy = 1;
  rows({{1}, {-2}, {2}, {4}});
  std::array<double, PLEN + 1> res{};
  regtessel(res.data());
  ASSERT_FALSE(runctl.errflg);
  const double y[] = {0, 1, -2, 2, 4};
  for (int i = 1; i <= 4; ++i) EXPECT_EQ(res[static_cast<std::size_t>(i)], y[i]);
  EXPECT_NEAR(rgmnum.xpxpk[1], 5.0, 1e-12);  // sqrt(25)
  EXPECT_NEAR(rgmnum.sigsq, 25.0 / 4.0, 1e-12);
  EXPECT_NEAR(rgmnum.loglik, -(std::log(2.0 * M_PI * 6.25) + 1.0) * 2.0, 1e-9);
}

TEST_F(Regtessel, SingularMatrix) {
  group("x1", 18, {{"x1"}});
  group("x2", 18, {{"x2"}});
  rows({{1, 2, 1}, {2, 4, 3}, {3, 6, 2}, {4, 8, 5}});
  std::array<double, PLEN + 1> res{};
  regtessel(res.data());
  EXPECT_FALSE(runctl.errflg);  // the caller reports it
  EXPECT_EQ(rgmnum.esterr, 2);
  EXPECT_FALSE(rgmnum.estok);
  EXPECT_GT(rgmnum.olsrnk, 0);
  rgmnum.sigsq = 1.0;  // even with a variance left from before
  double aicc = 0.0;
  irraic(aicc, 0);
  EXPECT_EQ(aicc, DNOTST);
}

TEST_F(Regtessel, MatrixBeyondItsRoomEndsTheRun) {
  rgmdsc.nspobs = 1800;
  rgmdsc.nb = 81;  // set up directly: n k = 147,600
  rgmdsc.ncxy = 82;
  std::array<double, PLEN + 1> res{};
  regtessel(res.data());
  EXPECT_TRUE(runctl.errflg);
  const std::string line = " ERROR: Work array too small,1800*  82>145800.\n";
  // Screen and error file share the capture here: the blank line and the
  // message on each.
  EXPECT_EQ(err.text(), "\n" + line + "\n" + line);
}

// Month lengths of 2000: position 2 is the leap-year February (L 29,
// L* 28.25, D 0.75), m = 30.4375.
class Lomirr : public xrgfix::XrgTest {
 protected:
  void SetUp() override {
    XrgTest::SetUp();
    mntype(12, 1, Date{2000, 1}, 1, 24, 1, 0, 1, 0, 0, 0);
  }
};

TEST_F(Lomirr, EveryModeOnALeapFebruary) {
  struct Case {
    const char* what;
    bool psadd;
    int mode, tdgrp;
    bool umflag;
    int ptdsta;
    double want;
  };
  const double y = 1.02;
  const Case cases[] = {
      {"multiplicative with td", false, 0, 1, false, 0, y * 28.25 - 29.0},
      {"multiplicative, prior weights", false, 0, 1, false, 3, y * 28.25 - 28.25},
      {"multiplicative without td", false, 0, 0, false, 0, y - 1.0},
      {"pseudo-additive with td", true, 0, 1, false, 0, (y - 1.0) * 30.4375 - 0.75},
      {"pseudo-additive without td", true, 0, 0, false, 0, y - 1.0},
      {"log-additive with td", false, 2, 1, false, 0, (1.0 + y) * 28.25 - 29.0},
      {"log-additive without td", false, 2, 0, false, 0, y},
      {"additive with td", false, 1, 1, false, 0, y},
      {"user mean only", false, 0, 1, true, 0, y - 0.5},
  };
  std::array<double, PLEN + 1> um{};
  um[4] = 0.5;  // offset 3 + row 1
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::array<double, 2> v{0.0, y};
    lomirr(v.data(), 2, 2, c.psadd, c.mode, c.tdgrp, c.umflag, um.data(), 3, c.ptdsta);
    EXPECT_NEAR(v[1], c.want, 1e-12);
  }
  // A 31-day January: y L* - L = 31 (y - 1).
  std::array<double, 2> v{0.0, y};
  lomirr(v.data(), 1, 1, false, 0, 1, false, um.data(), 0, 0);
  EXPECT_NEAR(v[1], 31.0 * (y - 1.0), 1e-12);
}

TEST(Xrgeff, ResidualsOfTheHolidayModel) {
  const Mntarr keep = mntarr;
  mntarr.mlenc[1] = 31.0;
  mntarr.mlenc[2] = 28.25;
  mntarr.mlen[1] = 31.0;
  mntarr.mlen[2] = 29.0;
  serarr.xrghol[1] = 1.02;
  serarr.xrghol[2] = 1.0;
  const double x[] = {0, 1.0, 7.0, 2.0, 7.0};  // X = (1, 2), y column beside it
  const double b[] = {0, 0.5};
  const double irr[] = {0, 1.01, 0.99};
  double res[3] = {};
  xrgeff(x, 2, 2, 1, 1, b, res, irr);
  // 1.01 * 31 - (0.5 + 31) / 1.02 and 0.99 * 28.25 - (1 + 29) / 1.
  EXPECT_NEAR(res[1], 0.427647, 1e-6);
  EXPECT_NEAR(res[2], -2.0325, 1e-12);
  mntarr = keep;
  serarr.xrghol[1] = serarr.xrghol[2] = 0.0;
}

// The nonlinear step on five years of a monthly series from 2000 with
// trading day and Easter[8] estimated linearly first.
class Xrgest : public xrgfix::XrgTest {
 protected:
  void SetUp() override {
    XrgTest::SetUp();
    rgmdsc.mspbeg = {2000, 1};
    rgmdsc.nspobs = 60;
    rgmdsc.holknd = 0;
    extpos.fbcpos = 1;
    extpos.fobpos = 1;
    extpos.lobpos = 60;
    xrgopt.xspbeg = {2000, 1};
    xrgopt.xspend = {2004, 12};
    xrgopt.xhlnln = true;
    xrgopt.xeasmn = true;
    mntype(12, 1, Date{2000, 1}, 1, 60, 1, 0, 1, 0, 0, 0);
    addtd(0, Date{NOTSET, NOTSET}, 0, 12, 1);
    addeas(8, 0, 1);
    ASSERT_EQ(rgmdsc.nb, 7);
    // An irregular with a little of everything in it.
    for (int t = 1; t <= 60; ++t)
      irr[static_cast<std::size_t>(t)] = 1.0 + 0.01 * std::sin(0.7 * t) + 0.004 * std::cos(2.3 * t);
    std::array<double, PLEN + 1> y{};
    for (int i = 1; i <= 60; ++i) y[static_cast<std::size_t>(i)] = irr[static_cast<std::size_t>(i)];
    lomirr(y.data(), 1, 60, false, 0, 1, false, y.data(), 0, 0);
    int ifrst = 0;
    regvar(y.data(), 60, 0, 0, 0, usrrgr.usrdat.data(), estopt.usrbeg, 0, 0, 0, rgmnum.nrxy,
           rgmnum.begxy, ifrst, true, true);
    ASSERT_FALSE(runctl.errflg);
    regtessel(res.data());
    ASSERT_EQ(rgmnum.esterr, 0);
  }
  std::array<double, PLEN + 1> irr{}, res{};
};

TEST_F(Xrgest, AnyUnmetConditionLeavesTheLinearFit) {
  struct Case {
    const char* what;
    bool nonlin, psadd;
    int mode, holknd;
    bool hlapl2;
    int holgrp, tdgrp;
  };
  const Case cases[] = {
      {"holidaynonlin off", false, false, 0, 0, false, 2, 1},
      {"pseudo-additive", true, true, 0, 0, false, 2, 1},
      {"additive", true, false, 1, 0, false, 2, 1},
      {"log-additive", true, false, 2, 0, false, 2, 1},
      {"Statistics Canada Easter", true, false, 0, 1, false, 2, 1},
      {"second holiday flag", true, false, 0, 0, true, 2, 1},
      {"no holiday group", true, false, 0, 0, false, 0, 1},
      {"no trading-day group", true, false, 0, 0, false, 2, 0},
  };
  static Rgmnum before;
  before = rgmnum;
  const auto res0 = res;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    xrgopt.xhlnln = c.nonlin;
    rgmdsc.holknd = c.holknd;
    xrgest(res.data(), 0, irr.data(), c.tdgrp, c.holgrp, c.hlapl2, c.psadd, c.mode);
    EXPECT_FALSE(runctl.errflg);
    EXPECT_EQ(rgmnum.regcof, before.regcof);
    EXPECT_EQ(rgmnum.sigsq, before.sigsq);
    for (std::size_t k = 1; k <= 60 * 8; ++k) ASSERT_EQ(rgmnum.regmat[k], before.regmat[k]) << k;
    EXPECT_EQ(res, res0);
  }
}

TEST_F(Xrgest, AllConditionsMetRescalesByTheHolidayFactors) {
  // H from the linear estimates, and the matrix the step must start from:
  // the new dependent over the span without the Easter mean correction.
  holfac(xrgopt.xspbeg, 60, 1, true);
  const Serbuf h = serarr.xrghol;
  std::array<double, PLEN + 1> y{};
  for (int i = 1; i <= 60; ++i) {
    const auto t = static_cast<std::size_t>(i);
    y[t] = mntarr.mlenc[t] * h[t] * irr[t] - mntarr.mlen[t];
    EXPECT_NE(h[t], 0.0);
  }
  const std::array<double, PB + 1> b0 = rgmnum.regcof;
  int ifrst = 0, nr = 0;
  Date bx;
  regvar(y.data(), 60, 0, 0, 0, usrrgr.usrdat.data(), estopt.usrbeg, 0, 0, 0, nr, bx, ifrst, false, true);
  static Rgmnum ref;
  ref = rgmnum;
  rgmnum.regcof = b0;

  xrgest(res.data(), 0, irr.data(), 1, 2, false, false, 0);
  ASSERT_FALSE(runctl.errflg);
  EXPECT_EQ(rgmnum.esterr, 0);
  bool some_h = false;
  for (int i = 1; i <= 60; ++i) {
    const auto t = static_cast<std::size_t>(i);
    if (std::abs(h[t] - 1.0) > 1e-6) some_h = true;
    const std::size_t row = (t - 1) * 8;
    for (std::size_t j = 1; j <= 7; ++j)  // six trading-day columns and Easter
      EXPECT_NEAR(rgmnum.regmat[row + j], ref.regmat[row + j] / h[t], 1e-12) << i << " " << j;
    EXPECT_NEAR(rgmnum.regmat[row + 8], y[t], 1e-12) << i;
  }
  EXPECT_TRUE(some_h);  // the Easter months carry a factor
  // The residuals on the scale of the irregular, with the factors of the
  // new estimates.
  for (int i : {1, 3, 4, 40}) {
    const auto t = static_cast<std::size_t>(i);
    double fit = 0.0;
    for (std::size_t j = 1; j <= 7; ++j) fit += rgmnum.regcof[j] * rgmnum.regmat[(t - 1) * 8 + j];
    EXPECT_NEAR(res[t], irr[t] * mntarr.mlenc[t] - (fit + mntarr.mlen[t]) / serarr.xrghol[t], 1e-12);
  }
}

}  // namespace

namespace {

using namespace hv;

// Six months carry seven columns: the rebuilt fit is singular, which the
// step reports through prterx and which ends the run.
class XrgestShort : public xrgfix::XrgTest {};

TEST_F(XrgestShort, SingularRefitIsReported) {
  rgmdsc.mspbeg = {2000, 1};
  rgmdsc.nspobs = 6;
  extpos.fbcpos = extpos.fobpos = 1;
  extpos.lobpos = 6;
  xrgopt.xspbeg = {2000, 1};
  xrgopt.xspend = {2000, 6};
  xrgopt.xhlnln = true;
  mntype(12, 1, Date{2000, 1}, 1, 6, 1, 0, 1, 0, 0, 0);
  addtd(0, Date{NOTSET, NOTSET}, 0, 12, 1);
  addeas(8, 0, 1);
  for (int j = 1; j <= rgmdsc.nb; ++j) rgmnum.regcof[static_cast<std::size_t>(j)] = 0.01;
  rgmnum.nrxy = 6;
  std::array<double, PLEN + 1> irr{}, res{};
  for (int t = 1; t <= 6; ++t) irr[static_cast<std::size_t>(t)] = 1.0 + 0.01 * t;
  xrgest(res.data(), 0, irr.data(), 1, 2, false, false, 0);
  EXPECT_TRUE(runctl.errflg);
  EXPECT_EQ(rgmnum.esterr, 2);
  EXPECT_NE(out.text().find(" ERROR: Irregular regression matrix singular because of"), std::string::npos);
  EXPECT_NE(err.text().find("Error(s) found while estimating the irregular regression model."),
            std::string::npos);
}

}  // namespace
