/*
** Sparse lag polynomials: filters, expansions and products checked against
** hand-expanded polynomials, the autocovariances against the closed forms
** of AR(1), AR(2) and ARMA(1,1) (Box and Jenkins, Time Series Analysis,
** ch. 3), and the exact MA(1) likelihood terms against the determinant
** and the inverse of its tridiagonal covariance matrix.
*/
#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>

#include <gtest/gtest.h>

#include "records/rgmodel.h"
#include "regarima/armops.h"
#include "regarima/lagply.h"

namespace {

using namespace hv;

// One or more factors as the three slot arrays (slot 0 unused, fptr[0] = 1).
struct Factors {
  std::vector<double> coef{0.0};
  std::vector<int> lags{0};
  std::vector<int> fptr{1};
  Factors& add(std::vector<std::pair<int, double>> slots) {
    for (auto [l, c] : slots) {
      lags.push_back(l);
      coef.push_back(c);
    }
    fptr.push_back(static_cast<int>(lags.size()));
    return *this;
  }
  int nf() const { return static_cast<int>(fptr.size()) - 1; }
};

std::vector<double> v1(std::vector<double> v) {
  v.insert(v.begin(), 0.0);
  return v;
}

TEST(LagPoly, ArFilter) {
  Factors d;
  d.add({{1, 1.0}});
  auto x = v1({1, 3, 6, 10});
  int nout = -1;
  arfilt(4, d.coef.data(), d.lags.data(), d.fptr.data(), 1, 1, x.data(), nout);
  EXPECT_EQ(nout, 3);
  EXPECT_EQ(x[1], 2.0);
  EXPECT_EQ(x[2], 3.0);
  EXPECT_EQ(x[3], 4.0);

  // Two factors on 13 values: nothing is left for the second to write.
  Factors d2;
  d2.add({{1, 1.0}}).add({{12, 1.0}});
  std::vector<double> y(14, 1.0);
  arfilt(13, d2.coef.data(), d2.lags.data(), d2.fptr.data(), 1, 2, y.data(), nout);
  EXPECT_EQ(nout, 0);

  // An empty range (a model without differencing) leaves the input count.
  nout = -1;
  arfilt(4, d.coef.data(), d.lags.data(), d.fptr.data(), 1, 0, x.data(), nout);
  EXPECT_EQ(nout, 4);
}

TEST(LagPoly, ExpandAndMultiply) {
  Factors f;
  f.add({{1, 0.5}});
  auto a = v1({1, 9, 9, 9});
  plyexp(1, f.coef.data(), f.lags.data(), f.fptr.data(), 1, 1, 4, a.data());
  EXPECT_EQ(a, v1({1, 0.5, 0.25, 0.125}));
  auto b = v1({1, 9, 9, 9});
  psiflt(1, f.coef.data(), f.lags.data(), f.fptr.data(), 1, 1, 4, b.data());
  EXPECT_EQ(b, v1({1, -0.5, 0, 0}));

  // (1 - 0.5B)(1 - 0.3B^12) expanded: 1 - 0.5B - 0.3B^12 + 0.15B^13.
  Factors g;
  g.add({{1, 0.5}}).add({{12, 0.3}});
  std::vector<double> c(15, 9.0);
  c[1] = 1.0;
  psiflt(1, g.coef.data(), g.lags.data(), g.fptr.data(), 1, 2, 14, c.data());
  EXPECT_DOUBLE_EQ(c[2], -0.5);
  EXPECT_DOUBLE_EQ(c[13], -0.3);
  EXPECT_DOUBLE_EQ(c[14], 0.15);
  for (int j : {3, 4, 12}) EXPECT_EQ(c[static_cast<std::size_t>(j)], 0.0);
  // ... and divided again: back to 1.
  plyexp(14, g.coef.data(), g.lags.data(), g.fptr.data(), 1, 2, 14, c.data());
  EXPECT_NEAR(c[1], 1.0, 1e-15);
  for (int j = 2; j <= 14; ++j) EXPECT_NEAR(c[static_cast<std::size_t>(j)], 0.0, 1e-15);
}

TEST(LagPoly, UnderflowGuards) {
  Factors f;
  f.add({{1, 1e-151}});
  auto a = v1({1, 0, 0});
  plyexp(1, f.coef.data(), f.lags.data(), f.fptr.data(), 1, 1, 3, a.data());
  EXPECT_EQ(a, v1({1, 0, 0}));  // the product with 1e-151 is left out

  // y(1) = y(1) + c y(2): 1e-301 is stored as 0, and so is an exact 0.
  Factors g;
  g.add({{1, 1.0}});
  auto y = v1({0.0, 1e-301});
  plyflt(2, g.coef.data(), g.lags.data(), g.fptr.data(), 1, 1, y.data());
  EXPECT_EQ(y[1], 0.0);
  EXPECT_EQ(y[2], 1e-301);
  auto z = v1({1.0, -1.0});
  plyflt(2, g.coef.data(), g.lags.data(), g.fptr.data(), 1, 1, z.data());
  EXPECT_EQ(z[1], 0.0);
}

TEST(LagPoly, Lagmul) {
  struct Case {
    std::vector<std::pair<int, double>> p1, p2, want;
  } cases[] = {
      {{{1, 0.5}}, {{12, 0.3}}, {{1, 0.5}, {12, 0.3}, {13, -0.15}}},
      {{{1, 1.0}}, {{1, 1.0}}, {{1, 2.0}, {2, -1.0}}},
      {{}, {}, {}},
  };
  for (const Case& c : cases) {
    Factors a, b;
    a.add(c.p1);
    b.add(c.p2);
    std::vector<double> co(10, 0.0);
    std::vector<int> lo(10, 0);
    int k = -1;
    ASSERT_TRUE(lagmul(a.coef.data(), a.lags.data(), static_cast<int>(c.p1.size()), b.coef.data(),
                       b.lags.data(), static_cast<int>(c.p2.size()), 9, co.data(), lo.data(), k));
    ASSERT_EQ(k, static_cast<int>(c.want.size()));
    for (int i = 1; i <= k; ++i) {
      EXPECT_EQ(lo[static_cast<std::size_t>(i)], c.want[static_cast<std::size_t>(i - 1)].first);
      EXPECT_DOUBLE_EQ(co[static_cast<std::size_t>(i)], c.want[static_cast<std::size_t>(i - 1)].second);
    }
  }
}

// The full differencing of 288 lags times an AR operator of 72 needs 360
// slots, more than a buffer of 200: (1 - 0.5B^288)(1 - 0.2B^72), both
// written with zero slots at every lag, is 1 - 0.2B^72 - 0.5B^288 +
// 0.1B^360 with all 360 lags held.
TEST(LagPoly, LagmulLargestProduct) {
  std::vector<double> c1(PDIFOR + 1, 0.0), c2(PORDER + 1, 0.0);
  std::vector<int> l1(PDIFOR + 1), l2(PORDER + 1);
  for (int i = 1; i <= PDIFOR; ++i) l1[static_cast<std::size_t>(i)] = i;
  for (int i = 1; i <= PORDER; ++i) l2[static_cast<std::size_t>(i)] = i;
  c1[PDIFOR] = 0.5;
  c2[PORDER] = 0.2;
  std::vector<double> c(PLGMUL + 1, -7.0);
  std::vector<int> l(PLGMUL + 1, -7);
  int k = 0;
  ASSERT_TRUE(lagmul(c1.data(), l1.data(), PDIFOR, c2.data(), l2.data(), PORDER, PLGMUL, c.data(),
                     l.data(), k));
  ASSERT_EQ(k, 360);
  for (int i = 1; i <= 360; ++i) EXPECT_EQ(l[static_cast<std::size_t>(i)], i);
  EXPECT_DOUBLE_EQ(c[72], 0.2);
  EXPECT_DOUBLE_EQ(c[288], 0.5);
  EXPECT_DOUBLE_EQ(c[360], -0.1);
  EXPECT_EQ(c[100], 0.0);

  // One slot short of room: refused, the outputs untouched.
  std::vector<double> d(PLGMUL + 1, -7.0);
  std::vector<int> m(PLGMUL + 1, -7);
  EXPECT_FALSE(lagmul(c1.data(), l1.data(), PDIFOR, c2.data(), l2.data(), PORDER, 359, d.data(),
                      m.data(), k));
  EXPECT_EQ(k, 0);
  EXPECT_EQ(d[1], -7.0);
  EXPECT_EQ(m[359], -7);
}

TEST(LagPoly, MaAutocovariances) {
  std::vector<double> t{1.0, 0.4}, g(2);
  maacv(t.data(), 1, g.data());
  EXPECT_DOUBLE_EQ(g[0], 1.16);
  EXPECT_DOUBLE_EQ(g[1], 0.4);
}

// gamma(0..p) of an ARMA model by armtcv and psiwt, in units of the
// innovation variance.
std::vector<double> acv(std::vector<double> a, std::vector<double> t, int& ierr) {
  const int p = static_cast<int>(a.size()) - 1, q = static_cast<int>(t.size()) - 1;
  const int m = std::max(p, q);
  std::vector<double> g(static_cast<std::size_t>(m + 1), 0.0), w1(static_cast<std::size_t>(p + 1)),
      w2(static_cast<std::size_t>(p + 1));
  maacv(t.data(), q, g.data());
  armtcv(a.data(), w1.data(), w2.data(), m, p, q, g.data(), ierr);
  if (ierr != 0) return {};
  psiwt(a.data(), p, m, p, g.data(), m);
  g.resize(static_cast<std::size_t>(p + 1));
  g[0] *= 2.0;
  return g;
}

TEST(LagPoly, ArmaAutocovariances) {
  int ierr = -1;
  // h of AR(1), 0.5, before the last step.
  {
    std::vector<double> a{1.0, -0.5}, g{1.0, 0.0}, w1(2), w2(2);
    armtcv(a.data(), w1.data(), w2.data(), 1, 1, 0, g.data(), ierr);
    EXPECT_EQ(ierr, 0);
    EXPECT_DOUBLE_EQ(g[0], 2.0 / 3.0);
    EXPECT_DOUBLE_EQ(g[1], 1.0 / 3.0);
  }
  // AR(1): gamma(k) = phi^k / (1 - phi^2).
  auto g1 = acv({1.0, -0.5}, {1.0}, ierr);
  EXPECT_EQ(ierr, 0);
  EXPECT_DOUBLE_EQ(g1[0], 4.0 / 3.0);
  EXPECT_DOUBLE_EQ(g1[1], 2.0 / 3.0);
  // AR(2) (0.5, 0.3): gamma(0) = (1 - p2) / ((1 + p2)((1 - p2)^2 - p1^2)),
  // rho(1) = p1 / (1 - p2), rho(2) = p1 rho(1) + p2.
  auto g2 = acv({1.0, -0.5, -0.3}, {1.0}, ierr);
  const double g0 = 0.7 / (1.3 * (0.49 - 0.25)), r1 = 0.5 / 0.7, r2 = 0.5 * r1 + 0.3;
  EXPECT_NEAR(g2[0], g0, 1e-12);
  EXPECT_NEAR(g2[1], g0 * r1, 1e-12);
  EXPECT_NEAR(g2[2], g0 * r2, 1e-12);
  EXPECT_NEAR(g2[0], 2.24359, 5e-6);
  // ARMA(1,1), phi 0.5, theta(B) = 1 + 0.4B: gamma(0) = (1 + 2 phi th + th^2)
  // / (1 - phi^2), gamma(1) = (1 + phi th)(phi + th) / (1 - phi^2).
  auto g3 = acv({1.0, -0.5}, {1.0, 0.4}, ierr);
  EXPECT_NEAR(g3[0], 2.08, 1e-12);
  EXPECT_NEAR(g3[1], 1.44, 1e-12);
  // Not stationary: a reflection coefficient of 1.2.
  acv({1.0, -1.2}, {1.0}, ierr);
  EXPECT_EQ(ierr, 1);
}

// The model store holding the given AR factors (one per list), not fixed
// unless said.
void store_ar(std::vector<std::pair<std::vector<std::pair<int, double>>, bool>> factors) {
  clrarm();
  for (const auto& [slots, fix] : factors) {
    Factors f;
    f.add(slots);
    std::vector<bool> fx(slots.size() + 1, fix);
    bool fixed[PLAG + 1];
    for (std::size_t i = 0; i < fx.size(); ++i) fixed[i] = fx[i];
    bool ok = true, lok = true;
    addfct(KAR, f.coef.data(), f.lags.data(), fixed, static_cast<int>(slots.size()), 1, "Nonseasonal AR",
           ok, lok);
    ASSERT_TRUE(ok);
  }
}

TEST(LagPoly, Stationarity) {
  struct Case {
    std::vector<std::pair<std::vector<std::pair<int, double>>, bool>> factors;
    int want, nsfac;
  } cases[] = {
      {{{{{1, 1.0}}, false}}, 1, 1},
      {{{{{1, 0.99}}, false}}, 0, 0},
      {{{{{1, 1.0}}, true}}, 0, 0},                        // fixed: not tested
      {{{{{1, 1.5}}, false}, {{{1, -1.0}}, false}}, 1, 2},  // the last failing one
      {{{{{1, 0.5}, {2, 0.3}}, false}}, 0, 0},
      {{{{{1, 0.5}, {2, 0.6}}, false}}, 1, 1},             // 0.5 + 0.6 > 1: a root inside
  };
  for (const Case& c : cases) {
    store_ar(c.factors);
    rgmnum.nsfac = 0;
    EXPECT_EQ(arstat(1, rgmdsc.nfct), c.want);
    EXPECT_EQ(rgmnum.nsfac, c.nsfac);
  }
  clrarm();
}

// The exact MA(1) of n = 6 observations, w = (1 - cB)e: the covariance of w
// is tridiagonal (1 + c^2, -c), its determinant (1 - c^(2n+2)) / (1 - c^2),
// and the residuals of the exact likelihood have the sum of squares
// w' Sigma^-1 w.
TEST(LagPoly, ExactMa1) {
  const double c = 0.6;
  const int n = 6;
  clrarm();
  rgmdsc.exctma = true;
  bool lok = true;
  setarm(0, 0, 1, 0, 0, 0, lok);
  ASSERT_TRUE(lok);
  ASSERT_TRUE(rgmdsc.exmaus);
  rgmnum.armcof[1] = c;
  int ierr = -1;
  arcovl(n + 1, ierr);
  EXPECT_EQ(ierr, 0);
  EXPECT_NEAR(rgmnum.lgdet, std::log((1.0 - std::pow(c, 2 * n + 2)) / (1.0 - c * c)), 1e-12);

  const std::vector<double> w = v1({0.3, -1.2, 0.8, 0.1, 2.0, -0.5});
  std::vector<double> x(n + 2, 0.0);
  for (int i = 1; i <= n; ++i) x[static_cast<std::size_t>(i)] = w[static_cast<std::size_t>(i)];
  int len = n;
  mafilt(1, x.data(), len, n + 1);
  ASSERT_EQ(len, n + 1);
  double ss = 0.0;
  for (int i = 1; i <= len; ++i) ss += x[static_cast<std::size_t>(i)] * x[static_cast<std::size_t>(i)];

  // w' Sigma^-1 w by the tridiagonal (Thomas) solve.
  std::vector<double> diag(n + 1, 1.0 + c * c), rhs = w, sol(n + 1);
  const double off = -c;
  for (int i = 2; i <= n; ++i) {
    const double f = off / diag[static_cast<std::size_t>(i - 1)];
    diag[static_cast<std::size_t>(i)] -= f * off;
    rhs[static_cast<std::size_t>(i)] -= f * rhs[static_cast<std::size_t>(i - 1)];
  }
  sol[n] = rhs[n] / diag[n];
  for (int i = n - 1; i >= 1; --i)
    sol[static_cast<std::size_t>(i)] =
        (rhs[static_cast<std::size_t>(i)] - off * sol[static_cast<std::size_t>(i + 1)]) /
        diag[static_cast<std::size_t>(i)];
  double quad = 0.0;
  for (int i = 1; i <= n; ++i) quad += w[static_cast<std::size_t>(i)] * sol[static_cast<std::size_t>(i)];
  EXPECT_NEAR(ss, quad, 1e-12);

  // Conditional: only the division by theta(B), e(t) = w(t) + c e(t-1).
  rgmdsc.exmaus = false;
  std::vector<double> y = v1({1.0, 0.0, 0.0});
  len = 3;
  mafilt(1, y.data(), len, 3);
  EXPECT_EQ(len, 3);
  EXPECT_DOUBLE_EQ(y[2], 0.6);
  EXPECT_DOUBLE_EQ(y[3], 0.36);
  rgmdsc.exmaus = true;
  rgmdsc.exctma = false;
  arcovl(n + 1, ierr);
  clrarm();
}

}  // namespace

