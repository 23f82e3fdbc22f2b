/*
** Operations of the module's numerics that no stage calls: the weights of
** an inverse AR polynomial with the cut of vanishing products, the full
** form of a sign-reduced vector, factor coefficients in the 1 + d B
** convention, the two-pass variance, the sum-index half of a column of the
** partial-fraction system, and the spectra of a model with and without a
** second difference on the grid of 121 points.  Expected values are
** closed forms: geometric and two-root weights, the hand-worked maps of
** degree 2 and 3, the deviations of four consecutive integers, and the
** spectra 1 / |den|^2 with the gain (2 - 2 cos w)^2.
*/
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "vorne/armest.h"
#include "vorne/autcor.h"
#include "vorne/vrndcm.h"
#include "vorne/vrnpoly.h"
#include "vorne/vrnstr.h"
#include "vorne/wkest.h"

namespace {

using namespace hv;
using Vec = std::vector<double>;

TEST(Psiar, WeightsOfTheInverse) {
  // 1 / (1 - 0.5B): 0.5^i.  1 / ((1 - 0.5B)(1 - 0.2B)), full form (1,
  // -0.7, 0.1): (0.5^(i+1) - 0.2^(i+1)) / 0.3.
  Vec psi(12, 9.0);
  const double one[] = {1.0, -0.5};
  psiar(one, 1, 10, psi.data());
  for (int i = 0; i <= 10; ++i) EXPECT_NEAR(psi[i], std::pow(0.5, i), 1e-15) << i;
  EXPECT_EQ(psi[11], 9.0);
  const double two[] = {1.0, -0.7, 0.1};
  psiar(two, 2, 10, psi.data());
  for (int i = 0; i <= 10; ++i)
    EXPECT_NEAR(psi[i], (std::pow(0.5, i + 1) - std::pow(0.2, i + 1)) / 0.3, 1e-15) << i;
  // 1 - B^2 (a zero lag-1 term): 1, 0, 1, 0, ...
  const double seas[] = {1.0, 0.0, -1.0};
  psiar(seas, 2, 6, psi.data());
  for (int i = 0; i <= 6; ++i) EXPECT_EQ(psi[i], i % 2 == 0 ? 1.0 : 0.0) << i;
  // n = 0: psi(0) alone.
  psi.assign(12, 9.0);
  psiar(one, 1, 0, psi.data());
  EXPECT_EQ(psi[0], 1.0);
  EXPECT_EQ(psi[1], 9.0);
}

TEST(Psiar, VanishingProductsAreSkipped) {
  // phi1 = 1e-31: the lone term -phi1 stays, but every product with it is
  // skipped, so the weights beyond lag 1 are exact zeros.
  Vec psi(8, 9.0);
  const double tiny[] = {1.0, 1e-31};
  psiar(tiny, 1, 4, psi.data());
  EXPECT_EQ(psi[1], -1e-31);
  for (int i = 2; i <= 4; ++i) EXPECT_EQ(psi[i], 0.0) << i;
  // 1 / (1 + 1e-16 B): psi2 = 1e-32 is below the cut, so psi3 = 0 where
  // the plain recursion gives -1e-48.
  const double small[] = {1.0, 1e-16};
  psiar(small, 1, 4, psi.data());
  EXPECT_DOUBLE_EQ(psi[1], -1e-16);
  EXPECT_DOUBLE_EQ(psi[2], 1e-32);
  EXPECT_EQ(psi[3], 0.0);
  EXPECT_EQ(psi[4], 0.0);
}

TEST(Arpoly, FullFormOfASignReducedVector) {
  const double phi[] = {42.0, 0.5, -0.25, 0.0, 1.5};
  double out[5] = {};
  arpoly(phi, 4, out);
  const double want[] = {1.0, -0.5, 0.25, 0.0, -1.5};
  for (int k = 0; k <= 4; ++k) EXPECT_EQ(out[k], want[k]) << k;
  // In place, and n = 0 gives the constant alone.
  double v[] = {0.0, 0.3, 0.4};
  arpoly(v, 2, v);
  EXPECT_EQ(v[0], 1.0);
  EXPECT_EQ(v[1], -0.3);
  EXPECT_EQ(v[2], -0.4);
  double c[2] = {5.0, 5.0};
  arpoly(phi, 0, c);
  EXPECT_EQ(c[0], 1.0);
  EXPECT_EQ(c[1], 5.0);
}

TEST(Prmcof, CoefficientsWithTheSignsTurned) {
  struct Case {
    Vec x;  // from slot 1
    int i0, i1;
    Vec d;  // d(1..k) of 1 + d1 B + ...
  } cases[] = {
      {{0, 0.6}, 0, 1, {-0.6}},
      // c1 = 0.5 (1 - 0.2) = 0.4, c2 = 0.2.
      {{0, 0.5, 0.2}, 0, 2, {-0.4, -0.2}},
      // t1 = (2 0.5 - 1)(0.9) = 0, t2 = (1.5 1.25 - 1) 1.1 = 0.9625.
      {{0, 0.5, 0.25, 0.1}, 0, 3, {-0.48125, 0.48125, -0.1}},
      // The block x(3..4) of a longer vector.
      {{0, 9.0, 9.0, 0.5, 0.2}, 2, 4, {-0.4, -0.2}},
  };
  for (const Case& c : cases) {
    Vec coef(5, 7.0);
    prmcof(coef.data(), c.x.data(), c.i0, c.i1);
    const int k = c.i1 - c.i0;
    for (int j = 1; j <= k; ++j) EXPECT_NEAR(coef[j], c.d[j - 1], 1e-15) << k << " " << j;
    EXPECT_EQ(coef[k + 1], 7.0);
  }
  Vec coef(4, 7.0);
  const double x[] = {0, 0.5};
  prmcof(coef.data(), x, 0, 0);
  prmcof(coef.data(), x, -1, 0);  // i1 < 1: nothing
  for (double v : coef) EXPECT_EQ(v, 7.0);
}

TEST(Vardev, TwoPassVariance) {
  struct Case {
    Vec x;  // from slot 1
    double var;
  } cases[] = {
      {{0, 1, 2, 3, 4}, 1.25},
      // The same deviations about a level of 1e9: exact in two passes,
      // where the mean of squares less the squared mean loses them.
      {{0, 1e9 + 1, 1e9 + 2, 1e9 + 3, 1e9 + 4}, 1.25},
      {{0, 5.0}, 0.0},
      {{0, -2, 2}, 4.0},
  };
  for (const Case& c : cases)
    EXPECT_EQ(vardev(static_cast<int>(c.x.size()) - 1, c.x.data()), c.var) << c.x[1];
}

TEST(Pfrsum, SumIndexHalfOfAColumn) {
  // Term m of one factor times d: d(i) lands on the term i + m, row i + m +
  // 1, while that term is one of the n of the product.
  const double d[] = {1.0, 2.0, 3.0};
  struct Case {
    int m, n;
    Vec col;  // rows 1..5 after the call, from 10 each
  } cases[] = {{0, 3, {11, 12, 13, 10, 10}},
               {1, 3, {10, 11, 12, 10, 10}},
               {1, 5, {10, 11, 12, 13, 10}},
               {3, 3, {10, 10, 10, 10, 10}}};
  for (const Case& c : cases) {
    Vec col(7, 10.0);
    pfrsum(d, 3, c.m, c.n, col.data());
    for (int r = 1; r <= 5; ++r) EXPECT_EQ(col[r], c.col[r - 1]) << "m " << c.m << " row " << r;
    EXPECT_EQ(col[0], 10.0);
    EXPECT_EQ(col[6], 10.0);
  }
  // parfrc, which builds its columns with it, still splits the ratio:
  // 1 / ((1 + 0.5 cos w)(1 - 0.5 cos w)) = u / (1 + 0.5 cos w) + v / (1 -
  // 0.5 cos w) with u = v = 0.5.
  const double d1[] = {1.0, 0.5}, d2[] = {1.0, -0.5}, num[] = {1.0, 0.0};
  double u[2] = {}, v[2] = {};
  int nu = 0, nv = 0;
  parfrc(num, d1, 2, d2, 2, u, nu, v, nv);
  EXPECT_EQ(nu, 1);
  EXPECT_EQ(nv, 1);
  EXPECT_NEAR(u[0], 0.5, 1e-15);
  EXPECT_NEAR(v[0], 0.5, 1e-15);
}

TEST(Mdlsp1, SpectraWithAndWithoutASecondDifference) {
  constexpr double PI = 3.14159265358979, TWOPI = 6.28318530717958;
  struct Case {
    Vec num, den;
    double var;
    double (*f)(double);  // the spectrum times 2 pi / var
  } cases[] = {
      {{1.0}, {1.0}, TWOPI, [](double) { return 1.0; }},
      {{1.0, -0.5}, {1.0}, 3.0, [](double w) { return 1.25 - std::cos(w); }},
      {{1.0}, {1.0, -0.5}, 1.0, [](double w) { return 1.0 / (1.25 - std::cos(w)); }},
      {{1.0, 0.4}, {1.0, -0.8}, 0.7,
       [](double w) { return (1.16 + 0.8 * std::cos(w)) / (1.64 - 1.6 * std::cos(w)); }},
  };
  for (const Case& c : cases) {
    Vec s(PVG120 + 2, -1.0), s2(PVG120 + 2, -1.0);
    mdlsp1(c.num.data(), static_cast<int>(c.num.size()), c.den.data(),
           static_cast<int>(c.den.size()), c.var, s.data(), s2.data());
    for (int i = 0; i <= PVG120; ++i) {
      const double w = i * PI / 120.0;
      const double want = c.var * c.f(w) / TWOPI;
      const double gain = (2.0 - 2.0 * std::cos(w)) * (2.0 - 2.0 * std::cos(w));
      EXPECT_NEAR(s[i], want, 1e-12 * (1.0 + want)) << "point " << i;
      EXPECT_NEAR(s2[i], gain * want, 1e-11 * (1.0 + gain * want)) << "point " << i;
    }
    EXPECT_EQ(s[PVG120 + 1], -1.0);
    EXPECT_EQ(s2[PVG120 + 1], -1.0);
    // The ends of the grid: no power at frequency 0 after the difference,
    // sixteen times the spectrum at pi.
    EXPECT_NEAR(s2[0], 0.0, 1e-14);
    EXPECT_NEAR(s2[PVG120], 16.0 * s[PVG120], 1e-11);
  }
}

}  // namespace
