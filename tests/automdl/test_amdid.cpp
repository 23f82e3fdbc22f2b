// The ARMA-order identification: one candidate's BIC2 against the
// independent exact likelihood of the project's data (shared data README:
// exact ML of the differenced logs of ukdriverdeaths), and the search on
// the simulated airline series against the independent fits recorded in
// tests/fixtures/automdl/README.md.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "amdfix.h"
#include "automdl/amdfit.h"
#include "automdl/amdid.h"
#include "automdl/pass0.h"
#include "core/runrec.h"
#include "records/amdtxt.h"
#include "records/lkstat.h"
#include "records/optrec.h"
#include "records/rgmodel.h"
#include "regarima/armops.h"
#include "regarima/rgvars.h"

namespace {

using namespace hv;

class Amdid : public amdfix::AmdTest {
 protected:
  // The caller's model: the differencing of the search.
  void diff(int d, int bd) {
    clrarm();
    bool lok = true;
    setarm(0, d, 0, 0, bd, 0, lok);
    ASSERT_TRUE(lok);
  }
};

TEST_F(Amdid, Bic2OfOneCandidate) {
  // BIC2 = (np ln 179 - 2 L) / 179 with L = 188.849029 (np 3) and
  // 185.929295 (np 4), the exact log likelihoods of the shared README.
  struct Case {
    int p, q;
    int np;
    double loglik;
    const char* line;
  } cases[] = {{0, 1, 3, 188.849029, "                     BIC2 :    -2.0231\n"},
               {2, 0, 4, 185.929295, "                     BIC2 :    -1.9615\n"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.p);
    set_defaults();
    setmdl_reset();
    print(45);
    series(amdfix::read_values("series/ukdriverdeaths.dat"), 12, true);
    diff(1, 1);
    amdmat(y.data(), ny, nrow);
    bool lok = false;
    amdid2(c.p, 1, c.q, 0, 1, 1, y.data(), ny, false, lok);
    ASSERT_TRUE(lok);
    const double want = (c.np * std::log(179.0) - 2.0 * c.loglik) / 179.0;
    EXPECT_NEAR(lkstat.bicn, want, 2e-6);
    EXPECT_NE(out.text().find(c.line), std::string::npos) << out.text();
  }
}

// The "Model Estimated" lines of table 45, in order.
std::vector<std::string> tried(const std::string& o) {
  std::vector<std::string> v;
  const std::string key = "   Model Estimated : ";
  for (std::size_t k = o.find(key); k != std::string::npos; k = o.find(key, k + 1))
    v.push_back(o.substr(k + key.size(), o.find('\n', k) - k - key.size()));
  return v;
}

TEST_F(Amdid, SearchOnTheSimulatedAirline) {
  amdopt.ammxor = {0, 2, 1};  // what automdl{} gives
  print(43);
  print(45);
  print(46);
  series(amdfix::read_values("automdl/otlclean.dat"), 12, true);
  diff(1, 1);
  int p = 0, q = 0, bp = 0, bq = 0;
  bool lok = false;
  amdid(p, 1, q, bp, 1, bq, y.data(), ny, nrow, nobs, res.data(), nres, false, 1, lok);
  ASSERT_FALSE(runctl.errflg);
  ASSERT_TRUE(lok);
  EXPECT_EQ(p, 0);
  EXPECT_EQ(q, 1);
  EXPECT_EQ(bp, 0);
  EXPECT_EQ(bq, 1);
  EXPECT_EQ(amdtxt.txt.substr(0, static_cast<std::size_t>(amdtxt.len)), "(0 1 1)(0 1 1)");
  const std::string o = out.text();
  // The seasonal pairs with p = 3, the nine nonseasonal pairs with the
  // seasonal MA chosen, then the seasonal pairs again with P = 0 only (D
  // = 1, maxorder 1): only (0 1 1)(0 1 0) is new.
  const std::vector<std::string> want = {
      "( 3  1  0 ) ( 0  1  0 )", "( 3  1  0 ) ( 0  1  1 )", "( 3  1  0 ) ( 1  1  0 )",
      "( 3  1  0 ) ( 1  1  1 )", "( 0  1  0 ) ( 0  1  1 )", "( 0  1  1 ) ( 0  1  1 )",
      "( 0  1  2 ) ( 0  1  1 )", "( 1  1  0 ) ( 0  1  1 )", "( 1  1  1 ) ( 0  1  1 )",
      "( 1  1  2 ) ( 0  1  1 )", "( 2  1  0 ) ( 0  1  1 )", "( 2  1  1 ) ( 0  1  1 )",
      "( 2  1  2 ) ( 0  1  1 )", "( 0  1  1 ) ( 0  1  0 )"};
  EXPECT_EQ(tried(o), want);
  // The best five in ascending BIC2, each within 0.001 of the independent
  // exact fit of the README (R stats::arima on the differenced logs).
  const struct {
    const char* mdl;
    double bic2;
  } best[] = {{"(0 1 1)(0 1 1)", -6.160920},
              {"(2 1 0)(0 1 1)", -6.151934},
              {"(0 1 2)(0 1 1)", -6.142188},
              {"(1 1 1)(0 1 1)", -6.140278},
              {"(2 1 1)(0 1 1)", -6.131154}};
  const std::string k = udg.text();
  for (int j = 1; j <= 5; ++j) {
    const auto& b = best[j - 1];
    SCOPED_TRACE(b.mdl);
    const std::string line = "     Model #  " + std::to_string(j) + " : " + b.mdl;
    const std::size_t at = o.find(line);
    ASSERT_NE(at, std::string::npos) << o;
    const std::size_t eq = o.find("(BIC =", at);
    EXPECT_EQ(eq, at + 39);  // t40
    EXPECT_NEAR(std::stod(o.substr(eq + 7, 10)), b.bic2, 0.001);
    const std::string mk = "automdl.best5.mdl" + std::to_string(j) + ": " + b.mdl + "\n";
    EXPECT_NE(k.find(mk), std::string::npos) << k;
    const std::string bk = "automdl.best5.bic" + std::to_string(j) + ": ";
    const std::size_t kb = k.find(bk);
    ASSERT_NE(kb, std::string::npos);
    EXPECT_NEAR(std::stod(k.substr(kb + bk.size(), 10)), b.bic2, 0.001);
  }
  EXPECT_NE(o.find("\n  Best Five ARIMA Models\n\n"), std::string::npos);
  EXPECT_NE(o.find("\n\n  Automatic model choice : (0 1 1)(0 1 1)\n"), std::string::npos);
  EXPECT_EQ(o.find("ichk"), std::string::npos);  // spread 0.0298: t1 0.000625
  // The chosen model is left estimated, with the caller's exact switches.
  EXPECT_TRUE(rgmdsc.exctar);
  EXPECT_EQ(rgmdsc.maord, 13);
}

TEST_F(Amdid, UnfilledEntriesPrintAsTheListHoldsThem) {
  // maxorder (0, 0) on a series of one period a year: one candidate,
  // (0 1 0); the four other entries show their empty values.
  print(46);
  series(amdfix::read_values("automdl/idannrw.dat"), 1, false);
  diff(1, 0);
  int p = 9, q = 9, bp = 9, bq = 9;
  bool lok = false;
  amdid(p, 1, q, bp, 0, bq, y.data(), ny, nrow, nobs, res.data(), nres, false, 1, lok);
  ASSERT_FALSE(runctl.errflg);
  EXPECT_EQ(p + q + bp + bq, 0);
  const std::string o = out.text();
  EXPECT_NE(o.find("     Model #  1 : (0 1 0)"), std::string::npos) << o;
  for (int j = 2; j <= 5; ++j)
    EXPECT_NE(o.find("     Model #  " + std::to_string(j) + " : (0 0 0)              (BIC =   -999.000)\n"),
              std::string::npos)
        << o;
  EXPECT_NE(udg.text().find("automdl.best5.mdl5: (0 0 0)\nautomdl.best5.bic5:   -999.000\n"), std::string::npos);
}

TEST_F(Amdid, AnnualSeriesAndMixedModels) {
  // One period a year: only the nonseasonal pairs, no seasonal part.
  amdopt.ammxor = {0, 2, 1};
  print(45);
  print(46);
  series(amdfix::read_values("automdl/idannrw.dat"), 1, false);
  diff(1, 0);
  int p = 0, q = 0, bp = 0, bq = 0;
  bool lok = false;
  amdid(p, 1, q, bp, 0, bq, y.data(), ny, nrow, nobs, res.data(), nres, false, 0, lok);
  ASSERT_FALSE(runctl.errflg);
  std::vector<std::string> v = tried(out.text());
  ASSERT_EQ(v.size(), 9u);
  EXPECT_EQ(v[0], "( 0  1  0 )");
  EXPECT_EQ(v[8], "( 2  1  2 )");
  EXPECT_EQ(bp + bq, 0);
  EXPECT_EQ(out.text().find(")("), std::string::npos);
  EXPECT_EQ(udg.text(), "");  // dglvl 0

  // mixed = no: no candidate with both AR and MA of one kind.
  set_defaults();
  amdopt.ammxor = {0, 2, 1};
  amdopt.ammixd = false;
  print(45);
  series(amdfix::read_values("automdl/otlclean.dat"), 12, true);
  diff(1, 1);
  const std::size_t before = out.text().size();
  amdid(p, 1, q, bp, 1, bq, y.data(), ny, nrow, nobs, res.data(), nres, false, 0, lok);
  ASSERT_FALSE(runctl.errflg);
  v = tried(out.text().substr(before));
  EXPECT_EQ(v.size(), 3u + 5u + 1u);
  for (const std::string& m : v) {
    EXPECT_FALSE(m[2] != '0' && m[8] != '0') << m;
    EXPECT_FALSE(m[14] != '0' && m[20] != '0') << m;
  }
}

}  // namespace

