// The transform spec read by the whole reader: the transformation codes,
// the built-in and user-defined prior adjustments, and its refusals.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "records/optrec.h"
#include "records/rgmodel.h"
#include "specfix.h"

namespace {

using namespace hv;

// Ends in a slash, so a bare file name can be appended.
const std::string FIX = std::string(HV_FIXTURES) + "/regression/";
const std::string SER = "series{ start=1988.1 period=12 file=\"" + FIX + "ser.dat\" }\n";

// A quarterly series of 40 values from 1990.1.
const std::string QSER = [] {
  // The lambda runs once at start-up and gives the values 100 to 139, with a line break after
  // every tenth to keep the input lines short.
  std::string s = "series{ start=1990.1 period=4 data=(";
  for (int i = 0; i < 40; ++i) s += std::to_string(100 + i) + (i % 10 == 9 ? "\n" : " ");
  return s + ") }\n";
}();

// The tests build a whole input as one string and pass it to read_text, whose result tells whether
// it was accepted. After a success they look at the global records the reader filled, after a
// refusal at the message text.
class TransformSpec : public hvtest::SpecRead {};

// The code keeps the way the transformation was asked for, which the power alone cannot tell: sqrt
// and power=0.5 both store 0.5, but with codes 6 and 5. For auto and logistic the power is the
// not-set mark DNOTST.
TEST_F(TransformSpec, FunctionsAndPowerSetTheirCodes) {
  struct Case {
    const char* body;
    int fun;
    double pow;
  } cases[] = {
      {"function=log", 1, 0.0},       {"function=auto", 0, DNOTST},
      {"function=sqrt", 6, 0.5},      {"function=inverse", 6, -1.0},
      {"function=logistic", 3, DNOTST}, {"function=none", 4, 1.0},
      {"power=0.5", 5, 0.5},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.body);
    // A refused case ends the test here, since the records would then say nothing about its
    // arguments.
    ASSERT_TRUE(read_text(SER + "transform{ " + c.body + " }\n")) << scr_since();
    EXPECT_EQ(trnopt.trnfun, c.fun);
    EXPECT_DOUBLE_EQ(trnopt.trnpow, c.pow);
  }
}

TEST_F(TransformSpec, PriorSeriesFromAFile) {
  ASSERT_TRUE(read_text(SER + "transform{ function=log file=\"" + FIX + "prior.dat\" }\n"))
      << scr_since();
  // One file without a type: a permanent prior series.
  EXPECT_EQ(trnopt.nprtyp, 1);
  EXPECT_EQ(trnopt.prtype[1], 2);
  EXPECT_EQ(priadj.nprm, 144);
  EXPECT_EQ(priadj.ntmp, 0);
  // The arrays count from 1, so element 1 is the first value of the file.
  EXPECT_DOUBLE_EQ(priadj.prprm[1], 100.0);
  EXPECT_DOUBLE_EQ(priadj.prprm[2], 100.5);
  // Only the first prmlen characters are the name. No name was given in the spec, so this is the
  // default one.
  EXPECT_EQ(priadj.prmnam.substr(0, static_cast<std::size_t>(priadj.prmlen)), "PermAdj");
  EXPECT_EQ(priadj.prmbeg.year, 1988);
  EXPECT_EQ(priadj.prmbeg.period, 1);
}

TEST_F(TransformSpec, InlineValuesSplitByType) {
  // 2 x 40 values: the odd places to the first type.
  std::string d;
  // Odd places hold 100+i and even places 200+i, so the input runs 101, 202, 103, 204 and so on to
  // 280. A value in the wrong series therefore shows at once.
  for (int i = 1; i <= 80; ++i) d += std::to_string(i % 2 ? 100 + i : 200 + i) + (i % 10 ? " " : "\n");
  ASSERT_TRUE(read_text(QSER + "transform{ data=(" + d +
                        ") type=(temporary permanent) mode=percent name=(a b) }\n"))
      << scr_since();
  EXPECT_EQ(priadj.ntmp, 40);
  EXPECT_EQ(priadj.nprm, 40);
  EXPECT_DOUBLE_EQ(priadj.prtmp[1], 101.0);
  EXPECT_DOUBLE_EQ(priadj.prprm[1], 202.0);
  // The 40th permanent value is the 80th of the input, 200+80.
  EXPECT_DOUBLE_EQ(priadj.prprm[40], 280.0);
  // The single mode=percent applies to both series.
  EXPECT_EQ(trnopt.prmode[1], 0);
  EXPECT_EQ(trnopt.prmode[2], 0);
  EXPECT_EQ(priadj.tmpnam.substr(0, 1), "a");
}

