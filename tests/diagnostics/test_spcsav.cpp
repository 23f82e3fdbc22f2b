// Spectrum save files and summary keys, read back line by line.  The
// expected lines are written out here from the layout: "Pos", TAB,
// "Frequency", TAB, the label; 3, 23 and 23 dashes; then the position
// from 0, TAB, the frequency and TAB and the value in the save number
// format (sign, 0, point, 15 digits, the exponent).  The keys are
// "name.key: " with the values in e20.10 or f6.1.
#include <gtest/gtest.h>

#include <unistd.h>

#include <array>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "capture.h"
#include "output/prtfix.h"
#include "diagnostics/spcest.h"
#include "diagnostics/spcpks.h"
#include "diagnostics/spcsav.h"
#include "hvlimits.h"
#include "core/filpool.h"
#include "core/runrec.h"
#include "records/spcgrd.h"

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

class SpcSave : public ::testing::Test {
 protected:
  void SetUp() override {
    prtfix::reset_records();
    filpool = Filpool{};
    dir = fs::temp_directory_path() / ("halvo_spc_" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);
    base((dir / "out").string(), false);
    base((dir / "g").string(), true);
    iounit.errunt = err.unit();
    filpool.scrunt = err.unit();
    iounit.grfunt = gmt.unit();
  }
  void TearDown() override {
    fclose(-1);
    filpool = Filpool{};
    prtfix::reset_records();
    spcgrd = Spcgrd{};
    fs::remove_all(dir);
  }
  static void base(const std::string& b, bool graphics) {
    std::string& s = graphics ? fnames.gbase : fnames.outnm;
    s = b + std::string(PFILNM - b.size(), ' ');
    (graphics ? filpool.ngbase : filpool.nout) = static_cast<int>(b.size());
  }
  std::vector<std::string> file(const std::string& name) {
    return lines(prtfix::read_file((dir / name).string()));
  }
  fs::path dir;
  hvtest::Capture err{42};
  hvtest::Capture gmt{43};
};

const std::string DASHES = "---\t" + std::string(23, '-') + "\t" + std::string(23, '-');

TEST_F(SpcSave, SpectrumOfSixtyOneFrequencies) {
  std::array<double, 62> f{}, s{};
  for (int k = 0; k <= 60; ++k) {
    f[k + 1] = k / 120.0;
    s[k + 1] = k + 1.0;
  }
  s[2] = -0.125;
  savspp(93, s.data(), f.data(), 61, "10*Log(Spectrum_AdjOri)", false);
  ASSERT_FALSE(runctl.errflg);
  std::vector<std::string> l = file("out.sp0");
  ASSERT_EQ(l.size(), 63u);
  EXPECT_EQ(l[0], "Pos\tFrequency\t10*Log(Spectrum_AdjOri)");
  EXPECT_EQ(l[1], DASHES);
  EXPECT_EQ(l[2], "0\t+0.000000000000000E+00\t+0.100000000000000E+01");
  EXPECT_EQ(l[3], "1\t+0.833333333333333E-02\t-0.125000000000000E+00");
  EXPECT_EQ(l[62], "60\t+0.500000000000000E+00\t+0.610000000000000E+02");
  for (int i = 0; i <= 60; ++i)
    EXPECT_EQ(l[static_cast<std::size_t>(i + 2)].rfind(std::to_string(i) + "\t", 0), 0u) << i;
  EXPECT_EQ(filpool.nopen, 1);  // closed again
  EXPECT_EQ(gmt.text(), "");
  // The graphics copy goes to the graphics base, with its index line.
  savspp(94, s.data(), f.data(), 2, "Spectrum_Rsd", true);
  EXPECT_EQ(file("g.spr").size(), 4u);
  EXPECT_NE(gmt.text().find((dir / "g").string() + ".spr"), std::string::npos);
}

