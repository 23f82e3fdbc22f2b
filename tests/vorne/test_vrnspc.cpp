// The spectral checks of the module's components (peak codes, the
// residual-seasonality evidence, the peaks table of the report and of the
// summary file), the module's banner and the metafile summary.
#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "capture.h"
#include "core/runrec.h"
#include "diagnostics/npsa.h"
#include "e2e_util.h"
#include "platform/fmtio.h"
#include "platform/units.h"
#include "vorne/vrnfil.h"
#include "vorne/vrnout.h"
#include "vorne/vrnspc.h"
#include "vorne/vrnstr.h"
#include "vorne/vssum.h"

namespace {

std::vector<std::string> split(const std::string& t) {
  std::vector<std::string> l;
  std::istringstream s(t);
  for (std::string x; std::getline(s, x);) l.push_back(x);
  return l;
}

std::string rtrim(std::string s) {
  while (!s.empty() && s.back() == ' ') s.pop_back();
  return s;
}

// A reproducible noise in (-0.5, 0.5).
double noise(int t) {
  std::uint32_t v = 2654435761u * static_cast<std::uint32_t>(t + 17);
  v ^= v >> 13;
  v *= 2246822519u;
  v ^= v >> 16;
  return static_cast<double>(v) / 4294967296.0 - 0.5;
}

std::vector<double> seasonal(int n, double amp) {
  std::vector<double> x(static_cast<std::size_t>(n) + 1, 0.0);
  for (int t = 1; t <= n; ++t)
    x[static_cast<std::size_t>(t)] = amp * std::cos(2.0 * 3.14159265358979 * t / 12.0) + 0.1 * noise(t);
  return x;
}

TEST(Vornsp, TooShortSeriesAreNotTested) {
  struct Case {
    int n, ndiff, period;
    bool tested;
  } cases[] = {
      {80, 1, 12, false},  // 79 values after differencing
      {81, 1, 12, true},
      {60, 0, 4, true},   // the 80-value bound is for monthly series only
      {59, 0, 4, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.n);
    const std::vector<double> x = seasonal(c.n, 1.0);
    hv::Pkcodes codes;
    int npeak = -1;
    hv::vornsp(x.data(), c.n, c.period, c.ndiff, codes, npeak);
    for (int k = 1; k <= 7; ++k) {
      EXPECT_EQ(codes[static_cast<std::size_t>(k)] == "nc", !c.tested) << k;
    }
    if (!c.tested) {
      EXPECT_EQ(npeak, 0);
    }
  }
}

// A series made of the annual cycle shows its peak in the first cell, and
// the count holds the strong cells.
TEST(Vornsp, AnnualCycleIsAPeak) {
  const std::vector<double> x = seasonal(120, 1.0);
  hv::Pkcodes codes;
  int npeak = 0;
  hv::vornsp(x.data(), 120, 12, 0, codes, npeak);
  const std::string& c1 = codes[1];
  ASSERT_EQ(c1.size(), 2u);
  EXPECT_TRUE(c1[0] == 'A' || c1[1] == 'T') << c1;
  int strong = 0;
  for (int k = 1; k <= 7; ++k) {
    const std::string& c = codes[static_cast<std::size_t>(k)];
    if (c[0] == 'A' || c[1] == 'T') ++strong;
  }
  EXPECT_EQ(npeak, strong);
  EXPECT_GE(npeak, 1);
}

TEST(Rsdseas, Evidence) {
  hv::Pkcodes none;
  for (int k = 1; k <= 7; ++k) none[static_cast<std::size_t>(k)] = "--";
  // A stable seasonal pattern: autocorrelation and Friedman evidence
  // (monthly and quarterly), never Friedman for another period.
  const std::vector<double> s = seasonal(120, 1.0);
  int a = 0, np = 0, sp = 0;
  EXPECT_EQ(hv::rsdseas(1, 0, a, np, sp, 120, s.data(), none, 12, 0, 0), 2);
  EXPECT_EQ(a, 1);
  EXPECT_EQ(np, 1);
  EXPECT_EQ(sp, 0);
  hv::rsdseas(1, 0, a, np, sp, 120, s.data(), none, 6, 0, 0);
  EXPECT_EQ(np, 0);
  // Noise: none.
  std::vector<double> w(121);
  for (int t = 1; t <= 120; ++t) w[static_cast<std::size_t>(t)] = noise(t);
  EXPECT_EQ(hv::rsdseas(0, 1, a, np, sp, 120, w.data(), none, 12, 0, 0), 0);
  // d + bd of 0 takes one difference, of 3 two: the same evidence as 1
  // and 2.
  for (const auto& [lo, hi] : {std::pair{0, 1}, std::pair{3, 2}}) {
    int a1 = 0, n1 = 0, s1 = 0, a2 = 0, n2 = 0, s2 = 0;
    hv::rsdseas(lo, 0, a1, n1, s1, 120, s.data(), none, 12, 0, 0);
    hv::rsdseas(hi, 0, a2, n2, s2, 120, s.data(), none, 12, 0, 0);
    EXPECT_EQ(a1, a2);
    EXPECT_EQ(n1, n2);
  }
  // The spectral evidence is the codes' (a strong first cell).
  hv::Pkcodes pk = none;
  pk[1] = "AT";
  pk[2] = "AT";
  hv::rsdseas(0, 1, a, np, sp, 120, w.data(), pk, 12, 0, 0);
  EXPECT_EQ(sp, hv::chkpkc(pk, 12));
}

// The Friedman thresholds of the non-parametric evidence.  A series whose
// first differences repeat one pattern of distinct values ranks the
// periods the same way in every year, so over n complete years the
// statistic is n(k - 1) for k periods a year (the textbook form with
// identical rankings): 4 quarterly years give 12.0, evidence above 11.35;
// 3 give 9.0; monthly, 2 years give 22, below 24.73, and 3 give 33.
TEST(Rsdseas, FriedmanThresholdsByPeriod) {
  struct Case {
    int period, years;
    int npev;
  } cases[] = {{4, 4, 1}, {4, 3, 0}, {12, 2, 0}, {12, 3, 1}};
  hv::Pkcodes none;
  for (int k = 1; k <= 7; ++k) none[static_cast<std::size_t>(k)] = "--";
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.period << " x " << c.years);
    const int m = c.period * c.years, n = m + 1;
    std::vector<double> x(static_cast<std::size_t>(n) + 1, 0.0), dif(static_cast<std::size_t>(m) + 1, 0.0);
    for (int t = 1; t <= m; ++t) {
      // A pattern of distinct steps: (7 t) mod period + 1 over the year.
      const double step = static_cast<double>((7 * (t - 1)) % c.period + 1);
      x[static_cast<std::size_t>(t) + 1] = x[static_cast<std::size_t>(t)] + step;
      dif[static_cast<std::size_t>(t)] = step;
    }
    EXPECT_NEAR(hv::frdmst(dif.data(), m, c.period), static_cast<double>(c.years * (c.period - 1)), 1e-9);
    int a = 0, np = -1, sp = -1;
    hv::rsdseas(1, 0, a, np, sp, n, x.data(), none, c.period, 0, 0);
    EXPECT_EQ(np, c.npev);
    EXPECT_EQ(sp, 0);
    // Another period never gives the non-parametric evidence.
    hv::rsdseas(1, 0, a, np, sp, n, x.data(), none, 6, 0, 0);
    EXPECT_EQ(np, 0);
  }
}

