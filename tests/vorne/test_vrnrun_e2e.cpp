// The signal-extraction module's whole run end to end, on small fixtures:
// the output level's effect on the report (and none on the results), the
// report's parts in order, and the files the module writes.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "e2e_util.h"

namespace {

bool has(const std::string& text, const std::string& piece) {
  return text.find(piece) != std::string::npos;
}

const char* const AIRLINE =
    "series{ title=\"Vorne airline\" start=1990.1 period=12 file=\"a.dat\" }\n"
    "transform{ function=log }\n"
    "arima{ model=(0 1 1)(0 1 1) ma=(0.4f 0.6f) }\n";

struct Vrun {
  hvtest::RunResult r;
  std::string out, err, tbs, rog;
};

Vrun airline(const hvtest::TempDir& dir, const std::string& vorne) {
  dir.fixture("series/vorne_airline.dat", "a.dat");
  dir.write("a.spc", std::string(AIRLINE) + vorne + "\n");
  Vrun x;
  x.r = dir.run({"a"});
  x.out = dir.read("a.out");
  x.err = dir.read("a.err");
  x.tbs = dir.read("a.tbs");
  x.rog = dir.read("a.rog");
  return x;
}

// Out 0 prints the whole report, out 1 a short one (the component models
// from the seasonal one on, without the trend-cycle's), out 2 nothing of
// the module's own report but the driver's head; the results behind the
// report (the component table file) are the same at every level.
TEST(VrnrunE2E, OutputLevelSilencesTheReportNotTheResults) {
  struct Row {
    int out;
    bool full;    // the parts of the report and the trend-cycle model
    bool models;  // the seasonal, irregular and SA models, the selected model
  } rows[] = {{0, true, true}, {1, false, true}, {2, false, false}};
  std::string tbs0;
  for (const Row& row : rows) {
    SCOPED_TRACE(row.out);
    hvtest::TempDir dir;
    const Vrun x = airline(dir, "vorne{ out=" + std::to_string(row.out) + " }");
    ASSERT_EQ(x.r.status, 0) << x.err;
    EXPECT_TRUE(has(x.out, " SERIES TITLE: Vorne airline"));
    EXPECT_TRUE(has(x.out, "PREADJUSTED WITH regARIMA :  YES"));
    for (const char* s : {" PART 1 : ARIMA ESTIMATION", " PART 2 : DERIVATION OF THE MODELS",
                          " PART 3 : ERROR ANALYSIS", " PART 4 : ESTIMATES OF THE COMPONENTS",
                          " PART 5 : RATES OF GROWTH", " TREND-CYCLE NUMERATOR (MOVING AVERAGE POL.)"})
      EXPECT_EQ(has(x.out, s), row.full) << s;
    for (const char* s : {" ARIMA MODEL SELECTED BY regARIMA: (0,1,1)(0,1,1)", " ARMA Parameters",
                          " SEAS. NUMERATOR (MOVING AVERAGE POL.)", " SEAS. DENOMINATOR (AUTOREGRESSIVE POL.)",
                          "\n IRREGULAR\n", " SEASONALLY ADJUSTED NUMERATOR (MOVING AVERAGE POL.)",
                          "  (*)   IN UNITS OF VAR(A)"})
      EXPECT_EQ(has(x.out, s), row.models) << s;
    ASSERT_FALSE(x.tbs.empty());
    if (row.out == 0)
      tbs0 = x.tbs;
    else
      EXPECT_EQ(x.tbs, tbs0);
  }
}

}  // namespace
