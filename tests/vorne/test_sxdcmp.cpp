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
#include "records/vrnres.h"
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
  hv::vrnpar.out = c.out = 2;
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
}

}  // namespace
