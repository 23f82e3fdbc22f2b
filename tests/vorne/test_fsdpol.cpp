/*
** Error models of the estimators as polynomials.  The division, shift and
** sum against hand-expanded products; the error models against the local
** level model y = T + I, (1 - B) T = aT (Var 0.25), Var I = 0.5, whose
** series model is (1 - B) y = (1 - 0.5B) a with Var a = 1: its final
** estimation error is the AR(1) 0.125 / ((1 - 0.5B)(1 - 0.5F)) (the
** Wiener-Kolmogorov error Vs VI / (theta(B) theta(F))), autocovariances
** gamma(j) = 0.5^j / 6; and its error with no past at all (the filter
** started at t = 1 from a diffuse level) is gamma(0) + 4^(-i) / 12, the
** steady state of the smoother plus the decaying start-up term of the
** Kalman filter's variance recursion P = (P + 0.25) 0.5 / (P + 0.75).
*/
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "vorne/fsdpol.h"

namespace {

using namespace hv;
using Vec = std::vector<double>;

TEST(FsdPol, DivisionShiftAndSum) {
  struct Div {
    Vec a, b, quot, rem;
  };
  const Div cases[] = {
      {{1, 0, 1}, {1, 1}, {-1, 1}, {2}},            // 1 + B^2 = (1 + B)(B - 1) + 2
      {{2, 3, 1}, {1, 1}, {2, 1}, {0}},             // (1 + B)(2 + B), exact
      {{1, 2, 3, 4}, {2}, {0.5, 1, 1.5, 2}, {0}},   // by a constant
      {{-1, 0, 0, 1}, {-1, 0, 1}, {0, 1}, {-1, 1}}, // B^3 - 1 = (B^2 - 1) B + (B - 1)
  };
  for (const Div& c : cases) {
    Vec q(8, 9.0), r(8, 9.0);
    int nq = 0, nr = 0;
    poldiv(c.a.data(), int(c.a.size()), c.b.data(), int(c.b.size()), q.data(), nq, r.data(), nr);
    ASSERT_EQ(nq, int(c.quot.size()));
    ASSERT_EQ(nr, int(c.rem.size()));
    for (int i = 0; i < nq; ++i) EXPECT_DOUBLE_EQ(q[i], c.quot[i]) << i;
    for (int i = 0; i < nr; ++i) EXPECT_DOUBLE_EQ(r[i], c.rem[i]) << i;
  }
  // A dividend shorter than the divisor: quotient nb zeros, length 1.
  Vec a{3, 4}, b{1, 1, 1}, q(4, 9.0), r(4, 9.0);
  int nq = 0, nr = 0;
  poldiv(a.data(), 2, b.data(), 3, q.data(), nq, r.data(), nr);
  EXPECT_EQ(nq, 1);
  EXPECT_EQ(nr, 2);
  EXPECT_EQ(q[0], 0.0);
  EXPECT_EQ(q[2], 0.0);
  EXPECT_EQ(r[0], 3.0);
  EXPECT_EQ(r[1], 4.0);

  // Shifts, in place and across.
  Vec x{1, 2, 3, 0, 0, 0};
  int nx = 0;
  polshf(x.data(), 3, 2, x.data(), nx);
  EXPECT_EQ(nx, 5);
  EXPECT_EQ(x, (Vec{0, 0, 1, 2, 3, 0}));
  polshf(x.data(), 5, -3, x.data(), nx);
  EXPECT_EQ(nx, 2);
  EXPECT_EQ(x[0], 2.0);
  EXPECT_EQ(x[1], 3.0);
  Vec c(3, 9.0);
  polshf(x.data(), 2, -2, c.data(), nx);
  EXPECT_EQ(nx, 0);
  EXPECT_EQ(c[0], 0.0);
  polshf(x.data(), 2, 0, c.data(), nx);
  EXPECT_EQ(nx, 2);
  EXPECT_EQ(c[1], 3.0);

  // Sums: padded, into either operand.
  Vec u{1, 2, 3}, v{10, 20, 0};
  int nu = 0;
  poladd(u.data(), 3, v.data(), 2, v.data(), nu);
  EXPECT_EQ(nu, 3);
  EXPECT_EQ(v, (Vec{11, 22, 3}));
  poladd(v.data(), 1, u.data(), 3, u.data(), nu);
  EXPECT_EQ(u, (Vec{12, 2, 3}));
}

// The identity A(B) Bp(F) = X(B) D(F) + Y(F) C(B), checked on its
// coefficients: both routes solve it when it has an exact solution.
TEST(FsdPol, IdentityBothRoutes) {
  // A = B^3, Bp = 1 - B, C = 1, D = 1 - 0.5B.
  const Vec a{0, 0, 0, 1}, bp{1, -1}, c{1}, d{1, -0.5};
  Vec x1(12, 0.0), y1(12, 0.0), x2(12, 0.0), y2(12, 0.0);
  int nx1 = 0, ny1 = 0, nx2 = 0, ny2 = 0;
  polslv(a.data(), 4, bp.data(), 2, c.data(), 1, d.data(), 2, x1.data(), nx1, y1.data(), ny1);
  polpfr(a.data(), 4, bp.data(), 2, c.data(), 1, d.data(), 2, x2.data(), nx2, y2.data(), ny2);
  // B^3 (1 - F) = B^3 - B^2 = X(B)(1 - 0.5F) + Y(F): the residual of the
  // identity at every power B^-3 .. B^5, then the two routes' X agree.
  auto residual = [&](const Vec& x, int nx, const Vec& y, int ny) {
    double worst = 0.0;
    for (int j = -3; j <= 5; ++j) {
      double lhs = 0.0, rhs = 0.0;
      for (int i = 0; i < 4; ++i)
        for (int l = 0; l < 2; ++l)
          if (i - l == j) lhs += a[i] * bp[l];
      for (int i = 0; i < nx; ++i)
        for (int l = 0; l < 2; ++l)
          if (i - l == j) rhs += x[i] * d[l];
      for (int l = 1; l < ny; ++l)
        if (-l == j) rhs += y[l];
      worst = std::max(worst, std::fabs(lhs - rhs));
    }
    return worst;
  };
  EXPECT_LT(residual(x1, nx1, y1, ny1), 1e-12);
  EXPECT_LT(residual(x2, nx2, y2, ny2), 1e-12);
  EXPECT_EQ(y1[0], 0.0);
  for (int i = 0; i < std::max(nx1, nx2); ++i)
    EXPECT_NEAR(i < nx1 ? x1[i] : 0.0, i < nx2 ? x2[i] : 0.0, 1e-12) << i;
}

struct Local {
  Vec phi{1, -1}, one{1}, th{1, -0.5};
};

TEST(FsdPol, LocalLevelFinalErrorEveryIndex) {
  const Local m;
  Vec o0(PFSDPL, -1), o1(PFSDPL, -1), os(PFSDPL, -1), op(PFSDPL, -1);
  // k = 40 >= p + p2 = 1: the first identity by division.
  fsdpol(m.phi.data(), 1, m.one.data(), 0, m.one.data(), 0, m.one.data(), 0, m.th.data(), 1, 4, 3,
         0.25, 0.5, 40, 103, o0.data(), o1.data(), os.data(), op.data());
  for (int i = 0; i < 64; ++i) {
    EXPECT_NEAR(o0[i], 1.0 / 6, 1e-9) << i;
    EXPECT_NEAR(o1[i], 1.0 / 12, 1e-9) << i;
    EXPECT_NEAR(os[i], 1.0 / 96, 1e-9) << i;
    EXPECT_NEAR(op[i], 1.0 / 48, 1e-9) << i;
  }
  EXPECT_EQ(o0[64], -1.0);  // nothing past the last index
  // pos = s: the lag-pos output is the lag-s one.
  Vec p0(PFSDPL), p1(PFSDPL), ps(PFSDPL), pp(PFSDPL);
  fsdpol(m.phi.data(), 1, m.one.data(), 0, m.one.data(), 0, m.one.data(), 0, m.th.data(), 1, 4, 4,
         0.25, 0.5, 40, 103, p0.data(), p1.data(), ps.data(), pp.data());
  for (int i = 0; i < 64; ++i) EXPECT_EQ(pp[i], ps[i]) << i;
}

TEST(FsdPol, LocalLevelFromTheStart) {
  const Local m;
  Vec o0(PFSDPL), o1(PFSDPL), os(PFSDPL), op(PFSDPL);
  // k = 0 < p + p2: the first identity by least squares directly.
  fsdpol(m.phi.data(), 1, m.one.data(), 0, m.one.data(), 0, m.one.data(), 0, m.th.data(), 1, 4, 3,
         0.25, 0.5, 0, 63, o0.data(), o1.data(), os.data(), op.data());
  EXPECT_NEAR(o0[0], 0.25, 1e-9);
  EXPECT_NEAR(o0[1], 0.1875, 1e-9);
  EXPECT_NEAR(o0[2], 0.171875, 1e-9);
  for (int i = 0; i < 64; ++i) EXPECT_NEAR(o0[i], 1.0 / 6 + std::pow(4.0, -i) / 12, 1e-9) << i;
  // k = 1 = p + p2: the division route from the second period on gives
  // the same errors, time for time.
  Vec q0(PFSDPL), q1(PFSDPL), qs(PFSDPL), qp(PFSDPL);
  fsdpol(m.phi.data(), 1, m.one.data(), 0, m.one.data(), 0, m.one.data(), 0, m.th.data(), 1, 4, 3,
         0.25, 0.5, 1, 64, q0.data(), q1.data(), qs.data(), qp.data());
  for (int i = 0; i < 63; ++i) {
    EXPECT_NEAR(q0[i], o0[i + 1], 1e-9) << i;
    EXPECT_NEAR(q1[i], o1[i + 1], 1e-9) << i;
    EXPECT_NEAR(qs[i], os[i + 1], 1e-9) << i;
  }
}

TEST(FsdPol, ThetaNotInvertibleGivesZeros) {
  const Local m;
  const Vec th{1, -1};  // 1 - B: a unit root as an AR polynomial
  Vec o0(PFSDPL, 7), o1(PFSDPL, 7), os(PFSDPL, 7), op(PFSDPL, 7);
  fsdpol(m.phi.data(), 1, m.one.data(), 0, m.one.data(), 0, m.one.data(), 0, th.data(), 1, 4, 3,
         0.25, 0.5, 40, 103, o0.data(), o1.data(), os.data(), op.data());
  for (int i = 0; i < 64; ++i) {
    EXPECT_EQ(o0[i], 0.0) << i;
    EXPECT_EQ(o1[i], 0.0) << i;
    EXPECT_EQ(os[i], 0.0) << i;
    EXPECT_EQ(op[i], 0.0) << i;
  }
}

}  // namespace

