/*
** The component table file: title line, header and DATE line by the
** selected codes, the dates of the rows, the values of each column (the
** special columns: real-time, residuals, scaled factors, forecast mode
** cuts), the forecast rows of wrcmpr and the form of a failed series.
** Expected lines are written out from the file's layout; values are read
** back from the rows and compared with the vectors handed in.
*/
#include <cmath>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "capture.h"
#include "core/filpool.h"
#include "core/runrec.h"
#include "vorne/vrnpar.h"
#include "vorne/vrnreg.h"
#include "vorne/vrnstr.h"
#include "vorne/vrntxt.h"
#include "vorne/wrcmpt.h"

namespace {

using namespace hv;

std::vector<std::string> lines(const std::string& s) {
  std::vector<std::string> v;
  std::istringstream in(s);
  for (std::string l; std::getline(in, l);) v.push_back(l);
  return v;
}

// The values of a row after its date.
std::vector<double> values(const std::string& row) {
  std::istringstream in(row.substr(7));
  std::vector<double> v;
  for (double x; in >> x;) v.push_back(x);
  return v;
}

std::string rtrim(std::string s) {
  while (!s.empty() && s.back() == ' ') s.pop_back();
  return s;
}

class Wrcmpt : public ::testing::Test {
 protected:
  static constexpr int NZ = 14, NF = 6;
  void SetUp() override {
    vrnrst();
    vrnpar = Vrnpar{};
    vrnstr.nyer = 1990;
    vrnstr.nper = 1;
    vrnpar.mq = 12;
    // Each vector holds a value that tells its column and position.
    for (int t = 1; t <= NZ + NF; ++t) {
      for (int c = 0; c < 16; ++c) col[c][t] = 100.0 * (c + 1) + t;
      vrnreg.row(VRY)[t] = 5000.0 + t;
      vrnreg.row(VRSEP)[t] = 1.0 + 0.01 * t;
      vrnreg.row(VROSA)[t] = 2.0 + 0.01 * t;
    }
    for (int r = 1; r <= 20; ++r) res[r] = -r;
    for (int k = 1; k <= 3; ++k) rt[0][k] = 7000.0 + k, rt[1][k] = 8000.0 + k;
    in.title = "A title";
    in.ser = col[0], in.tc = col[1], in.sa = col[2], in.s = col[3], in.ir = col[4];
    in.tr = col[5], in.pa = col[6], in.cal = col[7], in.cy = col[8], in.ltp = col[9];
    in.stc = col[10], in.ssa = col[11], in.rsa = col[12];
    in.res = res, in.nres = 10;
    in.rtp = rt[0], in.rtsa = rt[1];
    in.nz = NZ, in.sp = 12, in.nf = NF, in.fmode = 2, in.lam = 1;
  }
  void TearDown() override {
    vrnrst();
    vrnpar = Vrnpar{};
  }
  void codes(const std::string& list) {
    std::string l = list + std::string(100 - list.size(), ' ');
    tabcod(l, 100);
  }
  std::vector<std::string> run() {
    hvtest::Capture cap(VUTBS);
    wrcmpt(in);
    return lines(cap.text());
  }
  double col[16][NZ + NF + 1]{};
  double res[21]{};
  double rt[2][4]{};
  Tbsin in;
};

TEST_F(Wrcmpt, HeaderNamesTheSelectedColumnsInTheirOrder) {
  struct Case {
    std::string codes;
    int bcmark, hpcycle, tdsw;
    std::string date;  // the DATE line, trailing blanks aside
    std::size_t ncol;  // values of a row
  } cases[] = {
      {"p,n", 0, 0, 0, "  DATE       TrendCycle           SA Series", 2},
      {"xo", 0, 0, 0, "  DATE           Series", 1},
      // A first name longer than the DATE spacing keeps one blank.
      {"rtp,n", 0, 0, 0, "  DATE RealTimeTrendCycle           SA Series", 2},
      // A first word of two letters ("SA" of "SA Series").
      {"n", 1, 0, 0, "  DATE               SA Series       Y. Revised SA", 2},
      {"c,pa", 0, 0, 1, "  DATE          finalTD           Preadjust", 2},
      {"c,cy,ltp", 0, 2, 0, "  DATE       Transitory               Cycle     SA series without BC", 3},
      {"cy,ltp", 0, 0, 0, "  DATE", 0},
      {"all", 1, 1, 0,
       "  DATE           Series          TrendCycle           SA Series       Y. Revised SA"
       "            Seasonal            Calendar           Irregular          Transitory"
       "           Preadjust               Cycle     LONG TERM TREND             E-Resid"
       "      Sep. REG Comp.    REG Comp. in SA    Stoch TrendCycle     Stoch. SASeries", 16},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.codes);
    codes(c.codes);
    vrnpar.bcmark = c.bcmark;
    in.hpcycle = c.hpcycle;
    in.tdsw = c.tdsw;
    const auto l = run();
    ASSERT_EQ(l.size(), 2u + NZ);
    EXPECT_EQ(rtrim(l[1]), c.date);
    EXPECT_EQ(values(l[2]).size(), c.ncol);
  }
}

