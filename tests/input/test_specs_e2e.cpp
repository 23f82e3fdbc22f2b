// The spec parsers end to end: "halvo -v -i NAME" on one fixture per spec
// that uses every argument of the spec, and on the refusal of automdl with
// pickmdl.
#include <gtest/gtest.h>

#include <string>

#include "e2e_util.h"

namespace {

bool has(const std::string& text, const std::string& piece) {
  return text.find(piece) != std::string::npos;
}

TEST(SpecsE2E, EveryArgumentAccepted) {
  for (const char* name : {"automdl", "pickmdl", "identify", "check", "forecast", "outlier",
                           "vorne", "spectrum", "metadata", "tessel", "slidingspans", "history",
                           "force", "xregfile", "mdlfile"}) {
    SCOPED_TRACE(name);
    hvtest::TempDir dir;
    dir.fixture(std::string("specs/") + name + ".spc", std::string(name) + ".spc");
    for (const char* f : {"xuser.dat", "umean.dat", "airline.mdl"}) dir.fixture(std::string("specs/") + f, f);
    const hvtest::RunResult r = dir.run({"-v", "-i", name});
    EXPECT_TRUE(has(r.screen, std::string(" Input checking complete for ") + name + ".spc"))
        << r.screen;
    EXPECT_FALSE(has(r.screen, "ERROR")) << r.screen;
    EXPECT_FALSE(has(dir.read(std::string(name) + ".err"), "ERROR"));
    EXPECT_EQ(r.status, 0);
  }
}

// The tesselregression fixture uses every argument, sigma among them,
// with regressors other than flow trading day: the reader accepts it and
// the validation's one complaint is that sigma.
TEST(SpecsE2E, XregFixtureFailsOnlyItsSigma) {
  hvtest::TempDir dir;
  dir.fixture("specs/xreg.spc", "xreg.spc");
  for (const char* f : {"xuser.dat", "umean.dat"}) dir.fixture(std::string("specs/") + f, f);
  const hvtest::RunResult r = dir.run({"-v", "-i", "xreg"});
  const std::string err = dir.read("xreg.err");
  const std::string sigma =
      " ERROR: The sigma argument of the tesselregression spec can only be\n"
      "        specified when flow trading day variables are the only\n"
      "        regressors in the irregular regression.\n";
  EXPECT_TRUE(has(err, sigma)) << err;
  const auto first = err.find("ERROR");
  EXPECT_EQ(err.find("ERROR", first + 1), std::string::npos) << err;
  EXPECT_TRUE(has(r.screen, " **Correct input and rerun xreg.spc**"));
}

TEST(SpecsE2E, AutomdlWithPickmdlRefused) {
  hvtest::TempDir dir;
  dir.fixture("specs/automdlpick.spc", "automdlpick.spc");
  const hvtest::RunResult r = dir.run({"-v", "-i", "automdlpick"});
  const std::string report =
      "\n Line    9:  pickmdl{ }\n"
      "                      ^\n"
      " ERROR:  Cannot specify automdl and pickmdl spec in the same input file.\n";
  EXPECT_TRUE(has(r.screen, report)) << r.screen;
  EXPECT_TRUE(has(dir.read("automdlpick.err"), report));
  EXPECT_TRUE(has(r.screen, " **Correct input and rerun automdlpick.spc**"));
  EXPECT_EQ(r.status, 1);
}

// A saved model file whose arima spec has too few initial values: the
// count report with the line of the model file.
TEST(SpecsE2E, ModelFileCountReport) {
  hvtest::TempDir dir;
  dir.fixture("specs/mdlbad.spc", "mdlbad.spc");
  dir.fixture("specs/bad.mdl", "bad.mdl");
  const hvtest::RunResult r = dir.run({"-v", "-i", "mdlbad"});
  const std::string report =
      "\n Line    2:    ma=0.4 }\n"
      "                  ^\n"
      " ERROR:  Number of initial values must equal sum of all the ma parameters in \n"
      "         all the factors.\n";
  EXPECT_TRUE(has(r.screen, report)) << r.screen;
  EXPECT_TRUE(has(dir.read("mdlbad.err"), report));
  EXPECT_EQ(r.status, 1);
}

// A composite run of a metafile checked with -v: the component opens the
// composite and records its span, the composite spec's arguments are all
// read and it takes the aggregate as its series: no error.
TEST(SpecsE2E, CompositeInAMetafile) {
  hvtest::TempDir dir;
  for (const char* f : {"component.spc", "composite.spc", "composite.mta"})
    dir.fixture(std::string("specs/") + f, f);
  const hvtest::RunResult r = dir.run({"-v", "-m", "composite"});
  EXPECT_TRUE(has(r.screen, " Input checking complete for component.spc")) << r.screen;
  EXPECT_TRUE(has(r.screen, " Input checking complete for composite.spc")) << r.screen;
  const std::string err = dir.read("composite.err");
  EXPECT_FALSE(has(err, "ERROR")) << err;
  EXPECT_EQ(r.status, 0);
}

}  // namespace
