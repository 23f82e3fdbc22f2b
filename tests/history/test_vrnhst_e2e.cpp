// The history table R 9 of a model-based adjustment: every end point
// names the model the module used in that re-run.  On the airline fixture
// the module decomposes the regARIMA model itself; on the negseas fixture
// (an airline whose irregular spectrum would be negative) with noadmiss
// the module drops the seasonal MA and decomposes (0 1 1)(0 1 0).  The
// main run writes the model it used under "vornemdl" in the diagnostics
// file; each re-run of the same series must name that model, printed and
// saved, at each of the 60 end points 1997.Jan .. 2001.Dec.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "e2e_util.h"

namespace {

std::string key(const std::string& udg, const std::string& k) {
  for (const std::string& l : hvtest::lines(udg))
    if (l.rfind(k + ": ", 0) == 0) return l.substr(k.size() + 2);
  return "";
}

TEST(VrnhstE2E, ModelTableNamesTheModelOfEachRun) {
  struct Case {
    const char* what;
    const char* data;
    const char* arima;
    const char* vorne;
    const char* model;  // the module's model, as the main run's key names it
  } cases[] = {
      {"the regARIMA model", "series/vorne_airline.dat", "ma=(0.4f 0.6f)", "", "(0 1 1)(0 1 1)"},
      {"a model the module changed", "series/vorne_negseas.dat", "ma=(0.4f -0.3f)", "noadmiss=yes",
       "(0 1 1)(0 1 0)"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    hvtest::TempDir dir;
    dir.fixture(c.data, "h.dat");
    dir.write("h.spc", std::string("series{ start=1990.1 period=12 file=\"h.dat\" }\ntransform{ function=log }\n") +
                           "arima{ model=(0 1 1)(0 1 1) " + c.arima + " }\nvorne{ " + c.vorne + " }\n" +
                           "history{ estimates=(sadj) start=1997.1 print=(smh) save=(smh) }\n");
    const hvtest::RunResult r = dir.run({"h", "-s"});
    ASSERT_EQ(r.status, 0) << dir.read("h.err");
    ASSERT_EQ(key(dir.read("h.udg"), "vornemdl"), c.model);
    const auto rows = hvtest::fields(dir.read("h.smh"), 2);
    ASSERT_EQ(rows.size(), 60u);
    EXPECT_EQ(rows.front()[0], "1997.Jan");
    EXPECT_EQ(rows.back()[0], "2001.Dec");
    for (const auto& f : rows) {
      ASSERT_EQ(f.size(), 2u);
      EXPECT_EQ(f[1], c.model) << f[0];
    }
    // The printed table: one row per end point, the same model.
    int printed = 0;
    for (const std::string& l : hvtest::lines(dir.read("h.out"))) {
      if (l.rfind("   19", 0) != 0 && l.rfind("   20", 0) != 0) continue;
      if (l.find("(0 1 1)") == std::string::npos && l.find("no model") == std::string::npos) continue;
      EXPECT_EQ(l.substr(3 + 8 + 5), c.model) << l;
      ++printed;
    }
    EXPECT_EQ(printed, 60);
  }
}

}  // namespace
