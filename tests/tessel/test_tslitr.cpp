// The B, C and D iterations and the final tables on series with known
// components: a linear (or constant) trend times or plus a stable
// seasonal pattern must come back as D 10 = S, D 11 = T, D 12 = T and a
// neutral irregular, up to the Henderson end weights' miss of a line.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "capture.h"
#include "core/runrec.h"
#include "records/cmpst.h"
#include "records/f2rec.h"
#include "records/tslcmp.h"
#include "records/adjopt.h"
#include "records/frcopt.h"
#include "records/optrec.h"
#include "records/serarr.h"
#include "records/serspn.h"
#include "output/tblcat.h"
#include "tessel/sfilt.h"
#include "tessel/tesselpt.h"
#include "tslfix.h"

using namespace hv;

namespace {

class Iterations : public tslfix::KernelTest {};

// Seasonal patterns: zero-sum pattern of period sp (additive), scaled.
double pat(int t, int sp) {
  static const double m[12] = {-3.0, -2.0, 4.0, 1.5, 0.5, -1.0, 2.0, 3.0, -2.5, 0.0, -1.5, -1.0};
  static const double q[4] = {-2.0, 3.0, 0.5, -1.5};
  const int k = (t - 1) % sp;
  return sp == 12 ? m[k] : q[k];
}

// The records of a run of the iterations on y(1..n): mode in force mode,
// one filter for every period, trendma L and the I/C ratio of the end
// weights ic.
void setup(int sp, int n, int mode, int sfcode, int L, double ic, int calopt) {
  tslfix::reset(sp, n, mode);
  adjopt.tslmdf = mode;
  adjopt.sfsum = sfcode;
  for (int k = 1; k <= PSP; ++k) adjopt.sfper[static_cast<std::size_t>(k)] = sfcode;
  adjopt.hendl = L;
  adjrea.trendic = ic;
  adjopt.calsig = adjopt.calopt = calopt;
  tblflg = Tblflg{};
  serarr = Serarr{};
  tslcmp = Tslcmp{};
  for (int t = 1; t <= n; ++t) obsflg[static_cast<std::size_t>(t)] = true;
}

void run_all() {
  tesselpt2(false, true, false, false);
  ASSERT_FALSE(runctl.errflg);
  tesselpt3(false);
  ASSERT_FALSE(runctl.errflg);
}

// Additive: T = 100 + 0.5 t, S zero-sum, 3x5 filters, trendic 0.001.
TEST_F(Iterations, AdditiveLineAndStableSeasonalComeBack) {
  struct Case {
    const char* name;
    int sp, years, L, calopt;
  } cases[] = {
      {"monthly, calendarsigma none", 12, 10, 13, 1},
      {"quarterly, calendarsigma none", 4, 8, 5, 1},
      {"monthly, calendarsigma signif", 12, 10, 13, 2},
      {"monthly, calendarsigma all", 12, 10, 13, 3},
      {"monthly, calendarsigma select", 12, 10, 13, 4},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const int n = c.sp * c.years;
    setup(c.sp, n, 1, SF3X5, c.L, 0.001, c.calopt);
    for (int t = 1; t <= n; ++t) serarr.a1[t] = serarr.b1[t] = 100.0 + 0.5 * t + pat(t, c.sp);
    run_all();
    double e10 = 0, e11 = 0, e12 = 0, e13 = 0;
    for (int t = 1; t <= n; ++t) {
      const double T = 100.0 + 0.5 * t;
      e10 = std::max(e10, std::fabs(tslcmp.d10[t] - pat(t, c.sp)));
      e11 = std::max(e11, std::fabs(tslcmp.d11[t] - T));
      e12 = std::max(e12, std::fabs(tslcmp.d12[t] - T));
      e13 = std::max(e13, std::fabs(tslcmp.d13[t]));
    }
    EXPECT_LT(e10, 1e-6);
    EXPECT_LT(e11, 1e-6);
    EXPECT_LT(e12, 1e-6);
    EXPECT_LT(e13, 1e-6);
    EXPECT_EQ(adjopt.tblprt, TPFINL);
    // D 16 is D 10 without calendar or prior factors, one year past the end.
    for (int t = 1; t <= n + c.sp; ++t) EXPECT_DOUBLE_EQ(tslcmp.d16[t], tslcmp.d10[t]);
  }
}

// The C and D iterations must not take the B branch of hendic: with a
// constant trend-cycle (an I/C ratio that cannot be measured) they choose
// the 23-term filter, where the B iteration keeps the 13-term one.
TEST_F(Iterations, ChoosesTheLongFilterAfterTheBIteration) {
  const int n = 120;
  setup(12, n, 1, SF3X5, 0, 3.5, 1);
  for (int t = 1; t <= n; ++t) serarr.a1[t] = serarr.b1[t] = 100.0 + pat(t, 12);
  run_all();
  EXPECT_EQ(adjopt.hlenus, 23);
}

// Multiplicative, constant T, S of mean 1: exact.
TEST_F(Iterations, MultiplicativeConstantTrend) {
  const int n = 120;
  setup(12, n, 0, SF3X5, 13, 0.001, 1);
  for (int t = 1; t <= n; ++t) serarr.a1[t] = serarr.b1[t] = 100.0 * (1.0 + pat(t, 12) / 100.0);
  run_all();
  for (int t = 1; t <= n; ++t) {
    EXPECT_NEAR(tslcmp.d10[t], 1.0 + pat(t, 12) / 100.0, 1e-9) << t;
    EXPECT_NEAR(tslcmp.d11[t], 100.0, 1e-9) << t;
    EXPECT_NEAR(tslcmp.d12[t], 100.0, 1e-9) << t;
    EXPECT_NEAR(tslcmp.d13[t], 1.0, 1e-9) << t;
  }
}

// Log-additive: T = 100 1.005^t, S of geometric mean 1.  The trend-cycle
// carries the bias factors: the annual level of D 10 (its centred 2 x 12
// average, which for a stable pattern is the arithmetic mean of the
// twelve factors at every position, ends included), times exp(s/2n) = 1
// (the irregular is 0).
TEST_F(Iterations, LogAdditiveBiasFactors) {
  const int n = 120;
  setup(12, n, 2, SF3X5, 13, 0.001, 1);
  auto S = [](int t) { return std::exp(pat(t, 12) / 100.0); };
  auto T = [](int t) { return 100.0 * std::pow(1.005, t); };
  for (int t = 1; t <= n; ++t) serarr.a1[t] = serarr.b1[t] = T(t) * S(t);
  run_all();
  double h = 0.0;
  for (int t = 1; t <= 12; ++t) h += S(t) / 12.0;
  ASSERT_GT(h, 1.0002);  // the arithmetic mean of factors of geometric mean 1
  for (int t = 1; t <= n; ++t) {
    EXPECT_NEAR(tslcmp.d10[t] / S(t), 1.0, 1e-9) << t;
    EXPECT_NEAR(tslcmp.d11[t] / T(t), 1.0, 1e-9) << t;
    EXPECT_NEAR(tslcmp.bias[t] / h, 1.0, 1e-9) << t;
    EXPECT_NEAR(tslcmp.d12[t] / (T(t) * h), 1.0, 1e-9) << t;
    EXPECT_NEAR(tslcmp.d13[t] * h, 1.0, 1e-9) << t;
  }
  // The later stages work multiplicatively on the exponentiated series.
  EXPECT_EQ(adjopt.tslmod, 0);
}

// type=trend: no seasonal factors, the adjusted series is the series.
TEST_F(Iterations, TrendTypeHasNeutralSeasonal) {
  const int n = 120;
  setup(12, n, 1, SF3X5, 13, 0.001, 1);
  adjopt.adjtyp = 2;
  for (int t = 1; t <= n; ++t) serarr.a1[t] = serarr.b1[t] = 100.0 + 0.5 * t + pat(t, 12);
  run_all();
  for (int t = 1; t <= n; ++t) {
    EXPECT_DOUBLE_EQ(tslcmp.d10[t], 0.0);
    EXPECT_DOUBLE_EQ(tslcmp.d11[t], serarr.a1[t]);
    EXPECT_DOUBLE_EQ(tslcmp.d16[t], 0.0);
  }
}

// Pseudo-additive with every January 0: the end factors are 0.
TEST_F(Iterations, PseudoAdditiveZeroInitialFactorStops) {
  const int n = 120;
  setup(12, n, 0, SF3X5, 13, 0.001, 1);
  adjopt.psadd = true;
  for (int t = 1; t <= n; ++t)
    serarr.a1[t] = serarr.b1[t] = (t - 1) % 12 == 0 ? 0.0 : 100.0 * (1.0 + pat(t, 12) / 100.0);
  tesselpt2(false, true, false, false);
  EXPECT_TRUE(runctl.errflg);
  const std::string want =
      " ERROR: Initial seasonal factor is equal to zero - cannot continue with\n"
      "        pseudo-additive seasonal adjustment.\n";
  EXPECT_NE(screen.text().find(want), std::string::npos) << screen.text();
  EXPECT_NE(err.text().find(want), std::string::npos) << err.text();
}

// Replacement of an extreme SI ratio by its four full-weight neighbours.
TEST_F(Iterations, ReplacementOfAnExtremeRatio) {
  const int sp = 12, n = 96;
  tslfix::reset(sp, n, 0);
  tslfix::Series si = tslfix::series(1.0), rep = tslfix::series(), w = tslfix::series(1.0);
  const double nb[4] = {1.02, 0.98, 1.01, 0.99};
  const int t = 3 + 4 * sp;  // March of year 5: two full-weight years each side
  si[t - 2 * sp] = nb[0];
  si[t - sp] = nb[1];
  si[t + sp] = nb[2];
  si[t + 2 * sp] = nb[3];
  si[t] = 1.4;
  w[t] = 0.5;
  tslprd(si.data(), rep.data(), w.data(), 1, n, sp);
  EXPECT_DOUBLE_EQ(si[t], (0.5 * 1.4 + 4.0) / 4.5);
  EXPECT_DOUBLE_EQ(rep[t], si[t]);
  EXPECT_DOUBLE_EQ(rep[t + 1], 1e17);
  // Fewer than four full-weight values: the mean of the period.
  tslfix::Series w0 = tslfix::series(0.0), s2 = tslfix::series(2.0);
  s2[1] = 4.0;
  tslprd(s2.data(), rep.data(), w0.data(), 1, 3 * sp, sp);
  EXPECT_DOUBLE_EQ(s2[1 + sp], 8.0 / 3.0);  // not (8/3 + 2 + 2)/3
}

}  // namespace

