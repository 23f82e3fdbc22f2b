// The Euclidean norm's zero tests, the sum of squares, and QR with column
// pivoting and the augmented least-squares solve against known solutions.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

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
