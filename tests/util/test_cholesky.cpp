// Packed Cholesky factorisation, its solves, determinant and inverse, the
// full-matrix inverse and pseudo-inverse, and least squares, against
// systems with known answers.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <vector>

#include "capture.h"
#include "core/runrec.h"
#include "util/numfix.h"
#include "util/numlib.h"

namespace {

using namespace hv;

using numfix::v1;

// Packed upper triangle of a symmetric matrix given by rows.
std::vector<double> pack(const std::vector<std::vector<double>>& a) {
  int n = static_cast<int>(a.size());
  std::vector<double> ap(1 + n * (n + 1) / 2);
  for (int j = 1; j <= n; ++j)
    for (int i = 1; i <= j; ++i) ap[i + j * (j - 1) / 2] = a[i - 1][j - 1];
  return ap;
}

TEST(Dppfa, NonPositivePivots) {
  struct Case {
    std::vector<double> ap;
    int info;
    double r22;  // the element at position 3 after the call
  } cases[] = {
      {v1({4, 2, 1}), 2, 0.0},    // s = 0 lies within the tolerance: set to 0
      {v1({4, 2, 0.5}), 2, 0.5},  // s = -0.5: left as it was
      {v1({4, 2, 2}), 0, 1.0},    // s = 1: r22 = 1
  };
  for (auto c : cases) {
    int info = -1;
    dppfa(c.ap.data(), 2, info);
    EXPECT_EQ(info, c.info);
    EXPECT_EQ(c.ap[3], c.r22);
    EXPECT_EQ(c.ap[1], 2.0);
  }
  // No relative threshold: a tiny positive matrix factors.
  auto t = v1({1e-20});
  int info = -1;
  dppfa(t.data(), 1, info);
  EXPECT_EQ(info, 0);
  EXPECT_DOUBLE_EQ(t[1], 1e-10);
}

class Spd3 : public ::testing::Test {
 protected:
  // A = [2 -1 0; -1 2 -1; 0 -1 2], A^-1 = [3 2 1; 2 4 2; 1 2 3]/4, det 4.
  std::vector<std::vector<double>> a = {{2, -1, 0}, {-1, 2, -1}, {0, -1, 2}};
  std::vector<std::vector<double>> ainv = {{0.75, 0.5, 0.25}, {0.5, 1.0, 0.5}, {0.25, 0.5, 0.75}};
  std::vector<double> ap = pack(a);
  void SetUp() override {
    int info = -1;
    dppfa(ap.data(), 3, info);
    ASSERT_EQ(info, 0);
  }
};

TEST_F(Spd3, SolveForwardOnlyAndQuadraticForm) {
  // A x = b with x = (1, 2, 3): b = (0, 0, 4).
  auto b = v1({0, 0, 4});
  dppsl(ap.data(), 3, b.data(), false);
  for (int i = 1; i <= 3; ++i) EXPECT_NEAR(b[i], i, 1e-14);
  // The forward half gives R'^-1 b, whose sum of squares is b'A^-1 b.
  auto c = v1({1, 1, 1});
  dppsl(ap.data(), 3, c.data(), true);
  double q = c[1] * c[1] + c[2] * c[2] + c[3] * c[3];
  EXPECT_NEAR(q, 0.75 + 1.0 + 0.75 + 2 * (0.5 + 0.25 + 0.5), 1e-14);  // 1'A^-1 1 = 5
}

TEST_F(Spd3, SolveSeveralRightHandSides) {
  // Right-hand sides by equation: rhs 1 = A (1,2,3) = (0,0,4), rhs 2 =
  // A (1,0,-1) = (2,0,-2).
  std::vector<double> b = {0, 0, 2, 0, 0, 4, -2};
  dppslm(ap.data(), 3, 2, true, b.data());
  double want[2][3] = {{1, 2, 3}, {1, 0, -1}};
  for (int k = 1; k <= 3; ++k)
    for (int j = 1; j <= 2; ++j) EXPECT_NEAR(b[j + (k - 1) * 2], want[j - 1][k - 1], 1e-14);
  // Forward only agrees with dppsl's forward half.
  std::vector<double> f = {0, 1, 0, 1, 0, 1, 4};
  dppslm(ap.data(), 3, 2, false, f.data());
  auto g = v1({1, 1, 1});
  dppsl(ap.data(), 3, g.data(), true);
  for (int k = 1; k <= 3; ++k) EXPECT_DOUBLE_EQ(f[1 + (k - 1) * 2], g[k]);
}

TEST_F(Spd3, DeterminantInverseAndLogDeterminant) {
  double ldet = 0.0;
  lgdetc(ap.data(), 3, ldet);
  EXPECT_NEAR(ldet, std::log(4.0), 1e-14);
  double det[3] = {0, 0, 0};
  dppdi(ap.data(), 3, det, 11);
  EXPECT_NEAR(det[1], 4.0, 1e-14);
  EXPECT_EQ(det[2], 0.0);
  for (int j = 1; j <= 3; ++j)
    for (int i = 1; i <= j; ++i) EXPECT_NEAR(ap[i + j * (j - 1) / 2], ainv[i - 1][j - 1], 1e-15);
}

TEST(Dppdi, NegligibleMantissaIsLeftUnnormalised) {
  // Factor diagonal (2^-40, 2^40): the first product 2^-80 counts as zero
  // and is not normalised; the second brings it to exactly 1.
  auto ap = v1({std::ldexp(1.0, -40), 0.0, std::ldexp(1.0, 40)});
  double det[3] = {0, 0, 0};
  dppdi(ap.data(), 2, det, 10);
  EXPECT_EQ(det[1], 1.0);
  EXPECT_EQ(det[2], 0.0);
  // A determinant of 1234.5 is 1.2345 * 10^3.
  auto bp = v1({std::sqrt(1234.5)});
  dppdi(bp.data(), 1, det, 10);
  EXPECT_NEAR(det[1], 1.2345, 1e-14);
  EXPECT_EQ(det[2], 3.0);
}

// A pivot whose square overflows made the mantissa infinite, and the loop
// that divides it by ten until it is below 10 never ended: it is left
// infinite, the loop goes on over the other pivots, and the inverse is
// still formed on request.
TEST(Dppdi, AnOverflowingPivotLeavesTheMantissaInfinite) {
  auto ap = v1({2.0, 0.0, 1e160});
  double det[3] = {0, 0, 0};
  dppdi(ap.data(), 2, det, 11);
  EXPECT_EQ(det[1], std::numeric_limits<double>::infinity());
  EXPECT_EQ(det[2], 0.0);
  EXPECT_EQ(ap[1], 0.25);  // (R^-1 R^-1')(1,1) = 1/4
  EXPECT_EQ(ap[2], 0.0);
}

TEST(Chlinv, InverseAndRefusals) {
  // By columns; the symmetric matrix of Spd3.
  std::vector<double> a = {0, 2, -1, 0, -1, 2, -1, 0, -1, 2};
  int dima[3] = {0, 3, 3};
  std::vector<double> ainv(10, 0.0);
  int diminv[3] = {0, -1, -1};
  chlinv(a.data(), dima, ainv.data(), diminv);
  EXPECT_EQ(diminv[1], 3);
  EXPECT_EQ(diminv[2], 3);
  double want[3][3] = {{0.75, 0.5, 0.25}, {0.5, 1.0, 0.5}, {0.25, 0.5, 0.75}};
  for (int i = 1; i <= 3; ++i)
    for (int j = 1; j <= 3; ++j) EXPECT_NEAR(ainv[i + (j - 1) * 3], want[i - 1][j - 1], 1e-15);
  // Not square, empty, not positive definite: (0, 0) and ainv untouched.
  std::vector<double> indef = {0, 1, 2, 2, 1};  // eigenvalues 3 and -1
  struct Case {
    const double* m;
    int r, c;
  } cases[] = {{a.data(), 2, 3}, {a.data(), 0, 0}, {indef.data(), 2, 2}};
  for (auto c : cases) {
    std::vector<double> out(10, 7.0);
    int d[3] = {0, c.r, c.c};
    int dout[3] = {0, 9, 9};
    chlinv(c.m, d, out.data(), dout);
    EXPECT_EQ(dout[1], 0);
    EXPECT_EQ(dout[2], 0);
    EXPECT_EQ(out, std::vector<double>(10, 7.0));
  }
}

TEST(Mxpinv, RightInverseOfAFullRowRankMatrix) {
  // X = [1 1 0; 0 1 1]: XX' = [2 1; 1 2], C = X'(XX')^-1 =
  // [2 -1; 1 1; -1 2]/3, and X C = I.
  std::vector<double> x = {0, 1, 0, 1, 1, 0, 1};
  int dimx[3] = {0, 2, 3};
  std::vector<double> c(7, 0.0);
  int dimc[3] = {0, 0, 0};
  mxpinv(x.data(), dimx, c.data(), dimc);
  ASSERT_EQ(dimc[1], 3);
  ASSERT_EQ(dimc[2], 2);
  double want[3][2] = {{2, -1}, {1, 1}, {-1, 2}};
  for (int i = 1; i <= 3; ++i)
    for (int j = 1; j <= 2; ++j) EXPECT_NEAR(c[i + (j - 1) * 3], want[i - 1][j - 1] / 3, 1e-15);
  // Rank-deficient rows: XX' singular, the result is refused.
  std::vector<double> r = {0, 1, 2, 1, 2, 1, 2};
  int dimr[3] = {0, 2, 3};
  mxpinv(r.data(), dimr, c.data(), dimc);
  EXPECT_EQ(dimc[1], 0);
  EXPECT_EQ(dimc[2], 0);
  // No rows: an n x 0 result, nothing refused.
  int dime[3] = {0, 0, 3};
  mxpinv(r.data(), dime, c.data(), dimc);
  EXPECT_EQ(dimc[1], 3);
  EXPECT_EQ(dimc[2], 0);
}

TEST(Xtxmat, CrossProductsAndTheExtensionForTheLastColumn) {
  // Rows of ldx = 3: (1, 2, 3), (4, 5, 6).
  std::vector<double> x = {0, 1, 2, 3, 4, 5, 6};
  std::vector<double> xpx(7, 0.0);
  xtxmat(x.data(), 2, 3, 3, xpx.data());
  EXPECT_EQ(xpx, v1({17, 22, 29, 27, 36, 45}));
  // ncol = 1 < ldx: column 1 and column 3 as a triangle of order 2.
  std::vector<double> e(4, 0.0);
  xtxmat(x.data(), 2, 1, 3, e.data());
  EXPECT_EQ(e, v1({17, 27, 45}));
}

// Each cross product is the dot product of its two columns as ddot forms
// it (pairs under the underflow test left out, the rest added in row
// order), bit for bit, with zeros, tiny factors, a NaN and an infinity in
// the columns; with the dependent column apart (ncol < ldx) and without;
// orders up to 16 (kept in a square) and above.
TEST(Xtxmat, EveryProductIsTheDotOfItsColumns) {
  const int nrow = 41, ldx = 19;
  std::vector<double> x(1 + nrow * ldx);
  for (int t = 1; t <= nrow; ++t)
    for (int j = 1; j <= ldx; ++j) x[static_cast<std::size_t>(j + (t - 1) * ldx)] = std::sin(1.7 * t + 0.3 * j) * (j + 1);
  x[2 + 3 * ldx] = 0.0;
  x[2 + 4 * ldx] = -0.0;
  x[3 + 7 * ldx] = 1e-200;
  x[4 + 7 * ldx] = 1e-160;
  x[1 + 9 * ldx] = 1e-151;
  x[5 + 11 * ldx] = std::numeric_limits<double>::quiet_NaN();
  x[6 + 12 * ldx] = std::numeric_limits<double>::infinity();
  x[1 + 12 * ldx] = 0.0;
  x[ldx + 14 * ldx] = std::numeric_limits<double>::infinity();
  x[ldx + 15 * ldx] = 1e-170;
  x[16 + 17 * ldx] = 1e-155;
  // The plain rows' bound itself, the number just under it, and the
  // largest finite magnitude, in the leading pairs and the last column.
  x[7 + 19 * ldx] = 1e-150;
  x[8 + 21 * ldx] = std::nextafter(1e-150, 0.0);
  x[ldx + 23 * ldx] = -std::nextafter(1e-150, 0.0);
  x[2 + 25 * ldx] = -std::numeric_limits<double>::max();
  x[ldx + 27 * ldx] = std::numeric_limits<double>::max();
  x[14 + 31 * ldx] = -std::numeric_limits<double>::infinity();
  for (int ncol : {ldx, 17, 16, 15, 6, 5, 4, 1}) {
    const int order = ncol < ldx ? ncol + 1 : ncol;
    // The kernel and its plain form alike.
    for (auto form : {xtxmat, xtxmat_plain}) {
      std::vector<double> xpx(1 + order * (order + 1) / 2, -1.0);
      form(x.data(), nrow, ncol, ldx, xpx.data());
      auto col = [&](int k) { return k <= ncol ? k : ldx; };
      int ij = 0;
      for (int j = 1; j <= order; ++j)
        for (int i = 1; i <= j; ++i) {
          const double d = ddot(nrow, x.data() + (col(i) - 1), ldx, x.data() + (col(j) - 1), ldx);
          const double got = xpx[static_cast<std::size_t>(++ij)];
          EXPECT_TRUE(std::memcmp(&d, &got, sizeof d) == 0)
              << (form == xtxmat ? "" : "plain ") << "ncol " << ncol << " pair " << i << "," << j
              << ": " << got << " vs " << d;
        }
    }
  }
}

// A column whose every value is under 1e-150 has a sum of squares ddot
// leaves out pair by pair (each square is under the smallest normalised
// number): 0, not the sum of the denormal squares.  Each position of the
// row (either lane of the leading pair, the column after the pairs, the
// dependent column) holds it in turn, the others ordinary values.
TEST(Xtxmat, AColumnOfTinyValuesHasNoSquares) {
  const int nrow = 6, ncol = 3, ldx = 4, order = 4;
  for (int tiny : {1, 2, 3, 4}) {
    std::vector<double> x(1 + nrow * ldx);
    for (int t = 1; t <= nrow; ++t)
      for (int j = 1; j <= ldx; ++j)
        x[static_cast<std::size_t>(j + (t - 1) * ldx)] = j == tiny ? 1e-160 * t : 0.5 * t + j;
    std::vector<double> xpx(1 + order * (order + 1) / 2, -1.0);
    xtxmat(x.data(), nrow, ncol, ldx, xpx.data());
    int ij = 0;
    for (int j = 1; j <= order; ++j)
      for (int i = 1; i <= j; ++i) {
        const double d = ddot(nrow, x.data() + (i - 1), ldx, x.data() + (j - 1), ldx);
        EXPECT_EQ(xpx[static_cast<std::size_t>(++ij)], d) << "tiny column " << tiny << " pair " << i << "," << j;
      }
    EXPECT_EQ(xpx[static_cast<std::size_t>(tiny * (tiny + 1) / 2)], 0.0) << tiny;
  }
}

// The factor and the solves are those of the column forms written with
// ddot and daxpy (LINPACK's), bit for bit, on a matrix and right-hand
// sides holding products under ddot's underflow test (tiny elements,
// zeros, -0) beside ordinary ones, for one and for several right-hand
// sides.
// The reference factor: LINPACK's column loop with every inner product
// a ddot, stopping at the first pivot that is not positive (its number
// returned, 0 when every pivot is positive).
int factor_ddot(std::vector<double>& r, int order) {
  const double eps = dpmpar(1);
  int jj = 0;
  for (int j = 1; j <= order; ++j) {
    double s = 0.0;
    int kj = jj, kk = 0;
    for (int k = 1; k <= j - 1; ++k) {
      ++kj;
      double t = r[kj] - ddot(k - 1, r.data() + kk, 1, r.data() + jj, 1);
      kk += k;
      t /= r[kk];
      r[kj] = t;
      s += t * t;
    }
    jj += j;
    s = r[jj] - s;
    if (!(s > 0.0)) {
      if (s >= -eps) r[jj] = 0.0;
      return j;
    }
    r[jj] = std::sqrt(s);
  }
  return 0;
}

// Inner products of the paired columns' sweep that ddot sums otherwise
// than in plain order: a product under the smallest normalised number
// alone in its sum (added, it would leave -1e-320 where ddot leaves 0),
// and 0 times an infinity (a NaN where ddot leaves the pair out), in
// either column of a pair (5 and 6), the factor and its failure as
// LINPACK's.
TEST(Dppfa, PairedSweepsTestTheirProductsAsDdot) {
  const int n = 6;
  // The other column of the pair holds 0 (a zero product: ddot's too) or
  // an ordinary value (its sums plain beside the other's).
  struct Case {
    int col;
    double v, other;
    bool rows;  // rows 2 to 4 of columns 5 and 6 ordinary values
  } cases[] = {{5, 1e-160, 0.0, false}, {6, 1e-160, 0.0, false}, {5, 1e-160, 0.5, false},
               {6, 1e-160, 0.5, false}, {5, HUGE_VAL, 0.0, false}, {6, HUGE_VAL, 0.5, false},
               {6, std::nan(""), 0.0, false},
               // Column 6's element of row 5, the inner product of the two
               // columns after their sweep: one product under the test
               // among zeros, and 0 times an infinity among ordinary ones.
               {5, 1e-160, 1e-160, false}, {6, HUGE_VAL, 0.0, true}};
  for (const Case& c : cases) {
    std::vector<std::vector<double>> a(n, std::vector<double>(n, 0.0));
    for (int i = 0; i < n; ++i) a[i][i] = 1.0 + i;
    if (c.rows)
      for (int i = 1; i <= 3; ++i) {
        a[i][4] = a[4][i] = 0.3;
        a[i][5] = a[5][i] = 0.2;
      }
    // Row 1 of column 2 makes the factor's (1, 2) element: 1e-160 beside
    // the tiny value, 0 beside the infinity and the NaN.
    a[0][1] = a[1][0] = std::isfinite(c.v) ? 1e-160 : 0.0;
    a[0][c.col - 1] = a[c.col - 1][0] = c.v;
    a[0][10 - c.col] = a[10 - c.col][0] = c.other;
    std::vector<double> want = pack(a), got = pack(a);
    const int wantinfo = factor_ddot(want, n);
    int gotinfo = -1;
    dppfa(got.data(), n, gotinfo);
    EXPECT_EQ(gotinfo, wantinfo) << "column " << c.col << " value " << c.v;
    for (std::size_t k = 1; k < want.size(); ++k)
      EXPECT_TRUE(std::memcmp(&got[k], &want[k], sizeof(double)) == 0 || (std::isnan(got[k]) && std::isnan(want[k])))
          << "column " << c.col << " value " << c.v << " element " << k << ": " << got[k] << " vs " << want[k];
  }
}

TEST(Dppfa, FactorAndSolvesAreThoseOfTheDdotForms) {
  const int n = 7;
  std::vector<std::vector<double>> a(n, std::vector<double>(n));
  for (int i = 0; i < n; ++i)
    for (int j = 0; j < n; ++j) a[i][j] = i == j ? 4.0 + i : 1.0 / (1.0 + i + j);
  a[0][3] = a[3][0] = 1e-160;
  a[1][4] = a[4][1] = 0.0;
  a[2][5] = a[5][2] = -0.0;
  a[0][6] = a[6][0] = 1e-200;
  a[0][1] = a[1][0] = 1e-10;
  const auto factor = factor_ddot;
  auto same = [](const std::vector<double>& x, const std::vector<double>& y) {
    return x.size() == y.size() && std::memcmp(x.data(), y.data(), x.size() * sizeof(double)) == 0;
  };
  std::vector<double> ref = pack(a);
  ASSERT_EQ(factor(ref, n), 0);
  std::vector<double> ap = pack(a);
  int info = -1;
  dppfa(ap.data(), n, info);
  ASSERT_EQ(info, 0);
  EXPECT_TRUE(same(ap, ref));
  // A pivot that fails at every column in turn, odd and even, within the
  // tolerance (set to 0) and beyond it: the same elements written, the
  // later columns left as they were.
  for (int fail = 1; fail <= n; ++fail)
    for (double excess : {0.0, 1.0}) {
      std::vector<std::vector<double>> b = a;
      std::vector<double> probe = pack(a);
      factor(probe, n);
      double off = 0.0;  // the squares taken from the diagonal of column fail
      for (int k = 1; k < fail; ++k) off += probe[k + fail * (fail - 1) / 2] * probe[k + fail * (fail - 1) / 2];
      b[fail - 1][fail - 1] = off - excess;
      std::vector<double> want = pack(b), got = pack(b);
      const int wantinfo = factor(want, n);
      ASSERT_EQ(wantinfo, fail);
      int gotinfo = -1;
      dppfa(got.data(), n, gotinfo);
      EXPECT_EQ(gotinfo, wantinfo) << "column " << fail << " excess " << excess;
      EXPECT_TRUE(same(got, want)) << "column " << fail << " excess " << excess;
    }
  // The reference solves with nrhs columns stored by rows (stride nrhs).
  auto solve = [&](int nrhs, bool both, std::vector<double> b) {
    int kk = 0;
    for (int k = 1; k <= n; ++k) {
      const double* col = ref.data() + kk;
      kk += k;
      for (int j = 1; j <= nrhs; ++j) {
        const int bk = j + (k - 1) * nrhs;
        b[bk] = (b[bk] - ddot(k - 1, col, 1, b.data() + (j - 1), nrhs)) / ref[kk];
      }
    }
    if (!both) return b;
    for (int k = n; k >= 1; --k) {
      const double d = ref[kk];
      kk -= k;
      for (int j = 1; j <= nrhs; ++j) {
        const int bk = j + (k - 1) * nrhs;
        b[bk] /= d;
        daxpy(k - 1, -b[bk], ref.data() + kk, 1, b.data() + (j - 1), nrhs);
      }
    }
    return b;
  };
  // Ordinary values with a first unknown of 1e-305, whose product with the
  // factor's (1, 2) element is under the test while the second is 0 (so
  // the product, if added, would show); every value -0 (a multiplier of 0
  // is skipped by daxpy, so that no -0 turns +0); and right-hand sides
  // of which some columns are of order 1e-22, so that their unknowns are
  // multipliers daxpy skips (fpeq to 0) while the other columns' are not,
  // the last column (the one left over from the pairs) also holding the
  // product under the test; and an infinity in row 1 of the second
  // column, whose unknowns become infinities of both signs and NaNs.
  // Counts of right-hand sides: every width of the last block of the
  // row-wise sweeps (1 to 8 beside blocks of eight), one block and two.
  enum Kind { ORDINARY, NEGZERO, TINYCOLS, INFINITE };
  for (int nrhs : {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 13, 15, 16, 17})
    for (Kind kind : {ORDINARY, NEGZERO, TINYCOLS, INFINITE})
      for (bool both : {false, true}) {
        std::vector<double> b(1 + n * nrhs, -0.0);
        if (kind == ORDINARY) {
          for (int i = 1; i <= n * nrhs; ++i) b[i] = std::cos(0.9 * i) * 3.0;
          b[1] = 1e-305;
          b[1 + nrhs] = 0.0;
          b[n * nrhs] = -0.0;
        } else if (kind == TINYCOLS) {
          // Column j (0-based) of row k at b[1 + j + (k - 1) nrhs].
          auto tiny = [nrhs](int j) { return j == nrhs - 1 || j == 1 || j == 4; };
          for (int k = 1; k <= n; ++k)
            for (int j = 0; j < nrhs; ++j)
              b[1 + j + (k - 1) * nrhs] = std::cos(0.7 * (k + 3 * j)) * (tiny(j) ? 3e-22 : 3.0);
          b[nrhs] = 1e-305;
          b[2 * nrhs] = 0.0;
        } else if (kind == INFINITE) {
          for (int i = 1; i <= n * nrhs; ++i) b[i] = std::sin(0.8 * i) * 2.0;
          b[std::min(2, nrhs)] = HUGE_VAL;
        }
        const char* what = kind == ORDINARY ? "" : kind == NEGZERO ? ", -0s" : kind == TINYCOLS ? ", tiny columns" : ", an infinity";
        const std::vector<double> want = solve(nrhs, both, b);
        std::vector<double> got = b;
        dppslm(ap.data(), n, nrhs, both, got.data());
        EXPECT_TRUE(same(got, want)) << "dppslm nrhs " << nrhs << (both ? " both sweeps" : " forward") << what;
        if (nrhs == 1) {
          got = b;
          dppsl(ap.data(), n, got.data(), !both);
          EXPECT_TRUE(same(got, want)) << "dppsl" << (both ? " both sweeps" : " forward") << what;
        }
      }
}

class Olsreg : public hvtest::MessageTest {};

TEST_F(Olsreg, ExactFitGivesTheCoefficients) {
  // y = 2 x1 + 3 x2 exactly: the residual pivot is zero or rounds either
  // way, and the coefficients are still returned.
  double rows[5][2] = {{1, 0}, {0, 1}, {1, 1}, {2, 1}, {0.5, -3}};
  std::vector<double> x(1 + 5 * 3);
  for (int t = 1; t <= 5; ++t) {
    x[1 + (t - 1) * 3] = rows[t - 1][0];
    x[2 + (t - 1) * 3] = rows[t - 1][1];
    x[3 + (t - 1) * 3] = 2 * rows[t - 1][0] + 3 * rows[t - 1][1];
  }
  auto b = v1({0, 0});
  std::vector<double> xpx(7, 0.0);
  int info = -1;
  EXPECT_TRUE(olsreg(x.data(), 5, 3, 3, b.data(), xpx.data(), 6, info, filpool.scrunt,
                     iounit.errunt));
  EXPECT_EQ(info, 0);
  EXPECT_NEAR(b[1], 2.0, 1e-13);
  EXPECT_NEAR(b[2], 3.0, 1e-13);
  EXPECT_EQ(screen.text(), "");
  EXPECT_EQ(err.text(), "");
}

TEST_F(Olsreg, ResidualSumOfSquaresInTheLastPivot) {
  // y = (1, 2, 4) on a constant: b = 7/3, RSS = 14/3.
  std::vector<double> x = {0, 1, 1, 1, 2, 1, 4};
  auto b = v1({0});
  std::vector<double> xpx(4, 0.0);
  int info = -1;
  EXPECT_TRUE(olsreg(x.data(), 3, 2, 2, b.data(), xpx.data(), 3, info, filpool.scrunt,
                     iounit.errunt));
  EXPECT_EQ(info, 0);
  EXPECT_NEAR(b[1], 7.0 / 3.0, 1e-15);
  EXPECT_NEAR(xpx[3] * xpx[3], 14.0 / 3.0, 1e-14);
}

TEST_F(Olsreg, DependentRegressorsAreReported) {
  // Two columns of ones: the second pivot is exactly 0.
  std::vector<double> x(1 + 4 * 3);
  for (int t = 1; t <= 4; ++t) {
    x[1 + (t - 1) * 3] = 1;
    x[2 + (t - 1) * 3] = 1;
    x[3 + (t - 1) * 3] = t;
  }
  auto b = v1({-5, -5});
  std::vector<double> xpx(7, 0.0);
  int info = -1;
  EXPECT_TRUE(olsreg(x.data(), 4, 3, 3, b.data(), xpx.data(), 6, info, filpool.scrunt,
                     iounit.errunt));
  EXPECT_EQ(info, 2);
  EXPECT_EQ(b, v1({-5, -5}));
}

// Too little room: the message on both units the caller passes (the screen,
// then the error file), false returned and nothing else written; ending the
// run is the caller's.  With fewer regressor columns than the row length
// the cross products take one more column, so the room counted, and shown,
// is that of the triangle of order ncol + 1: a room that only fits the
// smaller triangle is refused rather than written past.
TEST_F(Olsreg, TooLittleRoomIsReportedToTheCaller) {
  struct Case {
    int ncol, ldx, nxpx;
    const char* line;
  } cases[] = {
      {3, 3, 5, " Elements needed for [X:y]'[X:y] =  3 *(  3       +1)/2 >    5"},
      {2, 3, 5, " Elements needed for [X:y]'[X:y] =  3 *(  3       +1)/2 >    5"},
      {2, 3, 3, " Elements needed for [X:y]'[X:y] =  3 *(  3       +1)/2 >    3"},
  };
  for (const auto& c : cases) {
    hvtest::Capture unit1(44), unit2(45);  // the caller's two message units
    std::vector<double> x(1 + 4 * c.ldx, 1.0);
    auto b = v1({-5, -5});
    std::vector<double> xpx(1 + c.nxpx, -7.0);
    int info = -1;
    EXPECT_FALSE(olsreg(x.data(), 4, c.ncol, c.ldx, b.data(), xpx.data(), c.nxpx, info,
                        unit1.unit(), unit2.unit()))
        << c.line;
    EXPECT_FALSE(runctl.errflg);
    const std::string want = std::string("\n") + c.line + "\n";
    EXPECT_EQ(unit1.text(), want);
    EXPECT_EQ(unit2.text(), want);
    EXPECT_EQ(b, v1({-5, -5}));
    EXPECT_EQ(xpx, std::vector<double>(1 + c.nxpx, -7.0));
    EXPECT_EQ(info, -1);
  }
}

TEST(Arlsq, RecoversAnExactAutoregression) {
  // x_t = 1.2 x_(t-1) - 0.5 x_(t-2) without noise.
  std::vector<double> x(41);
  x[1] = 1.0;
  x[2] = 0.7;
  for (int t = 3; t <= 40; ++t) x[t] = 1.2 * x[t - 1] - 0.5 * x[t - 2];
  auto coef = v1({0, 0});
  double s = -1.0;
  bool flag = true;
  arlsq(x.data(), 40, 2, coef.data(), s, flag);
  ASSERT_FALSE(flag);
  EXPECT_NEAR(coef[1], 1.2, 1e-10);
  EXPECT_NEAR(coef[2], -0.5, 1e-10);
  EXPECT_NEAR(s, 0.0, 1e-12);
  // A zero series cannot be fitted; nor can a series not longer than the order.
  std::vector<double> z(11, 0.0);
  arlsq(z.data(), 10, 2, coef.data(), s, flag);
  EXPECT_TRUE(flag);
  arlsq(x.data(), 2, 2, coef.data(), s, flag);
  EXPECT_TRUE(flag);
}

}  // namespace
