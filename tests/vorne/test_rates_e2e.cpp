/*
** The signal extraction to its end on the airline fixture (log airline
** model, 144 months from 1990.1): the rates-of-growth file ".rog" against
** rates the test computes itself from the ".tbs" columns Series,
** TrendCycle and SA Series (observations, then forecasts), for the
** series as given (last observation December 2001) and cut to 2001.6
** (p = 6); the model-based standard errors of part 5 against an
** independent computation (over 100 sdinno, so compared as ratios, which
** do not depend on the estimated sdinno): the accumulated rate's errors
** of trend-cycle and SA series 0.450340 and 0.476645 for p = 6, 0.343882
** and 0.124947 for p = 12, the series' centred-rate error sqrt(P(6)) =
** 1.673320 over its one-period forecast error 1; and the cycle tables
** of the automatic split of the trend-cycle (144 months of a log model).
*/
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <sstream>
#include <string>
#include <vector>

#include "e2e_util.h"
#include "platform/fmtio.h"

namespace {

std::string rtrim(std::string s) {
  while (!s.empty() && (s.back() == ' ' || s.back() == '\r')) s.pop_back();
  return s;
}

// The .tbs columns Series, TrendCycle and SA Series (the first three after
// the date), rows in file order: observations, then forecasts.
struct Tbs {
  std::vector<double> x, t, s;
};

Tbs readtbs(const std::string& text) {
  Tbs r;
  const auto l = hvtest::lines(text);
  EXPECT_GE(l.size(), 3u);
  if (l.size() < 3) return r;
  EXPECT_EQ(l[2].rfind("  DATE           Series          TrendCycle           SA Series", 0), 0u) << l[2];
  for (std::size_t i = 3; i < l.size(); ++i) {
    std::istringstream s(l[i]);
    std::string date, a, b, c;
    s >> date >> a >> b >> c;
    r.x.push_back(std::strtod(a.c_str(), nullptr));
    r.t.push_back(std::strtod(b.c_str(), nullptr));
    r.s.push_back(std::strtod(c.c_str(), nullptr));
  }
  return r;
}

// 100 (z(a) / z(b) - 1), positions from 1.
double rate(const std::vector<double>& z, int a, int b) {
  return 100.0 * (z[std::size_t(a - 1)] / z[std::size_t(b - 1)] - 1.0);
}

// The numbers of a line after its first `skip` characters (parentheses
// count as blanks; NaN is a number here), dates and words left out.
std::vector<double> nums(const std::string& line, std::size_t skip) {
  std::string t = line.size() > skip ? line.substr(skip) : "";
  for (char& ch : t)
    if (ch == '(' || ch == ')') ch = ' ';
  std::istringstream s(t);
  std::vector<double> v;
  for (std::string w; s >> w;) {
    char* end = nullptr;
    const double x = std::strtod(w.c_str(), &end);
    if (end && *end == '\0' && end != w.c_str()) v.push_back(x);
  }
  return v;
}

std::string g10(double v) { return hv::fmtstr("(g10.3)", v); }

// A line of the file: its label, the gap before the first value and the
// gaps between the values.
std::string rogline(const std::string& label, int g0, int g1, int g2, double a, double b, double c) {
  return rtrim(label + std::string(std::size_t(g0), ' ') + g10(a) + std::string(std::size_t(g1), ' ') +
               g10(b) + std::string(std::size_t(g2), ' ') + g10(c));
}

// The first number after `label` on the line of the text that holds it
// (from `from` on), and the number of the line.
double after(const std::vector<std::string>& l, const std::string& label, std::size_t& at) {
  for (std::size_t i = at; i < l.size(); ++i) {
    const std::size_t k = l[i].find(label);
    if (k == std::string::npos) continue;
    at = i;
    std::string rest = l[i].substr(k + label.size());
    for (char& ch : rest)
      if (ch == '(' || ch == ')') ch = ' ';
    return std::strtod(rest.c_str(), nullptr);
  }
  ADD_FAILURE() << "no line with " << label;
  return 0.0;
}

TEST(RatesE2E, AirlineRatesOfGrowth) {
  struct Case {
    const char* span;  // series span argument, or empty
    int nz, p;
    double tc, sa;     // accumulated-rate errors over 100 sdinno
  } cases[] = {{"", 144, 12, 0.343882, 0.124947}, {" span=(1990.1, 2001.6)", 138, 6, 0.450340, 0.476645}};
  for (const Case& k : cases) {
    SCOPED_TRACE(k.p);
    hvtest::TempDir dir;
    dir.fixture("series/vorne_airline.dat", "vorne_airline.dat");
    // The fixture's specification, cut to the span when the case has one.
    dir.fixture("specs/vorne_airline.spc", "a.spc");
    std::string spc = dir.read("a.spc");
    const std::string file = "file=\"vorne_airline.dat\"";
    ASSERT_NE(spc.find(file), std::string::npos);
    spc.insert(spc.find(file) + file.size(), k.span);
    dir.write("a.spc", spc);
    const hvtest::RunResult r = dir.run({"a"});
    ASSERT_EQ(r.status, 0) << dir.read("a.err");
    const Tbs b = readtbs(dir.read("a.tbs"));
    ASSERT_GE(int(b.x.size()), k.nz + 12);
    const int n = k.nz, p = k.p;
    const std::vector<double>* z[3] = {&b.x, &b.t, &b.s};
    double r1[3], ac[3], ia[3], pa[3], f1[3], fa[3], fp[3];
    for (int j = 0; j < 3; ++j) {
      r1[j] = rate(*z[j], n, n - 1);
      ac[j] = rate(*z[j], n, n - p);
      ia[j] = rate(*z[j], n, n - 12);
      pa[j] = rate(*z[j], n + 6, n - 6);
      f1[j] = rate(*z[j], n + 1, n);
      fa[j] = rate(*z[j], n + 12, n);
      fp[j] = rate(*z[j], n - p + 12, n - p);
    }
    // Every rate is a number: the components have their forecasts.
    for (int j = 0; j < 3; ++j)
      for (double v : {r1[j], ac[j], ia[j], pa[j], f1[j], fa[j], fp[j]}) EXPECT_TRUE(std::isfinite(v)) << j;
    const auto rog = hvtest::lines(dir.read("a.rog"));
    std::vector<std::string> got;
    for (const std::string& x : rog) got.push_back(rtrim(x));
    const std::vector<std::string> want = {
        std::string(30, ' ') + "ORIGINAL SERIES" + std::string(10, ' ') + "TREND-CYCLE" +
            std::string(12, ' ') + "SA SERIES",
        rogline("    T11 RATE :", 20, 12, 12, r1[0], r1[1], r1[2]),
        "",
        rogline("    ACCUMULATED RATE  :", 12, 12, 12, ac[0], ac[1], ac[2]),
        "",
        rogline("    INTERANNUAL RATE :", 12, 12, 12, ia[0], ia[1], ia[2]),
        "     (non_centered)",
        "",
        rogline("    PRESENT ANNUAL RATE :", 9, 12, 12, pa[0], pa[1], pa[2]),
        "        (centered)",
        "",
        rogline("    FORECAST OF T11 RATE :", 8, 11, 12, f1[0], f1[1], f1[2]),
        "",
        rogline("    FORECAST 1-year ahead :", 7, 12, 12, fa[0], fa[1], fa[2]),
        "",
        rogline("    FORECAST for present year :", 3, 12, 12, fp[0], fp[1], fp[2]),
        "",
        "",
        "",
    };
    // The file's own first line is the module's build line.
    ASSERT_GE(got.size(), want.size() + 1);
    EXPECT_EQ(std::vector<std::string>(got.end() - std::ptrdiff_t(want.size()), got.end()), want);

    // Part 5: the standard errors as ratios (three printed digits).
    const auto out = hvtest::lines(dir.read("a.out"));
    // The rows hold the estimate, then its error.
    auto second = [&](const std::string& label, std::size_t& pos) {
      for (std::size_t i = pos; i < out.size(); ++i) {
        if (out[i].rfind(label, 0) != 0) continue;
        pos = i;
        std::istringstream s(out[i].substr(label.size()));
        double a = 0, e = 0;
        s >> a >> e;
        return e;
      }
      ADD_FAILURE() << "no row " << label;
      return 0.0;
    };
    std::size_t at2 = 0;
    after(out, "      TABLE 5.3 ACCUMULATED", at2);
    const double etc = second("        TREND-CYCLE", at2);
    const double esa = second("        SA SERIES", at2);
    EXPECT_NEAR(etc / esa, k.tc / k.sa, 0.01 * k.tc / k.sa);
    // Table 5.6, the series at the last period and the one before:
    // sqrt(P(6)) and sqrt(P(5)) = 1.562050 times 100 sdinno.
    std::size_t a6 = 0;
    after(out, "      TABLE 5.6 PRESENT RATE OF ANNUAL GROWTH :", a6);
    ASSERT_LT(a6 + 20, out.size());
    const std::vector<double> x0 = nums(out[a6 + 12], 39), x1 = nums(out[a6 + 14], 39);
    const std::vector<double> t0 = nums(out[a6 + 16], 39), s0 = nums(out[a6 + 20], 39);
    ASSERT_EQ(x0.size(), 3u);
    ASSERT_EQ(x1.size(), 3u);
    ASSERT_EQ(t0.size(), 3u);
    ASSERT_EQ(s0.size(), 3u);
    EXPECT_NEAR(x0[1] / x1[1], 1.673320 / 1.562050, 0.01);
    // Over the same 100 sdinno the accumulated rate's error.
    EXPECT_NEAR(etc / x0[1], k.tc / 1.673320, 0.01 * k.tc / 1.673320);
    // The summary's rates-of-growth fields: the deviations of table 5.1,
    // the series' centred error 100 sdinno sqrt(P(6)) and the total
    // errors of table 5.6 (two decimals in the summary).
    std::size_t a1 = 0;
    after(out, "      TABLE 5.1 RATE T(1,1) : ESTIMATION ERROR VARIANCE", a1);
    double sdtc = 0, sdsa = 0;
    for (std::size_t i = a1; i < out.size(); ++i)
      if (out[i].rfind("               (SD)", 0) == 0) {
        const std::vector<double> v = nums(out[i], 19);
        ASSERT_EQ(v.size(), 2u);
        sdtc = v[0], sdsa = v[1];
        break;
      }
    const auto sum = hvtest::lines(dir.read("a.sum"));
    std::vector<double> f, m;
    for (std::size_t i = 0; i + 1 < sum.size(); ++i) {
      if (sum[i].find("TC        SA         X        TC        SA") != std::string::npos) f = nums(sum[i + 1], 0);
      if (sum[i].find("m    p    d    q    bp    bd    bq") != std::string::npos) m = nums(sum[i + 1], 0);
    }
    ASSERT_EQ(f.size(), 5u);
    ASSERT_GE(m.size(), 8u);
    const double sda = m[7];  // after the seven orders: SD(a)
    EXPECT_NEAR(f[0], sdtc, 0.006);
    EXPECT_NEAR(f[1], sdsa, 0.006);
    EXPECT_NEAR(f[2], 100 * sda * 1.673320, 0.006);
    EXPECT_NEAR(f[3], t0[2], 0.006);
    EXPECT_NEAR(f[4], s0[2], 0.006);
    // The cycle tables of the split of the trend-cycle, in logs.
    const std::string o = dir.read("a.out");
    for (const char* h : {"\n  CYCLICAL COMPONENT\n", "\n  CYCLICAL FACTORS\n",
                          "\n  Revision error of CYCLICAL FACTOR\n", "\n  LONG TERM TREND COMPONENT\n",
                          "\n  LONG TERM TREND\n", "\n  Revision error of LONG TERM TREND\n"})
      EXPECT_NE(o.find(h), std::string::npos) << h;
  }
}

// The .tbs header's column names (split where two blanks or more part
// them, the date left out) and the rows' values.
struct Cols {
  std::vector<std::string> names;
  std::vector<std::vector<double>> rows;
  int at(const std::string& n) const {
    for (std::size_t i = 0; i < names.size(); ++i)
      if (names[i] == n) return int(i);
    return -1;
  }
};

Cols readcols(const std::string& text) {
  Cols c;
  const auto l = hvtest::lines(text);
  if (l.size() < 3) return c;
  std::string h = l[2].substr(6);
  std::size_t i = 0;
  while (i < h.size()) {
    while (i < h.size() && h[i] == ' ') ++i;
    std::size_t j = i;
    while (j < h.size() && !(h[j] == ' ' && (j + 1 >= h.size() || h[j + 1] == ' '))) ++j;
    if (j > i) c.names.push_back(h.substr(i, j - i));
    i = j;
  }
  for (std::size_t k = 3; k < l.size(); ++k) {
    std::istringstream s(l[k]);
    std::string date;
    s >> date;
    std::vector<double> v;
    for (std::string w; s >> w;) v.push_back(std::strtod(w.c_str(), nullptr));
    c.rows.push_back(v);
  }
  return c;
}

TEST(RatesE2E, SplitOfTheSaSeriesAndNoSplit) {
  // hptarget=sadj: the split of the SA series, whose long-term part in
  // levels sums to the target over the observations and forecasts, the
  // cycle column being 100 target / long-term part.  hpcycle=no: no split, no cycle
  // tables or columns, the rates of growth all the same.
  struct Case {
    const char* arg;
    bool split;
  } cases[] = {{"hptarget=sadj", true}, {"hpcycle=no", false}};
  for (const Case& k : cases) {
    SCOPED_TRACE(k.arg);
    hvtest::TempDir dir;
    dir.fixture("series/vorne_airline.dat", "vorne_airline.dat");
    dir.fixture("specs/vorne_airline.spc", "a.spc");
    std::string spc = dir.read("a.spc");
    const std::size_t v = spc.find("vorne{ }");
    ASSERT_NE(v, std::string::npos);
    spc.replace(v, 8, std::string("vorne{ ") + k.arg + " }");
    dir.write("a.spc", spc);
    const hvtest::RunResult r = dir.run({"a"});
    ASSERT_EQ(r.status, 0) << dir.read("a.err");
    const std::string o = dir.read("a.out");
    EXPECT_NE(o.find("\n PART 5 : RATES OF GROWTH\n"), std::string::npos);
    EXPECT_NE(dir.read("a.rog").find("    T11 RATE :"), std::string::npos);
    EXPECT_EQ(o.find("\n PART 6 : ESTIMATION OF THE CYCLE\n") != std::string::npos, k.split);
    for (const char* h : {"\n  CYCLICAL COMPONENT\n", "\n  CYCLICAL FACTORS\n",
                          "\n  Revision error of CYCLICAL FACTOR\n", "\n  SA series without BC COMPONENT\n",
                          "\n  SA series without BC\n", "\n  Revision error of SA series without BC\n"})
      EXPECT_EQ(o.find(h) != std::string::npos, k.split) << h;
    const Cols c = readcols(dir.read("a.tbs"));
    const int sa = c.at("SA Series"), cy = c.at("Cycle"), lt = c.at("SA series without BC");
    ASSERT_GE(sa, 0);
    EXPECT_EQ(cy >= 0, k.split);
    EXPECT_EQ(lt >= 0, k.split);
    if (!k.split) continue;
    ASSERT_GT(c.rows.size(), 144u);
    // The target is the long-term part times the cycle factor over 100.
    double sl = 0, sx = 0;
    for (const auto& row : c.rows) {
      ASSERT_EQ(row.size(), c.names.size());
      sl += row[std::size_t(lt)];
      sx += row[std::size_t(lt)] * row[std::size_t(cy)] / 100.0;
    }
    EXPECT_NEAR(sl, sx, 1e-7 * sx);
  }
}

TEST(RatesE2E, FiniteSampleRunToItsEnd) {
  // finite=yes: the run goes to its end; the final decomposition shows the
  // finite-sample standard errors of revision, part 5 its tables, and the
  // rates of growth (which do not depend on the option) are those of the
  // run without it.
  std::string rog[2];
  for (int fin = 0; fin < 2; ++fin) {
    SCOPED_TRACE(fin);
    hvtest::TempDir dir;
    dir.fixture("series/vorne_airline.dat", "vorne_airline.dat");
    dir.fixture("specs/vorne_airline.spc", "a.spc");
    std::string spc = dir.read("a.spc");
    const std::size_t v = spc.find("vorne{ }");
    ASSERT_NE(v, std::string::npos);
    if (fin == 1) spc.replace(v, 8, "vorne{ finite=yes }");
    dir.write("a.spc", spc);
    const hvtest::RunResult r = dir.run({"a"});
    ASSERT_EQ(r.status, 0) << dir.read("a.err");
    const std::string o = dir.read("a.out");
    EXPECT_EQ(o.find("  FINITE SAMPLE STANDARD ERROR OF REVISION IN TREND-CYCLE ESTIMATOR") != std::string::npos,
              fin == 1);
    EXPECT_NE(o.find("      TABLE 5.7 RATES OF GROWTH FORECASTS :"), std::string::npos);
    rog[fin] = dir.read("a.rog");
  }
  EXPECT_EQ(rog[0], rog[1]);
  EXPECT_NE(rog[1].find("    T11 RATE :"), std::string::npos);
}

}  // namespace
