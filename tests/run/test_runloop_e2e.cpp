// The run loop end to end: metafile runs, the run log, the completion and
// failure lines, the error-file banner and the exit status.
#include <gtest/gtest.h>

#include <filesystem>
#include <regex>
#include <string>

#include "e2e_util.h"

namespace {

using hvtest::lines;

bool has(const std::string& text, const std::string& piece) {
  return text.find(piece) != std::string::npos;
}

// A small complete specification: three years of monthly values.
const char* const SPEC =
    "series{ title = \"x\" start = 1990.1 period = 12\n"
    "  data = (100 101 102 103 104 105 106 107 108 109 110 111\n"
    "          100 101 102 103 104 105 106 107 108 109 110 111\n"
    "          100 101 102 103 104 105 106 107 108 109 110 111) }\n";

TEST(RunLoop, InputMetafileOfTwoSpecifications) {
  hvtest::TempDir dir;
  dir.write("a.spc", SPEC);
  dir.write("b.spc", SPEC);
  dir.write("runs.mta", "a\nb bout\n");
  hvtest::RunResult r = dir.run({"-m", "runs"});
  EXPECT_EQ(r.status, 0);

  std::vector<std::string> log = lines(dir.read("runs.log"));
  ASSERT_GE(log.size(), 9u);
  EXPECT_EQ(log[0], "1");
  // Centred in 80 columns: (80 - 72) / 2 = 4 blanks before the title and the rule.
  EXPECT_TRUE(std::regex_match(log[1], std::regex(R"(    Log for Halvorix-Vornes program \(Version 1\.0 Build 01\)  [A-Z][a-z]{2} [ 1-3][0-9], 20[0-9]{2}  [0-9]{2}\.[0-9]{2}\.[0-9]{2} )")))
      << log[1];
  std::string rule = "    ";
  for (int i = 0; i < 36; ++i) rule += "*-";
  EXPECT_EQ(log[2], rule + "*");
  EXPECT_EQ(log[3], "");
  EXPECT_EQ(log[4], "");
  EXPECT_EQ(log[5], "");
  EXPECT_EQ(log[6], " Type of  Series      Additional                   Series title");
  EXPECT_EQ(log[7], " Adjust.  Ident.      Identifiers");
  EXPECT_EQ(log[8], "");

  EXPECT_TRUE(has(r.screen, " Reading input metafile from runs.mta\n"));
  EXPECT_TRUE(has(r.screen, "\n  Reading input spec file from a.spc\n"
                            "  Storing any program output into a.out\n"
                            "  Storing any program error messages into a.err\n"));
  EXPECT_TRUE(has(r.screen, "  Storing any program output into bout.out\n"));
  EXPECT_TRUE(std::regex_search(r.screen, std::regex(R"(\n Execution complete for a\.spc at  [A-Z][a-z]{2} [ 1-3][0-9], 20[0-9]{2}  [0-9.]{8} \n)")));
  EXPECT_TRUE(has(r.screen, "\n Execution complete for b.spc at "));
  EXPECT_TRUE(dir.exists("a.out"));
  EXPECT_TRUE(dir.exists("bout.err"));

  // The error file opens with its banner.
  std::vector<std::string> err = lines(dir.read("a.err"));
  ASSERT_GE(err.size(), 4u);
  EXPECT_EQ(err[0], "     Error messages generated from processing the Halvorix-Vornes spec file");
  EXPECT_EQ(err[1], "     a.spc:");
  EXPECT_EQ(err[2], "");
  EXPECT_EQ(err[3], "");
}

TEST(RunLoop, AMissingSpecificationFailsAloneAndIsListed) {
  hvtest::TempDir dir;
  dir.write("a.spc", SPEC);
  dir.write("runs.mta", "missing\n\na\n");
  hvtest::RunResult r = dir.run({"-m", "runs"});
  EXPECT_EQ(r.status, 1);
  EXPECT_TRUE(has(r.screen, "\n ERROR: Unable to open input spec file, missing.spc.\n\n"));
  EXPECT_TRUE(has(r.screen, " error in genfor - unable to open input/output files for Halvorix-Vornes\n"));
  EXPECT_TRUE(has(r.screen, "\n Program error(s) halt execution for missing.spc\n"));
  EXPECT_FALSE(has(r.screen, "Check error file missing.err"));
  EXPECT_TRUE(has(r.screen, "\n Execution complete for a.spc at "));
  EXPECT_FALSE(dir.exists("missing.err"));  // later files are not opened
  EXPECT_TRUE(has(r.screen, "\n\n   Check runs.log to see which input files defined in runs.mta\n"
                            "   were terminated due to errors.\n"));
  std::string log = dir.read("runs.log");
  EXPECT_TRUE(has(log, " Error messages for the input files defined in runs.mta\n"));
  EXPECT_TRUE(has(log, "\n\n\n  Input or runtime errors were found in the following files:\n     missing.spc\n"));
  EXPECT_TRUE(has(log, "\n\n\n  Halvorix-Vornes is unable to open input/output files for the following sets of filenames:\n"
                       "    1  Input filename:  missing\n"
                       "       Output filename: missing\n"));
}

TEST(RunLoop, SingleSpecificationNamesTheLogAfterTheOutputBase) {
  hvtest::TempDir dir;
  dir.write("s.spc", SPEC);
  hvtest::RunResult r = dir.run({"s", "o"});
  EXPECT_EQ(r.status, 0);
  EXPECT_TRUE(dir.exists("o.log"));
  EXPECT_TRUE(dir.exists("o.out"));
  EXPECT_FALSE(has(dir.read("o.log"), "Error messages for"));
}

TEST(RunLoop, VerifyOnlyLogsTheFirstLine) {
  hvtest::TempDir dir;
  dir.write("s.spc", SPEC);
  hvtest::RunResult r = dir.run({"-v", "-i", "s"});
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(dir.read("s.log"), "1\n");
  EXPECT_TRUE(has(r.screen, "\n Input checking complete for s.spc\n"));
  EXPECT_FALSE(has(r.screen, "Execution complete"));
}

TEST(RunLoop, FaultyNamesFailBeforeAnyFileIsOpened) {
  hvtest::TempDir dir;
  hvtest::RunResult r = dir.run({"s", "out.OUT"});
  EXPECT_EQ(r.status, 1);
  EXPECT_TRUE(has(r.screen, " ERROR: Enter output filename without \".OUT\" file extension.\n"));
  EXPECT_FALSE(dir.exists("out.OUT.out"));
  hvtest::RunResult q = dir.run({"s.spc"});
  EXPECT_TRUE(has(q.screen, " ERROR: Enter input spec filename without \".spc\" file extension.\n"));
}

TEST(RunLoop, MetafileEntries) {
  struct Case {
    const char* mta;
    int status;
    std::vector<std::string> outputs;  // .out files expected
    const char* screen;                // a piece of the screen
  } cases[] = {
      {"\"a b\"   \"c d\"\n", 0, {"c d.out"}, "Reading input spec file from a b.spc"},
      {"\"a b\"\"c d\"\n", 0, {"c d.out"}, "Storing any program output into c d.out"},
      {"a   sub/x  extra words\n", 0, {"sub/x.out"}, "Execution complete for a.spc"},
      {"\n\n  \n", 1, {}, "\n ERROR: No entries found in the input metafile runs.mta.\n"},
      {"", 1, {}, "\n ERROR: No entries found in the input metafile runs.mta.\n"},
      {"\"a b\n", 1, {}, "\n ERROR: Closing quotation mark not found in this input metafile.\n"
                         "        Correct the metafile and rerun runs.mta.\n"},
      {"a \"x\n", 1, {}, "\n ERROR: Closing quotation mark not found in this input metafile.\n"},
      {" a\n", 1, {}, "\n ERROR: The first entry in each line of an input metafile must be left \n"
                      "        justified.  Correct the metafile and rerun runs.mta.\n"},
  };
  for (const Case& c : cases) {
    hvtest::TempDir dir;
    std::filesystem::create_directories(dir.path() / "sub");
    dir.write("a b.spc", SPEC);
    dir.write("a.spc", SPEC);
    dir.write("runs.mta", c.mta);
    hvtest::RunResult r = dir.run({"-m", "runs"});
    EXPECT_EQ(r.status, c.status) << c.mta;
    for (const auto& o : c.outputs) EXPECT_TRUE(dir.exists(o)) << c.mta << o;
    EXPECT_TRUE(has(r.screen, c.screen)) << c.mta << "\n" << r.screen;
    if (c.status == 1) {
      EXPECT_FALSE(dir.exists("runs.log")) << c.mta;
    }
  }
}

TEST(RunLoop, MetafileNameWithItsExtensionIsRefused) {
  hvtest::TempDir dir;
  dir.write("meta.MTA", "a\n");
  hvtest::RunResult r = dir.run({"-m", "meta.MTA"});
  EXPECT_EQ(r.status, 1);
  EXPECT_TRUE(has(r.screen, "\n ERROR: Enter input metafile name without \".MTA\" file extension.\n"));
  hvtest::RunResult d = dir.run({"-d", "x.dta", "-i", "s"});
  EXPECT_TRUE(has(d.screen, "\n ERROR: Enter data metafile name without \".dta\" file extension.\n"));
}

TEST(RunLoop, DataMetafileRunsTheSpecificationOncePerDataFile) {
  hvtest::TempDir dir;
  std::filesystem::create_directories(dir.path() / "d.x");
  // The specification names no data: each entry's data file is read.
  dir.write("s.spc", "series{ title = \"x\" start = 1990.1 period = 12 }\n");
  std::string values;
  for (int i = 0; i < 36; ++i) values += std::to_string(100 + i % 12) + "\n";
  for (const char* f : {"d.x/one.dat", "d.x/two", "three.dat"}) dir.write(f, values);
  dir.write("data.dta", "d.x/one.dat\nd.x/two\nthree.dat tout\n");
  hvtest::RunResult r = dir.run({"-d", "data", "-i", "s"});
  EXPECT_EQ(r.status, 0);
  EXPECT_TRUE(dir.exists("d.x/one.out"));
  EXPECT_TRUE(dir.exists("d.x/two.out"));  // the "." before the separator is no extension
  EXPECT_TRUE(dir.exists("tout.out"));
  EXPECT_TRUE(dir.exists("data.log"));
  EXPECT_TRUE(has(r.screen, " Reading data metafile from data.dta\n"));
}

TEST(RunLoop, MoreThanTheLimitOfEntries) {
  hvtest::TempDir dir;
  std::string mta;
  for (int i = 0; i < 10001; ++i) mta += "s" + std::to_string(i) + "\n";
  dir.write("big.mta", mta);
  // Each entry is missing, so each run fails fast; the last entry run is
  // the 10,000th.
  hvtest::RunResult r = dir.run({"-m", "big"});
  EXPECT_EQ(r.status, 1);
  EXPECT_TRUE(has(r.screen, " WARNING: Number of spec files in metafile exceeds program limit.\n"
                            "          Only the first 10000 series will be processed.\n"));
  EXPECT_TRUE(has(r.screen, "halt execution for s9999.spc\n"));
  // The log keeps the WARNING as well.
  EXPECT_TRUE(has(dir.read("big.log"),
                  " WARNING: Number of spec files in metafile exceeds program limit.\n"
                  "          Only the first 10000 series will be processed.\n"));
  EXPECT_FALSE(has(r.screen, "halt execution for s10000.spc"));

  hvtest::TempDir exact;
  std::string m2;
  for (int i = 0; i < 10000; ++i) m2 += "t\n";
  m2 += "\n\n";
  exact.write("m.mta", m2);
  hvtest::RunResult q = exact.run({"-m", "m"});
  EXPECT_FALSE(has(q.screen, "WARNING: Number of spec files"));
}

}  // namespace

