// The inputs of the whole-run fuzz target (fuzz/fuzz_run.cpp) through the
// real halvo, laid out as the target lays them out: the specification as
// fz.spc in one folder that holds the examples' series and the fixtures'
// data files, or, for an input of several specifications begun by lines
// "#next", each as fz1.spc, fz2.spc ... run as the metafile fzm.mta.  Its
// seeds (every specification of tests/fixtures and examples) and the
// inputs kept in tests/fixtures/fuzzrun/ (crashes it found, and the cases
// of the new stages' limits), must end normally, with status 0 or 1, and
// without a sanitizer finding (the helper fails a run ended by a signal or
// reporting a runtime error).
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "../../fuzz/specparts.h"
#include "e2e_util.h"

namespace {

namespace fs = std::filesystem;

// The folders whose files the target copies beside its input.
std::vector<fs::path> data_dirs() {
  std::vector<fs::path> v{fs::path(HV_SOURCE_DIR) / "examples"};
  for (const auto& d : fs::directory_iterator(fs::path(HV_FIXTURES)))
    if (d.is_directory()) v.push_back(d.path());
  return v;
}

bool is_spec(const fs::path& p) { return p.extension() == ".spc"; }

std::string slurp(const fs::path& p) {
  std::ifstream f(p, std::ios::binary);
  std::ostringstream s;
  s << f.rdbuf();
  return s.str();
}

TEST(FuzzRunInputsE2E, SeedsAndKeptCrashesEndNormally) {
  std::vector<fs::path> specs;
  for (const fs::path& d : data_dirs())
    for (const auto& e : fs::directory_iterator(d))
      if (e.is_regular_file() && is_spec(e.path())) specs.push_back(e.path());
  ASSERT_GT(specs.size(), 40u);
  // One folder for all, as the target keeps one.
  hvtest::TempDir dir;
  for (const fs::path& d : data_dirs())
    for (const auto& e : fs::directory_iterator(d)) {
      const std::string ext = e.path().extension().string();
      if (!e.is_regular_file() || ext == ".spc" || ext == ".mta" || ext == ".py" || ext == ".md")
        continue;
      fs::copy_file(e.path(), dir.path() / e.path().filename(), fs::copy_options::skip_existing);
    }
  for (const fs::path& spec : specs) {
    SCOPED_TRACE(spec.string());
    const std::string text = slurp(spec);
    const std::vector<std::string> parts = fuzzin::specparts(text);
    hvtest::RunResult r;
    if (parts.size() == 1) {
      dir.write("fz.spc", text);
      r = dir.run({"fz"});
    } else {
      std::string mta;
      for (std::size_t i = 0; i < parts.size(); ++i) {
        const std::string name = "fz" + std::to_string(i + 1);
        dir.write(name + ".spc", parts[i]);
        mta += name + " " + name + "\n";
      }
      dir.write("fzm.mta", mta);
      r = dir.run({"-m", "fzm"});
    }
    EXPECT_TRUE(r.status == 0 || r.status == 1) << r.status;
  }
}

}  // namespace
