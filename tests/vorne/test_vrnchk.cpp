/*
** The check of the module's parameters (messages on the print unit, the
** failing values reset) and their echo into the series summary file.
*/
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "capture.h"
#include "e2e_util.h"
#include "records/acfst.h"
#include "records/optrec.h"
#include "records/rgmodel.h"
#include "records/serspn.h"
#include "vmfix.h"
#include "vorne/vrnchk.h"
#include "vorne/vrnpar.h"
#include "vorne/vrnprm.h"
#include "vorne/vrnstr.h"
#include "vorne/vrntxt.h"

namespace {

using namespace hv;

using hvtest::lines;

// The three-line message of a parameter, as chkprm writes it.
std::vector<std::string> msg(const std::string& name, const std::string& adm, const std::string& rst,
                             bool stop = true) {
  // The list opens with an empty string because each message starts with a blank line. The name
  // and the reset line are separate arguments since their spelling can differ, as in "HPPer"
  // against "HPper", and stop is false for Q, whose last line has no full stop.
  return {"", "  Wrong value for the parameter \"" + name + "\"", "  " + adm,
          "  " + rst + " set to the default value" + (stop ? "." : "")};
}

// Runs chkprm against a known module state and captures what it prints. The state in vrnstr is
// global, so SetUp and TearDown both reset it, and check() hands a test only the message lines of
// its own call.
class Chkprm : public ::testing::Test {
 protected:
  void SetUp() override {
    vrnrst();
    // This and the series values below are set after vrnrst(), so the reset cannot undo them. The
    // capture is a member, already built when SetUp runs.
    vrnstr.prtunt = out.unit();
    // A monthly series of 48 observations from 1990.1.
    vrnstr.nz = 48;
    // With 48 months from 1990.1 the series ends in 1993.12. The date cases depend on this:
    // "01-1994" is the first month after the end and "01-1980" lies before the start.
    vrnstr.nyer = 1990;
    vrnstr.nper = 1;
  }
  void TearDown() override { vrnrst(); }
  // The message lines before the closing "(/)".
  std::vector<std::string> check(Vrnpar& p) {
    // The capture keeps growing over a test, so the length before the call marks where the new
    // text starts. This lets a test call check() twice and judge each call by itself.
    const std::size_t at = out.text().size();
    chkprm(p);
    auto v = lines(out.text().substr(at));
    // "(/)" ends the check with two empty lines.
    EXPECT_GE(v.size(), 2u);
    // EXPECT_GE reports a failure but does not stop the function, so the size is tested again:
    // with fewer than two lines the unsigned subtractions below would wrap around.
    if (v.size() >= 2) {
      EXPECT_EQ(v[v.size() - 1], "");
      EXPECT_EQ(v[v.size() - 2], "");
      v.resize(v.size() - 2);
    }
    // Only the two closing lines are gone. The blank line that opens each message is still there,
    // as msg() expects, and a check without messages gives an empty vector.
    return v;
  }
  hvtest::Capture out{50};
};

TEST_F(Chkprm, DefaultsPassSilently) {
  Vrnpar p;
  EXPECT_TRUE(check(p).empty());
  // Compares the whole capture, so nothing but the two line ends may have been written since the
  // fixture was built.
  EXPECT_EQ(out.text(), "\n\n");
}

// One parameter off its admissible values: its message, and its default.
TEST_F(Chkprm, EachFailureResetsItsParameter) {
  // Each case changes a default set through set, names the exact lines wanted, and tests the
  // default with reset. Several values sit on or just past a limit: xl is tried at 0 and at 1.01,
  // outside both ends of 0.0 < xl <= 1.0, and thlim at -1.0, which the open lower bound excludes.
  struct Case {
    const char* what;
    std::function<void(Vrnpar&)> set;
    std::vector<std::string> want;
    std::function<bool(const Vrnpar&)> reset;
  } cases[] = {
      {"hplan 0.01", [](Vrnpar& p) { p.hplan = 0.01; },
       msg("HPLAN", "Admissible value >0.0625", "HPLAN"), [](const Vrnpar& p) { return p.hplan == -1.0; }},
      {"q 4", [](Vrnpar& p) { p.q = 4; }, msg("Q", "Admissible value : 0<= q <=3", "Q", false),
       [](const Vrnpar& p) { return p.q == 1; }},
      {"mq 3", [](Vrnpar& p) { p.mq = 3; }, msg("MQ", "Admissible value : [1, 2, 4, 6, 12]", "MQ"),
       [](const Vrnpar& p) { return p.mq == 12; }},
      {"xl 1.01", [](Vrnpar& p) { p.xl = 1.01; }, msg("XL", "Admissible value : 0.0 < xl <= 1.0", "XL"),
       [](const Vrnpar& p) { return p.xl == 0.99; }},
      {"xl 0", [](Vrnpar& p) { p.xl = 0.0; }, msg("XL", "Admissible value : 0.0 < xl <= 1.0", "XL"),
       [](const Vrnpar& p) { return p.xl == 0.99; }},
      {"fh -1", [](Vrnpar& p) { p.fh = -1; }, msg("FH", "Admissible value : fh > 0", "FH"),
       [](const Vrnpar& p) { return p.fh == 8; }},
      {"acfe -1", [](Vrnpar& p) { p.acfe = -1; }, msg("ACFE", "Admissible value : [0..999]", "ACFE"),
       [](const Vrnpar& p) { return p.acfe == 0; }},
      // A seasonal MA of two terms, (0 1 1)(0 1 2): the module keeps to one.
      {"bq 2", [](Vrnpar& p) { p.bq = 2; }, msg("BQ", "Admissible value : [0, 1]", "BQ"),
       [](const Vrnpar& p) { return p.bq == 1; }},
      {"hpper 1.5", [](Vrnpar& p) { p.hpper = 1.5; }, msg("HPPer", "Admissible value >2.0  .", "HPper"),
       [](const Vrnpar& p) { return p.hpper == -1.0; }},
      {"stochtd 2", [](Vrnpar& p) { p.stochtd = 2; },
       msg("STOCHTD", "Admissible value : [-1, 0, 1]", "StochTD"),
       [](const Vrnpar& p) { return p.stochtd == -1; }},
      {"statseas 3", [](Vrnpar& p) { p.statseas = 3; },
       msg("STATSEAS", "Admissible value : [-1,0, 1]", "STATSEAS"),
       [](const Vrnpar& p) { return p.statseas == 0; }},
      {"thlim -1", [](Vrnpar& p) { p.thlim = -1.0; },
       msg("THLIM", "Admissible value : -1.0 < thlim < 0.0", "THLIM"),
       [](const Vrnpar& p) { return p.thlim == 0.0; }},
      {"psieinic -20", [](Vrnpar& p) { p.psieinic = -20; },
       msg("Psieinic", "Admissible value : [-300..-24]", "Psieinic"),
       [](const Vrnpar& p) { return p.psieinic == -24; }},
      {"bcmark 2", [](Vrnpar& p) { p.bcmark = 2; }, msg("BcMark", "Admissible value : [0,1]", "BcMark"),
       [](const Vrnpar& p) { return p.bcmark == 0; }},
      {"epsiv 0", [](Vrnpar& p) { p.epsiv = 0.0; }, msg("EPSIV", "Admissible value : epsiv > 0", "EPSIV"),
       [](const Vrnpar& p) { return p.epsiv == 0.001; }},
      {"firstobs = lastobs",
       [](Vrnpar& p) { p.firstobs = p.lastobs = "05-1991"; },
       {"", "  Wrong value for the parameters \"Firstobs\"\",Lastobs\"", "  Firstobs should be  < Lastobs",
        "  Firstobs,Lastobs set to the default value."},
       [](const Vrnpar& p) { return p.firstobs == "00-0000" && p.lastobs == "00-0000"; }},
      {"lastobs before firstobs",
       [](Vrnpar& p) {
         // Both dates lie inside the series and in the same year, so only the month shows that the
         // order is wrong.
         p.firstobs = "05-1991";
         p.lastobs = "04-1991";
       },
       {"", "  Wrong value for the parameters \"Firstobs\"\",Lastobs\"", "  Firstobs should be  < Lastobs",
        "  Firstobs,Lastobs set to the default value."},
       [](const Vrnpar& p) { return p.firstobs == "00-0000" && p.lastobs == "00-0000"; }},
      {"tabtables u,pp", [](Vrnpar& p) { p.tabtables = "u,pp" + std::string(96, ' '); },
       {"", "  Wrong value for the parameter \"TABTABLES\"", "  TABTABLES set to the default value."},
       [](const Vrnpar& p) { return p.tabtables == "all" + std::string(97, ' '); }},
  };
  for (const Case& c : cases) {
    Vrnpar p;
    c.set(p);
    // check() must come before the reset test, because chkprm corrects p in place and the next
    // line looks at the corrected values.
    EXPECT_EQ(check(p), c.want) << c.what;
    EXPECT_TRUE(c.reset(p)) << c.what;
  }
}

// Values wider than the admissible-value line says, and dates that are no
// date of the series, pass without a message.
TEST_F(Chkprm, WiderValuesAndUnsetDatesPass) {
  // No wanted lines are needed here, as each case must stay silent. Examples of the wider limits
  // are hplan at exactly 0.0625, though the message says >0.0625, and fh at 0, though it says fh >
  // 0.
  struct Case {
    const char* what;
    std::function<void(Vrnpar&)> set;
  } cases[] = {
      {"xl 1", [](Vrnpar& p) { p.xl = 1.0; }},
      {"fh 0", [](Vrnpar& p) { p.fh = 0; }},
      {"bias -2", [](Vrnpar& p) { p.bias = -2; }},
      {"npatd 6", [](Vrnpar& p) { p.npatd = 6; }},
      {"thlim 0", [](Vrnpar& p) { p.thlim = 0.0; }},
      {"hplan 0.0625", [](Vrnpar& p) { p.hplan = 0.0625; }},
      {"noadmiss -1", [](Vrnpar& p) { p.noadmiss = -1; }},
      {"out -1", [](Vrnpar& p) { p.out = -1; }},
      {"firstobs before lastobs", [](Vrnpar& p) { p.firstobs = "05-1991"; p.lastobs = "06-1991"; }},
      {"lastobs after the series", [](Vrnpar& p) { p.firstobs = "05-1991"; p.lastobs = "01-1994"; }},
      {"lastobs not a date", [](Vrnpar& p) { p.firstobs = "05-1991"; p.lastobs = "xx-1991"; }},
      {"firstobs before the series", [](Vrnpar& p) { p.firstobs = "01-1980"; p.lastobs = "06-1991"; }},
      {"tabtables all", [](Vrnpar& p) { p.tabtables = "all" + std::string(97, ' '); }},
      {"tabtables uc", [](Vrnpar& p) { p.tabtables = "uc" + std::string(98, ' '); }},
      {"tabtables blank", [](Vrnpar& p) { p.tabtables = std::string(100, ' '); }},
      {"tabtables u c rtp rtsa", [](Vrnpar& p) { p.tabtables = "u,c rtp\trtsa" + std::string(88, ' '); }},
  };
  for (const Case& c : cases) {
    Vrnpar p;
    c.set(p);
    // Since chkprm changes its argument, a copy is taken first. It reveals a value that was reset
    // without any message.
    Vrnpar before = p;
    EXPECT_TRUE(check(p).empty()) << c.what;
    EXPECT_EQ(p.firstobs, before.firstobs) << c.what;
    EXPECT_EQ(p.lastobs, before.lastobs) << c.what;
    EXPECT_EQ(p.xl, before.xl) << c.what;
  }
}

// Several failures report in the fixed order; a second check finds the
// set already reset.
TEST_F(Chkprm, FailuresInOrderAndResetForLaterTests) {
  Vrnpar p;
  // The failures are set in another order than they are reported: Q is assigned first, but its
  // message comes third, after ACFE and TABTABLES.
  p.q = 9;
  p.acfe = 1000;
  p.tabtables = "XO" + std::string(98, ' ');
  p.bserie = 4;
  std::vector<std::string> want = msg("ACFE", "Admissible value : [0..999]", "ACFE");
  // The TABTABLES message has no line of admissible values, so msg() cannot build it and its three
  // lines are added by hand.
  for (const std::string& l :
       {std::string(), std::string("  Wrong value for the parameter \"TABTABLES\""),
        std::string("  TABTABLES set to the default value.")})
    want.push_back(l);
  for (const auto& l : msg("Q", "Admissible value : 0<= q <=3", "Q", false)) want.push_back(l);
  for (const auto& l : msg("Bserie", "Admissible value : [0,1,2,3]", "Bserie")) want.push_back(l);
  EXPECT_EQ(check(p), want);
  // The first call left defaults in p, so the same object now passes without a message.
  EXPECT_TRUE(check(p).empty());
}

// A rejected list also takes back the column flags the intake set from
// it: the table file gets the default columns the message announces.  A
// list of valid codes keeps its flags.
TEST_F(Chkprm, RejectedTableListResetsTheColumnFlags) {
  struct Case {
    const char* list;
    bool rejected;
  } cases[] = {{"p,bogus", true}, {"XO", true}, {"p,rtp", false}, {"u c", false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.list);
    Vrnpar p;
    // Pads the list with blanks to its fixed width of 100: "p,bogus" has 7 characters and gets 93
    // blanks.
    p.tabtables = c.list + std::string(100 - std::string(c.list).size(), ' ');
    vrnstr.inhost = true;
    tabcod(p.tabtables, PVTABT);
    // Copied between tabcod and the check, so it holds the flags as the list set them, which a
    // valid list must keep.
    const auto before = vrnstr.tabflg;
    EXPECT_EQ(check(p).empty(), !c.rejected);
    for (int k = 1; k <= NTABFL; ++k) {
      if (k == 6) continue;
      // After a rejection the flags below TFRTP must be 1 and those from TFRTP on 0, whatever the
      // list had set. Flags are counted from 1, hence the loop bounds.
      const int want = c.rejected ? (k < TFRTP ? 1 : 0) : before[static_cast<std::size_t>(k)];
      EXPECT_EQ(vrnstr.tabflg[static_cast<std::size_t>(k)], want) << k;
    }
  }
  vrnrst();
}

// Captures what prparm writes to the summary unit. Each echo() call opens its own capture, so
// calls in one test do not see each other's lines.
class Prparm : public ::testing::Test {
 protected:
  std::vector<std::string> echo(const Vrnpar& p, const std::string& ref = "all") {
    hvtest::Capture sum{VUSUM};
    // Starts at a value other than 0, so the test below proves that prparm stores the status
    // itself.
    int st = 7;
    // The reference list is padded to 100 characters. It must not be longer than that, or the
    // unsigned subtraction would wrap.
    prparm(p, ref + std::string(100 - ref.size(), ' '), st);
    EXPECT_EQ(st, 0);
    return lines(sum.text());
  }
};

TEST_F(Prparm, DefaultsWriteNothing) {
  Vrnpar p;
  EXPECT_TRUE(echo(p).empty());
  // The table list is compared with the reference list, not with "all".
  p.tabtables = "p,n,er" + std::string(94, ' ');
  EXPECT_TRUE(echo(p, "p,n,er").empty());
  // A default set is echoed here because its "all" differs from the reference list. The padding
  // blanks do not appear between the quotes.
  EXPECT_EQ(echo(Vrnpar{}, "p,n,er"), std::vector<std::string>{"   tabtables='all'"});
}

TEST_F(Prparm, ItemsPackedFiveToALine) {
  Vrnpar p;
  p.bd = 0;
  p.bias = 1;
  p.acfe = 3;
  p.posbphi = 1;
  p.printphtrf = 1;
  EXPECT_EQ(echo(p), std::vector<std::string>{"   bd= 0   bias= 1   acfe= 3   posbphi= 1   printphtrf= 1"});
  // A sixth item no longer fits the first line and opens a second one.
  p.bp = 1;
  EXPECT_EQ(echo(p), (std::vector<std::string>{"   bd= 0   bias= 1   acfe= 3   posbphi= 1   printphtrf= 1",
                                               "   bp= 1"}));
}

TEST_F(Prparm, ItemForms) {
  // The cases fix how single items are written. A qmax of 100 is too wide for its two-character
  // field and prints as asterisks, bphi(2) alone prints nothing, and a thlim of 1e-25 is echoed
  // because it is not exactly 0.0, even though it shows as 0.000.
  struct Case {
    const char* what;
    std::function<void(Vrnpar&)> set;
    std::vector<std::string> want;
  } cases[] = {
      {"qmax 100", [](Vrnpar& p) { p.qmax = 100; }, {"   qmax=**"}},
      {"phi(2)", [](Vrnpar& p) { p.phi[2] = 0.5; }, {"   phi(2)=   0.500"}},
      {"bphi(2) alone", [](Vrnpar& p) { p.bphi[2] = 0.5; }, {}},
      {"bth(1)", [](Vrnpar& p) { p.bth[1] = -0.25; }, {"   bth(1)=  -0.250"}},
      {"dates", [](Vrnpar& p) { p.firstobs = "02-1991"; p.lastobs = "11-1995"; },
       {"   Firstobs=02-1991   Lastobs=11-1995"}},
      {"hpper", [](Vrnpar& p) { p.hpper = 3.0; }, {"   hpPer=   3.000"}},
      // thlim compared exactly, epsiv within the program's equality.
      {"thlim", [](Vrnpar& p) { p.thlim = 1e-25; p.epsiv = 0.001 + 1e-25; }, {"   thlim=   0.000"}},
      {"second group",
       [](Vrnpar& p) {
         // Each of these five items gets a line of its own, and the order is that of prparm, not
         // of the assignments: mq is set last but written first.
         p.psieinic = -36;
         p.psiefin = 12;
         p.blamda = 1.5;
         p.stochtd = 1;
         p.mq = 4;
       },
       {"   mq= 4", "   PSIEINIC= -36", "   PSIEFIN= 12", "   Blamda=  1.500000", "   stochTD=  1"}},
  };
  for (const Case& c : cases) {
    Vrnpar p;
    c.set(p);
    EXPECT_EQ(echo(p), c.want) << c.what;
  }
}

// A table-code list of the full 100 characters is echoed whole.
TEST_F(Prparm, LongestTableListEchoedWhole) {
  std::string list;
  while (list.size() < 100) list += list.empty() ? "rgsa" : ",rgsa";
  // The loop stops at 104 characters, 4 for the first code and 5 for each of 20 more. The cut to
  // 100 leaves a comma at the end, which the next line replaces, so the list ends in a letter and
  // a lost last character would show.
  list.resize(100);
  list.back() = 'p';
  Vrnpar p;
  p.tabtables = list;
  EXPECT_EQ(echo(p), std::vector<std::string>{"   tabtables='" + list + "'"});
  // With other items on the line the list keeps its place among them.
  p.bd = 0;
  p.p = 1;
  // The quoted list counts as one item like any other, so all three share a line despite its
  // length.
  EXPECT_EQ(echo(p), std::vector<std::string>{"   bd= 0   tabtables='" + list + "'   p= 1"});
}

}  // namespace

