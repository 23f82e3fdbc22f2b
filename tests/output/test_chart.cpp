// Line-printer charts: the frame, scale, year separators and marks of the
// chart grid, the footer labels and the NOTE of a bar chart whose
// reference line lies outside the chart.  Expected cells follow from the
// line rule line = 54 - int((v - ymin) 52 / (ymax - ymin)) and the column
// rule (point i in column i + 1 of the grid, printed after 11 columns).
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <sstream>
#include <string>
#include <vector>

#include "capture.h"
#include "prtfix.h"
#include "output/chart.h"

namespace {

using namespace hv;

class Chart : public prtfix::PrintTest {
 protected:
  void SetUp() override {
    PrintTest::SetUp();
    pgctl.pgflag = false;
    x.fill(0.0);
  }
  std::vector<std::string> lines() {
    std::vector<std::string> v;
    std::istringstream s(out.text());
    for (std::string l; std::getline(s, l);) v.push_back(l);
    return v;
  }
  std::array<double, PLEN + 1> x{};
};

// 108 monthly points from 1990.Jan, kind 6 (columns): values 1 .. 108, so
// point k lies on line 54 - int((k - 1) 52 / 107).
TEST_F(Chart, MonthlyColumnChart) {
  sermap.speriod = 12;
  sermap.yrpos1 = 1990;
  for (int k = 1; k <= 108; ++k) x[static_cast<std::size_t>(k)] = k;
  tesselplt(x.data(), x.data(), 1, 108, 204, 0, 0, 6, 1);
  std::vector<std::string> l = lines();
  ASSERT_EQ(l.size(), 1u + 55u + 1u);  // title, grid, footer
  EXPECT_EQ(l[0], " final trend cycle");
  // Borders: ten '+' and the frame line.
  EXPECT_EQ(l[1], " ++++++++++I" + std::string(108, '+') + "I");
  EXPECT_EQ(l[55], l[1]);
  // Scale line 2 (ymax 108) and line 54 (ymin 1).
  EXPECT_EQ(l[2].substr(0, 12), "     108.00I");
  EXPECT_EQ(l[2].substr(l[2].size() - 10), "    108.00");
  EXPECT_EQ(l[54].substr(0, 12), "       1.00I");
  // The highest point (December 1998, 'd') on line 2 in grid column 109;
  // the year separators '.' stand in grid columns 13, 25, ..., on line 3.
  const std::string& g3 = l[3];
  EXPECT_EQ(g3.substr(0, 11), std::string(11, ' '));
  std::string grid3 = g3.substr(11);
  EXPECT_EQ(grid3[0], 'I');
  for (int c = 13; c <= 97; c += 12) EXPECT_EQ(grid3[static_cast<std::size_t>(c - 1)], '.') << c;
  EXPECT_EQ(l[2][11 + 108], 'd');
  // January 1990 on line 54 and nothing above it in its column.
  EXPECT_EQ(l[54][11 + 1], 'j');
  EXPECT_EQ(l[53][11 + 1], ' ');
  // Grid line 10 is dotted; footer: nine years every 12 columns from 13.
  EXPECT_EQ(l[10].substr(12, 11), "...........");
  EXPECT_EQ(l[56], "            1990        1991        1992        1993        1994        1995"
                   "        1996        1997        1998");
}

// Bars about 100 (kind 29, multiplicative) with values 90 .. 110 on a
// quarterly series: the reference line is marked '*'.
TEST_F(Chart, BarsAboutReference) {
  sermap.speriod = 4;
  sermap.yrpos1 = 2000;
  adjopt.tslmod = 0;
  const double v[8] = {90, 95, 105, 110, 92, 98, 102, 108};
  for (int k = 0; k < 8; ++k) x[static_cast<std::size_t>(k + 1)] = v[k];
  tesselplt(x.data(), x.data(), 1, 8, 205, 0, 0, 29, 1);
  std::vector<std::string> l = lines();
  ASSERT_EQ(l.size(), 57u);
  int b = 54 - static_cast<int>((100.0 - 90.0) * 52.0 / 20.0);  // 28
  for (int c = 2; c <= 9; ++c) EXPECT_EQ(l[static_cast<std::size_t>(b)][static_cast<std::size_t>(11 + c - 1)], '*');
  // The first bar (90, 'j') runs from line 28 down to line 54.
  EXPECT_EQ(l[54][12], 'j');
  EXPECT_EQ(l[40][12], 'j');
  // Every second year labelled from the first: 2000 only within 8 points.
  EXPECT_EQ(l[56].substr(0, 16), "            2000");
}

TEST_F(Chart, ReferenceOutsideRangeAndConstantSeries) {
  sermap.speriod = 12;
  sermap.yrpos1 = 1990;
  adjopt.tslmod = 0;
  for (int k = 1; k <= 12; ++k) x[static_cast<std::size_t>(k)] = 1.0 + 0.01 * k;  // far below 100
  tesselplt(x.data(), x.data(), 1, 12, 205, 0, 0, 29, 1);
  EXPECT_EQ(out.text(),
            "  \n NOTE: Cannot generate plot since expected value of average not in plotting range.\n");
  EXPECT_NE(err.text().find("NOTE: Cannot generate plot"), std::string::npos);
  for (int k = 1; k <= 12; ++k) x[static_cast<std::size_t>(k)] = 5.0;
  hvtest::Capture o2(52);
  iounit.outunt = o2.unit();
  tesselplt(x.data(), x.data(), 1, 12, 204, 0, 0, 6, 1);
  EXPECT_EQ(o2.text(), "");  // a constant range prints nothing
}

// Large values switch the scale to E10.4.
TEST_F(Chart, LargeScale) {
  sermap.speriod = 12;
  sermap.yrpos1 = 1990;
  for (int k = 1; k <= 24; ++k) x[static_cast<std::size_t>(k)] = 1.0e7 * k;
  tesselplt(x.data(), x.data(), 1, 24, 204, 0, 0, 6, 1);
  std::vector<std::string> l = lines();
  ASSERT_GE(l.size(), 3u);
  EXPECT_EQ(l[2].substr(0, 11), " 0.2400E+09");
}

// The scale in its three edits (F10.2, F10.4 of the by-period chart 17,
// E10.4 for values past a million) on every fourth grid line from line 2
// down to line 54, on both sides, and the grid lines between them with
// the eleven blanks of the scale field.  Scale line k holds
// ymax - (k - 1) (ymax - ymin) 4 / 52: values 1 .. 27 step 1 (ymin 1,
// ymax 27: a step of 2 a scale line) and 1e7 .. 2.7e8 step 1e7.
TEST_F(Chart, ScaleLinesInEachEdit) {
  struct Case {
    int kind;
    double step;
    const char* s2;   // line 2, ymax
    const char* s6;   // line 6, ymax - 2 steps
    const char* s54;  // line 54, ymin
  };
  const Case cases[] = {
      {6, 1.0, "      27.00", "      25.00", "       1.00"},
      {17, 1.0, "    27.0000", "    25.0000", "     1.0000"},
      {6, 1.0e7, " 0.2700E+09", " 0.2500E+09", " 0.1000E+08"},
  };
  sermap.speriod = 12;
  sermap.yrpos1 = 1990;
  for (const Case& c : cases) {
    hvtest::Capture o(55);
    iounit.outunt = o.unit();
    for (int k = 1; k <= 27; ++k) x[static_cast<std::size_t>(k)] = c.step * k;
    tesselplt(x.data(), x.data(), 1, 27, 204, 0, 0, c.kind, 1);
    std::vector<std::string> l;
    std::istringstream in(o.text());
    for (std::string t; std::getline(in, t);) l.push_back(t);
    ASSERT_GE(l.size(), 56u) << c.kind;
    EXPECT_EQ(l[1], " ++++++++++I" + std::string(27, '+') + "I") << c.kind;
    EXPECT_EQ(l[55], l[1]) << c.kind;
    for (int g = 2; g <= 54; ++g) {
      const std::string& t = l[static_cast<std::size_t>(g)];
      ASSERT_EQ(t.size(), (g - 2) % 4 == 0 ? 1u + 10u + 29u + 10u : 1u + 10u + 29u) << c.kind << " " << g;
      EXPECT_EQ(t[11], 'I') << c.kind << " " << g;
      EXPECT_EQ(t[39], 'I') << c.kind << " " << g;
      if ((g - 2) % 4 != 0) {
        EXPECT_EQ(t.substr(0, 11), std::string(11, ' ')) << c.kind << " " << g;
      }
    }
    for (auto [g, v] : {std::pair{2, c.s2}, std::pair{6, c.s6}, std::pair{54, c.s54}}) {
      const std::string& t = l[static_cast<std::size_t>(g)];
      EXPECT_EQ(t.substr(0, 11), v) << c.kind << " " << g;
      EXPECT_EQ(t.substr(40), std::string(v).substr(1)) << c.kind << " " << g;
    }
  }
}

// A spectrum chart of 61 points, 10 frequencies a seasonal step: 'S' in
// the columns of points 11, 21, ... below the spectrum, 'T' at points 43
// and 53 for kind 20 only.
TEST_F(Chart, SpectrumMarks) {
  std::array<double, 62> s{};
  for (int k = 1; k <= 61; ++k) s[static_cast<std::size_t>(k)] = -40.0 + (k % 7);
  for (int kind : {20, 21}) {
    hvtest::Capture o(53 + kind % 2);
    iounit.outunt = o.unit();
    pltscl(1, 61, 0, s.data(), s.data(), 0, 10, 0);
    std::array<std::string, 2> t{std::string("Spectrum"), std::string()};
    std::array<int, 2> tl{8, 0};
    pltdrv(t, tl, kind, 1, 10);
    std::vector<std::string> l;
    std::istringstream in(o.text());
    for (std::string x; std::getline(in, x);) l.push_back(x);
    ASSERT_EQ(l.size(), 57u);
    const std::string& bottom = l[54];  // grid line 53
    EXPECT_EQ(bottom[11 + 11], 'S');
    EXPECT_EQ(bottom[11 + 61], 'S');
    EXPECT_EQ(bottom[11 + 43] == 'T', kind == 20);
    EXPECT_EQ(l[56], kind == 20 ? "            S=SEASONAL FREQUENCIES, T=TRADING DAY FREQUENCIES"
                                : "            S=SEASONAL FREQUENCIES");
  }
}

// Every cell of spectrum charts against the rule of the chart written out
// here cell by cell: the point of column k + 1 on line e = 54 - int((v -
// ymin) 52 / (ymax - ymin)); a seasonal column (every tenth point after
// the first) or a trading-day column (points 43 and 53, and 37 with the
// alternative frequencies, for kind 20 only) holds its letter from line e
// to 54 and blanks above; any other column '*' from line e to 54; 'I' at
// both sides, '+' on the first and last lines.  The values put the points
// of letter columns at the top (41), the bottom (21) and between.
TEST_F(Chart, SpectrumColumnsCellByCell) {
  std::array<double, 62> s{};
  for (int k = 1; k <= 61; ++k) s[static_cast<std::size_t>(k)] = -40.0 + (k % 7) + 0.01 * (k % 3);
  struct Case {
    int kind;
    bool alt;
  };
  for (const Case& c : {Case{20, false}, Case{21, false}, Case{20, true}}) {
    spcopt.spcalt = c.alt;
    hvtest::Capture o(53 + c.kind % 2 + (c.alt ? 2 : 0));
    iounit.outunt = o.unit();
    pltscl(1, 61, 0, s.data(), s.data(), 0, 10, 0);
    const double lo = lpchart.ymin, hi = lpchart.ymax;
    std::array<std::string, 2> t{std::string("Spectrum"), std::string()};
    std::array<int, 2> tl{8, 0};
    pltdrv(t, tl, c.kind, 1, 10);
    std::vector<std::string> l;
    std::istringstream in(o.text());
    for (std::string x; std::getline(in, x);) l.push_back(x);
    ASSERT_EQ(l.size(), 57u);
    for (int line = 1; line <= 55; ++line) {
      std::string want(63, ' ');
      want[0] = want[62] = 'I';
      for (int k = 1; k <= 61; ++k) {
        const int i = k - 1;
        const bool sea = i > 0 && i % 10 == 0;
        const bool td = c.kind == 20 && (i == 42 || i == 52 || (c.alt && i == 36));
        const int e = 54 - static_cast<int>((s[static_cast<std::size_t>(k)] - lo) * 52.0 / (hi - lo));
        char ch = ' ';
        if (line == 1 || line == 55) ch = '+';
        else if (line >= e) ch = sea ? 'S' : td ? 'T' : '*';
        want[static_cast<std::size_t>(k)] = ch;
      }
      ASSERT_GE(l[static_cast<std::size_t>(line)].size(), 74u);
      EXPECT_EQ(l[static_cast<std::size_t>(line)].substr(11, 63), want)
          << "kind " << c.kind << (c.alt ? " alt" : "") << " line " << line;
    }
  }
}

// plttab, the entry of the chart tables: nothing unless the table is to
// be printed; the chart when it is; a NOTE naming the table's label, on
// the output and error files, for a chart that cannot show its points.
TEST_F(Chart, ChartTablesDrawnOnRequestOrNamedByANote) {
  struct Case {
    const char* what;
    int sp;
    bool requested;
    double first;      // value of the first point (the others 1 .. 11)
    bool constant;     // every value 5
    const char* note;  // text of the NOTE, empty: none
    bool chart;        // the chart is drawn
  };
  const Case cases[] = {
      {"not requested", 12, false, 0.5, false, "", false},
      {"monthly", 12, true, 0.5, false, "", true},
      {"quarterly", 4, true, 0.5, false, "", true},
      {"all equal", 12, true, 5.0, true,
       "NOTE: Cannot generate plot D 12.G since all of its values are equal.", false},
      {"six periods", 6, true, 0.5, false,
       "NOTE: Cannot generate plot D 12.G since the series is neither monthly nor quarterly.", false},
      {"not a number", 12, true, std::nan(""), false,
       "NOTE: Cannot generate plot D 12.G since some of its values are not finite.", false},
      {"infinite", 4, true, HUGE_VAL, false,
       "NOTE: Cannot generate plot D 12.G since some of its values are not finite.", false},
  };
  sermap.yrpos1 = 1990;
  for (const Case& c : cases) {
    hvtest::Capture o(56), e(57);
    iounit.outunt = o.unit();
    iounit.errunt = e.unit();
    sermap.speriod = c.sp;
    tblflg.prttab[204] = c.requested;
    for (int k = 1; k <= 12; ++k) x[static_cast<std::size_t>(k)] = c.constant ? 5.0 : k - 1;
    x[1] = c.first;
    plttab(x.data(), x.data(), 1, 12, 204, 0, 0, 6, 1);
    const std::string got = o.text();
    EXPECT_EQ(got.find(" final trend cycle\n") == 0, c.chart) << c.what << "\n" << got;
    if (*c.note) {
      EXPECT_EQ(got, std::string("  \n ") + c.note + "\n") << c.what;
      EXPECT_NE(e.text().find(c.note), std::string::npos) << c.what;
    } else {
      EXPECT_EQ(got.find("NOTE"), std::string::npos) << c.what;
      if (!c.chart) {
        EXPECT_EQ(got, "") << c.what;
      }
    }
  }
  // A first pass (of the irregular regression or of the Easter effect)
  // charts only the A tables unless print1stpass asks for all.
  struct Pass {
    int xregst, maeast, tblprt;
    bool prt1ps, chart;
  };
  for (const Pass& p : {Pass{XRGFST, 0, TPITD, false, false}, Pass{0, 1, TPITD, false, false},
                        Pass{0, 1, TPPRIO, false, true}, Pass{XRGFST, 0, TPITD, true, true},
                        Pass{XRGFIN, 2, TPITD, false, true}}) {
    hvtest::Capture o(59);
    iounit.outunt = o.unit();
    sermap.speriod = 12;
    tblflg.prttab[204] = true;
    xrgopt.xregst = p.xregst;
    adjopt.maeast = p.maeast;
    adjopt.tblprt = p.tblprt;
    pgctl.prt1ps = p.prt1ps;
    for (int k = 1; k <= 12; ++k) x[static_cast<std::size_t>(k)] = k;
    plttab(x.data(), x.data(), 1, 12, 204, 0, 0, 6, 1);
    EXPECT_EQ(o.text().find(" final trend cycle\n") == 0, p.chart)
        << p.xregst << " " << p.maeast << " " << p.tblprt << " " << p.prt1ps << "\n" << o.text();
  }
  xrgopt.xregst = 0;
  adjopt.maeast = 0;
  pgctl.prt1ps = false;

  // A silent pass charts nothing.
  hvtest::Capture o(58);
  iounit.outunt = o.unit();
  sermap.speriod = 12;
  tblflg.prttab[204] = true;
  runctl.auxpas = true;
  plttab(x.data(), x.data(), 1, 12, 204, 0, 0, 6, 1);
  runctl.auxpas = false;
  EXPECT_EQ(o.text(), "");
}

}  // namespace

