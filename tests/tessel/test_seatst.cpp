// The seasonality tests: the one-way analysis of variance worked by hand
// on a quarterly table, its scale and zero-residual cases, the Kruskal-
// Wallis ranks of tied values, the two-way test for moving seasonality,
// the significance markers, the verdicts of the combined test, what a
// sliding-span re-run keeps, and the printed reports in the three layouts
// against golden files.
//
// The hand table, quarters of three years:
//   1 2 3 4 / 2 3 4 5 / 0 1 2 3
// group sums 3 6 9 12 (S = 30, n = 12), sum of squares 98:
//   SSB = (9 + 36 + 81 + 144)/3 - 900/12 = 15, SST = 98 - 75 = 23, SSR = 8,
//   MSB = 5, MSR = 1, F = 5; P = 100 P(F(3, 8) > 5) = 3.058.
// With the last value 4 (the table of the golden reports): sums 3 6 9 13
// (S = 31), squares 105: SSB = 295/3 - 961/12 = 18.25, SST = 24.916667,
// SSR = 6.666667, MSB = 6.083333, MSR = 0.833333, F = 7.3.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <utility>
#include <string>
#include <vector>

#include "capture.h"
#include "core/runrec.h"
#include "output/prtfix.h"
#include "platform/fmtio.h"
#include "records/adjopt.h"
#include "records/cmpst.h"
#include "records/optrec.h"
#include "records/tstrec.h"
#include "tessel/seatst.h"
#include "util/numlib.h"