TEST(Rsdseas, PrintsTheVerdict) {
  hvtest::Capture cap(49);
  hv::Pkcodes none;
  for (int k = 1; k <= 7; ++k) none[static_cast<std::size_t>(k)] = "--";
  const std::vector<double> s = seasonal(120, 1.0);
  int a = 0, np = 0, sp = 0;
  hv::rsdseas(1, 0, a, np, sp, 120, s.data(), none, 12, 1, cap.unit());
  const std::string t = cap.text();
  EXPECT_NE(t.find("  Autocorrelation function evidence : YES"), std::string::npos) << t;
  EXPECT_NE(t.find(" Residual seasonality detected in seasonally adjusted series"), std::string::npos) << t;
}

TEST(Prspdg, ShortAndLongForms) {
  hv::Pkcodes sa, tc, ir;
  for (int k = 1; k <= 7; ++k) {
    sa[static_cast<std::size_t>(k)] = "--";
    tc[static_cast<std::size_t>(k)] = "A-";
    ir[static_cast<std::size_t>(k)] = "-T";
  }
  sa[7] = "AT";
  tc[7] = "aT";
  ir[7] = "At";
  {
    hvtest::Capture cap(49);
    hv::prspdg(cap.unit(), sa, tc, ir, 4, 5, 5, 5, true);
    EXPECT_EQ(cap.text(), "");
  }
  // The summary file's short form ends after the legend.
  {
    hvtest::Capture cap(49);
    hv::prspdg(cap.unit(), sa, tc, ir, 12, 5, 4, 0, false);
    const std::vector<std::string> l = split(cap.text());
    ASSERT_EQ(l.size(), 17u);  // the legend's empty line and the closing one
    EXPECT_EQ(l[0] + l[1] + l[2], "");
    EXPECT_EQ(l[3], "   Stochastic seaonal and trading day spectral peaks");
    EXPECT_EQ(l[5], std::string(36, ' ') + "Frequency (cycles per yer)" + std::string(14, ' ') + "TD");
    EXPECT_EQ(l[6], std::string(29, ' ') + "  One    Two   Three  Four   Five    Six    (2.1878 rad)");
    EXPECT_EQ(rtrim(l[7]), " Seasonally adjusted series    --     --     --     --     --     --        AT");
    EXPECT_EQ(rtrim(l[8]), " Trend-Cycle component         A-     A-     A-     A-     A-     A-        aT");
    EXPECT_EQ(l[11], " AT : peaks detected in AR(30) and using Tukey spectrum estimator");
    EXPECT_EQ(l[14], " -- : No peaks detected in AR(30) nor using Tukey spectrum estimator");
    EXPECT_EQ(l[15] + l[16], "");
  }
  // The report's long form: evidence digits by count (above 4) and "AT".
  {
    hvtest::Capture cap(49);
    hv::prspdg(cap.unit(), sa, tc, ir, 12, 4, 5, 0, true);
    const std::string t = cap.text();
    EXPECT_NE(t.find(" SPECTRAL DIAGNOSTICS\n --------------------\n\nA. STOCHASTIC SEASONAL AND TRADING DAY SPECTRAL PEAKS\n"),
              std::string::npos)
        << t;
    EXPECT_NE(t.find(" IN SEASONALLY ADJUSTED SERIES : 1\n IN TREND-CYCLE COMPONENT :      0\n IN IRREGULAR COMPONENT :        0\n\n\n\n C. TRADING"),
              std::string::npos)
        << t;
    const std::size_t c = t.find("C. TRADING DAY EFFECT");
    ASSERT_NE(c, std::string::npos);
    EXPECT_NE(t.find(" IN SEASONALLY ADJUSTED SERIES : 1\n IN TREND-CYCLE COMPONENT :      0\n IN IRREGULAR COMPONENT :        0\n",
                     c),
              std::string::npos)
        << t.substr(c);
  }
}

