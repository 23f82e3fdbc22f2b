// Vector and series helpers: the equality tolerance, strided copies, the
// adjustment-mode rule, span predicates, the strided mean and the
// root-mean-square deviation, row reversal, sorting and the real ceiling.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <limits>
#include <random>
#include <string>
#include <vector>

#include "input/gtinpt.h"
#include "records/adjopt.h"
#include "hvlimits.h"
#include "core/vecutl.h"

namespace {

using namespace hv;

TEST(Fpeq, ToleranceIsStrictAndTiny) {
  struct Case {
    double a, b;
    bool eq;
  } cases[] = {
      {1.0, std::nextafter(1.0, 2.0), false},  // one ulp apart, ~2.2e-16 >> tolerance
      {0.0, 1e-20, true},
      {0.0, 4e-20, false},
      {0.0, 3.834e-20, false},  // strictly less than the tolerance
      {0.0, -3.8e-20, true},
      {-999.0, -999.0, true},
      {-999.0, -999.0000000001, false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(fpeq(c.a, c.b), c.eq) << c.a << " vs " << c.b;
    EXPECT_EQ(fpeq(c.b, c.a), c.eq) << "symmetry " << c.a << " vs " << c.b;
  }
}

// The positions a strided copy writes: 1, 1+inc, ... up to n, or n, n+inc,
// ... down to 1.
TEST(Cpyvec, CopiesTheStridedPositions) {
  struct Case {
    int n, inc;
    std::vector<int> written;
  } cases[] = {
      {5, 2, {1, 3, 5}},    {5, -2, {5, 3, 1}}, {6, 2, {1, 3, 5}}, {6, -2, {6, 4, 2}},
      {4, 1, {1, 2, 3, 4}}, {4, 5, {1}},        {0, 1, {}},        {-3, 1, {}},
  };
  for (const Case& c : cases) {
    std::array<double, 8> x{}, y{};
    std::array<int, 8> ix{}, iy{};
    std::array<bool, 8> lx{}, ly{};
    for (int i = 1; i < 8; ++i) {
      x[i] = 10.0 * i;
      ix[i] = 10 * i;
      lx[i] = true;
      y[i] = -1.0;
      iy[i] = -1;
    }
    cpyvec(x.data(), c.n, c.inc, y.data());
    cpyint(ix.data(), c.n, c.inc, iy.data());
    cpylog(lx.data(), c.n, c.inc, ly.data());
    for (int i = 1; i < 8; ++i) {
      bool w = std::find(c.written.begin(), c.written.end(), i) != c.written.end();
      EXPECT_EQ(y[i], w ? 10.0 * i : -1.0) << "n=" << c.n << " inc=" << c.inc << " i=" << i;
      EXPECT_EQ(iy[i], w ? 10 * i : -1) << "n=" << c.n << " inc=" << c.inc << " i=" << i;
      EXPECT_EQ(ly[i], w) << "n=" << c.n << " inc=" << c.inc << " i=" << i;
    }
  }
}

TEST(Cpyvec, BackwardCopyShiftsUpWithoutLoss) {
  // cpyvec(x(k), m, -1, x(k+1)) moves x(k .. k+m-1) to x(k+1 .. k+m).
  std::array<double, 10> x{};
  for (int i = 1; i < 10; ++i) x[i] = i;
  const int k = 3, m = 5;
  cpyvec(x.data() + (k - 1), m, -1, x.data() + k);
  const double want[] = {0, 1, 2, 3, 3, 4, 5, 6, 7, 9};
  for (int i = 1; i < 10; ++i) EXPECT_EQ(x[i], want[i]) << i;
}

TEST(Cpycol, CopiesARowIntoAColumn) {
  // 2 x 3 matrix a by columns (ld 2); row 2 is a(2), a(4), a(6).
  const double a[] = {0, 11, 21, 12, 22, 13, 23};
  double y[10] = {};
  cpycol(a, 3, 2, 2, 1, 4, y);
  EXPECT_EQ(y[4], 21);
  EXPECT_EQ(y[5], 22);
  EXPECT_EQ(y[6], 23);
  EXPECT_EQ(y[3], 0);
  EXPECT_EQ(y[7], 0);
  cpycol(a, 0, 2, 2, 1, 1, y);
  EXPECT_EQ(y[1], 0);
}

TEST(Matrices, BlockCopyAndSum) {
  const double a[] = {0, 1, 2, 3, 4, 5, 6};  // 3 x 2
  const double b[] = {0, 10, 20, 30, 40, 50, 60};
  const int dima[] = {0, 3, 2};
  const int dimb[] = {0, 3, 2};
  const int dimt[] = {0, 2, 3};
  double c[7] = {};
  int dimc[] = {0, -1, -1};
  cpyblk(a, dima, c, dimc);
  EXPECT_EQ(dimc[1], 3);
  EXPECT_EQ(dimc[2], 2);
  for (int k = 1; k <= 6; ++k) EXPECT_EQ(c[k], a[k]);

  addmat(a, dima, b, dimb, c, dimc);
  EXPECT_EQ(dimc[1], 3);
  EXPECT_EQ(dimc[2], 2);
  for (int k = 1; k <= 6; ++k) EXPECT_EQ(c[k], 11.0 * k);

  // 3 x 2 and 2 x 3: same element count, but the shapes differ.
  double keep[7] = {0, 7, 7, 7, 7, 7, 7};
  int dimk[] = {0, 5, 5};
  addmat(a, dima, b, dimt, keep, dimk);
  EXPECT_EQ(dimk[1], 0);
  EXPECT_EQ(dimk[2], 0);
  for (int k = 1; k <= 6; ++k) EXPECT_EQ(keep[k], 7);
}

TEST(Addsub, WorksInsideALeadingDimension) {
  // 2 x 2 blocks of 3 x 2 arrays (ld 3): row 3 is not touched.
  const double a[] = {0, 1, 2, 3, 4, 5, 6};
  const double b[] = {0, 10, 20, 30, 40, 50, 60};
  double c[7] = {0, -1, -1, -1, -1, -1, -1};
  addsub(a, b, c, 2, 2, 3, 1);
  const double plus[] = {0, 11, 22, -1, 44, 55, -1};
  for (int k = 1; k <= 6; ++k) EXPECT_EQ(c[k], plus[k]) << k;
  addsub(a, b, c, 2, 2, 3, 0);
  const double minus[] = {0, -9, -18, -1, -36, -45, -1};
  for (int k = 1; k <= 6; ++k) EXPECT_EQ(c[k], minus[k]) << k;
  // A negative leading dimension counts as 0: every column is column 1.
  double d[7] = {0, -1, -1, -1, -1, -1, -1};
  addsub(a, b, d, 2, 3, -4, -1);
  EXPECT_EQ(d[1], -9);
  EXPECT_EQ(d[2], -18);
  EXPECT_EQ(d[3], -1);
}

TEST(Fills, SetTheirSpanOnly) {
  std::string s = "abcd";
  fillch(' ', 0, s);
  EXPECT_EQ(s, "abcd");
  fillch('*', 2, s);
  EXPECT_EQ(s, "**cd");
  fillch('-', -1, s);
  EXPECT_EQ(s, "**cd");

  static std::array<double, PLEN + 2> x{};
  x[PLEN + 1] = 5.0;
  filldp(DNOTST, PLEN, x.data());
  EXPECT_TRUE(
      std::all_of(x.begin() + 1, x.begin() + PLEN + 1, [](double v) { return v == DNOTST; }));
  EXPECT_EQ(x[0], 0.0);
  EXPECT_EQ(x[PLEN + 1], 5.0);
  filldp(1.0, 0, x.data());
  EXPECT_EQ(x[1], DNOTST);

  int ix[5] = {0, 0, 0, 0, 9};
  fillin(3, 3, ix);
  EXPECT_EQ(ix[3], 3);
  EXPECT_EQ(ix[4], 9);
  bool lx[4] = {false, false, false, false};
  filllg(true, 2, lx);
  EXPECT_TRUE(lx[2]);
  EXPECT_FALSE(lx[3]);
  EXPECT_FALSE(lx[0]);

  double y[6] = {0, 1, 2, 3, 4, 5};
  const bool mask[6] = {true, true, false, true, true, true};
  fillwh(y, mask, -1.0, 2, 4);
  const double want[] = {0, 1, 2, -1, -1, 5};
  for (int i = 1; i <= 5; ++i) EXPECT_EQ(y[i], want[i]) << i;
}

class AdjMode : public ::testing::Test {
 protected:
  void TearDown() override { set_defaults(); }
};

TEST_F(AdjMode, AddmulAndRmcompFollowTheWorkingMode) {
  struct Case {
    int tslmod;
    bool adds;
  } cases[] = {{0, false}, {1, true}, {2, true}, {NOTSET, true}};
  for (const Case& c : cases) {
    adjopt.tslmod = c.tslmod;
    const double x[] = {0, 120.0, 50.0};
    const double y[] = {0, 1.2, -2.0};
    double out[] = {0, -7, -7, -7};
    addmul(out, x, y, 1, 2, adjopt.tslmod);
    EXPECT_DOUBLE_EQ(out[1], c.adds ? 121.2 : 144.0) << c.tslmod;
    EXPECT_DOUBLE_EQ(out[2], c.adds ? 48.0 : -100.0) << c.tslmod;
    rmcomp(out, x, y, 1, 2, adjopt.tslmod);
    EXPECT_DOUBLE_EQ(out[1], c.adds ? 118.8 : 100.0) << c.tslmod;
    EXPECT_DOUBLE_EQ(out[2], c.adds ? 52.0 : -25.0) << c.tslmod;
    EXPECT_EQ(out[3], -7) << "outside the span";
  }
}

TEST_F(AdjMode, RemovalUndoesCombinationInPlace) {
  for (int mode : {0, 1, 2}) {
    adjopt.tslmod = mode;
    double x[] = {0, 3.0, 5.0, 8.0};
    const double f[] = {0, 0.5, 2.0, 4.0};
    addmul(x, x, f, 1, 3, adjopt.tslmod);
    rmcomp(x, x, f, 1, 3, adjopt.tslmod);
    EXPECT_DOUBLE_EQ(x[1], 3.0) << mode;
    EXPECT_DOUBLE_EQ(x[2], 5.0) << mode;
    EXPECT_DOUBLE_EQ(x[3], 8.0) << mode;
  }
}

TEST(Srsop, ElementwiseOperations) {
  const double x[] = {0, 6, -9};
  const double y[] = {0, 3, 2};
  struct Case {
    int iop;
    double r1, r2;
  } cases[] = {{1, 9, -7}, {2, 3, -11}, {3, 18, -18}, {4, 2, -4.5}, {0, -1, -1}, {5, -1, -1}};
  for (const Case& c : cases) {
    double out[] = {0, -1, -1};
    srsop(c.iop, x, y, 2, 'x', out);
    EXPECT_EQ(out[1], c.r1) << c.iop;
    EXPECT_EQ(out[2], c.r2) << c.iop;
  }
}

TEST(Ivop, IntegerOperationsTruncateTowardZero) {
  const int ix[] = {0, 7, -7};
  struct Case {
    int iop;
    int r1, r2;
  } cases[] = {{1, 9, -5}, {2, 5, -9}, {3, 14, -14}, {4, 3, -3}, {9, -1, -1}};
  for (const Case& c : cases) {
    int out[] = {0, -1, -1};
    ivop(c.iop, 2, ix, 2, 'x', out);
    EXPECT_EQ(out[1], c.r1) << c.iop;
    EXPECT_EQ(out[2], c.r2) << c.iop;
  }
}

TEST(Predicates, EmptyAndNonEmptySpans) {
  const int ix[] = {0, 3, 0, 5};
  const double x[] = {0, 1.0, 0.0, 2.0};
  const bool lx[] = {false, false, true, false};
  EXPECT_TRUE(anyzro(ix, 1, 3));
  EXPECT_FALSE(anyzro(ix, 3, 3));
  EXPECT_FALSE(anyzro(ix, 3, 2));  // empty
  EXPECT_FALSE(allpos(x, 1, 3));   // zero is not positive
  EXPECT_TRUE(allpos(x, 3, 3));
  EXPECT_TRUE(allpos(x, 2, 1));  // empty
  EXPECT_TRUE(anytru(lx, 1, 3));
  EXPECT_FALSE(anytru(lx, 3, 2));  // empty
  EXPECT_FALSE(anytru(lx, 1, 1));
}

class Alleql : public ::testing::Test {
 protected:
  void TearDown() override { obsflg.fill(false); }
};

TEST_F(Alleql, IgnoresPositionsWhoseFlagIsCleared) {
  std::array<double, 8> x{};
  x.fill(4.0);
  for (int i = 2; i <= 6; ++i) obsflg[i] = true;
  EXPECT_TRUE(alleql(x.data(), 2, 6, obsflg.data()));
  x[4] = 4.5;
  EXPECT_FALSE(alleql(x.data(), 2, 6, obsflg.data()));
  obsflg[4] = false;  // differs only at an excluded position
  EXPECT_TRUE(alleql(x.data(), 2, 6, obsflg.data()));
  x[6] = 4.0 + 1e-10;  // fpeq, not a loose tolerance
  EXPECT_FALSE(alleql(x.data(), 2, 6, obsflg.data()));
  EXPECT_TRUE(alleql(x.data(), 2, 2, obsflg.data()));  // a single value
}

TEST(Trmmsv, DropsTrailingMissingValues) {
  struct Case {
    std::vector<double> v;
    int n, nlast;
  } cases[] = {
      {{0, 1, 2, -999, -999}, 4, 2},
      {{0, -999, -999, -999, -999}, 4, 0},
      {{0, -999, 2, -999, 4}, 4, 4},  // only trailing ones
      {{0, 1}, 0, 0},
  };
  for (const Case& c : cases) {
    int nlast = -5;
    trmmsv(c.v.data(), c.n, nlast);
    EXPECT_EQ(nlast, c.nlast);
  }
}

// Against the plain backward walk with fpeq, over lengths on both sides
// of the four-slot steps, missing runs ending at every position, values
// next to the missing code (kept: fpeq says they differ), NaN and zeros.
TEST(Trmmsv, SameAsTheWalkWithFpeq) {
  auto walk = [](const std::vector<double>& x, int n) {
    int k = n > 0 ? n : 0;
    while (k > 0 && fpeq(x[static_cast<std::size_t>(k)], DNOTST)) --k;
    return k;
  };
  const double near[] = {std::nextafter(DNOTST, 0.0), std::nextafter(DNOTST, -2000.0), 0.0, -0.0,
                         std::numeric_limits<double>::quiet_NaN(), 5.0};
  for (int n = 0; n <= 13; ++n)
    for (int keep = 0; keep <= n; ++keep)  // slots 1 .. keep hold values, the rest the code
      for (double v : near) {
        std::vector<double> x(static_cast<std::size_t>(n) + 1, DNOTST);
        for (int i = 1; i <= keep; ++i) x[static_cast<std::size_t>(i)] = i % 3 == 0 ? DNOTST : v;
        if (keep >= 1) x[static_cast<std::size_t>(keep)] = v;
        int nlast = -5;
        trmmsv(x.data(), n, nlast);
        ASSERT_EQ(nlast, walk(x, n)) << "n " << n << " keep " << keep << " v " << v;
      }
  std::vector<double> x(1801, DNOTST);
  x[7] = 1.0;
  int nlast = -5;
  trmmsv(x.data(), 1800, nlast);
  EXPECT_EQ(nlast, 7);
  trmmsv(x.data(), -3, nlast);
  EXPECT_EQ(nlast, 0);
}

TEST(Sclvec, ScalesInPlace) {
  double x[] = {0, 1, -2, 3};
  sclvec(-0.5, 2, x);
  EXPECT_EQ(x[1], -0.5);
  EXPECT_EQ(x[2], 1.0);
  EXPECT_EQ(x[3], 3.0);
}

TEST(Sumspn, MeanOfTheNonMissingStridedValues) {
  const double x[] = {0, 5.0, -999.0, 7.0, 10.0, 1.0};
  struct Case {
    int i1, i2, inc;
    double mean;
  } cases[] = {
      {1, 3, 1, 6.0},        // (5 + 7) / 2, the missing value skipped
      {1, 5, 2, 13.0 / 3},   // positions 1, 3, 5
      {1, 4, 2, 6.0},        // positions 1, 3: the stride need not land on i2
      {5, 1, -2, 13.0 / 3},  // the same span backwards
      {2, 2, 1, DNOTST},     // only a missing value
      {3, 1, 1, DNOTST},     // empty forwards
      {1, 3, -1, DNOTST},    // empty backwards
  };
  for (const Case& c : cases)
    EXPECT_DOUBLE_EQ(sumspn(x, c.i1, c.i2, c.inc, 1), c.mean)
        << c.i1 << " " << c.i2 << " " << c.inc;
}

TEST(Rmsdev, DeviationAboutTheChosenCentre) {
  const double a[] = {0, 1.0, 3.0};
  const double b[] = {0, 1.0, -999.0, 3.0, 8.0, 7.0};
  const double m[] = {0, -999.0, -999.0};
  struct Case {
    const double* x;
    int i1, i2, inc, itype;
    double want;
  } cases[] = {
      {a, 1, 2, 1, 0, 1.0},             // mean 2
      {a, 1, 2, 1, -3, 1.0},            // any itype <= 0 is the mean
      {a, 1, 2, 1, 1, std::sqrt(5.0)},  // about 0
      {a, 1, 2, 1, 2, std::sqrt(2.0)},  // about 1: (0 + 4) / 2
      {a, 1, 2, 1, 7, std::sqrt(2.0)},  // any itype >= 2 is about 1
      {m, 1, 2, 1, 0, DNOTST},          // all missing
      {m, 1, 2, 1, 1, DNOTST},
      {a, 2, 1, 1, 1, DNOTST},   // empty
      {a, 1, 2, -1, 1, DNOTST},  // empty backwards
      // positions 1, 3, 5 = 1, 3, 7 with mean 11/3: deviations -8/3, -2/3, 10/3
      {b, 1, 5, 2, 0, std::sqrt((64.0 + 4.0 + 100.0) / 27.0)},
      {b, 5, 1, -2, 0, std::sqrt((64.0 + 4.0 + 100.0) / 27.0)},
      // positions 1 .. 5 skipping the missing one: 1, 3, 8, 7 about 0
      {b, 1, 5, 1, 1, std::sqrt((1.0 + 9.0 + 64.0 + 49.0) / 4.0)},
  };
  for (const Case& c : cases)
    EXPECT_DOUBLE_EQ(rmsdev(c.x, c.i1, c.i2, c.inc, c.itype), c.want)
        << c.i1 << " " << c.i2 << " " << c.inc << " " << c.itype;
}

TEST(Revrow, ReversesRowsAlsoInPlace) {
  for (int nrow : {1, 2, 3, 4}) {
    const int ncol = 2;
    std::vector<double> x(static_cast<std::size_t>(nrow * ncol + 1)), y(x.size(), -1.0);
    for (int i = 1; i <= nrow; ++i)
      for (int k = 1; k <= ncol; ++k) x[(i - 1) * ncol + k] = 10 * i + k;
    revrow(x.data(), nrow, ncol, y.data());
    std::vector<double> z = x;
    revrow(z.data(), nrow, ncol, z.data());
    for (int i = 1; i <= nrow; ++i)
      for (int k = 1; k <= ncol; ++k) {
        double want = 10 * (nrow + 1 - i) + k;
        EXPECT_EQ(y[(i - 1) * ncol + k], want) << nrow << " " << i << " " << k;
        EXPECT_EQ(z[(i - 1) * ncol + k], want) << "in place " << nrow << " " << i << " " << k;
      }
  }
}

TEST(Srtdp, SortsAscending) {
  double x[] = {0, 3, 1, 2};
  srtdp(3, x);
  EXPECT_EQ(x[1], 1);
  EXPECT_EQ(x[2], 2);
  EXPECT_EQ(x[3], 3);
  double one[] = {0, 5, -1};
  srtdp(1, one);
  EXPECT_EQ(one[1], 5);
  EXPECT_EQ(one[2], -1);
  srtdp(0, one);

  // Invariant: the result is an ascending permutation of the input, for
  // every length, ties included.
  std::mt19937 gen(12345);
  std::uniform_int_distribution<int> val(-20, 20);
  for (int n = 2; n <= 70; ++n) {
    std::vector<double> v(static_cast<std::size_t>(n + 2));
    for (int i = 1; i <= n; ++i) v[i] = val(gen) * 0.5;
    v[n + 1] = 1e300;  // a sentinel beyond n stays put
    std::vector<double> want(v.begin() + 1, v.begin() + n + 1);
    std::sort(want.begin(), want.end());
    srtdp(n, v.data());
    EXPECT_TRUE(std::equal(want.begin(), want.end(), v.begin() + 1)) << n;
    EXPECT_EQ(v[n + 1], 1e300);
  }
  // Where the order of equal values shows (+0 and -0) or a NaN leaves the
  // order partial, the arrangement is the diminishing-increment sort's
  // with its exchanges, written here as such, bit for bit.
  const auto exchanging = [](int n, std::vector<double>& w) {
    for (int g = n / 2; g > 0; g /= 2)
      for (int j = 1; j <= n - g; ++j)
        for (int i = j; i >= 1 && w[i + g] < w[i]; i -= g) std::swap(w[i], w[i + g]);
  };
  std::uniform_int_distribution<int> kind(0, 5);
  for (int n = 2; n <= 70; ++n) {
    std::vector<double> v(static_cast<std::size_t>(n + 1));
    for (int i = 1; i <= n; ++i) {
      const int k = kind(gen);
      v[i] = k == 0 ? 0.0 : k == 1 ? -0.0 : k == 2 && n % 7 == 0 ? std::nan("") : val(gen) * 0.25;
    }
    std::vector<double> want = v;
    exchanging(n, want);
    srtdp(n, v.data());
    EXPECT_TRUE(std::memcmp(v.data(), want.data(), sizeof(double) * v.size()) == 0) << n;
  }
  // Ties of values that are not zero, with and without a NaN, and lengths
  // past the short ones: the same arrangement bit for bit.
  for (int n : {2, 3, 17, 64, 192, 301})
    for (bool nan : {false, true}) {
      std::vector<double> v(static_cast<std::size_t>(n + 1));
      for (int i = 1; i <= n; ++i) v[i] = val(gen) * 0.25 + 0.125;
      if (nan) v[static_cast<std::size_t>(n / 2 + 1)] = std::nan("");  // no zero, one NaN
      std::vector<double> want = v;
      exchanging(n, want);
      srtdp(n, v.data());
      EXPECT_TRUE(std::memcmp(v.data(), want.data(), sizeof(double) * v.size()) == 0) << n;
    }
}

// The middle pair and the ends are those of the diminishing-increment
// sort, bit for bit: for every length from 1 (the pair is the one value),
// with ties, with zeros of both signs (where the sort's arrangement picks
// which zero stands where) and with a NaN.
TEST(Srtmid, TheSortedArraysMiddleAndEnds) {
  const auto exchanging = [](int n, std::vector<double>& w) {
    for (int g = n / 2; g > 0; g /= 2)
      for (int j = 1; j <= n - g; ++j)
        for (int i = j; i >= 1 && w[i + g] < w[i]; i -= g) std::swap(w[i], w[i + g]);
  };
  const auto same = [](double a, double b) { return std::memcmp(&a, &b, sizeof a) == 0; };
  std::mt19937 gen(2027);
  std::uniform_int_distribution<int> val(-20, 20), kind(0, 7);
  for (int mix = 0; mix <= 2; ++mix)
    for (int n : {1, 2, 3, 4, 5, 6, 60, 61, 62, 191, 192}) {
      std::vector<double> v(static_cast<std::size_t>(n + 1));
      for (int i = 1; i <= n; ++i) {
        const int k = kind(gen);
        v[i] = mix >= 1 && k == 0 ? 0.0 : mix >= 1 && k == 1 ? -0.0 : val(gen) * 0.25 + 0.125;
      }
      if (mix == 2) v[static_cast<std::size_t>(n / 2 + 1)] = std::nan("");
      std::vector<double> want = v;
      exchanging(n, want);
      const int h = n / 2 + 1;
      double lo = 0.0, hi = 0.0, xmin = 0.0, xmax = 0.0;
      srtmid(n, v.data(), lo, hi, xmin, xmax);
      const std::string what = std::to_string(n) + " mix " + std::to_string(mix);
      EXPECT_TRUE(same(hi, want[static_cast<std::size_t>(h)])) << what;
      EXPECT_TRUE(same(lo, want[static_cast<std::size_t>(n >= 2 ? h - 1 : h)])) << what;
      EXPECT_TRUE(same(xmin, want[1])) << what;
      EXPECT_TRUE(same(xmax, want[static_cast<std::size_t>(n)])) << what;
    }
}

TEST(Ceilr, SmallestWholeNumberNotBelow) {
  struct Case {
    double x, want;
  } cases[] = {{2.0, 2.0},   {2.1, 3.0},    {-2.5, -2.0},  {-0.5, 0.0},
               {0.0, 0.0},   {-3.0, -3.0},  {1e-300, 1.0}, {4503599627370497.0, 4503599627370497.0},
               {1e30, 1e30}, {-1e30, -1e30}};
  for (const Case& c : cases) EXPECT_EQ(ceilr(c.x), c.want) << c.x;
  EXPECT_FALSE(std::signbit(ceilr(-0.5)));  // a whole zero, not a negative zero
}

}  // namespace
