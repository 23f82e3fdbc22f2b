// The signal-extraction module's whole run end to end, on small fixtures:
// the output level's effect on the report (and none on the results), the
// report's parts in order, and the files the module writes.
#include <gtest/gtest.h>

#include <sstream>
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

// The numbers on the first line that starts with `label`, after it, from
// the first match at or after `from` in the text.
std::vector<double> row(const std::string& text, const std::string& label, const std::string& from = "") {
  std::size_t at = from.empty() ? 0 : text.find(from);
  if (at == std::string::npos) return {};
  for (const std::string& l : hvtest::lines(text.substr(at))) {
    if (l.rfind(label, 0) != 0) continue;
    std::istringstream s(l.substr(label.size()));
    std::vector<double> v;
    for (double x; s >> x;) v.push_back(x);
    return v;
  }
  return {};
}

// The finite-sample split of the concurrent estimators' error into the
// final error and the revision agrees with the semi-infinite split of the
// same model (far from the start of 144 observations the two coincide),
// trend-cycle and SA series, the totals too.
TEST(VrnrunE2E, FiniteSampleErrorSplitMatchesTheSemiInfiniteOne) {
  hvtest::TempDir semi, fin;
  const Vrun a = airline(semi, "vorne{ }");
  const Vrun b = airline(fin, "vorne{ finite=yes }");
  ASSERT_EQ(a.r.status, 0) << a.err;
  ASSERT_EQ(b.r.status, 0) << b.err;
  // Semi-infinite: final error and revision of trend-cycle and SA series on
  // one line, then the totals.
  const std::vector<double> split = row(a.out, " VAR.(*)", "FINAL ESTIMATION ERROR");
  const std::vector<double> total = row(a.out, "       VAR.(*)", "TOTAL ESTIMATION ERROR (CONCURRENT");
  ASSERT_EQ(split.size(), 4u) << a.out;
  ASSERT_EQ(total.size(), 2u);
  const std::vector<double> fe = row(b.out, "  FINAL ESTIMATION", "ESTIMATION ERROR VARIANCE");
  const std::vector<double> rv = row(b.out, "  REVISION IN CON-", "ESTIMATION ERROR VARIANCE");
  const std::vector<double> tt = row(b.out, "  TOTAL ESTIMATION", "ESTIMATION ERROR VARIANCE");
  ASSERT_EQ(fe.size(), 2u) << b.out;
  ASSERT_EQ(rv.size(), 2u);
  ASSERT_EQ(tt.size(), 2u);
  for (int j = 0; j < 2; ++j) {
    SCOPED_TRACE(j == 0 ? "trend-cycle" : "SA series");
    EXPECT_NEAR(fe[j], split[j], 0.0015);
    EXPECT_NEAR(rv[j], split[2 + j], 0.0015);
    EXPECT_NEAR(tt[j], total[j], 0.0015);
    EXPECT_NEAR(fe[j] + rv[j], tt[j], 0.0015);
  }
}

}  // namespace
