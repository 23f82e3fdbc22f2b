// The module's model changes: mdlchg after a search that fixed parameters
// at their limits, and prmdch's simplification rules with their report.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "capture.h"
#include "vorne/vrnmch.h"
#include "vorne/vrnpar.h"
#include "vorne/vrnstr.h"
#include "vorne/vssum.h"

namespace {

// Fixture shared by the tests of both routines. The report goes to a unit that the capture holds,
// so a test can compare the printed lines exactly. SetUp also serves as a restart: tests that make
// several calls run it again before the next one, so each text covers one call.
class Mdlchg : public ::testing::Test {
 protected:
  void SetUp() override {
    hv::vrnrst();
    // emplace destroys a capture that is still open before it makes the new one, so SetUp may run
    // twice in a row, as it does for the first case of each table. The unit number is read from
    // the capture, so prtunt has to be set after this line.
    cap.emplace(44);
    hv::vrnstr.prtunt = cap->unit();
  }
  // The state is global to the process, so it is reset for the tests that follow.
  void TearDown() override { hv::vrnrst(); }
  std::string text() const { return cap->text(); }
  std::optional<hvtest::Capture> cap;
};

// Closing line of the report. The pass 1 case with only a seasonal change expects its order lines
// without it.
const char* CHG = "    THE MODEL IS CHANGED AND RE-ESTIMATED\n";

// The orders and search state of one call.
struct Case {
  const char* what;
  int p, d, q, bp, bd, bq;
  // In the order regular AR, seasonal AR, regular MA, seasonal MA, leaving out those the orders do
  // not have: (1 0 1)(1 0 0) with 1.0, 0.5, 0.3 has 0.5 as its seasonal AR.
  std::vector<double> x;  // x(1..npar)
  int pass;
  // Expected.
  bool changed;
  // Orders, parameter count and mean switch after the call. The pass 0 cases that drop seasonal
  // orders keep npar at 3 and x as it was. A removed unit root does shorten x: 1.0, 0.5, 0.3
  // becomes 0.5, 0.3 and npar goes from 3 to 2.
  int ep, ed, eq, ebp, ebd, ebq, enpar, eimean;
  std::vector<double> ex;
  std::string lines;
};

TEST_F(Mdlchg, OrdersByTheLimits) {
  const double xl = 0.99;
  const std::vector<Case> cases = {
      {"seasonal MA at xl cancels the seasonal difference; the AR is not examined", 1, 1, 1, 0, 1, 1,
       {1.0, 0.4, xl}, 0, true, 1, 1, 1, 0, 0, 0, 3, 1, {1.0, 0.4, xl},
       std::string("    BD CHANGED TO 0\n    BQ CHANGED TO 0\n") + CHG},
      {"seasonal MA 1e-11 from xl changes nothing", 1, 1, 1, 0, 1, 1, {1.0, 0.4, xl - 1e-11}, 0,
       false, 1, 1, 1, 0, 1, 1, 3, 0, {1.0, 0.4, xl - 1e-11}, ""},
      {"regular unit root becomes a difference", 1, 0, 1, 1, 0, 0, {1.0, 0.5, 0.3}, 0, true, 0, 1, 1,
       1, 0, 0, 2, 0, {0.5, 0.3},
       std::string("    P CHANGED TO 0\n    D CHANGED TO 1\n") + CHG},
      {"d 2 blocks the unit-root conversion", 1, 2, 1, 1, 0, 0, {1.0, 0.5, 0.3}, 0, false, 1, 2, 1,
       1, 0, 0, 3, 0, {1.0, 0.5, 0.3}, ""},
      {"seasonal AR within 1e-8 but not 1e-12 stops pass 0", 1, 0, 1, 1, 0, 0,
       {1.0, 1.0 - 1e-9, 0.3}, 0, false, 1, 0, 1, 1, 0, 0, 3, 0, {1.0, 1.0 - 1e-9, 0.3}, ""},
      {"seasonal AR at the unit value goes with the seasonal MA", 0, 1, 1, 1, 0, 1,
       {1.0, 0.3, 0.6}, 0, true, 0, 1, 1, 0, 0, 0, 3, 1, {1.0, 0.3, 0.6},
       std::string("    BP CHANGED TO 0\n    BQ CHANGED TO 0\n") + CHG},
      {"pass 0 with neither seasonal case changes nothing", 1, 0, 1, 0, 1, 0, {1.0, 0.3}, 0, false, 1,
       0, 1, 0, 1, 0, 2, 0, {1.0, 0.3}, ""},
      {"pass 1: a seasonal AR within 1e-10 becomes a seasonal difference", 1, 1, 0, 1, 0, 0,
       {0.2, 1.0 - 1e-11}, 1, true, 1, 1, 0, 0, 1, 0, 1, 0, {0.2},
       "    BP CHANGED TO 0\n    BD CHANGED TO 1\n"},
      {"pass 1: two regular unit roots, only one while d is 1", 2, 1, 0, 0, 0, 0, {1.0, 1.0}, 1, true,
       1, 2, 0, 0, 0, 0, 1, 0, {1.0}, std::string("    P CHANGED TO 1\n    D CHANGED TO 2\n") + CHG},
      {"another pass gives false", 1, 0, 0, 0, 0, 0, {1.0}, 2, false, 1, 0, 0, 0, 0, 0, 1, 0, {1.0},
       ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Resets the module state and empties the captured text, so one case's lines cannot show up in
    // the next.
    SetUp();
    int p = c.p, d = c.d, q = c.q, bp = c.bp, bd = c.bd, bq = c.bq;
    // Slot 0 is filler, since the routine counts parameters from 1.
    std::vector<double> x{0.0}, se{0.0};
    x.insert(x.end(), c.x.begin(), c.x.end());
    for (std::size_t i = 1; i < x.size(); ++i) se.push_back(0.1 * i);
    int npar = static_cast<int>(c.x.size()), nfix = npar;
    // z: 30 values of a quadratic trend, w its first difference.
    const int mq = 4, nz = 30;
    std::vector<double> z(nz + 1), w(nz + 1);
    for (int t = 1; t <= nz; ++t) z[t] = 0.5 * t * t;
    // w is the first difference whatever d and bd the case has. This table therefore checks
    // orders, parameters and text; the series after a change is left to the next test.
    int nw = nz - 1;
    for (int t = 1; t <= nw; ++t) w[t] = z[t + 1] - z[t];  // t + 0.5
    // Values no computation here is expected to give, so that a call that changes nothing can be
    // seen to leave the mean alone.
    double mean = -1.0, var = -1.0;
    hv::Vcoef phi{};
    int imean = 0, ipbp = -1, ipbpq = -1, nparm = -1, pstar = -1;
    const bool r = hv::mdlchg(x.data(), se.data(), npar, p, q, bp, bq, d, bd, w.data(), nw, mean, var,
                              mq, 1.0, xl, phi, nfix, imean, c.pass, ipbp, ipbpq, nparm, pstar, z.data(),
                              nz, false);
    EXPECT_EQ(r, c.changed);
    EXPECT_EQ(p, c.ep);
    EXPECT_EQ(d, c.ed);
    EXPECT_EQ(q, c.eq);
    EXPECT_EQ(bp, c.ebp);
    EXPECT_EQ(bd, c.ebd);
    EXPECT_EQ(bq, c.ebq);
    EXPECT_EQ(npar, c.enpar);
    EXPECT_EQ(imean, c.eimean);
    for (int i = 1; i <= c.enpar; ++i) EXPECT_DOUBLE_EQ(x[i], c.ex[i - 1]) << i;
    EXPECT_EQ(text(), c.lines);
    if (!c.changed) {
      EXPECT_EQ(nw, nz - 1);
      EXPECT_EQ(mean, -1.0);
    }
    cap.reset();
  }
}

// The quadratic makes the differences easy to tell apart: the first is t + 0.5, the second is 1
// throughout, and a further seasonal difference would be 0.
TEST_F(Mdlchg, SeriesAfterTheChange) {
  const int mq = 4, nz = 30;
  std::vector<double> z(nz + 1), w(nz + 1, 0.0), x{0.0, 0.4, 0.99}, se{0.0, 0.1, 0.2};
  for (int t = 1; t <= nz; ++t) z[t] = 0.5 * t * t;
  double mean = 0, var = 0;
  hv::Vcoef phi{};
  {
    // Seasonal MA at xl: w is z differenced d = 2 times (all 1) and centred.
    int npar = 2, nfix = 0, p = 0, d = 2, q = 1, bp = 0, bd = 1, bq = 1, nw = 0, imean = 0;
    int ipbp, ipbpq, nparm, pstar;
    ASSERT_TRUE(hv::mdlchg(x.data(), se.data(), npar, p, q, bp, bq, d, bd, w.data(), nw, mean, var,
                           mq, 1.0, 0.99, phi, nfix, imean, 0, ipbp, ipbpq, nparm, pstar, z.data(), nz,
                           true));
    // 30 - 2 = 28 values. Had the seasonal difference of lag 4 stayed, there would be 24 with mean
    // 0, so this count and the mean of 1 show that w was rebuilt from z without it.
    EXPECT_EQ(nw, nz - 2);
    EXPECT_DOUBLE_EQ(mean, 1.0);
    for (int t = 1; t <= nw; ++t) EXPECT_NEAR(w[t], 0.0, 1e-12);
    // The counts follow the orders that remain, (0 2 1)(0 0 0): no AR parameter and one MA
    // parameter.
    EXPECT_EQ(ipbp, 0);
    EXPECT_EQ(ipbpq, 1);
    EXPECT_EQ(nparm, 1);
    EXPECT_EQ(pstar, 0);
    EXPECT_EQ(text(), "");  // silent
  }
  {
    // A regular unit root of an AR(2): w = (1 - B) w, mean and uncentred
    // mean square of the result, phi from the remaining parameter.
    std::vector<double> x2{0.0, 1.0, 0.6, 1.0 - 1e-9}, se2{0.0, 1, 2, 3};
    int nw = nz - 1;
    for (int t = 1; t <= nw; ++t) w[t] = z[t + 1] - z[t];  // t + 0.5: its difference is 1
    int npar = 3, nfix = 1, p = 2, d = 0, q = 0, bp = 1, bd = 0, bq = 0, imean = 0;
    int ipbp = -1, ipbpq = -1, nparm = -1, pstar = -1;
    ASSERT_TRUE(hv::mdlchg(x2.data(), se2.data(), npar, p, q, bp, bq, d, bd, w.data(), nw, mean,
                           var, mq, 1.0, 0.99, phi, nfix, imean, 1, ipbp, ipbpq, nparm, pstar, z.data(),
                           nz, true));
    EXPECT_EQ(p, 1);
    EXPECT_EQ(d, 1);
    EXPECT_EQ(npar, 2);
    EXPECT_EQ(nfix, 0);
    // 28 values show that the 29 passed in w were differenced once more. Differencing z once, as
    // the new d of 1 alone would suggest, gives 29 values with mean 15.5.
    EXPECT_EQ(nw, nz - 2);
    EXPECT_DOUBLE_EQ(mean, 1.0);
    // The mean square about 0 of a series of ones; about its mean it would be 0.
    EXPECT_DOUBLE_EQ(var, 1.0);
    EXPECT_DOUBLE_EQ(x2[1], 0.6);
    // The standard errors move down together with their parameters.
    EXPECT_DOUBLE_EQ(se2[1], 2.0);
    // An AR(1) parameter is its own coefficient.
    EXPECT_NEAR(phi[1], 0.6, 1e-12);
    // The seasonal AR 1e-9 off the unit value is no seasonal root.
    EXPECT_EQ(bp, 1);
    EXPECT_EQ(bd, 0);
    // This path leaves the count as it was passed in.
    EXPECT_EQ(ipbp, -1);
  }
}

// prmdch's rules, as a table: the orders and coefficients in, the result,
// the orders and the mean out.
struct Rule {
  const char* what;
  int p, d, q, bp, bd, bq;
  // AR and MA coefficients carry opposite signs: the pair that nearly cancels is phi 0.3 with
  // theta -0.6.
  double phi1, th1, bphi1, bth1;
  int statseas, posbphi, nochmodel;
  int result;
  // The mean switch goes in as 1 and comes out 0 in just the rules that raise d or bd.
  int ep, ed, eq, ebp, ebd, ebq, eimean;
};

TEST_F(Mdlchg, PrmdchRules) {
  const Rule rules[] = {
      {"nochmodel changes nothing", 0, 0, 1, 0, 0, 0, 0, -0.4, 0, 0, 1, 1, 1, 0, 0, 0, 1, 0, 0, 0, 1},
      {"(0 0 1)(0 0 0): the regular MA goes", 0, 0, 1, 0, 0, 0, 0, -0.4, 0, 0, 0, 0, 0, 4, 0, 0, 0, 0,
       0, 0, 1},
      {"(0 0 1)(0 1 1): no change (a seasonal difference)", 0, 0, 1, 0, 1, 1, 0, -0.4, 0, -0.5, 0, 0, 0,
       0, 0, 0, 1, 0, 1, 1, 1},
      {"near-cancelling regular ARMA(1,1) becomes a difference", 1, 0, 1, 0, 1, 1, 0.3, -0.6, 0, -0.5,
       1, 0, 0, 1, 0, 1, 1, 0, 1, 1, 0},
      {"the same without statseas: no change", 1, 0, 1, 0, 1, 1, 0.3, -0.6, 0, -0.5, 0, 0, 0, 0, 1, 0,
       1, 0, 1, 1, 1},
      {"regular AR(1) above rmod becomes the airline part", 1, 0, 0, 0, 1, 1, 0.7, 0, 0, -0.5, 1, 0, 0,
       1, 0, 1, 1, 0, 1, 1, 0},
      {"nonpositive seasonal AR with posbphi becomes a seasonal MA", 0, 1, 1, 1, 1, 0, 0, -0.4, -0.2, 0,
       0, 1, 0, 1, 0, 1, 1, 0, 1, 1, 1},
      {"positive seasonal AR with posbphi: no change", 0, 1, 1, 1, 1, 0, 0, -0.4, 0.2, 0, 0, 1, 0, 0, 0,
       1, 1, 1, 1, 0, 1},
      {"near-cancelling seasonal ARMA(1,1) becomes a seasonal difference", 0, 1, 1, 1, 0, 1, 0, -0.4,
       0.3, -0.6, 1, 0, 0, 1, 0, 1, 1, 0, 1, 1, 0},
      {"seasonal ARMA(1,1) with a positive MA loses its MA", 0, 1, 1, 1, 0, 1, 0, -0.4, 0.3, 0.6, 0, 0,
       0, 1, 0, 1, 1, 1, 0, 0, 1},
      {"seasonal AR(1) above rmod - 0.2 becomes the seasonal airline part", 0, 1, 1, 1, 0, 0, 0, -0.4,
       0.5, 0, 1, 0, 0, 1, 0, 1, 1, 0, 1, 1, 0},
      {"seasonal AR(1) between 0.2 - rmod and 0 is dropped", 0, 1, 1, 1, 0, 0, 0, -0.4, -0.1, 0, 1, 0,
       0, 1, 0, 1, 1, 0, 0, 0, 1},
      {"seasonal AR(1) below 0.2 - rmod stays", 0, 1, 1, 1, 0, 0, 0, -0.4, -0.5, 0, 1, 0, 0, 0, 0, 1, 1,
       1, 0, 0, 1},
      {"a seasonal change of d 0 goes on to the regular rules", 1, 0, 1, 1, 0, 0, 0.3, -0.6, 0.5, 0, 1,
       0, 0, 1, 0, 1, 1, 0, 1, 1, 0},
      {"a seasonal change with d 0 and no regular rule keeps its result", 0, 0, 0, 1, 0, 0, 0, 0, 0.5,
       0, 1, 0, 0, 1, 0, 0, 0, 0, 1, 1, 0},
  };
  for (const Rule& r : rules) {
    SCOPED_TRACE(r.what);
    SetUp();
    hv::vsrst1();
    int p = r.p, d = r.d, q = r.q, bp = r.bp, bd = r.bd, bq = r.bq, imean = 1, flag = 2;
    hv::Vcoef phi{}, th{}, bphi{}, bth{};
    phi[1] = r.phi1;
    th[1] = r.th1;
    bphi[1] = r.bphi1;
    bth[1] = r.bth1;
    // The 0.5 is the rmod of the labels. A regular AR of 0.7 lies above it; the seasonal bounds
    // are 0.5 - 0.2 = 0.3 and 0.2 - 0.5 = -0.3, so 0.5 becomes a difference, -0.1 is dropped and
    // -0.5 stays.
    const int res = hv::prmdch(hv::vrnstr.prtunt, flag, r.nochmodel, r.statseas, r.posbphi, 0.5, p, d,
                               q, bp, bd, bq, th, bth, phi, bphi, imean, 0, false, 0, 0);
    EXPECT_EQ(res, r.result);
    EXPECT_EQ(p, r.ep);
    EXPECT_EQ(d, r.ed);
    EXPECT_EQ(q, r.eq);
    EXPECT_EQ(bp, r.ebp);
    EXPECT_EQ(bd, r.ebd);
    EXPECT_EQ(bq, r.ebq);
    EXPECT_EQ(imean, r.eimean);
    // A change clears the flag; otherwise the caller's value survives. With 2 going in, the model
    // before the change is not printed, so the text below starts at the changed model.
    EXPECT_EQ(flag, res == 0 ? 2 : 0);
    EXPECT_EQ(hv::vssum.mdlchg, res == 0 ? 'N' : 'Y');
    char line[64];
    std::snprintf(line, sizeof line, "  ( %d,  %d,  %d, )    ( %d,  %d,  %d )\n", p, d, q, bp, bd, bq);
    EXPECT_EQ(text(), res == 0 ? "" : std::string("  MODEL CHANGED TO :\n") + line);
    cap.reset();
  }
}

TEST_F(Mdlchg, PrmdchReportSwitches) {
  // The airline line of the report, then silent and dropmean.
  int p = 1, d = 0, q = 1, bp = 0, bd = 1, bq = 1, imean = 1, flag = 1;
  hv::Vcoef phi{0, 0.3}, th{0, -0.6}, bphi{}, bth{0, -0.5};
  ASSERT_EQ(hv::prmdch(hv::vrnstr.prtunt, flag, 0, 1, 0, 0.5, p, d, q, bp, bd, bq, th, bth, phi, bphi,
                       imean, 0, false, 0, 1),
            1);
  // The model before the change (flag 1: orders and mean only), then the new orders.
  EXPECT_EQ(text(), "\n\n ARIMA MODEL SELECTED BY REGARIMA: (1,0,1)(0,1,1)\n without mean\n"
                    "  MODEL CHANGED TO :\n  ( 0,  1,  1, )    ( 0,  1,  1 )\n");
  cap.reset();
  // Starts an empty capture, so the text checked at the end belongs to the silent call alone.
  SetUp();
  p = 0, d = 0, q = 1, bp = 0, bd = 0, bq = 0, imean = 1;
  ASSERT_EQ(hv::prmdch(hv::vrnstr.prtunt, flag, 0, 0, 0, 0.5, p, d, q, bp, bd, bq, th, bth, phi, bphi,
                       imean, 1, true, 0, 1),
            4);
  // The table's (0 0 1)(0 0 0) rule keeps the mean at 1; here the dropmean argument of 1 takes it
  // out.
  EXPECT_EQ(imean, 0);
  EXPECT_EQ(q, 0);
  EXPECT_EQ(text(), "");
}

}  // namespace
