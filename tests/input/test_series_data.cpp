// The data-file dispatcher and its readers, on small files written for
// each case: what is read, the dates and periods found, the zero trimming,
// the limits and the messages.
#include <gtest/gtest.h>

#include <array>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "capture.h"
#include "hvlimits.h"
#include "input/gtdata.h"
#include "records/serdsc.h"
#include "core/dates.h"
#include "core/filpool.h"
#include "core/runrec.h"

namespace {

class DataTest : public ::testing::Test {
 protected:
  void SetUp() override {
    hv::inirun();
    hv::filpool.scrunt = screen.unit();
    hv::iounit.errunt = err.unit();
    hv::serdsc = hv::Serdsc{};
    dir_ = std::filesystem::temp_directory_path() /
           ("halvo_dat_" + std::to_string(::getpid()) + "_" + std::to_string(serial_++));
    std::filesystem::create_directories(dir_);
  }
  void TearDown() override {
    hv::fclose(-1);
    std::error_code ec;
    std::filesystem::remove_all(dir_, ec);
    hv::inirun();
  }

  // Read `text` as a data file with the format fmt (empty: none).
  void read(const std::string& text, const std::string& fmt, int nmax = 100, int zrmode = 2) {
    const std::string path = (dir_ / "x.dat").string();
    {
      std::ofstream f(path, std::ios::binary);
      f << text;
    }
    x.assign(static_cast<std::size_t>(nmax) + 1, 0.0);
    scrmark_ = screen.text().size();
    errmark_ = err.text().size();
    bool lok2 = true;
    hv::gtfldt(nmax, path, !fmt.empty(), fmt, zrmode, x.data(), nobs, lper, sp, lname, sname,
               nsname, ltitle, title, ntitle, ndec, lstart, start, 1, spnbeg, spnend, false, lok,
               lok2);
    EXPECT_EQ(lok2, lok);
  }
  // What the last read wrote on the screen and in the error file.
  std::string both() { return screen.text().substr(scrmark_) + "|" + err.text().substr(errmark_); }
  bool said(const std::string& piece) {
    return screen.text().substr(scrmark_).find(piece) != std::string::npos &&
           err.text().substr(errmark_).find(piece) != std::string::npos;
  }

  hvtest::Capture screen{40};
  hvtest::Capture err{41};
  std::vector<double> x;
  int nobs = -1;
  bool lper = true, lname = true, ltitle = true, lstart = false, lok = false;
  int sp = 12, nsname = 4, ntitle = 0, ndec = 0;
  std::string sname = "SERA" + std::string(60, ' ');
  std::string title = std::string(79, ' ');
  hv::Date start{1, 1}, spnbeg{}, spnend{};