namespace {

// The three recursions' plain forms in the library (one row and one slot
// at a time, the guards as the header states them): what the blocked
// loops must give bit for bit.
void arfilt_direct(int n, const Factors& f, int f1, int f2, std::vector<double>& x, int& nout) {
  arfilt_plain(n, f.coef.data(), f.lags.data(), f.fptr.data(), f1, f2, x.data(), nout);
}

void plyflt_direct(int n, const Factors& f, int f1, int f2, std::vector<double>& y) {
  plyflt_plain(n, f.coef.data(), f.lags.data(), f.fptr.data(), f1, f2, y.data());
}

void plyexp_direct(int nold, const Factors& f, int f1, int f2, int nnew, std::vector<double>& a) {
  plyexp_plain(nold, f.coef.data(), f.lags.data(), f.fptr.data(), f1, f2, nnew, a.data());
}

bool same_bits(const std::vector<double>& x, const std::vector<double>& y, int n) {
  for (int i = 1; i <= n; ++i)
    if (std::memcmp(&x[static_cast<std::size_t>(i)], &y[static_cast<std::size_t>(i)], sizeof(double)) != 0) return false;
  return true;
}

// The same bits, or NaNs both: where two NaNs of different bits meet in a
// sum, which of them it gives depends on the order the compiler takes the
// operands in, in the direct loops too.
bool same_or_nan(const std::vector<double>& x, const std::vector<double>& y, int n) {
  for (int i = 1; i <= n; ++i) {
    const double a = x[static_cast<std::size_t>(i)], b = y[static_cast<std::size_t>(i)];
    if (std::memcmp(&a, &b, sizeof(double)) != 0 && !(std::isnan(a) && std::isnan(b))) return false;
  }
  return true;
}

}  // namespace

