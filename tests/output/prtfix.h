// Shared set-up of the printer tests: the run-wide records a printed or
// saved table reads, put into a known state, the output file captured, and
// the comparison of a captured text with its golden file.
#pragma once

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>

#include "capture.h"
#include "input/gtinpt.h"
#include "records/adjopt.h"
#include "records/optrec.h"
#include "output/caption.h"
#include "records/edtsto.h"
#include "records/frcopt.h"
#include "records/hstopt.h"
#include "records/serdsc.h"
#include "core/runrec.h"
#include "records/serspn.h"
#include "output/tblcat.h"
#include "output/tblprt.h"
#include "output/ttlwrd.h"

namespace prtfix {

// The records as a run leaves them before a specification (the run's and
// the reader's own resets), then the page header the entry routine sets
// for 80 columns and the title words of a monthly series.  The tests use
// '1' as the form-feed character so that the golden files stay plain text.
inline void reset_records() {
  hv::inirun();
  hv::set_defaults();
  hv::pgtext.pgfmt = "(A1,8X,A,12X,'PAGE',I4,', SERIES ',A)";
  hv::pgctl.ffchar = '1';
  hv::pgctl.pagen = 1;
  hv::pgtext.pgtitle = "Test series" + std::string(69, ' ');
  hv::pgtext.pttlen = 11;
  hv::pgtext.sername = "tseries" + std::string(57, ' ');
  hv::pgctl.snmlen = 7;
  hv::ttlwrd.chgwrd = "percent change ";
  hv::ttlwrd.ratwrd = "ratios     ";
  hv::ttlwrd.perwrd = "month  ";
  hv::ttlwrd.peradj = "monthly  ";
  hv::ttlwrd.cdwrd = "mcd";
  hv::serspn.nfcst = 0;
  hv::serspn.nbcst = 0;
}

inline std::string golden_path(const std::string& name, const std::string& folder = "output") {
  return std::string(HV_GOLDEN) + "/" + folder + "/" + name;
}

inline std::string read_file(const std::string& path) {
  std::ifstream f(path, std::ios::binary);
  std::ostringstream s;
  s << f.rdbuf();
  return s.str();
}

// Compare line by line, naming the first line that differs.  When the
// golden file is missing or differs, the text made is left in
// /tmp/<name>.actual for inspection (never copied over the golden file).
inline void expect_golden(const std::string& got, const std::string& name,
                          const std::string& folder = "output") {
  std::string want = read_file(golden_path(name, folder));
  if (got == want) return;
  {
    std::ofstream o("/tmp/" + name + ".actual", std::ios::binary);
    o << got;
  }
  std::istringstream g(got), w(want);
  std::string lg, lw;
  int line = 0;
  while (true) {
    ++line;
    bool eg = !std::getline(g, lg), ew = !std::getline(w, lw);
    if (eg && ew) break;
    ASSERT_EQ(lg, lw) << name << ": first difference at line " << line;
  }
  ADD_FAILURE() << name << ": texts differ";
}

// A printer test: the records reset, the output file and the screen-and-
// error messages captured.
class PrintTest : public ::testing::Test {
 protected:
  void SetUp() override {
    reset_records();
    hv::iounit.outunt = out.unit();
    hv::iounit.errunt = err.unit();
    hv::filpool.scrunt = err.unit();
  }
  void TearDown() override { reset_records(); }
  hvtest::Capture out{50};
  hvtest::Capture err{51};
};

}  // namespace prtfix
