// The module's parameter transfer: the defaults (mode 0), the host copy
// (mode 1) from the vorne spec, the run switches and the regARIMA model,
// and the refused modes.
#include <gtest/gtest.h>

#include <string>

#include "core/runrec.h"
#include "core/strlst.h"
#include "hvlimits.h"
#include "output/tblcat.h"
#include "records/acfst.h"
#include "records/hstopt.h"
#include "records/optrec.h"
#include "records/rgmodel.h"
#include "records/serspn.h"
#include "vmfix.h"
#include "vorne/vrnprm.h"
#include "vpdeft.h"

namespace {

using namespace hv;

// Checks how vrnprm fills a Vrnpar from the program's shared option and model records. The fixture
// sets up an airline-type model with coefficients of 0.5. Most tests then change a few of those
// records, call copy(), and compare the resulting fields with values worked out by hand. Mode 0
// has to run before mode 1, because the host copy writes over the defaults and whatever it does
// not reach must still hold them. The records are shared state, so tests that loop over rows set
// the fields they depend on again for each row.
class Vrnprm : public vmfix::ModelTest {
 protected:
  void SetUp() override {
    ModelTest::SetUp();
    model(0, 1, 1, 0, 1, 1, 0.5);
    serspn.nfcst = 12;
    estopt.maxlag = 36;
    // An empty model span: tmu then comes out as DNOTST, and a test that wants a mean sets its own
    // span.
    rgmdsc.nspobs = 0;
  }
  // The host copy on the defaults.
  Vrnpar copy() {
    Vrnpar v;
    // Starts at a value vrnprm is not expected to return, so a call that never sets the status
    // fails the check. The checks are EXPECT because gtest's ASSERT cannot be used in a function
    // that returns a value.
    int st = -1;
    vrnprm(v, 0, st);
    EXPECT_EQ(st, 0);
    vrnprm(v, 1, st);
    EXPECT_EQ(st, 0);
    return v;
  }
};

TEST_F(Vrnprm, ModeZeroGivesEveryDefault) {
  Vrnpar v;
  // Dirties scalars, array elements and strings alike, so a reset that misses one kind shows up in
  // the table check below.
  v.p = 3, v.xl = 0.5, v.tabtables = "x" + std::string(99, ' '), v.detseas[5] = 2.0, v.phi[2] = 0.3,
  v.odate = "01-1999";
  int st = -1;
  vrnprm(v, 0, st);
  EXPECT_EQ(st, 0);
  for (const vpdeft::Row& r : vpdeft::table()) EXPECT_TRUE(r.isdef(v)) << r.name;
}

TEST_F(Vrnprm, OtherModesAreRefusedAndTouchNothing) {
  Vrnpar v;
  v.xl = 0.9, v.out = 3, v.tabtables = "p,n" + std::string(97, ' ');
  const Vrnpar before = v;
  for (int mode : {5, -1, 2, 3, 4}) {
    SCOPED_TRACE(mode);
    // Reset to 0 for each mode, so the 1 expected below must come from this call and not from the
    // one before.
    int st = 0;
    vrnprm(v, mode, st);
    EXPECT_EQ(st, 1);
    EXPECT_TRUE(v == before);
  }
}

TEST_F(Vrnprm, HostCopyOfTheModelAndFixedValues) {
  trnopt.trnpow = 0.0;
  // Marks one coefficient as fixed, which the copy must count in nfixed.
  rgmdsc.armfix[static_cast<std::size_t>(slot(fct("Seasonal MA"), 1))] = true;
  const Vrnpar v = copy();
  EXPECT_EQ(v.lam, 0);
  EXPECT_EQ(v.p + v.bp, 0);
  EXPECT_EQ(v.q, 1);
  EXPECT_EQ(v.bq, 1);
  // The model's 0.5 arrives with its sign turned, as the lag 1 coefficient of 1 - 0.5B.
  EXPECT_DOUBLE_EQ(v.th[1], -0.5);
  EXPECT_DOUBLE_EQ(v.bth[1], -0.5);
  EXPECT_EQ(v.nfixed, 1);
  EXPECT_EQ(v.pg, 1);
  EXPECT_EQ(v.init, 2);
  EXPECT_EQ(v.zindo, 1);
  EXPECT_EQ(v.mq, 12);
  EXPECT_EQ(v.outna, 0);
  EXPECT_EQ(v.stochtd, -1);
  EXPECT_EQ(v.modelsumm, 1);
  EXPECT_EQ(v.fh, 12);
  EXPECT_EQ(v.bias, 1);      // -2, not given: 1
  EXPECT_EQ(v.noadmiss, 0);  // the spec's default no
  EXPECT_EQ(v.statseas, 0);
  EXPECT_EQ(v.hpcycle, -1);  // yes without hplan
  EXPECT_EQ(v.tabtables, "all" + std::string(97, ' '));
  EXPECT_EQ(v.xl, 0.99);
  EXPECT_EQ(v.out, 0);
  EXPECT_TRUE(vornopt.vrnvis);

  // Only power 0 gives lam 0; another power, or none given, gives lam 1.
  trnopt.trnpow = 0.5;
  EXPECT_EQ(copy().lam, 1);
  trnopt.trnpow = DNOTST;
  EXPECT_EQ(copy().lam, 1);

  // A model the module cannot take stops the copy after the model.
  vornopt.qmax = 10;
  // The refusal is reported through runctl.errflg, while the status stays 0, as copy() checks. The
  // qmax of 10 set above must not arrive: 50 is the default, and init likewise stays at 0 instead
  // of the 2 of a completed copy.
  factor(KAR, {1, 2, 3, 4}, 1, "Nonseasonal AR");
  const Vrnpar w = copy();
  EXPECT_TRUE(runctl.errflg);
  EXPECT_EQ(w.qmax, 50);
  EXPECT_EQ(w.init, 0);
}

TEST_F(Vrnprm, HostCopyOfTheSpecArguments) {
  Vornopt& o = vornopt;
  o.qmax = 20, o.maxit = 40, o.printphtrf = 1, o.epsphi = 3.0, o.xl = 0.95, o.rmod = 0.6;
  o.epsiv = 1e-4, o.bias = 0, o.noadmiss = true, o.statseas = true, o.imean = 0;
  o.tabtbl = "p,n" + std::string(97, ' ');
  const Vrnpar v = copy();
  EXPECT_EQ(v.qmax, 20);
  EXPECT_EQ(v.maxit, 40);
  EXPECT_EQ(v.printphtrf, 1);
  EXPECT_EQ(v.epsphi, 3.0);
  EXPECT_EQ(v.xl, 0.95);
  EXPECT_EQ(v.rmod, 0.6);
  EXPECT_EQ(v.epsiv, 1e-4);
  EXPECT_EQ(v.bias, 0);  // a given bias is kept
  EXPECT_EQ(v.noadmiss, 1);
  EXPECT_EQ(v.statseas, 1);
  EXPECT_EQ(v.imean, 0);
  EXPECT_EQ(v.tabtables, o.tabtbl);
  // A blank option text is copied as blanks.
  o.tabtbl = std::string(100, ' ');
  // Blanks are not taken as "not given": they do not turn into the "all" that an untouched option
  // yields.
  EXPECT_EQ(copy().tabtables, std::string(100, ' '));
}

TEST_F(Vrnprm, HodrickPrescottCycle) {
  // With hplan given, the result is hptarget, or 1 when that is not set, whatever hpcycle says.
  // Without hplan, hptarget is ignored and the result is -1 for yes and 0 for no.
  struct Row {
    bool hpcycle;
    double hplan;
    int hptarget;
    int want;
  } rows[] = {
      {true, DNOTST, NOTSET, -1}, {true, DNOTST, 2, -1}, {true, 1600.0, NOTSET, 1},
      {true, 1600.0, 2, 2},       {false, DNOTST, 3, 0}, {false, 1600.0, NOTSET, 1},
      {false, 1600.0, 3, 3},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(testing::Message() << r.hpcycle << " " << r.hplan << " " << r.hptarget);
    vornopt.hpcycle = r.hpcycle, vornopt.hplan = r.hplan, vornopt.hptarget = r.hptarget;
    const Vrnpar v = copy();
    EXPECT_EQ(v.hpcycle, r.want);
    // An hplan that was not given reaches the module as -1.0, not as the DNOTST marker.
    EXPECT_EQ(v.hplan, r.hplan == DNOTST ? -1.0 : r.hplan);
  }
}

TEST_F(Vrnprm, MeanFromTheSpecOrTheConstant) {
  // A given imean wins, even 0 against a constant in the model. Otherwise a group title must equal
  // "Constant" in full, in either case, so "Constant level" does not count.
  struct Row {
    int imean;
    const char* title;  // a regression group title, or none
    int want;
  } rows[] = {
      {NOTSET, nullptr, 0},      {NOTSET, "Constant", 1}, {NOTSET, "constant", 1},
      {NOTSET, "CONSTANT", 1},   {NOTSET, "Constant level", 0},
      {0, "Constant", 0},        {1, nullptr, 1},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.title ? r.title : "none");
    // Empties the title list first, or a constant added by an earlier row would still be found.
    // Trading Day goes in ahead of it, so the search has to look past the first group.
    clrlst(rgmdsc.gttchr, rgmdsc.gttptr.data(), rgmdsc.ngttl);
    addstr("Trading Day", PGRP, rgmdsc.gttchr, rgmdsc.gttptr.data(), rgmdsc.ngttl);
    if (r.title) addstr(r.title, PGRP, rgmdsc.gttchr, rgmdsc.gttptr.data(), rgmdsc.ngttl);
    vornopt.imean = r.imean;
    EXPECT_EQ(copy().imean, r.want);
  }
}

