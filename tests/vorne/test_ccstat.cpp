// The moment tests of the stationary components and the crosscorrelation
// tables of the estimators: verdicts, Bartlett's standard errors, the
// printed lines and summary field 10.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "capture.h"
#include "core/runrec.h"
#include "records/vrndgn.h"
#include "vorne/sxccf.h"
#include "vorne/vrnstr.h"
#include "vorne/vssum.h"

namespace {

using Lines = std::vector<std::string>;

// The captured text as lines, trailing blanks dropped.
Lines split(const std::string& t) {
  Lines l;
  std::istringstream s(t);
  for (std::string x; std::getline(s, x);) {
    while (!x.empty() && x.back() == ' ') x.pop_back();
    l.push_back(x);
  }
  return l;
}

// n blanks.
std::string b(int n) { return std::string(static_cast<std::size_t>(n), ' '); }

bool has(const Lines& l, const std::string& x) { return std::find(l.begin(), l.end(), x) != l.end(); }

// The index of the first line starting with x (-1: none).
int find(const Lines& l, const std::string& x) {
  for (std::size_t i = 0; i < l.size(); ++i)
    if (l[i].rfind(x, 0) == 0) return static_cast<int>(i);
  return -1;
}

class Ccf : public ::testing::Test {
 protected:
  void SetUp() override {
    hv::inirun();
    hv::vrnrst();
    hv::vssum = hv::Vssum{};
    hv::fsdres = hv::Fsdres{};
    fresh();
  }
  // A new capture of the print unit (the old one closed first: both use
  // the same unit).
  void fresh() {
    cap.reset();
    cap = std::make_unique<hvtest::Capture>(47);
    hv::vrnstr.prtunt = cap->unit();
  }
  void TearDown() override {
    cap.reset();
    hv::vrnrst();
    hv::inirun();
  }
  Lines out() const { return split(cap->text()); }
  std::unique_ptr<hvtest::Capture> cap;
};

TEST(Momflg, VerdictByDifference) {
  const double nan = std::numeric_limits<double>::quiet_NaN();
  struct Case {
    double x, x0, se;
    const char* want;
    int dcount;
  } cases[] = {
      {1.0, 1.0, 0.0, " OK   ", 0},   // equal, SE 0
      {1.15, 1.0, 0.1, " OK   ", 0},
      {1.3, 1.0, 0.1, "  +   ", 0},   // between 2 and 3 se
      {2.0, 1.0, 0.1, "  ++  ", 0},
      {0.75, 1.0, 0.1, "  -   ", 0},
      {0.0, 1.0, 0.1, "  --  ", 0},
      {3.0, 1.0, -1.0, " (**) ", 1},  // unreliable SE
      {0.0, 0.0, -9999.0, " (**) ", 1},
  };
  for (const Case& c : cases) {
    int n = 0;
    std::string v = "xxxxxx";
    hv::momflg(n, c.x, c.x0, c.se, v);
    EXPECT_EQ(v, c.want) << c.x << " " << c.x0 << " " << c.se;
    EXPECT_EQ(n, c.dcount);
  }
  // The bounds, with values exact in binary: d = 2 se is OK, 3 se "+",
  // -3 se "-".
  struct Bound {
    double d;
    const char* want;
  } bounds[] = {{1.0, " OK   "}, {-1.0, " OK   "}, {1.5, "  +   "}, {-1.5, "  -   "},
                {1.5000001, "  ++  "}, {-1.5000001, "  --  "}};
  for (const Bound& b : bounds) {
    int n = 0;
    std::string v;
    hv::momflg(n, b.d, 0.0, 0.5, v);
    EXPECT_EQ(v, b.want) << b.d;
  }
  // A value that is not a number keeps the verdict.
  int n = 0;
  std::string v = "  ++  ";
  hv::momflg(n, nan, 0.0, 0.5, v);
  EXPECT_EQ(v, "  ++  ");
  EXPECT_EQ(n, 0);
}

// Autocorrelations of white noise: 0 at every lag after 0.
std::vector<double> white(int m) { return std::vector<double>(static_cast<std::size_t>(m + 1), 0.0); }

TEST(Mom2cm, BartlettForWhiteNoise) {
  // Two white-noise estimators uncorrelated at every lag: S = 1 (lag 0
  // only), SE 1/sqrt(n).  A lag-0 crosscorrelation r alone: S = 1 + r^2 +
  // r^2 (1/2 + r^2 + 1/2) - 2 r (2 r) = (1 - r^2)^2, SE (1 - r^2)/sqrt(n).
  const int m = 1000;
  std::vector<double> rw = white(m);
  auto cc = std::make_unique<std::array<hv::Ccfarr, 7>>();
  for (auto& a : *cc) a.fill(0.0);
  hv::ccfat((*cc)[hv::MPTI], 0) = 0.3;
  std::array<const hv::Ccfarr*, 7> r{};
  for (int p = 1; p <= 6; ++p) r[static_cast<std::size_t>(p)] = &(*cc)[static_cast<std::size_t>(p)];
  double se[7];
  hv::mom2cm(100, m, rw.data(), rw.data(), rw.data(), rw.data(), r, se, 1.0, 2, 2, 2);
  for (int p : {hv::MPTS, hv::MPTU, hv::MPSU, hv::MPSI, hv::MPUI}) EXPECT_NEAR(se[p], 0.1, 1e-15) << p;
  EXPECT_NEAR(se[hv::MPTI], 0.091, 1e-15);

  // Which pairs run: no transitory (lu 1) and no irregular leaves 2..6 at 0.
  hv::mom2cm(100, m, rw.data(), rw.data(), rw.data(), rw.data(), r, se, 0.0, 2, 2, 1);
  EXPECT_NEAR(se[hv::MPTS], 0.1, 1e-15);
  for (int p : {hv::MPTU, hv::MPTI, hv::MPSU, hv::MPSI, hv::MPUI}) EXPECT_EQ(se[p], 0.0) << p;

  // A negative sum gives -9999: white-noise estimators with rab(0) = 0.9
  // and rab(1) = -rab(-1) = -0.99 (see the terms below).
  hv::Ccfarr& a = (*cc)[hv::MPTS];
  a.fill(0.0);
  hv::ccfat(a, 0) = 0.9;
  hv::ccfat(a, 1) = -0.99;
  hv::ccfat(a, -1) = 0.99;
  // Lag 0: (1 - 0.81)^2.  Lag 1: rab(1) rab(-1) + 0.81 rab(1)^2 - 1.8 (0 +
  // rab(-1) 0) = -0.9801 + 0.81 * 0.9801; lag -1 the same.
  const double s = std::pow(1 - 0.81, 2) + 2 * (-0.9801 + 0.81 * 0.9801);
  ASSERT_LT(s, 0.0);
  hv::mom2cm(100, m, rw.data(), rw.data(), rw.data(), rw.data(), r, se, 0.0, 2, 2, 1);
  EXPECT_EQ(se[hv::MPTS], -9999.0);
}

TEST(Mom2cm, AutocorrelatedEstimators) {
  // MA(1) autocorrelations rho(1) = a, rho(1) = b for the two estimators,
  // uncorrelated with each other: S = 1 + 2 a b; m = 1 suffices, more lags
  // add zeros.
  const double ra = 0.4, rb = -0.3;
  std::vector<double> x(181, 0.0), y(181, 0.0);
  x[1] = ra;
  y[1] = rb;
  hv::Ccfarr z;
  z.fill(0.0);
  std::array<const hv::Ccfarr*, 7> r{};
  for (int p = 1; p <= 6; ++p) r[static_cast<std::size_t>(p)] = &z;
  double se[7];
  for (int m : {1, 180}) {
    hv::mom2cm(50, m, x.data(), y.data(), y.data(), y.data(), r, se, 0.0, 2, 2, 1);
    EXPECT_NEAR(se[hv::MPTS], std::sqrt((1 + 2 * ra * rb) / 50.0), 1e-15) << m;
  }
}

TEST_F(Ccf, RowsAndSignCheck) {
  // "(4X,A26,7X,F10.3,10X,F10.3,4x,F10.3)": the label right-justified in
  // 26, then the three fields; " (**) " after 8 blanks for a negative SE.
  const std::string lab = b(4 + 21) + "LABEL";
  struct Case {
    double estor, estim, se;
    std::string line;
    char field10;
  } cases[] = {
      {0.3, -0.2, 0.05, lab + b(12) + "0.300" + b(14) + "-0.200" + b(9) + "0.050", 'E'},
      {0.3, -0.05, 0.05, lab + b(12) + "0.300" + b(14) + "-0.050" + b(9) + "0.050", '0'},
      {-0.3, -0.2, 0.0, lab + b(11) + "-0.300" + b(14) + "-0.200" + b(9) + "0.000", '0'},
      {0.3, 0.2, -1.0, lab + b(12) + "0.300" + b(15) + "0.200" + b(9) + "(**)", '0'},
  };
  for (const Case& c : cases) {
    hv::vssum.chkccf = '0';
    int n = 0;
    fresh();
    hv::ccrow(c.se, n, c.estor, c.estim, "LABEL");
    Lines l = out();
    ASSERT_EQ(l.size(), 1u);
    EXPECT_EQ(l[0], c.line);
    EXPECT_EQ(hv::vssum.chkccf, c.field10) << c.estor << " " << c.estim;
    EXPECT_EQ(n, c.se < 0 ? 1 : 0);
  }
  // A label of 27 characters is cut to 26.
  int n = 0;
  fresh();
  hv::ccrow(0.1, n, 0.0, 0.0, "TREND-CYCLE/SEASONAL      X");
  EXPECT_EQ(out()[0].substr(0, 30), "    TREND-CYCLE/SEASONAL      ");
}

TEST_F(Ccf, VerdictsAndComparison) {
  hv::ccverd(0.25, "A", "B", 0.25);
  hv::ccverd(-0.5, "A", "B", 0.25);
  hv::ccverd(0.5000001, "A", "B", 0.25);
  hv::ccverd(0.2, "TREND-CYCLE", "SEASONAL", 0.25);
  hv::ccverd(std::numeric_limits<double>::quiet_NaN(), "A", "B", 0.25);
  // nz 100: tolerance 2.5/10 = 0.25; a difference of exactly 0.25 is not
  // within it.
  const double tol = 2.5 / std::sqrt(100.0);
  hv::ccok(0.5, 0.25, tol, "TREND-CYCLE/SEASONAL ");
  hv::ccok(0.5, 0.26, tol, "TREND-CYCLE/SEASONAL ");
  const Lines want = {
      "    A and B component estimators are mildly correlated.",
      "    A and B component estimators are mildly correlated.",
      "    MMSE estimation induces substantial correlation between the estimators",
      "    of the A and B components.",
      "    TREND-CYCLE and SEASONAL component estimators can be seen as approximately uncorrelated.",
      "    TREND-CYCLE/SEASONAL  : NOT IN AGREEMENT",
      std::string(27, ' ') + "(Indicates model misspecification)",
      "         TREND-CYCLE/SEASONAL  : OK",
  };
  EXPECT_EQ(out(), want);
}

TEST_F(Ccf, CrosscovarianceTable) {
  hv::fsdres.expect = {0.0, 0.11, -0.2, 0.05};  // by CCSI, CCTS, CCTI
  hv::fsdres.sample = {0.0, 0.12, 0.3, 0.04};
  hv::fsdres.var = {0.0, 0.0004, 0.0009, -0.01};
  hv::ccovar(true);
  Lines l = out();
  const Lines want = {
      "",
      "",
      "            Crosscovariance Between Stationary Transformation Of Estimators In Units Of Var(A)",
      "",
      b(35) + "Estimator" + b(12) + "Estimate" + b(8) + "SE",
      "",
      b(9) + "Trend-Cycle/Seasonal" + b(12) + "-0.200" + b(15) + "0.300" + b(9) + "0.030",
      b(9) + "Seasonal/Irregular" + b(15) + "0.110" + b(15) + "0.120" + b(9) + "0.020",
      b(9) + "Trend-Cycle/Irregular" + b(12) + "0.050" + b(15) + "0.040" + b(9) + "(**)",
      "",
      "    (**) : unreliable SE estimate.",
  };
  EXPECT_EQ(l, want);
  EXPECT_EQ(hv::vssum.chkccf, 'E');  // -0.2 against 0.3

  // No seasonal: the trend-cycle/irregular row alone.
  fresh();
  hv::ccovar(false);
  l = out();
  EXPECT_EQ(find(l, "         Trend-Cycle/Seasonal"), -1);
  EXPECT_NE(find(l, "         Trend-Cycle/Irregular"), -1);
}

// The inputs of ccstat for a model with trend-cycle, seasonal and
// irregular; pair p has estimator 0.1 p, estimate 0.1 p + 0.01, SE 0.05.
hv::Ccsin base() {
  hv::Ccsin in;
  for (int p = 1; p <= 6; ++p) {
    in.cr[static_cast<std::size_t>(p)] = 0.1 * p;
    in.ce[static_cast<std::size_t>(p)] = 0.1 * p + 0.01;
    in.se[static_cast<std::size_t>(p)] = 0.05;
  }
  in.seas = true;
  in.vi = 0.5;
  in.nz = 100;
  return in;
}

TEST_F(Ccf, StatTableBlocks) {
  struct Case {
    const char* name;
    bool seas;
    double vi, vtr;
    int trsw, ntrar, noserie;
    std::vector<std::string> rows;  // first words of the first table's rows
    std::vector<std::string> oks;   // labels of the comparison lines
    int verdicts;
  } cases[] = {
      {"full", true, 0.5, 0.0, 0, 1, 0,
       {"TREND-CYCLE/SEASONAL", "SEASONAL/IRREGULAR", "TREND-CYCLE/IRREGULAR"},
       {"TREND-CYCLE/SEASONAL", "SEASONAL/IRREGULAR", "TREND-CYCLE/IRREGULAR"}, 3},
      {"no seasonal", false, 0.5, 0.0, 0, 1, 0, {"TREND-CYCLE/IRREGULAR"}, {"TREND-CYCLE/IRREGULAR"}, 1},
      {"vi 0", true, 0.0, 0.0, 0, 1, 0, {"TREND-CYCLE/SEASONAL"}, {"TREND-CYCLE/SEASONAL"}, 1},
      {"transitory", true, 0.5, 0.2, 0, 2, 0,
       {"TREND-CYCLE/SEASONAL", "SEASONAL/IRREGULAR", "TREND-CYCLE/IRREGULAR", "SEASONAL/TRANSITORY",
        "TREND-CYCLE/TRANSITORY", "irregular/TRANSITORY"},
       {"TREND-CYCLE/SEASONAL", "SEASONAL/IRREGULAR", "TREND-CYCLE/IRREGULAR", "SEASONAL/TRANSITORY",
        "TREND-CYCLE/TRANSITORY", "TRANSITORY/IRREGULAR"},
       6},
      // A transitory polynomial with a negligible variance: no rows in the
      // first table, but comparison and verdicts.
      {"polynomial only", true, 0.5, 1e-12, 0, 2, 0,
       {"TREND-CYCLE/SEASONAL", "SEASONAL/IRREGULAR", "TREND-CYCLE/IRREGULAR"},
       {"TREND-CYCLE/SEASONAL", "SEASONAL/IRREGULAR", "TREND-CYCLE/IRREGULAR", "SEASONAL/TRANSITORY",
        "TREND-CYCLE/TRANSITORY", "TRANSITORY/IRREGULAR"},
       6},
      {"noserie", true, 0.5, 0.0, 0, 1, 1,
       {"TREND-CYCLE/SEASONAL", "SEASONAL/IRREGULAR", "TREND-CYCLE/IRREGULAR"}, {}, 0},
  };
  for (const Case& c : cases) {
    fresh();
    hv::Ccsin in = base();
    in.seas = c.seas;
    in.vi = c.vi;
    in.vtr = c.vtr;
    in.trsw = c.trsw;
    in.ntrar = c.ntrar;
    in.noserie = c.noserie;
    hv::ccstat(in);
    const Lines t = out();
    // First table: rows between the heading and the next empty line.
    const int h = find(t, "                                   ESTIMATOR");
    ASSERT_GE(h, 0) << c.name;
    std::vector<std::string> rows;
    for (std::size_t i = static_cast<std::size_t>(h) + 2; i < t.size() && !t[i].empty(); ++i) {
      std::istringstream w(t[i]);
      std::string first;
      w >> first;
      rows.push_back(first);
    }
    EXPECT_EQ(rows, c.rows) << c.name;
    const int cmp = find(t, "    COMPARISON BETWEEN THEORETICAL");
    if (c.noserie == 1) {
      EXPECT_EQ(cmp, -1) << c.name;
      EXPECT_EQ(find(t, "          For all pairs"), -1);
      continue;
    }
    ASSERT_GE(cmp, 0) << c.name;
    std::vector<std::string> oks;
    std::size_t i = static_cast<std::size_t>(cmp) + 2;
    for (; i < t.size() && !t[i].empty(); ++i) {
      std::istringstream w(t[i]);
      std::string first;
      w >> first;
      oks.push_back(first);
    }
    EXPECT_EQ(oks, c.oks) << c.name;
    int nv = 0;
    for (const std::string& x : t)
      if (x.find("component estimators") != std::string::npos || x.rfind("    MMSE", 0) == 0) ++nv;
    EXPECT_EQ(nv, c.verdicts) << c.name;
  }
}

TEST_F(Ccf, StatTableText) {
  // The airline's figures at lag 0 (estimators): trend-cycle/seasonal
  // -0.1203, trend-cycle/irregular -0.1537, seasonal/irregular 0.0531.
  hv::Ccsin in = base();
  in.cr[hv::MPTS] = -0.1203;
  in.cr[hv::MPTI] = -0.1537;
  in.cr[hv::MPSI] = 0.0531;
  in.ce[hv::MPTS] = -0.15;
  in.ce[hv::MPTI] = -0.10;
  in.ce[hv::MPSI] = 0.02;
  in.se[hv::MPSI] = -1.0;
  in.nz = 144;
  hv::ccstat(in);
  const Lines want = {
      "",
      "            CROSSCORRELATION BETWEEN STATIONARY TRANSFORMATION OF ESTIMATORS",
      "",
      b(35) + "ESTIMATOR" + b(12) + "ESTIMATE" + b(8) + "SE",
      "",
      "    TREND-CYCLE/SEASONAL" + b(17) + "-0.120" + b(14) + "-0.150" + b(9) + "0.050",
      "    SEASONAL/IRREGULAR" + b(20) + "0.053" + b(15) + "0.020" + b(9) + "(**)",
      "    TREND-CYCLE/IRREGULAR" + b(16) + "-0.154" + b(14) + "-0.100" + b(9) + "0.050",
      "",
      "    (**) : unreliable SE estimate.",
      "",
      "",
      "          For all pairs of components, the crosscorrelation between",
      "          the estimators and that between the estimates should be",
      "          broadly in agreement.",
      "",
      "    COMPARISON BETWEEN THEORETICAL AND EMPIRICAL CROSSCORRELATION",
      "",
      b(9) + "TREND-CYCLE/SEASONAL  : OK",
      b(9) + "SEASONAL/IRREGULAR    : OK",
      b(9) + "TREND-CYCLE/IRREGULAR : OK",
      "",
      "",
      "    TREND-CYCLE and SEASONAL component estimators can be seen as approximately uncorrelated.",
      "    SEASONAL and IRREGULAR component estimators can be seen as approximately uncorrelated.",
      "    TREND-CYCLE and IRREGULAR component estimators can be seen as approximately uncorrelated.",
  };
  EXPECT_EQ(out(), want);
  EXPECT_EQ(hv::vssum.chkccf, '0');
}

// Moments for prmom2: every estimate equal to its estimator, SE 0.1.
hv::Mom2in moms() {
  hv::Mom2in m;
  for (int k = 1; k <= 4; ++k) {
    const std::size_t u = static_cast<std::size_t>(k);
    m.ev[u] = m.rv[u] = 0.5;
    m.e1[u] = m.r1[u] = 0.2;
    m.eq[u] = m.rq[u] = -0.3;
    m.sv[u] = m.s1[u] = m.sq[u] = 0.1;
  }
  for (int p = 1; p <= 6; ++p) {
    const std::size_t u = static_cast<std::size_t>(p);
    m.ce[u] = m.cr[u] = 0.1;
    m.cse[u] = 0.1;
  }
  m.lc = 3;
  m.ls = 12;
  m.lu = 1;
  m.vi = 0.4;
  return m;
}

TEST_F(Ccf, MomentPageLayout) {
  hv::Mom2in m = moms();
  m.ev[1] = 0.85;    // trend-cycle variance 3.5 SE above: "  ++  "
  m.sq[2] = -9999;   // seasonal lag-mq SE imaginary
  hv::prmom2(m);
  const Lines l = out();
  ASSERT_GE(l.size(), 6u);
  for (int i = 0; i < 4; ++i) EXPECT_EQ(l[static_cast<std::size_t>(i)], "");
  EXPECT_EQ(l[4], "  SECOND ORDER MOMENTS OF THE (STATIONARY) COMPONENTS OVER / UNDER ESTIMATION TESTS");
  EXPECT_EQ(l[5], "  " + std::string(81, '-'));
  EXPECT_TRUE(has(l, "    1. VARIANCE"));
  EXPECT_TRUE(has(l, "    " + std::string(11, '-')));
  EXPECT_TRUE(has(l, "      TREND-CYCLE      ++"));
  EXPECT_TRUE(has(l, "      SEASONAL        OK"));
  EXPECT_TRUE(has(l, "      IRREGULAR       OK"));
  EXPECT_EQ(find(l, "      TRANSITORY"), -1);
  EXPECT_TRUE(has(l, "     ++ : Overestimation of component. Strong evidence (t>3)."));
  EXPECT_TRUE(has(l, "     -  : Underestimation of component. Mild evidence (-3<t<-2)."));
  EXPECT_TRUE(has(l, "      SEASONAL" + b(8) + "OK" + b(17) + "(**)"));
  EXPECT_TRUE(has(l, "     -- : Too much negative correlation. Strong evidence (t<-3)."));
  // One (**) note: under the autocorrelation table only.
  EXPECT_EQ(std::count(l.begin(), l.end(), "  (**) : unreliable test."), 1);
  EXPECT_GT(find(l, "  (**) : unreliable test."), find(l, "    2. AUTOCORRELATION"));
  // Crosscorrelations without transitory: the seasonal and irregular
  // columns, the trend-cycle row with two cells, the seasonal row one.
  EXPECT_TRUE(has(l, b(22) + "SEASONAL" + b(4) + "IRREGULAR"));
  EXPECT_TRUE(has(l, "      TREND-CYCLE" + b(6) + "OK" + b(10) + "OK"));
  EXPECT_TRUE(has(l, "      SEASONAL" + b(21) + "OK"));
  EXPECT_TRUE(has(l, "     +  : Too much positive crosscorrelation. Mild evidence (2<t<3)."));
}

TEST_F(Ccf, MomentPageCrossHeadings) {
  struct Case {
    const char* name;
    int lu;
    double vi;
    const char* trname;
    std::vector<std::string> want;  // the heading and the rows of table 3
  } cases[] = {
      // Trend-cycle and seasonal only: one cell under "SEASONAL".
      {"tc and seasonal", 1, 0.0, "TRANSITORY",
       {b(22) + "SEASONAL", "", "      TREND-CYCLE" + b(6) + "OK"}},
      {"transitory column", 2, 0.4, "TRANSITORY",
       {b(22) + "SEASONAL" + b(4) + "TRANSITORY" + b(4) + "IRREGULAR", "",
        "      TREND-CYCLE" + b(6) + "OK" + b(10) + "OK" + b(12) + "OK",
        "      SEASONAL" + b(21) + "OK" + b(12) + "OK", "      TRANSITORY" + b(32) + "OK"}},
      {"td-stochastic", 2, 0.4, "TD-STOCHASTIC",
       {b(22) + "SEASONAL" + b(4) + "TD-STOCHASTIC" + b(4) + "IRREGULAR", "",
        "      TREND-CYCLE" + b(6) + "OK" + b(10) + "OK" + b(12) + "OK",
        "      SEASONAL" + b(21) + "OK" + b(12) + "OK", "      TD-STOCHASTIC" + b(29) + "OK"}},
      {"transitory without irregular", 2, 0.0, "TRANSITORY",
       {b(22) + "SEASONAL" + b(4) + "TRANSITORY", "", "      TREND-CYCLE" + b(6) + "OK" + b(10) + "OK",
        "      SEASONAL" + b(21) + "OK"}},
  };
  for (const Case& c : cases) {
    fresh();
    hv::Mom2in m = moms();
    m.lu = c.lu;
    m.vi = c.vi;
    m.trname = c.trname;
    hv::prmom2(m);
    const Lines l = out();
    const int h = find(l, "    3. CROSSCORRELATION");
    ASSERT_GE(h, 0) << c.name;
    // After the title, its rule, an empty line and the heading's two.
    std::vector<std::string> got(l.begin() + h + 5, l.begin() + h + 5 + static_cast<long>(c.want.size()));
    EXPECT_EQ(got, c.want) << c.name;
    // The variance row of the transitory, narrower for the longer name.
    if (c.lu > 1) {
      // Both names end at column 21 ("(6x, A,2x,a)" for the longer).
      const std::string row = std::string(c.trname) == "TD-STOCHASTIC" ? "      TD-STOCHASTIC" + b(3) + "OK"
                                                                        : "      TRANSITORY" + b(6) + "OK";
      EXPECT_TRUE(has(l, row)) << c.name;
    }
  }
  // No pair at all (trend-cycle alone): no crosscorrelation table.
  fresh();
  hv::Mom2in m = moms();
  m.ls = 1;
  m.vi = 0.0;
  hv::prmom2(m);
  EXPECT_EQ(find(out(), "    3. CROSSCORRELATION"), -1);
}

}  // namespace
