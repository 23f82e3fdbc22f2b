// The module's driver at routine level, with stages of the test's own in
// place of those still to be built: the reset of a series, how each
// outcome of a stage ends the call, the end of a series and its closes,
// the re-entry, and the failure to open the series summary file.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "capture.h"
#include "core/runrec.h"
#include "platform/units.h"
#include "records/vornsum.h"
#include "vorne/vrndcm.h"
#include "vorne/vrndrv.h"
#include "vorne/vrnfil.h"
#include "vorne/vrnpar.h"
#include "vorne/vrnstr.h"
#include "vorne/vssum.h"

namespace {

// How the test's stages act.
struct Stages {
  std::vector<std::string> calls;  // the stages called, in order
  std::string at;                  // the stage that answers `step`
  hv::Vstep step = hv::Vstep::go;
  int status = 0;                  // ... with this status and message
  std::string msg;
  bool abort = false;              // ... or sets the abort flag
  bool wide = false, lgraf = false;
};
Stages stg;

hv::Vstep act(const char* name, int& status, std::string& msg) {
  stg.calls.emplace_back(name);
  if (stg.at != name) return hv::Vstep::go;
  status = stg.status;
  msg = stg.msg;
  if (stg.abort) hv::runctl.errflg = true;
  return stg.step;
}

}  // namespace

namespace hv {

Vstep series_intake(int& s, std::string& m) { return act("intake", s, m); }
Vstep report_opening(bool wide, int& s, std::string& m) {
  stg.wide = wide;
  return act("report", s, m);
}
Vstep estimation_stage(int& s, std::string& m) { return act("estimation", s, m); }
Vstep decomposition_stage(bool lgraf, int& s, std::string& m) {
  stg.lgraf = lgraf;
  return act("decomposition", s, m);
}
Vstep summary_stage(int& s, std::string& m) { return act("summary", s, m); }

}  // namespace hv

