// Extreme-value sigmas and weights: the weight function and the rho of
// the tau scale, the sigma of each extremeadj method on a hand set, the
// five-year spans, calendar and select sigmas, the forecasts left out of
// the sigmas, Cochran's test against its table and the calendar-sigma map.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "records/adjopt.h"
#include "tessel/extval.h"
#include "tslfix.h"

namespace {

using namespace hv;
using tslfix::Series;

class Extval : public ::testing::Test {
 protected:
  void TearDown() override { tslfix::reset(12, 0, NOTSET); }
};

TEST(Extwgt, WeightsByDistanceAndPass) {
  struct Case { double z; int pass; double w0, want; };
  const std::vector<Case> cases = {
      {2.0, 1, 1.0, 1.0},   // pass 1 only rejects above the upper limit
      {2.0, 2, 1.0, 0.5},   // sigmalim (1.5, 2.5): 2 sigmas weigh 0.5
      {2.0, 2, 0.0, 0.5},
      {1.0, 2, 1.0, 1.0},
      {1.5, 2, 1.0, 1.0},   // at the lower limit: kept
      {1.0, 2, 0.0, 0.0},   // extreme in pass 1, at most the lower limit now: keeps 0
      {2.5, 2, 1.0, 0.0},   // at the upper limit: (2.5 - 2.5)/1
      {3.0, 1, 1.0, 0.0},
      {3.0, 2, 1.0, -1.0},  // newly extreme in pass 2: marked
      {3.0, 2, 0.0, 0.0},
  };
  for (const Case& c : cases) {
    // A centre of 1 and a sigma of 0.1: x = 1 - z sigma.
    EXPECT_NEAR(extwgt(1.0 - 0.1 * c.z, 1.0, 0.1, 2.5, 1.5, c.pass, c.w0), c.want, 1e-12)
        << c.z << " " << c.pass << " " << c.w0;
  }
}

TEST(Sgwgt, Polynomial) {
  EXPECT_NEAR(sgwgt(1.0), 0.9249 + 0.0812 - 0.0119, 1e-15);
  EXPECT_NEAR(sgwgt(-2.0), 0.9249 * 4 + 0.0812 * 16 - 0.0119 * 64, 1e-14);
  EXPECT_EQ(sgwgt(2.8), 6.502);
  EXPECT_EQ(sgwgt(0.0), 0.0);
}

// d = 0.1 -0.2 0.3 -0.4 0.5 about 0: std sqrt(0.11); wmad median 0.3 /
// 0.6745; tau from it through rho; the log methods on exp(d) about 1.
TEST_F(Extval, SigmaOfEachMethodOnAHandSet) {
  tslfix::reset(12, 5, 1);
  const double d[] = {0.1, -0.2, 0.3, -0.4, 0.5};
  Series irr = tslfix::series(), lirr = tslfix::series();
  for (int k = 1; k <= 5; ++k) {
    irr[k] = d[k - 1];
    lirr[k] = std::exp(d[k - 1]);
  }
  const double m = 0.3 / 0.6745;
  double rho = 0;
  for (double v : d) rho += sgwgt(std::fabs(v) / m);
  EXPECT_NEAR(sigirr(irr.data(), 0.0, 1, 5, 1, 0, 1, 12, 0), std::sqrt(0.11), 1e-15);
  EXPECT_NEAR(sigirr(irr.data(), 0.0, 1, 5, 1, 1, 1, 12, 0), m, 1e-15);
  EXPECT_NEAR(sigirr(irr.data(), 0.0, 1, 5, 1, 3, 1, 12, 0), std::sqrt(m * m * rho / 5), 1e-15);
  const double e = std::exp(m * m), sl = std::sqrt(e * (e - 1));
  double rhol = 0;
  for (double v : d) rhol += sgwgt(std::fabs(v) / sl);
  EXPECT_NEAR(sigirr(lirr.data(), 1.0, 1, 5, 1, 2, 1, 12, 0), sl, 1e-14);
  EXPECT_NEAR(sigirr(lirr.data(), 1.0, 1, 5, 1, 4, 1, 12, 0), std::sqrt(sl * sl * rhol / 5), 1e-14);
  // Even count: the mean of the two middle values (0.2 and 0.3).
  EXPECT_NEAR(sigirr(irr.data(), 0.0, 1, 4, 1, 1, 1, 12, 0), 0.25 / 0.6745, 1e-15);
  // Pass 2 leaves out the values of weight 0; a step picks every other.
  extrec.xwgt.fill(1.0);
  rngend(extrec.xwend, PLEN);
  extrec.xwgt[5] = 0.0;
  EXPECT_NEAR(sigirr(irr.data(), 0.0, 1, 5, 1, 0, 2, 12, 0), std::sqrt(0.30 / 4), 1e-15);
  EXPECT_NEAR(sigirr(irr.data(), 0.0, 1, 5, 2, 0, 1, 12, 0), std::sqrt(0.35 / 3), 1e-15);
  EXPECT_EQ(sigirr(irr.data(), 0.0, 5, 5, 1, 0, 2, 12, 0), 0.0);  // no value enters
  // Groups of periods: periods 1 and 3 flagged give 0.1, 0.3 (group 1) and
  // -0.2, -0.4, 0.5 (group 2); about the centre 0.1, 0.0 and 0.2 in group
  // 1; no period flagged, every value; the median method on group 2.
  extrec.xwgt.fill(1.0);
  adjopt.sigmavec[1] = adjopt.sigmavec[3] = true;
  EXPECT_NEAR(sigirr(irr.data(), 0.0, 1, 5, 1, 0, 1, 12, 1), std::sqrt(0.05), 1e-15);
  EXPECT_NEAR(sigirr(irr.data(), 0.0, 1, 5, 1, 0, 2, 12, 2), std::sqrt(0.15), 1e-15);
  EXPECT_NEAR(sigirr(irr.data(), 0.1, 1, 5, 1, 0, 1, 12, 1), std::sqrt(0.02), 1e-15);
  EXPECT_NEAR(sigirr(irr.data(), 0.0, 1, 5, 1, 1, 1, 12, 2), 0.4 / 0.6745, 1e-15);
  adjopt.sigmavec[1] = adjopt.sigmavec[3] = false;
  EXPECT_NEAR(sigirr(irr.data(), 0.0, 1, 5, 1, 0, 1, 12, 1), std::sqrt(0.11), 1e-15);
}

// A constant irregular has sigma 0: no weight changes.
TEST_F(Extval, ZeroSigmaChangesNoWeight) {
  tslfix::reset(12, 120, 0);
  adjopt.calsig = 0;
  Series irr = tslfix::series(1.0);
  extrec.xwgt.fill(0.3);
  rngend(extrec.xwend, PLEN);
  extval(irr.data(), 1, 120, 1, 120);
  for (int t = 1; t <= 120; ++t) ASSERT_EQ(extrec.xwgt[static_cast<std::size_t>(t)], 1.0);
}

// Alternating +-1 with one value x, x^2 = 4 (n-1)/(n-4): exactly 2 sigmas.
// Five years are one span: one sigma, entries 1 to 6 of the sigmas by year.
TEST_F(Extval, TwoSigmasWeighHalf) {
  tslfix::reset(12, 60, 1);
  adjopt.calsig = 0;
  Series irr = tslfix::series();
  for (int t = 1; t <= 60; ++t) irr[t] = t % 2 ? 1.0 : -1.0;
  irr[30] = std::sqrt(4.0 * 59 / 56);
  extval(irr.data(), 1, 60, 1, 60);
  EXPECT_NEAR(extrec.xwgt[30], 0.5, 1e-12);
  for (int t = 1; t <= 60; ++t) {
    if (t != 30) {
      ASSERT_EQ(extrec.xwgt[static_cast<std::size_t>(t)], 1.0) << t;
    }
  }
  const double sigma = std::sqrt(3540.0 / 3360.0);
  for (int e = 1; e <= 6; ++e) EXPECT_NEAR(extrec.sigyr[static_cast<std::size_t>(e)], sigma, 1e-14);
}

// +-1 with a probe of about 2 sigmas in month 6 of each year: the probe's
// weight tells which span's sigma weighed it.
Series probes(int n) {
  Series irr = tslfix::series();
  for (int t = 1; t <= n; ++t) irr[t] = t % 2 ? 1.0 : -1.0;
  for (int y = 1; (y - 1) * 12 + 6 <= n; ++y) irr[(y - 1) * 12 + 6] = 1.9 + 0.04 * y;
  return irr;
}

double stdof(const Series& irr, int a, int b) {
  double ss = 0;
  for (int t = a; t <= b; ++t) ss += irr[t] * irr[t];
  return std::sqrt(ss / (b - a + 1));
}

// Ten years: spans start in years 1 to 6; the first weighs years 1 to 3,
// the middle ones their centre year, the last years 8 to 10.  The sigmas
// by year hold each span at its centre year (3 to 8), the first span's in
// 1 to 3 and the last span's in the three years after 8.
TEST_F(Extval, FiveYearSpansOnTenYears) {
  tslfix::reset(12, 120, 1);
  adjopt.calsig = 0;
  Series irr = probes(120);
  extval(irr.data(), 1, 120, 1, 120);
  std::vector<double> sig(7);
  for (int s = 1; s <= 6; ++s) sig[static_cast<std::size_t>(s)] = stdof(irr, (s - 1) * 12 + 1, (s + 4) * 12);
  for (int y = 1; y <= 10; ++y) {
    const int span = y <= 3 ? 1 : y >= 8 ? 6 : y - 2;
    const int t = (y - 1) * 12 + 6;
    const double want = extwgt(irr[t], 0.0, sig[static_cast<std::size_t>(span)], 2.5, 1.5, 2, 1.0);
    EXPECT_NEAR(extrec.xwgt[static_cast<std::size_t>(t)], want, 1e-12) << "year " << y;
    EXPECT_GT(want, 0.0);
    EXPECT_LT(want, 1.0);
  }
  for (int e = 1; e <= 11; ++e) {
    const int span = e <= 3 ? 1 : e >= 8 ? 6 : e - 2;
    EXPECT_NEAR(extrec.sigyr[static_cast<std::size_t>(e)], sig[static_cast<std::size_t>(span)], 1e-14) << e;
  }
}

// The sigmas by year are written only inside their 86 entries, however
// far a sliding span shifts them.
TEST_F(Extval, SigmasByYearStayInsideTheirEntries) {
  tslfix::reset(12, 120, 1);
  adjopt.calsig = 0;
  extrec.sgyoff = 80;
  extrec.sigyr.fill(-5.0);
  Series irr = probes(120);
  extval(irr.data(), 1, 120, 1, 120);
  EXPECT_NE(extrec.sigyr[83], -5.0);  // span 1's centre year, shifted
  EXPECT_NE(extrec.sigyr[PSIGYR], -5.0);
  EXPECT_EQ(extrec.sigyr[0], -5.0);
  EXPECT_EQ(extrec.sigyr[10], -5.0);
}

// 4 years and 11 months: one sigma from the whole span.
TEST_F(Extval, UnderFiveYearsOneSigma) {
  tslfix::reset(12, 59, 1);
  adjopt.calsig = 0;
  Series irr = probes(59);
  extval(irr.data(), 1, 59, 1, 59);
  const double sigma = stdof(irr, 1, 59);
  for (int y = 1; y <= 4; ++y) {
    const int t = (y - 1) * 12 + 6;
    EXPECT_NEAR(extrec.xwgt[static_cast<std::size_t>(t)], extwgt(irr[t], 0.0, sigma, 2.5, 1.5, 2, 1.0), 1e-12);
  }
  EXPECT_NEAR(extrec.sigyr[3], sigma, 1e-14);
}

// Calendar sigmas: one per period, into the sigmas by period; the sigmas
// by year are -999.  Select: one sigma for the flagged periods, one for
// the others.
TEST_F(Extval, CalendarAndSelectSigmas) {
  tslfix::reset(4, 40, 1);
  Series irr = tslfix::series();
  for (int t = 1; t <= 40; ++t) {
    const int p = (t - 1) % 4 + 1;
    irr[t] = (t % 8 < 4 ? 1.0 : -1.0) * p * 0.5;  // +-p/2 by period
  }
  irr[6] = 2.2;  // period 2 probe
  adjopt.calsig = 1;
  extval(irr.data(), 1, 40, 1, 40);
  auto persig = [&](int p) {
    double ss = 0;
    int n = 0;
    for (int t = p; t <= 40; t += 4, ++n) ss += irr[t] * irr[t];
    return std::sqrt(ss / n);
  };
  for (int p = 1; p <= 4; ++p) EXPECT_NEAR(adjopt.irrsd[static_cast<std::size_t>(p)], persig(p), 1e-14) << p;
  EXPECT_NEAR(extrec.xwgt[6], extwgt(2.2, 0.0, persig(2), 2.5, 1.5, 2, 1.0), 1e-12);
  EXPECT_EQ(extrec.sigyr[3], -999.0);

  adjopt.calsig = 4;
  adjopt.sigmavec[1] = adjopt.sigmavec[2] = true;
  extval(irr.data(), 1, 40, 1, 40);
  auto grpsig = [&](int p1, int p2) {
    double ss = 0;
    int n = 0;
    for (int t = 1; t <= 40; ++t) {
      const int p = (t - 1) % 4 + 1;
      if (p == p1 || p == p2) {
        ss += irr[t] * irr[t];
        ++n;
      }
    }
    return std::sqrt(ss / n);
  };
  EXPECT_NEAR(adjopt.irrsd[1], grpsig(1, 2), 1e-14);
  EXPECT_NEAR(adjopt.irrsd[2], grpsig(1, 2), 1e-14);
  EXPECT_NEAR(adjopt.irrsd[3], grpsig(3, 4), 1e-14);
  EXPECT_NEAR(adjopt.irrsd[4], grpsig(3, 4), 1e-14);
  EXPECT_NEAR(extrec.xwgt[6], extwgt(2.2, 0.0, grpsig(1, 2), 2.5, 1.5, 2, 1.0), 1e-12);
}

// Sigmas from j1..j2 only (excludefcst); the positions outside still get
// weights in 0..1.
TEST_F(Extval, SigmasFromTheObservationsOnly) {
  tslfix::reset(12, 60, 1);
  adjopt.calsig = 0;
  Series irr = probes(60);
  irr[5] = 40.0;   // a wild backcast
  irr[58] = 1.8;   // a forecast of some size
  extval(irr.data(), 1, 60, 13, 48);
  const double sigma = stdof(irr, 13, 48);
  EXPECT_EQ(extrec.xwgt[5], 0.0);
  EXPECT_NEAR(extrec.xwgt[58], extwgt(1.8, 0.0, sigma, 2.5, 1.5, 2, 1.0), 1e-12);
  for (int t = 1; t <= 60; ++t) {
    ASSERT_GE(extrec.xwgt[static_cast<std::size_t>(t)], 0.0);
    ASSERT_LE(extrec.xwgt[static_cast<std::size_t>(t)], 1.0);
  }
}

// Cochran's statistic is the largest period variance over their sum:
// eleven periods of +-1 and one of +-a give a^2 / (11 + a^2).
Series cochran_set(int sp, int years, double a2) {
  Series irr = tslfix::series();
  for (int t = 1; t <= sp * years; ++t) {
    const double s = ((t - 1) / sp) % 2 ? 1.0 : -1.0;
    irr[t] = (t % sp == 1 % sp ? std::sqrt(a2) : 1.0) * s;
  }
  return irr;
}

double a2for(double stat, int sp) { return stat * (sp - 1) / (1.0 - stat); }

TEST_F(Extval, CochranAgainstItsTable) {
  struct Case { int sp, years; double crit; };
  // Monthly df 9: 0.2096; monthly df 49 capped at 40: 0.137; quarterly df 1: 0.9065.
  for (Case c : {Case{12, 10, 0.2096}, Case{12, 50, 0.137}, Case{4, 2, 0.9065}}) {
    tslfix::reset(c.sp, c.sp * c.years, 1);
    int res = -1;
    Series hi = cochran_set(c.sp, c.years, a2for(c.crit + 1e-4, c.sp));
    cochrn(hi.data(), res, 1, c.sp * c.years);
    EXPECT_EQ(res, 1) << c.crit;
    Series lo = cochran_set(c.sp, c.years, a2for(c.crit - 1e-4, c.sp));
    cochrn(lo.data(), res, 1, c.sp * c.years);
    EXPECT_EQ(res, 0) << c.crit;
  }
  // One value per period (df 0) never rejects; neither does a sum of 0.
  tslfix::reset(12, 12, 1);
  int res = -1;
  Series one = cochran_set(12, 1, 100.0);
  cochrn(one.data(), res, 1, 12);
  EXPECT_EQ(res, 0);
  Series zero = tslfix::series();
  cochrn(zero.data(), res, 1, 120);
  EXPECT_EQ(res, 0);
}

// Every entry of both tables of critical values, as published, at its
// degrees of freedom (years - 1, one value a period a year): a statistic
// 1e-5 above the entry rejects and 1e-5 below does not.  The entries differ
// from their neighbours by 1e-4 or more, so a misplaced or mistyped entry
// fails here.
TEST_F(Extval, CochranEveryCriticalValue) {
  const double quarterly[40] = {
      0.9065, 0.7679, 0.6839, 0.6287, 0.5894, 0.5598, 0.5365, 0.5175, 0.5018, 0.4884,
      0.4769, 0.4668, 0.4579, 0.45,   0.443,  0.4365, 0.4307, 0.4254, 0.4205, 0.4159,
      0.4118, 0.4079, 0.4042, 0.4008, 0.3976, 0.3946, 0.3918, 0.3891, 0.3866, 0.3842,
      0.3819, 0.3797, 0.3776, 0.3756, 0.3737, 0.3719, 0.3702, 0.3685, 0.3669, 0.3654};
  const double monthly[40] = {
      0.541,  0.3924, 0.3264, 0.288,  0.2624, 0.244,  0.2299, 0.2187, 0.2096, 0.202,
      0.1955, 0.19,   0.1851, 0.1808, 0.177,  0.1735, 0.1704, 0.1676, 0.165,  0.1627,
      0.1605, 0.1585, 0.1566, 0.1548, 0.1532, 0.1517, 0.1502, 0.1488, 0.1476, 0.1463,
      0.1452, 0.1441, 0.1431, 0.1421, 0.1411, 0.1402, 0.1393, 0.1385, 0.1377, 0.137};
  for (int sp : {4, 12}) {
    for (int df = 1; df <= 40; ++df) {
      const double crit = (sp == 4 ? quarterly : monthly)[df - 1];
      const int years = df + 1;
      tslfix::reset(sp, sp * years, 1);
      int res = -1;
      Series hi = cochran_set(sp, years, a2for(crit + 1e-5, sp));
      cochrn(hi.data(), res, 1, sp * years);
      EXPECT_EQ(res, 1) << "sp " << sp << " df " << df;
      Series lo = cochran_set(sp, years, a2for(crit - 1e-5, sp));
      cochrn(lo.data(), res, 1, sp * years);
      EXPECT_EQ(res, 0) << "sp " << sp << " df " << df;
    }
  }
}

TEST(Fltmap, Rows) {
  struct Case { int a, b, c, out1, out2; };
  const std::vector<Case> cases = {
      {0, 1, 1, 1, 0}, {1, 0, 0, 1, 0},   // none
      {0, 2, 1, 1, 1}, {0, 2, 0, 0, 0},   // signif as read
      {1, 1, 1, 1, 1}, {1, 1, 0, 0, 0},   // signif after a rejecting test
      {0, 0, 1, 1, 1}, {0, 0, 0, 0, 0},   // signif after a test that did not reject: tested again
      {0, 3, 0, 1, 2}, {1, 2, 1, 1, 2},   // all
      {2, 2, 1, 0, 0}, {0, 4, 1, 0, 0},   // sum 4
      {2, 3, 1, 1, 2}, {2, 3, 0, 0, 2},   // any other
  };
  for (const Case& c : cases) {
    int o1 = -9, o2 = -9;
    fltmap(c.a, c.b, o1, o2, c.c);
    EXPECT_EQ(o1, c.out1) << c.a << c.b << c.c;
    EXPECT_EQ(o2, c.out2) << c.a << c.b << c.c;
  }
}

}  // namespace
