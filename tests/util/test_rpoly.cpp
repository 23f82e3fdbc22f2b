// Zeros of real polynomials with known zeros; the zeros found rebuild the
// coefficients; the failure paths report through fail and the degree.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <complex>
#include <limits>
#include <vector>

#include "util/numlib.h"

namespace {

using namespace hv;
using cplx = std::complex<double>;

struct Found {
  bool fail = true;
  int degree = -1;
  std::vector<cplx> z;
};

// Coefficients by decreasing powers (c[0] the leading one).
Found roots(const std::vector<double>& c) {
  int d = static_cast<int>(c.size()) - 1;
  std::vector<double> op(d + 2), zr(d + 2, 0.0), zi(d + 2, 0.0);
  for (int i = 0; i <= d; ++i) op[i + 1] = c[i];
  std::vector<double> keep = op;
  Found f;
  f.degree = d;
  rpoly(op.data(), f.degree, zr.data(), zi.data(), f.fail);
  EXPECT_EQ(op, keep);  // op is not changed
  for (int i = 1; i <= f.degree; ++i) f.z.emplace_back(zr[i], zi[i]);
  return f;
}

// Each expected zero is matched by a distinct zero found within tol.
void expect_zeros(const Found& f, std::vector<cplx> want, double tol) {
  ASSERT_FALSE(f.fail);
  ASSERT_EQ(f.z.size(), want.size());
  std::vector<cplx> got = f.z;
  for (const cplx& w : want) {
    auto best = std::min_element(got.begin(), got.end(), [&](const cplx& a, const cplx& b) {
      return std::abs(a - w) < std::abs(b - w);
    });
    EXPECT_LT(std::abs(*best - w), tol) << w;
    got.erase(best);
  }
}

// The monic polynomial prod (x - z) compared with c / c[0].
void expect_rebuilds(const Found& f, const std::vector<double>& c, double tol) {
  std::vector<cplx> p = {1.0};
  for (const cplx& z : f.z) {
    std::vector<cplx> q(p.size() + 1, 0.0);
    for (std::size_t i = 0; i < p.size(); ++i) {
      q[i] += p[i];
      q[i + 1] -= z * p[i];
    }
    p = q;
  }
  ASSERT_EQ(p.size(), c.size());
  for (std::size_t i = 0; i < c.size(); ++i) {
    EXPECT_NEAR(p[i].real(), c[i] / c[0], tol) << "power " << c.size() - 1 - i;
    EXPECT_NEAR(p[i].imag(), 0.0, tol) << "power " << c.size() - 1 - i;
  }
}

TEST(Rpoly, KnownZeros) {
  struct Case {
    std::vector<double> c;
    std::vector<cplx> z;
  } cases[] = {
      {{1, -3, 2}, {1.0, 2.0}},                                   // through quad directly
      {{1, 0, 0, 0, -1}, {1.0, -1.0, cplx(0, 1), cplx(0, -1)}},  // x^4 - 1
      {{1, -2, 1, -2}, {2.0, cplx(0, 1), cplx(0, -1)}},          // (x - 2)(x^2 + 1)
      {{1, 0, 0, 0}, {0.0, 0.0, 0.0}},                           // x^3: zeros at the origin
      {{2, -1}, {0.5}},
      // (x - 0.5)(x + 1)(x^2 - x + 0.5) (x + 0.25): a real cluster and a pair
      {{1, -0.25, -0.625, 0.625, -0.0625, -0.0625},
       {0.5, -1.0, cplx(0.5, 0.5), cplx(0.5, -0.5), -0.25}},
  };
  for (const auto& cs : cases) {
    Found f = roots(cs.c);
    expect_zeros(f, cs.z, 1e-12);
    expect_rebuilds(f, cs.c, 1e-12);
  }
}

TEST(Rpoly, Degree72ProductOfKnownFactors) {
  // (x^12 - 0.9)(x^24 + 0.5)(x^36 + 0.8): 72 distinct zeros on three
  // circles, the roots of 0.9, -0.5 and -0.8 of orders 12, 24 and 36.
  std::vector<double> c(73, 0.0);
  // Multiply the sparse factors: c[i] is the coefficient of x^(72 - i).
  std::vector<double> f1(13, 0.0), f2(25, 0.0), f3(37, 0.0);
  f1[0] = 1;
  f1[12] = -0.9;
  f2[0] = 1;
  f2[24] = 0.5;
  f3[0] = 1;
  f3[36] = 0.8;
  std::vector<double> t(37, 0.0);
  for (int i = 0; i <= 12; ++i)
    for (int j = 0; j <= 24; ++j) t[i + j] += f1[i] * f2[j];
  for (int i = 0; i <= 36; ++i)
    for (int j = 0; j <= 36; ++j) c[i + j] += t[i] * f3[j];
  std::vector<cplx> want;
  const double pi = std::acos(-1.0);
  for (int k = 0; k < 12; ++k) want.push_back(std::polar(std::pow(0.9, 1.0 / 12), 2 * pi * k / 12));
  for (int k = 0; k < 24; ++k)
    want.push_back(std::polar(std::pow(0.5, 1.0 / 24), (2 * k + 1) * pi / 24));
  for (int k = 0; k < 36; ++k)
    want.push_back(std::polar(std::pow(0.8, 1.0 / 36), (2 * k + 1) * pi / 36));
  Found f = roots(c);
  ASSERT_EQ(f.degree, PRPOLY);
  // The zeros come one quadratic factor at a time from the deflated
  // polynomial, whose rounding the later ones inherit: the first are exact
  // to about 1e-13, the last to about 1e-7.
  expect_zeros(f, want, 1e-6);
  expect_rebuilds(f, c, 1e-6);
}

// Polynomials with no zeros to find: fail, degree 0 and nothing written.
// A NaN or an infinity anywhere (a diverging estimation can hand one over)
// kept the bound's loops from ending; coefficients so large that every
// value of the polynomial overflows give no bound to start a shift from.
TEST(Rpoly, FailuresAreReported) {
  const double nan = std::numeric_limits<double>::quiet_NaN();
  const double inf = std::numeric_limits<double>::infinity();
  const double big = 1.7e308;
  struct Case {
    const char* what;
    std::vector<double> c;  // coefficients by decreasing powers
  } cases[] = {
      {"leading coefficient that counts as zero", {1e-21, 1, 1}},
      {"degree beyond the working arrays", std::vector<double>(PRPOLY + 2, 1.0)},
      {"NaN leading", {nan, 1, 2, 3}},
      {"NaN inside", {1, 2, nan, 3}},
      {"NaN last", {1, -3, 2, nan}},
      {"NaN behind zero roots", {1, 0, 0, 0, nan}},
      {"NaN in a degree-72 polynomial", [] {
         std::vector<double> c(PRPOLY + 1, 0.5);
         c[40] = std::numeric_limits<double>::quiet_NaN();
         return c;
       }()},
      {"infinity leading", {inf, 1, 1, 1}},
      {"minus infinity last", {1, 1, 1, -inf}},
      {"infinity in a quadratic", {1, inf, 2}},
      {"values that overflow", {1, big, big, big, big}},
  };
  for (const auto& cs : cases) {
    int d = static_cast<int>(cs.c.size()) - 1;
    std::vector<double> op(d + 2), zr(d + 2, 7.0), zi(d + 2, 7.0);
    for (int i = 0; i <= d; ++i) op[i + 1] = cs.c[i];
    int degree = d;
    bool fail = false;
    rpoly(op.data(), degree, zr.data(), zi.data(), fail);
    EXPECT_TRUE(fail) << cs.what;
    EXPECT_EQ(degree, 0) << cs.what;
    EXPECT_EQ(zr, std::vector<double>(d + 2, 7.0)) << cs.what;
    EXPECT_EQ(zi, std::vector<double>(d + 2, 7.0)) << cs.what;
  }
}

TEST(Rpoly, LargeCoefficientsAreNotScaledBelowTheZeroTolerance) {
  // Coefficients of 10 or more would be scaled down towards 2e-24, where
  // every zero test counts them as zero; they are left unscaled and solved.
  struct Case {
    std::vector<double> c;
    std::vector<cplx> z;
  } cases[] = {
      {{20, -40, 20, -40}, {2.0, cplx(0, 1), cplx(0, -1)}},  // 20 (x - 2)(x^2 + 1)
      {{1, -10, 35, -50, 24}, {1.0, 2.0, 3.0, 4.0}},        // (x-1)(x-2)(x-3)(x-4)
      {{1e6, 0, 0, -1e-6}, {1e-4, std::polar(1e-4, 2 * std::acos(-1.0) / 3),
                            std::polar(1e-4, -2 * std::acos(-1.0) / 3)}},
  };
  for (const auto& cs : cases) {
    Found f = roots(cs.c);
    expect_zeros(f, cs.z, 1e-10);
    expect_rebuilds(f, cs.c, 1e-10);
  }
}

}  // namespace
