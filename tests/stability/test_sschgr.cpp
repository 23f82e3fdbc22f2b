// ssotlc and sschgr: which outliers the spans keep, list or delete, and
// what the model snapshot every span starts from takes.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "../regarima/rgfix.h"
#include "core/runrec.h"
#include "core/strlst.h"
#include "records/optrec.h"
#include "records/rgmodel.h"
#include "regarima/rgvars.h"
#include "regarima/snaps.h"
#include "stability/sspans.h"

namespace {

using namespace hv;
using Strs = std::vector<std::string>;

// Monthly 1990.Jan to 1999.Dec; four spans of seven years from 1990.Jan:
// the last starts 1993.Jan, span 1 ends 1996.Dec.
class Sschgr : public rgfix::RegTest {
 protected:
  void SetUp() override {
    RegTest::SetUp();
    rgmdsc.mspend = {1999, 12};
    estopt.sbeg = {1990, 1};
    ssreg = Ssreg{};
    sscom = Sscom{};
    sscom.ssyr = 1990;
    sscom.ssper = 1;
    sspopt = Sspopt{};
    sspopt.ssnspn = 4;
    sspopt.ssfxmd = 0;
    aicopt = Aicopt{};
    mdlopt = Mdlopt{};
    clrsnp();
  }
  static void otl(const std::string& name, int type, bool fix = false, const char* group = nullptr) {
    adrgef(0.5, name, group ? group : name.c_str(), type, fix, group != nullptr);
  }
  static Strs listed() {
    Strs v;
    const Ssrlst& l = ssreg.mdl;
    for (int i = 1; i <= l.n; ++i)
      v.push_back(l.names.substr(static_cast<std::size_t>(l.ptr[static_cast<std::size_t>(i - 1)] - 1),
                                 static_cast<std::size_t>(l.ptr[static_cast<std::size_t>(i)] - l.ptr[static_cast<std::size_t>(i - 1)])));
    return v;
  }
};

TEST_F(Sschgr, OtlcByKindAndPlace) {
  struct Case {
    const char* name;
    int type;
    bool stays;  // else listed (or deleted before span 1)
    bool listed;
  } cases[] = {
      {"AO1993.Jan", 13, true, false},  {"AO1996.Dec", 13, true, false}, {"TC1993.Jan", 39, true, false},
      {"TC1996.Dec", 39, true, false},  {"AO1992.Dec", 13, false, true}, {"AO1997.Jan", 13, false, true},
      {"LS1993.Jan", 14, false, true},  {"LS1993.Feb", 14, true, false}, {"LS1996.Dec", 14, false, true},
      {"LS1996.Nov", 14, true, false},  {"SO1993.Jan", 55, false, true}, {"LS1992.Jan", 14, false, true},
      {"RP1993.Jan-1994.Jan", 15, false, true}, {"RP1993.Feb-1994.Jan", 15, true, false},
  };
  const Date s1{1990, 1}, sl{1993, 1}, e1{1996, 12};
  for (const auto& k : cases) {
    SetUp();
    otl(k.name, k.type);
    ASSERT_FALSE(runctl.errflg) << k.name;
    bool changed = false;
    ssotlc(1, estopt.sbeg, s1, sl, e1, ssreg.mdl, true, changed);
    ASSERT_FALSE(runctl.errflg) << k.name;
    EXPECT_EQ(rgmdsc.nb, k.stays ? 1 : 0) << k.name;
    EXPECT_EQ(changed, !k.stays) << k.name;
    EXPECT_EQ(listed(), k.listed ? Strs{k.name} : Strs{}) << k.name;
    if (k.listed) {
      EXPECT_DOUBLE_EQ(ssreg.mdl.cof[1], 0.5);
      EXPECT_TRUE(ssreg.mdl.fix[1]) << k.name;  // fixsw
    }
  }
  // Before span 1: deleted and listed nowhere; an unfixed listed outlier
  // takes fixsw, a fixed one stays fixed.
  SetUp();
  otl("AO1990.Jun", 13);
  otl("LS1992.Mar", 14, true);
  otl("AO1992.Apr", 13);
  bool changed = false;
  const Date s1b{1991, 1};
  for (int c = 3; c >= 1; --c) ssotlc(c, estopt.sbeg, s1b, sl, e1, ssreg.mdl, false, changed);
  EXPECT_EQ(rgmdsc.nb, 0);
  EXPECT_EQ(listed(), (Strs{"AO1992.Apr", "LS1992.Mar"}));
  EXPECT_FALSE(ssreg.mdl.fix[1]);
  EXPECT_TRUE(ssreg.mdl.fix[2]);
}

// Automatically identified outliers by the outlier option: keep makes
// them ordinary outliers (and the spans identify none), yes deletes them
// and the spans identify again, remove deletes them and the spans identify
// none.  The AIC tests are never repeated.
TEST_F(Sschgr, AutomaticOutliersByOption) {
  struct Case {
    int option;  // 0 remove, 1 keep, 2 yes
    Strs cols;
    Strs list;
    bool identify;
  } cases[] = {{1, {"LS1994.Mar"}, {"LS1992.Mar"}, false}, {2, {}, {}, true}, {0, {}, {}, false}};
  for (const auto& k : cases) {
    SetUp();
    otl("LS1992.Mar", 17, false, "Automatically Identified Outliers");
    otl("LS1994.Mar", 17, false, "Automatically Identified Outliers");
    ASSERT_FALSE(runctl.errflg);
    sspopt.ssotlr = k.option;
    mdlopt.otlls = true;
    aicopt.aictd = 1;
    aicopt.aicusr = true;
    bool ok = false;
    sschgr(false, false, false, false, ok);
    ASSERT_TRUE(ok);
    EXPECT_EQ(cols(), k.cols) << k.option;
    EXPECT_EQ(listed(), k.list) << k.option;
    EXPECT_EQ(mdlopt.otlls, k.identify) << k.option;
    EXPECT_EQ(aicopt.aictd, 0);
    EXPECT_FALSE(aicopt.aicusr);
    // The snapshot the spans start from took the model.
    EXPECT_EQ(rgmsto().mdl.nb, static_cast<int>(k.cols.size())) << k.option;
    if (!k.cols.empty()) {
      EXPECT_EQ(rgmdsc.coltyp[1], 14);
      EXPECT_EQ(rgmsto().mdl.coltyp[1], 14);
    }
  }
}

// fixreg=(td) and fixmdl=yes in the snapshot: the named groups, then every
// coefficient.
TEST_F(Sschgr, HeldInTheSnapshot) {
  adrgef(0.5, "Constant", "Constant", 1, false, false);
  for (const char* d : {"Mon", "Tue", "Wed", "Thu", "Fri", "Sat"}) adrgef(0.1, d, "Trading Day", 4, false, true);
  rgmdsc.regset = 1;
  sscom.sstd = 1;
  sspopt.ssnfxr = 1;
  sspopt.ssfxrg[1] = 1;
  bool ok = false;
  sschgr(true, false, false, false, ok);
  ASSERT_TRUE(ok);
  EXPECT_EQ(sscom.sstd, -1);
  EXPECT_FALSE(rgmsto().mdl.colfix[1]);
  for (int c = 2; c <= 7; ++c) EXPECT_TRUE(rgmsto().mdl.colfix[static_cast<std::size_t>(c)]) << c;
  EXPECT_EQ(rgmsto().mdl.regset, 2);

  SetUp();
  adrgef(0.5, "Constant", "Constant", 1, false, false);
  rgmnum.regcof[1] = 0.25;
  rgmnum.armcof[1] = 0.4;
  sspopt.ssfxmd = 1;
  sschgr(false, false, false, false, ok);
  EXPECT_TRUE(rgmsto().mdl.colfix[1]);
  EXPECT_TRUE(rgmsto().mdl.armfix[1]);
  EXPECT_DOUBLE_EQ(rgmsto().mdl.regcof[1], 0.25);
  EXPECT_DOUBLE_EQ(rgmsto().mdl.armcof[1], 0.4);
  EXPECT_EQ(rgmsto().mdl.regset, 3);
  EXPECT_EQ(rgmdsc.regset, 3);
}

}  // namespace