namespace {

using namespace hv;

// amidot on the planted series of the outlier tests (an AO, an LS and a
// TC, each with an expected |t| near 10 under the simulating model; see
// the fixtures' README) with the airline model estimated first.
class Amidot : public amdfix::AmdTest {
 protected:
  void planted() {
    series(amdfix::read_values("automdl/otlplant.dat"), 12, true);
    rgmdsc.mspend = {2009, 12};
    estopt.otlbeg = {1990, 1};
    estopt.otlend = {2009, 12};
    mdlopt.otlao = mdlopt.otlls = mdlopt.otltc = true;
    otlrea.critical = {DNOTST, 5.0, 5.0, 5.0};
    clrarm();
    bool lok = true;
    setarm(0, 1, 1, 0, 1, 1, lok);
    ASSERT_TRUE(lok);
    // A constant, as the constant test leaves it in a drifting series.
    // (The outlier search's statistics assert at least one regressor in
    // debug builds, although a model without one is searched alike.)
    adrgef(DNOTST, "Constant", "Constant", 1, false, false);
    amdmat(y.data(), ny, nrow);
    ASSERT_TRUE(amdest(true, res.data(), nres, nobs));
    ASSERT_TRUE(rgmnum.estok);
  }
};

TEST_F(Amidot, FindsThePlantedOutliersAndRebuildsTheMatrix) {
  planted();
  bool lout = false, lok = true;
  nrow = -1;
  amidot(res.data(), nres, y.data(), ny, nrow, nobs, lout, lok);
  ASSERT_FALSE(runctl.errflg) << err.text();
  EXPECT_TRUE(lok);
  EXPECT_EQ(rgmdsc.nautol, 3);
  EXPECT_EQ(rgmdsc.nb, 4);
  EXPECT_EQ(rgmdsc.ncxy, 5);
  EXPECT_EQ(nrow, rgmnum.nrxy);
  EXPECT_EQ(rgmnum.nrxy, 240);
}

TEST_F(Amidot, SearchThatDoesNotConvergeEndsTheRun) {
  planted();
  print(43);
  estopt.maxitr = 1;
  rgmdsc.tol = rgmdsc.nltol = rgmdsc.nltolc = 1e-14;
  bool lout = false, lok = true;
  amidot(res.data(), nres, y.data(), ny, nrow, nobs, lout, lok);
  EXPECT_TRUE(runctl.errflg);
  EXPECT_EQ(amdtxt.txt.substr(0, static_cast<std::size_t>(amdtxt.len)), "none");
  EXPECT_NE(out.text().find("\n   No models have been selected due to errors in model estimation.\n"),
            std::string::npos)
      << out.text();
}

}  // namespace