TEST_F(Vrnprm, PrintLevel) {
  // A transparent flag matters only while its own analysis is running; then out is forced to 2 and
  // vrnvis is cleared. In the other rows out is vout, or 0 when that is not set.
  struct Row {
    int sspst, histst;
    bool sstrns, hsttrn;
    int vout;
    int table;  // a table to print, or 0
    int out;
    bool vrnvis;
  } rows[] = {
      {SSPNON, HSTNON, true, true, NOTSET, 0, 0, true},
      {SSPNON, HSTNON, true, true, 1, 0, 1, true},
      // A printed table leaves the level as it is.
      {SSPNON, HSTNON, true, true, 1, 385, 1, true},  // diffseasonaladj
      {SSPNON, HSTNON, true, true, 1, 386, 1, true},  // difftrend
      {SSPNON, HSTNON, true, true, NOTSET, 349, 0, true},
      {SSPRUN, HSTNON, true, true, 1, 385, 2, false},  // transparent sliding spans
      {SSPRUN, HSTNON, false, true, 1, 0, 1, true},
      {SSPNON, HSTRUN, true, true, 3, 0, 2, false},  // transparent history
      {SSPNON, HSTRUN, true, false, 3, 0, 3, true},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(testing::Message() << r.sspst << r.histst << r.sstrns << r.hsttrn << " " << r.vout
                                    << " " << r.table);
    runctl.sspst = r.sspst, runctl.histst = r.histst;
    sspopt.sstrns = r.sstrns, hstopt.hsttrn = r.hsttrn;
    vornopt.vout = r.vout;
    tblflg = Tblflg{};
    if (r.table > 0) tblflg.prttab[static_cast<std::size_t>(r.table)] = true;
    // Preset to the opposite of the expected value, so the copy has to write it in both
    // directions.
    vornopt.vrnvis = !r.vrnvis;
    EXPECT_EQ(copy().out, r.out);
    EXPECT_EQ(vornopt.vrnvis, r.vrnvis);
  }
  runctl.sspst = SSPNON, runctl.histst = HSTNON;
  tblflg = Tblflg{};
}

