/*
** Shared fixture of the estimation tests: a fresh model store, the screen,
** the error file and the main output captured, and a model set up through
** the store's own routines on a series read from tests/fixtures/series.
*/
#pragma once

#include <cmath>
#include <fstream>
#include <string>
#include <vector>

#include "../capture.h"
#include "core/runrec.h"
#include "input/gtinpt.h"
#include "records/rgmodel.h"
#include "regarima/armops.h"
#include "regarima/estim.h"
#include "regarima/regvar.h"

namespace estfix {

inline std::vector<double> read_series(const std::string& name) {
  std::ifstream f(std::string(HV_FIXTURES) + "/series/" + name);
  std::vector<double> v{0.0};
  double x = 0.0;
  while (f >> x) v.push_back(x);
  return v;
}

class EstTest : public hvtest::MessageTest {
 protected:
  void SetUp() override {
    hvtest::MessageTest::SetUp();
    hv::set_defaults();
    hv::setmdl_reset();
    hv::iounit.outunt = out.unit();
  }
  void TearDown() override {
    hv::set_defaults();
    hvtest::MessageTest::TearDown();
  }
  // The model (p d q)(bp bd bq)sp with exact AR and MA parts as asked, on
  // y(1..n) (slot 0 unused) from 1990.1, no regressors.
  static void model(int p, int d, int q, int bp, int bd, int bq, int sp, bool exar, bool exma,
                    const std::vector<double>& y) {
    hv::Rgmdsc& m = hv::rgmdsc;
    m.sp = sp;
    m.exctar = exar;
    m.exctma = exma;
    m.mspbeg = {1990, 1};
    m.nspobs = static_cast<int>(y.size()) - 1;
    hv::clrarm();
    bool lok = true;
    hv::setarm(p, d, q, bp, bd, bq, lok);
    ASSERT_TRUE(lok);
    int nrxy = 0, ifrst = 0;
    hv::Date begxy{};
    hv::regvar(y.data(), m.nspobs, 0, 0, 0, nullptr, hv::Date{}, 0, 0, 0, nrxy, begxy, ifrst, false,
               false);
    hv::rgmnum.nrxy = nrxy;
    hv::rgmnum.begxy = begxy;
  }
  // Coefficients into the slots 1.. of the AR and MA factors in order.
  static void coefs(std::vector<double> c) {
    const hv::Rgmdsc& m = hv::rgmdsc;
    int k = 0;
    const int nslot = m.fptr[static_cast<std::size_t>(m.nfct)] - 1;
    for (int s = 1; s <= nslot; ++s)
      if (m.armlag[static_cast<std::size_t>(s)] > 0 &&
          !m.armfix[static_cast<std::size_t>(s)] && k < static_cast<int>(c.size()))
        hv::rgmnum.armcof[static_cast<std::size_t>(s)] = c[static_cast<std::size_t>(k++)];
  }
  // The free coefficients in slot order.
  static std::vector<double> free_coefs() {
    std::vector<double> v;
    const hv::Rgmdsc& m = hv::rgmdsc;
    const int nslot = m.fptr[static_cast<std::size_t>(m.nfct)] - 1;
    for (int s = 1; s <= nslot; ++s)
      if (!m.armfix[static_cast<std::size_t>(s)]) v.push_back(hv::rgmnum.armcof[static_cast<std::size_t>(s)]);
    return v;
  }
  hvtest::Capture out{42};
};

}  // namespace estfix
