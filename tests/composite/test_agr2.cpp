// The composite step at the end of an analysis: a component's series and
// results added into the accumulators (agr2 in a component run), the
// roughness measures (roughm) and the comparison of the direct and
// indirect adjustments of the aggregate (agr2 in state 4, table 296, its
// keys and log lines).
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "capture.h"
#include "composite/composite.h"
#include "core/runrec.h"
#include "hvlimits.h"
#include "input/gtinpt.h"
#include "output/prtfix.h"
#include "output/tblcat.h"
#include "records/adjopt.h"
#include "records/cmpst.h"
#include "records/logsw.h"
#include "records/optrec.h"
#include "records/rgmodel.h"
#include "records/serarr.h"
#include "records/serdsc.h"
#include "records/serspn.h"
#include "records/tslcmp.h"
#include "records/vrnhst.h"
#include "records/vrnres.h"

namespace {

using hv::cmpst;

void fill(hv::Serbuf& x, double v, int i1 = 1, int i2 = hv::PLEN) {
  for (int t = i1; t <= i2; ++t) x[static_cast<std::size_t>(t)] = v;
}

// A component of 36 monthly observations from 1970.1 with 12 forecasts.
class Agr2 : public hvtest::MessageTest {
 protected:
  void SetUp() override {
    MessageTest::SetUp();
    hv::set_defaults();
    hv::sermap.speriod = 12;
    hv::rgmdsc.sp = 12;
    hv::rgmdsc.mspbeg = {1970, 1};
    hv::rgmdsc.mspend = {1972, 12};
    hv::serspn.nbcst = 0;
    hv::serspn.nfcst = 12;
    hv::extpos = {1, 1, 36, 48};
    hv::adjopt.tslmod = 0;
    hv::adjopt.adjtyp = 0;
    hv::obsflg.fill(true);
    auto& s = hv::serarr;
    fill(s.srsext, 100.0);
    fill(s.a3, 90.0);
    fill(s.d18, 1.0);
    fill(s.a2, 1.0);
    for (auto& f : s.rgfac) fill(f, 1.0);
    for (hv::Serbuf* f : {&s.aolft, &s.lslft, &s.tclft}) fill(*f, 1.0);
    fill(hv::tslcmp.d11, 80.0);
    fill(hv::tslfin.safin, 81.0);
    fill(hv::tslfin.e1, 95.0);
    hv::vrnhst.vrnflg[hv::VF1309] = 0;
    hv::priadj.prfuse = 0;
    hv::priadj.nprm = 0;
    hv::fnames.specnm = "comp1" + std::string(hv::PFILNM - 5, ' ');
    hv::pgtext.sername = "comp1" + std::string(59, ' ');
    hv::pgctl.snmlen = 5;
    cmpst.cmpsta = hv::CMPACC;
  }
  void TearDown() override {
    hv::set_defaults();
    hv::extpos = hv::Extpos{};
    hv::serspn = hv::Serspn{};
    hv::sermap = hv::Sermap{};
    hv::rgefkd = hv::Rgefkd{};
    hv::adjopt = hv::Adjopt{};
    hv::vrnhst.vrnflg.fill(0);
    MessageTest::TearDown();
  }
  static void kinds(int ao, int ls, int tc, int usr) {
    hv::rgefkd.kind[hv::EKAO] = ao;
    hv::rgefkd.kind[hv::EKLS] = ls;
    hv::rgefkd.kind[hv::EKTC] = tc;
    hv::rgefkd.kind[hv::EKUSR] = usr;
    hv::rgefkd.rgnao = hv::rgefkd.rgnls = hv::rgefkd.ntccol = 1;
  }
  // The effects as a run leaves them: removed kinds in their factor
  // arrays, the AO, LS and TC kinds kept in the adjusted series in the
  // arrays of their own, every other array neutral (call after kinds).
  static void effects(double ao, double ls, double tc, double usr) {
    const double neutral = hv::adjopt.tslmod == 1 ? 0.0 : 1.0;
    auto put = [&](int e, hv::Serbuf& left, double v) {
      const int k = hv::rgefkd.kind[static_cast<std::size_t>(e)];
      fill(hv::serarr.rgfac[static_cast<std::size_t>(e)], k == 1 ? v : neutral);
      fill(left, k == -1 ? v : neutral);
    };
    put(hv::EKAO, hv::serarr.aolft, ao);
    put(hv::EKLS, hv::serarr.lslft, ls);
    put(hv::EKTC, hv::serarr.tclft, tc);
    fill(hv::serarr.rgfac[hv::EKUSR], hv::rgefkd.kind[hv::EKUSR] == 1 ? usr : neutral);
  }
  // Every position 1 .. 48 of x is v.
  static void expect_all(const std::array<double, hv::PLEN + 1>& x, double v, const char* what) {
    for (int t = 1; t <= 48; ++t)
      if (std::abs(x[static_cast<std::size_t>(t)] - v) > 1e-12) {
        ADD_FAILURE() << what << "(" << t << ") = " << x[static_cast<std::size_t>(t)] << ", not " << v;
        return;
      }
  }
};

// Multiplicative: the AO and the user effect are removed in the
// preadjustment, the LS and the TC are left in; weight 2, operator add.
TEST_F(Agr2, MultiplicativeKindsByRemoval) {
  kinds(1, -1, -1, 1);
  effects(1.25, 0.8, 1.6, 2.0);
  fill(hv::serarr.d18, 0.5);
  hv::serarr.d18[10] = 0.25;
  hv::serdsc.cmpop = 0;
  hv::serdsc.cmpwt = 2.0;
  hv::agr2(0, 0, false, {1970, 1}, true, true);
  EXPECT_EQ(err.text(), "");
  EXPECT_EQ(cmpst.cmpsta, hv::CMPSPN);
  EXPECT_EQ(cmpst.cmpsp, 12);
  EXPECT_EQ(cmpst.cmpend.year, 1972);
  EXPECT_EQ(cmpst.cmppos, (std::array<int, 5>{0, 1, 1, 36, 48}));
  expect_all(hv::cmpagg, 200.0, "cmpagg");
  expect_all(hv::cmppri, 180.0, "cmppri");
  expect_all(hv::cmpadj, 200.0 / (1.25 * 2.0), "cmpadj");  // B: AO and user out
  expect_all(hv::cmplsa, 200.0 / 0.8, "cmplsa");           // C: the LS left in
  expect_all(hv::cmpaoa, 200.0 / 1.6, "cmpaoa");           // D: the TC left in
  EXPECT_DOUBLE_EQ(hv::cmpcal[9], 80.0 / 0.5);             // E: B less the calendar factors
  EXPECT_DOUBLE_EQ(hv::cmpcal[10], 80.0 / 0.25);
  expect_all(hv::cmpsa, 160.0, "cmpsa");
  expect_all(hv::cmpfsa, 162.0, "cmpfsa");
  expect_all(hv::cmpext, 190.0, "cmpext");
  EXPECT_EQ(cmpst.cmplsf, 1);
  EXPECT_EQ(cmpst.cmpaof, 1);
  EXPECT_EQ(cmpst.cmpclf, 1);
  ASSERT_EQ(cmpst.ncomp, 1);
  EXPECT_DOUBLE_EQ(cmpst.cmplst[0].wt, 2.0);
  EXPECT_EQ(cmpst.cmplst[0].op, 0);
  EXPECT_EQ(cmpst.cmplst[0].spf, "comp1");
}

// Additive: the LS and the TC are removed, the AO left in, with prior
// factors; a summary adjustment takes B for E; equal calendar factors
// leave cmpclf; without maind nothing goes to cmpext; operator subtract.
TEST_F(Agr2, AdditiveSummaryWithPriorFactors) {
  hv::adjopt.tslmod = 1;
  hv::adjopt.adjtyp = 1;
  kinds(-1, 1, 1, 0);
  effects(5.0, -10.0, 3.0, 7.0);
  fill(hv::serarr.d18, 2.0);
  hv::priadj.prfuse = 1;
  fill(hv::serarr.a2, 4.0);
  hv::serdsc.cmpop = 1;
  hv::serdsc.cmpwt = 0.0;  // becomes 1.0
  hv::agr2(0, 0, false, {1970, 1}, true, false);
  EXPECT_DOUBLE_EQ(hv::serdsc.cmpwt, 1.0);
  expect_all(hv::cmpagg, -100.0, "cmpagg");
  expect_all(hv::cmpadj, -(100.0 + 10.0 - 3.0 - 4.0), "cmpadj");
  expect_all(hv::cmplsa, -100.0, "cmplsa");
  expect_all(hv::cmpaoa, -95.0, "cmpaoa");
  expect_all(hv::cmpcal, -103.0, "cmpcal");
  expect_all(hv::cmpext, 0.0, "cmpext");
  EXPECT_EQ(cmpst.cmplsf, 0);
  EXPECT_EQ(cmpst.cmpaof, 1);
  EXPECT_EQ(cmpst.cmpclf, 0);
}

// Permanent prior factors are left in the series the level shifts are
// taken from: C divides them out (cmplsf), B keeps them (no prior factors
// in use for the preadjustment here), and with nothing left in D is the
// series itself.
TEST_F(Agr2, PermanentPriorFactorsLeftIn) {
  kinds(1, 1, 1, 0);
  effects(1.25, 0.8, 1.6, 1.0);
  hv::priadj.nprm = 48;
  hv::priadj.prmidx = 1;
  hv::trnopt.nprtyp = 1;
  hv::priadj.usrwrt = true;
  for (int k = 1; k <= 48; ++k) hv::priadj.prprm[static_cast<std::size_t>(k)] = 1.25;
  hv::serdsc.cmpop = 0;
  hv::agr2(0, 0, false, {1970, 1}, true, true);
  EXPECT_EQ(err.text(), "");
  expect_all(hv::cmplsa, 100.0 / 1.25, "cmplsa");
  expect_all(hv::cmpadj, 100.0 / (1.25 * 0.8 * 1.6), "cmpadj");
  expect_all(hv::cmpaoa, 100.0, "cmpaoa");
  EXPECT_EQ(cmpst.cmplsf, 1);
  EXPECT_EQ(cmpst.cmpaof, 0);
  hv::priadj = hv::Priadj{};
  hv::trnopt = hv::Trnopt{};
}

// After the D tables of the moving averages the prior factors a2 carry
// the effects removed in the preadjustment beside the prior factors
// proper (here 1.5 x the AO 1.25 x the LS 0.9): B takes each effect out
// once, and K (cmpadk) takes out the prior factors and only the effects
// the final adjusted series leaves out (the AO, with final=ao), keeping
// the LS as D 11 does.  On the module's path a2 is the prior factors
// proper: B removes the effects and a2, K is B.
TEST_F(Agr2, PriorFactorsCarryingTheEffects) {
  struct Case {
    const char* what;
    bool ma;
    double a2, adj, adk;
  };
  for (const Case& c : {Case{"moving averages", true, 1.5 * 1.25 * 0.9, 100.0 / (1.5 * 1.25 * 0.9), 100.0 / (1.5 * 1.25)},
                        Case{"module", false, 1.5, 100.0 / (1.5 * 1.25 * 0.9), 100.0 / (1.5 * 1.25 * 0.9)}}) {
    SCOPED_TRACE(c.what);
    for (auto* a : hv::cmparrays()) a->fill(0.0);
    cmpst.cmpsta = hv::CMPACC;
    kinds(1, 1, 0, 0);
    effects(1.25, 0.9, 1.0, 1.0);
    hv::rgefkd.rgao = hv::rgefkd.rgls = 1;
    hv::rgefkd.nao = 1;
    hv::tslopt.fnlao = true;
    hv::priadj.prfuse = 1;
    fill(hv::serarr.a2, c.a2);
    hv::vrnhst.vrnflg[hv::VF1309] = c.ma ? 0 : 1;
    fill(hv::vrnres.r1309, 70.0);
    hv::serdsc.cmpop = 0;
    hv::agr2(0, 0, false, {1970, 1}, c.ma, c.ma);
    EXPECT_EQ(err.text(), "");
    expect_all(hv::cmpadj, c.adj, "cmpadj");
    expect_all(hv::cmpadk, c.adk, "cmpadk");
  }
  hv::tslopt = hv::Tslopt{};
}

// A component adjusted by the signal-extraction module: its adjusted
// series when the module gave one, else the NOTE and the composite
// abandoned.
TEST_F(Agr2, SignalExtractionComponent) {
  hv::serdsc.cmpop = 0;
  hv::vrnhst.vrnflg[hv::VF1309] = 1;
  fill(hv::vrnres.r1309, 70.0);
  hv::agr2(0, 0, false, {1970, 1}, false, false);
  expect_all(hv::cmpsa, 70.0, "cmpsa");
  EXPECT_EQ(cmpst.cmpsta, hv::CMPSPN);
  hv::vrnhst.vrnflg[hv::VF1309] = 0;
  hv::agr2(0, 0, false, {1970, 1}, false, false);
  EXPECT_EQ(cmpst.cmpsta, hv::CMPMIS);
  EXPECT_EQ(cmpst.ncomp, 1);
  EXPECT_EQ(err.text(),
            " NOTE: Aggregation cannot be done when VORNE cannot perform a signal\n"
            "       extraction on the data.\n");
  EXPECT_EQ(screen.text(), "");
}

// A component whose span ends one month earlier, or whose period
// differs: the ERROR in the error file only, nothing added.
TEST_F(Agr2, NonOverlappingSpan) {
  struct Row {
    int sp;
    hv::Date end;
  } rows[] = {{12, {1972, 11}}, {4, {1972, 12}}};
  for (const Row& r : rows) {
    SCOPED_TRACE(r.sp);
    hv::cmpagg.fill(0.0);
    cmpst.cmpsta = hv::CMPSPN;
    cmpst.cmpsp = r.sp;
    cmpst.cmpbeg = {1970, 1};
    cmpst.cmpend = r.end;
    hv::serdsc.cmpop = 0;
    hvtest::Capture e{42};
    hv::iounit.errunt = e.unit();
    hv::agr2(0, 0, false, {1970, 1}, true, true);
    EXPECT_EQ(cmpst.cmpsta, hv::CMPMIS);
    EXPECT_EQ(e.text(),
              " ERROR : Series comp1 has non-overlapping time span.\n"
              "         Aggregation not computed.\n");
    EXPECT_DOUBLE_EQ(hv::cmpagg[1], 0.0);
  }
  EXPECT_EQ(screen.text(), "");
}

// roughm on x = 100, 102, 101, 104, 103 against y = 100 .. 104: R1 is
// (4 + 1 + 9 + 1) / 4; R2 additive the mean square of q = 0, 1, -1, 1, -1
// (mean 0); multiplicative of q = x / y about its mean (worked by hand:
// 3.80855e-4 / 5).  An indirect series equal to y has R1 = 1.
TEST(Roughm, ClosedForms) {
  std::array<double, 6> x{0, 100, 102, 101, 104, 103}, y{0, 100, 101, 102, 103, 104};
  double r1 = 0, r1r = 0, r2 = -1, r2r = -1;
  hv::roughm(x.data(), y.data(), r1, r1r, r2, r2r, 1, 5, 1, false);
  EXPECT_DOUBLE_EQ(r1, 3.75);
  EXPECT_NEAR(r1r, 1.936492, 1e-6);
  EXPECT_EQ(r2, -1.0);  // untouched without R2
  hv::roughm(x.data(), y.data(), r1, r1r, r2, r2r, 1, 5, 1, true);
  EXPECT_NEAR(r2, 0.8, 1e-12);
  EXPECT_NEAR(r2r, 0.894427, 1e-6);
  hv::roughm(x.data(), y.data(), r1, r1r, r2, r2r, 1, 5, 0, true);
  EXPECT_NEAR(r2, 7.6171e-5, 1e-9);
  // Annual positions: the last three years are positions 3 .. 5.
  const hv::Cmprgh c = hv::cmpcmp(x.data(), y.data(), y.data(), y.data(), 1, 5, 1, 1, false);
  EXPECT_DOUBLE_EQ(c.v[0][2], 1.0);
  EXPECT_NEAR(c.v[0][4], 73.333333, 1e-5);
  EXPECT_NEAR(c.v[1][4], 48.360, 1e-3);
  EXPECT_DOUBLE_EQ(c.v[0][1], 5.0);  // (9 + 1) / 2
  EXPECT_NEAR(c.v[0][5], 80.0, 1e-12);
}

// The aggregate after its indirect adjustment: 48 observations from
// 1970.1 at positions 3 .. 50, the direct adjusted series alternating
// 100, 102 about the trend 101 and the indirect alternating 100, 101
// about 100.5 (additive): R1 4 and 1 (75 %), roots 2 and 1 (50 %), R2 1
// and 0.25, roots 1 and 0.5, over the full span and the last three years
// alike.
class Compare : public Agr2 {
 protected:
  void SetUp() override {
    Agr2::SetUp();
    hv::iounit.outunt = out.unit();
    hv::iounit.udgunt = udg.unit();
    hv::iounit.logunt = log.unit();
    hv::adjopt.tslmod = 1;
    hv::extpos = {1, 3, 50, 56};
    hv::serspn.nbcst = 2;
    hv::serspn.nfcst = 6;
    hv::serspn.nobfc = 54;
    hv::serspn.nall = 56;
    for (int t = 1; t <= 60; ++t) {
      const auto i = static_cast<std::size_t>(t);
      hv::serarr.srsext[i] = t % 2 ? 100.0 : 102.0;
      hv::tslcmp.d11[i] = t % 2 ? 100.0 : 101.0;
    }
    fill(hv::cmpdtr, 101.0);
    fill(hv::tslcmp.tal, 100.5);
    cmpst.cmpsta = hv::CMPIND;
    cmpst.ncomp = 3;
    cmpst.cmplst.resize(3);
    cmpst.cmpsvf = 12;
    cmpst.cmpsvb = 0;
    hv::serdsc.cmpop = hv::NOTSET;
  }
  void TearDown() override {
    hv::iounit.outunt = hv::iounit.udgunt = 0;
    hv::iounit.logunt = 8;
    Agr2::TearDown();
  }
  static void ask(bool print, bool save, bool log) {
    hv::tblflg.prttab[hv::TBLITT] = print;
    hv::tblflg.savtab[hv::TBLITT] = save;
    hv::logsw[hv::LSWITT] = log;
  }
  hvtest::Capture out{43}, udg{44}, log{45};
};

TEST_F(Compare, TableKeysAndLogWithR2) {
  ask(true, true, true);
  hv::agr2(0, 0, false, {1970, 1}, true, true);
  prtfix::expect_golden(out.text(), "indtest_r1r2.txt", "composite");
  EXPECT_EQ(udg.text(),
            "r1mse:             75.000         75.000\n"
            "r1rmse:            50.000         50.000\n"
            "r2mse:             75.000         75.000\n"
            "r2rmse:            50.000         50.000\n");
  EXPECT_EQ(log.text(),
            "\n" + std::string(35, ' ') + "Full Series   Last 3 Years\n"
            " R1 (MSE percent change)  :            75.000         75.000\n"
            " R1 (RMSE percent change) :            50.000         50.000\n"
            " R2 (MSE percent change)  :            75.000         75.000\n"
            " R2 (RMSE percent change) :            50.000         50.000\n"
            "\n");
  EXPECT_EQ(err.text(), "");
}

// The signal-extraction indirect adjustment (maind 0): R1 only.
TEST_F(Compare, R1OnlyWithoutMaind) {
  ask(true, true, true);
  hv::agr2(0, 0, false, {1970, 1}, true, false);
  prtfix::expect_golden(out.text(), "indtest_r1.txt", "composite");
  EXPECT_EQ(udg.text(),
            "r1mse:             75.000         75.000\n"
            "r1rmse:            50.000         50.000\n");
  EXPECT_EQ(log.text().find("R2"), std::string::npos) << log.text();
}

// Nothing asked: no table, key or log line; a flat direct adjusted series
// gives -999.0 for every percentage.
TEST_F(Compare, NothingAskedAndFlatDirect) {
  ask(false, false, false);
  hv::agr2(0, 0, false, {1970, 1}, true, true);
  EXPECT_EQ(out.text() + udg.text() + log.text(), "");
  cmpst.cmpsta = hv::CMPIND;
  fill(hv::serarr.srsext, 100.0);
  ask(false, true, true);
  hv::agr2(0, 0, false, {1970, 1}, true, true);
  EXPECT_EQ(udg.text(),
            "r1mse:           -999.000       -999.000\n"
            "r1rmse:          -999.000       -999.000\n"
            "r2mse:           -999.000       -999.000\n"
            "r2rmse:          -999.000       -999.000\n");
  EXPECT_NE(log.text().find(" R1 (MSE percent change)  :          -999.000       -999.000\n"),
            std::string::npos)
      << log.text();
}

// The state after the comparison: 5 when sliding spans, history or the
// spectral diagnostics follow, else 0; the component count goes whenever
// both re-run states are 0.  The aggregate's own extents are put back.
TEST_F(Compare, StateAndExtents) {
  struct Row {
    int sspst, histst;
    bool spc;
    int state, ncomp;
  } rows[] = {{0, 0, false, hv::CMPNON, 0},
              {0, 0, true, hv::CMPCMP, 0},
              {1, 0, false, hv::CMPCMP, 3},
              {0, 4, false, hv::CMPCMP, 3}};
  for (const Row& r : rows) {
    SCOPED_TRACE(testing::Message() << r.sspst << " " << r.histst << " " << r.spc);
    cmpst.cmpsta = hv::CMPIND;
    cmpst.ncomp = 3;
    cmpst.cmplst.resize(3);
    hv::serspn.nbcst = 2;
    hv::serspn.nfcst = 6;
    hv::serspn.nobfc = 54;
    hv::serspn.nall = 56;
    hv::extpos = {1, 3, 50, 56};
    hv::agr2(r.sspst, r.histst, r.spc, {1970, 1}, true, true);
    EXPECT_EQ(cmpst.cmpsta, r.state);
    EXPECT_EQ(cmpst.ncomp, r.ncomp);
    EXPECT_EQ(static_cast<int>(cmpst.cmplst.size()), r.ncomp);
    EXPECT_EQ(hv::serspn.nfcst, 12);
    EXPECT_EQ(hv::serspn.nbcst, 0);
    EXPECT_EQ(hv::extpos.fbcpos, 3);
    EXPECT_EQ(hv::extpos.lfcpos, 62);
    EXPECT_EQ(hv::serspn.nobfc, 60);
    EXPECT_EQ(hv::serspn.nall, 60);
    EXPECT_EQ(hv::serspn.xbeg.year, 1970);
    EXPECT_EQ(hv::serspn.xbeg.period, 1);
  }
}

// The module gave no adjusted series of the aggregate: the NOTE, the
// composite abandoned, no comparison.
TEST_F(Compare, SignalExtractionWithoutSeries) {
  ask(true, true, true);
  hv::agr2(0, 0, false, {1970, 1}, false, false);
  EXPECT_EQ(cmpst.cmpsta, hv::CMPMIS);
  EXPECT_EQ(err.text(),
            " NOTE: Comparison diagnsotics for composite adjustment cannot be generated \n"
            "       when VORNE cannot perform a signal extraction on the composite data.\n");
  EXPECT_EQ(out.text() + udg.text(), "");
  EXPECT_EQ(screen.text(), "");
}

}  // namespace
