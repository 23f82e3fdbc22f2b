// The line-printer charts of the adjustment tables, end to end: halvo -n -p
// on a monthly series (UK driver deaths, multiplicative, the span ending in
// September so that the charted nine years start in October) and on a
// quarterly one (UK gas, additive, with a transform constant, the span
// ending in the second quarter), every chart of the series, transform and
// tessel specs requested and the charted series saved.
//
// The charts of the output file are compared line by line with the golden
// files, and every chart is drawn again here from the run's own save files
// by the chart layout written out below, cell by cell: the line of a value
// v is 54 - int((v - ymin) / (ymax - ymin) 52), point i of the last nine
// years in grid column i + 1, the scale value of line 2 + 4 (k - 1) is ymax
// - (k - 1) (ymax - ymin) 4 / 52 on both sides, year separators in the
// column of each year's last period, dotted lines 10, 22, 34 and 46, the
// symbols by chart kind, the year labels below.  So the golden files are
// checked against the values the charts show, not against the program's
// chart code.  The same drawing checks the charts of a moving-average
// composite, of a run with a regARIMA model (the second title lines) and
// the charts under page headers; a trend adjustment answers the chart of
// its seasonal factors by a NOTE.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "e2e_util.h"

namespace {

// One chart: its title lines, its kind, the first charted date and the
// values charted (one or two series), as the save files give them.
struct Want {
  std::vector<std::string> titles;
  int kind = 6;
  int sp = 12;
  int year = 0, per = 1;  // date of the first value of x1
  std::vector<double> x1, x2;
  bool pct = false;   // plotted times 100
  double ref = 0.0;   // reference line of the bars (kind 29)
};

std::string f102(double v) {
  char b[32];
  std::snprintf(b, sizeof b, "%10.2f", v);
  return b;
}
std::string i4(int v) {
  char b[16];
  std::snprintf(b, sizeof b, "%4d", v);
  return b;
}

// The chart of w, line by line as the output file must hold it.
std::vector<std::string> draw(Want w) {
  // The last nine years of the values.
  const std::size_t keep = static_cast<std::size_t>(9 * w.sp);
  if (w.x2.empty()) w.x2 = w.x1;
  if (w.x1.size() > keep) {
    const std::size_t drop = w.x1.size() - keep;
    w.x1.erase(w.x1.begin(), w.x1.begin() + static_cast<long>(drop));
    w.x2.erase(w.x2.begin(), w.x2.begin() + static_cast<long>(drop));
    const int p0 = w.per - 1 + static_cast<int>(drop);
    w.year += p0 / w.sp;
    w.per = p0 % w.sp + 1;
  }
  const int n = static_cast<int>(w.x1.size());
  if (w.pct)
    for (std::size_t i = 0; i < w.x1.size(); ++i) {
      w.x1[i] *= 100.0;
      w.x2[i] *= 100.0;
    }
  double lo = 1e300, hi = -1e300;
  for (std::size_t i = 0; i < w.x1.size(); ++i) {
    lo = std::min({lo, w.x1[i], w.x2[i]});
    hi = std::max({hi, w.x1[i], w.x2[i]});
  }
  auto row = [&](double v) { return 54 - static_cast<int>((v - lo) / (hi - lo) * 52.0); };
  auto period = [&](int i) { return (w.per - 1 + i) % w.sp + 1; };  // of point i (0-based)
  const std::string months = "jfmamjjasond", quarters = "1234";
  auto psym = [&](int p) { return w.sp == 12 ? months[static_cast<std::size_t>(p - 1)] : quarters[static_cast<std::size_t>(p - 1)]; };
  std::vector<std::string> g(56, std::string(static_cast<std::size_t>(n + 2), ' '));
  auto at = [&](int l, int c) -> char& { return g[static_cast<std::size_t>(l)][static_cast<std::size_t>(c - 1)]; };
  if (w.kind == 6 || w.kind == 29) {
    for (int i = 0; i < n; ++i)
      if (period(i) == w.sp)
        for (int l = 2; l <= 54; ++l) at(l, i + 2) = '.';
    for (int l : {10, 22, 34, 46})
      for (int c = 2; c <= n + 1; ++c) at(l, c) = '.';
  }
  if (w.kind == 6) {
    for (int i = 0; i < n; ++i)
      for (int l = row(w.x1[static_cast<std::size_t>(i)]); l <= 54; ++l) at(l, i + 2) = psym(period(i));
  } else if (w.kind == 15) {
    for (int i = 0; i < n; ++i) {
      const int e = row(w.x1[static_cast<std::size_t>(i)]), e2 = row(w.x2[static_cast<std::size_t>(i)]);
      at(e, i + 2) = psym(period(i));
      at(e2, i + 2) = '@';
      for (int l = std::min(e, e2) + 1; l < std::max(e, e2); ++l) at(l, i + 2) = '.';
    }
  } else if (w.kind == 29) {
    const int b = row(w.ref);
    for (int i = 0; i < n; ++i) {
      const int e = row(w.x1[static_cast<std::size_t>(i)]);
      for (int l = std::min(b, e); l <= std::max(b, e); ++l) at(l, i + 2) = months[static_cast<std::size_t>(period(i) - 1)];
      at(b, i + 2) = '*';
    }
  } else if (w.kind == 7) {
    int c = 2;
    for (int p = 1; p <= w.sp; ++p) {
      std::vector<double> v;
      for (int i = 0; i < n; ++i)
        if (period(i) == p) v.push_back(w.x1[static_cast<std::size_t>(i)]);
      double m = 0.0;
      for (double x : v) m += x;
      m /= static_cast<double>(v.size());
      const int b = row(m);
      for (double x : v) {
        const int e = row(x);
        for (int l = std::min(b, e); l <= std::max(b, e); ++l) at(l, c) = psym(p);
        at(b, c) = '*';
        ++c;
      }
    }
  }
  for (int l = 1; l <= 55; ++l) at(l, 1) = at(l, n + 2) = 'I';
  for (int c = 2; c <= n + 1; ++c) at(1, c) = at(55, c) = '+';

  std::vector<std::string> out;
  for (const std::string& t : w.titles) out.push_back(" " + t);
  out.push_back(" ++++++++++" + g[1]);
  for (int l = 2; l <= 54; ++l) {
    if ((l - 2) % 4 == 0) {
      const double s = hi - ((l - 2) / 4) * (hi - lo) * 4.0 / 52.0;
      out.push_back(" " + f102(s) + g[static_cast<std::size_t>(l)] + f102(s));
    } else {
      out.push_back(" " + std::string(10, ' ') + g[static_cast<std::size_t>(l)]);
    }
  }
  out.push_back(" ++++++++++" + g[55]);
  const int fyear = w.year, lyear = w.year + (w.per - 1 + n - 1) / w.sp;
  if (w.kind == 7) {
    out.push_back(std::string(19, ' ') + i4(fyear) + "  TO  " + i4(lyear));
  } else if (w.sp == 12) {
    // Every year, 12 columns apart under the Januaries; from the second
    // year when the chart starts after June.
    const int most = n > 60 ? 9 : 5;
    std::string f;
    if (w.per > 6) {
      const int m = std::min(most - 1, lyear - fyear);
      f = std::string(18, ' ');
      for (int k = 0; k < m; ++k) f += (k ? std::string(8, ' ') : "") + i4(fyear + 1 + k);
    } else {
      const int m = std::min(most, lyear - fyear + 1);
      f = std::string(12, ' ');
      for (int k = 0; k < m; ++k) f += (k ? std::string(8, ' ') : "") + i4(fyear + k);
    }
    out.push_back(f);
  } else {
    // Every second year, 8 columns apart.
    std::vector<int> y;
    for (int k = w.per == 1 ? 0 : 1; fyear + k <= lyear; k += 2) y.push_back(fyear + k);
    const int m = std::min<int>(n > 60 ? 14 : 8, static_cast<int>(y.size()));
    std::string f(static_cast<std::size_t>(w.per == 1 ? 12 : w.per == 2 ? 15 : w.per == 3 ? 14 : 13), ' ');
    for (int k = 0; k < m; ++k) f += (k ? std::string(4, ' ') : "") + i4(y[static_cast<std::size_t>(k)]);
    out.push_back(f);
  }
  return out;
}

// A save file: its values and the date of its first line.
struct Saved {
  std::vector<double> v;
  int year = 0, per = 0;
  int lyear = 0, lper = 0;
};

Saved saved(const hvtest::TempDir& dir, const std::string& name) {
  Saved s;
  const auto rows = hvtest::fields(dir.read(name), 2);
  EXPECT_FALSE(rows.empty()) << name;
  if (rows.empty()) return s;
  for (const auto& f : rows) s.v.push_back(std::stod(f.at(1)));
  const int d0 = std::stoi(rows.front().at(0)), d1 = std::stoi(rows.back().at(0));
  s.year = d0 / 100;
  s.per = d0 % 100;
  s.lyear = d1 / 100;
  s.lper = d1 % 100;
  return s;
}

// The chart of a saved series: kind, percentages, and the reference line
// of the bars (100 for a multiplicative adjustment, else 0).
std::vector<std::string> chart_of(std::vector<std::string> titles, int kind, const Saved& s, int sp,
                                  bool pct, bool mult) {
  Want w;
  w.titles = std::move(titles);
  w.kind = kind;
  w.sp = sp;
  w.year = s.year;
  w.per = s.per;
  w.x1 = s.v;
  w.pct = pct;
  w.ref = mult ? 100.0 : 0.0;
  return draw(w);
}

// Ratios (differences) of a saved series from its second value.
Saved ratios(const Saved& s, int sp, bool mult) {
  Saved q = s;
  q.v.clear();
  for (std::size_t i = 1; i < s.v.size(); ++i) q.v.push_back(mult ? s.v[i] / s.v[i - 1] : s.v[i] - s.v[i - 1]);
  q.per = s.per % sp + 1;
  q.year = s.year + (s.per == sp ? 1 : 0);
  return q;
}

// The chart of a series with its adjusted series (kind 15).
std::vector<std::string> pair_chart(const std::string& title, const Saved& a, const Saved& sa, int sp) {
  Want w;
  w.titles = {title};
  w.kind = 15;
  w.sp = sp;
  w.year = a.year;
  w.per = a.per;
  w.x1 = a.v;
  w.x2 = sa.v;
  return draw(w);
}

// The chart blocks of an output file: from the title lines before each
// upper border to the footer after the lower border.
std::vector<std::vector<std::string>> blocks(const std::string& text) {
  const std::vector<std::string> l = hvtest::lines(text);
  std::vector<std::vector<std::string>> b;
  for (std::size_t i = 1; i + 55 < l.size(); ++i) {
    if (l[i].rfind(" ++++++++++I", 0) != 0) continue;
    // The title line, and the second title line (blanks and an opening
    // parenthesis) when there is one.
    std::size_t t = i - 1;
    const std::string& s = l[t];
    if (s.find_first_not_of(' ') >= 6 && s.find_first_not_of(' ') != std::string::npos &&
        s[s.find_first_not_of(' ')] == '(')
      --t;
    b.emplace_back(l.begin() + static_cast<long>(t), l.begin() + static_cast<long>(i + 56));
    i += 55;
  }
  return b;
}

std::string golden(const std::string& name) {
  std::ifstream f(std::string(HV_GOLDEN) + "/tessel/" + name, std::ios::binary);
  std::ostringstream s;
  s << f.rdbuf();
  return s.str();
}

void expect_lines(const std::vector<std::string>& got, const std::vector<std::string>& want,
                  const std::string& what) {
  for (std::size_t i = 0; i < got.size() && i < want.size(); ++i)
    ASSERT_EQ(got[i], want[i]) << what << ": line " << i + 1;
  EXPECT_EQ(got.size(), want.size()) << what;
}

struct Case {
  const char* name;     // specification (and golden file) name
  const char* spc;
  const char* data;
  int sp;
  bool mult;
  double cnst;          // transform constant, 0 for none
};

const char* const kMonthly =
    "series{ title=\"UK driver deaths\" start=1969.1 period=12 file=\"ukdriverdeaths.dat\"\n"
    "  span=(1969.1,1984.9) appendfcst=yes print=(seriesplot adjorigplot) save=(a1 b1) }\n"
    "tessel{ mode=mult\n"
    "  print=(seasonalplot seasadjplot trendplot irregularplot origwsaplot ratioplotorig ratioplotsa)\n"
    "  save=(d10 d11 d12 d13 e1 e2) }\n";

const char* const kQuarterly =
    "series{ title=\"UK gas consumption\" start=1960.1 period=4 file=\"ukgas.dat\"\n"
    "  span=(1960.1,1986.2) appendfcst=yes print=(seriesplot adjorigplot) save=(a1 b1) }\n"
    "transform{ constant=100 print=(seriesconstantplot) save=(a1c) }\n"
    "tessel{ mode=add\n"
    "  print=(seasonalplot seasadjplot trendplot irregularplot origwsaplot ratioplotorig ratioplotsa)\n"
    "  save=(d10 d11 d12 d13 e1 e2) }\n";

class ChartsE2E : public ::testing::TestWithParam<Case> {};

TEST_P(ChartsE2E, EveryChartAgainstItsSaveFilesAndTheGoldenFile) {
  const Case& c = GetParam();
  hvtest::TempDir dir;
  dir.fixture(std::string("series/") + c.data, c.data);
  dir.write(std::string(c.name) + ".spc", c.spc);
  const hvtest::RunResult r = dir.run({c.name, "-n", "-p"});
  ASSERT_EQ(r.status, 0) << r.screen << dir.read(std::string(c.name) + ".err");
  const std::string base = std::string(c.name) + ".";
  auto sv = [&](const char* ext) { return saved(dir, base + ext); };
  const Saved a1 = sv("a1"), b1 = sv("b1"), d10 = sv("d10"), d11 = sv("d11"), d12 = sv("d12"),
              d13 = sv("d13"), e1 = sv("e1"), e2 = sv("e2");
  ASSERT_FALSE(HasFailure());
  // The saved spans: the observations, D 10 one year beyond them.
  const int ly = c.sp == 12 ? 1984 : 1986, lp = c.sp == 12 ? 9 : 2;
  EXPECT_EQ(a1.year * 100 + a1.per, c.sp == 12 ? 196901 : 196001);
  EXPECT_EQ(a1.lyear * 100 + a1.lper, ly * 100 + lp);
  EXPECT_EQ(d10.lyear * 100 + d10.lper, (ly + 1) * 100 + lp);
  EXPECT_EQ(d10.v.size(), a1.v.size() + static_cast<std::size_t>(c.sp));
  // The additive irregular is centred on 0, the multiplicative on 1.
  EXPECT_NEAR(d13.v.back(), c.mult ? 1.0 : 0.0, c.mult ? 0.2 : 40.0);

  const std::string rw = c.mult ? "Month-to-month ratios" : "Quarter-to-quarter diff";
  const int sp = c.sp;
  const bool m = c.mult;
  std::vector<std::vector<std::string>> exp;
  exp.push_back(chart_of({"original series"}, 6, a1, sp, false, m));
  if (c.cnst != 0.0) {
    Saved a1c = sv("a1c");
    ASSERT_EQ(a1c.v.size(), a1.v.size());
    for (std::size_t i = 0; i < a1.v.size(); ++i) ASSERT_NEAR(a1c.v[i], a1.v[i] + c.cnst, 1e-9);
    exp.push_back(chart_of({"original series plus constant"}, 6, a1c, sp, false, m));
  }
  exp.push_back(chart_of({"original series (prior adjusted)"}, 6, b1, sp, false, m));
  exp.push_back(chart_of({"final seasonal factors with one year forecasts"}, 7, d10, sp, m, m));
  exp.push_back(chart_of({"final seasonally adjusted series"}, 6, d11, sp, false, m));
  exp.push_back(chart_of({"final trend cycle"}, 6, d12, sp, false, m));
  exp.push_back(chart_of({"final irregular component"}, 29, d13, sp, m, m));
  exp.push_back(pair_chart("original series,@-seasonally adjusted series,coincidence of points", a1, d11, sp));
  exp.push_back(chart_of({rw + " of the original series modified for extremes"}, 29, ratios(e1, sp, m), sp, m, m));
  exp.push_back(chart_of({rw + " of the S. A. series modified for extremes"}, 29, ratios(e2, sp, m), sp, m, m));

  const std::vector<std::vector<std::string>> got = blocks(dir.read(base + "out"));
  ASSERT_EQ(got.size(), exp.size()) << dir.read(base + "out");
  std::vector<std::string> all;
  for (std::size_t k = 0; k < got.size(); ++k) {
    expect_lines(got[k], exp[k], std::string(c.name) + " chart " + std::to_string(k + 1));
    all.insert(all.end(), got[k].begin(), got[k].end());
  }
  expect_lines(all, hvtest::lines(golden(std::string("charts_") + c.name + ".txt")),
               std::string("golden charts_") + c.name + ".txt");
}

INSTANTIATE_TEST_SUITE_P(
    MonthlyAndQuarterly, ChartsE2E,
    ::testing::Values(Case{"chmon", kMonthly, "ukdriverdeaths.dat", 12, true, 0.0},
                      Case{"chqtr", kQuarterly, "ukgas.dat", 4, false, 100.0}),
    [](const ::testing::TestParamInfo<Case>& i) { return std::string(i.param.name); });

}  // namespace

