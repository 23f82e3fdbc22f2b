// Dense and band matrix products: shape checks, the first-difference band
// operator, and the quadratic forms, against products formed here by the
// definition (a triple loop over dense matrices).
#include <gtest/gtest.h>

#include <vector>

#include "util/numlib.h"

namespace {

using namespace hv;

// A dense matrix by columns with slot 0 unused, and its pair.
struct Mat {
  int r = 0, c = 0;
  std::vector<double> v;
  int dim[3] = {0, 0, 0};
  Mat(int rows, int cols, double fill = 0.0)
      : r(rows), c(cols), v(1 + rows * cols, fill), dim{0, rows, cols} {}
  double& operator()(int i, int j) { return v[i + (j - 1) * r]; }
  double operator()(int i, int j) const { return v[i + (j - 1) * r]; }
};

// A matrix with distinct entries.
Mat sample(int r, int c, double seed) {
  Mat m(r, c);
  for (int i = 1; i <= r; ++i)
    for (int j = 1; j <= c; ++j) m(i, j) = seed + i * 0.7 - j * 1.3 + (i * j % 5) * 0.25;
  return m;
}

// Reference product by the definition, with optional transposes.
Mat ref(const Mat& a, bool ta, const Mat& b, bool tb) {
  int m = ta ? a.c : a.r, k = ta ? a.r : a.c, n = tb ? b.r : b.c;
  Mat c(m, n);
  for (int i = 1; i <= m; ++i)
    for (int j = 1; j <= n; ++j) {
      double s = 0;
      for (int l = 1; l <= k; ++l) s += (ta ? a(l, i) : a(i, l)) * (tb ? b(j, l) : b(l, j));
      c(i, j) = s;
    }
  return c;
}

// The dense form of the band matrix with coefficients f and pair (m, n).
Mat band(const std::vector<double>& f, int m, int n) {
  Mat F(m, n);
  for (int i = 1; i <= m; ++i)
    for (int k = 1; k <= n - m + 1; ++k) F(i, i + k - 1) = f[k];
  return F;
}

void expect_mat(const Mat& got, const int* dim, const Mat& want) {
  ASSERT_EQ(dim[1], want.r);
  ASSERT_EQ(dim[2], want.c);
  for (int i = 1; i <= want.r; ++i)
    for (int j = 1; j <= want.c; ++j)
      EXPECT_NEAR(got.v[i + (j - 1) * want.r], want(i, j), 1e-12) << i << "," << j;
}

TEST(Mxprod, PlainProducts) {
  Mat a = sample(3, 4, 1.0), b = sample(4, 2, -2.0), bt = sample(2, 4, 0.5), a2 = sample(3, 2, 3.0);
  Mat c(6, 6, 0.0);
  int dimc[3];
  mxab(a.v.data(), a.dim, b.v.data(), b.dim, c.v.data(), dimc);
  expect_mat(c, dimc, ref(a, false, b, false));
  mxabt(a.v.data(), a.dim, bt.v.data(), bt.dim, c.v.data(), dimc);
  expect_mat(c, dimc, ref(a, false, bt, true));
  mxatb(a.v.data(), a.dim, a2.v.data(), a2.dim, c.v.data(), dimc);
  expect_mat(c, dimc, ref(a, true, a2, false));
}

TEST(Mxprod, ShapeMismatchAndEmptyInnerDimension) {
  Mat a = sample(2, 3, 1.0), b = sample(2, 3, 2.0);
  Mat c(3, 3, 7.0);
  int dimc[3] = {0, 5, 5};
  mxab(a.v.data(), a.dim, b.v.data(), b.dim, c.v.data(), dimc);
  EXPECT_EQ(dimc[1], 0);
  EXPECT_EQ(dimc[2], 0);
  EXPECT_EQ(c.v, std::vector<double>(10, 7.0));
  // cols(A) = rows(B) = 0: a 2 x 3 matrix of zeros.
  Mat e(2, 0), f(0, 3);
  mxab(e.v.data(), e.dim, f.v.data(), f.dim, c.v.data(), dimc);
  EXPECT_EQ(dimc[1], 2);
  EXPECT_EQ(dimc[2], 3);
  for (int k = 1; k <= 6; ++k) EXPECT_EQ(c.v[k], 0.0);
}

TEST(Mxprod, FirstDifferenceOperator) {
  // f = (-1, 1) with pair (4, 5) differences 5 values.
  std::vector<double> f = {0, -1, 1};
  int dimf[3] = {0, 4, 5};
  Mat b(5, 1);
  double xs[] = {1, 2, 4, 7, 11};
  for (int i = 1; i <= 5; ++i) b(i, 1) = xs[i - 1];
  Mat c(4, 1);
  int dimc[3];
  mxfb(f.data(), dimf, b.v.data(), b.dim, c.v.data(), dimc);
  EXPECT_EQ(dimc[1], 4);
  EXPECT_EQ(dimc[2], 1);
  for (int i = 1; i <= 4; ++i) EXPECT_EQ(c(i, 1), i);
  // F I F' is tridiagonal with 2 on the diagonal and -1 beside it.
  Mat id(5, 5);
  for (int i = 1; i <= 5; ++i) id(i, i) = 1;
  Mat q(4, 4);
  mxfbft(f.data(), dimf, id.v.data(), id.dim, q.v.data(), dimc);
  ASSERT_EQ(dimc[1], 4);
  ASSERT_EQ(dimc[2], 4);
  for (int i = 1; i <= 4; ++i)
    for (int j = 1; j <= 4; ++j) EXPECT_EQ(q(i, j), i == j ? 2.0 : (i - j == 1 || j - i == 1 ? -1.0 : 0.0));
}

TEST(Mxprod, BandProductsAgainstTheDenseBand) {
  // A long filter (5 coefficients, pair (2, 6)) and a short one (2, pair
  // (5, 6)); every band product equals the product with the dense F.
  struct Case {
    std::vector<double> f;
    int m, n;
  } cases[] = {{{0, 0.5, -1, 2, 0.25, 3}, 2, 6}, {{0, -1, 1}, 5, 6}};
  for (const auto& cs : cases) {
    int dimf[3] = {0, cs.m, cs.n};
    Mat F = band(cs.f, cs.m, cs.n);
    Mat bn = sample(cs.n, 3, 0.3), bm = sample(cs.m, 3, -0.4);
    Mat an = sample(4, cs.n, 1.1), am = sample(4, cs.m, 0.9);
    Mat c(cs.n, cs.n > 4 ? cs.n : 4);
    c.v.assign(1 + 64, 0.0);
    int dimc[3];
    mxfb(cs.f.data(), dimf, bn.v.data(), bn.dim, c.v.data(), dimc);
    expect_mat(c, dimc, ref(F, false, bn, false));
    mxftb(cs.f.data(), dimf, bm.v.data(), bm.dim, c.v.data(), dimc);
    expect_mat(c, dimc, ref(F, true, bm, false));
    mxaft(an.v.data(), an.dim, cs.f.data(), dimf, c.v.data(), dimc);
    expect_mat(c, dimc, ref(an, false, F, true));
    mxaf(am.v.data(), am.dim, cs.f.data(), dimf, c.v.data(), dimc);
    expect_mat(c, dimc, ref(am, false, F, false));
    // Quadratic forms with a square B.
    Mat sn = sample(cs.n, cs.n, 0.2), sm = sample(cs.m, cs.m, -0.1);
    mxfbft(cs.f.data(), dimf, sn.v.data(), sn.dim, c.v.data(), dimc);
    expect_mat(c, dimc, ref(ref(F, false, sn, false), false, F, true));
    mxftbf(cs.f.data(), dimf, sm.v.data(), sm.dim, c.v.data(), dimc);
    expect_mat(c, dimc, ref(ref(F, true, sm, false), false, F, false));
    // A wrong shape is refused.
    mxfb(cs.f.data(), dimf, bm.v.data(), bm.dim, c.v.data(), dimc);
    EXPECT_EQ(dimc[1], 0);
    EXPECT_EQ(dimc[2], 0);
  }
}

TEST(Mxprod, DenseQuadraticForms) {
  Mat a = sample(3, 4, 0.6), b = sample(4, 4, -0.3), b3 = sample(3, 3, 0.8);
  Mat c(4, 4);
  int dimc[3];
  mxabat(a.v.data(), a.dim, b.v.data(), b.dim, c.v.data(), dimc);
  expect_mat(c, dimc, ref(ref(a, false, b, false), false, a, true));
  mxatba(a.v.data(), a.dim, b3.v.data(), b3.dim, c.v.data(), dimc);
  expect_mat(c, dimc, ref(ref(a, true, b3, false), false, a, false));
  // B not square, or not matching: (0, 0).
  mxabat(a.v.data(), a.dim, b3.v.data(), b3.dim, c.v.data(), dimc);
  EXPECT_EQ(dimc[1], 0);
  Mat ns = sample(4, 3, 0.1);
  mxatba(a.v.data(), a.dim, ns.v.data(), ns.dim, c.v.data(), dimc);
  EXPECT_EQ(dimc[2], 0);
}

TEST(Mxprod, IntermediateBeyondTheScratchIsRefused) {
  // A B for a 1 x 1 A and a 1 x 1 B never overflows; an A of PMXSCR + 1
  // rows would need more than the scratch area: refused before any product.
  // The operands are never read, so a single element stands for them.
  double one[2] = {0, 1};
  int dima[3] = {0, PMXSCR + 1, 1};
  int dimb[3] = {0, 1, 1};
  double c[2] = {0, 5};
  int dimc[3] = {0, 9, 9};
  mxabat(one, dima, one, dimb, c, dimc);
  EXPECT_EQ(dimc[1], 0);
  EXPECT_EQ(dimc[2], 0);
  EXPECT_EQ(c[1], 5.0);
}

TEST(Mxprod, ScaleAndStridedProduct) {
  Mat a = sample(2, 3, 1.0);
  mxscl(0.0, a.v.data(), a.dim);
  for (int k = 1; k <= 6; ++k) EXPECT_EQ(a.v[k], 0.0);
  Mat b = sample(2, 3, 1.0);
  std::vector<double> keep = b.v;
  int d0[3] = {0, 0, 3};
  mxscl(2.0, b.v.data(), d0);
  EXPECT_EQ(b.v, keep);
  // mxprds with leading dimensions larger than the rows used: a is 2 x 3
  // inside ld 4, b 3 x 2 inside ld 5, c inside ld 3.
  std::vector<double> aa(1 + 4 * 3, 0.0), bb(1 + 5 * 2, 0.0), cc(1 + 3 * 2, -1.0);
  Mat ad = sample(2, 3, 0.5), bd = sample(3, 2, -0.5);
  for (int i = 1; i <= 2; ++i)
    for (int l = 1; l <= 3; ++l) aa[i + (l - 1) * 4] = ad(i, l);
  for (int l = 1; l <= 3; ++l)
    for (int j = 1; j <= 2; ++j) bb[l + (j - 1) * 5] = bd(l, j);
  mxprds(aa.data(), bb.data(), cc.data(), 2, 3, 2, 4, 5, 3);
  Mat want = ref(ad, false, bd, false);
  for (int i = 1; i <= 2; ++i)
    for (int j = 1; j <= 2; ++j) EXPECT_NEAR(cc[i + (j - 1) * 3], want(i, j), 1e-14);
  EXPECT_EQ(cc[3], -1.0);  // row 3 of c lies outside the product
  // k = 0 writes zeros.
  mxprds(aa.data(), bb.data(), cc.data(), 2, 0, 2, 4, 5, 3);
  EXPECT_EQ(cc[1], 0.0);
  EXPECT_EQ(cc[5], 0.0);
}

}  // namespace
