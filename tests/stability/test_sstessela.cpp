// sstessela: the set-up of one sliding span's run: its positions and
// dates in the full series arrays, the model span, and the outliers of the
// model the span cannot carry.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "../regarima/rgfix.h"
#include "core/runrec.h"
#include "records/adjopt.h"
#include "records/mastat.h"
#include "records/optrec.h"
#include "records/rgmodel.h"
#include "records/serarr.h"
#include "records/serspn.h"
#include "records/tstrec.h"
#include "regarima/rgvars.h"
#include "regarima/snaps.h"
#include "stability/sspans.h"

namespace {

using namespace hv;
using Strs = std::vector<std::string>;

// A monthly series March 1990 .. December 1999 (118 values) in arrays
// whose position 1 is January 1990, with three spans of 94 months: span 1
// starts at the first observation, span j a year later.
class Sstessela : public rgfix::RegTest {
 protected:
  void SetUp() override {
    RegTest::SetUp();
    rgmdsc.sp = 12;
    rgmdsc.mspbeg = {1990, 3};
    rgmdsc.nspobs = 118;
    sermap.speriod = 12;
    sermap.yrpos1 = 1990;
    estopt.sbeg = {1990, 3};
    estopt.nread = 118;
    serspn.nbcst = 0;
    serspn.nfcst = 0;
    serspn.xoff = 2;
    extpos = {3, 3, 120, 120};
    sspopt.ssnspn = 3;
    sspopt.sslnth = 94;
    sscom = Sscom{};
    sscom.ssyr = 1990;
    sscom.ssper = 3;
    sscom.ssny = 12;
    sscom.ssoff = 1;
    sscom.ssntot = 118;
    eascnt.eacovr = false;
    xrgopt.xregst = XRGNON;
    for (int p = 1; p <= 120; ++p) serarr.srsreg[static_cast<std::size_t>(p)] = 1000.0 + p;
  }
  void TearDown() override {
    sspopt = Sspopt{};
    sscom = Sscom{};
    tstrec = Tstrec{};
    extpos = Extpos{};
    clrsnp();
    RegTest::TearDown();
  }
};

TEST_F(Sstessela, PositionsAndDatesOfEachSpan) {
  stormdl(true, false, false);
  struct Row {
    int span;
    Date beg, end;
    int fobpos, lobpos;
  } rows[] = {
      {1, {1990, 3}, {1997, 12}, 3, 96},
      {2, {1991, 3}, {1998, 12}, 15, 108},
      {3, {1992, 3}, {1999, 12}, 27, 120},
  };
  for (const Row& r : rows) {
    sstessela(r.span, true, true, false, false);
    SCOPED_TRACE(r.span);
    ASSERT_FALSE(runctl.errflg);
    EXPECT_EQ(tstrec.spanix, r.span);
    EXPECT_EQ(runctl.spanno, r.span);
    EXPECT_EQ(extpos.fobpos, r.fobpos);
    EXPECT_EQ(extpos.lobpos, r.lobpos);
    EXPECT_EQ(rgmdsc.nspobs, 94);
    EXPECT_EQ(rgmdsc.mspbeg.year, r.beg.year);
    EXPECT_EQ(rgmdsc.mspbeg.period, r.beg.period);
    EXPECT_EQ(rgmdsc.mspend.year, r.end.year);
    EXPECT_EQ(rgmdsc.mspend.period, r.end.period);
    // The model span is the span.
    EXPECT_EQ(estopt.mdlbeg.year, r.beg.year);
    EXPECT_EQ(estopt.mdlbeg.period, r.beg.period);
    EXPECT_EQ(estopt.mdlend.year, r.end.year);
    EXPECT_EQ(estopt.mdlend.period, r.end.period);
    // The span's first value among the data read.
    EXPECT_EQ(estopt.spnidx, 1 + 12 * (r.span - 1));
    // The working series hold the span's observations at their positions.
    EXPECT_DOUBLE_EQ(serarr.b1[static_cast<std::size_t>(r.fobpos)], 1000.0 + r.fobpos);
    EXPECT_DOUBLE_EQ(serarr.a1[static_cast<std::size_t>(r.lobpos)], 1000.0 + r.lobpos);
  }
}

TEST_F(Sstessela, OutliersOutsideTheSpanDeleted) {
  adrgef(DNOTST, "AO1990.Jun", "AO1990.Jun", 13, false, false);
  adrgef(DNOTST, "LS1995.Jan", "LS1995.Jan", 14, false, false);
  // A ramp across the start of span 3 stays in it; one that ends before
  // span 3 starts does not.
  adrgef(DNOTST, "rp1991.Jan-1992.Jun", "rp1991.Jan-1992.Jun", 15, false, false);
  adrgef(DNOTST, "rp1990.Apr-1991.Jun", "rp1990.Apr-1991.Jun", 15, false, false);
  ASSERT_FALSE(runctl.errflg);
  stormdl(true, false, false);
  sstessela(1, true, true, false, false);
  // (the model keeps its outliers in date order)
  EXPECT_EQ(cols(), (Strs{"rp1990.Apr-1991.Jun", "AO1990.Jun", "rp1991.Jan-1992.Jun", "LS1995.Jan"}));
  sstessela(2, true, true, false, false);
  EXPECT_EQ(cols(), (Strs{"rp1990.Apr-1991.Jun", "rp1991.Jan-1992.Jun", "LS1995.Jan"}));
  sstessela(3, true, true, false, false);
  EXPECT_EQ(cols(), (Strs{"rp1991.Jan-1992.Jun", "LS1995.Jan"}));
  invariants();
  // Span 1 again: the snapshot still holds every outlier.
  sstessela(1, true, true, false, false);
  EXPECT_EQ(cols().size(), 4u);
}

}  // namespace
