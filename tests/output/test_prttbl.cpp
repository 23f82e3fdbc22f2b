// The catalogue table printer (table), the compact year-by-period printer
// (prttbl) and their column headings, checked against golden files.
//
// How each golden file was checked (never copied from the program's
// output): every line was compared with the layout the printers must give,
// counting columns against the row templates, e.g. for the monthly
// template 13 with W 8 the year in columns 3-6, four blanks, six numbers of
// nine columns each (one blank and eight), then on the next line ten
// blanks, six more numbers, four blanks and the row total in ten columns;
// the headings end one column left of their numbers; the dash lines are
// one blank and (W + gap) x numbers-a-line + W + total gap + 12 characters;
// the summary values and the footer were worked out by hand from the
// series given here (noted at each case).
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <vector>
#include <string>

#include "capture.h"
#include "e2e_util.h"
#include "prtfix.h"
#include "output/tblprt.h"
#include "core/vecutl.h"

namespace {

using namespace hv;

class Printer : public prtfix::PrintTest {
 protected:
  void SetUp() override {
    PrintTest::SetUp();
    x.fill(0.0);
    vec.fill(DNOTST);
  }
  // Observations at positions i1 .. i2.
  void mask(int i1, int i2) {
    for (int i = i1; i <= i2; ++i) sermap.obsmsk[static_cast<std::size_t>(i)] = true;
  }
  void layout(int sp, int ndec, double xmax, double xmin, int mode, bool wide) {
    bool ok = false;
    pgctl.wide = wide;
    tfmts(sp, ndec, xmax, xmin, mode, wide, ok);
    ASSERT_TRUE(ok);
    sermap.speriod = sp;
    serdsc.decpl = ndec;
    adjopt.tslmod = mode;
  }
  std::array<double, PLEN + 1> x{};
  std::array<double, PLEN + 1> vec{};
};

// D 10 of a multiplicative monthly series, 1990.Jan to 1991.Dec, with 12
// forecasts.  Factors (94 + m) / 100 in 1990 and (96 + m) / 100 in 1991:
// row averages 100.5 and 102.5 (shown times 100), month means 95 + m,
// total 2436.0, mean 101.5, standard deviation about 100 sqrt(364 / 24) =
// 3.9, minimum 95.0, maximum 108.0.  Forecasts (97 + m) / 100, row average
// 103.5.  The footer of a multiplicative series has two decimals (kept on
// purpose: the worked example of this very series in the layout notes
// shows the footer with one decimal, f12.1 and f10.1, against the footer
// rule, which gives the multiplicative mode two).  The forecast caption
// opens with the table's alternative label, "D 10.A".
TEST_F(Printer, MonthlyD10WithForecasts) {
  layout(12, 1, 250.4, 80.0, 0, false);
  adjopt.tblprt = 2;
  sermap.yrpos1 = 1990;
  adjopt.sfcur = 3;
  for (int m = 1; m <= 12; ++m) {
    x[static_cast<std::size_t>(m)] = (94.0 + m) / 100.0;
    x[static_cast<std::size_t>(12 + m)] = (96.0 + m) / 100.0;
    x[static_cast<std::size_t>(24 + m)] = (97.0 + m) / 100.0;
  }
  mask(1, 24);
  extpos = Extpos{1, 1, 24, 36};
  serspn.nfcst = 12;
  table(x.data(), 1, 24, 10, 1, 1, vec.data(), 157);
  EXPECT_FALSE(runctl.errflg);
  prtfix::expect_golden(out.text(), "table_d10_monthly.txt");
}

// A quarterly series from 1990.3 to 1992.4 (A 1, TOTAL rows), W 12 and one
// decimal: template 7, one line a year of 78 columns.  Values 100 + 10 k
// (k = 1 .. 10): rows 1990 = 110 + 120 = 230.0, 1991 = 130 + ... + 160 =
// 580.0, 1992 = 170 + ... + 200 = 740.0; quarter means 1st (130 + 170) / 2
// = 150.0, 2nd 160.0, 3rd (110 + 150 + 190) / 3 = 150.0, 4th 160.0; total
// 1550.00, mean 155.00, standard deviation about the mean sqrt(8250 / 10)
// = 28.72, minimum 110.00, maximum 200.00 (the footer of a multiplicative
// series has two decimals).  Its first line is 82 columns wide: the footer
// fields of W 12 are 16 and 14 columns.  Kept as built, although the
// layout notes say that every printed line stays within 80 columns: the
// footer format is fixed by its own rule for every width.
TEST_F(Printer, QuarterlyFromThirdQuarter) {
  layout(4, 1, 999.9, 100.0, 0, false);
  adjopt.tblprt = 1;
  sermap.yrpos1 = 1990;
  ttlwrd.perwrd = "quarter";
  for (int k = 1; k <= 10; ++k) x[static_cast<std::size_t>(2 + k)] = 100.0 + 10.0 * k;
  mask(3, 12);
  table(x.data(), 3, 12, 1, 1, 2, vec.data(), 2);
  prtfix::expect_golden(out.text(), "table_quarterly.txt");
}

// A series of 6 periods a year, 1990.1 to 1991.6, AVGE rows: the six values
// fill the first line and the row average stands alone on the second after
// eleven blanks.  Values 10 p in 1990 and 10 p + 6 in 1991: row averages
// 35.0 and 41.0, period means 10 p + 3, total 456.0, mean 38.0, standard
// deviation sqrt(3608 / 12) = 17.3, minimum 10.0, maximum 66.0.
TEST_F(Printer, SixPeriods) {
  layout(6, 1, 66.0, 10.0, 1, false);
  adjopt.tblprt = 1;
  sermap.yrpos1 = 1990;
  ttlwrd.perwrd = "period ";
  for (int p = 1; p <= 6; ++p) {
    x[static_cast<std::size_t>(p)] = 10.0 * p;
    x[static_cast<std::size_t>(6 + p)] = 10.0 * p + 6.0;
  }
  mask(1, 12);
  table(x.data(), 1, 12, 1, 1, 1, vec.data(), 2);
  prtfix::expect_golden(out.text(), "table_period6.txt");
}

// A missing value (-999.0) in 1990.Apr of an additive monthly table: the
// row is composed cell by cell and the cell prints as eight asterisks; the
// summaries skip the cell.  Values 100 + m (1990) and 200 + m (1991):
// 1990 average over 11 values (1278 - 104) / 11 = 106.7, 1991 206.5; April
// mean 204.0 (one value); total 3652.0 (23 values), mean 158.8.
TEST_F(Printer, MissingCell) {
  layout(12, 1, 212.0, 101.0, 1, false);
  adjopt.tblprt = 1;
  sermap.yrpos1 = 1990;
  for (int m = 1; m <= 12; ++m) {
    x[static_cast<std::size_t>(m)] = 100.0 + m;
    x[static_cast<std::size_t>(12 + m)] = 200.0 + m;
  }
  x[4] = DNOTST;
  mask(1, 24);
  table(x.data(), 1, 24, 1, 1, 1, vec.data(), 2);
  prtfix::expect_golden(out.text(), "table_missing.txt");
}

// The compact layout -r: 1993.Jan to 1996.Jun, TOTAL rows; empty lines
// only after 1994 (a year ending in 4) and after the last row.  Values 1
// .. 42 with no decimals (additive): totals 78, 222, 366, 237 (1996: 37 to
// 42); month means Jan (1 + 13 + 25 + 37) / 4 = 19, Jul (7 + 19 + 31) / 3 =
// 19; total 903, mean 21.5 (printed 22.), deviation sqrt(1763 / 12) = 12.1;
// the last partial row shows blanks from July on.
TEST_F(Printer, CompactLayout) {
  layout(12, 0, 42.0, 1.0, 1, false);
  pgctl.rflag = true;
  adjopt.tblprt = 1;
  sermap.yrpos1 = 1993;
  for (int k = 1; k <= 42; ++k) x[static_cast<std::size_t>(k)] = k;
  mask(1, 42);
  table(x.data(), 1, 42, 1, 1, 2, vec.data(), 2);
  prtfix::expect_golden(out.text(), "table_compact.txt");
}

// The wide layout -w: template 19, twelve numbers on one line of 132
// columns, and the wide footer.  Same series as MissingCell without the
// missing value: averages 106.5 and 206.5, total 3756.0, mean 156.5.
TEST_F(Printer, WideLayout) {
  layout(12, 1, 212.0, 101.0, 1, true);
  pgtext.pgfmt = "(A1,8X,A,T92,'PAGE',I4,', SERIES ',A)";
  adjopt.tblprt = 1;
  sermap.yrpos1 = 1990;
  for (int m = 1; m <= 12; ++m) {
    x[static_cast<std::size_t>(m)] = 100.0 + m;
    x[static_cast<std::size_t>(12 + m)] = 200.0 + m;
  }
  mask(1, 24);
  table(x.data(), 1, 24, 1, 1, 1, vec.data(), 2);
  prtfix::expect_golden(out.text(), "table_wide.txt");
}

TEST_F(Printer, TitleOnlyAndSilentPass) {
  layout(12, 1, 250.4, 80.0, 0, false);
  sermap.yrpos1 = 1990;
  table(x.data(), 0, 0, 10, 1, 1, vec.data(), 157);
  EXPECT_EQ(out.text(), "1        Test series            PAGE   1, SERIES tseries\n"
                        "\n"
                        " D 10  Final seasonal factors\n");
  EXPECT_EQ(pgctl.pagen, 2);
  runctl.auxpas = true;
  table(x.data(), 1, 12, 10, 1, 1, vec.data(), 157);
  EXPECT_EQ(pgctl.pagen, 2);
}

// The annual totals (E 4) in two columns: V = max(W, 12) columns with two
// decimals for a multiplicative series without decimals; the dash line is
// a blank and 2 (V + 1) + 9 dashes; the year row template 13 filled with
// f12.2 puts each number after five blanks in twelve columns (ending in
// columns 23 and 36, under the ends of the two headings).
TEST_F(Printer, AnnualTotalsTwoColumns) {
  layout(12, 0, 500.0, 10.0, 0, false);
  adjopt.tblprt = 5;
  sermap.yrpos1 = 1990;
  x[1] = 1200.5;
  x[2] = 1300.25;
  vec[1] = 1201.0;
  vec[2] = 1299.75;
  table(x.data(), 1, 2, 4, 1, 1, vec.data(), 193);
  const std::string dash = " " + std::string(35, '-') + "\n";
  EXPECT_EQ(out.text(), "1        Test series            PAGE   1, SERIES tseries\n"
                        "\n"
                        " E 4  Ratios of annual totals\n"
                        "  From          1990 to 1991\n"
                        "  Observations          2\n" +
                            dash +
                            "  Year       Unmodified     Modified\n"
                            "                  (D11)         (E2)\n" +
                            dash +
                            "  1990          1200.50      1201.00\n"
                            "\n"
                            "  1991          1300.25      1299.75\n"
                            "\n");
}

// Values replaced by the missing-value code: no summaries, and the cell
// shows asterisks over the whole number width.
TEST_F(Printer, MissingValueCodeDropsSummaries) {
  layout(12, 1, 212.0, 101.0, 1, false);
  adjopt.tblprt = 1;
  sermap.yrpos1 = 1990;
  sermap.misflg = true;
  for (int m = 1; m <= 12; ++m) x[static_cast<std::size_t>(m)] = 100.0 + m;
  x[2] = misopt.misval;
  mask(1, 12);
  table(x.data(), 1, 12, 1, 1, 1, vec.data(), 2);
  std::string t = out.text();
  EXPECT_NE(t.find("  1990        101.0 ********    103.0"), std::string::npos) << t;
  EXPECT_EQ(t.find("AVGE"), std::string::npos);
  EXPECT_EQ(t.find("Table Total"), std::string::npos);
}

// A table of a series with the missing-value code (summary type 5): every
// period heading prints, with no summary heading, row totals, summary row
// or footer; the code's cell is too wide for its field and shows
// asterisks.  Monthly, W 8 (template 13): the heading lines hold Jan to
// Jun and Jul to Dec, each 64 columns, the dash line a blank and
// 9 x 6 + 10 - 1 = 63 dashes; 1990 Feb is the code.  Quarterly, 1990.1 to
// 1991.4 (W 12, template 7): "1st" to "4th" over the four quarters, the
// dash line a blank and 13 x 4 + 10 - 1 = 61 dashes; 1991 4th is the code.
TEST_F(Printer, MissingValueCodeMonthly) {
  layout(12, 1, 212.0, 101.0, 1, false);
  adjopt.tblprt = 1;
  sermap.yrpos1 = 1990;
  sermap.misflg = true;
  for (int m = 1; m <= 12; ++m) {
    x[static_cast<std::size_t>(m)] = 100.0 + m;
    x[static_cast<std::size_t>(12 + m)] = 200.0 + m;
  }
  x[2] = misopt.misval;
  mask(1, 24);
  table(x.data(), 1, 24, 1, 1, 1, vec.data(), 2);
  prtfix::expect_golden(out.text(), "table_misscode_monthly.txt");
}

TEST_F(Printer, MissingValueCodeQuarterly) {
  layout(4, 1, 40.0, 10.0, 1, false);
  adjopt.tblprt = 1;
  sermap.yrpos1 = 1990;
  sermap.misflg = true;
  ttlwrd.perwrd = "quarter";
  for (int q = 1; q <= 4; ++q) {
    x[static_cast<std::size_t>(q)] = 10.0 * q;
    x[static_cast<std::size_t>(4 + q)] = 10.0 * q + 5.0;
  }
  x[8] = misopt.misval;
  mask(1, 8);
  table(x.data(), 1, 8, 1, 1, 1, vec.data(), 2);
  prtfix::expect_golden(out.text(), "table_misscode_quarterly.txt");
}

// Periods other than 4 and 12 pass their values and then the row total
// through the twelve number slots of the monthly templates; a row with a
// missing cell is composed in the same columns, the total never in the
// total column unless the values fill the slots.
//
// Period 7 (W 8, template 13, six numbers a line): 1990 holds 10 p with
// period 3 missing, its average (10 + 20 + 40 + 50 + 60 + 70) / 6 = 41.7
// in the eighth slot right after the seventh value on the second line,
// 28 columns, as in the complete 1991 row (10 p + 5, average 45.0); the
// AVGE heading stands over that slot.  Period means 12.5, 22.5, 35.0 (1991
// alone), 42.5, 52.5, 62.5, 72.5; 13 values: total 565.0, mean 43.5,
// standard deviation about the mean 20.6, minimum 10.0, maximum 75.0.
// With -w (template 19, twelve slots on one line) a row is one line of
// 10 + 8 x 9 = 82 columns and the dash line is 132 columns.
TEST_F(Printer, PeriodSevenWithAMissingCell) {
  for (bool wide : {false, true}) {
    SCOPED_TRACE(wide ? "wide" : "80 columns");
    hvtest::Capture o(wide ? 61 : 60);
    iounit.outunt = o.unit();
    layout(7, 1, 75.0, 10.0, 1, wide);
    if (wide) pgtext.pgfmt = "(A1,8X,A,T92,'PAGE',I4,', SERIES ',A)";
    pgctl.pagen = 1;
    adjopt.tblprt = 1;
    sermap.yrpos1 = 1990;
    ttlwrd.perwrd = "period ";
    for (int p = 1; p <= 7; ++p) {
      x[static_cast<std::size_t>(p)] = 10.0 * p;
      x[static_cast<std::size_t>(7 + p)] = 10.0 * p + 5.0;
    }
    x[3] = DNOTST;
    mask(1, 14);
    table(x.data(), 1, 14, 1, 1, 1, vec.data(), 2);
    prtfix::expect_golden(o.text(), wide ? "table_period7_wide.txt" : "table_period7.txt");
  }
}

// Period 24: two cycles of the twelve slots.  Each year continues on
// further lines with the indent of the year field, and the total takes
// the total column at the end of the second cycle.  W 8 (template 13):
// four lines of six values a year, the last 78 columns with the total.
// 1990 holds 100 + p with period 3 missing: average 2597 / 23 = 112.9;
// 1991 200 + p: 212.5; period means 150 + p (period 3: 203.0); 47 values:
// total 7697.0, mean 163.8, deviation 50.3.  With -w and values of six
// digits, W 12 (template 17: eight numbers, then four and the total 56
// blanks later): lines of 114, 62, 114 and 132 columns; 1990 holds
// 100000 + p (period 3 missing), average 100012.9, 1991 200000 + p, total
// 7100597.0, mean 151076.5, deviation 49988.5.
TEST_F(Printer, PeriodTwentyFour) {
  for (bool wide : {false, true}) {
    SCOPED_TRACE(wide ? "wide" : "80 columns");
    hvtest::Capture o(wide ? 63 : 62);
    iounit.outunt = o.unit();
    const double base = wide ? 100000.0 : 100.0;
    layout(24, 1, 2.0 * base + 24.0, base + 1.0, 1, wide);
    if (wide) pgtext.pgfmt = "(A1,8X,A,T92,'PAGE',I4,', SERIES ',A)";
    pgctl.pagen = 1;
    adjopt.tblprt = 1;
    sermap.yrpos1 = 1990;
    ttlwrd.perwrd = "period ";
    for (int p = 1; p <= 24; ++p) {
      x[static_cast<std::size_t>(p)] = base + p;
      x[static_cast<std::size_t>(24 + p)] = 2.0 * base + p;
    }
    x[3] = DNOTST;
    mask(1, 48);
    table(x.data(), 1, 48, 1, 1, 1, vec.data(), 2);
    const std::string t = o.text();
    prtfix::expect_golden(t, wide ? "table_period24_wide.txt" : "table_period24.txt");
    for (const std::string& l : hvtest::lines(t))
      EXPECT_LE(l.size(), wide ? 132u : 80u) << l;
  }
}

// Log-additive mode: D 10 shows exp of the stored log factors, C 17 its
// weights as stored.
TEST_F(Printer, LogAdditiveShowsExp) {
  layout(12, 1, 250.4, 80.0, 2, false);
  adjopt.tblprt = 2;
  sermap.yrpos1 = 1990;
  for (int m = 1; m <= 12; ++m) x[static_cast<std::size_t>(m)] = std::log(1.0 + m / 100.0);
  mask(1, 12);
  table(x.data(), 1, 12, 10, 1, 1, vec.data(), 157);
  EXPECT_NE(out.text().find("  1990        101.0    102.0    103.0"), std::string::npos)
      << out.text();
  hvtest::Capture o2(59);
  iounit.outunt = o2.unit();
  for (int m = 1; m <= 12; ++m) x[static_cast<std::size_t>(m)] = 0.5;
  table(x.data(), 1, 12, 17, 1, 5, vec.data(), 157);
  EXPECT_NE(o2.text().find("  1990         50.0     50.0"), std::string::npos) << o2.text();
}

TEST_F(Printer, WrttblRoundsHalvesUp) {
  std::array<double, 3> r{0.0, 2.5, -2.5};
  wrttbl(r.data(), 1990, "XXXXX", 2, 0, out.unit(), "(2x,i4,2(1x,f4.0))", 4, 2, 0, 1, 0, 0, 0, 0,
         false);
  EXPECT_EQ(out.text(), "  1990   3.  -2.\n");
  EXPECT_DOUBLE_EQ(r[1], 2.5);
}

// Rows with a missing cell, composed cell by cell, one after another with
// other widths, decimals and gaps, and then the first ones again: each row
// in its own columns.  Cells: the gap, then the value in Fw.d (3.25 and
// 1.5 exact in binary, so 3.25 to one decimal is the tie 3.3) or w
// asterisks for the missing one; the row opens with the year in I6 and
// gapyr (2) blanks.
TEST_F(Printer, ComposedRowsOfDifferentLayouts) {
  const std::array<double, 4> r{0.0, 1.5, DNOTST, 3.25};
  struct Case {
    int ndec, w, gapval;
    const char* want;
  } cases[] = {
      {1, 6, 1, "  1990      1.5 ******    3.3\n"},
      {2, 6, 1, "  1990     1.50 ******   3.25\n"},
      {2, 7, 1, "  1990      1.50 *******    3.25\n"},
      {2, 7, 2, "  1990       1.50  *******     3.25\n"},
      {0, 5, 3, "  1990        2.   *****      3.\n"},  // 1.5 nudged up without decimals
      {1, 6, 1, "  1990      1.5 ******    3.3\n"},
  };
  for (const Case& c : cases) {
    hvtest::Capture o(58);
    wrttbl(r.data(), 1990, "XXXXX", 3, c.ndec, o.unit(), "(2x,i4,3(1x,f6.1))", c.w, 12, 2, c.gapval, 0, 0, 0,
           0, false);
    EXPECT_EQ(o.text(), c.want) << c.ndec << " " << c.w << " " << c.gapval;
  }
}

// The compact printer.  A monthly series of 24 values from 1990.Jan with no
// decimals and values below 1000: W = 3 digits + 1 = 4, twelve columns of
// six fit in 76 - 4 columns.  Values 100 + k.
TEST_F(Printer, PrttblMonthly) {
  for (int k = 1; k <= 24; ++k) x[static_cast<std::size_t>(k)] = 100.0 + k;
  prttbl(Date{1990, 1}, 12, x.data(), 24, "Series with 24 values", 0);
  prtfix::expect_golden(out.text(), "prttbl_monthly.txt");
}

// Nine-digit values from 1990.Aug: W = 10, twelve columns of 12 do not fit
// in 72, six do: two heading lines, the first row opens with the year
// alone and its values start one line down after Y + 3 + (W + 2) blanks.
TEST_F(Printer, PrttblWrappedFromAugust) {
  for (int k = 1; k <= 17; ++k) x[static_cast<std::size_t>(k)] = 123456789.0 + k;
  prttbl(Date{1990, 8}, 12, x.data(), 17, "Large values", 0);
  prtfix::expect_golden(out.text(), "prttbl_wrapped.txt");
}

// A quarterly series from 1990.3: two empty columns, then the 3rd and 4th
// quarter; rows follow without empty lines.  ndec 1.
TEST_F(Printer, PrttblQuarterly) {
  for (int k = 1; k <= 6; ++k) x[static_cast<std::size_t>(k)] = 10.0 * k + 0.5;
  prttbl(Date{1990, 3}, 4, x.data(), 6, "Quarterly", 1);
  prtfix::expect_golden(out.text(), "prttbl_quarterly.txt");
}

// An annual series of 10 values: P = min(3, floor(78 / (Y + W + 5)), 5) =
// 3 pairs a line, R = 4 lines read down the columns: 1990, 1994, 1998 /
// 1991, 1995, 1999 / 1992, 1996 / 1993, 1997.
TEST_F(Printer, PrttblAnnual) {
  for (int k = 1; k <= 10; ++k) x[static_cast<std::size_t>(k)] = 1.5 * k;
  prttbl(Date{1990, 0}, 1, x.data(), 10, "Annual", 1);
  prtfix::expect_golden(out.text(), "prttbl_annual.txt");
}

// One annual value: one pair a line.
TEST_F(Printer, PrttblOneAnnualValue) {
  x[1] = 7.25;
  prttbl(Date{2001, 0}, 1, x.data(), 1, "", 2);
  std::string t = out.text();
  EXPECT_NE(t.find("  2001  7.25\n"), std::string::npos) << t;
}

// A series as long as the series arrays (1800 values, more than the 1560
// observations of an input series) is printed whole.
TEST_F(Printer, PrttblFullLengthSeries) {
  for (int k = 1; k <= PLEN; ++k) x[static_cast<std::size_t>(k)] = k;
  prttbl(Date{1800, 1}, 12, x.data(), PLEN, "", 0);
  std::string t = out.text();
  EXPECT_NE(t.find("  1949"), std::string::npos);
  EXPECT_NE(t.find(" 1800.\n"), std::string::npos);
}

TEST(Widths, RwidthAndIwidth) {
  struct Case {
    std::array<double, 4> x;
    int n, ndec, iw, nz;
  };
  const Case cases[] = {
      {{0.0, 12.5, 103.25, -7.0}, 3, 1, 5, 0},
      {{0.0, 0.004, 0.5, 0.0}, 2, 0, 1, 3},
      {{0.0, 0.0, -0.05, 0.0}, 2, 2, 5, 2},
  };
  for (const Case& c : cases) {
    int iw = -1, nz = -1;
    rwidth(c.x.data(), c.n, c.ndec, iw, nz);
    EXPECT_EQ(iw, c.iw);
    EXPECT_EQ(nz, c.nz);
  }
  std::array<int, 4> ix{0, 1990, -45, 0};
  int iw = -1;
  iwidth(ix.data(), 3, iw);
  EXPECT_EQ(iw, 4);
  iwidth(ix.data(), 0, iw);
  EXPECT_EQ(iw, 0);
}

}  // namespace

