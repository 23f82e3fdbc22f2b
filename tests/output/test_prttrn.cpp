// The trend-table printer, checked against a golden file.
//
// How the golden file was checked (not copied from the program's output):
// each line was counted against the flagged monthly template 13 with W 8
// and one decimal: the year in columns 3-6, four blanks, then six cells of
// nine columns (the number in eight, right-aligned, then its flag), the
// second line after ten blanks, then four blanks and the TOTAL in ten
// columns; a cell outside the span is nine blanks; the heading dash line
// is 78 characters; the TOTAL, AVGE and footer values were worked out by
// hand (noted below); the note takes the two empty lines, the sentence and
// the indented program name.
#include <gtest/gtest.h>

#include <array>
#include <string>

#include "capture.h"
#include "prtfix.h"
#include "output/tblprt.h"

namespace {

using namespace hv;

class Trend : public prtfix::PrintTest {};

// A monthly trend from 1990.Mar to 1992.Oct (positions 3 .. 34) of values
// 100 + k at position k, negative estimates replaced at 1991.Feb and
// 1992.Oct (flag '*').  TOTALs: 1990 Mar .. Dec = 103 + ... + 112 = 1075.0,
// 1991 = 113 + ... + 124 = 1422.0, 1992 Jan .. Oct = 125 + ... + 134 =
// 1295.0; AVGE of January (113 + 125) / 2 = 119.0, of March (103 + 115 +
// 127) / 3 = 115.0, of November (111 + 123) / 2 = 117.0; total 3792.0, mean
// 118.5, deviation about the mean sqrt((32^2 - 1) / 12) = 9.2, minimum
// 103.0, maximum 134.0.
TEST_F(Trend, MonthlyWithFlags) {
  bool ok = false;
  tfmts(12, 1, 134.0, 103.0, 1, false, ok);
  ASSERT_TRUE(ok);
  sermap.speriod = 12;
  serdsc.decpl = 1;
  sermap.yrpos1 = 1990;
  adjopt.tblprt = 2;
  adjopt.tslmod = 1;
  std::array<double, PLEN + 1> x{};
  std::array<char, PLEN + 1> flags{};
  flags.fill(' ');
  for (int k = 3; k <= 34; ++k) x[static_cast<std::size_t>(k)] = 100.0 + k;
  flags[14] = '*';
  flags[34] = '*';
  prttrn(x.data(), flags.data(), 3, 34, 12, 167);
  EXPECT_FALSE(runctl.errflg);
  prtfix::expect_golden(out.text(), "prttrn_monthly.txt");
}

TEST_F(Trend, WideNoteIsOneLine) {
  bool ok = false;
  pgctl.wide = true;
  tfmts(4, 0, 50.0, 1.0, 1, true, ok);
  ASSERT_TRUE(ok);
  sermap.speriod = 4;
  sermap.yrpos1 = 1990;
  adjopt.tslmod = 1;
  std::array<double, PLEN + 1> x{};
  std::array<char, PLEN + 1> flags{};
  flags.fill(' ');
  for (int k = 1; k <= 4; ++k) x[static_cast<std::size_t>(k)] = k;
  prttrn(x.data(), flags.data(), 1, 4, 12, 167);
  std::string t = out.text();
  EXPECT_NE(t.find("TOTAL"), std::string::npos);
  const std::string note =
      "\n\n         * - Trend cycle estimate that had a negative value replaced by "
      "Halvorix-Vornes.\n";
  ASSERT_GE(t.size(), note.size());
  EXPECT_EQ(t.substr(t.size() - note.size()), note);
}

}  // namespace