 private:
  std::filesystem::path dir_;
  std::size_t scrmark_ = 0, errmark_ = 0;
  static inline int serial_ = 0;
};

// 1r records (12f6.d,i2,a6) of the series name for the given years.
std::string rec1r(const std::string& name6, int yy, const std::array<double, 12>& v, int dec = 1) {
  std::string s;
  char buf[16];
  for (double d : v) {
    std::snprintf(buf, sizeof buf, "%6.*f", dec, d);
    s += buf;
  }
  std::snprintf(buf, sizeof buf, "%02d", yy);
  return s + buf + name6 + "\n";
}

std::array<double, 12> months(double base) {
  std::array<double, 12> a{};
  for (int i = 0; i < 12; ++i) a[static_cast<std::size_t>(i)] = base + i;
  return a;
}

TEST_F(DataTest, FreeFormat) {
  // Blanks, commas and line ends separate values; a -999 at the end is not
  // counted; beyond nmax the values are dropped without a message.
  read("1 2,3\n4 -999\n", "free");
  EXPECT_TRUE(lok);
  EXPECT_EQ(nobs, 4);
  EXPECT_DOUBLE_EQ(x[4], 4.0);
  read("1 2 3 4 5 6 7\n", "", 5);
  EXPECT_TRUE(lok);
  EXPECT_EQ(nobs, 5);
  EXPECT_EQ(both().find("ERROR"), std::string::npos);
  read("1 2 x3\n", "free");
  EXPECT_FALSE(lok);
  EXPECT_EQ(nobs, 0);
  EXPECT_TRUE(said(" ERROR: Problem reading, "));
  EXPECT_TRUE(said("        Check that file has only correctly formatted real numbers."));
}

TEST_F(DataTest, FreeFormatStartWithoutPeriodIsMonthly) {
  lper = false;
  lstart = true;
  sp = 4;
  read("1 2 3\n", "free");
  EXPECT_TRUE(lok);
  EXPECT_TRUE(lper);
  EXPECT_EQ(sp, 12);
}

TEST_F(DataTest, EmptyFile) {
  read("", "free");
  EXPECT_FALSE(lok);
  EXPECT_EQ(nobs, 0);
  EXPECT_TRUE(said("\n ERROR: Input series is empty.\n\n"));
}

TEST_F(DataTest, FreecommaLimitAndLines) {
  read("1,5 2,5\n3,5\n", "freecomma", 4);
  EXPECT_TRUE(lok);
  EXPECT_EQ(nobs, 3);
  EXPECT_DOUBLE_EQ(x[3], 3.5);
  // Exactly nmax values: reported before the end of the file is seen.
  read("1,5 2,5\n3,5 4,5\n", "freecomma", 4);
  EXPECT_FALSE(lok);
  EXPECT_TRUE(said(" ERROR: Problem reading "));
  EXPECT_TRUE(said("        Too many observations in file."));
  EXPECT_TRUE(said(" ERROR:  Problem reading "));
  read("1,5\n\n", "freecomma");
  EXPECT_FALSE(lok);
  EXPECT_TRUE(said("        No observations found in line   2."));
  EXPECT_TRUE(said("        Only use format=\"freecomma\" when there are commas in data file."));
}

TEST_F(DataTest, DatevalueDatesAndYears) {
  lstart = false;
  read("95 11 1\n95 12 2\n96 1 3\n", "datevalue");
  EXPECT_TRUE(lok);
  EXPECT_EQ(nobs, 3);
  EXPECT_EQ(start.year, 2095);
  EXPECT_EQ(start.period, 11);
  EXPECT_TRUE(lstart);
  hv::serdsc.yr2000 = 0;
  lstart = false;
  read("95 11 1\n95 12 2\n96 1 3\n", "datevaluecomma");
  EXPECT_EQ(start.year, 1995);
  // A start given in the spec must agree with the file's.
  lstart = true;
  start = {1995, 10};
  read("95 11 1,5\n", "datevaluecomma");
  EXPECT_FALSE(lok);
  EXPECT_TRUE(said("Starting date in series spec does not match starting date of series"));
}

TEST_F(DataTest, DatevalueSequenceAndLimit) {
  read("1990 1 1\n1990 1 2\n", "datevalue");
  EXPECT_FALSE(lok);
  EXPECT_TRUE(said(" ERROR: Expected to find observation 1990: 2 of series SERA\n"
                   "        not 1990: 1.  Check input file and format.\n"));
  // Exactly nmax lines are reported as too many.
  read("1990 1 1\n1990 2 2\n", "datevalue", 2);
  EXPECT_FALSE(lok);
  EXPECT_TRUE(said("        Too many observations in file."));
  read("1990 11 1\n1990 12 2\n1991 1 3\n", "datevalue", 4);
  EXPECT_TRUE(lok);
  EXPECT_EQ(nobs, 3);
  // The period of the first date taken from the file is checked.
  read("1990 13 1\n1991 1 2\n", "datevalue");
  EXPECT_FALSE(lok);
  EXPECT_TRUE(said("        Period of the first date is not between 1 and 12."));
}

TEST_F(DataTest, TemplateFormat) {
  // The template is used again for each record; a short record reads as
  // blanks, which are zeros: kept without trimming, dropped with it.
  read("  1.5  2.5\n  3.5\n", "(2f5.1)");
  EXPECT_TRUE(lok);
  EXPECT_EQ(nobs, 4);
  EXPECT_DOUBLE_EQ(x[2], 2.5);
  EXPECT_DOUBLE_EQ(x[4], 0.0);
  read("  1.5  2.5\n  3.5\n", "(2f5.1)", 100, 0);
  EXPECT_EQ(nobs, 3);
  read("1 2 3\n", "(2f5.1");
  EXPECT_FALSE(lok);
  EXPECT_TRUE(said(" ERROR: Problem reading "));
  EXPECT_TRUE(said(" using format=(2f5.1;\n        the program expects a Fortran format.\n"
                   "        Check your input file and format.\n"));
}

TEST_F(DataTest, ZindoHeaderTitleAndName) {
  lname = ltitle = lper = false;
  sname.assign(64, ' ');
  read("UNEMP rate, men\n3 98 2 4\n1 2 3\n", "zindo");
  EXPECT_TRUE(lok);
  EXPECT_EQ(nobs, 3);
  EXPECT_EQ(title.substr(0, 6), "UNEMP ");
  EXPECT_EQ(ntitle, 5);
  EXPECT_EQ(sname.substr(0, 6), "UNEMP ");
  EXPECT_EQ(nsname, 5);
  EXPECT_EQ(sp, 4);
  EXPECT_EQ(start.year, 2098);
  EXPECT_EQ(start.period, 2);

  lname = ltitle = lper = false;
  hv::serdsc.yr2000 = 0;
  read("\"UNEMP rate, men\"\n3 98 2 4\n1 2 3\n", "zindo");
  EXPECT_EQ(title.substr(0, 16), "UNEMP rate, men ");
  EXPECT_EQ(nsname, 5);
  EXPECT_EQ(start.year, 1998);

  // A title word of 20 letters names the series by its first 16; a title
  // and a name already known stay.
  lname = ltitle = false;
  read("ABCDEFGHIJKLMNOPQRST\n2 1998 1 4\n1 2\n", "zindo");
  EXPECT_EQ(sname.substr(0, 17), "ABCDEFGHIJKLMNOP ");
  EXPECT_EQ(start.year, 1998);
  read("OTHER words\n2 1998 1 4\n1 2\n", "zindo");
  EXPECT_EQ(sname.substr(0, 17), "ABCDEFGHIJKLMNOP ");
  EXPECT_EQ(title.substr(0, 6), "ABCDEF");
}

TEST_F(DataTest, ZindoLimitsAndFaults) {
  const struct {
    const char* text;
    int nmax;
    bool ok;
    const char* msg;
  } cases[] = {
      {"t\n3 1990 1 12\n1 2 3\n", 3, true, ""},
      {"t\n4 1990 1 12\n1 2 3 4\n", 3, false,
       " ERROR: Problem reading , %.\n        Too many observations in file.\n"},
      {"t\n4 1990 1 12\n1 2 3\n", 10, false, " ERROR: End of file encountered while reading %."},
      {"t\n4 1990 1\n", 10, false, " ERROR: End of file encountered while reading %."},
      {"t\n2 1990 x 12\n1 2\n", 10, false, " ERROR: Problem reading %.\n"},
      // The period and the start period come from the file: checked.
      {"t\n2 1990 1 25\n1 2\n", 10, false,
       "        Seasonal period of the series must be between 1 and 24."},
      {"t\n2 1990 1 0\n1 2\n", 10, false,
       "        Seasonal period of the series must be between 1 and 24."},
      {"t\n2 1990 13 12\n1 2\n", 10, false,
       "        Starting period of the series must be between 1 and 12."},
      {"t\n2 1990 0 4\n1 2\n", 10, false,
       "        Starting period of the series must be between 1 and 4."},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    lper = false;
    read(c.text, "zindo", c.nmax);
    EXPECT_EQ(lok, c.ok) << both();
    if (!c.ok) {
      EXPECT_EQ(nobs, 0);
      // The file name (a full path) stands at the % of the message.
      const std::string m = c.msg;
      const std::size_t p = m.find('%');
      EXPECT_TRUE(said(m.substr(0, p))) << both();
      if (p != std::string::npos) {
        EXPECT_TRUE(said("x.dat" + m.substr(p + 1))) << both();
      }
    }
  }
  // A period given in the spec must match the file's.
  lper = true;
  sp = 12;
  read("t\n2 1990 1 4\n1 2\n", "zindo");
  EXPECT_FALSE(lok);
  EXPECT_TRUE(said("Seasonal period given in series spec does not match seasonal period"));
}

TEST_F(DataTest, SaveLayout) {
  std::string text = "date\tx.a1\n------\t----\n";
  for (int y = 1990; y <= 1991; ++y)
    for (int p = 1; p <= 12; ++p) text += std::to_string(y * 100 + p) + "\t" + std::to_string(p) + ".5\n";
  lstart = false;
  read(text, "tarnosave", 24);
  EXPECT_TRUE(lok);
  EXPECT_EQ(nobs, 24);
  EXPECT_EQ(start.year, 1990);
  EXPECT_EQ(start.period, 1);
  EXPECT_DOUBLE_EQ(x[24], 12.5);
  read(text, "halvosave", 23);
  EXPECT_FALSE(lok);
  EXPECT_TRUE(said("        Too many observations in file."));

  read("h\n-\n199003 1\n199004 2\n199105 3\n", "halvosave");
  EXPECT_FALSE(lok);
  EXPECT_TRUE(said(" ERROR: Expected to find observation 1990: 5 of series SERA\n"
                   "        not 1991: 5.  Check input file and format.\n"));
  sp = 4;
  lper = true;
  lstart = false;
  read("h\n-\n199004 1\n199101 2\n", "tarnosave");
  EXPECT_TRUE(lok);
  EXPECT_EQ(nobs, 2);
  // The first date code's period is checked against the period.
  read("h\n-\n199005 1\n199101 2\n", "tarnosave");
  EXPECT_FALSE(lok);
  EXPECT_TRUE(said("        Period of the first date is not between 1 and 4."));
  read("h\n", "tarnosave");
  EXPECT_FALSE(lok);
  EXPECT_TRUE(said("        Check your input file and format."));
}

TEST_F(DataTest, TesselLayouts) {
  // Series A for 1990-1991, then B: 24 values of A; B leaves nothing behind.
  std::string text = rec1r("OTHER ", 89, months(1)) + rec1r("SERA  ", 90, months(10)) +
                     rec1r("SERA  ", 91, months(30)) + rec1r("SERB  ", 92, months(50));
  lstart = false;
  read(text, "1r");
  EXPECT_TRUE(lok) << both();
  EXPECT_EQ(nobs, 24);
  EXPECT_EQ(start.year, 1990);
  EXPECT_EQ(start.period, 1);
  EXPECT_DOUBLE_EQ(x[24], 41.0);
  EXPECT_DOUBLE_EQ(x[25], -999.0);

  // A gap in the years.
  read(rec1r("SERA  ", 90, months(10)) + rec1r("SERA  ", 92, months(10)), "1r");
  EXPECT_FALSE(lok);
  EXPECT_TRUE(said(" ERROR: Expected to find year 1991 of series SERA   not 1992."));
  // A series not in the file.
  read(rec1r("SERB  ", 90, months(10)), "1r");
  EXPECT_FALSE(lok);
  EXPECT_TRUE(said(" ERROR: Cannot find series SERA   in file "));
  // More records than places: refused, not written beyond the vector.
  read(rec1r("SERA  ", 90, months(10)) + rec1r("SERA  ", 91, months(10)), "1r", 20);
  EXPECT_FALSE(lok);
  EXPECT_EQ(nobs, 0);
  EXPECT_TRUE(said("        Too many observations in file."));
}

TEST_F(DataTest, TesselYearsAndDecimals) {
  const struct {
    int yy, yr2000, year;
  } years[] = {{45, 1, 2045}, {46, 1, 1946}, {45, 0, 1945}};
  for (const auto& c : years) {
    hv::serdsc.yr2000 = c.yr2000;
    lstart = false;
    read(rec1r("SERA  ", c.yy, months(10)), "1r");
    EXPECT_EQ(start.year, c.year);
  }
  // Fields without a point take the implied decimals.
  ndec = 2;
  lstart = false;
  read(rec1r("SERA  ", 90, months(1000), 0), "1r");
  EXPECT_TRUE(lok);
  EXPECT_DOUBLE_EQ(x[1], 10.0);
  EXPECT_DOUBLE_EQ(x[12], 10.11);
}

TEST_F(DataTest, TesselRefusals) {
  lname = false;
  read(rec1r("SERA  ", 90, months(10)), "1r");
  EXPECT_FALSE(lok);
  EXPECT_TRUE(said(" ***Must have series name to use Tessel format***"));
  lname = true;
  sp = 6;
  read(rec1r("SERA  ", 90, months(10)), "1r");
  EXPECT_FALSE(lok);
  EXPECT_TRUE(said("Can only use Tessel formats to read monthly or quarterly data."));
}

TEST_F(DataTest, ZeroTrimming) {
  // A monthly 1r file starting in April of 1990 with its last two months
  // of 1991 zero: both ends dropped, the start advanced.
  std::array<double, 12> a = months(10), b = months(30);
  a[0] = a[1] = a[2] = 0.0;
  b[10] = b[11] = 0.0;
  const std::string text = rec1r("SERA  ", 90, a) + rec1r("SERA  ", 91, b);
  lstart = false;
  read(text, "1r", 100, 0);
  EXPECT_TRUE(lok);
  EXPECT_EQ(nobs, 19);
  EXPECT_EQ(start.year, 1990);
  EXPECT_EQ(start.period, 4);
  EXPECT_DOUBLE_EQ(x[1], 13.0);
  // Without trimming every value stays.
  lstart = false;
  read(text, "1r", 100, 2);
  EXPECT_EQ(nobs, 24);  // zeros are values, not missing
  EXPECT_EQ(start.period, 1);
}

// The reference series hold the numbers of values their documentation
// gives.
TEST_F(DataTest, ReferenceSeriesCounts) {
  const struct {
    const char* file;
    int n;
  } refs[] = {{"ukdriverdeaths.dat", 192}, {"usaccdeaths.dat", 72}, {"ukgas.dat", 108},
              {"nottem.dat", 240}};
  for (const auto& r : refs) {
    SCOPED_TRACE(r.file);
    std::ifstream f(std::string(HV_FIXTURES) + "/series/" + r.file);
    std::string text((std::istreambuf_iterator<char>(f)), std::istreambuf_iterator<char>());
    read(text, "free", hv::PLEN);
    EXPECT_TRUE(lok);
    EXPECT_EQ(nobs, r.n);
  }
}

}  // namespace

