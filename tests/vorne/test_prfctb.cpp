// The printers of the final decomposition: the forecast table of the
// final components with its columns, heads, rows and hand-over (prfctb),
// the one-year period row (prprow) and the standard errors of revision
// (prsrev).  Expected figures are formed here directly: sums of squared
// weights, products with the levels, and the rows as text.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "capture.h"
#include "records/optrec.h"
#include "records/serspn.h"
#include "records/vrnhst.h"
#include "records/vrnres.h"
#include "core/runrec.h"
#include "vorne/sigex.h"
#include "vorne/sxdcmp.h"
#include "vorne/sxest.h"
#include "vorne/sxhand.h"
#include "vorne/vrndcm.h"
#include "vorne/sxrpt.h"
#include "vorne/vrnpar.h"
#include "vorne/vrnstr.h"

namespace {

using namespace hv;

std::vector<std::string> lines(const std::string& t) {
  std::vector<std::string> l;
  std::istringstream s(t);
  for (std::string x; std::getline(s, x);) {
    while (!x.empty() && x.back() == ' ') x.pop_back();
    l.push_back(x);
  }
  return l;
}

std::string pad(std::string s, std::size_t n) {
  s.resize(std::max(n, s.size()), ' ');
  return s;
}

std::string f16(double v) {
  char b[40];
  std::snprintf(b, sizeof b, "%16.4f", v);
  return b;
}

int find(const std::vector<std::string>& l, const std::string& s, int from = 0) {
  for (int i = from; i < static_cast<int>(l.size()); ++i)
    if (l[static_cast<std::size_t>(i)] == s) return i;
  return -1;
}

// A window -120..120 with element h = base + h.
struct Win {
  std::array<double, 241> v{};
  explicit Win(double base, double step = 1.0) {
    for (int h = -120; h <= 120; ++h) v[static_cast<std::size_t>(h + 120)] = base + step * h;
  }
  const double* at0() const { return v.data() + 120; }
};

class Printers : public ::testing::Test {
 protected:
  void SetUp() override { clear(); }
  void TearDown() override { clear(); }
  void clear() {
    vrnrst();
    vrnpar = Vrnpar{};
    vornopt = Vornopt{};
    std::destroy_at(&vrnres);
    std::construct_at(&vrnres);
    vrnhst = Vrnhst{};
    extpos = Extpos{};
    cap.reset();
    cap.emplace(47);
    vrnstr.prtunt = cap->unit();
  }
  std::vector<std::string> out() const { return lines(cap->text()); }
  std::optional<hvtest::Capture> cap;
};

struct Tbl {
  Win orig{100.0}, sep{1.0, 0.0}, tc{90.0}, sa{95.0}, seas{102.0, 0.0}, tran{101.0, 0.0},
      irr{99.0, 0.0};
  std::array<double, 121> sef{}, tca{}, tcm{}, saa{}, sam{};
  std::array<int, 9> rg{};
  Tbl() {
    for (int h = 1; h <= 120; ++h) {
      sef[h] = 0.5 * h;
      tca[h] = 0.25 * h, tcm[h] = 0.75 * h;
      saa[h] = 0.125 * h, sam[h] = 0.375 * h;
    }
  }
  void run(int mq, int noutr, int npatd, int neast, int ntcd, int nsed, int ntrd, int trsw,
           int additive, int begper, int begyr, int nz, int nf, int tdstoc, double vu) {
    prfctb(orig.at0(), sep.at0(), tc.at0(), sa.at0(), seas.at0(), tran.at0(), irr.at0(),
           sef.data(), tca.data(), tcm.data(), saa.data(), sam.data(), rg.data(), mq, 0, noutr,
           npatd, neast, ntcd, nsed, ntrd, trsw, additive, begper, begyr, nz, nf, tdstoc, vu);
  }
};

// Three paired columns and two single ones (seasonal, transitory times
// irregular) of a multiplicative monthly model: heads 33 columns apart,
// rows from the first forecast month, the single block's values, the
// 13-character cut of a head, the notes and the hand-over of the rows.
TEST_F(Printers, ForecastTableThreePairedColumns) {
  extpos.fobpos = 1;
  extpos.lobpos = 30;
  Tbl t;
  // 30 observations from 1990.11: the first forecast is 1993.5.
  t.run(12, 0, 0, 0, 3, 12, 3, 1, 0, 11, 1990, 30, 3, 1, 0.2);
  const auto l = out();
  const std::string h1 = std::string(25, ' ') + pad("ORIGINAL", 33) + pad("TREND-CYCLE", 33) + "SA SERIES";
  const int i1 = find(l, h1);
  ASSERT_GE(i1, 3) << "head line 1";
  // Three empty records from (//) before the heads.
  EXPECT_EQ(l[static_cast<std::size_t>(i1 - 1)], "");
  EXPECT_EQ(l[static_cast<std::size_t>(i1 + 1)], std::string(25, ' ') + pad("(UNCORRECTED)", 66) + "SERIES");
  EXPECT_EQ(l[static_cast<std::size_t>(i1 + 2)], std::string(25, ' ') + "SERIES");
  EXPECT_EQ(l[static_cast<std::size_t>(i1 + 3)], "");
  EXPECT_EQ(l[static_cast<std::size_t>(i1 + 4)],
            "      DATE           FORECAST           SE             FORECAST           SER"
            "            FORECAST           SER");
  EXPECT_EQ(l[static_cast<std::size_t>(i1 + 5)], "");
  // Rows: max(3, 8, 24) = 24; row h holds window element h.
  for (int h = 1; h <= 24; ++h) {
    const int m = (5 + h - 2) % 12 + 1, y = 1993 + (5 + h - 2) / 12;
    static const char* mon[] = {"JAN", "FEB", "MAR", "APR", "MAY", "JUN",
                                "JUL", "AUG", "SEP", "OCT", "NOV", "DEC"};
    const std::string row = std::string("  ") + mon[m - 1] + "-" + std::to_string(y) + "  " + " " +
                            f16(100.0 + h) + " " + f16(0.5 * h) + " " + f16(90.0 + h) + " " +
                            f16(0.75 * h) + " " + f16(95.0 + h) + " " + f16(0.375 * h);
    EXPECT_EQ(l[static_cast<std::size_t>(i1 + 5 + h)], row) << h;
  }
  // The single block: seasonal factors and the cut head of transitory
  // times irregular over 100.
  const std::string s1 = std::string(20, ' ') + "     " + pad("SEASONAL", 23) + "     " + "TDfinal.-IRRE";
  const int j = find(l, s1);
  ASSERT_GT(j, i1 + 29);
  EXPECT_EQ(l[static_cast<std::size_t>(j + 1)], std::string(25, ' ') + pad("FACTORS", 28) + "FACTORS");
  EXPECT_EQ(l[static_cast<std::size_t>(j + 3)],
            "  MAY-1993     " + std::string(" ") + f16(102.0) + std::string(14, ' ') + f16(101.0 * 99.0 / 100.0));
  EXPECT_NE(find(l, "  SE  : STANDARD ERROR OF THE OBSERVED SERIES FORECAST."), -1);
  EXPECT_NE(find(l, "  SER : STANDARD ERROR OF THE REVISION."), -1);
  EXPECT_NE(find(l, "  Note 1 : SINCE THE COMPONENT IS NEVER OBSERVED,THE FORECAST ERROR IS OF LITTLE"), -1);
  EXPECT_NE(find(l, "  Note 2 : SER(Seasonal) = SER (SA Series)"), -1);
  // The hand-over: every code with the 24 rows, the SER of the
  // multiplicative case.
  EXPECT_EQ(vrnres.n1410, 24);
  EXPECT_EQ(vrnres.r1410[1], 91.0);
  EXPECT_EQ(vrnres.r1410[24], 114.0);
  EXPECT_EQ(vrnres.n1409, 24);
  EXPECT_EQ(vrnres.r1409[2], 97.0);
  EXPECT_EQ(vrnres.n1411, 24);
  EXPECT_EQ(vrnres.n1412, 24);
  EXPECT_EQ(vrnres.r1412[3], 99.0);
  EXPECT_EQ(vrnres.r2200[31], 0.75);
  EXPECT_EQ(vrnres.r2203[32], 0.75);
}

// The series alone (Z = 1, S = 0): heads DATE, FORECAST and SE only, the
// minimum of 8 rows for nf 3 quarterly, no second block; six trading-day
// regressors do not bring the SA or seasonal columns (the test is for 1).
TEST_F(Printers, ForecastTableSeriesAlone) {
  extpos.fobpos = 1;
  extpos.lobpos = 20;
  Tbl t;
  t.run(4, 0, 6, 0, 1, 1, 1, 0, 1, 2, 2000, 20, 3, 0, 0.0);
  const auto l = out();
  const int i = find(l, "      DATE           FORECAST           SE");
  ASSERT_GE(i, 0);
  EXPECT_EQ(l[static_cast<std::size_t>(i - 4)], std::string(25, ' ') + "ORIGINAL");
  // 20 quarters from 2000.2: the first forecast is 2005.2.
  EXPECT_EQ(l[static_cast<std::size_t>(i + 2)], "  2ND-2005   " + f16(101.0) + " " + f16(0.5));
  EXPECT_EQ(l[static_cast<std::size_t>(i + 9)], "  1ST-2007   " + f16(108.0) + " " + f16(4.0));
  EXPECT_EQ(l[static_cast<std::size_t>(i + 10)], "");
  EXPECT_EQ(find(l, std::string(20, ' ') + "     SEASONAL"), -1);
  for (const auto& s : l) EXPECT_EQ(s.find("SEASONAL"), std::string::npos) << s;
  EXPECT_EQ(vrnres.n1410, 0);
  EXPECT_EQ(vrnres.n1409, 0);
  EXPECT_EQ(vrnres.n1412, 0);
}

// One flag at a time brings its column (and its code, with the 8 rows of
// a quarterly table of 3 forecasts).
TEST_F(Printers, ForecastTableColumnsByFlag) {
  struct Case {
    const char* what;
    int row;  // vrnreg row whose flag is set (-1 none)
    int noutr, npatd, neast;
    const char* head;  // expected in the paired or single heads
    bool tc, sa;
  } cases[] = {
      {"outliers in the trend-cycle", -1, 1, 0, 0, "TREND-CYCLE", true, false},
      {"trend-cycle regression", VRTCR, 0, 0, 0, "TREND-CYCLE", true, false},
      {"business-cycle regression", VRBCR, 0, 0, 0, "TREND-CYCLE", true, false},
      {"one trading-day regressor", -1, 0, 1, 0, "SEASONAL", false, true},
      {"Easter", -1, 0, 0, 1, "SEASONAL", false, true},
      {"separate regression", VRSEP, 0, 0, 0, "SEPARATE", false, true},
      {"irregular regression", VRIRR, 0, 0, 0, "TRANS.-IRREG.", false, false},
  };
  for (const Case& c : cases) {
    clear();
    extpos.fobpos = 1;
    extpos.lobpos = 20;
    Tbl t;
    if (c.row >= 0) t.rg[static_cast<std::size_t>(c.row - VRSEP + 1)] = 1;
    t.run(4, c.noutr, c.npatd, c.neast, 1, 1, 1, 0, 1, 1, 2000, 20, 3, 0, 0.0);  // nf 3: 8 rows
    const std::string txt = cap->text();
    EXPECT_NE(txt.find(c.head), std::string::npos) << c.what;
    EXPECT_EQ(vrnres.n1410, c.tc ? 8 : 0) << c.what;
    EXPECT_EQ(vrnres.n1409, c.sa ? 8 : 0) << c.what;
  }
}

TEST_F(Printers, PeriodRow) {
  const double x[] = {0.0, 1.0, -2.5, 0.0, 12.3456};
  prprow(cap->unit(), 4, x, 1);
  const double y[] = {0.0, 0.0, 0.1, -0.1, 0.0};
  prprow(cap->unit(), 4, y, 0);
  const auto l = out();
  ASSERT_EQ(l.size(), 4U);
  EXPECT_EQ(l[0], "          1st       2nd       3rd       4th");
  EXPECT_EQ(l[1], "         1.000    -2.500     0.000    12.346");
  char b[80];
  std::snprintf(b, sizeof b, "     %9.3f %9.3f %9.3f %9.3f", 100.0, 100.0 * std::exp(0.1),
                100.0 * std::exp(-0.1), 100.0);
  EXPECT_EQ(l[3], b);
  clear();
  std::array<double, 13> m{};
  prprow(cap->unit(), 12, m.data(), 1);
  EXPECT_EQ(out()[0].substr(0, 24), "          Jan       Feb ");
}

// Standard errors of revision: the weights 0.8^j (trend-cycle) and 0.5^j
// (SA), n 70, sigma 2.
class Prsrev : public Printers {
 protected:
  static constexpr int N = 70, M = 24;
  std::array<double, N + M + 1> a{}, b{};
  std::array<double, PVSER + 1> t{}, s{};
  std::array<double, M + 1> p{}, pl{}, q{}, ql{};
  void SetUp() override {
    Printers::SetUp();
    for (int j = 0; j <= N + M; ++j) a[j] = std::pow(0.8, j), b[j] = std::pow(0.5, j);
    for (int i = 1; i <= PVSER; ++i) t[i] = 100.0 + i, s[i] = 200.0 - 0.1 * i;
  }
  // sigma times the root of the sum of w(0..last)^2, summed directly.
  static double err(const std::array<double, N + M + 1>& w, int last) {
    double x = 0.0;
    for (int j = 0; j <= last; ++j) x += w[j] * w[j];
    return 2.0 * std::sqrt(x);
  }
  // What prytbl prints for v(1..nz) over the given description.
  std::string table(const std::vector<double>& v, int nz, int yr, int per, int mq) {
    hvtest::Capture c(49);
    const int u = vrnstr.prtunt, snz = vrnstr.nz, sy = vrnstr.nyer, sp = vrnstr.nper, sm = vrnpar.mq;
    vrnstr.prtunt = c.unit(), vrnstr.nz = nz, vrnstr.nyer = yr, vrnstr.nper = per, vrnpar.mq = mq;
    prytbl(v.data());
    vrnstr.prtunt = u, vrnstr.nz = snz, vrnstr.nyer = sy, vrnstr.nper = sp, vrnpar.mq = sm;
    return c.text();
  }
  void run(int nz, int additive) {
    vrnstr.nz = nz, vrnstr.nyer = 1990, vrnstr.nper = 3, vrnpar.mq = 12;
    prsrev(a.data(), b.data(), t.data(), s.data(), p.data(), pl.data(), q.data(), ql.data(), 2.0,
           N, 12, M, additive, vornopt.finite ? f1.data() : nullptr, vornopt.finite ? f2.data() : nullptr);
  }
  std::array<double, 61> f1{}, f2{};
};

TEST_F(Prsrev, AdditiveErrorsAndTables) {
  run(100, 1);
  // The last observation takes a(0..n-1), each earlier one a weight less.
  for (int k = 1; k <= M; ++k) {
    EXPECT_NEAR(p[k], err(a, N + k - 1), 1e-12) << k;
    EXPECT_NEAR(q[k], err(b, N + k - 1), 1e-12) << k;
    EXPECT_EQ(pl[k], 0.0);
  }
  // 100 observations: the last 60 from observation 41 (1993.7).
  std::vector<double> vt(61), vs(61);
  for (int j = 1; j <= 60; ++j) vt[j] = err(a, N - 61 + j), vs[j] = err(b, N - 61 + j);
  const std::string txt = cap->text();
  const std::string h1 = "\n\n\n  STANDARD ERROR OF REVISION IN TREND-CYCLE ESTIMATOR\n  LAST 5 YEARS\n";
  const std::string h2 = "\n\n\n  STANDARD ERROR OF REVISION IN SA SERIES ESTIMATOR\n  LAST 5 YEARS\n";
  EXPECT_EQ(txt, h1.substr(1) + table(vt, 60, 1993, 7, 12) + h2.substr(1) + table(vs, 60, 1993, 7, 12));
  // The description is back.
  EXPECT_EQ(vrnstr.nz, 100);
  EXPECT_EQ(vrnstr.nyer, 1990);
  EXPECT_EQ(vrnstr.nper, 3);
  EXPECT_EQ(vrnpar.mq, 12);
}

TEST_F(Prsrev, ShortMultiplicativeAndFinite) {
  run(40, 0);
  // 40 observations: all of them, each error times the level.
  std::vector<double> vt(41);
  for (int j = 1; j <= 40; ++j) vt[j] = err(a, N - 41 + j) * t[j];
  const std::string txt = cap->text();
  EXPECT_NE(txt.find("  STANDARD ERROR OF REVISION IN TREND-CYCLE ESTIMATOR\n  LAST YEARS\n" +
                     table(vt, 40, 1990, 3, 12)),
            std::string::npos);
  for (int k = 1; k <= M; ++k) {
    EXPECT_NEAR(pl[k], err(a, N + k - 1) * t[40 + k], 1e-9) << k;
    EXPECT_NEAR(ql[k], err(b, N + k - 1) * s[40 + k], 1e-9) << k;
  }
  // finite: the stored values as they stand, under FINITE SAMPLE.
  clear();
  vornopt.finite = true;
  for (int j = 1; j <= 60; ++j) f1[j] = j, f2[j] = -j;
  run(40, 0);
  std::vector<double> g1(f1.begin(), f1.begin() + 41), g2(f2.begin(), f2.begin() + 41);
  EXPECT_EQ(cap->text(),
            "\n\n  FINITE SAMPLE STANDARD ERROR OF REVISION IN TREND-CYCLE ESTIMATOR\n  LAST YEARS\n" +
                table(g1, 40, 1990, 3, 12) +
                "\n\n  FINITE SAMPLE STANDARD ERROR OF REVISION IN SA SERIES ESTIMATOR\n  LAST YEARS\n" +
                table(g2, 40, 1990, 3, 12));
  EXPECT_NEAR(p[1], err(a, N), 1e-12);
}

}  // namespace

