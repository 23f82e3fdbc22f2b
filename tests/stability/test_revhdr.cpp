// revhdr: the R 0 summary of the history options.  The golden files are
// written from the layout of each line (templates of the summary), not
// from the program's output.
#include <gtest/gtest.h>

#include <string>

#include "capture.h"
#include "core/runrec.h"
#include "input/gtinpt.h"
#include "output/prtfix.h"
#include "records/cmpst.h"
#include "records/hstopt.h"
#include "stability/history.h"

namespace {

using namespace hv;

// revhdr() is driven through shared global records (iounit, hstopt, cmpst), so each test sets
// options there, prints, and reads the captured unit. The captured text grows with each call; o0
// marks where the latest summary starts.
class Revhdr : public hvtest::MessageTest {
 protected:
  // The unit and the dates are assigned after set_defaults(), so the defaults cannot replace them.
  // hendtb equals the 1999.Dec that print() passes, so a test sees a single ending line unless it
  // moves hendtb.
  void SetUp() override {
    MessageTest::SetUp();
    set_defaults();
    iounit.outunt = out.unit();
    hstopt.hstart = Date{1998, 1};
    hstopt.hendtb = Date{1999, 12};
  }
  // cmpst is put back by hand because AggregateWithoutIndirectHistory changes hcmpst, which would
  // otherwise carry over into later tests.
  void TearDown() override {
    set_defaults();
    cmpst = Cmpst{};
    MessageTest::TearDown();
  }
  std::string text() { return out.text().substr(o0); }
  // The offset is taken before the call, so text() afterwards returns this summary and not earlier
  // ones.
  void print(bool lyr, bool lsadj, bool lmodel, bool lmdl, int cmpsta = CMPNON) {
    o0 = out.text().size();
    revhdr(true, lyr, lsadj, lmodel, lmdl, 12, Date{1999, 12}, cmpsta);
  }
  // Fills a one-based option list: slot 0 stays unused and n ends as the count. {12, 24} gives
  // l[1] = 12, l[2] = 24, n = 2. Six slots hold at most five values, and slots above n keep what
  // they had.
  static void list(std::array<int, 6>& l, int& n, std::initializer_list<int> v) {
    n = 0;
    for (int x : v) l[static_cast<std::size_t>(++n)] = x;
  }
  hvtest::Capture out{42};
  std::size_t o0 = 0;
};

TEST_F(Revhdr, EveryPartOfTheSummary) {
  Hstopt& h = hstopt;
  h.hstsa = h.hstsac = h.hstaic = h.hstfc = true;
  list(h.hsalag, h.nsalag, {12, 24});
  h.hfstep[1] = 1;
  h.hfstep[2] = 12;
  h.nfstep = 2;
  // Moved a year before the 1999.Dec end passed by print(), unlike the equal dates of SetUp().
  h.hendtb = Date{1998, 12};
  h.htargt = 1;
  h.hrefsh = true;
  h.hfxreg[1] = 1;
  h.hfxreg[2] = 3;
  h.nfxreg = 2;
  print(true, true, true, true);
  prtfix::expect_golden(text(), "r0_full.txt", "../golden/stability");
}

TEST_F(Revhdr, AggregateWithoutIndirectHistory) {
  hstopt.hstsa = true;
  cmpst.hcmpst = 0;
  print(false, true, false, false, CMPCMP);
  prtfix::expect_golden(text(), "r0_aggregate.txt", "../golden/stability");
  // With it: one estimate line and no reasons.
  cmpst.hcmpst = 1;
  // This second print moves o0, so both checks below see this summary alone and cannot match text
  // of the first.
  print(false, true, false, false, CMPCMP);
  EXPECT_NE(text().find("     - Direct and Indirect Seasonally Adjusted Series\n"), std::string::npos);
  EXPECT_EQ(text().find("reasons"), std::string::npos);
}

// Each row switches on a few options and looks for one block of the summary. The wanted text spans
// line breaks, so it also pins the order of neighbouring lines and the blank lines between them.
TEST_F(Revhdr, LabelsByWhatIsAsked) {
  struct Row {
    const char* what;
    // A plain function pointer, so the lambdas capture nothing. They can still call list() because
    // it is static and needs no fixture object.
    void (*set)(Hstopt&);
    bool lyr, lsadj, lmodel, lmdl;
    std::string want;    // lines that must be there
    std::string absent;  // a text that must not
  } rows[] = {
      {"seasonal alone",
       [](Hstopt& h) { h.hstsf = true; }, false, true, false, true,
       "  ---------------------------------------------\n \n  Starting date for history analysis: 1998.Jan\n"
       "  Ending date for history analysis: 1999.Dec\n \n"
       "  Seasonal Adjustment Revisions Computed Using Final as Target.\n \n"
       "  regARIMA coefficient estimates are estimated during the history analysis.\n",
       "     - "},
      {"sadj alone with lags, one year lag only",
       [](Hstopt& h) { h.hstsa = true; list(h.hsalag, h.nsalag, {1, 12}); }, false, true, false, false,
       "  Lags from Concurrent Analyzed for Seasonally Adjusted Series:\n         1   12\n \n  Starting",
       "regARIMA"},
      {"changes alone",
       [](Hstopt& h) { h.hstsac = true; list(h.hsalag, h.nsalag, {3}); }, false, true, false, false,
       "  Lags from Concurrent Analyzed for Changes in the Seasonally Adjusted Series:\n         3\n", ""},
      {"trend alone",
       [](Hstopt& h) { h.hsttr = true; list(h.htrlag, h.ntrlag, {1, 2}); }, false, true, false, false,
       "     - Final Trend-Cycle Component\n \n"
       "  Lags from Concurrent Analyzed for Trend-Cycle Component:\n         1    2\n \n", ""},
      {"trend changes alone",
       [](Hstopt& h) { h.hsttrc = true; list(h.htrlag, h.ntrlag, {1}); }, false, true, false, false,
       "     - Changes in Final Trend Cycle Component\n \n"
       "  Lags from Concurrent Analyzed for Changes in the Trend Cycle Component:\n         1\n", ""},
      {"trend and changes",
       [](Hstopt& h) { h.hsttr = h.hsttrc = true; list(h.htrlag, h.ntrlag, {1}); }, false, true, false, false,
       "  Lags from Concurrent Analyzed for Trend-Cycle Component and Changes:\n", ""},
      {"endtable at the end: one ending line",
       [](Hstopt& h) { h.hstsa = h.hstaic = true; }, false, true, true, true,
       "  Ending date for history analysis: 1999.Dec\n", "regARIMA model history"},
      {"fixmdl ends the summary",
       [](Hstopt& h) { h.hstaic = h.hfixmd = h.hrefsh = true; h.nfxreg = 1; h.hfxreg[1] = 2; },
       false, false, true, true,
       "  Ending date for history analysis: 1999.Dec\n \n"
       "  regARIMA coefficient estimates are fixed during the history analysis.\n",
       "Starting values"},
      {"model estimates: no target line",
       [](Hstopt& h) { h.hstfc = h.hstarm = h.hsttd = true; }, false, false, true, true,
       "     - Forecast Errors\n     - ARMA Model Coefficients\n     - Trading Day Coefficients\n \n"
       "  Starting date",
       "Target"},
  };
  for (const Row& r : rows) {
    // Run for each row so that the flags and lists of one row do not reach the next. The framework
    // also calls SetUp() and TearDown() around the whole test, so both have to bear being called
    // twice in a row.
    SetUp();
    SCOPED_TRACE(r.what);
    r.set(hstopt);
    print(r.lyr, r.lsadj, r.lmodel, r.lmdl);
    const std::string t = text();
    EXPECT_NE(t.find(r.want), std::string::npos) << t;
    // An empty string is found at position 0 of any text, so without this test a row with no
    // absent text would fail.
    if (!r.absent.empty()) {
      EXPECT_EQ(t.find(r.absent), std::string::npos) << t;
    }
    TearDown();
  }
}

TEST_F(Revhdr, NothingPrinted) {
  // ARMA and trading-day coefficients alone, or no print request.
  hstopt.hstarm = hstopt.hsttd = true;
  print(false, false, true, true);
  hstopt.hstsa = true;
  // print() is bypassed here to pass false as the first argument, so the offset is set by hand.
  o0 = out.text().size();
  revhdr(false, false, true, false, true, 12, Date{1999, 12}, CMPNON);
  // Compares the whole captured text, not text(), so one check covers both calls.
  EXPECT_EQ(out.text(), "");
}

}  // namespace
