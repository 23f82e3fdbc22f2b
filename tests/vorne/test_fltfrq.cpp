/*
** Frequency responses: pure delays and the exponential-smoothing filter
** of the local-level model, whose concurrent trend estimator is 0.5 (0.5
** B)^j for (1 - B) z = (1 - 0.5B) a with trend innovation variance 0.25
** (Harvey, Forecasting, Structural Time Series Models and the Kalman
** Filter, 4.1): gain 1 at 0 and (0.5 / 1.5)^2 at pi, phase atan of
** -0.5 sin w / (1 - 0.5 cos w).
*/
#include <gtest/gtest.h>

#include <cmath>
#include <complex>
#include <cstring>
#include <vector>

#include "vorne/wkest.h"

namespace {

using namespace hv;
using Vec = std::vector<double>;
constexpr double PI = 3.14159265358979323846;

TEST(FltFrq, FltgphOfDelaysAndEmptyFilters) {
  const int nf = 7;
  Vec lam(nf + 1), g2(nf + 1), ph(nf + 1), dl(nf + 1);
  for (int i = 1; i <= nf; ++i) lam[static_cast<std::size_t>(i)] = (i - 1) * PI / (nf - 1);
  struct Row {
    const char* name;
    Vec w;
    double gain;
    double delay;  // within (0, pi)
  } rows[] = {{"identity", {1.0}, 1.0, 0.0}, {"one-period delay", {0.0, 1.0}, 1.0, 1.0},
              {"two-period delay, halved", {0.0, 0.0, 0.5}, 0.25, 2.0}};
  for (const Row& r : rows) {
    SCOPED_TRACE(r.name);
    fltgph(r.w.data(), static_cast<int>(r.w.size()), lam.data(), nf, g2.data(), ph.data(),
           dl.data());
    for (int i = 1; i <= nf; ++i) {
      const auto u = static_cast<std::size_t>(i);
      EXPECT_NEAR(g2[u], r.gain, 1e-12) << i;
      if (i == 1) {
        EXPECT_DOUBLE_EQ(dl[u], 0.0);  // lambda 0
      }
      if (r.delay == 0.0) {
        EXPECT_DOUBLE_EQ(ph[u], 0.0);
      }
      // Inside (0, pi); a delay of two has its phase wrapped beyond pi/2.
      if (i > 1 && i < (r.delay > 1.0 ? 4 : nf)) {
        EXPECT_NEAR(dl[u], r.delay, 1e-12) << i;
      }
    }
  }
  fltgph(nullptr, 0, lam.data(), nf, g2.data(), ph.data(), dl.data());
  for (int i = 1; i <= nf; ++i) {
    EXPECT_DOUBLE_EQ(g2[static_cast<std::size_t>(i)], 0.0);
    EXPECT_DOUBLE_EQ(ph[static_cast<std::size_t>(i)], -PI / 2.0);
  }
  // A filter of -1: phase pi (the imaginary part is zero).
  const double neg[1] = {-1.0};
  fltgph(neg, 1, lam.data(), nf, g2.data(), ph.data(), dl.data());
  EXPECT_DOUBLE_EQ(ph[3], PI);
}

// One filter's response the straightforward way, each cosine and sine a
// call of its own.
struct Direct {
  Vec g2, ph, dl;
};
Direct direct(const Vec& w, const Vec& lam, int nf) {
  Direct d{Vec(static_cast<std::size_t>(nf) + 1), Vec(static_cast<std::size_t>(nf) + 1),
           Vec(static_cast<std::size_t>(nf) + 1)};
  for (std::size_t i = 1; i <= static_cast<std::size_t>(nf); ++i) {
    double re = 0.0, im = 0.0;
    for (std::size_t j = 0; j < w.size(); ++j) {
      re += w[j] * std::cos(static_cast<int>(j) * lam[i]);
      im -= w[j] * std::sin(static_cast<int>(j) * lam[i]);
    }
    d.g2[i] = re * re + im * im;
    const bool zr = std::fabs(re) < 1e-10, zi = std::fabs(im) < 1e-10;
    if (zr && zi)
      d.ph[i] = -PI / 2.0;
    else if (zi)
      d.ph[i] = re > 0.0 ? 0.0 : PI;
    else if (zr)
      d.ph[i] = im > 0.0 ? PI / 2.0 : -PI / 2.0;
    else if (re > 0.0)
      d.ph[i] = std::atan(im / re);
    else
      d.ph[i] = std::atan(im / re) + (im >= 0.0 ? PI : -PI);
    d.dl[i] = lam[i] <= 1e-16 ? 0.0 : -d.ph[i] / lam[i];
  }
  return d;
}

bool same_bits(double a, double b) { return std::memcmp(&a, &b, sizeof a) == 0; }

TEST(FltFrq, JointResponsesEqualEachFilterAlone) {
  // The response grid (i - 1) pi / 1200, read from the built cosines, and
  // points of no grid; weights within the built multiples and beyond
  // them, none, a zero filter, and filters whose real or imaginary part
  // vanishes at some points (lag 1 alone at pi/2, lag 0 alone).
  auto weights = [](int n, double a) {
    Vec w(static_cast<std::size_t>(n));
    for (int j = 0; j < n; ++j) w[static_cast<std::size_t>(j)] = std::cos(a * j) / (j + 1);
    return w;
  };
  Vec grid(PVFRQ + 1), other(8);
  for (int i = 1; i <= PVFRQ; ++i) grid[static_cast<std::size_t>(i)] = (i - 1) * PI / PVFRQ;
  for (int i = 1; i <= 7; ++i) other[static_cast<std::size_t>(i)] = 0.37 * i - 0.2;
  struct Row {
    const char* name;
    const Vec* lam;
    int nf;
    bool grid;
    std::vector<Vec> w;
  } rows[] = {
      {"grid, within the table", &grid, PVFRQ, true, {weights(16, 0.4), weights(16, 1.9)}},
      {"grid, beyond the table", &grid, PVFRQ, true, {weights(40, 0.8), weights(40, -0.3)}},
      {"grid, vanishing parts", &grid, PVFRQ, true, {{0.0, 1.0}, {-2.0}, {0.0, 0.0, 0.0}}},
      {"grid, no weights", &grid, PVFRQ, true, {{}, {}}},
      {"other points", &other, 7, false, {weights(30, 0.6), {0.0, 1.0}}},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.name);
    const int n = static_cast<int>(r.w[0].size());
    std::vector<Direct> got;
    for (std::size_t k = 0; k < r.w.size(); ++k) got.push_back({Vec(PVFRQ + 2, 5.0), Vec(PVFRQ + 2, 5.0), Vec(PVFRQ + 2, 5.0)});
    std::vector<Fltgp> f;
    std::vector<Vec> w = r.w;
    for (Vec& v : w) v.resize(static_cast<std::size_t>(n), 0.0);  // one length for all
    for (std::size_t k = 0; k < w.size(); ++k) f.push_back({w[k].data(), got[k].g2.data(), got[k].ph.data(), got[k].dl.data()});
    fltgpj(f.data(), static_cast<int>(f.size()), n, r.lam->data(), r.nf, r.grid);
    for (std::size_t k = 0; k < w.size(); ++k) {
      const Direct want = direct(w[k], *r.lam, r.nf);
      for (std::size_t i = 1; i <= static_cast<std::size_t>(r.nf); ++i) {
        ASSERT_TRUE(same_bits(got[k].g2[i], want.g2[i])) << k << " " << i;
        ASSERT_TRUE(same_bits(got[k].ph[i], want.ph[i])) << k << " " << i;
        ASSERT_TRUE(same_bits(got[k].dl[i], want.dl[i])) << k << " " << i;
      }
      EXPECT_EQ(got[k].g2[static_cast<std::size_t>(r.nf) + 1], 5.0);  // nothing past nf
    }
  }
}

