// Dates and spans: adding and counting periods, span membership, validity,
// date labels and outlier names.
#include <gtest/gtest.h>

#include <string>

#include "capture.h"
#include "core/dates.h"
#include "core/runrec.h"
#include <array>

namespace {

using namespace hv;

// Both fields are compared, so a result with the right period in the wrong year still counts as
// different.
bool same(const Date& a, const Date& b) { return a.year == b.year && a.period == b.period; }

// The sentinel lies far below the years and periods used in the cases here, so a date that was
// never assigned cannot be mistaken for a computed one.
TEST(Date, StartsUnset) {
  Date d;
  EXPECT_EQ(d.year, -32767);
  EXPECT_EQ(d.period, -32767);
}

// Periods run from 1 to sp and carry into the year: 1990.11 plus 3 at sp 12 is period 14, which is
// 1991.2. Going back, -3.2 less 9 quarters is period -7, two years short of 1, which gives -5.1.
// Year 0 is an ordinary year between -1 and 1. With sp 1 the count goes straight to the year and
// the period comes back as 0, whatever it was before.
TEST(Addate, AddsPeriods) {
  struct Case {
    Date d;
    int sp, n;
    Date want;
  } cases[] = {
      {{1990, 11}, 12, 3, {1991, 2}},   {{1991, 1}, 12, -1, {1990, 12}},
      {{1990, 12}, 12, 0, {1990, 12}},  {{1991, 3}, 4, -3, {1990, 4}},
      {{0, 1}, 12, -1, {-1, 12}},       {{1990, 0}, 1, 2, {1992, 0}},
      {{1990, 1}, 1, 0, {1990, 0}},     {{1990, 1}, 12, 24, {1992, 1}},
      {{1990, 1}, 12, -25, {1987, 12}}, {{-1, 12}, 12, 1, {0, 1}},
      {{-3, 2}, 4, -9, {-5, 1}},        {{2000, 24}, 24, 1, {2001, 1}},
      {{1990, 5}, 6, -4, {1990, 1}},    {{1990, 5}, 6, -5, {1989, 6}},
  };
  for (const Case& c : cases) {
    // A fresh unset date for each case means that a field addate fails to write shows up as -32767
    // instead of keeping the answer of the case before.
    Date got;
    addate(c.d, c.sp, c.n, got);
    EXPECT_TRUE(same(got, c.want)) << c.d.year << "." << c.d.period << " sp " << c.sp << " + "
                                   << c.n << " gave " << got.year << "." << got.period;
  }
}

// The output is a reference to the input here, so addate must read both fields of the input before
// it relies on a stored result. Callers can then step a date in place.
TEST(Addate, ResultMayBeTheInput) {
  Date d{1990, 11};
  addate(d, 12, 3, d);
  EXPECT_TRUE(same(d, Date{1991, 2}));
}

// The result is the first date minus the second, signed: 1991.2 against 1990.11 is 12 * 1 + 2 - 11
// = 3, and swapping the two gives -3.
TEST(Dtdiff, CountsPeriods) {
  int n = 0;
  dtdiff({1991, 2}, {1990, 11}, 12, n);
  EXPECT_EQ(n, 3);
  dtdiff({1990, 11}, {1991, 2}, 12, n);
  EXPECT_EQ(n, -3);
  dtdiff({1992, 7}, {1990, 0}, 1, n);  // periods ignored for annual series
  EXPECT_EQ(n, 2);
}

// dtdiff(addate(d, n), d) = n, and the result is a valid date whenever d
// is, over many dates and offsets for each period length.
TEST(Dates, AddThenCountRoundTrips) {
  for (int sp : {1, 2, 4, 6, 12, 24}) {
    // An annual date has the single period 0, so the loop over periods runs once for sp 1 and over
    // 1 .. sp otherwise.
    int p0 = sp == 1 ? 0 : 1;
    int p1 = sp == 1 ? 0 : sp;
    for (int year : {-3, -1, 0, 1, 7, 1899, 1990, 2023}) {
      for (int per = p0; per <= p1; ++per) {
        Date d{year, per};
        // The offsets reach a little over three years each way, -41 .. 41 for monthly data, so the
        // carry into the year is exercised several times over in both directions, also across year
        // 0.
        for (int n = -3 * sp - 5; n <= 3 * sp + 5; ++n) {
          Date e;
          addate(d, sp, n, e);
          int back = 0;
          dtdiff(e, d, sp, back);
          // The assertions here are fatal ones: a broken carry would otherwise repeat its failure
          // over thousands of combinations.
          ASSERT_EQ(back, n) << year << "." << per << " sp " << sp << " n " << n;
          if (sp > 1) {
            ASSERT_GE(e.period, 1);
            ASSERT_LE(e.period, sp);
          } else {
            ASSERT_EQ(e.period, 0);
          }
          // Adding back the negative returns to the start.
          Date f;
          addate(e, sp, -n, f);
          ASSERT_TRUE(same(f, d));
        }
      }
    }
  }
}

// The first date and count give the outer span, the second pair the inner one, and the last
// argument is the period length. Here 24 months from 1990.1 end at 1991.12, so one month from
// there fits and two do not. Identical spans count as inside, an inner length of 0 is refused, and
// an inner start before the outer one fails even when its length would fit.
TEST(Inspan, PeriodsWithinTheSpan) {
  EXPECT_TRUE(inspan({1990, 1}, 24, {1991, 12}, 1, 12));
  EXPECT_FALSE(inspan({1990, 1}, 24, {1991, 12}, 2, 12));
  EXPECT_FALSE(inspan({1990, 1}, 24, {1991, 12}, 0, 12));
  EXPECT_FALSE(inspan({1990, 2}, 24, {1990, 1}, 1, 12));
  EXPECT_TRUE(inspan({1990, 1}, 24, {1990, 1}, 24, 12));
  EXPECT_TRUE(inspan({1990, 0}, 5, {1994, 0}, 1, 1));
  EXPECT_FALSE(inspan({1990, 0}, 5, {1995, 0}, 1, 1));
}

// For sp above 1 the period must lie in 1 .. sp, so 5 is refused for quarterly data. For sp 1 the
// period is not judged and 1990 with period 7 passes, while the year is still checked. The largest
// int as a year must be refused without trouble from its size.
TEST(Dtokay, ValidDates) {
  struct Case {
    Date d;
    int sp;
    bool ok;
  } cases[] = {
      {{1990, 13}, 12, false}, {{1990, 0}, 12, false}, {{1990, 12}, 12, true}, {{1990, 0}, 1, true},
      {{1990, 7}, 1, true},    {{-1, 1}, 12, false},   {{-1, 0}, 1, false},    {{0, 4}, 4, true},
      {{1990, 5}, 4, false},   {{1990, 24}, 24, true},
      // The years a date may have: 1 to 9999, and 0 for the fixed-period
      // form of a span.
      {{9999, 12}, 12, true},  {{10000, 1}, 12, false}, {{10000, 0}, 1, false},
      {{2147483647, 0}, 1, false}, {{1, 1}, 4, true},
  };
  for (const Case& c : cases)
    EXPECT_EQ(dtokay(c.d, c.sp), c.ok) << c.d.year << "." << c.d.period << " sp " << c.sp;
}

// The screen and err texts read in these tests come from the base class, which lets a test check
// both the label and the messages.
class Labels : public hvtest::MessageTest {};

// Monthly dates get a three-letter month name, other period lengths the plain number, and annual
// dates the year with no point.
TEST_F(Labels, DateLabels) {
  struct Case {
    Date d;
    int sp;
    const char* label;
  } cases[] = {
      {{1990, 1}, 12, "1990.Jan"}, {{1990, 12}, 12, "1990.Dec"}, {{1990, 3}, 4, "1990.3"},
      {{1990, 10}, 24, "1990.10"}, {{1990, 0}, 1, "1990"},       {{1990, 2}, 2, "1990.2"},
      {{0, 6}, 6, "0.6"},
  };
  for (const Case& c : cases) {
    // The filler is a character no label contains, so a write past the end of the label would be
    // seen.
    std::string s(12, '#');
    int nchr = -1;
    datlbl(c.d, c.sp, s, nchr);
    std::string want = c.label;
    EXPECT_EQ(nchr, static_cast<int>(want.size())) << want;
    EXPECT_EQ(s, want + std::string(12 - want.size(), '#'));  // nothing after the label changes
  }
  EXPECT_FALSE(runctl.errflg);
}

// Three characters cannot hold the four digits of the year. This is a fatal error and the count
// comes back as 0, unlike a month name cut short, which is accepted.
TEST_F(Labels, LabelThatDoesNotFitFails) {
  std::string s(3, ' ');
  int nchr = -1;
  datlbl({1990, 1}, 12, s, nchr);
  EXPECT_TRUE(runctl.errflg);
  EXPECT_EQ(nchr, 0);
  EXPECT_NE(screen.text().find("Error:  Can't write 1990 in 3 spaces"), std::string::npos);
}

// What the labeller handles rather than refuses: a monthly period outside
// 1 .. 12 is written as its number, and the point and the month letters
// stop where the text ends (the year fitted).
TEST_F(Labels, HandledEdges) {
  struct Case {
    Date d;
    int size;
    const char* text;
    int nchr;
  } cases[] = {
      {{1990, 13}, 10, "1990.13   ", 7},
      {{1990, 0}, 10, "1990.0    ", 6},
      {{1990, 1}, 6, "1990.J", 6},
      {{1990, 1}, 4, "1990", 4},
  };
  // The last two cases mark the boundary: with six characters the month is cut to its first
  // letter, and with four the year stands alone. In each the count is that of the characters
  // written.
  for (const Case& c : cases) {
    std::string s(static_cast<std::size_t>(c.size), ' ');
    int nchr = -1;
    datlbl(c.d, 12, s, nchr);
    EXPECT_EQ(s, c.text);
    EXPECT_EQ(nchr, c.nchr) << c.text;
  }
  EXPECT_FALSE(runctl.errflg);
  EXPECT_EQ(screen.text(), "");
}

// Observation numbers count from 1 at the beginning date, so 27 from 1990.Jan is 26 months later,
// 1992.Mar. The second number matters for type 5, whose name carries both ends; the other cases
// pass 0 for it.
TEST_F(Labels, OutlierNames) {
  struct Case {
    int itype, iobs, iobs2;
    Date beg;
    int sp;
    const char* name;
  } cases[] = {
      {1, 5, 0, {1990, 1}, 12, "AO1990.May"},
      {2, 27, 0, {1990, 1}, 12, "LS1992.Mar"},
      {3, 1, 0, {1990, 3}, 4, "TC1990.3"},
      {4, 2, 0, {1990, 12}, 12, "SO1991.Jan"},
      {5, 1, 13, {1990, 1}, 12, "Rp1990.Jan-1991.Jan"},
      {6, 3, 0, {1990, 0}, 1, "MV1992"},
      {5, 2, 4, {1990, 0}, 1, "Rp1991-1993"},
  };
  for (const Case& c : cases) {
    // The filler must be gone afterwards: wrtotl blanks the rest of the text, whereas datlbl
    // leaves it as it was.
    std::string s(24, '#');
    int nchr = -1;
    wrtotl(c.itype, c.iobs, c.iobs2, c.beg, c.sp, s, nchr);
    std::string want = c.name;
    EXPECT_EQ(nchr, static_cast<int>(want.size())) << want;
    EXPECT_EQ(s, want + std::string(24 - want.size(), ' '));  // blank-filled
  }
  EXPECT_FALSE(runctl.errflg);
  EXPECT_EQ(screen.text(), "");
}

// Type 7 is one past the last type named in the cases above. The message still gives the date of
// the observation, and the same text goes to the screen and to the error unit.
TEST_F(Labels, InvalidOutlierType) {
  std::string s(16, ' ');
  int nchr = 0;
  wrtotl(7, 1, 1, {1990, 1}, 12, s, nchr);
  EXPECT_TRUE(runctl.errflg);
  const char* want = "\n ERROR: Invalid outlier type,    7, 1990.Jan.\n";
  EXPECT_EQ(screen.text(), want);
  EXPECT_EQ(err.text(), want);
}

// Two letters of the type leave three of the five places for the date, so the error is the one the
// date labeller gives for a year that does not fit.
TEST_F(Labels, OutlierNameThatDoesNotFit) {
  std::string s(5, ' ');
  int nchr = 0;
  wrtotl(1, 1, 1, {1990, 1}, 12, s, nchr);  // room 3 from position 3
  EXPECT_TRUE(runctl.errflg);
  EXPECT_NE(screen.text().find("Error:  Can't write 1990 in 3 spaces"), std::string::npos);
}

}  // namespace