namespace {

// Values written without a decimal comma on a freecomma line are values too.
TEST_F(DataTest, FreecommaReadsEveryFieldOfALine) {
  read("3 4,5\n6,25\n", "freecomma");
  EXPECT_TRUE(lok);
  ASSERT_EQ(nobs, 3);
  EXPECT_DOUBLE_EQ(x[1], 3.0);
  EXPECT_DOUBLE_EQ(x[2], 4.5);
  EXPECT_DOUBLE_EQ(x[3], 6.25);
}

// A dated file without a single observation is empty, whatever start the
// specification gives.
TEST_F(DataTest, EmptyDatedFileWithAStartIsEmpty) {
  for (const char* fmt : {"datevalue", "datevaluecomma", "tarnosave"}) {
    lstart = true;
    start = {1990, 1};
    read(std::string(fmt) == "tarnosave" ? "date\tx.b1\n------\t-----------------------\n" : "",
         fmt);
    EXPECT_FALSE(lok) << fmt;
    EXPECT_TRUE(said("\n ERROR: Input series is empty.\n")) << fmt << both();
    EXPECT_FALSE(said("does not match starting date")) << fmt;
  }
}

// Years far beyond any calendar do not overflow the sequence check.
TEST_F(DataTest, HugeYearsInADatevalueFileAreRefusedNotWrapped) {
  read("2000000000 1 5\n2000000000 2 6\n2000000000 4 7\n", "datevalue");
  EXPECT_FALSE(lok);
  // Refused at the first date, whose year no series has.
  EXPECT_TRUE(said("        The year of the first date, 2000000000, is not from 1 to 9999.")) << both();
}

}  // namespace