namespace {

// The canonical decomposition of the log airline model (1 - B)(1 - B^12) y
// = (1 - 0.4B)(1 - 0.6B^12) a into a seasonal component (denominator 1 + B
// + ... + B^11) and the SA series ((1 - B)^2), with the component models as
// the decomposition prints them (five decimals).  Far from the start the
// error of either estimator is the doubly infinite one, whose
// autocovariances are the integrals over the frequencies of Vs Vn |ths|^2
// |thn|^2 / |theta|^2 cos(h w), computed here by the midpoint rule; the
// roles of signal and complement swapped give the same error.
struct Airline {
  Vec th = Vec(14, 0.0);
  Vec ths{1.0, 1.41525, 1.48889, 1.41738, 1.22204, 0.97579, 0.70925, 0.44517, 0.22181, 0.01249, -0.12413,
          -0.41355};
  Vec sum = Vec(12, 1.0);
  Vec thn{1.0, -1.36721, 0.39185}, d2{1.0, -2.0, 1.0};
  double vs = 0.044278, vn = 0.659217;
  Airline() {
    th[0] = 1.0, th[1] = -0.4, th[12] = -0.6, th[13] = 0.24;
  }
};

double mod2(const Vec& c, double w) {
  double re = 0.0, im = 0.0;
  for (std::size_t k = 0; k < c.size(); ++k) {
    re += c[k] * std::cos(w * double(k));
    im -= c[k] * std::sin(w * double(k));
  }
  return re * re + im * im;
}

double wkerr(const Airline& m, int h) {
  const int n = 20000;
  const double pi = std::acos(-1.0);
  double s = 0.0;
  for (int i = 0; i < n; ++i) {
    const double w = pi * (i + 0.5) / n;
    s += mod2(m.ths, w) * mod2(m.thn, w) / mod2(m.th, w) * std::cos(h * w);
  }
  return m.vs * m.vn * s / n;
}

}  // namespace

