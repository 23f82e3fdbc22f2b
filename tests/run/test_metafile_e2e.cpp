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

// Dates and times of the run ("Dec 26, 2026  20.37.24") as one mark.
std::string masked(const std::string& text) {
  static const std::regex when(R"([A-Z][a-z]{2} [ 1-3][0-9], [0-9]{4}  [0-2][0-9]\.[0-5][0-9]\.[0-6][0-9])");
  return std::regex_replace(text, when, "<date>");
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

}  // namespace
