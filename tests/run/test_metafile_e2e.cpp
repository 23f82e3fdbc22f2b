// Specifications of one metafile run are independent of each other: every
// file a specification writes (output, error and save files) is the same,
// dates aside, as when that specification is run on its own.  Two unlike
// specifications are run in both orders, so that whatever the first one
// leaves behind (a quarterly period, missing-value codes, print and save
// requests, decimals, a span) would show in the second.
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "e2e_util.h"

namespace {

// The two specifications: a quarterly series with missing-value codes,
// decimals, a span and print and save lists; a plain monthly series read
// from a data file.
const char* const QUARTERLY = "gasmv";
const char* const MONTHLY = "accmon";

void fixtures(const hvtest::TempDir& dir) {
  dir.fixture("run/gasmv.spc", "gasmv.spc");
  dir.fixture("run/accmon.spc", "accmon.spc");
  dir.fixture("series/usaccdeaths.dat", "usaccdeaths.dat");
}

// Dates and times of the run ("Dec 26, 2026  20.37.24", and the date and
// time keys of the diagnostics file) as one mark.
std::string masked(const std::string& text) {
  static const std::regex when(R"([A-Z][a-z]{2} [ 1-3][0-9], [0-9]{4}  [0-2][0-9]\.[0-5][0-9]\.[0-6][0-9])");
  static const std::regex keys(R"((^|\n)(date|time): [^\n]*)");
  return std::regex_replace(std::regex_replace(text, when, "<date>"), keys, "$1$2: <when>");
}

// Every file the specification with output base `base` wrote in the
// folder: its output and error files and its save files, by extension.
// The run log belongs to the program run (a solo run names it after the
// specification), not to the specification.
std::map<std::string, std::string> written(const hvtest::TempDir& dir, const std::string& base) {
  std::map<std::string, std::string> files;
  for (const auto& e : std::filesystem::directory_iterator(dir.path())) {
    const std::string name = e.path().filename().string();
    if (e.path().stem().string() != base) continue;
    const std::string ext = e.path().extension().string();
    if (ext == ".spc" || ext == ".log") continue;
    files[ext] = masked(dir.read(name));
  }
  return files;
}

// The files of `base` from a metafile run against those of its solo run.
void expect_same(const std::map<std::string, std::string>& meta,
                 const std::map<std::string, std::string>& solo, const std::string& base) {
  std::vector<std::string> mext, sext;
  for (const auto& [ext, text] : meta) mext.push_back(ext);
  for (const auto& [ext, text] : solo) sext.push_back(ext);
  ASSERT_EQ(mext, sext) << base << ": the metafile run wrote other files than the solo run";
  for (const auto& [ext, text] : solo) {
    const std::vector<std::string> m = hvtest::lines(meta.at(ext)), s = hvtest::lines(text);
    for (std::size_t i = 0; i < m.size() && i < s.size(); ++i)
      ASSERT_EQ(m[i], s[i]) << base << ext << ": first difference at line " << i + 1;
    EXPECT_EQ(meta.at(ext), text) << base << ext;
  }
}

class MetafileIndependence : public ::testing::TestWithParam<std::vector<std::string>> {};

TEST_P(MetafileIndependence, EachSpecificationWritesWhatItWritesAlone) {
  const std::vector<std::string>& order = GetParam();
  hvtest::TempDir meta;
  fixtures(meta);
  meta.write("two.mta", order[0] + "\n" + order[1] + "\n");
  hvtest::RunResult r = meta.run({"-m", "two"});
  ASSERT_EQ(r.status, 0) << r.screen;

  for (const std::string& base : order) {
    SCOPED_TRACE(base);
    hvtest::TempDir solo;
    fixtures(solo);
    hvtest::RunResult s = solo.run({base});
    ASSERT_EQ(s.status, 0) << s.screen;
    const std::map<std::string, std::string> mfiles = written(meta, base);
    const std::map<std::string, std::string> sfiles = written(solo, base);
    // Every specification writes at least its output and error files.
    ASSERT_TRUE(sfiles.count(".out") && sfiles.count(".err"));
    expect_same(mfiles, sfiles, base);
  }
}

INSTANTIATE_TEST_SUITE_P(BothOrders, MetafileIndependence,
                         ::testing::Values(std::vector<std::string>{QUARTERLY, MONTHLY},
                                           std::vector<std::string>{MONTHLY, QUARTERLY}));

// A set of unlike specifications, each run after each one of the set
// (itself too: two entries of one specification) in a two-entry metafile:
// what the second one writes must not depend on the first.  Each one
// exercises state that a record kept past its specification would carry
// over:
//   mavg   a moving-average adjustment (the extreme-value weights and the
//          calendar-sigma treatment of the iterations);
//   regfc  a regARIMA model with regressors, forecasts and backcasts;
//   quart  a quarterly series with a model and a moving-average adjustment;
//   gasmv  a missing-value code, decimals, a span and save requests;
//   spect  the spectral diagnostics of a moving-average adjustment;
//   exact  a run with -s of a series whose irregular is exactly zero, so
//          that the seasonality F tests cannot be computed and the
//          diagnostics file shows whatever the test record holds.
//   sigext a model-based adjustment by the signal-extraction module (its
//          results, and the module's input series from the forecasts),
//          before and after runs that never write them;
//   priors temporary and permanent prior factors, moved and extended in
//          place (the user series and the combined factors, which their
//          reset clears only over what was written);
//   umean  a user-defined mean (its values, cleared only when read);
//   autotd automatic transformation, calendar tests and model selection
//          (the prior factors they rewrite, the autocorrelation store);
//   pick   a model chosen from a list (the candidate store);
//   regeff the table of regression effects over forecast rows, which
//          have no series value (the regression matrix's series column).
struct Entry {
  const char* base;
  bool diag;  // run with -s
};
const Entry ENTRIES[] = {{"mavg", false},  {"regfc", false}, {"quart", false},
                         {"gasmv", false}, {"spect", false}, {"exact", true},
                         {"sigext", false}, {"priors", false}, {"umean", false},
                         {"autotd", false}, {"pick", false},   {"regeff", false}};

void entry_fixtures(const hvtest::TempDir& dir) {
  for (const Entry& e : ENTRIES) dir.fixture(std::string("run/") + e.base + ".spc", std::string(e.base) + ".spc");
  for (const char* dat : {"ukdriverdeaths.dat", "usaccdeaths.dat", "ukgas.dat", "nottem.dat"})
    dir.fixture(std::string("series/") + dat, dat);
}

void PrintTo(const Entry& e, std::ostream* os) { *os << e.base; }

class MetafilePairs : public ::testing::TestWithParam<Entry> {};

TEST_P(MetafilePairs, SecondEntryWritesWhatItWritesAlone) {
  const Entry second = GetParam();
  // The solo runs, with and without -s (the pair takes -s when either of
  // its entries wants it).
  std::map<bool, std::map<std::string, std::string>> solo;
  for (bool diag : {false, true}) {
    hvtest::TempDir dir;
    entry_fixtures(dir);
    std::vector<std::string> args{second.base};
    if (diag) args.push_back("-s");
    hvtest::RunResult r = dir.run(args);
    ASSERT_EQ(r.status, 0) << r.screen;
    solo[diag] = written(dir, second.base);
    ASSERT_TRUE(solo[diag].count(".out") && solo[diag].count(".err"));
    ASSERT_EQ(solo[diag].count(".udg"), diag ? 1u : 0u);
  }
  for (const Entry& first : ENTRIES) {
    SCOPED_TRACE(std::string(first.base) + " then " + second.base);
    const bool diag = first.diag || second.diag;
    hvtest::TempDir dir;
    entry_fixtures(dir);
    // A specification run twice writes its first outputs under another
    // base, so that the second run does not find them (it lists outputs it
    // overwrites).
    const bool same = std::string(first.base) == second.base;
    dir.write("two.mta", std::string(first.base) + (same ? " first" : "") + "\n" + second.base + "\n");
    std::vector<std::string> args{"-m", "two"};
    if (diag) args.push_back("-s");
    hvtest::RunResult r = dir.run(args);
    ASSERT_EQ(r.status, 0) << r.screen;
    expect_same(written(dir, second.base), solo[diag], second.base);
  }
}

INSTANTIATE_TEST_SUITE_P(EachAfterEachOther, MetafilePairs, ::testing::ValuesIn(ENTRIES),
                         [](const ::testing::TestParamInfo<Entry>& i) { return std::string(i.param.base); });

}  // namespace