namespace {

bool contains(const std::string& text, const std::string& piece) {
  return text.find(piece) != std::string::npos;
}

// Each file of a run linked to a device that takes nothing: the run names
// the file, counts the specification as failed and ends with status 1.
TEST(RunLoop, AFileThatCannotBeWrittenFailsTheRun) {
  if (!std::filesystem::exists("/dev/full")) GTEST_SKIP();
  struct Row {
    const char* file;     // linked to /dev/full
    bool specfails;       // the specification itself is counted as failed
  };
  const Row rows[] = {{"s.out", true}, {"s.err", true}, {"s.log", false}};
  for (const Row& row : rows) {
    SCOPED_TRACE(row.file);
    hvtest::TempDir dir;
    dir.write("s.spc", SPEC);
    std::filesystem::create_symlink("/dev/full", dir.path() / row.file);
    hvtest::RunResult r = dir.run({"s"});
    EXPECT_EQ(r.status, 1);
    EXPECT_TRUE(contains(r.screen, std::string(" ERROR: Unable to write all of ") + row.file +
                                       "; the file is incomplete."))
        << r.screen;
    EXPECT_EQ(contains(r.screen, "Execution complete"), !row.specfails) << r.screen;
    EXPECT_EQ(contains(r.screen, "Program error(s) halt execution for s.spc"), row.specfails);
  }

  // The screen itself.
  hvtest::TempDir dir;
  dir.write("s.spc", SPEC);
  hvtest::RunResult r = dir.run({"s"}, "/dev/full");
  EXPECT_EQ(r.status, 1);
  EXPECT_TRUE(contains(r.errout, "the screen output could not be written completely")) << r.errout;
}

// In a metafile run the specification whose output could not be written is
// listed in the log with the others that failed; the other one completes.
TEST(RunLoop, AFileThatCannotBeWrittenIsListedInTheLog) {
  if (!std::filesystem::exists("/dev/full")) GTEST_SKIP();
  hvtest::TempDir dir;
  dir.write("a.spc", SPEC);
  dir.write("b.spc", SPEC);
  dir.write("runs.mta", "a\nb\n");
  std::filesystem::create_symlink("/dev/full", dir.path() / "a.out");
  hvtest::RunResult r = dir.run({"-m", "runs"});
  EXPECT_EQ(r.status, 1);
  EXPECT_TRUE(contains(r.screen, "Execution complete for b.spc"));
  const std::string log = dir.read("runs.log");
  EXPECT_TRUE(contains(log, "  Input or runtime errors were found in the following files:\n"
                            "     a.spc  (Error messages stored in a.err)"))
      << log;
}

}  // namespace

