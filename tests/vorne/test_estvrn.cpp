// The module's ARIMA estimation stage on the log airline model of the UK
// driver deaths (192 monthly values from 1969.1), theta 0.4 and Theta 0.6
// fixed, as the host hands it over: the criterion against a dense Sigma^-1
// of the differenced series (armfix.h), the innovation variance and the
// residual figures against values recomputed from the stage's formulas,
// then the stage's edge cases on short and odd series.
#include <array>
#include <cmath>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "armfix.h"
#include "capture.h"
#include "records/vrnres.h"
#include "vorne/armsto.h"
#include "vorne/dcmstg.h"
#include "vorne/estvrn.h"
#include "vorne/vrnpar.h"
#include "vorne/vrnstr.h"

using namespace hv;

namespace {

bool has(const std::string& text, const std::string& piece) {
  return text.find(piece) != std::string::npos;
}

class Estvrn : public hvtest::MessageTest {
 protected:
  std::optional<hvtest::Capture> prt;
  int status = 0;
  std::string msg;
  void SetUp() override {
    MessageTest::SetUp();
    vrnrst();
    vrnpar = Vrnpar{};
    prt.emplace(45);
    vrnstr.prtunt = vrnstr.svpunt = prt->unit();
  }
  void TearDown() override {
    prt.reset();
    vrnrst();
    vrnpar = Vrnpar{};
    MessageTest::TearDown();
  }
  // The series x from 1969.1, monthly, with the host's airline model.
  static void series(const std::vector<double>& x) {
    vrnstr.nz = static_cast<int>(x.size());
    for (std::size_t t = 0; t < x.size(); ++t) vrnstr.ser[t + 1] = x[t];
    vrnstr.nyer = 1969;
    vrnstr.nper = 1;
    Vrnpar& v = vrnpar;
    v.lam = 0;
    v.imean = 0;
    v.p = v.bp = 0;
    v.q = v.bq = 1;
    v.d = v.bd = 1;
    v.mq = 12;
    v.th[1] = 0.4;
    v.bth[1] = 0.6;
    v.init = 2;
    v.zindo = 1;
    v.iqm = 24;
    v.blqt = 50.0;
  }
  Vstep run() { return estvrn(Estent::first, status, msg); }
};

TEST_F(Estvrn, HostAirlineModel) {
  const armfix::Vec x = armfix::readser("series/ukdriverdeaths.dat");
  ASSERT_EQ(x.size(), 192u);
  series(x);
  ASSERT_EQ(run(), Vstep::go);
  const Vrnest& e = vrnest;
  EXPECT_EQ(armsto.nw, 179);
  EXPECT_EQ(e.nres, 192);
  // The criterion: w' Sigma^-1 w and det Sigma of the differenced logs.
  const armfix::Vec w = armfix::logdif(x, 12, 1, 1);
  const armfix::Dense dn = armfix::dense(w, {0.0}, armfix::fullp({0.4}, {0.6}, 12));
  EXPECT_NEAR(dn.quad, 1.383722, 1e-6);
  EXPECT_NEAR(dn.det, 252.098, 1e-3);
  EXPECT_NEAR(e.ssq, dn.quad, 1e-9);
  EXPECT_NEAR(std::pow(armsto.detfac, 2.0 * 179), dn.det, 1e-6 * dn.det);
  EXPECT_DOUBLE_EQ(e.dfa, 177.0);  // nw - pstar - nparm - imean
  EXPECT_NEAR(e.innvar, dn.quad / 177.0, 1e-11);
  EXPECT_NEAR(e.innvar, 0.00781764, 1e-8);
  EXPECT_NEAR(e.sda, 0.0884174, 1e-7);
  // The host's log likelihood of the same model: -n/2 (log(2 pi ssq / n) + 1) - log det / 2.
  const double n = 179.0;
  EXPECT_NEAR(-n / 2.0 * (std::log(2.0 * 3.14159265358979 * dn.quad / n) + 1.0) - 0.5 * std::log(dn.det),
              178.4486, 1e-3);
  for (int i = 1; i <= 3; ++i) {
    EXPECT_DOUBLE_EQ(e.seth[i], 0.0);  // fixed coefficients: no standard errors
    EXPECT_DOUBLE_EQ(e.sebth[i], 0.0);
  }
  // The residuals.
  EXPECT_NEAR(e.amean, -0.00112782, 1e-8);
  EXPECT_NEAR(e.at, -0.18410, 1e-5);
  EXPECT_NEAR(e.skew, -0.19530, 1e-5);
  EXPECT_NEAR(e.kurt, 3.38030, 1e-5);
  EXPECT_NEAR(e.norm, 2.37759, 1e-5);
  EXPECT_NEAR(e.qlb, 59.6176, 1e-4);
  EXPECT_NEAR(e.qsea, 12.9647, 1e-4);
  EXPECT_NEAR(e.qlb2, 21.6680, 1e-4);
  EXPECT_NEAR(e.dw, 2.32532, 1e-5);
  EXPECT_EQ(e.ryear, 1969);
  EXPECT_EQ(e.rper, 1);
  EXPECT_EQ(e.nqlag, 24);
  // blqt 50: 59.6 is not above 75, so the rule evaluates the model once
  // more, silently, and is done.
  EXPECT_TRUE(e.lbdone);
  EXPECT_EQ(e.nloop, 2);
  EXPECT_EQ(vrnpar.init, 2);
  EXPECT_FALSE(has(prt->text(), "RESETTING"));
  EXPECT_TRUE(has(prt->text(), "  LAM= 0        IMEAN= 0        RSA= 0        MQ=12\n"));
  EXPECT_TRUE(has(prt->text(), " TRANSFORMATION: Z -> LOG Z"));
  // Forecasts and backcasts of the logs.
  EXPECT_TRUE(e.fcdone);
  EXPECT_EQ(e.nf, 26);
  EXPECT_NEAR(vrnfcs.fcse[1], e.sda, 1e-12);
  EXPECT_NEAR(vrnstr.ser[1], std::log(x[0]), 1e-12);
  EXPECT_GT(e.nb, 0);
}

// The backcasts come from the residuals of the reversed series, also when
// the module's search leaves the evaluator with its filtered series of the
// series in time order: a search that stops at its starting values gives
// the backcasts of the same model evaluated afresh.
TEST_F(Estvrn, BackcastsOfASearchedModelAreThoseOfTheModel) {
  const armfix::Vec x = armfix::readser("series/ukdriverdeaths.dat");
  series(x);
  ASSERT_EQ(run(), Vstep::go);
  const int nz = vrnstr.nz, nb = vrnest.nb;
  ASSERT_GT(nb, 0);
  const std::vector<double> fixed(vrnest.zrev.begin() + nz + 1, vrnest.zrev.begin() + nz + nb + 1);
  TearDown();
  SetUp();
  series(x);
  vrnpar.init = 1;   // start values given, then the search
  vrnpar.maxit = 1;  // which stops at them
  ASSERT_EQ(run(), Vstep::go);
  ASSERT_DOUBLE_EQ(vrnpar.th[1], 0.4);
  ASSERT_DOUBLE_EQ(vrnpar.bth[1], 0.6);
  ASSERT_EQ(vrnest.nb, nb);
  for (int k = 0; k < nb; ++k)
    EXPECT_NEAR(vrnest.zrev[static_cast<std::size_t>(nz + 1 + k)], fixed[static_cast<std::size_t>(k)], 1e-10) << k;
}

// The decomposition's round trips: from the estimation step (2) and from
// the loop head (1); each pass from the head transforms the series as it
// came in, never the logs of the logs.
TEST_F(Estvrn, RoundTripsOfTheDecomposition) {
  const armfix::Vec x = armfix::readser("series/ukdriverdeaths.dat");
  series(x);
  ASSERT_EQ(run(), Vstep::go);
  const double v0 = vrnest.innvar;
  EXPECT_EQ(estagn(2, status, msg), Vstep::go);
  EXPECT_EQ(vrnest.nloop, 3);
  EXPECT_NEAR(vrnest.innvar, v0, 1e-14);
  EXPECT_EQ(estagn(1, status, msg), Vstep::go);
  EXPECT_EQ(vrnest.nloop, 4);
  EXPECT_NEAR(vrnstr.ser[1], std::log(x[0]), 1e-12);
  EXPECT_NEAR(vrnest.innvar, v0, 1e-14);
}

// The Ljung-Box rule on the host's model with blqt 30 (60 > 45 and > 50):
// the model is estimated from new starting values after the message; with
// a mean and tmu 0.5 the trial without the mean comes first.
TEST_F(Estvrn, LjungBoxRuleResets) {
  const armfix::Vec x = armfix::readser("series/ukdriverdeaths.dat");
  series(x);
  vrnpar.blqt = 30.0;
  ASSERT_EQ(run(), Vstep::go);
  EXPECT_TRUE(has(prt->text(), "  RESETTING INIT = 0 BECAUSE RESIDUAL LJUNG-BOX Q (      59.618) > QMAX (   50)"))
      << prt->text();
  EXPECT_EQ(vrnpar.init, 0);
  EXPECT_TRUE(vrnest.lbdone);
  EXPECT_GT(vrnest.niter, 0);  // the search ran
  // The host keeps the standard errors of the estimates in place.
  EXPECT_GT(vrnest.seth[1], 0.0);
  EXPECT_DOUBLE_EQ(vrnres.r1111[1], vrnest.seth[1]);
  EXPECT_DOUBLE_EQ(vrnres.r1113[1], vrnest.sebth[1]);
  EXPECT_DOUBLE_EQ(vrnres.r1111[2], 0.0);
}

// Too few observations for the model's differences: the stage's message on
// the print unit and the screen, the series ended.
TEST_F(Estvrn, Lengths) {
  const armfix::Vec x = armfix::readser("series/ukdriverdeaths.dat");
  series(armfix::Vec(x.begin(), x.begin() + 20));
  EXPECT_EQ(run(), Vstep::end);
  EXPECT_TRUE(has(prt->text(), "    NOT ENOUGH OBSERVATIONS\n"));
  EXPECT_TRUE(has(screen.text(), "    WARNING : POSSIBLE ERROR IN SERIES LENGTH\n"));
  EXPECT_TRUE(has(screen.text(), "              PLEASE CHECK SERIES LENGTH\n              FOR THE SERIES :\n"));
  // 40 values: nw0 = 40 - 1 - 12 = 27 caps m 36, iqm 24 stays.
  vrnrst();
  vrnpar = Vrnpar{};
  vrnstr.prtunt = vrnstr.svpunt = prt->unit();
  series(armfix::Vec(x.begin(), x.begin() + 40));
  EXPECT_EQ(run(), Vstep::go);
  EXPECT_EQ(vrnpar.m, 27);
  EXPECT_EQ(vrnpar.iqm, 24);
  // (3 1 3)(1 1 1) on 36 values passes the length test with nw 23, pstar
  // 15 and 8 parameters, but leaves no degrees of freedom: the series ends
  // as too short rather than with a variance divided by 0.
  vrnrst();
  vrnpar = Vrnpar{};
  vrnstr.prtunt = vrnstr.svpunt = prt->unit();
  series(armfix::Vec(x.begin(), x.begin() + 36));
  Vrnpar& v = vrnpar;
  v.p = v.q = 3;
  v.bp = 1;
  v.phi = {0.0, 0.1, 0.1, 0.1};
  v.th = {0.0, 0.3, 0.2, 0.1};
  v.bphi[1] = 0.2;
  v.bth[1] = 0.6;
  const std::size_t before = prt->text().size();
  EXPECT_EQ(run(), Vstep::end);
  EXPECT_TRUE(has(prt->text().substr(before), "    NOT ENOUGH OBSERVATIONS\n"));
}

// A value of zero with lam 0: the model is for z itself, the line printed
// whatever out; equal initial values of a regular ARMA(1, 1) with init 1.
TEST_F(Estvrn, TransformAndDegenerateStart) {
  const armfix::Vec x = armfix::readser("series/ukdriverdeaths.dat");
  armfix::Vec y = x;
  y[5] = 0.0;
  series(y);
  vrnpar.out = 1;
  run();
  EXPECT_EQ(vrnpar.lam, 1);
  EXPECT_TRUE(has(prt->text(), "    Ilam CHANGED TO 1 SERIES HAS NEGATIVE VALUES\n"));
  for (int out : {0, 1}) {
    vrnrst();
    vrnpar = Vrnpar{};
    vrnstr.prtunt = vrnstr.svpunt = prt->unit();
    series(x);
    vrnpar.out = out;
    vrnpar.p = 1;
    vrnpar.phi[1] = 0.4;
    vrnpar.init = 1;
    const std::size_t before = prt->text().size();
    EXPECT_EQ(run(), Vstep::end);
    EXPECT_EQ(has(prt->text().substr(before),
                  "  THE INITIAL VALUES OF THETA AND PHI ARE EQUAL ; THE MODEL IS DEGENERATE"),
              out == 0);
  }
}

}  // namespace

