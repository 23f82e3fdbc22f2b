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
struct Entry {
  const char* base;
  bool diag;  // run with -s
};
const Entry ENTRIES[] = {{"mavg", false},  {"regfc", false}, {"quart", false},
                         {"gasmv", false}, {"spect", false}, {"exact", true}};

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