namespace {

// What this build does not adjust is refused in the program's one form:
// an ERROR line that names it, on the screen and in the error file, then
// the line that says what to do.
TEST_F(Iterations, RefusesWhatIsNotBuilt) {
  struct Case {
    const char* name;
    void (*set)();
    const char* names;
  } cases[] = {
      {"tesseleaster is done", [] { adjopt.tsleas = true; }, nullptr},
      {"tesselregression is done", [] { xrgopt.xregst = XRGSPC; }, nullptr},
      {"its AO identification is done", [] {
         xrgopt.xregst = XRGSPC;
         xrgopt.crxgiv = true;
       }, nullptr},
      {"its trading-day AIC test is done", [] {
         xrgopt.xregst = XRGSPC;
         xrgopt.xaictd = 1;
       }, nullptr},
      {"its Easter AIC test is done", [] {
         xrgopt.xregst = XRGSPC;
         xrgopt.xaceas = true;
       }, nullptr},
      {"its user AIC test is done", [] {
         xrgopt.xregst = XRGSPC;
         xrgopt.xacusr = true;
       }, nullptr},
      {"its user-defined mean is done", [] {
         xrgopt.xregst = XRGSPC;
         xrgopt.umgiv = true;
       }, nullptr},
      {"forcing and rounding are done", [] {
         frcopt.frctyp = 1;
         frcopt.frcrnd = true;
       }, nullptr},
      {"prior trading-day weights are done", [] { adjopt.pritd = 1; }, nullptr},
      {"none", [] {}, nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    tslfix::reset(12, 120, 0);
    xrgopt = Xrgopt{};
    frcopt = Frcopt{};
    adjopt.tsleas = false;
    adjopt.pritd = 0;
    runctl.errflg = false;
    c.set();
    const std::size_t s0 = screen.text().size(), e0 = err.text().size();
    const bool refused = tslref();
    EXPECT_EQ(refused, c.names != nullptr);
    EXPECT_EQ(runctl.errflg, c.names != nullptr);
    if (c.names != nullptr) {
      const std::string s = screen.text().substr(s0), e = err.text().substr(e0);
      for (const std::string& t : {s, e}) {
        EXPECT_NE(t.find(std::string(" ERROR: This build cannot yet do ") + c.names), std::string::npos) << t;
        EXPECT_NE(t.find(".\n        Remove the request and rerun.\n"), std::string::npos) << t;
      }
    }
  }
  xrgopt = Xrgopt{};
  frcopt = Frcopt{};
  adjopt.tsleas = false;
  adjopt.pritd = 0;
}

}  // namespace

namespace {

// The E and F stage after the iterations.  A constant trend-cycle cannot
// give the summary measures: the note names the trend component on the
// error file and, unless -q, the screen, and no F 2 or F 3 is printed.
TEST_F(Iterations, ConstantTrendCycleStopsTheSummaryMeasures) {
  for (const bool quiet : {false, true}) {
    SCOPED_TRACE(quiet);
    const int n = 120;
    setup(12, n, 0, SF3X5, 13, 0.001, 1);
    for (int t = 1; t <= n; ++t) serarr.a1[t] = serarr.b1[t] = 100.0 * (1.0 + pat(t, 12) / 100.0);
    run_all();
    // The Henderson filters leave a line within rounding; the constant is
    // made exact.
    for (int t = 1; t <= n; ++t) tslcmp.tal[t] = tslcmp.d12[t] = 100.0;
    tblflg.prttab[191] = tblflg.prttab[192] = true;
    hvtest::Capture out(42);
    iounit.outunt = out.unit();
    runctl.quiet = quiet;
    const std::size_t s0 = screen.text().size(), e0 = err.text().size();
    tesselef(false);
    runctl.quiet = false;
    iounit.outunt = 0;
    EXPECT_FALSE(runctl.errflg);
    const std::string s = screen.text().substr(s0), e = err.text().substr(e0);
    const std::string head =
        " NOTE: Seasonal adjustment diagnostics cannot be generated because \n"
        "       the series listed below have either a variance of zero or a \n"
        "       variance could not be computed:\n";
    EXPECT_NE(e.find(head), std::string::npos) << e;
    EXPECT_NE(e.find("       - the trend component.\n"), std::string::npos) << e;
    EXPECT_NE(e.find("       - the irregular component.\n"), std::string::npos) << e;
    EXPECT_EQ(e.find("NOTE", e.find("NOTE") + 1), std::string::npos);  // one block
    EXPECT_EQ(s.find("NOTE: Seasonal") == std::string::npos, quiet) << s;
    EXPECT_EQ(s.find("       - the trend component.\n") == std::string::npos, quiet) << s;
    EXPECT_EQ(out.text().find("F 2."), std::string::npos);
    EXPECT_EQ(out.text().find("F 3."), std::string::npos);
    // E 11 and E 18 of the exact decomposition: D 11 and D 16.
    for (int t = 1; t <= n; ++t) {
      EXPECT_NEAR(tslfin.e11[t], 100.0, 1e-9) << t;
      EXPECT_NEAR(tslfin.e18[t], tslcmp.d16[t], 1e-12) << t;
    }
  }
}

// A series with trend, seasonal and irregular for the stage's variants.
void noisy(int n) {
  setup(12, n, 0, SF3X5, 13, 3.5, 1);
  for (int t = 1; t <= n; ++t)
    serarr.a1[t] = serarr.b1[t] =
        (200.0 + 0.5 * t) * (1.0 + pat(t, 12) / 50.0) * (1.0 + 0.02 * std::sin(1.7 * t * t));
  run_all();
}

// The indirect adjustment of a composite (state 4) uses the indirect
// tables and keys throughout; a direct table flag prints nothing there.
TEST_F(Iterations, IndirectAdjustmentUsesTheIndirectTables) {
  const int n = 120;
  noisy(n);
  for (int t = 1; t <= n; ++t) cmpagg[t] = serarr.a1[t];
  serarr.d18.fill(1.0);
  cmpst.cmpsta = CMPIND;
  tblflg.prttab[121] = tblflg.prttab[191] = true;
  tblflg.savtab[325] = tblflg.savtab[326] = tblflg.savtab[191] = tblflg.savtab[192] = true;
  hvtest::Capture out(42), udg(43);
  iounit.outunt = out.unit();
  iounit.udgunt = udg.unit();
  runctl.udgopn = true;
  runctl.dglvl = 1;
  tesselef(false);
  cmpst.cmpsta = CMPNON;
  runctl.udgopn = false;
  runctl.dglvl = 0;
  iounit.outunt = iounit.udgunt = 0;
  ASSERT_FALSE(runctl.errflg);
  EXPECT_EQ(out.text(), "");
  const std::string k = "\n" + udg.text();
  for (const char* key : {"ichsd.e5: ", "ichsd.e6: ", "ichsd.e7: ", "ichsd.e8: ", "if2.a01:",
                          "if2.a12:", "if2.idseasonal: ", "if3.m01:", "if3.q:", "if3.qm2:",
                          "if3.fail:"})
    EXPECT_NE(k.find(std::string("\n") + key), std::string::npos) << key << "\n" << k;
  EXPECT_EQ(k.find("\nf2."), std::string::npos);
  EXPECT_EQ(k.find("\nchsd."), std::string::npos);
  // F 2.B's five shares of a span add up to 1; F 2.F's total is their sum.
  for (int s = 1; s <= 12; ++s)
    EXPECT_NEAR(f2rec.ib[s] + f2rec.cb[s] + f2rec.sb[s] + f2rec.pb[s] + f2rec.tdb[s], 1.0, 1e-12);
  EXPECT_NEAR(f2rec.vtot, f2rec.vi + f2rec.vc + f2rec.vs + f2rec.vp + f2rec.vtdh, 1e-12);
  EXPECT_EQ(adjopt.tblprt, TPREST);
}

// With the saves extended to the backcasts, E 18 is computed there by
// the same formula (no undefined value reaches the file); a zero adjusted
// value beside a nonzero series value gives -999 only where it lies.
TEST_F(Iterations, AdjustmentRatiosFromTheFirstBackcast) {
  const int n = 120;
  noisy(n);
  extpos = Extpos{1, 13, n, n};
  tblflg.appbct = true;
  tslcmp.d11[5] = 0.0;
  tesselef(false);
  tblflg.appbct = false;
  ASSERT_FALSE(runctl.errflg);
  for (int t = 1; t <= n; ++t) {
    if (t == 5) {
      EXPECT_EQ(tslfin.e18[t], -999.0);
      continue;
    }
    EXPECT_NEAR(tslfin.e18[t], serarr.a1[t] / tslcmp.d11[t], 1e-12) << t;
  }
}

}  // namespace

namespace {

// A user prior series is read only within the values it holds: a position
// past them (the series given, then run out to the end of the combined
// factors) is refused with an ERROR naming the series, never read.
TEST_F(Iterations, PriorFactorOutsideItsSeriesIsRefused) {
  tslfix::reset(12, 120, 0);
  const Priadj keep = priadj;
  priadj.ntmp = 24;
  priadj.tmpidx = 1;
  priadj.prfnob = 36;
  priadj.tmpnam.replace(0, 5, "promo");
  priadj.tmplen = 5;
  priadj.usrwrt = true;
  for (int i = 1; i <= 36; ++i) priadj.prtmp[static_cast<std::size_t>(i)] = 1.0 + i / 100.0;
  struct Case {
    int t;
    bool ok;
    double f;
  } cases[] = {{extpos.fbcpos, true, 1.01}, {extpos.fbcpos + 35, true, 1.36}, {extpos.fbcpos + 36, false, 0.0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.t);
    runctl.errflg = false;
    const std::size_t s0 = screen.text().size(), e0 = err.text().size();
    double f = 0.0;
    EXPECT_EQ(prifct(true, c.t, f), c.ok);
    EXPECT_EQ(runctl.errflg, !c.ok);
    if (c.ok) {
      EXPECT_DOUBLE_EQ(f, c.f);
    } else {
      const std::string s = screen.text().substr(s0), e = err.text().substr(e0);
      EXPECT_NE(s.find("\n ERROR: The temporary (promo) prior adjustment factors hold no value for\n"),
                std::string::npos)
          << s;
      EXPECT_NE(e.find("temporary (promo)"), std::string::npos) << e;
    }
  }
  priadj = keep;
  runctl.errflg = false;
}

}  // namespace