TEST(Vornhdr, WideFirstThenNarrow) {
  hvtest::Capture cap(49);
  hv::vornhdr(cap.unit(), true);
  const std::vector<std::string> l = split(cap.text());
  std::vector<std::string> prog;
  for (const std::string& s : l)
    if (s.find("PROGRAM VORNE+") != std::string::npos) prog.push_back(s);
  ASSERT_EQ(prog.size(), 3u);
  EXPECT_EQ(prog[0], std::string(58, ' ') + "PROGRAM VORNE+");
  EXPECT_EQ(prog[1], std::string(38, ' ') + "PROGRAM VORNE+");
  EXPECT_EQ(prog[2], std::string(38, ' ') + "PROGRAM VORNE+");
  std::vector<std::string> ver;
  for (const std::string& s : l)
    if (s.find("VERSION: ") != std::string::npos) ver.push_back(s);
  ASSERT_EQ(ver.size(), 3u);
  EXPECT_EQ(ver[0].substr(0, 55), std::string(46, ' ') + "VERSION: ");
  EXPECT_EQ(ver[1].substr(0, 25), std::string(16, ' ') + "VERSION: ");
  EXPECT_GT(ver[0].size(), ver[1].size() + 30);  // the build text untrimmed only in the first
  EXPECT_EQ(ver[1].back(), ')');
}

