/*
** The closing stage's calls on the records of the earlier stages: the
** rates of growth read the error analysis (sgsrec, sxlvl), the
** estimators' revision models (sxest) and the series' total MA (sxdcm);
** the cycle tables read the split (sxhnd).  Expected values are closed
** forms (see test_prgrth.cpp): the airline model's psi-weights 1, 0.6,
** 0.6, ... give sqrt(P(6)) = 1.673320; a white-noise revision model of
** variance v gives a one-period revision error sigma sqrt(v); revision
** weights c k give annual differences 12 c.
*/
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <sstream>
#include <string>

#include "capture.h"
#include "core/runrec.h"
#include "records/optrec.h"
#include "records/serspn.h"
#include "records/vrnhst.h"
#include "records/vrnres.h"
#include "platform/fmtio.h"
#include "vorne/findec.h"
#include "vorne/fsdmat.h"
#include "vorne/prgrth.h"
#include "vorne/vrndcm.h"
#include "vorne/vrnreg.h"
#include "vorne/sigsub.h"
#include "vorne/sxdcmp.h"
#include "vorne/sxest.h"
#include "vorne/sxhand.h"
#include "vorne/sxlvl.h"
#include "vorne/vrnpar.h"
#include "vorne/vrnstr.h"
#include "vorne/vssum.h"

