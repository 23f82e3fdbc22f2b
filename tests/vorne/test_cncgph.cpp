/*
** The finite concurrent filters of the local-level model (1 - B) z = (1 -
** 0.5B) a, whose series is extended by the model's own flat forecasts and
** backcasts, the exponentially smoothed level sum 0.5^(j+1) z(n-j) (Box
** and Jenkins 5.4; the module's exact forecasts of 120 values differ from
** it by 0.5^120): the concurrent trend weights are 0.5 0.5^i (the
** two-sided weights (1/3) 0.5^|j| with the future folded onto the level),
** the SA series without a seasonal component is the series itself.
*/
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "vorne/armsto.h"
#include "vorne/vrnpar.h"
#include "vorne/vrnstr.h"
#include "vorne/wkest.h"

namespace {

using namespace hv;
using Vec = std::vector<double>;
constexpr double PI = 3.14159265358979323846;

class CncGph : public ::testing::Test {
 protected:
  void SetUp() override {
    vrnrst();
    vrnwk.phis = {1.0, -1.0};
    vrnwk.nphis = 2;
    vrnwk.thes = {1.0, -0.5};
    vrnwk.nthes = 2;
    vrnwk.ntcar = 2;
    // The module's model: (0 1 1), th 0.5, exact criterion.
    vrnpar = Vrnpar{};
    vrnpar.p = 0;
    vrnpar.d = 1;
    vrnpar.q = 1;
    vrnpar.bp = 0;
    vrnpar.bd = 0;
    vrnpar.bq = 0;
    vrnpar.mq = 12;
    vrnpar.type = 0;
    vrnpar.imean = 1;
    vrnpar.init = 0;
    armsto.pstar = 0;
    armsto.qstar = 1;
    armsto.ipbp = 0;
    armsto.ipbpq = 1;
    armsto.nparm = 1;
    armsto.nfev = 5;
    armsto.xprev[1] = 0.5;
  }
  const double ctc[2] = {0.25, 0.0}, zero[2] = {0.0, 0.0};
};

TEST_F(CncGph, ConcurrentWeightsOfTheLocalLevel) {
  const int n = 120;
  Vec x(PVSER + 1);
  for (int i = 0; i < n; ++i) {
    std::fill(x.begin(), x.end(), 0.0);
    x[static_cast<std::size_t>(n - i)] = 1.0;
    double sa = -1, tc = -1;
    cncwgt(n, x.data(), n, sa, tc, ctc, zero, zero, 0);
    EXPECT_NEAR(tc, 0.5 * std::pow(0.5, i), 1e-12) << i;
    EXPECT_EQ(sa, i == 0 ? 1.0 : 0.0) << i;
  }
  // The extension gives the mean switch and init back, and leaves the
  // reversed differenced series of the last impulse (a unit at n: -1 as
  // the first reversed difference, one difference: sign -1).
  EXPECT_EQ(vrnpar.imean, 1);
  EXPECT_EQ(vrnpar.init, 0);
  EXPECT_EQ(armsto.nw, n - 1);
  std::fill(x.begin(), x.end(), 0.0);
  x[n] = 1.0;
  double sa = 0, tc = 0;
  cncwgt(n, x.data(), n, sa, tc, ctc, zero, zero, 0);
  EXPECT_EQ(armsto.wser[1], -1.0);
  EXPECT_EQ(armsto.wser[2], 0.0);
}

TEST_F(CncGph, PhaseDelaysOfTheConcurrentFilters) {
  const int n = 60, nf = 1200;
  Vec dtc(nf + 1), dsa(nf + 1, 9.0);
  cncgph(ctc, zero, zero, n, nf, 0, 0, 0, dtc.data(), dsa.data());
  // The delays of 0.5 / (1 - 0.5B): -atan(-0.5 sin w / (1 - 0.5 cos w)) / w.
  for (int k : {1, 100, 600, 1199}) {
    const double w = k * PI / nf;
    const double want = -std::atan(-0.5 * std::sin(w) / (1.0 - 0.5 * std::cos(w))) / w;
    EXPECT_NEAR(dtc[static_cast<std::size_t>(k + 1)], want, 1e-9) << k;
    EXPECT_DOUBLE_EQ(dsa[static_cast<std::size_t>(k + 1)], 0.0) << k;
  }
  EXPECT_DOUBLE_EQ(dtc[1], 0.0);  // frequency 0
  // Without a trend-cycle the first result is zeros.
  vrnwk.ntcar = 1;
  std::fill(dtc.begin(), dtc.end(), 9.0);
  cncgph(ctc, zero, zero, n, nf, 0, 0, 0, dtc.data(), dsa.data());
  for (int k = 1; k <= nf; ++k) EXPECT_EQ(dtc[static_cast<std::size_t>(k)], 0.0);
}

}  // namespace
