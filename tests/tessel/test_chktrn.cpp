// The check of nonpositive trend-cycle values: replacement by the
// neighbours, the marks, the warning with its cause texts, and silence
// during a silent re-run.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "core/runrec.h"
#include "records/serspn.h"
#include "tessel/chktrn.h"
#include "tslfix.h"

namespace {

using namespace hv;
using tslfix::Series;

const char* const WARN =
    "  \n"
    " WARNING: At least one negative value was found in one of the trend\n"
    "          cycle estimates (C  7).  Negative value(s) will be replaced\n"
    "          either by the mean of its two closest neighbors that are greater\n"
    "          than zero, or by the nearest value that  is greater than zero\n"
    "          (if the value is on either end of the series).\n";

const char* const CAUSE_DATA =
    "  \n"
    "          These are often caused by substantial outliers in the original\n"
    "          series.  Users should fit a regARIMA model to the series\n"
    "          using outlier regression variables to correct for such effects.\n";

const char* const CAUSE_DATA_FCST =
    "  \n"
    "          These are often caused by substantial outliers in the original\n"
    "          series, or poor forecasts and/or backcasts.  Users should\n"
    "          fit a regARIMA model to the series using outlier regression\n"
    "          variables to correct for such effects, and check the fit of\n"
    "          any existing regARIMA model, using the diagnostics in the\n"
    "          check spec.\n";

const char* const CAUSE_FCST =
    "  \n"
    "          These are often caused by poor forecasts and/or backcasts.\n"
    "          Users should check the fit of any existing regARIMA model,\n"
    "          using the diagnostics in the check spec.\n";

class Chktrn : public tslfix::KernelTest {
 protected:
  Series trend = tslfix::series(7.0);
  std::vector<char> marks = std::vector<char>(PLEN + 2, '?');
  bool withfcst = true, inspan = false;
};

TEST_F(Chktrn, AllPositiveChangesNothing) {
  tslfix::reset(12, 24, 0);
  chktrn(trend.data(), 3, 7, marks.data(), withfcst, inspan);
  EXPECT_FALSE(withfcst);
  EXPECT_EQ(marks[5], '?');
  EXPECT_EQ(screen.text(), "");
  EXPECT_EQ(err.text(), "");
}

// Two nonpositive values between a and b: (a + b)/2, then
// ((a + b)/2 + b)/2; a leading run takes the first positive value.
TEST_F(Chktrn, ReplacementsAndMarks) {
  tslfix::reset(12, 24, 0);
  trend[1] = -1.0;
  trend[2] = 0.0;
  trend[3] = 4.0;
  trend[10] = 5.0;
  trend[11] = -2.0;
  trend[12] = 0.0;
  trend[13] = 9.0;
  chktrn(trend.data(), 3, 7, marks.data(), withfcst, inspan);
  EXPECT_EQ(trend[1], 4.0);
  EXPECT_EQ(trend[2], 4.0);
  EXPECT_EQ(trend[11], 7.0);
  EXPECT_EQ(trend[12], 8.0);
  EXPECT_EQ(trend[13], 9.0);
  const std::string got(marks.begin() + 1, marks.begin() + 25);
  EXPECT_EQ(got, "**        **            ");
  EXPECT_EQ(marks[0], '?');
  EXPECT_EQ(marks[25], '?');
  EXPECT_TRUE(withfcst);
  EXPECT_FALSE(inspan);
  EXPECT_EQ(err.text(), std::string(WARN) + CAUSE_DATA);
  EXPECT_EQ(screen.text(), std::string(WARN) + CAUSE_DATA);
}

// A trailing run takes the last positive value; the cause names the
// forecasts when the series has them and the value lies in the data.
TEST_F(Chktrn, CauseTexts) {
  struct Case { int bad; bool withfcst; const char* cause; bool inspan; };
  // Positions: backcasts 1-12, data 13-48, forecasts 49-60.
  for (Case c : {Case{30, true, CAUSE_DATA_FCST, false}, Case{55, true, CAUSE_DATA_FCST, false},
                 Case{55, false, CAUSE_FCST, true}, Case{5, true, CAUSE_FCST, true},
                 Case{60, false, CAUSE_FCST, true}}) {
    SCOPED_TRACE(c.bad);
    const std::size_t before = err.text().size();
    tslfix::reset(12, 60, 0);
    extpos = Extpos{1, 13, 48, 60};
    Series tr = tslfix::series(7.0);
    tr[c.bad] = -3.0;
    bool wf = c.withfcst, in = !c.inspan;
    chktrn(tr.data(), 3, 7, marks.data(), wf, in);
    EXPECT_EQ(in, c.inspan);
    EXPECT_EQ(tr[c.bad], 7.0);
    EXPECT_EQ(err.text().substr(before), std::string(WARN) + c.cause);
  }
}

// Table part and number in the warning: D for parts 4 and 6, the number
// in three columns.
TEST_F(Chktrn, PartLetterAndTableNumber) {
  tslfix::reset(12, 24, 0);
  trend[4] = 0.0;
  chktrn(trend.data(), 6, 12, marks.data(), withfcst, inspan);
  EXPECT_NE(err.text().find("          cycle estimates (D 12).  Negative value(s) will be replaced\n"),
            std::string::npos);
}

// Under -q the screen gets nothing; in a silent re-run nothing is written
// but the values are still replaced.
TEST_F(Chktrn, QuietAndSilentPasses) {
  tslfix::reset(12, 24, 0);
  runctl.quiet = true;
  trend[4] = 0.0;
  chktrn(trend.data(), 3, 7, marks.data(), withfcst, inspan);
  EXPECT_EQ(screen.text(), "");
  EXPECT_EQ(err.text(), std::string(WARN) + CAUSE_DATA);

  runctl.quiet = false;
  runctl.auxpas = true;
  Series tr = tslfix::series(7.0);
  tr[8] = -1.0;
  tr[9] = 3.0;
  chktrn(tr.data(), 3, 7, marks.data(), withfcst, inspan);
  EXPECT_EQ(tr[8], 5.0);
  EXPECT_EQ(marks[8], '*');
  EXPECT_EQ(screen.text(), "");
  EXPECT_EQ(err.text(), std::string(WARN) + CAUSE_DATA);
}

// Without one positive value (zeros, or values that are not numbers after
// an overflow) nothing can replace the others: an ERROR, the abort flag,
// the trend as it was.
TEST_F(Chktrn, NoPositiveValueIsAnError) {
  for (double v : {0.0, -1.0, std::nan("")}) {
    SCOPED_TRACE(v);
    tslfix::reset(12, 24, 0);
    runctl.errflg = false;
    Series tr = tslfix::series(v);
    chktrn(tr.data(), 3, 7, marks.data(), withfcst, inspan);
    EXPECT_TRUE(runctl.errflg);
    EXPECT_NE(err.text().find(" ERROR: No value of the trend cycle estimates (C  7) is greater than zero;\n"
                              "        the nonpositive values cannot be replaced.\n"),
              std::string::npos)
        << err.text();
    EXPECT_TRUE(tr[5] == v || (std::isnan(v) && std::isnan(tr[5])));
  }
  runctl.errflg = false;
}

}  // namespace
