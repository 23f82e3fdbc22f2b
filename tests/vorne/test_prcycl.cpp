/*
** The cycle and long-term trend tables of a Hodrick-Prescott split, their
** hand-over (2501, 2502) and the split's columns of the final
** decomposition.  Expected values: in logs a target equal to exp(LT)
** (no cycle) gives the level factor 1 and cycle factors of exactly 100;
** for any target the long-term part in levels sums to the target over
** the observations and forecasts (the factor is chosen so).
*/
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <numeric>
#include <sstream>
#include <string>
#include <vector>

#include "capture.h"
#include "core/runrec.h"
#include "records/serspn.h"
#include "records/vrnhst.h"
#include "records/vrnres.h"
#include "vorne/prgrth.h"
#include "vorne/vrnpar.h"
#include "vorne/vrnstr.h"

namespace {

using namespace hv;
using Vec = std::vector<double>;

std::vector<std::string> heads(const std::string& t) {
  // The headings: lines from column 3 right after an empty line that are
  // not table rows.
  std::vector<std::string> h, l;
  std::istringstream s(t);
  for (std::string x; std::getline(s, x);) {
    while (!x.empty() && x.back() == ' ') x.pop_back();
    l.push_back(x);
  }
  for (std::size_t i = 1; i < l.size(); ++i)
    if (l[i - 1].empty() && l[i].size() > 2 && l[i].compare(0, 2, "  ") == 0 && l[i][2] != ' ' &&
        (l[i].find("CYCLICAL") != std::string::npos || l[i].find("TREND") != std::string::npos ||
         l[i].find("without BC") != std::string::npos))
      h.push_back(l[i]);
  return h;
}

class Prcycl : public ::testing::Test {
 protected:
  static constexpr int NZ = 36, NF = 24, N = NZ + NF;
  void SetUp() override {
    inirun();
    vrnrst();
    std::destroy_at(&vrnres);
    std::construct_at(&vrnres);
    vrnhst = Vrnhst{};
    extpos = Extpos{};
    extpos.fobpos = 1;
    vrnpar.mq = 12;
    vrnstr.nz = NZ;
    vrnstr.nyer = 1990;
    vrnstr.nper = 1;
    cap.reset();
    cap = std::make_unique<hvtest::Capture>(48);
    vrnstr.prtunt = cap->unit();
    x.assign(N + 1, 0.0);
    lt = c = rc = rl = x;
    out.assign(N + 1, -7.0);
    spec.assign(301, 0.0);
    spec[10] = 1.0;
  }
  void TearDown() override {
    cap.reset();
    vrnrst();
    inirun();
  }
  Cycin make(int lam, int sel, int outlvl) {
    Cycin a;
    a.lam = lam;
    a.x = x.data();
    a.lt = lt.data();
    a.c = c.data();
    a.rc = rc.data();
    a.rl = rl.data();
    a.cycout = out.data();
    a.nz = NZ;
    a.nfor = NF;
    a.out = outlvl;
    a.sel = sel;
    a.hp = hp;
    a.vtrend = 2.0;
    a.vratio = 0.25;
    a.vscale = 1.0;
    a.rep.period = 120.0;
    a.rep.lambda = 9.0;
    a.rep.v = 4.0;
    a.rep.spec = spec.data();
    return a;
  }
  const double hp[4] = {0, 1, 0.4, 0.1};
  Vec x, lt, c, rc, rl, out, spec;
  std::unique_ptr<hvtest::Capture> cap;
};

TEST_F(Prcycl, Levels) {
  // In levels the cycle stored is C itself and only its observations go
  // to the cycle output; no factor table.
  for (int i = 1; i <= N; ++i) {
    lt[std::size_t(i)] = 100 + i;
    c[std::size_t(i)] = std::sin(i);
    x[std::size_t(i)] = lt[std::size_t(i)] + c[std::size_t(i)];
  }
  prcycl(make(1, 1, 0));
  ASSERT_FALSE(runctl.errflg);
  const std::vector<std::string> want = {
      "  CYCLICAL COMPONENT", "  Revision error of CYCLICAL COMPONENT", "  LONG TERM TREND",
      "  Revision error of LONG TERM TREND"};
  EXPECT_EQ(heads(cap->text()), want);
  EXPECT_NE(cap->text().find(" PART 6 : ESTIMATION OF THE CYCLE"), std::string::npos);
  for (int i = 1; i <= N; ++i) {
    EXPECT_EQ(vrnres.r2501[std::size_t(i)], c[std::size_t(i)]);
    EXPECT_EQ(vrnres.r2502[std::size_t(i)], lt[std::size_t(i)]);
    EXPECT_EQ(out[std::size_t(i)], i <= NZ ? c[std::size_t(i)] : -7.0);
  }
}

TEST_F(Prcycl, LogsFactorsAndLevels) {
  // A target with no cycle: factors exactly 100, L = X.  A target with a
  // cycle: factors near 100 and the sums of L and X equal.
  for (bool cyc : {false, true}) {
    SCOPED_TRACE(cyc);
    SetUp();
    for (int i = 1; i <= N; ++i) {
      lt[std::size_t(i)] = std::log(100.0) + 0.01 * i;
      c[std::size_t(i)] = cyc ? 0.02 * std::sin(0.3 * i) : 0.0;
      x[std::size_t(i)] = std::exp(lt[std::size_t(i)] + c[std::size_t(i)]);
    }
    prcycl(make(0, 2, 0));
    ASSERT_FALSE(runctl.errflg);
    const std::vector<std::string> want = {"  CYCLICAL COMPONENT",
                                           "  CYCLICAL FACTORS",
                                           "  Revision error of CYCLICAL FACTOR",
                                           "  SA series without BC COMPONENT",
                                           "  SA series without BC",
                                           "  Revision error of SA series without BC"};
    EXPECT_EQ(heads(cap->text()), want);
    double sl = 0, sx = 0;
    for (int i = 1; i <= N; ++i) {
      const double f = vrnres.r2501[std::size_t(i)];
      EXPECT_EQ(out[std::size_t(i)], f);
      EXPECT_NEAR(f, 100.0, cyc ? 3.0 : 1e-10);
      sl += vrnres.r2502[std::size_t(i)];
      sx += x[std::size_t(i)];
      if (!cyc) {
        EXPECT_NEAR(vrnres.r2502[std::size_t(i)], x[std::size_t(i)], 1e-9);
      }
    }
    EXPECT_NEAR(sl, sx, 1e-9 * sx);
  }
}

TEST_F(Prcycl, QuietBelowTheFullReport) {
  // out 1 and 2: no report and no tables, but the cycle factors and the
  // long-term part in levels are stored as at out 0, for the saved tables
  // (in logs F L / 100 gives the target back).
  for (int i = 1; i <= N; ++i) {
    lt[std::size_t(i)] = 4.0 + 0.01 * i;
    x[std::size_t(i)] = std::exp(lt[std::size_t(i)]) * (1.0 + 0.02 * std::sin(i));
  }
  prcycl(make(0, 1, 0));
  ASSERT_FALSE(cap->text().empty());
  const Serbuf f0 = vrnres.r2501, l0 = vrnres.r2502;
  const Vec o0 = out;
  for (int lvl : {1, 2}) {
    SCOPED_TRACE(lvl);
    std::destroy_at(&vrnres);
    std::construct_at(&vrnres);
    vrnhst = Vrnhst{};
    out.assign(N + 1, -7.0);
    cap = std::make_unique<hvtest::Capture>(48);
    vrnstr.prtunt = cap->unit();
    prcycl(make(0, 1, lvl));
    EXPECT_TRUE(cap->text().empty());
    EXPECT_NE(vrnhst.vrnflg[VF2501], 0);
    EXPECT_NE(vrnhst.vrnflg[VF2502], 0);
    for (int i = 1; i <= N; ++i) {
      const auto k = std::size_t(i);
      EXPECT_EQ(vrnres.r2501[k], f0[k]);
      EXPECT_EQ(vrnres.r2502[k], l0[k]);
      EXPECT_EQ(out[k], o0[k]);
      EXPECT_NEAR(vrnres.r2501[k] * vrnres.r2502[k] / 100.0, x[k], 1e-9 * x[k]);
    }
  }
}

TEST(Clscol, Columns) {
  // Levels: copies.  Logs: c exp(lt) summing to the target, and the cycle
  // column 100 target / that.
  const int n = 5;
  const Vec tgt{0, 10, 12, 11, 13, 14}, lt{0, 2.3, 2.4, 2.4, 2.5, 2.6}, cy{0, 1, -1, 2, -2, 0};
  Vec l(n + 1), k(n + 1);
  clscol(1, tgt.data(), lt.data(), cy.data(), n, l.data(), k.data());
  for (int i = 1; i <= n; ++i) {
    EXPECT_EQ(l[std::size_t(i)], lt[std::size_t(i)]);
    EXPECT_EQ(k[std::size_t(i)], cy[std::size_t(i)]);
  }
  clscol(0, tgt.data(), lt.data(), cy.data(), n, l.data(), k.data());
  double se = 0;
  for (int i = 1; i <= n; ++i) se += std::exp(lt[std::size_t(i)]);
  const double cc = 60.0 / se;
  double sl = 0;
  for (int i = 1; i <= n; ++i) {
    EXPECT_NEAR(l[std::size_t(i)], cc * std::exp(lt[std::size_t(i)]), 1e-12);
    EXPECT_NEAR(k[std::size_t(i)], 100 * tgt[std::size_t(i)] / l[std::size_t(i)], 1e-12);
    sl += l[std::size_t(i)];
  }
  EXPECT_NEAR(sl, 60.0, 1e-12);
}

}  // namespace
