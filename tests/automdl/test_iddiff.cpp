// The differencing identification on simulated series whose differencing
// orders are known by construction (tests/fixtures/automdl/idsim.py), the
// lines and keys of its result, the limits of maxdiff, the mean test and
// its critical values, and the unit-root count of hand-set factors.
#include <gtest/gtest.h>

#include <string>

#include "amdfix.h"
#include "automdl/iddiff.h"
#include "core/runrec.h"
#include "records/optrec.h"
#include "records/rgmodel.h"
#include "regarima/armops.h"

namespace {

using namespace hv;

class Iddiff : public amdfix::AmdTest {
 protected:
  // iddiff with maxdiff (md, mbd); returns the orders.
  std::pair<int, int> run(int md = 2, int mbd = 1, bool lcon = false) {
    int d = md, bd = mbd;
    iddiff(d, bd, y.data(), ny, nobs, nrow, res.data(), nres, lcon, lmu, false, 1);
    return {d, bd};
  }
  bool lmu = false;
};

struct Simcase {
  const char* file;
  int sp;
  bool llog;
  int d, bd;
};

TEST_F(Iddiff, FindsTheSimulatingOrders) {
  // The orders each series was simulated with (see idsim.py).
  const Simcase cases[] = {
      {"automdl/otlclean.dat", 12, true, 1, 1},   {"automdl/idar1.dat", 12, false, 0, 0},
      {"automdl/idrw.dat", 12, false, 1, 0},   {"automdl/idsdif.dat", 12, false, 0, 1},
      {"automdl/idqair.dat", 4, false, 1, 1},  {"automdl/idannrw.dat", 1, false, 1, 0},
  };
  for (const Simcase& c : cases) {
    SCOPED_TRACE(c.file);
    set_defaults();
    setmdl_reset();
    series(amdfix::read_values(c.file), c.sp, c.llog);
    const auto [d, bd] = run();
    ASSERT_FALSE(runctl.errflg);
    EXPECT_EQ(d, c.d);
    EXPECT_EQ(bd, c.bd);
  }
}

TEST_F(Iddiff, ResultLinesAndKeys) {
  print(42);
  series(amdfix::read_values("automdl/otlclean.dat"), 12, true);
  run();
  ASSERT_FALSE(runctl.errflg);
  const std::string o = out.text();
  EXPECT_NE(o.find("\n   Results of Unit Root Test for identifying orders of differencing:\n"
                   "     Regular difference order :   1\n"
                   "     Seasonal difference order :   1\n"),
            std::string::npos)
      << o;
  const std::string k = udg.text();
  EXPECT_NE(k.find("idnonseasonaldiff.first:   1\n"), std::string::npos) << k;
  EXPECT_NE(k.find("idseasonaldiff.first:   1\n"), std::string::npos) << k;
}

TEST_F(Iddiff, AnnualSeriesHasNoSeasonalLineOrKey) {
  print(42);
  series(amdfix::read_values("automdl/idannrw.dat"), 1, false);
  const auto [d, bd] = run();
  ASSERT_FALSE(runctl.errflg);
  EXPECT_EQ(d, 1);
  EXPECT_EQ(bd, 0);
  EXPECT_NE(out.text().find("     Regular difference order :   1\n"), std::string::npos);
  EXPECT_EQ(out.text().find("Seasonal difference"), std::string::npos);
  EXPECT_NE(udg.text().find("idnonseasonaldiff.first:   1\n"), std::string::npos);
  EXPECT_EQ(udg.text().find("idseasonaldiff.first"), std::string::npos);
}

TEST_F(Iddiff, MaxdiffLimitsTheRegularOrder) {
  // A twice-integrated walk has two regular unit roots; maxdiff (1, 1)
  // allows one.
  series(amdfix::read_values("automdl/idrw2.dat"), 12, false);
  const auto [d, bd] = run(1, 1);
  ASSERT_FALSE(runctl.errflg);
  EXPECT_EQ(d, 1);
  EXPECT_EQ(bd, 0);
  EXPECT_NE(out.text().find("\n   Regular difference order reset to 1, the limit specified in the\n"
                            "   maxdiff argument.\n"),
            std::string::npos)
      << out.text();
  set_defaults();
  series(amdfix::read_values("automdl/idrw2.dat"), 12, false);
  EXPECT_EQ(run(2, 1).first, 2);
}

TEST_F(Iddiff, MeanTestOfTheDifferencedSeries) {
  print(42);
  series(amdfix::read_values("automdl/iddrift.dat"), 12, false);
  run();
  ASSERT_FALSE(runctl.errflg);
  EXPECT_TRUE(lmu);
  EXPECT_NE(out.text().find("\n     Mean is significant.\n"), std::string::npos) << out.text();
  // The constant is taken out again.
  EXPECT_EQ(rgmdsc.nb, 0);

  set_defaults();
  print(42);
  series(amdfix::read_values("automdl/idrw.dat"), 12, false);
  run();
  EXPECT_FALSE(lmu);
  EXPECT_NE(out.text().find("\n     Mean is not significant.\n"), std::string::npos) << out.text();

  // A user-given constant, or checkmu=no: no test, lmu left alone.
  for (bool lcon : {true, false}) {
    set_defaults();
    amdopt.amchmu = lcon;
    series(amdfix::read_values("automdl/iddrift.dat"), 12, false);
    lmu = false;
    run(2, 1, lcon);
    EXPECT_FALSE(lmu);
  }
}

TEST_F(Iddiff, UndifferencedMeanTest) {
  // d = D = 0: sqrt(n) mean / rms about zero, nothing printed.  The AR(1)
  // about 10 has a mean far from zero.
  print(42);
  series(amdfix::read_values("automdl/idar1.dat"), 12, false);
  run();
  EXPECT_TRUE(lmu);
  EXPECT_EQ(out.text().find("Mean is"), std::string::npos);
}

TEST(Mucrit, CriticalValuesByLength) {
  const struct {
    int n;
    bool ldiff;
    double cv;
  } cases[] = {{80, true, 1.96},   {81, true, 1.98},   {155, true, 1.98}, {156, true, 2.1},
               {230, true, 2.1},   {231, true, 2.3},   {350, true, 2.3},  {351, true, 2.5},
               {80, false, 1.96},  {81, false, 2.0},   {200, false, 2.0}, {201, false, 2.55}};
  for (const auto& c : cases) EXPECT_DOUBLE_EQ(mucrit(c.n, c.ldiff), c.cv) << c.n << " " << c.ldiff;
}

// The nonseasonal unit-root band at its edges: 0.136 from ub2 = 0.869 on
// with a clean fit, 1.005 - ub2 below it or after an estimation error.
TEST(Urband, EdgesOfTheBand) {
  const struct {
    int ierr;
    double ub2, band;
  } cases[] = {{0, 0.869, 0.136}, {0, 0.8695, 0.136}, {0, 0.8689, 1.005 - 0.8689}, {0, 0.95, 0.136},
               {1, 0.95, 1.005 - 0.95}, {2, 0.869, 1.005 - 0.869}, {0, 0.88, 0.136}};
  for (const auto& c : cases) EXPECT_DOUBLE_EQ(urband(c.ierr, c.ub2), c.band) << c.ierr << " " << c.ub2;
}

TEST_F(Iddiff, CancelFallsWithEachDecision) {
  // The walk needs model 1, model 2 and model 3 (d found at model 1, then
  // decisions at models 2 and 3 until one finds nothing new); a second
  // call starts from the lowered value.
  series(amdfix::read_values("automdl/idrw.dat"), 12, false);
  run();
  const double c1 = amdopt.amcncl;
  EXPECT_LT(c1, 0.1 - 0.0019);
  const int ndec = static_cast<int>(std::lround((0.1 - c1) / 0.002));
  EXPECT_NEAR(c1, 0.1 - 0.002 * ndec, 1e-12);
  run();
  EXPECT_NEAR(amdopt.amcncl, c1 - 0.002 * ndec, 1e-12);
}

// urtchk on factors set by hand: the AR(1) (1 - phi B) has its root at
// 1/phi; the seasonal (1 - Phi B^12) at 1/Phi in z = B^12.
class Urtchk : public amdfix::AmdTest {
 protected:
  void ar(int p, int bp, const std::vector<double>& c) {
    rgmdsc.sp = 12;
    clrarm();
    bool lok = true;
    setarm(p, 0, 0, bp, 0, 0, lok);
    ASSERT_TRUE(lok);
    for (std::size_t k = 0; k < c.size(); ++k) rgmnum.armcof[k + 1] = c[k];
  }
};

TEST_F(Urtchk, UnitRootsAndRootSizes) {
  int nr = 0, ns = 0;
  double r1 = 0.0, r2 = 0.0;
  bool lok = true;
  ar(1, 0, {0.97});
  urtchk(nr, ns, r1, r2, lok, 1.0416666666666667);
  EXPECT_EQ(nr, 1);  // modulus 1/0.97 = 1.031 <= 1/0.96
  EXPECT_EQ(ns, 0);
  EXPECT_DOUBLE_EQ(r1, DNOTST);
  EXPECT_TRUE(lok);

  ar(1, 0, {0.9});
  urtchk(nr, ns, r1, r2, lok, 1.0416666666666667);
  EXPECT_EQ(nr, 0);
  EXPECT_NEAR(r1, 0.9, 1e-9);  // 1 / modulus of the root 1/0.9
  EXPECT_DOUBLE_EQ(r2, DNOTST);

  ar(1, 1, {0.2, 0.97});
  urtchk(nr, ns, r1, r2, lok, 1.0416666666666667);
  EXPECT_EQ(nr, 0);
  EXPECT_EQ(ns, 1);
  EXPECT_NEAR(r1, 0.2, 1e-9);

  // A root inside the unit circle clears lok; a negative real root is no
  // unit root.
  lok = true;
  ar(1, 0, {-1.2});
  urtchk(nr, ns, r1, r2, lok, 1.0416666666666667);
  EXPECT_FALSE(lok);
  EXPECT_EQ(nr, 0);
  ar(1, 0, {0.5});
  urtchk(nr, ns, r1, r2, lok, 1.0416666666666667);
  EXPECT_FALSE(lok);  // once cleared it stays cleared
}

TEST_F(Urtchk, OneRootOfANearUnitComplexPairCounts) {
  // (1 - 2 r cos(w) B + r^2 B^2) with r = 0.99, w = 0.06: roots (1/r)
  // e^(+-iw), imaginary parts +-0.0606, beyond 0.05; the signed test
  // counts the one with the negative part.
  const double r = 0.99, w = 0.06;
  ar(2, 0, {2.0 * r * std::cos(w), -r * r});
  int nr = 0, ns = 0;
  double r1 = 0.0, r2 = 0.0;
  bool lok = true;
  urtchk(nr, ns, r1, r2, lok, 1.0416666666666667);
  EXPECT_EQ(nr, 1);
}

}  // namespace
