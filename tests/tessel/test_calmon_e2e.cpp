// halvo end to end with month types and the moving-average Easter
// adjustment: table F 4 of a regARIMA trading-day model (its layout, the
// asterisks of a type that never occurs, the built-in leap-year factors,
// its factors recomputed from the saved estimates), its additive form,
// and the first pass that estimates the Easter effect before the model.
#include <gtest/gtest.h>

#include <cctype>
#include <cmath>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "e2e_util.h"

namespace {

// The line of text that starts with head, from position at on.
std::string line_of(const std::string& text, const std::string& head, std::size_t at = 0) {
  const std::size_t p = text.find("\n" + head, at);
  if (p == std::string::npos) return "";
  return text.substr(p + 1, text.find('\n', p + 1) - p - 1);
}

std::size_t count(const std::string& text, const std::string& s) {
  std::size_t n = 0;
  for (std::size_t p = text.find(s); p != std::string::npos; p = text.find(s, p + 1)) ++n;
  return n;
}

const char* const TD_MODEL =
    "series{ start=2001.1 period=12 file=\"u.dat\" }\ntransform{ function=log }\n"
    "regression{ variables=td }\narima{ model=(0 1 1)(0 1 1) }\nestimate{ save=(estimates) }\n"
    "tessel{ print=(tdaytype) }\n";

TEST(CalmonE2E, TradingDayTableOfTheModel) {
  hvtest::TempDir dir;
  dir.fixture("series/td2001.dat", "u.dat");
  dir.write("u.spc", TD_MODEL);
  hvtest::RunResult r = dir.run({"u"});
  ASSERT_EQ(r.status, 0) << dir.read("u.err");
  const std::string out = dir.read("u.out");
  const std::size_t f4 = out.find("\n F 4.  Multiplicative Trading Day Component Factors:\n");
  ASSERT_NE(f4, std::string::npos) << out;
  const std::vector<std::string> want = {
      " F 4.  Multiplicative Trading Day Component Factors:",
      "       Day of Week and Leap Year Factors",
      "",
      "",
      "      Day of Week Component for regARIMA Trading Day Factors:",
      "",
      "                                       months starting on:",
      "                     Mon      Tue      Wed      Thu      Fri      Sat      Sun"};
  const auto got = hvtest::lines(out.substr(f4 + 1));
  ASSERT_GE(got.size(), want.size() + 16);
  for (std::size_t i = 0; i < want.size(); ++i) EXPECT_EQ(got[i], want[i]) << i;
  // Factors from the estimates: a month of L days starting on weekday w
  // has its first L - 28 weekdays five times; regressor j is Monday ..
  // Saturday less Sunday counts; the factor is 100 exp(b'x).
  const auto est = hvtest::fields(dir.read("u.est"), 4);
  ASSERT_GE(est.size(), 6u);
  double b[6];
  for (int j = 0; j < 6; ++j) b[j] = std::stod(est[static_cast<std::size_t>(j)][2]);
  auto factor = [&](int len, int w) {
    int n[7] = {4, 4, 4, 4, 4, 4, 4};  // Monday .. Sunday
    for (int k = 0; k < len - 28; ++k) ++n[(w - 1 + k) % 7];
    double e = 0.0;
    for (int j = 0; j < 6; ++j) e += b[j] * (n[j] - n[6]);
    return 100.0 * std::exp(e);
  };
  struct Row {
    const char* label;
    int len;
  } rows[] = {{" 31-day months  ", 31}, {" 30-day months  ", 30}, {" Leap year Feb. ", 29}};
  for (std::size_t i = 0; i < 3; ++i) {
    const std::string& l = got[want.size() + i];
    ASSERT_EQ(l.substr(0, 16), rows[i].label) << l;
    for (int w = 1; w <= 7; ++w) {
      const std::string cell = l.substr(16 + 9 * static_cast<std::size_t>(w - 1), 9);
      // 2001 .. 2024 has no leap-year February that starts on a Tuesday.
      if (rows[i].len == 29 && w == 2) {
        EXPECT_EQ(cell, " ********");
        continue;
      }
      EXPECT_NEAR(std::stod(cell), factor(rows[i].len, w), 0.0051) << l << " " << w;
    }
  }
  // The leap year is a prior adjustment of this model: the built-in factors.
  const std::vector<std::string> leap = {
      "",
      "",
      "      Nonseasonal component of length of month effect (\"Leap Year\" factors):",
      "",
      "  31-day months   100.00                 ",
      "  30-day months   100.00                 ",
      "  Leap year Feb.  102.65  100*(29/28.25) ",
      "  Non-Leap Feb.    99.12  100*(28/28.25) "};
  for (std::size_t i = 0; i < leap.size(); ++i) EXPECT_EQ(got[want.size() + 3 + i], leap[i]) << i;
}

TEST(CalmonE2E, AdditiveTradingDayTable) {
  hvtest::TempDir dir;
  dir.fixture("series/td2001.dat", "u.dat");
  dir.write(
      "u.spc",
      "series{ start=2001.1 period=12 file=\"u.dat\" decimals=1 }\ntransform{ function=none }\n"
      "regression{ variables=td }\narima{ model=(0 1 1)(0 1 1) }\n"
      "tessel{ mode=add print=(tdaytype) }\n");
  hvtest::RunResult r = dir.run({"u"});
  ASSERT_EQ(r.status, 0) << dir.read("u.err");
  const std::string out = dir.read("u.out");
  const std::size_t f4 =
      out.find("\n F 4.  Additive Day of the Week Trading Day Component Factors\n");
  ASSERT_NE(f4, std::string::npos) << out;
  const std::string row = line_of(out, " 31-day months  ", f4);
  ASSERT_EQ(row.size(), 16u + 7 * 9) << row;
  for (int w = 0; w < 7; ++w) {
    const std::string cell = row.substr(16 + 9 * static_cast<std::size_t>(w), 9);
    EXPECT_EQ(cell[7], '.') << cell;  // one decimal, as the series
  }
  EXPECT_EQ(out.find("Nonseasonal component of length"), std::string::npos);
}

const char* const EASTER_RUN =
    "series{ title=\"UK driver deaths\" start=@START@ period=12 file=\"u.dat\" }\n"
    "transform{ function=log print=(a2) }\n@REG@arima{ model=(0 1 1)(0 1 1) }\n"
    "forecast{ maxlead=24 maxback=12 }\n"
    "tessel{ @EASTER@ print=(tesseleaster seasonal) save=(h1 d11) print1stpass=yes }\n";

std::string easter_spec(const std::string& start, bool easter, bool td = false) {
  std::string s = EASTER_RUN;
  s.replace(s.find("@REG@"), 5, td ? "regression{ variables=td }\n" : "");
  s.replace(s.find("@START@"), 7, start);
  s.replace(s.find("@EASTER@"), 8, easter ? "tesseleaster=yes" : "");
  return s;
}

TEST(CalmonE2E, FirstPassEstimatesTheEasterEffect) {
  hvtest::TempDir dir;
  dir.fixture("series/ukdriverdeaths.dat", "u.dat");
  dir.write("u.spc", easter_spec("1969.1", true, true));
  hvtest::RunResult r = dir.run({"u", "-s"});
  ASSERT_EQ(r.status, 0) << dir.read("u.err");
  const std::string out = dir.read("u.out");
  // A 1 once: the first pass printed it.
  EXPECT_EQ(count(out, "\n A 1  "), 1u);
  // The leap-year prior adjustment that td under the log implies is not
  // in the first pass (which prints all its tables here) and is back in
  // the final A tables.
  EXPECT_EQ(count(out, "\n A 2  Prior-adjustment factors\n"), 1u);
  EXPECT_GT(out.find("\n A 2  "), out.find("\n H 1  "));
  EXPECT_NE(out.find("Leap year (from trading day regression) adjustments."), std::string::npos);
  // The first pass has no forecasts: its seasonal factors reach one year
  // past the data; the final pass's cover the 24 forecasts.
  const std::size_t h1 = out.find("\n H 1  Tessel Easter adjustment factors\n");
  ASSERT_NE(h1, std::string::npos);
  const std::size_t fa = out.find("\n D 10.A  ");
  ASSERT_LT(fa, h1);
  EXPECT_EQ(line_of(out, "  From ", fa), "  From  1985.Jan to 1985.Dec");
  EXPECT_NE(out.substr(fa, 400).find("First pass - Estimating Tessel Easter effects"),
            std::string::npos);
  const std::size_t fb = out.find("\n D 10.A  ", h1);
  ASSERT_NE(fb, std::string::npos);
  EXPECT_EQ(line_of(out, "  From ", fb), "  From  1985.Jan to 1986.Dec");
  EXPECT_EQ(out.substr(fb, 400).find("First pass"), std::string::npos);
  // The model's likelihood statistics say the prior factors were estimated.
  const std::string aic = line_of(out, " AIC  ");
  ASSERT_FALSE(aic.empty());
  EXPECT_EQ(aic.back(), '*') << aic;
  EXPECT_NE(out.find("\n         estimated by Tessel to produce the prior adjustment factors,\n"),
            std::string::npos);
  // The iteration keys come from the final pass only.
  const std::string udg = dir.read("u.udg");
  EXPECT_EQ(count(udg, "\nd7trendma: "), 1u);
  // The factors: 1 outside March and April; years with the same Easter
  // date have the same factors (11 April 1971 and 1982, 22 April 1973 and
  // 1984), years of other dates other factors.
  const auto h = hvtest::fields(dir.read("u.h1"), 2);
  ASSERT_EQ(h.size(), 192u);
  auto at = [&](int y, int m) {
    return std::stod(h[static_cast<std::size_t>((y - 1969) * 12 + m - 1)][1]);
  };
  for (int y = 1969; y <= 1984; ++y)
    for (int m = 1; m <= 12; ++m) {
      if (m == 3 || m == 4) continue;
      EXPECT_EQ(at(y, m), 1.0) << y << " " << m;
    }
  for (int y : {1971, 1973}) {
    EXPECT_EQ(at(y, 3), at(y + 11, 3)) << y;
    EXPECT_EQ(at(y, 4), at(y + 11, 4)) << y;
  }
  EXPECT_NE(at(1971, 3), at(1973, 3));
  EXPECT_NE(at(1972, 3), 1.0);
}

TEST(CalmonE2E, NoEasterEffectLeavesTheFinalPassAsWithout) {
  // 2019 .. 2023: no Easter on or before 1 April.  The request is
  // withdrawn and the final pass, with its forecasts and backcasts, model,
  // filters and (with td under the log) leap-year prior factors, is the
  // one a run without the request makes.
  for (bool td : {false, true}) {
    SCOPED_TRACE(td ? "td" : "no td");
    std::string sa[2], fct[2];
    for (int k = 0; k < 2; ++k) {
      hvtest::TempDir dir;
      dir.fixture("series/easter2019.dat", "u.dat");
      dir.write("u.spc", easter_spec("2019.1", k == 0, td));
      hvtest::RunResult r = dir.run({"u"});
      ASSERT_EQ(r.status, 0) << dir.read("u.err");
      const std::string out = dir.read("u.out");
      sa[k] = dir.read("u.d11");
      const std::size_t f = out.find("\n  Forecasts");
      fct[k] = f == std::string::npos ? "" : out.substr(f, 1500);
      if (k == 0) {
        EXPECT_NE(out.find("\n          NO YEARS WITH EASTER BEFORE APRIL 1ST.\n"),
                  std::string::npos);
        EXPECT_NE(out.find("\n          NO EASTER ADJUSTMENT PERFORMED.\n"), std::string::npos);
        EXPECT_EQ(out.find("estimated by Tessel to produce"), std::string::npos);
      }
    }
    EXPECT_FALSE(sa[0].empty());
    EXPECT_EQ(sa[0], sa[1]);
    EXPECT_FALSE(fct[0].empty());
    EXPECT_EQ(fct[0], fct[1]);
  }
}

// The save file without its heading line (which names the file).
std::string body(const std::string& text) {
  const std::size_t p = text.find('\n');
  return p == std::string::npos ? "" : text.substr(p + 1);
}

TEST(CalmonE2E, FirstPassGivesTheCalendarSigmaOptionBack) {
  // 2019 .. 2023 (no Easter effect can be found) with every January
  // scaled by 1.25 and 0.8 in turn: January's irregular is far wider than
  // the other months', so Cochran's test rejects equal variances.  The
  // first pass maps calendarsigma to its treatment; the final pass must
  // start again from the option as given, so every calendarsigma choice
  // gives the tables of a run without the Easter request.
  std::vector<double> v;
  {
    std::ifstream f(std::string(HV_FIXTURES) + "/series/easter2019.dat");
    for (double x; f >> x;) v.push_back(x);
  }
  ASSERT_EQ(v.size(), 60u);
  std::ostringstream dat;
  dat.precision(17);
  for (std::size_t t = 0; t < v.size(); ++t)
    dat << (t % 12 == 0 ? v[t] * (t / 12 % 2 == 0 ? 1.25 : 0.8) : v[t]) << "\n";
  const char* const tabs[] = {"d10", "d11", "b17", "c17"};
  std::string b17all;
  for (const char* cs : {"all", "none", "signif"}) {
    SCOPED_TRACE(cs);
    std::string got[2][4], q[2];
    for (int k = 0; k < 2; ++k) {
      hvtest::TempDir dir;
      dir.write("u.dat", dat.str());
      dir.write("u.spc", std::string("series{ start=2019.1 period=12 file=\"u.dat\" }\n"
                                     "transform{ function=log }\narima{ model=(0 1 1)(0 1 1) }\n"
                                     "forecast{ maxlead=12 maxback=12 }\ntessel{ ") +
                             (k == 1 ? "tesseleaster=yes " : "") + "calendarsigma=" + cs +
                             " save=(d10 d11 b17 c17) }\n");
      hvtest::RunResult r = dir.run({"u", "-s"});
      ASSERT_EQ(r.status, 0) << dir.read("u.err");
      if (k == 1) {
        ASSERT_NE(dir.read("u.out").find("NO EASTER ADJUSTMENT PERFORMED."), std::string::npos);
      }
      for (int i = 0; i < 4; ++i) got[k][i] = body(dir.read(std::string("u.") + tabs[i]));
      q[k] = line_of(dir.read("u.udg"), "f3.q:");
    }
    for (int i = 0; i < 4; ++i) {
      EXPECT_FALSE(got[0][i].empty()) << tabs[i];
      EXPECT_EQ(got[0][i], got[1][i]) << tabs[i];
    }
    EXPECT_FALSE(q[0].empty());
    EXPECT_EQ(q[0], q[1]);
    // The test rejects on these data: signif weighs as all does, with one
    // sigma per month.
    const std::string c = cs;
    if (c == "all") {
      b17all = got[0][2];
    } else if (c == "signif") {
      EXPECT_EQ(got[0][2], b17all);
    } else {
      EXPECT_NE(got[0][2], b17all);
    }
  }
}

TEST(CalmonE2E, FirstPassWritesNoDiagnosticsKeys) {
  // The first pass chooses its filter in 4 MSR passes and marks other
  // extremes than the final pass, which takes 6 passes: each key comes
  // once, with the values of the final pass's printed tables.
  hvtest::TempDir dir;
  dir.fixture("series/ukdriverdeaths.dat", "u.dat");
  dir.write("u.spc",
            "series{ start=1969.1 period=12 file=\"u.dat\" }\ntransform{ function=log }\n"
            "arima{ model=(0 1 1)(0 1 1) }\nforecast{ maxlead=12 }\n"
            "tessel{ tesseleaster=yes print=(autosf unmodsiox) save=(c17) }\n");
  hvtest::RunResult r = dir.run({"u", "-s"});
  ASSERT_EQ(r.status, 0) << dir.read("u.err");
  const std::string out = dir.read("u.out");
  const std::string udg = dir.read("u.udg");
  ASSERT_NE(out.find("H 1  Tessel Easter adjustment factors"), std::string::npos);
  std::map<std::string, int> seen;
  for (const std::string& l : hvtest::lines(udg)) ++seen[l.substr(0, l.find(':'))];
  for (const auto& [k, n] : seen) EXPECT_EQ(n, 1) << k;
  auto two = [](int k) { return std::string(k < 10 ? "0" : "") + std::to_string(k); };
  auto value = [&](const std::string& key) {
    const std::string l = line_of("\n" + udg, key + ":");
    return l.empty() ? std::string("(missing)") : l.substr(l.find_first_not_of(' ', key.size() + 1));
  };
  // The filter choice: the last table of it in the output is the final
  // pass's (the first pass prints its own before it).
  const std::size_t f = out.rfind("\n Pass No.  1:");
  ASSERT_NE(f, std::string::npos);
  ASSERT_NE(out.find("\n Pass No.  1:"), f);
  int passes = 0;
  std::string filter;
  for (std::size_t p = f + 1; out.compare(p, 10, " Pass No. ") == 0; p = out.find('\n', p) + 1) {
    const std::string l = out.substr(p, out.find('\n', p) - p);
    ++passes;
    const std::string key = "autosf.msr" + two(passes);
    const std::size_t eq = l.find("= ");
    EXPECT_EQ(std::stod(value(key)), std::stod(l.substr(eq + 2))) << l;
    const std::size_t c = l.find(", ");
    if (c != std::string::npos) filter = l.substr(c + 2, l.find(' ', c + 2) - c - 2);
  }
  EXPECT_EQ(passes, 6);
  EXPECT_EQ(seen.count("autosf.msr07"), 0u);
  EXPECT_EQ(value("sfmsr"), filter);
  // The D 8.B keys: the marked years of each month of the final table,
  // "z" where the C 17 weight is 0 (no regARIMA outliers: only "*").
  const auto w = hvtest::fields(dir.read("u.c17"), 2);
  ASSERT_EQ(w.size(), 192u);
  std::vector<std::string> want(13);
  const std::size_t d8b = out.rfind("\n D 8.B  ");
  ASSERT_NE(d8b, std::string::npos);
  int year = 0;
  for (const std::string& l : hvtest::lines(out.substr(d8b, out.find("Key to symbols", d8b) - d8b))) {
    std::istringstream ts(l);
    std::vector<std::string> tok;
    for (std::string t; ts >> t;) tok.push_back(t);
    int m0 = 0;
    if (tok.size() == 7 && l.compare(0, 4, "  19") == 0) {
      year = std::stoi(tok[0]);
      tok.erase(tok.begin());
    } else if (year > 0 && tok.size() == 6 && std::isdigit(static_cast<unsigned char>(tok[0][0]))) {
      m0 = 6;
    } else {
      if (!l.empty() && l[0] != ' ') year = 0;
      continue;
    }
    for (int k = 0; k < 6; ++k) {
      const std::string& t = tok[static_cast<std::size_t>(k)];
      if (std::isdigit(static_cast<unsigned char>(t.back()))) continue;
      ASSERT_EQ(t.back(), '*') << l;
      const int m = m0 + k + 1;
      const double wt = std::stod(w[static_cast<std::size_t>((year - 1969) * 12 + m - 1)][1]);
      std::string& e = want[static_cast<std::size_t>(m)];
      e += (e.empty() ? "" : " ") + std::to_string(year) + (wt == 0.0 ? "z" : "*");
    }
    if (m0 == 6) year = 0;
  }
  for (int m = 1; m <= 12; ++m) {
    const std::string key = "d8b." + two(m);
    const std::string& e = want[static_cast<std::size_t>(m)];
    EXPECT_EQ(value(key), e.empty() ? "none" : e) << key;
  }
  EXPECT_NE(want[4], "1973z");  // the first pass's April
}

}  // namespace
