// halvo on real series with a tessel spec: the identities between the
// final tables read back from their save files (A 1 = D 11 (+) D 16 and
// D 11 (-) D 12 = D 13 at every observation), the order of the tables in
// the output file, and the diagnostics keys of the iterations.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <fstream>
#include <iomanip>
#include <sstream>
#include <string>
#include <vector>

#include "e2e_util.h"

namespace {

using hvtest::values;

TEST(TesselE2E, FinalTablesCombineBackToTheSeries) {
  struct Case {
    const char* mode;
    bool mult;
    const char* data;    // fixture
    const char* series;  // the series spec's title, start and period
  } cases[] = {
      {"mult", true, "series/ukdriverdeaths.dat", "title=\"UK driver deaths\" start=1969.1 period=12"},
      {"add", false, "series/ukdriverdeaths.dat", "title=\"UK driver deaths\" start=1969.1 period=12"},
      {"mult", true, "series/ukgas.dat", "title=\"UK gas\" start=1960.1 period=4"},
      {"add", false, "series/ukgas.dat", "title=\"UK gas\" start=1960.1 period=4"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.mode) + " " + c.data);
    hvtest::TempDir dir;
    dir.fixture(c.data, "u.dat");
    dir.write("u.spc", std::string("series{ ") + c.series +
                           " file=\"u.dat\" }\ntessel{ mode=" + c.mode +
                           " seasonalma=msr print=all save=(d9 d10 d11 d12 d13 d16 c17) }\n");
    hvtest::RunResult r = dir.run({"u", "-s"});
    ASSERT_EQ(r.status, 0) << r.screen;
    std::vector<double> a1;
    {
      std::istringstream s(dir.read("u.dat"));
      double x;
      while (s >> x) a1.push_back(x);
    }
    const auto d11 = values(dir.read("u.d11")), d12 = values(dir.read("u.d12")),
               d13 = values(dir.read("u.d13")), d16 = values(dir.read("u.d16"));
    // D 9 holds a replacement exactly where C 17 gave less than full weight.
    const auto d9 = values(dir.read("u.d9")), c17 = values(dir.read("u.c17"));
    ASSERT_EQ(d9.size(), c17.size());
    for (std::size_t t = 0; t < d9.size(); ++t) EXPECT_EQ(d9[t] == -999.0, c17[t] == 1.0) << t;
    ASSERT_EQ(d11.size(), a1.size());
    ASSERT_GE(d16.size(), a1.size());
    for (std::size_t t = 0; t < a1.size(); ++t) {
      const double back = c.mult ? d11[t] * d16[t] : d11[t] + d16[t];
      EXPECT_NEAR(back, a1[t], 1e-9 * a1[t]) << t;
      const double irr = c.mult ? d11[t] / d12[t] : d11[t] - d12[t];
      EXPECT_NEAR(irr, d13[t], 1e-9 * std::fabs(d11[t])) << t;
    }
    // The tables in order, B 1 not among them (no prior factors, no model).
    const std::string out = dir.read("u.out");
    std::size_t at = 0;
    for (const char* cap : {" A 1  ", " B 2  ", " B 20  ", " C 1  ", " C 20  ", " D 1  ", " D 7  ",
                            " D 8  ", " D 9  ", " D 10  ", " D 11  ", " D 12  ", " D 13  ", " D 16  "}) {
      const std::size_t p = out.find(std::string("\n") + cap, at);
      ASSERT_NE(p, std::string::npos) << cap;
      at = p + 1;
    }
    EXPECT_EQ(out.find("\n B 1  "), std::string::npos);
    const std::string udg = dir.read("u.udg");
    for (const char* key : {"\nprioradj: none\n", "\nautosf.msr01: ", "\nsfmsr: ", "\nd7trendma: ",
                            "\nfinaltrendma: "})
      EXPECT_NE(udg.find(key), std::string::npos) << key;
  }
}

// The value after "key" in the diagnostics text (NaN when absent).
double key(const std::string& udg, const std::string& k) {
  const std::size_t p = udg.find("\n" + k);
  if (p == std::string::npos) return std::nan("");
  return std::stod(udg.substr(p + 1 + k.size()));
}

// The value printed after "label" in the output (NaN when absent).
double printed(const std::string& out, const std::string& label) {
  const std::size_t p = out.find(label);
  if (p == std::string::npos) return std::nan("");
  return std::stod(out.substr(p + label.size()));
}

std::vector<double> numbers(const std::string& file) {
  std::vector<double> v;
  std::istringstream s(file);
  double x;
  while (s >> x) v.push_back(x);
  return v;
}

