// The real binary on command lines that must be refused or accepted: the
// banner, the exact messages on the screen and the exit status.
#include <gtest/gtest.h>

#include <regex>
#include <string>
#include <vector>

#include "e2e_util.h"

namespace {

// Runs the real program on one command line after another and compares its exit status and screen
// with literal text. The constants hold the longer messages, line breaks and trailing blanks
// included, since the first two tests compare them whole. after_banner cuts off the four opening
// lines, which carry a version and a clock time, so that what is left can be compared exactly. The
// first test checks the form of those four lines, the table takes the refusals one by one, and the
// last test looks for a note that does not by itself refuse the run.
const char* const MUSTSPEC =
    "\n"
    " ERROR: Must specify either an input specification file name\n"
    "        (-i infile or infile) or an input metafile name (-m metafile).\n"
    "\n"
    "        See Section 2 of the Halvorix-Vornes Reference Manual for more\n"
    "        information on how to run Halvorix-Vornes.\n";

// Expected for a bare word that follows an option, as in "-v name" and "-c name".
const char* const NODASH_V =
    "\n"
    " ERROR: Program option name not defined; valid options must be preceded\n"
    "        by a dash (-): -I, -O, -M, -D, -C, -S, -N, -V, -P, -R, -Q, -W, -G, -T.\n";

const char* const UNDEF_QUIET =
    "\n"
    " ERROR: Program option -quiet not defined.  Valid program options are \n"
    "        -I, -O, -M, -D, -C, -S, -N, -V, -P, -R, -Q, -W, -G, -T.\n";

// The table expects this same text for "-d data -o x" as for "-m meta -o x".
const char* const ALTOUT =
    "\n"
    " ERROR: Cannot specify metafile input (-m metafile) when using an \n"
    "        alternate output file name (-o outfile).\n";

const char* const SINGLE =
    "\n"
    " ERROR: Cannot specify metafile input (-m metafile) and single file input\n"
    "        (-i infile or infile) in the same run.\n";

// Stands alone for "-c -i name"; a lone "-c" must print it and then MUSTSPEC, in that order.
const char* const COMPNOMETA =
    "\n"
    " ERROR: Must specify metafile input (-m metafile) when using composite\n"
    "        option (-c).\n";

const char* const COMPDATA =
    "\n"
    " ERROR: Cannot specify data metafile input (-d datametafile) when using\n"
    "        composite option (-c).\n";

// The screen after the banner's four lines.
std::string after_banner(const std::string& screen) {
  // p ends just past the fourth newline. A screen with fewer than four newlines gives an empty
  // string, so a truncated banner fails the comparison with a message instead of throwing from
  // substr.
  std::size_t p = 0;
  for (int i = 0; i < 4 && p != std::string::npos; ++i) {
    p = screen.find('\n', p);
    if (p != std::string::npos) ++p;
  }
  return p == std::string::npos ? std::string() : screen.substr(p);
}

TEST(CommandLine, BannerThenTheMissingInputError) {
  hvtest::TempDir dir;
  hvtest::RunResult r = dir.run({});
  EXPECT_EQ(r.status, 1);
  std::vector<std::string> l = hvtest::lines(r.screen);
  // Must stop the test here, because l[0] to l[3] are indexed below.
  ASSERT_GE(l.size(), 4u);
  EXPECT_EQ(l[0], "");
  EXPECT_EQ(l[1], " Halvorix-Vornes Seasonal Adjustment Program");
  // regex_match has to cover the whole line, so the leading blank counts and the dots stand for
  // exactly three and two characters.
  EXPECT_TRUE(std::regex_match(l[2], std::regex(R"( Version Number ... Build .. PSP = 24)"))) << l[2];
  // The day is padded with a blank, not a zero, and the line ends in a blank. Seconds may reach
  // 60, as in a leap second.
  EXPECT_TRUE(std::regex_match(
      l[3], std::regex(R"( Execution began  [A-Z][a-z][a-z] [ 1-3][0-9], 20[0-9][0-9]  [0-2][0-9]\.[0-5][0-9]\.[0-6][0-9] )")))
      << l[3];
  EXPECT_EQ(after_banner(r.screen), MUSTSPEC);
}

TEST(CommandLine, RefusedLines) {
  struct Case {
    std::vector<std::string> args;
    // Compared whole, so an extra message, or two messages in the wrong order, fails the row.
    std::string screen;  // everything after the banner
  } cases[] = {
      {{"-v", "name"}, NODASH_V},
      {{"-quiet", "name"}, std::string("") + "\n" +
                               " ERROR: Program option -quiet not defined.  Valid program options are \n" +
                               "        -I, -O, -M, -D, -C, -S, -N, -V, -P, -R, -Q, -W, -G, -T.\n"},
      {{"-m", "meta", "-o", "x"}, ALTOUT},
      {{"-i", "spec", "-m", "meta"}, SINGLE},
      {{"-d", "data", "-o", "x"}, ALTOUT},
      {{"-m", "meta", "-d", "data"},
       "\n ERROR: Cannot specify data (-d) and input (-m) metafiles in the same run.\n"},
      {{"-c", "-i", "name"}, COMPNOMETA},
      {{"-c", "name"}, std::string(NODASH_V)},
      {{"-c", "-d", "data"}, COMPDATA},
      {{"-"}, "\n ERROR: No program option specified after the dash (-).\n"},
      {{"-m"}, "\n ERROR: An input metafile name must immediately follow the -m flag.\n"},
      {{"-d", "-v"}, "\n ERROR: A data metafile name must immediately follow the -d flag.\n"},
      {{"-i"}, "\n ERROR: An input spec file name must immediately follow the -i flag.\n"},
      {{"x", "-o"}, "\n ERROR: An output file name must immediately follow the -o flag.\n"},
      {{"-g", "-s", "x"},
       "\n ERROR: A graphics file directory name must immediately follow the -g flag.\n"},
      {{"-c"}, std::string(COMPNOMETA) + MUSTSPEC},
      // An empty or blank argument is an option not defined, not the end of
      // the command line (the rest would otherwise be ignored).
      {{"-i", "s", "", "-v"},
       "\n ERROR: Program option  not defined.  Valid program options are \n"
       "        -I, -O, -M, -D, -C, -S, -N, -V, -P, -R, -Q, -W, -G, -T.\n"},
      {{"s", "  "},
       "\n ERROR: Program option  not defined.  Valid program options are \n"
       "        -I, -O, -M, -D, -C, -S, -N, -V, -P, -R, -Q, -W, -G, -T.\n"},
      // A name longer than the name buffer would be cut and name another file.
      {{"-i", std::string(513, 'n')},
       "\n ERROR: Program argument 2 is longer than the limit of 512 characters:\n        " +
           std::string(60, 'n') + "...\n"},
      {{std::string(600, 'x')},
       "\n ERROR: Program argument 1 is longer than the limit of 512 characters:\n        " +
           std::string(60, 'x') + "...\n"},
      {{"-m", "m", "-g", std::string(513, 'g')},
       "\n ERROR: Program argument 4 is longer than the limit of 512 characters:\n        " +
           std::string(60, 'g') + "...\n"},
  };
  (void)UNDEF_QUIET;
  for (const Case& c : cases) {
    // The arguments joined by blanks, to name the failing row in the output.
    std::string line;
    for (const auto& a : c.args) line += a + " ";
    hvtest::TempDir dir;
    hvtest::RunResult r = dir.run(c.args);
    EXPECT_EQ(r.status, 1) << line;
    EXPECT_EQ(after_banner(r.screen), c.screen) << line;
    // A refused command line opens no file.
    std::size_t files = 0;
    // A new folder for each row means that whatever turns up here was made by this run; .screen is
    // left out of the count.
    for (const auto& e : std::filesystem::directory_iterator(dir.path()))
      if (e.path().filename() != ".screen") ++files;
    EXPECT_EQ(files, 0u) << line;
  }
}

// Only the first line of the note is searched for, and the status is not checked, since no
// specification called "name" is put in the folder. The second run adds -q to the same line and
// must not show the note.
TEST(CommandLine, VerifyWithWideWritesTheNoteUnlessQuiet) {
  hvtest::TempDir dir;
  hvtest::RunResult r = dir.run({"-v", "-w", "-i", "name"});
  EXPECT_NE(r.screen.find(" NOTE: Input verification option (-v) is specified in the same run as\n"),
            std::string::npos);
  hvtest::RunResult q = dir.run({"-v", "-w", "-q", "-i", "name"});
  EXPECT_EQ(q.screen.find("NOTE"), std::string::npos);
}

}  // namespace