struct Resp {
  Vec w = Vec(PVFWT + 1), g2 = Vec(PVFRQ + 1), ph = Vec(PVFRQ + 1), dl = Vec(PVFRQ + 1),
      frq = Vec(PVFRQ + 1), fp = Vec(64);
  int nfp = -1;
};

TEST(FltFrq, ConcurrentTrendOfTheLocalLevel) {
  Resp r;
  const double th[2] = {1.0, -0.5}, phc[2] = {1.0, -1.0}, one[1] = {1.0};
  const int st = fltfrq(r.w.data(), r.g2.data(), r.ph.data(), r.dl.data(), r.frq.data(),
                        r.fp.data(), r.nfp, 0, th, 1, phc, 1, one, 0, 0.25, one, 0);
  ASSERT_EQ(st, 0);
  double sum = 0.0;
  for (int j = 0; j <= PVFWT; ++j) {
    const double want = j < 300 ? 0.5 * std::pow(0.5, j) : 0.0;  // 300 weights of 1/th
    EXPECT_NEAR(r.w[static_cast<std::size_t>(j)], want, 1e-15) << j;
    sum += r.w[static_cast<std::size_t>(j)];
  }
  EXPECT_NEAR(sum, 1.0, 1e-14);
  EXPECT_NEAR(r.g2[0], 1.0, 1e-12);
  EXPECT_NEAR(r.g2[PVFRQ], 1.0 / 9.0, 1e-12);
  EXPECT_DOUBLE_EQ(r.dl[0], 0.0);
  EXPECT_DOUBLE_EQ(r.frq[PVFRQ], PI);
  EXPECT_DOUBLE_EQ(r.frq[600], 600 * PI / 1200);
  for (int j : {100, 600, 1100}) {
    const double w = r.frq[static_cast<std::size_t>(j)];
    const double want = std::atan(-0.5 * std::sin(w) / (1.0 - 0.5 * std::cos(w)));
    EXPECT_NEAR(r.ph[static_cast<std::size_t>(j)], want, 1e-12) << j;
    EXPECT_NEAR(r.dl[static_cast<std::size_t>(j)], -want / w, 1e-12) << j;
    EXPECT_NEAR(r.g2[static_cast<std::size_t>(j)], 0.25 / (1.25 - std::cos(w)), 1e-12) << j;
  }
  // The F part: one coefficient, x0 = 1 (x0 - 0.5 y0 = 0, y0 - x0 = 1).
  EXPECT_EQ(r.nfp, 1);
  EXPECT_DOUBLE_EQ(r.fp[0], 0.0);
  EXPECT_NEAR(r.fp[1], 1.0, 1e-14);
}

