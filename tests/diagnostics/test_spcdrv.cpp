// The spectral driver with the series and components set directly, 144
// months from 1999.Jan, the spectrum from 2003.Jan.  A component with a
// strong sinusoid of one cycle a year (or at the trading-day frequency
// 0.3482) shows that peak and nothing else; 100 + e(t) (noise.dat) shows
// none.  The lines are written out here from their layouts.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "capture.h"
#include "core/filpool.h"
#include "core/runrec.h"
#include "diagnostics/spcdgn.h"
#include "diagnostics/spcpks.h"
#include "output/prtfix.h"
#include "output/tblcat.h"
#include "records/optrec.h"
#include "records/serarr.h"
#include "records/serspn.h"
#include "records/spcgrd.h"
#include "records/tslcmp.h"
#include "records/tukres.h"
#include "records/vrnhst.h"
#include "records/vrnres.h"

namespace {

using namespace hv;
namespace fs = std::filesystem;

constexpr double PI = 3.14159265358979;

bool has(const std::string& t, const std::string& s) { return t.find(s) != std::string::npos; }

std::vector<std::string> column(const std::string& path) {
  std::ifstream f(path);
  std::vector<std::string> v;
  std::string l;
  while (std::getline(f, l)) v.push_back(l.substr(l.rfind('\t') + 1));
  return v;
}

double seas(int t) { return std::cos(2 * PI * t / 12); }
double td(int t) { return std::cos(2 * PI * 0.3482 * t); }

const std::string SEAS_WARN = "  \n WARNING: At least one visually significant seasonal peak has been\n"
                              "          found in one or more of the estimated spectra.\n";
const std::string SPAN = "Spectrum estimated from 2003.Jan to 2010.Dec.";

class SpcDrv : public ::testing::Test {
 protected:
  void SetUp() override {
    prtfix::reset_records();
    filpool = Filpool{};
    dir = fs::temp_directory_path() / ("halvo_drv_" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);
    const std::string b = (dir / "out").string();
    fnames.outnm = b + std::string(PFILNM - b.size(), ' ');
    filpool.nout = static_cast<int>(b.size());
    filpool.scrunt = screen.unit();
    iounit.errunt = err.unit();
    iounit.outunt = out.unit();
    iounit.udgunt = udg.unit();
    runctl.dglvl = 1;
    pgctl.pgflag = false;
    spcidx(1, false);
    spcfrq(1, false, false);
    sermap.speriod = 12;
    sermap.ybeg = Date{1999, 1};
    extpos = Extpos{1, 1, 144, 144};
    spcopt.spcbgn = Date{2003, 1};
    spcopt.spcmxa = 10;  // order 30 finds a chance peak in about one draw of noise in ten
    for (int t = 93; t <= 112; ++t) tblflg.prttab[static_cast<std::size_t>(t)] = false;
    std::ifstream f(std::string(HV_FIXTURES) + "/spectrum/noise.dat");
    for (int t = 1; t <= 144; ++t) f >> e[static_cast<std::size_t>(t)];
    // The default: seasonal original and prior-adjusted series, adjusted
    // and irregular series without peaks.
    set(serarr.a1, [](int t, double) { return 100 + 8 * seas(t); });
    set(serarr.b1, [](int t, double) { return 100 + 8 * seas(t); });
    set(tslcmp.d11, [](int, double x) { return 100 + x; });
    set(modsa, [](int, double x) { return 100 + x; });
    set(tslcmp.d13, [](int, double x) { return 1 + 0.01 * x; });
    set(modirr, [](int, double x) { return 1 + 0.01 * x; });
  }
  void TearDown() override {
    fclose(-1);
    filpool = Filpool{};
    prtfix::reset_records();
    spcgrd = Spcgrd{};
    tslcmp = Tslcmp{};
    vrnres = Vrnres{};
    vrnhst.vrnflg.fill(0);
    iounit = Iounit{};
    extpos = Extpos{};
    fs::remove_all(dir);
  }
  void set(Serbuf& s, const std::function<double(int, double)>& f) {
    for (int t = 1; t <= 144; ++t) s[static_cast<std::size_t>(t)] = f(t, e[static_cast<std::size_t>(t)]);
  }
  // A multiplicative moving-average adjustment of type sa, direct pass.
  void ma(int cmpsta = 0, bool cmpind = true) {
    spcdrv(0, cmpsta, 0, 12, true, 0, cmpind, false, false, false, false);
  }
  fs::path dir;
  std::array<double, 145> e{};
  hvtest::Capture screen{40}, err{41}, out{47}, udg{48};
};

// The adjusted series alone shows a seasonal peak: the seasonal WARNING,
// "plot", one line of the adjusted series, and G 1 printed for the peak.
TEST_F(SpcDrv, PeakOfTheAdjustedSeriesOnly) {
  set(tslcmp.d11, [](int t, double x) { return 100 + 5 * seas(t) + x; });
  spcopt.spcrsa = false;
  ma();
  ASSERT_FALSE(runctl.errflg);
  EXPECT_TRUE(has(screen.text(), SEAS_WARN)) << screen.text();
  EXPECT_TRUE(has(err.text(), SEAS_WARN));
  const std::string o = out.text();
  EXPECT_EQ(o.rfind("\n\n  Visually significant residual seasonal peaks have been\n"
                    "  found in the spectral plot of the following series starting in 2003.Jan:\n\n"
                    "          differenced, transformed seasonally adjusted series (Table D11) (1 Seasonal peak(s))\n\n",
                    0),
            0u)
      << o;
  EXPECT_TRUE(has(o, "G 1  10*LOG(SPECTRUM) of the differenced, transformed seasonally adjusted\n"
                     "      data (Table D11).  " + SPAN + "\n"))
      << o;
  EXPECT_FALSE(has(o, "G 0")) << o;
  EXPECT_FALSE(has(o, "G 2")) << o;
  EXPECT_FALSE(has(o, "should not be a candidate"));
  const std::string u = udg.text();
  EXPECT_EQ(u.rfind("diffspec: yes\ndiffspecorder:    1\ndiffspecstart: no\nspcori.tukey.m:    79\n"
                    "spcsa.tukey.m:    79\nspcirr.tukey.m:    79\nspcsa.median: ",
                    0), 0u)
      << u;
  EXPECT_TRUE(has(u, "\nspcsa.dom: s1\n"));
  EXPECT_TRUE(has(u, "\nspcirr.dom: no\n"));
  EXPECT_TRUE(has(u, "\nspcori.dom: s1\n"));
}

// Peaks in the adjusted series and in the irregular: "plots", two lines;
// the irregular line and G 2 name the modified irregular with robustsa.
// With -w G 1 names the adjusted data on one line.
TEST_F(SpcDrv, PeaksOfAdjustedSeriesAndIrregular) {
  set(modsa, [](int t, double x) { return 100 + 5 * seas(t) + x; });
  set(modirr, [](int t, double x) { return 1 + 0.05 * seas(t) + 0.01 * x; });
  pgctl.wide = true;
  ma();
  const std::string o = out.text();
  EXPECT_TRUE(has(o, "  found in the spectral plots of the following series starting in 2003.Jan:\n\n"
                     "          differenced, transformed seasonally adjusted series (Table E2) (1 Seasonal peak(s))\n\n"
                     "          Modified irregular component (Table E3) (1 Seasonal peak(s))\n\n"))
      << o;
  EXPECT_TRUE(has(o, "G 1  10*LOG(SPECTRUM) of the differenced, transformed Seasonally Adjusted Data (Table E2).\n"
                     "      " + SPAN + "\n"))
      << o;
  EXPECT_TRUE(has(o, "G 2  10*LOG(SPECTRUM) of the Modified Irregular (Table E3).\n      " + SPAN + "\n")) << o;
}

// -n without a spectrum table asked for: the report goes to the error
// file and the screen is told to rerun without -n; nothing is printed.
TEST_F(SpcDrv, SuppressedOutputSendsTheReportToTheErrorFile) {
  set(modsa, [](int t, double x) { return 100 + 5 * seas(t) + x; });
  runctl.noprnt = true;
  ma();
  EXPECT_TRUE(has(screen.text(), "\n          Rerun the input file without the output suppression option\n"
                                 "          (-n flag) for more details.\n"))
      << screen.text();
  EXPECT_TRUE(has(err.text(), "  Visually significant residual seasonal peaks have been\n")) << err.text();
  EXPECT_EQ(out.text(), "");
}

// An adjusted series whose original spectrum has no seasonal peak.
TEST_F(SpcDrv, NotACandidateForAdjustment) {
  set(serarr.b1, [](int, double x) { return 100 + x; });
  ma();
  const std::string p1 = "\n\n WARNING: Series should not be a candidate for seasonal adjustment\n"
                         "          because the spectrum of the original series (Table A1 or B1)\n"
                         "          has no visually significant seasonal peaks.\n";
  const std::string p2 = "\n          If this is a component series of an indirectly adjusted\n"
                         "          composite series, consider using type = trend or type = summary\n"
                         "          in the tessel spec.\n";
  EXPECT_TRUE(has(screen.text(), p1)) << screen.text();
  EXPECT_FALSE(has(screen.text(), p2));
  EXPECT_EQ(out.text(), p1 + p2);
  runctl.quiet = true;
  const std::size_t s0 = screen.text().size();
  ma();
  EXPECT_EQ(screen.text().size(), s0);
}

// An unadjusted series: its seasonal peak is reported (the "both" forms
// only there), G 0 is printed when asked for, and no candidate warning.
TEST_F(SpcDrv, UnadjustedSeries) {
  tblflg.prttab[93] = true;
  spcdrv(1, 0, 0, 12, false, 0, false, false, false, false, false);
  const std::string o = out.text();
  EXPECT_TRUE(has(o, "          differenced original series (Table A1 or B1) (1 Seasonal peak(s))\n")) << o;
  EXPECT_TRUE(has(o, "G 0  10*LOG(SPECTRUM) of the differenced Original Series\n"
                     "      (Table A1 or B1).  " + SPAN + "\n"))
      << o;
  pgctl.wide = true;
  spcdrv(1, 0, 0, 12, false, 0, false, false, false, false, false);
  EXPECT_TRUE(has(out.text(), "G 0  10*LOG(SPECTRUM) of the differenced  Original Series (Table A1 or B1)\n"
                              "      " + SPAN + "\n"))
      << out.text();
  EXPECT_FALSE(has(out.text(), "G 1"));
  EXPECT_FALSE(has(out.text(), "candidate"));
}

// Trading-day peaks of the original and adjusted series, then of the
// indirect adjusted series: "ori sa indsa " in the trading-day list, the
// direct length left in the spectrum options.
TEST_F(SpcDrv, TradingDayListOverBothPasses) {
  spcopt.spksw = true;
  set(serarr.b1, [](int t, double x) { return 100 + 8 * seas(t) + 3 * td(t) + 0.1 * x; });
  set(modsa, [](int t, double x) { return 100 + 3 * td(t) + 0.1 * x; });
  ma();
  EXPECT_EQ(pkslst.pktd.substr(0, pkslst.npktd), "ori sa ");
  EXPECT_EQ(spcopt.spcwk2, 7);
  EXPECT_EQ(spcopt.spcwk1, 0);
  ma(4);
  EXPECT_EQ(pkslst.pktd.substr(0, pkslst.npktd), "ori sa indsa ");
  EXPECT_EQ(spcopt.spcwk2, 7);
  EXPECT_EQ(pkslst.npkseas, 0);
  EXPECT_TRUE(has(out.text(), "G 1  10*LOG(SPECTRUM) of the differenced, transformed seasonally adjusted\n"))
      << out.text();
  // The indirect pass has no original spectrum and, with the Vorne
  // indirect adjustment, no irregular.
  const std::size_t u0 = udg.text().size();
  ma(4, false);
  const std::string u = udg.text().substr(u0);
  EXPECT_TRUE(has(u, "spcindsa.median")) << u;
  EXPECT_FALSE(has(u, "spcori.")) << u;
  EXPECT_FALSE(has(u, "spcindirr.")) << u;
}

// The differencing order, startdiff and the span limits of the Tukey
// spectrum (more than 80 values) and of the trading-day check (61).
TEST_F(SpcDrv, DifferencingAndSpan) {
  struct Case {
    const char* name;
    std::function<void()> setup;
    std::string udg;   // the opening keys
    bool tukey, tdkeys;
  } cases[] = {
      {"difference no", [] { spcopt.spcdif = false; }, "diffspec: no\nspcori.tukey.m:    79\n", true, true},
      {"81 values", [] { spcopt.spcbgn = Date{2004, 3}; }, "diffspec: yes\ndiffspecorder:    1\ndiffspecstart: no\nspcori.tukey.m:    79\n", true, true},
      {"80 values", [] { spcopt.spcbgn = Date{2004, 4}; }, "diffspec: yes\ndiffspecorder:    1\ndiffspecstart: no\nspcori.median", false, true},
      {"61 values", [] { spcopt.spcbgn = Date{2005, 11}; }, "", false, true},
      {"60 values", [] { spcopt.spcbgn = Date{2005, 12}; }, "", false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    prtfix::reset_records();
    SetUp();
    c.setup();
    const std::size_t u0 = udg.text().size();
    spcdrv(1, 0, 0, 12, false, 0, false, false, false, false, false);
    const std::string u = udg.text().substr(u0);
    EXPECT_EQ(u.rfind(c.udg, 0), 0u) << u;
    EXPECT_EQ(has(u, "spcori.tukey.m"), c.tukey) << u;
    EXPECT_EQ(has(u, "spcori.t1"), c.tdkeys) << u;
    TearDown();
  }
}

TEST_F(SpcDrv, StartDiffMovesTheStartToTheSecondObservation) {
  spcopt.spcbgn = Date{1999, 1};
  spcopt.spcsdf = true;
  tblflg.prttab[93] = true;
  spcdrv(1, 0, 0, 12, false, 0, false, false, false, false, true);
  EXPECT_TRUE(has(out.text(), "starting in 1999.Feb:")) << out.text();
  EXPECT_TRUE(has(out.text(), "Spectrum estimated from 1999.Feb to 2010.Dec.")) << out.text();
  EXPECT_TRUE(has(udg.text(), "diffspecstart: yes\nspcori.tukey.m:   120\n")) << udg.text();
}

// A zero in a multiplicative run: no original spectrum, the others go on.
TEST_F(SpcDrv, NonPositiveValues) {
  serarr.b1[100] = 0.0;
  set(modsa, [](int t, double x) { return 100 + 5 * seas(t) + x; });
  ma();
  const std::string m = "  \n ERROR: Spectral plot for the logged original series cannot be done for\n"
                        "        a series with values less than or equal to zero.\n";
  EXPECT_TRUE(has(screen.text(), m)) << screen.text();
  EXPECT_TRUE(has(err.text(), m));
  EXPECT_FALSE(runctl.errflg);
  EXPECT_FALSE(has(udg.text(), "spcori.")) << udg.text();
  EXPECT_TRUE(has(out.text(), "seasonally adjusted series (Table E2) (1 Seasonal peak(s))")) << out.text();
  modsa[100] = -1.0;
  ma();
  EXPECT_TRUE(has(screen.text(), " ERROR: Spectral plot for the logged seasonally adjusted series cannot\n"
                                 "        be done for a seasonal adjustment with values less than or equal\n"
                                 "        to zero.\n"));
}

// The module's adjustment: without result 1203 the NOTE ends the
// diagnostics; its modified irregular (1204) is held in percent, so its
// periodogram is that of the same irregular of the moving-average method.
TEST_F(SpcDrv, SignalExtractionSeries) {
  spcdrv(0, 0, 0, 12, false, 0, false, true, false, false, false);
  const std::string n = "  \n NOTE: Spectral plot for the seasonally adjusted series cannot be done\n"
                        "       when VORNE cannot perform a signal extraction.\n";
  EXPECT_TRUE(has(screen.text(), n)) << screen.text();
  EXPECT_EQ(out.text(), "");
  EXPECT_FALSE(has(udg.text(), "spcori.median"));

  spcopt.spctyp = 1;
  tblflg.savtab[96] = tblflg.savtab[98] = true;
  vrnhst.vrnflg[VF1203] = vrnhst.vrnflg[VF1204] = 1;
  set(vrnres.r1203, [](int t, double x) { return 100 + 5 * seas(t) + x; });
  set(vrnres.r1204, [](int t, double x) { return 100 * (1 + 0.05 * seas(t) + 0.01 * x); });
  set(modirr, [](int t, double x) { return 1 + 0.05 * seas(t) + 0.01 * x; });
  spcdrv(0, 0, 0, 12, false, 0, false, true, false, false, false);
  EXPECT_TRUE(has(out.text(), "          Stochastic irregular component (VORNE) (1 Seasonal peak(s))\n")) << out.text();
  EXPECT_TRUE(has(out.text(), "G 2  10*LOG(PERIODOGRAM) of the Stochastic Irregular (VORNE).\n")) << out.text();
  EXPECT_TRUE(has(out.text(), "      data (VORNE).  ")) << out.text();
  ma();
  const std::vector<std::string> v = column((dir / "out.s2s").string()), m = column((dir / "out.sp2").string());
  ASSERT_EQ(v.size(), 63u);
  ASSERT_EQ(m.size(), 63u);
  for (std::size_t i = 2; i < v.size(); ++i)
    EXPECT_NEAR(std::stod(v[i]), std::stod(m[i]), 1e-9 * std::fabs(std::stod(m[i]))) << i;
}

}  // namespace

namespace {

// The value at the top of the first chart after pos: the number before
// the first "I" of the line after the chart's upper border.
double top_value(const std::string& o, std::size_t pos) {
  const std::size_t b = o.find("++++++++++I", pos);
  const std::size_t l = o.find('\n', b) + 1;
  return std::stod(o.substr(l, o.find('I', l) - l));
}

// axis = same: G 0 and G 1 share their scale, the wider of the two.
TEST_F(SpcDrv, AxisSameSharesTheScale) {
  set(modsa, [](int t, double x) { return 100 + 20 * seas(t) + x; });
  tblflg.prttab[93] = tblflg.prttab[95] = true;
  for (bool same : {false, true}) {
    SCOPED_TRACE(same);
    spcopt.spcaxs = same;
    const std::size_t o0 = out.text().size();
    ma();
    const std::string o = out.text().substr(o0);
    const double g0 = top_value(o, o.find("G 0  ")), g1 = top_value(o, o.find("G 1  "));
    if (same)
      EXPECT_EQ(g0, g1);
    else
      EXPECT_NE(g0, g1);
  }
}

// ERROR lines reach the screen under -q as well.
TEST_F(SpcDrv, ErrorsIgnoreQuiet) {
  runctl.quiet = true;
  serarr.b1[100] = 0.0;
  ma();
  EXPECT_TRUE(has(screen.text(), " ERROR: Spectral plot for the logged original series")) << screen.text();
  EXPECT_FALSE(has(screen.text(), "WARNING"));
}

}  // namespace
