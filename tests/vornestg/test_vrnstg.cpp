// The series intake and the opening of the report of the signal-extraction
// module as stages, at routine level.  They have a test program of their
// own: the driver's tests (tests/vorne) link stages of their own in place
// of these.
#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "capture.h"
#include "core/runrec.h"
#include "records/serspn.h"
#include "records/vrnhst.h"
#include "vorne/vmfix.h"
#include "vorne/vrndrv.h"
#include "vorne/vrnpar.h"
#include "vorne/vrnreg.h"
#include "vorne/vrnstr.h"

namespace {

using namespace hv;
namespace fs = std::filesystem;

// Splits captured text into lines without their trailing blanks, so that the wanted lines below
// can be written without padding. Leading blanks stay and count in the comparisons.
std::vector<std::string> lines(const std::string& t) {
  std::vector<std::string> l;
  std::istringstream s(t);
  // An empty line is kept as an empty string, and a newline at the very end adds no further line.
  for (std::string x; std::getline(s, x);) {
    while (!x.empty() && x.back() == ' ') x.pop_back();
    l.push_back(x);
  }
  return l;
}

// The position of each wanted line in order, -1 for one not found.
bool in_order(const std::vector<std::string>& got, const std::vector<std::string>& want) {
  // The position only moves forward, so the wanted lines must come in this order, though other
  // lines may stand between them.
  std::size_t at = 0;
  for (const std::string& w : want) {
    while (at < got.size() && got[at] != w) ++at;
    if (at == got.size()) return false;
    // Stepping past the match makes a line wanted twice need two occurrences in the report.
    ++at;
  }
  return true;
}

// Matches a whole line, not a part of one, so a check that a line is absent holds only for that
// exact wording.
bool has(const std::vector<std::string>& got, const std::string& w) {
  for (const std::string& g : got)
    if (g == w) return true;
  return false;
}

// Runs report_opening on a made-up series with the report captured. A test changes the global
// parameters and series after SetUp, calls open() and then looks for lines in text().
class Opening : public hvtest::MessageTest {
 protected:
  // Some tests call this again halfway to start a second case: it restores the parameters and
  // series and replaces the capture, so later checks don't see the earlier report.
  void SetUp() override {
    MessageTest::SetUp();
    vrnrst();
    vrnpar = Vrnpar{};
    // On a repeated SetUp, emplace destroys the old capture before it makes the new one, so two
    // captures never hold unit 45 together.
    prt.emplace(45);
    vrnstr.prtunt = prt->unit();
    // The 11 characters and 69 blanks give a title 80 wide.
    vrnstr.title = std::string("Test series").append(69, ' ');
    series(48, 100.0);
    vrnpar.mq = 12;
    // The tests on the horizon rely on 8 being well below the 48 observations.
    vrnpar.fh = 8;
    vrnpar.bias = 1;
    vrnpar.zindo = 0;
  }
  // The capture ends before the module's state and the parameters are reset, which leaves nothing
  // of this test in the globals for the next.
  void TearDown() override {
    prt.reset();
    vrnrst();
    vrnpar = Vrnpar{};
    MessageTest::TearDown();
  }
  // Fills slots 1 to nz with level times 1.00 to 1.11 in a cycle of 12, starting in the first
  // period of 2000. The largest value, 1.11 times level, is first reached at slot 11.
  void series(int nz, double level) {
    // The source count is set equal to nz, so a test that wants removed observations must set
    // nobsrc after calling this.
    vrnstr.nz = vrnstr.nobsrc = nz;
    vrnstr.nyer = 2000;
    vrnstr.nper = 1;
    for (int i = 1; i <= nz; ++i) vrnstr.ser[static_cast<std::size_t>(i)] = level * (1.0 + 0.01 * (i % 12));
  }
  // Status and message are dropped: the tests judge the stage by its step and by what it printed.
  Vstep open() {
    int st = 0;
    std::string msg;
    return report_opening(false, st, msg);
  }
  std::vector<std::string> text() const { return lines(prt->text()); }
  std::optional<hvtest::Capture> prt;
};

TEST_F(Opening, ObservationsRemovedAndTheSeries) {
  // With 63 source observations and the span 4 to 51, 4 - 1 = 3 are removed at the start and 63 -
  // 51 = 12 at the end, leaving 51 - 4 + 1 = 48.
  vrnstr.nobsrc = 63;
  vrnstr.nfirst = 4;
  vrnstr.nlast = 51;
  ASSERT_EQ(open(), Vstep::go);
  const std::vector<std::string> t = text();
  EXPECT_TRUE(in_order(t, {" PART 1 : ARIMA ESTIMATION", " -------------------------", " SERIES TITLE: Test series",
                           " PREADJUSTED WITH regARIMA :  NO", " METHOD: MAXIMUM LIKELIHOOD",
                           " NO OF OBSERVATIONS = 48", "    Due to FirstObs parameter:",
                           "        First(003) observations in the original series have been removed.",
                           "    Due to LastObs parameter:",
                           "        Last(012) observations in the original series have been removed.",
                           " ORIGINAL SERIES"}))
      << prt->text();
  // Neither line may appear: zindo is 0, and bias is already 1 from SetUp, so there is nothing to
  // reset.
  EXPECT_FALSE(has(t, " ORIGINAL UNCORRECTED SERIES (from regARIMA)"));
  EXPECT_FALSE(has(t, "  BIAS SET EQUAL TO 1"));
}

TEST_F(Opening, CountsOfAThousandOrMore) {
  series(1200, 100.0);
  // This comes after series(), which would set the count back to 1200. The removed counts are then
  // 1001 - 1 = 1000 and 2300 - 1300 = 1000.
  vrnstr.nobsrc = 2300;
  vrnstr.nfirst = 1001;
  vrnstr.nlast = 1300;
  vrnpar.fh = 24;
  ASSERT_EQ(open(), Vstep::go);
  const std::vector<std::string> t = text();
  // Four digits take up the blank that stands before 48 in the test above, and the removed counts
  // grow from three digits to four.
  EXPECT_TRUE(has(t, " NO OF OBSERVATIONS =1200")) << prt->text();
  EXPECT_TRUE(has(t, "        First(1000) observations in the original series have been removed."));
  EXPECT_TRUE(has(t, "        Last(1000) observations in the original series have been removed."));
}

TEST_F(Opening, PreadjustedSeriesWithInterpolation) {
  vrnpar.zindo = 1;
  vrnstr.pread = true;
  vrnpar.interp = 1;
  vrnpar.lam = 0;
  // The regARIMA series is 1.1 times the module's series, which for lam 0 gives a factor of 100 *
  // 1.1 = 110 in each month.
  for (int i = 1; i <= 48; ++i) vrnreg.row(VRY)[i] = 1.1 * vrnstr.ser[static_cast<std::size_t>(i)];
  ASSERT_EQ(open(), Vstep::go);
  const std::vector<std::string> t = text();
  EXPECT_TRUE(in_order(t, {" PREADJUSTED WITH regARIMA :  YES", "  MISSING OBSERVATIONS IN ORIGINAL SERIES",
                           "  HAVE BEEN INTERPOLATED", " ORIGINAL UNCORRECTED SERIES (from regARIMA)",
                           " PREADJUSTMENT FACTORS", " Outliers and Other Deterministic Effects", " (from regARIMA)",
                           " ARIMA SERIES", " (Corrected by regARIMA)", " \"Original Series\" FOR VORNE"}))
      << prt->text();
  // Factors of 110 throughout.
  EXPECT_TRUE(has(t, " 2000     110.000   110.000   110.000   110.000   110.000   110.000   110.000   110.000   110.000   110.000   110.000   110.000"));
  // In levels the preadjustment is a component.
  SetUp();
  vrnpar.zindo = 1;
  vrnstr.pread = true;
  vrnpar.lam = 1;
  // For lam 1 the effect is a difference, here 2.5 in each month, so the heading speaks of a
  // component instead of factors.
  for (int i = 1; i <= 48; ++i) vrnreg.row(VRY)[i] = vrnstr.ser[static_cast<std::size_t>(i)] + 2.5;
  ASSERT_EQ(open(), Vstep::go);
  EXPECT_TRUE(has(text(), " PREADJUSTMENT COMPONENT"));
  // SetUp put interp back to its default 0, so the note on interpolation must be gone.
  EXPECT_FALSE(has(text(), "  MISSING OBSERVATIONS IN ORIGINAL SERIES"));
}

TEST_F(Opening, UnitsOfTheSeries) {
  vrnpar.units = 1;
  // Dividing by 1.11 cancels the peak of the cycle in series(), so the maximum is the round
  // 0.000005.
  series(48, 0.000005 / 1.11);  // largest value 0.000005
  ASSERT_EQ(open(), Vstep::go);
  std::vector<std::string> t = text();
  EXPECT_TRUE(in_order(t, {"    Units in input series are too small.",
                           "    It is recommended that the series be multiplied by 10** 6;",
                           "    the program will do it automatically.", "    (If correction is not desired, set UNITS=0)",
                           "    The output of the program refers to series multiplied by 10** 6.", " ORIGINAL SERIES"}))
      << prt->text();
  // The sign of kunits gives the direction: 2 goes with multiplying by 10** 6, -2 below with
  // dividing by it.
  EXPECT_EQ(vrnpar.kunits, 2);
  // Slot 11 holds the maximum, and 0.000005 * 10** 6 = 5. The series itself is rescaled in place,
  // not just its printout.
  EXPECT_NEAR(vrnstr.ser[11], 5.0, 1e-9);
  SetUp();
  vrnpar.units = 1;
  // The maximum is 2000000 * 1.11 = 2220000.
  series(48, 2000000.0);
  ASSERT_EQ(open(), Vstep::go);
  t = text();
  EXPECT_TRUE(in_order(t, {"    Units in input series are too large.",
                           "    It is recommended that the series be divided by 10** 6;",
                           "    The output of the program refers to series divided by 10** 6."}))
      << prt->text();
  EXPECT_EQ(vrnpar.kunits, -2);
  // Without units 1 nothing is scaled.
  SetUp();
  // The same large series as above, with units left at its default 0.
  series(48, 2000000.0);
  ASSERT_EQ(open(), Vstep::go);
  EXPECT_FALSE(has(text(), "    Units in input series are too large."));
  EXPECT_EQ(vrnpar.kunits, 0);
}

TEST_F(Opening, TypeHorizonBiasAndLags) {
  // A type other than 0 and 1 is reset by the parameter check before the
  // method is printed.
  vrnpar.type = 2;
  EXPECT_EQ(open(), Vstep::go);
  // The order shows that the check comes first: type 2 has been reset by the time the method is
  // printed, which is then the one for type 0.
  EXPECT_TRUE(in_order(text(), {"  Wrong value for the parameter \"TYPE\"", " METHOD: MAXIMUM LIKELIHOOD"}));
  EXPECT_FALSE(has(text(), "  TYPE SHOULD BE EITHER 0 OR 1"));
  // The horizon of a short series, also with the report off.
  SetUp();
  // With 25 observations a horizon of 30 is too long and comes down to 23, two below the length of
  // the series.
  series(25, 100.0);
  vrnpar.fh = 30;
  // With out at 1 the headings, the method and the note on bias are left out, but the note on the
  // horizon is still printed. The bias itself is changed from 0 to 1 all the same.
  vrnpar.out = 1;
  vrnpar.bias = 0;
  vrnpar.mq = 1;
  ASSERT_EQ(open(), Vstep::go);
  EXPECT_EQ(vrnpar.fh, 23);
  std::vector<std::string> t = text();
  EXPECT_TRUE(has(t, "  FORECAST HORIZON > NZ. FH set to 23.")) << prt->text();
  EXPECT_FALSE(has(t, " PART 1 : ARIMA ESTIMATION"));
  EXPECT_FALSE(has(t, " METHOD: MAXIMUM LIKELIHOOD"));
  EXPECT_FALSE(has(t, "  BIAS SET EQUAL TO 1"));
  EXPECT_EQ(vrnpar.bias, 1);
  // The number of lags starts from its default 999 and is replaced according to mq: 8 for mq 1
  // here, 16 for mq 4 below.
  EXPECT_EQ(vrnpar.iqm, 8);
  SetUp();
  // The same bias of 0, now with the report on, so the change is also printed.
  vrnpar.bias = 0;
  vrnpar.mq = 4;
  vrnpar.type = 1;
  ASSERT_EQ(open(), Vstep::go);
  t = text();
  EXPECT_TRUE(has(t, "  BIAS SET EQUAL TO 1"));
  EXPECT_TRUE(has(t, " METHOD: CONSTRAINED LEAST SQUARES"));
  // The horizon of 8 fits the 48 observations of the fresh series, so no note is due.
  EXPECT_FALSE(has(t, "  FORECAST HORIZON > NZ. FH set to  6."));
  EXPECT_EQ(vrnpar.iqm, 16);
}

TEST_F(Opening, NotesOnDeterministicEffects) {
  vrnpar.zindo = 1;
  vrnstr.pread = true;
  // The two series are equal, so there is no numerical preadjustment: the notes must follow from
  // the flags alone.
  for (int i = 1; i <= 48; ++i) vrnreg.row(VRY)[i] = vrnstr.ser[static_cast<std::size_t>(i)];
  vrnreg.rgflg[3] = 1;  // a seasonal effect
  vrnreg.rgflg[6] = 1;  // a transitory effect
  vrnpar.nouir = 1;
  struct Row {
    int centrregs;
    // A null pointer would mean that the note on the seasonal component must be absent; both rows
    // here expect it.
    const char* second;  // the second line of the seasonal note, or none
  } rows[] = {{1, "    HAVE BEEN CENTERED."}, {0, "    HAVE NOT BEEN CENTERED."}};
  for (const Row& r : rows) {
    SCOPED_TRACE(r.centrregs);
    // A fresh capture for each row keeps the lines of the first pass from satisfying the second.
    // Only the capture is renewed: parameters and series carry over from one pass to the next.
    prt.reset();
    prt.emplace(45);
    vrnstr.prtunt = prt->unit();
    vrnpar.centrregs = r.centrregs;
    ASSERT_EQ(open(), Vstep::go);
    const std::vector<std::string> t = text();
    EXPECT_EQ(has(t, "    DETERMINISTIC EFFECTS ASSIGNED TO THE SEASONAL COMPONENT"), r.second != nullptr);
    if (r.second) {
      EXPECT_TRUE(in_order(t, {"    DETERMINISTIC EFFECTS ASSIGNED TO THE SEASONAL COMPONENT", r.second}));
    }
    // Changing centrregs alters the seasonal note only; these two read the same in both rows. The
    // repeated line has to be found twice, once after each heading.
    EXPECT_TRUE(in_order(t, {"    DETERMINISTIC EFFECTS ASSIGNED TO THE IRREGULAR COMPONENT",
                             "    HAVE NOT BEEN CENTERED.",
                             "    DETERMINISTIC EFFECTS ASSIGNED TO THE TRANSITORY COMPONENT",
                             "    HAVE NOT BEEN CENTERED."}))
        << prt->text();
  }
}

// The intake of a monthly airline model of 48 observations.
class Intake : public vmfix::ModelTest {
 protected:
  // Builds the model in the regARIMA store, then gives the module a scratch directory and a series
  // that starts in March 2001.
  void SetUp() override {
    ModelTest::SetUp();
    model(0, 1, 1, 0, 1, 1, 0.5);
    vrnrst();
    vrnstr.prtunt = iounit.outunt;
    // The process id keeps test programs that run at the same time out of each other's directory.
    dir_ = fs::temp_directory_path() / ("halvo_intake_" + std::to_string(::getpid()));
    fs::create_directories(dir_);
    fnames.outnm = (dir_ / "S").string();
    // The base name is padded with blanks to its fixed width PFILNM, as the title below is to 80.
    fnames.outnm.resize(PFILNM, ' ');
    pgtext.pgtitle = std::string("Shop sales").append(70, ' ');
    rgmdsc.nspobs = 48;
    rgmdsc.mspbeg = {2001, 3};
    serspn.nfcst = 12;
    extpos.fobpos = 1;
    // Values are laid down for 36 periods beyond the 48 observations, so the slots after the span
    // are filled too.
    for (int i = 1; i <= 48 + 36; ++i) vrnhst.vrnsrs[static_cast<std::size_t>(i)] = 100.0 + i % 12;
  }
  // The module's files are closed by vrnend before the directory is removed, since closing is what
  // gives them their names there.
  void TearDown() override {
    vrnend();
    vrnrst();
    vrnpar = Vrnpar{};
    vrnhst = Vrnhst{};
    runctl.sspst = SSPNON;
    runctl.histst = HSTNON;
    fs::remove_all(dir_);
    ModelTest::TearDown();
  }
  // Gives a useful answer only after vrnend, because until then an open file does not have its
  // final name.
  bool file(const char* ext) const { return fs::exists(dir_ / (std::string("S") + ext)); }
  fs::path dir_;
};

TEST_F(Intake, FilesOfTheSeriesAndReRuns) {
  // A main run writes the summary and the .rog file; a re-run writes neither, but both write the
  // table file.
  struct Row {
    bool mainrn;
    bool sum;
  } rows[] = {{true, true}, {false, false}};
  for (const Row& r : rows) {
    SCOPED_TRACE(r.mainrn);
    vrnrst();
    vrnstr.prtunt = iounit.outunt;
    // Set after vrnrst, which puts the module's state back for each row.
    vrnstr.mainrn = r.mainrn;
    int st = 0;
    std::string msg;
    ASSERT_EQ(series_intake(st, msg), Vstep::go);
    EXPECT_EQ(st, 0);
    EXPECT_EQ(vrnstr.nz, 48);
    // Period 3 and year 2001 come from the start of the model span, {2001, 3}.
    EXPECT_EQ(vrnstr.nper, 3);
    EXPECT_EQ(vrnstr.nyer, 2001);
    EXPECT_EQ(vrnpar.mq, 12);
    // The model's coefficients change sign into the module's convention.
    EXPECT_DOUBLE_EQ(vrnpar.th[1], 0.5);
    EXPECT_DOUBLE_EQ(vrnpar.bth[1], 0.5);
    EXPECT_EQ(vrnstr.sumopn, r.sum);
    // In a re-run the parameter is switched off from its default 1, in step with the missing .rog
    // file.
    EXPECT_EQ(vrnpar.rogtable, r.sum ? 1 : 0);
    vrnend();
    // The files take their names when they are closed.
    EXPECT_EQ(file(".sum"), r.sum);
    EXPECT_EQ(file(".rog"), r.sum);
    EXPECT_TRUE(file(".tbs"));
    // The directory is emptied so that the files of the main run cannot be taken for files of the
    // re-run.
    fs::remove_all(dir_);
    fs::create_directories(dir_);
  }
}

// Of slots 5 to 44 only the multiples of 4 stay, 10 of 40. That leaves 30 missing against 18
// present in the 48, while the first and last values are still there.
TEST_F(Intake, UnusableSeriesEndsSilently) {
  // Between its first and last values more missing than present: the
  // series ends without a file and without a line of the report.
  for (int i = 5; i <= 44; ++i)
    if (i % 4 != 0) vrnhst.vrnsrs[static_cast<std::size_t>(i)] = -99999.0;
  int st = 0;
  std::string msg;
  // The step ends the series but the status stays 0: an unusable series is not reported as an
  // error.
  EXPECT_EQ(series_intake(st, msg), Vstep::end);
  EXPECT_EQ(st, 0);
  EXPECT_FALSE(vrnstr.usable);
  EXPECT_FALSE(vrnstr.sumopn);
  EXPECT_EQ(out.text(), "");
  // Closing first makes the next check meaningful, as a file still open would not show under its
  // name.
  vrnend();
  EXPECT_FALSE(file(".sum"));
}

TEST_F(Intake, TooManyObservations) {
  // One more than the 1560 allowed, the smallest count that is refused.
  rgmdsc.nspobs = 1561;
  int st = 0;
  std::string msg;
  EXPECT_EQ(series_intake(st, msg), Vstep::end);
  EXPECT_EQ(st, 0);
  EXPECT_NE(out.text().find("  THE VARIABLE HAS TOO MANY OBSERVATIONS\n             ONLY 1560 ARE ALLOWED\n"),
            std::string::npos);
  // The screen receives a message that names the series by its title, while the output file is
  // checked for the limit.
  EXPECT_NE(screen.text().find("              Shop sales"), std::string::npos);
  EXPECT_FALSE(file(".sum"));
}

}  // namespace
