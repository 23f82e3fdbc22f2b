// Outlier names read back into kind and observations, named back, and
// refused with their messages.
#include <gtest/gtest.h>

#include <string>

#include "../capture.h"
#include "core/dates.h"
#include "core/runrec.h"
#include "regarima/rgvars.h"

using namespace hv;

namespace {

// Adds nothing of its own to MessageTest; it gives these tests a separate suite name and the
// inherited screen capture that the first test reads at its end.
class Rdotlr : public hvtest::MessageTest {};

// One name with the reading expected of it. Observations count from beg as 1, so a date before beg
// gives zero or less: with beg 1990.1 and sp 12, 1989.jan is -11. iobs2 is 0 for the kinds that
// have a single date.
struct Case {
  const char* name;
  Date beg;
  // Periods per year, which sets the step of the count: 1991.3 is observation 4 + 3 = 7 when sp is
  // 4, and 1998.jun is 8 * 12 + 6 = 102 when sp is 12.
  int sp;
  int kind, iobs, iobs2;
};

TEST_F(Rdotlr, ReadsKindAndObservations) {
  const Case cases[] = {
      {"ao1990.jan", {1990, 1}, 12, OTLAO, 1, 0},
      {"AO1990.Jan", {1990, 1}, 12, OTLAO, 1, 0},
      {"ls1998.jun", {1990, 1}, 12, OTLLS, 102, 0},
      {"ls1991.3", {1990, 1}, 4, OTLLS, 7, 0},
      {"tc1992.dec", {1990, 1}, 12, OTLTC, 36, 0},
      {"so1995.mar", {1990, 1}, 12, OTLSO, 63, 0},
      {"mv1990.2", {1990, 1}, 12, OTLMV, 2, 0},
      {"rp1990.jan-1990.jun", {1990, 1}, 12, OTLRP, 1, 6},
      {"rp1990.1-1991.4", {1990, 1}, 4, OTLRP, 1, 8},
      {"tl1995.jan-1996.mar", {1990, 1}, 12, OTLTL, 61, 75},
      {"qi1991.jan-1991.dec", {1990, 1}, 12, OTLQI, 13, 24},
      {"QD1989.jan-1990.feb", {1990, 1}, 12, OTLQD, -11, 2},
  };
  for (const Case& c : cases) {
    // e starts at -1, so the 0 expected for a single date has to be written by rdotlr and cannot
    // be left over.
    int k = 0, s = 0, e = -1;
    bool lok = false;
    rdotlr(c.name, c.beg, c.sp, k, s, e, lok);
    EXPECT_TRUE(lok) << c.name;
    EXPECT_EQ(k, c.kind) << c.name;
    EXPECT_EQ(s, c.iobs) << c.name;
    EXPECT_EQ(e, c.iobs2) << c.name;
  }
  // Checked once after the loop, so a message from any of the names fails the test.
  EXPECT_EQ(screen.text(), "");
}

// The name written back from the kind and observations reads the same
// (the core namer knows AO, LS, TC, SO, Rp and MV; the letters and the
// date labels of the others are put together the same way).
TEST_F(Rdotlr, NamedBack) {
  struct Back {
    const char* name;
    int wkind;  // the namer's kind, 0 for the ranged kinds it does not know
  } cases[] = {{"AO1990.Jan", 1}, {"LS1998.Jun", 2}, {"TC1992.Dec", 3}, {"SO1995.Mar", 4},
               {"Rp1990.Jan-1991.Apr", 5}, {"MV1990.Feb", 6}, {"TL1995.Jan-1996.Mar", 0},
               {"QI1991.Jan-1991.Dec", 0}, {"QD1991.Jan-1992.Dec", 0}};
  const Date beg{1990, 1};
  for (const Back& c : cases) {
    int k = 0, s = 0, e = 0;
    bool lok = false;
    rdotlr(c.name, beg, 12, k, s, e, lok);
    // An assertion that ends the test, because the naming below needs the s and e of a successful
    // read.
    ASSERT_TRUE(lok) << c.name;
    std::string out(40, ' ');
    int n = 0;
    if (c.wkind > 0) {
      wrtotl(c.wkind, s, e, beg, 12, out, n);
    } else {
      Date d1, d2;
      // Observation 1 is beg itself, hence the step of s - 1 periods: TL1995.Jan reads as 61, and
      // 60 months after 1990.Jan is 1995.Jan again.
      addate(beg, 12, s - 1, d1);
      addate(beg, 12, e - 1, d2);
      std::string l1(12, ' '), l2(12, ' ');
      int n1 = 0, n2 = 0;
      datlbl(d1, 12, l1, n1);
      datlbl(d2, 12, l2, n2);
      // The two letters are copied from the input, so this branch tests only the two dates.
      out = std::string(c.name, 2) + l1.substr(0, static_cast<std::size_t>(n1)) + "-" +
            l2.substr(0, static_cast<std::size_t>(n2));
      n = static_cast<int>(out.size());
    }
    // out may be longer than the name, being a 40-blank buffer in the wrtotl case, so only its
    // first n characters are compared.
    EXPECT_EQ(out.substr(0, static_cast<std::size_t>(n)), c.name);
  }
}

TEST_F(Rdotlr, RefusedNames) {
  struct Bad {
    const char* name;
    // Held without the blank record before it and the newline after it, which the comparison adds.
    const char* msg;
  } cases[] = {
      {"xx1990.jan", " ERROR:  Outlier type, \"xx1990.jan\" is not an AO, LS, RP, SO, TL, TC, MV, QI \n         or QD."},
      {"aojan", " ERROR:  Outlier \"aojan\" does not occur on a valid date."},
      {"ao1990.xyz", " ERROR:  Outlier \"ao1990.xyz\" does not occur on a valid date."},
      {"rp1990.jan", " ERROR:  \"rp1990.jan\" is an invalid ramp outlier."},
      {"rp1990.jan-", " ERROR:  Ramp outlier \"rp1990.jan-\" does not have a valid end date."},
      {"tl1990.jan", " ERROR:  \"tl1990.jan\" is an invalid temporary level shift outlier."},
      {"tl1990.jan-x", " ERROR:  TL outlier \"tl1990.jan-x\" does not have a valid end date."},
      {"qd1990.jan", " ERROR:  \"qd1990.jan\" is an invalid quadratic ramp outlier."},
      {"qi1990.jan-1990.13", " ERROR:  Quadratic Ramp outlier \"qi1990.jan-1990.13\" does not have a valid end \n         date."},
  };
  for (const Bad& c : cases) {
    // A new capture for each name, so the exact comparison sees one message and nothing from the
    // names before it.
    hvtest::Capture scr(42);
    filpool.scrunt = scr.unit();
    int k = 0, s = 0, e = 0;
    // Starts true, so a refusal has to clear it.
    bool lok = true;
    rdotlr(c.name, {1990, 1}, 12, k, s, e, lok);
    EXPECT_FALSE(lok) << c.name;
    // A blank record, then the message (the reader's kind 3: no echo),
    // folded once at the last blank before column 70.
    EXPECT_EQ(scr.text(), std::string("\n") + c.msg + "\n") << c.name;
  }
  EXPECT_FALSE(runctl.errflg);  // the caller decides
}

TEST_F(Rdotlr, Sequences) {
  int k = 0, s = 0, e = 0;
  bool lok = false;
  // Nothing follows the dash, so the sequence runs to the second date passed, 1990.12, which is
  // observation 12. A ramp name with the same open end is refused.
  rdotsq("aos1990.jan-", {1990, 1}, {1990, 12}, 12, k, s, e, lok);
  EXPECT_TRUE(lok);
  EXPECT_EQ(k, 1);
  EXPECT_EQ(s, 1);
  EXPECT_EQ(e, 12);
  // An end date in the name is used instead of the span end: 1991.jun is 18, though the span runs
  // to 1995.12.
  rdotsq("LSS1991.jan-1991.jun", {1990, 1}, {1995, 12}, 12, k, s, e, lok);
  EXPECT_TRUE(lok);
  EXPECT_EQ(k, 2);
  EXPECT_EQ(s, 13);
  EXPECT_EQ(e, 18);
  struct Bad {
    const char* name;
    const char* msg;
  } cases[] = {
      {"ass1990.jan-", " ERROR:  Outlier sequence type, \"ass1990.jan-\" is not an AOS or LSS."},
      {"aos1990.jan", " ERROR:  \"aos1990.jan\" is an invalid AO sequence variable."},
      {"lss1990.jan", " ERROR:  \"lss1990.jan\" is an invalid level shift sequence variable."},
      {"lss1990.jan-1990.x", " ERROR:  LS sequence variable \"lss1990.jan-1990.x\" does not have a valid end \n         date."},
  };
  for (const Bad& c : cases) {
    hvtest::Capture scr(42);
    filpool.scrunt = scr.unit();
    rdotsq(c.name, {1990, 1}, {1990, 12}, 12, k, s, e, lok);
    EXPECT_FALSE(lok) << c.name;
    EXPECT_EQ(scr.text(), std::string("\n") + c.msg + "\n") << c.name;
  }
}

}  // namespace