namespace {

// halvo -m on a composite of two stored components (UK driver deaths and
// Nottingham temperatures, 1969.Jan to 1984.Dec, multiplicative, no model)
// and the aggregate's spec asking for every chart of the composite block:
// the composite series and its prior-adjusted form, and the indirect
// adjustment's D 10.G to D 13.G, E 0.G and ratio charts, each against the
// aggregate's save files.  Without forecasts the indirect factors end with
// the observations, and so does D 10.G.
TEST(ChartsE2E, IndirectChartsOfAComposite) {
  hvtest::TempDir dir;
  for (const char* s : {"idrivers", "inottem"}) dir.fixture(std::string("composite/") + s + ".spc", std::string(s) + ".spc");
  for (const char* d : {"ukdriverdeaths.dat", "nottem.dat"}) dir.fixture(std::string("series/") + d, d);
  dir.write("itotal.spc",
            "composite{ name=\"total\" title=\"Drivers and temperatures\"\n"
            "  print=(compositeplot adjcompositeplot indseasonalplot indseasadjplot\n"
            "    indtrendplot indirregularplot origwindsaplot ratioplotorig ratioplotindsa)\n"
            "  save=(cms b1 isf isa itn iir ie1 ie2) }\n"
            "tessel{ mode=mult }\n");
  dir.write("c.mta", "idrivers\ninottem\nitotal\n");
  const hvtest::RunResult r = dir.run({"-m", "c", "-n", "-p"});
  ASSERT_EQ(r.status, 0) << r.screen << dir.read("itotal.err");
  auto sv = [&](const char* ext) { return saved(dir, std::string("itotal.") + ext); };
  const Saved a1 = sv("cms"), b1 = sv("b1"), d10 = sv("isf"), d11 = sv("isa"), d12 = sv("itn"),
              d13 = sv("iir"), e1 = sv("ie1"), e2 = sv("ie2");
  ASSERT_FALSE(HasFailure());
  EXPECT_EQ(d10.lyear * 100 + d10.lper, 198412);
  // The composite series is the sum of its components' series.
  const std::vector<double> x = hvtest::values(dir.read("idrivers.a1")), y = hvtest::values(dir.read("inottem.a1"));
  ASSERT_EQ(a1.v.size(), x.size());
  for (std::size_t i = 0; i < x.size(); ++i) ASSERT_NEAR(a1.v[i], x[i] + y[i], 1e-9 * a1.v[i]) << i;
  const std::string rw = "Month-to-month ratios";
  const std::vector<std::vector<std::string>> exp = {
      chart_of({"composite series"}, 6, a1, 12, false, true),
      chart_of({"composite series (prior adjusted)"}, 6, b1, 12, false, true),
      chart_of({"final indirect seasonal factors with one year forecasts"}, 7, d10, 12, true, true),
      chart_of({"final indirect seasonally adjusted series"}, 6, d11, 12, false, true),
      chart_of({"final trend cycle from the indirect seasonal adjustment"}, 6, d12, 12, false, true),
      chart_of({"final indirect irregular component"}, 29, d13, 12, true, true),
      pair_chart("original series,@-indirect seasonally adjusted series,coincidence of points", a1, d11, 12),
      chart_of({rw + " of the composite series modified for extremes"}, 29, ratios(e1, 12, true), 12, true, true),
      chart_of({rw + " of the S. A. series modified for extremes"}, 29, ratios(e2, 12, true), 12, true, true),
  };
  const std::vector<std::vector<std::string>> got = blocks(dir.read("itotal.out"));
  ASSERT_EQ(got.size(), exp.size()) << dir.read("itotal.out");
  for (std::size_t k = 0; k < got.size(); ++k) expect_lines(got[k], exp[k], "composite chart " + std::to_string(k + 1));
}

}  // namespace

