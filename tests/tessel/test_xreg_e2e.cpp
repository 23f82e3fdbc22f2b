// halvo with a tesselregression spec of trading-day regressors, end to
// end: the tables of the B and C iterations, the regression matrix save
// file and the keys; the calendar factors D 18 equal to the C 16 factors
// the regression made; and a first pass before a regARIMA model whose
// regression span ends two years before the series, whose factors still
// reach the last observation.  Expectations are invariants: a factor
// depends on the calendar of its month alone (months of two years that
// share their calendar get the same factor), and the modelled series is
// the series less (additive mode) the factors.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <sstream>
#include <string>
#include <vector>

#include "e2e_util.h"

namespace {

bool has(const std::string& text, const std::string& piece) {
  return text.find(piece) != std::string::npos;
}

std::vector<double> values(const std::vector<std::vector<std::string>>& rows) {
  std::vector<double> v;
  for (const auto& r : rows) v.push_back(std::stod(r.at(1)));
  return v;
}

std::vector<double> series(const std::string& text) {
  std::vector<double> x;
  for (const std::string& l : hvtest::lines(text))
    for (std::size_t p = 0;;) {
      const std::size_t q = l.find_first_not_of(" \t", p);
      if (q == std::string::npos) break;
      std::size_t e = 0;
      x.push_back(std::stod(l.substr(q), &e));
      p = q + e;
    }
  return x;
}

const char* const SERIES = "series{ title=\"nottem\" start=1920.1 period=12 file=\"n.dat\" ";

TEST(XregE2E, TradingDayTablesKeysAndSaveFiles) {
  hvtest::TempDir dir;
  dir.fixture("series/nottem.dat", "n.dat");
  dir.write("n.spc", std::string(SERIES) +
                         "}\ntessel{ save=(d18) print=(c19) }\n"
                         "tesselregression{ variables=td print=all save=(c16 xrm) }\n");
  const hvtest::RunResult r = dir.run({"n", "-s"});
  ASSERT_EQ(r.status, 0) << r.screen;
  const std::string out = dir.read("n.out");
  for (const char* piece :
       {"\n Preliminary irregular component regression\n", "\n Final irregular component regression\n",
        "\n Irregular Regression Model\n  Trading Day\n",
        "\n Extreme Value Adjustment Method\n  Exclude irregular values outside  2.50 sigma limit\n",
        " B 16  Preliminary trading day factors from irregular component regression",
        " C 16  Final trading day factors from irregular component regression",
        " C 19  Original series adjusted by final irregular regression factors"}) {
    EXPECT_TRUE(has(out, piece)) << piece;
  }
  const std::string udg = dir.read("n.udg");
  EXPECT_TRUE(has(udg, "\nnfinalxreg:   1\nfinalxreg01: Trading Day\n")) << udg;
  EXPECT_TRUE(has(udg, "\ntesseltdwt: ")) << udg;
  // The calendar factors are the trading-day factors of the regression.
  const auto c16 = hvtest::fields(dir.read("n.c16"), 2);
  const auto d18 = hvtest::fields(dir.read("n.d18"), 2);
  ASSERT_EQ(c16.size(), 240u);
  ASSERT_EQ(d18.size(), 240u);
  for (std::size_t t = 0; t < 240; ++t) EXPECT_EQ(c16[t].at(1), d18[t].at(1)) << c16[t][0];
  // The matrix: a heading of the six days, a row per month of the span.
  const std::vector<std::string> xrm = hvtest::lines(dir.read("n.xrm"));
  ASSERT_EQ(xrm.size(), 242u);
  EXPECT_EQ(xrm[0], "Date\tMon\tTue\tWed\tThu\tFri\tSat");
  EXPECT_EQ(xrm[2].substr(0, 7), "192001\t");
  EXPECT_EQ(xrm[241].substr(0, 7), "193912\t");
}

// A regression span ending in 1937.Dec estimates the factors in a first
// pass before the model; 1938 has the calendar of 1927 and 1939 that of
// 1933, so the factors carried past the span repeat theirs.
TEST(XregE2E, FirstPassFactorsReachTheLastObservation) {
  hvtest::TempDir dir;
  dir.fixture("series/nottem.dat", "n.dat");
  dir.write("n.spc", std::string(SERIES) +
                         "save=b1 }\narima{ model=(0 1 1)(0 1 1) }\ntransform{ function=none }\n"
                         "estimate{ }\nforecast{ maxlead=12 }\ntessel{ save=(d18) }\n"
                         "tesselregression{ variables=td span=(,1937.12) }\n");
  const hvtest::RunResult r = dir.run({"n", "-s"});
  ASSERT_EQ(r.status, 0) << r.screen;
  const std::string out = dir.read("n.out");
  EXPECT_TRUE(has(out, "First pass - Estimating irregular regression effects"));
  const std::vector<double> d18 = values(hvtest::fields(dir.read("n.d18"), 2));
  const std::vector<double> b1 = values(hvtest::fields(dir.read("n.b1"), 2));
  const std::vector<double> x = series(dir.read("n.dat"));
  ASSERT_EQ(d18.size(), 240u);
  ASSERT_EQ(b1.size(), 240u);
  ASSERT_EQ(x.size(), 240u);
  for (int m = 0; m < 12; ++m) {
    EXPECT_NEAR(d18[18 * 12 + m], d18[7 * 12 + m], 1e-12) << "1938 month " << m + 1;
    EXPECT_NEAR(d18[19 * 12 + m], d18[13 * 12 + m], 1e-12) << "1939 month " << m + 1;
  }
  bool moves = false;
  for (std::size_t t = 216; t < 240; ++t) moves = moves || std::fabs(d18[t]) > 1e-6;
  EXPECT_TRUE(moves);
  // The series the model and the adjustment start from is the series less
  // the factors (additive adjustment).
  for (std::size_t t = 0; t < 240; ++t) EXPECT_NEAR(b1[t], x[t] - d18[t], 1e-9) << t;
}

// Weekday of a date, 0 Sunday .. 6 Saturday (Sakamoto), and the count of
// each weekday in a month, Monday first.
int weekday(int y, int m, int d) {
  static constexpr int t[12] = {0, 3, 2, 5, 0, 3, 5, 1, 4, 6, 2, 4};
  if (m < 3) y -= 1;
  return (y + y / 4 - y / 100 + y / 400 + t[m - 1] + d) % 7;
}
int mdays(int y, int m) {
  static constexpr int n[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  const bool lp = (y % 4 == 0 && y % 100 != 0) || y % 400 == 0;
  return n[m - 1] + (m == 2 && lp ? 1 : 0);
}

std::vector<double> keyvals(const std::string& udg, const std::string& key) {
  std::vector<double> v;
  const std::size_t p = udg.find("\n" + key);
  if (p == std::string::npos) return v;
  std::istringstream s(udg.substr(p + 1 + key.size(), udg.find('\n', p + 1) - p - 1 - key.size()));
  for (double x; s >> x;) v.push_back(x);
  return v;
}

// Prior daily weights with the irregular regression (prior state 3, then
// 4): the combined weights are the estimated ones raised by the prior
// weight less 1 (tesselcombtdwt), and the combined factors C 18, which D 18
// carries, are sum_d w_d n_d / L* of those weights.
TEST(XregE2E, PriorWeightsCombinedWithTheEstimate) {
  hvtest::TempDir dir;
  dir.fixture("series/nottem.dat", "n.dat");
  dir.write("n.spc", std::string(SERIES) +
                         "}\ntessel{ save=(d18) }\n"
                         "tesselregression{ variables=td tdprior=(1 1 1 1 1 0.9 0.8) save=(c18) "
                         "print=(b18 c18) }\n");
  const hvtest::RunResult r = dir.run({"n", "-s"});
  ASSERT_EQ(r.status, 0) << r.screen;
  const std::string out = dir.read("n.out");
  EXPECT_TRUE(has(out, " B 18  Preliminary combined trading day factors from irregular component regression"));
  EXPECT_TRUE(has(out, " C 18  Final combined trading day factors from irregular component regression"));
  const std::string udg = dir.read("n.udg");
  const std::vector<double> w = keyvals(udg, "tesseltdwt:"), wc = keyvals(udg, "tesselcombtdwt:");
  ASSERT_EQ(w.size(), 7u) << udg;
  ASSERT_EQ(wc.size(), 7u) << udg;
  const double prior[7] = {1, 1, 1, 1, 1, 0.9, 0.8};
  for (std::size_t d = 0; d < 7; ++d) EXPECT_NEAR(wc[d], w[d] + prior[d] * 7.0 / 6.7 - 1.0, 2e-7) << d;
  const std::vector<double> c18 = values(hvtest::fields(dir.read("n.c18"), 2));
  const std::vector<double> d18 = values(hvtest::fields(dir.read("n.d18"), 2));
  ASSERT_EQ(c18.size(), 240u);
  ASSERT_EQ(d18.size(), 240u);
  for (std::size_t t = 0; t < 240; ++t) {
    const int y = 1920 + static_cast<int>(t / 12), m = static_cast<int>(t % 12) + 1;
    double s = 0.0;
    for (int d = 1; d <= mdays(y, m); ++d) s += wc[static_cast<std::size_t>((weekday(y, m, d) + 6) % 7)];
    EXPECT_NEAR(c18[t], s / (m == 2 ? 28.25 : mdays(y, m)), 1e-6) << y << "." << m;
    EXPECT_DOUBLE_EQ(d18[t], c18[t]);
  }
}

// A log-additive adjustment with the sigma limit: the exclusion runs on
// the exponentiated irregular, which comes back in logarithms, so that
// the adjustment goes on to finite tables.
TEST(XregE2E, LogAdditiveWithTheSigmaLimit) {
  hvtest::TempDir dir;
  dir.fixture("series/nottem.dat", "n.dat");
  dir.write("n.spc", std::string(SERIES) +
                         "}\ntessel{ mode=logadd save=(d11 d18) }\n"
                         "tesselregression{ variables=td sigma=2.0 save=c16 }\n");
  const hvtest::RunResult r = dir.run({"n", "-s"});
  ASSERT_EQ(r.status, 0) << r.screen;
  const std::vector<double> d11 = values(hvtest::fields(dir.read("n.d11"), 2));
  const std::vector<double> d18 = values(hvtest::fields(dir.read("n.d18"), 2));
  const std::vector<double> c16 = values(hvtest::fields(dir.read("n.c16"), 2));
  ASSERT_EQ(d11.size(), 240u);
  ASSERT_EQ(c16.size(), 240u);
  for (std::size_t t = 0; t < 240; ++t) {
    EXPECT_TRUE(std::isfinite(d11[t]) && d11[t] > 0.0) << t;
    // Ratios near 1: a month's trading-day factor, not a logarithm.
    EXPECT_GT(c16[t], 0.9) << t;
    EXPECT_LT(c16[t], 1.1) << t;
    EXPECT_DOUBLE_EQ(d18[t], c16[t]);
  }
}

// The Easter AIC test compares no Easter and at most four windows: a
// fifth Easter regressor fails the input instead of being dropped.
TEST(XregE2E, AtMostFourEasterWindowsToTest) {
  const std::string msg =
      " ERROR: Too many Easter regressors specified in variables argument to use\n        aictest.\n";
  for (const char* vars : {"easter[1] easter[8] easter[15] easter[22] easter[3]",
                           "easter[1] easter[8] easter[15] easter[22]"}) {
    SCOPED_TRACE(vars);
    hvtest::TempDir dir;
    dir.fixture("series/nottem.dat", "n.dat");
    dir.write("n.spc", std::string(SERIES) + "}\ntessel{ }\ntesselregression{ variables=(" + vars +
                           ") aictest=easter }\n");
    const hvtest::RunResult r = dir.run({"n", "-s"});
    const bool five = std::string(vars).find("[3]") != std::string::npos;
    EXPECT_EQ(r.status, five ? 1 : 0);
    if (!five) {
      // The four windows given are the ones compared.
      const std::string udg = dir.read("n.udg");
      for (const char* k : {"aictest.xe.aicc.easter01: ", "aictest.xe.aicc.easter08: ",
                            "aictest.xe.aicc.easter15: ", "aictest.xe.aicc.easter22: "})
        EXPECT_TRUE(has(udg, k)) << k;
    }
    EXPECT_EQ(has(dir.read("n.err"), msg), five) << dir.read("n.err");
  }
}

// critical switches the AO identification on: an additive outlier of 30
// percent planted in 1928.Apr of the series is the first outlier the
// search of the B iteration adds, with the detection header and the
// iteration records of the xoi save file; the irregular regression has no
// almost pass.
TEST(XregE2E, AoPlantedInTheIrregularIsFound) {
  hvtest::TempDir dir;
  dir.fixture("series/nottem.dat", "n.dat");
  std::vector<double> x = series(dir.read("n.dat"));
  ASSERT_EQ(x.size(), 240u);
  x[99] *= 1.3;  // 1928.Apr
  std::string data;
  for (double v : x) data += std::to_string(v) + "\n";
  dir.write("ao.dat", data);
  dir.write("n.spc", "series{ title=\"nottem\" start=1920.1 period=12 file=\"ao.dat\" }\ntessel{ }\n"
                     "tesselregression{ variables=td critical=3.5 sigma=10 save=(xoi) "
                     "print=(xoh b15 c15) }\n");
  const hvtest::RunResult r = dir.run({"n", "-s"});
  ASSERT_EQ(r.status, 0) << r.screen;
  const std::string out = dir.read("n.out");
  EXPECT_TRUE(has(out, "OUTLIER DETECTION")) << out;
  EXPECT_TRUE(has(out, "\n Automatically Identified Outliers\n   AO1928.Apr ")) << out;
  EXPECT_FALSE(has(out, "lmost")) << out;
  const auto xoi = hvtest::fields(dir.read("n.xoi"), 2);
  ASSERT_FALSE(xoi.empty());
  EXPECT_EQ(xoi[0].at(0), "1");
  EXPECT_EQ(xoi[0].at(1), "+");
  EXPECT_EQ(xoi[0].at(2), "AO1928.Apr");
  EXPECT_GT(std::stod(xoi[0].at(5)), 3.5);
  EXPECT_FALSE(has(dir.read("n.udg"), "almost")) << dir.read("n.udg");
}

// critical= also sets the 2.5-sigma exclusion, which leaves the most
// extreme irregulars out of the fit; the AO search then passes over them
// (an AO there would be a column of zeros in the fit: the matrix was
// singular).  On four real series at three critical values every run
// completes, and in the B iteration's t-value table each month B 14
// excludes has the t-value 0 of a month not tested, while the others are
// tested.
TEST(XregE2E, ExcludedIrregularsAreNoOutlierCandidates) {
  const struct {
    const char* file;
    const char* start;
    int sp;
  } sers[] = {{"ukdriverdeaths", "1969.1", 12}, {"nottem", "1920.1", 12}, {"usaccdeaths", "1973.1", 12},
              {"ukgas", "1960.1", 4}};
  for (const auto& f : sers)
    for (const char* crit : {"3.5", "4", "5"}) {
      SCOPED_TRACE(std::string(f.file) + " critical=" + crit);
      hvtest::TempDir dir;
      dir.fixture(std::string("series/") + f.file + ".dat", "x.dat");
      dir.write("x.spc", std::string("series{ start=") + f.start + " period=" + std::to_string(f.sp) +
                             " file=\"x.dat\" }\ntessel{ mode=mult }\ntesselregression{ variables=td critical=" +
                             crit + " save=(b14) print=(xot) }\n");
      const hvtest::RunResult r = dir.run({"x", "-p"});
      ASSERT_EQ(r.status, 0) << r.screen;
      EXPECT_FALSE(has(r.screen, "singular")) << r.screen;
      // The months excluded, by their yyyymm.
      std::vector<std::string> excl;
      for (const auto& row : hvtest::fields(dir.read("x.b14"), 2))
        if (row.size() >= 2 && std::stod(row[1]) != -999.0) excl.push_back(row[0]);
      ASSERT_FALSE(excl.empty());
      // The first t-value table: a year label, then sp values over one or
      // two lines.
      const std::string out = dir.read("x.out");
      const std::size_t at = out.find(" AO Outlier t-values");
      ASSERT_NE(at, std::string::npos) << out;
      std::vector<std::string> ls = hvtest::lines(out.substr(at));
      std::vector<std::pair<std::string, double>> tv;  // (yyyymm, t)
      int year = 0, per = 0;
      auto is_year = [](const std::string& w) {
        return w.size() == 4 && std::all_of(w.begin(), w.end(), [](char ch) { return ch >= '0' && ch <= '9'; });
      };
      for (std::size_t i = 1; i < ls.size(); ++i) {
        std::istringstream in(ls[i]);
        std::vector<std::string> w;
        for (std::string x; in >> x;) w.push_back(x);
        if (w.empty()) continue;
        std::size_t k = 0;
        if (is_year(w[0])) {
          year = std::stoi(w[0]);
          per = 0;
          k = 1;
        } else if (year == 0) {
          continue;  // the heading
        } else if (w[0].find('.') == std::string::npos) {
          break;  // past the table
        }
        for (; k < w.size(); ++k) {
          ++per;
          tv.emplace_back(std::to_string(year * 100 + per), std::stod(w[k]));
        }
      }
      ASSERT_GT(tv.size(), 24u);
      int tested = 0;
      for (const auto& [ym, t] : tv) {
        const bool out_of_fit = std::find(excl.begin(), excl.end(), ym) != excl.end();
        if (out_of_fit) {
          EXPECT_EQ(t, 0.0) << ym;
        }
        if (!out_of_fit && t != 0.0) ++tested;
      }
      for (const std::string& ym : excl)
        EXPECT_TRUE(std::any_of(tv.begin(), tv.end(), [&](const auto& p) { return p.first == ym; })) << ym;
      EXPECT_GT(tested, static_cast<int>(tv.size() / 2));
    }
}

// aictest=(td easter): the trading-day test, then no Easter and the
// windows 1, 8 and 15, each an AICC key; the window kept is the key
// aictest.xe.window, and the model keeps its group.
TEST(XregE2E, TradingDayAndEasterAicTests) {
  hvtest::TempDir dir;
  dir.fixture("series/nottem.dat", "n.dat");
  dir.write("n.spc", std::string(SERIES) +
                         "}\ntessel{ }\ntesselregression{ variables=td aictest=(td easter) "
                         "savelog=aictest }\n");
  const hvtest::RunResult r = dir.run({"n", "-s"});
  ASSERT_EQ(r.status, 0) << r.screen;
  const std::string udg = dir.read("n.udg");
  std::vector<double> a;
  for (const char* k : {"aictest.xe.aicc.noeaster: ", "aictest.xe.aicc.easter01: ",
                        "aictest.xe.aicc.easter08: ", "aictest.xe.aicc.easter15: "}) {
    const std::vector<double> v = keyvals(udg, k);
    ASSERT_EQ(v.size(), 1u) << k << udg;
    a.push_back(v[0]);
  }
  // The choice the keys imply, aicdiff 0.
  int want = 0;
  double best = a[0];
  const int win[4] = {0, 1, 8, 15};
  for (int i = 1; i < 4; ++i)
    if (want == 0 ? best > a[static_cast<std::size_t>(i)] : a[static_cast<std::size_t>(i)] < best) {
      want = win[i];
      best = a[static_cast<std::size_t>(i)];
    }
  const std::vector<double> w = keyvals(udg, "aictest.xe.window: ");
  ASSERT_EQ(w.size(), 1u) << udg;
  EXPECT_EQ(static_cast<int>(w[0]), want);
  EXPECT_TRUE(has(udg, want > 0 ? "\naictest.xe: yes\n" : "\naictest.xe: no\n")) << udg;
  const std::string log = dir.read("n.log");
  EXPECT_TRUE(has(log, want > 0 ? "   AICeasterX : accepted" : "   AICeasterX : rejected")) << log;
  if (want > 0) {
    EXPECT_TRUE(has(udg, "Easter[" + std::to_string(want) + "]")) << udg;
  }
}

}  // namespace

namespace {

// Monday .. Sunday counts of a month, by Sakamoto's weekday rule.
std::array<int, 7> daycounts(int y, int m) {
  static constexpr int t[12] = {0, 3, 2, 5, 0, 3, 5, 1, 4, 6, 2, 4};
  static constexpr int n[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  const bool leap = (y % 4 == 0 && y % 100 != 0) || y % 400 == 0;
  std::array<int, 7> c{};
  for (int d = 1; d <= n[m - 1] + (m == 2 && leap ? 1 : 0); ++d) {
    const int yy = m < 3 ? y - 1 : y;
    const int wd = (yy + yy / 4 - yy / 100 + yy / 400 + t[m - 1] + d) % 7;  // 0 Sunday
    ++c[static_cast<std::size_t>((wd + 6) % 7)];
  }
  return c;
}

}  // namespace

// User-defined regressors of usertype td that are the six trading-day
// contrasts (count of a weekday less the count of Sundays, written here
// from the test's own calendar) are the trading-day effect: the factors
// C 16 and D 18 are those of variables=td, the group is the final one,
// and no daily weights come of user coefficients.
TEST(XregE2E, UserTradingDayRegressorsAreTheTradingDayEffect) {
  hvtest::TempDir dir;
  dir.fixture("series/nottem.dat", "n.dat");
  std::ostringstream td;
  for (int y = 1920; y <= 1944; ++y)
    for (int m = 1; m <= 12; ++m) {
      const std::array<int, 7> c = daycounts(y, m);
      for (std::size_t d = 0; d < 6; ++d) td << ' ' << c[d] - c[6];
      td << '\n';
    }
  dir.write("td.dat", td.str());
  // critical= gives both the sigma limit and the AO search, whatever the
  // regressors are.
  const std::string rest = " critical=10 print=all save=(c16) }\ntessel{ save=(d18) }\n";
  dir.write("b.spc", std::string(SERIES) + "}\ntesselregression{ variables=td" + rest);
  dir.write("u.spc", std::string(SERIES) +
                         "}\ntesselregression{ user=(m t w th f sa) usertype=td file=\"td.dat\" "
                         "start=1920.1" +
                         rest);
  for (const char* s : {"b", "u"}) {
    const hvtest::RunResult r = dir.run({s, "-s"});
    ASSERT_EQ(r.status, 0) << s << r.screen;
  }
  const std::string out = dir.read("u.out");
  EXPECT_TRUE(has(out, "\n Irregular Regression Model\n  User-defined Trading Day\n")) << out;
  EXPECT_TRUE(has(out, " C 16  Final trading day factors from irregular component regression")) << out;
  const std::string udg = dir.read("u.udg");
  EXPECT_TRUE(has(udg, "\nnfinalxreg:   1\nfinalxreg01: User-defined Trading Day\n")) << udg;
  EXPECT_FALSE(has(udg, "tesseltdwt")) << udg;
  for (const char* t : {"c16", "d18"}) {
    const auto u = hvtest::fields(dir.read(std::string("u.") + t), 2);
    const auto b = hvtest::fields(dir.read(std::string("b.") + t), 2);
    ASSERT_EQ(u.size(), 240u) << t;
    ASSERT_EQ(b.size(), 240u) << t;
    for (std::size_t i = 0; i < 240; ++i)
      EXPECT_NEAR(std::stod(u[i].at(1)), std::stod(b[i].at(1)), 1e-9) << t << ' ' << u[i][0];
  }
}

// A user-defined regressor of usertype holiday is the holiday group: a
// dummy of March gives holiday factors xhl of 1 in every other month and
// one factor for every March (each has 31 days), not 1.
TEST(XregE2E, UserHolidayRegressorIsTheHolidayEffect) {
  hvtest::TempDir dir;
  dir.fixture("series/nottem.dat", "n.dat");
  std::ostringstream h;
  for (int y = 1920; y <= 1944; ++y)
    for (int m = 1; m <= 12; ++m) h << (m == 3 ? "1\n" : "0\n");
  dir.write("h.dat", h.str());
  dir.write("h.spc", std::string(SERIES) +
                         "}\ntessel{ }\ntesselregression{ variables=td user=hol usertype=holiday "
                         "file=\"h.dat\" start=1920.1 save=(xhl) }\n");
  const hvtest::RunResult r = dir.run({"h", "-s"});
  ASSERT_EQ(r.status, 0) << r.screen;
  const auto xhl = hvtest::fields(dir.read("h.xhl"), 2);
  ASSERT_EQ(xhl.size(), 240u);
  const double march = std::stod(xhl[2].at(1));
  EXPECT_GT(std::fabs(march - 1.0), 1e-6);
  for (std::size_t i = 0; i < 240; ++i)
    EXPECT_NEAR(std::stod(xhl[i].at(1)), i % 12 == 2 ? march : 1.0, 1e-12) << xhl[i][0];
}

namespace {

// The rows of a saved regression matrix (xrm: a heading, a dashes line,
// then a date and the regressors per row).
std::vector<std::vector<double>> matrix(const std::string& text) {
  std::vector<std::vector<double>> X;
  const std::vector<std::string> xrm = hvtest::lines(text);
  for (std::size_t i = 2; i < xrm.size(); ++i) {
    std::istringstream in(xrm[i]);
    std::string date;
    in >> date;
    std::vector<double> row;
    for (double v; in >> v;) row.push_back(v);
    X.push_back(row);
  }
  return X;
}

// Least squares of y on the columns of X (at most 15), by the normal
// equations and Gauss-Jordan elimination with partial pivoting; also the
// residual sum of squares.
std::vector<double> lsfit(const std::vector<std::vector<double>>& X, const std::vector<double>& y,
                          double& rss) {
  const std::size_t n = y.size(), k = X.empty() ? 0 : X[0].size();
  std::array<std::array<double, 16>, 15> a{};
  for (std::size_t t = 0; t < n; ++t)
    for (std::size_t p = 0; p < k; ++p) {
      for (std::size_t q = 0; q < k; ++q) a[p][q] += X[t][p] * X[t][q];
      a[p][k] += X[t][p] * y[t];
    }
  for (std::size_t c = 0; c < k; ++c) {
    std::size_t piv = c;
    for (std::size_t p = c + 1; p < k; ++p)
      if (std::fabs(a[p][c]) > std::fabs(a[piv][c])) piv = p;
    std::swap(a[c], a[piv]);
    for (std::size_t p = 0; p < k; ++p) {
      if (p == c) continue;
      const double f = a[p][c] / a[c][c];
      for (std::size_t q = c; q <= k; ++q) a[p][q] -= f * a[c][q];
    }
  }
  std::vector<double> b(k);
  for (std::size_t p = 0; p < k; ++p) b[p] = a[p][k] / a[p][p];
  rss = 0.0;
  for (std::size_t t = 0; t < n; ++t) {
    double e = y[t];
    for (std::size_t p = 0; p < k; ++p) e -= b[p] * X[t][p];
    rss += e * e;
  }
  return b;
}

}  // namespace

// A user-defined mean with trading-day and holiday regressors, additive
// and multiplicative: the regression is fitted to the irregular less the
// mean, and the mean enters the combined calendar factors only, which
// are the one factor table, and the calendar factors D 18 that leave the
// adjusted series.  Expected: b = least squares of (C 13 - m) on the
// saved regression matrix, solved here by the normal equations; then
// xca(t) = sum_j b_j X(t, j) + m(t) for every row, D 18 = xca and
// D 11 = A 1 less (divided by) D 10 and D 18.
TEST(XregE2E, UserDefinedMeanEntersTheCombinedFactors) {
  struct Row {
    const char* mode;
    double base, scale;  // the mean: base + scale * ((7 t) mod 5 - 2)
  } rows[] = {{"add", 0.0, 0.25}, {"mult", 1.0, 0.01}};
  for (const Row& row : rows) {
    SCOPED_TRACE(row.mode);
    const bool add = row.base == 0.0;
    hvtest::TempDir dir;
    dir.fixture("series/nottem.dat", "n.dat");
    const std::vector<double> a1 = series(dir.read("n.dat"));
    std::ostringstream h, mean;
    std::vector<double> m;
    for (int t = 0; t < 300; ++t) {
      h << (t % 12 == 2 ? "1\n" : "0\n");
      m.push_back(row.base + row.scale * ((t * 7) % 5 - 2));
      mean << m.back() << "\n";
    }
    dir.write("h.dat", h.str());
    dir.write("m.dat", mean.str());
    dir.write("m.spc", std::string(SERIES) + "}\ntessel{ mode=" + row.mode +
                           " save=(c13 d10 d11 d18) }\ntesselregression{ variables=td user=hol\n"
                           " usertype=holiday file=\"h.dat\" start=1920.1 umfile=\"m.dat\"\n"
                           " umstart=1920.1 sigma=100 print=all save=(xca xrm) }\n");
    const hvtest::RunResult r = dir.run({"m", "-s"});
    ASSERT_EQ(r.status, 0) << r.screen << dir.read("m.err");
    const std::string out = dir.read("m.out");
    EXPECT_TRUE(has(out, " C 16C  Final calendar factors from irregular component regression"));
    EXPECT_TRUE(has(out, " B 16C  Preliminary calendar factors from irregular component regression"));
    EXPECT_FALSE(has(out, " C 16 ")) << "no trading-day table with a user mean";
    EXPECT_FALSE(has(out, " B 16 "));
    EXPECT_FALSE(dir.exists("m.xhl"));
    const auto irr = values(hvtest::fields(dir.read("m.c13"), 2));
    const auto xca = values(hvtest::fields(dir.read("m.xca"), 2));
    const auto d10 = values(hvtest::fields(dir.read("m.d10"), 2));
    const auto d11 = values(hvtest::fields(dir.read("m.d11"), 2));
    const auto d18 = values(hvtest::fields(dir.read("m.d18"), 2));
    const std::vector<std::vector<double>> X = matrix(dir.read("m.xrm"));
    ASSERT_EQ(irr.size(), 240u);
    ASSERT_EQ(xca.size(), 240u);
    ASSERT_EQ(d18.size(), 240u);
    ASSERT_EQ(X.size(), 240u);
    const std::size_t k = X[0].size();
    ASSERT_GE(k, 7u);  // six contrasts (and the leap year of the additive mode), the holiday
    ASSERT_LE(k, 15u);
    std::vector<double> y(240);
    for (std::size_t t = 0; t < 240; ++t) y[t] = irr[t] - m[t];
    double rss = 0.0;
    const std::vector<double> b = lsfit(X, y, rss);
    for (std::size_t t = 0; t < 240; ++t) {
      double e = m[t];
      for (std::size_t p = 0; p < k; ++p) e += b[p] * X[t][p];
      EXPECT_NEAR(xca[t], e, add ? 1e-4 : 1e-7) << t;
      EXPECT_NEAR(d18[t], xca[t], 1e-12 * std::fabs(xca[t]) + 1e-12) << t;
      const double sa = add ? a1[t] - d10[t] - d18[t] : a1[t] / (d10[t] * d18[t]);
      EXPECT_NEAR(d11[t], sa, 1e-10 * std::fabs(sa)) << t;
    }
  }
}

// The holiday factors of the irregular regression leave the adjusted
// series through D 18 unless keepholiday=yes keeps the holiday in it.
// An Easter effect alone, multiplicative: kept out, D 18 is the holiday
// factor table xhl and D 11 = A 1 / (D 10 D 18); kept, no D 18 is formed
// and D 11 = A 1 / D 10.
TEST(XregE2E, HolidayFactorsLeaveTheAdjustedSeriesUnlessKept) {
  for (const bool keep : {false, true}) {
    SCOPED_TRACE(keep ? "keepholiday=yes" : "keepholiday=no");
    hvtest::TempDir dir;
    dir.fixture("series/nottem.dat", "n.dat");
    const std::vector<double> a1 = series(dir.read("n.dat"));
    dir.write("e.spc", std::string(SERIES) + "}\ntessel{ keepholiday=" + (keep ? "yes" : "no") +
                           " save=(d10 d11 d18) print=(d18) }\n"
                           "tesselregression{ variables=easter[8] save=(xhl) }\n");
    const hvtest::RunResult r = dir.run({"e", "-s"});
    ASSERT_EQ(r.status, 0) << r.screen << dir.read("e.err");
    const auto d10 = values(hvtest::fields(dir.read("e.d10"), 2));
    const auto d11 = values(hvtest::fields(dir.read("e.d11"), 2));
    const auto xhl = values(hvtest::fields(dir.read("e.xhl"), 2));
    ASSERT_EQ(d11.size(), 240u);
    ASSERT_EQ(xhl.size(), 240u);
    int easter = 0;
    for (double f : xhl) easter += std::fabs(f - 1.0) > 1e-3 ? 1 : 0;
    EXPECT_GE(easter, 20) << "an Easter effect was estimated";
    EXPECT_EQ(dir.exists("e.d18"), !keep);
    EXPECT_EQ(has(dir.read("e.out"), " D 18  "), !keep);
    std::vector<double> d18(240, 1.0);
    if (!keep) d18 = values(hvtest::fields(dir.read("e.d18"), 2));
    ASSERT_EQ(d18.size(), 240u);
    for (std::size_t t = 0; t < 240; ++t) {
      if (!keep) {
        EXPECT_EQ(d18[t], xhl[t]) << t;
      }
      const double sa = a1[t] / (d10[t] * d18[t]);
      EXPECT_NEAR(d11[t], sa, 1e-10 * sa) << t;
    }
  }
}

// A user-defined mean while the holiday is kept (keepholiday=yes, a
// user-defined holiday regressor, multiplicative): the regression's
// factors hold the mean, so D 18 is made of the trading-day factors
// alone.  With a regARIMA trading-day effect those are its factors (the
// saved A 6); with tdprior=(1 1 1 1 1 1 1) the prior factors A 4,
// L(t)/L*(t): 1, but 29/28.25 and 28/28.25 in February; D 11 =
// A 1 / (D 10 D 18).  With neither nothing is left to remove: no D 18,
// D 11 = A 1 / D 10.
TEST(XregE2E, UserMeanWithAKeptHolidayLeavesTheTradingDayInD18) {
  enum Kind { PRIOR, MODEL, NONE };
  for (const Kind kind : {PRIOR, MODEL, NONE}) {
    SCOPED_TRACE(kind == PRIOR ? "tdprior" : kind == MODEL ? "regARIMA td" : "neither");
    hvtest::TempDir dir;
    dir.fixture("series/nottem.dat", "n.dat");
    dir.fixture("xreg/march.dat", "h.dat");
    dir.fixture("xreg/umean.dat", "m.dat");
    const std::vector<double> a1 = series(dir.read("n.dat"));
    const std::string model =
        kind == MODEL ? "transform{ function=log }\nregression{ variables=td save=(td) }\n"
                        "arima{ model=(0 1 1)(0 1 1) }\n"
                      : "";
    dir.write("k.spc", std::string(SERIES) + "}\n" + model +
                           "tessel{ keepholiday=yes save=(d10 d11 d18) }\n"
                           "tesselregression{ user=hol usertype=holiday file=\"h.dat\" start=1920.1\n"
                           " umfile=\"m.dat\" umstart=1920.1" +
                           (kind == PRIOR ? " tdprior=(1 1 1 1 1 1 1)" : "") + " }\n");
    const hvtest::RunResult r = dir.run({"k", "-s"});
    ASSERT_EQ(r.status, 0) << r.screen << dir.read("k.err");
    const auto d10 = values(hvtest::fields(dir.read("k.d10"), 2));
    const auto d11 = values(hvtest::fields(dir.read("k.d11"), 2));
    ASSERT_EQ(d11.size(), 240u);
    ASSERT_EQ(dir.exists("k.d18"), kind != NONE);
    std::vector<double> d18(240, 1.0), td;
    if (kind != NONE) d18 = values(hvtest::fields(dir.read("k.d18"), 2));
    if (kind == MODEL) td = values(hvtest::fields(dir.read("k.td"), 2));
    ASSERT_EQ(d18.size(), 240u);
    for (std::size_t t = 0; t < 240; ++t) {
      const int y = 1920 + static_cast<int>(t / 12);
      double f = kind != PRIOR || t % 12 != 1 ? 1.0 : (y % 4 == 0 ? 29.0 : 28.0) / 28.25;
      if (kind == MODEL) f = td.at(t);
      EXPECT_NEAR(d18[t], f, 1e-13) << t;
      const double sa = a1[t] / (d10[t] * f);
      EXPECT_NEAR(d11[t], sa, 1e-10 * sa) << t;
    }
  }
}

// The user AIC test with a user-defined mean (multiplicative, a
// regressor +1 in the Marches of even years, -1 in those of odd years): the model without the user regressors is fitted to B 13
// less 1 with no column (the mean belongs with the user regressors), the
// model with them to B 13 less the mean on that regressor.  Expected
// AICCs, computed here from the saved B 13: -2 (log L - p n / (n - p - 1))
// with log L = -n/2 (ln(2 pi RSS/n) + 1), p the columns and the variance;
// the test keeps the regressor exactly when AICC(without) > AICC(with).
// A series with 5 % more (less) in those months keeps it.
TEST(XregE2E, UserAicTestWithAUserDefinedMean) {
  hvtest::TempDir dir;
  dir.fixture("series/nottem.dat", "n.dat");
  dir.fixture("xreg/march.dat", "h.dat");
  dir.fixture("xreg/umean.dat", "m.dat");
  const std::vector<double> x = series(dir.read("n.dat"));
  const std::vector<double> m = series(dir.read("m.dat"));
  ASSERT_EQ(x.size(), 240u);
  std::ostringstream marked;
  const std::vector<double> h = series(dir.read("h.dat"));
  for (std::size_t t = 0; t < 240; ++t) marked << x[t] * (1.0 + 0.05 * h[t]) << '\n';
  dir.write("x.dat", marked.str());
  for (const char* data : {"x.dat", "n.dat"}) {
    SCOPED_TRACE(data);
    dir.write("u.spc", std::string("series{ title=\"nottem\" start=1920.1 period=12 file=\"") + data +
                           "\" }\ntessel{ save=(b13 d18) }\n"
                           "tesselregression{ user=hol usertype=holiday file=\"h.dat\" start=1920.1\n"
                           " umfile=\"m.dat\" umstart=1920.1 aictest=user print=all\n"
                           " savelog=aictest }\n");
    const hvtest::RunResult r = dir.run({"u", "-s"});
    ASSERT_EQ(r.status, 0) << r.screen << dir.read("u.err");
    const std::string udg = dir.read("u.udg");
    auto key = [&](const std::string& k) {
      const std::size_t p = udg.find("\n" + k);
      return p == std::string::npos ? -1.0 : std::stod(udg.substr(p + 1 + k.size()));
    };
    const auto b13 = values(hvtest::fields(dir.read("u.b13"), 2));
    ASSERT_EQ(b13.size(), 240u);
    const double n = 240.0;
    auto aicc = [n](double rss, double p) {
      const double ll = -n / 2.0 * (std::log(2.0 * 3.14159265358979 * rss / n) + 1.0);
      return -2.0 * (ll - p * n / (n - p - 1.0));
    };
    double rss0 = 0.0;
    for (double v : b13) rss0 += (v - 1.0) * (v - 1.0);
    const double without = aicc(rss0, 1.0);
    EXPECT_NEAR(key("aictest.xu.aicc.nouser: "), without, 1e-6 * std::fabs(without)) << udg;
    const double got = key("aictest.xu.aicc.user: ");
    const bool kept = has(udg, "\naictest.xu: yes\n");
    EXPECT_EQ(kept, without > got) << udg;
    if (std::string(data) == "x.dat") {
      EXPECT_TRUE(kept) << udg;
    }
    EXPECT_TRUE(has(dir.read("u.log"), kept ? "   AICuserX : accepted" : "   AICuserX : rejected"));
    if (!kept) {
      EXPECT_TRUE(has(udg, "\nfinalxreg01: none\n")) << udg;
      continue;
    }
    std::vector<std::vector<double>> X;
    std::vector<double> y;
    for (std::size_t t = 0; t < 240; ++t) {
      X.push_back({h[t]});
      y.push_back(b13[t] - m[t]);
    }
    double rss1 = 0.0;
    lsfit(X, y, rss1);
    const double with = aicc(rss1, 2.0);
    EXPECT_NEAR(got, with, 1e-6 * std::fabs(with)) << udg;
    EXPECT_TRUE(has(udg, "\nfinalxreg01: User-defined Holiday\n")) << udg;
  }
}

// The user AIC test of user-defined trading-day regressors that are the
// six trading-day contrasts is the trading-day test of variables=td: the
// same two AICCs (the model without them fitted over the span with its
// own dependent, as the trading-day test fits it, not on a matrix left in
// the store), the same decision and factors.  The series carries the
// daily weights (1.2 x5, 1.5, -0.5), which the test keeps at aicdiff 0
// and drops at aicdiff 100 (then the NOTE, neutral C 16); on the plain
// series both tests drop the effect.
TEST(XregE2E, UserAicTestIsTheTradingDayTestOfTheSameRegressors) {
  hvtest::TempDir dir;
  dir.fixture("series/nottem.dat", "n.dat");
  std::ostringstream td, tdser;
  const std::vector<double> x = series(dir.read("n.dat"));
  ASSERT_EQ(x.size(), 240u);
  static constexpr double w[7] = {1.2, 1.2, 1.2, 1.2, 1.2, 1.5, -0.5};
  for (int y = 1920; y <= 1944; ++y)
    for (int m = 1; m <= 12; ++m) {
      const std::array<int, 7> c = daycounts(y, m);
      for (std::size_t d = 0; d < 6; ++d) td << ' ' << c[d] - c[6];
      td << '\n';
      const std::size_t i = static_cast<std::size_t>((y - 1920) * 12 + m - 1);
      if (i >= x.size()) continue;
      double s = 0.0;
      int len = 0;
      for (std::size_t d = 0; d < 7; ++d) {
        s += w[d] * c[d];
        len += c[d];
      }
      tdser << x[i] * s / (m == 2 ? 28.25 : len) << '\n';
    }
  dir.write("td.dat", td.str());
  dir.write("t.dat", tdser.str());
  const std::string user =
      "user=(m t w th f sa) usertype=td file=\"td.dat\" start=1920.1\n  aictest=user";
  const std::string rest = " critical=10 print=all save=(c16) savelog=aictest }\n";
  struct Row {
    const char* data;
    const char* aicdiff;
    bool kept;
  } rows[] = {{"t.dat", "", true}, {"t.dat", " aicdiff=100", false}, {"n.dat", "", false}};
  for (const Row& row : rows) {
    SCOPED_TRACE(std::string(row.data) + row.aicdiff);
    const std::string head = std::string("series{ title=\"nottem\" start=1920.1 period=12 file=\"") +
                             row.data + "\" }\ntessel{ }\ntesselregression{ ";
    dir.write("b.spc", head + "variables=td aictest=td" + row.aicdiff + rest);
    dir.write("u.spc", head + user + row.aicdiff + rest);
    for (const char* s : {"b", "u"}) {
      const hvtest::RunResult r = dir.run({s, "-s"});
      ASSERT_EQ(r.status, 0) << s << r.screen;
    }
    const std::string bu = dir.read("b.udg"), uu = dir.read("u.udg");
    auto key = [](const std::string& udg, const std::string& k) {
      const std::size_t p = udg.find("\n" + k);
      return p == std::string::npos ? std::string("?") : udg.substr(p + 1 + k.size(), 30);
    };
    EXPECT_EQ(key(uu, "aictest.xu.aicc.nouser:"), key(bu, "aictest.xtd.aicc.notd:"));
    EXPECT_EQ(key(uu, "aictest.xu.aicc.user:"), key(bu, "aictest.xtd.aicc.td:"));
    EXPECT_TRUE(has(uu, row.kept ? "\naictest.xu: yes\n" : "\naictest.xu: no\n")) << uu;
    EXPECT_TRUE(has(bu, row.kept ? "\naictest.xtd: yes\n" : "\naictest.xtd: no\n")) << bu;
    EXPECT_TRUE(has(uu, row.kept ? "\nfinalxreg01: User-defined Trading Day\n" : "\nfinalxreg01: none\n"))
        << uu;
    const std::string out = dir.read("u.out");
    EXPECT_TRUE(has(out, "\n AICC for model without user-defined regressors")) << out;
    EXPECT_TRUE(has(out, "\n AICC for model with user-defined regressor(s)")) << out;
    EXPECT_TRUE(has(out, row.kept ? "prefers model with user-defined regressor(s)   *****"
                                  : "prefers model without user-defined regressor(s)   *****"))
        << out;
    const std::string log = dir.read("u.log");
    EXPECT_TRUE(has(log, row.kept ? "   AICuserX : accepted" : "   AICuserX : rejected")) << log;
    EXPECT_TRUE(has(log, " AICC(no userreg)    : ")) << log;
    if (!row.kept) {
      EXPECT_TRUE(has(dir.read("u.err"), " NOTE: Because of the AIC test result, Halvorix-Vornes has removed"));
    }
    // aictest=td of user-defined trading-day regressors is their user test.
    std::string tdspec = dir.read("u.spc");
    tdspec.replace(tdspec.find("aictest=user"), 12, "aictest=td");
    dir.write("t.spc", tdspec);
    ASSERT_EQ(dir.run({"t", "-s"}).status, 0);
    const std::string tu = dir.read("t.udg");
    EXPECT_EQ(key(tu, "aictest.xu.aicc.nouser:"), key(uu, "aictest.xu.aicc.nouser:"));
    EXPECT_EQ(key(tu, "aictest.xu.aicc.user:"), key(uu, "aictest.xu.aicc.user:"));
    EXPECT_FALSE(has(tu, "aictest.xtd")) << tu;
    EXPECT_EQ(values(hvtest::fields(dir.read("t.c16"), 2)), values(hvtest::fields(dir.read("u.c16"), 2)));
    const auto uc = hvtest::fields(dir.read("u.c16"), 2);
    const auto bc = hvtest::fields(dir.read("b.c16"), 2);
    ASSERT_EQ(uc.size(), 240u);
    ASSERT_EQ(bc.size(), 240u);
    for (std::size_t i = 0; i < 240; ++i) {
      EXPECT_NEAR(std::stod(uc[i].at(1)), std::stod(bc[i].at(1)), 1e-9) << uc[i][0];
      if (!row.kept) {
        EXPECT_EQ(std::stod(uc[i].at(1)), 1.0) << uc[i][0];
      }
    }
  }
}

namespace {

// Easter Sunday of year y (the anonymous Gregorian algorithm): month and day.
std::array<int, 2> easter(int y) {
  const int a = y % 19, b = y / 100, c = y % 100, d = b / 4, e = b % 4, f = (b + 8) / 25;
  const int g = (b - f + 1) / 3, h = (19 * a + b - d - g + 15) % 30, i = c / 4, k = c % 4;
  const int l = (32 + 2 * e + 2 * i - h - k) % 7, m = (a + 11 * h + 22 * l) / 451;
  const int mon = (h + l - 7 * m + 114) / 31, day = (h + l - 7 * m + 114) % 31 + 1;
  return {mon, day};
}

// The Statistics Canada Easter regressor of window w in month m of year
// y: the share of the w days that end on Easter Sunday falling in March,
// that share again less in April, 0 elsewhere.
double sceaster(int y, int m, int w) {
  if (m != 3 && m != 4) return 0.0;
  const std::array<int, 2> e = easter(y);
  const int eday = e[0] == 3 ? e[1] : 31 + e[1];  // day counted from March 1
  int inmar = 0;
  for (int d = eday - w + 1; d <= eday; ++d)
    if (d <= 31) ++inmar;
  const double s = static_cast<double>(inmar) / w;
  return m == 3 ? s : -s;
}

}  // namespace

// The Easter AIC test with the Statistics Canada Easter: the regressor
// halvo builds is the one computed here from the date of Easter; on a
// series that carries 8 % of it the test keeps RaviDuzOrezad[8] (its
// report, log and keys), and the holiday factors are those of the same
// regressor given as a user-defined holiday regressor; on the plain
// series the test drops it.
TEST(XregE2E, StatisticsCanadaEasterAicTest) {
  hvtest::TempDir dir;
  dir.fixture("series/nottem.dat", "n.dat");
  const std::vector<double> x = series(dir.read("n.dat"));
  ASSERT_EQ(x.size(), 240u);
  std::ostringstream ser, reg;
  for (int t = 0; t < 300; ++t) {
    const double e = sceaster(1920 + t / 12, t % 12 + 1, 8);
    reg << e << '\n';
    if (t < 216) ser << x[static_cast<std::size_t>(t)] * (1.0 + 0.08 * e) << '\n';
  }
  dir.write("e.dat", ser.str());
  dir.write("r.dat", reg.str());
  // The regressor.
  dir.write("x.spc", std::string(SERIES) + "}\ntessel{ }\ntesselregression{ variables=(td sceaster[8]) save=(xrm) }\n");
  ASSERT_EQ(dir.run({"x", "-s"}).status, 0);
  const auto xrm = hvtest::fields(dir.read("x.xrm"), 2);
  ASSERT_EQ(xrm.size(), 240u);
  EXPECT_EQ(hvtest::lines(dir.read("x.xrm"))[0].substr(0, 4), "Date");
  for (std::size_t t = 0; t < 240; ++t)
    EXPECT_NEAR(std::stod(xrm[t].at(7)), sceaster(1920 + static_cast<int>(t) / 12, static_cast<int>(t) % 12 + 1, 8),
                1e-12)
        << xrm[t][0];
  // The test, kept and dropped.
  const std::string head = "series{ title=\"nottem\" start=1920.1 period=12 file=\"";
  // critical= gives both runs the sigma limit and the AO search.
  const std::string rest = " critical=10 print=all save=(xhl) savelog=aictest }\n";
  for (const char* data : {"e.dat", "n.dat"}) {
    SCOPED_TRACE(data);
    const bool kept = std::string(data) == "e.dat";
    dir.write("s.spc", head + data + "\" }\ntessel{ }\ntesselregression{ variables=(td sceaster[8]) aictest=easter" + rest);
    ASSERT_EQ(dir.run({"s", "-s"}).status, 0);
    const std::string out = dir.read("s.out"), udg = dir.read("s.udg"), log = dir.read("s.log");
    EXPECT_TRUE(has(out, "\n AICC for model without Easter")) << out;
    EXPECT_TRUE(has(out, "\n AICC for model with RaviDuzOrezad[ 8]")) << out;
    EXPECT_TRUE(has(out, kept ? "prefers model with Statistics Canada Easter[ 8]   *****"
                              : "prefers model without Easter   *****"))
        << out;
    EXPECT_TRUE(has(udg, "\naictest.xe.aicc.sceaster08: ")) << udg;
    EXPECT_TRUE(has(udg, kept ? "\naictest.xe: yes\naictest.xe.window:   8\n" : "\naictest.xe: no\naictest.xe.window:   0\n"))
        << udg;
    EXPECT_TRUE(has(log, " AICC(sceaster[ 8]) : ")) << log;
    EXPECT_TRUE(has(log, kept ? "   AICeasterX : accepted" : "   AICeasterX : rejected")) << log;
    EXPECT_TRUE(has(udg, kept ? "\nfinalxreg01: Trading Day + RaviDuzOrezad[8]\n" : "\nfinalxreg01: Trading Day\n"))
        << udg;
  }
  // The holiday factors of the kept test are those of the same regressor
  // given by the user.
  dir.write("s.spc", head + "e.dat\" }\ntessel{ }\ntesselregression{ variables=(td sceaster[8]) aictest=easter" + rest);
  ASSERT_EQ(dir.run({"s", "-s"}).status, 0);
  dir.write("u.spc", head + "e.dat\" }\ntessel{ }\ntesselregression{ variables=td user=e usertype=holiday\n"
                            "  file=\"r.dat\" start=1920.1" + rest);
  ASSERT_EQ(dir.run({"u", "-s"}).status, 0);
  const auto sh = hvtest::fields(dir.read("s.xhl"), 2), uh = hvtest::fields(dir.read("u.xhl"), 2);
  ASSERT_EQ(sh.size(), 216u);
  ASSERT_EQ(uh.size(), 216u);
  for (std::size_t t = 0; t < 216; ++t) EXPECT_NEAR(std::stod(sh[t].at(1)), std::stod(uh[t].at(1)), 1e-9) << sh[t][0];
}
