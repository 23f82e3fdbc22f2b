/*
** The model snapshots: a store and restore leaves a following estimation
** as it would have been without it, and the cases of the copies' rules
** (the leap-year prior adjustment kept by the snapshot, the irregular
** regression's model without ARIMA orders, the prior switch restored
** whatever the parts, the history copy after the sliding spans).
*/
#include <array>
#include <cmath>
#include <vector>

#include <gtest/gtest.h>

#include "estfix.h"
#include "output/tblcat.h"
#include "records/adjopt.h"
#include "records/cmpst.h"
#include "records/optrec.h"
#include "records/rgmodel.h"
#include "records/serarr.h"
#include "records/serspn.h"
#include "regarima/estim.h"
#include "regarima/rgvars.h"
#include "regarima/snaps.h"

namespace {

using namespace hv;

class Snaps : public estfix::EstTest {
 protected:
  // The airline model on the logged reference series.
  static std::vector<double> airline() {
    std::vector<double> y = estfix::read_series("ukdriverdeaths.dat");
    for (std::size_t i = 1; i < y.size(); ++i) y[i] = std::log(y[i]);
    model(0, 1, 1, 0, 1, 1, 12, true, true, y);
    return y;
  }
  struct Fit {
    std::vector<double> coef;
    double sigsq, loglik;
    int nlitr;
  };
  static Fit estimate() {
    std::array<double, PFROWS + 1> res{};
    int m = 0, nobs = 0;
    bool lerr = false;
    rgarma(true, 1500, 40, false, res.data(), m, nobs, lerr);
    return {free_coefs(), rgmnum.sigsq, rgmnum.loglik, rgmnum.nlitr};
  }
};

TEST_F(Snaps, RoundTripLeavesTheEstimationAsWithout) {
  airline();
  const Fit plain = estimate();
  ASSERT_FALSE(runctl.errflg);

  set_defaults();
  setmdl_reset();
  airline();
  stormdl(true, true, true);
  // Everything the snapshot's model part holds is disturbed ...
  const int nslot = rgmdsc.fptr[static_cast<std::size_t>(rgmdsc.nfct)] - 1;
  for (int s = 1; s <= nslot; ++s)
    if (!rgmdsc.armfix[static_cast<std::size_t>(s)]) rgmnum.armcof[static_cast<std::size_t>(s)] = 0.3;
  rgmnum.sigsq = 9.0;
  rgmnum.lgdet = 4.0;
  rgmdsc.nlost = 99;
  rgmnum.xpxpk.fill(7.0);
  // ... and put back.
  rstmdl(true, true, true);
  const Fit again = estimate();
  ASSERT_FALSE(runctl.errflg);
  ASSERT_EQ(again.coef.size(), plain.coef.size());
  for (std::size_t i = 0; i < plain.coef.size(); ++i) EXPECT_EQ(again.coef[i], plain.coef[i]);
  EXPECT_EQ(again.sigsq, plain.sigsq);
  EXPECT_EQ(again.loglik, plain.loglik);
  EXPECT_EQ(again.nlitr, plain.nlitr);
}

TEST_F(Snaps, LeapYearPriorAdjustmentIsKeptByTheSnapshot) {
  priadj.tdlpyr = true;
  trnopt.trnfun = 1;
  trnopt.pradj = 4;  // the leap-year prior adjustment the validation chose
  stormdl(true, false, false);
  EXPECT_EQ(rgmsto().mdl.lomadj, 4);
  trnopt.pradj = 0;  // a re-run's set-up cleared it
  stormdl(true, false, false);
  EXPECT_EQ(trnopt.pradj, 4);
  EXPECT_EQ(rgmsto().mdl.lomadj, 4);
  // Without the log the snapshot takes the working value.
  trnopt.trnfun = 4;
  trnopt.pradj = 0;
  stormdl(true, false, false);
  EXPECT_EQ(rgmsto().mdl.lomadj, 0);
}

TEST_F(Snaps, IrregularRegressionModelHasNoArimaOrders) {
  airline();
  const int ar = rgmdsc.arord, df = rgmdsc.dford, ma = rgmdsc.maord;
  ASSERT_GT(df, 0);
  ASSERT_GT(ma, 0);
  stormdl(true, false, false);
  xrgusr.nxu = 1;
  xrgusr.xutyp[1] = 18;
  mdlbak(false);
  EXPECT_EQ(rgmdsc.arord, 0);
  EXPECT_EQ(rgmdsc.dford, 0);
  EXPECT_EQ(rgmdsc.maord, 0);
  EXPECT_EQ(rgmdsc.nlost, 0);
  EXPECT_FALSE(rgmdsc.exmaus);
  EXPECT_EQ(usrrgr.nusr, 1);
  EXPECT_EQ(usrrgr.usrtyp[1], 18);
  rstmdl(true, false, false);
  EXPECT_EQ(rgmdsc.arord, ar);
  EXPECT_EQ(rgmdsc.dford, df);
  EXPECT_EQ(rgmdsc.maord, ma);
}

TEST_F(Snaps, EveryPartFalseStillRestoresThePriorSwitch) {
  trnopt.prflag = true;
  trnopt.nprtyp = 1;
  stormdl(false, false, false);
  trnopt.prflag = false;
  rgmdsc.nb = 3;
  rstmdl(false, false, false);
  EXPECT_TRUE(trnopt.prflag);
  EXPECT_EQ(rgmdsc.nb, 3);  // the model part was not asked for
  // A set switch without user prior series or the validation's
  // switch is stored clear.
  trnopt.nprtyp = 0;
  trnopt.prflg2 = false;
  stormdl(false, false, false);
  trnopt.prflag = true;
  rstmdl(false, false, false);
  EXPECT_FALSE(trnopt.prflag);
}

TEST_F(Snaps, HistoryStartsFromTheMainAnalysis) {
  std::vector<double> y = airline();
  adrgef(DNOTST, "Trading Day", "Trading Day", 4, false, false);
  (void)y;
  rgmdsc.mspend = {2004, 12};
  tblflg.prttab[88] = true;
  serspn.nfcst = 12;
  serspn.nbcst = 0;
  for (int i = 1; i <= PLEN; ++i) serarr.srsreg[static_cast<std::size_t>(i)] = i;
  cmpst.cmpsta = 0;
  stormdl(true, true, true);
  storrun(true, true, true, true);
  const int nb = rgmdsc.nb, nspobs = rgmdsc.nspobs;

  // The sliding spans change the model, the spans, the print flags and
  // the series arrays.
  dlrgef(1, rgmnum.nrxy, 1);
  rgmdsc.nspobs = 96;
  rgmdsc.mspend = {1997, 12};
  tblflg.prttab[88] = false;
  serarr.a1.fill(-1.0);
  serarr.b1.fill(-1.0);
  stormdl(true, false, false);

  cpyspc(true, true, true, true);
  rstmdl(true, true, true);
  EXPECT_EQ(rgmdsc.nb, nb);
  EXPECT_EQ(rgmdsc.coltyp[1], 4);
  EXPECT_EQ(rgmdsc.nspobs, nspobs);
  EXPECT_EQ(rgmdsc.mspend.year, 2004);
  EXPECT_TRUE(tblflg.prttab[88]);
  EXPECT_EQ(serspn.nobfc, nspobs + 12);
  EXPECT_EQ(serarr.a1[5], 5.0);
  EXPECT_EQ(serarr.b1[5], 5.0);
  EXPECT_EQ(serarr.a3[5], 5.0);
}

}  // namespace
