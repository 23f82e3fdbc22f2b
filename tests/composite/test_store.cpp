// The composite store: one component added into an accumulator (agrcmb),
// the composite extents (cmpspn), the aggregate run laid on the store's
// positions (agrspn) and the opening and closing of the store (agrini).
#include <gtest/gtest.h>

#include <array>

#include "composite/composite.h"
#include "core/runrec.h"
#include "hvlimits.h"
#include "input/specs.h"
#include "records/cmpst.h"
#include "records/rvarr.h"
#include "records/serspn.h"

namespace {

using hv::cmpst;
using Buf = std::array<double, hv::PLEN + 1>;

class Store : public ::testing::Test {
 protected:
  void SetUp() override { hv::inirun(); }
  void TearDown() override {
    hv::inirun();
    hv::extpos = hv::Extpos{};
    hv::serspn = hv::Serspn{};
    hv::sermap = hv::Sermap{};
  }
};

// Each operator on an accumulator holding 10 with the component 4 and
// weight 0.5 (v = 2); an unknown operator leaves it.
TEST_F(Store, AgrcmbOperators) {
  struct Row {
    int op;
    double want;
  } rows[] = {{0, 12.0}, {1, 8.0}, {2, 20.0}, {3, 5.0}, {4, 10.0}, {-1, 10.0}};
  for (const Row& r : rows) {
    SCOPED_TRACE(r.op);
    Buf x{}, agg{};
    x[5] = x[6] = 4.0;
    agg[7] = agg[8] = 10.0;
    double w = 0.5;
    hv::agrcmb(x.data(), agg.data(), r.op, 5, 6, 7, w);
    EXPECT_DOUBLE_EQ(agg[7], r.want);
    EXPECT_DOUBLE_EQ(agg[8], r.want);
    EXPECT_DOUBLE_EQ(agg[6], 0.0);  // outside start .. start + 1
    EXPECT_DOUBLE_EQ(agg[9], 0.0);
    EXPECT_DOUBLE_EQ(w, 0.5);
  }
}

// A weight of 0.0 becomes 1.0 in the caller's variable; a first component
// multiplied into a cleared accumulator leaves zero; an empty range adds
// nothing (the weight is still replaced).
TEST_F(Store, AgrcmbWeightAndEdges) {
  Buf x{}, agg{};
  for (int t = 1; t <= 3; ++t) x[static_cast<std::size_t>(t)] = 3.0;
  double w = 0.0;
  hv::agrcmb(x.data(), agg.data(), 0, 1, 3, 1, w);
  EXPECT_DOUBLE_EQ(w, 1.0);
  EXPECT_DOUBLE_EQ(agg[2], 3.0);

  Buf prod{};
  double w2 = 2.0;
  hv::agrcmb(x.data(), prod.data(), 2, 1, 3, 1, w2);
  hv::agrcmb(x.data(), prod.data(), 0, 1, 0, 1, w2);
  for (int t = 1; t <= 3; ++t) EXPECT_DOUBLE_EQ(prod[static_cast<std::size_t>(t)], 0.0);
  double w3 = 0.0;
  hv::agrcmb(x.data(), prod.data(), 0, 4, 3, 1, w3);
  EXPECT_DOUBLE_EQ(w3, 1.0);
  EXPECT_DOUBLE_EQ(prod[1], 0.0);
}

// Two components, with 2 and 0 backcasts and 12 and 6 forecasts: the
// extents keep 0 backcasts and 6 forecasts, the first-backcast position
// moves to the first observation.
TEST_F(Store, CmpspnNarrows) {
  const hv::Date beg{1969, 1};
  // The first component: 2 backcasts, the first one 1968.11, so the
  // year-aligned start is 1968.1 (the run's own positions are taken as
  // they are).
  hv::extpos = {1, 3, 194, 206};
  hv::cmpspn(2, 12, beg, 12);
  EXPECT_EQ(cmpst.cmpnb, 2);
  EXPECT_EQ(cmpst.cmpnf, 12);
  EXPECT_EQ(cmpst.cmppos, (std::array<int, 5>{0, 1, 3, 194, 206}));
  EXPECT_EQ(cmpst.cmpyal.year, 1968);
  EXPECT_EQ(cmpst.cmpyal.period, 1);
  hv::extpos = {1, 1, 192, 198};
  hv::cmpspn(0, 6, beg, 12);
  EXPECT_EQ(cmpst.cmpnb, 0);
  EXPECT_EQ(cmpst.cmpnf, 6);
  EXPECT_EQ(cmpst.cmppos, (std::array<int, 5>{0, 3, 3, 194, 200}));
  // A later component with more backcasts and forecasts changes nothing.
  hv::extpos = {1, 13, 204, 228};
  hv::cmpspn(12, 24, beg, 12);
  EXPECT_EQ(cmpst.cmppos, (std::array<int, 5>{0, 3, 3, 194, 200}));
  EXPECT_EQ(cmpst.cmpyal.year, 1968);
}

// The aggregate run starting 3 positions later than the store: every
// array moves up by 3, so that position k of the run and of each array
// hold the same date; one starting earlier takes the store's positions,
// year-aligned start and offset.
TEST_F(Store, AgrspnLater) {
  cmpst.cmpsta = hv::CMPDIR;
  cmpst.cmpnb = 0;
  cmpst.cmpnf = 2;
  cmpst.cmppos = {0, 1, 1, 24, 26};
  cmpst.cmpyal = {1969, 1};
  const auto arrays = hv::cmparrays();
  for (std::size_t a = 0; a < arrays.size(); ++a)
    for (int t = 1; t <= 26; ++t) (*arrays[a])[static_cast<std::size_t>(t)] = 1000.0 * static_cast<double>(a) + t;
  hv::extpos = {1, 4, 27, 27};
  hv::sermap.ybeg = {1968, 10};
  hv::agrspn({1969, 1}, 12);
  for (std::size_t a = 0; a < arrays.size(); ++a) {
    SCOPED_TRACE(a);
    for (int t = 1; t <= 26; ++t)
      EXPECT_DOUBLE_EQ((*arrays[a])[static_cast<std::size_t>(t + 3)], 1000.0 * static_cast<double>(a) + t);
  }
  EXPECT_EQ(cmpst.cmppos, (std::array<int, 5>{0, 4, 4, 27, 29}));
  EXPECT_EQ(cmpst.cmpyal.year, 1968);
  EXPECT_EQ(cmpst.cmpyal.period, 10);
}

TEST_F(Store, AgrspnEarlierAndSame) {
  cmpst.cmpsta = hv::CMPDIR;
  cmpst.cmpnb = 12;
  cmpst.cmpnf = 12;
  cmpst.cmppos = {0, 1, 13, 204, 216};
  cmpst.cmpyal = {1968, 1};
  hv::cmpagg[13] = 7.0;
  hv::serspn.nbcst = 0;
  hv::serspn.nfcst = 6;
  hv::serspn.xoff = 0;
  hv::extpos = {1, 1, 192, 198};
  hv::sermap.ybeg = {1969, 1};
  hv::agrspn({1969, 1}, 12);
  EXPECT_EQ(hv::extpos.fbcpos, 13);
  EXPECT_EQ(hv::extpos.fobpos, 13);
  EXPECT_EQ(hv::extpos.lobpos, 204);
  EXPECT_EQ(hv::extpos.lfcpos, 210);
  EXPECT_EQ(hv::sermap.ybeg.year, 1968);
  EXPECT_EQ(hv::sermap.ybeg.period, 1);
  EXPECT_EQ(hv::serspn.xoff, 12);
  EXPECT_DOUBLE_EQ(hv::cmpagg[13], 7.0);  // the store does not move
  // The same first position: nothing changes.
  hv::agrspn({1969, 1}, 12);
  EXPECT_EQ(hv::extpos.fobpos, 13);
  EXPECT_EQ(cmpst.cmppos[2], 13);
}

// The states of agrini: 0 opens (1), positive takes the aggregate (3),
// negative closes (0).
TEST_F(Store, AgriniStates) {
  Buf x{};
  x[1] = -5.0;
  int n = -7;
  cmpst.ncomp = 3;
  cmpst.cmplst.resize(3);
  cmpst.cmpnf = cmpst.cmpnb = 4;
  cmpst.cmpaof = cmpst.cmplsf = cmpst.cmpclf = 1;
  cmpst.ncmphs = 3;  // a composite before this one collected 3 histories
  for (auto* a : hv::cmparrays()) a->fill(9.0);
  // The indirect history of a composite before this one.
  hv::rvarr.iscon[5] = hv::rvarr.islat[5][2] = 9.0;
  hv::rvarr.sacon[5] = 9.0;
  hv::agrini(x.data(), n);
  EXPECT_EQ(cmpst.cmpsta, hv::CMPACC);
  EXPECT_DOUBLE_EQ(hv::rvarr.iscon[5], 0.0);
  EXPECT_DOUBLE_EQ(hv::rvarr.islat[5][2], 0.0);
  EXPECT_DOUBLE_EQ(hv::rvarr.sacon[5], 9.0);  // the direct history is the driver's to clear
  hv::rvarr.sacon[5] = 0.0;
  EXPECT_EQ(cmpst.ncmphs, 0);
  EXPECT_EQ(cmpst.ncomp, 0);
  EXPECT_TRUE(cmpst.cmplst.empty());
  EXPECT_EQ(cmpst.cmpnf, hv::NOTSET);
  EXPECT_EQ(cmpst.cmpnb, hv::NOTSET);
  EXPECT_EQ(cmpst.cmpaof + cmpst.cmplsf + cmpst.cmpclf, 0);
  for (auto* a : hv::cmparrays()) {
    if (a != &hv::cmpdtr) {
      EXPECT_DOUBLE_EQ((*a)[hv::PLEN], 0.0);
    }
  }
  EXPECT_DOUBLE_EQ(x[1], -5.0);
  EXPECT_EQ(n, -7);

  // Positive: n = (cmpey - cmpby) * sp + cmpep - cmpbp + 1 and x = cmpagg
  // from the first observation.
  for (int state : {hv::CMPACC, hv::CMPSPN}) {
    SCOPED_TRACE(state);
    cmpst.cmpsta = state;
    cmpst.cmpsp = 4;
    cmpst.cmpbeg = {1990, 2};
    cmpst.cmpend = {1992, 1};
    cmpst.cmppos = {0, 2, 3, 10, 12};
    for (int t = 1; t <= 12; ++t) hv::cmpagg[static_cast<std::size_t>(t)] = 100.0 + t;
    hv::agrini(x.data(), n);
    EXPECT_EQ(cmpst.cmpsta, hv::CMPDIR);
    EXPECT_EQ(n, 8);
    for (int i = 1; i <= 8; ++i) EXPECT_DOUBLE_EQ(x[static_cast<std::size_t>(i)], 102.0 + i);
  }

  for (int state : {hv::CMPMIS, hv::NOTSET}) {
    cmpst.cmpsta = state;
    cmpst.ncomp = 2;
    x[1] = 1.5;
    n = 3;
    hv::agrini(x.data(), n);
    EXPECT_EQ(cmpst.cmpsta, hv::CMPNON);
    EXPECT_EQ(cmpst.ncomp, 0);
    EXPECT_DOUBLE_EQ(x[1], 1.5);
    EXPECT_EQ(n, 3);
  }
}

}  // namespace