// The E tables against the final tables they are made of: E 1, E 2, E 3
// are A 1, D 11, D 13 where the final weight of C 17 is above 0, and
// A 1 (-) D 13, D 12 and the neutral value where it is 0; E 11 is D 11
// where the weight is above 0; E 18 is D 16 (multiplicative).  Then F 2
// and F 3 print, their keys are written and each F 3 key equals the
// statistic printed, chsd.e5 is the root mean square of E 5 (in percent
// unless additive), and the savelog lines of M7 and Q reach the log.
TEST(TesselE2E, ETablesAndSummaryMeasures) {
  for (const bool mult : {true, false}) {
    SCOPED_TRACE(mult);
    hvtest::TempDir dir;
    dir.fixture("series/ukdriverdeaths.dat", "u.dat");
    dir.write("u.spc", std::string("series{ title=\"UK driver deaths\" start=1969.1 period=12 "
                                   "file=\"u.dat\" }\ntessel{ mode=") +
                           (mult ? "mult" : "add") +
                           " print=all savelog=(m7 q)"
                           " save=(e1 e2 e3 e5 e11 e18 d11 d12 d13 d16 c17) }\n");
    hvtest::RunResult r = dir.run({"u", "-s"});
    ASSERT_EQ(r.status, 0) << r.screen;
    const auto a1 = numbers(dir.read("u.dat"));
    const auto e1 = values(dir.read("u.e1")), e2 = values(dir.read("u.e2")),
               e3 = values(dir.read("u.e3")), e5 = values(dir.read("u.e5")),
               e11 = values(dir.read("u.e11")), e18 = values(dir.read("u.e18")),
               d11 = values(dir.read("u.d11")), d12 = values(dir.read("u.d12")),
               d13 = values(dir.read("u.d13")), d16 = values(dir.read("u.d16")),
               c17 = values(dir.read("u.c17"));
    const std::size_t n = a1.size();
    ASSERT_EQ(e1.size(), n);
    ASSERT_EQ(e11.size(), n);
    ASSERT_EQ(e18.size(), n);
    ASSERT_EQ(c17.size(), n);
    ASSERT_EQ(e5.size(), n - 1);
    int full = 0, zero = 0;
    for (std::size_t t = 0; t < n; ++t) {
      const double tol = 1e-9 * std::fabs(a1[t]);
      if (c17[t] > 0.0) {
        ++full;
        EXPECT_NEAR(e1[t], a1[t], tol) << t;
        EXPECT_NEAR(e2[t], d11[t], tol) << t;
        EXPECT_NEAR(e3[t], d13[t], 1e-12) << t;
        EXPECT_NEAR(e11[t], d11[t], tol) << t;
      } else {
        ++zero;
        EXPECT_NEAR(e1[t], mult ? a1[t] / d13[t] : a1[t] - d13[t], tol) << t;
        EXPECT_NEAR(e2[t], d12[t], tol) << t;
        EXPECT_EQ(e3[t], mult ? 1.0 : 0.0) << t;
      }
      if (mult) {
        EXPECT_NEAR(e18[t], d16[t], 1e-12) << t;
      }
    }
    EXPECT_GT(full, 0);
    EXPECT_GT(zero, 0);  // the series has extreme values
    const std::string out = dir.read("u.out"), udg = dir.read("u.udg"), log = dir.read("u.log");
    EXPECT_NE(out.find("\n F 2. Summary Measures\n"), std::string::npos);
    EXPECT_NE(out.find("\n F 3. Monitoring and Quality Assessment Statistics\n"),
              std::string::npos);
    for (const char* cap : {" E 1  ", " E 2  ", " E 3  ", " E 4  ", " E 5  ", " E 6  ", " E 7  ",
                            " E 8  ", " E 11  ", " E 18  ", " F 1  "})
      EXPECT_NE(out.find(std::string("\n") + cap), std::string::npos) << cap;
    EXPECT_EQ(out.find(" E 6.A "), std::string::npos);
    EXPECT_EQ(out.find(" E 6.R "), std::string::npos);
    for (const char* k : {"chsd.e5: ", "chsd.e6: ", "chsd.e7: ", "chsd.e8: ", "f2.a01:", "f2.a12:",
                          "f2.b01:", "f2.c01:", "f2.d:", "f2.e:", "f2.mcd:", "f2.f:", "f2.g:",
                          "f2.ic:", "f2.is:", "f2.fsb1:", "f2.fsd8:", "f2.kw:", "f2.msf:",
                          "f2.idseasonal: ", "f3.m01:", "f3.m11:", "f3.q:", "f3.qm2:", "f3.fail:"})
      EXPECT_NE(udg.find(std::string("\n") + k), std::string::npos) << k;
    for (int m = 1; m <= 11; ++m) {
      const std::string id = std::to_string(m);
      const std::string label = "M" + id + (m < 10 ? "  = " : " = ");
      const std::string k = std::string("f3.m") + (m < 10 ? "0" : "") + id + ":";
      EXPECT_EQ(key(udg, k), printed(out, label)) << label;
    }
    // Q as printed with two decimals.
    const std::size_t lv = out.find("*** at the level ");
    ASSERT_NE(lv, std::string::npos);
    EXPECT_NEAR(key(udg, "f3.q:"), std::stod(out.substr(lv + 17)), 1e-9);
    // chsd.e5: the root mean square about 0 of the changes.
    double ss = 0.0;
    for (double v : e5) ss += v * v;
    const double rms = std::sqrt(ss / static_cast<double>(e5.size())) * (mult ? 100.0 : 1.0);
    EXPECT_NEAR(key(udg, "chsd.e5:"), rms, 1e-9 * rms);
    EXPECT_NE(log.find("\n    M07 :      "), std::string::npos) << log;
    EXPECT_NEAR(printed(log, "    M07 : "), key(udg, "f3.m07:"), 5e-4);
    EXPECT_NEAR(printed(log, "    Q   : "), key(udg, "f3.q:"), 5e-3);
  }
}

