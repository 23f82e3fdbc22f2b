// The files of a run end to end: outputs written beside their names and
// renamed when complete, never over an input of the run; inputs read-only
// (a FIFO is read to its end); the screen kept off the run's files when
// standard output is closed.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "e2e_util.h"

namespace {

bool has(const std::string& text, const std::string& piece) {
  return text.find(piece) != std::string::npos;
}

// The data of the series: 48 monthly values, one a line.
std::string values() {
  std::string s;
  for (int v = 100; v <= 147; ++v) s += std::to_string(v) + "\n";
  return s;
}

std::string spec_reading(const std::string& file) {
  return "series{ title=\"x\" start=1990.1 period=12 file=\"" + file + "\" }\n";
}

// Names in the folder that begin with a dot: temporaries left behind.
std::vector<std::string> hidden(const hvtest::TempDir& dir) {
  std::vector<std::string> v;
  for (const auto& e : std::filesystem::directory_iterator(dir.path()))
    if (e.path().filename().string()[0] == '.') v.push_back(e.path().filename().string());
  return v;
}

// A data file named like one of the run's own outputs: the data are
// refused, and the output is not renamed over them when it closes (the
// log at the end of the run), so the file still holds the data afterwards.
TEST(Outputs, AnOutputNamedLikeTheDataLeavesTheDataIntact) {
  for (const char* ext : {"out", "err", "log"}) {
    for (bool verify : {true, false}) {
      const std::string name = std::string("s.") + ext;
      SCOPED_TRACE(name + (verify ? " with -v" : ""));
      hvtest::TempDir dir;
      dir.write(name, values());
      dir.write("s.spc", spec_reading(name));
      std::vector<std::string> args{"-i", "s", "-o", "s"};
      if (verify) args.insert(args.begin(), "-v");
      hvtest::RunResult r = dir.run(args);
      EXPECT_EQ(r.status, 1);
      EXPECT_EQ(dir.read(name), values());
      EXPECT_TRUE(has(r.screen, " ERROR: The data file " + name + " is also a file this run writes."))
          << r.screen;
      EXPECT_TRUE(has(r.screen, "\n ERROR: " + name +
                                    " is also an input of this run: it is kept as it was,\n"
                                    "        and what this run wrote for it is dropped.\n"))
          << r.screen;
      EXPECT_TRUE(hidden(dir).empty());
      // The other outputs are complete and in place.
      for (const char* other : {"out", "err", "log"}) {
        if (std::string(other) != ext) {
          EXPECT_TRUE(dir.exists(std::string("s.") + other)) << other;
        }
      }
    }
  }
}

// A save file named like a data file the specification read and closed
// before the save opened: refused with the ERROR naming it, status 1, the
// data intact and no temporary left, whichever stage saves it (the
// moving-average and the model-based adjustment, the history, the sliding
// spans, the diagnostics file of -s).  The other outputs are written.
TEST(Outputs, ASaveFileNamedLikeTheDataLeavesTheDataIntact) {
  const std::string series = "series{ title=\"x\" start=1969.1 period=12 file=\"o.";
  const std::string model = "transform{ function=log }\narima{ model=(0 1 1)(0 1 1) }\n";
  struct Case {
    const char* ext;
    std::string spec;  // after the series spec's opening
    bool diag;         // -s
  } cases[] = {
      {"d11", "d11\" }\ntessel{ save=(d11) }\n", false},
      {"s12", "s12\" }\n" + model + "vorne{ save=(s12) }\n", false},
      {"tbs", "tbs\" }\n" + model + "vorne{ }\n", false},
      {"sar", "sar\" }\ntessel{ }\nhistory{ start=1982.1 save=(sar) }\n", false},
      {"sfs", "sfs\" }\ntessel{ }\nslidingspans{ save=(sfs) }\n", false},
      {"udg", "udg\" }\ntessel{ }\n", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.ext);
    hvtest::TempDir dir;
    const std::string data = std::string("o.") + c.ext;
    dir.fixture("series/ukdriverdeaths.dat", data);
    const std::string before = dir.read(data);
    dir.write("s.spc", series + c.spec);
    std::vector<std::string> args{"-i", "s", "-o", "o"};
    if (c.diag) args.push_back("-s");
    hvtest::RunResult r = dir.run(args);
    EXPECT_EQ(r.status, 1) << r.screen;
    EXPECT_EQ(dir.read(data), before);
    EXPECT_TRUE(has(r.screen, "\n ERROR: " + data +
                                  " is also an input of this run: it is kept as it was,\n"
                                  "        and what this run wrote for it is dropped.\n"))
        << r.screen;
    EXPECT_TRUE(has(r.screen, "Program error(s) halt execution for s.spc")) << r.screen;
    EXPECT_TRUE(hidden(dir).empty());
    EXPECT_TRUE(has(dir.read("o.out"), "Halvorix-Vornes"));
  }
}

// Reading the model of the estimate spec from o.mdl and saving the model
// under the output base o updates that file: the model estimated from the
// one read replaces it, status 0.  Another input of the same specification
// under the model's save name (the data) is still refused.
TEST(Outputs, SavingTheModelOverTheModelFileReadUpdatesIt) {
  hvtest::TempDir dir;
  dir.fixture("series/ukdriverdeaths.dat", "ukdriverdeaths.dat");
  const std::string old = "arima{ model=(0 1 1)(0 1 1) ma=(0.1 0.2) }\n";
  dir.write("o.mdl", old);
  dir.write("s.spc",
            "series{ title=\"x\" start=1969.1 period=12 file=\"ukdriverdeaths.dat\" }\n"
            "transform{ function=log }\nestimate{ file=\"o.mdl\" save=(model) }\n");
  hvtest::RunResult r = dir.run({"-i", "s", "-o", "o"});
  ASSERT_EQ(r.status, 0) << r.screen;
  EXPECT_FALSE(has(r.screen, "is also an input")) << r.screen;
  const std::string mdl = dir.read("o.mdl");
  EXPECT_NE(mdl, old);
  EXPECT_TRUE(has(mdl, "(0 1 1)(0 1 1)")) << mdl;
  // The airline model of the logged series estimated from the values
  // read: the exact maximum-likelihood estimates of an independent
  // Kalman-filter fit, ma1 0.587542 and sma1 0.896817, to three decimals.
  const std::size_t ma = mdl.find("ma  =(");
  ASSERT_NE(ma, std::string::npos) << mdl;
  std::istringstream in(mdl.substr(ma + 6));
  double th = 0, sth = 0;
  in >> th >> sth;
  EXPECT_NEAR(th, 0.587542, 1e-3) << mdl;
  EXPECT_NEAR(sth, 0.896817, 1e-3) << mdl;
  EXPECT_TRUE(hidden(dir).empty());

  // The data named o.mdl, with a model file of another name: the save is
  // no update of the model file, and the data stay.
  hvtest::TempDir dir2;
  dir2.fixture("series/ukdriverdeaths.dat", "o.mdl");
  const std::string data = dir2.read("o.mdl");
  dir2.write("m.mdl", old);
  dir2.write("s.spc",
             "series{ title=\"x\" start=1969.1 period=12 file=\"o.mdl\" }\n"
             "transform{ function=log }\nestimate{ file=\"m.mdl\" save=(model) }\n");
  r = dir2.run({"-i", "s", "-o", "o"});
  EXPECT_EQ(r.status, 1);
  EXPECT_EQ(dir2.read("o.mdl"), data);
  EXPECT_EQ(dir2.read("m.mdl"), old);
  EXPECT_TRUE(has(r.screen, "\n ERROR: o.mdl is also an input of this run")) << r.screen;
}

// A write that fails (here at the file-size limit, which holds for every
// user, root too) keeps the old file whole, leaves no temporary and fails
// the run, naming the file; the outputs that fitted replace their old ones.
TEST(Outputs, AFailedWriteKeepsTheOldFile) {
  // With an old file, the message says it is kept; without one, that no
  // file was made (none is left).
  for (const bool hadold : {true, false}) {
    SCOPED_TRACE(hadold ? "old output" : "no old output");
    hvtest::TempDir dir;
    dir.fixture("series/ukdriverdeaths.dat", "ukdriverdeaths.dat");
    dir.write("s.spc", "series{ title=\"x\" start=1969.1 file=\"ukdriverdeaths.dat\" }\ntessel{ }\n");
    const std::string old = "the output of an earlier run\n";
    if (hadold) dir.write("s.out", old);
    dir.write("s.err", old);
    const rlim_t limit = 8192;  // the output's tables are far longer; the error file fits
    hvtest::RunResult r = dir.run({"s"}, "", [limit] {
      ::signal(SIGXFSZ, SIG_IGN);  // a write past the limit then fails instead of ending the run
      struct rlimit rl {limit, limit};
      ::setrlimit(RLIMIT_FSIZE, &rl);
    });
    EXPECT_EQ(r.status, 1);
    EXPECT_TRUE(has(r.screen, hadold ? " ERROR: Unable to write all of s.out; the file was not replaced:\n"
                                       "        the previous one is kept.\n"
                                     : " ERROR: Unable to write all of s.out; the file was not made.\n"))
        << r.screen;
    EXPECT_FALSE(has(r.screen, "incomplete")) << r.screen;
    EXPECT_TRUE(has(r.screen, "Program error(s) halt execution for s.spc")) << r.screen;
    EXPECT_EQ(dir.exists("s.out"), hadold);
    if (hadold) {
      EXPECT_EQ(dir.read("s.out"), old);
    }
    EXPECT_TRUE(has(dir.read("s.err"), "Error messages generated from processing the"));
    EXPECT_TRUE(hidden(dir).empty());
  }
}

// save=(specfile) in a data-metafile run writes <output base>.spc, which
// here is the specification being read: refused, and the specification
// stays as it was.
TEST(Outputs, TheSpecEchoNeverReplacesTheSpecification) {
  hvtest::TempDir dir;
  dir.write("s.dat", values());
  const std::string spec = "series{ title=\"x\" start=1990.1 period=12 save=(specfile) }\n";
  dir.write("s.spc", spec);
  dir.write("dm.dta", "s.dat\n");
  hvtest::RunResult r = dir.run({"-d", "dm", "-i", "s"});
  EXPECT_EQ(r.status, 1);
  EXPECT_EQ(dir.read("s.spc"), spec);
  EXPECT_TRUE(has(r.screen, "\n ERROR: input specification file s.spc is also an input of\n"
                            "        this run; it is not overwritten.\n"))
      << r.screen;
  EXPECT_TRUE(has(dir.read("s.err"), " ERROR: input specification file s.spc is also an input of"));
}

// The echo of the specification keeps whole lines: the reader takes lines
// of up to 132 characters, and so do the copy (written in data-metafile
// runs, after the output base of the data file) and the printed echo.
TEST(Outputs, TheSpecEchoKeepsWholeLines) {
  hvtest::TempDir dir;
  const std::string longline = "# " + std::string(126, 'x') + " end";  // 132 characters
  ASSERT_EQ(longline.size(), 132u);
  const std::string spec =
      longline + "\nseries{ title=\"x\" start=1990.1 period=12 print=(+specfile) save=(specfile) }\n";
  dir.write("s.spc", spec);
  dir.write("x.dat", values());
  dir.write("dm.dta", "x.dat\n");
  hvtest::RunResult r = dir.run({"-d", "dm", "-i", "s"});
  ASSERT_EQ(r.status, 0) << r.screen;
  EXPECT_EQ(dir.read("x.spc"), spec);
  EXPECT_TRUE(has(dir.read("x.out"), "      1: " + longline + "\n"));
}

// Each line of the echo as written without its line end (CR LF too) and
// the blanks at its end, a tab kept, an empty line as one blank; of a line
// with blanks past column 132 its first 132 characters.
TEST(Outputs, TheSpecEchoGivesEachLineAsWritten) {
  hvtest::TempDir dir;
  const std::string wide = "# " + std::string(120, 'x');
  const std::string series =
      "series{ title=\"x\" start=1990.1 period=12 print=(+specfile) save=(specfile) }\n";
  dir.write("s.spc", "# echo\tafter a tab   \n\n" + wide + std::string(12, ' ') + "\r\n" + series);
  dir.write("x.dat", values());
  dir.write("dm.dta", "x.dat\n");
  hvtest::RunResult r = dir.run({"-d", "dm", "-i", "s"});
  ASSERT_EQ(r.status, 0) << r.screen;
  EXPECT_EQ(dir.read("x.spc"), "# echo\tafter a tab\n \n" + wide + "\n" + series);
  EXPECT_TRUE(has(dir.read("x.out"),
                  "      1: # echo\tafter a tab\n      2:  \n      3: " + wide + "\n      4: series{"))
      << dir.read("x.out");
}

// Writes the text into the FIFO `path` from a process of its own (the
// reader's open waits for it); gives up after a minute without a reader.
pid_t feed(const std::filesystem::path& path, const std::string& text) {
  pid_t pid = ::fork();
  if (pid == 0) {
    ::alarm(60);
    int fd = ::open(path.c_str(), O_WRONLY);
    if (fd < 0) ::_exit(1);
    ssize_t n = ::write(fd, text.data(), text.size());
    ::close(fd);
    ::_exit(n == static_cast<ssize_t>(text.size()) ? 0 : 1);
  }
  return pid;
}

// A data file and a metafile that are FIFOs are read to their ends (an
// input opened for update never sees the end of a FIFO and waits for
// ever; the run is stopped after a minute).
TEST(Outputs, FifoInputsAreReadToTheirEnd) {
  struct Case {
    const char* fifo;
    std::string text;
    std::vector<std::string> args;
  } cases[] = {
      {"s.dat", values(), {"s"}},
      {"runs.mta", "s\n", {"-m", "runs"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.fifo);
    hvtest::TempDir dir;
    if (std::string(c.fifo) != "s.dat") dir.write("s.dat", values());
    dir.write("s.spc", spec_reading("s.dat"));
    ASSERT_EQ(::mkfifo((dir.path() / c.fifo).c_str(), 0600), 0);
    pid_t writer = feed(dir.path() / c.fifo, c.text);
    hvtest::RunResult r = dir.run(c.args, "", [] { ::alarm(60); });
    int st = 0;
    ::waitpid(writer, &st, 0);
    EXPECT_TRUE(WIFEXITED(st) && WEXITSTATUS(st) == 0);
    EXPECT_EQ(r.status, 0) << r.screen;
    EXPECT_TRUE(has(r.screen, " Execution complete for s.spc")) << r.screen;
    EXPECT_TRUE(has(dir.read("s.out"), "Reading data from s.dat")) << dir.read("s.out").substr(0, 400);
  }
}

// With standard output closed the screen's text goes nowhere: not into the
// first file the run opens (the log), and the run completes.
TEST(Outputs, ClosedStandardOutputKeepsTheScreenOutOfTheFiles) {
  hvtest::TempDir dir;
  dir.write("s.dat", values());
  dir.write("s.spc", spec_reading("s.dat"));
  hvtest::RunResult r = dir.run({"s"}, "", [] { ::close(1); });
  EXPECT_EQ(r.status, 0);
  const std::string log = dir.read("s.log");
  EXPECT_EQ(log.substr(0, 2), "1\n");
  for (const char* screen : {"Seasonal Adjustment Program", "Execution complete", "Reading input spec"})
    EXPECT_FALSE(has(log, screen)) << screen << "\n" << log;
  EXPECT_TRUE(has(dir.read("s.out"), " Reading input spec file from s.spc"));
}

// A run ended by SIGINT, SIGTERM or SIGHUP while its outputs are being
// written to temporaries: the process ends by that signal, no temporary
// is left and every old output is as it was, also for an output base so
// long that a temporary named after it would pass the file system's limit
// of 255 bytes on a name (the output would then be written in place).  A
// run started with the signal ignored (nohup) goes on to its end and
// replaces its outputs.
TEST(Outputs, ASignalLeavesNoTemporaryAndTheOldOutputs) {
  const std::string spec =
      "series{ title=\"x\" start=1969.1 period=12 file=\"ukdriverdeaths.dat\" }\n"
      "transform{ function=log }\narima{ model=(0 1 1)(0 1 1) }\nvorne{ finite=yes }\n";
  const std::vector<std::string> exts = {"out", "err", "log", "tbs", "rog", "sum"};
  struct Case {
    int sig;
    std::size_t baselen;
    bool ignored;  // the run starts with the signal ignored
  } cases[] = {{SIGTERM, 1, false}, {SIGINT, 1, false}, {SIGHUP, 1, false},
               {SIGTERM, 250, false}, {SIGHUP, 1, true}};
  for (const Case& c : cases) {
    const std::string base = "o" + std::string(c.baselen - 1, 'x');
    SCOPED_TRACE(std::to_string(c.sig) + " base of " + std::to_string(base.size()) +
                 (c.ignored ? " ignored" : ""));
    hvtest::TempDir dir;
    dir.fixture("series/ukdriverdeaths.dat", "ukdriverdeaths.dat");
    dir.write("v.spc", spec);
    for (const std::string& e : exts) dir.write(base + "." + e, "the " + e + " of an earlier run\n");
    const pid_t pid = ::fork();
    if (pid == 0) {
      if (::chdir(dir.path().c_str()) != 0) ::_exit(127);
      if (!std::freopen("/dev/null", "w", stdout) || !std::freopen("/dev/null", "w", stderr)) ::_exit(127);
      if (c.ignored) ::signal(c.sig, SIG_IGN);
      std::string bin = HV_HALVO_BIN;
      std::string a1 = "-i", a2 = "v", a3 = "-o", a4 = base;
      char* argv[] = {bin.data(), a1.data(), a2.data(), a3.data(), a4.data(), nullptr};
      ::execv(bin.c_str(), argv);
      ::_exit(127);
    }
    ASSERT_GT(pid, 0);
    // Signal once the log, the output and the error file are being
    // written (their temporaries are there), or after 20 s.
    std::size_t most = 0;
    for (int ms = 0; ms < 20000 && most < 3; ++ms) {
      most = std::max(most, hidden(dir).size());
      int st = 0;
      if (::waitpid(pid, &st, WNOHANG) == pid) FAIL() << "halvo ended before the signal";
      ::usleep(1000);
    }
    EXPECT_GE(most, 3u);
    ::kill(pid, c.sig);
    int st = 0;
    ASSERT_EQ(::waitpid(pid, &st, 0), pid);
    EXPECT_TRUE(hidden(dir).empty());
    if (c.ignored) {
      ASSERT_TRUE(WIFEXITED(st));
      EXPECT_EQ(WEXITSTATUS(st), 0);
      for (const std::string& e : exts) EXPECT_NE(dir.read(base + "." + e), "the " + e + " of an earlier run\n") << e;
      EXPECT_TRUE(has(dir.read(base + ".out"), "Halvorix-Vornes"));
      continue;
    }
    ASSERT_TRUE(WIFSIGNALED(st)) << st;
    EXPECT_EQ(WTERMSIG(st), c.sig);
    for (const std::string& e : exts) EXPECT_EQ(dir.read(base + "." + e), "the " + e + " of an earlier run\n") << e;
  }
}

}  // namespace
