// The printout of F 2 and F 3 (fgen) and their diagnostics keys (svf2f3,
// svchsd): lines written from the templates by hand, in 80 and 132
// columns, monthly and quarterly, direct and indirect.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "capture.h"
#include "core/runrec.h"
#include "e2e_util.h"
#include "output/ttlwrd.h"
#include "records/adjopt.h"
#include "records/cmpst.h"
#include "records/f2rec.h"
#include "records/logsw.h"
#include "records/mqrec.h"
#include "records/serspn.h"
#include "records/tstrec.h"
#include "results/savf2.h"
#include "tessel/f2stat.h"
#include "tslfix.h"

using namespace hv;

namespace {

// Fills the global summary records with values that tell their slot, runs the F 2 and F 3 printing
// or the key writers into captured units, and compares the text with lines written out by hand.
// The fixture clears the shared records and page switches before a test; fill then loads a monthly
// or quarterly record, and a test changes single switches after that and before the call under
// test. Long printouts are checked by finding a heading and reading the lines at fixed offsets
// below it, so an added or dropped blank line fails as surely as a wrong number.
std::string sp_(int n) { return std::string(static_cast<std::size_t>(n), ' '); }

// Index of the first line equal to s, or -1.
int find(const std::vector<std::string>& l, const std::string& s) {
  // The whole line must be equal, trailing blanks included; a heading that merely begins with s is
  // not found.
  auto it = std::find(l.begin(), l.end(), s);
  return it == l.end() ? -1 : static_cast<int>(it - l.begin());
}

// The printing code reads global records, not arguments, so the state set here has to be undone
// after each test or it would leak into the next one.
class Fgen : public tslfix::KernelTest {
 protected:
  void SetUp() override {
    tslfix::KernelTest::SetUp();
    pgctl.pgflag = false;
    pgctl.wide = false;
    pgctl.rflag = false;
    ttlwrd.chgwrd = "percent change ";
    f2rec = F2rec{};
    tstrec = Tstrec{};
    mqrec = Mqrec{};
  }
  void TearDown() override {
    ttlwrd = Ttlwrd{};
    pgctl = Pgctl{};
    logsw.fill(false);
    tslfix::KernelTest::TearDown();
  }
  // Monthly or quarterly words and a record whose values tell their slot.
  void fill(int sp) {
    // Ten years of data: 120 observations for monthly, 40 for quarterly. The fourth-quarter span
    // words and the mcd/qcd label must agree with sp, since the table headings are built from
    // them.
    tslfix::reset(sp, 10 * sp, 0);
    ttlwrd.perwrd = sp == 4 ? "quarter" : "month  ";
    ttlwrd.cdwrd = sp == 4 ? "qcd" : "mcd";
    for (int k = 1; k <= sp; ++k) {
      // Row k of F 2.A then shows k.50 in its first column, so a shifted row is seen at once: 1.50
      // in row 1, 12.50 in row 12.
      f2rec.obar[k] = k + 0.5;
      // The three shares add to 1, so F 2.B prints 25.00, 50.00 and 25.00 with a total of 100.00.
      f2rec.ib[k] = 0.25;
      f2rec.cb[k] = 0.5;
      f2rec.sb[k] = 0.25;
      f2rec.ratio[k] = 0.9;
      // Falls by one per span and passes zero: 9.00 at span 1, 0.00 at span 10, -2.00 at span 12,
      // which also tries the sign in the printed field.
      f2rec.icr[k] = 10.0 - k;
    }
    // The autocorrelations run two spans beyond the period: 14 monthly, 6 quarterly.
    for (int j = 1; j <= sp + 2; ++j) f2rec.acf[j] = j / 100.0;
    f2rec.mcd = 3;
    f2rec.icfin = 2.5;
    f2rec.isfin = 4.25;
    mqrec.nmstat = 7;
  }
};

TEST_F(Fgen, F2MonthlyEightyColumns) {
  fill(12);
  hvtest::Capture out(42);
  fgen(out.unit(), 0, true, false, 1);
  const auto l = hvtest::lines(out.text());
  ASSERT_GE(l.size(), 3u);
  EXPECT_EQ(l[0], "");
  EXPECT_EQ(l[1], "");
  EXPECT_EQ(l[2], " F 2. Summary Measures");
  int a = find(l, "   F 2.A: Average percent change without regard to sign over the");
  // Stops the test if the heading is missing; with a = -1 the offsets below would read unrelated
  // lines.
  ASSERT_GE(a, 0);
  EXPECT_EQ(l[a + 1], "          indicated span");
  EXPECT_EQ(l[a + 2], "      Span");
  EXPECT_EQ(l[a + 3], "       in      B1     D11     D13     D12     D10      A2     D18      F1");
  EXPECT_EQ(l[a + 4], "     months    O      CI       I       C       S       P     TD&H     mcd");
  // The replace overwrites all 48 blanks with six columns of eight characters, so the row is the
  // span, 1.50 and seven zeros.
  EXPECT_EQ(l[a + 5], sp_(8) + "1    1.50" + "    0.00" + std::string(6 * 8, ' ').replace(0, 48, "    0.00    0.00    0.00    0.00    0.00    0.00"));
  // The twelve rows start at a + 5, hence row 12 at a + 16; a two-digit span takes one blank less.
  EXPECT_EQ(l[a + 16], sp_(7) + "12   12.50    0.00    0.00    0.00    0.00    0.00    0.00    0.00");
  int b = find(l, "   F 2.B: Relative contributions to the variance of the percent change");
  ASSERT_GE(b, 0);
  EXPECT_EQ(l[b + 1], "          in the components of the original series");
  EXPECT_EQ(l[b + 4], "     months   I       C       S       P     TD&H    TOTAL   (X100)");
  EXPECT_EQ(l[b + 5], sp_(8) + "1   25.00   50.00   25.00    0.00    0.00  100.00   90.00");
  int e = find(l, "   F 2.E: I/C Ratio for months span");
  ASSERT_GE(e, 0);
  EXPECT_EQ(l[e + 1], "");
  EXPECT_EQ(l[e + 2], "      SPAN         1       2       3       4       5       6");
  EXPECT_EQ(l[e + 3], "      I/C        9.00    8.00    7.00    6.00    5.00    4.00");
  EXPECT_EQ(l[e + 5], "      SPAN         7       8       9      10      11      12");
  EXPECT_EQ(l[e + 6], "      I/C        3.00    2.00    1.00    0.00   -1.00   -2.00");
  EXPECT_EQ(l[e + 8], "         months for cyclical dominance:       3");
  int g = find(l, "   F 2.G: The autocorrelation of the irregulars for spans 1 to 14");
  ASSERT_GE(g, 0);
  // Seven spans to a row here, against six in F 2.E, so the 14 spans fill two rows.
  EXPECT_EQ(l[g + 2], "      SPAN         1       2       3       4       5       6       7");
  EXPECT_EQ(l[g + 3], "      ACF        0.01    0.02    0.03    0.04    0.05    0.06    0.07");
  EXPECT_EQ(l[g + 5], "      SPAN         8       9      10      11      12      13      14");
  int h = find(l, "   F 2.H: The final I/C Ratio from Table D12:        2.50");
  ASSERT_GE(h, 0);
  EXPECT_EQ(l[h + 1], "          The final I/S Ratio from Table D10:        4.25");
  EXPECT_GE(find(l, "    F-test for moving seasonality from Table D 8.        :      0.000    0.00%"), 0);
  for (const auto& s : l) EXPECT_LE(s.size(), 80u) << s;
}

TEST_F(Fgen, F2QuarterlyAndTrendType) {
  fill(4);
  adjopt.adjtyp = 2;
  hvtest::Capture out(42);
  fgen(out.unit(), 1, true, false, 0);
  const auto l = hvtest::lines(out.text());
  EXPECT_EQ(l[2], " F 2. Summary Measures for Indirect Adjustment");
  EXPECT_GE(find(l, "       in      A1     D11     D13     D12     D10      A2     D18      F1"), 0);
  EXPECT_GE(find(l, "   quarters    O      CI       I       C       S       P     TD&H     qcd"), 0);
  int e = find(l, "   F 2.E: I/C Ratio for quarters span");
  ASSERT_GE(e, 0);
  EXPECT_EQ(l[e + 2], "      SPAN         1       2       3       4");
  // Only one row of spans stands above it, so this line comes at offset 5 and not 8 as for monthly
  // data.
  EXPECT_EQ(l[e + 5], "       quarters for cyclical dominance:       3");
  int g = find(l, "   F 2.G: The autocorrelation of the irregulars for spans 1 to  6");
  ASSERT_GE(g, 0);
  EXPECT_EQ(l[g + 2], "      SPAN         1       2       3       4       5       6");
  EXPECT_EQ(l[g + 4], "");
  int h = find(l, "   F 2.H: The final I/C Ratio from Table D12:        2.50");
  ASSERT_GE(h, 0);
  EXPECT_EQ(l[h + 1], "");  // no I/S line for the trend type
}

TEST_F(Fgen, F2WideOneRowEach) {
  fill(12);
  pgctl.wide = true;
  hvtest::Capture out(42);
  fgen(out.unit(), 0, true, true, 1);
  const auto l = hvtest::lines(out.text());
  int a = find(l, "      F 2.A: Average percent change without regard to sign over the indicated span");
  ASSERT_GE(a, 0);
  EXPECT_EQ(l[a + 3], "             months    O      CI       I       C       S       P     TD&H     mcd           Mod.O   Mod.CI  Mod.I");
  // 16 blanks and the nine characters of span and first value make the 25 compared.
  EXPECT_EQ(l[a + 4].substr(0, 25), sp_(16) + "1    1.50");
  int e = find(l, "      F 2.E: I/C Ratio for months Span");
  ASSERT_GE(e, 0);
  EXPECT_EQ(l[e + 1], sp_(18) + "       1       2       3       4       5       6       7       8       9      10      11      12");
  EXPECT_EQ(l[e + 2].substr(0, 35), sp_(19) + "    9.00    8.00");
  EXPECT_GE(find(l, "      F 2.G: The autocorrelation of the irregulars for spans 1 to 14"), 0);
  EXPECT_GE(find(l, " F 3. Monitoring and Quality Assessment Statistics"), 0);
  for (const auto& s : l) EXPECT_LE(s.size(), 132u) << s;
}

// The F 2 and F 3 keys, direct and indirect, and their log lines.
TEST_F(Fgen, Svf2f3Keys) {
  fill(4);
  mqrec.nmstat = 7;
  for (int i = 1; i <= 7; ++i) mqrec.mstat[i] = i / 10.0;
  mqrec.qstat = 0.456;
  mqrec.q2stat = 0.5;
  mqrec.nmfail = 1;
  tstrec.idseas = 2;
  // An offset of 6 from the M1 switch selects M7. The indirect Q2 switch is set as well, to show
  // that the direct call leaves it alone.
  logsw[LSWM1 + 6] = true;
  logsw[LSWQ] = true;
  logsw[LSWIQ2] = true;
  logsw[LSWFB1] = true;
  hvtest::Capture udg(43), log(44);
  svf2f3(udg.unit(), log.unit(), true, true, "f");
  const auto k = hvtest::lines(udg.text());
  EXPECT_EQ(k[0].substr(0, 24), "f2.a01:  0.15000000E+01 ");
  EXPECT_GE(find(k, "f2.b01:    25.00   50.00   25.00    0.00    0.00  100.00   90.00"), 0);
  EXPECT_EQ(find(k, "f2.a05:"), -1);
  EXPECT_GE(find(k, "f2.e:    9.00    8.00    7.00    6.00"), 0);
  EXPECT_GE(find(k, "f2.g:    0.01    0.02    0.03    0.04    0.05    0.06"), 0);
  EXPECT_GE(find(k, "f2.mcd:       3"), 0);
  EXPECT_GE(find(k, "f2.ic:        2.50"), 0);
  EXPECT_GE(find(k, "f2.is:        4.25"), 0);
  EXPECT_GE(find(k, "f2.idseasonal: no "), 0);
  EXPECT_GE(find(k, "f3.m01:  0.100"), 0);
  EXPECT_GE(find(k, "f3.m07:  0.700"), 0);
  EXPECT_EQ(find(k, "f3.m08:  0.000"), -1);
  // The key rounds 0.456 to two decimals, while the log line below keeps three.
  EXPECT_GE(find(k, "f3.q:  0.46"), 0);
  EXPECT_GE(find(k, "f3.qm2:  0.50"), 0);
  EXPECT_GE(find(k, "f3.fail:  1"), 0);
  EXPECT_EQ(log.text(),
            "  Stable Seasonal F, B1 table  :       0.000\n"
            "    M07 :      0.700\n"
            "    Q   :      0.456\n");

  // Indirect: the prefix "if", the indirect switches, no B 1 line; the
  // trend type drops M6 and the moving seasonality ratio.
  adjopt.adjtyp = 2;
  // Both moving seasonality switches and the indirect M6 switch are on, yet none may log for the
  // trend type.
  logsw[LSWIMSR] = logsw[LSWMSR] = true;
  logsw[LSWIM1 + 5] = true;
  hvtest::Capture udg2(45), log2(46);
  svf2f3(udg2.unit(), log2.unit(), false, true, "if");
  const auto k2 = hvtest::lines(udg2.text());
  // With the first flag false the F 2 keys are left out, so F 3 opens the output.
  EXPECT_EQ(k2[0], "if3.m01:  0.100");
  EXPECT_EQ(find(k2, "if3.m06:  0.600"), -1);
  EXPECT_GE(find(k2, "if3.q:  0.46"), 0);
  // The direct M7 and Q switches are still on from the first call and must add nothing here.
  EXPECT_EQ(log2.text(), "    Q2  (indirect adjustment) :      0.500\n");
}

// svchsd: root mean square about 0, in percent unless additive, the
// values -999 left out.
TEST_F(Fgen, Svchsd) {
  // First case: (0.0009 + 0.0016) / 2 = 0.00125, root 0.035355, times 100 gives 3.5355; the
  // divisor is 2 because -999 is not counted. The additive case gives the same digits unscaled,
  // from (9 + 16) / 2 = 12.5. With no usable value the result is -999 itself.
  struct Case {
    std::vector<double> x;
    int mode, cmpsta;
    const char* line;
  } cases[] = {
      {{0.03, -0.04, -999.0}, 0, 0, "chsd.e5:  0.35355339059327E+01"},
      {{3.0, -4.0}, 1, 4, "ichsd.e5:  0.35355339059327E+01"},
      {{-999.0, -999.0}, 0, 0, "chsd.e5: -0.99900000000000E+03"},
  };
  for (const Case& c : cases) {
    auto x = tslfix::series();
    // The values start at position 2, matching the first position passed to svchsd, so three
    // values occupy 2 to 4.
    for (std::size_t i = 0; i < c.x.size(); ++i) x[i + 2] = c.x[i];
    hvtest::Capture udg(43);
    // svchsd takes its output unit from this global, so it must point to the new capture in each
    // pass.
    iounit.udgunt = udg.unit();
    svchsd(x.data(), 2, 1 + static_cast<int>(c.x.size()), c.cmpsta, c.mode, "e5");
    EXPECT_EQ(udg.text(), std::string(c.line) + "\n");
    // The input series must come back unchanged, without the percent scaling.
    EXPECT_EQ(x[2], c.x[0]);
  }
  // The captures are gone by now, and the fixture's own TearDown does not reset this unit.
  iounit.udgunt = 0;
}

}  // namespace
