// halvo on small series with a tessel spec: the table named by the
// warning on nonpositive trend-cycle values, the M6 weight of Q after the
// filter choice falls back to 3x5 for lack of data, the one-year
// extension of D 10 beyond the data under appendfcst, the reach of a
// level shift in D 8.B, and the save files of C 9 and E 4 read back
// against the tables printed with print=all.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <sstream>
#include <string>
#include <vector>

#include "e2e_util.h"

namespace {

// The value after "key" at the start of a line of the diagnostics file
// (NaN when absent).
double key(const std::string& udg, const std::string& k) {
  const std::size_t p = udg.find("\n" + k);
  if (p == std::string::npos) return std::nan("");
  return std::stod(udg.substr(p + 1 + k.size()));
}

std::vector<std::string> words(const std::string& line) {
  std::vector<std::string> w;
  std::istringstream s(line);
  for (std::string x; s >> x;) w.push_back(x);
  return w;
}

// The rows of the printed table whose caption line starts with `caption`:
// the lines after the second dash line of its heading, up to the first
// line that does not start with a year or with blanks and a number (the
// summary lines, the page header).  Each row: the words of a year's lines,
// the year first.
std::vector<std::vector<std::string>> printed_rows(const std::string& out,
                                                   const std::string& caption) {
  std::vector<std::vector<std::string>> rows;
  const std::vector<std::string> ls = hvtest::lines(out);
  std::size_t i = 0;
  while (i < ls.size() && ls[i].rfind(caption, 0) != 0) ++i;
  int dashes = 0;
  for (; i < ls.size() && dashes < 2; ++i)
    if (ls[i].rfind(" ---", 0) == 0) ++dashes;
  for (; i < ls.size(); ++i) {
    const std::vector<std::string> w = words(ls[i]);
    if (w.empty()) continue;
    const bool year = w[0].size() == 4 && std::isdigit(static_cast<unsigned char>(w[0][0])) &&
                      ls[i].rfind("  ", 0) == 0 && ls[i][2] != ' ';
    if (year) {
      rows.push_back(w);
    } else if (!rows.empty() && ls[i].rfind("      ", 0) == 0 &&
               (std::isdigit(static_cast<unsigned char>(w[0][0])) || w[0][0] == '-')) {
      rows.back().insert(rows.back().end(), w.begin(), w.end());
    } else {
      break;
    }
  }
  return rows;
}

// Half a unit in the last decimal of a printed number: how far the value
// it rounds may lie from it.
double half_unit(const std::string& printed) {
  const std::size_t dot = printed.find('.');
  const int dec = dot == std::string::npos ? 0 : static_cast<int>(printed.size() - dot - 1);
  return 0.5 * std::pow(10.0, -dec) + 1e-9;
}

std::string first_lines(const std::string& text, int n) {
  std::string r;
  std::istringstream s(text);
  std::string l;
  for (int k = 0; k < n && std::getline(s, l); ++k) r += l + "\n";
  return r;
}

// The warning on nonpositive trend-cycle values names the table it was
// met in by its number within the part (B 7, C 7, D 7, D 12).  A level
// drop from about 1000 to about 10 makes every Henderson trend-cycle
// undershoot below zero at the foot of the step.
TEST(TesselTablesE2E, TrendWarningNamesTheTable) {
  hvtest::TempDir dir;
  std::string data;
  for (int t = 0; t < 96; ++t) {
    const double lev = t < 48 ? 1000.0 : 10.0;
    char b[32];
    std::snprintf(b, sizeof b, "%.3f\n", lev * (1.0 + 0.05 * std::sin(2.0 * M_PI * t / 12.0)));
    data += b;
  }
  dir.write("drop.dat", data);
  dir.write("drop.spc",
            "series{ title=\"drop\" start=2001.1 period=12 file=\"drop.dat\" }\n"
            "tessel{ mode=mult }\n");
  const hvtest::RunResult r = dir.run({"drop"});
  ASSERT_EQ(r.status, 0) << r.screen;
  const std::string err = dir.read("drop.err");
  std::vector<std::string> named;
  for (const std::string& l : hvtest::lines(err))
    if (l.rfind("          cycle estimates (", 0) == 0) named.push_back(l);
  const std::string tail = ").  Negative value(s) will be replaced";
  ASSERT_EQ(named.size(), 4u) << err;
  const char* tables[] = {"B  7", "C  7", "D  7", "D 12"};
  for (std::size_t k = 0; k < 4; ++k)
    EXPECT_EQ(named[k], std::string("          cycle estimates (") + tables[k] + tail);
  EXPECT_NE(r.screen.find(std::string("(B  7") + tail), std::string::npos);
}

// When the filter choice by global MSR runs out of years and falls back to
// 3x5, every period's final factors are 3x5 on a series of five years or
// more, and Q weights M6.  usaccdeaths (six years): the two passes fall in
// the gaps; Q = 0.343 and Q without M2 = 0.367 are the weighted means of
// the printed statistics with the weights 10 11 10 8 11 10 18 7 7 4 4,
// recomputed here from the keys, M6 from the final I/S ratio by its
// definition |I/S - 4|/2.5.  Four years of it get the stable filter:
// seven statistics, M6 out of Q (weights 14 15 10 8 11 - 32 over 90).
TEST(TesselTablesE2E, QWeightsM6AfterTheThreeByFiveFallback) {
  hvtest::TempDir dir;
  dir.fixture("series/usaccdeaths.dat", "acc.dat");
  const std::string all = dir.read("acc.dat");
  std::string four;
  {
    std::istringstream s(all);
    std::string l;
    for (int k = 0; k < 48 && std::getline(s, l); ++k) four += l + "\n";
  }
  dir.write("acc4.dat", four);
  for (const char* f : {"acc", "acc4"})
    dir.write(std::string(f) + ".spc", std::string("series{ title=\"usacc\" start=1973.1 period=12 file=\"") + f +
                                           ".dat\" }\ntessel{ mode=mult print=(f2 f3 asf) }\n");
  {
    SCOPED_TRACE("six years");
    const hvtest::RunResult r = dir.run({"acc", "-s"});
    ASSERT_EQ(r.status, 0) << r.screen;
    const std::string out = dir.read("acc.out");
    EXPECT_NE(out.find("  ***  Not enough data to continue, 3x5 seasonal filter selected  ***"),
              std::string::npos);
    const std::string udg = dir.read("acc.udg");
    const double w[] = {10, 11, 10, 8, 11, 10, 18, 7, 7, 4, 4};
    double s = 0.0;
    for (int i = 1; i <= 11; ++i) {
      char k[16];
      std::snprintf(k, sizeof k, "f3.m%02d:", i);
      const double m = key(udg, k);
      ASSERT_FALSE(std::isnan(m)) << k;
      s += w[i - 1] * m;
    }
    const double m2 = key(udg, "f3.m02:");
    // M6 itself from the final I/S ratio printed in F 2.H (two decimals).
    const std::string is = "The final I/S Ratio from Table D10:";
    const std::size_t at = out.find(is);
    ASSERT_NE(at, std::string::npos);
    EXPECT_NEAR(key(udg, "f3.m06:"), std::fabs(std::stod(out.substr(at + is.size())) - 4.0) / 2.5,
                0.005 / 2.5 + 5e-4);
    EXPECT_NEAR(s / 100.0, 0.343, 6e-4);
    EXPECT_NEAR((s - 11.0 * m2) / 89.0, 0.367, 6e-4);
    EXPECT_EQ(key(udg, "f3.q:"), 0.34);
    EXPECT_EQ(key(udg, "f3.qm2:"), 0.37);
    EXPECT_NE(out.find("*** ACCEPTED *** at the level   0.34"), std::string::npos);
  }
  {
    SCOPED_TRACE("four years");
    const hvtest::RunResult r = dir.run({"acc4", "-s"});
    ASSERT_EQ(r.status, 0) << r.screen;
    const std::string udg = dir.read("acc4.udg");
    EXPECT_TRUE(std::isnan(key(udg, "f3.m08:")));
    const double w[] = {14, 15, 10, 8, 11, 0, 32};
    double s = 0.0;
    for (int i = 1; i <= 7; ++i) {
      char k[16];
      std::snprintf(k, sizeof k, "f3.m%02d:", i);
      s += w[i - 1] * key(udg, k);
    }
    // With M6 weighted (10 of 100) Q would be 0.32.
    EXPECT_NEAR(s / 90.0, key(udg, "f3.q:"), 0.005 + 1e-9);
    EXPECT_EQ(key(udg, "f3.q:"), 0.25);
  }
}

// With appendfcst and no forecasts, D 10 (and D 16) are saved a year
// beyond the data: each factor the one a year before plus half the change
// over the year before that, D10(t) = D10(t-12) + 0.5 (D10(t-12) -
// D10(t-24)); in the log-additive mode the same on the logarithms, so the
// factors grow by the square root of their ratio.
TEST(TesselTablesE2E, D10ExtendedAYearBeyondTheData) {
  for (const char* mode : {"mult", "add", "logadd"}) {
    SCOPED_TRACE(mode);
    hvtest::TempDir dir;
    dir.fixture("series/nottem.dat", "n.dat");
    dir.write("n.spc", std::string("series{ title=\"nottem\" start=1920.1 period=12 file=\"n.dat\" }\n"
                                   "tessel{ mode=") +
                           mode + " appendfcst=yes save=(d10 d16) }\n");
    ASSERT_EQ(dir.run({"n", "-s"}).status, 0);
    const auto rows = hvtest::fields(dir.read("n.d10"), 2);
    const auto d16 = hvtest::fields(dir.read("n.d16"), 2);
    ASSERT_EQ(rows.size(), 252u);
    ASSERT_EQ(d16.size(), 252u);
    std::vector<double> d10;
    for (const auto& r : rows) d10.push_back(std::stod(r.at(1)));
    EXPECT_EQ(rows[240][0], "194001");
    EXPECT_EQ(rows[251][0], "194012");
    const bool logs = std::string(mode) == "logadd";
    for (std::size_t t = 240; t < 252; ++t) {
      const double a = d10[t - 12], b = d10[t - 24];
      const double want = logs ? a * std::sqrt(a / b) : a + 0.5 * (a - b);
      EXPECT_NEAR(d10[t], want, 1e-13 * std::fabs(want)) << rows[t][0];
      EXPECT_EQ(d16[t][1], rows[t][1]) << rows[t][0];
    }
  }
}

// The reach of a level shift in D 8.B through a regARIMA model: ten
// years of a smooth seasonal series with a 2.3 percent level shift from
// 2006.Jan.  The estimated coefficient b (read from the estimates save
// file) gives a size |1/e^b - 1| 100 in the column of at most 2.6 percent
// of the reach table, whose cells there are 3 (Henderson length 23 and
// more), 2 (13 to 22) and 1 (9 to 12, 7 and 8): the D 8.B save file marks
// that many months with "-" on each side of 2006.Jan.
TEST(TesselTablesE2E, D8bMarksTheReachOfALevelShift) {
  hvtest::TempDir dir;
  std::string data;
  for (int t = 0; t < 120; ++t) {
    const double noise = 0.002 * std::sin(12.9898 * t * t + 78.233);
    const double x = 100.0 * std::exp(0.002 * t) * (1.0 + 0.1 * std::sin(2.0 * M_PI * t / 12.0)) *
                     (t >= 60 ? 1.023 : 1.0) * (1.0 + noise);
    char b[32];
    std::snprintf(b, sizeof b, "%.4f\n", x);
    data += b;
  }
  dir.write("ls.dat", data);
  struct Case {
    int hlen, reach;
  } cases[] = {{23, 3}, {13, 2}, {9, 1}, {7, 1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.hlen);
    dir.write("ls.spc", "series{ title=\"ls\" start=2001.1 period=12 file=\"ls.dat\" }\n"
                        "transform{ function=log }\nregression{ variables=(ls2006.Jan) }\n"
                        "arima{ model=(0 1 1)(0 1 1) }\nestimate{ save=est }\n"
                        "tessel{ mode=mult trendma=" + std::to_string(c.hlen) + " save=d8b }\n");
    ASSERT_EQ(dir.run({"ls"}).status, 0);
    const std::string est = dir.read("ls.est");
    const std::size_t p = est.find("\nLS2006.Jan\tLS2006.Jan\t");
    ASSERT_NE(p, std::string::npos) << est;
    const double b = std::stod(est.substr(p + 23));
    const double v = std::fabs(1.0 / std::exp(b) - 1.0) * 100.0;
    ASSERT_GT(v, 2.0);
    ASSERT_LE(v, 2.6);
    std::vector<std::string> marked;
    for (const auto& f : hvtest::fields(dir.read("ls.d8b"), 2)) {
      ASSERT_EQ(f.size(), 4u);
      if (f[3] == "-") marked.push_back(f[0]);
    }
    std::vector<std::string> want;
    const char* before[] = {"200510", "200511", "200512"};
    const char* after[] = {"200602", "200603", "200604"};
    for (int i = 3 - c.reach; i < 3; ++i) want.push_back(before[i]);
    for (int i = 0; i < c.reach; ++i) want.push_back(after[i]);
    EXPECT_EQ(marked, want);
  }
}

// Save requests for C 9 and E 4 write their files whatever is printed; the
// files hold what the tables printed with print=all show.  C 9 is a
// series save file (the SI ratios as factors, printed in percent); E 4 has
// one line per complete year, its two ratios TAB-separated.
TEST(TesselTablesE2E, SaveFilesOfC9AndE4) {
  struct Case {
    const char* mode;
    bool mult;
  } cases[] = {{"mult", true}, {"add", false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.mode);
    hvtest::TempDir dir;
    dir.fixture("series/usaccdeaths.dat", "acc.dat");
    for (const char* p : {"all", "none"})
      dir.write(std::string(p) + ".spc",
                std::string("series{ title=\"usacc\" start=1973.1 period=12 file=\"acc.dat\" }\n"
                            "tessel{ mode=") +
                    c.mode + " print=" + p + " save=(c9 e4) }\n");
    ASSERT_EQ(dir.run({"none", "-s"}).status, 0);
    ASSERT_EQ(dir.run({"all", "-s"}).status, 0);
    for (const char* ext : {"c9", "e4"})
      EXPECT_EQ(hvtest::fields(dir.read(std::string("none.") + ext), 1),
                hvtest::fields(dir.read(std::string("all.") + ext), 1))
          << ext;
    const std::string out = dir.read("all.out");

    // C 9: a heading and a dash line, then 72 months; printed in percent
    // with one decimal in the multiplicative mode.
    const std::string c9 = dir.read("all.c9");
    EXPECT_EQ(first_lines(c9, 2), "date\tall.c9 \n------\t-----------------------\n");
    const auto c9rows = hvtest::fields(c9, 2);
    ASSERT_EQ(c9rows.size(), 72u);
    const auto c9prt = printed_rows(out, " C 9  ");
    ASSERT_EQ(c9prt.size(), 6u);
    for (std::size_t y = 0; y < 6; ++y) {
      ASSERT_EQ(c9prt[y].size(), 14u) << y;  // year, 12 months, average
      EXPECT_EQ(c9prt[y][0], std::to_string(1973 + y));
      for (std::size_t m = 0; m < 12; ++m) {
        const auto& f = c9rows[y * 12 + m];
        ASSERT_EQ(f.size(), 2u);
        char date[8];
        std::snprintf(date, sizeof date, "%d%02d", static_cast<int>(1973 + y), static_cast<int>(m + 1));
        EXPECT_EQ(f[0], date);
        const double v = std::stod(f[1]) * (c.mult ? 100.0 : 1.0);
        EXPECT_NEAR(v, std::stod(c9prt[y][m + 1]), half_unit(c9prt[y][m + 1])) << date;
      }
    }

    // E 4: one line per year, the unmodified and the modified ratio.
    const std::string e4 = dir.read("all.e4");
    EXPECT_EQ(first_lines(e4, 2),
              "date\tunmodified\tmodified\n------\t-----------------------\t-----------------------\n");
    const auto e4rows = hvtest::fields(e4, 2);
    const auto e4prt = printed_rows(out, " E 4  ");
    ASSERT_EQ(e4rows.size(), 6u);
    ASSERT_EQ(e4prt.size(), 6u);
    for (std::size_t y = 0; y < 6; ++y) {
      ASSERT_EQ(e4rows[y].size(), 3u);
      ASSERT_EQ(e4prt[y].size(), 3u);
      EXPECT_EQ(e4rows[y][0], std::to_string(1973 + y));
      EXPECT_EQ(e4prt[y][0], e4rows[y][0]);
      for (std::size_t k = 1; k <= 2; ++k) {
        // The saved value in the save format, the printed one rounded.
        EXPECT_NEAR(std::stod(e4rows[y][k]), std::stod(e4prt[y][k]), half_unit(e4prt[y][k]))
            << y << " " << k;
        EXPECT_EQ(e4rows[y][k].size(), 22u);
      }
    }
  }
}

}  // namespace
