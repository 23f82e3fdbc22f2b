// ssspan and sslen: the number, length and place of the sliding spans,
// the data check with its NOTEs, the first comparison date and the
// effects compared.  Expected layouts are worked by hand from the rules
// (m(L) = (nobs - L) div sp + 1 spans of length L fit; the last span ends
// at the last observation).
#include <gtest/gtest.h>

#include <string>

#include "capture.h"
#include "core/runrec.h"
#include "input/gtinpt.h"
#include "records/adjopt.h"
#include "records/cmpst.h"
#include "records/optrec.h"
#include "records/rgmodel.h"
#include "records/serspn.h"
#include "stability/sspans.h"

namespace {

using namespace hv;

bool has(const std::string& text, const std::string& piece) { return text.find(piece) != std::string::npos; }

class Ssspan : public hvtest::MessageTest {
 protected:
  void SetUp() override {
    MessageTest::SetUp();
    set_defaults();
    rgmdsc.sp = 12;
    adjopt.tslmod = 0;
    adjopt.adjtyp = 0;
    serspn.nbcst = 0;
    cmpst.cmpsta = CMPNON;
  }
  void TearDown() override {
    set_defaults();
    MessageTest::TearDown();
  }
  // A monthly series of nobs values from (year, period); runs ssspan with
  // the options set before and the summary filter code sfc.
  void run(int year, int period, int nobs, int sfc) {
    rgmdsc.mspbeg = Date{year, period};
    rgmdsc.nspobs = nobs;
    sermap.yrpos1 = year;
    first = period;
    last = first + nobs - 1;
    sspst = SSPREQ;
    lnspan = sspopt.ssnspn > 0;
    llength = sspopt.sslnth > 0;
    ssspan(sspst, rgmdsc.mspbeg, first, last, sfc, false, false, lnspan, llength, lfixotl);
  }
  int sspst = SSPREQ, first = 0, last = 0;
  bool lnspan = false, llength = false, lfixotl = false;
};

TEST_F(Ssspan, LayoutsByFilterAndOptions) {
  struct Row {
    const char* what;
    int year, period, nobs, sfc, numspans, length;  // numspans, length given (0 not)
    int ns, len, ntot, ssyr, ssper;
  } rows[] = {
      // 10 years, 3x5: 3 spans of 8 years covering the series.
      {"3x5, 120 values", 1990, 1, 120, 2, 0, 0, 3, 96, 120, 1990, 1},
      // length 2 years given: m = 9, at most 4 spans.
      {"length 24", 1990, 1, 120, 2, 0, 24, 4, 24, 60, 1995, 1},
      // 3x9, July Y .. June Y+15: 4 spans of 132 would start July Y+1;
      // span 1 moves back to January Y+1.
      {"3x9 from July", 1970, 7, 180, 3, 0, 0, 4, 138, 174, 1971, 1},
      // stable, 5 years: 4 spans would be 2 years long; 3 of 3 years.
      {"stable, 5 years", 1990, 1, 60, 5, 0, 0, 3, 36, 60, 1990, 1},
      // stable, 30 years ending in December: at most 17 years.
      {"stable, 30 years to December", 1960, 1, 360, 5, 0, 0, 4, 204, 240, 1970, 1},
      // ... ending in June: at most 16 years.
      {"stable, 30 years to June", 1960, 7, 360, 5, 0, 0, 4, 192, 228, 1971, 7},
      // both given.
      {"both given", 1990, 1, 120, 2, 2, 48, 2, 48, 60, 1995, 1},
  };
  for (const Row& r : rows) {
    SetUp();
    sspopt.ssnspn = r.numspans;
    sspopt.sslnth = r.length;
    run(r.year, r.period, r.nobs, r.sfc);
    SCOPED_TRACE(r.what);
    EXPECT_EQ(sspst, SSPREQ);
    EXPECT_FALSE(runctl.errflg);
    EXPECT_EQ(sspopt.ssnspn, r.ns);
    EXPECT_EQ(sspopt.sslnth, r.len);
    EXPECT_EQ(sscom.ssntot, r.ntot);
    EXPECT_EQ(sscom.ssyr, r.ssyr);
    EXPECT_EQ(sscom.ssper, r.ssper);
    // The last span ends at the last observation: its last row is the
    // array position last.
    EXPECT_EQ(sscom.ssoff + sscom.ssper + (r.ns - 1) * 12 + r.len - 2, last);
    TearDown();
  }
}

TEST_F(Ssspan, ComparedCountsAndDefaultStart) {
  run(1990, 1, 120, 2);
  EXPECT_EQ(sscom.ssfyr, 1991);
  EXPECT_EQ(sscom.ssfper, 1);
  EXPECT_EQ(sscom.ssfrow, 13);
  EXPECT_EQ(sscom.ssny, 12);
  // v = 96 periods from January 1991 to one past the end of span 2.
  EXPECT_EQ(sscom.ssncmp[1], 96);
  EXPECT_EQ(sscom.ssncmp[2], 96);
  EXPECT_EQ(sscom.ssncmp[3], 96);
  EXPECT_EQ(sscom.ssncmp[4], 95);
  EXPECT_EQ(sscom.ssncmp[5], 84);
  EXPECT_EQ(sspopt.ssbeg.year, 1991);
  EXPECT_EQ(sspopt.ssbeg.period, 1);
}

TEST_F(Ssspan, StartTooEarlyIsReset) {
  sspopt.ssbeg = Date{1990, 2};
  run(1990, 1, 120, 2);
  EXPECT_TRUE(has(err.text(), "  \n WARNING: Date of the first sliding spans comparison is set too early.\n"
                              "          This date will be reset so that it is one year after the\n"
                              "          starting date of the first span.\n"))
      << err.text();
  EXPECT_TRUE(has(screen.text(), "WARNING: Date of the first sliding spans comparison"));
  EXPECT_EQ(sscom.ssfrow, 13);
  EXPECT_EQ(sspopt.ssbeg.year, 1991);
  // A later start is kept.
  SetUp();
  sspopt.ssbeg = Date{1992, 3};
  run(1990, 1, 120, 2);
  EXPECT_EQ(sscom.ssfrow, 27);
  EXPECT_EQ(sscom.ssncmp[1], 96 - 14);
  // (the capture holds both runs: one WARNING in all)
  EXPECT_EQ(err.text().find("too early"), err.text().rfind("too early"));
}

TEST_F(Ssspan, TooShortNotes) {
  struct Row {
    const char* what;
    int nobs, sfc, numspans, length;
    std::string note;
  } rows[] = {
      {"4 spans asked", 120, 2, 4, 0, " NOTE: Not enough data to produce 4 sliding spans of length 96.\n"},
      {"both given", 100, 2, 3, 96, " NOTE: Not enough data to produce 3 sliding spans of length 96.\n"},
      {"default length", 30, 2, 0, 0,
       " NOTE: Not enough data to perform sliding spans analysis.\n"
       "       Must be able to form at least two sliding spans.\n"},
      {"length given", 40, 2, 0, 36,
       " NOTE: Not enough data to perform sliding spans analysis.\n"
       "       Must be able to form at least two spans of length 36.\n"},
      {"stable", 30, 5, 0, 0,
       " NOTE: Not enough data to perform sliding spans analysis.\n"
       "       Must have at least 3 years of data in each span to perform\n"
       "       sliding spans analysis for stable seasonal filters.\n"},
      {"stable, numspans given", 50, 5, 3, 0,
       " NOTE: Not enough data to produce 3 spans with at least 3 years of data.\n"},
  };
  for (const Row& r : rows) {
    SetUp();
    sspopt.ssnspn = r.numspans;
    sspopt.sslnth = r.length;
    run(1990, 1, r.nobs, r.sfc);
    SCOPED_TRACE(r.what);
    EXPECT_EQ(sspst, SSPNON);
    EXPECT_FALSE(runctl.errflg);
    EXPECT_EQ(sspopt.ssnspn, 0);
    EXPECT_EQ(sspopt.sslnth, 0);
    EXPECT_TRUE(has(err.text(), "  \n" + r.note)) << err.text();
    TearDown();
  }
}

TEST_F(Ssspan, QuietKeepsNotesOffTheScreen) {
  runctl.quiet = true;
  sspopt.ssnspn = 4;
  run(1990, 1, 120, 2);
  EXPECT_EQ(sspst, SSPNON);
  EXPECT_TRUE(has(err.text(), "NOTE: Not enough data"));
  EXPECT_FALSE(has(screen.text(), "NOTE"));
}

TEST_F(Ssspan, CalendarEffectsOfShortSpans) {
  // Trading day and holiday compared, spans of 4 years: not compared.
  sspopt.sstdcm = sspopt.sshlcm = true;
  sspopt.sslnth = 48;
  run(1990, 1, 120, 2);
  EXPECT_EQ(sscom.sstd, -2);
  EXPECT_EQ(sscom.sshol, -2);
  // 5 years: compared.
  SetUp();
  sspopt.sstdcm = sspopt.sshlcm = true;
  sspopt.sslnth = 60;
  run(1990, 1, 120, 2);
  EXPECT_EQ(sscom.sstd, 1);
  EXPECT_EQ(sscom.sshol, 1);
  // Nothing compared by the input checks: 0 whatever the length.
  SetUp();
  sspopt.sslnth = 48;
  run(1990, 1, 120, 2);
  EXPECT_EQ(sscom.sstd, 0);
  EXPECT_EQ(sscom.sshol, 0);
}

TEST_F(Ssspan, PercentComparisonOnlyForAdditive) {
  sspopt.ssadsa = 1;
  adjopt.tslmod = 1;
  run(1990, 1, 120, 2);
  EXPECT_EQ(sspopt.ssadsa, 1);
  SetUp();
  sspopt.ssadsa = 1;
  adjopt.tslmod = 0;
  run(1990, 1, 120, 2);
  EXPECT_EQ(sspopt.ssadsa, 0);
}

TEST_F(Ssspan, FixregOutlierAndItsCopy) {
  sspopt.ssfxrg = {NOTSET, 1, 4, NOTSET, NOTSET};
  sspopt.ssnfxr = 2;
  run(1990, 1, 120, 2);
  EXPECT_TRUE(lfixotl);
  EXPECT_EQ(sspopt.ssnfx2, 2);
  EXPECT_EQ(sspopt.ssfxr2[1], 1);
  EXPECT_EQ(sspopt.ssfxr2[2], 4);
}

TEST_F(Ssspan, TypeSummary) {
  const std::string warn =
      " WARNING: No seasonal adjustment has been done because type=summary\n"
      "          occurs in the tessel spec.  Therefore no sliding spans analysis\n"
      "          has been done.\n";
  adjopt.adjtyp = 1;
  run(1990, 1, 120, 2);
  EXPECT_TRUE(runctl.errflg);
  EXPECT_TRUE(has(err.text(), warn)) << err.text();
  // A component of a composite goes on: its spans feed the composite.
  SetUp();
  runctl.errflg = false;
  adjopt.adjtyp = 1;
  cmpst.cmpsta = CMPSPN;
  run(1990, 1, 120, 2);
  EXPECT_FALSE(runctl.errflg);
  EXPECT_EQ(sspst, SSPREQ);
  EXPECT_EQ(sspopt.ssnspn, 3);
  EXPECT_TRUE(has(err.text(), warn + "          The unadjusted series from this spec file has been incorporated\n"
                                     "          into the composite seasonal adjustment for each of the sliding\n"
                                     "          spans.\n"))
      << err.text();
}

TEST(Sslen, ThresholdsOfTheSeasonalMa) {
  // The first threshold above c gives (i + 3) years.
  EXPECT_EQ(sslenc(0.5, 12), 84);   // below 0.535 (i = 4)
  EXPECT_EQ(sslenc(0.95, 12), 228); // above every threshold: 19 years
  EXPECT_EQ(sslenc(0.0, 12), 48);   // no seasonal MA: 4 years
  EXPECT_EQ(sslenc(0.16, 4), 20);   // strictly less than: 0.16 is not below 0.16
  EXPECT_EQ(sslenc(0.909, 12), 18 * 12);
}

}  // namespace
