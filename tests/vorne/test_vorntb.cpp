// The signal-extraction module's components into the program's tables,
// with the module's results set directly: the scale and forecast stretch
// (vornsc), the tables and save files (vorntb), and the save files of the
// component models and filters (savmdc, svflt, svfltd, savwkf).
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <string>
#include <vector>

#include "capture.h"
#include "core/runrec.h"
#include "e2e_util.h"
#include "hvlimits.h"
#include "input/gtinpt.h"
#include "output/tblcat.h"
#include "records/adjopt.h"
#include "records/frcopt.h"
#include "records/optrec.h"
#include "records/rgmodel.h"
#include "records/serarr.h"
#include "records/serdsc.h"
#include "records/serspn.h"
#include "records/tslcmp.h"
#include "records/vrnhst.h"
#include "records/vrnres.h"
#include "results/savvrn.h"
#include "vorne/vorntb.h"

namespace {

constexpr int kObs = 36, kFc = 12, kE = kObs + kFc;

double seas(int t) { return 100.0 + 5.0 * std::sin(0.5235987755982988 * t); }  // percent
double trend(int t) { return 200.0 + t; }

// 36 months from 1990.Jan with 12 forecasts: the module's results as
// putres leaves them (factors in percent, forecasts in their vectors; the
// stochastic seasonal over the observations and forecasts, its forecast
// vector 1411 with a calendar effect of 3 % that the seasonal never has).
class Vorntb : public hvtest::MessageTest {
 protected:
  void SetUp() override {
    MessageTest::SetUp();
    hv::set_defaults();
    hv::tblflg.prttab.fill(false);
    hv::tblflg.savtab.fill(false);
    hv::sermap.speriod = 12;
    hv::sermap.yrpos1 = 1990;
    hv::sermap.ybeg = {1990, 1};
    hv::rgmdsc.sp = 12;
    hv::rgmdsc.mspbeg = {1990, 1};
    hv::rgmdsc.mspend = {1992, 12};
    hv::rgmdsc.nspobs = kObs;
    hv::extpos = {1, 1, kObs, kE};
    hv::adjopt.tslmod = 0;
    hv::trnopt.trnpow = 0.0;
    hv::savfmt.prec = 15;
    hv::savfmt.width = 22;
    hv::savfmt.fmt = "(sp,e22.15)";
    hv::rgefkd = hv::Rgefkd{};
    for (auto& k : hv::rgefkd.kind) k = 0;
    hv::vrnres = hv::Vrnres{};
    hv::vrnhst = hv::Vrnhst{};
    auto& r = hv::vrnres;
    for (int t = 1; t <= kE; ++t) r.r1201[t] = seas(t);
    for (int t = 1; t <= kObs; ++t) {
      r.r1312[t] = 101.0;
      r.r1313[t] = 99.0;
      r.r1310[t] = trend(t);
      r.r1309[t] = trend(t) * 1.01;
      hv::serarr.a1[t] = r.r1309[t] * seas(t) / 100.0;
    }
    for (int k = 1; k <= kFc; ++k) {
      r.r1411[k] = seas(kObs + k) * 1.03;
      r.r1412[k] = 100.0;
      r.r1413[k] = 100.0;
      r.r1410[k] = trend(kObs + k);
      r.r1409[k] = trend(kObs + k) * 1.01;
      hv::serarr.a1[kObs + k] = r.r1409[k] * seas(kObs + k) / 100.0;
    }
    for (int t = 1; t <= kE; ++t) r.r1311[t] = seas(t);  // over the forecasts too
    r.n1409 = r.n1410 = r.n1411 = r.n1412 = r.n1413 = kFc;
    for (int f : {hv::VF1201, hv::VF1312, hv::VF1313, hv::VF1311, hv::VF1310, hv::VF1309, hv::VF1409,
                  hv::VF1410, hv::VF1411, hv::VF1412, hv::VF1413})
      hv::vrnhst.vrnflg[static_cast<std::size_t>(f)] = 1;
    for (auto& l : hv::vrnhst.vrnlen) l = hv::NOTSET;
    hv::fnames.outnm = (dir.path() / "v").string();
    hv::filpool.nout = static_cast<int>(hv::fnames.outnm.size());
    hv::fnames.outnm.resize(hv::PFILNM, ' ');
    hv::pgtext.sername = "v" + std::string(63, ' ');
    hv::pgctl.snmlen = 1;
  }
  void TearDown() override {
    hv::set_defaults();
    hv::extpos = hv::Extpos{};
    hv::adjopt = hv::Adjopt{};
    hv::vrnres = hv::Vrnres{};
    hv::vrnhst = hv::Vrnhst{};
    hv::rgefkd = hv::Rgefkd{};
    MessageTest::TearDown();
  }
  static void save(std::initializer_list<int> t) {
    for (int k : t) hv::tblflg.savtab[static_cast<std::size_t>(k)] = true;
  }
  std::vector<double> file(const std::string& ext) const { return hvtest::values(dir.read("v." + ext)); }
  hvtest::TempDir dir;
};

TEST_F(Vorntb, ScaleAndForecastStretch) {
  for (int mode : {0, 1}) {
    SCOPED_TRACE(mode);
    SetUp();
    hv::rgefkd.kind[hv::EKSEAS] = 1;
    const double e = mode == 1 ? 2.0 : 1.02;  // the seasonal regression effect
    for (int t = 1; t <= kE; ++t) hv::serarr.rgfac[hv::EKSEAS][t] = e;
    hv::vornsc(mode, 12);
    const auto& r = hv::vrnres;
    const double f = mode == 1 ? 1.0 : 0.01;
    for (int t = 1; t <= kE; ++t) {
      const double s = seas(t) * f;
      EXPECT_NEAR(r.r1201[t], mode == 1 ? s + e : s * e, 1e-12) << t;
      EXPECT_NEAR(r.r1311[t], mode == 1 ? s + e : s * e, 1e-12) << t;
      const double sa = trend(t) * 1.01;
      EXPECT_NEAR(r.r1309[t], mode == 1 ? sa - e : sa / e, 1e-10) << t;
      EXPECT_NEAR(r.r1310[t], trend(t), 1e-12) << t;
      EXPECT_NEAR(r.r1312[t], (t <= kObs ? 101.0 : 100.0) * f, 1e-12) << t;
      EXPECT_NEAR(r.r1313[t], (t <= kObs ? 99.0 : 100.0) * f, 1e-12) << t;
    }
  }
}

// A short series: the module made fewer forecasts than the run has
// forecast positions; the stretch copies those it made and leaves the
// later positions as they were.
TEST_F(Vorntb, FewerModuleForecastsThanPositions) {
  auto& r = hv::vrnres;
  const int n = kFc - 3;
  r.n1409 = r.n1410 = r.n1411 = r.n1412 = r.n1413 = n;
  for (int t = kObs + n + 1; t <= kE; ++t) r.r1309[t] = r.r1310[t] = r.r1201[t] = 0.0;
  hv::vornsc(0, 12);
  for (int k = 1; k <= kFc; ++k) {
    const int t = kObs + k;
    SCOPED_TRACE(k);
    EXPECT_NEAR(r.r1310[t], k <= n ? trend(t) : 0.0, 1e-12);
    EXPECT_NEAR(r.r1309[t], k <= n ? trend(t) * 1.01 : 0.0, 1e-10);
    EXPECT_NEAR(r.r1201[t], k <= n ? seas(t) * 0.01 : 0.0, 1e-12);
  }
}

// The tables read back from their save files over the saved span.
TEST_F(Vorntb, TablesOverTheSavedSpan) {
  hv::tblflg.appfct = true;
  save({349, 351, 352, 353, 354, 355, 357, 358, 359, 360, 366, 361, 362, 364});
  hv::vornsc(0, 12);
  hv::vorntb(false);
  ASSERT_FALSE(hv::runctl.errflg) << err.text();
  EXPECT_EQ(hv::adjopt.tblprt, hv::Adjopt{}.tblprt);
  const std::vector<double> s10 = file("s10"), pss = file("pss"), s11 = file("s11"), s12 = file("s12"),
                            s18 = file("s18");
  ASSERT_EQ(s10.size(), static_cast<std::size_t>(kE));
  for (int t = 1; t <= kE; ++t) {
    const auto i = static_cast<std::size_t>(t - 1);
    EXPECT_NEAR(s10[i], seas(t) / 100.0, 1e-12) << t;
    EXPECT_NEAR(pss[i], seas(t), 1e-10) << t;
    EXPECT_NEAR(s12[i], trend(t), 1e-10) << t;
    EXPECT_NEAR(s11[i], trend(t) * 1.01, 1e-10) << t;
    EXPECT_NEAR(s18[i], seas(t) / 100.0, 1e-12) << t;  // y / SA
    EXPECT_NEAR(hv::tslfin.safin[t], trend(t) * 1.01, 1e-10) << t;
  }
  EXPECT_NEAR(file("psi")[0], 101.0, 1e-10);
  EXPECT_NEAR(file("psc")[0], 99.0, 1e-10);
  EXPECT_FALSE(dir.exists("v.sta"));  // every ratio could be formed
  // The forecast tables from the date of the first forecast, forecast k
  // at the k-th date: the first at 1993.Jan, the last at 1993.Dec.
  for (const char* ext : {"sfd", "afd", "tfd"}) {
    SCOPED_TRACE(ext);
    const auto rows = hvtest::fields(dir.read(std::string("v.") + ext), 2);
    ASSERT_EQ(rows.size(), static_cast<std::size_t>(kFc));
    EXPECT_EQ(rows.front()[0], "199301");
    EXPECT_EQ(rows.back()[0], "199312");
    const double* v = ext[0] == 's' ? hv::vrnres.r1411.data() : ext[0] == 'a' ? hv::vrnres.r1409.data()
                                                                              : hv::vrnres.r1410.data();
    EXPECT_NEAR(std::stod(rows.front()[1]), v[1], 1e-9 * v[1]);
    EXPECT_NEAR(std::stod(rows.back()[1]), v[kFc], 1e-9 * v[kFc]);
  }
  EXPECT_NEAR(hvtest::values(dir.read("v.tfd")).front(), trend(kObs + 1), 1e-9);
  EXPECT_NEAR(hvtest::values(dir.read("v.sfd")).back(), seas(kE) * 1.03, 1e-9);
}

TEST_F(Vorntb, AdditivePercentTablesAreNotScaled) {
  hv::adjopt.tslmod = 1;
  save({352, 354});
  hv::vornsc(1, 12);
  hv::vorntb(false);
  ASSERT_FALSE(hv::runctl.errflg) << err.text();
  EXPECT_NEAR(file("pss")[0], seas(1), 1e-10);
  EXPECT_NEAR(file("psi")[0], 101.0, 1e-10);
}

// A series constant: the trend and SA tables without it, 350 and 356
// with it, 396 keeps it; the ratios of y less the constant.
TEST_F(Vorntb, SeriesConstant) {
  struct Case {
    double c;
    bool constant_tables;
  } cases[] = {{hv::DNOTST, false}, {50.0, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.c);
    SetUp();
    hv::priadj.prcnst = c.c;
    const double c0 = c.constant_tables ? c.c : 0.0;
    for (int t = 1; t <= kE; ++t) hv::serarr.a1[t] += c0;
    save({349, 350, 355, 356, 396, 366});
    hv::vornsc(0, 12);
    hv::vorntb(false);
    ASSERT_FALSE(hv::runctl.errflg) << err.text();
    EXPECT_EQ(dir.exists("v.stc"), c.constant_tables);
    EXPECT_EQ(dir.exists("v.sec"), c.constant_tables);
    EXPECT_NEAR(file("s12")[0], trend(1) - c0, 1e-10);
    EXPECT_NEAR(file("s11")[0], trend(1) * 1.01 - c0, 1e-10);
    EXPECT_NEAR(file("stl")[0], trend(1), 1e-10);
    if (c.constant_tables) {
      EXPECT_NEAR(file("stc")[0], trend(1), 1e-10);
      EXPECT_NEAR(file("sec")[0], trend(1) * 1.01, 1e-10);
    }
    EXPECT_NEAR(file("s18")[0], (hv::serarr.a1[1] - c0) / (trend(1) * 1.01 - c0), 1e-12);
    TearDown();
  }
}

TEST_F(Vorntb, WithoutSeasonalNoSeasonalTables) {
  hv::vrnhst.vrnflg[hv::VF1201] = 0;
  hv::vrnhst.vrnflg[hv::VF1411] = 0;
  save({351, 352, 387, 390, 362});
  hv::vornsc(0, 12);
  hv::vorntb(false);
  ASSERT_FALSE(hv::runctl.errflg) << err.text();
  for (const char* e : {"s10", "pss", "ssm", "sse", "sfd"}) EXPECT_FALSE(dir.exists(std::string("v.") + e)) << e;
}

// A zero in the series: the ratio tables with the total adjustment; a
// zero adjusted value under a zero series gives 1, under a non-zero one
// -999.0.
TEST_F(Vorntb, AdjustmentRatiosWithZeros) {
  hv::serarr.a1[3] = 0.0;
  hv::vrnres.r1309[5] = 0.0;
  hv::serarr.a1[5] = 0.0;
  hv::vrnres.r1309[7] = 0.0;
  save({366, 367});
  hv::vornsc(0, 12);
  hv::vorntb(false);
  ASSERT_FALSE(hv::runctl.errflg) << err.text();
  const std::vector<double> s18 = file("s18"), sta = file("sta");
  EXPECT_EQ(s18[2], 0.0);
  EXPECT_EQ(s18[4], 1.0);
  EXPECT_EQ(s18[6], -999.0);
  ASSERT_EQ(sta.size(), static_cast<std::size_t>(kObs));
  EXPECT_NEAR(sta[0], hv::serarr.a1[1] / hv::vrnres.r1309[1], 1e-12);
}

// Forcing tables 209, 217 and the rounded 210 of the forcing step.
TEST_F(Vorntb, ForcingTables) {
  hv::frcopt.frctyp = 1;
  hv::frcopt.frcufc = true;
  hv::frcopt.frcrnd = true;
  save({209, 210, 217});
  hv::vornsc(0, 12);
  for (int t = 1; t <= kE; ++t) {
    hv::vrnres.safin[t] = hv::vrnres.r1309[t] * 1.01;
    hv::vrnres.sarnd[t] = std::round(hv::vrnres.r1309[t]);
  }
  hv::vorntb(false);
  ASSERT_FALSE(hv::runctl.errflg) << err.text();
  EXPECT_EQ(file("saa").size(), static_cast<std::size_t>(kObs));
  EXPECT_EQ(file("rnd").size(), static_cast<std::size_t>(kObs));
  const std::vector<double> ffc = file("ffc");
  ASSERT_EQ(ffc.size(), static_cast<std::size_t>(kE));  // the forcing covers the forecasts
  EXPECT_NEAR(ffc[0], 1.0 / 1.01, 1e-12);
  hv::frcopt = hv::Frcopt{};
}

// A directory that cannot be written: the abort flag, and the table part
// given back.
TEST_F(Vorntb, FailedSaveGivesBackTheTablePart) {
  hv::fnames.outnm = (dir.path() / "no" / "such" / "v").string();
  hv::filpool.nout = static_cast<int>(hv::fnames.outnm.size());
  hv::fnames.outnm.resize(hv::PFILNM, ' ');
  hv::adjopt.tblprt = 3;
  save({349});
  hv::vornsc(0, 12);
  hv::vorntb(false);
  EXPECT_TRUE(hv::runctl.errflg);
  EXPECT_EQ(hv::adjopt.tblprt, 3);
  hv::runctl.errflg = false;
}

TEST_F(Vorntb, ComponentModelKeys) {
  auto& r = hv::vrnres;
  auto& h = hv::vrnhst;
  r.r2001[1] = 1.0;
  r.r2001[2] = 0.5;
  h.vrnlen[hv::VL2001] = 2;
  r.r2002[1] = 1.0;
  h.vrnlen[hv::VL2002] = 1;
  h.vrnsum[hv::VS2003] = 0.25;
  r.r2004[1] = 1.0;
  h.vrnlen[hv::VL2004] = 1;
  h.vrnsum[hv::VS2006] = 0.0;  // polynomials, no variance key
  h.vrnsum[hv::VS2009] = hv::DNOTST;  // no transitory: no keys at all
  h.vrnsum[hv::VS2010] = 0.5;
  save({369});
  hv::vorntb(false);
  ASSERT_FALSE(hv::runctl.errflg) << err.text();
  const std::string t = dir.read("v.mdc");
  EXPECT_EQ(t,
            "ntcnum:   2\n"
            "tcnum.001:  0.100000000000000E+01\n"
            "tcnum.002:  0.500000000000000E+00\n"
            "ntcden:   1\n"
            "tcden.001:  0.100000000000000E+01\n"
            "tcvar:  0.250000000000000E+00\n"
            "nsnum:   1\n"
            "snum.001:  0.100000000000000E+01\n"
            "irrvar:  0.500000000000000E+00\n");
  // No decomposition: every variance missing, no polynomial, no file
  // (not five keys holding the missing code).
  std::filesystem::remove(dir.path() / "v.mdc");
  for (auto& v : h.vrnsum) v = hv::DNOTST;
  for (auto& l : h.vrnlen) l = hv::NOTSET;
  hv::vorntb(false);
  ASSERT_FALSE(hv::runctl.errflg) << err.text();
  EXPECT_FALSE(dir.exists("v.mdc")) << dir.read("v.mdc");
}

TEST_F(Vorntb, FilterFiles) {
  // svflt of 120 weights: indexes 0 to -119.
  std::vector<double> w(2 * hv::PVFLTW, 0.0);
  for (int i = 0; i < 120; ++i) w[static_cast<std::size_t>(i)] = 0.5 / (i + 1);
  hv::svflt(1, 120, w.data(), 380, false, 1, "SA_Filter_Symetric");
  ASSERT_FALSE(hv::runctl.errflg) << err.text();
  std::vector<std::string> l = hvtest::lines(dir.read("v.faf"));
  ASSERT_EQ(l.size(), 122u);
  EXPECT_EQ(l[0], "index\tSA_Filter_Symetric");
  EXPECT_EQ(l[1], "-----\t" + std::string(22, '-'));
  EXPECT_EQ(l[2].substr(0, 2), "0\t");
  EXPECT_EQ(l[121].substr(0, 5), "-119\t");
  // svfltd: always 1201 lines.
  std::vector<double> f(hv::PVFRQ), v(2 * hv::PVFRQ, 1.0);
  for (int i = 0; i < hv::PVFRQ; ++i) f[static_cast<std::size_t>(i)] = i / 2400.0;
  hv::svfltd(f.data(), v.data(), 374, false, 1, "SA_Squ_Gain_Symetric");
  l = hvtest::lines(dir.read("v.gaf"));
  ASSERT_EQ(l.size(), 1203u);
  EXPECT_EQ(l[0], "freq\tSA_Squ_Gain_Symetric");
  EXPECT_EQ(l[1], std::string(22, '-') + "\t" + std::string(22, '-'));
  // A quarterly grid (401 points to 2 cycles a year, the rest left 0):
  // the rows past it carry the grid frequency i/200 and the value 0.
  for (int i = 0; i < hv::PVFRQ; ++i) {
    f[static_cast<std::size_t>(i)] = i <= 400 ? i / 200.0 : 0.0;
    v[static_cast<std::size_t>(i)] = i <= 400 ? 1.0 : 0.0;
  }
  hv::svfltd(f.data(), v.data(), 374, false, 1, "SA_Squ_Gain_Symetric");
  const auto grid = hvtest::fields(dir.read("v.gaf"), 2);
  ASSERT_EQ(grid.size(), 1201u);
  for (int i : {0, 1, 400, 401, 1200}) {
    SCOPED_TRACE(i);
    EXPECT_NEAR(std::stod(grid[static_cast<std::size_t>(i)][0]), i / 200.0, 1e-14);
    EXPECT_EQ(std::stod(grid[static_cast<std::size_t>(i)][1]), i <= 400 ? 1.0 : 0.0);
  }
  // savwkf with the SA and irregular filters only.
  auto& r = hv::vrnres;
  auto& h = hv::vrnhst;
  for (int k = 1; k <= 5; ++k) r.r2015[static_cast<std::size_t>(k)] = 0.1 * k;
  for (int k = 1; k <= 3; ++k) r.r2018[static_cast<std::size_t>(k)] = -0.1 * k;
  h.vrnlen[hv::VL2014 + 1] = 5;
  h.vrnlen[hv::VL2018] = 3;
  save({368});
  hv::vorntb(false);
  ASSERT_FALSE(hv::runctl.errflg) << err.text();
  l = hvtest::lines(dir.read("v.wkf"));
  ASSERT_EQ(l.size(), 7u);
  EXPECT_EQ(l[0], "lag\tSA_WK_Filter\tIRR_WK_Filter");
  EXPECT_EQ(l[1], "---\t" + std::string(23, '-') + "\t" + std::string(23, '-'));
  const std::vector<std::vector<std::string>> rows = hvtest::fields(dir.read("v.wkf"), 2);
  ASSERT_EQ(rows.size(), 5u);
  const std::vector<std::string>& last = rows[4];
  ASSERT_EQ(last.size(), 3u);
  EXPECT_EQ(last[0], "5");
  EXPECT_NEAR(std::stod(last[1]), 0.5, 1e-14);
  EXPECT_EQ(std::stod(last[2]), -999.0);  // the shorter filter past its weights
}

}  // namespace