namespace {

// Every layout reads its fixture value by value, with the start the file
// gives: the monthly fixtures hold 100.5 .. 135.5 from 1990.1, the
// quarterly ones (the _q files) 100.5 .. 123.5 from 1990.1; the layouts
// with names hold records of other series too.
TEST_F(DataTest, EveryLayoutReadsItsFixtureValueByValue) {
  const struct {
    const char* file;
    const char* fmt;
    int sp, n;
    bool dated;  // the start comes from the file
  } cases[] = {
      {"1r.dat", "1r", 12, 36, true},          {"2r.dat", "2r", 12, 36, true},
      {"1l.dat", "1l", 12, 36, true},          {"2l.dat", "2l", 12, 36, true},
      {"cansim.dat", "cansim", 12, 36, true},  {"cs.dat", "cs", 12, 36, true},
      {"cansim2.dat", "cansim2", 12, 36, true}, {"cs2.dat", "cs2", 12, 36, true},
      {"2l2.dat", "2l2", 12, 36, true},        {"1r_q.dat", "1r", 4, 24, true},
      {"2l_q.dat", "2l", 4, 24, true},         {"cs_q.dat", "cs", 4, 24, true},
      {"datevalue.dat", "datevalue", 12, 36, true},
      {"datevaluecomma.dat", "datevaluecomma", 12, 36, true},
      {"tarnosave.dat", "tarnosave", 12, 36, true},
      {"halvosave.dat", "halvosave", 12, 36, true},
      {"zindo.dat", "zindo", 12, 36, true},    {"free.dat", "free", 12, 36, false},
      {"freecomma.dat", "freecomma", 12, 36, false},
      {"template.dat", "(12f8.1)", 12, 36, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.file) + " " + c.fmt);
    std::ifstream f(std::string(HV_FIXTURES) + "/series/" + c.file);
    ASSERT_TRUE(f.good());
    const std::string text((std::istreambuf_iterator<char>(f)), std::istreambuf_iterator<char>());
    sp = c.sp;
    lper = lname = ltitle = true;
    lstart = false;
    start = {};
    read(text, c.fmt, 100, 0);
    ASSERT_TRUE(lok) << both();
    EXPECT_EQ(both().find("ERROR"), std::string::npos) << both();
    ASSERT_EQ(nobs, c.n);
    for (int i = 1; i <= c.n; ++i) EXPECT_DOUBLE_EQ(x[static_cast<std::size_t>(i)], 99.5 + i) << i;
    EXPECT_DOUBLE_EQ(x[static_cast<std::size_t>(c.n) + 1], -999.0);
    EXPECT_EQ(sp, c.sp);
    if (c.dated) {
      EXPECT_TRUE(lstart);
      EXPECT_EQ(start.year, 1990);
      EXPECT_EQ(start.period, 1);
    }
  }
}

