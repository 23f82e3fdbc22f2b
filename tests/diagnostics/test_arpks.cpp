// The AR-spectrum peak test on designed spectra (the critical tables at
// their entries), the span of the last 120 values, the two-letter codes
// and the two rules that read them.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <string>

#include "diagnostics/spcpks.h"
#include "hvlimits.h"
#include "records/optrec.h"

namespace {

using namespace hv;

// A 61-value spectrum of range 1 (a 1 at position 2, 0 elsewhere, median
// 0) with the tested ordinate raised to d above its neighbours.
struct Spec61 {
  std::array<double, PARFRQ + 1> s{};
  Spec61() { s[2] = 1.0; }
};

TEST(Arpkpr, CriticalTableEntries) {
  struct Case {
    int row, pos;
    float d;  // the excess over the neighbours, in units of the range
    double prob;
    int npk;
  };
  const std::array<Case, 6> cases{{
      {3, 11, .0459f, 0.9, 1},    // the 50th interior entry itself: m = 50
      {3, 11, .0458f, 0.898, 0},  // just below: m = 49
      {3, 61, .0700f, 0.802, 0},  // the last point reads the end table: m = 1
      {3, 31, .3120f, 1.0, 1},    // the last interior entry: m = 100
      {3, 41, .0020f, 0.8, 0},    // below the first entry: m = 0
      {1, 43, .1901f, 0.99, 1},   // trading day, entry 95
  }};
  for (const Case& c : cases) {
    Spec61 sp;
    sp.s[c.pos] = static_cast<double>(c.d);
    std::array<double, 7> prob;
    prob.fill(-1.0);
    std::array<int, 7> pks{};
    int n = arpkpr(sp.s.data(), c.row, 1.0, 0.0, prob.data(), pks.data());
    int slot = c.row == 1 ? 1 : (c.pos - 1) / 10;
    EXPECT_NEAR(prob[slot], c.prob, 1e-6) << c.pos << " d " << c.d;
    EXPECT_EQ(n, c.npk) << c.pos << " d " << c.d;
    if (c.npk == 1) {
      EXPECT_EQ(pks[1], c.pos);
    }
    for (int i = 1; i <= 6; ++i) {
      if (i != slot) {
        EXPECT_DOUBLE_EQ(prob[i], 0.0) << i;
      }
    }
  }
}

// Above the median but below a neighbour: no probability; at the last grid
// point only the left neighbour counts.
TEST(Arpkpr, Neighbours) {
  Spec61 sp;
  sp.s[11] = 0.2;
  sp.s[12] = 0.3;
  std::array<double, 7> prob{};
  std::array<int, 7> pks{};
  EXPECT_EQ(arpkpr(sp.s.data(), 3, 1.0, 0.0, prob.data(), pks.data()), 0);
  EXPECT_DOUBLE_EQ(prob[1], 0.0);
  Spec61 end;
  end.s[61] = 0.3;
  end.s[60] = 0.0;
  EXPECT_EQ(arpkpr(end.s.data(), 6, 1.0, 0.0, prob.data(), pks.data()), 1);
  EXPECT_GT(prob[1], 0.9);
  // A flat spectrum: nothing lies above the median.
  std::array<double, PARFRQ + 1> flat;
  flat.fill(2.0);
  for (int row = 1; row <= 7; ++row)
    EXPECT_EQ(arpkpr(flat.data(), row, 0.0, 2.0, prob.data(), pks.data()), 0) << row;
}

// The test reads the last 120 values: with 300 values x(181 .. 300), with
// 100 all of them.  The values before are wild enough to change any
// spectrum they entered.
TEST(Spcarp, LastHundredAndTwentyValues) {
  spcopt = Spcopt{};
  std::array<double, PLEN + 1> x{};
  for (int t = 1; t <= 300; ++t)
    x[t] = t <= 180 ? 1e3 * std::sin(0.9 * t * t) : std::cos(2.0 * 3.14159265358979 * t / 12.0) + 0.05 * std::sin(1.7 * t * t);
  struct Out {
    std::array<double, PARFRQ + 1> spec{}, freq{};
    std::array<int, 7> tp{}, sp{};
    std::array<double, 7> tpr{}, spr{};
    int nt = 0, ns = 0;
  };
  auto run = [](const double* y, int n, bool diff) {
    Out o;
    spcarp(y, n, 12, o.spec.data(), o.freq.data(), o.tp.data(), o.nt, o.tpr.data(), o.sp.data(),
           o.ns, o.spr.data(), diff);
    return o;
  };
  Out all = run(x.data(), 300, false);
  Out last = run(x.data() + 180, 120, false);
  EXPECT_EQ(all.spec, last.spec);
  EXPECT_EQ(all.spr, last.spr);
  EXPECT_EQ(all.ns, last.ns);
  EXPECT_GE(all.ns, 1);
  EXPECT_EQ(all.sp[1], 11);
  Out hundred = run(x.data() + 200, 100, false);
  std::array<double, PARFRQ + 1> s{}, f{};
  std::array<int, 7> tp{}, sp{};
  std::array<double, 7> tpr{}, spr{};
  int nt = 0, ns = 0;
  arpks(x.data() + 200, 100, 12, s.data(), f.data(), tp.data(), nt, tpr.data(), sp.data(), ns,
        spr.data());
  EXPECT_EQ(hundred.spec, s);
  EXPECT_EQ(hundred.spr, spr);
  EXPECT_EQ(hundred.ns, ns);
  // Differences: the test of x(t) - x(t - 1) over the last 120 values.
  std::array<double, PLEN + 1> d{};
  for (int t = 182; t <= 300; ++t) d[t - 181] = x[t] - x[t - 1];
  Out dif = run(x.data(), 300, true);
  Out own2 = run(d.data(), 119, false);
  EXPECT_EQ(dif.spec, own2.spec);
  spcopt = Spcopt{};
}

// The grid of the test: k/120 with the trading-day frequencies (held at
// single precision) and their neighbours in place.
TEST(Arpks, Grid) {
  spcopt = Spcopt{};
  std::array<double, PLEN + 1> x{};
  for (int t = 1; t <= 120; ++t) x[t] = std::sin(0.37 * t * t);
  std::array<double, PARFRQ + 1> s{}, f{};
  std::array<int, 7> tp{}, sp{};
  std::array<double, 7> tpr{}, spr{};
  int nt = 0, ns = 0;
  arpks(x.data(), 120, 12, s.data(), f.data(), tp.data(), nt, tpr.data(), sp.data(), ns, spr.data());
  EXPECT_DOUBLE_EQ(f[43], static_cast<double>(0.3482f));
  EXPECT_NEAR(f[43], 0.34819999337, 1e-11);
  EXPECT_DOUBLE_EQ(f[42], static_cast<double>(0.3482f) - 1.0 / 120.0);
  EXPECT_DOUBLE_EQ(f[54], static_cast<double>(0.432f) + 1.0 / 120.0);
  EXPECT_DOUBLE_EQ(f[41], 40 / 120.0);
  EXPECT_DOUBLE_EQ(f[61], 0.5);
  arpks(x.data(), 120, 4, s.data(), f.data(), tp.data(), nt, tpr.data(), sp.data(), ns, spr.data());
  EXPECT_DOUBLE_EQ(f[36], static_cast<double>(0.29465f));
  EXPECT_DOUBLE_EQ(f[43], static_cast<double>(0.3393f) + 1.0 / 120.0);
  EXPECT_DOUBLE_EQ(f[31], 0.25);
  // A period without rows tests nothing.
  arpks(x.data(), 120, 5, s.data(), f.data(), tp.data(), nt, tpr.data(), sp.data(), ns, spr.data());
  EXPECT_EQ(nt, 0);
  EXPECT_EQ(ns, 0);
}

// AR (0.995, 0.5, 0.95, 0, 0, 0), Tukey (0.999, 0.92, 0, 0, 0, 0.991), AR
// trading day 0.3 (and 0.999 at 0.432, not read), Tukey trading day 0.95.
TEST(Pkcode, Example) {
  std::array<double, 7> ar{0.0, 0.995, 0.5, 0.95, 0.0, 0.0, 0.0};
  std::array<double, 7> artd{0.0, 0.3, 0.999, 0.0, 0.0, 0.0, 0.0};
  std::array<double, 7> tk{0.0, 0.999, 0.92, 0.0, 0.0, 0.0, 0.991};
  Pkcodes c;
  pkcode(ar.data(), artd.data(), tk.data(), 0.95, c);
  EXPECT_EQ(c, (Pkcodes{"", "AT", "-t", "a-", "--", "--", "-T", "-t"}));
  // The thresholds are inclusive.
  std::array<double, 7> edge{0.0, 0.99, 0.9, 0.8999, 0.0, 0.0, 0.0};
  pkcode(edge.data(), edge.data(), edge.data(), 0.99, c);
  EXPECT_EQ(c, (Pkcodes{"", "AT", "at", "--", "--", "--", "--", "AT"}));
}

TEST(Chkpkc, Rules) {
  struct Case {
    Pkcodes codes;
    int period, want;
  };
  const std::array<Case, 16> cases{{
      // Monthly: strong cells s, "AT" cells a among cells 1 .. 6.
      {{"", "A-", "-T", "a-", "-T", "--", "--", "AT"}, 12, 1},  // s = 4
      {{"", "A-", "-T", "-T", "--", "--", "--", "--"}, 12, 1},  // s = 3, cell 6 weak
      {{"", "A-", "-T", "--", "--", "--", "-T", "--"}, 12, 0},  // s = 3 with cell 6, a = 0
      {{"", "AT", "-T", "--", "--", "--", "-T", "--"}, 12, 1},  // s = 3 with cell 6, a = 1
      {{"", "A-", "--", "--", "--", "--", "-T", "--"}, 12, 0},  // s = 2, a = 0
      {{"", "AT", "--", "--", "--", "--", "-T", "--"}, 12, 1},  // s = 2, a = 1
      {{"", "A-", "--", "--", "--", "--", "AT", "--"}, 12, 0},  // cell 6 "AT", a = 1
      {{"", "AT", "--", "--", "--", "--", "AT", "--"}, 12, 1},  // cell 6 "AT", a = 2
      {{"", "AT", "--", "--", "--", "--", "--", "AT"}, 12, 0},  // s = 1; cell 7 never counts
      {{"", "nc", "nc", "nc", "nc", "nc", "nc", "nc"}, 12, 0},
      // Quarterly.
      {{"", "A-", "--", "--", "--", "--", "--", "--"}, 4, 0},
      {{"", "AT", "--", "--", "--", "--", "--", "--"}, 4, 1},
      {{"", "-T", "a-", "--", "--", "--", "--", "--"}, 4, 0},
      {{"", "-T", "-T", "--", "--", "--", "--", "--"}, 4, 1},
      // Other periods.
      {{"", "AT", "AT", "AT", "--", "--", "--", "--"}, 6, 0},
      {{"", "AT", "AT", "AT", "AT", "AT", "AT", "AT"}, 1, 0},
  }};
  for (const Case& c : cases)
    EXPECT_EQ(chkpkc(c.codes, c.period), c.want)
        << c.period << ": " << c.codes[1] << c.codes[2] << c.codes[3] << c.codes[4]
        << c.codes[5] << c.codes[6];
}

TEST(Chkatc, OnlyAt) {
  for (const char* c : {"AT", "At", "aT", "A-", "-T", "--", "nc"}) {
    Pkcodes p{"", "AT", "AT", "AT", "AT", "AT", "AT", c};
    EXPECT_EQ(chkatc(p), std::string(c) == "AT") << c;
  }
}

}  // namespace
