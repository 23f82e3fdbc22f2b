// The reader's defaults and its settings after the last spec, with the
// records set directly.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>

#include "capture.h"
#include "hvlimits.h"
#include "records/adjopt.h"
#include "records/cmpst.h"
#include "records/frcopt.h"
#include "records/rgmodel.h"
#include "input/gtinpt.h"
#include "records/logsw.h"
#include "records/hstopt.h"
#include "records/optrec.h"
#include "core/runrec.h"
#include "regarima/rgvars.h"
#include "output/tblcat.h"
#include "output/tblprt.h"
#include "output/ttlwrd.h"
#include "records/edtsto.h"
#include "records/mqrec.h"
#include "records/serdsc.h"
#include "records/serspn.h"
#include "records/tukres.h"

namespace {

using namespace hv;

// Fixture for the closing steps that follow the last spec. The records are global, so a test plays
// the reader's part: it starts from set_defaults, sets the fields a specification would have set,
// calls run(), then checks the records and the text captured from the two units. Fields must be
// set after set_defaults, which would overwrite them.
class EndOfInput : public ::testing::Test {
 protected:
  void SetUp() override {
    inirun();
    // Both units point at the captures before any closing step runs, so a message can be compared
    // on the screen and in the error file separately.
    filpool.scrunt = screen.unit();
    iounit.errunt = err.unit();
    set_defaults();
    // Gives each test a series to begin with. Without it end_of_input stops at the missing-series
    // error and derives nothing, so the tests set it again after each further set_defaults that
    // precedes a run.
    rdrsw.hasdat = true;
  }
  void TearDown() override {
    // The records outlive the fixture object, so they are put back here and later tests do not
    // inherit this test's settings.
    set_defaults();
    inirun();
  }
  // Run the closing steps; returns inptok.
  bool run(bool& tslreq, bool vrnreq, bool lmodel) {
    // inptok starts true, so a false result can only come from end_of_input. tslreq is passed by
    // reference because the closing steps can turn the adjustment request on, and the caller has
    // to see that.
    bool cmpind = true, inptok = true;
    end_of_input(tslreq, cmpind, vrnreq, lmodel, false, std::string(PFILNM, ' '), inptok);
    return inptok;
  }
  hvtest::Capture screen{40};
  hvtest::Capture err{41};
};

TEST_F(EndOfInput, ForecastHorizonDefaults) {
  struct Case {
    int sp;
    bool lmodel, tslreq, vrnreq, fcstsp;
    int nfcst, maxlag;
  };
  // The horizon depends on what asked for the forecasts. With a model, an adjustment or a forecast
  // spec gives one year (12 monthly, 4 quarterly), while vrnreq gives three: 3 * 12 = 36 and 3 * 4
  // = 12, with maxlag set to the same number. Without a model, as in the last row, the horizon is
  // 0 even though an adjustment is requested.
  for (Case c : {Case{12, true, true, false, false, 12, 0}, Case{12, true, false, true, false, 36, 36},
                 Case{4, true, false, true, false, 12, 12}, Case{12, true, false, false, false, 0, 0},
                 Case{4, true, false, false, true, 4, 0}, Case{12, false, true, false, false, 0, 0}}) {
    // Packs the row into one number so that a failure names its case: the first row gives 1200 + 8
    // + 4 = 1212, the fifth 400 + 8 + 1 = 409.
    SCOPED_TRACE(c.sp * 100 + c.lmodel * 8 + c.tslreq * 4 + c.vrnreq * 2 + c.fcstsp);
    set_defaults();
    rdrsw.hasdat = true;
    rgmdsc.sp = c.sp;
    rdrsw.fcstsp = c.fcstsp;
    bool tslreq = c.tslreq;
    EXPECT_TRUE(run(tslreq, c.vrnreq, c.lmodel));
    EXPECT_EQ(serspn.nfcst, c.nfcst);
    EXPECT_EQ(serspn.nbcst, 0);
    EXPECT_EQ(estopt.maxlag, c.maxlag);
    // Estimation needs both a model and an adjustment or vrnreq. The fifth row therefore gets a
    // horizon of 4 from its forecast spec while estreq stays false.
    EXPECT_EQ(mdlopt.estreq, c.lmodel && (c.tslreq || c.vrnreq));
  }
  // A given count stays.
  set_defaults();
  rdrsw.hasdat = true;
  serspn.nfcst = 5;
  bool tslreq = true;
  run(tslreq, false, true);
  EXPECT_EQ(serspn.nfcst, 5);
}

TEST_F(EndOfInput, TcRateAndSaveFormat) {
  // 0.7 ** (12 / period): 0.7 monthly, 0.7 ** 3 = 0.343 quarterly,
  // 0.7 ** 2 = 0.49 for six periods.
  for (auto [sp, rate] : {std::pair{12, 0.7}, std::pair{4, 0.343}, std::pair{6, 0.49}}) {
    set_defaults();
    rdrsw.hasdat = true;
    rgmdsc.sp = sp;
    bool tslreq = false;
    EXPECT_TRUE(run(tslreq, false, true));
    // The rate is a computed power that may differ from the decimal literal in its last bits,
    // hence the tolerance. The given rate of 0.5 further down must come back untouched and is
    // compared exactly.
    EXPECT_NEAR(rgmdsc.tcrate, rate, 1e-15);
  }
  // A given rate stays; without a model none is derived.
  set_defaults();
  rdrsw.hasdat = true;
  rgmdsc.tcrate = 0.5;
  bool tslreq = false;
  run(tslreq, false, true);
  EXPECT_EQ(rgmdsc.tcrate, 0.5);
  set_defaults();
  rdrsw.hasdat = true;
  run(tslreq, false, false);
  EXPECT_EQ(rgmdsc.tcrate, DNOTST);
  // The field width is the precision plus 7: the default 15 gives 22, and the 7 set below gives
  // 14. The precision is written with two digits, so 7 becomes "07".
  EXPECT_EQ(savfmt.fmt, "(sp,e22.15)");
  EXPECT_EQ(savfmt.width, 22);

  set_defaults();
  rdrsw.hasdat = true;
  savfmt.prec = 7;
  run(tslreq, false, false);
  EXPECT_EQ(savfmt.fmt, "(sp,e14.07)");
  EXPECT_EQ(savfmt.width, 14);

  // Two periods a year with TC outliers asked for: the rate must be given.
  set_defaults();
  rdrsw.hasdat = true;
  rgmdsc.sp = 2;
  // The formula would still yield a number here, 0.7 ** 6, but for a period below 4 the closing
  // steps refuse to derive it once TC outliers are requested.
  mdlopt.otltc = true;
  EXPECT_FALSE(run(tslreq, false, true));
  EXPECT_EQ(screen.text(),
            "  \n ERROR: If the seasonal period is less than 4, the user must specify the \n"
            "        decay rate for TC outliers.\n");
  EXPECT_EQ(err.text(), screen.text());
}

TEST_F(EndOfInput, StopsAndModes) {
  // No series: the one message, nothing after it.
  rdrsw.hasdat = false;
  // Six periods with an adjustment is an error of its own, as the next case shows. The exact text
  // below therefore proves that the missing series ends the checks before that one is reached, and
  // nfcst still being NOTSET shows that no default was derived either.
  rgmdsc.sp = 6;
  bool tslreq = true;
  EXPECT_FALSE(run(tslreq, false, true));
  EXPECT_EQ(screen.text(),
            "  \n ERROR: Series for analysis not specifed; a valid series or composite\n"
            "        spec is required.\n");
  EXPECT_EQ(serspn.nfcst, NOTSET);

  // A moving-average adjustment of six periods a year is refused.
  set_defaults();
  rdrsw.hasdat = true;
  rgmdsc.sp = 6;
  EXPECT_FALSE(run(tslreq, false, true));
  EXPECT_NE(screen.text().find(" ERROR: Seasonal period must be 4 or 12 if a seasonal adjustment is done.\n"),
            std::string::npos);

  // No mode given: additive for no transformation, multiplicative (and no
  // transformation) when nothing was said.
  set_defaults();
  rdrsw.hasdat = true;
  // Here trnfun 4 stands for a transformation spec that asked for none, which leads to the
  // additive mode, 1. In the next case trnfun keeps its start value; the mode becomes 0 and the
  // closing steps write the 4 themselves, so the two cases end with the same trnfun but different
  // modes.
  trnopt.trnfun = 4;
  tslreq = false;
  EXPECT_TRUE(run(tslreq, false, false));
  EXPECT_EQ(adjopt.tslmod, 1);
  set_defaults();
  rdrsw.hasdat = true;
  EXPECT_TRUE(run(tslreq, false, false));
  EXPECT_EQ(adjopt.tslmod, 0);
  EXPECT_EQ(trnopt.trnfun, 4);
  // A mode with the automatic transformation is refused.
  set_defaults();
  rdrsw.hasdat = true;
  adjopt.tslmod = 1;
  trnopt.trnfun = 0;
  EXPECT_FALSE(run(tslreq, false, false));

  // A sliding-spans analysis alone asks for the moving-average method.
  set_defaults();
  rdrsw.hasdat = true;
  runctl.sspst = 1;
  tslreq = false;
  EXPECT_TRUE(run(tslreq, false, false));
  // run() was handed false, so the true read here was written back through the reference by
  // end_of_input.
  EXPECT_TRUE(tslreq);
  EXPECT_TRUE(rdrsw.sadjfl);
}

TEST_F(EndOfInput, SpectrumStartCoversTheLast96Observations) {
  // 96 observations ending at 2000.12 start 95 months earlier: 7 years and 11 months back is
  // 1993.1. That lies after the span's start of 1990.1, so the span does not limit it.
  rgmdsc.mspbeg = {1990, 1};
  rgmdsc.mspend = {2000, 12};
  bool tslreq = false;
  run(tslreq, false, false);
  EXPECT_EQ(spcopt.spcbgn.year, 1993);  // 95 months before 2000.12
  EXPECT_EQ(spcopt.spcbgn.period, 1);
  EXPECT_EQ(spcopt.spcpkw, 1);

  set_defaults();
  rdrsw.hasdat = true;
  rgmdsc.sp = 4;
  // This span holds only 8 quarters. Counting 95 quarters back from 2000.4 would reach 1977.1, so
  // the start is held at the first observation, 1999.1.
  rgmdsc.mspbeg = {1999, 1};
  rgmdsc.mspend = {2000, 4};
  run(tslreq, false, false);
  EXPECT_EQ(spcopt.spcbgn.year, 1999);  // not before the series span
  EXPECT_EQ(spcopt.spcbgn.period, 1);
  EXPECT_EQ(spcopt.spcpkw, 3);
}

// What one specification leaves in the series positions, the series map,
// the observation flags, the printers' words and the file words of run
// control does not reach the next: the file reset gives every one of them
// its start value, and the composite state is kept.
TEST_F(EndOfInput, DefaultsLeaveNothingOfTheLastSpecification) {
  // Each planted value differs from the start value checked below; an equal one would pass even if
  // set_defaults skipped the field. For the arrays a single element stands for the whole.
  extpos = Extpos{3, 5, 40, 52};
  obsflg[7] = true;
  sermap.speriod = 4;
  sermap.yrpos1 = 1960;
  sermap.misflg = true;
  sermap.obsmsk[9] = true;
  serdsc.decpl = 2;
  serdsc.cmpop = 1;
  adjopt.tblprt = TPFINL;
  adjopt.irrsd[2] = 0.5;
  frcopt.frcrnd = true;
  rgefkd.rgao = 1;
  priadj.ntmp = 1;
  hstopt.revpct = false;
  edtsto.srqunt = 6;
  tukres.count = 2;
  mqrec.fsb35 = 1;
  runctl.sspst = SSPAFT;
  runctl.errhid = 3;
  runctl.hstend = 2;
  // Overwrites five characters in place, so the title keeps its fixed width of 80, the length the
  // check below expects to find blank again.
  pgtext.pgtitle.replace(0, 5, "title");
  pgtext.pttlen = 5;
  savfmt.prec = 7;
  ttlwrd.perwrd = "quarter";
  tblfmt.tbwid = 9;
  cmpst.cmpsta = CMPACC;
  cmpst.ncomp = 2;
  set_defaults();
  EXPECT_EQ(extpos.fbcpos, 0);
  EXPECT_EQ(extpos.lfcpos, 0);
  EXPECT_FALSE(obsflg[7]);
  EXPECT_EQ(sermap.speriod, 12);
  EXPECT_EQ(sermap.yrpos1, 0);
  EXPECT_FALSE(sermap.misflg);
  EXPECT_FALSE(sermap.obsmsk[9]);
  EXPECT_EQ(serdsc.decpl, 0);
  EXPECT_EQ(serdsc.cmpop, NOTSET);
  EXPECT_EQ(adjopt.tblprt, TPPRIO);
  EXPECT_EQ(adjopt.irrsd[2], 0.0);
  EXPECT_FALSE(frcopt.frcrnd);
  EXPECT_EQ(rgefkd.rgao, 0);
  EXPECT_EQ(priadj.ntmp, 0);
  EXPECT_TRUE(hstopt.revpct);
  EXPECT_EQ(edtsto.srqunt, 0);
  EXPECT_EQ(tukres.count, 0);
  EXPECT_EQ(mqrec.fsb35, 0);
  EXPECT_EQ(runctl.sspst, SSPNON);
  EXPECT_EQ(runctl.errhid, NOTSET);
  EXPECT_EQ(runctl.hstend, 0);
  EXPECT_EQ(pgtext.pgtitle, std::string(80, ' '));
  EXPECT_EQ(pgtext.pttlen, 0);
  EXPECT_EQ(savfmt.prec, 15);
  EXPECT_EQ(ttlwrd.perwrd, std::string(7, ' '));
  EXPECT_EQ(tblfmt.tbwid, 0);
  EXPECT_EQ(cmpst.cmpsta, CMPACC);  // kept
  EXPECT_EQ(cmpst.ncomp, 2);
  // set_defaults leaves the composite state alone, so the values planted above have to be cleared
  // by hand.
  cmpst = Cmpst{};
}

TEST_F(EndOfInput, DefaultsStartEveryFileAfresh) {
  vornopt.tabtbl = "xyz";
  spcopt.spctyp = 1;
  logsw[35] = true;
  // Turns every print switch off, so the loop below passes only if set_defaults refills them from
  // the default column of prtlvl.
  tblflg.prttab.fill(false);
  cmpst.hcmpst = 2;
  hstopt.hsttrn = false;
  // dglvl and noprnt are inputs to set_defaults, not values it resets, so they are set before the
  // call. With dglvl 2 the save switches come from svdflt; with noprnt on and dglvl 0 no table is
  // printed or saved.
  runctl.dglvl = 2;
  set_defaults();
  EXPECT_EQ(vornopt.tabtbl, "?" + std::string(99, ' '));
  EXPECT_EQ(spcopt.spctyp, 0);
  EXPECT_FALSE(logsw[35]);
  EXPECT_TRUE(hstopt.hsttrn);
  EXPECT_EQ(cmpst.hcmpst, 2);  // kept across a composite run
  // Tables are numbered from 1, so entry 0 is left out of the check.
  for (int t = 1; t <= NTBL; ++t) {
    std::size_t i = static_cast<std::size_t>(t);
    EXPECT_EQ(tblflg.prttab[i], prtlvl[i][LVLDEF]);
    EXPECT_EQ(tblflg.savtab[i], svdflt[i]);  // -s: the diagnostics entries
  }
  runctl.noprnt = true;
  runctl.dglvl = 0;
  set_defaults();
  for (int t = 1; t <= NTBL; ++t) {
    EXPECT_FALSE(tblflg.prttab[static_cast<std::size_t>(t)]);
    EXPECT_FALSE(tblflg.savtab[static_cast<std::size_t>(t)]);
  }
}

// With td in the regression spec and a log transformation, the
// length-of-period regressors leave the model and, when the transform
// spec gave no adjust code, their effect becomes a prior adjustment.
TEST_F(EndOfInput, TradingDayTakesTheLengthOfPeriodOut) {
  struct Case {
    int sp, adjtyp, pradj, want;
  } cases[] = {{12, 2, 0, 2}, {4, 2, 0, 3}, {12, 1, 0, 4}, {4, 0, 0, 4}, {12, 2, 1, 1}};
  // The adjust code follows the period and adjtyp. With adjtyp 2 the whole length of period is
  // taken out: code 2 for months, 3 for quarters. Other types give 4, the leap-year effect alone.
  // In the last row the code 1 was already given and stays, yet the regressors still leave the
  // model.
  for (const Case& c : cases) {
    set_defaults();
    rdrsw.hasdat = true;
    rgmdsc.sp = c.sp;
    adjopt.adjtyp = c.adjtyp;
    trnopt.pradj = c.pradj;
    // Power 0 is the log transformation; the message cases further down use 1 for none.
    trnopt.trnpow = 0.0;
    priadj.tdlomf = true;
    // The columns go in after set_defaults, which empties the regression lists. Of the three added
    // here, only the trading-day one (type 4) should survive, leaving one column in one group.
    adrgef(DNOTST, "Mon", "Trading Day", 4, false, false);
    adrgef(DNOTST, c.sp == 12 ? "Length-of-Month" : "Length-of-Quarter",
           c.sp == 12 ? "Length-of-Month" : "Length-of-Quarter", c.sp == 12 ? 5 : 6, false, false);
    adrgef(DNOTST, "Leap Year", "Leap Year", 7, false, false);
    bool tslreq = false;
    run(tslreq, false, true);
    EXPECT_EQ(trnopt.pradj, c.want) << c.sp << " " << c.adjtyp << " " << c.pradj;
    // An assertion, not an expectation: column_name(1) below is only meaningful if a column is
    // left.
    ASSERT_EQ(rgmdsc.nb, 1);
    EXPECT_EQ(column_name(1), "Mon");
    EXPECT_EQ(rgmdsc.ngrp, 1);
  }
}

// The regression lists, the held-out store and the user regressors start
// empty in every file.
TEST_F(EndOfInput, RegressionPartStartsEmpty) {
  // The coefficient 0.5 and the true flag are planted so that the checks on regcof and colfix
  // would notice anything left of this column.
  adrgef(0.5, "Mon", "Trading Day", 4, true, false);
  rgmdsc.usrfix = true;
  rgmhld.nhcol = 3;
  rgmhld.wrt = true;  // as its writers mark it
  usrrgr.nusr = 2;
  usrrgr.usrtyp[1] = 49;
  set_defaults();
  EXPECT_EQ(rgmdsc.nb, 0);
  EXPECT_EQ(rgmdsc.ngrp, 0);
  EXPECT_EQ(rgmdsc.ngttl, 0);
  // Empty lists: no element, the first position 1 (the characters past
  // the last element are not part of a list).
  EXPECT_EQ(rgmdsc.ncolnm, 0);
  EXPECT_EQ(rgmdsc.colptr[0], 1);
  EXPECT_EQ(rgmdsc.gttptr[0], 1);
  EXPECT_FALSE(rgmdsc.colfix[1]);
  EXPECT_FALSE(rgmdsc.usrfix);
  EXPECT_EQ(rgmnum.regcof[1], DNOTST);
  EXPECT_EQ(rgmhld.nhcol, 0);
  EXPECT_EQ(usrrgr.nusr, 0);
  EXPECT_EQ(usrrgr.usrtyp[1], 0);
  EXPECT_EQ(usrrgr.usrchr, std::string(PUSRCR, ' '));
}

}  // namespace