namespace {

// Names a metafile cannot hold as they stand: each ends the run before any
// specification is read, naming the line and the limit.
TEST(RunLoop, MetafileNamesThatDoNotFitAreRefused) {
  const std::string n512(512, 'n');
  struct Case {
    std::string mta;
    std::string screen;
  } cases[] = {
      {"a\n" + n512 + "x\n",
       "\n ERROR: A name in line 2 of runs.mta is longer than the limit of 512 characters.\n"
       "        Correct the metafile and rerun Halvorix-Vornes.\n"},
      {"a \"" + n512 + "y\"\n", " ERROR: A name in line 1 of runs.mta is longer than the limit of 512"},
      {std::string("a\0b c\n", 6),
       "\n ERROR: A name in line 1 of runs.mta holds a control character.\n"},
      {"a\tb\n", " ERROR: A name in line 1 of runs.mta holds a control character."},
      {"a " + std::string(2000, 'z') + "\n",
       "\n ERROR: Line 1 of runs.mta is longer than the limit of 1029 characters.\n"},
  };
  for (const Case& c : cases) {
    hvtest::TempDir dir;
    dir.write("a.spc", SPEC);
    dir.write("runs.mta", c.mta);
    hvtest::RunResult r = dir.run({"-m", "runs"});
    EXPECT_EQ(r.status, 1);
    EXPECT_TRUE(has(r.screen, c.screen)) << r.screen;
    EXPECT_FALSE(has(r.screen, "Reading input spec file")) << r.screen;
    EXPECT_FALSE(dir.exists("runs.log"));
  }

  // The longest name that fits is used whole.
  hvtest::TempDir dir;
  // Four folders of 100 characters and a file of 104: with ".out" a name
  // of 512 characters (a single file name may hold only 255).
  const std::string sub = std::string(100, 'd') + "/" + std::string(100, 'e') + "/" +
                          std::string(100, 'f') + "/" + std::string(100, 'g');
  std::filesystem::create_directories(dir.path() / sub);
  const std::string out = sub + "/" + std::string(104, 'o');
  ASSERT_EQ(out.size() + 4, 512u);
  dir.write("a.spc", SPEC);
  dir.write("runs.mta", "a " + out + "\n");
  hvtest::RunResult r = dir.run({"-m", "runs"});
  EXPECT_EQ(r.status, 0) << r.screen;
  EXPECT_TRUE(dir.exists(out + ".out"));

  // An empty data metafile is refused the same way as an input metafile.
  hvtest::TempDir d;
  d.write("a.spc", SPEC);
  d.write("data.dta", "\n");
  hvtest::RunResult q = d.run({"-d", "data", "-i", "a"});
  EXPECT_EQ(q.status, 1);
  EXPECT_TRUE(has(q.screen, "\n ERROR: No entries found in the data metafile data.dta.\n")) << q.screen;
}

}  // namespace