// The seasonal filter sets the switches of Q: 3x5 in every period lets
// M6 into Q, another filter leaves it out, and the stable filter leaves
// out M8 to M11 (their weights go to M7, M1 and M2).  Q is recomputed
// from the printed statistics, on ukgas (quarterly) and ukdriverdeaths.
TEST(TesselE2E, QualityStatisticsFollowTheFilter) {
  struct Case {
    const char* file;
    int sp;
    const char* filter;
    bool m6, eleven;
  } cases[] = {
      {"series/ukdriverdeaths.dat", 12, "s3x5", true, true},
      {"series/ukdriverdeaths.dat", 12, "s3x9", false, true},
      {"series/ukgas.dat", 4, "s3x5", true, true},
      {"series/ukgas.dat", 4, "stable", false, false},
  };
  const double w[12] = {0, 10, 11, 10, 8, 11, 10, 18, 7, 7, 4, 4};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.file) + " " + c.filter);
    hvtest::TempDir dir;
    dir.fixture(c.file, "u.dat");
    dir.write("u.spc", std::string("series{ start=1960.1 period=") + std::to_string(c.sp) +
                           " file=\"u.dat\" }\ntessel{ mode=mult seasonalma=" + c.filter +
                           " }\n");
    hvtest::RunResult r = dir.run({"u", "-s"});
    ASSERT_EQ(r.status, 0) << r.screen;
    const std::string udg = dir.read("u.udg");
    double m[12] = {};
    for (int i = 1; i <= 11; ++i) {
      const std::string k = std::string("f3.m") + (i < 10 ? "0" : "") + std::to_string(i) + ":";
      m[i] = key(udg, k);
      EXPECT_EQ(std::isnan(m[i]), i >= 8 && !c.eleven) << i;
    }
    double s = 0.0, wt = 0.0;
    for (int i = 1; i <= 11; ++i) {
      if (i == 6 && !c.m6) continue;
      double v = m[i];
      if (!c.eleven && i >= 8) v = i <= 9 ? m[7] : i == 10 ? m[1] : m[2];
      s += w[i] * v;
      wt += w[i];
    }
    EXPECT_NEAR(key(udg, "f3.q:"), s / wt, 0.006);
    const double c2 = c.eleven ? 11.0 : 15.0;
    EXPECT_NEAR(key(udg, "f3.qm2:"), (s - c2 * m[2]) / (wt - c2), 0.006);
    // The spans of the summary keys follow the period.
    const std::string last = std::string("\nf2.a") + (c.sp == 4 ? "04" : "12") + ":";
    EXPECT_NE(udg.find(last), std::string::npos);
    EXPECT_EQ(udg.find(c.sp == 4 ? "\nf2.a05:" : "\nf2.a13:"), std::string::npos);
    const std::size_t g = udg.find("\nf2.g:");
    ASSERT_NE(g, std::string::npos);
    const std::string gl = udg.substr(g + 6, udg.find('\n', g + 1) - g - 6);
    EXPECT_EQ(gl.size(), static_cast<std::size_t>(8 * (c.sp + 2)));
  }
}

// A constant level times a stable seasonal pattern of mean 1: the ratios
// of annual totals E 4 are 100.00 in every complete year, and only the
// complete years are listed.
TEST(TesselE2E, YearlyTotalsOfAConstantLevel) {
  hvtest::TempDir dir;
  const double pat[12] = {-3.0, -2.0, 4.0, 1.5, 0.5, -1.0, 2.0, 3.0, -2.5, 0.0, -1.5, -1.0};
  std::string data;
  // April 1990 to March 2000.
  for (int t = 0; t < 120; ++t) data += std::to_string(100.0 * (1.0 + pat[(t + 3) % 12] / 100.0)) + "\n";
  dir.write("c.dat", data);
  dir.write("c.spc",
            "series{ start=1990.4 period=12 file=\"c.dat\" }\n"
            "tessel{ mode=mult seasonalma=s3x5 trendma=13 print=(yrtotals) }\n");
  hvtest::RunResult r = dir.run({"c"});
  ASSERT_EQ(r.status, 0) << r.screen;
  const std::string out = dir.read("c.out");
  const std::size_t e4 = out.find("\n E 4  ");
  ASSERT_NE(e4, std::string::npos);
  const auto l = hvtest::lines(out.substr(e4, out.find("\n E 5  ", e4) - e4));
  int rows = 0;
  for (const auto& s : l) {
    if (s.size() < 6 || s.substr(0, 4) != "  19") continue;
    ++rows;
    EXPECT_EQ(s.substr(6), "           100.00       100.00") << s;
  }
  EXPECT_EQ(rows, 9);  // 1991 .. 1999
  EXPECT_NE(out.find("  From          1991 to 1999", e4), std::string::npos) << out.substr(e4);
}

}  // namespace

namespace {

// The saved values of table `ext` of run u (empty when not saved).
std::vector<double> saved(const hvtest::TempDir& dir, const std::string& ext) {
  return dir.exists("u." + ext) ? values(dir.read("u." + ext)) : std::vector<double>{};
}

const char* const kUkdd = "series{ title=\"UK driver deaths\" start=1969.1 period=12 file=\"u.dat\" ";

}  // namespace

// The regARIMA effects in the adjustment, on the logged UK driver deaths
// with an airline model: B 1 is A 1 less the trading-day, holiday and AO
// effects (A 6, A 7, A 8.AO) at every observation; D 18 is A 6 (times A 7
// unless the holiday effect is kept in the adjusted series); D 16 =
// D 10 x D 18 and A 1 = D 11 x D 16; D 13 = D 11 / D 12 and the irregular
// without the AO effect (table 175) is D 13 / AO; B 1 prints, and D 11.F
// covers the year of forecasts.
TEST(TesselE2E, RegarimaEffectsEnterTheAdjustment) {
  struct Case {
    const char* vars;
    bool hol, ao, keep;
  } cases[] = {{"td", false, false, false},
               {"td easter[8] ao1983.jan", true, true, false},
               {"td easter[8] ao1983.jan", true, true, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.vars) + (c.keep ? " keepholiday" : ""));
    hvtest::TempDir dir;
    dir.fixture("series/ukdriverdeaths.dat", "u.dat");
    dir.write("u.spc", std::string(kUkdd) + "save=(b1) }\ntransform{ function=log }\n" +
                           "regression{ variables=(" + c.vars + ") save=(td hol ao) }\n" +
                           "arima{ model=(0 1 1)(0 1 1) }\nforecast{ maxlead=12 }\n" +
                           "tessel{ mode=mult print=all keepholiday=" + (c.keep ? "yes" : "no") +
                           " save=(d10 d11 d12 d13 d16 d18 ira) }\n");
    hvtest::RunResult r = dir.run({"u", "-s"});
    ASSERT_EQ(r.status, 0) << r.screen;
    const std::vector<double> a1 = numbers(dir.read("u.dat"));
    const auto b1 = saved(dir, "b1"), td = saved(dir, "td"), hol = saved(dir, "hol"),
               ao = saved(dir, "ao"), d10 = saved(dir, "d10"), d11 = saved(dir, "d11"),
               d12 = saved(dir, "d12"), d13 = saved(dir, "d13"), d16 = saved(dir, "d16"),
               d18 = saved(dir, "d18"), ira = saved(dir, "ira");
    const std::size_t n = a1.size();
    ASSERT_EQ(b1.size(), n);
    ASSERT_GE(td.size(), n);
    ASSERT_EQ(hol.size() >= n, c.hol);
    ASSERT_EQ(ao.size() >= n, c.ao);
    ASSERT_EQ(ira.size(), c.ao ? n : 0u);
    for (std::size_t t = 0; t < n; ++t) {
      const double h = c.hol ? hol[t] : 1.0, o = c.ao ? ao[t] : 1.0;
      EXPECT_NEAR(b1[t] * td[t] * h * o, a1[t], 1e-9 * a1[t]) << t;
      EXPECT_NEAR(d18[t], c.keep ? td[t] : td[t] * h, 1e-12) << t;
      EXPECT_NEAR(d16[t], d10[t] * d18[t], 1e-12) << t;
      EXPECT_NEAR(d11[t] * d16[t], a1[t], 1e-9 * a1[t]) << t;
      EXPECT_NEAR(d11[t] / d12[t], d13[t], 1e-12) << t;
      if (c.ao) {
        EXPECT_NEAR(d13[t] / o, ira[t], 1e-12) << t;
      }
    }
    const std::string out = dir.read("u.out");
    std::size_t at = 0;
    for (const char* cap : {" A 1  ", " A 6  ", " B 1  ", " B 2  ", " D 11  ", " D 11.F  ", " D 16  ", " D 18  "}) {
      const std::size_t p = out.find(std::string("\n") + cap, at);
      ASSERT_NE(p, std::string::npos) << cap;
      at = p + 1;
    }
    // D 11.F: the twelve forecasts of 1985.
    const std::size_t f = out.find("\n D 11.F  ");
    EXPECT_NE(out.find("From  1985.Jan to 1985.Dec", f), std::string::npos);
  }
}

