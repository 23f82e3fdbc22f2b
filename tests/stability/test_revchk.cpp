// revchk and hstspn: the history options checked against the run, with
// every ERROR, WARNING and NOTE on its units, the default start, the
// moves of the start, the leads and lags against the data, and the span
// positions of the end points.  Expected dates and positions are counted
// by hand from the series span (position 1 its first observation).
#include <gtest/gtest.h>

#include <string>

#include "capture.h"
#include "core/runrec.h"
#include "input/gtinpt.h"
#include "output/tblcat.h"
#include "records/adjopt.h"
#include "records/cmpst.h"
#include "records/hstopt.h"
#include "records/optrec.h"
#include "records/rgmodel.h"
#include "records/serspn.h"
#include "records/vrnhst.h"
#include "records/vrnres.h"
#include "stability/history.h"

namespace {

using namespace hv;

bool has(const std::string& text, const std::string& piece) { return text.find(piece) != std::string::npos; }
// Moves on by one character after each match, so overlapping occurrences count too.
int count(const std::string& text, const std::string& piece) {
  int n = 0;
  for (std::size_t p = text.find(piece); p != std::string::npos; p = text.find(piece, p + 1)) ++n;
  return n;
}

// The run revchk is confronted with.
struct Setting {
  // The defaults describe ten years of monthly data, 1990.Jan to 1999.Dec, with an adjustment and
  // a model and outside any composite. Most dates expected below rest on this span, so a changed
  // default moves them.
  int sp = 12;
  Date mspbeg{1990, 1};
  int nspobs = 120;
  int sfc = 2;
  bool ltessel = true, lvorne = false, lmdl = true;
  int cmpsta = CMPNON, ncomp = 0;
  int xregst = 0, maeast = 0, adjtyp = 0;
  Date mdlbeg{};  // the series-span start when not set
};

// Holds the arguments that revchk changes as members, so that a test can read them after check().
// Requests are set directly in the global records between SetUp and check().
class Revchk : public hvtest::MessageTest {
 protected:
  // Tests also call this in mid-body to begin a new case. It resets the option records, histst and
  // histsa, but not the flags lyrlags, lsadj and lmodel, nor nfcexc, which keep what the last
  // check left in them.
  void SetUp() override {
    MessageTest::SetUp();
    set_defaults();
    // One full year of monthly forecasts, so that neither the projected factors nor the default
    // leads 1 and 12 are refused unless a case lowers it.
    serspn.nfcst = 12;
    vrnres = Vrnres{};
    vrnhst.vrnflg.fill(0);
    histst = HSTREQ;
    histsa = 1;
  }
  // Puts the global records back so that nothing set here reaches a later test of the program.
  void TearDown() override {
    set_defaults();
    vrnres = Vrnres{};
    vrnhst.vrnflg.fill(0);
    MessageTest::TearDown();
  }
  // Runs revchk once on the given setting. The lengths of both captures are noted first, so errs()
  // and scr() return the text of this call alone even when a test checks several times.
  void check(const Setting& r) {
    rgmdsc.sp = r.sp;
    e0 = err.text().size();
    s0 = screen.text().size();
    // The last observation lies nspobs - 1 periods after the first: 1990.Jan plus 119 months is
    // 1999.Dec.
    Date end;
    addate(r.mspbeg, r.sp, r.nspobs - 1, end);
    // Copied to a member because revchk may reset the start of the model span, and the test must
    // see the new date.
    mdlbeg = r.mdlbeg.year == NOTSET ? r.mspbeg : r.mdlbeg;
    revchk(histst, histsa, r.xregst, r.sp, 1, r.nspobs, r.sfc, r.nspobs, r.mspbeg, end, mdlbeg,
           r.ltessel, r.lvorne, r.lmdl, r.cmpsta, r.ncomp, nfcexc, lyrlags, lsadj, lmodel,
           filpool.scrunt, r.maeast, r.adjtyp);
  }
  // Fills a lag list from position 1, leaving element 0 unused, and sets n to the count. The array
  // has six elements, so at most five lags fit.
  static void lags(std::array<int, 6>& list, int& n, std::initializer_list<int> v) {
    n = 0;
    for (int x : v) list[static_cast<std::size_t>(++n)] = x;
  }
  // What the error file and the screen received since the last check.
  std::string errs() const { return err.text().substr(e0); }
  // The screen is kept apart from the error file since some notes go to the file alone.
  std::string scr() const { return screen.text().substr(s0); }
  std::size_t e0 = 0, s0 = 0;
  // revchk turns histst to HSTNON and histsa to -1 when it gives the whole history up; otherwise
  // they stay as set here.
  int histst = HSTREQ, histsa = 1, nfcexc = 0;
  bool lyrlags = false, lsadj = false, lmodel = false;
  Date mdlbeg{};
};

TEST_F(Revchk, SignalExtractionWithoutTheComponent) {
  hstopt.hsttr = true;
  // The flags and ltessel = false with lvorne = true leave signal extraction as the only source of
  // a trend, and the flags say there is none.
  vrnhst.vrnflg[VF1309] = vrnhst.vrnflg[VF1201] = 1;  // no trend
  Setting r;
  r.ltessel = false;
  r.lvorne = true;
  cmpst.hcmpst = 1;
  check(r);
  EXPECT_EQ(histst, HSTNON);
  EXPECT_EQ(histsa, -1);
  // The composite marker must be cleared along with the history, or the aggregate would count on
  // revisions never collected.
  EXPECT_EQ(cmpst.hcmpst, 0);
  const std::string w =
      "  \n WARNING: History analysis for estimates derived from VORNE adjustments\n"
      "          cannot be done when VORNE cannot perform a signal extraction.\n";
  EXPECT_TRUE(has(errs(), w)) << errs();
  EXPECT_TRUE(has(scr(), w));
  // With the trend present the analysis goes on.
  SetUp();
  // SetUp has cleared the requests, so the trend is asked for again; r still describes the
  // signal-extraction run.
  hstopt.hsttr = true;
  vrnhst.vrnflg[VF1310] = 1;
  check(r);
  EXPECT_EQ(histst, HSTREQ);
  // The fixture does not assign cmpst itself, so a test that touches it puts it back.
  cmpst = Cmpst{};
}

// Each row asks for one estimate that its setting rules out and, beside it, one that the setting
// allows. The second request keeps the history alive, so the row shows that a single request is
// withdrawn without ending the analysis.
TEST_F(Revchk, WithdrawnRequestsAndTheirErrors) {
  struct Row {
    const char* what;
    // A plain function pointer, so the lambdas capture nothing: they reach the Setting and the
    // global records but not the members of the fixture.
    void (*set)(Setting&);
    std::string msg;    // the ERROR or WARNING, with the lines that follow
    // A pointer to member names the flag to look at after the check, in whichever Hstopt the test
    // reads.
    bool Hstopt::*gone; // the request withdrawn
  } rows[] = {
      {"no adjustment: sadj",
       [](Setting& r) { r.ltessel = false; hstopt.hstsa = hstopt.hstaic = true; },
       " ERROR: Cannot calculate revision statistics for seasonally adjusted data\n"
       "        if seasonal adjustment is not specified via tessel or vorne spec.\n",
       &Hstopt::hstsa},
      {"no adjustment: trendchng",
       [](Setting& r) { r.ltessel = false; hstopt.hsttrc = hstopt.hstaic = true; },
       " ERROR: Cannot calculate revision statistics for changes in the trend\n"
       "        if seasonal adjustment is not specified via tessel or vorne spec.\n",
       &Hstopt::hsttrc},
      {"no model: aic",
       [](Setting& r) { r.lmdl = false; hstopt.hstaic = hstopt.hstsa = true; },
       " ERROR: Cannot calculate revision statistics for likelihood statistics\n"
       "        if regARIMA modelling is not specified.\n",
       &Hstopt::hstaic},
      {"no model: fcst",
       [](Setting& r) { r.lmdl = false; hstopt.hstfc = hstopt.hstsa = true; },
       " ERROR: Cannot calculate revision statistics for forecasts if no forecasts\n"
       "        are specified.\n",
       &Hstopt::hstfc},
      {"no model: arma",
       [](Setting& r) { r.lmdl = false; hstopt.hstarm = hstopt.hstsa = true; },
       " ERROR: Cannot calculate revision statistics for ARMA parameters if no\n"
       "        ARIMA model is specified.\n",
       &Hstopt::hstarm},
      {"no model: td",
       [](Setting& r) { r.lmdl = false; hstopt.hsttd = hstopt.hstsa = true; },
       " ERROR: Cannot calculate revision statistics for trading day \n"
       "        coefficients if no ARIMA model is specified.\n",
       &Hstopt::hsttd},
      {"maxlead 6 with seasonal",
       [](Setting&) { serspn.nfcst = 6; hstopt.hstsf = hstopt.hstsa = true; },
       " WARNING: Cannot calculate revision statistics for projected seasonal\n"
       "          factors unless either zero forecasts or at least one year of\n"
       "          forecasts are specified.\n",
       &Hstopt::hstsf},
      {"arma, fixmdl",
       [](Setting&) { hstopt.hstarm = hstopt.hstsa = hstopt.hfixmd = true; },
       " ERROR: Cannot calculate revision statistics for ARMA parameters if all\n"
       "        coefficients in regARIMA model is fixed (fixmdl=yes).\n",
       &Hstopt::hstarm},
      {"arma, no ARMA coefficient",
       [](Setting&) { hstopt.hstarm = hstopt.hstsa = true; },
       " ERROR: Cannot calculate revision statistics for ARMA parameters if all\n"
       "        the ARIMA model coefficients are fixed.\n",
       &Hstopt::hstarm},
      {"td, no regressor",
       [](Setting&) { hstopt.hsttd = hstopt.hstsa = true; },
       " ERROR: Cannot calculate revision statistics for trading day \n"
       "        coefficients if no trading day regressors are specified.\n",
       &Hstopt::hsttd},
      {"td, fixreg=td",
       [](Setting&) {
         // The column is marked in the list of regressors that the history holds fixed, not in the
         // model itself, which gives this case a message different from the one for fixed columns.
         hstopt.hsttd = hstopt.hstsa = true;
         rgmdsc.nb = 1;
         rgmdsc.coltyp[1] = 4;
         hstopt.hfxreg[1] = 1;
         hstopt.nfxreg = 1;
       },
       " ERROR: Cannot calculate revision statistics for trading day \n"
       "        coefficients if fixreg=td.\n",
       &Hstopt::hsttd},
      {"td, fixmdl",
       [](Setting&) {
         // Here the trading-day column is free, but hfixmd holds every coefficient of the model,
         // so there would be no revision to measure.
         hstopt.hsttd = hstopt.hstsa = hstopt.hfixmd = true;
         rgmdsc.nb = 1;
         rgmdsc.coltyp[1] = 41;
       },
       " ERROR: Cannot calculate revision statistics for trading day \n"
       "        coefficients if regARIMA model is fixed (fixmdl=yes).\n",
       &Hstopt::hsttd},
      {"td, every td column fixed",
       [](Setting&) {
         // Only column 2 is fixed, yet the message speaks of all trading-day regressors: the type
         // 1 column beside it is not expected to count as one.
         hstopt.hsttd = hstopt.hstsa = true;
         rgmdsc.nb = 2;
         rgmdsc.coltyp[1] = 1;
         rgmdsc.coltyp[2] = 6;
         rgmdsc.colfix[2] = true;
       },
       " ERROR: Cannot calculate revision statistics for trading day \n"
       "        coefficients if all trading day regressors are fixed.\n",
       &Hstopt::hsttd},
      {"summary run: sadj",
       [](Setting& r) { r.adjtyp = 1; hstopt.hstsa = hstopt.hstaic = true; },
       " ERROR: Cannot calculate revision statistics for seasonally adjusted data\n"
       "        if a summary measures run is specified in the tessel spec.\n",
       &Hstopt::hstsa},
      {"summary run: trend",
       [](Setting& r) { r.adjtyp = 1; hstopt.hsttr = hstopt.hstaic = true; },
       " ERROR: Cannot calculate revision statistics for trend component\n"
       "        if a summary measures run is specified in the tessel spec.\n",
       &Hstopt::hsttr},
      {"trend run without calendar factors: sadjchng",
       [](Setting& r) { r.adjtyp = 2; hstopt.hstsac = hstopt.hsttr = true; },
       " ERROR: Cannot calculate revision statistics for changes in the adjusted data\n"
       "        if a trend estimation run is specified in the tessel spec.\n",
       &Hstopt::hstsac},
      {"trend run: seasonal",
       [](Setting& r) { r.adjtyp = 2; hstopt.hstsf = hstopt.hsttr = true; },
       " ERROR: Cannot calculate revision statistics for seasonal factors\n"
       "        if a trend estimation run is specified in the tessel spec.\n",
       &Hstopt::hstsf},
  };
  for (const Row& row : rows) {
    // The rows share global records, so each starts from the defaults; without this a request or a
    // failure flag of the row before would carry over.
    SetUp();
    SCOPED_TRACE(row.what);
    Setting r;
    row.set(r);
    check(r);
    // An ERROR fails the specification (after every one is reported); a
    // WARNING only withdraws its request.
    EXPECT_EQ(runctl.errflg, has(row.msg, " ERROR:")) << row.msg;
    EXPECT_EQ(histst, HSTREQ);
    // Member access binds tighter than the pointer-to-member operator, so this reads
    // hstopt.*(row.gone).
    EXPECT_FALSE(hstopt.*row.gone);
    EXPECT_TRUE(has(errs(), "  \n" + row.msg)) << errs();
    EXPECT_EQ(has(scr(), row.msg), true);
    TearDown();
  }
}

TEST_F(Revchk, StaysWhenItCan) {
  // A typed user regressor of type 57 is a trading-day column.
  hstopt.hsttd = true;
  // A user column counts as trading day through two facts together: its own type, 57, and a
  // nonzero number of typed user regressors in nutyp.
  rgmdsc.nb = 1;
  rgmdsc.coltyp[1] = 18;
  usrrgr.nusr = 1;
  usrrgr.usrtyp[1] = 57;
  rgefkd.nutyp = 1;
  check(Setting{});
  EXPECT_TRUE(hstopt.hsttd);
  EXPECT_FALSE(has(errs(), "ERROR"));
  // Untyped, it is none.
  SetUp();
  // The same column without nutyp. The adjusted series is requested as well, so that losing the
  // trading-day request does not end the history.
  hstopt.hsttd = hstopt.hstsa = true;
  rgmdsc.nb = 1;
  rgmdsc.coltyp[1] = 18;
  usrrgr.nusr = 1;
  usrrgr.usrtyp[1] = 57;
  check(Setting{});
  EXPECT_FALSE(hstopt.hsttd);
  // A trend run with trading day in the model keeps its adjusted series.
  SetUp();
  hstopt.hstsa = true;
  // rgtd says that the model has trading day, which gives a trend run an adjusted series that can
  // be revised.
  rgefkd.rgtd = 1;
  Setting r;
  r.adjtyp = 2;
  check(r);
  EXPECT_TRUE(hstopt.hstsa);
  // ... and so does a component of a composite, with its tables withdrawn.
  SetUp();
  hstopt.hstsa = true;
  // The three print requests and two of the save requests are set, to show which of them a
  // component loses while its estimates are still collected.
  for (int t = 243; t <= 245; ++t) tblflg.prttab[static_cast<std::size_t>(t)] = true;
  tblflg.savtab[243] = tblflg.savtab[244] = true;
  r = Setting{};
  r.adjtyp = 1;
  r.cmpsta = CMPSPN;
  check(r);
  EXPECT_TRUE(hstopt.hstsa);
  EXPECT_FALSE(tblflg.prttab[243] || tblflg.prttab[244] || tblflg.prttab[245] || tblflg.savtab[243]);
  // The save request of table 244 is left alone, in contrast to that of 243.
  EXPECT_TRUE(tblflg.savtab[244]);
}

// Requests every history table but a single estimate, the adjusted series, so that the tables of
// all other estimates must be switched off.
TEST_F(Revchk, TablesOfWhatIsGone) {
  for (int t = 241; t <= 267; ++t)
    tblflg.prttab[static_cast<std::size_t>(t)] = tblflg.savtab[static_cast<std::size_t>(t)] = true;
  hstopt.hstsa = true;
  Setting r;
  r.lmdl = false;
  check(r);
  // Table 241 loses its print request without a model.
  EXPECT_FALSE(tblflg.prttab[241]);
  EXPECT_TRUE(tblflg.savtab[241]);
  // What belongs to the adjusted series, and table 242 of the seasonal filters, keeps both
  // requests. A table missing from this list and the next is not checked here.
  for (int t : {243, 244, 245, 249, 250, 251, 240 + 2}) {
    EXPECT_TRUE(tblflg.prttab[static_cast<std::size_t>(t)]) << t;
    EXPECT_TRUE(tblflg.savtab[static_cast<std::size_t>(t)]) << t;
  }
  for (int t : {246, 247, 248, 252, 255, 257, 258, 260, 261, 262, 266, 267}) {
    EXPECT_FALSE(tblflg.prttab[static_cast<std::size_t>(t)]) << t;
    EXPECT_FALSE(tblflg.savtab[static_cast<std::size_t>(t)]) << t;
  }
  // The forecast history keeps its save file.
  EXPECT_FALSE(tblflg.prttab[263]);
  EXPECT_TRUE(tblflg.savtab[263]);
  EXPECT_TRUE(tblflg.savtab[265]);
}

// Default leads are one period and one year, the year cut to the number of forecasts: 36 forecasts
// still give 1 and 12, 6 give 1 and 6. With one forecast both coincide and a single lead remains.
// Given leads are kept and sorted, 12, 3, 1 becoming 1, 3, 12.
TEST_F(Revchk, ForecastLeads) {
  struct Row {
    int nfcst;
    // An initializer_list does not own its numbers. They live as long as this local array, so a
    // Row must not be copied out of the test.
    std::initializer_list<int> given, leads;
  } rows[] = {
      {12, {}, {1, 12}}, {36, {}, {1, 12}}, {6, {}, {1, 6}}, {1, {}, {1}}, {24, {12, 3, 1}, {1, 3, 12}},
  };
  for (const Row& row : rows) {
    SetUp();
    serspn.nfcst = row.nfcst;
    hstopt.hstfc = true;
    // Set to a nonzero value beforehand, so that the zero expected below shows revchk wrote it.
    nfcexc = 2;
    int n = 0;
    for (int x : row.given) hstopt.hfstep[static_cast<std::size_t>(++n)] = x;
    hstopt.nfstep = n;
    check(Setting{});
    SCOPED_TRACE(row.nfcst);
    EXPECT_TRUE(hstopt.hstfc);
    ASSERT_EQ(hstopt.nfstep, static_cast<int>(row.leads.size()));
    int i = 0;
    for (int x : row.leads) EXPECT_EQ(hstopt.hfstep[static_cast<std::size_t>(++i)], x);
    EXPECT_EQ(nfcexc, 0);
    TearDown();
  }
}

// Lead 12 exceeds the 6 forecasts. As the forecasts are the only estimate requested, withdrawing
// them leaves nothing and the whole history ends.
TEST_F(Revchk, LeadBeyondMaxleadEndsAForecastOnlyHistory) {
  serspn.nfcst = 6;
  hstopt.hstfc = true;
  hstopt.hfstep[1] = 1;
  hstopt.hfstep[2] = 12;
  hstopt.nfstep = 2;
  check(Setting{});
  const std::string e = errs();
  EXPECT_TRUE(has(e, "  \n WARNING: Cannot utilize forecast lead for history that is greater than\n"
                     "          the number of forecasts (maxlead).\n"
                     "  \n          History analysis for forecasts will not be done for this run.\n"
                     "  \n WARNING: History analysis will not be performed for this run because\n"
                     "          of error(s) indicated above.\n"))
      << e;
  // Lead 1 fits and only lead 12 is refused, with one warning.
  EXPECT_EQ(count(e, "Cannot utilize forecast lead"), 1);
  EXPECT_EQ(histst, HSTNON);
  EXPECT_EQ(histsa, -1);
  // No forecasts at all.
  SetUp();
  serspn.nfcst = 0;
  // With the adjusted series requested too, the lack of forecasts costs only their history. No
  // default lead may be filled in either, hence nfstep 0.
  hstopt.hstfc = hstopt.hstsa = true;
  check(Setting{});
  EXPECT_TRUE(has(errs(), " ERROR: Cannot calculate revision statistics for forecasts if no forecasts\n"
                              "        are specified via the forecast spec.\n"));
  EXPECT_FALSE(hstopt.hstfc);
  EXPECT_EQ(hstopt.nfstep, 0);
}

// The aggregate has 3 components but only 2 left concurrent adjustments behind. An indirect
// adjustment summed from 2 of 3 would be wrong, so the indirect part is dropped and the direct
// history goes on.
TEST_F(Revchk, CompositeAggregateMissingComponents) {
  hstopt.hstsa = true;
  cmpst.hcmpst = 1;
  cmpst.ncmphs = 2;
  Setting r;
  r.cmpsta = CMPCMP;
  r.ncomp = 3;
  check(r);
  const std::string note =
      "\n NOTE: Composite seasonal adjustment performed with   3 component(s), \n"
      "       but the indirect concurrent seasonal \n"
      "       adjustments collected for\n"
      "       the revisions history analysis were updated for only   2 component(s).\n"
      "\n"
      "       Revisions histories of the indirect seasonal adjustments will not\n"
      "       be produced.  Check for errors in the revisions histories of the\n"
      "       components, and ensure that a history spec is present in the\n"
      "       spec files of all the components.\n";
  EXPECT_TRUE(has(errs(), note)) << errs();
  EXPECT_TRUE(has(scr(), note));
  EXPECT_EQ(cmpst.hcmpst, 0);
  EXPECT_EQ(histst, HSTREQ);
  cmpst = Cmpst{};
}

// The start is the later of two dates: the series start plus the years of the seasonal filter, and
// that plus the years of the model default. From 1990 a 3x9 filter needs 12 years (2002), 3x5
// needs 8 (1998) and 3x3 needs 6 (1996); a monthly model needs 8 years (1998), a quarterly one 10
// (2000). With 3x5 the dates are equal and no note appears.
TEST_F(Revchk, DefaultStarts) {
  struct Row {
    const char* what;
    int sp, sfc;
    bool sadj, aic;
    Date start;
    std::string note;  // in the error file only; "" none
  } rows[] = {
      {"sadj, 3x9", 12, 3, true, false, {2002, 1}, ""},
      {"sadj and aic, 3x5", 12, 2, true, true, {1998, 1}, ""},
      {"sadj and aic, 3x9", 12, 3, true, true, {2002, 1},
       " NOTE: The default starting date determined by the length of the maximum\n"
       "       seasonal filter from the seasonal adjustment was used since it is\n"
       "       later than the default starting date for the AIC history analysis.\n"},
      {"sadj and aic, 3x3", 12, 1, true, true, {1998, 1},
       " NOTE: The default starting date of the AIC history analysis has been\n"
       "       used since it is later than the default starting date determined by\n"
       "       the length of the maximum seasonal filter from the seasonal adjustment.\n"},
      // (with fixmdl, so that the 60 observations of a model span do not
      // move it)
      {"quarterly, model only", 4, 3, false, true, {2000, 1}, ""},
  };
  for (const Row& row : rows) {
    SetUp();
    SCOPED_TRACE(row.what);
    hstopt.hstsa = row.sadj;
    hstopt.hstaic = row.aic;
    // Ten years of quarters are 40 observations, short of the 60 a re-estimated model needs, so
    // only the quarterly row fixes the model.
    hstopt.hfixmd = row.sp == 4;
    Setting r;
    r.sp = row.sp;
    r.mspbeg = Date{1990, 1};
    // Twenty years, long enough that even the latest default, 2002.Jan, falls inside the series.
    r.nspobs = 20 * row.sp;
    r.sfc = row.sfc;
    check(r);
    EXPECT_EQ(hstopt.hstart.year, row.start.year);
    EXPECT_EQ(hstopt.hstart.period, row.start.period);
    if (row.note.empty())
      EXPECT_FALSE(has(errs(), "NOTE")) << errs();
    else
      EXPECT_TRUE(has(errs(), row.note)) << errs();
    // Notes on the choice of the default start go to the error file alone.
    EXPECT_FALSE(has(scr(), "NOTE"));
    TearDown();
  }
}

TEST_F(Revchk, StartAndEndDates) {
  // A two-digit start year.
  hstopt.hstsa = true;
  // A year below 100 is read as one of the 1900s, and must be completed before the start is
  // compared with other dates.
  hstopt.hstart = Date{85, 1};
  Setting r;
  r.mspbeg = Date{1975, 1};
  // 300 months from 1975.Jan end in 1999.Dec, which is also where the tables end when no endtable
  // is given.
  r.nspobs = 300;
  check(r);
  EXPECT_EQ(hstopt.hstart.year, 1985);
  EXPECT_EQ(hstopt.hendtb.year, 1999);
  EXPECT_EQ(hstopt.hendtb.period, 12);
  // An endtable with model estimates only is the end of the series.
  SetUp();
  hstopt.hstaic = true;
  // The end of the tables applies only to estimates from an adjustment. With the AIC history alone
  // it is set back to the last observation, with a warning.
  hstopt.hendtb = Date{1998, 12};
  check(Setting{});
  EXPECT_TRUE(has(errs(), "  \n WARNING: Ending date of revisions valid only for estimates derived from\n"
                              "          seasonal adjustment (seasonally adjusted data, seasonal factors\n"
                              "          trends, etc.).\n"
                              "  \n          Ending date of history analysis reset to end of series.\n"))
      << errs();
  EXPECT_EQ(hstopt.hendtb.year, 1999);
  EXPECT_EQ(hstopt.hendtb.period, 12);
  // With an adjustment it stays.
  SetUp();
  // The adjusted series makes endtable meaningful, so the same date is kept without a word. The
  // start is given here and lies 72 months into the span, so no other rule moves it.
  hstopt.hstsa = true;
  hstopt.hstart = Date{1996, 1};
  hstopt.hendtb = Date{1998, 12};
  check(Setting{});
  EXPECT_EQ(hstopt.hendtb.year, 1998);
  EXPECT_FALSE(has(errs(), "WARNING"));
}

TEST_F(Revchk, StartMovedForTheModelSpan) {
  // 25 observations modelled before a given start: 60 periods after the
  // model-span start.
  hstopt.hstsa = true;
  // 1990.Jan plus 60 months is 1995.Jan. That date still lies inside the series, so the start is
  // moved and the model need not be fixed.
  hstopt.hstart = Date{1992, 1};
  check(Setting{});
  EXPECT_TRUE(has(errs(), "  \n NOTE: The start of the history analysis has been advanced to 1995.Jan\n"
                              "       to allow 60 observations between the start of the model span\n"
                              "       and the start of the history analysis.\n"))
      << errs();
  EXPECT_EQ(hstopt.hstart.year, 1995);
  EXPECT_EQ(hstopt.hstart.period, 1);
  // Moving the start and fixing the model are alternatives; the second is used only when the first
  // finds no room.
  EXPECT_FALSE(hstopt.hfixmd);
  EXPECT_FALSE(has(errs(), "5 years"));  // 1995.Jan leaves 60 for the filters too
  // The candidate past the end of a short series: the model is fixed.
  SetUp();
  hstopt.hstaic = true;
  hstopt.hstart = Date{1992, 1};
  Setting r;
  // Without an adjustment the five-year rule of the seasonal filters does not apply, so the case
  // shows the model rule alone.
  r.ltessel = false;
  // 54 months end in 1994.Jun, before the candidate 1995.Jan. The start therefore stays and the
  // coefficients are held instead.
  r.nspobs = 54;
  check(r);
  EXPECT_TRUE(hstopt.hfixmd);
  EXPECT_TRUE(has(errs(), "  \n NOTE: Since the number of observations modeled is less than 60,\n"
                              "       regARIMA model parameters will be held fixed during the \n"
                              "       history analysis.\n"))
      << errs();
  // ... and a later model span is reset to the series span.
  SetUp();
  hstopt.hstaic = true;
  hstopt.hstart = Date{1993, 1};
  // The model span now starts a year after the series. Sixty months on is 1996.Jan, again past
  // 1994.Jun. With the coefficients fixed the span is widened to the series start, read back from
  // the member mdlbeg.
  r.mdlbeg = Date{1991, 1};
  check(r);
  EXPECT_TRUE(hstopt.hfixmd);
  EXPECT_EQ(mdlbeg.year, 1990);
  EXPECT_TRUE(has(errs(), "       regARIMA model span will be reset and regARIMA model parameters\n"));
}

TEST_F(Revchk, FiveYearsForTheFilters) {
  hstopt.hstsa = true;
  hstopt.hstart = Date{1992, 1};
  Setting r;
  // Without a model the 60-observation rule is out of play, and what moves the start is the rule
  // for the filters.
  r.lmdl = false;
  check(r);
  EXPECT_TRUE(has(errs(), "  \n NOTE: The start of the history analysis has been advanced to 1995.Jan\n"
                              "       to allow 5 years between the start of the data span and the start\n"
                              "       of the history analysis.\n"))
      << errs();
  EXPECT_EQ(hstopt.hstart.year, 1995);
  // Too short a series, adjustment estimates only: the run ends.
  SetUp();
  hstopt.hstsa = true;
  hstopt.hstart = Date{1992, 1};
  // The start would have to go to 1995.Jan, but the data end in 1994.Jun. Filters cannot be held
  // fixed as a model can, so this is an error and not a note.
  r.nspobs = 54;
  check(r);
  EXPECT_TRUE(runctl.errflg);
  const std::string e = " ERROR: There must be at least 5 years between the start of\n"
                        "        the data span and the start of the history analysis when seasonal\n"
                        "        adjustment is performed.\n";
  EXPECT_TRUE(has(errs(), e)) << errs();
  EXPECT_TRUE(has(scr(), e));
}

TEST_F(Revchk, SixtyObservationsOfTheIrregularRegression) {
  hstopt.hstsa = true;
  hstopt.hstart = Date{1996, 1};
  // The regression span starts two years into the data. 1996.Jan is only 48 months after it, so
  // the start goes to 1997.Jan, though the model span, 72 months before, was satisfied.
  xrgopt.xspbeg = Date{1992, 1};
  Setting r;
  r.xregst = 1;
  check(r);
  EXPECT_TRUE(has(errs(), "  \n WARNING: The start of the history analysis has been changed to 1997.Jan\n"
                              "          to allow 60 observations between the start of the \n"
                              "          irregular regression and the start of the history analysis.\n"))
      << errs();
  EXPECT_EQ(hstopt.hstart.year, 1997);
  // No room: its span is reset and its coefficients held, and the yearly
  // re-estimation is given up.
  SetUp();
  hstopt.hstsa = true;
  hstopt.hstart = Date{1998, 1};
  // Sixty months after 1995.Jan is 2000.Jan, past the last observation. Instead of moving the
  // start, revchk widens the regression span to the series start and fixes the coefficients.
  xrgopt.xspbeg = Date{1995, 1};
  // A yearly re-estimation contradicts fixed coefficients, so this period must come back as 0.
  xrgopt.xspper = 12;
  check(r);
  EXPECT_EQ(xrgopt.xspbeg.year, 1990);
  EXPECT_TRUE(hstopt.hfxtsr);
  EXPECT_EQ(xrgopt.xspper, 0);
  EXPECT_TRUE(has(errs(), " NOTE: Span for irregular regression will be reset and the irregular regression\n"
                              "       coefficients will be held fixed during the history analysis.\n"
                              "  \n NOTE: Irregular component regression parameters will not be re-estimated\n"
                              "       once a year during the revisions history analysis.\n"))
      << errs();
}

// The whole history is given up when no end point lies between the start and the end of the
// tables. A given start is named in the note, while a default one brings advice to set the start
// argument.
TEST_F(Revchk, NotEnoughData) {
  // A start after the end of the tables; a start and an end of the tables
  // both after the last observation (1999.Dec), no end point to run.
  struct Case {
    Date start, endtb;
    // The start as the note prints it, with the month by name.
    const char* label;
  } cases[] = {{{1999, 1}, {1998, 6}, "1999.Jan"}, {{2001, 1}, {2001, 6}, "2001.Jan"}};
  for (const Case& c : cases) {
    SetUp();
    hstopt.hstsa = true;
    hstopt.hstart = c.start;
    hstopt.hendtb = c.endtb;
    check(Setting{});
    EXPECT_TRUE(has(errs(), std::string("  \n NOTE: Not enough data to perform history analysis starting in ") +
                                c.label + ".\n       See Section 7 of the Halvorix-Vornes Reference Manual.\n"))
        << errs();
    EXPECT_EQ(histst, HSTNON);
    EXPECT_EQ(histsa, -1);
  }
  // An end of the tables after the last observation: reset to it.
  SetUp();
  hstopt.hstsa = true;
  hstopt.hstart = Date{1998, 1};
  // Only the end lies past the data here, so it is pulled back to 1999.Dec and the history goes
  // on.
  hstopt.hendtb = Date{2001, 6};
  check(Setting{});
  EXPECT_TRUE(has(errs(), "  \n WARNING: Ending date of history analysis reset to end of series.\n")) << errs();
  EXPECT_EQ(hstopt.hendtb.year, 1999);
  EXPECT_EQ(hstopt.hendtb.period, 12);
  EXPECT_EQ(histst, HSTREQ);
  // The default start past the end of the series.
  SetUp();
  hstopt.hstaic = true;
  Setting r;
  r.ltessel = false;
  // Six years end in 1995.Dec, before the model default of eight years after the start, 1998.Jan.
  // The user gave no start, so the second form of the note is expected.
  r.nspobs = 72;
  check(r);
  EXPECT_TRUE(has(errs(), "  \n NOTE: Not enough data to perform history analysis using default starting\n"
                              "       date; use start argument in history spec to override default.\n"
                              "       See Section 7 of the Halvorix-Vornes Reference Manual.\n"))
      << errs();
  EXPECT_EQ(histst, HSTNON);
}

// Leads and lags are measured against d, the number of periods from the start of the history to
// the last observation. A lead may equal d, a lag must be smaller.
TEST_F(Revchk, LeadsAndLagsAgainstTheData) {
  // d = 11 periods from 1999.Jan to 1999.Dec: lead 12 dropped, 1 kept.
  hstopt.hstfc = hstopt.hstsa = true;
  hstopt.hstart = Date{1999, 1};
  check(Setting{});
  EXPECT_TRUE(has(errs(), "\n NOTE: Not enough data to perform forecast history analysis for lag 12\n"
                              "       starting in 1999.Jan.\n"
                              "       See Section 7 of the Halvorix-Vornes Reference Manual.\n"))
      << errs();
  EXPECT_EQ(hstopt.nfstep, 1);
  EXPECT_EQ(hstopt.hfstep[1], 1);
  // 1999.Jan is nine years after 1990.Jan, so its position is 9 x 12 + 1 = 109, and d = 120 - 109
  // = 11.
  EXPECT_EQ(hstopt.hbeg, 109);
  // d = 0: no lead left, no history.
  SetUp();
  hstopt.hstfc = hstopt.hstsa = true;
  // The start is the last observation itself, so even lead 1 is too long. Losing every lead here
  // ends the whole history although the adjusted series is requested too, and revchk stops before
  // the span positions are worked out.
  hstopt.hstart = Date{1999, 12};
  check(Setting{});
  EXPECT_EQ(histst, HSTNON);
  EXPECT_EQ(hstopt.nfstep, 0);
  EXPECT_EQ(hstopt.hbeg, 0);  // no positions set
  // A lag equal to d is dropped, a lead equal to d kept.
  SetUp();
  hstopt.hstfc = hstopt.hstsa = true;
  hstopt.hstart = Date{1999, 1};
  // Lead 11 and lag 11 are both equal to d, which sets the two limits side by side in one check.
  hstopt.hfstep[1] = 11;
  hstopt.nfstep = 1;
  lags(hstopt.hsalag, hstopt.nsalag, {11});
  check(Setting{});
  EXPECT_EQ(hstopt.nfstep, 1);
  EXPECT_EQ(hstopt.nsalag, 0);
  EXPECT_TRUE(has(errs(), "\n NOTE: Not enough data to perform a history analysis for seasonal adjustments\n"
                              "       at lag 11 starting in 1999.Jan.\n"
                              "\n"
                              "       See Section 7 of the Halvorix-Vornes Reference Manual.\n"))
      << errs();
  EXPECT_EQ(histst, HSTREQ);
}

// The flag lyrlags is set when the lags hold one year and two years, the pair the extra one-year
// column of the revision tables compares.
TEST_F(Revchk, YearLags) {
  hstopt.hstsa = true;
  hstopt.hstart = Date{1996, 1};
  // Given in falling order, to show that revchk sorts the list before later code relies on it.
  lags(hstopt.hsalag, hstopt.nsalag, {24, 12});
  check(Setting{});
  EXPECT_TRUE(lyrlags);
  EXPECT_EQ(hstopt.hsalag[1], 12);
  EXPECT_EQ(hstopt.hsalag[2], 24);
  EXPECT_TRUE(lsadj);
  // lsadj and lmodel tell whether estimates of the adjustment and of the model are requested; only
  // the first kind is here.
  EXPECT_FALSE(lmodel);
  SetUp();
  hstopt.hstsa = hstopt.hsttr = true;
  hstopt.hstart = Date{1996, 1};
  lags(hstopt.hsalag, hstopt.nsalag, {12, 24});
  // The trend has lag 1 alone. One requested estimate without the pair of year lags is enough to
  // turn the one-year column off.
  lags(hstopt.htrlag, hstopt.ntrlag, {1});
  check(Setting{});
  // SetUp does not clear this flag and the check above left it true, so false here means revchk
  // assigned it.
  EXPECT_FALSE(lyrlags);
}

// hstspn turns dates into positions. This test has no fixture, so it sets the defaults itself
// before and after, and the calls build on one another through the global hstopt.
TEST(Hstspn, PositionsOfTheEndPoints) {
  set_defaults();
  Hstopt& h = hstopt;
  h.hstsf = true;
  h.hstart = Date{1998, 1};
  h.hendtb = Date{1999, 12};
  // 1998.Jan is position 8 x 12 + 1 = 97, and ntbl is tblend - hbeg = 120 - 97 = 23, the last run
  // being left out of the tables.
  hstspn(Date{1990, 1}, 12, 1, 120);
  EXPECT_EQ(h.hbeg, 97);
  EXPECT_EQ(h.hend, 120);
  EXPECT_EQ(h.tblend, 120);
  EXPECT_EQ(h.ntbl, 23);
  EXPECT_EQ(h.adjend, 120);
  // The projected factors need a run that ends with the year before, so the first one stops at
  // 1997.Dec, position 96, which is also the date in prdate.
  EXPECT_EQ(h.prend, 96);
  EXPECT_EQ(h.prend2, 96);
  EXPECT_EQ(h.prdate.year, 1997);
  EXPECT_EQ(h.prdate.period, 12);
  // Tables ending in 1999.Jun (position 114): one past it.
  h.hendtb = Date{1999, 6};
  hstspn(Date{1990, 1}, 12, 1, 120);
  EXPECT_EQ(h.tblend, 115);
  // The tables now stop short of the data: tblend 115 less 97 gives 18 rows, 1998.Jan to 1999.Jun.
  EXPECT_EQ(h.ntbl, 18);
  EXPECT_EQ(h.adjend, 115);
  // Adjusted end points must run on past the tables by the largest lag. 115 + 12 = 127 is cut to
  // the last observation, 120.
  h.hsalag[1] = 1;
  h.hsalag[2] = 12;
  h.nsalag = 2;
  hstspn(Date{1990, 1}, 12, 1, 120);
  EXPECT_EQ(h.adjend, 120);
  // With 3 as the largest lag nothing is cut: 115 + 3 = 118.
  h.hsalag[2] = 3;
  hstspn(Date{1990, 1}, 12, 1, 120);
  EXPECT_EQ(h.adjend, 118);
  // Without the seasonal factors the first run is the start; a start in
  // mid-year with them ends the first run in the December before.
  h.hstsf = false;
  h.hstart = Date{1998, 7};
  // Here the span runs from position 13 to 132, so all positions shift by 12: 1998.Jul is 102
  // periods after the start, 13 + 102 = 115.
  hstspn(Date{1990, 1}, 12, 13, 132);
  EXPECT_EQ(h.hbeg, 115);
  EXPECT_EQ(h.prend, 115);
  h.hstsf = true;
  hstspn(Date{1990, 1}, 12, 13, 132);
  // December 1997 is 95 periods after 1990.Jan: 13 + 95 = 108. A start in mid-year does not change
  // this, as the projection begins from a complete year.
  EXPECT_EQ(h.prend, 108);
  set_defaults();
}

TEST(Nyrflt, YearsByFilter) {
  // Indexed by code + 1, as the codes begin at -1. These are the years that the default start of
  // the history adds to the series start: code 2 gives 8, code 3 gives 12.
  const int years[] = {6, 5, 6, 8, 12, 18, 6};
  for (int c = -1; c <= 5; ++c) EXPECT_EQ(nyrflt(c), years[c + 1]) << c;
}

}  // namespace

