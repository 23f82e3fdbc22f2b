// The model part of the module's report as the estimation stage leaves
// it: the estimates of a model that gets no stochastic decomposition
// (estpst), and the model part that the decomposition prints before its
// derivation (the estimates, then the tests on the extended residuals).
// Series: the UK driver deaths, 192 monthly values from 1969.1.  The
// expected figures are recomputed here from the series (mean, variance,
// autocorrelation) or are the stage's figures that test_estvrn checks
// against a dense likelihood (skewness, kurtosis, Durbin-Watson, Q).
#include <cmath>
#include <cstdio>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "armfix.h"
#include "capture.h"
#include "records/vrnhst.h"
#include "records/vrnres.h"
#include "vorne/dcmstg.h"
#include "vorne/estvrn.h"
#include "vorne/sigex.h"
#include "vorne/sxdcmp.h"
#include "vorne/vrnpar.h"
#include "vorne/vrnstr.h"
#include "vorne/vssum.h"

using namespace hv;

namespace {

std::vector<std::string> lines(const std::string& t) {
  std::vector<std::string> l;
  std::istringstream s(t);
  for (std::string x; std::getline(s, x);) {
    while (!x.empty() && x.back() == ' ') x.pop_back();
    l.push_back(x);
  }
  return l;
}

// The index of the first line equal to x at or after from (-1: none).
int find(const std::vector<std::string>& l, const std::string& x, int from = 0) {
  for (int i = from; i < static_cast<int>(l.size()); ++i)
    if (l[static_cast<std::size_t>(i)] == x) return i;
  return -1;
}

int findpre(const std::vector<std::string>& l, const std::string& x, int from = 0) {
  for (int i = from; i < static_cast<int>(l.size()); ++i)
    if (l[static_cast<std::size_t>(i)].rfind(x, 0) == 0) return i;
  return -1;
}

// v in Dw.4: 0.dddd and a signed two-digit exponent, right-aligned in w.
std::string dfmt(double v, int w) {
  int e = v == 0.0 ? 0 : static_cast<int>(std::floor(std::log10(std::fabs(v)))) + 1;
  double m = v / std::pow(10.0, e);
  if (std::fabs(std::round(std::fabs(m) * 1e4)) >= 1e4) {
    m /= 10.0;
    ++e;
  }
  char b[40];
  std::snprintf(b, sizeof b, "%s0.%04.0fD%c%02d", m < 0 ? "-" : "", std::round(std::fabs(m) * 1e4),
                e < 0 ? '-' : '+', std::abs(e));
  std::string s(b);
  return std::string(static_cast<std::size_t>(w) - s.size(), ' ') + s;
}

class Estpst : public hvtest::MessageTest {
 protected:
  std::optional<hvtest::Capture> prt;
  int status = 0;
  std::string msg;
  armfix::Vec x;
  void SetUp() override {
    MessageTest::SetUp();
    vrnrst();
    vrnpar = Vrnpar{};
    vssum = Vssum{};
    vrnres = Vrnres{};
    prt.emplace(45);
    vrnstr.prtunt = vrnstr.svpunt = prt->unit();
    x = armfix::readser("series/ukdriverdeaths.dat");
    vrnstr.nz = static_cast<int>(x.size());
    for (std::size_t t = 0; t < x.size(); ++t) vrnstr.ser[t + 1] = x[t];
    vrnstr.nyer = 1969;
    vrnstr.nper = 1;
    Vrnpar& v = vrnpar;
    v.mq = 12;
    v.iqm = 24;
    v.blqt = 50.0;
    v.zindo = 1;
  }
  void TearDown() override {
    prt.reset();
    vrnrst();
    vrnpar = Vrnpar{};
    vssum = Vssum{};
    // The accepted decompositions leave their models with the host.
    vrnhst = Vrnhst{};
    MessageTest::TearDown();
  }
  // (0 0 1)(0 0 1) with a mean on the series itself, the MA coefficients
  // fixed (init 2) or estimated from them (init 1).
  void pure_ma(int init) {
    Vrnpar& v = vrnpar;
    v.lam = 1;
    v.imean = 1;
    v.p = v.bp = v.d = v.bd = 0;
    v.q = v.bq = 1;
    v.th[1] = 0.4;
    v.bth[1] = 0.6;
    v.init = init;
    // No Ljung-Box rule: the model stays as given.
    v.zindo = 0;
    ASSERT_EQ(estvrn(Estent::first, status, msg), Vstep::go);
    prt->text();  // the estimation's own lines are not the printer's
  }
};

TEST_F(Estpst, PureMovingAverageWithFixedCoefficients) {
  pure_ma(2);
  const std::size_t before = prt->text().size();
  estpst();
  const auto l = lines(prt->text().substr(before));
  // The mean and variance of z (divisor n) and the first autocorrelation
  // of the centred series, computed here.
  const double n = static_cast<double>(x.size());
  double mu = 0.0;
  for (double v : x) mu += v / n;
  double c0 = 0.0, c1 = 0.0;
  for (std::size_t t = 0; t < x.size(); ++t) {
    c0 += (x[t] - mu) * (x[t] - mu);
    if (t + 1 < x.size()) c1 += (x[t] - mu) * (x[t + 1] - mu);
  }
  char r1[16];
  std::snprintf(r1, sizeof r1, "%9.4f", c1 / c0);
  // Levels, no differences: neither a transformed nor a differenced series.
  EXPECT_EQ(find(l, " TRANSFORMED SERIES"), -1);
  EXPECT_EQ(find(l, " DIFFERENCED SERIES"), -1);
  const int dl = find(l, " NONSEASONAL DIFFERENCING     D= 0");
  ASSERT_GE(dl, 0) << prt->text();
  EXPECT_EQ(l[static_cast<std::size_t>(dl + 1)], "    SEASONAL DIFFERENCING    BD= 0");
  EXPECT_GE(find(l, " SERIES HAS BEEN MEAN CORRECTED"), 0);
  EXPECT_GE(find(l, " MEAN OF DIFFERENCED SERIES=" + dfmt(mu, 12)), 0);
  EXPECT_GE(find(l, "  VARIANCE OF Z SERIES = " + dfmt(c0 / n, 14)), 0);
  EXPECT_EQ(findpre(l, " VARIANCE OF DIFFERENCED SERIES"), -1);
  const int ac = find(l, " AUTOCORRELATIONS OF STATIONARY SERIES");
  ASSERT_GE(ac, 0);
  EXPECT_EQ(l[static_cast<std::size_t>(ac + 3)].substr(0, 12), std::string("   ") + r1);
  // No portmanteau line for the series' own autocorrelations.
  EXPECT_EQ(findpre(l, " THE LJUNG-BOX Q VALUE IS"), -1);
  // The model, the fixed coefficients with their signs reversed and
  // starred standard errors, no estimates heading, no root tables for
  // first-order factors.
  const int mf = find(l, " MODEL FITTED", ac);
  ASSERT_GT(mf, ac);
  EXPECT_EQ(l[static_cast<std::size_t>(mf + 2)], "      NONSEASONAL     P= 0     D= 0     Q= 1");
  EXPECT_EQ(l[static_cast<std::size_t>(mf + 3)], "         SEASONAL    BP= 0    BD= 0    BQ= 1");
  EXPECT_EQ(l[static_cast<std::size_t>(mf + 4)], "      PERIODICITY    MQ= 12");
  EXPECT_EQ(find(l, "            PARAMETER ESTIMATES"), -1);
  EXPECT_GE(find(l, "          SE       = *******"), 0);
  const int th = find(l, "           TH    =   -0.4000", mf);
  ASSERT_GT(th, mf) << prt->text();
  EXPECT_EQ(l[static_cast<std::size_t>(th + 1)].rfind("           SE    =    *****", 0), 0u);
  EXPECT_GT(find(l, "           BTH   =   -0.6000", th), th);
  EXPECT_EQ(findpre(l, "                           ROOTS OF"), -1);
  // The host's model was not changed by the module: no such note.
  EXPECT_EQ(findpre(l, "        ARIMA MODEL FROM regARIMA"), -1);
}

TEST_F(Estpst, EstimatedModelAndSwitches) {
  // Estimated from the given values: the estimates heading, the mean with
  // its standard error, the coefficients as estimated.
  pure_ma(1);
  std::size_t before = prt->text().size();
  estpst();
  auto l = lines(prt->text().substr(before));
  EXPECT_GE(find(l, "            PARAMETER ESTIMATES"), 0) << prt->text();
  EXPECT_EQ(find(l, "          SE       = *******"), -1);
  char th[40];
  std::snprintf(th, sizeof th, "            TH    =%10.4f", -vrnpar.th[1]);
  EXPECT_GE(find(l, th), 0) << prt->text();

  // A host model the module changed says so; the mark of a stochastic
  // trading-day change ('y') is not turned into that of the rules.
  vrnpar.zindo = 1;
  for (const char mark : {'Y', 'y'}) {
    vssum.mdlchg = mark;
    before = prt->text().size();
    estpst();
    l = lines(prt->text().substr(before));
    const int ch = find(l, "        ARIMA MODEL FROM regARIMA HAS BEEN");
    ASSERT_EQ(ch >= 0, mark == 'Y') << prt->text();
    if (ch >= 0) {
      EXPECT_EQ(l[static_cast<std::size_t>(ch + 1)], "     MODIFIED TO SATISFY VORNE CONSTRAINTS");
    }
    EXPECT_EQ(vssum.mdlchg, mark);
  }

  // A shorter report prints none of it.
  vrnpar.out = 1;
  before = prt->text().size();
  estpst();
  EXPECT_EQ(prt->text().size(), before);
}

// The decomposition of the host's airline model (log, theta 0.4 and
// Theta 0.6 fixed) prints the model part before its derivation: the
// model with the starred errors, then the tests on the extended
// residuals with the stage's residual figures, whose main statistics
// also reach the host.
TEST_F(Estpst, DecompositionPrintsTheModelPartFirst) {
  Vrnpar& v = vrnpar;
  v.lam = 0;
  v.imean = 0;
  v.p = v.bp = 0;
  v.q = v.bq = 1;
  v.d = v.bd = 1;
  v.th[1] = 0.4;
  v.bth[1] = 0.6;
  v.init = 2;
  ASSERT_EQ(estvrn(Estent::first, status, msg), Vstep::go);
  const std::size_t before = prt->text().size();
  Sxctx c;
  c.x = vrnstr.ser.data();
  c.res = vrnest.a.data();
  c.lam = 0;
  c.p = 0, c.d = 1, c.q = 1, c.bp = 0, c.bd = 1, c.bq = 1, c.mq = 12;
  c.init = 2;
  c.sdinno = vrnest.sda;
  ASSERT_EQ(sxdcmp(c), 0);
  ASSERT_FALSE(runctl.errflg);
  const auto l = lines(prt->text().substr(before));
  const int mf = find(l, " MODEL FITTED");
  const int ts = find(l, " TEST-STATISTICS ON EXTENDED RESIDUALS");
  const int dv = findpre(l, " PART 2");
  ASSERT_GE(mf, 0) << prt->text();
  EXPECT_GT(ts, mf);
  EXPECT_GT(dv, ts);
  EXPECT_GE(find(l, " TRANSFORMED SERIES"), 0);
  EXPECT_GE(find(l, " DIFFERENCED SERIES"), 0);
  EXPECT_GE(find(l, "           TH    =   -0.4000", mf), 0);
  EXPECT_GE(find(l, "       SKEWNESS= -0.1953          ( SE =  0.1768 )", ts), 0);  // sqrt(6/192)
  EXPECT_GE(find(l, "       KURTOSIS=  3.3803          ( SE =  0.3536 )", ts), 0);  // sqrt(24/192)
  EXPECT_GE(find(l, "  DURBIN-WATSON=  2.3253", ts), 0);
  EXPECT_GE(findpre(l, " NORMALITY TEST=     2.378", ts), 0);
  // Q(24) of the residuals on 24 - 2 degrees of freedom.
  EXPECT_GE(find(l, " THE LJUNG-BOX Q VALUE IS      59.62 AND IF RESIDUALS ARE RANDOM IT SHOULD BE "
                    "DISTRIBUTED AS CHI-SQUARE (22)", ts), 0) << prt->text();
  EXPECT_NEAR(vrnres.r1045, -0.19530, 1e-5);
  EXPECT_NEAR(vrnres.r1042, 3.38030, 1e-5);
  EXPECT_NEAR(vrnres.r1048, 2.32532, 1e-5);
  EXPECT_NEAR(vrnres.r1047, 0.0884174, 1e-7);
  // Nothing of the fixed-parameter note: no parameter was held.
  EXPECT_EQ(findpre(l, " 1PARAMETERS FIXED"), -1);
  // The one residual beyond 3 sigma, dated from the series' start: the
  // 170th observation from 1969.1 is 1983.2.
  const int st = findpre(l, " STUDENTIZED EXTENDED RESIDUAL OF");
  ASSERT_GE(st, 0);
  EXPECT_NE(l[static_cast<std::size_t>(st)].find("  AT T=170    ( 2 1983)"), std::string::npos);
  EXPECT_EQ(findpre(l, " STUDENTIZED EXTENDED RESIDUAL OF", st + 1), -1);
}

// A numerator approximated anew (a restored model, noadmiss -1, monthly
// (0 1 2) with MA (1 - 0.5B + 0.2B^2)): the tests on the extended
// residuals are those of the residuals under the new numerator, their
// count and standard deviation, and the estimates print the AR part only.
TEST_F(Estpst, ApproximatedNumeratorReportsItsOwnResiduals) {
  Sxctx c;
  c.p = 0, c.d = 1, c.q = 2, c.bp = 0, c.bd = 0, c.bq = 0, c.mq = 12;
  c.noserie = 0;
  c.out = 0;
  vrnpar.th[1] = 0.5;
  vrnpar.th[2] = -0.2;
  vrnpar.noadmiss = -1;
  vrnpar.out = 0;
  vrnstr.nz = 60;
  std::vector<double> z(61 + 24, 0.0);
  for (int t = 1; t <= 60; ++t) z[static_cast<std::size_t>(t)] = std::sin(0.7 * t) + 0.05 * t;
  c.x = z.data();
  estrst();
  dcmfac(c);
  const std::size_t before = prt->text().size();
  ASSERT_EQ(spectrum(c), 0);
  ASSERT_TRUE(sxdcm.napx);
  const Amdrs& r = sxdcm.amd;
  ASSERT_EQ(r.nres, 59);
  const auto l = lines(prt->text().substr(before));
  const int ts = find(l, " TEST-STATISTICS ON EXTENDED RESIDUALS");
  ASSERT_GE(ts, 0) << prt->text();
  EXPECT_GE(find(l, " STANDARD DEVI.=" + dfmt(r.sdr, 12), ts), 0) << prt->text();
  EXPECT_GE(find(l, "  NUM.DATA=  59", ts), 0);
  EXPECT_DOUBLE_EQ(vrnres.r1047, r.sdr);
  // No MA coefficients of an approximated numerator in the estimates.
  EXPECT_EQ(findpre(l, "           TH    ="), -1);
  EXPECT_EQ(findpre(l, "            TH    ="), -1);
}

}  // namespace