// A built-in length-of-month prior adjustment with a model that has no
// calendar regressors: A 2 is the length of the month over its mean
// length 30.4375, A 3 = A 1 / A 2 is what B 1 and the model take, A 18 =
// A 1 / A 2 (the length of month is a calendar effect), D 16 = D 10 x A 2
// and A 1 = D 11 x D 16; the key names the prior adjustment in its
// 17-character field.
TEST(TesselE2E, LengthOfMonthPriorFactors) {
  hvtest::TempDir dir;
  dir.fixture("series/ukdriverdeaths.dat", "u.dat");
  dir.write("u.spc", std::string(kUkdd) +
                         "save=(b1 a18) }\ntransform{ function=log adjust=lom save=(a2 a3) }\n"
                         "arima{ model=(0 1 1)(0 1 1) }\n"
                         "tessel{ mode=mult save=(d10 d11 d16) }\n");
  hvtest::RunResult r = dir.run({"u", "-s"});
  ASSERT_EQ(r.status, 0) << r.screen;
  const std::vector<double> a1 = numbers(dir.read("u.dat"));
  const auto a2 = saved(dir, "a2"), a3 = saved(dir, "a3"), b1 = saved(dir, "b1"),
             a18 = saved(dir, "a18"), d10 = saved(dir, "d10"), d11 = saved(dir, "d11"),
             d16 = saved(dir, "d16");
  const std::size_t n = a1.size();
  ASSERT_EQ(a2.size(), n);
  ASSERT_EQ(a3.size(), n);
  ASSERT_EQ(a18.size(), n);
  static const int days[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  for (std::size_t t = 0; t < n; ++t) {
    const int year = 1969 + static_cast<int>(t / 12), m = static_cast<int>(t % 12);
    const int len = days[m] + (m == 1 && year % 4 == 0 ? 1 : 0);
    EXPECT_NEAR(a2[t], len / 30.4375, 1e-12) << t;
    EXPECT_NEAR(a3[t] * a2[t], a1[t], 1e-9 * a1[t]) << t;
    EXPECT_NEAR(b1[t], a3[t], 1e-9 * a1[t]) << t;
    EXPECT_NEAR(a18[t] * a2[t], a1[t], 1e-9 * a1[t]) << t;
    EXPECT_NEAR(d16[t], d10[t] * a2[t], 1e-12) << t;
    EXPECT_NEAR(d11[t] * d16[t], a1[t], 1e-9 * a1[t]) << t;
  }
  EXPECT_NE(dir.read("u.udg").find("\nprioradj: lom             \n"), std::string::npos);
}

// A transform constant: A 1 is the series and A 1.C the series plus the
// constant; the seasonally adjusted series with the constant (table 165)
// is (A 1 + c) / D 16, and D 11 is that less c.  On a series whose
// seasonal swing reaches its level (y <= c (D 10 - 1) in some months)
// the adjusted series turns negative and the NOTE says so in the output
// and error files.
TEST(TesselE2E, TransformConstantAndItsNote) {
  hvtest::TempDir dir;
  std::ostringstream data;
  unsigned seed = 12345;
  std::vector<double> y;
  for (int t = 0; t < 120; ++t) {
    seed = seed * 1103515245u + 12345u;
    const double e = static_cast<double>((seed >> 16) % 1000) / 100.0 - 5.0;  // -5 .. 5
    y.push_back(std::round(100.0 * (50.0 * std::sin(2.0 * M_PI * t / 12.0) + e)) / 100.0);
    data << std::fixed << std::setprecision(2) << y.back() << "\n";
  }
  dir.write("u.dat", data.str());
  const double c = 100.0;
  dir.write("u.spc", "series{ title=\"Swing\" start=2001.1 period=12 file=\"u.dat\" save=(a1) }\n"
                     "transform{ constant=100 save=(a1c) }\n"
                     "tessel{ mode=mult save=(d11 d16 sac) }\n");
  hvtest::RunResult r = dir.run({"u", "-s"});
  ASSERT_EQ(r.status, 0) << r.screen;
  const auto a1 = saved(dir, "a1"), a1c = saved(dir, "a1c"), d11 = saved(dir, "d11"),
             d16 = saved(dir, "d16"), sac = saved(dir, "sac");
  ASSERT_EQ(a1.size(), y.size());
  ASSERT_EQ(a1c.size(), y.size());
  ASSERT_EQ(sac.size(), y.size());
  bool neg = false;
  for (std::size_t t = 0; t < y.size(); ++t) {
    EXPECT_NEAR(a1[t], y[t], 1e-9) << t;
    EXPECT_NEAR(a1c[t], y[t] + c, 1e-9) << t;
    EXPECT_NEAR(sac[t] * d16[t], y[t] + c, 1e-9) << t;
    EXPECT_NEAR(d11[t], sac[t] - c, 1e-9) << t;
    neg = neg || d11[t] <= 0.0;
  }
  ASSERT_TRUE(neg);
  for (const char* f : {"u.out", "u.err"}) {
    const std::string text = dir.read(f);
    EXPECT_NE(text.find("\n NOTE: Negative values were created in the seasonally adjusted series when \n"
                        "       removing the temporary constant.\n"),
              std::string::npos)
        << f;
  }
}

// Global shrinkage: D 10 carries the shrinkage note, the factors before
// shrinkage (D 10.S, table 161) print after it without the note.
TEST(TesselE2E, GlobalShrinkagePrintsTheFactorsBeforeItWithoutTheNote) {
  hvtest::TempDir dir;
  dir.fixture("series/ukdriverdeaths.dat", "u.dat");
  dir.write("u.spc", std::string(kUkdd) +
                         "}\ntessel{ mode=mult shrink=global print=(seasonal seasonalnoshrink) }\n");
  hvtest::RunResult r = dir.run({"u", "-s"});
  ASSERT_EQ(r.status, 0) << r.screen;
  const std::string out = dir.read("u.out");
  const std::size_t d10 = out.find("\n D 10  "), sns = out.find("\n D 10.S  ");
  ASSERT_NE(d10, std::string::npos);
  ASSERT_NE(sns, std::string::npos);
  const std::string note = "Global shrinkage technique applied to seasonal.";
  const std::size_t p = out.find(note, d10);
  ASSERT_NE(p, std::string::npos);
  EXPECT_LT(p, sns);
  EXPECT_EQ(out.find(note, p + 1), std::string::npos);
}

// Series of known components through halvo and back from the save files:
// additive T = 100 + 0.5 t with a zero-sum S (10 monthly, 8 quarterly
// years) gives D 10 = S, D 11 = D 12 = T and D 13 = 0 to 1e-6 (the
// Henderson end weights miss a line by at most 1.44e-7 per unit slope);
// multiplicative constant T with S of mean 1 is exact to 1e-9;
// log-additive T = 100 1.005^t with S of geometric mean 1 gives D 10 = S
// and D 11 = T to relative 1e-9, and the trend-cycle carries the bias
// factors of table 169: D 12 = T x bias, D 13 = 1 / bias, not 1.
TEST(TesselE2E, KnownComponentsComeBackThroughTheSaveFiles) {
  static const double m[12] = {-3.0, -2.0, 4.0, 1.5, 0.5, -1.0, 2.0, 3.0, -2.5, 0.0, -1.5, -1.0};
  static const double q[4] = {-2.0, 3.0, 0.5, -1.5};
  struct Case {
    const char* mode;
    int sp, years, L;
  } cases[] = {{"add", 12, 10, 13}, {"add", 4, 8, 5}, {"mult", 12, 10, 13}, {"logadd", 12, 10, 13}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.mode) + " " + std::to_string(c.sp));
    const std::string mode = c.mode;
    const int n = c.sp * c.years;
    auto pat = [&](int t) { return c.sp == 12 ? m[(t - 1) % 12] : q[(t - 1) % 4]; };
    auto S = [&](int t) {
      return mode == "add" ? pat(t) : mode == "mult" ? 1.0 + pat(t) / 100.0 : std::exp(pat(t) / 100.0);
    };
    auto T = [&](int t) {
      return mode == "add" ? 100.0 + 0.5 * t : mode == "mult" ? 100.0 : 100.0 * std::pow(1.005, t);
    };
    std::ostringstream data;
    data << std::setprecision(17);
    for (int t = 1; t <= n; ++t) data << (mode == "add" ? T(t) + S(t) : T(t) * S(t)) << "\n";
    hvtest::TempDir dir;
    dir.write("u.dat", data.str());
    dir.write("u.spc", "series{ title=\"Known\" start=2001.1 period=" + std::to_string(c.sp) +
                           " file=\"u.dat\" }\ntessel{ mode=" + mode + " trendma=" + std::to_string(c.L) +
                           " trendic=0.001 seasonalma=s3x5 save=(d10 d11 d12 d13 bcf) }\n");
    hvtest::RunResult r = dir.run({"u"});
    ASSERT_EQ(r.status, 0) << r.screen;
    const auto d10 = saved(dir, "d10"), d11 = saved(dir, "d11"), d12 = saved(dir, "d12"),
               d13 = saved(dir, "d13"), bcf = saved(dir, "bcf");
    ASSERT_EQ(d11.size(), static_cast<std::size_t>(n));
    ASSERT_EQ(bcf.size(), mode == "logadd" ? static_cast<std::size_t>(n) : 0u);
    double far = 0.0;  // the largest distance of a bias factor from 1
    for (int t = 1; t <= n; ++t) {
      const std::size_t i = static_cast<std::size_t>(t - 1);
      if (mode == "add") {
        EXPECT_NEAR(d10[i], S(t), 1e-6) << t;
        EXPECT_NEAR(d11[i], T(t), 1e-6) << t;
        EXPECT_NEAR(d12[i], T(t), 1e-6) << t;
        EXPECT_NEAR(d13[i], 0.0, 1e-6) << t;
      } else if (mode == "mult") {
        EXPECT_NEAR(d10[i], S(t), 1e-9) << t;
        EXPECT_NEAR(d11[i], T(t), 1e-9) << t;
        EXPECT_NEAR(d12[i], T(t), 1e-9) << t;
        EXPECT_NEAR(d13[i], 1.0, 1e-9) << t;
      } else {
        EXPECT_NEAR(d10[i] / S(t), 1.0, 1e-9) << t;
        EXPECT_NEAR(d11[i] / T(t), 1.0, 1e-9) << t;
        EXPECT_NEAR(d12[i] / (T(t) * bcf[i]), 1.0, 1e-9) << t;
        EXPECT_NEAR(d13[i] * bcf[i], 1.0, 1e-9) << t;
        far = std::max(far, std::fabs(bcf[i] - 1.0));
      }
    }
    if (mode == "logadd") {
      EXPECT_GT(far, 1e-4);
    }
  }
}

