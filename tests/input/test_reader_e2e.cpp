// The specification reader end to end: small .spc files checked with
// "halvo -v -i NAME", the screen and the error file compared.
#include <gtest/gtest.h>

#include <string>

#include "e2e_util.h"

namespace {

bool has(const std::string& text, const std::string& piece) {
  return text.find(piece) != std::string::npos;
}

struct Checked {
  hvtest::RunResult r;
  std::string err;  // the error file
};

Checked check(hvtest::TempDir& dir, const std::string& name) {
  dir.fixture("input/" + name + ".spc", name + ".spc");
  Checked run;
  run.r = dir.run({"-v", "-i", name});
  run.err = dir.read(name + ".err");
  return run;
}

TEST(ReaderE2E, MisspeltSpecName) {
  hvtest::TempDir dir;
  Checked run = check(dir, "serie");
  const std::string report =
      "\n Line    1:  serie{\n"
      "             ^\n"
      " ERROR:  serie is not a valid spec name.\n";
  EXPECT_TRUE(has(run.r.screen, report)) << run.r.screen;
  EXPECT_TRUE(has(run.err, report)) << run.err;
  EXPECT_TRUE(has(run.r.screen, " **Correct input and rerun serie.spc**\n"));
  EXPECT_FALSE(has(run.r.screen, "No closing brace"));  // the body was skipped to its "}"
  EXPECT_EQ(run.r.status, 1);
}

TEST(ReaderE2E, CasesThatEndTheRun) {
  for (const char* name : {"empty", "comments"}) {
    SCOPED_TRACE(name);
    hvtest::TempDir dir;
    Checked run = check(dir, name);
    EXPECT_TRUE(has(run.r.screen, " ERROR:  Cannot process empty input specifications file.\n"));
    EXPECT_TRUE(has(run.err, " ERROR:  Cannot process empty input specifications file.\n"));
    EXPECT_FALSE(has(run.r.screen, "Input checking complete"));
    EXPECT_EQ(run.r.status, 1);
  }
  hvtest::TempDir dir;
  Checked run = check(dir, "longline");
  EXPECT_TRUE(has(run.r.screen, " ERROR: Input record longer than limit :")) << run.r.screen;
  // The error file holds it too, under its heading, once.
  const std::string lng = " ERROR: Input record longer than limit :133\n";
  EXPECT_TRUE(has(run.err, lng)) << run.err;
  EXPECT_EQ(run.err.find(lng), run.err.rfind(lng)) << run.err;
  EXPECT_EQ(run.r.screen.find(lng), run.r.screen.rfind(lng)) << run.r.screen;
  EXPECT_FALSE(has(run.r.screen, "Input checking complete"));
  EXPECT_EQ(run.r.status, 1);

  // 132 characters are accepted.
  hvtest::TempDir dir2;
  Checked ok = check(dir2, "line132");
  EXPECT_FALSE(has(ok.r.screen, "Input record longer than limit"));
}

TEST(ReaderE2E, CasesTheReaderRecoversFrom) {
  {
    // A quote running past the end of its line; the next spec is still read.
    hvtest::TempDir dir;
    Checked run = check(dir, "quote");
    EXPECT_TRUE(has(run.r.screen,
                    "\n Line    2:    title = \"abc\n"
                    "                       ^\n"
                    " ERROR:  Quote can't wrap to next line--end-of-line assumed to be end qu ote\n"));
    EXPECT_TRUE(has(run.r.screen, " **Correct input and rerun quote.spc**\n"));
    EXPECT_FALSE(has(run.r.screen, "is not a valid spec name"));
  }
  {
    // A spec given twice: reported at the second name, its body skipped.
    hvtest::TempDir dir;
    Checked run = check(dir, "twice");
    EXPECT_TRUE(has(run.err,
                    "\n Line    3:  Forecast{ maxlead = 24 }\n"
                    "             ^\n"
                    " ERROR:  Forecast also found on line 1 position 1 of the input file.\n"))
        << run.err;
    EXPECT_FALSE(has(run.err, "is not a valid spec name"));
  }
  {
    // A refused spec whose skipping reaches the end of the file.
    hvtest::TempDir dir;
    Checked run = check(dir, "nobrace");
    EXPECT_TRUE(has(run.r.screen, " ERROR:  serie is not a valid spec name.\n"));
    EXPECT_TRUE(has(run.r.screen, " ERROR:  No closing brace \"}\" on specification, \"serie\"\n"))
        << run.r.screen;
    EXPECT_TRUE(has(run.r.screen, " **Correct input and rerun nobrace.spc**\n"));
  }
  {
    // A file that ends inside its last spec is read without complaint: the
    // only error is the missing series of the closing checks.
    hvtest::TempDir dir;
    Checked run = check(dir, "open_end");
    EXPECT_FALSE(has(run.err, "No closing brace"));
    EXPECT_FALSE(has(run.err, " Line "));
    EXPECT_TRUE(has(run.err,
                    " ERROR: Series for analysis not specifed; a valid series or composite\n"
                    "        spec is required.\n"))
        << run.err;
  }
}

TEST(ReaderE2E, BinaryAndNulBytesAreDropped) {
  hvtest::TempDir dir;
  dir.write("bin.spc", std::string("seri\0es\x01\xff{ }\n", 14));
  hvtest::RunResult r = dir.run({"-v", "-i", "bin"});
  // The characters the language does not use are removed from the line:
  // what remains is the spec name series.
  EXPECT_FALSE(has(r.screen, "is not a valid spec name")) << r.screen;
  EXPECT_TRUE(has(r.screen, "No time series specified")) << r.screen;  // the series spec read it
  EXPECT_EQ(r.status, 1);
}

TEST(ReaderE2E, ATooLongFirstLineEndsTheRunWithItsOwnMessageOnly) {
  hvtest::TempDir dir;
  dir.write("long.spc", "series{ title=\"" + std::string(140, 'x') + "\" }\n");
  hvtest::RunResult r = dir.run({"-v", "-i", "long"});
  EXPECT_TRUE(has(r.screen, " ERROR: Input record longer than limit :133\n"));
  EXPECT_FALSE(has(r.screen, "empty input specifications file")) << r.screen;
  EXPECT_EQ(r.status, 1);
}

TEST(ReaderE2E, ATooLongLineBetweenSpecsEndsTheRunWithItsOwnMessageOnly) {
  hvtest::TempDir dir;
  dir.write("mid.spc", "series{ title=\"x\" }\nforecast\n" + std::string(140, 'x') + "\n");
  hvtest::RunResult r = dir.run({"-v", "-i", "mid"});
  EXPECT_TRUE(has(r.screen, " ERROR: Input record longer than limit :133\n"));
  EXPECT_FALSE(has(r.screen, "Expected \"{\"")) << r.screen;
  EXPECT_FALSE(has(r.screen, "No closing brace")) << r.screen;
  EXPECT_EQ(r.status, 1);
}

TEST(ReaderE2E, AVeryLongLineIsRefusedWithoutReadingItAll) {
  hvtest::TempDir dir;
  dir.write("huge.spc", "series{\n" + std::string(10 * 1024 * 1024, 'x') + "\n}\n");
  hvtest::RunResult r = dir.run({"-v", "-i", "huge"});
  EXPECT_TRUE(has(r.screen, " ERROR: Input record longer than limit :"));
  EXPECT_FALSE(has(r.screen, "empty input specifications file"));  // nothing after the refusal
  EXPECT_EQ(r.status, 1);
}

}  // namespace

