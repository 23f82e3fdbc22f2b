/*
** The small complex and root-list routines beside the module's root
** finder: quotient and product against the complex type of the library,
** the argument against atan2 in all four quadrants, cube roots and the
** roots of cubics checked by cubing back and by multiplying the factors
** out, the machine constants, the searches of a root list, the text
** written without its trailing blanks, and the error exit with its unit.
*/
#include <gtest/gtest.h>

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <complex>
#include <string>

#include "capture.h"
#include "core/runrec.h"
#include "vorne/vrnroot.h"
#include "vorne/vrnstr.h"

namespace {

using namespace hv;
using Cx = std::complex<double>;

const Cx PAIRS[][2] = {{{3, 4}, {1, -2}}, {{-1.5, 0.25}, {0.5, 0.5}}, {{0, 1}, {0, 1}},
                       {{2, 0}, {-4, 0}}, {{1e-3, -7}, {-3, 2.5}}};

TEST(ComplexOps, QuotientAndProduct) {
  for (const auto& p : PAIRS) {
    double u = 0, v = 0;
    cxdiv(p[0].real(), p[0].imag(), p[1].real(), p[1].imag(), u, v);
    const Cx q = p[0] / p[1];
    EXPECT_NEAR(u, q.real(), 1e-14 * std::abs(q) + 1e-300) << p[0] << p[1];
    EXPECT_NEAR(v, q.imag(), 1e-14 * std::abs(q) + 1e-300) << p[0] << p[1];
    double a = 0, b = 0;
    cxmul(u, v, p[1].real(), p[1].imag(), a, b);
    EXPECT_NEAR(a, p[0].real(), 1e-13) << p[0] << p[1];
    EXPECT_NEAR(b, p[0].imag(), 1e-13) << p[0] << p[1];
    cxmul(p[0].real(), p[0].imag(), p[1].real(), p[1].imag(), a, b);
    EXPECT_EQ(Cx(a, b), p[0] * p[1]);
  }
}

TEST(ComplexOps, ArgumentInEveryQuadrant) {
  const double pts[][2] = {{1, 1},  {-1, 1}, {-1, -1}, {1, -1},   {0, 2},  {0, -2},
                           {1, 0},  {-1, 0}, {-3, 0.5}, {-3, -0.5}, {2, -7}, {0.1, 5}};
  for (const auto& p : pts)
    EXPECT_NEAR(cxarg(p[0], p[1]), std::atan2(p[1], p[0]), 1e-15) << p[0] << ", " << p[1];
}

TEST(ComplexOps, CubeRootsCubeBack) {
  const double pts[][2] = {{1, 1}, {-1, 1}, {-1, -1}, {1, -1}, {0, 8}, {-27, 1e-3}, {0, -1}};
  for (const auto& p : pts) {
    double u = 0, v = 0;
    cxcbrt(p[0], p[1], u, v);
    const Cx w = Cx(u, v) * Cx(u, v) * Cx(u, v);
    EXPECT_NEAR(w.real(), p[0], 1e-12 * (1 + std::abs(p[0]))) << p[0] << ", " << p[1];
    EXPECT_NEAR(w.imag(), p[1], 1e-12 * (1 + std::abs(p[0]))) << p[0] << ", " << p[1];
  }
  // A real number: the real cube root with its sign.
  double u = 0, v = 1;
  cxcbrt(-8, 0, u, v);
  EXPECT_DOUBLE_EQ(u, -2.0);
  EXPECT_EQ(v, 0.0);
  cxcbrt(27, 0, u, v);
  EXPECT_DOUBLE_EQ(u, 3.0);
}

TEST(ComplexOps, CubicsByCardano) {
  struct Case {
    double c[5];
    Cx roots[3];  // in the order returned
  } cases[] = {
      // (z - 1)(z - 2)(z - 3): three real roots, in any order (sorted below).
      {{0, 1, -6, 11, -6}, {{1, 0}, {2, 0}, {3, 0}}},
      // z^3 + 1: the real root -1 first, then the pair at +-60 degrees.
      {{0, 1, 0, 0, 1}, {{-1, 0}, {0.5, std::sqrt(3.0) / 2}, {0.5, -std::sqrt(3.0) / 2}}},
      // 2 (z - 1)^3: a triple root.
      {{0, 2, -6, 6, -2}, {{1, 0}, {1, 0}, {1, 0}}},
      // (z - 1)(z^2 + 2).
      {{0, 1, -1, 2, -2}, {{1, 0}, {0, std::sqrt(2.0)}, {0, -std::sqrt(2.0)}}},
  };
  for (const Case& c : cases) {
    double re[4] = {7, 7, 7, 7}, im[4] = {7, 7, 7, 7};
    cardan(c.c, 4, re, im);
    Cx got[3] = {{re[1], im[1]}, {re[2], im[2]}, {re[3], im[3]}};
    Cx want[3] = {c.roots[0], c.roots[1], c.roots[2]};
    if (c.c[2] == -6 && c.c[1] == 1) {
      std::sort(got, got + 3, [](Cx a, Cx b) { return a.real() < b.real(); });
      for (const Cx& g : got) EXPECT_EQ(g.imag(), 0.0);
    }
    for (int k = 0; k < 3; ++k) {
      EXPECT_NEAR(got[k].real(), want[k].real(), 1e-9) << c.c[2] << " root " << k;
      EXPECT_NEAR(got[k].imag(), want[k].imag(), 1e-9) << c.c[2] << " root " << k;
    }
    // The factors multiply back to the cubic.
    const Cx p1 = -(got[0] + got[1] + got[2]);
    const Cx p2 = got[0] * got[1] + got[0] * got[2] + got[1] * got[2];
    const Cx p3 = -got[0] * got[1] * got[2];
    EXPECT_NEAR(std::abs(p1 - c.c[2] / c.c[1]), 0.0, 1e-9);
    EXPECT_NEAR(std::abs(p2 - c.c[3] / c.c[1]), 0.0, 1e-9);
    EXPECT_NEAR(std::abs(p3 - c.c[4] / c.c[1]), 0.0, 1e-9);
  }
  // Not a cubic: nothing is written.
  double re[4] = {7, 7, 7, 7}, im[4] = {7, 7, 7, 7};
  const double three[] = {0, 1, 2, 3, 4};
  cardan(three, 3, re, im);
  const double lead0[] = {0, 0, 1, 2, 3};
  cardan(lead0, 4, re, im);
  for (int k = 1; k <= 3; ++k) EXPECT_EQ(re[k] + im[k], 14.0);
}

TEST(ComplexOps, MachineConstants) {
  EXPECT_NEAR(rtbig() / DBL_MAX, 1.0, 1e-6);
  EXPECT_NEAR(rteps() / DBL_EPSILON, 1.0, 1e-6);
  EXPECT_EQ(rttolv(), 2.225073858507201e-14);
}

TEST(RootLists, Searches) {
  // Slot 0 unused; entries 1 and 3 are the same point.
  const double re[] = {0, 1.0, 0.0, 1.0, 0.5};
  const double im[] = {0, 0.0, 1.0, 0.0, 0.5};
  EXPECT_EQ(rtnear(re, im, 1, 4, 0.9, 0.1), 1);  // a tie: the first
  EXPECT_EQ(rtnear(re, im, 2, 4, 0.9, 0.1), 3);
  EXPECT_EQ(rtnear(re, im, 2, 2, 0.9, 0.1), 2);
  EXPECT_EQ(rtnear(re, im, 4, 4, 0.0, 0.0), 4);
  EXPECT_EQ(rtnear(re, im, 3, 2, 0.9, 0.1), 0);
  EXPECT_EQ(rtfndb(re, im, 4, 1.0, 0.0, 1e-9), 3);
  EXPECT_EQ(rtfndf(re, im, 4, 1.0, 0.0, 1e-9), 1);
  EXPECT_EQ(rtfndf(re, im, 4, 0.45, 0.55, 0.1), 4);
  EXPECT_EQ(rtfndb(re, im, 4, 0.45, 0.55, 0.01), 0);
  // Both parts must be near: a close real part alone is not enough.
  EXPECT_EQ(rtfndf(re, im, 4, 1.0, 0.3, 0.1), 0);
  EXPECT_EQ(rtfndb(re, im, 0, 1.0, 0.0, 1.0), 0);
}

TEST(RootLists, TextWithoutTrailingBlanks) {
  hvtest::Capture cap(43);
  wrttrm(cap.unit(), "abc   ");
  wrttrm(cap.unit(), std::string(5, ' '));
  wrttrm(cap.unit(), " x y");
  EXPECT_EQ(cap.text(), "abc\n\n x y\n");
}

class RpqExit : public hvtest::MessageTest {
 protected:
  void TearDown() override {
    vrnrst();
    MessageTest::TearDown();
  }
};

TEST_F(RpqExit, SoftAndHardFailures) {
  const std::string soft =
      " ** ABNORMAL EXIT from RPQ     3\n ** RPQ soft failure - control returned\n";
  const std::string hard =
      " ** ABNORMAL EXIT from RPQ    12\n ** RPQ hard failure - execution terminated\n";
  hvtest::Capture own(44), prt(45);
  vrnstr.prtunt = prt.unit();
  int u = own.unit();
  rpqunt(u, true);
  int got = 0;
  rpqunt(got, false);
  EXPECT_EQ(got, own.unit());
  rpqerr(0, true);  // no failure: nothing, and no end
  EXPECT_EQ(own.text(), "");
  EXPECT_FALSE(runctl.errflg);
  rpqerr(3, false);
  EXPECT_EQ(own.text(), soft);
  EXPECT_EQ(prt.text(), soft);
  EXPECT_FALSE(runctl.errflg);
  // The same unit twice: written once.
  u = prt.unit();
  rpqunt(u, true);
  rpqerr(12, true);
  EXPECT_EQ(prt.text(), soft + hard);
  EXPECT_EQ(own.text(), soft);
  EXPECT_TRUE(runctl.errflg);
  // The unit is module storage of the series.
  vrnrst();
  rpqunt(got, false);
  EXPECT_EQ(got, 0);
}

TEST_F(RpqExit, AbendAlone) {
  EXPECT_FALSE(runctl.errflg);
  rpqabn();
  EXPECT_TRUE(runctl.errflg);
  EXPECT_EQ(screen.text(), "");
}

}  // namespace