namespace {

using namespace hv;

// The footer's one-pass sums and deviations against the strided helpers
// they replace (sumspn for the count, the sum and the mean of absolute
// values; rmsdev for the deviations about the mean, 0 and 1), bit for
// bit: missing values (-999.0) skipped, the doubles next to the missing
// code kept, signed zeros, a span of one, an all-missing span, magnitudes
// whose sums round.
TEST(FooterSums, EqualTheStridedHelpersBitForBit) {
  const double above = std::nextafter(-999.0, 0.0), below = std::nextafter(-999.0, -1e9);
  const std::vector<std::vector<double>> spans = {
      {1.0, 2.0, 3.0},
      {-999.0, 0.1, -0.2, 0.3, -999.0, 1e-17, 7.25},
      {above, -999.0, below, 5.0},
      {-0.0, 0.0, -0.0},
      {42.5},
      {-999.0, -999.0},
      {1e16, 1.0, -1e16, 0.3, 1e-300, 123456.789, -0.1, 3.3333333333333335},
  };
  for (std::size_t k = 0; k < spans.size(); ++k) {
    std::vector<double> x(spans[k].size() + 3, 17.0);  // slot 0 and two slots past the span
    for (std::size_t i = 0; i < spans[k].size(); ++i) x[i + 2] = spans[k][i];
    const int i1 = 2, i2 = static_cast<int>(spans[k].size()) + 1;
    const Spnsum s = spnsum(x.data(), i1, i2);
    EXPECT_EQ(static_cast<double>(s.cnt), sumspn(x.data(), i1, i2, 1, 3)) << k;
    const double sum = sumspn(x.data(), i1, i2, 1, 0);
    EXPECT_EQ(std::memcmp(&s.sum, &sum, sizeof sum), 0) << k << " " << s.sum << " " << sum;
    if (s.cnt > 0) {
      const double mabs = s.sabs / s.cnt, ref = sumspn(x.data(), i1, i2, 1, 2);
      EXPECT_EQ(std::memcmp(&mabs, &ref, sizeof ref), 0) << k;
    }
    for (int itype : {0, 1, 2, 3}) {
      const double c = itype <= 0 ? (s.cnt > 0 ? s.sum / s.cnt : 0.0) : itype == 1 ? 0.0 : 1.0;
      const double got = rmsabt(x.data(), i1, i2, c), want = rmsdev(x.data(), i1, i2, 1, itype);
      EXPECT_EQ(std::memcmp(&got, &want, sizeof want), 0) << k << " " << itype << " " << got;
    }
  }
}

// tblftr's one pass against the passes it replaces: spnsum, rmsabt about
// 0 and 1, and the extremes of the masked non-missing values taken in
// order with the first starting them; bit for bit, on the spans above
// with masks all set, alternate and none.  Signed zeros in both orders
// show that the extremes keep the first of equal values; a masked-off
// missing value and an unmasked extreme show which values take part;
// values next to the centre 1 show a deviation formed another way.
TEST(FooterSums, OnePassEqualsItsPassesBitForBit) {
  const double above = std::nextafter(-999.0, 0.0);
  const std::vector<std::vector<double>> spans = {
      {1.0, 2.0, 3.0},
      {-999.0, 0.1, -0.2, 0.3, -999.0, 1e-17, 7.25},
      {above, -999.0, 5.0, -3.0},
      {-0.0, 0.0, 0.0},
      {0.0, -0.0, -999.0, -0.0},
      {42.5},
      {-999.0, -999.0},
      {1e16, 1.0, -1e16, 0.3, 1e-300, 123456.789, -0.1, 3.3333333333333335},
      {1.000000001, 0.99999997, 1.0000000000000002, 0.9999999999},  // deviations about 1 that cancel
  };
  auto same = [](double a, double b) { return std::memcmp(&a, &b, sizeof a) == 0; };
  for (std::size_t k = 0; k < spans.size(); ++k) {
    const std::size_t n = spans[k].size();
    std::vector<double> x(n + 3, 17.0);  // slot 0 and two slots past the span
    for (std::size_t i = 0; i < n; ++i) x[i + 2] = spans[k][i];
    const int i1 = 2, i2 = static_cast<int>(n) + 1;
    for (int maskkind = 0; maskkind < 3; ++maskkind) {
      std::array<bool, 64> msk{};
      for (int i = i1; i <= i2; ++i)
        msk[static_cast<std::size_t>(i)] = maskkind == 0 || (maskkind == 1 && i % 2 == 0);
      double lo = -999.0, hi = -999.0;
      bool found = false;
      for (int i = i1; i <= i2; ++i) {
        const double v = x[static_cast<std::size_t>(i)];
        if (!msk[static_cast<std::size_t>(i)] || fpeq(v, -999.0)) continue;
        lo = found ? std::min(lo, v) : v;
        hi = found ? std::max(hi, v) : v;
        found = true;
      }
      const Spnsum ref = spnsum(x.data(), i1, i2);
      for (int withsq = 0; withsq <= 1; ++withsq) {
        for (double c : {0.0, 1.0}) {
          SCOPED_TRACE(testing::Message() << "span " << k << " mask " << maskkind << " sq "
                                          << withsq << " centre " << c);
          const Tblftr t = tblftr(x.data(), msk.data(), i1, i2, withsq == 1, c);
          EXPECT_EQ(t.s.cnt, ref.cnt);
          EXPECT_TRUE(same(t.s.sum, ref.sum));
          EXPECT_TRUE(same(t.s.sabs, ref.sabs));
          EXPECT_TRUE(same(t.lo, lo)) << t.lo << " " << lo;
          EXPECT_TRUE(same(t.hi, hi)) << t.hi << " " << hi;
          if (withsq == 1 && t.s.cnt > 0) {
            EXPECT_TRUE(same(std::sqrt(t.sq / t.s.cnt), rmsabt(x.data(), i1, i2, c)));
          }
        }
      }
    }
  }
}

// prtcol keeps the headings it made last and writes them again for a call
// with the same arguments: each call here, made after a call of another
// case (so that what is kept is that case's), writes what the case writes
// when it is made afresh (after a call that differs in everything), and
// a repeated call the same again.  Each case differs from the first in
// one argument, or in the year rows' gap of the composed headings, and
// the test first checks that this changes the headings, so that a
// comparison the keeping leaves out shows.
TEST(Prtcol, KeptHeadingsAreThoseMadeAfresh) {
  struct Case {
    int ncol, ipanel, ncolpp, colw, nper, sumtyp;
    const char* sumlbl;
    int gap, code;
    const char* fmt;
    int relabel;  // a label changed (its number), 0 none
    int gapyr;
  };
  const char* f1 = "(1x,a5,6(2x,a9),/,6x,6(2x,a9),4x,a9)";
  const char* f2 = "(1x,a5,6(2x,a8),/,6x,6(2x,a8),4x,a8)";
  const Case cases[] = {
      {13, 0, 6, 9, 12, 0, "TOTAL", 2, 4, f1, 0, 2},   // the base
      {12, 0, 6, 9, 12, 0, "TOTAL", 2, 4, f1, 0, 2},   // ncol
      {13, 1, 6, 9, 12, 0, "TOTAL", 2, 4, f1, 0, 2},   // ipanel
      {13, 0, 4, 9, 12, 0, "TOTAL", 2, 4, f1, 0, 2},   // ncolpp
      {13, 0, 6, 10, 12, 0, "TOTAL", 2, 4, f1, 0, 2},  // colw
      {7, 1, 6, 9, 5, 0, "TOTAL", 2, 4, f1, 0, 2},     // nper, with the next
      {7, 1, 6, 9, 6, 0, "TOTAL", 2, 4, f1, 0, 2},
      {13, 0, 6, 9, 12, 5, "TOTAL", 2, 4, f1, 0, 2},   // sumtyp
      {13, 0, 6, 9, 12, 0, " AVGE", 2, 4, f1, 0, 2},   // sumlbl
      {13, 0, 6, 9, 12, 0, "TOTAL", 3, 4, f1, 0, 2},   // gap
      {13, 0, 6, 9, 12, 0, "TOTAL", 2, 5, f1, 0, 2},   // code
      {13, 0, 6, 9, 12, 0, "TOTAL", 2, 4, f2, 0, 2},   // fmt
      {13, 0, 6, 9, 12, 0, "TOTAL", 2, 4, f1, 3, 2},   // labels
      {15, 0, 6, 9, 14, 0, "TOTAL", 2, 4, f1, 0, 2},   // composed, gapyr with the next
      {15, 0, 6, 9, 14, 0, "TOTAL", 2, 4, f1, 0, 3},
  };
  const int n = static_cast<int>(std::size(cases));
  const Tblfmt saved = tblfmt;
  hvtest::Capture o(57);
  std::size_t seen = 0;
  auto call = [&](const Case& c) {
    std::string labels(static_cast<std::size_t>(PTCOL) * PTHDR, ' ');
    for (int k = 0; k < PTCOL; ++k) {
      const std::string l = k == 0 ? "Year" : "Col" + std::to_string(k);
      labels.replace(static_cast<std::size_t>(k * PTHDR), l.size(), l);
    }
    if (c.relabel > 0) labels[static_cast<std::size_t>(c.relabel * PTHDR)] = 'X';
    tblfmt.tbgyr = c.gapyr;
    prtcol(c.ncol, c.ipanel, c.ncolpp, c.colw, c.nper, o.unit(), c.sumtyp, c.sumlbl, c.gap,
           c.code, c.fmt, labels);
    const std::string all = o.text();
    std::string got = all.substr(seen);
    seen = all.size();
    return got;
  };
  // Differs from every case in every argument.
  const Case other{9, 0, 3, 12, 8, 3, " S.D.", 1, 6, "(1x,a5,3(1x,a12),/,6x,3(1x,a12),2x,a12)", 2, 4};
  std::vector<std::string> fresh;
  for (const Case& c : cases) {
    call(other);
    fresh.push_back(call(c));
  }
  for (int i = 1; i < n; ++i) {
    const int j = i == n - 1 ? n - 2 : i == 6 ? 5 : 0;  // the case it differs from in one argument
    EXPECT_NE(fresh[static_cast<std::size_t>(i)], fresh[static_cast<std::size_t>(j)]) << i;
  }
  for (int i = 0; i < n; ++i) {
    for (int j = 0; j < n; ++j) {
      // Both calls are checked: the first follows the last call of the
      // loop before.
      EXPECT_EQ(call(cases[j]), fresh[static_cast<std::size_t>(j)]) << j;
      EXPECT_EQ(call(cases[i]), fresh[static_cast<std::size_t>(i)]) << i << " after " << j;
    }
    EXPECT_EQ(call(cases[i]), fresh[static_cast<std::size_t>(i)]) << i << " again";
  }
  tblfmt = saved;
}

}  // namespace
