// The signal-extraction path of the composite and of a single series, with
// the module's results and the accumulators set directly: the indirect
// adjustment agr3s (factors as ratios of the accumulators, its E tables,
// forcing, rounding, heading and keys) and the forcing of the module's
// adjusted series (vornfr).
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "capture.h"
#include "composite/composite.h"
#include "core/runrec.h"
#include "e2e_util.h"
#include "hvlimits.h"
#include "input/gtinpt.h"
#include "output/tblcat.h"
#include "records/adjopt.h"
#include "records/cmpst.h"
#include "records/frcopt.h"
#include "records/optrec.h"
#include "records/rgmodel.h"
#include "records/serarr.h"
#include "records/serdsc.h"
#include "records/serspn.h"
#include "records/tslcmp.h"
#include "records/vrnres.h"
#include "tessel/force.h"

namespace {

using hv::cmpst;

constexpr int kObs = 48, kFc = 12, kE = kObs + kFc;
constexpr int kFill = 150;  // positions the fixtures fill, past every span used

bool has(const std::string& t, const std::string& s) { return t.find(s) != std::string::npos; }

int count(const std::string& t, const std::string& s) {
  int n = 0;
  for (std::size_t p = t.find(s); p != std::string::npos; p = t.find(s, p + 1)) ++n;
  return n;
}

// A seasonal pattern with a slow trend: positive everywhere.
double series(int t) { return 100.0 + 0.5 * t + 10.0 * std::sin(0.5235987755982988 * t); }
double sfac(int t) { return 1.0 + 0.08 * std::sin(0.5235987755982988 * t); }
double cfac(int t) { return 1.0 + 0.01 * ((t % 7) - 3); }

// A composite aggregate of 48 monthly observations from 1970.1 with 12
// forecasts: the accumulators as two components would leave them, the
// save files written in a temporary folder.
class Agr3s : public hvtest::MessageTest {
 protected:
  void SetUp() override {
    MessageTest::SetUp();
    hv::set_defaults();
    hv::sermap.speriod = 12;
    hv::sermap.yrpos1 = 1970;
    hv::sermap.ybeg = {1970, 1};
    hv::rgmdsc.sp = 12;
    hv::rgmdsc.mspbeg = {1970, 1};
    hv::rgmdsc.mspend = {1973, 12};
    hv::serspn.nbcst = 0;
    hv::serspn.nfcst = kFc;
    hv::serspn.nobfc = kE;
    hv::serspn.nall = kE;
    hv::extpos = {1, 1, kObs, kE};
    hv::adjopt.tslmod = 0;
    hv::adjopt.adjtyp = 0;
    hv::obsflg.fill(true);
    hv::serdsc.decpl = 0;
    hv::tblflg.prttab.fill(false);
    hv::tblflg.savtab.fill(false);
    hv::savfmt.prec = 15;
    hv::savfmt.width = 22;
    hv::savfmt.fmt = "(sp,e22.15)";
    cmpst.cmpsta = hv::CMPDIR;
    cmpst.cmpnf = kFc;
    cmpst.cmpnb = 0;
    cmpst.cmppos = {0, 1, 1, kObs, kE};
    cmpst.cmpbeg = {1970, 1};
    cmpst.cmpend = {1973, 12};
    cmpst.ncomp = 2;
    cmpst.cmplst.assign(2, hv::Cmpent{});
    cmpst.cmplst[0].op = 0;
    cmpst.cmplst[0].wt = 1.0;
    cmpst.cmplst[0].spf = "one.spc";
    cmpst.cmplst[1].op = 1;
    cmpst.cmplst[1].wt = 0.5;
    cmpst.cmplst[1].spf = "two.spc";
    for (int t = 1; t <= kFill; ++t) {
      const auto i = static_cast<std::size_t>(t);
      const double x = series(t);
      hv::cmpagg[i] = x;
      hv::cmppri[i] = x;
      hv::cmpadj[i] = x;
      hv::cmpcal[i] = x / cfac(t);
      hv::cmpsa[i] = x / cfac(t) / sfac(t);
      hv::cmpfsa[i] = hv::cmpsa[i] + 1.0;
      hv::cmpext[i] = x;
      hv::cmplsa[i] = x / 1.02;
      hv::cmpaoa[i] = x / 1.01;
      hv::serarr.a1[t] = x;
      hv::tslcmp.d11[t] = 7.0;  // the direct adjustment's
      hv::tslcmp.tal[t] = 8.0;
      hv::vrnres.r1309[t] = 5.0;
      hv::vrnres.r1310[t] = 6.0;
    }
    hv::fnames.outnm = (dir.path() / "t").string();
    hv::filpool.nout = static_cast<int>(hv::fnames.outnm.size());
    hv::fnames.outnm.resize(hv::PFILNM, ' ');
    hv::pgtext.sername = "total" + std::string(59, ' ');
    hv::pgctl.snmlen = 5;
    hv::runctl.dglvl = 2;
    hv::runctl.udgopn = true;
    hv::iounit.udgunt = udg.unit();
    hv::iounit.outunt = out.unit();
  }
  void TearDown() override {
    hv::set_defaults();
    hv::extpos = hv::Extpos{};
    hv::serspn = hv::Serspn{};
    hv::sermap = hv::Sermap{};
    hv::adjopt = hv::Adjopt{};
    hv::frcopt = hv::Frcopt{};
    MessageTest::TearDown();
  }
  static void save(std::initializer_list<int> tables) {
    for (int t : tables) hv::tblflg.savtab[static_cast<std::size_t>(t)] = true;
  }
  static void print(std::initializer_list<int> tables) {
    for (int t : tables) hv::tblflg.prttab[static_cast<std::size_t>(t)] = true;
  }
  std::vector<double> file(const std::string& ext) const { return hvtest::values(dir.read("t." + ext)); }
  // The first date of a save file.
  std::string first_date(const std::string& ext) const {
    const std::vector<std::string> l = hvtest::lines(dir.read("t." + ext));
    return l.size() > 2 ? l[2].substr(0, 6) : "";
  }

