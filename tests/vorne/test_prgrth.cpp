/*
** The rates of growth (part 5 of the module report) and the ".rog" file,
** on hand-made series whose rates have closed forms: geometric series in
** logs (every period-to-period rate 100 (g - 1), every annual rate
** 100 (g^mq - 1)), straight lines in levels (constant differences).
**
** Standard errors against closed forms:
** - the series' own: sigma sqrt(P(k)) with the psi-weights of the
**   airline model (0 1 1)(0 1 1) with theta 0.4, whose weights 1 .. 11
**   are all 1 - 0.4 = 0.6, so P(k) = 1 + 0.36 (k - 1) for k <= 12:
**   sqrt(P(6)) = 1.673320, sqrt(P(5)) = 1.562050, sqrt(P(12)) = 2.227106,
**   sqrt(P(11)) = 2.144761;
** - the estimators': white-noise revision models of variance v, whose
**   one-period and annual revision errors are sigma sqrt(v) at horizon 1
**   and 0 after it, and revision weights w(k) = c k, whose differences
**   over j periods are all j c.
*/
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "capture.h"
#include "core/runrec.h"
#include "platform/fmtio.h"
#include "vorne/fsdgrw.h"
#include "vorne/prgrth.h"
#include "vorne/vrnstr.h"
#include "vorne/vssum.h"

namespace {

using namespace hv;
using Vec = std::vector<double>;

std::vector<std::string> lines(const std::string& t) {
  std::vector<std::string> l;
  std::istringstream s(t);
  for (std::string x; std::getline(s, x);) {
    while (!x.empty() && x.back() == ' ') x.pop_back();
    l.push_back(x);
  }
  return l;
}

std::string trim(std::string s) {
  while (!s.empty() && s.back() == ' ') s.pop_back();
  return s;
}

// The index of the first line equal to x at or after `from` (-1: none).
int find(const std::vector<std::string>& l, const std::string& x, int from = 0) {
  for (int i = from; i < int(l.size()); ++i)
    if (l[std::size_t(i)] == x) return i;
  return -1;
}

// Dated rows ("     JAN-1999 ...") from line `from` until the first line
// that is not one.
std::vector<std::string> rows(const std::vector<std::string>& l, int from) {
  std::vector<std::string> r;
  for (int i = from; i < int(l.size()); ++i) {
    const std::string& x = l[std::size_t(i)];
    if (x.size() > 13 && x.compare(0, 5, "     ") == 0 && x[5] != ' ' && x[8] == '-')
      r.push_back(x);
    else if (!r.empty())
      break;
  }
  return r;
}

// A series of the module, its arrays and the model-based inputs.
struct Fix {
  int mq = 12, lam = 0, nz = 100, begyr = 1990, begper = 1, out = 0, rog = 1;
  double sd = 0.01;
  double gx = 1.01, gt = 1.005, gs = 1.02;  // growth factors (logs) or slopes (levels)
  double ct = 0.002, cs = 0.003;            // revision weights w(k) = c k
  double vt = 0.25, vs = 0.16;              // revision-model variances
  double vttc0 = 3.0, vtsa0 = 2.0, rtc = 0.5, rsa = 0.4;
  bool finite = false;
  static constexpr int NCW = 60;
  Vec x, t, s, sgrtc, sgrsa, sactc{0, 0.7, 0.3}, sacsa{0, 0.6, 0.2}, vttc, vtsa, wrtc, wrsa, psi;
  Vec ar{1.0}, ma{0.0, 0.0};