namespace {

// A composite run: two monthly components on one span (the driver deaths
// with weight 1, the temperatures with weight 2, both added) and the
// composite spec, in a metafile of the given order.
void composite_fixtures(const hvtest::TempDir& dir) {
  for (const char* s : {"cdrivers", "cnottem", "ctotal"})
    dir.fixture(std::string("run/") + s + ".spc", std::string(s) + ".spc");
  for (const char* dat : {"ukdriverdeaths.dat", "nottem.dat"}) dir.fixture(std::string("series/") + dat, dat);
}

// The values of a data file with one value a line, from the first line.
std::vector<double> data_values(const std::string& text) {
  std::vector<double> v;
  std::istringstream in(text);
  for (double x; in >> x;) v.push_back(x);
  return v;
}

bool contains(const std::string& text, const std::string& piece) { return text.find(piece) != std::string::npos; }

// The composite's A 1 (table cms) is c1 + 2 c2 at every observation of
// the span, whether the components are adjusted and added at the end of
// their analysis or, with -c, added by the input checks (each component
// then stops after its A tables).  Without -c the aggregate is adjusted
// directly and indirectly.
TEST(CompositeE2E, AggregateIsTheWeightedSum) {
  for (bool lcomp : {false, true}) {
    SCOPED_TRACE(lcomp ? "-c" : "no -c");
    hvtest::TempDir dir;
    composite_fixtures(dir);
    dir.write("comp.mta", "cdrivers\ncnottem\nctotal\n");
    std::vector<std::string> args{"-m", "comp"};
    if (lcomp) args.push_back("-c");
    const hvtest::RunResult r = dir.run(args);
    const std::vector<double> c1 = data_values(dir.read("ukdriverdeaths.dat"));
    const std::vector<double> c2 = data_values(dir.read("nottem.dat"));
    const std::string cms = dir.read("ctotal.cms");
    const std::vector<double> a1 = hvtest::values(cms);
    const std::vector<std::vector<std::string>> rows = hvtest::fields(cms, 2);
    ASSERT_EQ(a1.size(), 192u);
    ASSERT_GE(c2.size(), 192u);
    EXPECT_EQ(rows.front()[0], "196901");
    EXPECT_EQ(rows.back()[0], "198412");
    for (std::size_t i = 0; i < a1.size(); ++i)
      ASSERT_NEAR(a1[i], c1[i] + 2.0 * c2[i], 1e-9 * a1[i]) << "observation " << i + 1;
    for (const char* c : {"cdrivers.out", "cnottem.out"})
      EXPECT_EQ(contains(dir.read(c), "D 11"), !lcomp) << c;
    EXPECT_EQ(r.status, 0) << r.screen;
    EXPECT_TRUE(contains(dir.read("ctotal.out"), "D 11"));
    // The indirect adjustment needs the components' adjustments.
    EXPECT_EQ(contains(dir.read("ctotal.out"), "Indirect Seasonal Adjustment of Composite Series"), !lcomp);
  }
}

// Each component writes, dates aside, what its solo run writes, whichever
// of the two comes first.
TEST(CompositeE2E, ComponentsWriteWhatTheyWriteAlone) {
  for (const std::vector<std::string>& order :
       {std::vector<std::string>{"cdrivers", "cnottem"}, std::vector<std::string>{"cnottem", "cdrivers"}}) {
    hvtest::TempDir meta;
    composite_fixtures(meta);
    meta.write("comp.mta", order[0] + "\n" + order[1] + "\nctotal\n");
    meta.run({"-m", "comp"});
    for (const std::string& base : order) {
      SCOPED_TRACE(order[0] + " first: " + base);
      hvtest::TempDir solo;
      composite_fixtures(solo);
      const hvtest::RunResult s = solo.run({base});
      ASSERT_EQ(s.status, 0) << s.screen;
      expect_same(written(meta, base), written(solo, base), base);
    }
  }
}

// A specification between the components that is none of them (no
// comptype, or comptype none) leaves the composite alone: the aggregate
// writes what it writes without it, the indirect adjustment by the
// moving-average method included, whatever that specification's method
// (the model-based one here) or history start.  With components that ask
// for the history from one start, such a specification with another start
// gives no WARNING.
TEST(CompositeE2E, ASpecificationThatIsNoComponentLeavesTheCompositeAlone) {
  const std::string hst = "history{ start=1982.1 }\n";
  const std::string other_start = "history{ start=1983.6 }\n";
  struct Case {
    const char* name;
    std::string between;  // the specification run between the components
    bool history;         // the components ask for the history from 1982.1
  } cases[] = {
      {"model-based, no comptype", "", false},
      {"model-based, comptype none", "none", false},
      {"history of another start", "tessel", true},
  };
  const auto setup = [&](const hvtest::TempDir& dir, bool history) {
    composite_fixtures(dir);
    if (history)
      for (const char* s : {"cdrivers", "cnottem"}) dir.write(std::string(s) + ".spc", dir.read(std::string(s) + ".spc") + hst);
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    hvtest::TempDir base;
    setup(base, c.history);
    base.write("comp.mta", "cdrivers\ncnottem\nctotal\n");
    const hvtest::RunResult b = base.run({"-m", "comp"});
    ASSERT_EQ(b.status, 0) << b.screen;
    ASSERT_TRUE(contains(base.read("ctotal.out"), "Indirect Seasonal Adjustment of Composite Series"));

    hvtest::TempDir dir;
    setup(dir, c.history);
    const std::string series = "series{ title=\"x\" start=1969.1 period=12 file=\"ukdriverdeaths.dat\" ";
    std::string between;
    if (c.between == std::string("tessel"))
      between = series + "}\ntessel{ }\n" + other_start;
    else
      between = series + (c.between[0] ? "comptype=none " : "") +
                "}\ntransform{ function=log }\narima{ model=(0 1 1)(0 1 1) }\nvorne{ }\n";
    dir.write("other.spc", between);
    dir.write("comp.mta", "cdrivers\nother\ncnottem\nctotal\n");
    const hvtest::RunResult r = dir.run({"-m", "comp"});
    ASSERT_EQ(r.status, 0) << r.screen;
    EXPECT_FALSE(contains(r.screen, "revisons history")) << r.screen;
    EXPECT_FALSE(contains(dir.read("other.err"), "revisons history")) << dir.read("other.err");
    expect_same(written(dir, "ctotal"), written(base, "ctotal"), "ctotal");
  }
}

// The messages of a composite that cannot be built: no component before
// the composite spec; a component with another span (the editor's ERROR,
// then the composite spec's three lines); a component that failed (the
// run's refusal of the aggregate); every component failed (the composite
// spec's three lines).  No aggregate is adjusted.
TEST(CompositeE2E, Messages) {
  struct Row {
    const char* name;
    const char* mta;
    std::string second;  // the second component's spec ("" the fixture)
    std::vector<std::string> pieces;  // in the error file of ctotal
    std::string comperr;  // in the error file of cnottem
  };
  const std::string nottem = "series{ title=\"Nottingham temperatures\" name=\"nottem\" file=\"nottem.dat\"\n"
                             "  start=1969.1 period=12 span=(1970.1,1984.12) comptype=add compwt=2 }\ntessel{ }\n";
  const std::vector<Row> rows = {
      {"no component", "ctotal\n", "", {" ERROR:  No component series were specified for composite adjustment.\n"}, ""},
      {"other span", "cdrivers\ncnottem\nctotal\n", nottem,
       {" ERROR:  Error(s) were found while executing the spec file(s) of component\n"
        "          series used for this composite adjustment.  The direct and indirect\n"
        "          seasonal adjustment of the total series will not be performed.\n"},
       " ERROR: Component series nottem to be aggregated has a different\n"
       "        time span.  Aggregation will not be computed.\n"},
      {"failed component", "cdrivers\ncnottem\nctotal\n",
       "series{ name=\"nottem\" file=\"missing.dat\" start=1969.1 comptype=add }\ntessel{ }\n",
       {" ERROR: Error(s) were found while executing the spec file(s) of component \n"
        "        series used for this composite adjustment.  The direct and indirect\n"
        "        seasonal adjustment of the total series will not be performed.\n",
        "        Correct the error(s) for the component series and rerun the \n"
        "        metafile comp.mta.\n"},
       ""},
      // With no component left the aggregate has no span and no values:
      // the refusal, not the checks of an empty series.
      {"every component failed", "cnottem\nctotal\n",
       "series{ name=\"nottem\" file=\"missing.dat\" start=1969.1 comptype=add }\ntessel{ }\n",
       {" ERROR:  Error(s) were found while executing the spec file(s) of component\n"
        "          series used for this composite adjustment.  The direct and indirect\n"
        "          seasonal adjustment of the total series will not be performed.\n"},
       ""},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    hvtest::TempDir dir;
    composite_fixtures(dir);
    if (!row.second.empty()) dir.write("cnottem.spc", row.second);
    dir.write("comp.mta", row.mta);
    const hvtest::RunResult r = dir.run({"-m", "comp"});
    EXPECT_EQ(r.status, 1);
    const std::string err = dir.read("ctotal.err");
    for (const std::string& p : row.pieces) {
      EXPECT_TRUE(contains(err, p)) << err;
      // Every ERROR reaches the screen too.
      EXPECT_TRUE(contains(r.screen, p.substr(0, 40))) << r.screen;
    }
    if (!row.comperr.empty()) {
      EXPECT_TRUE(contains(dir.read("cnottem.err"), row.comperr)) << dir.read("cnottem.err");
    }
    EXPECT_FALSE(contains(err, "equal to zero")) << err;
    EXPECT_FALSE(contains(err, "exceeds program")) << err;
    EXPECT_FALSE(contains(dir.read("ctotal.out"), "D 11"));
    EXPECT_FALSE(std::filesystem::exists(dir.path() / "ctotal.cms"));
  }
}

}  // namespace

