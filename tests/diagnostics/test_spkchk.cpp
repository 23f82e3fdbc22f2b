// Visually significant peaks: the median, the threshold in stars, the
// comparison band and the two neighbour tests on designed spectra, the
// dominant-peak line, and the whole chain on stored synthetic series.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <fstream>
#include <string>
#include <tuple>
#include <vector>

#include "capture.h"
#include "diagnostics/spcest.h"
#include "diagnostics/spcpks.h"
#include "diagnostics/spcsav.h"
#include "hvlimits.h"
#include "core/runrec.h"
#include "core/vecutl.h"
#include "records/optrec.h"
#include "records/spcgrd.h"

namespace {

using namespace hv;

TEST(Medsrt, OddEvenArithmeticGeometric) {
  std::array<double, 6> x{0.0, 1.0, 4.0, 9.0, 16.0, 25.0};
  EXPECT_DOUBLE_EQ(medsrt(x.data(), 5, true), 9.0);
  EXPECT_DOUBLE_EQ(medsrt(x.data(), 5, false), 9.0);
  EXPECT_DOUBLE_EQ(medsrt(x.data(), 4, true), 6.5);
  EXPECT_NEAR(medsrt(x.data(), 4, false), 6.0, 1e-14);  // sqrt(4 * 9)
  EXPECT_NEAR(medsrt(x.data(), 2, false), 2.0, 1e-15);
}

// A one-frequency list at position 5 with neighbours 3 and 7 on the grid
// freq(j) = j / 100; median 0.
struct Design {
  std::array<double, 12> s{};
  std::array<double, 12> f{};
  std::array<int, 2> idx{0, 5}, low{0, 3}, upp{0, 7};
  Design() {
    for (int j = 1; j <= 11; ++j) f[static_cast<std::size_t>(j)] = j / 100.0;
  }
  int count(double h, bool decibel, bool seasonal = false, int period = 12,
            double localpeak = 0.002) {
    return cntpks(s.data(), seasonal, idx.data(), low.data(), upp.data(), 1, h, 0.0, period,
                  f.data(), localpeak, decibel);
  }
};

TEST(Cntpks, NeighbourTests) {
  struct Case {
    double v, lo, up, h;
    bool decibel;
    int want;
    const char* what;
  };
  const std::array<Case, 8> cases{{
      {10.0, 5.9, 5.0, 4.0, true, 1, "clears both neighbours"},
      {10.0, 6.0, 5.0, 4.0, true, 0, "v - h equal to the lower neighbour"},
      {10.0, 5.0, 6.0, 4.0, true, 0, "v - h equal to the upper neighbour"},
      {8.0, 2.0, 2.0, 4.0, false, 1, "ratios exactly h"},
      {8.0, 2.1, 2.0, 4.0, false, 0, "lower ratio below h"},
      {8.0, 2.0, 2.1, 4.0, false, 0, "upper ratio below h"},
      {-1.0, -9.0, -9.0, 1.0, true, 0, "not above the median"},
      {0.0, -9.0, -9.0, 1.0, true, 0, "equal to the median"},
  }};
  for (const Case& c : cases) {
    Design d;
    d.s[5] = c.v;
    d.s[3] = c.lo;
    d.s[7] = c.up;
    EXPECT_EQ(d.count(c.h, c.decibel), c.want) << c.what;
  }
}

// The comparison band low + 1 .. upp - 1: a value above the candidate
// outside its local-peak width stops it, inside it does not; the band of a
// monthly seasonal list ends below the candidate.
TEST(Cntpks, ComparisonBand) {
  Design d;
  d.s[5] = 10.0;
  d.s[3] = d.s[7] = 0.0;
  d.s[6] = 11.0;  // at 0.06, 0.01 from the candidate
  EXPECT_EQ(d.count(4.0, true), 0);
  EXPECT_EQ(d.count(4.0, true, false, 12, 0.02), 1);  // within the width
  // A monthly seasonal list (two entries, the last not tested) looks only
  // below the candidate: the 11 at 0.06 is not compared, one at 0.04 is.
  std::array<int, 3> idx{0, 5, 9}, low{0, 2, 8}, upp{0, 7, 10};
  EXPECT_EQ(cntpks(d.s.data(), true, idx.data(), low.data(), upp.data(), 2, 4.0, 0.0, 12,
                   d.f.data(), 0.002, true),
            1);
  d.s[4] = 11.0;
  EXPECT_EQ(cntpks(d.s.data(), true, idx.data(), low.data(), upp.data(), 2, 4.0, 0.0, 12,
                   d.f.data(), 0.002, true),
            0);
  // With a band of the candidate alone nothing is compared.
  Design e;
  e.s[5] = 10.0;
  e.s[3] = e.s[7] = 0.0;
  e.low = {0, 4};
  e.upp = {0, 6};
  e.s[4] = e.s[6] = 0.0;
  EXPECT_EQ(e.count(4.0, true), 1);
}

// The last frequency of a seasonal list: for a monthly list it is never
// tested; for another period only its lower neighbour counts.
TEST(Cntpks, LastSeasonalFrequency) {
  Design d;
  d.s[5] = 10.0;
  d.s[3] = 0.0;
  d.s[7] = 9.0;  // would stop it as an upper neighbour
  EXPECT_EQ(d.count(4.0, true, true, 4), 1);
  EXPECT_EQ(d.count(4.0, true, false, 4), 0);
  EXPECT_EQ(d.count(4.0, true, true, 12), 0);  // m = n - 1 = 0
}

class Visual : public ::testing::Test {
 protected:
  void SetUp() override {
    spcidx(1, false);
    spcfrq(1, false, false);
  }
  void TearDown() override {
    spcgrd = Spcgrd{};
    spcopt = Spcopt{};
  }
  int check(const double* s61, const double* sall, double sig, bool decibel, int& ntd, int& ns,
            bool tdcheck = true) {
    const Spcgrd& g = spcgrd;
    return spkchk(s61, sall, sig, 12, g.tdidx.data(), g.tdlow.data(), g.tdupp.data(),
                  g.ntdfreq, g.sidx.data(), g.slow.data(), g.supp.data(), g.nsfreq, ntd, ns,
                  g.allfrq.data(), 0.002, decibel, tdcheck);
  }
};

TEST_F(Visual, FlatSpectrumHasNoPeak) {
  std::array<double, 62> s61;
  std::array<double, 77> sall;
  s61.fill(3.0);
  sall.fill(3.0);
  for (bool db : {true, false}) {
    int ntd = -1, ns = -1;
    EXPECT_EQ(check(s61.data(), sall.data(), 6.0, db, ntd, ns), 0);
    EXPECT_EQ(ntd, 0);
    EXPECT_EQ(ns, 0);
  }
}

// The threshold is siglevel stars of the display range: display values
// from 0 to 52 dB make a star 1 dB, so siglevel 6 asks for 6 dB; from 1
// to 2^52 in plain estimates a star is a factor 2, so 6 stars are 64.
// Peaks at 1/12 and at 0.3482 (trading day, tdcheck off keeps the count).
TEST_F(Visual, ThresholdInStars) {
  const Spcgrd& g = spcgrd;
  std::array<double, 62> s61{};
  for (int i = 1; i <= 61; ++i) s61[i] = i <= 31 ? 0.0 : 52.0;
  std::array<double, 77> sall{};
  sall.fill(-20.0);
  sall[g.sidx[1]] = 10.0;
  sall[g.slow[1]] = sall[g.supp[1]] = 3.9;
  sall[g.tdidx[1]] = 10.0;
  sall[g.tdlow[1]] = sall[g.tdupp[1]] = 4.0;  // v - h equal: not a peak
  int ntd = 7, ns = 0;
  // The median is the 31st value, 0.
  EXPECT_EQ(check(s61.data(), sall.data(), 6.0, true, ntd, ns), 1);
  EXPECT_EQ(ntd, 0);
  EXPECT_EQ(ns, 1);
  sall[g.tdlow[1]] = sall[g.tdupp[1]] = 3.9;
  EXPECT_EQ(check(s61.data(), sall.data(), 6.0, true, ntd, ns), 1);
  EXPECT_EQ(ntd, 1);
  ntd = 7;
  check(s61.data(), sall.data(), 6.0, true, ntd, ns, false);
  EXPECT_EQ(ntd, 7);  // tdcheck off leaves the caller's count
  // Ratio form.
  for (int i = 1; i <= 61; ++i) s61[i] = i <= 31 ? 1.0 : std::pow(2.0, 52);
  sall.fill(0.5);
  sall[g.sidx[2]] = 130.0;  // above the median 1, 65 times its neighbours
  sall[g.slow[2]] = sall[g.supp[2]] = 2.0;
  EXPECT_EQ(check(s61.data(), sall.data(), 6.0, false, ntd, ns), 1);
  sall[g.supp[2]] = 2.1;  // 61.9 times
  EXPECT_EQ(check(s61.data(), sall.data(), 6.0, false, ntd, ns), 0);
}

// At most four of the five monthly seasonal frequencies count.
TEST_F(Visual, AtMostFourMonthlySeasonalPeaks) {
  const Spcgrd& g = spcgrd;
  std::array<double, 62> s61{};
  for (int i = 1; i <= 61; ++i) s61[i] = i <= 31 ? 0.0 : 52.0;
  std::array<double, 77> sall;
  sall.fill(-20.0);
  for (int k = 1; k <= 5; ++k) sall[g.sidx[k]] = 30.0;
  int ntd = 0, ns = 0;
  EXPECT_EQ(check(s61.data(), sall.data(), 6.0, true, ntd, ns), 4);
}

TEST_F(Visual, DominantPeakLine) {
  const Spcgrd& g = spcgrd;
  struct Case {
    int tdpk, spk;
    double vtd, vs, smax;
    const char* want;
  };
  const int t1 = g.tdidx[1], t2 = g.tdidx[2], s1 = g.sidx[1], s3 = g.sidx[3];
  const std::array<Case, 8> cases{{
      {NOTSET, NOTSET, 0, 0, 5.0, "no"},
      {NOTSET, s3, 0, 5.0, 5.0, "s3"},
      {NOTSET, s1, 0, 4.0, 5.0, "no"},
      {t2, NOTSET, 5.0, 0, 5.0, "t2"},
      {t1, s1, 6.0, 5.0, 6.0, "t1"},
      {t1, s1, 5.0, 6.0, 6.0, "s1"},
      {t1, s1, 5.0, 5.0, 5.0, "s1"},  // equal: the seasonal one
      {t1, s1, 5.5, 5.0, 6.0, "no"},  // larger, but below the display maximum
  }};
  for (const Case& c : cases) {
    std::array<double, 77> sall{};
    if (c.tdpk != NOTSET) sall[c.tdpk] = c.vtd;
    if (c.spk != NOTSET) sall[c.spk] = c.vs;
    hvtest::Capture udg(48);
    mxpeak(sall.data(), g.tdidx.data(), c.tdpk, g.ntdfreq, g.sidx.data(), c.spk, g.nsfreq,
           c.smax, udg.unit(), "spcsa");
    EXPECT_EQ(udg.text(), std::string("spcsa.dom: ") + c.want + "\n");
  }
}

// The stored synthetic series (tests/fixtures/spectrum/mkspec.py, one draw
// each) with the default settings: AR spectra of order 30 in decibels on
// both grids, the visual test, the summary keys, the Tukey spectrum and
// the AR peak test with the peak codes.
class Synthetic : public Visual {
 protected:
  struct Result {
    int ntd = -1, ns = -1;
    std::string keys;
    double ptd = 0.0;
    std::array<double, 7> ps{};
    Pkcodes codes;
  };
  Result run(const std::string& file) {
    std::ifstream f(std::string(HV_FIXTURES) + "/spectrum/" + file);
    std::array<double, PLEN + 1> x{};
    int n = 0;
    double v = 0.0;
    while (f >> v) x[static_cast<std::size_t>(++n)] = v;
    EXPECT_GE(n, 120);
    const Spcgrd& g = spcgrd;
    std::array<double, 62> s61{};
    std::array<double, 77> sall{};
    bool ok = true;
    spcarm(x.data(), s61.data(), g.dspfrq.data(), 0.0, 1, n, 61, 12, spcopt.spcmxa, true, ok);
    spcarm(x.data(), sall.data(), g.allfrq.data(), 0.0, 1, n, g.nspecfreq, 12, spcopt.spcmxa,
           true, ok);
    EXPECT_TRUE(ok);
    Result r;
    check(s61.data(), sall.data(), spcopt.spcsig, true, r.ntd, r.ns);
    hvtest::Capture udg(49);
    iounit.udgunt = udg.unit();
    svpeak(s61.data(), sall.data(), 1, 0, g.tdidx.data(), g.tdlow.data(), g.tdupp.data(),
           g.ntdfreq, g.sidx.data(), g.slow.data(), g.supp.data(), g.nsfreq, false, true, true);
    iounit.udgunt = 0;
    r.keys = udg.text();
    std::array<double, PTKYSP + 1> ts{};
    int m = 0;
    spctky(x.data(), n, 12, ts.data(), m, r.ptd, r.ps.data());
    std::array<double, PARFRQ + 1> ws{}, wf{};
    std::array<int, 7> tp{}, sp{};
    std::array<double, 7> tpr{}, spr{};
    int nt = 0, nsp = 0;
    spcarp(x.data(), n, 12, ws.data(), wf.data(), tp.data(), nt, tpr.data(), sp.data(), nsp,
           spr.data(), false);
    pkcode(spr.data(), tpr.data(), r.ps.data(), r.ptd, r.codes);
    return r;
  }
  static bool has(const std::string& text, const std::string& line) {
    return text.find(line + "\n") != std::string::npos;
  }
};

TEST_F(Synthetic, SeasonalCosine) {
  Result r = run("seasonal.dat");
  EXPECT_EQ(r.ns, 1);
  EXPECT_EQ(r.ntd, 0);
  EXPECT_TRUE(has(r.keys, "spcori.s.dom: s1")) << r.keys;  // the peak at position 11
  EXPECT_TRUE(has(r.keys, "spcori.dom: s1")) << r.keys;
  EXPECT_GT(r.ps[1], 0.99);
  EXPECT_EQ(r.codes[1], "AT");
}

TEST_F(Synthetic, TradingDayCosine) {
  Result r = run("tradingday.dat");
  EXPECT_EQ(r.ntd, 1);
  EXPECT_EQ(r.ns, 0);
  EXPECT_TRUE(has(r.keys, "spcori.t.dom: t1")) << r.keys;  // the peak at position 44
  EXPECT_TRUE(has(r.keys, "spcori.dom: t1")) << r.keys;
  EXPECT_GT(r.ptd, 0.99);
  EXPECT_EQ(r.codes[7], "AT");
}

TEST_F(Synthetic, WhiteNoiseOfOrderTen) {
  spcopt.spcmxa = 10;
  Result r = run("noise.dat");
  EXPECT_EQ(r.ns, 0);
  EXPECT_EQ(r.ntd, 0);
}

// The dominant positions themselves: smpeak returns the full-grid
// position of the group's peak.
TEST_F(Synthetic, DominantPositions) {
  const Spcgrd& g = spcgrd;
  for (auto [file, group, pos] : {std::tuple{"seasonal.dat", 1, 11}, std::tuple{"tradingday.dat", 0, 44}}) {
    std::ifstream f(std::string(HV_FIXTURES) + "/spectrum/" + file);
    std::array<double, PLEN + 1> x{};
    int n = 0;
    double v = 0.0;
    while (f >> v) x[static_cast<std::size_t>(++n)] = v;
    std::array<double, 62> s61{};
    std::array<double, 77> sall{};
    bool ok = true;
    spcarm(x.data(), s61.data(), g.dspfrq.data(), 0.0, 1, n, 61, 12, NOTSET, true, ok);
    spcarm(x.data(), sall.data(), g.allfrq.data(), 0.0, 1, n, g.nspecfreq, 12, NOTSET, true, ok);
    std::array<double, 62> srt = s61;
    srtdp(61, srt.data());
    double star = (srt[61] - srt[1]) / 52.0;
    int got = group == 0 ? smpeak(sall.data(), 0, g.tdidx.data(), g.tdlow.data(), g.tdupp.data(),
                                  g.ntdfreq, star, srt[31], 0, "spcori")
                         : smpeak(sall.data(), 1, g.sidx.data(), g.slow.data(), g.supp.data(),
                                  g.nsfreq, star, srt[31], 0, "spcori");
    EXPECT_EQ(got, pos) << file;
  }
}

}  // namespace