namespace {

// With -g the graphics metafile is named after the output base's file name
// in the graphics folder (a separator added when the folder has none), the
// series' log line is written as without -g, and the log closes with the
// NOTE on where the diagnostics files are.
TEST(RunLoop, GraphicsMetafileAndItsNote) {
  struct Case {
    std::vector<std::string> args;
    const char* gmt;   // the graphics metafile written
    const char* log;
    const char* name;  // the series name of the log line: the output's file name
  } cases[] = {
      {{"s", "-g", "g"}, "g/s.gmt", "s.log", "s     "},
      {{"s", "-g", "g/"}, "g/s.gmt", "s.log", "s     "},
      {{"s", "sub/o", "-g", "g"}, "g/o.gmt", "sub/o.log", "o     "},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.gmt);
    hvtest::TempDir dir;
    std::filesystem::create_directories(dir.path() / "g");
    std::filesystem::create_directories(dir.path() / "sub");
    dir.write("s.spc", SPEC);
    hvtest::RunResult r = dir.run(c.args);
    EXPECT_EQ(r.status, 0) << r.screen;
    EXPECT_TRUE(dir.exists(c.gmt));
    const std::string log = dir.read(c.log);
    EXPECT_TRUE(has(log, std::string("\n\n  M-NONE   ") + c.name + " -------- -------- ")) << log;
    EXPECT_TRUE(has(log, "\n\n  NOTE: The diagnostic files produced by the -s option are stored in the\n"
                         "        directory specified by the graphics (-g) option.\n"))
        << log;
  }
  // Without -g there is no such NOTE.
  hvtest::TempDir dir;
  dir.write("s.spc", SPEC);
  EXPECT_EQ(dir.run({"s", "-s"}).status, 0);
  EXPECT_FALSE(has(dir.read("s.log"), "NOTE: The diagnostic files"));
}

