// The regression bookkeeping of the re-runs: fixgrp turns fixreg codes into
// fixed columns and the given-coefficients state; hstcoef and tdname keep a
// run's ARMA and trading-day coefficients with the labels of the history
// tables.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "../regarima/rgfix.h"
#include "core/runrec.h"
#include "core/strlst.h"
#include "records/optrec.h"
#include "records/rgmodel.h"
#include "regarima/armops.h"
#include "regarima/rgvars.h"
#include "stability/hstreg.h"

namespace {

using namespace hv;

class Hstreg : public rgfix::RegTest {
 protected:
  static void td6(const char* title = "Trading Day", int type = 4, std::vector<double> b = {}) {
    const char* days[] = {"Mon", "Tue", "Wed", "Thu", "Fri", "Sat"};
    for (int d = 0; d < 6; ++d)
      adrgef(b.empty() ? 0.1 * (d + 1) : b[static_cast<std::size_t>(d)],
             days[d], title, type, false, true);
  }
  static std::vector<std::string> labels(const Tdlbl& t) {
    std::vector<std::string> v;
    for (int i = 1; i <= t.ncof; ++i)
      v.push_back(t.lbl[static_cast<std::size_t>(i)].substr(0, static_cast<std::size_t>(t.len[static_cast<std::size_t>(i)])));
    return v;
  }
  static double entry(int run, int i) { return tdhst.cof[static_cast<std::size_t>(run)][static_cast<std::size_t>(i)]; }
  static bool fixed(int c) { return rgmdsc.colfix[static_cast<std::size_t>(c)]; }
  static void fixgrp_model(bool td, bool hol, bool otl, bool usr) {
    Rgmdsc& m = rgmdsc;
    fixgrp(td, hol, otl, usr, m.regset, m.colfix.data(), m.nb, m.coltyp.data(), rgefkd.nutyp,
           usrrgr.usrtyp.data(), usrrgr.nusr, m.usrfix);
  }
};

// fixreg=(td) holds the trading-day and length-of-month columns; the state
// becomes 2, or 3 when no other column is left to estimate.
TEST_F(Hstreg, FixgrpTradingDay) {
  struct Case {
    bool other;  // a constant besides the calendar groups
    int regset;
  } cases[] = {{true, 2}, {false, 3}};
  for (const auto& k : cases) {
    SetUp();
    if (k.other) adrgef(0.5, "Constant", "Constant", 1, false, false);
    td6();
    adrgef(0.2, "Length-of-Month", "Length-of-Month", 5, false, false);
    ASSERT_FALSE(runctl.errflg);
    rgmdsc.regset = 1;
    fixgrp_model(true, false, false, false);
    int nfix = 0;
    for (int c = 1; c <= rgmdsc.nb; ++c) nfix += fixed(c) ? 1 : 0;
    EXPECT_EQ(nfix, 7);
    EXPECT_EQ(rgmdsc.regset, k.regset);
    EXPECT_FALSE(rgmdsc.usrfix);
  }
}

// fixreg=(user): the user columns and usrfix; a type-18 column is classed
// by its user type (here td, held by fixreg=(td)); no columns: 2 becomes 3.
TEST_F(Hstreg, FixgrpUserTypes) {
  adrgef(0.5, "Constant", "Constant", 1, false, false);
  addstr("u1", PUREG, usrrgr.usrchr, usrrgr.usrptr.data(), usrrgr.nusr);
  usrrgr.usrtyp[1] = 57;
  adrgef(0.3, "u1", "User-defined", 18, false, true);
  rgefkd.nutyp = 1;
  rgmdsc.regset = 1;
  fixgrp_model(false, false, false, true);
  EXPECT_TRUE(fixed(2));
  EXPECT_FALSE(fixed(1));
  EXPECT_TRUE(rgmdsc.usrfix);
  EXPECT_EQ(rgmdsc.regset, 2);

  rgmdsc.colfix[2] = false;
  rgmdsc.usrfix = false;
  rgmdsc.regset = 1;
  fixgrp_model(true, false, false, false);  // u1 is a trading-day regressor by its user type
  EXPECT_TRUE(fixed(2));
  EXPECT_FALSE(rgmdsc.usrfix);

  int regset = 2;
  bool usrfix = false;
  std::array<bool, 1> none{};
  std::array<int, 1> nt{};
  fixgrp(true, true, true, true, regset, none.data(), 0, nt.data(), 0, nt.data(), 0, usrfix);
  EXPECT_EQ(regset, 3);
  regset = 1;
  fixgrp(true, true, true, true, regset, none.data(), 0, nt.data(), 0, nt.data(), 0, usrfix);
  EXPECT_EQ(regset, 1);
}

// The airline model's ARMA history: labels by factor and lag, fixed slots
// skipped, and a model with every slot fixed stores nothing.
TEST_F(Hstreg, Hstcoef) {
  clrarm();
  bool lok = true;
  setarm(0, 1, 1, 0, 1, 1, lok);
  ASSERT_TRUE(lok);
  const Rgmdsc& m = rgmdsc;
  std::vector<int> ma;
  for (int s = 1; s < m.fptr[static_cast<std::size_t>(m.nfct)]; ++s)
    if (!m.armfix[static_cast<std::size_t>(s)]) ma.push_back(s);
  ASSERT_EQ(ma.size(), 2U);
  rgmnum.armcof[static_cast<std::size_t>(ma[0])] = 0.4;
  rgmnum.armcof[static_cast<std::size_t>(ma[1])] = 0.6;
  Armlbl lbl;
  int ncoef = 0;
  hstcoef(1, lbl, ncoef);
  ASSERT_FALSE(runctl.errflg);
  ASSERT_EQ(ncoef, 2);
  EXPECT_EQ(lbl.lbl[1].substr(0, static_cast<std::size_t>(lbl.len[1])), "Nonseasonal MA[1]");
  EXPECT_EQ(lbl.lbl[2].substr(0, static_cast<std::size_t>(lbl.len[2])), "Seasonal MA[12]");
  EXPECT_EQ(lbl.lbl[1].size(), static_cast<std::size_t>(PARLB));
  EXPECT_DOUBLE_EQ(armhst.cof[1][1], 0.4);
  EXPECT_DOUBLE_EQ(armhst.cof[1][2], 0.6);

  // Run 2 with the nonseasonal slot fixed: one entry, labels and ncoef kept.
  rgmdsc.armfix[static_cast<std::size_t>(ma[0])] = true;
  rgmnum.armcof[static_cast<std::size_t>(ma[1])] = 0.7;
  hstcoef(2, lbl, ncoef);
  EXPECT_EQ(ncoef, 2);
  EXPECT_DOUBLE_EQ(armhst.cof[2][1], 0.7);
  // Every slot fixed: nothing stored, ncoef as it was.
  rgmdsc.armfix[static_cast<std::size_t>(ma[1])] = true;
  armhst.cof[1][1] = -1.0;
  hstcoef(1, lbl, ncoef);
  EXPECT_EQ(ncoef, 2);
  EXPECT_DOUBLE_EQ(armhst.cof[1][1], -1.0);
}

// The trading-day history: entries, derived days and their labels.
TEST_F(Hstreg, Tdname) {
  Tdlbl t;
  // Six contrasts and "Sun" = minus their sum; one group of 7.
  td6();
  tdname(1, true, t);
  ASSERT_FALSE(runctl.errflg);
  EXPECT_EQ(labels(t), (std::vector<std::string>{"Mon", "Tue", "Wed", "Thu", "Fri", "Sat", "Sun"}));
  EXPECT_EQ(t.ngrp, 1);
  EXPECT_EQ(t.gcnt[1], 7);
  EXPECT_EQ(t.gname[1].substr(0, static_cast<std::size_t>(t.glen[1])), "Trading Day");
  EXPECT_NEAR(entry(1, 7), -(0.1 + 0.2 + 0.3 + 0.4 + 0.5 + 0.6), 1e-12);

  // Some fixed: the others, and minus their sum.
  rgmdsc.colfix[1] = rgmdsc.colfix[2] = true;
  tdname(2, true, t);
  EXPECT_EQ(labels(t), (std::vector<std::string>{"Wed", "Thu", "Fri", "Sat", "Sun"}));
  EXPECT_EQ(t.gcnt[1], 5);
  EXPECT_NEAR(entry(2, 5), -(0.3 + 0.4 + 0.5 + 0.6), 1e-12);
  // All fixed: nothing.
  for (int c = 1; c <= 6; ++c) rgmdsc.colfix[static_cast<std::size_t>(c)] = true;
  tdname(3, true, t);
  EXPECT_EQ(t.ngrp, 0);
  EXPECT_EQ(t.ncof, 0);

  // One coefficient: "Sat/Sun".
  SetUp();
  adrgef(0.25, "Weekday", "1-Coefficient Trading Day", 41, false, false);
  tdname(1, true, t);
  EXPECT_EQ(labels(t), (std::vector<std::string>{"Weekday", "Sat/Sun"}));
  EXPECT_DOUBLE_EQ(entry(1, 2), -0.25);
  EXPECT_EQ(t.gcnt[1], 2);

  // A leap year alone: its own group, no derived entry.
  SetUp();
  td6();
  adrgef(0.05, "Leap Year", "Leap Year", 7, false, false);
  tdname(1, true, t);
  EXPECT_EQ(t.ngrp, 2);
  EXPECT_EQ(t.ncof, 8);
  EXPECT_EQ(labels(t).back(), "Leap Year");
  EXPECT_EQ(t.gcnt[2], 1);

  // No calendar group: nothing.
  SetUp();
  adrgef(0.5, "Constant", "Constant", 1, false, false);
  tdname(1, true, t);
  EXPECT_EQ(t.ngrp, 0);
  EXPECT_EQ(t.ncof, 0);
}

// Regime suffixes by the group title.
TEST_F(Hstreg, TdnameRegimes) {
  struct Case {
    const char* title;
    bool tdfull;
    const char* label;
  } cases[] = {{"Trading Day (before 1995.Jan)", false, "Sun I"},
               {"Trading Day (starting 1995.Jan)", false, "Sun II"},
               {"Trading Day (before 1995.Jan)", true, "Sun"},
               {"Trading Day (change for before 1995.Jan)", true, "Sun I"},
               {"Trading Day (change for after 1995.Jan)", true, "Sun II"}};
  for (const auto& k : cases) {
    SetUp();
    td6(k.title, 21);
    ASSERT_FALSE(runctl.errflg) << k.title;
    Tdlbl t;
    tdname(1, k.tdfull, t);
    ASSERT_EQ(t.ncof, 7) << k.title;
    EXPECT_EQ(labels(t).back(), k.label) << k.title;
  }
}

// A user-defined trading-day group: its unfixed columns, then minus their
// sum under its last column's name; other user types are passed over.
TEST_F(Hstreg, TdnameUser) {
  adrgef(0.5, "Constant", "Constant", 1, false, false);
  const struct {
    const char* name;
    int type;
    int code;
    const char* title;
  } u[] = {{"x1", 18, 18, "User-defined"}, {"d1", 57, 57, "User-defined Trading Day"},
           {"d2", 57, 57, "User-defined Trading Day"}};
  double b = 0.1;
  for (const auto& r : u) {
    addstr(r.name, PUREG, usrrgr.usrchr, usrrgr.usrptr.data(), usrrgr.nusr);
    usrrgr.usrtyp[static_cast<std::size_t>(usrrgr.nusr)] = r.type;
    adrgef(b, r.name, r.title, r.code, false, true);
    b += 0.1;
  }
  ASSERT_FALSE(runctl.errflg);
  Tdlbl t;
  tdname(1, true, t);
  EXPECT_EQ(labels(t), (std::vector<std::string>{"d1", "d2", "d2"}));
  EXPECT_NEAR(entry(1, 3), -(0.2 + 0.3), 1e-12);
  EXPECT_EQ(t.ngrp, 1);
  EXPECT_EQ(t.gname[1].substr(0, static_cast<std::size_t>(t.glen[1])), "User-defined Trading Day");
}

}  // namespace
