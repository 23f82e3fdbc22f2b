// The module's print level and print requests decide only what the
// report prints: on the driver deaths (log airline model) a run at out 1,
// one at out 2 and one that prints a table of the module write every
// saved table byte for byte as the full report's run does, and the
// printed table keeps the report and the rates-of-growth file.  The full
// run's files are read against what they must hold: the cycle factors F
// and the long-term trend L of the split give sum F L / 100 = sum L over
// the observations and forecasts (the level factor is chosen so), the
// standard errors run over the 192 observations and the 36 forecasts.  A
// save request for a table whose values the program never makes is
// refused at input, by name.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "e2e_util.h"

namespace {

constexpr const char* SAVES = "cyc ltt sse ase tse s12 mdc";

std::string spec(const std::string& vorne) {
  return "series{ title=\"ukdd\" start=1969.1 period=12 file=\"d.dat\" appendfcst=yes }\n"
         "transform{ function=log }\narima{ model=(0 1 1)(0 1 1) }\nvorne{ " +
         vorne + " }\n";
}

bool has(const std::string& t, const std::string& p) { return t.find(p) != std::string::npos; }

struct Saved {
  std::string out;
  bool rog = false;
  std::vector<std::string> files;  // the saved tables, in the order of SAVES
};

Saved run(const std::string& vorne) {
  hvtest::TempDir dir;
  dir.fixture("series/ukdriverdeaths.dat", "d.dat");
  dir.write("d.spc", spec(vorne + " save=(" + SAVES + ")"));
  const hvtest::RunResult r = dir.run({"d"});
  EXPECT_EQ(r.status, 0) << dir.read("d.err");
  Saved x;
  x.out = dir.read("d.out");
  x.rog = dir.exists("d.rog");
  for (const char* e : {"cyc", "ltt", "sse", "ase", "tse", "s12", "mdc"}) {
    EXPECT_TRUE(dir.exists(std::string("d.") + e)) << vorne << " " << e;
    x.files.push_back(dir.read(std::string("d.") + e));
  }
  return x;
}

TEST(VrnlvlE2E, PrintLevelDecidesNothingSaved) {
  const Saved full = run("");
  // What the full run saved.
  const std::vector<double> f = hvtest::values(full.files[0]), l = hvtest::values(full.files[1]);
  ASSERT_EQ(f.size(), 228u);
  ASSERT_EQ(l.size(), 228u);
  double fl = 0.0, sl = 0.0;
  for (std::size_t i = 0; i < f.size(); ++i) {
    fl += f[i] * l[i] / 100.0;
    sl += l[i];
  }
  EXPECT_NEAR(fl, sl, 1e-9 * sl);
  for (std::size_t k : {2u, 3u, 4u}) {
    const auto rows = hvtest::fields(full.files[k], 2);
    // Observations and forecasts, each a positive standard error.
    ASSERT_EQ(rows.size(), 228u) << k;
    EXPECT_EQ(rows.front()[0], "196901");
    EXPECT_EQ(rows.back()[0], "198712");
    for (double v : hvtest::values(full.files[k])) EXPECT_GT(v, 0.0);
  }
  EXPECT_TRUE(has(full.files[6], "\ntcvar: ")) << full.files[6];
  EXPECT_FALSE(has(full.files[6], "tcvar: -0.999")) << full.files[6];
  struct Case {
    const char* what;
    const char* vorne;
    bool report;  // PART 1 printed (the full report's part)
  } cases[] = {{"out 1", "out=1", false}, {"out 2", "out=2", false}, {"a printed table", "print=(trend)", true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const Saved x = run(c.vorne);
    for (std::size_t k = 0; k < x.files.size(); ++k) EXPECT_EQ(x.files[k], full.files[k]) << k;
    EXPECT_EQ(has(x.out, " PART 1 : ARIMA ESTIMATION"), c.report);
    EXPECT_TRUE(x.rog);
  }
  // The printed table keeps the whole report.
  const Saved p = run("print=(trend)");
  for (const char* part : {" PART 1 :", " PART 2 :", " PART 3 :", " PART 4 :", " PART 5 :", " PART 6 :"})
    EXPECT_TRUE(has(p.out, part)) << part;
}

TEST(VrnlvlE2E, TablesNeverMadeAreRefusedAtInput) {
  for (const char* name : {"pseudoinnovtrend", "pis", "pseudoinnovtransitory", "pia", "seriesfcstdecomp"}) {
    SCOPED_TRACE(name);
    hvtest::TempDir dir;
    dir.fixture("series/ukdriverdeaths.dat", "d.dat");
    dir.write("d.spc", spec(std::string("save=(s11 ") + name + ")"));
    const hvtest::RunResult r = dir.run({"d"});
    EXPECT_EQ(r.status, 1);
    const std::string err = dir.read("d.err");
    EXPECT_TRUE(has(err, std::string(" ERROR:  Save argument ") + name + " cannot be saved: its values are")) << err;
    EXPECT_TRUE(has(err, "         Remove it from the save argument and rerun.")) << err;
    EXPECT_TRUE(has(r.screen, "Correct input and rerun")) << r.screen;
    EXPECT_FALSE(dir.exists("d.s11"));
  }
}

}  // namespace
