/*
** Shared fixture of the automatic-identification tests: a fresh model
** store with the screen, the error file, the main output, the log and the
** diagnostics file captured, and a series from tests/fixtures/automdl (or
** tests/fixtures/series) as the working series of the model span.
*/
#pragma once

#include <array>
#include <cmath>
#include <fstream>
#include <string>
#include <vector>

#include "../capture.h"
#include "core/runrec.h"
#include "hvlimits.h"
#include "input/gtinpt.h"
#include "output/tblcat.h"
#include "records/rgmodel.h"
#include "regarima/estim.h"

namespace amdfix {

// The values of a fixture file, slot 0 unused.
inline std::vector<double> read_values(const std::string& path) {
  std::ifstream f(std::string(HV_FIXTURES) + "/" + path);
  std::vector<double> v{0.0};
  double x = 0.0;
  while (f >> x) v.push_back(x);
  return v;
}

class AmdTest : public hvtest::MessageTest {
 protected:
  void SetUp() override {
    hvtest::MessageTest::SetUp();
    hv::set_defaults();
    hv::setmdl_reset();
    hv::iounit.outunt = out.unit();
    hv::iounit.logunt = log.unit();
    hv::iounit.udgunt = udg.unit();
  }
  void TearDown() override {
    hv::set_defaults();
    hvtest::MessageTest::TearDown();
  }
  // The working series: the n values of v (logged when llog), period sp,
  // from 1990.1, no regressors.
  void series(const std::vector<double>& v, int sp, bool llog, int n = 0) {
    hv::Rgmdsc& m = hv::rgmdsc;
    m.sp = sp;
    m.mspbeg = {1990, 1};
    m.nspobs = n > 0 ? n : static_cast<int>(v.size()) - 1;
    y.fill(0.0);
    for (int i = 1; i <= m.nspobs; ++i) y[static_cast<std::size_t>(i)] = llog ? std::log(v[static_cast<std::size_t>(i)]) : v[static_cast<std::size_t>(i)];
    ny = m.nspobs;
  }
  static void print(int t, bool on = true) { hv::tblflg.prttab[static_cast<std::size_t>(t)] = on; }
  std::array<double, hv::PLEN + 1> y{};
  int ny = 0;
  std::array<double, hv::PFROWS + 1> res{};
  int nres = 0, nobs = 0, nrow = 0;
  hvtest::Capture out{42};
  hvtest::Capture log{43};
  hvtest::Capture udg{44};
};

}  // namespace amdfix
