// Table save files, the graphics index and the listing of save requests.
// The expected lines are written out here from the layout of a save file:
// "date", TAB, the series name, "." and the 3-character extension; six
// dashes, TAB and 23 dashes; then the date (year * 100 + period, or the
// year) TAB and the value in the save number format (sign, 0, point, prec
// digits and a 4-character exponent).
#include <gtest/gtest.h>

#include <unistd.h>

#include <array>
#include <filesystem>
#include <fstream>
#include <string>

#include "capture.h"
#include "prtfix.h"
#include "platform/fmtio.h"
#include "core/filpool.h"
#include "output/savtbl.h"

namespace {

using namespace hv;
namespace fs = std::filesystem;

class Save : public ::testing::Test {
 protected:
  void SetUp() override {
    prtfix::reset_records();
    filpool = Filpool{};  // a fresh pool: the first file gets unit 11
    dir = fs::temp_directory_path() / ("halvo_sav_" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);
    base((dir / "out").string(), false);
    base((dir / "g").string(), true);
    iounit.errunt = err.unit();
    filpool.scrunt = err.unit();
    iounit.grfunt = gmt.unit();
    sermap.ybeg = Date{1990, 1};
    sermap.speriod = 12;
    x.fill(0.0);
  }
  void TearDown() override {
    fclose(-1);
    filpool = Filpool{};
    prtfix::reset_records();
    fs::remove_all(dir);
  }
  void base(const std::string& b, bool graphics) {
    std::string& s = graphics ? fnames.gbase : fnames.outnm;
    s = b + std::string(PFILNM - b.size(), ' ');
    (graphics ? filpool.ngbase : filpool.nout) = static_cast<int>(b.size());
  }
  std::string file(const std::string& name) { return prtfix::read_file((dir / name).string()); }
  static void precision(int prec) {
    savfmt.prec = prec;
    savfmt.width = prec <= 14 ? prec + 7 : 22;
    savfmt.fmt = fmtstr("('(sp,e',i2.2,'.',i2.2,')')", savfmt.width, prec);
  }
  fs::path dir;
  hvtest::Capture err{45};
  hvtest::Capture gmt{46};
  std::array<double, PLEN + 1> x{};
};

const std::string HEAD2 = "------\t-----------------------\n";

TEST_F(Save, MonthlyTableFullPrecision) {
  x[1] = 1.0;
  x[2] = -0.5;
  x[3] = 123.456;
  x[4] = 1e-101;  // below 1e-100: written as zero
  x[5] = 0.1234567890123456;
  savser(x.data(), 1, 5, 157, false, false);
  ASSERT_FALSE(runctl.errflg);
  EXPECT_EQ(file("out.d10"), "date\ttseries.d10\n" + HEAD2 +
                                 "199001\t+0.100000000000000E+01\n"
                                 "199002\t-0.500000000000000E+00\n"
                                 "199003\t+0.123456000000000E+03\n"
                                 "199004\t+0.000000000000000E+00\n"
                                 "199005\t+0.123456789012346E+00\n");
  EXPECT_EQ(filpool.nopen, 1);  // closed again
  EXPECT_EQ(gmt.text(), "");
}

// saveprecision 5: twelve columns, the format holding 05.
TEST_F(Save, FivePrecisionQuarterlyFromLaterPosition) {
  precision(5);
  EXPECT_EQ(savfmt.fmt, "(sp,e12.05)");
  sermap.speriod = 4;
  sermap.ybeg = Date{1990, 1};
  x[6] = 2.5;
  x[7] = -1234.5678;
  savser(x.data(), 6, 7, 157, false, false);
  EXPECT_EQ(file("out.d10"), "date\ttseries.d10\n" + HEAD2 +
                                 "199102\t+0.25000E+01\n"
                                 "199103\t-0.12346E+04\n");
}

// Lines around the bound of the date digits a line takes: seven digits
// (year 99999 and its period) still leave the 22 columns of a value in
// the 30-character line, eight do not, and the value is refused with the
// field and the room it had; a save format of
// another form than the reader's (a 22-column field holding 10 digits)
// is written field by field as it says.  Expected lines written out by
// hand from the layout.
TEST_F(Save, DateDigitsAtTheBoundAndAFormatOfAnotherForm) {
  x[1] = 1.0;
  x[2] = -2.5;
  savtbl(157, Date{99999, 11}, 1, 2, 12, x.data(), "abc", 3, false);
  ASSERT_FALSE(runctl.errflg);
  EXPECT_EQ(file("out.d10"), "date\tabc.d10\n" + HEAD2 +
                                 "9999911\t+0.100000000000000E+01\n"
                                 "9999912\t-0.250000000000000E+01\n");
  // The second value's date has eight digits.
  runctl.errflg = false;
  savtbl(158, Date{99999, 12}, 1, 2, 12, x.data(), "abc", 3, false);
  EXPECT_TRUE(runctl.errflg);
  EXPECT_NE(err.text().find(" ERROR: Cannot write -0.250000000000000E+01 in  21 spaces."),
            std::string::npos)
      << err.text();
  runctl.errflg = false;
  savfmt.fmt = "(sp,e22.10)";
  savtbl(157, Date{2000, 12}, 1, 2, 12, x.data(), "abc", 3, false);
  ASSERT_FALSE(runctl.errflg);
  EXPECT_EQ(file("out.d10"), "date\tabc.d10\n" + HEAD2 +
                                 "200012\t     +0.1000000000E+01\n"
                                 "200101\t     -0.2500000000E+01\n");
}

// The dates of the lines are those of begdate advanced by i - 1 periods:
// quarterly from position 2 of a span opening in the third quarter, over
// two year ends; monthly from a begdate of period 0, the December before.
TEST_F(Save, DatesStepOverYearEnds) {
  const std::string zero = "\t+0.000000000000000E+00\n";
  savtbl(157, Date{1990, 3}, 2, 9, 4, x.data(), "abc", 3, false);
  ASSERT_FALSE(runctl.errflg);
  EXPECT_EQ(file("out.d10"), "date\tabc.d10\n" + HEAD2 + "199004" + zero + "199101" + zero +
                                 "199102" + zero + "199103" + zero + "199104" + zero + "199201" +
                                 zero + "199202" + zero + "199203" + zero);
  savtbl(157, Date{1990, 0}, 1, 2, 12, x.data(), "abc", 3, false);
  ASSERT_FALSE(runctl.errflg);
  EXPECT_EQ(file("out.d10"), "date\tabc.d10\n" + HEAD2 + "198912" + zero + "199001" + zero);
}

// A two-letter code: the file name ends in ".a1", line 1 keeps the blank.
// One period a year: the year alone.  Percentages: 100 times the values,
// the series unchanged.
TEST_F(Save, TwoLetterCodeAnnualAndPercent) {
  sermap.speriod = 1;
  sermap.ybeg = Date{1990, 0};
  x[1] = 0.25;
  x[2] = 1.5;
  savser(x.data(), 1, 2, 2, false, true);
  EXPECT_EQ(file("out.a1"), "date\ttseries.a1 \n" + HEAD2 +
                                "1990\t+0.250000000000000E+02\n"
                                "1991\t+0.150000000000000E+03\n");
  EXPECT_DOUBLE_EQ(x[1], 0.25);
  EXPECT_FALSE(fs::exists(dir / "out.a1 "));
}

TEST_F(Save, SilentPassSavesOnlyDirectCalls) {
  x[1] = 1.0;
  runctl.auxpas = true;
  savser(x.data(), 1, 1, 157, false, false);
  EXPECT_FALSE(fs::exists(dir / "out.d10"));
  savtbl(157, Date{2000, 12}, 1, 1, 12, x.data(), "abc", 3, false);
  EXPECT_EQ(file("out.d10"), "date\tabc.d10\n" + HEAD2 + "200012\t+0.100000000000000E+01\n");
}

// Graphics saves go to the graphics base, with an index line: the graphics
// name and, from column 12, the file name; a table without a graphics
// name leaves the first field blank.
TEST_F(Save, GraphicsIndex) {
  x[1] = 1.0;
  savser(x.data(), 1, 1, 157, true, false);
  savser(x.data(), 1, 1, 158, true, false);
  std::string g = (dir / "g").string();
  EXPECT_EQ(gmt.text(), "sf         " + g + ".d10\n" + "           " + g + ".psf\n");
  EXPECT_TRUE(fs::exists(dir / "g.d10"));
  EXPECT_TRUE(fs::exists(dir / "g.psf"));
}

TEST_F(Save, ListingOfRequests) {
  hvtest::Capture lst(47);
  edtsto.srqunt = lst.unit();
  edtsto.srqhdr = true;
  { std::ofstream touch(dir / "out.d11"); }
  int fh = 0;
  bool lok = false;
  opnfil(false, false, 157, fh, lok);
  EXPECT_TRUE(lok);
  EXPECT_FALSE(edtsto.srqexs);
  opnfil(false, false, 164, fh, lok);
  EXPECT_FALSE(lok);
  EXPECT_TRUE(edtsto.srqexs);
  std::string o = (dir / "out").string();
  EXPECT_EQ(lst.text(), "\n FILE SAVE REQUESTS (* indicates file exists and will be overwritten)\n"
                        "  " + o + ".d10  final seasonal factors\n"
                        "  " + o + ".d11* final seasonally adjusted data\n");
  // Without a listing unit only the existence is recorded.
  edtsto.srqunt = 0;
  lok = true;
  opnfil(false, false, 2, fh, lok);
  EXPECT_TRUE(lok);
  EXPECT_FALSE(edtsto.srqexs);
}

TEST_F(Save, UnopenableFileAborts) {
  base((dir / "missing" / "out").string(), false);
  x[1] = 1.0;
  savser(x.data(), 1, 1, 157, false, false);
  EXPECT_TRUE(runctl.errflg);
  EXPECT_NE(err.text().find("ERROR: Unable to open"), std::string::npos) << err.text();
}

// A save file that cannot take its lines is named when it is closed and
// makes the specification count as failed.
TEST_F(Save, AFileThatCannotBeWrittenIsReported) {
  if (!fs::exists("/dev/full")) GTEST_SKIP();
  fs::create_symlink("/dev/full", dir / "out.d10");
  filpool.wrfail = false;
  x[1] = 1.0;
  savser(x.data(), 1, 1, 157, false, false);
  EXPECT_TRUE(filpool.wrfail);
  EXPECT_NE(err.text().find(" ERROR: Unable to write all of " + (dir / "out.d10").string() +
                            "; the file is incomplete."),
            std::string::npos)
      << err.text();
  filpool.wrfail = false;
}

}  // namespace
