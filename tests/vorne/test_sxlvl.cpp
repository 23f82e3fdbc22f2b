// The components in levels: the standard errors of the rates of growth,
// the yearly bias correction (errlvl), the check of the overall one
// (erryrs) and the levels stage on hand-made components.  Expected values
// are closed forms worked out here from the definitions (the shapes of a
// yearly correction, moving averages of a quadratic, annual means), never
// the routines' own output.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "capture.h"
#include "core/runrec.h"
#include "vorne/sxdcmp.h"
#include "vorne/sxest.h"
#include "vorne/vrndcm.h"
#include "vorne/sxlvl.h"
#include "vorne/vrnpar.h"
#include "vorne/vrnstr.h"

namespace {

using hv::Grwse;
using hv::Lvser;
using hv::Lvfcs;

constexpr int NCW = 40;
using Wts = std::array<double, 2 * NCW + 2>;

// Revision weights of a made-up estimator: w(ncw - k) = W0 0.6^k (k >= 0,
// the periods after the last observation), w(ncw + j) = 0.3^j (j >= 1).
constexpr double W0 = 0.3;
Wts weights(double a = 0.6, double b = 0.3) {
  Wts w{};
  for (int k = 0; k < NCW; ++k) w[static_cast<std::size_t>(NCW - k)] = W0 * std::pow(a, k);
  for (int j = 1; j <= NCW + 1; ++j) w[static_cast<std::size_t>(NCW + j)] = std::pow(b, j);
  return w;
}

// An error-variance vector: variance v, autocorrelation r^j at lag j.
std::array<double, 13> evec(double v, double r) {
  std::array<double, 13> e{};
  e[0] = v;
  for (int j = 1; j <= 12; ++j) e[static_cast<std::size_t>(j)] = std::pow(r, j);
  return e;
}

struct Gin {
  std::array<double, 13> vt = evec(0.30, 0.5), vts = evec(0.25, 0.4), vf = evec(0.12, 0.7),
                         vfs = evec(0.10, 0.6), vr = evec(0.18, 0.3), vrs = evec(0.15, 0.2);
  Wts w = weights(), ws = weights(0.5, 0.2), psi = weights(0.0, 0.8);
  Grwse run(int mq, int lam, double sda) const {
    Grwse g;
    hv::grwses(mq, lam, sda, vt.data(), vts.data(), vf.data(), vfs.data(), vr.data(), vrs.data(),
               w.data(), ws.data(), psi.data(), NCW, g);
    return g;
  }
};

TEST(Grwses, RowsAndTheValuesEachPeriodicityWrites) {
  struct Case {
    int mq, nrow;
    bool annual, centred;
  } cases[] = {{12, 12, true, true}, {6, 6, true, true}, {4, 8, true, true},
               {3, 6, false, true},  {2, 4, false, true}, {1, 2, false, false}};
  const Gin in;
  for (const Case& k : cases) {
    SCOPED_TRACE(k.mq);
    const Grwse g = in.run(k.mq, 0, 1.0);
    EXPECT_EQ(g.nrow, k.nrow);
    // The final estimator's rate after the last revision step.
    const double fin = 100.0 * std::sqrt(2.0 * in.vf[0] * (1.0 - in.vf[1]));
    EXPECT_NEAR(g.sgrtc[static_cast<std::size_t>(k.nrow + 1)], fin, 1e-12);
    for (std::size_t i = static_cast<std::size_t>(k.nrow) + 2; i < g.sgrtc.size(); ++i)
      EXPECT_EQ(g.sgrtc[i], 0.0);
    double ann = 0.0, cen = 0.0;
    for (int j = 1; j <= 12; ++j) ann += g.sagtc[static_cast<std::size_t>(j)] + g.sagsaf[static_cast<std::size_t>(j)];
    cen = g.sactc[1] + g.sacsa[2] + g.sacx[1];
    EXPECT_EQ(ann > 0.0, k.annual);
    EXPECT_EQ(cen > 0.0, k.centred);
  }
}

TEST(Grwses, PeriodToPeriodFromTheRevisionWeights) {
  const Gin in;
  const double sda = 0.03;
  const Grwse g = in.run(12, 0, sda);
  const double big = 100.0 * sda;
  // Closed form: G(k)^2 = S^2 (2 v0 (1 - v1) - w(ncw)^2) - S^2 sum over
  // i = 1..k of (w(ncw - i) - w(ncw - i + 1))^2, while it stays positive.
  double g2 = big * big * (2.0 * in.vt[0] * (1.0 - in.vt[1]) - W0 * W0);
  ASSERT_GT(g2, 0.0);
  for (int k = 0; k <= 12; ++k) {
    if (k > 0) {
      const double dw = W0 * (std::pow(0.6, k) - std::pow(0.6, k - 1));
      g2 -= big * big * dw * dw;
    }
    EXPECT_NEAR(g.sgrtc[static_cast<std::size_t>(k)], std::sqrt(std::max(g2, 0.0)), 1e-12) << k;
  }
  // The annualised rate over one period is mq times the period-to-period
  // one, for the concurrent and the final estimator.
  EXPECT_NEAR(g.sagtc[1], 12.0 * g.sgrtc[0], 1e-10);
  EXPECT_NEAR(g.sagsa[1], 12.0 * g.sgrsa[0], 1e-10);
  EXPECT_NEAR(g.sagtcf[1], 12.0 * g.sgrtc[13], 1e-10);
  EXPECT_NEAR(g.sagsaf[1], 12.0 * g.sgrsa[13], 1e-10);
  // Over j periods: Q sqrt(sda^2 (2 v0 (1 - vj) - the first j weights squared)).
  double sw = 0.0;
  for (int j = 1; j <= 12; ++j) {
    sw += W0 * W0 * std::pow(0.36, j - 1);
    const double v = 2.0 * in.vt[0] * (1.0 - in.vt[static_cast<std::size_t>(j)]) - sw;
    EXPECT_NEAR(g.sagtc[static_cast<std::size_t>(j)], 1200.0 / j * sda * std::sqrt(std::max(v, 0.0)), 1e-10) << j;
  }
}

TEST(Grwses, TheAirlineFinalRate) {
  // Final-error variance 0.119454 and lag-1 autocorrelation 0.735945 of
  // the airline model's trend-cycle: 0.251167 per unit of 100 sdinno.
  Gin in;
  in.vf[0] = 0.119454;
  in.vf[1] = 0.735945;
  const double sda = 0.0367;
  const Grwse g = in.run(12, 0, sda);
  EXPECT_NEAR(g.sgrtc[13] / (100.0 * sda), 0.251167, 1e-6);
}

TEST(Grwses, CentredRateAndTheSeriesTerm) {
  // A quarterly estimator with no weight on the past innovations (w(ncw +
  // i) = 0): the forward and cross sums vanish, and the concurrent centred
  // rate is 100 sda sqrt(R - D + F) with D = w(ncw - 1)^2 + w(ncw)^2.
  Gin in;
  in.w = weights(0.6, 0.0);
  for (int j = 1; j <= NCW + 1; ++j) in.w[static_cast<std::size_t>(NCW + j)] = 0.0;
  const double sda = 2.0;
  const Grwse g = in.run(4, 0, sda);
  const double f = 2.0 * in.vf[0] * (1.0 - in.vf[4]), r = 2.0 * in.vr[0] * (1.0 - in.vr[4]);
  const double d = W0 * W0 * (0.36 + 1.0);
  EXPECT_NEAR(g.sactc[1], 100.0 * sda * std::sqrt(std::max(r - d + f, 0.0)), 1e-10);
  EXPECT_NEAR(g.sactc[2], 100.0 * sda * std::sqrt(f), 1e-10);
  // B = 1 + psi_1^2 (n = 2): psi_1 at ncw + 2 is 0.8^2.
  EXPECT_NEAR(g.sacx[1], 100.0 * sda * std::sqrt(1.0 + 0.64 * 0.64), 1e-10);
  EXPECT_EQ(g.sacx[2], 0.0);
  // Half-yearly: the sum of psi is empty, B = 1.
  const Grwse h = in.run(2, 0, sda);
  EXPECT_NEAR(h.sacx[1], 100.0 * sda, 1e-12);
}

TEST(Grwses, AdditiveScaleAndNegativeArguments) {
  const Gin in;
  const Grwse a = in.run(12, 1, 1.5), l = in.run(12, 0, 1.5);
  for (int k = 0; k <= 13; ++k)
    EXPECT_NEAR(a.sgrsa[static_cast<std::size_t>(k)], l.sgrsa[static_cast<std::size_t>(k)] / 100.0, 1e-12);
  for (int j = 1; j <= 12; ++j)
    EXPECT_NEAR(a.sagtcf[static_cast<std::size_t>(j)], l.sagtcf[static_cast<std::size_t>(j)] / 100.0, 1e-12);
  EXPECT_NEAR(a.sacsa[1], l.sacsa[1] / 100.0, 1e-12);
  EXPECT_NEAR(a.sacx[1], l.sacx[1] / 100.0, 1e-12);
  // A lag-1 autocorrelation above 1 makes the variance expression negative.
  Gin neg;
  neg.vt[1] = 1.5;
  neg.vf[1] = 1.2;
  const Grwse n = neg.run(12, 0, 1.0);
  EXPECT_EQ(n.sgrtc[0], 0.0);
  EXPECT_EQ(n.sgrtc[13], 0.0);
  EXPECT_EQ(n.sagtc[1], 0.0);
  EXPECT_EQ(n.sagtcf[1], 0.0);
}

// ---------------------------------------------------------------------------
// errlvl

// Components of a log decomposition built from levels: nz observations and
// nf forecasts of mq periods a year starting in period per.  Series arrays
// are followed by a guard, so that a write past PVSER shows.
struct Comp {
  struct Guarded {
    Lvser v{};
    std::array<double, 64> guard{};
  };
  Guarded tc, se, x, tr, ir, sa;
  Lvfcs fx{}, fs{}, ft{};
  int mq = 12, nz = 0, nf = 0, per = 1, nfc = 0;
};

// Levels X(t), SA(t), TC(t) (t = 1 .. nz + horizons) set through logs;
// the seasonal forecasts are those that make SAF = X / exp(fs) = SA.
template <class Fx, class Fs, class Ft>
void build(Comp& c, Fx fxv, Fs fsa, Ft ftc) {
  const int n = c.nz + c.nf;
  for (int t = 1; t <= n; ++t) {
    const auto i = static_cast<std::size_t>(t);
    c.x.v[i] = std::log(fxv(t));
    c.sa.v[i] = std::log(fsa(t));
    c.tc.v[i] = std::log(ftc(t));
    c.tr.v[i] = 0.0;
  }
  for (int h = 1; h <= c.nfc; ++h) {
    const auto i = static_cast<std::size_t>(h);
    const int t = c.nz + h;
    c.fx[i] = std::log(fxv(t));
    c.fs[i] = std::log(fxv(t) / fsa(t));
    c.ft[i] = std::log(ftc(t));
  }
}

void errlvl(Comp& c, int seasin = 2, bool notr = false) {
  hv::errlvl(c.fx.data(), c.fs.data(), c.ft.data(), c.tc.v.data(), c.se.v.data(), c.x.v.data(),
             c.tr.v.data(), c.ir.v.data(), c.sa.v.data(), c.mq, c.nf, seasin, notr, c.nz, c.per,
             c.nfc);
}

// The correction of one year (mq periods) as the shapes define it.
std::vector<double> ramp(double d, double dl, int mq) {
  std::vector<double> c;
  for (int p = 0; p < mq; ++p) c.push_back(d + dl / 2.0 - (p + 1) * dl / (mq + 1));
  return c;
}

TEST(Errlvl, TentAndRampYears) {
  // Monthly from January: year k has series 1000 + 10 k and SA series
  // 1000 + 10 k - D(k); D = 10, 20, 13, 13, ... so that the change of year
  // 1 (7) turns against that of year 0 (-10): a tent; year 0 is a ramp
  // whatever its change.
  Comp c;
  c.mq = 12;
  c.nz = 60;
  c.nf = 24;
  c.nfc = 156;
  auto yr = [](int t) { return (t - 1) / 12; };
  auto dk = [](int k) { return k == 0 ? 10.0 : k == 1 ? 20.0 : 13.0; };
  auto fx = [&](int t) { return 1000.0 + 10.0 * yr(t); };
  auto fsa = [&](int t) { return fx(t) - dk(yr(t)); };
  build(c, fx, fsa, fsa);
  std::vector<double> sa0(1);
  for (int t = 1; t <= 24; ++t) sa0.push_back(fsa(t));
  errlvl(c);
  const std::vector<double> y0 = ramp(10.0, -10.0, 12);
  const double tent[12] = {1, 2, 3, 4, 5, 6, 6, 5, 4, 3, 2, 1};
  for (int p = 0; p < 12; ++p) {
    EXPECT_NEAR(c.sa.v[static_cast<std::size_t>(p + 1)] - sa0[static_cast<std::size_t>(p + 1)], y0[static_cast<std::size_t>(p)], 1e-9) << p;
    EXPECT_NEAR(c.sa.v[static_cast<std::size_t>(p + 13)] - sa0[static_cast<std::size_t>(p + 13)], 20.0 - 3.5 + tent[p], 1e-9) << p;
  }
}

TEST(Errlvl, TentOfAnOddYear) {
  // Three periods a year, D = 10, 20, 13, ...: year 1 turns (change 7
  // after -10) and takes the tent with a rise of 7 / 2.5 per period and
  // its middle period 1: 20 - 3.5 + 2.8, the same, less 2.8.
  Comp c;
  c.mq = 3;
  c.nz = 30;
  c.nf = 8;
  c.nfc = 129;
  auto yr = [](int t) { return (t - 1) / 3; };
  auto dk = [](int k) { return k == 0 ? 10.0 : k == 1 ? 20.0 : 13.0; };
  auto fx = [&](int t) { return 1000.0 + 10.0 * yr(t); };
  auto fsa = [&](int t) { return fx(t) - dk(yr(t)); };
  build(c, fx, fsa, fsa);
  errlvl(c);
  const double want[3] = {19.3, 19.3, 16.5};
  for (int p = 0; p < 3; ++p)
    EXPECT_NEAR(c.sa.v[static_cast<std::size_t>(4 + p)] - fsa(4 + p), want[p], 1e-9) << p;
}

TEST(Errlvl, QuarterlyRampAndAStartInTheYear) {
  // Quarterly, D falling by 1 a year (3, 2, 1, 0, ...): every year a ramp,
  // the year of D = 2 corrected by 2.3, 2.1, 1.9, 1.7.  Started in the
  // third quarter, the first two observations are the incomplete year.
  Comp c;
  c.mq = 4;
  c.nz = 42;
  c.nf = 8;
  c.per = 3;
  c.nfc = 132;
  const int d0 = 2;
  auto yr = [&](int t) { return t <= d0 ? -1 : (t - d0 - 1) / 4; };
  auto dk = [](int k) { return 3.0 - k; };
  auto fx = [](int t) { return 500.0 + t; };
  auto fsa = [&](int t) { return fx(t) - (yr(t) < 0 ? 4.0 : dk(yr(t))); };
  build(c, fx, fsa, fsa);
  const double before[4] = {fsa(d0 + 5), fsa(d0 + 6), fsa(d0 + 7), fsa(d0 + 8)};
  const double first[2] = {fsa(1), fsa(2)};
  errlvl(c);
  const double want[4] = {2.3, 2.1, 1.9, 1.7};
  for (int p = 0; p < 4; ++p)
    EXPECT_NEAR(c.sa.v[static_cast<std::size_t>(d0 + 5 + p)] - before[p], want[p], 1e-9) << p;
  // The incomplete first year of the SA series is not corrected.
  EXPECT_NEAR(c.sa.v[1], first[0], 1e-9);
  EXPECT_NEAR(c.sa.v[2], first[1], 1e-9);
}

// Pseudo-random but fixed positive levels.
double wiggle(int t, double a) { return 1.0 + a * std::sin(0.7 * t + 0.3) * std::cos(0.13 * t); }

TEST(Errlvl, CorrectedSAHasTheSeriesAnnualMeans) {
  struct Case {
    int mq, per, nz, nf;
  } cases[] = {{12, 1, 96, 24}, {12, 4, 101, 24}, {4, 2, 50, 8}, {6, 6, 61, 12}, {2, 1, 40, 8}};
  for (const Case& k : cases) {
    SCOPED_TRACE(::testing::Message() << "mq " << k.mq << " per " << k.per);
    Comp c;
    c.mq = k.mq;
    c.nz = k.nz;
    c.nf = k.nf;
    c.per = k.per;
    c.nfc = 120 + 3 * k.mq;
    auto fx = [](int t) { return 200.0 + 0.5 * t + 20.0 * wiggle(t, 0.4); };
    auto fsa = [](int t) { return 190.0 + 0.5 * t + 3.0 * wiggle(t, 0.9); };
    auto ftc = [](int t) { return 195.0 + 0.5 * t; };
    build(c, fx, fsa, ftc);
    errlvl(c);
    const int d0 = k.per == 1 ? 0 : k.mq + 1 - k.per;
    const int kk = (k.nz - d0) / k.mq + k.nf / k.mq + 3;
    const int esa = (kk - 1) * k.mq;
    int years = 0;
    for (int y = 0; d0 + (y + 1) * k.mq <= esa; ++y) {
      double sx = 0.0, ss = 0.0;
      for (int p = 1; p <= k.mq; ++p) {
        const int t = d0 + y * k.mq + p;
        sx += fx(t);
        ss += t <= k.nz ? c.sa.v[static_cast<std::size_t>(t)] : c.fs[static_cast<std::size_t>(t - k.nz)];
      }
      EXPECT_NEAR(ss / k.mq, sx / k.mq, 1e-10) << "year " << y;
      ++years;
    }
    EXPECT_GE(years, (k.nz - d0) / k.mq);
    // Seasonal and irregular from the corrected components.
    for (int t = 1; t <= k.nz + k.nf; ++t) {
      const auto i = static_cast<std::size_t>(t);
      EXPECT_NEAR(c.se.v[i], 100.0 * fx(t) / c.sa.v[i], 1e-9);
      EXPECT_NEAR(fx(t), c.se.v[i] / 100.0 * c.tr.v[i] / 100.0 * c.tc.v[i] * c.ir.v[i] / 100.0, 1e-9 * fx(t));
    }
    // The series itself is left in logs.
    EXPECT_NEAR(c.x.v[5], std::log(fx(5)), 1e-15);
  }
}

TEST(Errlvl, TrendSmoothing) {
  // A trend-cycle t^2/10 + 100 that the series exceeds by 7 in every
  // period: each year's correction is the flat 7 (no change: a ramp of
  // slope 0), so the smoothed trend is the moving average of the
  // quadratic plus 7: the 5-term average adds 0.2, the 3-term one 1/15.
  struct Case {
    int mq, nz, nf;
    double mid;  // what the inner average adds
  } cases[] = {{12, 72, 24, 0.2}, {4, 40, 8, 1.0 / 15.0}};
  for (const Case& k : cases) {
    SCOPED_TRACE(k.mq);
    Comp c;
    c.mq = k.mq;
    c.nz = k.nz;
    c.nf = k.nf;
    c.nfc = 120 + 3 * k.mq;
    auto tcv = [](int t) { return 100.0 + t * t / 10.0; };
    auto fx = [&](int t) { return tcv(t) + 7.0; };
    build(c, fx, fx, tcv);
    errlvl(c);
    const int kk = k.nz / k.mq + k.nf / k.mq + 3, e = (kk - 1) * k.mq, n = k.nz + k.nf;
    ASSERT_GT(e, n + 2);
    EXPECT_NEAR(c.tc.v[1], tcv(1) + 7.0, 1e-9);
    if (k.mq == 12) {
      EXPECT_NEAR(c.tc.v[2], tcv(2) + 7.0 + 1.0 / 15.0, 1e-9);
    }
    for (int t = k.mq == 12 ? 3 : 2; t <= n; ++t)
      EXPECT_NEAR(c.tc.v[static_cast<std::size_t>(t)], tcv(t) + 7.0 + k.mid, 1e-9) << t;
    // Beyond the sample: the forecasts carry the smoothed values, the last
    // two the 3-term average and the end value.
    for (int t = n + 1; t <= e - 2; ++t)
      EXPECT_NEAR(c.ft[static_cast<std::size_t>(t - k.nz)], tcv(t) + 7.0 + k.mid, 1e-9) << t;
    EXPECT_NEAR(c.ft[static_cast<std::size_t>(e - 1 - k.nz)], tcv(e - 1) + 7.0 + 1.0 / 15.0, 1e-9);
    EXPECT_NEAR(c.ft[static_cast<std::size_t>(e - k.nz)], tcv(e) + 7.0, 1e-9);
  }
}

TEST(Errlvl, FirstObservationInTheLastPeriod) {
  // d0 = 1: the first trend-cycle value is its level, uncorrected, and the
  // first SA value is unchanged.
  Comp c;
  c.mq = 12;
  c.per = 12;
  c.nz = 73;
  c.nf = 24;
  c.nfc = 156;
  auto fx = [](int t) { return 300.0 + 2.0 * wiggle(t, 0.5); };
  auto fsa = [](int t) { return 290.0 + 0.1 * t; };
  auto ftc = [](int t) { return 280.0 + 0.1 * t; };
  build(c, fx, fsa, ftc);
  errlvl(c);
  EXPECT_NEAR(c.tc.v[1], ftc(1), 1e-10);
  EXPECT_NEAR(c.sa.v[1], fsa(1), 1e-10);
  EXPECT_GT(std::fabs(c.sa.v[2] - fsa(2)), 1.0);
}

TEST(Errlvl, WithoutSeasonalTheCorrectionStopsInsideTheSample) {
  Comp c;
  c.mq = 12;
  c.nz = 120;
  c.nf = 24;
  c.nfc = 156;
  auto fx = [](int t) { return 300.0 + 2.0 * wiggle(t, 0.5); };
  auto fsa = [](int t) { return 280.0 + 0.1 * t; };
  build(c, fx, fsa, fsa);
  errlvl(c, 1, false);
  // K = 10 + 2 + 3, W = 2 + 3: E_SA = (15 - 1 - 5) 12 = 108.
  for (int t = 109; t <= 144; ++t) EXPECT_NEAR(c.sa.v[static_cast<std::size_t>(t)], fsa(t), 1e-9) << t;
  EXPECT_GT(std::fabs(c.sa.v[108] - fsa(108)), 1.0);
  // Without a seasonal component the SA forecasts past the horizon are
  // those of the series, in levels.
  for (int h = 25; h <= 36; ++h) EXPECT_NEAR(c.fs[static_cast<std::size_t>(h)], fx(120 + h), 1e-9) << h;
}

TEST(Errlvl, AHorizonPastTheFilledForecastsIsNeitherReadNorWritten) {
  // Monthly with 120 forecasts from vectors of 120: the years reach
  // horizon 156.  Whatever lies past the filled values changes nothing,
  // and nothing is written there or past the series arrays.
  auto run = [](double junk, int nz) {
    Comp c;
    c.mq = 12;
    c.nz = nz;
    c.nf = 120;
    c.nfc = 120;
    auto fx = [](int t) { return 300.0 + 2.0 * wiggle(t, 0.5); };
    auto fsa = [](int t) { return 290.0 + 0.1 * t; };
    build(c, fx, fsa, fsa);
    for (int h = 121; h <= hv::PVEXT; ++h) {
      const auto i = static_cast<std::size_t>(h);
      c.fx[i] = junk;
      c.fs[i] = junk;
      c.ft[i] = junk;
    }
    errlvl(c);
    for (int h = 121; h <= hv::PVEXT; ++h) {
      EXPECT_EQ(c.fs[static_cast<std::size_t>(h)], junk);
      EXPECT_EQ(c.ft[static_cast<std::size_t>(h)], junk);
    }
    for (double g : c.sa.guard) EXPECT_EQ(g, 0.0);
    for (double g : c.tc.guard) EXPECT_EQ(g, 0.0);
    return c;
  };
  const Comp a = run(0.0, 240), b = run(55.0, 240);
  for (int t = 1; t <= 360; ++t)
    EXPECT_EQ(a.sa.v[static_cast<std::size_t>(t)], b.sa.v[static_cast<std::size_t>(t)]) << t;
  // The longest series the module takes: (K - 1) mq lies past PVSER.
  run(0.0, hv::PVSER - 120);
}

// ---------------------------------------------------------------------------
// erryrs

struct Yrs {
  int mq = 12, nobs = 120, nf = 24, per = 1, nfc = 156;
  std::vector<double> xo, xs, sc;
  Lvfcs fx{}, fs{};
  Yrs() : xo(1700), xs(1700), sc(1700) {}
  // Series X at observations and forecasts, SA = X / ratio(t).
  template <class F, class R>
  void set(F x, R ratio) {
    for (int t = 1; t <= nobs; ++t) {
      xo[static_cast<std::size_t>(t)] = x(t);
      xs[static_cast<std::size_t>(t)] = std::log(x(t));
      sc[static_cast<std::size_t>(t)] = std::log(ratio(t));
    }
    for (int k = 1; k <= nfc; ++k) {
      fx[static_cast<std::size_t>(k)] = std::log(x(nobs + k));
      fs[static_cast<std::size_t>(k)] = std::log(ratio(nobs + k));
    }
  }
  double chk(double ba, int seasin = 2) const {
    double c = -1.0;
    hv::erryrs(mq, nf, xo.data(), xs.data(), sc.data(), fx.data(), fs.data(), ba, c, seasin, nobs,
               per, nfc);
    return c;
  }
};

TEST(Erryrs, YearsTakenAndLeftOut) {
  // 120 monthly observations from January and 24 forecasts: 13 years, the
  // last taking steps 25 to 36.  The SA series is the series but at steps
  // 25 to 36 (1 less: a 1 per cent seasonal at level 100) and at steps 37
  // on (far off): chk = 100 (1 / 13) / M, M the mean SA annual mean.
  Yrs y;
  y.set([](int) { return 100.0; },
        [](int t) { return t > 156 ? 2.0 : t > 144 ? 100.0 / 99.0 : 1.0; });
  const double m = (12.0 * 100.0 + 99.0) / 13.0;
  EXPECT_NEAR(y.chk(1.0), 100.0 * (1.0 / 13.0) / m, 1e-10);
  // Started in April, the first 9 observations are left out: differences
  // there count for nothing.
  Yrs a;
  a.per = 4;
  a.set([](int) { return 100.0; }, [](int t) { return t <= 9 ? 3.0 : 1.0; });
  EXPECT_NEAR(a.chk(1.0), 0.0, 1e-12);
  // The SA series equal to the series: 0.
  Yrs e;
  e.set([](int t) { return 50.0 + t; }, [](int) { return 1.0; });
  EXPECT_NEAR(e.chk(1.0), 0.0, 1e-12);
}

TEST(Erryrs, TheMeanFactorAndTheSeasonalIndicator) {
  // ba = 2 with seasonal ratios of 1: the SA series is twice the series.
  // With a seasonal component every year differs by 100 (chk 50); without
  // one only the observations are multiplied (10 of 13 years).
  Yrs y;
  y.set([](int) { return 100.0; }, [](int) { return 1.0; });
  EXPECT_NEAR(y.chk(2.0), 50.0, 1e-10);
  const double m = (10.0 * 200.0 + 3.0 * 100.0) / 13.0;
  EXPECT_NEAR(y.chk(2.0, 1), 100.0 * (10.0 * 100.0 / 13.0) / m, 1e-10);
}

// ---------------------------------------------------------------------------
// The levels stage

class LevelsStage : public ::testing::Test {
 protected:
  void SetUp() override {
    hv::vrnrst();
    cap.emplace(48);
  }
  void TearDown() override { hv::vrnrst(); }
  std::optional<hvtest::Capture> cap;

