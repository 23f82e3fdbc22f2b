// The significance of seasonality: sigver's rules at and beside each of
// its thresholds, the counts and summary fields of sigseas, the
// consistency of the three verdicts, the note on seasonality too weak to
// capture, the skipped tests (which leave no verdict, also after a series
// whose test ran) and the confidence intervals.  Expected values are the
// rules' own arithmetic (100 exp(-+z s), -+z s).
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "capture.h"
#include "core/runrec.h"
#include "vorne/sigsub.h"
#include "vorne/vssum.h"

namespace {

TEST(Sigver, ThresholdsPerPeriod) {
  struct Case {
    int mq;
    std::vector<double> t;
    int want;
  } cases[] = {
      {2, {2.1}, 0},   {2, {2.11}, -1},  {2, {1.9}, 1},   {2, {1.91}, 0},
      {3, {2.2}, 0},   {3, {2.21}, -1},  {3, {2.01, 2.01}, -1}, {3, {2.0, 2.0}, 0},
      {3, {2.0}, 1},   {3, {1.81, 1.81}, 0}, {3, {1.8, 1.8}, 1},
      {4, {2.5}, 0},   {4, {2.51}, -1},  {4, {2.21, 2.21}, -1}, {4, {2.2, 2.2}, 0},
      {4, {2.01, 2.01, 2.01}, -1}, {4, {2.0, 2.0, 2.0}, 0}, {4, {2.2}, 1}, {4, {1.91, 1.91}, 0},
      {4, {1.9, 1.9}, 1},
      {6, {4.0, 4.0, 4.0}, 0}, {6, {5.01, 5.01, 5.01}, -1}, {6, {5.0, 5.0, 5.0}, 0}, {6, {9.0, 9.0}, 0},
      {6, {2.5}, 1},   {6, {2.51}, 0},   {6, {1.91, 1.91}, 0}, {6, {1.9, 1.9}, 1},
      {12, {3.0}, 0},  {12, {3.01}, -1}, {12, {2.51, 2.51}, -1}, {12, {2.5, 2.5}, 0},
      {12, {2.01, 2.01, 2.01}, -1}, {12, {2.0, 2.0, 2.0}, 0}, {12, {2.51}, 0}, {12, {2.01, 2.01}, 0},
      {12, {2.0, 2.0}, 1}, {12, {1.86, 1.86, 1.86}, 0}, {12, {1.85, 1.85, 1.85}, 1},
      // Any other period: not significant.
      {1, {9.0}, 1},   {5, {9.0, 9.0, 9.0}, 1}, {7, {9.0, 9.0, 9.0}, 1},
  };
  for (const Case& c : cases) {
    // The t-values count from 1: element 0 is a filler, and the periods a case does not name stay
    // at 0.
    std::vector<double> t(static_cast<std::size_t>(c.mq + 1), 0.0);
    for (std::size_t i = 0; i < c.t.size(); ++i) t[i + 1] = c.t[i];
    std::string what = "mq " + std::to_string(c.mq) + ":";
    for (double x : c.t) what += " " + std::to_string(x);
    EXPECT_EQ(hv::sigver(t.data(), c.mq, c.mq), c.want) << what;
  }
  // With 0 as the second argument the 9.0 is not counted, and nothing significant remains.
  const double none[] = {0.0, 9.0};
  EXPECT_EQ(hv::sigver(none, 0, 12), 1);
}

class Sigseas : public hvtest::MessageTest {
 protected:
  void SetUp() override {
    MessageTest::SetUp();
    hv::vssum = hv::Vssum{};
    // No case expects 7, so a run that fails to write the field is noticed. The verdicts start at
    // 99 for the same reason.
    hv::vssum.sigsea = 7;
  }
  // A series of nobs = 2 nf observations and nf forecasts, seasonal 0,
  // sesea 1 everywhere: the t-values are the values set.
  void init(int mq, int nf) {
    mq_ = mq, nf_ = nf, nobs_ = 2 * nf;
    // One element more than the observations and forecasts together, since s[1] is the first
    // observation.
    s.assign(static_cast<std::size_t>(nobs_ + nf + 1), 0.0);
    se.fill(1.0);
  }
  // The three helpers place a value by its offset i in its own year. With mq 12, nf 24 and nobs 48
  // the historical year is s[24] to s[35], the preliminary one s[37] to s[48] and the forecasts
  // s[49] to s[60]. That leaves s[36] between the first two, which prel(-1) reaches.
  void hist(int i, double t) { s[static_cast<std::size_t>(nobs_ - nf_ + i)] = t; }
  void prel(int i, double t) { s[static_cast<std::size_t>(nobs_ - mq_ + 1 + i)] = t; }
  void fcst(int i, double t) { s[static_cast<std::size_t>(nobs_ + 1 + i)] = t; }
  // The defaults make the test run and print: a seasonal component present (seasin 13), a final
  // error of 1 and the log decomposition (lam 0). The 1.645 is the 90% point of the normal
  // distribution.
  void run(int out = 0, int seasin = 13, double sefin = 1.0, int lam = 0) {
    hv::sigseas(seasin, lam, 1.645, s.data(), se.data(), sefin, nobs_, nf_, mq_, vh, vp, vf, out, unit.unit());
  }
  int mq_ = 12, nf_ = 24, nobs_ = 48;
  std::vector<double> s;
  hv::Servec se{};
  int vh = 99, vp = 99, vf = 99;
  hvtest::Capture unit{51};
};

// Only the first line of the note; the quotation mark it opens is closed at the end of the last
// line, which PrintedSection checks.
const char* NOTE = "                    \"SEASONALITY IS NOT PRESENT OR IS TOO WEAK TO BE ACCURATELY CAPTURED.\n";

// A stronger verdict lifts those of the estimators before it, never those after: a forecast of -1
// makes all three -1, a preliminary 0 lifts the historical one alone, and a historical 0 changes
// nothing else. The note appears for that lone historical 0, but not once the preliminary verdict
// is 0 too.
TEST_F(Sigseas, CountsVerdictsAndFields) {
  struct Case {
    const char* name;
    int mq, nf;
    std::vector<std::pair<char, std::pair<int, double>>> t;  // 'h', 'p', 'f': (i, t)
    int vh, vp, vf;
    int n95h, n95p, n95f, f43;
    bool note;
  } cases[] = {
      {"one historical 3.2", 12, 24, {{'h', {3, 3.2}}, {'h', {4, 1.7}}}, -1, 1, 1, 1, 0, 0, 1, false},
      {"one historical 1.96, monthly", 12, 24, {{'h', {0, 1.96}}}, 1, 1, 1, 1, 0, 0, 0, true},
      {"one historical 1.96, quarterly", 4, 8, {{'h', {0, 1.96}}}, 1, 1, 1, 1, 0, 0, 1, true},
      {"1.9599 does not count", 4, 8, {{'h', {0, 1.9599}}}, 1, 1, 1, 0, 0, 0, 0, true},
      {"two historical at 95%", 12, 24, {{'h', {0, 2.0}}, {'h', {11, 2.0}}}, 1, 1, 1, 2, 0, 0, 1, true},
      {"bimonthly 4 4 4 0 0 0", 6, 12, {{'h', {0, 4.0}}, {'h', {1, 4.0}}, {'h', {2, 4.0}}}, 0, 1, 1, 3, 0, 0, 1, true},
      {"forecast -1 lifts all", 12, 24, {{'f', {0, 3.1}}}, -1, -1, -1, 0, 0, 1, 0, false},
      {"preliminary 0 lifts historical", 12, 24, {{'p', {0, 2.6}}}, 0, 0, 1, 0, 1, 0, 0, false},
      {"preliminary -1 lifts historical", 12, 24, {{'p', {11, 3.5}}}, -1, -1, 1, 0, 1, 0, 0, false},
      {"historical 0 alone", 12, 24, {{'h', {5, 2.6}}}, 0, 1, 1, 1, 0, 0, 0, true},
      // The period between the two vectors counts for neither.
      {"position nobs - mq", 12, 24, {{'p', {-1, 9.0}}}, 1, 1, 1, 0, 0, 0, 0, true},
      {"one period a year", 1, 8, {{'h', {0, 9.0}}, {'p', {0, 9.0}}, {'f', {0, 9.0}}}, 1, 1, 1, 1, 1, 1, 1, true},
  };
  for (const Case& c : cases) {
    // Both output levels must give the same verdicts and fields; out 1 only silences the printing.
    for (int out : {0, 1}) {
      init(c.mq, c.nf);
      for (const auto& [k, v] : c.t) {
        if (k == 'h') hist(v.first, v.second);
        if (k == 'p') prel(v.first, v.second);
        if (k == 'f') fcst(v.first, v.second);
      }
      hvtest::Capture o(52 + out);
      hv::sigseas(13, 0, 1.645, s.data(), se.data(), 1.0, nobs_, nf_, mq_, vh, vp, vf, out, o.unit());
      const std::string what = std::string(c.name) + " out " + std::to_string(out);
      EXPECT_EQ(vh, c.vh) << what;
      EXPECT_EQ(vp, c.vp) << what;
      EXPECT_EQ(vf, c.vf) << what;
      // The 95% counts include the limit itself: 1.96 counts, 1.9599 does not.
      EXPECT_EQ(hv::vssum.nsigh, c.n95h) << what;
      EXPECT_EQ(hv::vssum.nsigp, c.n95p) << what;
      EXPECT_EQ(hv::vssum.nsigf, c.n95f) << what;
      // The field follows the historical values, not the lifted verdict: a forecast of 3.1 turns
      // vh to -1 and still leaves 0 here. One value of 1.96 is enough for mq 4 but not for mq 12,
      // where two of 2.0 are.
      EXPECT_EQ(hv::vssum.sigsea, c.f43) << what;
      const std::string t = o.text();
      if (out == 0) {
        EXPECT_EQ(t.find(NOTE) != std::string::npos, c.note) << what << "\n" << t;
      } else {
        EXPECT_EQ(t, "") << what;
      }
    }
  }
}

TEST_F(Sigseas, PrintedSection) {
  init(12, 24);
  // Neither 2.0 nor 1.7 exceeds a monthly limit of sigver, so the counts are filled while all
  // three verdicts stay at not significant, and the note follows.
  hist(0, 2.0), hist(1, 1.7);
  prel(0, 1.645);
  run();
  const std::string t = unit.text();
  // Searching backwards from position 0 can match only at the start, so the section must open the
  // output.
  EXPECT_EQ(t.rfind("\n\n  SIGNIFICANCE OF SEASONALITY\n  ---------------------------\n\n", 0), 0u) << t;
  EXPECT_NE(t.find("\n    Significance of seasonality is assessed using the variances of the\n"), std::string::npos);
  EXPECT_NE(t.find("\n    that is poorly captured concurrently, and useless for forecasting.\n"), std::string::npos);
  EXPECT_NE(t.find("\n\n\n        SEASONAL                      NUMBER OF PERIODS IN A YEAR THAT\n"
                   "        COMPONENT                     HAVE SIGNIFICANT SEASONALITY\n"
                   "                                            90%          95%\n"),
            std::string::npos)
      << t;
  // Historical 2.0 and 1.7 reach 90%, 2.0 also 95%; the preliminary 1.645
  // reaches 90%.
  EXPECT_NE(t.find("\n\n    HISTORICAL ESTIMATOR                     2            1\n"), std::string::npos) << t;
  EXPECT_NE(t.find("\n\n    PRELIMINARY ESTIMATOR                    1            0\n    FOR LAST YEAR\n"), std::string::npos);
  EXPECT_NE(t.find("\n\n    FORECAST FOR NEXT YEAR                   0            0\n"), std::string::npos);
  EXPECT_NE(t.find("\n    For the present series :\n    ------------------------\n\n"
                   "      FINAL OR HISTORICAL ESTIMATION SHOWS NOT SIGNIFICANT SEASONALITY IN THE SERIES.\n\n"
                   "      CONCURRENT AND PRELIMINARY ESTIMATION SHOW NOT SIGNIFICANT SEASONALITY FOR RECENT PERIODS "
                   "(LAST YEAR).\n\n"
                   "      ONE-YEAR AHEAD FORECAST FUNCTION CONTAINS NOT SIGNIFICANT SEASONALITY.\n\n\n"),
            std::string::npos)
      << t;
  EXPECT_NE(t.find(std::string(NOTE) +
                   "                    THE SERIES, POSSIBLY, SHOULD NOT BE SEASONALLY ADJUSTED.\n"
                   "                    TO OBTAIN THE TREND-CYCLE, SIMPLY LET THE SEASONAL COMPONENT BE ADDED TO\n"
                   "                    THE IRREGULAR IN THE PRESENT RUN, OR TRY A NON-SEASONAL MODEL.\"\n\n"),
            std::string::npos)
      << t;
}

TEST_F(Sigseas, ConfidenceIntervals) {
  // Log decomposition, final 0.01 and concurrent 0.02: 100 exp(-+1.645 s)
  // = 98.3685, 101.6586, 96.7635, 103.3447 and 100 exp(-+1.037 s) =
  // 98.9684, 101.0424, 97.9474, 102.0957, in G11.4.
  init(12, 24);
  // The concurrent error is the entry at sek(0); the final one is passed to the call separately.
  se[hv::sek(0)] = 0.02;
  hist(0, 0.05);
  run(0, 13, 0.01, 0);
  const std::string t = unit.text();
  // G11.4 keeps four significant digits, so 98.3685 prints as 98.37 and 101.6586 as 101.7. The
  // factor 1.037 of the 70% interval is not among the arguments, unlike the 1.645.
  EXPECT_NE(t.find("\n\n\n CONFIDENCE INTERVAL AROUND A SEASONAL FACTOR OF 100\n " + std::string(51, '-') + "\n\n" +
                   std::string(28, ' ') + "FINAL ESTIMATOR" + std::string(24, ' ') + "CONCURRENT ESTIMATOR\n"
                   "    90%\n"
                   " CONFIDENCE" + std::string(12, ' ') + "  98.37      101.7    " + std::string(20, ' ') +
                   "  96.76      103.3    \n"
                   " INTERVAL\n\n    70%\n"
                   " CONFIDENCE" + std::string(12, ' ') + "  98.97      101.0    " + std::string(20, ' ') +
                   "  97.95      102.1    \n"
                   " INTERVAL\n\n"),
            std::string::npos)
      << t;
  // Additive, final 0.5 and concurrent 1: -+1.645 s and -+1.037 s.
  hvtest::Capture a(55);
  se[hv::sek(0)] = 1.0;
  // With lam 1 the interval lies evenly about 0 instead of being a ratio to 100: 1.645 times 0.5
  // is 0.8225, and 1.037 times 0.5 is 0.5185.
  hv::sigseas(13, 1, 1.645, s.data(), se.data(), 0.5, nobs_, nf_, mq_, vh, vp, vf, 0, a.unit());
  const std::string u = a.text();
  EXPECT_NE(u.find("\n\n\n CONFIDENCE INTERVAL AROUND A SEASONAL COMPONENT OF 0\n " + std::string(52, '-') + "\n\n" +
                   std::string(20, ' ') + "FINAL ESTIMATOR" + std::string(20, ' ') + "CONCURRENT ESTIMATOR\n"
                   "    90%\n"
                   " CONFIDENCE" + std::string(12, ' ') + "-0.8225     0.8225    " + std::string(20, ' ') +
                   " -1.645      1.645    \n"
                   " INTERVAL\n\n    70%\n"
                   " CONFIDENCE" + std::string(12, ' ') + "-0.5185     0.5185    " + std::string(20, ' ') +
                   " -1.037      1.037    \n"
                   " INTERVAL\n\n"),
            std::string::npos)
      << u;
}

// A series no longer than the forecasts held: the historical periods are
// the first mq observations (nothing before the series is read).
TEST_F(Sigseas, ShortSeriesHistoricalPeriods) {
  // Here nobs - nf is -24, so hist() would index before the array; the values are set directly
  // instead.
  mq_ = 12, nf_ = 60, nobs_ = 36;
  s.assign(static_cast<std::size_t>(nobs_ + nf_ + 1), 0.0);
  se.fill(1.0);
  s[1] = 3.5;   // first observation
  s[12] = 2.0;  // twelfth
  s[13] = 9.0;  // not historical
  run(1);
  // 3.5 alone exceeds the monthly limit of 3.0. The 9.0 in s[13] would have made the count 3, and
  // it lies before the preliminary year, s[25] to s[36], as well.
  EXPECT_EQ(vh, -1);
  EXPECT_EQ(hv::vssum.nsigh, 2);
  EXPECT_EQ(vp, 1);
}

// A test that does not run leaves no verdict and zero counts, whatever an
// earlier series left: its note on weak seasonality can never be printed
// from another series' verdicts.
TEST_F(Sigseas, SkippedTestsLeaveNoVerdict) {
  // An error of 5e-9 is not 0 but is treated as such, and the heading is printed with the reason.
  // Without a seasonal component nothing is printed at all.
  struct Case {
    const char* name;
    int seasin;
    double sefin;
    const char* text;
  } cases[] = {
      {"no seasonal component", 1, 1.0, ""},
      {"final error zero", 13, 5e-9,
       "\n\n  SIGNIFICANCE OF SEASONALITY\n  ---------------------------\n\n\n\n"
       "    FINAL ESTIMATION ERROR VARIANCE OF SA IS ZERO\n    SEASONAL SIGNIFICANCE TEST SKIPPED\n"},
  };
  for (const Case& c : cases) {
    // First a series whose test runs and prints the note.
    init(12, 24);
    // One value above 2.5 gives the historical verdict 0, and with nothing in the other two years
    // the note is printed.
    hist(0, 2.6);
    hist(1, 2.0);
    hvtest::Capture first(56);
    hv::sigseas(13, 0, 1.645, s.data(), se.data(), 1.0, nobs_, nf_, mq_, vh, vp, vf, 0, first.unit());
    // These checks must hold before the second run means anything: there has to be a verdict, a
    // note and a summary field that could be left behind.
    ASSERT_EQ(vh, 0) << c.name;
    ASSERT_NE(first.text().find(NOTE), std::string::npos);
    ASSERT_EQ(hv::vssum.sigsea, 1);
    // Then one whose test is skipped.
    hvtest::Capture second(57);
    hv::sigseas(c.seasin, 0, 1.645, s.data(), se.data(), c.sefin, nobs_, nf_, mq_, vh, vp, vf, 0, second.unit());
    // The same three variables are passed again, so NOTSET shows that the skipped test overwrote
    // the verdicts of the first series.
    EXPECT_EQ(vh, hv::NOTSET) << c.name;
    EXPECT_EQ(vp, hv::NOTSET) << c.name;
    EXPECT_EQ(vf, hv::NOTSET) << c.name;
    EXPECT_EQ(hv::vssum.nsigh, 0) << c.name;
    EXPECT_EQ(hv::vssum.nsigp + hv::vssum.nsigf, 0) << c.name;
    EXPECT_EQ(hv::vssum.sigsea, 0) << c.name;
    // The whole text is compared, so a table or note printed after the skip would fail as well.
    EXPECT_EQ(second.text(), c.text) << c.name;
  }
}

}  // namespace