  Grwin make() {
    const int n = nz + 2 * mq + 2;
    x.assign(std::size_t(n), 0.0);
    t = s = x;
    for (int i = 1; i < n; ++i) {
      if (lam == 0) {
        x[std::size_t(i)] = 100 * std::pow(gx, i);
        t[std::size_t(i)] = 100 * std::pow(gt, i);
        s[std::size_t(i)] = 100 * std::pow(gs, i);
      } else {
        x[std::size_t(i)] = gx * i;
        t[std::size_t(i)] = gt * i;
        s[std::size_t(i)] = gs * i;
      }
    }
    const int nrow = mq < 6 ? 2 * mq : mq;
    sgrtc.assign(std::size_t(nrow + 2), 0.0);
    sgrsa = sgrtc;
    sgrtc.back() = 0.8;
    sgrsa.back() = 0.9;
    vttc.assign(std::size_t(mq + 1), rtc);
    vtsa.assign(std::size_t(mq + 1), rsa);
    vttc[0] = vttc0;
    vtsa[0] = vtsa0;
    wrtc.assign(NCW + mq + 2, 0.0);
    wrsa = wrtc;
    for (int k = 1; k < int(wrtc.size()); ++k) {
      wrtc[std::size_t(k)] = ct * k;
      wrsa[std::size_t(k)] = cs * k;
    }
    psi.assign(NCW + mq + 2, 0.0);
    psi[NCW + 1] = 1.0;
    for (int j = 1; j <= mq; ++j) psi[std::size_t(NCW + 1 + j)] = j < 12 ? 0.6 : 0.84;
    Grwin a;
    a.mq = mq;
    a.lam = lam;
    a.sdinno = sd;
    a.x = x.data();
    a.t = t.data();
    a.s = s.data();
    a.nz = nz;
    a.begyr = begyr;
    a.begper = begper;
    a.sgrtc = sgrtc.data();
    a.sgrsa = sgrsa.data();
    a.nrow = nrow;
    a.sactc = sactc.data();
    a.sacsa = sacsa.data();
    a.vttc = vttc.data();
    a.vtsa = vtsa.data();
    a.wrtc = wrtc.data();
    a.wrsa = wrsa.data();
    a.psi = psi.data();
    a.ncw = NCW;
    a.rogtable = rog;
    a.out = out;
    a.finite = finite;
    a.ar = ar.data();
    a.nar = 1;
    a.matc = ma.data();
    a.nmatc = 0;
    a.vartc = vt;
    a.masa = ma.data();
    a.nmasa = 0;
    a.varsa = vs;
    return a;
  }
};

class Growth : public ::testing::Test {
 protected:
  void SetUp() override {
    hv::inirun();
    hv::vrnrst();
    hv::vsrst1();
    hv::vsrst2();
    hv::clrgrw();
    prt.reset();
    rog.reset();
    prt = std::make_unique<hvtest::Capture>(48);
    rog = std::make_unique<hvtest::Capture>(VUROG);
    hv::vrnstr.prtunt = prt->unit();
  }
  void TearDown() override {
    prt.reset();
    rog.reset();
    hv::clrgrw();
    hv::vrnrst();
    hv::inirun();
  }
  Grwres run(Fix& f) {
    Grwres r;
    prgrth(f.make(), &r);
    return r;
  }
  std::vector<std::string> out() const { return lines(prt->text()); }
  std::vector<std::string> file() const { return lines(rog->text()); }
  std::unique_ptr<hvtest::Capture> prt, rog;
};

TEST_F(Growth, RatesOfGrowingSeries) {
  // D(Z, t, k) of a geometric series is 100 (g^k - 1); of a line, k times
  // its slope.
  struct Case {
    int lam;
    double gx, gt, gs;
    double r1[3], r12[3];
  } cases[] = {
      {0, 1.01, 1.005, 1.02, {1.0, 0.5, 2.0},
       {100 * (std::pow(1.01, 12) - 1), 100 * (std::pow(1.005, 12) - 1), 100 * (std::pow(1.02, 12) - 1)}},
      {1, 3.0, 2.0, 1.5, {3.0, 2.0, 1.5}, {36.0, 24.0, 18.0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.lam);
    SetUp();
    Fix f;
    f.lam = c.lam;
    f.gx = c.gx;
    f.gt = c.gt;
    f.gs = c.gs;
    f.begper = 7;  // last observation: (7 - 1 + 99) mod 12 + 1 = 10, OCT-1998
    const Grwres r = run(f);
    EXPECT_EQ(r.y, 1998);
    EXPECT_EQ(r.p, 10);
    for (int z = 0; z < 3; ++z) {
      EXPECT_NEAR(r.r1[z][1], c.r1[z], 1e-9);
      EXPECT_NEAR(r.r1[z][36], c.r1[z], 1e-9);
      EXPECT_NEAR(r.r12[z][1], c.r12[z], 1e-9);
      EXPECT_NEAR(r.c0[z], c.r12[z], 1e-9);
      EXPECT_NEAR(r.c1[z], c.r12[z], 1e-9);
      EXPECT_NEAR(r.f1[z], c.r1[z], 1e-9);
      EXPECT_NEAR(r.fa[z], c.r12[z], 1e-9);
      EXPECT_NEAR(r.fp[z], c.r12[z], 1e-9);
    }
    // Accumulated over the 10 periods of the present year.
    const double g[3] = {c.gx, c.gt, c.gs};
    for (int z = 0; z < 3; ++z)
      EXPECT_NEAR(r.acc[z], c.lam == 0 ? 100 * (std::pow(g[z], 10) - 1) : 10 * g[z], 1e-9);

    // The file: the three series in their columns, each line as its
    // template lays it out.
    const auto l = file();
    auto g10 = [](double v) { return fmtstr("(g10.3)", v); };
    const std::vector<std::string> want = {
        std::string(30, ' ') + "ORIGINAL SERIES" + std::string(10, ' ') + "TREND-CYCLE" +
            std::string(12, ' ') + "SA SERIES",
        trim("    T11 RATE :" + std::string(20, ' ') + g10(c.r1[0]) + std::string(12, ' ') +
             g10(c.r1[1]) + std::string(12, ' ') + g10(c.r1[2])),
        "",
        trim("    ACCUMULATED RATE  :" + std::string(12, ' ') + g10(r.acc[0]) + std::string(12, ' ') +
             g10(r.acc[1]) + std::string(12, ' ') + g10(r.acc[2])),
        "",
        trim("    INTERANNUAL RATE :" + std::string(12, ' ') + g10(c.r12[0]) + std::string(12, ' ') +
             g10(c.r12[1]) + std::string(12, ' ') + g10(c.r12[2])),
        "     (non_centered)",
        "",
        trim("    PRESENT ANNUAL RATE :" + std::string(9, ' ') + g10(c.r12[0]) +
             std::string(12, ' ') + g10(c.r12[1]) + std::string(12, ' ') + g10(c.r12[2])),
        "        (centered)",
        "",
        trim("    FORECAST OF T11 RATE :" + std::string(8, ' ') + g10(c.r1[0]) +
             std::string(11, ' ') + g10(c.r1[1]) + std::string(12, ' ') + g10(c.r1[2])),
        "",
        trim("    FORECAST 1-year ahead :" + std::string(7, ' ') + g10(c.r12[0]) +
             std::string(12, ' ') + g10(c.r12[1]) + std::string(12, ' ') + g10(c.r12[2])),
        "",
        trim("    FORECAST for present year :" + std::string(3, ' ') + g10(c.r12[0]) +
             std::string(12, ' ') + g10(c.r12[1]) + std::string(12, ' ') + g10(c.r12[2])),
        "",
        "",
        "",
    };
    EXPECT_EQ(l, want);
  }
}

TEST_F(Growth, TableRowsAndDates) {
  // Table 5.2 holds min(L, nz - 1) rows, table 5.5 that less mq - 1 (L
  // 36, 18, 12 and 8 for 12, 6, 4 and other periods), stepping back one
  // period a row from the last observation.
  struct Case {
    int mq, nz, begper;
    int n52, n55;
    const char *first, *second, *origin;
    bool t56;
  } cases[] = {
      {12, 100, 1, 36, 25, "     APR-1998", "     MAR-1998", "    APR-1998", true},
      {12, 20, 1, 19, 8, "     AUG-1991", "     JUL-1991", "    AUG-1991", true},
      // Last observation in January: row 2 is December of the year before.
      {12, 100, 10, 36, 25, "     JAN-1999", "     DEC-1998", "    JAN-1999", true},
      {4, 100, 1, 12, 9, "     4TH-2014", "     3RD-2014", "    4TH-2014", true},
      {6, 100, 1, 18, 13, "     4TH-2006", "     3RD-2006", "    4TH-2006", true},
      {2, 100, 1, 8, 7, "     2ND-2039", "     1ST-2039", "    2ND-2039", false},
      {1, 100, 1, 8, 0, "     1ST-2089", "     1ST-2088", nullptr, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.mq * 1000 + c.nz);
    SetUp();
    Fix f;
    f.mq = c.mq;
    f.nz = c.nz;
    f.begper = c.begper;
    run(f);
    const auto l = out();
    const int t52 = find(l, "      TABLE 5.2 PERIOD-TO-PERIOD RATE T(1,1) FOR THE MOST RECENT PERIODS");
    ASSERT_GE(t52, 0);
    const auto r52 = rows(l, t52);
    ASSERT_EQ(int(r52.size()), c.n52);
    EXPECT_EQ(r52[0].substr(0, 13), c.first);
    EXPECT_EQ(r52[1].substr(0, 13), c.second);
    const int t55 = find(l, "      TABLE 5.5 INTERANNUAL RATE OF GROWTH :");
    const int t56 = find(l, "      TABLE 5.6 PRESENT RATE OF ANNUAL GROWTH :");
    const int t57 = find(l, "      TABLE 5.7 RATES OF GROWTH FORECASTS :");
    if (c.mq == 1) {
      // One period a year: tables 5.1 and 5.2 only.
      EXPECT_LT(find(l, "    B. ACCUMULATED RATE OF GROWTH DURING THE PRESENT YEAR."), 0);
      EXPECT_LT(t55, 0);
      EXPECT_LT(t57, 0);
      EXPECT_EQ(file().size(), 3u);
      continue;
    }
    ASSERT_GE(t55, 0);
    EXPECT_EQ(int(rows(l, t55).size()), c.n55);
    EXPECT_EQ(rows(l, t55)[0].substr(0, 13), c.first);
    EXPECT_EQ(t56 >= 0, c.t56);
    ASSERT_GE(t57, 0);
    EXPECT_GE(find(l, c.origin + std::string(24, ' ') + "(SER)" + std::string(22, ' ') + "(SER)" +
                          std::string(22, ' ') + "(SER)",
                   t57),
              0);
    EXPECT_EQ(find(file(), "        (centered)") >= 0, c.t56);
  }
}

TEST_F(Growth, ModelBasedStandardErrors) {
  // sigma 0.01 in logs: every standard error is 100 sigma = 1 times its
  // closed form (header).
  struct Case {
    int begper;   // last period p = (begper - 1 + 99) mod 12 + 1
    int p;
    double fpx;   // present-year SE of the series over 100 sigma
  } cases[] = {{7, 10, std::sqrt(1 + 0.36)}, {9, 12, 0.0}, {10, 1, 2.144761}, {3, 6, 1.673320}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.p);
    SetUp();
    Fix f;
    f.begper = c.begper;
    const Grwres r = run(f);
    ASSERT_EQ(r.p, c.p);
    const double k = 100 * f.sd;
    // Table 5.7, series: one period, one year, the present year.
    EXPECT_NEAR(r.fse[0][0], k * 1.0, 1e-9);
    EXPECT_NEAR(r.fse[1][0], k * 2.227106, 1e-6);
    EXPECT_NEAR(r.fse[2][0], k * c.fpx, 1e-6);
    // Table 5.6, series at the last period and the one before; field 37.
    EXPECT_NEAR(r.ser0[0], k * 1.673320, 1e-6);
    EXPECT_NEAR(r.ser1[0], k * 1.562050, 1e-6);
    EXPECT_NEAR(r.tse0[0], r.ser0[0], 1e-12);
    EXPECT_NEAR(vssum.colx, k * 1.673320, 1e-6);
    const double mq = 12, h = 6;
    const double ct = f.ct, cs = f.cs;
    // Table 5.3: sigma sqrt(sum over k = p+1 .. ncw of (p c)^2).
    EXPECT_NEAR(r.accse[1], k * c.p * ct * std::sqrt(Fix::NCW - c.p), 1e-9);
    EXPECT_NEAR(r.accse[2], k * c.p * cs * std::sqrt(Fix::NCW - c.p), 1e-9);
    // Table 5.1: final from the error analysis, revision sigma^2 v (in
    // percent points squared), fields 33 and 34 their total's root.
    EXPECT_NEAR(r.t51[0], 0.64, 1e-12);
    EXPECT_NEAR(r.t51[2], k * k * f.vt, 1e-12);
    EXPECT_NEAR(r.t51[4], 0.64 + k * k * f.vt, 1e-12);
    EXPECT_NEAR(vssum.gr1tc, std::sqrt(0.64 + k * k * f.vt), 1e-12);
    EXPECT_NEAR(vssum.gr1sa, std::sqrt(0.81 + k * k * f.vs), 1e-12);
    // Table 5.6, trend-cycle: the revision of the centred rate takes the
    // annual weight differences (12 c) of the mq - h newest periods;
    // TSE adds the final error of the error analysis; field 35.
    const double sert = k * std::sqrt(f.vt + (mq - h) * std::pow(mq * ct, 2));
    EXPECT_NEAR(r.ser0[1], sert, 1e-9);
    EXPECT_NEAR(r.ser1[1], k * std::sqrt(f.vt + (mq - h - 1) * std::pow(mq * ct, 2)), 1e-9);
    EXPECT_NEAR(r.tse0[1], std::sqrt(0.3 * 0.3 + sert * sert), 1e-9);
    EXPECT_NEAR(vssum.grytc, r.tse0[1], 1e-12);
    EXPECT_NEAR(vssum.grysa, std::sqrt(0.2 * 0.2 + std::pow(r.ser0[2], 2)), 1e-12);
    // Table 5.7, trend-cycle and SA series: one period sqrt(c^2 + v), one
    // year sqrt(v + mq (mq c)^2), the present year the mq - p newest.
    EXPECT_NEAR(r.fse[0][1], k * std::sqrt(ct * ct + f.vt), 1e-9);
    EXPECT_NEAR(r.fse[0][2], k * std::sqrt(cs * cs + f.vs), 1e-9);
    EXPECT_NEAR(r.fse[1][1], k * std::sqrt(f.vt + mq * std::pow(mq * ct, 2)), 1e-9);
    EXPECT_NEAR(r.fse[2][2], k * std::sqrt(f.vs + (mq - c.p) * std::pow(mq * cs, 2)), 1e-9);
    // Table 5.4 (fractions, before any factor 100): total sigma^2 (2 V (1
    // - r) - sum of w(ncw - j)^2, j < mq), revision sigma^2 v.
    double sw = 0.0;
    for (int j = 0; j < 12; ++j) sw += std::pow(ct * (Fix::NCW - j), 2);
    const double tot = f.sd * f.sd * (2 * 3.0 * 0.5 - sw);
    EXPECT_NEAR(r.t54[4], tot, 1e-15);
    EXPECT_NEAR(r.t54[2], f.sd * f.sd * f.vt, 1e-15);
    EXPECT_NEAR(r.t54[0], tot - f.sd * f.sd * f.vt, 1e-15);
  }
}

TEST_F(Growth, ScalesAndClamps) {
  // Table 5.1 with M = 6.3 (a final variance of 10^6.3): everything times
  // 10^-4.  A total of table 5.4 below 0: printed 0.000 with its deviation,
  // the final keeping its negative value.
  Fix f;
  f.vttc0 = 0.01;  // 2 V (1 - r) = 0.01, far below the squared weights
  const double big = std::pow(10.0, 6.3);
  Grwin a = f.make();
  f.sgrtc.back() = std::sqrt(big);
  Grwres r;
  prgrth(a, &r);
  const auto l = out();
  EXPECT_GE(find(l, "        (X  1.0D-4)"), 0);
  EXPECT_GE(find(l, trim("        FINAL ESTIMATION ERROR" + std::string(9, ' ') +
                         fmtstr("(f9.3)", big * 1e-4) + std::string(5, ' ') +
                         fmtstr("(f9.3)", 0.81e-4))),
            0);
  EXPECT_LT(r.t54[0], 0.0);
  EXPECT_EQ(r.t54[4], 0.0);
  EXPECT_EQ(r.t54[6], 0.0);
  const int t = find(l, "      TABLE 5.4 ESTIMATION ERROR VARIANCE :");
  ASSERT_GE(t, 0);
  bool zero = false, negfin = false;
  for (int i = t; i < int(l.size()) && i < t + 20; ++i) {
    const std::string& x = l[std::size_t(i)];
    if (x.rfind("        TOTAL ESTIMATION ERROR", 0) == 0)
      zero = x.substr(34 + 8, 9) == "    0.000";
    if (x.rfind("        FINAL ESTIMATION ERROR", 0) == 0) negfin = x.find('-') != std::string::npos;
  }
  EXPECT_TRUE(zero);
  EXPECT_TRUE(negfin);
}

TEST_F(Growth, AnnualVarianceScale) {
  // Table 5.4 from the finite-sample variances (unscaled): all below 0.01
  // with the largest 0.0042 gives 10^2; values above 10^4 a negative
  // scale, written with the digits it needs.
  struct Case {
    double v[6];
    const char* line;
  } cases[] = {
      {{0.0042, 0.003, 0.001, 0.002, 0.0042, 0.004}, "        (X  1.0D2)"},
      {{2.0e6, 3.0, 1.0, 2.0, 2.0e6, 5.0}, "        (X  1.0D-4)"},
      {{2.0e12, 3.0, 1.0, 2.0, 2.0e12, 5.0}, "        (X  1.0D-10)"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line);
    SetUp();
    for (int i = 0; i < 6; ++i) fsdgrw.r1s[std::size_t(i + 1)] = c.v[i];
    Fix f;
    f.finite = true;
    const Grwres r = run(f);
    for (int i = 0; i < 6; ++i) EXPECT_EQ(r.t54[i], c.v[i]);
    const auto l = out();
    const int t = find(l, "      TABLE 5.4 ESTIMATION ERROR VARIANCE :");
    EXPECT_EQ(find(l, c.line, t), t + 4);
  }
}

TEST_F(Growth, FiniteSampleRows) {
  // With finite-sample errors for the ten most recent periods, table 5.2
  // shows those ten, their errors times 100 (logs).
  for (int j = 1; j <= 10; ++j) {
    fsdgrw.s11t[std::size_t(j)] = 0.001 * j;
    fsdgrw.s11sa[std::size_t(j)] = 0.002 * j;
  }
  fsdgrw.k1 = 10;
  fsdgrw.k2 = 5;
  Fix f;
  f.finite = true;
  run(f);
  const auto l = out();
  const auto r = rows(l, find(l, "      TABLE 5.2 PERIOD-TO-PERIOD RATE T(1,1) FOR THE MOST RECENT PERIODS"));
  ASSERT_EQ(r.size(), 10u);
  auto g11 = [](double v) { return fmtstr("(g11.3)", v); };
  EXPECT_EQ(r[9], trim("     JUL-1997     " + g11(1.0) + std::string(14, ' ') + g11(0.5) + "   " +
                       g11(0.1 * 10) + std::string(9, ' ') + g11(2.0) + "   " + g11(0.2 * 10)));
  EXPECT_EQ(rows(l, find(l, "      TABLE 5.5 INTERANNUAL RATE OF GROWTH :")).size(), 5u);
}

TEST_F(Growth, OutputLevels) {
  // out 1: nothing printed, fields 33, 34 stored, the file without its
  // present-annual line.  Two periods a year: no table 5.6, fields 35 to
  // 37 untouched, no present-annual line.
  struct Case {
    int mq, out;
    bool printed;
    std::size_t nfile;
  } cases[] = {{12, 1, false, 16}, {12, 0, true, 19}, {2, 0, true, 16}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.mq * 10 + c.out);
    SetUp();
    vssum.grytc = vssum.grysa = vssum.colx = -5.0;
    Fix f;
    f.mq = c.mq;
    f.out = c.out;
    run(f);
    EXPECT_EQ(!prt->text().empty(), c.printed);
    EXPECT_EQ(file().size(), c.nfile);
    EXPECT_EQ(find(file(), "        (centered)") >= 0, c.mq == 12 && c.out == 0);
    EXPECT_GT(vssum.gr1tc, 0.0);
    EXPECT_EQ(vssum.colx == -5.0, c.mq == 2);
  }
}