  // A log decomposition of nobs observations and nf forecasts: seasonal
  // factors averaging 1 over complete years, an irregular averaging 1
  // over the observations, a transitory of its own.
  struct In {
    std::vector<double> xs, tc, sa, tr, sc, ir, xo;
    Lvfcs fx{}, fs{}, ft{};
    Gin g;
    hv::Lvlin a;
    In(int mq, int nobs, int nf, int bias, int tdstoc) : xs(1700), tc(1700), sa(1700), tr(1700), sc(1700), ir(1700), xo(1700) {
      for (int t = 1; t <= nobs + nf; ++t) {
        const auto i = static_cast<std::size_t>(t);
        sc[i] = std::log(1.0 + 0.1 * std::sin(2.0 * 3.14159265358979 * t / mq));
        ir[i] = std::log(1.0 + 0.05 * (t % 2 == 0 ? 1.0 : -1.0));
        tr[i] = std::log(1.0 + 0.02 * std::cos(0.4 * t));
        tc[i] = std::log(1000.0 + 3.0 * t);
        xs[i] = tc[i] + sc[i] + tr[i] + (t <= nobs ? ir[i] : 0.0);
        sa[i] = xs[i] - sc[i] - (tdstoc != 0 ? tr[i] : 0.0);
        xo[i] = std::exp(xs[i]);
      }
      a.nfc = 120 + 3 * mq;
      for (int k = 1; k <= a.nfc; ++k) {
        const auto i = static_cast<std::size_t>(k);
        const int t = nobs + k;
        fs[i] = std::log(1.0 + 0.1 * std::sin(2.0 * 3.14159265358979 * t / mq));
        ft[i] = std::log(1000.0 + 3.0 * t);
        fx[i] = ft[i] + fs[i];
      }
      a.mq = mq;
      a.nobs = nobs;
      a.nf = nf;
      a.lam = 0;
      a.bias = bias;
      a.tdstoc = tdstoc;
      a.seasin = mq + 1;
      a.trsw = 1;
      a.trnum = 2;
      a.trvar = 0.1;
      a.vttc = g.vt.data();
      a.vtsa = g.vts.data();
      a.vftc = g.vf.data();
      a.vfsa = g.vfs.data();
      a.vrtc = g.vr.data();
      a.vrsa = g.vrs.data();
      a.wrtc = g.w.data();
      a.wrsa = g.ws.data();
      a.psi = g.psi.data();
      a.ncw = NCW;
      a.xser = xs.data();
      a.tcmp = tc.data();
      a.sacmp = sa.data();
      a.trcmp = tr.data();
      a.scmp = sc.data();
      a.icmp = ir.data();
      a.xorig = xo.data();
      a.fx59 = fx.data();
      a.fs59 = fs.data();
      a.ft59 = ft.data();
    }
  };
  std::string text() const { return cap->text(); }
};

TEST_F(LevelsStage, TheLevelsMultiplyBackToTheSeries) {
  struct Case {
    int bias, tdstoc;
  } cases[] = {{-1, 0}, {0, 0}, {1, 0}, {-1, 1}, {0, 1}, {1, 1}};
  for (const Case& k : cases) {
    SCOPED_TRACE(::testing::Message() << "bias " << k.bias << " tdstoc " << k.tdstoc);
    In in(12, 130, 24, k.bias, k.tdstoc);
    hv::sxlvls(in.a);
    const hv::Sxlvl& L = hv::sxlvl;
    ASSERT_TRUE(L.done);
    for (int t = 1; t <= 130; ++t) {
      const auto i = static_cast<std::size_t>(t);
      const double x = std::exp(in.xs[i]);
      EXPECT_NEAR(L.se[i] / 100.0 * L.tr[i] / 100.0 * L.tc[i] * L.ir[i] / 100.0 / x, 1.0, 1e-12) << t;
      if (k.tdstoc == 0 || k.bias == -1) {
        EXPECT_NEAR(L.se[i] / 100.0 * L.sa[i] / x, 1.0, 1e-12) << t;
      } else {
        // A stochastic trading-day component leaves the SA series with the
        // seasonal: X = (S/100)(U/100) SA, and I = SA / TC.
        EXPECT_NEAR(L.se[i] / 100.0 * L.tr[i] / 100.0 * L.sa[i] / x, 1.0, 1e-12) << t;
        EXPECT_NEAR(L.ir[i] / 100.0 * L.tc[i] / L.sa[i], 1.0, 1e-12) << t;
      }
    }
    // The forecasts: the SA series is the series over the seasonal factor,
    // and over the trading-day factor too when that component is stochastic.
    if (k.bias != -1) {
      for (int t = 131; t <= 154; ++t) {
        const auto i = static_cast<std::size_t>(t);
        const double x = std::exp(in.xs[i]);
        const double den = L.se[i] / 100.0 * (k.tdstoc != 0 ? L.tr[i] / 100.0 : 1.0);
        EXPECT_NEAR(den * L.sa[i] / x, 1.0, 1e-12) << t;
      }
    }
  }
}

TEST_F(LevelsStage, NoCorrectionAndTheOverallOne) {
  In b0(12, 130, 24, 0, 0);
  hv::sxlvls(b0.a);
  const hv::Sxlvl l0 = hv::sxlvl;
  for (int t = 1; t <= 154; ++t) {
    const auto i = static_cast<std::size_t>(t);
    EXPECT_NEAR(l0.tc[i], std::exp(b0.tc[i]), 1e-9);
    EXPECT_NEAR(l0.se[i], 100.0 * std::exp(b0.sc[i]), 1e-12);
    EXPECT_NEAR(l0.sa[i], std::exp(b0.xs[i]) / std::exp(b0.sc[i]), 1e-9);
  }
  // Every forecast filled is in levels: the SA forecasts are the series'
  // over the seasonal factor, at any horizon.
  for (int k : {1, 59, 60, 120, 156}) {
    const auto i = static_cast<std::size_t>(k);
    EXPECT_NEAR(l0.fx[i], std::exp(b0.fx[i]), 1e-9) << k;
    EXPECT_NEAR(l0.fs[i], std::exp(b0.fx[i] - b0.fs[i]), 1e-9) << k;
    EXPECT_NEAR(l0.ft[i], std::exp(b0.ft[i]), 1e-9) << k;
  }
  // bias 1 on factors averaging 1 over the 120 observations of complete
  // years (the 10 of the partial year left out) and an irregular averaging
  // 1: the same levels.
  In b1(12, 130, 24, 1, 0);
  // The irregular's mean over 130 observations is 1 (alternating signs);
  // the seasonal's over 120 is 1 by the sine.
  hv::sxlvls(b1.a);
  const hv::Sxlvl& l1 = hv::sxlvl;
  EXPECT_NEAR(l1.ba, 1.0, 1e-12);
  EXPECT_NEAR(l1.bb, 1.0, 1e-12);
  for (int t = 1; t <= 154; ++t) {
    const auto i = static_cast<std::size_t>(t);
    EXPECT_NEAR(l1.tc[i], l0.tc[i], 1e-9);
    EXPECT_NEAR(l1.sa[i], l0.sa[i], 1e-9);
    EXPECT_NEAR(l1.se[i], l0.se[i], 1e-9);
  }
}

TEST_F(LevelsStage, TheMeanSeasonalFactorOfCompleteYears) {
  // Seasonal factors 1.2 in the ten observations of the partial year and 1
  // before: ba the mean over the first 120 (nobs - nobs mod mq), 1.
  In in(12, 130, 24, 1, 0);
  for (int t = 1; t <= 130; ++t) in.sc[static_cast<std::size_t>(t)] = std::log(t <= 120 ? 1.0 + (t % 12 == 0 ? 0.24 : 0.0) : 1.2);
  double want = 0.0;
  for (int t = 1; t <= 120; ++t) want += std::exp(in.sc[static_cast<std::size_t>(t)]);
  want /= 120.0;
  double ir = 0.0;
  for (int t = 1; t <= 130; ++t) ir += std::exp(in.ir[static_cast<std::size_t>(t)]);
  hv::sxlvls(in.a);
  EXPECT_NEAR(hv::sxlvl.ba, want, 1e-14);
  EXPECT_NEAR(hv::sxlvl.bb, want * ir / 130.0, 1e-14);
  EXPECT_NEAR(hv::sxlvl.se[5], 100.0 * std::exp(in.sc[5]) / want, 1e-10);
  EXPECT_NEAR(hv::sxlvl.tc[5], std::exp(in.tc[5]) * want * ir / 130.0, 1e-9);
  // An irregular whose factors average 1.03 (1.03 -+ 0.05 alternately over
  // the 130 observations): the trend-cycle, observations and forecasts,
  // takes the irregular's mean beside the seasonal's, TC = exp(t) bB with
  // bB = ba 1.03, and the SA series is untouched by it.
  for (int t = 1; t <= 130; ++t)
    in.ir[static_cast<std::size_t>(t)] = std::log(1.03 + 0.05 * (t % 2 == 0 ? 1.0 : -1.0));
  hv::sxlvls(in.a);
  EXPECT_NEAR(hv::sxlvl.ba, want, 1e-14);
  EXPECT_NEAR(hv::sxlvl.bb, want * 1.03, 1e-14);
  for (int t : {1, 5, 130, 131, 154}) {
    const auto i = static_cast<std::size_t>(t);
    EXPECT_NEAR(hv::sxlvl.tc[i] / (std::exp(in.tc[i]) * want * 1.03), 1.0, 1e-12) << t;
    EXPECT_NEAR(hv::sxlvl.sa[i] / (std::exp(in.xs[i]) / (std::exp(in.sc[i]) / want)), 1.0, 1e-12) << t;
  }
  // Fewer observations than a year: no complete year, no correction.
  In s(12, 11, 24, 1, 0);
  for (int t = 1; t <= 11; ++t) s.sc[static_cast<std::size_t>(t)] = std::log(1.5);
  hv::sxlvls(s.a);
  EXPECT_EQ(hv::sxlvl.ba, 1.0);
  EXPECT_EQ(hv::sxlvl.bb, 1.0);
}

TEST_F(LevelsStage, AdditiveFormsOnlyTheSASeries) {
  for (int td : {0, 1}) {
    In in(4, 40, 8, 1, td);
    in.a.lam = 1;
    for (int t = 1; t <= 48; ++t) in.xo[static_cast<std::size_t>(t)] = 7.0 * t;
    hv::sxlvls(in.a);
    const hv::Sxlvl& L = hv::sxlvl;
    for (int t = 1; t <= 40; ++t) {
      const auto i = static_cast<std::size_t>(t);
      EXPECT_DOUBLE_EQ(L.sa[i], 7.0 * t - in.sc[i] - (td ? in.tr[i] : 0.0));
      EXPECT_EQ(L.tc[i], in.tc[i]);
      EXPECT_EQ(L.se[i], in.sc[i]);
      EXPECT_EQ(L.ir[i], in.ir[i]);
    }
    EXPECT_EQ(L.sa[41], in.sa[41]);
    EXPECT_EQ(L.fs[3], in.fs[3]);
    EXPECT_EQ(L.ba, 1.0);
  }
}

TEST_F(LevelsStage, TheBiasLineAndTheLargeBiasFlag) {
  struct Case {
    int bias;
    const char* line;
  } cases[] = {{-1, "      BIAS PARAMETER =-1"}, {0, "      BIAS PARAMETER = 0"}, {1, "      BIAS PARAMETER = 1"}};
  for (const Case& k : cases) {
    cap.reset();
    cap.emplace(48);
    In in(12, 130, 24, k.bias, 0);
    in.a.unit = cap->unit();
    hv::sxlvls(in.a);
    EXPECT_NE(text().find(std::string(k.line) + "\n"), std::string::npos) << text();
    EXPECT_EQ(hv::sxlvl.bigrev, 0);
  }
  // Printing off: no line.
  cap.reset();
  cap.emplace(48);
  In q(12, 130, 24, 1, 0);
  q.a.unit = cap->unit();
  q.a.out = 1;
  // A seasonal far from averaging 1 makes the overall correction miss the
  // yearly means by more than half a per cent.
  for (int t = 1; t <= 130; ++t) q.sc[static_cast<std::size_t>(t)] = std::log(t <= 60 ? 0.8 : 1.2);
  hv::sxlvls(q.a);
  EXPECT_EQ(text(), "");
  EXPECT_GT(hv::sxlvl.chk, 0.5);
  EXPECT_EQ(hv::sxlvl.bigrev, 1);
}

}  // namespace