namespace {

// With page headers (no -p) every chart opens a page of its own: the page
// header of the run (80 or, with -w, 132 columns) stands right above its
// title, the pages numbered one after the other; the charts themselves do
// not change with -w.
TEST(ChartsE2E, EveryChartOnAPageOfItsOwn) {
  for (bool wide : {false, true}) {
    SCOPED_TRACE(wide ? "-w" : "80 columns");
    hvtest::TempDir dir;
    dir.fixture("series/ukgas.dat", "ukgas.dat");
    dir.write("chqtr.spc", kQuarterly);
    std::vector<std::string> args{"chqtr", "-n"};
    if (wide) args.push_back("-w");
    const hvtest::RunResult r = dir.run(args);
    ASSERT_EQ(r.status, 0) << r.screen;
    const std::vector<std::string> l = hvtest::lines(dir.read("chqtr.out"));
    const std::string gap(wide ? 64 : 12, ' ');
    std::vector<std::string> charts;
    int page = 0;
    // An upper border: a page header two lines above it (the charts of
    // this run have one title line); a lower border has grid lines above.
    for (std::size_t i = 2; i + 55 < l.size(); ++i) {
      if (l[i].rfind(" ++++++++++I", 0) != 0 || l[i - 2].empty() || l[i - 2][0] != '\f') continue;
      ++page;
      char want[160];
      std::snprintf(want, sizeof want, "\f        UK gas consumption%sPAGE %3d, SERIES chqtr", gap.c_str(), page);
      EXPECT_EQ(l[i - 2], want) << i;
      for (std::size_t k = i - 1; k <= i + 55; ++k) charts.push_back(l[k]);
    }
    EXPECT_EQ(page, 10);
    expect_lines(charts, hvtest::lines(golden("charts_chqtr.txt")), "paged charts");
  }
}

}  // namespace

