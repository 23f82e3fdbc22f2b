// The table catalogue: its totals, sample rows of every spec's block, the
// print levels, name lookup, the start values of the request flags and the
// descriptions of tables.  Expected values are typed in by hand from the
// published table lists, not taken from the catalogue's own data.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "capture.h"
#include "output/caption.h"
#include "core/runrec.h"
#include "core/strlst.h"
#include "output/tblcat.h"
#include "output/ttlwrd.h"

namespace {

using namespace hv;

// Table numbers index the catalogue directly, without subtracting one, so the callers here pass 1
// to NTBL. Totals checks that the entry in slot t carries the number t.
const Tblent& row(int t) { return tblcat[static_cast<std::size_t>(t)]; }

TEST(Tblcat, BlocksInSpecOrder) {
  // Both ends are inclusive table numbers, so a block holds last - first + 1 tables.
  struct Blk {
    const char* spec;
    int first, last;
  };
  const Blk want[] = {
      {"series", 1, 10},          {"transform", 11, 21},         {"regression", 22, 35},
      {"identify", 36, 40},       {"automdl", 41, 53},           {"pickmdl", 54, 57},
      {"estimate", 58, 71},       {"outlier", 72, 76},           {"check", 77, 87},
      {"forecast", 88, 92},       {"spectrum", 93, 118},         {"tessel", 119, 208},
      {"force", 209, 217},        {"tesselregression", 218, 239}, {"history", 240, 267},
      {"slidingspans", 268, 288}, {"composite", 289, 348},       {"vorne", 349, 396},
  };
  // The loop below visits just the blocks listed here, so a block added to the catalogue would go
  // unnoticed without this comparison of the two sizes.
  ASSERT_EQ(std::size(want), tblblk.size());
  for (const Blk& b : want) {
    int base = -1, n = -1;
    ASSERT_TRUE(table_block(b.spec, base, n)) << b.spec;
    // The base is the number before the block's first table, so its tables are base + 1 to base +
    // n. For tessel, 119 to 208 gives base 118 and n 90.
    EXPECT_EQ(base, b.first - 1) << b.spec;
    EXPECT_EQ(n, b.last - b.first + 1) << b.spec;
    // This is the way back, from a table number to its spec. Testing both ends of each block
    // catches a boundary that is off by one on either side.
    EXPECT_EQ(tblspc(b.first), b.spec);
    EXPECT_EQ(tblspc(b.last), b.spec);
  }
  // Starting from -1 shows that the failed lookup itself sets both results to 0 and does not leave
  // them as they were.
  int base = -1, n = -1;
  EXPECT_FALSE(table_block("metadata", base, n));
  EXPECT_EQ(base, 0);
  EXPECT_EQ(n, 0);
}

// The named first model-based table is the first table of the vorne block.
TEST(Tblcat, FirstModelBasedTable) {
  int base = -1, n = -1;
  ASSERT_TRUE(table_block("vorne", base, n));
  EXPECT_EQ(TBLVRN, base + 1);
  // The composite block ends at 348, so the table just below the constant must still belong to it.
  EXPECT_EQ(tblspc(TBLVRN - 1), "composite");
}

// Each entry is checked for its own consistency while the counters and the set collect figures for
// the whole catalogue, which are compared after the loop. Adding, removing or reclassifying a
// table therefore means updating the expected figures too.
TEST(Tblcat, Totals) {
  int nosave = 0, nolabel = 0, diag = 0, nsvdflt = 0;
  std::set<int> emptyttl;
  for (int t = 1; t <= NTBL; ++t) {
    const Tblent& e = row(t);
    EXPECT_EQ(e.no, t);
    EXPECT_FALSE(e.name.empty()) << t;
    EXPECT_LE(e.name.size(), 24u) << t;
    EXPECT_TRUE(e.code.size() == 2 || e.code.size() == 3) << t;
    EXPECT_LE(e.grfnam.size(), 10u) << t;
    EXPECT_LE(e.label.size(), 8u) << t;
    EXPECT_LE(e.title.size(), 106u) << t;
    // Diagnostics entries are counted here as well as in the next counter, so the 106 tables
    // without a save file include the 36 diagnostics ones and leave 70 of other kinds.
    if (e.file != Tblfil::save) ++nosave;
    if (e.file == Tblfil::diag) ++diag;
    if (e.label.empty()) ++nolabel;
    if (e.title.empty()) emptyttl.insert(t);
    if (svdflt[static_cast<std::size_t>(t)]) ++nsvdflt;
    // The default save flag is set for the diagnostics entries and for no others, which is why
    // both counts below are 36.
    EXPECT_EQ(svdflt[static_cast<std::size_t>(t)], e.file == Tblfil::diag) << t;
    if (e.file != Tblfil::save) {
      // The extension "xxx" marks a table that cannot be saved, even where the entry has a code of
      // its own, and the name for saving is then empty.
      EXPECT_EQ(tblext[static_cast<std::size_t>(t)], "xxx") << t;
      EXPECT_TRUE(e.grfnam.empty()) << t;  // a graphics name belongs to a save file
      EXPECT_TRUE(tblsvn(t).empty()) << t;
    } else {
      std::string want(e.code);
      // Extensions have a fixed width of three, so a two-letter code gets a trailing blank, as
      // "a1" becomes "a1 ". A three-letter code stays as it is.
      want.resize(3, ' ');
      EXPECT_EQ(tblext[static_cast<std::size_t>(t)], want) << t;
      // These two tables are spelled differently for printing and for saving;
      // SampleRowsOfEveryBlock checks both spellings.
      if (t != 372 && t != 373) {
        EXPECT_EQ(tblsvn(t), e.name) << t;
      }
    }
  }
  EXPECT_EQ(nosave, 106);
  EXPECT_EQ(diag, 36);
  EXPECT_EQ(nsvdflt, 36);
  EXPECT_EQ(nolabel, 140);
  const std::set<int> want = {1,   5,   21,  23,  34,  40,  42,  43,  44,  45,  46,  47,
                              48,  49,  50,  51,  52,  53,  56,  57,  58,  60,  66,  71,
                              72,  75,  190, 196, 198, 233, 235, 236, 268, 269, 270, 271,
                              272, 273, 274, 275, 276, 277, 278, 279, 330};
  // A set drops duplicates silently, so the size shows that no number was typed twice in the list
  // above.
  EXPECT_EQ(want.size(), 45u);
  // Comparing the sets and not just their sizes also catches one title being lost while another is
  // gained.
  EXPECT_EQ(emptyttl, want);
}

TEST(Tblcat, SampleRowsOfEveryBlock) {
  // The code comes from the catalogue entry and ext from the separate extension array. They differ
  // where a table has no save file, as for table 12 with "acp" and "xxx".
  struct Case {
    int no;
    const char* name;
    const char* code;
    const char* ext;
    const char* levels;
    const char* grfnam;
    const char* label;
    const char* title;
  };
  const Case cases[] = {
      {2, "span", "a1", "a1 ", "bdt", "ori", "A 1", "time series data (for the span analyzed)"},
      {4, "specfile", "spc", "spc", "bdt", "", "", "input specification file"},
      {12, "seriesconstantplot", "acp", "xxx", "", "", "A 1C.G", "original series plus constant"},
      {19, "permprioradjustedptd", "a4p", "a4p", "t", "ppradjt", "A 4.P",
       "permanent prior-adjusted data (including prior trading day adjustments)"},
      {25, "aoutlier", "ao", "ao ", "bdt", "ao", "A 8.AO", "regARIMA AO outlier component"},
      {35, "dailyweights", "tdw", "xxx", "t", "", "", "regression trading day weights"},
      {37, "acfplot", "acp", "xxx", "d", "", "",
       "autocorrelation for different orders of differencing"},
      {42, "unitroottest", "urt", "xxx", "bdt", "", "", ""},
      {55, "headerbcst", "hdb", "xxx", "bdt", "", "", "model identification (backcast)"},
      {68, "regressioneffects", "ref", "ref", "t", "", "", "estimated regression effects (X'beta)"},
      {76, "finaltests", "fts", "fts", "t", "fintst", "", "final outlier test statistics"},
      {85, "durbinwatson", "dw", "xxx", "dt", "", "",
       "Durbin-Watson statistic for model residuals"},
      {91, "transformedbcst", "btr", "btr", "t", "btr", "",
       "point backcasts and standard errors for the transformed data"},
      {109, "spectukeyextresiduals", "ter", "ter", "bd", "sptukexrsd", "",
       "Tukey spectrum of the extended residuals (VORNE)"},
      {136, "origchangespct", "pe5", "pe5", "t", "", "E 5",
       "% in the original series (saved as percentages if appropriate)"},
      {157, "seasonal", "d10", "d10", "bdt", "sf", "D 10", "final seasonal factors"},
      {199, "origwsaplot", "e0", "xxx", "", "", "E 0.G",
       "original series,@-seasonally adjusted series,coincidence of points"},
      {212, "revsachangespct", "p6a", "p6a", "t", "", "E 6.A",
       "% in seasonally adjusted series with forced yearly totals (D11.A - saved as "
       "percentages if appropriate)"},
      {232, "combcalendar", "xcc", "xcc", "bdt", "ccal", "C 18C",
       "final combined calendar factors from irregular component regression"},
      {250, "indsasummary", "ias", "xxx", "bdt", "", "R 3.S",
       "summary statistics : average absolute percent revisions of the concurrent indirect "
       "seasonal adjustments"},
      {281, "indsfspans", "sis", "sis", "t", "indsfss", "S 7.AI",
       "sliding spans of the indirect seasonal factors"},
      {330, "indresidualseasf", "irf", "xxx", "dt", "", "", ""},
      {342, "indaoutlier", "iao", "iao", "dt", "indao", "A 8.IAO",
       "indirect additive outlier adjustment factors"},
      {389, "longtermtrend", "ltt", "ltt", "", "vornltt", "S 14.LTT", "final long term trend"},
      {396, "trendadjls", "stl", "stl", "", "", "S 12",
       "final trend cycle not including outlier effects (VORNE)"},
  };
  for (const Case& c : cases) {
    const Tblent& e = row(c.no);
    EXPECT_EQ(e.name, c.name) << c.no;
    EXPECT_EQ(e.code, c.code) << c.no;
    EXPECT_EQ(tblext[static_cast<std::size_t>(c.no)], c.ext) << c.no;
    // The letters agree with the flags tested in PrintLevels: table 109 has "bd" and is printed by
    // brief and default but not by alltables, and table 37 has "d" and is printed by default but
    // not by alltables.
    EXPECT_EQ(e.levels, c.levels) << c.no;
    EXPECT_EQ(e.grfnam, c.grfnam) << c.no;
    EXPECT_EQ(e.label, c.label) << c.no;
    EXPECT_EQ(e.title, c.title) << c.no;
  }
  // Print and save spellings of the two pseudo-innovation tables.
  EXPECT_EQ(row(372).name, "psuedoinnovtransitory");
  // The save spelling comes from tblsvn and not from the entry's name. FindTableByNameOrCode shows
  // that each spelling is accepted for its own kind of request and refused for the other.
  EXPECT_EQ(tblsvn(372), "pseudoinnovtransitory");
  EXPECT_EQ(row(373).name, "psuedoinnovsadj");
  EXPECT_EQ(tblsvn(373), "pseudoinnovsadj");
  // Shared extensions write the same file name.
  EXPECT_EQ(tblext[9], tblext[291]);
  EXPECT_EQ(tblext[170], "tac");
  EXPECT_EQ(tblext[378], "tac");
}

// The array is indexed by table and then by level. No table is printed at the level "none" and
// each one is at "all", so only the levels between them need counting.
TEST(Tblcat, PrintLevels) {
  int ndef = 0, nbrf = 0, nalt = 0;
  for (std::size_t t = 1; t <= NTBL; ++t) {
    EXPECT_FALSE(prtlvl[t][LVLNON]) << t;
    EXPECT_TRUE(prtlvl[t][LVLALL]) << t;
    if (prtlvl[t][LVLBRF]) {
      EXPECT_TRUE(prtlvl[t][LVLDEF]) << t;  // brief is part of default
    }
    // A flag adds 1 when set, so these sums are the numbers of tables printed at each level.
    ndef += prtlvl[t][LVLDEF];
    nbrf += prtlvl[t][LVLBRF];
    nalt += prtlvl[t][LVLALT];
  }
  // As brief is contained in default, the counts could at worst be equal. The strict comparison
  // demands at least one table that default adds, such as 167 below.
  EXPECT_GT(ndef, nbrf);
  EXPECT_GT(nalt, 0);
  // Plots that default prints but alltables does not.
  for (std::size_t t : {37, 39, 78, 82, 83}) {
    EXPECT_TRUE(prtlvl[t][LVLDEF]) << t;
    EXPECT_FALSE(prtlvl[t][LVLALT]) << t;
  }
  // These are the first twenty of the 26 tables of the spectrum block, which runs from 93 to 118.
  for (std::size_t t = 93; t <= 112; ++t) {
    EXPECT_TRUE(prtlvl[t][LVLBRF] && prtlvl[t][LVLDEF]) << t;
    EXPECT_FALSE(prtlvl[t][LVLALT]) << t;
  }
  // Only "all" prints the plots of the tessel block and most vorne tables.
  for (std::size_t t : {3, 10, 80, 199, 205, 349, 396}) {
    EXPECT_FALSE(prtlvl[t][LVLDEF] || prtlvl[t][LVLBRF] || prtlvl[t][LVLALT]) << t;
  }
  // These three tables show different mixtures: 164 is printed at all three levels, 167 at default
  // and alltables but not brief, and 119 at alltables alone.
  EXPECT_TRUE(prtlvl[164][LVLBRF] && prtlvl[164][LVLDEF] && prtlvl[164][LVLALT]);
  EXPECT_TRUE(!prtlvl[167][LVLBRF] && prtlvl[167][LVLDEF] && prtlvl[167][LVLALT]);
  EXPECT_TRUE(!prtlvl[119][LVLBRF] && !prtlvl[119][LVLDEF] && prtlvl[119][LVLALT]);
}

TEST(Tblcat, FindTableByNameOrCode) {
  // With lsave set the search uses the save spellings and passes over tables that have no save
  // file. A want of 0 means that nothing was found.
  struct Case {
    const char* spec;
    bool lsave;
    const char* name;
    int want;
  };
  const Case cases[] = {
      {"tessel", false, "d10", 157},
      {"tessel", false, "D10", 157},
      {"tessel", false, "SeasAdj", 164},
      {"tessel", true, "D11", 164},
      {"tessel", false, "d1", 120},     // whole names only: not d10
      {"tessel", false, "seas", 0},     // no abbreviation
      {"tessel", false, "seasonal1", 0},
      {"tessel", false, "acf", 0},      // a name of another spec's block
      {"tessel", false, "tac", 170},
      {"transform", false, "tac", 21},
      {"vorne", false, "tac", 378},
      {"tessel", false, "replacsib4", 129},
      {"tessel", true, "replacsib4", 0},  // no save file
      {"tessel", true, "b4", 0},
      {"check", false, "nrm", 84},
      {"check", true, "normalitytest", 0},  // a diagnostics entry has no save file
      {"identify", false, "acf", 36},
      {"check", false, "acf", 77},
      {"automdl", false, "aft", 50},    // the code of two tables: the first wins
      {"automdl", false, "autofinaltests", 53},
      {"series", false, "header", 1},
      {"composite", false, "HDR", 295},
      {"vorne", false, "psuedoinnovtransitory", 372},
      {"vorne", false, "pseudoinnovtransitory", 0},
      {"vorne", true, "pseudoinnovtransitory", 372},
      {"vorne", true, "psuedoinnovtransitory", 0},
      {"vorne", false, "pit", 372},
      {"vorne", true, "PIT", 372},
      {"vorne", false, "psuedoinnovsadj", 373},
      {"vorne", true, "pseudoinnovsadj", 373},
      {"vorne", true, "pia", 373},
      {"vorne", false, "", 0},
  };
  for (const Case& c : cases) {
    int base = 0, n = 0;
    ASSERT_TRUE(table_block(c.spec, base, n));
    // The result is the table number in the whole catalogue, not the place within the block: d10
    // is the 39th table of tessel, whose base is 118, and gives 157. The base and count from
    // table_block confine the search, so "tac" finds 21, 170 or 378 depending on the spec.
    EXPECT_EQ(find_table(c.lsave, base, n, c.name), c.want)
        << c.spec << (c.lsave ? " save " : " print ") << c.name;
  }
}

// The first call must give the default print level with nothing saved, the second nothing printed
// and just the diagnostics entries saved.
TEST(Tblcat, RequestFlagDefaults) {
  set_table_defaults(false, 0);
  for (std::size_t t = 1; t <= NTBL; ++t) {
    EXPECT_EQ(tblflg.prttab[t], prtlvl[t][LVLDEF]) << t;
    EXPECT_FALSE(tblflg.savtab[t]) << t;
  }
  set_table_defaults(true, 1);
  int nsave = 0;
  for (std::size_t t = 1; t <= NTBL; ++t) {
    EXPECT_FALSE(tblflg.prttab[t]) << t;
    nsave += tblflg.savtab[t];
  }
  // This is the same figure as the number of default save flags in Totals.
  EXPECT_EQ(nsave, 36);
  for (std::size_t t : {1, 84, 191, 192, 325, 326}) EXPECT_TRUE(tblflg.savtab[t]) << t;
  // Having a save file is not enough to be saved by default: tables 2 and 157 have the extensions
  // a1 and d10 but stay off.
  for (std::size_t t : {2, 5, 157}) EXPECT_FALSE(tblflg.savtab[t]) << t;
  // The flags are shared by the whole program, so they are put back for the tests that run later.
  set_table_defaults(false, 0);
}

// The descriptions depend on shared records, so the fixture resets these before and after each
// test. The units and words are assigned after inirun so that the reset cannot undo them.
class Tbldsc : public ::testing::Test {
 protected:
  void SetUp() override {
    inirun();
    filpool.scrunt = screen.unit();
    iounit.errunt = err.unit();
    // The trailing blanks are deliberate input. They must not show inside a description, so "month
    // " has to come out as "Month-to-month percent change" for table 135.
    ttlwrd.chgwrd = "percent change ";
    ttlwrd.ratwrd = "ratios     ";
    ttlwrd.perwrd = "month  ";
  }
  void TearDown() override {
    inirun();
    set_table_defaults(false, 0);
  }
  // Members are destroyed only after TearDown has run, so both units exist for as long as the
  // shared records refer to them.
  hvtest::Capture screen{44};
  hvtest::Capture err{45};
};

TEST_F(Tbldsc, Descriptions) {
  // With lcap set, the label and two blanks come first and the title starts with a capital.
  // Without it the title stands alone as stored, and a table without a label, such as 63, starts
  // directly with its title.
  struct Case {
    int itbl;
    bool lcap;
    const char* want;
  };
  const Case cases[] = {
      {157, true, "D 10  Final seasonal factors"},
      {157, false, "final seasonal factors"},
      {63, true, "Regression and ARMA parameter estimates"},  // no label
      {87, false, "Inverse PACF Diagnostic"},
      {135, true, "E 5  Month-to-month percent change in the original series"},
      {193, true, "E 4  Ratios of annual totals"},
      {200, true, "G.3  Month-to-month ratios of the original series modified for extremes"},
      {389, true, "S 14.LTT  Final long term trend"},
  };
  for (const Case& c : cases) {
    std::string desc;
    int ndesc = -1;
    tbldsc(c.itbl, desc, ndesc, c.lcap);
    ASSERT_FALSE(runctl.errflg) << c.itbl;
    // The text comes back padded with blanks to the full caption width, and ndesc tells how much
    // of it is used.
    EXPECT_EQ(desc.size(), static_cast<std::size_t>(PCAPT));
    // If ndesc were left at -1, the cast would make the length huge and the whole padded string
    // would be compared, so the check would fail.
    EXPECT_EQ(desc.substr(0, static_cast<std::size_t>(ndesc)), c.want) << c.itbl;
    // Nothing but blanks may follow the used part.
    EXPECT_EQ(desc.find_first_not_of(' ', static_cast<std::size_t>(ndesc)), std::string::npos);
  }
}

// Table 1 is one of the 45 tables listed in Totals as having no title. The call must raise the
// error flag and write its message to the screen unit.
TEST_F(Tbldsc, TableWithoutTitleIsAnInternalError) {
  std::string desc;
  int ndesc = -1;
  tbldsc(1, desc, ndesc, true);
  EXPECT_TRUE(runctl.errflg);
  EXPECT_NE(screen.text().find("could not generate a table title (internal code #1)."),
            std::string::npos);
}

}  // namespace