TEST_F(Vrnprm, RegressionEffectSwitches) {
  struct Row {
    // Pairs an effect count with the switch it must turn on. Two counts, rgnao and ntccol, share
    // nouir.
    int Rgefkd::*count;
    int Vrnpar::*sw;
  } rows[] = {
      {&Rgefkd::rgnusr, &Vrnpar::npareg}, {&Rgefkd::rgntd, &Vrnpar::npatd},
      {&Rgefkd::rgnao, &Vrnpar::nouir},   {&Rgefkd::ntccol, &Vrnpar::nouir},
      {&Rgefkd::rgnls, &Vrnpar::noutr},   {&Rgefkd::rgnhol, &Vrnpar::neast},
      {&Rgefkd::rgnso, &Vrnpar::nous},
  };
  const int Vrnpar::*all[] = {&Vrnpar::npareg, &Vrnpar::npatd, &Vrnpar::nouir,
                              &Vrnpar::noutr, &Vrnpar::neast, &Vrnpar::nous};
  for (const Row& r : rows) {
    rgefkd = Rgefkd{};
    // A count of 2 tells a switch from a copied count: the field must become 1.
    rgefkd.*r.count = 2;
    const Vrnpar v = copy();
    // Compares member pointers, so the one matching switch must be 1 and the other five must stay
    // 0.
    for (const int Vrnpar::*s : all) EXPECT_EQ(v.*s, s == r.sw ? 1 : 0);
  }
  rgefkd = Rgefkd{};
}

