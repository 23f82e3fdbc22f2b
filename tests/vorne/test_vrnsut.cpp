// The module's spectral utilities: the real Fourier transform with its
// twin and table, the periodogram, the sample variance, the Parzen weight,
// the window names, the AR spectrum, the peak flags and the peak finder.
// Expected values are worked by hand (small transforms), closed forms (the
// AR(1) density, Parseval's identity) or the diagnostics' lag window.
#include <gtest/gtest.h>

#include <cmath>
#include <initializer_list>
#include <string>
#include <vector>

#include "diagnostics/spcest.h"
#include "vorne/vrnstr.h"
#include "vorne/vrnsut.h"

namespace {

constexpr double PI = 3.14159265358979323846;
constexpr double SENT = -7.5;  // a value no routine writes

// x(1..n) with slot 0 unused.
std::vector<double> v1(std::initializer_list<double> v) {
  std::vector<double> x{0.0};
  x.insert(x.end(), v);
  return x;
}

TEST(Dftrl, SmallTransformsByHand) {
  struct Row {
    std::vector<double> x, a, b;  // a, b from 0
  } rows[] = {
      // n = 4: index 2 (= n/2) is not computed.
      {v1({1, 2, 3, 4}), {10, -2}, {0, -2}},
      // n = 3: a(1) = 1 + 2 cos(2pi/3) + 3 cos(4pi/3) = -1.5,
      // b(1) = 2 sin(2pi/3) + 3 sin(4pi/3) = -sqrt(3)/2.
      {v1({1, 2, 3}), {6, -1.5}, {0, -std::sqrt(3.0) / 2}},
      {v1({4.5}), {4.5}, {0}},
      {v1({}), {0}, {0}},
  };
  for (const Row& r : rows) {
    int n = static_cast<int>(r.x.size()) - 1;
    SCOPED_TRACE(n);
    std::vector<double> a(8, SENT), b(8, SENT);
    hv::dftrl(r.x.data(), n, a.data(), b.data());
    for (std::size_t i = 0; i < r.a.size(); ++i) {
      EXPECT_NEAR(a[i], r.a[i], 1e-12);
      EXPECT_NEAR(b[i], r.b[i], 1e-12);
    }
    for (std::size_t i = r.a.size(); i < a.size(); ++i) {
      EXPECT_EQ(a[i], SENT);
      EXPECT_EQ(b[i], SENT);
    }
  }
  // n < 0 writes nothing.
  double a = SENT, b = SENT, x[2] = {0, 1};
  hv::dftrl(x, -1, &a, &b);
  EXPECT_EQ(a, SENT);
  EXPECT_EQ(b, SENT);
}

TEST(Dftrl, PureCosineAndParseval) {
  // x(t) = 3 cos(2 pi 2 (t-1)/7) + 1: a(0) = 7, a(2) = 21/2, all else 0.
  const int n = 7;
  std::vector<double> x(n + 1, 0.0);
  for (int t = 1; t <= n; ++t) x[t] = 3 * std::cos(2 * PI * 2 * (t - 1) / n) + 1;
  std::vector<double> a(4), b(4);
  hv::dftrl(x.data(), n, a.data(), b.data());
  const double wa[4] = {7, 0, 10.5, 0};
  for (int i = 0; i <= 3; ++i) {
    EXPECT_NEAR(a[i], wa[i], 1e-11) << i;
    EXPECT_NEAR(b[i], 0.0, 1e-11) << i;
  }
  // Parseval for odd n: a0^2 + 2 sum (a^2 + b^2) = n sum x^2, on a
  // series of length 101 whose sums reach far beyond one period.
  const int m = 101;
  std::vector<double> y(m + 1, 0.0), ya(51), yb(51);
  double ss = 0;
  for (int t = 1; t <= m; ++t) {
    y[t] = std::sin(0.37 * t * t) + 0.01 * t;
    ss += y[t] * y[t];
  }
  hv::dftrl(y.data(), m, ya.data(), yb.data());
  double e = ya[0] * ya[0];
  for (int i = 1; i <= 50; ++i) e += 2 * (ya[i] * ya[i] + yb[i] * yb[i]);
  EXPECT_NEAR(e, m * ss, 1e-9 * m * ss);
}

TEST(Dftrl, TwinAndTableGiveTheSameTransform) {
  std::vector<double> x = v1({0.5, -1, 2, 7, 3, -4});
  std::vector<double> a(3), b(3), a2(3, SENT), b2(3, SENT), a3(3, SENT), b3(3, SENT);
  hv::dftrl(x.data(), 6, a.data(), b.data());
  hv::dftfwd(x.data(), 6, a2.data(), b2.data());
  hv::dfttbr(x.data(), 6, a3.data(), b3.data());
  EXPECT_EQ(a, a2);
  EXPECT_EQ(b, b2);
  EXPECT_EQ(a, a3);
  EXPECT_EQ(b, b3);
  ASSERT_EQ(hv::vrndft.n, 6);
  for (int i = 0; i < 6; ++i) {
    EXPECT_NEAR(hv::vrndft.cs[static_cast<std::size_t>(i)], std::cos(2 * PI * i / 6), 1e-13);
    EXPECT_NEAR(hv::vrndft.sn[static_cast<std::size_t>(i)], std::sin(2 * PI * i / 6), 1e-13);
  }
  // A shorter table leaves nothing of the longer one beyond its end.
  hv::dfttab(3);
  EXPECT_EQ(hv::vrndft.n, 3);
  EXPECT_NEAR(hv::vrndft.cs[1], -0.5, 1e-13);
  for (std::size_t i = 3; i < 6; ++i) {
    EXPECT_EQ(hv::vrndft.cs[i], 0.0) << i;
    EXPECT_EQ(hv::vrndft.sn[i], 0.0) << i;
  }
  hv::dfttab(0);
  EXPECT_EQ(hv::vrndft.n, 0);
  EXPECT_EQ(hv::vrndft.cs[0], 0.0);
  // The table is module storage: the reset between series empties it.
  hv::dfttab(6);
  hv::vrnrst();
  EXPECT_EQ(hv::vrndft.n, 0);
  EXPECT_EQ(hv::vrndft.cs[1], 0.0);
}

TEST(Prdgrm, FourierFrequenciesWithTheMiddlePoint) {
  struct Row {
    std::vector<double> x, p;
  } rows[] = {
      // (a^2 + b^2)/4 with a, b of the hand transform above; p(2) =
      // (1 - 2 + 3 - 4)^2 / 4, the point dftrl leaves out.
      {v1({1, 2, 3, 4}), {25, 2, 1}},
      // p(1) = (1.5^2 + 3/4) / 3 = 1.
      {v1({1, 2, 3}), {12, 1}},
      {v1({-3}), {9}},
  };
  for (const Row& r : rows) {
    int n = static_cast<int>(r.x.size()) - 1;
    SCOPED_TRACE(n);
    std::vector<double> p(6, SENT);
    hv::prdgrm(r.x.data(), n, p.data());
    for (std::size_t k = 0; k < r.p.size(); ++k) EXPECT_NEAR(p[k], r.p[k], 1e-12) << k;
    for (std::size_t k = r.p.size(); k < p.size(); ++k) EXPECT_EQ(p[k], SENT);
  }
  // Against the transform on a longer odd series, every index.
  const int n = 45;
  std::vector<double> x(n + 1, 0.0), a(23), b(23), p(23);
  for (int t = 1; t <= n; ++t) x[t] = std::cos(0.9 * t) + 0.2 * t;
  hv::dftrl(x.data(), n, a.data(), b.data());
  hv::prdgrm(x.data(), n, p.data());
  for (int k = 0; k <= 22; ++k)
    EXPECT_NEAR(p[k], (a[k] * a[k] + b[k] * b[k]) / n, 1e-10 * (1 + p[k])) << k;
  // No periodogram of an empty series.
  double q = SENT;
  hv::prdgrm(x.data(), 0, &q);
  EXPECT_EQ(q, SENT);
}

TEST(Smpvar, DivisorN) {
  EXPECT_DOUBLE_EQ(hv::smpvar(v1({1, 2, 3, 4}).data(), 4), 1.25);
  EXPECT_DOUBLE_EQ(hv::smpvar(v1({5}).data(), 1), 0.0);
  EXPECT_DOUBLE_EQ(hv::smpvar(v1({}).data(), 0), 0.0);
}

TEST(Przwgt, RealRatioAgreesWithTheLagWindow) {
  // m = 8: 1 at lag 0, 0.25 at m/2, 2 (1/4)^3 at 6, 0 at m.
  EXPECT_DOUBLE_EQ(hv::przwgt(0, 8), 1.0);
  EXPECT_DOUBLE_EQ(hv::przwgt(4, 8), 0.25);
  EXPECT_DOUBLE_EQ(hv::przwgt(6, 8), 0.03125);
  EXPECT_DOUBLE_EQ(hv::przwgt(8, 8), 0.0);
  EXPECT_DOUBLE_EQ(hv::przwgt(3, 0), 1.0);
  for (int m : {7, 44, 112}) {
    std::vector<double> w(static_cast<std::size_t>(m + 1));
    hv::lagwgt(5, m, w.data());
    for (int k = 0; k <= m; ++k) EXPECT_NEAR(hv::przwgt(k, m), w[static_cast<std::size_t>(k)], 1e-15) << m << " " << k;
  }
}

TEST(Wndnam, NamesAndLabels) {
  struct Row {
    int code, len;
    const char* want;
  } rows[] = {
      {0, 16, "square          "}, {1, 16, "Welch           "}, {2, 8, "Tukey   "},
      {3, 16, "Bartlett        "}, {3, 3, "Bar"},                {4, 7, "Hamming"},
      {5, 6, "Parzen"},            {6, 6, "square"},             {-2, 6, "square"},
      {5, 0, ""},
  };
  for (const Row& r : rows) EXPECT_EQ(hv::wndnam(r.code, r.len), r.want) << r.code << " " << r.len;
  EXPECT_EQ(hv::wndlbl(1, 10), "windCovar ");
  EXPECT_EQ(hv::wndlbl(-3, 9), "windCovar");
  EXPECT_EQ(hv::wndlbl(0, 10), "windData  ");
  EXPECT_EQ(hv::wndlbl(0, 4), "wind");
}

TEST(Arspc, ClosedFormsAndRefusals) {
  const int n = 40;
  std::vector<double> x(n + 1, 0.0);
  for (int t = 1; t <= n; ++t) x[t] = std::sin(0.7 * t) + 0.5 * std::cos(1.9 * t) + 0.05 * t;
  double mean = 0, v = 0;
  for (int t = 1; t <= n; ++t) mean += x[t];
  mean /= n;
  for (int t = 1; t <= n; ++t) v += (x[t] - mean) * (x[t] - mean);
  v /= n;
  std::vector<double> f = v1({0.0, 0.1, 0.25, 1.0 / 3, 0.5});
  const int nf = 5;

  // Order 0: the sample variance at every frequency.
  std::vector<double> s(nf + 1, SENT);
  ASSERT_TRUE(hv::arspc(x.data(), n, f.data(), nf, 0, s.data()));
  for (int i = 1; i <= nf; ++i) EXPECT_NEAR(s[i], v, 1e-12) << i;

  // Order 1: a = sum x(t) x(t-1) / sum x(t-1)^2 over t = 2..n (no mean),
  // density v / (1 - 2 a cos(2 pi f) + a^2).
  double sxy = 0, sxx = 0;
  for (int t = 2; t <= n; ++t) {
    sxy += x[t] * x[t - 1];
    sxx += x[t - 1] * x[t - 1];
  }
  double a = sxy / sxx;
  ASSERT_TRUE(hv::arspc(x.data(), n, f.data(), nf, 1, s.data()));
  for (int i = 1; i <= nf; ++i) {
    double want = v / (1 - 2 * a * std::cos(2 * PI * f[i]) + a * a);
    EXPECT_NEAR(s[i], want, 1e-9 * want) << i;
  }

  // Order 2 from its 2-by-2 normal equations (Cramer's rule).
  double s11 = 0, s12 = 0, s22 = 0, r1 = 0, r2 = 0;
  for (int t = 3; t <= n; ++t) {
    s11 += x[t - 1] * x[t - 1];
    s12 += x[t - 1] * x[t - 2];
    s22 += x[t - 2] * x[t - 2];
    r1 += x[t] * x[t - 1];
    r2 += x[t] * x[t - 2];
  }
  double det = s11 * s22 - s12 * s12;
  double a1 = (r1 * s22 - s12 * r2) / det, a2 = (s11 * r2 - s12 * r1) / det;
  ASSERT_TRUE(hv::arspc(x.data(), n, f.data(), nf, 2, s.data()));
  for (int i = 1; i <= nf; ++i) {
    double w = 2 * PI * f[i];
    double re = 1 - a1 * std::cos(w) - a2 * std::cos(2 * w);
    double im = a1 * std::sin(w) + a2 * std::sin(2 * w);
    double want = v / (re * re + im * im);
    EXPECT_NEAR(s[i], want, 1e-9 * want) << i;
  }

  // Refusals leave the result alone: order not below n, negative order,
  // and a fit with dependent regressors (a series of zeros).
  std::vector<double> z(n + 1, 0.0);
  struct Bad {
    const double* x;
    int n, r;
  } bad[] = {{x.data(), 3, 3}, {x.data(), 3, 5}, {x.data(), n, -1}, {z.data(), n, 2}};
  for (const Bad& b : bad) {
    std::vector<double> t(nf + 1, SENT);
    EXPECT_FALSE(hv::arspc(b.x, b.n, f.data(), nf, b.r, t.data())) << b.n << " " << b.r;
    for (int i = 1; i <= nf; ++i) EXPECT_EQ(t[i], SENT);
  }
}

TEST(Pkflag, CodesToPositions) {
  struct Row {
    std::vector<int> c1, c2, c3, c4;  // slot 0 unused
    const char* want;
  } rows[] = {
      {{0}, {0}, {0}, {0}, "----------------"},
      {{0, 11, 61}, {0}, {0}, {0}, "Y----Y----------"},
      {{0, 31, 6, 12, 99}, {0, 43}, {0}, {0}, "--Y---Y---------"},
      {{0}, {0, 53, 11}, {0, 21, 41}, {0, 6}, "-------Y-Y-Y--Y-"},
      {{0}, {0, 6, 12}, {0, 51, 61, 10}, {0, 12, 53}, "------YY----YY-Y"},
  };
  for (const Row& r : rows) {
    std::string flg = "junk";
    auto n = [](const std::vector<int>& c) { return static_cast<int>(c.size()) - 1; };
    hv::pkflag(r.c1.data(), n(r.c1), r.c2.data(), n(r.c2), r.c3.data(), n(r.c3), r.c4.data(),
               n(r.c4), flg);
    EXPECT_EQ(flg, r.want);
  }
}

TEST(Spcpks, PeaksByDifferenceAndByRatio) {
  // Spectrum on 12 points, frequency j/24; candidates at 3, 6 and 10 with
  // neighbours two points away (the last one's upper neighbour 12).
  std::vector<double> spec = v1({1, 1, 9, 2, 3, 10, 4, 1, 1, 6, 1, 5});
  std::vector<double> freq(13);
  for (int j = 1; j <= 12; ++j) freq[static_cast<std::size_t>(j)] = j / 24.0;
  const int idx[] = {0, 3, 6, 10}, low[] = {0, 1, 4, 8}, upp[] = {0, 5, 8, 12};
  struct Row {
    const char* what;
    int flag, period, mode;
    double h, s, tol;
    std::vector<int> want;
  } rows[] = {
      // Differences: 9 - 3 = 6 > 1 and > 3; 10 - 3 > 2 and > 1; 6 - 3 > 1
      // but not > 5 (upper neighbour).
      {"difference", 0, 4, 1, 3, 0, 0.01, {3, 6}},
      // 9 - 6 = 3 is not below its upper neighbour 3: differences are strict.
      {"difference strict", 0, 4, 1, 6, 0, 0.01, {6}},
      // Ratios of at least 3: 9/1, 9/3 = 3 counts; 10/2, 10/1; 6/1 but not 6/5.
      {"ratio", 0, 4, 0, 3, 0, 0.01, {3, 6}},
      // Odd flag: the last candidate is compared with its lower neighbour only.
      {"odd flag", 1, 4, 0, 3, 0, 0.01, {3, 6, 10}},
      {"even flag", 2, 4, 0, 3, 0, 0.01, {3, 6}},
      // Level: a candidate must stand above s.
      {"level", 1, 4, 0, 3, 9, 0.01, {6}},
      // Monthly with a flag: the last candidate is left out.
      {"monthly", 1, 12, 0, 3, 0, 0.01, {3, 6}},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.what);
    std::vector<int> pks(5, -1);
    int np = hv::spcpks(spec.data(), r.flag, idx, low, upp, 3, r.h, r.s, r.period, freq.data(),
                        r.tol, r.mode, pks.data());
    ASSERT_EQ(np, static_cast<int>(r.want.size()));
    for (int i = 1; i <= np; ++i) EXPECT_EQ(pks[static_cast<std::size_t>(i)], r.want[static_cast<std::size_t>(i - 1)]);
  }
}