namespace {

// The mean over whole years (crmean 1): 63 values leave nw 50 after the
// differences, and the mean is that of the first 48.
TEST_F(Estvrn, MeanOverWholeYears) {
  const armfix::Vec x = armfix::readser("series/ukdriverdeaths.dat");
  const armfix::Vec y(x.begin(), x.begin() + 63);
  for (int cr : {0, 1}) {
    vrnrst();
    vrnpar = Vrnpar{};
    vrnstr.prtunt = vrnstr.svpunt = prt->unit();
    series(y);
    vrnpar.imean = 1;
    vrnpar.zindo = 0;
    vrnpar.crmean = cr;
    run();
    const armfix::Vec w = armfix::logdif(y, 12, 1, 1);
    ASSERT_EQ(w.size(), 50u);
    const int n = cr == 1 ? 48 : 50;
    double mu = 0.0;
    for (int t = 0; t < n; ++t) mu += w[static_cast<std::size_t>(t)];
    EXPECT_NEAR(vrnest.wraw[1] - vrnest.wcen[1], mu / n, 1e-14) << cr;
  }
}

// The model-ending cases after the diagnostics: a white-noise model gets
// its diagnostics but no forecasts; bp 2 ends the series after the
// forecasts; out 1 runs no runs test.
TEST_F(Estvrn, ForecastsOrNot) {
  const armfix::Vec x = armfix::readser("series/ukdriverdeaths.dat");
  series(x);
  Vrnpar& v = vrnpar;
  v.d = v.bd = v.q = v.bq = 0;
  v.zindo = 0;
  EXPECT_EQ(run(), Vstep::go);
  EXPECT_FALSE(vrnest.fcdone);
  EXPECT_GT(vrnest.qlb, 0.0);
  EXPECT_EQ(vrnest.nres, 192);

  vrnrst();
  vrnpar = Vrnpar{};
  vrnstr.prtunt = vrnstr.svpunt = prt->unit();
  series(x);
  v.bp = 2;
  v.bphi = {0.0, 0.1, 0.1, 0.0};
  v.zindo = 0;
  v.out = 1;
  EXPECT_EQ(run(), Vstep::end);
  EXPECT_TRUE(vrnest.fcdone);
  EXPECT_DOUBLE_EQ(vrnest.runs, 0.0);
}

// p 2 with phi(1) 0 and init 1: only phi(2) is estimated.
TEST_F(Estvrn, LeadingZeroCoefficientStaysFixed) {
  const armfix::Vec x = armfix::readser("series/ukdriverdeaths.dat");
  series(x);
  Vrnpar& v = vrnpar;
  v.p = 2;
  v.phi = {0.0, 0.0, -0.2, 0.0};
  v.init = 1;
  v.zindo = 0;
  v.out = 1;
  ASSERT_EQ(run(), Vstep::go);
  EXPECT_DOUBLE_EQ(v.phi[1], 0.0);
  EXPECT_NE(v.phi[2], -0.2);
  // phi(1) = x1 (1 - x2) with x1 held at 0 was not estimated: its standard
  // error is 0, not one made of the search's placeholders of a fixed
  // parameter; phi(2) = x2 has the search parameter's own.
  EXPECT_EQ(vrnest.sephi[1], 0.0);
  EXPECT_EQ(vrnest.se[1], 0.0);
  EXPECT_GT(vrnest.sephi[2], 0.0);
  EXPECT_LT(vrnest.sephi[2], 0.5);
  EXPECT_NEAR(vrnest.sephi[2], vrnest.se[2], 1e-12);
}

// The trial without the mean: with imean 1 and tmu 0.5 the model is first
// evaluated without its mean; still above the bounds, the mean comes back,
// init becomes 0 and the reset is told.
TEST_F(Estvrn, TrialWithoutTheMean) {
  const armfix::Vec x = armfix::readser("series/ukdriverdeaths.dat");
  series(x);
  vrnpar.imean = 1;
  vrnpar.tmu = 0.5;
  vrnpar.blqt = 30.0;
  ASSERT_EQ(run(), Vstep::go);
  EXPECT_TRUE(has(prt->text(), "RESETTING INIT = 0 BECAUSE RESIDUAL LJUNG-BOX Q ("));
  EXPECT_EQ(vrnpar.imean, 1);
  EXPECT_EQ(vrnpar.init, 0);
  EXPECT_FALSE(vrnest.mdrop);
  EXPECT_EQ(vrnest.nloop, 3);  // with the mean, without it, estimated afresh
}

// The loop is bounded: the hundred-and-first entry ends the series with a
// message on the print unit and the error file.
TEST_F(Estvrn, LoopIsBounded) {
  const armfix::Vec x = armfix::readser("series/ukdriverdeaths.dat");
  series(x);
  vrnpar.out = 1;
  ASSERT_EQ(run(), Vstep::go);
  while (vrnest.nloop < PVLOOP) ASSERT_EQ(estagn(2, status, msg), Vstep::go);
  EXPECT_EQ(estagn(2, status, msg), Vstep::end);
  const std::string m = "THE MODEL WAS CHANGED AND ESTIMATED AGAIN 100 TIMES WITHOUT SETTLING";
  EXPECT_TRUE(has(prt->text(), m)) << prt->text();
  EXPECT_TRUE(has(err.text(), m)) << err.text();
}

}  // namespace

