// Regression variables by name: predefined regressors, outliers, changes
// of regime, and the outliers regrouped in time order.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/runrec.h"
#include "hvlimits.h"
#include "input/argval.h"
#include "input/gtinpt.h"
#include "input/lexst.h"
#include "input/predrg.h"
#include "rdrfix.h"
#include "records/optrec.h"
#include "records/rgmodel.h"
#include "regarima/rgvars.h"

namespace {

using namespace hv;

// Feeds the text of a variables value to gtrgvn and checks what it leaves in the shared rgmdsc
// store: column names, group titles and type codes, or the message of a refusal. Each case takes
// the same path: series() resets the store and sets period, series type and span, read() opens the
// text and parses it, and columns(), groups() and codes() then list the store. The order matters,
// since read() uses the begin date and length that series() saved. The last test goes one step
// further and runs regusr() on the columns that read() built.
class Variables : public hvtest::ReaderTest {
 protected:
  void SetUp() override {
    ReaderTest::SetUp();
    set_defaults();
  }
  // A series of nobs observations from begin, sp periods a year, flow.
  void series(Date begin, int sp, int nobs, int sertyp = 1) {
    // The cases of one table share a fixture object, so the store is reset here as well as in
    // SetUp; otherwise columns of the previous case could still be counted. The reset comes before
    // the period and type so that it cannot undo them.
    set_defaults();
    rgmdsc.sp = sp;
    rgmdsc.sertyp = sertyp;
    beg_ = begin;
    nobs_ = nobs;
  }
  // Read the variables value text; true when accepted.
  bool read(const std::string& text) {
    // The extra word marks where the value ends: after a clean read the current token must be
    // "next", which shows that the reader took neither too little nor too much.
    open(text + " next");
    Date end{};
    // Both flags start true and the reader clears them. The result of read() is inok; the final
    // state of ok is not looked at.
    bool ok = true, inok = true;
    bool ltd = false, lhol = false, llom = false, llpy = false;
    gtrgvn(beg_, end, nobs_, true, true, false, ltd, lhol, llom, llpy, ok, inok);
    next_ = std::string(toktext());
    return inok;
  }
  // The store counts columns from 1, so the loop runs from 1 to nb inclusive, and an empty model
  // gives an empty list.
  std::vector<std::string> columns() const {
    std::vector<std::string> v;
    for (int i = 1; i <= rgmdsc.nb; ++i) v.emplace_back(column_name(i));
    return v;
  }
  std::vector<std::string> groups() const {
    std::vector<std::string> v;
    for (int g = 1; g <= rgmdsc.ngrp; ++g) v.emplace_back(group_title(g));
    return v;
  }
  // Element i - 1 of the result is the type code of column i, because coltyp is read from index 1.
  std::vector<int> codes() const {
    std::vector<int> v;
    for (int i = 1; i <= rgmdsc.nb; ++i) v.push_back(rgmdsc.coltyp[static_cast<std::size_t>(i)]);
    return v;
  }
  Date beg_{1985, 1};
  int nobs_ = 120;
  std::string next_;
};

using Strs = std::vector<std::string>;

// An accepted value must give exactly these columns and groups in this order. Monthly cases span
// 1985.1 to 2004.12 (240 months), so the outlier and ramp dates used below lie inside the series.
TEST_F(Variables, KeywordsAndOutliersMakeTheirColumns) {
  struct Case {
    const char* text;
    int sp;
    Strs cols;
    Strs grps;
  };
  // Seasonal effects take one column less than the period: 3 for quarters, 11 for months. In
  // sincos[1 6] term 6 has a cosine only, since sin(2pi*6t/12) = sin(pi*t) is zero at every whole
  // t. The aos range becomes one column and one group for each month it covers.
  const Case cases[] = {
      {"const", 12, {"Constant"}, {"Constant"}},
      {"seasonal", 4, {"1st", "2nd", "3rd"}, {"Seasonal"}},
      {"seasonal", 12, {"Jan", "Feb", "Mar", "Apr", "May", "Jun", "Jul", "Aug", "Sep", "Oct", "Nov"},
       {"Seasonal"}},
      {"sincos[1 6]", 12, {"cos(2pi*1t/12)", "sin(2pi*1t/12)", "cos(2pi*6t/12)"},
       {"Trigonometric Seasonal"}},
      {"td", 12, {"Mon", "Tue", "Wed", "Thu", "Fri", "Sat", "Leap Year"},
       {"Trading Day", "Leap Year"}},
      {"tdnolpyear", 12, {"Mon", "Tue", "Wed", "Thu", "Fri", "Sat"}, {"Trading Day"}},
      {"td1coef", 12, {"Weekday", "Leap Year"}, {"1-Coefficient Trading Day", "Leap Year"}},
      {"lom", 4, {"Length-of-Quarter"}, {"Length-of-Quarter"}},
      {"(lom lpyear)", 12, {}, {}},  // refused below
      {"easter[8]", 12, {"Easter[8]"}, {"Easter"}},
      {"sceaster[8]", 12, {"RaviDuzOrezad[8]"}, {"RaviDuzOrezad"}},
      {"labor[8]", 12, {"Labor[8]"}, {"Labor[8]"}},
      {"thank[-3]", 12, {"Thanksgiving[-3]"}, {"Thanksgiving[-3]"}},
      {"ao1985.jan", 12, {"AO1985.jan"}, {"AO1985.jan"}},
      {"rp1990.jan-1991.jan", 12, {"Rp1990.jan-1991.jan"}, {"Rp1990.jan-1991.jan"}},
      {"aos1990.jan-1990.mar", 12, {"AO1990.Jan", "AO1990.Feb", "AO1990.Mar"},
       {"AO1990.Jan", "AO1990.Feb", "AO1990.Mar"}},
      {"tdstock[31]", 12, {"Mon", "Tue", "Wed", "Thu", "Fri", "Sat"}, {"Stock Trading Day[31]"}},
      // Outliers and regimes keep what was typed.
      {"(td ao1990.jan ls1998.jun)", 12,
       {"Mon", "Tue", "Wed", "Thu", "Fri", "Sat", "Leap Year", "AO1990.jan", "LS1998.jun"},
       {"Trading Day", "Leap Year", "AO1990.jan", "LS1998.jun"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    // A name containing "stock" gets series type 2, the others type 1, because trading day
    // regressors for flows are refused on a stock series.
    series({1985, 1}, c.sp, 240, std::string(c.text).find("stock") != std::string::npos ? 2 : 1);
    const bool ok = read(c.text);
    // In this table an empty column list stands for a value that must be refused, so the checks of
    // the store are skipped.
    if (c.cols.empty()) {
      EXPECT_FALSE(ok);
      continue;
    }
    EXPECT_TRUE(ok) << scr_since();
    EXPECT_EQ(columns(), c.cols);
    EXPECT_EQ(groups(), c.grps);
    EXPECT_EQ(next_, "next");
    EXPECT_FALSE(runctl.errflg);
    uclose(INUNIT);
  }
}

// The number and place of the slashes choose which regimes are made. Columns before the date get
// the suffix I, those after it II, and the date goes into the group title.
TEST_F(Variables, RegimesSplitTheirRegressor) {
  struct Case {
    const char* text;
    Strs cols;
    Strs grps;
    std::vector<int> codes;
  };
  // The codes tell the regimes apart where names alone might not: a plain trading day column has
  // 4, its early regime 21 and its late regime 32, while the early leap year has 24. In the third
  // case the first six columns keep code 4 although their group is retitled.
  const Case cases[] = {
      // Kind 1, td not there before: replaced by its "before" regime, the
      // leap year too.
      {"td/1990.jan/",
       {"Mon I", "Tue I", "Wed I", "Thu I", "Fri I", "Sat I", "Leap Year I"},
       {"Trading Day (before 1990.Jan)", "Leap Year (before 1990.Jan)"},
       {21, 21, 21, 21, 21, 21, 24}},
      // Kind 2: both regimes.
      {"tdnolpyear//1990.jan/",
       {"Mon I", "Tue I", "Wed I", "Thu I", "Fri I", "Sat I", "Mon II", "Tue II", "Wed II",
        "Thu II", "Fri II", "Sat II"},
       {"Trading Day (before 1990.Jan)", "Trading Day (starting 1990.Jan)"},
       {21, 21, 21, 21, 21, 21, 32, 32, 32, 32, 32, 32}},
      // Kind -1 after a plain td: kept, retitled, and the "change for after"
      // columns added.
      {"(tdnolpyear tdnolpyear//1990.jan)",
       {"Mon", "Tue", "Wed", "Thu", "Fri", "Sat", "Mon II", "Tue II", "Wed II", "Thu II",
        "Fri II", "Sat II"},
       {"Trading Day (before 1990.Jan)", "Trading Day (change for after 1990.Jan)"},
       {4, 4, 4, 4, 4, 4, 32, 32, 32, 32, 32, 32}},
      // Kind 0 on seasonal effects: the plain group is kept as "(after D)".
      {"seasonal/1990.jan",
       {},
       {"Seasonal (after 1990.Jan)", "Seasonal (change for before 1990.Jan)"},
       {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    series({1985, 1}, 12, 240);
    EXPECT_TRUE(read(c.text)) << scr_since();
    // Here an empty list means that the columns are not compared, unlike in the table of keywords,
    // where it means a refusal. The same holds for the codes.
    if (!c.cols.empty()) {
      EXPECT_EQ(columns(), c.cols);
    }
    EXPECT_EQ(groups(), c.grps);
    if (!c.codes.empty()) {
      EXPECT_EQ(codes(), c.codes);
    }
    EXPECT_EQ(next_, "next");
    uclose(INUNIT);
  }
}

// The refusals of names and their arguments, each reported as written.
TEST_F(Variables, RefusalsAreReported) {
  // The period, begin date and series type vary by case because several refusals depend on the
  // series and not on the text: the same "td" is refused for a stock series, for a start in 1700
  // and for a period of 6.
  struct Case {
    const char* text;
    int sp;
    Date begin;
    int sertyp;
    const char* msg;
  };
  // With 120 months from 1985.1 the series ends at 1994.12, so 2010.jan lies past the end, while
  // 1985.jan is the first observation and leaves nothing before a change of regime. Window limits
  // are tried just outside their range, such as 26 for a maximum of 25.
  const Case cases[] = {
      {"seasonal", 1, {1985, 0}, 1, "Seasonal effects with nonseasonal data."},
      {"(seasonal seasonal)", 12, {1985, 1}, 1, "Already have seasonal effects or seasonal difference."},
      {"easter[26]", 12, {1985, 1}, 1, "The Easter window must be from 0 to 25."},
      {"easter", 12, {1985, 1}, 1, "Must specify the Easter window length explicitly"},
      {"sceaster[0]", 12, {1985, 1}, 1, "The Statistics Canada Easter window must be from 1 to 24."},
      {"thank[0]", 12, {1985, 1}, 1, "The Thanksgiving day window must be from -8 to 17 (excluding 0)"},
      {"labor[8]", 4, {1985, 1}, 1, "Need monthly data for a Labor Day effect"},
      {"ls1985.jan", 12, {1985, 1}, 1, "Not within series"},
      {"xx1990.jan", 12, {1985, 1}, 1, "Regression variable name \"xx1990.jan\" not found"},
      {"rp1990.jun-1990.jan", 12, {1985, 1}, 1, "Beginning and end of ramp reversed"},
      {"(td lpyear)", 12, {1985, 1}, 1,
       "Can't add a length of month, quarter, or leap year variable when using"},
      {"(lom lpyear)", 12, {1985, 1}, 1,
       "Can't add a leap year variable when using the length of month"},
      {"(td td)", 12, {1985, 1}, 1, "Already have trading day effects."},
      {"td", 12, {1985, 1}, 2, "Cannot use flow trading day regressors for stock series."},
      {"td", 12, {1700, 1}, 1, "No trading variables before 1776.  Try including the century in"},
      {"td", 6, {1985, 1}, 1, " Need monthly or quarterly data for trading day"},
      {"td/1985.jan/", 12, {1985, 1}, 1, "Date given for change of regime not within the series."},
      {"td/2010.jan/", 12, {1985, 1}, 1, "Date given for change of regime not within the series."},
      {"td/x/", 12, {1985, 1}, 1, "Expected a date not \"x\""},
      {"sincos[7]", 12, {1985, 1}, 1, "ERROR: Cannot have a sin-cos variable pair with,"},
      {"sincos", 12, {1985, 1}, 1, "Must specify the sine-cosine term explicitly."},
      {"tdstock[32]", 12, {1985, 1}, 2, "Stock TD sample day must be (1:31)"},
      {"(td,,easter[8])", 12, {1985, 1}, 1, "Found a NULL value; check your commas."},
      {"(td 3)", 12, {1985, 1}, 1, "Expected regression variable name or \")\" but found \"3\""},
      {"3", 12, {1985, 1}, 1, "Expected regression variable name or \"(\" but found \"3\""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    series(c.begin, c.sp, 120, c.sertyp);
    EXPECT_FALSE(read(c.text));
    EXPECT_TRUE(said(c.msg)) << scr_since();
    // A refusal is passed back through inok; errflg must stay clear, so that a caller can go on
    // reading.
    EXPECT_FALSE(runctl.errflg);
    uclose(INUNIT);
  }
}

// Outliers named between other effects and out of date order end up in one
// block in time order, their initial values still theirs.
TEST_F(Variables, OutliersAreGatheredInTimeOrder) {
  // Forty quarters from 1995.1 end at 2004.4, so both outlier dates lie inside the series.
  series({1995, 1}, 4, 40);
  ASSERT_TRUE(read("(ls2001.3 td ao1999.3)"));
  // One level shift, six trading day columns, the leap year that td brings and one additive
  // outlier make nine.
  ASSERT_EQ(rgmdsc.nb, 9);
  rgmnum.regcof[9] = 0.25;  // ao1999.3, the last column
  rgmdsc.colfix[9] = true;
  regusr();
  ASSERT_FALSE(runctl.errflg);
  // The earlier 1999.3 now stands before 2001.3, and both precede trading day, where the first
  // outlier was typed.
  EXPECT_EQ(groups(), (Strs{"AO1999.3", "LS2001.3", "Trading Day", "Leap Year"}));
  // The value set on column 9 must have travelled with its outlier to column 1, and so must the
  // fixed flag and the type code. Moving the names alone would attach estimates to the wrong
  // regressors.
  EXPECT_DOUBLE_EQ(rgmnum.regcof[1], 0.25);
  EXPECT_TRUE(rgmdsc.colfix[1]);
  EXPECT_EQ(codes().front(), 13);

  // Already together and in order: unchanged.
  uclose(INUNIT);
  series({1995, 1}, 4, 40);
  ASSERT_TRUE(read("(td ao1999.3 ls2001.3)"));
  // The titles are copied into strings of their own, so the list still shows the old order after
  // regusr() has worked on the store.
  const Strs before = groups();
  regusr();
  EXPECT_EQ(groups(), before);
}

}  // namespace