namespace {

using namespace hv;

class Closing : public ::testing::Test {
 protected:
  void SetUp() override {
    inirun();
    vrnrst();
    sgsrst();
    lvlrst();
    sxerst();
    hndrst();
    sxdcm = Sxdcm{};
    vsrst1();
    vsrst2();
    std::destroy_at(&vrnres);
    std::construct_at(&vrnres);
    vrnhst = Vrnhst{};
    extpos = Extpos{};
    extpos.fobpos = 1;
    vrnpar.mq = 12;
    vrnstr.nz = 100;
    vrnstr.nyer = 1990;
    vrnstr.nper = 3;  // the last observation: JUN-1998
    cap.reset();
    cap = std::make_unique<hvtest::Capture>(48);
    vrnstr.prtunt = cap->unit();
  }
  void TearDown() override {
    cap.reset();
    vrndrs();
    vrnrst();
    vrnpar = Vrnpar{};
    sxdcm = Sxdcm{};
    inirun();
  }
  std::unique_ptr<hvtest::Capture> cap;
};

TEST_F(Closing, GrowthFromTheRecords) {
  Sgsrec& g = sgsrec;
  g.psi[PVNCW + 1] = 1.0;
  for (int j = 1; j <= 12; ++j) g.psi[std::size_t(PVNCW + 1 + j)] = 0.6;
  for (int k = 1; k <= PVWRV; ++k) {
    g.wrtc[std::size_t(k)] = 0.002 * k;
    g.wrsa[std::size_t(k)] = 0.003 * k;
  }
  g.vttc.fill(0.5);
  g.vttc[0] = 3.0;
  g.vtsa.fill(0.4);
  g.vtsa[0] = 2.0;
  Grwse& e = sxlvl.g;
  e.nrow = 12;
  e.sgrtc[13] = 0.8;
  e.sgrsa[13] = 0.9;
  e.sactc[2] = 0.3;
  e.sacsa[2] = 0.2;
  sxdcm.th[0] = 1.0;  // the series' total MA: 1
  sxest.emd[WKTC].nma = 0;
  sxest.emd[WKTC].vma = 0.25;
  sxest.emd[WKSA].nma = 0;
  sxest.emd[WKSA].vma = 0.16;
  std::array<double, 200> x{}, t{}, s{};
  for (int i = 1; i < 200; ++i) {
    x[std::size_t(i)] = 100 * std::pow(1.01, i);
    t[std::size_t(i)] = 100 * std::pow(1.005, i);
    s[std::size_t(i)] = 100 * std::pow(1.02, i);
  }
  Sxctx c;
  c.mq = 12;
  c.lam = 0;
  c.sdinno = 0.01;
  c.rogtable = 0;
  c.out = 1;
  clsgrw(c, x.data(), t.data(), s.data());
  EXPECT_TRUE(cap->text().empty());
  EXPECT_NEAR(vssum.colx, 1.673320, 1e-6);
  EXPECT_NEAR(vssum.gr1tc, std::sqrt(0.64 + 0.25), 1e-12);
  EXPECT_NEAR(vssum.gr1sa, std::sqrt(0.81 + 0.16), 1e-12);
  // The centred rate's revision: the six newest annual weight differences.
  EXPECT_NEAR(vssum.grytc, std::sqrt(0.09 + 0.25 + 6 * std::pow(12 * 0.002, 2)), 1e-12);
  EXPECT_NEAR(vssum.grysa, std::sqrt(0.04 + 0.16 + 6 * std::pow(12 * 0.003, 2)), 1e-12);
}

TEST_F(Closing, CycleFromTheSplit) {
  // A split of the trend-cycle in levels: the tables and 2501 from sxhnd;
  // no split (0) or a split value above 3: nothing.
  const int n = 100 + 24;
  for (int hp : {1, 0, 4}) {
    SCOPED_TRACE(hp);
    SetUp();
    Sxhnd& h = sxhnd;
    for (int i = 1; i <= n; ++i) {
      h.lt[std::size_t(i)] = 50.0 + i;
      h.cy[std::size_t(i)] = std::cos(0.2 * i);
      h.hpsrc[std::size_t(i)] = h.lt[std::size_t(i)] + h.cy[std::size_t(i)];
      h.secy[std::size_t(i)] = 0.1;
      h.selt[std::size_t(i)] = 0.2;
    }
    h.hpth = {1.0, -0.5, 0.1};
    h.hplan = 1600;
    h.hpper = 120;
    h.hprl = 0.01;
    h.spcy[10] = 1.0;
    sxdcm.cm.vart = 0.5;
    Sxctx c;
    c.mq = 12;
    c.lam = 1;
    c.fh = 24;
    c.out = 0;
    c.hpcycle = hp;
    clscyc(c);
    ASSERT_FALSE(runctl.errflg);
    const std::string t = cap->text();
    EXPECT_EQ(t.find("\n  LONG TERM TREND\n") != std::string::npos, hp == 1);
    EXPECT_EQ(vrnhst.vrnflg[VF2501], hp == 1 ? 1 : 0);
    for (int i = 1; i <= n; ++i)
      EXPECT_EQ(vrnres.r2501[std::size_t(i)], hp == 1 ? sxhnd.cy[std::size_t(i)] : 0.0);
  }
}

// The airline model (0 1 1)(0 1 1) with theta 0.4, Theta 0.6, decomposed
// and its estimators formed in-process; the revision weights and the
// series' psi-weights arranged as the error analysis hands them on (the
// estimators' weights and their column sum, lags -550 .. 550).  Expected
// values, over 100 sdinno, from an independent computation on the
// estimators' psi-weights and the model's psi-weights (1, then 0.6 up to
// lag 11): the accumulated rate's standard errors of the trend-cycle and
// SA series 0.450340, 0.476645 for a last observation in June and
// 0.343882, 0.124947 in December; the series' centred-rate error
// sqrt(P(6)) = 1.673320 at the last period, sqrt(P(5)) = 1.562050 before
// it; its forecast errors 1, sqrt(P(12)) = 2.227106 and, for the present
// year, sqrt(P(6)) in June, 0 in December.
TEST_F(Closing, AirlineRevisionErrors) {
  struct Case {
    int nz, p;
    double tc, sa, fpx;
  } cases[] = {{138, 6, 0.450340, 0.476645, 1.673320}, {144, 12, 0.343882, 0.124947, 0.0}};
  for (const Case& k : cases) {
    SCOPED_TRACE(k.p);
    SetUp();
    vrndrs();
    vrnpar = Vrnpar{};
    vrnstr.prtunt = cap->unit();
    vrnstr.nz = k.nz;
    vrnstr.nyer = 1990;
    vrnstr.nper = 1;
    Sxctx c;
    c.p = 0, c.d = 1, c.q = 1, c.bp = 0, c.bd = 1, c.bq = 1, c.mq = 12;
    c.noserie = 1;
    c.sdinno = 1.0;
    c.lam = 0;
    vrnpar.th[1] = 0.4;
    vrnpar.bth[1] = 0.6;
    vrnpar.out = c.out = 2;
    ASSERT_EQ(sxdcmp(c), 0);
    estmod(c);
    ASSERT_FALSE(runctl.errflg);
    sgsrec.wrtc = sxest.psiep;
    sgsrec.wrsa = sxest.psiea;
    sgsrec.psi = sxest.psix;
    sxlvl.g.nrow = 12;
    std::array<double, 200> x{};
    for (int i = 1; i < 200; ++i) x[std::size_t(i)] = 100 * std::pow(1.01, i);
    c.rogtable = 0;
    Grwres r;
    clsgrw(c, x.data(), x.data(), x.data(), &r);
    ASSERT_EQ(r.p, k.p);
    EXPECT_NEAR(r.accse[1], 100 * k.tc, 1e-4);
    EXPECT_NEAR(r.accse[2], 100 * k.sa, 1e-4);
    EXPECT_NEAR(r.ser0[0], 100 * 1.673320, 1e-4);
    EXPECT_NEAR(r.ser1[0], 100 * 1.562050, 1e-4);
    EXPECT_NEAR(vssum.colx, 100 * 1.673320, 1e-4);
    EXPECT_NEAR(r.fse[0][0], 100.0, 1e-9);
    EXPECT_NEAR(r.fse[1][0], 100 * 2.227106, 1e-4);
    EXPECT_NEAR(r.fse[2][0], 100 * k.fpx, 1e-4);
  }
}

// The closing stage on a levels series: the series, trend-cycle and SA
// series rising by 3, 2 and 1 a period.  The rates come from the series
// in levels (fdres.ofc) and, without preadjustment, the stochastic
// components of sxlvl; a preadjusted series takes the final ones, and
// a sliding-spans or history re-run stops after its final decomposition.
class ClosingStage : public Closing {
 protected:
  void SetUp() override {
    Closing::SetUp();
    rog.reset();
    rog = std::make_unique<hvtest::Capture>(VUROG);
    vrnpar.lam = 1;
    vrnstr.inhost = false;
    sxdcm.th[0] = 1.0;
    sxdcm.ntc = sxdcm.nse = 2;  // a trend-cycle and a seasonal component
    sxlvl.g.nrow = 12;
    for (int i = 1; i <= 124; ++i) {
      x[std::size_t(i)] = 3.0 * i;
      fdres.ofc[std::size_t(i)] = 3.0 * i;
      vrnreg.row(VRY)[i] = 3.0 * i;
      sxlvl.tc[std::size_t(i)] = 2.0 * i;
      sxlvl.sa[std::size_t(i)] = 1.0 * i;
      sxlvl.se[std::size_t(i)] = 2.0 * i;
      sxlvl.xl[std::size_t(i)] = 3.0 * i;
    }
  }
  void TearDown() override {
    rog.reset();
    runctl.sspst = SSPNON;
    runctl.histst = HSTNON;
    Closing::TearDown();
  }
  Sxctx ctx() {
    Sxctx c;
    c.x = x.data();
    c.lam = 1;
    c.mq = 12;
    c.fh = 24;
    c.out = 1;
    c.rogtable = 1;
    c.hpcycle = 0;
    return c;
  }
  std::string t11(double a, double b, double c) const {
    auto g = [](double v) { return fmtstr("(g10.3)", v); };
    std::string l = "    T11 RATE :" + std::string(20, ' ') + g(a) + std::string(12, ' ') + g(b) +
                    std::string(12, ' ') + g(c);
    while (!l.empty() && l.back() == ' ') l.pop_back();
    return l;
  }
  std::string line2() const {
    std::istringstream s(rog->text());
    std::string l;
    std::getline(s, l);
    std::getline(s, l);
    while (!l.empty() && l.back() == ' ') l.pop_back();
    return l;
  }
  std::array<double, PVSER + 1> x{};
  std::unique_ptr<hvtest::Capture> rog;
};

TEST_F(ClosingStage, WithoutPreadjustment) {
  vrnpar.zindo = 0;
  Sxctx c = ctx();
  sxclos(c);
  ASSERT_FALSE(runctl.errflg);
  EXPECT_EQ(line2(), t11(3, 2, 1));
}

TEST_F(ClosingStage, PreadjustedAndReRuns) {
  // No effects: the final trend-cycle is the stochastic one, the final
  // SA series the series less the seasonal (3t - 2t).  In a re-run nothing follows the final decomposition.
  struct Case {
    int sspst, histst;
    bool rates;
  } cases[] = {{SSPNON, HSTNON, true}, {SSPRUN, HSTNON, false}, {SSPNON, HSTRUN, false}};
  for (const Case& k : cases) {
    SCOPED_TRACE(k.sspst * 10 + k.histst);
    SetUp();
    vrnpar.zindo = 1;
    runctl.sspst = k.sspst;
    runctl.histst = k.histst;
    vssum.gr1tc = -1.0;
    // A split of the trend-cycle, and the full report.
    Sxhnd& h = sxhnd;
    for (int i = 1; i <= 124; ++i) {
      h.lt[std::size_t(i)] = 2.0 * i;
      h.hpsrc[std::size_t(i)] = 2.0 * i;
    }
    h.hpth = {1.0, -0.5, 0.1};
    h.hplan = 1600;
    h.hpper = 120;
    Sxctx c = ctx();
    c.hpcycle = 1;
    c.out = 0;
    sxclos(c);
    ASSERT_FALSE(runctl.errflg);
    const std::string o = cap->text();
    EXPECT_NE(o.find("FINAL DECOMPOSITION"), std::string::npos);
    EXPECT_EQ(o.find("PART 5 : RATES OF GROWTH") != std::string::npos, k.rates);
    EXPECT_EQ(o.find("\n  CYCLICAL COMPONENT\n") != std::string::npos, k.rates);
    EXPECT_EQ(fdres.ft[50], 100.0);
    EXPECT_EQ(rog->text().empty(), !k.rates);
    EXPECT_EQ(vssum.gr1tc == -1.0, !k.rates);
    EXPECT_EQ(fdres.fa[50], 50.0);
    if (k.rates) {
      EXPECT_EQ(line2(), t11(3, 2, 1));
    }
  }
}

TEST_F(ClosingStage, FiniteRevisionErrorsOnTheForecastPage) {
  // With the finite-sample diagnostics the final decomposition's tables of
  // the standard errors of revision show theirs (fsdrev: the SA series'
  // from position 54, the trend-cycle's from 114, oldest first).
  vrnpar.zindo = 1;
  vornopt.finite = true;
  for (int k = 0; k < 60; ++k) {
    fsdrev[std::size_t(54 + k)] = 0.5;
    fsdrev[std::size_t(114 + k)] = 0.25;
  }
  Sxctx c = ctx();
  c.out = 0;
  c.finite = true;
  sxclos(c);
  vornopt.finite = false;
  fsdrev.fill(0.0);
  ASSERT_FALSE(runctl.errflg);
  const std::string o = cap->text();
  const std::size_t t = o.find("FINITE SAMPLE STANDARD ERROR OF REVISION IN TREND-CYCLE ESTIMATOR");
  const std::size_t a = o.find("FINITE SAMPLE STANDARD ERROR OF REVISION IN SA SERIES ESTIMATOR");
  ASSERT_NE(t, std::string::npos);
  ASSERT_NE(a, std::string::npos);
  ASSERT_LT(t, a);
  const std::string tc = o.substr(t, a - t), sa = o.substr(a, 2000);
  EXPECT_NE(tc.find("     0.250     0.250"), std::string::npos) << tc;
  EXPECT_EQ(tc.find("0.500"), std::string::npos) << tc;
  EXPECT_NE(sa.find("     0.500     0.500"), std::string::npos) << sa;
}

}  // namespace
