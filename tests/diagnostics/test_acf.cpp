// Sample autocorrelations, portmanteau statistics, partial autocorrelations
// and their plot.  Expected values are worked by hand from the definitions
// (the series 1 .. 8: mean 4.5, c0 = 42 / 8, c1 = 26.25 / 8, ...) or are
// the formulas recomputed in the test: Ljung-Box n (n + 2) sum r^2 / (n - k),
// Box-Pierce n sum r^2, Bartlett's se, the Durbin-Levinson recursion.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstring>
#include <sstream>
#include <string>
#include <vector>

#include "capture.h"
#include "core/runrec.h"
#include "diagnostics/acf.h"
#include "hvlimits.h"
#include "output/prtfix.h"
#include "records/acfst.h"
#include "util/numlib.h"

namespace {

using namespace hv;

std::vector<std::string> lines(const std::string& text) {
  std::vector<std::string> v;
  std::istringstream s(text);
  std::string l;
  while (std::getline(s, l)) v.push_back(l);
  return v;
}

class Acf : public prtfix::PrintTest {
 protected:
  std::array<double, PLEN + 1> x{}, r{}, se{};
  void ramp(int n) {
    for (int t = 1; t <= n; ++t) x[static_cast<std::size_t>(t)] = t;
  }
};

TEST_F(Acf, HandValuesOfOneToEight) {
  ramp(8);
  struct Case {
    int qtype, np;
    std::array<double, 3> q, p;
    std::array<int, 3> df;
  };
  const Case cases[] = {
      {0, 0, {4.4643, 5.4639, 5.4781}, {0.0346, 0.0651, 0.1400}, {1, 2, 3}},
      {1, 0, {3.1250, 3.7248, 3.7319}, {0.0771, 0.1553, 0.2919}, {1, 2, 3}},
      {0, 2, {4.4643, 5.4639, 5.4781}, {0.0, 0.0, 0.0193}, {0, 0, 1}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.qtype * 10 + c.np);
    int nlag = 3;
    ASSERT_TRUE(acf(x.data(), 8, 8, r.data(), se.data(), nlag, c.np, 12, c.qtype, true, false));
    EXPECT_EQ(nlag, 3);
    EXPECT_NEAR(acfsto.acfvar, 42.0 / 8.0, 1e-12);
    const double rr[] = {0.6250, 0.2738, -0.0298}, ss[] = {0.3536, 0.4719, 0.4913};
    for (int k = 1; k <= 3; ++k) {
      const std::size_t i = static_cast<std::size_t>(k);
      EXPECT_NEAR(r[i], rr[k - 1], 5e-5) << k;
      EXPECT_NEAR(se[i], ss[k - 1], 5e-5) << k;
      EXPECT_NEAR(acfsto.qstat[i], c.q[i - 1], 5e-5) << k;
      EXPECT_EQ(acfsto.qdf[i], c.df[i - 1]) << k;
      EXPECT_NEAR(acfsto.qpval[i], c.p[i - 1], 5e-5) << k;
    }
  }
}

TEST_F(Acf, DefaultLagsAndLagsBeyondTheSeries) {
  ramp(121);
  const int ns[] = {120, 121, 20};
  const int want[] = {30, 31, 5};
  for (int i = 0; i < 3; ++i) {
    int nlag = 0;
    ASSERT_TRUE(acf(x.data(), ns[i], ns[i], r.data(), se.data(), nlag, 0, 12, 0, true, false));
    EXPECT_EQ(nlag, want[i]);
  }
  // Lags at or beyond n: no autocorrelation, the standard error stops growing.
  int nlag = 6;
  ASSERT_TRUE(acf(x.data(), 4, 8, r.data(), se.data(), nlag, 0, 12, 1, true, false));
  EXPECT_EQ(r[4], 0.0);
  EXPECT_EQ(r[5], 0.0);
  EXPECT_DOUBLE_EQ(se[5], se[6]);
  EXPECT_DOUBLE_EQ(se[5], se[4] + 0.0);
}

TEST_F(Acf, NoVarianceLeavesTheNoteAndMissingPValues) {
  for (int t = 1; t <= 10; ++t) x[static_cast<std::size_t>(t)] = 3.0;
  acfsto.wrt = true;
  rngend(acfsto.qsend, 1);
  acfsto.qstat[1] = 7.0;
  for (bool demean : {true, false}) {
    if (!demean) x.fill(0.0);
    int nlag = 3;
    EXPECT_FALSE(acf(x.data(), 10, 10, r.data(), se.data(), nlag, 0, 12, 0, demean, true));
    for (int k = 1; k <= PACFLG; ++k) ASSERT_EQ(acfsto.qpval[static_cast<std::size_t>(k)], -999.0);
    EXPECT_EQ(acfsto.qstat[1], 7.0);
  }
  EXPECT_EQ(out.text(), "");
  const std::string note = "  \n NOTE:  Can't calculate an ACF for a model with no variance\n";
  EXPECT_EQ(err.text(), note + note + note + note);  // screen and error file, twice
}

TEST_F(Acf, PrintedBlocksFollowTheRowWidth) {
  ramp(100);
  struct Case {
    int sp, nlag;
    std::vector<int> rows;  // lags in each block
  };
  const Case cases[] = {{4, 9, {4, 4, 1}}, {1, 12, {10, 2}}, {12, 24, {12, 12}}, {6, 6, {6}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.sp);
    prtfix::reset_records();
    hvtest::Capture o{52};
    iounit.outunt = o.unit();
    int nlag = c.nlag;
    ASSERT_TRUE(acf(x.data(), 100, 100, r.data(), se.data(), nlag, 1, c.sp, 0, true, true));
    const auto l = lines(o.text());
    ASSERT_EQ(l.size(), 7 * c.rows.size());
    int lag = 0;
    for (std::size_t b = 0; b < c.rows.size(); ++b) {
      const std::size_t o0 = 7 * b;
      EXPECT_EQ(l[o0], "");
      std::string want = "  Lag ";
      for (int k = 0; k < c.rows[b]; ++k) {
        char buf[16];
        std::snprintf(buf, sizeof buf, "%6d", ++lag);
        want += buf;
      }
      EXPECT_EQ(l[o0 + 1], want);
      EXPECT_EQ(l[o0 + 2].substr(0, 6), "  ACF ");
      EXPECT_EQ(l[o0 + 2].size(), 6u + 6u * static_cast<std::size_t>(c.rows[b]));
      EXPECT_EQ(l[o0 + 3].substr(0, 6), "  SE  ");
      EXPECT_EQ(l[o0 + 4].substr(0, 6), "  Q   ");
      EXPECT_EQ(l[o0 + 5].substr(0, 6), "  DF  ");
      EXPECT_EQ(l[o0 + 6].substr(0, 6), "  P   ");
    }
  }
  // The first block of the monthly case, value by value.
  prtfix::reset_records();
  hvtest::Capture o{53};
  iounit.outunt = o.unit();
  ramp(8);
  int nlag = 3;
  ASSERT_TRUE(acf(x.data(), 8, 8, r.data(), se.data(), nlag, 2, 12, 0, true, true));
  EXPECT_EQ(o.text(),
            "\n"
            "  Lag      1     2     3\n"
            "  ACF   0.63  0.27 -0.03\n"
            "  SE    0.35  0.47  0.49\n"
            "  Q     4.46  5.46  5.48\n"
            "  DF       0     0     1\n"
            "  P    0.000 0.000 0.019\n");
}

TEST_F(Acf, AcfzmLagsAndValues) {
  for (int t = 1; t <= 100; ++t) x[static_cast<std::size_t>(t)] = std::sin(0.3 * t);
  int nlag = 0;
  acfzm(nlag, r.data(), x.data(), 100, 1, 1);
  EXPECT_EQ(nlag, 21);  // ln(100)^2 = 21.2
  double ss = 0.0, c3 = 0.0;
  for (int t = 1; t <= 100; ++t) ss += x[static_cast<std::size_t>(t)] * x[static_cast<std::size_t>(t)];
  for (int t = 1; t <= 97; ++t) c3 += x[static_cast<std::size_t>(t)] * x[static_cast<std::size_t>(t + 3)];
  EXPECT_NEAR(acfsto.acfvar, ss / 100, 1e-14);
  EXPECT_NEAR(r[3], c3 / ss, 1e-14);
  // A short series: ln(8)^2 = 4.3 but p + q + 1 = 9 lags do not fit: 8 - 2.
  nlag = 0;
  acfzm(nlag, r.data(), x.data(), 8, 4, 4);
  EXPECT_EQ(nlag, 6);
  // A zero mean square gives zeros.
  x.fill(0.0);
  nlag = 3;
  acfzm(nlag, r.data(), x.data(), 50, 0, 0);
  EXPECT_EQ(r[1], 0.0);
  EXPECT_EQ(acfsto.acfvar, 0.0);
}

TEST_F(Acf, PacfByDurbinLevinson) {
  ramp(8);
  int nlag = 3;
  ASSERT_TRUE(acf(x.data(), 8, 8, r.data(), se.data(), nlag, 0, 12, 0, true, false));
  // Order 2 by the Yule-Walker closed form (r2 - r1^2) / (1 - r1^2).
  const double r1 = r[1], r2 = r[2], r3 = r[3];
  const double p2 = (r2 - r1 * r1) / (1 - r1 * r1);
  const double f1 = r1 - p2 * r1;  // phi(2,1)
  const double p3 = (r3 - f1 * r2 - p2 * r1) / (1 - f1 * r1 - p2 * r2);
  pacf(8, 12, r.data(), se.data(), 3, false);
  EXPECT_NEAR(r[1], 0.6250, 5e-5);
  EXPECT_NEAR(r[2], -0.1917, 5e-5);
  EXPECT_NEAR(r[3], -0.1940, 5e-5);
  EXPECT_NEAR(r[2], p2, 1e-14);
  EXPECT_NEAR(r[3], p3, 1e-14);
  for (int k = 1; k <= 3; ++k) EXPECT_DOUBLE_EQ(se[static_cast<std::size_t>(k)], 1 / std::sqrt(8.0));
  pacf(8, 12, r.data(), se.data(), 2, true);
  const auto l = lines(out.text());
  ASSERT_EQ(l.size(), 4u);
  EXPECT_EQ(l[2].substr(0, 6), "  PACF");
}

// The plot line of one value: the 51 positions after "(10x,i3,4x,a2".
std::string field(const std::string& line) { return line.substr(19, 51); }

TEST_F(Acf, PlotMarks) {
  struct Case {
    double r, se;
    int lag, sp;
    std::string want;  // the 51 positions
  };
  auto pos = [](std::initializer_list<std::pair<int, char>> marks) {
    std::string f(51, ' ');
    for (auto [p, c] : marks) f[static_cast<std::size_t>(p - 1)] = c;
    return f;
  };
  std::string bar = pos({{21, '.'}});
  for (int p = 26; p <= 36; ++p) bar[static_cast<std::size_t>(p - 1)] = 'X';
  bar[25] = '|';
  std::string neg1(51, ' ');
  for (int p = 1; p <= 26; ++p) neg1[static_cast<std::size_t>(p - 1)] = 'X';
  neg1[25] = '|';
  // r = 0 on lag 12 of a monthly table: dashes at even positions outside
  // 49 - m .. m + 3 (m = 30: 19 .. 33), dots at 21 and 31.
  std::string seas = pos({{21, '.'}, {31, '.'}, {26, '|'}});
  for (int p = 2; p <= 48; p += 2)
    if (p < 19 || p > 33) seas[static_cast<std::size_t>(p - 1)] = '-';
  // r = 0.4 on lag 12: the bar ends at 36, three blanks after it (37 .. 39).
  std::string sbar = seas;
  for (int p = 26; p <= 36; ++p) sbar[static_cast<std::size_t>(p - 1)] = 'X';
  sbar[25] = '|';
  for (int p = 37; p <= 39; ++p) sbar[static_cast<std::size_t>(p - 1)] = ' ';
  const Case cases[] = {
      {0.0, 0.1, 1, 12, pos({{21, '.'}, {31, '.'}, {26, '|'}})},
      {0.4, 0.1, 1, 12, bar},
      {-1.0, 2.0, 1, 12, neg1},  // m > 50: no dots
      {0.0, 0.1, 12, 12, seas},
      {0.0, 0.1, 11, 12, pos({{21, '.'}, {31, '.'}, {26, '|'}})},
      {0.4, 0.1, 12, 12, sbar},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.r * 100 + c.lag);
    prtfix::reset_records();
    hvtest::Capture o{54};
    iounit.outunt = o.unit();
    std::array<double, 13> rr{}, ss{};
    rr[static_cast<std::size_t>(c.lag)] = c.r;
    for (auto& s : ss) s = c.se;
    corplt(rr.data(), ss.data(), c.lag, c.sp);
    const auto l = lines(o.text());
    ASSERT_EQ(l.size(), static_cast<std::size_t>(c.lag) + 3);
    const std::string& line = l[static_cast<std::size_t>(c.lag) + 1];
    char head[20];
    std::snprintf(head, sizeof head, "          %3d      ", c.lag);
    EXPECT_EQ(line.substr(0, 19), head);
    EXPECT_EQ(field(line), c.want);
    char tail[8];
    std::snprintf(tail, sizeof tail, "%6.3f", c.r);
    EXPECT_EQ(line.substr(70), tail);
  }
}

