// The outlier search in its irregular-regression mode, with a stand-in
// for the irregular regression's re-estimation (plain least squares,
// regtessel): AO only, no ARMA filter, no almost pass, no final tables
// and no keys, the iteration records in the regression's own save file;
// and the fatal robust error of zero.  The series: a constant level with
// a small deterministic wiggle and two planted spikes, whose robust
// t-values (the spike over the median absolute residual / 0.6745) are
// far above 3.5.
#include <gtest/gtest.h>

#include <array>
#include <cstddef>
#include <cmath>
#include <string>
#include <vector>

#include "core/runrec.h"
#include "hvlimits.h"
#include "records/rgmodel.h"
#include "regarima/rgvars.h"
#include "automdl/amdsvc.h"
#include "results/svolit.h"
#include "tessel/xrgfix.h"
#include "tessel/xrgreg.h"

namespace {

using namespace hv;

int refits = 0;
void standin(double* res, bool) {
  ++refits;
  regtessel(res);
}

class IdotlrXreg : public xrgfix::XrgTest {
 protected:
  // A constant (and with userao a user AO at 1990.May) and the months
  // of y from 1990.Jan.
  void model(const std::vector<double>& y, bool userao = false) {
    group("Constant", 1, {{"Constant"}});
    if (userao) group("User-defined Outliers", 13, {{"AO1990.May"}});
    std::vector<std::vector<double>> xy;
    for (std::size_t t = 0; t < y.size(); ++t) {
      if (userao)
        xy.push_back({1.0, t == 4 ? 1.0 : 0.0, y[t]});
      else
        xy.push_back({1.0, y[t]});
    }
    rows(xy);
    rgmnum.begxy = rgmdsc.mspbeg;
    regtessel(res.data());
    ASSERT_FALSE(runctl.errflg);
  }
  Otlcall call() const {
    Otlcall c;
    c.lao = true;
    c.begotl = {1990, 1};
    c.endotl = {1992, 12};
    c.lxreg = true;
    c.xrgfit = standin;
    c.pritr = true;
    c.svitr = true;
    return c;
  }
  std::array<double, PFROWS + 1> res{};
  std::array<double, 4> crit{DNOTST, 3.5, DNOTST, DNOTST};
};

TEST_F(IdotlrXreg, FindsTheSpikesWithoutTheRegArimaSteps) {
  std::vector<double> y;
  for (int t = 1; t <= 36; ++t) y.push_back(10.0 + 0.3 * std::sin(1.7 * t));
  y[9] += 8.0;    // 1990.Oct
  y[24] -= 7.0;   // 1992.Jan
  model(y);
  int nobs = 36, nres = 36;
  bool lfret = false, afcok = true;
  refits = 0;
  // As if every coefficient had been fixed on entry: the outliers found
  // are estimated, so the state stays "some fixed".
  rgmdsc.regset = 3;
  idotlr(call(), crit.data(), nobs, res.data(), nres, lfret, afcok);
  ASSERT_FALSE(runctl.errflg) << err.text();
  EXPECT_EQ(rgmdsc.regset, 2);
  svolit(true, 0, 0, '*', " ", 0.0, 0.0, 0.0, true, true);  // the caller's close
  EXPECT_EQ(rgmdsc.nb, 3);
  EXPECT_EQ(column_name(2), "AO1990.Oct");
  EXPECT_EQ(column_name(3), "AO1992.Jan");
  EXPECT_EQ(rgmdsc.nautol, 2);
  EXPECT_EQ(refits, 2);  // one after each add-one pass
  EXPECT_FALSE(afcok);
  EXPECT_DOUBLE_EQ(crit[1], 3.5);
  const std::string o = out.text();
  EXPECT_NE(o.find(" Forward addition pass  3\n"), std::string::npos);
  EXPECT_NE(o.find("\n No more outliers identified\n"), std::string::npos);
  EXPECT_EQ(o.find("might later be identified"), std::string::npos);  // no almost pass
  EXPECT_EQ(o.find("Final AO"), std::string::npos);
  EXPECT_EQ(udg.text(), "");
  const std::vector<std::string> l = lines("out.xoi");
  ASSERT_EQ(l.size(), 4u);
  EXPECT_EQ(l[0], "pass\tio\toutlier\tmedrmse\trmse\tt");
  EXPECT_EQ(l[2].substr(0, 15), "1\t+\tAO1990.Oct\t");
  EXPECT_EQ(l[3].substr(0, 15), "2\t+\tAO1992.Jan\t");
}

TEST_F(IdotlrXreg, ZeroRobustErrorStops) {
  // A user AO fits the only value off the level: every residual is 0.
  std::vector<double> y(36, 2.0);
  y[4] = 7.0;
  model(y, true);
  int nobs = 36, nres = 36;
  bool lfret = false, afcok = false;
  idotlr(call(), crit.data(), nobs, res.data(), nres, lfret, afcok);
  EXPECT_TRUE(runctl.errflg);
  const std::string e = err.text();
  EXPECT_NE(e.find(" ERROR: Cannot perform automatic outlier identification if the robust \n"
                   "        mean square error of the residuals is zero.\n"),
            std::string::npos)
      << e;
  EXPECT_NE(e.find("        Check the tesselregression options specified in the input specification\n"),
            std::string::npos);
}

}  // namespace
