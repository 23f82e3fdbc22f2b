// The residual spectrum with its inputs set directly: the residuals of
// tests/fixtures/spectrum (mkspec.py: cos(2 pi t / 12) + 0.1 e(t), and
// cos(2 pi 0.3482 t) + 0.1 e(t), 120 values each).  A pure seasonal
// sinusoid must show one seasonal peak, at one cycle a year, with a Tukey
// peak probability at S1 near 1; the trading-day sinusoid a trading-day
// peak once the span allows the test (61 values).  The lines are written
// out from their layouts.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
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
#include "records/spcgrd.h"
#include "records/tukres.h"

namespace {

using namespace hv;
namespace fs = std::filesystem;

bool has(const std::string& t, const std::string& s) { return t.find(s) != std::string::npos; }

std::vector<double> series(const std::string& name) {
  std::ifstream f(std::string(HV_FIXTURES) + "/spectrum/" + name);
  std::vector<double> v{0.0};  // slot 0 unused
  double x;
  while (f >> x) v.push_back(x);
  return v;
}

std::string first_line(const std::string& path) {
  std::ifstream f(path);
  std::string l;
  std::getline(f, l);
  return l;
}

const std::string SEAS_WARN =
    "  \n WARNING: At least one visually significant seasonal peak has been found\n"
    "          in the estimated spectrum of the regARIMA residuals.\n";

class SpcRsd : public ::testing::Test {
 protected:
  void SetUp() override {
    prtfix::reset_records();
    filpool = Filpool{};
    dir = fs::temp_directory_path() / ("halvo_rsd_" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);
    const std::string b = (dir / "out").string();
    fnames.outnm = b + std::string(PFILNM - b.size(), ' ');
    filpool.nout = static_cast<int>(b.size());
    filpool.scrunt = screen.unit();
    iounit.errunt = err.unit();
    iounit.outunt = out.unit();
    iounit.udgunt = udg.unit();
    spcidx(1, false);
    spcfrq(1, false, false);
    spcopt.spcbgn = Date{2001, 1};
    seas = series("seasonal.dat");
    td = series("tradingday.dat");
  }
  void TearDown() override {
    fclose(-1);
    filpool = Filpool{};
    prtfix::reset_records();
    spcgrd = Spcgrd{};
    iounit = Iounit{};
    fs::remove_all(dir);
  }
  // The residuals x(1 .. n) from 2001.Jan.
  void run(const std::vector<double>& x, int n, int table = 94, bool vorne = false, int udglvl = 1) {
    Date end{};
    addate(Date{2001, 1}, 12, n - 1, end);
    spcrsd(x.data(), n, Date{2001, 1}, 12, end, table, vorne, udglvl, false);
  }
  fs::path dir;
  std::vector<double> seas, td;
  hvtest::Capture screen{40}, err{41}, out{47}, udg{48};
};

TEST_F(SpcRsd, SeasonalResidualsPrintedSavedAndKeyed) {
  tblflg.prttab[TBLSPR] = tblflg.savtab[TBLSPR] = true;
  run(seas, 120);
  ASSERT_FALSE(runctl.errflg);
  EXPECT_TRUE(has(screen.text(), SEAS_WARN)) << screen.text();
  EXPECT_TRUE(has(err.text(), SEAS_WARN)) << err.text();
  const std::string o = out.text();
  EXPECT_EQ(o.rfind("\n\n  At least one visually significant residual seasonal peaks has been\n"
                    "  found in the spectral plot of the following series starting in 2001.Jan:\n\n"
                    "          regARIMA model residuals (1 Seasonal peak(s))\n\n",
                    0),
            0u)
      << o;
  // The plot's two title lines (cut before the text's closing period).
  EXPECT_TRUE(has(o, "      10*LOG(SPECTRUM) of the regARIMA model residuals\n"
                     "      Spectrum estimated from 2001.Jan to 2010.Dec.\n"))
      << o;
  const std::string u = udg.text();
  EXPECT_EQ(u.rfind("spcrsd.tukey.m:   120\nspcrsd.median: ", 0), 0u) << u;
  EXPECT_TRUE(has(u, "\nspcrsd.dom: s1\n")) << u;
  EXPECT_EQ(first_line((dir / "out.spr").string()), "Pos\tFrequency\t10*Log(Spectrum_Rsd)");
  EXPECT_EQ(first_line((dir / "out.str").string()), "Pos\tFrequency\tTukey(Spectrum_Rsd)");
  ASSERT_EQ(tukres.count, 1);
  EXPECT_EQ(tukres.codes[1], 94);
  EXPECT_GT(tukres.pseas[TKRSD][1], 0.99);
  EXPECT_LT(tukres.pseas[TKRSD][3], 0.90);  // no peak at three cycles a year
  EXPECT_EQ(pkslst.npkseas, 0);           // no summary asked for
}

// The span: from the spectrum start, or from the first residual when the
// start is earlier; the Tukey spectrum from 80 values on.
TEST_F(SpcRsd, SpanAndTukeyWindow) {
  struct Case {
    Date start;
    int n;
    const char* starting;  // the start label of the summary
    const char* key;       // the Tukey key, "" for none
  } cases[] = {
      {{2000, 1}, 120, "2001.Jan", "spcrsd.tukey.m:   120\n"},
      {{2001, 1}, 79, "2001.Jan", ""},
      {{2001, 1}, 80, "2001.Jan", "spcrsd.tukey.m:    79\n"},
      {{2001, 2}, 81, "2001.Feb", "spcrsd.tukey.m:    79\n"},
      {{2001, 3}, 81, "2001.Mar", ""},
  };
  tblflg.prttab[TBLSPR] = true;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.n);
    spcopt.spcbgn = c.start;
    tukres = Tukres{};
    const std::size_t o0 = out.text().size(), u0 = udg.text().size();
    run(seas, c.n);
    const std::string o = out.text().substr(o0), u = udg.text().substr(u0);
    EXPECT_TRUE(has(o, std::string("series starting in ") + c.starting + ":\n")) << o;
    EXPECT_EQ(u.rfind(c.key, 0), 0u) << u;
    EXPECT_EQ(has(u, ".tukey.m:"), *c.key != '\0');
    EXPECT_EQ(tukres.count, *c.key != '\0' ? 1 : 0);
  }
}

