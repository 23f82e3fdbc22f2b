// The lexer, the input ring buffer and the input error reports.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "input/inpter.h"
#include "input/lexst.h"
#include "input/rngbuf.h"
#include "rdrfix.h"
#include "core/runrec.h"

namespace {

using namespace hv;
using Toks = std::vector<std::pair<int, std::string>>;

class Lexer : public hvtest::ReaderTest {};

TEST_F(Lexer, TokensOfTheLanguage) {
  struct Case {
    const char* text;
    Toks want;
  };
  const Case cases[] = {
      {"a-b_c%1", {{TNAME, "a-b_c%1"}}},
      {"ab12.", {{TNAME, "ab12"}, {TPOINT, "."}}},
      {"1990.jan", {{TDBL, "1990."}, {TNAME, "jan"}}},
      {"-.5", {{TDBL, "-.5"}}},
      {"-.", {{TMINUS, "-"}, {TPOINT, "."}}},
      {"12 12. .5 -0.5 1e5 2.5D-3 1^4", {{TINT, "12"}, {TDBL, "12."}, {TDBL, ".5"}, {TDBL, "-0.5"},
                                         {TDBL, "1e5"}, {TDBL, "2.5D-3"}, {TDBL, "1^4"}}},
      {"12e", {{TINT, "12"}, {TNAME, "e"}}},
      {"3e+x", {{TINT, "3"}, {TNAME, "e"}, {TPLUS, "+"}, {TNAME, "x"}}},
      {"+ x", {{TPLUS, "+"}, {TNAME, "x"}}},
      {"abc#x = 1\ny", {{TNAME, "abc"}, {TNAME, "y"}}},
      {"\"a#b\" 'say \"hi\"'", {{TQUOTE, "a#b"}, {TQUOTE, "say \"hi\""}}},
      {"(){}[]=,*/;", {{TLPAR, "("}, {TRPAR, ")"}, {TLBRC, "{"}, {TRBRC, "}"}, {TLBRK, "["},
                        {TRBRK, "]"}, {TEQUAL, "="}, {TCOMMA, ","}, {TSTAR, "*"}, {TSLASH, "/"},
                        {TOTHER, ";"}}},
      {"\ta\t\n\n  b", {{TNAME, "a"}, {TNAME, "b"}}},
      // Each kind of token first in its line, after one that ends a line.
      {"a\n#c\n+1\n'q'\n.5\n=\nb", {{TNAME, "a"}, {TINT, "+1"}, {TQUOTE, "q"}, {TDBL, ".5"},
                                     {TEQUAL, "="}, {TNAME, "b"}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    open(c.text);
    EXPECT_EQ(tokens(), c.want);
    EXPECT_TRUE(lexst.okflg);
    EXPECT_EQ(screen.text(), "");
    uclose(INUNIT);
  }
}

TEST_F(Lexer, PositionsAreThoseOfTheFirstCharacter) {
  open("x = 'abc'\n  -12 (b)\n");
  EXPECT_EQ(lexst.cpos, (std::array<int, 2>{1, 1}));
  nxttok();
  EXPECT_EQ(lexst.cpos, (std::array<int, 2>{1, 3}));
  nxttok();  // the QUOTE: at its opening quote
  EXPECT_EQ(lexst.cpos, (std::array<int, 2>{1, 5}));
  EXPECT_EQ(lexst.ppos, (std::array<int, 2>{1, 3}));
  nxttok();  // the number: at its sign
  EXPECT_EQ(lexst.cpos, (std::array<int, 2>{2, 3}));
  nxttok();
  nxttok();
  EXPECT_EQ(lexst.cpos, (std::array<int, 2>{2, 8}));
  nxttok();
  nxttok();
  EXPECT_EQ(lexst.toktyp, TEOF);
  nxttok();  // the end of file comes back
  EXPECT_EQ(lexst.toktyp, TEOF);
}

TEST_F(Lexer, QuoteErrorsAreReportedAndReadingGoesOn) {
  open("x = 'it's'\ny = ''\n");
  Toks want = {{TNAME, "x"}, {TEQUAL, "="}, {TQUOTE, "it"}, {TNAME, "s"}, {TQUOTE, ""},
               {TNAME, "y"}, {TEQUAL, "="}, {TQUOTE, ""}};
  EXPECT_EQ(tokens(), want);
  EXPECT_FALSE(lexst.okflg);
  EXPECT_FALSE(runctl.errflg);
  // The quote opened in column 10 runs to the end of line 1: caret at the
  // quote (10 + 12 blanks), then the empty-quote report one column right.
  const std::string want_err =
      "\n Line    1:  x = 'it's'\n" + std::string(22, ' ') + "^\n"
      " ERROR:  Quote can't wrap to next line--end-of-line assumed to be end qu ote\n"
      "\n Line    1:  x = 'it's'\n" + std::string(23, ' ') + "^\n"
      " ERROR:  Quotes must contain at least one character.\n"
      "\n Line    2:  y = ''\n" + std::string(18, ' ') + "^\n"
      " ERROR:  Quotes must contain at least one character.\n";
  EXPECT_EQ(screen.text(), want_err);
  EXPECT_EQ(err.text(), want_err);
}

TEST_F(Lexer, EmptyFileEndsTheRun) {
  for (const char* text : {"", "   \n# only a comment\n\t\n"}) {
    SCOPED_TRACE(text);
    runctl.errflg = false;
    open(text);
    EXPECT_TRUE(runctl.errflg);
    EXPECT_NE(screen.text().find(" ERROR:  Cannot process empty input specifications file.\n"),
              std::string::npos);
    uclose(INUNIT);
  }
  // No line at all: the echo is line 0.
  EXPECT_EQ(screen.text().substr(0, 15), "\n Line    0:  \n");
}

TEST_F(Lexer, RingBufferCleansAndLimitsLines) {
  // A form feed is removed and the columns after it shift left; a TAB
  // stays and separates; CR of a CR LF line goes.
  open("a\fb\tc\r\n");
  EXPECT_EQ(tokens(), (Toks{{TNAME, "ab"}, {TNAME, "c"}}));

  uclose(INUNIT);
  open(std::string(132, 'x') + "\n");
  EXPECT_EQ(lexst.toklen, 132);
  EXPECT_FALSE(runctl.errflg);

  for (std::string line : {std::string(132, ' ') + "y", std::string(133, ' ') + "y   "}) {
    uclose(INUNIT);
    runctl.errflg = false;
    open("a = 1\n" + line + "\n");
    nxttok();
    nxttok();
    nxttok();
    EXPECT_TRUE(runctl.errflg);
    EXPECT_EQ(lexst.toktyp, TEOF);
  }
  EXPECT_NE(screen.text().find(" ERROR: Input record longer than limit :"), std::string::npos);
  // On the screen and in the error file, once for each line refused.
  EXPECT_EQ(err.text(), " ERROR: Input record longer than limit :133\n"
                        " ERROR: Input record longer than limit :133\n");
}

TEST_F(Lexer, RingHoldsTheLastThreeLines) {
  open("a\n\nc\nd\n");
  std::string buf(RNGLEN, ' ');
  int len = 0;
  nxttok();  // "c": lines 2 and 3 read
  int no = 2;
  EXPECT_TRUE(rngbuf(RNGGET, no, buf, len));
  EXPECT_EQ(len, 1);  // a blank line is its end-of-line character alone
  tokens();           // the fourth line has been read
  no = 1;
  EXPECT_FALSE(rngbuf(RNGGET, no, buf, len));
  no = 4;
  EXPECT_TRUE(rngbuf(RNGGET, no, buf, len));
  EXPECT_EQ(buf.substr(0, 2), "d\n");
  // From the end of the file a step back gives the last line with its number.
  EXPECT_TRUE(rngbuf(RNGBAK, no, buf, len));
  EXPECT_EQ(no, 4);
  EXPECT_EQ(buf[0], 'd');

  // A report about a line no longer held gives its position.
  inpter(PERROR, {1, 5}, "Something is wrong.");
  EXPECT_EQ(screen.text(),
            "\n ERROR:  Something is wrong.\n"
            "         Problem was discovered on line    1, column    5.\n");
}

TEST_F(Lexer, EchoAndFoldingFollowTheWidth) {
  struct Case {
    bool wide;
    int n;  // length of the line
    bool beside;
  };
  for (Case c : {Case{false, 70, true}, Case{false, 71, false}, Case{true, 121, true},
                 Case{true, 122, false}}) {
    SCOPED_TRACE(c.n);
    uclose(INUNIT);
    pgctl.wide = c.wide;
    open(std::string(static_cast<std::size_t>(c.n), 'q') + "\n");
    hvtest::Capture s(44);
    filpool.scrunt = s.unit();
    inpter(PERROR, lexst.cpos, "bad");
    std::string text = std::string(static_cast<std::size_t>(c.n), 'q');
    if (c.beside)
      EXPECT_EQ(s.text(), "\n Line    1:  " + text + "\n" + std::string(13, ' ') + "^\n ERROR:  bad\n");
    else
      EXPECT_EQ(s.text(), "\n Line    1:  \n " + text + "\n" + " ^\n ERROR:  bad\n");
    filpool.scrunt = screen.unit();
  }
  // A line of 100 characters is echoed in its first 80.
  uclose(INUNIT);
  pgctl.wide = false;
  open(std::string(100, 'r') + "\n");
  hvtest::Capture s(44);
  filpool.scrunt = s.unit();
  inpter(PWARN, {1, 3}, "note");
  EXPECT_EQ(s.text(), "\n Line    1:  \n " + std::string(80, 'r') + "\n   ^\n WARNING:  note\n");

  // A message of 70 characters stays whole; one of 71 is split at its last
  // blank at or before column 70, under the message text.
  hvtest::Capture s2(45);
  filpool.scrunt = s2.unit();
  std::string m70 = std::string(60, 'a') + " " + std::string(9, 'b');
  std::string m71 = m70 + "c";
  inpter(PERRNP, {0, 0}, m70);
  inpter(PWRNNP, {0, 0}, m71);
  EXPECT_EQ(s2.text(), "\n ERROR:  " + m70 + "\n\n WARNING:  " + std::string(60, 'a') + " \n" +
                           std::string(11, ' ') + std::string(9, 'b') + "c\n");
}

TEST_F(Lexer, RecoverySkipsValuesListsAndSpecs) {
  // gtnverr passes over "=" and one value, a list up to its first ")".
  open("= (a, (b), c) d = x y } z");
  gtnverr();
  EXPECT_EQ(std::string(toktext()), ",");
  skpto(TRPAR);
  EXPECT_EQ(std::string(toktext()), "d");
  gtnverr();  // "d" is a NAME: passed over
  EXPECT_EQ(lexst.toktyp, TEQUAL);
  nxttok();
  EXPECT_EQ(skptok(false), TNAME);
  skpbrc("x");
  EXPECT_EQ(std::string(toktext()), "z");
  skpbrc("series");
  EXPECT_EQ(lexst.toktyp, TEOF);
  EXPECT_FALSE(runctl.errflg);
  EXPECT_NE(screen.text().find(" ERROR:  No closing brace \"}\" on specification, \"series\"\n"),
            std::string::npos);

  // A refused value that is no value at all ends the run.
  uclose(INUNIT);
  open("= }");
  gtnverr();
  EXPECT_TRUE(runctl.errflg);
  EXPECT_NE(screen.text().find(" ERROR:  Expected NAME=VALUE or NAME=(LIST) not \"}\"\n"),
            std::string::npos);
}

}  // namespace
