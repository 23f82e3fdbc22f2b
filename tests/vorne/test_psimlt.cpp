/*
** The truncated weights of an inverse AR polynomial times a scaled MA
** factor (psimlt).  Up to the truncation lag the product holds the
** weights of x (1 - v(B)) / (1 - p(B)), checked against the ARMA
** psi-weights of the estimation (psiarm) and against closed forms; past
** it the tail the truncation leaves, summed here directly; and the cuts
** of vanishing factors and products.
*/
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "vorne/armest.h"
#include "vorne/wkest.h"

namespace {

using namespace hv;
using Vec = std::vector<double>;

TEST(Psimlt, ClosedForms) {
  struct Case {
    Vec p;    // from slot 1
    double x;
    Vec v;    // from slot 1
    int n;
    Vec c;    // c(0 .. n + nv)
  } cases[] = {
      // 2 (1 - 0.5B) / (1 - 0.5B): 2, then zeros to lag 6, and at lag 7
      // -2 0.5 psi(6) = -2 0.5^7.
      {{0, 0.5}, 2.0, {0, 0.5}, 6, {2, 0, 0, 0, 0, 0, 0, -2.0 * std::pow(0.5, 7)}},
      // No MA part: 3 0.5^i.
      {{0, 0.5}, 3.0, {0}, 5, {3, 1.5, 0.75, 0.375, 0.1875, 0.09375}},
      // n = 0: x (1 - v(B)) alone.
      {{0, 0.9}, 2.0, {0, 0.5, -0.25}, 0, {2, -1, 0.5}},
      // No AR part: x (1 - v(B)) padded with zeros.
      {{0}, 1.0, {0, 0.5}, 3, {1, -0.5, 0, 0, 0}},
      // (1 - 0.2B) / ((1 - 0.5B)(1 - 0.2B)): 0.5^i to lag 8, and -0.2 psi(8)
      // at lag 9, psi(8) = (0.5^9 - 0.2^9) / 0.3.
      {{0, 0.7, -0.1}, 1.0, {0, 0.2}, 8,
       {1, 0.5, 0.25, 0.125, 0.0625, 0.03125, 0.015625, 0.0078125, 0.00390625,
        -0.2 * (std::pow(0.5, 9) - std::pow(0.2, 9)) / 0.3}},
  };
  for (const Case& c : cases) {
    const int np = static_cast<int>(c.p.size()) - 1, nv = static_cast<int>(c.v.size()) - 1;
    Vec out(static_cast<size_t>(c.n + nv) + 2, 7.0);
    psimlt(c.p.data(), np, c.x, c.v.data(), nv, c.n, out.data());
    for (int k = 0; k <= c.n + nv; ++k)
      EXPECT_NEAR(out[static_cast<size_t>(k)], c.c[static_cast<size_t>(k)], 1e-15) << "n " << c.n << " lag " << k;
    EXPECT_EQ(out[static_cast<size_t>(c.n + nv) + 1], 7.0);
  }
}

TEST(Psimlt, WeightsOfTheRatioAndTheTruncatedTail) {
  struct Case {
    Vec p, v;  // from slot 1
    double x;
    int n;
  } cases[] = {
      {{0, 1.2, -0.35}, {0, 0.4, 0.0, -0.1}, 1.5, 20},            // AR(2), MA(3)
      {{0, 0.0, 0.0, 0.0, 0.6}, {0, -0.3}, -0.7, 15},             // AR at lag 4
      {{0, 0.3, 0.0, 0.0, 0.0, 0.0, 0.0, 0.0, 0.0, 0.0, 0.0, 0.0, 0.5, -0.15},
       {0, 0.6, 0.0, 0.0, 0.0, 0.0, 0.0, 0.0, 0.0, 0.0, 0.0, 0.0, 0.4, -0.24}, 2.0, 40},
  };
  for (const Case& c : cases) {
    const int np = static_cast<int>(c.p.size()) - 1, nv = static_cast<int>(c.v.size()) - 1;
    Vec out(static_cast<size_t>(c.n + nv) + 1);
    psimlt(c.p.data(), np, c.x, c.v.data(), nv, c.n, out.data());
    // The ARMA psi-weights of (1 - v(B)) / (1 - p(B)), psi(1) for lag 0.
    Vec ratio(static_cast<size_t>(c.n) + 2), inv(static_cast<size_t>(c.n) + 2);
    psiarm(c.v.data(), nv, c.p.data(), np, ratio.data(), c.n + 1);
    psiarm(c.p.data(), 0, c.p.data(), np, inv.data(), c.n + 1);
    for (int k = 0; k <= c.n; ++k)
      EXPECT_NEAR(out[static_cast<size_t>(k)], c.x * ratio[static_cast<size_t>(k) + 1], 1e-13) << np << " lag " << k;
    // Past n only the truncated inverse weights psi(n+j-i) with i <= nv
    // and n+j-i <= n meet the MA terms.
    for (int j = 1; j <= nv; ++j) {
      double s = 0.0;
      for (int i = j; i <= nv; ++i) s -= c.x * c.v[static_cast<size_t>(i)] * inv[static_cast<size_t>(c.n + j - i) + 1];
      EXPECT_NEAR(out[static_cast<size_t>(c.n + j)], s, 1e-13) << np << " lag " << c.n + j;
    }
  }
}

TEST(Psimlt, VanishingFactorsAndProducts) {
  // 1 / (1 + 1e-16 B): psi = 1, -1e-16, 1e-32, 0; the product counts 1e-32
  // as 0, where a plain product would keep it.
  {
    const double p[] = {0.0, -1e-16};
    double out[5] = {7, 7, 7, 7, 7};
    psimlt(p, 1, 1.0, p, 0, 3, out);
    EXPECT_EQ(out[0], 1.0);
    EXPECT_DOUBLE_EQ(out[1], -1e-16);
    EXPECT_EQ(out[2], 0.0);
    EXPECT_EQ(out[3], 0.0);
    EXPECT_EQ(out[4], 7.0);
  }
  // x = 1e-29: the constant 1e-29 stays, the products below 1e-28 after it
  // become exact zeros.
  {
    const double p[] = {0.0, 0.5};
    double out[4] = {};
    psimlt(p, 1, 1e-29, p, 0, 3, out);
    EXPECT_EQ(out[0], 1e-29);
    for (int k = 1; k <= 3; ++k) EXPECT_EQ(out[k], 0.0) << k;
  }
  // x = 1e-31 counts as 0: every coefficient is 0.
  {
    const double p[] = {0.0, 0.5}, v[] = {0.0, 0.25};
    double out[5] = {7, 7, 7, 7, 7};
    psimlt(p, 1, 1e-31, v, 1, 3, out);
    for (int k = 0; k <= 4; ++k) EXPECT_EQ(out[k], 0.0) << k;
  }
}

}  // namespace
