// The Wiener-Kolmogorov filters page: the filters and the variances of
// components and estimators of the airline model (0 1 1)(0 1 1) with theta
// 0.4 and 0.6 against their spectral integrals, the identities of the
// filters, the contributions, the moments of an estimate, the standard
// errors and the check of the estimates; and the stage that estimates the
// components of a series with its spectral checks.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <cstdint>
#include <complex>
#include <memory>
#include <string>
#include <vector>

#include "capture.h"
#include "core/runrec.h"
#include "records/vrnres.h"
#include "vorne/estvrn.h"
#include "vorne/fsdmat.h"
#include "vorne/sigex.h"
#include "vorne/sxdcmp.h"
#include "vorne/sxest.h"
#include "vorne/vrnpar.h"
#include "vorne/vrnspc.h"
#include "vorne/vrnstr.h"
#include "vorne/vssum.h"

namespace {

using Poly = std::vector<double>;
constexpr double PI = 3.14159265358979323846;

Poly poly(const double* p, int n) { return Poly(p, p + n); }

using Zser = std::array<double, hv::PVSER + 1>;

// The series of the estimation-stage tests: n values (and 120 beyond) of a
// smooth trend with a fixed seasonal pattern, a small irregular wiggle
// and a cycle of amplitude cyc at 0.348 cycles a month; zr the series
// reversed, continued by a falling line.
void stage_series(int n, double cyc, Zser& z, Zser& zr) {
  for (int t = 1; t <= n + 120; ++t)
    z[static_cast<std::size_t>(t)] = 0.01 * t + 0.1 * std::sin(2 * PI * t / 12.0) +
                                     cyc * std::sin(2 * PI * 0.348 * t) + 0.003 * std::sin(2.7 * t);
  for (int t = 1; t <= n + 120; ++t) zr[static_cast<std::size_t>(t)] = z[static_cast<std::size_t>(n + 1)] - 0.01 * t;
  for (int t = 1; t <= n; ++t) zr[static_cast<std::size_t>(t)] = z[static_cast<std::size_t>(n + 1 - t)];
}

Poly mul(const Poly& a, const Poly& b) {
  Poly c(a.size() + b.size() - 1, 0.0);
  for (std::size_t i = 0; i < a.size(); ++i)
    for (std::size_t j = 0; j < b.size(); ++j) c[i + j] += a[i] * b[j];
  return c;
}

double mod2(const Poly& p, double w) {
  std::complex<double> z(0.0, 0.0);
  for (std::size_t k = 0; k < p.size(); ++k) z += p[k] * std::polar(1.0, -w * static_cast<double>(k));
  return std::norm(z);
}

// Independent computation: the autocovariance at lag k of the spectrum
// v |num|^2 / |den|^2, (1/pi) times its integral against cos(k w) over (0,
// pi), by the trapezoid rule on a fine grid (exact to rounding for these
// smooth periodic integrands).
double acov(const Poly& num, const Poly& den, double v, int k) {
  constexpr int N = 8192;
  double s = 0.0;
  for (int i = 0; i <= N; ++i) {
    const double w = PI * i / N;
    const double f = v * mod2(num, w) / mod2(den, w) * std::cos(k * w);
    s += (i == 0 || i == N) ? f / 2.0 : f;
  }
  return s / N;
}

std::vector<std::string> lines(const std::string& t) {
  std::vector<std::string> l;
  std::size_t b = 0;
  while (b < t.size()) {
    std::size_t e = t.find('\n', b);
    if (e == std::string::npos) e = t.size();
    std::string s = t.substr(b, e - b);
    while (!s.empty() && s.back() == ' ') s.pop_back();
    l.push_back(s);
    b = e + 1;
  }
  return l;
}

std::size_t find(const std::vector<std::string>& l, const std::string& s, std::size_t from = 0) {
  return static_cast<std::size_t>(std::find(l.begin() + static_cast<std::ptrdiff_t>(from), l.end(), s) - l.begin());
}

class Prwkfl : public hvtest::MessageTest {
 protected:
  void SetUp() override {
    MessageTest::SetUp();
    hv::vrndrs();
    hv::vrnrst();
    hv::vrnpar = hv::Vrnpar{};
    hv::vrnstr.prtunt = out.unit();
    hv::vssum = hv::Vssum{};
    hv::vrnres = hv::Vrnres{};
    c = hv::Sxctx{};
    c.p = 0, c.d = 1, c.q = 1, c.bp = 0, c.bd = 1, c.bq = 1;
    c.noserie = 1;
  }
  void TearDown() override {
    hv::vrndrs();
    hv::vrnrst();
    hv::vrnpar = hv::Vrnpar{};
    MessageTest::TearDown();
  }
  // The airline model decomposed and its estimators formed (nothing
  // printed), at output level lvl for what follows.
  void airline(int mq, int lvl) {
    c.mq = mq;
    hv::vrnpar.th[1] = 0.4;
    hv::vrnpar.bth[1] = 0.6;
    hv::vrnpar.out = c.out = 2;
    ASSERT_EQ(hv::sxdcmp(c), 0);
    hv::estmod(c);
    ASSERT_FALSE(hv::runctl.errflg);
    hv::vrnpar.out = c.out = lvl;
    pre = out.text().size();
  }
  std::string printed() const { return out.text().substr(pre); }
  hv::Sxctx c;
  hvtest::Capture out{51};
  std::size_t pre = 0;
};

// Each filter is the ratio of the component's pseudo-spectrum to the
// series'; the moments are those of the stationary transformations.
TEST_F(Prwkfl, FiltersAndVariancesAgreeWithTheSpectralIntegrals) {
  airline(12, 2);
  hv::prwkfl(c);
  const hv::Sxdcm& x = hv::sxdcm;
  const hv::Cmpmod& m = x.cm;
  const Poly th = poly(x.th.data(), x.nth), tc = poly(x.tc.data(), x.ntc), se = poly(x.se.data(), x.nse),
             all = poly(x.all.data(), x.nall), tht = poly(m.tht.data(), m.ntht),
             ths = poly(m.ths.data(), m.nths), thsa = poly(m.thsa.data(), m.nthsa), one{1.0};
  const double vi = x.hr.vu;
  struct Row {
    const char* what;
    int slot;
    Poly fnum;  // filter: v |fnum|^2 / |th|^2
    double v;
    Poly cnum;  // component's stationary transformation: v |cnum|^2
    Poly enum_, eden;  // estimator's: v^2 |enum|^2 / |eden|^2
  } rows[] = {
      {"trend-cycle", hv::WKTC, mul(tht, se), m.vart, tht, mul(mul(tht, tht), se), th},
      {"SA series", hv::WKSA, mul(thsa, se), m.varsa, thsa, mul(mul(thsa, thsa), se), th},
      {"seasonal", hv::WKSE, mul(ths, tc), m.vars, ths, mul(mul(ths, ths), tc), th},
      {"irregular", hv::WKIR, all, vi, one, all, th},
  };
  const hv::Wkmom& w = hv::sxest.wkmom;
  for (const Row& r : rows) {
    const auto j = static_cast<std::size_t>(r.slot);
    for (int k : {0, 1, 2, 11, 12, 13, 24, 37, 60})
      EXPECT_NEAR(hv::sxest.wkf[j][static_cast<std::size_t>(k)], acov(r.fnum, th, r.v, k), 1e-9) << r.what << " " << k;
    if (r.slot != hv::WKIR) {
      EXPECT_NEAR(w.cmp[j][0], acov(r.cnum, one, r.v, 0), 1e-9) << r.what;
      EXPECT_NEAR(w.cmp[j][1], acov(r.cnum, one, r.v, 1) / acov(r.cnum, one, r.v, 0), 1e-9) << r.what;
    }
    const double e0 = acov(r.enum_, r.eden, r.v * r.v, 0);
    EXPECT_NEAR(w.est[j][0], e0, 1e-9) << r.what;
    for (int k : {1, 12, 24, 100})
      EXPECT_NEAR(w.est[j][static_cast<std::size_t>(k)], acov(r.enum_, r.eden, r.v * r.v, k) / e0, 1e-8) << r.what << " " << k;
    EXPECT_LT(w.est[j][0], w.cmp[j][0]) << r.what;
  }
  // The figures of the airline model: variances of component and
  // estimator, lag-1 autocorrelations.
  const hv::Vrnres& v = hv::vrnres;
  const struct {
    double got, want;
  } fig[] = {{v.r1910, 0.110856}, {v.r1911, 0.018532}, {v.r1913, 1.992689}, {v.r1914, 1.590894},
             {v.r1917, 0.469844}, {v.r1918, 0.046715}, {v.r1916, 0.313639}, {v.r1108, 0.175660}};
  for (const auto& f : fig) EXPECT_NEAR(f.got, f.want, 5e-7);
  EXPECT_NEAR(w.cmp[hv::WKTC][1], 0.001, 5e-4);
  EXPECT_NEAR(w.est[hv::WKTC][1], 0.412, 5e-4);
  EXPECT_NEAR(w.est[hv::WKIR][1], -0.300, 5e-4);
  // Without a series the estimate moments stay cleared.
  EXPECT_EQ(v.r1912, 0.0);
  EXPECT_EQ(v.r1915, 0.0);
  EXPECT_EQ(v.r1919, 0.0);
  EXPECT_EQ(v.r1109, 0.0);
}

// The components add up to the series: the filters of trend-cycle,
// seasonal, transitory and irregular sum to 1 at lag 0 and to 0 at every
// other lag, and so do those of the SA series and the seasonal.
TEST_F(Prwkfl, FiltersAddUpToTheIdentity) {
  for (int mq : {12, 4}) {
    SetUp();
    airline(mq, 2);
    hv::prwkfl(c);
    const auto& f = hv::sxest.wkf;
    for (std::size_t k = 0; k < 60; ++k) {
      const double id = k == 0 ? 1.0 : 0.0;
      EXPECT_NEAR(f[hv::WKTC][k] + f[hv::WKSE][k] + f[hv::WKTR][k] + f[hv::WKIR][k], id, 1e-8) << mq << " " << k;
      EXPECT_NEAR(f[hv::WKSA][k] + f[hv::WKSE][k], id, 1e-8) << mq << " " << k;
      EXPECT_EQ(f[hv::WKTR][k], 0.0);
    }
    // The four filters that run reach the host, 60 weights each; the
    // transitory's does not.
    const hv::Vrnres& v = hv::vrnres;
    for (std::size_t k = 1; k <= 60; ++k) {
      EXPECT_EQ(v.r2014[k], f[hv::WKTC][k - 1]);
      EXPECT_EQ(v.r2015[k], f[hv::WKSA][k - 1]);
      EXPECT_EQ(v.r2016[k], f[hv::WKSE][k - 1]);
      EXPECT_EQ(v.r2018[k], f[hv::WKIR][k - 1]);
      EXPECT_EQ(v.r2017[k], 0.0);
    }
  }
}

TEST_F(Prwkfl, PrintedPage) {
  airline(12, 0);
  hv::prwkfl(c);
  const auto l = lines(printed());
  const std::size_t h = find(l, "    WIENER-KOLMOGOROV FILTERS (ONE SIDE)");
  ASSERT_LT(h, l.size());
  EXPECT_EQ(l[h + 1], "    " + std::string(36, '-'));
  // The trend-cycle block: title, then five lines of twelve weights.
  const std::size_t tb = find(l, "    TREND-CYCLE COMPONENT", h);
  ASSERT_LT(tb + 7, l.size());
  EXPECT_EQ(l[tb + 2].substr(0, 9), "   0.2506");
  EXPECT_EQ(l[tb + 7], "");
  EXPECT_EQ(find(l, "    TRANSITORY COMPONENT"), l.size());
  EXPECT_LT(find(l, "    IRREGULAR COMPONENT"), l.size());
  // The filters side by side.
  const std::size_t ft = find(l, "    LAG           TREND-CYCLE           SA SERIES           SEASONAL           "
                                 "TRANSITORY           IRREGULAR");
  ASSERT_LT(ft + 14, l.size());
  EXPECT_EQ(l[ft + 2], "     0            0.2506            0.8106            0.1894            0.0000            0.5601");
  EXPECT_EQ(l[ft + 14], "    12           -0.0334           -0.1455            0.1455            0.0000           -0.1120");
  EXPECT_EQ(l[ft + 61].substr(0, 6), "    59");
  // The contributions: each column of the last period sums to one, the
  // innovations of the next period to zero.
  const std::size_t cb = find(l, "    COMPONENT                      TREND-CYCLE                  SEASONAL COMPONENT"
                                 "              TRANS.+IRREGULAR");
  ASSERT_LT(cb + 10, l.size());
  EXPECT_EQ(l[cb + 4], "    LAST PERIOD               0.251          0.448             0.189          0.238"
                       "             0.560          0.314");
  EXPECT_EQ(l[cb + 6].substr(0, 15), "    NEXT PERIOD");
  EXPECT_EQ(l[cb + 8].substr(0, 16), "    1 YEAR AHEAD");
  EXPECT_EQ(l[cb + 10].substr(0, 16), "    2 YEAR AHEAD");
  const auto& f = hv::sxest.wkf;
  const hv::Sxest& s = hv::sxest;
  EXPECT_NEAR(hv::psiat(s.psiep, -1) + hv::psiat(s.psies, -1) + hv::psiat(s.psiec, -1) + hv::psiat(s.psiue, -1), 0.0, 1e-9);
  EXPECT_NEAR(f[hv::WKTC][0] + f[hv::WKSE][0] + f[hv::WKTR][0] + f[hv::WKIR][0], 1.0, 1e-9);
  EXPECT_LT(find(l, "    Check :"), l.size());
  EXPECT_LT(find(l, "            - The same should happen with the 3 weights associated with the innovations for the last period."), l.size());
  EXPECT_LT(find(l, "              revisions is still far from convergence."), l.size());
  EXPECT_LT(find(l, "           AUTOCORRELATION FUNCTION OF COMPONENTS (STATIONARY TRANSFORMATION)"), l.size());
  // The tables: trend-cycle, SA series, seasonal, irregular, twelve lags
  // each and the variance row.
  for (const char* t : {"                               TREND-CYCLE", "                            SA SERIES",
                        "                                 SEASONAL", "                                 IRREGULAR"}) {
    const std::size_t tt = find(l, t);
    ASSERT_LT(tt + 18, l.size()) << t;
    EXPECT_EQ(l[tt + 2], " LAG          COMPONENT    ESTIMATOR     ESTIMATE      SE") << t;
    EXPECT_EQ(l[tt + 4].substr(0, 4), "   1") << t;
    EXPECT_EQ(l[tt + 15].substr(0, 4), "  12") << t;
    EXPECT_EQ(l[tt + 19].substr(0, 8), " VAR.(*)") << t;
  }
  const std::size_t tt = find(l, "                               TREND-CYCLE");
  EXPECT_EQ(l[tt + 4], "   1            0.001        0.412        0.000        0.000");
  EXPECT_EQ(l[tt + 19], " VAR.(*)        0.111        0.019        0.000        0.000");
  EXPECT_EQ(find(l, "  (***) : Unreliable SE estimate."), l.size());
  EXPECT_EQ(l.back(), "  (*) IN UNITS OF VAR(A)");
}

TEST_F(Prwkfl, QuarterlyTablesAndContributions) {
  airline(4, 0);
  hv::prwkfl(c);
  const auto l = lines(printed());
  const std::size_t tt = find(l, "                               TREND-CYCLE");
  ASSERT_LT(tt + 11, l.size());
  EXPECT_EQ(l[tt + 7].substr(0, 4), "   4");
  EXPECT_EQ(l[tt + 8], "");
  EXPECT_EQ(l[tt + 11].substr(0, 8), " VAR.(*)");
  // The contribution rows one and two years ahead: lags 4 and 8.
  const std::size_t cb = find(l, "    COMPONENT                      TREND-CYCLE                  SEASONAL COMPONENT"
                                 "              TRANS.+IRREGULAR");
  ASSERT_LT(cb + 10, l.size());
  const hv::Sxest& s = hv::sxest;
  char want[200];
  std::snprintf(want, sizeof want, "    2 YEAR AHEAD %9s%9.3f%6s%9.3f", "", s.wkf[hv::WKTC][8], "", hv::psiat(s.psiep, -8));
  EXPECT_EQ(l[cb + 10].substr(0, 50), std::string(want).substr(0, 50));
}

// Output level 1: nothing printed, the same filters and variances handed
// over.
TEST_F(Prwkfl, QuietPageHandsOverTheSame) {
  airline(12, 1);
  hv::prwkfl(c);
  EXPECT_EQ(printed(), "");
  EXPECT_NEAR(hv::vrnres.r1911, 0.018532, 5e-7);
  EXPECT_NEAR(hv::vrnres.r2014[1], 0.2506, 5e-5);
}

// With no irregular (its variance 0) no irregular filter, table or
// footnote.
TEST_F(Prwkfl, NoIrregular) {
  airline(12, 0);
  hv::sxdcm.hr.vu = 0.0;
  hv::prwkfl(c);
  const auto l = lines(printed());
  EXPECT_EQ(find(l, "    IRREGULAR COMPONENT"), l.size());
  EXPECT_EQ(find(l, "                                 IRREGULAR"), l.size());
  EXPECT_EQ(find(l, "  (*) IN UNITS OF VAR(A)"), l.size());
  for (double v : hv::sxest.wkf[hv::WKIR]) EXPECT_EQ(v, 0.0);
}

// The moments of an estimate: differenced, mean removed, divisor N, 0
// beyond N - 1 (computed by hand below).
TEST_F(Prwkfl, EstimateMoments) {
  // e = 1 3 2 5 4 6; (1 - B) e = 2 -1 3 -1 2, mean 1, deviations 1 -2 2
  // -2 1: c(0) = 14/5, c(1) = -12/5, c(2) = 8/5, c(3) = -4/5, c(4) = 1/5.
  const double e[] = {0, 1, 3, 2, 5, 4, 6};
  const double del[] = {1.0, -1.0};
  std::array<double, hv::PVMOM + 1> mom{};
  mom.fill(7.0);
  EXPECT_EQ(hv::empmom(e, 6, del, 2, 6, 2.0, 1.0, mom.data()), 5);
  EXPECT_NEAR(mom[0], 2.8 / 4.0, 1e-14);
  const double want[] = {0, -12.0 / 14, 8.0 / 14, -4.0 / 14, 1.0 / 14, 0.0, 0.0};
  for (int k = 1; k <= 6; ++k) EXPECT_NEAR(mom[static_cast<std::size_t>(k)], want[k], 1e-14) << k;
  EXPECT_EQ(mom[7], 7.0);
  // Not differenced: N = nz.
  EXPECT_EQ(hv::empmom(e, 6, del, 1, 2, 1.0, 1.0, mom.data()), 6);
  EXPECT_NEAR(mom[0], (6.25 + 0.25 + 2.25 + 2.25 + 0.25 + 6.25) / 6.0, 1e-14);
}

// Bartlett's sums against the term-by-term loop, bit for bit: every slot,
// windows m from 1 to 1000, last lags n odd and even, below and beyond m,
// autocorrelations of every sign (some lags' sums negative, reaching the
// -9999 and 0.0001 marks).
TEST(Acfse, EveryLagAsTheTermByTermLoop) {
  auto plain = [](const std::array<double, hv::PVEMM + 1>& est, int m, int n, int nobs, bool trans,
                  std::array<double, hv::PVSEL + 1>& se) {
    auto rho = [&](int j) {
      j = std::abs(j);
      return j == 0 ? 1.0 : j > m ? 0.0 : est[static_cast<std::size_t>(j)];
    };
    const double v = est[0];
    double x;
    if (m < 1) {
      x = 2.0 * v * v / nobs;
    } else {
      double s = 0.0;
      for (int j = 1; j <= m; ++j) s += rho(j) * rho(j);
      x = 2.0 * (1.0 + 2.0 * s) * v * v / nobs;
    }
    se[0] = x < 0.0 ? -9999.0 : std::sqrt(x);
    for (int k = 1; k <= n; ++k) {
      if (k > m) {
        se[static_cast<std::size_t>(k)] = 0.0;
        continue;
      }
      const double rk = rho(k);
      double s = 0.0;
      for (int j = -(m - k); j <= m - k; ++j) {
        const double rj = rho(j), rjk = rho(j - k);
        s += rho(j + k) * rjk + rj * rj + 2.0 * rk * rk * rj * rj - 4.0 * rk * rj * rjk;
      }
      const double y = s / nobs;
      if (trans && y <= 0.0)
        se[static_cast<std::size_t>(k)] = 0.0001;
      else
        se[static_cast<std::size_t>(k)] = y < 0.0 ? -9999.0 : std::sqrt(y);
    }
  };
  auto w = std::make_unique<hv::Wkmom>();
  unsigned x = 2024u;
  for (int slot = 1; slot <= 5; ++slot) {
    auto& e = w->est[static_cast<std::size_t>(slot)];
    e[0] = 0.5 + slot;
    for (int j = 1; j <= hv::PVEMM; ++j) {
      x = x * 1103515245u + 12345u;
      const double u = static_cast<double>((x >> 8) & 0xffff) / 65536.0;
      // Large near lag 0 (sums of both signs), small and decaying beyond.
      e[static_cast<std::size_t>(j)] = (2.4 * u - 1.2) / (1.0 + 0.05 * j);
    }
  }
  // The transitory's lag 2 beyond 1: its short windows sum below 0.
  w->est[hv::WKTR][2] = 1.5;
  // The transitory and the irregular both count nz values.
  const int nobs[5 + 1] = {0, 40, 41, 42, 44, 44};
  for (int m : {1, 2, 3, 4, 7, 12, 13, 30, 1000})
    for (int n : {1, 2, 3, 12, 13, 24}) {
      hv::acfse(nobs[5], nobs[1], nobs[3], nobs[2], m, n, 0.7, 3, 3, 3, *w);
      for (int slot = 1; slot <= 5; ++slot) {
        std::array<double, hv::PVSEL + 1> want{};
        plain(w->est[static_cast<std::size_t>(slot)], m, n, nobs[slot], slot == hv::WKTR, want);
        const auto& got = w->se[static_cast<std::size_t>(slot)];
        for (int k = 0; k <= n; ++k)
          ASSERT_EQ(std::bit_cast<std::uint64_t>(got[static_cast<std::size_t>(k)]),
                    std::bit_cast<std::uint64_t>(want[static_cast<std::size_t>(k)]))
              << "m " << m << " n " << n << " slot " << slot << " lag " << k << ": "
              << got[static_cast<std::size_t>(k)] << " vs " << want[static_cast<std::size_t>(k)];
      }
    }
}

// Bartlett's standard errors.
TEST_F(Prwkfl, StandardErrors) {
  hv::Wkmom w;
  // rho(1) = 0.5 and no other lag, N = 100: sqrt(0.5 / 100) at lag 1,
  // sqrt(2 (1 + 2 0.25) V^2 / 100) for the variance.
  for (auto& e : w.est) e[1] = 0.5;
  for (auto& e : w.est) e[0] = 2.0;
  for (auto& s : w.se) s.fill(5.0);
  hv::acfse(100, 100, 100, 100, 1000, 12, 0.3, 3, 3, 1, w);
  EXPECT_NEAR(w.se[hv::WKTC][1], 0.070711, 5e-7);
  EXPECT_NEAR(w.se[hv::WKTC][0], 0.173205 * 2.0, 5e-6);
  EXPECT_NEAR(w.se[hv::WKTC][2], std::sqrt((1.0 + 2 * 0.25) / 100), 1e-12);  // lag 2: 1 + 2 rho(1)^2
  for (int k : {hv::WKSE, hv::WKSA, hv::WKIR}) EXPECT_NEAR(w.se[static_cast<std::size_t>(k)][1], 0.070711, 5e-7);
  // Transitory MA of length 1: not computed, cleared to lag 24, kept after.
  EXPECT_EQ(w.se[hv::WKTR][0], 0.0);
  EXPECT_EQ(w.se[hv::WKTR][24], 0.0);
  EXPECT_EQ(w.se[hv::WKTR][25], 5.0);

  // An impossible autocorrelation: with M = 2, S(2) = 1 - rho(2)^2 < 0 for
  // rho(2) = 1.5: -9999, except for the transitory (0.0001).
  hv::Wkmom b;
  for (auto& e : b.est) {
    e[0] = 1.0;
    e[2] = 1.5;
  }
  hv::acfse(50, 50, 50, 50, 2, 3, 1.0, 3, 3, 3, b);
  EXPECT_EQ(b.se[hv::WKTC][2], -9999.0);
  EXPECT_EQ(b.se[hv::WKIR][2], -9999.0);
  EXPECT_EQ(b.se[hv::WKTR][2], 0.0001);
  EXPECT_EQ(b.se[hv::WKTC][3], 0.0);  // beyond M
  // A component without values (no estimate) keeps zeros.
  hv::Wkmom q;
  for (auto& e : q.est) e[0] = 1.0;
  hv::acfse(50, 50, 0, 50, 2, 3, 1.0, 3, 3, 3, q);
  EXPECT_EQ(q.se[hv::WKSE][0], 0.0);
  EXPECT_EQ(q.se[hv::WKSE][1], 0.0);
  EXPECT_NEAR(q.se[hv::WKTC][0], std::sqrt(2.0 / 50), 1e-14);
  // No irregular: only the transitory.
  hv::Wkmom z;
  for (auto& e : z.est) e[0] = 1.0;
  hv::acfse(50, 50, 50, 50, 2, 3, 0.0, 3, 3, 3, z);
  EXPECT_EQ(z.se[hv::WKTC][0], 0.0);
  EXPECT_EQ(z.se[hv::WKSE][0], 0.0);
  EXPECT_NEAR(z.se[hv::WKTR][0], std::sqrt(2.0 / 50), 1e-14);

  // The printed rows: "(***)" in place of a negative standard error,
  // counted.
  std::array<double, hv::PVMOM + 1> cmp{}, emp{};
  std::array<double, hv::PVEMM + 1> est{};
  std::array<double, hv::PVSEL + 1> se{};
  se[1] = -9999.0;
  se[2] = 0.0001;
  se[0] = -9999.0;
  cmp[1] = 0.25;
  EXPECT_EQ(hv::prmtab(out.unit(), "(///32x,'TRANSITORY'//' LAG',10x,'COMPONENT'/)", 2, cmp, est, emp, se), 2);
  const auto l = lines(out.text());
  ASSERT_EQ(l.size(), 13u);
  EXPECT_EQ(l[3], "                                TRANSITORY");
  EXPECT_EQ(l[7], "   1            0.250        0.000        0.000        (***)");
  EXPECT_EQ(l[8], "   2            0.000        0.000        0.000        0.000");
  EXPECT_EQ(l[12], " VAR.(*)        0.000        0.000        0.000        (***)");
}

// The check of the estimates against their estimators.
TEST_F(Prwkfl, CheckOfTheEstimates) {
  struct Row {
    const char* what;
    int slot;
    double ex, hx, se;  // planted into the slot; the others agree
    double vi;
    bool seas, bad;
  } rows[] = {
      {"agreeing", hv::WKTC, 0.5, 0.5, 0.1, 1.0, true, false},
      {"estimator variance 0.0001 above its component's", hv::WKTC, 1.0001, 1.0001, 0.1, 1.0, true, true},
      {"just below", hv::WKTC, 1.00009, 1.00009, 0.1, 1.0, true, false},
      {"estimate far from its estimator", hv::WKIR, 0.5, 0.8, 0.1, 1.0, true, true},
      {"within 2.58 standard errors", hv::WKIR, 0.5, 0.75, 0.1, 1.0, true, false},
      {"SA series without a seasonal", hv::WKSA, 1.5, 1.5, 0.1, 1.0, false, false},
      {"trend-cycle without seasonal or irregular", hv::WKTC, 1.5, 1.5, 0.1, 0.0, false, false},
      {"seasonal variance test only with a seasonal", hv::WKSE, 1.5, 1.5, 0.1, 1.0, false, false},
      {"seasonal with a seasonal", hv::WKSE, 1.5, 1.5, 0.1, 1.0, true, true},
  };
  for (const Row& r : rows) {
    hv::Wkmom w;
    for (int k = 1; k <= 5; ++k) {
      const auto j = static_cast<std::size_t>(k);
      w.cmp[j][0] = 1.0;
      w.est[j][0] = w.emp[j][0] = 0.5;
      w.se[j][0] = 0.1;
    }
    const auto j = static_cast<std::size_t>(r.slot);
    w.est[j][0] = r.ex;
    w.emp[j][0] = r.hx;
    w.se[j][0] = r.se;
    EXPECT_EQ(hv::acfchk(w, r.vi, r.seas), r.bad) << r.what;
  }
}

// The estimation stage on a series: the estimates add up to it, the SA
// series is the series less the seasonal, and the spectral checks give
// their codes and counts; a model without trend-cycle AR skips that
// check with a count of 0 and the driver's codes.
TEST_F(Prwkfl, EstimatesAndSpectralChecks) {
  // 144 values of a smooth trend with a fixed seasonal pattern and a
  // small irregular wiggle.
  const int n = 144;
  hv::vrnstr.nz = n;
  Zser z{}, zr{};
  stage_series(n, 0.0, z, zr);
  hv::vrnest.fcdone = true;
  hv::vrnest.nf = hv::vrnest.nb = 30;
  airline(12, 2);
  c.noserie = 0;
  c.x = z.data();
  c.cmps = zr.data();
  c.fh = 24;
  c.ntc = c.nsa = c.nir = 99;
  hv::vrnpar.zindo = 0;
  hv::wkest(c);
  const hv::Sxest& s = hv::sxest;
  for (int t = 1; t <= n; ++t) {
    const auto k = static_cast<std::size_t>(t);
    EXPECT_NEAR(s.trend[k] + s.seas[k] + s.irr[k], z[k], 1e-10) << t;
    EXPECT_NEAR(s.sa[k], z[k] - s.seas[k], 1e-12) << t;
  }
  EXPECT_EQ(s.nfest, 24);
  // The seasonal estimate follows the pattern planted.
  EXPECT_NEAR(s.seas[72], 0.1 * std::sin(2 * PI * 72 / 12.0), 0.02);
  for (int k = 1; k <= 3; ++k) EXPECT_EQ(hv::vrnstr.pkcode[static_cast<std::size_t>(k)].size(), 14u);
  EXPECT_NE(c.ntc, 99);
  EXPECT_NE(c.nsa, 99);
  EXPECT_NE(c.nir, 99);
  // The estimate moments now reach the host.
  hv::prwkfl(c);
  EXPECT_GT(hv::vrnres.r1912, 0.0);
  EXPECT_GT(hv::vrnres.r1109, 0.0);
}

// A preadjusted log series whose forecasts in levels nobody gave: the
// components' forecasts are those of its own forecasts, finite and adding
// up to them, half a year fewer.
TEST_F(Prwkfl, PreadjustedSeriesForecasts) {
  const int n = 144;
  hv::vrnstr.nz = n;
  std::array<double, hv::PVSER + 1> z{}, zr{};
  for (int t = 1; t <= n + 120; ++t)
    z[static_cast<std::size_t>(t)] = 4.6 + 0.01 * t + 0.1 * std::sin(2 * PI * t / 12.0) + 0.003 * std::sin(2.7 * t);
  for (int t = 1; t <= n + 120; ++t) zr[static_cast<std::size_t>(t)] = z[static_cast<std::size_t>(n + 1)] - 0.01 * t;
  for (int t = 1; t <= n; ++t) zr[static_cast<std::size_t>(t)] = z[static_cast<std::size_t>(n + 1 - t)];
  hv::vrnest.fcdone = true;
  hv::vrnest.nf = hv::vrnest.nb = 30;
  airline(12, 2);
  c.noserie = 0;
  c.x = z.data();
  c.cmps = zr.data();
  c.fh = 24;
  hv::vrnpar.zindo = 1;
  hv::vrnpar.lam = c.lam = 0;
  hv::wkest(c);
  const hv::Sxest& s = hv::sxest;
  EXPECT_EQ(s.nfest, 18);
  for (int t = n + 1; t <= n + s.nfest; ++t) {
    const auto k = static_cast<std::size_t>(t);
    ASSERT_TRUE(std::isfinite(s.trend[k]) && std::isfinite(s.seas[k]) && std::isfinite(s.sa[k])) << t;
    EXPECT_NEAR(s.trend[k] + s.seas[k] + s.irr[k] + s.trans[k], z[k], 1e-10) << t;
  }
}

TEST_F(Prwkfl, NoTrendCycleArSkipsItsCheck) {
  // (1 0 1) with the AR root at -0.6 (a seasonal one): no trend-cycle.
  const int n = 144;
  hv::vrnstr.nz = n;
  std::array<double, hv::PVSER + 1> z{}, zr{};
  for (int t = 1; t <= n + 120; ++t) z[static_cast<std::size_t>(t)] = std::sin(2 * PI * t / 12.0) + 0.01 * std::sin(1.3 * t);
  for (int t = 1; t <= n + 120; ++t) zr[static_cast<std::size_t>(t)] = z[static_cast<std::size_t>(n + 1 - std::min(t, n))];
  hv::vrnest.fcdone = true;
  hv::vrnest.nf = hv::vrnest.nb = 30;
  c.d = 0, c.bd = 0, c.bq = 0, c.p = 1;
  c.mq = 12;
  hv::vrnpar.phi[1] = -0.6;
  hv::vrnpar.th[1] = 0.4;
  hv::vrnpar.out = c.out = 2;
  ASSERT_EQ(hv::sxdcmp(c), 0);
  ASSERT_EQ(hv::sxdcm.ntc, 1);
  hv::estmod(c);
  c.noserie = 0;
  c.x = z.data();
  c.cmps = zr.data();
  c.fh = 24;
  c.ntc = 5;
  hv::vrnstr.pkcode[2] = std::string(14, '-');
  hv::wkest(c);
  EXPECT_EQ(c.ntc, 0);
  EXPECT_EQ(hv::vrnstr.pkcode[2], std::string(14, '-'));
  EXPECT_NE(hv::vrnstr.pkcode[1], std::string(14, '-'));
}

}  // namespace