TEST_F(Acf, PlotFrameAndTheErrorOfOne) {
  std::array<double, 3> rr{0.0, 0.2, 1.0}, ss{0.0, 0.1, 0.1};
  corplt(rr.data(), ss.data(), 0, 12);
  EXPECT_EQ(out.text(),
            "                 -1.0 -0.8 -0.6 -0.4 -0.2  0.0  0.2  0.4  0.6  0.8  1.0\n"
            "                   +----+----+----+----+----+----+----+----+----+----+\n"
            "  \n");
  EXPECT_FALSE(runctl.errflg);
  prtfix::reset_records();
  hvtest::Capture o{55}, e{56};
  iounit.outunt = o.unit();
  iounit.errunt = e.unit();
  filpool.scrunt = e.unit();
  runctl.quiet = true;  // the ERROR is shown all the same
  corplt(rr.data(), ss.data(), 2, 12);
  EXPECT_TRUE(runctl.errflg);
  EXPECT_EQ(lines(o.text()).size(), 3u);  // the scale, the axis and lag 1 stay
  const std::string msg =
      "  \n ERROR: Sample ACF or PACF computations produced values greater than one in norm.\n";
  EXPECT_EQ(e.text(), msg + msg);
}

// The lag sums are each formed as the plain loop forms them, term by term
// in the order of t: equal to the last bit to (sum (x(t) - m)(x(t + k) - m))
// / n / c0 written out here, for lag counts that reach every grouping of
// the sums (1 to 5, 12, 36), lags at and past the series' end, a mean and
// none.
TEST_F(Acf, AcfcorIsThePlainLoopBitForBit) {
  for (int t = 1; t <= 40; ++t) x[static_cast<std::size_t>(t)] = std::sin(0.7 * t) * 3.0 + 0.01 * t * t;
  struct Case {
    int n, nlag;
    double m;
  };
  const Case cases[] = {{40, 1, 2.5}, {40, 2, 2.5}, {40, 3, 0.0}, {40, 4, 2.5}, {40, 5, 2.5},
                        {40, 12, 0.0}, {40, 36, 2.5}, {7, 9, 1.25}, {1, 3, 0.5}, {2, 1, 0.0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.n) + " " + std::to_string(c.nlag));
    std::array<double, PLEN + 1> rr{}, ss{};
    acfcor(x.data(), c.n, c.m, 1.7, c.nlag, rr.data(), ss.data());
    for (int k = 1; k <= c.nlag; ++k) {
      double ck = 0.0;
      for (int t = 1; t <= c.n - k; ++t)
        ck += (x[static_cast<std::size_t>(t)] - c.m) * (x[static_cast<std::size_t>(t + k)] - c.m);
      const double want = ck / c.n / 1.7;
      EXPECT_EQ(std::memcmp(&rr[static_cast<std::size_t>(k)], &want, sizeof want), 0)
          << k << ": " << rr[static_cast<std::size_t>(k)] << " " << want;
    }
  }
}

}  // namespace