// The period of the series decides, not the argument's spelling: lom on a quarterly series gives
// 3, and loq on a monthly one gives 2.
TEST_F(TransformSpec, AdjustFollowsThePeriod) {
  ASSERT_TRUE(read_text(QSER + "transform{ adjust=lom }\n"));
  EXPECT_EQ(trnopt.pradj, 3);
  ASSERT_TRUE(read_text(SER + "transform{ adjust=loq adjustreg=td constant=5 }\n"));
  EXPECT_EQ(trnopt.pradj, 2);
  EXPECT_EQ(mdlopt.adjreg, 2);
  EXPECT_DOUBLE_EQ(priadj.prcnst, 5.0);
}

TEST_F(TransformSpec, ErrorsAreReported) {
  struct Case {
    std::string text;
    // Alternatives: finding any one of them is enough.
    std::vector<std::string> msgs;
  };
  const Case cases[] = {
      {"transform{ function=log }\n" + SER, {"Specify series before user-defined adjustments"}},
      {SER + "transform{ constant=0 }\n",
       {"Constant argument cannot be less than or equal to zero."}},
      {SER + "transform{ constant=-1 }\n",
       {"Constant argument cannot be less than or equal to zero."}},
      {SER + "transform{ function=(cube) }\n",
       {"Choices are log, sqrt, inverse, logistic, auto, or none"}},
      {SER + "transform{ data=(1 2) file=\"x\" }\n", {"Use either data or file, not both "}},
      // One name a line: two fixture paths on one line can pass the
      // 132-character line limit in a deep checkout.
      {SER + "transform{ file=(\n\"" + FIX + "prior.dat\"\n\"" + FIX + "prior.dat\") }\n",
       {" ERROR: If more than one prior adjustment factor is read in, a type must\n"
        "        be specified for each."}},
      {SER + "transform{ start=1990.1 }\n",
       {" ERROR: Have a start date without user-defined adjustments."}},
      {SER + "transform{ data=(1 2 3) }\n", {"temporary adjustments", "permanent adjustments"}},
      {SER + "transform{ precision=6 }\n",
       {"Number of input decimals must be between 0 and 5, inclusive"}},
      {QSER + "transform{ type=(temp perm) data=(1 2) name=a }\n",
       {" ERROR: If a series name is specified, there should be a name for each \n"
        "        prior adjustment series specifed."}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text.substr(0, 60));
    EXPECT_FALSE(read_text(c.text));
    bool any = false;
    for (const std::string& m : c.msgs) any = any || said(m);
    EXPECT_TRUE(any) << scr_since();
    // A refused input shows in the result of read_text, while errflg must stay false.
    EXPECT_FALSE(runctl.errflg);
  }
  // A start year of 1775 gives the century message; 1776 is accepted.
  const std::string old = "series{ start=1775.1 period=12 data=(1 2 3 4 5 6 7 8 9 10 11 12\n"
                          "13 14 15 16 17 18 19 20 21 22 23 24) }\n";
  EXPECT_FALSE(read_text(old + "transform{ adjust=lom }\n"));
  // Folded at the last blank before column 70.
  EXPECT_TRUE(said("No adjustment before 1776.  Try including the century in the start \n         date"));
  std::string ok = old;
  // Only the four digits of the year change, so the two inputs differ in nothing else.
  ok.replace(ok.find("1775"), 4, "1776");
  EXPECT_TRUE(read_text(ok + "transform{ adjust=lom }\n")) << scr_since();
}

}  // namespace