TEST_F(Growth, LevelsTexts) {
  // In levels the rates are growths: the levels paragraph once, the
  // growth headings, no percent lines.
  Fix f;
  f.lam = 1;
  f.gx = 3;
  f.gt = 2;
  f.gs = 1;
  run(f);
  const auto l = out();
  EXPECT_EQ(std::count(l.begin(), l.end(),
                       "   SINCE THE SERIES IS MODELLED IN LEVELS AND ITS DECOMPOSITION IS ADDITIVE, THE"),
            1);
  EXPECT_GE(find(l, "   \"RATES OF GROWTH\" ARE SIMPLY DENOTED \"GROWTH\" OF THE SERIES IN QUESTION."), 0);
  EXPECT_GE(find(l, "      TABLE 5.2 PERIOD-TO-PERIOD GROWTH T(1,1) FOR THE MOST RECENT PERIODS"), 0);
  EXPECT_GE(find(l, "                                With associated SE."), 0);
  EXPECT_GE(find(l, "      TABLE 5.3 ACCUMULATED GROWTH DURING THE PRESENT YEAR"), 0);
  EXPECT_GE(find(l, "    C. ANNUAL GROWTH T(1,MQ)"), 0);
  EXPECT_GE(find(l, "      TABLE 5.6 PRESENT ANNUAL GROWTH :"), 0);
  EXPECT_LT(find(l, "        In Percent points."), 0);
  EXPECT_LT(find(l, "   IN PERCENT POINTS AS"), 0);
}

TEST_F(Growth, Grwrat) {
  // grwrat's limit by period and the count it leaves.
  struct Case {
    int mq, n, lag, ng;
  } cases[] = {{12, 100, 1, 36}, {12, 100, 12, 25}, {6, 100, 6, 13}, {4, 10, 4, 6},
               {3, 100, 3, 6},   {12, 5, 12, -7}};
  Vec x(101);
  for (int i = 1; i <= 100; ++i) x[std::size_t(i)] = i * i;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.mq * 1000 + c.n);
    Vec g(PGRW + 1, -1.0);
    int ng = 0;
    grwrat(x.data(), c.n, g.data(), ng, c.mq, 1, c.lag);
    EXPECT_EQ(ng, c.ng);
    if (ng >= 1) {
      EXPECT_EQ(g[1], double(c.n * c.n - (c.n - c.lag) * (c.n - c.lag)));
      EXPECT_EQ(g[std::size_t(ng)], double(std::pow(c.n + 1 - ng, 2) - std::pow(c.n + 1 - ng - c.lag, 2)));
    }
  }
}

}  // namespace
