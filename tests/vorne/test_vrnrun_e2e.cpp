// The signal-extraction module's whole run end to end, on small fixtures:
// the output level's effect on the report (and none on the results), the
// report's parts in order, and the files the module writes.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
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
// trend-cycle and SA series, the totals too, and so do the reductions of
// the revision after further years.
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
  // The reduction of the revision's standard error after one to five more
  // years: the finite study's against the semi-infinite weights'.
  for (int k = 1; k <= 5; ++k) {
    SCOPED_TRACE(k);
    const std::string label = "   AFTER " + std::to_string(k) + " YEAR";
    const std::vector<double> ps = row(a.out, label), pf = row(b.out, label);
    ASSERT_EQ(ps.size(), 2u) << a.out;
    ASSERT_EQ(pf.size(), 2u) << b.out;
    EXPECT_NEAR(pf[0], ps[0], 0.05);
    EXPECT_NEAR(pf[1], ps[1], 0.05);
  }
}

// A history analysis with the finite-sample diagnostics: its revision
// runs leave them out (the main run's report has them once, no revision
// run prints them again), and the revisions it saves are those of the
// same history without them, the final column the main run's estimates.
TEST(VrnrunE2E, HistoryRunsSkipTheFiniteSampleDiagnostics) {
  const std::string hist = "history{ estimates=(sadj trend) save=(sae tre) }";
  hvtest::TempDir plain, fin;
  const Vrun a = airline(plain, "vorne{ }\n" + hist);
  const Vrun b = airline(fin, "vorne{ finite=yes }\n" + hist);
  ASSERT_EQ(a.r.status, 0) << a.err;
  ASSERT_EQ(b.r.status, 0) << b.err;
  auto count = [](const std::string& text, const std::string& piece) {
    int n = 0;
    for (std::size_t p = text.find(piece); p != std::string::npos; p = text.find(piece, p + 1)) ++n;
    return n;
  };
  // Each page as often as the main run prints it (the filters' page
  // twice: trend-cycle and SA series; the moments' title twice: the
  // moment page and the over/under-estimation tests' section).
  const struct {
    const char* page;
    int times;
  } pages[] = {{"Crosscovariance Between Stationary Transformation Of Estimators", 1},
               {"SECOND ORDER MOMENTS OF THE (STATIONARY) COMPONENTS", 2},
               {"CONCURRENT ESTIMATOR FILTER (finite realization)", 2}};
  for (const auto& p : pages) EXPECT_EQ(count(b.out, p.page), p.times) << p.page;
  for (const char* f : {"a.sae", "a.tre"}) {
    SCOPED_TRACE(f);
    const std::string sa = plain.read(f), sb = fin.read(f);
    ASSERT_FALSE(sb.empty());
    EXPECT_EQ(sa, sb);
    // The end points 1998.Jan to 2001.Nov, each row its concurrent and
    // final estimates.
    const auto rows = hvtest::fields(sb, 2);
    ASSERT_EQ(rows.size(), 47u);
    EXPECT_EQ(rows.front()[0], "199801");
    EXPECT_EQ(rows.back()[0], "200111");
  }
  // The final columns are the main run's SA series and trend-cycle
  // (component table file, printed to 9 digits) at the first and the last
  // end point.
  auto tbs_row = [&b](const std::string& date) {
    for (const std::string& l : hvtest::lines(b.tbs)) {
      std::istringstream s(l);
      std::string d;
      s >> d;
      if (d != date) continue;
      std::vector<double> v;
      for (double x; s >> x;) v.push_back(x);
      return v;
    }
    return std::vector<double>{};
  };
  const auto sae = hvtest::fields(fin.read("a.sae"), 2), tre = hvtest::fields(fin.read("a.tre"), 2);
  const struct {
    std::size_t row;
    const char* date;
  } ends[] = {{0, "1-1998"}, {46, "11-2001"}};
  for (const auto& e : ends) {
    SCOPED_TRACE(e.date);
    const std::vector<double> t = tbs_row(e.date);
    ASSERT_GE(t.size(), 3u) << b.tbs;
    const double sa = std::stod(sae[e.row][2]), tc = std::stod(tre[e.row][2]);
    EXPECT_NEAR(sa, t[2], 1e-8 * t[2]);
    EXPECT_NEAR(tc, t[1], 1e-8 * t[1]);
  }
}

