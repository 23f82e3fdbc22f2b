// Gauss-Jordan inversion and solution with the maximum pivot, and the
// small Gaussian elimination, against systems with known answers.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "capture.h"
#include "core/runrec.h"
#include "util/numlib.h"

namespace {

using namespace hv;

// An n x (n+1) array by columns with leading dimension ld, from rows.
std::vector<double> bycols(const std::vector<std::vector<double>>& rows, int ld) {
  int n = static_cast<int>(rows.size());
  int nc = static_cast<int>(rows[0].size());
  std::vector<double> a(1 + ld * (nc > n + 1 ? nc : n + 1), 0.0);
  for (int i = 1; i <= n; ++i)
    for (int j = 1; j <= nc; ++j) a[i + (j - 1) * ld] = rows[i - 1][j - 1];
  return a;
}

TEST(Simul, InvertsInPlace) {
  // ((4, 7), (2, 6)): det 10, inverse ((0.6, -0.7), (-0.2, 0.4)).
  auto a = bycols({{4, 7}, {2, 6}}, 2);
  std::vector<double> x(3, 0.0);
  EXPECT_NEAR(simul(2, a.data(), x.data(), 1e-10, -1, 2, 0), 10.0, 1e-14);
  double want[2][2] = {{0.6, -0.7}, {-0.2, 0.4}};
  for (int i = 1; i <= 2; ++i)
    for (int j = 1; j <= 2; ++j) EXPECT_NEAR(a[i + (j - 1) * 2], want[i - 1][j - 1], 1e-15);
}

TEST(Simul, SolvesAndInverts) {
  // 2 x1 + x2 = 3, x1 + 3 x2 = 5: x = (0.8, 1.4), det 5 (solve only).
  auto a = bycols({{2, 1, 3}, {1, 3, 5}}, 2);
  std::vector<double> x(3, 0.0);
  EXPECT_NEAR(simul(2, a.data(), x.data(), 1e-10, 1, 2, 0), 5.0, 1e-14);
  EXPECT_NEAR(x[1], 0.8, 1e-15);
  EXPECT_NEAR(x[2], 1.4, 1e-15);
  // A 3 x 3 system with pivots off the diagonal (leading dimension 5):
  // A = [1 2 0; 3 1 2; 0 4 1] (det -21 + ... computed below), x = (1, -1, 2).
  auto b = bycols({{1, 2, 0, -1}, {3, 1, 2, 6}, {0, 4, 1, -2}}, 5);
  std::vector<double> y(4, 0.0);
  double det = simul(3, b.data(), y.data(), 1e-10, 0, 5, 0);
  // det = 1 (1 - 8) - 2 (3 - 0) + 0 = -13.
  EXPECT_NEAR(det, -13.0, 1e-13);
  EXPECT_NEAR(y[1], 1.0, 1e-14);
  EXPECT_NEAR(y[2], -1.0, 1e-14);
  EXPECT_NEAR(y[3], 2.0, 1e-14);
  // The inverse is in place: A^-1 A = I.
  double arows[3][3] = {{1, 2, 0}, {3, 1, 2}, {0, 4, 1}};
  for (int i = 1; i <= 3; ++i)
    for (int j = 1; j <= 3; ++j) {
      double s = 0;
      for (int k = 1; k <= 3; ++k) s += b[i + (k - 1) * 5] * arows[k - 1][j - 1];
      EXPECT_NEAR(s, i == j ? 1.0 : 0.0, 1e-14);
    }
}

TEST(Simul, SignOfTheDeterminantAndSingularity) {
  auto p = bycols({{0, 1}, {1, 0}}, 2);
  std::vector<double> x(3, 0.0);
  EXPECT_EQ(simul(2, p.data(), x.data(), 1e-10, -1, 2, 0), -1.0);
  auto s = bycols({{1, 2}, {2, 4}}, 2);
  EXPECT_EQ(simul(2, s.data(), x.data(), 1e-10, -1, 2, 0), 0.0);
  EXPECT_EQ(simul(0, s.data(), x.data(), 1e-10, -1, 2, 0), 1.0);
}

TEST(Simul, OrderLimit) {
  inirun();
  hvtest::Capture screen(46);
  // n = 397 is refused before a is read: a stands for nothing.  The line
  // goes to the unit the caller passes, and the run goes on.
  double a[2] = {0, 1};
  double x[2] = {0, 0};
  EXPECT_EQ(simul(PSIMUL + 1, a, x, 1e-10, -1, PSIMUL + 1, screen.unit()), 0.0);
  EXPECT_EQ(screen.text(), "ON TOO BIG\n");
  EXPECT_FALSE(runctl.errflg);
  // n = 396 proceeds: twice the identity has determinant 2^396 and inverse I/2.
  const int n = PSIMUL;
  std::vector<double> big(1 + n * (n + 1), 0.0);
  for (int i = 1; i <= n; ++i) big[i + (i - 1) * n] = 2.0;
  std::vector<double> y(n + 1);
  EXPECT_EQ(simul(n, big.data(), y.data(), 1e-10, -1, n, 0), std::ldexp(1.0, n));
  EXPECT_EQ(big[1], 0.5);
  EXPECT_EQ(big[n + (n - 1) * n], 0.5);
  inirun();
}

TEST(Gausel, SolvesSmallSystems) {
  // A = [2 1 -1; -3 -1 2; -2 1 2], b = (8, -11, -3): x = (2, 3, -1).
  const int lda = 4;
  std::vector<double> a(1 + lda * 3, 0.0);
  double rows[3][3] = {{2, 1, -1}, {-3, -1, 2}, {-2, 1, 2}};
  for (int i = 1; i <= 3; ++i)
    for (int j = 1; j <= 3; ++j) a[i + (j - 1) * lda] = rows[i - 1][j - 1];
  std::vector<double> b = {0, 8, -11, -3};
  std::vector<double> x(4, 0.0);
  int ierr = 0;
  gausel(3, a.data(), b.data(), lda, x.data(), ierr);
  EXPECT_EQ(ierr, 1);
  EXPECT_NEAR(x[1], 2.0, 1e-14);
  EXPECT_NEAR(x[2], 3.0, 1e-14);
  EXPECT_NEAR(x[3], -1.0, 1e-14);
  // One equation.
  std::vector<double> a1 = {0, 4}, b1 = {0, 2}, x1 = {0, 0};
  gausel(1, a1.data(), b1.data(), 1, x1.data(), ierr);
  EXPECT_EQ(ierr, 1);
  EXPECT_EQ(x1[1], 0.5);
}

TEST(Gausel, SingularSystemsLeaveXUnwritten) {
  struct Case {
    double rows[3][3];
  } cases[] = {
      {{{1, 2, 3}, {2, 4, 6}, {1, 0, 1}}},  // two proportional equations
      {{{1, 2, 3}, {0, 0, 0}, {1, 0, 1}}},  // an equation of zeros
  };
  for (const auto& c : cases) {
    std::vector<double> a(1 + 9, 0.0);
    for (int i = 1; i <= 3; ++i)
      for (int j = 1; j <= 3; ++j) a[i + (j - 1) * 3] = c.rows[i - 1][j - 1];
    std::vector<double> b = {0, 1, 2, 3};
    std::vector<double> x = {0, 9, 9, 9};
    int ierr = 0;
    gausel(3, a.data(), b.data(), 3, x.data(), ierr);
    EXPECT_EQ(ierr, 2);
    EXPECT_EQ(x, (std::vector<double>{0, 9, 9, 9}));
  }
}

// Orders outside 1..3 do not fit the work matrix: not solved, x not
// written (a well-conditioned system of four equations included).
TEST(Gausel, OrdersBeyondTheWorkMatrixAreNotSolved) {
  std::vector<double> a(1 + 16, 0.0);
  for (int i = 1; i <= 4; ++i) a[i + (i - 1) * 4] = 1.0;
  std::vector<double> b = {0, 1, 2, 3, 4};
  for (int n : {0, -1, PGAUSL + 1}) {
    std::vector<double> x(6, 9.0);
    int ierr = 0;
    gausel(n, a.data(), b.data(), 4, x.data(), ierr);
    EXPECT_EQ(ierr, 2) << n;
    EXPECT_EQ(x, std::vector<double>(6, 9.0)) << n;
  }
}

}  // namespace
