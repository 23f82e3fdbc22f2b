// Table F 4: the day-of-week blocks of the regARIMA model and of the
// irregular regression by type of month, the asterisks of the entries not
// computed, the decimals of an additive adjustment, the quarterly rows,
// the built-in and the model's leap-year factors and the blocks on both
// sides of a change of regime, against golden files.
#include <gtest/gtest.h>

#include "output/prtfix.h"
#include "records/adjopt.h"
#include "records/mastat.h"
#include "records/optrec.h"
#include "records/serdsc.h"
#include "records/serspn.h"
#include "tessel/tesselpt.h"

namespace {

using namespace hv;

class Prtdtb : public prtfix::PrintTest {
 protected:
  void SetUp() override {
    prtfix::PrintTest::SetUp();
    sermap.speriod = 12;
    adjopt.tslmod = 0;
    serdsc.decpl = 2;
    tdftbl = Tdftbl{};
    priadj = Priadj{};
    trnopt.pradj = 0;
  }
  void TearDown() override {
    tdftbl = Tdftbl{};
    priadj = Priadj{};
    prtfix::PrintTest::TearDown();
  }
  // Entry c of s := base + c/10 for the codes c1 .. c2.
  static void fill(std::array<double, NMTYPE + 1>& s, double base, int c1, int c2) {
    for (int c = c1; c <= c2; ++c) s[static_cast<std::size_t>(c)] = base + 0.1 * c;
  }
};

TEST_F(Prtdtb, MonthlyRegarimaWithTheBuiltInLeapYearFactors) {
  // The leap-year February starting on a Tuesday (code 23) never occurred.
  fill(tdftbl.tdfac, 100.0, 1, 28);
  tdftbl.tdfac[23] = DNOTST;
  priadj.tdlpyr = true;
  prtdtb(2);
  prtfix::expect_golden(out.text(), "f4_monthly_regarima.txt", "tessel");
  EXPECT_EQ(tdftbl.tdfac[23], DNOTST);  // the table is printed from a copy
}

TEST_F(Prtdtb, AdditiveBothSourcesInTheSeriesDecimals) {
  adjopt.tslmod = 1;
  serdsc.decpl = 1;
  fill(tdftbl.tdfac, 10.0, 1, 28);
  fill(tdftbl.xtdfac, -10.0, 1, 15);
  prtdtb(3);
  prtfix::expect_golden(out.text(), "f4_monthly_additive.txt", "tessel");
}

TEST_F(Prtdtb, QuarterlyRows) {
  sermap.speriod = 4;
  ttlwrd.perwrd = "quarter";
  fill(tdftbl.tdfac, 100.0, 1, 28);
  tdftbl.tdfac[22] = DNOTST;  // every entry of a quarterly table can be missing
  priadj.tdlpyr = true;
  prtdtb(2);
  prtfix::expect_golden(out.text(), "f4_quarterly.txt", "tessel");
}

TEST_F(Prtdtb, ChangeOfRegimeWithTheModelsLeapYearFactors) {
  fill(tdftbl.tdfac, 100.0, 1, 28);
  fill(tdftbl.tdfac2, 200.0, 1, 15);
  tdftbl.tdlpf = {DNOTST, 102.5, 99.2};
  tdftbl.tdlpf2 = {DNOTST, 103.5, 98.2};
  priadj.tdrgm = true;
  priadj.tdrgkd = 2;
  priadj.tdrgdt = Date{2010, 1};
  prtdtb(2);
  prtfix::expect_golden(out.text(), "f4_regime.txt", "tessel");
}

TEST_F(Prtdtb, NoLeapYearBlockWithoutAnyLeapYearEffect) {
  // The model's regressor carries no leap year, no leap-year prior
  // adjustment and no leap-year factors: the table ends with the days.
  fill(tdftbl.tdfac, 100.0, 1, 28);
  struct Case {
    bool tdlpyr;
    int pradj;
    bool block;
  } cases[] = {
      {false, 0, false}, {true, 0, true}, {false, 4, true}, {false, -4, true}, {false, 2, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.tdlpyr << " " << c.pradj);
    const std::size_t n0 = out.text().size();
    priadj.tdlpyr = c.tdlpyr;
    trnopt.pradj = c.pradj;
    prtdtb(2);
    const std::string o = out.text().substr(n0);
    EXPECT_EQ(o.find("Nonseasonal component") != std::string::npos, c.block) << o;
  }
}

}  // namespace
