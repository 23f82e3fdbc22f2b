// Names, labels and titles of spectra: every look-up of the tables, with
// the lengths the callers use.
#include <gtest/gtest.h>

#include <array>
#include <string>

#include "diagnostics/spcnam.h"
#include "records/adjopt.h"
#include "records/optrec.h"

namespace {

using namespace hv;

// The rows pin how the two selectors combine: kind 1 stays "spcori" at cmpsta 0 and 3 but turns
// into "spccomp" at 4, and kinds 2 and 3 gain the "ind" infix at 4 and 5. Kinds 0 and -1 both
// expect "spcextrsd".
TEST(Spcnam, Names) {
  struct Case {
    int kind, cmpsta;
    bool vorne;
    const char* want;
  };
  // The array size must match the number of rows. A size left too large adds a zeroed row whose
  // want is null, and building a std::string from that is undefined.
  const std::array<Case, 10> cases{{{1, 0, false, "spcori"},
                                    {1, 3, false, "spcori"},
                                    {1, 4, false, "spccomp"},
                                    {2, 0, true, "spcsa"},
                                    {2, 4, false, "spcindsa"},
                                    {3, 0, false, "spcirr"},
                                    {3, 5, false, "spcindirr"},
                                    {4, 0, false, "spcrsd"},
                                    {0, 4, true, "spcextrsd"},
                                    {-1, 0, true, "spcextrsd"}}};
  for (const Case& c : cases) {
    // Starting from a non-empty name shows that the result replaces the old text instead of being
    // appended to it.
    std::string name = "previous";
    int len = 0;
    spcnam(c.kind, name, len, c.cmpsta, c.vorne);
    EXPECT_EQ(name, c.want);
    EXPECT_EQ(len, static_cast<int>(std::string(c.want).size()));
  }
  std::string n;
  int len = 0;
  spcnam(1, n, len, 4, false);
  EXPECT_EQ(len, 7);
}

// Only tables 93 and 102 are tried with all four series values, since there the series picks the
// stem. The rows for 94 to 101 expect one stem each, and 92 and 103, just outside the range,
// expect the bare "Spectrum".
TEST(Spclbl, Labels) {
  struct Case {
    int table, series;
    const char* stem;
  };
  const std::array<Case, 18> cases{{{93, 0, "Spectrum_Ori"},
                                    {93, 1, "Spectrum_OtlAdjOri"},
                                    {93, 2, "Spectrum_AdjOri"},
                                    {93, 3, "Spectrum_ModOri"},
                                    {102, 0, "Spectrum_Comp"},
                                    {102, 1, "Spectrum_OtlAdjComp"},
                                    {102, 2, "Spectrum_AdjComp"},
                                    {102, 3, "Spectrum_ModComp"},
                                    {94, 0, "Spectrum_Rsd"},
                                    {95, 3, "Spectrum_SA"},
                                    {96, 2, "Spectrum_Irr"},
                                    {97, 2, "Spectrum_SA_VORNE"},
                                    {98, 2, "Spectrum_Irr_VORNE"},
                                    {99, 2, "Spectrum_ExtRsd"},
                                    {100, 1, "Spectrum_IndSA"},
                                    {101, 2, "Spectrum_IndIrr"},
                                    {92, 2, "Spectrum"},
                                    {103, 2, "Spectrum"}}};
  for (const Case& c : cases) {
    std::string lbl;
    int len = 0;
    spclbl(c.table, lbl, len, c.series, false);
    EXPECT_EQ(lbl, c.stem);
    // The string still holds the plain label here, so this call also checks that old text is
    // overwritten.
    spclbl(c.table, lbl, len, c.series, true);
    EXPECT_EQ(lbl, std::string("10*Log(") + c.stem + ")");
    EXPECT_EQ(len, static_cast<int>(lbl.size()));
  }
  std::string lbl;
  int len = 0;
  spclbl(97, lbl, len, 2, true);
  EXPECT_EQ(lbl, "10*Log(Spectrum_SA_VORNE)");
  // 7 characters for "10*Log(", 17 for the stem and 1 for the closing parenthesis.
  EXPECT_EQ(len, 25);
}

// Table numbers here are those of spclbl plus 10, so 103 to 112 stand beside 93 to 102. The ranges
// overlap: 103 is the original series here but the fallback in spclbl, and 93 is the reverse.
TEST(Tukttl, Labels) {
  struct Case {
    int table, series;
    const char* want;
  };
  const std::array<Case, 18> cases{{{103, 0, "Tukey(Spectrum_Ori)"},
                                    {103, 1, "Tukey(Spectrum_OtlAdjOri)"},
                                    {103, 2, "Tukey(Spectrum_AdjOri)"},
                                    {103, 3, "Tukey(Spectrum_ModOri)"},
                                    {104, 2, "Tukey(Spectrum_Rsd)"},
                                    {105, 2, "Tukey(Spectrum_SA)"},
                                    {106, 2, "Tukey(Spectrum_Irr)"},
                                    {107, 2, "Tukey(Spectrum_SA_VORNE)"},
                                    {108, 2, "Tukey(Spectrum_Irr_VORNE)"},
                                    {109, 2, "Tukey(Spectrum_ExtRsd)"},
                                    {110, 2, "Tukey(Spectrum_IndSA)"},
                                    {111, 2, "Tukey(Spectrum_IndIrr)"},
                                    {112, 0, "Tukey(Spectrum_Comp)"},
                                    {112, 1, "Tukey(Spectrum_OtlAdjComp)"},
                                    {112, 2, "Tukey(Spectrum_AdjComp)"},
                                    {112, 3, "Tukey(Spectrum_ModComp)"},
                                    {93, 2, "Tukey(Spectrum)"},
                                    {113, 2, "Tukey(Spectrum)"}}};
  for (const Case& c : cases) {
    std::string lbl;
    int len = 0;
    tukttl(c.table, lbl, len, c.series);
    EXPECT_EQ(lbl, c.want);
    EXPECT_EQ(len, static_cast<int>(lbl.size()));
  }
}

// The title depends on global option records as well as on the arguments, so they are put back to
// their defaults before each test, and again afterwards so that no setting leaks into other tests
// of the same program.
class Titles : public ::testing::Test {
 protected:
  void SetUp() override { reset(); }
  void TearDown() override { reset(); }
  static void reset() {
    rgefkd = Rgefkd{};
    trnopt = Trnopt{};
    adjopt = Adjopt{};
    xrgopt = Xrgopt{};
  }
  struct Got {
    std::string title;
    // The value -1 cannot be a real length, so it shows whether spcttl wrote to these at all.
    int len = -1, shortlen = -1;
  };
  static Got title(int series, bool capital) {
    Got g;
    spcttl(series, g.title, g.len, g.shortlen, capital);
    return g;
  }
};

TEST_F(Titles, PlainRun) {
  struct Case {
    int series;
    const char* cap;
    // Length of the title up to, but not including, the blank before the parenthesis: " Original
    // Series" is 1 + 8 + 1 + 6 = 16, leading blank included.
    int shortlen;
    const char* low;
  };
  const std::array<Case, 4> cases{{
      {0, " Original Series (Table A1)", 16, " original series (Table A1)"},
      {1, " Original Series (Table A1 or A19)", 16, " original series (Table A1 or A19)"},
      {2, " Original Series (Table A1 or B1)", 16, " original series (Table A1 or B1)"},
      {3, " Modified Original Series (Table E1)", 25, " modified original series (Table E1)"},
  }};
  for (const Case& c : cases) {
    Got g = title(c.series, true);
    EXPECT_EQ(g.title, c.cap);
    EXPECT_EQ(g.len, static_cast<int>(g.title.size()));
    EXPECT_EQ(g.shortlen, c.shortlen);
    // Cutting the title at shortlen must drop the whole table reference.
    EXPECT_EQ(g.title.substr(0, static_cast<std::size_t>(g.shortlen)).find('('),
              std::string::npos);
    g = title(c.series, false);
    EXPECT_EQ(g.title, c.low);
    // The short length is given for capitalised titles only; the lower-case form sets it to 0, not
    // leaving it unset.
    EXPECT_EQ(g.shortlen, 0);
  }
  // A series number past 3 must leave the title and both lengths as the caller had them.
  Got g;
  g.title = "kept";
  spcttl(4, g.title, g.len, g.shortlen, true);
  EXPECT_EQ(g.title, "kept");
  EXPECT_EQ(g.len, -1);
  EXPECT_EQ(g.shortlen, -1);
}

TEST_F(Titles, OutlierAdjusted) {
  rgefkd.rgso = 1;  // seasonal outliers alone keep the original series
  EXPECT_EQ(title(1, true).title, " Original Series (Table A1 or A19)");
  for (int* kind : {&rgefkd.rgao, &rgefkd.rgls, &rgefkd.rgtc}) {
    // Clears the flag of the previous pass, and rgso from above, so that each outlier kind is
    // shown to be enough by itself.
    reset();
    *kind = 1;
    Got g = title(1, true);
    EXPECT_EQ(g.title, " Outlier Adjusted Series (Table A19)");
    EXPECT_EQ(g.shortlen, 24);
  }
}

// Each preadjustment that makes table B 1 differ from table A 1 gives the
// prior-adjusted title.
TEST_F(Titles, PriorAdjusted) {
  // Switches on one preadjustment by number. The default branch sets two fields because the
  // irregular regression counts only when xregst is at least 2 in these cases and xtdadj is also
  // true.
  auto set = [](int which) {
    switch (which) {
      case 0: rgefkd.rgtd = 1; break;
      case 1: rgefkd.rghol = 1; break;
      case 2: rgefkd.rgao = 1; break;
      case 3: rgefkd.rgls = 1; break;
      case 4: rgefkd.rgtc = 1; break;
      case 5: rgefkd.rgusea = 1; break;
      case 6: rgefkd.rgusr = 1; break;
      case 7: trnopt.nprtyp = 1; break;
      case 8: adjopt.pritd = 1; break;
      default: xrgopt.xregst = 2; xrgopt.xtdadj = true; break;
    }
  };
  // The upper bound must follow the switch in set: a number without its own case falls into the
  // default branch and would merely repeat the irregular regression.
  for (int which = 0; which <= 9; ++which) {
    reset();
    set(which);
    Got g = title(2, true);
    EXPECT_EQ(g.title, " Prior Adjusted Series (Table B1)") << which;
    EXPECT_EQ(g.shortlen, 22);
    EXPECT_EQ(title(2, false).title, " prior adjusted series (Table B1)");
  }
  // The irregular regression read but not applied, or applied without its
  // trading-day factors, leaves the original series.
  reset();
  xrgopt.xregst = 1;
  xrgopt.xtdadj = true;
  EXPECT_EQ(title(2, true).title, " Original Series (Table A1 or B1)");
  // No reset is needed between the two halves, as both fields are assigned again. Each half leaves
  // exactly one of the two conditions unmet.
  xrgopt.xregst = 3;
  xrgopt.xtdadj = false;
  EXPECT_EQ(title(2, true).title, " Original Series (Table A1 or B1)");
}

}  // namespace