namespace {

using namespace hv;

// Adds nothing to the fixture; it only groups the tests below under a suite name of their own.
class RevchkMore : public Revchk {};

TEST_F(RevchkMore, FiveAdjustmentErrorsWithoutAnAdjustment) {
  Hstopt& h = hstopt;
  // All five estimates of an adjustment are requested at once, with the AIC history as the one
  // that can survive.
  h.hstsa = h.hstsf = h.hstsac = h.hsttr = h.hsttrc = h.hstaic = true;
  cmpst.hcmpst = 1;
  Setting r;
  r.ltessel = false;
  check(r);
  const std::string e = errs();
  const char* what[] = {"seasonally adjusted data", "seasonal factors", "changes in the adjusted data",
                        "trend component", "changes in the trend"};
  // Each search begins after the previous match, so the test checks the order of the five messages
  // as well as their presence.
  std::size_t at = 0;
  for (const char* w : what) {
    const std::string m = std::string(" ERROR: Cannot calculate revision statistics for ") + w +
                          "\n        if seasonal adjustment is not specified via tessel or vorne spec.\n";
    const std::size_t p = e.find(m, at);
    ASSERT_NE(p, std::string::npos) << w << "\n" << e;
    at = p + 1;
  }
  EXPECT_FALSE(h.hstsa || h.hstsf || h.hstsac || h.hsttr || h.hsttrc);
  // Without an adjustment there is nothing to pass on to a composite, so its marker goes too.
  EXPECT_EQ(cmpst.hcmpst, 0);
  EXPECT_TRUE(h.hstaic);
  EXPECT_EQ(histst, HSTREQ);
  cmpst = Cmpst{};
}

TEST_F(RevchkMore, FixedModelNeedsItsPresampleValues) {
  // fixmdl: 6 observations before the start, 13 lost and 2 presample
  // values: k = 16, the start moves to 1991.May.
  hstopt.hstaic = hstopt.hfixmd = true;
  // With a fixed model the 60-observation rule gives way to a smaller one that follows from the
  // model: 16 here, one more than 13 + 2. 1990.Jan plus 16 months is 1991.May.
  hstopt.hstart = Date{1990, 6};
  rgmdsc.nlost = 13;
  rgmdsc.npresm = 2;
  Setting r;
  r.ltessel = false;
  check(r);
  EXPECT_TRUE(has(errs(), " NOTE: The start of the history analysis has been advanced to 1991.May\n"
                          "       to allow 16 observations between the start of the model span\n"))
      << errs();
  EXPECT_EQ(hstopt.hstart.year, 1991);
  EXPECT_EQ(hstopt.hstart.period, 5);
  // A series of one year: no room, the run ends naming the model.
  SetUp();
  hstopt.hstaic = hstopt.hfixmd = true;
  hstopt.hstart = Date{1990, 6};
  rgmdsc.nlost = 13;
  rgmdsc.npresm = 2;
  // The model text is padded with blanks to 132 characters, and mstlen gives the 14 that are used.
  // Without that length the message would carry the padding.
  rgmdsc.mdltxt = "(0 1 1)(0 1 1)" + std::string(118, ' ');
  rgmdsc.mstlen = 14;
  // Twelve months end in 1990.Dec, before 1991.May. The model is fixed already, so no other way
  // out is left and the specification fails.
  r.nspobs = 12;
  check(r);
  EXPECT_TRUE(runctl.errflg);
  EXPECT_TRUE(has(errs(), " ERROR: There must be at least 16 observations between the start of\n"
                          "        the model span and the start of the history analysis when a\n"
                          "        (0 1 1)(0 1 1) ARIMA model is present.\n"))
      << errs();
  // Enough left: nothing happens.
  SetUp();
  hstopt.hstaic = hstopt.hfixmd = true;
  // Two years lie before this start, more than the model needs, so neither date nor note may
  // change. r is reset below because it still holds the one-year series.
  hstopt.hstart = Date{1992, 1};
  rgmdsc.nlost = 13;
  r = Setting{};
  r.ltessel = false;
  check(r);
  EXPECT_EQ(hstopt.hstart.year, 1992);
  EXPECT_FALSE(has(errs(), "NOTE"));
}

}  // namespace