// The numbers of a text, in order.
std::vector<double> numbers(const std::string& text) {
  std::istringstream s(text);
  std::vector<double> v;
  for (std::string w; s >> w;) {
    char* end = nullptr;
    const double x = std::strtod(w.c_str(), &end);
    if (end != w.c_str() && *end == '\0') v.push_back(x);
  }
  return v;
}

// The whole run of the module on series of each kind: monthly and
// quarterly, logs and levels, with regression effects, a model without
// admissible decomposition approximated, a short series.  Each ends with
// status 0 and no error, its report has its parts in order (the cycle's
// only from 120 monthly or 48 quarterly observations), and its files read
// back: the component table file has one dated row for every observation
// and forecast, consecutive periods from the start, its series column the
// data read in; the rates-of-growth file's rates of the series are those
// of the data (period to period and over the year, computed here); the
// summary file names the span.
TEST(VrnrunE2E, WholeRunOnSeriesOfEachKind) {
  struct Case {
    const char* name;
    const char* data;  // fixture under tests/fixtures
    const char* spec;  // the specification after the series group
    int start, period, nobs;
    const char* span;  // as the summary file writes it
    bool cycle;        // long enough for the long-term trend and cycle
    bool levels;       // additive: the rates are differences
  } cases[] = {
      {"log airline", "series/vorne_airline.dat", "transform{ function=log }\narima{ model=(0 1 1)(0 1 1) }\nvorne{ }",
       1990, 12, 144, "NZ =144;   PERIOD=01-1990/12-2001;   MQ=12;", true, false},
      {"airline in levels", "series/vorne_airline.dat", "arima{ model=(0 1 1)(0 1 1) }\nvorne{ }", 1990, 12, 144,
       "NZ =144;   PERIOD=01-1990/12-2001;   MQ=12;", true, true},
      {"quarterly gas", "series/ukgas.dat", "transform{ function=log }\narima{ model=(0 1 1)(0 1 1) }\nvorne{ }", 1960, 4,
       108, "NZ =108;   PERIOD=01-1960/04-1986;   MQ=04;", true, false},
      {"driver deaths, trading day and a level shift", "series/ukdriverdeaths.dat",
       "transform{ function=log }\nregression{ variables=(td ls1983.Feb) }\narima{ model=(0 1 1)(0 1 1) }\nvorne{ }", 1969,
       12, 192, "NZ =192;   PERIOD=01-1969/12-1984;   MQ=12;", true, false},
      {"negative seasonal MA approximated", "series/vorne_negseas.dat",
       "transform{ function=log }\narima{ model=(0 1 1)(0 1 1) ma=(0.4f -0.3f) }\nvorne{ noadmiss=yes }", 1990, 12, 144,
       "NZ =144;   PERIOD=01-1990/12-2001;   MQ=12;", true, false},
      {"forty months", "short.dat", "transform{ function=log }\narima{ model=(0 1 1)(0 1 1) }\nvorne{ }", 1990, 12, 40,
       "NZ =040;   PERIOD=01-1990/04-1993;   MQ=12;", false, false},
  };
  const char* const parts[] = {" PART 1 : ARIMA ESTIMATION", " PART 2 : DERIVATION OF THE MODELS",
                               " PART 3 : ERROR ANALYSIS", " PART 4 : ESTIMATES OF THE COMPONENTS",
                               " PART 5 : RATES OF GROWTH", " PART 6 : ESTIMATION OF THE CYCLE"};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    hvtest::TempDir dir;
    if (std::string(c.data) == "short.dat") {
      // The airline series' first forty months.
      dir.fixture("series/vorne_airline.dat", "x.dat");
      std::string text;
      int n = 0;
      for (const std::string& l : hvtest::lines(dir.read("x.dat")))
        if (n++ < c.nobs) text += l + "\n";
      dir.write("x.dat", text);
    } else {
      dir.fixture(c.data, "x.dat");
    }
    dir.write("x.spc", "series{ title=\"Run\" start=" + std::to_string(c.start) + ".1 period=" +
                           std::to_string(c.period) + " file=\"x.dat\" }\n" + c.spec + "\n");
    const hvtest::RunResult r = dir.run({"x"});
    const std::string out = dir.read("x.out"), err = dir.read("x.err");
    ASSERT_EQ(r.status, 0) << err;
    EXPECT_FALSE(has(err, "ERROR")) << err;
    const std::vector<double> y = numbers(dir.read("x.dat"));
    ASSERT_EQ(static_cast<int>(y.size()), c.nobs);

    // The report's parts, in order.
    std::size_t at = 0;
    for (int k = 0; k < 6; ++k) {
      const std::size_t p = out.find(parts[k]);
      const bool want = k < 5 || c.cycle;
      EXPECT_EQ(p != std::string::npos, want) << parts[k];
      if (p == std::string::npos) continue;
      EXPECT_GT(p, at) << parts[k];
      at = p;
    }

    // The component table file.
    const std::vector<std::string> tbs = hvtest::lines(dir.read("x.tbs"));
    ASSERT_GT(tbs.size(), 3u);
    EXPECT_EQ(tbs[1].substr(0, 6), " \"Run\"");
    EXPECT_EQ(tbs[2].rfind("  DATE", 0), 0u);
    const int rows = static_cast<int>(tbs.size()) - 3;
    EXPECT_GE(rows, c.nobs + std::max(8, 2 * c.period));
    int per = 1, year = c.start;
    std::size_t width = 0;
    for (int i = 0; i < rows; ++i) {
      std::istringstream s(tbs[static_cast<std::size_t>(i + 3)]);
      std::string date;
      s >> date;
      ASSERT_EQ(date, std::to_string(per) + "-" + std::to_string(year)) << i;
      const std::vector<double> v = numbers(tbs[static_cast<std::size_t>(i + 3)].substr(date.size() + 1));
      if (i == 0) width = v.size();
      ASSERT_EQ(v.size(), width) << i;
      for (double x : v) ASSERT_TRUE(std::isfinite(x)) << i;
      if (i < c.nobs) {
        const double yi = y[static_cast<std::size_t>(i)];
        EXPECT_NEAR(v[0], yi, 1e-6 * std::fabs(yi)) << i;
      }
      if (++per > c.period) per = 1, ++year;
    }
    // Fifteen columns, the cycle and the long-term trend among them only
    // when the series was split.
    EXPECT_EQ(width, c.cycle ? 15u : 13u);

    // The rates-of-growth file: the series' own rates, from the data
    // (differences in levels).
    const std::string rog = dir.read("x.rog");
    const std::vector<double> t11 = row(rog, "    T11 RATE :"), yoy = row(rog, "    INTERANNUAL RATE :");
    ASSERT_EQ(t11.size(), 3u) << rog;
    ASSERT_EQ(yoy.size(), 3u) << rog;
    const std::size_t n = y.size();
    auto rate = [&](double a, double b) { return c.levels ? a - b : 100.0 * (a / b - 1.0); };
    const double r1 = rate(y[n - 1], y[n - 2]);
    const double ry = rate(y[n - 1], y[n - 1 - static_cast<std::size_t>(c.period)]);
    EXPECT_NEAR(t11[0], r1, 5e-3 * std::fabs(r1) + 1e-3);
    EXPECT_NEAR(yoy[0], ry, 5e-3 * std::fabs(ry) + 1e-3);
    for (double x : row(rog, "    FORECAST 1-year ahead :")) EXPECT_TRUE(std::isfinite(x));

    // The summary file.
    EXPECT_TRUE(has(dir.read("x.sum"), c.span)) << dir.read("x.sum");
  }
}

}  // namespace
