// Models of the regARIMA store built through the store's own operations,
// for the tests of the module's model transfer and parameter copy; the
// screen, the error file and the output file are captured.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "capture.h"
#include "core/runrec.h"
#include "core/strlst.h"
#include "input/gtinpt.h"
#include "records/rgmodel.h"
#include "regarima/armops.h"

namespace vmfix {

class ModelTest : public hvtest::MessageTest {
 protected:
  static constexpr int OUTUNT = 43;
  void SetUp() override {
    MessageTest::SetUp();
    hv::set_defaults();
    hv::iounit.outunt = out.unit();
  }
  void TearDown() override {
    hv::set_defaults();
    MessageTest::TearDown();
  }


 public:
  // (p d q)(bp bd bq)sp with every ARMA coefficient c.
  void model(int p, int d, int q, int bp, int bd, int bq, double c = 0.1, int sp = 12) {
    bool lok = true;
    hv::rgmdsc.sp = sp;
    hv::clrarm();
    hv::setarm(p, d, q, bp, bd, bq, lok);
    ASSERT_TRUE(lok);
    for (int f = hv::rgmdsc.kptr[1]; f < hv::rgmdsc.kptr[3]; ++f)
      for (int j = 1; j <= terms(f); ++j) cof(f, j) = c;
  }
  // Add a factor of kind with the given lags, period, label and coefficients.
  void factor(int kind, const std::vector<int>& lags, int period, const std::string& label,
              double c = 0.1) {
    std::vector<double> cf(lags.size() + 1, c);
    std::vector<int> lg{0};
    lg.insert(lg.end(), lags.begin(), lags.end());
    bool fixed[16] = {};
    bool ok = true, lok = true;
    hv::addfct(kind, cf.data(), lg.data(), fixed, static_cast<int>(lags.size()), period, label, ok,
               lok);
    ASSERT_TRUE(ok && lok);
  }
  // The factor with this label, 0 when none.
  static int fct(const std::string& label) {
    return hv::fndnam(false, hv::rgmdsc.lblchr, hv::rgmdsc.lblptr.data(), 1, hv::rgmdsc.nlbl, label);
  }
  static int terms(int f) {
    return hv::rgmdsc.fptr[static_cast<std::size_t>(f)] - hv::rgmdsc.fptr[static_cast<std::size_t>(f - 1)];
  }
  static int slot(int f, int j) { return hv::rgmdsc.fptr[static_cast<std::size_t>(f - 1)] + j - 1; }
  static double& cof(int f, int j) { return hv::rgmnum.armcof[static_cast<std::size_t>(slot(f, j))]; }
  static double& cof(const std::string& label, int j) { return cof(fct(label), j); }

  hvtest::Capture out{OUTUNT};
};

}  // namespace vmfix
