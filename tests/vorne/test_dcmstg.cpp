// The decomposition stage of the signal-extraction module: the components
// of a model without stochastic decomposition as the host receives them,
// the summary-file blocks of such a model and of a decomposed one, the
// calls of the decomposition with their outcomes (a recording stage table
// in sigex's place), and what follows a completed decomposition.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "capture.h"
#include "core/runrec.h"
#include "platform/units.h"
#include "records/serspn.h"
#include "records/vrnhst.h"
#include "records/vrnres.h"
#include "vorne/dcmstg.h"
#include "vorne/vrndrv.h"
#include "vorne/vrnpar.h"
#include "vorne/vrnstr.h"
#include "vorne/vssum.h"

namespace {

using namespace hv;

// Splits captured output at the newlines. getline yields no extra element after a final newline,
// so "a\n\n" gives "a" and "", and an empty text gives an empty vector; the tests on trailing
// blank lines and on "nothing printed" count on both.
std::vector<std::string> lines(const std::string& t) {
  std::vector<std::string> l;
  std::istringstream s(t);
  for (std::string x; std::getline(s, x);) l.push_back(x);
  return l;
}

// A run of n blanks for building fixed columns. n must not be negative: the cast to size_t would
// turn it into a huge length.
std::string sp(int n) { return std::string(static_cast<std::size_t>(n), ' '); }

// The heads of the general and the properties tables.
const std::vector<std::string> GENHEAD = {
    "   Decomposition : General",
    "",
    "",
    sp(5) + "Pread. Model" + sp(3) + "Approx." + sp(15) + "Model" + sp(17) + "SD(a)" + sp(4) +
        "SEAS_NP(a)" + sp(5) + "Spectr. Check" + sp(2) + "Check" + sp(5) + "Determ.",
    sp(12) + "Changed to NA" + sp(63) + "Factor" + sp(2) + "on ACF on CCF" + sp(2) + "Comp. Modif.",
    sp(28) + "m" + sp(4) + "p" + sp(4) + "d" + sp(4) + "q" + sp(4) + "bp" + sp(4) + "bd" + sp(4) +
        "bq" + sp(48) + "TC S U TRANS SA"};
// Kept apart from the expected rows because both kinds of block, decomposed or not, are compared
// against the same six head lines; a change of a column here changes the expectation of both
// tests.
const std::vector<std::string> PROPHEAD = {
    "   Decomposition : Properties",
    "",
    sp(17) + "Convergence" + sp(23) + "Signif. Stoch." + sp(21) + "DAA",
    sp(19) + "(in %)" + sp(26) + "Season. (95%)",
    sp(11) + "1Y" + sp(17) + "5Y",
    sp(8) + "TC" + sp(8) + "SA" + sp(8) + "TC" + sp(8) + "SA" + sp(8) + "Hist." + sp(5) + "Prel." +
        sp(5) + "Fore." + sp(11) + "TC" + sp(8) + "SA"};

// a, then b at position at.
std::vector<std::string> with(std::vector<std::string> a, std::size_t at,
                              const std::vector<std::string>& b) {
  // The list a is a copy, so the caller's rows stay as they were. The position counts from 0 in a
  // as passed in and may be at most a.size(), where b is appended.
  a.insert(a.begin() + static_cast<std::ptrdiff_t>(at), b.begin(), b.end());
  return a;
}

// ---------------------------------------------------------------------------
// The path without decomposition.

constexpr int N = 6;  // 4 observations, 2 forecasts

// Input rows for nodcmp, used from index 1 to N with element 0 left over. They start at zero,
// which is the neutral value of an additive effect, so a test sets just the rows it is about.
struct Rows {
  std::array<double, N + 1> lin{}, y{}, ls{}, so{}, cal{}, ee{}, td{}, tcr{}, bcr{}, trr{};
  // Sets the effect rows alone; lin and y keep their values. A multiplicative test calls it with
  // 1.0 first, since an effect left at 0 would wipe out a product or end up as a divisor.
  void fill(double v) {
    for (auto* r : {&ls, &so, &cal, &ee, &td, &tcr, &bcr, &trr}) r->fill(v);
  }
  // The returned record holds pointers into this object and copies no data, so the Rows must
  // outlive it, and a row changed later is seen through it. The tests use lam 1 for the additive
  // case and 0 for the multiplicative one; mu, kunits, out and unit are left to the test.
  Vndin in(int lam) const {
    Vndin i;
    i.n = N;
    i.lam = lam;
    i.lin = lin.data(), i.y = y.data(), i.ls = ls.data(), i.so = so.data(), i.cal = cal.data();
    i.ee = ee.data(), i.td = td.data(), i.tcr = tcr.data(), i.bcr = bcr.data(), i.trr = trr.data();
    return i;
  }
};

// Filled by recput across calls of nodcmp and emptied by the fixture's clear(), so a test that
// reads it sees its own codes only.
std::vector<int> sent;
// Stands in for the routine that hands a series to the host. It checks that the full span 1 to N
// is passed, forecasts included, and keeps the codes in order of arrival; the values are checked
// through vrnres instead.
void recput(const double*, int first, int last, int, int, int code) {
  EXPECT_EQ(first, 1);
  EXPECT_EQ(last, N);
  sent.push_back(code);
}

// nodcmp leaves its results in global records, so they are reset on both sides of a test: before
// it for a known start, after it so that other tests in the program do not inherit them.
class Nodcmp : public ::testing::Test {
 protected:
  void SetUp() override { clear(); }
  void TearDown() override { clear(); }
  static void clear() {
    // Destroying and constructing again resets the record in place, without the temporary object
    // that an assignment from a fresh value would need. The two calls belong together: between
    // them vrnres holds no live object.
    std::destroy_at(&vrnres);
    std::construct_at(&vrnres);
    vrnhst = Vrnhst{};
    extpos = Extpos{};
    extpos.fobpos = 1;
    extpos.lobpos = 4;
    runctl.sspst = SSPNON;
    runctl.histst = HSTNON;
    sent.clear();
  }
  static double at(const Serbuf& s, int t) { return s[static_cast<std::size_t>(t)]; }
};

// With every effect at 0 the trend-cycle is the mean alone and the SA series is y. At t = 1 that
// gives 3.5 for 1310, 101 for 1309 and 101 - 3.5 = 97.5 for 1312, while 1203 and 1204 both carry
// lin, 52.
TEST_F(Nodcmp, AdditiveWithoutEffects) {
  Rows r;
  for (int t = 1; t <= N; ++t) {
    r.y[t] = 100.0 + t;
    r.lin[t] = 50.0 + 2.0 * t;  // forecasts 62, 64 as the module holds them
  }
  Vndin in = r.in(1);
  in.mu = 3.5;
  // nodcmp prints its notes when out is 0 and nothing when it is 1, so this test has no need to
  // name a unit.
  in.out = 1;
  nodcmp(in);
  for (int t = 1; t <= N; ++t) {
    SCOPED_TRACE(t);
    EXPECT_DOUBLE_EQ(at(vrnres.r1310, t), 3.5);
    EXPECT_DOUBLE_EQ(at(vrnres.r1311, t), 0.0);
    EXPECT_DOUBLE_EQ(at(vrnres.r1313, t), 0.0);
    EXPECT_DOUBLE_EQ(at(vrnres.r1309, t), 100.0 + t);
    EXPECT_DOUBLE_EQ(at(vrnres.r1312, t), 100.0 + t - 3.5);
    EXPECT_DOUBLE_EQ(at(vrnres.r1201, t), 0.0);
    // The forecasts too: the host gets the linearised series' own.
    EXPECT_DOUBLE_EQ(at(vrnres.r1203, t), 50.0 + 2.0 * t);
    EXPECT_DOUBLE_EQ(at(vrnres.r1204, t), 50.0 + 2.0 * t);
  }
  // Read before the second call: the flag belonging to 1201, whose values are all 0 here, is
  // expected off, and that of 1203 on.
  EXPECT_EQ(vrnhst.vrnflg[VF1201], 0);
  EXPECT_EQ(vrnhst.vrnflg[VF1203], 1);
  // The same input again, now with the recording routine, to fix the order in which the host
  // receives the series. The order differs from that of the codes: 1310 comes first and 1309
  // follows 1313.
  nodcmp(in, recput);
  EXPECT_EQ(sent, (std::vector<int>{1310, 1311, 1313, 1309, 1312, 1201, 1203, 1204}));
}

// Traced at t = 2: the calendar and outlier factor is 1.03 * 0.97 * 1.03 * 0.9 = 0.9262, so 1311
// is 92.62 in percent, while the SA series divides by the plain factor, 220 / 0.9262 = 237.54. The
// trend-cycle is exp(0.02) * 1.1 * 1.02 * 0.98 = 1.1218, and the irregular 237.54 / 1.1218 =
// 211.75.
TEST_F(Nodcmp, MultiplicativeWithEffectsAndUnits) {
  Rows r;
  r.fill(1.0);
  for (int t = 1; t <= N; ++t) {
    r.y[t] = 200.0 + 10.0 * t;
    r.lin[t] = 5.0 + 0.1 * t;
    r.ls[t] = 1.1, r.tcr[t] = 1.02, r.bcr[t] = 0.98;
    r.td[t] = 1.01 + 0.01 * t, r.ee[t] = 0.97, r.cal[t] = 1.03, r.so[t] = t == 2 ? 0.9 : 1.0;
    r.trr[t] = 1.05;
  }
  Vndin in = r.in(0);
  in.mu = 0.02;
  // Only 1204 is brought back to the original units; 1203 keeps the module's scale. At t = 1 lin
  // is 5.1, so 1203 is 5.1 and 1204 is 5100000.
  in.kunits = -2;  // the module's series is the original / 10^6
  in.out = 1;
  nodcmp(in);
  for (int t = 1; t <= N; ++t) {
    SCOPED_TRACE(t);
    const double tc = std::exp(0.02) * 1.1 * 1.02 * 0.98;
    const double cal = (1.01 + 0.01 * t) * 0.97 * 1.03 * (t == 2 ? 0.9 : 1.0);
    const double sa = (200.0 + 10.0 * t) / cal;
    EXPECT_NEAR(at(vrnres.r1310, t), tc, 1e-12);
    EXPECT_NEAR(at(vrnres.r1311, t), cal * 100.0, 1e-10);
    EXPECT_NEAR(at(vrnres.r1309, t), sa, 1e-10);
    // The irregular is the SA series over the trend-cycle alone.
    EXPECT_NEAR(at(vrnres.r1312, t), sa / tc, 1e-10);
    // The transitory factor 1.05 is stored in percent like 1311, and it does not enter the
    // irregular here, unlike the additive case, which subtracts it.
    EXPECT_NEAR(at(vrnres.r1313, t), 105.0, 1e-12);
    EXPECT_DOUBLE_EQ(at(vrnres.r1201, t), 1.0);
    EXPECT_DOUBLE_EQ(at(vrnres.r1203, t), 5.0 + 0.1 * t);
    EXPECT_NEAR(at(vrnres.r1204, t), (5.0 + 0.1 * t) * 1e6, 1e-6);
  }
}

// Traced at t = 4: the effects sum to 1 + 2 + 0.5 - 0.25 = 3.25, so the SA series is 40 - 3.25 =
// 36.75. The trend-cycle is 5 + 2 + 0.75 - 1 = 6.75, and the irregular is 36.75 - 6.75 - 4 = 26.
TEST_F(Nodcmp, AdditiveIrregularLosesTheTransitoryAmount) {
  Rows r;
  for (int t = 1; t <= N; ++t) {
    r.y[t] = 10.0 * t;
    // The level shift sets in at t = 4, so the trend-cycle moves from 1.75 to 6.75 within the span
    // and a row read one position off would show.
    r.ls[t] = t > 3 ? 5.0 : 0.0, r.so[t] = 1.0, r.cal[t] = 2.0, r.ee[t] = 0.5, r.td[t] = -0.25;
    r.tcr[t] = 0.75, r.bcr[t] = -1.0, r.trr[t] = 4.0;
  }
  Vndin in = r.in(1);
  in.mu = 2.0;
  in.out = 1;
  nodcmp(in);
  for (int t = 1; t <= N; ++t) {
    SCOPED_TRACE(t);
    const double tc = (t > 3 ? 5.0 : 0.0) + 2.0 + 0.75 - 1.0;
    EXPECT_DOUBLE_EQ(at(vrnres.r1310, t), tc);
    EXPECT_DOUBLE_EQ(at(vrnres.r1311, t), 3.25);
    EXPECT_DOUBLE_EQ(at(vrnres.r1309, t), 10.0 * t - 3.25);
    EXPECT_DOUBLE_EQ(at(vrnres.r1313, t), 4.0);
    EXPECT_DOUBLE_EQ(at(vrnres.r1312, t), 10.0 * t - 3.25 - tc - 4.0);
  }
}

TEST_F(Nodcmp, NotesOnlyWithFullOutput) {
  Rows r;
  // Both values of out run on the same zero rows, since only the printout matters. The capture is
  // opened inside the loop, so the second pass starts from an empty text and must leave it empty.
  for (int out : {0, 1}) {
    hvtest::Capture cap(48);
    Vndin in = r.in(1);
    in.out = out;
    in.unit = cap.unit();
    nodcmp(in, recput);
    const std::vector<std::string> want =
        out == 0 ? std::vector<std::string>{"",
                                            "",
                                            "     NO STOCHASTIC DECOMPOSITION IS PERFORMED FOR A "
                                            "NOISE OR PURELY MOVING AVERAGE MODEL",
                                            "         P+D+BP+BD>0 IS REQUIRED ",
                                            "",
                                            "",
                                            "    STOCHASTIC SA SERIES = LINEARIZED SERIES"}
                 : std::vector<std::string>{};
    EXPECT_EQ(lines(cap.text()), want) << out;
  }
}

// ---------------------------------------------------------------------------
// The summary blocks.

TEST(Wrsmnd, BlockOfAModelNotDecomposed) {
  hvtest::Capture cap(48);
  Vndsm s;
  s.pread = 'Y';
  s.mdlchg = 'N';
  s.m = 1, s.p = 0, s.d = 0, s.q = 1, s.bp = 0, s.bd = 0, s.bq = 1;
  // This one value is expected in three places of the block: under SD(a), and again as the
  // innovation standard deviation of U and of SA, where the columns TC, S and Trans show 0.
  s.sda = 1.5;
  s.seasnp = 12.25;
  wrsmnd(cap.unit(), s);
  const std::vector<std::string> want = {
      // 7x a 6x a 8x a, orders by i1 after 4x/5x, g11.4 after 4x and 5x, eight "-".
      "       Y      N        N    1    0    0    1     0     0     1      1.500           12.25    "
      "   -       -      -   - - -     -  -",
      "",
      "",
      "   Decomposition : Standard Errors",
      "",
      "                          SD(innov)                            SE Est.                SE Rev.",
      "                                                               (Conc.)                (Conc.)",
      "        TC         S     Trans         U        SA           TC        SA           TC        SA",
      "       0.000       0.000       0.000       1.500       1.500          0.000       0.000          "
      "0.000       0.000    ",
      "",
      "              SE : Rates of Growth",
      "         SE T11                   SE T1Mq",
      "      (One Period)           (Annual Centered)",
      "        TC        SA         X        TC        SA",
      "      0.00      0.00         -         -         -",
      "",
      "",
      "       0.0     100.0       0.0     100.0            0         0         0         0.00      0.00",
      "",
      "",
      "",
      "   Model is a pure MA. Not decomposed by Vorne."};
  // The properties head goes in first because position 17 counts the rows of want alone and lands
  // just before the convergence row. Putting the six general head lines in front first would shift
  // that position to 23.
  EXPECT_EQ(lines(cap.text()), with(with(want, 17, PROPHEAD), 0, GENHEAD));
}

// The block of a decomposed series, from a summary record the test sets.
class Wrsmdc : public ::testing::Test {
 protected:
  // Within the standard error, growth and convergence rows no value occurs twice, so two swapped
  // columns cannot go unnoticed. The period of 6 keeps the spectral part out of the block until a
  // test sets another mq.
  void SetUp() override {
    v = Vssum{};
    v.pread = 'Y', v.mdlchg = 'N', v.mdlapx = 'N';
    v.mcol = 0, v.p = 0, v.d = 1, v.q = 1, v.bp = 0, v.bd = 1, v.bq = 1;
    v.sda = 0.25;
    v.spcfac = '0', v.chkacf = '0', v.chkccf = 'E';
    v.dettc = 'N', v.dets = 'Y', v.detu = 'N', v.dettr = 'N', v.detsa = 'Y';
    v.sdtc = 1.5, v.sds = 2.25, v.sdtr = 0.5, v.sdu = 3.0, v.sdsa = 4.5;
    v.setc = 1.25, v.sesa = 1.75, v.rvtc = 2.5, v.rvsa = 3.5;
    v.gr1tc = 0.11, v.gr1sa = 0.22, v.colx = 0.33, v.grytc = 0.44, v.grysa = 0.55;
    v.cv1tc = 80.5, v.cv1sa = 90.0, v.cv5tc = 95.5, v.cv5sa = 99.0;
    v.nsigh = 1, v.nsigp = 2, v.nsigf = 3;
    v.daatc = 0.12, v.daasa = 1.75;
    s.mq = 6;
    s.seasnp = 3.5;
  }
  // Writes the block from the current v and s into a capture of its own, so a test may change a
  // field and call again without seeing the earlier text.
  std::vector<std::string> block() {
    hvtest::Capture cap(48);
    wrsmdc(cap.unit(), v, s);
    return lines(cap.text());
  }
  Vssum v;
  Vdcsm s;
};

// The whole block line by line. The seasonal text is blanks over its full width rather than an
// empty string, and still counts as absent: no seasonal heading stands between the trend-cycle and
// the SA series.
TEST_F(Wrsmdc, TablesOfAQuarterlyFreeSeries) {
  s.mdtc = "(1 - B) TC = (1 + .5 B) a";
  s.mds.assign(VMDS, ' ');  // no seasonal component
  s.mdsa = "SA model";
  s.mdtr = "TR model";
  s.mdir = "white noise";
  const std::vector<std::string> l = block();
  const std::vector<std::string> want = {
      sp(7) + "Y" + sp(6) + "N" + sp(8) + "N" + sp(4) + "0" + sp(4) + "0" + sp(4) + "1" + sp(4) +
          "1" + sp(5) + "0" + sp(5) + "1" + sp(5) + "1" + sp(2) + " 0.2500    " + sp(5) +
          "  3.500    " + sp(5) + "0" + sp(7) + "0" + sp(7) + "E" + sp(2) + "N" + " Y" + " N" +
          sp(5) + "N" + sp(2) + "Y",
      "",
      "",
      "   Decomposition : Standard Errors",
      "",
      "                          SD(innov)                            SE Est.                SE Rev.",
      "                                                               (Conc.)                (Conc.)",
      // The column heads of a decomposed series stop after the first TC and
      // SA of the standard errors, as the summary file has them.
      "        TC         S     Trans         U        SA           TC        SA",
      sp(5) + "  1.500    " + " " + "  2.250    " + " " + " 0.5000    " + " " + "  3.000    " + " " +
          "  4.500    " + sp(4) + "  1.250    " + " " + "  1.750    " + sp(4) + "  2.500    " + " " +
          "  3.500    ",
      "",
      "              SE : Rates of Growth",
      "         SE T11                   SE T1Mq",
      "      (One Period)           (Annual Centered)",
      "        TC        SA         X        TC        SA",
      "      0.11      0.22      0.33      0.44      0.55",
      "",
      "",
      // The third integer is the forecasts' count (field 42).
      sp(5) + "     80.5" + " " + "     90.0" + " " + "     95.5" + " " + "     99.0" + sp(11) + " 1" +
          sp(8) + " 2" + sp(8) + " 3" + sp(4) + "     0.12" + " " + "     1.75",
      // A series of period 6: no spectral diagnostics, no verdict.
      "",
      "",
      "",
      " Model for the components:",
      "",
      "",
      "  Trend-cycle:",
      "  (1 - B) TC = (1 + .5 B) a",
      "",
      "  SA series:",
      "  SA model",
      "",
      "  Transitory:",
      "  TR model",
      "",
      "  Irregular:",
      "  white noise"};
  EXPECT_EQ(l, with(with(want, 17, PROPHEAD), 0, GENHEAD));
}

// With tdstoc set, the transitory component's places are relabelled: its column head becomes
// stocTD and its heading "TD stoch.:", still with the text from mdtr. Trailing blanks of a text
// are dropped, and one longer than VMDIR is cut there.
TEST_F(Wrsmdc, StochasticTradingDayAndTextsCutAtTheirWidth) {
  s.tdstoc = 1;
  s.mdtr = "TD model   ";
  s.mdir = std::string(VMDIR, 'x') + "beyond";
  const std::vector<std::string> l = block();
  // Guards the fixed index below: six general head lines, then row 7 of the block counted from 0,
  // make 13. It also makes the step back by eight lines from the end valid.
  ASSERT_GE(l.size(), 14u);
  EXPECT_EQ(l[13], "        TC         S     stocTD        U        SA           TC        SA");
  const std::vector<std::string> tail(l.end() - 8, l.end());
  EXPECT_EQ(tail, (std::vector<std::string>{" Model for the components:", "", "", "  TD stoch.:",
                                            "  TD model", "", "  Irregular:",
                                            "  " + std::string(VMDIR, 'x')}));
}

TEST_F(Wrsmdc, NoHeadingWithoutAFormula) {
  // Every component text blank (no formula was composed): the block ends
  // with its three empty lines.
  const std::vector<std::string> l = block();
  ASSERT_GE(l.size(), 4u);
  EXPECT_EQ(std::find(l.begin(), l.end(), " Model for the components:"), l.end());
  const std::vector<std::string> tail(l.end() - 3, l.end());
  EXPECT_EQ(tail, (std::vector<std::string>{"", "", ""}));
  // The line before the three empty ones must have text; otherwise a block with four or more blank
  // lines at the end would pass as well.
  EXPECT_NE(l[l.size() - 4], "");
  // One formula brings the heading back.
  s.mdir = "white noise";
  const std::vector<std::string> m = block();
  const std::vector<std::string> mt(m.end() - 5, m.end());
  EXPECT_EQ(mt, (std::vector<std::string>{" Model for the components:", "", "", "  Irregular:", "  white noise"}));
}

// Period 12 gives both the spectral peaks and the residual seasonality verdict, period 4 the
// verdict without the peaks, and 6, 2 and 1 neither. The same test results are set each time, so
// mq alone makes the difference.
TEST_F(Wrsmdc, SpectralPartForMonthlyAndQuarterlyOnly) {
  struct Case {
    int mq;
    bool peaks, verdict;
  } cases[] = {{12, true, true}, {4, false, true}, {6, false, false}, {2, false, false},
               {1, false, false}};
  for (const Case& c : cases) {
    s.mq = c.mq;
    s.rsslev = 2, s.rssacf = 1, s.rssnp = 0, s.rssspc = 1;
    const std::vector<std::string> l = block();
    // Looks for a whole line, not a part of one, so the expected texts have to match the printed
    // ones character for character, the blank at the end of the verdict's title included.
    auto has = [&](const std::string& x) { return std::find(l.begin(), l.end(), x) != l.end(); };
    EXPECT_EQ(has("   Stochastic seaonal and trading day spectral peaks"), c.peaks) << c.mq;
    EXPECT_EQ(has("Overall test for residual seasonality "), c.verdict) << c.mq;
    EXPECT_EQ(has(" Residual seasonality detected in seasonally adjusted series"), c.verdict) << c.mq;
  }
}

// ---------------------------------------------------------------------------
// The decomposition calls, with recording stages in sigex's place.

std::vector<int> outcomes;       // what the recording decomposition returns, call by call
// Each entry joins the three code strings as they stood when the decomposition was called, before
// recdcm overwrites them.
std::vector<std::string> codes;  // the peak codes it found at each call
std::vector<int> reests;         // the estimation re-runs asked for
int calls = 0;
bool reenter = false;            // the decomposition re-enters the driver (analts1) first
bool fail = false;               // the decomposition sets the abort flag
Vstep reest_step = Vstep::go;

// The decomposition stage of the recording table. It notes the peak codes it finds and then writes
// other text over them, so that the next call shows whether the codes were reset in between.
int recdcm(Sxctx&) {
  codes.push_back(vrnstr.pkcode[1] + vrnstr.pkcode[2] + vrnstr.pkcode[3]);
  for (int k = 1; k <= 3; ++k) vrnstr.pkcode[static_cast<std::size_t>(k)] = "ATA-AT-TATA-T--";
  // Takes one outcome per call, with no check of the length: a test must supply as many outcomes
  // as it causes calls. A sequence that ends in 0 does so, because 0 stops the round trips.
  const int r = outcomes[static_cast<std::size_t>(calls++)];
  if (reenter) {
    // The mark is set before the driver is called, as the driver has to find it set to see that
    // this is a re-entry; the re-entry test then expects it cleared again.
    vrnstr.reentr = true;
    analts1();
  }
  if (fail) runctl.errflg = true;
  return r;
}
void none(Sxctx&) {}
// Only the first stage, the decomposition, does anything. The others are empty functions, so a
// result seen in these tests comes from the code around the stages.
const Sxstg recstg = {recdcm, none, none, none, none, none, none, none, none, none,
                      none,   none, none, none, none, none, none, none, none};

// Replaces the re-estimation: it notes the stage it is asked to start from and answers with the
// step the test has chosen. Status and message are touched only for leave, so after end or soft
// the caller's status is still 0.
Vstep recest(int from, Sxctx&, int& status, std::string& msg) {
  reests.push_back(from);
  if (reest_step == Vstep::leave) status = 1, msg = "stage failure";
  return reest_step;
}

class Dcmlop : public hvtest::MessageTest {
 protected:
  // Also called by hand at the head of each table case, on a fixture that is already set up, so
  // everything here must bear being done again without a TearDown in between.
  void SetUp() override {
    MessageTest::SetUp();
    vrnrst();
    vrnpar = Vrnpar{};
    vssum = Vssum{};
    vscnt0();
    outcomes.clear(), codes.clear(), reests.clear();
    calls = 0;
    reenter = fail = false;
    reest_step = Vstep::go;
  }
  void TearDown() override {
    vrnrst();
    vrnpar = Vrnpar{};
    // The last case of the trial printout test leaves this unit open, and the units are shared by
    // the whole program, so it is closed here.
    uclose(VUTRL);
    MessageTest::TearDown();
  }
};

// Outcome 0 ends the loop with go; 1 and 2 are handed to the re-estimation as its starting stage,
// and the decomposition is then called again. The sequence 1, 2, 2, 1, 0 thus makes five
// decompositions and four re-estimations.
TEST_F(Dcmlop, OutcomesSendTheModelBackToTheEstimation) {
  const std::string dashes(42, '-');
  struct Case {
    std::vector<int> seq;
    Vstep step;
    std::vector<int> reest;
  } cases[] = {
      {{0}, Vstep::go, {}},
      {{1, 0}, Vstep::go, {1}},  // changed: again from the order checks
      {{2, 0}, Vstep::go, {2}},  // approximated: again from the polynomials
      {{1, 2, 2, 1, 0}, Vstep::go, {1, 2, 2, 1}},
  };
  for (const Case& c : cases) {
    // Empties the recorders and sets calls back to 0; without it the next case would read its
    // outcomes from where the last one stopped.
    SetUp();
    outcomes = c.seq;
    Sxctx x;
    int st = 0;
    std::string msg;
    EXPECT_EQ(dcmlop(x, recstg, recest, st, msg), c.step);
    EXPECT_EQ(reests, c.reest);
    // Every call starts from the 21 codes "--".
    EXPECT_EQ(codes, std::vector<std::string>(c.seq.size(), dashes));
  }
  // A re-estimation that ends the series ends the round trips with its
  // own step and status.
  for (Vstep e : {Vstep::end, Vstep::soft, Vstep::leave}) {
    SetUp();
    // The 0 is there for a second decomposition that must not take place: one call in all shows
    // that the loop stopped at the re-estimation's step.
    outcomes = {1, 0};
    reest_step = e;
    Sxctx x;
    int st = 0;
    std::string msg;
    EXPECT_EQ(dcmlop(x, recstg, recest, st, msg), e);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(st, e == Vstep::leave ? 1 : 0);
  }
}

// The print unit goes back to the saved one, and the scratch unit is closed, only when noadmiss is
// 2 and the outcome is not 0. With noadmiss 1, or with outcome 0, printing stays on the scratch
// unit.
TEST_F(Dcmlop, DiscardedTrialPrintoutUnit) {
  struct Case {
    int noadmiss, outcome;
    bool restored;
  } cases[] = {{2, 1, true}, {2, 2, true}, {1, 2, false}, {2, 0, false}};
  for (const Case& c : cases) {
    SetUp();
    hvtest::Capture saved(48);
    ASSERT_EQ(uopen(VUTRL, "", "scratch"), 0);
    vrnpar.noadmiss = c.noadmiss;
    vrnstr.svpunt = saved.unit();
    vrnstr.prtunt = VUTRL;
    outcomes = {c.outcome};
    Sxctx x;
    EXPECT_EQ(dcmcal(x, recstg), c.outcome);
    EXPECT_EQ(vrnstr.prtunt, c.restored ? saved.unit() : VUTRL) << c.noadmiss << c.outcome;
    EXPECT_EQ(uopened(VUTRL), !c.restored) << c.noadmiss << c.outcome;
  }
}

// Both decompositions of this run re-enter the driver, the second when the summary file is already
// closed. The outer loop must come through that unharmed: one re-estimation from stage 1, then go.
TEST_F(Dcmlop, ReentryEndsTheSeriesAndItsSummaryFile) {
  hvtest::Capture sum(VUSUM);
  vrnstr.sumopn = true;
  outcomes = {1, 0};
  reenter = true;
  Sxctx x;
  int st = 0;
  std::string msg;
  EXPECT_EQ(dcmlop(x, recstg, recest, st, msg), Vstep::go);
  EXPECT_EQ(reests, std::vector<int>{1});
  EXPECT_FALSE(vrnstr.reentr);
  EXPECT_FALSE(vrnstr.sumopn);
  EXPECT_FALSE(uopened(VUSUM));
}

// After the decomposition: the count, the block, the units warning.
TEST_F(Dcmlop, AfterADecomposition) {
  // The counters are zeroed by SetUp for each case, so the expected 1 means counted exactly once,
  // also for the failed decomposition and the re-run. The block needs an open summary file and no
  // error; the warning depends on out and kunits alone.
  struct Case {
    bool sumopn, failed, rerun;
    int out, kunits;
  } cases[] = {
      {true, false, false, 0, 0},   // block, no warning
      {true, false, false, 0, -2},  // block and warning
      {true, false, false, 1, -2},  // no warning with a short report
      {true, true, false, 0, 0},    // a failed decomposition: counted, no block
      {false, false, true, 0, 0},   // a re-run: no summary file, counted
  };
  for (const Case& c : cases) {
    SetUp();
    hvtest::Capture sum(VUSUM), prt(48);
    vrnstr.prtunt = prt.unit();
    vrnstr.sumopn = c.sumopn;
    vrnstr.mainrn = !c.rerun;
    vssum.sds = 1.0;  // a seasonal component: counter 3
    runctl.errflg = c.failed;
    Vdcsm s;
    s.mq = 12;
    s.rssacf = 1;
    dcmend(s, c.out, c.kunits);
    EXPECT_EQ(vscnts.cnt[3], 1);
    EXPECT_EQ(vscnts.cnt[14], 1);
    const std::vector<std::string> b = lines(sum.text());
    // One heading is enough to tell whether the block was written; its full text is checked by the
    // Wrsmdc tests.
    const bool block = std::find(b.begin(), b.end(), "   Decomposition : Standard Errors") != b.end();
    EXPECT_EQ(block, c.sumopn && !c.failed);
    const std::vector<std::string> w =
        c.out == 0 && c.kunits != 0
            ? std::vector<std::string>{"", "",
                                       "    WARNING : to recover the units of the original input "
                                       "file, the series should be multiplied by 10** 6.",
                                       "", ""}
            : std::vector<std::string>{};
    EXPECT_EQ(lines(prt.text()), w);
    // The abort flag is global, so the failed case must not hand it on to the next SetUp.
    runctl.errflg = false;
  }
}

}  // namespace