  hvtest::TempDir dir;
  hvtest::Capture udg{42};
  hvtest::Capture out{43};
};

TEST_F(Agr3s, FactorsAreRatiosOfTheAccumulators) {
  save({299, 300, 302, 290});
  hv::tblflg.appfct = true;
  hv::agr3s(false, {1970, 1}, true, "stamp");
  ASSERT_FALSE(hv::runctl.errflg) << err.text();
  EXPECT_EQ(cmpst.cmpsta, hv::CMPIND);
  // The direct results kept for the comparison: the moving-average ones.
  EXPECT_EQ(hv::serarr.srsext[kE], 7.0);
  EXPECT_EQ(hv::cmpdtr[1], 8.0);
  const std::vector<double> isf = file("isf"), ips = file("ips"), isa = file("isa");
  ASSERT_EQ(isf.size(), static_cast<std::size_t>(kE));  // forecasts appended
  ASSERT_EQ(isa.size(), static_cast<std::size_t>(kObs));
  for (int t = 1; t <= kE; ++t) {
    const auto i = static_cast<std::size_t>(t - 1);
    EXPECT_NEAR(isf[i], sfac(t), 1e-12) << t;
    EXPECT_NEAR(ips[i], 100.0 * sfac(t), 1e-10) << t;
    EXPECT_NEAR(hv::serarr.d18[t], cfac(t), 1e-12) << t;
    if (t <= kObs) {
      EXPECT_NEAR(isa[i], series(t) / cfac(t) / sfac(t), 1e-9) << t;
    }
  }
  EXPECT_EQ(file("ia3").size(), static_cast<std::size_t>(kObs));
  // No outlier effects left in a component: no outlier tables.
  EXPECT_FALSE(dir.exists("t.ils"));
  EXPECT_FALSE(dir.exists("t.iao"));
}

// The charts D 10.G and D 11.G: the factors (as percentages) over the
// observations and the year after them as far as the factors reach, the
// adjusted series over the observations.  Factors past the last forecast
// left in the array by an earlier adjustment (5000 here) are never
// charted: with three forecasts the chart ends with them.
TEST_F(Agr3s, ChartsOfTheFactorsAndTheAdjustedSeries) {
  struct Case {
    int nf;        // forecasts of the composite
    int points;    // points of D 10.G
    const char* last;  // last year of D 10.G
  };
  for (const Case& c : {Case{12, kObs + 12, "1974"}, Case{3, kObs + 3, "1974"}}) {
    SetUp();
    print({337, 338});
    hv::pgctl.pgflag = false;
    cmpst.cmpnf = c.nf;
    cmpst.cmppos = {0, 1, 1, kObs, kObs + c.nf};
    for (int t = kObs + c.nf + 1; t <= kFill; ++t) hv::tslcmp.d10[t] = 50.0;
    hvtest::Capture o1(44);
    hv::iounit.outunt = o1.unit();
    hv::agr3s(false, {1970, 1}, true, "stamp");
    ASSERT_FALSE(hv::runctl.errflg) << err.text();
    const std::string o = o1.text();
    const std::string f = " final indirect seasonal factors with one year forecasts\n ++++++++++I" +
                          std::string(static_cast<std::size_t>(c.points), '+') + "I\n";
    // The largest factor is 1.08 (sfac): 108.00 on the top scale line.
    EXPECT_TRUE(has(o, f + "     108.00I")) << c.nf << "\n" << o;
    EXPECT_TRUE(has(o, "\n                   1970  TO  " + std::string(c.last) + "\n")) << o;
    EXPECT_TRUE(has(o, " final indirect seasonally adjusted series\n ++++++++++I" +
                           std::string(static_cast<std::size_t>(kObs), '+') + "I\n"))
        << o;
    TearDown();
  }
}

// The charts only the moving-average indirect adjustment draws are
// answered by a NOTE each, on the output and error files, when requested.
TEST_F(Agr3s, ChartsOfTheMovingAverageAdjustmentAreAnsweredByANote) {
  print({334, 335, 336, 339, 340});
  hv::agr3s(false, {1970, 1}, true, "stamp");
  ASSERT_FALSE(hv::runctl.errflg) << err.text();
  for (const char* l : {"E 0.G", "G.3", "G.4", "D 12.G", "D 13.G"}) {
    const std::string n = std::string("NOTE: Cannot generate plot ") + l +
                          " since the indirect adjustment by the signal-extraction method has no such series.\n";
    EXPECT_EQ(count(out.text(), n), 1) << l << "\n" << out.text();
    EXPECT_EQ(count(err.text(), n), 1) << l;
  }
  EXPECT_EQ(count(out.text(), "++++++++++I"), 0) << out.text();
}

TEST_F(Agr3s, SignalExtractionDirectResultsAndKeys) {
  save({295});
  print({295});
  hv::pgctl.wide = false;
  hv::agr3s(false, {1970, 1}, false, "Dec 27, 2026  10.00.00");
  ASSERT_FALSE(hv::runctl.errflg) << err.text();
  EXPECT_EQ(hv::serarr.srsext[3], 5.0);
  EXPECT_EQ(hv::cmpdtr[kE], 6.0);
  EXPECT_TRUE(has(udg.text(), "indirect:      2\n")) << udg.text();
  const std::string o = out.text();
  EXPECT_TRUE(has(o, "1\n\n\n\n" + std::string(35, ' ') + "Halvorix-Vornes\n")) << o;
  EXPECT_TRUE(has(o, "\n      Seires Title- ")) << o;
  EXPECT_TRUE(has(o, "\n      Series No. total\n      Dec 27, 2026  10.00.00\n")) << o;
  EXPECT_TRUE(has(o, "      add            1.000       one.spc\n      sub            0.500       two.spc\n"))
      << o;
}

TEST_F(Agr3s, WideHeading) {
  print({295});
  hv::pgctl.wide = true;
  hv::agr3s(false, {1970, 1}, true, "stamp");
  EXPECT_TRUE(has(out.text(), "\n" + std::string(61, ' ') + "Halvorix-Vornes\n")) << out.text();
}

// The composite's indoutlier does not apply on this path: the outlier
// factor tables come whenever a component left such effects, and the
// indirect adjusted series keeps its level shifts.
TEST_F(Agr3s, OutlierFactorsWithoutIndoutlier) {
  for (bool iot : {true, false}) {
    SCOPED_TRACE(iot ? "indoutlier=yes" : "indoutlier=no");
    SetUp();
    cmpst.cmpiot = iot;
    cmpst.cmplsf = 1;
    cmpst.cmpaof = 1;
    save({341, 342, 302});
    hv::agr3s(false, {1970, 1}, true, "stamp");
    ASSERT_FALSE(hv::runctl.errflg) << err.text();
    const std::vector<double> ils = file("ils"), iao = file("iao"), isa = file("isa");
    ASSERT_EQ(ils.size(), static_cast<std::size_t>(kObs));
    for (std::size_t i = 0; i < ils.size(); ++i) {
      EXPECT_NEAR(ils[i], 1.02, 1e-12);
      EXPECT_NEAR(iao[i], 1.01, 1e-12);
      const int t = static_cast<int>(i) + 1;
      EXPECT_NEAR(isa[i], series(t) / cfac(t) / sfac(t), 1e-9);
    }
    TearDown();
  }
}

// E 5 and E 6 start at the second observation, E 6.R too without forcing.
TEST_F(Agr3s, ChangeTablesStartAtTheSecondObservation) {
  save({309, 310, 311, 312, 315, 316});
  hv::frcopt.frcrnd = true;
  hv::agr3s(false, {1970, 1}, true, "stamp");
  ASSERT_FALSE(hv::runctl.errflg) << err.text();
  for (const char* e : {"ie5", "ip5", "ie6", "ip6", "i6r", "ipr"}) {
    EXPECT_EQ(first_date(e), "197002") << e;
    EXPECT_EQ(file(e).size(), static_cast<std::size_t>(kObs - 1)) << e;
  }
  const std::vector<double> ie5 = file("ie5"), ip5 = file("ip5");
  EXPECT_NEAR(ie5[0], series(2) / series(1) - 1.0, 1e-12);
  EXPECT_NEAR(ip5[0], 100.0 * (series(2) / series(1) - 1.0), 1e-10);
  EXPECT_FALSE(dir.exists("t.i6a"));
}

// E 18: x / s, 1.0 where both are zero, -999.0 where only s is; the
// zero-or-negative flag brings E 18.B.
TEST_F(Agr3s, AdjustmentRatiosAndTheirFlag) {
  struct Case {
    const char* name;
    double x, s;   // at position 10
    double e18;
    bool total;    // E 18.B made
  } cases[] = {
      {"positive", 0.0, 0.0, 0.0, false},  // overwritten below: the plain ratio
      {"both zero", 0.0, 0.0, 1.0, false},
      {"zero adjusted value", 50.0, 0.0, -999.0, true},
      {"zero series", 0.0, 20.0, 0.0, true},
      {"negative series", -4.0, 2.0, -2.0, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SetUp();
    save({322, 323});
    const bool plain = std::string(c.name) == "positive";
    if (!plain) {
      hv::serarr.a1[10] = c.x;
      hv::cmpsa[10] = c.s;
      hv::cmpcal[10] = c.s == 0.0 ? 0.0 : hv::cmpcal[10];
    }
    hv::agr3s(false, {1970, 1}, true, "stamp");
    ASSERT_FALSE(hv::runctl.errflg) << err.text();
    const std::vector<double> e18 = file("i18");
    ASSERT_EQ(e18.size(), static_cast<std::size_t>(kE));  // to the later of L and E
    const double want = plain ? series(10) / (series(10) / cfac(10) / sfac(10)) : c.e18;
    EXPECT_NEAR(e18[9], want, 1e-12);
    EXPECT_EQ(dir.exists("t.ita"), c.total);
    TearDown();
  }
}

// Denton forcing without the forecasts: E' = L, and the positions after
// the last complete forcing year carry its correction.  The series ends
// in October, so its last year is not complete.
TEST_F(Agr3s, DentonWithoutForecasts) {
  const int nobs = 58;
  hv::extpos = {1, 1, nobs, nobs + kFc};
  cmpst.cmppos = {0, 1, 1, nobs, nobs + kFc};
  for (int t = 1; t <= kFill; ++t) hv::cmpagg[static_cast<std::size_t>(t)] = 1.05 * hv::cmpsa[static_cast<std::size_t>(t)];
  hv::frcopt.frctyp = 1;
  hv::frcopt.frcbeg = 1;
  hv::frcopt.frcufc = false;
  hv::frcopt.frcind = true;
  save({331, 348});
  hv::agr3s(false, {1970, 1}, true, "stamp");
  ASSERT_FALSE(hv::runctl.errflg) << err.text();
  const double* f = hv::tslfin.safin.data();
  const double* s = hv::tslcmp.d11.data();
  // The complete years reach their targets.
  for (int y = 0; y < 4; ++y) {
    double ft = 0.0, tt = 0.0;
    for (int t = 1 + 12 * y; t <= 12 * (y + 1); ++t) {
      ft += f[t];
      tt += hv::cmpagg[static_cast<std::size_t>(t)];
    }
    EXPECT_NEAR(ft, tt, 1e-8 * tt) << y;
  }
  for (int t = 49; t <= nobs; ++t) EXPECT_NEAR(f[t] - s[t], f[48] - s[48], 1e-10) << t;
  EXPECT_EQ(f[nobs + 1], s[nobs + 1]);  // not forced past E'
  EXPECT_EQ(file("iaa").size(), static_cast<std::size_t>(nobs));
  EXPECT_EQ(file("iff").size(), static_cast<std::size_t>(nobs));
  EXPECT_TRUE(has(udg.text(), "indforce: yes\n"));
}

// The forced changes start one period into the first forcing year, here
// April; the rounded changes with forcing too.
TEST_F(Agr3s, ForcedChangesStartInTheFirstForcingYear) {
  for (int t = 1; t <= kFill; ++t) hv::cmpagg[static_cast<std::size_t>(t)] = 1.05 * hv::cmpsa[static_cast<std::size_t>(t)];
  hv::frcopt.frctyp = 1;
  hv::frcopt.frcbeg = 4;
  hv::frcopt.frcrnd = true;
  save({313, 315});
  hv::agr3s(false, {1970, 1}, true, "stamp");
  ASSERT_FALSE(hv::runctl.errflg) << err.text();
  EXPECT_EQ(first_date("i6a"), "197005");
  EXPECT_EQ(first_date("i6r"), "197005");
}

TEST(E6aStart, SecondPositionOfTheFirstForcingYear) {
  struct Case {
    int p, first, sp, want;
  } cases[] = {
      {1, 1, 12, 2},    // January start, series from January
      {4, 1, 12, 5},    // April start
      {1, 7, 12, 14},   // series from July, years from January
      {7, 7, 12, 8},    // series and years from July
      {1, 12, 12, 14},  // series from December: its year begins at 13
      {12, 12, 12, 13},
      {2, 3, 4, 7},     // quarterly from the third quarter, years from Q2 (position 6)
  };
  for (const auto& c : cases)
    EXPECT_EQ(hv::e6astr(c.p, c.first, c.sp), c.want) << c.p << " " << c.first << " " << c.sp;
}

// Rounding: the indirect adjusted series is rounded (not the forced one);
// its residual seasonality is tested only when the aggregate was adjusted
// by the moving-average method.
TEST_F(Agr3s, RoundingAndItsSeasonalityTest) {
  for (bool ma : {true, false}) {
    SCOPED_TRACE(ma ? "ma" : "signal extraction");
    SetUp();
    const int before = count(udg.text(), "d11.f: ");
    hv::frcopt.frcrnd = true;
    save({332, 330});
    hv::agr3s(false, {1970, 1}, ma, "stamp");
    ASSERT_FALSE(hv::runctl.errflg) << err.text();
    const std::vector<double> irn = file("irn");
    ASSERT_EQ(irn.size(), static_cast<std::size_t>(kObs));
    for (int y = 0; y < 4; ++y) {
      double r = 0.0, x = 0.0;
      for (int t = 1 + 12 * y; t <= 12 * (y + 1); ++t) {
        r += irn[static_cast<std::size_t>(t - 1)];
        x += hv::tslcmp.d11[t];
        EXPECT_EQ(irn[static_cast<std::size_t>(t - 1)], std::round(irn[static_cast<std::size_t>(t - 1)]));
      }
      EXPECT_EQ(r, std::round(x)) << y;
    }
    // One residual-seasonality key set for D 11, one more for D 11.R.
    EXPECT_EQ(count(udg.text(), "d11.f: ") - before, ma ? 2 : 1) << udg.text();
    TearDown();
  }
}

// The module's adjusted series forced and rounded for a single series.
class Vornfr : public Agr3s {
 protected:
  void SetUp() override {
    Agr3s::SetUp();
    cmpst.cmpsta = 0;
    for (int t = 1; t <= kFill; ++t) {
      hv::vrnres.r1309[t] = series(t) / sfac(t);
      hv::serarr.a1[t] = 1.03 * series(t);
      hv::serarr.a18[t] = 1.02 * series(t);
      hv::serarr.a3p[t] = 1.01 * series(t);
      hv::serarr.d18[t] = cfac(t);
      hv::vrnres.sarnd[t] = -1.0;
    }
  }
  // The yearly totals of the forced series against those of the target.
  static void expect_totals(const std::vector<double>& target, int first, int years) {
    for (int y = 0; y < years; ++y) {
      double f = 0.0, x = 0.0;
      for (int t = first + 12 * y; t < first + 12 * (y + 1); ++t) {
        f += hv::vrnres.safin[t];
        x += target[static_cast<std::size_t>(t)];
      }
      EXPECT_NEAR(f, x, 1e-6 * x) << "year " << y;
    }
  }
};

TEST_F(Vornfr, NoneWithRoundingRoundsTheAdjustedSeries) {
  hv::frcopt.frcrnd = true;
  hv::vornfr(12, 0);
  ASSERT_FALSE(hv::runctl.errflg);
  for (int t = 1; t <= kE; ++t) EXPECT_EQ(hv::vrnres.safin[t], hv::vrnres.r1309[t]) << t;
  for (int y = 0; y < 4; ++y) {
    double r = 0.0, x = 0.0;
    for (int t = 1 + 12 * y; t <= 12 * (y + 1); ++t) {
      r += hv::vrnres.sarnd[t];
      x += hv::vrnres.r1309[t];
    }
    EXPECT_EQ(r, std::round(x));
  }
  EXPECT_EQ(hv::vrnres.sarnd[kObs + 1], -1.0);  // the rounding stops at L
}

TEST_F(Vornfr, TargetsOverTheForecasts) {
  struct Case {
    int target;
    double scale;  // target = scale * series, calendar factors removed for both
  } cases[] = {{0, 1.03}, {1, 1.02}, {2, 1.01}, {3, 1.01}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.target);
    SetUp();
    hv::frcopt.frctyp = 1;
    hv::frcopt.frctgt = c.target;
    hv::frcopt.frcbeg = 1;
    hv::frcopt.frcufc = true;
    hv::frcopt.frcrnd = true;
    hv::vornfr(12, 0);
    ASSERT_FALSE(hv::runctl.errflg) << err.text();
    std::vector<double> tgt(hv::PLEN + 1, 0.0);
    for (int t = 1; t <= kE; ++t)
      tgt[static_cast<std::size_t>(t)] = c.scale * series(t) / (c.target == 3 ? cfac(t) : 1.0);
    expect_totals(tgt, 1, 5);  // the forecast year too
    EXPECT_EQ(hv::vrnres.sarnd[kObs + 1], -1.0);
    EXPECT_NE(hv::vrnres.sarnd[kObs], -1.0);
    TearDown();
  }
}

// A monthly series from July with years from January: July to December
// take the correction of the first complete year's January.
TEST_F(Vornfr, DentonFromJulyCarriesTheFirstJanuaryBack) {
  const int pF = 7;
  hv::extpos = {7, 7, 66, 78};
  hv::frcopt.frctyp = 1;
  hv::frcopt.frcbeg = 1;
  hv::frcopt.frcufc = false;
  hv::vornfr(12, 0);
  ASSERT_FALSE(hv::runctl.errflg) << err.text();
  const double* f = hv::vrnres.safin.data();
  const double* s = hv::vrnres.r1309.data();
  for (int t = pF; t <= 12; ++t) EXPECT_NEAR(f[t] - s[t], f[13] - s[13], 1e-10) << t;
  std::vector<double> tgt(hv::PLEN + 1, 0.0);
  for (int t = 1; t <= kFill; ++t) tgt[static_cast<std::size_t>(t)] = hv::serarr.a1[t];
  expect_totals(tgt, 13, 4);
}

TEST_F(Vornfr, RegressionInTheIndirectStateSavesItsChangeTables) {
  hv::frcopt.frctyp = 2;
  hv::frcopt.frclam = 0.0;
  hv::frcopt.frcrho = 0.9;
  hv::frcopt.frcbeg = 1;
  hv::frcopt.frcmod = 0;
  save({346, 347});
  hv::vornfr(12, hv::CMPIND);
  ASSERT_FALSE(hv::runctl.errflg) << err.text();
  EXPECT_TRUE(dir.exists("t.cri"));
  EXPECT_TRUE(dir.exists("t.rri"));
  std::vector<double> tgt(hv::PLEN + 1, 0.0);
  for (int t = 1; t <= kE; ++t) tgt[static_cast<std::size_t>(t)] = hv::serarr.a1[t];
  expect_totals(tgt, 1, 5);
}

TEST_F(Vornfr, DentonNeedsMonthsOrQuarters) {
  hv::sermap.speriod = 6;
  hv::frcopt.frctyp = 1;
  hv::frcopt.frcbeg = 1;
  hv::vornfr(6, 0);
  EXPECT_TRUE(hv::runctl.errflg);
  EXPECT_TRUE(has(err.text(), "ERROR")) << err.text();
}

}  // namespace
