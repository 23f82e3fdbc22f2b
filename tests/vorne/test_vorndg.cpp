/*
** The host's side of the module's diagnostics: the reset and missing codes
** before the module runs (initdg, clrdgv), the keys and log lines after it
** (vorndg), with the module's results set directly in the host's store.
*/
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "capture.h"
#include "core/runrec.h"
#include "hvlimits.h"
#include "records/logsw.h"
#include "records/rgmodel.h"
#include "records/vrndgn.h"
#include "records/vrnhst.h"
#include "records/vrnres.h"
#include "regarima/armops.h"
#include "vorne/fsdmat.h"
#include "vorne/gphtab.h"
#include "vorne/vorndg.h"
#include "vorne/vrnhost.h"

namespace {

using namespace hv;

class Vrndiag : public hvtest::MessageTest {
 protected:
  void SetUp() override {
    MessageTest::SetUp();
    clear();
    iounit.logunt = log.unit();
    iounit.udgunt = udg.unit();
    rgmdsc.sp = 12;
    bool lok = false;
    setarm(0, 1, 1, 0, 1, 1, lok);
    ASSERT_TRUE(lok);
  }
  void TearDown() override {
    clear();
    MessageTest::TearDown();
  }
  static void clear() {
    std::destroy_at(&vrnres);
    std::construct_at(&vrnres);
    vrnhst = Vrnhst{};
    logsw.fill(false);
    rgmdsc = Rgmdsc{};
    rgmnum = Rgmnum{};
    momtst = Momtst{};
    fsdres = Fsdres{};
  }
  hvtest::Capture log{42};
  hvtest::Capture udg{43};
};

// The model text and the adjustment keys; the log line only on request.
TEST_F(Vrndiag, InitdgKeysTheAdjustmentAndTheModel) {
  struct Case {
    int udg, mode;
    bool hmd;
    const char* keys;
    const char* log;
  };
  const Case cases[] = {
      {1, 0, false,
       "samodevorne: logarithmic seasonal adjustment\nhalvomdl: (0 1 1)(0 1 1)\n", ""},
      {2, 1, true, "samodevorne: additive seasonal adjustment\nhalvomdl: (0 1 1)(0 1 1)\n",
       "    Halvo-V model : (0 1 1)(0 1 1)\n"},
      {0, 0, true, "", "    Halvo-V model : (0 1 1)(0 1 1)\n"},
      {0, 0, false, "", ""},
  };
  for (const Case& c : cases) {
    hvtest::Capture l{44}, u{45};
    iounit.logunt = l.unit();
    iounit.udgunt = u.unit();
    logsw[LSWHMD] = c.hmd;
    initdg(c.udg, HSTNON, SSPNON, c.mode);
    EXPECT_EQ(vrnmdt.rgmtxt, "(0 1 1)(0 1 1)");
    EXPECT_EQ(u.text(), c.keys) << c.udg;
    EXPECT_EQ(l.text(), c.log) << c.udg;
  }
}

// Missing codes only for the groups asked; nothing at all in a re-run but
// the model text.
TEST_F(Vrndiag, InitdgMissingCodesByGroup) {
  const auto fill = [] {
    vrnres.r1042 = vrnres.r1047 = vrnres.r1103 = vrnres.r1900 = vrnres.r1910 = vrnres.r1109 = 1.0;
    vrnres.r1517[5] = vrnres.r1518[1] = 1.0;
    vrnres.i2051 = vrnres.i1010 = vrnres.i1017 = 1;
    vrnhst.vrnaad[1] = 1.0;
  };
  fill();
  logsw[LSWVNR] = true;
  logsw[LSWPRS] = true;
  initdg(0, HSTNON, SSPNON, 0);
  EXPECT_EQ(vrnres.r1042, DNOTST);
  EXPECT_EQ(vrnres.r1047, DNOTST);
  EXPECT_EQ(vrnres.r1517[5], DNOTST);
  EXPECT_EQ(vrnres.r1518[1], DNOTST);
  EXPECT_EQ(vrnres.r1103, 1.0);
  EXPECT_EQ(vrnres.r1900, 1.0);
  EXPECT_EQ(vrnres.r1910, 1.0);
  EXPECT_EQ(vrnres.i2051, 1);
  EXPECT_EQ(vrnres.i1010, 1);
  EXPECT_EQ(vrnhst.vrnaad[1], 1.0);
  EXPECT_EQ(udg.text(), "");

  logsw.fill(false);
  fill();
  initdg(1, HSTNON, SSPNON, 0);
  for (double v : {vrnres.r1042, vrnres.r1103, vrnres.r1900, vrnres.r1910, vrnres.r1109,
                   vrnres.r1517[5], vrnhst.vrnaad[1]})
    EXPECT_EQ(v, DNOTST);
  for (int v : {vrnres.i2051, vrnres.i1010, vrnres.i1017}) EXPECT_EQ(v, NOTSET);

  for (auto [h, s] : {std::pair{HSTRUN, SSPNON}, std::pair{HSTNON, SSPRUN}}) {
    hvtest::Capture u{45};
    iounit.udgunt = u.unit();
    fill();
    initdg(1, h, s, 0);
    EXPECT_EQ(vrnres.r1042, 1.0);
    EXPECT_EQ(vrnres.i1010, 1);
    EXPECT_EQ(vrnmdt.rgmtxt, "(0 1 1)(0 1 1)");
    EXPECT_EQ(u.text(), "");
  }
}

// A series whose finite-sample diagnostics do not run must not show the
// filter curves, moment tests or revision variances of the series before.
TEST_F(Vrndiag, ClrdgvClearsTheFiniteSampleStores) {
  gphtab.sagsy[10] = 0.5;
  gphtab.trnwcc[3] = 0.25;
  gphtab.freq[1] = 0.005;
  gphtab.avail.fill(true);
  gphtab.savan = true;
  momtst.flag[MTFULL][MTTRN][0].c = {'+', '+'};
  momtst.wz[MTSA][1] = 2.0;
  fsdres.flag[CCSI].c = {'O', 'K'};
  fsdres.pval[CCTI] = 0.3;
  fsdrev[1] = 4.0;
  vrnhst.vrnflg[VF1310] = 1;
  clrdgv();
  EXPECT_EQ(gphtab.sagsy[10], 0.0);
  EXPECT_EQ(gphtab.trnwcc[3], 0.0);
  EXPECT_EQ(gphtab.freq[1], 0.0);
  for (int k = 1; k <= 12; ++k) EXPECT_FALSE(gphtab.avail[static_cast<std::size_t>(k)]) << k;
  EXPECT_FALSE(gphtab.savan);
  EXPECT_EQ(std::string(momtst.flag[MTFULL][MTTRN][0].c.data(), 2), "??");
  EXPECT_EQ(momtst.wz[MTSA][1], 0.0);
  EXPECT_EQ(std::string(fsdres.flag[CCSI].c.data(), 2), "??");
  EXPECT_EQ(fsdres.pval[CCTI], 0.0);
  EXPECT_EQ(fsdrev[1], 0.0);
  EXPECT_EQ(vrnhst.vrnflg[VF1310], 0);
}

}  // namespace
