// Calendar regressors put back by their settings, stored outliers put back
// within a span, and leap-year columns turned into length of period.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/strlst.h"
#include "rgfix.h"

namespace {

using namespace hv;
using Strs = std::vector<std::string>;

// Drives the routines that add calendar and outlier regressors to the shared model records, then
// compares column names, group titles, type codes, coefficients and fixed flags with literal
// values. The add routines write into the global rgmdsc and rgmnum, so what one call adds is still
// there for the next. A test that checks several settings therefore calls SetUp() between them to
// start from an empty model. The outlier test also sets estopt first, because the span decides
// which stored names are taken.
class Calnam : public rgfix::RegTest {
 protected:
  static std::vector<int> codes() {
    std::vector<int> v;
    // Columns are numbered from 1, so element 0 of coltyp is skipped and the codes come out in
    // column order.
    for (int i = 1; i <= rgmdsc.nb; ++i) v.push_back(rgmdsc.coltyp[static_cast<std::size_t>(i)]);
    return v;
  }
};

TEST_F(Calnam, EasterKinds) {
  struct Case {
    int w, w2, ktype;
    const char* name;
    int code;
  } cases[] = {{8, 0, 1, "Easter[8]", 10}, {8, 0, 2, "StockEaster[8]", 27},
               {8, 3, 1, "RaviDuzOrezad[5]", 29}, {0, 0, 1, "Easter[0]", 10}};
  for (const Case& c : cases) {
    SetUp();
    addeas(c.w, c.w2, c.ktype);
    EXPECT_EQ(cols(), Strs{c.name});
    EXPECT_EQ(groups(), Strs{c.name});
    EXPECT_EQ(codes(), std::vector<int>{c.code});
  }
}

TEST_F(Calnam, LengthOfPeriodAndLeapYearWithRegimes) {
  const Date none{NOTSET, NOTSET}, d{1990, 1};
  addlom(none, 0, 12, 1);
  EXPECT_EQ(cols(), Strs{"Length-of-Month"});
  EXPECT_EQ(groups(), Strs{"Length-of-Month"});

  SetUp();
  // With a date, a second argument of 0 gives two columns, the full regressor and its change
  // before the date; -1 and 1 below give just the later or the earlier regime.
  addlom(d, 0, 12, 1);
  EXPECT_EQ(groups(), (Strs{"Length-of-Month (after 1990.Jan)",
                            "Length-of-Month (change for before 1990.Jan)"}));
  EXPECT_EQ(codes(), (std::vector<int>{5, 22}));

  SetUp();
  addlom(d, -1, 12, 3);
  EXPECT_EQ(cols(), Strs{"Leap Year II"});
  EXPECT_EQ(groups(), Strs{"Leap Year (starting 1990.Jan)"});
  EXPECT_EQ(codes(), std::vector<int>{35});

  SetUp();
  // At four periods a year the title's date carries the quarter number, 1990.1, instead of a month
  // name.
  addlom(d, 1, 4, 2);
  EXPECT_EQ(groups(), Strs{"Length-of-Quarter (before 1990.1)"});
  EXPECT_EQ(codes(), std::vector<int>{23});

  SetUp();
  // Kind 0 adds no column, even with a date given.
  addlom(d, 1, 12, 0);
  EXPECT_EQ(rgmdsc.nb, 0);
}

TEST_F(Calnam, TradingDayKinds) {
  const Date none{NOTSET, NOTSET}, d{1990, 1};
  addtd(0, d, -1, 12, 4);
  EXPECT_EQ(cols(), Strs{"Weekday II"});
  EXPECT_EQ(groups(), Strs{"1-Coefficient Trading Day (starting 1990.Jan)"});
  EXPECT_EQ(codes(), std::vector<int>{43});

  SetUp();
  addtd(31, none, 0, 12, 3);
  EXPECT_EQ(cols(), (Strs{"Mon", "Tue", "Wed", "Thu", "Fri", "Sat"}));
  EXPECT_EQ(groups(), Strs{"Stock Trading Day[31]"});
  EXPECT_EQ(codes(), std::vector<int>(6, 8));

  SetUp();
  addtd(0, d, 2, 12, 1);
  EXPECT_EQ(cols(), (Strs{"Mon I", "Tue I", "Wed I", "Thu I", "Fri I", "Sat I"}));
  EXPECT_EQ(groups(), Strs{"Trading Day (before 1990.Jan)"});

  SetUp();
  addtd(0, d, 0, 12, 6);
  EXPECT_EQ(groups(), (Strs{"1-Coefficient Stock Trading Day[0] (after 1990.Jan)",
                            "1-Coefficient Stock Trading Day[0] (change for before 1990.Jan)"}));
  EXPECT_EQ(codes(), (std::vector<int>{46, 47}));
}

// A packed list of names for addots.
struct Names {
  std::string list = std::string(200, ' ');
  // One entry more than the limit of 10 names passed to addstr, as the pointers mark both where a
  // name starts and where the last one ends.
  std::vector<int> ptrs = std::vector<int>(11, 1);
  int n = 0;
  explicit Names(std::initializer_list<const char*> v) {
    for (const char* s : v) addstr(s, 10, list, ptrs.data(), n);
  }
};

TEST_F(Calnam, StoredOutliersWithinTheSpan) {
  estopt.sbeg = {1990, 1};
  estopt.spnidx = 13;  // the span starts 1991.Jan
  // Coefficients and fixed flags go by a name's position in the list, counted from 1; element 0 is
  // a filler.
  const std::vector<double> coef{0, 0.1, 0.2, 0.3, 0.4, 0.5};
  const bool fix[] = {false, true, false, false, false, false};
  {
    // AO and LS on the last date: the AO stays.  An LS on the span's first
    // date, an AO after the end and an MV are not added.
    Names nm{"ao1995.dec", "ls1995.dec", "ls1991.jan", "ao1996.jan", "mv1992.jan"};
    // The 72 periods count from 1990.Jan, not from the span's start, so the last date is 1995.Dec.
    addots(coef.data(), nm.ptrs.data(), nm.n, fix, nm.list, 72, false);
    ASSERT_FALSE(runctl.errflg);
    EXPECT_EQ(cols(), Strs{"ao1995.dec"});
    EXPECT_DOUBLE_EQ(rgmnum.regcof[1], 0.1);
    EXPECT_TRUE(rgmdsc.colfix[1]);
  }
  {
    SetUp();
    estopt.sbeg = {1990, 1};
    estopt.spnidx = 13;
    Names nm{"tc1995.dec", "ls1995.dec", "ao1991.jan"};
    addots(coef.data(), nm.ptrs.data(), nm.n, fix, nm.list, 72, true);
    // The AO is third in the list but lands in column 1. Its own flag, fix[3], is false, so the
    // fixed flag checked next comes from the final argument, true.
    EXPECT_EQ(cols(), (Strs{"ao1991.jan", "tc1995.dec"}));
    // Entries not fixed take the default.
    EXPECT_TRUE(rgmdsc.colfix[1]);
    // A name already there as a group title is not added twice.
    Names again{"ao1991.jan"};
    // No SetUp() here: the two columns added above must still be in the model.
    addots(coef.data(), again.ptrs.data(), again.n, fix, again.list, 72, false);
    EXPECT_EQ(rgmdsc.nb, 2);
  }
}

TEST_F(Calnam, LeapYearBecomesLengthOfPeriod) {
  const Date d{1990, 1};
  adrgef(0.5, "Leap Year", "Leap Year", 7, true, false);
  addlom(d, 2, 12, 3);
  lomrgm();
  ASSERT_FALSE(runctl.errflg);
  EXPECT_EQ(cols(), (Strs{"Length-of-Month", "Length-of-Month I"}));
  EXPECT_EQ(codes(), (std::vector<int>{5, 22}));
  EXPECT_EQ(groups(), (Strs{"Length-of-Month", "Length-of-Month (before 1990.Jan)"}));
  EXPECT_DOUBLE_EQ(rgmnum.regcof[1], 0.5);
  EXPECT_TRUE(rgmdsc.colfix[1]);

  SetUp();
  // lomrgm goes by the period in force when it runs: the same type 7 column becomes code 6 here
  // and code 5 in the monthly case.
  rgmdsc.sp = 4;
  adrgef(DNOTST, "Leap Year", "Leap Year", 7, false, false);
  lomrgm();
  EXPECT_EQ(cols(), Strs{"Length-of-Quarter"});
  EXPECT_EQ(codes(), std::vector<int>{6});
}

}  // namespace
