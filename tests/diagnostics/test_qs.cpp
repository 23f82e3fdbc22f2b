// The QS statistic and its helpers, against closed forms: for a cosine of
// period p over whole periods, the autocorrelation about zero at lag k is
// cos(2 pi k / p) (n - k) / n, so the QS of each case follows by hand from
// m (m + 2) [r(s)^2 / (m - s) + r(2s)^2 / (m - 2s)].
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstring>
#include <string>
#include <vector>

#include "diagnostics/qs.h"
#include "hvlimits.h"

namespace {

using namespace hv;

constexpr double PI = 3.14159265358979;

std::vector<double> cosine(int n, double w, double level = 0.0, double amp = 1.0) {
  std::vector<double> x(static_cast<std::size_t>(n) + 1, 0.0);
  for (int t = 1; t <= n; ++t) x[static_cast<std::size_t>(t)] = level + amp * std::cos(w * t);
  return x;
}

double qsform(double m, double s, double rs, double r2s) {
  return m * (m + 2) * (rs * rs / (m - s) + (r2s > 0 ? r2s * r2s / (m - 2 * s) : 0.0));
}

TEST(Qsstat, ClosedForms) {
  struct Case {
    const char* name;
    int n, s;
    double w, expect;
  } cases[] = {
      {"monthly cosine", 120, 12, 2 * PI / 12, 207.40},
      {"quarterly cosine", 40, 4, 2 * PI / 4, 71.40},
      {"half-frequency cosine: r(12) = -0.9", 120, 12, PI / 12, 0.0},
      {"period 1", 120, 1, 2 * PI / 12, 0.0},
      {"period 24 (beyond a 24-value table)", 240, 24, 2 * PI / 24,
       qsform(240, 24, 0.9, 0.8)},
  };
  for (const auto& c : cases) {
    const auto x = cosine(c.n, c.w);
    EXPECT_NEAR(qsstat(x.data(), 0, c.n, c.s), c.expect, 0.005) << c.name;
  }
  EXPECT_NEAR(qsform(120, 12, 0.9, 0.8), 207.40, 0.005);
  EXPECT_NEAR(qsform(40, 4, 0.9, 0.8), 71.40, 0.005);
}

TEST(Qsstat, SpanZerosAndSecondTerm) {
  // The span x(first0 + 1 .. last): 120 values of the cosine after 30 of noise-free zeros.
  std::vector<double> x(151, 0.0);
  for (int t = 1; t <= 120; ++t) x[static_cast<std::size_t>(30 + t)] = std::cos(2 * PI * t / 12);
  EXPECT_NEAR(qsstat(x.data(), 30, 150, 12), 207.40, 0.005);
  // All zeros: the autocorrelations are not numbers, QS 0.
  const std::vector<double> z(50, 0.0);
  EXPECT_EQ(qsstat(z.data(), 0, 49, 12), 0.0);
  // A span not longer than 2s: r(24) counts as 0; r(12) = 8/20, QS = 20 * 22 * 0.16 / 8.
  const auto c = cosine(20, 2 * PI / 12);
  EXPECT_NEAR(qsstat(c.data(), 0, 20, 12), 8.8, 1e-9);
  // r(12) positive and r(24) negative (a cosine of period 10, the
  // autocorrelations summed here): only the lag-12 term.
  const auto p10 = cosine(120, 2 * PI / 10);
  auto r = [&](int k) {
    double a = 0.0, c0 = 0.0;
    for (int t = 1; t <= 120; ++t) c0 += p10[static_cast<std::size_t>(t)] * p10[static_cast<std::size_t>(t)];
    for (int t = k + 1; t <= 120; ++t) a += p10[static_cast<std::size_t>(t)] * p10[static_cast<std::size_t>(t - k)];
    return a / c0;
  };
  ASSERT_GT(r(12), 0.0);
  ASSERT_LT(r(24), 0.0);
  EXPECT_NEAR(qsstat(p10.data(), 0, 120, 12), qsform(120, 12, r(12), r(24)), 1e-9);
}

TEST(Qschk, FlagAndValue) {
  double qs = -1.0;
  int flag = -1;
  // Period 12, a slow cosine (period 96): r(1) .. r(4) and r(12) positive.
  const auto slow = cosine(192, 2 * PI / 96);
  qschk(slow.data(), 192, 12, qs, flag);
  EXPECT_EQ(flag, 1);
  EXPECT_GT(qs, 0.0);
  // The monthly cosine: r(3) = 0 (to rounding) and r(4) < 0, flag 0, QS as qsstat.
  const auto m = cosine(120, 2 * PI / 12);
  qschk(m.data(), 120, 12, qs, flag);
  EXPECT_EQ(flag, 0);
  EXPECT_NEAR(qs, 207.40, 0.005);
  // r(12) negative: flag 0 and QS 0.
  const auto h = cosine(120, PI / 12);
  qschk(h.data(), 120, 12, qs, flag);
  EXPECT_EQ(flag, 0);
  EXPECT_EQ(qs, 0.0);
  // Period 1: QS 0.
  qschk(slow.data(), 120, 1, qs, flag);
  EXPECT_EQ(qs, 0.0);
  // Quarterly: r(1) .. r(4) must exceed 0.2.  A cosine of period 40 over
  // 400 values: r(k) = cos(2 pi k / 40) (400 - k) / 400, all above 0.2.
  const auto q = cosine(400, 2 * PI / 40);
  qschk(q.data(), 400, 4, qs, flag);
  EXPECT_EQ(flag, 1);
  // Period 8 over 400 values: r(2) = cos(pi / 2) ~ 0, so flag 0.
  const auto q8 = cosine(400, 2 * PI / 8);
  qschk(q8.data(), 400, 4, qs, flag);
  EXPECT_EQ(flag, 0);
  // A zero vector: not-a-number autocorrelations leave the flag set, QS 0.
  const std::vector<double> z(61, 0.0);
  qschk(z.data(), 60, 12, qs, flag);
  EXPECT_EQ(flag, 1);
  EXPECT_EQ(qs, 0.0);
  // Period 24: the table holds r(1) .. r(48).
  const auto p24 = cosine(240, 2 * PI / 24);
  qschk(p24.data(), 240, 24, qs, flag);
  EXPECT_NEAR(qs, qsform(240, 24, 0.9, 0.8), 0.005);
}

// The quarterly check's threshold 0.2 from both sides: a slow cosine (its
// r(k) near 1) plus c times the cosine of period 6 (r(1) .5, r(2) -.5,
// r(3) -1, r(4) -.5) puts the lowest of r(1) .. r(4) at lag 3, where it
// falls through 0.2 as c grows while r(1), r(2) and r(4) stay above 0.35.
// c is found by bisection on the autocorrelations written out here (the
// plain loops, about zero); r(3) = 0.2 + 1e-4 keeps the flag, 0.2 - 1e-4
// clears it.
TEST(Qschk, QuarterlyThresholdOfTheLowLags) {
  const int n = 400;
  auto series = [&](double c) {
    std::vector<double> y(static_cast<std::size_t>(n) + 1, 0.0);
    for (int t = 1; t <= n; ++t)
      y[static_cast<std::size_t>(t)] = std::cos(2 * PI * t / 400.0) + c * std::cos(2 * PI * t / 6.0);
    return y;
  };
  auto r = [&](const std::vector<double>& y, int k) {
    double c0 = 0.0, ck = 0.0;
    for (int t = 1; t <= n; ++t) c0 += y[static_cast<std::size_t>(t)] * y[static_cast<std::size_t>(t)];
    for (int t = k + 1; t <= n; ++t) ck += y[static_cast<std::size_t>(t)] * y[static_cast<std::size_t>(t - k)];
    return ck / c0;
  };
  auto at = [&](double target) {
    double lo = 0.0, hi = 2.0;  // r(3) falls from near 1 to below 0 over [0, 2]
    for (int i = 0; i < 200; ++i) {
      const double mid = (lo + hi) / 2;
      (r(series(mid), 3) > target ? lo : hi) = mid;
    }
    return series((lo + hi) / 2);
  };
  const struct {
    double r3;
    int flag;
  } cases[] = {{0.2 + 1e-4, 1}, {0.2 - 1e-4, 0}};
  for (const auto& c : cases) {
    const std::vector<double> y = at(c.r3);
    ASSERT_NEAR(r(y, 3), c.r3, 1e-9);
    for (int k : {1, 2, 4}) ASSERT_GT(r(y, k), 0.35) << k;
    double qs = -1.0;
    int flag = -1;
    qschk(y.data(), n, 4, qs, flag);
    EXPECT_EQ(flag, c.flag) << c.r3;
  }
}

// The autocorrelations about zero written out here as the plain loops
// form them, (sum / n) / c0, and the check and statistic from them: qschk
// gives the same flag and the same QS to the last bit, for every period
// (the low lags alone, with s and 2 s among them, or beyond them) and for
// spans no longer than some lags.
TEST(Qschk, EqualsThePlainComputationBitForBit) {
  for (int s : {1, 2, 3, 4, 6, 12})
    for (int n : {2, 5, 30, 180})
      for (double w : {2 * PI / 96, 2 * PI / 12, 0.9}) {
        std::vector<double> y = cosine(n, w);
        for (int t = 1; t <= n; ++t) y[static_cast<std::size_t>(t)] += 0.05 * std::sin(7.3 * t * t);
        double c0 = 0.0;
        for (int t = 1; t <= n; ++t) c0 += y[static_cast<std::size_t>(t)] * y[static_cast<std::size_t>(t)];
        c0 /= n;
        auto r = [&](int k) {
          if (n <= k) return 0.0;
          double sum = 0.0;
          for (int t = k + 1; t <= n; ++t) sum += y[static_cast<std::size_t>(t)] * y[static_cast<std::size_t>(t - k)];
          return (sum / n) / c0;
        };
        int want_flag = 1;
        double want = 0.0;
        if (s > 4) {
          if (r(s) <= 0.0) want_flag = 0;
          for (int k = 1; k <= 4; ++k)
            if (r(k) <= 0.0) want_flag = 0;
        } else {
          for (int k = 1; k <= s; ++k)
            if (r(k) <= 0.2) want_flag = 0;
        }
        if (s > 1 && r(s) > 0.0) {
          double q = r(s) * r(s) / (n - s);
          if (r(2 * s) > 0.0) q += r(2 * s) * r(2 * s) / (n - 2.0 * s);
          want = n * (n + 2.0) * q;
        }
        double qs = -1.0;
        int flag = -1;
        qschk(y.data(), n, s, qs, flag);
        const std::string what = "s " + std::to_string(s) + " n " + std::to_string(n) + " w " + std::to_string(w);
        EXPECT_EQ(flag, want_flag) << what;
        EXPECT_EQ(std::memcmp(&qs, &want, sizeof qs), 0) << what << ": " << qs << " " << want;
      }
}

// The differences as the contract gives them, written out here.
std::vector<double> diff(const std::vector<double>& x, int first, int last) {
  std::vector<double> w(1, 0.0);
  for (int t = first + 1; t <= last; ++t) w.push_back(x[static_cast<std::size_t>(t)] - x[static_cast<std::size_t>(t - 1)]);
  return w;
}
void demean(std::vector<double>& w) {
  double s = 0.0;
  for (std::size_t i = 1; i < w.size(); ++i) s += w[i];
  s /= static_cast<double>(w.size() - 1);
  for (std::size_t i = 1; i < w.size(); ++i) w[i] -= s;
}

TEST(Qsdiff, DifferencingPaths) {
  // A trend plus a monthly cosine plus a slow wave, 1..144.
  std::vector<double> x(145, 0.0);
  for (int t = 1; t <= 144; ++t)
    x[static_cast<std::size_t>(t)] = 0.5 * t + 10 * std::cos(2 * PI * t / 12) + 40 * std::sin(2 * PI * t / 70);
  const int n1 = 143;
  // Once differenced and demeaned.
  auto w1 = diff(x, 1, 144);
  demean(w1);
  double q1 = 0.0;
  int f1 = 0;
  qschk(w1.data(), n1, 12, q1, f1);
  // Twice, demeaned after the second (the model with d + sd = 2).
  auto w2 = diff(x, 1, 144);
  std::vector<double> w2b(1, 0.0);
  for (int k = 1; k < n1; ++k) w2b.push_back(w2[static_cast<std::size_t>(k + 1)] - w2[static_cast<std::size_t>(k)]);
  demean(w2b);
  double qs = 0.0;
  qsdiff(x.data(), 1, 144, true, 1, 1, 12, qs);
  EXPECT_NEAR(qs, qsstat(w2b.data(), 0, n1 - 1, 12), 1e-9);
  // The span's own check decides without a model (and with d + sd = 1).
  double qs0 = 0.0, qsm = 0.0;
  qsdiff(x.data(), 1, 144, false, 0, 0, 12, qs0);
  qsdiff(x.data(), 1, 144, true, 0, 1, 12, qsm);
  EXPECT_EQ(qs0, qsm);
  if (f1 == 0) {
    EXPECT_NEAR(qs0, q1, 1e-9);
  } else {
    // Second difference of the demeaned first difference, not demeaned again.
    std::vector<double> w3(1, 0.0);
    for (int k = 1; k < n1; ++k) w3.push_back(w1[static_cast<std::size_t>(k + 1)] - w1[static_cast<std::size_t>(k)]);
    EXPECT_NEAR(qs0, qsstat(w3.data(), 0, n1 - 1, 12), 1e-9);
  }
  // A slowly varying series that asks for the second difference: the sine
  // of period 70 alone has r(1) .. r(4) and r(12) positive once differenced.
  std::vector<double> y(145, 0.0);
  for (int t = 1; t <= 144; ++t) y[static_cast<std::size_t>(t)] = std::sin(2 * PI * t / 70);
  auto v1 = diff(y, 1, 144);
  demean(v1);
  double qv = 0.0;
  int fv = 0;
  qschk(v1.data(), n1, 12, qv, fv);
  ASSERT_EQ(fv, 1);
  std::vector<double> v2(1, 0.0);
  for (int k = 1; k < n1; ++k) v2.push_back(v1[static_cast<std::size_t>(k + 1)] - v1[static_cast<std::size_t>(k)]);
  double qy = 0.0;
  qsdiff(y.data(), 1, 144, false, 0, 0, 12, qy);
  EXPECT_NEAR(qy, qsstat(v2.data(), 0, n1 - 1, 12), 1e-9);
  // Constant span and equal differences: 0; the caller's series unchanged.
  std::vector<double> c(61, 5.0), lin(61, 0.0);
  for (int t = 1; t <= 60; ++t) lin[static_cast<std::size_t>(t)] = 3.0 * t;
  const auto keep = lin;
  qsdiff(c.data(), 1, 60, false, 0, 0, 12, qs);
  EXPECT_EQ(qs, 0.0);
  qsdiff(lin.data(), 1, 60, true, 1, 1, 12, qs);
  EXPECT_EQ(qs, 0.0);
  EXPECT_EQ(lin, keep);
  // A span of one value.
  qsdiff(c.data(), 7, 7, false, 0, 0, 12, qs);
  EXPECT_EQ(qs, 0.0);
}

TEST(Qtrsum, QuartersOfMonths) {
  std::array<double, 16> x{};
  for (int t = 1; t <= 15; ++t) x[static_cast<std::size_t>(t)] = t;
  struct Case {
    const char* name;
    int pos2, month, sertyp;
    std::vector<double> expect;
    Date qdate;
  } cases[] = {
      {"February start, flow: April to June first, December incomplete", 12, 2, 1, {12, 21, 30}, {2000, 2}},
      {"February start, stock: the third months", 12, 2, 2, {5, 8, 11}, {2000, 2}},
      {"January start", 12, 1, 1, {6, 15, 24, 33}, {2000, 1}},
      {"November start: next year's first quarter", 15, 11, 1, {12, 21, 30, 39}, {2001, 1}},
      {"August start", 12, 8, 1, {12, 21, 30}, {2000, 4}},
      {"no complete quarter", 3, 2, 1, {}, {2000, 2}},
  };
  for (const auto& c : cases) {
    std::array<double, PLEN + 1> q{};
    int qfirst = 0, nq = -1;
    Date qd{};
    qtrsum(x.data(), q.data(), 1, c.pos2, qfirst, nq, Date{2000, c.month}, qd, c.sertyp);
    EXPECT_EQ(qfirst, 1) << c.name;
    ASSERT_EQ(nq, static_cast<int>(c.expect.size())) << c.name;
    for (int i = 1; i <= nq; ++i) EXPECT_EQ(q[static_cast<std::size_t>(i)], c.expect[static_cast<std::size_t>(i - 1)]) << c.name;
    EXPECT_EQ(qd.year, c.qdate.year) << c.name;
    EXPECT_EQ(qd.period, c.qdate.period) << c.name;
  }
}

}  // namespace
