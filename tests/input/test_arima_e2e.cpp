// The arima and estimate specs end to end: "halvo -v -i NAME" on small
// specifications with a series, the screen and the error file compared.
#include <gtest/gtest.h>

#include <string>

#include "e2e_util.h"

namespace {

// Runs the program on one fixture specification at a time and compares its exit status, screen
// text and error file with what is expected. check() does the whole run, and the tests look only
// at the Checked it returns, mostly through has(), a plain substring search that ignores
// surrounding output. Each case gets its own TempDir, which keeps one run's error file from being
// read as another's.
bool has(const std::string& text, const std::string& piece) {
  return text.find(piece) != std::string::npos;
}

struct Checked {
  hvtest::RunResult r;
  std::string err;  // the error file
};

Checked check(hvtest::TempDir& dir, const std::string& name) {
  dir.fixture("arima/" + name + ".spc", name + ".spc");
  Checked run;
  run.r = dir.run({"-v", "-i", name});
  // Read only after the run, since the messages compared below come from it.
  run.err = dir.read(name + ".err");
  return run;
}

TEST(ArimaE2E, ModelsAccepted) {
  for (const char* name : {"airline", "commas", "seasonal12", "gaps", "three", "coefs"}) {
    SCOPED_TRACE(name);
    hvtest::TempDir dir;
    Checked run = check(dir, name);
    EXPECT_TRUE(has(run.r.screen, std::string(" Input checking complete for ") + name + ".spc"))
        << run.r.screen;
    EXPECT_FALSE(has(run.r.screen, "ERROR")) << run.r.screen;
    EXPECT_EQ(run.r.status, 0);
  }
}

TEST(ArimaE2E, LimitErrorsWithTheLine) {
  struct Case {
    const char* name;
    const char* report;  // echo, caret and message as written
  } cases[] = {
      {"arlags",
       "\n Line    5:  arima{ model=(73 0 0) }\n"
       "                           ^\n"
       " ERROR:  Maximum number of AR lags, 72, exceeded.\n"},
      {"toomany",
       "\n Line    6:    (1 0 0)7(1 0 0)8(1 0 0)9 }\n"
       "                                        ^\n"
       " ERROR:  Too many operators in specified ARIMA model\n"},
      {"noperiod",
       "\n Line    5:  arima{ model=(0 1 1)(0 1 1)(0 1 1) }\n"
       "                                                ^\n"
       " ERROR:  Must explicitly specify the period in (AR DIFF MA)period\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    hvtest::TempDir dir;
    Checked run = check(dir, c.name);
    // One search covers the echoed line, the caret's column and the message, so a caret shifted by
    // a single column fails. Both outputs must carry the same text.
    EXPECT_TRUE(has(run.r.screen, c.report)) << run.r.screen;
    EXPECT_TRUE(has(run.err, c.report)) << run.err;
    EXPECT_TRUE(has(run.r.screen, std::string(" **Correct input and rerun ") + c.name + ".spc**"));
    EXPECT_EQ(run.r.status, 1);
  }
}

TEST(ArimaE2E, ToleranceTooSmall) {
  hvtest::TempDir dir;
  Checked run = check(dir, "tol");
  // Unlike the limit errors above, this report is matched without an echoed line or a caret.
  const std::string report =
      " ERROR:  Overall tolerance is smaller than machine precision\n"
      "        Make larger than  0.799E-14\n";
  EXPECT_TRUE(has(run.r.screen, report)) << run.r.screen;
  EXPECT_TRUE(has(run.err, report)) << run.err;
  EXPECT_EQ(run.r.status, 1);
}

}  // namespace