// The full grid of the default settings: 67 lines, the trading-day
// frequencies among them.
TEST_F(SpcSave, FullGrid) {
  spcidx(1, false);
  spcfrq(1, false, false);
  std::array<double, 77> s{};
  savspp(95, s.data(), spcgrd.allfrq.data(), spcgrd.nspecfreq, "Spectrum_SA", false);
  std::vector<std::string> l = file("out.sp1");
  ASSERT_EQ(l.size(), 69u);
  EXPECT_EQ(l[45], "43\t+0.348200000000000E+00\t+0.000000000000000E+00");
  EXPECT_EQ(l[68].substr(0, 3), "66\t");
}

TEST_F(SpcSave, TukeySpectrumLineCounts) {
  std::array<double, PTKYSP + 1> s{};
  for (int j = 1; j <= PTKYSP; ++j) s[j] = 2.0;
  struct Case {
    int t, m;
    const char* file;
    std::size_t data;
    const char* line1;
  };
  const std::array<Case, 3> cases{{
      {103, 112, "out.st0", 57, "1\t+0.892857182770967E-02\t+0.200000000000000E+01"},
      {105, 79, "out.st1", 40, "1\t+0.126582281664014E-01\t+0.200000000000000E+01"},
      {106, 120, "out.st2", 61, "1\t+0.833333376795053E-02\t+0.200000000000000E+01"},
  }};
  for (const Case& c : cases) {
    savstp(c.t, s.data(), c.m, "Tukey(Spectrum_Ori)", false, false);
    ASSERT_FALSE(runctl.errflg);
    std::vector<std::string> l = file(c.file);
    ASSERT_EQ(l.size(), c.data + 2) << c.m;
    EXPECT_EQ(l[0], "Pos\tFrequency\tTukey(Spectrum_Ori)");
    EXPECT_EQ(l[1], DASHES);
    EXPECT_EQ(l[2], "0\t+0.000000000000000E+00\t+0.200000000000000E+01");
    EXPECT_EQ(l[3], c.line1) << c.m;
  }
  // 39/79 with the digits of its single-precision value, 0.4936708807945251.
  EXPECT_EQ(file("out.st1")[41], "39\t+0.493670880794525E+00\t+0.200000000000000E+01");
}

// In decibels a negative value is written as the decibel value of its
// magnitude: 10 log10 2.5 = 3.979400086720376.
TEST_F(SpcSave, TukeyDecibelsOfTheMagnitude) {
  std::array<double, PTKYSP + 1> s{};
  s.fill(1.0);
  s[2] = -2.5;
  savstp(104, s.data(), 44, "Tukey(Spectrum_Rsd)", true, false);
  std::vector<std::string> l = file("out.str");
  ASSERT_EQ(l.size(), 25u);  // k = 0 .. 22
  EXPECT_EQ(l[2], "0\t+0.000000000000000E+00\t+0.000000000000000E+00");
  EXPECT_EQ(l[3].substr(l[3].rfind('\t') + 1), "+0.397940008672038E+01");
  // A window length below -1 writes the head lines only.
  savstp(104, s.data(), -2, "Tukey(Spectrum_Rsd)", true, false);
  EXPECT_EQ(file("out.str").size(), 2u);
}

// A save file that cannot be opened ends the specification.
TEST_F(SpcSave, OpenFailureAborts) {
  base((dir / "missing" / "out").string(), false);
  std::array<double, 3> s{}, f{};
  savspp(93, s.data(), f.data(), 2, "Spectrum", false);
  EXPECT_TRUE(runctl.errflg);
  runctl.errflg = false;
  savstp(103, s.data(), 44, "Tukey(Spectrum)", false, false);
  EXPECT_TRUE(runctl.errflg);
  EXPECT_FALSE(fs::exists(dir / "missing"));
}

