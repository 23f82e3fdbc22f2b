// The small report pieces and numerics of the signal extraction: the
// year-by-period tables with and without forecasts (scale lines, headers,
// row layout), the report head, the residual-seasonality verdict, the
// observation-count check, the allocation of the AR roots to the
// components and the Laurent products.
#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "capture.h"
#include "core/filpool.h"
#include "core/runrec.h"
#include "vorne/sxrpt.h"
#include "vorne/vrnpar.h"
#include "vorne/vrnstr.h"

namespace {

std::vector<std::string> split(const std::string& t) {
  std::vector<std::string> l;
  std::istringstream s(t);
  for (std::string x; std::getline(s, x);) l.push_back(x);
  return l;
}

std::string rtrim(std::string s) {
  while (!s.empty() && s.back() == ' ') s.pop_back();
  return s;
}

std::string f10(double v) {
  char b[32];
  std::snprintf(b, sizeof b, "%10.3f", v);
  return b;
}

class Table : public ::testing::Test {
 protected:
  void SetUp() override {
    hv::vrnrst();
    hv::vrnpar = hv::Vrnpar{};
    capture.reset();
    capture.emplace(48);
    hv::vrnstr.prtunt = capture->unit();
  }
  void TearDown() override {
    hv::vrnrst();
    hv::vrnpar = hv::Vrnpar{};
  }
  // Describe x(1..nz) of mq periods from (year, per).
  static void series(int nz, int mq, int year, int per) {
    hv::vrnstr.nz = nz;
    hv::vrnpar.mq = mq;
    hv::vrnstr.nyer = year;
    hv::vrnstr.nper = per;
  }
  std::vector<std::string> out() const {
    std::vector<std::string> l = split(cap.text());
    for (auto& s : l) s = rtrim(s);
    return l;
  }
  std::optional<hvtest::Capture> capture;  // afresh for every case
  struct Ref {
    std::optional<hvtest::Capture>& c;
    std::string text() const { return c->text(); }
    int unit() const { return c->unit(); }
  } cap{capture};
};

// The scale line and the factor every value is printed with.
TEST_F(Table, ScaleLines) {
  struct Case {
    double largest;
    const char* line;  // nullptr: none
    double factor;
  } cases[] = {
      {0.0034, "    X  10.0D-2", 100.0},
      {1.2e5, "    X  10.0D 3", 1e-3},
      {5e-8, "    X  10.0D-6", 1e6},
      {0.1, nullptr, 1.0},
      {9999.0, nullptr, 1.0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.largest);
    SetUp();
    std::vector<double> x(13, 0.0);
    for (int i = 1; i <= 12; ++i) x[static_cast<std::size_t>(i)] = c.largest * (i == 5 ? 1.0 : 0.5);
    series(12, 12, 1990, 1);
    hv::prytbl(x.data());
    const std::vector<std::string> l = out();
    ASSERT_GE(l.size(), 4u);
    std::size_t k = 0;
    if (c.line) {
      EXPECT_EQ(l[0], c.line);
      EXPECT_EQ(l[1], "");
      k = 2;
    }
    EXPECT_EQ(l[k], "");  // the header's empty line
    EXPECT_EQ(l[k + 1].substr(0, 5), " YEAR");
    std::string row = " 1990  ";
    for (int i = 1; i <= 12; ++i) row += f10(x[static_cast<std::size_t>(i)] * c.factor);
    EXPECT_EQ(l[k + 3], row);
  }
}

// The headers by the periods a year: the fixed ones end with an empty
// line, the one built at run time does not.
TEST_F(Table, Headers) {
  std::string months = " YEAR  ";
  for (const char* m : {"JAN", "FEB", "MAR", "APR", "MAY", "JUN", "JUL", "AUG", "SEP", "OCT", "NOV", "DEC"})
    months += std::string("      ") + m + " ";
  const std::string ord = "      1ST       2ND       3RD       4TH ";
  struct Case {
    int mq;
    std::string header;
    bool blank_after;
  } cases[] = {
      {12, months, true},
      {4, " YEAR  " + ord, false},
      {6, " YEAR  " + ord + "      5TH       6TH ", false},
      {3, "   YEAR     " + std::string("      1ST       2ND       3RD       1ST       2ND       3RD "), true},
      {2, "   YEAR     " + std::string("      1ST       2ND       1ST       2ND "), true},
      {1, "   YEAR     " + ord, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.mq);
    SetUp();
    std::vector<double> x(30, 1.0);
    series(c.mq, c.mq, 2000, 1);
    hv::prytbl(x.data());
    const std::vector<std::string> l = out();
    ASSERT_GE(l.size(), 3u);
    EXPECT_EQ(l[0], "");
    EXPECT_EQ(l[1], rtrim(c.header));
    EXPECT_EQ(l[2] == "", c.blank_after) << l[2];
  }
}

// A value that is not a finite number (a NaN, an infinity) prints no
// table: the overflow ERROR on the screen and the error file, counted from
// the first value, and the run's abort flag.
TEST_F(Table, NonFiniteValuesPrintNothing) {
  for (const double bad : {std::nan(""), HUGE_VAL, -HUGE_VAL}) {
    SetUp();
    hvtest::Capture scr(46), errf(47);
    hv::inirun();
    hv::filpool.scrunt = scr.unit();
    hv::iounit.errunt = errf.unit();
    std::vector<double> x(20, 1.0);
    x[3] = bad;
    series(12, 12, 1990, 1);
    hv::prytbl(x.data());
    EXPECT_TRUE(hv::runctl.errflg);
    EXPECT_EQ(cap.text(), "");
    const std::string want =
        " ERROR: The series of a table of the signal extraction overflowed: value 3 of 12 is not a finite number.\n";
    EXPECT_NE(scr.text().find(want), std::string::npos) << scr.text();
    EXPECT_NE(errf.text().find(want), std::string::npos) << errf.text();
    hv::inirun();
  }
}

TEST_F(Table, RowLayout) {
  // A quarterly series from the third quarter: 22 blanks after the year,
  // then the two values of that year.
  std::vector<double> x(20);
  for (int i = 1; i < 20; ++i) x[static_cast<std::size_t>(i)] = i;
  series(6, 4, 1990, 3);
  hv::prytbl(x.data());
  std::vector<std::string> l = out();
  ASSERT_EQ(l.size(), 4u);
  EXPECT_EQ(l[2], " 1990" + std::string(22, ' ') + f10(1) + f10(2));
  EXPECT_EQ(l[3], " 1991  " + f10(3) + f10(4) + f10(5) + f10(6));

  // Ten annual values: rows of four years, the last one of two.
  SetUp();
  series(10, 1, 1980, 1);
  hv::prytbl(x.data());
  l = out();
  ASSERT_EQ(l.size(), 6u);
  EXPECT_EQ(l[3], " 1980-1983  " + f10(1) + f10(2) + f10(3) + f10(4));
  EXPECT_EQ(l[4], " 1984-1987  " + f10(5) + f10(6) + f10(7) + f10(8));
  EXPECT_EQ(l[5], " 1988-1991  " + f10(9) + f10(10));

  // A start period of 0 counts as 1, one above mq as mq; the stored one
  // stays.
  for (int per : {0, 7}) {
    SetUp();
    series(2, 4, 1990, per);
    hv::prytbl(x.data());
    l = out();
    if (per == 0) {
      ASSERT_EQ(l.size(), 3u);
      EXPECT_EQ(l[2], " 1990  " + f10(1) + f10(2));
    } else {
      ASSERT_EQ(l.size(), 4u);
      EXPECT_EQ(l[2], " 1990" + std::string(32, ' ') + f10(1));
      EXPECT_EQ(l[3], " 1991  " + f10(2));
    }
    EXPECT_EQ(hv::vrnstr.nper, per);
  }
}

TEST_F(Table, WithForecasts) {
  // A monthly series ending in June with 12 forecasts: the first forecast
  // row is the last observation's year, from July.
  std::vector<double> x(60);
  for (int i = 1; i < 60; ++i) x[static_cast<std::size_t>(i)] = i;
  series(18, 12, 1990, 1);
  hv::prtbyr(x.data(), 12);
  std::vector<std::string> l = out();
  ASSERT_EQ(l.size(), 8u);
  EXPECT_EQ(l[4], " 1991  " + f10(13) + f10(14) + f10(15) + f10(16) + f10(17) + f10(18));
  EXPECT_EQ(l[5], " FORECAST :");
  EXPECT_EQ(l[6], " 1991" + std::string(62, ' ') + f10(19) + f10(20) + f10(21) + f10(22) + f10(23) + f10(24));
  EXPECT_EQ(l[7], " 1992  " + f10(25) + f10(26) + f10(27) + f10(28) + f10(29) + f10(30));

  // Ending in December: the forecasts start the next year under JAN.
  SetUp();
  series(12, 12, 1990, 1);
  hv::prtbyr(x.data(), 2);
  l = out();
  ASSERT_EQ(l.size(), 6u);
  EXPECT_EQ(l[5], " 1991  " + f10(13) + f10(14));

  // A forecast above 10000 scales the observation table too.
  SetUp();
  std::vector<double> y(20, 50.0);
  y[14] = 2.0e4;
  series(12, 12, 1990, 1);
  hv::prtbyr(y.data(), 2);
  l = out();
  EXPECT_EQ(l[0], "    X  10.0D 2");
  EXPECT_EQ(l[5], " 1990  " + std::string() + [] {
    std::string s;
    for (int i = 0; i < 12; ++i) s += f10(0.5);
    return s;
  }());

  // No forecasts: the line, then the year of a last observation inside
  // its year with no values.
  SetUp();
  series(18, 12, 1990, 1);
  hv::prtbyr(x.data(), 0);
  l = out();
  EXPECT_EQ(l[5], " FORECAST :");
  ASSERT_EQ(l.size(), 7u);
  EXPECT_EQ(l[6], " 1991");
  SetUp();
  series(12, 12, 1990, 1);
  hv::prtbyr(x.data(), 0);
  l = out();
  EXPECT_EQ(l.back(), " FORECAST :");

  // Ten annual observations and four forecasts: the forecast row starts
  // ten years on.
  SetUp();
  series(10, 1, 1980, 1);
  hv::prtbyr(x.data(), 4);
  l = out();
  ASSERT_EQ(l.size(), 8u);
  EXPECT_EQ(l[5], " 1988-1991  " + f10(9) + f10(10));
  EXPECT_EQ(l[7], " 1990-1993  " + f10(11) + f10(12) + f10(13) + f10(14));
}

TEST_F(Table, ReportHead) {
  hv::prhead(1, "Retail sales", 0, 1);
  std::vector<std::string> l = split(cap.text());
  ASSERT_EQ(l.size(), 6u);  // "(///)": four empty records
  EXPECT_EQ(l[0] + l[1] + l[2] + l[3], "");
  EXPECT_EQ(l[4], " SERIES TITLE: Retail sales" + std::string(68, ' '));
  EXPECT_EQ(rtrim(l[5]), " PREADJUSTED WITH regARIMA :  YES");
  EXPECT_EQ(l[5].size(), 110u);
  SetUp();
  hv::prhead(0, "T", 0, 2);
  l = split(cap.text());
  ASSERT_EQ(l.size(), 2u);
  EXPECT_EQ(rtrim(l[1]), " PREADJUSTED WITH regARIMA :  NO");
  SetUp();
  hv::prhead(1, "T", 1, 1);
  EXPECT_EQ(cap.text(), "");
}

TEST_F(Table, ResidualSeasonalityVerdict) {
  struct Case {
    int level, acf, np, spec;
    const char* flags[3];
    const char* verdict;
  } cases[] = {
      {3, 1, 1, 1, {"YES", "YES", "YES"}, " Residual seasonality detected in seasonally adjusted series"},
      {2, 1, 0, 1, {"YES", "NO", "YES"}, " Residual seasonality detected in seasonally adjusted series"},
      {1, 0, 0, 0, {"NO", "NO", "NO"}, " Mild evidence of residual seasonality detected in seasonally adjusted series"},
      {0, 2, 0, 2, {"NO", "NO", "NO"}, " No residual seasonality detected in seasonally adjusted series"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.level);
    SetUp();
    hv::prtrss(c.level, c.acf, c.np, c.spec, cap.unit());
    const std::vector<std::string> l = split(cap.text());
    ASSERT_EQ(l.size(), 10u);
    EXPECT_EQ(l[0] + l[1], "");
    EXPECT_EQ(l[2], "Overall test for residual seasonality ");
    EXPECT_EQ(l[3] + l[4], "");
    EXPECT_EQ(rtrim(l[5]), std::string("  Autocorrelation function evidence : ") + c.flags[0]);
    EXPECT_EQ(rtrim(l[6]), std::string("  Non-parametric evidence           : ") + c.flags[1]);
    EXPECT_EQ(rtrim(l[7]), std::string("  Spectral evidence                 : ") + c.flags[2]);
    EXPECT_EQ(l[7].size(), 41u);  // "NO " keeps its blank
    EXPECT_EQ(l[8], "");
    EXPECT_EQ(l[9], c.verdict);
  }
}

TEST(Trmmis, EnoughObservations) {
  const double M = -99999.0;
  struct Case {
    const char* name;
    int period, present, inner_missing, outer_missing;
    bool pass;
  } cases[] = {
      {"monthly 36", 12, 36, 0, 0, true},
      {"monthly 35", 12, 35, 0, 0, false},
      {"monthly 40 with 10 missing", 12, 40, 10, 0, true},
      {"monthly 40 with 11 missing", 12, 40, 11, 0, false},
      {"quarterly 16", 4, 16, 0, 0, true},
      {"quarterly 15", 4, 15, 0, 0, false},
      {"quarterly 16 with 5 missing", 4, 16, 5, 0, false},
      {"annual 12", 1, 12, 0, 0, true},
      {"annual 12 with 4 missing", 1, 12, 4, 0, true},
      {"annual 12 with 5 missing", 1, 12, 5, 0, false},
      {"outer missing ignored", 12, 36, 0, 20, true},
      {"all missing", 12, 0, 0, 40, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<double> x(1, 0.0);
    for (int i = 0; i < c.outer_missing / 2; ++i) x.push_back(M);
    for (int i = 0; i < c.present; ++i) {
      x.push_back(1.0 + i);
      if (i == 0)
        for (int k = 0; k < c.inner_missing; ++k) x.push_back(M);
    }
    for (int i = 0; i < c.outer_missing - c.outer_missing / 2; ++i) x.push_back(M);
    int flag = 0;
    hv::trmmis(x.data(), static_cast<int>(x.size()) - 1, c.period, flag);
    EXPECT_EQ(flag, c.pass ? 1 : 0);
    int set = 1;
    hv::trmmis(x.data(), static_cast<int>(x.size()) - 1, c.period, set);
    EXPECT_EQ(set, 1);  // never cleared
  }
}

// The allocation of the regular AR roots: where each factor goes, the
// flags, and every polynomial's length after the call.
TEST(Rtcomp, Allocation) {
  const double deg = 3.14159265358979323846 / 180.0;
  struct Case {
    const char* name;
    int p;
    double re1, im1, re3;  // first root (its pair), third root
    double mod1, argd;     // modulus and argument of the first root
    int s;
    double epsphi;
    int nseum0;  // seasonal unit-root length on entry (1: none)
    // lengths after: trum, seum, trst, tcum, tcst, sest
    int len[6];
    int third, allre, tdstoc;
  };
  auto pair = [&](double r, double a) { return std::pair<double, double>{r * std::cos(a * deg), r * std::sin(a * deg)}; };
  std::vector<Case> cases;
  cases.push_back({"p = 0", 0, 0, 0, 0, 0, 0, 12, 2, 1, {1, 1, 1, 1, 1, 1}, 0, 0, 0});
  cases.push_back({"a root of 0", 1, 0.0, 0, 0, 0, 0, 12, 2, 1, {1, 1, 2, 1, 1, 1}, 0, 1, 0});
  cases.push_back({"unit root", 1, 1.0, 0, 0, 1, 0, 12, 2, 1, {1, 1, 1, 2, 1, 1}, 0, 0, 0});
  cases.push_back({"real 0.3 below rmod", 1, 0.3, 0, 0, 0.3, 0, 12, 2, 1, {1, 1, 2, 1, 1, 1}, 0, 1, 0});
  cases.push_back({"real 0.7", 1, 0.7, 0, 0, 0.7, 0, 12, 2, 1, {1, 1, 1, 1, 2, 1}, 0, 0, 0});
  cases.push_back({"annual -1", 1, -1.0, 0, 0, 1, 180, 1, 2, 1, {2, 1, 1, 1, 1, 1}, 0, 1, 0});
  cases.push_back({"monthly -1", 1, -1.0, 0, 0, 1, 180, 12, 2, 1, {1, 2, 1, 1, 1, 1}, 0, 1, 0});
  cases.push_back({"monthly -0.95", 1, -0.95, 0, 0, 0.95, 180, 12, 2, 1, {1, 1, 1, 1, 1, 2}, 0, 1, 0});
  cases.push_back({"three real", 3, 0.7, 0, 0.2, 0.7, 0, 12, 2, 1, {1, 1, 2, 1, 3, 1}, 0, 1, 0});
  {
    auto [a, b] = pair(0.85, 30);
    cases.push_back({"30 deg 0.85 no seasonal factor", 2, a, b, 0, 0.85, 30, 12, 2, 1, {1, 1, 3, 1, 1, 1}, 0, 0, 0});
    cases.push_back({"30 deg 0.85 with bd 1", 2, a, b, 0, 0.85, 30, 12, 2, 12, {1, 12, 1, 1, 1, 3}, 0, 0, 0});
  }
  {
    auto [a, b] = pair(0.95, 121);
    cases.push_back({"121 deg eps 3", 2, a, b, 0, 0.95, 121, 12, 3, 1, {1, 1, 1, 1, 1, 3}, 0, 0, 0});
  }
  {
    auto [a, b] = pair(0.95, 123);
    cases.push_back({"123 deg eps 3: outside 117.5..122.5", 2, a, b, 0, 0.95, 123, 12, 3, 1, {1, 1, 3, 1, 1, 1}, 0, 0, 1});
  }
  {
    auto [a, b] = pair(0.95, 125);
    cases.push_back({"125 deg trading day", 2, a, b, 0, 0.95, 125, 12, 2, 1, {1, 1, 3, 1, 1, 1}, 0, 0, 1});
  }
  {
    auto [a, b] = pair(0.4, 16);
    cases.push_back({"quarterly 16 deg r <= rmod", 2, a, b, 0, 0.4, 16, 4, 2, 1, {1, 1, 3, 1, 1, 1}, 0, 0, 1});
  }
  {
    auto [a, b] = pair(0.8, 16);
    cases.push_back({"quarterly 16 deg r > rmod", 2, a, b, 0, 0.8, 16, 4, 2, 1, {1, 1, 1, 1, 3, 1}, 0, 0, 0});
  }
  {
    auto [a, b] = pair(1.0, 60);
    cases.push_back({"unit pair at 60", 2, a, b, 0, 1.0, 60, 12, 2, 1, {1, 3, 1, 1, 1, 1}, 0, 0, 0});
  }
  {
    auto [a, b] = pair(0.8, 10);
    cases.push_back({"pair and a third root 0.3", 3, a, b, 0.3, 0.8, 10, 12, 2, 1, {1, 1, 2, 1, 3, 1}, 1, 0, 0});
    cases.push_back({"pair and a third root -0.6", 3, a, b, -0.6, 0.8, 10, 12, 2, 1, {1, 1, 1, 1, 3, 2}, 1, 0, 0});
  }
  {
    auto [a, b] = pair(0.9, 50);
    cases.push_back({"period 7 window at 51", 2, a, b, 0, 0.9, 50, 7, 2, 1, {1, 1, 1, 1, 1, 3}, 0, 0, 0});
  }
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    double poly[6][40] = {};
    int len[6] = {1, c.nseum0, 1, 1, 1, 1};
    for (auto& p : poly) p[0] = 1.0;
    for (int k = 1; k < c.nseum0; ++k) poly[1][k] = 1.0;  // 1 + B + ... + B^11
    const double re[4] = {0.0, c.re1, c.re1, c.re3};
    int third = 0, allre = 0, td = 0;
    hv::rtcomp(c.p, c.im1, re, c.argd, c.epsphi, c.s, poly[0], len[0], poly[1], len[1], poly[2], len[2],
               poly[3], len[3], poly[4], len[4], c.mod1, poly[5], len[5], 0.5, third, allre, td);
    for (int k = 0; k < 6; ++k) EXPECT_EQ(len[k], c.len[k]) << "polynomial " << k;
    EXPECT_EQ(third, c.third);
    EXPECT_EQ(allre, c.allre);
    EXPECT_EQ(td, c.tdstoc);
  }
}

// The factors multiplied in are the roots' own: a pair's factor gives
// back its roots.
TEST(Rtcomp, PairFactor) {
  double poly[6][8] = {};
  int len[6] = {1, 1, 1, 1, 1, 1};
  for (auto& p : poly) p[0] = 1.0;
  const double a = 0.3, b = 0.4;  // modulus 0.5
  const double re[4] = {0.0, a, a, 0.0};
  int third = 0, allre = 0, td = 0;
  hv::rtcomp(2, b, re, std::atan2(b, a) * 180.0 / 3.14159265358979323846, 2.0, 12, poly[0], len[0], poly[1],
             len[1], poly[2], len[2], poly[3], len[3], poly[4], len[4], 0.5, poly[5], len[5], 0.5, third, allre, td);
  ASSERT_EQ(len[2], 3);
  EXPECT_DOUBLE_EQ(poly[2][1], -0.6);
  EXPECT_DOUBLE_EQ(poly[2][2], 0.25);
}

TEST(Lpmul, Products) {
  // (1 - 0.5F)(1 - 0.5B) = -0.5 F + 1.25 - 0.5 B.
  const double a[2] = {1.0, -0.5};
  const double b[2] = {1.0, -0.5};  // powers 0..1, stored from power 0
  double c[5] = {9, 9, 9, 9, 9};    // powers -2..2
  hv::lpmulf(a, 1, b, 0, 0, 1, c, 2, 2);
  const double want[5] = {0.0, -0.5, 1.25, -0.5, 0.0};
  for (int k = 0; k < 5; ++k) EXPECT_DOUBLE_EQ(c[k], want[k]) << k;
  // a = (1) copies b at its powers.
  const double one[1] = {1.0};
  const double tb[3] = {2.0, 3.0, 4.0};  // powers -1..1
  hv::lpmulf(one, 0, tb, 1, 1, 1, c, 2, 2);
  const double copy[5] = {0.0, 2.0, 3.0, 4.0, 0.0};
  for (int k = 0; k < 5; ++k) EXPECT_DOUBLE_EQ(c[k], copy[k]) << k;
  // lpmulb with na = -1 only clears.
  double d[4] = {7, 7, 7, 7};
  hv::lpmulb(a, -1, b, 1, d, 3);
  for (double v : d) EXPECT_EQ(v, 0.0);
  hv::lpmulb(a, 1, b, 1, d, 3);
  EXPECT_DOUBLE_EQ(d[0], 1.0);
  EXPECT_DOUBLE_EQ(d[1], -1.0);
  EXPECT_DOUBLE_EQ(d[2], 0.25);
  EXPECT_DOUBLE_EQ(d[3], 0.0);
}

}  // namespace