namespace {

using namespace hv;

// Takes element i out of a packed list. The length is asked for first because the receiving string
// must already have that size, and an empty element returns an empty string without any copying.
std::string packed(const Pcklst& l, int i) {
  int len = 0;
  eltlen(i, l.ptrs, l.n, len);
  std::string s(static_cast<std::size_t>(len), ' ');
  if (len > 0) strlel(l.list, l.ptrs, l.n, i, s, len);
  return s;
}

// The alternative labels are those of the forecast captions: exactly the
// tables that print a forecast part have one, and it is the table's own
// label followed by ".A", suffixed labels included.
TEST(Tblcat, AlternativeLabelsOfTheForecastCaptions) {
  const std::set<int> fcst = {9,   24,  27,  28,  29,  30,  31,  32,  33,  157, 158, 159, 160,
                              161, 180, 181, 182, 183, 184, 185, 186, 187, 217, 218, 224, 226,
                              228, 230, 232, 291, 299, 300, 301, 322, 323, 343, 344, 345, 348,
                              349, 350, 351, 352, 353, 354, 355, 356, 357, 358, 359, 360, 366,
                              367, 384, 385, 386, 387, 388, 389, 394, 395};
  // As in Totals, the size guards against a number typed twice.
  ASSERT_EQ(fcst.size(), 61u);
  // The list stops one short of the catalogue, so the last table has no element and the loop must
  // run to altlbl.n, not to NTBL.
  ASSERT_EQ(altlbl.n, NTBL - 1);
  for (int t = 1; t <= altlbl.n; ++t) {
    std::string alt = packed(altlbl, t);
    // Tables outside the set must have an empty element, so a surplus label fails just as a
    // missing one does.
    if (fcst.count(t))
      EXPECT_EQ(alt, packed(tbllbl, t) + ".A") << t;
    else
      EXPECT_EQ(alt, "") << t;
  }
  // The loop compares two lists with each other and would pass if both held the same mistake.
  // These labels are written out in full to tie the result to fixed text, as "D 10" giving "D
  // 10.A" for table 157.
  const std::pair<int, const char*> chosen[] = {
      {24, "A 8.A"},     {349, "S 12.A"},     {157, "D 10.A"},  {27, "A 8.TC.A"},
      {159, "D 10.D.A"}, {228, "C 16H.A"},    {389, "S 14.LTT.A"}, {217, "D 11.F.A"}};
  for (const auto& [t, label] : chosen) EXPECT_EQ(packed(altlbl, t), label);
}

}  // namespace
