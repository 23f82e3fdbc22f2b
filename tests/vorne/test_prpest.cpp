// The module's report of its model and of the tests on its extended
// residuals: what each switch prints, the differenced series handed to the
// host, the dates of large residuals, the critical values and verdicts.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "capture.h"
#include "core/runrec.h"
#include "records/vrnres.h"
#include "vorne/vrnmrp.h"
#include "vorne/vrnpar.h"
#include "vorne/vrnstr.h"
#include "vorne/vssum.h"

namespace {

// Runs the report routines on planted models and residuals, then compares the captured text and
// the global records handed to the host with literal values. The text is cut into lines without
// trailing blanks, so an expected line must be written without them too; blank lines stay as empty
// strings. Expected lines are looked up by whole match or by prefix. The fixtures fill the input
// structures and reset the shared globals, and a test with several cases calls SetUp again between
// them, since text and records would otherwise carry over.
std::vector<std::string> split(const std::string& t) {
  std::vector<std::string> l;
  std::istringstream s(t);
  for (std::string x; std::getline(s, x);) {
    while (!x.empty() && x.back() == ' ') x.pop_back();
    l.push_back(x);
  }
  return l;
}

bool has(const std::vector<std::string>& l, const std::string& x) {
  return std::find(l.begin(), l.end(), x) != l.end();
}

// rfind with start 0 can match only at the front, so this is a prefix test. It suits the negative
// checks: a line is ruled out whatever follows its lead.
bool starts(const std::vector<std::string>& l, const std::string& x) {
  return std::any_of(l.begin(), l.end(), [&](const std::string& s) { return s.rfind(x, 0) == 0; });
}

class Report : public ::testing::Test {
 protected:
  // Also called from inside test bodies to start a new case, so anything a case may change has to
  // be set again here.
  void SetUp() override {
    hv::vrnrst();
    hv::vrnpar = hv::Vrnpar{};
    hv::vssum = hv::Vssum{};
    // Rebuilds the record in place with its initial values, without a temporary to assign from.
    // The old object must be destroyed before a new one is constructed on its storage.
    std::destroy_at(&hv::vrnres);
    std::construct_at(&hv::vrnres);
    // Releases the old capture first: make_unique builds the new one before the assignment drops
    // the old, and two captures would then hold unit 48 at once.
    cap.reset();
    cap = std::make_unique<hvtest::Capture>(48);
    hv::vrnstr.prtunt = cap->unit();
    hv::vrnstr.nz = 36;
    hv::vrnstr.nyer = 1990;
    hv::vrnstr.nper = 1;
    // A code has two characters, '-' standing for no peak. Slots 1 to 6 belong to the seasonal
    // frequencies and slot 7 to the trading-day one.
    codes.fill("--");
    m = hv::Vpest{};
    for (int i = 0; i <= 40; ++i) {
      // Rising values show a shifted or misplaced series, while the constant autocorrelations
      // below make the printed rows identical and countable.
      w[static_cast<std::size_t>(i)] = 0.01 * i;
      acf[static_cast<std::size_t>(i)] = 0.1;
      se[static_cast<std::size_t>(i)] = 0.05;
    }
    // The model only points into the fixture's arrays, so a test may change codes or w after SetUp
    // and the report still sees it.
    m.trns = m.w = m.wc = w.data();
    m.acf = m.pacf = acf.data();
    m.acfse = se.data();
    m.nlag = 12;
    // 36 observations less 1 for the regular and 12 for the seasonal difference leave 23.
    m.nw = 23;
    m.codes = codes.data();
    m.th[1] = 0.5;
    m.bth[1] = 0.6;
    m.seth[1] = 0.1;
    m.sebth[1] = 0.07;
  }
  void TearDown() override {
    cap.reset();
    hv::vrnrst();
    hv::vrnpar = hv::Vrnpar{};
    hv::vssum = hv::Vssum{};
  }
  std::vector<std::string> out() const { return split(cap->text()); }
  std::unique_ptr<hvtest::Capture> cap;
  std::array<double, 41> w{}, acf{}, se{};
  std::array<std::string, 8> codes{};
  hv::Vpest m;
};

TEST_F(Report, FullReportOfTheAirlineModel) {
  hv::prpest(m);
  const auto l = out();
  EXPECT_TRUE(has(l, " NONSEASONAL DIFFERENCING     D= 1"));
  EXPECT_TRUE(has(l, "    SEASONAL DIFFERENCING    BD= 1"));
  EXPECT_TRUE(has(l, " DIFFERENCED SERIES"));
  // Differenced once and seasonally from 1990.1: the table starts in
  // February 1991, and the descriptor is back afterwards.
  EXPECT_TRUE(starts(l, " 1991" + std::string(12, ' ') + "     0.010"));
  EXPECT_EQ(hv::vrnstr.nz, 36);
  EXPECT_EQ(hv::vrnstr.nyer, 1990);
  EXPECT_EQ(hv::vrnstr.nper, 1);
  EXPECT_TRUE(has(l, " MEAN SET EQUAL TO ZERO"));
  EXPECT_TRUE(has(l, " MODEL FITTED"));
  EXPECT_TRUE(has(l, "      NONSEASONAL     P= 0     D= 1     Q= 1"));
  EXPECT_TRUE(has(l, "         SEASONAL    BP= 0    BD= 1    BQ= 1"));
  EXPECT_TRUE(has(l, "      PERIODICITY    MQ= 12"));
  EXPECT_TRUE(has(l, "            PARAMETER ESTIMATES"));
  // Printed with their sign changed: 1 - 0.5 B is 1 + (-0.5) B.
  EXPECT_TRUE(has(l, "            TH    =   -0.5000"));
  EXPECT_TRUE(has(l, "            SE    =    0.1000"));
  EXPECT_TRUE(has(l, "            BTHETA  =    -0.6000"));
  // With P = 0 and Q = 1 neither roots table is due; the prefix covers the AR and the MA heading
  // alike.
  EXPECT_FALSE(starts(l, std::string(27, ' ') + "ROOTS OF"));
  EXPECT_FALSE(starts(l, "    There is"));
  // The differenced series goes to the host.
  EXPECT_EQ(hv::vrnres.r3001[1], w[1]);
  // Slots 1 and 23 are the two ends of the series, which is counted from 1.
  EXPECT_EQ(hv::vrnres.r3001[23], w[23]);
  EXPECT_EQ(hv::vssum.mdlchg, 'N');
}

TEST_F(Report, Switches) {
  // The short report: no echo, "MODEL", no estimates heading, no peak note.
  codes[1] = "AT";
  // The peak code planted just before makes the missing note the work of this switch, not of empty
  // codes.
  m.rmode = 1;
  hv::prpest(m);
  auto l = out();
  EXPECT_FALSE(starts(l, " NONSEASONAL DIFFERENCING"));
  EXPECT_TRUE(has(l, " MODEL"));
  EXPECT_FALSE(has(l, " MODEL FITTED"));
  EXPECT_FALSE(has(l, "            PARAMETER ESTIMATES"));
  EXPECT_FALSE(starts(l, "    There is"));
  EXPECT_EQ(hv::vrnres.n3001, 0);

  // noprint: nothing printed, the differenced series still passed.
  SetUp();
  m.noprint = 1;
  // One regular difference alone is enough for the series to be handed over.
  m.bd = 0;
  hv::prpest(m);
  EXPECT_EQ(cap->text(), "");
  EXPECT_EQ(hv::vrnres.r3001[2], w[2]);

  // Only a seasonal difference and no mean correction: the orders, but no
  // differenced series, printed or passed.
  SetUp();
  m.d = 0;
  hv::prpest(m);
  l = out();
  EXPECT_TRUE(has(l, " NONSEASONAL DIFFERENCING     D= 0"));
  EXPECT_FALSE(has(l, " DIFFERENCED SERIES"));
  EXPECT_EQ(hv::vrnres.r3001[2], 0.0);

  // A changed model sets the summary field and says so.
  SetUp();
  m.changed = 1;
  m.imean = 1;
  hv::prpest(m);
  l = out();
  EXPECT_EQ(hv::vssum.mdlchg, 'Y');
  EXPECT_TRUE(has(l, "        ARIMA MODEL FROM regARIMA HAS BEEN"));
  EXPECT_TRUE(has(l, "     MODIFIED TO SATISFY VORNE CONSTRAINTS"));
  EXPECT_TRUE(has(l, " SERIES HAS BEEN MEAN CORRECTED"));
  EXPECT_TRUE(has(l, " DIFFERENCED AND CENTERED SERIES"));
  EXPECT_FALSE(has(l, " MEAN SET EQUAL TO ZERO"));
}

TEST_F(Report, AutocorrelationRowsAndRoots) {
  // 13 lags: two rows of 12.
  m.nlag = 13;
  m.qlb = 25.5;
  m.qdf = 22;
  m.p = 2;
  m.q = 2;
  // Slot 0 is unused. The second root is -0.4: modulus 0.4, argument 180 degrees, period 360 / 180
  // = 2. The first is real and positive, with argument 0, and carries -1 as its period.
  std::array<double, 3> re{0, 0.5, -0.4}, im{0, 0, 0}, mod{0, 0.5, 0.4}, arg{0, 0, 180},
      per{0, -1, 2};
  m.arre = m.mare = re.data();
  m.arim = m.maim = im.data();
  m.armod = m.mamod = mod.data();
  m.ararg = m.maarg = arg.data();
  m.arper = m.maper = per.data();
  hv::prpest(m);
  const auto l = out();
  // Three blanks and twelve fields of nine characters. The second row is full as well although
  // only lag 13 is asked for, so the arrays must hold values up to index 24.
  const std::string row = "   " + [] {
    std::string s;
    for (int i = 0; i < 12; ++i) s += "   0.1000";
    return s;
  }();
  EXPECT_EQ(std::count(l.begin(), l.end(), row), 4);  // two of the ACF, two of the PACF
  EXPECT_TRUE(has(l, " THE LJUNG-BOX Q VALUE IS      25.50 AND IF RESIDUALS ARE RANDOM IT SHOULD BE "
                     "DISTRIBUTED AS CHI-SQUARE (22)"));
  EXPECT_TRUE(has(l, std::string(27, ' ') + "ROOTS OF MA(Q) POLYNOMIAL"));
  EXPECT_TRUE(has(l, std::string(27, ' ') + "ROOTS OF AR(P) POLYNOMIAL"));
}

TEST_F(Report, FixedParametersAreStarred) {
  // With this setting stars replace the standard errors, even though the fixture supplies 0.1 and
  // 0.07. The coefficients still print with their sign changed.
  m.init = 2;
  m.p = 1;
  m.phi[1] = -0.3;
  hv::prpest(m);
  const auto l = out();
  EXPECT_FALSE(has(l, "            PARAMETER ESTIMATES"));
  EXPECT_TRUE(has(l, "          SE       = *******"));
  EXPECT_TRUE(has(l, "           PHI   =    0.3000"));
  EXPECT_TRUE(has(l, "           SE    =    *****"));
  EXPECT_TRUE(has(l, "           BTH   =   -0.6000"));
}

TEST_F(Report, PeakNotes) {
  struct Case {
    int mq;
    std::vector<int> peaks;
    const char* line;  // nullptr: no note
  } cases[] = {
      {4, {1, 2}, "    There is a Spectral peak in Linealized Series for the Seasonal frequencies :  3PI/6 6PI/6"},
      {12, {1}, "    There is a Spectral peak in Linealized Series for the Seasonal frequency :  1PI/6"},
      {12, {}, nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.mq);
    SetUp();
    // Slot 1 gets only the first mark and other slots only the second, so either one alone must
    // count as a peak.
    for (int k : c.peaks) codes[static_cast<std::size_t>(k)] = k == 1 ? "A-" : "-T";
    hv::prpkms(cap->unit(), codes.data(), "Linealized Series", c.mq);
    const auto l = out();
    if (c.line)
      EXPECT_TRUE(has(l, c.line)) << cap->text();
    else
      EXPECT_EQ(cap->text(), "");
  }
  SetUp();
  codes[7] = "At";
  hv::prpkms(cap->unit(), codes.data(), "Residuals", 12);
  EXPECT_EQ(out()[0], "    Detected a Spectral peak in Residuals for the TD frequency");
}

TEST_F(Report, ModelSelectedForTheDecomposition) {
  // Coefficients as stored, from the polynomials' second slots; the
  // seasonal ones at their index.
  const double ar[] = {0, 1, -0.3, 0.2};
  const double ma[] = {0, 1, -0.4};
  const double sma[] = {0, 1, 0, 0, 0, -0.6};
  const double sar[] = {0, 1};
  // After the unit comes the print switch, then the orders (2,1,1)(0,1,1). The last argument but
  // one is 1 for a model without mean and 0 for one with mean.
  hv::prmsel(cap->unit(), 1, 2, 1, 1, 0, 1, 1, ma, sma, 5, ar, sar, 1, 1, 1);
  auto l = out();
  EXPECT_TRUE(has(l, " ARIMA MODEL SELECTED BY regARIMA: (2,1,1)(0,1,1)"));
  EXPECT_TRUE(has(l, " without mean"));
  EXPECT_TRUE(has(l, "           PHI    =   -0.3000    0.2000"));
  EXPECT_TRUE(has(l, "           THETA  =   -0.4000"));
  EXPECT_TRUE(has(l, "           BTHETA=    -0.6000"));
  SetUp();
  // Must follow SetUp, which clears the summary. The lower-case mark is enough to change the
  // title.
  hv::vssum.mdlchg = 'y';
  hv::prmsel(cap->unit(), 1, 2, 1, 1, 0, 1, 1, ma, sma, 5, ar, sar, 1, 0, 1);
  l = out();
  EXPECT_TRUE(has(l, " FIRST MODEL THAT ENTERS THE DECOMPOSITION: (2,1,1)(0,1,1)"));
  EXPECT_TRUE(has(l, " with mean"));
  SetUp();
  hv::prmsel(cap->unit(), 0, 2, 1, 1, 0, 1, 1, ma, sma, 5, ar, sar, 1, 0, 1);
  EXPECT_EQ(cap->text(), "");
}

class Residuals : public Report {
 protected:
  void SetUp() override {
    // The base comes first: it creates the capture whose unit is used below and clears vrnpar,
    // where mq is set last.
    Report::SetUp();
    r = hv::Vxrsd{};
    // Well under the limit of 3, so only residuals planted by a test are listed.
    e.fill(0.5);
    r.e = e.data();
    r.n = 24;
    r.syear = 1990;
    r.sper = 1;
    r.acfr = r.acfs = acf.data();
    r.sear = r.seas = se.data();
    r.nlag = 12;
    r.codes = codes.data();
    // Equal to the host's print unit, which is the condition for values to reach vrnres.
    r.unit2 = cap->unit();
    // The statistics differ from one another, so a value stored in the wrong host slot shows.
    r.skew = 0.1;
    r.seskew = 0.5;
    r.kurt = 3.2;
    r.sekurt = 0.9;
    r.norm = 1.5;
    r.dw = 2.1;
    r.seasnp = 4.4;
    r.dfr = 8;
    r.dfs = 8;
    hv::vrnpar.mq = 12;
  }
  std::array<double, 25> e{};
  hv::Vxrsd r;
};

TEST_F(Residuals, LargeResidualsAndTheirDates) {
  // Exactly 3 is not listed while 3.0001 is: the limit is strict. It applies to the absolute
  // value, as -4 shows.
  e[5] = 3.0;
  e[12] = 3.0001;
  e[13] = -4.0;
  hv::prxrsd(r);
  const auto l = out();
  EXPECT_FALSE(starts(l, " STUDENTIZED EXTENDED RESIDUAL OF  3.0000"));
  // From 1990.1, observation 12 is period 0 of 1991: December 1990.
  EXPECT_TRUE(has(l, " STUDENTIZED EXTENDED RESIDUAL OF  3.0001  AT T= 12    (12 1990)"));
  EXPECT_TRUE(has(l, " STUDENTIZED EXTENDED RESIDUAL OF -4.0000  AT T= 13    ( 1 1991)"));
  EXPECT_TRUE(has(l, " TEST-STATISTICS ON EXTENDED RESIDUALS"));
  EXPECT_TRUE(has(l, " " + std::string(37, '-')));
  // Chi-square points for 12 - 1 = 11 degrees of freedom.
  EXPECT_TRUE(has(l, "Critical value 99%:     24.73"));
  EXPECT_TRUE(has(l, "Critical value 95%:     19.68"));
  EXPECT_TRUE(has(l, "       SKEWNESS=  0.1000          ( SE =  0.5000 )"));
  EXPECT_NEAR(r.tskew, 0.2, 1e-12);
  // Kurtosis is measured from the normal value 3: (3.2 - 3) / 0.9. The skewness above is simply
  // 0.1 / 0.5.
  EXPECT_NEAR(r.tkurt, 0.2 / 0.9, 1e-12);
  // The 24th observation from January 1990 is December 1991. The descriptor still says 36
  // afterwards, although only 24 residuals were dated.
  EXPECT_EQ(r.lastt, 24);
  EXPECT_EQ(r.lastper, 12);
  EXPECT_EQ(r.lastyr, 1991);
  EXPECT_EQ(hv::vrnstr.nz, 36);
  EXPECT_EQ(hv::vrnres.r1049, 4.4);

  // Quarterly: three degrees of freedom.
  SetUp();
  r.mq = 4;
  hv::prxrsd(r);
  const auto q = out();
  EXPECT_TRUE(has(q, "Critical value 99%:     11.34"));
  EXPECT_TRUE(has(q, "Critical value 95%:      7.81"));
}

TEST_F(Residuals, Verdicts) {
  // dfr = dfs = 8: s = 4, the limits 20 and 32.
  struct Case {
    // The limits are 8 + 3 * 4 = 20 and 8 + 6 * 4 = 32, with s = sqrt(2 * 8), and a value equal to
    // a limit stays in the lower class. A qs of 33 is LARGE beside qr = 20 but only YES beside qr
    // = 40. An ss2 of 9.5 is LARGE beside ss1 = 1 and gives nothing beside 10, where 9.6 gives
    // YES; 7.5 is MODERATE where 7.4 gives nothing.
    double qr, qs, ss2, ss1;
    const char* corr;  // correlation verdict, nullptr: none
    const char* nonlin;
    const char* seas;
  } cases[] = {
      {32.0, 0.0, 9.5, 1.0, "MODERATE", nullptr, "LARGE"},
      {32.01, 0.0, 9.5, 10.0, "LARGE", nullptr, nullptr},
      {20.0, 33.0, 9.6, 10.0, nullptr, "LARGE", "YES"},
      {20.5, 25.0, 7.5, 1.0, "MODERATE", "MODERATE", "MODERATE"},
      {40.0, 33.0, 7.4, 1.0, "LARGE", "YES", nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.qr);
    SetUp();
    r.qr = c.qr;
    r.qs = c.qs;
    r.ss2 = c.ss2;
    r.ss1 = c.ss1;
    hv::prxrsd(r);
    const auto l = out();
    // Without a verdict the whole line must be missing, so the lead alone is searched for and no
    // wording can slip through.
    auto check = [&](const std::string& lead, const char* v) {
      if (v)
        EXPECT_TRUE(has(l, lead + v)) << lead;
      else
        EXPECT_FALSE(starts(l, lead)) << lead;
    };
    check("      EVIDENCE OF EXTENDED RESIDUALS CORRELATION :  ", c.corr);
    check("      EVIDENCE OF NON-LINEARITY :  ", c.nonlin);
    check("      EVIDENCE OF SEASONAL NON-LINEARITY :  ", c.seas);
  }
}

TEST_F(Residuals, HostValuesAtEveryOutputLevel) {
  // Silences the page but not the transfer to the host; the test ratios, needed only for print,
  // stay at 0.
  r.out = 2;
  hv::prxrsd(r);
  EXPECT_EQ(cap->text(), "");
  EXPECT_EQ(hv::vrnres.r1045, 0.1);
  EXPECT_EQ(hv::vrnres.r1046, 0.5);
  EXPECT_EQ(hv::vrnres.r1042, 3.2);
  EXPECT_EQ(hv::vrnres.r1043, 0.9);
  EXPECT_EQ(hv::vrnres.r1044, 1.5);
  EXPECT_EQ(hv::vrnres.r1047, 1.0);
  EXPECT_EQ(hv::vrnres.r1048, 2.1);
  EXPECT_EQ(hv::vrnres.r1049, 4.4);
  EXPECT_EQ(r.tskew, 0.0);  // not computed

  // Annual: no Friedman test, no 1049, no peak note.
  SetUp();
  r.mq = 1;
  // A peak is present and seasnp is still 4.4, so both omissions below come from the annual
  // period.
  codes[1] = "AT";
  hv::prxrsd(r);
  const auto l = out();
  EXPECT_FALSE(starts(l, "  NON-PARAMETRIC"));
  EXPECT_FALSE(starts(l, "    There is"));
  EXPECT_EQ(hv::vrnres.r1049, 0.0);
  EXPECT_EQ(hv::vrnres.r1048, 2.1);

  // Printing elsewhere than the host's unit: nothing goes to the host.
  SetUp();
  // No longer the capture's unit, so the slot keeps the 0 that SetUp gave it.
  r.unit2 = 0;
  hv::prxrsd(r);
  EXPECT_EQ(hv::vrnres.r1048, 0.0);
}

}  // namespace
