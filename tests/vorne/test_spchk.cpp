// The spectral checks of the component estimates before the error
// analysis: which series are long enough for a check (60 values after
// the differences, 80 for a monthly series), an absent trend-cycle, and
// the report (spectral diagnostics of a monthly series, the residual-
// seasonality test) only with the full report.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "capture.h"
#include "core/runrec.h"
#include "vorne/sigex.h"
#include "vorne/sigsub.h"
#include "vorne/vrnstr.h"

namespace {

// Pseudo-random values: a linear congruential generator, the sum of four
// uniforms about 0.
std::vector<double> noise(int n, unsigned seed) {
  std::vector<double> x(static_cast<std::size_t>(n + 1), 0.0);
  unsigned s = seed;
  for (int t = 1; t <= n; ++t) {
    double v = 0.0;
    for (int k = 0; k < 4; ++k) {
      s = s * 1103515245u + 12345u;
      v += static_cast<double>((s >> 8) & 0xffff) / 65536.0 - 0.5;
    }
    x[static_cast<std::size_t>(t)] = v + 0.01 * t;
  }
  return x;
}

bool allnc(int k) { return hv::vrnstr.pkcode[static_cast<std::size_t>(k)] == "ncncncncncncnc"; }

class Spchk : public hvtest::MessageTest {
 protected:
  void SetUp() override {
    MessageTest::SetUp();
    hv::vrnrst();
    hv::vrnstr.prtunt = out.unit();
  }
  void TearDown() override {
    hv::vrnrst();
    MessageTest::TearDown();
  }
  hvtest::Capture out{51};
};

TEST_F(Spchk, LengthsOfTheChecks) {
  struct Case {
    int mq, nz;
    bool tc, sa, ir;  // a check made (codes other than "nc")
  } cases[] = {{4, 59, false, false, false}, {4, 61, true, true, true}, {12, 80, false, false, true},
               {12, 81, true, true, true}};
  for (const Case& c : cases) {
    SetUp();
    const auto tc = noise(c.nz, 1), sa = noise(c.nz, 2), ir = noise(c.nz, 3);
    hv::Sxctx x;
    x.mq = c.mq, x.out = 1;
    hv::spchks(x, tc.data(), sa.data(), ir.data(), c.nz, true);
    EXPECT_EQ(!allnc(2), c.tc) << c.mq << " " << c.nz << " " << hv::vrnstr.pkcode[2];
    EXPECT_EQ(!allnc(1), c.sa) << c.mq << " " << c.nz << " " << hv::vrnstr.pkcode[1];
    EXPECT_EQ(!allnc(3), c.ir) << c.mq << " " << c.nz << " " << hv::vrnstr.pkcode[3];
    for (int k = 1; k <= 3; ++k) EXPECT_EQ(hv::vrnstr.pkcode[static_cast<std::size_t>(k)].size(), 14u);
    if (!c.sa) {
      EXPECT_EQ(x.nsa, 0);
    }
    // Printing off: neither the diagnostics nor the verdict printed.
    EXPECT_EQ(out.text(), "");
    TearDown();
  }
}

// The residual-seasonality verdict is the same whatever the print level
// (the summary file and the run's counts read it): an SA series with a
// stable seasonal pattern shows the autocorrelation and non-parametric
// evidence with the report printed or not.
TEST_F(Spchk, VerdictWithoutTheReport) {
  const int n = 120;
  auto sa = noise(n, 2);
  for (int t = 1; t <= n; ++t) sa[static_cast<std::size_t>(t)] += 3.0 * ((t % 12) == 0 ? 1.0 : (t % 12) == 6 ? -1.0 : 0.0);
  const auto tc = noise(n, 1), ir = noise(n, 3);
  int lev[2] = {-1, -1}, acf[2] = {-1, -1}, np[2] = {-1, -1};
  for (int lvl : {0, 1}) {
    SetUp();
    const std::size_t before = out.text().size();
    hv::Sxctx x;
    x.mq = 12, x.out = lvl, x.d = 1, x.bd = 1;
    hv::spchks(x, tc.data(), sa.data(), ir.data(), n, true);
    lev[lvl] = x.rsslev, acf[lvl] = x.rssacf, np[lvl] = x.rssnp;
    EXPECT_EQ(out.text().find("Overall test for residual seasonality", before) != std::string::npos, lvl == 0);
    TearDown();
  }
  EXPECT_EQ(acf[1], 1);
  EXPECT_EQ(np[1], 1);
  EXPECT_EQ(acf[0], acf[1]);
  EXPECT_EQ(np[0], np[1]);
  EXPECT_EQ(lev[0], lev[1]);
}

TEST_F(Spchk, AbsentTrendAndTheReport) {
  const int n = 120;
  const auto tc = noise(n, 1), sa = noise(n, 2), ir = noise(n, 3);
  hv::Sxctx x;
  x.mq = 12, x.out = 0, x.d = 1, x.bd = 1;
  x.ntc = 5;
  hv::spchks(x, tc.data(), sa.data(), ir.data(), n, false);
  // The trend-cycle's record and count stay as they were.
  EXPECT_EQ(hv::vrnstr.pkcode[2], std::string(14, '-'));
  EXPECT_EQ(x.ntc, 5);
  EXPECT_FALSE(allnc(1));
  const std::string t = out.text();
  EXPECT_NE(t.find("\n SPECTRAL DIAGNOSTICS\n"), std::string::npos) << t;
  EXPECT_NE(t.find("\nOverall test for residual seasonality \n"), std::string::npos) << t;
  // A quarterly series has no diagnostics table, but the test.
  hvtest::Capture q(52);
  hv::vrnstr.prtunt = q.unit();
  x.mq = 4;
  hv::spchks(x, tc.data(), sa.data(), ir.data(), n, true);
  EXPECT_EQ(q.text().find("SPECTRAL DIAGNOSTICS"), std::string::npos);
  EXPECT_NE(q.text().find("Overall test for residual seasonality"), std::string::npos);
}

}  // namespace