// The log-additive bias factors (table 169) on real series whose
// irregular is far from 0: each factor is exp(s/2n), s the sum of squares
// of C 13 (in logarithms) over the n positions, times the annual level of
// D 10, its centred 2 x sp average (held at the nearest full average in
// the half year at each end), computed here from the saved tables.  The
// level carries no seasonal pattern, so the one-way F of D 13 by month
// (nottem: between-month over within-month mean squares) stays small.
TEST(TesselE2E, LogAdditiveBiasFactorsAreTheAnnualLevelAndTheIrregularsVariance) {
  struct Case {
    const char* data;
    const char* series;
    int sp;
    double fmax;  // bound of the F of D 13 by period; 0 = not checked
  } cases[] = {
      {"series/nottem.dat", "start=1920.1 period=12", 12, 2.0},
      {"series/ukgas.dat", "start=1960.1 period=4", 4, 0.0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.data);
    hvtest::TempDir dir;
    dir.fixture(c.data, "u.dat");
    dir.write("u.spc", std::string("series{ ") + c.series +
                           " file=\"u.dat\" }\ntransform{ function=log }\n"
                           "tessel{ mode=logadd save=(d10 c13 d13 bcf) }\n");
    hvtest::RunResult r = dir.run({"u"});
    ASSERT_EQ(r.status, 0) << dir.read("u.err");
    const auto d10 = values(dir.read("u.d10")), c13 = values(dir.read("u.c13")),
               d13 = values(dir.read("u.d13")), bcf = values(dir.read("u.bcf"));
    const int n = static_cast<int>(bcf.size()), sp = c.sp, h = c.sp / 2;
    ASSERT_GT(n, 3 * sp);
    ASSERT_EQ(d10.size(), bcf.size());
    ASSERT_EQ(c13.size(), bcf.size());
    ASSERT_EQ(d13.size(), bcf.size());
    double s = 0.0;
    for (double x : c13) s += x * x;
    const double f = std::exp(s / (2.0 * n));
    ASSERT_GT(f, 1.0005);  // an irregular that is not near 0
    auto level = [&](int t) {  // 0-based; the centred 2 x sp average
      t = std::clamp(t, h, n - 1 - h);
      double a = 0.5 * (d10[static_cast<std::size_t>(t - h)] + d10[static_cast<std::size_t>(t + h)]);
      for (int j = t - h + 1; j < t + h; ++j) a += d10[static_cast<std::size_t>(j)];
      return a / sp;
    };
    for (int t = 0; t < n; ++t)
      EXPECT_NEAR(bcf[static_cast<std::size_t>(t)] / (f * level(t)), 1.0, 1e-12) << t;
    if (c.fmax > 0.0) {
      std::vector<double> sum(static_cast<std::size_t>(sp)), cnt(static_cast<std::size_t>(sp));
      double all = 0.0;
      for (int t = 0; t < n; ++t) {
        sum[static_cast<std::size_t>(t % sp)] += d13[static_cast<std::size_t>(t)];
        cnt[static_cast<std::size_t>(t % sp)] += 1.0;
        all += d13[static_cast<std::size_t>(t)];
      }
      double ssb = 0.0, ssw = 0.0;
      for (int k = 0; k < sp; ++k) {
        const double m = sum[static_cast<std::size_t>(k)] / cnt[static_cast<std::size_t>(k)];
        ssb += cnt[static_cast<std::size_t>(k)] * (m - all / n) * (m - all / n);
      }
      for (int t = 0; t < n; ++t) {
        const double m = sum[static_cast<std::size_t>(t % sp)] / cnt[static_cast<std::size_t>(t % sp)];
        ssw += (d13[static_cast<std::size_t>(t)] - m) * (d13[static_cast<std::size_t>(t)] - m);
      }
      const double F = (ssb / (sp - 1)) / (ssw / (n - sp));
      EXPECT_LT(F, c.fmax);
    }
  }
}

