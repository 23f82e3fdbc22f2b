// Text and number helpers: trimmed length, integer and save-format texts,
// positions and string equality.
#include <gtest/gtest.h>

#include <string>

#include "capture.h"
#include "core/runrec.h"
#include "core/txtutl.h"

namespace {

using namespace hv;

// Checks text helpers by exact results, with string positions counted from 1. The number writers
// run on the fixture: each gets a prefilled string and a position, which it moves past the text it
// wrote. When the text does not fit, the position stays put, the shared error flag is set and a
// message reaches the captured screen. Length, search, equality and name checks look only at
// return values, so they are plain tests.
class TxtUtl : public hvtest::MessageTest {};

TEST(Lentrm, CountsUpToTheLastNonBlank) {
  EXPECT_EQ(lentrm("ab  "), 2);
  EXPECT_EQ(lentrm("    "), 0);
  EXPECT_EQ(lentrm(""), 0);
  EXPECT_EQ(lentrm("ab\t"), 3);  // a TAB is not a blank
  EXPECT_EQ(lentrm(" a"), 2);
  // Long fields: the last non-blank at every place in and around the
  // eight-character steps, blanks everywhere else.
  for (int len : {7, 8, 9, 16, 17, 40})
    for (int last = 0; last <= len; ++last) {
      std::string f(static_cast<std::size_t>(len), ' ');
      // Odd ends use a letter and even ends a TAB, so a scan that took a TAB for a blank would
      // come out short.
      if (last > 0) f[static_cast<std::size_t>(last - 1)] = last % 2 ? 'x' : '\t';
      if (last > 2) f[0] = 'y';
      EXPECT_EQ(lentrm(f), last) << len << " " << last;
    }
}

TEST_F(TxtUtl, ItocWritesAndAdvances) {
  struct Case {
    int value;
    const char* text;
  } cases[] = {{0, "0"}, {-45, "-45"}, {1990, "1990"}, {9999999, "9999999"}, {10000000, "10000000"},
               {-2147483647 - 1, "-2147483648"}};
  for (const Case& c : cases) {
    // The longest text takes 11 characters, so at least one dot is left to show an overwrite.
    std::string s(12, '.');
    int ipos = 1;
    itoc(c.value, s, ipos);
    std::string want = c.text;
    EXPECT_EQ(s.substr(0, want.size()), want);
    EXPECT_EQ(s.substr(want.size()), std::string(12 - want.size(), '.'));  // nothing else changes
    EXPECT_EQ(ipos, static_cast<int>(want.size()) + 1);
  }
  EXPECT_FALSE(runctl.errflg);
}

TEST_F(TxtUtl, ItocAppends) {
  std::string s(8, ' ');
  int ipos = 1;
  itoc(12, s, ipos);
  // Starts at position 3, where the first call stopped, so the digits join without a gap.
  itoc(345, s, ipos);
  EXPECT_EQ(s.substr(0, 5), "12345");
  EXPECT_EQ(ipos, 6);
}

TEST_F(TxtUtl, ItocRefusesWhatDoesNotFit) {
  std::string s(3, ' ');
  int ipos = 1;
  itoc(1990, s, ipos);
  EXPECT_EQ(ipos, 1);
  EXPECT_EQ(s, "   ");
  EXPECT_TRUE(runctl.errflg);
  EXPECT_EQ(screen.text(), " Error:  Can't write 1990 in 3 spaces\n");
}

TEST_F(TxtUtl, DtocUsesTheSaveFormat) {
  std::string s(30, 'x');
  // The number takes 22 characters, so positions 9 to 30 hold it exactly and ipos ends at 31.
  int ipos = 9;
  dtoc(1.5, s, ipos);
  EXPECT_EQ(ipos, 31);
  EXPECT_EQ(s, "xxxxxxxx+0.150000000000000E+01");
  struct Case {
    double x;
    // Magnitudes that would need a three-digit exponent become a positive zero, even for -1e-120;
    // 1e-99 still fits as 0.1E-98.
    const char* text;
  } cases[] = {{1e-150, "+0.000000000000000E+00"},
               {-1e-120, "+0.000000000000000E+00"},
               {1e-99, "+0.100000000000000E-98"},
               {-123.25, "-0.123250000000000E+03"}};
  for (const Case& c : cases) {
    std::string t(24, 'x');
    int p = 1;
    dtoc(c.x, t, p);
    // Unlike itoc, dtoc blanks what follows its text: the last two x's turn into spaces.
    EXPECT_EQ(t, std::string(c.text) + "  ") << c.x;
  }
  EXPECT_FALSE(runctl.errflg);
}

TEST_F(TxtUtl, DtocRefusesAShortField) {
  std::string s(30, ' ');
  // Positions 10 to 30 leave 21 places, one too few.
  int ipos = 10;
  dtoc(1.5, s, ipos);
  EXPECT_EQ(ipos, 10);
  EXPECT_TRUE(runctl.errflg);
  EXPECT_EQ(screen.text(), "\n ERROR: Cannot write +0.150000000000000E+01 in  21 spaces.\n\n");
}

TEST(Chrpos, FindsTheFirstOccurrence) {
  EXPECT_EQ(chrpos("0123456789", '7'), 8);
  EXPECT_EQ(chrpos("eEdD^", 'x'), 0);
  EXPECT_EQ(chrpos("", 'a'), 0);
  EXPECT_EQ(chrpos("abca", 'a'), 1);
}

TEST(Streqc, FoldsCaseOnlyInMode31) {
  EXPECT_TRUE(streqc(31, "Series", "SERIES"));
  EXPECT_FALSE(streqc(31, "ab", "ab "));
  // Mode 0 ignores trailing blanks but keeps case distinct; mode 31 does the reverse.
  EXPECT_TRUE(streqc(0, "ab", "ab "));
  EXPECT_TRUE(streqc(31, "", ""));
  EXPECT_FALSE(streqc(0, "ab", "AB"));
  // These bytes differ by 0x20, just as ASCII letter pairs do, so folding by that bit alone would
  // wrongly match them.
  EXPECT_FALSE(streqc(31, "\xe9", "\xc9"));  // only A-Z are folded
}

// A NAME: a letter, then letters, digits and $ % - . @ _, no point last.
TEST(IsName, TheCharactersOfANameToken) {
  EXPECT_TRUE(is_name("x1"));
  EXPECT_TRUE(is_name("a$%-.@_b"));
  EXPECT_FALSE(is_name(""));
  EXPECT_FALSE(is_name("1x"));
  EXPECT_FALSE(is_name("b c"));
  EXPECT_FALSE(is_name("abc."));
  // The whole text must qualify; a valid start such as "a" is not enough.
  EXPECT_FALSE(is_name("a(1)"));
}

}  // namespace
