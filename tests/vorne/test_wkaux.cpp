// The estimation numerics no stage runs yet: the symmetric model spectrum
// on the 300-point grid, the largest value, the clipping of a spectrum
// around the seasonal harmonics, the generating function of a
// signal-plus-noise model, the centred moving average, the complex
// product and minimum, and the variance of an ARMA model with a further
// AR factor.  Expected values are closed forms: cosine series evaluated
// directly, AR(1) autocovariances phi^k / (1 - phi^2), moving averages
// summed by hand, the roots of a product.
#include <gtest/gtest.h>

#include <cmath>
#include <complex>
#include <vector>

#include "vorne/wkaux.h"
#include "vorne/wkest.h"

namespace {

constexpr double PI = 3.14159265358979323846;
constexpr double TWOPI = 6.28318530717958;

TEST(Symspg, RatioOfCosineSeriesOnTheGrid) {
  // a = 1 + 0.5 cos w, b1 = 2, e = 1 - 0.25 cos w, c = 3, d = 1 + 0.2 cos w:
  // the spectrum is a^2 b1 e / (c d) / (2 pi).
  const double a[] = {1, 0.5}, b1[] = {2}, e[] = {1, -0.25}, c[] = {3}, d[] = {1, 0.2};
  std::vector<double> s(301), s1(301);
  hv::symspg(a, 2, b1, 1, e, 2, c, 1, d, 2, s.data());
  // With a fourth factor of count 1 it is left out, whatever its value.
  const double e1[] = {5};
  hv::symspg(a, 2, b1, 1, e1, 1, c, 1, d, 2, s1.data());
  for (int i : {1, 77, 150, 299, 300}) {
    double w = i * PI / 300;
    double av = 1 + 0.5 * std::cos(w), dv = 1 + 0.2 * std::cos(w);
    double want = av * av * 2 * (1 - 0.25 * std::cos(w)) / (3 * dv) / TWOPI;
    EXPECT_NEAR(s[static_cast<std::size_t>(i)], want, 1e-13) << i;
    EXPECT_NEAR(s1[static_cast<std::size_t>(i)], av * av * 2 / (3 * dv) / TWOPI, 1e-13) << i;
  }
  // A ratio below -0.01 is marked 1e11 before the scaling, one in
  // (-0.01, 0) is kept with its sign.
  const double neg[] = {-1}, small[] = {-0.005}, one[] = {1};
  hv::symspg(one, 1, neg, 1, one, 1, one, 1, one, 1, s.data());
  EXPECT_DOUBLE_EQ(s[1], 15915494309.18955);
  EXPECT_DOUBLE_EQ(s[300], 1e11 / TWOPI);
  hv::symspg(one, 1, small, 1, one, 1, one, 1, one, 1, s.data());
  EXPECT_DOUBLE_EQ(s[150], -0.005 / TWOPI);
}

TEST(Vmaxel, LargestFromMinusTenToThirty) {
  const double x[] = {0, -5, 3, -1e40, 2.5};
  EXPECT_EQ(hv::vmaxel(x, 4), 3.0);
  EXPECT_EQ(hv::vmaxel(x, 1), -5.0);
  EXPECT_EQ(hv::vmaxel(x, 0), -1e30);
  const double y[] = {0, -1e40, -1e35};
  EXPECT_EQ(hv::vmaxel(y, 2), -1e30);
}

TEST(Spcclp, FromTheFirstValueAboveTheLevel) {
  struct Row {
    int i0, i1;
    std::vector<double> want;  // slot 0 unused
  } rows[] = {
      // Upwards from 2: 5 at index 3 is the first above 4; all after it cut.
      {2, 6, {0, 1, 2, 4, 4, 4, 4, 9}},
      // Downwards from 6 to 2: 9 at 7 is outside; 6 at index 5 first.
      {6, 2, {0, 1, 4, 4, 4, 4, 1, 9}},
      // Nothing above the level on the way.
      {1, 2, {0, 1, 2, 5, 3, 6, 1, 9}},
      // One index.
      {7, 7, {0, 1, 2, 5, 3, 6, 1, 4}},
  };
  for (const Row& r : rows) {
    std::vector<double> s = {0, 1, 2, 5, 3, 6, 1, 9};
    hv::spcclp(s.data(), r.i0, r.i1, 4.0);
    EXPECT_EQ(s, r.want) << r.i0 << " " << r.i1;
  }
}

TEST(Hrmclp, AroundEachHarmonicAndWithinTheGrid) {
  // Quarterly: harmonics at 150 (k = 1) and 300 (k = 2), midpoints 75,
  // 225 and 375 (cut to 300).  A spectrum of ones with bumps of 10 at the
  // harmonics and a plateau of 10 from 140 to 160.
  std::vector<double> s(301, 1.0);
  for (int i = 140; i <= 160; ++i) s[static_cast<std::size_t>(i)] = 10;
  s[300] = 10;
  s[10] = 10;  // below the first midpoint: never walked
  hv::hrmclp(s.data(), 4, 2.0);
  for (int i = 1; i <= 300; ++i) {
    double want = (i == 10) ? 10 : (i >= 140 && i <= 160) || i == 300 ? 2.0 : 1.0;
    EXPECT_EQ(s[static_cast<std::size_t>(i)], want) << i;
  }
  // Monthly: the walk from 275 to 300 stays on the grid (no write past 300).
  std::vector<double> m(302, 1.0);
  m[301] = 77;  // past the grid
  m[290] = 5;
  hv::hrmclp(m.data(), 12, 2.0);
  EXPECT_EQ(m[289], 1.0);
  EXPECT_EQ(m[290], 2.0);
  EXPECT_EQ(m[300], 2.0);
  EXPECT_EQ(m[301], 77.0);
  std::vector<double> a(301, 9.0);
  hv::hrmclp(a.data(), 1, 2.0);
  EXPECT_EQ(a[150], 9.0);
}

TEST(Acgsnm, MovingAverageAndAutoregressiveClosedForms) {
  std::vector<double> g(2 * hv::PVACG + 1);
  const double one[] = {1.0};
  // Q = 1, A = 1 + 0.4 B, C D = (1 - B)(1 + B) = 1 - B^2, p = 2, s = 3:
  // g(0) = 4 (1.16) + 6 (2), g(1) = 4 (0.4), g(2) = 6 (-1), 0 beyond.
  const double A[] = {1, 0.4}, C[] = {1, -1}, D[] = {1, 1};
  hv::acgsnm(A, 1, C, 1, D, 1, one, 0, 2.0, 3.0, g.data());
  const double want[] = {4 * 1.16 + 12, 1.6, -6, 0, 0};
  for (int k = 0; k <= 4; ++k) {
    EXPECT_NEAR(g[static_cast<std::size_t>(hv::PVACG + k)], want[k], 1e-13) << k;
    EXPECT_EQ(g[static_cast<std::size_t>(hv::PVACG - k)], g[static_cast<std::size_t>(hv::PVACG + k)]);
  }
  EXPECT_EQ(g[0], 0.0);
  // Q = 1 - 0.6 B, A = 1, s = 0: the AR(1) autocovariances p^2 0.6^k / 0.64.
  const double Q[] = {1, -0.6};
  hv::acgsnm(one, 0, one, 0, one, 0, Q, 1, 1.5, 0.0, g.data());
  for (int k : {0, 1, 5, 40})
    EXPECT_NEAR(g[static_cast<std::size_t>(hv::PVACG - k)], 2.25 * std::pow(0.6, k) / 0.64, 1e-12) << k;
}

TEST(Cenmav, InteriorWeightsAndEnds) {
  const double x[] = {0, 1, 2, 4, 8, 16};
  std::vector<double> y(6);
  hv::cenmav(x, 5, 1, y.data());
  // Interior: (x(t-1)/2 + x(t) + x(t+1)/2) / 2; ends over the weights used.
  const double want[] = {0, (1 + 1.0) / 1.5, (0.5 + 2 + 2) / 2, (1 + 4 + 4) / 2.0, (2 + 8 + 8) / 2.0,
                         (4 + 16) / 1.5};
  for (int t = 1; t <= 5; ++t) EXPECT_DOUBLE_EQ(y[static_cast<std::size_t>(t)], want[t]) << t;
  // m = 2 keeps a straight line in the interior and a constant everywhere.
  std::vector<double> l(13), c(13, 7.0), yl(13), yc(13);
  for (int t = 1; t <= 12; ++t) l[static_cast<std::size_t>(t)] = 3 + 0.5 * t;
  hv::cenmav(l.data(), 12, 2, yl.data());
  hv::cenmav(c.data(), 12, 2, yc.data());
  for (int t = 1; t <= 12; ++t) {
    if (t > 2 && t < 11) {
      EXPECT_NEAR(yl[static_cast<std::size_t>(t)], l[static_cast<std::size_t>(t)], 1e-14) << t;
    }
    EXPECT_NEAR(yc[static_cast<std::size_t>(t)], 7.0, 1e-14) << t;
  }
  // t = 1 with m = 2: (x1 + x2 + x3 / 2) / 2.5.
  EXPECT_NEAR(yl[1], (3.5 + 4 + 4.5 / 2) / 2.5, 1e-14);
  hv::cenmav(x, 5, 0, y.data());
  for (int t = 1; t <= 5; ++t) EXPECT_EQ(y[static_cast<std::size_t>(t)], x[t]);
}

TEST(Cpxmul, ProductOfRootFactorsAndMinimum) {
  using C = std::complex<double>;
  // (z - i)(z + i) = z^2 + 1, then times (1 + 2i - z).
  const C a[] = {C(0, -1), C(1, 0)}, b[] = {C(0, 1), C(1, 0)}, e[] = {C(1, 2), C(-1, 0)};
  C ab[3], abe[4];
  hv::cpxmul(a, 1, b, 1, ab);
  EXPECT_EQ(ab[0], C(1, 0));
  EXPECT_EQ(ab[1], C(0, 0));
  EXPECT_EQ(ab[2], C(1, 0));
  hv::cpxmul(ab, 2, e, 1, abe);
  const C want[] = {C(1, 2), C(-1, 0), C(1, 2), C(-1, 0)};
  for (int k = 0; k < 4; ++k) EXPECT_EQ(abe[k], want[k]) << k;
  // The smaller modulus, the first on a tie.
  EXPECT_EQ(hv::cpxmin(C(3, 4), C(0, 4.5)), C(0, 4.5));
  EXPECT_EQ(hv::cpxmin(C(0, 1), C(2, 0)), C(0, 1));
  EXPECT_EQ(hv::cpxmin(C(3, 4), C(-5, 0)), C(3, 4));
  EXPECT_EQ(hv::cpxmin(C(-5, 0), C(3, 4)), C(-5, 0));
}

TEST(Arvar3, ArmaVarianceClosedForms) {
  // AR(1) 1 - 0.5 B as P = 1 times t = (1, -0.5, 0), MA 1: v / 0.75,
  // with v = 2 * 3 * 0.5 = 3, plus 10.
  const double one[] = {1}, t1[] = {1, -0.5, 0};
  EXPECT_NEAR(hv::arvar3(one, 1, t1, one, 1, 2, 3, 0.5, 10), 10 + 3 / 0.75, 1e-12);
  // ARMA(1,1) with AR (1 - 0.5 B) = P (1 - 0.5 B), t = 1, MA 1 + 0.3 B:
  // v (1 + 2 phi theta + theta^2) / (1 - phi^2), phi = 0.5, theta = 0.3.
  const double P[] = {1, -0.5}, t0[] = {1, 0, 0}, ma[] = {1, 0.3};
  EXPECT_NEAR(hv::arvar3(P, 2, t0, ma, 2, 1, 1, 1, 0),
              (1 + 2 * 0.5 * 0.3 + 0.09) / 0.75, 1e-12);
  // AR(2) 1 - 0.5 B - 0.3 B^2 from t alone: (1 - phi2) / ((1 + phi2)((1 - phi2)^2 - phi1^2)).
  const double t2[] = {1, -0.5, -0.3};
  EXPECT_NEAR(hv::arvar3(one, 1, t2, one, 1, 1, 1, 1, 0),
              0.7 / (1.3 * (0.49 - 0.25)), 1e-12);
}

}  // namespace