// Every path of the three filters (one slot at lag 1, at a short and a
// seasonal lag, several slots; rows before and past the old length;
// values and coefficients under the guards, signed zeros, a NaN) against
// the direct recursions, bit for bit.
TEST(LagPoly, BlockedRecursionsEqualTheDirectOnes) {
  struct Case {
    const char* what;
    std::vector<std::vector<std::pair<int, double>>> factors;
    bool onenan = true;  // no NaN of other bits than the data's arises
  };
  const std::vector<Case> cases = {
      {"lag 1", {{{1, 0.4}}}},
      {"lag 1 negative", {{{1, -0.7}}}},
      {"lag 1 small (psi weights under the guard)", {{{1, -1e-3}}}},
      {"lag 2", {{{2, 0.55}}}},
      {"seasonal 12", {{{12, -0.6}}}},
      {"lag 3 (rows paired with one left over)", {{{3, 0.35}}}},
      {"lags of a nine-column matrix", {{{9, 0.45}}, {{27, -0.3}}}},
      {"airline", {{{1, 0.4}}, {{12, 0.6}}}},
      {"two slots", {{{1, 0.3}, {2, -0.2}}}},
      {"seasonal with gap", {{{3, 0.25}, {12, 0.5}}, {{24, -0.1}}}},
      {"tiny and zero coefficients", {{{1, 1e-160}}, {{12, 0.0}}, {{4, -0.0}}}},
      {"unit root", {{{1, 1.0}}, {{12, 1.0}}}},
      // A lag-1 factor and the factor after it in one pass, and the
      // neighbours of that pattern that must keep the passes apart.
      {"lag 1 then a seasonal under the guard", {{{1, 0.4}}, {{12, 1e-160}}}},
      {"small lag 1 then a seasonal", {{{1, -1e-3}}, {{12, 0.5}}}},
      {"small lag 1 then a small seasonal (psi weights under the guard)", {{{1, -1e-3}}, {{12, 1e-100}}}},
      {"lag 1 then a seasonal not finite", {{{1, 0.4}}, {{12, std::nan("")}}}},
      {"lag 1, lag 2, seasonal", {{{1, 0.5}}, {{2, -0.3}}, {{12, 0.6}}}},
      {"lag 1 then two slots", {{{1, 0.4}}, {{12, 0.6}, {24, -0.2}}}},
      {"seasonal then lag 1", {{{12, 0.6}}, {{1, 0.4}}}},
      {"lag 1 twice", {{{1, 0.4}}, {{1, -0.3}}}},
      // Products that overflow, and NaNs of either sign out of them: the
      // guarded additions must give the same NaN as the plain sum.
      // The expansions' guarded sums never meet two NaNs (a kept product
      // is a number or infinite), so they are compared bit for bit with
      // any data; the divisions' sums may, and compare NaN with NaN.
      {"lag 1 infinite", {{{1, HUGE_VAL}}, {{12, 0.6}}}, false},
      {"lag 1 negative infinite", {{{1, -HUGE_VAL}}}, false},
      {"huge lags of a nine-column matrix", {{{9, -1e300}}, {{108, 1e300}}}, false},
  };
  const int n = 97;
  std::vector<double> base(n + 1);
  for (int i = 1; i <= n; ++i) base[static_cast<std::size_t>(i)] = std::sin(0.37 * i) * std::exp(0.01 * i);
  // Under the guards, signed zeros and a NaN in the data.
  base[5] = 1e-200;
  base[6] = -1e-155;
  base[17] = -0.0;
  base[18] = 0.0;
  base[29] = 1e-301;
  std::vector<double> withnan(base);
  withnan[40] = std::nan("");
  // Infinite values, whose sums of opposite signs make the one NaN of
  // invalid operations (two NaNs of other bits that meet may give either).
  std::vector<double> withinf(base);
  withinf[52] = HUGE_VAL;
  withinf[64] = -HUGE_VAL;
  // A start under the guards followed by negative zeros: the rows that
  // read the start must keep their -0.
  std::vector<double> zeros(base);
  for (int i = 1; i <= 12; ++i) zeros[static_cast<std::size_t>(i)] = i % 3 == 0 ? 1e-200 : (i % 3 == 1 ? 0.0 : -0.0);
  for (int i = 13; i <= 30; ++i) zeros[static_cast<std::size_t>(i)] = -0.0;
  // And an end whose backward sums fall under the flush.
  for (int i = n - 3; i <= n; ++i) zeros[static_cast<std::size_t>(i)] = (i % 2 == 0 ? 1.0 : -1.0) * 1e-305;
  // Values whose products overflow: infinite sums, and NaNs where they meet.
  std::vector<double> big(base);
  for (int i = 1; i <= n; ++i) big[static_cast<std::size_t>(i)] *= i % 5 == 0 ? 1e308 : 1e154;
  // A long end under the flush: the second of two fused factors reads it.
  std::vector<double> tail(base);
  for (int i = 60; i <= n; ++i) tail[static_cast<std::size_t>(i)] = (i % 3 == 0 ? -2.0 : 1.0) * 1e-305;
  for (const Case& c : cases) {
    Factors f;
    for (const auto& fac : c.factors) f.add(fac);
    const int nf = f.nf();
    for (const auto* data : {&base, &withnan, &withinf, &zeros, &tail, &big}) {
      SCOPED_TRACE(c.what);
      SCOPED_TRACE(data == &base ? "base" : data == &withnan ? "withnan" : data == &withinf ? "withinf" : data == &zeros ? "zeros" : data == &tail ? "tail" : "big");
      const bool onenan = c.onenan && data != &withinf && data != &big;
      auto same = [onenan](const std::vector<double>& x, const std::vector<double>& y, int m) {
        return onenan ? same_bits(x, y, m) : same_or_nan(x, y, m);
      };
      {
        std::vector<double> x(*data), y(*data);
        int nx = 0, ny = 0;
        arfilt(n, f.coef.data(), f.lags.data(), f.fptr.data(), 1, nf, x.data(), nx);
        arfilt_direct(n, f, 1, nf, y, ny);
        EXPECT_EQ(nx, ny);
        EXPECT_TRUE(same_bits(x, y, std::max(nx, 0))) << "arfilt";
        // From a source apart: every factor, and the range from the
        // second factor on (an empty range when there is one factor).
        for (int first : {1, 2}) {
          std::vector<double> z(static_cast<std::size_t>(n) + 1, 7.0), r(*data);
          int nz = 0, nr = 0;
          arfilt_from(n, f.coef.data(), f.lags.data(), f.fptr.data(), first, nf, data->data(), z.data(), nz);
          arfilt_direct(n, f, first, nf, r, nr);
          EXPECT_EQ(nz, nr);
          EXPECT_TRUE(same_bits(z, r, std::max(nz, 0))) << "arfilt_from " << first;
        }
      }
      {
        std::vector<double> x(*data), y(*data);
        plyflt(n, f.coef.data(), f.lags.data(), f.fptr.data(), 1, nf, x.data());
        plyflt_direct(n, f, 1, nf, y);
        EXPECT_TRUE(same(x, y, n)) << "plyflt";
      }
      {
        // Both arrays divided as they come (the ends under the flush).
        std::vector<double> a(*data), b(*data), ra(*data), rb(*data);
        for (int i = 1; i <= n; ++i) b[static_cast<std::size_t>(i)] = rb[static_cast<std::size_t>(i)] = 3.0 * (*data)[static_cast<std::size_t>(i)];
        plyflt2(n, a.data(), b.data(), f.coef.data(), f.lags.data(), f.fptr.data(), 1, nf);
        plyflt_direct(n, f, 1, nf, ra);
        plyflt_direct(n, f, 1, nf, rb);
        EXPECT_TRUE(same(a, ra, n)) << "plyflt2 a";
        EXPECT_TRUE(same(b, rb, n)) << "plyflt2 b";
      }
      // Data (nold = nnew), psi weights (nold = 1) and an extension past
      // the old length.
      for (int nold : {n, 1, 60}) {
        std::vector<double> x(*data), y(*data);
        if (nold == 1) x[1] = y[1] = 1.0;
        plyexp(nold, f.coef.data(), f.lags.data(), f.fptr.data(), 1, nf, n, x.data());
        plyexp_direct(nold, f, 1, nf, n, y);
        EXPECT_TRUE(same_bits(x, y, n)) << "plyexp nold " << nold;
      }
      // Two arrays at once: psi weights beside the data, and two data.
      for (int nolda : {1, n})
        for (bool reversed : {true, false}) {
        std::vector<double> a(*data), b(*data), ra(*data), rb(*data);
        if (nolda == 1) a[1] = ra[1] = 1.0;
        if (reversed)
          for (int i = 1; i <= n; ++i) b[static_cast<std::size_t>(i)] = rb[static_cast<std::size_t>(i)] = -0.5 * (*data)[static_cast<std::size_t>(n + 1 - i)];
        plyexp2(nolda, a.data(), n, b.data(), f.coef.data(), f.lags.data(), f.fptr.data(), 1, nf, n);
        plyexp_direct(nolda, f, 1, nf, n, ra);
        plyexp_direct(n, f, 1, nf, n, rb);
        EXPECT_TRUE(same_bits(a, ra, n)) << "plyexp2 a, nold " << nolda;
        EXPECT_TRUE(same_bits(b, rb, n)) << "plyexp2 b, nold " << nolda;
        plyflt2(n, a.data(), b.data(), f.coef.data(), f.lags.data(), f.fptr.data(), 1, nf);
        plyflt_direct(n, f, 1, nf, ra);
        plyflt_direct(n, f, 1, nf, rb);
        EXPECT_TRUE(same(a, ra, n)) << "plyflt2 a, nold " << nolda;
        EXPECT_TRUE(same(b, rb, n)) << "plyflt2 b, nold " << nolda;
      }
    }
  }
}

