/*
** The host's side of the module's diagnostics: the reset and missing codes
** before the module runs (initdg, clrdgv), the keys and log lines after it
** (vorndg), with the module's results set directly in the host's store.
*/
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "capture.h"
#include "e2e_util.h"
#include "input/gtinpt.h"
#include "output/tblcat.h"
#include "records/adjopt.h"
#include "records/frcopt.h"
#include "records/hstopt.h"
#include "records/rvarr.h"
#include "records/tstrec.h"
#include "stability/sspans.h"
#include "stability/stbhki.h"
#include "records/serspn.h"
#include "records/optrec.h"
#include "core/runrec.h"
#include "hvlimits.h"
#include "records/logsw.h"
#include "records/rgmodel.h"
#include "records/vrndgn.h"
#include "records/vrnhst.h"
#include "records/vrnres.h"
#include "regarima/armops.h"
#include "vorne/fsdmat.h"
#include "vorne/gphtab.h"
#include "vorne/vorndg.h"
#include "vorne/vrnhost.h"
#include "vorne/vrnpar.h"
#include "vorne/vssum.h"
#include "results/savoue.h"

namespace {

using namespace hv;

class Vrndiag : public hvtest::MessageTest {
 protected:
  void SetUp() override {
    MessageTest::SetUp();
    clear();
    iounit.logunt = log.unit();
    iounit.udgunt = udg.unit();
    rgmdsc.sp = 12;
    bool lok = false;
    setarm(0, 1, 1, 0, 1, 1, lok);
    ASSERT_TRUE(lok);
  }
  void TearDown() override {
    clear();
    MessageTest::TearDown();
  }
  static void clear() {
    std::destroy_at(&vrnres);
    std::construct_at(&vrnres);
    vrnhst = Vrnhst{};
    logsw.fill(false);
    rgmdsc = Rgmdsc{};
    rgmnum = Rgmnum{};
    momtst = Momtst{};
    fsdres = Fsdres{};
  }
  hvtest::Capture log{42};
  hvtest::Capture udg{43};
};

// The model text and the adjustment keys; the log line only on request.
TEST_F(Vrndiag, InitdgKeysTheAdjustmentAndTheModel) {
  struct Case {
    int udg, mode;
    bool hmd;
    const char* keys;
    const char* log;
  };
  const Case cases[] = {
      {1, 0, false,
       "samodevorne: logarithmic seasonal adjustment\nhalvomdl: (0 1 1)(0 1 1)\n", ""},
      {2, 1, true, "samodevorne: additive seasonal adjustment\nhalvomdl: (0 1 1)(0 1 1)\n",
       "    Halvo-V model : (0 1 1)(0 1 1)\n"},
      {0, 0, true, "", "    Halvo-V model : (0 1 1)(0 1 1)\n"},
      {0, 0, false, "", ""},
  };
  for (const Case& c : cases) {
    hvtest::Capture l{44}, u{45};
    iounit.logunt = l.unit();
    iounit.udgunt = u.unit();
    logsw[LSWHMD] = c.hmd;
    initdg(c.udg, HSTNON, SSPNON, c.mode);
    EXPECT_EQ(vrnmdt.rgmtxt, "(0 1 1)(0 1 1)");
    EXPECT_EQ(u.text(), c.keys) << c.udg;
    EXPECT_EQ(l.text(), c.log) << c.udg;
  }
}

// Missing codes only for the groups asked; nothing at all in a re-run but
// the model text.
TEST_F(Vrndiag, InitdgMissingCodesByGroup) {
  const auto fill = [] {
    vrnres.r1042 = vrnres.r1047 = vrnres.r1103 = vrnres.r1900 = vrnres.r1910 = vrnres.r1109 = 1.0;
    vrnres.r1517[5] = vrnres.r1518[1] = 1.0;
    vrnres.i2051 = vrnres.i1010 = vrnres.i1017 = 1;
    vrnhst.vrnaad[1] = 1.0;
  };
  fill();
  logsw[LSWVNR] = true;
  logsw[LSWPRS] = true;
  initdg(0, HSTNON, SSPNON, 0);
  EXPECT_EQ(vrnres.r1042, DNOTST);
  EXPECT_EQ(vrnres.r1047, DNOTST);
  EXPECT_EQ(vrnres.r1517[5], DNOTST);
  EXPECT_EQ(vrnres.r1518[1], DNOTST);
  EXPECT_EQ(vrnres.r1103, 1.0);
  EXPECT_EQ(vrnres.r1900, 1.0);
  EXPECT_EQ(vrnres.r1910, 1.0);
  EXPECT_EQ(vrnres.i2051, 1);
  EXPECT_EQ(vrnres.i1010, 1);
  EXPECT_EQ(vrnhst.vrnaad[1], 1.0);
  EXPECT_EQ(udg.text(), "");

  logsw.fill(false);
  fill();
  initdg(1, HSTNON, SSPNON, 0);
  for (double v : {vrnres.r1042, vrnres.r1103, vrnres.r1900, vrnres.r1910, vrnres.r1109,
                   vrnres.r1517[5], vrnhst.vrnaad[1]})
    EXPECT_EQ(v, DNOTST);
  for (int v : {vrnres.i2051, vrnres.i1010, vrnres.i1017}) EXPECT_EQ(v, NOTSET);

  for (auto [h, s] : {std::pair{HSTRUN, SSPNON}, std::pair{HSTNON, SSPRUN}}) {
    hvtest::Capture u{45};
    iounit.udgunt = u.unit();
    fill();
    initdg(1, h, s, 0);
    EXPECT_EQ(vrnres.r1042, 1.0);
    EXPECT_EQ(vrnres.i1010, 1);
    EXPECT_EQ(vrnmdt.rgmtxt, "(0 1 1)(0 1 1)");
    EXPECT_EQ(u.text(), "");
  }
}

// A series whose finite-sample diagnostics do not run must not show the
// filter curves, moment tests or revision variances of the series before.
TEST_F(Vrndiag, ClrdgvClearsTheFiniteSampleStores) {
  gphtab.sagsy[10] = 0.5;
  gphtab.trnwcc[3] = 0.25;
  gphtab.freq[1] = 0.005;
  gphtab.avail.fill(true);
  gphtab.savan = true;
  momtst.flag[MTFULL][MTTRN][0].c = {'+', '+'};
  momtst.wz[MTSA][1] = 2.0;
  fsdres.flag[CCSI].c = {'O', 'K'};
  fsdres.pval[CCTI] = 0.3;
  fsdrev[1] = 4.0;
  vrnhst.vrnflg[VF1310] = 1;
  clrdgv();
  EXPECT_EQ(gphtab.sagsy[10], 0.0);
  EXPECT_EQ(gphtab.trnwcc[3], 0.0);
  EXPECT_EQ(gphtab.freq[1], 0.0);
  for (int k = 1; k <= 12; ++k) EXPECT_FALSE(gphtab.avail[static_cast<std::size_t>(k)]) << k;
  EXPECT_FALSE(gphtab.savan);
  EXPECT_EQ(std::string(momtst.flag[MTFULL][MTTRN][0].c.data(), 2), "??");
  EXPECT_EQ(momtst.wz[MTSA][1], 0.0);
  EXPECT_EQ(std::string(fsdres.flag[CCSI].c.data(), 2), "??");
  EXPECT_EQ(fsdres.pval[CCTI], 0.0);
  EXPECT_EQ(fsdrev[1], 0.0);
  EXPECT_EQ(vrnhst.vrnflg[VF1310], 0);
}

// The module's results as a finished airline-model run leaves them: an
// SA series with a seasonal component, every diagnostic missing until set.
class Vorndg : public Vrndiag {
 protected:
  void SetUp() override {
    Vrndiag::SetUp();
    stbhki();  // the span and history runs store through the table the run loop fills
    runctl.dglvl = 1;
    initdg(1, HSTNON, SSPNON, 0);
    udg.text();
    vrnhst.vrnflg[VF1309] = vrnhst.vrnflg[VF1201] = vrnhst.vrnflg[VF1310] = 1;
    Vrnres& r = vrnres;
    r.i1010 = 0, r.i1011 = 1, r.i1012 = 0, r.i1013 = 12, r.i1016 = 1, r.i1017 = 1;
    vrnpar = Vrnpar{};
    vrnpar.init = 2;  // the host's fixed coefficients, as the host passes them
    vssum = Vssum{};  // the verdict fields an earlier test of the program may have left
    vrnpar.th[1] = 0.4;
    vrnpar.bth[1] = 0.6;
    r.r1111[1] = 0.1;
    r.r1113[1] = -0.5;
    vrnpar.out = 1;
    trnopt.trnpow = 0.0;
    r.r1048 = r.r1049 = DNOTST;  // not computed unless a case sets them
  }
  void TearDown() override {
    vrnpar = Vrnpar{};
    vssum = Vssum{};
    trnopt = Trnopt{};
    hstopt = Hstopt{};
    runctl.dglvl = 0;
    Vrndiag::TearDown();
  }
  // The lines of the diagnostics file after initdg's two.
  std::string keys() const {
    const std::string t = udg.text();
    const auto p = t.find("halvomdl: (0 1 1)(0 1 1)\n");
    return p == std::string::npos ? t : t.substr(p + 25);
  }
  bool vrnreq = true;
};

TEST_F(Vorndg, ModelKeysAndOnlyPresentValues) {
  vrnres.r1044 = 1.25;
  vrnres.r1047 = 2.0;
  vrnres.i2051 = -1;
  vrnres.i2052 = 0;
  vrnres.i2053 = 1;
  vssum.nsigh = 3;
  vorndg(12, vrnreq, false);
  ASSERT_FALSE(runctl.errflg) << err.text();
  EXPECT_EQ(keys(),
            "vorneadj: yes\n"
            "vornemdl: (0 1 1)(0 1 1)\n"
            "vorne$nonseasonaldiff:   1\n"
            "vorne$seasonaldiff:   1\n"
            "vorne$nmodel:   2\n"
            "vorne$MA$Nonseasonal$01$01:  0.40000000000000E+00  0.10000000000000E+00  0.40000000000000E+01\n"
            "vorne$MA$Seasonal$12$12:  0.60000000000000E+00 -0.50000000000000E+00  0.00000000000000E+00\n"
            "normalitytest:    1.2500    \n"
            "varsd:    0.2000000000E+01    \n"
            "varres:    0.4000000000E+01    \n"
            "sigseashist:   3   +\n"
            "sigseasconc:   0   0\n"
            "sigseasfcst:   0   -\n"
            "finmode: multiplicative\n");
  // The stored seasonal lags are read as orders, and stay as they are
  // held: a second reading (the history's) gives the same orders.
  EXPECT_EQ(vrnres.i1013, 12);
  int p = -1, d = -1, q = -1, bp = -1, bd = -1, bq = -1;
  ASSERT_TRUE(vrnord(12, p, d, q, bp, bd, bq));
  EXPECT_EQ(std::vector<int>({p, d, q, bp, bd, bq}), std::vector<int>({0, 1, 1, 0, 1, 1}));
  vrnres.i1016 = NOTSET;  // no decomposition handed its orders
  EXPECT_FALSE(vrnord(12, p, d, q, bp, bd, bq));
  EXPECT_EQ(p, 0);
  EXPECT_EQ(screen.text(), "");
  EXPECT_EQ(log.text(), "");
}

TEST_F(Vorndg, AdjustmentKinds) {
  struct Case {
    int sa, sf;
    const char* key;
  } cases[] = {{1, 1, "vorneadj: yes\n"}, {1, 0, "vorneadj: nosf\n"}, {0, 1, "vorneadj: no\n"}};
  for (const Case& c : cases) {
    hvtest::Capture u{45};
    iounit.udgunt = u.unit();
    vrnhst.vrnflg[VF1309] = c.sa;
    vrnhst.vrnflg[VF1201] = c.sf;
    vorndg(12, vrnreq, false);
    EXPECT_EQ(u.text().substr(0, std::string(c.key).size()), c.key);
  }
}

// The stars of the total squared errors and variances, the Friedman
// statistic's degrees of freedom in the log, nothing of it for period 1.
TEST_F(Vorndg, StarsAndResidualSeasonality) {
  vrnres.r1900 = 0.002;
  vrnres.r1901 = 0.0005;
  vrnres.r1910 = 1.0, vrnres.r1911 = 1.0, vrnres.r1912 = 0.5;
  vrnres.r1913 = 2.0, vrnres.r1914 = 1.0, vrnres.r1915 = 0.5;
  vrnres.r1049 = 3.5;
  vrnres.r1048 = 1.9;
  logsw[LSWTSE] = logsw[LSWFRS] = logsw[LSWDWS] = true;
  vorndg(12, vrnreq, false);
  const std::string k = keys();
  EXPECT_NE(k.find("tsetrend:    0.2000000000E-02   *\n"), std::string::npos) << k;
  EXPECT_NE(k.find("tseseasonal:    0.5000000000E-03    \n"), std::string::npos) << k;
  EXPECT_NE(k.find("vartrend:    1.0000     1.0000     0.5000   *\n"), std::string::npos) << k;
  EXPECT_NE(k.find("varseasadj:    2.0000     1.0000     0.5000    \n"), std::string::npos) << k;
  EXPECT_NE(k.find("VORNEfriedman:    3.5000    \n"), std::string::npos) << k;
  EXPECT_NE(k.find("VORNEdurbinwatson:    1.9000    \n"), std::string::npos) << k;
  EXPECT_EQ(k.find("tsetransitory"), std::string::npos) << k;
  const std::string l = log.text();
  EXPECT_NE(l.find("    Total Squared Error (trend):    0.2000000000E-02   *\n"
                   "    Total Squared Error (seasonal):    0.5000000000E-03    \n\n"),
            std::string::npos)
      << l;
  EXPECT_NE(l.find("Non-parametric Test for Residual Seasonality (Friedman):    3.5000   ( Chi-Squared(11 )\n"),
            std::string::npos)
      << l;
  EXPECT_NE(l.find("Durbin-Watson:    1.9000    \n"), std::string::npos) << l;

  hvtest::Capture u{45}, lg{44};
  iounit.udgunt = u.unit();
  iounit.logunt = lg.unit();
  vorndg(1, vrnreq, false);
  EXPECT_EQ(u.text().find("VORNEfriedman"), std::string::npos);
  EXPECT_EQ(u.text().find("VORNEdurbinwatson"), std::string::npos);
  EXPECT_EQ(lg.text().find("Friedman"), std::string::npos);
  EXPECT_EQ(lg.text().find("Durbin"), std::string::npos);
}

// The module changed the model: the NOTE whatever the switches, the log
// line says so; without an SA series the log says the diagnostics cannot
// be saved.
TEST_F(Vorndg, ChangedModelAndNoSignalExtraction) {
  runctl.dglvl = 0;
  vrnres.i1013 = 0;
  vrnres.i1011 = 2;
  vorndg(12, vrnreq, false);
  const char* note =
      "  \n NOTE: Model used for VORNE decomposition is different from the model\n"
      "       estimated in the regARIMA modeling module of Halvo-V.\n"
      "       Model used: (0 1 2)(0 1 0).\n";
  EXPECT_EQ(screen.text(), note);
  EXPECT_EQ(err.text(), note);
  EXPECT_EQ(keys(), "");
  EXPECT_EQ(log.text(), "");

  hvtest::Capture lg{44};
  iounit.logunt = lg.unit();
  logsw[LSWVMD] = true;
  vrnhst.vrnflg[VF1309] = 0;
  vrnres.i1011 = 2, vrnres.i1013 = 12;
  vorndg(12, vrnreq, false);
  EXPECT_EQ(lg.text(),
            "    VORNE model: (0 1 2)(0 1 1) (VORNE routines changed ARIMA model)\n"
            "    Nonseasonal MA(01) -  0.40000000000000E+00  0.10000000000000E+00  0.40000000000000E+01\n"
            "    Seasonal MA(01) -     0.60000000000000E+00 -0.50000000000000E+00  0.00000000000000E+00\n"
            "\n\n"
            "  VORNE adjustment diagnostics cannot be saved when VORNE cannot perform\n"
            "  a signal extraction.\n\n");
}

// Sliding spans and history that the module's components cannot serve.
TEST_F(Vorndg, StabilityAnalysesSwitchedOff) {
  runctl.dglvl = 0;
  vrnhst.vrnflg[VF1201] = 0;
  runctl.sspst = SSPREQ;
  vorndg(12, vrnreq, false);
  EXPECT_EQ(runctl.sspst, SSPNON);
  EXPECT_EQ(err.text(),
            " WARNING: Sliding spans analysis cannot be done when VORNE does not perform\n"
            "          a seasonal adjustment.\n");
  EXPECT_EQ(screen.text(), err.text());
  {
    hvtest::Capture e{46};
    iounit.errunt = e.unit();
    vrnhst.vrnflg[VF1309] = 0;
    runctl.sspst = SSPRUN;
    vorndg(12, vrnreq, false);
    EXPECT_EQ(runctl.sspst, -SSPRUN);
    EXPECT_NE(e.text().find("cannot perform\n          a signal extraction for a span of data.\n"),
              std::string::npos)
        << e.text();
  }
  // History of the trend only, without a trend-cycle.
  struct Case {
    bool aic;
    int histst, histst_after;
    bool vrnreq_after;
  } cases[] = {{false, HSTREQ, HSTNON, true}, {true, HSTREQ, HSTREQ, false}, {false, HSTRUN, -HSTRUN, true}};
  for (const Case& c : cases) {
    hvtest::Capture e{46};
    iounit.errunt = e.unit();
    runctl.sspst = SSPNON;
    vrnhst.vrnflg[VF1309] = vrnhst.vrnflg[VF1201] = 1;
    vrnhst.vrnflg[VF1310] = 0;
    hstopt = Hstopt{};
    hstopt.hsttr = true;
    hstopt.hstaic = c.aic;
    runctl.histst = c.histst;
    runctl.histsa = 1;
    vrnreq = true;
    vrnres.i1013 = 12;
    vorndg(12, vrnreq, false);
    EXPECT_FALSE(hstopt.hsttr);
    EXPECT_EQ(runctl.histsa, -1);
    EXPECT_EQ(runctl.histst, c.histst_after);
    EXPECT_EQ(vrnreq, c.vrnreq_after);
    EXPECT_EQ(e.text(),
              "  \n WARNING: History analysis for estimates derived from VORNE adjustments\n"
              "          cannot be done when VORNE cannot perform a signal extraction.\n");
  }
  runctl.histst = HSTNON;
  runctl.histsa = 0;
}

// A span re-run stores the module's seasonal factors and the SA series the
// force spec selects (rounded, else forced, else the module's own), and
// ends the diagnostics there.
TEST_F(Vorndg, SpanRunStoresTheChosenAdjustedSeries) {
  struct Case {
    bool rnd;
    int typ;
    double sa;
  } cases[] = {{false, 0, 90.0}, {false, 1, 91.0}, {true, 1, 92.0}, {true, 0, 92.0}};
  for (const Case& c : cases) {
    hvtest::Capture u{45};
    iounit.udgunt = u.unit();
    sscom = Sscom{};
    sscom.ssny = 12, sscom.ssoff = 1, sscom.ssper = 1, sscom.ssntot = 24;
    tstrec.spanix = 1;
    extpos = {1, 1, 24, 24};
    adjopt.tslmod = 0;
    frcopt.frcrnd = c.rnd;
    frcopt.frctyp = c.typ;
    for (int t = 1; t <= 24; ++t) {
      vrnres.r1201[t] = 1.05;
      vrnres.r1309[t] = 90.0;
      vrnres.safin[t] = 91.0;
      vrnres.sarnd[t] = 92.0;
    }
    runctl.sspst = SSPRUN;
    runctl.dglvl = 0;
    vorndg(12, vrnreq, false);
    EXPECT_EQ(runctl.sspst, SSPRUN);
    EXPECT_DOUBLE_EQ(ssarr.sf[1][1], 105.0);
    EXPECT_DOUBLE_EQ(ssarr.sf[1][24], 105.0);
    EXPECT_EQ(ssarr.sa[1][24], c.sa) << c.rnd << c.typ;
    EXPECT_EQ(u.text(), "");
    EXPECT_EQ(screen.text(), "");
  }
  runctl.sspst = SSPNON;
  sscom = Sscom{};
  tstrec = Tstrec{};
  frcopt = Frcopt{};
  extpos = Extpos{};
}

// A history re-run hands the seasonal factors, their forecasts (to the
// factor-forecast file) and the chosen SA series to the history stores.
TEST_F(Vorndg, HistoryRunStoresItsEstimates) {
  hvtest::Capture f{47};
  extpos = {1, 1, 23, 26};
  adjopt.tslmod = 0;
  for (int t = 1; t <= 26; ++t) {
    vrnres.r1201[t] = t <= 23 ? 1.05 : 0.95;
    vrnres.r1309[t] = 90.0;
  }
  hstopt = Hstopt{};
  hstopt.hstsf = hstopt.hstsa = true;
  hstopt.hbeg = 22, hstopt.hend = 24, hstopt.run = 2;
  hstopt.hstart = {1991, 10};
  hstopt.hunit = f.unit();
  tblflg.savtab.fill(false);
  tblflg.savtab[265] = true;
  rvarr.sfcon.fill(0.0);
  rvarr.sacon.fill(0.0);
  runctl.histst = HSTRUN;
  runctl.dglvl = 0;
  vorndg(12, vrnreq, false);
  EXPECT_EQ(runctl.histst, HSTRUN);
  EXPECT_TRUE(vrnreq);
  EXPECT_NE(rvarr.sfcon[2], 0.0);
  EXPECT_DOUBLE_EQ(rvarr.sacon[2], 90.0);
  EXPECT_EQ(f.text(), " 1991   11\n"
                      "  0.95000000000000E+00\n  0.95000000000000E+00\n  0.95000000000000E+00\n");
  EXPECT_EQ(screen.text(), "");
  runctl.histst = HSTNON;
  hstopt = Hstopt{};
  tblflg.savtab.fill(false);
  extpos = Extpos{};
}

// Filter tables: a file only for an asked table whose filter is available.
TEST_F(Vorndg, FilterTables) {
  hvtest::TempDir dir;
  fnames.outnm = (dir.path() / "v").string();
  filpool.nout = static_cast<int>(fnames.outnm.size());
  fnames.outnm.resize(PFILNM, ' ');
  tblflg.savtab.fill(false);
  extpos = {1, 1, 24, 36};
  runctl.dglvl = 0;
  for (int i = 0; i < NGPHGR; ++i) gphtab.freq[static_cast<std::size_t>(i)] = i / 200.0;
  gphtab.sagsy[0] = 0.75;
  gphtab.trnwcc[1] = 0.125;
  gphtab.avail[GPHSA + GPHGAI] = gphtab.avail[GPHSA + GPHGAI + 1] = true;
  gphtab.avail[GPHTRN + GPHWGT] = gphtab.avail[GPHTRN + GPHWGT + 1] = true;
  for (int t : {374, 376, 383, 380}) tblflg.savtab[static_cast<std::size_t>(t)] = true;
  vorndg(12, vrnreq, false);
  ASSERT_FALSE(runctl.errflg) << err.text();
  std::vector<std::string> l = hvtest::lines(dir.read("v.gaf"));
  ASSERT_EQ(l.size(), 1203u);
  EXPECT_EQ(l[0], "freq\tSA_Squ_Gain_Symetric");
  EXPECT_NE(l[2].find("0.75"), std::string::npos) << l[2];
  l = hvtest::lines(dir.read("v.ftc"));
  ASSERT_EQ(l.size(), 26u);
  EXPECT_EQ(l[0], "index\tTrn_Filter_Conc");
  EXPECT_NE(l[2].find("0.125"), std::string::npos) << l[2];
  EXPECT_FALSE(std::filesystem::exists(dir.path() / "v.gtf"));  // trend gain not available
  EXPECT_FALSE(std::filesystem::exists(dir.path() / "v.faf"));  // SA weights not available
  EXPECT_FALSE(std::filesystem::exists(dir.path() / "v.gac"));  // not asked
  // With the graphics switch every available curve and weight column goes
  // to the graphics directory, asked for or not.
  std::filesystem::create_directory(dir.path() / "g");
  fnames.gbase = (dir.path() / "g" / "v").string();
  filpool.ngbase = static_cast<int>(fnames.gbase.size());
  fnames.gbase.resize(PFILNM, ' ');
  tblflg.savtab.fill(false);
  vorndg(12, vrnreq, true);
  ASSERT_FALSE(runctl.errflg) << err.text();
  for (const char* e : {"gaf", "gac", "ftf", "ftc"})
    EXPECT_TRUE(std::filesystem::exists(dir.path() / "g" / (std::string("v.") + e))) << e;
  for (const char* e : {"gtf", "gtc", "tac", "ttc", "faf", "fac"})
    EXPECT_FALSE(std::filesystem::exists(dir.path() / "g" / (std::string("v.") + e))) << e;
  // None in a re-run.
  std::filesystem::remove(dir.path() / "v.gaf");
  runctl.histst = HSTRUN;
  hstopt = Hstopt{};
  hstopt.hstaic = true;
  vorndg(12, vrnreq, false);
  EXPECT_FALSE(std::filesystem::exists(dir.path() / "v.gaf"));
  runctl.histst = HSTNON;
  set_defaults();
  extpos = Extpos{};
}

// The over- and under-estimation summary.
class Svoudg : public Vrndiag {
 protected:
  static void flag(Oueflg& f, const char* c) { f.c = {c[0], c[1]}; }
};

// The tests ran for no series: no key, and one log line saying why.
TEST_F(Svoudg, TestsNotRun) {
  struct Case {
    bool finite;
    const char* line;
  } const cases[] = {
      {false, "\n   The over/under estimation tests were not run: they need finite=yes.\n"},
      {true, "\n   The over/under estimation tests could not be computed for this series.\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.finite);
    hvtest::Capture u{45}, l{44};
    iounit.udgunt = u.unit();
    iounit.logunt = l.unit();
    vornopt.finite = c.finite;
    svoudg(true, 1, 12);
    EXPECT_EQ(u.text(), "");
    EXPECT_EQ(l.text(), c.line);
    svoudg(false, 1, 12);
    EXPECT_EQ(u.text(), "");
    EXPECT_EQ(l.text(), c.line);
  }
  vornopt = Vornopt{};
}

// Statistics computed, but every flag "??" (no component tested).
TEST_F(Svoudg, NothingTested) {
  momtst.zset = fsdres.zset = true;
  svoudg(true, 1, 12);
  EXPECT_EQ(udg.text(),
            "nsigoustatvar:   0\nnsigoustat1auto:   0\nnsigoustatsauto:   0\nnsigoustatcrosscov:   0\n");
  EXPECT_EQ(log.text(),
            " \n"
            "   None of the over/under estimation tests for Variance is significant\n \n"
            "   None of the over/under estimation tests for First Order Autocovariance is significant\n \n"
            "   None of the over/under estimation tests for Seasonal Order Autocovariance is significant\n \n"
            "   None of the over/under estimation tests for Crosscovariance is significant\n \n");
  hvtest::Capture u{45}, l{44};
  iounit.udgunt = u.unit();
  iounit.logunt = l.unit();
  svoudg(false, 0, 12);
  EXPECT_EQ(u.text(), "");
  EXPECT_EQ(l.text(), "");
}

TEST_F(Svoudg, SignificantAndKeyedTests) {
  flag(momtst.flag[MTFULL][MTTRN][0], "+ ");
  momtst.z[MTFULL][MTTRN][0] = 2.5;
  momtst.pval[MTFULL][MTTRN][0] = 0.01;
  flag(momtst.flag[MTFULL][MTTRN][1], "OK");
  momtst.z[MTFULL][MTTRN][1] = 1.5;
  momtst.pval[MTFULL][MTTRN][1] = 0.25;
  flag(momtst.wflag[MTIRR][1], "-+");  // any other significant flag: under
  momtst.wpval[MTIRR][1] = 0.002;
  flag(fsdres.flag[CCTS], "++");
  fsdres.pval[CCTS] = 0.001;
  momtst.zset = fsdres.zset = true;
  svoudg(true, 1, 1);
  const std::string k = udg.text();
  EXPECT_NE(k.find("nsigoustatvar:   1\nnsigoustat1auto:   1\nnsigoustatsauto:   1\nnsigoustatcrosscov:   1\n"),
            std::string::npos)
      << k;
  EXPECT_NE(k.find("oustatvartcfull:  0.25000000000000E+01 0.10000000000000E-01\n"), std::string::npos) << k;
  EXPECT_NE(k.find("oustat1autotcfull:  0.15000000000000E+01 0.25000000000000E+00\n"), std::string::npos) << k;
  // Period 1: the seasonal order family reads lag 1.
  EXPECT_NE(k.find("oustatsautotcfull:  0.15000000000000E+01 0.25000000000000E+00\n"), std::string::npos) << k;
  EXPECT_NE(k.find("oustatccorsftc:  0.00000000000000E+00 0.10000000000000E-02\n"), std::string::npos) << k;
  EXPECT_EQ(k.find("oustatvarsafull"), std::string::npos) << k;
  const std::string l = log.text();
  EXPECT_NE(l.find("   The over/under estimation tests of Variance are significant\n"
                   "   for these components:\n"
                   "      Trend-Cycle (Full Series)        (oversmoothing, p value =  0.0100)\n \n"),
            std::string::npos)
      << l;
  EXPECT_NE(l.find("      Irregular (Weighted)             (undersmoothing, p value =  0.0020)\n"), std::string::npos) << l;
  EXPECT_NE(l.find("      Seasonal/Trend-Cycle             (positive crosscovariance, p value =  0.0010)\n"),
            std::string::npos)
      << l;
}

}  // namespace

namespace {

// The orders of the regARIMA model but not its coefficients: the module
// estimated its own (the Ljung-Box rule set init 0), or it changed or
// approximated the model.  The NOTE names the model and its coefficients;
// the host's coefficients kept (init 2) make no NOTE.
TEST_F(Vorndg, SameOrdersOtherCoefficients) {
  runctl.dglvl = 0;
  struct Row {
    int init;
    char chg, apx;
    bool note;
  } rows[] = {{2, 'N', 'N', false}, {0, 'N', 'N', true}, {2, 'Y', 'N', true}, {2, 'N', 'Y', true}};
  for (const Row& w : rows) {
    SCOPED_TRACE(std::to_string(w.init) + w.chg + w.apx);
    const std::size_t seen = screen.text().size();
    vrnres.i1013 = 12;  // the stored period multiple, divided in place by each call
    vrnpar.init = w.init;
    vssum.mdlchg = w.chg;
    vssum.mdlapx = w.apx;
    vorndg(12, vrnreq, false);
    EXPECT_EQ(screen.text().substr(seen), w.note ? "  \n NOTE: Model used for VORNE decomposition is different from the model\n"
                                      "       estimated in the regARIMA modeling module of Halvo-V.\n"
                                      "       Model used: (0 1 1)(0 1 1), with coefficients of its own.\n"
                                    : "");
  }
}

}  // namespace