namespace {

using namespace hv;
using hvtest::lines;

// The echo after the host copy of a monthly airline model of the logged
// series, with 36 forecasts: what the copy sets away from the defaults.
class PrparmHost : public vmfix::ModelTest {};

TEST_F(PrparmHost, EchoAfterTheHostCopy) {
  model(0, 1, 1, 0, 1, 1, 0.4);
  // A power of 0.0 is the log transformation and comes out as lam= 0 in the echo.
  trnopt.trnpow = 0.0;
  serspn.nfcst = 36;
  estopt.maxlag = 36;
  acfsto.wrt = true;
  rngend(acfsto.rsdend, 24);
  acfsto.rsdq[24] = 30.5;  // Q at lag 2 sp = 24
  // Entries 1 to 24 become 101 to 124. Their mean is 100 + 300/24 = 112.5, the tmu expected below.
  for (int i = 1; i <= 24; ++i) serorg[static_cast<std::size_t>(i)] = 100.0 + i;
  estopt.spnidx = 1;
  rgmdsc.nspobs = 24;
  Vrnpar v;
  int st = -1;
  // The call with 0 comes first and the call with 1 follows on the same v; the echo is taken from
  // the result of both.
  vrnprm(v, 0, st);
  vrnprm(v, 1, st);
  ASSERT_EQ(st, 0);
  ASSERT_FALSE(runctl.errflg);
  hvtest::Capture sum{VUSUM};
  prparm(v, "all" + std::string(97, ' '), st);
  EXPECT_EQ(st, 0);
  // Eleven items at five to a line give lines of five, five and one. The 0.4 passed to model()
  // appears with the opposite sign in th(1) and bth(1).
  EXPECT_EQ(lines(sum.text()),
            (std::vector<std::string>{"   bias= 1   fh=36   imean= 0   init= 2   lam= 0",
                                      "   noadmiss= 0   zindo= 1   blqt=  30.500   tmu= 112.500   th(1)=  -0.400",
                                      "   bth(1)=  -0.400"}));
  // These arrays are global and would carry the values into later tests, so the entries filled
  // above are set back to zero.
  for (int i = 1; i <= 24; ++i) serorg[static_cast<std::size_t>(i)] = 0.0;
  acfsto.rsdq[24] = 0.0;
}

}  // namespace