namespace {

// The finite-sample diagnostics take the component models: the total
// error of the concurrent SA estimate from 144 observations is, to the
// start effect, that of the semi-infinite estimator: its final error Vs
// Vn |ths thn|^2 / |th|^2 integrated (the seasonal against the
// nonseasonal part) plus the revision, the sum of the squared weights of
// the future innovations; likewise the trend-cycle's against the
// non-trend part.
TEST_F(Prwkfl, FiniteSampleDiagnosticsTakeTheComponentModels) {
  const int n = 144;
  hv::vrnstr.nz = n;
  hv::vrnstr.nper = 1;
  hv::vrnstr.nyer = 1990;
  std::array<double, hv::PVSER + 1> z{};
  for (int t = 1; t <= n; ++t)
    z[static_cast<std::size_t>(t)] = 0.01 * t + 0.1 * std::sin(2 * PI * t / 12.0) + 0.003 * std::sin(2.7 * t);
  airline(12, 2);
  c.x = z.data();
  c.noserie = 0;
  hv::fsdrev.fill(0.0);
  hv::sxgtdg(c);
  ASSERT_FALSE(hv::runctl.errflg);
  const hv::Sxdcm& x = hv::sxdcm;
  const hv::Cmpmod& m = x.cm;
  const Poly th = poly(x.th.data(), x.nth);
  const double fsa = acov(mul(poly(m.ths.data(), m.nths), poly(m.thsa.data(), m.nthsa)), th, m.vars * m.varsa, 0);
  const double ftc = acov(mul(poly(m.tht.data(), m.ntht), poly(m.thta.data(), m.nthta)), th, m.vart * m.varta, 0);
  double rsa = 0.0, rtc = 0.0;
  for (int j = 1; j <= 550; ++j) {
    rsa += std::pow(hv::psiat(hv::sxest.psiea, -j), 2);
    rtc += std::pow(hv::psiat(hv::sxest.psiep, -j), 2);
  }
  EXPECT_NEAR(hv::fsdrev[1], fsa + rsa, 1e-4);
  EXPECT_NEAR(hv::fsdrev[2], ftc + rtc, 1e-4);
}

}  // namespace