TEST(FsdPol, ComplementWithItsOwnModelReachesTheDoublyInfiniteError) {
  const Airline m;
  const double g0 = wkerr(m, 0), g1 = wkerr(m, 1), g12 = wkerr(m, 12), g5 = wkerr(m, 5);
  struct Row {
    const char* name;
    const Vec *phi, *ths, *thc, *phc;
    double vs, vc;
  } rows[] = {
      {"SA series estimator: seasonal signal", &m.sum, &m.ths, &m.thn, &m.d2, m.vs, m.vn},
      {"seasonal estimator: SA signal", &m.d2, &m.thn, &m.ths, &m.sum, m.vn, m.vs},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.name);
    Vec o0(PFSDPL), o1(PFSDPL), os(PFSDPL), op(PFSDPL);
    const int k = 300;
    fsdpol(r.phi->data(), int(r.phi->size()) - 1, r.thc->data(), int(r.thc->size()) - 1, r.ths->data(),
           int(r.ths->size()) - 1, r.phc->data(), int(r.phc->size()) - 1, m.th.data(), 13, 12, 5, r.vs, r.vc, k,
           k + 71, o0.data(), o1.data(), os.data(), op.data());
    for (int i = 0; i < 72; i += 71) {
      EXPECT_NEAR(o0[i], g0, 2e-5) << i;
      EXPECT_NEAR(o1[i], g1, 2e-5) << i;
      EXPECT_NEAR(os[i], g12, 2e-5) << i;
      EXPECT_NEAR(op[i], g5, 2e-5) << i;
    }
  }
  // The SA series' error starts larger with no past to lean on.
  Vec o0(PFSDPL), o1(PFSDPL), os(PFSDPL), op(PFSDPL);
  fsdpol(m.sum.data(), 11, m.thn.data(), 2, m.ths.data(), 11, m.d2.data(), 2, m.th.data(), 13, 12, 5, m.vs, m.vn,
         0, 71, o0.data(), o1.data(), os.data(), op.data());
  EXPECT_GT(o0[0], g0 + 0.05);
  EXPECT_NEAR(o0[71], g0, 1e-3);
}
