// prfcrv: the forecast-error history on stores set directly.  The sums of
// squared errors and their means are worked by hand from the forecasts
// and the series values.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <string>

#include "revfix.h"
#include "stability/history.h"
#include "stability/revtbl.h"

namespace {

using namespace hv;
using revfix::count;
using revfix::fields;
using revfix::has;
using revfix::lines;

// End points 1 .. 4 at positions 100 .. 103 from 1998.Jan; the series is
// 100, 110, 105 at positions 101 .. 103.
class Prfcrv : public revfix::RevTest {
 protected:
  void SetUp() override {
    RevTest::SetUp();
    positions(100, 3, 103, 103, Date{1998, 1});
    y.fill(0.0);
    y[101] = 100.0;
    y[102] = 110.0;
    y[103] = 105.0;
    leads({1});
    rvarr.fcsth[2][1] = 98.0;
    rvarr.fcsth[3][1] = 112.0;
    rvarr.fcsth[4][1] = 105.0;
  }
  static void leads(std::initializer_list<int> l) {
    hstopt.nfstep = 0;
    for (int v : l) hstopt.hfstep[static_cast<std::size_t>(++hstopt.nfstep)] = v;
  }
  void run(double lam = 1.0, bool lgraf = false) {
    Date de;
    addate(hstopt.hstart, 12, hstopt.ntbl, de);
    prfcrv(y.data(), de, 12, lam, 1, 262, LSWFCE, lgraf, 2);
    ASSERT_FALSE(runctl.errflg) << err.text();
  }
  std::array<double, PLEN + 1> y{};
};

TEST_F(Prfcrv, OneLead) {
  print({262, 263});
  logsw[LSWFCE] = true;
  run();
  const std::string o = out.text(), u = udg.text();
  // Errors 2, -2, 0: sums 4, 8, 8 over 1, 2, 3 errors.
  EXPECT_TRUE(has(o, "\n 1998.Feb     0.40000000E+01  0.400000E+01\n"
                     " 1998.Mar     0.80000000E+01  0.400000E+01\n"
                     " 1998.Apr     0.80000000E+01  0.266667E+01\n")) << o;
  EXPECT_TRUE(has(o, "\n       The regARIMA model is reestimated for each span.\n"));
  EXPECT_TRUE(has(o, "\n       Forecast dates vary from 1998.Feb to 1998.Apr.\n"));
  EXPECT_TRUE(has(o, "\n Date of                   Lead  1\n Forecast       SS Fct. Err.     Mean S.E.\n"
                     " --------       ------------     ---------\n")) << o;
  EXPECT_TRUE(has(o, "\n 1998.Mar     0.1120000E+03   -.2000000E+01\n")) << o;
  EXPECT_TRUE(has(u, "transformfcst: no\nrvfcstlag:   1\nmeanssfe:   0.2666666667E+01\n")) << u;
  const std::string lg = log.text();
  EXPECT_TRUE(has(lg, "\n  Average of Squared History Forecast Errors:\n")) << lg;
  const std::size_t k = lg.find("     Lead   1 forecasts : ");
  ASSERT_NE(k, std::string::npos);
  EXPECT_EQ(lg.substr(k + 39, 17), " 0.2666666667E+01");
  EXPECT_EQ(hstopt.run, 4);
}

// Leads 1 and 12: the lead-12 columns fill from the twelfth target on.
TEST_F(Prfcrv, SecondLeadFromItsFirstForecast) {
  positions(100, 13, 113, 113, Date{1998, 1});
  leads({1, 12});
  for (int p = 101; p <= 113; ++p) {
    y[static_cast<std::size_t>(p)] = 100.0;
    rvarr.fcsth[static_cast<std::size_t>(p - 99)][1] = 99.0;  // error 1 each
    rvarr.fcsth[static_cast<std::size_t>(p - 99)][2] = 97.0;  // error 3 each
  }
  print({262});
  save({262});
  run();
  const std::string o = out.text();
  EXPECT_EQ(count(o, "     **************  ************"), 11) << o;
  // Row 12 (1999.Jan): 12 errors of lead 1; the first error of lead 12.
  EXPECT_TRUE(has(o, "\n 1999.Jan     0.12000000E+02  0.100000E+01     0.90000000E+01  0.900000E+01\n")) << o;
  const auto fce = lines(file("fce"));
  ASSERT_EQ(fce.size(), 15u);
  EXPECT_EQ(fce[0], "date\tSumSqFcstError(01)\tSumSqFcstError(12)");
  EXPECT_EQ(fce[1], "------\t" + std::string(22, '-') + "\t" + std::string(22, '-'));
  auto f = fields(fce[2]);
  ASSERT_EQ(f.size(), 3u);
  EXPECT_EQ(f[0], "199802");
  EXPECT_NEAR(std::atof(f[1].c_str()), 1.0, 1e-12);
  EXPECT_NEAR(std::atof(f[2].c_str()), 0.0, 0.0);
  f = fields(fce[14]);
  EXPECT_NEAR(std::atof(f[2].c_str()), 18.0, 1e-12);
  // The mean square error of lead 12 divides its two errors by 2.
  EXPECT_TRUE(has(udg.text(), "meanssfe:   0.1000000000E+01   0.9000000000E+01\n")) << udg.text();
}

TEST_F(Prfcrv, LeadsAboveOneEnterFromTheirFirstForecast) {
  positions(100, 5, 105, 105, Date{1998, 1});
  leads({2, 3});
  for (int p = 102; p <= 105; ++p) {
    y[static_cast<std::size_t>(p)] = 10.0;
    rvarr.fcsth[static_cast<std::size_t>(p - 99)][1] = 9.0;
    rvarr.fcsth[static_cast<std::size_t>(p - 99)][2] = 8.0;
  }
  run();
  // Lead 3's first forecast is for end point 4 (the second target): at
  // the last target (t = 6) it has 3 errors of 2, summed 12, over 6 - 3.
  EXPECT_TRUE(has(udg.text(), "rvfcstlag:   2  3\nmeanssfe:   0.1000000000E+01   0.4000000000E+01\n"))
      << udg.text();
}

// The stored forecast errors follow the same rule: with leads 2 and 3,
// lead 3 has its first error at the second target.
TEST_F(Prfcrv, RevdifLeadsAboveOne) {
  positions(100, 5, 105, 105, Date{1998, 1});
  leads({2, 3});
  for (int p = 102; p <= 105; ++p) {
    y[static_cast<std::size_t>(p)] = 10.0;
    rvarr.fcsth[static_cast<std::size_t>(p - 99)][1] = 9.0;
    rvarr.fcsth[static_cast<std::size_t>(p - 99)][2] = 8.0;
  }
  static Rvfcs e, sq;
  revdif(e, sq, y.data());
  EXPECT_EQ(e[1][1], 1.0);
  EXPECT_EQ(e[1][2], 0.0);
  for (std::size_t i = 2; i <= 4; ++i) {
    EXPECT_EQ(e[i][1], 1.0) << i;
    EXPECT_EQ(e[i][2], 2.0) << i;
    EXPECT_EQ(sq[i][2], 4.0) << i;
  }
}

TEST_F(Prfcrv, TransformedForecastsInLogs) {
  hstopt.htrnfc = true;
  print({263});
  save({263});
  run(0.0);
  const std::string o = out.text();
  EXPECT_TRUE(has(o, " Trns(Fcst)     Fcst. Error\n")) << o;
  const auto fch = lines(file("fch"));
  ASSERT_EQ(fch.size(), 5u);
  EXPECT_EQ(fch[0], "date\tTrans(Forecast(01))\tFcstError(01)");
  const auto f = fields(fch[2]);
  EXPECT_NEAR(std::atof(f[1].c_str()), std::log(98.0), 1e-12);
  EXPECT_NEAR(std::atof(f[2].c_str()), std::log(100.0 / 98.0), 1e-12);
  EXPECT_TRUE(has(udg.text(), "transformfcst: yes\n"));
}

TEST_F(Prfcrv, SaveFilesAndGraphicsCopies) {
  save({262, 263});
  run(1.0, true);
  for (bool g : {false, true}) {
    SCOPED_TRACE(g ? "graphics" : "save");
    EXPECT_EQ(lines(file("fce", g)).size(), 5u);
    const auto fch = lines(file("fch", g));
    ASSERT_EQ(fch.size(), 5u);
    EXPECT_EQ(fch[0], "date\tForecast(01) \tFcstError(01)");
    EXPECT_EQ(fch[1], "------\t" + std::string(22, '-') + "\t" + std::string(22, '-'));
    const auto f = fields(fch[3]);
    EXPECT_EQ(f[0], "199803");
    EXPECT_NEAR(std::atof(f[1].c_str()), 112.0, 1e-12);
    EXPECT_NEAR(std::atof(f[2].c_str()), -2.0, 1e-12);
  }
}

TEST_F(Prfcrv, FirstTargetPastTheEnd) {
  positions(100, 0, 100, 100, Date{1998, 1});
  print({262, 263});
  save({262});
  run();
  const std::string o = out.text();
  // The headings alone, dated from the first target.
  EXPECT_TRUE(has(o, "Evolving Sum of Squared Forecast Errors")) << o;
  EXPECT_TRUE(has(o, "\n --------       ------------     ---------\n"));
  EXPECT_FALSE(has(o, "1998.Feb  "));
  EXPECT_EQ(lines(file("fce")).size(), 2u);
  EXPECT_FALSE(has(udg.text(), "meanssfe"));
}

}  // namespace
