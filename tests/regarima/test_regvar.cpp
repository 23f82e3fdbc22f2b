// The regression matrix: its layout (backcast, observation and forecast
// rows, the series column), the columns of a model with constant,
// seasonal, trading-day, Easter and outlier regressors checked against
// closed forms and counted calendars, outliers leaving the model, user
// regressors, the rescaling steps and the size limit.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <string>
#include <utility>
#include <vector>

#include "core/dates.h"
#include "core/runrec.h"
#include "core/strlst.h"
#include "records/optrec.h"
#include "records/rgmodel.h"
#include "records/serspn.h"
#include "regarima/armops.h"
#include "regarima/regvar.h"
#include "rgfix.h"

using namespace hv;
using Strs = std::vector<std::string>;

namespace {

class Regvar : public rgfix::RegTest {
 protected:
  void SetUp() override {
    rgfix::RegTest::SetUp();
    clrarm();
    rgmdsc.nspobs = 24;
    for (int i = 1; i <= 24; ++i) y[static_cast<std::size_t>(i)] = 100.0 + i;
  }
  double cell(int t, int j) const {
    return rgmnum.regmat[static_cast<std::size_t>((t - 1) * rgmdsc.ncxy + j)];
  }
  void build(int nfcst, int nbcst, bool lmean = true) {
    regvar(y.data(), 24, 0, nfcst, nbcst, usrrgr.usrdat.data(), estopt.usrbeg, estopt.nusrob, 0, 0,
           rgmnum.nrxy, rgmnum.begxy, ifrst, lmean, true);
  }
  std::array<double, PLEN + 1> y{};
  int ifrst = 0;
};

void add(const std::string& name, const std::string& group, int type) {
  adrgef(DNOTST, name, group, type, false, false);
}

// Weekday counts of a month, counted day by day from a known Sunday
// (1 January 1989).
std::array<int, 7> counts(int y, int m) {
  static const int d[] = {0, 31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  int wd = 0;
  for (int yy = 1989; yy <= y; ++yy)
    for (int mm = 1; mm <= 12; ++mm) {
      const bool leap = yy % 4 == 0 && (yy % 100 != 0 || yy % 400 == 0);
      const int n = mm == 2 && leap ? 29 : d[mm];
      if (yy == y && mm == m) {
        std::array<int, 7> c{};
        for (int k = 0; k < n; ++k) ++c[static_cast<std::size_t>((wd + k) % 7)];
        return c;
      }
      wd = (wd + n) % 7;
    }
  return {};
}

TEST_F(Regvar, FullModelLayoutAndValues) {
  bool lok = true;
  setarm(0, 1, 1, 0, 1, 1, lok);  // (1 - B)(1 - B^12)
  ASSERT_TRUE(lok);
  add("Constant", "Constant", 1);
  const char* mon[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun", "Jul", "Aug", "Sep", "Oct", "Nov"};
  for (const char* m : mon) add(m, "Seasonal", 2);
  const char* day[] = {"Mon", "Tue", "Wed", "Thu", "Fri", "Sat"};
  for (const char* d : day) add(d, "Trading Day", 4);
  add("Easter[8]", "Easter[8]", 10);
  add("AO1990.Jun", "AO1990.Jun", 13);
  ASSERT_EQ(rgmdsc.nb, 20);
  build(12, 12);
  ASSERT_FALSE(runctl.errflg);
  EXPECT_EQ(rgmnum.nrxy, 48);
  EXPECT_EQ(rgmnum.begxy.year, 1989);
  EXPECT_EQ(rgmnum.begxy.period, 1);
  EXPECT_EQ(ifrst, 12 * 21 + 1);
  for (int t = 1; t <= 48; ++t) {
    const int yr = 1989 + (t - 1) / 12, m = (t - 1) % 12 + 1;
    // Series column: 0 on backcast and forecast rows, the series from
    // the first observation row.
    EXPECT_DOUBLE_EQ(cell(t, 21), t > 12 && t <= 36 ? 100.0 + (t - 12) : 0.0) << t;
    // Constant: the coefficient of B^(t-1) in 1 / ((1 - B)^2 (1 - B^12)),
    // that is the sum over j of (t - 12 j).
    double c = 0;
    for (int j = 0; 12 * j <= t - 1; ++j) c += t - 12 * j;
    EXPECT_DOUBLE_EQ(cell(t, 1), c) << t;
    // Seasonal contrasts.
    for (int k = 1; k <= 11; ++k) EXPECT_DOUBLE_EQ(cell(t, 1 + k), m == 12 ? -1.0 : m == k ? 1.0 : 0.0);
    // Trading day.
    const std::array<int, 7> cnt = counts(yr, m);
    for (int k = 1; k <= 6; ++k) EXPECT_DOUBLE_EQ(cell(t, 12 + k), cnt[static_cast<std::size_t>(k)] - cnt[0]);
    // AO on row 18 (1990.Jun).
    EXPECT_DOUBLE_EQ(cell(t, 20), t == 18 ? 1.0 : 0.0);
  }
  // Easter less its means: 1989 March 26 (the 8 days March 18 .. 25),
  // 1990 April 15 (April 7 .. 14), 1991 March 31 (March 23 .. 30).
  EXPECT_DOUBLE_EQ(cell(3, 19), 1 - 0.382);
  EXPECT_DOUBLE_EQ(cell(4, 19), -0.618);
  EXPECT_DOUBLE_EQ(cell(15, 19), -0.382);
  EXPECT_DOUBLE_EQ(cell(16, 19), 1 - 0.618);
  EXPECT_DOUBLE_EQ(cell(27, 19), 1 - 0.382);
  EXPECT_DOUBLE_EQ(cell(1, 19), 0.0);
  // Without the means the shares themselves.
  build(12, 12, false);
  EXPECT_DOUBLE_EQ(cell(16, 19), 1.0);
  EXPECT_DOUBLE_EQ(cell(15, 19), 0.0);
}

// The series column of the backcast and forecast rows is 0 whatever an
// earlier matrix (another layout, the previous specification of a
// metafile) left in those cells.
TEST_F(Regvar, SeriesColumnZeroOffTheSpanWhateverWasLeft) {
  add("Constant", "Constant", 1);
  for (const auto& [nfcst, nbcst] : {std::pair{12, 0}, std::pair{5, 3}, std::pair{0, 12}}) {
    std::fill(rgmnum.regmat.begin(), rgmnum.regmat.end(), 7.5);
    build(nfcst, nbcst);
    ASSERT_FALSE(runctl.errflg);
    ASSERT_EQ(rgmnum.nrxy, nbcst + 24 + nfcst);
    for (int t = 1; t <= rgmnum.nrxy; ++t)
      EXPECT_EQ(cell(t, 2), t > nbcst && t <= nbcst + 24 ? 100.0 + (t - nbcst) : 0.0)
          << "row " << t << " of " << nbcst << " backcasts and " << nfcst << " forecasts";
  }
}

TEST_F(Regvar, ConstantWithoutDifferencingAndNoGroups) {
  build(0, 0);
  EXPECT_EQ(rgmdsc.ncxy, 1);
  EXPECT_EQ(rgmnum.nrxy, 24);
  EXPECT_EQ(ifrst, 1);
  EXPECT_DOUBLE_EQ(cell(24, 1), 124.0);
  add("Constant", "Constant", 1);
  bool lok = true;
  setarm(0, 0, 1, 0, 0, 0, lok);
  build(5, 0);
  EXPECT_EQ(rgmnum.nrxy, 29);
  for (int t = 1; t <= 29; ++t) EXPECT_DOUBLE_EQ(cell(t, 1), 1.0);
  // Excluded forecasts give no rows.
  regvar(y.data(), 24, 5, 5, 0, usrrgr.usrdat.data(), estopt.usrbeg, 0, 0, 0, rgmnum.nrxy,
         rgmnum.begxy, ifrst, true, true);
  EXPECT_EQ(rgmnum.nrxy, 24);
  // One difference: the constant is a trend 1, 2, 3, ...
  clrarm();
  setarm(0, 1, 0, 0, 0, 0, lok);
  build(0, 0);
  for (int t = 1; t <= 24; ++t) EXPECT_DOUBLE_EQ(cell(t, 1), t);
}

TEST_F(Regvar, OutliersOutsideTheSpanLeave) {
  add("LS1990.Jan", "LS1990.Jan", 14);   // the first observation: removed
  add("AO1990.Jan", "AO1990.Jan", 13);   // stays
  add("AO1992.Mar", "AO1992.Mar", 13);   // a forecast row: removed
  add("LS1991.Dec", "LS1991.Dec", 14);   // the last observation: stays
  add("LS1992.Jan", "LS1992.Jan", 14);   // just after the last: removed
  add("Rp1989.Jun-1990.Jun", "Rp1989.Jun-1990.Jun", 15);  // from a backcast row into the span
  add("Rp1989.Jan-1992.Jan", "Rp1989.Jan-1992.Jan", 15);  // the whole span: removed
  add("Constant", "Constant", 1);
  build(12, 12);
  ASSERT_FALSE(runctl.errflg);
  EXPECT_EQ(cols(), (Strs{"Rp1989.Jun-1990.Jun", "AO1990.Jan", "LS1991.Dec", "Constant"}));
  EXPECT_EQ(rgmdsc.ngrp, 4);
  invariants();
  const std::string note = err.text();
  EXPECT_NE(note.find("\n NOTE: Removing LS1990.Jan from the regression because it occurs at the\n"
                      "       first data point of the span of the data.\n"),
            std::string::npos);
  EXPECT_NE(note.find("\n NOTE: Removing LS1992.Jan from the regression because it occurs at the\n"
                      "       last data point of the span of the data.\n"),
            std::string::npos);
  EXPECT_NE(note.find("\n NOTE: Removing AO1992.Mar from the regression because it is not within\n"
                      "       the span of the data.\n"),
            std::string::npos);
  // The ramp: rows r <= s (row 6) hold -(e - s) = -12, then r - e to 0 at
  // row 18; the LS -1 before row 36.
  EXPECT_DOUBLE_EQ(cell(1, 1), -12.0);
  EXPECT_DOUBLE_EQ(cell(6, 1), -12.0);
  EXPECT_DOUBLE_EQ(cell(7, 1), -11.0);
  EXPECT_DOUBLE_EQ(cell(18, 1), 0.0);
  EXPECT_DOUBLE_EQ(cell(13, 2), 1.0);
  EXPECT_DOUBLE_EQ(cell(35, 3), -1.0);
  EXPECT_DOUBLE_EQ(cell(36, 3), 0.0);
  // The matrix was packed with the columns that are left.
  EXPECT_DOUBLE_EQ(cell(13, 5), 101.0);
}

TEST_F(Regvar, OutlierShapes) {
  rgmdsc.tcrate = 0.5;
  add("TC1990.Mar", "TC1990.Mar", 39);
  add("SO1992.Jan", "SO1992.Jan", 55);
  add("TL1990.Feb-1991.Nov", "TL1990.Feb-1991.Nov", 54);
  add("QI1990.Jan-1990.Apr", "QI1990.Jan-1990.Apr", 44);
  add("QD1990.Jan-1990.Apr", "QD1990.Jan-1990.Apr", 45);
  rgmdsc.nspobs = 36;
  build(0, 0);
  ASSERT_FALSE(runctl.errflg);
  // Ordered by date, then kind: QI, QD, TL, TC, SO.
  EXPECT_EQ(cols(), (Strs{"QI1990.Jan-1990.Apr", "QD1990.Jan-1990.Apr", "TL1990.Feb-1991.Nov",
                          "TC1990.Mar", "SO1992.Jan"}));
  // TC: 0, 0, 1, 0.5, 0.25, ...
  EXPECT_DOUBLE_EQ(cell(2, 4), 0.0);
  EXPECT_DOUBLE_EQ(cell(3, 4), 1.0);
  EXPECT_DOUBLE_EQ(cell(5, 4), 0.25);
  // SO at row 25: -1 on rows 13 and 1, 1/11 elsewhere before, 0 from 25.
  EXPECT_DOUBLE_EQ(cell(1, 5), -1.0);
  EXPECT_DOUBLE_EQ(cell(13, 5), -1.0);
  EXPECT_DOUBLE_EQ(cell(2, 5), 1.0 / 11.0);
  EXPECT_DOUBLE_EQ(cell(25, 5), 0.0);
  // TL from row 2 to row 23: 0 on the first and last rows of the span.
  EXPECT_DOUBLE_EQ(cell(1, 3), 0.0);
  EXPECT_DOUBLE_EQ(cell(2, 3), 1.0);
  EXPECT_DOUBLE_EQ(cell(23, 3), 1.0);
  EXPECT_DOUBLE_EQ(cell(24, 3), 0.0);
  // Quadratic ramps from row 1 to row 4 (d = 3).
  EXPECT_DOUBLE_EQ(cell(1, 1), -9.0);
  EXPECT_DOUBLE_EQ(cell(2, 1), 1.0 - 9.0);
  EXPECT_DOUBLE_EQ(cell(3, 1), 4.0 - 9.0);
  EXPECT_DOUBLE_EQ(cell(4, 1), 0.0);
  EXPECT_DOUBLE_EQ(cell(2, 2), -4.0);  // -(e - r)^2
  EXPECT_DOUBLE_EQ(cell(3, 2), -1.0);
  EXPECT_DOUBLE_EQ(cell(4, 2), 0.0);
}

TEST_F(Regvar, ChangeOfRegimeFlags) {
  add("Mon I", "Trading Day (before 1990.Jul)", 21);
  add("Leap Year II", "Leap Year (starting 1991.Jan)", 35);
  build(0, 0);
  ASSERT_FALSE(runctl.errflg);
  const std::array<int, 7> mar = counts(1990, 3);
  EXPECT_DOUBLE_EQ(cell(3, 1), mar[1] - mar[0]);
  EXPECT_DOUBLE_EQ(cell(7, 1), 0.0);  // from the change date on: 0
  // February 1990 before the regime: 0; February 1991: -0.25.
  EXPECT_DOUBLE_EQ(cell(2, 2), 0.0);
  EXPECT_DOUBLE_EQ(cell(14, 2), -0.25);
}

TEST_F(Regvar, UserDefinedGroups) {
  // Four user regressors from 1989.Jan: types 51, 18, 51, 49; value of
  // regressor i at observation t is 1000 i + t.
  Usrrgr& u = usrrgr;
  const char* names[] = {"h3a", "plain", "h3b", "hol"};
  const int types[] = {51, 18, 51, 49};
  for (int i = 0; i < 4; ++i) {
    addstr(names[i], PUREG, u.usrchr, u.usrptr.data(), u.nusr);
    u.usrtyp[static_cast<std::size_t>(i + 1)] = types[i];
  }
  estopt.usrbeg = {1989, 1};
  estopt.nusrob = 60;
  for (int t = 1; t <= 60; ++t)
    for (int i = 1; i <= 4; ++i) u.usrdat[static_cast<std::size_t>((t - 1) * 4 + i)] = 1000 * i + t;
  add("h3a", "User-defined Holiday Group 3", 51);
  add("h3b", "User-defined Holiday Group 3", 51);
  add("plain", "User-defined", 18);
  build(6, 0);
  ASSERT_FALSE(runctl.errflg);
  // Row 1 is 1990.Jan, observation 13 of the user regressors.
  EXPECT_DOUBLE_EQ(cell(1, 1), 1013.0);
  EXPECT_DOUBLE_EQ(cell(1, 2), 3013.0);
  EXPECT_DOUBLE_EQ(cell(30, 3), 2042.0);
  // A group whose columns and regressors do not match is refused.
  add("hol", "User-defined Holiday", 49);
  add("hol2", "User-defined Holiday", 49);
  build(6, 0);
  EXPECT_TRUE(runctl.errflg);
  EXPECT_NE(screen.text().find(" ERROR: The group User-defined Holiday has  2 columns but  1 user-defined"),
            std::string::npos);
}

TEST_F(Regvar, UserRegressorsMustCoverTheRows) {
  Usrrgr& u = usrrgr;
  addstr("x", PUREG, u.usrchr, u.usrptr.data(), u.nusr);
  u.usrtyp[1] = 18;
  estopt.usrbeg = {1990, 1};
  estopt.nusrob = 24;
  add("x", "User-defined", 18);
  build(0, 0);
  EXPECT_FALSE(runctl.errflg);
  build(3, 0);  // the forecast rows are not covered
  EXPECT_TRUE(runctl.errflg);
  EXPECT_NE(screen.text().find("forecasts end date"), std::string::npos);
}

TEST_F(Regvar, PriorLengthOfMonthScalesTradingDay) {
  for (const char* d : {"Mon", "Tue", "Wed", "Thu", "Fri", "Sat"}) add(d, "Trading Day", 4);
  add("AO1990.Jun", "AO1990.Jun", 13);
  regvar(y.data(), 24, 0, 0, 0, usrrgr.usrdat.data(), estopt.usrbeg, 0, 2, 2, rgmnum.nrxy,
         rgmnum.begxy, ifrst, true, true);
  // March 1990 (31 days): each trading-day cell times 31 / 30.4375; the
  // AO is left alone.
  const std::array<int, 7> mar = counts(1990, 3);
  EXPECT_DOUBLE_EQ(cell(3, 1), (mar[1] - mar[0]) * 31 / 30.4375);
  EXPECT_DOUBLE_EQ(cell(6, 7), 1.0);
  // adjustreg all: every column.
  regvar(y.data(), 24, 0, 0, 0, usrrgr.usrdat.data(), estopt.usrbeg, 0, 2, 3, rgmnum.nrxy,
         rgmnum.begxy, ifrst, true, true);
  EXPECT_DOUBLE_EQ(cell(6, 7), 30 / 30.4375);
  // A one-coefficient group is not titled "Trading Day": nothing scaled.
  SetUp();
  add("Weekday", "1-Coefficient Trading Day", 41);
  regvar(y.data(), 24, 0, 0, 0, usrrgr.usrdat.data(), estopt.usrbeg, 0, 2, 2, rgmnum.nrxy,
         rgmnum.begxy, ifrst, true, true);
  EXPECT_DOUBLE_EQ(cell(3, 1), (mar[1] + mar[2] + mar[3] + mar[4] + mar[5]) - 2.5 * (mar[0] + mar[6]));
}

TEST_F(Regvar, ScaledColumnsByTheirType) {
  add("Mon", "Trading Day", 4);
  add("AO1990.Jun", "AO1990.Jun", 13);
  build(0, 0);
  const double before = cell(3, 1);
  std::array<double, PLEN + 1> w{};
  w.fill(2.0);
  rgscal(w.data());
  EXPECT_DOUBLE_EQ(cell(3, 1), before / 2);
  EXPECT_DOUBLE_EQ(cell(6, 2), 1.0);
  EXPECT_DOUBLE_EQ(cell(3, 3), 103.0);
}

TEST_F(Regvar, SizeLimit) {
  for (int i = 1; i <= PB; ++i) {
    std::string n(12, ' ');
    int k = 0;
    wrtotl(1, i, 0, {1900, 1}, 12, n, k);
    adrgef(DNOTST, n.substr(0, static_cast<std::size_t>(k)), n.substr(0, static_cast<std::size_t>(k)),
           13, false, true);
  }
  ASSERT_FALSE(runctl.errflg);
  rgmdsc.mspbeg = {1900, 1};
  rgmdsc.nspobs = 1800;
  build(0, 0);  // 1800 * 81 = 145800: accepted
  EXPECT_FALSE(runctl.errflg);
  EXPECT_EQ(rgmdsc.nb, PB);
  build(0, 1);
  EXPECT_TRUE(runctl.errflg);
  EXPECT_EQ(screen.text(), "\n Too many elements in [X:y]1801 * 81 >145800\n");
  EXPECT_NE(err.text().find(" Too many elements in [X:y]1801 * 81 >145800"), std::string::npos);
}

TEST_F(Regvar, RebuiltOverTheSpanAlone) {
  add("Constant", "Constant", 1);
  serspn.nfcst = 12;
  serspn.nbcst = 12;
  serspn.nfcuse = 12;
  int ibeg = 0;
  rstreg(y.data(), ibeg, true);
  EXPECT_EQ(serspn.nfcst, 0);
  EXPECT_EQ(serspn.nbcst, 0);
  EXPECT_EQ(serspn.nfcuse, 0);
  EXPECT_EQ(rgmnum.nrxy, 24);
  EXPECT_EQ(ibeg, 1);
  EXPECT_DOUBLE_EQ(cell(1, 2), 101.0);
}

}  // namespace
