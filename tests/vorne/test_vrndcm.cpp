/*
** Decomposition numerics of the module: the spectral factorisation of
** covariance-generating functions of known MA polynomials (theta(B)
** theta(F) expanded by hand, and acgfml of longer models whose invertible
** factor is unique), pseudo-spectra and their minima against the closed
** form 1 + cos w + 0.5 cos 2w = 0.25 + (cos w + 0.5)^2 and against a
** fine scan done here, partial fractions against the product rule of
** cosine series, and the model changes and approximations over the cases
** their rules fix by hand.
*/
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "capture.h"
#include "e2e_util.h"
#include "core/runrec.h"
#include "vorne/vrndcm.h"
#include "vorne/vrnpar.h"
#include "vorne/vrnpoly.h"
#include "vorne/vrnroot.h"
#include "vorne/vrnstr.h"

namespace {

using namespace hv;
using hvtest::lines;
using Vec = std::vector<double>;

constexpr double PI = 3.14159265358979323846;

class Decomp : public ::testing::Test {
 protected:
  void SetUp() override {
    vrndrs();
    vrnpar = Vrnpar{};
    runctl.errflg = false;
    vrnstr.prtunt = cap.unit();
  }
  void TearDown() override {
    vrnstr.prtunt = 0;
    runctl.errflg = false;
    vrndrs();
  }
  // Record type ctype with the numerator num and the denominator den.
  static void record(int type, const Vec& num, const Vec& den) {
    Cmpsr& r = vrndcm.spc[type];
    r.nn = static_cast<int>(num.size());
    r.nd = static_cast<int>(den.size());
    for (int k = 0; k < r.nn; ++k) r.num[k] = num[k];
    for (int k = 0; k < r.nd; ++k) r.den[k] = den[k];
    vrndcm.ctype = type;
  }
  hvtest::Capture cap{44};
};

struct Fac {
  Vec ma;
  int nma = 0;
  double var = 0.0, sqerr = 0.0;
};

Fac factor(const Vec& a, int unitopt = 0, int prt = 1, const std::string& title = "") {
  Fac f;
  f.ma.assign(a.size() + 1, 9.0);
  spcfac(a.data(), static_cast<int>(a.size()), f.ma.data(), f.nma, f.var, unitopt, prt, title,
         static_cast<int>(title.size()), f.sqerr);
  return f;
}

TEST_F(Decomp, SpectralFactorisation) {
  struct Case {
    const char* name;
    Vec a;
    int unitopt;
    double xl;
    Vec ma;
    double var;
  };
  const double r = 0.99;
  const Case cases[] = {
      // 2 (1 - 0.5B)(1 - 0.5F) = 2.5 - (B + F): theta (1, -0.5), var 2.
      {"MA(1) inside", {2.5, -2.0}, 0, 0.99, {1, -0.5}, 2.0},
      // (1 - B)(1 - F) = 2 - (B + F): the double unit root.
      {"unit root", {2.0, -2.0}, 0, 0.99, {1, -1}, 1.0},
      // (1 + B)^2 (1 + F)^2 = 6 + 4(B + F) + (B^2 + F^2); the root -1 moved to -0.99.
      {"unit roots moved", {6.0, 8.0, 2.0}, 1, r, {1, 2 * r, r * r}, 6.0 / (1 + 4 * r * r + r * r * r * r)},
      // One term: the constant polynomial, its variance the term itself.
      {"constant", {3.0}, 0, 0.99, {1}, 3.0},
  };
  for (const Case& c : cases) {
    vrnpar.xl = c.xl;
    const Fac f = factor(c.a, c.unitopt);
    ASSERT_EQ(f.nma, static_cast<int>(c.ma.size())) << c.name;
    for (int k = 0; k < f.nma; ++k) EXPECT_NEAR(f.ma[k], c.ma[k], 1e-7) << c.name << " k " << k;
    EXPECT_NEAR(f.var, c.var, 1e-7) << c.name;
    if (c.unitopt == 0) {
      EXPECT_LT(f.sqerr, 1e-20) << c.name;
    }
  }
  EXPECT_NEAR(factor({6.0, 8.0, 2.0}, 1).var, 1.020235, 1e-6);
  EXPECT_EQ(cap.text(), "");  // prt 1 writes nothing

  // A seasonal MA model, (1 - 0.6B)(1 - 0.5B^12) with variance 0.7: its
  // invertible factor comes back from its covariance-generating function.
  Vec th(14, 0.0);
  th[0] = 1.0;
  th[1] = -0.6;
  th[12] = -0.5;
  th[13] = 0.3;
  Vec g(14);
  int ng = 0;
  acgfml(th.data(), 14, th.data(), 14, g.data(), ng);
  for (double& x : g) x *= 0.7;
  const Fac f = factor(g);
  ASSERT_EQ(f.nma, 14);
  for (int k = 0; k < 14; ++k) EXPECT_NEAR(f.ma[k], th[k], 1e-8) << "k " << k;
  EXPECT_NEAR(f.var, 0.7, 1e-8);
  EXPECT_LT(f.sqerr, 1e-16);
}

TEST_F(Decomp, FactorisationReport) {
  factor({2.5, -2.0}, 0, 0, "MA ROOTS OF X");
  const auto got = lines(cap.text());
  const std::string sp = "      ";
  const std::vector<std::string> want = {
      "",
      "",
      "     MA ROOTS OF X",
      "     ---------------------------------------------------------",
      "    REAL PART    IMAGINARY PART     MODULUS        ARGUMENT    PERIOD",
      "  " + sp + "0.500" + "    " + sp + "0.000" + "     " + sp + "0.500" + "    " + sp + "0.000" +
          "     " + " -  ",
      "",
  };
  ASSERT_EQ(got.size(), want.size() + 1) << cap.text();
  for (size_t k = 0; k < want.size(); ++k) EXPECT_EQ(got[k], want[k]) << "line " << k;
  EXPECT_EQ(got.back().substr(0, 25), "     TOTAL SQUARED ERROR=");
  EXPECT_EQ(got.back().size(), 25u + 15u);
  EXPECT_EQ(cap.text().find("LENGTH"), std::string::npos);

  // No title: the heading first.
  hvtest::Capture c2(45);
  vrnstr.prtunt = c2.unit();
  factor({2.0, -2.0}, 0, 0);
  EXPECT_EQ(lines(c2.text())[0],
            "    REAL PART    IMAGINARY PART     MODULUS        ARGUMENT    PERIOD");

  // The abort flag set: spcfac stops after the root finder, writing nothing.
  hvtest::Capture c3(46);
  vrnstr.prtunt = c3.unit();
  runctl.errflg = true;
  const Fac f = factor({6.0, 8.0, 2.0}, 0, 0, "T");
  EXPECT_EQ(f.ma[0], 9.0);
  EXPECT_EQ(c3.text(), "");
}

TEST_F(Decomp, PseudoSpectra) {
  record(1, {1, 1, 0.5}, {1});
  EXPECT_NEAR(cmpspc(2 * PI / 3), 0.25, 1e-15);
  EXPECT_NEAR(cmpspc(0.0), 2.5, 1e-15);
  // A denominator 1 + cos w is 0 at pi: the numerator over 1e-13.
  record(3, {1, 1, 0.5}, {1, 1});
  EXPECT_NEAR(cmpspc(PI) / 5e12, 1.0, 1e-9);
  record(3, {1, 1, 0.5}, {});
  EXPECT_NEAR(cmpspc(0.0), 2.5e13, 1.0);
  record(3, {-1}, {0.0, -1e-14});
  EXPECT_NEAR(cmpspc(0.0), 1e13, 1.0);  // the sign of the denominator kept
  // The type-2 cut-off.
  record(2, {1, 1, 0.5}, {1});
  EXPECT_EQ(cmpspd(0.05, 1, 10.0), cmpspc(10.0 * 2 * PI / 360));
  EXPECT_EQ(cmpspd(0.5, 1, 10.0), cmpspc(0.5));
  EXPECT_EQ(cmpspd(0.05, 0, 10.0), cmpspc(0.05));
  record(1, {1, 1, 0.5}, {1});
  EXPECT_EQ(cmpspd(0.05, 1, 10.0), cmpspc(0.05));
}

TEST_F(Decomp, Minimisers) {
  // 1 + cos w + 0.5 cos 2w = 0.25 + (cos w + 0.5)^2: minimum 0.25 at 2pi/3.
  record(1, {1, 1, 0.5}, {1});
  vrndcm.w0 = 2.0;
  vrndcm.h = 0.01;
  vrndcm.tolw = 5e-6;
  double fmin = 0.0, wmin = 0.0;
  int conv = 9;
  spcmnb(fmin, wmin, 0.0, PI, conv);
  EXPECT_EQ(conv, 0);
  EXPECT_NEAR(fmin, 0.25, 1e-9);
  EXPECT_NEAR(wmin, 2 * PI / 3, 1e-5);
  vrndcm.w0 = 0.5;  // from the other side, through an extension of the bracket
  spcmnp(fmin, wmin, 0.0, PI, conv, 0, 0.0);
  EXPECT_EQ(conv, 0);
  EXPECT_NEAR(fmin, 0.25, 1e-9);
  EXPECT_NEAR(wmin, 2 * PI / 3, 1e-5);

  // 1 + 0.3 cos 8w + 0.05 cos w has two minima in [pi/2, pi], at about
  // 5pi/8 and 7pi/8, the second the lower: the runs from the 13 start
  // points find it.
  Vec num(9, 0.0);
  num[0] = 1.0;
  num[1] = 0.05;
  num[8] = 0.3;
  record(1, num, {1});
  double best = 1e9, wbest = 0.0;
  for (int i = 0; i <= 200000; ++i) {
    const double w = PI / 2 + i * (PI / 2) / 200000;
    const double v = 1.0 + 0.3 * std::cos(8 * w) + 0.05 * std::cos(w);
    if (v < best) best = v, wbest = w;
  }
  ASSERT_NEAR(wbest, 7 * PI / 8, 0.05);
  vrndcm.w0 = 5 * PI / 8;
  spcmnp(fmin, wmin, PI / 2, PI, conv, 0, 0.0);
  EXPECT_GT(fmin, best + 0.01);  // one run from 5pi/8 stays in the first
  spcmni(fmin, wmin, PI / 2, PI, conv, 12, 0, 0.0);
  EXPECT_NEAR(fmin, best, 1e-9);
  EXPECT_NEAR(wmin, wbest, 1e-4);
  EXPECT_EQ(vrndcm.w0, PI);  // the last run started at the upper end
}

TEST_F(Decomp, GridSearch) {
  // 1 - cos 12w + 0.1 (1 + cos w) is 0 at pi and small at every seasonal
  // frequency; the seasonal grid leaves 2 degrees around each out, so its
  // minimum lies at a band edge, here the last one, pi less 2 degrees.
  Vec num(13, 0.0);
  num[0] = 1.1;
  num[1] = 0.1;
  num[12] = -1.0;
  record(1, num, {1});
  const double a = 2.0 * 2 * PI / 360, step = 3.14159265358979e-5;
  double fmin = 0.0, wmin = 0.0;
  spcmng(fmin, wmin, 12, 2.0, 1);
  for (int k = 1; k <= 6; ++k) EXPECT_GE(std::fabs(wmin - k * PI / 6), a - 1e-9) << "k " << k;
  EXPECT_LE(wmin, PI - a + 1e-12);
  EXPECT_GT(wmin, PI - a - step);
  EXPECT_EQ(fmin, cmpspc(wmin));
  EXPECT_LT(fmin, cmpspc(0.0));

  // Modes 2 and 0 on 1 + cos w + 0.5 cos 2w: from 150 degrees the function
  // only rises, so its first point is the minimum; over [0, pi] the minimum
  // is 0.25 near 2pi/3.
  record(1, {1, 1, 0.5}, {1});
  spcmng(fmin, wmin, 12, 150.0, 2);
  EXPECT_NEAR(wmin, 150.0 * 2 * PI / 360, 1e-12);
  spcmng(fmin, wmin, 12, 0.0, 0);
  EXPECT_NEAR(fmin, 0.25, 1e-9);
  EXPECT_NEAR(wmin, 2 * PI / 3, step);
}

TEST_F(Decomp, PartialFractions) {
  // (3.75, -1) = 1 (1.25, 1) + 2 (1.25, -1).
  Vec num{3.75, -1.0}, d1{1.25, -1.0}, d2{1.25, 1.0}, u(3, 9.0), v(3, 9.0);
  int nu = 0, nv = 0;
  parfrc(num.data(), d1.data(), 2, d2.data(), 2, u.data(), nu, v.data(), nv);
  EXPECT_EQ(nu, 1);
  EXPECT_EQ(nv, 1);
  EXPECT_NEAR(u[0], 1.0, 1e-14);
  EXPECT_NEAR(v[0], 2.0, 1e-14);

  // Longer series: num(w) = u(w) d2(w) + v(w) d1(w) at every w.
  Vec e1{2.0, -0.8, 0.3}, e2{1.5, 0.6, 0.2, -0.1}, n5{4.0, 1.0, -0.5, 0.3, 0.2};
  parfrc(n5.data(), e1.data(), 3, e2.data(), 4, u.data(), nu, v.data(), nv);
  EXPECT_EQ(nu, 2);
  EXPECT_EQ(nv, 3);
  auto cs = [](const Vec& g, int n, double w) {
    double s = 0.0;
    for (int k = 0; k < n; ++k) s += g[k] * std::cos(k * w);
    return s;
  };
  for (double w : {0.0, 0.7, 1.9, 3.0}) {
    EXPECT_NEAR(cs(n5, 5, w), cs(u, nu, w) * cs(e2, 4, w) + cs(v, nv, w) * cs(e1, 3, w), 1e-12)
        << "w " << w;
  }
}

// Orders (p d q)(bp bd bq).
struct Mdl {
  int p, d, q, bp, bd, bq;
  bool operator==(const Mdl&) const = default;
};
void PrintTo(const Mdl& m, std::ostream* os) {
  *os << "(" << m.p << " " << m.d << " " << m.q << ")(" << m.bp << " " << m.bd << " " << m.bq << ")";
}

TEST_F(Decomp, ModelChanges) {
  struct Case {
    const char* name;
    Mdl in;
    char st;
    Vec rer, imr;  // AR roots from slot 1
    double bphi1;
    Mdl out;
    int result;
    char st_out;
    int imean_out;
  };
  const Case cases[] = {
      {"cap on p", {4, 1, 1, 0, 1, 1}, 'Z', {0, 0.1, 0.2, 0.3, 0.4}, {0, 0, 0, 0, 0}, 0, {3, 1, 1, 0, 1, 1}, 1, 'Z', 1},
      {"cap on d", {3, 3, 3, 1, 1, 1}, 'Z', {0, 0.1, 0.2, 0.3}, {0, 0, 0, 0}, 0, {3, 2, 3, 1, 1, 1}, 1, 'Z', 1},
      {"no cap: p lowered", {3, 1, 3, 1, 1, 1}, 'Z', {0, 0.2, 0.1, -0.3}, {0, 0, 0, 0}, 0, {2, 1, 3, 1, 1, 1}, 1, 'Z', 1},
      {"root 0.7 made a difference", {2, 1, 1, 0, 1, 1}, 'Z', {0, 0.7, -0.2}, {0, 0, 0}, 0, {1, 2, 2, 0, 1, 1}, 1, 'Z', 0},
      {"largest root 0.3", {2, 1, 1, 0, 1, 1}, 'Z', {0, 0.3, 0.2}, {0, 0, 0}, 0, {1, 1, 2, 0, 1, 1}, 1, 'Z', 1},
      {"complex roots not counted", {2, 1, 1, 0, 1, 1}, 'Z', {0, 0.8, 0.8}, {0, 0.3, -0.3}, 0, {1, 1, 2, 0, 1, 1}, 1, 'Z', 1},
      {"(0 1 3): letter G", {0, 1, 3, 0, 1, 1}, 'Z', {0}, {0}, 0, {0, 1, 2, 0, 1, 1}, 1, 'G', 1},
      {"G then F", {0, 1, 2, 0, 1, 1}, 'G', {0}, {0}, 0, {0, 1, 1, 0, 1, 1}, 1, 'F', 1},
      {"(0 0 1)(0 0 0) unchanged", {0, 0, 1, 0, 0, 0}, 'Z', {0}, {0}, 0, {0, 0, 1, 0, 0, 0}, 0, 'Z', 1},
      {"X: q lowered", {1, 1, 2, 0, 1, 1}, 'X', {0, 0.5}, {0, 0}, 0, {1, 1, 1, 0, 1, 1}, 1, 'Z', 1},
      {"I: q = 1", {0, 1, 3, 0, 1, 1}, 'I', {0}, {0}, 0, {0, 1, 1, 0, 1, 1}, 1, 'H', 1},
      {"seasonal AR positive", {0, 1, 1, 1, 0, 0}, 'Z', {0}, {0}, 0.4, {0, 1, 1, 0, 1, 1}, 1, 'Z', 1},
      {"seasonal AR negative, bd 1", {0, 1, 1, 1, 1, 0}, 'Z', {0}, {0}, -0.4, {0, 1, 1, 0, 1, 1}, 1, 'Z', 1},
      {"seasonal AR negative, d 0", {0, 0, 2, 1, 0, 0}, 'Z', {0}, {0}, -0.4, {0, 1, 1, 1, 0, 0}, 1, 'Z', 0},
      {"seasonal MA dropped", {0, 1, 1, 0, 0, 1}, 'Z', {0}, {0}, 0, {0, 1, 1, 0, 0, 0}, 1, 'Z', 1},
      {"d 0, q 1: airline", {0, 0, 1, 0, 1, 1}, 'Z', {0}, {0}, 0, {0, 1, 1, 0, 1, 1}, 1, 'Z', 0},
      {"d 2, q 0: q stays 0", {0, 2, 0, 0, 1, 1}, 'Z', {0}, {0}, 0, {0, 2, 0, 0, 1, 1}, 1, 'Z', 1},
  };
  for (const Case& c : cases) {
    Mdl m = c.in;
    int init = 5, noadmiss = 0, imean = 1, type = 0;
    Vcoef bphi{};
    bphi[1] = c.bphi1;
    char st = c.st;
    double rec5[6] = {0, 1, 2, 3, 4, 5};
    const int res = chgmdl(m.p, m.q, m.d, m.bd, m.bp, m.bq, c.rer.data(), c.imr.data(), init,
                           noadmiss, imean, type, bphi, st, rec5, 0);
    EXPECT_EQ(res, c.result) << c.name;
    EXPECT_EQ(m, c.out) << c.name;
    EXPECT_EQ(st, c.st_out) << c.name;
    EXPECT_EQ(imean, c.imean_out) << c.name;
    if (res == 1) {
      EXPECT_EQ(init, 0) << c.name;
      EXPECT_EQ(noadmiss, 2) << c.name;
    } else {
      EXPECT_EQ(init, 5) << c.name;
      EXPECT_EQ(noadmiss, 0) << c.name;
    }
    if (c.st == 'X') {
      EXPECT_EQ(rec5[3], 0.0);
    }
  }
  // The mean-reset flag clears imean whatever the rule.
  int p = 0, q = 1, d = 0, bd = 0, bp = 0, bq = 0, init = 0, noadmiss = 0, imean = 1, type = 0;
  char st = 'Z';
  double rec5[6] = {};
  const double none[1] = {0};
  chgmdl(p, q, d, bd, bp, bq, none, none, init, noadmiss, imean, type, Vcoef{}, st, rec5, 1);
  EXPECT_EQ(imean, 0);
}

TEST_F(Decomp, Approximations) {
  struct Case {
    const char* name;
    Mdl in;
    int mq;
    double phi1, th1, bth1;
    Mdl out;
    double phi1o, th1o, bth1o;
    int result, init, noadmiss;
    char st;
  };
  const float f95 = 0.95f;
  const Case cases[] = {
      {"airline bth1 < 0: seasonal MA dropped", {0, 1, 1, 0, 1, 1}, 12, 0, 0.4, -0.2, {0, 1, 1, 0, 1, 0}, 0, 0.4, -0.2, 1, 2, 2, 'Z'},
      {"airline bth1 > 0: start code only", {0, 1, 1, 0, 1, 1}, 12, 0, 0.4, 0.3, {0, 1, 1, 0, 1, 1}, 0, 0.4, 0.3, 2, 2, 2, 'Z'},
      {"th1 beyond 1: start code 1", {0, 1, 1, 0, 1, 1}, 12, 0, -1.2, 0.3, {0, 1, 1, 0, 1, 1}, 0, -1.2, 0.3, 2, 1, 2, 'Z'},
      {"(1 1 0)(0 1 1) phi1 0.4", {1, 1, 0, 0, 1, 1}, 12, 0.4, 0, 0.3, {1, 1, 0, 0, 1, 1}, 0.5, 0, 0.3, 2, 2, 2, 'J'},
      {"(1 1 0)(0 1 1) phi1 0.7", {1, 1, 0, 0, 1, 1}, 12, 0.7, 0, 0.3, {1, 1, 0, 0, 1, 1}, 0.7, 0, 0.4, 2, 2, 2, 'J'},
      {"(1 1 0)(0 1 1) quarterly phi1 -0.3", {1, 1, 0, 0, 1, 1}, 4, -0.3, 0, 0.3, {1, 1, 0, 0, 1, 1}, -0.3, 0, -0.1, 2, 2, 2, 'J'},
      {"(1 1 0)(0 1 0) phi1 fixed", {1, 1, 0, 0, 1, 0}, 12, 0.2, 0, 0, {1, 1, 0, 0, 1, 0}, static_cast<double>(0.55f), 0, 0, 2, 2, 2, 'Z'},
      {"(1 0 0)(0 1 1) quarterly bth1 capped", {1, 0, 0, 0, 1, 1}, 4, 0.2, 0, 0.99, {1, 0, 0, 0, 1, 1}, 0.2, 0, static_cast<double>(f95), 2, 2, 2, 'J'},
      {"(0 0 1)(0 1 1) quarterly", {0, 0, 1, 0, 1, 1}, 4, 0, 0.3, 0.4, {0, 0, 1, 0, 1, 0}, 0, 0.3, 0, 2, 2, 2, 'Z'},
      {"(0 2 1)(0 1 1) monthly th1 raised", {0, 2, 1, 0, 1, 1}, 12, 0, 0.1, 0.05, {0, 2, 1, 0, 1, 1}, 0, 0.5, 0.1, 2, 2, 2, 'Z'},
      {"seasonal AR: nothing", {0, 1, 1, 1, 1, 1}, 12, 0, 0.4, 0.3, {0, 1, 1, 1, 1, 1}, 0, 0.4, 0.3, 0, 7, 7, 'Z'},
      {"no seasonal difference: nothing", {0, 1, 1, 0, 0, 1}, 12, 0, 0.4, 0.3, {0, 1, 1, 0, 0, 1}, 0, 0.4, 0.3, 0, 7, 7, 'Z'},
      {"p 2: nothing", {2, 1, 0, 0, 1, 1}, 12, 0.2, 0, 0.3, {2, 1, 0, 0, 1, 1}, 0.2, 0, 0.3, 0, 7, 7, 'Z'},
  };
  for (const Case& c : cases) {
    Mdl m = c.in;
    int init = 7, noadmiss = 7;
    Vcoef th{}, bth{}, phi{}, bphi{};
    phi[1] = c.phi1;
    th[1] = c.th1;
    bth[1] = c.bth1;
    char st = 'Z';
    const int res =
        aprxmd(m.p, m.q, m.d, m.bd, m.bp, m.bq, init, noadmiss, th, bth, phi, bphi, c.mq, st);
    EXPECT_EQ(res, c.result) << c.name;
    EXPECT_EQ(m, c.out) << c.name;
    EXPECT_NEAR(phi[1], c.phi1o, 1e-15) << c.name;
    EXPECT_NEAR(th[1], c.th1o, 1e-15) << c.name;
    EXPECT_NEAR(bth[1], c.bth1o, 1e-15) << c.name;
    EXPECT_EQ(init, c.init) << c.name;
    EXPECT_EQ(noadmiss, c.noadmiss) << c.name;
    EXPECT_EQ(st, c.st) << c.name;
  }

  // The restore: the copy comes back, d keeps its value.
  int p = 1, d = 1, q = 0, bp = 0, bd = 1, bq = 1, init = 0, noadmiss = 0;
  Vcoef th{}, bth{}, phi{}, bphi{};
  phi[1] = 0.4;
  bth[1] = 0.3;
  char st = 'Z';
  ASSERT_EQ(aprxmd(p, q, d, bd, bp, bq, init, noadmiss, th, bth, phi, bphi, 12, st), 2);
  EXPECT_EQ(phi[1], 0.5);
  EXPECT_EQ(st, 'J');
  q = 3;
  d = 2;
  EXPECT_EQ(aprxmd(p, q, d, bd, bp, bq, init, noadmiss, th, bth, phi, bphi, 12, st), 1);
  EXPECT_EQ(phi[1], 0.4);
  EXPECT_EQ(q, 0);
  EXPECT_EQ(d, 2);
  EXPECT_EQ(noadmiss, -1);
}

}  // namespace
