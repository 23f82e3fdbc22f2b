/*
** Roots of the module: polynomials with known roots (z^2 - 1.5z + 0.5,
** z^2 + 1, z^2 + z + 1, z^3 + 1: roots of unity and real roots, whose
** arguments and periods follow from the roots by hand), the root table
** line by line, the storage order of the finder, its refusal of too many
** coefficients, and longer model polynomials whose roots must rebuild the
** polynomial as the product of (z - r).  The root lists of the spectral
** factorisation on unit-circle pairs, and the complex helpers against
** their defining equations.
*/
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <complex>
#include <string>
#include <vector>

#include "capture.h"
#include "e2e_util.h"
#include "core/runrec.h"
#include "vorne/vrnpoly.h"
#include "vorne/vrnroot.h"
#include "vorne/vrnstr.h"

namespace {

using namespace hv;
using hvtest::lines;
using Vec = std::vector<double>;
using Cx = std::complex<double>;

const char* const HEAD = "        REAL PART    IMAGINARY PART     MODULUS        ARGUMENT     PERIOD";

struct Roots {
  Vec re, im, mod, arg, per;
  explicit Roots(int n) : re(n + 2, 7.0), im(n + 2, 7.0), mod(n + 2), arg(n + 2), per(n + 2) {}
};

// polrts on c (highest power first) with the table captured.
Roots run_polrts(const Vec& c, std::string& table, int silent = 0, int noprt = 0) {
  hvtest::Capture cap(43);
  vrnstr.prtunt = cap.unit();
  const int n = static_cast<int>(c.size());
  Vec c1{0.0};
  c1.insert(c1.end(), c.begin(), c.end());
  Roots r(n);
  polrts(c1.data(), n, r.re.data(), r.im.data(), r.mod.data(), r.arg.data(), r.per.data(), silent,
         noprt);
  table = cap.text();
  vrnstr.prtunt = 0;
  return r;
}

TEST(VrnRoot, SmallPolynomialsAndTheirTables) {
  struct Case {
    const char* name;
    Vec c;
    Vec re, im, arg, per;
    std::vector<std::string> table;  // after the heading
  };
  const double s3 = std::sqrt(3.0) / 2.0;
  const Case cases[] = {
      {"z^2 - 1.5z + 0.5",
       {1, -1.5, 0.5},
       {1.0, 0.5},
       {0, 0},
       {0, 0},
       {RTNOPR, RTNOPR},
       {"           1.0000         0.0000          1.0000         0.0000      -  ",
        "           0.5000         0.0000          0.5000         0.0000      -  "}},
      {"z^2 + 1", {1, 0, 1}, {0, 0}, {-1, 1}, {-90, 90}, {-4, 4}, {}},
      {"z^2 + z + 1",
       {1, 1, 1},
       {-0.5, -0.5},
       {-s3, s3},
       {-120, 120},
       {-3, 3},
       {"          -0.5000         0.8660          1.0000       120.0000      3.0000"}},
      {"z^3 + 1",
       {1, 0, 0, 1},
       {0.5, 0.5, -1.0},
       {-s3, s3, 0},
       {-60, 60, 180},
       {-6, 6, RTNOPR},
       {"           0.5000         0.8660          1.0000        60.0000      6.0000",
        "          -1.0000         0.0000          1.0000       180.0000     2.0 "}},
  };
  for (const Case& c : cases) {
    std::string text;
    const Roots r = run_polrts(c.c, text);
    const int nr = static_cast<int>(c.re.size());
    for (int i = 1; i <= nr; ++i) {
      EXPECT_NEAR(r.re[i], c.re[i - 1], 1e-12) << c.name << " root " << i;
      EXPECT_NEAR(r.im[i], c.im[i - 1], 1e-12) << c.name << " root " << i;
      EXPECT_NEAR(r.mod[i], std::hypot(c.re[i - 1], c.im[i - 1]), 1e-12) << c.name;
      EXPECT_NEAR(r.arg[i], c.arg[i - 1], 1e-9) << c.name << " root " << i;
      if (c.per[i - 1] == RTNOPR) {
        EXPECT_EQ(r.per[i], RTNOPR) << c.name << " root " << i;
      } else {
        EXPECT_NEAR(r.per[i], c.per[i - 1], 1e-9) << c.name << " root " << i;
      }
    }
    const auto got = lines(text);
    ASSERT_GE(got.size(), 1u) << c.name;
    EXPECT_EQ(got[0], HEAD) << c.name;
    if (c.table.empty()) {
      // z^2 + 1: the upper root alone.
      ASSERT_EQ(got.size(), 2u) << c.name;
      EXPECT_NE(got[1].find("90.0000      4.0000"), std::string::npos) << got[1];
      continue;
    }
    ASSERT_EQ(got.size(), c.table.size() + 1) << c.name << "\n" << text;
    for (size_t k = 0; k < c.table.size(); ++k) EXPECT_EQ(got[k + 1], c.table[k]) << c.name;
  }
}

TEST(VrnRoot, StorageOrderFlagsAndFailure) {
  // z^4 - 1.5z^3 + 0.5z^2 = z^2 (z - 1)(z - 0.5): zero roots last.
  std::string text;
  Roots r = run_polrts({1, -1.5, 0.5, 0, 0}, text);
  EXPECT_EQ(r.re[3], 0.0);
  EXPECT_EQ(r.re[4], 0.0);
  EXPECT_EQ(r.im[3], 0.0);
  EXPECT_NEAR(r.re[1] * r.re[2], 0.5, 1e-14);
  EXPECT_NEAR(r.re[1] + r.re[2], 1.5, 1e-14);

  // One coefficient: no root, the heading alone; two: the root -c2.
  r = run_polrts({1}, text);
  EXPECT_EQ(r.re[1], 0.0);
  EXPECT_EQ(text, std::string(HEAD) + "\n");
  r = run_polrts({1, -0.7}, text);
  EXPECT_EQ(r.re[1], 0.7);
  EXPECT_EQ(r.per[1], RTNOPR);

  // The finder takes at most 100 coefficients.
  Vec a(102, 1.0), re(102, 5.0), im(102, 5.0);
  int n = 101, ifail = 0;
  double tol = 0.0;
  rtfind(a.data(), n, re.data(), im.data(), tol, ifail);
  EXPECT_EQ(ifail, 1);
  EXPECT_EQ(n, 101);
  EXPECT_EQ(re[1], 5.0);
  EXPECT_EQ(tol, 2.220446e-16);

  // No finite root to find (the leading coefficients zero): refused, not
  // scaled for ever.
  Vec z{0, 0, 0, 0, 1};
  n = 4;
  tol = RTTOL;
  rtfind(z.data(), n, re.data(), im.data(), tol, ifail);
  EXPECT_EQ(ifail, 1);

  // The abort flag set: polrts returns after the finder, the roots
  // unprocessed and nothing written.
  runctl.errflg = true;
  r = run_polrts({1, 0, 0, 1}, text);
  runctl.errflg = false;
  EXPECT_EQ(text, "");
  EXPECT_EQ(r.mod[1], 0.0);
  EXPECT_EQ(r.per[3], 0.0);

  // polrts reports the failure by its line, before the table, unless told
  // not to.
  const Vec c101(101, 1.0);
  struct Flag {
    int silent, noprt;
    bool ifail_line, table;
  };
  for (const Flag f : {Flag{0, 0, true, true}, Flag{2, 0, false, true}, Flag{1, 0, false, false},
                       Flag{0, 1, false, false}}) {
    run_polrts(c101, text, f.silent, f.noprt);
    const auto got = lines(text);
    size_t k = 0;
    if (f.ifail_line) {
      ASSERT_GE(got.size(), 2u);
      EXPECT_EQ(got[0], "");
      EXPECT_EQ(got[1], " IFAIL= 1   C02AEF UNSUCCESFULL");
      k = 2;
    }
    if (f.table) {
      ASSERT_GT(got.size(), k);
      EXPECT_EQ(got[k], HEAD);
    } else {
      EXPECT_EQ(got.size(), k) << "silent " << f.silent << " noprt " << f.noprt;
    }
  }
}

// prod (z - r) over the roots, highest power first.
std::vector<Cx> rebuild(const Roots& r, int nroots) {
  std::vector<Cx> p{1.0};
  for (int i = 1; i <= nroots; ++i) {
    std::vector<Cx> q(p.size() + 1, 0.0);
    for (size_t k = 0; k < p.size(); ++k) {
      q[k] += p[k];
      q[k + 1] -= p[k] * Cx(r.re[i], r.im[i]);
    }
    p = q;
  }
  return p;
}

TEST(VrnRoot, ModelPolynomialsRebuildFromTheirRoots) {
  auto product = [](std::vector<Vec> factors) {
    Vec p{1.0};
    for (const Vec& f : factors) {
      Vec c(p.size() + f.size() - 1);
      int nc = 0;
      polmul(p.data(), static_cast<int>(p.size()), f.data(), static_cast<int>(f.size()), c.data(),
             nc);
      p = c;
    }
    return p;
  };
  Vec s12(13, 0.0);
  s12[0] = 1.0;
  s12[12] = -0.6;
  // Seven pairs r exp(+-i t) inside the unit circle: 1 - 2r cos t B + r^2 B^2.
  std::vector<Vec> f27{{1, -0.4}, s12};
  for (int k = 1; k <= 7; ++k) {
    const double r = 0.35 + 0.08 * k, t = 0.4 * k;
    f27.push_back({1, -2 * r * std::cos(t), r * r});
  }
  // (z - 3)(z - 5)(z - 7)(z - 9): every root outside the unit circle.
  const Vec out4{1, -24, 206, -744, 945};
  const std::vector<Vec> polys = {product({{1, -0.4}, s12}), product(f27), out4};
  for (const Vec& p : polys) {
    std::string text;
    const int n = static_cast<int>(p.size());
    const Roots r = run_polrts(p, text, 1);
    EXPECT_EQ(text, "");
    const auto q = rebuild(r, n - 1);
    for (int k = 0; k < n; ++k) {
      EXPECT_NEAR(q[k].real(), p[k], 1e-9 * std::max(1.0, std::fabs(p[k])))
          << "degree " << n - 1 << " k " << k;
      EXPECT_NEAR(q[k].imag(), 0.0, 1e-9) << "degree " << n - 1 << " k " << k;
    }
    if (p == out4) continue;
    // Inverse roots of a stationary model lie inside the unit circle;
    // non-real ones come first.
    bool seen_real = false;
    for (int i = 1; i <= n - 1; ++i) {
      EXPECT_LT(r.mod[i], 1.0);
      const bool real = std::fabs(r.im[i]) < RTTOL;
      if (real) seen_real = true;
      EXPECT_FALSE(seen_real && !real) << "root " << i;
    }
  }
}

struct List {
  Vec re, im, mod, arg, per;
  std::vector<std::string> text;
  std::vector<int> mult;
  int n = 0;
  explicit List(int cap)
      : re(cap + 1), im(cap + 1), mod(cap + 1), arg(cap + 1), per(cap + 1), text(cap + 1),
        mult(cap + 1, 0) {}
  void add(Cx z) {
    ++n;
    re[n] = z.real();
    im[n] = z.imag();
    mod[n] = std::abs(z);
    arg[n] = std::arg(z) * 180.0 / M_PI;
    per[n] = arg[n] == 0.0 ? RTNOPR : 360.0 / arg[n];
    text[n] = " -  ";
  }
};

// The roots rtdist and rtsel keep of a list of roots.
List select(const std::vector<Cx>& zs, List* dist = nullptr) {
  const int cap = 2 * static_cast<int>(zs.size()) + 1;
  List in(cap), d(cap), out(cap);
  for (Cx z : zs) in.add(z);
  rtdist(in.re.data(), in.im.data(), in.mod.data(), in.arg.data(), in.per.data(), in.text.data(),
         in.n, d.re.data(), d.im.data(), d.mod.data(), d.arg.data(), d.per.data(), d.text.data(),
         d.mult.data(), d.n);
  rtsel(d.re.data(), d.im.data(), d.mod.data(), d.arg.data(), d.per.data(), d.text.data(),
        d.mult.data(), d.n, out.re.data(), out.im.data(), out.mod.data(), out.arg.data(),
        out.per.data(), out.text.data(), out.n);
  if (dist) *dist = d;
  return out;
}

TEST(VrnRoot, RootListsOfTheFactorisation) {
  const Cx e60 = std::polar(1.0, M_PI / 3.0);
  // Each root of a reciprocal pair once: the inside one.
  List d(1);
  List s = select({Cx(0.5, 0), Cx(2.0, 0), Cx(0.3, 0.4), Cx(0.3, -0.4), Cx(1.2, -1.6), Cx(1.2, 1.6)},
                  &d);
  EXPECT_EQ(d.n, 6);
  ASSERT_EQ(s.n, 3);
  EXPECT_EQ(s.re[1], 0.5);
  EXPECT_EQ(s.re[2], 0.3);
  EXPECT_EQ(s.im[2], 0.4);
  EXPECT_EQ(s.im[3], -0.4);

  // A double unit-circle pair (each root twice): one pair, conjugates
  // adjacent.
  s = select({e60, std::conj(e60), e60, std::conj(e60)}, &d);
  ASSERT_EQ(d.n, 2);
  EXPECT_EQ(d.mult[1], 2);
  EXPECT_EQ(d.mult[2], 2);
  ASSERT_EQ(s.n, 2);
  EXPECT_NEAR(s.re[1], 0.5, 1e-15);
  EXPECT_NEAR(s.im[1] + s.im[2], 0.0, 1e-15);

  // Two single unit-circle roots close together, as a double root at 1
  // comes out of a root finder: merged into one root of multiplicity 2 on
  // the real axis, of which one is kept.
  const Cx a = std::polar(1.0, 1e-7), b = std::conj(a);
  s = select({a, b}, &d);
  ASSERT_EQ(d.n, 1);
  EXPECT_EQ(d.mult[1], 2);
  EXPECT_NEAR(d.re[1], 1.0, 1e-15);
  EXPECT_EQ(d.im[1], 0.0);
  EXPECT_EQ(d.arg[1], 0.0);
  EXPECT_EQ(d.per[1], RTNOPR);
  ASSERT_EQ(s.n, 1);
  EXPECT_NEAR(s.re[1], 1.0, 1e-15);

  // Two single unit-circle roots in a row (as rtdist leaves none, given to
  // rtsel directly) become one real root of the second one's modulus.
  for (const double th : {0.3, 2.5}) {
    List u(2), o(2);
    u.add(std::polar(1.0, th));
    u.add(std::polar(1.0, -th));
    u.mult[1] = u.mult[2] = 1;
    u.text[2] = "2.0 ";
    rtsel(u.re.data(), u.im.data(), u.mod.data(), u.arg.data(), u.per.data(), u.text.data(),
          u.mult.data(), u.n, o.re.data(), o.im.data(), o.mod.data(), o.arg.data(), o.per.data(),
          o.text.data(), o.n);
    ASSERT_EQ(o.n, 1);
    const bool pos = std::cos(th) > 0.0;
    EXPECT_EQ(o.re[1], pos ? u.mod[2] : -u.mod[2]);
    EXPECT_EQ(o.im[1], 0.0);
    EXPECT_EQ(o.arg[1], pos ? 0.0 : 180.0);
    EXPECT_EQ(o.per[1], pos ? 999.0 : 2.0);
    EXPECT_EQ(o.text[1], "2.0 ");
  }

  // Merging: the geometric mean of the moduli, the weighted direction, and
  // opposite points keep the first one's direction.
  List m(3);
  m.add(Cx(0, 2.0));
  m.add(Cx(0, 0.5));
  m.add(Cx(-1.0, 0));
  m.mult[1] = m.mult[2] = m.mult[3] = 1;
  rtmrge(m.re.data(), m.im.data(), m.mod.data(), m.arg.data(), m.per.data(), m.text.data(),
         m.mult.data(), m.n, 1, 2);
  EXPECT_EQ(m.n, 2);
  EXPECT_EQ(m.mult[1], 2);
  EXPECT_NEAR(m.mod[1], 1.0, 1e-15);
  EXPECT_NEAR(m.im[1], 1.0, 1e-15);
  EXPECT_EQ(m.arg[1], 90.0);
  EXPECT_EQ(m.per[1], 4.0);
  EXPECT_EQ(m.re[2], -1.0);  // the later entry moved up
  List o(2);
  o.add(Cx(0, 1.0));
  o.add(Cx(0, -1.0));
  o.mult[1] = o.mult[2] = 1;
  rtmrge(o.re.data(), o.im.data(), o.mod.data(), o.arg.data(), o.per.data(), o.text.data(),
         o.mult.data(), o.n, 1, 2);
  EXPECT_EQ(o.im[1], 1.0);
  EXPECT_EQ(o.mod[1], 1.0);
  EXPECT_FALSE(std::isnan(o.re[1]));
}

TEST(VrnRoot, ComplexHelpers) {
  struct Sq {
    double x, y, u, v;
  };
  for (const Sq c : {Sq{3, 4, 2, 1}, Sq{-3, 4, 1, 2}, Sq{-3, -4, 1, -2}, Sq{-4, 0, 0, -2},
                     Sq{4, 0, 2, 0}, Sq{0, 0, 0, 0}}) {
    double u = 9, v = 9;
    cxsqrt(c.x, c.y, u, v);
    EXPECT_NEAR(u, c.u, 1e-15) << c.x << "," << c.y;
    EXPECT_NEAR(v, c.v, 1e-15) << c.x << "," << c.y;
  }
  // z^2 + (b + ic) z + 1: the product of the roots 1, their sum -(b + ic).
  for (const Cx bc : {Cx(-2, 0), Cx(-1, 0), Cx(0.4, 0), Cx(3, 0), Cx(-1.5, 0.7)}) {
    Cx z1, z2;
    cxquad(bc.real(), bc.imag(), z1, z2);
    EXPECT_NEAR(std::abs(z1 * z2 - 1.0), 0.0, 1e-14) << bc;
    EXPECT_NEAR(std::abs(z1 + z2 + bc), 0.0, 1e-14) << bc;
  }
  // (1 + iB)(1 - iB) = 1 + B^2, into the first factor.
  std::vector<Cx> p{Cx(1, 0), Cx(0, 1), 0.0}, q{Cx(1, 0), Cx(0, -1)};
  cxpmul(p.data(), q.data(), 1, 1, p.data());
  EXPECT_EQ(p[0], Cx(1, 0));
  EXPECT_EQ(p[1], Cx(0, 0));
  EXPECT_EQ(p[2], Cx(1, 0));
}

}  // namespace
