// The saved model file, written from models set up in the store.  The
// expected lines come from the file's layout: " regression{" and
// "  variables=(", entry lines after three blanks, closing lines "     )",
// setting lines after two blanks, sub-entry keywords after eight blanks,
// coefficients in e24.10 after four blanks with an "f" behind a fixed
// one, " }", then an empty line, " arima{model=", the model text after
// two blanks, the ar and ma lists and " }".  User data lines hold at most
// four values, each e23.15 (the save format's width + 1, its decimals),
// from column 5.
#include <string>
#include <vector>

#include "core/runrec.h"
#include "core/strlst.h"
#include "hvlimits.h"
#include "records/optrec.h"
#include "records/rgmodel.h"
#include "records/serarr.h"
#include "regarima/armops.h"
#include "results/savmdl.h"
#include "savfix.h"

namespace {

using namespace hv;
using Lines = std::vector<std::string>;

// A coefficient line: the value right-aligned in columns 5 to 28.
std::string b(const std::string& v, bool fixed = false) {
  // Four blanks and e24.10 make 28 columns: "-0.2500000000E+00" has 17 characters and gets 11
  // blanks in front. The text may not be longer than 28, as the unsigned subtraction would wrap.
  // The "f" of a fixed coefficient stands in column 29, outside the number's field.
  return std::string(28 - v.size(), ' ') + v + (fixed ? "f" : "");
}
// Closes the lists of the regression spec. The ar and ma lists close two columns further left,
// with "   )", so ma_spec spells that line out.
const std::string CLOSE = "     )";

// One regression group as the store keeps it: its title, the type code that every column of the
// group gets, and the column names in order.
struct Grp {
  std::string title;
  int type;
  std::vector<std::string> cols;
};

// Tests fill the global model records through groups and ma_model, then call run, which writes the
// file and returns its lines. Coefficients, fixed flags and regmat are changed after the groups
// exist, because group sets a coefficient and its flag for each column it adds.
class Savmdl : public savfix::SaveTest {
 protected:
  void SetUp() override {
    SaveTest::SetUp();
    clrarm();
    trnopt.trnfun = 4;  // no transformation, as the reader leaves it
  }
  // Add a group of columns; every coefficient is 0.5, not fixed.
  static void group(const Grp& g) {
    // Appends to the counts already in the store, so a second call adds a second group behind the
    // first.
    Rgmdsc& m = rgmdsc;
    addstr(g.title, PGRP, m.gttchr, m.gttptr.data(), m.ngttl);
    for (const std::string& c : g.cols) {
      addstr(c, PB, m.colchr, m.colptr.data(), m.ncolnm);
      // Columns count from 1. nb has to rise in step with the name count ncolnm that addstr keeps,
      // or names and coefficients would no longer belong together.
      const auto k = static_cast<std::size_t>(++m.nb);
      m.coltyp[k] = g.type;
      rgmnum.regcof[k] = 0.5;
      m.colfix[k] = false;
    }
    // Points one past the group's last column, which is where the next group starts: after six day
    // columns added first, grpptr[1] is 7.
    m.grpptr[static_cast<std::size_t>(++m.ngrp)] = m.nb + 1;
    // The row length of regmat, one more than the number of regressors. Tests that fill regmat
    // need it as their stride.
    m.ncxy = m.nb + 1;
  }
  // List order is column order, and the tests rely on it when they address a coefficient by
  // number.
  static void groups(const std::vector<Grp>& gs) {
    for (const Grp& g : gs) group(g);
  }
  // The model (0 1 1) with its MA coefficient -0.25.
  static void ma_model() {
    bool lok = true;
    // The six orders are the first factor's three, then the second's. With the second all zero,
    // the model text is "(0 1 1)" alone.
    setarm(0, 1, 1, 0, 0, 0, lok);
    // kptr[2] is the number of the first MA factor and fptr gives that factor's first coefficient
    // slot. Both hold numbers counted from 1 while fptr is indexed from 0, hence the -1. setarm
    // lays out these pointers, so it has to run first.
    rgmnum.armcof[static_cast<std::size_t>(rgmdsc.fptr[rgmdsc.kptr[2] - 1])] = -0.25;
  }
  // begxy becomes the start date of the user data, nrxy is the number of regmat rows to write, and
  // eastmn false brings "eastermeans=no". The flag is checked with EXPECT because gtest's ASSERT
  // macros do not work in a function that returns a value.
  Lines run(Date begxy = {1990, 1}, int nrxy = 0, bool eastmn = true) {
    savmdl(begxy, nrxy, eastmn);
    EXPECT_FALSE(runctl.errflg) << err.text();
    return lines("out.mdl");
  }
  // The variables entries of the file: the lines between "  variables=("
  // and its closing line.
  Lines variables(Date begxy = {1990, 1}) {
    const Lines all = run(begxy);
    Lines v;
    std::size_t i = 0;
    while (i < all.size() && all[i] != "  variables=(") ++i;
    // The first ++i steps over the heading. Without a heading i passes the end and the result is
    // empty, so a case that expects entries fails instead of reading out of range.
    for (++i; i < all.size() && all[i] != CLOSE; ++i) v.push_back(all[i]);
    return v;
  }
  static const Lines& ma_spec() {
    // Built on the first call and kept until the program ends, so the returned reference stays
    // valid. The empty first string is the blank line before the arima spec.
    static const Lines l = {"", " arima{model=", "  (0 1 1)", "   ma  =(",
                            b("-0.2500000000E+00"), "   )", " }"};
    return l;
  }
};

// Without regression columns the file is the arima spec alone, from its
// empty line on.
TEST_F(Savmdl, NoRegressorsGivesTheArimaSpecOnly) {
  ma_model();
  EXPECT_EQ(run(), ma_spec());
}

// The sequence of the whole file for trading day, one user regressor of
// usertype user and a pure moving-average model.
TEST_F(Savmdl, TradingDayAndOneUserRegressor) {
  // Lets td stand for the six days and the leap year together. With false the same two groups come
  // out as "tdnolpyear" and "lpyear".
  priadj.tdlpyr = true;
  // Gives columns 1 to 6 for the days, 7 for the leap year and 8 for strike.
  groups({{"Trading Day", 4, {"Mon", "Tue", "Wed", "Thu", "Fri", "Sat"}},
          {"Leap Year", 7, {"Leap Year"}},
          {"User-defined", 18, {"strike"}}});
  rgmnum.regcof[7] = 0.0;  // the leap year, carried by td
  rgmnum.regcof[8] = -1.5;
  rgmdsc.colfix[8] = true;
  // group does not touch this count, so a test that expects a usertype list sets it by hand to the
  // number of its user groups.
  rgefkd.nutyp = 1;
  // Rows lie one after the other, nine places each (eight regressors and one more). Column 8 is
  // therefore at 8, 17 and 26, with the values -0.5, 0.5 and 1.5.
  for (int t = 1; t <= 3; ++t) rgmnum.regmat[static_cast<std::size_t>((t - 1) * 9 + 8)] = t - 1.5;
  ma_model();
  // With a single user regressor each row of data fills a line of its own. The number starts at
  // column 5 with width 23, so the negative value has five blanks before it and the others six.
  Lines want = {" regression{", "  variables=(", "   td", CLOSE, "  user=(", "   strike", CLOSE,
                "  start=1990.Nov", "  data=(",
                "     -0.500000000000000E+00", "      0.500000000000000E+00",
                "      0.150000000000000E+01", CLOSE, "  usertype=(", "        user", CLOSE,
                "  b=("};
  for (int c = 1; c <= 6; ++c) want.push_back(b("0.5000000000E+00"));
  // The leap year keeps its place in the list although only "td" is named: td makes seven columns,
  // and without this value the coefficient of strike would be taken for the leap year's.
  want.push_back(b("0.0000000000E+00"));
  want.push_back(b("-0.1500000000E+01", true));
  for (const std::string& l : {CLOSE, std::string(" }")}) want.push_back(l);
  for (const std::string& l : ma_spec()) want.push_back(l);
  EXPECT_EQ(run({1990, 11}, 3), want);
}

// Only user regressors: the variables list is empty; their data rows hold
// four values a line from column 5 in the save number format, types in
// column order, and a user regressor whose name is no NAME is quoted.
TEST_F(Savmdl, OnlyUserRegressors) {
  // The data fields become 16 wide with 8 decimals. "0.10000000E+01" has 14 characters, so two
  // blanks part the values, and six precede the first on a line.
  savfmt.prec = 8;
  savfmt.width = 15;
  // Three groups but six user columns: usertype has one line for each column, so "user" appears
  // four times for the first group.
  groups({{"User-defined", 18, {"a", "b c", "d", "e"}},
          {"User-defined Leap Year", 60, {"f"}},
          {"User-defined Transitory", 65, {"g"}}});
  rgefkd.nutyp = 3;
  // A single row in which each value equals its column number, so a misplaced value shows at once.
  // Six values break into lines of four and two.
  for (int j = 1; j <= 6; ++j) rgmnum.regmat[static_cast<std::size_t>(j)] = j;
  ma_model();
  const Lines want = {" regression{", "  variables=(", CLOSE, "  user=(", "   a", "   \"b c\"",
                      "   d", "   e", "   f", "   g", CLOSE, "  start=1990.Jan", "  data=(",
                      "      0.10000000E+01  0.20000000E+01  0.30000000E+01  0.40000000E+01",
                      "      0.50000000E+01  0.60000000E+01",
                      CLOSE, "  usertype=(", "        user", "        user", "        user",
                      "        user", "        lpyear", "        transitory", CLOSE, "  b=(",
                      b("0.5000000000E+00"), b("0.5000000000E+00"), b("0.5000000000E+00"),
                      b("0.5000000000E+00"), b("0.5000000000E+00"), b("0.5000000000E+00"),
                      CLOSE, " }"};
  Lines got = run({1990, 1}, 1);
  // Drops the arima spec that follows, which other tests check. Should the file be too short, the
  // padding is empty strings and the comparison still fails.
  got.resize(want.size());
  EXPECT_EQ(got, want);
}

// A set of column groups and the variables entries they must be written as; tdlpyr decides whether
// a leap year group is absorbed into its trading day entry.
struct EntryCase {
  const char* what;
  bool tdlpyr;
  std::vector<Grp> groups;
  // Entries keep their three leading blanks, which do not count towards the limit of 72: "easter["
  // and 65 nines are exactly 72 characters.
  Lines entries;
};

class SavmdlEntries : public Savmdl, public ::testing::WithParamInterface<EntryCase> {};

TEST_P(SavmdlEntries, EachGroupAsItsKeyword) {
  const EntryCase& c = GetParam();
  priadj.tdlpyr = c.tdlpyr;
  groups(c.groups);
  ma_model();
  EXPECT_EQ(variables(), c.entries) << c.what;
}

const std::vector<std::string> DAYS = {"Mon", "Tue", "Wed", "Thu", "Fri", "Sat"};
// Names the day columns of a changed regime: " I" gives "Mon I" and so on for the part before the
// date, " II" for the part from the date on.
std::vector<std::string> days(const std::string& sfx) {
  std::vector<std::string> v;
  for (const std::string& d : DAYS) v.push_back(d + sfx);
  return v;
}

// Slashes tell the regimes apart: "/1990.Jan" is the plain group with its change for before,
// "/1990.Jan/" before only, "//1990.Jan" starting only, and "//1990.Jan/" both. A plain group with
// its change for after stays two entries. Companions merge even when a leap year group stands
// between them. A sequence type (113, 114) joins only consecutive dates of its own kind, so
// January to March make one "aos" entry while June alone is written as a simple "ao".
INSTANTIATE_TEST_SUITE_P(
    Cases, SavmdlEntries,
    ::testing::Values(
        EntryCase{"td carries its leap year", true,
                  {{"Trading Day", 4, DAYS}, {"Leap Year", 7, {"Leap Year"}}},
                  {"   td"}},
        EntryCase{"without it, tdnolpyear and lpyear", false,
                  {{"Trading Day", 4, DAYS}, {"Leap Year", 7, {"Leap Year"}}},
                  {"   tdnolpyear", "   lpyear"}},
        EntryCase{"one coefficient, length of month", false,
                  {{"1-Coefficient Trading Day", 41, {"Weekday"}},
                   {"Length-of-Month", 5, {"Length-of-Month"}}},
                  {"   td1nolpyear", "   lom"}},
        EntryCase{"plain with its change for before: one entry", false,
                  {{"Trading Day (after 1990.Jan)", 4, DAYS},
                   {"Trading Day (change for before 1990.Jan)", 21, days(" I")}},
                  {"   tdnolpyear/1990.Jan"}},
        EntryCase{"the same past the leap year td makes again", true,
                  {{"Trading Day (after 1990.Jan)", 4, DAYS},
                   {"Leap Year (after 1990.Jan)", 7, {"Leap Year"}},
                   {"Trading Day (change for before 1990.Jan)", 21, days(" I")},
                   {"Leap Year (change for before 1990.Jan)", 24, {"Leap Year I"}}},
                  {"   td/1990.Jan"}},
        EntryCase{"a leap year group between the two", false,
                  {{"Trading Day (after 1990.Jan)", 4, DAYS},
                   {"Leap Year", 7, {"Leap Year"}},
                   {"Trading Day (change for before 1990.Jan)", 21, days(" I")}},
                  {"   tdnolpyear/1990.Jan", "   lpyear"}},
        EntryCase{"before only", true,
                  {{"Trading Day (before 1990.Jan)", 21, days(" I")},
                   {"Leap Year (before 1990.Jan)", 24, {"Leap Year I"}}},
                  {"   td/1990.Jan/"}},
        EntryCase{"starting only", false,
                  {{"Trading Day (starting 1990.Jan)", 32, days(" II")}},
                  {"   tdnolpyear//1990.Jan"}},
        EntryCase{"before and starting: one entry", false,
                  {{"Trading Day (before 1990.Jan)", 21, days(" I")},
                   {"Trading Day (starting 1990.Jan)", 32, days(" II")}},
                  {"   tdnolpyear//1990.Jan/"}},
        EntryCase{"plain with its change for after", false,
                  {{"Trading Day (before 1990.Jan)", 4, DAYS},
                   {"Trading Day (change for after 1990.Jan)", 32, days(" II")}},
                  {"   tdnolpyear", "   tdnolpyear//1990.Jan"}},
        EntryCase{"one-coefficient companions merge too", true,
                  {{"1-Coefficient Trading Day (after 1990.Jan)", 41, {"Weekday"}},
                   {"1-Coefficient Trading Day (change for before 1990.Jan)", 42,
                    {"Weekday I"}}},
                  {"   td1coef/1990.Jan"}},
        EntryCase{"seasonal, stock trading day and its one-coefficient form", false,
                  {{"Seasonal (after 1992.Jan)", 2, {"Jan", "Feb"}},
                   {"Seasonal (change for before 1992.Jan)", 19, {"Jan I", "Feb I"}},
                   {"Stock Trading Day[31]", 8, DAYS},
                   {"1-Coefficient Stock Trading Day[15] (before 1991.Mar)", 47, {"Weekday I"}},
                   {"Stock Length-of-Month", 9, {"Stock Length-of-Month"}}},
                  {"   seasonal/1992.Jan", "   tdstock[31]", "   tdstock1coef[15]/1991.Mar/",
                   "   lomstock"}},
        EntryCase{"sine-cosine pairs in column order", false,
                  {{"Trigonometric Seasonal", 3,
                    {"cos(2pi*6t/12)", "cos(2pi*1t/12)", "sin(2pi*1t/12)", "cos(2pi*10t/24)",
                     "sin(2pi*10t/24)"}}},
                  {"   sincos[6,1,10]"}},
        EntryCase{"constant and holidays", false,
                  {{"Constant", 1, {"Constant"}},
                   {"Easter", 10, {"Easter[1]", "Easter[8]"}},
                   {"StockEaster", 27, {"StockEaster[8]"}},
                   {"RaviDuzOrezad", 29, {"RaviDuzOrezad[5]"}},
                   {"Labor[8]", 11, {"Labor[8]"}},
                   {"Thanksgiving[3]", 12, {"Thanksgiving[3]"}}},
                  {"   const", "   easter[1]", "   easter[8]", "   easterstock[8]", "   sceaster[5]",
                   "   labor[8]", "   thank[3]"}},
        EntryCase{"outliers; missing-value ones write nothing", false,
                  {{"AO1990.Mar", 13, {"AO1990.Mar"}},
                   {"Missing Value", 28, {"MV1990.Apr"}},
                   {"LS1990.Jun", 14, {"LS1990.Jun"}},
                   {"Rp1990.Jun-1990.Dec", 15, {"Rp1990.Jun-1990.Dec"}},
                   {"TC1991.Jan", 39, {"TC1991.Jan"}},
                   {"SO1991.Feb", 55, {"SO1991.Feb"}},
                   {"TL1991.Mar-1991.Jun", 54, {"TL1991.Mar-1991.Jun"}},
                   {"QI1991.Jun-1991.Dec", 44, {"QI1991.Jun-1991.Dec"}},
                   {"QD1992.Jan-1992.Jun", 45, {"QD1992.Jan-1992.Jun"}}},
                  {"   ao1990.Mar", "   ls1990.Jun", "   rp1990.Jun-1990.Dec", "   tc1991.Jan",
                   "   so1991.Feb", "   tl1991.Mar-1991.Jun", "   qi1991.Jun-1991.Dec",
                   "   qd1992.Jan-1992.Jun"}},
        EntryCase{"sequences: runs of consecutive members, a member alone", false,
                  {{"AO1991.Jan", 113, {"AO1991.Jan"}},
                   {"AO1991.Feb", 113, {"AO1991.Feb"}},
                   {"AO1991.Mar", 113, {"AO1991.Mar"}},
                   {"LS1991.Mar", 114, {"LS1991.Mar"}},
                   {"LS1991.Apr", 114, {"LS1991.Apr"}},
                   {"AO1991.Jun", 113, {"AO1991.Jun"}}},
                  {"   aos1991.Jan-1991.Mar", "   lss1991.Mar-1991.Apr", "   ao1991.Jun"}},
        EntryCase{"automatically identified outliers, one entry a column", false,
                  {{"AutoOutlier", 16, {"AO1993.Jan"}}, {"AutoOutlier LS", 17, {"LS1993.Feb"}},
                   {"AutoOutlier TC", 40, {"TC1993.Mar"}}},
                  {"   ao1993.Jan", "   ls1993.Feb", "   tc1993.Mar"}},
        EntryCase{"an entry longer than 72 characters is cut", false,
                  {{"Easter", 10, {"E[" + std::string(66, '9') + "]"}}},
                  {"   easter[" + std::string(65, '9')}}));

// The coefficients follow the columns the list makes again: a missing-value
// outlier's is left out, the user columns come last in column order.
TEST_F(Savmdl, CoefficientsInTheOrderTheReaderMakesTheColumns) {
  groups({{"AO1990.Mar", 13, {"AO1990.Mar"}},
          {"Missing Value", 28, {"MV1990.Apr"}},
          {"User-defined", 18, {"u1"}},
          {"User-defined Seasonal", 38, {"u2"}},
          {"AutoOutlier", 16, {"AO1993.Jan"}}});
  // Each coefficient carries its column number, so the written order can be read off the values:
  // 1, 5, 3, 4, with 2, the missing-value column, absent.
  for (int c = 1; c <= 5; ++c) rgmnum.regcof[static_cast<std::size_t>(c)] = c;
  rgmdsc.colfix[5] = true;
  ma_model();
  const Lines got = run({1990, 1}, 0);
  std::size_t i = 0;
  while (i < got.size() && got[i] != "  b=(") ++i;
  // Four coefficients and the closing line must follow the heading; otherwise the range below
  // would run past the end.
  ASSERT_LT(i + 5, got.size());
  // Takes in the closing line too, which proves that no fifth coefficient is written.
  const Lines bl(got.begin() + static_cast<long>(i) + 1, got.begin() + static_cast<long>(i) + 6);
  EXPECT_EQ(bl, (Lines{b("0.1000000000E+01"), b("0.5000000000E+01", true), b("0.3000000000E+01"),
                       b("0.4000000000E+01"), CLOSE}));
}

struct SettingCase {
  const char* what;
  int sp;
  double tcrate;
  bool eastmn;
  std::vector<int> noapply;  // rgefkd kinds set to -1
  Lines settings;            // the lines after the b list's closing line
};

class SavmdlSettings : public Savmdl, public ::testing::WithParamInterface<SettingCase> {};

TEST_P(SavmdlSettings, AfterTheCoefficients) {
  const SettingCase& c = GetParam();
  rgmdsc.sp = c.sp;
  rgmdsc.tcrate = c.tcrate;
  // The kinds are stored by index, so the order in which a case names them has no effect on the
  // file.
  for (int k : c.noapply) rgefkd.kind[static_cast<std::size_t>(k)] = -1;
  // One column is needed for a regression spec to be written at all, and it keeps the variables
  // and b lists at one line each.
  group({"Constant", 1, {"Constant"}});
  ma_model();
  const Lines got = run({1990, 1}, 0, c.eastmn);
  // Guards the iterators below, which reach four lines into the file.
  ASSERT_GE(got.size(), 4u);
  EXPECT_EQ(Lines(got.begin(), got.begin() + 4),
            (Lines{" regression{", "  variables=(", "   const", CLOSE}));
  // Up to the empty line before the arima spec.
  Lines body;
  // Starts right after the variables list, so the body covers a noapply list before the
  // coefficients, the b list itself, any settings after it and the closing " }".
  for (std::size_t i = 4; i < got.size() && !got[i].empty(); ++i) body.push_back(got[i]);
  EXPECT_EQ(body, c.settings) << c.what;
}

// The rate line appears for 0.343 with period 4, but not for 0.7 with period 12, nor for an unset
// rate. The noapply case sets nine kinds and gets eight keywords, since EKTRN writes none.
INSTANTIATE_TEST_SUITE_P(
    Cases, SavmdlSettings,
    ::testing::Values(
        SettingCase{"monthly default rate, Easter means: nothing more", 12, 0.7, true, {},
                    {"  b=(", b("0.5000000000E+00"), CLOSE, " }"}},
        SettingCase{"quarterly default rate", 4, 0.343, true, {},
                    {"  b=(", b("0.5000000000E+00"), CLOSE, "  tcrate=      0.343000", " }"}},
        SettingCase{"an unset rate is left to the reader", 2, DNOTST, true, {},
                    {"  b=(", b("0.5000000000E+00"), CLOSE, " }"}},
        SettingCase{"no Easter means", 12, 0.7, false, {},
                    {"  b=(", b("0.5000000000E+00"), CLOSE, "  eastermeans=no", " }"}},
        SettingCase{"noapply in keyword order", 12, 0.7, true,
                    {EKUSR, EKSEAS, EKHOL, EKSO, EKTC, EKLS, EKAO, EKTD, EKTRN},
                    {"  noapply=(", "        td", "        ao", "        ls", "        tc",
                     "        so", "        holiday", "        userseasonal", "        user", CLOSE,
                     "  b=(", b("0.5000000000E+00"), CLOSE, " }"}}));

// The arima spec lists the AR then the MA coefficients of every factor,
// fixed ones marked, and no differencing.
TEST_F(Savmdl, ArimaSpecWithFactorsOfBothKinds) {
  bool lok = true;
  // Two AR coefficients in the first factor and one MA coefficient in the second, so both lists
  // are written and the first has two lines.
  setarm(2, 1, 0, 0, 1, 1, lok);
  const Rgmdsc& m = rgmdsc;
  // Read after setarm has laid out the factors. The second AR coefficient is in the slot right
  // behind the first, hence ar + 1 below.
  const int ar = m.fptr[static_cast<std::size_t>(m.kptr[1] - 1)];
  const int ma = m.fptr[static_cast<std::size_t>(m.kptr[2] - 1)];
  rgmnum.armcof[static_cast<std::size_t>(ar)] = 0.75;
  rgmnum.armcof[static_cast<std::size_t>(ar + 1)] = -0.125;
  rgmdsc.armfix[static_cast<std::size_t>(ar + 1)] = true;
  rgmnum.armcof[static_cast<std::size_t>(ma)] = 0.5;
  EXPECT_EQ(run(), (Lines{"", " arima{model=", "  (2 1 0)(0 1 1)", "   ar  =(",
                          b("0.7500000000E+00"), b("-0.1250000000E+00", true), "   )",
                          "   ma  =(", b("0.5000000000E+00"), "   )", " }"}));
}

// A save file that cannot be opened ends the run.
TEST_F(Savmdl, UnopenableFileAborts) {
  base("missing/out");
  ma_model();
  // Called directly, because run expects the error flag to stay clear.
  savmdl({1990, 1}, 0, true);
  EXPECT_TRUE(runctl.errflg);
}

}  // namespace