// User prior factors, temporary and permanent: A 2 = A 2.T x A 2.P, A 3 =
// A 1 / A 2; D 11 has both removed and D 16 (no calendar or built-in
// prior factors) is D 10, so A 1 = D 11 x D 16 x A 2; the key names both.
TEST(TesselE2E, UserPriorFactors) {
  std::ostringstream fac;
  std::vector<double> p;
  for (int i = 0; i < 2 * 192; ++i) {
    p.push_back(std::round(1000.0 * (1.0 + 0.05 * std::sin(i / 7.0))) / 1000.0);
    fac << std::fixed << std::setprecision(3) << p.back() << (i % 12 == 11 ? "\n" : " ");
  }
  hvtest::TempDir dir;
  dir.fixture("series/ukdriverdeaths.dat", "u.dat");
  dir.write("u.spc", std::string(kUkdd) + "}\ntransform{ function=log data=(\n" + fac.str() +
                         ") start=1969.1 mode=ratio type=(temporary permanent) save=(a2 a2t a2p a3) }\n"
                         "arima{ model=(0 1 1)(0 1 1) }\ntessel{ mode=mult save=(d10 d11 d16) }\n");
  hvtest::RunResult r = dir.run({"u", "-s"});
  ASSERT_EQ(r.status, 0) << r.screen;
  const std::vector<double> a1 = numbers(dir.read("u.dat"));
  const auto a2 = saved(dir, "a2"), a2t = saved(dir, "a2t"), a2p = saved(dir, "a2p"),
             a3 = saved(dir, "a3"), d10 = saved(dir, "d10"), d11 = saved(dir, "d11"),
             d16 = saved(dir, "d16");
  const std::size_t n = a1.size();
  ASSERT_EQ(a2t.size(), n);
  ASSERT_EQ(a2p.size(), n);
  for (std::size_t t = 0; t < n; ++t) {
    EXPECT_NEAR(a2t[t], p[2 * t], 1e-12) << t;  // the data hold one pair per period
    EXPECT_NEAR(a2p[t], p[2 * t + 1], 1e-12) << t;
    EXPECT_NEAR(a2[t], a2t[t] * a2p[t], 1e-12) << t;
    EXPECT_NEAR(a3[t] * a2[t], a1[t], 1e-9 * a1[t]) << t;
    EXPECT_DOUBLE_EQ(d16[t], d10[t]) << t;
    EXPECT_NEAR(d11[t] * d16[t] * a2[t], a1[t], 1e-9 * a1[t]) << t;
  }
  EXPECT_NE(dir.read("u.udg").find("\nprioradj: temp perm       \n"), std::string::npos);
}

