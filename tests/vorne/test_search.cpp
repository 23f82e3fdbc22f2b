/*
** The module's nonlinear least-squares search.  References: the closed
** least-squares solution of an AR(1) (sum w(t) w(t-1) / sum w(t-1)^2, its
** standard error sqrt(sigma2 / sum w(t-1)^2)); the exact maximum-likelihood
** airline MA of the differenced log UK driver deaths through the dense
** covariance of armfix.h (also R's arima(method = "ML"): 0.58754,
** 0.89681); the spiral table's recursion mu(k+1) = 2 mu(k) / (mu(k) + 1).
*/
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <string>
#include <vector>

#include "armfix.h"
#include "capture.h"
#include "vorne/armest.h"
#include "vorne/armsto.h"
#include "vorne/vrnpar.h"
#include "vorne/vrnstr.h"

namespace {

using namespace hv;
using armfix::Vec;

// One search with the estimation stage's settings: bounds +-xl, tolerance
// 0.001, 10 maxit evaluations, no trace, arlim 1.
struct Srch {
  int npar = 0;
  std::array<double, 11> x{}, lo{}, up{}, tol{}, se{};
  std::array<int, 11> flag{};
  std::array<double, 101> corr{};
  Vec res;
  double ssq = 0.0;
  int nfix = 0, iter = 0, ier = 0, rc = 0;
  int maxit = 20, prt = 0, d = 1, bd = 1;
  std::string txt;
  Srch(const Vec& x0, double xl = 0.99) {
    npar = static_cast<int>(x0.size());
    for (int i = 1; i <= 10; ++i) {
      lo[static_cast<size_t>(i)] = -xl;
      up[static_cast<size_t>(i)] = xl;
    }
    for (int i = 1; i <= npar; ++i) x[static_cast<size_t>(i)] = x0[static_cast<size_t>(i - 1)];
  }
  void run(bool silent = true) {
    const int nr = armfix::nres();
    res.assign(static_cast<size_t>(nr + 1), 0.0);
    rc = search(npar, x.data(), lo.data(), up.data(), 0.001, flag.data(), tol.data(), nr,
                res.data(), ssq, maxit, 10 * maxit, prt, se.data(), corr.data(), nfix,
                armsto.ipbp, vrnpar.p, 1.0, silent, iter, bd, d, ier, txt);
  }
  double cor(int i, int j) const { return corr[static_cast<size_t>(i + (j - 1) * 10)]; }
};

const Vec gasw = armfix::logdif(armfix::readser("series/ukgas.dat"), 4, 1, 0);
const Vec ddw = armfix::logdif(armfix::readser("series/ukdriverdeaths.dat"), 12, 1, 1);

TEST(Search, SpiralTable) {
  const double want[10] = {0, 0.1, 0.1818, 0.3077, 0.4706, 0.64, 0.7805, 0.8767, 0.9343, 0.9660};
  for (int k = 0; k <= 9; ++k) EXPECT_NEAR(sprmu(k), want[k], 5e-5) << k;
}

TEST(Search, Ar1EndsAtTheLeastSquaresSolution) {
  ASSERT_EQ(gasw.size(), 104u);
  double sxy = 0.0, sxx = 0.0;
  for (size_t t = 1; t < gasw.size(); ++t) {
    sxy += gasw[t] * gasw[t - 1];
    sxx += gasw[t - 1] * gasw[t - 1];
  }
  const double phi = sxy / sxx;
  double ssq = 0.0;
  for (size_t t = 1; t < gasw.size(); ++t) ssq += std::pow(gasw[t] - phi * gasw[t - 1], 2);
  armfix::setmdl(1, 0, 0, 0, 4, 0, gasw);
  Srch s({0.0});
  s.d = 0;
  s.run();
  EXPECT_EQ(s.rc, 0);
  EXPECT_NEAR(phi, 0.152039, 1e-6);
  EXPECT_NEAR(s.x[1], phi, 1e-9);
  EXPECT_NEAR(s.ssq, ssq, 1e-12);
  EXPECT_NEAR(s.se[1], std::sqrt(ssq / 102 / sxx), 1e-9);
  EXPECT_NEAR(s.se[1], 0.097865, 1e-6);
  EXPECT_EQ(s.cor(1, 1), 1.0);
  EXPECT_EQ(s.nfix, 0);
}

// The exact criterion of the airline MA through the dense covariance.
double airline(double th, double bth) {
  const Vec ma = armfix::fullp({th}, {bth}, 12);
  const armfix::Dense d = armfix::dense(ddw, {0.0}, ma);
  return d.quad * std::pow(d.det, 1.0 / d.n);
}

TEST(Search, AirlineExactLikelihood) {
  ASSERT_EQ(ddw.size(), 179u);
  armfix::setmdl(0, 0, 1, 1, 12, 0, ddw);
  Srch s({0.1, 0.1});
  s.run();
  EXPECT_EQ(s.rc, 0);
  EXPECT_EQ(s.ier, 0);
  EXPECT_NEAR(s.x[1], 0.5875, 0.005);
  EXPECT_NEAR(s.x[2], 0.8968, 0.005);
  // The search's ssq is the dense criterion at its estimates, and that is
  // within a relative 1e-4 of the criterion's minimum (R's estimates); the
  // iteration stops when its step falls below epsiv of the range.
  const double f = airline(s.x[1], s.x[2]);
  EXPECT_NEAR(s.ssq, f, 1e-9 * f);
  const double fml = airline(0.5875398747, 0.8968144538);
  EXPECT_LE(fml, f);
  EXPECT_LT(f - fml, 1e-4 * fml);
  // The conditional criterion's minimum lies elsewhere.
  armfix::setmdl(0, 0, 1, 1, 12, 1, ddw);
  Srch c({0.1, 0.1});
  c.run();
  EXPECT_NEAR(c.x[1], 0.6076, 0.005);
  EXPECT_NEAR(c.x[2], 0.8369, 0.005);
  // Standard errors and the correlation of the two free parameters.
  EXPECT_GT(s.se[1], 0.0);
  EXPECT_LT(s.se[1], 1.0);
  EXPECT_EQ(s.cor(1, 1), 1.0);
  EXPECT_EQ(s.cor(1, 2), s.cor(2, 1));
  EXPECT_LT(std::fabs(s.cor(1, 2)), 1.0);
}

TEST(Search, IterationLimit) {
  // At most maxit - 1 iterations: iter starts at 1.
  for (int maxit : {2, 3}) {
    armfix::setmdl(0, 0, 1, 1, 12, 0, ddw);
    Srch s({0.1, 0.1});
    s.maxit = maxit;
    s.run();
    EXPECT_EQ(s.iter, maxit);
  }
}

TEST(Search, MaxitOneHasNoStatistics) {
  // No iteration, no Jacobian: the placeholders, nfix unchanged.
  armfix::setmdl(0, 0, 1, 1, 12, 0, ddw);
  Srch s({0.1, 0.1});
  s.maxit = 1;
  s.nfix = 3;
  s.run();
  EXPECT_EQ(s.rc, 0);
  EXPECT_EQ(s.iter, 1);
  EXPECT_EQ(s.nfix, 3);
  EXPECT_EQ(s.x[1], 0.1);
  for (int i = 1; i <= 2; ++i) {
    EXPECT_EQ(s.se[static_cast<size_t>(i)], 100.0);
    for (int j = 1; j <= 2; ++j) EXPECT_EQ(s.cor(i, j), 100.0);
  }
  EXPECT_GT(s.ssq, 0.0);
}

TEST(Search, StartingValuesOutOfRange) {
  hvtest::Capture cap(61);
  armfix::setmdl(0, 0, 1, 0, 12, 0, gasw);
  vrnstr.prtunt = 61;
  armsto.nfev = 77;
  Srch s({0.995});
  s.run(false);
  EXPECT_EQ(s.rc, 1);
  EXPECT_EQ(armsto.nfev, 77);  // no evaluation
  EXPECT_EQ(cap.text(), "\n  STARTING VALUES OUT OF RANGE OR BOUNDS IN THE WRONG ORDER\n");
  // Exactly at the bound: accepted (and fixed there, an MA parameter).
  Srch t({0.99});
  t.run(false);
  EXPECT_EQ(t.rc, 0);
  EXPECT_EQ(t.flag[1], 1);
  EXPECT_EQ(t.x[1], 0.99);
}

TEST(Search, FixingAtTheBounds) {
  struct Case {
    const char* what;
    int p, bp, q, d, bd;
    Vec x0;
    std::vector<int> flag;  // after one iteration
    Vec fixed;              // the value of each fixed parameter
  };
  const std::vector<Case> cases = {
      {"AR near the upper bound: 0.99", 1, 0, 1, 1, 1, {0.98, 0.2}, {1, 0}, {0.99, 0}},
      {"MA near the upper bound: the bound", 1, 0, 1, 1, 1, {0.2, 0.98}, {0, 1}, {0, 0.99}},
      {"MA near the lower bound: the bound", 1, 0, 1, 1, 1, {0.2, -0.985}, {0, 1}, {0, -0.99}},
      {"regular AR low, d 1: one at -1", 2, 0, 0, 1, 1, {-0.985, -0.985}, {1, 0}, {-1.0, 0}},
      {"regular AR low, d 0: two", 2, 0, 0, 0, 1, {-0.985, -0.985}, {1, 1}, {-1.0, -1.0}},
      {"regular AR low, d 2: none", 2, 0, 0, 2, 1, {-0.985, -0.985}, {0, 0}, {0, 0}},
      {"seasonal AR low, bd 1: free", 0, 1, 1, 1, 1, {-0.985, 0.2}, {0, 0}, {0, 0}},
      {"seasonal AR low, bd 0: -1", 0, 1, 1, 1, 0, {-0.985, 0.2}, {1, 0}, {-1.0, 0}},
  };
  for (const Case& c : cases) {
    armfix::setmdl(c.p, c.bp, c.q, 0, 4, 0, gasw);
    Srch s(c.x0);
    s.maxit = 2;
    s.d = c.d;
    s.bd = c.bd;
    s.run();
    EXPECT_EQ(s.rc, 0) << c.what;
    int nf = 0;
    for (int i = 1; i <= s.npar; ++i) {
      const auto ui = static_cast<size_t>(i);
      EXPECT_EQ(s.flag[ui], c.flag[ui - 1]) << c.what << " " << i;
      if (c.flag[ui - 1] != 1) continue;
      ++nf;
      EXPECT_EQ(s.x[ui], c.fixed[ui - 1]) << c.what;
      if (std::all_of(c.flag.begin(), c.flag.end(), [](int f) { return f == 1; })) continue;  // all fixed: no statistics
      // A fixed parameter carries 100.0 in se and in its row and column.
      EXPECT_EQ(s.se[ui], 100.0) << c.what;
      for (int j = 1; j <= s.npar; ++j) {
        EXPECT_EQ(s.cor(i, j), 100.0) << c.what;
        EXPECT_EQ(s.cor(j, i), 100.0) << c.what;
      }
    }
    EXPECT_EQ(s.nfix, nf == s.npar ? 1 : nf) << c.what;
  }
}

TEST(Search, AllParametersAtLimits) {
  hvtest::Capture cap(61);
  armfix::setmdl(1, 0, 0, 0, 4, 0, gasw);
  vrnstr.prtunt = 61;
  Srch s({0.985});
  s.prt = 1;
  s.run(false);
  EXPECT_EQ(s.rc, 0);
  EXPECT_EQ(s.nfix, 1);
  EXPECT_EQ(s.x[1], 0.99);
  EXPECT_NE(cap.text().find("  ALL PARAMETERS AT LIMITS"), std::string::npos);
  EXPECT_NE(cap.text().find("PARAMETER  1 FIXED"), std::string::npos);
}

TEST(Search, FlatCriterionUsesTheSmallestNormalValue) {
  // AR(1) on (0, 0, 0, 0, 1): the residuals do not depend on phi, so A =
  // 0 and the standard error is sqrt(sigma2 / 1e-6), sigma2 = 1 / 3.
  armfix::setmdl(1, 0, 0, 0, 4, 0, {0, 0, 0, 0, 1});
  Srch s({0.3});
  s.run();
  EXPECT_EQ(s.rc, 0);
  EXPECT_EQ(s.x[1], 0.3);
  EXPECT_NEAR(s.se[1], std::sqrt(1.0 / 3.0 / 1e-6), 1e-9);
}

TEST(Search, ExactFitLeavesTheStatistics) {
  armfix::setmdl(1, 0, 0, 0, 4, 0, {1.0, 0.5});
  Srch s({0.3});
  s.se[1] = -5.0;
  s.corr[1] = -5.0;
  s.run();
  EXPECT_EQ(s.rc, 0);
  EXPECT_EQ(s.se[1], -5.0);
  EXPECT_EQ(s.corr[1], -5.0);
  EXPECT_NEAR(s.x[1], 0.5, 1e-9);
}

TEST(Search, DegenerateNormalMatrix) {
  hvtest::Capture cap(61);
  vrnstr.prtunt = 61;
  struct Case {
    double off;
    std::string text, err;
  };
  const std::vector<Case> cases = {
      {1.0, "\n MODEL DEGENERATE - DET < 0\n", "SEARCH : Model degenerate DET(A) <=0"},
      {1.0 - 1e-11,
       "\n MODEL DEGENERATE - DIAGONAL ELEMENT   2 SMALL\n\n ELEMENT   2       0.000000\n",
       "SEARCH : Model degenerate Diagonal Element too small"},
  };
  for (const Case& c : cases) {
    std::array<double, 101> a{};
    a[1] = a[12] = 1.0;
    a[2] = a[11] = c.off;
    int ier = 0;
    std::string txt;
    const std::string before = cap.text();
    EXPECT_FALSE(nrminv(a.data(), 2, false, false, ier, txt));
    EXPECT_EQ(ier, 1);
    EXPECT_EQ(txt, c.err + std::string(180 - c.err.size(), ' '));
    EXPECT_EQ(cap.text().substr(before.size()), c.text);
  }
  // A regular matrix: the inverse.
  std::array<double, 101> a{};
  a[1] = a[12] = 1.0;
  a[2] = a[11] = 0.5;
  int ier = 0;
  std::string txt;
  EXPECT_TRUE(nrminv(a.data(), 2, true, false, ier, txt));
  EXPECT_NEAR(a[1], 4.0 / 3.0, 1e-15);
  EXPECT_NEAR(a[2], -2.0 / 3.0, 1e-15);
  EXPECT_NEAR(a[11], -2.0 / 3.0, 1e-15);
  // Through the search: two parameters with the same Jacobian column
  // (phi(B) bphi(B) with mq 1 at 0), a degenerate exit from the start.
  armfix::setmdl(1, 1, 0, 0, 1, 0, gasw);
  Srch s({0.0, 0.0});
  s.run();
  EXPECT_EQ(s.ier, 1);
  EXPECT_EQ(s.txt.substr(0, 25), "SEARCH : Model degenerate");
  EXPECT_EQ(s.x[1], 0.0);
  EXPECT_EQ(s.x[2], 0.0);
}

TEST(Search, StepFraction) {
  const double lo[3] = {0, -1, -1}, up[3] = {0, 1, 1}, xc[3] = {0, 0, 0.5};
  const int fl[3] = {0, 0, 0}, fx[3] = {0, 1, 0};
  double fr = 0.0;
  const double xt[3] = {0, 2.0, 0.0};
  stpfrc(2, xt, xc, fl, lo, up, fr);
  EXPECT_DOUBLE_EQ(fr, 0.5);
  stpfrc(2, xt, xc, fx, lo, up, fr);  // a fixed parameter is not bounded
  EXPECT_DOUBLE_EQ(fr, 1.0);
  const double xu[3] = {0, 0.0, -2.0};
  stpfrc(2, xu, xc, fl, lo, up, fr);
  EXPECT_DOUBLE_EQ(fr, 0.6);
}

TEST(Search, CoefficientStandardErrors) {
  // The delta method on c1 = x1 (1 - x2), c2 = x2 with V diagonal.
  std::array<double, 101> v{};
  v[1 + 0 * 10] = 0.04;
  v[2 + 1 * 10] = 0.01;
  v[2 + 0 * 10] = 0.005;  // the lower triangle is read
  v[1 + 1 * 10] = 99.0;   // the upper one is not
  const double x[3] = {0, 0.5, 0.2};
  double se[4] = {};
  polsec(x, v.data(), 2, se, 1, 2);
  EXPECT_NEAR(se[1], std::sqrt(0.64 * 0.04 + 0.25 * 0.01 - 2 * 0.5 * 0.8 * 0.005), 1e-15);
  EXPECT_NEAR(se[2], 0.1, 1e-15);
  // Degree 3: the gradient of c1 = (t1 + t2) / 2 at x, by central
  // differences of the closed form.
  std::array<double, 101> w{};
  for (int i = 1; i <= 3; ++i) w[static_cast<size_t>(i + (i - 1) * 10)] = 0.01 * i;
  const double y[4] = {0, 0.3, -0.2, 0.4};
  polsec(y, w.data(), 3, se, 1, 3);
  auto c1 = [](double a, double b, double c) {
    return ((2 * a - 1) * (1 - c) + ((a + 1) * (b + 1) - 1) * (c + 1)) / 2;
  };
  const double h = 1e-6;
  const double g1 = (c1(0.3 + h, -0.2, 0.4) - c1(0.3 - h, -0.2, 0.4)) / (2 * h);
  const double g2 = (c1(0.3, -0.2 + h, 0.4) - c1(0.3, -0.2 - h, 0.4)) / (2 * h);
  const double g3 = (c1(0.3, -0.2, 0.4 + h) - c1(0.3, -0.2, 0.4 - h)) / (2 * h);
  EXPECT_NEAR(se[1], std::sqrt(g1 * g1 * 0.01 + g2 * g2 * 0.02 + g3 * g3 * 0.03), 1e-8);
  auto c2 = [](double a, double b, double c) {
    return ((2 * a - 1) * (1 - c) - ((a + 1) * (b + 1) - 1) * (c + 1)) / 2;
  };
  const double k1 = (c2(0.3 + h, -0.2, 0.4) - c2(0.3 - h, -0.2, 0.4)) / (2 * h);
  const double k2 = (c2(0.3, -0.2 + h, 0.4) - c2(0.3, -0.2 - h, 0.4)) / (2 * h);
  const double k3 = (c2(0.3, -0.2, 0.4 + h) - c2(0.3, -0.2, 0.4 - h)) / (2 * h);
  EXPECT_NEAR(se[2], std::sqrt(k1 * k1 * 0.01 + k2 * k2 * 0.02 + k3 * k3 * 0.03), 1e-8);
  EXPECT_NEAR(se[3], std::sqrt(0.03), 1e-15);
}

// c(1 .. k) of a factor from its parameters (the closed form).
Vec coefs(const Vec& x) {
  if (x.size() <= 1) return x;
  if (x.size() == 2) return {x[0] * (1.0 - x[1]), x[1]};
  const double t1 = (2 * x[0] - 1) * (1 - x[2]), t2 = ((x[0] + 1) * (x[1] + 1) - 1) * (x[2] + 1);
  return {(t1 + t2) / 2, (t1 - t2) / 2, x[2]};
}

TEST(Search, SpiralAndSteepestDescentPaths) {
  // Starting values far from the estimate make the Taylor point fail:
  // the spiral (AR(3) with a seasonal MA) and, for an MA(3) with a
  // seasonal MA, the interpolations, an adopted lambda and the steepest
  // descent.  The spiral path reaches the estimate of a start from which
  // every Taylor point succeeds, and every search ends with the exact
  // criterion of its estimates (dense) below that of its start.
  hvtest::Capture cap(61);
  struct Case {
    int p, q;
    Vec x0, xnear;  // a far start; a start near the estimate (or empty)
    std::vector<const char*> traced;
  };
  const std::vector<Case> cases = {
      {3, 0, {-0.9, 0.45, 0.45, 0.45}, {0.5, -0.25, -0.25, -0.25}, {"SPIRAL NUMBER"}},
      {0, 3, {-0.9, 0.45, 0.45, 0.45}, {}, {"SPIRAL NUMBER", "LAMBDA ADOPTED", "INTERPOLATION ALONG", "STEEPEST DESCENT"}},
  };
  for (const Case& c : cases) {
    auto crit = [&c](const double* x) {
      const Vec reg(x + 1, x + 4), sea(x + 4, x + 5);
      const Vec ar = c.p ? armfix::fullp(coefs(reg), {}, 12) : Vec{0.0};
      const Vec ma = armfix::fullp(c.q ? coefs(reg) : Vec{}, coefs(sea), 12);
      const armfix::Dense d = armfix::dense(ddw, ar, ma);
      return d.quad * std::pow(d.det, 1.0 / d.n);
    };
    armfix::setmdl(c.p, 0, c.q, 1, 12, 0, ddw);
    vrnstr.prtunt = 61;
    Srch s(c.x0);
    s.prt = 1;
    const size_t n0 = cap.text().size();
    s.run(false);
    const std::string t = cap.text().substr(n0);
    ASSERT_EQ(s.ier, 0);
    for (const char* w : c.traced) EXPECT_NE(t.find(w), std::string::npos) << c.p << " " << w;
    std::array<double, 11> x0{};
    for (size_t i = 0; i < c.x0.size(); ++i) x0[i + 1] = c.x0[i];
    const double f = crit(s.x.data());
    EXPECT_NEAR(s.ssq, f, 1e-9 * f);
    EXPECT_LT(f, crit(x0.data()));
    if (c.xnear.empty()) continue;
    armfix::setmdl(c.p, 0, c.q, 1, 12, 0, ddw);
    Srch n(c.xnear);
    n.prt = 1;
    const size_t n1 = cap.text().size();
    n.run(false);
    EXPECT_EQ(cap.text().find("SPIRAL", n1), std::string::npos);
    for (int i = 1; i <= 4; ++i) EXPECT_NEAR(s.x[static_cast<size_t>(i)], n.x[static_cast<size_t>(i)], 0.005) << i;
  }
}

}  // namespace