namespace {

// The correction of the mean is one-sided: a negative residual t-value
// beyond -ta leaves the mean alone; a threshold below t corrects it by the
// residual mean times theta(1) / phi(1), here (1 - 0.4)(1 - 0.6) / 1.
TEST_F(Estvrn, OneSidedMeanCorrection) {
  const armfix::Vec x = armfix::readser("series/ukdriverdeaths.dat");
  struct Run {
    double wmean, amean, at;
  };
  auto once = [&](double ta) {
    vrnrst();
    vrnpar = Vrnpar{};
    vrnstr.prtunt = vrnstr.svpunt = prt->unit();
    series(x);
    vrnpar.imean = 1;
    vrnpar.zindo = 0;
    vrnpar.ta = ta;
    EXPECT_EQ(run(), Vstep::go);
    return Run{vrnest.wmean, vrnest.amean, vrnest.at};
  };
  const Run r0 = once(100.0);
  ASSERT_LT(r0.at, 0.0);  // this series' residual mean is below 0
  const Run r1 = once(-r0.at / 2.0);  // |t| > ta, but t < 0: no correction
  EXPECT_DOUBLE_EQ(r1.wmean, r0.wmean);
  const std::size_t before = prt->text().size();
  const Run r2 = once(r0.at - 1.0);
  EXPECT_NEAR(r2.wmean, r0.wmean + r0.amean * 0.6 * 0.4, 1e-15);
  EXPECT_TRUE(has(prt->text().substr(before), " CORRECTED MEAN OF DIFF. SERIES ="));
  EXPECT_NEAR(r2.amean, 0.0, 1e-15);  // the corrected residuals are centred
}

}  // namespace