// The sequence of dated lines, through the calendar: an annual file, a
// quarterly year end, and a year at the end of the int range that nothing
// can follow.
TEST_F(DataTest, DatedLinesFollowTheCalendar) {
  sp = 1;
  lstart = false;
  read("1990 1 5\n1991 1 6\n1992 1 7\n", "datevalue");
  EXPECT_TRUE(lok) << both();
  EXPECT_EQ(nobs, 3);
  read("1990 1 5\n1992 1 6\n", "datevalue");
  EXPECT_FALSE(lok);
  EXPECT_TRUE(said(" ERROR: Expected to find observation 1991: 1 of series SERA\n"
                   "        not 1992: 1.  Check input file and format.\n"))
      << both();
  sp = 4;
  lstart = false;
  read("h\n-\n199003 1\n199004 2\n199101 3\n199102 4\n", "tarnosave");
  EXPECT_TRUE(lok) << both();
  EXPECT_EQ(nobs, 4);
  sp = 12;
  lstart = false;
  read("2147483647 12 1\n-2147483648 1 2\n", "datevalue");
  EXPECT_FALSE(lok);
  // A year no series has is refused at the first date, before any sequence.
  EXPECT_TRUE(said("        The year of the first date, 2147483647, is not from 1 to 9999.")) << both();
}

