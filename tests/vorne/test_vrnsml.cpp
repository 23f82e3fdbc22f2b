// The module's small numerics and text routines: the power-of-1000 scale,
// the runs test, the median, the last period and year, and the plain
// letters of a Latin-1 title.
#include <gtest/gtest.h>

#include <cmath>
#include <initializer_list>
#include <string>
#include <vector>

#include "vorne/vrnsml.h"

namespace {

using hv::VMISS;

// x(1..n) with slot 0 unused.
std::vector<double> v1(std::initializer_list<double> v) {
  std::vector<double> x{0.0};
  x.insert(x.end(), v);
  return x;
}

TEST(Sclser, ExponentAndScaledValues) {
  struct Row {
    std::vector<double> x, want;
    int k;
  } rows[] = {
      {v1({2000000.0, 3000000.0, VMISS}), v1({2.0, 3.0, VMISS}), -2},
      // A missing value is no smallest magnitude: 2e6 alone decides.
      {v1({VMISS, 2000000.0}), v1({VMISS, 2.0}), -2},
      {v1({100000.0, 250000.0}), v1({100.0, 250.0}), -1},
      {v1({99999.9, 250000.0}), v1({99999.9, 250000.0}), 0},
      {v1({0.000005, -0.000002}), v1({5.0, -2.0}), 2},
      {v1({0.005, 0.002}), v1({5.0, 2.0}), 1},
      {v1({0.01, 0.001}), v1({0.01, 0.001}), 0},
      {v1({5.0, -700.0}), v1({5.0, -700.0}), 0},
      {v1({VMISS, VMISS}), v1({VMISS, VMISS}), 0},
      {v1({}), v1({}), 0},
  };
  for (Row& r : rows) {
    SCOPED_TRACE(r.x.size() > 1 ? r.x[1] : 0.0);
    int k = 99;
    hv::sclser(r.x.data(), static_cast<int>(r.x.size()) - 1, k);
    EXPECT_EQ(k, r.k);
    for (std::size_t i = 1; i < r.x.size(); ++i) EXPECT_NEAR(r.x[i], r.want[i], 1e-9 * std::fabs(r.want[i]));
  }
}

TEST(Runtst, CountsAndStandardisedRuns) {
  // (1, 3, 2, 4) about 2.5: below, above, below, above: four runs of two
  // and two values, E R = 3, var R = 2*4*(8-4)/(16*3) = 2/3, z = sqrt(1.5).
  std::vector<double> x = v1({1.0, 3.0, 2.0, 4.0});
  double z = 0.0;
  int na = 0, nb = 0;
  hv::runtst(x.data(), 4, 2.5, 1, z, na, nb);
  EXPECT_EQ(na, 2);
  EXPECT_EQ(nb, 2);
  EXPECT_NEAR(z, std::sqrt(1.5), 1e-12);
  EXPECT_NEAR(z, 1.224745, 1e-6);
  // A value equal to c counts above it; want 0 leaves z alone.
  z = 7.0;
  hv::runtst(x.data(), 4, 3.0, 0, z, na, nb);
  EXPECT_EQ(na, 2);
  EXPECT_EQ(nb, 2);
  EXPECT_EQ(z, 7.0);
  // A spread of zero gives z 0 instead of a division by zero: every value
  // on one side, a single value, one value on each side.
  struct Row {
    std::vector<double> x;
    int na, nb;
  } flat[] = {{v1({5.0, 6.0, 7.0}), 3, 0}, {v1({1.0, 0.5}), 0, 2}, {v1({4.0}), 1, 0},
              {v1({1.0, 9.0}), 1, 1}};
  for (Row& r : flat) {
    z = 7.0;
    hv::runtst(r.x.data(), static_cast<int>(r.x.size()) - 1, 2.5, 1, z, na, nb);
    EXPECT_EQ(na, r.na);
    EXPECT_EQ(nb, r.nb);
    EXPECT_EQ(z, 0.0);
    EXPECT_FALSE(std::isnan(z));
  }
}

TEST(Medvec, MedianBySumOfAbsoluteDeviations) {
  struct Row {
    std::vector<double> x;
    double m;
  } rows[] = {
      {v1({-1.0, 0.0, 1.0}), 0.0},   {v1({1.0, 2.0, 3.0, 4.0}), 2.5},
      {v1({2.0, 2.0, 5.0, 7.0}), 3.5}, {v1({1.0, 3.0, 3.0, 9.0}), 3.0},
      {v1({4.0, 1.0, 3.0}), 3.0},    {v1({7.5}), 7.5},
      // Sums of absolute deviations above 1e12 still give the median.
      {v1({-1e13, 0.0, 1e13, 2e13}), 5e12},
      {v1({}), 0.0},
  };
  for (Row& r : rows) {
    SCOPED_TRACE(r.m);
    EXPECT_DOUBLE_EQ(hv::medvec(r.x.data(), static_cast<int>(r.x.size()) - 1), r.m);
  }
}

TEST(LstperLstyr, LastObservationDate) {
  EXPECT_EQ(hv::lstper(12, 1, 1990, 12), 12);
  EXPECT_EQ(hv::lstyr(12, 1, 1990, 12), 1990);
  EXPECT_EQ(hv::lstper(13, 1, 1990, 12), 1);
  EXPECT_EQ(hv::lstyr(13, 1, 1990, 12), 1991);
  // 192 months from January 1969 end in December 1984.
  EXPECT_EQ(hv::lstper(192, 1, 1969, 12), 12);
  EXPECT_EQ(hv::lstyr(192, 1, 1969, 12), 1984);
  EXPECT_EQ(hv::lstper(6, 3, 2000, 4), 4);
  EXPECT_EQ(hv::lstyr(6, 3, 2000, 4), 2001);
  EXPECT_EQ(hv::lstper(1, 2, 2000, 4), 2);
  EXPECT_EQ(hv::lstyr(3, 1, 2000, 1), 2002);
}

TEST(Rmacnt, PlainLettersWithinTrimmedLength) {
  std::string t = "Caf\xE9 \xC8t\xE9 \xA9 \xC7\xD1\xF1\xFD\xFF";
  const std::size_t n = t.size();
  t.resize(20, ' ');
  hv::rmacnt(t);
  EXPECT_EQ(t.substr(0, n), "Cafe Ete - CNny-");
  EXPECT_EQ(t.substr(n), std::string(20 - n, ' '));
  // Every code of the table.
  struct Row {
    int lo, hi;
    char c;
  } rows[] = {{192, 198, 'A'}, {199, 199, 'C'}, {200, 203, 'E'}, {204, 207, 'I'},
              {208, 208, 'D'}, {209, 209, 'N'}, {210, 216, 'O'}, {217, 220, 'U'},
              {221, 221, 'Y'}, {224, 230, 'a'}, {231, 231, 'c'}, {232, 235, 'e'},
              {236, 239, 'i'}, {241, 241, 'n'}, {242, 246, 'o'}, {249, 252, 'u'},
              {253, 253, 'y'}, {127, 191, '-'}, {222, 223, '-'}, {240, 240, '-'},
              {247, 248, '-'}, {254, 255, '-'}};
  for (const Row& r : rows) {
    for (int c = r.lo; c <= r.hi; ++c) {
      std::string s(1, static_cast<char>(c));
      s += "x";
      hv::rmacnt(s);
      EXPECT_EQ(s, std::string(1, r.c) + "x") << c;
    }
  }
  std::string plain = "U.K. driver deaths ~";
  hv::rmacnt(plain);
  EXPECT_EQ(plain, "U.K. driver deaths ~");
}

}  // namespace