namespace {

// An argument name the spec does not know, right before the closing brace:
// its value cannot be passed over, so the run ends there.
TEST(ReaderE2E, UnknownArgumentBeforeTheClosingBraceEndsTheRun) {
  hvtest::TempDir dir;
  std::string data;
  for (int i = 0; i < 36; ++i) data += " " + std::to_string(100 + i % 12);
  dir.write("u.spc", "series{ title=\"x\" start=1990.1 period=12\n data=(" + data.substr(0, 72) +
                         "\n" + data.substr(72) + ")\n bogus }\nbogus2{ }\n");
  hvtest::RunResult r = dir.run({"-v", "-i", "u"});
  EXPECT_EQ(r.status, 1);
  EXPECT_TRUE(r.screen.find("\n Line    4:   bogus }\n              ^\n"
                            " ERROR:  Argument name \"bogus\" not found\n") != std::string::npos)
      << r.screen;
  EXPECT_TRUE(r.screen.find(" ERROR:  Expected NAME=VALUE or NAME=(LIST) not \"}\"\n") !=
              std::string::npos);
  // Nothing after the fault is read: the second unknown spec is never met.
  EXPECT_EQ(r.screen.find("bogus2"), std::string::npos);
  EXPECT_EQ(r.screen.find("Input checking complete"), std::string::npos);
  EXPECT_NE(dir.read("u.err").find("ERROR:  Expected NAME=VALUE"), std::string::npos);
}

}  // namespace

