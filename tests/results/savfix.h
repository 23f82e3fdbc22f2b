// A save-file fixture for the result files: a fresh folder as the output
// base, the error file and screen captured, every record at its start
// values; lines() reads a written file back line by line.
#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "capture.h"
#include "core/filpool.h"
#include "core/runrec.h"
#include "output/prtfix.h"

namespace savfix {

namespace fs = std::filesystem;

class SaveTest : public ::testing::Test {
 protected:
  void SetUp() override {
    prtfix::reset_records();
    hv::filpool = hv::Filpool{};
    // A parameterised test's name holds a '/' ("Name/3"): as a path
    // that would be a folder in a folder, and the teardown would leave
    // the outer one behind in the temporary folder at every run.
    std::string name = ::testing::UnitTest::GetInstance()->current_test_info()->name();
    for (char& c : name)
      if (c == '/') c = '_';
    dir = fs::temp_directory_path() / ("halvo_res_" + std::to_string(::getpid()) + "_" + name);
    fs::remove_all(dir);
    fs::create_directories(dir);
    base("out");
    hv::iounit.errunt = err.unit();
    hv::filpool.scrunt = err.unit();
    hv::iounit.grfunt = 0;
  }
  void TearDown() override {
    hv::fclose(-1);
    hv::filpool = hv::Filpool{};
    prtfix::reset_records();
    fs::remove_all(dir);
  }
  // The output base dir/b.
  void base(const std::string& b) {
    const std::string p = (dir / b).string();
    hv::fnames.outnm = p + std::string(hv::PFILNM - p.size(), ' ');
    hv::filpool.nout = static_cast<int>(p.size());
  }
  bool exists(const std::string& name) const { return fs::exists(dir / name); }
  std::string file(const std::string& name) const {
    return prtfix::read_file((dir / name).string());
  }
  // The lines of a file, each without its newline; a file that does not
  // end in a newline fails the test.
  std::vector<std::string> lines(const std::string& name) const {
    const std::string s = file(name);
    std::vector<std::string> out;
    if (s.empty()) return out;
    EXPECT_EQ(s.back(), '\n') << name;
    std::istringstream in(s);
    std::string l;
    while (std::getline(in, l)) out.push_back(l);
    return out;
  }
  fs::path dir;
  hvtest::Capture err{60};
};

// Join fields with a TAB between them.
inline std::string tabs(const std::vector<std::string>& f) {
  std::string s;
  for (std::size_t i = 0; i < f.size(); ++i) {
    if (i > 0) s += '\t';
    s += f[i];
  }
  return s;
}

inline const std::string D22(22, '-');

}  // namespace savfix
