// Part 2 of the module's report (the model and the factorisation of its
// AR polynomial) and the models of the component estimators as formulas,
// their root tables and the forecast tables' templates.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "capture.h"
#include "core/runrec.h"
#include "platform/fmtio.h"
#include "vorne/vrnest.h"
#include "vorne/vrnstr.h"

namespace {

std::vector<std::string> split(const std::string& t) {
  std::vector<std::string> l;
  std::istringstream s(t);
  for (std::string x; std::getline(s, x);) {
    while (!x.empty() && x.back() == ' ') x.pop_back();
    l.push_back(x);
  }
  return l;
}

bool has(const std::vector<std::string>& l, const std::string& x) {
  return std::find(l.begin(), l.end(), x) != l.end();
}

std::size_t at(const std::vector<std::string>& l, const std::string& x) {
  return static_cast<std::size_t>(std::find(l.begin(), l.end(), x) - l.begin());
}

class Estim : public ::testing::Test {
 protected:
  void SetUp() override {
    hv::inirun();
    hv::vrnrst();
    cap.reset();
    cap = std::make_unique<hvtest::Capture>(48);
    hv::vrnstr.prtunt = cap->unit();
  }
  void TearDown() override {
    cap.reset();
    hv::vrnrst();
    hv::inirun();
  }
  std::vector<std::string> out() const { return split(cap->text()); }
  std::unique_ptr<hvtest::Capture> cap;
};

TEST_F(Estim, DerivationOpening) {
  std::vector<double> th(19, 0.0);
  for (int i = 1; i <= 18; ++i) th[static_cast<std::size_t>(i)] = i == 1 ? 1.0 : -0.5;
  const double one[] = {0, 1};
  hv::prdrvm(0, cap->unit(), "Airline passengers", 0, 1, 1, 0, 1, 1, {th.data(), 18}, {one, 1},
             {one, 1}, {one, 1});
  const auto l = out();
  EXPECT_EQ(l[1], " PART 2 : DERIVATION OF THE MODELS FOR THE COMPONENTS AND ESTIMATORS");
  EXPECT_EQ(l[2], " " + std::string(67, '-'));
  EXPECT_TRUE(has(l, " SERIES TITLE: Airline passengers"));
  EXPECT_TRUE(has(l, " (0,1,1)(0,1,1)"));
  EXPECT_TRUE(has(l, " PARAMETER VALUES : COEFFIC. OF POLYNOMIALS IN B OF THE MODEL (TRUE SIGNS)"));
  // 18 coefficients: 16 on the first line, 2 on the second.
  const std::size_t k = at(l, " THETA PARAMETERS");
  ASSERT_LT(k + 2, l.size());
  EXPECT_EQ(l[k + 1].substr(0, 15), "  1.00  -0.50  ");
  EXPECT_EQ(l[k + 2], "-0.50  -0.50");  // the repeated group only, as the format reverts

  SetUp();
  hv::prdrvm(1, cap->unit(), "x", 0, 1, 1, 0, 1, 1, {th.data(), 2}, {one, 1}, {one, 1}, {one, 1});
  EXPECT_EQ(cap->text(), "");
}

TEST_F(Estim, Factorisation) {
  const float mk = 99.99f;
  const double st[] = {0, 1, -0.5, mk};  // marked: may have a unit root
  const double ns[] = {0, 1, -1, 0};
  const double ar[] = {0, 1, -1.5, 0.5, 0};
  std::vector<double> tot(15, 0.1);
  const hv::Vfact tc{{st, 2}, {ns, 2}, {ar, 3}}, empty{};
  hv::prarfc(0, cap->unit(), 0, 14, {ar, 3}, tc, empty, empty, empty, {tot.data(), 14}, "TRANSITORY");
  auto l = out();
  EXPECT_TRUE(has(l, " NUMERATOR OF THE MODEL (TOTAL MOVING AVERAGE POLYNOMIAL)"));
  EXPECT_TRUE(has(l, " " + std::string(56, '-')));
  const std::size_t k = at(l, " STATIONARY AUTOREGRESSIVE TREND-CYCLE");
  ASSERT_LT(k + 3, l.size());
  EXPECT_EQ(l[k + 1], "  1.0000 -0.5000");
  EXPECT_EQ(l[k + 2], " WARNING:");
  EXPECT_EQ(l[k + 3], " Stationary Autoregressive Trend-Cycle MAY HAVE UNIT ROOT");
  // An empty factor: its heading and an empty line.
  const std::size_t t = at(l, " STATIONARY AUTOREGRESSIVE TRANSITORY COMPONENT");
  ASSERT_LT(t + 1, l.size());
  EXPECT_EQ(l[t + 1], "");
  EXPECT_TRUE(has(l, " AUTOREGRESSIVE TRANSITORY COMP."));
  // 14 coefficients of the total AR polynomial wrap after 12.
  const std::size_t d = at(l, " TOTAL DENOMINATOR (TOTAL AUTOREGRESSIVE POLYOMIAL)");
  ASSERT_LT(d + 3, l.size());
  EXPECT_EQ(l[d + 3], "  0.1000  0.1000");
  EXPECT_FALSE(has(l, " WARNING: DIMENSION PROBLEM"));

  // Fixed parameters: no unit-root warning.
  SetUp();
  hv::prarfc(0, cap->unit(), 2, 14, {ar, 3}, tc, empty, empty, empty, {tot.data(), 14}, "TRANSITORY");
  EXPECT_FALSE(has(out(), " WARNING:"));

  // noprint: only the dimension warning.
  SetUp();
  hv::prarfc(1, cap->unit(), 0, 13, {ar, 3}, tc, empty, empty, empty, {tot.data(), 14}, "TRANSITORY");
  EXPECT_EQ(cap->text(), " WARNING: DIMENSION PROBLEM\n");
}

TEST_F(Estim, SaSeriesOfARandomWalkModel) {
  // theta (1, -0.5), d 1, no component polynomials, K 1.
  const double th[] = {0, 1, -0.5};
  const double g[] = {0, 1};
  hv::Vcmpmd cm;
  cm.theta = {th, 2};
  std::array<hv::Vestc, 6> est{};
  for (auto& e : est) e.g = g;
  est[4].k = 1.0;
  est[4].kr = 0.25;
  hv::presmd(12, 1, 0, 0, cm, est);
  const auto l = out();
  EXPECT_TRUE(has(l, "    ARIMA MODEL FOR ESTIMATORS"));
  EXPECT_TRUE(has(l, "      1. SA SERIES [n(t)]"));
  EXPECT_TRUE(has(l, "        (1) HISTORICAL ESTIMATOR"));
  EXPECT_TRUE(has(l, "        (1-0.5000F)(1-B)N(t)=KNa(t)"));
  EXPECT_TRUE(has(l, "        KN=  1.000000"));
  EXPECT_TRUE(has(l, "        (1-B)N(t|t)=KcNa(t)"));
  EXPECT_TRUE(has(l, "        (1-0.5000F)R(t|t)=KrN Fa(t)"));
  EXPECT_TRUE(has(l, "        KrN=  0.250000"));
  EXPECT_FALSE(has(l, "     MA ROOTS of concurrent estimator"));
  // d = 1: the trend-cycle follows as number 2; no seasonal (bd 0, no
  // AR), no transitory, no irregular (K 0).
  EXPECT_TRUE(has(l, "      2. TREND-CYCLE COMPONENT [P(t)]"));
  EXPECT_FALSE(has(l, "      3. SEASONAL COMPONENT [S(t)]"));
  EXPECT_EQ(std::count_if(l.begin(), l.end(), [](const std::string& s) { return s.rfind("      3.", 0) == 0; }), 0);
  EXPECT_FALSE(hv::runctl.errflg);
}

TEST_F(Estim, ComponentsNumberedAsPrinted) {
  const double th[] = {0, 1, -0.5};
  const double sar[] = {0, 1, 1, 1, 1};   // seasonal AR of a quarterly model
  const double tar[] = {0, 1, -0.3};
  const double g[] = {0, 2, 1, 0.5};     // concurrent MA 2 + B + 0.5 B^2
  const double r[] = {0, 0.4};
  hv::Vcmpmd cm;
  cm.theta = {th, 2};
  cm.sar = {sar, 4};
  cm.tar = {tar, 2};
  std::array<hv::Vestc, 6> est{};
  for (auto& e : est) {
    e.g = g;
    e.k = 1.0;
  }
  est[4].ng = 2;
  est[3].r = r;
  est[3].nr = 1;
  hv::presmd(4, 0, 0, 1, cm, est);
  const auto l = out();
  // No trend-cycle (no difference, no AR): the seasonal component is 2.
  EXPECT_TRUE(has(l, "      2. SEASONAL COMPONENT [S(t)]"));
  EXPECT_TRUE(has(l, "      3.  TD.stochastic [TDs(t)]"));
  EXPECT_TRUE(has(l, "      4. IRREGULAR COMPONENT [U(t)]"));
  // The stochastic trading day's AR moves to the SA series' forward side.
  EXPECT_TRUE(has(l, "        (1-0.5000F)N(t)=KN(1+F+F^2+F^3)(1-0.3000F)a(t)"));
  EXPECT_TRUE(has(l, "        (1-0.5000F)R(t|t)=KrTDs F(1-0.4000F)a(t)"));
  // The SA series' concurrent MA (ng 2) has a root table.
  EXPECT_TRUE(has(l, "        N(t|t)=KcN(1+ 0.5000B+ 0.2500B^2)a(t)"));
  EXPECT_TRUE(has(l, "        KcN=  2.000000"));
  EXPECT_TRUE(has(l, "     MA ROOTS of concurrent estimator"));
  EXPECT_FALSE(hv::runctl.errflg);
}

TEST_F(Estim, RootTable) {
  const double re[] = {0, -0.5, 0.3, 0.0, 0.0};
  const double im[] = {0, 0.0, 0.0, 0.5, -0.5};
  const double mod[] = {0, 0.5, 0.3, 0.5, 0.5};
  const double arg[] = {0, 180.0, 0.0, 90.0, -90.0};
  hv::prcrts(re, im, mod, arg, 4, "MA ROOTS of concurrent estimator");
  const auto l = out();
  ASSERT_EQ(l.size(), 8u);  // two empty lines, title, rule, heads, three roots
  EXPECT_EQ(l[2], "     MA ROOTS of concurrent estimator");
  EXPECT_EQ(l[3], "     " + std::string(57, '-'));
  EXPECT_EQ(l[4], "    REAL PART    IMAGINARY PART     MODULUS        ARGUMENT    PERIOD");
  EXPECT_EQ(l[5], "       -0.500          0.000           0.500        180.000     2.0");
  EXPECT_EQ(l[6], "        0.300          0.000           0.300          0.000      -");
  EXPECT_EQ(l[7], "        0.000          0.500           0.500         90.000       4.000");
}

TEST_F(Estim, ForecastTemplates) {
  const int counts[] = {10, 5, 4, 5, 4};
  for (int kind = 0; kind <= 4; ++kind) {
    std::array<std::string, 11> p{};
    ASSERT_EQ(hv::vornfm(p, kind), counts[kind]);
    std::string t;
    for (int i = 1; i <= counts[kind]; ++i) {
      EXPECT_EQ(p[static_cast<std::size_t>(i)].size(), 12u);
      std::string s = p[static_cast<std::size_t>(i)];
      while (!s.empty() && s.back() == ' ') s.pop_back();
      t += s == "N" ? "2" : s;
    }
    EXPECT_TRUE(hv::fmtvalid(t)) << t;
  }
  std::array<std::string, 11> p{};
  EXPECT_EQ(hv::vornfm(p, 5), 0);
  EXPECT_EQ(p[1], "");
}

}  // namespace
