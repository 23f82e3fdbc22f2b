// The series spec and its data files end to end: halvo -v on a
// specification whose series comes from a data file of each format, from
// inline values and from the reference series, and the data errors as the
// user sees them.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "e2e_util.h"

namespace {

bool has(const std::string& text, const std::string& piece) {
  return text.find(piece) != std::string::npos;
}

const char* const DONE = " Input checking complete for s.spc";

struct Case {
  const char* file;    // fixture under series/
  const char* format;  // format value as written in the spec
  const char* extra;   // further arguments
};

// Every fixture holds the 36 monthly values 100.5 .. 135.5 from 1990.1 of
// the series SERA (the layouts with names also hold other series).
const Case FORMATS[] = {
    {"free.dat", "free", ""},
    {"freecomma.dat", "freecomma", ""},
    {"datevalue.dat", "datevalue", ""},
    {"datevaluecomma.dat", "datevaluecomma", ""},
    {"1r.dat", "\"1r\"", ""},
    {"2r.dat", "\"2r\"", ""},
    {"1l.dat", "\"1l\"", ""},
    {"2l.dat", "\"2l\"", ""},
    {"cansim.dat", "cansim", ""},
    {"cs.dat", "cs", ""},
    {"cansim2.dat", "cansim2", ""},
    {"cs2.dat", "cs2", ""},
    {"2l2.dat", "\"2l2\"", ""},
    {"tarnosave.dat", "tarnosave", ""},
    {"halvosave.dat", "halvosave", ""},
    {"zindo.dat", "zindo", ""},
    {"template.dat", "\"(12f8.1)\"", ""},
    // The keywords are matched ignoring case; without a format the file is
    // read as free.
    {"datevalue.dat", "DateValue", ""},
    {"free.dat", nullptr, ""},
};

TEST(SeriesE2E, EveryFormatReadsAValidFile) {
  for (const Case& c : FORMATS) {
    SCOPED_TRACE(c.format ? c.format : "(no format)");
    hvtest::TempDir dir;
    dir.fixture(std::string("series/") + c.file, "s.dat");
    std::string spec = "series{ title=\"Test series\" start=1990.1 period=12 name=\"SERA\"\n"
                       "  file=\"s.dat\"";
    if (c.format) spec += std::string(" format=") + c.format;
    spec += std::string(" ") + c.extra + " }\n";
    dir.write("s.spc", spec);
    hvtest::RunResult r = dir.run({"-v", "-i", "s"});
    EXPECT_EQ(r.status, 0) << r.screen;
    EXPECT_TRUE(has(r.screen, DONE)) << r.screen;
    EXPECT_FALSE(has(r.screen, "ERROR")) << r.screen;
    EXPECT_TRUE(has(dir.read("s.out"), " Reading data from s.dat")) << dir.read("s.out");
  }
}

TEST(SeriesE2E, InlineDataOfThreeYears) {
  hvtest::TempDir dir;
  std::string vals;
  for (int i = 0; i < 36; ++i) vals += std::to_string(100 + i) + (i % 12 == 11 ? "\n" : " ");
  dir.write("s.spc", "series{ title=\"x\" start=1990.1 period=12\n  data=(" + vals + ") }\n");
  hvtest::RunResult r = dir.run({"-v", "-i", "s"});
  EXPECT_EQ(r.status, 0) << r.screen;
  EXPECT_TRUE(has(r.screen, DONE)) << r.screen;
}

// The reference series, with their documented starts and periods.
TEST(SeriesE2E, ReferenceSeries) {
  const struct {
    const char* file;
    const char* start;
    int period;
  } refs[] = {{"ukdriverdeaths.dat", "1969.1", 12},
              {"usaccdeaths.dat", "1973.1", 12},
              {"ukgas.dat", "1960.1", 4},
              {"nottem.dat", "1920.1", 12}};
  for (const auto& s : refs) {
    SCOPED_TRACE(s.file);
    hvtest::TempDir dir;
    dir.fixture(std::string("series/") + s.file, s.file);
    dir.write("s.spc", std::string("series{ title=\"ref\" start=") + s.start +
                           " period=" + std::to_string(s.period) + " file=\"" + s.file +
                           "\" format=free }\n");
    hvtest::RunResult r = dir.run({"-v", "-i", "s"});
    EXPECT_EQ(r.status, 0) << r.screen;
    EXPECT_TRUE(has(r.screen, DONE)) << r.screen;
  }
}

// Data errors: the message on the screen and in the error file, and the
// specification refused.
TEST(SeriesE2E, DataErrorsAreReported) {
  std::string many = "data=(";
  for (int i = 0; i < 1801; ++i) many += i % 30 == 29 ? "1\n" : "1 ";
  many += ")";
  std::string long_line;
  while (long_line.size() <= 57680) long_line += "1 ";
  long_line += "\n";
  const std::string comma_line = std::string(140, '1') + ",5\n";
  const struct {
    const char* name;
    std::string args;   // the series spec's arguments after start and period
    const char* data;   // the text of s.dat (nullptr: no file)
    std::vector<std::string> expect;
  } cases[] = {
      {"empty", "file=\"s.dat\" format=free", "", {" ERROR: Input series is empty."}},
      {"sequence", "file=\"s.dat\" format=datevalue", "1990 1 10\n1990 2 11\n1990 4 12\n",
       {" ERROR: Expected to find observation 1990: 3 of series SERA",
        "        not 1990: 4.  Check input file and format."}},
      {"missing file", "file=\"nofile.dat\"", nullptr,
       {" ERROR: Unable to open data, nofile.dat.",
        "Time series could not be read due to previously found errors"}},
      {"span", "file=\"s.dat\" span=(1990.1,1992.6)", "1 2 3 4 5 6 7 8 9 10 11 12\n",
       {"Span not within the series"}},
      {"template", "file=\"s.dat\" format=\"(12f8.1\"", "1 2 3\n",
       {" ERROR: Problem reading s.dat using format=(12f8.1;",
        "        the program expects a Fortran format."}},
      {"inline", many, nullptr, {"Real vector exceeds 1800, the maximum number of elements."}},
      // A record longer than any a valid file holds is refused without
      // reading the rest of it: all 1800 values of 32 characters, and 80.
      {"endless record", "file=\"s.dat\" format=free", long_line.c_str(),
       {" ERROR: Problem reading s.dat.",
        "        A record is longer than 57680 characters, the limit of this format."}},
      {"endless freecomma record", "file=\"s.dat\" format=freecomma", comma_line.c_str(),
       {"        A record is longer than 133 characters, the limit of this format."}},
      // A real too large for a double is refused as any text that is not
      // a number.
      {"overflowing data", "data=(1 1e309 3)", nullptr,
       {" ERROR:  Expected an real number not \"1e309\""}},
      {"overflowing composite weight", "data=(1 2 3)\n compwt=1e999", nullptr,
       {" ERROR:  Expected a real number or a list of real numbers, not \"1e999\""}},
      {"overflowing missing code", "data=(1 2 3)\n missingcode=-1e999", nullptr,
       {" ERROR:  Expected a real number or a list of real numbers, not \"-1e999\""}},
      // The run's own files, whatever the names: refused before they are
      // written over.
      {"own output", "file=\"s.out\"", nullptr,
       {" ERROR: The data file s.out is also a file this run writes.",
        "        Give the series data in a file of its own."}},
      {"own error file", "file=\"./s.err\"", nullptr,
       {" ERROR: The data file ./s.err is also a file this run writes."}},
      {"own log", "file=\"s.log\"", nullptr,
       {" ERROR: The data file s.log is also a file this run writes."}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    hvtest::TempDir dir;
    if (c.data) dir.write("s.dat", c.data);
    dir.write("s.spc",
              "series{ title=\"x\" name=\"SERA\" start=1990.1 period=12\n " + c.args + " }\n");
    hvtest::RunResult r = dir.run({"-v", "-i", "s"});
    EXPECT_EQ(r.status, 1);
    EXPECT_FALSE(has(r.screen, DONE)) << r.screen;
    const std::string err = dir.read("s.err");
    for (const std::string& e : c.expect) {
      EXPECT_TRUE(has(r.screen, e)) << e << "\n" << r.screen;
      EXPECT_TRUE(has(err, e)) << e << "\n" << err;
    }
  }
}

}  // namespace

namespace {

const char* const TWELVE = "data=(1 2 3 4 5 6 7 8 9 10 11 12)";

// A title longer than 79 characters is cut with a warning, and the
// specification is accepted; 79 characters pass silently.
TEST(SeriesE2E, ALongTitleIsCutAndAccepted) {
  const std::string warning =
      " WARNING:  This title will be truncated at the first 79 characters.\n";
  for (int len : {79, 80, 100}) {
    SCOPED_TRACE(len);
    hvtest::TempDir dir;
    const std::string line1 =
        "series{ title=\"" + std::string(static_cast<std::size_t>(len), 't') + "\"";
    // Three years of values: the validation refuses a shorter series.
    const std::string spec = line1 + "\n start=1990.1 data=(1 2 3 4 5 6 7 8 9 10 11 12\n"
                             "  13 14 15 16 17 18 19 20 21 22 23 24\n"
                             "  25 26 27 28 29 30 31 32 33 34 35 36) }\n";
    dir.write("s.spc", spec);
    hvtest::RunResult r = dir.run({"-v", "-i", "s"});
    EXPECT_EQ(r.status, 0) << r.screen;
    EXPECT_TRUE(has(r.screen, DONE)) << r.screen;
    EXPECT_FALSE(has(r.screen, "ERROR")) << r.screen;
    const std::string err = dir.read("s.err");
    if (len == 79) {
      EXPECT_FALSE(has(r.screen, "WARNING")) << r.screen;
      continue;
    }
    // The warning points at the title (column 15) with the line, which is
    // too long for the heading and stands on its own, cut to 80.
    const std::string report =
        "\n Line    1:  \n " + line1.substr(0, 80) + "\n" + std::string(15, ' ') + "^\n" + warning;
    EXPECT_TRUE(has(r.screen, report)) << r.screen;
    EXPECT_TRUE(has(err, report)) << err;
  }
}

// Inline values given together with a file, in either order, or in a
// data-metafile run, are the series: the clash is the only message.
TEST(SeriesE2E, InlineDataClashingWithAFileKeepsTheValues) {
  const struct {
    const char* name;
    std::string args;
    const char* msg;
  } cases[] = {
      {"data then file", std::string(TWELVE) + " file=\"nofile.dat\"",
       " ERROR:  Use either data or file, not both\n"},
      {"file then data", std::string("file=\"nofile.dat\" ") + TWELVE,
       " ERROR:  Use either data or file, not both\n"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    hvtest::TempDir dir;
    dir.write("s.spc", "series{ start=1990.1 " + c.args + " }\n");
    hvtest::RunResult r = dir.run({"-v", "-i", "s"});
    EXPECT_EQ(r.status, 1);
    const std::string err = dir.read("s.err");
    for (const std::string& text : {r.screen, err}) {
      EXPECT_TRUE(has(text, c.msg)) << text;
      EXPECT_EQ(text.find(" ERROR"), text.rfind(" ERROR")) << text;  // the only message
      EXPECT_FALSE(has(text, "Time series could not be read")) << text;
      EXPECT_FALSE(has(text, "Unable to open")) << text;  // no file is read
    }
  }

  // A data-metafile run: the entry's file is not read either.
  hvtest::TempDir dir;
  dir.write("s.spc", std::string("series{ start=1990.1 ") + TWELVE + " }\n");
  dir.write("one.dat", "1 2 3\n");
  dir.write("data.dta", "one.dat\n");
  hvtest::RunResult r = dir.run({"-d", "data", "-i", "s"});
  EXPECT_EQ(r.status, 1);
  const std::string err = dir.read("one.err");
  const std::string report =
      "\n Line    1:  series{ start=1990.1 data=(1 2 3 4 5 6 7 8 9 10 11 12) }\n"
      "                                       ^\n"
      " ERROR:  Cannot use data argument when a data metafile is used.\n";
  for (const std::string& text : {r.screen, err}) {
    EXPECT_TRUE(has(text, report)) << text;
    EXPECT_EQ(text.find(" ERROR"), text.rfind(" ERROR")) << text;
    EXPECT_FALSE(has(text, "Time series could not be read")) << text;
  }
}

}  // namespace

namespace {

// Files without line ends: a data file and a specification that are a
// device of endless zeros are refused after their limit, not read forever.
TEST(SeriesE2E, EndlessFilesAreRefused) {
  if (!std::filesystem::exists("/dev/zero")) GTEST_SKIP();
  hvtest::TempDir dir;
  dir.write("s.spc", "series{ title=\"x\" start=1990.1 period=12 file=\"/dev/zero\" }\n");
  hvtest::RunResult r = dir.run({"-v", "-i", "s"});
  EXPECT_EQ(r.status, 1);
  EXPECT_TRUE(has(r.screen, "        A record is longer than 57680 characters, the limit of this format."))
      << r.screen;

  hvtest::TempDir spec;
  std::filesystem::create_symlink("/dev/zero", spec.path() / "z.spc");
  hvtest::RunResult q = spec.run({"-v", "-i", "z"});
  EXPECT_EQ(q.status, 1);
  EXPECT_TRUE(has(q.screen, " ERROR: Input record longer than limit :133")) << q.screen;
}

}  // namespace


namespace {

// Dates far from any series: refused where they enter, naming the years a
// date may have, and never wrapped into a span that passes.
TEST(SeriesE2E, FarDatesAreRefused) {
  const std::string d24 =
      "data=(1 2 3 4 5 6 7 8 9 10 11 12\n 1 2 3 4 5 6 7 8 9 10 11 12)\n";
  const struct {
    const char* name;
    std::string spec;
    const char* data;  // s.dat, or nullptr
    std::string expect;
  } cases[] = {
      {"signed overflow", "series{ start=1990.1\n" + d24 + " span=(1990.1, 178958960.8) }\n", nullptr,
       " ERROR:  Not a valid date: the year must be from 1 to 9999."},
      {"wrapped span", "series{ start=1990.1\n" + d24 + " span=(1990.1, 357915932.1) }\n", nullptr,
       " ERROR:  Not a valid date: the year must be from 1 to 9999."},
      {"annual start", "series{ start=2147483647 period=1\n" + d24 + " }\n", nullptr,
       " ERROR:  Not a valid date: the year must be from 1 to 9999."},
      {"monthly label", "series{ start=1990.1\n" + d24 + " span=(1000000.1, ) }\n", nullptr,
       " ERROR:  Not a valid date: the year must be from 1 to 9999."},
      {"quarterly label", "series{ start=1990.1 period=4\n" + d24 + " span=(1000000.1, ) }\n",
       nullptr, " ERROR:  Not a valid date: the year must be from 1 to 9999."},
      {"year 10000", "series{ start=10000.1\n" + d24 + " }\n", nullptr,
       " ERROR:  Not a valid date: the year must be from 1 to 9999."},
      {"negative year in a file", "series{ start=1990.1 file=\"s.dat\" format=datevalue }\n",
       "-5 1 10\n-5 2 11\n", "        The year of the first date, -5, is not from 1 to 9999."},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    hvtest::TempDir dir;
    if (c.data) dir.write("s.dat", c.data);
    dir.write("s.spc", c.spec);
    hvtest::RunResult r = dir.run({"-v", "-i", "s"});
    EXPECT_EQ(r.status, 1);
    EXPECT_TRUE(has(r.screen, c.expect)) << r.screen;
    EXPECT_FALSE(has(r.screen, "Can't write")) << r.screen;
    EXPECT_TRUE(has(dir.read("s.err"), c.expect));
  }

  // The last year a date may have is accepted, and the labels of the dates
  // computed from it (the series ends in 10004) are written whole.
  hvtest::TempDir dir;
  dir.write("s.spc", "series{ start=9999.1 period=4\n" + d24 + " span=(9999.3, 9999.2) }\n");
  hvtest::RunResult r = dir.run({"-v", "-i", "s"});
  EXPECT_EQ(r.status, 1);
  EXPECT_TRUE(has(r.screen, "9999.3")) << r.screen;
  EXPECT_FALSE(has(r.screen, "the year must be")) << r.screen;
  EXPECT_FALSE(has(r.screen, "Can't write")) << r.screen;
}

}  // namespace