namespace {

// The messages of the closing steps, each case on its own, with the exact
// text on both units, and under -q: an ERROR reaches the screen whatever
// -q says, a WARNING only without it.
TEST_F(EndOfInput, MessagesExactOnBothUnits) {
  const std::string six =
      "  \n ERROR: A spec that requires modeling was found \n"
      "        (regression, check, estimate, forecast, outlier or vorne),\n"
      "        but no provision for an ARIMA model was found.\n"
      "        If modeling was intended, please provide an ARIMA model \n"
      "        using the arima spec or allow for automatic ARIMA\n"
      "        model selection using an automdl or pickmdl spec. \n";
  struct Case {
    const char* name;
    // Kept as a function because the fields can only be set after the set_defaults call made for
    // each pass of the loop below.
    std::function<void()> setup;
    bool tslreq, lmodel;
    bool warning;  // the message is a WARNING
    std::string text;
  };
  const Case cases[] = {
      {"modelling needed", [] { rdrsw.ndmdl = true; }, false, true, false, six},
      {"mode with automatic transformation",
       [] {
         adjopt.tslmod = 1;
         trnopt.trnfun = 0;
       },
       false, false, false,
       "  \n ERROR: Cannot set seasonal adjustment mode when automatic transformation\n"
       "        selection is done.\n"},
      {"lom with td and log",
       [] {
         // With tdlomf set, td already implies a length-of-period effect, and a transform spec
         // asking for one too is an error. The wording depends on three fields: pradj names the
         // requested adjustment, trnpow decides whether td implies a prior adjustment (0) or a
         // regressor (1), and adjtyp 2 makes that effect the full month or quarter instead of the
         // leap year.
         priadj.tdlomf = true;
         trnopt.pradj = 2;
         trnopt.trnpow = 0.0;
       },
       false, false, false,
       "\n ERROR: Length-of-month prior adustment requested in transform spec\n"
       "        which conflicts with inclusion of leap year prior adjustment implied \n"
       "        from variable=td in regression spec (with log transformation).  \n"
       "        Take out adjust=lom in the transform spec or change td in the\n"
       "        variables argument of the regression spec.\n\n"},
      {"loq with td, log and a trend adjustment",
       [] {
         priadj.tdlomf = true;
         trnopt.pradj = 3;
         trnopt.trnpow = 0.0;
         adjopt.adjtyp = 2;
         rgmdsc.sp = 4;
       },
       false, false, false,
       "\n ERROR: Length-of-quarter prior adustment requested in transform spec\n"
       "        which conflicts with inclusion of length-of-quarter prior adjustment\n"
       "        implied from variable=td in regression spec (with log transformation\n"
       "        and type=trend in tessel spec).  Take out adjust=loq in the transform\n"
       "        spec or change td in the variables argument of the regression spec.\n"},
      {"lpyear with td and no transformation",
       [] {
         priadj.tdlomf = true;
         trnopt.pradj = 4;
         trnopt.trnpow = 1.0;
       },
       false, false, false,
       "\n ERROR: Leap year prior adustment requested in transform spec\n"
       "        which conflicts with inclusion of lpyear regression variable from \n"
       "        variable=td in regression spec (with no transformation).  \n"
       "        Take out adjust=lpyear in the transform spec or change td in the\n"
       "        variables argument of the regression spec.\n\n"},
      {"lom with td, no transformation and a trend adjustment",
       [] {
         priadj.tdlomf = true;
         trnopt.pradj = 2;
         trnopt.trnpow = 1.0;
         adjopt.adjtyp = 2;
       },
       false, false, false,
       "\n ERROR: Length-of-month prior adustment requested in transform spec\n"
       "        which conflicts with inclusion of lom regression variable from\n"
       "        variable=td in regression spec (with no transformation and\n"
       "        type=trend in tessel spec).  Take out adjust=lom in the transform spec or\n"
       "        change td in the variables argument of the regression spec.\n\n"},
      {"length of month as regressor and prior adjustment",
       [] {
         // Another route to a similar conflict: tdlomf is not set, and the clash is found from the
         // column types in the model. Type 5 is the one the trading-day test gives to
         // Length-of-Month.
         trnopt.pradj = 2;
         rgmdsc.nb = 2;
         rgmdsc.coltyp[1] = 13;
         rgmdsc.coltyp[2] = 5;
       },
       false, false, false,
       "\n ERROR: Cannot include a length-of-month type variable as both a\n"
       "        regression variable and a prior adjustment.\n"
       "        Drop at least one from the model.\n\n"},
      {"exclude with an adjustment", [] { estopt.nfcexc = 2; }, true, false, true,
       "  \n WARNING: No observations should be excluded from forecasting when a\n"
       "          seasonal adjustment is done.\n"},
      {"force without an adjustment", [] { frcopt.frctyp = 1; }, false, false, true,
       "  \n WARNING: Must specify either the tessel or vorne spec when the force spec is "
       "specified.\n"
       "          Options from force spec ignored.\n"},
      {"spectrum of a quarterly series",
       [] {
         rdrsw.spcspc = true;
         rgmdsc.sp = 4;
       },
       false, false, true, "  \n WARNING: Spectrums are only generated for monthly series.\n"},
  };
  for (const Case& c : cases) {
    for (bool quiet : {false, true}) {
      SCOPED_TRACE(std::string(c.name) + (quiet ? " -q" : ""));
      // Fresh captures for each pass, on units apart from the fixture's 40 and 41, so the exact
      // comparison sees the text of one case only.
      hvtest::Capture s(44), e(45);
      filpool.scrunt = s.unit();
      iounit.errunt = e.unit();
      runctl.quiet = quiet;
      set_defaults();
      rdrsw.hasdat = true;
      c.setup();
      // A copy, since the table is const and end_of_input may change the request.
      bool tslreq = c.tslreq;
      // A warning leaves the input accepted and an error refuses it, so the expected result is the
      // warning flag itself.
      EXPECT_EQ(run(tslreq, false, c.lmodel), c.warning);
      EXPECT_EQ(e.text(), c.text);
      // The screen stays empty only for a warning under quiet; the error file, checked above, gets
      // the text either way.
      EXPECT_EQ(s.text(), quiet && c.warning ? "" : c.text);
    }
  }
  runctl.quiet = false;
  // What the warnings changed.
  set_defaults();
  rdrsw.hasdat = true;
  // Both options are set with an adjustment requested: the exclusion is dropped to 0 while the
  // force type survives. The second run has no adjustment, and there the force type is cleared.
  estopt.nfcexc = 2;
  frcopt.frctyp = 1;
  bool tslreq = true;
  run(tslreq, false, false);
  EXPECT_EQ(estopt.nfcexc, 0);
  EXPECT_EQ(frcopt.frctyp, 1);  // with an adjustment the force options stay
  set_defaults();
  rdrsw.hasdat = true;
  frcopt.frctyp = 1;
  tslreq = false;
  run(tslreq, false, false);
  EXPECT_EQ(frcopt.frctyp, 0);
}

}  // namespace