class SpcKeys : public ::testing::Test {
 protected:
  void SetUp() override {
    spcidx(1, false);
    spcfrq(1, false, false);
    iounit.udgunt = udg.unit();
  }
  void TearDown() override {
    iounit.udgunt = 0;
    spcgrd = Spcgrd{};
  }
  void peak(int kind, int cmpsta, bool tdcheck) {
    const Spcgrd& g = spcgrd;
    svpeak(s61.data(), sall.data(), kind, cmpsta, g.tdidx.data(), g.tdlow.data(), g.tdupp.data(),
           g.ntdfreq, g.sidx.data(), g.slow.data(), g.supp.data(), g.nsfreq, false, true, tdcheck);
  }
  hvtest::Capture udg{44};
  std::array<double, 62> s61{};
  std::array<double, 77> sall{};
};

// Display values 0 with one 52: median 0, range 52, a star of 1.  Full
// grid: -1 with t1 = 5 over neighbours 2 and 1 (height 3), s1 = 52 over 4
// (48, the display maximum), s2 = -0.5 over -1 (0.5, not above the
// median: no "+", not dominant).
TEST_F(SpcKeys, KeysInOrder) {
  s61[2] = 52.0;
  sall.fill(-1.0);
  const Spcgrd& g = spcgrd;
  sall[g.tdidx[1]] = 5.0;
  sall[g.tdlow[1]] = 2.0;
  sall[g.tdupp[1]] = 1.0;
  sall[g.sidx[1]] = 52.0;
  sall[g.slow[1]] = sall[g.supp[1]] = 4.0;
  sall[g.sidx[2]] = -0.5;
  peak(1, 0, true);
  EXPECT_EQ(udg.text(),
            "spcori.median:     0.0000000000E+00\n"
            "spcori.range:     0.5200000000E+02\n"
            "spcori.t1:    3.0 +\n"
            "spcori.t2: nopeak\n"
            "spcori.t.dom: t1\n"
            "spcori.s1:   48.0 +\n"
            "spcori.s2:    0.5  \n"
            "spcori.s3: nopeak\n"
            "spcori.s4: nopeak\n"
            "spcori.s5: nopeak\n"
            "spcori.s.dom: s1\n"
            "spcori.dom: s1\n");
}

// Without the trading-day group; two equal qualifying peaks: the first is
// dominant; the indirect name.  The trading-day peak left out cannot be
// dominant, and a seasonal peak below the display maximum gives "no".
TEST_F(SpcKeys, SeasonalOnlyTiesAndIndirectName) {
  s61[2] = 52.0;
  sall.fill(-1.0);
  const Spcgrd& g = spcgrd;
  sall[g.tdidx[1]] = 60.0;
  for (int k : {3, 4}) {
    sall[g.sidx[k]] = 20.0;
    sall[g.slow[k]] = sall[g.supp[k]] = 0.0;
  }
  peak(3, 4, false);
  EXPECT_EQ(udg.text(),
            "spcindirr.median:     0.0000000000E+00\n"
            "spcindirr.range:     0.5200000000E+02\n"
            "spcindirr.s1: nopeak\n"
            "spcindirr.s2: nopeak\n"
            "spcindirr.s3:   20.0 +\n"
            "spcindirr.s4:   20.0 +\n"
            "spcindirr.s5: nopeak\n"
            "spcindirr.s.dom: s3\n"
            "spcindirr.dom: no\n");
}

TEST_F(SpcKeys, SmpeakResult) {
  const Spcgrd& g = spcgrd;
  sall.fill(1.0);
  EXPECT_EQ(smpeak(sall.data(), 1, g.sidx.data(), g.slow.data(), g.supp.data(), 5, 1.0, 0.0, 0,
                   "spcsa"),
            NOTSET);
  sall[g.sidx[2]] = 3.0;
  sall[g.sidx[4]] = 4.0;
  EXPECT_EQ(smpeak(sall.data(), 1, g.sidx.data(), g.slow.data(), g.supp.data(), 5, 1.0, 0.0, 0,
                   "spcsa"),
            g.sidx[4]);
  // Above its neighbours but not above the median: written, never dominant.
  EXPECT_EQ(smpeak(sall.data(), 1, g.sidx.data(), g.slow.data(), g.supp.data(), 5, 1.0, 5.0, 0,
                   "spcsa"),
            NOTSET);
}

}  // namespace
