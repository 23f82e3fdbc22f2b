// The decomposition stage of the signal-extraction module: the components
// of a model without stochastic decomposition as the host receives them,
// the summary-file blocks of such a model and of a decomposed one, the
// calls of the decomposition with their outcomes (a recording stage table
// in sigex's place), and what follows a completed decomposition.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "capture.h"
#include "core/runrec.h"
#include "platform/units.h"
#include "records/serspn.h"
#include "records/vrnhst.h"
#include "records/vrnres.h"
#include "vorne/dcmstg.h"
#include "vorne/vrnpar.h"
#include "vorne/vrnstr.h"
#include "vorne/vssum.h"

namespace {

using namespace hv;

std::vector<std::string> lines(const std::string& t) {
  std::vector<std::string> l;
  std::istringstream s(t);
  for (std::string x; std::getline(s, x);) l.push_back(x);
  return l;
}

// ---------------------------------------------------------------------------
// The path without decomposition.

constexpr int N = 6;  // 4 observations, 2 forecasts

struct Rows {
  std::array<double, N + 1> lin{}, y{}, ls{}, so{}, cal{}, ee{}, td{}, tcr{}, bcr{}, trr{};
  void fill(double v) {
    for (auto* r : {&ls, &so, &cal, &ee, &td, &tcr, &bcr, &trr}) r->fill(v);
  }
  Vndin in(int lam) const {
    Vndin i;
    i.n = N;
    i.lam = lam;
    i.lin = lin.data(), i.y = y.data(), i.ls = ls.data(), i.so = so.data(), i.cal = cal.data();
    i.ee = ee.data(), i.td = td.data(), i.tcr = tcr.data(), i.bcr = bcr.data(), i.trr = trr.data();
    return i;
  }
};

std::vector<int> sent;
void recput(const double*, int first, int last, int, int, int code) {
  EXPECT_EQ(first, 1);
  EXPECT_EQ(last, N);
  sent.push_back(code);
}

class Nodcmp : public ::testing::Test {
 protected:
  void SetUp() override { clear(); }
  void TearDown() override { clear(); }
  static void clear() {
    std::destroy_at(&vrnres);
    std::construct_at(&vrnres);
    vrnhst = Vrnhst{};
    extpos = Extpos{};
    extpos.fobpos = 1;
    extpos.lobpos = 4;
    runctl.sspst = SSPNON;
    runctl.histst = HSTNON;
    sent.clear();
  }
  static double at(const Serbuf& s, int t) { return s[static_cast<std::size_t>(t)]; }
};

TEST_F(Nodcmp, AdditiveWithoutEffects) {
  Rows r;
  for (int t = 1; t <= N; ++t) {
    r.y[t] = 100.0 + t;
    r.lin[t] = 50.0 + 2.0 * t;  // forecasts 62, 64 as the module holds them
  }
  Vndin in = r.in(1);
  in.mu = 3.5;
  in.out = 1;
  nodcmp(in);
  for (int t = 1; t <= N; ++t) {
    SCOPED_TRACE(t);
    EXPECT_DOUBLE_EQ(at(vrnres.r1310, t), 3.5);
    EXPECT_DOUBLE_EQ(at(vrnres.r1311, t), 0.0);
    EXPECT_DOUBLE_EQ(at(vrnres.r1313, t), 0.0);
    EXPECT_DOUBLE_EQ(at(vrnres.r1309, t), 100.0 + t);
    EXPECT_DOUBLE_EQ(at(vrnres.r1312, t), 100.0 + t - 3.5);
    EXPECT_DOUBLE_EQ(at(vrnres.r1201, t), 0.0);
    // The forecasts too: the host gets the linearised series' own.
    EXPECT_DOUBLE_EQ(at(vrnres.r1203, t), 50.0 + 2.0 * t);
    EXPECT_DOUBLE_EQ(at(vrnres.r1204, t), 50.0 + 2.0 * t);
  }
  EXPECT_EQ(vrnhst.vrnflg[VF1201], 0);
  EXPECT_EQ(vrnhst.vrnflg[VF1203], 1);
  nodcmp(in, recput);
  EXPECT_EQ(sent, (std::vector<int>{1310, 1311, 1313, 1309, 1312, 1201, 1203, 1204}));
}

TEST_F(Nodcmp, MultiplicativeWithEffectsAndUnits) {
  Rows r;
  r.fill(1.0);
  for (int t = 1; t <= N; ++t) {
    r.y[t] = 200.0 + 10.0 * t;
    r.lin[t] = 5.0 + 0.1 * t;
    r.ls[t] = 1.1, r.tcr[t] = 1.02, r.bcr[t] = 0.98;
    r.td[t] = 1.01 + 0.01 * t, r.ee[t] = 0.97, r.cal[t] = 1.03, r.so[t] = t == 2 ? 0.9 : 1.0;
    r.trr[t] = 1.05;
  }
  Vndin in = r.in(0);
  in.mu = 0.02;
  in.kunits = -2;  // the module's series is the original / 10^6
  in.out = 1;
  nodcmp(in);
  for (int t = 1; t <= N; ++t) {
    SCOPED_TRACE(t);
    const double tc = std::exp(0.02) * 1.1 * 1.02 * 0.98;
    const double cal = (1.01 + 0.01 * t) * 0.97 * 1.03 * (t == 2 ? 0.9 : 1.0);
    const double sa = (200.0 + 10.0 * t) / cal;
    EXPECT_NEAR(at(vrnres.r1310, t), tc, 1e-12);
    EXPECT_NEAR(at(vrnres.r1311, t), cal * 100.0, 1e-10);
    EXPECT_NEAR(at(vrnres.r1309, t), sa, 1e-10);
    // The irregular is the SA series over the trend-cycle alone.
    EXPECT_NEAR(at(vrnres.r1312, t), sa / tc, 1e-10);
    EXPECT_NEAR(at(vrnres.r1313, t), 105.0, 1e-12);
    EXPECT_DOUBLE_EQ(at(vrnres.r1201, t), 1.0);
    EXPECT_DOUBLE_EQ(at(vrnres.r1203, t), 5.0 + 0.1 * t);
    EXPECT_NEAR(at(vrnres.r1204, t), (5.0 + 0.1 * t) * 1e6, 1e-6);
  }
}

TEST_F(Nodcmp, AdditiveIrregularLosesTheTransitoryAmount) {
  Rows r;
  for (int t = 1; t <= N; ++t) {
    r.y[t] = 10.0 * t;
    r.ls[t] = t > 3 ? 5.0 : 0.0, r.so[t] = 1.0, r.cal[t] = 2.0, r.ee[t] = 0.5, r.td[t] = -0.25;
    r.tcr[t] = 0.75, r.bcr[t] = -1.0, r.trr[t] = 4.0;
  }
  Vndin in = r.in(1);
  in.mu = 2.0;
  in.out = 1;
  nodcmp(in);
  for (int t = 1; t <= N; ++t) {
    SCOPED_TRACE(t);
    const double tc = (t > 3 ? 5.0 : 0.0) + 2.0 + 0.75 - 1.0;
    EXPECT_DOUBLE_EQ(at(vrnres.r1310, t), tc);
    EXPECT_DOUBLE_EQ(at(vrnres.r1311, t), 3.25);
    EXPECT_DOUBLE_EQ(at(vrnres.r1309, t), 10.0 * t - 3.25);
    EXPECT_DOUBLE_EQ(at(vrnres.r1313, t), 4.0);
    EXPECT_DOUBLE_EQ(at(vrnres.r1312, t), 10.0 * t - 3.25 - tc - 4.0);
  }
}

TEST_F(Nodcmp, NotesOnlyWithFullOutput) {
  Rows r;
  for (int out : {0, 1}) {
    hvtest::Capture cap(48);
    Vndin in = r.in(1);
    in.out = out;
    in.unit = cap.unit();
    nodcmp(in, recput);
    const std::vector<std::string> want =
        out == 0 ? std::vector<std::string>{"",
                                            "",
                                            "     NO STOCHASTIC DECOMPOSITION IS PERFORMED FOR A "
                                            "NOISE OR PURELY MOVING AVERAGE MODEL",
                                            "         P+D+BP+BD>0 IS REQUIRED ",
                                            "",
                                            "",
                                            "    STOCHASTIC SA SERIES = LINEARIZED SERIES"}
                 : std::vector<std::string>{};
    EXPECT_EQ(lines(cap.text()), want) << out;
  }
}

// ---------------------------------------------------------------------------
// The summary blocks.

TEST(Wrsmnd, BlockOfAModelNotDecomposed) {
  hvtest::Capture cap(48);
  Vndsm s;
  s.pread = 'Y';
  s.mdlchg = 'N';
  s.m = 1, s.p = 0, s.d = 0, s.q = 1, s.bp = 0, s.bd = 0, s.bq = 1;
  s.sda = 1.5;
  s.seasnp = 12.25;
  wrsmnd(cap.unit(), s);
  const std::vector<std::string> want = {
      // 7x a 6x a 8x a, orders by i1 after 4x/5x, g11.4 after 4x and 5x, eight "-".
      "       Y      N        N    1    0    0    1     0     0     1      1.500           12.25    "
      "   -       -      -   - - -     -  -",
      "",
      "",
      "   Decomposition : Standard Errors",
      "",
      "                          SD(innov)                            SE Est.                SE Rev.",
      "                                                               (Conc.)                (Conc.)",
      "        TC         S     Trans         U        SA           TC        SA           TC        SA",
      "       0.000       0.000       0.000       1.500       1.500          0.000       0.000          "
      "0.000       0.000    ",
      "",
      "              SE : Rates of Growth",
      "         SE T11                   SE T1Mq",
      "      (One Period)           (Annual Centered)",
      "        TC        SA         X        TC        SA",
      "      0.00      0.00         -         -         -",
      "",
      "",
      "       0.0     100.0       0.0     100.0            0         0         0         0.00      0.00",
      "",
      "",
      "",
      "   Model is a pure MA. Not decomposed by Vorne."};
  EXPECT_EQ(lines(cap.text()), want);
}

}  // namespace
