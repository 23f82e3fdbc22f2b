// The decomposition and summary-file stages of the signal-extraction
// module at driver level: a model with no autoregressive or differencing
// term reaches the host without decomposition and writes its summary
// block.  (A model that needs the decomposition runs the whole signal
// extraction, which the stand-ins of the estimation below do not feed:
// the end-to-end tests of the module run it.)  The estimation's values
// come from the stand-ins below.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "capture.h"
#include "core/runrec.h"
#include "records/serspn.h"
#include "records/vrnhst.h"
#include "records/vrnres.h"
#include "vorne/dcmstg.h"
#include "vorne/estvrn.h"
#include "vorne/vrndrv.h"
#include "vorne/vrnpar.h"
#include "vorne/vrnreg.h"
#include "vorne/vrnstr.h"
#include "vorne/vssum.h"

namespace {
hv::Vestv estv;
int nestpst = 0;
}  // namespace

namespace hv {
void estval(Vestv& e) { e = estv; }
void estpst() { ++nestpst; }
Vstep estagn(int, int&, std::string&) { return Vstep::end; }
}  // namespace hv

namespace {

using namespace hv;

std::vector<std::string> lines(const std::string& t) {
  std::vector<std::string> l;
  std::istringstream s(t);
  for (std::string x; std::getline(s, x);) l.push_back(x);
  return l;
}

class Dcmdrv : public hvtest::MessageTest {
 protected:
  void SetUp() override {
    MessageTest::SetUp();
    vrnrst();
    vrnpar = Vrnpar{};
    vssum = Vssum{};
    vscnt0();
    std::destroy_at(&vrnres);
    std::construct_at(&vrnres);
    vrnhst = Vrnhst{};
    extpos = Extpos{};
    extpos.fobpos = 1;
    extpos.lobpos = 24;
    estv = Vestv{};
    nestpst = 0;
    // 24 monthly observations and 12 forecasts, additive, no effects.
    vrnpar.mq = 12;
    vrnpar.lam = 1;
    vrnpar.zindo = 1;
    vrnpar.out = 0;
    vrnstr.nz = 24;
    vrnstr.nfpos = 12;
    for (int t = 1; t <= 36; ++t) {
      // The estimation's copy of the observations in levels; the module's
      // series (logs in place for a multiplicative model) with forecasts.
      if (t <= 24) vrnest.zin[static_cast<std::size_t>(t)] = 10.0 + t;
      vrnstr.ser[static_cast<std::size_t>(t)] = t <= 24 ? -1.0 : 10.0 + t;
      vrnreg.row(VRY)[t] = 10.0 + t;
    }
  }
  void TearDown() override {
    vrnrst();
    vrnpar = Vrnpar{};
    MessageTest::TearDown();
  }
  static void model(int p, int d, int q, int bp, int bd, int bq) {
    vrnpar.p = p, vrnpar.d = d, vrnpar.q = q, vrnpar.bp = bp, vrnpar.bd = bd, vrnpar.bq = bq;
  }
};

TEST_F(Dcmdrv, PureMovingAverageWithoutDecomposition) {
  hvtest::Capture sum(VUSUM), prt(48);
  vrnstr.prtunt = prt.unit();
  vrnstr.sumopn = true;
  model(0, 0, 1, 0, 0, 1);
  vrnpar.imean = 1;
  vssum.pread = 'Y';
  estv.wmean = 2.0;
  estv.sda = 0.5;
  estv.seasnp = 7.25;
  int st = 0;
  std::string msg;
  EXPECT_EQ(decomposition_stage(false, st, msg), Vstep::go);
  EXPECT_EQ(summary_stage(st, msg), Vstep::go);
  EXPECT_FALSE(runctl.errflg);
  EXPECT_EQ(nestpst, 1);
  for (int t : {1, 24, 25, 36}) {  // observations and forecasts alike
    SCOPED_TRACE(t);
    const auto i = static_cast<std::size_t>(t);
    EXPECT_DOUBLE_EQ(vrnres.r1310[i], 2.0);
    EXPECT_DOUBLE_EQ(vrnres.r1309[i], 10.0 + t);
    EXPECT_DOUBLE_EQ(vrnres.r1312[i], 8.0 + t);
    EXPECT_DOUBLE_EQ(vrnres.r1201[i], 0.0);
    EXPECT_DOUBLE_EQ(vrnres.r1203[i], 10.0 + t);
    EXPECT_DOUBLE_EQ(vrnres.r1204[i], 10.0 + t);
  }
  // Not counted: no outcome of a decomposition.
  EXPECT_EQ(vscnts.cnt, Vscnts{}.cnt);
  const std::vector<std::string> p = lines(prt.text());
  EXPECT_NE(std::find(p.begin(), p.end(), "    STOCHASTIC SA SERIES = LINEARIZED SERIES"), p.end());
  const std::vector<std::string> s = lines(sum.text());
  ASSERT_GE(s.size(), 7u);
  EXPECT_EQ(s.front(), "   Decomposition : General");
  EXPECT_EQ(s[6],
            "       Y      N        N    1    0    0    1     0     0     1     0.5000           7.250 "
            "      -       -      -   - - -     -  -");
  EXPECT_EQ(s.back(), "   Model is a pure MA. Not decomposed by Vorne.");
}

TEST_F(Dcmdrv, NoSummaryBlockInARerun) {
  hvtest::Capture sum(VUSUM);
  vrnstr.sumopn = false;  // a re-run: the summary file was not opened
  model(0, 0, 0, 0, 0, 0);
  vrnpar.out = 1;
  int st = 0;
  std::string msg;
  EXPECT_EQ(decomposition_stage(false, st, msg), Vstep::go);
  EXPECT_EQ(summary_stage(st, msg), Vstep::go);
  EXPECT_EQ(sum.text(), "");
  EXPECT_DOUBLE_EQ(vrnres.r1310[1], 0.0);
  EXPECT_DOUBLE_EQ(vrnres.r1203[30], 40.0);
}

}  // namespace
