// The D 8.B save file.  The expected lines are written out from its
// layout: "date", TAB, the series name with "." and "d8b", TAB,
// "Ext&Otl_Label", TAB, "LS_Label"; 6, 23, 1 and 1 dashes separated by
// TABs; then the date (year * 100 + period, or the year of an annual
// series), TAB, the value in the save number format, TAB, the first and
// TAB, the second label character.
#include <gtest/gtest.h>
#include <unistd.h>

#include <array>
#include <filesystem>
#include <string>

#include "capture.h"
#include "core/filpool.h"
#include "core/runrec.h"
#include "output/prtfix.h"
#include "records/serspn.h"
#include "results/savd8b.h"

namespace {

using namespace hv;
namespace fs = std::filesystem;

class Savd8b : public ::testing::Test {
 protected:
  void SetUp() override {
    prtfix::reset_records();
    filpool = Filpool{};
    dir = fs::temp_directory_path() / ("halvo_d8b_" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);
    base(fnames.outnm, filpool.nout, (dir / "out").string());
    base(fnames.gbase, filpool.ngbase, (dir / "g").string());
    iounit.errunt = err.unit();
    filpool.scrunt = err.unit();
    iounit.grfunt = gmt.unit();
    for (auto& l : lab) l = {' ', ' '};
  }
  void TearDown() override {
    fclose(-1);
    filpool = Filpool{};
    prtfix::reset_records();
    fs::remove_all(dir);
  }
  static void base(std::string& s, int& n, const std::string& b) {
    s = b + std::string(PFILNM - b.size(), ' ');
    n = static_cast<int>(b.size());
  }
  std::string file(const std::string& name) { return prtfix::read_file((dir / name).string()); }
  fs::path dir;
  std::array<double, PLEN + 1> x{};
  std::array<std::array<char, 2>, PLEN + 1> lab{};
  hvtest::Capture err{60};
  hvtest::Capture gmt{61};
};

TEST_F(Savd8b, MonthlyRowsWithLabels) {
  x[11] = 1.5;
  x[12] = -0.25;
  x[13] = 100.0;
  lab[11] = {'*', ' '};
  lab[12] = {'@', '-'};
  savd8b(149, Date{1990, 1}, 11, 13, 12, x.data(), lab.data(), "tseries", 7, false);
  EXPECT_FALSE(runctl.errflg);
  EXPECT_EQ(file("out.d8b"),
            "date\ttseries.d8b\tExt&Otl_Label\tLS_Label\n"
            "------\t-----------------------\t-\t-\n"
            "199011\t+0.150000000000000E+01\t*\t \n"
            "199012\t-0.250000000000000E+00\t@\t-\n"
            "199101\t+0.100000000000000E+03\t \t \n");
}

TEST_F(Savd8b, AnnualRowsAndTheGraphicsDirectory) {
  x[1] = 2.0;
  savd8b(149, Date{1990, 1}, 1, 1, 1, x.data(), lab.data(), "tseries", 7, true);
  EXPECT_EQ(file("g.d8b"),
            "date\ttseries.d8b\tExt&Otl_Label\tLS_Label\n"
            "------\t-----------------------\t-\t-\n"
            "1990\t+0.200000000000000E+01\t \t \n");
  EXPECT_NE(gmt.text().find("g.d8b"), std::string::npos);
}

TEST_F(Savd8b, AFileThatCannotBeOpenedEndsTheRun) {
  base(fnames.outnm, filpool.nout, (dir / "missing" / "out").string());
  savd8b(149, Date{1990, 1}, 1, 2, 12, x.data(), lab.data(), "tseries", 7, false);
  EXPECT_TRUE(runctl.errflg);
}

}  // namespace