// The fused passes of a lag-1 factor and the one after it near the lengths
// where the second factor starts to reach within the series.
TEST(LagPoly, FusedPassesAtShortLengths) {
  const std::vector<std::vector<std::vector<std::pair<int, double>>>> models = {
      {{{1, 0.4}}, {{12, 0.6}}},
      {{{1, -0.8}}, {{2, 0.3}}},
  };
  for (const auto& model : models) {
    Factors f;
    for (const auto& fac : model) f.add(fac);
    const int nf = f.nf();
    for (int n : {1, 2, 3, 11, 12, 13, 14, 25}) {
      SCOPED_TRACE(n);
      std::vector<double> base(static_cast<std::size_t>(n) + 1);
      for (int i = 1; i <= n; ++i) base[static_cast<std::size_t>(i)] = std::cos(0.9 * i) + 0.1 * i;
      std::vector<double> x(base), y(base);
      plyexp(n, f.coef.data(), f.lags.data(), f.fptr.data(), 1, nf, n, x.data());
      plyexp_direct(n, f, 1, nf, n, y);
      EXPECT_TRUE(same_bits(x, y, n)) << "plyexp";
      x = base;
      y = base;
      plyflt(n, f.coef.data(), f.lags.data(), f.fptr.data(), 1, nf, x.data());
      plyflt_direct(n, f, 1, nf, y);
      EXPECT_TRUE(same_bits(x, y, n)) << "plyflt";
      std::vector<double> a(base), b(base), ra(base), rb(base);
      a[1] = ra[1] = 1.0;
      plyexp2(1, a.data(), n, b.data(), f.coef.data(), f.lags.data(), f.fptr.data(), 1, nf, n);
      plyexp_direct(1, f, 1, nf, n, ra);
      plyexp_direct(n, f, 1, nf, n, rb);
      EXPECT_TRUE(same_bits(a, ra, n) && same_bits(b, rb, n)) << "plyexp2";
      plyflt2(n, a.data(), b.data(), f.coef.data(), f.lags.data(), f.fptr.data(), 1, nf);
      plyflt_direct(n, f, 1, nf, ra);
      plyflt_direct(n, f, 1, nf, rb);
      EXPECT_TRUE(same_bits(a, ra, n) && same_bits(b, rb, n)) << "plyflt2";
    }
  }
}