namespace {

// The highest value lies on line 2 and the lowest on line 54 whatever the
// range: ranges whose 52 (ymax - ymin) / (ymax - ymin) falls an ulp short
// of 52 in floating point (0.083, 0.363, and the range of a quarterly
// adjusted series) among others.
TEST(ChartRows, TheRangeEndsLieOnTheFirstAndLastLines) {
  const double ranges[][2] = {{0.0, 0.083},  {0.0, 0.363}, {1.0, 1.433},
                              {418.52, 746.845422292656}, {-3.5, 7.25}, {1e7, 2.7e8}};
  for (const auto& r : ranges) {
    hv::lpchart.ymin = r[0];
    hv::lpchart.ymax = r[1];
    EXPECT_EQ(hv::pltrow(r[1]), 2) << r[0] << " " << r[1];
    EXPECT_EQ(hv::pltrow(r[0]), 54) << r[0] << " " << r[1];
  }
  hv::lpchart = hv::Lpchart{};
}

// A reference line far outside a very narrow range maps off the chart on
// the right side, without overflowing the row arithmetic.
TEST(ChartRows, FarOutsideANarrowRangeIsOffTheChart) {
  hv::lpchart.ymin = 1.0;
  hv::lpchart.ymax = 1.0 + 1e-12;
  EXPECT_LT(hv::pltrow(100.0), 1);
  EXPECT_GT(hv::pltrow(-1e30), 54);
  EXPECT_EQ(hv::pltrow(1.0), 54);
  hv::lpchart = hv::Lpchart{};
}

}  // namespace
