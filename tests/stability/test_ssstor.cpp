// ssstor: a span run's series into the span stores by calendar row, the
// rows the span does not cover marked -999, factors times 100 unless
// additive, the implied adjustment factors of an additive adjustment, and
// a composite's indirect store with its consistency words.
#include <gtest/gtest.h>

#include <array>

#include "core/runrec.h"
#include "input/gtinpt.h"
#include "records/adjopt.h"
#include "records/cmpst.h"
#include "records/optrec.h"
#include "records/serdsc.h"
#include "records/tstrec.h"
#include "stability/sspans.h"
#include "tessel/stbhks.h"

namespace {

using namespace hv;

class Ssstor : public ::testing::Test {
 protected:
  // Two monthly spans of 2 years, span 1 from period 4 of the year of
  // row 1, which is array position 1: span 1 covers positions 4 .. 27,
  // span 2 positions 16 .. 39; the stores end with December of the year
  // of position 39 (row 48).
  void SetUp() override {
    set_defaults();
    inirun_stores();
    sscom.ssny = 12;
    sscom.ssper = 4;
    sscom.ssoff = 1;
    sscom.ssntot = 36;
    sscom.sstd = 1;
    sspopt.ssnspn = 2;
    sspopt.sslnth = 24;
    adjopt.tslmod = 0;
    adjopt.adjtyp = 0;
    cmpst.cmpsta = CMPNON;
    serdsc.cmpop = NOTSET;
    serdsc.cmpwt = 1.0;
    tstrec.spanix = 1;
    for (int p = 1; p <= 60; ++p) {
      x[static_cast<std::size_t>(p)] = 1.0 + 0.01 * p;
      y[static_cast<std::size_t>(p)] = 2.0 * p;
    }
  }
  void TearDown() override {
    set_defaults();
    inirun_stores();
  }
  static void inirun_stores() {
    ssarr = Ssarr{};
    sscom = Sscom{};
  }
  static double at(const Ssmat& m, int r, int j) {
    return m[static_cast<std::size_t>(j)][static_cast<std::size_t>(r)];
  }
  std::array<double, 61> x{}, y{};
};

TEST_F(Ssstor, RowsOfASpanFromPeriodFour) {
  ssstor(x.data(), 4, 27, SSKSF, y.data());
  for (int r = 1; r <= 3; ++r) EXPECT_DOUBLE_EQ(at(ssarr.sf, r, 1), DNOTST) << r;
  // Multiplicative: factors times 100 (1.02 at position 2 would be 102).
  EXPECT_DOUBLE_EQ(at(ssarr.sf, 4, 1), 104.0);
  EXPECT_DOUBLE_EQ(at(ssarr.sf, 27, 1), 127.0);
  for (int r = 28; r <= 48; ++r) EXPECT_DOUBLE_EQ(at(ssarr.sf, r, 1), DNOTST) << r;
  EXPECT_DOUBLE_EQ(at(ssarr.sf, 49, 1), 0.0);  // past the last span's year: untouched
  // Span 2 starts a year later: its rows before 16 are marked.
  tstrec.spanix = 2;
  ssstor(x.data(), 16, 39, SSKSF, y.data());
  for (int r = 1; r <= 15; ++r) EXPECT_DOUBLE_EQ(at(ssarr.sf, r, 2), DNOTST) << r;
  EXPECT_DOUBLE_EQ(at(ssarr.sf, 16, 2), 116.0);
  EXPECT_DOUBLE_EQ(at(ssarr.sf, 39, 2), 139.0);
  for (int r = 40; r <= 48; ++r) EXPECT_DOUBLE_EQ(at(ssarr.sf, r, 2), DNOTST) << r;
  // The other stores are untouched.
  EXPECT_DOUBLE_EQ(at(ssarr.sa, 1, 1), 0.0);
}

TEST_F(Ssstor, MultiplicativeAdjustedSeriesUnscaled) {
  ssarr.af[1].fill(7.0);
  ssstor(x.data(), 4, 27, SSKSA, y.data());
  EXPECT_DOUBLE_EQ(at(ssarr.sa, 10, 1), 1.10);
  EXPECT_DOUBLE_EQ(at(ssarr.sa, 3, 1), DNOTST);
  EXPECT_DOUBLE_EQ(at(ssarr.af, 10, 1), 7.0);  // no implied factors
  EXPECT_DOUBLE_EQ(at(ssarr.af, 3, 1), 7.0);
}

TEST_F(Ssstor, TradingDayOnlyWhenCompared) {
  ssstor(x.data(), 4, 27, SSKTD, y.data());
  EXPECT_DOUBLE_EQ(at(ssarr.td, 5, 1), 105.0);
  SetUp();
  sscom.sstd = -2;
  ssstor(x.data(), 4, 27, SSKTD, y.data());
  EXPECT_DOUBLE_EQ(at(ssarr.td, 5, 1), 0.0);
  EXPECT_DOUBLE_EQ(at(ssarr.td, 1, 1), 0.0);
}

TEST_F(Ssstor, AdditiveImpliedFactorsUntilANonPositiveValue) {
  adjopt.tslmod = 1;
  sspopt.ssadsa = 0;  // compared in percent
  ssarr.af[1].fill(7.0);
  ssstor(x.data(), 4, 27, SSKSF, y.data());
  EXPECT_DOUBLE_EQ(at(ssarr.sf, 4, 1), 1.04);  // unscaled
  x[10] = 0.0;
  ssstor(x.data(), 4, 27, SSKSA, y.data());
  EXPECT_DOUBLE_EQ(at(ssarr.af, 4, 1), 100.0 * 8.0 / 1.04);
  EXPECT_DOUBLE_EQ(at(ssarr.af, 9, 1), 100.0 * 18.0 / 1.09);
  EXPECT_EQ(sspopt.ssadsa, 1);
  // From the zero on the comparison is by differences: nothing written.
  EXPECT_DOUBLE_EQ(at(ssarr.af, 10, 1), 7.0);
  EXPECT_DOUBLE_EQ(at(ssarr.af, 11, 1), 7.0);
  EXPECT_DOUBLE_EQ(at(ssarr.sa, 10, 1), 0.0);
  EXPECT_DOUBLE_EQ(at(ssarr.af, 3, 1), DNOTST);
}

TEST_F(Ssstor, CompositeComponentsAccumulateTheIndirectSeries) {
  sscmpi();
  cmpst.cmpsta = CMPSPN;
  serdsc.cmpop = 0;
  // Component 1, both spans.
  for (int j = 1; j <= 2; ++j) {
    tstrec.spanix = j;
    ssstor(x.data(), 4 + 12 * (j - 1), 27 + 12 * (j - 1), SSKSA, y.data());
  }
  EXPECT_EQ(sscom.sstype, 1);
  EXPECT_EQ(sscom.sscmsp, 2);
  EXPECT_EQ(sscom.sscmln, 24);
  // Component 2: twice x.
  std::array<double, 61> x2{};
  for (int p = 1; p <= 60; ++p) x2[static_cast<std::size_t>(p)] = 2.0 * x[static_cast<std::size_t>(p)];
  for (int j = 1; j <= 2; ++j) {
    tstrec.spanix = j;
    ssstor(x2.data(), 4 + 12 * (j - 1), 27 + 12 * (j - 1), SSKSA, y.data());
  }
  EXPECT_EQ(sscom.sscmct, 2);
  EXPECT_EQ(sscom.sstype, 1);
  for (int r : {4, 20, 27}) EXPECT_DOUBLE_EQ(at(ssarr.isa, r, 1), 3.0 * x[static_cast<std::size_t>(r)]) << r;
  EXPECT_DOUBLE_EQ(at(ssarr.isa, 39, 2), 3.0 * x[39]);
  EXPECT_DOUBLE_EQ(at(ssarr.isa, 3, 1), DNOTST);
  // A component with another span length breaks the layout.
  sspopt.sslnth = 36;
  tstrec.spanix = 1;
  ssstor(x.data(), 4, 27, SSKSA, y.data());
  EXPECT_EQ(sscom.sstype, -1);
  EXPECT_EQ(sscom.sscmct, 3);
  // From then on nothing more is combined.
  const double before = at(ssarr.isa, 10, 1);
  ssstor(x.data(), 4, 27, SSKSA, y.data());
  EXPECT_DOUBLE_EQ(at(ssarr.isa, 10, 1), before);
}

// A second component enters the indirect adjusted series by its own
// operator and weight: after a first component x (add), a component 2x
// with weight 0.25 (0.5x weighted) gives x + 0.5x (add), x - 0.5x (sub),
// x 0.5x (mult) and x / 0.5x (div) at every row of both spans.
TEST_F(Ssstor, SecondComponentByItsOperator) {
  struct Case {
    int op;
    const char* what;
    double (*want)(double);
  };
  const Case cases[] = {{0, "add", [](double v) { return 1.5 * v; }},
                        {1, "sub", [](double v) { return 0.5 * v; }},
                        {2, "mult", [](double v) { return 0.5 * v * v; }},
                        {3, "div", [](double) { return 2.0; }}};
  std::array<double, 61> x2{};
  for (int p = 1; p <= 60; ++p) x2[static_cast<std::size_t>(p)] = 2.0 * x[static_cast<std::size_t>(p)];
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    sscmpi();
    cmpst.cmpsta = CMPSPN;
    for (int k = 1; k <= 2; ++k) {
      serdsc.cmpop = k == 1 ? 0 : c.op;
      serdsc.cmpwt = k == 1 ? 1.0 : 0.25;
      for (int j = 1; j <= 2; ++j) {
        tstrec.spanix = j;
        ssstor((k == 1 ? x : x2).data(), 4 + 12 * (j - 1), 27 + 12 * (j - 1), SSKSA, y.data());
      }
    }
    EXPECT_EQ(sscom.sscmct, 2);
    EXPECT_EQ(sscom.sstype, 1);
    for (int r : {4, 20, 27}) EXPECT_DOUBLE_EQ(at(ssarr.isa, r, 1), c.want(x[static_cast<std::size_t>(r)])) << r;
    EXPECT_DOUBLE_EQ(at(ssarr.isa, 39, 2), c.want(x[39]));
  }
}

