/*
** The decomposition's frequency-grid tables built with the program: every
** entry is the double the straightforward expression gives when evaluated
** here (compared bit for bit), the grid is the one fltfrq reports, and the
** readers give, at every point and every multiple or term, inside the
** tables and beyond them, the values of the direct loops written below.
*/
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstring>
#include <vector>

#include "vorne/vrntab.h"
#include "vorne/wkest.h"

namespace {

using namespace hv;
constexpr double PI = 3.14159265358979323846;
constexpr double STEP = 0.010471975511965968;  // pi / 300

bool same_bits(double a, double b) { return std::memcmp(&a, &b, sizeof a) == 0; }

// The response grid, written out: i pi / 1200, and pi itself at the end.
std::vector<double> grid() {
  std::vector<double> f(PVFRQ + 1);
  for (int i = 0; i < PVFRQ; ++i) f[static_cast<std::size_t>(i)] = i * PI / PVFRQ;
  f[PVFRQ] = PI;
  return f;
}

// The ratio of two cosine series at lam with the angles summed, as the
// evaluator forms them, each cosine a call of its own.
double ratio(const std::vector<double>& num, const std::vector<double>& den, double lam) {
  const std::size_t a = num.size(), b = den.size(), nl = std::max(a, b);
  double n = a > 0 ? num[0] : 0.0, d = b > 0 ? den[0] : 0.0, ang = lam;
  for (std::size_t l = 1; l < nl; ++l) {
    const double c = std::cos(ang);
    if (l < a) n += num[l] * c;
    if (l < b) d += den[l] * c;
    ang += lam;
  }
  if (b == 0) d = 1e-13;
  if (std::fabs(d) < 1e-13) d = std::copysign(1e-13, d);
  return n / d;
}

TEST(Vrntab, GridIsTheOneFltfrqReports) {
  const std::vector<double> want = grid();
  std::vector<double> f(PVFRQ + 1, 7.0);
  frqgrd(f.data());
  for (std::size_t i = 0; i <= PVFRQ; ++i) EXPECT_TRUE(same_bits(f[i], want[i])) << i;
  std::vector<double> w(PVFWT + 1), g2(PVFRQ + 1), ph(PVFRQ + 1), dl(PVFRQ + 1), frq(PVFRQ + 1), fp(8);
  int nfp = 0;
  const double th[2] = {1.0, -0.5}, phc[2] = {1.0, -1.0}, one[1] = {1.0};
  ASSERT_EQ(fltfrq(w.data(), g2.data(), ph.data(), dl.data(), frq.data(), fp.data(), nfp, 0, th, 1, phc,
                   1, one, 0, 0.25, one, 0),
            0);
  for (std::size_t i = 0; i <= PVFRQ; ++i) EXPECT_TRUE(same_bits(frq[i], want[i])) << i;
}

TEST(Vrntab, EveryResponseEntryIsTheCosineAndSineOfItsMultiple) {
  const std::vector<double> f = grid();
  int bad = 0;
  for (int j = 0; j <= PVFTB; ++j) {
    const double* cs = vrnfrt + j * PVFTBK;
    const double* sn = cs + PVFRQ + 1;
    for (int i = 0; i <= PVFRQ; ++i) {
      const double x = j * f[static_cast<std::size_t>(i)];
      if (!same_bits(cs[i], std::cos(x)) || !same_bits(sn[i], std::sin(x))) ++bad;
    }
  }
  EXPECT_EQ(bad, 0);
}

TEST(Vrntab, EveryGridCosineIsThatOfItsSummedAngle) {
  int bad = 0;
  for (int i = 1; i <= PVGRD; ++i) {
    const double lam = i * STEP;
    double ang = lam;
    for (int l = 1; l <= PVEVB; ++l) {
      if (!same_bits(vrnevt[(l - 1) * PVGRD + i], std::cos(ang))) ++bad;
      ang += lam;
    }
  }
  EXPECT_EQ(bad, 0);
}

TEST(Vrntab, PointReaderInsideAndBeyondTheTable) {
  const std::vector<double> f = grid();
  std::array<double, 64> cs{}, sn{};
  for (int d : {0, 1, 13, PVFTB, PVFTB + 1, 40}) {
    for (int i : {0, 1, 2, 600, 1199, PVFRQ}) {
      SCOPED_TRACE(testing::Message() << "d " << d << " point " << i);
      cs.fill(9.0);
      sn.fill(9.0);
      frqpnt(f.data(), i, d, cs.data(), sn.data());
      for (int j = 0; j <= d; ++j) {
        const double x = j * f[static_cast<std::size_t>(i)];
        EXPECT_TRUE(same_bits(cs[static_cast<std::size_t>(j)], std::cos(x))) << j;
        EXPECT_TRUE(same_bits(sn[static_cast<std::size_t>(j)], std::sin(x))) << j;
      }
      EXPECT_EQ(cs[static_cast<std::size_t>(d + 1)], 9.0);  // nothing past d
    }
  }
}

TEST(Vrntab, GridEvaluatorEqualsTheDirectLoop) {
  // Series shorter and longer than the table, the longer one on either
  // side, a denominator of no terms and one at the floor.
  auto series = [](int n, double a) {
    std::vector<double> v(static_cast<std::size_t>(n));
    for (int l = 0; l < n; ++l) v[static_cast<std::size_t>(l)] = std::pow(a, l) + 0.5;
    return v;
  };
  struct Row {
    const char* name;
    std::vector<double> num, den;
  } rows[] = {
      {"airline lengths", series(14, -0.6), series(14, 0.4)},
      {"numerator longer", series(12, 0.3), series(3, -0.2)},
      {"denominator longer", series(2, 0.9), series(5, 0.5)},
      {"beyond the table", series(PVEVB + 1, 0.8), series(45, -0.7)},
      {"numerator beyond the table", series(PVEVL, 0.95), series(PVEVB, 0.1)},
      {"no denominator", series(4, 0.5), {}},
      {"denominator at the floor", series(3, 0.5), {-0.0}},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.name);
    wkrst();
    std::copy(r.num.begin(), r.num.end(), vrnwk.evn.begin());
    std::copy(r.den.begin(), r.den.end(), vrnwk.evd.begin());
    vrnwk.nevn = static_cast<int>(r.num.size());
    vrnwk.nevd = static_cast<int>(r.den.size());
    for (int i = 1; i <= PVGRD; ++i) {
      const double want = ratio(r.num, r.den, i * STEP);
      ASSERT_TRUE(same_bits(acgevi(i), want)) << i;
      ASSERT_TRUE(same_bits(acgevl(i * STEP), want)) << i;
    }
  }
}

