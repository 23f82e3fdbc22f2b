// Span sub-headers and captions of printed tables.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "capture.h"
#include "input/gtinpt.h"
#include "output/caption.h"
#include "records/frcopt.h"
#include "core/dates.h"
#include "core/runrec.h"
#include "output/ttlwrd.h"

namespace {

using namespace hv;

// A packed list of the given elements (positions from index 0).
struct List {
  // Elements run together without separators; only ptrs tells where one ends.
  std::string text;
  // Start positions count from 1, and a closing entry stands one past the end. {"first", "second",
  // "third"} gives 1, 6, 12, 17, so element k covers ptrs[k - 1] up to but not including ptrs[k].
  std::vector<int> ptrs{1};
  explicit List(std::initializer_list<std::string> elts) {
    for (const std::string& e : elts) {
      text += e;
      // An empty element repeats the previous position: {"x", ""} gives 1, 2, 2, so its length of
      // zero can still be read from the pointers.
      ptrs.push_back(static_cast<int>(text.size()) + 1);
    }
  }
  // One less than the pointers held, because the last of them closes the list.
  int n() const { return static_cast<int>(ptrs.size()) - 1; }
};

// The words put in place of the marks of a description: in most captions '%' becomes
// "<per>-to-<per> <chg>" and '^' becomes the ratio word.
struct Words {
  const char* chg;
  const char* rat;
  const char* per;
};
// The three sets pad their words with blanks to the same widths, 15, 11 and 7; the expected
// captions show that this padding must not reach the text.
const Words MONTHPCT{"percent change ", "ratios     ", "month  "};
const Words MONTHDIF{"differences    ", "differences", "month  "};
const Words QTRDIF{"differences    ", "differences", "quarter"};

// The captures are members, so their units exist before SetUp hands them to the global records and
// last until TearDown has run.
class Caption : public ::testing::Test {
 protected:
  void SetUp() override {
    inirun();
    filpool.scrunt = screen.unit();
    iounit.errunt = err.unit();
    iounit.outunt = out.unit();
    set_defaults();
  }
  // The tests write to global records (title words, frctyp, the error flag), so both resets run
  // again to keep that state from the next test.
  void TearDown() override {
    inirun();
    set_defaults();
  }
  static void words(const Words& w) {
    ttlwrd.chgwrd = w.chg;
    ttlwrd.ratwrd = w.rat;
    ttlwrd.perwrd = w.per;
  }
  // Makes the caption of a description that is the only element of its list. The checks are EXPECT
  // because the fatal ASSERT forms cannot be used in a function that returns a value.
  static std::string caption(const std::string& desc, int itbl, bool lcap, bool lalt = false) {
    List l{desc};
    std::string label;
    // Starts negative so that a call which leaves the length alone can be told from an empty
    // caption.
    int nlabel = -1;
    // The element chosen is itbl minus the offset, so itbl - 1 selects element 1 whatever the
    // table number.
    mklbl(l.text, l.ptrs.data(), l.n(), itbl, itbl - 1, label, nlabel, lcap, lalt);
    EXPECT_EQ(label.size(), static_cast<std::size_t>(PCAPT));
    EXPECT_LE(nlabel, PCAPT);
    // Without this return, -1 cast to size_t would make substr hand back the whole buffer as if it
    // were a caption.
    if (nlabel < 0) return "<unset>";
    return label.substr(0, static_cast<std::size_t>(nlabel));
  }
  hvtest::Capture screen{46};
  hvtest::Capture err{47};
  hvtest::Capture out{48};
};

TEST_F(Caption, MarksLabelsAndCapitals) {
  struct Case {
    Words w;
    const char* desc;
    int itbl;
    // True puts the table's label in front and capitalises the first letter. Table 63 shows a
    // capital without a label, and "1st table" a first character that has no capital.
    bool lcap;
    const char* want;
  };
  const Case cases[] = {
      {MONTHPCT, "% in the original series", 135, true,
       "E 5  Month-to-month percent change in the original series"},
      {MONTHPCT, "% in the original series", 135, false,
       "month-to-month percent change in the original series"},
      {QTRDIF, "% in the original series", 135, true,
       "E 5  Quarter-to-quarter differences in the original series"},
      {MONTHPCT, "percent revisions of the % of the adjustments", 246, true,
       "R 2  Percent revisions of the month-to-month percent change of the adjustments"},
      {MONTHPCT, "^ of annual totals", 193, true, "E 4  Ratios of annual totals"},
      {MONTHDIF, "^ of annual totals", 193, true, "E 4  Differences of annual totals"},
      {MONTHPCT, "annual ^ in x", 216, true, "D 11.RR  Annual ratios in x"},
      {MONTHDIF, "annual ^ in x", 216, false, "annual differences in x"},
      // Ratio plots: period phrase, ratio word of at most 6 letters, always
      // a capital, and what stands before the mark is dropped.
      {MONTHDIF, "^ of the original series modified for extremes", 200, true,
       "G.3  Month-to-month diff of the original series modified for extremes"},
      {MONTHDIF, "^ of the original series modified for extremes", 200, false,
       "Month-to-month diff of the original series modified for extremes"},
      {MONTHPCT, "^ of the S. A. series modified for extremes", 336, true,
       "G.4  Month-to-month ratios of the S. A. series modified for extremes"},
      {QTRDIF, "xx ^ of the composite series", 335, false,
       "Quarter-to-quarter diff of the composite series"},
      {MONTHPCT, "final seasonal factors", 157, true, "D 10  Final seasonal factors"},
      {MONTHPCT, "final seasonal factors", 157, false, "final seasonal factors"},
      {MONTHPCT, "regression and ARMA parameter estimates", 63, true,
       "Regression and ARMA parameter estimates"},
      {MONTHPCT, "1st table", 157, true, "D 10  1st table"},
  };
  for (const Case& c : cases) {
    // The words are global and differ from case to case, so they are set before every call.
    words(c.w);
    EXPECT_EQ(caption(c.desc, c.itbl, c.lcap), c.want) << c.desc << " / " << c.itbl;
    EXPECT_FALSE(runctl.errflg);
  }
}

// 158 - 156 = 2 selects "second", while the label in front still comes from the table number 158.
TEST_F(Caption, OffsetSelectsTheElement) {
  words(MONTHPCT);
  List l{"first", "second", "third"};
  std::string label;
  int nlabel = 0;
  mklbl(l.text, l.ptrs.data(), l.n(), 158, 156, label, nlabel, true, false);
  EXPECT_EQ(label.substr(0, static_cast<std::size_t>(nlabel)), "D 10  Second");
}

TEST_F(Caption, ForcedYearlyTotals) {
  words(MONTHPCT);
  const std::string d210 = "rounded final seasonally adjusted series";
  EXPECT_EQ(caption(d210, 210, true), "D 11.R  Rounded final seasonally adjusted series");
  // Only this field changes between the two calls for table 210, so the added "with forced yearly
  // totals" comes from it.
  frcopt.frctyp = 1;
  EXPECT_EQ(caption(d210, 210, true),
            "D 11.R  Rounded final seasonally adjusted series with forced yearly totals");
  // The rounded indirect series is the unforced one rounded: its caption
  // stays as the catalogue gives it.
  EXPECT_EQ(caption("rounded indirect final seasonally adjusted series", 332, true),
            "D 11.R  Rounded indirect final seasonally adjusted series");
  // frctyp is still 1 here: a table of factors gets no suffix either.
  EXPECT_EQ(caption("final seasonal factors", 157, true), "D 10  Final seasonal factors");
}

// The alternative labels are those of the forecast captions; a table
// without one gets no label in front.
TEST_F(Caption, AlternativeLabels) {
  words(MONTHPCT);
  EXPECT_EQ(caption("final seasonal factors", 157, true, true), "D 10.A  Final seasonal factors");
  EXPECT_EQ(caption("temporary change", 27, true, true), "A 8.TC.A  Temporary change");
  EXPECT_EQ(caption("final seasonal factors", 2, true, true), "Final seasonal factors");
  EXPECT_FALSE(runctl.errflg);
}

// Uncut, the caption would have 178 characters: 7 for "E 6.A  ", 31 for "Quarter-to-quarter
// differences " and 140 for the y's. The returned size must equal PCAPT exactly.
TEST_F(Caption, LongCaptionIsCutToTheBuffer) {
  words(QTRDIF);
  std::string desc = "% " + std::string(140, 'y');
  std::string got = caption(desc, 212, true);
  ASSERT_EQ(got.size(), static_cast<std::size_t>(PCAPT));
  EXPECT_EQ(got.substr(0, 40), "E 6.A  Quarter-to-quarter differences yy");
}

TEST_F(Caption, EmptyDescriptionIsAnInternalError) {
  words(MONTHPCT);
  // The offset 19 below gives 21 - 19 = 2, the empty second element. The caption helper passes a
  // single element, so mklbl is called directly.
  List l{"x", ""};
  std::string label;
  int nlabel = -1;
  mklbl(l.text, l.ptrs.data(), l.n(), 21, 19, label, nlabel, true, false);
  EXPECT_TRUE(runctl.errflg);
  const std::string want =
      "  \n"
      " ERROR: Halvorix-Vornes could not generate a table title (internal code #21).\n"
      "        Please send the input spec file that generated this error message,\n"
      "        along with any data files used, to halvo-support@example.org.\n";
  // The screen must hold the message and nothing else; the error file need only contain it.
  EXPECT_EQ(screen.text(), want);
  EXPECT_NE(err.text().find(want), std::string::npos);
}

// 5 - 3 = 2 asks for a second element of a list of one. Only the error flag is checked, not the
// label or its length.
TEST_F(Caption, ElementOutsideTheListEndsTheRun) {
  List l{"x"};
  std::string label;
  int nlabel = -1;
  mklbl(l.text, l.ptrs.data(), l.n(), 5, 3, label, nlabel, true, false);
  EXPECT_TRUE(runctl.errflg);
}

class Subheader : public Caption {
 protected:
  void SetUp() override {
    // The base set-up comes first because it runs the resets; the page fields below are then set
    // on top of them.
    Caption::SetUp();
    pgctl.pgflag = true;
    pgctl.pagen = 3;
    pgtext.pgfmt = "(A1,8X,A,12X,'PAGE',I4,', SERIES ',A)";
    pgtext.pgtitle = std::string(80, ' ');
    // replace keeps the title at its full 80 characters, and pttlen gives the 8 in use; the series
    // name is handled the same way with 64 and 3.
    pgtext.pgtitle.replace(0, 8, "My title");
    pgtext.pttlen = 8;
    pgtext.sername = std::string(64, ' ');
    pgtext.sername.replace(0, 3, "abc");
    pgctl.snmlen = 3;
  }
};

// What pgfmt makes of the fixture's values: the form feed, 8 blanks, the title, 12 blanks, and
// page 3 right-aligned in four columns.
const std::string HEAD = "\f        My title            PAGE   3, SERIES abc\n";

// The page header needs both lpage and pgflag. A blank title drops the title lines but not the
// span, and nobs 0 drops the span and the count. The last period is nobs - 1 after the first: 40
// quarters from 1990.1 end at 1999.4.
TEST_F(Subheader, OneLineTitle) {
  struct Case {
    const char* title;
    Date beg;
    int sp, nobs;
    bool lpage, pgflag;
    std::string want;
    // The page number after the call: 4 where a header was printed, otherwise still 3.
    int pagen;
  };
  const Case cases[] = {
      {"Table", {1990, 1}, 12, 36, true, true,
       HEAD + "\n Table\n  From  1990.Jan to 1992.Dec\n  Observations         36\n", 4},
      {"Table", {1990, 1}, 4, 40, true, true,
       HEAD + "\n Table\n  From      1990.1 to 1999.4\n  Observations         40\n", 4},
      {"Table", {1990, 0}, 1, 10, false, true,
       "\n Table\n  From          1990 to 1999\n  Observations         10\n", 3},
      {"", {1990, 11}, 12, 3, true, false, "  From  1990.Nov to 1991.Jan\n  Observations          3\n",
       3},
      {"   ", {1990, 1}, 12, 0, true, true, HEAD, 4},
      {"Table", {1990, 1}, 12, 0, true, true, HEAD + "\n Table\n", 4},
  };
  for (const Case& c : cases) {
    // A fresh capture for each case lets the whole text be compared, without output of the cases
    // before.
    hvtest::Capture o{49};
    iounit.outunt = o.unit();
    // An earlier case may have moved the page on, and HEAD holds the number 3.
    pgctl.pagen = 3;
    pgctl.pgflag = c.pgflag;
    prtshd(c.title, c.beg, c.sp, c.nobs, c.lpage);
    EXPECT_FALSE(runctl.errflg);
    EXPECT_EQ(o.text(), c.want) << c.title << " sp " << c.sp;
    EXPECT_EQ(pgctl.pagen, c.pagen);
  }
}

TEST_F(Subheader, EndLabelOfAMonthlySpanEndsInColumn28) {
  prtshd("T", {1990, 1}, 12, 36, false);
  std::string text = out.text();
  std::size_t p = text.find("  From");
  ASSERT_NE(p, std::string::npos);
  std::string line = text.substr(p, text.find('\n', p) - p);
  // 2 blanks, "From", 2 blanks, 8 for "1990.Jan", 4 for " to " and 8 for "1992.Dec" make 28, so
  // the end label starts at index 20.
  EXPECT_EQ(line.size(), 28u);
  EXPECT_EQ(line.substr(20), "1992.Dec");
}

// The first title decides: when it is empty the second is not printed either, whereas an empty
// second title only loses its own line.
TEST_F(Subheader, TwoLineTitle) {
  struct Case {
    const char* t1;
    const char* t2;
    std::string want;
  };
  const Case cases[] = {
      {"First", "Second", "\n First\n Second\n  From  1990.Jan to 1990.Dec\n  Observations         12\n"},
      {"First", "", "\n First\n  From  1990.Jan to 1990.Dec\n  Observations         12\n"},
      {"", "Second", "  From  1990.Jan to 1990.Dec\n  Observations         12\n"},
  };
  for (const Case& c : cases) {
    hvtest::Capture o{49};
    iounit.outunt = o.unit();
    prshd2(c.t1, c.t2, {1990, 1}, 12, 12, false);
    EXPECT_EQ(o.text(), c.want) << c.t1 << "/" << c.t2;
  }
  hvtest::Capture o{49};
  iounit.outunt = o.unit();
  // The loop asked for no new page, so the number is still 3 here and one header stands above both
  // titles.
  prshd2("First", "Second", {1990, 1}, 12, 12, true);
  EXPECT_EQ(o.text(), HEAD + "\n First\n Second\n  From  1990.Jan to 1990.Dec\n  Observations         12\n");
  EXPECT_EQ(pgctl.pagen, 4);
}

TEST_F(Subheader, LabelThatDoesNotFitStopsTheSubheader) {
  // A 24-period label of a nine-digit year needs 12 characters.
  prtshd("Title", {123456789, 10}, 24, 2, false);
  // The failure must come before any title is written, so the output is searched for it as well as
  // the flag tested.
  EXPECT_TRUE(runctl.errflg);
  EXPECT_EQ(out.text().find("Title"), std::string::npos);
}

}  // namespace
