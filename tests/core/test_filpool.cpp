// The unit pool: hand-out order, reuse of a closed unit, exhaustion, the
// shut state after an abort and the open-failure messages.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "capture.h"
#include "core/filpool.h"
#include "core/messages.h"
#include "core/runrec.h"
#include "platform/units.h"

namespace {

using namespace hv;

// The pool is global and outlives a test, so the fixture puts it into a known state before each
// test and again after it.
class Pool : public ::testing::Test {
 protected:
  void SetUp() override {
    inirun();
    // The order matters: fstop leaves the pool handing out units from 10, and clearing the flag
    // after it brings back the first order, which starts at 11.
    fstop();                 // start every test from a fresh pool
    filpool.pooled = false;  // in its first hand-out order
    filpool.scrunt = screen.unit();
    // The process number keeps test programs that run at the same time out of each other's
    // directory.
    dir = std::filesystem::temp_directory_path() / ("halvo_pool_" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
  }
  void TearDown() override {
    // Units are closed before their directory is removed, and the open count goes back to 1
    // because fstop leaves it at 0.
    fstop();
    filpool.nopen = 1;
    inirun();
    std::filesystem::remove_all(dir);
  }
  // Returns the unit on success. A refused open that leaves the unit at -99 gives 99, which
  // matches no unit expected below.
  int open(const std::string& name, const char* status = "UNKNOWN") {
    int unit = -99;
    bool ok = false;
    fopen((dir / name).string(), "test file", status, unit, ok);
    return ok ? unit : -unit;
  }
  hvtest::Capture screen{40};
  std::filesystem::path dir;
};

// The closed unit 12 is handed out again before 14 is tried. Closing -1 closes the whole pool and
// takes the count back to 1, its value when nothing is open.
TEST_F(Pool, HandsOutFromElevenAndReusesAClosedUnit) {
  EXPECT_EQ(open("a.out"), 11);
  EXPECT_EQ(open("a.spc"), 12);
  EXPECT_EQ(open("a.err"), 13);
  fclose(12);
  EXPECT_EQ(open("a.dat"), 12);
  fclose(-1);
  EXPECT_EQ(filpool.nopen, 1);
  EXPECT_EQ(open("b.out"), 11);
}

// The count starts at 1, so nine opens, units 11 to 19, bring it to the limit of 10.
TEST_F(Pool, TheTenthOpenFails) {
  for (int i = 0; i < 9; ++i) EXPECT_EQ(open("f" + std::to_string(i)), 11 + i);
  int unit = 77;
  bool ok = true;
  fopen((dir / "tenth").string(), "test file", "UNKNOWN", unit, ok);
  EXPECT_FALSE(ok);
  EXPECT_EQ(unit, 77);  // left unchanged
  EXPECT_EQ(screen.text(), "\n ERROR: Too many open files 10> 10.\n");
}

// An abort sets the count to 0, and the general close keeps it there instead of resetting it to 1.
// That is why the next files start at 10.
TEST_F(Pool, AfterAnAbortTheNextFilesGetTenElevenTwelve) {
  open("a.out");
  open("a.spc");
  abend();
  EXPECT_EQ(filpool.nopen, 0);
  fclose(-1);
  EXPECT_EQ(filpool.nopen, 0);
  EXPECT_EQ(open("b.out"), 10);
  EXPECT_EQ(open("b.spc"), 11);
  EXPECT_EQ(open("b.err"), 12);
}

// Starting from a count of 0 there is room for one more file than usual: units 10 to 19, then the
// same error.
TEST_F(Pool, AfterAnAbortTenUnitsThenTheTooManyError) {
  fstop();
  for (int i = 0; i < 10; ++i) EXPECT_EQ(open("g" + std::to_string(i)), 10 + i);
  int unit = 0;
  bool ok = true;
  fopen((dir / "eleventh").string(), "test file", "UNKNOWN", unit, ok);
  EXPECT_FALSE(ok);
  EXPECT_EQ(screen.text(), "\n ERROR: Too many open files 10> 10.\n");
}

TEST_F(Pool, OpenFailureMessages) {
  hvtest::Capture err(41);
  // Failure messages go to the error unit as well as the screen, so that unit needs a capture of
  // its own here.
  iounit.errunt = err.unit();
  std::string missing = (dir / "missing.spc").string();
  int unit = 0;
  bool ok = true;
  fopen(missing, "input spec file", "OLD", unit, ok);
  EXPECT_FALSE(ok);
  std::string msg = "\n ERROR: Unable to open input spec file, " + missing + ".\n\n";
  EXPECT_EQ(screen.text(), msg);
  EXPECT_EQ(err.text(), msg);

  std::string there = (dir / "there.out").string();
  { std::ofstream(there) << "kept\n"; }
  fopen(there, "output file", "NEW", unit, ok);
  EXPECT_FALSE(ok);
  EXPECT_NE(screen.text().find("\n ERROR: output file " + there + " already exists.\n\n"),
            std::string::npos);
}

TEST_F(Pool, ReadingLineGoesToTheScreenBeforeTheOutputFileIsOpen) {
  { std::ofstream(dir / "runs.mta") << "a\n"; }
  std::string name = (dir / "runs.mta").string();
  int unit = 0;
  bool ok = false;
  fopen(name, "input metafile", "OLD", unit, ok);
  ASSERT_TRUE(ok);
  EXPECT_EQ(screen.text(), " Reading input metafile from " + name + "\n");
}

TEST_F(Pool, ClosingAUnitNotInThePool) {
  // The note goes to unit 6 itself, the standard output.
  testing::internal::CaptureStdout();
  fclose(33);
  // The text is flushed before the capture is read, since it could otherwise still sit in a
  // buffer.
  uflush_all();
  EXPECT_EQ(testing::internal::GetCapturedStdout(), "\n File 33 not found to close\n");
  EXPECT_EQ(filpool.nopen, 1);
  EXPECT_EQ(screen.text(), "");
}

}  // namespace
