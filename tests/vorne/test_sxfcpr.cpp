// The printing variant of the module's forecasts (sxfcpr): the forecasts
// and limits of an (0 1 1) model against its closed forms (forecast z(n) -
// theta a(n) at every horizon, psi-weights 1, 1 - theta, 1 - theta, ...),
// the tables of the transformed and the actual series, the cut to 45
// forecasts, and the silent computation.
#include <array>
#include <cmath>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "capture.h"
#include "vorne/armsto.h"
#include "vorne/sxfcst.h"
#include "vorne/vrnpar.h"
#include "vorne/vrnstr.h"

using namespace hv;

namespace {

// The rows of three numbers a table holds, in order.
std::vector<std::array<double, 3>> rows(const std::string& text) {
  // Headings and blank lines drop out because extraction of the first double fails on them; a line
  // counts only when it starts with three numbers.
  std::vector<std::array<double, 3>> r;
  std::istringstream in(text);
  std::string line;
  while (std::getline(in, line)) {
    std::istringstream l(line);
    std::array<double, 3> v{};
    if (l >> v[0] >> v[1] >> v[2]) r.push_back(v);
  }
  return r;
}

// Each test starts from the same (0 1 1) model. Part of it travels outside the argument list: the
// orders sit in the global armsto, so a test that changes the model must set them before calling
// sxfcpr. The arrays are read from index 1, and the forecasts land in z just past n.
class Sxfcpr : public ::testing::Test {
 protected:
  void SetUp() override {
    vrnrst();
    vrnpar = Vrnpar{};
    vrnpar.mq = 4;
    armsto.pstar = 0;
    armsto.qstar = 1;
    for (int t = 1; t <= n; ++t) {
      z[t] = 2.0 + 0.1 * t + 0.05 * ((t * 3) % 4);
      a[t] = 0.02 * (((t * 5) % 7) - 3);
    }
    thst[1] = theta;
  }
  static constexpr int n = 30;
  static constexpr double theta = 0.4, V = 0.01, mult = 1.96;
  std::array<double, PVSER + 1> z{}, a{};
  std::array<double, PVSTAR + 1> phist{}, thst{};
};

TEST_F(Sxfcpr, LevelsTableAgainstClosedForms) {
  hvtest::Capture cap(61);
  // An impossible count, so the check after the call shows that nf was set there.
  int nf = -1;
  sxfcpr(phist.data(), thst.data(), z.data(), n, 0.7, a.data(), n, V, 1, 1, 0, 0, 6, 0, mult,
         61, nf);
  ASSERT_EQ(nf, 6);
  const double f = z[n] - theta * a[n];  // no mean: imean 0 drops 0.7
  const std::string text = cap.text();
  EXPECT_NE(text.find("FORECAST OF ACTUAL SERIES"), std::string::npos);
  EXPECT_EQ(text.find("TRANSFORMED"), std::string::npos);
  const std::string head = std::string(17, ' ') + "LOWER LIMIT" + std::string(19, ' ') +
                           "FORECAST" + std::string(16, ' ') + "UPPER LIMIT\n";
  EXPECT_NE(text.find("\n" + head), std::string::npos);
  auto r = rows(text);
  ASSERT_EQ(r.size(), 6u);
  // Residuals past n are zero, so after the first horizon the moving-average term vanishes and the
  // forecast stays level.
  for (int k = 1; k <= 6; ++k) {
    EXPECT_NEAR(z[n + k], f, 1e-12) << k;
    EXPECT_EQ(a[n + k], 0.0);
    // For k = 2 this is sqrt(0.01 (1 + 0.36)) = 0.1166, giving limits 0.2286 either side of the
    // forecast.
    const double se = std::sqrt(V * (1 + (k - 1) * (1 - theta) * (1 - theta)));
    const auto& v = r[static_cast<std::size_t>(k - 1)];
    EXPECT_NEAR(v[0], f - mult * se, 1e-6) << k;
    EXPECT_NEAR(v[1], f, 1e-6) << k;
    EXPECT_NEAR(v[2], f + mult * se, 1e-6) << k;
  }
  EXPECT_DOUBLE_EQ(vrnfcs.fcvar, V);
}

TEST_F(Sxfcpr, LogarithmsGiveTheExponentialsToo) {
  hvtest::Capture cap(61);
  int nf = -1;
  sxfcpr(phist.data(), thst.data(), z.data(), n, 0.0, a.data(), n, V, 0, 1, 0, 0, 3, 0, mult,
         61, nf);
  const std::string text = cap.text();
  auto t = text.find("FORECAST OF TRANSFORMED SERIES"), u = text.find("FORECAST OF ACTUAL SERIES");
  // Both titles must be found before their order is compared: npos is the largest value, so a
  // missing second table would pass the comparison.
  ASSERT_NE(t, std::string::npos);
  ASSERT_NE(u, std::string::npos);
  EXPECT_LT(t, u);
  auto r = rows(text);
  ASSERT_EQ(r.size(), 6u);
  // Rows 0 to 2 are the logarithms, rows 3 to 5 their exponentials. The tolerance is relative
  // because rounding in a printed logarithm scales with the level.
  for (std::size_t k = 0; k < 3; ++k)
    for (std::size_t j = 0; j < 3; ++j) EXPECT_NEAR(r[k + 3][j], std::exp(r[k][j]), 2e-6 * std::exp(r[k][j])) << k;
}

TEST_F(Sxfcpr, CutToFortyFiveAndSilent) {
  {
    hvtest::Capture cap(61);
    int nf = -1;
    sxfcpr(phist.data(), thst.data(), z.data(), n, 0.0, a.data(), n, V, 1, 1, 0, 0, 50, 0, mult,
           61, nf);
    EXPECT_EQ(nf, 45);
    const std::string text = cap.text();
    EXPECT_NE(text.find("  MAXIMUM ALLOWED VALUE FOR L IS 45\n  L CHANGED TO 45\n"),
              std::string::npos);
    EXPECT_EQ(rows(text).size(), 45u);
    // The cut limits the computation as well as the table: the slot after the 45th forecast is
    // untouched.
    EXPECT_EQ(z[n + 46], 0.0);
  }
  // Silent 2: the forecasts without a line.
  z.fill(0.0);
  for (int t = 1; t <= n; ++t) z[t] = 1.0 + t;
  hvtest::Capture cap(61);
  int nf = -1;
  sxfcpr(phist.data(), thst.data(), z.data(), n, 0.0, a.data(), n, V, 1, 1, 0, 0, 50, 2, mult,
         61, nf);
  EXPECT_EQ(nf, 45);
  // Even the notice of the cut from 50 to 45 is held back.
  EXPECT_EQ(cap.text(), "");
  EXPECT_NEAR(z[n + 45], z[n] - theta * a[n], 1e-12);
  // A mean with d = 0, (1 0 0) with phi 0.5: the constant mean (1 - 0.5).
  armsto.pstar = 1;
  armsto.qstar = 0;
  phist[1] = 0.5;
  sxfcpr(phist.data(), thst.data(), z.data(), n, 2.0, a.data(), n, V, 1, 0, 0, 1, 2, 2, mult, 61,
         nf);
  // From z(30) = 31 the forecasts are 1 + 15.5 = 16.5, then 1 + 8.25 = 9.25, the second built on
  // the first.
  EXPECT_NEAR(z[n + 1], 1.0 + 0.5 * z[n], 1e-12);
  EXPECT_NEAR(z[n + 2], 1.0 + 0.5 * z[n + 1], 1e-12);
}

}  // namespace