// Level shifts and temporary changes of the model: the LS effect belongs
// to the trend-cycle (D 12 = the trend-cycle without it, table 168, times
// LS), the TC effect to the irregular (table 173 = D 11 / D 12 carries it,
// table 175 = 173 / TC does not); A 1 = D 11 x D 16, and with
// final=(ls tc) the adjusted series loses both: A 1 = D 11 x D 16 x LS x TC.
TEST(TesselE2E, LevelShiftAndTemporaryChange) {
  for (const bool fin : {false, true}) {
    SCOPED_TRACE(fin);
    hvtest::TempDir dir;
    dir.fixture("series/ukdriverdeaths.dat", "u.dat");
    dir.write("u.spc", std::string(kUkdd) + "}\ntransform{ function=log }\n" +
                           "regression{ variables=(ls1983.feb tc1979.jan) save=(ls tc) }\n" +
                           "arima{ model=(0 1 1)(0 1 1) }\ntessel{ mode=mult " +
                           (fin ? "final=(ls tc) " : "") + "save=(d11 d12 d13 d16 tal ira) }\n");
    hvtest::RunResult r = dir.run({"u", "-s"});
    ASSERT_EQ(r.status, 0) << r.screen;
    const std::vector<double> a1 = numbers(dir.read("u.dat"));
    const auto d11 = saved(dir, "d11"), d12 = saved(dir, "d12"), d13 = saved(dir, "d13"),
               d16 = saved(dir, "d16"), tal = saved(dir, "tal"), ira = saved(dir, "ira"),
               ls = saved(dir, "ls"), tc = saved(dir, "tc");
    const std::size_t n = a1.size();
    ASSERT_GE(ls.size(), n);
    ASSERT_GE(tc.size(), n);
    ASSERT_EQ(tal.size(), fin ? 0u : n);
    ASSERT_EQ(ira.size(), n);
    for (std::size_t t = 0; t < n; ++t) {
      const double back = d11[t] * d16[t] * (fin ? ls[t] * tc[t] : 1.0);
      EXPECT_NEAR(back, a1[t], 1e-9 * a1[t]) << t;
      EXPECT_NEAR(d13[t] / tc[t], ira[t], 1e-12) << t;
      if (!fin) {
        EXPECT_NEAR(d12[t], tal[t] * ls[t], 1e-9 * d12[t]) << t;
        EXPECT_NEAR(d11[t] / d12[t], d13[t], 1e-12) << t;
      }
    }
  }
}

// Pseudo-additive adjustment: the final adjustment differences (D 16.B)
// are A 1 - D 11 at every observation, and the seasonal differences
// (D 10.D) are saved over the same span with the sign of D 10 - 1.
TEST(TesselE2E, PseudoAdditiveDifferences) {
  hvtest::TempDir dir;
  dir.fixture("series/ukdriverdeaths.dat", "u.dat");
  dir.write("u.spc", std::string(kUkdd) + "}\ntessel{ mode=pseudoadd save=(d10 d11 fsd fad) }\n");
  hvtest::RunResult r = dir.run({"u", "-s"});
  ASSERT_EQ(r.status, 0) << r.screen;
  const std::vector<double> a1 = numbers(dir.read("u.dat"));
  const auto d10 = saved(dir, "d10"), d11 = saved(dir, "d11"), fsd = saved(dir, "fsd"),
             fad = saved(dir, "fad");
  const std::size_t n = a1.size();
  ASSERT_EQ(fsd.size(), n);
  ASSERT_EQ(fad.size(), n);
  for (std::size_t t = 0; t < n; ++t) {
    EXPECT_NEAR(fad[t], a1[t] - d11[t], 1e-9 * a1[t]) << t;
    // Same sign as D 10 - 1 (the trend-cycle is positive).
    EXPECT_GE(fsd[t] * (d10[t] - 1.0), 0.0) << t;
  }
}

