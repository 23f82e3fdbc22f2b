// The moving seasonality ratio: the length factors, a hand-computed
// period, the global ratio as a ratio of totals, the band limits of the
// filter choice, the selection passes with their report and keys, and
// the summary filter code.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "core/runrec.h"
#include "records/adjopt.h"
#include "records/mqrec.h"
#include "tessel/msr.h"
#include "tessel/sfilt.h"
#include "tslfix.h"

namespace {

using namespace hv;
using tslfix::Series;

// Closed forms for N >= 6 and the published table for N = 2 .. 5.
TEST(Mavrat, FactorsByNumberOfChanges) {
  double fs = 0;
  EXPECT_NEAR(mavrat(fs, 6), 1.003350, 5e-7);
  EXPECT_NEAR(fs, 1.224745, 5e-7);
  EXPECT_NEAR(mavrat(fs, 6), 6 * 12.247449 / 73.239334, 1e-15);
  EXPECT_NEAR(fs, 6 * 1.732051 / 8.485281, 1e-15);
  EXPECT_NEAR(mavrat(fs, 10), 10 * 12.247449 / (4 * 12.247449 + 73.239334), 1e-15);
  EXPECT_NEAR(fs, 10 * 1.732051 / (4 * 1.732051 + 8.485281), 1e-15);
  const double fi[] = {1.0, 1.02584, 1.01779, 1.01383};
  const double fsv[] = {1.0, 3.0, 1.55291, 1.30095};
  for (int N = 2; N <= 5; ++N) {
    EXPECT_EQ(mavrat(fs, N), fi[N - 2]);
    EXPECT_EQ(fs, fsv[N - 2]);
  }
}

class Msr : public tslfix::KernelTest {
 protected:
  void SetUp() override {
    tslfix::KernelTest::SetUp();
    iounit.outunt = out.unit();
    iounit.udgunt = udg.unit();
  }
  hvtest::Capture out{42};
  hvtest::Capture udg{43};
};

// By hand, additive, two periods of seven values: period 1 is 1 .. 7,
// padded 2 2 2 | 1..7 | 6 6 6, whose 7-term averages are 16 19 23 28 33
// 37 40 (/7); the irregular changes sum to 18/7 and the seasonal ones to
// 24/7.  Period 2 is constant: S does not move, its ratio stays 999.99,
// and the global ratio is period 1's (a ratio of totals, not a mean of
// ratios).
TEST_F(Msr, HandComputedPeriodsAndTheGlobalRatio) {
  tslfix::reset(2, 14, 1);
  Series si = tslfix::series();
  for (int k = 1; k <= 7; ++k) {
    si[2 * k - 1] = k;
    si[2 * k] = 5.0;
  }
  msrcal(si.data(), 1, 14, 2);
  const double fi = 6 * 12.247449 / 73.239334, fs = 6 * 1.732051 / 8.485281;
  const auto& m = adjrea.msrtab;
  EXPECT_NEAR(m[1], fi * 18.0 / 7.0 / 6.0, 1e-12);
  EXPECT_NEAR(m[3], fs * 24.0 / 7.0 / 6.0, 1e-12);
  EXPECT_NEAR(m[5], (fi * 18.0) / (fs * 24.0), 1e-12);
  EXPECT_EQ(m[2], 0.0);
  EXPECT_EQ(m[4], 0.0);
  EXPECT_EQ(m[6], MSRUND);
  EXPECT_NEAR(adjrea.msrglb, (fi * 18.0) / (fs * 24.0), 1e-12);
}

// Multiplicative: a seasonal estimate that never moves leaves every ratio
// and the global one undefined; a period of fewer than three values keeps
// 999.99 and adds nothing (no factor exists for one change).
TEST_F(Msr, UndefinedRatios) {
  tslfix::reset(4, 40, 0);
  Series si = tslfix::series(1.2);
  msrcal(si.data(), 1, 40, 4);
  for (int j = 1; j <= 4; ++j) EXPECT_EQ(adjrea.msrtab[static_cast<std::size_t>(8 + j)], MSRUND);
  EXPECT_EQ(adjrea.msrglb, MSRUND);

  tslfix::reset(2, 5, 1);
  Series s2 = tslfix::series();
  for (int t = 1; t <= 5; ++t) s2[t] = t * t;
  msrcal(s2.data(), 1, 5, 2);  // period 1: 3 values, period 2: 2 values
  EXPECT_EQ(adjrea.msrtab[6], MSRUND);
  EXPECT_EQ(adjrea.msrtab[2], 0.0);
  EXPECT_EQ(adjrea.msrtab[4], 0.0);
  EXPECT_TRUE(std::isfinite(adjrea.msrglb));
}

// The band limits are inclusive.
TEST(Msrband, LimitsAreInclusive) {
  struct Case { double x; int code; };
  for (Case c : {Case{0.5, 1}, Case{2.5, 1}, Case{2.51, 0}, Case{3.49, 0}, Case{3.5, 2},
                 Case{4.5, 2}, Case{5.5, 2}, Case{5.51, 0}, Case{6.49, 0}, Case{6.5, 3},
                 Case{999.99, 3}})
    EXPECT_EQ(msrband(c.x), c.code) << c.x;
}

// Six years of additive SI ratios: a 0.1 j k seasonal drift by period j and
// year k plus an alternating irregular of amplitude b.  The global MSRs
// were computed by an independent implementation: b = 0.42 gives 2.86 on
// six years and 3.22 on five (both in gaps), b = 0.20 gives 1.36 and
// b = 0.60 gives 4.08.
Series sixyears(double b) {
  Series si = tslfix::series();
  for (int t = 1; t <= 72; ++t) {
    const int j = (t - 1) % 12 + 1, k = (t - 1) / 12 + 1;
    si[t] = 0.1 * j * k + b * ((k + j) % 2 ? 1 : -1) * (1 + 0.05 * j);
  }
  return si;
}

void allmsr() {
  adjopt.sfsum = SFMSR;
  adjopt.msrfix = SFMSR;
  for (int j = 1; j <= 12; ++j) adjopt.sfper[static_cast<std::size_t>(j)] = SFMSR;
}

TEST_F(Msr, GapsUntilTooFewYears) {
  tslfix::reset(12, 72, 1);
  allmsr();
  Series si = sixyears(0.42), sf = tslfix::series();
  sfmsr(sf.data(), si.data(), 1, 72, 72, true, true);
  EXPECT_EQ(out.text(),
            "1       Final Seasonal Filter Selection via GLOBAL MSR\n"
            "\n"
            " Pass No.  1:  Global MSR =   2.86\n"
            " Pass No.  2:  Global MSR =   3.22\n"
            "  ***  Not enough data to continue, 3x5 seasonal filter selected  ***\n");
  EXPECT_EQ(udg.text(), "autosf.msr01:   2.86\nautosf.msr02:   3.22\nsfmsr: 3x5\n");
  EXPECT_EQ(adjopt.sfsum, SF3X5);
  for (int j = 1; j <= 12; ++j) EXPECT_EQ(adjopt.sfper[static_cast<std::size_t>(j)], SF3X5);
  // Six years: the fallback's 3x5 is the final filter of every period.
  EXPECT_EQ(mqrec.fsb35, 1);
  // The ratios kept are those of the full span.
  EXPECT_NEAR(adjrea.msrglb, 2.8624020825557737, 1e-9);
  EXPECT_EQ(adjopt.sfcur, 3);
}

// The fallback to 3x5 sets fsb35 only where sfilt then applies 3x5 in
// every period: a span of five years or more, or sfshort with at least
// four values in each period.  A shorter span gets the stable filter.
TEST_F(Msr, NotEnoughDataSetsFsb35OnlyForFiveYears) {
  struct Case {
    int n;
    bool sfshort;
    int fsb35, sfcur;
  } cases[] = {{60, false, 1, 3}, {59, false, 0, 6}, {48, false, 0, 6}, {48, true, 1, 3},
               {47, true, 0, 6}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.n);
    tslfix::reset(12, c.n, 1);
    allmsr();
    adjopt.sfshort = c.sfshort;
    // Five years of b = 0.42 fall in a gap (3.22); shorter spans have no pass.
    Series si = sixyears(0.42), sf = tslfix::series();
    mqrec.fsb35 = 1 - c.fsb35;
    sfmsr(sf.data(), si.data(), 1, c.n, c.n, false, false);
    EXPECT_EQ(adjopt.sfsum, SF3X5);
    EXPECT_EQ(mqrec.fsb35, c.fsb35);
    EXPECT_EQ(adjopt.sfcur, c.sfcur);
  }
}

