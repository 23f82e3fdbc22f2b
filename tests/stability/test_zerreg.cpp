// zerreg: user-defined regressors without variation over the model span
// (after the differencing) are held fixed and named once in the held list.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "../regarima/rgfix.h"
#include "core/runrec.h"
#include "core/strlst.h"
#include "records/optrec.h"
#include "records/rgmodel.h"
#include "regarima/armops.h"
#include "regarima/rgtype.h"
#include "regarima/rgvars.h"
#include "stability/storreg.h"

namespace {

using namespace hv;

// Monthly user regressors from 1990.Jan over 15 years; the model is the
// airline model on the span from 1992.Jan, ten years.
class Zerreg : public rgfix::RegTest {
 protected:
  static constexpr int NOBS = 180;
  void SetUp() override {
    RegTest::SetUp();
    clrarm();
    bool lok = true;
    setarm(0, 1, 1, 0, 1, 1, lok);
    ASSERT_TRUE(lok);
    estopt.usrbeg = {1990, 1};
    estopt.nusrob = NOBS;
    estopt.mdlbeg = {1992, 1};
    rgmdsc.mspbeg = {1992, 1};
    rgmdsc.nspobs = 120;
    hlist.assign(PHLDCR, ' ');
    hptr.fill(1);
    hcount = 0;
    hpos = 1;
  }
  // The regressors by name and by their value at observation t (1 = 1990.Jan).
  struct Reg {
    std::string name;
    double (*val)(int t);
  };
  static void user(const std::vector<Reg>& regs) {
    const int n = static_cast<int>(regs.size());
    for (const auto& r : regs) {
      addstr(r.name, PUREG, usrrgr.usrchr, usrrgr.usrptr.data(), usrrgr.nusr);
      usrrgr.usrtyp[static_cast<std::size_t>(usrrgr.nusr)] = 18;
      adrgef(0.1, r.name, "User-defined", 18, false, true);
    }
    for (int t = 1; t <= NOBS; ++t)
      for (int i = 1; i <= n; ++i)
        usrrgr.usrdat[static_cast<std::size_t>((t - 1) * n + i)] = regs[static_cast<std::size_t>(i - 1)].val(t);
  }
  std::vector<std::string> held() const {
    std::vector<std::string> v;
    for (int i = 1; i <= hcount; ++i)
      v.push_back(hlist.substr(static_cast<std::size_t>(hptr[static_cast<std::size_t>(i - 1)] - 1),
                               static_cast<std::size_t>(hptr[static_cast<std::size_t>(i)] - hptr[static_cast<std::size_t>(i - 1)])));
    return v;
  }
  void run(bool& lfound) { zerreg(lfound, hlist, hpos, hcount, hptr.data()); }
  static bool fixed(int c) { return rgmdsc.colfix[static_cast<std::size_t>(c)]; }

  std::string hlist;
  std::array<int, PHLDN + 1> hptr{};
  int hcount = 0, hpos = 1;
};

double pulse90(int t) { return t <= 12 ? 1.0 : 0.0; }        // 1.0 in 1990 only
double step91(int t) { return t > 12 ? 1.0 : 0.0; }          // a level shift in 1991
double ramp(int t) { return static_cast<double>(t * t % 7); }  // varies everywhere

TEST_F(Zerreg, HeldByCase) {
  struct Case {
    const char* what;
    bool constant;             // a constant column besides the user regressors
    std::vector<Reg> regs;
    std::vector<bool> fix;     // fixed afterwards, by column
    std::vector<std::string> list;
    int regset;
  } cases[] = {
      {"pulse before the span, alone", false, {{"p90", pulse90}}, {true}, {"p90"}, 3},
      {"level shift: zero once differenced", false, {{"ls91", step91}}, {true}, {"ls91"}, 3},
      {"both held", false, {{"p90", pulse90}, {"ls91", step91}}, {true, true}, {"ls91", "p90"}, 3},
      {"an estimated regressor left", false, {{"p90", pulse90}, {"var", ramp}}, {true, false}, {"p90"}, 2},
      {"a constant left", true, {{"p90", pulse90}}, {false, true}, {"p90"}, 2},
      {"nothing held", false, {{"var", ramp}}, {false}, {}, 1},
  };
  for (const auto& k : cases) {
    SetUp();
    if (k.constant) adrgef(0.5, "Constant", "Constant", 1, false, false);
    user(k.regs);
    ASSERT_FALSE(runctl.errflg) << k.what;
    rgmdsc.regset = 1;
    bool lfound = false;
    run(lfound);
    ASSERT_FALSE(runctl.errflg) << k.what;
    EXPECT_EQ(lfound, !k.list.empty()) << k.what;
    for (int c = 1; c <= rgmdsc.nb; ++c) EXPECT_EQ(fixed(c), k.fix[static_cast<std::size_t>(c - 1)]) << k.what << c;
    EXPECT_EQ(held(), k.list) << k.what;
    EXPECT_EQ(hpos, static_cast<int>(k.list.size()) + 1) << k.what;
    EXPECT_EQ(rgmdsc.regset, k.regset) << k.what;
  }
}

// A name already listed, in another case, is not added again; lfound set
// on entry does nothing.
TEST_F(Zerreg, OnceAndLfound) {
  user({{"p90", pulse90}});
  addstr("P90", PHLDN, hlist, hptr.data(), hcount);
  hpos = 2;
  bool lfound = false;
  run(lfound);
  EXPECT_TRUE(lfound);
  EXPECT_TRUE(fixed(1));
  EXPECT_EQ(hcount, 1);
  EXPECT_EQ(hpos, 2);

  SetUp();
  user({{"p90", pulse90}});
  rgmdsc.regset = 1;
  lfound = true;
  run(lfound);
  EXPECT_FALSE(fixed(1));
  EXPECT_EQ(hcount, 0);
  EXPECT_EQ(rgmdsc.regset, 1);
}

// Over the whole series the pulse varies and is estimated.
TEST_F(Zerreg, WholeSeriesVaries) {
  estopt.mdlbeg = {1990, 1};
  rgmdsc.mspbeg = {1990, 1};
  rgmdsc.nspobs = NOBS;
  user({{"p90", pulse90}});
  bool lfound = false;
  run(lfound);
  EXPECT_FALSE(lfound);
  EXPECT_FALSE(fixed(1));
}

}  // namespace
