// Normality tests.  Expected values: the hand values of the ramp 1 .. 128
// (b1 = 0, a = 32 / sqrt(1365.25), b2 = 1.8 less a small-sample term), the
// series of 90 zeros and 10 tens (b1 = 8 / 3), the critical values read
// from the tables at grid points or interpolated by hand, 2.326 sqrt(6 / n)
// above 499.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <sstream>
#include <string>
#include <vector>

#include "capture.h"
#include "core/runrec.h"
#include "diagnostics/nrmtst.h"
#include "hvlimits.h"
#include "output/prtfix.h"

namespace {

using namespace hv;

// getline ends the last line at its newline without adding an empty element, while blank lines
// inside the text stay as empty strings. The line counts and indices in the tests rest on this.
std::vector<std::string> lines(const std::string& text) {
  std::vector<std::string> v;
  std::istringstream s(text);
  std::string l;
  while (std::getline(s, l)) v.push_back(l);
  return v;
}

// The residuals sit in e from index 1, with e[0] unused by the tests; 1100 elements leave room for
// the longest series, n = 1002.
class Nrmtst : public prtfix::PrintTest {
 protected:
  void SetUp() override {
    prtfix::PrintTest::SetUp();
    // Set after the base SetUp, so that these unit numbers are the ones in force when nrmtst runs.
    iounit.udgunt = udg.unit();
    iounit.logunt = lg.unit();
  }
  std::array<double, 1100> e{};
  hvtest::Capture udg{58}, lg{59};
};

TEST_F(Nrmtst, RampOfOneTo128) {
  for (int i = 1; i <= 128; ++i) e[static_cast<std::size_t>(i)] = i;
  // For 1 .. 128 the mean absolute deviation is 128 / 4 = 32 and the variance (128^2 - 1) / 12 =
  // 1365.25, hence a = 32 / 36.949 = 0.8661. The kurtosis is 1.8 - 2.4 / 16383 = 1.7999.
  nrmtst(e.data(), 128, true, true, true);
  const auto o = lines(out.text());
  ASSERT_GE(o.size(), 7u);
  EXPECT_EQ(o[0], "");
  EXPECT_EQ(o[1], "    Number of residuals  :    128");
  EXPECT_EQ(o[2], "");
  EXPECT_EQ(o[3], "    Skewness coefficient :    0.0000    ");  // t40 then a blank
  // The verdicts follow from the limits checked at the end: 0.8661 is above ghi = 0.8415 and
  // 1.7999 below klo = 2.2453, while a skewness of 0 is well inside 0.5027.
  EXPECT_EQ(o[4], "    Geary's a            :    0.8661   (significant at one percent level)");
  EXPECT_EQ(o[5], "    Kurtosis             :    1.7999   (significant at one percent level)");
  EXPECT_EQ(o[6], "");
  EXPECT_EQ(o[7], "  A significant value of one of these statistics indicates that the");
  EXPECT_EQ(o[21], "  Halvorix-Vornes to have reduced reliability. Their presence is often");
  EXPECT_EQ(o.back(), "  the squared residuals.");
  EXPECT_EQ(o.size(), 24u);
  EXPECT_EQ(udg.text(), "skewness:    0.0000  \na:    0.8661 *\nkurtosis:    1.7999 *\n");
  EXPECT_EQ(lg.text(),
            "    Skewness coefficient:    0.0000  \n"
            "    Geary's a statistic:    0.8661    (significant)\n"
            "    Kurtosis:    1.7999    (significant)\n");
  const Nrmlim l = nrmlim(128);
  // 128 is 3/25 of the way from 125 to 150: 0.508 + 0.12 (0.464 - 0.508) = 0.5027.
  EXPECT_NEAR(l.skew, 0.5027, 5e-5);
  EXPECT_NEAR(l.glo, 0.7533, 5e-5);
  EXPECT_NEAR(l.ghi, 0.8415, 5e-5);
  EXPECT_NEAR(l.klo, 2.2453, 5e-5);
  EXPECT_NEAR(l.khi, 4.2308, 5e-5);
  EXPECT_EQ(err.text(), "");
}

TEST_F(Nrmtst, SkewedSeriesGivesTheSkewnessNote) {
  // Elements 1 .. 90 are still zero from the fixture. The mean is 1, the variance 9 and the third
  // central moment 0.9 (-1) + 0.1 (729) = 72, so the skewness is 72 / 27 = 2.6667.
  for (int i = 91; i <= 100; ++i) e[static_cast<std::size_t>(i)] = 10.0;
  nrmtst(e.data(), 100, true, true, false);
  const auto o = lines(out.text());
  EXPECT_EQ(o[3],
            "    Skewness coefficient :    2.6667   (significant positive skewness at one percent "
            "level)");
  EXPECT_EQ(udg.text().substr(0, 22), "skewness:    2.6667 +\n");
  const std::vector<std::string> tail(o.end() - 4, o.end());
  EXPECT_EQ(tail, (std::vector<std::string>{
                      "", "  Significant skewness has been detected in the model residuals;",
                      "  this makes the Geary's a and Kurtosis statistics unreliable indicators",
                      "  of the normality of the residuals."}));
  EXPECT_EQ(lg.text(), "");
}

TEST_F(Nrmtst, NotesEndTheTests) {
  struct Case {
    int n;
    int keys;           // keys written before the NOTE
    std::string note1;  // first NOTE line
  };
  // The sizes lie on both sides of two limits: skewness needs more than 24 values, and 1002 is too
  // many for Geary's a. A statistic without limits ends the run, so the keys already written tell
  // how far it got.
  const Case cases[] = {
      {24, 0, " NOTE: The program cannot compute the significance of skewness statistic"},
      {25, 2, " NOTE: The program cannot perform hypothesis tests for kurtosis on"},
      {1001, 2, " NOTE: The program cannot perform hypothesis tests for kurtosis on more"},
      {1002, 1, " NOTE: The program cannot compute the significance of Geary's a statistic"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.n);
    // Fresh records and captures keep one case's keys and notes out of the next case's counts.
    prtfix::reset_records();
    hvtest::Capture o{60}, er{61}, u{62};
    iounit.outunt = o.unit();
    iounit.errunt = er.unit();
    iounit.udgunt = u.unit();
    for (int i = 1; i <= c.n; ++i) e[static_cast<std::size_t>(i)] = std::sin(1.7 * i);
    nrmtst(e.data(), c.n, true, true, false);
    EXPECT_EQ(static_cast<int>(lines(u.text()).size()), c.keys);
    const auto el = lines(er.text());
    ASSERT_EQ(el.size(), 3u);
    EXPECT_EQ(el[0], "  ");
    EXPECT_EQ(el[1], c.note1);
    const auto ol = lines(o.text());
    // The note takes two lines, so its first line is the last but one.
    EXPECT_EQ(ol[ol.size() - 2], c.note1);  // last in the output file: no verdict
  }
}

TEST_F(Nrmtst, CriticalValues) {
  // Held single-precision values; hand interpolation where not on the grid.
  const double f = 0.269F + (499 - 450) / 50.0 * (0.255F - 0.269F);
  struct Case {
    int n;
    double skew, glo, ghi, klo, khi;
  };
  // Marks a limit that the case leaves unchecked.
  const double X = -999.0;
  const Case cases[] = {
      {46, 0.825F + 0.2 * (0.787F - 0.825F), 0.7256F, 0.8682F, X, X},
      {125, 0.508F, X, X, 2.24F, 4.24F},
      {150, 0.464F, X, X, 2.29F, 4.13F},
      {499, f, X, X, X, X},
      {500, 2.326 * std::sqrt(6.0 / 500), X, X, X, X},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.n);
    const Nrmlim l = nrmlim(c.n);
    // The expected values keep their F suffix because 0.508F and 0.508 differ by far more than the
    // tolerance of 1e-12.
    EXPECT_NEAR(l.skew, c.skew, 1e-12);
    if (c.glo != X) {
      EXPECT_DOUBLE_EQ(l.glo, c.glo);
    }
    if (c.ghi != X) {
      EXPECT_DOUBLE_EQ(l.ghi, c.ghi);
    }
    if (c.klo != X) {
      EXPECT_DOUBLE_EQ(l.klo, c.klo);
    }
    if (c.khi != X) {
      EXPECT_DOUBLE_EQ(l.khi, c.khi);
    }
  }
  EXPECT_NEAR(nrmlim(500).skew, 0.2548, 5e-5);
  EXPECT_EQ(nrmlim(24).skew, -999.0);
}

TEST_F(Nrmtst, KeysAloneWriteNothingToTheOutput) {
  for (int i = 1; i <= 128; ++i) e[static_cast<std::size_t>(i)] = i;
  // With the output flag off and the key flag on, the three keys must still be computed and
  // written.
  nrmtst(e.data(), 128, false, true, false);
  EXPECT_EQ(out.text(), "");
  EXPECT_EQ(lines(udg.text()).size(), 3u);
}

}  // namespace
