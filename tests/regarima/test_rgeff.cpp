/*
** The regression effects as preadjustment: the kind flags against the
** model's regressors and the transformation, the daily weights of the
** trading-day coefficients, the holiday factors of several columns, the
** factor arrays a year past the data without forecasts and the bound of
** the series arrays, and the effect table's columns and component series.
*/
#include <array>
#include <cmath>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "../capture.h"
#include "core/runrec.h"
#include "core/strlst.h"
#include "input/gtinpt.h"
#include "records/adjopt.h"
#include "records/mastat.h"
#include "records/optrec.h"
#include "records/rgmodel.h"
#include "records/serarr.h"
#include "records/serspn.h"
#include "regarima/regvar.h"
#include "regarima/rgeff.h"
#include "regarima/rgvars.h"

namespace {

using namespace hv;

class Rgeff : public hvtest::MessageTest {
 protected:
  void SetUp() override {
    hvtest::MessageTest::SetUp();
    set_defaults();
    iounit.outunt = out.unit();
    rgmdsc.sp = 12;
    rgmdsc.mspbeg = {1990, 1};
    rgmdsc.nspobs = 48;
  }
  void TearDown() override {
    set_defaults();
    hvtest::MessageTest::TearDown();
  }
  static void td() {
    for (const char* d : {"Mon", "Tue", "Wed", "Thu", "Fri", "Sat"})
      adrgef(DNOTST, d, "Trading Day", 4, false, false);
  }
  static void matrix(int nfcst) {
    std::vector<double> y(49, 5.0);
    int nrxy = 0, ifrst = 0;
    Date begxy{};
    regvar(y.data(), 48, 0, nfcst, 0, nullptr, Date{}, 0, 0, 0, nrxy, begxy, ifrst, false, false);
    rgmnum.nrxy = nrxy;
    rgmnum.begxy = begxy;
  }
  hvtest::Capture out{42};
};

TEST_F(Rgeff, PowerTransformationMakesNoFactors) {
  td();
  ASSERT_EQ(rgefkd.kind[EKTD], 1);
  int ntd = 0;
  clsfac(ntd, 0, false, 0.5);
  EXPECT_EQ(ntd, 6);
  EXPECT_EQ(rgefkd.rgntdc, 6);
  EXPECT_EQ(rgefkd.kind[EKTD], 0);
  // A blank line (writln's), then the two lines.
  const std::string e = err.text();
  const std::string msg =
      "\n WARNING: regARIMA preadjustment factors are only produced for either the log\n"
      "          or no transformation.\n";
  ASSERT_GE(e.size(), msg.size());
  EXPECT_EQ(e.substr(e.size() - msg.size()), msg);
  EXPECT_EQ(e.find_first_not_of(' '), e.size() - msg.size());
}

TEST_F(Rgeff, AbsentKindsLoseTheirFlags) {
  adrgef(DNOTST, "AO1991.Mar", "AO", 13, false, false);
  rgefkd.kind[EKSO] = -1;  // excluded by the user: never changed
  int ntd = 0;
  clsfac(ntd, 0, false, 0.0);
  EXPECT_EQ(rgefkd.kind[EKAO], 1);
  EXPECT_EQ(rgefkd.rgnao, 1);
  EXPECT_EQ(rgefkd.kind[EKTD], 0);
  EXPECT_EQ(rgefkd.kind[EKSO], -1);
  // The only AO is removed: its flag goes.
  dlrgef(1, 0, 1);
  clsfac(ntd, 0, false, 0.0);
  EXPECT_EQ(rgefkd.kind[EKAO], 0);
  EXPECT_EQ(err.text(), "");
}

TEST_F(Rgeff, DailyWeights) {
  td();
  const double b[] = {0.01, 0.02, -0.01, 0.0, 0.005, -0.005};
  for (int j = 1; j <= 6; ++j) rgmnum.regcof[static_cast<std::size_t>(j)] = b[j - 1];
  trnopt.trnfun = 1;
  trnopt.trnpow = 0.0;
  prtdwr();
  const std::string rule(63, '-');
  EXPECT_EQ(out.text(),
            "\nRegression Trading Day Weights\n"
            "     (Regression Trading Day Coefficients expressed as\n"
            "      Tessel Trading Day Weights)\n\n" +
                rule + "\n            Mon     Tue     Wed     Thu     Fri     Sat    *Sun (derived)\n" +
                rule + "\nTrading Day\n          1.0100  1.0200  0.9900  1.0000  1.0050  0.9950  0.9800\n" +
                rule + "\n");
}

TEST_F(Rgeff, HolidayFactorsOfSeveralColumnsMultiply) {
  adrgef(DNOTST, "Easter[1]", "Easter[1]", 10, false, false);
  adrgef(DNOTST, "Easter[8]", "Easter[8]", 10, false, false);
  rgmnum.regcof[1] = 0.02;
  rgmnum.regcof[2] = 0.05;
  mntarr.mlenm = 30.4375;
  for (int i = 1; i <= 12; ++i) mntarr.mlenc[static_cast<std::size_t>(i)] = i == 2 ? 28.25 : (i == 4 ? 30.0 : 31.0);
  holfac({1990, 1}, 12, 1, true);
  ASSERT_FALSE(runctl.errflg);
  // Long-run shares of the Easter table: window 1 March 0.266, April
  // 0.734; window 8 March 0.382, April 0.618; February 0 for both.
  const double m = 30.4375;
  EXPECT_DOUBLE_EQ(serarr.xrghol[1], 1.0);
  EXPECT_DOUBLE_EQ(serarr.xrghol[2], 1.0);
  EXPECT_NEAR(serarr.xrghol[3], (1 + 0.266 * 0.02 * m / 31) * (1 + 0.382 * 0.05 * m / 31), 1e-12);
  EXPECT_NEAR(serarr.xrghol[4], (1 + 0.734 * 0.02 * m / 30) * (1 + 0.618 * 0.05 * m / 30), 1e-12);
  EXPECT_DOUBLE_EQ(serarr.xrghol[5], 1.0);
}

TEST_F(Rgeff, FactorsRunAYearPastTheDataWithoutForecasts) {
  serspn.nfcst = 0;
  serspn.nbcst = 0;
  extpos = {13, 13, 60, 60};  // the series from array position 13
  adjopt.tslmod = 0;
  rgefkd.kind.fill(0);
  rgefkd.kind[EKTD] = 1;
  std::array<double, PLEN + 1> y{}, ymv{}, yotl{}, e[10]{};
  for (int i = 1; i <= 48; ++i) y[static_cast<std::size_t>(i)] = 5.0;
  for (int i = 1; i <= 60; ++i) e[1][static_cast<std::size_t>(i)] = 0.01;
  serarr.rgfac[EKTD].fill(7.0);
  int nfac = 0;
  rgefsr(y.data(), ymv.data(), yotl.data(), e[1].data(), e[2].data(), e[3].data(), e[4].data(),
         e[5].data(), e[6].data(), e[7].data(), e[8].data(), e[9].data(), e[0].data(), 1, 0.0, 48, nfac);
  ASSERT_FALSE(runctl.errflg);
  EXPECT_EQ(nfac, 60);
  EXPECT_DOUBLE_EQ(serarr.rgfac[EKTD][1], 1.0);   // before the first backcast: neutral
  EXPECT_NEAR(serarr.rgfac[EKTD][13], std::exp(0.01), 1e-15);
  EXPECT_NEAR(serarr.rgfac[EKTD][72], std::exp(0.01), 1e-15);  // a year past the data
  EXPECT_DOUBLE_EQ(serarr.rgfac[EKTD][73], 7.0);  // untouched beyond
  EXPECT_NEAR(serarr.b1[13], std::exp(4.99), 1e-12);
  EXPECT_NEAR(serarr.a18[13], std::exp(4.99), 1e-12);
  EXPECT_NEAR(ymv[1], std::exp(5.0), 1e-12);
}

// The series less its missing-value, outlier and calendar effects and
// less every effect in the scale of the data, with each of the
// missing-value, outlier and trading-day effects zero or not: every value
// is the inverse of the transformed difference, made here with the C
// library (exp, and the power d^(1/lam) of d = (v - lam^2) lam + 1, 0
// where d is not positive), equal bit for bit; a value outside the
// power's domain is reported once for all the series.
TEST_F(Rgeff, SeriesLessTheirEffectsInTheScaleOfTheData) {
  struct Case {
    double lam;
    bool mv, otl, td;  // a missing-value, an outlier, a trading-day effect
  };
  const Case cases[] = {{0.0, false, false, false}, {0.0, true, false, false},
                        {0.0, false, true, false},  {0.0, true, true, false},
                        {0.0, false, false, true},  {0.0, true, false, true},
                        {0.5, false, false, false}, {0.5, false, true, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "lam " << c.lam << " mv " << c.mv << " otl " << c.otl
                                    << " td " << c.td);
    trnopt.prflag = false;
    serspn.nfcst = 12;
    serspn.nbcst = 0;
    trnopt.trnpow = c.lam;  // the power the inverses read
    extpos = {1, 1, 48, 60};
    adjopt.tslmod = 0;
    rgefkd.kind.fill(0);
    std::array<double, PLEN + 1> y{}, y0{}, ymv{}, yotl{}, mv{}, otl{}, td{}, e[10]{};
    for (int i = 1; i <= 60; ++i) {
      const auto k = static_cast<std::size_t>(i);
      y[k] = y0[k] = 1.0 + 0.01 * i;
      if (c.mv && i % 7 == 0) e[9][k] = mv[k] = 0.25;  // emv
      if (c.otl && i >= 30) e[2][k] = otl[k] = -0.125;  // eao
      if (c.td) e[1][k] = td[k] = 0.003 * (i % 7) - 0.01;  // etd (no kind flagged: kept)
    }
    if (c.lam > 0.0) y[5] = y0[5] = -3.0;  // outside the domain of the power's inverse
    int nfac = 0;
    const std::size_t from = err.text().size();
    rgefsr(y.data(), ymv.data(), yotl.data(), e[1].data(), e[2].data(), e[3].data(), e[4].data(),
           e[5].data(), e[6].data(), e[7].data(), e[8].data(), e[9].data(), e[0].data(),
           c.lam == 0.0 ? 1 : 5, c.lam, 60, nfac);
    ASSERT_FALSE(runctl.errflg);
    auto inv = [&](double v) {
      if (c.lam == 0.0) return std::exp(v);
      const double d = (v - c.lam * c.lam) * c.lam + 1.0;
      return d > 0.0 ? std::pow(d, 1.0 / c.lam) : 0.0;
    };
    for (int i = 1; i <= 60; ++i) {
      const auto k = static_cast<std::size_t>(i);
      const double lessmv = y0[k] - mv[k];
      EXPECT_EQ(y[k], inv(y0[k])) << i;
      EXPECT_EQ(ymv[k], inv(lessmv)) << i;
      EXPECT_EQ(yotl[k], inv(lessmv - otl[k])) << i;
      // Less every effect: the absent kinds subtract zeros, which leave
      // every value as it is.
      EXPECT_EQ(serarr.b1[k], inv(y0[k] - td[k] - otl[k] - mv[k])) << i;
      EXPECT_EQ(serarr.a18[k], inv(lessmv - td[k])) << i;
    }
    const std::string said_now = err.text().substr(from);
    std::size_t said = 0;
    for (std::size_t p = said_now.find("Cox-Box"); p != std::string::npos;
         p = said_now.find("Cox-Box", p + 1))
      ++said;
    EXPECT_EQ(said, c.lam > 0.0 ? 1U : 0U);
  }
}

TEST_F(Rgeff, SeriesTooLongForAYearOfFactorsIsRefused) {
  serspn.nfcst = 0;
  extpos = {1, 1, 1795, 1795};
  std::array<double, PLEN + 1> y{}, ymv{}, yotl{}, e{};
  int nfac = 0;
  rgefsr(y.data(), ymv.data(), yotl.data(), e.data(), e.data(), e.data(), e.data(), e.data(),
         e.data(), e.data(), e.data(), e.data(), e.data(), 1, 0.0, 1795, nfac);
  EXPECT_TRUE(runctl.errflg);
  EXPECT_NE(err.text().find(" ERROR: The regression effect factors of this series would need  1807 values;"),
            std::string::npos);
}

TEST_F(Rgeff, EffectTableAndComponentSeries) {
  td();
  adrgef(DNOTST, "Easter[8]", "Easter[8]", 10, false, false);
  matrix(0);
  ASSERT_FALSE(runctl.errflg);
  for (int j = 1; j <= 7; ++j) rgmnum.regcof[static_cast<std::size_t>(j)] = 0.01 * j;
  rgefkd.kind.fill(0);
  rgefkd.cmpn.fill(0);
  rgefkd.kind[EKTD] = rgefkd.kind[EKHOL] = 1;
  std::array<double, PLEN + 1> e[10]{};
  prtreg(rgmnum.begxy, rgmnum.nrxy, 0, 0, 0, 2, true, false, e[1].data(), e[2].data(), e[3].data(),
         e[4].data(), e[5].data(), e[6].data(), e[7].data(), e[8].data(), e[9].data(), e[0].data(), 0,
         false, false, false, false, false);
  ASSERT_FALSE(runctl.errflg);
  const std::string t = out.text();
  const std::size_t a = t.find("Trading Day"), b = t.find("Holiday"), c = t.find("Total Reg"),
                    d = t.find("Reg Resids");
  ASSERT_NE(a, std::string::npos);
  EXPECT_LT(a, b);
  EXPECT_LT(b, c);
  EXPECT_LT(c, d);
  EXPECT_NE(d, std::string::npos);
  // etd holds the trading-day effect, ehol the holiday effect, by row.
  const int ncxy = rgmdsc.ncxy;
  for (int r : {1, 3, 27}) {
    double tdv = 0.0;
    for (int j = 1; j <= 6; ++j) tdv += 0.01 * j * rgmnum.regmat[static_cast<std::size_t>((r - 1) * ncxy + j)];
    EXPECT_NEAR(e[1][static_cast<std::size_t>(r)], tdv, 1e-15);
    EXPECT_NEAR(e[2][static_cast<std::size_t>(r)], 0.07 * rgmnum.regmat[static_cast<std::size_t>((r - 1) * ncxy + 7)], 1e-15);
  }
}

TEST_F(Rgeff, NoRegressorsGiveTheTwoTotals) {
  matrix(0);
  std::array<double, PLEN + 1> e[10]{};
  prtreg(rgmnum.begxy, rgmnum.nrxy, 0, 0, 0, 2, true, false, e[1].data(), e[2].data(), e[3].data(),
         e[4].data(), e[5].data(), e[6].data(), e[7].data(), e[8].data(), e[9].data(), e[0].data(), 0,
         false, false, false, false, false);
  ASSERT_FALSE(runctl.errflg);
  const std::string t = out.text();
  EXPECT_NE(t.find("Total Reg"), std::string::npos);
  EXPECT_NE(t.find("Reg Resids"), std::string::npos);
  EXPECT_EQ(t.find("Trading Day"), std::string::npos);
  for (int k = 0; k < 10; ++k)
    for (int r = 1; r <= 48; ++r) EXPECT_EQ(e[k][static_cast<std::size_t>(r)], 0.0);
}

TEST_F(Rgeff, FirstPeriodOfEachMonthTypeFillsItsEntry) {
  td();
  matrix(0);
  for (int j = 1; j <= 6; ++j) rgmnum.regcof[static_cast<std::size_t>(j)] = 0.01 * j;
  adjopt.tslmod = 0;
  priadj.tdlpyr = true;  // no separate leap-year factors
  mntarr.mtcode.fill(0);
  mntarr.mtcode[1] = 3;
  mntarr.mtcode[2] = 5;
  mntarr.mtcode[3] = 3;  // the same type again: left alone
  tdftbl = Tdftbl{};
  serspn.xbeg = {1990, 1};  // the month types start with the matrix
  extpos.fbcpos = 1;
  rgafct(1, {1990, 1}, 3, 1, 0.0);
  ASSERT_FALSE(runctl.errflg);
  auto eff = [&](int r) {
    double v = 0.0;
    for (int j = 1; j <= 6; ++j) v += 0.01 * j * rgmnum.regmat[static_cast<std::size_t>((r - 1) * rgmdsc.ncxy + j)];
    return 100.0 * std::exp(v);
  };
  EXPECT_NEAR(tdftbl.tdfac[3], eff(1), 1e-12);
  EXPECT_NEAR(tdftbl.tdfac[5], eff(2), 1e-12);
  EXPECT_NE(eff(3), eff(1));
  EXPECT_EQ(tdftbl.tdfac[4], DNOTST);
  EXPECT_EQ(tdftbl.tdfac2[3], DNOTST);  // no change of regime
  // The irregular regression's factors, multiplicative: tdf 100 L*/L.
  tdftbl = Tdftbl{};
  mntarr.mlen[1] = 28.0;
  mntarr.mlenc[1] = 28.25;
  std::array<double, 4> tdf{0.0, 1.02, 0.99, 1.01};
  rgatdf(tdf.data(), {1990, 1}, 1, 3, 0);
  EXPECT_NEAR(tdftbl.xtdfac[3], 1.02 * 100.0 * 28.25 / 28.0, 1e-12);
  EXPECT_EQ(tdftbl.tdfac[3], DNOTST);  // the regARIMA table is not the regression's
  // Without a trading-day group the month-type table is marked empty.
  mntarr.mtcode[1] = 3;
  rgafct(0, {1990, 1}, 3, 1, 0.0);
  EXPECT_EQ(mntarr.mtcode[1], 0);
}

TEST_F(Rgeff, GroupTitlesOnLines) {
  std::string list(200, ' ');
  std::array<int, 8> ptrs{};
  int n = 0;
  clrlst(list, ptrs.data(), n);
  for (const char* s : {"Trading Day", "Easter[8]", "AO1991.Mar", "LS1995.Jan-1996.Dec ramp name",
                        "Constant"})
    addstr(s, 6, list, ptrs.data(), n);
  desreg("Regression Model", n, list, ptrs.data(), n);
  EXPECT_EQ(out.text(),
            "\n Regression Model\n"
            "  Trading Day + Easter[8] + AO1991.Mar + LS1995.Jan-1996.Dec ramp name + \n"
            "  Constant\n");
}

}  // namespace