// Additive adjustment of the untransformed series with a model: the
// effects are differences, so B 1 + A 6 + A 8.AO = A 1, D 18 = A 6,
// D 16 = D 10 + D 18 and A 1 = D 11 + D 16.
TEST(TesselE2E, AdditiveModelEffects) {
  hvtest::TempDir dir;
  dir.fixture("series/ukdriverdeaths.dat", "u.dat");
  dir.write("u.spc", std::string(kUkdd) + "save=(b1) }\n" +
                         "regression{ variables=(td ao1983.jan) save=(td ao) }\n" +
                         "arima{ model=(0 1 1)(0 1 1) }\ntessel{ mode=add save=(d10 d11 d16 d18) }\n");
  hvtest::RunResult r = dir.run({"u", "-s"});
  ASSERT_EQ(r.status, 0) << r.screen;
  const std::vector<double> a1 = numbers(dir.read("u.dat"));
  const auto b1 = saved(dir, "b1"), td = saved(dir, "td"), ao = saved(dir, "ao"),
             d10 = saved(dir, "d10"), d11 = saved(dir, "d11"), d16 = saved(dir, "d16"),
             d18 = saved(dir, "d18");
  const std::size_t n = a1.size();
  ASSERT_EQ(b1.size(), n);
  ASSERT_GE(d18.size(), n);
  for (std::size_t t = 0; t < n; ++t) {
    EXPECT_NEAR(b1[t] + td[t] + ao[t], a1[t], 1e-9) << t;
    EXPECT_NEAR(d18[t], td[t], 1e-9) << t;
    EXPECT_NEAR(d16[t], d10[t] + d18[t], 1e-9) << t;
    EXPECT_NEAR(d11[t] + d16[t], a1[t], 1e-9) << t;
  }
}

// C 17 under the five-year treatment of the sigmas prints each year's
// sigma beside its weights (an "S.D." column): the first three years
// share the sigma of the first five-year span, the last three that of the
// last span.  Under calendarsigma=all the sigmas are by period and the
// column holds the yearly averages as in any table of factors; the
// diagnostics file then has one "calendarsigma.NN: " key per month.
TEST(TesselE2E, FinalWeightsPrintTheSigmasByYear) {
  for (const bool cal : {false, true}) {
    SCOPED_TRACE(cal);
    hvtest::TempDir dir;
    dir.fixture("series/ukdriverdeaths.dat", "u.dat");
    dir.write("u.spc", std::string(kUkdd) + "}\ntessel{ mode=mult " +
                           (cal ? "calendarsigma=all " : "") + "print=(irrwt) }\n");
    hvtest::RunResult r = dir.run({"u", "-s"});
    ASSERT_EQ(r.status, 0) << r.screen;
    const std::string out = dir.read("u.out");
    const std::size_t c17 = out.find("\n C 17  ");
    ASSERT_NE(c17, std::string::npos);
    const std::size_t end = out.find("Table Total-", c17);
    std::istringstream s(out.substr(c17, end - c17));
    std::string line;
    bool header = false;
    std::vector<double> sd;  // the last value of each year's second line
    int row = 0;
    while (std::getline(s, line)) {
      if (line.find("Dec") != std::string::npos) header = line.find("S.D.") != std::string::npos;
      std::istringstream l(line);
      std::vector<std::string> tok;
      for (std::string w; l >> w;) tok.push_back(w);
      const bool yearline = line.size() > 6 && std::isdigit(static_cast<unsigned char>(line[2]));
      if (tok.size() == 7 && yearline) {
        row = 1;  // a year's first line: year and six values
      } else if (row == 1 && tok.size() == 7) {
        sd.push_back(std::stod(tok[6]));
        row = 0;
      } else {
        row = 0;
      }
    }
    EXPECT_EQ(header, !cal);
    // The calendar sigmas in force are written one key per month.
    const std::string udg = dir.read("u.udg");
    EXPECT_EQ(udg.find("\ncalendarsigma.01: ") != std::string::npos, cal);
    EXPECT_EQ(udg.find("\ncalendarsigma.12: ") != std::string::npos, cal);
    if (cal) continue;  // the last column holds the yearly averages
    ASSERT_EQ(sd.size(), 16u);
    EXPECT_EQ(sd[0], sd[1]);
    EXPECT_EQ(sd[1], sd[2]);
    EXPECT_EQ(sd[13], sd[14]);
    EXPECT_EQ(sd[14], sd[15]);
    for (double v : sd) EXPECT_GT(v, 0.0);
  }
}

// The Easter factors of the first pass (tesseleaster=yes, H 1) are prior
// calendar factors of the final pass: B 1 = A 1 / H 1, they are the
// combined calendar factors D 18 (and the combined holiday factors A 16),
// D 16 = D 10 x D 18 and A 1 = D 11 x D 16.
TEST(TesselE2E, EasterFactorsOfTheFirstPassAreCalendarFactors) {
  hvtest::TempDir dir;
  dir.fixture("series/ukdriverdeaths.dat", "u.dat");
  dir.write("u.spc", std::string(kUkdd) +
                         "save=(b1) }\ntessel{ mode=mult tesseleaster=yes save=(d10 d11 d16 d18 h1 chl) }\n");
  hvtest::RunResult r = dir.run({"u", "-s"});
  ASSERT_EQ(r.status, 0) << r.screen;
  const std::vector<double> a1 = numbers(dir.read("u.dat"));
  const auto b1 = saved(dir, "b1"), h1 = saved(dir, "h1"), chl = saved(dir, "chl"),
             d10 = saved(dir, "d10"), d11 = saved(dir, "d11"), d16 = saved(dir, "d16"),
             d18 = saved(dir, "d18");
  const std::size_t n = a1.size();
  ASSERT_GE(h1.size(), n);
  ASSERT_EQ(b1.size(), n);
  ASSERT_GE(chl.size(), n);
  double far = 0.0;
  for (std::size_t t = 0; t < n; ++t) {
    EXPECT_NEAR(b1[t] * h1[t], a1[t], 1e-9 * a1[t]) << t;
    EXPECT_NEAR(d18[t], h1[t], 1e-12) << t;
    EXPECT_NEAR(chl[t], h1[t], 1e-12) << t;
    EXPECT_NEAR(d16[t], d10[t] * d18[t], 1e-12) << t;
    EXPECT_NEAR(d11[t] * d16[t], a1[t], 1e-9 * a1[t]) << t;
    far = std::max(far, std::fabs(h1[t] - 1.0));
  }
  EXPECT_GT(far, 1e-3);  // an Easter effect was estimated
}