TEST_F(Msr, FirstPassChooses) {
  tslfix::reset(12, 72, 1);
  allmsr();
  Series si = sixyears(0.20), sf = tslfix::series();
  sfmsr(sf.data(), si.data(), 1, 72, 72, true, true);
  EXPECT_EQ(out.text(),
            "1       Final Seasonal Filter Selection via GLOBAL MSR\n"
            "\n"
            " Pass No.  1:  Global MSR =   1.36, 3x3 seasonal filter selected.\n");
  EXPECT_EQ(udg.text(), "autosf.msr01:   1.36\nsfmsr: 3x3\n");
  EXPECT_EQ(adjopt.sfsum, SF3X3);
  EXPECT_EQ(adjopt.sfcur, 2);
}

// Only the periods marked msr receive the choice; fsb35 stays 1 when the
// others use 3x5 or the default, and ends 0 when another uses 3x9.
TEST_F(Msr, MiddleBandAndFsb35) {
  for (int other : {SF3X9, SFDEF, SF3X5}) {
    tslfix::reset(12, 72, 1);
    allmsr();
    for (int j = 7; j <= 12; ++j) adjopt.sfper[static_cast<std::size_t>(j)] = other;
    Series si = sixyears(0.60), sf = tslfix::series();
    sfmsr(sf.data(), si.data(), 1, 72, 72, false, false);
    EXPECT_EQ(adjopt.sfsum, SF3X5);
    for (int j = 1; j <= 6; ++j) EXPECT_EQ(adjopt.sfper[static_cast<std::size_t>(j)], SF3X5);
    for (int j = 7; j <= 12; ++j) EXPECT_EQ(adjopt.sfper[static_cast<std::size_t>(j)], other);
    EXPECT_EQ(mqrec.fsb35, other == SF3X9 ? 0 : 1) << other;
  }
  EXPECT_EQ(out.text(), "");
  EXPECT_EQ(udg.text(), "");
}

