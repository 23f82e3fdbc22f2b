/*
** The forcing stage of a series the host did not preadjust: the columns
** it prepares for the component table file (neutral calendar, the
** irregular's forecasts, the split's columns in levels), the forcing of
** the SA series' yearly totals to the series' (checked by the totals
** themselves), and the series' forecasts in levels that follow in every
** case.
*/
#include <cmath>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "capture.h"
#include "records/frcopt.h"
#include "vorne/findec.h"
#include "vorne/sxhand.h"
#include "vorne/sxlvl.h"
#include "vorne/vrnpar.h"
#include "vorne/vrnstr.h"
#include "vorne/vrntxt.h"

namespace {

using namespace hv;

std::vector<std::string> lines(const std::string& s) {
  std::vector<std::string> v;
  std::istringstream in(s);
  for (std::string l; std::getline(in, l);) v.push_back(l);
  return v;
}

std::vector<double> values(const std::string& row) {
  std::istringstream in(row.substr(7));
  std::vector<double> v;
  for (double x; in >> x;) v.push_back(x);
  return v;
}

class Sxfrcg : public ::testing::Test {
 protected:
  static constexpr int NZ = 36, FH = 24, N = NZ + FH;
  void SetUp() override {
    vrnrst();
    vrnpar = Vrnpar{};
    frcopt = Frcopt{};
    vrnpar.zindo = 0;
    vrnstr.nz = NZ, vrnstr.nyer = 2000, vrnstr.nper = 1;
    vrnstr.prtunt = rep.unit();
    vrnstr.inhost = true;
    codes("xo,n,cal,u,pa,cy,ltp");
  }
  void TearDown() override {
    vrnrst();
    vrnpar = Vrnpar{};
    frcopt = Frcopt{};
  }
  void codes(const std::string& l) { tabcod(l + std::string(100 - l.size(), ' '), 100); }
  // A log (or levels) series with its components and split.
  void make(bool logs, int mq) {
    c.lam = logs ? 0 : 1;
    c.mq = mq, vrnpar.mq = mq;
    c.fh = FH;
    c.out = 1;
    Sxlvl& l = sxlvl;
    for (int t = 1; t <= N; ++t) {
      const double s = std::sin(2 * std::acos(-1.0) * t / mq);
      const double lv = 500.0 + 2.0 * t + 30.0 * s;
      x[t] = logs ? std::log(lv) : lv;
      l.tc[t] = 500.0 + 2.0 * t;
      l.se[t] = logs ? 100.0 * lv / l.tc[t] : 30.0 * s;
      l.sa[t] = logs ? lv / (l.se[t] / 100.0) : lv - l.se[t];
      l.ir[t] = logs ? 100.5 : 0.5;
      l.tr[t] = logs ? 100.0 : 0.0;
      sxhnd.lt[t] = logs ? std::log(l.tc[t]) : l.tc[t];
      sxhnd.cy[t] = logs ? 0.001 * t : 0.1 * t;
    }
    sxhnd.hpcycle = 1;
    c.x = x;
  }
  Sxctx c;
  double x[N + 1]{};
  hvtest::Capture rep{43};
};

TEST_F(Sxfrcg, TableColumnsInLogs) {
  make(true, 12);
  hvtest::Capture tbs(VUTBS);
  sxfrcg(c);
  const auto l = lines(tbs.text());
  ASSERT_EQ(l.size(), 2u + N);
  EXPECT_EQ(l[1].substr(0, 22), "  DATE           Serie");
  for (int t = 1; t <= N; ++t) {
    SCOPED_TRACE(t);
    const auto v = values(l[static_cast<std::size_t>(t + 1)]);
    ASSERT_EQ(v.size(), 7u);
    EXPECT_NEAR(v[0], std::exp(x[t]), 1e-7 * std::exp(x[t]));
    EXPECT_NEAR(v[1], sxlvl.sa[t], 1e-7 * sxlvl.sa[t]);  // nothing forced
    EXPECT_EQ(v[2], 100.0);                               // calendar: the factor 1
    EXPECT_EQ(v[3], t <= NZ ? 100.5 : 100.0);             // the irregular's forecasts 100
    EXPECT_EQ(v[4], 100.0);                               // preadjustment: none
    const double cy = t <= NZ + FH / 2 ? 100.0 * std::exp(0.001 * t) : 0.0;
    const double lt = t <= NZ + FH / 2 ? sxlvl.tc[t] : 0.0;
    EXPECT_NEAR(v[5], cy, 1e-7 * cy);
    EXPECT_NEAR(v[6], lt, 1e-7 * lt);
  }
  // The series in levels over the observations and forecasts.
  for (int t = 1; t <= N; ++t) EXPECT_NEAR(fdres.ofc[static_cast<std::size_t>(t)], std::exp(x[t]), 1e-9 * std::exp(x[t]));
}

TEST_F(Sxfrcg, LevelsCalendarIsZero) {
  make(false, 4);
  codes("cal,u");
  hvtest::Capture tbs(VUTBS);
  sxfrcg(c);
  const auto l = lines(tbs.text());
  ASSERT_EQ(l.size(), 2u + N);
  for (int t = 1; t <= N; ++t) {
    const auto v = values(l[static_cast<std::size_t>(t + 1)]);
    EXPECT_EQ(v[0], 0.0);
    EXPECT_EQ(v[1], 0.5);  // levels: the irregular as it is
  }
  EXPECT_EQ(fdres.ofc[N], x[N]);
}

TEST_F(Sxfrcg, ForcesTheYearlyTotalsOfTheSeries) {
  struct Case {
    int mq;
    double brol, rho;  // rho -1: no forcing
    int out;           // 1: forced all the same, not printed
  } cases[] = {{12, 1.0, 0.9, 0}, {4, 1.0, 0.729, 0}, {12, 0.5, 0.5, 0}, {6, 1.0, -1.0, 0}, {12, 1.0, 0.9, 1}};
  for (const Case& k : cases) {
    SCOPED_TRACE(k.mq);
    SetUp();
    make(true, k.mq);
    vrnpar.bcmark = 1;
    vrnpar.brol = k.brol;
    c.out = k.out;
    const std::size_t before = rep.text().size();
    hvtest::Capture tbs(VUTBS);
    sxfrcg(c);
    const std::string text = rep.text().substr(before);
    if (k.rho < 0) {
      EXPECT_FALSE(fdres.forced);
      EXPECT_EQ(text.find("REVISED YEARLY"), std::string::npos);
      TearDown();
      continue;
    }
    ASSERT_TRUE(fdres.forced);
    EXPECT_DOUBLE_EQ(frcopt.frcrho, k.rho);
    EXPECT_EQ(text.find("  FINAL SA SERIES WITH REVISED YEARLY\n") != std::string::npos, k.out == 0);
    for (int y = 0; (y + 1) * k.mq <= N; ++y) {
      double sr = 0.0, st = 0.0;
      for (int t = y * k.mq + 1; t <= (y + 1) * k.mq; ++t) sr += fdres.ra[static_cast<std::size_t>(t)], st += std::exp(x[t]);
      EXPECT_NEAR(sr, st, 1e-7 * st) << y;
    }
    TearDown();
  }
}

TEST_F(Sxfrcg, WithoutTheTableFileOnlyTheForecastsInLevels) {
  make(true, 12);
  vrnpar.bcmark = 1;
  vrnstr.inhost = false;
  hvtest::Capture tbs(VUTBS);
  sxfrcg(c);
  EXPECT_EQ(tbs.text(), "");
  EXPECT_FALSE(fdres.forced);
  EXPECT_NEAR(fdres.ofc[NZ + 1], std::exp(x[NZ + 1]), 1e-9 * std::exp(x[NZ + 1]));
  // A preadjusted series passes through: the final decomposition does it.
  fdrst();
  vrnpar.zindo = 1;
  vrnstr.inhost = true;
  sxfrcg(c);
  EXPECT_EQ(tbs.text(), "");
  EXPECT_EQ(fdres.ofc[NZ + 1], 0.0);
}

}  // namespace
