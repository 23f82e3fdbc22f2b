// The Euclidean norm's zero tests, the sum of squares, and QR with column
// pivoting and the augmented least-squares solve against known solutions.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <vector>

#include "core/vecutl.h"
#include "util/numfix.h"
#include "util/numlib.h"

namespace {

using namespace hv;

using numfix::v1;

TEST(Enorm, ScalingAndTheFpeqTests) {
  struct Case {
    std::vector<double> x;
    double want;
  } cases[] = {
      {v1({3, 4}), 5.0},
      {v1({1e200, 1e200}), std::sqrt(2.0) * 1e200},  // large components, no overflow
      {v1({1e-30}), 1e-30},                          // one small component
      {v1({1e-21, 2e-21}), std::sqrt(5.0) * 1e-21},  // each a new running maximum
      {v1({2e-21, 1e-21}), 2e-21},                   // the second counts as zero: left out
      {v1({1e-11, 1e-21}), 1e-21},                   // s2 = 1e-22 counts as zero beside a small one
      {v1({1e-11}), 1e-11},                          // alone it does not
      {v1({0, 0, 0}), 0.0},
      {v1({1e200, 3, 4}), 1e200},
  };
  for (const auto& c : cases) {
    int n = static_cast<int>(c.x.size()) - 1;
    EXPECT_NEAR(enorm(n, c.x.data()), c.want, 1e-15 * c.want) << c.x[1];
  }
  EXPECT_EQ(enorm(0, nullptr), 0.0);
}

// The published split-sum norm, every component through its three-way test
// (small, intermediate, large), as the reference of enorm's results.
double enorm_split(int n, const double* x) {
  const double rdwarf = 3.834e-20, rgiant = 1.304e19;
  if (n <= 0) return 0.0;
  double s1 = 0.0, s2 = 0.0, s3 = 0.0, x1max = 0.0, x3max = 0.0;
  const double agiant = rgiant / n;
  for (int i = 1; i <= n; ++i) {
    const double xabs = std::fabs(x[i]);
    if (xabs > rdwarf && xabs < agiant) {
      s2 += xabs * xabs;
    } else if (xabs <= rdwarf) {
      if (xabs > x3max) {
        const double r = x3max / xabs;
        s3 = 1.0 + s3 * r * r;
        x3max = xabs;
      } else if (!fpeq(xabs, 0.0)) {
        const double r = xabs / x3max;
        s3 += r * r;
      }
    } else if (xabs > x1max) {
      const double r = x1max / xabs;
      s1 = 1.0 + s1 * r * r;
      x1max = xabs;
    } else {
      const double r = xabs / x1max;
      s1 += r * r;
    }
  }
  if (!fpeq(s1, 0.0)) return x1max * std::sqrt(s1 + (s2 / x1max) / x1max);
  if (fpeq(s2, 0.0) && s3 > 0.0) return x3max * std::sqrt(s3);
  if (x3max < rdwarf && std::sqrt(s2) < rdwarf) return 0.0;
  if (s2 >= x3max) return std::sqrt(s2 * (1.0 + (x3max / s2) * (x3max * s3)));
  return std::sqrt(x3max * ((s2 / x3max) + (x3max * s3)));
}

TEST(Enorm, BitForBitTheSplitSums) {
  // Sums whose order matters (values of mixed size, rounding at every
  // add), each once all intermediate and then with one component put at
  // the front, the middle and the end that takes another branch: small,
  // zero, exactly at either bound, large, infinite, NaN.
  // The second base's squares count as zero beside a small component, so
  // that one taken as intermediate by mistake shows in the result.
  auto same = [](double a, double b) {
    return (std::isnan(a) && std::isnan(b)) || std::memcmp(&a, &b, sizeof a) == 0;
  };
  for (double mag : {1e-4, 1e-14}) {
    std::vector<double> base = {0.0};
    for (int i = 1; i <= 37; ++i) base.push_back(mag * std::sin(1.7 * i) * std::pow(10.0, i % 9));
    for (int len : {1, 2, 5, 37}) {
      const double agiant = 1.304e19 / len;
      const double odd[] = {1e-25,  -1e-30, 0.0,      -0.0,      3.834e-20,    agiant,
                            -agiant * 2, 1e30, 1e200, HUGE_VAL, -HUGE_VAL, std::nan("")};
      EXPECT_TRUE(same(enorm(len, base.data()), enorm_split(len, base.data()))) << len;
      for (double v : odd)
        for (int at : {1, (len + 1) / 2, len}) {
          std::vector<double> x(base.begin(), base.begin() + len + 1);
          x[static_cast<std::size_t>(at)] = v;
          EXPECT_TRUE(same(enorm(len, x.data()), enorm_split(len, x.data())))
              << "mag " << mag << " len " << len << " value " << v << " at " << at;
        }
    }
  }
  // Every component small or every one large: no intermediate sum at all.
  for (double scale : {1e-22, 1e25}) {
    std::vector<double> x = {0.0};
    for (int i = 1; i <= 9; ++i) x.push_back(scale * (1.0 + 0.37 * i));
    EXPECT_TRUE(same(enorm(9, x.data()), enorm_split(9, x.data()))) << scale;
  }
}

TEST(Enorm, ComponentAtTheLargeBoundIsLarge) {
  // A component exactly at rgiant / n is a large one: beside intermediate
  // components of like size the scaled form and the plain root of the sum
  // of squares differ in the last bit (checked below), so a component at
  // the bound taken as intermediate shows in the result.
  const std::vector<std::vector<double>> cases = {
      {0, 7.2304220457944576e+17, 7.6461708389668557e+17, 1.304e19 / 5, 1.2089209412900795e+18,
       8.1662950440197389e+17},
      {0, 2.7853366310673613e+17, 1.7044967035869168e+17, 1.5165809180287132e+18, 1.304e19 / 6,
       1.7219395536591386e+18, 8.6628782310206349e+17},
      {0, 1.304e19 / 5, 1.5674623582317402e+18, 2.3199101731356447e+18, 9.8295362416128013e+17,
       1.2532422999896237e+17},
  };
  for (const auto& x : cases) {
    const int n = static_cast<int>(x.size()) - 1;
    double ss = 0.0;
    for (int i = 1; i <= n; ++i) ss += x[static_cast<std::size_t>(i)] * x[static_cast<std::size_t>(i)];
    const double split = enorm_split(n, x.data());
    ASSERT_NE(std::sqrt(ss), split) << n;  // the case tells the two forms apart
    EXPECT_EQ(enorm(n, x.data()), split) << n;
  }
}

TEST(Sumsq, InIndexOrder) {
  auto x = v1({1, -2, 3});
  double ss = -1;
  sumsq(x.data(), 3, ss);
  EXPECT_EQ(ss, 14.0);
  sumsq(x.data(), 0, ss);
  EXPECT_EQ(ss, 0.0);
}

TEST(Qrfac, PivotingMovesAZeroColumnLast) {
  // Orthogonal columns of norms 0, 3 and 5: the pivots are taken in order
  // of decreasing norm, and |rdiag| are the norms.
  const int m = 4, n = 3;
  std::vector<double> a = {0, 0, 0, 0, 0, 1, 2, 2, 0, 0, 0, 0, 5};
  std::vector<int> ipvt(n + 1);
  std::vector<double> rdiag(n + 1), acnorm(n + 1), wa(n + 1);
  qrfac(m, n, a.data(), m, true, ipvt.data(), n, rdiag.data(), acnorm.data(), wa.data());
  EXPECT_EQ(ipvt[1], 3);
  EXPECT_EQ(ipvt[2], 2);
  EXPECT_EQ(ipvt[3], 1);
  EXPECT_NEAR(std::fabs(rdiag[1]), 5.0, 1e-14);
  EXPECT_NEAR(std::fabs(rdiag[2]), 3.0, 1e-14);
  EXPECT_EQ(rdiag[3], 0.0);
  EXPECT_EQ(acnorm[1], 0.0);
  EXPECT_NEAR(acnorm[2], 3.0, 1e-15);
  EXPECT_NEAR(acnorm[3], 5.0, 1e-15);
}

// The QR system of A = [1 1; 1 2; 1 3] and b = (1, 2, 2): R, Q'b and the
// permutation as the least-squares driver builds them from qrfac.
struct QrSystem {
  std::vector<double> r = std::vector<double>(1 + 3 * 2);
  std::vector<double> qtb = v1({0, 0});
  std::vector<int> ipvt = {0, 0, 0};
  QrSystem(bool pivot) {
    std::vector<double> a = {0, 1, 1, 1, 1, 2, 3};
    std::vector<double> b = v1({1, 2, 2});
    std::vector<double> rdiag(3), acnorm(3), wa(3);
    qrfac(3, 2, a.data(), 3, pivot, ipvt.data(), 2, rdiag.data(), acnorm.data(), wa.data());
    if (!pivot) ipvt = {0, 1, 2};
    // Q'b by the Householder vectors in the lower trapezoid.
    for (int j = 1; j <= 2; ++j) {
      double ajj = a[j + (j - 1) * 3];
      if (ajj == 0.0) continue;
      double sum = 0.0;
      for (int i = j; i <= 3; ++i) sum += a[i + (j - 1) * 3] * b[i];
      double temp = -sum / ajj;
      for (int i = j; i <= 3; ++i) b[i] += a[i + (j - 1) * 3] * temp;
    }
    for (int j = 1; j <= 2; ++j) {
      qtb[j] = b[j];
      for (int i = 1; i < j; ++i) r[i + (j - 1) * 3] = a[i + (j - 1) * 3];
      r[j + (j - 1) * 3] = rdiag[j];
    }
    diag_r = {0, rdiag[1], rdiag[2]};
    r12 = a[1 + 3];
  }
  std::vector<double> diag_r;
  double r12 = 0;
};

TEST(Qrfac, RtRIsTheCrossProductMatrix) {
  // A'A = [3 6; 6 14]: r11^2 = 3, r11 r12 = 6, r12^2 + r22^2 = 14.
  QrSystem s(false);
  EXPECT_NEAR(s.diag_r[1] * s.diag_r[1], 3.0, 1e-14);
  EXPECT_NEAR(s.diag_r[1] * s.r12, 6.0, 1e-14);
  EXPECT_NEAR(s.r12 * s.r12 + s.diag_r[2] * s.diag_r[2], 14.0, 1e-13);
}

TEST(Qrsolv, LeastSquaresWithAndWithoutTheDiagonal) {
  // D = 0: the normal equations [3 6; 6 14] x = (5, 11) give (2/3, 1/2).
  // D = I: [4 6; 6 15] x = (5, 11) give (3/8, 7/12).
  struct Case {
    bool pivot;
    double d;
    double x1, x2;
  } cases[] = {{false, 0.0, 2.0 / 3, 0.5}, {true, 0.0, 2.0 / 3, 0.5},
               {false, 1.0, 0.375, 7.0 / 12}, {true, 1.0, 0.375, 7.0 / 12}};
  for (auto c : cases) {
    QrSystem s(c.pivot);
    auto diag = v1({c.d, c.d});
    std::vector<double> x(3), sdiag(3), wa(3);
    qrsolv(2, s.r.data(), 3, s.ipvt.data(), diag.data(), s.qtb.data(), x.data(), sdiag.data(),
           wa.data());
    EXPECT_NEAR(x[1], c.x1, 1e-14) << c.pivot << " " << c.d;
    EXPECT_NEAR(x[2], c.x2, 1e-14) << c.pivot << " " << c.d;
  }
}

TEST(Qrsolv, SingularSystemGetsZeroComponents) {
  // R = [1 1; 0 0] with D = 0: singular from the second diagonal element.
  std::vector<double> r = {0, 1, 0, 1, 0};
  std::vector<int> ipvt = {0, 1, 2};
  auto diag = v1({0, 0});
  auto qtb = v1({2, 5});
  std::vector<double> x(3, -1), sdiag(3), wa(3);
  qrsolv(2, r.data(), 2, ipvt.data(), diag.data(), qtb.data(), x.data(), sdiag.data(), wa.data());
  EXPECT_EQ(x[1], 2.0);
  EXPECT_EQ(x[2], 0.0);
}

}  // namespace