TEST(FltFrq, SingularSystemIsReportedAndClearsTheResults) {
  // Component AR 1 - B against the series MA 1 - B: the system's two rows
  // are (1, -1) and (-1, 1).
  Resp r;
  std::fill(r.w.begin(), r.w.end(), 7.0);
  std::fill(r.g2.begin(), r.g2.end(), 7.0);
  const double th[2] = {1.0, -1.0}, phc[2] = {1.0, -1.0}, one[1] = {1.0};
  const int st = fltfrq(r.w.data(), r.g2.data(), r.ph.data(), r.dl.data(), r.frq.data(),
                        r.fp.data(), r.nfp, 0, th, 1, phc, 1, one, 0, 0.25, one, 0);
  EXPECT_NE(st, 0);
  for (double v : r.w) EXPECT_EQ(v, 0.0);
  for (double v : r.g2) EXPECT_EQ(v, 0.0);
  EXPECT_EQ(r.fp[1], 0.0);
}

TEST(FltFrq, PreliminaryEstimatorWithOnePeriodAhead) {
  // q = 1, the same model: the estimate at t from the data up to t + 1.
  // The two-sided filter 0.25 / ((1 - 0.5B)(1 - 0.5F)) is (1/3) 0.5^|j|;
  // the forecasts from t + 1 on are the smoothed value sum 0.5^(i+1)
  // z(t+1-i), so the weight of z(t+1) is 1/6 + (1/6)(1/2) = 1/4 and that
  // of z(t-j) is (1/3) 0.5^j + (1/6) 0.5^(j+2) = (3/8) 0.5^j.
  Resp r;
  const double th[2] = {1.0, -0.5}, phc[2] = {1.0, -1.0}, one[1] = {1.0};
  ASSERT_EQ(fltfrq(r.w.data(), r.g2.data(), r.ph.data(), r.dl.data(), r.frq.data(), r.fp.data(),
                   r.nfp, 1, th, 1, phc, 1, one, 0, 0.25, one, 0),
            0);
  EXPECT_NEAR(r.w[0], 0.25, 1e-14);
  for (int j = 0; j < 40; ++j)
    EXPECT_NEAR(r.w[static_cast<std::size_t>(j + 1)], 0.375 * std::pow(0.5, j), 1e-14) << j;
  EXPECT_NEAR(r.g2[0], 1.0, 1e-12);
  // Its response, the weight of z(t+1) one period ahead: e^(iw) (1/4 +
  // (3/8) e^(-iw) / (1 - e^(-iw) / 2)), a phase lead where the filter of
  // the same model at q = 0 lags.
  for (int j : {100, 600, 1100}) {
    const double w = r.frq[static_cast<std::size_t>(j)];
    const std::complex<double> b = std::polar(1.0, -w);
    const std::complex<double> h = std::polar(1.0, w) * (0.25 + 0.375 * b / (1.0 - 0.5 * b));
    EXPECT_NEAR(std::remainder(r.ph[static_cast<std::size_t>(j)] - std::arg(h), 2 * PI), 0.0, 1e-10) << j;
    EXPECT_NEAR(r.g2[static_cast<std::size_t>(j)], std::norm(h), 1e-10) << j;
  }
}

}  // namespace