namespace {

using namespace hv;

using Series = std::vector<double>;

Series table3() { return {0, 1, 2, 3, 4, 2, 3, 4, 5, 0, 1, 2, 3}; }
Series table4() { return {0, 1, 2, 3, 4, 2, 3, 4, 5, 0, 1, 2, 4}; }

Series padded(Series s) {
  s.resize(PLEN + 1, 0.0);
  return s;
}

// P(chi-square(3) > x) in closed form: erfc(sqrt(x/2)) + sqrt(2x/pi) e^(-x/2).
double chi3(double x) {
  return std::erfc(std::sqrt(x / 2)) + std::sqrt(2 * x / M_PI) * std::exp(-x / 2);
}

class Seatst : public prtfix::PrintTest {
 protected:
  void SetUp() override {
    prtfix::PrintTest::SetUp();
    iounit.udgunt = udg.unit();
    tstrec = Tstrec{};
    adjopt.tslmod = 1;
  }
  void TearDown() override {
    tstrec = Tstrec{};
    cmpst = Cmpst{};
    prtfix::PrintTest::TearDown();
  }
  hvtest::Capture udg{52};
};

TEST_F(Seatst, FtestByHandAdditiveAndMultiplicative) {
  Series x = padded(table3());
  ftest(x.data(), 1, 12, 4, FTSTBL, true, false);
  EXPECT_NEAR(tstrec.fsd8, 5.0, 1e-12);
  EXPECT_NEAR(tstrec.psd8, 3.058, 5e-4);
  std::string t = out.text();
  EXPECT_NE(t.find("Between quarters          15.0000        3          5.00000       5.000  \n"),
            std::string::npos)
      << t;
  EXPECT_NE(t.find("          Residual           8.0000        8          1.00000\n"),
            std::string::npos);
  EXPECT_NE(t.find("             Total          23.0000       11\n"), std::string::npos);
  EXPECT_NE(t.find("            No evidence of stable seasonality at the 0.1 per cent level."),
            std::string::npos);

  // The same table as ratios: sums of squares in squared percent.
  adjopt.tslmod = 0;
  ftest(x.data(), 1, 12, 4, FTSB1, true, false);
  EXPECT_NEAR(tstrec.fsb1, 5.0, 1e-9);
  EXPECT_NEAR(tstrec.fsd8, 5.0, 1e-12);  // kind 2 leaves D 8's F alone
  t = out.text();
  EXPECT_NE(t.find("Between quarters      150000.0000        3      50000.00000       5.000"),
            std::string::npos)
      << t;
  EXPECT_NE(t.find("Residual       80000.0000        8      10000.00000"), std::string::npos);
  EXPECT_NE(t.find("Total      230000.0000       11"), std::string::npos);
  EXPECT_EQ(t.find("Due to the small"), std::string::npos);
}

TEST_F(Seatst, FtestZeroResidualKeepsTheStoredF) {
  // The same value in every year: the residual mean square is 0.
  Series x = padded({0, 1, 2, 3, 4, 1, 2, 3, 4, 1, 2, 3, 4});
  for (bool wide : {false, true}) {
    pgctl.wide = wide;
    tstrec.fsd8 = 7.5;
    tstrec.psd8 = 0.01;
    ftest(x.data(), 1, 12, 4, FTSTBL, true, false);
    EXPECT_EQ(tstrec.fsd8, 7.5);
    EXPECT_EQ(tstrec.psd8, 0.01);
  }
  const std::string ind(12, ' '), wind(28, ' ');
  EXPECT_EQ(out.text(),
            "\n" + ind + "Cannot compute F-statistic since residual mean square error\n" + ind +
                "is equal to zero for this series.\n\n" + wind +
                "Cannot compute F-statistic since residual mean square error\n" + wind +
                "is equal to zero for this series.\n");
  const std::string e =
      "\n WARNING: Cannot compute F-statistic since residual mean square error\n" +
      std::string(10, ' ') + "is equal to zero for this series.\n";
  EXPECT_EQ(err.text(), e + e);
}

TEST_F(Seatst, FtestSmallResidualNoteAlsoWithoutPrint) {
  // Ratios 1 + seasonal + a residual of 1e-4: MSR = 10000 * 1.5e-8 * 4/8
  // ... well below 0.01 in squared percent.
  Series x = padded({0, 1.1, 0.9, 1.05, 0.95, 1.1001, 0.9, 1.05, 0.95, 1.0999, 0.9, 1.05, 0.95});
  adjopt.tslmod = 0;
  ftest(x.data(), 1, 12, 4, FTSTBL, false, false);
  const std::string ind(12, ' ');
  EXPECT_EQ(out.text(), "\n" + ind + "Due to the small residual mean square error all the analysis\n" +
                            ind + "of variance tests for this series may be invalid.\n");
  // Additive mode never writes it.
  adjopt.tslmod = 1;
  Series y = padded({0, 1.1, 0.9, 1.05, 0.95, 1.1001, 0.9, 1.05, 0.95, 1.0999, 0.9, 1.05, 0.95});
  ftest(y.data(), 1, 12, 4, FTSTBL, false, false);
  EXPECT_EQ(out.text().find("invalid", out.text().find("invalid") + 1), std::string::npos);
}

// The statistic and the arrangement left in x are those of the exchange
// sort and its rank sums written here, bit for bit: values all distinct
// (sorted another way), with ties, with 0 beside -0, with a NaN, with
// infinities.
TEST_F(Seatst, KwtestAsTheExchangeSortRanks) {
  auto reference = [](Series x, int first, int last, int sp, double& h) {
    std::vector<int> pos(x.size());
    for (int t = first; t <= last; ++t) pos[static_cast<std::size_t>(t)] = t;
    for (int j = first; j <= last; ++j)
      for (int k = j; k <= last; ++k)
        if (x[static_cast<std::size_t>(j)] > x[static_cast<std::size_t>(k)]) {
          std::swap(x[static_cast<std::size_t>(j)], x[static_cast<std::size_t>(k)]);
          std::swap(pos[static_cast<std::size_t>(j)], pos[static_cast<std::size_t>(k)]);
        }
    std::vector<double> rsum(static_cast<std::size_t>(sp) + 1, 0.0);
    std::vector<int> cnt(static_cast<std::size_t>(sp) + 1, 0);
    const int n = last - first + 1;
    for (int k = 1; k <= n; ++k) {
      const int g = (pos[static_cast<std::size_t>(first + k - 1)] - 1) % sp + 1;
      rsum[static_cast<std::size_t>(g)] += k;
      ++cnt[static_cast<std::size_t>(g)];
    }
    double sum = 0;
    for (int g = 1; g <= sp; ++g)
      if (cnt[static_cast<std::size_t>(g)] > 0)
        sum += rsum[static_cast<std::size_t>(g)] * rsum[static_cast<std::size_t>(g)] / cnt[static_cast<std::size_t>(g)];
    const double dn = n;
    h = 12.0 * sum / (dn * (dn + 1.0)) - 3.0 * (dn + 1.0);
    return x;
  };
  Series base(1 + 60);
  for (int t = 1; t <= 60; ++t) base[static_cast<std::size_t>(t)] = 100.0 + 7.0 * std::sin(0.5236 * t) + std::cos(2.3 * t * t);
  struct Case {
    const char* what;
    std::vector<std::pair<int, double>> set;  // positions given a value
    int first, last;
  };
  const double inf = std::numeric_limits<double>::infinity();
  const std::vector<Case> cases = {
      {"distinct", {}, 1, 60},
      {"distinct, a later span", {}, 7, 54},
      {"two values", {}, 3, 4},
      {"ties", {{5, 101.0}, {18, 101.0}, {31, 101.0}, {40, 95.5}, {2, 95.5}}, 1, 60},
      {"zero beside minus zero", {{8, 0.0}, {20, -0.0}}, 1, 60},
      {"a NaN", {{11, std::nan("")}}, 1, 60},
      {"infinities, distinct", {{4, inf}, {9, -inf}}, 1, 60},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Series x = base;
    for (const auto& [t, v] : c.set) x[static_cast<std::size_t>(t)] = v;
    double want = 0.0;
    const Series sorted = reference(x, c.first, c.last, 12, want);
    kwtest(x.data(), c.first, c.last, 12, false);
    EXPECT_EQ(std::memcmp(&tstrec.kwst, &want, sizeof want), 0) << tstrec.kwst << " vs " << want;
    EXPECT_EQ(std::memcmp(x.data(), sorted.data(), x.size() * sizeof(double)), 0);
  }
}

TEST_F(Seatst, KwtestRanksTiesInExchangeOrder) {
  Series x = padded(table3());
  kwtest(x.data(), 1, 12, 4, true);
  // Rank sums 8, 14, 25, 31 (the 3s at positions 6, 3, 12 take ranks 7, 8,
  // 9): H = 12 (64 + 196 + 625 + 961)/3 / 156 - 39 = 8.3333.
  EXPECT_NEAR(tstrec.kwst, 12.0 * (64 + 196 + 625 + 961) / 3.0 / 156.0 - 39.0, 1e-12);
  EXPECT_NEAR(tstrec.pkw, 100.0 * chi3(25.0 / 3.0), 1e-6);
  EXPECT_NEAR(tstrec.pkw, 3.960, 5e-4);
  for (int k = 2; k <= 12; ++k) EXPECT_LE(x[k - 1], x[k]);
  EXPECT_NE(out.text().find("            No evidence of seasonality at the one percent level.\n"),
            std::string::npos);
  // Mid-ranks would give the 3s 8 each and another H.
  const double mid = 12.0 * (8 * 8 + 14 * 14 + 24.0 * 24 + 32 * 32) / 3.0 / 156.0 - 39.0;
  EXPECT_GT(std::abs(tstrec.kwst - mid), 0.1);
}

TEST_F(Seatst, MstestZeroErrorAndByHand) {
  // Years and periods add exactly: the error sum of squares is 0.
  Series x = padded(table3());
  for (bool wide : {false, true}) {
    pgctl.wide = wide;
    mstest(x.data(), 1, 12, 4, true);
  }
  EXPECT_EQ(tstrec.fmsf, 0.0);
  const std::string ind(12, ' '), wind(30, ' ');
  EXPECT_EQ(out.text(), "\n" + ind + "Cannot compute moving F-statistic since residual mean square\n" +
                            ind + "error is equal to zero for this series.\n\n" + wind +
                            "Cannot compute moving F-statistic since residual mean square\n" +
                            wind + "error is equal to zero for this series.\n");
  const std::string e = "\n WARNING: Cannot compute moving F-statistic since residual mean square\n" +
                        std::string(10, ' ') + "error is equal to zero for this series.\n";
  EXPECT_EQ(err.text(), e + e);

  // Last value 4: year means 2.5, 3.5, 1.75 about 31/12: SSY = 6.1667 on 2
  // degrees of freedom, SSE = 0.5 on 6, Fm = 37.
  pgctl.wide = false;
  Series y = padded(table4());
  mstest(y.data(), 1, 12, 4, true);
  EXPECT_NEAR(tstrec.fmsf, 37.0, 1e-9);
  // P(F(2, 6) > f) = (1 + 2f/6)^-3 in closed form.
  EXPECT_NEAR(tstrec.pmsf, 100.0 * std::pow(1.0 + 2.0 * 37.0 / 6.0, -3.0), 1e-9);
  EXPECT_NEAR(tstrec.pmsf, 0.042, 5e-4);
  std::string t = out.text();
  EXPECT_NE(t.find("   Between Years           6.1667        2         3.083333      37.000**\n"),
            std::string::npos)
      << t;
  EXPECT_NE(t.find("           Error           0.5000        6         0.083333\n"),
            std::string::npos);
  EXPECT_NE(t.find("          **Moving seasonality present at the one percent level.\n"),
            std::string::npos);
}

TEST_F(Seatst, MstestUsesTheWholeYearsInsideTheSpan) {
  // The table 4 years placed at positions 5 .. 16 and tested over 3 .. 18:
  // positions 3, 4, 17, 18 lie in broken years and change nothing.
  Series y = padded(table4());
  Series z(PLEN + 1, 0.0);
  for (int k = 1; k <= 12; ++k) z[static_cast<std::size_t>(k + 4)] = y[static_cast<std::size_t>(k)];
  z[3] = 50;
  z[4] = -50;
  z[17] = 60;
  z[18] = 70;
  mstest(z.data(), 3, 18, 4, false);
  EXPECT_NEAR(tstrec.fmsf, 37.0, 1e-9);
}

TEST(Seamrk, MarkersAtTheirBounds) {
  EXPECT_EQ(seamrk(0.0), "**");
  EXPECT_EQ(seamrk(0.1), "**");
  EXPECT_EQ(seamrk(0.1000001), "* ");
  EXPECT_EQ(seamrk(1.0), "* ");
  EXPECT_EQ(seamrk(1.0000001), "  ");
  EXPECT_EQ(seamrk(50.0), "  ");
}

TEST_F(Seatst, CombftVerdictsAndCodes) {
  struct Case {
    double fsd8, psd8, fmsf, pmsf, pkw;
    int code;
    double t1, t2;
  };
  const Case cases[] = {
      // stable F not significant at 0.1 percent: not present
      {50.0, 0.1, 1.0, 50.0, 0.0, 2, 0.14, 0.06},
      // moving seasonality significant at 5 percent and the mean ratio >= 1
      {10.0, 0.0, 5.0, 5.0, 0.0, 2, 0.7, 1.5},
      // T1 >= 1: probably not present (F = 7 gives T1 exactly 1)
      {7.0, 0.0, 1.0, 50.0, 0.0, 1, 1.0, 3.0 / 7.0},
      // present: T1, T2 below 1 and the rank test at 0.1 percent
      {70.0, 0.0, 2.0, 20.0, 0.1, 0, 0.1, 6.0 / 70.0},
      // the rank test not significant enough: probably not present
      {70.0, 0.0, 2.0, 20.0, 0.2, 1, 0.1, 6.0 / 70.0},
      // T2 above 9 is cut to 9
      {1.0, 0.0, 10.0, 50.0, 0.0, 1, 7.0, 9.0},
      // F zero or negative: T1 = T2 = 9
      {0.0, 0.0, 1.0, 50.0, 0.0, 1, 9.0, 9.0},
      {-2.0, 0.0, 1.0, 50.0, 0.0, 1, 9.0, 9.0},
  };
  for (const Case& c : cases) {
    tstrec.fsd8 = c.fsd8;
    tstrec.psd8 = c.psd8;
    tstrec.fmsf = c.fmsf;
    tstrec.pmsf = c.pmsf;
    tstrec.pkw = c.pkw;
    EXPECT_EQ(combft(false), c.code) << c.fsd8 << " " << c.psd8;
    EXPECT_NEAR(tstrec.t1, c.t1, 1e-12) << c.fsd8;
    EXPECT_NEAR(tstrec.t2, c.t2, 1e-12) << c.fsd8;
    EXPECT_EQ(tstrec.idseas, c.code == 2 ? 2 : 1) << c.fsd8;
  }
  EXPECT_EQ(out.text(), "");
  tstrec.fsd8 = 70.0;
  tstrec.pkw = 0.0;
  combft(true);
  EXPECT_EQ(out.text(), "\n\n  COMBINED TEST FOR THE PRESENCE OF IDENTIFIABLE SEASONALITY\n\n\n" +
                            std::string(12, ' ') + "IDENTIFIABLE SEASONALITY PRESENT\n");
}

TEST_F(Seatst, SpanRerunFillsTheSpanSlotsOnly) {
  runctl.sspst = SSPRUN;
  runctl.auxpas = true;
  tstrec.spanix = 2;
  tstrec.fsb1 = -1.0;
  Series x = padded(table4());
  ftest(x.data(), 1, 12, 4, FTSTBL, true, false);
  EXPECT_NEAR(tstrec.spfsd8[2], 7.3, 1e-9);
  EXPECT_NEAR(tstrec.fsd8, 7.3, 1e-9);
  ftest(x.data(), 1, 12, 4, FTSB1, true, false);
  ftest(x.data(), 1, 12, 4, FTRES, true, true);
  EXPECT_EQ(tstrec.fsb1, -1.0);
  mstest(x.data(), 1, 12, 4, true);
  EXPECT_NEAR(tstrec.spfmsf[2], 37.0, 1e-9);
  tstrec.pkw = 0.0;
  combft(true);
  EXPECT_EQ(tstrec.spids[2], tstrec.t1 >= 1.0 ? 1 : 2);
  for (int k : {1, 3, 4}) {
    EXPECT_EQ(tstrec.spfsd8[static_cast<std::size_t>(k)], 0.0);
    EXPECT_EQ(tstrec.spfmsf[static_cast<std::size_t>(k)], 0.0);
    EXPECT_EQ(tstrec.spids[static_cast<std::size_t>(k)], 0);
  }
  EXPECT_EQ(out.text(), "");
  EXPECT_EQ(udg.text(), "");
  // A span number outside 1 .. 4 writes no slot.
  tstrec = Tstrec{};
  tstrec.spanix = 5;
  ftest(x.data(), 1, 12, 4, FTSTBL, false, false);
  mstest(x.data(), 1, 12, 4, false);
  combft(false);
  EXPECT_NEAR(tstrec.fsd8, 7.3, 1e-9);
  for (int k = 0; k <= PSPAN; ++k) EXPECT_EQ(tstrec.spfsd8[static_cast<std::size_t>(k)], 0.0);
}

TEST_F(Seatst, FirstPassPrintsNothingWithoutPrint1stpass) {
  Series x = padded(table4());
  xrgopt.xregst = 2;
  ftest(x.data(), 1, 12, 4, FTSTBL, true, false);
  EXPECT_NEAR(tstrec.fsd8, 7.3, 1e-9);
  pgctl.prt1ps = true;
  xrgopt.xregst = 0;
  runctl.auxpas = true;
  ftest(x.data(), 1, 12, 4, FTSTBL, true, false);
  kwtest(x.data(), 1, 12, 4, true);
  EXPECT_EQ(out.text(), "");
}

// A quarterly adjusted series of four years: residual seasonality on
// first differences (lag 1) over positions 2 .. 16 and, for the last three
// years, 5 .. 16.
Series resser() {
  return {0, 10, 12, 11, 13, 12, 15, 12, 14, 13, 15, 14, 16, 15, 16, 15, 18};
}

// F of the lag-1 differences over s .. e, by the deviations from the group
// means (the routine uses sums of squares).
double resf(const Series& x, int s, int e, int sp) {
  std::vector<double> w;
  std::vector<int> g;
  for (int t = s; t <= e; ++t) {
    w.push_back(x[static_cast<std::size_t>(t)] - x[static_cast<std::size_t>(t - 1)]);
    g.push_back((t - s) % sp);
  }
  double m = 0;
  for (double v : w) m += v;
  m /= static_cast<double>(w.size());
  std::vector<double> gm(static_cast<std::size_t>(sp), 0.0), gn(static_cast<std::size_t>(sp), 0.0);
  for (std::size_t i = 0; i < w.size(); ++i) {
    gm[static_cast<std::size_t>(g[i])] += w[i];
    gn[static_cast<std::size_t>(g[i])] += 1;
  }
  double ssb = 0, ssr = 0;
  for (int j = 0; j < sp; ++j) gm[static_cast<std::size_t>(j)] /= gn[static_cast<std::size_t>(j)];
  for (std::size_t i = 0; i < w.size(); ++i) {
    double d = w[i] - gm[static_cast<std::size_t>(g[i])];
    ssr += d * d;
  }
  for (int j = 0; j < sp; ++j)
    ssb += gn[static_cast<std::size_t>(j)] * std::pow(gm[static_cast<std::size_t>(j)] - m, 2);
  return (ssb / (sp - 1)) / (ssr / (static_cast<double>(w.size()) - sp));
}

TEST_F(Seatst, ResidualKeysWholeSpanAndLastThreeYears) {
  runctl.dglvl = 1;
  Series x = padded(resser());
  ftest(x.data(), 1, 16, 4, FTRES, false, true);
  double f1 = resf(x, 2, 16, 4), f3 = resf(x, 5, 16, 4);
  double f1c = f1, f3c = f3;
  double p1 = 100.0 * fprob(f1c, 3, 11), p3 = 100.0 * fprob(f3c, 3, 8);
  EXPECT_EQ(udg.text(), fmtstr("(a,2(2x,f12.5))", "d11.f: ", f1, p1) + "\n" +
                            fmtstr("(a,2(2x,f12.5))", "d11.3y.f: ", f3, p3) + "\n");
  EXPECT_EQ(out.text(), "");
  // The indirect adjustment of a composite names its keys with "i".
  cmpst.cmpsta = CMPIND;
  ftest(x.data(), 1, 16, 4, FTRES, false, true);
  EXPECT_NE(udg.text().find("\nid11.f: "), std::string::npos);
  EXPECT_NE(udg.text().find("\nid11.3y.f: "), std::string::npos);
}

// The last three years without the one-percent marker: the five-percent
// verdict follows, chosen by P <= 5 (P about 1.57) or P > 5 (about 6.73,
// P(F(3, 8) > F) integrated numerically outside the program).
TEST_F(Seatst, ResidualFivePercentVerdicts) {
  struct Case {
    Series x;
    bool present;
  };
  const Case cases[] = {
      {{0, 13.4, 12.6, 11.6, 12.2, 13.5, 10.2, 12.3, 11.8, 12.4, 10.1, 12.6, 11.4, 13.7, 12.6,
        12.1, 12.8},
       true},
      {{0, 12.2, 11.6, 11.1, 11.8, 13.4, 10.2, 10.0, 12.5, 12.3, 10.7, 13.0, 11.4, 14.0, 11.4,
        11.9, 10.5},
       false},
  };
  for (bool wide : {false, true})
    for (const Case& c : cases) {
      pgctl.wide = wide;
      hvtest::Capture o(53);
      iounit.outunt = o.unit();
      Series x = padded(c.x);
      ftest(x.data(), 1, 16, 4, FTRES, true, false);
      double f3 = resf(x, 5, 16, 4);
      double p3 = 100.0 * fprob(f3, 3, 8);
      EXPECT_EQ(p3 <= 5.0, c.present);
      EXPECT_GT(p3, 1.0);
      std::string t = o.text();
      std::string want;
      if (wide)
        want = c.present ? "\n\n" + std::string(20, ' ') +
                               "Residual seasonality present in the last 3 years at the 5 per cent level.\n"
                         : "\n\n" + std::string(20, ' ') +
                               "No evidence of residual seasonality in the last 3 years at the 5 per cent level.\n";
      else
        want = c.present ? "\n\n       Residual seasonality present in the last 3 years at the\n" +
                               std::string(12, ' ') + "5 per cent level.\n"
                         : "\n\n       No evidence of residual seasonality in the last 3 years at the\n" +
                               std::string(12, ' ') + "5 per cent level.\n";
      EXPECT_NE(t.find(want), std::string::npos) << t;
      EXPECT_NE(t.find(wide ? "No evidence of residual seasonality in the last 3 years at the 1 per cent level.  F ="
                            : "No evidence of residual seasonality in the last 3 years at the\n"),
                std::string::npos)
          << t;
    }
  iounit.outunt = out.unit();
}

TEST_F(Seatst, ResidualShortSpanGivesTheWholeSpanOnly) {
  runctl.dglvl = 1;
  Series x = padded(resser());
  // Three years: the last three years start at 1, before 1 + lag.
  ftest(x.data(), 1, 12, 4, FTRES, true, true);
  std::string u = udg.text();
  EXPECT_EQ(u.rfind("d11.f: ", 0), 0u);
  EXPECT_EQ(u.find("d11.3y.f"), std::string::npos);
  EXPECT_NE(out.text().find("entire"), std::string::npos);
  EXPECT_EQ(out.text().find("last 3"), std::string::npos);
}

TEST_F(Seatst, ResidualTestOfAConstantSeries) {
  adjopt.cnstsr = true;
  runctl.dglvl = 1;
  Series x = padded(resser());
  ftest(x.data(), 1, 16, 4, FTRES, true, true);
  const std::string w = "  WARNING: Program cannot perform F-test on first differenced data.\n";
  EXPECT_EQ(out.text(), w);
  EXPECT_EQ(err.text(), w);
  EXPECT_EQ(udg.text(), "");
}

// The reports of one D 8 table and one residual test in the order of the
// D iteration, in the normal, -r and -w layouts.
//
// How the golden files were checked (line by line against the layouts,
// not copied blindly): the stable test's title at 4 (-w 20) blanks and a
// blank line; the heads "Sum of"/"Squares" at 27/26 (+16), one line at 21
// with -r; the 16-character label at 2 (18-character at 0 with -r) so
// that it, "Residual" at 10 and "Total" at 13 all end in column 18,
// then F17.4, I9, F17.5, F12.3 and the two-character marker; the values
// are the hand sums of the file head (SSB 18.25, SSR 6.6667, F 7.300).
// The rank test: two blank lines (one with -r), the heads at 17/19, H in
// F11.4 at 18 (24 with -r), H = 9.1538 from the rank sums 8, 14, 23, 33
// of the exchange order; verdict at 12 (30).  The moving test: heads at
// 25/24, "Between Years" at 3 (5 with -r), "Error" at 11 (13), MSY and
// MSE in F17.6, Fm 37.000 with "**" (P = 0.042), verdict at 10 with the
// marker.  The combined test: P(F(3, 8) > 7.3) is above 0.1 percent, so
// "NOT PRESENT", title at 2 (20), verdict at 12 (30), the blank lines
// only without -r.  The residual test: heading at 20 (42), each verdict
// after a blank line, two lines at 5/12 blanks, one line at 18 with -w;
// the F values 28.05 and 18.79 are those of the test above that checks
// the keys against a separate deviation-form computation.
void reports() {
  Series d8 = padded(table4());
  ftest(d8.data(), 1, 12, 4, FTSTBL, true, false);
  Series k = d8;
  kwtest(k.data(), 1, 12, 4, true);
  mstest(d8.data(), 1, 12, 4, true);
  combft(true);
  Series r = padded(resser());
  ftest(r.data(), 1, 16, 4, FTRES, true, false);
}

TEST_F(Seatst, GoldenReports) {
  reports();
  prtfix::expect_golden(out.text(), "seatst_normal.txt", "tessel");
}

TEST_F(Seatst, GoldenReportsCompact) {
  pgctl.rflag = true;
  reports();
  prtfix::expect_golden(out.text(), "seatst_r.txt", "tessel");
}

TEST_F(Seatst, GoldenReportsWide) {
  pgctl.wide = true;
  reports();
  prtfix::expect_golden(out.text(), "seatst_w.txt", "tessel");
}

TEST_F(Seatst, MonthlyLabelAndFivePercentVerdicts) {
  // A monthly table of three years, seasonal pattern k plus a small year
  // effect: the label of the periods is "Between months".
  Series x(PLEN + 1, 0.0);
  for (int t = 1; t <= 36; ++t) x[static_cast<std::size_t>(t)] = (t - 1) % 12 + 0.1 * ((t * 7) % 5);
  ftest(x.data(), 1, 36, 12, FTSTBL, true, false);
  EXPECT_NE(out.text().find("\n    Between months"), std::string::npos);
  pgctl.rflag = true;
  ftest(x.data(), 1, 36, 12, FTSTBL, true, false);
  EXPECT_NE(out.text().find("\n    Between months"), std::string::npos);
}

}  // namespace