// Two one-slot factors of lags 2 or more over data in one pass, forward
// (the expansion) and backward (the division), its window of the first
// factor's values moved along series longer than it several times:
// against the direct recursions bit for bit, the second lag a multiple of
// the first or not, the first at the largest lag the passes take and one
// above (the passes apart), values under the guard and the flush, zeros
// of both signs and an infinity along the series.
TEST(LagPoly, PairedPassesOverLongSeries) {
  const std::vector<std::vector<std::vector<std::pair<int, double>>>> models = {
      {{{9, 0.45}}, {{108, -0.6}}},
      {{{2, -0.7}}, {{3, 0.3}}},
      {{{5, 0.2}}, {{7, 0.9}}, {{12, -0.4}}},
      {{{162, 0.5}}, {{324, 0.25}}},
      {{{163, 0.5}}, {{326, 0.25}}},
  };
  const int n = 3001;
  std::vector<double> base(static_cast<std::size_t>(n) + 1);
  for (int i = 1; i <= n; ++i) base[static_cast<std::size_t>(i)] = std::sin(0.013 * i) * (1.0 + (i % 17) * 0.1);
  for (int i = 640; i <= 660; ++i) base[static_cast<std::size_t>(i)] = i % 3 == 0 ? 1e-200 : (i % 3 == 1 ? 0.0 : -0.0);
  base[1300] = 1e-151;
  base[2500] = HUGE_VAL;
  for (int i = 2980; i <= n; ++i) base[static_cast<std::size_t>(i)] = (i % 2 == 0 ? 1.0 : -1.0) * 1e-305;
  for (const auto& model : models) {
    Factors f;
    for (const auto& fac : model) f.add(fac);
    const int nf = f.nf();
    for (int len : {n, 648, 649, 1297}) {
      SCOPED_TRACE(len);
      std::vector<double> x(base), y(base);
      plyexp(len, f.coef.data(), f.lags.data(), f.fptr.data(), 1, nf, len, x.data());
      plyexp_direct(len, f, 1, nf, len, y);
      EXPECT_TRUE(same_bits(x, y, len)) << "plyexp, first lag " << model[0][0].first;
      x = base;
      y = base;
      plyflt(len, f.coef.data(), f.lags.data(), f.fptr.data(), 1, nf, x.data());
      plyflt_direct(len, f, 1, nf, y);
      EXPECT_TRUE(same_bits(x, y, len)) << "plyflt, first lag " << model[0][0].first;
    }
  }
}