namespace {

// The refusals of the reader as the user meets them: each case's report,
// with its line and caret, on the screen and in the error file, and the
// specification refused.
TEST(ReaderE2E, RefusalsOfTheSpecDispatch) {
  const std::string series = "series{ start=1990.1 data=(1 2 3 4 5 6 7 8 9 10 11 12) }\n";
  const struct {
    const char* name;
    std::string spec;
    std::string report;
  } cases[] = {
      {"arima then automdl", series + "arima{ model=(0 1 1) }\nautomdl{ }\n",
       "\n Line    3:  automdl{ }\n                      ^\n"
       " ERROR:  Cannot specify arima and automdl spec in the same input file.\n"},
      {"arima then pickmdl", series + "arima{ model=(0 1 1) }\npickmdl{ }\n",
       "\n Line    3:  pickmdl{ }\n                      ^\n"
       " ERROR:  Cannot specify arima and pickmdl spec in the same input file.\n"},
      {"tessel then vorne", series + "tessel{ }\nvorne{ }\n",
       "\n Line    3:  vorne{ }\n                    ^\n"
       " ERROR:  Cannot specify tessel and vorne spec in the same input file.\n"},
      {"outlier before series", "outlier{ }\n" + series,
       "\n Line    1:  outlier{ }\n                      ^\n"
       " ERROR:  Need to specify a series to identify outliers\n"},
      {"composite without components", series + "composite{ }\n",
       "\n Line    2:  composite{ }\n                        ^\n"
       " ERROR:  No component series were specified for composite adjustment.\n"},
      {"a number for a spec name", "123 " + series,
       "\n Line    1:  123 series{ start=1990.1 data=(1 2 3 4 5 6 7 8 9 10 11 12) }\n"
       "             ^\n"
       " ERROR:  Expected specification name but found \"123\"\n"},
      {"a spec name without its brace",
       "series title=\"x\" start=1990.1 data=(1 2 3 4 5 6 7 8 9 10 11 12) }\n",
       "\n Line    1:  series title=\"x\" start=1990.1 data=(1 2 3 4 5 6 7 8 9 10 11 12) }\n"
       "                    ^\n"
       " ERROR:   Expected \"{\" but found title\n"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    hvtest::TempDir dir;
    dir.write("r.spc", c.spec);
    hvtest::RunResult r = dir.run({"-v", "-i", "r"});
    EXPECT_EQ(r.status, 1);
    EXPECT_TRUE(has(r.screen, c.report)) << r.screen;
    const std::string err = dir.read("r.err");
    EXPECT_TRUE(has(err, c.report)) << err;
    // One report of the reader, no more.
    EXPECT_EQ(err.find(" ERROR: "), err.rfind(" ERROR: ")) << err;
    EXPECT_TRUE(has(r.screen, " **Correct input and rerun r.spc**\n")) << r.screen;
    EXPECT_FALSE(has(r.screen, "Input checking complete")) << r.screen;
  }
}

}  // namespace
