// prtrv2: the revisions of the seasonal factors, on stores set directly.
// Each revision is worked by hand: 100 (final - concurrent) / concurrent
// and 100 (final - projected) / projected, or the plain differences in an
// additive adjustment.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <string>

#include "revfix.h"
#include "stability/revtbl.h"

namespace {

using namespace hv;
using revfix::fields;
using revfix::has;
using revfix::lines;

// Three end points from 1998.Oct: concurrent 100, 98, 104, projected
// 101, 99, 102, final 102, 98, 103.
class Prtrv2 : public revfix::RevTest {
 protected:
  // The stores count end points from 1, so each zero-based array is shifted by one. Column 0 of
  // the tables will be final against concurrent, column 1 final against projected.
  void SetUp() override {
    RevTest::SetUp();
    positions(100, 3, 103, 103, Date{1998, 10});
    const double c[] = {100, 98, 104}, q[] = {101, 99, 102}, f[] = {102, 98, 103};
    for (std::size_t t = 1; t <= 3; ++t) {
      rvarr.sfcon[t] = c[t - 1];
      rvarr.sfprj[t] = q[t - 1];
      rvarr.sffin[t] = f[t - 1];
    }
  }
  void run(bool lgraf = false) {
    prtrv2(rvarr.sffin, rvarr.sfcon, rvarr.sfprj, hstopt.hstart, 258, 2, lgraf);
    // ASSERT_FALSE leaves only this helper when it fails; the calling test goes on with its own
    // checks.
    ASSERT_FALSE(runctl.errflg) << err.text();
  }
  // The value of key in the diagnostics file; k may hold the period or
  // year written before the value.
  double key(const std::string& k) {
    // A key is matched only after a newline, so a longer key that merely ends in the same text is
    // not taken for it. With a colon in k the separator is one blank, otherwise a colon and a
    // blank.
    const std::string u = udg.text();
    const std::size_t p = u.find("\n" + k + (k.find(':') == std::string::npos ? ": " : " "));
    // EXPECT rather than ASSERT, because ASSERT needs a void function. A missing key is reported
    // here, so the 0.0 returned below cannot pass unnoticed for a hinge of zero.
    EXPECT_NE(p, std::string::npos) << k << "\n" << u;
    // Skips the newline, the key and its separator: for the 17 characters of "r06.lag00.aar.all"
    // the number is read from p + 20. atof passes over leading blanks.
    return p == std::string::npos ? 0.0 : std::atof(u.c_str() + p + k.size() + 2 + (k.find(':') == std::string::npos ? 1 : 0));
  }
};

TEST_F(Prtrv2, PercentRevisionsKeysAndLog) {
  print({258, 259});
  // The concurrent and the projected average have a log line each, hence two neighbouring
  // switches.
  logsw[LSWREV1 + 5] = logsw[LSWREV1 + 6] = true;
  run();
  const std::string o = out.text(), u = udg.text();
  EXPECT_TRUE(hstopt.revpct);
  EXPECT_TRUE(has(u, "r06.aarmode: percent\n")) << u;
  // Column 0: 2, 0, -100/104; column 1: 100/101, -100/99, 100/102.
  EXPECT_TRUE(has(o, "\n  1998\n  Oct        2.00      0.99\n  Nov        0.00     -1.01\n  Dec       -0.96      0.98\n")) << o;
  EXPECT_TRUE(has(o, "\n  Date     Conc -    Proj -\n           Final     Final \n"));
  // The zero revision of November counts in the divisor: (2 + 0 + 0.9615) / 3 = 0.9872. The
  // projected column gives (0.9901 + 1.0101 + 0.9804) / 3 = 0.9935.
  const double a0 = (2.0 + 100.0 / 104.0) / 3.0, a1 = (100.0 / 101 + 100.0 / 99 + 100.0 / 102) / 3.0;
  EXPECT_NEAR(key("r06.lag00.aar.all"), a0, 1e-9);
  EXPECT_NEAR(key("r06.proj.aar.all"), a1, 1e-9);
  EXPECT_NEAR(key("r06.lag00.aar.p10: Oct"), 2.0, 1e-9);
  EXPECT_NEAR(key("r06.proj.aar.y01: 1998"), a1, 1e-9);
  EXPECT_NEAR(key("r06.lag00.hinge.min"), 0.0, 1e-12);
  EXPECT_NEAR(key("r06.lag00.hinge.med"), 100.0 / 104.0, 1e-9);
  EXPECT_NEAR(key("r06.proj.hinge.max"), 100.0 / 99.0, 1e-9);
  // With three values the median belongs to both halves, so the lower hinge is the mean of the two
  // smallest: (0.9804 + 0.9901) / 2 = 0.9852.
  EXPECT_NEAR(key("r06.proj.hinge.25p"), (100.0 / 102 + 100.0 / 101) / 2, 1e-9);
  EXPECT_FALSE(has(u, "aar.p01"));
  const std::string lg = log.text();
  std::size_t k = lg.find(" AveAbsRev of Seasonal : ");
  ASSERT_NE(k, std::string::npos) << lg;
  // The label is padded to 39 characters and the log carries three decimals, so half a unit of the
  // third is the tolerance.
  EXPECT_NEAR(std::atof(lg.c_str() + k + 39), a0, 5e-4);
  k = lg.find(" AveAbsRev of Projected Seasonal : ");
  ASSERT_NE(k, std::string::npos) << lg;
  EXPECT_NEAR(std::atof(lg.c_str() + k + 39), a1, 5e-4);
  EXPECT_TRUE(has(o, "\n  Months:\n  Jan       XXXXX     XXXXX\n"));
}

TEST_F(Prtrv2, AdditiveDifferences) {
  // Mode 1 is the additive adjustment. In prtrev the same additivesa value gives percent for
  // positive data, so the factors follow a rule of their own.
  adjopt.tslmod = 1;
  hstopt.haddsa = 2;  // percent asked: the factors still revise by differences
  print({258});
  run();
  EXPECT_FALSE(hstopt.revpct);
  EXPECT_TRUE(has(udg.text(), "r06.aarmode: difference\n"));
  EXPECT_TRUE(has(out.text(), "\n  Oct        2.00      1.00\n  Nov        0.00     -1.00\n  Dec       -1.00      1.00\n"))
      << out.text();
  // Differences 2, 0 and -1 average to (2 + 0 + 1) / 3 = 1 in absolute value.
  EXPECT_NEAR(key("r06.lag00.aar.all"), 1.0, 1e-12);
}

// R 6 has as many rows as its Observations line says, also when later
// estimates reach beyond the tables.
TEST_F(Prtrv2, RowsAsTheObservationsLine) {
  // The end points reach 110 while the tables hold three rows; a row count taken from 110 would
  // print 1999.Jan and later.
  positions(100, 3, 110, 110, Date{1998, 10});
  print({258, 260});
  run();
  const std::string o = out.text();
  EXPECT_EQ(revfix::count(o, "  Observations          3\n"), 2) << o;
  EXPECT_TRUE(has(o, "\n  Date        Conc      Final   Revision       Proj      Final   Revision\n"));
  EXPECT_TRUE(has(o, "\n  Oct        100.0      102.0       2.00      101.0      102.0       0.99\n")) << o;
  EXPECT_FALSE(has(o, "  Jan  "));
}

TEST_F(Prtrv2, SaveFiles) {
  save({258, 260});
  run(true);
  const std::string tab(1, '\t'), d23(23, '-');
  const auto sfr = lines(file("sfr"));
  ASSERT_EQ(sfr.size(), 5u);
  EXPECT_EQ(sfr[0], "date\tSF_revision\tPROJ_SF_revision");
  EXPECT_EQ(sfr[1], "----" + tab + d23 + tab + d23);
  // Two heading lines come before the data, so element 4 is the third end point, December.
  auto f = fields(sfr[4]);
  ASSERT_EQ(f.size(), 3u);
  EXPECT_EQ(f[0], "199812");
  EXPECT_NEAR(std::atof(f[1].c_str()), -100.0 / 104.0, 1e-12);
  EXPECT_NEAR(std::atof(f[2].c_str()), 100.0 / 102.0, 1e-12);
  // The estimates go to the save file and to the graphics copy with the same content. Their
  // columns run concurrent, projected, final, unlike the argument order of prtrv2.
  for (bool g : {false, true}) {
    const auto sfe = lines(file("sfe", g));
    ASSERT_EQ(sfe.size(), 5u) << g;
    EXPECT_EQ(sfe[0], "date\tConc_SF\tProj_SF\tFinal_SF");
    EXPECT_EQ(sfe[1], "----" + tab + d23 + tab + d23 + tab + d23);
    f = fields(sfe[3]);
    ASSERT_EQ(f.size(), 4u);
    EXPECT_EQ(f[0], "199811");
    EXPECT_NEAR(std::atof(f[1].c_str()), 98.0, 1e-12);
    EXPECT_NEAR(std::atof(f[2].c_str()), 99.0, 1e-12);
    EXPECT_NEAR(std::atof(f[3].c_str()), 98.0, 1e-12);
  }
}

}  // namespace
