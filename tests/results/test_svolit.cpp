// The iteration records of an outlier search, written out from their
// layout: the save file's heading "pass", "io", "outlier", "medrmse",
// "rmse", "t" over 4, 2, 9 and three 22-dash fields; its lines the pass,
// ".iter." when the outlier has a number in the pass, the type and the
// name between TABs, then the three numbers in the save number format;
// as keys of the diagnostics file the prefix "otlitr." or "xotlitr.",
// the pass, ".iter." or ".", the type, ": " and blank-separated fields.
#include <string>
#include <vector>

#include "capture.h"
#include "core/runrec.h"
#include "records/optrec.h"
#include "records/rgmodel.h"
#include "results/svolit.h"
#include "results/tstkey.h"
#include "savfix.h"

namespace {

using namespace hv;
using savfix::D22;
using savfix::tabs;

class Svolit : public savfix::SaveTest {
 protected:
  void SetUp() override {
    SaveTest::SetUp();
    svolit_reset();
    iounit.udgunt = udg.unit();
  }
  void TearDown() override {
    svolit_reset();
    SaveTest::TearDown();
  }
  hvtest::Capture udg{61};
};

const std::string T1 = "+0.100000000000000E+01", T2 = "+0.250000000000000E+00",
                  T3 = "+0.500000000000000E+00", Z = "+0.000000000000000E+00";

TEST_F(Svolit, SaveFileOfEachSearch) {
  for (bool lxreg : {false, true}) {
    svolit(false, 1, 0, '+', "AO1990.Mar", 1.0, 0.25, 0.5, true, lxreg);
    svolit(false, 2, 3, '+', "LS1991.Jan", 1.0, 0.25, 0.5, true, lxreg);
    svolit(false, 1, 0, '-', "AO1990.Mar", 1.0, 0.0, 0.5, true, lxreg);
    svolit(true, 0, 0, '*', " ", 0.0, 0.0, 0.0, true, lxreg);
    ASSERT_FALSE(runctl.errflg);
    const std::vector<std::string> l = lines(lxreg ? "out.xoi" : "out.oit");
    ASSERT_EQ(l.size(), 5u) << lxreg;
    EXPECT_EQ(l[0], tabs({"pass", "io", "outlier", "medrmse", "rmse", "t"}));
    EXPECT_EQ(l[1], tabs({"----", "--", "---------", D22, D22, D22}));
    EXPECT_EQ(l[2], tabs({"1", "+", "AO1990.Mar", T2, T3, T1}));
    EXPECT_EQ(l[3], tabs({"2.3.", "+", "LS1991.Jan", T2, T3, T1}));
    EXPECT_EQ(l[4], tabs({"1", "-", "AO1990.Mar", Z, T3, T1}));
  }
}

TEST_F(Svolit, DiagnosticsKeys) {
  svolit(false, 1, 0, '+', "AO1990.Mar", 1.0, 0.25, 0.5, false, false);
  svolit(false, 1, 2, '+', "TC1990.Jun", 1.0, 0.25, 0.5, false, false);
  svolit(false, 3, 0, '-', "AO1990.Mar", 1.0, 0.0, 0.5, false, true);
  svolit(true, 0, 0, '*', " ", 0.0, 0.0, 0.0, false, false);  // nothing to close
  EXPECT_EQ(udg.text(), "otlitr.1.+: AO1990.Mar " + T2 + " " + T3 + " " + T1 + "\n" +
                            "otlitr.1.2.+: TC1990.Jun " + T2 + " " + T3 + " " + T1 + "\n" +
                            "xotlitr.3.-: AO1990.Mar " + Z + " " + T3 + " " + T1 + "\n");
  EXPECT_FALSE(exists("out.oit"));
}

// The outlier counts: a model without regressors keys every kind with 0
// and logs that none was identified; "autoout" only with the automatic
// search, "outlier.user" only with user-defined regressors; nothing in a
// re-run.
TEST_F(Svolit, OutlierCountsOfAModelWithoutRegressors) {
  hvtest::Capture log{62};
  iounit.logunt = log.unit();
  savotl(true, true, true, false);
  EXPECT_EQ(udg.text(),
            "outlier.ao:  0\noutlier.ls:  0\noutlier.tc:  0\noutlier.so:  0\noutlier.rp:  0\n"
            "outlier.tls:  0\noutlier.total:  0\n");
  EXPECT_EQ(log.text(), "   \n   No outliers identified\n   \n");
  savotl(true, true, false, true);  // a re-run
  EXPECT_EQ(log.text(), "   \n   No outliers identified\n   \n");
  usrrgr.nusr = 1;
  savotl(true, false, true, true);
  usrrgr.nusr = 0;
  const std::string u = udg.text();
  EXPECT_NE(u.find("outlier.tls:  0\noutlier.user:  0\noutlier.total:  0\nautoout:  0\n"), std::string::npos)
      << u;
  iounit.logunt = 8;
}

}  // namespace
