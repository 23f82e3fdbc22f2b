// The partial fractions of the model's pseudo-spectrum and the minima of
// the component spectra (harmfn, lincmb).  Expected figures are the
// decomposition of the airline model's spectrum worked out independently
// (own partial fractions and a dense minimum search); the invariants are
// checked lag by lag.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "capture.h"
#include "vorne/harmfn.h"
#include "vorne/vrndcm.h"
#include "vorne/vrnpoly.h"
#include "vorne/vrnstr.h"

namespace {

using Poly = std::vector<double>;

Poly mul(const Poly& a, const Poly& b) {
  Poly c(a.size() + b.size() - 1, 0.0);
  for (std::size_t i = 0; i < a.size(); ++i)
    for (std::size_t j = 0; j < b.size(); ++j) c[i + j] += a[i] * b[j];
  return c;
}

double eval(const double* c, int n, double w) {
  double s = 0.0;
  for (int k = 0; k < n; ++k) s += c[k] * std::cos(k * w);
  return s;
}

class Harmfn : public ::testing::Test {
 protected:
  void SetUp() override {
    hv::vrndrs();
    hv::vrnrst();
  }
  void TearDown() override {
    hv::vrndrs();
    hv::vrnrst();
  }
};

TEST(Lincmb, LongerVectorAloneBeyondTheShorter) {
  const double a[3] = {1, 2, 3}, b[5] = {10, 20, 30, 40, 50};
  double c[5];
  int nc = 0;
  hv::lincmb(a, 3, 2.0, b, 5, 0.5, c, nc);
  ASSERT_EQ(nc, 5);
  const double want[5] = {7, 14, 21, 20, 25};
  for (int k = 0; k < 5; ++k) EXPECT_DOUBLE_EQ(c[k], want[k]) << k;
  hv::lincmb(b, 5, 1.0, a, 3, -1.0, c, nc);
  EXPECT_EQ(nc, 5);
  EXPECT_DOUBLE_EQ(c[4], 50.0);
}

// The monthly airline model (1 - 0.4B)(1 - 0.6B^12) over (1 - B)(1 - B^12):
// trend-cycle denominator (1 - B)^2, seasonal 1 + B + ... + B^11.
TEST_F(Harmfn, MonthlyAirline) {
  Poly th(14, 0.0);
  th[0] = 1.0;
  th[1] = -0.4;
  th[12] = -0.6;
  th[13] = 0.24;
  const Poly t = {1.0, -2.0, 1.0};
  const Poly s(12, 1.0);
  const Poly c = {1.0};
  hv::Hrmres r;
  hv::harmfn(th.data(), 14, t.data(), 3, c.data(), 1, s.data(), 12, 12, 1, 1, 1, 0, 0, 0, r);
  const hv::Decwrk& w = hv::decwrk;
  // H, the harmonic function of (1 - B)(1 - B^12).
  ASSERT_EQ(w.nh, 14);
  EXPECT_NEAR(w.h[0], 4.0, 1e-12);
  EXPECT_NEAR(w.h[1], -4.0, 1e-12);
  for (int k = 2; k <= 10; ++k) EXPECT_NEAR(w.h[k], 0.0, 1e-12) << k;
  EXPECT_NEAR(w.h[11], 2.0, 1e-12);
  EXPECT_NEAR(w.h[12], -4.0, 1e-12);
  EXPECT_NEAR(w.h[13], 2.0, 1e-12);
  ASSERT_EQ(w.nut, 2);
  EXPECT_NEAR(w.ut[0], 0.4428222, 5e-7);
  EXPECT_NEAR(w.ut[1], -0.4424222, 5e-7);
  EXPECT_NEAR(r.mint, 0.0553278, 5e-7);
  EXPECT_NEAR(r.mins, 0.0183111, 5e-7);
  EXPECT_NEAR(r.minc, 0.0, 0.0);
  EXPECT_NEAR(r.vu, 0.313639, 5e-6);
  EXPECT_NEAR(r.vu, 0.24 + r.mint + r.mins, 1e-12);  // QT(0) = 0.24
  EXPECT_FALSE(r.noadm);
  EXPECT_EQ(r.trsw, 0);
  // The split recombines to the model's spectrum at every frequency:
  // F/H = QT + UT/T + V/S.
  for (double om : {0.1, 0.7, 1.3, 2.2, 3.0}) {
    const double lhs = eval(w.f.data(), w.nf, om) / eval(w.h.data(), w.nh, om);
    const double rhs = 0.24 + eval(w.ut.data(), w.nut, om) / eval(w.t.data(), w.nt, om) +
                       eval(w.v.data(), w.nv, om) / eval(w.s.data(), w.ns, om);
    EXPECT_NEAR(lhs, rhs, 1e-9 * std::fabs(lhs)) << om;
  }
  // The minima are the components' spectra's smallest values on a fine grid.
  double tmin = 1e300, smin = 1e300;
  for (int i = 0; i <= 20000; ++i) {
    const double om = 3.14159265358979 * i / 20000.0;
    tmin = std::min(tmin, eval(w.ut.data(), w.nut, om) / eval(w.t.data(), w.nt, om));
    const double sd = eval(w.s.data(), w.ns, om);
    if (std::fabs(sd) > 1e-6) smin = std::min(smin, eval(w.v.data(), w.nv, om) / sd);
  }
  EXPECT_NEAR(r.mint, tmin, 1e-7);
  EXPECT_NEAR(r.mins, smin, 1e-7);
}

TEST_F(Harmfn, QuarterlyAirline) {
  Poly th = mul({1.0, -0.5}, {1.0, 0.0, 0.0, 0.0, -0.5});
  const Poly t = {1.0, -2.0, 1.0};
  const Poly s(4, 1.0);
  const Poly c = {1.0};
  hv::Hrmres r;
  hv::harmfn(th.data(), static_cast<int>(th.size()), t.data(), 3, c.data(), 1, s.data(), 4, 4, 1, 1, 1, 0, 0,
             0, r);
  EXPECT_NEAR(r.vu, 0.298584, 5e-6);
  EXPECT_FALSE(r.noadm);
}

// A seasonal MA of the wrong sign leaves no admissible decomposition: the
// irregular variance is negative.
TEST_F(Harmfn, NegativeIrregularVariance) {
  Poly th = mul({1.0, -0.4}, Poly{1.0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0.3});
  const Poly t = {1.0, -2.0, 1.0};
  const Poly s(12, 1.0);
  const Poly c = {1.0};
  hv::Hrmres r;
  hv::harmfn(th.data(), static_cast<int>(th.size()), t.data(), 3, c.data(), 1, s.data(), 12, 12, 1, 1, 1, 0,
             0, 0, r);
  EXPECT_NEAR(r.vu, -0.092536, 5e-6);
  EXPECT_TRUE(r.noadm);
}

// An MA longer than the complete AR: the quotient goes into the transitory
// term, its constant is not added again to the irregular variance.
TEST_F(Harmfn, QuotientIntoTheTransitory) {
  const Poly th = mul({1.0, -0.5}, {1.0, -0.3});  // (0 1 2)
  const Poly t = {1.0, -1.0};
  const Poly s = {1.0};
  const Poly c = {1.0};
  hv::Hrmres r;
  hv::harmfn(th.data(), 3, t.data(), 2, c.data(), 1, s.data(), 1, 12, 0, 1, 1, 0, 0, 0, r);
  EXPECT_EQ(r.trsw, 1);
  EXPECT_NEAR(r.vu, 0.350625, 5e-6);
  EXPECT_NEAR(r.mint, 0.030625, 5e-6);
  EXPECT_NEAR(r.vu, r.mint + r.minc, 1e-12);
}

// A purely seasonal model (a seasonal denominator alone, the MA shorter
// than the complete AR): V is F itself, the irregular variance the
// seasonal minimum; an annual series searches no seasonal minimum.
TEST_F(Harmfn, PurelySeasonalAndAnnual) {
  const Poly th = {1.0, 0.5};
  const Poly t = {1.0};
  const Poly s(4, 1.0);
  const Poly c = {1.0};
  hv::Hrmres r;
  hv::harmfn(th.data(), 2, t.data(), 1, c.data(), 1, s.data(), 4, 4, 0, 0, 1, 0, 0, 0, r);
  const hv::Decwrk& w = hv::decwrk;
  EXPECT_EQ(r.mint, 0.0);
  EXPECT_EQ(r.minc, 0.0);
  ASSERT_EQ(w.nv, 3);
  EXPECT_NEAR(w.v[0], 1.25, 1e-12);
  EXPECT_NEAR(w.v[1], 1.0, 1e-12);
  EXPECT_NEAR(w.v[2], 0.0, 1e-12);
  EXPECT_NEAR(r.vu, r.mins, 1e-12);
  EXPECT_GT(r.mins, 0.0);

  const Poly ta = {1.0, -1.0};
  const Poly one = {1.0};
  hv::Hrmres a;
  hv::harmfn(th.data(), 2, ta.data(), 2, c.data(), 1, one.data(), 1, 1, 0, 1, 1, 0, 0, 0, a);
  EXPECT_EQ(a.mins, 0.0);
  // F / T = -0.5 + 2.25 / T: the quotient's constant joins the minimum.
  EXPECT_NEAR(a.mint, 2.25 / 4.0, 1e-9);
  EXPECT_NEAR(a.vu, -0.5 + a.mint, 1e-12);
}

// With out 0 and har 1 the harmonic functions and the minima are printed.
TEST_F(Harmfn, Printout) {
  hvtest::Capture cap(49);
  hv::vrnstr.prtunt = cap.unit();
  Poly th(14, 0.0);
  th[0] = 1.0;
  th[1] = -0.4;
  th[12] = -0.6;
  th[13] = 0.24;
  const Poly t = {1.0, -2.0, 1.0};
  const Poly s(12, 1.0);
  const Poly c = {1.0};
  hv::Hrmres r;
  hv::harmfn(th.data(), 14, t.data(), 3, c.data(), 1, s.data(), 12, 12, 1, 1, 0, 1, 0, 0, r);
  const std::string text = cap.text();
  for (const char* l : {"\n HARMONIC FUNCTIONS\n", "\n     F(X)\n", "\n QT(X) QUOTIENT \n",
                        " DUM(X) = RT(X) - UT(X)S(X) - V(X)T(X). THIS SHOULD BE ZERO",
                        "\n SEASONAL SPECTRUM.LOCAL MINIMA\n", " MINIMUM MINIMORUM   0.018311",
                        "\n TREND-CYCLE SPECTRUM. SIMPLE MINIMUM\n"})
    EXPECT_NE(text.find(l), std::string::npos) << l << "\n" << text;
  hv::Hrmres q;
  hvtest::Capture quiet(50);
  hv::vrnstr.prtunt = quiet.unit();
  hv::harmfn(th.data(), 14, t.data(), 3, c.data(), 1, s.data(), 12, 12, 1, 1, 1, 1, 0, 0, q);
  EXPECT_EQ(quiet.text(), "");
}

}  // namespace
