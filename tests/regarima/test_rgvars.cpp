// The regression store: adding columns in their group and column order,
// deleting them, holding them out and putting them back, replacing the
// length-of-period and user-defined regressors, and the small operations.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/runrec.h"
#include "core/strlst.h"
#include "records/optrec.h"
#include "records/rgmodel.h"
#include "records/usrset.h"
#include "regarima/rgtype.h"
#include "regarima/rgvars.h"
#include "rgfix.h"

using namespace hv;
using Strs = std::vector<std::string>;

namespace {

// The tests change the program's shared records (rgmdsc, rgmnum, rgmhld, usrrgr, runctl) directly,
// so each one counts on the fixture to hand it an empty model.
class Rgvars : public rgfix::RegTest {};

// Puts the name first and the coefficient after the type, unlike adrgef, so that tests which care
// only about placement can leave the coefficient unset (DNOTST), free and in sorted order.
void add(const char* name, const char* group, int type, double b = DNOTST, bool fix = false,
         bool lflag = false) {
  adrgef(b, name, group, type, fix, lflag);
}

// The outliers are added out of date order. The expected order goes by date first and then, within
// 1990.Jan, puts the AO before the LS; the ramp sorts by its start, 1989.Dec, and so comes first.
TEST_F(Rgvars, OutlierGroupsByDateAndKind) {
  add("AO1990.Jan", "AO1990.Jan", 13);
  add("LS1998.Jun", "LS1998.Jun", 14);
  add("AO1995.Mar", "AO1995.Mar", 13);
  add("LS1990.Jan", "LS1990.Jan", 14);
  add("Trading Day Mon", "Trading Day", 4);  // a non-outlier group after the block
  add("TC2000.Jan", "TC2000.Jan", 39);       // later than every outlier: end of the block
  add("TL1989.Dec-1990.Mar", "TL1989.Dec-1990.Mar", 54);
  ASSERT_FALSE(runctl.errflg);
  EXPECT_EQ(cols(), (Strs{"TL1989.Dec-1990.Mar", "AO1990.Jan", "LS1990.Jan", "AO1995.Mar",
                          "LS1998.Jun", "TC2000.Jan", "Trading Day Mon"}));
  EXPECT_EQ(groups(), (Strs{"TL1989.Dec-1990.Mar", "AO1990.Jan", "LS1990.Jan", "AO1995.Mar",
                            "LS1998.Jun", "TC2000.Jan", "Trading Day"}));
  // Types are indexed from 1 and must move with their names: the ramp, added last, ends in entry
  // 1, and the TC, added sixth, is still in entry 6 after going in ahead of the trading day and
  // then being pushed back by the ramp.
  EXPECT_EQ(rgmdsc.coltyp[1], 54);
  EXPECT_EQ(rgmdsc.coltyp[6], 39);
  invariants();
}

// With the last flag true, columns stay in the order they are added. Sorting by date would put
// AO1990.Jan first.
TEST_F(Rgvars, RegressionOrderKeptWithLflag) {
  add("LS1998.Jun", "LS1998.Jun", 14, DNOTST, false, true);
  add("AO1990.Jan", "AO1990.Jan", 13, DNOTST, false, true);
  EXPECT_EQ(cols(), (Strs{"LS1998.Jun", "AO1990.Jan"}));
}

// Two kinds of duplicate give two messages: an outlier of the same type and date under another
// spelling, and a name that matches an existing one when case is ignored.
TEST_F(Rgvars, DuplicateOutliers) {
  add("AO1990.Jan", "AO1990.Jan", 13);
  add("AO1990.1", "AO1990.1", 13);  // the same outlier written another way
  EXPECT_TRUE(runctl.errflg);
  EXPECT_EQ(screen.text(), "\n ERROR: AO1990.1 already exists.\n");
  EXPECT_NE(err.text().find(" ERROR: AO1990.1 already exists."), std::string::npos);
  runctl.errflg = false;
  // A fresh capture lets the second message be compared whole, without the first one in front of
  // it.
  hvtest::Capture scr(42);
  filpool.scrunt = scr.unit();
  add("ao1990.jan", "AO1990.Jan", 13);
  EXPECT_EQ(scr.text(), "\n ERROR: ao1990.jan is already in the regression.\n");
}

// Inside a group the order depends on the kind of regressor: weekdays by their place in the week,
// seasonals by month, automatic outliers by date with the AO before the LS on a tie. The groups
// themselves stay in the order in which they first appeared.
TEST_F(Rgvars, ColumnOrderInsideGroups) {
  add("Sat", "Trading Day", 4);
  add("Mon", "Trading Day", 4);
  add("Wed", "Trading Day", 4);
  add("Mar", "Seasonal", 2);
  add("Jan", "Seasonal", 2);
  add("AO1995.Jan", "Automatically Identified Outliers", 16);
  add("LS1990.Jun", "Automatically Identified Outliers", 17);
  add("AO1990.Jun", "Automatically Identified Outliers", 16);
  add("Constant", "Constant", 1);
  ASSERT_FALSE(runctl.errflg);
  EXPECT_EQ(cols(), (Strs{"Mon", "Wed", "Sat", "Jan", "Mar", "AO1990.Jun", "LS1990.Jun",
                          "AO1995.Jan", "Constant"}));
  // Three weekdays, two months, three outliers and the constant: the group sizes must add up to
  // the nine columns.
  EXPECT_EQ(sizes(), (std::vector<int>{3, 2, 3, 1}));
  add("mon", "Trading Day", 4);
  EXPECT_TRUE(runctl.errflg);  // the name is there already (case ignored)
}

// With a period of 4 the seasonal names are no longer months, so the order comes from the number
// at the front: 3, 1, 2 becomes 1, 2, 3.
TEST_F(Rgvars, QuarterlySeasonalByLeadingInteger) {
  rgmdsc.sp = 4;
  add("3rd", "Seasonal", 2);
  add("1st", "Seasonal", 2);
  add("2nd", "Seasonal", 2);
  EXPECT_EQ(cols(), (Strs{"1st", "2nd", "3rd"}));
}

// A length-of-period group goes right behind the trading-day group of its own regime, even when
// another group already stands there. Without such a partner it goes to the end.
TEST_F(Rgvars, LengthOfPeriodAfterTradingDay) {
  add("Mon", "Trading Day", 4);
  add("Constant", "Constant", 1);
  add("Leap Year", "Leap Year", 7);
  EXPECT_EQ(groups(), (Strs{"Trading Day", "Leap Year", "Constant"}));
  add("Length-of-Month II", "Length-of-Month (starting 1995.Jan)", 33);  // no td of that regime
  EXPECT_EQ(groups().back(), "Length-of-Month (starting 1995.Jan)");
  invariants();
}

// Groups of one regressor family stay side by side whatever their order of arrival: type 21 is
// added last but lands between types 4 and 32, ahead of the constant.
TEST_F(Rgvars, RegimesSitTogether) {
  add("Mon", "Trading Day", 4);
  add("Constant", "Constant", 1);
  add("Mon II", "Trading Day (starting 1995.Jan)", 32);
  add("Mon I", "Trading Day (before 1995.Jan)", 21);
  EXPECT_EQ(groups(), (Strs{"Trading Day", "Trading Day (before 1995.Jan)",
                            "Trading Day (starting 1995.Jan)", "Constant"}));
  add("Tue II", "Trading Day (starting 1996.Jan)", 32);  // same regressor, same regime
  EXPECT_TRUE(runctl.errflg);
  EXPECT_NE(screen.text().find(" ERROR: Tue II is already in the regression."), std::string::npos);
}

TEST_F(Rgvars, EightyFirstColumnRefused) {
  // The names must differ, because a repeated name within a group would be refused before the
  // model is full.
  for (int i = 1; i <= PB; ++i) {
    const std::string n = "x" + std::to_string(i);
    adrgef(DNOTST, n, "User-defined", 18, false, false);
  }
  ASSERT_FALSE(runctl.errflg);
  add("Constant", "Constant", 1);
  EXPECT_TRUE(runctl.errflg);
  EXPECT_EQ(screen.text(),
            "\n"
            " ERROR: Adding Constant exceeds the number of regression effects allowed\n"
            "        in the model (80).\n"
            "\n"
            "        Check the regression model, change the automatic outlier options,\n"
            "        (e.g. method to ADDONE, raise the critical value, or change types\n"
            "        to identify AOs only), or change the program limits (see Section 2.7\n"
            "        of the Halvorix-Vornes Reference Manual).\n");
  EXPECT_EQ(rgmdsc.nb, PB);  // nothing of the column is stored
  // The title is stored before the limit is tested, so a refused call still leaves a trace:
  // User-defined and Constant make two titles while the column count stays at PB.
  EXPECT_EQ(rgmdsc.ngttl, 2);  // but its new title is
}

TEST_F(Rgvars, DeletingColumnsAndGroups) {
  add("Mon", "Trading Day", 4, 0.1);
  add("Tue", "Trading Day", 4, 0.2);
  add("Wed", "Trading Day", 4, 0.3);
  add("Constant", "Constant", 1, 0.4);
  // Two rows of the matrix: each cell holds its column number plus ten
  // times its row; the series column is last.
  rgmdsc.ncxy = 5;
  for (int t = 1; t <= 2; ++t)
    for (int j = 1; j <= 5; ++j) rgmnum.regmat[static_cast<std::size_t>((t - 1) * 5 + j)] = j + 10 * t;
  // The arguments are the first column, the number of matrix rows to close up and the number of
  // columns. The calls below pass 0 rows, so they change the column records without packing the
  // matrix.
  dlrgef(2, 2, 1);  // the middle column of three
  EXPECT_EQ(cols(), (Strs{"Mon", "Wed", "Constant"}));
  EXPECT_EQ(sizes(), (std::vector<int>{2, 1}));
  EXPECT_DOUBLE_EQ(rgmnum.regcof[2], 0.3);
  // Each row shrinks from five cells to four, so the second row now starts at cell 5 instead of 6.
  // The leading 0 only fills the unused entry 0.
  const double want[] = {0, 11, 13, 14, 15, 21, 23, 24, 25};
  for (int i = 1; i <= 8; ++i) EXPECT_EQ(rgmnum.regmat[static_cast<std::size_t>(i)], want[i]) << i;
  // The constant was column 4 and became column 3 when Tue was deleted.
  dlrgef(3, 0, 1);  // the only column of a group: the group goes
  EXPECT_EQ(groups(), (Strs{"Trading Day"}));
  dlrgef(1, 0, 2);
  EXPECT_EQ(rgmdsc.nb, 0);
  EXPECT_EQ(rgmdsc.ngrp, 0);
  invariants();
}

// The deleted range starts inside one group and runs over two whole ones: Trading Day shrinks to
// one column, Leap Year and Constant disappear, and the outlier moves from column 5 to 2.
TEST_F(Rgvars, DeletionAcrossGroups) {
  add("Mon", "Trading Day", 4);
  add("Tue", "Trading Day", 4);
  add("Leap Year", "Leap Year", 7);
  add("Constant", "Constant", 1);
  add("AO1990.Mar", "AO1990.Mar", 13);
  dlrgef(2, 0, 3);  // Tue, Leap Year, Constant
  EXPECT_EQ(cols(), (Strs{"Mon", "AO1990.Mar"}));
  EXPECT_EQ(groups(), (Strs{"Trading Day", "AO1990.Mar"}));
  invariants();
}

// Both ends of the range are tested before anything is deleted. The last column is icol + ncol -
// 1, so 3 with 2 columns gives 4, past the third column, and column 3 is kept too.
TEST_F(Rgvars, DeletionOutsideRefused) {
  add("Mon", "Trading Day", 4);
  add("Tue", "Trading Day", 4);
  add("Wed", "Trading Day", 4);
  struct Bad {
    int icol, ncol;
    const char* msg;
  } cases[] = {{0, 1, "\n ERROR: Deleted columns,  0: 0, not within  3 column regression matrix.\n"},
               {3, 2, "\n ERROR: Deleted columns,  3: 4, not within  3 column regression matrix.\n"}};
  for (const Bad& c : cases) {
    hvtest::Capture scr(42);
    filpool.scrunt = scr.unit();
    runctl.errflg = false;
    dlrgef(c.icol, 0, c.ncol);
    EXPECT_TRUE(runctl.errflg);
    EXPECT_EQ(scr.text(), c.msg);
  }
  EXPECT_EQ(rgmdsc.nb, 3);
}

// The status rises with what is known of the coefficients: 0 when there are no columns or no
// values, 1 when a value is given but none is fixed, 2 when some are fixed, 3 when all are. A
// fixed column beside an unset one still gives 2.
TEST_F(Rgvars, FixedStatus) {
  struct Case {
    std::vector<double> b;
    std::vector<bool> fix;
    int want;
  } cases[] = {
      {{}, {}, 0},
      {{DNOTST, DNOTST}, {false, false}, 0},
      {{0.5, DNOTST}, {false, false}, 1},
      {{0.5, 0.2}, {true, false}, 2},
      {{0.5, DNOTST}, {true, false}, 2},
      {{0.5, 0.2}, {true, true}, 3},
  };
  for (const Case& c : cases) {
    // Each case needs an empty model, since the names x0 and x1 are used again.
    SetUp();
    for (std::size_t i = 0; i < c.b.size(); ++i)
      adrgef(c.b[i], "x" + std::to_string(i), "User-defined", 18, c.fix[i], false);
    fixsts();
    EXPECT_EQ(rgmdsc.regset, c.want) << c.b.size();
  }
}

// Mode 1 holds out only the fixed columns, here Mon and the AO. Their effects leave the series
// with them, and addbak must restore the columns, their coefficients, types and fixed flags, and
// the series itself.
TEST_F(Rgvars, HoldOutAndPutBack) {
  add("Mon", "Trading Day", 4, 0.5, true);
  add("Tue", "Trading Day", 4, 0.25, false);
  add("AO1990.Mar", "AO1990.Mar", 13, 2.0, true);
  add("Constant", "Constant", 1, DNOTST, false);
  // Three rows: column j of row t holds t * j; the series column is last.
  const int nrow = 3;
  for (int t = 1; t <= nrow; ++t)
    for (int j = 1; j <= 5; ++j) rgmnum.regmat[static_cast<std::size_t>((t - 1) * 5 + j)] = t * j;
  rgmdsc.nspobs = 3;
  double y[4] = {0, 10, 20, 30};
  // For t = 1 the series falls from 10 to 10 - 0.5 * 1 - 2 * 3 = 3.5, as the AO is column 3 and
  // its cell holds 3t.
  rmfix(y, 0, nrow, 1);
  ASSERT_FALSE(runctl.errflg);
  EXPECT_EQ(cols(), (Strs{"Tue", "Constant"}));
  // Effect of Mon (0.5 * t) and the AO (2 * 3t) taken out.
  for (int t = 1; t <= 3; ++t) EXPECT_DOUBLE_EQ(y[t], 10 * t - 0.5 * t - 6.0 * t) << t;
  EXPECT_EQ(rgmhld.nhcol, 2);
  EXPECT_EQ(rgmhld.nhgrp, 2);
  // The mode must be the one given to rmfix, so that the same effects go back into the series.
  addbak(y, 0, 0, 1);
  ASSERT_FALSE(runctl.errflg);
  // The outlier takes its ordered place: with no other outlier, last.
  EXPECT_EQ(cols(), (Strs{"Mon", "Tue", "Constant", "AO1990.Mar"}));
  EXPECT_EQ(groups(), (Strs{"Trading Day", "Constant", "AO1990.Mar"}));
  EXPECT_TRUE(rgmdsc.colfix[1]);
  EXPECT_TRUE(rgmdsc.colfix[4]);
  EXPECT_EQ(rgmdsc.coltyp[4], 13);
  EXPECT_DOUBLE_EQ(rgmnum.regcof[1], 0.5);
  EXPECT_DOUBLE_EQ(rgmnum.regcof[4], 2.0);
  for (int t = 1; t <= 3; ++t) EXPECT_DOUBLE_EQ(y[t], 10.0 * t) << t;
  EXPECT_EQ(rgmhld.nhcol, 0);
  invariants();
}

// Without a fixed column the call must do nothing: the series is compared exactly, so not even a
// rounding change is allowed.
TEST_F(Rgvars, HoldOutNothingFixed) {
  add("Mon", "Trading Day", 4, 0.5, false);
  double y[3] = {0, 1, 2};
  rgmdsc.nspobs = 2;
  rmfix(y, 0, 2, 1);
  EXPECT_EQ(rgmhld.nhcol, 0);
  EXPECT_EQ(y[1], 1);
  EXPECT_EQ(y[2], 2);
  EXPECT_EQ(rgmdsc.nb, 1);
}

// Mode 2 holds out every column, fixed or not, but the constant's effect is left in the series: 5
// - 1 = 4, where taking out both would give 1.
TEST_F(Rgvars, SetAsideEverythingKeepsTheConstantInTheSeries) {
  add("Constant", "Constant", 1, 3.0);
  add("Mon", "Trading Day", 4, 1.0);
  for (int t = 1; t <= 2; ++t)
    for (int j = 1; j <= 3; ++j) rgmnum.regmat[static_cast<std::size_t>((t - 1) * 3 + j)] = 1.0;
  rgmdsc.nspobs = 2;
  double y[3] = {0, 5, 5};
  rmfix(y, 0, 2, 2);
  EXPECT_EQ(rgmdsc.nb, 0);
  EXPECT_DOUBLE_EQ(y[1], 4.0);  // Mon's effect only
  // Putting back must skip the constant too, or the series would end at 8 instead of 5. The
  // columns also come back free, as they were, although they had been held.
  addbak(y, 0, 0, 2);
  EXPECT_EQ(cols(), (Strs{"Constant", "Mon"}));  // held from the last group, re-added from the first
  EXPECT_FALSE(rgmdsc.colfix[1]);
  EXPECT_DOUBLE_EQ(y[1], 5.0);
}

// Length-of-month and leap-year groups go in every regime present, along with the recorded regime
// date and kind, while the trading day and the constant stay.
TEST_F(Rgvars, LengthOfPeriodRemoved) {
  add("Mon", "Trading Day", 4);
  add("Length-of-Month", "Length-of-Month", 5);
  add("Leap Year", "Leap Year", 7);
  add("Length-of-Month I", "Length-of-Month (before 1995.Jan)", 22);
  add("leap year II", "Leap Year (starting 1995.Jan)", 35);
  add("Constant", "Constant", 1);
  priadj.lprgdt = {1995, 1};
  priadj.lprgkd = 2;
  int kfac = 1;
  rmlpyr(kfac, 2, 0);
  EXPECT_EQ(cols(), (Strs{"Mon", "Constant"}));
  EXPECT_EQ(kfac, 1);  // given: kept
  EXPECT_EQ(priadj.lprgdt.year, NOTSET);
  EXPECT_EQ(priadj.lprgkd, 0);
  invariants();
  struct K {
    int ktype, sp, want;
  } cases[] = {{2, 12, 2}, {2, 4, 3}, {2, 6, 0}, {1, 12, 4}, {3, 4, 4}, {0, 6, 4}};
  // Starting from 0, the factor code is chosen by the call. For type 2 it depends on the period
  // (12 gives 2, 4 gives 3, 6 gives 0); the other types tried give 4. The choice is made even
  // though no length-of-period column is left to remove.
  for (const K& c : cases) {
    rgmdsc.sp = c.sp;
    int k = 0;
    rmlpyr(k, c.ktype, 0);
    EXPECT_EQ(k, c.want) << c.ktype << " " << c.sp;
  }
}

// A single outlier's title is replaced by a general label, but the MV title keeps its date. The
// result is a field of 72 characters padded with blanks, so callers need n for the length in use.
TEST_F(Rgvars, GroupLabels) {
  struct Case {
    const char* title;
    int type;
    const char* want;
  } cases[] = {{"LS1990.Jan", 14, "Outlier"},
               {"Automatically Identified Outliers", 40, "AutoOutlier"},
               {"MV1990.Jan", 28, "MV1990.Jan"},
               {"Trading Day", 4, "Trading Day"}};
  for (const Case& c : cases) {
    std::string label;
    int n = 0;
    grplbl(c.title, static_cast<int>(std::string(c.title).size()), label, n, c.type);
    EXPECT_EQ(label.size(), 72u);
    EXPECT_EQ(label.substr(0, static_cast<std::size_t>(n)), c.want);
    EXPECT_EQ(label.find_last_not_of(' ') + 1, static_cast<std::size_t>(n));
  }
}

// The regime is -1 for "starting", 1 for "before" and 0 for the rest, including the "change for"
// titles that contain the word "before". The date becomes an observation number counted from 1 at
// 1990.Jan: 1991.Mar is 12 + 3 = 15.
TEST_F(Rgvars, RegimeOfTitles) {
  struct Case {
    const char* title;
    int irgm, iobs;
    bool lok;
  } cases[] = {{"Trading Day (starting 1990.Jan)", -1, 1, true},
               {"Trading Day (before 1991.Mar)", 1, 15, true},
               {"Trading Day (change for before 1990.Jan)", 0, 0, true},
               {"Trading Day (change for after 1990.Jan)", 0, 0, true},
               {"Trading Day (after 1990.Jan)", 0, 0, true},
               {"Trading Day", 0, 0, true},
               {"Trading Day (before x)", 1, 0, false}};
  for (const Case& c : cases) {
    // The regime and the flag start at values that no case expects, so a call that failed to set
    // them would show.
    int irgm = 99, iobs = 0;
    bool lok = !c.lok;
    rdregm(c.title, {1990, 1}, 12, irgm, iobs, lok);
    EXPECT_EQ(irgm, c.irgm) << c.title;
    EXPECT_EQ(lok, c.lok) << c.title;
    if (c.lok) {
      EXPECT_EQ(iobs, c.iobs) << c.title;
    }
  }
}

// A stored set of user regressors: names, types, values by observation.
void store_set(int iset, const Strs& names, const std::vector<int>& types) {
  Usrstd& s = usrset().set[static_cast<std::size_t>(iset)];
  // A count of 0 with every pointer at 1 is the empty list that addstr appends to. The arrays
  // count from 1, hence the i + 1 below, and only the first regressor is marked fixed.
  s.rgr.nusr = 0;
  s.rgr.usrptr.fill(1);
  for (std::size_t i = 0; i < names.size(); ++i) {
    addstr(names[i], PUREG, s.rgr.usrchr, s.rgr.usrptr.data(), s.rgr.nusr);
    s.rgr.usrtyp[i + 1] = types[i];
    s.usrcof[i + 1] = 0.1 * static_cast<double>(i + 1);
    s.usrfxd[i + 1] = i == 0;
  }
}

TEST_F(Rgvars, SwitchToStoredUserSet) {
  store_set(1, {"easter1", "easter2", "cycle"}, {49, 49, 65});
  add("Constant", "Constant", 1);
  add("old", "User-defined", 18, 7.0);
  // The regressor has to stand both in the model and in the list of user regressors in use, as
  // addusr replaces the two together.
  addstr("old", PUREG, usrrgr.usrchr, usrrgr.usrptr.data(), usrrgr.nusr);
  usrrgr.usrtyp[1] = 18;
  addusr(1);
  ASSERT_FALSE(runctl.errflg);
  EXPECT_EQ(cols(), (Strs{"Constant", "easter1", "easter2", "cycle"}));
  // Neighbours of one type share a group, so the two regressors of type 49 form one and the type
  // 65 regressor forms another.
  EXPECT_EQ(groups(), (Strs{"Constant", "User-defined Holiday", "User-defined Transitory"}));
  EXPECT_EQ(rgmdsc.coltyp[2], 49);
  EXPECT_EQ(rgmdsc.coltyp[4], 65);
  EXPECT_TRUE(rgmdsc.colfix[2]);
  EXPECT_DOUBLE_EQ(rgmnum.regcof[4], 0.3);
  EXPECT_EQ(usrrgr.nusr, 3);
  // The transitory title selects the transitory regressors again.
  EXPECT_EQ(usrknd("User-defined Transitory"), 65);
  int code = 0;
  EXPECT_EQ(usrttl(65, code), "User-defined Transitory");
  EXPECT_EQ(code, 65);
  // A type without a title of its own falls back to the general title, and the code is changed to
  // 18 to match.
  EXPECT_EQ(usrttl(7, code), "User-defined");
  EXPECT_EQ(code, 18);
  // Switching again records the coefficients of the columns replaced.
  rgmnum.regcof[3] = 9.5;
  addusr(1);
  EXPECT_DOUBLE_EQ(usrset().set[1].usrcof[2], 9.5);
  invariants();
}

TEST_F(Rgvars, UserRegressorDeleted) {
  Usrrgr& u = usrrgr;
  for (const char* n : {"a", "b", "c"}) addstr(n, PUREG, u.usrchr, u.usrptr.data(), u.nusr);
  u.usrtyp[1] = 18;
  u.usrtyp[2] = 49;
  u.usrtyp[3] = 65;
  estopt.nusrob = 2;
  for (int i = 1; i <= 6; ++i) u.usrdat[static_cast<std::size_t>(i)] = i;  // rows (1 2 3), (4 5 6)
  // The data are stored by row, so deleting column 2 takes out cells 2 and 5 and closes both gaps,
  // leaving 1 3 4 6. The types shift as well: 65 moves from entry 3 to entry 2.
  dlusrg(2);
  EXPECT_EQ(u.nusr, 2);
  EXPECT_EQ(u.usrtyp[2], 65);
  const double want[] = {0, 1, 3, 4, 6};
  for (int i = 1; i <= 4; ++i) EXPECT_EQ(u.usrdat[static_cast<std::size_t>(i)], want[i]);
  // Column 3 was valid before the deletion; with two columns left it is out of range.
  dlusrg(3);
  EXPECT_TRUE(runctl.errflg);
  EXPECT_NE(screen.text().find(" ERROR: Deleted column,  3 not within  2 column user-regression matrix."),
            std::string::npos);
}

TEST_F(Rgvars, MatrixColumnsOpenedAndBlocksPacked) {
  double xy[7] = {0, 1, 2, 3, 4, 0, 0};  // two rows of two values
  int ncxy = 2;
  // Opens column 2 in both rows within a limit of 6 cells, exactly what 2 * 3 needs. The rows
  // become 1 _ 2 and 3 _ 4; the new cells 2 and 5 are not checked. The widening is in place, so
  // moving the 2 into cell 3 before the 3 has left it would lose a value.
  coladd(2, 2, 2, 6, xy, ncxy);
  EXPECT_EQ(ncxy, 3);
  EXPECT_EQ(xy[1], 1);
  EXPECT_EQ(xy[3], 2);
  EXPECT_EQ(xy[4], 3);
  EXPECT_EQ(xy[6], 4);
  coladd(1, 1, 2, 7, xy, ncxy);  // would need 8 cells
  EXPECT_TRUE(runctl.errflg);
  EXPECT_EQ(screen.text(), "\n ERROR: nrxy*(noldc+naddc)=   2*(   3+   1)>     7.\n");
  runctl.errflg = false;
  // The limit of 100 lets the size test pass, so it is the position that is refused: column 5 is
  // beyond the three there are.
  coladd(5, 5, 2, 100, xy, ncxy);
  EXPECT_NE(screen.text().find("                        1<=   5<=   3."), std::string::npos);

  double x[7] = {0, 1, 2, 3, 4, 5, 6};  // three blocks of two
  const bool drop[4] = {false, false, true, false};
  // Flags count from 1, so block 2 (cells 3 and 4) is dropped and block 3 moves down into its
  // place. What is left in cells 5 and 6 is not checked.
  cmpcol(x, 2, 3, drop);
  EXPECT_EQ(x[1], 1);
  EXPECT_EQ(x[2], 2);
  EXPECT_EQ(x[3], 5);
  EXPECT_EQ(x[4], 6);
}

}  // namespace