namespace {

using namespace hv;
namespace fs = std::filesystem;

class Analts : public hvtest::MessageTest {
 protected:
  void SetUp() override {
    MessageTest::SetUp();
    stg = Stages{};
    dir_ = fs::temp_directory_path() / ("halvo_analts_" + std::to_string(::getpid()));
    fs::create_directories(dir_);
    vrnpar = Vrnpar{};
  }
  void TearDown() override {
    for (int u : {17, 36, 54, 61, 65}) uclose(u);
    stg = Stages{};
    vrnrst();
    vrnpar = Vrnpar{};
    runctl.sspst = SSPNON;
    runctl.histst = HSTNON;
    fs::remove_all(dir_);
    MessageTest::TearDown();
  }
  // Open the module's files of a series, as its stages would.
  void open_files() {
    for (int u : {17, 36, 54, 61, 65})
      ASSERT_EQ(uopen(u, (dir_ / ("u" + std::to_string(u))).string(), "unknown"), 0) << u;
    vrnstr.sumopn = true;
  }
  static bool open(int u) { return uopened(u); }
  int status = -5;
  std::string msg = "old";
  void call(const std::string& outdir = "") {
    analts0("", "", outdir, "p4", 5, 6, status, msg, true, true);
  }
  fs::path dir_;
};

TEST_F(Analts, EachCallStartsAfresh) {
  pgtext.pttlen = 40;
  vornsum.nvfail = 3;
  vornsum.nvorn = 7;
  call("/tmp/x/");
  EXPECT_EQ(status, 0);
  EXPECT_EQ(msg, "");
  EXPECT_EQ(stg.calls, (std::vector<std::string>{"intake", "report", "estimation", "decomposition", "summary"}));
  EXPECT_EQ(pgtext.pttlen, 0);
  EXPECT_EQ(vornsum.nvfail, 0);
  EXPECT_EQ(vornsum.nvorn, 7);
  EXPECT_EQ(vrnstr.ldir, 7);
  EXPECT_EQ(vrnstr.path2, "p4");
  EXPECT_EQ(vrnstr.iarg5, 5);
  EXPECT_EQ(vrnstr.iarg6, 6);
}

TEST_F(Analts, TheDecompositionRecordsStartAfresh) {
  vrndcm.mdlst = 'J';
  vrndcm.ctype = 3;
  vrndcm.cq = 2;
  call();
  EXPECT_EQ(vrndcm.mdlst, 'Z');
  EXPECT_EQ(vrndcm.ctype, 1);
  EXPECT_EQ(vrndcm.cq, 0);
}

TEST_F(Analts, OutcomesOfAStage) {
  iounit.outunt = 47;
  call();
  EXPECT_EQ(stg.calls, (std::vector<std::string>{"intake", "report", "estimation", "decomposition", "summary"}));
  EXPECT_EQ(status, 0);
  EXPECT_EQ(msg, "");
  EXPECT_TRUE(stg.wide);
  EXPECT_TRUE(stg.lgraf);
  EXPECT_EQ(vrnstr.prtunt, 47);
  EXPECT_EQ(vrnstr.svpunt, 47);

  struct Row {
    const char* at;
    Vstep step;
    int status;
    bool abort;
    int want;         // status on return
    bool closed;      // the series' files were closed
    std::size_t ncall;
  } rows[] = {
      {"estimation", Vstep::end, 0, false, 0, true, 3},
      {"estimation", Vstep::soft, 4, false, 0, true, 3},  // a failed search: soft end
      {"estimation", Vstep::leave, 1, false, 1, false, 3},  // the autocorrelation routine's status 1
      {"intake", Vstep::go, 0, true, 0, false, 1},  // an abort inside a stage: return at once
      {"decomposition", Vstep::go, 0, false, 0, true, 5},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(std::string(r.at) + " " + std::to_string(static_cast<int>(r.step)));
    runctl.errflg = false;
    stg = Stages{};
      stg.at = r.at, stg.step = r.step, stg.status = r.status, stg.msg = "text", stg.abort = r.abort;
    // The stage opens the files; the intake would, so they are opened
    // before the call and the driver's reset keeps its hands off them.
    for (int u : {36, 54, 61, 65})
      ASSERT_EQ(uopen(u, (dir_ / ("u" + std::to_string(u))).string(), "unknown"), 0);
    call();
    EXPECT_EQ(status, r.want);
    EXPECT_EQ(msg, r.step == Vstep::soft ? "" : "text");  // the soft end clears it
    EXPECT_EQ(stg.calls.size(), r.ncall);
    EXPECT_FALSE(vrnstr.reentr);
    for (int u : {36, 61}) EXPECT_EQ(open(u), !r.closed) << u;
    for (int u : {36, 54, 61, 65}) uclose(u);
  }
  runctl.errflg = false;
}

TEST_F(Analts, EndOfASeries) {
  struct Row {
    int out, rogtable;
    bool sumopn;
    bool rogopen, sumstays;  // after the end
  } rows[] = {
      {0, 1, true, false, false},
      {2, 1, false, false, false},
      {0, 0, true, true, false},
      {3, 1, true, true, false},  // no report: the fixed units only
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(testing::Message() << r.out << r.rogtable << r.sumopn);
    vrnrst();
    open_files();
    vrnstr.sumopn = r.sumopn;
    vrnstr.dcsw1 = vrnstr.dcsw2 = true;
    vrnpar.out = r.out;
    vrnpar.rogtable = r.rogtable;
    vrnend();
    EXPECT_FALSE(open(36));
    EXPECT_FALSE(open(65));  // the summary file, and with the fixed units
    EXPECT_FALSE(open(61));
    EXPECT_EQ(open(54), r.rogopen);
    EXPECT_TRUE(open(17));  // a pooled unit of the host
    EXPECT_FALSE(vrnstr.sumopn);
    EXPECT_FALSE(vrnstr.dcsw1 || vrnstr.dcsw2);
    for (int u : {17, 54}) uclose(u);
  }
  // The re-entry ends the series the same way, with or without its flag.
  vrnpar = Vrnpar{};
  for (bool flag : {true, false}) {
    open_files();
    vrnstr.reentr = flag;
    analts1();
    EXPECT_FALSE(vrnstr.reentr);
    EXPECT_FALSE(open(36) || open(65) || open(54) || open(61));
    uclose(17);
  }
}

TEST_F(Analts, SummaryFileOpen) {
  // A name that cannot be opened: its open code, the whole name (a base of
  // more than 180 characters), nothing closed.
  const std::string base = (dir_ / "none" / std::string(200, 'b')).string();
  fnames.outnm = base;
  fnames.outnm.resize(PFILNM, ' ');
  ASSERT_EQ(uopen(36, (dir_ / "u36").string(), "unknown"), 0);
  int st = 0;
  std::string m;
  EXPECT_FALSE(open_summary_file(st, m));
  EXPECT_EQ(st, 1);
  EXPECT_EQ(m, "Error opening " + base + ".sum");
  EXPECT_FALSE(vrnstr.sumopn);
  EXPECT_TRUE(open(36));

  // In a re-run it is not opened at all.
  fnames.outnm = (dir_ / "s").string();
  fnames.outnm.resize(PFILNM, ' ');
  vrnstr.mainrn = false;
  st = 0;
  EXPECT_TRUE(open_summary_file(st, m));
  EXPECT_FALSE(open(65));
  vrnstr.mainrn = true;
  EXPECT_TRUE(open_summary_file(st, m));
  EXPECT_EQ(st, 0);
  EXPECT_TRUE(vrnstr.sumopn);
  EXPECT_EQ(uname(65), (dir_ / "s.sum").string());
  // The driver's reset tells a re-run from the main run.
  runctl.sspst = SSPRUN;
  call();
  EXPECT_FALSE(vrnstr.mainrn);
  runctl.sspst = SSPNON;
  runctl.histst = HSTRUN;
  call();
  EXPECT_FALSE(vrnstr.mainrn);
  runctl.histst = HSTNON;
  call();
  EXPECT_TRUE(vrnstr.mainrn);
}

TEST(Minelt, SmallestFromTheFirst) {
  const double x[] = {0.0, 3.0, -1.0, 2.0};
  EXPECT_EQ(minelt(x, 3), -1.0);
  EXPECT_EQ(minelt(x, 1), 3.0);
  EXPECT_EQ(minelt(x, 0), 3.0);
}

}  // namespace