TEST(Spcpks, BandTopsOnlyFromAfar) {
  // Candidate 4 (value 8) with neighbours 1 and 7; index 5 holds 9.
  std::vector<double> spec = v1({1, 2, 3, 8, 9, 3, 1});
  std::vector<double> freq = v1({0.0, 0.01, 0.02, 0.03, 0.04, 0.05, 0.06});
  const int idx[] = {0, 4}, low[] = {0, 1}, upp[] = {0, 7};
  int pks[3] = {0, -1, -1};
  // Index 5 lies 0.01 away: beyond a tolerance of 0.005 it tops the candidate.
  EXPECT_EQ(hv::spcpks(spec.data(), 0, idx, low, upp, 1, 2, 0, 4, freq.data(), 0.005, 0, pks), 0);
  // Within a tolerance of 0.015 it does not.
  EXPECT_EQ(hv::spcpks(spec.data(), 0, idx, low, upp, 1, 2, 0, 4, freq.data(), 0.015, 0, pks), 1);
  EXPECT_EQ(pks[1], 4);
  // Monthly with a flag: the band stops at index 3, so index 5 never tops;
  // two candidates at least are needed.
  const int idx2[] = {0, 4, 6}, low2[] = {0, 1, 5}, upp2[] = {0, 7, 7};
  EXPECT_EQ(hv::spcpks(spec.data(), 1, idx2, low2, upp2, 2, 2, 0, 12, freq.data(), 0.005, 0, pks), 1);
  EXPECT_EQ(hv::spcpks(spec.data(), 1, idx2, low2, upp2, 1, 2, 0, 12, freq.data(), 0.005, 0, pks), 0);
}

}  // namespace
