// Shared set-up of the revision-table tests: the records reset as for a
// printer test, the output, diagnostics and log files captured, save
// files in a fresh folder (graphics base beside it), and the history
// positions and stores set directly by each test.
#pragma once

#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "capture.h"
#include "core/filpool.h"
#include "core/runrec.h"
#include "output/prtfix.h"
#include "output/tblcat.h"
#include "records/adjopt.h"
#include "records/hstopt.h"
#include "records/logsw.h"
#include "records/rvarr.h"
#include "records/serspn.h"

namespace revfix {

inline bool has(const std::string& text, const std::string& piece) {
  return text.find(piece) != std::string::npos;
}

inline int count(const std::string& text, const std::string& piece) {
  int n = 0;
  // The search resumes one character past each match, so overlapping matches count: "aa" occurs
  // twice in "aaa".
  for (std::size_t p = text.find(piece); p != std::string::npos; p = text.find(piece, p + 1)) ++n;
  return n;
}

inline std::vector<std::string> lines(const std::string& text) {
  std::vector<std::string> v;
  std::istringstream s(text);
  // A final newline adds no empty entry, so "a\nb\n" gives two lines, while blank lines inside the
  // text are kept.
  for (std::string l; std::getline(s, l);) v.push_back(l);
  return v;
}

inline std::vector<std::string> fields(const std::string& line) {
  std::vector<std::string> v;
  std::string f;
  // Adjacent tabs give an empty field, but a tab at the end of the line does not: "a\t\tb" has
  // three fields, "a\t" has one.
  std::istringstream s(line);
  while (std::getline(s, f, '\t')) v.push_back(f);
  return v;
}

class RevTest : public prtfix::PrintTest {
 protected:
  void SetUp() override {
    PrintTest::SetUp();
    hv::iounit.udgunt = udg.unit();
    hv::iounit.logunt = log.unit();
    hv::iounit.grfunt = grf.unit();
    hv::sermap.speriod = 12;
    hv::adjopt.tslmod = 0;
    // The process id and the counter keep apart the folders of test programs running at once and
    // of successive tests in one program.
    dir_ = std::filesystem::temp_directory_path() /
           ("halvo_rev_" + std::to_string(::getpid()) + "_" + std::to_string(serial_++));
    std::filesystem::create_directories(dir_ / "g");
    const std::string p = (dir_ / "out").string(), g = (dir_ / "g" / "out").string();
    // The name record is blank-padded to PFILNM characters and nout holds the length in use. The
    // path must not exceed PFILNM, since the unsigned subtraction would wrap.
    hv::fnames.outnm = p + std::string(hv::PFILNM - p.size(), ' ');
    hv::filpool.nout = static_cast<int>(p.size());
    hv::fnames.gbase = g + std::string(hv::PFILNM - g.size(), ' ');
    hv::filpool.ngbase = static_cast<int>(g.size());
    // All tables start switched off, so a test gets just those it asks for through print and save.
    hv::tblflg.prttab.fill(false);
    hv::tblflg.savtab.fill(false);
    hv::rvarr = hv::Rvarr{};
  }
  void TearDown() override {
    hv::rvarr = hv::Rvarr{};
    // With an error code, a failed removal does not throw and the base class is still torn down.
    std::error_code ec;
    std::filesystem::remove_all(dir_, ec);
    PrintTest::TearDown();
  }
  // History positions: n rows from position hbeg, later estimates to adjend.
  static void positions(int hbeg, int ntbl, int adjend, int hend, hv::Date start) {
    hv::Hstopt& h = hv::hstopt;
    h.hbeg = hbeg;
    h.ntbl = ntbl;
    // The last end point is included: hbeg 100 with ntbl 3 gives tblend 103, which is four end
    // points.
    h.tblend = hbeg + ntbl;
    h.adjend = adjend;
    h.hend = hend;
    h.hstart = start;
  }
  // Flags add up over calls within a test; nothing is switched off here.
  static void print(std::initializer_list<int> tbls) {
    for (int t : tbls) hv::tblflg.prttab[static_cast<std::size_t>(t)] = true;
  }
  static void save(std::initializer_list<int> tbls) {
    for (int t : tbls) hv::tblflg.savtab[static_cast<std::size_t>(t)] = true;
  }
  // The extension comes without its dot: "fce" reads out.fce, from folder g when graphics is set.
  std::string file(const char* ext, bool graphics = false) const {
    return prtfix::read_file(((graphics ? dir_ / "g" : dir_) / (std::string("out.") + ext)).string());
  }
  bool exists(const char* ext, bool graphics = false) const {
    return std::filesystem::exists((graphics ? dir_ / "g" : dir_) / (std::string("out.") + ext));
  }
  hvtest::Capture udg{52};
  hvtest::Capture log{53};
  hvtest::Capture grf{54};
  std::filesystem::path dir_;
  static inline int serial_ = 0;
};

}  // namespace revfix