// The trading-day test needs 61 values in the span.
TEST_F(SpcRsd, TradingDayCheckFromSixtyOneValues) {
  tblflg.prttab[TBLSPR] = true;
  // 62 residuals; the spectrum start leaves 60 values, then 61.
  spcopt.spcbgn = Date{2001, 3};
  run(td, 62);
  EXPECT_FALSE(has(screen.text(), "trading day")) << screen.text();
  EXPECT_FALSE(has(udg.text(), "spcrsd.t1")) << udg.text();  // no trading-day keys either
  spcopt.spcbgn = Date{2001, 2};
  run(td, 62);
  const std::string w = "  \n WARNING: At least one visually significant trading day peak has been\n"
                        "          found in the estimated spectrum of the regARIMA residuals.\n";
  EXPECT_TRUE(has(screen.text(), w)) << screen.text();
  EXPECT_TRUE(has(out.text(), "          regARIMA model residuals (1 Trading Day peak(s))\n")) << out.text();
}

// Not printed: no WARNING, no summary, no plot, but the summary list
// receives the code, once however often the spectrum is made.
TEST_F(SpcRsd, PeaksOfATableNotPrintedStillListed) {
  tblflg.prttab[TBLSPR] = false;
  spcopt.spksw = true;
  run(seas, 120);
  run(seas, 120);
  EXPECT_EQ(screen.text(), "");
  EXPECT_EQ(out.text(), "");
  EXPECT_EQ(pkslst.pkseas.substr(0, 5), "rsd  ");
  EXPECT_EQ(pkslst.npkseas, 4);
  EXPECT_EQ(pkslst.npktd, 0);
  EXPECT_EQ(tukres.count, 1);  // the key asked for the Tukey spectrum; registered once
}

// The extended residuals of the module: their own files, key, WARNING
// text and Tukey slot, so that the regARIMA residuals keep theirs.
TEST_F(SpcRsd, ExtendedResidualsKeepASlotOfTheirOwn) {
  tblflg.prttab[99] = tblflg.savtab[99] = true;
  run(td, 120, 94);
  const double rsd1 = tukres.pseas[TKRSD][1];
  run(seas, 120, 99, true);
  run(seas, 120, 99, true);
  EXPECT_TRUE(has(screen.text(), "          in the estimated spectrum of the VORNE extended residuals.\n"));
  EXPECT_TRUE(has(out.text(), "          VORNE extended residuals (1 Seasonal peak(s))\n"));
  EXPECT_TRUE(has(out.text(), "      10*LOG(SPECTRUM) of the VORNE extended residuals\n"));
  EXPECT_TRUE(has(udg.text(), "\nspcextrsd.tukey.m:   120\n")) << udg.text();
  EXPECT_EQ(first_line((dir / "out.ser").string()), "Pos\tFrequency\t10*Log(Spectrum_ExtRsd)");
  EXPECT_EQ(first_line((dir / "out.ter").string()), "Pos\tFrequency\tTukey(Spectrum_ExtRsd)");
  ASSERT_EQ(tukres.count, 2);
  EXPECT_EQ(tukres.codes[1], 94);
  EXPECT_EQ(tukres.codes[2], 99);
  EXPECT_EQ(tukres.pseas[TKRSD][1], rsd1);
  EXPECT_GT(tukres.pseas[TKEXT][1], 0.99);
  EXPECT_LT(rsd1, 0.90);
}

TEST_F(SpcRsd, OtherPeriodsAndNoVariance) {
  tblflg.prttab[TBLSPR] = true;
  spcrsd(seas.data(), 60, Date{2001, 1}, 6, Date{2010, 6}, 94, false, 1, false);
  const std::string e = "  \n ERROR: Spectral plots currently can only be generated for monthly or\n"
                        "        quarterly time series.\n";
  EXPECT_TRUE(has(screen.text(), e)) << screen.text();
  EXPECT_TRUE(has(err.text(), e));
  std::vector<double> flat(121, 1.5);
  run(flat, 120);
  EXPECT_EQ(out.text(), "");
  EXPECT_EQ(udg.text(), "");
  EXPECT_EQ(tukres.count, 0);
}

}  // namespace
