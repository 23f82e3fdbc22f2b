// The ACF and PACF save files.  Expected lines from the layout: "$diff=" and
// "$sdiff=" with I2; "Lag", "Sample_ACF" ("Sample_ACF2" for the squared
// residuals), "SE_of_ACF", "Ljung-Box_Q", "df_of_Q", "P-value" or "Lag",
// "Sample_PACF", "S.E._of_PACF" between TABs; 3 or 23 dashes a field; the
// lag and degrees of freedom in two digits at least, numbers in the save
// number format, no trailing TAB.
#include <gtest/gtest.h>
#include <unistd.h>

#include <array>
#include <filesystem>
#include <string>

#include "capture.h"
#include "core/runrec.h"
#include "output/prtfix.h"
#include "records/acfst.h"
#include "results/savacf.h"

namespace {

using namespace hv;

class Savacf : public prtfix::PrintTest {
 protected:
  std::array<double, 16> r{}, se{};
  hvtest::Capture sav{57};
};

const std::string D23(23, '-');

TEST_F(Savacf, TheThreeLayouts) {
  r[5] = 0.5;
  se[5] = 0.25;
  r[12] = -0.125;
  se[12] = 2.0;
  acfsto.wrt = true;
  rngend(acfsto.qsend, 12);
  acfsto.qstat[5] = 12.0;
  acfsto.qdf[5] = 3;
  acfsto.qpval[5] = 0.0625;
  acfsto.qstat[12] = 1.5;
  acfsto.qdf[12] = 10;
  acfsto.qpval[12] = -999.0;
  struct Case {
    int t, d, ds;
    std::string head;
  };
  const std::string acfh = "Lag\tSample_ACF\tSE_of_ACF\tLjung-Box_Q\tdf_of_Q\tP-value\n";
  const std::string acfd = "---\t" + D23 + "\t" + D23 + "\t" + D23 + "\t---\t" + D23 + "\n";
  const Case cases[] = {
      {77, NOTSET, NOTSET, acfh + acfd},
      {36, 1, 0, "$diff= 1\n$sdiff= 0\n" + acfh + acfd},
      {81, NOTSET, NOTSET,
       "Lag\tSample_ACF2\tSE_of_ACF2\tLjung-Box_Q\tdf_of_Q\tP-value\n" + acfd},
      {79, NOTSET, NOTSET, "Lag\tSample_PACF\tS.E._of_PACF\n---\t" + D23 + "\t" + D23 + "\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.t);
    hvtest::Capture u{58};
    savacf(u.unit(), c.t, r.data(), se.data(), 12, c.d, c.ds);
    EXPECT_FALSE(runctl.errflg);
    const std::string txt = u.text();
    ASSERT_EQ(txt.substr(0, c.head.size()), c.head);
    const bool pacf = c.t == 79;
    const std::string l5 = pacf ? "05\t+0.500000000000000E+00\t+0.250000000000000E+00\n"
                                : "05\t+0.500000000000000E+00\t+0.250000000000000E+00\t"
                                  "+0.120000000000000E+02\t03\t+0.625000000000000E-01\n";
    const std::string l12 = pacf ? "12\t-0.125000000000000E+00\t+0.200000000000000E+01\n"
                                 : "12\t-0.125000000000000E+00\t+0.200000000000000E+01\t"
                                   "+0.150000000000000E+01\t10\t-0.999000000000000E+03\n";
    EXPECT_NE(txt.find(l5), std::string::npos) << txt;
    EXPECT_EQ(txt.substr(txt.size() - l12.size()), l12);
    // Twelve lines of lags, lag 1 written 01.
    EXPECT_NE(txt.find("\n01\t"), std::string::npos);
  }
}

}  // namespace
