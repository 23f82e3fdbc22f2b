// Stage 11 of the signal extraction (the bias notes, the annual averages
// and their discrepancy measures, the opening of Part 4) and the
// forecasts in levels with their standard errors (fcstcm), on components
// set by hand in the levels record.  Expected figures are worked out from
// the definitions here (annual means of constant levels, the half-width
// of a log-normal band: 100 sinh(z s) / z).
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstdio>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "capture.h"
#include "records/serspn.h"
#include "records/vrnhst.h"
#include "records/vrnres.h"
#include "vorne/sigex.h"
#include "vorne/sxlvl.h"
#include "vorne/vrnpar.h"
#include "vorne/vrnstr.h"
#include "vorne/vssum.h"

namespace {

std::vector<std::string> lines(const std::string& t) {
  std::vector<std::string> l;
  std::istringstream s(t);
  for (std::string x; std::getline(s, x);) {
    while (!x.empty() && x.back() == ' ') x.pop_back();
    l.push_back(x);
  }
  return l;
}

bool has(const std::vector<std::string>& l, const std::string& s) {
  for (const auto& x : l)
    if (x == s) return true;
  return false;
}

std::string sp(int n) { return std::string(static_cast<std::size_t>(n), ' '); }

// A value of Gw.d in its fixed form (0.1 <= |v| < 10^d): F(w-4).(d-k) and
// four blanks, k the digits before the point.
std::string gf(int w, int d, double v) {
  const int k = static_cast<int>(std::floor(std::log10(std::fabs(v)))) + 1;
  char b[64];
  std::snprintf(b, sizeof b, "%*.*f", w - 4, d - k, v);
  return std::string(b) + sp(4);
}

// A year row of the annual averages, trailing blanks off.
std::string yrow(int y, double x, double sa, double tc) {
  std::string r = sp(4) + std::to_string(y) + sp(9) + gf(12, 4, x) + sp(9) + gf(12, 4, sa) + sp(10) + gf(12, 4, tc);
  while (r.back() == ' ') r.pop_back();
  return r;
}

// The numbers of the row of l that starts with its period h in (2x,i4).
std::vector<double> row(const std::vector<std::string>& l, int h, int skip) {
  char p[16];
  std::snprintf(p, sizeof p, "  %4d ", h);
  for (const auto& x : l) {
    if (x.rfind(p, 0) != 0) continue;
    if (skip-- > 0) continue;
    std::istringstream s(x);
    std::vector<double> v;
    int k;
    s >> k;
    for (double d; s >> d;) v.push_back(d);
    return v;
  }
  return {};
}

int count_prefix(const std::vector<std::string>& l, const std::string& p) {
  int n = 0;
  for (const auto& x : l)
    if (x.rfind(p, 0) == 0) ++n;
  return n;
}

class BiasStage : public ::testing::Test {
 protected:
  void SetUp() override {
    clear();
    cap.emplace(48);
    hv::vrnstr.prtunt = cap->unit();
  }
  void TearDown() override {
    cap.reset();
    clear();
  }
  static void clear() {
    hv::vrnrst();
    hv::vrnpar = hv::Vrnpar{};
    std::destroy_at(&hv::vrnres);
    std::construct_at(&hv::vrnres);
    hv::vrnhst = hv::Vrnhst{};
    hv::extpos = hv::Extpos{};
    hv::vssum = hv::Vssum{};
  }
  // A log model of nz monthly observations from (year, per) with fh
  // forecasts: constant levels x, sa, tc over the observations and the
  // forecast vectors (120 + 3 mq filled).
  hv::Sxctx model(int nz, int fh, int year, int per, double x, double sa, double tc, int bias) {
    hv::vrnstr.nz = nz;
    hv::vrnstr.nyer = year;
    hv::vrnstr.nper = per;
    hv::vrnpar.bias = bias;
    hv::Sxlvl& l = hv::sxlvl;
    for (int t = 1; t <= nz + fh; ++t) {
      const auto i = static_cast<std::size_t>(t);
      l.xl[i] = x;
      l.sa[i] = sa;
      l.tc[i] = tc + (t > nz ? 0.5 * t : 0.0);
    }
    l.nfc = 156;
    for (int k = 1; k <= l.nfc; ++k) {
      const auto i = static_cast<std::size_t>(k);
      l.fx[i] = x;
      l.fs[i] = sa;
      l.ft[i] = tc;
    }
    hv::Sxctx c;
    c.lam = 0;
    c.mq = 12;
    c.fh = fh;
    c.out = 0;
    return c;
  }
  std::vector<std::string> out() const { return lines(cap->text()); }
  std::optional<hvtest::Capture> cap;
};

TEST_F(BiasStage, BiasNotes) {
  const std::string l1 = "  SERIES OF LEVELS (INCLUDING FORECASTS) HAVE";
  struct Case {
    int bias;
    const char* what;  // nullptr: no note
    bool warn;
  } cases[] = {{-1, "  BEEN CORRECTED FOR BIAS IN LEVELS FOR EVERY YEAR.", true},
               {1, "  BEEN CORRECTED FOR BIAS IN OVERALL LEVEL.", false},
               {0, nullptr, false}};
  for (const Case& k : cases) {
    SCOPED_TRACE(k.bias);
    TearDown();
    SetUp();
    hv::Sxctx c = model(120, 24, 1990, 1, 101.0, 100.0, 100.0, k.bias);
    hv::sxbias(c);
    const auto l = out();
    EXPECT_EQ(has(l, l1), k.what != nullptr);
    if (k.what) {
      EXPECT_TRUE(has(l, k.what));
    }
    EXPECT_EQ(has(l, "  WARNING:"), k.warn);
    EXPECT_EQ(has(l, "           IF ANNUAL BIASES ARE LARGE, THIS CORRECTION MAY AFFECT"), k.warn);
    EXPECT_EQ(has(l, "           THE STOCHASTIC PROPERTIES OF THE DECOMPOSITION."), k.warn);
    // The annual averages whatever the correction, and Part 4 opens.
    EXPECT_TRUE(has(l, "   ANNUAL AVERAGES"));
    EXPECT_TRUE(has(l, " PART 4 : ESTIMATES OF THE COMPONENTS (LEVELS)"));
    EXPECT_TRUE(has(l, " ---------------------------------------------"));
    EXPECT_FALSE(has(l, "    THE SE ARE THOSE OF THE TOTAL ESTIMATION ERROR ="));
  }
}

TEST_F(BiasStage, AnnualAveragesAndTheDiscrepancyMeasures) {
  // Series 101, SA series and trend-cycle 100 over observations and
  // forecasts: every year differs by 1, one per cent of the level.
  hv::Sxctx c = model(120, 24, 1990, 1, 101.0, 100.0, 100.0, 0);
  hv::sxbias(c);
  const auto l = out();
  EXPECT_TRUE(has(l, "   ---------------"));
  EXPECT_TRUE(has(l, "   (including forecasting period)"));
  EXPECT_TRUE(has(l, sp(4) + "YEAR" + sp(11) + "SERIES" + sp(14) + "SA SERIES" + sp(12) + "TREND-CYCLE"));
  // 10 years of observations, 24 / 12 = 2 of forecasts and one more.
  EXPECT_EQ(count_prefix(l, "    19") + count_prefix(l, "    20"), 13);
  EXPECT_TRUE(has(l, yrow(1990, 101.0, 100.0, 100.0)));
  EXPECT_TRUE(has(l, yrow(2002, 101.0, 100.0, 100.0)));
  EXPECT_EQ(count_prefix(l, "    2003"), 0);
  std::string full = "  FULL PERIOD" + sp(4) + gf(12, 4, 101.0) + sp(9) + gf(12, 4, 100.0) + sp(10) + gf(12, 4, 100.0);
  while (full.back() == ' ') full.pop_back();
  EXPECT_TRUE(has(l, full));
  EXPECT_TRUE(has(l, "    AVERAGE VALUE OF ABSOLUTE"));
  EXPECT_TRUE(has(l, "    DIFFERENCES IN ANNUAL AVERAGES :"));
  EXPECT_TRUE(has(l, "    (in % of average level)"));
  EXPECT_TRUE(has(l, "    ADJUSTED SERIES :       1.00"));
  EXPECT_TRUE(has(l, "        TREND-CYCLE :       1.00"));
  EXPECT_DOUBLE_EQ(hv::vssum.daasa, 1.0);
  EXPECT_DOUBLE_EQ(hv::vssum.daatc, 1.0);
  EXPECT_DOUBLE_EQ(hv::vrnres.r1950, 1.0);
  EXPECT_DOUBLE_EQ(hv::vrnres.r1951, 1.0);
  EXPECT_EQ(hv::sxlvl.nyr2, 15);
  EXPECT_EQ(hv::sxlvl.nyf3, 5);
}

TEST_F(BiasStage, TheYearsTakenFromTheForecasts) {
  // The 13th year takes forecast steps 25 to 36: an SA forecast of 88
  // there (and 0 further on, never read) makes that year differ by 13.
  // D_sa = (12 + 13) / 13, A_sa = (12 100 + 88) / 13.
  hv::Sxctx c = model(120, 24, 1990, 1, 101.0, 100.0, 100.0, 0);
  for (int k = 25; k <= 36; ++k) hv::sxlvl.fs[static_cast<std::size_t>(k)] = 88.0;
  for (int k = 37; k <= 156; ++k) hv::sxlvl.fs[static_cast<std::size_t>(k)] = 0.0;
  c.out = 1;
  hv::sxbias(c);
  EXPECT_NEAR(hv::vssum.daasa, 100.0 * (25.0 / 13.0) / (1288.0 / 13.0), 1e-12);
  EXPECT_NEAR(hv::vrnres.r1950, hv::vssum.daasa, 1e-15);
  // Printing off: nothing on the report, the measures all the same.
  EXPECT_EQ(cap->text(), "");
  EXPECT_DOUBLE_EQ(hv::vssum.daatc, 1.0);
}

TEST_F(BiasStage, AStartInAprilSkipsTheFirstNineObservations) {
  // The skipped observations (series 500) count for nothing; the first
  // year printed is the next one; (129 - 9) / 12 + 2 + 1 = 13 years.
  hv::Sxctx c = model(129, 24, 1990, 4, 101.0, 100.0, 100.0, 0);
  for (int t = 1; t <= 9; ++t) hv::sxlvl.xl[static_cast<std::size_t>(t)] = 500.0;
  hv::sxbias(c);
  const auto l = out();
  EXPECT_EQ(count_prefix(l, "    1990"), 0);
  EXPECT_TRUE(has(l, yrow(1991, 101.0, 100.0, 100.0)));
  EXPECT_TRUE(has(l, yrow(2003, 101.0, 100.0, 100.0)));
  EXPECT_EQ(count_prefix(l, "    2004"), 0);
  EXPECT_DOUBLE_EQ(hv::vssum.daasa, 1.0);
}

TEST_F(BiasStage, NoAveragesInLevelsOrForAnnualSeries) {
  struct Case {
    int lam, mq;
  } cases[] = {{1, 12}, {0, 1}};
  for (const Case& k : cases) {
    SCOPED_TRACE(k.lam);
    TearDown();
    SetUp();
    hv::Sxctx c = model(120, 24, 1990, 1, 101.0, 100.0, 100.0, 1);
    c.lam = k.lam;
    c.mq = k.mq;
    hv::vssum.daasa = -3.0;
    hv::sxbias(c);
    const auto l = out();
    EXPECT_FALSE(has(l, "   ANNUAL AVERAGES"));
    EXPECT_EQ(hv::vssum.daasa, -3.0);
    EXPECT_EQ(hv::vrnres.r1950, 0.0);
    EXPECT_TRUE(has(l, " PART 4 : ESTIMATES OF THE COMPONENTS (LEVELS)"));
    EXPECT_EQ(has(l, "    THE SE ARE THOSE OF THE TOTAL ESTIMATION ERROR ="), k.lam == 1);
    EXPECT_EQ(has(l, "    REVISION ERROR AND FINAL ESTIMATION ERROR."), k.lam == 1);
    // The bias note belongs to a log model only.
    EXPECT_EQ(has(l, "  BEEN CORRECTED FOR BIAS IN OVERALL LEVEL."), k.lam == 0);
  }
}

TEST_F(BiasStage, LargeBiasNoteAndTheYearlyCorrectionsForecasts) {
  hv::Sxctx c = model(120, 24, 1990, 1, 101.0, 100.0, 100.0, -1);
  hv::sxlvl.bigrev = 1;
  hv::sxbias(c);
  const auto l = out();
  for (const char* s : {"  DIFFERENCES IN ANNUAL AVERAGES OF ORIGINAL SERIES,",
                        "  SA SERIES AND TREND-CYCLE ARE LARGE. TO AVOID DISTORSION OF",
                        "  THE STOCHASTIC PROPERTIES OF THE SERIES, IT SHOULD BE MODELLED",
                        "  IN LEVELS.", "  Halvorix-Vornes SHOULD BE RERUN WITH NO TRANSFORMATION."})
    EXPECT_TRUE(has(l, s)) << s;
  // Under the yearly correction the SA forecasts are the trend-cycle's
  // (100 + t / 2 here), the observations untouched.
  for (int t = 121; t <= 144; ++t) EXPECT_EQ(hv::sxlvl.sa[static_cast<std::size_t>(t)], 100.0 + 0.5 * t) << t;
  EXPECT_EQ(hv::sxlvl.sa[120], 100.0);
  // A model-only run: no averages, no SA forecasts replaced.
  TearDown();
  SetUp();
  hv::Sxctx m = model(120, 24, 1990, 1, 101.0, 100.0, 100.0, -1);
  m.noserie = 1;
  hv::sxbias(m);
  EXPECT_FALSE(has(out(), "   ANNUAL AVERAGES"));
  EXPECT_EQ(hv::sxlvl.sa[121], 100.0);
}

// ---------------------------------------------------------------------------
// fcstcm

class Fcstcm : public BiasStage {
 protected:
  static constexpr int NZ = 60;
  std::array<double, 200> x{}, tc{}, se{}, tr{}, sa{};
  std::array<double, 121> setc{}, sesa{}, sesea{}, setr{}, sefx{};
  hv::Fcsse e{setc.data(), sesa.data(), sesea.data(), setr.data(), sefx.data()};
  void fill(int nf) {
    hv::extpos.fobpos = 1;
    hv::extpos.lobpos = NZ;
    for (int h = 1; h <= nf; ++h) {
      const auto t = static_cast<std::size_t>(NZ + h);
      x[t] = std::log(100.0);
      tc[t] = 100.0;
      sa[t] = 100.0;
      se[t] = 110.0;
      tr[t] = 95.0;
      const auto i = static_cast<std::size_t>(h);
      setc[i] = sesa[i] = sesea[i] = setr[i] = sefx[i] = 0.01 * h;
    }
  }
  void run(int nf, int ntcd, int nsed, int ntrd, int trsw, double vu, int out = 0) {
    hv::fcstcm(x.data(), tc.data(), se.data(), tr.data(), sa.data(), ntcd, nsed, ntrd, trsw, NZ, nf,
               1.645, vu, out, e, cap->unit(), "TRANS               ");
  }
  // Level standard error of a value y (levels) with log standard error s.
  static double g(double y, double s) {
    return (std::exp(std::log(y) + 1.645 * s) - std::exp(std::log(y) - 1.645 * s)) / (2.0 * 1.645);
  }
};

TEST_F(Fcstcm, LevelStandardErrors) {
  fill(24);
  run(24, 3, 13, 2, 0, 0.5);
  const hv::Sxlvl& l = hv::sxlvl;
  // 100 sinh(0.01645) / 1.645, a little above 100 sigma.
  EXPECT_NEAR(l.setc[1], 100.0 * std::sinh(0.01645) / 1.645, 1e-12);
  EXPECT_NEAR(l.setc[1], 1.0000451, 1e-7);
  EXPECT_NEAR(l.sex[1], 1.0000451, 1e-7);
  EXPECT_NEAR(l.fxl[1], 100.0, 1e-12);
  EXPECT_NEAR(l.sese[5], g(1.10, 0.05), 1e-14);
  EXPECT_NEAR(l.setr[5], g(0.95, 0.05), 1e-14);
  EXPECT_NEAR(l.sesa[24], g(100.0, 0.24), 1e-12);
  // The host's forecast extensions: trend-cycle and SA as computed, the
  // seasonal times 100, the transitory on the ratio scale.
  EXPECT_DOUBLE_EQ(hv::vrnres.r2200[NZ + 1], l.setc[1]);
  EXPECT_DOUBLE_EQ(hv::vrnres.r2203[NZ + 2], l.sesa[2]);
  EXPECT_DOUBLE_EQ(hv::vrnres.r2201[NZ + 3], 100.0 * l.sese[3]);
  EXPECT_DOUBLE_EQ(hv::vrnres.r2202[NZ + 4], l.setr[4]);
}

TEST_F(Fcstcm, WhatEachComponentsPresenceGives) {
  struct Case {
    int ntcd, nsed, ntrd, trsw;
    double vu;
    bool tc, sa, se, tr;
  } cases[] = {
      {1, 13, 3, 0, 0.5, false, true, true, true},   // no trend-cycle: 1 + 3 + 0 >= 3
      {1, 13, 1, 0, 0.5, false, false, true, false}, // neither: SA fails too
      {3, 1, 3, 0, 0.5, true, true, false, true},    // no seasonal: no code 1258
      {3, 13, 3, 0, 1e-10, true, true, true, false}, // variance exactly 1e-10
      {3, 13, 1, 2, 0.5, true, true, true, false},   // trsw 2, no denominator
      {3, 13, 1, 1, 0.5, true, true, true, true},    // the quotient is transitory
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(::testing::Message() << k.ntcd << " " << k.nsed << " " << k.ntrd << " " << k.trsw << " " << k.vu);
    TearDown();
    SetUp();
    fill(24);
    run(24, k.ntcd, k.nsed, k.ntrd, k.trsw, k.vu);
    const hv::Sxlvl& l = hv::sxlvl;
    EXPECT_EQ(l.setc[3] > 0.0, k.tc);
    EXPECT_EQ(l.sesa[3] > 0.0, k.sa);
    EXPECT_EQ(l.sese[3] > 0.0, k.se);
    EXPECT_EQ(l.setr[3] > 0.0, k.tr);
    // Trend-cycle and SA always go to the host (zeros when absent), the
    // seasonal and transitory only when present.
    EXPECT_EQ(hv::vrnres.n2200 >= NZ + 24, true);
    EXPECT_EQ(hv::vrnres.n2203 >= NZ + 24, true);
    EXPECT_EQ(hv::vrnres.r2200[NZ + 3], l.setc[3]);
    EXPECT_EQ(hv::vrnres.n2201 >= NZ + 24, k.se);
    EXPECT_EQ(hv::vrnres.n2202 >= NZ + 24, k.tr);
  }
}

TEST_F(Fcstcm, ThePage) {
  struct Case {
    int ntrd, trsw;
    double vu;
    bool two;  // the table with the transitory column
  } cases[] = {{3, 0, 0.5, true}, {3, 0, 1e-10, true}, {1, 2, 0.5, true}, {1, 0, 0.5, false},
               {3, 1, 1e-11, false}};
  for (const Case& k : cases) {
    SCOPED_TRACE(::testing::Message() << k.ntrd << " " << k.trsw << " " << k.vu);
    TearDown();
    SetUp();
    fill(24);
    run(24, 3, 13, k.ntrd, k.trsw, k.vu);
    const auto l = out();
    EXPECT_TRUE(has(l, "   FORECAST OF STOCHASTIC SERIES AND COMPONENTS (LEVELS)"));
    EXPECT_TRUE(has(l, "   -----------------------------------------------------"));
    EXPECT_TRUE(has(l, " PERIOD" + sp(10) + "SERIES" + sp(24) + " TREND-CYCLE" + sp(20) + "ADJUSTED"));
    const hv::Sxlvl& s = hv::sxlvl;
    const std::vector<double> r1 = row(l, 1, 0);
    ASSERT_EQ(r1.size(), 6u);
    const double want[6] = {100.0, s.sex[1], 100.0, s.setc[1], 100.0, s.sesa[1]};
    for (int i = 0; i < 6; ++i) EXPECT_NEAR(r1[static_cast<std::size_t>(i)], want[i], 1e-3 * std::fabs(want[i])) << i;
    const std::vector<double> r2 = row(l, 2, 1);
    if (k.two) {
      EXPECT_TRUE(has(l, " PERIOD" + sp(20) + " SEASONAL FACTORS" + sp(17) + "TRANS. COMPONENT"));
      ASSERT_EQ(r2.size(), 4u);
      EXPECT_NEAR(r2[1], 100.0 * s.sese[2], 1e-3);
      EXPECT_NEAR(r2[3], s.setr[2], 1e-5);
    } else {
      EXPECT_TRUE(has(l, " PERIOD" + sp(13) + " SEASONAL FACTORS"));
      ASSERT_EQ(r2.size(), 2u);
      EXPECT_NEAR(r2[0], 110.0, 1e-9);
      EXPECT_NEAR(r2[1], 100.0 * s.sese[2], 1e-3);
    }
  }
  // Printing off: no page, the results all the same.
  TearDown();
  SetUp();
  fill(24);
  run(24, 3, 13, 3, 0, 0.5, 1);
  EXPECT_EQ(cap->text(), "");
  EXPECT_GT(hv::sxlvl.setc[1], 0.0);
}

TEST_F(Fcstcm, NoForecasts) {
  fill(24);
  for (int nf : {0, -3}) {
    run(nf, 3, 13, 3, 0, 0.5, 1);
    for (int h = 0; h <= hv::PVFH; ++h) EXPECT_EQ(hv::sxlvl.setc[static_cast<std::size_t>(h)], 0.0);
    EXPECT_LE(hv::vrnres.n2200, NZ);  // an empty range: nothing past the observations
    EXPECT_EQ(hv::vrnres.r2200[NZ + 1], 0.0);
  }
}

}  // namespace
