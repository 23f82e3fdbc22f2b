// Squared gains and time shifts of the trend-cycle and SA filters.
// Expected values: the closed form of a two-term moving average, and
// invariants of the estimators' filters (they keep a constant, the SA
// filters remove the seasonal frequencies, symmetric filters have a real
// response).
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <tuple>
#include <vector>

#include "vorne/fsdfix.h"
#include "vorne/fsdmat.h"
#include "vorne/gphtab.h"

namespace {

using namespace hv;

constexpr double PI = 3.14159265358979;

TEST(Frqgph, TwoTermAverage) {
  // (0.5, 0.5) at lags 0 and 1: H = 0.5 (1 + e^(-i w)), w = 2 pi f / 12,
  // so |H|^2 = cos^2(pi f / 12) and the delay is half a period throughout.
  const double w[3] = {0, 0.5, 0.5};
  Gphgrd freq{}, g2{}, ph{}, delay{};
  frqgph(w, 2, 0, 12, freq, g2, ph, delay);
  for (int i = 0; i <= 1200; ++i) {
    const double f = i / 200.0;
    EXPECT_DOUBLE_EQ(freq[static_cast<std::size_t>(i)], f);
    EXPECT_NEAR(g2[static_cast<std::size_t>(i)], std::pow(std::cos(PI * f / 12), 2), 1e-13) << i;
    if (i < 1200) {
      EXPECT_NEAR(delay[static_cast<std::size_t>(i)], 0.5, 1e-9) << i;
    }
  }
  EXPECT_NEAR(g2[200], 0.9330127, 1e-7);
  EXPECT_NEAR(ph[200], -0.5, 1e-12);  // the phase in periods at f = 1
  // A response that is exactly zero: -999 for the phase and the delay.
  const double z[3] = {0, 0.0, 0.0};
  frqgph(z, 2, 0, 4, freq, g2, ph, delay);
  for (int i : {0, 1, 200, 400}) {
    EXPECT_EQ(g2[static_cast<std::size_t>(i)], 0.0);
    EXPECT_EQ(ph[static_cast<std::size_t>(i)], -999.0);
    EXPECT_EQ(delay[static_cast<std::size_t>(i)], -999.0);
  }
}

// One filter's response the straightforward way: each lag's cosine and
// sine at each point, as the filter alone needs them.
struct Direct {
  Gphgrd freq{}, g2{}, ph{}, delay{};
};
Direct direct(const std::vector<double>& w, int m, int lag0, int s) {
  constexpr double twopi = 6.28318530717958;
  Direct d;
  double s0 = 0.0, s1 = 0.0;
  for (int i = 0; i <= 200 * ((s + 1) / 2); ++i) {
    const std::size_t ii = static_cast<std::size_t>(i);
    const double f = i / 200.0, om = twopi * f / s;
    double re = 0.0, im = 0.0;
    for (int j = 1; j <= m; ++j) {
      const double wj = w[static_cast<std::size_t>(m + 1 - j)];
      const int lag = lag0 + j - 1;
      re += wj * std::cos(om * lag);
      im -= wj * std::sin(om * lag);
      if (i == 0) {
        s0 += wj;
        s1 += lag * wj;
      }
    }
    d.freq[ii] = f;
    d.g2[ii] = re * re + im * im;
    const bool zero = std::fabs(re) < 3.834e-20 && std::fabs(im) < 3.834e-20;
    d.ph[ii] = zero ? -999.0 : std::atan2(im, re) * s / twopi;
    d.delay[ii] = zero ? -999.0 : i > 0 ? -d.ph[ii] / f : s1 / s0;
  }
  return d;
}

bool same_bits(double a, double b) { return std::memcmp(&a, &b, sizeof a) == 0; }

TEST(Frqgph, JointResponsesEqualEachFilterAlone) {
  auto weights = [](int m, double a) {
    std::vector<double> w(static_cast<std::size_t>(m) + 1, 1e3);  // slot 0 never read
    for (int k = 1; k <= m; ++k) w[static_cast<std::size_t>(k)] = std::sin(a * k) / m;
    return w;
  };
  struct Flt {
    std::vector<double> w;
    int m, lag0;
  };
  struct Row {
    const char* name;
    int s;
    std::vector<Flt> f;
  } rows[] = {
      {"symmetric and concurrent pairs", 12,
       {{weights(9, 0.7), 9, -4}, {weights(7, 2.1), 7, 0}, {weights(9, 0.2), 9, -4}, {weights(6, 1.3), 6, 0}}},
      {"lags apart, a gap between them", 4, {{weights(3, 0.9), 3, -10}, {weights(4, 0.4), 4, 5}}},
      {"a filter of zeros and one without weights", 1,
       {{std::vector<double>(4, 0.0), 3, 0}, {weights(0, 1.0), 0, 2}, {weights(5, 0.5), 5, -2}}},
      {"one filter", 2, {{weights(12, 0.3), 12, 1}}},
  };
  for (Row& r : rows) {
    SCOPED_TRACE(r.name);
    const std::size_t nf = r.f.size();
    std::vector<Direct> got(nf);
    std::vector<Gphflt> fl;
    for (std::size_t k = 0; k < nf; ++k) {
      got[k].g2.fill(5.0);
      got[k].ph.fill(5.0);
      got[k].delay.fill(5.0);
      fl.push_back({r.f[k].w.data(), r.f[k].m, r.f[k].lag0, &got[k].g2, &got[k].ph, &got[k].delay});
    }
    Gphgrd freq{};
    frqgph_joint(fl.data(), static_cast<int>(nf), r.s, freq);
    const int top = 200 * ((r.s + 1) / 2);
    for (std::size_t k = 0; k < nf; ++k) {
      const Direct want = direct(r.f[k].w, r.f[k].m, r.f[k].lag0, r.s);
      for (int i = 0; i <= top; ++i) {
        const std::size_t ii = static_cast<std::size_t>(i);
        ASSERT_TRUE(same_bits(freq[ii], want.freq[ii])) << k << " " << i;
        ASSERT_TRUE(same_bits(got[k].g2[ii], want.g2[ii])) << k << " " << i;
        ASSERT_TRUE(same_bits(got[k].ph[ii], want.ph[ii])) << k << " " << i;
        ASSERT_TRUE(same_bits(got[k].delay[ii], want.delay[ii])) << k << " " << i;
      }
      if (top + 1 < NGPHGR) {
        EXPECT_EQ(got[k].g2[static_cast<std::size_t>(top + 1)], 5.0);  // nothing past the grid
      }
    }
  }
}

// The real part of the response of the symmetric weights kept in gphtab.
double resym(const Gphwgt& w, int n, int s, double f) {
  const int mid = (n + 1) / 2;
  double re = 0.0;
  for (int k = 1; k <= n; ++k) re += w[static_cast<std::size_t>(k)] * std::cos(2 * PI * f / s * (mid - (n + 1 - k)));
  return re;
}

class Gphcase : public ::testing::TestWithParam<const char*> {};

TEST_P(Gphcase, FiltersOfTheEstimators) {
  const fsdfix::Case c = fsdfix::load(GetParam());
  Fsdmat m;
  fsdcov(c.ds, c.dn, c.n, c.mdl.dels.data(), c.mdl.deln.data(), m.dif);
  fsdsig(c.n, c.ds, c.dn, c.s, true, true, Fsdwant{}, c.mdl, m.dif, m.cov);
  fsderr(c.n, c.ds, c.dn, true, c.y.data(), c.mdl, m.dif, m.cov, m.est, m.ers, m.ert);
  gphtab = Gphtab{};
  gphtab.freq[401] = -5.0;
  cmpgph(c.ds, c.dn, c.n, c.s, m.dif.ds, m.est.wsa, m.est.wt);
  const Gphtab& g = gphtab;
  const int top = c.s == 4 ? 400 : 1200;
  EXPECT_EQ(g.freq[static_cast<std::size_t>(top)], c.s == 4 ? 2.0 : 6.0);
  if (c.s == 4) {
    EXPECT_EQ(g.freq[401], -5.0);  // past the quarterly grid
  }
  for (int k = 1; k <= 12; ++k) EXPECT_TRUE(g.avail[static_cast<std::size_t>(k)]) << k;
  EXPECT_FALSE(g.trnvan);
  // Gain 1 at frequency 0: the filters keep a constant.
  for (const Gphgrd* gain : {&g.trngsy, &g.trngcc, &g.sagsy, &g.sagcc})
    EXPECT_NEAR((*gain)[0], 1.0, 1e-9);
  // The SA filters remove the seasonal frequencies.
  for (int k = 1; k <= c.s / 2; ++k) {
    const std::size_t i = static_cast<std::size_t>(200 * k);
    EXPECT_LT(g.sagsy[i], 1e-20) << k;
    EXPECT_LT(g.sagcc[i], 1e-20) << k;
  }
  // Symmetric filters: no shift where the response is positive, half a
  // cycle (s / (2 f) periods) where it is negative.
  int npos = 0, nneg = 0;
  for (const auto& [w, shift, gain] : {std::tuple{&g.trnwsy, &g.trntsy, &g.trngsy},
                                       std::tuple{&g.sawsy, &g.satsy, &g.sagsy}}) {
    for (int i = 1; i <= top; ++i) {
      const std::size_t ii = static_cast<std::size_t>(i);
      if ((*gain)[ii] < 1e-10) {
        EXPECT_EQ((*shift)[ii], 0.0) << i;
        continue;
      }
      const double f = i / 200.0;
      if (resym(*w, c.n, c.s, f) > 0) {
        ++npos;
        EXPECT_NEAR((*shift)[ii], 0.0, 1e-8) << i;
      } else {
        ++nneg;
        EXPECT_NEAR(std::fabs((*shift)[ii]), c.s / (2 * f), 1e-6) << i;
      }
    }
  }
  EXPECT_GT(npos, 0);
  if (c.s == 12) {
    EXPECT_GT(nneg, 0);  // the monthly SA filter's response changes sign
  }
  if (c.s == 12) {
    EXPECT_NEAR(std::fabs(g.satsy[201]), 5.9701, 5e-5);  // f = 1.005, just past a zero
  }
  // Concurrent filters: the time shift is the phase delay of the weights
  // on y themselves (weight k at lag k - 1), its sign reversed, at every
  // frequency where the filter passes anything, beyond the first seasonal
  // frequency too; the weighted mean lag at frequency 0; 0 where the gain
  // vanishes (the SA filter's seasonal frequencies).
  int nbeyond = 0;
  for (const auto& [w, shift, gain] : {std::tuple{&g.trnwcc, &g.trntcc, &g.trngcc},
                                       std::tuple{&g.sawcc, &g.satcc, &g.sagcc}}) {
    double s0 = 0.0, s1 = 0.0;
    for (int k = 1; k <= c.n; ++k) {
      s0 += (*w)[static_cast<std::size_t>(k)];
      s1 += (k - 1) * (*w)[static_cast<std::size_t>(k)];
    }
    EXPECT_NEAR((*shift)[0], -s1 / s0, 1e-8);
    for (int i = 1; i <= top; ++i) {
      const std::size_t ii = static_cast<std::size_t>(i);
      if ((*gain)[ii] < 1e-10) {
        EXPECT_EQ((*shift)[ii], 0.0) << i;
        continue;
      }
      const double f = i / 200.0, om = 2 * PI * f / c.s;
      double re = 0.0, im = 0.0;
      for (int k = 1; k <= c.n; ++k) {
        re += (*w)[static_cast<std::size_t>(k)] * std::cos(om * (k - 1));
        im -= (*w)[static_cast<std::size_t>(k)] * std::sin(om * (k - 1));
      }
      if (re < 0.0 && std::fabs(im) < 1e-9 * std::fabs(re)) continue;  // the branch cut of the phase
      const double want = std::atan2(im, re) * c.s / (2 * PI) / f;
      EXPECT_NEAR((*shift)[ii], want, 1e-7 * std::max(1.0, std::fabs(want))) << i;
      if (f > 1.0) ++nbeyond;
    }
  }
  EXPECT_GT(nbeyond, 0);
  // Weight 1 is that of the last observation: the concurrent trend-cycle
  // weights on y give the last trend-cycle estimate.
  double tn = 0.0;
  for (int k = 1; k <= c.n; ++k)
    tn += g.trnwcc[static_cast<std::size_t>(k)] * c.y[static_cast<std::size_t>(c.n + 1 - k)];
  EXPECT_NEAR(tn, fsat(m.est.th, c.n, 1), 1e-9 * std::fabs(fsat(m.est.th, c.n, 1)));
}

INSTANTIATE_TEST_SUITE_P(Fixtures, Gphcase, ::testing::Values("fsdq", "fsdm"));

TEST(Cmpgph, HandFiltersVanishingGainAndEmptyWeights) {
  // n = 5, s = 4, deltaS = 1 + B + B^2 + B^3: two differenced values.  The
  // concurrent SA weights (0.25, 0.75) on the differenced series; on y they
  // are DeltaS' w = (0.25, 1, 1, 1, 0.75) in time order.  The trend-cycle
  // pair is empty.
  Fsband dels;
  dels.f = {0, 1, 1, 1, 1};
  dels.dim = {0, 2, 5};
  Fsmat wsa, wt;
  fsfit(wsa, 2, 2);
  wsa.dim = {0, 2, 2};
  fsat(wsa, 1, 1) = 0.1;
  fsat(wsa, 2, 1) = 0.1;
  fsat(wsa, 1, 2) = 0.25;
  fsat(wsa, 2, 2) = 0.75;
  gphtab = Gphtab{};
  gphtab.trngcc[7] = 3.0;
  gphtab.trnwsy[1] = 4.0;
  cmpgph(3, 0, 5, 4, dels, wsa, wt);
  const Gphtab& g = gphtab;
  for (int k = 1; k <= 6; ++k) EXPECT_FALSE(g.avail[static_cast<std::size_t>(k)]) << k;
  for (int k = 7; k <= 12; ++k) EXPECT_TRUE(g.avail[static_cast<std::size_t>(k)]) << k;
  EXPECT_EQ(g.trngcc[7], 3.0);  // the trend-cycle's part unchanged
  EXPECT_EQ(g.trnwsy[1], 4.0);
  const double on_y[6] = {0, 0.25, 1, 1, 1, 0.75};
  for (int k = 1; k <= 5; ++k) EXPECT_EQ(g.sawcc[static_cast<std::size_t>(k)], on_y[6 - k]) << k;
  // Concurrent SA gain: |0.75 + 0.25 e^(-i w)|^2 times the squared gain of
  // the seasonal sum, 16 at f = 0; delay 0.25 / 1 at f = 0, plus 1.5.
  EXPECT_NEAR(g.sagcc[0], 16.0, 1e-12);
  EXPECT_NEAR(g.satcc[0], -(0.25 + 1.5), 1e-12);
  EXPECT_FALSE(g.savan);  // |0.75 + 0.25 e^(-i w)| >= 0.5
  // Weights (0.5, 0.5): the gain on the differenced series vanishes at f =
  // 2 (w = pi): the flag, and, the filter on y having no gain there
  // either, a time shift of 0.
  fsat(wsa, 1, 2) = 0.5;
  fsat(wsa, 2, 2) = 0.5;
  cmpgph(3, 0, 5, 4, dels, wsa, wt);
  EXPECT_TRUE(g.savan);
  EXPECT_EQ(g.satcc[400], 0.0);
  EXPECT_LT(g.sagcc[400], 1e-20);
  // No weights at all: every flag 0, the table as it was.
  gphtab.sagcc[5] = 9.0;
  Fsmat none;
  cmpgph(3, 0, 5, 4, dels, none, none);
  for (int k = 1; k <= 12; ++k) EXPECT_FALSE(g.avail[static_cast<std::size_t>(k)]) << k;
  EXPECT_EQ(g.sagcc[5], 9.0);
}

}  // namespace
