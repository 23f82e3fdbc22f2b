// The irregular-component regression driver on an irregular made of a
// known trading-day effect: with daily weights w the multiplicative
// irregular of month t is sum_d w_d n_d(t) / L*(t) (n_d the count of
// weekday d, L* the leap-year-corrected length), which the six
// trading-day contrasts with coefficients w - 1 fit exactly (closed form:
// sum_d (w_d - 1) n_d = sum_{d<7} (w_d - 1)(n_d - n_7) when the weights
// sum to 7); the additive one is sum_d b_d n_d with b summing to 0.  The
// calendar here counts weekdays by Sakamoto's rule, independent of the
// program's month types.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <string>
#include <vector>

#include "core/runrec.h"
#include "core/strlst.h"
#include "hvlimits.h"
#include "output/tblcat.h"
#include "output/tblprt.h"
#include "records/adjopt.h"
#include "records/mastat.h"
#include "records/optrec.h"
#include "records/rgmodel.h"
#include "records/serarr.h"
#include "records/serspn.h"
#include "tessel/calmon.h"
#include "tessel/xrgreg.h"
#include "xrgfix.h"

namespace {

using namespace hv;

int weekday(int y, int m, int d) {  // 0 Sunday .. 6 Saturday
  static constexpr int t[12] = {0, 3, 2, 5, 0, 3, 5, 1, 4, 6, 2, 4};
  if (m < 3) y -= 1;
  return (y + y / 4 - y / 100 + y / 400 + t[m - 1] + d) % 7;
}
bool leap(int y) { return (y % 4 == 0 && y % 100 != 0) || y % 400 == 0; }
int mdays(int y, int m) {
  static constexpr int n[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  return n[m - 1] + (m == 2 && leap(y) ? 1 : 0);
}
// sum_d v_d n_d over month t (t = 1 is 2000.Jan), v Monday .. Sunday.
double daysum(int t, const std::array<double, 7>& v) {
  const int y = 2000 + (t - 1) / 12, m = (t - 1) % 12 + 1;
  double s = 0.0;
  for (int d = 1; d <= mdays(y, m); ++d) s += v[static_cast<std::size_t>((weekday(y, m, d) + 6) % 7)];
  return s;
}
double lstar(int t) {
  const int y = 2000 + (t - 1) / 12, m = (t - 1) % 12 + 1;
  return m == 2 ? 28.25 : mdays(y, m);
}

constexpr int NOBS = 120, NEXT = 132;  // ten years and the year of factors after them

class Tesselmdl : public xrgfix::XrgTest {
 protected:
  void SetUp() override {
    XrgTest::SetUp();
    Rgmdsc& m = rgmdsc;
    m.mspbeg = {2000, 1};
    m.mspend = {2009, 12};
    m.nspobs = NOBS;
    group("Trading Day", 4, {{"Mon"}, {"Tue"}, {"Wed"}, {"Thu"}, {"Fri"}, {"Sat"}});
    m.regset = 0;
    extpos = {1, 1, NOBS, NOBS};
    sermap.speriod = 12;
    sermap.yrpos1 = 2000;
    sermap.ybeg = {2000, 1};
    // The layout of the printed factor tables, as the run's input check
    // sets it for a monthly series of factors.
    bool ok = true;
    tfmts(12, 1, 200.0, 50.0, 0, false, ok);
    serspn.nfcst = 0;
    serspn.nbcst = 0;
    rgmbak.nfcst = 12;
    trnopt.trnfun = 4;
    trnopt.trnpow = 1.0;
    xrgopt = Xrgopt{};
    xrgopt.xregst = XRGSPC;
    xrgopt.xspbeg = m.mspbeg;
    xrgopt.xspend = m.mspend;
    xrgopt.xhastd = xrgopt.xtdadj = true;
    runctl.dglvl = 1;
    runctl.udgopn = true;
    mntype(12, 1, {2000, 1}, 1, NEXT + 12, 0, XRGSPC, 0, 0, 0, 0);
    serarr.xtdf.fill(1.0);
    serarr.xcaf.fill(1.0);
  }
  void TearDown() override {
    xrgopt = Xrgopt{};
    mntarr = Mntarr{};
    runctl.dglvl = 0;
    runctl.udgopn = false;
    XrgTest::TearDown();
  }
  // The irregular of the weights w in mode 0 or the effects b in mode 1.
  void make(int mode, const std::array<double, 7>& v) {
    irr.fill(0.0);
    for (int t = 1; t <= NEXT; ++t)
      irr[static_cast<std::size_t>(t)] = mode == 1 ? daysum(t, v) : daysum(t, v) / lstar(t);
  }
  std::array<double, PLEN + 1> irr{};
};

TEST_F(Tesselmdl, ExactFitGivesTheDailyWeightsAndFactors) {
  struct Case {
    const char* what;
    int mode;
    std::array<double, 7> v;  // weights (mode 0) or effects (mode 1)
    double sum;               // what the seven daily weights add to
  } cases[] = {
      {"multiplicative", 0, {1.2, 1.2, 1.2, 1.2, 1.2, 1.5, -0.5}, 7.0},
      {"additive", 1, {0.2, 0.2, 0.2, 0.2, 0.2, 0.5, -1.5}, 0.0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    make(c.mode, c.v);
    const auto irr0 = irr;
    int mode = c.mode, ptd = 0;
    tesselmdl(irr.data(), mode, c.mode, false, 3, ptd, false);
    ASSERT_FALSE(runctl.errflg);
    EXPECT_EQ(mode, c.mode);
    double s = 0.0;
    for (int d = 1; d <= 7; ++d) {
      EXPECT_NEAR(xrgopt.dwt[static_cast<std::size_t>(d)], c.v[static_cast<std::size_t>(d - 1)], 1e-9) << d;
      s += xrgopt.dwt[static_cast<std::size_t>(d)];
    }
    EXPECT_NEAR(s, c.sum, 1e-9);
    // C 16 holds those factors, a year past the data too; the irregular
    // left is neutral.
    for (int t = 1; t <= NEXT; ++t) {
      EXPECT_NEAR(serarr.xtdf[static_cast<std::size_t>(t)], irr0[static_cast<std::size_t>(t)], 1e-9) << t;
      if (t <= NOBS) {
        EXPECT_NEAR(irr[static_cast<std::size_t>(t)], c.mode == 1 ? 0.0 : 1.0, 1e-9) << t;
      }
    }
    EXPECT_EQ(rgmdsc.mspend.year, 2009);  // the span given back
    EXPECT_EQ(rgmdsc.nspobs, NOBS);
    // rebuild the store's regression part for the next case
    rgmnum.regcof.fill(DNOTST);
  }
  const std::string u = udg.text();
  EXPECT_NE(u.find("tesseltdwt:       1.2000000       1.2000000       1.2000000       1.2000000"
                   "       1.2000000       1.5000000      -0.5000000\n"),
            std::string::npos)
      << u;
  EXPECT_NE(u.find("nfinalxreg:   1\nfinalxreg01: Trading Day\n"), std::string::npos) << u;
}

// reweight=yes: the negative Sunday weight becomes 0 and the free weights
// are scaled by 7 / 7.5 so that the week sums to 7; the NOTE gives the
// parameters the factors were made from.  With every column fixed there
// is no free weight to scale: the run ends.
TEST_F(Tesselmdl, ReweightingANegativeSundayWeight) {
  make(0, {1.2, 1.2, 1.2, 1.2, 1.2, 1.5, -0.5});
  xrgopt.xrewgt = true;
  tblflg.prttab[222] = true;  // C 15, so that the NOTE is printed
  int mode = 0, ptd = 0;
  tesselmdl(irr.data(), mode, 0, false, 3, ptd, false);
  ASSERT_FALSE(runctl.errflg);
  const std::array<double, 8> want{0, 1.12, 1.12, 1.12, 1.12, 1.12, 1.4, 0.0};
  for (std::size_t d = 1; d <= 7; ++d) EXPECT_NEAR(xrgopt.dwt[d], want[d], 1e-9) << d;
  EXPECT_NE(udg.text().find("tesseltdwt2:       1.1200000       1.1200000       1.1200000"),
            std::string::npos)
      << udg.text();
  const std::string o = out.text();
  EXPECT_NE(o.find(" NOTE: At least one of the parameter estimates above yields a negative\n"
                   "       daily weight for the C 16 table."),
            std::string::npos)
      << o;
  EXPECT_NE(o.find("   0.1200   0.1200   0.1200   0.1200   0.1200   0.4000  -1.0000"), std::string::npos)
      << o;
  // The factors follow the new weights: sum_d w'_d n_d / L*.
  for (int t = 1; t <= NEXT; ++t)
    EXPECT_NEAR(serarr.xtdf[static_cast<std::size_t>(t)],
                daysum(t, {1.12, 1.12, 1.12, 1.12, 1.12, 1.4, 0.0}) / lstar(t), 1e-9)
        << t;
  tblflg.prttab[222] = false;
}

TEST_F(Tesselmdl, NoFreeWeightToReweightEndsTheRun) {
  make(0, {1.2, 1.2, 1.2, 1.2, 1.2, 1.5, -0.5});
  xrgopt.xrewgt = true;
  for (std::size_t j = 1; j <= 6; ++j) {
    rgmdsc.colfix[j] = true;
    rgmnum.regcof[j] = j == 6 ? 0.5 : 0.2;
  }
  rgmdsc.regset = 3;
  int mode = 0, ptd = 0;
  tesselmdl(irr.data(), mode, 0, false, 3, ptd, false);
  EXPECT_TRUE(runctl.errflg);
  EXPECT_NE(err.text().find(" ERROR: Cannot generate factor necessary to reweight trading day\n"
                            "        daily weights - none of the unfixed daily weights are greater\n"
                            "       than zero."),
            std::string::npos)
      << err.text();
  runctl.errflg = false;
}

// The AICC of an ordinary least-squares fit of y on the columns of x
// (none for the model without regressors), computed here by the normal
// equations: loglik = -(ln(2 pi s2) + 1) n / 2 with s2 = RSS / n, p the
// coefficients and the variance, aicc = -2 (loglik - p n / (n - p - 1)).
double ols_aicc(const std::vector<std::vector<double>>& x, const std::vector<double>& y) {
  const std::size_t n = y.size(), k = x.size();
  std::vector<std::vector<double>> a(k, std::vector<double>(k + 1, 0.0));
  for (std::size_t i = 0; i < k; ++i) {
    for (std::size_t j = 0; j < k; ++j)
      for (std::size_t t = 0; t < n; ++t) a[i][j] += x[i][t] * x[j][t];
    for (std::size_t t = 0; t < n; ++t) a[i][k] += x[i][t] * y[t];
  }
  for (std::size_t c = 0; c < k; ++c)
    for (std::size_t i = 0; i < k; ++i) {
      if (i == c) continue;
      const double f = a[i][c] / a[c][c];
      for (std::size_t j = c; j <= k; ++j) a[i][j] -= f * a[c][j];
    }
  double rss = 0.0;
  for (std::size_t t = 0; t < n; ++t) {
    double e = y[t];
    for (std::size_t i = 0; i < k; ++i) e -= a[i][k] / a[i][i] * x[i][t];
    rss += e * e;
  }
  const double dn = static_cast<double>(n), p = static_cast<double>(k + 1);
  const double ll = -(std::log(6.28318530717958 * rss / dn) + 1.0) * dn / 2.0;
  return -2.0 * (ll - p * dn / (dn - p - 1.0));
}

// aictest=td in the B pass, on a trading-day irregular with a small
// disturbance: the model with the regressors added is kept, its AICC the
// least-squares AICC of y = I L* - L on the six contrasts less 2 sum ln L*
// (2 x 409.83794 over ten monthly years); without them y = I - 1.  With
// aicdiff above the difference they are dropped: the NOTE, the neutral end
// and the keys say so.
TEST_F(Tesselmdl, TradingDayAicTest) {
  make(0, {1.2, 1.2, 1.2, 1.2, 1.2, 1.5, -0.5});
  for (int t = 1; t <= NEXT; ++t) irr[static_cast<std::size_t>(t)] *= 1.0 + 0.002 * std::sin(1.7 * t);
  std::vector<std::vector<double>> x(6, std::vector<double>(NOBS));
  std::vector<double> ywith(NOBS), ynone(NOBS);
  double sl = 0.0;
  for (int t = 1; t <= NOBS; ++t) {
    for (int d = 0; d < 6; ++d) {
      std::array<double, 7> e{};
      e[static_cast<std::size_t>(d)] = 1.0;
      e[6] = -1.0;
      x[static_cast<std::size_t>(d)][static_cast<std::size_t>(t - 1)] = daysum(t, e);
    }
    const double i = irr[static_cast<std::size_t>(t)];
    ywith[static_cast<std::size_t>(t - 1)] = i * lstar(t) - daysum(t, {1, 1, 1, 1, 1, 1, 1});
    ynone[static_cast<std::size_t>(t - 1)] = i - 1.0;
    sl += std::log(lstar(t));
  }
  EXPECT_NEAR(2.0 * sl, 819.6759, 5e-5);
  const double with = ols_aicc(x, ywith) - 2.0 * sl, none = ols_aicc({}, ynone);
  ASSERT_GT(none, with);
  struct Case {
    double aicdiff;
    bool kept;
  } cases[] = {{0.0, true}, {none - with + 1.0, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.aicdiff);
    // The model starts without trading day: the B pass adds it to test.
    rgmdsc = Rgmdsc{};
    rgmdsc.mspbeg = {2000, 1};
    rgmdsc.mspend = {2009, 12};
    rgmdsc.nspobs = NOBS;
    xrgopt.xaictd = 1;
    xrgopt.xaicdf = c.aicdiff;
    xrgopt.xtdadj = false;
    xrgopt.xhastd = true;
    tblflg.prttab[239] = true;
    tblflg.savtab[224] = true;
    const std::size_t u0 = udg.text().size(), o0 = out.text().size(), e0 = err.text().size();
    auto i2 = irr;
    int mode = 0, ptd = 0;
    tesselmdl(i2.data(), mode, 0, false, 2, ptd, false);
    ASSERT_FALSE(runctl.errflg);
    const std::string u = udg.text().substr(u0), o = out.text().substr(o0), e = err.text().substr(e0);
    const auto key = [&](const std::string& k) { return std::stod(u.substr(u.find(k) + k.size())); };
    EXPECT_NEAR(key("aictest.xtd.aicc.td: "), with, 1e-6) << u;
    EXPECT_NEAR(key("aictest.xtd.aicc.notd: "), none, 1e-6) << u;
    EXPECT_NE(u.find("aictest.xtd.reg: td\n"), std::string::npos) << u;
    EXPECT_NE(u.find(c.kept ? "aictest.xtd: yes\n" : "aictest.xtd: no\n"), std::string::npos) << u;
    EXPECT_EQ(xrgopt.xaictd, 0);
    EXPECT_NE(o.find(c.kept ? "prefers model with td   *****" : "prefers model without td   *****"),
              std::string::npos)
        << o;
    const std::string note = " NOTE: Because of the AIC test result, Halvorix-Vornes has removed any trading day,";
    EXPECT_EQ(e.find(note) != std::string::npos, !c.kept) << e;
    EXPECT_EQ(o.find(note) != std::string::npos, !c.kept) << o;
    if (c.kept) {
      EXPECT_GT(xrgopt.tdgrp, 0);
      EXPECT_TRUE(xrgopt.xtdadj);
    } else {
      EXPECT_EQ(xrgopt.tdgrp, 0);
      EXPECT_FALSE(xrgopt.xtdadj);
      EXPECT_NE(u.find("nfinalxreg:   1\nfinalxreg01: none\n"), std::string::npos) << u;
    }
    tblflg.prttab[239] = false;
    tblflg.savtab[224] = false;
  }
}

// In the additive mode the model with trading day of the test also
// carries a leap-year regressor.
TEST_F(Tesselmdl, AdditiveTradingDayTestAddsLeapYear) {
  make(1, {0.2, 0.2, 0.2, 0.2, 0.2, 0.5, -1.5});
  for (int t = 1; t <= NEXT; ++t) irr[static_cast<std::size_t>(t)] += 0.01 * std::sin(1.7 * t);
  rgmdsc = Rgmdsc{};
  rgmdsc.mspbeg = {2000, 1};
  rgmdsc.mspend = {2009, 12};
  rgmdsc.nspobs = NOBS;
  xrgopt.xaictd = 1;
  xrgopt.xtdadj = false;
  int mode = 1, ptd = 0;
  tesselmdl(irr.data(), mode, 1, false, 2, ptd, false);
  ASSERT_FALSE(runctl.errflg);
  EXPECT_NE(udg.text().find("aictest.xtd: yes\n"), std::string::npos) << udg.text();
  const Rgmdsc& m = rgmdsc;
  EXPECT_GT(fndnam(false, m.gttchr, m.gttptr.data(), 1, m.ngttl, "Leap Year"), 0);
  EXPECT_GT(fndnam(false, m.gttchr, m.gttptr.data(), 1, m.ngttl, "Trading Day"), 0);
}

}  // namespace

namespace {

// The Easter window choice: the first window must beat no Easter by more
// than aicdiff, a later one only the chosen; equal AICCs keep no Easter; a
// failed fit (-999) is never chosen, and a failed fit without Easter
// keeps none (a failed AICC is no number to compare).
TEST(Easchs, WindowChoice) {
  struct Case {
    const char* what;
    std::array<double, 5> aicc;  // slot 1 no Easter, then windows 1, 8, 15
    double aicdiff;
    int want;
  } cases[] = {
      {"the example: 8 kept", {0, 100, 99, 97, 98}, 2.0, 8},
      {"aicdiff 0: 1 then 8", {0, 100, 99, 97, 98}, 0.0, 8},
      {"equal AICCs keep no Easter", {0, 100, 100, 100, 100}, 0.0, 0},
      {"a failed window is never chosen", {0, 100, -999.0, 99, 98}, 0.0, 15},
      {"failed without Easter: none", {0, -999.0, 90, 80, 70}, 0.0, 0},
      {"a failed window does not beat a number", {0, 100, 99, -999.0, -999.0}, 0.0, 1},
  };
  const std::array<int, 5> win{0, 0, 1, 8, 15};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(hv::easchs(c.aicc.data(), win.data(), 4, c.aicdiff), c.want);
  }
}

}  // namespace
