/*
** Starting values: the parameter vector, the admissibility checks with
** their messages and abort-or-continue behaviour, the pull of an MA
** factor inside the unit circle on later calls, and the Hannan-Rissanen
** regression on a series that follows its model exactly.
*/
#include <array>
#include <cmath>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "estfix.h"
#include "records/acfst.h"
#include "records/rgmodel.h"
#include "regarima/estim.h"

namespace {

using namespace hv;

class Setmdl : public estfix::EstTest {
 protected:
  std::array<double, PLAG + 1> x{};
  void ma1(double th, bool exar = true) {
    model(0, 1, 1, 0, 0, 0, 12, exar, true, std::vector<double>(40, 1.0));
    coefs({th});
  }
};

TEST_F(Setmdl, NoFactorsNoTest) {
  model(0, 1, 0, 0, 0, 0, 12, true, true, std::vector<double>(40, 1.0));
  bool lfail = false;
  setmdl(x.data(), lfail);
  EXPECT_EQ(rgmdsc.nestpa, 0);
  EXPECT_FALSE(runctl.errflg);
  EXPECT_EQ(err.text(), "");
}

TEST_F(Setmdl, ParameterVectorLeavesFixedOut) {
  model(1, 1, 1, 0, 1, 1, 12, true, true, std::vector<double>(40, 1.0));
  coefs({0.3, 0.4, 0.5});
  // The nonseasonal MA slot fixed.
  const int s = rgmdsc.fptr[static_cast<std::size_t>(rgmdsc.kptr[2] - 1)];
  rgmdsc.armfix[static_cast<std::size_t>(s)] = true;
  bool lfail = false;
  setmdl(x.data(), lfail);
  EXPECT_EQ(rgmdsc.nestpa, 2);
  EXPECT_EQ(x[1], 0.3);
  EXPECT_EQ(x[2], 0.5);
  // putprm puts x back into the free slots only.
  x[1] = 0.1;
  x[2] = 0.2;
  putprm(x.data());
  EXPECT_EQ(free_coefs(), (std::vector<double>{0.1, 0.2}));
  EXPECT_EQ(rgmnum.armcof[static_cast<std::size_t>(s)], 0.4);
}

TEST_F(Setmdl, MaInsideStopsTheRun) {
  ma1(1.2);
  bool lfail = false;
  setmdl(x.data(), lfail);
  EXPECT_TRUE(runctl.errflg);
  const std::string msg =
      "\n ERROR: Nonseasonal MA polynomial with initial parameters is noninvertible\n"
      "        with root(s) inside the unit circle. RESPECIFY model with\n"
      "        different initial parameters.\n\n";
  EXPECT_NE(screen.text().find(msg), std::string::npos) << screen.text();
  EXPECT_NE(err.text().find(msg), std::string::npos);
  EXPECT_EQ(out.text().find("ERROR"), std::string::npos);  // this one not on the output
  EXPECT_NE(out.text().find(" Nonseasonal MA Roots\n"), std::string::npos);
}

TEST_F(Setmdl, MaInsideHandedBack) {
  ma1(1.2);
  bool lfail = true;
  setmdl(x.data(), lfail);
  EXPECT_FALSE(lfail);
  EXPECT_FALSE(runctl.errflg);
  EXPECT_EQ(screen.text(), "");
  EXPECT_EQ(out.text(), "");
  EXPECT_NE(err.text().find("is noninvertible"), std::string::npos);
}

// Two calls within one specification: on the circle the first is an
// error, the later one pulls theta to 0.9 silently; 0.96 becomes 0.864.
TEST_F(Setmdl, FirstCallAndLaterCalls) {
  ma1(1.0);
  bool lfail = true;
  setmdl(x.data(), lfail);
  EXPECT_FALSE(lfail);
  EXPECT_NE(err.text().find("with root(s) on the unit circle. RESPECIFY model with"), std::string::npos);
  const std::string e1 = err.text();
  lfail = false;
  setmdl(x.data(), lfail);
  EXPECT_FALSE(runctl.errflg);
  EXPECT_NEAR(free_coefs()[0], 0.9, 1e-15);
  EXPECT_NEAR(x[1], 0.9, 1e-15);
  EXPECT_EQ(err.text(), e1);
  coefs({0.96});
  setmdl(x.data(), lfail);
  EXPECT_NEAR(free_coefs()[0], 0.864, 1e-15);
  // A fixed factor is never changed.
  coefs({0.96});
  rgmdsc.armfix[static_cast<std::size_t>(rgmdsc.fptr[static_cast<std::size_t>(rgmdsc.kptr[2] - 1)])] = true;
  setmdl(x.data(), lfail);
  EXPECT_EQ(rgmnum.armcof[static_cast<std::size_t>(rgmdsc.fptr[static_cast<std::size_t>(rgmdsc.kptr[2] - 1)])], 0.96);
  // The next specification's run starts with a first call again.
  setmdl_reset();
  rgmdsc.armfix[static_cast<std::size_t>(rgmdsc.fptr[static_cast<std::size_t>(rgmdsc.kptr[2] - 1)])] = false;
  coefs({1.0});
  lfail = true;
  setmdl(x.data(), lfail);
  EXPECT_FALSE(lfail);
}

TEST_F(Setmdl, ArOnTheCircle) {
  // Conditional AR: a warning, the roots, and the estimation goes on.
  model(1, 0, 0, 0, 0, 0, 12, false, true, std::vector<double>(40, 1.0));
  coefs({1.0});
  bool lfail = false;
  setmdl(x.data(), lfail);
  EXPECT_FALSE(runctl.errflg);
  const std::string w =
      "\n WARNING: Nonseasonal AR polynomial with initial parameters is nonstationary\n"
      "          with root(s) on or inside the unit circle.  RESPECIFY the model\n"
      "          with different initial parameters.\n\n";
  EXPECT_NE(screen.text().find(w), std::string::npos);
  EXPECT_NE(out.text().find(w + " Nonseasonal AR Roots\n"), std::string::npos) << out.text();
  EXPECT_NE(err.text().find(w), std::string::npos);
  // Exact AR: an error that stops the run.
  model(1, 0, 0, 0, 0, 0, 12, true, true, std::vector<double>(40, 1.0));
  coefs({1.0});
  setmdl(x.data(), lfail);
  EXPECT_TRUE(runctl.errflg);
  EXPECT_NE(err.text().find("\n ERROR: Nonseasonal AR polynomial with initial parameters is nonstationary\n"
                            "          with root(s) on or inside the unit circle.  RESPECIFY the\n"
                            "          model with different initial parameters.\n"),
            std::string::npos);
}

// z(t) = 0.5 z(t-1) + 0.3 z(t-12) - 0.15 z(t-13) exactly: the regression
// on -z(t-1), -z(t-12), -z(t-13) gives (-0.5, -0.3, 0.15), and par takes
// the first two (the negatives of the store's coefficients).
TEST_F(Setmdl, HannanRissanenRegression) {
  const int n = 80;
  std::vector<double> z(n + 1, 0.0);
  for (int t = 1; t <= 13; ++t) z[static_cast<std::size_t>(t)] = std::sin(1.3 * t) + 0.2 * t;
  for (int t = 14; t <= n; ++t)
    z[static_cast<std::size_t>(t)] = 0.5 * z[static_cast<std::size_t>(t - 1)] + 0.3 * z[static_cast<std::size_t>(t - 12)] -
                                     0.15 * z[static_cast<std::size_t>(t - 13)];
  std::array<double, 10> par{};
  std::array<double, 4> r{};
  int nrow = 0, info = -1;
  acfsto.wrt = true;
  acfsto.acfvar = 1.0;
  hrinit(3, z.data(), r.data(), par.data(), 1, 1, 0, 0, 0, 2, 12, n, nrow, 0, info);
  EXPECT_EQ(info, 0);
  EXPECT_EQ(nrow, n - 13);
  EXPECT_NEAR(par[1], -0.5, 1e-8);
  EXPECT_NEAR(par[2], -0.3, 1e-8);
  // A regression on a constant series is singular.
  std::vector<double> c(n + 1, 1.0);
  hrinit(3, c.data(), r.data(), par.data(), 1, 1, 0, 0, 0, 2, 12, n, nrow, 0, info);
  EXPECT_EQ(info, 2);
}

// The long autoregression: with autocorrelations of an AR(1) of phi =
// 0.6 the recursion gives phi(1) = 0.6 and zero beyond, so the
// innovations are z(t) - 0.6 z(t-1), and an MA(1) regression on them is
// checked against the same regression built here.
TEST_F(Setmdl, HannanRissanenInnovations) {
  const int n = 60;
  std::vector<double> z(n + 1, 0.0);
  for (int t = 1; t <= n; ++t) z[static_cast<std::size_t>(t)] = std::sin(0.9 * t) + std::cos(0.31 * t * t);
  std::array<double, 5> r{0.0, 0.6, 0.36, 0.216, 0.1296};
  acfsto.wrt = true;
  acfsto.acfvar = 2.0;
  std::array<double, 10> par{};
  int nrow = 0, info = -1;
  hrinit(4, z.data(), r.data(), par.data(), 0, 0, 1, 0, 1, 0, 12, n, nrow, 0, info);
  ASSERT_EQ(info, 0);
  EXPECT_EQ(nrow, n - 1);
  // z(t) on a(t-1), a(t) = z(t) - 0.6 z(t-1) (a(1) = z(1)).
  std::vector<double> a(n + 1, 0.0);
  a[1] = z[1];
  for (int t = 2; t <= n; ++t) a[static_cast<std::size_t>(t)] = z[static_cast<std::size_t>(t)] - 0.6 * z[static_cast<std::size_t>(t - 1)];
  double sxy = 0.0, sxx = 0.0;
  for (int t = 2; t <= n; ++t) {
    sxy += a[static_cast<std::size_t>(t - 1)] * z[static_cast<std::size_t>(t)];
    sxx += a[static_cast<std::size_t>(t - 1)] * a[static_cast<std::size_t>(t - 1)];
  }
  EXPECT_NEAR(par[1], sxy / sxx, 1e-10);
}

}  // namespace