// cpspan: every m-th place from k up to q, or all q places for k <= 0;
// the name, the start and the flag go with them.
TEST(Cpspan, PlacesNameStartAndFlag) {
  std::array<double, 11> src{};
  for (int i = 1; i <= 10; ++i) src[static_cast<std::size_t>(i)] = 10.0 * i;
  const struct {
    int k, m, q;
    std::vector<int> places;
  } cases[] = {
      {2, 3, 10, {2, 5, 8}}, {0, 1, 10, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10}},
      {-1, 5, 4, {1, 2, 3, 4}}, {1, 1, 1, {1}}, {11, 1, 10, {}}, {10, -4, 1, {10, 6, 2}},
      {3, -1, 5, {}}, {4, 7, 10, {4}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.k) + " " + std::to_string(c.m) + " " + std::to_string(c.q));
    std::array<double, 12> dst{};
    dst.fill(-1.0);
    int n = -1, nname = -1;
    std::string name;
    hv::Date st;
    bool flag = false;
    hv::cpspan(dst.data(), n, name, nname, st, flag, c.m, src.data(), c.q, {1990, 3}, "prior",
               5, c.k, true);
    ASSERT_EQ(n, static_cast<int>(c.places.size()));
    for (int i = 1; i <= n; ++i)
      EXPECT_EQ(dst[static_cast<std::size_t>(i)], 10.0 * c.places[static_cast<std::size_t>(i - 1)]);
    EXPECT_EQ(dst[static_cast<std::size_t>(n) + 1], -1.0);  // nothing more written
    EXPECT_EQ(name, "prior" + std::string(59, ' '));
    EXPECT_EQ(nname, 5);
    EXPECT_EQ(st.year, 1990);
    EXPECT_EQ(st.period, 3);
    EXPECT_TRUE(flag);
  }
  // The target flag is set by the source's, never cleared.
  std::array<double, 3> dst{};
  int n = 0, nname = 0;
  std::string name;
  hv::Date st;
  bool flag = true;
  hv::cpspan(dst.data(), n, name, nname, st, flag, 1, src.data(), 2, {1990, 1}, "x", 1, 0, false);
  EXPECT_TRUE(flag);
  flag = false;
  hv::cpspan(dst.data(), n, name, nname, st, flag, 1, src.data(), 2, {1990, 1}, "x", 1, 0, false);
  EXPECT_FALSE(flag);
}

}  // namespace
