// Likelihood statistics against hand computation: the counts of the
// airline model, the transformation adjustment summed directly from the
// data, the criteria from their definitions, and the log likelihood of a
// real fit against the independent reference of the project's data.
#include <gtest/gtest.h>

#include <unistd.h>

#include <array>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "../output/prtfix.h"
#include "core/filpool.h"
#include "core/runrec.h"
#include "core/strlst.h"
#include "estfix.h"
#include "records/adjopt.h"
#include "records/lkstat.h"
#include "records/mastat.h"
#include "records/optrec.h"
#include "records/rgmodel.h"
#include "regarima/armops.h"
#include "regarima/estim.h"
#include "regarima/prlkhd.h"

namespace {

using namespace hv;
namespace fs = std::filesystem;

// Text helpers for the layouts: s blank-padded so that the next field
// starts at column col, and the F and I fields of the templates.
std::string at(const std::string& s, int col) {
  // A string that already fills col - 1 characters comes back whole, never cut, and the test also
  // keeps the unsigned subtraction from wrapping. at(" AIC", 30) gives 29 characters, so an F
  // field of width 38 behind it ends in column 67, where RULE ends too.
  return s.size() >= static_cast<std::size_t>(col - 1) ? s : s + std::string(col - 1 - s.size(), ' ');
}
std::string f(double v, int w) {
  char b[64];
  std::snprintf(b, sizeof b, "%*.4f", w, v);
  return b;
}
std::string i13(int v) {
  char b[32];
  std::snprintf(b, sizeof b, "%13d", v);
  return b;
}
const std::string RULE = " " + std::string(66, '-') + "\n";

// Fixture whose tests mostly set the results of an estimation by hand, so that the expected
// criteria follow from round numbers. y and c are 1-based: observation t is at index t and element
// 0 is a filler.
class Lkhd : public estfix::EstTest {
 protected:
  void SetUp() override {
    EstTest::SetUp();
    // The pool is emptied before its name length and screen unit are set below; a reset after them
    // would wipe both.
    filpool = Filpool{};
    // The process id keeps test processes that run side by side out of each other's directory, and
    // remove_all clears what an earlier process with the same id may have left.
    dir = fs::temp_directory_path() / ("halvo_lks_" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);
    const std::string b = (dir / "out").string();
    // The output name is held blank-padded to PFILNM characters, so its real length has to go into
    // filpool.nout as well.
    fnames.outnm = b + std::string(PFILNM - b.size(), ' ');
    filpool.nout = static_cast<int>(b.size());
    filpool.scrunt = screen.unit();
    iounit.errunt = err.unit();
    y = estfix::read_series("ukdriverdeaths.dat");
    // 144 observations and the filler at index 0, to match nspobs in airline().
    y.resize(145);
    c.assign(145, 1.0);
  }
  void TearDown() override {
    // Files are closed before the pool that tracks them is reset and before their directory is
    // removed.
    fclose(-1);
    filpool = Filpool{};
    fs::remove_all(dir);
    EstTest::TearDown();
  }
  // The airline model on 144 monthly observations with two regressors,
  // none fixed: the store as an estimation leaves it.
  void airline(bool exma = true) {
    Rgmdsc& m = rgmdsc;
    m.sp = 12;
    m.exctma = exma;
    m.mspbeg = {1969, 1};
    m.nspobs = 144;
    // A test may call airline() more than once, as the history test does, so clrarm comes before
    // setarm each time.
    clrarm();
    bool lok = true;
    setarm(0, 1, 1, 0, 1, 1, lok);
    // A failed ASSERT returns from this helper and not from the test that called it, so the test
    // would go on with a half-filled store.
    ASSERT_TRUE(lok);
    addstr("Trading Day", PB, m.colchr, m.colptr.data(), m.ncolnm);
    addstr("AO1972.Jan", PB, m.colchr, m.colptr.data(), m.ncolnm);
    m.nb = 2;
    // One more than nb: the data count as a column behind the regressors.
    m.ncxy = 3;
    // With this value -2 log L is -400 before any adjustment, the number the expected criteria
    // below start from.
    rgmnum.loglik = 200.0;
    rgmnum.sigsq = 0.01;
    rgmnum.lgdet = 1.5;
    rgmnum.estok = true;
  }
  std::string saved() { return prtfix::read_file((dir / "out.lks").string()); }
  fs::path dir;
  std::vector<double> y, c;
};

TEST_F(Lkhd, AirlineOnALoggedSeries) {
  airline();
  // One nonseasonal and one seasonal difference lose 1 + 12 observations. The sums by hand rest on
  // this: they start at t = 14 and have 144 - 13 = 131 terms.
  ASSERT_EQ(rgmdsc.nlost, 13);
  prlkhd(y.data(), c.data(), 1, 1, 0.0, true, true, true);
  ASSERT_FALSE(runctl.errflg);
  // By hand: A = -sum ln y(t) over the last 131 observations; np = 3 + 2.
  double a = 0.0;
  // At power 0 with factors of 1 the term ln|c (c y)^(lam-1)| reduces to -ln y.
  for (int t = 14; t <= 144; ++t) a -= std::log(y[static_cast<std::size_t>(t)]);
  const double la = 200.0 + a;
  // With np = 5 the penalty of AIC is 2 * 5 = 10. AICC scales it by nefobs / (nefobs - np - 1) =
  // 131 / 125, which gives 10.48.
  const double aic = -2.0 * la + 10.0, aicc = -2.0 * la + 10.0 * 131.0 / 125.0;
  const double hq = -2.0 * la + 10.0 * std::log(std::log(131.0)), bic = 5.0 * std::log(131.0) - 2.0 * la;
  EXPECT_NEAR(lkstat.aic, aic, 1e-9);
  EXPECT_NEAR(lkstat.aicc, aicc, 1e-9);
  EXPECT_NEAR(lkstat.hq, hq, 1e-9);
  EXPECT_NEAR(lkstat.bic, bic, 1e-9);
  // bicn takes the log likelihood without the transformation adjustment, hence -400 and not -2 la,
  // and is divided by the effective number of observations.
  EXPECT_NEAR(lkstat.bicn, (5.0 * std::log(131.0) - 400.0) / 131.0, 1e-12);
  EXPECT_NEAR(lkstat.lladj, la, 1e-9);
  // No penalty is set in rgmnum.eicpen here, so eic must hold the DNOTST mark;
  // EicAndTheMarkOfMovingAverageFactors covers the other case.
  EXPECT_DOUBLE_EQ(lkstat.eic, DNOTST);

  // The whole table is compared, trailing blanks included. The blank behind each criterion is the
  // place where an asterisk appears when moving average factors are marked.
  const std::string want =
      "\n Likelihood Statistics\n" + RULE +
      at(" Number of observations (nobs)", 55) + i13(144) + "\n" +
      at(" Effective number of observations (nefobs)", 55) + i13(131) + "\n" +
      at(" Number of parameters estimated (np)", 55) + i13(5) + "\n" +
      at(" Log likelihood", 30) + f(200.0, 38) + "\n" +
      " Transformation Adjustment" + f(a, 41) + "\n" +
      " Adjusted Log likelihood (L)" + f(la, 39) + "\n" +
      at(" AIC", 30) + f(aic, 38) + " \n" +
      at(" AICC (F-corrected-AIC)", 30) + f(aicc, 38) + " \n" +
      at(" Hannan Quinn ", 30) + f(hq, 38) + " \n" +
      at(" BIC ", 30) + f(bic, 38) + " \n" + RULE +
      " nobs   = number of observations\n"
      " nefobs = nobs  - total order of differencing operators\n"
      " np     = number of estimated regression and ARIMA model\n"
      "            parameters including the variance\n"
      " V      = Covariance matrix of z's\n"
      " z      = Vector of data - regression values\n"
      " c      = Vector of prior adjustment factors\n"
      " Log likelihood =\n"
      "          -[nefobs*log(2*pi)+log|V|+z'(V-inverse)z]/2\n"
      " Transformation Adjustment = sum(ln(|(ci*(ci*yi)^(lam-1))|))\n"
      " where the sum is over the last nefobs observations\n"
      " AIC             = -2*L+2*np\n"
      " AICC            = -2*L+2*np*[nefobs/(nefobs-np-1)]\n"
      " Hannan Quinn    = -2*L+2*np*log[log(nefobs)]\n"
      " BIC             = -2*L+  np*log(nefobs)\n" + RULE;
  EXPECT_EQ(out.text(), want);

  // The save file: an empty line, then one key and its value a line.
  const std::string s = saved();
  const char* keys[] = {"\nnobs ", "\nnefobs ", "\ndnp ", "\nnp ", "\nlndetcov ", "\nvar ",
                        "\ntrnadj ", "\nlnlkhd ", "\naic ", "\nAicc ", "\nhnquin ", "\nbic "};
  // Each search starts behind the previous hit, so the loop checks the order of the keys and not
  // just their presence. A missing key leaves p where it was, and the later ones are still looked
  // for.
  std::size_t p = 0;
  for (const char* k : keys) {
    const std::size_t q = s.find(k, p);
    EXPECT_NE(q, std::string::npos) << k;
    if (q != std::string::npos) p = q + 1;
  }
  // The empty first line lets even the first key be found with a newline in front of it, which
  // keeps "np" from matching inside "dnp".
  EXPECT_EQ(s.substr(0, 1), "\n");
  // "(a,' ',i16)": the key, a blank, the count in 16 columns.
  auto ikey = [](const char* k, int v) {
    char b[64];
    std::snprintf(b, sizeof b, "%s %16d\n", k, v);
    return std::string(b);
  };
  EXPECT_NE(s.find("\n" + ikey("nobs", 144) + ikey("nefobs", 131) + ikey("dnp", 13) + ikey("np", 5)),
            std::string::npos);
  // The search covers the keys eic and eick at once.
  EXPECT_EQ(s.find("eic"), std::string::npos);
  double v = 0.0;
  // The offset skips the newline, the key and its blank: 5 characters for aic, 8 for trnadj. The
  // ASSERT stops the test if no number follows.
  ASSERT_EQ(std::sscanf(s.c_str() + s.find("\naic ") + 5, "%lf", &v), 1);
  EXPECT_NEAR(v, aic, 1e-9);
  ASSERT_EQ(std::sscanf(s.c_str() + s.find("\ntrnadj ") + 8, "%lf", &v), 1);
  EXPECT_NEAR(v, a, 1e-9);
  // Each real key line is the key, a blank and an E29.15 field.
  const std::size_t l = s.find("\naic ") + 1;
  EXPECT_EQ(s.find('\n', l) - l, 4 + 29u);
  EXPECT_EQ(filpool.nopen, 1);  // the file was closed
}

TEST_F(Lkhd, ReferenceFitOfTheAirlineModel) {
  // The full log series, estimated: L is the reference log likelihood of
  // the differenced series (project data README, 188.849029 over 179
  // observations), np the variance and two MA coefficients.
  y = estfix::read_series("ukdriverdeaths.dat");
  std::vector<double> ly(y);
  // Starts at 1 because element 0 is no observation.
  for (std::size_t i = 1; i < ly.size(); ++i) ly[i] = std::log(y[i]);
  model(0, 1, 1, 0, 1, 1, 12, true, true, ly);
  std::array<double, PFROWS + 1> res{};
  int m = 0, nobs = 0;
  bool lerr = false;
  // The estimation must run before prlkhd, which takes the log likelihood from the store it fills.
  rgarma(true, 1500, 40, false, res.data(), m, nobs, lerr);
  ASSERT_FALSE(runctl.errflg);
  c.assign(y.size(), 1.0);
  // The model was fitted to ly, but prlkhd gets the series on its original scale, from which the
  // adjustment is summed.
  prlkhd(y.data(), c.data(), 1, 1, 0.0, false, false, false);
  double a = 0.0;
  for (std::size_t t = 14; t < y.size(); ++t) a -= std::log(y[t]);
  const double la = 188.849029 + a;
  EXPECT_NEAR(lkstat.lladj, la, 2e-4);
  // Here np = 3, so the penalty is 6 and the AICC denominator is 179 - 3 - 1 = 175. The tolerance
  // is twice that of L, since the criteria contain -2L.
  EXPECT_NEAR(lkstat.aic, -2.0 * la + 6.0, 4e-4);
  EXPECT_NEAR(lkstat.aicc, -2.0 * la + 6.0 * 179.0 / 175.0, 4e-4);
  EXPECT_NEAR(lkstat.bic, 3.0 * std::log(179.0) - 2.0 * la, 4e-4);
  EXPECT_EQ(out.text(), "");
}

TEST_F(Lkhd, PriorFactorsOfAnUntransformedSeries) {
  airline();
  // The factors run from 1.00 to 1.06. At power 1 the series drops out and each factor adds -ln c:
  // nothing at t = 14, where c is 1.00, and about -0.00995 at t = 15, where c is 1.01.
  for (std::size_t t = 1; t < c.size(); ++t) c[t] = 1.0 + 0.01 * static_cast<double>(t % 7);
  // Index 20 lies inside the summed range 14 to 144, so the skip is really exercised; ln 0 would
  // make the sum infinite.
  c[20] = 0.0;  // a zero factor is left out of the sum
  prlkhd(y.data(), c.data(), 1, 4, 1.0, false, false, false);
  double a = 0.0;
  for (int t = 14; t <= 144; ++t)
    if (t != 20) a -= std::log(c[static_cast<std::size_t>(t)]);
  EXPECT_NEAR(lkstat.lladj, 200.0 + a, 1e-9);
  // A power of 1 with additive prior factors needs no adjustment.
  prlkhd(y.data(), c.data(), 2, 5, 1.0, false, false, false);
  // c still holds the factors from above, so an exact 200 shows that additive factors do not enter
  // the adjustment.
  EXPECT_DOUBLE_EQ(lkstat.lladj, 200.0);
  // A square root with additive factors: sum of ln |x|^(-1/2).
  prlkhd(y.data(), c.data(), 2, 6, 0.5, false, false, false);
  a = 0.0;
  for (int t = 14; t <= 144; ++t) a += -0.5 * std::log(y[static_cast<std::size_t>(t)]);
  EXPECT_NEAR(lkstat.lladj, 200.0 + a, 1e-9);
}

TEST_F(Lkhd, ConditionalLikelihoodKeepsTheCriteria) {
  airline(false);
  // Values no calculation here would give, so that any overwriting shows.
  lkstat.aic = 11.0;
  lkstat.aicc = 12.0;
  prlkhd(y.data(), c.data(), 1, 4, 1.0, false, true, false);
  EXPECT_DOUBLE_EQ(lkstat.aic, 11.0);
  EXPECT_DOUBLE_EQ(lkstat.aicc, 12.0);
  const std::string note =
      "\n NOTE:  AIC and related statistics are printed only for exact\n  maximum likelihood estimation.\n";
  EXPECT_NE(out.text().find(at(" Log likelihood (L)", 30) + f(200.0, 38) + "\n" + note + RULE), std::string::npos);
  EXPECT_EQ(err.text(), note);
}

TEST_F(Lkhd, TooFewObservationsForAicc) {
  airline();
  // Must follow airline(), which sets 144. With 19 - 13 = 6 effective observations the AICC
  // denominator 6 - 5 - 1 is zero, so aicc keeps its old value while AIC and BIC are still
  // produced.
  rgmdsc.nspobs = 19;  // nefobs 6 = np + 1
  lkstat.aicc = 12.0;
  prlkhd(y.data(), c.data(), 1, 4, 1.0, false, true, false);
  EXPECT_DOUBLE_EQ(lkstat.aicc, 12.0);
  EXPECT_NEAR(lkstat.aic, -400.0 + 10.0, 1e-9);
  EXPECT_EQ(out.text().find("AICC"), std::string::npos);
  EXPECT_NE(out.text().find(" BIC "), std::string::npos);
}

TEST_F(Lkhd, FixedModelWithIdentifiedOutliers) {
  airline();
  rgmdsc.fixopt = 3;
  addstr("Automatically Identified Outliers", PGRP, rgmdsc.gttchr, rgmdsc.gttptr.data(), rgmdsc.ngttl);
  lkstat.aic = 11.0;
  // All three flags are clear, yet the note still goes to the main output.
  prlkhd(y.data(), c.data(), 1, 1, 0.0, false, false, false);
  EXPECT_EQ(out.text(),
            "\n NOTE: Likelihood statistics are not printed out when the regARIMA model\n"
            "       is fixed and automatic outlier identification is performed.\n\n");
  EXPECT_DOUBLE_EQ(lkstat.aic, 11.0);
}

TEST_F(Lkhd, HistoryReRunStopsAfterAiccAndClosesTheFile) {
  airline();
  runctl.histst = HSTRUN;
  lkstat.hq = 1.0;
  lkstat.bic = 2.0;
  lkstat.bicn = 3.0;
  lkstat.eic = 4.0;
  prlkhd(y.data(), c.data(), 1, 4, 1.0, true, false, false);
  // The re-run still computes aicc, -400 + 10.48 = -389.52, but returns before it is saved: the
  // file has the aic key and no Aicc key.
  EXPECT_NEAR(lkstat.aicc, -400.0 + 10.0 * 131.0 / 125.0, 1e-9);
  EXPECT_DOUBLE_EQ(lkstat.hq, 1.0);
  EXPECT_DOUBLE_EQ(lkstat.bic, 2.0);
  EXPECT_DOUBLE_EQ(lkstat.bicn, 3.0);
  EXPECT_DOUBLE_EQ(lkstat.eic, 4.0);
  EXPECT_EQ(filpool.nopen, 1);
  const std::string s = saved();
  EXPECT_NE(s.find("\naic "), std::string::npos);
  EXPECT_EQ(s.find("Aicc"), std::string::npos);
  // A conditional fit and a failed one return early there too.
  for (int k = 0; k < 2; ++k) {
    airline(k == 0 ? false : true);
    // Set after airline(), which turns estok back on. The first pass is a conditional fit that
    // succeeded, the second an exact fit that failed.
    rgmnum.estok = k == 0;
    prlkhd(y.data(), c.data(), 1, 4, 1.0, true, false, false);
    EXPECT_EQ(filpool.nopen, 1) << k;
  }
  // These marks come from the failed pass: airline() had just put loglik back to 200.
  EXPECT_DOUBLE_EQ(lkstat.aic, DNOTST);
  EXPECT_DOUBLE_EQ(rgmnum.loglik, DNOTST);
}

TEST_F(Lkhd, NoVariance) {
  airline();
  // The table then ends with the note right behind the parameter count, and the definitions are
  // left out although all flags are set. The variance itself is still saved, as a zero.
  rgmnum.sigsq = 0.0;
  lkstat.aic = 11.0;
  prlkhd(y.data(), c.data(), 1, 1, 0.0, true, true, true);
  const std::string note = "\n NOTE:  Can't calculate a log likelihood for a model with no variance\n";
  EXPECT_EQ(err.text(), note);
  EXPECT_NE(out.text().find(i13(5) + "\n" + note + RULE), std::string::npos);
  EXPECT_EQ(out.text().find("nobs   ="), std::string::npos);
  EXPECT_DOUBLE_EQ(lkstat.aic, 11.0);
  const std::string s = saved();
  // E29.15 of 0: 21 characters behind 8 blanks.
  EXPECT_NE(s.find("\nvar " + std::string(8, ' ') + "0.000000000000000E+00\n"), std::string::npos) << s;
  EXPECT_EQ(filpool.nopen, 1);
}

TEST_F(Lkhd, EicAndTheMarkOfMovingAverageFactors) {
  airline();
  // The penalty per parameter: EIC = 3.5 * 5 - 400 = -382.5. It is printed in the label as k and
  // saved under its own key, eick.
  rgmnum.eicpen = 3.5;
  mastat.maeprf = 1;
  prlkhd(y.data(), c.data(), 1, 4, 1.0, true, true, false);
  EXPECT_NEAR(lkstat.eic, 3.5 * 5.0 - 400.0, 1e-9);
  const std::string o = out.text();
  EXPECT_NE(o.find(at(" AIC", 30) + f(-390.0, 38) + "*\n"), std::string::npos);
  EXPECT_NE(o.find(at(" EIC (k=  3.50)", 30) + f(17.5 - 400.0, 38) + "*\n" + RULE +
                   " * NOTE: These statistics do not contain a penalty for parameters\n"
                   "         estimated by Tessel to produce the prior adjustment factors,\n"),
            std::string::npos);
  const std::string s = saved();
  EXPECT_NE(s.find("\neic "), std::string::npos);
  EXPECT_NE(s.find("\neick "), std::string::npos);
  // mastat is global, so the mark is taken back for the tests that follow. The checks above are
  // all EXPECTs, so this line is reached even after a mismatch.
  mastat.maeprf = 0;
}

}  // namespace
