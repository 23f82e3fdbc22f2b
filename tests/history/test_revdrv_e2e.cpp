// The revision-history driver end to end, through the test-only path of
// hstrun.h: the runs made and skipped, the history stores they leave
// against the closed form of a pure seasonal series, the silencing of
// the runs, the notes and messages of the set-up and the keys.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstddef>
#include <string>
#include <vector>

#include "hstrun.h"
#include "records/hstopt.h"
#include "records/rvarr.h"

namespace {

using hv::rvarr;

bool has(const std::string& text, const std::string& piece) { return text.find(piece) != std::string::npos; }
int count(const std::string& text, const std::string& piece) {
  int n = 0;
  for (std::size_t p = text.find(piece); p != std::string::npos; p = text.find(piece, p + 1)) ++n;
  return n;
}
inline std::size_t ix(int i) { return static_cast<std::size_t>(i); }

// tests/fixtures/series/pattern12.dat: 1990.Jan to 1999.Dec, the year's
// pattern below repeated.  Its mean is 100, so a multiplicative
// adjustment has the factors pattern / 100 exactly (stored x 100: the
// pattern itself), the adjusted series and the trend 100, the changes 0.
constexpr std::array<double, 12> PATTERN{110, 108, 104, 101, 96, 92, 90, 92, 96, 99, 104, 108};
const char* const SERIES12 = "series{ start=1990.1 period=12 file=\"p.dat\" }\n";

struct Spec {
  hvtest::TempDir dir;
  hstt::Result r;
  explicit Spec(const std::string& spec, bool keys = true, const std::string& series = SERIES12,
                const std::string& data = "series/pattern12.dat") {
    dir.fixture(data, "p.dat");
    dir.write("p.spc", series + spec);
    r = hstt::run(dir, "p", keys);
  }
};

TEST(RevdrvE2E, StoresOfAPureSeasonalSeries) {
  Spec x("tessel{ mode=mult seasonalma=s3x5 }\n"
         "history{ estimates=(sadj sadjchng seasonal trend) }\n");
  ASSERT_FALSE(x.r.failed) << x.r.err;
  const hv::Hstopt& h = hv::hstopt;
  // Start 1998.Jan (8 years for the 3x5 filter): end points 97 .. 120,
  // the preliminary run at 1997.Dec.
  EXPECT_EQ(h.hbeg, 97);
  EXPECT_EQ(h.hend, 120);
  EXPECT_EQ(h.prend, 96);
  // The default start needs no NOTE of the options check.
  EXPECT_FALSE(has(x.r.err, "starting date")) << x.r.err;
  const int n = 24;
  for (int t = 1; t <= n; ++t) {
    SCOPED_TRACE(t);
    const double f = PATTERN[ix((t - 1) % 12)];
    EXPECT_NEAR(rvarr.sfcon[ix(t)], f, 1e-9);
    EXPECT_NEAR(rvarr.sffin[ix(t)], f, 1e-9);
    // The year-ahead factors: from the runs ending 1997.Dec and 1998.Dec.
    EXPECT_NEAR(rvarr.sfprj[ix(t)], f, 1e-9);
    EXPECT_NEAR(rvarr.sacon[ix(t)], 100.0, 1e-9);
    EXPECT_NEAR(rvarr.salat[ix(t)][0], 100.0, 1e-9);
    EXPECT_NEAR(rvarr.chcon[ix(t)], 0.0, 1e-9);
    EXPECT_NEAR(rvarr.chlat[ix(t)][0], 0.0, 1e-9);
    EXPECT_NEAR(rvarr.trcon[ix(t)], 100.0, 1e-9);
    EXPECT_NEAR(rvarr.trlat[ix(t)][0], 100.0, 1e-9);
  }
  // The last run projects the year after the series too.
  for (int t = n + 1; t <= n + 12; ++t) EXPECT_NEAR(rvarr.sfprj[ix(t)], PATTERN[ix((t - 1) % 12)], 1e-9) << t;
  EXPECT_TRUE(has(x.r.udg, "\nhistory: yes\n")) << x.r.udg;
  EXPECT_TRUE(has(x.r.udg, "\nhistorysa: yes\n")) << x.r.udg;
  EXPECT_TRUE(has(x.r.udg, "\nrevspan:  1st month,1998 to 11th month,1999\n")) << x.r.udg;
  EXPECT_EQ(count(x.r.udg, "history: "), 1);
  // R 0 is printed; the runs are silent (one D 10 table: the full run's).
  EXPECT_TRUE(has(x.r.out, " R 0")) << x.r.out;
  EXPECT_EQ(count(x.r.out, " D 10  Final seasonal factors"), 1) << x.r.out;
}

const char* const SERIESU = "series{ start=1969.1 period=12 file=\"p.dat\" }\n";
const char* const AIRLINE = "transform{ function=log }\narima{ model=(0 1 1)(0 1 1) }\n";
const char* const UKDATA = "series/ukdriverdeaths.dat";

// The end points that ran with an adjustment (one D 11 table each with
// transparent=no) and those that estimated the model (one likelihood
// table each), the full run's included.
int adjusted(const std::string& out) { return count(out, "D 11  Final seasonally adjusted"); }
int estimated(const std::string& out) { return count(out, " Likelihood Statistics"); }

TEST(RevdrvE2E, MidYearStartRunsTheYearBeforeOnce) {
  // The seasonal factors from 1984.Jul: the first run ends 1983.Dec for
  // the projected factors of 1984, none runs between it and 1984.Jul.
  Spec x("tessel{ seasonalma=s3x5 }\nhistory{ estimates=(seasonal) start=1984.7 transparent=no }\n", true,
         SERIESU, UKDATA);
  ASSERT_FALSE(x.r.failed) << x.r.err;
  const hv::Hstopt& h = hv::hstopt;
  EXPECT_EQ(h.prend, 180);  // 1983.Dec
  EXPECT_EQ(h.hbeg, 187);   // 1984.Jul
  EXPECT_EQ(count(x.r.out, "D 10  Final seasonal factors"), 1 + 1 + 6);
  // The projected factors of 1984.Jul .. Dec come from the 1983.Dec run,
  // written before any run of the history proper.
  for (int t = 1; t <= 6; ++t) EXPECT_GT(rvarr.sfprj[ix(t)], 50.0) << t;
}

TEST(RevdrvE2E, RunsAfterTheLastAdjustmentNeeded) {
  // Tables end 1983.Dec: the adjustment is needed up to 1984.Jan (the end
  // point after the last row); later runs estimate the model only when
  // model estimates are collected, else they are skipped, and the last
  // end point adjusts again.
  const std::string head = std::string(AIRLINE) + "tessel{ seasonalma=s3x5 }\n";
  {
    Spec x(head + "history{ estimates=(sadj aic) start=1983.1 endtable=1983.12 transparent=no }\n", true,
           SERIESU, UKDATA);
    ASSERT_FALSE(x.r.failed) << x.r.err;
    EXPECT_EQ(hv::hstopt.adjend, 181);
    EXPECT_EQ(adjusted(x.r.out), 1 + 13 + 1);
    EXPECT_EQ(estimated(x.r.out), 1 + 24);
  }
  {
    Spec x(head + "history{ estimates=(sadj) start=1983.1 endtable=1983.12 transparent=no }\n", true,
           SERIESU, UKDATA);
    ASSERT_FALSE(x.r.failed) << x.r.err;
    EXPECT_EQ(adjusted(x.r.out), 1 + 13 + 1);
    EXPECT_EQ(estimated(x.r.out), 1 + 13 + 1);
  }
}

TEST(RevdrvE2E, VisibleRunsSaveOnlyTheHistoryTables) {
  // transparent=no: the runs print their tables, but only the history's
  // save files (and tables 63, 221, 222) are written by them, so the
  // full run's D 10 and D 11 files stay whole; table 265 holds, per run,
  // its end date and the factors it projects over its forecasts.
  Spec x(std::string(AIRLINE) +
             "forecast{ maxlead=12 }\ntessel{ seasonalma=s3x5 save=(d10 d11) }\n"
             "history{ estimates=(seasonal) transparent=no start=1984.1 save=(ssh) }\n",
         true, SERIESU, UKDATA);
  ASSERT_FALSE(x.r.failed) << x.r.err;
  EXPECT_EQ(count(x.r.out, "D 10  Final seasonal factors"), 1 + 13);
  for (const char* f : {"p.d10", "p.d11"}) EXPECT_EQ(count(x.dir.read(f), "\n"), 2 + 192) << f;
  const std::string ssh = x.dir.read("p.ssh");
  EXPECT_EQ(count(ssh, "\n"), 13 * 13);
  // The runs from 1983.Dec to 1984.Dec, each date "(2i5)", each factor
  // "(1x,e21.14)".
  EXPECT_EQ(ssh.substr(0, 11), " 1983   12\n");
  EXPECT_TRUE(has(ssh, "\n 1984    1\n")) << ssh;
  EXPECT_TRUE(has(ssh, "\n 1984   12\n")) << ssh;
  const std::string line = ssh.substr(11, ssh.find('\n', 11) - 11);
  ASSERT_EQ(line.size(), 22u) << line;
  EXPECT_EQ(line.substr(0, 4), "  0.");
  EXPECT_EQ(line.substr(18), "E+00");
}

TEST(RevdrvE2E, RunHeadingsInTheErrorFile) {
  Spec x("tessel{ mode=mult seasonalma=s3x5 }\nhistory{ estimates=(sadj) }\n");
  ASSERT_FALSE(x.r.failed) << x.r.err;
  // A pure seasonal series: the F tests of some runs warn, each under
  // the heading of its run, written once; the rule closes the last.
  const std::string head = "  Error/Warning Messages for history run ending 1999.Feb:\n\n"
                           " WARNING: Cannot compute F-statistic since residual mean square error\n";
  EXPECT_TRUE(has(x.r.err, head)) << x.r.err;
  EXPECT_EQ(count(x.r.err, "Error/Warning Messages for history run ending 1999.Feb:"), 1);
  EXPECT_EQ(count(x.r.err, "Error/Warning Messages for history run"), count(x.r.err, "\n*-*-*-*-") - 1);
}

TEST(RevdrvE2E, TrendRunWithHeldCalendarFactors) {
  Spec x(std::string(AIRLINE) + "regression{ variables=td }\ntessel{ type=trend }\n"
         "history{ estimates=(sadj sadjchng) fixreg=td }\n", true, SERIESU, UKDATA);
  const std::string held =
      "        if a trend estimation run is specified in the tessel spec and\n"
      "        trading day and/or holiday factors are held fixed.\n";
  EXPECT_TRUE(has(x.r.err, " ERROR: Cannot calculate revision statistics for seasonally adjusted data\n" + held))
      << x.r.err;
  EXPECT_TRUE(has(x.r.err, " ERROR: Cannot calculate revision statistics for changs in the adjusted data\n" + held));
  EXPECT_TRUE(has(x.r.err, " WARNING: History analysis will not be performed for this run because\n"
                           "          of error(s) indicated above.\n"));
  EXPECT_FALSE(has(x.r.err, "history run ending"));
  EXPECT_FALSE(has(x.r.out, " R 1 ")) << x.r.out;
}

TEST(RevdrvE2E, ChangeOfRegimeNotDefinedBeforeTheStart) {
  // The regime from 1980.Jun has no year of data before the first run
  // (1977.Jan): it is held at the full run's estimates.
  Spec x(std::string(AIRLINE) + "regression{ variables=(td//1980.jun/) }\ntessel{ }\nhistory{ estimates=(sadj) }\n",
         true, SERIESU, UKDATA);
  ASSERT_FALSE(x.r.failed) << x.r.err;
  const std::string note =
      " NOTE: The following change of regime regression variables are not\n"
      "       defined for at least one year before the startup period of the\n"
      "       history analysis:\n"
      "     Trading Day (starting 1980.Jun)\n"
      "       The regressors listed above will be fixed to their estimated\n"
      "       values from the original series.\n";
  EXPECT_TRUE(has(x.r.err, note)) << x.r.err;
  EXPECT_TRUE(has(x.r.out, note));
}

TEST(RevdrvE2E, EasterCoverageOfTheFirstRun) {
  // The data relabelled from 1992: the series has Easters of every class,
  // but the five years before the first run (1992 .. 1996) none before
  // April 1st; the history goes on without the Easter adjustment.
  Spec x("tessel{ seasonalma=s3x5 tesseleaster=yes }\nhistory{ estimates=(sadj) start=1997.1 }\n", true,
         "series{ start=1992.1 period=12 file=\"p.dat\" span=(1992.1,2002.12) }\n", UKDATA);
  ASSERT_FALSE(x.r.failed) << x.r.err;
  EXPECT_TRUE(has(x.r.err, "  Error/Warning Messages for history run ending 1997.Jan:\n\n"
                           "ERROR: Tessel Easter adjustment cannot be estimated for the history\n"
                           "       analysis specified in this run because there are:\n\n"
                           "        No years of data with Easter before April 1st.\n\n"
                           "        Either choose a later starting date for the history analysis\n"
                           "        or preadjust the series using Easter effects estimated from a\n"
                           "        regARIMA model.\n"))
      << x.r.err;
  EXPECT_FALSE(has(x.r.err, "after April 16th"));
  EXPECT_EQ(count(x.r.err, "Tessel Easter adjustment cannot be estimated"), 1);
  EXPECT_TRUE(has(x.r.udg, "\nhistory: yes\n")) << x.r.udg;
}

TEST(RevdrvE2E, NoOutlierActionNoted) {
  Spec x(std::string(AIRLINE) + "tessel{ }\nhistory{ estimates=(sadj) print=(outlierhistory) }\n", true, SERIESU,
         UKDATA);
  ASSERT_FALSE(x.r.failed) << x.r.err;
  EXPECT_EQ(count(x.r.out, "\n   No outliers kept or deleted during this history analysis.\n"), 1) << x.r.out;
}

TEST(RevdrvE2E, FilterChosenByTheMsrChanges) {
  // seasonalma=msr: every run chooses its filter again; on this series
  // from 1975 the choice moves between 3x5 and 3x9, so table 242 is
  // printed with the NOTE.
  Spec x(std::string(AIRLINE) + "tessel{ seasonalma=msr }\nhistory{ estimates=(sadj) start=1975.1 }\n", true,
         SERIESU, UKDATA);
  ASSERT_FALSE(x.r.failed) << x.r.err;
  const std::string note =
      " NOTE: The seasonal filter used to generate the seasonal component has \n"
      "       changed during the revision period.  This could increase the size\n"
      "       of revisions.\n";
  EXPECT_TRUE(has(x.r.out, note)) << x.r.out;
  EXPECT_TRUE(has(x.r.err, note)) << x.r.err;
  const std::size_t t = x.r.out.find("R MSR  Revision history of the Moving Seasonality Ratio");
  ASSERT_NE(t, std::string::npos) << x.r.out;
  const std::string tbl = x.r.out.substr(t, 1500);
  EXPECT_TRUE(has(tbl, "  1975          3x5      3x5")) << tbl;
  EXPECT_TRUE(has(tbl, "3x9")) << tbl;
  // A filter given for all periods: nothing is collected.
  Spec y(std::string(AIRLINE) + "tessel{ seasonalma=s3x9 }\nhistory{ estimates=(sadj) start=1975.1 }\n", true,
         SERIESU, UKDATA);
  EXPECT_FALSE(has(y.r.out, "seasonal filter used to generate")) << y.r.out;
  EXPECT_FALSE(has(y.r.out, "R MSR"));
}

TEST(RevdrvE2E, HeldUserRegressorGoesBackAfterAFailedEstimation) {
  // A step from 1983.Jan: the runs ending before it hold the regressor
  // (it is zero over their spans), and the NOTE names it once.  The run
  // ending 1981.Jun stops its estimation with a WARNING (the tolerance is
  // too strict for it); the runs after it must start again from the
  // model with the regressor free, so the runs ending after 1983.Jan
  // estimate it.
  hvtest::TempDir dir;
  dir.fixture(UKDATA, "p.dat");
  dir.fixture("series/step1983.dat", "s.dat");
  dir.write("p.spc", std::string(SERIESU) + AIRLINE +
                         "regression{ user=step start=1969.1 file=\"s.dat\" }\n"
                         "estimate{ tol=5e-14 maxiter=20000 }\ntessel{ }\n"
                         "history{ estimates=(sadj aic) transparent=no }\n");
  const hstt::Result r = hstt::run(dir, "p");
  ASSERT_FALSE(r.failed) << r.err;
  EXPECT_TRUE(has(r.err, "  Error/Warning Messages for history run ending 1981.Jun:\n\n"
                         " WARNING: Estimation was terminated because no further improvement in\n"))
      << r.err;
  // The step's estimation row of the full run and of each of the 96 runs.
  std::string seq;
  for (std::size_t p = r.out.find("\n   step  "); p != std::string::npos; p = r.out.find("\n   step  ", p + 1)) {
    const std::string row = r.out.substr(p + 1, r.out.find('\n', p + 1) - p - 1);
    seq += has(row, "(fixed)") ? 'F' : 'E';
  }
  ASSERT_EQ(seq.size(), 97u) << seq;
  EXPECT_EQ(seq.front(), 'E');
  EXPECT_EQ(seq.find_last_of('F'), seq.find_first_not_of('F', 1) - 1) << seq;
  EXPECT_EQ(seq.substr(seq.size() - 23), std::string(23, 'E')) << seq;
  EXPECT_EQ(count(r.err, "NOTE: The user defined regressors listed below were held fixed\n"
                         "       for at least one span during the history analysis:\n"
                         "     step\n"),
            1)
      << r.err;
}

TEST(RevdrvE2E, ForecastsStoredAtTheirTargets) {
  // The forecast history at the leads 1 and 12: the run of end point t
  // stores its forecasts for the end points t + 1 and t + 12, so the first
  // end point has none, and lead 12 none before end point 13.
  Spec x(std::string(AIRLINE) + "forecast{ maxlead=12 }\nhistory{ estimates=(fcst) fstep=(1 12) }\n", true, SERIESU,
         UKDATA);
  ASSERT_FALSE(x.r.failed) << x.r.err;
  const hv::Hstopt& h = hv::hstopt;
  ASSERT_EQ(h.nfstep, 2);
  const int n = h.hend - h.hbeg + 1;
  ASSERT_GT(n, 13);
  EXPECT_EQ(rvarr.fcsth[1][1], 0.0);
  for (int t = 1; t <= 12; ++t) EXPECT_EQ(rvarr.fcsth[ix(t)][2], 0.0) << t;
  // Every stored forecast lies near the value it forecasts (the series
  // from 1069 to 2654, the airline model's forecasts within 25 %).
  for (int t = 2; t <= n; ++t) {
    for (int k = 1; k <= 2; ++k) {
      if (k == 2 && t <= 12) continue;
      const double f = rvarr.fcsth[ix(t)][ix(k)];
      EXPECT_GT(f, 800.0) << t << " " << k;
      EXPECT_LT(f, 3300.0) << t << " " << k;
    }
  }
  // Lead 1 at end point t and lead 12 at end point t + 11 come from
  // different runs: they differ.
  EXPECT_NE(rvarr.fcsth[20][1], rvarr.fcsth[20][2]);
}

TEST(RevdrvE2E, AfterTheSlidingSpansTheFullSeries) {
  // The history after the sliding spans runs on the full series, as it
  // does alone: the same end points and the same concurrent adjustments.
  const std::string head = std::string(AIRLINE) + "tessel{ seasonalma=s3x5 }\n";
  Spec alone(head + "history{ estimates=(sadj) }\n", true, SERIESU, UKDATA);
  ASSERT_FALSE(alone.r.failed) << alone.r.err;
  const hv::Hstopt h1 = hv::hstopt;
  const hv::Rvser sa1 = rvarr.sacon;
  Spec both(head + "slidingspans{ }\nhistory{ estimates=(sadj) }\n", true, SERIESU, UKDATA);
  ASSERT_FALSE(both.r.failed) << both.r.err;
  const hv::Hstopt& h2 = hv::hstopt;
  EXPECT_EQ(h2.hbeg, h1.hbeg);
  EXPECT_EQ(h2.hend, h1.hend);
  EXPECT_EQ(h2.hend, 192);
  for (int t = 1; t <= h1.hend - h1.hbeg + 1; ++t) EXPECT_NEAR(rvarr.sacon[ix(t)], sa1[ix(t)], 1e-9) << t;
  EXPECT_TRUE(has(both.r.udg, "\nsspans: yes\n")) << both.r.udg;
  EXPECT_TRUE(has(both.r.udg, "\nhistory: yes\n")) << both.r.udg;
}

// The values of a save file of the adjustment (date, TAB, value lines
// after two heading lines).
std::vector<double> saved_values(const std::string& text) {
  std::vector<double> v;
  std::size_t p = text.find('\n', text.find('\n') + 1) + 1;
  while (p < text.size()) {
    const std::size_t tab = text.find('\t', p), nl = text.find('\n', p);
    v.push_back(std::stod(text.substr(tab + 1, nl - tab - 1)));
    p = nl + 1;
  }
  return v;
}

TEST(RevdrvE2E, LastRunRepeatsTheFullRun) {
  // The last end point is the whole series: its final adjusted values are
  // the full run's D 11, with the irregular-component regression estimated
  // again.  With a regARIMA model the last run estimates it again from the
  // full run's values, so the two agree to the estimation's tolerance
  // only.  (With fixtesselreg the last run holds the final estimates in
  // its first pass too, where the full run had its first-pass ones: it
  // differs by design.)
  struct Case {
    const char* spec;
    double tol;  // relative
  } cases[] = {
      {"tesselregression{ variables=td }\nhistory{ estimates=(sadj) }\n", 1e-12},
      {"transform{ function=log adjust=none }\narima{ model=(0 1 1)(0 1 1) }\n"
       "tesselregression{ variables=td }\nhistory{ estimates=(sadj) }\n",
       1e-4},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.spec);
    Spec x(std::string("tessel{ seasonalma=s3x5 save=(d11) }\n") + c.spec, true, SERIESU, UKDATA);
    ASSERT_FALSE(x.r.failed) << x.r.err;
    const std::vector<double> d11 = saved_values(x.dir.read("p.d11"));
    ASSERT_EQ(d11.size(), 192u);
    const hv::Hstopt& h = hv::hstopt;
    const int n = h.hend - h.hbeg + 1;
    ASSERT_GT(n, 12);
    for (int t = 1; t <= n; ++t) {
      const double full = d11[ix(h.hbeg + t - 2)];
      EXPECT_NEAR(rvarr.salat[ix(t)][0], full, c.tol * full) << t;
    }
    EXPECT_NEAR(rvarr.sacon[ix(n)], d11[191], c.tol * d11[191]);
  }
}