TEST_F(Vrnprm, ResidualQAndSpanMean) {
  // blqt: the residuals' Q at lag min(2 sp, maxlag), whatever the squared
  // residuals' table left in qstat afterwards.
  acfsto.wrt = true;
  rngend(acfsto.qsend, 40);
  rngend(acfsto.rsdend, 40);
  for (int k = 1; k <= 40; ++k) {
    // Each value carries its lag, so the result shows which one was read: 124 is lag min(24, 36),
    // 110 is lag min(24, 10), and 108, with period 4, is lag min(8, 12).
    acfsto.rsdq[static_cast<std::size_t>(k)] = 100.0 + k;
    acfsto.qstat[static_cast<std::size_t>(k)] = -1.0;
  }
  estopt.maxlag = 36;
  EXPECT_EQ(copy().blqt, 124.0);
  estopt.maxlag = 10;
  EXPECT_EQ(copy().blqt, 110.0);
  rgmdsc.sp = 4;
  estopt.maxlag = 12;
  model(0, 1, 1, 0, 1, 1, 0.5, 4);
  EXPECT_EQ(copy().blqt, 108.0);
  EXPECT_EQ(copy().mq, 4);

  // tmu: the mean over the model span, missing values (the validation's
  // marker) passed over; -999.0 when the span holds none.
  for (int i = 1; i <= 10; ++i) serorg[static_cast<std::size_t>(i)] = i;
  serorg[4] = misopt.misval;
  // The span starts at position 3, counted from 1, and covers positions 3 to 6. The missing value
  // at 4 leaves both the sum and the divisor, giving 14 / 3.
  estopt.spnidx = 3;
  rgmdsc.nspobs = 4;  // 3, (missing), 5, 6
  EXPECT_DOUBLE_EQ(copy().tmu, (3.0 + 5.0 + 6.0) / 3.0);
  rgmdsc.nspobs = 0;
  EXPECT_EQ(copy().tmu, DNOTST);
  // serorg is shared, so the values written here are cleared again.
  for (int i = 1; i <= 10; ++i) serorg[static_cast<std::size_t>(i)] = 0.0;
}

}  // namespace