// The revision errors of the additive airline model (0 1 1)(0 1 1), theta
// 0.4 and 0.6, from its estimators' psi-weights as the decomposition and
// estimator stages give them in-process, in the arrangement the final
// decomposition hands over (from lag -550, 550 weights to the last
// observation): the last observation's trend-cycle and SA errors 0.387253
// and 0.321556, the trend-cycle's first horizon 0.592177 =
// sqrt(0.149965 + 0.448006^2) (the concurrent revision variance of the
// canonical decomposition plus the square of the weight of lag 0).
TEST_F(Prsrev, AdditiveAirline) {
  vrndrs();
  vrnpar = Vrnpar{};
  vrnpar.th[1] = 0.4;
  vrnpar.bth[1] = 0.6;
  vrnpar.out = 2;
  Sxctx c;
  c.p = 0, c.d = 1, c.q = 1, c.bp = 0, c.bd = 1, c.bq = 1, c.mq = 12;
  c.noserie = 1, c.out = 2;
  ASSERT_EQ(sxdcmp(c), 0);
  estmod(c);
  ASSERT_FALSE(runctl.errflg);
  vrnstr.nz = 100, vrnstr.nyer = 1990, vrnstr.nper = 1, vrnpar.mq = 12;
  std::array<double, 13> hp{}, hq{}, hpl{}, hql{};
  prsrev(sxest.psiep.data() + 1, sxest.psiea.data() + 1, t.data(), s.data(), hp.data(), hpl.data(),
         hq.data(), hql.data(), 1.0, PVPSH, 12, 12, 1, nullptr, nullptr);
  EXPECT_NEAR(hp[1], 0.592177, 1e-6);
  // The printed last values: the last cells of the two tables.
  const std::string txt = cap->text();
  EXPECT_NE(txt.find("     0.387\n"), std::string::npos) << txt;
  EXPECT_NE(txt.find("     0.322\n"), std::string::npos) << txt;
  // sigma 1000 shows the six figures of the two errors in the table's
  // three decimals, and scales the horizons' errors.
  cap.reset();
  cap.emplace(47);
  vrnstr.prtunt = cap->unit();
  prsrev(sxest.psiep.data() + 1, sxest.psiea.data() + 1, t.data(), s.data(), hp.data(), hpl.data(),
         hq.data(), hql.data(), 1000.0, PVPSH, 12, 12, 1, nullptr, nullptr);
  EXPECT_NEAR(hp[1], 592.177, 1e-3);
  const std::string big = cap->text();
  EXPECT_NE(big.find("   387.253\n"), std::string::npos) << big;
  EXPECT_NE(big.find("   321.556\n"), std::string::npos) << big;
  vrndrs();
  sxerst();
}