// The closers of the module's files: each open unit of theirs is closed
// with what was written kept; units already closed, and units that are
// not theirs, are left as they are, so a second call is harmless.
TEST(Clsvf, ClosesItsOwnUnitsOnly) {
  hvtest::TempDir dir;
  const int mine[] = {61, 64, 65, 67, 74, 76};
  for (int u : mine) {
    int ierr = 1;
    hv::vrnopn((dir.path() / ("f" + std::to_string(u))).string(), u, 0, ierr);
    ASSERT_EQ(ierr, 0) << u;
    hv::wrtfmt(u, "(a)", "row " + std::to_string(u));
  }
  int ierr = 1;
  hv::vrnopn((dir.path() / "other").string(), 68, 0, ierr);
  ASSERT_EQ(ierr, 0);
  for (int round = 0; round < 2; ++round) {
    hv::clsvf1();
    hv::clsvf2();
    for (int u : mine) EXPECT_FALSE(hv::uopened(u)) << u;
    EXPECT_TRUE(hv::uopened(68));
  }
  hv::clsifo(68);
  for (int u : mine) {
    const std::string t = dir.read("f" + std::to_string(u));
    EXPECT_NE(t.find("row " + std::to_string(u) + "\n"), std::string::npos) << u << ": " << t;
  }
}

class Prsmry : public ::testing::Test {
 protected:
  void SetUp() override {
    hv::vscnt0();
    hv::vrnrst();
  }
  void TearDown() override {
    hv::vscnt0();
    hv::vrnrst();
  }
  std::string write(int nser, int nfail, double rmod) {
    const std::string name = (dir.path() / "m.sms").string();
    hv::prsmry(name, nser, nfail, 1, -9, 0, rmod, 0.99);
    return dir.read("m.sms");
  }
  hvtest::TempDir dir;
};

TEST_F(Prsmry, CountsAndPercentages) {
  auto& c = hv::vscnts.cnt;
  c[hv::VSCMB] = 26;
  c[1] = 13;   // model changed
  c[11] = 2;   // revisions too large: over all 26
  c[3] = 20;
  c[15] = 4;   // residual seasonality, non-parametric evidence
  hv::vscnts.ntest = 20;
  const std::string t = write(26, 6, 1.0);
  EXPECT_NE(t.find("  Series in file :       26\n"), std::string::npos) << t;
  EXPECT_NE(t.find("  Series processed with VORNE :       26\n"), std::string::npos) << t;
  EXPECT_EQ(t.find("Series processed with Tessel"), std::string::npos);
  EXPECT_NE(t.find("  Series processed :     20\n"), std::string::npos) << t;
  EXPECT_NE(t.find("  rmod= 1.000  xl=   0.990\n"), std::string::npos) << t;
  EXPECT_NE(t.find("  posbphi=  1  stochtd=  *  statseas=  0\n"), std::string::npos) << t;
  EXPECT_NE(t.find("  Model changed by VORNE                13     65.00\n"), std::string::npos) << t;
  EXPECT_NE(t.find("  With seasonal component               20    100.00\n"), std::string::npos) << t;
  EXPECT_NE(t.find("  Revisions in SA series are too large           2      7.69\n"), std::string::npos) << t;
  EXPECT_NE(t.find("TABLE C: RESIDUAL SEASONALITY IN SA SERIES"), std::string::npos);
  EXPECT_NE(t.find("  Non-Parametric evidence                 4     20.00\n"), std::string::npos) << t;
  EXPECT_NE(t.find("  Date : 20"), std::string::npos);
}

// Counters of residual seasonality still at 0 because no series reached
// the test (every one a model not decomposed) give no table C; a single
// tested series brings it back with its zeros.
TEST_F(Prsmry, TableCOnlyWhenASeriesWasTested) {
  for (int tested : {0, 1}) {
    SCOPED_TRACE(tested);
    hv::vscnt0();
    hv::vscnts.cnt[hv::VSCMB] = 26;
    hv::vscnts.ntest = tested;
    const std::string t = write(26, 0, 0.5);
    EXPECT_NE(t.find("TABLE B: CHECKS"), std::string::npos) << t;
    EXPECT_EQ(t.find("TABLE C: RESIDUAL SEASONALITY IN SA SERIES") != std::string::npos, tested == 1) << t;
  }
}

TEST_F(Prsmry, AllFailedNoTableCAndDifferingValues) {
  auto& c = hv::vscnts.cnt;
  c[1] = 1;
  c[14] = c[15] = c[16] = -1;
  const std::string t = write(30, 30, static_cast<double>(static_cast<float>(-9.99)));
  EXPECT_NE(t.find("  Model changed by VORNE                 1    100.00\n"), std::string::npos) << t;
  EXPECT_NE(t.find("  rmod=     *  xl="), std::string::npos) << t;
  EXPECT_EQ(t.find("TABLE C"), std::string::npos);
}

}  // namespace