TEST_F(Wrcmpt, TitleCarriesTheUnitsNote) {
  codes("p");
  EXPECT_EQ(rtrim(run()[0]), " \"A title\"");
  in.kunits = 2;
  const std::string title = std::string("Scaled series") + std::string(67, ' ');
  in.title = title;
  EXPECT_EQ(rtrim(run()[0]), "\"Scaled series  (Series in input file has been multiplied by 10**  6).\"");
}

TEST_F(Wrcmpt, RowsStepTheDatesFromTheFirstObservation) {
  codes("p");
  vrnstr.nper = 3;
  vrnpar.mq = 4;
  in.sp = 4;
  const auto l = run();
  const char* want[] = {" 3-1990", " 4-1990", " 1-1991", " 2-1991", " 3-1991"};
  for (int i = 0; i < 5; ++i) EXPECT_EQ(l[static_cast<std::size_t>(2 + i)].substr(0, 7), want[i]);
  // The first value's digits end in column 23, under the end of its name.
  EXPECT_EQ(l[2].substr(0, 27), " 3-1990      201.000000    ");
}

TEST_F(Wrcmpt, ValuesByColumn) {
  // Levels, observations only: each column its vector, the real-time
  // values before the last observation, the last residuals at the end,
  // the regression rows as they are.
  codes("xo,p,rtp,n,rtsa,s,cal,u,c,pa,er,rg0,rgsa,stp,stn");
  in.nrt = 3;
  const auto l = run();
  for (int t = 1; t <= NZ; ++t) {
    SCOPED_TRACE(t);
    const auto v = values(l[static_cast<std::size_t>(t + 1)]);
    ASSERT_EQ(v.size(), 15u);
    const double rtv = t >= NZ - 3 && t < NZ ? 1.0 * (t - (NZ - 3) + 1) : 0.0;
    const double want[] = {col[0][t], col[1][t], rtv > 0 ? 7000.0 + rtv : 0.0, col[2][t],
                           rtv > 0 ? 8000.0 + rtv : 0.0, col[3][t], col[7][t], col[4][t], col[5][t],
                           col[6][t], t > NZ - 10 ? -(10 - (NZ - t)) : 0.0, 1.0 + 0.01 * t,
                           2.0 + 0.01 * t, col[10][t], col[11][t]};
    for (std::size_t j = 0; j < 15; ++j) EXPECT_NEAR(v[j], want[j], 1e-6 * std::fabs(want[j]) + 1e-12) << j;
  }
  // The real-time columns hold 0 on the last observation's row.
  const auto last = values(l[NZ + 1]);
  EXPECT_EQ(last[2], 0.0);
  EXPECT_EQ(last[4], 0.0);
  // More residuals than observations: the last nz of them.
  in.nres = 20;
  codes("er");
  const auto e = run();
  EXPECT_NEAR(values(e[2])[0], -7.0, 1e-12);
  EXPECT_NEAR(values(e[NZ + 1])[0], -20.0, 1e-12);
}

