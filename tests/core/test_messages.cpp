// Message lines, the error file's re-run sections and the abnormal end.
#include <gtest/gtest.h>

#include <string>

#include "capture.h"
#include "records/logsw.h"
#include "platform/fmtio.h"
#include "core/filpool.h"
#include "core/messages.h"
#include "core/runrec.h"

namespace {

using namespace hv;

// The separator line of the error file: 40 pairs, 80 characters.
const std::string RULE = [] {
  std::string s;
  for (int i = 0; i < 40; ++i) s += "*-";
  return s;
}();

// Each output unit is a global number, pointed here at a capture of its own, so a test can tell
// which unit a message reached. The switches and run record are reset on both sides because they
// too are global.
class Messages : public ::testing::Test {
 protected:
  void SetUp() override {
    inirun();
    logsw.fill(false);
    filpool.scrunt = screen.unit();
    iounit.errunt = err.unit();
    iounit.logunt = log.unit();
    iounit.udgunt = udg.unit();
  }
  void TearDown() override {
    inirun();
    logsw.fill(false);
  }
  hvtest::Capture screen{40};
  hvtest::Capture err{41};
  hvtest::Capture log{42};
  hvtest::Capture udg{43};
};

// Every message line gets one leading blank. The last argument asks for a separate line of two
// blanks first, so the second call continues the message without a gap.
TEST_F(Messages, WritlnWithBlankLineToBothUnits) {
  writln("ERROR: bad value", filpool.scrunt, iounit.errunt, true);
  writln("       second line", filpool.scrunt, iounit.errunt, false);
  const std::string want = "  \n ERROR: bad value\n        second line\n";
  EXPECT_EQ(screen.text(), want);
  EXPECT_EQ(err.text(), want);
}

// The choice is made by the caller's unit: wrnunt() leads away from the screen in quiet mode,
// while an error names the screen unit directly and still appears.
TEST_F(Messages, QuietWarningReachesOnlyTheErrorFile) {
  runctl.quiet = true;
  writln("WARNING: something", wrnunt(), iounit.errunt, true);
  writln("ERROR: something", filpool.scrunt, iounit.errunt, true);
  EXPECT_EQ(screen.text(), "  \n ERROR: something\n");
  EXPECT_EQ(err.text(), "  \n WARNING: something\n  \n ERROR: something\n");
}

// With the leading blank, the line written is 132 characters long.
TEST_F(Messages, LongMessageIsCutTo131) {
  std::string msg(140, 'x');
  writln(msg, filpool.scrunt, 0, false);
  EXPECT_EQ(screen.text(), " " + std::string(131, 'x') + "\n");
}

TEST_F(Messages, SlidingSpanSectionsOnlyWhereMessagesAre) {
  // State 2 means the sliding spans are running. writln then writes a heading when the span number
  // differs from errhid, which remembers the span last headed; this is why the second message of
  // span 1 gets none.
  runctl.sspst = 2;
  runctl.errhid = NOTSET;
  runctl.spanno = 1;
  writln("WARNING: one", 0, iounit.errunt, false);
  writln("WARNING: one again", 0, iounit.errunt, false);
  runctl.spanno = 2;  // no message in span 2
  runctl.spanno = 3;
  writln("WARNING: three", 0, iounit.errunt, false);
  // State 3 ends the section: errhdr writes the closing lines and sets errhid back to NOTSET, and
  // that makes the second call silent.
  runctl.sspst = 3;
  errhdr();
  errhdr();  // the closing lines come once
  EXPECT_EQ(err.text(), RULE + "\n  Error/Warning Messages for sliding span # 1:\n WARNING: one\n" +
                            std::string(" WARNING: one again\n") + RULE +
                            "\n  Error/Warning Messages for sliding span # 3:\n WARNING: three\n" + RULE +
                            "\n \n");
  EXPECT_EQ(runctl.errhid, NOTSET);
}

// History runs work the same way with histst 4 while running and 5 at the end, and hstend in place
// of the span number.
TEST_F(Messages, HistorySectionHasAnEmptyLabelByDefault) {
  runctl.histst = 4;
  runctl.hstend = 2;
  writln("NOTE: x", 0, iounit.errunt, false);
  EXPECT_EQ(runctl.errhid, 2);
  runctl.histst = 5;
  errhdr();
  EXPECT_EQ(err.text(), RULE + "\n  Error/Warning Messages for history run ending :\n NOTE: x\n" + RULE +
                            "\n \n");
}

TEST_F(Messages, ErrhdrTable) {
  // (sspst, histst, errhid before) -> heading written?, errhid after
  struct Case {
    int sspst, histst, before;
    bool writes;
    int after;
  } cases[] = {
      {2, 0, 1, false, 1},     {2, 4, 7, true, 1},       {3, 0, NOTSET, false, NOTSET},
      {3, 0, 1, true, NOTSET}, {0, 4, 3, false, 3},      {1, 4, NOTSET, true, 3},
      {0, 5, NOTSET, false, NOTSET}, {0, 5, 3, true, NOTSET}, {0, 0, 5, false, 5},
  };
  // The span number is 1 and hstend is 3, so the value left in errhid tells which of the two was
  // used. With sspst 2 and histst 4 together it becomes 1: the sliding spans come first. With
  // sspst 1 it becomes 3, since that state does not count as running.
  for (const Case& c : cases) {
    // A new capture for each case makes the check for an empty text concern this one call.
    hvtest::Capture e(44);
    iounit.errunt = e.unit();
    runctl.sspst = c.sspst;
    runctl.histst = c.histst;
    runctl.errhid = c.before;
    runctl.spanno = 1;
    runctl.hstend = 3;
    errhdr();
    EXPECT_EQ(!e.text().empty(), c.writes) << c.sspst << " " << c.histst << " " << c.before;
    EXPECT_EQ(runctl.errhid, c.after) << c.sspst << " " << c.histst << " " << c.before;
  }
}

// The "failed" keys appear in the cases with a diagnostics level above 0 and a re-run in progress;
// "errorstop" appears where the diagnostics file is marked open. The log line needs its savelog
// switch, so case two, with neither re-run nor switch, leaves the log empty.
TEST_F(Messages, AbendWritesFailureKeysAndShutsThePool) {
  struct Case {
    int sspst, histst, histsa, dglvl;
    bool udgopn;
    int logkey;
    const char* udg;
    const char* log;
  } cases[] = {
      // history re-run failing with no diagnostics and no savelog key: nothing
      {0, 4, 0, 0, false, 0, "", ""},
      // failure in the main analysis with -s: only errorstop
      {0, 0, 0, 2, true, 0, "errorstop: yes\n", ""},
      // a sliding span failing with the percent key
      {2, 0, 0, 1, true, LSWSSP, "sspans: failed\nerrorstop: yes\n",
       "\n Sliding spans analysis failed : check error file.\n"},
      // a history run with the adjusted series, diagnostics level 1, file not open
      {0, 4, 1, 1, false, 53, "history: failed\nhistorysa: failed\n",
       "\n History analysis failed : check error file.\n"},
  };
  for (const Case& c : cases) {
    hvtest::Capture u(45), l(46);
    iounit.udgunt = u.unit();
    iounit.logunt = l.unit();
    logsw.fill(false);
    // A key of 0 in the table stands for no switch.
    if (c.logkey) logsw[c.logkey] = true;
    // The record is renewed because the abend of the case before left the error flag set, which
    // would let the check below pass by itself.
    runctl = Runctl{};
    runctl.sspst = c.sspst;
    runctl.histst = c.histst;
    runctl.histsa = c.histsa;
    runctl.dglvl = c.dglvl;
    runctl.udgopn = c.udgopn;
    int unit = 0;
    bool ok = false;
    // One unit is opened so that abend has something to close; uopened then shows that it really
    // was closed.
    fopen("/dev/null", "scratch sink", "UNKNOWN", unit, ok);
    ASSERT_TRUE(ok);
    abend();
    EXPECT_TRUE(runctl.errflg);
    EXPECT_EQ(filpool.nopen, 0);
    EXPECT_FALSE(uopened(unit));
    EXPECT_EQ(u.text(), c.udg);
    EXPECT_EQ(l.text(), c.log);
    fclose(-1);  // the end of the specification keeps the shut state
    EXPECT_EQ(filpool.nopen, 0);
  }
}

}  // namespace
