// The stages this build does not have yet, end to end: a specification
// that asks for one stops with the program's one refusal naming it, on
// the screen and in the error file, and halvo exits 1; the stages built
// since run to their end.
#include <gtest/gtest.h>

#include <string>

#include "e2e_util.h"

namespace {

bool has(const std::string& text, const std::string& piece) {
  return text.find(piece) != std::string::npos;
}

const char* const SERIES = "series{ start=1969.1 period=12 file=\"u.dat\" }\n";

// The signal-extraction module is built whole: a vorne spec runs to its
// end, alone and beside a history spec, with no refusal.
TEST(UnbuiltE2E, SignalExtractionRunsWhole) {
  for (const char* more : {"", "history{ }\n"}) {
    SCOPED_TRACE(more);
    hvtest::TempDir dir;
    dir.fixture("series/ukdriverdeaths.dat", "u.dat");
    dir.write("u.spc", std::string(SERIES) + "arima{ model=(0 1 1)(0 1 1) }\nvorne{ }\n" + more);
    const hvtest::RunResult r = dir.run({"u"});
    EXPECT_EQ(r.status, 0);
    EXPECT_FALSE(has(dir.read("u.err"), "cannot yet do")) << dir.read("u.err");
    EXPECT_TRUE(has(r.screen, "Execution complete")) << r.screen;
  }
}

// A composite metafile: the components complete and build the
// aggregate, whose direct and indirect adjustments run to the end; no
// stage of it is refused.
TEST(UnbuiltE2E, CompositeMetafile) {
  hvtest::TempDir dir;
  dir.fixture("series/ukdriverdeaths.dat", "u.dat");
  const std::string comp = "series{ start=1969.1 period=12 file=\"u.dat\" comptype=add }\ntessel{ }\n";
  dir.write("c1.spc", comp);
  dir.write("c2.spc", comp);
  dir.write("agg.spc", "composite{ name=\"total\" }\ntessel{ }\n");
  dir.write("comp.mta", "c1\nc2\nagg\n");
  const hvtest::RunResult r = dir.run({"-m", "comp"});
  EXPECT_EQ(r.status, 0) << r.screen;
  for (const char* c : {"c1.err", "c2.err", "agg.err"}) {
    SCOPED_TRACE(c);
    EXPECT_FALSE(has(dir.read(c), "cannot yet do")) << dir.read(c);
  }
  EXPECT_TRUE(has(r.screen, "Execution complete for agg.spc")) << r.screen;
  EXPECT_TRUE(has(dir.read("agg.out"), "Indirect Seasonal Adjustment of Composite Series")) << dir.read("agg.out");
}

// Asked for nothing unbuilt, the same series completes.
TEST(UnbuiltE2E, NothingUnbuiltCompletes) {
  hvtest::TempDir dir;
  dir.fixture("series/ukdriverdeaths.dat", "u.dat");
  dir.write("u.spc", std::string(SERIES) + "tessel{ }\n");
  const hvtest::RunResult r = dir.run({"u"});
  EXPECT_EQ(r.status, 0) << dir.read("u.err");
  EXPECT_FALSE(has(dir.read("u.err"), "cannot yet do"));
}

}  // namespace