TEST_F(Wrcmpt, ForecastModeInLogs) {
  // Logs, forecasts appended: the series exponentiated, the factors in
  // percent, the preadjustment the neutral 100, the cycle cut after half
  // of the forecasts.
  for (int t = 1; t <= NZ + NF; ++t) col[0][t] = 0.001 * t, col[7][t] = 1.0 + 0.001 * t;
  codes("xo,cal,pa,cy,rg0");
  in.lam = 0;
  in.fmode = 1;
  in.hpcycle = 1;
  const auto l = run();
  ASSERT_EQ(l.size(), 2u + NZ + NF);
  for (int t = 1; t <= NZ + NF; ++t) {
    SCOPED_TRACE(t);
    const auto v = values(l[static_cast<std::size_t>(t + 1)]);
    EXPECT_NEAR(v[0], std::exp(0.001 * t), 1e-8);
    EXPECT_NEAR(v[1], 100.0 + 0.1 * t, 1e-7);
    EXPECT_EQ(v[2], 100.0);
    EXPECT_EQ(v[3], t <= NZ + NF / 2 ? col[8][t] : 0.0);
    EXPECT_NEAR(v[4], 100.0 + t, 1e-7);
  }
}

TEST_F(Wrcmpt, ForecastRowsFollowTheObservations) {
  codes("xo,p,n,s,u,c,er,pa");
  double w[5][242]{};
  for (int j = 0; j < 5; ++j)
    for (int k = 1; k <= 3; ++k) w[j][120 + k] = 10.0 * (j + 1) + k;
  Tbsfc f;
  f.tcw = w[0] + 120, f.saw = w[1] + 120, f.sw = w[2] + 120, f.irw = w[3] + 120, f.trw = w[4] + 120;
  f.pa = col[6], f.cal = col[7];
  f.last = 3, f.nz = NZ, f.sp = 12;
  hvtest::Capture cap(VUTBS);
  wrcmpr(f);
  const auto l = lines(cap.text());
  ASSERT_EQ(l.size(), 3u);
  // Fourteen monthly observations from January 1990: the first forecast
  // is March 1991.
  EXPECT_EQ(l[0].substr(0, 7), " 3-1991");
  EXPECT_EQ(l[2].substr(0, 7), " 5-1991");
  for (int k = 1; k <= 3; ++k) {
    const auto v = values(l[static_cast<std::size_t>(k - 1)]);
    const double want[] = {5000.0 + NZ + k, 10.0 + k, 20.0 + k, 30.0 + k, 40.0 + k, 50.0 + k,
                           col[6][NZ + k], 0.0};
    ASSERT_EQ(v.size(), 8u);
    for (std::size_t j = 0; j < 8; ++j) EXPECT_NEAR(v[j], want[j], 1e-9) << k << ' ' << j;
  }
}

TEST_F(Wrcmpt, FailedSeriesGetsItsThreeLines) {
  codes("all");
  vrnstr.nyer = vrnstr.nper = 0;
  vrnpar.mq = 0;
  in.nz = 1;
  const auto l = run();
  ASSERT_EQ(l.size(), 3u);
  EXPECT_EQ(rtrim(l[0]), " \"A title\"");
  EXPECT_EQ(l[1], "  DATE           Failed");
  EXPECT_EQ(rtrim(l[2]), " 0-   0         -1.00000000");
}

// A value that is not a finite number ends the file before its row, with
// the overflow ERROR naming the row (on the screen and in the error file)
// and the run's abort flag; the rows before it stay.
TEST_F(Wrcmpt, NonFiniteValueEndsTheFileBeforeItsRow) {
  hvtest::Capture scr(46), errf(47);
  const int keepscr = filpool.scrunt, keeperr = iounit.errunt;
  filpool.scrunt = scr.unit();
  iounit.errunt = errf.unit();
  runctl.errflg = false;
  codes("p,n");
  col[2][5] = std::nan("");
  const auto l = run();
  EXPECT_TRUE(runctl.errflg);
  ASSERT_EQ(l.size(), 2u + 4u);  // title, header, the rows of t = 1 .. 4
  EXPECT_EQ(l.back().substr(0, 7), " 4-1990");
  const std::string want =
      " ERROR: The component table file of the signal extraction overflowed: value 5 of 14 is not a "
      "finite number.\n";
  EXPECT_NE(scr.text().find(want), std::string::npos) << scr.text();
  EXPECT_NE(errf.text().find(want), std::string::npos) << errf.text();
  runctl.errflg = false;
  filpool.scrunt = keepscr;
  iounit.errunt = keeperr;
}

}  // namespace
