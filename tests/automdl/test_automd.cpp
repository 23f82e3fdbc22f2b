// The routines the automdl procedure judges its models with: the
// residual statistics (lags by period and length, the Ljung-Box Q against
// the textbook formula), the comparison with the previous pass (its
// acceptance limits, the lowering of critical values, the fallback model
// and a fallback that cannot be estimated), the comparison with the
// default model, the overdifferencing test and the stop after estimation
// warnings.  Series: tests/fixtures/automdl (their README gives the
// simulating models).
#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <string>

#include "amdfix.h"
#include "automdl/amdfit.h"
#include "automdl/automd.h"
#include "core/runrec.h"
#include "core/strlst.h"
#include "records/acfst.h"
#include "records/amdtxt.h"
#include "records/optrec.h"
#include "records/rgmodel.h"
#include "regarima/armops.h"
#include "regarima/estim.h"
#include "regarima/rgvars.h"
#include "regarima/snaps.h"

namespace {

using namespace hv;

bool has(const std::string& text, const std::string& what) { return text.find(what) != std::string::npos; }

class Automd : public amdfix::AmdTest {
 protected:
  void SetUp() override {
    AmdTest::SetUp();
    w = Amdwrk{y.data(), 0, &nrow, &nobs, res.data(), &nres};
  }
  // The series v (logged) as the working series of a model (p d q)(bp bd bq).
  void model(const Amdord& o) {
    clrarm();
    bool lok = true;
    setarm(o.p, o.d, o.q, o.bp, o.bd, o.bq, lok);
    ASSERT_TRUE(lok);
    amdmat(y.data(), ny, nrow);
    w.ny = ny;
    ASSERT_FALSE(runctl.errflg);
  }
  void airline() { series(amdfix::read_values("automdl/otlclean.dat"), 12, true); }
  void estimate() {
    ASSERT_TRUE(amdest(true, res.data(), nres, nobs));
    ASSERT_TRUE(rgmnum.estok);
  }
  Amdwrk w;
};

// The lags of the Ljung-Box Q by period and number of residuals, and Q
// itself against n (n + 2) sum r_k^2 / (n - k) about the mean (Ljung and
// Box 1978), computed here apart from acf; conf = 1 - its p-value.
TEST_F(Automd, ResidualStatisticsLags) {
  struct Row {
    int sp, n, nlag;
  } rows[] = {{4, 20, 6}, {4, 16, 8}, {4, 30, 16}, {12, 40, 24}, {12, 24, 12}, {1, 30, 8}, {1, 8, 4}};
  std::mt19937 g(5);
  std::normal_distribution<double> z(0.3, 1.0);
  for (const Row& row : rows) {
    SCOPED_TRACE(row.n);
    rgmdsc.sp = row.sp;
    std::array<double, PFROWS + 1> a{};
    const int na = row.n + 3;  // three rows before the observations of the fit
    for (int i = 1; i <= na; ++i) a[static_cast<std::size_t>(i)] = z(g);
    rgmnum.sigsq = 4.0;
    Amdrst s;
    amdrsd(a.data(), na, row.n, s);
    EXPECT_EQ(s.nlag, row.nlag);
    double mean = 0.0;
    for (int i = 4; i <= na; ++i) mean += a[static_cast<std::size_t>(i)];
    mean /= row.n;
    double c0 = 0.0;
    for (int i = 4; i <= na; ++i) c0 += std::pow(a[static_cast<std::size_t>(i)] - mean, 2);
    double q = 0.0, ssq = 0.0;
    for (int k = 1; k <= row.nlag; ++k) {
      double ck = 0.0;
      for (int i = 4 + k; i <= na; ++i)
        ck += (a[static_cast<std::size_t>(i)] - mean) * (a[static_cast<std::size_t>(i - k)] - mean);
      q += (ck / c0) * (ck / c0) / (row.n - k);
    }
    q *= row.n * (row.n + 2.0);
    EXPECT_NEAR(s.q, q, 1e-9 * q);
    EXPECT_NEAR(s.conf, 1.0 - acfsto.qpval[static_cast<std::size_t>(row.nlag)], 1e-15);
    for (int i = 4; i <= na; ++i) ssq += std::pow(a[static_cast<std::size_t>(i)], 2);
    const double v = (ssq / row.n - mean * mean) / row.n;
    EXPECT_NEAR(s.tmean, mean / std::sqrt(v), 1e-12);
    EXPECT_DOUBLE_EQ(s.sigma, 2.0);
  }
}

// pass2 with the current model the reference: on pass 1 a conf of 0.97
// passes the raised limit 0.975; a conf above it lowers AO 2.5 and LS 3.2
// to 2.8 (3.2 - 0.14286 * 3.2 = 2.74 is below the bound) and asks for a
// new pass; the limit is 0.99 after a second call.
TEST_F(Automd, Pass2AcceptanceAndLoweredCriticalValues) {
  amdopt.amnoao = false;
  amdopt.amsrch = amdopt.amdon = true;
  mdlopt.otlao = mdlopt.otlls = true;
  Amdkep k;
  Amdord cur, ref;
  int nref = 0;
  Amdrst s, sref;
  s.conf = 0.97;
  Amdpas ps;
  pass2(w, cur, ref, nref, s, sref, k, true, true, ps);
  EXPECT_EQ(ps.action, 0);
  EXPECT_EQ(ps.pass, 1);
  EXPECT_NEAR(amdopt.amljbx, 0.975, 1e-12);

  amdopt.amljbx = 0.95;
  otlrea.critical = {0.0, 2.5, 3.2, DNOTST};
  s.conf = 0.98;
  s.nlag = 24;
  pass2(w, cur, ref, nref, s, sref, k, true, true, ps);
  EXPECT_FALSE(runctl.errflg);
  EXPECT_EQ(ps.action, 1);
  EXPECT_EQ(ps.pass, 2);
  EXPECT_DOUBLE_EQ(otlrea.critical[1], 2.8);
  EXPECT_DOUBLE_EQ(otlrea.critical[2], 2.8);
  const std::string o = out.text();
  EXPECT_TRUE(has(o, "\n  Confidence coefficient for Ljung-Box Q at lag  24 =     0.9800,\n"
                     "  which is greater than the acceptance limit,     0.9750.\n"))
      << o;
  EXPECT_TRUE(has(o, "\n  Automatic outlier identification will be redone.\n\n"
                     "    Critical Value for AO outlier id changed to:        2.800\n"
                     "    Critical Value for LS outlier id changed to:        2.800\n"))
      << o;
  // A second call on the new pass: the limit rises by 0.015 more.
  s.conf = 0.5;
  pass2(w, cur, ref, nref, s, sref, k, false, false, ps);
  EXPECT_NEAR(amdopt.amljbx, 0.99, 1e-12);
}

// The fallback after a failed pass 2: (3 d 1)(0 D 1) estimated, the
// critical values of the default model put back; and a fallback that
// cannot converge even with p at 0 says why the run ends.
TEST_F(Automd, Pass2FallbackModel) {
  airline();
  amdopt.amnoao = false;
  amdopt.amdon = true;
  mdlopt.otlao = true;
  Amdkep k;
  k.cvdef = {0.0, 3.9, DNOTST, DNOTST};
  otlrea.critical = {0.0, 3.0, DNOTST, DNOTST};
  Amdord cur;
  cur.d = cur.q = cur.bd = cur.bq = 1;
  model(cur);
  Amdord ref = cur;
  int nref = 0;
  Amdrst s, sref;
  s.conf = 0.999;
  Amdpas ps;
  ps.pass = 2;
  pass2(w, cur, ref, nref, s, sref, k, true, true, ps);
  ASSERT_FALSE(runctl.errflg) << err.text();
  EXPECT_TRUE(has(out.text(), "\n  Model changed to (3 1 1)(0 1 1) due to unacceptable Ljung-Box Q statistics\n"
                              "  for previously identified models.\n"))
      << out.text();
  EXPECT_EQ(amdtxt.txt.substr(0, static_cast<std::size_t>(amdtxt.len)), "(3 1 1)(0 1 1)");
  EXPECT_EQ(ps.action, 2);
  EXPECT_EQ(ps.pass, 3);
  EXPECT_DOUBLE_EQ(otlrea.critical[1], 3.9);
  EXPECT_EQ(cur.p, 3);

  // One iteration allowed: no fallback converges; the run ends with the
  // convergence ERROR of the selection (it used to end without a word).
  estopt.maxitr = 1;
  cur = ref;
  model(cur);
  ps = Amdpas{};
  ps.pass = 2;
  amdopt.amljbx = 0.95;
  pass2(w, cur, ref, nref, s, sref, k, false, false, ps);
  EXPECT_TRUE(runctl.errflg);
  EXPECT_TRUE(has(err.text(), "\n ERROR: Estimation failed to converge during the automatic model\n"
                              "        identification procedure.\n"))
      << err.text();
}

// tstmd1: a (1 0 1)(0 1 1) fit whose AR coefficient is at least 0.82 goes
// back to the default model; a significant default mean (2.1 > 1.96)
// without checkmu writes the note and the WARNING, 1.5 neither.
TEST_F(Automd, Tstmd1ReturnsToTheDefaultModel) {
  // (1 - 0.9 B)(1 - B^12) z = (1 - 0.4 B)(1 - 0.6 B^12) a, sd 0.01, 240
  // values after 60 of burn-in.
  std::mt19937 g(3);
  std::normal_distribution<double> e(0.0, 0.01);
  std::vector<double> zz(13, 4.6), a(13, 0.0);
  for (int t = 13; t < 13 + 300; ++t) {
    a.push_back(e(g));
    zz.push_back(0.9 * zz[t - 1] + zz[t - 12] - 0.9 * zz[t - 13] + a[t] - 0.4 * a[t - 1] - 0.6 * a[t - 12] +
                 0.24 * a[t - 13]);
  }
  std::vector<double> v(1, 0.0);
  for (int t = 13 + 60; t < 13 + 300; ++t) v.push_back(std::exp(zz[t]));
  struct Row {
    double tmean;
    bool note;
  } rows[] = {{2.1, true}, {1.5, false}};
  for (const Row& row : rows) {
    SCOPED_TRACE(row.tmean);
    set_defaults();
    setmdl_reset();
    const std::size_t o0 = out.text().size(), e0 = err.text().size();
    series(v, 12, true);
    amdopt.amchmu = false;
    // The default model estimated and kept.
    Amdord def;
    def.d = def.q = def.bd = def.bq = 1;
    model(def);
    estimate();
    svrsmd(true);
    Amdkep k;
    std::copy(res.begin(), res.end(), k.res.begin());
    k.nres = nres;
    k.nobs = nobs;
    k.tdef[1] = k.tdef[2] = 5.0;
    Amdrst sdef;
    sdef.conf = 0.5;
    sdef.sigma = 1.0;
    sdef.tmean = row.tmean;
    Amdord cur;
    cur.p = cur.q = cur.bd = cur.bq = 1;
    model(cur);
    tstmd1(w, sdef, cur, true, k);
    ASSERT_FALSE(runctl.errflg) << err.text();
    EXPECT_EQ(cur.p, 0);
    EXPECT_EQ(cur.d, 1);
    EXPECT_EQ(cur.q, 1);
    EXPECT_EQ(cur.bq, 1);
    const std::string o = out.text().substr(o0), er = err.text().substr(e0);
    EXPECT_TRUE(has(o, "   Model changed to default model\n   ( 0, 1, 1) ( 0, 1, 1)\n")) << o;
    EXPECT_EQ(has(o, "\n   Mean is signficant.\n"), row.note);
    EXPECT_EQ(has(er, " WARNING: A significant mean term will not be added to the model since\n"
                      "          the automdl argument checkmu was set to no in the input\n"
                      "          specification file.\n"),
              row.note)
        << er;
  }
}

// testodf on the airline with the nonseasonal MA set to 0.9995: one
// difference and MA order less and a constant (checkmu) or the NOTE;
// 0.998 passes; seasonaloverdiff with the seasonal MA at 1 adds the
// seasonal regressors, kept only when their F test's p-value is at most
// 0.05.
TEST_F(Automd, Overdifferencing) {
  struct Row {
    double ma, sma;
    bool checkmu, sovd;
  } rows[] = {{0.9995, 0.6, true, false}, {0.9995, 0.6, false, false}, {0.998, 0.6, true, false},
              {0.5, 0.99995, true, true}, {0.5, 0.99995, true, false}};
  for (const Row& row : rows) {
    SCOPED_TRACE(row.ma);
    SCOPED_TRACE(row.checkmu);
    set_defaults();
    setmdl_reset();
    const std::size_t o0 = out.text().size(), e0 = err.text().size();
    airline();
    amdopt.amchmu = row.checkmu;
    amdopt.amsovd = row.sovd;
    Amdord cur;
    cur.d = cur.q = cur.bd = cur.bq = 1;
    model(cur);
    const int off = armoff();
    rgmnum.armcof[static_cast<std::size_t>(off + 1)] = row.ma;
    rgmnum.armcof[static_cast<std::size_t>(off + 2)] = row.sma;
    bool lout = false, chg = false;
    testodf(w, cur, true, false, false, lout, chg, true);
    ASSERT_FALSE(runctl.errflg) << err.text();
    const std::string o = out.text().substr(o0), er = err.text().substr(e0);
    const bool ns = row.ma > 0.999, se = row.sovd;
    EXPECT_EQ(chg, ns || se);
    EXPECT_EQ(cur.d, ns ? 0 : 1);
    EXPECT_EQ(cur.q, ns ? 0 : 1);
    EXPECT_EQ(cur.bd, se ? 0 : 1);
    EXPECT_EQ(has(o, "\n   Reduce order of nonseasonal MA, nonseasonal differencing.\n   ( 0, 0, 0) ( 0, 1, 1)\n"), ns) << o;
    EXPECT_EQ(has(o, "\n   Add constant term.\n"), ns && row.checkmu);
    const bool con = amdcon(false) > 0;
    if (ns) {
      EXPECT_EQ(con, row.checkmu);
    }
    EXPECT_EQ(has(er, "\n NOTE: Due to a reduction in the order of regular differencing, a constant term\n"
                      "       should be added to the regARIMA model.\n  \n"
                      "       Either rerun the spec file with checkmu = yes in the automdl spec, or\n"
                      "       add a constant regressor to the regARIMA model via the regression spec.\n"),
              ns && !row.checkmu)
        << er;
    EXPECT_EQ(has(o, "   Nonseasonal MA not within  0.001 of 1.0 - model passes test.\n"), !chg);
    EXPECT_EQ(has(o, " Checking for seasonal overdifferencing."), row.sovd);
    if (se) {
      EXPECT_TRUE(has(o, "\n   Reduce order of seasonal MA, seasonal differencing.\n   ( 0, 1, 1) ( 0, 0, 0)\n"
                         "   Add seasonal regressors.\n"))
          << o;
      const int g = fndnam(true, rgmdsc.gttchr, rgmdsc.gttptr.data(), 1, rgmdsc.ngttl, "Seasonal");
      const bool removed = has(o, "\n Seasonal regressors removed from model\n");
      EXPECT_EQ(g == 0, removed);
      if (g > 0) {
        const int c0 = rgmdsc.grpptr[static_cast<std::size_t>(g - 1)];
        EXPECT_EQ(rgmdsc.grpptr[static_cast<std::size_t>(g)] - c0, 11);
        std::string name(64, ' ');
        int len = 0;
        strlel(rgmdsc.colchr, rgmdsc.colptr.data(), rgmdsc.ncolnm, c0, name, len);
        EXPECT_EQ(name.substr(0, 3), "Jan");
        strlel(rgmdsc.colchr, rgmdsc.colptr.data(), rgmdsc.ncolnm, c0 + 10, name, len);
        EXPECT_EQ(name.substr(0, 3), "Nov");
      }
    }
  }
}

// The lowering of the final checks: AO 2.5 becomes 2.8 (the bound applies
// to every identified type), LS 3.5 becomes 3.5 - 0.14286 * 3.5 =
// 2.99999, printed 3.000; a value already 2.8 prints no line; a type not
// identified keeps its value.
TEST_F(Automd, FinalChecksLowerCriticalValues) {
  mdlopt.otlao = mdlopt.otlls = true;
  otlrea.critical = {0.0, 2.5, 3.5, 4.0};
  EXPECT_TRUE(lowcv(true, true));
  EXPECT_DOUBLE_EQ(otlrea.critical[1], 2.8);
  EXPECT_NEAR(otlrea.critical[2], 3.5 - 0.14286 * 3.5, 1e-12);
  EXPECT_DOUBLE_EQ(otlrea.critical[3], 4.0);
  EXPECT_EQ(out.text(), "\nCritical Value for AO outlier CHANGED TO:        2.800\n\n"
                        "\nCritical Value for LS outlier CHANGED TO:        3.000\n\n");
  mdlopt.otlls = false;
  const std::size_t o0 = out.text().size();
  EXPECT_FALSE(lowcv(true, true));
  EXPECT_EQ(out.text().substr(o0), "");
}

// The seasonal regressors of a quarterly series are named by ordinals.
TEST_F(Automd, QuarterlySeasonalRegressorNames) {
  series(amdfix::read_values("automdl/idqair.dat"), 4, false);
  amdopt.amsovd = true;
  Amdord cur;
  cur.d = cur.q = cur.bd = cur.bq = 1;
  model(cur);
  rgmnum.armcof[static_cast<std::size_t>(armoff() + 1)] = 0.5;
  rgmnum.armcof[static_cast<std::size_t>(armoff() + 2)] = 1.0;
  bool lout = false, chg = false;
  testodf(w, cur, true, false, false, lout, chg, false);
  ASSERT_FALSE(runctl.errflg) << err.text();
  EXPECT_TRUE(chg);
  const int g = fndnam(true, rgmdsc.gttchr, rgmdsc.gttptr.data(), 1, rgmdsc.ngttl, "Seasonal");
  ASSERT_GT(g, 0) << "the F test of this series keeps them";
  const int c0 = rgmdsc.grpptr[static_cast<std::size_t>(g - 1)];
  ASSERT_EQ(rgmdsc.grpptr[static_cast<std::size_t>(g)] - c0, 3);
  const char* names[3] = {"1st", "2nd", "3rd"};
  for (int i = 0; i < 3; ++i) {
    std::string name(64, ' ');
    int len = 0;
    strlel(rgmdsc.colchr, rgmdsc.colptr.data(), rgmdsc.ncolnm, c0 + i, name, len);
    EXPECT_EQ(name.substr(0, static_cast<std::size_t>(len)), names[i]);
  }
}

// autoer: the warnings that end the run, each with its lines; code 11
// names the support address of the estimation's own warning 11; other
// codes return.
TEST_F(Automd, EstimationWarningsEndTheRun) {
  struct Row {
    int code;
    const char* line;
  } rows[] = {{11, "          that produced this message (halvo-support@example.org)."},
              {12, " Problem calculating the theoretical ARMA ACF."},
              {13, " Problem calculating var(w_p|z)."},
              {16, " ARMA roots inside the unit circle."},
              {0, nullptr},
              {14, nullptr}};
  for (const Row& row : rows) {
    SCOPED_TRACE(row.code);
    runctl.errflg = false;
    const std::size_t o0 = out.text().size(), e0 = err.text().size(), s0 = screen.text().size();
    autoer(row.code);
    EXPECT_EQ(runctl.errflg, row.line != nullptr);
    const std::string o = out.text().substr(o0), e = err.text().substr(e0), s = screen.text().substr(s0);
    if (row.line == nullptr) {
      EXPECT_EQ(o, "");
      continue;
    }
    const std::string head = "\n Model estimation warnings encountered during automatic model identification.\n"
                             " Program will cease execution; warning message given below.\n";
    EXPECT_TRUE(has(o, head)) << o;
    EXPECT_TRUE(has(e, head)) << e;
    EXPECT_TRUE(has(o, std::string(row.line) + "\n")) << o;
    EXPECT_TRUE(has(s, " Model estimation warnings encountered during automatic model identification.\n"));
  }
  runctl.errflg = false;
}

}  // namespace
