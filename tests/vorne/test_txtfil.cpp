/*
** The module's text and file helpers that no stage calls: the separator
** test, the date of an observation from a start date, the square roots of
** squared differences from a last value; the unit inquiry, lower case,
** the open without banner (mdopen, and opnstd on the keyboard's unit), the
** number test, blank-separated words and the last occurrence of a text.
** Values are worked by hand: dates by counting months, roots from
** Pythagorean triples, positions by counting characters.
*/
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "capture.h"
#include "e2e_util.h"
#include "platform/fmtio.h"
#include "platform/units.h"
#include "vorne/vrnfil.h"
#include "vorne/vrnstr.h"
#include "vorne/vrntxt.h"

namespace {

using namespace hv;
TEST(TextHelpers, SeparatorsOfAList) {
  for (char c : {',', '\t', ' '}) EXPECT_TRUE(issep(c)) << int(c);
  for (char c : {';', 'a', '\0', '\n', '-', '.'}) EXPECT_FALSE(issep(c)) << int(c);
}

TEST(TextHelpers, DateOfAnObservation) {
  struct Case {
    int i, p0, y0, mq, nz, period, year;
  } cases[] = {
      {1, 11, 1990, 12, 10, 11, 1990},  // the first observation is the start
      {3, 11, 1990, 12, 10, 1, 1991},   // Nov, Dec, Jan
      {10, 11, 1990, 12, 10, 8, 1991},  // the last one
      {11, 11, 1990, 12, 10, 11, 1990}, // past nz: the start is kept
      {0, 11, 1990, 12, 10, 11, 1990},  // before the first: the start
      {5, 4, 1999, 4, 8, 4, 2000},      // a year of quarters on
      {6, 3, 2005, 4, 8, 4, 2006},      // Q3 2005 + 5 quarters
  };
  for (const Case& c : cases) {
    int p = -1, y = -1;
    obsdat(c.i, p, y, c.p0, c.y0, c.mq, c.nz);
    EXPECT_EQ(p, c.period) << "i " << c.i << " mq " << c.mq;
    EXPECT_EQ(y, c.year) << "i " << c.i << " mq " << c.mq;
  }
}

TEST(TextHelpers, RootsOfSquaredDifferences) {
  // x(4) = 4: 5 -> 3 and 13 -> sqrt(153); 2 and 4 give 0 (a negative
  // difference is cut at 0); the sign of x does not count.
  const double x[] = {0.0, 5.0, 13.0, 2.0, -5.0, 4.0};
  double y[6] = {-1, -1, -1, -1, -1, -1};
  int m = 0;
  sqdiff(x, 4, y, m);
  EXPECT_EQ(m, 3);
  EXPECT_DOUBLE_EQ(y[1], 3.0);
  EXPECT_DOUBLE_EQ(y[2], std::sqrt(153.0));
  EXPECT_EQ(y[3], 0.0);
  EXPECT_DOUBLE_EQ(y[4], 3.0);
  EXPECT_EQ(y[5], -1.0);  // the last value itself is not written over
}

TEST(TextHelpers, LowerCaseUpToTheTrimmedLength) {
  struct Case {
    std::string in, out;
  } cases[] = {{"ABC def XYZ  ", "abc def xyz  "},
               {std::string("AB\0CD", 5), std::string("ab\0CD", 5)},
               {"Q1-1990 @[`{", "q1-1990 @[`{"},
               {"    ", "    "}};
  for (const Case& c : cases) {
    std::string t = c.in;
    lwcase(t, static_cast<int>(t.size()));
    EXPECT_EQ(t, c.out);
  }
  std::string part = "ABCD";
  lwcase(part, 2);
  EXPECT_EQ(part, "abCD");
}

TEST(TextHelpers, Numbers) {
  struct Case {
    const char* text;
    bool num;
  } cases[] = {{"3.5", true},  {"  -12", true}, {"1e3", true},    {"", true},
               {"    ", true}, {"abc", false},  {"1.2.3", false}, {"12a", false},
               {"+0.25", true}, {"x1", false}};
  for (const Case& c : cases) {
    const std::string t = c.text;
    EXPECT_EQ(isnum(t, static_cast<int>(t.size())), c.num) << '"' << t << '"';
  }
}

TEST(TextHelpers, WordsSeparatedByBlanks) {
  // A TAB is not a blank: "two\tthree" is one word.
  const std::string t = "  one two\tthree  ";
  const int n = static_cast<int>(t.size());
  EXPECT_EQ(nwords(t, n), 2);
  std::string w;
  getwrd(w, 12, t, 2, n);
  EXPECT_EQ(w, "two\tthree   ");
  getwrd(w, 2, t, 1, n);
  EXPECT_EQ(w, "on");
  getwrd(w, 4, t, 3, n);
  EXPECT_EQ(w, "    ");
  EXPECT_EQ(nwords(std::string("a b\0c d", 7), 7), 2);
  EXPECT_EQ(nwords(std::string(9, ' '), 9), 0);
  EXPECT_EQ(nwords("x  y z", 4), 2);

  struct Case {
    std::string text;
    bool nonnum;
  } cases[] = {{"1 2.5 -3", false}, {"1 x 3", true}, {"", false}, {std::string(20, ' '), false},
               {"2.0 1,5x", true},
               // A word after the 180th character is not read.
               {std::string(180, ' ') + "x", false},
               {std::string(179, ' ') + "x", true}};
  for (const Case& c : cases) EXPECT_EQ(nonnum(c.text), c.nonnum) << '"' << c.text << '"';
}

TEST(TextHelpers, LastOccurrence) {
  struct Case {
    std::string text, sub;
    int slen, at;
  } cases[] = {{"abcabc", "bc", 2, 5}, {"aaa", "aa", 2, 2},  {"abc  ", "c ", 2, 0},
               {"abc", "x", 1, 0},     {"abc", "a", 0, 0},   {"x.sum.tbs", ".", 1, 6},
               {std::string("ab\0ab", 5), "ab", 2, 1},       {"abcd", "abcde", 5, 0}};
  for (const Case& c : cases)
    EXPECT_EQ(lstidx(c.text, c.sub, static_cast<int>(c.text.size()), c.slen), c.at)
        << '"' << c.text << "\" / \"" << c.sub << '"';
}

class OpenNoBanner : public hvtest::MessageTest {
 protected:
  void SetUp() override {
    MessageTest::SetUp();
    vrnrst();
  }
  void TearDown() override {
    uclose(65);
    vrnrst();
    MessageTest::TearDown();
  }
  std::string at(const std::string& name) const { return (tmp_.path() / name).string(); }
  hvtest::TempDir tmp_;
};

TEST_F(OpenNoBanner, NoBannerAndTheAskedFileIsConnected) {
  // A blank output directory is in every name: vrnopn would write the
  // banner, mdopen does not.
  vrnstr.outdir = std::string(PFILNM, ' ');
  vrnstr.ldir = 0;
  const std::string a = at("a.txt"), b = at("b.txt");
  int ierr = -1;
  EXPECT_TRUE(!isopen(65));
  mdopen(a, 65, 0, ierr);
  EXPECT_EQ(ierr, 0);
  EXPECT_TRUE(isopen(65));
  wrtfmt(65, "(a)", "row");
  vrncls(65);
  EXPECT_FALSE(isopen(65));
  EXPECT_EQ(tmp_.read("a.txt"), "row\n");
  // Mode 2 on a unit still connected to a: b, an existing file, is the
  // one connected on return, and it is opened as it is.
  tmp_.write("b.txt", "keep\n");
  mdopen(a, 65, 0, ierr);
  mdopen(b, 65, 2, ierr);
  EXPECT_EQ(ierr, 0);
  EXPECT_EQ(uname(65), b);
  vrncls(65);
  EXPECT_EQ(tmp_.read("b.txt"), "keep\n");
  // Mode 1 asks for an existing file; a missing directory fails.
  mdopen(at("missing.txt"), 65, 1, ierr);
  EXPECT_EQ(ierr, 2);
  mdopen(at("none/x.txt"), 65, 0, ierr);
  EXPECT_EQ(ierr, 1);
  EXPECT_EQ(screen.text(), "");
}

TEST_F(OpenNoBanner, KeyboardUnitStaysOnStandardInput) {
  // No file can be put on the keyboard's unit: the open fails rather than
  // answering 0 with nothing opened, and the close leaves the unit as it
  // is.  The file is not touched.
  const std::string in = at("in.txt");
  tmp_.write("in.txt", "42\n");
  int ierr = -1;
  opnstd(in, ierr);
  EXPECT_EQ(ierr, 1);
  EXPECT_TRUE(isopen(5));
  EXPECT_NE(uname(5), in);
  clsstd();
  EXPECT_TRUE(isopen(5));
  EXPECT_EQ(tmp_.read("in.txt"), "42\n");
  mdopen(in, 6, 0, ierr);
  EXPECT_EQ(ierr, 1);
}

}  // namespace
