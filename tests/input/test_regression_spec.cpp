// The regression spec read by the whole reader: the model columns, names
// and group titles it leaves in the store, and its refusals.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "records/optrec.h"
#include "records/rgmodel.h"
#include "regarima/rgvars.h"
#include "specfix.h"

namespace {

using namespace hv;
using Strs = std::vector<std::string>;

// Reads complete specifications through read_text() and checks the model, user regressor and
// option records they leave, or the messages of a refusal. Each test joins a series spec, a
// regression spec and an arima spec into one text, then inspects the shared records directly or
// through columns() and groups(). SER is built from FIX, so FIX must stay defined before it:
// globals of one source file are initialised in the order they are written.
const std::string FIX = std::string(HV_FIXTURES) + "/regression/";

// The monthly series of the fixtures: 144 values from 1988.1.
const std::string SER = "series{ start=1988.1 period=12 file=\"" + FIX + "ser.dat\" }\n";

// The two helpers copy the names out of the store into strings, counting from 1 to nb and ngrp, so
// a test can sort or compare them freely.
class RegressionSpec : public hvtest::SpecRead {
 protected:
  Strs columns() const {
    Strs v;
    for (int i = 1; i <= rgmdsc.nb; ++i) v.emplace_back(column_name(i));
    return v;
  }
  Strs groups() const {
    Strs v;
    for (int g = 1; g <= rgmdsc.ngrp; ++g) v.emplace_back(group_title(g));
    return v;
  }
};

TEST_F(RegressionSpec, VariablesOutliersAndUserRegressorsFromAFile) {
  ASSERT_TRUE(read_text(SER + "regression{ variables=(td easter[8] ao1990.jan ls1998.jun)\n"
                        "  user=(x1 x2) file=\"" + FIX + "x.dat\" usertype=holiday }\n"
                        "arima{ model=(0 1 1)(0 1 1) }\n"))
      << scr_since();
  // Seven columns come from td with its leap year, one from Easter, two from the outliers and two
  // from the user regressors, in the order of the arguments.
  EXPECT_EQ(columns(), (Strs{"Mon", "Tue", "Wed", "Thu", "Fri", "Sat", "Leap Year", "Easter[8]",
                             "AO1990.jan", "LS1998.jun", "x1", "x2"}));
  // The single usertype serves both user columns: each gets code 49, and they share one group
  // title and count as one holiday group.
  EXPECT_EQ(groups(), (Strs{"Trading Day", "Leap Year", "Easter", "AO1990.jan", "LS1998.jun",
                            "User-defined Holiday"}));
  EXPECT_EQ(usrrgr.nusr, 2);
  EXPECT_EQ(estopt.nusrob, 144);
  EXPECT_EQ(usrrgr.usrtyp[1], 49);
  EXPECT_EQ(usrrgr.usrtyp[2], 49);
  EXPECT_EQ(usrrgr.nusrhg, 1);
  // The first row of x.dat.
  EXPECT_DOUBLE_EQ(usrrgr.usrdat[1], 0.0);
  EXPECT_DOUBLE_EQ(usrrgr.usrdat[2], 0.0);
  // The values are stored row by row, so with two columns element 3 is the first value of the
  // second row.
  EXPECT_DOUBLE_EQ(usrrgr.usrdat[3], 0.6442);
  EXPECT_TRUE(priadj.tdlomf);
}

// The list gives 0.5 to the level shift, 1 to 6 to the trading days and -0.25 to the additive
// outlier. Once the outliers are in time order these are columns 2, 3 to 8 and 1, with the leap
// year last in column 9.
TEST_F(RegressionSpec, OutliersInTimeOrderWithTheirInitialValues) {
  ASSERT_TRUE(read_text(SER + "regression{ variables=(ls1995.mar td ao1990.jan)\n"
                        "  b=(0.5f 1 2 3 4 5 6 -0.25) }\n"
                        "arima{ model=(0 1 1) }\n"))
      << scr_since();
  EXPECT_EQ(groups(), (Strs{"AO1990.jan", "LS1995.mar", "Trading Day", "Leap Year"}));
  // Without a transformation the leap year that td brings takes 1.0, not
  // a value of the list.
  EXPECT_DOUBLE_EQ(rgmnum.regcof[1], -0.25);
  EXPECT_DOUBLE_EQ(rgmnum.regcof[9], 1.0);
  EXPECT_DOUBLE_EQ(rgmnum.regcof[2], 0.5);
  // The "f" after 0.5 fixes that coefficient, and the flag has to follow the level shift from
  // column 1 to column 2.
  EXPECT_TRUE(rgmdsc.colfix[2]);
  EXPECT_FALSE(rgmdsc.colfix[1]);
  EXPECT_EQ(rgmdsc.regset, 2);
}

TEST_F(RegressionSpec, ChangeOfRegimeColumnsCarryTheirMarkers) {
  ASSERT_TRUE(read_text(SER + "regression{ variables=(td/1990.jan/ seasonal/1994.jan) }\n"
                        "arima{ model=(0 1 1) }\n"))
      << scr_since();
  Strs g = groups();
  // Sorting takes the group order out of the test, so the expected list must itself be in
  // alphabetical order.
  std::sort(g.begin(), g.end());
  EXPECT_EQ(g, (Strs{"Leap Year (before 1990.Jan)", "Seasonal (after 1994.Jan)",
                     "Seasonal (change for before 1994.Jan)", "Trading Day (before 1990.Jan)"}));
  const Strs c = columns();
  EXPECT_NE(std::find(c.begin(), c.end(), "Leap Year I"), c.end());
  EXPECT_NE(std::find(c.begin(), c.end(), "Mon I"), c.end());
  EXPECT_NE(std::find(c.begin(), c.end(), "Nov I"), c.end());
  // The plain "Jan" next to "Nov I" shows that seasonal/1994.jan keeps the full seasonal columns
  // and adds those of the early regime.
  EXPECT_NE(std::find(c.begin(), c.end(), "Jan"), c.end());
}

TEST_F(RegressionSpec, ArgumentsAreStored) {
  ASSERT_TRUE(read_text(SER + "regression{ variables=(td easter[8]) aictest=(td easter)\n"
                        "  noapply=(ao holiday) chi2test=yes tcrate=0.8 pvaictest=0.05\n"
                        "  tlimit=2 chi2testcv=0.05 testalleaster=yes trendtc=yes eastermeans=no }\n"
                        "arima{ model=(0 1 1) }\n"))
      << scr_since();
  EXPECT_EQ(aicopt.aictd, 1);
  EXPECT_TRUE(aicopt.aiceas);
  EXPECT_EQ(aicopt.aicekd, 1);
  EXPECT_EQ(rgmdsc.regset, 0);
  EXPECT_EQ(rgefkd.kind[3], -1);
  EXPECT_EQ(rgefkd.kind[2], -1);
  // No user holiday group: the chi-square test has nothing to test.
  EXPECT_FALSE(mdlopt.chi2ts);
  EXPECT_DOUBLE_EQ(rgmdsc.tcrate, 0.8);
  // The p-value is stored as its complement, 1 - 0.05 = 0.95, whereas chi2testcv below is kept as
  // given.
  EXPECT_DOUBLE_EQ(otlrea.pvaic, 0.95);
  EXPECT_DOUBLE_EQ(otlrea.tlimv, 2.0);
  EXPECT_DOUBLE_EQ(otlrea.chi2cv, 0.05);
  EXPECT_TRUE(aicopt.aicall);
  EXPECT_TRUE(mdlopt.trndtc);
  EXPECT_FALSE(mdlopt.eastmn);
}

TEST_F(RegressionSpec, CentringSubtractsTheMeans) {
  // Two years of one regressor: 1..24; seasonal centring leaves -6 and +6.
  std::string data;
  // Twelve values to a line keep each record far below the reader's limit of 132 characters.
  for (int i = 1; i <= 144; ++i) data += std::to_string(i) + (i % 12 == 0 ? "\n" : " ");
  ASSERT_TRUE(read_text(SER + "regression{ user=x data=(" + data +
                        ") centeruser=seasonal }\narima{ model=(0 1 1) }\n"))
      << scr_since();
  // Month 1 holds 1, 13, ..., 133: mean 67.
  EXPECT_DOUBLE_EQ(usrrgr.usrdat[1], 1.0 - 67.0);
  // Element 133 is month 1 of the twelfth year (11 * 12 + 1), so it loses the same 67 as element
  // 1. Month 12 holds 12, 24, ..., 144 with mean 78. Subtracting the overall mean, 72.5, would
  // fail all three checks.
  EXPECT_DOUBLE_EQ(usrrgr.usrdat[133], 133.0 - 67.0);
  EXPECT_DOUBLE_EQ(usrrgr.usrdat[144], 144.0 - 78.0);
}

// Each argument and keyword error of the spec, as written.
TEST_F(RegressionSpec, ErrorsAreReported) {
  // Every piece in msgs must have been written. A message that runs over several lines can be
  // given as separate pieces or as one string with its line breaks.
  struct Case {
    std::string body;
    Strs msgs;
  };
  // Arguments that exclude each other are tried in both orders, because the conflict is found at
  // whichever comes second. For aicdiff and pvaictest the message is the same; for data and file
  // it depends on the order.
  const Case cases[] = {
      {"variables=(td easter[26])", {"The Easter window must be from 0 to 25."}},
      {"variables=thank[0]", {"The Thanksgiving day window must be from -8 to 17 (excluding 0)"}},
      {"variables=td/1988.jan/", {"Date given for change of regime not within the series."}},
      {"variables=(td,,easter[8])", {"Found a NULL value; check your commas."}},
      {"aictest=(td tdstock)", {"Can only specify one type of trading day in aictest."}},
      {"aictest=(lom lpyear)", {"Can only specify one of lom, loq, or lpyear in aictest."}},
      {"aictest=(bogus)",
       {"Choices for aictest are td, tdnolpyear, tdstock, td1coef, td1nolpyear,",
        "        tdstock, tdstock1coef, lom, loq, lpyear, easter, easterstock,"}},
      {"aicdiff=2 pvaictest=0.1", {"Use either aicdiff or pvaictest, not both"}},
      {"pvaictest=0.1 aicdiff=2", {"Use either aicdiff or pvaictest, not both"}},
      {"pvaictest=1", {"Value of pvaictest must be less than 1."}},
      {"tcrate=1.5", {"Value of tcrate must be between 0 and 1."}},
      {"user=(a b) data=(1 2 3 4 5 6 7 8 9)",
       {" ERROR: Number of user-defined X elements=   9\n"
        "        not equal to a multiple of the number of columns=  2."}},
      {"user=(a b) data=(1 2 3 4) usertype=(holiday2 holiday2)",
       {" ERROR: Cannot specify holiday group types for user-defined regression\n"
        "        variables out of sequence."}},
      {"usertype=td",
       {" ERROR: Cannot specify group types for user-defined regression\n"
        "        variables if user-defined regression variables are not\n"
        "        defined in the regression spec."}},
      {"user=a", {" ERROR: Need to specify both user-defined regression variables (with user\n"
                  "        argument) and X matrix (with file or data argument)."}},
      {"usertype=(bogus)", {"Improper entry for usertype.  See Section 7 of Reference Manual."}},
      {"noapply=(bogus)", {"Choices for the noapply argument are td, ao, ls, holiday, or user."}},
            // Two sources of the values fail the spec.
      {"user=a data=(1 2) file=\"x.dat\"", {"Already have user regression"}},
      {"user=a file=\"x.dat\" data=(1 2)", {"Getting data from a file"}},
      {"variables=td aictest=lom",
       {"ERROR: AIC test for the length of month regressor cannot be specified when",
        "       the td or td1coef option is given in the variables argument."}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.body);
    EXPECT_FALSE(read_text(SER + "regression{ " + c.body + " }\narima{ model=(0 1 1) }\n"));
    for (const std::string& m : c.msgs) EXPECT_TRUE(said(m)) << scr_since();
    // The specification is refused by the result of read_text(), with errflg still clear.
    EXPECT_FALSE(runctl.errflg);
  }
}

TEST_F(RegressionSpec, WarningsAndTheCountOfInitialValuesDoNotFail) {
  // The function literal is called on the spot and yields 40 quarterly values, 100 to 139, ten to
  // a line.
  const std::string q = "series{ start=1988.1 period=4 data=(" + [] {
    std::string s;
    for (int i = 0; i < 40; ++i) s += std::to_string(100 + i) + (i % 10 == 9 ? "\n" : " ");
    return s;
  }() + ") }\n";
  // The same regression spec is an error for the monthly series in the table above. For quarterly
  // data it passes with a warning, and the test on the length of month is switched off, so aiclom
  // ends as 0.
  EXPECT_TRUE(read_text(q + "regression{ variables=td aictest=lom }\narima{ model=(0 1 1) }\n"));
  EXPECT_TRUE(said("WARNING: The program will only perform an AIC test on the length of month"));
  EXPECT_EQ(aicopt.aiclom, 0);
  // Two values cannot match the trading day columns. The message says ERROR, yet the read succeeds
  // and the list is not used: the first coefficient stays at the unset mark DNOTST instead of
  // becoming 1.
  EXPECT_TRUE(read_text(SER + "regression{ variables=td b=(1 2) }\narima{ model=(0 1 1) }\n"));
  EXPECT_TRUE(said(" ERROR: Number of initial values is not the same as the number of regression\n"
                   "        variables."));
  EXPECT_DOUBLE_EQ(rgmnum.regcof[1], DNOTST);
}

}  // namespace
