// The regression and transform specs end to end: "halvo -v -i NAME" on specifications
// with a series file, a user-regressor file and an arima spec.
#include <gtest/gtest.h>

#include <string>

#include "e2e_util.h"

namespace {

// Runs the whole program on regression and transform specifications and judges it by its screen
// text, error file and exit status. run() copies the data files and the named specification into a
// temporary directory and starts the program there; has() then searches the output for fixed
// pieces of text.
bool has(const std::string& text, const std::string& piece) {
  return text.find(piece) != std::string::npos;
}

hvtest::RunResult run(hvtest::TempDir& dir, const std::string& name) {
  for (const char* f : {"ser.dat", "x.dat", "prior.dat"}) dir.fixture(std::string("regression/") + f, f);
  dir.fixture("regression/" + name + ".spc", name + ".spc");
  return dir.run({"-v", "-i", name});
}

TEST(RegressionE2E, VariablesAccepted) {
  for (const char* name : {"vars", "keywords", "tr_log", "tr_auto", "tr_sqrt", "tr_inverse",
                           "tr_logistic", "tr_power", "tr_prior"}) {
    // Each name gets a directory of its own, so output of one run cannot satisfy the checks of
    // another.
    SCOPED_TRACE(name);
    hvtest::TempDir dir;
    const hvtest::RunResult r = run(dir, name);
    EXPECT_TRUE(has(r.screen, std::string(" Input checking complete for ") + name + ".spc"))
        << r.screen;
    EXPECT_FALSE(has(r.screen, "ERROR")) << r.screen;
    EXPECT_EQ(r.status, 0);
  }
}

TEST(RegressionE2E, EveryErrorOfTheListReported) {
  hvtest::TempDir dir;
  const hvtest::RunResult r = run(dir, "badvars");
  const std::string err = dir.read("badvars.err");
  // One run must report all of these, so an error in the list may not stop the reading of the
  // rest. The last message comes from 9 values for 2 columns, which leaves one over.
  for (const char* msg :
       {" ERROR:  Date given for change of regime not within the series.\n",
        " ERROR:  The Easter window must be from 0 to 25.\n",
        " ERROR:  The Thanksgiving day window must be from -8 to 17 (excluding 0)\n",
        " ERROR:  Not within series\n",
        " ERROR:  Regression variable name \"xx1990.jan\" not found\n",
        " ERROR:  Found a NULL value; check your commas.\n",
        " ERROR: Number of user-defined X elements=   9\n"
        "        not equal to a multiple of the number of columns=  2.\n"}) {
    EXPECT_TRUE(has(r.screen, msg)) << msg;
    EXPECT_TRUE(has(err, msg)) << msg;
  }
  EXPECT_TRUE(has(r.screen, " **Correct input and rerun badvars.spc**"));
  EXPECT_EQ(r.status, 1);
}

}  // namespace
