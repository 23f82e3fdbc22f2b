// Level-1 kernels and the LU pair: the library's own conventions (fpeq for a
// vanishing multiplier or pivot, products left out of ddot) and solutions
// of systems with known answers.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

#include "util/numfix.h"
#include "util/numlib.h"

namespace {

using namespace hv;

using numfix::v1;

TEST(Blas, EmptyAndNegativeLengthsChangeNothing) {
  auto x = v1({1, 2, 3});
  auto y = v1({4, 5, 6});
  for (int n : {0, -2}) {
    EXPECT_EQ(ddot(n, x.data(), 1, y.data(), 1), 0.0);
    EXPECT_EQ(idamax(n, x.data(), 1), 0);
    daxpy(n, 2.0, x.data(), 1, y.data(), 1);
    dcopy(n, x.data(), 1, y.data(), 1);
    dscal(n, 2.0, y.data(), 1);
    EXPECT_EQ(y, v1({4, 5, 6}));
  }
}

TEST(Blas, DaxpyTreatsAMultiplierBelowTheToleranceAsZero) {
  auto x = v1({1e20, 1e20});
  auto y = v1({1, 1});
  daxpy(2, 1e-20, x.data(), 1, y.data(), 1);
  EXPECT_EQ(y, v1({1, 1}));
  daxpy(2, 1e-19, x.data(), 1, y.data(), 1);
  EXPECT_DOUBLE_EQ(y[1], 11.0);
  EXPECT_DOUBLE_EQ(y[2], 11.0);
}

TEST(Blas, DaxpyAndDcopyStrides) {
  // Unrolled path (n = 9 > 4) against the plain sum, and a negative stride
  // pairing x reversed with y.
  std::vector<double> x(10), y(10);
  for (int i = 1; i <= 9; ++i) {
    x[i] = i;
    y[i] = 10 * i;
  }
  daxpy(9, 2.0, x.data(), 1, y.data(), 1);
  for (int i = 1; i <= 9; ++i) EXPECT_EQ(y[i], 12.0 * i);
  auto a = v1({1, 2, 3});
  auto b = v1({0, 0, 0});
  daxpy(3, 1.0, a.data(), -1, b.data(), 1);
  EXPECT_EQ(b, v1({3, 2, 1}));
  // dcopy with incx = 0 fills y with x(1); with a stride of 2 every other slot.
  auto c = v1({0, 0, 0, 0, 0});
  dcopy(5, a.data(), 0, c.data(), 1);
  EXPECT_EQ(c, v1({1, 1, 1, 1, 1}));
  auto d = v1({0, 0, 0, 0, 0});
  dcopy(3, a.data(), 1, d.data(), 2);
  EXPECT_EQ(d, v1({1, 0, 2, 0, 3}));
}

TEST(Blas, DdotLeavesOutNegligibleProducts) {
  const double inf = std::numeric_limits<double>::infinity();
  struct Case {
    std::vector<double> x, y;
    double want;
  } cases[] = {
      {v1({0, 2}), v1({inf, 3}), 6.0},          // the zero's pair is skipped
      {v1({1e-200}), v1({1e-200}), 0.0},        // would underflow
      {v1({1e-150}), v1({1e-150}), 1e-300},     // representable
      {v1({1, 2, 3, 4, 5, 6, 7}), v1({1, 1, 1, 1, 1, 1, 1}), 28.0},
  };
  for (const auto& c : cases) {
    int n = static_cast<int>(c.x.size()) - 1;
    EXPECT_DOUBLE_EQ(ddot(n, c.x.data(), 1, c.y.data(), 1), c.want);
    // The strided path gives the same.
    EXPECT_DOUBLE_EQ(ddot(n, c.x.data(), -1, c.y.data(), -1), c.want);
  }
  EXPECT_TRUE(dotufl(0.0, inf));
  EXPECT_TRUE(dotufl(1e-160, 1e-160));
  EXPECT_FALSE(dotufl(1e-150, 1e-150));
}

TEST(Blas, DdotWithNegativeEqualIncrementsSumsTheReversedVectors) {
  // Positions are paired as they lie; the order of the sum is reversed.
  auto x = v1({1e16, 1, -1e16});
  auto y = v1({1, 1, 1});
  auto xr = v1({-1e16, 1, 1e16});
  EXPECT_EQ(ddot(3, x.data(), -1, y.data(), -1), ddot(3, xr.data(), 1, y.data(), 1));
  // Mixed strides: x reversed against y forwards.
  auto a = v1({1, 2, 3});
  auto b = v1({10, 20, 30});
  EXPECT_DOUBLE_EQ(ddot(3, a.data(), -1, b.data(), 1), 3 * 10 + 2 * 20 + 1 * 30);
}

TEST(Blas, IdamaxAndDscal) {
  auto x = v1({1, -3, 3});
  EXPECT_EQ(idamax(3, x.data(), 1), 2);  // the first of equal magnitudes
  EXPECT_EQ(idamax(3, x.data(), 0), 0);
  EXPECT_EQ(idamax(1, x.data(), 1), 1);
  EXPECT_EQ(idamax(2, x.data(), 2), 2);  // elements 1 and 3: |3| > |1|
  auto y = v1({1, 2, 3, 4, 5, 6, 7});
  dscal(7, -2.0, y.data(), 1);
  EXPECT_EQ(y, v1({-2, -4, -6, -8, -10, -12, -14}));
  dscal(7, 5.0, y.data(), 0);
  EXPECT_EQ(y[1], -2.0);
}

TEST(Lu, ZeroPivotsAreReported) {
  // Rows (1, 2), (2, 4): singular, the second pivot is exactly 0.
  std::vector<double> a = {0, 1, 2, 2, 4};
  std::vector<int> ipvt(3);
  int info = -1;
  dgefa(a.data(), 2, 2, ipvt.data(), info);
  EXPECT_EQ(info, 2);
  EXPECT_EQ(ipvt[1], 2);
  EXPECT_EQ(ipvt[2], 2);
  // A pivot of 1e-21 counts as zero too.
  std::vector<double> b = {0, 1e-21, 0, 0, 1};
  dgefa(b.data(), 2, 2, ipvt.data(), info);
  EXPECT_EQ(info, 1);
}

TEST(Lu, SolvesAAndItsTranspose) {
  // A = [2 1 1; 4 -6 0; -2 7 2] (rows), x = (1, 2, 3): A x = (7, -8, 18),
  // A' x = (4, 10, 7).  Leading dimension 4 leaves a row unused.
  const int lda = 4;
  std::vector<double> a(1 + lda * 3, 99.0);
  double rows[3][3] = {{2, 1, 1}, {4, -6, 0}, {-2, 7, 2}};
  for (int i = 1; i <= 3; ++i)
    for (int j = 1; j <= 3; ++j) a[i + (j - 1) * lda] = rows[i - 1][j - 1];
  std::vector<int> ipvt(4);
  int info = -1;
  dgefa(a.data(), lda, 3, ipvt.data(), info);
  ASSERT_EQ(info, 0);
  struct Case {
    int job;
    std::vector<double> b;
  } cases[] = {{0, v1({7, -8, 18})}, {1, v1({4, 10, 7})}};
  for (auto c : cases) {
    dgesl(a.data(), lda, 3, ipvt.data(), c.b.data(), c.job);
    for (int i = 1; i <= 3; ++i) EXPECT_NEAR(c.b[i], i, 1e-14) << "job " << c.job;
  }
}

}  // namespace
