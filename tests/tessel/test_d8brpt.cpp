// The D 8.B and D 9.A reports: the reach of a level shift by its size and
// the Henderson length, the marks of extreme values and regARIMA outliers
// with their key, key lines and save file, the break of long key lists,
// and the moving seasonality ratios by period.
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
#include "output/prtfix.h"
#include "platform/fmtio.h"
#include "records/adjopt.h"
#include "records/optrec.h"
#include "records/rgmodel.h"
#include "records/serspn.h"
#include "regarima/rgvars.h"
#include "tessel/d8brpt.h"

namespace {

using namespace hv;
namespace fs = std::filesystem;

// The coefficient of a level shift of v percent: 1/e^b = 1 + v/100.
double shift(double v) { return -std::log(1.0 + v / 100.0); }

TEST(D8bcls, ReachBySizeAndHendersonLength) {
  struct Case {
    double v;
    int hlen, k;
  };
  const Case cases[] = {
      {1.0, 23, 0},  {1.0, 5, 0},  {1.15, 23, 1}, {1.15, 9, 0},  {1.7, 13, 1},
      {1.7, 23, 2},  {1.95, 5, 1}, {1.95, 7, 1},  {2.5, 23, 3},  {2.5, 13, 2},
      {2.7, 9, 2},   {3.0, 23, 4}, {4.0, 13, 3},  {6.0, 23, 5},  {6.0, 13, 3},
      {6.0, 9, 2},   {6.0, 7, 1},  {6.0, 5, 1},   {40.0, 23, 5}, {1.4, 8, 1},  {1.85, 5, 0},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(d8bcls(shift(c.v), 0, c.hlen), c.k) << c.v << " " << c.hlen;
  }
  // A downward shift is measured by the same size; additive mode marks one.
  EXPECT_EQ(d8bcls(std::log(1.06), 0, 23), 5);
  for (double b : {0.0, 0.5, -3.0, 100.0}) EXPECT_EQ(d8bcls(b, 1, 23), 1);
}

// Every cell of the reach table as published: for each band of Henderson
// lengths (both ends of the band) and each column, a shift at the column's
// bound (inclusive) and one just above the previous bound.
TEST(D8bcls, EveryCellOfTheReachTable) {
  const double bound[11] = {1.1, 1.2, 1.3, 1.5, 1.8, 1.9, 2.0, 2.6, 2.9, 3.6, 5.5};
  struct Row {
    int hlo, hhi;
    int k[12];
  } rows[] = {
      {23, 101, {0, 1, 1, 1, 2, 2, 2, 3, 3, 4, 4, 5}},
      {13, 22, {0, 1, 1, 1, 1, 2, 2, 2, 2, 2, 3, 3}},
      {9, 12, {0, 0, 1, 1, 1, 1, 1, 1, 2, 2, 2, 2}},
      {7, 8, {0, 0, 0, 1, 1, 1, 1, 1, 1, 1, 1, 1}},
      {3, 5, {0, 0, 0, 0, 0, 0, 1, 1, 1, 1, 1, 1}},
  };
  for (const Row& r : rows) {
    for (int hlen : {r.hlo, r.hhi}) {
      for (int c = 0; c < 12; ++c) {
        const double lo = c == 0 ? 0.0 : bound[c - 1];
        const double hi = c == 11 ? 50.0 : bound[c];
        // Sizes just inside the column at both of its ends (the bound
        // itself belongs to the column, the previous bound to the one
        // before); the size is measured from the coefficient.
        for (double v : {lo + 1e-6, hi - (c == 11 ? 0.0 : 1e-9)})
          EXPECT_EQ(d8bcls(shift(v), 0, hlen), r.k[c]) << "hlen " << hlen << " v " << v;
      }
    }
  }
}

class D8b : public prtfix::PrintTest {
 protected:
  void SetUp() override {
    prtfix::PrintTest::SetUp();
    filpool = Filpool{};
    dir = fs::temp_directory_path() / ("halvo_d8brpt_" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);
    const std::string b = (dir / "out").string();
    fnames.outnm = b + std::string(PFILNM - b.size(), ' ');
    filpool.nout = static_cast<int>(b.size());
    iounit.udgunt = udg.unit();
    runctl.dglvl = 1;
    sermap.speriod = 12;
    sermap.yrpos1 = 1990;
    sermap.ybeg = Date{1990, 1};
    rgmdsc = Rgmdsc{};
    rgmnum.regcof.fill(DNOTST);
    rgefkd = Rgefkd{};
    adjopt.tslmod = 0;
    adjopt.hlenus = 13;
    serdsc.decpl = 1;
    x.fill(1.0);
    wt.fill(1.0);
  }
  void TearDown() override {
    fclose(-1);
    filpool = Filpool{};
    rgmdsc = Rgmdsc{};
    rgmnum = Rgmnum{};
    rgefkd = Rgefkd{};
    fs::remove_all(dir);
    prtfix::PrintTest::TearDown();
  }
  void layout(int sp) {
    bool ok = false;
    tfmts(sp, 1, 120.0, 80.0, 0, pgctl.wide, ok);
    ASSERT_TRUE(ok);
  }
  fs::path dir;
  std::array<double, PLEN + 1> x{}, wt{};
  hvtest::Capture udg{54};
};

// Three monthly years 1990 .. 1992 of ratios 1 + k/1000 at position k:
//   position 3 (1990.Mar) weight 0.5: "*";
//   position 5 (1990.May) weight 0, two after the LS of July: "*", "z", "-";
//   position 7 (1990.Jul) an AO and a 6 percent LS: "&" (count 4); with
//     a 13-term Henderson the LS marks 3 positions each side (4 5 6, 8 9 10);
//   position 14 (1991.Feb) weight 0.3 and an AO: "@" (count 3);
//   position 30 (1992.Jun) a TC, not removed before the adjustment: no mark.
TEST_F(D8b, MarksKeyLinesTableAndSaveFile) {
  layout(12);
  for (int k = 1; k <= 36; ++k) x[static_cast<std::size_t>(k)] = 1.0 + k / 1000.0;
  wt[3] = 0.5;
  wt[5] = 0.0;
  wt[14] = 0.3;
  adrgef(0.1, "AO1990.Jul", "AO1990.Jul", 13, false, false);
  adrgef(shift(6.0), "LS1990.Jul", "LS1990.Jul", 14, false, false);
  adrgef(0.2, "AO1991.Feb", "AO1991.Feb", 13, false, false);
  adrgef(0.2, "TC1992.Jun", "TC1992.Jun", 39, false, false);
  ASSERT_FALSE(runctl.errflg);
  rgefkd.rgao = 1;
  rgefkd.nao = 2;
  rgefkd.rgls = 1;
  rgefkd.rgnls = 1;
  rgefkd.rgtc = 0;
  rgefkd.ntc = 1;
  prtd8b(x.data(), wt.data(), 1, 36, 149, true, true, false, true);
  ASSERT_FALSE(runctl.errflg) << err.text();
  EXPECT_EQ(udg.text(),
            "d8b.01: none\n"
            "d8b.02: 1991@\n"
            "d8b.03: 1990*\n"
            "d8b.04: none\n"
            "d8b.05: 1990z-\n"
            "d8b.06: none\n"
            "d8b.07: 1990&\n"
            "d8b.08: none\n"
            "d8b.09: none\n"
            "d8b.10: none\n"
            "d8b.11: none\n"
            "d8b.12: none\n");
  std::string sav = prtfix::read_file((dir / "out.d8b").string());
  std::istringstream s(sav);
  std::vector<std::string> lines;
  for (std::string l; std::getline(s, l);) lines.push_back(l);
  ASSERT_EQ(lines.size(), 38u);
  EXPECT_EQ(lines[0], "date\ttseries.d8b\tExt&Otl_Label\tLS_Label");
  EXPECT_EQ(lines[1], "------\t-----------------------\t-\t-");
  const char* want[] = {" \t ", " \t ", "*\t ", " \t-", "*\t-", " \t-", "&\t ", " \t-",
                        " \t-", " \t-", " \t ", " \t "};
  for (int k = 1; k <= 12; ++k)
    EXPECT_EQ(lines[static_cast<std::size_t>(k + 1)],
              fmtstr("(i6)", 199000 + k) + "\t" + fmtstr("(sp,e22.15)", 1.0 + k / 1000.0) +
                  "\t" + want[k - 1])
        << k;
  EXPECT_EQ(lines[15].substr(0, 7), "199102\t");
  EXPECT_EQ(lines[15].substr(lines[15].size() - 3), "@\t ");
  // Checked line by line against the layout: the page heading and the
  // title block of table 149; the monthly flagged template of 80 columns
  // (year in columns 3-6, six cells of nine columns a line: the ratio
  // times 100 with one decimal in eight columns, then the mark); the
  // symbols at 1990.Mar "*", 1990.May "*", 1990.Jul "&", 1991.Feb "@" and
  // none elsewhere (the "-" goes to the save file and the keys); a line
  // of one blank after every year; the key after a blank line with only
  // the used symbols in the order * # @ &, the level-shift line, and a
  // closing line of one blank.
  prtfix::expect_golden(out.text(), "d8b_monthly.txt", "tessel");
}

TEST_F(D8b, NoMarksAndTheCompactLayout) {
  layout(4);
  sermap.speriod = 4;
  pgctl.rflag = true;
  prtd8b(x.data(), wt.data(), 2, 12, 149, true, false, false, true);
  EXPECT_EQ(udg.text(), "d8b.02: none\nd8b.03: none\nd8b.04: none\nd8b.01: none\n");
  std::string t = out.text();
  const std::string tail = "\n  No extreme values or regARIMA outliers.\n";
  ASSERT_GE(t.size(), tail.size());
  EXPECT_EQ(t.substr(t.size() - tail.size()), tail);
  EXPECT_EQ(t.find("Key to symbols"), std::string::npos);
  EXPECT_FALSE(fs::exists(dir / "out.d8b"));
}

// Additive mode: the LS marks one position each side whatever its size; a
// ramp marks its start and every position to its end with "#"; outliers
// of kinds not removed before the adjustment mark nothing.
TEST_F(D8b, AdditiveLevelShiftAndRamp) {
  adjopt.tslmod = 1;
  adrgef(0.001, "LS1990.Jun", "LS1990.Jun", 14, false, false);
  adrgef(1.0, "rp1991.Mar-1991.Jun", "rp1991.Mar-1991.Jun", 15, false, false);
  adrgef(1.0, "AO1990.Feb", "AO1990.Feb", 13, false, false);
  ASSERT_FALSE(runctl.errflg);
  rgefkd.rgls = 1;
  rgefkd.rgnls = 2;
  rgefkd.rgnrmp = 1;
  rgefkd.nao = 1;  // AO effects kept in the series: rgao stays 0
  prtd8b(x.data(), wt.data(), 1, 24, 149, false, false, false, true);
  EXPECT_EQ(udg.text(),
            "d8b.01: none\nd8b.02: none\nd8b.03: 1991#\nd8b.04: 1991#\nd8b.05: 1991#\n"
            "d8b.06: 1990# 1991#\nd8b.07: none\nd8b.08: none\nd8b.09: none\nd8b.10: none\n"
            "d8b.11: none\nd8b.12: none\n");
  EXPECT_EQ(out.text(), "");
}

// 85 monthly years with every January an extreme value: the January list
// of 85 entries of 5 characters (509 in all) is written whole over two
// lines, breaking before an entry that would pass PD8BLN characters.
TEST_F(D8b, LongKeyListsGoOnContinuationLines) {
  sermap.yrpos1 = 1900;
  sermap.ybeg = Date{1900, 1};
  for (int y = 0; y < 85; ++y) wt[static_cast<std::size_t>(1 + 12 * y)] = 0.5;
  prtd8b(x.data(), wt.data(), 1, 85 * 12, 149, false, false, false, true);
  std::istringstream s(udg.text());
  std::vector<std::string> lines;
  for (std::string l; std::getline(s, l);) lines.push_back(l);
  ASSERT_EQ(lines.size(), 13u);
  ASSERT_EQ(lines[0].rfind("d8b.01: ", 0), 0u);
  ASSERT_EQ(lines[1].rfind("d8b.01c: ", 0), 0u);
  std::string all = lines[0].substr(8) + " " + lines[1].substr(9);
  std::string want;
  for (int y = 1900; y < 1985; ++y) want += (y > 1900 ? " " : "") + std::to_string(y) + "*";
  EXPECT_EQ(all, want);
  EXPECT_LE(lines[0].size() - 8, static_cast<std::size_t>(PD8BLN));
  EXPECT_GT(lines[0].size() - 8 + 6, static_cast<std::size_t>(PD8BLN));  // the next entry would not fit
  EXPECT_EQ(lines[2], "d8b.02: none");
}

TEST_F(D8b, AnOutlierNameThatCannotBeReadEndsTheRun) {
  rgmdsc.nb = 1;
  rgmdsc.ncolnm = 1;
  rgmdsc.ncxy = 2;
  rgmdsc.coltyp[1] = 13;
  rgmdsc.colchr.replace(0, 8, "AOsoon!!");
  rgmdsc.colptr[1] = 9;
  rgefkd.rgao = 1;
  rgefkd.nao = 1;
  prtd8b(x.data(), wt.data(), 1, 24, 149, true, false, false, true);
  EXPECT_TRUE(runctl.errflg);
  EXPECT_EQ(out.text(), "");
  EXPECT_EQ(udg.text(), "");
}

TEST_F(D8b, NothingPrintedOrSavedInASilentRerun) {
  wt[2] = 0.0;
  runctl.auxpas = true;
  prtd8b(x.data(), wt.data(), 1, 24, 149, true, true, true, true);
  EXPECT_EQ(out.text(), "");
  EXPECT_FALSE(fs::exists(dir / "out.d8b"));
}

class D9a : public D8b {
 protected:
  void fill(int sp) {
    sermap.speriod = sp;
    for (int j = 1; j <= sp; ++j) {
      adjrea.msrtab[static_cast<std::size_t>(j)] = 0.5 + j / 100.0;
      adjrea.msrtab[static_cast<std::size_t>(sp + j)] = 0.25 + j / 1000.0;
      adjrea.msrtab[static_cast<std::size_t>(2 * sp + j)] = (0.5 + j / 100.0) / (0.25 + j / 1000.0);
    }
  }
};

TEST_F(D9a, KeysInE17) {
  fill(4);
  prtd9a(false);
  std::string want;
  for (int j = 1; j <= 4; ++j)
    want += fmtstr("('d9a.',i2.2,':',3(1x,E17.10))", j, 0.5 + j / 100.0, 0.25 + j / 1000.0,
                   (0.5 + j / 100.0) / (0.25 + j / 1000.0)) +
            "\n";
  EXPECT_EQ(udg.text(), want);
  EXPECT_EQ(udg.text().substr(0, 25), "d9a.01:  0.5100000000E+00");
  EXPECT_EQ(out.text(), "");
  runctl.auxpas = true;
  prtd9a(true);
  EXPECT_EQ(udg.text(), want);
}

// Checked line by line: the dash-framed heads of the period columns of
// the run's layout (quarterly: one block of 1st .. 4th; monthly in 80
// columns: two blocks of six months), the rows "  I  ", "  S  ", "RATIO"
// with three decimals in the column width, each block closed by the
// three empty lines of "(//)".
TEST_F(D9a, QuarterlyOneBlock) {
  runctl.dglvl = 0;
  layout(4);
  fill(4);
  prtd9a(true);
  prtfix::expect_golden(out.text(), "d9a_quarterly.txt", "tessel");
}

TEST_F(D9a, MonthlyBlocks) {
  runctl.dglvl = 0;
  layout(12);
  fill(12);
  prtd9a(true);
  prtfix::expect_golden(out.text(), "d9a_monthly.txt", "tessel");
}

}  // namespace