namespace {

// The spectral checks of the estimation stage look at the differenced
// trend-cycle, the differenced SA series and the irregular as it stands:
// each count and code row is that of the peak search run directly on the
// stage's own estimate with that differencing.  A cycle at a trading-day
// frequency (0.348 cycles a month) planted in the series shows in the SA
// series and the irregular, so the rows are not all empty and differ.
TEST_F(Prwkfl, SpectralChecksTakeTheirSeries) {
  const int n = 144;
  hv::vrnstr.nz = n;
  Zser z{}, zr{};
  stage_series(n, 0.05, z, zr);
  hv::vrnest.fcdone = true;
  hv::vrnest.nf = hv::vrnest.nb = 30;
  airline(12, 2);
  c.noserie = 0;
  c.x = z.data();
  c.cmps = zr.data();
  c.fh = 24;
  c.ntc = c.nsa = c.nir = -1;
  hv::wkest(c);
  ASSERT_FALSE(hv::runctl.errflg);
  const hv::Sxest& s = hv::sxest;
  auto row = [](const hv::Pkcodes& p) {
    std::string t;
    for (int k = 1; k <= hv::PVPKC; ++k) {
      std::string x = p[static_cast<std::size_t>(k)];
      x.resize(2, ' ');
      t += x;
    }
    return t;
  };
  struct Case {
    const char* what;
    const double* e;
    int ndiff, slot, count;
  } cases[] = {
      {"trend-cycle", s.trend.data(), 1, 2, c.ntc},
      {"SA series", s.sa.data(), 1, 1, c.nsa},
      {"irregular", s.irr.data(), 0, 3, c.nir},
  };
  for (const Case& k : cases) {
    hv::Pkcodes p{};
    int np = -1;
    hv::vornsp(k.e, n, 12, k.ndiff, p, np);
    EXPECT_EQ(k.count, np) << k.what;
    EXPECT_EQ(hv::vrnstr.pkcode[static_cast<std::size_t>(k.slot)], row(p)) << k.what;
    // The other differencing gives another row here, so the test tells
    // them apart.
    hv::Pkcodes q{};
    int nq = -1;
    hv::vornsp(k.e, n, 12, 1 - k.ndiff, q, nq);
    EXPECT_NE(row(q), row(p)) << k.what;
  }
  // And the three rows differ from each other, so a row in the wrong slot
  // shows.
  const auto& r = hv::vrnstr.pkcode;
  EXPECT_NE(r[1], r[2]);
  EXPECT_NE(r[1], r[3]);
  EXPECT_NE(r[2], r[3]);
}

// The check of the estimates marks the summary's autocorrelation field
// when an estimate's variance is far from its estimator's (here estimates
// of zero: the airline estimators' variances are 0.019 to 1.59, their
// standard errors a few hundredths over 144 observations); a run without
// a series makes no check and leaves the field as it was.
TEST_F(Prwkfl, EstimateCheckMarksTheSummary) {
  struct Case {
    int noserie;
    char before, after;
  } cases[] = {{0, '0', 'E'}, {1, '0', '0'}, {1, 'E', 'E'}};
  for (const Case& k : cases) {
    SetUp();
    hv::vrnstr.nz = 144;
    airline(12, 2);
    c.noserie = k.noserie;
    c.sdinno = 1.0;
    hv::vssum.chkacf = k.before;
    hv::prwkfl(c);
    EXPECT_EQ(hv::vssum.chkacf, k.after) << k.noserie << " " << k.before;
  }
}

}  // namespace
