/*
** The module's polynomial kernel against hand-expanded products, the
** trigonometric identity cos(iw) cos(jw) = (cos((i+j)w) + cos((i-j)w)) / 2,
** the closed-form autocovariances of AR(1), MA(1) and ARMA(1,1) (Box and
** Jenkins, Time Series Analysis, ch. 3), and, for longer models, the
** autocovariances summed directly from the psi weights, gamma(k) = v sum
** psi(j) psi(j+k), computed here independently of the routines.
*/
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <complex>
#include <vector>

#include "vorne/vrnpoly.h"

namespace {

using namespace hv;
using Vec = std::vector<double>;

void expect_near(const Vec& got, const Vec& want, double tol, const char* what) {
  ASSERT_GE(got.size(), want.size()) << what;
  for (size_t k = 0; k < want.size(); ++k) EXPECT_NEAR(got[k], want[k], tol) << what << " k=" << k;
}

// Value of a cosine series at w.
double cosval(const Vec& g, int n, double w) {
  double s = 0.0;
  for (int k = 0; k < n; ++k) s += g[k] * std::cos(k * w);
  return s;
}

TEST(VrnPoly, ProductsOfFullForms) {
  // (1 + 2B)(1 - B + 3B^2) = 1 + B + B^2 + 6B^3, into a separate array and
  // into b itself.
  Vec a{1, 2}, b{1, -1, 3}, c(4, 9.0);
  int nc = 0;
  polmul(a.data(), 2, b.data(), 3, c.data(), nc);
  EXPECT_EQ(nc, 4);
  expect_near(c, {1, 1, 1, 6}, 1e-15, "polmul");
  Vec bb{1, -1, 3, 0};
  int nb = 3;
  polmul(a.data(), 2, bb.data(), nb, bb.data(), nb);
  EXPECT_EQ(nb, 4);
  expect_near(bb, {1, 1, 1, 6}, 1e-15, "polmul into b");

  // Cleaning: a factor coefficient below 1e-30 is 0; a product term below
  // 1e-28 beyond the constant is 0, the constant is kept.
  Vec p{1e-31, 1}, q{1, 1}, r(3, 9.0);
  polmlt(p.data(), q.data(), 1, 1, r.data());
  EXPECT_EQ(r[0], 0.0);
  expect_near(r, {0, 1, 1}, 1e-15, "polmlt small factor");
  Vec s{5e-29, 5e-29}, one{1}, t(2, 9.0);
  polmlt(s.data(), one.data(), 1, 0, t.data());
  EXPECT_EQ(t[0], 5e-29);
  EXPECT_EQ(t[1], 0.0);

  // a(B) b(F) B^db: (1 + 2B)(1 + 3F) B = 3 + 7B + 2B^2.
  Vec x{1, 2}, y{1, 3}, z(3);
  polcrs(x.data(), y.data(), 1, 1, z.data());
  expect_near(z, {3, 7, 2}, 1e-15, "polcrs");

  // (1 - 0.5B)(1 - 0.3B) = 1 - 0.8B + 0.15B^2, sign-reduced (0.8, -0.15).
  Vec f{0, 0.5}, g{0, 0.3}, h(3, 9.0);
  arpmul(f.data(), g.data(), 1, 1, h.data());
  EXPECT_NEAR(h[1], 0.8, 1e-15);
  EXPECT_NEAR(h[2], -0.15, 1e-15);
}

TEST(VrnPoly, CosineSeries) {
  // (1 - 0.5B)(1 - 0.5F) = 1.25 - 0.5(B + F): (1.25, -1).
  Vec th{1, -0.5}, c(2);
  int nc = 0;
  acgfml(th.data(), 2, th.data(), 2, c.data(), nc);
  EXPECT_EQ(nc, 2);
  expect_near(c, {1.25, -1.0}, 1e-15, "acgfml");

  // (1 + cos w)^2 = 1.5 + 2 cos w + 0.5 cos 2w, and back.
  Vec u{1, 1}, sq(3);
  symmul(u.data(), 2, u.data(), 2, sq.data(), nc);
  EXPECT_EQ(nc, 3);
  expect_near(sq, {1.5, 2, 0.5}, 1e-15, "symmul");
  Vec quo(3, 9.0), rem(2, 9.0);
  int nq = 0, nr = 0;
  symdiv(sq.data(), 3, u.data(), 2, quo.data(), nq, rem.data(), nr);
  EXPECT_EQ(nq, 2);
  EXPECT_EQ(nr, 1);
  expect_near(quo, {1, 1}, 1e-15, "symdiv quotient");
  EXPECT_NEAR(rem[0], 0.0, 1e-15);

  // A division with a remainder: num = quo den + rem at every frequency.
  Vec num{3.0, -1.2, 0.7, 0.4, -0.25}, den{2.0, 0.6, -0.3};
  Vec qq(5), rr(5);
  symdiv(num.data(), 5, den.data(), 3, qq.data(), nq, rr.data(), nr);
  EXPECT_EQ(nq, 3);
  EXPECT_EQ(nr, 2);
  for (double w : {0.0, 0.4, 1.3, 2.2, 3.14159}) {
    EXPECT_NEAR(cosval(num, 5, w), cosval(qq, nq, w) * cosval(den, 3, w) + cosval(rr, nr, w),
                1e-12)
        << "w=" << w;
  }
  // A shorter numerator is all remainder; a one-term divisor only scales.
  symdiv(den.data(), 3, num.data(), 5, qq.data(), nq, rr.data(), nr);
  EXPECT_EQ(nq, 0);
  EXPECT_EQ(nr, 4);
  expect_near(rr, {2.0, 0.6, -0.3, 0.0}, 0.0, "symdiv short numerator");
  Vec two{2.0};
  symdiv(den.data(), 3, two.data(), 1, qq.data(), nq, rr.data(), nr);
  EXPECT_EQ(nq, 3);
  EXPECT_EQ(nr, 0);
  expect_near(qq, {1.0, 0.3, -0.15}, 1e-15, "symdiv by a constant");
}

TEST(VrnPoly, Weights) {
  // 2 / (1 - 0.5B) = 2 (1 + 0.5B + 0.25B^2 + ...).
  Vec one{1}, den{1, -0.5}, psi(5, 9.0);
  psiwgt(one.data(), 0, den.data(), 1, 2.0, 4, psi.data());
  expect_near(psi, {2, 1, 0.5, 0.25}, 1e-15, "psiwgt");
  EXPECT_EQ(psi[4], 9.0);  // only n weights are written
  // A denominator not starting with 1: (1 + B) / (2 - B) = 0.5 (1 + B) / (1 - 0.5B)
  // = 0.5 + 0.75B + 0.375B^2.
  Vec num{1, 1}, d2{2, -1}, w(3);
  psiwgt(num.data(), 1, d2.data(), 1, 1.0, 3, w.data());
  expect_near(w, {0.5, 0.75, 0.375}, 1e-15, "psiwgt den(0) != 1");
  // No denominator: the numerator itself, zeros beyond its degree.
  Vec w3(4, 9.0);
  psiwgt(num.data(), 1, one.data(), 0, 3.0, 4, w3.data());
  expect_near(w3, {3, 3, 0, 0}, 0.0, "psiwgt constant denominator");

  Vec x{0, 1.0, 2.0, 6.0};
  EXPECT_DOUBLE_EQ(srmean(3, x.data()), 3.0);
  EXPECT_EQ(srmean(0, x.data()), 0.0);  // no observations: 0, not 0/0
}

// gamma(k) = v sum_j psi(j) psi(j+k) of phi(B) z = theta(B) a from 4000 psi
// weights (the models below are far from the unit circle).
Vec psisum(const Vec& phi, const Vec& theta, double v, int nlag) {
  const int n = 4000;
  Vec psi(n, 0.0);
  for (int j = 0; j < n; ++j) {
    double s = j == 0 ? 1.0 : (j < static_cast<int>(theta.size()) ? -theta[j] : 0.0);
    for (int i = 1; i < static_cast<int>(phi.size()) && i <= j; ++i) s += phi[i] * psi[j - i];
    psi[j] = s;
  }
  Vec g(nlag + 1, 0.0);
  for (int k = 0; k <= nlag; ++k) {
    for (int j = 0; j + k < n; ++j) g[k] += v * psi[j] * psi[j + k];
  }
  return g;
}

TEST(VrnPoly, Autocovariances) {
  struct Case {
    const char* name;
    Vec phi, theta;  // sign-reduced, slot 0 unused
    double v;
  };
  const double f = 0.5, t = -0.4;
  const Case cases[] = {
      {"AR(1) 0.5", {0, 0.5}, {0}, 1.0},
      {"MA(1) 0.5", {0}, {0, 0.5}, 1.0},
      {"ARMA(1,1)", {0, f}, {0, t}, 1.7},
      {"ARMA(2,3)", {0, 0.6, -0.3}, {0, 0.4, 0.2, -0.3}, 0.8},
      {"ARMA(3,1)", {0, 0.2, 0.1, 0.3}, {0, -0.6}, 2.0},
      {"MA(3)", {0}, {0, 0.4, -0.2, 0.1}, 1.3},
  };
  for (const Case& c : cases) {
    const int p = static_cast<int>(c.phi.size()) - 1, q = static_cast<int>(c.theta.size()) - 1;
    const int nlag = 8;
    Vec acov(nlag + 1, 9.0), acor(nlag + 1, 9.0);
    double a0 = 0.0;
    armacv(c.phi.data(), c.theta.data(), p, q, nlag, acov.data(), acor.data(), a0, c.v, nlag);
    const Vec want = psisum(c.phi, c.theta, c.v, nlag);
    expect_near(acov, want, 1e-10, c.name);
    EXPECT_DOUBLE_EQ(a0, acov[0]) << c.name;
    for (int k = 1; k <= nlag; ++k) EXPECT_NEAR(acor[k], want[k] / want[0], 1e-12) << c.name;
  }

  // The closed forms themselves.
  Vec acov(6), acor(6);
  double a0 = 0.0;
  Vec ar{0, 0.5}, none{0};
  armacv(ar.data(), none.data(), 1, 0, 5, acov.data(), acor.data(), a0, 1.0, 5);
  for (int k = 0; k <= 5; ++k) EXPECT_NEAR(acov[k], 4.0 / 3.0 * std::pow(0.5, k), 1e-14);
  for (int k = 1; k <= 5; ++k) EXPECT_NEAR(acor[k], std::pow(0.5, k), 1e-14);
  Vec ma{0, 0.5};
  armacv(none.data(), ma.data(), 0, 1, 5, acov.data(), acor.data(), a0, 1.0, 5);
  expect_near(acov, {1.25, -0.5, 0, 0, 0, 0}, 1e-15, "MA(1) acov");
  expect_near(acor, {1.0, -0.4, 0, 0, 0, 0}, 1e-15, "MA(1) acor");
  // ARMA(1,1): gamma0 = v (1 + t^2 - 2 f t) / (1 - f^2), gamma1 = v (1 - f t)(f - t) / (1 - f^2).
  Vec arf{0, f}, mat{0, t};
  armacv(arf.data(), mat.data(), 1, 1, 3, acov.data(), acor.data(), a0, 1.0, 3);
  EXPECT_NEAR(acov[0], (1 + t * t - 2 * f * t) / (1 - f * f), 1e-14);
  EXPECT_NEAR(acov[1], (1 - f * t) * (f - t) / (1 - f * f), 1e-14);
  EXPECT_NEAR(acov[2], f * acov[1], 1e-14);

  // No innovation variance: zero autocorrelations in both branches.
  Vec z(4, 9.0);
  armacv(ar.data(), none.data(), 1, 0, 3, acov.data(), z.data(), a0, 1e-14, 3);
  for (int k = 1; k <= 3; ++k) EXPECT_EQ(z[k], 0.0);
  EXPECT_EQ(z[0], 9.0);  // the AR branch leaves acor(0) alone
  armacv(none.data(), ma.data(), 0, 1, 3, acov.data(), z.data(), a0, 1e-14, 3);
  expect_near(z, {0, 0, 0, 0}, 0.0, "MA(1) no variance");
}

TEST(VrnPoly, TwoSidedSplit) {
  // 1 / ((1 - 0.5F)(1 - 0.5B)) = x(F)/(1 - 0.5F) + y(B)/(1 - 0.5B) with the
  // AR(1) autocovariances: x = (4/3), y = (0, 2/3).
  Vec one{1}, ar{1, -0.5}, x(4, 9.0), y(4, 9.0);
  int dx = 0, dy = 0;
  plyspl(one.data(), 0, one.data(), 0, ar.data(), 1, ar.data(), 1, x.data(), dx, y.data(), dy);
  EXPECT_EQ(dx, 0);
  EXPECT_EQ(dy, 1);
  EXPECT_NEAR(x[0], 4.0 / 3.0, 1e-14);
  EXPECT_NEAR(y[0], 0.0, 1e-14);
  EXPECT_NEAR(y[1], 2.0 / 3.0, 1e-14);

  // A general split: both sides summed at points z = exp(iw) give back
  // b(z) a(1/z) / (c(1/z) e(z)).
  Vec a{1, 0.3, -0.2}, b{1, -0.6}, c{1, -0.4, 0.1}, e{1, 0.5};
  plyspl(a.data(), 2, b.data(), 1, c.data(), 2, e.data(), 1, x.data(), dx, y.data(), dy);
  EXPECT_EQ(dx, 2);
  EXPECT_EQ(dy, 1);
  using C = std::complex<double>;
  auto pv = [](const Vec& v, int deg, C z) {
    C s = 0.0;
    for (int k = deg; k >= 0; --k) s = s * z + v[k];
    return s;
  };
  for (double w : {0.3, 1.1, 2.7}) {
    const C z = std::polar(1.0, w), zi = 1.0 / z;
    const C lhs = pv(b, 1, z) * pv(a, 2, zi) / (pv(c, 2, zi) * pv(e, 1, z));
    const C rhs = pv(x, dx, zi) / pv(c, 2, zi) + pv(y, dy, z) / pv(e, 1, z);
    EXPECT_NEAR(std::abs(lhs - rhs), 0.0, 1e-13) << "w=" << w;
  }
}

// An n-by-(n + m) system by columns, leading dimension ld, slot 0 unused.
struct Sys {
  int n, m, ld;
  Vec a;
  Sys(int n_, int m_, int ld_) : n(n_), m(m_), ld(ld_), a(1 + ld_ * (n_ + m_), 0.0) {}
  double& at(int i, int j) { return a[i + (j - 1) * ld]; }
};

TEST(VrnPoly, GaussJordan) {
  // The tridiagonal (2, 1; 1, 2, 1; 1, 2) has the inverse (3 -2 1; -2 4 -2;
  // 1 -2 3) / 4; with the identity as right-hand side it comes back in the
  // right-hand-side columns.
  Sys s(3, 3, 5);
  const double A[3][3] = {{2, 1, 0}, {1, 2, 1}, {0, 1, 2}};
  const double Ai[3][3] = {{3, -2, 1}, {-2, 4, -2}, {1, -2, 3}};
  for (int i = 1; i <= 3; ++i) {
    for (int j = 1; j <= 3; ++j) s.at(i, j) = A[i - 1][j - 1];
    s.at(i, 3 + i) = 1.0;
  }
  mtxinv(s.a.data(), 3, 3, 5);
  for (int i = 1; i <= 3; ++i) {
    for (int j = 1; j <= 3; ++j) EXPECT_NEAR(s.at(i, 3 + j), Ai[i - 1][j - 1] / 4.0, 1e-15);
  }

  // Singular systems: a row left with nothing to pivot on takes no pivot
  // and its unknown is 0; a consistent right-hand side is still solved.
  struct Case {
    const char* name;
    Vec A, r, want;  // A by rows
  };
  const Case cases[] = {
      {"rank one", {1, 1, 1, 1}, {2, 2}, {2, 0}},
      {"zero matrix", {0, 0, 0, 0}, {1, 1}, {0, 0}},
      {"zero row", {0, 0, 0, 3}, {0, 6}, {0, 2}},
  };
  for (const Case& c : cases) {
    Sys t(2, 1, 2);
    for (int i = 1; i <= 2; ++i) {
      for (int j = 1; j <= 2; ++j) t.at(i, j) = c.A[(i - 1) * 2 + j - 1];
      t.at(i, 3) = c.r[i - 1];
    }
    mtxinv(t.a.data(), 2, 1, 2);
    EXPECT_EQ(t.at(1, 3), c.want[0]) << c.name;
    EXPECT_EQ(t.at(2, 3), c.want[1]) << c.name;
  }
}

// The elimination loop as first written: every pivot row's entry tested
// again for every row it eliminates.
void mtxinvPlain(double* a, int n, int m, int ld) {
  auto at = [a, ld](int i, int j) -> double& { return a[i + (j - 1) * ld]; };
  std::vector<int> mark(static_cast<std::size_t>(n + 1), 0);
  const int ncol = n + m;
  for (int i = n; i >= 1; --i) {
    int c = 0;
    double big = 1e-29;
    for (int j = 1; j <= n; ++j)
      if (mark[static_cast<std::size_t>(j)] == 0 && std::fabs(at(i, j)) > big) {
        big = std::fabs(at(i, j));
        c = j;
      }
    if (c == 0) continue;
    mark[static_cast<std::size_t>(c)] = i;
    double r = 1.0 / at(i, c);
    if (r >= -1e-15 && r <= 1e-15) r = 0.0;
    for (int l = 1; l <= n; ++l) {
      if (l == i || std::fabs(at(l, c)) < 1e-13) continue;
      const double f = at(l, c) * r;
      for (int k = 1; k <= ncol; ++k) {
        if (at(i, k) >= -1e-15 && at(i, k) <= 1e-15)
          at(i, k) = 0.0;
        else if (k > n || mark[static_cast<std::size_t>(k)] == 0)
          at(l, k) -= at(i, k) * f;
      }
    }
    for (int k = 1; k <= ncol; ++k)
      if (k > n || mark[static_cast<std::size_t>(k)] == 0) at(i, k) *= r;
  }
  std::vector<double> sol(static_cast<std::size_t>(n + 1));
  for (int k = n + 1; k <= ncol; ++k) {
    for (int j = 1; j <= n; ++j)
      sol[static_cast<std::size_t>(j)] = mark[static_cast<std::size_t>(j)] != 0 ? at(mark[static_cast<std::size_t>(j)], k) : 0.0;
    for (int j = 1; j <= n; ++j) at(j, k) = sol[static_cast<std::size_t>(j)];
  }
}

TEST(VrnPoly, GaussJordanAsThePlainLoop) {
  // Every element of the array, bit for bit, on dense systems; systems
  // with negligible entries (cleared, or only too small to eliminate on);
  // singular ones (a zero row, two equal rows); pivots so large their
  // reciprocal counts as 0; and near-diagonal ones whose pivots eliminate
  // no row at all (their negligible entries then kept and scaled).
  unsigned x = 99u;
  auto uni = [&x] {
    x = x * 1103515245u + 12345u;
    return static_cast<double>((x >> 8) & 0xffff) / 32768.0 - 1.0;
  };
  for (int kind = 0; kind < 5; ++kind)
    for (int n : {1, 2, 3, 5, 8, 13})
      for (int m : {0, 1, 3})
        for (int pad : {0, 2}) {
          const int ld = n + pad;
          Vec a(static_cast<std::size_t>(1 + ld * (n + m)), 0.0);
          for (int j = 1; j <= n + m; ++j)
            for (int i = 1; i <= n; ++i) {
              double v = uni();
              const double u = uni();
              if (kind == 1 && u < -0.5) v = v < 0 ? -1e-16 : 1e-16;
              if (kind == 1 && u > 0.75) v = v < 0 ? -5e-14 : 5e-14;
              if (kind == 3 && i == j) v = 1e16 * (v < 0 ? -1.0 : 1.0);
              if (kind == 4 && j <= n && i != j) v *= 1e-16;
              a[static_cast<std::size_t>(i + (j - 1) * ld)] = v;
            }
          if (kind == 2 && n >= 3) {
            for (int j = 1; j <= n + m; ++j) {
              a[static_cast<std::size_t>(2 + (j - 1) * ld)] = 0.0;
              a[static_cast<std::size_t>(3 + (j - 1) * ld)] = a[static_cast<std::size_t>(1 + (j - 1) * ld)];
            }
          }
          Vec want = a;
          mtxinv(a.data(), n, m, ld);
          mtxinvPlain(want.data(), n, m, ld);
          for (std::size_t e = 1; e < a.size(); ++e)
            ASSERT_EQ(std::bit_cast<std::uint64_t>(a[e]), std::bit_cast<std::uint64_t>(want[e]))
                << "kind " << kind << " n " << n << " m " << m << " ld " << ld << " element " << e
                << ": " << a[e] << " vs " << want[e];
        }
}

}  // namespace