TEST(Vrntab, ResponseOfAFilterOfHighDegree) {
  // The local level in steps of 20 periods, (1 - B^20) z = (1 - 0.5 B^20)
  // a with trend variance 0.25: the filter of the local level with B^20
  // for B, so its gain at w is that of the local level at 20 w, 0.25 /
  // (1.25 - cos 20w) (Harvey, Forecasting, Structural Time Series Models
  // and the Kalman Filter, 4.1).  Degrees of 19 and 20 reach past the
  // built multiples.
  std::vector<double> w(PVFWT + 1), g2(PVFRQ + 1), ph(PVFRQ + 1), dl(PVFRQ + 1), frq(PVFRQ + 1), fp(64);
  int nfp = 0;
  std::array<double, 21> th{}, phc{};
  th[0] = phc[0] = 1.0;
  th[20] = -0.5;
  phc[20] = -1.0;
  const double one[1] = {1.0};
  ASSERT_EQ(fltfrq(w.data(), g2.data(), ph.data(), dl.data(), frq.data(), fp.data(), nfp, 0, th.data(), 20,
                   phc.data(), 20, one, 0, 0.25, one, 0),
            0);
  for (int i : {0, 7, 100, 601, 1111, PVFRQ}) {
    const double x = 20 * frq[static_cast<std::size_t>(i)];
    EXPECT_NEAR(g2[static_cast<std::size_t>(i)], 0.25 / (1.25 - std::cos(x)), 1e-10) << i;
    const double want = std::atan2(-0.5 * std::sin(x), 1.0 - 0.5 * std::cos(x));
    EXPECT_NEAR(std::remainder(ph[static_cast<std::size_t>(i)] - want, 2 * PI), 0.0, 1e-10) << i;
  }
}

}  // namespace
