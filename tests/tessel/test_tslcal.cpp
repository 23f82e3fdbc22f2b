// The calendar factors of the signal-extraction path without the A tables
// (tslcal, which the sequence calls under -r): the same combined calendar
// factors and effect flags as the start of tesselpt2, and nothing printed
// or saved.
#include <gtest/gtest.h>

#include <cmath>

#include "capture.h"
#include "core/runrec.h"
#include "e2e_util.h"
#include "input/gtinpt.h"
#include "output/tblcat.h"
#include "records/adjopt.h"
#include "records/optrec.h"
#include "records/rgmodel.h"
#include "records/serarr.h"
#include "records/serspn.h"
#include "tessel/tesselpt.h"

namespace {

// Three years of monthly data plus one year past them, so nfcst becomes 48 - 36 = 12 and the
// factors are checked over that extra year too.
constexpr int kObs = 36, kE = 48;
constexpr int TA6 = 29;  // A 6, the regARIMA trading-day factors

class Tslcal : public hvtest::MessageTest {
 protected:
  void SetUp() override {
    MessageTest::SetUp();
    hv::set_defaults();
    hv::tblflg.prttab.fill(false);
    hv::tblflg.savtab.fill(false);
    hv::sermap.speriod = 12;
    hv::sermap.yrpos1 = 1980;
    hv::sermap.ybeg = {1980, 1};
    hv::rgmdsc.sp = 12;
    hv::extpos = {1, 1, kObs, kE};
    hv::serspn.nfcst = kE - kObs;
    hv::adjopt.tslmod = 0;
    hv::trnopt.trnpow = 0.0;
    hv::rgefkd = hv::Rgefkd{};
    hv::rgefkd.kind[hv::EKTD] = 1;
    hv::rgefkd.kind[hv::EKHOL] = 1;
    // Both effects differ from 1 in April, so a dropped factor would show: at t = 4 the product is
    // 0.99243 * 1.03, about 1.0222.
    for (int t = 1; t <= kE; ++t) {
      hv::serarr.rgfac[hv::EKTD][t] = 1.0 + 0.01 * std::sin(t);
      hv::serarr.rgfac[hv::EKHOL][t] = t % 12 == 4 ? 1.03 : 1.0;
      hv::serarr.d18[t] = 1.0;
      hv::serarr.a18[t] = 100.0 + t;
    }
    // The name's length must be taken before the blank padding to PFILNM, or nout would count the
    // blanks.
    hv::fnames.outnm = (dir.path() / "t").string();
    hv::filpool.nout = static_cast<int>(hv::fnames.outnm.size());
    hv::fnames.outnm.resize(hv::PFILNM, ' ');
    // With the save request on, a missing t.td after tslcal means that the call held the file
    // back.
    hv::tblflg.savtab[TA6] = true;
  }
  // The records are globals that outlive the fixture, so they are reset for later tests.
  void TearDown() override {
    hv::set_defaults();
    hv::rgefkd = hv::Rgefkd{};
    hv::extpos = hv::Extpos{};
    MessageTest::TearDown();
  }
  hvtest::TempDir dir;
};

TEST_F(Tslcal, SameCalendarFactorsAsTheTablesWithoutWritingThem) {
  hv::tslcal(true, true);
  ASSERT_FALSE(hv::runctl.errflg) << err.text();
  EXPECT_FALSE(hv::runctl.auxpas);  // given back
  EXPECT_FALSE(dir.exists("t.td"));
  EXPECT_EQ(hv::rgefkd.rgtd, 1);
  EXPECT_EQ(hv::rgefkd.rghol, 1);
  std::vector<double> quiet(kE + 1);
  for (int t = 1; t <= kE; ++t) {
    quiet[static_cast<std::size_t>(t)] = hv::serarr.d18[t];
    EXPECT_NEAR(hv::serarr.d18[t], hv::serarr.rgfac[hv::EKTD][t] * hv::serarr.rgfac[hv::EKHOL][t], 1e-15)
        << t;
    // Back to the neutral 1, so that tesselpt2 starts from the same d18 as tslcal did and cannot
    // pass on leftover values.
    hv::serarr.d18[t] = 1.0;
  }
  hv::tesselpt2(true, false, true, false);
  ASSERT_FALSE(hv::runctl.errflg) << err.text();
  EXPECT_TRUE(dir.exists("t.td"));
  // Exact equality, not a tolerance: both routes must give identical doubles.
  for (int t = 1; t <= kE; ++t) EXPECT_EQ(hv::serarr.d18[t], quiet[static_cast<std::size_t>(t)]) << t;
}

}  // namespace