// A stability re-run takes the filter fixed in msrfix, silently; without
// msr the factors are only computed.
TEST_F(Msr, FixedFilterAndNoChoice) {
  tslfix::reset(12, 72, 1);
  allmsr();
  adjopt.msrfix = SF3X9;
  adjopt.sfper[1] = SF3X3;
  Series si = sixyears(0.42), sf = tslfix::series();
  sfmsr(sf.data(), si.data(), 1, 72, 72, true, true);
  EXPECT_EQ(adjopt.sfsum, SF3X9);
  EXPECT_EQ(adjopt.sfper[1], SF3X3);
  for (int j = 2; j <= 12; ++j) EXPECT_EQ(adjopt.sfper[static_cast<std::size_t>(j)], SF3X9);
  EXPECT_EQ(out.text(), "");
  EXPECT_EQ(udg.text(), "");

  tslfix::reset(12, 72, 1);
  adjopt.sfsum = SF3X5;
  for (int j = 1; j <= 12; ++j) adjopt.sfper[static_cast<std::size_t>(j)] = SF3X5;
  sfmsr(sf.data(), si.data(), 1, 72, 72, true, true);
  EXPECT_EQ(out.text(), "");
  EXPECT_NEAR(adjrea.msrglb, 2.8624020825557737, 1e-9);
  EXPECT_EQ(adjopt.sfcur, 3);
  for (int t = 1; t <= 72; ++t) ASSERT_TRUE(std::isfinite(sf[t])) << t;
}

struct CodeCase {
  const char* name;
  int code1;
  std::vector<int> codes;  // periods 1 .. n (period 1 not examined)
  int want;
};

TEST(Sfcode, SummaryCode) {
  const std::vector<CodeCase> cases = {
      {"one period", SF3X9, {SF3X9}, SFSTBL},
      {"msr then 3x3 3x3 stable", SFMSR, {SFMSR, SF3X3, SF3X3, SFSTBL}, SF3X3},
      {"every further period stable", SF3X9, {SF3X9, SFSTBL, SFSTBL, SFSTBL}, SFSTBL},
      {"3x1 then default", SF3X1, {SF3X1, SFDEF, SFDEF, SFDEF}, SF3X5},
      {"longest wins", SF3X3, {SF3X3, SF3X5, SF3X15, SF3X9}, SF3X15},
      {"default after 3x9 keeps 3x9", SF3X9, {SF3X9, SFDEF, SF3X5}, SF3X9},
      {"a shorter code is not stable", SF3X9, {SF3X9, SF3X3, SFSTBL}, SF3X9},
      {"3x1 further period", SF3X3, {SF3X3, SF3X1, SFSTBL}, SF3X3},
  };
  for (const auto& c : cases) {
    std::vector<int> v(1, 0);
    v.insert(v.end(), c.codes.begin(), c.codes.end());
    EXPECT_EQ(sfcode(c.code1, v.data(), static_cast<int>(c.codes.size())), c.want) << c.name;
  }
}

}  // namespace
