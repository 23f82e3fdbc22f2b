/*
** Factor coefficients in the 1 + d B convention taken back to bounded
** search parameters (cofprm), projected onto what the bounded parameters
** give (prjprm), and the divisor guard nzguard.  Expected values are the
** parametrisation worked by hand: c1 = x1 (1 - x2), c2 = x2 for degree
** 2, and t1 = (2 x1 - 1)(1 - x3), t2 = ((x1 + 1)(x2 + 1) - 1)(x3 + 1),
** c1 = (t1 + t2) / 2, c2 = (t1 - t2) / 2, c3 = x3 for degree 3, d = -c.
*/
#include <gtest/gtest.h>

#include <vector>

#include "vorne/armest.h"

namespace {

using namespace hv;
using Vec = std::vector<double>;

constexpr double kAlt = 0.9999999;

TEST(Cofprm, InverseOfTheParametrisation) {
  // Parameters well inside [-1, 1] come back from their coefficients; the
  // block x(i1+1..i2) alone is written.
  struct Case {
    Vec d;  // d(1..k), 1 + d1 B + ...
    int i1, i2;
    Vec x;  // the block's parameters
  } cases[] = {
      {{-0.6}, 0, 1, {0.6}},
      {{0.35}, 3, 4, {-0.35}},
      // c = (0.4, 0.2): x1 = 0.4 / (1 - 0.2) = 0.5.
      {{-0.4, -0.2}, 0, 2, {0.5, 0.2}},
      {{-0.4, -0.2}, 2, 4, {0.5, 0.2}},
      // t1 = 0, t2 = (1.5 1.25 - 1) 1.1 = 0.9625: c = (0.48125, -0.48125, 0.1).
      {{-0.48125, 0.48125, -0.1}, 1, 4, {0.5, 0.25, 0.1}},
  };
  for (const Case& c : cases) {
    Vec d(c.d.size() + 2, 7.0);
    for (size_t j = 0; j < c.d.size(); ++j) d[j + 1] = c.d[j];
    const Vec d0 = d;
    Vec x(7, 9.0);
    cofprm(d.data(), x.data(), c.i1, c.i2, 1.0, kAlt);
    for (int i = 0; i < 7; ++i) {
      if (i > c.i1 && i <= c.i2)
        EXPECT_NEAR(x[i], c.x[static_cast<size_t>(i - c.i1 - 1)], 1e-15) << c.i1 << " " << i;
      else
        EXPECT_EQ(x[i], 9.0) << c.i1 << " " << i;
    }
    EXPECT_EQ(d, d0);  // the coefficients are only read
  }
  // An empty block, or one ending before the first parameter: nothing.
  const double d[] = {0.0, 0.5};
  Vec x(4, 9.0);
  cofprm(d, x.data(), 1, 1, 1.0, kAlt);
  cofprm(d, x.data(), -1, 0, 1.0, kAlt);
  for (double v : x) EXPECT_EQ(v, 9.0);
}

TEST(Cofprm, DrawnBackFromTheEndsOfTheRange) {
  // One parameter x = -d1 against the 1 % margins of [-bound, bound].
  struct Case {
    double d1, bound, alt, x;
  } cases[] = {
      {0.995, 1.0, kAlt, -kAlt},   // r = 0.0025
      {0.98, 1.0, kAlt, -0.98},    // r = 0.01: kept
      {-0.985, 1.0, kAlt, kAlt},   // r = 0.9925
      {-0.97, 1.0, kAlt, 0.97},    // r = 0.985: kept
      {-1.5, 1.0, 0.97, 0.97},     // past the bound
      {2.0, 1.0, 0.97, -0.97},
      // Other ranges: the margins scale with the bound, so that the middle
      // of [-0.3, 0.3] stays and 1.99 of [-2, 2] is drawn back.
      {0.0, 0.3, kAlt, 0.0},
      {-0.29, 0.3, kAlt, 0.29},
      {-0.297, 0.3, 0.25, 0.25},
      {-1.99, 2.0, kAlt, kAlt},
      {-1.9, 2.0, kAlt, 1.9},
      {1.97, 2.0, 0.5, -0.5},
  };
  for (const Case& c : cases) {
    const double d[] = {0.0, c.d1};
    double x[2] = {9.0, 9.0};
    cofprm(d, x, 0, 1, c.bound, c.alt);
    EXPECT_EQ(x[1], c.x) << c.d1 << " bound " << c.bound;
  }
}

TEST(Cofprm, DivisionsKeptOffZeroByAlt) {
  // Degree 2 with c2 = 1: c2 becomes alt and x1 = c1 / (1 - alt).  With
  // alt = 0.9, x1 = 0.01 / 0.1 = 0.1 (0.9999999 would give 1e5).
  {
    const double d[] = {0.0, -0.01, -1.0};
    double x[3] = {};
    cofprm(d, x, 0, 2, 1.0, 0.9);
    EXPECT_NEAR(x[1], 0.1, 1e-15);
    EXPECT_EQ(x[2], 0.9);
  }
  // Degree 3 with (c1 + c2) / (1 - c3) = -3, so that x1 + 1 = 0: x1 :=
  // -alt, and x2 = r / (1 - alt) - 1 with r = (c1 - c2) / (c3 + 1) + 1 =
  // 2.  c = (-1, -2, 0), alt 0.5: x = (-0.5, 3, 0), inside [-4, 4].
  {
    const double d[] = {0.0, 1.0, 2.0, 0.0};
    double x[4] = {};
    cofprm(d, x, 0, 3, 4.0, 0.5);
    EXPECT_EQ(x[1], -0.5);
    EXPECT_EQ(x[2], 3.0);
    EXPECT_EQ(x[3], 0.0);
  }
  // Degree 3 with c3 = 1: c3 := alt = 0.8, x1 = ((c1 + c2) / 0.2 + 1) / 2;
  // c = (0.1, -0.06, 1): x1 = (0.2 + 1) / 2 = 0.6, r = 0.16 / 1.8 + 1, x2
  // = r / 1.6 - 1, x3 = 0.8.
  {
    const double d[] = {0.0, -0.1, 0.06, -1.0};
    double x[4] = {};
    cofprm(d, x, 0, 3, 1.0, 0.8);
    EXPECT_NEAR(x[1], 0.6, 1e-15);
    EXPECT_NEAR(x[2], (0.16 / 1.8 + 1.0) / 1.6 - 1.0, 1e-15);
    EXPECT_EQ(x[3], 0.8);
  }
}

TEST(Prjprm, ProjectionOntoTheBoundedFactors) {
  struct Case {
    Vec d;      // in, 1 + d B convention
    double alt;
    Vec x;      // parameters on return
    Vec dout;   // coefficients on return
  } cases[] = {
      // Inside: the same factor back.
      {{-0.4, -0.2}, kAlt, {0.5, 0.2}, {-0.4, -0.2}},
      {{-0.48125, 0.48125, -0.1}, kAlt, {0.5, 0.25, 0.1}, {-0.48125, 0.48125, -0.1}},
      // 1 + 0.995 B: x1 = -0.995 is drawn back to -0.98.
      {{0.995}, 0.98, {-0.98}, {0.98}},
      // 1 - 0.5 B - B^2: c2 := 0.97, x1 = 0.5 / 0.03 is drawn back to 0.97,
      // and c1 = 0.97 (1 - 0.97) = 0.0291.
      {{-0.5, -1.0}, 0.97, {0.97, 0.97}, {-0.97 * (1.0 - 0.97), -0.97}},
  };
  for (const Case& c : cases) {
    const int k = static_cast<int>(c.d.size());
    Vec d(static_cast<size_t>(k) + 2, 7.0), x(static_cast<size_t>(k) + 3, 9.0);
    for (int j = 1; j <= k; ++j) d[static_cast<size_t>(j)] = c.d[static_cast<size_t>(j - 1)];
    prjprm(d.data(), x.data(), 1, k + 1, 1.0, c.alt);
    for (int j = 1; j <= k; ++j) {
      EXPECT_NEAR(x[static_cast<size_t>(j + 1)], c.x[static_cast<size_t>(j - 1)], 1e-14) << k << " " << j;
      EXPECT_NEAR(d[static_cast<size_t>(j)], c.dout[static_cast<size_t>(j - 1)], 1e-14) << k << " " << j;
    }
    EXPECT_EQ(x[1], 9.0);
    EXPECT_EQ(x[static_cast<size_t>(k) + 2], 9.0);
    EXPECT_EQ(d[static_cast<size_t>(k) + 1], 7.0);
    // A projected factor is a fixed point: projecting it again changes
    // nothing.
    const Vec once = d;
    prjprm(d.data(), x.data(), 1, k + 1, 1.0, c.alt);
    for (int j = 1; j <= k; ++j) EXPECT_NEAR(d[static_cast<size_t>(j)], once[static_cast<size_t>(j)], 1e-14) << k;
  }
}

TEST(Nzguard, DivisorKeptOffZero) {
  struct Case {
    double x, want;
  } cases[] = {{0.0, 1e-9},   {5e-10, 1e-9}, {-5e-10, 1e-9}, {1e-9, 1e-9},
               {-1e-9, -1e-9}, {2.5, 2.5},    {-3.0, -3.0},   {1e-300, 1e-9}};
  for (const Case& c : cases) EXPECT_EQ(nzguard(c.x), c.want) << c.x;
}

}  // namespace