namespace {

// A regARIMA model with trading day, an AO and an LS (logs, a year of
// forecasts): the second title lines say what the charted D 11, D 12 and
// D 13 carry or were adjusted for, B 1.G runs to the last forecast and
// D 10.G to the end of the forecast year; each chart against the save
// files.
TEST(ChartsE2E, SecondTitleLinesOfTheModelsEffects) {
  hvtest::TempDir dir;
  dir.fixture("series/ukdriverdeaths.dat", "ukdriverdeaths.dat");
  dir.write("chmod.spc",
            "series{ title=\"UK driver deaths\" start=1969.1 period=12 file=\"ukdriverdeaths.dat\"\n"
            "  appendfcst=yes print=(adjorigplot) save=(b1) }\n"
            "transform{ function=log }\n"
            "regression{ variables=(td ao1972.Jan ls1983.Feb) }\n"
            "arima{ model=(0 1 1)(0 1 1) }\n"
            "forecast{ maxlead=12 }\n"
            "tessel{ mode=mult print=(seasonalplot seasadjplot trendplot irregularplot)\n"
            "  save=(d10 d11 d12 d13) }\n");
  const hvtest::RunResult r = dir.run({"chmod", "-n", "-p"});
  ASSERT_EQ(r.status, 0) << r.screen << dir.read("chmod.err");
  auto sv = [&](const char* ext) { return saved(dir, std::string("chmod.") + ext); };
  const Saved b1 = sv("b1"), d10 = sv("d10"), d11 = sv("d11"), d12 = sv("d12"), d13 = sv("d13");
  ASSERT_FALSE(HasFailure());
  EXPECT_EQ(b1.lyear * 100 + b1.lper, 198512);
  EXPECT_EQ(d10.lyear * 100 + d10.lper, 198512);
  EXPECT_EQ(d11.lyear * 100 + d11.lper, 198412);
  const std::vector<std::vector<std::string>> exp = {
      chart_of({"original series (prior adjusted)"}, 6, b1, 12, false, true),
      chart_of({"final seasonal factors with one year forecasts"}, 7, d10, 12, true, true),
      chart_of({"final seasonally adjusted series", "        (also adjusted for trading day, AO & LS outlier)"}, 6,
               d11, 12, false, true),
      chart_of({"final trend cycle", "      (LS outliers included)"}, 6, d12, 12, false, true),
      chart_of({"final irregular component", "      (AO outliers included)"}, 29, d13, 12, true, true),
  };
  const std::vector<std::vector<std::string>> got = blocks(dir.read("chmod.out"));
  ASSERT_EQ(got.size(), exp.size()) << dir.read("chmod.out");
  for (std::size_t k = 0; k < got.size(); ++k) expect_lines(got[k], exp[k], "model chart " + std::to_string(k + 1));
}

}  // namespace

namespace {

// An adjustment of type trend makes no seasonal factors: the chart of
// them, requested, is answered by a NOTE on the output and error files;
// the other charts are drawn as in the seasonal adjustment.
TEST(ChartsE2E, TrendTypeAnswersTheFactorChartByANote) {
  hvtest::TempDir dir;
  dir.fixture("series/ukgas.dat", "ukgas.dat");
  std::string spc = kQuarterly;
  spc.replace(spc.find("mode=add"), 8, "mode=add type=trend");
  dir.write("chtr.spc", spc);
  const hvtest::RunResult r = dir.run({"chtr", "-n", "-p"});
  ASSERT_EQ(r.status, 0) << r.screen;
  const std::string out = dir.read("chtr.out"), err = dir.read("chtr.err");
  const std::string note =
      " NOTE: Cannot generate plot D 10.G since an adjustment of type trend estimates no seasonal factors.\n";
  EXPECT_NE(out.find("  \n" + note), std::string::npos) << out;
  EXPECT_NE(err.find(note), std::string::npos) << err;
  const std::vector<std::vector<std::string>> got = blocks(out);
  ASSERT_EQ(got.size(), 9u);
  EXPECT_EQ(got[3][0], " final seasonally adjusted series");
}

}  // namespace
