/*
** The Levenberg-Marquardt search on closed-form objectives (the
** Rosenbrock function as residuals), its input check, limits and codes;
** covar on a rank-deficient factor; the outer convergence test.
*/
#include <array>
#include <cmath>
#include <string>
#include <utility>

#include <gtest/gtest.h>

#include "estfix.h"
#include "records/rgmodel.h"
#include "regarima/estim.h"

namespace {

using namespace hv;

int calls = 0;
int fail_after = -1;  // the call after which the objective answers -1

// Rosenbrock's function as two residuals: 10 (x2 - x1^2), 1 - x1.
void rosen(int& m, int, double* x, double* f, bool, bool, int& iflag, bool) {
  ++calls;
  if (fail_after >= 0 && calls > fail_after) {
    iflag = -1;
    return;
  }
  m = 2;
  f[1] = 10.0 * (x[2] - x[1] * x[1]);
  f[2] = 1.0 - x[1];
}

// A residual that no step can reduce, beside one of slope c: the
// reduction and its prediction fall below the precision at once.
double slope = 0.0;
void flat(int& m, int, double* x, double* f, bool, bool, int&, bool) {
  ++calls;
  m = 2;
  f[1] = slope * x[1];
  f[2] = 1.0;
}

// A residual of 1 at the start and 10 anywhere else: every trial step
// fails and the trust region shrinks to the precision of x.
void spike(int& m, int, double* x, double* f, bool, bool, int&, bool) {
  ++calls;
  m = 2;
  f[1] = x[1] == 3.0 ? 1.0 : 10.0;
  f[2] = 0.0;
}

class Lmfit : public estfix::EstTest {
 protected:
  void SetUp() override {
    estfix::EstTest::SetUp();
    calls = 0;
    fail_after = -1;
    // Two free slots for putprm: an AR(2) model.
    model(2, 0, 0, 0, 0, 0, 12, true, true, std::vector<double>(40, 1.0));
  }
  std::array<double, 3> x{0.0, -1.2, 1.0};
  std::array<double, 3> fvec{}, diag{}, qtf{}, wa1{}, wa2{}, wa3{}, wa4{};
  std::array<int, 3> ipvt{};
  std::array<double, 2 * 2 + 1> fjac{};
  int info = -9, nlitr = 0, nfev = 0;
  void run(int m, int n, int maxfev, double ftol = 1e-10) {
    lmfit(rosen, nullptr, m, n, x.data(), fvec.data(), false, false, ftol, 0.0, 0.0, maxfev, 0.0,
          diag.data(), 1, 100.0, 0, info, nlitr, nfev, fjac.data(), 2, ipvt.data(), qtf.data(),
          wa1.data(), wa2.data(), wa3.data(), wa4.data(), nullptr);
  }
};

TEST_F(Lmfit, ConvergesToTheMinimum) {
  run(2, 2, 0);
  EXPECT_GE(info, 1);
  EXPECT_LE(info, 4);
  EXPECT_NEAR(x[1], 1.0, 1e-6);
  EXPECT_NEAR(x[2], 1.0, 1e-6);
  EXPECT_EQ(nfev, calls);
  EXPECT_GT(nlitr, 5);
  // The model holds the last accepted point.
  EXPECT_EQ(free_coefs(), (std::vector<double>{x[1], x[2]}));
}

TEST_F(Lmfit, ImproperInput) {
  run(2, 0, 0);
  EXPECT_EQ(info, 0);
  run(1, 2, 0);
  EXPECT_EQ(info, 0);
  run(2, 2, -1);
  EXPECT_EQ(info, 0);
  EXPECT_EQ(calls, 0);
}

TEST_F(Lmfit, StepLimitCountsFromTheCarriedCounter) {
  nlitr = 25;
  run(2, 2, 30);
  EXPECT_EQ(info, 5);
  EXPECT_EQ(nlitr, 30);
}

TEST_F(Lmfit, EvaluationLimit) {
  // maxfev 1: the step bound stops after one accepted step; with 0 only
  // (n + 1) 200 evaluations bound the search, which converges first.
  run(2, 2, 1);
  EXPECT_EQ(info, 5);
  EXPECT_EQ(nlitr, 1);
}

TEST_F(Lmfit, NegativeFlagBecomesTheCode) {
  fail_after = 4;
  run(2, 2, 0);
  EXPECT_EQ(info, -1);
}

// No further improvement: 6 (reduction below the precision), 8 (the
// residuals orthogonal to the Jacobian to the precision) and 7 (the trust
// region below the precision of x).
TEST_F(Lmfit, NoFurtherImprovement) {
  for (auto [c, code] : {std::pair{1e-9, 6}, std::pair{1e-19, 8}}) {
    slope = c;
    x[1] = 1.0;
    nlitr = 0;
    lmfit(flat, nullptr, 2, 1, x.data(), fvec.data(), false, false, 0.0, 0.0, 0.0, 0, 0.0, diag.data(), 1,
          100.0, 0, info, nlitr, nfev, fjac.data(), 2, ipvt.data(), qtf.data(), wa1.data(),
          wa2.data(), wa3.data(), wa4.data(), nullptr);
    EXPECT_EQ(info, code) << c;
  }
  x[1] = 3.0;
  nlitr = 0;
  lmfit(spike, nullptr, 2, 1, x.data(), fvec.data(), false, false, 0.0, 0.0, 0.0, 0, 0.0, diag.data(), 1,
        100.0, 0, info, nlitr, nfev, fjac.data(), 2, ipvt.data(), qtf.data(), wa1.data(),
        wa2.data(), wa3.data(), wa4.data(), nullptr);
  EXPECT_EQ(info, 7);
  EXPECT_EQ(nlitr, 0);
  EXPECT_EQ(x[1], 3.0);
}

TEST_F(Lmfit, CovarianceOfADeficientFactor) {
  // R = [2 1 3; 0 0 1; 0 0 4], identity pivots: rank 1.
  std::array<double, 10> r{0, 2, 0, 0, 1, 0, 0, 3, 1, 4};
  std::array<int, 4> pv{0, 1, 2, 3};
  std::array<double, 4> wa{};
  int status = -1;
  covar(3, r.data(), 3, pv.data(), 1e-8, wa.data(), status);
  EXPECT_EQ(status, 1);
  EXPECT_NEAR(r[1], 0.25, 1e-15);
  for (int k : {2, 3, 4, 5, 6, 7, 8, 9}) EXPECT_EQ(r[static_cast<std::size_t>(k)], 0.0) << k;
  // Full rank: (R'R)^-1 of an upper triangle with a pivot swap.
  std::array<double, 5> r2{0, 2, 0, 1, 1};  // R = [2 1; 0 1], columns swapped
  std::array<int, 3> pv2{0, 2, 1};
  covar(2, r2.data(), 2, pv2.data(), 0.0, wa.data(), status);
  EXPECT_EQ(status, 0);
  // (R'R)^-1 = [0.5 -0.5; -0.5 1] in pivoted order, so the original
  // order has 1 first.
  EXPECT_NEAR(r2[1], 1.0, 1e-15);
  EXPECT_NEAR(r2[4], 0.5, 1e-15);
  EXPECT_NEAR(r2[2], -0.5, 1e-15);
  std::array<double, 2> r3{0, 0.0};
  std::array<int, 2> pv3{0, 1};
  covar(1, r3.data(), 1, pv3.data(), 0.0, wa.data(), status);
  EXPECT_EQ(status, NOTSET);
}

TEST_F(Lmfit, OuterTest) {
  bool estok = false;
  int esterr = 0;
  EXPECT_EQ(stpitr(true, 100.0, 1e-5, 0, 0, 10, estok, esterr, false), 1);
  EXPECT_TRUE(estok);
  // The deviance rose from 100 to 101: the warning, and on.
  EXPECT_EQ(stpitr(true, 101.0, 1e-5, 2, 0, 10, estok, esterr, false), 1);
  const std::string o = out.text();
  EXPECT_NE(o.find("\n WARNING:  Deviance value increased during likelihood maximization\n"
                   "           by     0.100000000000000E+01 from      0.10000000000000E+03.\n"),
            std::string::npos)
      << o;
  EXPECT_EQ(esterr, 0);
  // Converged: the relative change below tol.
  EXPECT_EQ(stpitr(true, 101.0 * (1 - 1e-7), 1e-5, 3, 0, 10, estok, esterr, false), 0);
  EXPECT_EQ(esterr, 0);
  // A tolerance below twice the precision on the third iteration.
  EXPECT_EQ(stpitr(true, 50.0, 1e-20, 3, 0, 10, estok, esterr, false), 0);
  EXPECT_EQ(esterr, 14);
  EXPECT_FALSE(estok);
  // A deviance below the precision.
  esterr = 0;
  EXPECT_EQ(stpitr(false, 1e-17, 1e-5, 4, 0, 10, estok, esterr, false), 0);
  EXPECT_EQ(esterr, 15);
  EXPECT_TRUE(estok);
  // The step limit.
  EXPECT_EQ(stpitr(false, 1.0, 1e-5, 0, 10, 10, estok, esterr, false), 0);
  EXPECT_EQ(esterr, 5);
  EXPECT_FALSE(estok);
  // Silent re-runs write the warning to the error file only.
  stpitr(false, 100.0, 1e-5, 0, 0, 10, estok, esterr, true);
  const std::string before = out.text();
  stpitr(true, 200.0, 1e-5, 2, 0, 10, estok, esterr, true);
  EXPECT_EQ(out.text(), before);
  EXPECT_NE(err.text().find("Deviance value increased"), std::string::npos);
}

}  // namespace