TEST(RevdrvE2E, IndirectHistoryOfTwoEqualComponents) {
  // Two equal components added: the aggregate is twice each, and a
  // multiplicative adjustment is scale-free, so the indirect adjustment of
  // every history run (the sum of the components' adjustments) equals the
  // direct one, and so do their revisions (R 3 against R 1).
  hvtest::TempDir dir;
  dir.fixture(UKDATA, "u.dat");
  const std::string hist = "history{ estimates=(sadj) start=1981.1 }\n";
  const std::string comp = "series{ start=1969.1 period=12 file=\"u.dat\" comptype=add }\ntessel{ seasonalma=s3x5 }\n";
  dir.write("c1.spc", comp + hist);
  dir.write("c2.spc", comp + hist);
  dir.write("tot.spc", "composite{ title=\"tot\" }\ntessel{ seasonalma=s3x5 }\n"
                       "history{ estimates=(sadj) start=1981.1 save=(sar iar) }\n");
  dir.write("m.mta", "c1\nc2\ntot\n");
  const hvtest::RunResult r = dir.run({"-m", "m", "-s"});
  ASSERT_EQ(r.status, 0) << dir.read("tot.err");
  EXPECT_TRUE(has(dir.read("tot.udg"), "\nhistoryindsa: yes\n"));
  const std::vector<double> d = saved_values(dir.read("tot.sar")), i = saved_values(dir.read("tot.iar"));
  ASSERT_EQ(d.size(), i.size());
  ASSERT_EQ(d.size(), 47u);  // 1981.Jan to 1984.Nov
  for (std::size_t k = 0; k < d.size(); ++k) EXPECT_NEAR(i[k], d[k], 1e-8) << k;
}

}  // namespace
