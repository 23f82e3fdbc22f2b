// The decomposition stage: the component factors built from the model, the
// stochastic trading-day change, an accepted decomposition with its
// hand-over to the host, a rejected one with its messages, and the change
// of a model without admissible decomposition.  The airline figures are
// the square roots of the canonical variances of (0 1 1)(0 1 1) with
// theta 0.4, 0.6 (the same independent factorisation test_cmpmdl uses).
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "capture.h"
#include "core/runrec.h"
#include "records/vrnhst.h"
#include "records/vrnres.h"
#include "vorne/estvrn.h"
#include "vorne/sigex.h"
#include "vorne/sxdcmp.h"
#include "vorne/vrndcm.h"
#include "vorne/vrnpar.h"
#include "vorne/vrnstr.h"
#include "vorne/vssum.h"

namespace {

using Poly = std::vector<double>;

Poly poly(const hv::Fpoly& p, int n) { return Poly(p.begin(), p.begin() + n); }

Poly mul(const Poly& a, const Poly& b) {
  Poly c(a.size() + b.size() - 1, 0.0);
  for (std::size_t i = 0; i < a.size(); ++i)
    for (std::size_t j = 0; j < b.size(); ++j) c[i + j] += a[i] * b[j];
  return c;
}

void expect_poly(const Poly& got, const Poly& want, const char* what) {
  ASSERT_EQ(got.size(), want.size()) << what;
  for (std::size_t k = 0; k < want.size(); ++k) EXPECT_NEAR(got[k], want[k], 1e-9) << what << " " << k;
}

class Sxdcmp : public hvtest::MessageTest {
 protected:
  void SetUp() override {
    MessageTest::SetUp();
    hv::vrndrs();
    hv::vrnrst();
    hv::vrnpar = hv::Vrnpar{};
    hv::vrnstr.prtunt = out.unit();
    hv::vssum = hv::Vssum{};
    hv::vrnres = hv::Vrnres{};
    // What an earlier test's accepted decomposition left with the host.
    hv::vrnhst = hv::Vrnhst{};
    c.p = 0, c.d = 1, c.q = 1, c.bp = 0, c.bd = 1, c.bq = 1, c.mq = 12;
    c.noserie = 1;
    c.sdinno = 1.0;
  }
  void TearDown() override {
    hv::vrndrs();
    hv::vrnrst();
    hv::vrnpar = hv::Vrnpar{};
    MessageTest::TearDown();
  }
  // The airline model: (1 - 0.4B)(1 - 0.6B^12).
  void airline() {
    hv::vrnpar.th[1] = 0.4;
    hv::vrnpar.bth[1] = 0.6;
  }
  hv::Sxctx c;
  hvtest::Capture out{51};
};

const Poly S12(12, 1.0);

TEST_F(Sxdcmp, FactorsFromDifferencesAndTheSeasonalAr) {
  struct Row {
    const char* name;
    int d, bd, bp;
    double bphi1;  // the 1 - c B^12 coefficient c
    Poly tcum, tcst, seum, sest, trst;
  } rows[] = {
      {"no differences", 0, 0, 0, 0.0, {1}, {1}, {1}, {1}, {1}},
      {"bd 2", 0, 2, 0, 0.0, {1, -2, 1}, {1}, mul(S12, S12), {1}, {1}},
      // 1 + c B^12 with c = -1 ... the seasonal coefficient -1: u = 1.
      {"seasonal AR -1", 1, 0, 1, 1.0, {1, -2, 1}, {1}, S12, {1}, {1}},
      {"seasonal AR 0.5", 1, 0, 1, 0.5, {1, -1}, {1, -std::pow(0.5, 1.0 / 12.0)}, {1}, {}, {1}},
      {"seasonal AR +0.5", 1, 0, 1, -0.5, {1, -1}, {1}, {1}, {1}, {}},
  };
  for (const Row& r : rows) {
    hv::vrnpar = hv::Vrnpar{};
    c.d = r.d, c.bd = r.bd, c.bp = r.bp, c.bq = 0, c.q = 0;
    hv::vrnpar.bphi[1] = r.bphi1;
    hv::dcmfac(c);
    const hv::Sxdcm& x = hv::sxdcm;
    expect_poly(poly(x.tcum, x.ntcum), r.tcum, r.name);
    expect_poly(poly(x.tcst, x.ntcst), r.tcst, r.name);
    expect_poly(poly(x.seum, x.nseum), r.seum, r.name);
    if (!r.sest.empty()) expect_poly(poly(x.sest, x.nsest), r.sest, r.name);
    if (!r.trst.empty()) expect_poly(poly(x.trst, x.ntrst), r.trst, r.name);
  }
  // u = 0.5^(1/12) = 0.943874: the seasonal stationary factor 1 + uB + ...
  // + u^11 B^11; the positive coefficient makes 1 + 0.5 B^12 transitory.
  const hv::Sxdcm& x = hv::sxdcm;
  hv::vrnpar = hv::Vrnpar{};
  hv::vrnpar.bphi[1] = 0.5;
  hv::dcmfac(c);
  ASSERT_EQ(x.nsest, 12);
  EXPECT_NEAR(x.sest[11], std::pow(0.5, 11.0 / 12.0), 1e-12);
  EXPECT_NEAR(x.sest[1], 0.943874, 1e-6);
  hv::vrnpar.bphi[1] = -0.5;
  hv::dcmfac(c);
  ASSERT_EQ(x.ntrst, 13);
  EXPECT_DOUBLE_EQ(x.trst[12], 0.5);
  EXPECT_EQ(x.ntr, 13);
  EXPECT_EQ(x.nsa, 2 + 12);
}

TEST_F(Sxdcmp, AirlineAcceptedAndHandedOver) {
  airline();
  // The short report (out 1) still echoes the selected model; out 2 prints nothing.
  hv::vrnpar.out = c.out = 1;
  ASSERT_EQ(hv::sxdcmp(c), 0);
  EXPECT_FALSE(hv::runctl.errflg);
  EXPECT_EQ(hv::vssum.mdlapx, 'N');
  EXPECT_NEAR(hv::vssum.sdtc, 0.240272, 1e-6);
  EXPECT_NEAR(hv::vssum.sds, 0.210424, 1e-6);
  EXPECT_NEAR(hv::vssum.sdtr, 0.0, 1e-12);
  EXPECT_NEAR(hv::vssum.sdu, 0.560035, 1e-6);
  EXPECT_NEAR(hv::vssum.sdsa, 0.811922, 1e-6);
  EXPECT_EQ(hv::vrnres.i1010, 0);
  EXPECT_EQ(hv::vrnres.i1011, 1);
  EXPECT_EQ(hv::vrnres.i1012, 0);
  EXPECT_EQ(hv::vrnres.i1013, 12);
  EXPECT_EQ(hv::vrnres.i1016, 1);
  EXPECT_EQ(hv::vrnres.i1017, 1);
  EXPECT_EQ(c.chgltr, 'Z');
  EXPECT_EQ(c.tdstoc, 0);
  const std::string t = out.text();
  EXPECT_NE(t.find(" ARIMA MODEL SELECTED: (0,1,1)(0,1,1)"), std::string::npos) << t;
}

// A fatal error already raised ends the stage: nothing reaches the host.
TEST_F(Sxdcmp, AbortFlagEndsTheStage) {
  airline();
  hv::vrnpar.out = c.out = 2;
  hv::runctl.errflg = true;
  EXPECT_EQ(hv::sxdcmp(c), 3);
  EXPECT_EQ(hv::vrnres.i1013, hv::NOTSET);  // nothing handed over
  EXPECT_EQ(hv::vssum.sdsa, 0.0);
  hv::runctl.errflg = false;
}

// With an innovation SD of 0.5 and a series the component SDs scale by it.
TEST_F(Sxdcmp, ComponentSdsScaleByTheInnovationSd) {
  airline();
  hv::vrnpar.out = c.out = 2;
  c.noserie = 0;
  c.sdinno = 0.5;
  ASSERT_EQ(hv::sxdcmp(c), 0);
  EXPECT_NEAR(hv::vssum.sdtc, 0.5 * 0.240272, 1e-6);
  EXPECT_NEAR(hv::vssum.sdsa, 0.5 * 0.811922, 1e-6);
}

// (1 - 0.4B)(1 + 0.3B^12): the irregular spectrum would be negative.
void negseas() {
  hv::vrnpar.th[1] = 0.4;
  hv::vrnpar.bth[1] = -0.3;
}

TEST_F(Sxdcmp, InvalidWithoutApproximation) {
  for (int lvl : {2, 0}) {
    SetUp();
    negseas();
    hv::vrnpar.noadmiss = 0;
    hv::vrnpar.out = c.out = lvl;
    EXPECT_EQ(hv::sxdcmp(c), 3) << lvl;
    EXPECT_FALSE(hv::runctl.errflg);
    const std::string want =
        "\n\n\n\n DECOMPOSITION INVALID,IRREGULAR SPECTRUM NEGATIVE\n"
        " TRY ANOTHER MODEL OR, FOR AN APPROXIMATION, SET NOADMISS=YES.\n";
    EXPECT_NE(out.text().find(want), std::string::npos) << out.text();
    EXPECT_NE(err.text().find(want), std::string::npos) << err.text();
    EXPECT_NE(screen.text().find("\n  WARNING: Decomposition invalid, irregular spectrum negative.\n"
                                 "           Try another model or, for an approximation, set "
                                 "NOADMISS=YES.\n"),
              std::string::npos)
        << screen.text();
    EXPECT_EQ(hv::vrnhst.vrnlen[hv::VL2001], 0);
    EXPECT_EQ(hv::vrnhst.vrnsum[hv::VS2003], 0.0);
  }
  // Through sigex: the sequence ends with 0 and no later stage runs.
  SetUp();
  negseas();
  hv::vrnpar.noadmiss = 0;
  hv::vrnpar.out = c.out = 2;
  hv::vrnstr.nz = 120;
  EXPECT_EQ(hv::sigex(c), 0);
  EXPECT_FALSE(hv::runctl.errflg);
}

// noadmiss yes: aprxmd drops the seasonal MA (result 1); the next model,
// (0 1 1)(0 1 0) with theta 0.4, decomposes.  Figures from its own partial
// fractions: (1 - 0.4B)(1 - 0.4F) / ((1 - B)(1 - F) S(B) S(F)).
TEST_F(Sxdcmp, ChangedModelThenAccepted) {
  negseas();
  hv::vrnpar.noadmiss = 1;
  hv::vrnpar.out = c.out = 0;
  ASSERT_EQ(hv::sxdcmp(c), 1);
  EXPECT_NE(out.text().find("  THE MODEL HAS NO ADMISSIBLE DECOMPOSITION\n  MODEL CHANGED TO :\n"
                            "  ( 0,  1,  1, )    ( 0,  1,  0 )\n"),
            std::string::npos)
      << out.text();
  EXPECT_EQ(hv::vssum.mdlchg, 'Y');
  EXPECT_EQ(hv::vssum.mdlapx, 'Y');
  EXPECT_EQ(c.bq, 0);
  EXPECT_TRUE(hv::vrnstr.dcsw1);

  ASSERT_EQ(hv::sxdcmp(c), 0);
  EXPECT_NEAR(hv::sxdcm.hr.mint, 0.0082986, 1e-7);
  EXPECT_NEAR(hv::sxdcm.hr.mins, 0.1144446, 1e-7);
  EXPECT_EQ(hv::vrnhst.vrnlen[hv::VL2001], 3);
  EXPECT_NEAR(hv::vrnres.r2001[1], 1.0, 1e-6);
  EXPECT_NEAR(hv::vrnres.r2001[2], 0.239348, 1e-6);
  EXPECT_NEAR(hv::vrnres.r2001[3], -0.760652, 1e-6);
  EXPECT_NEAR(hv::vrnhst.vrnsum[hv::VS2003], 0.0109099, 1e-7);
  EXPECT_NEAR(hv::vrnhst.vrnsum[hv::VS2010], 0.122743, 1e-6);
  EXPECT_NE(out.text().find(" PART 2 : DERIVATION OF THE MODELS"), std::string::npos);
  EXPECT_NE(out.text().find(" (0,1,1)(0,1,0)"), std::string::npos);
  EXPECT_NE(out.text().find(" FACTORIZATION OF THE TOTAL AUTOREGRESSIVE POLYNOMIAL"), std::string::npos);
  EXPECT_EQ(out.text().find("DIMENSION PROBLEM"), std::string::npos);
  // Still approximated in this series: field 18 is not reset.
  EXPECT_EQ(hv::vssum.mdlapx, 'Y');
}

// A pair at 125 degrees of modulus 0.8 with a real root 0.3 of the
// transitory: the trading-day pair alone is kept, one AR order less, one
// MA order more (q 3 stays), started from the pair's AR(2).
TEST_F(Sxdcmp, StochasticTradingDayChange) {
  const double a = 0.8 * std::cos(125.0 * M_PI / 180.0);
  // (1 - 2a B + 0.64 B^2)(1 - 0.3 B) in the 1 - c B form.
  const Poly ar = mul({1.0, -2.0 * a, 0.64}, {1.0, -0.3});
  struct Row {
    int stochtd, q;
    int res, p, qout;
    char ltr;
  } rows[] = {{1, 1, 1, 2, 2, 'Y'}, {1, 3, 1, 2, 3, 'X'}, {0, 1, 0, 3, 1, 'Z'}, {-1, 1, 0, 3, 1, 'Z'}};
  for (const Row& r : rows) {
    SetUp();
    airline();
    for (int k = 1; k <= 3; ++k) hv::vrnpar.phi[static_cast<std::size_t>(k)] = -ar[static_cast<std::size_t>(k)];
    for (int k = 1; k <= r.q; ++k) hv::vrnpar.th[static_cast<std::size_t>(k)] = k == 1 ? 0.4 : 0.0;
    c.p = 3;
    c.q = r.q;
    c.stochtd = r.stochtd;
    hv::vrnpar.out = c.out = 2;
    const int res = hv::sxdcmp(c);
    if (r.stochtd != 1) {  // -1: no trading-day regressors (npatd 0)
      EXPECT_EQ(c.tdstoc, 0);
      EXPECT_EQ(hv::sxdcm.trname, "TRANSITORY          ");
      EXPECT_EQ(hv::sxdcm.trshrt, "TRANS");
      EXPECT_NE(res, 1);
      continue;
    }
    EXPECT_EQ(res, r.res);
    EXPECT_EQ(c.p, r.p);
    EXPECT_EQ(c.q, r.qout);
    EXPECT_EQ(c.chgltr, r.ltr);
    EXPECT_EQ(c.init, 0);
    EXPECT_EQ(hv::vssum.mdlchg, 'y');
    EXPECT_NEAR(c.arini[0], -0.559587, 1e-6);
    EXPECT_NEAR(c.arini[1], -0.64, 1e-12);
    EXPECT_EQ(c.armrk[0], 1);
    EXPECT_EQ(c.armrk[1], 1);
    EXPECT_EQ(hv::sxdcm.trname.substr(0, 13), "TD-STOCHASTIC");
    EXPECT_EQ(hv::sxdcm.trshrt, "TD.Stoch");
  }
}

// Monthly (0 1 2) without seasonal part, MA (1 - 0.5B + 0.2B^2): vu =
// -0.0775 and aprxmd has nothing to offer (bd = 0).
void ma2(hv::Sxctx& c) {
  c.p = 0, c.d = 1, c.q = 2, c.bp = 0, c.bd = 0, c.bq = 0;
  hv::vrnpar.th[1] = 0.5;
  hv::vrnpar.th[2] = -0.2;
}

TEST_F(Sxdcmp, SpectrumWithoutApproximationChangesTheModel) {
  ma2(c);
  hv::vrnpar.noadmiss = 1;
  hv::vrnpar.out = c.out = 2;
  hv::dcmfac(c);
  c.nchg = 0;
  EXPECT_EQ(hv::spectrum(c), 0);
  EXPECT_NEAR(hv::sxdcm.hr.vu, -0.0775, 1e-9);
  EXPECT_EQ(c.nchg, 1);
  EXPECT_EQ(hv::vrnpar.noadmiss, 3);
  EXPECT_FALSE(hv::sxdcm.hr.noadm);
}

// After a restore (noadmiss -1) the numerator is approximated anew:
// F' = F + (1e-9 + 0.0775) H = (1.445, -1.355, 0.4) factorises into
// (1 - 0.516132B + 0.179751B^2) with variance 1.112649, whose irregular
// variance is 1e-9: accepted.
TEST_F(Sxdcmp, NumeratorApproximatedAnew) {
  for (int lvl : {2, 0}) {
    SetUp();
    ma2(c);
    hv::vrnpar.noadmiss = -1;
    hv::vrnpar.out = c.out = lvl;
    hv::dcmfac(c);
    EXPECT_EQ(hv::spectrum(c), 0) << lvl;
    const hv::Sxdcm& x = hv::sxdcm;
    ASSERT_EQ(x.nth, 3);
    EXPECT_NEAR(x.th[1], -0.516132, 1e-6);
    EXPECT_NEAR(x.th[2], 0.179751, 1e-6);
    EXPECT_EQ(x.hr.vu, 0.0);
    EXPECT_FALSE(x.hr.noadm);
    EXPECT_TRUE(x.napx);
    EXPECT_EQ(hv::vssum.q, 2);
    EXPECT_EQ(hv::vssum.bq, 0);
    EXPECT_EQ(hv::vssum.mdlchg, 'Y');
    EXPECT_EQ(hv::vssum.mdlapx, 'Y');
    const std::string box1 = "\n\n\n\n DECOMPOSITION INVALID,SOME SPECTRUM NEGATIVE\n\n" +
                             std::string(10, ' ') + std::string(29, '*') + "\n";
    const std::string box2 = "\n " + std::string(68, '*') +
                             "\n NUMERATOR OF THE MODEL IS NEW-APPROXIMATED AND THE RESIDUALS RE-COMPUTED\n";
    for (const std::string& t : {out.text(), err.text()}) {
      EXPECT_EQ(t.find(box1) != std::string::npos, lvl == 0) << t;
      EXPECT_EQ(t.find(box2) != std::string::npos, lvl == 0) << t;
    }
    EXPECT_NE(out.text().find("\n\n\nMA APPROXIMATE MODEL\n"), std::string::npos) << out.text();
  }
}

// With a series, the residuals under the new numerator (differences of z
// through 1 / theta') replace the estimated model's statistics.
TEST_F(Sxdcmp, NumeratorApproximatedAnewRecomputesTheResiduals) {
  ma2(c);
  c.noserie = 0;
  hv::vrnpar.noadmiss = -1;
  hv::vrnpar.out = c.out = 2;
  hv::vrnstr.nz = 60;
  std::vector<double> z(61 + 24, 0.0);
  for (int t = 1; t <= 60; ++t) z[static_cast<std::size_t>(t)] = std::sin(0.7 * t) + 0.05 * t;
  c.x = z.data();
  hv::estrst();
  hv::dcmfac(c);
  ASSERT_EQ(hv::spectrum(c), 0);
  const hv::Amdrs& r = hv::sxdcm.amd;
  ASSERT_EQ(r.nres, 59);
  const double t1 = hv::sxdcm.th[1], t2 = hv::sxdcm.th[2];
  // a(1..2) = 0; a(k) = w(k - 2) - t1 a(k-1) - t2 a(k-2), w(j) = z(j+1) - z(j).
  std::vector<double> a(60, 0.0);
  for (int k = 3; k <= 59; ++k)
    a[static_cast<std::size_t>(k)] = z[static_cast<std::size_t>(k - 1)] - z[static_cast<std::size_t>(k - 2)] -
                                     t1 * a[static_cast<std::size_t>(k - 1)] - t2 * a[static_cast<std::size_t>(k - 2)];
  for (int k = 1; k <= 59; ++k) EXPECT_NEAR(r.res[static_cast<std::size_t>(k)], a[static_cast<std::size_t>(k)], 1e-12) << k;
  EXPECT_EQ(hv::vrnest.avar, r.rvar);
  EXPECT_EQ(hv::vrnest.qlb, r.qlb);
  EXPECT_EQ(hv::vssum.sda, r.sdr);
}

}  // namespace
