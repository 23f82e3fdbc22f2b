/*
** Revision standard errors of levels and rates of growth, against closed
** forms: a white-noise revision model of variance 1 has the level
** variance 1 - (sum of the squared weights taken so far), the one-period
** rate 1 - B gives the MA(1) of variance 2 whose first psi weight is 1
** (then -1), the annual rate 1 - B^4 the variance 2 with psi weights 1, 0,
** 0, 0, -1; an AR(1) of coefficient 0.5 has the variance 1 / (1 - 0.25).
*/
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "capture.h"
#include "platform/fmtio.h"
#include "vorne/sergrw.h"

namespace {

using namespace hv;
using Vec = std::vector<double>;

struct Grw {
  Vec lev = Vec(PSGHOR + 1, -1), gr1 = Vec(PSGHOR + 1, -1), grmq = Vec(PSGHOR + 1, -1);
  Sergr1 one;
};

Grw run_wn(const Vec& w, const Vec& den, int n) {
  Grw r;
  const Vec ma{0.0};
  sergrw(ma.data(), 0, den.data(), int(den.size()), w.data(), 40, 1.0, 1.0, 4, 1, n, r.lev.data(),
         r.gr1.data(), r.grmq.data(), r.one);
  return r;
}

TEST(Sergrw, WhiteNoiseRevisionsFlatWeights) {
  const Vec w(60, 0.2);
  const Grw r = run_wn(w, {1.0}, PSGHOR);
  for (int i = 0; i < 24; ++i) EXPECT_NEAR(r.lev[i + 1], std::sqrt(1 - 0.04 * i), 1e-12) << i;
  EXPECT_NEAR(r.lev[25], 0.2, 1e-12);
  // From the 26th horizon the variance has run out: exactly 0, never NaN.
  for (int i = 26; i <= PSGHOR; ++i) EXPECT_EQ(r.lev[i], 0.0) << i;
  EXPECT_NEAR(r.gr1[1], 1.0, 1e-12);
  EXPECT_NEAR(r.grmq[1], 1.0, 1e-12);
  for (int i = 2; i <= PSGHOR; ++i) {
    EXPECT_EQ(r.gr1[i], 0.0) << i;
    EXPECT_EQ(r.grmq[i], 0.0) << i;
  }
  // Flat weights have no differences: every one-number error is 1.
  EXPECT_NEAR(r.one.se_gr1c, 1.0, 1e-12);
  EXPECT_NEAR(r.one.se_mqf, 1.0, 1e-12);
  EXPECT_NEAR(r.one.se_mqp, 1.0, 1e-12);
}

TEST(Sergrw, WeightDifferences) {
  // w(j) = j / 100: every difference over one period 0.01, over a year
  // 0.04.  mq = 4 gives h = 2: mqc sums d(2), d(3), mqc2 d(3), the present
  // year (np = 1) d(1) .. d(3).
  Vec w(60);
  for (int j = 0; j < 60; ++j) w[j] = j / 100.0;
  const Grw r = run_wn(w, {1.0}, PSGHOR);
  EXPECT_NEAR(r.one.se_gr1c, std::sqrt(1.0001), 1e-12);
  EXPECT_NEAR(r.one.se_gr1c, 1.000050, 1e-6);
  EXPECT_NEAR(r.one.se_mqf, 1.003195, 1e-6);
  EXPECT_NEAR(r.one.se_mqc, 1.001599, 1e-6);
  EXPECT_NEAR(r.one.se_mqc2, 1.000800, 1e-6);
  EXPECT_NEAR(r.one.se_mqp, 1.002397, 1e-6);
}

TEST(Sergrw, AutoregressiveDenominatorOneHorizon) {
  const Vec w(60, 0.0);
  const Grw r = run_wn(w, {1.0, -0.5}, 1);
  EXPECT_NEAR(r.lev[1] * r.lev[1], 4.0 / 3, 1e-10);
  // (1 - B) / (1 - 0.5B): variance 2 (1 - 0.5) / (1 - 0.25) = 4/3, less
  // psi(0)^2 = 1.
  EXPECT_NEAR(r.gr1[1] * r.gr1[1], 1.0 / 3, 1e-10);
  // Only the first horizon is written.
  EXPECT_EQ(r.lev[2], -1.0);
  EXPECT_EQ(r.gr1[2], -1.0);
  EXPECT_EQ(r.grmq[2], -1.0);
}

TEST(Sergrw, PrintedTable) {
  Vec w(60);
  for (int j = 0; j < 60; ++j) w[j] = j / 100.0;
  Grw r = run_wn(w, {1.0, -0.5}, 3);
  hvtest::Capture cap(48);
  serates(r.lev.data(), r.gr1.data(), r.grmq.data(), r.one, 3, cap.unit());
  auto g = [](double v) { return fmtstr("(g11.3)", v); };
  std::string want = "  N   SDRev        SDR1        SDRmq\n";
  for (int i = 1; i <= 3; ++i)
    want += "  " + std::to_string(i) + " " + g(r.lev[i]) + " " + g(r.gr1[i]) + " " + g(r.grmq[i]) +
            "\n";
  want += "SDRmqF=" + g(r.one.se_mqf) + "\nSDRmqC=" + g(r.one.se_mqc) + "\nSDRmqC2=" +
          g(r.one.se_mqc2) + "\nSDRmqPf=" + g(r.one.se_mqp) + "\n";
  EXPECT_EQ(cap.text(), want);
  EXPECT_EQ(g(0.2), "  0.200    ");  // F7.3 and four blanks
}

}  // namespace
