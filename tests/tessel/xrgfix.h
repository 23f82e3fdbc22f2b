/*
** Shared fixture of the irregular-regression tests: every record at its
** start values, a fresh output folder, the screen and error file, the
** main output and the diagnostics file captured, and helpers that put
** groups of columns and the rows of [X y] into the model store.
*/
#pragma once

#include <cstddef>
#include <initializer_list>
#include <string>
#include <vector>

#include "capture.h"
#include "core/strlst.h"
#include "hvlimits.h"
#include "records/rgmodel.h"
#include "results/savfix.h"
#include "tessel/calmon.h"

namespace xrgfix {

class XrgTest : public savfix::SaveTest {
 protected:
  void SetUp() override {
    SaveTest::SetUp();
    hv::iounit.outunt = out.unit();
    hv::iounit.udgunt = udg.unit();
    hv::xrgexc = hv::Xrgexc{};
    hv::rgmdsc.sp = 12;
    hv::rgmdsc.mspbeg = {1990, 1};
  }
  void TearDown() override {
    hv::xrgexc = hv::Xrgexc{};
    SaveTest::TearDown();
  }

  struct Col {
    const char* name;
    double b = 0.0;
    bool fix = false;
  };
  // A group of columns of one type at the end of the regression.
  static void group(const std::string& title, int type, std::initializer_list<Col> cols) {
    hv::Rgmdsc& m = hv::rgmdsc;
    for (const Col& c : cols) {
      hv::addstr(c.name, hv::PB, m.colchr, m.colptr.data(), m.ncolnm);
      ++m.nb;
      const auto k = static_cast<std::size_t>(m.nb);
      m.coltyp[k] = type;
      m.colfix[k] = c.fix;
      hv::rgmnum.regcof[k] = c.b;
    }
    hv::addstr(title, hv::PGRP, m.gttchr, m.gttptr.data(), m.ngttl);
    ++m.ngrp;
    m.grpptr[static_cast<std::size_t>(m.ngrp)] = m.nb + 1;
    m.ncxy = m.nb + 1;
  }
  // The rows of [X y] (each nb + 1 values) into regmat, nspobs and nrxy.
  static void rows(const std::vector<std::vector<double>>& xy) {
    hv::Rgmnum& r = hv::rgmnum;
    const int k = hv::rgmdsc.ncxy;
    std::size_t c = 1;
    for (const auto& row : xy) {
      EXPECT_EQ(static_cast<int>(row.size()), k);
      for (double v : row) r.regmat[c++] = v;
    }
    hv::rgmdsc.nspobs = static_cast<int>(xy.size());
    r.nrxy = hv::rgmdsc.nspobs;
  }

  hvtest::Capture out{63};
  hvtest::Capture udg{64};
};

}  // namespace xrgfix
