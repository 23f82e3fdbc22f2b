/*
** The module's ARMA evaluator calcfx and the parametrisation of its
** factors.  The exact criterion is checked against the dense MA
** covariance of the filtered series (armfix.h): ssq / detfac^2 must be
** u' Sigma^-1 u and detfac^(2n) must be det Sigma, since det(I + Z'Z) =
** det Sigma for an MA model.  The coefficients of a factor are computed
** here from the closed form of the parametrisation.
*/
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <string>
#include <vector>

#include "armfix.h"
#include "capture.h"
#include "vorne/armest.h"
#include "vorne/armsto.h"
#include "vorne/vrnpar.h"
#include "vorne/vrnstr.h"

namespace {

using namespace hv;
using armfix::Vec;

// c(1 .. k) of a factor from its parameters (the closed form).
Vec coefs(const Vec& x) {
  if (x.size() <= 1) return x;
  if (x.size() == 2) return {x[0] * (1.0 - x[1]), x[1]};
  const double t1 = (2 * x[0] - 1) * (1 - x[2]), t2 = ((x[0] + 1) * (x[1] + 1) - 1) * (x[2] + 1);
  return {(t1 + t2) / 2, (t1 - t2) / 2, x[2]};
}

Vec sinser(int n, double f) {
  Vec w;
  for (int t = 1; t <= n; ++t) w.push_back(std::sin(f * t));
  return w;
}

struct Evl {
  int rc = 0;
  double ssq = 0.0;
  int ier = 0;
  std::string txt;
  Vec res;
};

Evl eval(const Vec& x, bool silent = true) {
  Evl r;
  const int nr = armfix::nres();
  r.res.assign(static_cast<size_t>(nr + 1), 0.0);
  r.rc = calcfx(static_cast<int>(x.size()), x.data() - 1, r.ssq, nr, r.res.data(), r.ier, r.txt,
                silent);
  return r;
}

struct ExactCase {
  const char* what;
  int p, bp, q, bq, mq;
  Vec ar, bar, ma, bma;  // search parameters of each factor
  Vec w;
};

class ExactTest : public ::testing::TestWithParam<ExactCase> {};

TEST_P(ExactTest, CriterionIsTheDenseQuadraticFormAndDeterminant) {
  const ExactCase& c = GetParam();
  armfix::setmdl(c.p, c.bp, c.q, c.bq, c.mq, 0, c.w);
  Vec x;
  for (const Vec* b : {&c.ar, &c.bar, &c.ma, &c.bma}) x.insert(x.end(), b->begin(), b->end());
  const Evl r = eval(x);
  ASSERT_EQ(r.rc, 0);
  ASSERT_EQ(r.ier, 0);
  const Vec ar = armfix::fullp(coefs(c.ar.empty() ? Vec{} : c.ar), c.bar.empty() ? Vec{} : coefs(c.bar), c.mq);
  const Vec ma = armfix::fullp(c.ma.empty() ? Vec{} : coefs(c.ma), c.bma.empty() ? Vec{} : coefs(c.bma), c.mq);
  const armfix::Dense d = armfix::dense(c.w, ar, ma);
  const double df = armsto.detfac;
  EXPECT_NEAR(r.ssq / (df * df), d.quad, 1e-10 * d.quad) << c.what;
  EXPECT_NEAR(std::pow(df, 2.0 * d.n), d.det, 1e-9 * d.det) << c.what;
  EXPECT_GE(d.det, 1.0) << c.what;
  double s = 0.0;
  for (int i = 1; i <= armfix::nres(); ++i) s += r.res[static_cast<size_t>(i)] * r.res[static_cast<size_t>(i)];
  EXPECT_NEAR(s, r.ssq, 1e-12 * s) << c.what;
}

const Vec ukdd = armfix::logdif(armfix::readser("series/ukdriverdeaths.dat"), 12, 1, 1);

INSTANTIATE_TEST_SUITE_P(
    Models, ExactTest,
    ::testing::Values(
        ExactCase{"MA(1)", 0, 0, 1, 0, 12, {}, {}, {0.5}, {}, {1, -0.5, 0.25, 2, -1}},
        ExactCase{"(0,1)(0,1)4 on sin t", 0, 0, 1, 1, 4, {}, {}, {0.4}, {0.6}, sinser(12, 1.0)},
        ExactCase{"mq 2 below q: every column full", 0, 0, 2, 1, 2, {}, {}, {0.375, 0.2}, {0.5},
                  sinser(20, 0.7)},
        ExactCase{"airline, shifted stride columns", 0, 0, 1, 1, 12, {}, {}, {0.6}, {0.85},
                  Vec(ukdd.begin(), ukdd.begin() + 60)},
        ExactCase{"pure seasonal MA", 0, 0, 0, 1, 4, {}, {}, {}, {0.5}, sinser(30, 1.3)},
        ExactCase{"two seasonal MA terms", 0, 0, 2, 2, 4, {}, {}, {0.3, -0.2}, {0.4, 0.3},
                  sinser(40, 0.9)},
        ExactCase{"mq = q + 1: no copies", 0, 0, 3, 1, 4, {}, {}, {0.5, 0.2, 0.1}, {0.3},
                  sinser(30, 0.4)},
        ExactCase{"with AR factors", 1, 1, 1, 0, 4, {0.3}, {0.5}, {0.4}, {}, sinser(25, 2.1)}),
    [](const ::testing::TestParamInfo<ExactCase>& i) {
      std::string n;
      for (const char* c = i.param.what; *c; ++c) n += std::isalnum(static_cast<unsigned char>(*c)) ? *c : '_';
      return n;
    });

TEST(Calcfx, StatedValuesOfTheMa1Case) {
  // w' Sigma^-1 w = 5.249267 and det Sigma = (1 - 0.5^12) / 0.75 for the
  // MA(1) covariance (1.25, -0.5) of five values.
  armfix::setmdl(0, 0, 1, 0, 12, 0, {1, -0.5, 0.25, 2, -1});
  const Evl r = eval({0.5});
  EXPECT_EQ(r.res.size(), 7u);  // six residuals
  const double df = armsto.detfac;
  EXPECT_NEAR(df, 1.029161, 1e-6);
  EXPECT_NEAR(std::pow(df, 10.0), 1.3330078125, 1e-12);
  EXPECT_NEAR(r.ssq / (df * df), 5.249267, 1e-6);
  armfix::setmdl(0, 0, 1, 1, 4, 0, sinser(12, 1.0));
  const Evl s = eval({0.4, 0.6});
  EXPECT_NEAR(s.ssq / (armsto.detfac * armsto.detfac), 4.837276, 1e-6);
  EXPECT_NEAR(std::pow(armsto.detfac, 24.0), 6.809166, 1e-6);
}

TEST(Calcfx, NoMaPartGivesTheFilteredSeries) {
  const Vec w = {1.0, 2.0, -1.0, 0.5, 3.0};
  armfix::setmdl(1, 0, 0, 0, 12, 0, w);
  const Evl r = eval({0.5});
  ASSERT_EQ(armfix::nres(), 4);
  for (int i = 1; i <= 4; ++i) EXPECT_DOUBLE_EQ(r.res[static_cast<size_t>(i)], w[static_cast<size_t>(i)] - 0.5 * w[static_cast<size_t>(i - 1)]);
  EXPECT_EQ(armsto.detfac, 1.0);
}

TEST(Calcfx, ConditionalCriterionStartsFromZeroInnovations) {
  // type 1, (0,0)(0,1)4 with Theta 0.5: r(t) = w(t - 4) + 0.5 r(t - 4).
  const Vec w = sinser(16, 0.8);
  armfix::setmdl(0, 0, 0, 1, 4, 1, w);
  const Evl r = eval({0.5});
  EXPECT_EQ(armsto.detfac, 1.0);
  for (int t = 1; t <= 4; ++t) EXPECT_EQ(r.res[static_cast<size_t>(t)], 0.0);
  for (int t = 5; t <= 20; ++t)
    EXPECT_NEAR(r.res[static_cast<size_t>(t)], w[static_cast<size_t>(t - 5)] + 0.5 * r.res[static_cast<size_t>(t - 4)], 1e-15);
}

TEST(Calcfx, FullMaPolynomialAndLagListWhenLagsCoincide) {
  armfix::setmdl(0, 0, 2, 1, 2, 0, sinser(20, 0.7));
  eval({0.375, 0.2, 0.5});
  const Vec want = {0.3, 0.7, -0.15, -0.1};
  for (int k = 1; k <= 4; ++k) EXPECT_NEAR(armsto.thst[static_cast<size_t>(k)], want[static_cast<size_t>(k - 1)], 1e-15);
  ASSERT_EQ(armsto.nmalag, 4);
  for (int k = 1; k <= 4; ++k) EXPECT_EQ(armsto.malags[static_cast<size_t>(k)], k);
  armfix::setmdl(0, 0, 1, 1, 12, 0, Vec(ukdd.begin(), ukdd.begin() + 40));
  eval({0.5, 0.5});
  ASSERT_EQ(armsto.nmalag, 3);  // bq + q (bq + 1)
  EXPECT_EQ(armsto.malags[1], 1);
  EXPECT_EQ(armsto.malags[2], 12);
  EXPECT_EQ(armsto.malags[3], 13);
}

TEST(Calcfx, DeterminantTestOnItsOwn) {
  // D = I + Z'Z never fails the test; its failure is shown on a matrix of
  // small determinant: diag(0.001, 0.001) against 10^-5.
  hvtest::Capture cap(61);
  vrnstr.prtunt = 61;
  double d[4 * 4 + 1] = {};
  d[1 + 0 * 4] = 0.001;
  d[2 + 1 * 4] = 0.001;
  double det = 0.0;
  int ier = 0;
  std::string txt;
  EXPECT_FALSE(cfxinv(d, 4, 2, det, false, ier, txt));
  EXPECT_EQ(ier, 1);
  EXPECT_EQ(txt, std::string("CALCFX : Error DET(B) Zero or Negative") + std::string(142, ' '));
  EXPECT_EQ(cap.text(), "\n DETB ZERO OR NEGATIVE\n");
  // One unknown: no test, whatever the value.
  double e[2 * 2 + 1] = {};
  e[1] = 1e-9;
  ier = 0;
  EXPECT_TRUE(cfxinv(e, 2, 1, det, false, ier, txt));
  EXPECT_EQ(ier, 0);
  EXPECT_DOUBLE_EQ(e[1], 1e9);
  // A regular matrix: the inverse and the determinant.
  double f[3 * 3 + 1] = {};
  const double a[3][3] = {{4, 1, 2}, {1, 3, 0.5}, {2, 0.5, 5}};
  for (int i = 1; i <= 3; ++i)
    for (int j = i; j <= 3; ++j) f[i + (j - 1) * 3] = a[i - 1][j - 1];
  EXPECT_TRUE(cfxinv(f, 3, 3, det, true, ier, txt));
  EXPECT_NEAR(det, 4 * (15 - 0.25) - 1 * (5 - 1) + 2 * (0.5 - 6), 1e-12);
  for (int i = 1; i <= 3; ++i)
    for (int j = 1; j <= 3; ++j) {
      double s = 0.0;
      for (int k = 1; k <= 3; ++k) s += a[i - 1][k - 1] * f[k + (j - 1) * 3];
      EXPECT_NEAR(s, i == j ? 1.0 : 0.0, 1e-14);
    }
}

TEST(Calcfx, CommonFactorStopsOrIsPassedOver) {
  // ARMA(1,1) with the AR inverse root 0.5 and the MA root 0.45.
  hvtest::Capture cap(61);
  for (int out : {0, 2}) {
    armfix::setmdl(1, 0, 1, 0, 12, 0, sinser(30, 0.5));
    vrnstr.prtunt = 61;
    vrnpar.out = out;
    EXPECT_EQ(eval({0.5, 0.45}, false).rc, 0);  // the first evaluation never checks
    armsto.nfev = 2 * 2 + 3;                     // not yet past 2 npar + 3
    EXPECT_EQ(eval({0.5, 0.45}, false).rc, 0);
    EXPECT_FALSE(armsto.cfflag);
    armsto.nfev = 2 * 2 + 4;
    const Evl r = eval({0.5, 0.45}, false);
    EXPECT_TRUE(armsto.cfflag);
    if (out == 0) {
      EXPECT_EQ(r.rc, 1);
      EXPECT_FALSE(armsto.cfrep);
      EXPECT_EQ(cap.text(), "\n  AR AND MA HAVE COMMON FACTORS\n");
    } else {
      EXPECT_EQ(r.rc, 0);
      EXPECT_TRUE(armsto.cfrep);
      EXPECT_EQ(eval({0.5, 0.45}, false).rc, 0);
    }
  }
  // Roots 0.1 or more apart are no common factor.
  armfix::setmdl(1, 0, 1, 0, 12, 0, sinser(30, 0.5));
  eval({0.5, 0.39});
  armsto.nfev = 100;
  EXPECT_EQ(eval({0.5, 0.39}).rc, 0);
  EXPECT_FALSE(armsto.cfflag);
}

TEST(Calcfx, OnlyChangedFactorsAreRecomputed) {
  armfix::setmdl(1, 0, 1, 1, 4, 0, sinser(30, 0.5));
  eval({0.3, 0.4, 0.5});
  armsto.nfev = 1;
  vrnpar.bth[1] = 9.0;  // a stale value that only a recomputation replaces
  vrnpar.th[1] = 9.0;
  eval({0.2, 0.4, 0.5});  // only the AR factor moved
  EXPECT_DOUBLE_EQ(vrnpar.phi[1], 0.2);
  EXPECT_EQ(vrnpar.th[1], 9.0);
  EXPECT_EQ(vrnpar.bth[1], 9.0);
  eval({0.2, 0.4, 0.6});  // the seasonal MA moved
  EXPECT_EQ(vrnpar.th[1], 9.0);
  EXPECT_DOUBLE_EQ(vrnpar.bth[1], 0.6);
  // A first evaluation (nfev 0) and every one with init 2 recompute all.
  for (int init : {0, 2}) {
    vrnpar.init = init;
    armsto.nfev = init == 2 ? 5 : 0;
    vrnpar.th[1] = 9.0;
    vrnpar.phi[1] = 9.0;
    eval({0.2, 0.4, 0.6});
    EXPECT_DOUBLE_EQ(vrnpar.th[1], 0.4) << init;
    EXPECT_DOUBLE_EQ(vrnpar.phi[1], 0.2) << init;
  }
  // init 2 keeps no roots: no common-factor check.
  EXPECT_EQ(armsto.narrt, 0);
  EXPECT_EQ(armsto.nmart, 0);
}

TEST(Parametrisation, ForwardAndInverseMaps) {
  // (0.5, 0.2, 0.1) -> t1 = 0, t2 = 0.88: c = (0.44, -0.44, 0.1).
  const double x[4] = {0, 0.5, 0.2, 0.1};
  double c[4] = {}, rt[4] = {};
  int nr = 0;
  prmrts(x, 0, 3, c, nr, rt);
  EXPECT_NEAR(c[1], 0.44, 1e-15);
  EXPECT_NEAR(c[2], -0.44, 1e-15);
  EXPECT_NEAR(c[3], 0.1, 1e-15);
  const double lo[4] = {0, -0.99, -0.99, -0.99}, up[4] = {0, 0.99, 0.99, 0.99};
  double y[4] = {};
  polprm(c, 3, y, lo, up, 1, 3, true);
  for (int i = 1; i <= 3; ++i) EXPECT_NEAR(y[i], x[i], 1e-14);
}

TEST(Parametrisation, RealInverseRoots) {
  struct Case {
    Vec c;     // coefficients
    Vec want;  // real inverse roots, in order
  };
  const std::vector<Case> cases = {
      {{0.7}, {0.7}},
      {{0.9, -0.2}, {0.5, 0.4}},          // z^2 - 0.9 z + 0.2
      {{0.0, -0.5}, {}},                  // z^2 + 0.5: a complex pair
      {{0.3, 0.18, -0.04}, {0.5, 0.2, -0.4}},  // (z - 0.5)(z - 0.2)(z + 0.4)
      {{0.5, -0.25, 0.125}, {0.5}},       // (z - 0.5)(z^2 + 0.25)
      {{0.0, 0.5, 0.0}, {0.0, std::sqrt(0.5), -std::sqrt(0.5)}},  // z (z^2 - 0.5)
  };
  const double lo[4] = {0, -50, -50, -50}, up[4] = {0, 50, 50, 50};
  for (const Case& cs : cases) {
    const int k = static_cast<int>(cs.c.size());
    double c[4] = {}, x[4] = {}, c2[4] = {}, rt[4] = {};
    for (int i = 1; i <= k; ++i) c[i] = cs.c[static_cast<size_t>(i - 1)];
    polprm(c, k, x, lo, up, 1, k, true);
    int nr = 0;
    prmrts(x, 0, k, c2, nr, rt);
    ASSERT_EQ(nr, static_cast<int>(cs.want.size())) << k;
    for (int i = 1; i <= k; ++i) EXPECT_NEAR(c2[i], c[i], 1e-12);
    Vec got(rt + 1, rt + 1 + nr);
    std::sort(got.begin(), got.end());
    Vec want = cs.want;
    std::sort(want.begin(), want.end());
    // Newton's iteration of a cubic stops at a step of 5e-5: the root
    // after it is good to about the square of that.
    for (int i = 0; i < nr; ++i) EXPECT_NEAR(got[static_cast<size_t>(i)], want[static_cast<size_t>(i)], 1e-7) << k;
  }
}

TEST(Parametrisation, BoundaryBand) {
  hvtest::Capture cap(61);
  vrnstr.prtunt = 61;
  const double lo[3] = {0, -0.99, -0.99}, up[3] = {0, 0.99, 0.99};
  const double hi = static_cast<double>(0.05F) * -0.99 + static_cast<double>(0.95F) * 0.99;
  const double low = static_cast<double>(0.95F) * -0.99 + static_cast<double>(0.05F) * 0.99;
  // c2 = 1: 0.9999999 stored, the first parameter (about 5e6) lowered to
  // the band without a message.
  double c[3] = {0, 0.5, 1.0}, x[3] = {};
  polprm(c, 2, x, lo, up, 1, 2, false);
  EXPECT_EQ(c[2], 0.9999999);
  EXPECT_EQ(x[1], hi);
  EXPECT_EQ(x[2], hi);
  EXPECT_EQ(cap.text(), "");
  // Raised to the band: the message with the index.
  double d[2] = {0, -0.99}, y[3] = {};
  polprm(d, 1, y, lo, up, 1, 1, false);
  EXPECT_EQ(y[1], low);
  EXPECT_EQ(cap.text(), " PARAMETER SET AWAY FROM BOUNDARY,I= 1\n");
  polprm(d, 1, y, lo, up, 1, 1, true);
  EXPECT_EQ(cap.text(), " PARAMETER SET AWAY FROM BOUNDARY,I= 1\n");
}

TEST(Parametrisation, PsiWeights) {
  double psi[6] = {0, 0, -7, -7, -7, -7};
  psiarm(nullptr, 0, nullptr, 0, psi, 1);
  EXPECT_EQ(psi[1], 1.0);
  EXPECT_EQ(psi[2], -7.0);
  // (1 - 0.3 B) / (1 - 0.5 B) = 1 + 0.2 B + 0.1 B^2 + 0.05 B^3 + ...
  const double a[2] = {0, 0.3}, c[2] = {0, 0.5};
  psiarm(a, 1, c, 1, psi, 5);
  const double want[6] = {0, 1, 0.2, 0.1, 0.05, 0.025};
  for (int i = 1; i <= 5; ++i) EXPECT_NEAR(psi[i], want[i], 1e-15);
}

}  // namespace
