/*
** Backcasts of an estimated model: for a stationary AR(1) with a mean the
** reversed-series forecasts have the closed forms mu + phi^k (y_1 - mu)
** (k periods before the first observation) with the standard errors of
** the forecasts; tables 91 and 92 only, no comparison with data and no
** diagnostics keys; the Easter factors combined in although the prior
** factors do not reach back to the backcasts.
*/
#include <array>
#include <cmath>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "estfix.h"
#include "output/tblcat.h"
#include "records/adjopt.h"
#include "records/optrec.h"
#include "records/rgmodel.h"
#include "records/serarr.h"
#include "records/serspn.h"
#include "regarima/estim.h"
#include "regarima/fcst.h"
#include "regarima/regvar.h"
#include "regarima/rgvars.h"

namespace {

using namespace hv;

class Mkback : public estfix::EstTest {
 protected:
  void SetUp() override {
    estfix::EstTest::SetUp();
    double e = 0.0, u = -0.2;
    y.assign(1, 0.0);
    for (int t = 1; t <= 120; ++t) {
      e = std::fmod(e * 7.31 + 0.4137 * t, 1.0) - 0.5;
      u = 0.6 * u + e;
      y.push_back(5.0 + u);
    }
    model(1, 0, 0, 0, 0, 0, 12, true, true, y);
    adrgef(DNOTST, "Constant", "Constant", 1, false, false);
    int nrxy = 0, ifrst = 0;
    Date begxy{};
    regvar(y.data(), 120, 0, 0, 0, nullptr, Date{}, 0, 0, 0, nrxy, begxy, ifrst, false, false);
    rgmnum.nrxy = nrxy;
    rgmnum.begxy = begxy;
    std::array<double, PFROWS + 1> res{};
    int m = 0, nobs = 0;
    bool lerr = false;
    rgarma(true, 1500, 40, false, res.data(), m, nobs, lerr);
    ASSERT_FALSE(runctl.errflg);
    trnopt.trnfun = 4;
    trnopt.trnpow = 1.0;
    serspn.nbcst = 6;
    serspn.nfcst = 0;
    tblflg.prttab[91] = tblflg.prttab[92] = true;
    iounit.udgunt = udg.unit();
  }
  std::vector<double> y;
  hvtest::Capture udg{43};
  const std::array<int, 5> ext{0, 1, 7, 126, 126};
};

TEST_F(Mkback, Ar1BackcastsDecayTowardsTheMean) {
  std::array<double, PFCST + 1> brev{}, bfwd{};
  mkback(y.data(), 0, brev.data(), bfwd.data(), ext.data(), 2, false);
  ASSERT_FALSE(runctl.errflg);
  const double phi = rgmnum.armcof[1], mu = rgmnum.regcof[1];
  for (int k = 1; k <= 6; ++k) {
    const double b = mu + std::pow(phi, k) * (y[1] - mu);
    EXPECT_NEAR(brev[static_cast<std::size_t>(k)], b, 1e-10) << k;
    EXPECT_NEAR(bfwd[static_cast<std::size_t>(7 - k)], b, 1e-10) << k;
  }
  EXPECT_EQ(rgmnum.nrxy, 126);  // the matrix rebuilt with the backcast rows
  std::istringstream in(out.text());
  std::vector<std::string> l;
  for (std::string s; std::getline(in, s);) l.push_back(s);
  ASSERT_GT(l.size(), 12u);
  EXPECT_EQ(l[2], " BACKCASTING");
  EXPECT_EQ(l[3], "  Origin1989.Jul  ");
  EXPECT_EQ(l[4], "  Number         6");
  EXPECT_EQ(l[6], "  Backcasts and Standard Errors");
  // The first row is the backcast farthest from the data, with the largest
  // standard error.
  double se1 = 0, se6 = 0, v = 0;
  std::string d;
  std::istringstream r1(l[11]), r6(l[16]);
  r1 >> d >> v >> se1;
  EXPECT_EQ(d, "1989.Jul");
  r6 >> d >> v >> se6;
  EXPECT_EQ(d, "1989.Dec");
  EXPECT_GT(se1, se6);
  EXPECT_EQ(out.text().find("t-value"), std::string::npos);
  EXPECT_EQ(out.text().find("FORECASTING"), std::string::npos);
  EXPECT_EQ(udg.text(), "");
}

TEST_F(Mkback, EasterFactorsWithoutPriorCoverage) {
  adjopt.maeast = 2;
  serarr.h1.fill(1.1);
  priadj.nprm = 60;
  priadj.prmbeg = {1992, 1};  // starts after the backcasts
  priadj.prfact.fill(2.0);
  rngend(priadj.prfend, PLEN);
  std::array<double, PFCST + 1> brev{}, bfwd{};
  mkback(y.data(), 0, brev.data(), bfwd.data(), ext.data(), 2, false);
  ASSERT_FALSE(runctl.errflg);
  for (int i = 1; i <= 6; ++i)
    EXPECT_NEAR(bfwd[static_cast<std::size_t>(i)], 1.1 * brev[static_cast<std::size_t>(7 - i)], 1e-12);
  EXPECT_NE(out.text().find("  After Prior Adjustments\n"), std::string::npos);
  EXPECT_NE(err.text().find(" WARNING:  User-defined prior adjustment factor not provided\n"
                            "           for the backcast period.\n"),
            std::string::npos);
}

}  // namespace