TEST_F(Ssstor, ComponentWithoutOperatorAddsNothing) {
  sscmpi();
  cmpst.cmpsta = CMPSPN;
  serdsc.cmpop = NOTSET;
  ssstor(x.data(), 4, 27, SSKSA, y.data());
  EXPECT_EQ(sscom.sscmct, 0);
  EXPECT_EQ(sscom.sstype, NOTSET);
  EXPECT_DOUBLE_EQ(at(ssarr.isa, 10, 1), 0.0);
  EXPECT_DOUBLE_EQ(at(ssarr.isa, 1, 1), 0.0);
}

TEST_F(Ssstor, AggregateFormsItsIndirectFactors) {
  // The aggregate's own span run: indirect factors of the composite series
  // against the components' indirect adjusted series.
  sscom.sstype = 1;
  cmpst.cmpsta = CMPDIR;
  for (int r = 1; r <= 48; ++r) ssarr.isa[1][static_cast<std::size_t>(r)] = 50.0;
  cmpadj.fill(0.0);
  for (int p = 4; p <= 27; ++p) cmpadj[static_cast<std::size_t>(p)] = 55.0;
  ssstor(x.data(), 4, 27, SSKSA, y.data());
  EXPECT_DOUBLE_EQ(at(ssarr.isf, 10, 1), 110.0);
  // Additive: the difference, and 100 a / isa while isa is positive.
  adjopt.tslmod = 1;
  sspopt.ssadsw = false;
  ssarr.isa[1][12] = 0.0;
  ssstor(x.data(), 4, 27, SSKSA, y.data());
  EXPECT_DOUBLE_EQ(at(ssarr.isf, 10, 1), 5.0);
  EXPECT_DOUBLE_EQ(at(ssarr.iaf, 10, 1), 110.0);
  EXPECT_TRUE(sspopt.ssadsw);
  cmpadj.fill(0.0);
}

}  // namespace
