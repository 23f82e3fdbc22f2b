// The models of the estimators of the long-term trend and of the cycle.
// Independent checks: the two estimators of a split add up to the
// estimator of what was split (the filters of the two parts sum to 1), so
// their innovation weights add up to the series' own psi-weights when
// the series itself is split, and to the trend-cycle estimator's weights
// (estmdl on the trend-cycle model directly) when the trend-cycle is; the
// final-error variance of the split of (1 - B)^2 x = th(B) a is the
// variance of th(B) / th_h(B)^2 with innovation variance r_L r_C, here
// integrated numerically over its spectrum.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <vector>

#include "capture.h"
#include "core/runrec.h"
#include "vorne/cmpsto.h"
#include "vorne/sxhand.h"
#include "vorne/wkest.h"

namespace {

using namespace hv;

constexpr int NW = 40;

struct Split {
  double lam = 1600.0, per = 0.0, rl = 0.0, rc = 0.0;
  int mode = 0, flag = 0;
  std::array<double, 3> th{};
  std::array<double, 3> g{};
  std::array<double, PVHPM> emat{};
  std::array<double, PVMUL> q1{}, a{}, b{}, p3c{};
  int nq1 = 0, na = 0, nb = 0;
  double vc = 0.0, vl = 0.0;
  std::array<double, 2 * NW + 2> w1{}, w2{};
  std::array<double, 14> acf1{}, acf2{};
  Hpcmp c1, c2;
  // The split of a target with AR p1 (n differences, stationary part p2)
  // and MA p3, variance v.
  Split(int n, const std::vector<double>& p1, const std::vector<double>& p2,
        const std::vector<double>& p3, double v) {
    hpparm(12, lam, per, mode, th.data(), rl, rc, g.data(), emat.data());
    sxcmp3(n, 12, 0, p1.data(), static_cast<int>(p1.size()), p2.data(), static_cast<int>(p2.size()),
           p3.data(), static_cast<int>(p3.size()), v, th.data(), rl, rc, flag, q1.data(), nq1, a.data(),
           na, b.data(), nb, p3c.data(), vc, vl);
    c1.ar = q1.data(), c1.nar = nq1, c1.ma = p3c.data(), c1.nma = static_cast<int>(p3.size()), c1.var = vl;
    c2.ar = a.data(), c2.nar = na, c2.ma = b.data(), c2.nma = nb, c2.var = vc;
    c1.w = w1.data(), c2.w = w2.data(), c1.acf = acf1.data(), c2.acf = acf2.data();
  }
};

// psi(0..n) of th(B) / (1 - B)^2 by its recursion.
std::vector<double> rwpsi(const std::vector<double>& th, int n) {
  std::vector<double> p(static_cast<std::size_t>(n + 1), 0.0);
  for (int j = 0; j <= n; ++j) {
    double v = j < static_cast<int>(th.size()) ? th[static_cast<std::size_t>(j)] : 0.0;
    if (j >= 1) v += 2.0 * p[static_cast<std::size_t>(j - 1)];
    if (j >= 2) v -= p[static_cast<std::size_t>(j - 2)];
    p[static_cast<std::size_t>(j)] = v;
  }
  return p;
}

TEST(Sxcmp, SplitOfTheSeriesAddsUpToItsPsiWeights) {
  const std::vector<double> thx = {1.0, -0.5};
  Split s(2, {1.0, -2.0, 1.0}, {1.0}, thx, 1.0);
  sxcmp1(3, Hpoth{}, thx.data(), 2, s.th.data(), s.c1, s.c2, 2, NW);
  const std::vector<double> psi = rwpsi(thx, NW);
  // Future lags (w(1..nw)) cancel, lag 0 and the past give the series'.
  for (int i = 1; i <= NW; ++i) EXPECT_NEAR(s.w1[i] + s.w2[i], 0.0, 1e-8) << i;
  for (int j = 0; j <= NW; ++j)
    EXPECT_NEAR(s.w1[NW + 1 + j] + s.w2[NW + 1 + j], psi[static_cast<std::size_t>(j)],
                1e-8 * (1.0 + std::fabs(psi[static_cast<std::size_t>(j)])))
        << j;
  EXPECT_GT(s.c1.vest, 0.0);
  EXPECT_GT(s.c2.vest, 0.0);
}

TEST(Sxcmp, SplitOfTheTrendCycleAddsUpToItsEstimator) {
  // A trend-cycle (1 - B)^2 T = (1 + B) b, variance 0.1, beside a white
  // noise of 0.5 and a seasonal (1 + B) S = c of 0.2: the series' MA is
  // any invertible polynomial (the sum of the weights does not need it to
  // be the true one).
  const std::vector<double> tma = {1.0, 1.0}, sar = {1.0, 1.0}, sma = {1.0}, thx = {1.0, -0.3, 0.1, 0.05};
  Split s(2, {1.0, -2.0, 1.0}, {1.0}, tma, 0.1);
  Hpoth o;
  o.sear = sar.data(), o.nsear = 2, o.sema = sma.data(), o.nsema = 1, o.sevar = 0.2, o.vu = 0.5;
  static const double one[1] = {1.0};
  o.trar = one, o.trma = one;
  sxcmp1(1, o, thx.data(), 4, s.th.data(), s.c1, s.c2, 2, NW);
  // The trend-cycle's own estimator against the rest's AR (1 + B).
  std::array<double, 2 * NW + 2> w{};
  std::array<double, 14> acf{};
  std::array<double, PVSYS + 1> ma{}, bnum{};
  int nma = 0, nb = 0;
  double vma = 0.0;
  const double a[] = {0.0, 2.0, -1.0}, t[] = {0.0, 0.3, -0.1, -0.05}, c[] = {0.0, -1.0}, p[] = {0.0, -1.0};
  estmdl(a, t, 2, 3, c, p, 1, 1, 0.1, w.data(), NW, acf.data(), ma.data(), nma, vma, bnum.data(), nb);
  for (int i = 1; i <= 2 * NW + 1; ++i)
    EXPECT_NEAR(s.w1[i] + s.w2[i], w[i], 1e-8 * (1.0 + std::fabs(w[i]))) << i;
}

// The rest of the model by mode: the split of the trend-cycle (mode 1)
// sits beside the seasonal, the irregular and the transitory, the split
// of the SA series (mode 2) beside the seasonal alone, so a transitory
// (1 - 0.5B) C = d of variance 0.3 enters the rest's AR in mode 1 only.
// The two estimators add up to the estimator of the part split, formed
// here by estmdl against the rest's AR written out by hand; sxcmp2 gives
// the same weights and returns that AR.
TEST(Sxcmp, RestOfTheModelByMode) {
  struct Case {
    int mode;
    std::vector<double> rest;  // the rest's AR, full form
  } cases[] = {
      {1, {1.0, 0.5, -0.5}},  // (1 + B)(1 - 0.5B)
      {2, {1.0, 1.0}},        // (1 + B)
  };
  const std::vector<double> tma = {1.0, 1.0}, sar = {1.0, 1.0}, sma = {1.0}, thx = {1.0, -0.3, 0.1, 0.05};
  const std::vector<double> trar = {1.0, -0.5}, trma = {1.0, 0.2};
  for (const Case& k : cases) {
    SCOPED_TRACE(k.mode);
    Split s(2, {1.0, -2.0, 1.0}, {1.0}, tma, 0.1);
    Hpoth o;
    o.sear = sar.data(), o.nsear = 2, o.sema = sma.data(), o.nsema = 1, o.sevar = 0.2, o.vu = 0.5;
    o.trar = trar.data(), o.ntrar = 2, o.trma = trma.data(), o.ntrma = 2, o.trvar = 0.3;
    sxcmp1(k.mode, o, thx.data(), 4, s.th.data(), s.c1, s.c2, 2, NW);
    ASSERT_FALSE(runctl.errflg);
    std::array<double, 2 * NW + 2> w{};
    std::array<double, 14> acf{};
    std::array<double, PVSYS + 1> ma{}, bnum{};
    int nma = 0, nb = 0;
    double vma = 0.0;
    std::vector<double> p(k.rest.size());
    for (std::size_t i = 1; i < k.rest.size(); ++i) p[i] = -k.rest[i];
    const double a[] = {0.0, 2.0, -1.0}, t[] = {0.0, 0.3, -0.1, -0.05}, c[] = {0.0, -1.0};
    estmdl(a, t, 2, 3, c, p.data(), 1, static_cast<int>(p.size()) - 1, 0.1, w.data(), NW, acf.data(),
           ma.data(), nma, vma, bnum.data(), nb);
    for (int i = 1; i <= 2 * NW + 1; ++i)
      EXPECT_NEAR(s.w1[i] + s.w2[i], w[i], 1e-8 * (1.0 + std::fabs(w[i]))) << i;
    // sxcmp2: the same estimators, the base's AR returned.
    const std::array<double, 2 * NW + 2> w1 = s.w1, w2 = s.w2;
    s.w1.fill(0.0), s.w2.fill(0.0);
    int flag = 0, nrar = 0;
    double v1 = 0.0, v2 = 0.0;
    std::array<double, PVCMBP> rar{};
    sxcmp2(k.mode, o, thx.data(), 4, s.th.data(), s.c1, s.c2, 2, NW, flag, v1, v2, rar.data(), nrar);
    ASSERT_EQ(nrar, static_cast<int>(k.rest.size()));
    for (int i = 0; i < nrar; ++i) EXPECT_NEAR(rar[static_cast<std::size_t>(i)], k.rest[static_cast<std::size_t>(i)], 1e-14) << i;
    for (int i = 1; i <= 2 * NW + 1; ++i) {
      EXPECT_EQ(s.w1[i], w1[i]) << i;
      EXPECT_EQ(s.w2[i], w2[i]) << i;
    }
  }
}

// The final-error variances on models small enough to know them: with no
// series MA and a filter MA of 1 the model of each is the AR(1) (1 - phi B)
// of the cycle with innovation variance 1 x 2, whose variance from its
// equations is 2 / (1 - phi^2): 8/3 for phi 0.5, and below 0 for an
// explosive phi 1.5, which gives both variances 0 and the flag 2.
TEST(Sxcmp, FinalErrorVariancesOfAnAr1) {
  struct Case {
    double phi;
    int flag;
    double v;
  } cases[] = {{0.5, 0, 8.0 / 3.0}, {-0.5, 0, 8.0 / 3.0}, {1.5, 2, 0.0}};
  const double one[] = {1.0}, th[] = {1.0, 0.0, 0.0}, ar1[] = {1.0, -0.2};
  for (const Case& k : cases) {
    SCOPED_TRACE(k.phi);
    const double ar2[] = {1.0, -k.phi};
    std::array<double, 2 * NW + 2> w1{}, w2{};
    std::array<double, 14> a1{}, a2{};
    Hpcmp c1, c2;
    c1.ar = ar1, c1.nar = 2, c1.ma = one, c1.nma = 1, c1.var = 1.0, c1.w = w1.data(), c1.acf = a1.data();
    c2.ar = ar2, c2.nar = 2, c2.ma = one, c2.nma = 1, c2.var = 2.0, c2.w = w2.data(), c2.acf = a2.data();
    double v1 = -1.0, v2 = -1.0;
    int flag = 0, nrar = 0;
    std::array<double, PVCMBP> rar{};
    sxcmp2(3, Hpoth{}, one, 1, th, c1, c2, 0, NW, flag, v1, v2, rar.data(), nrar);
    EXPECT_EQ(flag, k.flag);
    EXPECT_NEAR(v1, k.v, 1e-12);
    EXPECT_NEAR(v2, k.v, 1e-12);
  }
}

TEST(Sxcmp, FinalErrorVariances) {
  const std::vector<double> thx = {1.0, -0.5};
  Split s(2, {1.0, -2.0, 1.0}, {1.0}, thx, 1.0);
  double v1 = -1.0, v2 = -1.0;
  int flag = 0;
  std::array<double, PVCMBP> rar{};
  int nrar = 0;
  sxcmp2(3, Hpoth{}, thx.data(), 2, s.th.data(), s.c1, s.c2, 2, NW, flag, v1, v2, rar.data(), nrar);
  // (1/pi) times the integral over (0, pi) of r_L r_C |th|^2 / |th_h|^4.
  constexpr int K = 200000;
  double sum = 0.0;
  for (int k = 0; k < K; ++k) {
    const double w = (k + 0.5) * M_PI / K;
    const double tr = 1.0 - 0.5 * std::cos(w), ti = 0.5 * std::sin(w);
    const double hr = 1.0 + s.th[1] * std::cos(w) + s.th[2] * std::cos(2 * w);
    const double hi = -s.th[1] * std::sin(w) - s.th[2] * std::sin(2 * w);
    const double h2 = hr * hr + hi * hi;
    sum += (tr * tr + ti * ti) / (h2 * h2);
  }
  const double want = s.rl * s.rc * sum / K;
  EXPECT_EQ(flag, 0);
  EXPECT_NEAR(v1, want, 1e-6 * want);
  EXPECT_NEAR(v2, want, 1e-6 * want);  // L - L^ = -(C - C^)
  EXPECT_EQ(nrar, 1);
  // A flag set on entry (a target with more differences): both 0.
  flag = 1;
  sxcmp2(3, Hpoth{}, thx.data(), 2, s.th.data(), s.c1, s.c2, 2, NW, flag, v1, v2, rar.data(), nrar);
  EXPECT_EQ(flag, 1);
  EXPECT_EQ(v1, 0.0);
  EXPECT_EQ(v2, 0.0);
}

}  // namespace