// The airline model (0 1 1)(0 1 1) with theta 0.4, Theta 0.6, decomposed
// and its estimators formed in-process: the revision weights of the
// trend-cycle are its estimator's weights of the innovations after the
// last observation, the revision error's variance and lag-1
// autocorrelation their sums of squares and products, its final error
// the variance 0.119454 with autocorrelation 0.735945 of the canonical
// trend-cycle's estimation error.  Over 100 sdinno the final
// period-to-period rate has the error sqrt(2 0.119454 (1 - 0.735945)) =
// 0.251167 and the concurrent one 0.303372.
TEST(Grwses, AirlineTrendCycle) {
  hv::vrndrs();
  hv::vrnrst();
  hv::vrnpar = hv::Vrnpar{};
  hvtest::Capture cap(51);
  hv::vrnstr.prtunt = cap.unit();
  hv::vrnstr.nz = 144;
  hv::Sxctx c;
  c.p = 0, c.d = 1, c.q = 1, c.bp = 0, c.bd = 1, c.bq = 1, c.mq = 12;
  c.noserie = 1;
  c.sdinno = 1.0;
  c.lam = 0;
  hv::vrnpar.th[1] = 0.4;
  hv::vrnpar.bth[1] = 0.6;
  hv::vrnpar.out = c.out = 2;
  ASSERT_EQ(hv::sxdcmp(c), 0);
  hv::estmod(c);
  ASSERT_FALSE(hv::runctl.errflg);
  const hv::Psiw& w = hv::sxest.psiep;  // lag l at l + 551: the weights from 1, ncw 550
  const int ncw = hv::PVPSH;
  auto lag = [&](int l) { return w[static_cast<std::size_t>(l + ncw + 1)]; };
  std::array<double, 13> vr{}, vf{}, vt{};
  for (int m = 1; m <= ncw; ++m) vr[0] += lag(-m) * lag(-m);
  for (int j = 1; j <= 12; ++j) {
    double s = 0.0;
    for (int m = j + 1; m <= ncw; ++m) s += lag(-m) * lag(-(m - j));
    vr[static_cast<std::size_t>(j)] = s / vr[0];
  }
  vf[0] = 0.119454;
  vf[1] = 0.735945;
  vt[0] = vf[0] + vr[0];
  vt[1] = (vf[0] * vf[1] + vr[0] * vr[1]) / vt[0];
  hv::Grwse g;
  hv::grwses(12, 0, 1.0, vt.data(), vt.data(), vf.data(), vf.data(), vr.data(), vr.data(), w.data(),
             w.data(), hv::sxest.psix.data(), ncw, g);
  EXPECT_NEAR(g.sgrtc[13] / 100.0, 0.251167, 1e-6);
  EXPECT_NEAR(g.sgrtc[0] / 100.0, 0.303372, 1e-6);
  hv::vrndrs();
  hv::vrnrst();
  hv::vrnpar = hv::Vrnpar{};
}
