// Residual ACF and PACF tables, their save files, the squared-residual ACF
// and the ACF diagnostics keys and log lines.  Expected values are the
// autocorrelation formulas applied here (acf of the same residuals, and
// the Ljung-Box sum recomputed), the layouts written out from the quoted
// templates.
#include <gtest/gtest.h>
#include <unistd.h>

#include <array>
#include <cmath>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "capture.h"
#include "core/filpool.h"
#include "core/runrec.h"
#include "diagnostics/acf.h"
#include "diagnostics/prtacf.h"
#include "hvlimits.h"
#include "output/prtfix.h"
#include "output/tblcat.h"
#include "records/acfst.h"
#include "records/logsw.h"
#include "records/rgmodel.h"
#include "util/numlib.h"

namespace {

using namespace hv;
namespace fs = std::filesystem;

std::vector<std::string> lines(const std::string& text) {
  std::vector<std::string> v;
  std::istringstream s(text);
  std::string l;
  while (std::getline(s, l)) v.push_back(l);
  return v;
}

// Gives the tests one repeatable residual series, stored from index 1, and a scratch directory for
// the save files.
class PrtAcf : public prtfix::PrintTest {
 protected:
  void SetUp() override {
    prtfix::PrintTest::SetUp();
    filpool = Filpool{};
    // The process id keeps test programs running at the same time out of each other's directory;
    // remove_all clears what an earlier process with the same id may have left.
    dir = fs::temp_directory_path() / ("halvo_acf_" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);
    const std::string b = (dir / "out").string();
    // The name is held as a fixed field of PFILNM characters filled with blanks, its used length
    // apart in nout. The path must fit, since the number of blanks is the difference of the two
    // lengths.
    fnames.outnm = b + std::string(PFILNM - b.size(), ' ');
    filpool.nout = static_cast<int>(b.size());
    iounit.udgunt = udg.unit();
    iounit.logunt = lg.unit();
    // A variance of zero would suppress the tables, as NoVarianceNotes shows, so the other tests
    // need a positive value.
    rgmnum.sigsq = 1.0;
    rgmdsc.sp = 12;
    // A pseudo-random residual series with some autocorrelation.
    double v = 0.3;
    for (int t = 1; t <= PLEN; ++t) {
      // v stays the fractional part of 9301 v + 0.4929. From 0.3 this gives 2790.7929, so v =
      // 0.7929 and e[1] = 0.2929; later elements add 0.4 of the one before, which makes neighbours
      // correlated.
      v = std::fmod(v * 9301.0 + 0.4929, 1.0);
      e[static_cast<std::size_t>(t)] = v - 0.5 + (t > 1 ? 0.4 * e[static_cast<std::size_t>(t - 1)] : 0.0);
    }
  }
  void TearDown() override {
    // Files are closed before the pool is reset and the directory removed, and the base class is
    // torn down last, the reverse of SetUp.
    fclose(-1);
    filpool = Filpool{};
    fs::remove_all(dir);
    prtfix::PrintTest::TearDown();
  }
  std::string file(const std::string& name) { return prtfix::read_file((dir / name).string()); }
  fs::path dir;
  std::array<double, PLEN + 1> e{};
  hvtest::Capture udg{62}, lg{63};
};

TEST_F(PrtAcf, TableNoteAndSaveFile) {
  tblflg.prttab = {};  // the default level prints the plot too
  tblflg.prttab[77] = true;
  // Flags 77 and 79 together ask for the two files read below, out.acf and out.pcf.
  tblflg.savtab[77] = true;
  tblflg.savtab[79] = true;
  // nlag is passed by reference: it goes in as 0 and comes back as the number of lags used, here
  // 24.
  int nlag = 0;
  prtacf(76, 60, e.data(), 70, nlag, false, false, NOTSET, NOTSET);
  ASSERT_FALSE(runctl.errflg);
  EXPECT_EQ(nlag, 24);
  const auto o = lines(out.text());
  EXPECT_EQ(o[0], "  Sample Autocorrelations of the Residuals with the Ljung-Box diagnostic.");
  // One title line, two blocks of 7 table lines and 5 lines of note make 20, so the note begins at
  // index 15.
  ASSERT_EQ(o.size(), 1u + 2 * 7 + 5);
  EXPECT_EQ(o[15], "");
  EXPECT_EQ(o[16], "  The P-values approximate the probability of observing a Q-value at least");
  EXPECT_EQ(o[17], "  this large when the model fitted is correct.  When DF is positive, small");
  EXPECT_EQ(o[18], "  values of P, customarily those below 0.05, indicate model inadequacy.");
  EXPECT_EQ(o[19], "");
  // The save files against acf of the same residuals.
  std::array<double, PACFLG + 1> r{}, se{};
  int k = 24;
  // The 60 residuals are the last of 70, so the data pointer moves on by 10 and e[11] becomes the
  // first value.
  ASSERT_TRUE(acf(e.data() + 10, 60, 60, r.data(), se.data(), k, 0, 12, 0, true, false));
  const auto a = lines(file("out.acf"));
  // Two heading lines come before the 24 lags, so lag k is at index k + 1. The number itself
  // starts at column 3, after the two-digit lag and a tab.
  ASSERT_EQ(a.size(), 26u);
  EXPECT_EQ(a[0], "Lag\tSample_ACF\tSE_of_ACF\tLjung-Box_Q\tdf_of_Q\tP-value");
  EXPECT_EQ(a[2].substr(0, 3), "01\t");
  EXPECT_NEAR(std::stod(a[25].substr(3, 22)), r[24], 1e-14);
  const auto p = lines(file("out.pcf"));
  ASSERT_EQ(p.size(), 26u);
  EXPECT_EQ(p[0], "Lag\tSample_PACF\tS.E._of_PACF");
  // pacf takes the autocorrelations from r and leaves the partial ones there, so the check of the
  // ACF file has to come before this call.
  pacf(60, 12, r.data(), se.data(), 24, false);
  EXPECT_NEAR(std::stod(p[3].substr(3, 22)), r[2], 1e-14);
}

TEST_F(PrtAcf, NoVarianceNotes) {
  // Both tables are switched on, yet with no variance the output stays empty and the notes go to
  // the error file.
  rgmnum.sigsq = 0.0;
  tblflg.prttab[77] = true;
  tblflg.prttab[81] = true;
  int nlag = 0, nlag2 = 0;
  prtacf(76, 60, e.data(), 60, nlag, false, false, NOTSET, NOTSET);
  pracf2(200, e.data(), 200, nlag2, false, false);
  EXPECT_EQ(out.text(), "");
  EXPECT_NE(err.text().find(" NOTE: Can't calculate an ACF for a model with no variance.\n"),
            std::string::npos);
  EXPECT_NE(err.text().find(" NOTE: Can't calculate an ACF of the squared residuals for a model "
                            "with no variance.\n"),
            std::string::npos);
}

TEST_F(PrtAcf, SquaredResidualsTenYearsAndKeys) {
  tblflg.prttab[81] = true;
  int nlag = 0;
  // With 12 periods a year, 120 residuals still bring the note; the 121 used in the loop below
  // bring the table.
  pracf2(120, e.data(), 120, nlag, false, true);
  EXPECT_EQ(lines(out.text()),
            (std::vector<std::string>{
                "  ", " NOTE: Halvorix-Vornes will not compute the ACF of the squared residuals for",
                "       a set of residuals that is less than ten years long."}));
  EXPECT_EQ(udg.text(), "");
  // Keys are written at lags 12 and 24. A maximum of 24 gives two of them; a maximum of 5 reaches
  // neither, so the expected list is empty.
  for (int maxlag : {24, 5}) {
    SCOPED_TRACE(maxlag);
    prtfix::reset_records();
    hvtest::Capture o{64}, u{65};
    iounit.outunt = o.unit();
    iounit.udgunt = u.unit();
    rgmnum.sigsq = 1.0;
    tblflg.prttab[81] = true;
    // Set again on each pass, because pracf2 takes nlag by reference.
    nlag = maxlag;
    pracf2(121, e.data(), 121, nlag, false, true);
    EXPECT_EQ(lines(o.text())[0],
              "  Sample Autocorrelations of the Squared Residuals with the Ljung-Box diagnostic.");
    // The formulas: the squares less their mean, Ljung-Box over 121.
    std::array<double, PLEN + 1> w{};
    double m = 0.0;
    for (int i = 1; i <= 121; ++i) m += e[static_cast<std::size_t>(i)] * e[static_cast<std::size_t>(i)] / 121;
    for (int i = 1; i <= 121; ++i)
      w[static_cast<std::size_t>(i)] = e[static_cast<std::size_t>(i)] * e[static_cast<std::size_t>(i)] - m;
    double c0 = 0.0, q = 0.0;
    for (int i = 1; i <= 121; ++i) c0 += w[static_cast<std::size_t>(i)] * w[static_cast<std::size_t>(i)];
    std::vector<std::string> want;
    for (int k = 1; k <= std::min(maxlag, 24); ++k) {
      double ck = 0.0;
      for (int t = 1; t <= 121 - k; ++t)
        ck += w[static_cast<std::size_t>(t)] * w[static_cast<std::size_t>(t + k)];
      const double r = ck / c0;
      // q gathers r(k)^2 / (n - k); the Ljung-Box statistic is n (n + 2) times this sum, here 121
      // x 123 = 14883. Its degrees of freedom are the lag k.
      q += r * r / (121 - k);
      if (k == 12 || k == 24) {
        char b[80];
        std::snprintf(b, sizeof b, "acf2q$%02d: %7.3f     %3d     %6.3f", k, 121 * 123 * q, k,
                      chiprb(121 * 123 * q, k));
        want.push_back(b);
      }
    }
    EXPECT_EQ(lines(u.text()), want);
  }
}

TEST_F(PrtAcf, HeadersOfTheIdentifySpec) {
  struct Case {
    int nb;
    double pow;
    bool prior;
    int d, ds, kind;
    std::vector<std::string> want;
  };
  // In these cases kind 1 titles partial autocorrelations, 2 autocorrelations with the Ljung-Box
  // diagnostic and 4 autocorrelations alone. With nb = 2 the title names the regression residuals
  // and drops the remark in parentheses, although the power is 0 as in the first case.
  const Case cases[] = {
      {0, 0.0, false, 1, 0, 2,
       {"  Sample Autocorrelations of the Series (Transformed) with the Ljung-Box diagnostic.",
        "  Differencing:  Nonseasonal Order=1"}},
      {0, 0.5, true, 0, 1, 1,
       {"  Sample Partial Autocorrelations of the Series (Preadjusted)",
        "  Differencing:  Seasonal Order=1"}},
      {0, 0.0, true, 1, 1, 4,
       {"  Sample Autocorrelations of the Series (Transformed, Preadjusted)",
        "  Differencing:  Nonseasonal Order=1, Seasonal Order=1"}},
      {2, 0.0, false, 0, 0, 4,
       {"  Sample Autocorrelations of the Regression Residuals", "  Differencing:  none"}},
  };
  for (const Case& c : cases) {
    prtfix::reset_records();
    hvtest::Capture o{66};
    rgmdsc.nb = c.nb;
    trnopt.trnpow = c.pow;
    trnopt.prflag = c.prior;
    acfhdr(o.unit(), c.d, c.ds, c.kind);
    EXPECT_EQ(lines(o.text()), c.want);
  }
}

TEST_F(PrtAcf, DiagnosticsKeysInOrder) {
  int nlag = 24;
  // This switch asks for the Ljung-Box summary in the log, which the last check looks for.
  logsw[LSWLBQ] = true;
  acfdgn(150, e.data(), 150, nlag, 24, true);
  const auto u = lines(udg.text());
  ASSERT_GE(u.size(), 10u);
  EXPECT_EQ(u[0].substr(0, 8), "acf$12: ");
  EXPECT_EQ(u[1].substr(0, 8), "acf$24: ");
  EXPECT_EQ(u[2], "qlimit:  0.0500");
  std::vector<std::string> keys;
  for (const auto& l : u) keys.push_back(l.substr(0, l.find(':')));
  // Gives the position of a key in the order written, or the number of keys if it is absent.
  auto at = [&](const std::string& k) {
    return std::find(keys.begin(), keys.end(), k) - keys.begin();
  };
  const std::string order[] = {"qlimit", "nlbq", "lblags", "nbpq", "bplags", "acflimit",
                               "nsigacf", "sigacflags", "nsigpacf", "sigpacflags"};
  for (std::size_t i = 1; i < std::size(order); ++i)
    EXPECT_LT(at(order[i - 1]), at(order[i])) << order[i];
  // The significant Ljung-Box lags by the formulas: qdf > 0 and p < 0.05.
  std::array<double, PACFLG + 1> r{}, se{};
  int k = 24;
  // The loop below takes the Q values from the shared store acfsto, not from r or se.
  ASSERT_TRUE(acf(e.data(), 150, 150, r.data(), se.data(), k, 0, 12, 0, true, false));
  std::string list;
  int nlb = 0;
  for (int i = 1; i <= 24; ++i)
    if (chiprb(acfsto.qstat[static_cast<std::size_t>(i)], i) < 0.05) {
      // A blank follows each lag, also the last, so lags 1 and 2 would read "1 2 "; an empty list
      // is written as 0.
      list += std::to_string(i) + " ";
      ++nlb;
    }
  char b[40];
  std::snprintf(b, sizeof b, "nlbq: %3d", nlb);
  EXPECT_EQ(u[static_cast<std::size_t>(at("nlbq"))], b);
  EXPECT_EQ(u[static_cast<std::size_t>(at("lblags"))], "lblags: " + (nlb ? list : "0"));
  EXPECT_NE(lg.text().find(nlb ? "     Summary of Significant Ljung-Box Q:"
                               : "     No significant Ljung-Box Qs"),
            std::string::npos);
}

TEST_F(PrtAcf, NoSignificantLagsAndShortSeries) {
  // White noise of 0, 1 alternating twice: r(1) = -1/2... use a constant
  // variance-free sign change: nothing significant at a huge acflimit.
  rgmdsc.acflim = 100.0;
  // A lag counts as significant when its p-value is below qlim, and at 1e-30 none of this series
  // gets there.
  rgmdsc.qlim = 1e-30;
  int nlag = 24;
  acfdgn(150, e.data(), 150, nlag, 24, true);
  const std::string t = udg.text();
  for (const char* k : {"nlbq:   0\n", "lblags: 0\n", "nbpq:   0\n", "bplags: 0\n",
                        "nsigacf:   0\n", "sigacflags: 0\n", "nsigpacf:   0\n", "sigpacflags: 0\n"})
    EXPECT_NE(t.find(k), std::string::npos) << k;
  // 23 residuals with only the Box-Pierce savelog key: the lags stop at 22,
  // and stale store values beyond them are never read.
  prtfix::reset_records();
  hvtest::Capture l2{67};
  iounit.logunt = l2.unit();
  logsw[LSWBPQ] = true;
  // Lags 23 and 24 are planted with positive degrees of freedom and a p-value of 0, so they would
  // be listed as significant if the store were read past lag 22.
  acfsto.wrt = true;
  for (int i = 23; i <= 24; ++i) {
    acfsto.qdf[static_cast<std::size_t>(i)] = 5;
    acfsto.qpval[static_cast<std::size_t>(i)] = 0.0;
  }
  nlag = 24;
  acfdgn(23, e.data(), 23, nlag, 24, false);
  // 23 residuals allow lags up to 23 - 1 = 22, and the caller's nlag is cut from 24 to match.
  EXPECT_EQ(nlag, 22);
  EXPECT_EQ(l2.text().find("     23"), std::string::npos) << l2.text();
  EXPECT_EQ(l2.text().find("     24"), std::string::npos) << l2.text();
}

}  // namespace
