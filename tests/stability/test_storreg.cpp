// storreg: the user regressors of a model kept in a stored set, each
// coefficient and fixed flag under its own regressor, so that addusr puts
// the model back as it was; the two sets numbered 0 (the regARIMA model)
// and 1 (the irregular-component regression).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "../regarima/rgfix.h"
#include "core/runrec.h"
#include "core/strlst.h"
#include "records/optrec.h"
#include "records/rgmodel.h"
#include "records/usrset.h"
#include "regarima/rgtype.h"
#include "regarima/rgvars.h"
#include "regarima/snaps.h"
#include "stability/storreg.h"

namespace {

using namespace hv;
using Strs = std::vector<std::string>;

class Storreg : public rgfix::RegTest {
 protected:
  void SetUp() override {
    RegTest::SetUp();
    usrset() = Usrset{};
    xrgusr.nxu = 0;
    xrgusr.xuptr.fill(1);
  }
  // The user regressors a (trading day), b (user) and c (trading day), in
  // that order, added as the regression reader adds them: c joins a's
  // group, so the columns run a, c, b.  b's coefficient is fixed.
  static void model() {
    adrgef(DNOTST, "Constant", "Constant", 1, false, false);
    const struct {
      const char* name;
      int type;
      double b;
      bool fix;
    } u[] = {{"a", 57, 0.1, false}, {"b", 18, 0.2, true}, {"c", 57, 0.3, false}};
    for (const auto& r : u) {
      addstr(r.name, PUREG, usrrgr.usrchr, usrrgr.usrptr.data(), usrrgr.nusr);
      usrrgr.usrtyp[static_cast<std::size_t>(usrrgr.nusr)] = r.type;
      int code = 0;
      const std::string title(usrttl(r.type, code));
      adrgef(r.b, r.name, title, code, r.fix, true);
    }
  }
};

TEST_F(Storreg, EachCoefficientUnderItsRegressor) {
  model();
  ASSERT_FALSE(runctl.errflg);
  ASSERT_EQ(cols(), (Strs{"Constant", "a", "c", "b"}));
  storreg(USRMDL, true);
  const Usrstd& s = usrset().set[USRMDL];
  ASSERT_EQ(s.rgr.nusr, 3);
  EXPECT_DOUBLE_EQ(s.usrcof[1], 0.1);
  EXPECT_DOUBLE_EQ(s.usrcof[2], 0.2);
  EXPECT_DOUBLE_EQ(s.usrcof[3], 0.3);
  EXPECT_FALSE(s.usrfxd[1]);
  EXPECT_TRUE(s.usrfxd[2]);
  EXPECT_FALSE(s.usrfxd[3]);
  EXPECT_EQ(usrset().set[USRXRG].rgr.nusr, 0);  // the other set untouched

  // The fixed column leaves the model as the estimation's rmfix takes it
  // out (column and regressor); the set brings the model back whole.
  dlusrg(2);
  dlrgef(4, 0, 1);
  ASSERT_FALSE(runctl.errflg);
  rgmnum.regcof[2] = 0.15;  // a estimated meanwhile
  addusr(USRMDL);
  ASSERT_FALSE(runctl.errflg);
  EXPECT_EQ(usrrgr.nusr, 3);
  EXPECT_EQ(cols(), (Strs{"Constant", "a", "c", "b"}));
  EXPECT_DOUBLE_EQ(rgmnum.regcof[2], 0.15);
  EXPECT_DOUBLE_EQ(rgmnum.regcof[3], 0.3);
  EXPECT_DOUBLE_EQ(rgmnum.regcof[4], 0.2);
  EXPECT_TRUE(rgmdsc.colfix[4]);
  EXPECT_FALSE(rgmdsc.colfix[2]);
  invariants();
}

// Without lall the set's regressors stay; only the coefficients and flags
// of the columns it names change.
TEST_F(Storreg, CoefficientsOnly) {
  model();
  storreg(USRMDL, true);
  rgmnum.regcof[2] = 1.5;
  rgmdsc.colfix[2] = true;
  dlusrg(3);  // usrrgr changes; the set keeps c
  storreg(USRMDL, false);
  const Usrstd& s = usrset().set[USRMDL];
  EXPECT_EQ(s.rgr.nusr, 3);
  EXPECT_DOUBLE_EQ(s.usrcof[1], 1.5);
  EXPECT_TRUE(s.usrfxd[1]);
  EXPECT_DOUBLE_EQ(s.usrcof[3], 0.3);
}

// Set 1 is taken from the irregular regression's own store: its backup
// model and its regressors.
TEST_F(Storreg, IrregularRegressionInSetOne) {
  model();
  mdlbak(true);
  Xrgusr& x = xrgusr;
  x.nxu = usrrgr.nusr;
  x.xutyp = usrrgr.usrtyp;
  x.xuptr = usrrgr.usrptr;
  x.xuchr = usrrgr.usrchr;
  // The working store now holds another model.
  rgmdsc = Rgmdsc{};
  rgmnum = Rgmnum{};
  usrrgr.nusr = 0;
  storreg(USRXRG, true);
  const Usrstd& s = usrset().set[USRXRG];
  ASSERT_EQ(s.rgr.nusr, 3);
  EXPECT_EQ(s.rgr.usrtyp[3], 57);
  EXPECT_DOUBLE_EQ(s.usrcof[2], 0.2);
  EXPECT_TRUE(s.usrfxd[2]);
  EXPECT_DOUBLE_EQ(s.usrcof[3], 0.3);
  EXPECT_EQ(usrset().set[USRMDL].rgr.nusr, 0);
}

}  // namespace
