// The NP test: the Friedman statistic reaches its maximum y (k - 1) when
// every year ranks its periods alike and 0 when every value is tied; the
// verdicts compare it with 24.73 (s = 12) and 11.35 (s = 4).
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <vector>

#include "diagnostics/npsa.h"
#include "hvlimits.h"
#include "capture.h"

namespace {

using namespace hv;

// x(1) = 0 and x(t + 1) = x(t) + p(t mod k): its first differences repeat p.
std::vector<double> cumul(int n, const std::vector<double>& p) {
  std::vector<double> x(static_cast<std::size_t>(n) + 1, 0.0);
  for (int t = 1; t < n; ++t)
    x[static_cast<std::size_t>(t + 1)] = x[static_cast<std::size_t>(t)] + p[static_cast<std::size_t>((t - 1) % p.size())];
  return x;
}

std::vector<double> triangular(int k) {
  std::vector<double> p;
  for (int j = 0; j < k; ++j) p.push_back(j * (j + 1) / 2.0);  // 0, 1, 3, 6, ..., 66
  return p;
}

TEST(Frdmst, MaximumAndTies) {
  const auto x = cumul(121, triangular(12));
  std::vector<double> d(121, 0.0);
  for (int t = 1; t <= 120; ++t) d[static_cast<std::size_t>(t)] = x[static_cast<std::size_t>(t + 1)] - x[static_cast<std::size_t>(t)];
  EXPECT_NEAR(frdmst(d.data(), 120, 12), 110.0, 1e-9);
  // 125 values: the five before the complete years are left out.
  std::vector<double> e(126, 0.0);
  for (int t = 1; t <= 120; ++t) e[static_cast<std::size_t>(t + 5)] = d[static_cast<std::size_t>(t)];
  e[1] = 1e6;
  EXPECT_NEAR(frdmst(e.data(), 125, 12), 110.0, 1e-9);
  const std::vector<double> flat(121, 3.0);
  EXPECT_NEAR(frdmst(flat.data(), 120, 12), 0.0, 1e-12);
  EXPECT_EQ(frdmst(flat.data(), 11, 12), 0.0);  // no complete year
  EXPECT_EQ(frdmst(d.data(), 120, 1), 0.0);     // one period a year: no ranks
  // Two tied pairs in a year of four, one year: ranks 1.5 1.5 3.5 3.5.
  const std::array<double, 5> t{0, 1, 1, 2, 2};
  EXPECT_NEAR(frdmst(t.data(), 4, 4), 12.0 * (1 + 1 + 1 + 1) / (1 * 4 * 5), 1e-12);
  // Values within 1e-20 of each other are ties: 0 and 1e-21 share a rank.
  const std::array<double, 5> nt{0, 1e-21, 0.0, 2, 2};
  EXPECT_NEAR(frdmst(nt.data(), 4, 4), 12.0 * (1 + 1 + 1 + 1) / (1 * 4 * 5), 1e-12);
  // nobs 7, period 4: observations 4 .. 7 only (1 .. 3 would reverse them).
  const std::array<double, 8> sv{0, 9, 8, 7, 1, 2, 3, 4};
  EXPECT_NEAR(frdmst(sv.data(), 7, 4), 3.0, 1e-12);  // y (k - 1) with y = 1
}

TEST(Npstat, Verdicts) {
  const auto seas = cumul(121, triangular(12));
  std::vector<double> ramp(122, 0.0);
  for (int t = 1; t <= 121; ++t) ramp[static_cast<std::size_t>(t)] = t;
  const auto six = cumul(121, triangular(6));
  const auto q = cumul(17, {0, 1, 3, 6});  // 16 differences = 4 years: F = 12 > 11.35
  struct Case {
    const char* name;
    const std::vector<double>* x;
    int last, s;
    bool lmodel;
    int d, sd, expect;
  } cases[] = {
      {"monthly pattern, no model", &seas, 121, 12, false, 0, 0, 1},
      {"ramp: all ranks tied", &ramp, 121, 12, false, 0, 0, 0},
      {"period 6: always no", &six, 121, 6, false, 0, 0, 0},
      {"quarterly, one difference (4 years)", &q, 17, 4, false, 0, 0, 1},
      {"quarterly, model d 0 sd 0: one difference", &q, 17, 4, true, 0, 0, 1},
      {"quarterly, model d 2 sd 1: two (3 years, F = 9)", &q, 17, 4, true, 2, 1, 0},
      {"quarterly, model d 1 sd 1: two", &q, 17, 4, true, 1, 1, 0},
  };
  for (const auto& c : cases)
    EXPECT_EQ(npstat(c.x->data(), 1, c.last, c.lmodel, c.d, c.sd, c.s, false), c.expect) << c.name;
  // Logarithms first: exp of the pattern gives the same verdict; the span
  // starts where first says.
  std::vector<double> ex(131, 0.0);
  for (int t = 1; t <= 121; ++t) ex[static_cast<std::size_t>(t + 9)] = std::exp(seas[static_cast<std::size_t>(t)] / 100.0);
  EXPECT_EQ(npstat(ex.data(), 10, 130, false, 0, 0, 12, true), 1);
}

// The monthly critical value 24.73 from both sides.  Ten years whose
// months carry distinct ranks: the Friedman statistic of such a table is
// 12 / (y k (k + 1)) sum R_j^2 - 3 y (k + 1) (R_j the rank sums of month
// j), here sum (R_j - 65)^2 / 130, which moves in steps of 2 / 130.  The
// two tables (found by a search over swaps within a year) put it at
// 3216 / 130 = 24.738 and 3214 / 130 = 24.723.  The series is the running
// sum of the ranks, so that its first differences are the table.
TEST(Npstat, MonthlyCriticalValue) {
  using Table = std::array<std::array<int, 12>, 10>;
  const Table above = {{{9, 11, 1, 12, 8, 3, 10, 2, 4, 7, 6, 5},  {7, 5, 6, 2, 12, 10, 11, 8, 3, 1, 4, 9},
                        {11, 3, 6, 2, 9, 7, 5, 12, 4, 8, 10, 1},  {10, 6, 7, 1, 12, 8, 2, 11, 4, 3, 9, 5},
                        {12, 9, 1, 8, 7, 5, 3, 6, 4, 11, 10, 2},  {10, 1, 7, 4, 6, 5, 11, 12, 9, 2, 3, 8},
                        {10, 6, 9, 5, 11, 7, 12, 8, 3, 2, 4, 1},  {10, 2, 7, 1, 6, 5, 12, 8, 3, 4, 9, 11},
                        {2, 3, 1, 6, 7, 4, 5, 12, 8, 11, 9, 10},  {9, 8, 3, 4, 7, 5, 6, 12, 1, 10, 2, 11}}};
  const Table below = {{{6, 2, 4, 8, 1, 7, 3, 12, 9, 11, 10, 5},  {4, 3, 5, 7, 6, 12, 10, 2, 8, 11, 9, 1},
                        {6, 5, 10, 3, 1, 12, 8, 7, 4, 11, 9, 2},  {11, 4, 2, 5, 6, 10, 8, 1, 3, 7, 9, 12},
                        {3, 6, 10, 4, 5, 2, 1, 11, 12, 9, 7, 8},  {1, 11, 4, 8, 10, 12, 2, 7, 6, 5, 3, 9},
                        {2, 3, 12, 11, 1, 9, 5, 8, 4, 10, 7, 6},  {5, 3, 8, 12, 2, 6, 7, 1, 10, 11, 9, 4},
                        {11, 2, 12, 3, 7, 8, 5, 4, 9, 10, 6, 1},  {10, 2, 1, 7, 5, 9, 4, 3, 8, 12, 11, 6}}};
  const struct {
    const Table* t;
    int expect;
  } cases[] = {{&above, 1}, {&below, 0}};
  for (const auto& c : cases) {
    double sum2 = 0.0;
    for (std::size_t j = 0; j < 12; ++j) {
      double r = 0.0;
      for (const auto& yr : *c.t) r += yr[j];
      sum2 += r * r;
    }
    const double f = 12.0 / (10 * 12 * 13) * sum2 - 3.0 * 10 * 13;
    ASSERT_EQ(f > 24.73, c.expect == 1) << f;
    ASSERT_LT(std::fabs(f - 24.73), 0.01) << f;
    std::vector<double> x(122, 0.0);
    std::size_t t = 1;
    for (const auto& yr : *c.t)
      for (int v : yr) {
        x[t + 1] = x[t] + v;
        ++t;
      }
    EXPECT_EQ(npstat(x.data(), 1, 121, false, 0, 0, 12, false), c.expect) << f;
  }
}

TEST(Prnpsa, Table) {
  hvtest::Capture out(47);
  prnpsa(47, 1, 0, "(Full series)xx", 13, false);
  prnpsa(47, NOTSET, 1, "(Series start in 2003.Jan)", 26, true);
  const std::string l45a = "  Seasonally Adjusted Series" + std::string(45 - 28, ' ');
  const std::string l45b = "  Seasonally Adjusted Series (EV adj)" + std::string(45 - 37, ' ');
  const std::string l45c = "  log(Seasonally Adjusted Series (EV adj))" + std::string(45 - 42, ' ');
  const std::string head = std::string(50, ' ') + "Residual Seasonality?";
  EXPECT_EQ(out.text(), "\n  NP statistic for residual seasonality (Full series)\n" + head + "\n" + l45a +
                            std::string(14, ' ') + "yes\n" + l45b + std::string(14, ' ') + "no\n" +
                            "\n  NP statistic for residual seasonality (Series start in 2003.Jan)\n" + head +
                            "\n" + l45c + std::string(14, ' ') + "yes\n");
}

}  // namespace