namespace {

// Six signal extractions in one metafile: each specification's files are
// those of its solo run, dates aside, so that nothing of the module (the
// crosscorrelation window, the pairs, the moment-test columns, the phase
// diagrams) depends on how many specifications the run holds.  The set:
// the log airline fixture with the transfer functions, the same below 120
// observations (the side-by-side diagram), in levels, the driver deaths
// with a transitory component and the finite-sample tables, the driver
// deaths at output level 1, and the airline whose decomposition is
// approximated first.
TEST(SignalExtractionMetafile, EachWritesWhatItWritesAlone) {
  const std::string air = "series{ start=1990.1 period=12 file=\"vorne_airline.dat\" ";
  const std::string air_m = "arima{ model=(0 1 1)(0 1 1) ma=(0.4f 0.6f) }\n";
  const std::string uk = "series{ start=1969.1 period=12 file=\"ukdriverdeaths.dat\" }\ntransform{ function=log }\n";
  const std::vector<std::pair<std::string, std::string>> specs = {
      {"va", air + "}\ntransform{ function=log }\n" + air_m + "vorne{ printphtrf=1 }\n"},
      {"vb", air + "span=(1990.1,1999.11) }\ntransform{ function=log }\n" + air_m + "vorne{ }\n"},
      {"vc", air + "}\n" + air_m + "vorne{ }\n"},
      {"vd", uk + "arima{ model=(2 1 1)(0 1 1) }\nvorne{ finite=yes }\n"},
      {"ve", uk + "arima{ model=(0 1 1)(0 1 1) }\nvorne{ out=1 }\n"},
      {"vf", "series{ start=1990.1 period=12 file=\"vorne_negseas.dat\" }\ntransform{ function=log }\n"
             "arima{ model=(0 1 1)(0 1 1) ma=(0.4f -0.3f) }\nvorne{ noadmiss=yes }\n"},
  };
  auto setup = [&specs](const hvtest::TempDir& dir) {
    for (const char* dat : {"vorne_airline.dat", "vorne_negseas.dat", "ukdriverdeaths.dat"})
      dir.fixture(std::string("series/") + dat, dat);
    for (const auto& [base, text] : specs) dir.write(base + ".spc", text);
  };
  hvtest::TempDir meta;
  setup(meta);
  std::string mta;
  for (const auto& [base, text] : specs) mta += base + "\n";
  meta.write("six.mta", mta);
  meta.run({"-m", "six"});
  for (const auto& [base, text] : specs) {
    SCOPED_TRACE(base);
    hvtest::TempDir solo;
    setup(solo);
    const hvtest::RunResult s = solo.run({base});
    const std::map<std::string, std::string> sfiles = written(solo, base);
    ASSERT_TRUE(sfiles.count(".out") && sfiles.count(".err"));
    EXPECT_TRUE(contains(sfiles.at(".out"), "CONCURRENT ESTIMATOR:PHASE DIAGRAM") || base == "ve") << s.screen;
    expect_same(written(meta, base), sfiles, base);
  }
}

}  // namespace
