// Shared set-up of the moving-average kernel tests: the records the
// kernels read start afresh, and series are PLEN + 1 reals with slot 0
// unused.
#pragma once

#include <vector>

#include "capture.h"
#include "hvlimits.h"
#include "records/adjopt.h"
#include "records/mqrec.h"
#include "records/rgmodel.h"
#include "records/serspn.h"
#include "tessel/extval.h"

namespace tslfix {

using Series = std::vector<double>;

inline Series series(double fill = 0.0) { return Series(hv::PLEN + 2, fill); }

// Records as a run has them before an adjustment: monthly, additive unless
// the test says otherwise, positions 1 .. n with neither backcasts nor
// forecasts.
inline void reset(int sp, int n, int tslmod) {
  hv::adjopt = hv::Adjopt{};
  hv::adjopt.tslmod = tslmod;
  hv::adjrea = hv::Adjrea{};
  hv::sermap.speriod = sp;
  hv::extrec = hv::Extrec{};
  hv::mqrec = hv::Mqrec{};
  hv::rgmdsc.sp = sp;
  hv::extpos = hv::Extpos{1, 1, n, n};
}

// A test of the kernels that write messages.
class KernelTest : public hvtest::MessageTest {
 protected:
  void TearDown() override {
    hvtest::MessageTest::TearDown();
    reset(12, 0, hv::NOTSET);
    hv::rgmdsc = hv::Rgmdsc{};
    hv::extpos = hv::Extpos{};
  }
};

}  // namespace tslfix
