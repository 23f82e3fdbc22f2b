// The signal-extraction module end to end: the model check before the
// module (its NOTEs on the output file, the error file and the screen, the
// run stopped), and a model it takes going through the driver and the
// whole signal extraction.
#include <gtest/gtest.h>

#include <string>

#include "e2e_util.h"
#include "vnotes.h"

namespace {

bool has(const std::string& text, const std::string& piece) {
  return text.find(piece) != std::string::npos;
}

using vnotes::LAGS;
using vnotes::STOP;
using vnotes::TERMS;
// A stage refused as not built (none of the signal extraction is any
// longer).
bool refused(const std::string& text) { return has(text, "ERROR: This build cannot yet do the "); }

TEST(VorneE2E, ModelCheckAndDriver) {
  struct Row {
    const char* model;
    std::string notes;  // the NOTEs of the check, or empty when the model passes
  } rows[] = {
      {"(4 1 0)(0 1 1)", TERMS + STOP},
      {"(0 1 [1 3])(0 1 1)", LAGS + STOP},
      {"([2 3 4 5] 1 0)(0 1 1)", TERMS + LAGS + STOP},
      {"(0 1 1)(2 1 0)", ""},
      {"(0 1 1)([1 3] 1 0)", LAGS + STOP},
      {"(0 1 1)(0 1 1)", ""},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.model);
    hvtest::TempDir dir;
    dir.fixture("series/ukdriverdeaths.dat", "u.dat");
    dir.write("u.spc", std::string("series{ start=1969.1 period=12 file=\"u.dat\" }\narima{ model=") +
                           row.model + " }\nvorne{ }\n");
    const hvtest::RunResult r = dir.run({"u", "-s", "-t"});
    const std::string out = dir.read("u.out"), err = dir.read("u.err"), udg = dir.read("u.udg");
    EXPECT_EQ(r.status, row.notes.empty() ? 0 : 1);
    EXPECT_EQ(has(udg, "errorstop: yes"), !row.notes.empty()) << udg;
    if (!row.notes.empty()) {
      EXPECT_TRUE(has(out, row.notes)) << out.substr(out.size() > 600 ? out.size() - 600 : 0);
      EXPECT_TRUE(has(err, row.notes)) << err;
      EXPECT_TRUE(has(r.screen, row.notes)) << r.screen;
      // The run's stop is said once.
      EXPECT_EQ(r.screen.find("will stop executing"), r.screen.rfind("will stop executing")) << r.screen;
      EXPECT_EQ(err.find("will stop executing"), err.rfind("will stop executing")) << err;
      EXPECT_FALSE(has(udg, "bvorne:")) << udg;
      EXPECT_FALSE(has(err, "cannot yet do")) << err;
    } else {
      // The model passes: the driver and the signal extraction run to
      // their end.
      EXPECT_FALSE(has(err, "NOTE: The VORNE")) << err;
      EXPECT_FALSE(refused(err)) << err;
      EXPECT_FALSE(refused(r.screen)) << r.screen;
      EXPECT_TRUE(has(r.screen, "Execution complete")) << r.screen;
      EXPECT_TRUE(has(udg, "bvorne:")) << udg;
    }
  }
}

}  // namespace

namespace {

// The log airline model with the host's fixed coefficients: the module's
// estimation stage prints its parameter list after the opening of the
// report and evaluates the model (the host's Ljung-Box Q(24), 54.667, keeps
// the module's 59.618 below 1.5 times it: no reset), and the series goes
// on through the signal extraction.
TEST(VorneE2E, EstimationStageOfTheHostModel) {
  hvtest::TempDir dir;
  dir.fixture("series/ukdriverdeaths.dat", "u.dat");
  dir.write("u.spc",
            "series{ start=1969.1 period=12 file=\"u.dat\" }\ntransform{ function=log }\n"
            "arima{ model=(0 1 1)(0 1 1) ma=(0.4f 0.6f) }\nvorne{ }\n");
  const hvtest::RunResult r = dir.run({"u", "-s"});
  EXPECT_EQ(r.status, 0);
  const std::string out = dir.read("u.out"), err = dir.read("u.err");
  const std::string list =
      "  INPUT PARAMETERS\n"
      "  ----------------\n"
      "\n"
      "  LAM= 0        IMEAN= 0        RSA= 0        MQ=12\n"
      "  P= 0          BP= 0           Q= 1          BQ= 1\n"
      "  D= 1          BD= 1           NOADMISS= 0   RMOD=   0.500\n"
      "  M=36          QMAX=50         BIAS= 1\n"
      "  THLIM=  0.000  BTHLIM=  0.000  IQM= 24       OUT=  0\n"
      "  EPSPHI= 2.000 MAXIT= 20       XL=  0.990    STOCHTD=-1\n"
      "\n"
      " TRANSFORMATION: Z -> LOG Z\n";
  EXPECT_TRUE(has(out, list)) << out.substr(out.size() > 1500 ? out.size() - 1500 : 0);
  EXPECT_FALSE(has(out, "RESETTING INIT"));
  EXPECT_FALSE(refused(err)) << err;
}

}  // namespace
