// Forcing of yearly totals and the rounding that keeps them, routine by
// routine: the Denton-type weights against their defining properties and
// against the exact first-difference Denton solution (solved here by a
// dense bordered system), the regression benchmark against closed forms
// and its optimality conditions, and the rounding against hand-worked
// blocks.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <vector>

#include "capture.h"
#include "core/runrec.h"
#include "hvlimits.h"
#include "records/frcopt.h"
#include "records/serdsc.h"
#include "records/serspn.h"
#include "tessel/force.h"

namespace {

using Ser = std::array<double, hv::PLEN + 1>;

// Dense solve of a x = b (n x n, row-major), partial pivoting: the
// independent reference of the tests below.
std::vector<double> dense_solve(std::vector<double> a, std::vector<double> b, int n) {
  for (int c = 0; c < n; ++c) {
    int piv = c;
    for (int r = c + 1; r < n; ++r)
      if (std::fabs(a[r * n + c]) > std::fabs(a[piv * n + c])) piv = r;
    for (int k = 0; k < n; ++k) std::swap(a[c * n + k], a[piv * n + k]);
    std::swap(b[c], b[piv]);
    for (int r = c + 1; r < n; ++r) {
      const double f = a[r * n + c] / a[c * n + c];
      for (int k = c; k < n; ++k) a[r * n + k] -= f * a[c * n + k];
      b[r] -= f * b[c];
    }
  }
  std::vector<double> x(n);
  for (int r = n - 1; r >= 0; --r) {
    double s = b[r];
    for (int k = r + 1; k < n; ++k) s -= a[r * n + k] * x[k];
    x[r] = s / a[r * n + r];
  }
  return x;
}

// The first-difference Denton corrections: min sum (c_k - c_{k-1})^2 with
// the sum of c over each year j (sp positions from h + (j-1) sp) equal to
// disc[j-1], by the bordered normal equations.
std::vector<double> denton_exact(int n, int sp, int h, const std::vector<double>& disc) {
  const int m = static_cast<int>(disc.size());
  const int q = n + m;
  std::vector<double> a(q * q, 0.0), b(q, 0.0);
  for (int k = 0; k + 1 < n; ++k) {  // D'D
    a[k * q + k] += 1;
    a[(k + 1) * q + k + 1] += 1;
    a[k * q + k + 1] -= 1;
    a[(k + 1) * q + k] -= 1;
  }
  for (int j = 0; j < m; ++j) {
    for (int k = h - 1 + j * sp; k < h - 1 + (j + 1) * sp; ++k) {
      a[(n + j) * q + k] = 1;
      a[k * q + n + j] = 1;
    }
    b[n + j] = disc[j];
  }
  std::vector<double> x = dense_solve(a, b, q);
  x.resize(n);
  return x;
}

double crit(const std::vector<double>& c) {
  double s = 0;
  for (std::size_t k = 1; k < c.size(); ++k) s += (c[k] - c[k - 1]) * (c[k] - c[k - 1]);
  return s;
}

// The largest yearly discrepancy |sum target - sum x| over the forcing
// years of sp positions from position start.
double maxdisc(const Ser& tgt, const Ser& x, int start, int years, int sp) {
  double dmax = 0;
  for (int y = 0; y < years; ++y) {
    double st = 0, sx = 0;
    for (int k = start + sp * y; k < start + sp * (y + 1); ++k) st += tgt[k], sx += x[k];
    dmax = std::max(dmax, std::fabs(st - sx));
  }
  return dmax;
}

TEST(Dntcof, RowsSumToOnePeriodAndEachEndYearTakesItsOwnDiscrepancy) {
  // Every row spreads 1/sp of a year's discrepancy.
  for (int r = 1; r <= hv::NDNTRW; ++r) {
    double s = 0;
    for (int c = 1; c <= 5; ++c) s += hv::dntcof[r][c];
    EXPECT_NEAR(s, r <= 10 ? 0.25 : 1.0 / 12.0, 3e-7) << "row " << r;
  }
  // Over the first end year (rows of its sp periods) the weights of its
  // own discrepancy sum to 1 and those of the other years to 0; likewise
  // the second end year with the second discrepancy.
  for (int sp : {4, 12}) {
    const int r0 = sp == 12 ? 11 : 1;
    for (int year = 0; year < 2; ++year) {
      for (int c = 1; c <= 5; ++c) {
        double s = 0;
        for (int r = r0 + year * sp; r < r0 + (year + 1) * sp; ++r) s += hv::dntcof[r][c];
        EXPECT_NEAR(s, c == year + 1 ? 1.0 : 0.0, 2e-7 + 1e-12) << "sp " << sp << " year " << year << " c" << c;
      }
    }
  }
}

class Force : public hvtest::MessageTest {
 protected:
  void SetUp() override {
    hvtest::MessageTest::SetUp();
    out.fill(-12345.0);
  }
  Ser tgt{}, x{}, out{};
};

TEST_F(Force, DentonFindsTheCompleteYearsAndMeetsTheirTotals) {
  // Monthly, years from April, positions 1-120: nine complete years.
  for (int t = 1; t <= 120; ++t) {
    x[t] = 100 + 10 * std::sin(t * 0.5) + 0.3 * t;
    tgt[t] = x[t] * (1.0 + 0.02 * std::cos(t * 0.11)) + 1.5;
  }
  int fy1 = 0, fy2 = 0;
  ASSERT_TRUE(hv::frcdnt(tgt.data(), x.data(), out.data(), 1, 120, 12, fy1, fy2, 4));
  EXPECT_EQ(fy1, 4);
  EXPECT_EQ(fy2, 111);
  const double dmax = maxdisc(tgt, x, 4, 9, 12);
  for (int y = 0; y < 9; ++y) {
    double st = 0, so = 0;
    for (int k = 4 + 12 * y; k < 16 + 12 * y; ++k) st += tgt[k], so += out[k];
    EXPECT_NEAR(so, st, 1e-6 * dmax) << "year " << y;
  }
  for (int t : {1, 2, 3, 112, 120}) EXPECT_EQ(out[t], -12345.0) << t;
  // A target equal to the series leaves it as it is.
  ASSERT_TRUE(hv::frcdnt(x.data(), x.data(), out.data(), 1, 120, 12, fy1, fy2, 4));
  for (int t = 4; t <= 111; ++t) EXPECT_DOUBLE_EQ(out[t], x[t]);
}

TEST_F(Force, DentonSpreadsAMiddleYearsDiscrepancyCloseToTheExactSolution) {
  for (int sp : {12, 4}) {
    SCOPED_TRACE(sp);
    const int years = 11, n = years * sp;
    for (int t = 1; t <= n; ++t) x[t] = tgt[t] = 50.0;
    for (int t = 5 * sp + 1; t <= 6 * sp; ++t) tgt[t] += 1.0 / sp;  // discrepancy 1 in year 6
    int fy1 = 0, fy2 = 0;
    ASSERT_TRUE(hv::frcdnt(tgt.data(), x.data(), out.data(), 1, n, sp, fy1, fy2, 1));
    std::vector<double> c(n);
    for (int t = 1; t <= n; ++t) c[t - 1] = out[t] - x[t];
    for (int y = 0; y < years; ++y) {
      double s = 0;
      for (int k = y * sp; k < (y + 1) * sp; ++k) s += c[k];
      EXPECT_NEAR(s, y == 5 ? 1.0 : 0.0, 1e-6) << "year " << y;
    }
    if (sp == 12) {
      // Within the year the weights of its own discrepancy: c3 of the
      // middle rows, mirrored in the second half.
      for (int r = 0; r < 6; ++r) {
        EXPECT_NEAR(c[60 + r], hv::dntcof[35 + r][3], 1e-12);
        EXPECT_NEAR(c[71 - r], hv::dntcof[35 + r][3], 1e-12);
      }
      EXPECT_NEAR(c[60], 0.0603949, 1e-7);
      EXPECT_NEAR(c[65], 0.0979305, 1e-7);
    }
    std::vector<double> disc(years, 0.0);
    disc[5] = 1.0;
    const std::vector<double> ex = denton_exact(n, sp, 1, disc);
    for (int k = 0; k < n; ++k) EXPECT_NEAR(c[k], ex[k], sp == 12 ? 0.004 : 0.006) << k;
    if (sp == 12) {
      EXPECT_NEAR(crit(ex), 2.518e-3, 5e-6);
      EXPECT_NEAR(crit(c), 2.559e-3, 5e-6);
    }
  }
}

TEST_F(Force, DentonWithFourForcingYearsStillMeetsThem) {
  // Five calendar years with years from April: four complete forcing
  // years, the missing years' discrepancies counting 0.
  for (int t = 1; t <= 60; ++t) {
    x[t] = 20 + (t % 12);
    tgt[t] = x[t] + 0.1 * t;
  }
  int fy1 = 0, fy2 = 0;
  ASSERT_TRUE(hv::frcdnt(tgt.data(), x.data(), out.data(), 1, 60, 12, fy1, fy2, 4));
  EXPECT_EQ(fy1, 4);
  EXPECT_EQ(fy2, 51);
  const double dmax = maxdisc(tgt, x, 4, 4, 12);
  for (int y = 0; y < 4; ++y) {
    double st = 0, so = 0;
    for (int k = 4 + 12 * y; k < 16 + 12 * y; ++k) st += tgt[k], so += out[k];
    EXPECT_NEAR(so, st, 1e-6 * dmax) << "year " << y;
  }
}

TEST_F(Force, DentonRefusesAPeriodItsWeightsWereNotMadeFor) {
  for (int t = 1; t <= 60; ++t) x[t] = tgt[t] = 1.0;
  int fy1 = 0, fy2 = 0;
  EXPECT_FALSE(hv::frcdnt(tgt.data(), x.data(), out.data(), 1, 60, 6, fy1, fy2, 1));
  EXPECT_TRUE(hv::runctl.errflg);
  EXPECT_NE(screen.text().find("6"), std::string::npos);
  EXPECT_NE(screen.text().find("type=regress"), std::string::npos);
  for (int t = 1; t <= 60; ++t) EXPECT_EQ(out[t], -12345.0);
}

class Regress : public Force {
 protected:
  void SetUp() override {
    Force::SetUp();
    const double a[] = {10, 20, 30, 40, 12, 22, 32, 42, 15, 25};
    for (int k = 1; k <= 10; ++k) x[k] = tgt[k] = a[k - 1];
    tgt[1] += 4.0;  // year totals 104 (from 100) and 106 (from 108)
    tgt[5] -= 2.0;
    hv::frcopt.frcbeg = 1;
    hv::frcopt.frcmod = 0;
  }
  void force(double lam, double rho) {
    hv::frcopt.frclam = lam;
    hv::frcopt.frcrho = rho;
    ASSERT_TRUE(hv::frcreg(tgt.data(), x.data(), out.data(), 1, 10, 4, 0));
  }
};

TEST_F(Regress, ClosedFormsOfTheIdentityAndTheDentonMetric) {
  struct Case {
    double lam, rho;
    double c[10];
  } cases[] = {
      // W = Omega = I: each year's discrepancy spread evenly, nothing
      // outside the complete years.
      {0.0, 1e-11, {1, 1, 1, 1, -0.5, -0.5, -0.5, -0.5, 0, 0}},
      // rho 1, lambda 0: the first-difference Denton solution.
      {0.0, 1.0, {59 / 44., 53 / 44., 41 / 44., 23 / 44., -1 / 44., -19 / 44., -31 / 44., -37 / 44.,
                  -37 / 44., -37 / 44.}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.rho);
    force(c.lam, c.rho);
    for (int k = 1; k <= 10; ++k) EXPECT_NEAR(out[k] - x[k], c.c[k - 1], 1e-9) << k;
  }
  // The same Denton corrections from the dense bordered system.
  const std::vector<double> ex = denton_exact(10, 4, 1, {4.0, -2.0});
  for (int k = 1; k <= 10; ++k) EXPECT_NEAR(out[k] - x[k], ex[k - 1], 1e-9) << k;
}

TEST_F(Regress, ProportionalWeightsWithCorrelationAreOptimal) {
  force(1.0, 0.729);
  // The constraints hold.
  EXPECT_NEAR(out[1] + out[2] + out[3] + out[4], 104.0, 1e-9);
  EXPECT_NEAR(out[5] + out[6] + out[7] + out[8], 106.0, 1e-9);
  // Optimality: V^-1 (y - a) is constant within each year and 0 outside,
  // V = W Omega W with W = a / mean(a) (dense solve).
  double mu = 0;
  for (int k = 1; k <= 10; ++k) mu += x[k] / 10.0;
  std::vector<double> v(100), c(10);
  for (int i = 0; i < 10; ++i) {
    for (int j = 0; j < 10; ++j)
      v[i * 10 + j] = x[i + 1] / mu * std::pow(0.729, std::abs(i - j)) * x[j + 1] / mu;
    c[i] = out[i + 1] - x[i + 1];
  }
  const std::vector<double> g = dense_solve(v, c, 10);
  for (int k = 1; k < 4; ++k) EXPECT_NEAR(g[k], g[0], 1e-8);
  for (int k = 5; k < 8; ++k) EXPECT_NEAR(g[k], g[4], 1e-8);
  EXPECT_NEAR(g[8], 0.0, 1e-8);
  EXPECT_NEAR(g[9], 0.0, 1e-8);
  EXPECT_NEAR(c[0], 0.350012, 1e-6);
  EXPECT_NEAR(c[1], 0.858074, 1e-6);
  EXPECT_NEAR(c[9], -0.369152, 1e-6);
}

TEST_F(Regress, NothingToForceLeavesTheSeries) {
  hv::frcopt.frclam = 0.0;
  hv::frcopt.frcrho = 0.9;
  // No complete year in positions 2..4, and a single position.
  ASSERT_TRUE(hv::frcreg(tgt.data(), x.data(), out.data(), 2, 4, 4, 0));
  for (int k = 2; k <= 4; ++k) EXPECT_EQ(out[k], x[k]);
  ASSERT_TRUE(hv::frcreg(tgt.data(), x.data(), out.data(), 1, 1, 4, 0));
  EXPECT_EQ(out[1], x[1]);
  EXPECT_EQ(out[5], -12345.0);
}

TEST_F(Regress, RefusesASingularSystemAndAnInfiniteWeight) {
  // A year of zero adjusted values has zero proportional weights.
  for (int k = 1; k <= 4; ++k) x[k] = 0.0;
  hv::frcopt.frclam = 1.0;
  hv::frcopt.frcrho = 0.5;
  EXPECT_FALSE(hv::frcreg(tgt.data(), x.data(), out.data(), 1, 10, 4, 0));
  EXPECT_TRUE(hv::runctl.errflg);
  EXPECT_NE(screen.text().find("singular"), std::string::npos);
  EXPECT_EQ(out[6], -12345.0);
  // A zero value with a negative lambda, or with the first-difference
  // form and a positive one, would need an infinite weight.
  for (double rho : {0.5, 1.0}) {
    hv::runctl.errflg = false;
    hv::frcopt.frclam = rho > 0.9 ? 1.0 : -1.0;
    hv::frcopt.frcrho = rho;
    EXPECT_FALSE(hv::frcreg(tgt.data(), x.data(), out.data(), 1, 10, 4, 0));
    EXPECT_TRUE(hv::runctl.errflg);
  }
}

TEST_F(Regress, FirstDifferenceFormAtTheFullLengthMeetsEveryYear) {
  // 1,020 monthly positions: the bordered system far beyond the dense
  // solver's order.
  const int n = 1020;
  for (int t = 1; t <= n; ++t) {
    x[t] = 200 + 30 * std::sin(t * 0.52) + 0.05 * t;
    tgt[t] = x[t] + 3 * std::cos(t * 0.013);
  }
  hv::frcopt.frcbeg = 1;
  for (double lam : {0.0, 1.0}) {
    hv::frcopt.frclam = lam;
    hv::frcopt.frcrho = 1.0;
    ASSERT_TRUE(hv::frcreg(tgt.data(), x.data(), out.data(), 1, n, 12, 0));
    for (int y = 0; y < n / 12; ++y) {
      double st = 0, so = 0;
      for (int k = 1 + 12 * y; k <= 12 * (y + 1); ++k) st += tgt[k], so += out[k];
      EXPECT_NEAR(so, st, 1e-7 * std::fabs(st)) << "lambda " << lam << " year " << y;
    }
  }
}

TEST(Rndint, HalvesGoUp) {
  const struct {
    double x;
    long long r;
  } cases[] = {{2.5, 3}, {-2.5, -2}, {2.3, 2}, {-2.7, -3}, {2.7, 3}, {0.0, 0}, {-0.5, 0},
               {1e12 + 0.5, 1000000000001LL}};
  for (const auto& c : cases) EXPECT_EQ(hv::rndint(c.x), c.r) << c.x;
}

class Round : public hvtest::MessageTest {
 protected:
  void SetUp() override {
    hvtest::MessageTest::SetUp();
    out.fill(-1.0);
    hv::serdsc.decpl = 0;
  }
  Ser x{}, out{};
};

TEST_F(Round, YearsKeepTheirRoundedTotals) {
  struct Case {
    int sp, first, last;
    std::vector<double> in, want;  // from position first on
  } cases[] = {
      // Twelve 1.25: each rounds to 1, the total 15 needs 3 more units,
      // which go to the last three of the (equal) errors.
      {12, 1, 12, std::vector<double>(12, 1.25), {1, 1, 1, 1, 1, 1, 1, 1, 1, 2, 2, 2}},
      // Above 1000 the whole thousands are kept: remainders 234.4, total
      // 937.6 rounds to 938, two units short.
      {4, 1, 4, {1234.4, 1234.4, 1234.4, 1234.4}, {1234, 1234, 1235, 1235}},
      // 1999.6: high part 2000, remainder -0.4 each, total -1.6 gives -2.
      {4, 1, 4, {1999.6, 1999.6, 1999.6, 1999.6}, {2000, 2000, 1999, 1999}},
      // A first position at the end of a year is rounded alone; the next
      // block is the following calendar year, whose roundings exceed its
      // rounded total by two units, taken from the end of the order.
      {4, 4, 8, {1.5, 1.5, 1.5, 1.5, 1.5}, {2, 2, 2, 1, 1}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.in[0]);
    hv::sermap.speriod = c.sp;
    out.fill(-1.0);
    for (std::size_t i = 0; i < c.in.size(); ++i) x[c.first + i] = c.in[i];
    bool ok = false;
    hv::rndsa(x.data(), out.data(), c.first, c.last, ok);
    EXPECT_TRUE(ok);
    for (std::size_t i = 0; i < c.want.size(); ++i) EXPECT_DOUBLE_EQ(out[c.first + i], c.want[i]) << i;
    EXPECT_EQ(out[c.last + 1], -1.0);
    if (c.first > 1) {
      EXPECT_EQ(out[c.first - 1], -1.0);
    }
  }
}

TEST_F(Round, DecimalsAndBlocksFollowTheCalendar) {
  hv::sermap.speriod = 12;
  hv::serdsc.decpl = 2;
  // Positions 1..30: two full years and six months; values with a third
  // decimal; each calendar block's rounded sum equals its rounded total.
  for (int t = 1; t <= 30; ++t) x[t] = 10.0 + t * 0.1234567;
  bool ok = false;
  hv::rndsa(x.data(), out.data(), 1, 30, ok);
  for (int b0 : {1, 13, 25}) {
    const int b1 = std::min(30, b0 + 11);
    double sx = 0, so = 0;
    for (int t = b0; t <= b1; ++t) {
      sx += x[t];
      so += out[t];
      EXPECT_NEAR(out[t], x[t], 0.015 + 1e-9);
      EXPECT_NEAR(out[t] * 100, std::round(out[t] * 100), 1e-6);
    }
    EXPECT_NEAR(so, std::round(sx * 100) / 100, 1e-9) << b0;
  }
  // Values already whole at the decimals come out unchanged.
  for (int t = 1; t <= 12; ++t) x[t] = 3.25 + t;
  hv::rndsa(x.data(), out.data(), 1, 12, ok);
  for (int t = 1; t <= 12; ++t) EXPECT_DOUBLE_EQ(out[t], x[t]);
}

}  // namespace