// A graphics metafile that cannot be opened fails its entry before the
// specification is read: the program-error line, but no pointer to an
// error file, and none of the entry's own files.
TEST(RunLoop, GraphicsMetafileThatCannotBeOpened) {
  hvtest::TempDir dir;
  dir.write("s.spc", SPEC);
  hvtest::RunResult r = dir.run({"s", "-g", "nodir"});
  EXPECT_EQ(r.status, 1);
  EXPECT_TRUE(has(r.screen, "\n ERROR: Unable to open graphical meta file, nodir/s.gmt.\n")) << r.screen;
  EXPECT_TRUE(has(r.screen, "\n Program error(s) halt execution for s.spc\n")) << r.screen;
  EXPECT_FALSE(has(r.screen, "Check error file"));
  EXPECT_FALSE(has(r.screen, "Reading input spec file"));
  EXPECT_FALSE(dir.exists("s.out"));
  EXPECT_FALSE(dir.exists("s.err"));
  EXPECT_FALSE(has(r.screen, "Correct input errors"));  // counted as a program error
}

// A composite adjustment must be the last entry of a metafile: one with
// entries after it is refused before any entry runs (no file of any
// entry, no log), naming the composite entry and every entry after it,
// status 1.  A composite spec is seen as the reader sees it, in any case,
// across lines and past characters it drops, not in a comment, a quote or
// another spec's braces; a data metafile whose
// one specification holds it is refused the same way when it has more
// than one entry.
TEST(RunLoop, CompositeSpecificationMustBeTheLastEntry) {
  const std::string agg = "composite{ title = \"aggregate\" name = \"agg\" }\n";
  struct Case {
    const char* name;
    std::string aggspc;  // agg.spc
    const char* mta;
    std::vector<std::string> refusal;  // the ERROR's lines; empty: the metafile runs
  } cases[] = {
      {"composite third of four", agg, "d d\ne e\nagg agg\nf fout\n",
       {"\n ERROR: Entry 3 of runs.mta (agg.spc) holds a spec for a composite\n"
        "        adjustment, which must be the last entry of a metafile; these\n"
        "        entries follow it:\n"
        "              4  f.spc\n"
        "        No entry was run.  Move the composite entry to the end of the\n"
        "        metafile and rerun.\n"}},
      {"composite first", "tessel{ title = \"{ the aggregate\" }\nCOMPOSITE\n  # of d and e\n  { name = \"agg\" }\n",
       "agg\nd\ne\n",
       {"\n ERROR: Entry 1 of runs.mta (agg.spc) holds a spec for a composite\n",
        "              2  d.spc\n              3  e.spc\n        No entry was run."}},
      // The reader drops a character that is neither printable nor TAB.
      {"a control character in the name", "compo\x01site{ name = \"agg\" }\n", "agg\nd\n",
       {"\n ERROR: Entry 1 of runs.mta (agg.spc) holds a spec for a composite\n", "              2  d.spc\n"}},
      {"composite last", agg, "d\ne\nagg\n", {}},
      {"in a comment, a quote, an argument", std::string("# composite{ }\n") +
           "series{ title = \"composite { }\" name='composite' start = 1990.1 period = 12\n"
           "  data = (1 2 3 4 5 6 7 8 9 10 11 12 1 2 3 4 5 6 7 8 9 10 11 12 1 2 3 4 5 6 7 8 9 10 11 12) }\n",
       "agg\nd\n", {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    hvtest::TempDir dir;
    for (const char* n : {"d", "e", "f"}) dir.write(std::string(n) + ".spc", SPEC);
    dir.write("agg.spc", c.aggspc);
    dir.write("runs.mta", c.mta);
    hvtest::RunResult r = dir.run({"-m", "runs"});
    if (c.refusal.empty()) {
      // Every entry runs (the composite without components then fails on
      // its own).
      EXPECT_TRUE(dir.exists("agg.out"));
      EXPECT_TRUE(dir.exists("d.out"));
      EXPECT_TRUE(has(r.screen, "Execution complete for d.spc")) << r.screen;
      EXPECT_FALSE(has(r.screen, "holds a spec for a composite")) << r.screen;
      EXPECT_FALSE(has(r.screen, "WARNING")) << r.screen;
      continue;
    }
    EXPECT_EQ(r.status, 1);
    for (const std::string& l : c.refusal) EXPECT_TRUE(has(r.screen, l)) << r.screen;
    for (const auto& e : std::filesystem::directory_iterator(dir.path())) {
      const std::string ext = e.path().extension().string();
      EXPECT_TRUE(ext == ".spc" || ext == ".mta") << e.path();
    }
  }

  // A data metafile applies its one specification to every data file.
  hvtest::TempDir dir;
  dir.write("agg.spc", agg);
  dir.write("x.dat", "1\n");
  dir.write("y.dat", "1\n");
  dir.write("runs.dta", "x.dat\ny.dat yout\n");
  hvtest::RunResult r = dir.run({"-d", "runs", "-i", "agg"});
  EXPECT_EQ(r.status, 1);
  EXPECT_TRUE(has(r.screen, "\n ERROR: Entry 1 of runs.dta (agg.spc) holds a spec for a composite\n")) << r.screen;
  EXPECT_TRUE(has(r.screen, "              2  y.dat\n")) << r.screen;
  EXPECT_FALSE(dir.exists("x.out"));
  EXPECT_FALSE(dir.exists("runs.log"));
}

// The closing NOTE on input errors: written (unless -q) when a
// specification failed on its input, that is when fewer program-error
// lines were written than specifications failed.
TEST(RunLoop, ClosingNoteOnInputErrors) {
  const std::string note =
      "\n NOTE:  Correct input errors in the order they are detected\n"
      "        since the first one or two may be responsible for\n"
      "        the others (especially if there are errors in the\n"
      "        SERIES or COMPOSITE spec).\n\n";
  struct Case {
    const char* mta;
    bool quiet;
    bool note;
  } cases[] = {
      {"bad\ngood\n", false, true},
      {"bad\ngood\n", true, false},
      {"missing\ngood\n", false, false},  // a program error only
      {"missing\nbad\n", false, true},
      {"good\n", false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.mta << (c.quiet ? " -q" : ""));
    hvtest::TempDir dir;
    dir.write("good.spc", SPEC);
    dir.write("bad.spc", "series{ title = \"x\" start = 1990.1 period = 12 nosuchargument = 1\n"
                         "  data = (1 2 3 4 5 6 7 8 9 10 11 12) }\n");
    dir.write("runs.mta", c.mta);
    std::vector<std::string> args = {"-m", "runs"};
    if (c.quiet) args.push_back("-q");
    hvtest::RunResult r = dir.run(args);
    EXPECT_EQ(has(r.screen, note), c.note) << r.screen;
  }
}

// A log that cannot be opened ends the program before any specification.
TEST(RunLoop, LogThatCannotBeOpened) {
  hvtest::TempDir dir;
  dir.write("s.spc", SPEC);
  hvtest::RunResult r = dir.run({"s", "nodir/o"});
  EXPECT_EQ(r.status, 1);
  EXPECT_TRUE(has(r.screen, "\n ERROR: Unable to open nodir/o.log\n")) << r.screen;
  EXPECT_FALSE(has(r.screen, "Reading input spec file"));
  EXPECT_FALSE(dir.exists("s.out"));
}

// A data metafile of more than 10,000 entries: the WARNING, and the first
// 10,000 entries are run.  Each entry's output cannot be opened, so that
// every run fails at once.
TEST(RunLoop, DataMetafileOverTheLimitOfEntries) {
  hvtest::TempDir dir;
  dir.write("s.spc", "series{ title = \"x\" start = 1990.1 period = 12 }\n");
  std::string dta;
  for (int i = 1; i <= 10001; ++i) dta += "nodir/e" + std::to_string(i) + ".dat\n";
  dir.write("big.dta", dta);
  hvtest::RunResult r = dir.run({"-d", "big", "-i", "s"});
  EXPECT_EQ(r.status, 1);
  const std::string warning =
      " WARNING: Number of series in data metafile exceeds program limit.\n"
      "          Only the first 10000 series will be processed.\n";
  EXPECT_TRUE(has(r.screen, warning));
  EXPECT_TRUE(has(dir.read("big.log"), warning));
  EXPECT_TRUE(has(r.screen, "program output file, nodir/e10000.out."));
  EXPECT_FALSE(has(r.screen, "nodir/e10001"));
}

}  // namespace

namespace {

// A re-run replaces what an earlier run left, whatever its length, and an
// output that is a link is written through to the file it names.
TEST(RunLoop, ARerunReplacesOldOutputsAndWritesThroughLinks) {
  hvtest::TempDir dir;
  dir.write("s.spc", SPEC);
  ASSERT_EQ(dir.run({"s"}).status, 0);
  const std::string first = dir.read("s.err");
  dir.write("s.err", first + std::string(100000, 'j') + "\n");  // longer than a run writes
  ASSERT_EQ(dir.run({"s"}).status, 0);
  EXPECT_EQ(dir.read("s.err"), first);

  std::filesystem::create_directories(dir.path() / "keep");
  dir.write("keep/real.out", std::string(50000, 'k'));
  std::filesystem::remove(dir.path() / "s.out");
  std::filesystem::create_symlink("keep/real.out", dir.path() / "s.out");
  ASSERT_EQ(dir.run({"s"}).status, 0);
  EXPECT_TRUE(std::filesystem::is_symlink(dir.path() / "s.out"));
  const std::string out = dir.read("keep/real.out");
  EXPECT_EQ(out.find('k'), std::string::npos);
  EXPECT_NE(out.find(" Reading input spec file from s.spc"), std::string::npos) << out.substr(0, 200);
}

}  // namespace
