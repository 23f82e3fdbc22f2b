// The reduction of insignificant ARMA coefficients on models whose
// coefficients and covariance are set by hand: t = coefficient /
// sqrt(cov(k, k) sigsq) with sigsq 1, so each case chooses its t-values.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "amdfix.h"
#include "automdl/amdfit.h"
#include "automdl/chkred.h"
#include "core/runrec.h"
#include "records/optrec.h"
#include "records/rgmodel.h"
#include "regarima/armops.h"
#include "regarima/estim.h"

namespace {

using namespace hv;

class Chkred : public amdfix::AmdTest {
 protected:
  // (p d q)(bp bd bq)12 with ARMA coefficients c and t-values t in
  // coefficient order.
  void model(int p, int d, int q, int bp, int bd, int bq, const std::vector<double>& c,
             const std::vector<double>& t) {
    rgmdsc.sp = 12;
    clrarm();
    bool lok = true;
    setarm(p, d, q, bp, bd, bq, lok);
    ASSERT_TRUE(lok);
    const int off = armoff();
    for (std::size_t k = 0; k < c.size(); ++k) {
      rgmnum.armcof[static_cast<std::size_t>(off) + k + 1] = c[k];
      const double sd = c[k] / t[k];
      const std::size_t i = k + 1;
      jacmat[i + (i - 1) * LDJAC] = sd * sd;
    }
    rgmnum.sigsq = 1.0;
    rgmnum.esterr = 0;
  }
  struct Res {
    int nsig, p, q, bp, bq;
  };
  Res run(int nobs) {
    Res r{};
    chkred(r.nsig, nobs, r.p, r.q, r.bp, r.bq);
    return r;
  }
};

TEST_F(Chkred, SmallestTValueDecides) {
  // |t| 0.3 (AR) then 0.5 (MA): the MA one is not below 0.3, both stay
  // marked, the AR order goes and the MA coefficient moves down a slot.
  model(1, 1, 1, 0, 0, 0, {0.05, 0.06}, {0.3, 0.5});
  Res r = run(200);
  ASSERT_FALSE(runctl.errflg);
  EXPECT_EQ(r.nsig, 2);
  EXPECT_EQ(r.p, 0);
  EXPECT_EQ(r.q, 1);
  EXPECT_EQ(rgmdsc.arord, 0);
  EXPECT_EQ(rgmdsc.maord, 1);
  EXPECT_EQ(rgmdsc.dnsea, 1);
  EXPECT_DOUBLE_EQ(rgmnum.armcof[static_cast<std::size_t>(armoff() + 1)], 0.06);
  // 0.5 then 0.3: the MA one clears the AR mark.
  model(1, 1, 1, 0, 0, 0, {0.05, 0.06}, {0.5, 0.3});
  r = run(200);
  EXPECT_EQ(r.nsig, 1);
  EXPECT_EQ(r.p, 1);
  EXPECT_EQ(r.q, 0);
  EXPECT_DOUBLE_EQ(rgmnum.armcof[static_cast<std::size_t>(armoff() + 1)], 0.05);
}

TEST_F(Chkred, SizeLimitByObservations) {
  // 0.12 with |t| 0.5 is small only for 150 observations (limit 0.15).
  model(1, 0, 1, 0, 0, 0, {0.12, 0.5}, {0.5, 5.0});
  EXPECT_EQ(run(151).nsig, 0);
  EXPECT_EQ(rgmdsc.arord, 1);
  model(1, 0, 1, 0, 0, 0, {0.12, 0.5}, {0.5, 5.0});
  const Res r = run(150);
  EXPECT_EQ(r.nsig, 1);
  EXPECT_EQ(r.p, 0);
}

TEST_F(Chkred, NothingReduced) {
  struct Case {
    const char* what;
    int p, d, q, bp, bd, bq;
    std::vector<double> c, t;
  };
  const Case cases[] = {
      // One ARMA coefficient, whatever its t-value.
      {"one coefficient", 0, 1, 1, 0, 1, 0, {0.01}, {0.1}},
      // A seasonal AR root of modulus 1.04 anywhere in the model.
      {"seasonal AR root 1.04", 1, 0, 1, 1, 0, 0, {0.05, 1.0 / 1.04, 0.05}, {0.3, 10.0, 0.5}},
      // An MA factor whose coefficients sum to 1: a root on the circle.
      {"MA root 1", 1, 0, 2, 0, 0, 0, {0.05, 0.5, 0.5}, {0.3, 8.0, 8.0}},
      // A coefficient at the t limit (armalimit 1.0) is not insignificant.
      {"t at the limit", 1, 0, 1, 0, 0, 0, {0.05, 0.05}, {1.0, 1.0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    model(c.p, c.d, c.q, c.bp, c.bd, c.bq, c.c, c.t);
    const Res r = run(200);
    EXPECT_EQ(r.nsig, 0);
    EXPECT_EQ(r.p, c.p);
    EXPECT_EQ(r.q, c.q);
    EXPECT_EQ(r.bp, c.bp);
  }
}

TEST_F(Chkred, RootCounts) {
  // (1 - 0.96 B^12): one seasonal AR root of modulus 1/0.96; (1 - 0.5 B):
  // modulus 2, not counted; the MA(2) 1 - 0.5 B - 0.5 B^2: roots 1 and -2.
  model(1, 0, 2, 1, 0, 0, {0.5, 0.96, 0.5, 0.5}, {1, 1, 1, 1});
  int nar = 0, sar = 0, nma = 0, sma = 0;
  cntrts(nar, sar, nma, sma);
  EXPECT_EQ(nar, 0);
  EXPECT_EQ(sar, 1);
  EXPECT_EQ(nma, 1);
  EXPECT_EQ(sma, 0);
}

}  // namespace
