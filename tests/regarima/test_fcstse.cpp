/*
** Forecasts and standard errors of estimated models against independent
** computations: for the airline model on the logged reference series the
** psi weights of (1 - tB)(1 - TB^12) / ((1 - B)(1 - B^12)) expanded here
** by hand and the forecast function's difference equation; for an AR(1)
** with a mean the closed forms mu + phi^h (y_n - mu) and se^2 = sigsq
** ((1 - phi^2h) / (1 - phi^2) + (1 - phi^h)^2 / x'x), x'x = (1 - phi^2) +
** (n - 1)(1 - phi)^2 being the cross product of the exactly filtered
** constant.
*/
#include <array>
#include <cmath>
#include <vector>

#include <gtest/gtest.h>

#include "estfix.h"
#include "records/rgmodel.h"
#include "regarima/estim.h"
#include "regarima/fcst.h"
#include "regarima/regvar.h"
#include "regarima/rgvars.h"

namespace {

using namespace hv;

class Fcstse : public estfix::EstTest {
 protected:
  // The model's matrix over the span and nfc forecast rows, then the fit.
  static void fit(const std::vector<double>& y, int nfc) {
    const int n = static_cast<int>(y.size()) - 1;
    int nrxy = 0, ifrst = 0;
    Date begxy{};
    regvar(y.data(), n, 0, nfc, 0, nullptr, Date{}, 0, 0, 0, nrxy, begxy, ifrst, false, false);
    rgmnum.nrxy = nrxy;
    rgmnum.begxy = begxy;
    std::array<double, PFROWS + 1> res{};
    int m = 0, nobs = 0;
    bool lerr = false;
    rgarma(true, 1500, 40, false, res.data(), m, nobs, lerr);
    ASSERT_FALSE(runctl.errflg);
    ASSERT_EQ(rgmnum.esterr, 0);
  }
  static double slot(int f) {
    return rgmnum.armcof[static_cast<std::size_t>(rgmdsc.fptr[static_cast<std::size_t>(f - 1)])];
  }
};

TEST_F(Fcstse, AirlineAgreesWithItsPsiWeights) {
  std::vector<double> y = estfix::read_series("ukdriverdeaths.dat");
  for (std::size_t i = 1; i < y.size(); ++i) y[i] = std::log(y[i]);
  const int n = static_cast<int>(y.size()) - 1;
  model(0, 1, 1, 0, 1, 1, 12, true, true, y);
  fit(y, 24);
  // Factors: 1 - B, 1 - B^12 (differencing), 1 - tB, 1 - TB^12 (MA).
  const double t = slot(rgmdsc.kptr[2]), tt = slot(rgmdsc.kptr[2] + 1);
  std::array<double, 25> f{}, s{}, rv{};
  fcstse(n, 24, f.data(), s.data(), rv.data());
  ASSERT_FALSE(runctl.errflg);
  // psi by hand: the MA polynomial divided by (1 - B)(1 - B^12).
  std::array<double, 25> th{};
  th[0] = 1.0;
  th[1] = -t;
  th[12] = -tt;
  th[13] = t * tt;
  std::array<double, 25> psi{};
  for (int j = 0; j < 24; ++j) {
    double v = th[static_cast<std::size_t>(j)];
    if (j >= 1) v += psi[static_cast<std::size_t>(j - 1)];
    if (j >= 12) v += psi[static_cast<std::size_t>(j - 12)];
    if (j >= 13) v -= psi[static_cast<std::size_t>(j - 13)];
    psi[static_cast<std::size_t>(j)] = v;
  }
  double sum = 0.0;
  for (int h = 1; h <= 24; ++h) {
    sum += psi[static_cast<std::size_t>(h - 1)] * psi[static_cast<std::size_t>(h - 1)];
    EXPECT_NEAR(s[static_cast<std::size_t>(h)], std::sqrt(rgmnum.sigsq * sum), 1e-12) << h;
    EXPECT_EQ(rv[static_cast<std::size_t>(h)], 0.0);
  }
  // Beyond the MA order the forecasts follow (1 - B)(1 - B^12) f = 0,
  // observed values standing in before the origin.
  auto val = [&](int h) { return h >= 1 ? f[static_cast<std::size_t>(h)] : y[static_cast<std::size_t>(n + h)]; };
  for (int h = 14; h <= 24; ++h)
    EXPECT_NEAR(val(h) - val(h - 1) - val(h - 12) + val(h - 13), 0.0, 1e-12) << h;
  // The first forecast lies near the last year's level.
  EXPECT_NEAR(f[1], y[static_cast<std::size_t>(n - 11)], 0.3);
}

TEST_F(Fcstse, Ar1WithMeanMatchesTheClosedForms) {
  // A stationary series of 120 values around 5 (a fixed AR(1) recursion).
  std::vector<double> y{0.0};
  double e = 0.0, u = 0.3;
  for (int t = 1; t <= 120; ++t) {
    e = std::fmod(e * 7.31 + 0.4137 * t, 1.0) - 0.5;
    u = 0.6 * u + e;
    y.push_back(5.0 + u);
  }
  const int n = 120;
  model(1, 0, 0, 0, 0, 0, 12, true, true, y);
  adrgef(DNOTST, "Constant", "Constant", 1, false, false);
  ASSERT_FALSE(runctl.errflg);
  fit(y, 12);
  const double phi = slot(1), mu = rgmnum.regcof[1], s2 = rgmnum.sigsq;
  ASSERT_GT(phi, 0.2);
  std::array<double, 13> f{}, s{}, rv{};
  fcstse(n, 12, f.data(), s.data(), rv.data());
  ASSERT_FALSE(runctl.errflg);
  const double xx = (1.0 - phi * phi) + (n - 1) * (1.0 - phi) * (1.0 - phi);
  for (int h = 1; h <= 12; ++h) {
    const double ph = std::pow(phi, h);
    EXPECT_NEAR(f[static_cast<std::size_t>(h)], mu + ph * (y[120] - mu), 1e-10) << h;
    const double stoch = (1.0 - ph * ph) / (1.0 - phi * phi);
    const double reg = (1.0 - ph) * (1.0 - ph) / xx;
    EXPECT_NEAR(rv[static_cast<std::size_t>(h)], s2 * reg, 1e-12) << h;
    EXPECT_NEAR(s[static_cast<std::size_t>(h)], std::sqrt(s2 * (stoch + reg)), 1e-10) << h;
  }
}

TEST_F(Fcstse, LognormalCorrection) {
  std::array<double, 3> x{0.0, 1.0, 2.0}, sd{0.0, 0.2, 0.4}, y{};
  lnrmfc(2, x.data(), sd.data(), y.data(), false);
  EXPECT_DOUBLE_EQ(y[1], 1.02);
  EXPECT_DOUBLE_EQ(y[2], 2.08);
  lnrmfc(2, x.data(), sd.data(), x.data(), true);
  EXPECT_DOUBLE_EQ(x[2], std::exp(2.08));
}

}  // namespace
